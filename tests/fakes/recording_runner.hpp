#pragma once
// A stand-in for the child-process runner: records every program with its arguments and answers
// from a table keyed by the program and its first argument ("launchctl bootstrap").
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/process_runner.hpp"

namespace vantu::testing {

struct RecordedRun {
  std::string program;
  std::vector<std::string> args;
  bool operator==(const RecordedRun&) const = default;
};

class RecordingRunner final : public ProcessRunner {
 public:
  // Answers for "program first-argument" (or "program" alone); anything else exits with 0.
  std::map<std::string, std::expected<ProcessExit, std::string>> answers;

  std::expected<ProcessExit, std::string> run(const std::string& program,
                                              const std::vector<std::string>& args) override {
    std::lock_guard guard(lock_);
    runs_.push_back({program, args});
    if (!args.empty())
      if (auto it = answers.find(program + " " + args.front()); it != answers.end()) return it->second;
    if (auto it = answers.find(program); it != answers.end()) return it->second;
    return ProcessExit{0};
  }

  std::vector<RecordedRun> runs() const {
    std::lock_guard guard(lock_);
    return runs_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<RecordedRun> runs_;
};

}  // namespace vantu::testing
