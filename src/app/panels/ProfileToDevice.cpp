#include "app/panels/ProfileToDevice.h"

#include <QSize>

#include "devices/ProfileSelection.h"
#include "macros/MacroDownload.h"

namespace morvek::app {

namespace {
constexpr const char* kNoAnswerKey = "device_no_answer_text";
}

void PutProfileOnDevice(CTalvorenUSBDevice& model, IPanelHost& host) {
    const QSize screen = host.ScreenSize();
    CTalvorenUSBDevice* device = &model;
    IPanelHost* shown = &host;
    device->RunOnDevice([device, screen] { return WriteSelectedProfile(*device, screen.width(), screen.height()); },
                        [shown, folder = model.GetUserDataFolder()](const ProfileWriteSteps& steps) {
                            // A device that stopped answering ended the sequence: that, not a
                            // macro failure, is what the user is told.
                            if (steps.unanswered) {
                                shown->Ask(kNoAnswerKey, true, 0);
                            } else {
                                shown->ShowMacroDownloadResult(steps.macros.value_or(kMacroDownloadDone), folder);
                            }
                        });
}

}  // namespace morvek::app
