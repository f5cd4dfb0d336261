// The built-in window and event services over a recording window: argument handling, answers
// and the window's own events reaching the page.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/event_service.hpp"
#include "shell/services/window_service.hpp"

namespace vantu {
namespace {

using testing::call_builtin;

// Each test gets one fixture window registered as the host's main window, one registry holding
// both built-in services, and a recording of every event sent to the page.
class WindowServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // MainThread is bound afresh to the default GLib context before each test.
    MainThread::instance().reset_for_tests(g_main_context_default());
    ctx.windows = &host;
    ctx.events = &events;
    // Calls carrying the label "main" are resolved through this host.
    host.main = &window;
    services::register_window_service(builtins);
    // The event service records listeners in the same shared list that forward_window_events
    // consults later, which is how listening decides what reaches the page.
    services::register_event_service(builtins, listeners);
  }
  // Calls go through call_builtin as if made by the fixture window, with an empty object when no
  // arguments are given.
  CommandResult call(std::string_view op, Json args = Json::object()) {
    return call_builtin(builtins, op, std::move(args), window, ctx);
  }

  testing::FakeWindow window{"main"};
  testing::FakeWindowHost host;
  testing::RecordingEvents events;
  CommandContext ctx;
  BuiltinRegistry builtins;
  // Shared because the event service and the event forwarding both keep hold of this list.
  std::shared_ptr<services::EventListeners> listeners = std::make_shared<services::EventListeners>();
};

TEST_F(WindowServiceTest, SettersTakeLogicalValuesAndRefuseBadOnes) {
  struct Case {
    std::string op;
    Json args;
    std::string call;   // what reached the window, empty when nothing did
    std::string error;  // part of the error text, empty on success
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The cases cover missing keys, sizes that must be positive, finite and not too large (0, -466,
  // 1e9 and NaN refused), numbers given as strings, optional min and max sizes where an empty
  // object or nulls mean none, exact and case-sensitive resize direction names (NorthWest reaching
  // the window as 3, South as 4), and labels: an unknown one is not found, while "main" acts on
  // the calling window.
  const Case cases[] = {
      {"set_size", {{"width", 1080}, {"height", 630.5}}, "set_size(1080, 630.5)", ""},
      {"set_size", {{"width", 1080}}, "", "missing required key height"},
      {"set_size", {{"width", 0}, {"height", 76}}, "", "invalid args `width`"},
      {"set_size", {{"width", -466}, {"height", 76}}, "", "invalid args `width`"},
      {"set_size", {{"width", 1e9}, {"height", 76}}, "", "invalid args `width`"},
      {"set_size", {{"width", "466"}, {"height", 76}}, "", "invalid type: string \"466\", expected a number"},
      {"set_size", {{"width", nan}, {"height", 76}}, "", "invalid args `width`"},
      {"set_min_size", {{"width", 466}, {"height", 1}}, "set_min_size(466, 1)", ""},
      {"set_min_size", Json::object(), "set_min_size(none)", ""},
      {"set_max_size", {{"width", nullptr}, {"height", nullptr}}, "set_max_size(none)", ""},
      {"set_max_size", {{"width", 1200}}, "", "missing required key height"},
      {"set_position", {{"x", -10000}, {"y", 12.5}}, "set_position(-10000, 12.5)", ""},
      {"set_position", {{"x", 0}}, "", "missing required key y"},
      {"set_resizable", {{"resizable", false}}, "set_resizable(false)", ""},
      {"set_resizable", Json::object(), "", "missing required key resizable"},
      {"set_resizable", {{"resizable", "no"}}, "", "expected a boolean"},
      {"start_resize_dragging", {{"direction", "NorthWest"}}, "start_resize_dragging(3)", ""},
      {"start_resize_dragging", {{"direction", "South"}}, "start_resize_dragging(4)", ""},
      {"start_resize_dragging", {{"direction", "northwest"}}, "", "unknown resize direction `northwest`"},
      {"start_resize_dragging", Json::object(), "", "missing required key direction"},
      {"start_dragging", Json::object(), "start_dragging", ""},
      {"set_size", {{"label", "settings"}, {"width", 500}, {"height", 300}}, "", "window not found: settings"},
      {"show", {{"label", "main"}}, "show", ""},
  };
  for (const auto& c : cases) {
    // A fresh window per case keeps its call log down to that one case, and passing it as the
    // caller is what sends unlabelled and "main" calls to it.
    testing::FakeWindow fresh("main");
    auto result = call_builtin(builtins, "window|" + c.op, c.args, fresh, ctx);
    const std::string what = c.op + " " + c.args.dump();
    if (c.error.empty()) {
      ASSERT_TRUE(result) << what << ": " << result.error();
      // A setter that succeeds answers JSON null.
      EXPECT_EQ(*result, Json(nullptr)) << what;
    } else {
      ASSERT_FALSE(result) << what;
      // Only a part of the error text has to appear, so longer messages still match.
      EXPECT_NE(result.error().find(c.error), std::string::npos) << what << ": " << result.error();
    }
    const auto calls = fresh.calls();
    // A refused call must reach the window with nothing at all.
    if (c.call.empty()) EXPECT_TRUE(calls.empty()) << what;
    else EXPECT_EQ(calls, std::vector<std::string>{c.call}) << what;
  }
}

TEST_F(WindowServiceTest, GettersAnswerPhysicalValuesAndTheMonitorsWorkArea) {
  // With scale 2, the getters return position and size exactly as the window reports them, not
  // divided by the scale.
  window.scale = 2;
  window.position = {200, 100};
  window.size = {932, 152};
  MonitorInfo monitor;
  monitor.name = "HDMI-1";
  monitor.scale_factor = 2;
  monitor.position = {0, 0};
  monitor.size = {3840, 2160};
  monitor.work_area_origin = {0, 64};
  monitor.work_area_size = {3840, 2096};
  window.monitor = monitor;
  window.monitors = {monitor};

  EXPECT_EQ(*call("window|scale_factor"), Json(2.0));
  EXPECT_EQ(*call("window|outer_position"), (Json{{"x", 200}, {"y", 100}}));
  EXPECT_EQ(*call("window|inner_size"), (Json{{"width", 932}, {"height", 152}}));
  // A monitor is written with name, position, size, a workArea holding its own position and size,
  // and scaleFactor as a double.
  const Json expected{{"name", "HDMI-1"},
                      {"position", {{"x", 0}, {"y", 0}}},
                      {"size", {{"width", 3840}, {"height", 2160}}},
                      {"workArea", {{"position", {{"x", 0}, {"y", 64}}}, {"size", {{"width", 3840}, {"height", 2096}}}}},
                      {"scaleFactor", 2.0}};
  EXPECT_EQ(*call("window|current_monitor"), expected);
  EXPECT_EQ(*call("window|available_monitors"), Json::array({expected}));
  // get_all_windows lists window labels, here only the main window.
  EXPECT_EQ(*call("window|get_all_windows"), Json::array({"main"}));
  EXPECT_EQ(*call("window|is_resizable"), Json(true));
  EXPECT_EQ(*call("window|title"), Json("Vantu"));

  window.monitor.reset();
  // No current monitor is answered with null rather than an error.
  EXPECT_EQ(*call("window|current_monitor"), Json(nullptr));
  window.getter_failures["scale_factor"] = "主窗口不存在";
  // A getter's failure text becomes the call's error unchanged.
  EXPECT_EQ(call("window|scale_factor").error(), "主窗口不存在");
}

TEST_F(WindowServiceTest, AFailingWindowRequestIsTheCallsError) {
  window.failures["set_size"] = "window is gone";
  // A setter's failure text from the window becomes the call's error unchanged.
  EXPECT_EQ(call("window|set_size", {{"width", 466}, {"height", 76}}).error(), "window is gone");
}

TEST_F(WindowServiceTest, WindowEventsReachThePageOnlyWhileItListens) {
  // Forwarding starts before anything listens, so the events fired next are dropped rather than
  // held back.
  services::forward_window_events(window, listeners, events);
  window.size = {1080, 760};
  window.position = {30, 40};
  window.fire(WindowEvent::Resized);
  window.fire(WindowEvent::Focused);
  EXPECT_TRUE(events.events().empty());

  // Each listen answers an id, and ids differ between listeners; a target of "main" and no target
  // are both accepted.
  auto resize_id = call("event|listen", {{"event", "vantu://resize"}, {"target", "main"}});
  auto focus_id = call("event|listen", {{"event", "vantu://focus"}});
  auto blur_id = call("event|listen", {{"event", "vantu://blur"}});
  auto move_id = call("event|listen", {{"event", "vantu://move"}});
  ASSERT_TRUE(resize_id && focus_id && blur_id && move_id);
  EXPECT_NE(*resize_id, *focus_id);
  // Resized carries the window's size, Moved its position, and focus and blur carry null; events
  // reach the page in the order they were fired.
  for (auto e : {WindowEvent::Resized, WindowEvent::Focused, WindowEvent::Blurred, WindowEvent::Moved}) window.fire(e);
  using Events = std::vector<std::pair<std::string, Json>>;
  EXPECT_EQ(events.events(), (Events{{"vantu://resize", {{"width", 1080}, {"height", 760}}},
                                     {"vantu://focus", nullptr},
                                     {"vantu://blur", nullptr},
                                     {"vantu://move", {{"x", 30}, {"y", 40}}}}));

  events.clear();
  ASSERT_TRUE(call("event|unlisten", {{"event", "vantu://resize"}, {"eventId", *resize_id}}));
  // Unlistening an id that is already gone still succeeds.
  ASSERT_TRUE(call("event|unlisten", {{"event", "vantu://resize"}, {"eventId", *resize_id}}));  // twice is fine
  window.fire(WindowEvent::Resized);
  window.fire(WindowEvent::Focused);
  // After resize is unlistened only focus is still forwarded, so removing one listener leaves the
  // others in place.
  EXPECT_EQ(events.names(), std::vector<std::string>{"vantu://focus"});
}

TEST_F(WindowServiceTest, TheEventServiceChecksNamesAndTargets) {
  // A name with a blank is refused with a message about alphanumeric characters, and any target
  // other than "main" is unknown.
  EXPECT_NE(call("event|listen", {{"event", "bad name"}}).error().find("alphanumeric"), std::string::npos);
  EXPECT_EQ(call("event|listen", {{"event", "x"}, {"target", "settings"}}).error(), "unknown event target: settings");
  EXPECT_NE(call("event|unlisten", {{"event", "x"}}).error().find("missing required key eventId"), std::string::npos);

  // emit with no payload records null; emit_to without a target fails and records nothing, as the
  // list below shows.
  ASSERT_TRUE(call("event|emit", {{"event", "vantu-manual-check-update"}}));
  ASSERT_TRUE(call("event|emit_to", {{"target", "main"}, {"event", "page:ping"}, {"payload", {{"n", 1}}}}));
  EXPECT_FALSE(call("event|emit_to", {{"event", "page:ping"}}));
  using Events = std::vector<std::pair<std::string, Json>>;
  EXPECT_EQ(events.events(), (Events{{"vantu-manual-check-update", nullptr}, {"page:ping", {{"n", 1}}}}));
}

}  // namespace
}  // namespace vantu
