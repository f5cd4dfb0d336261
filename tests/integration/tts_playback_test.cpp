// The read-aloud commands through the router, with a fake player on PATH (a script that
// records its arguments and becomes `sleep`) and the real one once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <future>
#include <thread>

#include "fakes/builtin_harness.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/fake_threads.hpp"
#include "platform/mac_stand_ins.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_text.hpp"
#include "tts_fixture.hpp"

namespace vantu {
namespace {

using testing::invoke;
using testing::kSynthesisPath;
using testing::read_file;
using testing::RecordingEvents;
using testing::Reply;
using testing::TtsFixture;

// The synthesis path as a std::string, for the calls that register and count requests.
const std::string kPath(kSynthesisPath);

// Polls every 10 ms for up to 30 seconds. It returns false on timeout, so an ASSERT fails instead
// of hanging.
template <typename Pred>
bool wait_until(Pred done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Children of this process that have ended but were not reaped.
bool has_zombie_child() {
  // WNOWAIT leaves an ended child waitable, so the check does not reap it. With WNOHANG and no
  // ended child, waitid returns 0 and leaves si_pid at the zero the struct was set to.
  siginfo_t info{};
  return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

struct PlayerFixture : TtsFixture {
  std::filesystem::path bin = home / "bin";
  std::filesystem::path args_log = home / "player-args";
  RecordingEvents events;
  testing::JoinedThreads threads;
  CommandContext ctx;

  // `seconds` is how long the fake player plays.
  explicit PlayerFixture(const std::string& seconds = "30") {
    std::filesystem::create_directory(bin);
    const auto player = bin / "afplay";
    // The fake player appends its arguments as one line to args_log and then execs sleep. The pid
    // the code recorded stays the process that plays, and it lasts `seconds`.
    std::ofstream(player) << "#!/bin/sh\necho \"$@\" >> '" << args_log.string() << "'\nexec sleep " << seconds << "\n";
    std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    // Putting bin first on PATH makes the fake afplay the one found.
    env.set("PATH", bin.string() + ":" + std::getenv("PATH"));
    ctx.events = &events;
    ctx.threads = &threads;
    ctx.speech->timeouts.download_total = std::chrono::seconds(10);
  }
  // Stopping in the destructor makes sure no player outlives the fixture.
  ~PlayerFixture() { stop_playback(*ctx.speech); }

  // Reads the pid under player_lock, which guards ctx.speech->player.
  std::optional<pid_t> player() {
    std::lock_guard lock(ctx.speech->player_lock);
    if (!ctx.speech->player) return std::nullopt;
    return ctx.speech->player->pid;
  }
  std::string played() { return read_file(args_log); }
};

TEST(TtsPlaybackTest, CachedTextPlaysWithoutSynthesisAndStopLeavesNoZombie) {
  PlayerFixture f;
  f.env.unset("DASHSCOPE_API_KEY");
  // The key is the MD5 hex of the trimmed text. The command gets it with spaces around, so it
  // trims before hashing.
  const std::string hash = md5_hex("读这段话");
  ASSERT_TRUE(write_cache_atomically(hash, "ID3"));
  auto answer = invoke("speak_cached", {{"text", "  读这段话 "}}, f.ctx);
  ASSERT_TRUE(answer.result) << answer.result.error();
  // The command answers null at once and playback runs in the background, hence the wait for the
  // fake to record its arguments.
  EXPECT_TRUE(answer.result->is_null());
  ASSERT_TRUE(wait_until([&] { return !f.played().empty(); }));
  // The player's only argument is the cache file's path.
  EXPECT_EQ(f.played(), tts_cache_path(hash).string() + "\n");
  const auto pid = f.player();
  ASSERT_TRUE(pid);
  // No synthesis request goes out, and the synthesis key variable is unset, so asking for one
  // would have failed.
  EXPECT_TRUE(f.cloud.requests().empty());

  ASSERT_TRUE(invoke("stop_speaking", Json::object(), f.ctx).result->is_null());
  EXPECT_FALSE(f.player());
  // kill with signal 0 fails once the pid no longer exists, meaning the player was killed and
  // reaped.
  EXPECT_NE(::kill(*pid, 0), 0) << "the player is gone and reaped";
  EXPECT_FALSE(has_zombie_child());
  f.threads.join_all([] { std::this_thread::yield(); });
  // After all background threads are joined, no event was sent, so a stopped playback reports
  // nothing.
  EXPECT_TRUE(f.events.names().empty()) << "a stopped playback reports nothing";
}

TEST(TtsPlaybackTest, NaturalEndReportsOnceAndReplacementReportsNothing) {
  // The fake plays for only 0.3 seconds, so the natural end comes quickly.
  PlayerFixture f("0.3");
  f.cloud.answer(kPath, Reply::json({{"output", {{"audio", {{"data", "SUQz"}}}}}}));
  ASSERT_TRUE(invoke("speak_cached", {{"text", "第一段"}}, f.ctx).result);
  EXPECT_EQ(f.cloud.requests_to(kPath).size(), 1u);
  // The synthesis reply's audio data is decoded and written to the cache under the text's hash
  // before it plays.
  EXPECT_EQ(read_file(tts_cache_path(md5_hex("第一段"))), "ID3");
  ASSERT_TRUE(wait_until([&] { return !f.events.names().empty(); }));
  f.threads.join_all([] { std::this_thread::yield(); });
  // One tts:finished event with a null payload.
  EXPECT_EQ(f.events.names(), std::vector<std::string>{"tts:finished"});
  EXPECT_TRUE(f.events.events()[0].second.is_null());
  EXPECT_FALSE(has_zombie_child());

  // A playback replaced by another reports nothing for the first.
  f.events.clear();
  PlayerFixture g;
  ASSERT_TRUE(write_cache_atomically("aa", "1"));
  ASSERT_TRUE(write_cache_atomically("bb", "2"));
  // Both hashes are already cached, so these URLs are never fetched and play straight from the
  // cache.
  ASSERT_TRUE(invoke("speak_url", {{"url", "https://h/a"}, {"textHash", "aa"}}, g.ctx).result);
  const auto first_pid = g.player();
  ASSERT_TRUE(invoke("speak_url", {{"url", "https://h/b"}, {"textHash", "bb"}}, g.ctx).result);
  EXPECT_NE(g.player(), first_pid);
  // Starting the second playback killed the first player.
  EXPECT_NE(::kill(*first_pid, 0), 0);
  ASSERT_TRUE(invoke("stop_speaking", Json(nullptr), g.ctx).result);
  g.threads.join_all([] { std::this_thread::yield(); });
  // Neither the replaced playback nor the stopped one sends an event.
  EXPECT_TRUE(g.events.names().empty());
}

TEST(TtsPlaybackTest, StopDuringDownloadCancelsAndTheCacheServesLater) {
  PlayerFixture f;
  // The 600 ms delay leaves time to stop during the download.
  f.cloud.answer("/slow.mp3", Reply::text(200, "ID3-slow", "audio/mpeg").after(std::chrono::milliseconds(600)));
  auto pending = std::async(std::launch::async, [&] {
    return invoke("speak_url", {{"url", f.plain_url("/slow.mp3")}, {"textHash", nullptr}}, f.ctx);
  });
  // Waiting until the request reaches the fake makes sure the stop lands while the download is
  // still running.
  ASSERT_TRUE(wait_until([&] { return !f.cloud.requests_to("/slow.mp3").empty(); }));
  ASSERT_TRUE(invoke("stop_speaking", Json::object(), f.ctx).result);
  auto cancelled = pending.get();
  ASSERT_FALSE(cancelled.result);
  EXPECT_EQ(cancelled.result.error(), "朗读已取消");
  EXPECT_FALSE(f.player());
  // With textHash null, the key is the MD5 of the URL. The download still finished and was cached
  // after the cancel.
  const std::string key = md5_hex(f.plain_url("/slow.mp3"));
  EXPECT_EQ(read_file(tts_cache_path(key)), "ID3-slow");

  // The spaces are trimmed before hashing, so this finds the cached file and makes no new request.
  ASSERT_TRUE(invoke("speak_url", {{"url", " " + f.plain_url("/slow.mp3") + " "}}, f.ctx).result);
  EXPECT_EQ(f.cloud.requests_to("/slow.mp3").size(), 1u) << "played from the cache";
  EXPECT_TRUE(f.player());
}

TEST(TtsPlaybackTest, MissingPlayerFailsAfterCachingAndBadArgumentsAreRefused) {
  PlayerFixture f;
  // Without the player on PATH, the audio is still downloaded and cached, and then the start fails
  // with the exec error's text.
  f.env.set("PATH", f.home.path().string());
  f.cloud.answer("/a.mp3", Reply::text(200, "ID3", "audio/mpeg"));
  auto missing = invoke("speak_url", {{"url", f.plain_url("/a.mp3")}, {"textHash", "c0ffee"}}, f.ctx);
  ASSERT_FALSE(missing.result);
  EXPECT_EQ(missing.result.error(), "启动播放失败: No such file or directory");
  EXPECT_TRUE(is_cached("c0ffee"));

  // Refusals: a blank URL; any scheme other than lowercase http or https, so "HTTPS" is refused;
  // text that trims to nothing; and the router's own error for a missing required key.
  const std::vector<std::tuple<std::string, Json, std::string>> cases{
      {"speak_url", {{"url", "  "}}, "云端音频地址为空"},
      {"speak_url", {{"url", "ftp://x/a.mp3"}}, "云端音频地址无效"},
      {"preload_url", {{"url", "HTTPS://x/a.mp3"}}, "云端音频地址无效"},
      {"speak_cached", {{"text", " \n "}}, "朗读内容为空"},
      {"preload_tts", {{"text", ""}}, "朗读内容为空"},
      {"speak_url", Json::object(), "invalid args `url` for command `speak_url`: command speak_url missing required key url"},
  };
  for (const auto& [name, args, error] : cases) {
    auto answer = invoke(name, args, f.ctx);
    ASSERT_FALSE(answer.result) << name;
    EXPECT_EQ(answer.result.error(), error);
  }
  EXPECT_TRUE(f.events.names().empty());
}

TEST(TtsPlaybackTest, PreloadsSynthesizeOnceAndReport) {
  PlayerFixture f;
  // The 300 ms delay makes the second preload arrive while the first is still in flight. Both
  // answer the hash at once, yet only one synthesis request is made.
  f.cloud.answer(kPath, Reply::json({{"output", {{"audio", {{"data", "SUQz"}}}}}}).after(std::chrono::milliseconds(300)));
  const std::string hash = md5_hex("预先合成");
  auto first = invoke("preload_tts", {{"text", "预先合成"}}, f.ctx);
  auto second = invoke("preload_tts", {{"text", " 预先合成 "}}, f.ctx);
  ASSERT_TRUE(first.result && second.result);
  EXPECT_EQ(*first.result, hash);
  EXPECT_EQ(*second.result, hash);
  ASSERT_TRUE(wait_until([&] { return !f.events.names().empty(); }));
  EXPECT_EQ(f.events.events()[0], (std::pair<std::string, Json>{"tts:ready", {{"textHash", hash}}}));
  EXPECT_EQ(f.cloud.requests_to(kPath).size(), 1u);
  // A preload of text already cached sends tts:ready again without a new request.
  ASSERT_TRUE(invoke("preload_tts", {{"text", "预先合成"}}, f.ctx).result);
  EXPECT_EQ(f.events.names(), (std::vector<std::string>{"tts:ready", "tts:ready"}));

  // A failing synthesis is reported, not answered.
  f.events.clear();
  f.env.unset("DASHSCOPE_API_KEY");
  // The preload itself succeeds. The failed synthesis comes later as an event carrying the hash
  // and the message.
  ASSERT_TRUE(invoke("preload_tts", {{"text", "另一段"}}, f.ctx).result);
  ASSERT_TRUE(wait_until([&] { return !f.events.names().empty(); }));
  EXPECT_EQ(f.events.events()[0].second,
            (Json{{"textHash", md5_hex("另一段")}, {"message", "未配置 DASHSCOPE_API_KEY"}}));

  f.cloud.answer("/p.mp3", Reply::text(200, "ID3", "audio/mpeg"));
  // The given textHash is not used: both the answer and the cache key are the MD5 of the URL.
  auto url = invoke("preload_url", {{"url", f.plain_url("/p.mp3")}, {"textHash", "../../etc"}}, f.ctx);
  ASSERT_TRUE(url.result) << url.result.error();
  EXPECT_EQ(*url.result, md5_hex(f.plain_url("/p.mp3")));
  EXPECT_TRUE(is_cached(md5_hex(f.plain_url("/p.mp3"))));
  EXPECT_FALSE(f.player()) << "a preload never plays";
}

TEST(TtsPlaybackTest, RealPlayerPlaysAnMp3ToItsEnd) {
  if (std::system("command -v gst-play-1.0 >/dev/null && gst-inspect-1.0 lamemp3enc >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "gst-play-1.0 or lamemp3enc missing";
  TtsFixture f;
  RecordingEvents events;
  testing::JoinedThreads threads;
  CommandContext ctx;
  ctx.events = &events;
  ctx.threads = &threads;
  const auto mp3 = f.home / "tone.mp3";
  const std::string make = "gst-launch-1.0 -q audiotestsrc num-buffers=20 ! audioconvert ! lamemp3enc ! filesink location='" +
                           mp3.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  ASSERT_TRUE(write_cache_atomically("feed", read_file(mp3)));
  // The application's stand-in for "afplay".
  struct NoEntries {
    static std::expected<void, std::string> none() { return {}; }
  };
  MacProgramStandIns programs(system_process_runner(), NoEntries::none, NoEntries::none);
  ctx.speech->programs = &programs;
  // "feed" is already cached, so the URL is never fetched and the real player plays the generated
  // tone.
  ASSERT_TRUE(invoke("speak_url", {{"url", "https://h/x"}, {"textHash", "feed"}}, ctx).result);
  ASSERT_TRUE(wait_until([&] { return !events.names().empty(); }));
  threads.join_all([] { std::this_thread::yield(); });
  EXPECT_EQ(events.names(), std::vector<std::string>{"tts:finished"});
  EXPECT_FALSE(has_zombie_child());
}

}  // namespace
}  // namespace vantu
