#include "app/panels/ProfileLoadMessage.h"

#include "app/ResourceManager.h"
#include "app/panels/DamagedFileMessage.h"
#include "app/panels/PanelHost.h"

namespace morvek::app {

void TellProfileLoad(IPanelHost* host, const ProfileLoadReport& load, const std::string& profileName) {
    if (host == nullptr || !load.Failed()) return;
    if (load.kept) {
        TellDamagedFileKept(host, *load.kept);
        return;
    }
    const char* key = "message_text_profile_damaged_left";
    if (load.outcome == ProfileLoad::kNotAFile) {
        key = "message_text_profile_not_file";
    } else if (load.outcome == ProfileLoad::kNoSettings) {
        key = "message_text_profile_no_settings";
    }
    const std::string document = load.document.empty() ? profileName : load.document.string();
    QString text = CResourceManager::GetInstance().Text(key);
    host->Ask(text.replace("%s", QString::fromStdString(document)), false, 0);
}

}  // namespace morvek::app
