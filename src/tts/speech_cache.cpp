/*
 * Keeps the speech cache folder. It provides path helpers, a folder check that refuses links and
 * folders of other users, and a write that fills a per-key partial file and renames it over the
 * final name. Writers of one key are serialized through a fixed pool of mutexes picked by hash.
 * Readers only test whether the final path exists.
 */
#include "tts/speech_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <functional>
#include <mutex>
#include <system_error>

#include "config/settings.hpp"
#include "tts/speech_text.hpp"
#include "util/text.hpp"
#include "util/unique_fd.hpp"

namespace vantu {
namespace {

constexpr std::size_t kLongestCallerHash = 64;

std::string errno_text(int code) { return std::error_code(code, std::generic_category()).message(); }

bool is_hex_key(std::string_view key) {
  // The key becomes part of a file name, so only 1 to 64 hexadecimal digits pass. Upper and lower
  // case are both accepted and give different names.
  if (key.empty() || key.size() > kLongestCallerHash) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Writes of one key take turns, so the shared partial name never holds two writers' bytes.
// Keys share a fixed set of locks; unrelated keys that meet on one lock only wait a little.
std::mutex& write_turn(std::string_view key) {
  static std::array<std::mutex, 64> turns;
  // The same key always hashes to the same one of the 64 mutexes.
  return turns[std::hash<std::string_view>{}(key) % turns.size()];
}

std::expected<void, std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno_text(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::filesystem::path tts_cache_dir() {
  return env_setting("VANTU_TTS_CACHE_DIR").value_or("/tmp/vantu-tts");
}

std::filesystem::path tts_cache_path(std::string_view key) {
  return tts_cache_dir() / ("cache_" + std::string(key) + ".mp3");
}

bool is_cached(std::string_view key) {
  struct stat info;
  return ::stat(tts_cache_path(key).c_str(), &info) == 0;
}

std::string cloud_audio_key(std::string_view trimmed_url, const std::optional<std::string>& text_hash) {
  if (text_hash) {
    const std::string_view hash = trim_unicode(*text_hash);
    // For example, a hash of " 3fa9 " trims to "3fa9" and is used as is, while "abc.mp3" falls
    // back to the MD5 of the address.
    if (is_hex_key(hash)) return std::string(hash);
  }
  return md5_hex(trimmed_url);
}

std::expected<void, std::string> ensure_cache_dir() {
  const std::filesystem::path dir = tts_cache_dir();
  std::error_code ec;
  // create_directories reports no error for parents that already exist. The folder itself is made
  // by mkdir so that it gets mode 0700, and EEXIST is accepted because the ownership check
  // follows.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (ec) return std::unexpected("创建缓存目录失败: " + ec.message());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected("创建缓存目录失败: " + errno_text(errno));
  // The folder lies in a shared temporary folder: someone else's folder, or a link to one, is
  // never written into.
  struct stat info;
  // lstat does not follow a link, so a link in the folder's place fails the directory test.
  if (::lstat(dir.c_str(), &info) != 0) return std::unexpected("创建缓存目录失败: " + errno_text(errno));
  if (!S_ISDIR(info.st_mode)) return std::unexpected("创建缓存目录失败: " + errno_text(ENOTDIR));
  if (info.st_uid != ::geteuid()) return std::unexpected("创建缓存目录失败: " + errno_text(EACCES));
  return {};
}

std::expected<std::filesystem::path, std::string> write_cache_atomically(std::string_view key, std::string_view bytes) {
  if (auto made = ensure_cache_dir(); !made) return std::unexpected(made.error());
  const std::filesystem::path target = tts_cache_path(key);
  const std::filesystem::path partial = tts_cache_dir() / ("cache_" + std::string(key) + ".partial");
  std::lock_guard turn(write_turn(key));
  {
    // O_TRUNC drops leftovers of an earlier write to the same partial name, and O_NOFOLLOW refuses
    // a link at that name.
    UniqueFd fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return std::unexpected("写入缓存失败: " + errno_text(errno));
    if (auto written = write_all(fd.get(), bytes); !written) return std::unexpected("写入缓存失败: " + written.error());
  }
  // The descriptor's scope has ended before the rename, which replaces the target in one step.
  // errno is saved first because unlink may overwrite it.
  if (::rename(partial.c_str(), target.c_str()) != 0) {
    const int failure = errno;
    (void)::unlink(partial.c_str());
    return std::unexpected("提交缓存失败: " + errno_text(failure));
  }
  return target;
}

std::string force_https(std::string_view url) {
  constexpr std::string_view kPlain = "http://";
  if (url.starts_with(kPlain)) return "https://" + std::string(url.substr(kPlain.size()));
  return std::string(url);
}

}  // namespace vantu
