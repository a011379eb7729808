#pragma once
// One write transaction on a connection its caller uses alone. It begins IMMEDIATE, so the write
// lock is held from the first read on and a check and the change it allows cannot be split by
// another writer; unless committed it is rolled back, so an error or exception halfway leaves
// nothing of it in the file.
#include <sqlite3.h>

class SqliteTransaction {
 public:
  // Throws std::runtime_error when the transaction cannot begin.
  explicit SqliteTransaction(sqlite3* db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  // Throws std::runtime_error when the commit fails; the changes are then rolled back.
  void Commit();

 private:
  sqlite3* db_;
  bool open_ = false;
};
