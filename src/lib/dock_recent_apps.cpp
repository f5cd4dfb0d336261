/*
 * Reads the Dock preferences file under the home folder, removes every entry of this application
 * from its "recent-apps" array after the first, and writes the whole tree back as a binary plist
 * only when something was removed. The write goes through a pending file that keeps the old
 * permission bits and replaces the original on commit, and only then is the Dock killed so it
 * rereads the list.
 */
#include "lib/dock_recent_apps.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/pending_file.hpp"
#include "platform/plist.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// Read errors (`bad`) give none, while ending at end of file is the normal way out of the iterator
// copy.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool is_entry_of(plist_t item, std::string_view bundle_identifier) {
  if (plist_get_node_type(item) != PLIST_DICT) return false;
  plist_t tile = plist_dict_get_item(item, "tile-data");
  if (tile == nullptr || plist_get_node_type(tile) != PLIST_DICT) return false;
  return plist_string(plist_dict_get_item(tile, "bundle-identifier")) == bundle_identifier;
}

// Removes every entry of the application after its first; answers how many were removed.
uint32_t remove_repeats(plist_t recent, std::string_view bundle_identifier) {
  bool seen = false;
  uint32_t removed = 0;
  // `i` advances only past kept items, because removing an item shifts the later ones down. For
  // example, [A, B, A, A] removes at index 2 twice and leaves [A, B], answering 2.
  for (uint32_t i = 0; i < plist_array_get_size(recent);) {
    plist_t item = plist_array_get_item(recent, i);
    if (is_entry_of(item, bundle_identifier)) {
      if (seen) {
        plist_array_remove_item(recent, i);
        ++removed;
        continue;
      }
      seen = true;
    }
    ++i;
  }
  return removed;
}

}  // namespace

void tidy_dock_recent_apps(ProcessRunner& runner, const std::optional<std::filesystem::path>& home,
                           std::string_view bundle_identifier) {
  if (!home) return;
  const auto path = *home / kDockPreferences;
  auto bytes = read_whole_file(path);
  if (!bytes) {
    log_line("[dock] 无法读取 {}", path.string());
    return;
  }
  auto root = read_plist(*bytes);
  if (!root) {
    log_line("[dock] 解析 Dock plist 失败");
    return;
  }
  // A root that is not a dictionary, or a missing or non-array "recent-apps", leaves the file
  // untouched without logging.
  if (plist_get_node_type(root->get()) != PLIST_DICT) return;
  plist_t recent = plist_dict_get_item(root->get(), "recent-apps");
  if (recent == nullptr || plist_get_node_type(recent) != PLIST_ARRAY) return;

  const uint32_t before = plist_array_get_size(recent);
  // When nothing was removed the file is neither rewritten nor is the Dock restarted.
  if (remove_repeats(recent, bundle_identifier) == 0) {
    log_line("[dock] recent-apps 无 Vantu 重复（共 {}）", before);
    return;
  }
  const uint32_t after = plist_array_get_size(recent);

  // Replaced through a temporary file: the Dock never finds its preferences half written.
  struct stat info {};
  std::optional<mode_t> mode;
  // Only the permission bits are carried over; if stat fails, the pending file is created with its
  // own default mode.
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;
  auto file = PendingFile::create(path, mode);
  if (!file) {
    log_line("[dock] 无法写回 {}", path.string());
    return;
  }
  auto binary = write_binary_plist(root->get());
  // A serialisation failure is carried into `written`, so commit runs only after a successful
  // write, and the Dock is restarted only after a successful commit.
  std::expected<void, std::string> written = binary ? file->write(*binary) : std::unexpected(binary.error());
  if (written) written = file->commit();
  if (!written) {
    log_line("[dock] 写回失败: {}", written.error());
    return;
  }
  (void)runner.run("killall", {"Dock"});
  log_line("[dock] 已去重 Vantu recent-apps: {} → {}", before, after);
}

}  // namespace vantu
