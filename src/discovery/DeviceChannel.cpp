#include "discovery/DeviceChannel.h"

#include "discovery/DeviceKinds.h"

namespace morvek {

bool OpenDeviceChannel(CHidChannel& channel, const DeviceEntry& slot) {
    if (!channel.Open(slot.path)) return false;
    const DeviceKindRow* row = FindDeviceKind(slot.kind);
    channel.SetWireless(row != nullptr && row->wireless);
    return true;
}

}  // namespace morvek
