/*
 * Builds update archives in memory for the tests: the small factory functions make entries, tar()
 * lays them out in 512-byte blocks and gzip() compresses the result. SigningKey then signs the
 * compressed bytes the way verify_digest expects. The headers are written by hand, so entries that
 * an ordinary tool would avoid can be made too. A failing library call aborts the test process
 * through stop().
 */
#include "xupdate/test_support/update_archive.h"

#include <zlib.h>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace xupdate::test {

namespace {

[[noreturn]] void stop(const char* what) {
  std::fprintf(stderr, "update test support: %s\n", what);
  std::abort();
}

// Longer text is cut at the field's size. A text that fills the field gets no terminator, which
// tar allows for names; shorter text is followed by the zeros already in the block.
void put_text(char* field, std::size_t size, std::string_view text) {
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

// Writes size - 1 digits with leading zeros and leaves the last byte as it was, which is zero in a
// fresh block: mode 0755 in 8 bytes becomes "0000755".
void put_octal(char* field, std::size_t size, std::uint64_t value) {
  std::string text = fmt::format("{:0{}o}", value, size - 1);
  std::memcpy(field, text.data(), size - 1);
}

std::string header(char type, std::string_view name, std::string_view link, mode_t mode, std::uint64_t size) {
  std::string block(512, '\0');
  put_text(block.data(), 100, name);
  put_octal(block.data() + 100, 8, mode);
  put_octal(block.data() + 108, 8, 0);
  put_octal(block.data() + 116, 8, 0);
  put_octal(block.data() + 124, 12, size);
  put_octal(block.data() + 136, 12, 1700000000);
  block[156] = type;
  put_text(block.data() + 157, 100, link);
  // The literal is in two parts because "\000" in one piece would be read as a single octal
  // escape.
  std::memcpy(block.data() + 257,
              "ustar\0"
              "00",
              8);
  // The checksum is defined over the header with its own field filled with spaces, so every other
  // field must be set before this point.
  std::memset(block.data() + 148, ' ', 8);
  unsigned sum = 0;
  for (unsigned char c : block) sum += c;
  std::string checksum = fmt::format("{:06o}", sum);
  // Six digits and a zero byte replace the first seven spaces; the eighth stays.
  std::memcpy(block.data() + 148, checksum.data(), 6);
  block[154] = '\0';
  return block;
}

void append_data(std::string& out, std::string_view data) {
  out += data;
  // The outer remainder keeps a full last block from gaining an empty one: 5 bytes get 507 zeros,
  // 512 bytes get none.
  out.append((512 - data.size() % 512) % 512, '\0');
}

std::string pax_record(std::string_view key, std::string_view value) {
  // The length counts its own digits.
  std::size_t body = key.size() + value.size() + 3;
  // The 3 above stands for the space, the equals sign and the newline. With "path" and a name of
  // 101 characters the body is 108; the search starts at 109 and stops at 111, where three digits
  // plus 108 agree.
  std::size_t length = body + 1;
  while (std::to_string(length).size() + body != length) ++length;
  return fmt::format("{} {}={}\n", length, key, value);
}

}  // namespace

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

TarEntry file(std::string name, std::string data, mode_t mode) {
  return {'0', std::move(name), std::move(data), {}, mode};
}
TarEntry folder(std::string name) { return {'5', std::move(name), {}, {}, 0755}; }
TarEntry symlink(std::string name, std::string target) { return {'2', std::move(name), {}, std::move(target), 0777}; }
TarEntry hardlink(std::string name, std::string target) { return {'1', std::move(name), {}, std::move(target), 0644}; }
TarEntry fifo(std::string name) { return {'6', std::move(name), {}, {}, 0644}; }

std::string tar(const std::vector<TarEntry>& entries, LongNames long_names) {
  std::string out;
  for (const TarEntry& entry : entries) {
    bool long_name = entry.name.size() > 100, long_link = entry.link.size() > 100;
    if (long_names == LongNames::Gnu) {
      // The full text goes into an entry of its own ahead of the real one, and its size counts the
      // closing zero byte.
      for (auto [needed, type, text] :
           {std::tuple{long_name, 'L', entry.name}, std::tuple{long_link, 'K', entry.link}}) {
        if (!needed) continue;
        out += header(type, "././@LongLink", "", 0644, text.size() + 1);
        append_data(out, text + '\0');
      }
    } else if (long_name || long_link) {
      // Unlike the GNU form, a single extra entry carries both the name and the link.
      std::string records;
      if (long_name) records += pax_record("path", entry.name);
      if (long_link) records += pax_record("linkpath", entry.link);
      out += header('x', "PaxHeader", "", 0644, records.size());
      append_data(out, records);
    }
    // The fields hold only the first 100 characters; a reader gets the rest from the entry written
    // before.
    out += header(entry.type, std::string_view(entry.name).substr(0, 100), std::string_view(entry.link).substr(0, 100),
                  entry.mode, entry.data.size());
    append_data(out, entry.data);
  }
  // Two zero blocks mark the end of a tar archive.
  out.append(1024, '\0');
  return out;
}

std::string gzip(std::string_view bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) stop("deflateInit2");
  // The buffer is large enough for the whole output, so one call with Z_FINISH has to reach the
  // end.
  std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) stop("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string program_archive(std::string_view version, std::string_view program) {
  // The script writes its version under a temporary name and then renames it, so a test waiting
  // for "started" cannot read a half-written file. UPDATE_TEST_STARTED must name a folder in the
  // environment of the started program.
  std::string script = fmt::format(
      "#!/bin/sh\n"
      "echo {} > \"$UPDATE_TEST_STARTED/started.partial\" && mv \"$UPDATE_TEST_STARTED/started.partial\" "
      "\"$UPDATE_TEST_STARTED/started\"\n",
      version);
  return gzip(tar({
      file(std::string(program), script, 0755),
      file("install.marker", ""),
      folder("share"),
      file("share/version", std::string(version)),
  }));
}

SigningKey::SigningKey() : key_(nullptr) {
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  EVP_PKEY* key = nullptr;
  if (!context || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1) stop("Ed25519 keygen");
  EVP_PKEY_CTX_free(context);
  key_ = key;
}

// The object owns the key, which is held as an untyped pointer and cast back wherever it is used.
SigningKey::~SigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::vector<std::uint8_t> SigningKey::public_key() const {
  std::vector<std::uint8_t> out(32);
  std::size_t size = out.size();
  if (EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(key_), out.data(), &size) != 1) stop("raw public key");
  return out;
}

std::string SigningKey::sign(std::string_view archive) const {
  unsigned char digest[SHA512_DIGEST_LENGTH];
  // What gets signed is the digest of the archive. As in verify_digest, no hash is named to
  // OpenSSL below, because Ed25519 does its own hashing.
  SHA512(reinterpret_cast<const unsigned char*>(archive.data()), archive.size(), digest);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::string signature(64, '\0');
  std::size_t size = signature.size();
  if (!context || EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) != 1 ||
      EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size, digest, sizeof digest) != 1) {
    stop("Ed25519 sign");
  }
  EVP_MD_CTX_free(context);
  return signature;
}

}  // namespace xupdate::test
