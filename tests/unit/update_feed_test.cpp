// The update feed: endpoints of this platform, release documents, version order.
#include <gtest/gtest.h>

#include "shell/services/update_feed.hpp"

namespace vantu::services {
namespace {

// Each {{target}} and {{arch}} is replaced by the given value at every place it occurs, as the
// repeated {{arch}} shows, and an address with no placeholders comes back unchanged.
TEST(UpdateFeedTest, EndpointsGetThisPlatformFilledIn) {
  EXPECT_EQ(fill_endpoint("https://h/vantu/updates/{{target}}/{{arch}}/latest.json", "linux", "x86_64"),
            "https://h/vantu/updates/linux/x86_64/latest.json");
  EXPECT_EQ(fill_endpoint("https://h/{{arch}}/{{arch}}", "linux", "aarch64"), "https://h/aarch64/aarch64");
  EXPECT_EQ(fill_endpoint("https://h/vantu/updates/latest.json", "linux", "x86_64"), "https://h/vantu/updates/latest.json");
  // The release documents below are looked up under "linux-x86_64", so this target and the
  // platform key used in those tests must agree.
  EXPECT_EQ(update_target(), "linux");
}

TEST(UpdateFeedTest, VersionsFollowSemanticVersionPrecedence) {
  // Each is older than the next.
  const char* ordered[] = {"0.2.5",         "0.2.6-alpha",    "0.2.6-alpha.1", "0.2.6-alpha.beta", "0.2.6-beta",
                           "0.2.6-beta.2",  "0.2.6-beta.11",  "0.2.6-rc.1",    "0.2.6",            "0.2.7",
                           "0.10.0",        "1.0.0"};
  // Only neighbouring pairs are compared, so the list must stay sorted oldest first. Read in
  // order, it shows numeric parts comparing as numbers (beta.2 before beta.11, 0.2.7 before
  // 0.10.0), a prerelease sorting before any longer one with the same start (alpha before
  // alpha.1), numeric identifiers sorting before alphanumeric ones (alpha.1 before alpha.beta),
  // and every prerelease sorting before its release.
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    auto older = ReleaseVersion::parse(ordered[i]);
    auto newer = ReleaseVersion::parse(ordered[i + 1]);
    ASSERT_TRUE(older && newer) << ordered[i] << " " << ordered[i + 1];
    EXPECT_LT(*older, *newer) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(*newer, *older);
  }
  // Build metadata after "+" plays no part in equality.
  EXPECT_EQ(*ReleaseVersion::parse("0.2.6+build.7"), *ReleaseVersion::parse("0.2.6"));
  // Refused forms: other than three parts, a "v" prefix, a leading zero in a number or in a
  // numeric prerelease identifier, an empty prerelease or build part, an empty identifier, a
  // negative part and a leading blank.
  for (const char* bad : {"", "0.2", "0.2.6.1", "v0.2.6", "01.2.6", "0.2.x", "0.2.6-", "0.2.6-01", "0.2.6+", " 0.2.6",
                          "0.2.-6", "0.2.6-a..b"})
    EXPECT_FALSE(ReleaseVersion::parse(bad)) << bad;
}

TEST(UpdateFeedTest, ReleaseDocumentsOfBothShapesAreRead) {
  // With a "platforms" map, url and signature come from the entry whose key equals the platform
  // argument; entries for other platforms are passed over.
  auto per_platform = parse_release_document(R"({"version":"0.3.0","notes":"n","pub_date":"2026-12-01T00:00:00Z",
      "platforms":{"darwin-aarch64":{"url":"https://h/mac.tar.gz","signature":"c2ln"},
                   "linux-x86_64":{"url":"https://h/vantudesk","signature":"bGludXg="}}})",
                                             "linux-x86_64");
  ASSERT_TRUE(per_platform) << per_platform.error();
  EXPECT_EQ(per_platform->version.text, "0.3.0");
  EXPECT_EQ(per_platform->notes, "n");
  EXPECT_EQ(per_platform->pub_date, "2026-12-01T00:00:00Z");
  EXPECT_EQ(per_platform->url, "https://h/vantudesk");
  EXPECT_EQ(per_platform->signature, "bGludXg=");

  // Without "platforms", url and signature are read from the top level, the version may come from
  // "name", and missing notes read as an empty string.
  auto top_level = parse_release_document(R"({"name":"0.3.1","url":"https://h/p","signature":"cw=="})", "linux-x86_64");
  ASSERT_TRUE(top_level) << top_level.error();
  EXPECT_EQ(top_level->version.text, "0.3.1");
  EXPECT_EQ(top_level->notes, "");
}

TEST(UpdateFeedTest, DocumentsThatCannotBeUsedSayWhy) {
  struct Case {
    const char* body;
    const char* error;
  };
  const Case cases[] = {
      {"not json", "the release document is not a JSON object"},
      {"[1]", "the release document is not a JSON object"},
      {R"({"url":"u","signature":"s"})", "the release document has no version"},
      {R"({"version":3,"url":"u","signature":"s"})", "the release document has no version"},
      {R"({"version":"latest","url":"u","signature":"s"})", "the release version \"latest\" is not a version"},
      {R"({"version":"1.0.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s"}}})",
       "the release has no package for linux-x86_64"},
      {R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"u"}}})", "the release has no package for linux-x86_64"},
      {R"({"version":"1.0.0","url":"","signature":"s"})", "the release has no package for linux-x86_64"},
  };
  // The error texts are matched exactly. A missing url or signature in the chosen entry, or an
  // empty url, is reported as no package for the asked platform, and an unparsable version is
  // quoted inside its error.
  for (const auto& c : cases) {
    auto read = parse_release_document(c.body, "linux-x86_64");
    ASSERT_FALSE(read) << c.body;
    EXPECT_EQ(read.error(), c.error) << c.body;
  }
}

}  // namespace
}  // namespace vantu::services
