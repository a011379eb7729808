// The holiday events' rows of the player store: the queries live with the endpoints that own
// them (HolidayEndpoints.cpp); the store gives them one session or one transaction.
#include "localserver/storage/PlayerStore.h"

void PlayerStore::ReadHoliday(const std::function<void(SqlSession&)>& work) {
  db_->Run([&](SqlSession& session) { work(session); });
}

void PlayerStore::ChangeHoliday(const std::function<void(SqlSession&)>& work) {
  db_->Transact([&](SqlSession& session) { work(session); });
}
