#include "platform/process_runner.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace vantu {
namespace {

std::string system_error_text(int code) { return std::error_code(code, std::generic_category()).message(); }

class SpawnRunner final : public ProcessRunner {
 public:
  std::expected<ProcessExit, std::string> run(const std::string& program,
                                              const std::vector<std::string>& args) override {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // glibc reports a failed exec (a missing program) as the spawn's own result.
    if (const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ))
      return std::unexpected(system_error_text(failed));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return std::unexpected(system_error_text(errno));
    }
    if (WIFEXITED(status)) return ProcessExit{WEXITSTATUS(status)};
    return ProcessExit{std::nullopt};
  }
};

}  // namespace

ProcessRunner& system_process_runner() {
  static SpawnRunner runner;
  return runner;
}

std::string describe_exit_code(const ProcessExit& exit) {
  return exit.code ? fmt::format("Some({})", *exit.code) : std::string("None");
}

}  // namespace vantu
