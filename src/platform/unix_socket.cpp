/*
 * Creates Unix-domain stream sockets for a filesystem path, either connected or bound, and checks
 * and writes to them. Both entry points share `address_of` for validating the path and
 * `new_socket` for a close-on-exec descriptor, which is held in a UniqueFd from the start.
 * Failures are errno values as generic-category error codes.
 */
#include "platform/unix_socket.hpp"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

namespace vantu {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

std::expected<sockaddr_un, std::error_code> address_of(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The copy includes the terminating NUL, so a path of exactly sizeof(sun_path) bytes is refused
  // as too long, and so is an empty one.
  if (text.empty() || text.size() >= sizeof(address.sun_path))
    return std::unexpected(std::make_error_code(std::errc::filename_too_long));
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

std::expected<UniqueFd, std::error_code> new_socket() {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return std::unexpected(last_error());
  return fd;
}

}  // namespace

std::expected<UniqueFd, std::error_code> connect_unix(const std::filesystem::path& path) {
  auto address = address_of(path);
  if (!address) return std::unexpected(address.error());
  auto fd = new_socket();
  if (!fd) return fd;
  int rc;
  do {
    // Only an interrupted connect is retried; every other error ends the attempt with that errno.
    rc = ::connect(fd->get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return std::unexpected(last_error());
  return fd;
}

std::expected<UniqueFd, std::error_code> bind_unix(const std::filesystem::path& path) {
  auto address = address_of(path);
  if (!address) return std::unexpected(address.error());
  auto fd = new_socket();
  if (!fd) return fd;
  if (::bind(fd->get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0)
    return std::unexpected(last_error());
  return fd;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  // A short or failed answer gives no uid rather than a partly filled one.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
    return std::nullopt;
  return credentials.uid;
}

bool peer_is_same_user(int fd) {
  auto uid = peer_uid(fd);
  // Compared with the effective uid; a peer whose uid cannot be read counts as a different user.
  return uid && *uid == ::geteuid();
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    // A send that takes no byte is treated as failure, which prevents a loop that makes no
    // progress.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace vantu
