// The grant set: which built-in operations the page may call, from where, and which addresses
// the opener takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "config/capabilities.hpp"
#include "lib/platform_services.hpp"
#include "shell/services/core_services.hpp"
#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/bridge_dispatch.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/clipboard_service.hpp"
#include "shell/services/opener_service.hpp"
#include "shell/services/window_service.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

// Records "default <url>", or the entry's file name followed by the URL, so tests can see which
// route was taken while nothing is actually opened.
class RecordingLauncher final : public services::UrlLauncher {
 public:
  std::vector<std::string> calls;
  Status open_default(const std::string& url) override {
    calls.push_back("default " + url);
    return {};
  }
  Status open_with(const fs::path& entry, const std::string& url) override {
    calls.push_back(entry.filename().string() + " " + url);
    return {};
  }
};

// Keeps the clipboard text in memory. read_text answers at once with the current value.
class MemoryClipboard final : public services::ClipboardBackend {
 public:
  std::string text = "clipboard text";
  void read_text(services::TextReply reply) override { reply(text); }
  Status write_text(const std::string& t) override {
    text = t;
    return {};
  }
};

// The expected counts add up to 119, which matches granted_count. The set catches a service that
// the table lacks.
TEST(GrantSetTable, GrantsTheOneHundredNineteenOperationsByService) {
  const std::map<std::string_view, size_t> expected{
      {"app", 8},     {"autostart", 3}, {"clipboard", 2}, {"event", 4},    {"global_shortcut", 3},
      {"image", 5},   {"menu", 22},     {"opener", 2},    {"path", 8},     {"process", 2},
      {"resources", 1}, {"tray", 12},   {"updater", 4},   {"webview", 4},  {"window", 39},
  };
  std::set<std::string_view> services;
  for (const auto& service : capability_table()) {
    services.insert(service.service);
    ASSERT_TRUE(expected.contains(service.service)) << service.service;
    EXPECT_EQ(service.granted.size(), expected.at(service.service)) << service.service;
    // An operation may not appear in both the refused and granted lists of the same service.
    for (auto op : service.refused)
      EXPECT_EQ(std::ranges::count(service.granted, op), 0) << service.service << "|" << op << " is both";
  }
  EXPECT_EQ(services.size(), expected.size());
  EXPECT_EQ(GrantSet().granted_count(), 119u);
}

// Accepted addresses are http or https with a host, in any letter case, plus mailto and tel. A
// named application is allowed only with web addresses. Empty hosts, a missing double slash,
// spaces, control characters, leading blanks and scheme-relative forms are refused.
TEST(GrantSetTable, OpenerScopeTakesWebMailAndPhoneAddressesOnly) {
  struct Case {
    std::string url;
    std::optional<std::string> app;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/", std::nullopt, true},
      {"http://example.com/path?q=1#x", std::nullopt, true},
      {"HTTPS://EXAMPLE.COM", std::nullopt, true},
      {"https://user@example.com:8443/", std::nullopt, true},
      {"https://example.com/", "Google Chrome", true},
      {"http://example.com/", "Firefox", true},
      {"mailto:someone@example.com", std::nullopt, true},
      {"tel:+8613800000000", std::nullopt, true},
      // A named application only for web addresses.
      {"mailto:someone@example.com", "Google Chrome", false},
      {"file:///etc/passwd", std::nullopt, false},
      {"file:///etc/passwd", "Google Chrome", false},
      {"javascript:alert(1)", std::nullopt, false},
      {"vantu://localhost/index.html", std::nullopt, false},
      {"data:text/html,<b>x</b>", std::nullopt, false},
      {"https://", std::nullopt, false},
      {"https:example.com", std::nullopt, false},
      {"https://:443/", std::nullopt, false},
      {"https://example.com/a b", std::nullopt, false},
      {"https://example.com/\n", std::nullopt, false},
      {" https://example.com/", std::nullopt, false},
      {"//example.com/", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(url_in_opener_scope(c.url, c.app), c.allowed) << c.url << " with " << c.app.value_or("(none)");
}

// Registers the platform, updater and core services into one description. Every builtin name it
// ends up offering must then be allowed for main at the local origin.
TEST(GrantSetTable, EveryOperationTheShellOffersIsGrantedToTheBar) {
  AppDescription description;
  register_platform_services(description, std::make_shared<services::ProcessControl>(std::nullopt),
                             std::make_shared<services::LoginItem>(services::login_item_paths, ""));
  register_updater(description, AppContext{}, "");
  services::register_core_services(description.builtins, Identity{}, std::make_shared<services::EventListeners>(),
                                   nullptr);
  ASSERT_TRUE(description.capabilities);
  const auto offered = description.builtins.names();
  // Everything the page's wrappers call, among them.
  for (const char* op : {"window|set_size", "window|start_resize_dragging", "window|current_monitor",
                         "event|listen", "clipboard|read_text", "opener|open_url", "global_shortcut|register",
                         "autostart|is_enabled", "app|version", "process|restart", "menu|set_as_app_menu",
                         "updater|check", "updater|download", "updater|install", "updater|download_and_install",
                         "image|new", "resources|close"})
    EXPECT_EQ(std::ranges::count(offered, op), 1) << op;
  for (const auto& op : offered)
    EXPECT_TRUE(description.capabilities->allows(op, "main", "vantu://localhost")) << op << " is offered but never granted";
}

class GrantedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    // The per-process folder holds one browser desktop entry and is the only browser root, so that
    // browser is the only one counted as installed.
    roots_ = fs::temp_directory_path() / ("vantu-grant-" + std::to_string(::getpid()));
    fs::create_directories(roots_);
    std::ofstream(roots_ / "google-chrome.desktop") << "[Desktop Entry]\nType=Application\nName=Chrome\nExec=true %u\n";
    ctx_.windows = &host_;
    ctx_.browser_roots = std::vector<fs::path>{roots_};
    services::register_window_service(builtins_);
    services::register_clipboard_service(builtins_, clipboard_);
    services::register_opener_service(builtins_, launcher_);
  }
  void TearDown() override { fs::remove_all(roots_); }

  // The dispatch must answer before returning. If it does not, the test records a failure and
  // returns a "no answer" error.
  CommandResult call(const std::string& cmd, Json args, ShellWindow& window, const std::string& origin) {
    std::optional<CommandResult> out;
    Json message{{"cmd", cmd}, {"args", std::move(args)}};
    dispatch_bridge_message(message.dump(), window, origin, BridgeServices{ctx_, builtins_, grants_},
                            Responder([&](CommandResult r) { out = std::move(r); }));
    EXPECT_TRUE(out.has_value()) << cmd;
    return out ? *out : std::unexpected(std::string("no answer"));
  }

  fs::path roots_;
  testing::FakeWindowHost host_;
  CommandContext ctx_;
  BuiltinRegistry builtins_;
  GrantSet grants_;
  std::shared_ptr<MemoryClipboard> clipboard_ = std::make_shared<MemoryClipboard>();
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
};

TEST_F(GrantedCallTest, AllowsOnlyGrantedOperationsOfTheMainWindowOnTheLocalOrigin) {
  struct Case {
    std::string op;
    std::string label;
    std::string origin;
    std::string url;
    std::optional<std::string> app;
    bool allowed;
  };
  // The cases cover other window labels and other origins, including one that only begins with the
  // local host name. They also cover refused operations in granted services, and the opener's URL
  // scope and installed-browser checks.
  const std::string local = "vantu://localhost";
  const Case cases[] = {
      {"window|set_size", "main", local, "", {}, true},
      {"window|set_size", "settings", local, "", {}, false},
      {"window|set_size", "main", "https://example.com", "", {}, false},
      {"window|set_size", "main", "vantu://localhost.example.com", "", {}, false},
      {"window|set_always_on_top", "main", local, "", {}, false},
      {"window|close", "main", local, "", {}, false},
      {"clipboard|read_text", "main", local, "", {}, true},
      {"clipboard|read_image", "main", local, "", {}, false},
      {"opener|open_url", "main", local, "https://example.com/", {}, true},
      {"opener|open_url", "main", local, "https://example.com/", "Google Chrome", true},
      {"opener|open_url", "main", local, "mailto:a@example.com", {}, true},
      {"opener|open_url", "main", local, "file:///etc/passwd", {}, false},
      {"opener|open_url", "main", local, "file:///etc/passwd", "Google Chrome", false},
      {"opener|open_url", "main", local, "https://example.com/", "Safari", false},  // not installed
      {"opener|open_url", "main", local, "https://example.com/", "/bin/sh", false},
      {"opener|open_url", "main", local, "mailto:a@example.com", "Google Chrome", false},
      {"opener|open_url", "other", local, "https://example.com/", {}, false},
      {"opener|open_path", "main", local, "/etc/passwd", {}, false},
  };
  for (const auto& c : cases) {
    testing::FakeWindow window(c.label);
    window.scale = 1;
    launcher_->calls.clear();
    Json args = Json::object();
    if (c.op == "window|set_size") args = Json{{"width", 500}, {"height", 300}};
    if (c.op.starts_with("opener|")) {
      args["url"] = c.url;
      if (c.app) args["with"] = *c.app;
    }
    auto result = call(c.op, args, window, c.origin);
    const std::string what = c.op + " from " + c.label + " at " + c.origin + " " + c.url + " " + c.app.value_or("");
    EXPECT_EQ(result.has_value(), c.allowed) << what << ": " << (result ? result->dump() : result.error());
    // A refused call must leave no trace: nothing reaches the fake window and nothing reaches the
    // launcher.
    if (!c.allowed) {
      // Nothing reached the window or the programs that open addresses.
      EXPECT_TRUE(window.calls().empty()) << what;
      EXPECT_TRUE(launcher_->calls.empty()) << what;
    }
  }
}

TEST_F(GrantedCallTest, RefusalNamesTheOperationAndUnknownNamesAreNotFound) {
  testing::FakeWindow main("main");
  EXPECT_EQ(call("window|set_always_on_top", Json{{"alwaysOnTop", true}}, main, "vantu://localhost").error(),
            builtin_refused("window|set_always_on_top", "main"));
  // The refused call never reached the window, so the flag stays false.
  EXPECT_FALSE(main.always_on_top);
  EXPECT_EQ(call("window|frobnicate", Json::object(), main, "vantu://localhost").error(),
            "Command window|frobnicate not found");
  // Granted, but this shell has no tray.
  EXPECT_EQ(call("tray|new", Json::object(), main, "vantu://localhost").error(), "Command tray|new not found");
  // An unknown name is unknown from everywhere, not refused.
  testing::FakeWindow other("other");
  // An unknown name answers "not found" even from a window that would be refused, so the lookup
  // result comes before any refusal.
  EXPECT_EQ(call("window|frobnicate", Json::object(), other, "vantu://localhost").error(),
            "Command window|frobnicate not found");
}

// A named browser opens through its desktop entry file, no name uses the default route, and a name
// with no entry in the roots fails as not installed.
TEST_F(GrantedCallTest, OpensInTheNamedBrowserThroughItsEntry) {
  testing::FakeWindow main("main");
  ASSERT_TRUE(call("opener|open_url", Json{{"url", "https://example.com/x"}, {"with", "Google Chrome"}}, main,
                   "vantu://localhost"));
  ASSERT_TRUE(call("opener|open_url", Json{{"url", "https://example.com/y"}}, main, "vantu://localhost"));
  EXPECT_EQ(launcher_->calls, (std::vector<std::string>{"google-chrome.desktop https://example.com/x",
                                                        "default https://example.com/y"}));
  auto missing = call("opener|open_url", Json{{"url", "https://example.com/"}, {"with", "Firefox"}}, main,
                      "vantu://localhost");
  EXPECT_EQ(missing.error(), "Firefox is not installed");
}

TEST_F(GrantedCallTest, TheProgramsOwnCommandsAreNeverChecked) {
  // Any window, any origin: the page's own commands go to the router, never to the grant set.
  testing::FakeWindow other("other");
  auto result = call("list_installed_browsers", Json::object(), other, "https://example.com");
  ASSERT_TRUE(result) << result.error();
  // The first browser listed comes from the single desktop entry in the fixture's roots.
  EXPECT_EQ((*result)[0]["id"], "chrome");
  auto window_float = call("window_float", Json::object(), other, "https://example.com");
  // window_float may fail for other reasons, but never with a refusal.
  EXPECT_TRUE(window_float || window_float.error().find("not allowed") == std::string::npos)
      << window_float.error();
}

}  // namespace
}  // namespace vantu
