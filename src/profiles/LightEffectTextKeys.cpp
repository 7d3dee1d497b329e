#include "profiles/LightEffectTextKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace morvek {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kKeys{{
    {"Wave", "light_effect_wave"},
    {"Spectrum Cycle", "light_effect_spectrum_cycle"},
    {"Ripple", "light_effect_ripple"},
    {"Rainbow Rings", "light_effect_rainbow_rings"},
    {"Reactive Keys", "light_effect_reactive_keys"},
    {"Static", "light_effect_static"},
    {"Reactive Line", "light_effect_reactive_line"},
    {"Breathing", "light_effect_breathing"},
    {"Pulse", "light_effect_pulse"},
    {"Fast Pulse", "light_effect_fast_pulse"},
    {"Comet", "light_effect_comet"},
    {"Vertical Wave", "light_effect_vertical_wave"},
    {"Gradient Flow", "light_effect_gradient_flow"},
    {"Edge Ripple", "light_effect_edge_ripple"},
    {"Flash", "light_effect_flash"},
    {"Spotlight", "light_effect_spotlight"},
    {"Light Trace", "light_effect_light_trace"},
    {"Four-Colour Breathing", "light_effect_four_colour_breathing"},
    {"Four-Colour Flash", "light_effect_four_colour_flash"},
    {"Off", "light_effect_off"},
    {"Kaleidoscope", "light_effect_kaleidoscope"},
    {"Centre Ripple", "light_effect_centre_ripple"},
    {"Light Show", "light_effect_light_show"},
    {"Snake Wave", "light_effect_snake_wave"},
    {"Custom", "light_effect_custom"},
    {"Twinkle", "light_effect_twinkle"},
    {"Flow", "light_effect_flow"},
    {"Effect Player", "light_effect_effect_player"},
    {"Fading Wave", "light_effect_fading_wave"},
    {"Mirror Wave", "light_effect_mirror_wave"},
}};

}  // namespace

std::string LightEffectTextKey(const std::string& name) {
    for (const auto& [english, key] : kKeys) {
        if (english == name) return std::string(key);
    }
    return name;
}

}  // namespace morvek
