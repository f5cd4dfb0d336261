#pragma once
// The macOS programs the start-up runs, on Linux: loading the login item with "launchctl"
// becomes writing the XDG autostart entry that the desktop starts at login (unloading it removes
// the entry), "killall Dock" has no Dock to restart, and the audio player "afplay" is
// GStreamer's command-line player. Every other program runs for real.
#include <functional>

#include "platform/process_runner.hpp"

namespace vantu {

class MacProgramStandIns final : public ProcessRunner {
 public:
  using EntryStep = std::function<std::expected<void, std::string>()>;

  MacProgramStandIns(ProcessRunner& real, EntryStep write_autostart_entry, EntryStep remove_autostart_entry)
      : real_(real), write_(std::move(write_autostart_entry)), remove_(std::move(remove_autostart_entry)) {}

  std::expected<ProcessExit, std::string> run(const std::string& program,
                                              const std::vector<std::string>& args) override;
  std::expected<pid_t, std::string> start(const std::string& program,
                                          const std::vector<std::string>& args) override;

 private:
  ProcessRunner& real_;
  EntryStep write_, remove_;
};

}  // namespace vantu
