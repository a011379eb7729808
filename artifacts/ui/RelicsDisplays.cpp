/*
 * Shows the relic balance on a HUD counter and a plain label, both fed by the wallet's change
 * event. A static initializer hands HudCounterHooks the factory that adds the counter to an object
 * the HUD supplies. The counter also follows RelicsQueue, sliding in at a launch and pulsing at a
 * landing. The handlers capture this, so OnDestroy replaces the connections with empty ones.
 */
#include "artifacts/ui/RelicsDisplays.h"

#include "artifacts/ArtifactHooks.h"
#include "artifacts/RelicsQueue.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "player/model/PlayerModel.h"
#include "ui/HudCounterHooks.h"

namespace {

// The HUD's relic counter is ours; the HUD builds its frame and asks for the component.
const bool kRelicCounterSlot = [] {
  HudCounterHooks::Get().addRelicsDisplay = [](platform::GameObject* go) -> CurrencyDisplay* {
    return go->AddComponent<RelicsCurrencyDisplay>();
  };
  return true;
}();

}  // namespace

void RelicsCurrencyDisplay::Awake() {
  CurrencyDisplay::Awake();
  if (PlayerModel* player = PlayerModel::instance()) {
    relics_ = player->wallet().RelicChangedDelegate.Connect(
        [this](ZVDouble amount) { RelicsChangedHandler(amount); });
  }
  launched_ =
      RelicsQueue::RelicsLaunchedDelegate.Connect([this] { ShowCounter(true, kHideSeconds); });
  landed_ = RelicsQueue::RelicLandedDelegate.Connect([this] { PulseSprite(); });
}

void RelicsCurrencyDisplay::OnDestroy() {
  CurrencyDisplay::OnDestroy();
  relics_ = {};
  launched_ = {};
  landed_ = {};
}

void RelicsCurrencyDisplay::InitAmount() {
  // Without a player the amount stays as it was.
  if (PlayerModel* player = PlayerModel::instance()) SetAmount(player->wallet().relics());
}

void RelicsCurrencyDisplay::RelicsChangedHandler(const ZVDouble& amount) {
  SetAmount(amount);
}

void RelicsText::Awake() {
  if (PlayerModel* player = PlayerModel::instance()) {
    relics_ = player->wallet().RelicChangedDelegate.Connect(
        [this](ZVDouble amount) { UpdateText(amount); });
  }
  saveLoaded_ = LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); });
}

void RelicsText::Start() {
  // Draws the balance once at the start, as the change event reports only later changes; a loaded
  // save draws it again through the same method.
  SaveFileLoadedHandler();
}

void RelicsText::OnDestroy() {
  relics_ = {};
  saveLoaded_ = {};
}

void RelicsText::SaveFileLoadedHandler() {
  if (PlayerModel* player = PlayerModel::instance()) UpdateText(player->wallet().relics());
}

void RelicsText::UpdateText(const ZVDouble& relics) {
  if (RichTextLabel* t = relicsText.Get()) {
    // Rounded down before formatting, so a balance of 12.9 goes in as 12.
    t->SetText(std::string(ZVConst::TEXT_SPRITE_RELIC()) + " " +
               ZVTool::ShowDoubleInShortString(ZVDouble::Floor(relics)));
  }
}
