// What the recognition service hears: the mono mix and the linear resampling to 16 kHz.
#include <gtest/gtest.h>

#include <numeric>

#include "audio/pcm.hpp"

namespace vantu {
namespace {

using Samples = std::vector<int16_t>;

// Each output sample is the sum of one frame divided by the channel count, truncated toward zero.
// A trailing group shorter than the channel count is averaged over the samples it has: with two
// channels, {3,-4,-3,-4,7} gives (3-4)/2 = -0.5 → 0, (-3-4)/2 = -3.5 → -3, then 7 alone. Two
// samples of 32767 still give 32767, so the sum does not wrap in int16.
TEST(AudioPcm, MixToMonoAveragesEachFrameTruncatingTowardZero) {
  struct Case {
    std::string label;
    Samples samples;
    uint16_t channels;
    Samples mono;
  };
  const Case cases[] = {
      {"one channel is unchanged", {5, -7, 32767}, 1, {5, -7, 32767}},
      {"a short last group", {3, -4, -3, -4, 7}, 2, {0, -3, 7}},
      {"loudest positive", {32767, 32767}, 2, {32767}},
      {"loudest negative", {-32768, -32768}, 2, {-32768}},
      {"negative halves truncate up", {-1, 0, 1, 0}, 2, {0, 0}},
      {"three channels", {1, 2, 4, -9, 0, 0, 10}, 3, {2, -3, 10}},
      {"nothing", {}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(mix_to_mono(c.samples, c.channels), c.mono);
  }
}

// Values run 0..29999 and repeat, so every value fits in int16 and neighbouring samples differ,
// which shows a wrong source index.
Samples ramp(std::size_t n) {
  Samples out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(i % 30000);
  return out;
}

// At 8 kHz the outputs fall at source positions 0, 0.5, 1 and 1.5: {100,201} gives 100, 150.5 →
// 151, 201, and past the last sample the last value 201. {32767,-32768} meet at -0.5, which rounds
// away from zero to -1. Two samples at 48 kHz make 2·16000/48000 = 0.67 outputs, so none.
TEST(AudioPcm, ResampleTo16kInterpolatesLinearlyAndRoundsHalvesAwayFromZero) {
  struct Case {
    std::string label;
    Samples mono;
    uint32_t rate;
    Samples out;
  };
  const Case cases[] = {
      {"16 kHz is unchanged", {1, -2, 3}, 16000, {1, -2, 3}},
      {"8 kHz doubles", {100, 201}, 8000, {100, 151, 201, 201}},
      {"negative halves round away from zero", {-100, -201}, 8000, {-100, -151, -201, -201}},
      {"fewer samples than one step give none", {5, 6}, 48000, {}},
      {"nothing", {}, 44100, {}},
      {"midway between the extremes", {32767, -32768}, 8000, {32767, -1, -32768, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(resample_to_16k(c.mono, c.rate), c.out);
  }
}

TEST(AudioPcm, ResampleTo16kKeepsEveryThirdSampleAt48kAndCountsByTheStep) {
  const Samples mono = ramp(48000);
  const Samples out = resample_to_16k(mono, 48000);
  ASSERT_EQ(out.size(), 16000u);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], mono[3 * i]) << i;

  // One second at any of these rates yields exactly 16000 samples.
  EXPECT_EQ(resample_to_16k(ramp(44100), 44100).size(), 16000u);
  EXPECT_EQ(resample_to_16k(ramp(22050), 22050).size(), 16000u);
  // 44.1 kHz: output 1 lies 0.75625 of the way from mono sample 2 to mono sample 3.
  const Samples out44 = resample_to_16k({0, 0, 1000, 2000, 0, 0}, 44100);
  ASSERT_EQ(out44.size(), 2u);
  EXPECT_EQ(out44[1], 1756);  // 1000 + 0.75625 * 1000 = 1756.25
}

}  // namespace
}  // namespace vantu
