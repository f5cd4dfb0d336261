/*
 * Converts each capture block from F32, I16 or U16 to signed 16-bit and hands it to
 * SampleBuffer::append. take empties the buffer under the same lock, for the worker.
 */
#include "audio/sample_sink.hpp"

#include <cmath>
#include <utility>

namespace vantu {

std::vector<int16_t> SampleBuffer::take() {
  std::lock_guard guard(mutex_);
  return std::exchange(samples_, {});
}

std::size_t recording_limit(uint32_t sample_rate, uint16_t channels) {
  constexpr std::size_t kSeconds = 10 * 60;
  return kSeconds * sample_rate * channels;
}

int16_t f32_to_i16(float v) {
  if (std::isnan(v)) return 0;
  // Scaling by a power of two is exact, so only the limits need care.
  const float scaled = v * 32768.0f;
  // 32767 is caught before the cast, since 1.0 scales to 32768, which int16_t cannot hold.
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(scaled);
}

// Done in 32 bits: 0 gives -32768, 32768 gives 0, and 65535 gives 32767.
int16_t u16_to_i16(uint16_t v) { return static_cast<int16_t>(static_cast<int32_t>(v) - 32768); }

void sample_sink_f32(SampleBuffer& buffer, std::span<const float> block) { buffer.append(block, f32_to_i16); }

void sample_sink_i16(SampleBuffer& buffer, std::span<const int16_t> block) {
  buffer.append(block, [](int16_t v) { return v; });
}

void sample_sink_u16(SampleBuffer& buffer, std::span<const uint16_t> block) { buffer.append(block, u16_to_i16); }

}  // namespace vantu
