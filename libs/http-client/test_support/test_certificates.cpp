/*
 * Builds a throwaway certificate authority and a server certificate in memory with OpenSSL and
 * hands them back as PEM text. The root is made first, because the server certificate takes its
 * issuer name, key identifier and signature from the root and its key. The OpenSSL objects sit in
 * owning pointers that free them on return, so just the three strings outlive the call, and the
 * authority's private key is not among them.
 */
#include "http-client/test_support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "vara/panic/panic.h"

namespace http_client::test {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
  if (!ok) VARA_PANIC("making the test certificates failed: {}", what);
}

Key new_key() {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");
  return key;
}

void add_extension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX cx;
  X509V3_set_ctx_nodb(&cx);
  // Gives the extension builder both certificates: "hash" reads the subject's public key,
  // "keyid:always" the issuer's key identifier.
  X509V3_set_ctx(&cx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &cx, nid, value);
  check(extension != nullptr, value);
  check(X509_add_ext(cert, extension, -1) == 1, value);
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_EXTENSION_free(extension);
}

// A certificate for `key` named `common_name`, signed by `issuer_key` (its own key when the
// issuer is null: a self-signed root).
Cert new_certificate(EVP_PKEY* key, const char* common_name, long serial, X509* issuer, EVP_PKEY* issuer_key) {
  Cert cert(X509_new());
  check(cert != nullptr, "certificate");
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Vantrel tests"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  X509* signer = issuer ? issuer : cert.get();
  // A root is its own signer, so its subject name must be complete before it is copied here as the
  // issuer.
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  // Needs the public key set above. On the root it must also exist before a server certificate is
  // made, whose authority key identifier is taken from it.
  add_extension(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (issuer) {
    add_extension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    add_extension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // An address is matched against the IP entries here, so the common name alone would not do for
    // 127.0.0.1.
    add_extension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  } else {
    add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  }
  // Signing comes last because the signature covers the names, dates, key and extensions set
  // above.
  check(X509_sign(cert.get(), issuer_key ? issuer_key : key, EVP_sha256()) > 0, "signature");
  return cert;
}

template <typename Write>
std::string pem(Write write) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  check(bio != nullptr && write(bio.get()) == 1, "PEM");
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  // The bytes belong to the BIO, so they are copied out before it is freed.
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

TestCertificates make_test_certificates() {
  Key authority_key = new_key();
  Cert authority = new_certificate(authority_key.get(), "Vantrel Test Authority", 1, nullptr, nullptr);
  Key server_key = new_key();
  Cert server = new_certificate(server_key.get(), "127.0.0.1", 2, authority.get(), authority_key.get());
  TestCertificates out;
  out.authority_pem = pem([&](BIO* bio) { return PEM_write_bio_X509(bio, authority.get()); });
  out.server_cert_pem = pem([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); });
  out.server_key_pem = pem(
      [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, server_key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  return out;
}

}  // namespace http_client::test
