#pragma once
// The text keys of the built-in light effects. "default_light.json" and the files other
// programs read keep the effects' plain English names ("Wave", "Static", ...); the window shows
// the translation of the key each name maps to.

#include <string>

namespace morvek {

// "light_effect_wave" for "Wave", and so on for every visible built-in effect; any other name
// (a custom light mode the user named, a reserved entry) is its own key and shows as it is.
std::string LightEffectTextKey(const std::string& name);

}  // namespace morvek
