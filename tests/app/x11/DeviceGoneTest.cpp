// A device that goes while its page holds something: a macro recording ends with it, the
// keyboard grab of the recording is released (other programs get the keyboard again), what was
// recorded is kept, and the window's device list and profile bar are free again.
#include <gtest/gtest.h>

#include "X11WindowFixture.h"
#include "app/controls/CComboEditListUI.h"
#include "app/panels/CDeviceProfileUI.h"
#include "app/panels/CMacroControlUI.h"
#include "platform/JsonFile.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

constexpr uint8_t kKeyA = 38;

class DeviceGoneTest : public morvek::test::X11WindowTest {
protected:
    QWidget* Get(const char* name) { return On<QWidget>(kKindKeyboard, name); }
    void Click(const char* name) { qobject_cast<QAbstractButton*>(Get(name))->click(); }
    CMacroControlUI* Panel() { return On<CMacroControlUI>(kKindKeyboard, "MacroControlItem"); }
    int Rows() { return On<CComboEditListUI>(kKindKeyboard, "macro_action_list")->RowCount(); }
    Json::ArrayIndex SavedEventCount() {
        const Json::Value list = readjsonFile(data.Path() / "keyboard" / "macro.config");
        return readjsonFile(data.Path() / "keyboard" / (list["MacroInfo"][0]["Guid"].asString() + ".mac"))["Events"].size();
    }
};

TEST_F(DeviceGoneTest, ARecordingEndsWhenItsKeyboardGoesAndTheDesktopGetsTheKeyboardBack) {
    ASSERT_TRUE(ShowPageOf(EmulatedKind::Keyboard, kKindKeyboard));
    emulator.Attach(EmulatedKind::Mouse);
    ASSERT_TRUE(WaitVisible(EntryOfKind(kKindMouse), true));
    Click("macro_Op_tab");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Get("macro_action_list")->isVisible(); }, 2000));
    Click("macro_btn_name_add");
    input.OpenFocusedWindow(1140, 700, 120, 80);
    Click("macro_btn_starredio");
    ASSERT_TRUE(Panel()->IsRecording());
    // The recording holds the keyboard: another program cannot take it.
    ASSERT_FALSE(input.GrabKeyboard());
    EXPECT_FALSE(Control("device_select_next")->isEnabled());
    input.Tap(kKeyA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows() == 2; }, 3000));

    ASSERT_TRUE(emulator.Detach(EmulatedKind::Keyboard));
    ASSERT_TRUE(WaitVisible(EntryOfKind(kKindKeyboard), false));
    EXPECT_FALSE(Panel()->IsRecording());
    EXPECT_EQ(SavedEventCount(), 2u);
    // The desktop has its keyboard again.
    EXPECT_TRUE(input.GrabKeyboard());
    input.UngrabKeyboard();
    // The list and the keyboard page's profile bar are free; the mouse is the current device.
    for (const char* name : {"device_select_layout", "device_select_prev", "device_select_next"})
        EXPECT_TRUE(Control(name)->isEnabled()) << name;
    EXPECT_TRUE(On<CDeviceProfileUI>(kKindKeyboard, "DeviceProfileItem")->isEnabled());
    EXPECT_EQ(window->CurrentDevice(), ModelOfKind(kKindMouse));
    // A key typed now goes to the program that has the focus, not into a recording.
    input.Tap(kKeyA);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input.Drain().keyPresses == 1; }, 2000));
    EXPECT_EQ(Rows(), 2);
}

}  // namespace
}  // namespace morvek::app
