#include "localserver/storage/sqlite/SqliteStatement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class SqliteStatementCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  void TearDown() override {
    cache_.Clear();
    sqlite3_close(db_);
  }

  sqlite3* db_ = nullptr;
  SqliteStatementCache cache_;
};

// A kept statement left on a row or with its bindings would answer the next use with the last
// caller's values, e.g. another player's record.
TEST_F(SqliteStatementCacheTest, EveryUseStartsAfresh) {
  const char* sql = "SELECT ?1, ?2";
  {
    SqliteStatement first = cache_.Use(db_, sql);
    first.Bind(1, "first").Bind(2, int64_t{7});
    ASSERT_TRUE(first.Step());  // left on its row
    EXPECT_EQ(first.ColumnText(0), "first");
  }
  {
    SqliteStatement second = cache_.Use(db_, sql);
    second.Bind(1, "second");  // ?2 unbound: NULL, not the 7 of before
    ASSERT_TRUE(second.Step());
    EXPECT_EQ(second.ColumnText(0), "second");
    EXPECT_EQ(second.ColumnInt(1), 0);
    EXPECT_EQ(second.ColumnText(1), "");
  }
}

// A statement text built at run time goes before the cache does; the next use of the same text
// must still find its statement, and another text must not.
TEST_F(SqliteStatementCacheTest, ATextBuiltAtRunTimeIsKeptByItsCopy) {
  auto use = [this](const std::string& column) {
    const std::string sql = "SELECT " + column;
    SqliteStatement statement = cache_.Use(db_, sql.c_str());
    EXPECT_TRUE(statement.Step());
    return statement.ColumnInt(0);
  };
  EXPECT_EQ(use("1"), 1);
  EXPECT_EQ(use("2"), 2);
  EXPECT_EQ(use("1"), 1);
}

TEST_F(SqliteStatementCacheTest, AFailedStepLeavesTheStatementUsable) {
  ASSERT_EQ(sqlite3_exec(db_, "CREATE TABLE t (v TEXT NOT NULL UNIQUE)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const char* insert = "INSERT INTO t (v) VALUES (?1)";
  cache_.Use(db_, insert).Bind(1, "a").Run();
  EXPECT_THROW(cache_.Use(db_, insert).Bind(1, "a").Run(), std::runtime_error);
  cache_.Use(db_, insert).Bind(1, "b").Run();
  SqliteStatement count = cache_.Use(db_, "SELECT COUNT(*) FROM t");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt(0), 2);
  EXPECT_THROW(cache_.Use(db_, "SELECT FROM nowhere"), std::runtime_error);
}

}  // namespace
