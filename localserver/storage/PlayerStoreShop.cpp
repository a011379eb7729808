// The shop's rows of the player store: the purchase record, the buy counts and the receipts.
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/storage/PlayerStoreEquipmentRows.h"

namespace {

// A player who has no row yet gets the defaults of ShopRecord, so callers need no separate case
// for a first purchase.
PlayerStore::ShopRecord ReadShop(SqlSession& session, std::string_view playerId) {
  PlayerStore::ShopRecord record;
  SqlStatement query = session.Use(
      "SELECT vip_points, usd_spent, purchase_count, popups_seen, iap_save, selections, "
      "bundle_reset FROM player_shop WHERE player_id = ?1");
  query.Bind(1, playerId);
  if (query.Step()) {
    record.vipPoints = query.ColumnInt(0);
    record.usdSpent = query.ColumnDouble(1);
    record.purchaseCount = query.ColumnInt(2);
    record.popupsSeen = query.ColumnText(3);
    record.iapSave = query.ColumnText(4);
    record.selections = query.ColumnText(5);
    record.bundleReset = query.ColumnInt(6) != 0;
  }
  return record;
}

// There is one row per product, holding the count of the last period in which it was bought. The
// period is returned as stored and not compared with the current one, so the reader must check it
// before trusting the count.
std::vector<PlayerStore::ShopBuyRow> ReadBuys(SqlSession& session, std::string_view playerId) {
  std::vector<PlayerStore::ShopBuyRow> rows;
  SqlStatement query = session.Use(
      "SELECT product, period, count FROM player_shop_buys WHERE player_id = ?1 "
      "ORDER BY product");
  query.Bind(1, playerId);
  while (query.Step()) rows.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnInt(2)});
  return rows;
}

// An empty id means a change without a receipt and finds nothing. ChangeShop and
// ChangeShopWithEquipment skip the receipt lock in the same case.
std::optional<PlayerStore::ReceiptRow> ReadReceipt(SqlSession& session,
                                                   std::string_view transactionId) {
  if (transactionId.empty()) return std::nullopt;
  SqlStatement query = session.Use(
      "SELECT player_id, product, reply FROM store_receipts WHERE transaction_id = ?1");
  query.Bind(1, transactionId);
  if (!query.Step()) return std::nullopt;
  return PlayerStore::ReceiptRow{std::string(transactionId), query.ColumnText(0),
                                 query.ColumnText(1), query.ColumnText(2)};
}

// Opens no transaction and takes no lock: both callers have done so before they get here. The
// parts of the change are independent, and a part left empty leaves its rows as they were.
void WriteShop(SqlSession& session, std::string_view playerId,
               const PlayerStore::ShopChange& change) {
  if (change.shop) {
    const PlayerStore::ShopRecord& r = *change.shop;
    // Every column is replaced, so the record must start from the one handed to decide, or
    // untouched fields fall back to defaults.
    session
        .Use(
            "INSERT INTO player_shop (player_id, vip_points, usd_spent, purchase_count, "
            "popups_seen, iap_save, selections, bundle_reset) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (player_id) DO UPDATE SET "
            "vip_points = excluded.vip_points, usd_spent = excluded.usd_spent, "
            "purchase_count = excluded.purchase_count, popups_seen = excluded.popups_seen, "
            "iap_save = excluded.iap_save, selections = excluded.selections, "
            "bundle_reset = excluded.bundle_reset")
        .Bind(1, playerId)
        .Bind(2, r.vipPoints)
        .BindDouble(3, r.usdSpent)
        .Bind(4, r.purchaseCount)
        .Bind(5, r.popupsSeen)
        .Bind(6, r.iapSave)
        .Bind(7, r.selections)
        .Bind(8, static_cast<int64_t>(r.bundleReset ? 1 : 0))
        .Run();
  }
  // The count in a row is an amount to add, not a new total. With 3 stored for a period, a row of
  // 2 for the same period gives 5, and a row of 2 for another period gives 2.
  for (const PlayerStore::ShopBuyRow& row : change.buys) {
    // A count of another period starts again from the added amount.
    session
        .Use(
            "INSERT INTO player_shop_buys (player_id, product, period, count) "
            "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id, product) DO UPDATE SET "
            "count = CASE WHEN player_shop_buys.period = excluded.period "
            "THEN player_shop_buys.count + excluded.count ELSE excluded.count END, "
            "period = excluded.period")
        .Bind(1, playerId)
        .Bind(2, row.product)
        .Bind(3, row.period)
        .Bind(4, row.count)
        .Run();
  }
  // The insert has no conflict clause, so decide should return a receipt only when it was shown
  // none. Its transactionId must be the one passed to the caller, since that is the id that was
  // locked and looked up.
  if (change.receipt) {
    const PlayerStore::ReceiptRow& r = *change.receipt;
    session
        .Use(
            "INSERT INTO store_receipts (transaction_id, player_id, product, reply) "
            "VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, r.transactionId)
        .Bind(2, r.playerId)
        .Bind(3, r.product)
        .Bind(4, r.reply)
        .Run();
  }
  for (const auto& [name, delta] : change.counterDeltas) {
    if (delta != 0) PlayerStoreCounters::Add(session, playerId, name, delta);
  }
  // Runs last and on the same session, so these grants see the writes above and share their
  // transaction.
  if (change.grantsElsewhere) change.grantsElsewhere(session);
}

}  // namespace

PlayerStore::ShopRecord PlayerStore::Shop(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadShop(session, playerId); });
}

std::vector<PlayerStore::ShopBuyRow> PlayerStore::ShopBuys(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return ReadBuys(session, playerId); });
}

std::optional<PlayerStore::ReceiptRow> PlayerStore::Receipt(std::string_view transactionId) {
  return db_->Run([&](SqlSession& session) { return ReadReceipt(session, transactionId); });
}

// The player is locked first and the receipt second, the same order as in ChangeShopWithEquipment.
// Keep it in both, so that two requests cannot each hold the lock the other one waits for.
bool PlayerStore::ChangeShop(std::string_view playerId, std::string_view transactionId,
                             const ShopDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    // Two players sending one receipt at once meet here, not in the insert.
    if (!transactionId.empty()) session.LockKey("receipt " + std::string(transactionId));
    // All four reads come after the locks. A receipt stored by an earlier request is therefore
    // visible to decide, which can answer from its saved reply.
    std::optional<ShopChange> change =
        decide(ReadShop(session, playerId), ReadBuys(session, playerId),
               ReadReceipt(session, transactionId), PlayerStoreCounters::All(session, playerId));
    if (!change) return false;
    WriteShop(session, playerId, *change);
    return true;
  });
}

// Works as ChangeShop does, but decide also sees the equipment and returns a pair: the shop change
// and an optional new equipment state.
bool PlayerStore::ChangeShopWithEquipment(std::string_view playerId,
                                          std::string_view transactionId,
                                          const ShopEquipmentDecision& decide) {
  return db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    if (!transactionId.empty()) session.LockKey("receipt " + std::string(transactionId));
    // Held in a variable because it is needed twice: by decide, and for the count of looks passed
    // on when writing.
    const EquipmentState equipment = PlayerStoreEquipmentRows::Read(session, playerId);
    auto change =
        decide(ReadShop(session, playerId), ReadBuys(session, playerId),
               ReadReceipt(session, transactionId), PlayerStoreCounters::All(session, playerId),
               equipment);
    if (!change) return false;
    WriteShop(session, playerId, change->first);
    if (change->second) {
      // The last argument is the number of looks held before the change, not the number in the new
      // state.
      PlayerStoreEquipmentRows::Write(session, playerId, *change->second,
                                      static_cast<int64_t>(equipment.looks.size()));
    }
    return true;
  });
}
