#pragma once
// Opening a channel on a device of the live device list, as every owner of a device does (the
// window's arrival of a device, the command line's models and channels): the interface of the
// slot's path, wireless when the slot's kind is (a mouse behind a receiver), so that the
// channel's time-outs and link checks fit the device.

#include "discovery/DeviceTables.h"
#include "transport/HidChannel.h"

namespace morvek {

bool OpenDeviceChannel(CHidChannel& channel, const DeviceEntry& slot);

}  // namespace morvek
