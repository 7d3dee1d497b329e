// The device half of putting a profile on a device, as the profile bar, the restore of a
// device's defaults and `morvekctl apply` run it: every step of the kind in its order, a failed
// step not stopping the others, a device that does not answer ending the sequence there.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "devices/OpenEmulatedModel.h"
#include "devices/ProfileSelection.h"
#include "emulator/EmulatorBackend.h"
#include "macros/MacroDownload.h"
#include "support/TempFolder.h"
#include "transport/ResultCodes.h"

namespace morvek {
namespace {

using emulator::EmulatedKind;

struct StepsCase {
    const char* name;
    EmulatedKind kind;
    emulator::FaultPlan fault;
    int settings;
    std::optional<int> macros;
    std::optional<int> keyTable;
    bool unanswered;
};

emulator::FaultPlan Silent() {
    emulator::FaultPlan plan;
    plan.silent = true;
    return plan;
}

emulator::FaultPlan Refusing() {
    emulator::FaultPlan plan;
    plan.forcedStatus = 0xFF;
    return plan;
}

const StepsCase kCases[] = {
    {"keyboard", EmulatedKind::Keyboard, {}, kResultSuccess, kMacroDownloadDone, kResultSuccess, false},
    {"mouse", EmulatedKind::Mouse, {}, kResultSuccess, kMacroDownloadDone, kResultSuccess, false},
    {"pad", EmulatedKind::MousePad, {}, kResultSuccess, std::nullopt, std::nullopt, false},
    // A refusal is an answer: every step is tried and says what became of it (no macros are
    // listed, so there is nothing to download).
    {"refusing keyboard", EmulatedKind::Keyboard, Refusing(), kResultStatusFF, kMacroDownloadDone, kResultStatusFF,
     false},
    // No answer at all: nothing after the first step is tried.
    {"silent keyboard", EmulatedKind::Keyboard, Silent(), kResultNoAnswer, std::nullopt, std::nullopt, true},
    {"silent pad", EmulatedKind::MousePad, Silent(), kResultNoAnswer, std::nullopt, std::nullopt, true},
};

class ProfileSelectionTest : public ::testing::TestWithParam<StepsCase> {
protected:
    ProfileSelectionTest() { ::setenv("MORVEK_DATA_DIR", (folder_ / "data").c_str(), 1); }

    std::unique_ptr<CTalvorenUSBDevice> Open() { return test::OpenEmulatedModel(backend_, ui_, folder_ / "data"); }

    test::TempFolder folder_;
    emulator::EmulatorBackend backend_;
    InlineUiDispatcher ui_;
};

TEST_P(ProfileSelectionTest, EachStepOfTheKindIsTriedUntilTheDeviceStopsAnswering) {
    const StepsCase& c = GetParam();
    emulator::EmulatedDevice& device = backend_.Attach(c.kind);
    auto model = Open();
    ASSERT_NE(model, nullptr);
    LoadSelectedProfile(*model, true);
    device.SetFaults(c.fault);

    std::optional<ProfileWriteSteps> steps;
    model->RunOnDevice([&model] { return WriteSelectedProfile(*model, 0, 0); },
                       [&steps](const ProfileWriteSteps& done) { steps = done; });
    ASSERT_TRUE(steps.has_value());
    EXPECT_EQ(steps->settings, c.settings);
    EXPECT_EQ(steps->macros, c.macros);
    EXPECT_EQ(steps->keyTable, c.keyTable);
    EXPECT_EQ(steps->unanswered, c.unanswered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileSelectionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepsCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace morvek
