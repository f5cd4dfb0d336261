/*
 * Keeps secrets in a map keyed by service and account, behind one mutex that the store and every
 * entry it opens share. `open` hands out an Entry holding a reference to the store and its key, so
 * reads, writes and removes through any entry act on the same map and bump the shared counters
 * under that lock; the store must outlive its entries. Tests seed or inspect the map through
 * `get`, `put` and `erase`, which touch neither the counters nor the failure switches.
 */
#pragma once
// An in-memory credential store: items by service and account, each operation countable and
// able to fail on demand.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/credential_store.hpp"

namespace vantu::testing {

class FakeCredentialStore final : public CredentialStore {
 public:
  // A failure text makes every such operation fail with it; none lets it work.
  std::optional<std::string> fail_open;
  std::optional<std::string> fail_read;
  std::optional<std::string> fail_write;
  std::optional<std::string> fail_remove;

  std::expected<std::unique_ptr<CredentialEntry>, std::string> open(std::string_view service,
                                                                     std::string_view account) override {
    std::lock_guard guard(mutex_);
    // Opening fails before any entry exists; without a failure, open succeeds whether or not the
    // item exists, because the key is only looked up on read, write or remove.
    if (fail_open) return std::unexpected(*fail_open);
    return std::make_unique<Entry>(*this, Key{std::string(service), std::string(account)});
  }

  std::optional<std::string> get(std::string_view service, std::string_view account) const {
    std::lock_guard guard(mutex_);
    auto it = items_.find(Key{std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second;
  }
  void put(std::string_view service, std::string_view account, std::string secret) {
    std::lock_guard guard(mutex_);
    items_[Key{std::string(service), std::string(account)}] = std::move(secret);
  }
  void erase(std::string_view service, std::string_view account) {
    std::lock_guard guard(mutex_);
    items_.erase(Key{std::string(service), std::string(account)});
  }
  int writes() const { return writes_; }
  int reads() const { return reads_; }

 private:
  using Key = std::pair<std::string, std::string>;

  class Entry final : public CredentialEntry {
   public:
    Entry(FakeCredentialStore& store, Key key) : store_(store), key_(std::move(key)) {}
    std::expected<std::string, CredentialError> read() override {
      std::lock_guard guard(store_.mutex_);
      // The read is counted before the failure switch and the lookup, so `reads()` counts
      // attempts, including failed and not-found ones.
      ++store_.reads_;
      if (store_.fail_read) return std::unexpected(CredentialError{CredentialError::Kind::Failure, *store_.fail_read});
      auto it = store_.items_.find(key_);
      if (it == store_.items_.end())
        return std::unexpected(CredentialError{CredentialError::Kind::NotFound, "no such item"});
      return it->second;
    }
    std::expected<void, std::string> write(std::string_view secret) override {
      std::lock_guard guard(store_.mutex_);
      // Each write attempt is counted before the failure check; a successful write creates the
      // item or overwrites its secret.
      ++store_.writes_;
      if (store_.fail_write) return std::unexpected(*store_.fail_write);
      store_.items_[key_] = std::string(secret);
      return {};
    }
    std::expected<void, CredentialError> remove() override {
      std::lock_guard guard(store_.mutex_);
      if (store_.fail_remove)
        return std::unexpected(CredentialError{CredentialError::Kind::Failure, *store_.fail_remove});
      // Removing an absent item reports NotFound rather than succeeding; removes are not counted.
      if (store_.items_.erase(key_) == 0)
        return std::unexpected(CredentialError{CredentialError::Kind::NotFound, "no such item"});
      return {};
    }

   private:
    FakeCredentialStore& store_;
    Key key_;
  };

  mutable std::mutex mutex_;
  // Ordered by service then account; one pair maps to one item, so a second put or write for the
  // same pair replaces the secret.
  std::map<Key, std::string> items_;
  int writes_ = 0;
  int reads_ = 0;
};

}  // namespace vantu::testing
