/*
 * Generates a fresh Ed25519 key per signer. The public-key file is base64 of "Ed", the eight-byte
 * key id and the 32-byte raw public key. A signature file holds base64 of the two-letter tag, the
 * key id and a 64-byte signature, then the trusted comment and a global signature over the first
 * signature followed by that comment. Signatures therefore check only against the public-key file
 * of the same signer.
 */
#pragma once
// Makes minisign keys and signatures in tests, with OpenSSL: a key pair, its public-key file,
// and signature files of either form ("ED" over the BLAKE2b-512 digest, legacy "Ed" over the
// file itself).
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantu::testing {

inline std::string base64_encode(std::string_view bytes) {
  // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
  // writes: 42 bytes need 56 characters and a 57-byte buffer.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  // The returned count excludes the NUL, so resizing drops it.
  out.resize(static_cast<size_t>(n));
  return out;
}

class MinisignSigner {
 public:
  explicit MinisignSigner(std::array<uint8_t, 8> key_id = {1, 2, 3, 4, 5, 6, 7, 8}) : key_id_(key_id) {
    EVP_PKEY* key = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                    EVP_PKEY_CTX_free);
    // On success EVP_PKEY_keygen allocates the key; `key_` takes ownership of it on the next line.
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1)
      throw std::runtime_error("Ed25519 key generation failed");
    key_.reset(key);
  }

  // The text of the public-key file: a comment line and the key line.
  std::string public_key_file() const {
    std::string raw = "Ed" + id_bytes();
    size_t length = 32;
    std::string pub(32, '\0');
    // Ed25519 public keys are 32 bytes, so the buffer is filled exactly.
    EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(pub.data()), &length);
    raw += pub;
    return "untrusted comment: minisign public key\n" + base64_encode(raw) + "\n";
  }

  // The text of a signature file for `message`.
  std::string sign(std::string_view message, bool prehashed = true,
                   std::string_view trusted_comment = "timestamp:1700000000\tfile:vantudesk") const {
    std::string signed_bytes(message);
    if (prehashed) {
      std::string digest(64, '\0');
      unsigned int length = 0;
      EVP_Digest(message.data(), message.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
                 EVP_blake2b512(), nullptr);
      // In the prehashed form only the 64-byte digest is signed, not the message.
      signed_bytes = digest;
    }
    const std::string signature = raw_sign(signed_bytes);
    // The global signature covers the signature bytes followed by the comment text, so changing
    // either line in a produced file breaks that signature.
    const std::string global = raw_sign(signature + std::string(trusted_comment));
    return "untrusted comment: signature from test key\n" + base64_encode((prehashed ? "ED" : "Ed") + id_bytes() + signature) +
           "\ntrusted comment: " + std::string(trusted_comment) + "\n" + base64_encode(global) + "\n";
  }

 private:
  std::string id_bytes() const { return std::string(key_id_.begin(), key_id_.end()); }

  std::string raw_sign(std::string_view message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string out(64, '\0');
    // Ed25519 signs the whole message in one EVP_DigestSign call, with no digest chosen at init,
    // and its signatures are 64 bytes.
    size_t length = out.size();
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
      throw std::runtime_error("Ed25519 signing failed");
    return out;
  }

  std::array<uint8_t, 8> key_id_;
  // Starts null with its deleter bound, so the constructor can fill it once the key is made.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

}  // namespace vantu::testing
