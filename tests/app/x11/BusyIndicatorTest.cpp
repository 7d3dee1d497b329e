// "setting_progress" while a page's device work runs: a profile applied to a slow or a silent
// keyboard shows it until the work ends, whatever the result; it belongs to the page whose
// device works, and the periodic frames of a slow device never show it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include "X11WindowFixture.h"
#include "app/QtPrinters.h"
#include "app/panels/CDeviceProfileUI.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

class BusyIndicatorTest : public morvek::test::X11WindowTest {
protected:
    QWidget* Indicator() { return Control("setting_progress"); }
    bool IndicatorShown() { return Indicator()->isVisibleTo(window.get()); }
    void ShowPage(uint16_t kind) { List().Entry(EntryOfKind(kind))->SelectButton()->click(); }
};

struct BusyCase {
    const char* what;
    emulator::FaultPlan faults;
    std::vector<QString> told;
};

TEST_F(BusyIndicatorTest, AProfileAppliedToASlowOrSilentKeyboardShowsTheIndicatorUntilTheWorkEnds) {
    const BusyCase cases[] = {
        {"slow", {.latencyMs = 40}, {}},
        {"silent", {.silent = true}, {"device_no_answer_text"}},
    };
    ASSERT_TRUE(ShowPageOf(EmulatedKind::Mouse, kKindMouse));
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    auto* bar = On<CDeviceProfileUI>(kKindKeyboard, "DeviceProfileItem");
    On<QAbstractButton>(kKindKeyboard, "device_add_btn")->click();
    auto* combo = On<QComboBox>(kKindKeyboard, "device_profile_combo");
    ASSERT_EQ(combo->count(), 2);
    QSignalSpy applied(bar, &CDeviceProfileUI::ProfileApplied);
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.what);
        emulator.Find(EmulatedKind::Keyboard)->SetFaults(c.faults);
        // The frames of the slow device run meanwhile: they show nothing.
        QTest::qWait(300);
        EXPECT_FALSE(IndicatorShown());
        asked.clear();
        QTest::keyClick(combo, combo->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(applied.wait(1500));
        ASSERT_TRUE(QTest::qWaitFor([&] { return IndicatorShown(); }, 2000));
        if (c.faults.latencyMs > 0) {
            SaveScreenshot("busy-indicator.png");
            // The indicator is the keyboard page's: the mouse page shows none.
            ShowPage(kKindMouse);
            EXPECT_FALSE(IndicatorShown());
            ShowPage(kKindKeyboard);
            EXPECT_TRUE(QTest::qWaitFor([&] { return IndicatorShown(); }, 2000));
        }
        CDevicePageUI* page = window->PageOf(ModelOfKind(kKindKeyboard));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->IsBusy(); }, 30000));
        EXPECT_FALSE(IndicatorShown());
        EXPECT_EQ(asked, c.told);
    }
}

}  // namespace
}  // namespace morvek::app
