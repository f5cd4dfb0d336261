#pragma once
// The arguments of the read-aloud commands, checked and turned into their cache keys.
#include <expected>
#include <string>

#include "lib/args.hpp"

namespace vantu {

struct CloudAudio {
  std::string url;  // trimmed, "http://" or "https://"
  std::string key;
};

// `url` and the optional `textHash`: "云端音频地址为空", "云端音频地址无效".
std::expected<CloudAudio, std::string> read_cloud_audio(const Args& args);

struct SpeechText {
  std::string text;  // prepared
  std::string hash;
};

// `text`, prepared: "朗读内容为空" when nothing is left.
std::expected<SpeechText, std::string> read_speech_text(const Args& args);

}  // namespace vantu
