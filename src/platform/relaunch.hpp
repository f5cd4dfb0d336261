#pragma once
// Restarting the program in place: the same process is replaced by a fresh copy of the
// executable, so nothing of the old image (its single-instance lock and socket, its windows,
// its threads) is left for the new one to trip over.
#include <optional>
#include <string>
#include <vector>

namespace vantu {

struct LaunchCommand {
  std::string executable;              // absolute path, as it was at start
  std::vector<std::string> arguments;  // argv, the program name first
};

// The running program's executable path and arguments. Read it at start: an update replaces
// the file, and the restart must start the new one by its path.
std::optional<LaunchCommand> current_launch_command();

// Replaces this process with a fresh copy of `command`. Every descriptor above standard error is
// made close-on-exec first, so the exec itself releases every lock and socket; the children of
// this image are left to the new one to reap. Answers only on failure, with the reason.
std::string exec_fresh_copy(const LaunchCommand& command);

// In a process started by exec_fresh_copy: reaps the previous image's children as they end.
// Call once at start, while the process is still single-threaded.
void reap_inherited_children();

}  // namespace vantu
