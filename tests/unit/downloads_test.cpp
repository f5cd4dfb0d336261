// Names and places of the page's downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/downloads.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

TEST(DownloadName, KeepsTheLastPartWithoutWhatCouldHurt) {
  struct Case {
    std::string suggested;
    std::string name;
  };
  const Case cases[] = {
      {"二维码.png", "二维码.png"},
      {"report 2024.csv", "report 2024.csv"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\evil.exe", "evil.exe"},
      {"a\nb\tc\x7f.txt", "abc.txt"},
      {"...", "download"},
      {"", "download"},
      {"name. . .", "name"},
      {std::string("bad\xff\xfe.png"), "download"},
      {"  spaced.txt  ", "spaced.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize_download_name(c.suggested), c.name) << c.suggested;

  // Long names are cut on a character boundary and keep their extension.
  std::string long_name;
  // 100 three-byte characters plus ".pdf" make 304 bytes, over the 200-byte limit checked below.
  for (int i = 0; i < 100; ++i) long_name += "长";
  const std::string cut = sanitize_download_name(long_name + ".pdf");
  EXPECT_LE(cut.size(), 200u);
  // Ending on a whole 长 before ".pdf" shows the cut falls between characters and the extension
  // survives.
  EXPECT_TRUE(cut.ends_with("长.pdf")) << cut;
}

TEST(DownloadName, OnlyThePagesOwnAddressesAreDownloads) {
  // Only blob: and data: addresses count; https: and file: do not.
  EXPECT_TRUE(is_page_download("blob:vantu://localhost/6b1c2f0e-91aa-4a3c-9f0e-0d9f1a2b3c4d"));
  EXPECT_TRUE(is_page_download("data:image/png;base64,iVBORw0KGgo="));
  EXPECT_FALSE(is_page_download("https://example.com/file.zip"));
  EXPECT_FALSE(is_page_download("file:///etc/passwd"));
}

TEST(DownloadPath, NeverOverwritesAndNeverFollowsALink) {
  // The folder is removed first, so the first reservation must create it.
  const fs::path folder = fs::temp_directory_path() / ("vantu-downloads-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::ofstream(fs::temp_directory_path() / "vantu-target") << "keep";
  auto first = reserve_download_path(folder, "qr.png");
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(*first, folder / "qr.png");
  std::ofstream(*first) << "old";
  // Once "qr.png" exists, the next free name puts " (2)" before the extension, then " (3)".
  EXPECT_EQ(*reserve_download_path(folder, "qr.png"), folder / "qr (2).png");
  EXPECT_EQ(*reserve_download_path(folder, "qr.png"), folder / "qr (3).png");
  fs::create_symlink(fs::temp_directory_path() / "vantu-target", folder / "linked.txt");
  // A symlink counts as taken even though its target lies outside the folder, so a reservation
  // never writes through it.
  EXPECT_EQ(*reserve_download_path(folder, "linked.txt"), folder / "linked (2).txt");
  EXPECT_EQ(*reserve_download_path(folder, "README"), folder / "README");
  // The second README is numbered although nothing was written to the first, so reserving claims
  // the name on disk; a name without an extension takes the suffix at the end.
  EXPECT_EQ(*reserve_download_path(folder, "README"), folder / "README (2)");

  std::ifstream old(folder / "qr.png");
  std::string content;
  old >> content;
  // The earlier file still holds "old", so no reservation touched it.
  EXPECT_EQ(content, "old");
  fs::remove_all(folder);
  fs::remove(fs::temp_directory_path() / "vantu-target");
}

}  // namespace
}  // namespace vantu
