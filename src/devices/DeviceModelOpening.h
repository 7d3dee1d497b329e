#pragma once
// Opening the model of an attached device as the window has it once the device arrived: built
// by the factory and configured from the kind's page template, on the data folders given, on
// the profile its kind's list has selected (as the profile bar chooses it when the page is set
// up), its command channel open with the kind's wireless flag. The configuration read is left to
// the caller, on the model's queue (the command line makes it part of a command sequence).
// The command line opens its models with it; the window's registry builds its models with the
// same factory and configuration and opens the channel on arrival (OpenDeviceChannel).

#include <filesystem>
#include <memory>
#include <optional>

#include "devices/DeviceModelFactory.h"
#include "devices/TalvorenUSBDevice.h"
#include "discovery/DeviceTables.h"

namespace morvek {

enum class ModelOpening {
    kOpened,
    kNoPage,         // the device has no page template
    kNoModel,        // its kind has no model
    kNoProfileList,  // the kind's profile list can be neither read nor made
    kNoChannel,      // the command interface cannot be opened
};

struct OpenedModel {
    ModelOpening outcome = ModelOpening::kNoPage;
    std::unique_ptr<CTalvorenUSBDevice> model;  // set once built (also when a later step failed)
    std::filesystem::path profileFolder;
    std::optional<std::filesystem::path> damagedListKept;  // a damaged profile list kept aside
};

OpenedModel OpenDeviceModel(const DeviceModelFactory& factory, const DeviceEntry& slot,
                            const std::filesystem::path& dataRoot, const std::filesystem::path& defaultData);

}  // namespace morvek
