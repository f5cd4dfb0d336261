// Diagnostic lines on a standard error that other processes write to as well: the bar's web
// process sends its console lines down the same pipe, and no line may be cut by another's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "util/log.hpp"

namespace vantu {
namespace {

constexpr int kLinesEach = 20000;

// Line `i` of writer `tag`: its length varies, so that lines straddle every boundary of the pipe.
std::string line_of(char tag, int i) { return fmt::format("[{}] {} {}", tag, i, std::string(i % 240, tag)); }

// A child that writes its lines to `fd` as its standard error, then ends.
pid_t start_writer(int fd, char tag) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  dup2(fd, STDERR_FILENO);
  for (int i = 0; i < kLinesEach; ++i) print_stderr_line(line_of(tag, i));
  _exit(0);
}

TEST(StderrLines, EveryLineArrivesWholeWhileAnotherProcessWritesToTheSamePipe) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  constexpr std::array<char, 2> kWriters{'a', 'b'};
  std::vector<pid_t> writers;
  for (char tag : kWriters) writers.push_back(start_writer(pipe_fds[1], tag));
  close(pipe_fds[1]);

  std::string received;
  char buffer[65536];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      ASSERT_EQ(errno, EINTR);
      continue;
    }
    received.append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Each writer's lines, each whole, and nothing else.
  std::map<char, int> whole;
  std::string cut;
  int cut_count = 0;
  size_t start = 0;
  for (size_t end; (end = received.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = received.substr(start, end - start);
    char tag = 0;
    int i = -1;
    if (std::sscanf(line.c_str(), "[%c] %d", &tag, &i) == 2 && line == line_of(tag, i)) {
      ++whole[tag];
    } else if (++cut_count <= 3) {
      cut += line.substr(0, 120) + "\n";
    }
  }
  EXPECT_EQ(start, received.size()) << "the output ends inside a line";
  EXPECT_EQ(cut_count, 0) << "lines cut by the other writer, for example:\n" << cut;
  for (char tag : kWriters) EXPECT_EQ(whole[tag], kLinesEach) << "whole lines of writer " << tag;
}

}  // namespace
}  // namespace vantu
