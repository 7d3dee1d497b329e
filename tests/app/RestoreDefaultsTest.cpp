// "default_btn" of the device pages: on every page, named for screen readers in every language,
// apart from the profile bar's reset; after the confirmation it gives the device its defaults,
// stored in the profile and written to the device; without it nothing changes.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/PanelFixture.h"
#include "app/QtPrinters.h"
#include "app/ResourceManager.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

class RestoreDefaultsTest : public test::PanelTest {
protected:
    int StoredMode(const char* folder) { return Document(folder)["Device"][0]["LightInfo"]["SelectItem"].asInt(); }
};

struct PageCase {
    EmulatedKind emulated;
    uint16_t kind;
    const char* folder;
};

TEST_F(RestoreDefaultsTest, EveryDevicePageHasItsOwnNamedControl) {
    const PageCase cases[] = {{EmulatedKind::Keyboard, kKindKeyboard, "keyboard"},
                              {EmulatedKind::Mouse, kKindMouse, "mouse"},
                              {EmulatedKind::MousePad, kKindMousePad, "MousePad"},
                              {EmulatedKind::Headset, kKindHeadset, "HD"}};
    CResourceManager& resources = CResourceManager::GetInstance();
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(AttachAndSelect(c.emulated, c.kind));
        auto* restore = On<QAbstractButton>(c.kind, "default_btn");
        ASSERT_NE(restore, nullptr);
        EXPECT_TRUE(restore->isVisibleTo(window.get()));
        for (const char* language : {"lan_en.xml", "lan_cn.xml", "lan_de.xml"}) {
            ASSERT_TRUE(resources.LoadLanguage(language));
            resources.ReloadText(window.get());
            EXPECT_EQ(restore->text(), resources.Text("default_btn_text")) << language;
            EXPECT_EQ(restore->accessibleName(), resources.Text("default_btn_tip")) << language;
            EXPECT_NE(restore->accessibleName(), On<QWidget>(c.kind, "device_reset_btn")->accessibleName()) << language;
        }
    }
}

struct RestoreCase {
    EmulatedKind emulated;
    uint16_t kind;
    const char* folder;
    int changedMode;
};

TEST_F(RestoreDefaultsTest, ConfirmedItGivesTheDeviceItsDefaultsAndCancelledNothingChanges) {
    const RestoreCase cases[] = {{EmulatedKind::Keyboard, kKindKeyboard, "keyboard", 6},
                                 {EmulatedKind::Mouse, kKindMouse, "mouse", 3},
                                 {EmulatedKind::MousePad, kKindMousePad, "MousePad", 3},
                                 {EmulatedKind::Headset, kKindHeadset, "HD", 3}};
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(AttachAndSelect(c.emulated, c.kind));
        const int factory = StoredMode(c.folder);
        ASSERT_NE(factory, c.changedMode);
        auto* modes = On<QComboBox>(c.kind, "light_combo_modeSelect");
        ChooseItem(modes, c.changedMode);
        WAIT_FOR(Emulated(c.emulated).Params()[1] == c.changedMode);

        answer = 0;
        asked.clear();
        Click(c.kind, "default_btn");
        EXPECT_EQ(asked, std::vector<QString>{"message_text_22"});
        QTest::qWait(100);
        EXPECT_EQ(StoredMode(c.folder), c.changedMode);
        EXPECT_EQ(Emulated(c.emulated).Params()[1], c.changedMode);

        answer = 1;
        Click(c.kind, "default_btn");
        WAIT_FOR(Emulated(c.emulated).Params()[1] == factory);
        WAIT_FOR_EQ(StoredMode(c.folder), factory);
        WAIT_FOR_EQ(modes->currentIndex(), factory);
        // The profile stays the selected one, under its own name.
        EXPECT_EQ(On<QComboBox>(c.kind, "device_profile_combo")->currentIndex(), 0);
    }
}

}  // namespace
}  // namespace morvek::app
