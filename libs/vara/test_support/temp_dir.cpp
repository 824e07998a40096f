/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "vara/test_support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vara::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern must be writable and holds the real name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
  auto path = path_ / name;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace vara::test
