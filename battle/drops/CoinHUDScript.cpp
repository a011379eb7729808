/*
 * Keeps the HUD's coin icon matched to the look that CoinDroppedItem picks, and places its holder
 * at the gold gun's marker. Awake only connects the events: some refresh the icon, the talent
 * change and the skill tree reset refresh the place. Start does both once. The factory at the end
 * attaches the script to the HUD's coin holder.
 */
#include "battle/drops/CoinHUDScript.h"

#include <string_view>

#include "battle/drops/CoinDroppedItem.h"
#include "battle/drops/DropsHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"

namespace {

// The HUD's own frame when it has one, else the battlefield's drawn coin of the same name.
void ShowFrame(platform::Sprite* sprite, platform::SpriteCollection* collection,
               std::string_view frame) {
  // A false result from SetSprite leads on to the battle collection, as does a missing collection.
  if (collection && sprite->SetSprite(collection, frame)) return;
  sprite->SetSprite(platform::SpriteCollection::Get("BattleCollection"), frame);
}

}  // namespace

void CoinHUDScript::Awake() {
  DropsHooks& hooks = DropsHooks::Get();
  auto update = [this] { UpdateCoinDisplay(); };
  connections_.push_back(GameEvents::StageChanged().Connect([update](int) { update(); }));
  connections_.push_back(hooks.connectRadeduvozeEffectEnd(update));
  connections_.push_back(hooks.connectChestMonsterDeath(update));
  connections_.push_back(hooks.connectChestGoldTalentChanged(update));
  auto move = [this] { UpdateCoinPosition(); };
  connections_.push_back(hooks.connectGoldGunTalentChanged(move));
  connections_.push_back(HudHooks::Get().connectSkillTreeReset(move));
}

// The first refresh waits for Start because AddCoinHudScript fills in coinSprite only after
// AddComponent has returned.
void CoinHUDScript::Start() {
  UpdateCoinDisplay();
  UpdateCoinPosition();
}

void CoinHUDScript::OnDestroy() {
  // The handlers capture this script, so their connections are dropped with it.
  connections_.clear();
}

void CoinHUDScript::UpdateCoinDisplay() {
  if (!coinSprite) return;
  HUD* hud = HUD::instance();
  switch (CoinDroppedItem::GetCoinDisplayType()) {
    case CoinDroppedItem::CoinDisplayType::Radeduvoze:
      ShowFrame(coinSprite, hud ? hud->HUDCollection() : nullptr, "coinIconRadeduvoze");
      break;
    case CoinDroppedItem::CoinDisplayType::CT:
      // The challenge icon has a collection of its own, so this case does not need the HUD.
      ShowFrame(coinSprite, platform::SpriteCollection::Get(CurrencySprites::kChallengeCollection),
                "coinIconCT");
      break;
    // Regular and Special both land here: event coins change the pickups but not this icon.
    default: ShowFrame(coinSprite, hud ? hud->HUDCollection() : nullptr, "coinIcon"); break;
  }
}

void CoinHUDScript::UpdateCoinPosition() {
  // While the talent is locked the holder is left where it is.
  if (HudHooks::Get().isGoldGunUnlocked()) ResetToDefaultCoinPosition();
}

void CoinHUDScript::ResetToDefaultCoinPosition() {
  platform::GameObject* holder = coinDisplayHolder.Get();
  platform::GameObject* place = goldGunCoinLocation.Get();
  if (!holder || !place) return;
  // Copies the world position, so the holder and the marker need not share a parent.
  holder->transform()->SetPosition(place->transform()->position());
}

namespace {

// On the HUD's coin icon, which the HUD made before the pickups' pools.
void AddCoinHudScript(platform::Scene&) {
  HUD* hud = HUD::instance();
  platform::GameObject* holder = hud ? hud->coinDisplayHolder.Get() : nullptr;
  // Without a HUD or a coin holder no script is added.
  if (!holder) return;
  auto* script = holder->AddComponent<CoinHUDScript>();
  script->coinSprite = holder->GetComponent<platform::Sprite>();
  script->coinDisplayHolder = platform::Handle<platform::GameObject>(holder);
}

}  // namespace

// Goes onto the HUD's coin icon, so after the HUD; it reads the coins' look, and keeps its place
// after the pickups' pools.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "DroppedItemQueues"), CoinHUDScript,
                      AddCoinHudScript);
