// The solo raid towers' rows of the player store: the queries live with the endpoints that own
// them (SoloRaidEndpoints.cpp); the store gives them one session or one locked transaction.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"

void PlayerStore::ReadSoloRaid(const std::function<void(SqlSession&)>& work) {
  db_->Run([&](SqlSession& session) { work(session); });
}

void PlayerStore::ChangeSoloRaid(std::string_view playerId,
                                 const std::function<void(SqlSession&)>& work) {
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    work(session);
  });
}
