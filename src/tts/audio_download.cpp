/*
 * Resolves prepared cloud audio to a local file. A key that is already cached returns its path at
 * once. Otherwise the address is fetched over HTTPS, checked, and written into the speech cache,
 * and that file's path is returned. Every failure comes back as one error text.
 */
#include "tts/audio_download.hpp"

#include <chrono>

#include "cloud/http_status.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_http.hpp"
#include "tts/speech_text.hpp"
#include "util/log.hpp"

namespace vantu {

std::expected<std::filesystem::path, std::string> fetch_cached_audio(const std::string& url, const std::string& key,
                                                                     const HttpOptions& options) {
  if (is_cached(key)) {
    log_line("[tts] 云端音频本地已缓存, key={}", key);
    return tts_cache_path(key);
  }
  // The folder is checked before the request, so a cache that cannot be written costs no download.
  if (auto made = ensure_cache_dir(); !made) return std::unexpected(made.error());
  log_line("[tts] 下载云端音频, key={}, url={}", key, shorten_for_log(url, 96));

  const auto start = std::chrono::steady_clock::now();
  HttpRequest request;
  request.url = force_https(url);
  auto response = http_send(request, options);
  if (!response) {
    const HttpFailure& failure = response.error();
    // A failure while reading the body keeps its own message, and time-outs are told apart before
    // the generic message.
    if (failure.stage == HttpFailure::Stage::ReadBody) return std::unexpected("读取云端音频失败: " + failure.description);
    if (is_timeout(failure)) return std::unexpected(std::string("云端音频下载超时"));
    return std::unexpected("云端音频下载失败: " + failure.description);
  }
  if (response->status < 200 || response->status > 299)
    return std::unexpected("云端音频不可用 (" + status_with_reason(response->status) + ")");
  // An empty reply is refused, so this path never caches an empty file under the key.
  if (response->body.empty()) return std::unexpected(std::string("云端音频为空"));

  auto stored = write_cache_atomically(key, response->body);
  if (!stored) return std::unexpected(stored.error());
  log_line("[tts] 云端音频已缓存, key={}, bytes={}, t={}", key, response->body.size(), elapsed_since(start));
  return stored;
}

}  // namespace vantu
