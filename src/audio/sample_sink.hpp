#pragma once
// The capture callbacks: each block of microphone samples is converted to signed 16-bit and
// appended to the recording's sample buffer under its lock.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace vantu {

// Shared between the worker and the capture callback of one stream. Bounded, so a recording
// left running cannot take all memory: a block that does not fit whole is dropped.
class SampleBuffer {
 public:
  explicit SampleBuffer(std::size_t limit) : limit_(limit) {}

  // Takes everything captured so far, leaving the buffer empty.
  std::vector<int16_t> take();

  template <class T, class Convert>
  void append(std::span<const T> block, Convert convert) {
    std::lock_guard guard(mutex_);
    const std::size_t old = samples_.size();
    if (block.size() > limit_ - old) return;
    samples_.resize(old + block.size());
    int16_t* out = samples_.data() + old;
    for (const T v : block) *out++ = convert(v);
  }

 private:
  std::mutex mutex_;
  std::vector<int16_t> samples_;
  const std::size_t limit_;
};

// The length of recording kept: ten minutes of the stream's samples.
std::size_t recording_limit(uint32_t sample_rate, uint16_t channels);

// One sample each: F32 scaled by 32768, truncated toward zero and limited (not a number gives
// 0); U16 moved down by 32768.
int16_t f32_to_i16(float v);
int16_t u16_to_i16(uint16_t v);

void sample_sink_f32(SampleBuffer& buffer, std::span<const float> block);
void sample_sink_i16(SampleBuffer& buffer, std::span<const int16_t> block);
void sample_sink_u16(SampleBuffer& buffer, std::span<const uint16_t> block);

}  // namespace vantu
