#include "app/panels/HeadsetPanelUI.h"

#include "app/panels/PanelHost.h"
#include "devices/Capabilities.h"

namespace morvek::app {

void CHeadsetPanelUI::OnSetup() {
    sound_ = CapabilityOf<ISoundSettings>(*Model());
    OnShowModel();
}

void CHeadsetPanelUI::OnShowModel() {
    if (sound_ != nullptr) ShowSound(*sound_);
}

namespace {

// What a change came to, read on the device's thread right after it.
struct ChangeOutcome {
    HeadsetChange change = HeadsetChange::Done;
    bool libraryRefused = false;
};

}  // namespace

void CHeadsetPanelUI::Change(std::function<HeadsetChange(ISoundSettings&)> change,
                             std::function<void(HeadsetChange)> done) {
    ChangeWith<ChangeOutcome>(
        [change = std::move(change)](ISoundSettings& sound) {
            const HeadsetChange outcome = change(sound);
            return ChangeOutcome{outcome, outcome != HeadsetChange::BadValue && sound.AudioActive() &&
                                              !sound.LibraryTookLastChange()};
        },
        [this, done = std::move(done)](ChangeOutcome outcome) {
            if (outcome.libraryRefused && Host() != nullptr) Host()->Ask("message_text_audio_refused", true, 0);
            if (done) done(outcome.change);
        });
}

}  // namespace morvek::app
