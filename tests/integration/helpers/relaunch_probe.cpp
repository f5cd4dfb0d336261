// A program that restarts itself the way the bar does, to show what the fresh copy finds: the
// same process, its lock file free again although the old image never closed it, and the old
// image's child reaped. Usage: relaunch_probe <lock file> <report file>.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/relaunch.hpp"

extern char** environ;

namespace {

// 'Z' for a zombie, '-' when the process is gone.
char state_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '-';
  const size_t paren = line.rfind(')');
  return paren == std::string::npos || paren + 2 >= line.size() ? '?' : line[paren + 2];
}

}  // namespace

int main(int argc, char** argv) {
  vantu::reap_inherited_children();
  if (argc < 3) return 2;
  const std::string lock_path = argv[1], report_path = argv[2];

  if (argc == 3) {
    // First image: hold the lock on a descriptor opened without close-on-exec, start a short
    // child, then restart.
    auto command = vantu::current_launch_command();
    if (!command) return 3;
    pid_t child = 0;
    char sleep_arg[] = "sleep", duration[] = "0.3";
    char* child_argv[] = {sleep_arg, duration, nullptr};
    if (posix_spawnp(&child, "sleep", nullptr, nullptr, child_argv, environ) != 0) return 5;
    const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) return 4;
    command->arguments = {argv[0], lock_path, report_path, std::to_string(getpid()), std::to_string(child)};
    std::ofstream(report_path) << "exec failed: " << vantu::exec_fresh_copy(*command) << "\n";
    return 6;
  }

  // Fresh image.
  std::ofstream report(report_path);
  report << "same_pid " << (std::to_string(getpid()) == argv[3] ? "yes" : "no") << "\n";
  const int lock = open(lock_path.c_str(), O_RDWR | O_CLOEXEC);
  report << "lock " << (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0 ? "taken" : "held") << "\n";
  const pid_t child = static_cast<pid_t>(std::stol(argv[4]));
  char state = state_of(child);
  for (int i = 0; i < 200 && state != '-'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    state = state_of(child);
  }
  report << "old_child " << (state == '-' ? "reaped" : std::string("left in state ") + state) << "\n";
  return 0;
}
