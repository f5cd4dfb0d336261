/*
 * Runs at most one player child per SpeechState. Starting playback first stops the current child,
 * and a detached waiter polls the new one and reports its natural end. The atomic generation is
 * the cancel signal: stop_playback moves it on, and a starter or waiter whose captured generation
 * no longer matches kills its child or exits quietly. player_lock guards the player slot that both
 * sides read and clear.
 */
#include "tts/playback.hpp"

#include <chrono>
#include <thread>

#include "shell/events.hpp"
#include "util/log.hpp"
#include "util/threads.hpp"

namespace vantu {
namespace {

constexpr auto kWaiterPoll = std::chrono::milliseconds(200);

void kill_and_reap(pid_t pid) {
  kill_child(pid);
  reap_child(pid);
}

// Watches the playback of `generation` and reports its natural end; ends quietly once the
// playback was stopped or replaced.
void speech_finished_waiter(const std::shared_ptr<SpeechState>& state, std::uint64_t generation, EventSink* events) {
  // Each round sleeps without the lock, then polls under it. A child that is still running leads
  // to another round, and the continue releases the lock as it leaves the block.
  for (;;) {
    std::this_thread::sleep_for(kWaiterPoll);  // resumes after interruptions until the time is up
    if (state->generation.load() != generation) return;
    {
      std::lock_guard lock(state->player_lock);
      if (!state->player) return;
      if (!state->player->reaped) {
        auto polled = poll_child(state->player->pid);
        if (!polled) {
          state->player.reset();
          return;
        }
        if (!*polled) continue;
      }
      state->player.reset();
    }
    // The generation is checked again after the lock, so a stop that came in while the child was
    // being reaped suppresses the event.
    if (state->generation.load() == generation && events != nullptr)
      (void)emit_event_to_all(*events, "tts:finished", Json(nullptr));
    return;
  }
}

}  // namespace

void stop_playback(SpeechState& state) {
  state.generation.fetch_add(1);
  std::lock_guard lock(state.player_lock);
  if (auto child = std::exchange(state.player, std::nullopt); child && !child->reaped) kill_and_reap(child->pid);
}

std::expected<void, std::string> play_audio_file(const std::shared_ptr<SpeechState>& state,
                                                 const std::filesystem::path& path, EventSink* events,
                                                 const ThreadStarter& threads) {
  stop_playback(*state);
  const std::uint64_t generation = state->generation.load();
  log_line("[tts] 开始播放 afplay, path={}", path.string());
  auto started = state->programs->start("afplay", {path.string()});
  if (!started) return std::unexpected("启动播放失败: " + started.error());
  const pid_t pid = *started;
  // A stop or a newer play may have run while the child was starting. The generation is checked
  // here and again under the lock, and a superseded child is killed at once while the call still
  // reports success.
  if (state->generation.load() != generation) {
    kill_and_reap(pid);
    return {};
  }
  {
    std::lock_guard lock(state->player_lock);
    if (state->generation.load() != generation) {
      kill_and_reap(pid);
      return {};
    }
    state->player = PlayerChild{pid, false};
  }
  threads.start_detached([state, generation, events] { speech_finished_waiter(state, generation, events); });
  log_line("[tts] 播放已启动");
  return {};
}

}  // namespace vantu
