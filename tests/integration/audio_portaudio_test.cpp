// The microphone through real PortAudio without a sound card: ALSA's default device is made a
// `plug` (S16_LE, 44.1 kHz, stereo) over a `file` PCM whose input is a file of known samples
// and whose slave is `null`. The null slave has no clock, so only leading samples are checked.
// Without that configuration PortAudio finds no device.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "audio/audio_worker.hpp"
#include "audio/portaudio_service.hpp"
#include "fakes/command_harness.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/stderr_lines.hpp"
#include "fakes/temp_dir.hpp"
#include "platform/process_runner.hpp"
#include "util/base64.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// Stereo frames of the injected input.
const std::vector<int16_t> kInput = {1000, 3000, -2000, -4000, 12000, -12000, 32767, 32767,
                                     -32768, -32768, 5, 7, -1, -2, 0, 0};

// Samples are written low byte first, to match the S16_LE format named in the config; 1000
// (0x03E8), for example, becomes the bytes E8 03.
void write_sound_config(const fs::path& home) {
  const fs::path input = home / "input.raw";
  std::ofstream raw(input, std::ios::binary);
  for (int16_t s : kInput) {
    const char bytes[2] = {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
    raw.write(bytes, 2);
  }
  // The config goes to .asoundrc in HOME, which SetUp points at a temporary folder; with
  // ALSA_CONFIG_PATH unset, ALSA reads this file.
  std::ofstream(home / ".asoundrc") << "pcm.!default {\n"
                                       "  type plug\n"
                                       "  slave { pcm \"injected\" format S16_LE rate 44100 channels 2 }\n"
                                       "}\n"
                                       "pcm.injected {\n"
                                       "  type file\n"
                                       "  slave.pcm \"silent\"\n"
                                       "  file \"/dev/null\"\n"
                                       "  infile \"" << input.string() << "\"\n"
                                       "  format \"raw\"\n"
                                       "}\n"
                                       "pcm.silent { type null }\n";
}

class PortAudioCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    // TMPDIR sends recordings to a folder of their own, so the last test can check that no
    // recording file is left behind.
    env.set("HOME", home.path().string()).set("TMPDIR", recordings.path().string()).unset("ALSA_CONFIG_PATH");
    ctx.audio = &worker;
  }

  testing::TempDir home, recordings;
  testing::ScopedEnv env;
  // The worker uses the real PortAudio service, not a fake.
  AudioWorker worker{portaudio_capture_service()};
  CommandContext ctx;
};

TEST_F(PortAudioCapture, WithoutASoundDeviceStartAnswersThatThereIsNoMicrophone) {
  // The failure is checked twice, so a failed first start must leave nothing behind that would
  // change the second answer or its log lines.
  for (int attempt = 0; attempt < 2; ++attempt) {
    StderrLines stderr_lines;
    EXPECT_EQ(testing::invoke("start_voice_input", Json::object(), ctx).result,
              std::unexpected(std::string("未找到默认麦克风设备")));
    EXPECT_EQ(stderr_lines.take(),
              (Lines{"[voice] start_voice_input CALLED", "[voice] start_recording called",
                     "[voice] opening input device...", "[voice] opening input device...",
                     "[voice] opening input device FAILED: 未找到默认麦克风设备",
                     "[voice] opening input device FAILED (worker): 未找到默认麦克风设备"}));
  }
}

TEST_F(PortAudioCapture, ARecordingStartsWithTheDevicesSamples) {
  write_sound_config(home.path());
  StderrLines stderr_lines;
  ASSERT_TRUE(worker.start().has_value());
  // The log reports the F32 sample format at 44100 Hz stereo, the settings the capture runs with,
  // whatever the device's own format.
  EXPECT_EQ(stderr_lines.take(), (Lines{"[voice] opening input device...", "[voice] default input device: default",
                                        "[voice] device config sample_rate=44100 channels=2 format=F32 buffer=Default",
                                        "[voice/audio] 开始录音 sample_rate=44100 channels=2 format=F32"}));
  auto recording = worker.stop();
  // The device delivers its first block on its own time; each new recording reads the file anew.
  for (int attempt = 0; attempt < 2000 && recording && recording->samples.size() < kInput.size(); ++attempt) {
    ASSERT_TRUE(worker.start().has_value());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    recording = worker.stop();
  }
  ASSERT_TRUE(recording.has_value());
  EXPECT_EQ(recording->sample_rate, 44100u);
  EXPECT_EQ(recording->channels, 2u);
  ASSERT_GE(recording->samples.size(), kInput.size());
  // Only the leading samples are compared, since the null slave has no clock and more samples may
  // follow them.
  EXPECT_EQ(std::vector<int16_t>(recording->samples.begin(), recording->samples.begin() + kInput.size()), kInput);
  // A second stop, with no recording running, fails with the "not recording" error and the flag
  // set to true.
  EXPECT_EQ(worker.stop(), std::unexpected(AudioFailure{"当前未在录音", true}));
}

TEST_F(PortAudioCapture, AHoldIsRecognisedFromASigned16kMonoWavFile) {
  write_sound_config(home.path());
  testing::FakeCloud cloud(testing::FakeCloud::Tls::On);
  cloud.answer("/", testing::Reply::json({{"Response", {{"Result", " 打开工具 "}, {"RequestId", "r"}}}}));
  env.set("TENCENT_ASR_HOST", "127.0.0.1:" + std::to_string(cloud.port()))
      .set("VANTU_CA_FILE", cloud.ca_file().string())
      .set("TENCENT_SECRET_ID", "id")
      .set("TENCENT_SECRET_KEY", "key");
  // The starting error only shows up if the loop never ran.
  CommandResult text = std::unexpected(std::string("not run"));
  for (int attempt = 0; attempt < 2000; ++attempt) {
    ASSERT_EQ(testing::invoke("start_voice_input", Json::object(), ctx).result, Json(nullptr));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    text = testing::invoke("stop_voice_input", Json::object(), ctx, std::chrono::seconds(120)).result;
    // The empty-recording error means the device had no data yet, so the attempt is repeated; any
    // other answer ends the loop.
    if (text != std::unexpected(std::string("录音为空，请说话后再试"))) break;
  }
  EXPECT_EQ(text, Json("打开工具"));
  for (const auto& left : fs::directory_iterator(recordings.path()))  // the fake's certificate is there too
    EXPECT_FALSE(left.path().filename().string().starts_with("vantu_voice_")) << left.path();

  const auto requests = cloud.requests();
  ASSERT_EQ(requests.size(), 1u);
  const Json body = requests[0].json();
  // The WAV is decoded from base64, and DataLen must equal the size of the decoded bytes, not that
  // of the encoded text.
  const auto wav = base64_decode(body["Data"].get<std::string>());
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(body["DataLen"], wav->size());
  const fs::path sent = home.path() / "sent.wav", report = home.path() / "report.txt";
  std::ofstream(sent, std::ios::binary) << *wav;
  // Python reads the channel count, sample width and rate, and the first two frames, so the test
  // checks the file's header and that the samples were converted to mono at 16 kHz.
  const auto exit = system_process_runner().run(
      "python3", {"-c",
                  "import sys, wave, struct\n"
                  "w = wave.open(sys.argv[1], 'rb')\n"
                  "first = struct.unpack('<2h', w.readframes(2))\n"
                  "open(sys.argv[2], 'w').write('%d %d %d %d %d' % (w.getnchannels(), w.getsampwidth(),\n"
                  "    w.getframerate(), first[0], first[1]))\n",
                  sent.string(), report.string()});
  // A missing python3 or a WAV file that Python cannot open fails here, before the report is read.
  ASSERT_TRUE(exit.has_value() && exit->success());
  std::ifstream in(report);
  std::string line;
  std::getline(in, line);
  // Mono frames 2000, -3000, 0, 32767, ...; output 1 lies 0.75625 of the way from 0 to 32767.
  EXPECT_EQ(line, "1 2 16000 2000 24780");
}

}  // namespace
}  // namespace vantu
