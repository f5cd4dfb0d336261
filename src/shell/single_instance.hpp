#pragma once
// The shell's single-instance service: a Unix socket on which the running instance hears of
// every later launch. A launch that finds a running instance hands over and ends.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/unique_fd.hpp"

namespace vantu {

struct HandOver {
  std::string cwd;
  std::vector<std::string> args;
};

// The working directory, two NUL bytes, then the arguments joined with two NUL bytes.
std::string hand_over_message(const HandOver& launch);
HandOver parse_hand_over(std::string_view message);

// This process's working directory and arguments.
HandOver this_launch();

class SingleInstanceService {
 public:
  using Handler = std::function<void(const std::vector<std::string>& args, const std::string& cwd)>;

  enum class Claim {
    Listening,    // this is the first instance: the service is ready to serve
    HandedOver,   // a running instance of this user took the hand-over: end with status 0
    Unavailable,  // the socket cannot be used: go on without the service
  };

  // Connects to the socket: a running instance of this user gets `launch`; otherwise a socket
  // file left behind by a crash is removed and the service listens (0600, close-on-exec).
  static Claim claim(const std::filesystem::path& socket, const HandOver& launch,
                     std::unique_ptr<SingleInstanceService>& service);

  // Starts taking hand-overs: only from this user's processes, each message read to the end of
  // the connection within a size and time bound (an empty one is no hand-over); `handler` runs
  // on a worker of the runtime.
  void serve(Handler handler);

  // Stops listening and removes the socket file when it is still this service's.
  ~SingleInstanceService();
  SingleInstanceService(const SingleInstanceService&) = delete;
  SingleInstanceService& operator=(const SingleInstanceService&) = delete;

  static constexpr size_t kMaxMessageBytes = 64 * 1024;

 private:
  struct Listener;
  SingleInstanceService(std::filesystem::path socket, UniqueFd fd, dev_t device, ino_t inode);

  std::filesystem::path socket_;
  UniqueFd fd_;  // until serve() hands it to the listener
  dev_t device_;
  ino_t inode_;
  std::shared_ptr<Listener> listener_;
};

}  // namespace vantu
