#pragma once
// Collects the diagnostic lines written to standard error while it lives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantu::testing {

class LogCapture {
 public:
  LogCapture() { ::testing::internal::CaptureStderr(); }
  ~LogCapture() {
    if (!stopped_) (void)::testing::internal::GetCapturedStderr();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Ends the capture; answers the lines written so far.
  std::vector<std::string> lines() {
    if (!stopped_) {
      text_ = ::testing::internal::GetCapturedStderr();
      stopped_ = true;
    }
    std::vector<std::string> out;
    std::istringstream in(text_);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  bool stopped_ = false;
  std::string text_;
};

}  // namespace vantu::testing
