#include "devices/ProfileSelection.h"

#include "devices/Capabilities.h"
#include "devices/IKeyAssignment.h"
#include "devices/IMacroDownload.h"

namespace morvek {

void LoadSelectedProfile(CTalvorenUSBDevice& model, bool checkMacros) {
    model.LoadProfile();
    if (IKeyAssignment* keys = CapabilityOf<IKeyAssignment>(model); keys != nullptr && checkMacros)
        keys->CheckMacroAssignments();
    model.ApplyProfileToPage();
}

ProfileWriteSteps WriteSelectedProfile(CTalvorenUSBDevice& model, int screenWidth, int screenHeight) {
    ProfileWriteSteps steps;
    const auto silent = [&] { return steps.unanswered = model.CommandChannel().SequenceUnanswered(); };
    steps.settings = model.WriteSettings(0, 0, 1, screenWidth, screenHeight);
    if (silent()) return steps;
    if (IMacroDownload* macros = CapabilityOf<IMacroDownload>(model)) {
        steps.macros = macros->DownloadMacros();
        if (silent()) return steps;
    }
    if (IKeyAssignment* keys = CapabilityOf<IKeyAssignment>(model)) {
        steps.keyTable = keys->WriteKeyAssignments(0);
        silent();
    }
    return steps;
}

}  // namespace morvek
