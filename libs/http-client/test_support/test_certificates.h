// Certificates for TLS tests, made afresh by each test: a certificate authority of its own and a
// server certificate it signs for 127.0.0.1 and "localhost" (EC P-256, valid from an hour ago for
// a day). The authority's certificate is what a test hands to the client as its only trusted
// root; nothing here is trusted by the system.
#pragma once

#include <string>

namespace http_client::test {

struct TestCertificates {
  std::string authority_pem;    // the root certificate, PEM
  std::string server_cert_pem;  // the server's certificate, PEM, signed by the root
  std::string server_key_pem;   // the server's private key, PEM
};

// Stops the test when OpenSSL cannot make them.
TestCertificates make_test_certificates();

}  // namespace http_client::test
