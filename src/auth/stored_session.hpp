#pragma once
// The signed-in session kept between starts: one record in the credential store (service
// "vantudesk", account "auth-session") with a backup file beside the application's data.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "auth/auth_context.hpp"
#include "cloud/record.hpp"

namespace vantu {

inline constexpr std::string_view kCredentialService = "vantudesk";
inline constexpr std::string_view kSessionAccount = "auth-session";
// The local refresh window given to a session: 30 days.
inline constexpr int64_t kRefreshWindowSeconds = 2'592'000;

struct StoredSession {
  std::string access_token;
  std::string refresh_token;
  int64_t expires_at = 0;
  int64_t refresh_expires_at = 0;
  std::string uid;
  std::string email;

  static constexpr std::string_view record_name = "StoredSession";
  static constexpr auto fields() {
    using namespace record;
    using S = StoredSession;
    return std::tuple{required("access_token", &S::access_token),
                      required("refresh_token", &S::refresh_token),
                      required("expires_at", &S::expires_at),
                      defaulted("refresh_expires_at", &S::refresh_expires_at),
                      required("uid", &S::uid),
                      required("email", &S::email)};
  }
};

// The JSON form stored in both places: compact, the six members in order.
std::string session_json(const StoredSession& session);

// $HOME/Library/Application Support/com.kelmar.vantudesk/auth-session.json; none without HOME.
std::optional<std::filesystem::path> session_file_path();

// Opens the credential-store item of `account` under the service "vantudesk".
std::expected<std::unique_ptr<CredentialEntry>, std::string> keychain_entry(CredentialStore& store,
                                                                             std::string_view account);

// Writes both places; fails only when both fail.
std::expected<void, std::string> save_session(const AuthContext& auth, const StoredSession& session);

// The credential store first, then the backup file (copied back into the store).
std::expected<std::optional<StoredSession>, std::string> load_session(const AuthContext& auth);

// Gives a session without a positive refresh window one of 30 days from now, and saves it.
StoredSession normalize_session(const AuthContext& auth, StoredSession session);

// Removes both places. Fails when an existing item or file could not be removed, so that a
// sign-out never reports success while the session is still stored.
std::expected<void, std::string> clear_session(const AuthContext& auth);

// Held across every change of the stored session, including a whole refresh, so that
// concurrent readers wait for one refresh instead of spending the same refresh token twice.
std::recursive_mutex& session_lock();

}  // namespace vantu
