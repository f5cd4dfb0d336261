/*
 * Holds what the process service needs to end the program: a quit callback bound once the
 * application exists, and the launch command used for a restart. exit and restart hold the lock
 * only while they read or set this state, and quit is called after the lock is released. A restart
 * only sets a flag and ends the loop; start-up reads pending_restart afterwards to start the
 * program again.
 */
#include "shell/services/process_service.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {

void ProcessControl::bind_quit(std::function<void(int)> quit) {
  std::lock_guard guard(lock_);
  quit_ = std::move(quit);
}

void ProcessControl::exit(int exit_code) {
  std::function<void(int)> quit;
  {
    std::lock_guard guard(lock_);
    // Copied under the lock and called after it is released, so a quit that calls back into
    // bind_quit or pending_restart cannot deadlock on the non-recursive mutex.
    quit = quit_;
  }
  // Before bind_quit has run, exit does nothing.
  if (quit) quit(exit_code);
}

Status ProcessControl::restart() {
  {
    std::lock_guard guard(lock_);
    if (!command_) return std::unexpected(std::string("cannot restart: the program's own path is unknown"));
    // Checked now so that a missing or non-executable program fails the call while the loop is
    // still running, rather than after the loop has ended.
    if (access(command_->executable.c_str(), X_OK) != 0)
      return std::unexpected(fmt::format("cannot restart: {} is not executable", command_->executable));
    if (!quit_) return std::unexpected(std::string("cannot restart: the application is not running"));
    // Set before quitting, so pending_restart already sees it when the loop ends.
    restart_ = true;
  }
  exit(0);
  return {};
}

std::optional<LaunchCommand> ProcessControl::pending_restart() const {
  std::lock_guard guard(lock_);
  if (!restart_) return std::nullopt;
  return command_;
}

void register_process_service(BuiltinRegistry& registry, std::shared_ptr<ProcessControl> process) {
  add_sync(registry, "process|exit", [process](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(auto code, args.option_i32("code"));
    // A missing code exits with 0.
    process->exit(code.value_or(0));
    return Json(nullptr);
  });
  add_sync(registry, "process|restart", [process](const Args&, BuiltinCall&) { return done(process->restart()); });
}

}  // namespace vantu::services
