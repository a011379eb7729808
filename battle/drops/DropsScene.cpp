// The pickups' templates and the play scene's pools: one queue object per kind of pickup, with
// its pool size, and the pool of floating texts. All of it is scene data.
#include <string_view>

#include "battle/drops/CoinPsLowPowerModeQueue.h"
#include "battle/drops/CoinsQueue.h"
#include "battle/drops/DiamondVaultQueue.h"
#include "battle/drops/DiamondsQueue.h"
#include "battle/drops/FadingTextQueue.h"
#include "battle/drops/HolidayCurrencyQueue.h"
#include "battle/drops/ManaStripQueue.h"
#include "battle/drops/SeasonalRelicsQueue.h"
#include "battle/input/TouchableButton.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"

using platform::GameObject;
using platform::Sprite;

namespace {

constexpr char kBattleCollection[] = "BattleCollection";
constexpr char kHudCollection[] = "HUDCollection";
// Pickups draw over the monsters and under the floating texts.
constexpr int kPickupOrder = 30;

Sprite* Look(GameObject* parent, const char* name, const char* collection, std::string_view frame,
             platform::Vector2 size = {0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->sortingOrder = kPickupOrder;
  return sprite;
}

// The tap target every pickup carries: a circle a little larger than its look.
void TapTarget(GameObject* go, float radius) {
  go->AddComponent<platform::CircleCollider2D>()->radius = radius;
  go->AddComponent<TouchableButton>();
}

platform::ParticleSystem* Burst(GameObject* parent, platform::Color colour) {
  GameObject* go = GameObject::Create("TakeOffBurst", parent);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->emitter.loop = false;
  ps->emitter.burstCount = 6;
  ps->emitter.lifetime = 0.35f;
  ps->emitter.maxParticles = 8;
  ps->SetColor(colour);
  ps->sortingOrder = kPickupOrder + 1;
  return ps;
}

GameObject* MakeCoin(GameObject* parent) {
  GameObject* go = GameObject::Create("Coin", parent);
  TapTarget(go, 0.6f);
  auto* coin = go->AddComponent<CoinDroppedItem>();
  coin->coinDisplayRegular = Look(go, "Regular", kBattleCollection, "droppedCoin");
  coin->coinDisplayCT = Look(go, "CT", kBattleCollection, "droppedCoinCT");
  coin->coinDisplayRadeduvoze = Look(go, "Radeduvoze", kBattleCollection, "droppedCoinRadeduvoze");
  coin->coinDisplaySpecial = Look(go, "Special", kBattleCollection, "DropCoins1");
  coin->coinFromDroppedPS =
      platform::Handle<platform::ParticleSystem>(Burst(go, {1.0f, 0.85f, 0.3f, 1}));
  return go;
}

GameObject* MakeDiamond(GameObject* parent) {
  GameObject* go = GameObject::Create("Diamond", parent);
  TapTarget(go, 0.6f);
  go->AddComponent<DiamondType>();
  go->AddComponent<DroppedItem>()->flightEase = DroppedItem::FlyingCurve::Magical;
  Look(go, "Look", kBattleCollection, "droppedDiamond");
  return go;
}

GameObject* MakeVaultDiamond(GameObject* parent) {
  GameObject* go = GameObject::Create("VaultDiamond", parent);
  go->AddComponent<DroppedItem>()->flightEase = DroppedItem::FlyingCurve::Magical;
  Look(go, "Look", kBattleCollection, "droppedDiamond");
  return go;
}

GameObject* MakeSeasonalRelic(GameObject* parent) {
  GameObject* go = GameObject::Create("SeasonalRelic", parent);
  go->AddComponent<DroppedItem>()->flightEase = DroppedItem::FlyingCurve::Magical;
  Look(go, "Look", kHudCollection, "seasonalRelic", {0.6f, 0.6f});
  return go;
}

GameObject* MakeHolidayCurrency(GameObject* parent) {
  GameObject* go = GameObject::Create("HolidayCurrency", parent);
  auto* item = go->AddComponent<HolidayCurrencyDroppedItem>();
  item->flightEase = DroppedItem::FlyingCurve::Magical;
  item->sprite = Look(go, "Look", kBattleCollection, "droppedHolidayCurrency", {0.56f, 0.56f});
  return go;
}

GameObject* MakeManaStrip(GameObject* parent) {
  GameObject* go = GameObject::Create("ManaStrip", parent);
  auto* strip = go->AddComponent<ManaStripDroppedItem>();
  strip->flightEase = DroppedItem::FlyingCurve::Magical;
  strip->minTimeToMove = 0.6f;
  strip->maxTimeToMove = 0.8f;
  strip->meshRenderer = Look(go, "Look", kBattleCollection, "droppedManaStrip");
  GameObject* arrived = GameObject::Create("Collected", go);
  arrived->AddComponent<platform::ParticleSystem>()->emitter.loop = false;
  arrived->SetActive(false);
  strip->collectedPS = platform::Handle<GameObject>(arrived);
  return go;
}

const platform::TemplateRegistration coinTemplate(CoinsQueue::kTemplate, MakeCoin);
const platform::TemplateRegistration diamondTemplate(DiamondsQueue::kTemplate, MakeDiamond);
const platform::TemplateRegistration vaultTemplate(DiamondVaultQueue::kTemplate, MakeVaultDiamond);
const platform::TemplateRegistration seasonalTemplate(SeasonalRelicsQueue::kTemplate,
                                                      MakeSeasonalRelic);
const platform::TemplateRegistration holidayTemplate(HolidayCurrencyQueue::kTemplate,
                                                     MakeHolidayCurrency);
const platform::TemplateRegistration manaTemplate(ManaStripQueue::kTemplate, MakeManaStrip);

template <typename Queue>
Queue* AddQueue(const char* name, int objectCount) {
  GameObject* go = GameObject::Create(name);
  Queue* queue = go->AddComponent<Queue>();
  queue->objectCount = objectCount;
  // The pickups live in world space under their pool: the container sits at the origin.
  queue->objectContainer = GameObject::Create(std::string(name) + "Items", go);
  return queue;
}

void AddPickupQueues(platform::Scene&) {
  AddQueue<CoinsQueue>("CoinsQueue", 500);
  AddQueue<DiamondsQueue>("DiamondsQueue", 50);
  AddQueue<DiamondVaultQueue>("DiamondVaultQueue", 30);
  AddQueue<SeasonalRelicsQueue>("SeasonalRelicsQueue", 30);
  AddQueue<HolidayCurrencyQueue>("HolidayCurrencyQueue", 30);
  AddQueue<ManaStripQueue>("ManaStripQueue", 30);
  AddQueue<CoinPsLowPowerModeQueue>("CoinPsLowPowerModeQueue", 30);
}

void AddFadingTextQueue(platform::Scene&) {
  AddQueue<FadingTextQueue>("FadingTextQueue", 60);
}

}  // namespace

// The floating texts fly to the HUD's counters and follow the touch controller, like the pickups;
// after the swipe surface, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "TouchController", "SwipingController"),
                      FadingTextQueue, AddFadingTextQueue);
// The pickups' pools: after the touch controller, whose swipe event the coins subscribe to, and
// after the HUD, whose counters they fly to; after the floating texts.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "TouchController", "FadingTextQueue"),
                      DroppedItemQueues, AddPickupQueues);
