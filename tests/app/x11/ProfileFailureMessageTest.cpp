// The message window of a failed profile operation, on the screen of the program's own X
// server: a file stands where the keyboard's profile folder should be, so the page's set-up
// cannot make the profile list, and the window says so with the path.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include <fstream>

#include "X11WindowFixture.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

class ProfileFailureMessageTest : public morvek::test::X11WindowTest {};

TEST_F(ProfileFailureMessageTest, TheMessageWindowNamesWhatFailedAndTheFileToBlame) {
    std::ofstream(data / "keyboard") << "not a folder";
    emulator.Attach(EmulatedKind::Keyboard);
    window->SetMessageBoxFunction({});  // the real message window
    QString shown;
    // The message window is modal: it is read, saved and confirmed while it waits.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || box->objectName() != "MsgWnd" || !box->isVisible()) return;
        reader.stop();
        if (auto* text = box->findChild<QLabel*>("MessageText")) shown = text->text();
        const QByteArray folder = qgetenv("MORVEK_SCREENSHOT_DIR");
        if (!folder.isEmpty()) box->grab().save(QString::fromUtf8(folder) + "/profile-failure.png");
        box->findChild<QAbstractButton*>("confirm_btn")->click();
    });
    reader.start(50);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
    const CResourceManager& texts = CResourceManager::GetInstance();
    QString reason = texts.Text("message_text_profile_reason_not_folder");
    reason.replace("%s", QString::fromStdString((data / "keyboard" / "ProfileList.ini").string()));
    EXPECT_EQ(shown, texts.Text("message_text_profile_failed_load") + " " + reason);
}

}  // namespace
}  // namespace morvek::app
