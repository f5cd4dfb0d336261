#pragma once
// Files the page saves (a link with a "download" attribute to a blob: or data: address) land in
// the user's download folder under a safe, unique name. Nothing else is downloaded: the page
// never fetches files from elsewhere into the disk.
#include <webkit2/webkit2.h>

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vantu {

// The last path part of the suggestion, without control characters, path separators, leading
// dots or trailing dots and spaces, cut to at most 200 bytes (characters kept whole);
// "download" when nothing is left.
std::string sanitize_download_name(std::string_view suggested);

// Reserves a new, empty file in `folder`: `name`, else "stem (2).ext", "stem (3).ext", … It is
// created exclusively (never following a link), so no existing file is ever overwritten.
std::expected<std::filesystem::path, std::string> reserve_download_path(const std::filesystem::path& folder,
                                                                        const std::string& name);

// The desktop's download folder, else HOME/Downloads.
std::filesystem::path user_download_folder();

// Whether a download from this address is the page's own (blob: or data:).
bool is_page_download(std::string_view uri);

// Routes the downloads of `context` into `folder()`; others are cancelled.
void handle_page_downloads(WebKitWebContext* context, std::function<std::filesystem::path()> folder);

}  // namespace vantu
