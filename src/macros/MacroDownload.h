#pragma once
// Packs every macro of a device kind's data folder into the device macro image and writes it
// into the keyboard's or mouse's macro memory.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "macros/MacroEvent.h"
#include "transport/HidChannel.h"

namespace morvek {

// Results of DownloadMacros besides n > 0, the number of events too many for the device.
constexpr int kMacroDownloadDone = 0;     // written, or no macros to write
constexpr int kMacroDownloadFailed = -1;  // the device did not take the image (or is out of reach)
constexpr int kMacroListUnreadable = -2;  // "macro.config" is damaged or not a file: nothing was sent
constexpr int kMacroFileDamaged = -3;     // a macro's file was damaged and kept aside: nothing was sent

// The events of every macro of folder in macro-number order; nothing when "macro.config" is
// missing, damaged or lists no macros. A macro whose file is missing or unreadable has no events.
std::optional<std::vector<std::vector<MacroEvent>>> ReadDeviceMacros(const std::filesystem::path& folder);

// The number of events to remove so that an image of total bytes fits capacity bytes; 0 when it fits.
int EventsTooMany(size_t total, size_t capacity);

// The name of the first macro, in macro-number order, that does not fit whole when the last
// eventsTooMany events of the folder's macros are too many: the macros from it on do not fit.
// Empty when the macro list cannot be read or eventsTooMany is not positive.
std::string FirstMacroNotFitting(const std::filesystem::path& folder, int eventsTooMany);

// Downloads the macros of folder. kind is the device kind (keyboard, mouse or wireless mouse);
// on a wireless link the link is checked before every configuration command.
// 0 done (or nothing to write, and then the device is not touched), -1 failed, -2 the macro list
// cannot be read, -3 a macro's file was damaged (KeepDamagedMacroFiles moved it aside), n > 0 the macros exceed the device's macro memory by n events and nothing
// was written.
int DownloadMacros(CHidChannel& channel, const std::filesystem::path& folder, uint16_t kind);

}  // namespace morvek
