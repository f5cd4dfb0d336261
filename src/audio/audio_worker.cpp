/*
 * Keeps the microphone on one dedicated thread and lets other threads start and stop a recording
 * by sending it requests. AudioWorker::channel creates the channel on the first start or stop and
 * hands the receiving end to start_; for the service constructor, start_ runs voice_worker on a
 * named thread. request sends a command that carries a promise, then blocks on the matching
 * future. voice_worker holds at most one ActiveCapture: Start opens the default device and streams
 * samples into a shared SampleBuffer, and Stop destroys the stream and answers with the buffered
 * samples. The destructor drops the sending end, which ends the loop, then waits for the thread's
 * finished signal.
 */
#include "audio/audio_worker.hpp"

#include <pthread.h>

#include <cstdlib>
#include <system_error>
#include <thread>
#include <type_traits>

#include "audio/portaudio_service.hpp"
#include "audio/sample_sink.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// The state of one recording from Start to Stop. The buffer is shared with the stream's data
// callback, which holds its own reference to it.
struct ActiveCapture {
  std::shared_ptr<SampleBuffer> buffer;
  std::unique_ptr<InputStream> stream;  // released before the buffer is read
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
};

// fmt::runtime is needed because the format string is chosen at run time. The text goes to
// standard error and also back to the requester.
std::unexpected<std::string> failed(std::string text, std::string_view log_format) {
  print_stderr_line(fmt::format(fmt::runtime(log_format), text));
  return std::unexpected(std::move(text));
}

constexpr std::string_view kFailed = "[voice] opening input device FAILED: {}";
constexpr std::string_view kFailedBuild = "[voice] opening input device FAILED (build stream): {}";

// Only F32, I16 and U16 get a callback, each writing through its own copy of the buffer pointer;
// any other format fails before a stream is built.
std::expected<BlockCallback, std::string> capture_callback(SampleFormat format,
                                                           const std::shared_ptr<SampleBuffer>& buffer) {
  switch (format) {
    case SampleFormat::F32:
      return F32Blocks([buffer](std::span<const float> b) { sample_sink_f32(*buffer, b); });
    case SampleFormat::I16:
      return I16Blocks([buffer](std::span<const int16_t> b) { sample_sink_i16(*buffer, b); });
    case SampleFormat::U16:
      return U16Blocks([buffer](std::span<const uint16_t> b) { sample_sink_u16(*buffer, b); });
    default:
      return std::unexpected(fmt::format("不支持的采样格式: {}", sample_format_name(format)));
  }
}

std::expected<ActiveCapture, std::string> open_capture(AudioCaptureService& service) {
  log_line("[voice] opening input device...");
  std::unique_ptr<InputDevice> device = service.default_input_device();
  if (!device) return failed("未找到默认麦克风设备", kFailed);
  const auto name = device->name();
  log_line("[voice] default input device: {}", name ? *name : std::string("<unknown>"));

  const auto config = device->default_input_config();
  if (!config) return failed(fmt::format("读取麦克风配置失败: {}", config.error()), kFailed);
  // A zero rate or channel count is refused before the buffer is sized from them with
  // recording_limit.
  if (config->sample_rate == 0 || config->channels == 0)
    return failed("读取麦克风配置失败: the device reports no samples", kFailed);
  const std::string_view format = sample_format_name(config->format);
  log_line("[voice] device config sample_rate={} channels={} format={} buffer={}", config->sample_rate,
           config->channels, format, "Default");

  ActiveCapture capture;
  capture.buffer = std::make_shared<SampleBuffer>(recording_limit(config->sample_rate, config->channels));
  capture.sample_rate = config->sample_rate;
  capture.channels = config->channels;
  auto callback = capture_callback(config->format, capture.buffer);
  if (!callback) return failed(std::move(callback).error(), kFailedBuild);
  auto stream = device->build_input_stream(
      StreamConfig{config->sample_rate, config->channels}, std::move(*callback),
      [](std::string_view description) { log_line("[voice/audio] 流错误: {}", description); });
  if (!stream) return failed(fmt::format("创建麦克风输入流失败: {}", stream.error()), kFailedBuild);
  capture.stream = std::move(*stream);
  // If start fails, the return destroys capture and with it the stream, so the device is released.
  if (auto started = capture.stream->start(); !started)
    return failed(fmt::format("启动麦克风流失败: {}", started.error()), kFailed);
  log_line("[voice/audio] 开始录音 sample_rate={} channels={} format={}", config->sample_rate, config->channels,
           format);
  return capture;
}

StopAnswer close_capture(ActiveCapture capture) {
  // The stream goes first: once it is destroyed no callback runs, so nothing writes to the buffer
  // while take reads it.
  capture.stream.reset();
  return Recording{capture.buffer->take(), capture.sample_rate, capture.channels};
}

// Three ways to fail. If the send fails, the worker is gone (from_worker false). If the worker
// answers with an error, from_worker is true. If the promise is destroyed without an answer,
// future::get throws future_error, and closed_text is returned with from_worker false. if
// constexpr lets one body serve both void and Recording answers.
template <class Answer>
std::expected<Answer, AudioFailure> request(const AudioChannel::Sender& channel, std::string_view closed_text,
                                            auto make_request) {
  std::promise<std::expected<Answer, std::string>> reply;
  auto answer = reply.get_future();
  if (!channel.send(make_request(std::move(reply))))
    return std::unexpected(AudioFailure{"录音线程已退出", false});
  try {
    auto result = answer.get();
    if (!result) return std::unexpected(AudioFailure{std::move(result).error(), true});
    if constexpr (std::is_void_v<Answer>) return {};
    else return std::move(*result);
  } catch (const std::future_error&) {
    return std::unexpected(AudioFailure{std::string(closed_text), false});
  }
}

}  // namespace

void voice_worker(AudioChannel::Receiver receiver, AudioCaptureService& service) {
  std::optional<ActiveCapture> active;
  while (auto command = receiver.receive()) {
    if (auto* start = std::get_if<StartRequest>(&*command)) {
      // A second Start while recording is refused; the running recording carries on.
      if (active) {
        start->reply.set_value(std::unexpected(std::string("已在录音中")));
        continue;
      }
      auto opened = open_capture(service);
      if (!opened) {
        start->reply.set_value(std::unexpected(std::move(opened).error()));
        continue;
      }
      active = std::move(*opened);
      // Success is answered only after the stream has started and the capture is stored.
      start->reply.set_value({});
    } else {
      auto& stop = std::get<StopRequest>(*command);
      // A Stop with no recording is answered with an error.
      if (!active) {
        stop.reply.set_value(std::unexpected(std::string("当前未在录音")));
        continue;
      }
      StopAnswer recording = close_capture(std::move(*active));
      // A moved-from optional still holds a value; without this reset, the next Start would answer
      // that a recording is already running.
      active.reset();
      stop.reply.set_value(std::move(recording));
    }
  }
}

namespace {

// A detached thread named "vantu-audio" with the platform's default stack; a thread that
// cannot be started is fatal.
void start_named_audio_thread(std::move_only_function<void()> body) {
  try {
    std::thread([body = std::move(body)]() mutable {
      // Names the thread before the body runs.
      pthread_setname_np(pthread_self(), "vantu-audio");
      body();
    }).detach();
  } catch (const std::system_error& e) {
    print_stderr_line(fmt::format("无法启动录音线程: {}", e.what()));
    // Aborts the process, so the caller never sees a worker without a thread.
    std::abort();
  }
}

}  // namespace

AudioWorker::AudioWorker(std::shared_ptr<AudioCaptureService> service) {
  // Runs inside call_once. It sets finished_ on this object, and the thread fulfils the promise
  // only after voice_worker returns, which is after its active capture, if any, has been
  // destroyed.
  start_ = [this, service = std::move(service)](AudioChannel::Receiver receiver) {
    std::promise<void> finished;
    finished_ = finished.get_future();
    start_named_audio_thread(
        [receiver = std::move(receiver), service, finished = std::move(finished)]() mutable {
          voice_worker(std::move(receiver), *service);
          finished.set_value();
        });
  };
}

// Here start_ comes from the caller, so finished_ stays invalid unless that function arranges
// otherwise, and the destructor does not wait.
AudioWorker::AudioWorker(WorkerStart start) : start_(std::move(start)) {}

AudioWorker::~AudioWorker() {
  // Drops the only Sender this object keeps, so the count reaches zero and receive returns none,
  // ending voice_worker's loop.
  sender_.reset();
  // Waits only when a thread was actually started.
  if (finished_.valid()) finished_.wait();
}

const AudioChannel::Sender& AudioWorker::channel() {
  // call_once makes concurrent first callers create a single channel and a single thread.
  std::call_once(started_, [this] {
    auto [sender, receiver] = AudioChannel::make();
    start_(std::move(receiver));
    // Stores a copy; the local sender dies when the lambda ends, which leaves the count at one.
    sender_.emplace(sender);
  });
  return *sender_;
}

std::expected<void, AudioFailure> AudioWorker::start() {
  return request<void>(channel(), "等待开始录音响应超时",
                       [](std::promise<StartAnswer> reply) { return AudioCommand(StartRequest{std::move(reply)}); });
}

std::expected<Recording, AudioFailure> AudioWorker::stop() {
  return request<Recording>(channel(), "等待停止录音响应超时",
                            [](std::promise<StopAnswer> reply) { return AudioCommand(StopRequest{std::move(reply)}); });
}

AudioWorker& process_audio_worker() {
  // Deliberately never destroyed: the worker lives until the process ends.
  static auto* worker = new AudioWorker(portaudio_capture_service());
  // Every caller gets the same instance; its thread starts with the first start or stop.
  return *worker;
}

}  // namespace vantu
