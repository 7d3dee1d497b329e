// The profile bar of the device pages, driven through its widgets: the page set-up, the list
// operations with their files, and the switch that puts a profile on the emulated device.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "app/MainWndFixture.h"
#include "app/QtPrinters.h"
#include "app/ResourceManager.h"
#include "app/panels/CDeviceProfileUI.h"
#include "cli/Morvekctl.h"
#include "devices/keyboard/TalvorenKeyboardDevice.h"
#include "macros/DeviceMacroImage.h"
#include "macros/MacroDownload.h"
#include "macros/MacroEvent.h"
#include "platform/JsonFile.h"
#include "profiles/KeyAssignment.h"
#include "profiles/ProfileTabs.h"

namespace morvek::app {
namespace {

using emulator::EmulatedKind;

class ProfileBarTest : public test::MainWndTest {
protected:
    std::filesystem::path Folder(const char* kindFolder) { return data.Path() / kindFolder; }
    Json::Value ListFile(const char* kindFolder) { return readjsonFile(Folder(kindFolder) / "ProfileList.ini"); }
    std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path Document(const char* kindFolder, int index) {
        return Folder(kindFolder) / (ListFile(kindFolder)["profilelist"][index]["profileUUID"].asString() + ".Json");
    }
    CDeviceProfileUI* Bar(uint16_t kind) { return On<CDeviceProfileUI>(kind, "DeviceProfileItem"); }
    void Click(uint16_t kind, const char* name) {
        auto* button = On<QAbstractButton>(kind, name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    void TypeName(uint16_t kind, const QString& name) {
        auto* edit = On<QLineEdit>(kind, "device_profile_name_edit");
        edit->clear();
        QTest::keyClicks(edit, name);
    }
    // Chooses the next or previous profile with the keyboard, as a user would.
    void ChooseWithKey(uint16_t kind, Qt::Key key) { QTest::keyClick(On<QComboBox>(kind, "device_profile_combo"), key); }
    // The three bytes a key's slot holds in the keyboard's key table.
    std::vector<uint8_t> SlotBytes(int key) {
        auto* keyboard = dynamic_cast<CTalvorenKeyboardDevice*>(ModelOfKind(kKindKeyboard));
        const std::vector<uint8_t> table = EmulatedKeyboard().KeyTable();
        const size_t at = size_t(keyboard->Layout().SlotOf(key)) * 3;
        if (table.size() < at + 3) return {};
        return {table.begin() + long(at), table.begin() + long(at) + 3};
    }
    bool WaitForLayout() {
        auto* keyboard = dynamic_cast<CTalvorenKeyboardDevice*>(ModelOfKind(kKindKeyboard));
        return QTest::qWaitFor([&] { return keyboard->Layout().IsRead(); }, 3000);
    }
    emulator::EmulatedDevice& EmulatedKeyboard() { return *emulator.Find(EmulatedKind::Keyboard); }
    // Waits until the keyboard's device queue has run what was posted before, and its results
    // reached the window (a silent device costs one command's time-outs).
    bool DeviceQueueDone() {
        bool done = false;
        ModelOfKind(kKindKeyboard)->RunOnDevice([] { return 0; }, [&done](int) { done = true; });
        return QTest::qWaitFor([&] { return done; }, 5000);
    }
};

struct SetUpCase {
    uint16_t kind;
    const char* folder;
    std::vector<const char*> shownTabs;
};

TEST_F(ProfileBarTest, EveryPageLoadsItsKindsListShowsItsTabsAndGivesTheModelTheSelectedProfile) {
    Start();
    const SetUpCase cases[] = {
        {kKindKeyboard, "keyboard", {"deng_Op_tab", "key_Op_tab", "macro_Op_tab", "system_Op_tab"}},
        {kKindMouse, "mouse",
         {"deng_Op_tab", "key_Op_tab", "macro_Op_tab", "system_Op_tab", "cursor_Op_tab", "magic_Op_tab"}},
        {kKindMousePad, "MousePad", {"deng_Op_tab"}},
        {kKindHeadset, "HD", {"deng_Op_tab", "6533_voice_Op_tab", "magic_Op_tab", "Virtual7.1_Op_tab"}},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.folder);
        const Json::Value list = ListFile(c.folder);
        ASSERT_EQ(list["profilelist"].size(), 1u);
        auto* combo = On<QComboBox>(c.kind, "device_profile_combo");
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->currentText(), "profile1");
        EXPECT_EQ(On<QLineEdit>(c.kind, "device_profile_name_edit")->text(), "profile1");
        EXPECT_EQ(ModelOfKind(c.kind)->ProfileName(), list["profilelist"][0]["profileUUID"].asString());
        EXPECT_TRUE(std::filesystem::exists(Document(c.folder, 0)));
        for (int tab = 1; tab <= kProfileTabCount; ++tab) {
            const char* name = ProfileTabName(tab);
            const bool shown = std::find_if(c.shownTabs.begin(), c.shownTabs.end(), [&](const char* n) {
                                   return QString(n) == name;
                               }) != c.shownTabs.end();
            auto* button = On<QAbstractButton>(c.kind, name);
            EXPECT_EQ(!button->isHidden(), shown) << name;
            EXPECT_EQ(button->isChecked(), tab == 1) << name;
        }
    }
}

// A damaged list or profile document met when the page sets up its bar is kept aside, and the
// message window says where; nothing the user had is lost.
struct DamagedFileCase {
    const char* what;
    const char* list;      // ProfileList.ini as found
    const char* document;  // the document 2026_01_01_00_00_00_000.Json as found
    const char* keptName;  // the damaged file's name once kept aside
    const char* shown;     // the profile the combo shows afterwards
};

TEST_F(ProfileBarTest, ADamagedListOrDocumentIsKeptAsideAndShownInTheMessageWindow) {
    const DamagedFileCase cases[] = {
        {"list", R"({"profilelist": [{"profilename": "Gam)", R"({"profilename": "Gaming"})",
         "ProfileList.ini.damaged", "profile1"},
         {"document",
          R"({"profilelist": [{"profilename": "Gaming", "profileUUID": "2026_01_01_00_00_00_000"}], "profileselect": 0})",
          R"({"profilename": "Gaming", "profileUUID": "2026_01_01_00_00_00_000", "Dev)",
          "2026_01_01_00_00_00_000.Json.damaged", "Gaming"},
    };
    bool first = true;
    for (const DamagedFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!std::exchange(first, false)) {  // a new window, as at the program's start
            TearDown();
            SetUp();
        }
        std::filesystem::remove_all(Folder("keyboard"));
        std::filesystem::create_directories(Folder("keyboard"));
        std::ofstream(Folder("keyboard") / "ProfileList.ini") << c.list;
        std::ofstream(Folder("keyboard") / "2026_01_01_00_00_00_000.Json") << c.document;
        asked.clear();
        Start();
        const std::filesystem::path kept = Folder("keyboard") / c.keptName;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].contains(QString::fromStdString(kept.string()))) << asked[0].toStdString();
        EXPECT_FALSE(asked[0].contains("%s")) << asked[0].toStdString();
        EXPECT_EQ(FileText(kept), std::string(c.what) == "list" ? c.list : c.document);
        EXPECT_TRUE(std::filesystem::exists(Folder("keyboard") / "2026_01_01_00_00_00_000.Json"));
        EXPECT_EQ(On<QComboBox>(kKindKeyboard, "device_profile_combo")->currentText(), c.shown);
    }
}

TEST_F(ProfileBarTest, AddRenameAndDeleteChangeTheListFileAndTheCombo) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    Click(kKindKeyboard, "profile_fun_spread_btn");
    EXPECT_TRUE(Bar(kKindKeyboard)->IsProfileMenuShown());

    Click(kKindKeyboard, "device_add_btn");
    auto* combo = On<QComboBox>(kKindKeyboard, "device_profile_combo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "profile2");
    EXPECT_EQ(combo->currentIndex(), 0);  // the device keeps its profile
    EXPECT_EQ(ListFile("keyboard")["profilelist"].size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(Document("keyboard", 1)));

    TypeName(kKindKeyboard, "Gaming");
    Click(kKindKeyboard, "device_profile_edit_save_btn");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(combo->itemText(0), "Gaming");
    EXPECT_EQ(ListFile("keyboard")["profilelist"][0]["profilename"].asString(), "Gaming");
    EXPECT_EQ(readjsonFile(Document("keyboard", 0))["profilename"].asString(), "Gaming");

    const std::filesystem::path deleted = Document("keyboard", 0);
    Click(kKindKeyboard, "device_sub_btn");
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), "profile2");
    EXPECT_FALSE(std::filesystem::exists(deleted));
    EXPECT_EQ(ListFile("keyboard")["profileselect"].asInt(), 0);
    // The remaining profile is put on the device like a user's choice.
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    ASSERT_TRUE(applied.wait(1000));
    EXPECT_EQ(ModelOfKind(kKindKeyboard)->ProfileName(), ListFile("keyboard")["profilelist"][0]["profileUUID"].asString());

    // The last profile stays.
    Click(kKindKeyboard, "device_sub_btn");
    EXPECT_EQ(combo->count(), 1);
}

struct RenameCase {
    const char* name;
    const char* message;
};

TEST_F(ProfileBarTest, RefusedNamesShowTheirMessageAndWriteNothing) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    Click(kKindKeyboard, "device_add_btn");
    const std::string listBefore = FileText(Folder("keyboard") / "ProfileList.ini");
    const std::string documentBefore = FileText(Document("keyboard", 0));
    const RenameCase cases[] = {
        {"", "message_text_5_1"},
        {"my profile", "message_text_5_2"},
        {"PROFILE2", "message_text_5"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        TypeName(kKindKeyboard, c.name);
        Click(kKindKeyboard, "device_profile_edit_save_btn");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.message);
        EXPECT_EQ(FileText(Folder("keyboard") / "ProfileList.ini"), listBefore);
        EXPECT_EQ(FileText(Document("keyboard", 0)), documentBefore);
        EXPECT_EQ(On<QComboBox>(kKindKeyboard, "device_profile_combo")->itemText(0), "profile1");
    }
}

TEST_F(ProfileBarTest, ASwitchPutsTheProfilesSettingsAndKeyTableOnTheDeviceAndBackRestoresTheFirst) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    ASSERT_TRUE(WaitForLayout());
    Click(kKindKeyboard, "device_add_btn");
    // The second profile lights in mode 6 and gives F1 the key A.
    Json::Value second = readjsonFile(Document("keyboard", 1));
    second["Device"][0]["LightInfo"]["SelectItem"] = 6;
    second["Device"][0]["KeyList"][1]["Assignment"] = 0x200004;
    ASSERT_EQ(WriteJsonFile(Document("keyboard", 1), second), 0);

    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    ChooseWithKey(kKindKeyboard, Qt::Key_Down);
    ASSERT_TRUE(applied.wait(1500));
    // The key table is the sequence's last write: wait for F1's A, not only for the settings.
    const KeyAssignment a = KeyAssignment::Unpack(0x200004);
    const std::vector<uint8_t> f1IsA{a.type, a.p1, a.p2};
    ASSERT_TRUE(QTest::qWaitFor([&] { return EmulatedKeyboard().Params()[1] == 6 && SlotBytes(1) == f1IsA; }, 5000));
    const std::vector<uint8_t> secondKeys = EmulatedKeyboard().KeyTable();
    EXPECT_EQ(ListFile("keyboard")["profileselect"].asInt(), 1);

    ChooseWithKey(kKindKeyboard, Qt::Key_Up);
    ASSERT_TRUE(applied.wait(1500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return EmulatedKeyboard().Params()[1] == 1 && SlotBytes(1) != f1IsA; }, 5000));
    EXPECT_NE(EmulatedKeyboard().KeyTable(), secondKeys);
    ChooseWithKey(kKindKeyboard, Qt::Key_Down);
    ASSERT_TRUE(applied.wait(1500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return EmulatedKeyboard().KeyTable() == secondKeys; }, 2000));
}

// The message window tells a switch whose device stopped answering, once; a switch the device
// takes says nothing.
TEST_F(ProfileBarTest, ASwitchToADeviceThatDoesNotAnswerSaysSo) {
    struct Case {
        const char* what;
        bool silent;
        Qt::Key key;
        std::vector<QString> told;
    };
    const Case cases[] = {
        {"answers", false, Qt::Key_Down, {}},
        {"silent", true, Qt::Key_Up, {"device_no_answer_text"}},
    };
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    Click(kKindKeyboard, "device_add_btn");
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emulator::FaultPlan faults;
        faults.silent = c.silent;
        EmulatedKeyboard().SetFaults(faults);
        asked.clear();
        ChooseWithKey(kKindKeyboard, c.key);
        ASSERT_TRUE(applied.wait(1500));
        ASSERT_TRUE(DeviceQueueDone());
        EXPECT_EQ(asked, c.told);
    }
}

TEST_F(ProfileBarTest, QuickChoicesSwitchOnceToTheLast) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    Click(kKindKeyboard, "device_add_btn");
    Click(kKindKeyboard, "device_add_btn");
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) ChooseWithKey(kKindKeyboard, key);
    ASSERT_TRUE(applied.wait(1000));
    QTest::qWait(CDeviceProfileUI::kSwitchDelayMs + 100);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0][0].toInt(), 1);
    EXPECT_EQ(ModelOfKind(kKindKeyboard)->ProfileName(), ListFile("keyboard")["profilelist"][1]["profileUUID"].asString());
}

TEST_F(ProfileBarTest, ExportThenImportAddsTheProfileUnderAFreeName) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::MousePad, kKindMousePad));
    test::TempFolder exchange;
    fileToSave = QString::fromStdString((exchange / "pad.json").string());
    Click(kKindMousePad, "device_export_btn");
    ASSERT_EQ(FileText(exchange / "pad.json"), FileText(Document("MousePad", 0)));

    fileToOpen = fileToSave;
    Click(kKindMousePad, "device_import_btn");
    auto* combo = On<QComboBox>(kKindMousePad, "device_profile_combo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "profile1(1)");

    // A cancelled chooser does nothing and says nothing.
    fileToOpen.clear();
    Click(kKindMousePad, "device_import_btn");
    EXPECT_EQ(combo->count(), 2);
    EXPECT_TRUE(asked.empty());
}

// With a file standing where the keyboard's profile folder was, every operation of the bar fails:
// the message window says which operation failed and why, with the file it could not write, and
// the list, the combo and the device stay as they were.
TEST_F(ProfileBarTest, FailedOperationsSayWhatFailedAndWhy) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    ASSERT_TRUE(WaitForLayout());
    Click(kKindKeyboard, "device_add_btn");
    const std::filesystem::path folder = Folder("keyboard");
    const std::filesystem::path first = Document("keyboard", 0);
    const std::string uuid = ModelOfKind(kKindKeyboard)->ProfileName();
    test::TempFolder exchange;
    std::ofstream(exchange / "plain") << "x";
    std::ofstream(exchange / "other.json") << "{\"something\": 1}";
    Json::Value profile;
    profile["profilename"] = "Imported";
    profile["profileUUID"] = "2026_01_01_00_00_00_000";
    ASSERT_EQ(WriteJsonFile(exchange / "in.json", profile), 0);
    const CResourceManager& texts = CResourceManager::GetInstance();
    const auto expectTold = [&](const char* operation, const char* reasonKey, const QString& path) {
        ASSERT_EQ(asked.size(), 1u);
        const QString reason = texts.Text(reasonKey);
        const QString told = asked[0];
        EXPECT_TRUE(told.startsWith(texts.Text(operation) + " " + reason.section("%s", 0, 0))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(reason.section("%s", 1))) << told.toStdString();
        EXPECT_TRUE(told.contains(path)) << told.toStdString();
    };
    // An export to a place that cannot hold a file.
    fileToSave = QString::fromStdString((exchange / "plain" / "out.json").string());
    Click(kKindKeyboard, "device_export_btn");
    expectTold("message_text_profile_failed_export", "message_text_profile_reason_not_folder", fileToSave);
    // The stored selection is the first profile again, as the combo shows.
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        ChooseWithKey(kKindKeyboard, key);
        ASSERT_TRUE(applied.wait(1500));
    }
    ASSERT_TRUE(DeviceQueueDone());
    ASSERT_EQ(ListFile("keyboard")["profileselect"].asInt(), 0);
    std::filesystem::rename(folder, data.Path() / "keyboard.moved");
    std::ofstream(folder) << "not a folder";

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* operation;
        const char* reason;
        std::string path;  // the path the message names; empty: a new document in the folder
    };
    const auto click = [this](const char* name) { return [this, name] { Click(kKindKeyboard, name); }; };
    const Case cases[] = {
        {"add", click("device_add_btn"), "message_text_profile_failed_add", "message_text_profile_reason_not_folder", ""},
        {"copy", click("device_copy_btn"), "message_text_profile_failed_copy", "message_text_profile_reason_not_folder",
         ""},
        {"rename",
         [&] {
             TypeName(kKindKeyboard, "Gaming");
             Click(kKindKeyboard, "device_profile_edit_save_btn");
         },
         "message_text_profile_failed_rename", "message_text_profile_reason_not_folder",
         (folder / "ProfileList.ini").string()},
        {"delete", click("device_sub_btn"), "message_text_profile_failed_delete", "message_text_profile_reason_not_folder",
         (folder / "ProfileList.ini").string()},
        {"import",
         [&] {
             fileToOpen = QString::fromStdString((exchange / "in.json").string());
             Click(kKindKeyboard, "device_import_btn");
         },
         "message_text_profile_failed_import", "message_text_profile_reason_not_folder", ""},
        {"import of what is not a profile",
         [&] {
             fileToOpen = QString::fromStdString((exchange / "other.json").string());
             Click(kKindKeyboard, "device_import_btn");
         },
         "message_text_profile_failed_import", "message_text_profile_reason_not_profile",
         (exchange / "other.json").string()},
        {"export of a document that cannot be read",
         [&] {
             fileToSave = QString::fromStdString((exchange / "out.json").string());
             Click(kKindKeyboard, "device_export_btn");
         },
         "message_text_profile_failed_export", "message_text_profile_reason_no_document", first.string()},
        {"the selection",
         [&] {
             applied.clear();
             ChooseWithKey(kKindKeyboard, Qt::Key_Down);
             QTest::qWait(CDeviceProfileUI::kSwitchDelayMs + 200);
             EXPECT_TRUE(applied.isEmpty());
         },
         "message_text_profile_failed_select", "message_text_profile_reason_not_folder",
         (folder / "ProfileList.ini").string()},
    };
    auto* combo = On<QComboBox>(kKindKeyboard, "device_profile_combo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        c.act();
        expectTold(c.operation, c.reason,
                   c.path.empty() ? QString::fromStdString(folder.string()) + "/" : QString::fromStdString(c.path));
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->itemText(0), "profile1");
        EXPECT_EQ(ModelOfKind(kKindKeyboard)->ProfileName(), uuid);
    }
    EXPECT_EQ(FileText(folder), "not a folder");
}

TEST_F(ProfileBarTest, ResetAsksThenRestoresTheTemplateAndWritesIt) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    Json::Value changed = readjsonFile(Document("keyboard", 0));
    changed["Device"][0]["LightInfo"]["SelectItem"] = 6;
    ASSERT_EQ(WriteJsonFile(Document("keyboard", 0), changed), 0);

    answer = 0;
    Click(kKindKeyboard, "device_reset_btn");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "message_text_22");
    EXPECT_EQ(readjsonFile(Document("keyboard", 0))["Device"][0]["LightInfo"]["SelectItem"].asInt(), 6);

    answer = 1;
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    Click(kKindKeyboard, "device_reset_btn");
    ASSERT_EQ(applied.size(), 1);
    const Json::Value reset = readjsonFile(Document("keyboard", 0));
    EXPECT_EQ(reset["Device"][0]["LightInfo"]["SelectItem"].asInt(), 1);
    EXPECT_EQ(reset["profilename"].asString(), "profile1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return EmulatedKeyboard().Params()[1] == 1; }, 2000));
}

TEST_F(ProfileBarTest, AMacroDownloadTheDeviceRefusesIsReportedAfterTheSwitch) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    ASSERT_TRUE(WaitForLayout());
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunMorvekctl({"--data-dir", data.Path().string(), "macro", "add", "--kind", "keyboard"}, out, err), 0)
        << err.str();
    Click(kKindKeyboard, "device_add_btn");
    emulator::FaultPlan refusing;
    refusing.forcedStatus = 0xFF;
    EmulatedKeyboard().SetFaults(refusing);
    ChooseWithKey(kKindKeyboard, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 3000));
    EXPECT_EQ(asked[0], "message_text_7");
}

// One macro of 1,200 events is more than the keyboard's macro memory holds: the switch says how
// many events are too many and which macro does not fit, and the device keeps its macros.
TEST_F(ProfileBarTest, MacrosThatDoNotFitAreNamedWithTheEventsTooManyAfterTheSwitch) {
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    ASSERT_TRUE(WaitForLayout());
    test::TempFolder exchange;
    Json::Value macro;
    for (int i = 0; i < 1200; ++i) macro["Events"].append(MacroEvent{kMacroEventKey, 4 + i % 26, i % 2 == 0, 20}.ToJson());
    ASSERT_EQ(WriteJsonFile(exchange / "long.mac", macro), 0);
    for (const std::vector<std::string>& command : {std::vector<std::string>{"import", (exchange / "long.mac").string()},
                                                    std::vector<std::string>{"rename", "Long"}}) {
        std::vector<std::string> args = {"--data-dir", data.Path().string(), "macro"};
        args.insert(args.end(), command.begin(), command.end());
        args.insert(args.end(), {"--kind", "keyboard"});
        std::ostringstream out, err;
        ASSERT_EQ(cli::RunMorvekctl(args, out, err), 0) << err.str();
    }
    Click(kKindKeyboard, "device_add_btn");
    ASSERT_TRUE(DeviceQueueDone());
    const std::vector<uint8_t> before = EmulatedKeyboard().MacroMemory();
    const size_t counts[] = {1200};
    const int tooMany = EventsTooMany(DeviceMacroImage::TotalSize(counts), before.size());
    ASSERT_GT(tooMany, 0);
    asked.clear();
    ChooseWithKey(kKindKeyboard, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 3000));
    EXPECT_EQ(asked[0].toStdString(), "The macros do not fit into the device's macro memory: " + std::to_string(tooMany) +
                                          " events too many, from the macro \"Long\" on. Nothing was written to the device.");
    EXPECT_EQ(EmulatedKeyboard().MacroMemory(), before);
}

// A switch to a profile whose document gives none of its own settings, and no copy of it kept:
// the message window says what became of it, with the document's path. A document that cannot
// be read at all puts nothing on the device; a damaged one that could not be moved aside stays
// as it was.
TEST_F(ProfileBarTest, ASwitchToAProfileThatGivesNoSettingsOfItsOwnSaysSoAndLosesNothing) {
    struct Case {
        const char* what;
        const char* messageKey;
        bool deviceUntouched;
    };
    const Case cases[] = {
        {"a folder in its place", "message_text_profile_not_file", true},
        {"damaged, every name for a kept copy taken", "message_text_profile_damaged_left", false},
    };
    const char* damaged = R"({"profilename": "profile2", "Dev)";
    Start();
    ASSERT_TRUE(AttachAndSelect(EmulatedKind::Keyboard, kKindKeyboard));
    ASSERT_TRUE(WaitForLayout());
    Click(kKindKeyboard, "device_add_btn");
    QSignalSpy applied(Bar(kKindKeyboard), &CDeviceProfileUI::ProfileApplied);
    const std::filesystem::path document = Document("keyboard", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(document);
        if (c.deviceUntouched) {
            std::filesystem::create_directory(document);
        } else {
            std::ofstream(document) << damaged;
            std::ofstream(document.string() + ".damaged");
            for (int n = 2; n <= 1000; ++n) std::ofstream(document.string() + ".damaged-" + std::to_string(n));
        }
        ASSERT_TRUE(DeviceQueueDone());
        const std::vector<uint8_t> params = EmulatedKeyboard().Params();
        const std::vector<uint8_t> keys = EmulatedKeyboard().KeyTable();
        asked.clear();
        ChooseWithKey(kKindKeyboard, Qt::Key_Down);
        ASSERT_TRUE(applied.wait(1500));
        ASSERT_TRUE(DeviceQueueDone());
        ASSERT_EQ(asked.size(), 1u);
        QString told = CResourceManager::GetInstance().Text(c.messageKey);
        EXPECT_EQ(asked[0], told.replace("%s", QString::fromStdString(document.string())));
        if (c.deviceUntouched) {
            EXPECT_EQ(EmulatedKeyboard().Params(), params);
            EXPECT_EQ(EmulatedKeyboard().KeyTable(), keys);
            EXPECT_TRUE(std::filesystem::is_directory(document));
        } else {
            EXPECT_EQ(FileText(document), damaged);
        }
        ChooseWithKey(kKindKeyboard, Qt::Key_Up);
        ASSERT_TRUE(applied.wait(1500));
    }
}

}  // namespace
}  // namespace morvek::app
