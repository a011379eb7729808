/*
 * Moves diamonds to the HUD counter as icons, either directly or after a drop on the battlefield,
 * and credits them when the icons return to the pool. Split decides the number of icons and the
 * share of each for both paths. The kind of transaction travels on the icon itself, since the
 * wallet needs it only at the end. NumObjectsFlying goes up at take-off and down on return, and
 * the hooks filled in Awake are reset before the base class is destroyed.
 */
#include "battle/drops/DiamondsQueue.h"

#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/drops/HudSpace.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "ui/CurrencyDisplay.h"

using platform::Vector3;

namespace {

// Whole diamonds in a share; the small epsilon keeps 2.9999999 from becoming 2.
int WholeDiamonds(const ZVDouble& value) {
  // Zero, negative and NaN values all give 0.
  const double v = static_cast<double>(value);
  return v > 0 ? static_cast<int>(std::floor(v + 1e-6)) : 0;
}

}  // namespace

void DiamondsQueue::Awake() {
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  flyFill_ = FillSlot(&PlayerHooks::flyDiamonds,
                      [](int amount, int icons, DiamondTransactionType type, float x, float y) {
                        DiamondsQueue* queue = DiamondsQueue::instance();
                        // False tells the caller that no icons were started.
                        if (!queue) return false;
                        queue->FlyInHUD(amount, {x, y, 0}, type, icons);
                        return true;
                      });
  collectFill_ = FillSlot(&PlayerHooks::collectFlyingDiamonds, [] { CollectAllItems(); });
}

void DiamondsQueue::Start() {
  if (!display) display = HudSpace::FindDisplay<DiamondCurrencyDisplay>();
  Vector3 end;
  // The icon offset is taken off here because EndPoint adds one again. If no counter is found, the
  // position keeps its earlier value.
  if (HudSpace::CounterEnd(display, end)) diamondCounterPosHUD = end - HudSpace::kIconOffset;
}

void DiamondsQueue::OnDestroy() {
  flyFill_.Reset();
  collectFill_.Reset();
  DroppedItemQueue::OnDestroy();
}

// Up to 5 diamonds fly as one icon each, whatever count was asked: 3 gives 3 icons worth 1. Above
// that the requested count shares the total, so 40 over 8 icons gives 5 each. A requested count of
// 0 yields no icons, and the callers then stop.
void DiamondsQueue::Split(double totalAmount, int itemsToSpawn, int& icons, double& share) {
  if (totalAmount <= 5) {
    icons = static_cast<int>(std::nearbyint(totalAmount));  // halves to even
    share = 1;
  } else {
    icons = itemsToSpawn;
    share = itemsToSpawn > 0 ? totalAmount / itemsToSpawn : 0;
  }
}

Vector3 DiamondsQueue::EndPoint() {
  return {diamondCounterPosHUD.x + diamondIconOffset.x,
          diamondCounterPosHUD.y + diamondIconOffset.y, HudSpace::kIconDepth};
}

void DiamondsQueue::FlyInHUD(double totalAmount, const Vector3& beginPos,
                             DiamondTransactionType type, int itemsToSpawn) {
  int icons = 0;
  double share = 0;
  Split(totalAmount, itemsToSpawn, icons, share);
  if (icons < 1) return;
  const Vector3 start = HudSpace::FromBattlefield(beginPos);
  const Vector3 end = EndPoint();
  for (int i = 0; i < icons; ++i) {
    DroppedItem* item = GetRecycled();
    if (!item) continue;
    // Pooled icons are reused, so the kind is written on every spawn; otherwise one from an
    // earlier use could remain.
    if (auto* kind = item->GetComponent<DiamondType>()) kind->diamondTransactionType = type;
    SetDroppedItemLayer(item->gameObject(), HudSpace::kHudLayer);
    item->Init(ZVDouble(share), start, end, DroppedItemType::diamond, this);
    // The icon never lies on the battlefield, so both flags are cleared before Collect starts its
    // flight.
    item->onGround = false;
    item->wasDroppedIn = false;
    item->value = ZVDouble(share);
    item->Collect();
  }
}

void DiamondsQueue::DropInGame(double totalAmount, DiamondTransactionType type, int itemsToSpawn) {
  int icons = 0;
  double share = 0;
  Split(totalAmount, itemsToSpawn, icons, share);
  if (icons < 1) return;
  const Vector3 player = DropsHooks::Get().playerSpritePosition();
  const Vector3 start{player.x, player.y + 2, HudSpace::kIconDepth};
  const Vector3 end = EndPoint();
  for (int i = 0; i < icons; ++i) {
    DroppedItem* item = GetRecycled();
    if (!item) continue;
    if (auto* kind = item->GetComponent<DiamondType>()) kind->diamondTransactionType = type;
    // Dropped icons begin on layer 0, and ItemBeginFlying moves them to the HUD once they are
    // collected.
    SetDroppedItemLayer(item->gameObject(), 0);
    item->InitAndDrop(ZVDouble(share), start, end, DroppedItemType::diamond, this);
  }
}

void DiamondsQueue::CollectAllItems() {
  if (DiamondsQueue* queue = instance()) queue->RecycleAll();
}

void DiamondsQueue::ItemBeginFlying(DroppedItem* item, bool isHUD) {
  if (!item) return;
  if (!isHUD) MoveFlyingItemToHud(item);
  if (display) display->ShowCounter(true, 5);
  // Collecting an icon already in flight settles it at once: it was counted when it took off.
  if (!item->isFlying) ++NumObjectsFlying;
}

void DiamondsQueue::OnObjectRecycledHandler(DroppedItem* item) {
  if (!item || !(item->value > ZVDouble(0))) return;
  const int amount = WholeDiamonds(item->value);
  // Cleared before the payment, so an icon returned twice is stopped by the check above.
  item->value = ZVDouble(0);
  if (PlayerModel* player = PlayerModel::instance(); player && amount > 0) {
    // In challenge mode the amount goes to the challenge currency, which takes no transaction
    // kind. Otherwise an icon without a kind counts as Local.
    if (ZVConst::IsInChallengeMode()) {
      player->currencies().AddChallengeCurrency(amount);
    } else {
      auto* kind = item->GetComponent<DiamondType>();
      player->wallet().AddDiamonds(
          amount, kind ? kind->diamondTransactionType : DiamondTransactionType::Local);
    }
  }
  if (display) display->PulseSprite();
  // An icon collected where it lay never took off and was not counted, so the counter is held at 0
  // instead of going negative.
  NumObjectsFlying = NumObjectsFlying > 0 ? NumObjectsFlying - 1 : 0;
}
