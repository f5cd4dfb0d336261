#pragma once
// Minisign signatures: Ed25519 over the BLAKE2b-512 digest of the file ("ED", the default form)
// or over the file itself ("Ed", the legacy form), plus the global signature that binds the
// trusted comment. Verified with OpenSSL.
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace vantu {

struct MinisignPublicKey {
  std::array<uint8_t, 8> key_id{};
  std::array<uint8_t, 32> key{};
};

// From the text of a minisign public-key file: an "untrusted comment:" line, then the key line.
std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view file_text);

// The key id as minisign prints it: sixteen upper-case hex digits, last byte first.
std::string minisign_key_id_text(const std::array<uint8_t, 8>& key_id);

// Checks `message` against the text of a minisign signature file (four lines). The error says
// why the signature does not hold.
std::expected<void, std::string> verify_minisign(std::string_view message, std::string_view signature_file,
                                                 const MinisignPublicKey& key);

}  // namespace vantu
