// The key panel's key capture under a real X server: keys typed with XTEST are captured, right
// Shift, the Menu key and a key a desktop shortcut holds included, and the keyboard is given
// back as soon as the capture ends.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "X11WindowFixture.h"
#include "app/panels/CKeySetControlUI.h"
#include "devices/keyboard/TalvorenKeyboardDevice.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

// X keycodes: the Linux input code + 8.
constexpr uint8_t kKeyRightShift = 62;
constexpr uint8_t kKeyMenu = 135;
constexpr uint8_t kKeyPrint = 107;
// KeyIndex of the key "1".
constexpr int kKeyOne = 22;
// The function list's page of keyboard keys.
constexpr int kPageKeyboard = 6;

class KeyCaptureTest : public morvek::test::X11WindowTest {
protected:
    template <class Control = QWidget>
    Control* Get(const char* name) {
        return On<Control>(kKindKeyboard, name);
    }
    CKeySetControlUI* Panel() { return Get<CKeySetControlUI>("KeySetControlItem"); }
    QString Text(const char* key) { return CResourceManager::GetInstance().Text(key); }
    // The keyboard's key "1" held on the key tab, to be given a keyboard key.
    void HoldKeyOne() {
        ASSERT_TRUE(ShowPageOf(EmulatedKind::Keyboard, kKindKeyboard));
        auto* keyboard = dynamic_cast<CTalvorenKeyboardDevice*>(ModelOfKind(kKindKeyboard));
        ASSERT_TRUE(QTest::qWaitFor([&] { return keyboard->Layout().IsRead(); }, 3000));
        Get<QAbstractButton>("key_Op_tab")->click();
        QWidget* key = Get(QString("key_%1").arg(kKeyOne).toUtf8().constData());
        ASSERT_TRUE(QTest::qWaitFor([&] { return key->isVisible() && key->isEnabled(); }, 3000));
        ClickOn(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Panel()->HeldKey() == kKeyOne; }, 3000));
        auto* functions = Get<QComboBox>("keyset_function_combo");
        functions->showPopup();
        QAbstractItemView* view = functions->view();
        const QModelIndex row = view->model()->index(functions->findData(QString::number(kPageKeyboard)), 0);
        ASSERT_TRUE(row.isValid());
        ClickAt(view->viewport()->mapToGlobal(view->visualRect(row).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 3000));
        ASSERT_TRUE(Get("keyset_keyboard_text_edit")->isVisible());
    }
};

TEST_F(KeyCaptureTest, RightShiftMenuAndAShortcutsKeyAreCapturedAndTheKeyboardIsGivenBackAfter) {
    HoldKeyOne();
    // A desktop shortcut holds Print Screen.
    ASSERT_TRUE(input.GrabKey(kKeyPrint));
    auto* edit = Get<QLineEdit>("keyset_keyboard_text_edit");
    ClickOn(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel()->IsCapturing(); }, 3000));

    input.Tap(kKeyRightShift);
    auto* shift = Get<QAbstractButton>("key_ComBox_check_2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shift->isChecked(); }, 3000)) << "right Shift gives the Shift option";
    input.Tap(kKeyMenu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == Text("keyboard_key_App"); }, 3000))
        << edit->text().toStdString();
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Menu key opens no menu";
    input.Tap(kKeyPrint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == Text("keyboard_key_Print Scr"); }, 3000))
        << edit->text().toStdString();
    EXPECT_EQ(input.Drain().keyPresses, 0) << "the shortcut got nothing while the capture waited";
    EXPECT_EQ(Panel()->State().held.current, (KeyAssignment{0x20, 0x02, 0x46}));

    // Leaving the box (for the light tab) ends the capture, and the shortcut has its key again.
    ClickOn(Get("deng_Op_tab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel()->IsCapturing(); }, 3000));
    input.Tap(kKeyPrint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input.Drain().keyPresses == 1; }, 3000));
    EXPECT_EQ(edit->text(), Text("keyboard_key_Print Scr"));
    input.UngrabKey(kKeyPrint);
    // Another program can take the keyboard: no grab of the program is left.
    input.OpenFocusedWindow(1140, 700, 120, 80);
    EXPECT_TRUE(input.GrabKeyboard());
    input.UngrabKeyboard();
}

}  // namespace
}  // namespace morvek::app
