#pragma once
// Puts the profile a model holds on its device as one task of the device's queue (the device
// half of the profile selection), and tells the user what went wrong: a device that stopped
// answering, else a failed macro download or events that did not fit. Used by the profile bar
// (a switch or a reset) and by the window's restore of a device's defaults.

#include "app/panels/PanelHost.h"
#include "devices/TalvorenUSBDevice.h"

namespace morvek::app {

void PutProfileOnDevice(CTalvorenUSBDevice& model, IPanelHost& host);

}  // namespace morvek::app
