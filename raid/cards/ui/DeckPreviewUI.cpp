/*
 * Builds a row of card widgets for one deck and refreshes or rebuilds it as the card model raises
 * events. SetDeck stores the deck's index, not its pointer, and Deck() looks it up again on use,
 * so an index past the end yields null. A tap on a widget writes its position into
 * lastSelectedChildSlot; a prompt sets that field to -1 and its routine waits for it to change.
 * Awake opens the model connections, SetDeck the per-widget ones, which are dropped together with
 * the widgets.
 */
#include "raid/cards/ui/DeckPreviewUI.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/CardSlotEvents.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/modes/master/RaidMasterTierModel.h"

namespace {
RaidCardModel* Model() { return RaidCardModel::instance(); }
}  // namespace

// A triangle wave with a period of 18: t = 0 gives -4.5, t = 9 gives 4.5, t = 13.5 gives 0 on the
// way back and t = 18 starts over. It stays within kMaxWobble either way as long as t is not
// negative.
float DeckPreviewUI::WobbleAngle(float t) {
  const float pingPong = 9 - std::fabs(std::fmod(t, 18.0f) - 9);
  return pingPong - kMaxWobble;
}

void DeckPreviewUI::Awake() {
  if (RaidCardModel* model = Model()) {
    connections_.push_back(model->OnRaidCardEquipped.Connect(
        [this](RaidSkillDeck* deck, int slot, RaidCardID previous, RaidCardID current) {
          OnSlotChanged(deck, slot, previous, current);
        }));
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>& changed) {
      for (const auto& handle : slots_) {
        if (CardUISlot* w = handle.Get(); w && changed.count(w->Card())) w->ReInit();
      }
    }));
    connections_.push_back(model->RaidCardsAddedDelegate.Connect([this](RaidCardID card, int) {
      for (const auto& handle : slots_) {
        if (CardUISlot* w = handle.Get(); w && w->Card() == card) w->ReInit();
      }
    }));
    connections_.push_back(model->RaidLevelUpDeckRefreshedDelegate.Connect([this] {
      RaidCardModel* cards = Model();
      RaidSkillDeck* deck = Deck();
      // When the stored index no longer names a deck, the row falls back to the active deck; a row
      // that was never given a deck stays empty.
      if (!deck && hasDeck_ && cards) deck = &cards->GetActiveDeck();
      if (deck) SetDeck(deck);
    }));
  }
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance())
    connections_.push_back(master->SeasonInfoUpdatedDelegate.Connect([this](bool) { ReInitAllSlots(); }));
  connections_.push_back(CardSlotEvents::ShowUsedTimer().Connect([this](RaidCardID card, bool shown) {
    if (shown) usedTimerDisplayShowing.insert(card);
    else usedTimerDisplayShowing.erase(card);
  }));
}

void DeckPreviewUI::OnDestroy() {
  connections_.clear();
  slotConnections_.clear();
  if (prompt_) StopRoutine(prompt_);
  prompt_ = {};
}

RaidSkillDeck* DeckPreviewUI::Deck() const {
  RaidCardModel* model = Model();
  // The decks may have shrunk since: a deck no longer there is none, not a logged fault.
  if (!model || !hasDeck_ || deckIndex_ < 0 || deckIndex_ >= model->DeckCount()) return nullptr;
  return model->GetDeckByIndex(deckIndex_);
}

void DeckPreviewUI::ClearSlots() {
  // Connections go first, so an old widget can no longer write lastSelectedChildSlot while it is
  // being taken down.
  slotConnections_.clear();
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get()) {
      w->gameObject()->SetActive(false);
      platform::GameObject::Destroy(w->gameObject());
    }
  }
  slots_.clear();
}

void DeckPreviewUI::SetDeck(RaidSkillDeck* deck) {
  RaidCardModel* model = Model();
  const int index = model && deck ? model->GetIndexOfDeck(deck) : -1;
  if (!deck || index < 0) {
    platform::LogError("raid-cards", "Invalid deck assigned to this object");
    return;
  }
  deckIndex_ = index;
  hasDeck_ = true;
  ClearSlots();
  platform::GameObject* parent = spawner.Get() ? spawner.Get() : gameObject();
  const int count = deck->NumEquippedCardIDs();
  for (int i = 0; i < count; ++i) {
    // Centres the row on its parent: four slots at spacing 1 lie at -1.5, -0.5, 0.5 and 1.5.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * slotSpacing;
    CardUISlot* w = CardUISlotTemplate::Build(parent, "DeckSlot" + std::to_string(i), {x, 0, -0.05f}, slotSize);
    const RaidCardID card = deck->GetRaidSkillBySlot(i);
    w->Init(card == RaidCardID::None ? nullptr : model->GetRaidCardInfo(card, true), true, RaidType::Clan);
    w->SetCardMode(isSelectable ? CardSlotMode::Selectable : CardSlotMode::Previewable);
    slots_.emplace_back(w);
    slotConnections_.push_back(w->OnCardSlotSelected.Connect([this, i](CardUISlot*) { lastSelectedChildSlot = i; }));
    RefreshUsedTimerDisplay();
  }
  ResetScale();
}

void DeckPreviewUI::SetSelectable(bool enable) {
  isSelectable = enable;
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get()) w->SetCardMode(enable ? CardSlotMode::Selectable : CardSlotMode::Previewable);
  }
}

void DeckPreviewUI::SetScalingStyle(DeckPreviewScalingStyle style) {
  scalingStyle_ = style;
  ResetScale();
}

void DeckPreviewUI::SetCardScale(float scale) {
  cardScale_ = scale;
  ResetScale();
}

// With the default slotSize of 0.9 by 1.08, Dynamic gives a height of 1.2 * 0.9 = 1.08 and so a
// scale of 1, while Set at cardScale_ 4 gives about 3.33 by 4, a scale of about 3.7 on both axes.
// Neither part of slotSize may be zero, since both are divisors.
void DeckPreviewUI::ResetScale() {
  // Each widget is built at slotSize; its scale gives the style's size.
  for (const auto& handle : slots_) {
    CardUISlot* w = handle.Get();
    if (!w) continue;
    platform::Vector2 size = slotSize;
    if (scalingStyle_ == DeckPreviewScalingStyle::Set) size = {0.8333f * cardScale_, cardScale_};
    else size.y = 1.2f * size.x;
    w->gameObject()->transform()->SetLocalScale({size.x / slotSize.x, size.y / slotSize.y, 1});
  }
}

CardUISlot* DeckPreviewUI::GetCardSlotByIndex(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return slots_[static_cast<size_t>(index)].Get();
}

void DeckPreviewUI::ForceDeselect() {
  if (slots_.empty()) return;
  // The field is -1 after a cancelled prompt and can lie past the end once a shorter deck is set.
  // The empty check above keeps the upper bound from falling below 0.
  const int index = std::clamp(lastSelectedChildSlot, 0, SlotCount() - 1);
  if (CardUISlot* w = GetCardSlotByIndex(index)) w->ForceDeselect();
}

void DeckPreviewUI::ReInitAllSlots() {
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get(); w && w->Card() != RaidCardID::None) w->ReInit();
  }
}

// The used marker needs three things at once: a card in the slot, the raid listing that card as
// used, and the card's entry in usedTimerDisplayShowing.
void DeckPreviewUI::RefreshUsedTimerDisplay() {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  for (const auto& handle : slots_) {
    CardUISlot* w = handle.Get();
    if (!w) continue;
    const RaidCardID card = w->Card();
    const bool show = card != RaidCardID::None && raid && raid->usedCardIDs.count(card) &&
                      usedTimerDisplayShowing.count(card);
    if (show != w->IsUsedTimerShown() && w->usedToolTip.Get()) w->usedToolTip.Get()->SetActive(show);
  }
}

void DeckPreviewUI::ResetRotations() {
  for (const auto& handle : slots_) {
    if (CardUISlot* w = handle.Get()) w->gameObject()->transform()->SetLocalEulerAngles({0, 0, 0});
  }
}

// Starting a prompt drops the one before it, whose callback is then never called. The value -1
// means that no slot has been tapped yet.
void DeckPreviewUI::PromptUserToSelectIndex(std::function<void(int)> callback) {
  CancelUserIndexSelection();
  lastSelectedChildSlot = -1;
  prompt_ = StartRoutine(Prompt(std::move(callback)));
}

platform::Routine DeckPreviewUI::Prompt(std::function<void(int)> callback) {
  float t = 0;
  while (lastSelectedChildSlot == -1) {
    co_await platform::NextFrame{};
    // At kWobbleSpeed 100 a full swing of 18 takes 0.18 seconds. The loop below reads slots_
    // afresh each frame, so the widgets of a row rebuilt during the prompt wobble too.
    t += platform::Time::deltaTime() * kWobbleSpeed;
    for (const auto& handle : slots_) {
      if (CardUISlot* w = handle.Get()) w->gameObject()->transform()->SetLocalEulerAngles({0, 0, WobbleAngle(t)});
    }
  }
  // Cleared before the callback runs, so that IsPrompting() is false there and a callback that
  // opens a new prompt does not stop the routine it is running in.
  prompt_ = {};
  ResetRotations();
  ForceDeselect();
  if (callback) callback(lastSelectedChildSlot);
}

void DeckPreviewUI::CancelUserIndexSelection() {
  if (!prompt_) return;
  StopRoutine(prompt_);
  prompt_ = {};
  ResetRotations();
}

void DeckPreviewUI::OnSlotChanged(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current) {
  RaidCardModel* model = Model();
  if (!model || !deck || deck != Deck()) return;
  const RaidCardInfo* before = previous == RaidCardID::None ? nullptr : model->GetRaidCardInfo(previous, true);
  const RaidCardInfo* after = current == RaidCardID::None ? nullptr : model->GetRaidCardInfo(current, true);
  RefreshUsedTimerDisplay();
  // With automaticUpdate off the card widget is left as it is, though the used markers were still
  // refreshed. Emptying a slot gets past this test with after null, and Init then receives no
  // card.
  if (!automaticUpdate || slots_.empty() || (!before && !after)) return;
  if (CardUISlot* w = GetCardSlotByIndex(slotIndex)) w->Init(after, true, RaidType::Clan);
}
