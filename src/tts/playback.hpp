#pragma once
// The read-aloud player: one "afplay" child at a time, the speech generation that cancels
// superseded requests, and the set of preloads in flight. One SpeechState lives in the command
// context; waiter threads keep it alive while they run.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/process_runner.hpp"
#include "tts/speech_http.hpp"

namespace vantu {

class EventSink;
class ThreadStarter;

struct PlayerChild {
  pid_t pid = 0;
  bool reaped = false;
};

struct SpeechState {
  // Starts "afplay"; the application hands in its stand-ins for the macOS programs.
  ProcessRunner* programs = &system_process_runner();
  SpeechTimeouts timeouts;

  std::atomic<std::uint64_t> generation{0};
  std::mutex player_lock;
  std::optional<PlayerChild> player;
  std::mutex preload_lock;
  std::set<std::string> preloads;
};

// Moves the generation on and ends the current player (killed and reaped).
void stop_playback(SpeechState& state);

// Starts the player on the cache file, replacing any playback, and a waiter that reports the
// natural end as "tts:finished" through `events` (when given).
std::expected<void, std::string> play_audio_file(const std::shared_ptr<SpeechState>& state,
                                                 const std::filesystem::path& path, EventSink* events,
                                                 const ThreadStarter& threads);

}  // namespace vantu
