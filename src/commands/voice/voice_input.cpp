/*
 * Records from the microphone between two commands and answers the transcribed text. Both commands
 * use the context's audio worker when it has one, else the process-wide worker, so a start and its
 * stop reach the same worker.
 */
#include "commands/voice/voice_input.hpp"

#include <filesystem>
#include <system_error>

#include "asr/transcribe.hpp"
#include "audio/audio_worker.hpp"
#include "audio/stop_recording.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

AudioWorker& audio_worker(CommandContext& ctx) { return ctx.audio ? *ctx.audio : process_audio_worker(); }

}  // namespace

CommandResult start_voice_input(const Args&, CommandContext& ctx) {
  log_line("[voice] start_voice_input CALLED");
  log_line("[voice] start_recording called");
  log_line("[voice] opening input device...");
  auto started = audio_worker(ctx).start();
  if (!started) {
    if (started.error().from_worker) log_line("[voice] opening input device FAILED (worker): {}", started.error().text);
    return std::unexpected(std::move(started).error().text);
  }
  return Json(nullptr);
}

CommandResult stop_voice_input(const Args&, CommandContext& ctx) {
  log_line("[voice] stop_voice_input CALLED");
  auto path = stop_recording(audio_worker(ctx), *ctx.clock);
  if (!path) return std::unexpected(std::move(path).error());
  auto text = transcribe(*path, ctx.http, *ctx.clock);
  // The recording is removed whether transcription succeeded or failed; a removal error is
  // ignored.
  std::error_code ignored;
  std::filesystem::remove(*path, ignored);
  if (!text) return std::unexpected(std::move(text).error());
  return Json(std::move(*text));
}

}  // namespace vantu
