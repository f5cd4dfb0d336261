/*
 * Fills the speech cache ahead of playback. preload_tts answers at once when the text's hash is
 * cached. Otherwise it records the hash in the shared preloads set under preload_lock and spawns a
 * background task. preload_task synthesizes, writes the cache file atomically, drops the hash from
 * the set, and emits "tts:ready" or "tts:error". preload_url downloads prepared cloud audio inside
 * the command itself. Each path answers the hash or key, not the file.
 */
#include "commands/tts/preload_commands.hpp"

#include "commands/tts/speech_args.hpp"
#include "lib/runtime.hpp"
#include "shell/events.hpp"
#include "tts/audio_download.hpp"
#include "tts/playback.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_synthesis.hpp"
#include "util/log.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

void emit(EventSink* events, std::string_view name, const Json& payload) {
  if (events != nullptr) (void)emit_event_to_all(*events, name, payload);
}

Json ready_payload(const std::string& hash) {
  Json payload = Json::object();
  payload["textHash"] = hash;
  return payload;
}

void preload_task(const std::shared_ptr<SpeechState>& state, EventSink* events, const SpeechText& speech) {
  const auto& t = state->timeouts;
  auto audio = synthesize_speech(speech.text, speech_http_options(t.synthesis_connect, t.synthesis_total));
  const std::expected<std::filesystem::path, std::string> stored =
      audio ? write_cache_atomically(speech.hash, *audio) : std::unexpected(audio.error());
  {
    // The hash leaves the set on success and on failure alike, so a later preload of the same text
    // can try again.
    std::lock_guard lock(state->preload_lock);
    state->preloads.erase(speech.hash);
  }
  if (stored) {
    log_line("[tts] preload 完成, hash={}", speech.hash);
    emit(events, "tts:ready", ready_payload(speech.hash));
    return;
  }
  log_line("[tts] preload 失败, hash={}, err={}", speech.hash, stored.error());
  Json payload = ready_payload(speech.hash);
  payload["message"] = stored.error();
  emit(events, "tts:error", payload);
}

}  // namespace

CommandResult preload_tts(const Args& args, CommandContext& ctx) {
  VANTU_TRY(SpeechText speech, read_speech_text(args));
  const bool cached = is_cached(speech.hash);
  log_line("[tts] preload hash={}, cached={}", speech.hash, cached);
  if (cached) {
    emit(ctx.events, "tts:ready", ready_payload(speech.hash));
    return Json(speech.hash);
  }
  {
    std::lock_guard lock(ctx.speech->preload_lock);
    // insert fails when the hash is already pending, so a repeated request answers without
    // starting a second task.
    if (!ctx.speech->preloads.insert(speech.hash).second) {
      log_line("[tts] preload 已在进行中, hash={}", speech.hash);
      return Json(speech.hash);
    }
  }
  // Copied before speech is moved into the task's capture.
  const std::string hash = speech.hash;
  spawn_task([state = ctx.speech, events = ctx.events, speech = std::move(speech)] {
    preload_task(state, events, speech);
  });
  return Json(hash);
}

CommandResult preload_url(const Args& args, CommandContext& ctx) {
  VANTU_TRY(const CloudAudio audio, read_cloud_audio(args));
  log_line("[tts] preload_url key={}", audio.key);
  const auto& t = ctx.speech->timeouts;
  VANTU_TRY(const auto path, fetch_cached_audio(audio.url, audio.key,
                                                speech_http_options(t.download_connect, t.download_total)));
  (void)path;
  log_line("[tts] preload_url done key={}", audio.key);
  return Json(audio.key);
}

}  // namespace vantu
