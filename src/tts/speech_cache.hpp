#pragma once
// The speech cache: one folder of complete audio files, each named after its key (the speech
// text hash, or the key of prepared cloud audio). Files are never deleted.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

// "/tmp/vantu-tts", or the folder that VANTU_TTS_CACHE_DIR names (tests).
std::filesystem::path tts_cache_dir();

// The folder joined with "cache_{key}.mp3".
std::filesystem::path tts_cache_path(std::string_view key);

// Any entry at the cache path counts, whatever it is.
bool is_cached(std::string_view key);

// The key of prepared audio: the caller's hash when it is 1 to 64 hexadecimal digits (it
// becomes part of a file name), else the MD5 of the trimmed address.
std::string cloud_audio_key(std::string_view trimmed_url, const std::optional<std::string>& text_hash);

// Creates the folder (0700, with missing parents); an existing one must be a real directory
// owned by this user. Failure: "创建缓存目录失败: {}".
std::expected<void, std::string> ensure_cache_dir();

// Writes the bytes to "cache_{key}.partial" and renames it over the cache file, so a cache
// file is always some writer's complete bytes. Writes of one key take turns.
std::expected<std::filesystem::path, std::string> write_cache_atomically(std::string_view key, std::string_view bytes);

// "http://" becomes "https://"; anything else is unchanged.
std::string force_https(std::string_view url);

}  // namespace vantu
