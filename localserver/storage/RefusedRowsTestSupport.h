#pragma once
// Test helper: makes the database refuse every new row of a table, as a write that fails midway
// through a transaction would, on either backend.
#include <string>

#include "localserver/storage/OpenDatabase.h"

namespace testing_support {

// While `on`, each INSERT into `table` of the database at `target` fails; one table at a time.
inline void RefuseNewRows(const std::string& target, const std::string& table, bool on) {
  std::string sql;
  if (!NamesPostgreSQL(target)) {
    sql = on ? "CREATE TRIGGER refuse_new_rows BEFORE INSERT ON " + table +
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"
             : "DROP TRIGGER refuse_new_rows";
  } else {
    sql = on ? "CREATE OR REPLACE FUNCTION refuse_new_rows() RETURNS trigger LANGUAGE plpgsql AS "
               "$$ BEGIN RAISE EXCEPTION 'refused'; END $$; CREATE TRIGGER refuse_new_rows "
               "BEFORE INSERT ON " +
                   table + " FOR EACH ROW EXECUTE PROCEDURE refuse_new_rows()"
             : "DROP TRIGGER refuse_new_rows ON " + table;
  }
  OpenStoreDatabase(target)->Run([&](SqlSession& session) { session.Exec(sql.c_str()); });
}

}  // namespace testing_support
