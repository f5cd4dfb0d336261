// Minisign signatures verified with OpenSSL: both forms, and what must be refused.
#include <gtest/gtest.h>

#include "fakes/minisign_signer.hpp"
#include "platform/minisign.hpp"
#include "util/base64.hpp"

namespace vantu {
namespace {

using testing::MinisignSigner;

MinisignPublicKey key_of(const MinisignSigner& signer) { return parse_minisign_public_key(signer.public_key_file()).value(); }

// Replaces line `index` (0-based) of a signature file.
std::string with_line(const std::string& file, size_t index, const std::string& line) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(file.substr(start, end - start));
  lines[index] = line;
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The decoded bytes of a base64 line of a signature file.
std::string line_bytes(const std::string& file, size_t index) {
  size_t start = 0;
  // Skips `index` newlines: for index 1, start lands just after the first '\n', at the start of
  // the second line.
  for (size_t i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  // value() assumes the line is valid base64; the cases that call this pass only the signature's
  // own second line.
  return base64_decode(file.substr(start, file.find('\n', start) - start)).value();
}

// Both signature forms must verify the untouched package, and both must reject the same one-bit
// change.
TEST(MinisignTest, BothFormsVerifyAndAnyChangedByteIsRefused) {
  MinisignSigner signer;
  // The 10000 padding bytes make the package long enough that byte 5000, flipped below, lies in
  // the middle of the signed data.
  const std::string package = "\x7f" "ELF package bytes " + std::string(10000, 'p');
  // The streamed `<<` shows which form failed.
  for (bool prehashed : {true, false}) {
    const std::string signature = signer.sign(package, prehashed);
    EXPECT_TRUE(verify_minisign(package, signature, key_of(signer))) << prehashed;

    std::string tampered = package;
    tampered[5000] ^= 1;
    auto refused = verify_minisign(tampered, signature, key_of(signer));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the signature does not match the file");
  }
}

// Each case changes exactly one thing from a valid signature and expects the first check that
// notices it to name the problem.
TEST(MinisignTest, RefusesOtherKeysEditedTrustedCommentsAndMalformedFiles) {
  MinisignSigner signer;
  // Both default-constructed signers share the default key id, so the first case gets past the id
  // check and fails only on the signature itself.
  MinisignSigner other_key_same_id;  // same id, different key
  // The expected text "F309090909090909" shows the id is printed from its last byte to its first,
  // as the default id reads "0807060504030201".
  MinisignSigner other_id({9, 9, 9, 9, 9, 9, 9, 0xF3});
  const std::string package = "package";
  const std::string signature = signer.sign(package);

  struct Case {
    std::string name;
    std::string signature;
    MinisignPublicKey key;
    std::string error;
  };
  const Case cases[] = {
      {"another key", signature, key_of(other_key_same_id), "the signature does not match the file"},
      {"another key id", signature, key_of(other_id),
       "the signature was made with key 0807060504030201, not with the configured key F309090909090909"},
      {"edited trusted comment", with_line(signature, 2, "trusted comment: timestamp:1\tfile:other"), key_of(signer),
       "the signature's trusted comment does not match"},
      {"three lines", signature.substr(0, signature.rfind('\n', signature.size() - 2) + 1), key_of(signer),
       "the signature is not a minisign signature file"},
      {"not base64", with_line(signature, 1, "!!!!"), key_of(signer), "the signature is not a minisign signature file"},
      {"unknown algorithm", with_line(signature, 1, testing::base64_encode("EX" + line_bytes(signature, 1).substr(2))),
       key_of(signer), "unsupported signature algorithm \"EX\""},
  };
  for (const auto& c : cases) {
    auto result = verify_minisign(package, c.signature, c.key);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name;
  }
}

TEST(MinisignTest, PublicKeyFilesAreReadStrictly) {
  MinisignSigner signer;
  auto key = parse_minisign_public_key(signer.public_key_file());
  ASSERT_TRUE(key);
  EXPECT_EQ(minisign_key_id_text(key->key_id), "0807060504030201");

  // Refused inputs: a key line with no comment line, a key line that is not base64, the "Ed"
  // algorithm with 30 key bytes (32 in all instead of 42), and 42 bytes under the unknown
  // algorithm "Xy".
  for (const std::string& bad : {std::string("RWQ="), std::string("untrusted comment: x\nnot base64\n"),
                                 "untrusted comment: x\n" + testing::base64_encode("Ed" + std::string(30, 'k')) + "\n",
                                 "untrusted comment: x\n" + testing::base64_encode("Xy" + std::string(40, 'k')) + "\n"})
    EXPECT_FALSE(parse_minisign_public_key(bad)) << bad;
}

// Only standard, padded base64 is read: "Zh==" and "Zm9=" carry nonzero leftover bits, "Zm-v" uses
// the URL-safe alphabet, and trailing newlines or leading padding are refused.
TEST(Base64Test, DecodesPaddedTextAndRefusesAnythingElse) {
  EXPECT_EQ(base64_decode(""), "");
  EXPECT_EQ(base64_decode("Zg=="), "f");
  EXPECT_EQ(base64_decode("Zm8="), "fo");
  EXPECT_EQ(base64_decode("Zm9v"), "foo");
  EXPECT_EQ(base64_decode("+/+/"), "\xfb\xff\xbf");
  for (std::string_view bad : {"Zg", "Zg=", "Z===", "Zh==", "Zm9=", "Zm9v\n", "Zm-v", "=Zm9"})
    EXPECT_FALSE(base64_decode(bad)) << bad;
}

}  // namespace
}  // namespace vantu
