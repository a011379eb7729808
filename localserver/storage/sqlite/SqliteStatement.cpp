/*
 * Compiles SQL, binds values, steps through rows and reads columns, with SQLite's prepare and step
 * errors turned into std::runtime_error. A statement is either compiled for one use or lent by a
 * cache that keeps it by its text; the destructor tells the two apart by kept_.
 */
#include "localserver/storage/sqlite/SqliteStatement.h"

#include <stdexcept>

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("sqlite prepare failed: ") + sqlite3_errmsg(db));
  }
}

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* kept)
    : db_(db), stmt_(kept), kept_(true) {}

SqliteStatement::~SqliteStatement() {
  if (!kept_) {
    sqlite3_finalize(stmt_);
    return;
  }
  // Reset ends a run left on a row but keeps the bound values, so these are cleared separately.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// Two handles alive at once for one text would drive the same sqlite3_stmt.
SqliteStatement SqliteStatementCache::Use(sqlite3* db, const char* sql) {
  auto found = kept_.find(std::string_view(sql));
  if (found == kept_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("sqlite prepare failed: ") + sqlite3_errmsg(db));
    }
    // Reached only after a successful prepare, so a text that fails leaves no entry.
    found = kept_.emplace(std::string(sql), stmt).first;
  }
  return SqliteStatement(db, found->second);
}

void SqliteStatementCache::Clear() {
  for (auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
  kept_.clear();
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before Step.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

bool SqliteStatement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw std::runtime_error(std::string("sqlite step failed: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

std::string SqliteStatement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  // SQL NULL reads as an empty string.
  if (text == nullptr) return "";
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(stmt_, column);
}
