#pragma once
// What the message window says after a profile document was loaded into a device model and
// the load did not give the profile's own settings: where a damaged document was kept, that it
// was left in place, or that there was nothing to work with (nothing of it goes to the device).

#include <string>

#include "profiles/ProfileLoadReport.h"

namespace morvek::app {

class IPanelHost;

// Nothing for a load that gave the profile's settings, or without a host. profileName stands
// for the document when the load names no file.
void TellProfileLoad(IPanelHost* host, const ProfileLoadReport& load, const std::string& profileName);

}  // namespace morvek::app
