// Which known browsers count as installed.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "commands/settings/installed_browsers.hpp"

namespace fs = std::filesystem;

namespace vantu {
namespace {

// Each test gets a fresh temporary root whose name has a random suffix, so concurrent runs don't
// share folders. `system` and `home` stand for two folders of desktop entries.
class BrowsersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vantu-browsers-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "system");
    fs::create_directories(root / "home");
  }
  void TearDown() override { fs::remove_all(root); }
  void entry(const std::string& dir, const std::string& name) {
    // A minimal desktop entry: for this scan the file's name is what matters.
    std::ofstream(root / dir / name) << "[Desktop Entry]\n";
  }
  // Joins the ids, each followed by a space, so a single match reads as `"firefox "`.
  std::string ids(const Json& rows) {
    std::string out;
    for (const auto& row : rows) out += row["id"].get<std::string>() + " ";
    return out;
  }
  fs::path root;
};

// Rows follow the order of the known-browser table rather than folder or creation order, and each
// row carries id, label and app.
TEST_F(BrowsersTest, RowsComeInTableOrderWithTheirValues) {
  entry("home", "firefox.desktop");
  entry("system", "microsoft-edge.desktop");
  entry("home", "google-chrome.desktop");
  const Json rows = installed_browsers({root / "system", root / "home"});
  EXPECT_EQ(rows.dump(),
            R"([{"id":"chrome","label":"Chrome","app":"Google Chrome"},)"
            R"({"id":"firefox","label":"Firefox","app":"Firefox"},)"
            R"({"id":"edge","label":"Edge","app":"Microsoft Edge"}])");
}

// Two different entry names for the same browser, in two folders, still give one row.
TEST_F(BrowsersTest, NoDuplicatesWhenFoundInSeveralFolders) {
  entry("system", "firefox.desktop");
  entry("home", "org.mozilla.firefox.desktop");
  EXPECT_EQ(ids(installed_browsers({root / "system", root / "home"})), "firefox ");
}

// Only `system` is scanned. A folder that carries an entry's name is skipped, and so is a link to
// nothing. A link to a real file counts under the link's own name.
TEST_F(BrowsersTest, FoldersAndBrokenLinksDoNotCountButLinksToEntriesDo) {
  fs::create_directories(root / "system" / "google-chrome.desktop");  // a folder, not an entry
  fs::create_symlink(root / "nowhere", root / "system" / "firefox.desktop");
  entry("home", "real-edge.desktop");
  fs::create_symlink(root / "home" / "real-edge.desktop", root / "system" / "microsoft-edge.desktop");
  EXPECT_EQ(ids(installed_browsers({root / "system"})), "edge ");
}

TEST_F(BrowsersTest, NothingInstalledIsAnEmptyArray) {
  // A folder that does not exist is skipped without an error.
  EXPECT_EQ(installed_browsers({root / "system", root / "missing"}).dump(), "[]");
}

}  // namespace
}  // namespace vantu
