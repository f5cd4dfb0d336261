// Launch at login over real files in a temporary home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/autostart_service.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AutostartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    home = fs::temp_directory_path() / ("vantu-autostart-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    paths = services::LoginItemPaths{home / "Library/LaunchAgents/Vantu.plist", home / ".config/autostart/Vantu.desktop"};
    services::register_autostart_service(builtins, std::make_shared<services::LaunchAtLogin>(
                                                       [this] { return std::optional(paths); }, "/opt/Vantu/vantudesk"));
  }
  void TearDown() override { fs::remove_all(home); }
  CommandResult call(std::string_view op) { return testing::call_builtin(builtins, op, Json::object(), window, ctx); }

  fs::path home;
  services::LoginItemPaths paths;
  testing::FakeWindow window{"main"};
  CommandContext ctx;
  BuiltinRegistry builtins;
};

TEST_F(AutostartTest, EnableWritesTheLoginItemAndTheAutostartEntryDisableRemovesBoth) {
  EXPECT_EQ(*call("autostart|is_enabled"), Json(false));
  ASSERT_TRUE(call("autostart|enable"));
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
  EXPECT_NE(read(paths.launch_agent).find("<string>/opt/Vantu/vantudesk</string>"), std::string::npos);
  EXPECT_NE(read(paths.launch_agent).find("<key>RunAtLoad</key>\n  <true/>"), std::string::npos);
  EXPECT_EQ(read(paths.autostart_entry),
            "[Desktop Entry]\nType=Application\nName=Vantu\nExec=\"/opt/Vantu/vantudesk\"\nTerminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
  // No temporary files are left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(paths.launch_agent.parent_path()), fs::directory_iterator()), 1);

  ASSERT_TRUE(call("autostart|disable"));
  EXPECT_EQ(*call("autostart|is_enabled"), Json(false));
  EXPECT_FALSE(fs::exists(paths.autostart_entry));
  ASSERT_TRUE(call("autostart|disable"));  // already off
}

TEST_F(AutostartTest, EnabledMeansTheLoginItemFileExistsWhoeverWroteIt) {
  fs::create_directories(paths.launch_agent.parent_path());
  std::ofstream(paths.launch_agent) << "written at start-up";
  EXPECT_EQ(*call("autostart|is_enabled"), Json(true));
}

TEST_F(AutostartTest, AFolderThatCannotBeWrittenIsAnError) {
  std::ofstream(home / "Library") << "a file where the folder should be";
  auto result = call("autostart|enable");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("Library"), std::string::npos) << result.error();
}

TEST(AutostartPaths, FollowHomeAndTheConfigFolder) {
  const char* old_home = std::getenv("HOME");
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_home = old_home ? old_home : "";
  setenv("HOME", "/home/ann", 1);
  unsetenv("XDG_CONFIG_HOME");
  auto paths = services::login_item_paths();
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->launch_agent, "/home/ann/Library/LaunchAgents/Vantu.plist");
  EXPECT_EQ(paths->autostart_entry, "/home/ann/.config/autostart/Vantu.desktop");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(services::login_item_paths()->autostart_entry, "/cfg/autostart/Vantu.desktop");
  unsetenv("HOME");
  EXPECT_FALSE(services::login_item_paths());
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
  if (old_config) setenv("XDG_CONFIG_HOME", old_config, 1);
  else unsetenv("XDG_CONFIG_HOME");
}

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
    EXPECT_NE(entry->find(c.exec), std::string::npos) << *entry;
  }
  EXPECT_NE(services::launch_agent_document("Vantu", "/a&b/<c>").find("<string>/a&amp;b/&lt;c&gt;</string>"),
            std::string::npos);
}

}  // namespace
}  // namespace vantu
