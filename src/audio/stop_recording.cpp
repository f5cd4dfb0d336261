/*
 * Stops the worker and logs the recording's size. It then mixes the interleaved samples to mono,
 * resamples them to 16 kHz and writes them to a new WAV file named by the clock. The worker is
 * stopped before its samples are read, and each failure comes back as text.
 */
#include "audio/stop_recording.hpp"

#include <algorithm>

#include "audio/pcm.hpp"
#include "audio/wav_file.hpp"
#include "config/settings.hpp"
#include "util/log.hpp"

namespace vantu {

std::filesystem::path recording_file_path(const Clock& clock) {
  std::filesystem::path folder = "/tmp";
  if (auto tmpdir = env_raw("TMPDIR"); tmpdir && !tmpdir->empty()) folder = *tmpdir;
  // A clock before 1970 gives 0, so the name never holds a minus sign.
  const int64_t ms = std::max<int64_t>(0, clock.now_unix_ms());
  return folder / fmt::format("vantu_voice_{}.wav", ms);
}

std::expected<std::filesystem::path, std::string> stop_recording(AudioWorker& worker, const Clock& clock) {
  log_line("[voice] stop_recording called");
  auto recording = worker.stop();
  if (!recording) return std::unexpected(std::move(recording).error().text);
  const std::size_t samples = recording->samples.size();
  // Frames count one sample per channel, so 3200 stereo samples are 1600 frames.
  const std::size_t frames = samples / recording->channels;
  log_line("[voice] recorded samples={} frames={} duration={:.3f}s rate={} ch={}", samples, frames,
           static_cast<double>(frames) / recording->sample_rate, recording->sample_rate, recording->channels);
  // This check comes after the log line, so an empty recording still shows in the log, and it
  // makes no file.
  if (samples == 0) return std::unexpected(std::string("录音为空，请说话后再试"));

  const auto output =
      resample_to_16k(mix_to_mono(std::move(recording->samples), recording->channels), recording->sample_rate);
  std::filesystem::path path = recording_file_path(clock);
  if (auto written = write_wav_16k_mono(path, output); !written) return std::unexpected(std::move(written).error());
  log_line("[voice/audio] 停止录音 → {} ({} samples @ 16kHz mono)", path.string(), output.size());
  return path;
}

}  // namespace vantu
