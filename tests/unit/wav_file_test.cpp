// The recording file: its 44-byte header and samples byte for byte, read back by Python's
// wave module, created new and private, and removed again when a write fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>

#include "audio/wav_file.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "platform/process_runner.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;

// Bytes are read as unsigned char so those at 0x80 and above print as two digits rather than as
// sign-extended values.
std::string hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

TEST(WavFile, HeaderAndSamplesAreWrittenByteForByte) {
  testing::TempDir dir;
  const fs::path path = dir / "a.wav";
  ASSERT_TRUE(write_wav_16k_mono(path, std::vector<int16_t>{1, -2, 32767}).has_value());
  // All fields are little-endian. The RIFF size is 36 plus the data bytes (3 samples of 2 bytes,
  // 36 + 6 = 0x2a); then PCM format 1, one channel, 16000 Hz (0x3e80), 32000 bytes a second
  // (0x7d00), block align 2, 16 bits, and a data size of 6. -2 is stored as feff and 32767 as
  // ff7f.
  EXPECT_EQ(hex(testing::read_file(path)),
            "52494646"  // RIFF
            "2a000000"  // 36 + 6
            "57415645"  // WAVE
            "666d7420"  // "fmt "
            "10000000" "0100" "0100" "803e0000" "007d0000" "0200" "1000"
            "64617461"  // data
            "06000000"
            "0100" "feff" "ff7f");

  ASSERT_TRUE(write_wav_16k_mono(dir / "empty.wav", std::vector<int16_t>{}).has_value());
  // Hex characters 8 to 15 are bytes 4 to 7, the RIFF size; with no samples it is 36 and the file
  // is the bare 44-byte header.
  EXPECT_EQ(hex(testing::read_file(dir / "empty.wav")).substr(8, 8), "24000000");
  EXPECT_EQ(fs::file_size(dir / "empty.wav"), 44u);

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Only the permission bits are compared, so file type bits in st_mode do not matter.
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds the user's voice
  EXPECT_EQ(info.st_uid, ::getuid());
}

TEST(WavFile, PythonsWaveModuleReadsItBack) {
  testing::TempDir dir;
  std::vector<int16_t> samples;
  // (i * 7919) % 65536 - 32768 spreads the samples over the whole int16 range, from -32768 to
  // 32767, so sign handling is exercised.
  for (int i = 0; i < 40000; ++i) samples.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
  const fs::path path = dir / "long.wav";
  ASSERT_TRUE(write_wav_16k_mono(path, samples).has_value());
  const fs::path report = dir / "report.txt";
  // The script reports channels, sample width, rate, frame count, compression type and three
  // samples into the report file; python3 has to be on the path.
  const auto exit = system_process_runner().run(
      "python3", {"-c",
                  "import sys, wave, struct\n"
                  "w = wave.open(sys.argv[1], 'rb')\n"
                  "n = w.getnframes()\n"
                  "frames = struct.unpack('<%dh' % n, w.readframes(n))\n"
                  "open(sys.argv[2], 'w').write('%d %d %d %d %s %d %d %d' % (w.getnchannels(), w.getsampwidth(),\n"
                  "    w.getframerate(), n, w.getcomptype(), frames[0], frames[12345], frames[-1]))\n",
                  path.string(), report.string()});
  ASSERT_TRUE(exit.has_value() && exit->success());
  EXPECT_EQ(testing::read_file(report), fmt::format("1 2 16000 40000 NONE {} {} {}", samples[0], samples[12345], samples.back()));
}

// Both the taken name and the symlink give the "File exists" text, so the writer only creates new
// files and does not follow a link; a missing folder gives "No such file or directory".
TEST(WavFile, AnExistingNameOrALinkIsNeverWrittenThrough) {
  testing::TempDir dir;
  const fs::path taken = dir / "taken.wav";
  std::ofstream(taken) << "someone else's";
  const fs::path target = dir / "target";
  std::ofstream(target) << "kept";
  fs::create_symlink(target, dir / "link.wav");
  struct Case {
    fs::path path;
    std::string error;
  };
  const Case cases[] = {
      {taken, "创建 WAV 失败: File exists"},
      {dir / "link.wav", "创建 WAV 失败: File exists"},
      {dir / "missing" / "a.wav", "创建 WAV 失败: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(write_wav_16k_mono(c.path, std::vector<int16_t>{1, 2}), std::unexpected(c.error));
  }
  // The refused writes leave both the taken file and the link's target as they were.
  EXPECT_EQ(testing::read_file(taken), "someone else's");
  EXPECT_EQ(testing::read_file(target), "kept");
}

// Runs one write in a child process whose files may not grow beyond `limit` bytes.
std::string write_with_size_limit(const fs::path& path, std::size_t samples, rlim_t limit) {
  // The pipe carries the child's result text back to the test.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "pipe failed";
  // The size limit is set only in the forked child, so the test process and the other tests keep
  // writing without it.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with "File too large" instead of
    // killing the child, which lets the writer's own error path run.
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &bound);
    const auto result = write_wav_16k_mono(path, std::vector<int16_t>(samples, 3));
    const std::string text = result ? "ok" : result.error();
    (void)!::write(pipe_fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buffer[256];
  // The read reaches end of file only after the child exits, because the parent closed its own
  // copy of the write end first.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  // The child's exit status is not examined; a child that dies before writing shows up as an empty
  // text.
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

TEST(WavFile, AFailedWriteRemovesItsFile) {
  testing::TempDir dir;
  struct Case {
    rlim_t limit;
    std::string error;
  };
  // A 20-byte limit is hit inside the 44-byte header, so the failure comes while opening; with 100
  // bytes the header fits and the 2000 bytes of 1000 samples hit the limit during the samples.
  const Case cases[] = {
      {20, "打开 WAV writer 失败: File too large"},
      {100, "写入 WAV 样本失败: File too large"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir / fmt::format("limit{}.wav", c.limit);
    EXPECT_EQ(write_with_size_limit(path, 1000, c.limit), c.error);
    // Whichever stage fails, the partly written file must be gone.
    EXPECT_FALSE(fs::exists(path));
  }
  // 28 samples are 56 bytes, and with the header that is exactly 100, so a file ending right at
  // the limit still succeeds.
  EXPECT_EQ(write_with_size_limit(dir / "fits.wav", 28, 100), "ok");
  EXPECT_EQ(fs::file_size(dir / "fits.wav"), 100u);
}

}  // namespace
}  // namespace vantu
