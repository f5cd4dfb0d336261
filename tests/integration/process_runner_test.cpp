// The real child-process runner: argument vectors, exit codes, signals, missing programs.
#include <gtest/gtest.h>

#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "platform/process_runner.hpp"

namespace vantu {
namespace {

// Three runs through the shared system runner: a nonzero exit keeps its code, a death by signal
// has no code and is described as "None", and a program that cannot start fails the run itself
// with the system's error text.
TEST(ProcessRunnerTest, ReportsExitCodesSignalsAndStartFailures) {
  ProcessRunner& runner = system_process_runner();

  auto exited = runner.run("sh", {"-c", "exit 3"});
  ASSERT_TRUE(exited);
  EXPECT_EQ(exited->code, 3);
  EXPECT_EQ(describe_exit_code(*exited), "Some(3)");

  // kill -9 $$ makes the shell signal itself, so it never exits normally.
  auto killed = runner.run("sh", {"-c", "kill -9 $$"});
  ASSERT_TRUE(killed);
  EXPECT_EQ(killed->code, std::nullopt);
  EXPECT_EQ(describe_exit_code(*killed), "None");

  auto missing = runner.run("vantu-no-such-program", {});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST(ProcessRunnerTest, ArgumentsReachTheProgramAsTheyStandWithoutAShell) {
  testing::TempDir folder;
  const auto out = folder.path() / "argument";
  const std::string tricky = "a b; $HOME `id` 'q' \"d\" * > x";
  // After the sh -c script come $0, $1 and $2; the script writes $1 unchanged into the file named
  // by $2, so a match shows the tricky text arrived as one argument, neither split nor expanded.
  auto ran = system_process_runner().run("sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", tricky, out.string()});
  ASSERT_TRUE(ran);
  EXPECT_TRUE(ran->success());
  EXPECT_EQ(testing::read_file(out), tricky);
}

}  // namespace
}  // namespace vantu
