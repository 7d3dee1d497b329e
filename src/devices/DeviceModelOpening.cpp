#include "devices/DeviceModelOpening.h"

#include "devices/DeviceModelRegistry.h"
#include "discovery/DeviceChannel.h"
#include "discovery/DeviceKinds.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileListStore.h"

namespace morvek {

OpenedModel OpenDeviceModel(const DeviceModelFactory& factory, const DeviceEntry& slot,
                            const std::filesystem::path& dataRoot, const std::filesystem::path& defaultData) {
    OpenedModel opened;
    const int pageIndex = FindPageTemplate(slot.vendorId, slot.productId, slot.kind, kRoleCommand);
    if (pageIndex < 0) return opened;
    const DevicePageTemplate& page = DevicePageTemplates()[static_cast<size_t>(pageIndex)];
    opened.model = factory.CreateDeviceModel(page);
    if (!opened.model) {
        opened.outcome = ModelOpening::kNoModel;
        return opened;
    }
    DeviceModelRegistry::ConfigureModel(*opened.model, page, slot);
    opened.model->SetDataRoots(dataRoot, defaultData);

    const uint16_t kind = ListKindOf(slot.kind);
    ProfileListStore profiles(kind, ProfileFolder(dataRoot, kind), ProfileTemplate(defaultData, kind));
    const ProfileStatus listed = profiles.LoadProfileList();
    opened.profileFolder = profiles.Folder();
    opened.damagedListKept = profiles.DamagedListKept();
    if (listed != ProfileStatus::kOk) {
        opened.outcome = ModelOpening::kNoProfileList;
        return opened;
    }
    opened.model->SetProfileName(profiles.GetCurrentProfileUUID());

    opened.outcome = OpenDeviceChannel(opened.model->CommandChannel(), slot) ? ModelOpening::kOpened
                                                                              : ModelOpening::kNoChannel;
    return opened;
}

}  // namespace morvek
