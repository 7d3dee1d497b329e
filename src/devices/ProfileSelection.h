#pragma once
// The sequence that puts a profile on a device after the profile bar chose it (a switch), reset
// it or restored the defaults, and after `morvekctl apply`: the first half loads the document
// into the model and shows it, the device half writes the settings block, the macros and the
// key table. The window runs the device half on the device's queue as one task, so nothing of
// another task comes between its steps; the command line runs both at once.

#include <optional>

#include "devices/TalvorenUSBDevice.h"

namespace morvek {

// User-interface thread: LoadProfile, CheckMacroAssignments of a model with key assignment (when
// checkMacros: a switch, not a reset), ApplyProfileToPage.
void LoadSelectedProfile(CTalvorenUSBDevice& model, bool checkMacros);

// What the device half did, step by step.
struct ProfileWriteSteps {
    int settings = 0;             // WriteSettings' result
    std::optional<int> macros;    // DownloadMacros' result, for a kind with macros
    std::optional<int> keyTable;  // WriteKeyAssignments' result, for a kind with a key table
    // A step got no answer at all: the steps after it were not tried (they are empty).
    bool unanswered = false;
};

// Device thread: WriteSettings (0, 0, 1, screen), then the macro download and the key table of a
// model that has them. A failed step does not stop the others, a device that does not answer
// does. The window shows "message_text_7" for a failed download and "message_text_16" for
// events that did not fit (MacroDownload.h).
ProfileWriteSteps WriteSelectedProfile(CTalvorenUSBDevice& model, int screenWidth, int screenHeight);

}  // namespace morvek
