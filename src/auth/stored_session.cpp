/*
 * Keeps the signed-in session in two places: a credential-store item and a backup file readable
 * only by the owner. Saving writes both and fails only when both fail. Loading prefers the store
 * and copies a file-restored session back into it. Clearing removes both. Every public operation
 * holds the recursive `session_lock`, so nested calls such as load → normalise → save run on one
 * thread without deadlock.
 */
#include "auth/stored_session.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

std::string errno_text(int error) {
  return std::system_category().message(error);
}

// Owns one descriptor. `reset` sets it to -1, so the destructor never closes it a second time
// after an explicit close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  // Closes now and reports a failure to close (a late write error).
  int reset() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Missing folders are made for the owner alone; existing ones are left as they are.
void make_private_folders(const fs::path& folder) {
  // Builds the path one part at a time. It stops quietly at the first error other than "exists";
  // the file write that follows then reports the problem.
  fs::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

// The file is created 0600 under a temporary name, written whole and renamed into place, so
// that no reader ever sees a partial file or one open to others.
std::expected<void, std::string> write_private_file(const fs::path& path, std::string_view text) {
  // The temporary file sits in the same folder, so the rename stays on one file system and
  // replaces the target at once. `mkostemp` rewrites the XXXXXX in place, which is why this is a
  // mutable string.
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  Fd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(errno_text(errno));
  // The error number is taken by the caller before `close` and `unlink` can change `errno`.
  auto fail = [&](int error) -> std::expected<void, std::string> {
    fd.reset();
    ::unlink(temporary.c_str());
    return std::unexpected(errno_text(error));
  };
  // Forces 0600 whatever the process umask is.
  if (::fchmod(fd.get(), 0600) != 0) return fail(errno);
  // `write` may take only part of the text, so the loop continues from the count already written.
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    written += static_cast<size_t>(n);
  }
  // Data reaches the disk before the rename, so the name never points at a file whose content was
  // lost.
  if (::fsync(fd.get()) != 0) return fail(errno);
  // `close` can still report a delayed write error, and that error fails the save.
  if (fd.reset() != 0) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(errno_text(error));
  }
  return {};
}

enum class FileRead { Found, Missing };

// Appends to `out`, so callers pass an empty string. Only a missing file gives `Missing`; any
// other open error, a read error or bytes that are not UTF-8 is a failure.
std::expected<FileRead, std::string> read_text_file(const fs::path& path, std::string& out) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    return std::unexpected(errno_text(errno));
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno_text(errno));
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  if (!is_valid_utf8(out)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return FileRead::Found;
}

}  // namespace

// A function-local static, built once on first use and shared by every caller.
std::recursive_mutex& session_lock() {
  static std::recursive_mutex lock;
  return lock;
}

std::string session_json(const StoredSession& session) {
  return record::to_json(session).dump();
}

// Without a usable HOME there is no backup file, and save, load and clear skip the file part.
std::optional<fs::path> session_file_path() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return fs::path(home) / "Library" / "Application Support" / "com.kelmar.vantudesk" / "auth-session.json";
}

std::expected<std::unique_ptr<CredentialEntry>, std::string> keychain_entry(CredentialStore& store,
                                                                             std::string_view account) {
  return store.open(kCredentialService, account);
}

// Success in either place is enough. The log line names which of the two held.
std::expected<void, std::string> save_session(const AuthContext& auth, const StoredSession& session) {
  std::lock_guard guard(session_lock());
  const std::string text = session_json(session);

  bool keychain_ok = false;
  if (auto entry = keychain_entry(auth.store, kSessionAccount); !entry) {
    log_line("[auth] 打开 Keychain 失败（将依赖文件备份）: {}", entry.error());
  } else if (auto written = (*entry)->write(text); !written) {
    log_line("[auth] 写入 Keychain 失败（将依赖文件备份）: {}", written.error());
  } else {
    keychain_ok = true;
  }

  bool file_ok = false;
  if (auto path = session_file_path()) {
    make_private_folders(path->parent_path());
    if (auto written = write_private_file(*path, text); !written)
      log_line("[auth] 写入会话文件失败: {}", written.error());
    else
      file_ok = true;
  }

  if (!keychain_ok && !file_ok)
    return std::unexpected(std::string("无法持久化登录会话（Keychain 与本地文件均失败）"));
  log_line("[auth] 会话已保存 keychain={} file={} access_exp={} refresh_exp={}", keychain_ok, file_ok,
           session.expires_at, session.refresh_expires_at);
  return {};
}

// A stored record without `refresh_expires_at` decodes to 0. For example, with now = 1,000,000 it
// gets 1,000,000 + 2,592,000 = 3,592,000. The save result is ignored; the adjusted session is
// returned either way.
StoredSession normalize_session(const AuthContext& auth, StoredSession session) {
  if (session.refresh_expires_at > 0) return session;
  session.refresh_expires_at = auth.now_seconds() + kRefreshWindowSeconds;
  (void)save_session(auth, session);
  return session;
}

// A record that cannot be decoded from the store is an error, and the file is not tried. A store
// that cannot be opened, or a read that fails, falls through to the file. Only a read error other
// than not-found is logged.
std::expected<std::optional<StoredSession>, std::string> load_session(const AuthContext& auth) {
  std::lock_guard guard(session_lock());
  if (auto entry = keychain_entry(auth.store, kSessionAccount)) {
    auto secret = (*entry)->read();
    if (secret) {
      auto session = record::decode_text<StoredSession>(*secret);
      if (!session) return std::unexpected("解析 Keychain 会话失败: " + session.error());
      return normalize_session(auth, std::move(*session));
    }
    if (!secret.error().not_found())
      log_line("[auth] 读 Keychain 失败，尝试文件备份: {}", secret.error().text);
  }

  const auto path = session_file_path();
  if (!path) return std::nullopt;
  std::string text;
  auto read = read_text_file(*path, text);
  if (!read) return std::unexpected("读取会话文件失败: " + read.error());
  if (*read == FileRead::Missing) return std::nullopt;

  auto decoded = record::decode_text<StoredSession>(text);
  if (!decoded) return std::unexpected("解析会话文件失败: " + decoded.error());
  StoredSession session = normalize_session(auth, std::move(*decoded));
  // Best effort: a failed copy back leaves the file as the only source until the next save.
  if (auto entry = keychain_entry(auth.store, kSessionAccount)) (void)(*entry)->write(session_json(session));
  log_line("[auth] 已从文件备份恢复会话");
  return session;
}

std::expected<void, std::string> clear_session(const AuthContext& auth) {
  std::lock_guard guard(session_lock());
  // Keeps the first failure. A store error takes precedence over a file error.
  std::string failure;
  // A store that cannot be reached holds nothing we could remove.
  if (auto entry = keychain_entry(auth.store, kSessionAccount)) {
    // An item that does not exist counts as removed.
    if (auto removed = (*entry)->remove(); !removed && !removed.error().not_found()) {
      log_line("[auth] 删除 Keychain 会话失败: {}", removed.error().text);
      failure = removed.error().text;
    }
  }
  if (auto path = session_file_path()) {
    // A file that does not exist counts as removed.
    if (::unlink(path->c_str()) != 0 && errno != ENOENT && failure.empty()) failure = errno_text(errno);
  }
  if (!failure.empty()) return std::unexpected("无法清除本地登录会话: " + failure);
  return {};
}

}  // namespace vantu
