/*
 * Turns a speech text into MP3 bytes with one authenticated JSON POST to the synthesis service.
 * When the reply names an address instead of carrying base64, one GET follows to fetch the audio.
 * Settings are read from the environment at each call, with built-in defaults for deployment
 * values, model and voice. Each stage maps its failure to one error text: request, status, reply
 * decoding, service code, audio source and base64 decoding. An empty result is refused at the end.
 */
#include "tts/speech_synthesis.hpp"

#include <chrono>

#include "cloud/http_status.hpp"
#include "config/settings.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_http.hpp"
#include "tts/speech_text.hpp"
#include "util/base64.hpp"
#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

constexpr std::string_view kPath = "/api/v1/services/audio/tts/SpeechSynthesizer";

bool is_success_status(int status) { return status >= 200 && status <= 299; }

// Absent, empty and whitespace-only texts all count as blank.
bool is_blank(const std::optional<std::string>& text) { return !text || trim_unicode(*text).empty(); }

// Built-in deployment values live in the defaults file; the environment wins.
std::string deployment_value(std::string_view name) {
  // A name with neither a variable nor a built-in value gives an empty string.
  return env_or_default(name, builtin_default(name).value_or(""));
}

// Members in ascending key order, written compactly.
std::string request_body(const std::string& text, const std::string& model, const std::string& voice) {
  Json input = Json::object();
  input["format"] = "mp3";
  input["sample_rate"] = 24000;
  input["text"] = text;
  input["voice"] = voice;
  Json body = Json::object();
  body["input"] = std::move(input);
  body["model"] = model;
  // An indent of -1 gives a compact dump. The replace handler substitutes invalid UTF-8 in the
  // text instead of failing.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string failure_detail(const std::string& body) {
  if (auto reply = record::decode_text<TtsResponse>(body)) {
    const std::string code = reply->code.value_or("");
    const std::string message = reply->message.value_or("");
    // For example, code "" and message "Throttled" join as " Throttled" and trim to "Throttled".
    if (!code.empty() || !message.empty()) return std::string(trim_unicode(code + " " + message));
  }
  // A body that is not such a record, or that carries neither field, is shown trimmed and cut to
  // 240 characters.
  return shorten_for_log(trim_unicode(body), 240);
}

std::expected<std::string, std::string> download_audio(const std::string& raw_url, const HttpOptions& options,
                                                       std::chrono::steady_clock::time_point start) {
  const std::string url = force_https(trim_unicode(raw_url));
  log_line("[tts] 解析 JSON 拿到 URL, url_len={}, https={}, t={}", url.size(), url.starts_with("https://"),
           elapsed_since(start));
  log_line("[tts] 开始下载音频, t={}", elapsed_since(start));
  HttpRequest request;
  request.url = url;
  auto response = http_send(request, options);
  if (!response) {
    const HttpFailure& failure = response.error();
    if (failure.stage == HttpFailure::Stage::ReadBody) return std::unexpected("读取音频数据失败: " + failure.description);
    return std::unexpected("下载音频失败: " + failure.description);
  }
  if (!is_success_status(response->status))
    return std::unexpected("下载音频失败（HTTP " + status_with_reason(response->status) + "）");
  log_line("[tts] 下载音频完成, size={} bytes, t={}", response->body.size(), elapsed_since(start));
  // An empty body passes here, unlike in the cloud audio download, because the caller rejects
  // empty audio.
  return std::move(response->body);
}

}  // namespace

std::string env_or_default(std::string_view name, std::string_view builtin) {
  return env_setting(name).value_or(std::string(builtin));
}

std::expected<std::string, std::string> synthesize_speech(std::string_view raw_text, const HttpOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  const std::string text = prepare_speech_text(raw_text);
  log_line("[tts] 合成开始, text_len={}", count_chars(text));

  const auto key = env_setting("DASHSCOPE_API_KEY");
  // Without an API key nothing is sent.
  if (!key) return std::unexpected(std::string("未配置 DASHSCOPE_API_KEY"));
  const std::string workspace = deployment_value("DASHSCOPE_TTS_WORKSPACE_ID");
  const std::string model = env_or_default("DASHSCOPE_TTS_MODEL", "cosyvoice-v3-flash");
  const std::string voice = env_or_default("DASHSCOPE_TTS_VOICE", "longxiaochun_v3");

  HttpRequest request;
  request.method = "POST";
  // The host name is the workspace id, a dot and the configured host, followed by the fixed
  // service path.
  request.url = "https://" + workspace + "." + deployment_value("DASHSCOPE_TTS_HOST") + std::string(kPath);
  log_line("[tts] 构造请求, model={}, voice={}, t={}", model, voice, elapsed_since(start));
  // The key travels only in its header; a key a header cannot carry is refused without naming it.
  auto bearer = bearer_value(*key, "语音合成请求失败");
  if (!bearer) return std::unexpected(bearer.error());
  request.headers = {{"Authorization", *bearer}, {"Content-Type", "application/json"}};
  request.body = request_body(text, model, voice);

  log_line("[tts] 发送合成 POST, t={}", elapsed_since(start));
  auto response = http_send(request, options);
  if (!response) {
    const HttpFailure& failure = response.error();
    if (failure.stage == HttpFailure::Stage::ReadBody) return std::unexpected("读取语音合成响应失败: " + failure.description);
    if (is_timeout(failure)) return std::unexpected(std::string("语音合成超时，请稍后重试"));
    return std::unexpected("语音合成请求失败: " + failure.description);
  }
  const std::string status = status_with_reason(response->status);
  log_line("[tts] 合成请求返回, status={}, t={}", status, elapsed_since(start));
  const std::string body = utf8_lossy(response->body);
  log_line("[tts] 读取响应 body 完成, body_len={}, t={}", body.size(), elapsed_since(start));

  // On a status outside 200 to 299, the reply's code and message, or a cut body, become the
  // detail.
  if (!is_success_status(response->status)) {
    const std::string detail = failure_detail(body);
    log_line("[tts] HTTP 失败 status={}, detail={}, body前200={}", status, detail, shorten_for_log(body, 200));
    return std::unexpected("语音合成失败: " + detail + "（HTTP " + status + "）");
  }
  auto reply = record::decode_text<TtsResponse>(body);
  if (!reply) return std::unexpected("语音合成响应解析失败: " + reply.error());
  // An absent or empty code counts as success. Only a value other than "Success" is a service
  // error.
  if (reply->code && !reply->code->empty() && *reply->code != "Success") {
    const std::string message = reply->message.value_or("语音合成服务报错");
    log_line("[tts] 业务错误 code={}, message={}", *reply->code, message);
    return std::unexpected("语音合成失败: " + *reply->code + " " + message);
  }
  if (!reply->output || !reply->output->audio) return std::unexpected(std::string("语音合成未返回音频"));
  const TtsAudio& audio = *reply->output->audio;

  std::string bytes;
  // An address wins over inline data when both are present, and blank values count as absent.
  if (!is_blank(audio.url)) {
    auto downloaded = download_audio(*audio.url, options, start);
    if (!downloaded) return std::unexpected(downloaded.error());
    bytes = std::move(*downloaded);
  } else if (!is_blank(audio.data)) {
    log_line("[tts] 解析 JSON 拿到 base64, b64_len={}, t={}", audio.data->size(), elapsed_since(start));
    auto decoded = base64_decode(trim_unicode(*audio.data));
    // The decode error names no position, only that the input is invalid.
    if (!decoded) return std::unexpected(std::string("音频 base64 解码失败: Invalid input"));
    bytes = std::move(*decoded);
  } else {
    return std::unexpected(std::string("语音合成未返回可用音频"));
  }
  // Both sources can yield zero bytes, so this final check turns an empty result into an error.
  if (bytes.empty()) return std::unexpected(std::string("语音合成音频为空"));
  return bytes;
}

}  // namespace vantu
