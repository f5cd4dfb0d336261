/*
 * Writes 16 kHz mono 16-bit PCM samples as a WAV file. write_file writes the 44-byte header with
 * zero sizes, streams the samples little-endian in chunks, and then patches the RIFF and data
 * sizes at their offsets with pwrite. write_wav_16k_mono creates the file exclusively, closes it,
 * and removes it when any step fails.
 */
#include "audio/wav_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "audio/pcm.hpp"
#include "util/unique_fd.hpp"

namespace vantu {
namespace {

constexpr std::size_t kHeaderSize = 44;

// Little-endian, as the WAV format stores its numbers.
void put_u16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void put_u32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The header with both size fields 0; they are filled in when the file is finished.
std::array<uint8_t, kHeaderSize> header() {
  std::array<uint8_t, kHeaderSize> h{};
  std::memcpy(h.data(), "RIFF", 4);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  // The format chunk is size 16, format 1 (PCM) and 1 channel. Then come the rate, the byte rate
  // (rate × 2 bytes per frame), block align 2 and 16 bits per sample.
  put_u32(h.data() + 16, 16);
  put_u16(h.data() + 20, 1);
  put_u16(h.data() + 22, 1);
  put_u32(h.data() + 24, kRecognitionRate);
  put_u32(h.data() + 28, kRecognitionRate * 2);
  put_u16(h.data() + 32, 2);
  put_u16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  return h;
}

std::string system_error_text() { return std::strerror(errno); }

// Writes every byte at the file's position; none on success, else the system's text.
std::optional<std::string> write_all(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      // A write interrupted by a signal is tried again, and a short write carries on with the
      // bytes that remain.
      if (errno == EINTR) continue;
      return system_error_text();
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return std::nullopt;
}

std::optional<std::string> write_u32_at(int fd, off_t offset, uint32_t value) {
  uint8_t bytes[4];
  put_u32(bytes, value);
  const ssize_t written = ::pwrite(fd, bytes, sizeof bytes, offset);
  if (written < 0) return system_error_text();
  // A pwrite that writes fewer than four bytes is reported as an I/O error rather than tried
  // again.
  if (written != sizeof bytes) return std::string(std::strerror(EIO));
  return std::nullopt;
}

std::optional<std::string> write_samples(int fd, std::span<const int16_t> samples) {
  // Samples are converted 32768 at a time (64 KiB of bytes), so the byte buffer stays small for a
  // long recording.
  constexpr std::size_t kChunk = 32 * 1024;
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * std::min(kChunk, samples.size()));
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    const auto chunk = samples.subspan(at, std::min(kChunk, samples.size() - at));
    bytes.resize(2 * chunk.size());
    for (std::size_t i = 0; i < chunk.size(); ++i) put_u16(bytes.data() + 2 * i, static_cast<uint16_t>(chunk[i]));
    if (auto failure = write_all(fd, bytes.data(), bytes.size())) return failure;
  }
  return std::nullopt;
}

std::expected<void, std::string> write_file(int fd, std::span<const int16_t> samples) {
  const auto h = header();
  if (auto failure = write_all(fd, h.data(), h.size()))
    return std::unexpected(fmt::format("打开 WAV writer 失败: {}", *failure));
  if (auto failure = write_samples(fd, samples))
    return std::unexpected(fmt::format("写入 WAV 样本失败: {}", *failure));
  const auto data_size = static_cast<uint32_t>(2 * samples.size());
  // The RIFF size counts everything after its own 8 bytes: the 36 header bytes plus the data. For
  // example, 16000 samples give 32000 data bytes and a RIFF size of 32036.
  auto failure = write_u32_at(fd, 4, 36 + data_size);
  if (!failure) failure = write_u32_at(fd, 40, data_size);
  if (failure) return std::unexpected(fmt::format("完成 WAV 失败: {}", *failure));
  return {};
}

}  // namespace

std::expected<void, std::string> write_wav_16k_mono(const std::filesystem::path& path,
                                                     std::span<const int16_t> samples) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return std::unexpected(fmt::format("创建 WAV 失败: {}", system_error_text()));
  auto written = write_file(fd.get(), samples);
  // close is checked only after a good write, since a failing close can still lose data. release
  // hands over the descriptor so UniqueFd does not close it a second time.
  if (written && ::close(fd.release()) != 0)
    written = std::unexpected(fmt::format("完成 WAV 失败: {}", system_error_text()));
  if (!written) ::unlink(path.c_str());
  return written;
}

}  // namespace vantu
