/*
 * Answers window queries from public fields a test sets, and handles requests by appending a text
 * line to the call log and then changing those fields, unless an entry in `failures` or
 * `getter_failures` makes the call return that text instead. The queues `focus_answers` and
 * `active_answers` give scripted answers in order before falling back to the fields. The native
 * view calls work over a tree of FakeView values: addresses inside `content` are cast to
 * NativeView handles and back. `fire` delivers events to the handlers registered through
 * `on_window_event`, and FakeWindowHost resolves only the window in `main`, by label.
 */
#pragma once
// A recording stand-in for the bar window: every request is logged, every getter answers from
// plain fields, and any request can be made to fail.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/window.hpp"

namespace vantu::testing {

// A node of the fake view tree.
struct FakeView {
  std::string class_name;
  bool web_view = false;
  bool accepts_focus = true;
  // Children are held by value, so a node's address is its handle; changing a vector of children
  // can move its elements and leave earlier handles dangling.
  std::vector<FakeView> children;
};

class FakeWindow final : public ShellWindow {
 public:
  explicit FakeWindow(std::string label = "main") : label_(std::move(label)) {}

  // State the getters answer.
  bool visible = false;
  bool focused = false;
  bool active_app = false;
  bool key_window = false;
  bool native = true;
  double scale = 1.0;
  PhysicalPosition position{0, 0};
  // In physical pixels; set_size and set_position store their logical arguments multiplied by
  // `scale`.
  PhysicalSize size{466, 76};
  std::optional<MonitorInfo> monitor;
  bool always_on_top = false;
  bool resizable = true;
  std::optional<LogicalSize> min_size, max_size;
  // primary_monitor answers the first entry, or no monitor when the list is empty.
  std::vector<MonitorInfo> monitors;  // primary first
  int64_t level = 0;
  std::vector<std::string> scripts;
  // Whether bringing the window forward makes it the key window.
  bool grants_key = true;
  // The view tree: a window holding one web view by default.
  FakeView content{"GtkWindow", false, false, {FakeView{"WebKitWebView", true, true, {}}}};
  // The web-view access: fails with this text when set; hands out no web view when `no_webview`.
  std::optional<std::string> webview_access_failure;
  bool no_webview = false;
  // Set only by make_first_responder when its target accepts focus; points into `content`.
  const FakeView* first_responder = nullptr;
  // Answers for the next focus questions, in order; then `focused` again.
  std::deque<bool> focus_answers;
  // The window manager's next answers whether the window is the active one, in order; then
  // `active_app` again.
  std::deque<bool> active_answers;

  // Requests that fail, by name ("show", "hide", "set_position", …), with their error text.
  std::map<std::string, std::string> failures;
  // Getters that fail, by name ("is_visible", "scale_factor", "outer_position", …).
  std::map<std::string, std::string> getter_failures;

  // Copies the log under the lock so a test can read it while other threads may still be
  // recording.
  std::vector<std::string> calls() const {
    std::lock_guard g(lock_);
    return calls_;
  }

  std::string label() const override { return label_; }
  std::expected<bool, std::string> is_visible() override { return get("is_visible", visible); }
  std::expected<bool, std::string> is_focused() override {
    {
      std::lock_guard g(lock_);
      // A queued answer is used even when `getter_failures` names "is_focused"; that failure
      // applies only once the queue is empty.
      if (!focus_answers.empty()) {
        const bool answer = focus_answers.front();
        focus_answers.pop_front();
        return answer;
      }
    }
    return get("is_focused", focused);
  }
  std::expected<double, std::string> scale_factor() override { return get("scale_factor", scale); }
  std::expected<PhysicalPosition, std::string> outer_position() override {
    return get("outer_position", position);
  }
  std::expected<PhysicalSize, std::string> outer_size() override { return get("outer_size", size); }
  std::expected<std::optional<MonitorInfo>, std::string> current_monitor() override {
    return get("current_monitor", monitor);
  }
  Status show() override { return request("show", [&] { visible = true; }); }
  Status hide() override { return request("hide", [&] { visible = false; }); }
  Status unminimize() override { return request("unminimize", [] {}); }
  Status set_focus() override { return request("set_focus", [&] { focused = true; }); }
  Status set_position(LogicalPosition p) override {
    // The logged text carries the arguments, but the failure key is the bare name, so
    // `failures["set_position"]` fails every position. Example: p = (10.5, 20) with scale 2 logs
    // "set_position(10.5, 20)" and stores (21, 40).
    return request("set_position(" + fmt_pair(p.x, p.y) + ")", [&] {
      position = {static_cast<int32_t>(p.x * scale), static_cast<int32_t>(p.y * scale)};
    }, "set_position");
  }
  Status set_always_on_top(bool on) override {
    return request(on ? "always_on_top(true)" : "always_on_top(false)", [&] { always_on_top = on; },
                   "set_always_on_top");
  }
  std::expected<WindowFlags, std::string> flags() override {
    WindowFlags f;
    f.visible = visible;
    f.focused = focused;
    f.resizable = resizable;
    f.always_on_top = always_on_top;
    f.title = "Vantu";
    // Flags are built from the fields at call time and the title is fixed, so only "flags" in
    // `getter_failures` can make this fail.
    return get("flags", f);
  }
  std::expected<PhysicalPosition, std::string> inner_position() override {
    return get("inner_position", position);
  }
  std::expected<PhysicalSize, std::string> inner_size() override { return get("inner_size", size); }
  std::expected<std::optional<MonitorInfo>, std::string> primary_monitor() override {
    // The primary is picked before the failure check; with no monitors it answers an empty
    // optional, not an error.
    return get("primary_monitor",
               monitors.empty() ? std::optional<MonitorInfo>() : std::optional(monitors.front()));
  }
  std::expected<std::vector<MonitorInfo>, std::string> available_monitors() override {
    return get("available_monitors", monitors);
  }
  Status set_size(LogicalSize s) override {
    return request("set_size(" + fmt_pair(s.width, s.height) + ")", [&] {
      // The cast truncates toward zero: a width of 466.7 at scale 1.0 stores 466.
      size = {static_cast<uint32_t>(s.width * scale), static_cast<uint32_t>(s.height * scale)};
    }, "set_size");
  }
  Status set_min_size(std::optional<LogicalSize> s) override {
    // An absent size is logged as "none", while the failure key stays "set_min_size" either way.
    return request(s ? "set_min_size(" + fmt_pair(s->width, s->height) + ")" : "set_min_size(none)",
                   [&] { min_size = s; }, "set_min_size");
  }
  Status set_max_size(std::optional<LogicalSize> s) override {
    return request(s ? "set_max_size(" + fmt_pair(s->width, s->height) + ")" : "set_max_size(none)",
                   [&] { max_size = s; }, "set_max_size");
  }
  Status set_resizable(bool on) override {
    return request(on ? "set_resizable(true)" : "set_resizable(false)", [&] { resizable = on; },
                   "set_resizable");
  }
  Status start_dragging() override { return request("start_dragging", [] {}); }
  Status start_resize_dragging(ResizeDirection d) override {
    // The direction is logged as its integer value.
    return request("start_resize_dragging(" + std::to_string(static_cast<int>(d)) + ")", [] {},
                   "start_resize_dragging");
  }
  void on_window_event(std::function<void(WindowEvent)> handler) override {
    std::lock_guard g(lock_);
    handlers_.push_back(std::move(handler));
  }
  // Handlers are copied out under the lock and called after it is released, so a handler may
  // register another without deadlocking; the new one sees only later events.
  void fire(WindowEvent event) {
    std::vector<std::function<void(WindowEvent)>> copy;
    {
      std::lock_guard g(lock_);
      copy = handlers_;
    }
    for (auto& h : copy) h(event);
  }

  bool native_available() override { return native; }
  // Native calls are only logged through record, never through request, so no `failures` entry can
  // make them fail.
  void make_native_transparent() override { record("make_native_transparent"); }
  void clear_webview_background() override { record("clear_webview_background"); }
  void set_native_level(int64_t l) override {
    record("set_native_level(" + std::to_string(l) + ")");
    level = l;
  }
  std::optional<int64_t> native_level() override { return level; }
  bool app_is_active() override {
    std::lock_guard g(lock_);
    // Like is_focused, a queued answer is consumed first; `active_app` answers once the queue is
    // empty.
    if (active_answers.empty()) return active_app;
    const bool answer = active_answers.front();
    active_answers.pop_front();
    return answer;
  }
  bool is_key_window() override { return key_window; }
  void activate_app() override {
    record("activate_app");
    active_app = true;
  }
  void make_key_and_order_front() override {
    record("make_key_and_order_front");
    visible = true;
    // With `grants_key` false the window becomes visible without becoming key, so a later
    // is_key_window answers false.
    if (grants_key) key_window = true;
  }
  Status with_webview(const std::function<void(NativeView*)>& fn) override {
    if (webview_access_failure) return std::unexpected(*webview_access_failure);
    // Calls fn with the first web view found depth-first, or null when `no_webview` is set or the
    // tree has none; on an access failure fn is not called at all.
    fn(no_webview ? nullptr : view(find_web_view(content)));
    return {};
  }
  NativeView* content_view() override { return view(&content); }
  std::vector<NativeView*> subviews(NativeView* v) override {
    std::vector<NativeView*> out;
    // A null handle has no subviews.
    if (v)
      for (auto& child : node(v)->children) out.push_back(view(&child));
    return out;
  }
  std::string view_class(NativeView* v) override { return v ? node(v)->class_name : "null"; }
  bool is_web_view(NativeView* v) override { return v && node(v)->web_view; }
  // A null target, or one whose node refuses focus, leaves the first responder as it was. With the
  // default tree, the outer window node refuses, so the report shows "null" as the first
  // responder, while the inner web view is accepted.
  ResponderReport make_first_responder(NativeView* v) override {
    const FakeView* target = node(v);
    record("make_first_responder(" + view_class(v) + ")");
    ResponderReport report;
    report.view_class = view_class(v);
    report.accepts_first_responder = target && target->accepts_focus;
    if (report.accepts_first_responder) first_responder = target;
    report.made_first_responder = report.accepts_first_responder;
    report.is_first_responder = target && first_responder == target;
    report.first_responder_class = first_responder ? first_responder->class_name : "null";
    report.is_key_window = key_window;
    return report;
  }
  Status evaluate_script(const std::string& script) override {
    std::lock_guard g(lock_);
    // Unlike requests, a script is logged only in `scripts` and only when it succeeds; a failed
    // one leaves no trace.
    if (auto it = failures.find("evaluate_script"); it != failures.end())
      return std::unexpected(it->second);
    scripts.push_back(script);
    return {};
  }
  std::vector<std::string> evaluated() const {
    std::lock_guard g(lock_);
    return scripts;
  }

 private:
  static NativeView* view(const FakeView* v) {
    // Handles are opaque to callers; the fake reads nodes only through `node`, as const.
    return reinterpret_cast<NativeView*>(const_cast<FakeView*>(v));
  }
  static const FakeView* node(NativeView* v) { return reinterpret_cast<const FakeView*>(v); }
  static const FakeView* find_web_view(const FakeView& v) {
    if (v.web_view) return &v;
    for (auto& child : v.children)
      if (auto* found = find_web_view(child)) return found;
    return nullptr;
  }
  // std::to_string prints six decimals; trailing zeros and then a bare dot are stripped, so 466.0
  // gives "466" and 10.5 gives "10.5".
  static std::string fmt_pair(double x, double y) {
    auto f = [](double v) {
      std::string s = std::to_string(v);
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
      return s;
    };
    return f(x) + ", " + f(y);
  }
  void record(const std::string& call) {
    std::lock_guard g(lock_);
    calls_.push_back(call);
  }
  template <typename T>
  std::expected<T, std::string> get(const std::string& name, const T& value) {
    std::lock_guard g(lock_);
    if (auto it = getter_failures.find(name); it != getter_failures.end())
      return std::unexpected(it->second);
    return value;
  }
  template <typename F>
  Status request(const std::string& call, F apply, const std::string& name = "") {
    // record takes the lock itself, so it must run before the guard below, since std::mutex is not
    // recursive; a request is logged even when it then fails.
    record(call);
    std::lock_guard g(lock_);
    // Without a separate name, the logged text is the failure key, e.g. "show".
    const std::string key = name.empty() ? call : name;
    if (auto it = failures.find(key); it != failures.end()) return std::unexpected(it->second);
    // apply runs while the lock is held; the lambdas only assign fields.
    apply();
    return {};
  }

  std::string label_;
  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  std::vector<std::function<void(WindowEvent)>> handlers_;
};

class FakeWindowHost final : public WindowHost {
 public:
  FakeWindow* main = nullptr;
  ShellWindow* find(const std::string& label) override {
    // Answers null for any other label or while `main` is unset.
    return main && main->label() == label ? main : nullptr;
  }
};

}  // namespace vantu::testing
