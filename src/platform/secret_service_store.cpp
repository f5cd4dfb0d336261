// The credential store on the Secret Service: generic secrets with the attributes "service" and
// "account" in the default collection.
#include <libsecret/secret.h>

#include "platform/credential_store.hpp"
#include "shell/gobject_ptr.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// The schema is static, so the pointer stays valid for every lookup, store and clear, and the
// null-named entry ends its attribute list.
const SecretSchema* credential_schema() {
  static const SecretSchema schema = {
      "com.kelmar.vantudesk.Credential",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &schema;
}

// Owns the GError that the sync calls fill through `&error.error` and frees it on scope exit;
// `text` falls back to a generic message when no error or no message was set.
struct ErrorBox {
  GError* error = nullptr;
  ~ErrorBox() {
    if (error) g_error_free(error);
  }
  std::string text() const { return error && error->message ? error->message : "unknown Secret Service error"; }
};

struct HashTableDeleter {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableDeleter>;

struct SecretValueDeleter {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValuePtr = std::unique_ptr<SecretValue, SecretValueDeleter>;

class SecretServiceEntry final : public CredentialEntry {
 public:
  SecretServiceEntry(SecretService* service, std::string service_name, std::string account)
      : service_(service), service_name_(std::move(service_name)), account_(std::move(account)) {}

  // An error is checked before the value, so a failed lookup is Failure; a null value with no
  // error means no item matched and becomes NotFound.
  std::expected<std::string, CredentialError> read() override {
    ErrorBox error;
    SecretValuePtr value(
        secret_service_lookup_sync(service_.get(), credential_schema(), attributes().get(), nullptr, &error.error));
    if (error.error) return std::unexpected(CredentialError{CredentialError::Kind::Failure, error.text()});
    if (!value) return std::unexpected(CredentialError{CredentialError::Kind::NotFound, "no such item"});
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // The bytes are copied with their reported length, so no terminator is relied on; null bytes
    // give an empty string, which then passes the UTF-8 check.
    std::string secret(bytes ? bytes : "", bytes ? length : 0);
    if (!is_valid_utf8(secret))
      return std::unexpected(CredentialError{CredentialError::Kind::Failure, "the secret is not UTF-8 text"});
    return secret;
  }

  std::expected<void, std::string> write(std::string_view secret) override {
    // Built with the explicit size and the type "text/plain"; the SecretValuePtr releases it on
    // every return path.
    SecretValuePtr value(secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    // For the account "main" the label is "vantudesk main".
    const std::string label = "vantudesk " + account_;
    ErrorBox error;
    const gboolean stored =
        secret_service_store_sync(service_.get(), credential_schema(), attributes().get(), SECRET_COLLECTION_DEFAULT,
                                  label.c_str(), value.get(), nullptr, &error.error);
    // Success is judged by the returned flag alone, so a failure without a GError still gets the
    // generic text.
    if (!stored) return std::unexpected(error.text());
    return {};
  }

  // Clearing reports FALSE with no error when nothing matched, which becomes NotFound; an error is
  // checked first and wins.
  std::expected<void, CredentialError> remove() override {
    ErrorBox error;
    const gboolean removed =
        secret_service_clear_sync(service_.get(), credential_schema(), attributes().get(), nullptr, &error.error);
    if (error.error) return std::unexpected(CredentialError{CredentialError::Kind::Failure, error.text()});
    if (!removed) return std::unexpected(CredentialError{CredentialError::Kind::NotFound, "no such item"});
    return {};
  }

 private:
  // A fresh table is built on each call; as a temporary inside the sync call's full-expression, it
  // lives until that call returns.
  Attributes attributes() const {
    return Attributes(secret_attributes_build(credential_schema(), "service", service_name_.c_str(), "account",
                                              account_.c_str(), nullptr));
  }

  GObjectPtr<SecretService> service_;
  std::string service_name_;
  std::string account_;
};

class SecretServiceStore final : public CredentialStore {
 public:
  std::expected<std::unique_ptr<CredentialEntry>, std::string> open(std::string_view service,
                                                                     std::string_view account) override {
    ErrorBox error;
    // Opening the session (not only the proxy) so that locked or absent services fail here.
    SecretService* connection = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error.error);
    // On failure no entry is made; each successful open gives a new entry with the connection it
    // got.
    if (connection == nullptr) return std::unexpected(error.text());
    return std::make_unique<SecretServiceEntry>(connection, std::string(service), std::string(account));
  }
};

}  // namespace

// One store, built on first call; C++ makes that static initialization thread-safe.
CredentialStore& secret_service_store() {
  static SecretServiceStore store;
  return store;
}

}  // namespace vantu
