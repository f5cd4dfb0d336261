#pragma once
// The audio worker: one long-lived thread, "vantu-audio", owns the microphone. Requesters send
// Start and Stop over the worker's channel and wait for the answer on a reply channel of their
// own; the worker handles one request at a time.
#include <cstdint>
#include <expected>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "audio/capture_service.hpp"
#include "audio/channel.hpp"

namespace vantu {

struct Recording {
  std::vector<int16_t> samples;  // interleaved by channel, in capture order
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
};

using StartAnswer = std::expected<void, std::string>;
using StopAnswer = std::expected<Recording, std::string>;

// One request to the worker with the sending end of its reply channel; a promise dropped
// without an answer is a reply channel closed without a message.
struct StartRequest {
  std::promise<StartAnswer> reply;
};
struct StopRequest {
  std::promise<StopAnswer> reply;
};
using AudioCommand = std::variant<StartRequest, StopRequest>;
using AudioChannel = Channel<AudioCommand>;

// A failed request: the text, and whether the worker itself answered it (rather than its
// channel being gone or the reply channel closing).
struct AudioFailure {
  std::string text;
  bool from_worker = false;

  bool operator==(const AudioFailure&) const = default;
};

// The worker's loop; returns once every sending end is gone.
void voice_worker(AudioChannel::Receiver receiver, AudioCaptureService& service);

class AudioWorker {
 public:
  // Starts what serves the channel, given its receiving end; tests stand in for the thread.
  using WorkerStart = std::move_only_function<void(AudioChannel::Receiver)>;

  // The real worker: voice_worker over `service` on the thread "vantu-audio".
  explicit AudioWorker(std::shared_ptr<AudioCaptureService> service);
  explicit AudioWorker(WorkerStart start);
  AudioWorker(const AudioWorker&) = delete;
  AudioWorker& operator=(const AudioWorker&) = delete;
  // Closes the channel and waits for the thread to let the microphone go.
  ~AudioWorker();

  // Send the request and wait for its answer without a deadline.
  std::expected<void, AudioFailure> start();
  std::expected<Recording, AudioFailure> stop();

 private:
  // start_audio_worker: creates the channel and the thread, once.
  const AudioChannel::Sender& channel();

  WorkerStart start_;
  std::once_flag started_;
  std::optional<AudioChannel::Sender> sender_;
  std::future<void> finished_;
};

// The process-wide worker over the system's microphone; its thread starts with the first
// request and it is never destroyed.
AudioWorker& process_audio_worker();

}  // namespace vantu
