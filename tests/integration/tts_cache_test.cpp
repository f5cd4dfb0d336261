// The speech cache on real files and prepared audio downloaded from a TLS fake.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tts/audio_download.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_http.hpp"
#include "tts_fixture.hpp"

namespace vantu {
namespace {

using testing::Reply;
using testing::TtsFixture;
using testing::read_file;

// Speech HTTP options with short limits, so the hang and stall replies below end in a few seconds.
HttpOptions quick_download() {
  return speech_http_options(std::chrono::seconds(5), std::chrono::milliseconds(700));
}

TEST(TtsCacheTest, WritesCompleteFilesInAPrivateFolder) {
  TtsFixture f;
  // The file is named cache_<key>.mp3 inside the folder the fixture sets. The folder is created on
  // first write with mode 0700.
  auto written = write_cache_atomically("abc", "mp3-bytes");
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, f.cache / "cache_abc.mp3");
  EXPECT_EQ(read_file(*written), "mp3-bytes");
  // Only the final file is left in the folder; the partial file the write goes through is gone.
  EXPECT_EQ(f.cache_entries(), std::vector<std::string>{"cache_abc.mp3"});
  struct stat info;
  ASSERT_EQ(::stat(f.cache.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second write replaces the whole file.
  ASSERT_TRUE(write_cache_atomically("abc", "new"));
  // The path returned by the first write now holds only the new bytes, so the second write
  // replaced the whole file.
  EXPECT_EQ(read_file(*written), "new");
  EXPECT_TRUE(is_cached("abc"));
}

TEST(TtsCacheTest, RefusesLinksAndForeignFolders) {
  TtsFixture f;
  const auto target = f.home / "victim";
  std::ofstream(target) << "keep";

  // A link at the partial name is not followed.
  std::filesystem::create_directory(f.cache);
  ::chmod(f.cache.c_str(), 0700);
  // A link at cache_k1.partial, the name the write goes through, makes the write fail, and the
  // link's target keeps "keep".
  std::filesystem::create_symlink(target, f.cache / "cache_k1.partial");
  auto through_link = write_cache_atomically("k1", "evil");
  ASSERT_FALSE(through_link);
  EXPECT_TRUE(through_link.error().starts_with("写入缓存失败: ")) << through_link.error();
  EXPECT_FALSE(is_cached("k1"));
  EXPECT_EQ(read_file(target), "keep");

  // The folder itself being a link, or someone else's, is refused.
  const auto elsewhere = f.home / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::remove_all(f.cache);
  // When the cache folder is itself a link, the folder step fails and nothing is written into the
  // folder it points at.
  std::filesystem::create_directory_symlink(elsewhere, f.cache);
  auto linked = write_cache_atomically("k2", "evil");
  ASSERT_FALSE(linked);
  EXPECT_TRUE(linked.error().starts_with("创建缓存目录失败: ")) << linked.error();
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

  // Only root can give the folder to another owner. Such a folder is refused and stays empty.
  if (::geteuid() == 0) {
    std::filesystem::remove(f.cache);
    std::filesystem::create_directory(f.cache);
    ASSERT_EQ(::chown(f.cache.c_str(), 65534, 65534), 0);
    auto foreign = write_cache_atomically("k3", "evil");
    ASSERT_FALSE(foreign);
    EXPECT_TRUE(foreign.error().starts_with("创建缓存目录失败: ")) << foreign.error();
    EXPECT_TRUE(std::filesystem::is_empty(f.cache));
  }
}

TEST(TtsCacheTest, DownloadsOverHttpsOnceAndAnyEntryCounts) {
  TtsFixture f;
  // plain_url gives an http address, but the fake speaks only TLS, so this download succeeds only
  // because it goes over HTTPS.
  f.cloud.answer("/a.mp3", Reply::text(200, "ID3-audio", "audio/mpeg"));
  auto fetched = fetch_cached_audio(f.plain_url("/a.mp3"), "k1", quick_download());
  ASSERT_TRUE(fetched) << fetched.error();
  EXPECT_EQ(read_file(*fetched), "ID3-audio");
  EXPECT_EQ(f.cloud.requests_to("/a.mp3").size(), 1u);
  // Cached: no second request.
  ASSERT_TRUE(fetch_cached_audio(f.plain_url("/a.mp3"), "k1", quick_download()));
  EXPECT_EQ(f.cloud.requests_to("/a.mp3").size(), 1u);

  // An empty file placed from outside counts as cached.
  std::ofstream(f.cache / "cache_k2.mp3");
  auto outside = fetch_cached_audio(f.plain_url("/a.mp3"), "k2", quick_download());
  ASSERT_TRUE(outside);
  EXPECT_EQ(f.cloud.requests_to("/a.mp3").size(), 1u);
}

TEST(TtsCacheTest, FailedDownloadsLeaveNoCacheFile) {
  TtsFixture f;
  f.cloud.answer("/missing.mp3", Reply::text(404, "gone"));
  f.cloud.answer("/empty.mp3", Reply::text(200, ""));
  f.cloud.answer("/hang.mp3", Reply::hang());
  f.cloud.answer("/stall.mp3", Reply::stall("0123456789"));
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/missing.mp3", "云端音频不可用 (404 Not Found)"},
      {"/empty.mp3", "云端音频为空"},
      {"/hang.mp3", "云端音频下载超时"},
  };
  for (const auto& [path, error] : cases) {
    auto fetched = fetch_cached_audio(f.plain_url(path), "key", quick_download());
    ASSERT_FALSE(fetched) << path;
    EXPECT_EQ(fetched.error(), error);
  }
  auto stalled = fetch_cached_audio(f.plain_url("/stall.mp3"), "key", quick_download());
  ASSERT_FALSE(stalled);
  // The stalled reply fails with the read-error prefix, unlike the hanging reply, which gets the
  // timeout text.
  EXPECT_TRUE(stalled.error().starts_with("读取云端音频失败: ")) << stalled.error();
  // None of the failures leaves a final or partial file behind.
  EXPECT_EQ(f.cache_entries(), std::vector<std::string>{});
  EXPECT_FALSE(is_cached("key"));
}

}  // namespace
}  // namespace vantu
