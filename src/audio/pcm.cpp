/*
 * Converts captured signed 16-bit PCM to what recognition expects: mix_to_mono averages the
 * interleaved channels, then resample_to_16k changes the rate by linear interpolation.
 */
#include "audio/pcm.hpp"

#include <algorithm>
#include <cmath>

namespace vantu {

std::vector<int16_t> mix_to_mono(std::vector<int16_t> samples, uint16_t channels) {
  if (channels <= 1) return samples;
  std::vector<int16_t> mono;
  mono.reserve(samples.size() / channels + 1);
  for (std::size_t at = 0; at < samples.size(); at += channels) {
    // Example: 5 samples at 2 channels form groups of 2, 2 and 1, so the last mono sample is that
    // lone sample.
    const std::size_t group = std::min<std::size_t>(channels, samples.size() - at);
    int32_t sum = 0;
    for (std::size_t c = 0; c < group; ++c) sum += samples[at + c];
    mono.push_back(static_cast<int16_t>(sum / static_cast<int32_t>(group)));
  }
  return mono;
}

std::vector<int16_t> resample_to_16k(std::vector<int16_t> mono, uint32_t sample_rate) {
  if (sample_rate == kRecognitionRate) return mono;
  if (mono.empty()) return {};
  const std::size_t n = mono.size();
  const double step = static_cast<double>(sample_rate) / static_cast<double>(kRecognitionRate);
  // Example: at 48000 Hz the step is 3, so 48000 samples become 16000. Upsampling (step below 1)
  // yields more samples than it was given.
  const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(n) / step));
  std::vector<int16_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = step * static_cast<double>(i);
    const double floor_t = std::floor(t);
    const double f = t - floor_t;
    // Clamping keeps the last output's neighbour index inside the input; at the end both indices
    // point at the final sample.
    const std::size_t k = std::min(static_cast<std::size_t>(floor_t), n - 1);
    const std::size_t j = std::min(k + 1, n - 1);
    const double v = (1.0 - f) * mono[k] + f * mono[j];
    out[i] = static_cast<int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
  }
  return out;
}

}  // namespace vantu
