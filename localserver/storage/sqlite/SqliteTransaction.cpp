/*
 * Ties BEGIN, COMMIT and ROLLBACK to an object's lifetime, with open_ telling the destructor
 * whether a rollback is still due.
 */
#include "localserver/storage/sqlite/SqliteTransaction.h"

#include <stdexcept>
#include <string>

SqliteTransaction::SqliteTransaction(sqlite3* db) : db_(db) {
  // A throw here skips the destructor, so no ROLLBACK is sent for a transaction that never began.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db_));
  }
  open_ = true;
}

SqliteTransaction::~SqliteTransaction() {
  if (open_) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK) {
    open_ = false;
    return;
  }
  // Copied first, because the ROLLBACK below can replace the connection's error text.
  const std::string message = sqlite3_errmsg(db_);
  // A failed commit can leave the transaction open; it must not carry into the next one.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
  open_ = false;
  throw std::runtime_error("cannot commit a transaction: " + message);
}
