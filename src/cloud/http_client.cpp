/*
 * Sends one HTTP request per call on a fresh libcurl handle. Headers are checked first, then the
 * global library setup runs once. The callbacks fill an `Exchange` with the body and note when a
 * final response head arrived. That flag decides whether a failure was in sending or in reading
 * the body. `http_send_text` turns a failure into worded text and the body into valid UTF-8.
 */
#include "cloud/http_client.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
// These deleters let `unique_ptr` free the handle and header list on every return path.
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// `curl_global_init` must run once before any handle; `call_once` keeps concurrent first calls
// from racing. A failure ends the process.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      print_stderr_line("failed to initialise the HTTP client");
      std::abort();
    }
  });
}

// Visible ASCII except the colon; space, control bytes, DEL and bytes above 0x7E are refused.
bool is_token_char(char c) {
  return c > 0x20 && c < 0x7F && c != ':';
}

bool is_valid_header_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!is_token_char(c)) return false;
  return true;
}

struct Exchange {
  std::string body;
  bool head_complete = false;  // a final (non-1xx) response head has been read
  CURL* handle = nullptr;
};

// libcurl passes each header line, including the blank line that ends every head. Interim 1xx
// heads such as 100 Continue end the same way, so the status check keeps them from marking the
// head complete.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t length = size * count;
  const std::string_view line(data, length);
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(exchange->handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200) {
      exchange->head_complete = true;
      // Grow the body once when its length is announced (replies can be tens of megabytes).
      curl_off_t announced = -1;
      curl_easy_getinfo(exchange->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      // Reserves only for announced lengths from 1 to just under 2^30 bytes. An unknown length,
      // given as -1, reserves nothing.
      if (announced > 0 && announced < (curl_off_t{1} << 30))
        exchange->body.reserve(static_cast<size_t>(announced));
    }
  }
  // Returning any other count makes libcurl abort the transfer.
  return length;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  exchange->body.append(data, size * count);
  return size * count;
}

// For example, a timeout gives the library text for the code, a colon and the error buffer's
// detail. The detail loses its trailing newlines and is dropped when it only repeats that text.
std::string describe(CURLcode code, const char* detail) {
  const std::string_view text = curl_easy_strerror(code);
  if (detail == nullptr || *detail == '\0') return std::string(text);
  std::string_view extra(detail);
  while (!extra.empty() && (extra.back() == '\n' || extra.back() == '\r')) extra.remove_suffix(1);
  if (extra == text) return std::string(text);
  return fmt::format("{}: {}", text, extra);
}

}  // namespace

// Bytes from 0x80 up are allowed, so UTF-8 text passes.
bool is_valid_header_value(std::string_view value) {
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  }
  return true;
}

std::expected<HttpResponse, HttpFailure> http_send(const HttpRequest& request,
                                                   const HttpOptions& options) {
  using Stage = HttpFailure::Stage;
  // Checked before any handle exists, so a bad header never leaves the process.
  for (const auto& [name, value] : request.headers)
    if (!is_valid_header_name(name) || !is_valid_header_value(value))
      return std::unexpected(HttpFailure{Stage::Send, std::string(kBadHeaderValue)});

  init_curl_once();
  CurlEasy easy(curl_easy_init());
  if (!easy) {
    print_stderr_line("failed to build an HTTP client");
    std::abort();
  }
  CURL* h = easy.get();

  CurlList headers;
  for (const auto& [name, value] : request.headers) {
    // "Name;" is libcurl's way of sending a header whose value is empty.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure the list built so far stays owned by `headers` and is freed on return.
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown == nullptr) return std::unexpected(HttpFailure{Stage::Send, "out of memory"});
    (void)headers.release();
    headers.reset(grown);
  }
  // libcurl would otherwise add "Expect: 100-continue" to large bodies and wait for it.
  if (request.body) {
    curl_slist* grown = curl_slist_append(headers.get(), "Expect:");
    if (grown == nullptr) return std::unexpected(HttpFailure{Stage::Send, "out of memory"});
    (void)headers.release();
    headers.reset(grown);
  }

  Exchange exchange;
  exchange.handle = h;
  // libcurl writes into this buffer during the transfer. It starts zeroed, so an untouched buffer
  // means no detail.
  char error_text[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  // Refuses any other scheme, including after redirects.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Avoids signals, which libcurl otherwise uses for name-lookup timeouts and which are unsafe
  // with several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  // With the default options these are 15,000 and 180,000 milliseconds.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));
  if (options.ca_file) curl_easy_setopt(h, CURLOPT_CAINFO, options.ca_file->c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &exchange);
  if (request.method == "POST") {
    // A POST without a body sends zero bytes from this empty string.
    static const std::string kNoBody;
    const std::string& body = request.body ? *request.body : kNoBody;
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // The explicit size sends every byte as it stands, zero bytes included, instead of stopping at
    // the first zero.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  // For example, a timeout after a 200 head has arrived is a ReadBody failure; a refused
  // connection is a Send failure.
  if (const CURLcode code = curl_easy_perform(h); code != CURLE_OK)
    return std::unexpected(HttpFailure{exchange.head_complete ? Stage::ReadBody : Stage::Send,
                                       describe(code, error_text)});

  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // The status of the last response, after any interim 1xx heads.
  return HttpResponse{static_cast<int>(status), std::move(exchange.body)};
}

// Only the refusal words and the fixed library text appear in the error, never the credential.
std::expected<std::string, std::string> bearer_value(std::string_view credential, std::string_view refusal) {
  std::string value = "Bearer " + std::string(credential);
  if (!is_valid_header_value(value)) return std::unexpected(fmt::format("{}: {}", refusal, kBadHeaderValue));
  return value;
}

std::expected<TextResponse, std::string> http_send_text(const HttpRequest& request, const HttpOptions& options,
                                                        std::string_view label, FailureWords words) {
  auto response = http_send(request, options);
  if (!response) {
    const HttpFailure& failure = response.error();
    const std::string_view word = failure.stage == HttpFailure::Stage::ReadBody ? words.read : words.send;
    return std::unexpected(fmt::format("{} ({}): {}", word, label, failure.description));
  }
  TextResponse out{response->status, {}};
  // Valid bodies are moved as they are; others are copied with each ill-formed sequence replaced.
  out.text = is_valid_utf8(response->body) ? std::move(response->body) : utf8_lossy(response->body);
  return out;
}

}  // namespace vantu
