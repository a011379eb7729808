#include "artifacts/RelicsQueue.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Time.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"

// Holds back the relics in flight from the player model's balance from its Awake on; after the
// artifact models, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "SeasonalArtifactModel"),
                        RelicsQueue);

RelicsQueue* RelicsQueue::instance() {
  return _instance.Get();
}

void RelicsQueue::Awake() {
  _instance = platform::Handle<RelicsQueue>(this);
  amountFlying = ZVDouble::Zero;
  hookFills_.push_back(FillSlot(&PlayerHooks::relicsInFlight, [] { return amountFlying; }));
  hookFills_.push_back(
      FillSlot(&PrestigeHooks::flyRelics, [](const ZVDouble& relics, platform::Vector3 from,
                                             int items) { FlyInHUD(relics, from, items); }));
}

void RelicsQueue::OnDestroy() {
  hookFills_.clear();
  if (_instance.Get() == this) _instance = {};
}

void RelicsQueue::FlyInHUD(const ZVDouble& totalAmount, platform::Vector3, int itemsToSpawn) {
  RelicsQueue* queue = instance();
  if (!queue || itemsToSpawn < 1 || !(totalAmount > ZVDouble::Zero)) return;
  amountFlying = amountFlying + totalAmount;
  queue->Launch(totalAmount, itemsToSpawn);
}

void RelicsQueue::Launch(const ZVDouble& totalAmount, int itemsToSpawn) {
  RelicsLaunchedDelegate.Invoke();
  flying_.Launch(totalAmount, itemsToSpawn, kFlightSeconds, kStaggerSeconds);
}

void RelicsQueue::CollectAllItems() {
  RelicsQueue* queue = instance();
  if (!queue) return;
  queue->flying_.LandAll([queue](Icon& icon) { queue->OnObjectRecycledHandler(icon); });
}

void RelicsQueue::Update() {
  flying_.Advance(platform::Time::deltaTime(),
                  [this](Icon& icon) { OnObjectRecycledHandler(icon); });
}

void RelicsQueue::OnObjectRecycledHandler(Icon& icon) {
  amountFlying = amountFlying - icon.amount;
  // Splitting the total over the icons leaves a rounding remainder behind.
  if (ZVDouble::Round(amountFlying, 0, MidpointRounding::ToEven) <= ZVDouble::Zero) {
    amountFlying = ZVDouble::Zero;
  }
  // Adds nothing; announces the balance that grew by the landed share.
  if (PlayerModel* player = PlayerModel::instance())
    player->wallet().AddRelics(ZVDouble::Zero, false);
  icon.amount = ZVDouble::Zero;
  RelicLandedDelegate.Invoke();
}
