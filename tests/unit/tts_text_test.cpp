// Preparing speech texts, their keys and the log helpers.
#include <gtest/gtest.h>

#include "fakes/scoped_env.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_text.hpp"

namespace vantu {
namespace {

std::string repeat(std::string_view unit, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(TtsTextTest, CutsAfter800CharactersAndIsStable) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const std::vector<Case> cases{
      {repeat("a", 800), repeat("a", 800)},
      {repeat("a", 801), repeat("a", 800) + "……"},
      // Multi-byte characters are cut between characters, never inside one.
      {repeat("读", 900), repeat("读", 800) + "……"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string cut = truncate_tts_text(c.input);
    EXPECT_EQ(cut, c.expected);
    EXPECT_EQ(prepare_speech_text(cut), cut) << "preparing again changes nothing";
  }
  EXPECT_EQ(prepare_speech_text("\u3000 hello \n"), "hello");
  // The hash of a cut text covers its "……".
  EXPECT_EQ(md5_hex(prepare_speech_text(repeat("a", 801))), md5_hex(repeat("a", 800) + "……"));
}

TEST(TtsTextTest, Md5AndLogHelpers) {
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(shorten_for_log("你好世界", 2), "你好…");
  EXPECT_EQ(shorten_for_log("你好", 2), "你好");

  using namespace std::chrono;
  const std::vector<std::pair<nanoseconds, std::string>> times{
      {seconds(1) + milliseconds(500), "1.5s"}, {milliseconds(820), "820ms"},
      {microseconds(1500), "1.5ms"},          {nanoseconds(1234), "1.234µs"},
      {nanoseconds(12), "12ns"},              {seconds(2), "2s"},
  };
  for (const auto& [elapsed, text] : times) EXPECT_EQ(format_elapsed(elapsed), text);
}

TEST(TtsTextTest, CloudAudioKeysAndHttps) {
  const std::string url = "https://cdn.example.com/a.mp3";
  const std::string url_hash = md5_hex(url);
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
      {std::nullopt, url_hash},
      {"", url_hash},
      {"   ", url_hash},
      {" abc ", "abc"},
      {"0123456789ABCDEFabcdef", "0123456789ABCDEFabcdef"},
      // Anything that could leave the cache folder, or is no hash at all, counts as not given.
      {"../x", url_hash},
      {"ab/cd", url_hash},
      {"..", url_hash},
      {"xyz", url_hash},
      {std::string(65, 'a'), url_hash},
  };
  for (const auto& [hash, key] : cases) EXPECT_EQ(cloud_audio_key(url, hash), key) << hash.value_or("<none>");
  // The same address over both schemes gives two keys.
  EXPECT_NE(cloud_audio_key("http://cdn.example.com/a.mp3", std::nullopt), url_hash);

  EXPECT_EQ(force_https("http://a/b"), "https://a/b");
  EXPECT_EQ(force_https("https://a/b"), "https://a/b");
  EXPECT_EQ(force_https("HTTP://a/b"), "HTTP://a/b");

  testing::ScopedEnv env;
  env.unset("VANTU_TTS_CACHE_DIR");
  EXPECT_EQ(tts_cache_path("abc"), "/tmp/vantu-tts/cache_abc.mp3");
}

}  // namespace
}  // namespace vantu
