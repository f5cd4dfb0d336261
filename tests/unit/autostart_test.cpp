// The login item over real files in a temporary home: the launch-at-login switch, and the same
// item rewritten at start with launchctl's Linux stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "fakes/log_capture.hpp"
#include "fakes/recording_runner.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "lib/login_item.hpp"
#include "platform/mac_stand_ins.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/autostart_service.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The exact .desktop text that enable and start-up write, compared byte for byte against the file.
// Exec holds the program path given to the LoginItem below, wrapped in double quotes, and the
// autostart-enabled key is true.
constexpr std::string_view kEntry =
    "[Desktop Entry]\nType=Application\nName=Vantu\nExec=\"/opt/Vantu/vantudesk\"\nTerminal=false\n"
    "X-GNOME-Autostart-enabled=true\n";

// Each test gets a fresh temporary home and one shared LoginItem whose path function reads the
// paths member at call time. The autostart service is registered around that same item, so builtin
// calls and the direct file checks look at the same two files.
class AutostartTest : public ::testing::Test {
 protected:
  // MainThread is rebound to the default GLib context before the service is registered, so every
  // test starts from the same main-thread state.
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    services::register_autostart_service(builtins, item);
  }
  // Runs one registered operation by its "service|name" string, with an empty object as arguments,
  // against the fake main window. The result holds either the JSON value or an error string.
  CommandResult call(std::string_view op) { return testing::call_builtin(builtins, op, Json::object(), window, ctx); }
  // What start-up does: launchctl loads the item through the stand-ins.
  void start_up() {
    // The runner records every program it is asked to run. The load and unload requests are routed
    // to the item's own methods through the two lambdas instead.
    testing::RecordingRunner real;
    MacProgramStandIns programs(
        real, [this] { return item->load(); }, [this] { return item->unload(); });
    rewrite_login_item(*item, programs);
    // An empty record proves that rewrite_login_item reached the item only through the lambdas and
    // never through a real program.
    EXPECT_TRUE(real.runs().empty());
  }

  testing::TempDir home;
  // Members are initialised in declaration order, so home must come before paths and paths before
  // item. Both files sit inside the temporary home, one under Library/LaunchAgents and one under
  // .config/autostart.
  services::LoginItemPaths paths{home / "Library/LaunchAgents/Vantu.plist", home / ".config/autostart/Vantu.desktop"};
  std::shared_ptr<services::LoginItem> item =
      std::make_shared<services::LoginItem>([this] { return std::optional(paths); }, "/opt/Vantu/vantudesk");
  testing::FakeWindow window{"main"};
  CommandContext ctx;
  BuiltinRegistry builtins;
};

TEST_F(AutostartTest, EnableWritesTheLaunchAgentAndTheAutostartEntryDisableRemovesBoth) {
  EXPECT_EQ(*call("autostart|is_enabled"), Json(false));
  ASSERT_TRUE(call("autostart|enable"));
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
  EXPECT_EQ(testing::read_file(paths.launch_agent), services::launch_agent_document());
  EXPECT_EQ(testing::read_file(paths.autostart_entry), kEntry);
  // folder_names lists everything in the folder, so a single expected name also proves that no
  // temporary or backup file was left beside the one written.
  EXPECT_THAT(testing::folder_names(paths.launch_agent.parent_path()), ElementsAre("Vantu.plist"));
  EXPECT_THAT(testing::folder_names(paths.autostart_entry.parent_path()), ElementsAre("Vantu.desktop"));

  ASSERT_TRUE(call("autostart|disable"));
  EXPECT_EQ(*call("autostart|is_enabled"), Json(false));
  EXPECT_FALSE(fs::exists(paths.launch_agent));
  EXPECT_FALSE(fs::exists(paths.autostart_entry));
  // Disabling when both files are already gone still succeeds, so disable can be called any number
  // of times.
  ASSERT_TRUE(call("autostart|disable"));  // already off
}

TEST_F(AutostartTest, StartUpAndTheSwitchKeepOneLoginItem) {
  testing::LogCapture log;
  start_up();
  // Exactly one log line is written for each start.
  EXPECT_THAT(log.lines(), ElementsAre("[autostart] 已安装防双开 LaunchAgent"));
  // After every start the switch reads on, and the desktop starts the program at login.
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
  EXPECT_EQ(testing::read_file(paths.autostart_entry), kEntry);

  // Turned off, it stays off until the next start.
  ASSERT_TRUE(call("autostart|disable"));
  EXPECT_FALSE(fs::exists(paths.launch_agent));
  EXPECT_FALSE(fs::exists(paths.autostart_entry));
  start_up();
  // Start-up recreates the launch agent even after a disable, so is_enabled reads true again.
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
  EXPECT_EQ(testing::read_file(paths.launch_agent), services::launch_agent_document());
  EXPECT_EQ(testing::read_file(paths.autostart_entry), kEntry);
}

// is_enabled checks only that the launch agent file exists; its contents are never compared.
TEST_F(AutostartTest, EnabledMeansTheLaunchAgentExistsWhoeverWroteIt) {
  testing::write_file(paths.launch_agent, "written by someone else");
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
}

// Each case puts a plain file where a folder must be created, so the write beneath it fails. In
// the second case the launch agent folder can be created, but the autostart folder cannot.
// is_enabled must then read false, which shows the launch agent was not left behind.
TEST_F(AutostartTest, AFailedEnableLeavesNeitherFileBehind) {
  struct Case {
    std::string name;
    fs::path blocked;  // a plain file where a folder should be
  };
  const Case cases[] = {
      {"launch agent folder", home / "Library"},
      {"autostart folder", home / ".config"},
  };
  for (const auto& c : cases) {
    // remove_all clears anything already at that path, so write_file can put a plain file there.
    fs::remove_all(c.blocked);
    testing::write_file(c.blocked, "not a folder");
    auto result = call("autostart|enable");
    ASSERT_FALSE(result) << c.name;
    EXPECT_NE(result.error().find(c.blocked.filename().string()), std::string::npos) << result.error();
    EXPECT_EQ(*call("autostart|is_enabled"), Json(false)) << c.name;
    EXPECT_FALSE(fs::exists(paths.autostart_entry)) << c.name;
    // Removing the blocking file restores a clean home for the next case.
    fs::remove(c.blocked);
  }
}

// The path function here always returns an empty optional. All three operations, including the
// read-only is_enabled, fail with the same message.
TEST_F(AutostartTest, WithoutAHomeEveryOperationFails) {
  auto no_home = std::make_shared<services::LoginItem>([] { return std::optional<services::LoginItemPaths>(); },
                                                      "/opt/Vantu/vantudesk");
  BuiltinRegistry registry;
  services::register_autostart_service(registry, no_home);
  for (const char* op : {"autostart|enable", "autostart|disable", "autostart|is_enabled"}) {
    auto result = testing::call_builtin(registry, op, Json::object(), window, ctx);
    ASSERT_FALSE(result) << op;
    EXPECT_EQ(result.error(), "cannot find the login item folder: HOME is not set");
  }
}

// Only the autostart entry follows XDG_CONFIG_HOME, and only when it is absolute; the launch agent
// always follows HOME. An unset or empty HOME yields no paths at all.
TEST(LoginItemPaths, FollowHomeAndTheConfigFolder) {
  struct Case {
    std::optional<std::string> home, config;
    std::optional<std::pair<std::string, std::string>> paths;  // launch agent, autostart entry
  };
  const Case cases[] = {
      {"/home/ann", std::nullopt, {{"/home/ann/Library/LaunchAgents/Vantu.plist", "/home/ann/.config/autostart/Vantu.desktop"}}},
      {"/home/ann", "/cfg", {{"/home/ann/Library/LaunchAgents/Vantu.plist", "/cfg/autostart/Vantu.desktop"}}},
      // A relative config folder is not one.
      {"/home/ann", "cfg", {{"/home/ann/Library/LaunchAgents/Vantu.plist", "/home/ann/.config/autostart/Vantu.desktop"}}},
      {std::nullopt, "/cfg", std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // ScopedEnv puts the variables back when it leaves scope at the end of each iteration, so
    // cases cannot leak into one another.
    testing::ScopedEnv env;
    if (c.home) env.set("HOME", *c.home);
    else env.unset("HOME");
    if (c.config) env.set("XDG_CONFIG_HOME", *c.config);
    else env.unset("XDG_CONFIG_HOME");
    auto paths = services::login_item_paths();
    ASSERT_EQ(paths.has_value(), c.paths.has_value()) << c.home.value_or("(unset)");
    if (!paths) continue;
    EXPECT_EQ(paths->launch_agent, c.paths->first);
    EXPECT_EQ(paths->autostart_entry, c.paths->second);
  }
}

// The expected strings are C++ literals. A percent sign is doubled. Dollar, backtick and double
// quote each gain two backslashes in the file. One backslash becomes four. A newline, a relative
// path or an empty path yields no document.
TEST(AutostartEntry, QuotesTheProgramPath) {
  struct Case {
    std::string program;
    std::string exec;  // empty: refused
  };
  const Case cases[] = {
      {"/usr/bin/vantudesk", "Exec=\"/usr/bin/vantudesk\"\n"},
      {"/opt/my apps/vantu", "Exec=\"/opt/my apps/vantu\"\n"},
      {"/opt/100%/v", "Exec=\"/opt/100%%/v\"\n"},
      {"/opt/$HOME/`x`/\"q\"", "Exec=\"/opt/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"\"\n"},
      {"/opt/back\\slash", "Exec=\"/opt/back\\\\\\\\slash\"\n"},
      {"/opt/new\nline", ""},
      {"relative/vantu", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto entry = services::autostart_entry_document("Vantu", c.program);
    if (c.exec.empty()) {
      EXPECT_FALSE(entry) << c.program;
      continue;
    }
    ASSERT_TRUE(entry) << c.program;
    // Only the Exec line is checked, and it may appear anywhere in the document.
    EXPECT_NE(entry->find(c.exec), std::string::npos) << *entry;
  }
}

}  // namespace
}  // namespace vantu
