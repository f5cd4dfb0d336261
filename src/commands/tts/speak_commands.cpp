/*
 * Plays speech through the cache and treats a change of the shared generation counter as a
 * cancellation. Each speak command reads the generation before its slow step and compares it again
 * afterwards. When it has moved on, the command answers "朗读已取消" instead of playing. speak_url
 * downloads through fetch_cached_audio. speak_cached synthesizes and stores only on a cache miss,
 * then plays the cached path.
 */
#include "commands/tts/speak_commands.hpp"

#include "commands/tts/speech_args.hpp"
#include "tts/audio_download.hpp"
#include "tts/playback.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_synthesis.hpp"
#include "util/log.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// Answers null once play_audio_file succeeds; its error becomes the command's error.
CommandResult play(CommandContext& ctx, const std::filesystem::path& path) {
  VANTU_TRY_VOID(play_audio_file(ctx.speech, path, ctx.events, *ctx.threads));
  return Json(nullptr);
}

std::unexpected<std::string> cancelled() { return std::unexpected(std::string("朗读已取消")); }

}  // namespace

CommandResult speak_url(const Args& args, CommandContext& ctx) {
  VANTU_TRY(const CloudAudio audio, read_cloud_audio(args));
  SpeechState& state = *ctx.speech;
  const auto generation = state.generation.load();
  log_line("[tts] speak_url key={}, generation={}", audio.key, generation);
  const auto& t = state.timeouts;
  VANTU_TRY(const auto path, fetch_cached_audio(audio.url, audio.key,
                                                speech_http_options(t.download_connect, t.download_total)));
  if (state.generation.load() != generation) {
    log_line("[tts] speak_url 下载后已取消，跳过播放 key={}", audio.key);
    return cancelled();
  }
  return play(ctx, path);
}

CommandResult speak_cached(const Args& args, CommandContext& ctx) {
  VANTU_TRY(const SpeechText speech, read_speech_text(args));
  SpeechState& state = *ctx.speech;
  const auto path = tts_cache_path(speech.hash);
  const bool exists = is_cached(speech.hash);
  const auto generation = state.generation.load();
  log_line("[tts] speak_cached hash={}, exists={}, generation={}", speech.hash, exists, generation);
  if (!exists) {
    log_line("[tts] 缓存未命中，点听时同步合成 hash={}", speech.hash);
    const auto& t = state.timeouts;
    VANTU_TRY(const std::string audio,
              synthesize_speech(speech.text, speech_http_options(t.synthesis_connect, t.synthesis_total)));
    // Checked before the write, so speech cancelled during synthesis is not stored either.
    if (state.generation.load() != generation) {
      log_line("[tts] speak_cached 合成后已取消，跳过播放 hash={}", speech.hash);
      return cancelled();
    }
    VANTU_TRY(const auto stored, write_cache_atomically(speech.hash, audio));
    (void)stored;
  }
  // Also reached directly on a cache hit, and after the store on a miss, so playback never starts
  // for a generation that has moved on.
  if (state.generation.load() != generation) {
    log_line("[tts] speak_cached 播放前已取消，跳过播放 hash={}", speech.hash);
    return cancelled();
  }
  return play(ctx, path);
}

CommandResult stop_speaking(const Args&, CommandContext& ctx) {
  log_line("[tts] stop_speaking");
  stop_playback(*ctx.speech);
  return Json(nullptr);
}

}  // namespace vantu
