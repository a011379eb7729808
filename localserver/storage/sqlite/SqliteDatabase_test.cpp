#include "localserver/storage/sqlite/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "testing/TempDir.h"

namespace {

// The rows of table t in the database file alone, copied without its log; -1 when the copy
// does not read (it may catch the file while the log is being copied into it).
int64_t RowsInTheFileAlone(const std::filesystem::path& file, const std::filesystem::path& copy) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(copy.string() + suffix, ec);
  }
  std::filesystem::copy_file(file, copy, ec);
  if (ec) return -1;
  sqlite3* db = nullptr;
  int64_t rows = -1;
  sqlite3_stmt* count = nullptr;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t", -1, &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW) {
    rows = sqlite3_column_int64(count, 0);
  }
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

// Commits no longer copy the log into the file themselves: a thread of the database's does it
// while the database is open, and closing copies the rest.
TEST(SqliteDatabaseTest, TheLogReachesTheFileWhileOpenAndAllOfItAtClose) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "store.db";
  const std::filesystem::path copy = dir.path() / "copy.db";
  constexpr int kCommits = 64;
  {
    SqliteDatabase database(file.string());
    database.RunWork([](SqlSession& session) { session.Exec("CREATE TABLE t (v TEXT)"); });
    // Some 80 KB a commit: the log passes its mark (1000 pages of 4 KiB) on the way.
    const std::string value(80 * 1024, 'x');
    for (int i = 0; i < kCommits; ++i) {
      database.Transact([&](SqlSession& session) {
        session.Use("INSERT INTO t (v) VALUES (?1)").Bind(1, value).Run();
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int64_t rows = -1;
    while ((rows = RowsInTheFileAlone(file, copy)) <= 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(rows, 0);
    const int64_t seen = database.Run([](SqlSession& session) {
      SqlStatement count = session.Use("SELECT COUNT(*) FROM t");
      return count.Step() ? count.ColumnInt(0) : -1;
    });
    EXPECT_EQ(seen, kCommits);
  }
  EXPECT_EQ(RowsInTheFileAlone(file, copy), kCommits);
}

// Reads do not wait for each other or for a writer: a transaction commits while another work
// is in the middle of its reads, and that work's own write afterwards neither fails on its older
// snapshot nor hides what the transaction wrote.
TEST(SqliteDatabaseTest, AWriterCommitsWhileAnotherWorkReadsAndThatWorkStillWrites) {
  testing_support::TempDir dir;
  SqliteDatabase database((dir.path() / "store.db").string());
  database.RunWork([](SqlSession& session) { session.Exec("CREATE TABLE t (v INTEGER)"); });
  std::mutex mutex;
  std::condition_variable changed;
  bool reading = false;
  bool written = false;
  int64_t rowsAtTheEnd = -1;
  std::thread reader([&] {
    database.Run([&](SqlSession& session) {
      SqlStatement count = session.Use("SELECT COUNT(*) FROM t");
      ASSERT_TRUE(count.Step());
      EXPECT_EQ(count.ColumnInt(0), 0);
      std::unique_lock lock(mutex);
      reading = true;
      changed.notify_all();
      // A single connection would hold the writer back until this work ends.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return written; }))
          << "the transaction waited for the reads";
      lock.unlock();
      session.Use("INSERT INTO t (v) VALUES (2)").Run();
      SqlStatement after = session.Use("SELECT COUNT(*) FROM t");
      rowsAtTheEnd = after.Step() ? after.ColumnInt(0) : -1;
    });
  });
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return reading; }));
  }
  database.Transact([](SqlSession& session) { session.Use("INSERT INTO t (v) VALUES (1)").Run(); });
  {
    std::lock_guard lock(mutex);
    written = true;
  }
  changed.notify_all();
  reader.join();
  EXPECT_EQ(rowsAtTheEnd, 2);
  EXPECT_EQ(database.OpenConnections(), 2);
}

// A database only in memory cannot be shared by connections: every work goes through one.
TEST(SqliteDatabaseTest, AnInMemoryDatabaseKeepsOneConnection) {
  SqliteDatabase database(":memory:");
  database.RunWork([](SqlSession& session) { session.Exec("CREATE TABLE t (v INTEGER)"); });
  std::thread other([&] {
    database.Transact([](SqlSession& session) { session.Use("INSERT INTO t (v) VALUES (1)").Run(); });
  });
  other.join();
  const int64_t rows = database.Run([](SqlSession& session) {
    SqlStatement count = session.Use("SELECT COUNT(*) FROM t");
    return count.Step() ? count.ColumnInt(0) : -1;
  });
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(database.OpenConnections(), 1);
}

// A statement is known by its text, not by where the text lies: a cursor's copy of one text may
// take the place another text had, and a text with {words} expanded for the first ran the first
// one's statement (a skill-point stage never written, the next collect paying again).
TEST(SqliteDatabaseTest, ATextInThePlaceOfAnotherRunsItsOwnStatement) {
  SqliteDatabase database(":memory:");
  database.RunWork([](SqlSession& session) { session.Exec("CREATE TABLE t (k TEXT, v INTEGER)"); });
  char text[128];
  const auto run = [&](const char* sql) {
    std::snprintf(text, sizeof text, "%s", sql);
    database.Run([&](SqlSession& session) { session.Use(text).Run(); });
  };
  run("INSERT INTO t (k, v) VALUES ('a', {greatest}(1, 2))");
  run("INSERT INTO t (k, v) VALUES ('b', {greatest}(3, 4))");
  const std::string rows = database.Run([](SqlSession& session) {
    std::string all;
    SqlStatement query = session.Use("SELECT k, v FROM t ORDER BY k");
    while (query.Step()) all += query.ColumnText(0) + "=" + query.ColumnText(1) + " ";
    return all;
  });
  EXPECT_EQ(rows, "a=2 b=4 ");
}

}  // namespace
