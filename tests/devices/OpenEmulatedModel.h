#pragma once
// The model of the device attached to an emulator, opened as the command line opens it
// (OpenDeviceModel on the first command interface the live device list claims) and with its
// configuration read; nullptr, with a test failure, when that does not work.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "devices/DeviceModelFactory.h"
#include "devices/DeviceModelOpening.h"
#include "discovery/DeviceSlotList.h"
#include "support/SourcePaths.h"
#include "transport/HidInterfaceHandle.h"

namespace morvek::test {

inline std::unique_ptr<CTalvorenUSBDevice> OpenEmulatedModel(hid::IHidBackend& backend, IUiDispatcher& ui,
                                                             const std::filesystem::path& dataRoot) {
    DeviceSlotList slots;
    HidInterfaceHandle enumerator(backend);
    EXPECT_TRUE(enumerator.EnumerateHidPaths());
    while (auto path = enumerator.NextPath()) slots.MatchPath(backend, *path);
    for (const DeviceEntry& slot : slots.Slots()) {
        if (!slot.present || slot.role != kRoleCommand) continue;
        OpenedModel opened =
            OpenDeviceModel(DeviceModelFactory(backend, ui, TaskQueueMode::Inline), slot, dataRoot, SourceDataDir());
        EXPECT_EQ(opened.outcome, ModelOpening::kOpened);
        if (opened.outcome != ModelOpening::kOpened) return nullptr;
        opened.model->RunOnDevice([m = opened.model.get()] { m->ReadDeviceConfig(); });
        return std::move(opened.model);
    }
    ADD_FAILURE() << "no command interface";
    return nullptr;
}

}  // namespace morvek::test
