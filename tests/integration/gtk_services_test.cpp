// The built-in services against the real bar window on a private X display with a window
// manager: sizes seen by xwininfo, drags handed to the window manager, the clipboard read back by
// xclip, global keys pressed with xdotool and held by another program, pop-up menus, the page's
// downloads, and the programs the opener starts.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "fakes/x_session.hpp"
#include "shell/gtk_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/clipboard_service.hpp"
#include "shell/services/event_service.hpp"
#include "shell/services/global_shortcut_service.hpp"
#include "shell/services/menu_service.hpp"
#include "shell/services/opener_service.hpp"
#include "shell/services/window_service.hpp"
#include "shell/engine_environment.hpp"
#include "shell/webview.hpp"
#include "shell/x11_focus.hpp"
#include "shell/x11_keygrab.hpp"

// From gdk/gdkx.h, whose X11 macros would clash with the test framework's names.
extern "C" unsigned long gdk_x11_window_get_xid(GdkWindow* window);

namespace vantu {
namespace {

namespace fs = std::filesystem;
using testing::pump_until;
using testing::run_tool;

const fs::path& scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("vantu-gtk-services-" + std::to_string(::getpid()));
  return dir;
}

void write_file(const fs::path& path, const std::string& text, bool executable = false) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  if (executable) chmod(path.c_str(), 0755);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A stand-in browser: writes each argument it was given on a line of its own.
void write_recorder(const fs::path& script, const fs::path& record) {
  write_file(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + "'\n", true);
}

// The desktop's default browser and an installed "Google Chrome", both recorders; set up before
// GIO reads the desktop's application entries.
class Desktop : public ::testing::Environment {
 public:
  void SetUp() override {
    fs::remove_all(scratch());
    const fs::path data = scratch() / "data", config = scratch() / "config";
    write_recorder(scratch() / "bin/default-browser", scratch() / "default.record");
    write_recorder(scratch() / "bin/chrome", scratch() / "chrome.record");
    write_file(data / "applications/vantu-test-browser.desktop",
               "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" + (scratch() / "bin/default-browser").string() +
                   " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    write_file(config / "mimeapps.list",
               "[Default Applications]\nx-scheme-handler/https=vantu-test-browser.desktop\n"
               "x-scheme-handler/http=vantu-test-browser.desktop\n");
    write_file(scratch() / "roots/google-chrome.desktop",
               "[Desktop Entry]\nType=Application\nName=Google Chrome\nExec=" + (scratch() / "bin/chrome").string() + " %U\n");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_DIRS", (scratch() / "no-system-data").c_str(), 1);
    set_engine_environment();  // as the bar does before any thread starts
    if (!testing::XSession::start()) problem = "no X display with its window manager could be started";
    else if (!gtk_init_check(nullptr, nullptr)) problem = std::string("GTK cannot open ") + std::getenv("DISPLAY");
    ready = problem.empty();
    MainThread::instance().reset_for_tests(g_main_context_default());
  }
  void TearDown() override {
    std::error_code ec;  // the web view's helper processes may still be writing their caches
    fs::remove_all(scratch(), ec);
  }
  static inline bool ready = false;
  static inline std::string problem;
};

const auto* const kDesktop = ::testing::AddGlobalTestEnvironment(new Desktop);

// Every test here needs the display: without one it fails rather than passing unseen.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Desktop::ready) << Desktop::problem; }
};

// The window manager stopped while it lives, as on a machine too busy to run it: its
// record of the active window stands still, and requests wait for it.
struct WindowManagerHeld {
  WindowManagerHeld() { testing::XSession::signal_window_manager(SIGSTOP); }
  ~WindowManagerHeld() { testing::XSession::signal_window_manager(SIGCONT); }
  WindowManagerHeld(const WindowManagerHeld&) = delete;
  WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;
};

using Sizes = std::set<std::pair<int, int>>;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

class RealWindowTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (HasFatalFailure()) return;
    WindowConfig config;
    window = std::make_unique<GtkShellWindow>(config, WEBKIT_WEB_VIEW(webkit_web_view_new()));
    ctx.windows = &host;
    ctx.events = &events;
    ctx.browser_roots = std::vector<fs::path>{scratch() / "roots"};
    services::register_window_service(builtins);
    services::register_event_service(builtins, listeners);
    services::forward_window_events(*window, listeners, events);
    g_signal_connect(window->web_view(), "button-release-event", G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) {
                       if (event->button.button == 1) ++static_cast<RealWindowTest*>(self)->view_releases;
                       return FALSE;
                     }), this);
    g_signal_connect(window->gtk_window(), "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) {
                       static_cast<RealWindowTest*>(self)->sizes_taken.insert({event->configure.width, event->configure.height});
                       return FALSE;
                     }), this);
    ASSERT_TRUE(call("window|show"));
    ASSERT_TRUE(call("window|set_position", {{"x", 100}, {"y", 100}}));
    ASSERT_TRUE(wait_for_geometry({100, 100, 466, 76})) << geometry();
  }
  void TearDown() override {
    if (window) g_signal_handlers_disconnect_by_data(window->web_view(), this);
    if (window) g_signal_handlers_disconnect_by_data(window->gtk_window(), this);
    window.reset();
    pump_until([] { return false; }, std::chrono::milliseconds(50));
  }

  CommandResult call(std::string_view op, Json args = Json::object()) {
    return testing::call_builtin(builtins, op, std::move(args), *window, ctx);
  }
  // Calls without waiting for the answer, which comes in the slot once it does.
  std::shared_ptr<std::optional<CommandResult>> start(std::string_view op, Json args = Json::object()) {
    auto answer = std::make_shared<std::optional<CommandResult>>();
    (*builtins.find(op))(BuiltinCall{std::move(args), *window, ctx},
                         Responder([answer](CommandResult result) { *answer = std::move(result); }));
    return answer;
  }

  Geometry geometry() {
    const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window->gtk_window())));
    const std::string info = run_tool({"xwininfo", "-id", std::to_string(xid)}).out;
    Geometry g;
    auto field = [&](const char* name) {
      std::smatch m;
      std::regex pattern(std::string(name) + ":\\s+(-?\\d+)");
      return std::regex_search(info, m, pattern) ? std::stoi(m[1]) : -1;
    };
    g.x = field("Absolute upper-left X");
    g.y = field("Absolute upper-left Y");
    g.width = field("Width");
    g.height = field("Height");
    return g;
  }
  bool wait_for_geometry(Geometry wanted) {
    return pump_until([&] { return geometry() == wanted; });
  }
  // Presses the primary button over the window and waits until the window has seen it, as the
  // page has when it asks for a drag.
  bool press_at(int x, int y) {
    bool pressed = false;
    const gulong handler = g_signal_connect(window->web_view(), "button-press-event",
                                            G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer seen) -> gboolean {
                                              *static_cast<bool*>(seen) = true;
                                              return FALSE;
                                            }),
                                            &pressed);
    run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    run_tool({"xdotool", "mousedown", "1"});
    const bool seen = pump_until([&] { return pressed; });
    g_signal_handler_disconnect(window->web_view(), handler);
    return seen;
  }
  // Moves the held pointer towards (x, y) until the window manager has taken over (the window
  // changes), then to (x, y) itself.
  bool drag_until_the_window_follows(int x, int y) {
    const Geometry before = geometry();
    for (int step = 0; step < 200; ++step) {
      run_tool({"xdotool", "mousemove", std::to_string(x - 10 + step % 2 * 5), std::to_string(y - 10)});
      pump_until([] { return false; }, std::chrono::milliseconds(25));
      if (!(geometry() == before)) {
        run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
        return true;
      }
    }
    return false;
  }
  bool wait_for_size(int width, int height) {
    return pump_until([&] {
      const Geometry g = geometry();
      return g.width == width && g.height == height;
    });
  }
  // Taps the primary button over the window (press and release back to back) and waits until
  // the web view has seen the release: on a busy machine the page's request comes after it.
  bool tap_at(int x, int y) {
    const unsigned before = view_releases;
    run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    return pump_until([&] { return view_releases > before; });
  }
  // A round trip through the window manager: it takes requests in order, so once it has
  // answered this one it has taken up every request the window sent before (a drag among them).
  // Answered by toggling the window's keep-above state there and back.
  bool sync_with_window_manager() {
    const auto xid = std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window->gtk_window()))));
    auto above = [&] { return run_tool({"xprop", "-id", xid, "_NET_WM_STATE"}).out.find("_NET_WM_STATE_ABOVE") != std::string::npos; };
    const bool was_above = above();
    for (const bool wanted : {!was_above, was_above}) {
      gtk_window_set_keep_above(window->gtk_window(), wanted);
      if (!pump_until([&] { return above() == wanted; })) return false;
    }
    return true;
  }
  // Every event the X server has sent this process so far, taken up by the toolkit.
  static bool take_up_pending_events() {
    gdk_display_sync(gdk_display_get_default());
    return pump_until([] { return !gdk_events_pending(); });
  }
  // Whether a drag this window handed to the window manager has ended; waited for.
  bool wait_for_drag_end() {
    bool ended = false;
    window->when_drag_ends([&ended] { ended = true; });
    return pump_until([&] { return ended; });
  }
  bool pointer_grabbed_elsewhere() {
    return x11::pointer_grabbed_elsewhere(gtk_widget_get_window(GTK_WIDGET(window->gtk_window()))).value_or(true);
  }

  std::unique_ptr<GtkShellWindow> window;
  // The primary button's releases the web view received, the synthetic ones among them.
  unsigned view_releases = 0;
  // Every size the window took, as its configure events said.
  Sizes sizes_taken;
  testing::FakeWindowHost host;
  testing::RecordingEvents events;
  CommandContext ctx;
  BuiltinRegistry builtins;
  std::shared_ptr<services::EventListeners> listeners = std::make_shared<services::EventListeners>();
};

TEST_F(RealWindowTest, SizesAndBoundsReachTheWindowAndItsResizeEventsThePage) {
  ASSERT_TRUE(call("event|listen", {{"event", "vantu://resize"}}));
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", true}}));
  ASSERT_TRUE(call("window|set_min_size", {{"width", 466}, {"height", 1}}));
  ASSERT_TRUE(call("window|set_max_size"));
  ASSERT_TRUE(call("window|set_size", {{"width", 1080}, {"height", 630}}));
  ASSERT_TRUE(wait_for_size(1080, 630)) << geometry();
  EXPECT_EQ(geometry().x, 100);  // the top left corner stays
  ASSERT_TRUE(pump_until([&] {
    for (const auto& [name, payload] : events.events())
      if (name == "vantu://resize" && payload == Json{{"width", 1080}, {"height", 630}}) return true;
    return false;
  }));
  EXPECT_EQ(*call("window|outer_size"), (Json{{"width", 1080}, {"height", 630}}));

  // A lower maximum shrinks the window.
  ASSERT_TRUE(call("window|set_max_size", {{"width", 600}, {"height", 400}}));
  ASSERT_TRUE(wait_for_size(600, 400)) << geometry();

  // Not resizable: the window keeps whatever size the page sets, and only that.
  ASSERT_TRUE(call("window|set_max_size"));
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", false}}));
  ASSERT_TRUE(call("window|set_size", {{"width", 466}, {"height", 76}}));
  ASSERT_TRUE(wait_for_size(466, 76)) << geometry();
  EXPECT_EQ(*call("window|is_resizable"), Json(false));
  ASSERT_TRUE(call("window|set_size", {{"width", 466}, {"height", 418}}));
  ASSERT_TRUE(wait_for_size(466, 418)) << geometry();

  // A minimum above the current height raises it.
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", true}}));
  ASSERT_TRUE(call("window|set_min_size", {{"width", 466}, {"height", 500}}));
  ASSERT_TRUE(wait_for_size(466, 500)) << geometry();

  auto monitor = call("window|current_monitor");
  ASSERT_TRUE(monitor) << monitor.error();
  EXPECT_EQ((*monitor)["scaleFactor"], 1.0);
  EXPECT_EQ((*monitor)["size"], (Json{{"width", 1280}, {"height", 800}}));
  EXPECT_LE((*monitor)["workArea"]["size"]["height"].get<int>(), 800);
  EXPECT_GT((*monitor)["workArea"]["size"]["height"].get<int>(), 0);
}

TEST_F(RealWindowTest, AWindowFixedRightAfterASizeIsSetKeepsThatSize) {
  // A panel closing: the page frees the window, sets the bar's size and fixes the window at it,
  // all before the window manager has answered the resize.
  ASSERT_TRUE(call("window|set_size", {{"width", 1080}, {"height", 630}}));
  ASSERT_TRUE(wait_for_size(1080, 630)) << geometry();
  for (const auto& [op, args] : std::vector<std::pair<std::string_view, Json>>{
           {"window|set_resizable", {{"resizable", true}}},
           {"window|set_min_size", {{"width", 466}, {"height", 1}}},
           {"window|set_max_size", Json::object()},
           {"window|set_size", {{"width", 466}, {"height", 76}}},
           {"window|set_position", {{"x", 100}, {"y", 100}}},
           {"window|set_resizable", {{"resizable", false}}},
           {"window|set_min_size", {{"width", 466}, {"height", 76}}},
           {"window|set_max_size", {{"width", 466}, {"height", 76}}},
       })
    ASSERT_TRUE(call(op, args)) << op;
  ASSERT_TRUE(wait_for_size(466, 76)) << geometry();
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(geometry(), (Geometry{100, 100, 466, 76}));

  // Fixed again without a new size: it stays as it is.
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", true}}));
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", false}}));
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(geometry(), (Geometry{100, 100, 466, 76}));
}

// A panel opening from the bar and closing again, with the calls the page makes: the bounds
// freed, the size, the corner, the new bounds. Sent in one go (a busy machine answers them all
// before the toolkit's next layout) or one by one with the window manager answering each: the
// window takes the old size and the new one and passes through none between them, and then keeps
// to the new bounds.
using Steps = std::vector<std::pair<std::string_view, Json>>;

const Json kBar = {{"width", 466}, {"height", 76}};
const Json kPanel = {{"width", 1080}, {"height", 630}};
const Json kPanelMin = {{"width", 466}, {"height", 248}};
const Json kPanelMax = {{"width", 1200}, {"height", 700}};
const Json kCorner = {{"x", 100}, {"y", 100}};

Steps page_resize(const Json& size, bool resizable, const Json& min, const Json& max) {
  return {{"window|set_resizable", {{"resizable", true}}}, {"window|set_min_size", {{"width", 466}, {"height", 1}}},
          {"window|set_max_size", Json::object()},        {"window|set_size", size},
          {"window|set_position", kCorner},              {"window|set_resizable", {{"resizable", resizable}}},
          {"window|set_min_size", min},                  {"window|set_max_size", max}};
}

class StraightResizeTest : public RealWindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  void send(const Steps& steps) {
    for (const auto& [op, args] : steps) {
      ASSERT_TRUE(call(op, args)) << op;
      if (GetParam()) ASSERT_TRUE(sync_with_window_manager());
    }
  }
  // The sizes the window took other than these.
  Sizes sizes_besides(const Sizes& these) {
    Sizes others;
    std::ranges::set_difference(sizes_taken, these, std::inserter(others, others.end()));
    return others;
  }
  void resize_from_outside(int width, int height) {
    const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window->gtk_window())));
    run_tool({"xdotool", "windowsize", std::to_string(xid), std::to_string(width), std::to_string(height)});
  }
};

TEST_P(StraightResizeTest, TakesTheOldSizeAndTheNewOneOnly) {
  ASSERT_NO_FATAL_FAILURE(send({{"window|set_resizable", {{"resizable", false}}}, {"window|set_min_size", kBar}, {"window|set_max_size", kBar}}));
  ASSERT_TRUE(sync_with_window_manager());
  sizes_taken.clear();

  ASSERT_NO_FATAL_FAILURE(send(page_resize(kPanel, true, kPanelMin, kPanelMax)));
  ASSERT_TRUE(wait_for_size(1080, 630)) << geometry();
  ASSERT_TRUE(sync_with_window_manager());
  EXPECT_EQ(sizes_besides({{466, 76}, {1080, 630}}), Sizes{});
  EXPECT_EQ(geometry(), (Geometry{100, 100, 1080, 630}));
  // The panel's bounds hold again.
  resize_from_outside(300, 100);
  EXPECT_TRUE(wait_for_size(466, 248)) << geometry();
  resize_from_outside(1080, 630);
  ASSERT_TRUE(wait_for_size(1080, 630)) << geometry();
  ASSERT_TRUE(sync_with_window_manager());

  sizes_taken.clear();
  ASSERT_NO_FATAL_FAILURE(send(page_resize(kBar, false, kBar, kBar)));
  ASSERT_TRUE(wait_for_size(466, 76)) << geometry();
  ASSERT_TRUE(sync_with_window_manager());
  EXPECT_EQ(sizes_besides({{1080, 630}, {466, 76}}), Sizes{});
  // The bar's size is fixed again.
  resize_from_outside(600, 300);
  ASSERT_TRUE(sync_with_window_manager());
  EXPECT_TRUE(wait_for_size(466, 76)) << geometry();
}

INSTANTIATE_TEST_SUITE_P(Timings, StraightResizeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OneByOne" : "InOneGo"); });

TEST_F(RealWindowTest, DragHandsThePointerToTheWindowManager) {
  // Pressed at (200, 130), released at (400, 280): the window moves by the same amount.
  ASSERT_TRUE(press_at(200, 130));
  ASSERT_TRUE(call("window|start_dragging"));
  ASSERT_TRUE(drag_until_the_window_follows(400, 280));
  EXPECT_TRUE(wait_for_geometry({300, 250, 466, 76})) << geometry();
  run_tool({"xdotool", "mouseup", "1"});
  // The window manager took the release; the web view hears of it once, from the shell.
  ASSERT_TRUE(wait_for_drag_end());
  EXPECT_EQ(view_releases, 1u);
  EXPECT_FALSE(pointer_grabbed_elsewhere());
}

// A tap (press and release back to back, as a touchpad sends it), or a release while the drag's
// request is on its way to a window manager too busy to take it up yet: no drag may outlive the
// press. Afterwards the pointer moves freely, the window stays, and the web view saw one release.
struct TapCase {
  const char* name;
  const char* op;
  Json args;
  bool window_manager_busy;
};

class TappedDragTest : public RealWindowTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TappedDragTest, BeginsNoDragThatOutlivesThePress) {
  const TapCase& tap = GetParam();
  ASSERT_TRUE(call("window|set_resizable", {{"resizable", true}}));
  ASSERT_TRUE(call("window|set_size", {{"width", 600}, {"height", 400}}));
  ASSERT_TRUE(wait_for_size(600, 400));
  const Geometry before = geometry();
  std::shared_ptr<std::optional<CommandResult>> answer;
  if (tap.window_manager_busy) {
    // The window manager sees the press first (its click-to-focus grab lets it through).
    ASSERT_TRUE(press_at(695, 495));
    WindowManagerHeld held;
    answer = start(tap.op, tap.args);
    run_tool({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(pump_until([&] { return view_releases == 1; }));
  } else {
    ASSERT_TRUE(tap_at(695, 495));
    answer = start(tap.op, tap.args);
  }
  ASSERT_TRUE(sync_with_window_manager());
  EXPECT_FALSE(pointer_grabbed_elsewhere()) << "the window manager still holds the pointer";
  run_tool({"xdotool", "mousemove", "900", "650"});
  ASSERT_TRUE(sync_with_window_manager());
  EXPECT_EQ(geometry(), before);
  ASSERT_TRUE(wait_for_drag_end());
  EXPECT_EQ(view_releases, 1u);
  ASSERT_TRUE(pump_until([&] { return answer->has_value(); }));
  EXPECT_EQ(**answer, CommandResult(Json(nullptr)));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TappedDragTest,
    ::testing::Values(TapCase{"MoveTapped", "window|start_dragging", Json::object(), false},
                      TapCase{"ResizeTapped", "window|start_resize_dragging", {{"direction", "SouthEast"}}, false},
                      TapCase{"MoveReleasedOnItsWay", "window|start_dragging", Json::object(), true},
                      TapCase{"ResizeReleasedOnItsWay", "window|start_resize_dragging", {{"direction", "SouthEast"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealWindowTest, ResizeDragFollowsThePointerFromTheCorner) {
  ASSERT_TRUE(call("window|set_size", {{"width", 600}, {"height", 400}}));
  ASSERT_TRUE(wait_for_size(600, 400));
  ASSERT_TRUE(press_at(695, 495));
  // The call is answered once the window manager has let go of the pointer, not before.
  auto answer = std::make_shared<std::optional<CommandResult>>();
  (*builtins.find("window|start_resize_dragging"))(
      BuiltinCall{Json{{"direction", "SouthEast"}}, *window, ctx},
      Responder([answer](CommandResult result) { *answer = std::move(result); }));
  ASSERT_TRUE(drag_until_the_window_follows(795, 575));
  EXPECT_TRUE(wait_for_geometry({100, 100, 700, 480})) << geometry();
  EXPECT_FALSE(answer->has_value());
  run_tool({"xdotool", "mouseup", "1"});
  ASSERT_TRUE(pump_until([&] { return answer->has_value(); }));
  EXPECT_EQ(**answer, CommandResult(Json(nullptr)));
  EXPECT_EQ(geometry(), (Geometry{100, 100, 700, 480}));
  ASSERT_TRUE(wait_for_drag_end());
  EXPECT_EQ(view_releases, 1u);
}

TEST_F(RealWindowTest, ClipboardTextIsReadBackByAnotherProgramAndTheOtherWayRound) {
  services::register_clipboard_service(builtins, services::make_gtk_clipboard());
  const std::string text = "Vantu 剪贴板 ✓ \"quoted\"\nsecond line";
  ASSERT_TRUE(call("clipboard|write_text", {{"text", text}}));
  // xclip asks this very process for the selection: the loop keeps serving while it waits.
  auto read_back = run_tool({"xclip", "-selection", "clipboard", "-o"});
  EXPECT_EQ(read_back.status, 0);
  EXPECT_EQ(read_back.out, text);

  const std::string outside = "从 xclip 写入的文字";
  ASSERT_EQ(run_tool({"xclip", "-selection", "clipboard", "-i"}, outside, false).status, 0);
  EXPECT_TRUE(pump_until([&] {
    auto got = call("clipboard|read_text");
    return got && *got == Json(outside);
  }));
}

TEST_F(RealWindowTest, GlobalShortcutPressesReachThePageAndAKeyHeldElsewhereFails) {
  auto shortcuts = std::make_shared<services::GlobalShortcuts>(x11::make_key_grab_backend());
  services::register_global_shortcut_service(builtins, shortcuts);
  ASSERT_TRUE(call("global_shortcut|register", {{"shortcut", "Alt+Space"}}));
  ASSERT_EQ(run_tool({"xdotool", "key", "alt+space"}).status, 0);
  const Json pressed{{"shortcut", "Alt+Space"}, {"state", "Pressed"}};
  EXPECT_TRUE(pump_until([&] {
    for (const auto& [name, payload] : events.events())
      if (name == "vantu://global-shortcut" && payload == pressed) return true;
    return false;
  }));
  ASSERT_TRUE(call("global_shortcut|unregister", {{"shortcut", "Alt+Space"}}));
  events.clear();
  run_tool({"xdotool", "key", "alt+space"});
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(events.events().empty());

  // Another program takes the key first.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  testing::ChildProcess holder({VANTU_HOLD_KEY}, {}, out[1]);
  close(out[1]);
  char ready[5] = {};
  ASSERT_EQ(read(out[0], ready, 4), 4);
  close(out[0]);
  ASSERT_STREQ(ready, "held");
  auto taken = call("global_shortcut|register", {{"shortcut", "Alt+Space"}});
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error(), "Alt+Space cannot be registered: the key combination is held by another program");
  EXPECT_EQ(*call("global_shortcut|is_registered", {{"shortcut", "Alt+Space"}}), Json(false));

  holder.stop();
  EXPECT_TRUE(pump_until([&] { return call("global_shortcut|register", {{"shortcut", "Alt+Space"}}).has_value(); }));
  ASSERT_TRUE(call("global_shortcut|unregister", {{"shortcut", "Alt+Space"}}));
}

// Another toplevel of this process beside the bar, managed by the window manager, and the bar
// holding the focus.
class BarBesideAnotherWindowTest : public RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (HasFatalFailure()) return;
    other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(other), "other-window");
    gtk_widget_show(other);
    ASSERT_TRUE(pump_until([&] { return gtk_widget_get_realized(other); }));
    other_window = gtk_widget_get_window(other);
    other_xid = std::to_string(gdk_x11_window_get_xid(other_window));
    // Mapped in its frame by the window manager, so that it can take the focus.
    ASSERT_TRUE(pump_until([&] {
      return run_tool({"xwininfo", "-id", other_xid}).out.find("IsViewable") != std::string::npos;
    }));
    // The window manager gives a new window the focus: the bar takes it back first.
    ASSERT_TRUE(window->set_focus());
    ASSERT_TRUE(pump_until([&] { return window->app_is_active() && window->is_key_window(); }));
    // The window manager answers the bar's request with a focus message of its own, stamped with
    // the last time it saw, and the toolkit answers that in turn with a focus request of the same
    // stamp. Both are over before a test begins: a busy server gives a test's request the same
    // time, and the toolkit's late answer would then take the focus back from it.
    ASSERT_TRUE(sync_with_window_manager());
    ASSERT_TRUE(take_up_pending_events());
  }
  void TearDown() override {
    if (other) gtk_widget_destroy(other);
    RealWindowTest::TearDown();
  }
  GtkWidget* other = nullptr;
  GdkWindow* other_window = nullptr;
  std::string other_xid;
};

// The window manager's record of the active window trails the focus it gives: an attempt to
// focus the bar that comes in between must leave the focus where the user put it.
TEST_F(BarBesideAnotherWindowTest, AFocusAttemptLeavesTheFocusInAnotherWindowTheWindowManagerHasNotRecordedYet) {
  const WindowManagerHeld held;
  // The user's click as the window manager would answer it, first step only: the focus moves.
  ASSERT_EQ(run_tool({"xdotool", "windowfocus", other_xid}).status, 0);
  ASSERT_TRUE(pump_until([&] { return !window->is_key_window(); }));
  ASSERT_TRUE(window->app_is_active()) << "the window manager, held, still names the bar active";

  window->make_key_and_order_front();
  EXPECT_FALSE(window->is_key_window());
  EXPECT_EQ(run_tool({"xdotool", "getwindowfocus"}).out, other_xid + "\n");
}

// The window manager stamps its focus request for the window the user chose when it takes the
// choice up, and the X server refuses a focus request stamped before its last focus change: a
// focus attempt of the bar, which has the focus already, made in between must change nothing.
TEST_F(BarBesideAnotherWindowTest, AFocusAttemptOfTheFocusedBarLetsAFocusChangeStampedBeforeItThrough) {
  // The window manager takes the user's choice up: its stamp first ...
  const guint32 stamp = x11::request_time(other_window);
  // ... the bar's attempt, later by the server's clock ...
  ASSERT_TRUE(pump_until([&] { return x11::request_time(other_window) > stamp; }));
  window->make_key_and_order_front();
  // ... then the window manager's request.
  x11::take_input_focus(other_window, stamp);
  EXPECT_EQ(run_tool({"xdotool", "getwindowfocus"}).out, other_xid + "\n");
  EXPECT_FALSE(window->is_key_window());
}

// Another program moves the focus while the bar's focus attempts run one after the other (the
// window manager held, so it still names the bar active). The server stamps requests it runs in
// one batch alike: an attempt whose checks straddle the move, stamped before it, would take the
// focus back. Whenever the move lands, the focus must end where it put it.
TEST_F(BarBesideAnotherWindowTest, AFocusMoveMadeDuringFocusAttemptsIsNeverUndone) {
  const WindowManagerHeld held;
  const std::string bar_xid =
      std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window->gtk_window()))));
  for (int round = 0; round < 40; ++round) {
    ASSERT_EQ(run_tool({"xdotool", "windowfocus", bar_xid}).status, 0);
    ASSERT_TRUE(pump_until([&] { return window->is_key_window(); }));
    testing::ChildProcess mover({"xdotool", "windowfocus", other_xid});
    // Paced, as the retries are: the mover gets the server between attempts.
    while (mover.running()) {
      window->make_key_and_order_front();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(run_tool({"xdotool", "getwindowfocus"}).out, other_xid + "\n") << "round " << round;
  }
}

TEST_F(RealWindowTest, APoppedUpMenuTellsThePageWhichItemWasChosen) {
  auto state = std::make_shared<services::MenuState>();
  state->resources = std::make_shared<services::ResourceTable>();
  state->presenter = services::make_gtk_menu_presenter(nullptr);
  services::register_menu_service(builtins, state);
  auto item = call("menu|new", {{"kind", "MenuItem"}, {"options", {{"id", "vantu-check-update"}, {"text", "检查更新"}}}});
  ASSERT_TRUE(item);
  auto menu = call("menu|new", {{"kind", "Menu"}, {"options", {{"items", Json::array({(*item)["rid"]})}}}});
  ASSERT_TRUE(menu);
  ASSERT_TRUE(call("menu|popup", {{"rid", (*menu)["rid"]}, {"x", 20}, {"y", 20}}));
  pump_until([] { return false; }, std::chrono::milliseconds(300));
  // The first item lies just below and right of the point the menu opened at.
  run_tool({"xdotool", "mousemove", "140", "132"});
  pump_until([] { return false; }, std::chrono::milliseconds(100));
  run_tool({"xdotool", "click", "1"});
  EXPECT_TRUE(pump_until([&] {
    return events.events() == std::vector<std::pair<std::string, Json>>{{"vantu://menu", {{"id", "vantu-check-update"}}}};
  })) << events.events().size();
}

TEST_F(DesktopTest, OpenerStartsTheProgramsWithTheAddressAsOneArgument) {
  auto launcher = services::make_gio_launcher();
  const std::vector<fs::path> roots{scratch() / "roots"};
  // Characters a shell would act on reach the browser as they are.
  const std::string url = "https://example.com/?q=$(touch%20pwned)&a='b';c=`id`";
  ASSERT_TRUE(services::open_url(*launcher, url, std::nullopt, roots));
  ASSERT_TRUE(pump_until([] { return fs::exists(scratch() / "default.record"); }));
  EXPECT_TRUE(pump_until([&] { return read_file(scratch() / "default.record") == url + "\n"; }))
      << read_file(scratch() / "default.record");

  ASSERT_TRUE(services::open_url(*launcher, "https://example.com/chrome", "Google Chrome", roots));
  EXPECT_TRUE(pump_until([] { return read_file(scratch() / "chrome.record") == "https://example.com/chrome\n"; }));

  EXPECT_FALSE(services::open_url(*launcher, "file:///etc/passwd", "Google Chrome", roots));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopTest, ProgramsTheOpenerStartsKeepTheirOwnEngineSettings) {
  // The bar's own web engine runs without its memory monitor and paints on the processor; a
  // browser it opens does neither.
  ASSERT_STREQ(std::getenv("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR"), "1");
  ASSERT_STREQ(std::getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "1");
  const fs::path script = scratch() / "bin/env-browser", record = scratch() / "env.record";
  write_file(script,
             "#!/bin/sh\nprintf '%s %s\\n' \"${WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR-unset}\" "
             "\"${WEBKIT_SKIA_ENABLE_CPU_RENDERING-unset}\" > '" + record.string() + "'\n",
             true);
  const fs::path entry = scratch() / "env-browser.desktop";
  write_file(entry, "[Desktop Entry]\nType=Application\nName=Env Browser\nExec=" + script.string() + " %U\n");
  ASSERT_TRUE(services::make_gio_launcher()->open_with(entry, "https://example.com/"));
  EXPECT_TRUE(pump_until([&] { return read_file(record) == "unset unset\n"; })) << read_file(record);
}

TEST_F(DesktopTest, PageDownloadsLandInTheDownloadFolderUnderASafeUniqueName) {
  const fs::path folder = scratch() / "Downloads";
  WebViewOptions options;
  options.data_dir = scratch() / "web-data";
  options.cache_dir = scratch() / "web-cache";
  options.download_folder = [folder] { return folder; };
  PageHost host(options);
  WindowConfig config;
  GtkShellWindow window(config, host.create_view());
  (void)window.show();
  webkit_web_view_load_html(window.web_view(), "<!doctype html><body>page</body>", "vantu://localhost/");
  ASSERT_TRUE(pump_until([&] { return !webkit_web_view_is_loading(window.web_view()); }));
  const std::string save =
      "{ const a = document.createElement('a');"
      "a.href = URL.createObjectURL(new Blob(['二维码 bytes'], {type: 'application/octet-stream'}));"
      "a.download = '../../.evil name.txt'; document.body.append(a); a.click(); }";
  for (int i = 0; i < 2; ++i) {
    webkit_web_view_evaluate_javascript(window.web_view(), save.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    const fs::path expected = folder / (i == 0 ? "evil name.txt" : "evil name (2).txt");
    EXPECT_TRUE(pump_until([&] { return read_file(expected) == "二维码 bytes"; })) << expected;
  }
  EXPECT_FALSE(fs::exists(scratch() / ".evil name.txt"));
}

}  // namespace
}  // namespace vantu
