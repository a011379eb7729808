/*
 * Binds the wallet's relic and seasonal relic functions into two constant tables of member
 * pointers, and forwards each operation through the chosen table. Each call looks the wallet up
 * again through the running player model, so an account holds no player state and can outlive a
 * player. Without a player, reads give zero or null, checks and spends give false, and the
 * remaining operations do nothing.
 */
#include "player/model/CurrencyAccount.h"

#include "foundation/ZVConst.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"

namespace {

// The pointer leads into the player model, which owns the wallet. Use it within the call and do
// not store it.
PlayerWallet* Wallet() {
  PlayerModel* player = PlayerModel::instance();
  return player ? &player->wallet() : nullptr;
}

}  // namespace

const CurrencyAccount& CurrencyAccount::Relics() {
  // Built once on first use; later calls return the same object, so references to it stay valid.
  static const CurrencyAccount account{
      .name = "Relics",
      .balance = &PlayerWallet::relics,
      .canSpend = &PlayerWallet::CanSpendRelics,
      .spend = &PlayerWallet::SpendRelics,
      .add = &PlayerWallet::AddRelics,
      .sync = &PlayerWallet::SyncRelics,
      .broadcastChanged = &PlayerWallet::BroadCastRelicsChanged,
      .changed = &PlayerWallet::RelicChangedDelegate,
      .textSprite = &ZVConst::TEXT_SPRITE_RELIC,
  };
  return account;
}

const CurrencyAccount& CurrencyAccount::SeasonalRelics() {
  static const CurrencyAccount account{
      .name = "SeasonalRelics",
      .balance = &PlayerWallet::seasonalRelics,
      .canSpend = &PlayerWallet::CanSpendSeasonalRelics,
      .spend = &PlayerWallet::SpendSeasonalRelics,
      .add = &PlayerWallet::AddSeasonalRelics,
      .sync = &PlayerWallet::SyncSeasonalRelics,
      .broadcastChanged = &PlayerWallet::BroadCastSeasonalRelicsChanged,
      .changed = &PlayerWallet::SeasonalRelicChangedDelegate,
      .textSprite = &ZVConst::TEXT_SPRITE_SEASONAL_RELIC,
  };
  return account;
}

ZVDouble CurrencyAccount::Balance() const {
  PlayerWallet* wallet = Wallet();
  return wallet ? (wallet->*balance)() : ZVDouble::Zero;
}

bool CurrencyAccount::CanSpend(const ZVDouble& amount) const {
  PlayerWallet* wallet = Wallet();
  return wallet && (wallet->*canSpend)(amount);
}

bool CurrencyAccount::Spend(const ZVDouble& amount, bool broadcastChange) const {
  PlayerWallet* wallet = Wallet();
  // False means either that there is no player or that the wallet refused.
  return wallet && (wallet->*spend)(amount, broadcastChange);
}

void CurrencyAccount::Add(const ZVDouble& amount, bool isRefund) const {
  if (PlayerWallet* wallet = Wallet()) (wallet->*add)(amount, isRefund);
}

void CurrencyAccount::Sync(const platform::Json& reply) const {
  if (PlayerWallet* wallet = Wallet()) (wallet->*sync)(&reply, false);
}

void CurrencyAccount::BroadcastChanged() const {
  if (PlayerWallet* wallet = Wallet()) (wallet->*broadcastChanged)();
}

platform::Event<ZVDouble>* CurrencyAccount::Changed() const {
  PlayerWallet* wallet = Wallet();
  // Points at the event inside the wallet, so callers must test for null before connecting.
  return wallet ? &(wallet->*changed) : nullptr;
}
