#pragma once
// The built-in process service: exit with a code, or restart (the event loop ends, then a fresh
// copy of the program replaces the process; see platform/relaunch.hpp).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/relaunch.hpp"
#include "shell/builtins.hpp"

namespace vantu::services {

class ProcessControl {
 public:
  explicit ProcessControl(std::optional<LaunchCommand> command) : command_(std::move(command)) {}

  // How the event loop is ended (set once the application exists). Any thread.
  void bind_quit(std::function<void(int exit_code)> quit);
  void exit(int exit_code);
  // Ends the loop for a restart; fails at once (and leaves the loop running) when there is no
  // program to start again.
  Status restart();
  // Asked by start-up once the loop has ended.
  std::optional<LaunchCommand> pending_restart() const;

 private:
  mutable std::mutex lock_;
  std::function<void(int)> quit_;
  std::optional<LaunchCommand> command_;
  bool restart_ = false;
};

void register_process_service(BuiltinRegistry& registry, std::shared_ptr<ProcessControl> process);

}  // namespace vantu::services
