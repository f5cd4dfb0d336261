#pragma once
// One HTTP exchange on its own libcurl handle: nothing is shared between calls, so every call
// opens its own connection. Failures are values and tell whether the response head had arrived.
#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantu {

struct HttpOptions {
  // Bounds the wait for a peer that never answers; the total is generous because cloud
  // functions that run a language model can take minutes.
  std::chrono::milliseconds connect_timeout{std::chrono::seconds(15)};
  std::chrono::milliseconds total_timeout{std::chrono::seconds(180)};
  // Certificates to trust instead of the system's (tests use their own authority).
  std::optional<std::filesystem::path> ca_file;
};

using HttpHeader = std::pair<std::string, std::string>;
using HttpHeaders = std::vector<HttpHeader>;

struct HttpRequest {
  std::string_view method = "GET";  // "GET" or "POST"
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;  // sent as it stands; POST without one sends nothing
};

struct HttpResponse {
  int status = 0;
  std::string body;  // the bytes as received
};

struct HttpFailure {
  enum class Stage {
    Send,      // nothing usable came back: address, connection, TLS, sending, no response head
    ReadBody,  // the head arrived and reading the body failed
  };
  Stage stage;
  std::string description;
};

// The HTTP library's text for a header value it refuses.
inline constexpr std::string_view kBadHeaderValue = "failed to parse header value";

// A value a header can carry: no byte below 0x20 except the tab, and no 0x7F.
bool is_valid_header_value(std::string_view value);

// "Bearer {credential}", or "{refusal}: failed to parse header value" when a header cannot
// carry it; the credential never appears in the text.
std::expected<std::string, std::string> bearer_value(std::string_view credential, std::string_view refusal);

// Sends one request and reads the whole body. Headers whose name or value a header cannot
// carry are refused with kBadHeaderValue before anything is sent.
std::expected<HttpResponse, HttpFailure> http_send(const HttpRequest& request,
                                                   const HttpOptions& options);

// A response with its body as text, ill-formed UTF-8 replaced by U+FFFD.
struct TextResponse {
  int status = 0;
  std::string text;
  bool successful() const { return status >= 200 && status <= 299; }
};

// The words a caller names its transport failures with: "{send} ({label}): {description}"
// when no response head came, "{read} ({label}): {description}" when the body failed.
struct FailureWords {
  std::string_view send;
  std::string_view read;
};

std::expected<TextResponse, std::string> http_send_text(const HttpRequest& request, const HttpOptions& options,
                                                        std::string_view label, FailureWords words);

}  // namespace vantu
