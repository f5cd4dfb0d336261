// Read-aloud start: `speak_cached` of a text already cached, through the router, until the
// player has been started, against starting the same player directly. Both sides reap their
// players the same way. The synthesis host points nowhere: a cache hit must not need it.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include "lib/router.hpp"
#include "tts/playback.hpp"
#include "tts/speech_cache.hpp"
#include "tts/speech_text.hpp"

using namespace vantu;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Each round times one speak_cached call and one direct player start, giving 200 samples per side.
constexpr int kRounds = 200;

// The upper middle: for 200 sorted values this is index 100.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Blocks until the responder fulfils the shared promise, whichever thread answers. If the
// responder is dropped unanswered, get throws broken_promise.
CommandResult call(const std::string& name, Json args, CommandContext& ctx) {
  auto reply = std::make_shared<std::promise<CommandResult>>();
  auto answer = reply->get_future();
  Invocation invocation{name, std::move(args), Responder([reply](CommandResult r) { reply->set_value(std::move(r)); })};
  invoke_dispatcher(invocation, ctx);
  return answer.get();
}

}  // namespace

int main() {
  // mkdtemp rewrites the X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/vantu-tts-bench-XXXXXX";
  const std::filesystem::path work = ::mkdtemp(pattern);
  const auto bin = work / "bin";
  std::filesystem::create_directory(bin);
  // Both sides start this stub, put first on PATH, so the player exits at once and the ratio
  // measures only what leads up to the start.
  std::filesystem::create_symlink("/bin/true", bin / "afplay");
  ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  ::setenv("VANTU_TTS_CACHE_DIR", (work / "cache").c_str(), 1);
  ::setenv("DASHSCOPE_API_KEY", "bench", 1);
  ::setenv("DASHSCOPE_TTS_HOST", "unreachable.invalid", 1);

  const std::string text = "读一段已经缓存的解读。";
  // The entry is written under the digest of the prepared text, so the command's lookup of the
  // same text can hit.
  const std::string hash = md5_hex(prepare_speech_text(text));
  if (!write_cache_atomically(hash, "ID3")) return 1;
  const std::string path = tts_cache_path(hash).string();

  CommandContext ctx;
  std::vector<double> speak_us, direct_us;
  for (int i = 0; i < kRounds; ++i) {
    auto start = SteadyClock::now();
    // The timing includes the whole dispatch until the answer arrives.
    auto answer = call("speak_cached", Json{{"text", text}}, ctx);
    speak_us.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
    if (!answer) {
      std::fprintf(stderr, "speak_cached failed: %s\n", answer.error().c_str());
      return 1;
    }
    // Stops this player before the direct side runs, so players do not pile up.
    stop_playback(*ctx.speech);

    start = SteadyClock::now();
    auto pid = system_process_runner().start("afplay", {path});
    direct_us.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
    if (!pid) return 1;
    // The kill and reap fall outside the timed window, as stop_playback does on the other side.
    kill_child(*pid);
    reap_child(*pid);
  }
  // 900 us against 600 us gives a ratio of 1.50.
  const double speak = median(speak_us), direct = median(direct_us);
  std::printf("read-aloud start from the cache: %.0f us, player started directly: %.0f us, ratio %.2f\n", speak, direct,
              speak / direct);
  // Removes the stub, the cache and the temporary directory.
  std::filesystem::remove_all(work);
  return 0;
}
