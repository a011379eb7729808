/*
 * A tap asks the model to switch decks, and the model's switch event makes the tab choose its
 * sprite again, so the tap itself does not touch the sprite. Each tab listens for that event,
 * which lets the old tab lose its mark as the new one gains it.
 */
#include "raid/cards/ui/DeckTab.h"

#include <string>

#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

void DeckTab::Awake() {
  // The button handle must be set before Awake runs, or the tap is never connected.
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { SwitchActiveDeck(); });
  if (RaidCardModel* model = RaidCardModel::instance())
    switched_ = model->OnDeckSwitched.Connect([this](RaidSkillDeck*, RaidSkillDeck*) { RefreshSprite(); });
}

void DeckTab::Start() { RefreshSprite(); }

void DeckTab::OnDestroy() {
  click_.Disconnect();
  switched_.Disconnect();
}

void DeckTab::SetRadioIndex(int index) {
  radioIndex = index;
  // Labels count from 1, so index 0 reads "1".
  if (RichTextLabel* t = text.Get()) t->SetText(std::to_string(index + 1));
  RefreshSprite();
}

void DeckTab::SwitchActiveDeck() {
  PanelKit::PlayTap();
  // The model raises the switch also for the deck already active.
  if (RaidCardModel* model = RaidCardModel::instance()) model->SwitchActiveDeck(radioIndex);
}

void DeckTab::RefreshSprite() {
  platform::Sprite* s = sprite.Get();
  const RaidCardModel* model = RaidCardModel::instance();
  if (!s || !model) return;
  s->SetSprite(platform::SpriteCollection::Get("RaidCardCollection"),
              radioIndex == model->ActiveDeckIndex ? "cardTabSelected" : "cardTabUnselected");
}
