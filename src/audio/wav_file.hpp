#pragma once
// The recording file: a 44-byte PCM header (16 kHz, mono, 16-bit) and the samples.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace vantu {

// Creates the file new (never over an existing name or a link), readable by the user alone,
// since it holds the user's voice. A write that fails removes the file.
std::expected<void, std::string> write_wav_16k_mono(const std::filesystem::path& path,
                                                     std::span<const int16_t> samples);

}  // namespace vantu
