// The audio worker and the two voice commands over a fake capture service: the failure table
// with its log lines, start twice, stop while idle, the sample conversions, the loss of the
// device, the one worker thread, and a stop that hands a recording on to a file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

#include "audio/audio_worker.hpp"
#include "audio/sample_sink.hpp"
#include "audio/stop_recording.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/fake_capture_service.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/stderr_lines.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;
using testing::FakeCaptureService;
using testing::FakeDeviceScript;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// The command prints these before the worker is reached, even when the worker is gone. A worker
// that really opens the device logs its own "opening input device..." after them, so that line
// appears twice in the expected logs.
const Lines kStartLines = {"[voice] start_voice_input CALLED", "[voice] start_recording called",
                           "[voice] opening input device..."};

// Takes the first list by value and appends the second, for building expected log lines from
// shared pieces.
Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// TMPDIR points into a fresh temporary folder so recording files land where the tests can check
// that none are left behind.
class VoiceWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("TMPDIR", tmp.path().string());
    ctx.audio = &worker;
    ctx.clock = &clock;
  }

  CommandResult run(const std::string& name) { return testing::invoke(name, Json::object(), ctx).result; }

  // Starts a recording in `format` (48 kHz stereo) and answers its stream.
  std::shared_ptr<testing::FakeStreamState> record(SampleFormat format) {
    // The fake answers the next device lookup with this script.
    service->script({.config = InputConfig{48000, 2, format}});
    EXPECT_TRUE(worker.start().has_value());
    // The stream built by the start just made is the last one the fake has recorded.
    return service->streams().back();
  }

  testing::TempDir tmp;
  testing::ScopedEnv env;
  testing::FakeClock clock{1'700'000'000'123};
  // The service is declared before the worker because members are initialised in declaration order
  // and the worker is built from it.
  std::shared_ptr<FakeCaptureService> service = std::make_shared<FakeCaptureService>();
  AudioWorker worker{service};
  CommandContext ctx;
};

// Each case runs twice: both attempts look the device up afresh, give the same answer and log it
// once from the worker and once more with "(worker)". Only a failure after the stream is built
// leaves streams behind, one per attempt, each released. Afterwards a stop finds the worker idle.
TEST_F(VoiceWorker, EveryFailureToOpenTheMicrophoneIsAnsweredLoggedTwiceAndLeavesTheWorkerIdle) {
  struct Case {
    std::string label;
    FakeDeviceScript script;
    std::string answer;
    Lines worker_lines;
    bool stream_built;
  };
  // The device lines come first, then the configuration line that the script's default settings
  // produce (48000 Hz, stereo, I16).
  const Lines device = {"[voice] opening input device...", "[voice] default input device: Fake Microphone"};
  const Lines config = concat(device, {"[voice] device config sample_rate=48000 channels=2 format=I16 buffer=Default"});
  const Case cases[] = {
      {"no default device", {.present = false}, "未找到默认麦克风设备",
       {"[voice] opening input device...", "[voice] opening input device FAILED: 未找到默认麦克风设备"}, false},
      {"configuration unreadable", {.config = std::unexpected(std::string("device is busy"))},
       "读取麦克风配置失败: device is busy",
       concat(device, {"[voice] opening input device FAILED: 读取麦克风配置失败: device is busy"}), false},
      {"unsupported format", {.config = InputConfig{44100, 1, SampleFormat::I32}}, "不支持的采样格式: I32",
       concat(device, {"[voice] device config sample_rate=44100 channels=1 format=I32 buffer=Default",
                       "[voice] opening input device FAILED (build stream): 不支持的采样格式: I32"}),
       false},
      {"stream cannot be built", {.build_failure = "no such channel count"}, "创建麦克风输入流失败: no such channel count",
       concat(config, {"[voice] opening input device FAILED (build stream): 创建麦克风输入流失败: no such channel count"}),
       false},
      {"stream cannot be started", {.start_failure = "device unplugged"}, "启动麦克风流失败: device unplugged",
       concat(config, {"[voice] opening input device FAILED: 启动麦克风流失败: device unplugged"}), true},
  };
  // The fake counts lookups over its whole life, so the expected count carries on across cases.
  int lookups = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    service->script(c.script);
    const std::size_t streams_before = service->streams().size();
    for (int attempt = 0; attempt < 2; ++attempt) {  // a second call tries the device again
      StderrLines stderr_lines;
      const CommandResult result = run("start_voice_input");
      EXPECT_EQ(result, std::unexpected(c.answer));
      EXPECT_EQ(stderr_lines.take(),
                concat(concat(kStartLines, c.worker_lines), {"[voice] opening input device FAILED (worker): " + c.answer}));
      EXPECT_EQ(service->lookups(), ++lookups);
    }
    const auto streams = service->streams();
    // The fake keeps every stream it ever built, so only those added by this case are counted.
    ASSERT_EQ(streams.size() - streams_before, c.stream_built ? 2u : 0u);
    for (std::size_t i = streams_before; i < streams.size(); ++i) EXPECT_TRUE(streams[i]->released());
    EXPECT_EQ(worker.stop(), std::unexpected(AudioFailure{"当前未在录音", true}));
  }
}

// An unreadable device name is logged as "<unknown>" without failing the start. The stream is
// built with the device's own rate and channel count, 44100 Hz mono, and stays unreleased until
// the stop.
TEST_F(VoiceWorker, StartOpensTheDefaultDeviceWithItsDefaultConfiguration) {
  service->script({.name = std::unexpected(std::string("name unreadable")),
                   .config = InputConfig{44100, 1, SampleFormat::F32}});
  StderrLines stderr_lines;
  EXPECT_EQ(run("start_voice_input"), Json(nullptr));
  EXPECT_EQ(stderr_lines.take(),
            concat(kStartLines, {"[voice] opening input device...", "[voice] default input device: <unknown>",
                                 "[voice] device config sample_rate=44100 channels=1 format=F32 buffer=Default",
                                 "[voice/audio] 开始录音 sample_rate=44100 channels=1 format=F32"}));
  ASSERT_EQ(service->configs().size(), 1u);
  EXPECT_EQ(service->configs()[0].sample_rate, 44100u);
  EXPECT_EQ(service->configs()[0].channels, 1u);
  EXPECT_FALSE(service->streams()[0]->released());
  auto recording = worker.stop();
  ASSERT_TRUE(recording.has_value());
  EXPECT_TRUE(service->streams()[0]->released());
  EXPECT_EQ(recording->sample_rate, 44100u);
  EXPECT_EQ(recording->channels, 1u);
}

TEST_F(VoiceWorker, EachSampleFormatIsConvertedToSigned16Bit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto stream = record(SampleFormat::F32);
  stream->deliver(std::vector<float>{1.0f, -1.0f, 0.5f, -0.00002f, 1.5f, -1.5f});
  stream->deliver(std::vector<float>{});
  stream->deliver(std::vector<float>{0.99999f, 0.0f, nan, -0.5f, inf, -inf, 0.25f, -0.99999f});
  EXPECT_EQ(worker.stop()->samples,
            (std::vector<int16_t>{32767, -32768, 16384, 0, 32767, -32768, 32767, 0, 0, -16384, 32767, -32768, 8192,
                                  -32767}));

  stream = record(SampleFormat::I16);
  stream->deliver(std::vector<int16_t>{-32768, -1, 0, 1, 32767});
  EXPECT_EQ(worker.stop()->samples, (std::vector<int16_t>{-32768, -1, 0, 1, 32767}));

  stream = record(SampleFormat::U16);
  stream->deliver(std::vector<uint16_t>{0, 32768, 65535, 1, 32767});
  EXPECT_EQ(worker.stop()->samples, (std::vector<int16_t>{-32768, 0, 32767, -32767, -1}));
}

// The refused start makes no second device lookup and leaves the first stream open. Samples
// delivered before and after the refusal both end up in the one recording.
TEST_F(VoiceWorker, ASecondStartIsRefusedAndTheFirstRecordingGoesOnWhole) {
  auto stream = record(SampleFormat::I16);
  stream->deliver(std::vector<int16_t>{1, 2, 3, 4});
  StderrLines stderr_lines;
  EXPECT_EQ(run("start_voice_input"), std::unexpected(std::string("已在录音中")));
  EXPECT_EQ(stderr_lines.take(), concat(kStartLines, {"[voice] opening input device FAILED (worker): 已在录音中"}));
  stream->deliver(std::vector<int16_t>{5, 6});
  EXPECT_EQ(service->lookups(), 1);
  EXPECT_FALSE(stream->released());
  const auto recording = worker.stop();
  ASSERT_TRUE(recording.has_value());
  EXPECT_EQ(recording->samples, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(recording->sample_rate, 48000u);
  EXPECT_EQ(recording->channels, 2u);
  stream->deliver(std::vector<int16_t>{7});  // released: nothing arrives any more
  EXPECT_EQ(worker.stop(), std::unexpected(AudioFailure{"当前未在录音", true}));
}

TEST_F(VoiceWorker, LosingTheDeviceIsLoggedOnceAndTheNextStopHandsOverWhatCameBefore) {
  auto stream = record(SampleFormat::I16);
  stream->deliver(std::vector<int16_t>{10, 20});
  StderrLines stderr_lines;
  // Samples delivered after the device is lost are dropped, and the loss is logged once.
  stream->lose_device("the device was unplugged");
  stream->deliver(std::vector<int16_t>{30, 40});
  EXPECT_EQ(stderr_lines.take(), (Lines{"[voice/audio] 流错误: the device was unplugged"}));
  EXPECT_EQ(worker.stop()->samples, (std::vector<int16_t>{10, 20}));
  EXPECT_TRUE(worker.start().has_value());  // a new microphone, a new stream
  // The second start made a fresh lookup and built a new stream.
  EXPECT_EQ(service->streams().size(), 2u);
}

// Idle, the stop only logs the command's two lines and answers before any file is written.
TEST_F(VoiceWorker, StopWhileIdleCreatesNoFile) {
  StderrLines stderr_lines;
  EXPECT_EQ(run("stop_voice_input"), std::unexpected(std::string("当前未在录音")));
  EXPECT_EQ(stderr_lines.take(), (Lines{"[voice] stop_voice_input CALLED", "[voice] stop_recording called"}));
  EXPECT_TRUE(testing::folder_names(tmp.path()).empty());
}

// A recording with no samples is refused after its summary line is logged, before any file is
// written.
TEST_F(VoiceWorker, AnEmptyRecordingIsRefusedWithoutAFile) {
  record(SampleFormat::I16);
  StderrLines stderr_lines;
  EXPECT_EQ(run("stop_voice_input"), std::unexpected(std::string("录音为空，请说话后再试")));
  EXPECT_EQ(stderr_lines.take(),
            (Lines{"[voice] stop_voice_input CALLED", "[voice] stop_recording called",
                   "[voice] recorded samples=0 frames=0 duration=0.000s rate=48000 ch=2"}));
  EXPECT_TRUE(testing::folder_names(tmp.path()).empty());
}

// With the recognition credentials unset, transcription fails, yet the file is still removed.
// 96000 stereo samples at 48 kHz are 48000 frames, 1.000 s; mixed to mono and resampled they give
// 16000 samples, and the file is a 44-byte WAV header plus 16000 × 2 bytes = 32044 bytes.
TEST_F(VoiceWorker, AStopWritesTheRecordingFileAndRemovesItWhateverRecognitionAnswers) {
  env.unset("TENCENT_SECRET_ID").unset("TENCENT_SECRET_KEY");
  auto stream = record(SampleFormat::I16);
  stream->deliver(std::vector<int16_t>(96000, 7));  // one second of stereo
  const std::string path = (tmp.path() / "vantu_voice_1700000000123.wav").string();
  StderrLines stderr_lines;
  EXPECT_EQ(run("stop_voice_input"), std::unexpected(std::string("缺少环境变量 TENCENT_SECRET_ID")));
  EXPECT_EQ(stderr_lines.take(),
            (Lines{"[voice] stop_voice_input CALLED", "[voice] stop_recording called",
                   "[voice] recorded samples=96000 frames=48000 duration=1.000s rate=48000 ch=2",
                   "[voice/audio] 停止录音 → " + path + " (16000 samples @ 16kHz mono)",
                   "[voice] transcribe called, file size: 32044 bytes, path=" + path}));
  EXPECT_TRUE(testing::folder_names(tmp.path()).empty());
}

// An unset or empty TMPDIR falls back to /tmp. A negative clock reading is clamped, so -1500 ms
// names the file _0.
TEST_F(VoiceWorker, TheRecordingFileIsNamedAfterTheClockInTheTemporaryFolder) {
  struct Case {
    std::optional<std::string> tmpdir;
    int64_t now_ms;
    std::string expected;
  };
  const Case cases[] = {
      {tmp.path().string(), 1'700'000'000'123, (tmp.path() / "vantu_voice_1700000000123.wav").string()},
      {std::nullopt, 42, "/tmp/vantu_voice_42.wav"},
      {std::string(), 5, "/tmp/vantu_voice_5.wav"},
      {tmp.path().string(), -1500, (tmp.path() / "vantu_voice_0.wav").string()},
  };
  for (const Case& c : cases) {
    if (c.tmpdir) env.set("TMPDIR", *c.tmpdir);
    else env.unset("TMPDIR");
    clock.set(c.now_ms);
    EXPECT_EQ(recording_file_path(clock).string(), c.expected);
  }
}

// Polls for up to about ten seconds. The thread starts only on the first request, and even a
// refused stop starts it. Later start/stop cycles reuse that one thread.
TEST(VoiceWorkerThread, TheFirstRequestStartsOneThreadNamedVantuAudio) {
  // Threads of workers that earlier tests ended may still be on their way out.
  for (int i = 0; i < 10000 && testing::threads_named("vantu-audio") != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(testing::threads_named("vantu-audio"), 0);
  auto service = std::make_shared<FakeCaptureService>();
  AudioWorker worker(service);
  EXPECT_EQ(testing::threads_named("vantu-audio"), 0);
  EXPECT_EQ(worker.stop(), std::unexpected(AudioFailure{"当前未在录音", true}));
  EXPECT_EQ(testing::threads_named("vantu-audio"), 1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(worker.start().has_value());
    ASSERT_TRUE(worker.stop().has_value());
  }
  EXPECT_EQ(testing::threads_named("vantu-audio"), 1);
}

TEST(VoiceWorkerChannel, AGoneWorkerAndAClosedReplyChannelHaveTheirOwnTexts) {
  {
    // With the receiving end gone, both requests fail at once with the worker-gone text, and the
    // command logs only its own start lines.
    AudioWorker gone([](AudioChannel::Receiver) {});  // the worker's receiving end is dropped at once
    EXPECT_EQ(gone.start(), std::unexpected(AudioFailure{"录音线程已退出", false}));
    EXPECT_EQ(gone.stop(), std::unexpected(AudioFailure{"录音线程已退出", false}));
    CommandContext ctx;
    ctx.audio = &gone;
    StderrLines stderr_lines;
    EXPECT_EQ(testing::invoke("start_voice_input", Json::object(), ctx).result,
              std::unexpected(std::string("录音线程已退出")));
    EXPECT_EQ(stderr_lines.take(), kStartLines);
  }
  std::thread dropping;
  {
    // A worker that takes every request and drops it unanswered.
    AudioWorker silent([&dropping](AudioChannel::Receiver receiver) {
      // The receiving end is moved into the thread, which loops until receive yields nothing.
      dropping = std::thread([receiver = std::move(receiver)]() mutable {
        while (receiver.receive()) {
        }
      });
    });
    EXPECT_EQ(silent.start(), std::unexpected(AudioFailure{"等待开始录音响应超时", false}));
    EXPECT_EQ(silent.stop(), std::unexpected(AudioFailure{"等待停止录音响应超时", false}));
    CommandContext ctx;
    ctx.audio = &silent;
    StderrLines stderr_lines;
    EXPECT_EQ(testing::invoke("start_voice_input", Json::object(), ctx).result,
              std::unexpected(std::string("等待开始录音响应超时")));
    EXPECT_EQ(stderr_lines.take(), kStartLines);
    EXPECT_EQ(testing::invoke("stop_voice_input", Json::object(), ctx).result,
              std::unexpected(std::string("等待停止录音响应超时")));
  }
  // The join comes only after silent has gone out of scope, so that its receive loop can end.
  dropping.join();
}

// The limit is ten minutes of samples: 48000 × 2 × 600 = 57,600,000 and 16000 × 1 × 600 =
// 9,600,000. With room for 5, the second {1,2,3} would make 6 and is dropped whole, {4,5} fills
// the buffer, and {6} is dropped too. take empties the buffer.
TEST(VoiceSampleBuffer, HoldsTenMinutesAndDropsBlocksThatNoLongerFit) {
  EXPECT_EQ(recording_limit(48000, 2), 57'600'000u);
  EXPECT_EQ(recording_limit(16000, 1), 9'600'000u);
  SampleBuffer buffer(5);
  const std::vector<int16_t> three{1, 2, 3}, two{4, 5}, one{6};
  sample_sink_i16(buffer, three);
  sample_sink_i16(buffer, three);  // would make six
  sample_sink_i16(buffer, two);
  sample_sink_i16(buffer, one);
  EXPECT_EQ(buffer.take(), (std::vector<int16_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(buffer.take().empty());
}

}  // namespace
}  // namespace vantu
