// The Linux stand-ins for launchctl and the Dock.
#include <gtest/gtest.h>

#include "fakes/recording_runner.hpp"
#include "platform/mac_stand_ins.hpp"

namespace vantu {
namespace {

using testing::RecordedRun;

TEST(MacStandInsTest, LaunchctlMapsToTheAutostartEntryAndTheDockIsNotRestarted) {
  testing::RecordingRunner real;
  std::vector<std::string> steps;
  std::expected<void, std::string> write_outcome;
  MacProgramStandIns stand_ins(
      real,
      [&]() -> std::expected<void, std::string> {
        steps.push_back("write");
        return write_outcome;
      },
      [&]() -> std::expected<void, std::string> {
        steps.push_back("remove");
        return {};
      });

  EXPECT_EQ(stand_ins.run("launchctl", {"bootout", "gui/0/Vantu"})->code, 0);
  EXPECT_EQ(stand_ins.run("launchctl", {"bootstrap", "gui/0", "/home/u/Library/LaunchAgents/Vantu.plist"})->code, 0);
  EXPECT_EQ(stand_ins.run("launchctl", {"enable", "gui/0/Vantu"})->code, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"remove", "write"}));

  write_outcome = std::unexpected(std::string("Permission denied"));
  auto failed = stand_ins.run("launchctl", {"bootstrap", "gui/0", "/p"});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "Permission denied");
  EXPECT_FALSE(stand_ins.run("launchctl", {"kickstart", "gui/0/Vantu"}));

  // `killall Dock` answers 0 without reaching the real runner. Any other program passes straight
  // through to it, as the `paplay` call shows.
  EXPECT_EQ(stand_ins.run("killall", {"Dock"})->code, 0);
  // Nothing above reached a real program; anything else does.
  EXPECT_TRUE(real.runs().empty());
  (void)stand_ins.run("paplay", {"/tmp/x.wav"});
  EXPECT_EQ(real.runs(), (std::vector<RecordedRun>{{"paplay", {"/tmp/x.wav"}}}));
}

}  // namespace
}  // namespace vantu
