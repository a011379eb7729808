// The global raid's way into the store; its rows are read and written by the endpoints
// (GlobalRaidEndpoints.cpp) inside the one transaction given here.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

void PlayerStore::ReadGlobalRaid(const std::function<void(SqlSession&)>& work) {
  db_->Run([&](SqlSession& session) { work(session); });
}

void PlayerStore::ChangeGlobalRaid(std::string_view playerId, std::string_view eventId,
                                   const std::function<void(SqlSession&)>& work) {
  db_->Transact([&](SqlSession& session) {
    if (!playerId.empty()) PlayerStoreCounters::LockPlayer(session, playerId);
    // Every attack of every player cuts the one boss, so they take turns on it.
    session.LockKey("global raid " + std::string(eventId));
    work(session);
  });
}
