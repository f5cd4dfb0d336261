#pragma once
// Captures what the code under test writes to standard error, as lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantu::testing {

class StderrLines {
 public:
  StderrLines() { ::testing::internal::CaptureStderr(); }
  StderrLines(const StderrLines&) = delete;
  StderrLines& operator=(const StderrLines&) = delete;
  ~StderrLines() {
    if (!taken_) (void)::testing::internal::GetCapturedStderr();
  }

  // Stops capturing and answers the lines written meanwhile.
  std::vector<std::string> take() {
    taken_ = true;
    std::istringstream in(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  bool taken_ = false;
};

}  // namespace vantu::testing
