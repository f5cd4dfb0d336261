/*
 * Hands work from any thread to the thread bound to a GLib main context. post appends to a queue
 * under the mutex and attaches at most one idle source per batch. drain swaps the whole queue out
 * and runs it without holding the lock, so steps may post again. bind must run before posted steps
 * can reach a loop, and close or reset_for_tests discard whatever is queued.
 */
#include "shell/main_thread.hpp"

namespace vantu {

MainThread& MainThread::instance() {
  static MainThread main;
  return main;
}

void MainThread::bind(GMainContext* context) {
  std::lock_guard guard(lock_);
  context_ = context;
  owner_ = std::this_thread::get_id();
  closed_ = false;
}

bool MainThread::is_main_thread() const {
  std::lock_guard guard(lock_);
  return owner_ == std::this_thread::get_id();
}

bool MainThread::closed() const {
  std::lock_guard guard(lock_);
  return closed_;
}

std::expected<void, std::string> MainThread::post(Step step) {
  std::unique_lock guard(lock_);
  // A post made before bind fails in the same way as one made after close.
  if (closed_ || context_ == nullptr) return std::unexpected(std::string("事件循环已结束"));
  queue_.push_back(std::move(step));
  // The idle source already attached will run this step along with the rest.
  if (wake_pending_) return {};
  wake_pending_ = true;
  GMainContext* context = context_;
  // The lock is released before the GLib calls, so they never run while lock_ is held.
  guard.unlock();
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, &MainThread::drain, this, nullptr);
  g_source_attach(source, context);
  g_source_unref(source);
  return {};
}

gboolean MainThread::drain(gpointer self) {
  auto* main = static_cast<MainThread*>(self);
  std::deque<Step> batch;
  {
    std::lock_guard guard(main->lock_);
    batch.swap(main->queue_);
    // Clearing the flag here means a step that posts during the batch attaches a fresh idle
    // source.
    main->wake_pending_ = false;
  }
  for (auto& step : batch) step();
  return G_SOURCE_REMOVE;
}

void MainThread::close() {
  std::deque<Step> dropped;
  {
    std::lock_guard guard(lock_);
    closed_ = true;
    // dropped outlives the guard, so the steps' destructors run after the mutex is released.
    dropped.swap(queue_);
  }
  // Destroying the steps breaks their reply channels: every waiter wakes with "主线程无响应".
}

void MainThread::reset_for_tests(GMainContext* context) {
  std::deque<Step> dropped;
  std::lock_guard guard(lock_);
  dropped.swap(queue_);
  context_ = context;
  owner_ = std::this_thread::get_id();
  closed_ = false;
  wake_pending_ = false;
}

void post_to_main(std::move_only_function<void()> step) {
  MainThread& main = MainThread::instance();
  // On the main thread the step runs inline before this returns; elsewhere, or once closed, it is
  // queued or silently dropped.
  if (main.is_main_thread() && !main.closed()) {
    step();
    return;
  }
  (void)main.post(std::move(step));
}

}  // namespace vantu
