/*
 * Spreads a gold amount over pooled coins and pays each coin's share when that coin returns to the
 * pool. Both spawning paths, dropping and flying, limit the coin count, refresh the counter's
 * position, spawn through the base queue's helpers and then set the coin's size. The return
 * handler is the one place here where a coin's value is paid, and it zeroes the value so that a
 * second return pays nothing. Awake plugs the queue into the battle hooks, whose coin callbacks
 * pay the wallet directly when no queue exists; OnDestroy takes those hooks out again.
 */
#include "battle/drops/CoinsQueue.h"

#include <cstdint>
#include <random>

#include "battle/drops/DiamondsQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/drops/FadingTextQueue.h"
#include "battle/drops/SeasonalRelicsQueue.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModel.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"


using platform::Vector3;

namespace {

// Draws from the shared generator, so each call advances the sequence that every other user of
// that generator sees.
float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

// With no options object the texts stay on, and in the same way OneCoinMode stays off.
bool CoinTextOff() {
  OptionsController* options = OptionsController::instance();
  return options && options->coinTextOff;
}

// Every coin drop, flight and return asks this: the kind table, not the language's cast.
CoinDroppedItem* AsCoin(DroppedItem* item) {
  return item ? platform::ComponentAs<CoinDroppedItem>(item) : nullptr;
}

bool OneCoinMode() {
  OptionsController* options = OptionsController::instance();
  return options && options->oneCoinModeEnabled;
}

}  // namespace

void CoinsQueue::Awake() {
  // The default template is set before the base Awake runs, and a template that was already
  // assigned is kept.
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  if (HUD* hud = HUD::instance()) {
    // The callback holds this queue's pointer, so the connection must be cut in OnDestroy before
    // the queue goes away.
    coinIconConnection_ =
        hud->CoinIconPosChangedDelegate.Connect([this](Vector3) { UpdateCoinCounterPosition(); });
  }
  // A kill's gold and the sword master's Midas gold travel as coins; every pickup kind is
  // collected at once on quit and prestige.
  battleFills_.push_back(FillSlot(&StageLogicHooks::dropCoins, [](const ZVDouble& gold,
                                                                   CoinDropSource source,
                                                                   int coins, bool bigCoin) {
    // The queue is looked up at each call instead of being captured, so gold that arrives without
    // a queue still reaches the wallet.
    if (CoinsQueue* queue = CoinsQueue::instance()) {
      queue->DropInGame(gold, source, coins, bigCoin);
    } else if (PlayerModel* player = PlayerModel::instance()) {
      player->wallet().AddGold(gold);
    }
  }));
  battleFills_.push_back(FillSlot(&StageLogicHooks::collectAllPickups, [](bool) {
    CoinsQueue::CollectAllItems();
    DiamondsQueue::CollectAllItems();
    SeasonalRelicsQueue::CollectAllItems();
  }));
  // Any source other than TapHOM is charged as GoldPotHOM.
  auto midasSource = [](SwordMasterCoinSource source) {
    return source == SwordMasterCoinSource::TapHOM ? CoinDropSource::TapHOM
                                                   : CoinDropSource::GoldPotHOM;
  };
  battleFills_.push_back(FillSlot(
      &PlayerControllerHooks::flyCoins,
      [midasSource](const ZVDouble& gold, const Vector3& from, int items,
                    SwordMasterCoinSource source) {
        if (CoinsQueue* queue = CoinsQueue::instance()) {
          queue->FlyInGame(gold, from, midasSource(source), items);
        } else if (PlayerModel* player = PlayerModel::instance()) {
          player->wallet().AddGold(gold);
        }
      }));
  battleFills_.push_back(FillSlot(
      &PlayerControllerHooks::dropCoins,
      [midasSource](const ZVDouble& gold, const Vector3& at, int items,
                    SwordMasterCoinSource source) {
        if (CoinsQueue* queue = CoinsQueue::instance()) {
          queue->DropInGame(gold, at, midasSource(source), items, false);
        } else if (PlayerModel* player = PlayerModel::instance()) {
          player->wallet().AddGold(gold);
        }
      }));
}

void CoinsQueue::Start() {
  UpdateCoinCounterPosition();
}

void CoinsQueue::OnDestroy() {
  // The hooks and the HUD connection are released before the base class tears down its own state.
  battleFills_.clear();
  coinIconConnection_.Disconnect();
  DroppedItemQueue::OnDestroy();
}

// Without a HUD or a holder the last known position stays, at first the default from the header.
// Subtracting the HUD's origin makes the result independent of where the HUD stands: a holder at x
// 96.8 under a HUD at x 100 gives -3.2.
void CoinsQueue::UpdateCoinCounterPosition() {
  HUD* hud = HUD::instance();
  platform::GameObject* holder = hud ? hud->coinDisplayHolder.Get() : nullptr;
  if (!holder) return;
  coinCounterPosHUD = holder->transform()->position() - hud->transform()->position();
}

// Gives the smaller of the whole gold and the requested count, so that each coin is worth at least
// 1: 7.9 gold with 10 coins asked gives 7. NaN gives 0, and callers treat any result below 1 as
// nothing to spawn.
int CoinsQueue::SetSpawnCount(const ZVDouble& total, int itemsToSpawn) {
  if (total.isNaN()) return 0;
  const std::int32_t whole = static_cast<std::int32_t>(total);
  return whole < itemsToSpawn ? whole : itemsToSpawn;
}

// The returned callback is run on spawned items and tells each coin how many coins share the
// charge. While Magnum Opus is locked the source is replaced by None.
DroppedItemQueue::PerItem CoinsQueue::ChargeCallback(CoinDropSource source, int split) const {
  const CoinDropSource charged =
      DropsHooks::Get().isMagnumOpusUnlocked() ? source : CoinDropSource::None;
  return [charged, split](DroppedItem* item) {
    if (auto* coin = AsCoin(item)) {
      coin->SetGoldCharge(charged, static_cast<float>(split));
    }
  };
}

void CoinsQueue::DropInGame(const ZVDouble& totalAmount, CoinDropSource source, int itemsToSpawn,
                            bool isBigCoin) {
  DropInGame(totalAmount, DropsHooks::Get().playerSpritePosition() + Vector3{0, 1, 0}, source,
             itemsToSpawn, isBigCoin);
}

void CoinsQueue::DropInGame(const ZVDouble& totalAmount, const Vector3& spawnPos,
                            CoinDropSource source, int itemsToSpawn, bool isBigCoin) {
  int n = SetSpawnCount(totalAmount, itemsToSpawn);
  if (n < 1) return;
  // Applied after the check above, so the option cannot create a coin for an amount that is too
  // small. From here on n is also the charge split, so a single coin carries the full amount and
  // the undivided charge.
  if (OneCoinMode()) n = 1;
  UpdateCoinCounterPosition();
  Spawned coins = DropItemHelper(
      this, totalAmount, n, spawnPos, {coinCounterPosHUD.x, coinCounterPosHUD.y, 0},
      isBigCoin ? DroppedItemType::bigCoin : DroppedItemType::coin, ChargeCallback(source, n));
  if (isBigCoin) {
    MakeBigCoins(coins);
  } else {
    MakeSmallCoins(coins);
  }
}

void CoinsQueue::FlyInGame(const ZVDouble& totalAmount, const Vector3& beginPos,
                           CoinDropSource source, int itemsToSpawn) {
  int n = SetSpawnCount(totalAmount, itemsToSpawn);
  if (n < 1) return;
  if (OneCoinMode()) n = 1;
  UpdateCoinCounterPosition();
  // The start is flattened to depth 0, and the 0 after the item type is the layer, where the
  // vault's queue passes the HUD layer.
  Spawned coins =
      SpawnAndFlyHelper(this, totalAmount, n, {beginPos.x, beginPos.y, 0}, coinCounterPosHUD,
                        DroppedItemType::coin, 0, ChargeCallback(source, n));
  MakeSmallCoins(coins);
}

void CoinsQueue::CollectAllItems() {
  if (CoinsQueue* queue = instance()) queue->RecycleAll();
}

void CoinsQueue::MakeSmallCoins(Spawned coins) {
  for (DroppedItem* item : coins) {
    if (auto* coin = AsCoin(item)) coin->MakeSmallCoin();
  }
}

void CoinsQueue::MakeBigCoins(Spawned coins) {
  for (DroppedItem* item : coins) {
    if (auto* coin = AsCoin(item)) coin->MakeBigCoin();
  }
}

void CoinsQueue::ShowCoinText(const CoinDroppedItem& coin, const Vector3& at) {
  FadingTextQueue* texts = FadingTextQueue::instance();
  if (!texts) return;
  texts->ShowText(coin.value, ZVBitmapFont::GorakOrange, at, platform::Color::White(), 1.1f, 0.25f,
                  3);
}

// Shows the gold text at take-off and moves the coin to its flying depth; coins flown on the HUD
// are left alone.
void CoinsQueue::ItemBeginFlying(DroppedItem* item, bool isHUD) {
  if (isHUD || !item) return;
  auto* coin = AsCoin(item);
  const Vector3 here = item->transform()->position();
  if (coin && !CoinTextOff() && !DropsHooks::Get().isMagnumOpusRunning()) {
    // Each step of k raises the text by 0.1 units, so k = 7 puts it 0.7 above the coin and texts
    // from neighbouring coins overlap less.
    const int k = ZVTool::RandomIndex(15);
    ShowCoinText(*coin, {here.x, here.y + k * 0.1f, -27});
  }
  // The random part adds at most 0.01, which keeps coins in flight from sharing exactly the same
  // depth.
  item->transform()->SetPosition({here.x, here.y, -16 + Uniform(0, 100) * 0.0001f});
}

void CoinsQueue::OnObjectRecycledHandler(DroppedItem* item) {
  auto* coin = AsCoin(item);
  // A coin already settled (returned twice) carries nothing more.
  if (!coin || !(coin->value > ZVDouble(0))) {
    if (coin) coin->value = ZVDouble(0);
    return;
  }
  DropsHooks& hooks = DropsHooks::Get();
  const bool magnumOpus = hooks.isMagnumOpusRunning();
  bool credit = true;
  // A coin still on the ground never took off, so its text is shown here; a flying coin already
  // had its chance in ItemBeginFlying.
  if (coin->onGround && !CoinTextOff() && !magnumOpus) {
    const Vector3 here = coin->transform()->position();
    ShowCoinText(*coin, {here.x, here.y, -27 + Uniform(0, 100) * 0.0001f});
  } else if (magnumOpus) {
    // While Magnum Opus runs, the gold is paid only with this bonus.
    credit = hooks.hasMagnumOpusRemoveGoldDrainBonus();
  }
  // Reported even when the gold is not credited, because the charge counts either way. It must
  // come before the value is zeroed.
  hooks.coinCollected(coin->GoldChargeValue, coin->value);
  if (credit) {
    if (PlayerModel* player = PlayerModel::instance()) player->wallet().AddGold(coin->value);
  }
  coin->value = ZVDouble(0);
  if (HUD* hud = HUD::instance()) hud->PulseResourceSprite(false);
}
