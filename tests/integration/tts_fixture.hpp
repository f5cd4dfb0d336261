#pragma once
// A speech cache in a temporary folder, a TLS fake of the synthesis service and of audio
// hosts, and the environment that points the speech code at them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fakes/fake_cloud.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/temp_dir.hpp"

namespace vantu::testing {

inline constexpr std::string_view kSynthesisPath = "/api/v1/services/audio/tts/SpeechSynthesizer";

struct TtsFixture {
  TempDir home;
  FakeCloud cloud{FakeCloud::Tls::On};
  ScopedEnv env;
  std::filesystem::path cache = home / "tts-cache";

  TtsFixture() {
    env.set("VANTU_TTS_CACHE_DIR", cache.string())
        .set("VANTU_CA_FILE", cloud.ca_file().string())
        .set("DASHSCOPE_API_KEY", "sk-secret-key")
        .set("DASHSCOPE_TTS_WORKSPACE_ID", "ws1")
        .set("DASHSCOPE_TTS_HOST", "localhost:" + std::to_string(cloud.port()))
        .unset("DASHSCOPE_TTS_MODEL")
        .unset("DASHSCOPE_TTS_VOICE");
  }

  // The fake's address with the plain scheme: the speech code must still use HTTPS.
  std::string plain_url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(cloud.port()) + path; }

  std::vector<std::string> cache_entries() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(cache, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace vantu::testing
