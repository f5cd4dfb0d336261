#pragma once
// The speech-synthesis client: one POST with the text, model and voice; the reply carries the
// audio as base64 or names an address to fetch it from.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/http_client.hpp"
#include "cloud/record.hpp"

namespace vantu {

struct TtsAudio {
  std::optional<std::string> data;
  std::optional<std::string> url;

  static constexpr std::string_view record_name = "TtsAudio";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{optional("data", &TtsAudio::data), optional("url", &TtsAudio::url)};
  }
};

struct TtsOutput {
  std::optional<TtsAudio> audio;

  static constexpr std::string_view record_name = "TtsOutput";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{optional("audio", &TtsOutput::audio)};
  }
};

struct TtsResponse {
  std::optional<std::string> code;
  std::optional<std::string> message;
  std::optional<TtsOutput> output;

  static constexpr std::string_view record_name = "TtsResponse";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{optional("code", &TtsResponse::code), optional("message", &TtsResponse::message),
                      optional("output", &TtsResponse::output)};
  }
};

// The trimmed variable, or `builtin` when it is unset, not valid Unicode or blank.
std::string env_or_default(std::string_view name, std::string_view builtin);

// The MP3 bytes of the text (never empty), or one error text. The environment is read at every
// call; `options` carries the time-outs (10 s connect, 60 s total) of both requests.
std::expected<std::string, std::string> synthesize_speech(std::string_view text, const HttpOptions& options);

}  // namespace vantu
