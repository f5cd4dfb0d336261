/*
 * Writes a file whole. create opens a fresh temporary file beside the target, write fills it, and
 * commit syncs it, closes it and renames it over the target. The destructor closes the descriptor
 * and removes the temporary file unless commit finished. replace_file chains the three steps.
 */
#include "platform/pending_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "util/try.hpp"

namespace vantu {
namespace {

std::string system_error_text(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string random_suffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  // 48 random bits as twelve zero-padded hex digits, so a target config.json gets a name like
  // ".config.json.<12 hex>.tmp".
  return fmt::format("{:012x}", generator() & 0xffffffffffffULL);
}

}  // namespace

std::expected<PendingFile, std::string> PendingFile::create(const std::filesystem::path& target,
                                                            std::optional<mode_t> mode) {
  const auto folder = target.parent_path();
  const std::string name = target.filename().string();
  // O_EXCL makes a name clash fail with EEXIST, and then another random name is tried. After 16
  // clashes EEXIST itself is reported.
  for (int attempt = 0; attempt < 16; ++attempt) {
    auto temp = folder / fmt::format(".{}.{}.tmp", name, random_suffix());
    // The umask applies to 0666, as for a file created in place.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::unexpected(system_error_text(errno));
    }
    // The object is built before fchmod, so a failed fchmod still has the destructor close and
    // unlink the temporary file.
    PendingFile file(target, std::move(temp), fd);
    if (mode && ::fchmod(fd, *mode) != 0) return std::unexpected(system_error_text(errno));
    return file;
  }
  return std::unexpected(system_error_text(EEXIST));
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(other.fd_), committed_(other.committed_) {
  other.fd_ = -1;
  // Marking the moved-from object committed stops its destructor from unlinking a path that now
  // belongs to the new object.
  other.committed_ = true;  // nothing left for the moved-from object to clean up
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

std::expected<void, std::string> PendingFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_error_text(errno));
    }
    // A short write advances past the n bytes written and loops for the rest; EINTR retries the
    // same bytes.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::expected<void, std::string> PendingFile::commit() {
  if (::fsync(fd_) != 0) return std::unexpected(system_error_text(errno));
  // fd_ becomes -1 before close, so the destructor never closes it twice. If close or rename
  // fails, committed_ stays false and the destructor removes the temporary file.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return std::unexpected(system_error_text(errno));
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return std::unexpected(system_error_text(errno));
  committed_ = true;
  return {};
}

std::expected<void, std::string> replace_file(const std::filesystem::path& target, std::string_view bytes,
                                              std::optional<mode_t> mode) {
  VANTU_TRY(PendingFile file, PendingFile::create(target, mode));
  VANTU_TRY_VOID(file.write(bytes));
  return file.commit();
}

}  // namespace vantu
