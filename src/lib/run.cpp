#include "lib/run.hpp"

#include <gtk/gtk.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "auth/session_check.hpp"
#include "commands/window/focus_handler.hpp"
#include "config/app_config.hpp"
#include "config/settings.hpp"
#include "lib/dock_recent_apps.hpp"
#include "lib/env_files.hpp"
#include "lib/home_folder.hpp"
#include "lib/login_item.hpp"
#include "lib/platform_services.hpp"
#include "lib/process_lock.hpp"
#include "lib/runtime.hpp"
#include "lib/second_instance.hpp"
#include "lib/setup.hpp"
#include "platform/mac_stand_ins.hpp"
#include "platform/relaunch.hpp"
#include "shell/app.hpp"
#include "shell/engine_environment.hpp"
#include "shell/single_instance.hpp"
#include "shell/startup_trace.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr size_t kConfigThreadStack = 8 * 1024 * 1024;

[[noreturn]] void fatal(const std::string& message) {
  print_stderr_line(message);
  std::abort();
}

// Builds the configuration on its own thread with an 8 MiB stack and waits for it.
AppContext build_context_on_big_stack() {
  struct Job {
    std::optional<AppContext> context;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kConfigThreadStack);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attr,
      [](void* p) -> void* {
        static_cast<Job*>(p)->context = build_app_context();
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attr);
  if (started != 0) fatal("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
  return std::move(*job.context);
}

}  // namespace

void run() {
  startup_mark("main");
  // A restart replaced the old process image with this one; its children are still ours.
  reap_inherited_children();
  // Taken first: an update may replace the file while the program runs.
  const std::optional<LaunchCommand> launch = current_launch_command();

  // 1. Environment files, while the process is still single-threaded.
  ProcessEnvTarget environment;
  load_env_files(EnvFileSearch::for_this_process(), environment);
  load_builtin_defaults(default_defaults_file());
  set_engine_environment();

  // 2. One instance only: a later launch hands over to the running one and ends here.
  const SingletonPaths singleton = singleton_paths(Identity{}.bundle_identifier);
  process_lock_step(singleton);

  // 3-4. Platform services, the setup step and the command router (the router is the bridge's
  // fall-through for every name that is not a built-in operation). Keep-above/below and focus
  // stealing need X11 (XWayland on a Wayland desktop).
  gdk_set_allowed_backends("x11");
  gtk_init(nullptr, nullptr);
  startup_mark("gtk-init");
  AppDescription description;
  auto process = std::make_shared<services::ProcessControl>(launch);
  const std::string program = launch ? launch->executable : "";
  // One login item for start-up and the launch-at-login switch. On Linux, loading it with
  // "launchctl" writes its XDG autostart entry, and there is no Dock for "killall" to restart.
  auto login_item = std::make_shared<const services::LoginItem>(services::login_item_paths, program);
  register_platform_services(description, process, login_item);
  auto programs = std::make_shared<MacProgramStandIns>(
      system_process_runner(), [login_item] { return login_item->load(); },
      [login_item] { return login_item->unload(); });
  description.setup = [programs, login_item](Application& app) {
    CommandContext& ctx = app.commands();
    SetupSteps steps;
    steps.tidy_dock_recent_apps = [programs] {
      tidy_dock_recent_apps(*programs, home_folder(), Identity{}.bundle_identifier);
    };
    steps.rewrite_login_item = [programs, login_item] { rewrite_login_item(*login_item, *programs); };
    steps.register_focus_handler = [&ctx](ShellWindow& window) { register_focus_handler(ctx, window); };
    steps.start_session_check = [&ctx] {
      startup_session_check(auth_context(ctx), [](std::chrono::milliseconds delay, std::function<void()> task) {
        spawn_task_after(delay, std::move(task));
      });
    };
    setup_hook(ctx, steps);
  };

  // 5. The configuration, on its own thread; the updater reads its section of it.
  AppContext context = build_context_on_big_stack();
  startup_mark("config-built");
  register_updater(description, context, program);

  // 6. The application; it lives until the process ends. The single-instance service checks its
  // socket first: it is the only guard when the lock file could not be had.
  std::unique_ptr<SingleInstanceService> single_instance;
  if (SingleInstanceService::claim(singleton.socket, this_launch(), single_instance) ==
      SingleInstanceService::Claim::HandedOver) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  auto* app = new Application(std::move(context), std::move(description));
  if (single_instance) {
    single_instance->serve([app](const std::vector<std::string>& args, const std::string& cwd) {
      on_second_instance(app->commands(), args, cwd);
    });
  }
  process->bind_quit([app](int exit_code) { app->quit(exit_code); });
  app->commands().speech->programs = programs.get();

  // 7. The event loop; the setup step runs once it is ready.
  const int code = app->run();
  // No player outlives the bar, nor survives into a restarted one.
  stop_playback(*app->commands().speech);
  single_instance.reset();  // a normal exit removes the socket file
  std::fflush(nullptr);
  if (auto restart = process->pending_restart()) {
    log_line("[process] 重启: {}", restart->executable);
    std::fflush(nullptr);
    const std::string failure = exec_fresh_copy(*restart);
    log_line("[process] 重启失败: {}", failure);
    std::fflush(nullptr);
    std::_Exit(1);
  }
  // Detached threads may still be running: leave without unwinding.
  std::_Exit(code);
}

}  // namespace vantu
