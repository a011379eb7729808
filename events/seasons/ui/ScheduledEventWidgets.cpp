/*
 * Keeps the event widgets of the panel and the HUD in step with ScheduledEventModel, which is the
 * one source of what they show. On Awake a widget connects to the model's update signal and keeps
 * the connection in connections_; a signal makes it work its whole state out again instead of
 * patching it. The blurb, promo icon and prestige bar destroy their own game object when there is
 * nothing to show. The two HUD buttons stay alive and slide in and out, with a shown flag so that
 * repeated updates don't restart the slide.
 */
#include "events/seasons/ui/ScheduledEventWidgets.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolScreen.h"
#include "events/seasons/ScheduledEventModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerLoadState.h"
#include "shop/VIPModel.h"
#include "ui/PanelKit.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using PanelKit::SetText;

// The sheet of the events' icons and overlays.
constexpr char kSeasonsCollection[] = "SeasonsCollection";

// Looked up on each call and possibly null, so the pointer is tested before use.
ScheduledEventModel* Model() {
  return ScheduledEventModel::instance();
}

// The visual data of a valid current event, or none.
const ScheduledEventVisualData* Visuals() {
  // A non-null result also proves that the model exists, so code that has tested the visual data
  // may use the model without a second test.
  ScheduledEventModel* m = Model();
  if (!m || !m->GetCurrentEventInfo().HasValidInfo()) return nullptr;
  return m->LoadVisualData(true);
}

// Connects the widget's Init to event updates and language changes, the latter because Init writes
// localized text. The lambdas hold the raw widget pointer, so the vector passed in must be the
// widget's own and be cleared when it is destroyed. It doesn't run Init itself; the caller does
// that for the first fill.
template <typename Widget>
void Follow(Widget* widget, std::vector<platform::Connection>& connections) {
  if (ScheduledEventModel* m = Model()) {
    connections.push_back(m->ScheduledEventUpdatedDelegate.Connect([widget](bool) { widget->Init(); }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections.push_back(texts->LanguageChangedDelegate.Connect([widget](Language) { widget->Init(); }));
  }
}

// Reads the scale back first so that y and z keep their values and only the width changes. An
// empty handle is ignored.
void ScaleX(const platform::Handle<platform::GameObject>& go, double fraction) {
  if (platform::GameObject* g = go.Get()) {
    platform::Vector3 scale = g->transform()->localScale();
    scale.x = static_cast<float>(fraction);
    g->transform()->SetLocalScale(scale);
  }
}

}  // namespace

void ScheduledBonusBlurb::Awake() {
  Follow(this, connections_);
  Init();
}

void ScheduledBonusBlurb::Init() {
  const ScheduledEventVisualData* data = Visuals();
  if (!data) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // An empty name or description leaves the label with the content it already had.
  if (!data->blurbIconName.empty()) SetText(icon, "<sprite name=" + data->blurbIconName + ">");
  if (!data->blurbDescription.empty()) SetText(descriptionText, L(data->blurbDescription));
}

// Maps the event type to the bonus to advertise. None means that the type has no promo, and Init
// then removes the widget.
BonusType ScheduledEventBonusPromoIcon::GetPromoBonusType(ScheduledEventType type) {
  if (type == ScheduledEventType::BonusRelics) return BonusType::OnlyPrestigeRelic;
  if (type == ScheduledEventType::BonusAdditiveRelicMultiplier) {
    return BonusType::AdditiveRelicMultiplierBoost;
  }
  return BonusType::None;
}

void ScheduledEventBonusPromoIcon::Awake() {
  if (ScheduledEventModel* m = Model()) {
    connections_.push_back(m->ScheduledEventUpdatedDelegate.Connect([this](bool) { Init(); }));
  }
  Init();
}

void ScheduledEventBonusPromoIcon::Init() {
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = Visuals();
  const BonusType type = m ? GetPromoBonusType(m->GetCurrentEventInfo().EventType) : BonusType::None;
  // Past this test m can't be null, since both the data and a type other than None need the model.
  // That is why it is used below without a check.
  if (!data || type == BonusType::None) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // The sprite name is the event's prefix followed by the bonus type's name from EnumName, so the
  // icons must be named to match that pair.
  SetText(icon, "<sprite name=" + data->eventBonusIconName + std::string(EnumName(type)) + ">");
  const ScheduledBonusInfo bonus = m->GetBonusInfo(type);
  BonusModel* bonuses = BonusModel::instance();
  // An event without that bonus leaves the text as it was.
  if (bonus.Type != BonusType::None && bonuses) {
    SetText(description, bonuses->GetBonusDisplayStringPrefix(ZVDouble(bonus.Amount), type, "", true));
  }
}

// Nothing is drawn here. The first look comes from UpdateButton, when the event updates or the
// game has loaded.
void ScheduledBonusEventButton::Awake() {
  if (ScheduledEventModel* m = Model()) {
    connections_.push_back(
        m->ScheduledEventUpdatedDelegate.Connect([this](bool changed) { UpdateButton(changed); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(false); }));
}

void ScheduledBonusEventButton::UpdateButton(bool force) {
  ScheduledEventModel* m = Model();
  if (m && m->IsEventActiveAndRunning()) {
    ShowUI(force);
  } else {
    HideUI();
  }
}

// May be called on each update. The icon is built when there is none or when forced, while the
// slide and sound belong to the change from hidden to shown. So a changed event on a visible
// button swaps the icon without sliding in again.
void ScheduledBonusEventButton::ShowUI(bool force) {
  const ScheduledEventVisualData* data = Visuals();
  if (!data) return;
  if (!icon.Get() || force) {
    // The old icon goes first, or two would lie on top of each other in the button.
    if (platform::GameObject* old = icon.Get()) platform::GameObject::Destroy(old);
    platform::GameObject* go = platform::GameObject::Create("EventIcon", gameObject());
    go->SetLayer(gameObject()->layer());
    go->transform()->SetLocalPosition({0, 0, -0.05f});
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {0.8f, 0.8f};
    // One above the button's own sprite, for example 5 over 4, so that the button doesn't cover
    // its icon.
    if (auto* button = gameObject()->GetComponent<platform::Sprite>()) sprite->sortingOrder = button->sortingOrder + 1;
    sprite->showName = false;
    // Without its picture a stand-in box would cover the button.
    if (!sprite->SetSprite(platform::SpriteCollection::Get(kSeasonsCollection),
                           data->eventActiveButtonIconName)) {
      platform::LogError("ScheduledEvents",
                         "No event icon \"" + data->eventActiveButtonIconName + "\"");
      go->SetActive(false);
    }
    // Kept even when the picture was missing and the object is inactive, so the next unforced
    // update finds an icon and doesn't repeat the lookup and the log line.
    icon = go;
  }
  if (!shown) {
    shown = true;
    ZVTool::MoveUI(gameObject(), true, true);
    UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1.0f);
  }
}

// Clears shown at once but leaves the icon in place until the slide ends, so that it travels out
// with the button.
void ScheduledBonusEventButton::HideUI() {
  if (!shown && !icon.Get()) return;
  shown = false;
  // The slide's end may come after this component is gone, so the callback holds a handle and not
  // the raw pointer.
  platform::Handle<ScheduledBonusEventButton> self(this);
  ZVTool::MoveUI(gameObject(), false, true, {}, [self] {
    ScheduledBonusEventButton* button = self.Get();
    // If ShowUI ran during the slide out, shown is true again and the icon is in use, so it must
    // stay.
    if (!button || button->shown) return;
    if (platform::GameObject* old = button->icon.Get()) platform::GameObject::Destroy(old);
    button->icon = {};
  });
}

void ScheduledEventOverlayButton::Awake() {
  ScheduledEventModel* m = Model();
  if (m) {
    // An unchanged event is refreshed in place; a changed one goes through the slide out and the
    // delayed return.
    connections_.push_back(m->ScheduledEventUpdatedDelegate.Connect([this](bool changed) {
      if (!changed) {
        UpdateBonusButton();
        return;
      }
      // A new event: out now, and back in a second later when it has the bonus.
      HideButton();
      // Cancelling by name first means that two changes within the second leave one pending
      // return, counted from the later change.
      CancelInvoke("UpdateBonusButton");
      Invoke("UpdateBonusButton", 1, [this] { UpdateBonusButton(); });
    }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateBonusButton(); }));
  if (UITimedBonus* bonus = timedBonus.Get()) {
    // When the countdown finishes, the button leaves without waiting for an event update.
    connections_.push_back(bonus->TimerCompleteDelegate.Connect([this] { HideButton(); }));
  }
  ResizeAndScale();
}

// The delayed UpdateBonusButton captures this, so pending calls are dropped along with the
// connections.
void ScheduledEventOverlayButton::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

// Meant to run once, from Awake: the converted y positions overwrite the ones they were computed
// from, so a second run would convert them again.
void ScheduledEventOverlayButton::ResizeAndScale() {
  const float scale = ZVTool::ConvertBaseOnAspect(1, 0.8f);
  if (UITimedBonus* bonus = timedBonus.Get()) bonus->transform()->SetLocalScale({scale, scale, scale});
  if (UILocationInfo* place = uiLocationInfo.Get()) {
    place->Pos_IN.y = ZVTool::ConvertBaseOnAspect(place->Pos_IN.y, -16.6f);
    place->Pos_OUT.y = ZVTool::ConvertBaseOnAspect(place->Pos_OUT.y, -16.6f);
    place->Reposition();
  }
}

// Needs a valid event, visual data that names an overlay bonus, that bonus among the event's
// bonuses, and the bonus being active now. The event type must match as well: a BonusRelics event
// gives false even if its visual data names an overlay bonus.
bool ScheduledEventOverlayButton::CanShowButton() const {
  ScheduledEventModel* m = Model();
  if (!m || !m->GetCurrentEventInfo().HasValidInfo()) return false;
  const ScheduledEventVisualData* data = m->LoadVisualData(false);
  if (!data || data->overlayBonusType == BonusType::None) return false;
  return m->GetBonusInfo(data->overlayBonusType).Type != BonusType::None &&
         m->GetCurrentEventInfo().EventType == ScheduledEventType::BonusAdditiveRelicMultiplier &&
         m->IsBonusActive(data->overlayBonusType);
}

void ScheduledEventOverlayButton::UpdateBonusButton() {
  if (!CanShowButton()) {
    HideButton();
    return;
  }
  // Runs on each update, even when the button is already out, so that a new amount or end date
  // reaches the countdown. Just the slide below is limited to the first time.
  LoadCustomization();
  if (!shown) {
    shown = true;
    gameObject()->SetActive(true);
    ZVTool::MoveUI(gameObject(), true, true);
  }
}

void ScheduledEventOverlayButton::LoadCustomization() {
  ScheduledEventModel* m = Model();
  UITimedBonus* bonus = timedBonus.Get();
  const ScheduledEventVisualData* data = m ? m->LoadVisualData(false) : nullptr;
  // Data comes from the model, so passing this test also makes m usable below.
  if (!bonus || !data) return;
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kSeasonsCollection);
  if (platform::Sprite* s = bonus->icon.Get()) s->SetSprite(sheet, data->bonusOverlayIconName);
  if (platform::Sprite* s = bonus->bonusHolderIcon.Get()) {
    s->SetSprite(sheet, data->bonusAmountHolderIconName);
  }
  bonus->bonusAmountColor = data->bonusOverlayAmountColor;
  bonus->bonusTooltipColor = data->bonusOverlayTooltipColor;
  bonus->gameObject()->SetActive(true);
  // The event's end date is handed to the timed bonus, whose TimerCompleteDelegate is what Awake
  // ties to HideButton.
  bonus->Init(ZVDouble(m->GetBonusInfo(data->overlayBonusType).Amount), static_cast<int>(data->overlayBonusType),
              m->GetCurrentEventInfo().EndDate, data->overlayTooltipTitle, data->overlayTooltipDesc);
}

// The timer's end and an event update can both ask for this; the flag lets the first one slide and
// makes the second do nothing.
void ScheduledEventOverlayButton::HideButton() {
  if (!shown) return;
  shown = false;
  ZVTool::MoveUI(gameObject(), false, true);
}

ScheduledEventPrestigeProgress::Tier ScheduledEventPrestigeProgress::PlayerTier() {
  VIPModel* vip = VIPModel::instance();
  // A missing VIP model counts as free, the same as a player without VIP standing.
  if (!vip || vip->IsPlayerCheap()) return Tier::Free;
  return vip->VIPLevel == 5 ? Tier::Vip : Tier::Paid;
}

// Both parts are shares of the VIP cap. With 3 uses, a player cap of 5 and a VIP cap of 10 the
// result is 0.3 filled and 0.5 unlocked; 12 uses would be clamped to 1.
ScheduledEventPrestigeProgress::Bar ScheduledEventPrestigeProgress::Fractions(int uses, int playerCap,
                                                                              int vipCap) {
  // Guards the division against a zero or negative cap and returns the same values as a default
  // Bar.
  if (vipCap < 1) return {1, 0};
  // Held as a double so that 3 / 10 gives 0.3 and not the integer 0.
  const double cap = vipCap;
  return {std::clamp(uses / cap, 0.0, 1.0), std::clamp(playerCap / cap, 0.0, 1.0)};
}

void ScheduledEventPrestigeProgress::Awake() {
  Follow(this, connections_);
  Init();
}

void ScheduledEventPrestigeProgress::Init() {
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = Visuals();
  if (!m || !data) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  const ParsedScheduledEventInfo info = m->GetCurrentEventInfo();
  const Tier tier = PlayerTier();
  // The counter runs against the cap of the player's own tier, while the bar further down is
  // measured against the VIP cap.
  const int cap = tier == Tier::Free ? info.MaxPrestigesFree
                  : tier == Tier::Vip ? info.MaxPrestigesVip
                                      : info.MaxPrestigesPaid;
  SetText(progressBarTitleText, L(data->BonusEventPanelProgressBarTitle));
  SetText(counterText, Counter(m->CurrentEventUses, cap));
  // What the next tier would add, in the tier's colour.
  auto boost = [](const char* colour, int more) {
    return std::string("<color=#") + colour + ">+" + std::to_string(more) + "</color>";
  };
  std::string desc;
  if (tier == Tier::Vip) {
    desc = L(data->prestigeProgressDescVip);
  } else if (tier == Tier::Free) {
    // The gain is the difference to the next tier's cap: with 3 free and 5 paid prestiges the text
    // shows +2.
    desc = LocalizationModel::GetLocalizedStringFormat(
        data->prestigeProgressDescFree, boost("7FD1FFFF", info.MaxPrestigesPaid - info.MaxPrestigesFree));
  } else {
    desc = LocalizationModel::GetLocalizedStringFormat(
        data->prestigeProgressDescPaid, boost("FFC83DFF", info.MaxPrestigesVip - info.MaxPrestigesPaid));
  }
  SetText(vipDescText, desc);
  bar = Fractions(m->CurrentEventUses, cap, info.MaxPrestigesVip);
  ScaleX(barProgress, bar.filled);
  // The cover takes what the player's tier leaves locked: with 0.5 unlocked it is scaled to 0.5,
  // and at the VIP cap to 0.
  ScaleX(lockedBarCover, 1 - bar.unlocked);
  // For a VIP player the own cap is the VIP cap, so there is no border between open and locked
  // parts to mark.
  if (platform::GameObject* divider = barDivider.Get()) divider->SetActive(tier != Tier::Vip);
}
