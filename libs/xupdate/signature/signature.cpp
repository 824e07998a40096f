/*
 * Hashes an archive piece by piece and checks an Ed25519 signature over the resulting 64 digest
 * bytes, not over the archive itself. digest_file feeds a Sha512 and its result goes to
 * verify_digest; the hex functions carry keys through text such as a command line.
 */
#include "xupdate/signature/signature.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "vara/fd/fd.h"
#include "vara/panic/panic.h"

namespace xupdate {

// Failure panics, so update() and finish() can count on an initialised context.
Sha512::Sha512() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha512(), nullptr) != 1) {
    vara::panic("SHA-512 should be available");
  }
}

void Sha512::update(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }

Digest Sha512::finish() {
  Digest digest{};
  unsigned int size = 0;
  EVP_DigestFinal_ex(context_.get(), digest.data(), &size);
  return digest;
}

vara::Result<Digest> digest_file(const std::filesystem::path& path) {
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return vara::fail(vara::Error::from_errno(fmt::format("Opening {}", path.string())));
  Sha512 sha;
  // One 64 KiB buffer is reused, so memory use does not grow with the archive.
  std::string buffer(1 << 16, '\0');
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    // A read interrupted by a signal has consumed nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return vara::fail(vara::Error::from_errno(fmt::format("Reading {}", path.string())));
    if (n == 0) break;
    sha.update(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  }
  return sha.finish();
}

vara::Result<void> verify_digest(const Digest& digest, std::string_view signature,
                                 std::span<const std::uint8_t> public_key) {
  // Lengths come first, so that an empty or cut-off signature is reported as such and not as a
  // mismatch.
  if (public_key.size() != kPublicKeySize) return vara::fail("the update key is not an Ed25519 public key");
  if (signature.size() != kSignatureSize) {
    return vara::fail("the signature has {} bytes, not {}", signature.size(), kSignatureSize);
  }
  // Both owners free their objects on every return path below.
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, public_key.data(), public_key.size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!key || !context) return vara::fail("the update key is not an Ed25519 public key");
  // Ed25519 hashes the message itself: no digest is named here.
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       digest.data(), digest.size()) != 1) {
    // OpenSSL answers 1 only for a match; a mismatch and an internal error both end here.
    return vara::fail("the signature does not match the archive");
  }
  return {};
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // The high half comes first: 0xab gives 10 and then 11, so "ab".
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> from_hex(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Empty text passes and gives an empty vector, not none; callers that need a certain length
  // check it themselves.
  if (text.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = value(text[i]), low = value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "7F" gives 7 * 16 + 15 = 127.
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return out;
}

}  // namespace xupdate
