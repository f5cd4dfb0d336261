// The login item rewritten at start: its file, the launchctl calls and their logs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include "fakes/log_capture.hpp"
#include "fakes/recording_runner.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "lib/login_item.hpp"
#include "shell/services/autostart_service.hpp"
#include "platform/plist.hpp"

namespace vantu {
namespace {

using testing::LogCapture;
using testing::RecordedRun;
using testing::RecordingRunner;
using ::testing::ElementsAre;

// Written out by hand, line by line, as launchd expects to read it.
constexpr std::string_view kExpectedDocument =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
  <dict>
    <key>Label</key>
    <string>Vantu</string>
    <key>ProgramArguments</key>
    <array>
      <string>/bin/bash</string>
      <string>-c</string>
      <string>sleep 8; /usr/bin/pgrep -f '/Applications/Vantu.app/Contents/MacOS/vantudesk' &gt;/dev/null &amp;&amp; exit 0; /usr/bin/open -a '/Applications/Vantu.app'</string>
    </array>
    <key>RunAtLoad</key>
    <true/>
  </dict>
</plist>
)";

// The path lookup is a callable that `LoginItem` runs when needed. Here it points into a temporary
// home, and a test can swap in one that finds nothing.
class LoginItemTest : public ::testing::Test {
 protected:
  std::filesystem::path agent() const { return home.path() / "Library/LaunchAgents/Vantu.plist"; }
  services::LoginItem item() const {
    return services::LoginItem(
        [this] { return std::optional(services::LoginItemPaths{agent(), home.path() / ".config/autostart/Vantu.desktop"}); },
        "/opt/vantu/vantudesk");
  }
  // launchctl's per-user GUI domain, `gui/<uid>`. The target appends the agent's label to it.
  std::string domain() const { return fmt::format("gui/{}", ::getuid()); }
  std::string target() const { return domain() + "/Vantu"; }
  // The three launchctl calls a rewrite makes, in this order: unload any old agent, load the new
  // file, then enable the label.
  std::vector<RecordedRun> expected_runs() const {
    return {{"launchctl", {"bootout", target()}},
            {"launchctl", {"bootstrap", domain(), agent().string()}},
            {"launchctl", {"enable", target()}}};
  }

  testing::TempDir home;
  RecordingRunner runner;
};

// The file must equal the hand-written document byte for byte. One log line is expected, and the
// folder listing shows that no temporary file is left next to the agent.
TEST_F(LoginItemTest, WritesTheSixteenLineAgentAndLoadsItWithThreeCallsInOrder) {
  LogCapture log;
  rewrite_login_item(item(), runner);

  EXPECT_EQ(testing::read_file(agent()), kExpectedDocument);
  EXPECT_EQ(std::count(kExpectedDocument.begin(), kExpectedDocument.end(), '\n'), 16);
  EXPECT_EQ(runner.runs(), expected_runs());
  EXPECT_THAT(log.lines(), ElementsAre("[autostart] 已安装防双开 LaunchAgent"));
  // Nothing temporary is left beside it.
  EXPECT_THAT(testing::folder_names(agent().parent_path()), ElementsAre("Vantu.plist"));
}

TEST_F(LoginItemTest, TheDocumentIsAPropertyListWhoseScriptReadsAsTheShellRunsIt) {
  // Parses the generated document back as a property list, so the XML escapes in the script
  // (`&gt;`, `&amp;`) must read back as the `>` and `&&` the shell runs.
  auto root = read_plist(services::launch_agent_document());
  ASSERT_TRUE(root);
  EXPECT_EQ(plist_string(plist_dict_get_item(root->get(), "Label")), "Vantu");
  plist_t args = plist_dict_get_item(root->get(), "ProgramArguments");
  ASSERT_EQ(plist_array_get_size(args), 3u);
  EXPECT_EQ(plist_string(plist_array_get_item(args, 2)),
            "sleep 8; /usr/bin/pgrep -f '/Applications/Vantu.app/Contents/MacOS/vantudesk' >/dev/null && exit 0; "
            "/usr/bin/open -a '/Applications/Vantu.app'");
  // `plist_get_bool_val` writes through a `uint8_t`, so it starts at 0 and a missing or false
  // value leaves it false.
  uint8_t run_at_load = 0;
  plist_get_bool_val(plist_dict_get_item(root->get(), "RunAtLoad"), &run_at_load);
  EXPECT_TRUE(run_at_load);
}

// The old file is far longer than the agent, so equality proves it is fully replaced with no
// leftover tail.
TEST_F(LoginItemTest, AnExistingFileWithOtherContentIsReplaced) {
  testing::write_file(agent(), "<plist>something else, much longer than the agent would ever be ... "
                               + std::string(4000, 'x'));
  rewrite_login_item(item(), runner);
  EXPECT_EQ(testing::read_file(agent()), kExpectedDocument);
}

// Each bootstrap outcome becomes exactly one log line. An exit code is shown as `Some(n)`, a
// missing code as `None`, and a failure to run as its message. Bootout's failure adds no line, and
// all three calls are recorded every time.
TEST_F(LoginItemTest, BootstrapOutcomesAreLoggedAndEnableRunsWhateverHappened) {
  struct Case {
    std::expected<ProcessExit, std::string> bootstrap;
    std::string line;
  };
  const Case cases[] = {
      {ProcessExit{5}, "[autostart] bootstrap 退出码 Some(5)"},  // already loaded
      {ProcessExit{std::nullopt}, "[autostart] bootstrap 退出码 None"},
      {std::unexpected(std::string("No such file or directory")), "[autostart] bootstrap 失败: No such file or directory"},
  };
  for (const auto& c : cases) {
    // A fresh runner for each case, so `runs()` holds only that rewrite's calls. Answers are keyed
    // by the program name and its first argument.
    RecordingRunner failing;
    failing.answers.emplace("launchctl bootstrap", c.bootstrap);
    failing.answers.emplace("launchctl bootout", std::unexpected(std::string("No such file or directory")));
    LogCapture log;
    rewrite_login_item(item(), failing);
    EXPECT_THAT(log.lines(), ElementsAre(c.line));
    EXPECT_EQ(failing.runs(), expected_runs()) << c.line;
  }
}

// When the lookup finds no paths, one line is logged and no launchctl call is made.
TEST_F(LoginItemTest, WithoutHomeOnlyTheLineIsLogged) {
  LogCapture log;
  rewrite_login_item(services::LoginItem([] { return std::optional<services::LoginItemPaths>(); }, "/opt/vantu/vantudesk"),
                     runner);
  EXPECT_THAT(log.lines(), ElementsAre("[autostart] 无法解析 LaunchAgents 路径"));
  EXPECT_TRUE(runner.runs().empty());
}

// Creating the agent inside a plain file fails with the system's "Not a directory" message, and
// the load steps are skipped.
TEST_F(LoginItemTest, AnAgentThatCannotBeWrittenIsNotLoaded) {
  // "LaunchAgents" is a plain file, so nothing can be created inside it.
  testing::write_file(home.path() / "Library/LaunchAgents", "not a folder");
  LogCapture log;
  rewrite_login_item(item(), runner);
  EXPECT_THAT(log.lines(), ElementsAre("[autostart] 写 LaunchAgent 失败: Not a directory"));
  EXPECT_TRUE(runner.runs().empty());
}

}  // namespace
}  // namespace vantu
