#include "app/panels/ProfileFailureMessage.h"

#include <cerrno>

#include "app/ResourceManager.h"
#include "app/panels/PanelHost.h"

namespace morvek::app {
namespace {

const char* OperationKey(ProfileOperation operation) {
    switch (operation) {
        case ProfileOperation::kLoad: return "message_text_profile_failed_load";
        case ProfileOperation::kSelect: return "message_text_profile_failed_select";
        case ProfileOperation::kAdd: return "message_text_profile_failed_add";
        case ProfileOperation::kDelete: return "message_text_profile_failed_delete";
        case ProfileOperation::kCopy: return "message_text_profile_failed_copy";
        case ProfileOperation::kRename: return "message_text_profile_failed_rename";
        case ProfileOperation::kImport: return "message_text_profile_failed_import";
        case ProfileOperation::kExport: return "message_text_profile_failed_export";
        case ProfileOperation::kReset: return "message_text_profile_failed_reset";
    }
    return "";
}

// The reason's text key; nullptr for a system error the language files have no text for.
const char* ReasonKey(ProfileStatus status, const std::error_code& error) {
    switch (status) {
        case ProfileStatus::kNotAFile: return "message_text_profile_reason_not_file";
        case ProfileStatus::kNoDocument: return "message_text_profile_reason_no_document";
        case ProfileStatus::kNoTemplate: return "message_text_profile_reason_no_template";
        case ProfileStatus::kNotAProfile:
            if (!error) return "message_text_profile_reason_not_profile";
            break;
        default: break;
    }
    switch (error.value()) {
        case ENOTDIR: return "message_text_profile_reason_not_folder";
        case EISDIR:
        case EEXIST: return "message_text_profile_reason_not_file";
        case ENOENT: return "message_text_profile_reason_missing";
        case EACCES:
        case EPERM: return "message_text_profile_reason_denied";
        case EROFS: return "message_text_profile_reason_read_only";
        case ENOSPC:
        case EDQUOT: return "message_text_profile_reason_full";
        default: return nullptr;
    }
}

bool IsFileFailure(ProfileStatus status) {
    return status == ProfileStatus::kWriteFailed || status == ProfileStatus::kNotAFile ||
           status == ProfileStatus::kNotAProfile || status == ProfileStatus::kNoDocument ||
           status == ProfileStatus::kNoTemplate;
}

}  // namespace

void TellProfileFailure(IPanelHost* host, ProfileOperation operation, ProfileStatus status,
                        const std::optional<ProfileFailure>& failure) {
    if (host == nullptr || !IsFileFailure(status)) return;
    const CResourceManager& resources = CResourceManager::GetInstance();
    QString text = resources.Text(OperationKey(operation));
    if (failure) {
        const QString path = QString::fromStdString(failure->path.string());
        const char* reasonKey = ReasonKey(status, failure->error);
        // A reason without a text of its own is told in the system's words.
        QString reason = resources.Text(reasonKey != nullptr ? reasonKey : "message_text_profile_reason_system");
        reason.replace("%e", QString::fromStdString(failure->error.message()));
        text += " " + reason.replace("%s", path);
    }
    host->Ask(text, false, 0);
}

}  // namespace morvek::app
