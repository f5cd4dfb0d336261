/*
 * Turns one audio file into recognised text with a single signed HTTPS POST to a cloud
 * sentence-recognition endpoint. transcribe reads the credentials from the environment and loads
 * the file. It builds the JSON body with asr_request_body and signs that exact body with
 * tc3_authorization at one timestamp, then sends it through asr_post_request, which carries the
 * same timestamp and host in its headers. The reply is made valid UTF-8 and must have a 2xx
 * status; it is then decoded as an AsrEnvelope, and either its service error or its trimmed result
 * text is returned. Every failure after sending is logged and returned as text through logged.
 */
#include "asr/transcribe.hpp"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "asr/asr_reply.hpp"
#include "asr/tc3_signature.hpp"
#include "cloud/http_status.hpp"
#include "config/settings.hpp"
#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// EVP_EncodeBlock writes 4 characters per started group of 3 bytes plus a terminating NUL, hence
// the extra byte; it returns the length without the NUL, so the resize drops it. Example: 5 bytes
// give (5+2)/3 = 2 groups, a buffer of 9 and a result of 8 characters.
std::string base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                   reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(size));
  return out;
}

// Reads the whole file in binary mode. A file that cannot be opened reports strerror(errno); a
// stream left bad after reading reports the I/O error text.
std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(fmt::format("读取音频失败 {}: {}", path.string(), std::strerror(errno)));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(fmt::format("读取音频失败 {}: {}", path.string(), std::strerror(EIO)));
  return bytes;
}

// The environment setting wins over the built-in default; with neither, the host is empty.
std::string asr_host() {
  if (auto host = env_setting("TENCENT_ASR_HOST")) return *host;
  return builtin_default("TENCENT_ASR_HOST").value_or("");
}

// Tests trust their own certificate authority for this request.
HttpOptions asr_http_options(const HttpOptions& http) {
  // A copy, so the CA file override applies to this request only and the caller's options stay
  // untouched.
  HttpOptions options = http;
  if (auto ca_file = env_setting("VANTU_CA_FILE")) options.ca_file = *ca_file;
  return options;
}

int64_t unix_seconds(const Clock& clock) {
  const int64_t ms = clock.now_unix_ms();
  // Rounds toward negative infinity rather than toward zero: 1999 ms gives 1, and -1 ms gives
  // -((1+999)/1000) = -1 instead of 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Only the log line has its control characters escaped; the returned error keeps the text as it
// was.
std::unexpected<std::string> logged(std::string text) {
  log_line("[voice/asr] {}", escape_controls(text));
  return std::unexpected(std::move(text));
}

}  // namespace

// This string is what tc3_authorization signs, so any change to its layout changes the signed
// input. DataLen is the raw file length, not the base64 length.
std::string asr_request_body(std::string_view file_bytes) {
  return fmt::format(
      R"({{"Data":"{}","DataLen":{},"EngSerViceType":"16k_zh","ProjectId":0,"SourceType":1,)"
      R"("SubServiceType":2,"VoiceFormat":"wav"}})",
      base64(file_bytes), file_bytes.size());
}

HttpRequest asr_post_request(std::string_view host, std::string body, int64_t timestamp,
                             std::string authorization) {
  HttpRequest request;
  request.method = "POST";
  request.url = fmt::format("https://{}/", host);
  // The Host and X-TC-Timestamp values are the same host and timestamp that transcribe passed to
  // tc3_authorization.
  request.headers = {
      {"Content-Type", "application/json; charset=utf-8"},
      {"Host", std::string(host)},
      {"X-TC-Action", "SentenceRecognition"},
      {"X-TC-Version", "2019-06-14"},
      {"X-TC-Timestamp", std::to_string(timestamp)},
      {"Authorization", std::move(authorization)},
  };
  request.body = std::move(body);
  return request;
}

std::expected<std::string, std::string> transcribe(const std::filesystem::path& path, const HttpOptions& http,
                                                   const Clock& clock) {
  std::error_code ec;
  // The error_code overload keeps a missing file from throwing; the size is then logged as 0, and
  // read_file reports the real error.
  const auto size = std::filesystem::file_size(path, ec);
  log_line("[voice] transcribe called, file size: {} bytes, path={}", ec ? 0 : size, path.string());

  // Both credentials are checked before the file is read, so a missing variable fails without
  // touching the disk.
  const auto secret_id = env_raw("TENCENT_SECRET_ID");
  if (!secret_id) return std::unexpected(std::string("缺少环境变量 TENCENT_SECRET_ID"));
  const auto secret_key = env_raw("TENCENT_SECRET_KEY");
  if (!secret_key) return std::unexpected(std::string("缺少环境变量 TENCENT_SECRET_KEY"));
  auto bytes = read_file(path);
  if (!bytes) return std::unexpected(std::move(bytes).error());
  // An empty file is refused here, before anything is signed or sent.
  if (bytes->empty()) return std::unexpected(std::string("音频文件为空"));

  std::string body = asr_request_body(*bytes);
  const int64_t timestamp = unix_seconds(clock);
  const std::string host = asr_host();
  auto authorization = tc3_authorization(*secret_id, *secret_key, timestamp, body, host);
  if (!authorization) return std::unexpected(std::move(authorization).error());
  log_line("[voice/asr] 请求 SentenceRecognition path={} bytes={} ts={}", path.string(), bytes->size(), timestamp);

  auto response = http_send(asr_post_request(host, std::move(body), timestamp, std::move(*authorization)),
                            asr_http_options(http));
  if (!response) {
    const HttpFailure& failure = response.error();
    return logged(failure.stage == HttpFailure::Stage::Send
                      ? fmt::format("ASR HTTP 请求失败: {}", failure.description)
                      : fmt::format("读取 ASR 响应失败: {}", failure.description));
  }
  // A body that is not valid UTF-8 is replaced lossily; a valid one is moved out unchanged. Either
  // way, the logged and returned texts hold valid UTF-8.
  const std::string reply = is_valid_utf8(response->body) ? std::move(response->body) : utf8_lossy(response->body);
  const std::string status = status_with_reason(response->status);
  log_line("[voice] ASR HTTP status={} body={}", status, escape_controls(reply));
  // Any status outside 200–299, for example 404 or 500, fails with the status text and the whole
  // reply.
  if (response->status < 200 || response->status > 299) return logged(fmt::format("ASR HTTP {}: {}", status, reply));

  auto envelope = record::decode_text<AsrEnvelope>(reply);
  if (!envelope) return logged(fmt::format("解析 ASR JSON 失败: {}; body={}", envelope.error(), reply));
  const AsrResponse& answer = envelope->response;
  // The service can report an error inside a 2xx reply; it is returned with its code, message and
  // request id.
  if (answer.error)
    return logged(fmt::format("ASR 业务错误 code={} message={} request_id={} body={}",
                              optional_text_form(answer.error->code), optional_text_form(answer.error->message),
                              optional_text_form(answer.request_id), reply));
  // A reply without a Result counts as success with empty text.
  std::string text(trim_unicode(answer.result.value_or("")));
  log_line("[voice/asr] 识别成功 request_id={} text={}", optional_text_form(answer.request_id),
           escape_controls(text));
  return text;
}

}  // namespace vantu
