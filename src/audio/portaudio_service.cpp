/*
 * Implements the capture interfaces on PortAudio. default_input_device starts a PortAudio session
 * that the device and every stream built from it share, so Pa_Terminate runs only after the last
 * of them is gone. build_input_stream opens a stream whose callbacks receive a heap-held Callbacks
 * record. on_block passes each input block to the sample callback, and on_finished reports an end
 * it did not expect as a stream error unless the stream is being closed. ALSA and JACK diagnostics
 * are silenced once per process, before the first probe.
 */
#include "audio/portaudio_service.hpp"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace vantu {
namespace {

// ALSA and JACK report every device they probe and fail to find on standard error; those lines
// are not ours and say nothing about the microphone in use.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}
void quiet_jack(const char*) {}

// call_once installs the silent handlers a single time, even when devices are requested from
// several threads.
void silence_probe_noise() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(quiet_alsa);
    jack_set_error_function(quiet_jack);
    jack_set_info_function(quiet_jack);
  });
}

class Session {
 public:
  // A failed initialise leaves ok_ false, so the destructor does not terminate a session that
  // never started.
  Session() : ok_(Pa_Initialize() == paNoError) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (ok_) Pa_Terminate();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

std::string pa_text(PaError error) { return Pa_GetErrorText(error); }

// What the stream's callbacks reach; kept at one address for as long as the stream is open.
struct Callbacks {
  BlockCallback blocks;
  StreamErrorCallback on_error;
  // Needed to turn PortAudio's frame count into a sample count.
  unsigned channels = 0;
  // Atomic because the destructor sets it on one thread while on_finished reads it on PortAudio's
  // thread.
  std::atomic<bool> closing{false};
};

int on_block(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
             PaStreamCallbackFlags, void* user) {
  auto* callbacks = static_cast<Callbacks*>(user);
  // A callback without input delivers nothing and keeps the stream running.
  if (input == nullptr) return paContinue;
  // Interleaved samples: 256 frames of stereo give 512 samples.
  const std::size_t count = frames * callbacks->channels;
  // Calls whichever sink the variant holds. build_input_stream opened the stream in that sink's
  // sample format, so the cast matches the data; a U16 sink is never opened.
  std::visit(
      [&]<class Sample>(const std::function<void(std::span<const Sample>)>& sink) {
        sink(std::span<const Sample>(static_cast<const Sample*>(input), count));
      },
      callbacks->blocks);
  return paContinue;
}

// PortAudio has no error callback: a stream that ends without being closed has lost its device.
void on_finished(void* user) {
  auto* callbacks = static_cast<Callbacks*>(user);
  // Runs on PortAudio's thread; the error callback must tolerate that.
  if (!callbacks->closing.load()) callbacks->on_error("输入流意外结束，设备已不可用");
}

class PortAudioStream final : public InputStream {
 public:
  PortAudioStream(std::shared_ptr<Session> session, std::unique_ptr<Callbacks> callbacks, PaStream* stream)
      : session_(std::move(session)), callbacks_(std::move(callbacks)), stream_(stream) {}
  ~PortAudioStream() override {
    // Set before closing, because closing also fires on_finished, which must not report a lost
    // device. Members are then destroyed in reverse order: the callbacks are freed before the
    // session terminates.
    callbacks_->closing = true;
    Pa_CloseStream(stream_);  // aborts an active stream first
  }

  std::expected<void, std::string> start() override {
    if (const PaError e = Pa_StartStream(stream_); e != paNoError) return std::unexpected(pa_text(e));
    return {};
  }

 private:
  std::shared_ptr<Session> session_;  // terminated after the stream is closed
  std::unique_ptr<Callbacks> callbacks_;
  PaStream* stream_;
};

class PortAudioDevice final : public InputDevice {
 public:
  PortAudioDevice(std::shared_ptr<Session> session, PaDeviceIndex index)
      : session_(std::move(session)), index_(index) {}

  std::expected<std::string, std::string> name() const override {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index_);
    if (info == nullptr || info->name == nullptr) return std::unexpected(std::string("no device information"));
    return std::string(info->name);
  }

  std::expected<InputConfig, std::string> default_input_config() const override {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index_);
    if (info == nullptr) return std::unexpected(std::string("no device information"));
    if (info->maxInputChannels < 1) return std::unexpected(std::string("the device has no input channels"));
    const double rate = info->defaultSampleRate;
    if (!std::isfinite(rate) || rate < 1 || rate > 1e6)
      return std::unexpected(std::string("the device reports no usable sample rate"));
    // ALSA's default device reports 128 channels; a microphone is mono or stereo.
    const int channels = std::min(info->maxInputChannels, 2);
    // Rounds to the nearest whole rate, for example 44100.0 to 44100. The format is always F32, so
    // streams from this service always use the float sink.
    return InputConfig{static_cast<uint32_t>(std::lround(rate)), static_cast<uint16_t>(channels),
                       SampleFormat::F32};
  }

  std::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
      const StreamConfig& config, BlockCallback blocks, StreamErrorCallback on_error) override {
    PaSampleFormat format = 0;
    // The sample format follows the callback variant, so the data on_block casts always matches
    // the format opened.
    if (std::holds_alternative<F32Blocks>(blocks)) format = paFloat32;
    else if (std::holds_alternative<I16Blocks>(blocks)) format = paInt16;
    else return std::unexpected(std::string("PortAudio has no unsigned 16-bit samples"));
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index_);
    if (info == nullptr) return std::unexpected(std::string("no device information"));

    // On the heap, so the address passed to PortAudio stays fixed while ownership moves into
    // PortAudioStream; if the open fails, it is freed on return.
    auto callbacks = std::make_unique<Callbacks>();
    callbacks->blocks = std::move(blocks);
    callbacks->on_error = std::move(on_error);
    callbacks->channels = config.channels;
    PaStreamParameters input{};
    input.device = index_;
    input.channelCount = config.channels;
    input.sampleFormat = format;
    // The device's low input latency is suggested, and the buffer size is left to the device as
    // StreamConfig requires.
    input.suggestedLatency = info->defaultLowInputLatency;
    PaStream* stream = nullptr;
    if (const PaError e = Pa_OpenStream(&stream, &input, nullptr, config.sample_rate,
                                        paFramesPerBufferUnspecified, paNoFlag, on_block, callbacks.get());
        e != paNoError)
      return std::unexpected(pa_text(e));
    // Registered before the stream is started, so an end without a close is noticed from the first
    // block on.
    Pa_SetStreamFinishedCallback(stream, on_finished);
    return std::make_unique<PortAudioStream>(session_, std::move(callbacks), stream);
  }

 private:
  std::shared_ptr<Session> session_;
  PaDeviceIndex index_;
};

class PortAudioService final : public AudioCaptureService {
 public:
  std::unique_ptr<InputDevice> default_input_device() override {
    silence_probe_noise();
    auto session = std::make_shared<Session>();
    // If initialisation fails, there is no device, and this session is freed at once.
    if (!session->ok()) return nullptr;
    const PaDeviceIndex index = Pa_GetDefaultInputDevice();
    // No default input device is reported as none, which open_capture treats as no microphone.
    if (index == paNoDevice) return nullptr;
    return std::make_unique<PortAudioDevice>(std::move(session), index);
  }
};

}  // namespace

std::shared_ptr<AudioCaptureService> portaudio_capture_service() {
  return std::make_shared<PortAudioService>();
}

}  // namespace vantu
