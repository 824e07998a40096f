/*
 * Makes a uniquely named folder with mkdtemp, aborting when that fails, and deletes it with its
 * contents on destruction, ignoring errors.
 */
#include "xdb/test_support/temp_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace xdb::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "xdb-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace xdb::test
