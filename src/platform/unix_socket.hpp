#pragma once
// Unix-domain stream sockets: connecting, knowing who is on the other end, writing in full.
#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "util/unique_fd.hpp"

namespace vantu {

// A close-on-exec stream socket connected to `path`; the error tells a refused connection
// (ECONNREFUSED) from a missing socket (ENOENT) and a path too long for a socket address.
std::expected<UniqueFd, std::error_code> connect_unix(const std::filesystem::path& path);

// A close-on-exec stream socket bound to `path` (not yet listening).
std::expected<UniqueFd, std::error_code> bind_unix(const std::filesystem::path& path);

// The user id of the process on the other end (SO_PEERCRED).
std::optional<uid_t> peer_uid(int fd);
bool peer_is_same_user(int fd);

// Writes every byte: an interrupted write is retried, a partial one goes on with the rest; any
// other error or a write that takes no byte stops it. Never raises SIGPIPE. Answers whether all
// bytes were written.
bool write_all(int fd, std::string_view bytes);

}  // namespace vantu
