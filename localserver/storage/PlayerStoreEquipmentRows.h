#pragma once
// The equipment rows as other parts of the player store read and write them, in the caller's
// session (inside its transaction), so that a change of another kind and its items are one.
#include <cstdint>
#include <string_view>

#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/StoreDatabase.h"

namespace PlayerStoreEquipmentRows {

PlayerStore::EquipmentState Read(SqlSession& session, std::string_view playerId);
// Writes `change`; `lookCount` is the number of looks owned before it (the order of new ones).
void Write(SqlSession& session, std::string_view playerId,
           const PlayerStore::EquipmentChange& change, int64_t lookCount);

}  // namespace PlayerStoreEquipmentRows
