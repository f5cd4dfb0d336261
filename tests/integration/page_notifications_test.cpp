// The page's notifications against a notification service of the test's own on a private
// session bus (its own dbus-daemon), from a real page in a real web view: the service holds
// its answers to Notify until the test lets them go, as a busy desktop does.
#include <gtest/gtest.h>
#include <gio/gio.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fakes/builtin_harness.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/x_session.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/page_notifications.hpp"

namespace vantu {
namespace {

using testing::pump_until;

constexpr const char* kOrigin = "http://localhost/";
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
</interface></node>)";

// A session bus of the test's own; the process's session bus from now on. It activates no
// services: the desktop's (the accessibility bus the web view asks for, among them) would
// otherwise start on it and outlive the test, holding its output open.
class PrivateBus {
 public:
  PrivateBus() {
    const auto config = dir_ / "bus.conf";
    std::ofstream(config) << kConfigHead << "<listen>unix:path=" << (dir_ / "bus").string() << "</listen>"
                          << kConfigTail;
    int out[2];
    if (pipe(out) != 0) return;
    daemon_ = testing::ChildProcess({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address"},
                                    {}, out[1]);
    close(out[1]);
    for (char c; read(out[0], &c, 1) == 1 && c != '\n';) address_ += c;
    close(out[0]);
    if (!address_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  const std::string& address() const { return address_; }

 private:
  static constexpr const char* kConfigHead = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  )";
  static constexpr const char* kConfigTail = R"(
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
)";
  testing::TempDir dir_;
  testing::ChildProcess daemon_;
  std::string address_;
};

// org.freedesktop.Notifications on its own connection to the bus. It answers Notify only when
// told to, with the id it is given, and records CloseNotification.
class HeldNotificationService {
 public:
  explicit HeldNotificationService(const std::string& address) {
    GError* raw = nullptr;
    connection_.reset(g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &raw));
    GErrorPtr error(raw);
    if (!connection_) return;
    node_ = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable{&HeldNotificationService::on_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection_.get(), "/org/freedesktop/Notifications", node_->interfaces[0],
                                      &vtable, this, nullptr, nullptr);
    // 4: not queued behind another owner; the answer 1: the primary owner.
    GVariant* owned = g_dbus_connection_call_sync(
        connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr);
    if (!owned) return;
    guint32 answer = 0;
    g_variant_get(owned, "(u)", &answer);
    g_variant_unref(owned);
    ready_ = answer == 1;
  }
  ~HeldNotificationService() {
    for (auto& [summary, call] : held_) g_object_unref(call);
    if (connection_) g_dbus_connection_close_sync(connection_.get(), nullptr, nullptr);
    if (node_) g_dbus_node_info_unref(node_);
  }
  HeldNotificationService(const HeldNotificationService&) = delete;
  HeldNotificationService& operator=(const HeldNotificationService&) = delete;

  bool ready() const { return ready_; }
  // The summaries of the Notify calls not answered yet.
  size_t held() const { return held_.size(); }
  // Answers the Notify call of `summary` with `id`.
  void answer(const std::string& summary, guint32 id) {
    auto call = held_.extract(summary);
    if (call.empty()) return;
    g_dbus_method_invocation_return_value(call.mapped(), g_variant_new("(u)", id));
    g_object_unref(call.mapped());
  }
  const std::vector<guint32>& closed() const { return closed_; }

 private:
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<HeldNotificationService*>(data);
    if (g_str_equal(method, "Notify")) {
      const gchar* summary = nullptr;
      g_variant_get_child(parameters, 3, "&s", &summary);
      self->held_.emplace(summary, static_cast<GDBusMethodInvocation*>(g_object_ref(invocation)));
      return;
    }
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    self->closed_.push_back(id);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  GObjectPtr<GDBusConnection> connection_;
  GDBusNodeInfo* node_ = nullptr;
  bool ready_ = false;
  std::map<std::string, GDBusMethodInvocation*> held_;
  std::vector<guint32> closed_;
};

// The notifications the page has closed, as the web view reports them.
void count_closes(WebKitWebView* view, int* closes) {
  g_signal_connect(view, "show-notification",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNotification* notification, gpointer count) -> gboolean {
                     g_signal_connect(notification, "closed",
                                      G_CALLBACK(+[](WebKitNotification*, gpointer n) { ++*static_cast<int*>(n); }),
                                      count);
                     return FALSE;  // on to the handler under test
                   }),
                   closes);
}

TEST(PageNotifications, OneThePageClosesBeforeTheServiceAnsweredLeavesTheDesktopOnceItsIdComes) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  HeldNotificationService service(bus.address());
  ASSERT_TRUE(service.ready());
  ASSERT_TRUE(testing::XSession::start()) << "no X display with its window manager could be started";
  setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus started on the test's own bus
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));

  GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  grant_notifications(context.get(), kOrigin);
  auto* view = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_context(context.get())));
  GObjectPtr<WebKitWebView> owned_view(view);
  int page_closes = 0;
  count_closes(view, &page_closes);
  int unshown = 0;
  PageNotifications notifications("Vantu", [&](const UnshownNotification&) { ++unshown; });
  notifications.serve(view);

  // One closed as soon as the shell has taken it, while its Notify call is still on the way; one
  // left on screen.
  webkit_web_view_load_html(view,
                            "<script>const early = new Notification('早走', {body: 'a'});"
                            "early.onshow = () => early.close();"
                            "window.kept = new Notification('留下', {body: 'b'});</script>",
                            kOrigin);
  ASSERT_TRUE(pump_until([&] { return service.held() == 2 && page_closes == 1; }))
      << service.held() << " Notify call(s) held, " << page_closes << " closed by the page";
  service.answer("早走", 7);
  service.answer("留下", 8);

  EXPECT_TRUE(pump_until([&] { return !service.closed().empty(); })) << "nothing was taken off the desktop";
  EXPECT_EQ(service.closed(), std::vector<guint32>{7});
  EXPECT_EQ(unshown, 0);
}

}  // namespace
}  // namespace vantu
