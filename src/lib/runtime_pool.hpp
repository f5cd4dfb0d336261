#pragma once
// The asynchronous runtime's pool itself, for services that run their own asio objects on it.
#include <asio/thread_pool.hpp>

namespace vantu {

asio::thread_pool& runtime_pool();

}  // namespace vantu
