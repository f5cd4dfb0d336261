// The whole account flow against the real Secret Service of a private session (started by
// with-keyring.sh): the credential store itself, the device id, sign-in, refresh and sign-out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "auth/stored_session.hpp"
#include "fakes/auth_fixture.hpp"
#include "fakes/command_harness.hpp"

namespace vantu {
namespace {

using testing::Reply;

class SecretServiceFlow : public testing::AuthFixture {
 protected:
  void SetUp() override {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr)
      GTEST_FAIL() << "run this test through tests/keyring/with-keyring.sh";
    AuthFixture::SetUp();
    ctx.credentials = &secret_service_store();
  }

  std::expected<std::string, CredentialError> read_item(std::string_view account) {
    auto entry = secret_service_store().open("vantudesk", account);
    if (!entry) return std::unexpected(CredentialError{CredentialError::Kind::Failure, entry.error()});
    return (*entry)->read();
  }
};

TEST_F(SecretServiceFlow, TheStoreTellsAMissingItemFromAFailure) {
  auto entry = secret_service_store().open("vantudesk", "flow-probe");
  ASSERT_TRUE(entry) << entry.error();
  auto missing = (*entry)->read();
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().not_found()) << missing.error().text;
  auto not_removed = (*entry)->remove();
  ASSERT_FALSE(not_removed);
  EXPECT_TRUE(not_removed.error().not_found());

  ASSERT_TRUE((*entry)->write("第一"));
  ASSERT_TRUE((*entry)->write("second"));  // replaces, never duplicates
  EXPECT_EQ((*entry)->read(), "second");

  ASSERT_TRUE((*entry)->write("\xFF\xFE"));
  auto binary = (*entry)->read();
  ASSERT_FALSE(binary);
  EXPECT_FALSE(binary.error().not_found());

  EXPECT_TRUE((*entry)->remove());
  EXPECT_TRUE(read_item("flow-probe").error().not_found());
}

TEST_F(SecretServiceFlow, SignInRefreshAndSignOut) {
  server.answer("/auth/v1/verification/verify", Reply::json({{"verification_token", "vt"}}));
  server.answer("/auth/v1/signin", token_reply("access-1", "refresh-1", 3600, "user-1"));
  server.answer("/auth/v1/user/me", Reply::json({{"user_id", "user-1"}, {"email", "me@x.cn"}}));
  server.answer("/auth/v1/token", token_reply("access-2", "refresh-2", 3600, "user-1"));

  auto signed_in = testing::invoke("auth_verify_email_code",
                                   Json{{"verificationId", "v"}, {"code", "123456"}, {"email", "me@x.cn"}}, ctx)
                       .result;
  ASSERT_TRUE(signed_in) << signed_in.error();
  EXPECT_EQ(signed_in->dump(), R"({"uid":"user-1","email":"me@x.cn","isNewUser":false})");

  // The device id lives in the keyring and went out with every request.
  auto device = read_item("device-id");
  ASSERT_TRUE(device) << device.error().text;
  for (const auto& sent : server.requests()) EXPECT_EQ(sent.header("x-device-id"), *device);

  auto secret = read_item("auth-session");
  ASSERT_TRUE(secret) << secret.error().text;
  auto session = record::decode_text<StoredSession>(*secret);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->access_token, "access-1");

  // Later, the access token is due: one refresh, stored in the keyring.
  clock.set((kNow + 3600) * 1000);
  auto current = testing::invoke("auth_get_current_user", Json::object(), ctx).result;
  ASSERT_TRUE(current) << current.error();
  EXPECT_EQ(current->dump(), R"({"uid":"user-1","email":"me@x.cn","isNewUser":false})");
  EXPECT_EQ(record::decode_text<StoredSession>(*read_item("auth-session"))->access_token, "access-2");

  // A session found only in the backup file goes back into the keyring on the next read.
  ASSERT_TRUE(secret_service_store().open("vantudesk", "auth-session").value()->remove());
  ASSERT_TRUE(testing::invoke("auth_get_current_user", Json::object(), ctx).result);
  EXPECT_TRUE(read_item("auth-session"));

  auto out = testing::invoke("auth_logout", Json::object(), ctx).result;
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(out->dump(), "null");
  EXPECT_TRUE(read_item("auth-session").error().not_found());
  EXPECT_FALSE(std::filesystem::exists(*session_file_path()));
  EXPECT_EQ(testing::invoke("auth_get_current_user", Json::object(), ctx).result->dump(), "null");
  // The device id outlives the sign-out.
  EXPECT_EQ(read_item("device-id"), *device);
}

}  // namespace
}  // namespace vantu
