/*
 * Runs the rows that show and use the perks in the player's tab, and builds them when the scene
 * starts. Model, language, clan, stage and tab events lead to Refresh, which redraws a row from
 * the current records. A press goes through PerkButtonHandler to a stacking or confirmation panel,
 * then to TryActivatePerk, and the model's answer comes back through OnPerkActivationResponse to
 * EnablePerkUseAgain. Two flags steer the drawing: blockingClicks stops Refresh altogether, and
 * isTryingToActivate holds a timed perk's button grey while a use is pending. The running timer
 * and the reuse block share one routine tag per perk.
 */
#include "skills/ui/PerkListItemScript.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/ui/PerkStackingPanelScript.h"
#include "skills/SkillArt.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarEvents.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr float kRefreshDelay = 0.1f;
constexpr float kTimerStep = 0.5f;
// After a use that the row cannot show as a running timer, the button stays grey this long.
constexpr float kReenableDelay = 3.0f;
constexpr const char* kReenableCall = "EnablePerkUseAgain";
constexpr const char* kRefreshCall = "Refresh";

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

std::string Title(PerkID id) {
  return Loc("PERK_TITLE_" + std::string(EnumName(id)));
}

// The bonus totals the perks' gold and texts are made of.
bool RefreshesOn(BonusType type) {
  switch (type) {
    case BonusType::AutoBuyHeroesMultDuringMakeItRain:
    case BonusType::BossGoldx10Chance:
    case BonusType::ChestAmount:
    case BonusType::ChestGoldx10Chance:
    case BonusType::GoldAll:
    case BonusType::GoldBoss:
    case BonusType::Goldx10Chance:
    case BonusType::JackpotGold:
    case BonusType::JackpotGoldChance:
    case BonusType::SkillTreeChestAmount:
    case BonusType::SkillTreeGoldAll:
    case BonusType::SkillTreeGoldBoss:
    case BonusType::UnskilledGold: return true;
    // PerkMaxLevel lands here as well: its handler in Awake switches the fourth pip and needs no
    // redraw of the texts.
    default: return false;
  }
}

// The local static exists from the first call, so a row can add itself whatever the start-up
// order. The list holds handles and doesn't own the rows; a handle whose row is gone gives null.
std::vector<platform::Handle<PerkListItemScript>>& Rows() {
  static std::vector<platform::Handle<PerkListItemScript>> rows;
  return rows;
}

// Returns a copy, so a caller that wants the current timer or stack count must ask again. Without
// a model it is a default record that carries just the id, which spares the callers a null check.
ActivePerkInfo RecordOf(PerkID id) {
  ActivePerkModel* timed = ActivePerkModel::instance();
  if (!timed) {
    ActivePerkInfo empty;
    empty.ID = id;
    return empty;
  }
  return timed->GetPerkInfo(id);
}

}  // namespace

std::string PerkListItemScript::ActiveText() {
  // A step smaller than the button's other labels, so the word fits the face.
  return "<size=80%>" + Loc("ACTIVE");
}

// Entries of destroyed rows are removed first, so the handles are live at the time of the call.
// The result refers to the shared list itself, which changes when a row awakes or is destroyed, so
// don't create or destroy rows while looping over it.
const std::vector<platform::Handle<PerkListItemScript>>& PerkListItemScript::AllRows() {
  auto& rows = Rows();
  std::erase_if(rows, [](const auto& row) { return !row.Get(); });
  return rows;
}

void PerkListItemScript::Awake() {
  Rows().emplace_back(this);
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { Refresh(); }));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // A language change before the game has loaded needs no redraw, because the GameLoaded step
    // joined above draws the row in the language set by then.
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) {
      if (GameLoaded()) Refresh();
    }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(perks->PerkCreditsChangedDelegate.Connect([this](PerkID id, int) {
      if (id == perkID) Refresh();
    }));
    connections_.push_back(perks->PerkCooldownDelegate.Connect([this](PerkID id) { PerkCooldown(id); }));
  }
  if (ActivePerkModel* timed = ActivePerkModel::instance()) {
    // The model reports each perk's changes to all rows, so a row first checks the id. Refresh
    // leaves the pips alone, which is why they are updated separately.
    connections_.push_back(timed->perkStatusChangedDelegate.Connect([this](const ActivePerkInfo& info) {
      if (info.ID != perkID) return;
      UpdateStackPips();
      Refresh();
    }));
  }
  SkillHooks& skills = SkillHooks::Get();
  connections_.push_back(skills.connectClanJoinedOrLeft([this] {
    if (GameLoaded()) Refresh();
  }));
  // A new stage redraws the row just while the player's tab is open. What a closed tab misses is
  // caught up by the tab switch handler below.
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) {
    MenuBar* menu = MenuBar::instance();
    if (menu && menu->activeTab == Tab::TabPlayer) Refresh();
  }));
  connections_.push_back(MenuBarEvents::Get().connectTabSwitchStart([this](int tab) {
    if (tab == static_cast<int>(Tab::TabPlayer)) Refresh();
  }));
  PerkScreenHooks& hooks = PerkScreenHooks::Get();
  connections_.push_back(hooks.connectHolidayProgress([this] { Refresh(); }));
  connections_.push_back(hooks.connectVipPointsChanged([this] { Refresh(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type == BonusType::PerkMaxLevel) UpdateFourthPip();
      if (RefreshesOn(type)) ScheduleRefresh();
    }));
  }
  // This call is what connects the button to PerkButtonHandler. Without it a press would do
  // nothing.
  BlockClicks(false);
  if (platform::GameObject* s = spinner.Get()) s->SetActive(false);
  UpdateFourthPip();
  UpdateStackPips();
  // Rows made after the load draw at once.
  if (GameLoaded()) Refresh();
}

// RefreshTimedPerk starts no timer on a hidden row, so a perk that is still running gets its
// countdown back here.
void PerkListItemScript::OnEnable() {
  if (GameLoaded()) Refresh();
}

// The connections and the click handler capture this, so they go first. The row then takes itself
// off the shared list, along with any entries that are already dead.
void PerkListItemScript::OnDestroy() {
  connections_.clear();
  click_ = {};
  std::erase_if(Rows(), [this](const auto& row) { return !row.Get() || row.Get() == this; });
}

bool PerkListItemScript::GameLoaded() const {
  return LoadChain::Reached(LoadStep::GameLoaded);
}

// PerkTimer and ReuseBlock both run under this tag and both write the button's label. Stopping the
// tag before starting either one keeps them from writing over each other.
std::string PerkListItemScript::TimerTag() const {
  return "perk_timer_" + std::string(EnumName(perkID));
}

void PerkListItemScript::SetFace(const char* face) {
  if (platform::Sprite* s = perkButtonSprite.Get()) s->SetSprite(face);
}

// SetPerkCostText reads this flag back to choose between USE and the active text, so a caller that
// wants the right label sets the flag first.
void PerkListItemScript::SetButtonEnabled(bool enabled) {
  if (platform::Button* b = perkButton.Get()) b->interactable = enabled;
}

void PerkListItemScript::ScheduleRefresh() {
  Invoke(kRefreshCall, kRefreshDelay, [this] { Refresh(); });
}

void PerkListItemScript::UpdateStackPips() {
  const int stacks = RecordOf(perkID).stackCount;
  for (size_t i = 0; i < stackCounter.size(); ++i) {
    if (platform::Sprite* pip = stackCounter[i].Get()) {
      // Pips count from 0: with two stacks, pips 0 and 1 take the active colour and the others the
      // disabled one.
      pip->color = static_cast<int>(i) < stacks ? activeIconColor : disabledIconColor;
    }
  }
}

void PerkListItemScript::UpdateFourthPip() {
  PerkModel* perks = PerkModel::instance();
  if (platform::GameObject* pip = fourthPipGO.Get()) pip->SetActive(perks && perks->ExtraPerkUnlocked());
}

std::string PerkListItemScript::Description() const {
  const ActivePerkInfo record = RecordOf(perkID);
  PerkModel* perks = PerkModel::instance();
  const std::string text = Loc("PERK_DESC_" + std::string(EnumName(perkID)));
  // The duration is in seconds and the texts speak of hours: 7200 gives 2.
  const float hours = record.GetDuration() / 3600.0f;
  switch (perkID) {
    case PerkID::MakeItRain:
      // The second value is shown as a whole number. In the default rounding mode nearbyint sends
      // halves to the even neighbour, so 2.5 reads 2 and 3.5 reads 4.
      return ZVTool::Format(
          text, ZVTool::ShowDoubleInShortString(perks ? perks->GetMakeItRainGold() : ZVDouble(0)),
          static_cast<long long>(std::nearbyint(static_cast<float>(record.GetBonusAmountA()))));
    case PerkID::ClanMakeItRain:
      return ZVTool::Format(
          text, ZVTool::ShowDoubleInShortString(perks ? perks->GetClanCrateGold() : ZVDouble(0)));
    case PerkID::ManaPotion:
      // The first bonus is written as a multiplier with two decimals: 1.5 reads 1.50x.
      return ZVTool::Format(text, ZVTool::Format("{0:0.00}", record.GetBonusAmountA()) + "x",
                            record.GetFormattedBonusB(), hours);
    case PerkID::Doom:
      return ZVTool::Format(text, record.GetFormattedBonusA(), record.GetBonusAmountB(), hours);
    default:
      return ZVTool::Format(text, record.GetFormattedBonusA(), record.GetFormattedBonusB(), hours);
  }
}

void PerkListItemScript::SetPerkCostText() {
  PerkModel* perks = PerkModel::instance();
  if (perkID == PerkID::VideoAllDamage) {
    const PerkScreenHooks& hooks = PerkScreenHooks::Get();
    // The VIP skip is named even when the season pass would skip the video too.
    if (hooks.vipSkipsVideoAllDamage()) {
      Write(perkCostText, "<sprite name=vip> " + Loc("FREE"));
    } else if (hooks.seasonPassSkipsAds()) {
      Write(perkCostText, "<sprite name=season_pass> " + Loc("FREE"));
    } else {
      Write(perkCostText, "<sprite name=video> " + Loc("VIDEO_PERK_WATCH_VIDEO"));
    }
  } else {
    const int credits = perks ? perks->GetPerkCredits(perkID) : 0;
    // Credits go before diamonds: with 3 credits the label gives the amount left, and at 0 it
    // gives the diamond price. Without a model both the credits and the price read 0.
    if (credits <= 0) {
      Write(perkCostText, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) +
                              std::to_string(perks ? perks->GetPerkCost(perkID) : 0));
    } else {
      Write(perkCostText, ZVTool::Format(Loc("AMOUNT_LEFT"), credits));
    }
  }
  platform::Button* b = perkButton.Get();
  // The label follows the button's state at this moment. EnablePerkUseAgain and ReuseBlock
  // therefore switch the button on before they get here.
  Write(perkButtonText, b && b->interactable ? Loc("USE") : ActiveText());
}

void PerkListItemScript::Refresh() {
  // While clicks are blocked, whatever SetCostText and SetButtonText wrote stays in place.
  // BlockClicks(false) doesn't redraw by itself, so the usual texts come back with the next
  // Refresh.
  if (blockingClicks) return;
  if (platform::Sprite* icon = perkIcon.Get()) {
    icon->SetSprite(std::string(EnumName(perkID)));
  }
  Write(perkTitleText, Title(perkID));
  Write(perkDescriptionText, Description());
  SetPerkCostText();
  if (perkID != PerkID::ClanMakeItRain) {
    RefreshTimedPerk();
    return;
  }
  // The clan perk has three faces: usable in a clan, grey with the unlock stage while clans are
  // locked, and otherwise a reminder to join with the cost hidden. The first case shows the cost
  // again because the reminder may have hidden it.
  if (SkillHooks::Get().isInClan()) {
    Show(perkCostText, true);
    pressAnimationEnabled = true;
    // Back from the locked face once in a clan, unless a use is out or blocked.
    if (!isTryingToActivate && !IsOwnRoutineWithTagRunning(TimerTag())) SetFace("buttonGreenBig");
  } else if (!PerkScreenHooks::Get().clansUnlocked()) {
    Write(perkButtonText, ZVTool::Format(Loc("CLAN_UNLOCK_STAGE"), ServerVarsModel::unlockStageClan));
    pressAnimationEnabled = false;
    SetFace("grayButtonBig");
  } else {
    Show(perkCostText, false);
    Write(perkButtonText, Loc("CLAN_REMINDER_TITLE"));
    SetFace("buttonGreenBig");
    pressAnimationEnabled = true;
  }
}

void PerkListItemScript::RefreshTimedPerk() {
  // Events can cause a refresh while the model's answer is still pending. This branch keeps them
  // from switching the button on again before it arrives.
  if (isTryingToActivate) {
    SetButtonEnabled(false);
    SetFace("grayButtonBig");
    return;
  }
  SetButtonEnabled(true);
  SetFace(perkID == PerkID::VideoAllDamage ? "buttonBlueBig" : "buttonGreenBig");
  // The old countdown is stopped before a new one starts, so repeated refreshes leave a single
  // timer writing the label.
  StopOwnRoutinesWithTag(TimerTag());
  // A hidden row's timer starts when the row shows again (OnEnable refreshes it).
  if (!gameObject()->activeInHierarchy()) return;
  if (RecordOf(perkID).status == PerkStatus::Enabled) StartRoutine(TimerTag(), PerkTimer());
}

// The record is read again at each step, so a longer or newly stacked perk shows its new time
// within half a second. The loop ends once the status is no longer Enabled and writes nothing on
// its way out; the next refresh sets the label.
platform::Routine PerkListItemScript::PerkTimer() {
  while (true) {
    const ActivePerkInfo record = RecordOf(perkID);
    if (record.status != PerkStatus::Enabled) break;
    Write(perkButtonText,
          ZVTool::ShowTimeSpanHoursMinutesSeconds(TimeSpan::FromSeconds(record.GetTimer(1))));
    co_await platform::WaitForSeconds{kTimerStep};
  }
}

// The old connection is dropped first, so unblocking twice still leaves one handler and a press
// counts once. Blocking leaves the button's look and its interactable flag as they are.
void PerkListItemScript::BlockClicks(bool block) {
  blockingClicks = block;
  click_ = {};
  if (platform::Button* b = perkButton.Get(); b && !block) {
    click_ = b->onClick.Connect([this] { PerkButtonHandler(); });
  }
}

// Takes a localization id, not a finished text. Call BlockClicks(true) first if the text has to
// survive the next Refresh.
void PerkListItemScript::SetCostText(const std::string& id) {
  Write(perkCostText, Loc(id));
}

void PerkListItemScript::SetButtonText(const std::string& id) {
  Write(perkButtonText, Loc(id));
}

// Gives the row's place in the tab's content as a fraction of its height, measured from the
// bottom. The last line comes to (p + c) / h: with h 20, p 4 and two visible rows below this one,
// c is 0.6 + 2 * 1.7 = 4, and the result is 0.4. Without a tab or a height it returns 0, which
// also avoids dividing by zero.
float PerkListItemScript::GetNormalizedPositionInScrollList() const {
  MenuBar* menu = MenuBar::instance();
  platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr;
  const float h = content ? content->sizeDelta.y : 0;
  if (h <= 0) return 0;
  const float p = PerkScreenHooks::Get().prestigeGroupHeight();
  // The tab's own list of its rows; without the tab, the rows as they were built.
  std::vector<platform::Component*> rows;
  if (PlayerTabScript* tab = PlayerTabScript::instance()) {
    rows = tab->GetPerkListItems();
  } else {
    for (const auto& row : AllRows()) rows.push_back(row.Get());
  }
  float c = 0.6f;
  // Walks up from the last row and stops at this one. A row that isn't in the list, such as the
  // video perk's, never stops the loop, so all visible rows of the list count as below it.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    platform::Component* row = *it;
    if (row == this) break;
    if (row && row->gameObject()->activeInHierarchy()) c += 1.7f;
  }
  return 1 - (h - (p + c)) / h;
}

void PerkListItemScript::PerkButtonHandler() {
  if (blockingClicks) return;
  PlaySkillSound("TapButton1");
  if (perkID != PerkID::ClanMakeItRain) {
    // The panel may outlive the row, so the callback holds a handle and does nothing if the row is
    // gone by the time the player confirms.
    platform::Handle<PerkListItemScript> self(this);
    PanelFactory::CreatePerkStackingPanel(perkID, [self] {
      if (PerkListItemScript* row = self.Get()) row->TryActivatePerk();
    });
    return;
  }
  if (SkillHooks::Get().isInClan()) {
    PerkModel* perks = PerkModel::instance();
    const int credits = perks ? perks->GetPerkCredits(perkID) : 0;
    const std::string title = Title(perkID);
    // The question matches what the use will take: diamonds with the price when there are no
    // credits, otherwise just a confirmation of use.
    const std::string text =
        credits <= 0 ? ZVTool::Format(Loc("PERK_BUY_CONFIRMATION_DIAMOND"), title,
                                      perks ? perks->GetPerkCost(perkID) : 0,
                                      ZVConst::COLORHEX_PERK_GREEN, "</color>",
                                      ZVConst::TEXT_SPRITE_DIAMOND(), "")
                     : ZVTool::Format(Loc("PERK_USE_CONFIRMATION"), title,
                                      ZVConst::COLORHEX_PERK_GREEN, "</color>");
    platform::Handle<PerkListItemScript> self(this);
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateSmallConfirmationPanel("PERKS", text, [self](PanelScript*) {
        if (PerkListItemScript* row = self.Get()) row->TryActivatePerk();
      });
    }
  } else if (PerkScreenHooks::Get().clansUnlocked()) {
    PerkScreenHooks::Get().openClanMainPanel();
  }
}

void PerkListItemScript::TryActivatePerk() {
  PerkModel* perks = PerkModel::instance();
  // One request at a time: a second confirmation is ignored until EnablePerkUseAgain clears the
  // flag.
  if (!perks || isTryingToActivate) return;
  if (platform::GameObject* s = spinner.Get()) {
    s->transform()->SetLocalEulerAngles({0, 0, 0});
    s->SetActive(true);
    // Update puts itself to sleep while the spinner is hidden, so it has to be woken here or the
    // spinner would stand still.
    SetUpdateIdle(false);
  }
  Show(perkButtonText, false);
  SetButtonEnabled(false);
  // The flag and the grey face are set before the model is called. If the answer came back during
  // the call, setting them afterwards would undo EnablePerkUseAgain and leave the row stuck.
  isTryingToActivate = true;
  SetFace("grayButtonBig");
  platform::Handle<PerkListItemScript> self(this);
  perks->TryActivatePerk(perkID, [self](bool success) {
    if (PerkListItemScript* row = self.Get()) row->OnPerkActivationResponse(success);
  });
}

void PerkListItemScript::OnPerkActivationResponse(bool success) {
  PerkScreenHooks& hooks = PerkScreenHooks::Get();
  if (success) {
    ActivePerkModel* timed = ActivePerkModel::instance();
    const ActivePerkInfo* running = timed ? timed->GetActivatedPerkInfo(perkID) : nullptr;
    // The clan perk holds the grey face after each success, Make It Rain just when its stack is
    // full. isTryingToActivate stays true for those seconds, so the spinner keeps turning and
    // further uses are refused.
    const bool holdGrey = perkID == PerkID::ClanMakeItRain ||
                          (perkID == PerkID::MakeItRain && running && running->IsMaxStack());
    if (holdGrey) {
      Invoke(kReenableCall, kReenableDelay, [this] { EnablePerkUseAgain(); });
    } else {
      EnablePerkUseAgain();
    }
    hooks.logPerkUsage(perkID, running ? running->stackCount : 1);
  } else {
    EnablePerkUseAgain();
  }
  // The video placement is logged for failures too, unlike the perk usage above, which is logged
  // on success alone.
  if (perkID == PerkID::VideoAllDamage) hooks.logVideoAllDamagePlacement(success);
}

void PerkListItemScript::EnablePerkUseAgain() {
  if (platform::GameObject* s = spinner.Get()) s->SetActive(false);
  Show(perkButtonText, true);
  // The flag must be cleared before RefreshTimedPerk, which would otherwise take its early return
  // and leave the button grey.
  isTryingToActivate = false;
  RefreshTimedPerk();
  // Without a running timer the label follows the button again.
  if (!IsOwnRoutineWithTagRunning(TimerTag())) SetPerkCostText();
}

void PerkListItemScript::PerkCooldown(PerkID id) {
  // The other perks have no reuse block and ignore this event.
  if (id != perkID || (id != PerkID::MakeItRain && id != PerkID::ClanMakeItRain)) return;
  SetButtonEnabled(false);
  SetFace("grayButtonBig");
  StopOwnRoutinesWithTag(TimerTag());
  StartRoutine(TimerTag(), ReuseBlock());
}

// Counts frame time down from the delay, which is read once at the start. A delay of 0 skips the
// loop and frees the button at once.
platform::Routine PerkListItemScript::ReuseBlock() {
  Write(perkButtonText, ActiveText());
  float left = perkReuseDelaySeconds;
  while (left > 0) {
    co_await platform::NextFrame{};
    left -= platform::Time::deltaTime();
  }
  // The button is switched on before Refresh because the clan perk's branch there never does so,
  // and because the label is chosen from this flag.
  SetButtonEnabled(true);
  SetFace("buttonGreenBig");
  Refresh();
}

void PerkListItemScript::Update() {
  platform::GameObject* s = spinner.Get();
  // Only TryActivatePerk shows the spinner again: until then the frame's pass steps over the row.
  if (!s || !s->activeSelf()) {
    SetUpdateIdle(true);
    return;
  }
  const platform::Vector3 e = s->transform()->localEulerAngles();
  // One full turn a second at any frame rate: a frame of 0.05 seconds turns the spinner by 18
  // degrees.
  s->transform()->SetLocalEulerAngles({e.x, e.y, e.z - 360 * platform::Time::deltaTime()});
}

// ---- the row's objects ----

PerkListItemScript* BuildPerkListItem(platform::GameObject* parent, float top, PerkID id) {
  using namespace ScreenKit;
  using platform::GameObject;
  constexpr float kHeight = kPerkRowHeight;
  constexpr float kWidth = 10.4f;
  platform::DeferAwakeScope defer;
  GameObject* row = Row(parent, "PerkListItem" + std::string(EnumName(id)), top, {kWidth, kHeight});
  auto* item = row->AddComponent<PerkListItemScript>();
  // Awake reads the id, the pips and the button, so they have to be in place by the time it runs.
  item->perkID = id;
  Frame(row, "listRow", {kWidth, kHeight});
  GameObject* iconGo = Child(row, "PerkIcon", {-4.4f, 0.12f, -0.1f});
  item->perkIcon = Box(iconGo, SkillArt::Collection(), EnumName(id).data(), {1.1f, 1.1f},
                       platform::Color::White());
  // The stack pips under the icon; the fourth shows once the fourth stack is unlocked.
  for (int i = 0; i < PerkModel::MAX_PERK_STACK; ++i) {
    // The offsets centre four pips under the icon at x -4.4: the first sits at -4.79, the last at
    // -4.01, with 0.26 between neighbours.
    GameObject* pip = Child(row, "StackPip" + std::to_string(i + 1),
                            {-4.4f - 0.39f + 0.26f * static_cast<float>(i), -0.6f, -0.1f});
    item->stackCounter.emplace_back(
        Box(pip, "UICollection", "circle", {0.18f, 0.18f}, item->disabledIconColor));
    if (i == PerkModel::MAX_PERK_STACK - 1) item->fourthPipGO = pip;
  }
  item->perkTitleText = Text(row, "TitleText", {-1.2f, 0.5f, -0.1f}, {4.8f, 0.44f}, 0.28f,
                             platform::TextAnchor::MiddleLeft);
  item->perkDescriptionText = Text(row, "DescriptionText", {-1.2f, -0.2f, -0.1f}, {4.8f, 0.9f},
                                   0.19f, platform::TextAnchor::MiddleLeft);
  GameObject* button = Child(row, "PerkButton", {3.55f, 0, -0.1f});
  item->perkButtonSprite =
      Sliced(button, SkillArt::Collection(), "buttonGreenBig", {2.9f, 1.3f}, {0.5f, 0.5f});
  item->perkButton = HitArea(button, {2.9f, 1.3f}, {0, 0});
  item->perkButtonText = Text(button, "ButtonText", {0, 0.22f, -0.1f}, {2.7f, 0.5f}, 0.26f,
                              platform::TextAnchor::MiddleCenter);
  item->perkCostText = Text(button, "CostText", {0, -0.3f, -0.1f}, {2.7f, 0.42f}, 0.22f,
                            platform::TextAnchor::MiddleCenter);
  GameObject* spin = Child(button, "Spinner", {0, 0, -0.2f});
  Box(spin, "HUDCollection", "spinner", {0.6f, 0.6f}, platform::Color::White());
  spin->SetActive(false);
  item->spinner = spin;
  return item;
}

namespace {

// The tab's six rows in its own order, which its tutorial scroll counts by; the video perk's
// row, which the tab does not list, above them.
constexpr PerkID kRowOrder[] = {PerkID::VideoAllDamage, PerkID::PowerOfSwipe, PerkID::DoubleDamage,
                                PerkID::MakeItRain,     PerkID::ManaPotion,   PerkID::Doom,
                                PerkID::ClanMakeItRain};

// The perks' rows follow the passive skills' rows in the player's list; the tab learns where
// each of its rows is.
void BuildPerkRowsInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr;
  if (!content) return;
  constexpr float kGap = 0.1f;
  platform::GameObject* holder = platform::GameObject::Create("PerkRows", content->gameObject());
  holder->SetLayer(content->gameObject()->layer());
  auto* rect = holder->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  // The holder hangs from the top of the content, moved down by the content's present height, so
  // the perks start where the earlier rows end. This has to be read before the content grows
  // below.
  rect->anchoredPosition = {0, -content->sizeDelta.y};
  float top = 0;
  PlayerTabScript* tab = PlayerTabScript::instance();
  for (PerkID id : kRowOrder) {
    PerkListItemScript* row = BuildPerkListItem(holder, top, id);
    // The video perk is left out because the tab counts its own six rows for scrolling, and one
    // more would shift that count.
    if (tab && id != PerkID::VideoAllDamage) tab->SetPerkListItem(id, row);
    top += kPerkRowHeight + kGap;
  }
  rect->sizeDelta = {10.4f, top};
  // The content grows by the height of all the rows, including the gap after the last one, so
  // whatever is added next can start at the new bottom in the same way.
  content->sizeDelta = {content->sizeDelta.x, content->sizeDelta.y + top};
}

}  // namespace

// The perks' rows hang below the passive skills' rows; they read the perk models.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("ActivePerkModel", "PerkModel",
                                        "PassiveSkillListItemScript"),
                      PerkListItemScript, BuildPerkRowsInMenuBar);
