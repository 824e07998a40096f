// A temporary folder for the store's tests, removed with everything in it when the value is dropped.
#pragma once

#include "vara/test_support/temp_dir.h"

namespace xdb::test {

using vara::test::TempDir;

}  // namespace xdb::test
