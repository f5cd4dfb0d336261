/*
 * Listens on a loopback port the kernel picks and serves one connection at a time on its own
 * thread. Each connection is read until a blank line ends the request header or the client stops
 * sending, then answered with the fixed text if there is one, and closed. The destructor shuts the
 * listener, so the blocked accept fails, the loop returns, and the join can finish.
 */
#pragma once
// RawPeer's socket work (declared in fake_cloud.hpp).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vantu::testing {

inline RawPeer::RawPeer(std::string answer) : answer_(std::move(answer)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The address has port 0, so bind takes any free port and getsockname then reads back the one
  // chosen.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("raw peer: cannot listen");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { loop(); });
}

inline RawPeer::~RawPeer() {
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  if (thread_.joinable()) thread_.join();
}

inline void RawPeer::loop() {
  for (;;) {
    const int conn = ::accept(listener_, nullptr, nullptr);
    if (conn < 0) return;
    std::string seen;
    char buffer[4096];
    while (seen.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::read(conn, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<size_t>(n));
    }
    // An empty answer closes the connection without replying.
    if (!answer_.empty()) (void)!::write(conn, answer_.data(), answer_.size());
    ::shutdown(conn, SHUT_RDWR);
    ::close(conn);
  }
}

}  // namespace vantu::testing
