#pragma once
// Preparing a speech text and the small text helpers of the speech log lines.
#include <chrono>
#include <string>
#include <string_view>

namespace vantu {

inline constexpr std::size_t kMaxSpeechChars = 800;

// Keeps at most 800 characters (Unicode scalar values); a longer text gets "……" after them.
std::string truncate_tts_text(std::string_view trimmed);

// Trimmed and cut: the text that is synthesized and hashed.
std::string prepare_speech_text(std::string_view text);

// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view bytes);

// The first n characters, followed by "…" when the text had more.
std::string shorten_for_log(std::string_view text, std::size_t n);

// A duration as its largest fitting unit among s, ms, µs and ns, without trailing zeros
// ("1.5s", "820ms").
std::string format_elapsed(std::chrono::nanoseconds elapsed);

// The time since `start` on the steady clock, written as above.
std::string elapsed_since(std::chrono::steady_clock::time_point start);

// Counts the characters (Unicode scalar values) of well-formed UTF-8.
std::size_t count_chars(std::string_view text);

}  // namespace vantu
