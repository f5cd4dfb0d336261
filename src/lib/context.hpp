#pragma once
// What command bodies reach beyond their arguments. One context is built at start; tests build
// their own with fakes.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cloud/http_client.hpp"
#include "platform/credential_store.hpp"
#include "shell/window.hpp"
#include "tts/playback.hpp"
#include "util/clock.hpp"
#include "util/threads.hpp"

namespace vantu {

class AudioWorker;
class EventSink;

struct CommandContext {
  WindowHost* windows = nullptr;
  EventSink* events = nullptr;
  const Clock* clock = &system_clock();
  const Sleeper* sleeper = &system_sleeper();
  const ThreadStarter* threads = &detached_threads();
  // Folders searched for installed browsers; none means the platform's own list.
  std::optional<std::vector<std::filesystem::path>> browser_roots;
  // Time-outs and trust of every request to the cloud and the authentication service.
  HttpOptions http;
  // Where the signed-in session and the device id are kept.
  CredentialStore* credentials = &secret_service_store();
  // The microphone's worker; none means the process-wide one.
  AudioWorker* audio = nullptr;
  // The read-aloud player, its generation and the preloads in flight.
  std::shared_ptr<SpeechState> speech = std::make_shared<SpeechState>();
};

}  // namespace vantu
