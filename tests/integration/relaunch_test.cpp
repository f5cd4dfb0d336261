// A restart replaces the process with a fresh copy that finds its lock free and leaves no
// zombie of the old image behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(Relaunch, FreshCopyTakesTheLockTheOldImageHeldAndReapsItsChild) {
  const fs::path dir = fs::temp_directory_path() / ("vantu-relaunch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string lock = (dir / "singleton.lock").string(), report = (dir / "report").string();

  const pid_t pid = fork();
  if (pid == 0) {
    execl(VANTU_RELAUNCH_PROBE, VANTU_RELAUNCH_PROBE, lock.c_str(), report.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
  EXPECT_EQ(text.str(), "same_pid yes\nlock taken\nold_child reaped\n");
  fs::remove_all(dir);
}

}  // namespace
