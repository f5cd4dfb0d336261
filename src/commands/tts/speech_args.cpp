#include "commands/tts/speech_args.hpp"

#include "tts/speech_cache.hpp"
#include "tts/speech_text.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {

std::expected<CloudAudio, std::string> read_cloud_audio(const Args& args) {
  VANTU_TRY(const std::string raw_url, args.string("url"));
  VANTU_TRY(const auto text_hash, args.option_string("textHash"));
  const std::string url(trim_unicode(raw_url));
  if (url.empty()) return std::unexpected(std::string("云端音频地址为空"));
  if (!url.starts_with("https://") && !url.starts_with("http://")) return std::unexpected(std::string("云端音频地址无效"));
  return CloudAudio{url, cloud_audio_key(url, text_hash)};
}

std::expected<SpeechText, std::string> read_speech_text(const Args& args) {
  VANTU_TRY(const std::string raw, args.string("text"));
  std::string text = prepare_speech_text(raw);
  if (text.empty()) return std::unexpected(std::string("朗读内容为空"));
  std::string hash = md5_hex(text);
  return SpeechText{std::move(text), std::move(hash)};
}

}  // namespace vantu
