#include "shell/app.hpp"

#include <glib-unix.h>

#include <cstdlib>

#include "config/page_runtime.hpp"
#include "shell/bridge_trace.hpp"
#include "shell/main_thread.hpp"
#include "shell/page_notifications.hpp"
#include "shell/quit_shortcut.hpp"
#include "shell/services/core_services.hpp"
#include "shell/test_hooks.hpp"

namespace vantu {
namespace {

// Refuses everything until a grant set is configured.
class DenyAll final : public CapabilityCheck {
 public:
  bool allows(std::string_view, std::string_view, std::string_view) const override { return false; }
  bool knows(std::string_view) const override { return false; }
};

bool env_flag(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string_view(value) != "0";
}

}  // namespace

Application::Application(AppContext context, AppDescription description)
    : context_(std::move(context)), description_(std::move(description)) {
  if (!description_.capabilities) description_.capabilities = std::make_unique<DenyAll>();
  MainThread::instance().bind(g_main_context_default());
  if (bridge_trace_on()) trace_busy_spells(g_main_context_default());
  loop_ = g_main_loop_new(nullptr, FALSE);

  events_ = std::make_unique<WebViewEventSink>(*this);
  commands_.windows = this;
  commands_.events = events_.get();
  // The application menu's Quit and its shortcut end the application alike.
  auto quit_app = [this] { quit(0); };
  services::register_core_services(description_.builtins, context_.identity, listeners_, quit_app);

  WebViewOptions options;
  options.data_dir = default_web_data_dir(context_.identity.bundle_identifier);
  options.cache_dir = default_web_cache_dir(context_.identity.bundle_identifier);
  options.developer_extras = env_flag("VANTU_DEVTOOLS");
  const auto test_hooks = test_hooks_from_env();
  // With the developer switch on (or under the whole-app tests) the console goes to stdout.
  options.console_to_stdout = options.developer_extras || test_hooks.has_value();
  options.page_world_scripts.push_back(page_runtime_script());
  if (test_hooks) options.page_world_scripts.push_back(test_hook_page_script(*test_hooks));
  options.open_external = description_.open_external;
  pages_ = std::make_unique<PageHost>(options);
  notifications_ = std::make_unique<PageNotifications>(
      context_.identity.product_name, [this](const UnshownNotification& unshown) {
        (void)emit_event_to_all(*events_, kNotificationFailedEvent,
                                Json{{"title", unshown.title}, {"body", unshown.body}, {"tag", unshown.tag}});
      });

  for (const WindowConfig& config : context_.windows) {
    if (config.label != "main") continue;  // the bar is the application's only window
    WebKitWebView* view = pages_->create_view();
    // The page is asked for first: the web process starts now and gets going while the window
    // and the rest are set up. Nothing of the page reaches this process before the event loop
    // runs, and by then the bridge below is attached.
    notifications_->serve(view);
    pages_->load(view);
    main_window_ = std::make_unique<GtkShellWindow>(config, view);
    main_window_->set_icon(context_.default_icon);
    main_window_->on_closed(quit_app);
    install_quit_shortcut(main_window_->gtk_window(), quit_app);
    services::forward_window_events(*main_window_, listeners_, *events_);
    pages_->attach_bridge(view, *main_window_,
                          BridgeServices{commands_, description_.builtins, *description_.capabilities});
    if (test_hooks) install_test_hook_signal(*test_hooks, *main_window_);
  }
}

Application::~Application() {
  main_window_.reset();
  if (loop_) g_main_loop_unref(loop_);
}

ShellWindow* Application::find(const std::string& label) {
  if (main_window_ && main_window_->label() == label) return main_window_.get();
  return nullptr;
}

int Application::run() {
  if (description_.setup) {
    g_idle_add_full(G_PRIORITY_HIGH,
                    [](gpointer self) -> gboolean {
                      auto* app = static_cast<Application*>(self);
                      app->description_.setup(*app);
                      return G_SOURCE_REMOVE;
                    },
                    this, nullptr);
  }
  // A polite stop (Ctrl+C, a service manager) ends the loop like a normal quit.
  auto on_signal = [](gpointer self) -> gboolean {
    static_cast<Application*>(self)->quit(0);
    return G_SOURCE_CONTINUE;
  };
  g_unix_signal_add(SIGINT, on_signal, this);
  g_unix_signal_add(SIGTERM, on_signal, this);
  g_main_loop_run(loop_);
  MainThread::instance().close();
  return exit_code_;
}

void Application::quit(int exit_code) {
  post_to_main([this, exit_code] {
    exit_code_ = exit_code;
    g_main_loop_quit(loop_);
  });
}

}  // namespace vantu
