#pragma once
// Time-outs and trust of the speech requests. VANTU_CA_FILE names certificates to trust
// instead of the system's (tests with their own authority).
#include <chrono>

#include "cloud/http_client.hpp"

namespace vantu {

struct SpeechTimeouts {
  std::chrono::milliseconds download_connect{std::chrono::seconds(5)};
  std::chrono::milliseconds download_total{std::chrono::seconds(12)};
  std::chrono::milliseconds synthesis_connect{std::chrono::seconds(10)};
  std::chrono::milliseconds synthesis_total{std::chrono::seconds(60)};
};

HttpOptions speech_http_options(std::chrono::milliseconds connect, std::chrono::milliseconds total);

// Whether a failure of the HTTP client was its time-out.
bool is_timeout(const HttpFailure& failure);

}  // namespace vantu
