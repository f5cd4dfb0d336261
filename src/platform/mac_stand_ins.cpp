#include "platform/mac_stand_ins.hpp"

namespace vantu {
namespace {

// Turns an autostart step into a process result: success looks like exit status 0, and a failure
// keeps its text as the error.
std::expected<ProcessExit, std::string> exited_after(const std::expected<void, std::string>& step) {
  if (!step) return std::unexpected(step.error());
  return ProcessExit{0};
}

}  // namespace

std::expected<ProcessExit, std::string> MacProgramStandIns::run(const std::string& program,
                                                                const std::vector<std::string>& args) {
  // The first argument is the verb; with no arguments it is empty, so a bare launchctl reaches the
  // error below.
  const std::string verb = args.empty() ? std::string() : args.front();
  if (program == "launchctl") {
    if (verb == "bootstrap") return exited_after(write_());
    if (verb == "bootout") return exited_after(remove_());
    // The entry is enabled as it is written.
    if (verb == "enable") return ProcessExit{0};
    return std::unexpected(std::string("launchctl has no counterpart here for ") + verb);
  }
  if (program == "killall" && verb == "Dock") return ProcessExit{0};
  return real_.run(program, args);
}

std::expected<pid_t, std::string> MacProgramStandIns::start(const std::string& program,
                                                            const std::vector<std::string>& args) {
  if (program == "afplay") {
    // Plays the file to its end and exits, without reading keys from the terminal.
    std::vector<std::string> player_args{"--no-interactive", "-q"};
    player_args.insert(player_args.end(), args.begin(), args.end());
    // For example, afplay with song.aiff starts gst-play-1.0 with --no-interactive -q song.aiff.
    return real_.start("gst-play-1.0", player_args);
  }
  return real_.start(program, args);
}

}  // namespace vantu
