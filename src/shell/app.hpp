#pragma once
// The web-view application: the window "main" with its page, the bridge, the event loop.
#include <glib.h>

#include <functional>
#include <memory>

#include "config/app_config.hpp"
#include "lib/context.hpp"
#include "shell/builtins.hpp"
#include "shell/events.hpp"
#include "shell/gtk_window.hpp"
#include "shell/page_notifications.hpp"
#include "shell/services/event_service.hpp"
#include "shell/webview.hpp"

namespace vantu {

// Everything the builder needs besides the generated configuration.
struct AppDescription {
  // Runs once on the main thread when the loop is ready.
  std::function<void(class Application&)> setup;
  BuiltinRegistry builtins;                  // the shell's built-in operations
  std::unique_ptr<CapabilityCheck> capabilities;
  std::function<void(const std::string&)> open_external;  // web links the page hands out
};

class Application final : public WindowHost {
 public:
  // Main thread. Creates the windows of the configuration and loads their pages.
  Application(AppContext context, AppDescription description);
  ~Application() override;

  ShellWindow* find(const std::string& label) override;
  CommandContext& commands() { return commands_; }
  const AppContext& context() const { return context_; }

  // Runs the event loop on the calling (main) thread until quit; answers the exit code.
  int run();
  // Any thread.
  void quit(int exit_code);

 private:
  AppContext context_;
  AppDescription description_;
  std::shared_ptr<services::EventListeners> listeners_ = std::make_shared<services::EventListeners>();
  CommandContext commands_;
  std::unique_ptr<WebViewEventSink> events_;
  std::unique_ptr<PageHost> pages_;
  std::unique_ptr<PageNotifications> notifications_;
  std::unique_ptr<GtkShellWindow> main_window_;
  GMainLoop* loop_ = nullptr;
  int exit_code_ = 0;
};

}  // namespace vantu
