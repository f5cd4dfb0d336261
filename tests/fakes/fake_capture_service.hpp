#pragma once
// A fake of the capture service: a scripted default device whose streams deliver the blocks a
// test hands them on a thread of the fake's own, as the real service does.
#include <dirent.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/capture_service.hpp"

namespace vantu::testing {

struct FakeDeviceScript {
  bool present = true;
  std::expected<std::string, std::string> name = std::string("Fake Microphone");
  std::expected<InputConfig, std::string> config = InputConfig{48000, 2, SampleFormat::I16};
  std::optional<std::string> build_failure;
  std::optional<std::string> start_failure;
};

// What a stream's callbacks reach; shared by the stream (owned by the worker) and the test.
class FakeStreamState {
 public:
  FakeStreamState(BlockCallback blocks, StreamErrorCallback on_error)
      : blocks_(std::move(blocks)), on_error_(std::move(on_error)) {}

  // Delivers one block on another thread and waits for it; nothing happens once the stream is
  // released or has lost its device.
  template <class T>
  void deliver(std::vector<T> block) {
    std::thread([&] {
      std::lock_guard guard(mutex_);
      if (released_ || lost_ || !started_) return;
      std::get<std::function<void(std::span<const T>)>>(blocks_)(std::span<const T>(block));
    }).join();
  }

  // The device goes away: the service reports it once and stops the stream.
  void lose_device(const std::string& description) {
    std::thread([&] {
      std::lock_guard guard(mutex_);
      if (released_) return;
      lost_ = true;
      on_error_(description);
    }).join();
  }

  void start() {
    std::lock_guard guard(mutex_);
    started_ = true;
  }
  void release() {
    std::lock_guard guard(mutex_);
    released_ = true;
  }
  bool released() {
    std::lock_guard guard(mutex_);
    return released_;
  }

 private:
  std::mutex mutex_;
  BlockCallback blocks_;
  StreamErrorCallback on_error_;
  bool started_ = false;
  bool released_ = false;
  bool lost_ = false;
};

class FakeCaptureService final : public AudioCaptureService {
 public:
  explicit FakeCaptureService(FakeDeviceScript script = {}) : script_(std::move(script)) {}

  void script(FakeDeviceScript script) {
    std::lock_guard guard(mutex_);
    script_ = std::move(script);
  }
  int lookups() {
    std::lock_guard guard(mutex_);
    return lookups_;
  }
  // Every stream built so far, in order, and the configurations they were built with.
  std::vector<std::shared_ptr<FakeStreamState>> streams() {
    std::lock_guard guard(mutex_);
    return streams_;
  }
  std::vector<StreamConfig> configs() {
    std::lock_guard guard(mutex_);
    return configs_;
  }

  std::unique_ptr<InputDevice> default_input_device() override {
    std::lock_guard guard(mutex_);
    ++lookups_;
    if (!script_.present) return nullptr;
    return std::make_unique<Device>(*this, script_);
  }

 private:
  class Stream final : public InputStream {
   public:
    Stream(std::shared_ptr<FakeStreamState> state, std::optional<std::string> start_failure)
        : state_(std::move(state)), start_failure_(std::move(start_failure)) {}
    ~Stream() override { state_->release(); }
    std::expected<void, std::string> start() override {
      if (start_failure_) return std::unexpected(*start_failure_);
      state_->start();
      return {};
    }

   private:
    std::shared_ptr<FakeStreamState> state_;
    std::optional<std::string> start_failure_;
  };

  class Device final : public InputDevice {
   public:
    Device(FakeCaptureService& owner, FakeDeviceScript script) : owner_(owner), script_(std::move(script)) {}
    std::expected<std::string, std::string> name() const override { return script_.name; }
    std::expected<InputConfig, std::string> default_input_config() const override { return script_.config; }
    std::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
        const StreamConfig& config, BlockCallback blocks, StreamErrorCallback on_error) override {
      if (script_.build_failure) return std::unexpected(*script_.build_failure);
      auto state = std::make_shared<FakeStreamState>(std::move(blocks), std::move(on_error));
      {
        std::lock_guard guard(owner_.mutex_);
        owner_.streams_.push_back(state);
        owner_.configs_.push_back(config);
      }
      return std::make_unique<Stream>(state, script_.start_failure);
    }

   private:
    FakeCaptureService& owner_;
    FakeDeviceScript script_;
  };

  std::mutex mutex_;
  FakeDeviceScript script_;
  int lookups_ = 0;
  std::vector<std::shared_ptr<FakeStreamState>> streams_;
  std::vector<StreamConfig> configs_;
};

// How many threads of this process carry `name` (their task names in procfs).
inline int threads_named(const std::string& name) {
  int count = 0;
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  while (const dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string line;
    if (std::getline(comm, line) && line == name) ++count;
  }
  ::closedir(tasks);
  return count;
}

}  // namespace vantu::testing
