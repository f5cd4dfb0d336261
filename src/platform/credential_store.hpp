#pragma once
// Secrets kept by the desktop's credential store, one item per service and account. A missing
// item is told apart from every other failure.
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace vantu {

struct CredentialError {
  enum class Kind { NotFound, Failure };
  Kind kind = Kind::Failure;
  std::string text;

  bool not_found() const { return kind == Kind::NotFound; }
};

// One item, named by service and account; every operation goes to the store anew.
class CredentialEntry {
 public:
  virtual ~CredentialEntry() = default;
  // The secret; NotFound when there is no item; a Failure also for a secret that is not UTF-8.
  virtual std::expected<std::string, CredentialError> read() = 0;
  // Creates the item or replaces its secret.
  virtual std::expected<void, std::string> write(std::string_view secret) = 0;
  // NotFound when there was no item.
  virtual std::expected<void, CredentialError> remove() = 0;
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // Reaches the store for one item; fails when the store cannot be reached at all.
  virtual std::expected<std::unique_ptr<CredentialEntry>, std::string> open(std::string_view service,
                                                                             std::string_view account) = 0;
};

// The Secret Service of the user's session (libsecret).
CredentialStore& secret_service_store();

}  // namespace vantu
