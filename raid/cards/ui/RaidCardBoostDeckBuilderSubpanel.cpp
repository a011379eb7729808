/*
 * Shows the season's boosted cards in a row of slots and keeps a card's slot empty while that card
 * sits in the active deck. boostedCardSlots maps a card to its widget, and the card events lead to
 * RefreshSlot, which asks the active deck whether to fill or empty that widget. Init has to follow
 * Build, since it makes the slots, stores the deck row and writes the texts. The deck row serves
 * to pick the slot to replace when the deck is full, and it is rebuilt when a boosted card is
 * equipped.
 */
#include "raid/cards/ui/RaidCardBoostDeckBuilderSubpanel.h"

#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckPreviewUI.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
RaidCardModel* Model() { return RaidCardModel::instance(); }
}  // namespace

void RaidCardBoostDeckBuilderSubpanel::Awake() {
  if (RaidCardModel* model = Model()) {
    connections_.push_back(model->OnRaidCardEquipped.Connect(
        [this](RaidSkillDeck* deck, int slot, RaidCardID previous, RaidCardID current) {
          OnEquipped(deck, slot, previous, current);
        }));
    connections_.push_back(model->OnDeckSwitched.Connect([this](RaidSkillDeck*, RaidSkillDeck*) { RefreshAll(); }));
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>& changed) {
      for (RaidCardID card : changed) RefreshSlot(card);
    }));
    connections_.push_back(model->RaidCardLevelUpDelegate.Connect([this](RaidCardID card, int, int) { RefreshSlot(card); }));
    connections_.push_back(model->RaidCardsAddedDelegate.Connect([this](RaidCardID card, int) { RefreshSlot(card); }));
    connections_.push_back(model->RaidDecksValidatedDelegate.Connect([this] { RefreshAll(); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance)
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) { WriteTexts(); }));
}

void RaidCardBoostDeckBuilderSubpanel::OnDestroy() {
  connections_.clear();
  slotConnections_.clear();
}

void RaidCardBoostDeckBuilderSubpanel::Clear() {
  slotConnections_.clear();
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get()) {
      w->gameObject()->SetActive(false);
      platform::GameObject::Destroy(w->gameObject());
    }
  }
  slots_.clear();
  boostedCardSlots.clear();
}

void RaidCardBoostDeckBuilderSubpanel::Init(DeckPreviewUI* row) {
  Clear();
  deckPreview = row;
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  // Boosted cards get their slots first, then empty ones fill the row up to maxCardSlots. If there
  // are more boosts than that, they still all get a slot.
  if (master) {
    for (const auto& [card, boost] : master->GetAllActiveSeasonCardBoostInfo()) AddSlot(card);
  }
  while (static_cast<int>(slots_.size()) < maxCardSlots) AddSlot(RaidCardID::None);
  // AddSlot fills a slot even when its card is already equipped; this pass empties those.
  RefreshAll();
  WriteTexts();
}

void RaidCardBoostDeckBuilderSubpanel::WriteTexts() {
  PanelKit::SetText(titleText, PanelKit::L("CARD_LEVEL_BOOST"));
  PanelKit::SetText(toolTipText, PanelKit::L("CARD_BOOST_DECK_BUILDER_TOOLTIP"));
}

void RaidCardBoostDeckBuilderSubpanel::AddSlot(RaidCardID card) {
  RaidCardModel* model = Model();
  platform::GameObject* grid = gridTransform.Get() ? gridTransform.Get() : gameObject();
  const int index = static_cast<int>(slots_.size());
  // Subtracting 1 puts the second slot at the grid's origin, so a row of three is centred: one
  // step to the left, 0, and one step to the right.
  CardUISlot* w = CardUISlotTemplate::Build(grid, "BoostedSlot" + std::to_string(index),
                                            {(static_cast<float>(index) - 1) * (kSlotSize.x + 0.1f), 0, -0.05f}, kSlotSize);
  w->startingSpriteName = "EmptyBoostedCardSlot";
  w->Init(card == RaidCardID::None || !model ? nullptr : model->GetRaidCardInfo(card, true), false, RaidType::Clan);
  w->SetHasNotifications(true);
  // Equipping into a full deck first asks the player which deck slot to replace. The prompt can
  // outlast this widget, because Init destroys the slots, so the callback holds a handle and does
  // nothing once the widget is gone.
  slotConnections_.push_back(w->OnCardEquippedFullDeck.Connect([this](CardUISlot* slot) {
    DeckPreviewUI* row = deckPreview.Get();
    if (!row) return;
    platform::Handle<CardUISlot> handle(slot);
    row->PromptUserToSelectIndex([handle](int index) {
      if (CardUISlot* widget = handle.Get()) widget->EquipCardToSlotIndex(index);
    });
  }));
  slots_.emplace_back(w);
  // Empty filler slots stay out of the map, so no refresh touches them and None is never a key.
  if (card != RaidCardID::None) boostedCardSlots[card] = w;
}

// A card without a boosted slot is ignored, so the event handlers can pass on whatever card they
// are given.
void RaidCardBoostDeckBuilderSubpanel::RefreshSlot(RaidCardID card) {
  RaidCardModel* model = Model();
  auto it = boostedCardSlots.find(card);
  const RaidCardInfo* info = model ? model->GetRaidCardInfo(card, false) : nullptr;
  if (it == boostedCardSlots.end() || !info || !it->second.Get()) return;
  CardUISlot* w = it->second.Get();
  if (model->GetActiveDeck().IsCardEquipped(card)) {
    // The card sits in the deck row; its slot keeps its place, empty.
    w->Init(nullptr, true, RaidType::None);
  } else {
    w->Init(info, false, RaidType::Clan);
  }
}

void RaidCardBoostDeckBuilderSubpanel::RefreshAll() {
  // RefreshSlot neither adds nor removes entries, so the loop over the map stays valid.
  for (const auto& [card, handle] : boostedCardSlots) RefreshSlot(card);
}

// The card that left the deck has its boosted slot refreshed so that it can show there again. If
// nothing took its place, the deck row's widget is emptied here; if a boosted card did, that
// card's own slot is refreshed and the whole row is rebuilt. For a current card without a boost,
// the row is left to its own handler.
void RaidCardBoostDeckBuilderSubpanel::OnEquipped(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current) {
  RaidCardModel* model = Model();
  if (!model || deck != &model->GetActiveDeck()) return;
  if (boostedCardSlots.count(previous)) RefreshSlot(previous);
  DeckPreviewUI* row = deckPreview.Get();
  if (current == RaidCardID::None) {
    if (CardUISlot* slot = row ? row->GetCardSlotByIndex(slotIndex) : nullptr) slot->Init(nullptr, false, RaidType::None);
  } else if (boostedCardSlots.count(current)) {
    RefreshSlot(current);
    if (row) row->SetDeck(deck);
  }
}

// True when the slots hold exactly the cards boosted now: equal counts, and each boosted card
// found, mean the same set. Boost values are not compared. Without a tier model it is true only if
// there are no boosted slots.
bool RaidCardBoostDeckBuilderSubpanel::HasUpdatedCardBoost() const {
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  const std::map<RaidCardID, int> boosts = master ? master->GetAllActiveSeasonCardBoostInfo() : std::map<RaidCardID, int>{};
  if (boosts.size() != boostedCardSlots.size()) return false;
  for (const auto& [card, boost] : boosts) {
    if (!boostedCardSlots.count(card)) return false;
  }
  return true;
}

std::vector<CardUISlot*> RaidCardBoostDeckBuilderSubpanel::Slots() const {
  std::vector<CardUISlot*> out;
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get()) out.push_back(w);
  }
  return out;
}

RaidCardBoostDeckBuilderSubpanel* RaidCardBoostDeckBuilderSubpanel::Build(platform::GameObject* parent) {
  using namespace ScreenKit;
  platform::DeferAwakeScope defer;
  platform::GameObject* root = Child(parent, "BoostedCardsSubPanel", {0, 0, 0});
  auto* sub = root->AddComponent<RaidCardBoostDeckBuilderSubpanel>();
  sub->titleText = Text(root, "Title", {-2.0f, 0.5f, -0.05f}, {1.6f, 0.25f}, 0.14f, platform::TextAnchor::MiddleLeft);
  sub->toolTipText = Text(root, "ToolTip", {1.9f, 0, -0.05f}, {1.6f, 0.8f}, 0.1f, platform::TextAnchor::MiddleLeft);
  sub->gridTransform = Child(root, "Grid", {-0.6f, 0, 0});
  return sub;
}
