/*
 * Shows desktop notifications through the freedesktop Notifications service on the session bus.
 * show sends Notify at once when a live connection is held; otherwise it first fetches the session
 * bus asynchronously, then subscribes to ActionInvoked and NotificationClosed and sends. Each call
 * carries a Pending record with a weak pointer to the shared State, so replies that arrive after
 * the bus is gone are dropped unreported. The State's destructor cancels outstanding calls and
 * removes the signal subscriptions.
 */
#include "shell/notification_bus.hpp"

#include <gio/gio.h>

#include "shell/gobject_ptr.hpp"

namespace vantu {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The action a click on the notification itself invokes (servers seldom show its label).
constexpr const char* kDefaultAction = "default";
constexpr const char* kDefaultActionLabel = "打开";

// D-Bus strings must be UTF-8; the page's texts are, but nothing here may take that on trust.
std::string valid_utf8(const std::string& text) {
  // Invalid sequences come back replaced, and the text is copied into a std::string before
  // GCharPtr frees the GLib buffer.
  GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  return valid.get();
}

}  // namespace

struct NotificationBus::State {
  std::string app_name;
  Handlers handlers;
  // One cancellable is shared by every call this bus makes, so a single cancel stops them all.
  GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
  GObjectPtr<GDBusConnection> bus;
  guint action_subscription = 0;
  guint closed_subscription = 0;

  ~State() {
    // Cancelled calls still finish through their callbacks; by then the weak pointers in their
    // Pending records have expired, so done is never called.
    g_cancellable_cancel(cancellable.get());
    unsubscribe();
  }

  void unsubscribe() {
    if (!bus) return;
    if (action_subscription) g_dbus_connection_signal_unsubscribe(bus.get(), action_subscription);
    if (closed_subscription) g_dbus_connection_signal_unsubscribe(bus.get(), closed_subscription);
    // Zeroing the ids lets unsubscribe run again, from adopt and then from the destructor, without
    // removing anything twice.
    action_subscription = closed_subscription = 0;
  }

  // Signals go to every client of the service: only ids this bus showed mean anything, which
  // the handlers know.
  static void on_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                        GVariant* parameters, gpointer data) {
    auto* state = static_cast<State*>(data);
    guint32 id = 0;
    // Checking the type first keeps g_variant_get from meeting a signal with another signature; &s
    // borrows the string from parameters without copying it.
    if (g_str_equal(signal, "ActionInvoked") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
      const gchar* action = nullptr;
      g_variant_get(parameters, "(u&s)", &id, &action);
      // Only the default action reaches a handler; any other action name is ignored.
      if (g_str_equal(action, kDefaultAction) && state->handlers.activated) state->handlers.activated(id);
    } else if (g_str_equal(signal, "NotificationClosed") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
      // Passing nullptr discards the close reason, and only the id is passed on.
      g_variant_get(parameters, "(uu)", &id, nullptr);
      if (state->handlers.closed) state->handlers.closed(id);
    }
  }

  void adopt(GObjectPtr<GDBusConnection> connection) {
    // The same connection keeps its existing subscriptions, so signals are not delivered twice.
    if (connection == bus) return;
    unsubscribe();
    bus = std::move(connection);
    auto subscribe = [this](const char* signal) {
      // The raw State pointer passed as user data stays in use until ~State removes the
      // subscriptions.
      return g_dbus_connection_signal_subscribe(bus.get(), kService, kInterface, signal, kPath, nullptr,
                                                G_DBUS_SIGNAL_FLAGS_NONE, &State::on_signal, this, nullptr);
    };
    action_subscription = subscribe("ActionInvoked");
    closed_subscription = subscribe("NotificationClosed");
  }

  struct Pending {
    std::weak_ptr<State> state;
    std::string title;
    std::string body;
    Shown done;
  };

  static void on_notified(GObject* source, GAsyncResult* result, gpointer data) {
    // This takes back the ownership that send_notify released to GLib.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* raw_error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw_error);
    GErrorPtr error(raw_error);
    // Expiry is checked before the error, so a call cancelled by ~State never reports its
    // cancellation.
    if (pending->state.expired()) {
      if (reply) g_variant_unref(reply);
      return;  // the bus has gone: nobody left to tell
    }
    if (!reply) {
      pending->done(std::unexpected(std::string(error->message)));
      return;
    }
    guint32 id = 0;
    // The call named (u) as its reply type, so a successful reply has exactly this shape.
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    pending->done(id);
  }

  static void send_notify(State& state, std::unique_ptr<Pending> pending) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE_STRING_ARRAY);
    // The actions array holds pairs of identifier and label, so these two strings make one action.
    g_variant_builder_add(&actions, "s", kDefaultAction);
    g_variant_builder_add(&actions, "s", kDefaultActionLabel);
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE_VARDICT);
    const std::string title = valid_utf8(pending->title);
    const std::string body = valid_utf8(pending->body);
    // No replaced id, no icon, the server's own time-out.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", state.app_name.c_str(), 0u, "", title.c_str(), body.c_str(),
                                        &actions, &hints, -1);
    // The -1 timeout uses the connection's default, and ownership of pending passes to
    // on_notified.
    g_dbus_connection_call(state.bus.get(), kService, kPath, kInterface, "Notify", arguments, G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, state.cancellable.get(), &State::on_notified, pending.release());
  }

  static void on_bus(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* raw_error = nullptr;
    GObjectPtr<GDBusConnection> connection(g_bus_get_finish(result, &raw_error));
    GErrorPtr error(raw_error);
    auto state = pending->state.lock();
    // If the bus is gone, the connection is dropped and done is never called.
    if (!state) return;
    if (!connection) {
      pending->done(std::unexpected(std::string(error->message)));
      return;
    }
    state->adopt(std::move(connection));
    send_notify(*state, std::move(pending));
  }

  // A bus that went away is joined again at the next notification.
  GDBusConnection* live_bus() const {
    // A closed connection counts as none, so show fetches the session bus again.
    return bus && !g_dbus_connection_is_closed(bus.get()) ? bus.get() : nullptr;
  }
};

NotificationBus::NotificationBus(std::string app_name, Handlers handlers) : state_(std::make_shared<State>()) {
  state_->app_name = valid_utf8(app_name);
  state_->handlers = std::move(handlers);
}

NotificationBus::~NotificationBus() = default;

void NotificationBus::show(const std::string& title, const std::string& body, Shown done) {
  auto pending = std::make_unique<State::Pending>(State::Pending{state_, title, body, std::move(done)});
  if (state_->live_bus()) {
    State::send_notify(*state_, std::move(pending));
    return;
  }
  // The Pending record travels through on_bus, which adopts the connection and then sends; when
  // g_bus_get hands back the connection already held, adopt keeps its subscriptions.
  g_bus_get(G_BUS_TYPE_SESSION, state_->cancellable.get(), &State::on_bus, pending.release());
}

void NotificationBus::close(uint32_t id) {
  GDBusConnection* bus = state_->live_bus();
  if (!bus) return;
  // With no callback, a failure to close is never reported; the shared cancellable still ties the
  // call to this bus.
  g_dbus_connection_call(bus, kService, kPath, kInterface, "CloseNotification", g_variant_new("(u)", id), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, state_->cancellable.get(), nullptr, nullptr);
}

}  // namespace vantu
