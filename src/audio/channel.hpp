#pragma once
// An unbounded channel with many sending ends and one receiving end. Sending fails once the
// receiving end is gone; receiving ends once every sending end is gone. Messages still queued
// when the receiving end goes are destroyed with it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vantu {

template <class T>
class Channel {
  struct State {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    std::size_t senders = 0;
    bool receiving = true;
  };

 public:
  class Sender {
   public:
    explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) { attach(); }
    Sender(const Sender& other) : state_(other.state_) { attach(); }
    Sender& operator=(const Sender&) = delete;
    ~Sender() {
      if (!state_) return;
      std::lock_guard guard(state_->mutex);
      if (--state_->senders == 0) state_->ready.notify_all();
    }

    // False, with the message destroyed, when the receiving end is gone.
    bool send(T message) const {
      {
        std::lock_guard guard(state_->mutex);
        if (!state_->receiving) return false;
        state_->queue.push_back(std::move(message));
      }
      state_->ready.notify_one();
      return true;
    }

   private:
    void attach() {
      std::lock_guard guard(state_->mutex);
      ++state_->senders;
    }
    std::shared_ptr<State> state_;
  };

  class Receiver {
   public:
    explicit Receiver(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() {
      if (!state_) return;
      std::deque<T> dropped;
      std::lock_guard guard(state_->mutex);
      state_->receiving = false;
      dropped.swap(state_->queue);
    }

    // The next message in the order sent; none once every sending end is gone.
    std::optional<T> receive() {
      std::unique_lock guard(state_->mutex);
      state_->ready.wait(guard, [&] { return !state_->queue.empty() || state_->senders == 0; });
      if (state_->queue.empty()) return std::nullopt;
      T message = std::move(state_->queue.front());
      state_->queue.pop_front();
      return message;
    }

   private:
    std::shared_ptr<State> state_;
  };

  static std::pair<Sender, Receiver> make() {
    auto state = std::make_shared<State>();
    return {Sender(state), Receiver(state)};
  }
};

}  // namespace vantu
