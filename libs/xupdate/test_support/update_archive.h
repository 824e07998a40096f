// What the updater's tests publish: tar archives built entry by entry (hostile ones included),
// gzip, and an Ed25519 key pair of the test's own that signs archives as the publisher would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace xupdate::test {

struct TarEntry {
  char type = '0';
  std::string name;
  std::string data;  // a file's bytes
  std::string link;  // a link's target
  mode_t mode = 0644;
};

TarEntry file(std::string name, std::string data, mode_t mode = 0644);
TarEntry folder(std::string name);
TarEntry symlink(std::string name, std::string target);
TarEntry hardlink(std::string name, std::string target);
TarEntry fifo(std::string name);

enum class LongNames { Gnu, Pax };

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A tar stream of the entries; names over 100 bytes go into GNU long-name or pax records.
std::string tar(const std::vector<TarEntry>& entries, LongNames long_names = LongNames::Gnu);
std::string gzip(std::string_view bytes);

// A program tree as a release carries it: the executable (a shell script that writes "started"
// into the folder named by $UPDATE_TEST_STARTED, with its version), the install marker and
// a data file.
std::string program_archive(std::string_view version, std::string_view program = "vantrel-ai-chat");

class SigningKey {
 public:
  SigningKey();
  ~SigningKey();
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  std::vector<std::uint8_t> public_key() const;
  // The 64-byte signature of the archive's SHA-512 digest.
  std::string sign(std::string_view archive) const;

 private:
  void* key_;  // EVP_PKEY
};

}  // namespace xupdate::test
