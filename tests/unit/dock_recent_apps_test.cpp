// The Dock's recent applications tidied at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fmt/format.h>

#include "fakes/log_capture.hpp"
#include "fakes/recording_runner.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "lib/dock_recent_apps.hpp"
#include "platform/plist.hpp"

namespace vantu {
namespace {

using testing::LogCapture;
using testing::RecordedRun;
using testing::RecordingRunner;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Bundle identifier whose repeats are removed from recent-apps; it is matched exactly, as the
// uppercase entry below shows.
constexpr std::string_view kVantu = "com.kelmar.vantudesk";

// Builds one Dock entry whose "tile-data" dictionary holds the bundle identifier that tidy matches
// and the label that labels() reads back.
plist_t app_entry(const std::string& bundle, const std::string& label) {
  plist_t tile = plist_new_dict();
  plist_dict_set_item(tile, "bundle-identifier", plist_new_string(bundle.c_str()));
  plist_dict_set_item(tile, "file-label", plist_new_string(label.c_str()));
  plist_t entry = plist_new_dict();
  plist_dict_set_item(entry, "tile-data", tile);
  plist_dict_set_item(entry, "tile-type", plist_new_string("file-tile"));
  return entry;
}

// A root with members before and after "recent-apps", so member order can be checked.
PlistPtr dock_root(plist_t recent) {
  // The other members hold uint, array, bool and real values, so the check of unchanged members
  // covers each of these types through the binary rewrite.
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "mod-count", plist_new_uint(42));
  plist_t persistent = plist_new_array();
  plist_array_append_item(persistent, app_entry("com.example.mail", "Mail"));
  plist_dict_set_item(root, "persistent-apps", persistent);
  // A null recent leaves the key out altogether, for the test of files without recent-apps.
  if (recent) plist_dict_set_item(root, "recent-apps", recent);
  plist_dict_set_item(root, "autohide", plist_new_bool(1));
  plist_dict_set_item(root, "tilesize", plist_new_real(48.5));
  return PlistPtr(root);
}

// Serialises to XML; the result is both what gets stored as the Dock file and what the tests
// compare to prove members unchanged.
std::string as_xml(plist_t root) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  std::string out(xml, length);
  plist_to_xml_free(xml);
  return out;
}

// Collects dictionary keys in iteration order; the iterator gives a null key at the end, and each
// key and the iterator itself are released with free.
std::vector<std::string> member_names(plist_t dict) {
  std::vector<std::string> names;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, it, &key, &value);
    if (!key) break;
    names.emplace_back(key);
    free(key);
  }
  free(it);
  return names;
}

// For each entry: the string under tile-data's "file-label", "?" if that is not a string, or "-"
// if the entry has no tile-data, as with a plain string or a spacer.
std::vector<std::string> labels(plist_t recent) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < plist_array_get_size(recent); ++i) {
    plist_t tile = plist_dict_get_item(plist_array_get_item(recent, i), "tile-data");
    out.push_back(tile ? plist_string(plist_dict_get_item(tile, "file-label")).value_or("?") : "-");
  }
  return out;
}

class DockTest : public ::testing::Test {
 protected:
  // The Dock preferences file under the temporary home, the path tidy reads and rewrites.
  std::filesystem::path dock_file() const { return home.path() / "Library/Preferences/com.apple.dock.plist"; }
  void store(const std::string& bytes) { testing::write_file(dock_file(), bytes); }
  // Runs tidy inside a fresh log capture and returns only the lines logged by this call.
  std::vector<std::string> tidy() {
    LogCapture log;
    tidy_dock_recent_apps(runner, home.path(), kVantu);
    return log.lines();
  }

  testing::TempDir home;
  RecordingRunner runner;
};

TEST_F(DockTest, ARepeatedEntryIsRemovedTheFileWrittenBinaryAndTheDockRestarted) {
  plist_t recent = plist_new_array();
  plist_array_append_item(recent, app_entry("com.example.notes", "Notes"));
  plist_array_append_item(recent, app_entry(std::string(kVantu), "Vantu"));  // position 2: kept
  plist_array_append_item(recent, app_entry("COM.KELMAR.VANTUDESK", "Upper"));  // another identifier
  // A non-dictionary entry is kept, not treated as an error.
  plist_array_append_item(recent, plist_new_string("not a dictionary"));
  plist_array_append_item(recent, app_entry(std::string(kVantu), "Vantu again"));  // position 5: removed
  // A dictionary without tile-data is kept as well.
  plist_t no_tile = plist_new_dict();
  plist_dict_set_item(no_tile, "tile-type", plist_new_string("spacer-tile"));
  plist_array_append_item(recent, no_tile);
  auto root = dock_root(recent);
  store(as_xml(root.get()));
  ::chmod(dock_file().c_str(), 0640);

  // Six entries before and five after: only the second kVantu entry goes.
  EXPECT_THAT(tidy(), ElementsAre("[dock] 已去重 Vantu recent-apps: 6 → 5"));

  const std::string written = testing::read_file(dock_file());
  // The rewrite is binary (the bplist00 magic) even though the stored file was XML.
  ASSERT_TRUE(written.starts_with("bplist00"));
  auto back = read_plist(written);
  ASSERT_TRUE(back);
  // The root's members keep their order, with recent-apps in its old place.
  EXPECT_THAT(member_names(back->get()), ElementsAre("mod-count", "persistent-apps", "recent-apps", "autohide", "tilesize"));
  // The two "-" entries are the plain string and the spacer.
  EXPECT_THAT(labels(plist_dict_get_item(back->get(), "recent-apps")),
              ElementsAre("Notes", "Vantu", "Upper", "-", "-"));
  // Every other member is unchanged.
  plist_dict_remove_item(root.get(), "recent-apps");
  // With recent-apps taken from both, the remaining XML must match exactly.
  plist_dict_remove_item(back->get(), "recent-apps");
  EXPECT_EQ(as_xml(back->get()), as_xml(root.get()));

  // The Dock is restarted exactly once, by "killall Dock", after the write.
  EXPECT_EQ(runner.runs(), (std::vector<RecordedRun>{{"killall", {"Dock"}}}));
  struct stat info {};
  ASSERT_EQ(::stat(dock_file().c_str(), &info), 0);
  // The 0640 mode set before tidy survives the rewrite.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Only the plist is left in the folder, so no temporary or backup file remains.
  EXPECT_THAT(testing::folder_names(dock_file().parent_path()), ElementsAre("com.apple.dock.plist"));
}

TEST_F(DockTest, ListsWithoutRepeatsAreLeftByteIdentical) {
  struct Case {
    std::string name;
    bool binary;
    int vantu_entries;
  };
  for (const Case& c : {Case{"xml, one entry", false, 1}, Case{"binary, one entry", true, 1},
                        Case{"binary, none", true, 0}}) {
    plist_t recent = plist_new_array();
    plist_array_append_item(recent, app_entry("com.example.notes", "Notes"));
    for (int i = 0; i < c.vantu_entries; ++i) plist_array_append_item(recent, app_entry(std::string(kVantu), "Vantu"));
    auto root = dock_root(recent);
    // Each case stores one format; the later byte comparison shows a list with no repeat is not
    // rewritten, not even converted from XML to binary.
    const std::string bytes = c.binary ? write_binary_plist(root.get()).value() : as_xml(root.get());
    store(bytes);

    // The logged count is all entries: one Notes plus the kVantu entries.
    EXPECT_THAT(tidy(), ElementsAre(fmt::format("[dock] recent-apps 无 Vantu 重复（共 {}）", 1 + c.vantu_entries)))
        << c.name;
    EXPECT_EQ(testing::read_file(dock_file()), bytes) << c.name;
  }
  // No case restarts the Dock.
  EXPECT_THAT(runner.runs(), IsEmpty());
}

TEST_F(DockTest, FilesWithoutARecentAppsArrayAreLeftAloneSilently) {
  auto without = dock_root(nullptr);
  // recent-apps is present but holds a string instead of an array.
  auto not_array = dock_root(plist_new_string("recent"));
  for (plist_t root : {without.get(), not_array.get()}) {
    const std::string bytes = as_xml(root);
    store(bytes);
    EXPECT_THAT(tidy(), IsEmpty());
    EXPECT_EQ(testing::read_file(dock_file()), bytes);
  }
  // An XML array root also gives no log and no restart.
  store(as_xml(plist_new_array()));  // a root that is not a dictionary
  EXPECT_THAT(tidy(), IsEmpty());
  EXPECT_THAT(runner.runs(), IsEmpty());
}

TEST_F(DockTest, UnreadableOrUnparsableFilesAreLogged) {
  // Nothing is stored yet, so the read fails and the log names the full path.
  EXPECT_THAT(tidy(), ElementsAre("[dock] 无法读取 " + dock_file().string()));
  store("this is neither binary nor XML");
  // Bytes in neither plist format give a parse failure log.
  EXPECT_THAT(tidy(), ElementsAre("[dock] 解析 Dock plist 失败"));
  EXPECT_THAT(runner.runs(), IsEmpty());
}

TEST_F(DockTest, WithoutHomeNothingHappens) {
  LogCapture log;
  // Without a home there is no file to look at: no log lines and no runs.
  tidy_dock_recent_apps(runner, std::nullopt, kVantu);
  EXPECT_THAT(log.lines(), IsEmpty());
  EXPECT_THAT(runner.runs(), IsEmpty());
}

}  // namespace
}  // namespace vantu
