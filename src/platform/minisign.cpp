/*
 * Parses minisign public-key and signature files and checks signatures with OpenSSL's Ed25519.
 * verify_minisign splits the signature file into four lines and decodes the signature and the
 * global signature. It checks the algorithm tag and key id against the parsed key, then verifies
 * the file, first hashed with BLAKE2b-512 for the ED form. Last, it verifies the global signature
 * over the signature bytes followed by the trusted comment text.
 */
#include "platform/minisign.hpp"

#include <openssl/evp.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "util/base64.hpp"

namespace vantu {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
// The size of an Ed25519 signature.
constexpr size_t kSignatureBytes = 64;

struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Lines split at "\n", a trailing "\r" dropped; a final empty line is not a line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Lines ending in "\r\n" therefore parse the same as lines ending in "\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // For "a\nb\n" the result is "a" and "b": after the last newline the text is empty and the
    // loop ends. In "a\n\nb" the empty middle line is kept.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool ed25519_verify(const std::array<uint8_t, 32>& public_key, std::string_view signature, std::string_view message) {
  std::unique_ptr<EVP_PKEY, PkeyDeleter> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, public_key.data(), public_key.size()));
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  // A null digest is OpenSSL's one-shot Ed25519 mode, in which the algorithm hashes the message
  // itself. A failure to build the key or the context counts as a failed verification.
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::optional<std::string> blake2b512(std::string_view message) {
  // Sized for the largest digest, then trimmed to the length OpenSSL reports, which is 64 for
  // BLAKE2b-512.
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int length = 0;
  if (EVP_Digest(message.data(), message.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
                 EVP_blake2b512(), nullptr) != 1)
    return std::nullopt;
  digest.resize(length);
  return digest;
}

}  // namespace

std::string minisign_key_id_text(const std::array<uint8_t, 8>& key_id) {
  std::string out;
  // The bytes are walked in reverse, so bytes 01 02 … 08 print as "0807060504030201".
  for (auto it = key_id.rbegin(); it != key_id.rend(); ++it) out += fmt::format("{:02X}", *it);
  return out;
}

std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view file_text) {
  const auto lines = lines_of(file_text);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrusted))
    return std::unexpected(std::string("the public key is not a minisign public-key file"));
  auto decoded = base64_decode(lines[1]);
  // 42 = the 2-byte tag "Ed" + the 8-byte key id + the 32-byte key, laid out in that order for the
  // copies below.
  if (!decoded || decoded->size() != 42 || decoded->substr(0, 2) != "Ed")
    return std::unexpected(std::string("the public key is not an Ed25519 minisign key"));
  MinisignPublicKey key;
  std::copy_n(decoded->begin() + 2, 8, key.key_id.begin());
  std::copy_n(decoded->begin() + 10, 32, key.key.begin());
  return key;
}

std::expected<void, std::string> verify_minisign(std::string_view message, std::string_view signature_file,
                                                 const MinisignPublicKey& key) {
  const auto lines = lines_of(signature_file);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
    return std::unexpected(std::string("the signature is not a minisign signature file"));
  auto signature = base64_decode(lines[1]);
  auto global = base64_decode(lines[3]);
  // The signature line decodes to 2 + 8 + 64 = 74 bytes: tag, key id, signature. The global line
  // decodes to the bare 64 bytes.
  if (!signature || signature->size() != 2 + 8 + kSignatureBytes || !global || global->size() != kSignatureBytes)
    return std::unexpected(std::string("the signature is not a minisign signature file"));

  const std::string algorithm = signature->substr(0, 2);
  if (algorithm != "ED" && algorithm != "Ed")
    return std::unexpected(fmt::format("unsupported signature algorithm {:?}", algorithm));
  std::array<uint8_t, 8> key_id{};
  std::copy_n(signature->begin() + 2, 8, key_id.begin());
  // The key id is compared before any verification, so a file signed with another key gets an
  // error naming both ids.
  if (key_id != key.key_id)
    return std::unexpected(fmt::format("the signature was made with key {}, not with the configured key {}",
                                       minisign_key_id_text(key_id), minisign_key_id_text(key.key_id)));

  // Drops the tag and the key id, leaving the 64 signature bytes.
  const std::string_view signature_bytes = std::string_view(*signature).substr(10);
  if (algorithm == "ED") {
    auto digest = blake2b512(message);
    if (!digest || !ed25519_verify(key.key, signature_bytes, *digest))
      return std::unexpected(std::string("the signature does not match the file"));
  } else if (!ed25519_verify(key.key, signature_bytes, message)) {
    return std::unexpected(std::string("the signature does not match the file"));
  }

  // The trusted comment is signed together with the signature itself.
  std::string bound(signature_bytes);
  // Only the text after the "trusted comment: " prefix is bound, and any trailing "\r" was already
  // stripped by lines_of.
  bound += lines[2].substr(kTrusted.size());
  if (!ed25519_verify(key.key, *global, bound))
    return std::unexpected(std::string("the signature's trusted comment does not match"));
  return {};
}

}  // namespace vantu
