#pragma once
// The asynchronous runtime: a pool with one worker per hardware thread, created at first use.
#include <functional>

namespace vantu {

// Runs the task on a worker; the handle is not kept, the task is never cancelled or awaited.
void spawn_task(std::move_only_function<void()> task);

}  // namespace vantu
