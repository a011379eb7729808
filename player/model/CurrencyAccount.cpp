#include "player/model/CurrencyAccount.h"

#include "foundation/ZVConst.h"
#include "player/model/PlayerModel.h"

const CurrencyAccount& CurrencyAccount::Relics() {
  static const CurrencyAccount account{
      .name = "Relics",
      .balance = &PlayerModel::relics,
      .canSpend = &PlayerModel::CanSpendRelics,
      .spend = &PlayerModel::SpendRelics,
      .add = &PlayerModel::AddRelics,
      .sync = &PlayerModel::SyncRelics,
      .broadcastChanged = &PlayerModel::BroadCastRelicsChanged,
      .changed = &PlayerModel::RelicChangedDelegate,
      .textSprite = &ZVConst::TEXT_SPRITE_RELIC,
  };
  return account;
}

const CurrencyAccount& CurrencyAccount::SeasonalRelics() {
  static const CurrencyAccount account{
      .name = "SeasonalRelics",
      .balance = &PlayerModel::seasonalRelics,
      .canSpend = &PlayerModel::CanSpendSeasonalRelics,
      .spend = &PlayerModel::SpendSeasonalRelics,
      .add = &PlayerModel::AddSeasonalRelics,
      .sync = &PlayerModel::SyncSeasonalRelics,
      .broadcastChanged = &PlayerModel::BroadCastSeasonalRelicsChanged,
      .changed = &PlayerModel::SeasonalRelicChangedDelegate,
      .textSprite = &ZVConst::TEXT_SPRITE_SEASONAL_RELIC,
  };
  return account;
}

ZVDouble CurrencyAccount::Balance() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? (player->*balance)() : ZVDouble::Zero;
}

bool CurrencyAccount::CanSpend(const ZVDouble& amount) const {
  PlayerModel* player = PlayerModel::instance();
  return player && (player->*canSpend)(amount);
}

bool CurrencyAccount::Spend(const ZVDouble& amount, bool broadcastChange) const {
  PlayerModel* player = PlayerModel::instance();
  return player && (player->*spend)(amount, broadcastChange);
}

void CurrencyAccount::Add(const ZVDouble& amount, bool isRefund) const {
  if (PlayerModel* player = PlayerModel::instance()) (player->*add)(amount, isRefund);
}

void CurrencyAccount::Sync(const platform::Json& reply) const {
  if (PlayerModel* player = PlayerModel::instance()) (player->*sync)(&reply, false);
}

void CurrencyAccount::BroadcastChanged() const {
  if (PlayerModel* player = PlayerModel::instance()) (player->*broadcastChanged)();
}

platform::Event<ZVDouble>* CurrencyAccount::Changed() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? &(player->*changed) : nullptr;
}
