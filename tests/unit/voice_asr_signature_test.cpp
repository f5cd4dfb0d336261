// The recognition request's pieces: the digests, the calendar date, the TC3 signature, the
// body, and how remote and optional texts are written into log lines and error texts.
#include <gtest/gtest.h>

#include <limits>

#include "asr/asr_reply.hpp"
#include "asr/tc3_signature.hpp"
#include "asr/transcribe.hpp"

namespace vantu {
namespace {

// Each of the 32 bytes becomes two lowercase hex digits, the 64-character form the expected MACs
// are written in.
std::string hex(const std::array<uint8_t, 32>& bytes) {
  std::string out;
  for (uint8_t b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

TEST(VoiceAsrSignature, DigestsFollowTheStandardVectors) {
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  struct Case {
    std::string key, message, mac;
  };
  // The 131-byte key is longer than the 64-byte SHA-256 block, so it takes the branch where HMAC
  // hashes the key first; the last case has an empty key and an empty message.
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(hmac_sha256(c.key, c.message)), c.mac) << c.message;
}

TEST(VoiceAsrSignature, TheDateIsTheTimestampsUtcCalendarDay) {
  struct Case {
    int64_t timestamp;
    std::expected<std::string, std::string> date;
  };
  // The date is the count of whole days since the epoch: 86399 is still the first day and 86400
  // the next. -1 lands on the previous day, so negative timestamps must round down rather than
  // toward zero. Years after 9999 gain a leading "+", and both int64 extremes give the fixed error
  // text instead of overflowing.
  const Case cases[] = {
      {0, "1970-01-01"},
      {86399, "1970-01-01"},
      {86400, "1970-01-02"},
      {-1, "1969-12-31"},
      {1741305600, "2025-03-07"},
      {951782400, "2000-02-29"},
      {253402300799, "9999-12-31"},
      {253402300800, "+10000-01-01"},
      {std::numeric_limits<int64_t>::max(), std::unexpected(std::string("无效时间戳"))},
      {std::numeric_limits<int64_t>::min(), std::unexpected(std::string("无效时间戳"))},
  };
  for (const Case& c : cases) EXPECT_EQ(utc_date(c.timestamp), c.date) << c.timestamp;
}

TEST(VoiceAsrSignature, AuthorizationSignsHostBodyAndTimestamp) {
  struct Case {
    std::string id, key;
    int64_t timestamp;
    std::string body, host;
    std::expected<std::string, std::string> authorization;
  };
  // The expected signatures pin the whole chain of canonical request, string to sign and key
  // derivation; changing any header, the service name, the date or the body hashing changes the
  // hex. The Credential part joins the id, the UTC date of the timestamp, "asr" and "tc3_request".
  const Case cases[] = {
      {"AKIDexample", "secretKEY", 1741305600, R"({"Data":"YWJj"})", "asr.tencentcloudapi.com",
       "TC3-HMAC-SHA256 Credential=AKIDexample/2025-03-07/asr/tc3_request, "
       "SignedHeaders=content-type;host;x-tc-action, "
       "Signature=ac76f57f1525d0e1bb08551926e22f8b8a2b2fef76119c8a704031ffdf00392f"},
      // Credentials are used as they stand, blanks included.
      {" id ", " key ", 86399, "", "127.0.0.1:8443",
       "TC3-HMAC-SHA256 Credential= id /1970-01-01/asr/tc3_request, "
       "SignedHeaders=content-type;host;x-tc-action, "
       "Signature=e5cb4481e808c8ac9e52d0ba41e0c395e1d5a431f1e8d250376401ba4a7e7aa2"},
      {"id", "key", std::numeric_limits<int64_t>::max(), "{}", "h", std::unexpected(std::string("无效时间戳"))},
  };
  // A timestamp with no date makes the authorization fail with the same error text utc_date gives.
  for (const Case& c : cases) EXPECT_EQ(tc3_authorization(c.id, c.key, c.timestamp, c.body, c.host), c.authorization);
}

TEST(VoiceAsrSignature, TheBodyIsOneCompactLineInMemberOrder) {
  // Members come sorted by name with no spaces. Data is the base64 of the audio bytes ("abc" gives
  // "YWJj") and DataLen the byte count before encoding, 3 here.
  EXPECT_EQ(asr_request_body("abc"),
            R"({"Data":"YWJj","DataLen":3,"EngSerViceType":"16k_zh","ProjectId":0,"SourceType":1,)"
            R"("SubServiceType":2,"VoiceFormat":"wav"})");
  // The input is built with an explicit length so its zero byte is kept; the four bytes, high-bit
  // and zero included, are encoded as they stand.
  EXPECT_EQ(asr_request_body(std::string("\xff\xfe\x00\x01", 4)).substr(0, 30), R"({"Data":"//4AAQ==","DataLen":4)");
  // 44 bytes encode to 60 base64 characters, yet DataLen is 44, the raw length.
  EXPECT_EQ(asr_request_body(std::string(44, 'x')).find(R"("DataLen":44,)") != std::string::npos, true);
}

TEST(VoiceAsrSignature, TheRequestCarriesItsHeadersInOrder) {
  // The url is https to the given host with the path "/", the timestamp is written in decimal into
  // X-TC-Timestamp, and the authorization text is passed through unchanged.
  const HttpRequest request = asr_post_request("127.0.0.1:9", "{}", 1700000000, "TC3 x");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://127.0.0.1:9/");
  // HttpHeaders is compared as a whole sequence here, so the header order is part of what is
  // checked.
  EXPECT_EQ(request.headers, (HttpHeaders{{"Content-Type", "application/json; charset=utf-8"},
                                           {"Host", "127.0.0.1:9"},
                                           {"X-TC-Action", "SentenceRecognition"},
                                           {"X-TC-Version", "2019-06-14"},
                                           {"X-TC-Timestamp", "1700000000"},
                                           {"Authorization", "TC3 x"}}));
  EXPECT_EQ(request.body, "{}");
}

TEST(VoiceAsrSignature, OptionalAndRemoteTextsAreWrittenEscaped) {
  struct Case {
    std::optional<std::string> text;
    std::string optional_form;
    std::string log_form;
  };
  const Case cases[] = {
      {std::nullopt, "None", ""},
      {"", R"(Some(""))", ""},
      {"你好 world", R"(Some("你好 world"))", "你好 world"},
      {R"(say "hi" \o/)", R"(Some("say \"hi\" \\o/"))", R"(say "hi" \o/)"},
      {"a\tb\r\nc", R"(Some("a\tb\r\nc"))", R"(a\tb\r\nc)"},
      {std::string("\x01\x1b[31m\x7f", 7), R"(Some("\u{1}\u{1b}[31m\u{7f}"))", R"(\u{1}\u{1b}[31m\u{7f})"},
      {"next\xc2\x85line", R"(Some("next\u{85}line"))", R"(next\u{85}line)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(optional_text_form(c.text), c.optional_form);
    // The log form is only checked for present texts; the empty log_form given for nullopt is
    // never used.
    if (c.text) EXPECT_EQ(escape_controls(*c.text), c.log_form);
  }
}

}  // namespace
}  // namespace vantu
