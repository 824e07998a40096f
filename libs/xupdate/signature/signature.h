// How an update archive is trusted: the publisher signs the SHA-512 digest of the archive with
// Ed25519, and the signature travels beside the archive as its 64 raw bytes. The program and its
// helper check it against the public key built into them before anything of the archive is
// unpacked or started.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

struct evp_md_ctx_st;

namespace xupdate {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kSignatureSize = 64;

using Digest = std::array<std::uint8_t, 64>;

// A SHA-512 digest computed over bytes as they arrive.
class Sha512 {
 public:
  Sha512();
  void update(std::string_view bytes);
  // The digest of everything given; the value is spent afterwards.
  Digest finish();

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

// The digest of the file's bytes.
vara::Result<Digest> digest_file(const std::filesystem::path& path);

// Succeeds when `signature` is `public_key`'s Ed25519 signature of `digest`.
vara::Result<void> verify_digest(const Digest& digest, std::string_view signature,
                                 std::span<const std::uint8_t> public_key);

// Lower-case hex and back; none for a text that is not an even number of hex digits.
std::string to_hex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> from_hex(std::string_view text);

}  // namespace xupdate
