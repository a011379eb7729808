#pragma once
// RAII prepared statement: every value reaches SQLite through a bind, never through the text.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class SqliteStatement {
 public:
  // Prepared for this use and finalized after it.
  SqliteStatement(sqlite3* db, const char* sql);
  // A statement the caller keeps prepared (see SqliteStatementCache); reset and unbound after.
  SqliteStatement(sqlite3* db, sqlite3_stmt* kept);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& BindDouble(int index, double value);

  // True while a row is available; throws on an SQLite error.
  bool Step();
  void Run();

  std::string ColumnText(int column) const;
  int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  int Columns() const { return sqlite3_column_count(stmt_); }
  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  // Ends the run early; the statement keeps its binds.
  void Reset() { sqlite3_reset(stmt_); }
  // Whether the statement only reads (SQLite's own judgement of its text).
  bool ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool kept_ = false;
};

// Statements prepared once per text and kept until the cache goes, for the queries run on every
// request. Not synchronised: it belongs to whoever serialises the connection's use.
class SqliteStatementCache {
 public:
  SqliteStatementCache() = default;
  ~SqliteStatementCache() { Clear(); }
  SqliteStatementCache(const SqliteStatementCache&) = delete;
  SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

  // The statement for `sql`, prepared at its first use and kept by its text; throws when it does
  // not prepare.
  SqliteStatement Use(sqlite3* db, const char* sql);
  // Finalizes every kept statement; due before the connection closes.
  void Clear();

 private:
  // Keyed by a copy of the text: a statement built at run time may go before its cache entry.
  std::map<std::string, sqlite3_stmt*, std::less<>> kept_;
};
