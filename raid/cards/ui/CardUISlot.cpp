/*
 * Drives one raid card widget: it keeps a card ID and redraws its picture, level, progress bars,
 * used marker and notification dot from the live models. Init sets the card, and FormatCard is the
 * shared redraw that the model, language and currency events connected in Awake come back to. Taps
 * go through OnButtonClicked to either the info panel or a selection shared by all widgets, which
 * opens the card's menu. Equipping does not edit the active deck here; it raises CardSlotEvents
 * for listeners to act on. CardUISlotTemplate::Build assembles the widget's parts at a design
 * size, and OnRectSizeChanged refits them from that size.
 */
#include "raid/cards/ui/CardUISlot.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/CardSlotEvents.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace ZVConst;

using platform::GameObject;
using PanelKit::L;

// The one selection shared by all card widgets. It is a handle, and readers check Get() for null
// before using it.
platform::Handle<CardUISlot>& Selected() {
  static platform::Handle<CardUISlot> selected;
  return selected;
}

// The same style of tag doubles as a text colour prefix elsewhere in ZVConst, so the angle
// brackets are stripped before parsing: "<#FF0000>" becomes "#FF0000". A tag that does not parse
// gives white.
platform::Color Hex(const char* tag) {
  // "<#RRGGBB>" as a colour.
  std::string hex(tag);
  hex.erase(std::remove_if(hex.begin(), hex.end(), [](char c) { return c == '<' || c == '>'; }), hex.end());
  return platform::Color::FromHex(hex).value_or(platform::Color::White());
}

// An unset handle is skipped, so a widget built without some of its parts can still run the whole
// of FormatCard.
void Show(const platform::Handle<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

template <class T>
void ShowOwner(const platform::Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject()->SetActive(shown);
}

RaidCardModel* Model() { return RaidCardModel::instance(); }

}  // namespace

// Shared by all widgets, so one listener hears about any inspected card and tells them apart by
// the pointer passed.
platform::Event<CardUISlot*>& CardUISlot::OnClanSkillSlotInspected() {
  static platform::Event<CardUISlot*> event;
  return event;
}

// Connects to the parts and singletons that exist at this moment and does not retry later. A
// button assigned, or a model created, after Awake stays unconnected.
void CardUISlot::Awake() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { OnButtonClicked(); }));
  if (platform::Button* b = infoButton.Get()) connections_.push_back(b->onClick.Connect([this] { InspectClanSkillSlot(); }));
  if (platform::Button* b = equipButton.Get()) connections_.push_back(b->onClick.Connect([this] { OnEquipButtonPressed(); }));
  if (platform::Button* b = usedIndicatorButton.Get())
    connections_.push_back(b->onClick.Connect([this] { SetShowNextUsedTimer(!IsUsedTimerShown()); }));
  if (platform::RectTransform* rect = rectTransform.Get())
    connections_.push_back(rect->rectChanged.Connect([this] { OnRectSizeChanged(); }));
  auto format = [this] { FormatCard(); };
  if (LocalizationModel* localization = LocalizationModel::instance)
    connections_.push_back(localization->LanguageChangedDelegate.Connect([format](Language) { format(); }));
  if (RaidCardModel* model = Model()) {
    connections_.push_back(model->OnRaidCardEquipped.Connect([format](RaidSkillDeck*, int, RaidCardID, RaidCardID) { format(); }));
    // Copies added to other cards cannot change this card's counts, so those are ignored. card_ is
    // read when the event arrives, which keeps the test right after Init gives the widget another
    // card.
    connections_.push_back(model->RaidCardsAddedDelegate.Connect([this](RaidCardID card, int) {
      if (card == card_) FormatCard();
    }));
  }
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    // A refresh may change which cards count as used, so the marker is redrawn and an open
    // countdown is closed, which also stops its repeating timer.
    connections_.push_back(controller->RaidRefreshedDelegate.Connect([this](bool) {
      FormatCard();
      SetShowNextUsedTimer(false);
    }));
  }
  if (PlayerModel* player = PlayerModel::instance())
    connections_.push_back(player->currencies().WildcardCurrencyChangedDelegate.Connect([format](int, int) { format(); }));
  Show(selectedMenuObject, false);
  Show(usedToolTip, false);
  Show(disabledGO, false);
}

// The handlers held here lead back to this widget, so none may outlive it. The selection goes
// first, since OnDeselected still touches the menu and the shared handle. deckSwitched_ is kept
// apart from connections_ because it lives only as long as a selection.
void CardUISlot::OnDestroy() {
  if (Selected().Get() == this) OnDeselected();
  connections_.clear();
  deckSwitched_.Disconnect();
  CancelInvoke();
}

// Looks the card up on each call instead of keeping Init's pointer, so the redraws read current
// data. Null means an empty slot, a missing model or a card the model does not know, and callers
// must handle it.
const RaidCardInfo* CardUISlot::raidCardInfo() const {
  const RaidCardModel* model = Model();
  return model && card_ != RaidCardID::None ? model->GetRaidCardInfo(card_, false) : nullptr;
}

// A null raidSkill makes this an empty slot. The fields are set before FormatCard because it reads
// them for the caption and the boosted level. The equip button's visibility is decided here and
// not in FormatCard, so a plain redraw leaves it as it is.
void CardUISlot::Init(const RaidCardInfo* raidSkill, bool equipped, RaidType raidType) {
  card_ = raidSkill ? raidSkill->ID : RaidCardID::None;
  isEquipped = equipped;
  currentRaidType = raidType;
  FormatCard();
  ShowOwner(equipButton, raidSkill && raidSkill->Unlocked());
}

// Keeps the deck's index, not its pointer, and users check it against DeckCount before each
// lookup. Nothing is redrawn here: the new boost shows at the next FormatCard, so set the deck
// before Init or trigger a redraw afterwards.
void CardUISlot::SetLevelBoostDeck(const RaidSkillDeck* deck) {
  const RaidCardModel* model = Model();
  hasLevelBoostDeck_ = deck != nullptr;
  levelBoostDeckIndex_ = model && deck ? model->GetIndexOfDeck(deck) : -1;
}

// Lasts until the next FormatCard, which shows the bar again for a card unless
// forceHideProgressBar is set.
void CardUISlot::HideProgressBar() { Show(progressBarHolder, false); }

void CardUISlot::SetHasNotifications(bool on) {
  hasNotifications = on;
  UpdateNotification();
}

// Deck numbers count from 0 in code and from 1 on screen, so deck 0 reads "1". The stored number
// also makes EquipCardToSlotIndex ask for confirmation; -1 stands for no other deck.
void CardUISlot::ShowDeckNumber(int deckNumber) {
  Show(disabledGO, true);
  PanelKit::SetText(disabledDeckNumberText, std::to_string(deckNumber + 1));
  equippedDeckNumber = deckNumber;
}

void CardUISlot::HideDeckNumber() {
  Show(disabledGO, false);
  equippedDeckNumber = -1;
}

// Reads the colour back and changes alpha alone, so the picture's tint survives.
void CardUISlot::SetIconAlpha(float alpha) {
  if (platform::Sprite* s = cardImage.Get()) {
    platform::Color c = s->GetColor();
    c.a = alpha;
    s->SetColor(c);
  }
}

// -1 means no override, so 0 is a real override and shows level 0. Without an override or a known
// card the level is 0.
int CardUISlot::ShownLevel() const {
  if (LevelOverride != -1) return LevelOverride;
  const RaidCardInfo* info = raidCardInfo();
  return info ? info->CurrentLevel() : 0;
}

// An override of 1 or more presents the card as unlocked even if the player does not own it; an
// override of 0 leaves the answer to the card's own state.
bool CardUISlot::IsCardUnlocked() const {
  if (LevelOverride >= 1) return true;
  const RaidCardInfo* info = raidCardInfo();
  return info && info->Unlocked();
}

// Sources in order: none below level 1, then LevelBoostOverride unless it is -1, then the deck
// given to SetLevelBoostDeck, then the model's total without a named deck. A stored index that no
// longer fits the deck list falls through to that last case.
int CardUISlot::GetTotalExtraLevels() const {
  if (ShownLevel() < 1) return 0;
  if (LevelBoostOverride != -1) return LevelBoostOverride;
  RaidCardModel* model = Model();
  if (!model) return 0;
  if (hasLevelBoostDeck_ && levelBoostDeckIndex_ >= 0 && levelBoostDeckIndex_ < model->DeckCount()) {
    if (const RaidSkillDeck* deck = model->GetDeckByIndex(levelBoostDeckIndex_))
      return model->GetTotalExtraCardLevels(*deck, currentRaidType, card_);
  }
  return model->GetTotalExtraCardLevels(currentRaidType, card_);
}

// Cuts the boost to what the card can still use. With a total of 3 and 1 level left before the
// maximum, the result is 1.
int CardUISlot::GetEffectiveExtraLevels() const {
  const int total = GetTotalExtraLevels();
  const RaidCardInfo* info = raidCardInfo();
  if (total < 0 || !info) return 0;
  return std::min(total, info->GetTotalLevelsUntilMaxUpgrade(ShownLevel()));
}

// With a maximum of 10, level 5 with 3 extra gives a green "+3", as 8 is below 10. Level 9 with 3
// extra, of which 1 is effective, gives a yellow "+1" and the MAX note. Level 10 with 3 extra has
// nothing effective left, so it gets the MAX note without a number.
std::string CardUISlot::LevelText(int level, int maxLevel, int totalExtra, int effectiveExtra) {
  std::string text = LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", level);
  if (totalExtra > 0) {
    const bool below = level + effectiveExtra < maxLevel;
    if (effectiveExtra >= 1)
      text += ZVTool::Format("{0} +{1}</color>", below ? COLOR_GREEN_TEXT : COLOR_YELLOW_TEXT, effectiveExtra);
    if (!below) text += std::string(COLOR_YELLOW_TEXT) + " (" + L("MAX") + ")</color>";
  }
  return text;
}

// Full redraw from current state, written so it can be repeated at any time. It first sets what
// depends on there being a card at all, then refines that for a known card, so a later Show on the
// same part wins over an earlier one.
void CardUISlot::FormatCard() {
  const RaidCardInfo* info = raidCardInfo();
  RaidCardModel* model = Model();
  PanelKit::SetText(infoButtonText, L(info && model && model->CanUpgradeRaidSkill(card_, true) ? "UPGRADE" : "INFO"));
  PanelKit::SetText(equipButtonText, L(isEquipped ? "UNEQUIP" : "EQUIP"));
  Show(progressBarHolder, info && !forceHideProgressBar);
  Show(cardTypeHolder, info != nullptr);
  Show(cardLevelHolderParent, info != nullptr);
  Show(backdrop, info != nullptr);
  ShowOwner(cardImage, info != nullptr);
  Show(emptyImage, info == nullptr);
  PanelKit::SetText(usedToolTipLabelText, L("RAID_ATTACKS_RESET_IN"));
  if (info) {
    const bool unlocked = IsCardUnlocked();
    if (platform::Sprite* s = cardImage.Get()) {
      // Resets tint and alpha before UpdateUsedDisplay below, which dims a used card to half
      // alpha. Swapping the two would wipe out the dimming.
      s->SetColor(platform::Color::White());
      s->SetSprite(std::string(EnumName(card_)) + (!unlocked && GrayIfLocked ? "Gray" : ""));
    }
    UpdateUsedDisplay();
    // Overrides the visibility set above: a locked card keeps its picture but loses its category
    // and level badges.
    Show(cardTypeHolder, unlocked);
    Show(cardLevelHolderParent, unlocked);
    if (platform::Sprite* s = cardTypeIcon.Get()) s->SetSprite("Icon" + std::string(EnumName(info->CardCategory)));
    const int total = GetTotalExtraLevels();
    PanelKit::SetText(levelNumberText, LevelText(ShownLevel(), info->MaxLevel, total, GetEffectiveExtraLevels()));
    Show(levelBoostHighlight, total > 0);
    // This asks the card itself, not IsCardUnlocked, so a LevelOverride changes the picture and
    // badges but not the greying of this caption.
    const std::string colour = info->Unlocked() ? "" : COLORHEX_GRAYTEXT;
    // At the maximum level there is no next upgrade to measure against, so the bar is simply full,
    // the wildcard share is hidden and the upgrade cost is not read. ShownLevel includes an
    // override, so a card previewed at its maximum looks the same.
    if (ShownLevel() == info->MaxLevel) {
      filler_ = 1;
      wildcard_ = 0;
      if (platform::Sprite* s = progressBarFillerSprite.Get()) {
        s->fillAmount = 1;
        s->SetColor(Hex(COLORHEX_RAID_CARD_BAR_FULL));
      }
      ShowOwner(wildcardProgressBarSlider, false);
      PanelKit::SetText(collectedCardsText, colour + platform::ToUpperAscii(L("MAX")));
    } else {
      RefreshCardBars(*info);
      PanelKit::SetText(collectedCardsText,
                        colour + (info->Unlocked() ? std::to_string(info->CollectedCards()) + "/" +
                                                         std::to_string(info->GetUpgradeCostCards())
                                                   : L("LOCKED")));
    }
  } else {
    // With no card, UpdateUsedDisplay takes its None branch and hides the used marker and the
    // tooltip left by a previous card.
    filler_ = wildcard_ = 0;
    Show(levelBoostHighlight, false);
    UpdateUsedDisplay();
  }
  UpdateNotification();
}

// Two overlaid bars: the filler shows the card's own copies, and the wildcard bar behind it shows
// copies plus wildcards. With 3 copies, 4 wildcards and a cost of 10 they fill to 0.3 and 0.7, so
// the visible strip between them is the wildcards' part. With 8 wildcards the sum is 11, the
// second bar clamps to 1 and the filler takes the full colour.
void CardUISlot::RefreshCardBars(const RaidCardInfo& info) {
  const int c = info.CollectedCards();
  const PlayerModel* player = PlayerModel::instance();
  const int w = player ? player->currencies().wildcardCurrency() : 0;
  const int k = info.GetUpgradeCostCards();
  // A cost below 1 counts as met, which also avoids dividing by zero.
  filler_ = k < 1 ? 1.0f : std::clamp(static_cast<float>(c) / static_cast<float>(k), 0.0f, 1.0f);
  if (platform::Sprite* s = progressBarFillerSprite.Get()) {
    s->fillAmount = filler_;
    s->SetColor(Hex(c + w < k ? COLORHEX_RAID_CARD_BAR : COLORHEX_RAID_CARD_BAR_FULL));
  }
  float p = 0;
  // A locked card keeps p at 0, so its wildcard bar is hidden however many wildcards the player
  // has.
  if (info.Unlocked()) p = k < 1 ? 1.0f : static_cast<float>(c + w) / static_cast<float>(k);
  wildcard_ = std::clamp(p, 0.0f, 1.0f);
  if (platform::Sprite* s = wildcardProgressBarSlider.Get()) {
    s->fillAmount = wildcard_;
    s->gameObject()->SetActive(wildcard_ > 0);
  }
}

// Both the marker and the tooltip must exist; a widget lacking either is never dimmed from here.
// The picture's alpha is written in both the used and unused case, so it recovers once the card is
// free again.
void CardUISlot::UpdateUsedDisplay() {
  if (!usedIndicatorButton.Get() || !usedToolTip.Get()) return;
  if (card_ == RaidCardID::None) {
    ShowOwner(usedIndicatorButton, false);
    Show(usedToolTip, false);
    return;
  }
  const ClanRaidModel* raid = ClanRaidModel::instance();
  // usedCardIDs counts only while a raid is active; in any other state its contents are ignored
  // and the card looks unused.
  const bool used = raid && raid->GetRaidState() == RaidState::Active && raid->usedCardIDs.count(card_) > 0;
  SetIconAlpha(used ? 0.5f : 1.0f);
  ShowOwner(usedIndicatorButton, used);
}

// The dot needs all of these together: notifications turned on for this widget, a card, a model,
// and an upgrade that the model allows.
void CardUISlot::UpdateNotification() {
  GameObject* dot = notificationIcon.Get();
  if (!dot) return;
  const RaidCardModel* model = Model();
  dot->SetActive(hasNotifications && card_ != RaidCardID::None && model && model->CanUpgradeRaidSkill(card_, false));
}

bool CardUISlot::IsUsedTimerShown() const {
  const GameObject* tip = usedToolTip.Get();
  return tip && tip->activeSelf();
}

// The old repeating call is cancelled before a new one starts, so showing the tooltip twice cannot
// leave two timers running. ShowUsedTimer is raised for hiding as well as showing, with the flag
// telling which, and is skipped for an empty slot.
void CardUISlot::SetShowNextUsedTimer(bool show) {
  GameObject* tip = usedToolTip.Get();
  if (!tip) return;
  tip->SetActive(show);
  if (card_ != RaidCardID::None) CardSlotEvents::ShowUsedTimer().Invoke(card_, show);
  CancelInvoke("RunResetUntilTimer");
  // A delay of 0 is meant to fill in the time at once; after that the text is refreshed ten times
  // a second.
  if (show) InvokeRepeating("RunResetUntilTimer", 0, 0.1f, [this] { RunResetUntilTimer(); });
}

// Clamped at zero, so a reset time already passed never shows as negative; without a raid model it
// also reads zero.
void CardUISlot::RunResetUntilTimer() {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  const double seconds = std::max(0.0, raid ? raid->SecondsUntilAttacksReset() : 0.0);
  PanelKit::SetText(usedToolTipTimerText, ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(seconds)));
}

// Vertical extent as {bottom, top} in world space, with room for the menu of an unlocked card
// whether or not the menu is open. At y = 2 and scale 1 the plain range is 1.4 to 2.6.
std::pair<float, float> CardUISlot::GetBoundsY() const {
  const auto* self = gameObject();
  const float y = self->transform()->position().y;
  const float half = 0.6f * self->transform()->localScale().y;
  float bottom = y - half;
  const RaidCardInfo* info = raidCardInfo();
  if (info && info->Unlocked()) {
    // In the template's menu the equip button is centred 0.25 below the menu's origin and is 0.22
    // tall, so it reaches 0.36 down; 0.4 covers it with a little to spare at scale 1.
    if (const GameObject* menu = selectedMenuObject.Get()) bottom = menu->transform()->position().y - 0.4f;
  }
  return {bottom, y + half};
}

// ---- selection ----

CardUISlot* CardUISlot::LastSelectedCard() { return Selected().Get(); }

bool CardUISlot::IsSelected() const { return Selected().Get() == this; }

bool CardUISlot::IsMenuShown() const {
  const GameObject* menu = selectedMenuObject.Get();
  return menu && menu->activeSelf();
}

// A mode other than these two ignores the tap.
void CardUISlot::OnButtonClicked() {
  if (cardMode == CardSlotMode::Previewable) InspectClanSkillSlot();
  else if (cardMode == CardSlotMode::Selectable) OnSelected();
}

// Selecting an already selected card acts as a toggle and closes its open menu. Empty slots cannot
// be selected.
void CardUISlot::OnSelected() {
  const RaidCardInfo* info = raidCardInfo();
  if (!info || IsSelected()) {
    if (IsSelected() && cardMode == CardSlotMode::Selectable && IsMenuShown()) OnDeselected();
    return;
  }
  if (RaidCardModel* model = Model()) {
    // Held only while selected: OnDeselected disconnects it, so unselected cards do not react to
    // deck switches.
    deckSwitched_ = model->OnDeckSwitched.Connect([this](RaidSkillDeck*, RaidSkillDeck*) { OnDeselected(); });
  }
  PanelKit::PlayTap();
  Show(selectedMenuObject, true);
  // The previous card must be read before the shared handle is overwritten below, or its menu
  // would stay open with nothing pointing to it.
  if (CardUISlot* previous = Selected().Get(); previous && previous != this) previous->OnDeselected();
  Selected() = platform::Handle<CardUISlot>(this);
  OnCardSlotSelected.Invoke(this);
  // A locked card cannot stay selected. Listeners still hear of the selection, then the info panel
  // opens and the selection is dropped, which closes the menu opened above.
  if (!info->Unlocked()) {
    InspectClanSkillSlot();
    OnDeselected();
  }
}

// Works on a card that is not selected too: the shared handle is cleared only if it points here,
// so closing one card cannot drop another's selection.
void CardUISlot::OnDeselected() {
  deckSwitched_.Disconnect();
  Show(selectedMenuObject, false);
  if (Selected().Get() == this) Selected() = {};
}

void CardUISlot::ForceDeselect() { OnDeselected(); }

// OnDeselected already clears the handle for a live card; the assignment afterwards also covers a
// handle that no longer resolves to one.
void CardUISlot::ResetSelection() {
  if (CardUISlot* selected = Selected().Get()) selected->OnDeselected();
  Selected() = {};
}

// Opens the info panel with the boost deck if one is set and its index still fits, otherwise with
// a null deck. The event is raised after the panel has been requested.
void CardUISlot::InspectClanSkillSlot() {
  if (card_ == RaidCardID::None) return;
  PanelKit::PlayTap();
  RaidCardModel* model = Model();
  const RaidSkillDeck* deck = model && hasLevelBoostDeck_ && levelBoostDeckIndex_ >= 0 &&
                                      levelBoostDeckIndex_ < model->DeckCount()
                                  ? model->GetDeckByIndex(levelBoostDeckIndex_)
                                  : nullptr;
  PanelFactory::CreateRaidCardInfoPanel(card_, currentRaidType, deck);
  OnClanSkillSlotInspected().Invoke(this);
}

// ---- equipping ----

void CardUISlot::OnEquipButtonPressed() {
  // The active deck decides between equip and unequip, not isEquipped, which FormatCard uses for
  // the caption. A card not in the deck takes the first empty slot; if there is none,
  // OnCardEquippedFullDeck hands the choice to its listeners.
  RaidCardModel* model = Model();
  if (card_ == RaidCardID::None || !model) return;
  PanelKit::PlayTap();
  Show(selectedMenuObject, false);
  RaidSkillDeck& deck = model->GetActiveDeck();
  if (deck.IsCardEquipped(card_)) {
    Show(backdrop, false);
    CardSlotEvents::Unequipped().Invoke(card_, deck.GetIndexOfSkill(card_));
  } else if (const int slot = deck.GetFirstEmptySlot(); slot >= 0) {
    BroadcastEquipEvent(slot);
  } else {
    OnCardEquippedFullDeck.Invoke(this);
  }
}

// Announces the wish to equip. The widget's look follows when the model raises OnRaidCardEquipped,
// which runs FormatCard.
void CardUISlot::BroadcastEquipEvent(int index) {
  Show(backdrop, true);
  CardSlotEvents::Equipped().Invoke(card_, index);
}

// Equips to a chosen slot, and does nothing but close the menu if the active deck already holds
// the card. A card marked by ShowDeckNumber belongs to another deck, so the player must confirm
// first.
void CardUISlot::EquipCardToSlotIndex(int index) {
  RaidCardModel* model = Model();
  PanelKit::PlayTap();
  Show(selectedMenuObject, false);
  if (!model || card_ == RaidCardID::None || model->GetActiveDeck().IsCardEquipped(card_)) return;
  if (equippedDeckNumber == -1) {
    BroadcastEquipEvent(index);
    return;
  }
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  // The answer arrives later, when this widget may be gone, so the callback holds a handle and
  // resolves it again instead of capturing this.
  platform::Handle<CardUISlot> self(this);
  const int other = equippedDeckNumber;
  const RaidCardID card = card_;
  panels->CreateConfirmationPanel("RAID_EQUIP_FROM_OTHER_DECK_WARNING_TITLE", "RAID_EQUIP_FROM_OTHER_DECK_WARNING_DESC",
                                  [self, other, card, index](PanelScript*) {
                                    RaidCardModel* m = Model();
                                    CardUISlot* widget = self.Get();
                                    if (!m || !widget) return;
                                    if (RaidSkillDeck* deck = m->GetDeckByIndex(other)) {
                                      // Looked up at confirmation time, because the other deck may
                                      // have changed while the panel was open. A negative index
                                      // means it no longer holds the card, and that step is
                                      // skipped.
                                      const int held = deck->GetIndexOfSkill(card);
                                      if (held >= 0) m->EquipCardInAnotherDeck(other, held);
                                    }
                                    widget->BroadcastEquipEvent(index);
                                  });
}

// ---- template ----

CardUISlot* CardUISlotTemplate::Build(GameObject* parent, const std::string& name, platform::Vector3 at,
                                      platform::Vector2 size) {
  using namespace ScreenKit;
  // Awake connects to whichever buttons are already assigned, so it has to wait until the parts
  // below are in place. The scope object holds it back until Build returns.
  platform::DeferAwakeScope defer;
  GameObject* root = Child(parent, name, at);
  auto* slot = root->AddComponent<CardUISlot>();
  auto* rect = root->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  slot->rectTransform = rect;
  slot->designedSize = size;
  // The card itself takes its taps, over a clear box of its size: a widget of no picture sorts
  // under the panel's own box, and one beside the card's pictures would be drawn under them.
  auto* clear = root->AddComponent<platform::Sprite>();
  clear->size = size;
  clear->color = {0, 0, 0, 0};
  clear->showName = false;
  slot->button = root->AddComponent<platform::Button>();
  slot->button->hitSize = size;
  // What stretches with the rectangle, as built at `size`.
  GameObject* frame = Child(root, "Frame", {0, 0, 0});
  // Children of the frame stretch with its scale. Badges, marker, dot and menu hang from the root
  // instead, so that a change of proportions does not distort them, and OnRectSizeChanged places
  // them one by one.
  slot->stretchedParts = frame;
  GameObject* back = Child(frame, "Backdrop", {0, 0, 0.02f});
  // Five percent larger than the picture and set behind it, so it shows as a thin rim: 0.025 on
  // each side for a width of 1.
  Box(back, "UICollection", "white", {size.x * 1.05f, size.y * 1.05f}, {0.15f, 0.15f, 0.2f, 1});
  slot->backdrop = back;
  GameObject* picture = Child(frame, "Picture", {0, 0, 0});
  slot->cardImage = Box(picture, "RaidCardCollection", "EmptyCardSlot", size, platform::Color::White());
  GameObject* empty = Child(frame, "Empty", {0, 0, 0});
  Box(empty, "RaidCardCollection", "EmptyCardSlot", size, {0.14f, 0.14f, 0.14f, 1});
  slot->emptyImage = empty;
  const float shorter = std::min(size.x, size.y);
  GameObject* type = Child(root, "CardType", {-size.x * 0.35f, size.y * 0.4f, -0.02f});
  slot->cardTypeIcon = Box(type, "RaidCardCollection", "IconBurst", {size.x * 0.25f, size.x * 0.25f}, platform::Color::White());
  slot->cardTypeHolder = type;
  // Stored as a fraction of the shorter side, the measure OnRectSizeChanged multiplies by. A 1 by
  // 1.4 card gives 0.25; at 2 by 2.8 the badge becomes 0.5 square.
  slot->cardClassHolderSizeDelta = {size.x * 0.25f / shorter, size.x * 0.25f / shorter};
  GameObject* level = Child(root, "Level", {size.x * 0.1f, size.y * 0.4f, -0.02f});
  slot->levelNumberText = Text(level, "Text", {0, 0, 0}, {size.x * 0.8f, size.y * 0.15f}, size.y * 0.09f,
                               platform::TextAnchor::MiddleCenter);
  slot->cardLevelHolderParent = level;
  slot->cardLevelHolderParentSizeDelta = {0.8f, 0.15f};
  GameObject* boost = Child(level, "BoostHighlight", {0, 0, 0.01f});
  Box(boost, "UICollection", "white", {size.x * 0.85f, size.y * 0.16f}, {0.2f, 0.8f, 0.4f, 0.5f});
  slot->levelBoostHighlight = boost;
  GameObject* bar = Child(frame, "ProgressBar", {0, -size.y * 0.42f, -0.02f});
  Box(bar, "UICollection", "white", {size.x * 0.9f, size.y * 0.1f}, {0.1f, 0.1f, 0.1f, 1});
  GameObject* wild = Child(bar, "Wildcards", {0, 0, -0.005f});
  slot->wildcardProgressBarSlider = Box(wild, "UICollection", "white", {size.x * 0.9f, size.y * 0.1f},
                                        {0.9f, 0.8f, 0.3f, 0.6f});
  GameObject* fill = Child(bar, "Filler", {0, 0, -0.01f});
  slot->progressBarFillerSprite = Box(fill, "UICollection", "white", {size.x * 0.9f, size.y * 0.1f},
                                      platform::Color::White());
  slot->collectedCardsText = Text(bar, "Copies", {0, 0, -0.02f}, {size.x * 0.9f, size.y * 0.1f}, size.y * 0.07f,
                                  platform::TextAnchor::MiddleCenter);
  // Plain boxes in their own colours; the two bars fill from the left by their share.
  slot->wildcardProgressBarSlider->type = platform::SpriteType::Filled;
  slot->progressBarFillerSprite->type = platform::SpriteType::Filled;
  slot->progressBarHolder = bar;
  GameObject* used = Child(root, "Used", {0, 0, -0.03f});
  slot->cardUsedHolder = used;
  // Here x is a fraction of the width and y of the height, chosen so the marker is square at the
  // design size. For 1 by 1.4 that is 0.5 and about 0.357, both giving 0.5. If the card's
  // proportions change, the marker stretches with them.
  slot->cardUsedHolderSizeDelta = {0.5f, size.x * 0.5f / size.y};
  slot->usedIndicatorButton = PanelTemplates::AddButton(used, "Marker", {0, 0, 0}, {size.x * 0.5f, size.x * 0.5f},
                                                        {0.5f, 0.1f, 0.1f, 0.8f})
                                  ->GetComponent<platform::Button>();
  GameObject* tip = Child(root, "UsedToolTip", {0, size.y * 0.65f, -0.05f});
  Box(tip, "RaidCardCollection", "ToolTip", {size.x * 1.6f, size.y * 0.3f}, {0, 0, 0, 0.85f});
  slot->usedToolTipLabelText = Text(tip, "Label", {0, size.y * 0.06f, -0.01f}, {size.x * 1.5f, size.y * 0.12f},
                                    size.y * 0.07f, platform::TextAnchor::MiddleCenter);
  slot->usedToolTipTimerText = Text(tip, "Timer", {0, -size.y * 0.07f, -0.01f}, {size.x * 1.5f, size.y * 0.12f},
                                    size.y * 0.07f, platform::TextAnchor::MiddleCenter);
  slot->usedToolTip = tip;
  GameObject* dot = Child(root, "Notification", {size.x * 0.45f, size.y * 0.47f, -0.04f});
  Box(dot, "HUDCollection", "badgeCircle", {size.x * 0.18f, size.x * 0.18f}, {1, 0.2f, 0.2f, 1});
  slot->notificationIcon = dot;
  GameObject* other = Child(frame, "OtherDeck", {0, 0, -0.03f});
  Box(other, "RaidCardCollection", "OtherDeckOverlay", size, {0, 0, 0, 0.5f});
  slot->disabledDeckNumberText = Text(other, "Number", {0, 0, -0.01f}, {size.x, size.y * 0.3f}, size.y * 0.2f,
                                      platform::TextAnchor::MiddleCenter);
  slot->disabledGO = other;
  // The menu opens below the card, over what is beneath it.
  GameObject* menu = Child(root, "Menu", {0, -size.y * 0.5f - 0.25f, -0.2f});
  GameObject* info = PanelTemplates::AddButton(menu, "InfoButton", {0, 0, 0}, {size.x, 0.22f}, {0.2f, 0.45f, 0.85f, 1});
  slot->infoButton = info->GetComponent<platform::Button>();
  slot->infoButtonText = info->GetComponentInChildren<RichTextLabel>();
  // Placed 0.25 below the info button with both 0.22 tall, which leaves a gap of 0.03 between
  // them.
  GameObject* equip = PanelTemplates::AddButton(menu, "EquipButton", {0, -0.25f, 0}, {size.x, 0.22f}, {0.2f, 0.65f, 0.35f, 1});
  slot->equipButton = equip->GetComponent<platform::Button>();
  slot->equipButtonText = equip->GetComponentInChildren<RichTextLabel>();
  slot->selectedMenuObject = menu;
  // The menu's captions shrink to its narrow buttons' faces.
  PanelTemplates::FitCaption(info, 0.08f);
  PanelTemplates::FitCaption(equip, 0.08f);
  // Cards are listed in panels: they draw over the panel's frame.
  PanelTemplates::DrawWithPanel(root);
  return slot;
}

// ---- size ----

void CardUISlot::SetSize(platform::Vector2 size) {
  platform::RectTransform* rect = rectTransform.Get();
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (!rect || !(size.x > 0) || !(size.y > 0)) return;
  if (rect->sizeDelta == size) return;
  rect->sizeDelta = size;
  // Refits the parts directly. Should rectChanged run the same handler as well, the result is
  // unchanged, since the layout is computed from designedSize and not from the previous size.
  OnRectSizeChanged();
}

platform::Vector2 CardUISlot::Size() const {
  const platform::RectTransform* rect = rectTransform.Get();
  // Before a rectangle is assigned, the design size stands in for it.
  return rect ? rect->sizeDelta : designedSize;
}

platform::Vector2 CardUISlot::CategoryBadgeSize() const {
  const platform::Sprite* icon = cardTypeIcon.Get();
  return icon ? icon->size : platform::Vector2{0, 0};
}

platform::Vector2 CardUISlot::LevelBadgeSize() const {
  RichTextLabel* text = levelNumberText.Get();
  return text ? text->label()->size : platform::Vector2{0, 0};
}

platform::Vector2 CardUISlot::UsedHolderSize() const {
  const platform::Button* marker = usedIndicatorButton.Get();
  return marker ? marker->hitSize : platform::Vector2{0, 0};
}

// Refits the parts to the current rectangle, unless useAutoTransformScaling is off. Its factors
// must match those in Build, or a card would shift the first time it is resized. A design size
// that is not positive stops it before the divisions below.
void CardUISlot::OnRectSizeChanged() {
  if (!useAutoTransformScaling) return;
  const platform::Vector2 size = Size();
  const float w = size.x, h = size.y;
  if (!(designedSize.x > 0) || !(designedSize.y > 0)) return;
  if (GameObject* frame = stretchedParts.Get())
    frame->transform()->SetLocalScale({w / designedSize.x, h / designedSize.y, 1});
  // The button and the clear sprite sit on the root, outside the scaled frame, so they need the
  // new size itself for taps to cover the whole card.
  if (platform::Button* b = button.Get()) b->hitSize = size;
  if (auto* clear = GetComponent<platform::Sprite>()) clear->size = size;
  // The category badge keeps its shape.
  const float shorter = std::min(w, h);
  if (platform::Sprite* icon = cardTypeIcon.Get())
    icon->size = {cardClassHolderSizeDelta.x * shorter, cardClassHolderSizeDelta.y * shorter};
  if (GameObject* type = cardTypeHolder.Get()) type->transform()->SetLocalPosition({-w * 0.35f, h * 0.4f, -0.02f});
  if (GameObject* level = cardLevelHolderParent.Get()) level->transform()->SetLocalPosition({w * 0.1f, h * 0.4f, -0.02f});
  if (RichTextLabel* text = levelNumberText.Get()) {
    platform::Label* label = text->label();
    label->size = {w * cardLevelHolderParentSizeDelta.x, h * cardLevelHolderParentSizeDelta.y};
    // The text may shrink to half its full size to fit the badge: at a height of 2 it ranges from
    // 0.18 down to 0.09.
    label->fontSize = label->fontSizeMax = h * 0.09f;
    label->fontSizeMin = h * 0.045f;
  }
  if (GameObject* boost = levelBoostHighlight.Get())
    if (auto* sprite = boost->GetComponent<platform::Sprite>()) sprite->size = {w * 0.85f, h * 0.16f};
  if (platform::Button* marker = usedIndicatorButton.Get()) {
    // Tap area and picture get the same size, so the marker responds exactly where it is drawn.
    const platform::Vector2 holder{cardUsedHolderSizeDelta.x * w, cardUsedHolderSizeDelta.y * h};
    marker->hitSize = holder;
    if (auto* sprite = marker->gameObject()->GetComponent<platform::Sprite>()) sprite->size = holder;
  }
  if (GameObject* dot = notificationIcon.Get()) dot->transform()->SetLocalPosition({w * 0.45f, h * 0.47f, -0.04f});
  // Half the height reaches the card's lower edge and the fixed 0.25 goes below it. A card 1.4
  // tall puts the menu at -0.95.
  if (GameObject* menu = selectedMenuObject.Get()) menu->transform()->SetLocalPosition({0, -h * 0.5f - 0.25f, -0.2f});
  // FormatCard does not set the rectangle's size, so this redraw does not lead back here.
  if (card_ != RaidCardID::None) FormatCard();
}
