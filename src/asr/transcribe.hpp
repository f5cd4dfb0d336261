#pragma once
// One recording file to text through the cloud's one-sentence recognition.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "cloud/http_client.hpp"
#include "util/clock.hpp"

namespace vantu {

// The request body for a file: compact JSON, members in ascending byte order.
std::string asr_request_body(std::string_view file_bytes);

// The POST to the endpoint "https://{host}/" with the service's headers, in their order.
HttpRequest asr_post_request(std::string_view host, std::string body, int64_t timestamp,
                             std::string authorization);

// The recognised text, trimmed (possibly empty), or the error text naming the failing step.
// The credentials and the host are read at every call; `http` gives the time-outs.
std::expected<std::string, std::string> transcribe(const std::filesystem::path& path, const HttpOptions& http,
                                                   const Clock& clock);

}  // namespace vantu
