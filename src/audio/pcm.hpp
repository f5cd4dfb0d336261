#pragma once
// What the recognition service hears: one channel of signed 16-bit samples at 16 kHz, whatever
// the microphone delivered.
#include <cstdint>
#include <span>
#include <vector>

namespace vantu {

inline constexpr uint32_t kRecognitionRate = 16000;

// Averages each group of `channels` interleaved samples (the last group may be short), with
// integer division truncating toward zero; one channel is returned unchanged.
std::vector<int16_t> mix_to_mono(std::vector<int16_t> samples, uint16_t channels);

// Linear interpolation to 16 kHz; 16 kHz input is returned unchanged.
std::vector<int16_t> resample_to_16k(std::vector<int16_t> mono, uint32_t sample_rate);

}  // namespace vantu
