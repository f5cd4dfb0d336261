// The embedded page: every built file comes back byte for byte; paths resolve only inside the
// table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/asset_table.hpp"

namespace fs = std::filesystem;

namespace vantu::assets {
namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(Assets, EveryBuiltFileRoundTripsByteForByte) {
  const fs::path dist = VANTU_WEB_DIST;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string key = "/" + fs::relative(entry.path(), dist).generic_string();
    auto asset = fetch_asset(key);
    ASSERT_TRUE(asset) << key;
    EXPECT_EQ(asset->key, key);
    EXPECT_EQ(asset->bytes, read_file(entry.path())) << key;
  }
  EXPECT_EQ(files, asset_count());
  EXPECT_GT(files, 0u);
}

// Pages of the blob's whole-page interior that are mapped in this process now.
size_t blob_pages_in_memory() {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(generated::kBlob);
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(map, 0);
  size_t present = 0;
  for (uintptr_t at = (begin + page - 1) / page; at < (begin + blob_size()) / page; ++at) {
    uint64_t entry = 0;
    EXPECT_EQ(pread(map, &entry, sizeof entry, static_cast<off_t>(at * sizeof entry)), 8);
    if (entry >> 63) ++present;  // bit 63: the page is present
  }
  close(map);
  return present;
}

TEST(Assets, TheBlobLeavesMemoryOnceDecoded) {
  ASSERT_GT(blob_size(), 4u * 4096) << "the page build is too small to test this";
  // Read it all, as a request would, then decode one file: nothing of it stays in memory.
  volatile unsigned char sum = 0;
  for (size_t i = 0; i < blob_size(); ++i) sum = sum + generated::kBlob[i];
  ASSERT_GT(blob_pages_in_memory(), 0u);
  ASSERT_TRUE(fetch_asset("/index.html"));
  EXPECT_EQ(blob_pages_in_memory(), 0u);
  // A later request reads it again from the file.
  EXPECT_EQ(fetch_asset("/favicon.png")->bytes, fetch_asset("/favicon-32.png")->bytes);
}

TEST(Assets, PathsResolveInsideTheTableOnly) {
  struct Case {
    const char* request;
    const char* key;
  };
  const Case cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/index", "/index.html"},
      {"index.html", "/index.html"},
      {"/index.html?vantuPreview=account", "/index.html"},
      {"/no/such/file.js", "/index.html"},
      {"/../../etc/passwd", "/index.html"},
      {"/%2e%2e/%2e%2e/etc/passwd", "/index.html"},
      {"%2e%2e/", "/index.html"},
      {"/favicon.png", "/favicon.png"},
  };
  for (const auto& c : cases) {
    auto asset = fetch_asset(c.request);
    ASSERT_TRUE(asset) << c.request;
    EXPECT_EQ(asset->key, c.key) << c.request;
  }
}

TEST(Assets, SharedFilesAndTypes) {
  // The two favicons are the same file, stored once.
  auto favicon = fetch_asset("/favicon.png");
  auto favicon32 = fetch_asset("/favicon-32.png");
  ASSERT_TRUE(favicon && favicon32);
  EXPECT_EQ(favicon->bytes, favicon32->bytes);
  struct Case {
    const char* key;
    const char* type;
  };
  const Case cases[] = {{"/index.html", "text/html"}, {"/a.js", "text/javascript"},
                        {"/a.mjs", "text/javascript"}, {"/a.css", "text/css"},
                        {"/a.png", "image/png"},       {"/a.svg", "image/svg+xml"},
                        {"/a.m4a", "audio/mp4"},       {"/a.bin", "application/octet-stream"}};
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.key), c.type) << c.key;
}

}  // namespace
}  // namespace vantu::assets
