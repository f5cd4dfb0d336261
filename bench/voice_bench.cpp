// Voice input's two hot paths, each against the plain copy it cannot beat, measured side by
// side in one run: one capture block's conversion and append against its memcpy, and the stop
// path for 60 s of 48 kHz stereo (mono mix, resampling, WAV file) against writing the raw
// samples to a file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "audio/pcm.hpp"
#include "audio/sample_sink.hpp"
#include "audio/wav_file.hpp"

using namespace vantu;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kBlockFrames = 512;  // a typical capture block
constexpr uint32_t kRate = 48000;
constexpr uint16_t kChannels = 2;
constexpr int kRounds = 7;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Fn>
double seconds(Fn&& fn) {
  const auto start = SteadyClock::now();
  fn();
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// One minute of blocks through the F32 capture callback into a growing buffer, against copying
// the same blocks into a buffer of the final size.
void block_append() {
  std::vector<float> block(kBlockFrames * kChannels);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::sin(static_cast<float>(i) * 0.01f) * 0.8f;
  const std::size_t blocks = 60 * kRate / kBlockFrames;
  std::vector<double> convert, copy;
  volatile int16_t sink = 0;
  for (int round = 0; round < kRounds; ++round) {
    convert.push_back(seconds([&] {
      SampleBuffer buffer(recording_limit(kRate, kChannels));
      for (std::size_t b = 0; b < blocks; ++b) sample_sink_f32(buffer, block);
      sink = buffer.take().back();
    }));
    copy.push_back(seconds([&] {
      std::vector<float> out(blocks * block.size());
      for (std::size_t b = 0; b < blocks; ++b)
        std::memcpy(out.data() + b * block.size(), block.data(), block.size() * sizeof(float));
      sink = static_cast<int16_t>(out.back());
    }));
  }
  (void)sink;
  const double c = median(convert) / blocks * 1e9, m = median(copy) / blocks * 1e9;
  std::printf("voice capture block (%zu F32 samples): convert and append %.0f ns, memcpy %.0f ns, ratio %.2fx\n",
              block.size(), c, m, c / m);
}

// The stop path for 60 s of 48 kHz stereo against one write of the raw samples.
void stop_path() {
  std::vector<int16_t> samples(60 * kRate * kChannels);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(std::sin(static_cast<double>(i) * 0.001) * 20000);
  const auto folder = std::filesystem::temp_directory_path();
  const auto wav = folder / ("vantu_bench_" + std::to_string(::getpid()) + ".wav");
  const auto raw = folder / ("vantu_bench_" + std::to_string(::getpid()) + ".raw");
  std::vector<double> stop, write;
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove(wav);
    std::filesystem::remove(raw);
    stop.push_back(seconds([&] {
      const auto out = resample_to_16k(mix_to_mono(samples, kChannels), kRate);
      if (!write_wav_16k_mono(wav, out)) std::fprintf(stderr, "WAV write failed\n");
    }));
    write.push_back(seconds([&] {
      const int fd = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      const auto* bytes = reinterpret_cast<const char*>(samples.data());
      std::size_t left = samples.size() * sizeof(int16_t);
      while (left > 0) {
        const ssize_t n = ::write(fd, bytes, left);
        if (n <= 0) break;
        bytes += n;
        left -= static_cast<std::size_t>(n);
      }
      ::close(fd);
    }));
  }
  std::filesystem::remove(wav);
  std::filesystem::remove(raw);
  const double s = median(stop) * 1e3, w = median(write) * 1e3;
  std::printf("voice stop path, 60 s of 48 kHz stereo: mix, resample and WAV %.1f ms, raw write %.1f ms, ratio %.2fx\n",
              s, w, s / w);
}

}  // namespace

int main() {
  block_append();
  stop_path();
}
