#pragma once
// The asynchronous runtime: a pool with one worker per hardware thread, created at first use.
#include <chrono>
#include <functional>

namespace vantu {

// Runs the task on a worker; the handle is not kept, the task is never cancelled or awaited.
void spawn_task(std::move_only_function<void()> task);

// Runs the task on a worker once `delay` has passed; no worker is held while it waits.
void spawn_task_after(std::chrono::milliseconds delay, std::move_only_function<void()> task);

}  // namespace vantu
