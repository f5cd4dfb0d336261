#include "lib/runtime.hpp"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

#include "lib/runtime_pool.hpp"

#include <memory>
#include <thread>

namespace vantu {

asio::thread_pool& runtime_pool() {
  // Deliberately never destroyed: detached work may still run while the process exits.
  static auto* instance = new asio::thread_pool(std::max(1u, std::thread::hardware_concurrency()));
  return *instance;
}

void spawn_task(std::move_only_function<void()> task) {
  // asio wants copyable handlers; the shared box keeps the move-only task alive.
  auto box = std::make_shared<std::move_only_function<void()>>(std::move(task));
  asio::post(runtime_pool(), [box] { (*box)(); });
}

void spawn_task_after(std::chrono::milliseconds delay, std::move_only_function<void()> task) {
  auto box = std::make_shared<std::move_only_function<void()>>(std::move(task));
  auto timer = std::make_shared<asio::steady_timer>(runtime_pool().get_executor(), delay);
  // The handler keeps its timer alive until it has run.
  timer->async_wait([timer, box](const std::error_code&) { (*box)(); });
}

}  // namespace vantu
