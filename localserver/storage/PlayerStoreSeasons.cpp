// The seasons' way into the store: one transaction for a season, scheduled-event or minigame
// request, its rows read and written by localserver/storage/SeasonTables.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

void PlayerStore::ChangeSeasons(std::string_view playerId,
                                const std::function<void(SqlSession&)>& work) {
  db_->Transact([&](SqlSession& session) {
    if (!playerId.empty()) PlayerStoreCounters::LockPlayer(session, playerId);
    // A season's ranks and payments are decided over every player at once.
    session.LockKey("seasons");
    work(session);
  });
}

void PlayerStore::ReadSeasons(const std::function<void(SqlSession&)>& work) {
  db_->Run([&](SqlSession& session) { work(session); });
}
