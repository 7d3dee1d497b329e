#pragma once
// Macro files that cannot be read (cut short, not JSON, no "Events" list) are never taken for
// empty macros: each is moved aside as "<Guid>.mac.damaged", so that the macro reads as empty
// from then on, and the caller tells the user which macro lost its events.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvek {

struct DamagedMacroFile {
    std::string name;                           // the macro's name in the list
    std::filesystem::path file;                 // its "<Guid>.mac"
    std::optional<std::filesystem::path> kept;  // where it went; nothing when it could not be moved
};

// A regular file at path that is not a macro document. A missing file is an unsaved macro.
bool IsDamagedMacroFile(const std::filesystem::path& path);

// Moves the damaged files of the macros that folder's "macro.config" lists aside; what was
// found, in macro-number order.
std::vector<DamagedMacroFile> KeepDamagedMacroFiles(const std::filesystem::path& folder);

}  // namespace morvek
