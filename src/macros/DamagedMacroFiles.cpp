#include "macros/DamagedMacroFiles.h"

#include "macros/MacroFile.h"
#include "macros/MacroListFile.h"
#include "platform/FileIo.h"
#include "platform/JsonFile.h"

namespace morvek {

bool IsDamagedMacroFile(const std::filesystem::path& path) {
    const JsonFileRead read = ReadJsonFile(path);
    return read.state == JsonFileState::kDamaged ||
           (read.state == JsonFileState::kRead && !MacroFile::IsMacroDocument(read.value));
}

std::vector<DamagedMacroFile> KeepDamagedMacroFiles(const std::filesystem::path& folder) {
    std::vector<DamagedMacroFile> found;
    const auto entries = MacroListFile(folder).ReadableEntries();
    if (!entries) return found;
    for (const MacroInfo& entry : *entries) {
        const auto path = MacroFile::PathFor(folder, entry.guid);
        if (!path || !IsDamagedMacroFile(*path)) continue;
        found.push_back({entry.name, *path, KeepDamagedFile(*path)});
    }
    return found;
}

}  // namespace morvek
