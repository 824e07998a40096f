// A migrated chat store in a temporary folder, and a connection to it for inspecting rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::xdb::test {

class StoreTest : public ::testing::Test {
 protected:
  StoreTest();
  sqlite::Pool& pool() { return *pool_; }
  sqlite::Connection& raw() { return raw_; }
  std::string path() const { return dir_.file("main.sqlite"); }
  // The only value of a one-row, one-column query, as text ("NULL" for NULL).
  std::string scalar(const std::string& sql);
  std::int64_t count(const std::string& sql);

  sqlite::test::TempDir dir_;
  std::shared_ptr<sqlite::Pool> pool_;
  sqlite::Connection raw_;
};

}  // namespace vantrel_ai_chat::xdb::test
