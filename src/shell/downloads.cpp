/*
 * Turns a page's download request into a file on disk: download_started cancels anything whose
 * address is not blob: or data:, and for the rest connects decide_destination, which cleans the
 * suggested name, reserves an unused file in the folder the route returns and points the download
 * at it. The DownloadRoute allocated by handle_page_downloads is shared by both signals and is
 * deleted by the destroy notify of the download-started connection. A failure to reserve a file is
 * logged and cancels that download.
 */
#include "shell/downloads.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "shell/gobject_ptr.hpp"
#include "util/log.hpp"
#include "util/text.hpp"

namespace fs = std::filesystem;

namespace vantu {
namespace {

constexpr size_t kMaxNameBytes = 200;
constexpr int kMaxAttempts = 1000;

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string cut_utf8(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string trim_name(std::string name) {
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return std::string(trim_unicode(name));
}

}  // namespace

std::string sanitize_download_name(std::string_view suggested) {
  std::string name(suggested);
  // Text that is_valid_utf8 rejects is emptied, and so ends up as "download".
  if (!is_valid_utf8(name)) name.clear();
  // Keeps only what follows the last slash or backslash, so "a/b\\c.txt" becomes "c.txt".
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  std::string clean;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) continue;
    clean += c;
  }
  clean = trim_name(std::move(clean));
  // Example: a 250-byte name ending in ".pdf" keeps ".pdf" (4 bytes), its body is cut to 196 bytes
  // and ".pdf" is appended, giving at most 200 bytes; an extension is kept only when the dot and
  // what follows it take 16 bytes or fewer.
  if (clean.size() > kMaxNameBytes) {
    // Keep a short extension when cutting.
    const size_t dot = clean.rfind('.');
    std::string ext = dot != std::string::npos && clean.size() - dot <= 16 ? clean.substr(dot) : "";
    clean = trim_name(cut_utf8(clean.substr(0, clean.size() - ext.size()), kMaxNameBytes - ext.size())) + ext;
  }
  // Trimmed again, since removing control bytes or cutting can leave new leading or trailing dots
  // or spaces.
  clean = trim_name(std::move(clean));
  return clean.empty() ? "download" : clean;
}

std::expected<fs::path, std::string> reserve_download_path(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const size_t dot = name.rfind('.');
  // The last dot splits the name, so "report.tar.gz" gives "report.tar (2).gz"; a name with no
  // dot, or whose only dot is its first byte, is all stem and gets no extension.
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int n = 1; n <= kMaxAttempts; ++n) {
    const fs::path candidate = folder / (n == 1 ? name : fmt::format("{} ({}){}", stem, n, ext));
    // O_EXCL makes creation fail with EEXIST on any existing entry, and O_NOFOLLOW fails with
    // ELOOP on a symbolic link; both count as taken and the next number is tried.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    // Any other error, such as a missing or unwritable folder, ends the search at once instead of
    // trying the remaining numbers.
    if (errno != EEXIST && errno != ELOOP)
      return std::unexpected(fmt::format("cannot save into {}: {}", folder.string(), std::strerror(errno)));
  }
  return std::unexpected(fmt::format("no free name for {} in {}", name, folder.string()));
}

fs::path user_download_folder() {
  // The special directory may be null or empty when none is configured, and then HOME, or GLib's
  // home directory, with "Downloads" is used.
  if (const char* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); special && *special)
    return special;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : g_get_home_dir()) / "Downloads";
}

bool is_page_download(std::string_view uri) { return uri.starts_with("blob:") || uri.starts_with("data:"); }

namespace {

struct DownloadRoute {
  std::function<fs::path()> folder;
};

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto* route = static_cast<DownloadRoute*>(data);
  auto reserved = reserve_download_path(route->folder(), sanitize_download_name(suggested ? suggested : ""));
  if (!reserved) {
    log_line("[download] {}", reserved.error());
    webkit_download_cancel(download);
    // Returning TRUE marks the destination as decided, even for a cancelled download.
    return TRUE;
  }
  GCharPtr uri(g_filename_to_uri(reserved->c_str(), nullptr, nullptr));
  // The file was created empty to claim the name; the download fills it.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri.get());
  log_line("[download] 保存到 {}", reserved->string());
  return TRUE;
}

void download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (uri == nullptr || !is_page_download(uri)) {
    log_line("[download] 拒绝下载 {}", uri ? std::string(uri).substr(0, 120) : std::string("(none)"));
    webkit_download_cancel(download);
    return;
  }
  g_signal_connect(download, "decide-destination", G_CALLBACK(decide_destination), data);
}

}  // namespace

void handle_page_downloads(WebKitWebContext* context, std::function<fs::path()> folder) {
  auto* route = new DownloadRoute{std::move(folder)};
  g_signal_connect_data(context, "download-started", G_CALLBACK(download_started), route,
                        [](gpointer p, GClosure*) { delete static_cast<DownloadRoute*>(p); }, GConnectFlags{});
}

}  // namespace vantu
