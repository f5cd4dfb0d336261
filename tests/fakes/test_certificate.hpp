/*
 * Makes a P-256 key and a version 3 certificate signed by that key with SHA-256. It is valid from
 * an hour before creation until a week after, and both are written as PEM files into the given
 * folder. Subject and issuer are the same name.
 */
#pragma once
// A self-signed certificate for 127.0.0.1, made with OpenSSL for one test and written as PEM.
// The certificate is its own authority: a client that trusts its file accepts the server.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace vantu::testing {

class TestCertificate {
 public:
  explicit TestCertificate(const std::filesystem::path& folder)
      : cert_file_(folder / "server-cert.pem"), key_file_(folder / "server-key.pem") {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("openssl: cannot make a key");
    // The value 2 selects X.509 version 3, which the extensions added below require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour back keeps the certificate valid even if a peer's clock lags slightly.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, so the certificate is self-signed.
    X509_set_issuer_name(cert.get(), name);
    add_extension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Names under "localhost" reach loopback too, for services whose host carries a label.
    add_extension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost,DNS:ws1.localhost");
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
      throw std::runtime_error("openssl: cannot sign");
    write(cert_file_, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    write(key_file_, [&](FILE* f) {
      // The private key is written without a cipher or password.
      return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
  }

  const std::filesystem::path& cert_file() const { return cert_file_; }
  const std::filesystem::path& key_file() const { return key_file_; }

 private:
  static void add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject, as a self-signed certificate's extensions need.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) throw std::runtime_error("openssl: bad extension");
    // X509_add_ext keeps its own copy, so the extension built here is freed afterwards.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }

  template <class Fn>
  static void write(const std::filesystem::path& path, Fn fn) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) throw std::runtime_error("cannot write " + path.string());
    const int ok = fn(f);
    // The file is closed before the result is checked, so a failed write still releases it.
    std::fclose(f);
    if (!ok) throw std::runtime_error("openssl: cannot write " + path.string());
  }

  std::filesystem::path cert_file_;
  std::filesystem::path key_file_;
};

}  // namespace vantu::testing
