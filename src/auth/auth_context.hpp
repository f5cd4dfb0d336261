#pragma once
// What the account code reaches: the credential store, the clock and the HTTP settings.
#include <cstdint>

#include "cloud/http_client.hpp"
#include "lib/context.hpp"
#include "platform/credential_store.hpp"
#include "util/clock.hpp"

namespace vantu {

struct AuthContext {
  CredentialStore& store;
  const Clock& clock;
  const HttpOptions& http;

  // Whole Unix seconds, the fraction dropped (also before 1970).
  int64_t now_seconds() const {
    const int64_t ms = clock.now_unix_ms();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  }
};

inline AuthContext auth_context(CommandContext& ctx) {
  return AuthContext{*ctx.credentials, *ctx.clock, ctx.http};
}

}  // namespace vantu
