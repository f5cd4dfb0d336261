// The device id: read as stored, made once when missing or empty, and its two failure texts.
#include <gtest/gtest.h>

#include <regex>

#include "auth/device_id.hpp"
#include "fakes/fake_credential_store.hpp"

namespace vantu {
namespace {

// The pattern accepts only lowercase hex, a version nibble of 4 and a variant nibble of 8, 9, a or
// b, so an uppercase or braced id would fail the match.
const std::regex kUuidV4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(DeviceId, AStoredIdIsAnsweredAsItStands) {
  testing::FakeCredentialStore store;
  store.put("vantudesk", "device-id", " Not-A-UUID ");
  // Three reads of a stored value that is not a UUID and has spaces at both ends return it byte
  // for byte, and zero writes show it is never normalised or rewritten.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(device_id(store), " Not-A-UUID ");
  EXPECT_EQ(store.writes(), 0);
}

TEST(DeviceId, AMissingOrEmptyIdIsMadeOnceAndKept) {
  // With false the item is absent; with true it holds an empty string, and both must take the same
  // path of making and storing a new id.
  for (bool empty_item : {false, true}) {
    testing::FakeCredentialStore store;
    if (empty_item) store.put("vantudesk", "device-id", "");
    auto first = device_id(store);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::regex_match(*first, kUuidV4)) << *first;
    EXPECT_EQ(store.get("vantudesk", "device-id"), *first);
    EXPECT_EQ(device_id(store), *first);
    // One write across both calls: the second call reads back the stored id instead of making
    // another.
    EXPECT_EQ(store.writes(), 1);
  }
}

TEST(DeviceId, AnUnreadableItemIsReplaced) {
  testing::FakeCredentialStore store;
  store.put("vantudesk", "device-id", "old");
  // With reads failing, the stored "old" value cannot be seen, so a fresh id is made and written
  // over it.
  store.fail_read = "locked";
  auto id = device_id(store);
  ASSERT_TRUE(id);
  EXPECT_NE(*id, "old");
  EXPECT_EQ(store.get("vantudesk", "device-id"), *id);
}

TEST(DeviceId, FailuresOfTheStore) {
  testing::FakeCredentialStore store;
  store.fail_write = "read-only keyring";
  // Both attempts answer the same write error text, which carries the store's own message after
  // the prefix.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(device_id(store).error(), "写入 Keychain(device-id) 失败: read-only keyring");
  store.fail_open = "no session bus";
  // Opening fails with its own text even while writes would also fail, so the open failure is the
  // one reported.
  EXPECT_EQ(device_id(store).error(), "打开 Keychain(device-id) 失败: no session bus");
}

TEST(DeviceId, VersionAndVariantBitsAreSet) {
  std::array<uint8_t, 16> ones;
  ones.fill(0xFF);
  // All-ones input shows the masks: the version group keeps its low 12 bits under the 4 (ffff
  // becomes 4fff) and the variant group keeps its low 14 bits under binary 10 (ffff becomes bfff).
  EXPECT_EQ(format_uuid_v4(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  // All-zero input leaves only the forced bits, 4 in the version group and 8 in the variant group.
  EXPECT_EQ(format_uuid_v4({}), "00000000-0000-4000-8000-000000000000");
}

}  // namespace
}  // namespace vantu
