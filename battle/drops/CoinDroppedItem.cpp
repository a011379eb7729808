/*
 * Runs a coin pickup on top of DroppedItem: its look, the gold gun charge it carries, its
 * collection by swipes and its take-off burst. GetCoinDisplayType picks the look from the state of
 * the battle, and UpdateCoinDisplay shows the matching sprite and hides the others. Awake connects
 * that refresh to monster deaths and stage changes, and SwipeHandler to the touch controller;
 * OnDestroy drops the connections.
 */
#include "battle/drops/CoinDroppedItem.h"

#include <string>

#include "battle/drops/CoinPsLowPowerModeQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/input/TouchController.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

using platform::Vector3;

float CoinDropSourceCharge(CoinDropSource source) {
  using M = ServerVarsModel;
  switch (source) {
    case CoinDropSource::Fairy: return M::fairyGoldGunCharge;
    case CoinDropSource::MakeItRainFairy:
      // The charge belongs to the whole rain, so each fairy brings its share: 30 over 10 fairies
      // is 3 each. A count of zero gives no charge instead of a division by zero.
      return M::makeItRainFairyCount > 0
                 ? M::makeItRainGoldGunCharge / static_cast<float>(M::makeItRainFairyCount)
                 : 0.0f;
    case CoinDropSource::PetHOM: return M::petGoldGunCharge;
    case CoinDropSource::Gorak: return M::gorakGoldGunCharge;
    case CoinDropSource::Radeduvoze: return M::radeduvozeGoldGunCharge;
    case CoinDropSource::ClanCrate: return M::clanCrateGoldGunCharge;
    // The remaining sources, such as FairyAd and MegaCoin, bring no charge.
    default: return 0;
  }
}

void CoinDroppedItem::Awake() {
  // Set ahead of the base Awake, so that it already finds this volume.
  sfxVolume = 0.05f;
  DroppedItem::Awake();
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(
        touch->SwipeAttackedDelegate.Connect([this](Vector3 position) { SwipeHandler(position); }));
  }
  DropsHooks& hooks = DropsHooks::Get();
  connections_.push_back(hooks.connectMonsterDeathMoment([this] { UpdateCoinDisplay(); }));
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { UpdateCoinDisplay(); }));
  UpdateCoinDisplay();
}

void CoinDroppedItem::OnDestroy() {
  // The handlers capture this coin, so they go before the base is torn down.
  connections_.clear();
  DroppedItem::OnDestroy();
}

void CoinDroppedItem::SetGoldCharge(CoinDropSource source, float split) {
  // One drop's charge is shared among its coins: 10 split by 4 gives each 2.5. A split of zero or
  // less gives none.
  GoldChargeValue = split > 0 ? CoinDropSourceCharge(source) / split : 0.0f;
}

CoinDroppedItem::CoinDisplayType CoinDroppedItem::GetCoinDisplayType() {
  // The order is the priority: the Radeduvoze effect wins over challenge mode, and that over event
  // coins.
  if (DropsHooks::Get().isRadeduvozeEffectActive()) return CoinDisplayType::Radeduvoze;
  if (ZVConst::IsInChallengeMode()) return CoinDisplayType::CT;
  if (ServerVarsModel::showEventCoins) return CoinDisplayType::Special;
  return CoinDisplayType::Regular;
}

platform::Sprite* CoinDroppedItem::GetCoinDisplayObject(CoinDisplayType type) const {
  if (type == CoinDisplayType::None) type = GetCoinDisplayType();
  switch (type) {
    case CoinDisplayType::CT: return coinDisplayCT;
    case CoinDisplayType::Radeduvoze: return coinDisplayRadeduvoze;
    case CoinDisplayType::Special: return coinDisplaySpecial;
    default: return coinDisplayRegular;
  }
}

void CoinDroppedItem::UpdateCoinDisplay() {
  platform::Sprite* shown = GetCoinDisplayObject();
  for (platform::Sprite* sprite :
       {coinDisplayRegular, coinDisplayCT, coinDisplayRadeduvoze, coinDisplaySpecial}) {
    // If the chosen look has no sprite, shown is null and the others are all hidden.
    if (sprite) sprite->gameObject()->SetActive(sprite == shown);
  }
}

void CoinDroppedItem::MakeBigCoin() {
  if (platform::Sprite* sprite = GetCoinDisplayObject()) {
    sprite->transform()->SetLocalScale(bigScale);
  }
  if (ServerVarsModel::showEventCoins) RandomCoinSprite();
}

void CoinDroppedItem::MakeSmallCoin() {
  if (platform::Sprite* sprite = GetCoinDisplayObject()) {
    sprite->transform()->SetLocalScale(smallScale);
  }
  if (ServerVarsModel::showEventCoins) RandomCoinSprite();
}

void CoinDroppedItem::RandomCoinSprite() {
  static const char* const kNames[] = {"DropCoins1", "DropCoins2", "DropCoins3",
                                       "DropCoins4", "DropCoins5", "DropCoins6",
                                       "DropCoins7", "DropCoins8", "DropCoins9"};
  // The 9 must match the number of names above.
  if (coinDisplaySpecial) coinDisplaySpecial->SetSprite(kNames[ZVTool::RandomIndex(9)]);
}

void CoinDroppedItem::SwipeHandler(const Vector3& position) {
  // A coin still in the air, or with too few bounces behind it, ignores the swipe.
  if (!onGround || bounceCount < MAX_BOUNCE_COUNT - 1) return;
  const Vector3 here = transform()->position();
  const float dx = position.x - here.x, dy = position.y - here.y;
  // Compares squared distances, leaving depth out: the reach is about 1.41 units. An offset of (1,
  // 0.9) gives 1.81 and collects; (1, 1) gives exactly 2 and does not.
  if (dx * dx + dy * dy < 2) Collect();
}

void CoinDroppedItem::Fly(const Vector3& from, const Vector3& target, bool forceFly) {
  // The base goes first; the checks below read the state as it stands afterwards.
  DroppedItem::Fly(from, target, forceFly);
  OptionsController* options = OptionsController::instance();
  if (wasDroppedIn && options && options->lowSettingsMode) {
    // The coin itself settled without flying; the cheap pooled burst stands in for its own.
    if (CoinPsLowPowerModeQueue* effects = CoinPsLowPowerModeQueue::instance()) {
      effects->Play(from);
    }
    // Leaves even when there is no queue, so a dropped coin never plays its own burst in low
    // settings.
    return;
  }
  // A coin settled at once (already flying) has left its pool's use: no burst.
  if (recycleState != RecycleState::Spawned) return;
  if (wasDroppedIn) {
    if (platform::ParticleSystem* ps = coinFromDroppedPS.Get()) ps->Play();
  } else if (platform::ParticleSystem* ps = coinFromInactiveGoldPS.Get()) {
    // This burst's object may be switched off, so it is activated before playing.
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
}
