#pragma once
// What the message window says when an operation of the profile bar failed: which operation,
// and why, with the file or folder to blame ("message_text_profile_failed_*" followed by a
// "message_text_profile_reason_*" text with the path).

#include <optional>

#include "profiles/ProfileListStore.h"

namespace morvek::app {

class IPanelHost;

enum class ProfileOperation { kLoad, kSelect, kAdd, kDelete, kCopy, kRename, kImport, kExport, kReset };

// Shows the message for a failed operation on host. Nothing for success, without a host, and for
// what is not a failure of a file: a refused name (ProfileMessageKey has its own messages), a
// full list, the last profile, no selection.
void TellProfileFailure(IPanelHost* host, ProfileOperation operation, ProfileStatus status,
                        const std::optional<ProfileFailure>& failure);

}  // namespace morvek::app
