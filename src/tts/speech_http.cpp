#include "tts/speech_http.hpp"

#include "config/settings.hpp"

namespace vantu {

HttpOptions speech_http_options(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  HttpOptions options;
  options.connect_timeout = connect;
  options.total_timeout = total;
  if (auto ca = env_setting("VANTU_CA_FILE")) options.ca_file = *ca;
  return options;
}

bool is_timeout(const HttpFailure& failure) {
  // libcurl's own words for CURLE_OPERATION_TIMEDOUT, which the client's description starts with.
  return failure.description.starts_with("Timeout was reached");
}

}  // namespace vantu
