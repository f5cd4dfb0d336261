/*
 * Fixture for authentication tests. SetUp points HOME and the auth base URL at a temporary folder
 * and the fake cloud, and clears the environment id and publishable key. It also plugs the
 * in-memory store and fake clock into ctx, from which auth() builds each AuthContext. put_session
 * and stored() write and read the session JSON under one store key.
 */
#pragma once
// A scripted authentication service on 127.0.0.1, an in-memory credential store, a settable
// clock and a temporary home folder, wired into one command context.
#include <gtest/gtest.h>

#include "auth/auth_context.hpp"
#include "auth/stored_session.hpp"
#include "config/settings.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/fake_credential_store.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/temp_dir.hpp"

namespace vantu::testing {

class AuthFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kNow = 1'700'000'000;

  void SetUp() override {
    load_project_defaults();
    env.set("HOME", home.path().string());
    env.set("CLOUDBASE_AUTH_BASE_URL", server.base_url() + "/");
    env.unset("CLOUDBASE_ENV_ID");
    env.unset("CLOUDBASE_PUBLISHABLE_KEY");
    // kNow counts seconds and FakeClock counts milliseconds: 1,700,000,000 becomes
    // 1,700,000,000,000.
    clock.set(kNow * 1000);
    ctx.credentials = &store;
    ctx.clock = &clock;
    ctx.http.total_timeout = std::chrono::seconds(20);
  }

  AuthContext auth() { return auth_context(ctx); }

  static Reply token_reply(const std::string& access, const std::string& refresh, int64_t expires_in,
                           std::optional<std::string> sub) {
    Json body = {{"token_type", "Bearer"}, {"access_token", access}, {"refresh_token", refresh},
                 {"expires_in", expires_in}};
    if (sub) body["sub"] = *sub;
    return Reply::json(body);
  }

  // A signed-in session whose access token has `left` seconds to live.
  StoredSession put_session(int64_t left, const std::string& email = "me@x.cn") {
    // put_session(60) gives an access expiry of 1,700,000,060; the next value lies 2,592,000
    // seconds, 30 days, after kNow.
    StoredSession s{"old-access", "old-refresh", kNow + left, kNow + 2'592'000, "user-1", email};
    store.put("vantudesk", "auth-session", session_json(s));
    return s;
  }

  std::optional<StoredSession> stored() {
    auto text = store.get("vantudesk", "auth-session");
    // Answers nullopt only when nothing is stored under the key.
    if (!text) return std::nullopt;
    return *record::decode_text<StoredSession>(*text);
  }

  static std::string publishable_key() { return *builtin_default("CLOUDBASE_PUBLISHABLE_KEY"); }

  FakeCloud server;
  TempDir home;
  ScopedEnv env;
  FakeCredentialStore store;
  FakeClock clock;
  CommandContext ctx;
};

}  // namespace vantu::testing
