#pragma once
// The opening of a store's database, apart from the interface its backends derive from, so
// that the interface sees neither backend.
#include <memory>
#include <string>

#include "localserver/storage/StoreDatabase.h"

// Opens the database `target` names; throws std::runtime_error for one that cannot be opened
// (a SQLite file) or a connection text that does not read (PostgreSQL). A PostgreSQL server
// that is away is no error: the work waits for it, failing with DatabaseUnavailable meanwhile.
std::unique_ptr<StoreDatabase> OpenStoreDatabase(const std::string& target,
                                                 const StoreDatabaseOptions& options = {});
