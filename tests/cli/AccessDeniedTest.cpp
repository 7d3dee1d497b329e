// A device that is attached but that this user may not open (no udev rule) is listed as such,
// with what to do, and a command for it fails with that reason instead of "no device".

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "discovery/UdevRules.h"

namespace morvek::cli {
namespace {

using test::CliRun;
using test::RunCli;

TEST(AccessDeniedTest, DevicesListsTheDeviceAsNotAccessibleWithTheHint) {
    const CliRun r = RunCli({"--emulate", "keyboard", "--emulator-fault", "denied", "devices"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("keyboard  0c45:764e  not accessible\n  command  emu:keyboard&", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("&mi_01&col04"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  " + AccessDeniedHint() + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no devices attached"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("unknown"), std::string::npos) << "interfaces no table row uses are not listed: " << r.out;
}

TEST(AccessDeniedTest, JsonMarksEachRowAccessibleOrNot) {
    const CliRun denied = RunCli({"--emulate", "pad", "--emulator-fault", "denied", "--json", "devices"});
    ASSERT_EQ(denied.status, 0) << denied.err;
    const Json::Value rows = test::ParseJson(denied.out);
    ASSERT_EQ(rows.size(), 1u) << denied.out;
    EXPECT_FALSE(rows[0]["accessible"].asBool());
    EXPECT_EQ(rows[0]["hint"].asString(), AccessDeniedHint());

    const CliRun open = RunCli({"--emulate", "pad", "--json", "devices"});
    ASSERT_EQ(open.status, 0) << open.err;
    EXPECT_TRUE(test::ParseJson(open.out)[0]["accessible"].asBool()) << open.out;
}

// A pad that cannot be opened cannot be asked its kind: it is listed as a mouse (the kind the
// table gives their shared numbers), and a command for the pad says it may be that device.
TEST(AccessDeniedTest, DeviceCommandsSayTheDeviceIsThereButNotAccessible) {
    const struct {
        const char* emulate;
        std::vector<std::string> command;
        std::string message;
    } cases[] = {
        {"keyboard", {"info", "keyboard"}, "the keyboard at emu:keyboard&"},
        {"keyboard", {"key-table", "keyboard"}, "the keyboard at emu:keyboard&"},
        {"keyboard", {"power", "keyboard"}, "the keyboard at emu:keyboard&"},
        {"keyboard", {"apply", "keyboard"}, "the keyboard at emu:keyboard&"},
        {"mouse", {"apply", "mouse"}, "the mouse at emu:mouse&"},
        {"pad", {"apply", "pad"}, "the device at emu:pad&"},
        {"pad", {"power", "pad"}, "the device at emu:pad&"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--emulate", c.emulate, "--emulator-fault", "denied"};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.status, 1) << c.command[0] << " " << c.command[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("is attached but not accessible"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(AccessDeniedHint()), std::string::npos) << r.err;
    }
    const CliRun pad = RunCli({"--emulate", "pad", "--emulator-fault", "denied", "apply", "pad"});
    EXPECT_NE(pad.err.find("so it cannot say whether it is the pad (it is listed as a mouse)"), std::string::npos)
        << pad.err;
    const CliRun devices = RunCli({"--emulate", "pad", "--emulator-fault", "denied", "devices"});
    EXPECT_NE(devices.out.find("(it cannot be opened to ask its kind: the kind is a guess)"), std::string::npos)
        << devices.out;
}

TEST(AccessDeniedTest, AnotherKindStillReportsNoDevice) {
    const CliRun r = RunCli({"--emulate", "keyboard", "--emulator-fault", "denied", "info", "mouse"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "morvekctl: no mouse is attached\n");
}

}  // namespace
}  // namespace morvek::cli
