#include "platform/relaunch.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <string_view>
#include <thread>

namespace vantu {
namespace {

// Child processes of the old image, handed over through the environment of the exec.
constexpr const char* kInheritedChildren = "VANTU_INHERITED_CHILDREN";

std::vector<pid_t> own_children() {
  std::vector<pid_t> out;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return out;
  while (dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream children(std::string("/proc/self/task/") + task->d_name + "/children");
    pid_t pid = 0;
    while (children >> pid) out.push_back(pid);
  }
  closedir(tasks);
  return out;
}

}  // namespace

std::optional<LaunchCommand> current_launch_command() {
  LaunchCommand command;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  command.executable = exe.string();
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string argument;
  while (std::getline(cmdline, argument, '\0')) command.arguments.push_back(argument);
  if (command.arguments.empty()) command.arguments.push_back(command.executable);
  return command;
}

std::string exec_fresh_copy(const LaunchCommand& command) {
  std::string children;
  for (pid_t pid : own_children()) children += (children.empty() ? "" : ",") + std::to_string(pid);
  // Other threads may still read the environment: the new one is built aside, not set here.
  std::vector<char*> environment;
  const std::string prefix = std::string(kInheritedChildren) + "=";
  for (char** entry = environ; *entry; ++entry)
    if (!std::string_view(*entry).starts_with(prefix)) environment.push_back(*entry);
  std::string handed_over = prefix + children;
  if (!children.empty()) environment.push_back(handed_over.data());
  environment.push_back(nullptr);

  // Whatever was opened without close-on-exec (by us or a library) must not reach the new image.
  if (syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < 65536; ++fd) {
      const int flags = fcntl(fd, F_GETFD);
      if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
  }
  std::vector<char*> argv;
  for (const auto& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execve(command.executable.c_str(), argv.data(), environment.data());
  return std::string("exec failed: ") + std::strerror(errno);
}

void reap_inherited_children() {
  const char* list = std::getenv(kInheritedChildren);
  if (list == nullptr) return;
  std::vector<pid_t> pids;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long pid = std::strtol(item.c_str(), &end, 10);
    if (end != item.c_str() && *end == '\0' && pid > 0) pids.push_back(static_cast<pid_t>(pid));
  }
  unsetenv(kInheritedChildren);
  if (pids.empty()) return;
  // Each wait names its own child, so the waits of the new image's own children are untouched.
  std::thread([pids] {
    for (pid_t pid : pids) {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }).detach();
}

}  // namespace vantu
