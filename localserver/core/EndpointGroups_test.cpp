/*
 * Fills a fresh table from the groups registered in this program, looks for known paths, then
 * tries to take a name already in use.
 */
#include "localserver/core/EndpointGroups.h"

#include <algorithm>

#include "localserver/core/DocumentStore.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

// Only has to fit the EndpointGroup signature: its registration is refused, so it is not run.
void AddNothing(EndpointTable&, ServerContext&) {}

using EndpointGroupsTest = ServerTestFixture;

// Every group registered itself, so the table holds a path of each without a central list, and
// a name takes one group only.
TEST_F(EndpointGroupsTest, EveryRegisteredGroupIsAddedAndANameTakesOneGroup) {
  PlayerStore players((root_ / "groups.db").string());
  DocumentStore documents((root_ / "docs").string());
  ServerContext context{players, documents, [] { return std::chrono::system_clock::now(); },
                        [] { return std::string("http://127.0.0.1:1"); }, AccountSettings{}};
  EndpointTable table;
  EndpointGroups::AddAll(table, context);
  for (const char* path : {"/server_time", "/player/register", "/report/crash", "/account/create",
                           "/account/import", "/account/schedule_deletion", "/player/profile"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(table.HasPath(path));
  }
  // Relies on a group having registered as "Player" during static initialisation. The refusal
  // leaves that group in place.
  EXPECT_FALSE(EndpointGroups::Register("Player", AddNothing));
  auto logs = Logs();
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
    return line.find("Endpoint group registered twice: Player") != std::string::npos;
  }));
}

}  // namespace
