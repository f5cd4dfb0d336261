#pragma once
// What the audio worker needs of the system's capture service: the default input device, its
// default configuration, and input streams that deliver blocks of interleaved samples on the
// service's own thread. The real service is PortAudio; tests use a fake.
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vantu {

enum class SampleFormat { I8, I16, I32, I64, U8, U16, U32, U64, F32, F64 };

// "F32", "I16", "U16" and so on.
std::string_view sample_format_name(SampleFormat format);

struct InputConfig {
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
  SampleFormat format = SampleFormat::F32;
};

// The stream's buffer size is always left to the device.
struct StreamConfig {
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
};

// The data callback of a stream, for exactly one sample type.
using F32Blocks = std::function<void(std::span<const float>)>;
using I16Blocks = std::function<void(std::span<const int16_t>)>;
using U16Blocks = std::function<void(std::span<const uint16_t>)>;
using BlockCallback = std::variant<F32Blocks, I16Blocks, U16Blocks>;

// Called with the service's description of each stream error, the device's loss included.
using StreamErrorCallback = std::function<void(std::string_view description)>;

// An input stream. Destroying it releases it: capture stops, the device is let go, and no
// callback of the stream runs afterwards.
class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual std::expected<void, std::string> start() = 0;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual std::expected<std::string, std::string> name() const = 0;
  virtual std::expected<InputConfig, std::string> default_input_config() const = 0;
  virtual std::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
      const StreamConfig& config, BlockCallback blocks, StreamErrorCallback on_error) = 0;
};

class AudioCaptureService {
 public:
  virtual ~AudioCaptureService() = default;
  // The system's default input device; none when there is no microphone.
  virtual std::unique_ptr<InputDevice> default_input_device() = 0;
};

}  // namespace vantu
