#pragma once
// Running steps on the main thread, where the event loop owns every window and web view.
#include <glib.h>

#include <deque>
#include <expected>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace vantu {

class MainThread {
 public:
  using Step = std::move_only_function<void()>;

  // The one main thread of the process.
  static MainThread& instance();

  // Called on the thread that will run the event loop of `context`, before it runs.
  void bind(GMainContext* context);
  bool is_main_thread() const;

  // Queues a step and wakes the loop. Fails once the loop has ended; the step is then dropped.
  std::expected<void, std::string> post(Step step);

  // The loop has ended: queued steps are destroyed unrun and later posts fail.
  void close();
  bool closed() const;

  // For tests: a fresh, open queue bound to the calling thread.
  void reset_for_tests(GMainContext* context);

 private:
  static gboolean drain(gpointer self);

  mutable std::mutex lock_;
  std::deque<Step> queue_;
  GMainContext* context_ = nullptr;
  std::thread::id owner_;
  bool closed_ = false;
  bool wake_pending_ = false;
};

// Runs `step` on the main thread and waits for its answer without a time limit. On the main
// thread it runs at once. Fails with "切到主线程失败: {}" when the loop is gone and with
// "主线程无响应" when the step was dropped unrun.
template <typename T>
std::expected<T, std::string> run_on_main_and_wait(
    std::move_only_function<std::expected<T, std::string>()> step) {
  MainThread& main = MainThread::instance();
  if (main.closed()) return std::unexpected(std::string("切到主线程失败: 事件循环已结束"));
  if (main.is_main_thread()) return step();
  std::promise<std::expected<T, std::string>> reply;
  auto answer = reply.get_future();
  auto posted = main.post([step = std::move(step), reply = std::move(reply)]() mutable {
    reply.set_value(step());
  });
  if (!posted) return std::unexpected("切到主线程失败: " + posted.error());
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return std::unexpected(std::string("主线程无响应"));
  }
}

// Posts without waiting; a failed post is dropped.
void post_to_main(std::move_only_function<void()> step);

}  // namespace vantu
