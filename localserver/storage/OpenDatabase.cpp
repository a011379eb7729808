/*
 * Chooses the backend from the target text alone: whatever does not name PostgreSQL is opened as a
 * SQLite file, without the options.
 */
#include "localserver/storage/OpenDatabase.h"

#include "localserver/storage/postgres/PostgresDatabase.h"
#include "localserver/storage/sqlite/SqliteDatabase.h"

std::unique_ptr<StoreDatabase> OpenStoreDatabase(const std::string& target,
                                                 const StoreDatabaseOptions& options) {
  if (NamesPostgreSQL(target)) return std::make_unique<PostgresDatabase>(target, options);
  return std::make_unique<SqliteDatabase>(target);
}
