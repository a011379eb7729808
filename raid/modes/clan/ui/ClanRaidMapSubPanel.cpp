/*
 * Lets a clan browse raid tiers, choose a level from a grid of slots and ask the server for a
 * preview of it, which opens the confirmation panel. The factory at the end checks for a clan and
 * valid raid data, instantiates the template built here and calls Init. The page turns on
 * tierBeingBrowsed and selectedLevel: SetTierBeingBrowsed changes the tier, OnRaidLevelInspected
 * the level, and both redraw what depends on them. Slot taps reach the page through one static
 * event shared by all slots. The page does not destroy itself; it raises DestroyMainPanelDelegate
 * when it should close.
 */
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"

#include <algorithm>

#include "clan/ClanModel.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/screens/ScreenKit.h"
#include "raid/RaidAreaModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/clan/ClanRaidPreview.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/MasterTierScreens.h"
#include "server/api/RaidsAPI.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kLog = "raid";
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kGreen{0.3f, 0.62f, 0.35f, 1};

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

// The caption is optional: pass null to leave it. Otherwise the handle is overwritten with the
// button's label, so it can be filled with text or kept by the page.
platform::Button* MakeButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, platform::Color tint,
                             Handle<RichTextLabel>* caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (caption) *caption = Handle<RichTextLabel>(go->GetComponentInChildren<RichTextLabel>());
  return go->GetComponent<platform::Button>();
}

// May be null, so callers test it, or a record found through it, before use.
const RaidLevelModel* Levels() {
  return RaidLevelModel::instance();
}

// All pieces are sized and placed as fractions of the slot, so one builder serves both the 1.0 by
// 0.75 grid slots and the larger 1.3 by 0.95 picture of the chosen level. The pieces are layered
// by z, from -0.01 for the border to -0.06 for the lock.
GameObject* BuildSlot(GameObject* parent, const std::string& name, platform::Vector2 size) {
  GameObject* go = PanelTemplates::AddButton(parent, name, {0, 0, -0.5f}, size, kGreen);
  auto* slot = go->AddComponent<RaidLevelUISlot>();
  slot->button = Handle<platform::Button>(go->GetComponent<platform::Button>());
  // The button's own caption becomes the level number and is moved off centre; on a 1.0 by 0.75
  // slot it lands at -0.3, 0.21.
  slot->numberText = Handle<RichTextLabel>(go->GetComponentInChildren<RichTextLabel>());
  if (RichTextLabel* number = slot->numberText.Get())
    number->transform()->SetLocalPosition({-size.x * 0.3f, size.y * 0.28f, -0.04f});
  GameObject* border = AddGroup(go, "InnerBorder", {0, 0, -0.01f});
  // Plain white, because RaidLevelUISlot::Init tints it with the area's border colour.
  slot->innerBorder = ScreenKit::Box(border, "UICollection", "white", {size.x * 0.9f, size.y * 0.86f},
                                     platform::Color::White());
  GameObject* picture = AddGroup(go, "Icon", {0, 0, -0.02f});
  // The picture named here is a starting one; Init replaces it once the slot's area is known.
  slot->icon = ScreenKit::Box(picture, "RaidMasterTierCollection", "Area1_1", {size.x * 0.8f, size.y * 0.74f},
                              platform::Color::White());
  GameObject* check = AddGroup(go, "Checkmark", {size.x * 0.32f, -size.y * 0.26f, -0.05f});
  ScreenKit::Box(check, "AchievementCollection", "checkmark", {size.y * 0.34f, size.y * 0.34f}, platform::Color::White());
  slot->checkmark = check;
  GameObject* lock = AddGroup(go, "LockOverlay", {0, 0, -0.06f});
  ScreenKit::Box(lock, "HelperMasteryCollection", "masteryLock", {size.y * 0.45f, size.y * 0.45f}, platform::Color::White());
  slot->lockOverlay = lock;
  GameObject* scrolls = AddGroup(go, "ScrollCount", {size.x * 0.28f, size.y * 0.3f, -0.05f});
  slot->scrollCountGroup = scrolls;
  slot->scrollCountText = AddText(scrolls, "Count", {0, 0, 0}, {size.x * 0.4f, size.y * 0.3f}, size.y * 0.2f);
  PanelTemplates::DrawWithPanel(go);
  return go;
}

// The top of the level area; the master-tier strip takes its upper part while it shows.
constexpr float kLevelAreaTop = 1.9f;

GameObject* BuildMap(GameObject* parent) {
  // The scope lasts for the whole build, so the page's handles are filled before it ends.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidMapSubPanel", parent);
  auto* page = root->AddComponent<ClanRaidMapSubPanel>();
  page->tierText = AddText(root, "Tier", {0, 2.3f, -0.1f}, {3, 0.4f}, 0.22f);
  // Catches captions that are set once and never change. They are symbols and need no translation,
  // so the page keeps no handle to them.
  Handle<RichTextLabel> ignored;
  page->previousTierButton =
      MakeButton(root, "PreviousTier", {-2.2f, 2.3f, -0.1f}, {0.8f, 0.5f}, kGray, &ignored);
  SetText(ignored, "<");
  page->nextTierButton =
      MakeButton(root, "NextTier", {2.2f, 2.3f, -0.1f}, {0.8f, 0.5f}, kGray, &ignored);
  SetText(ignored, ">");
  // Where the next button stood: the master tier is the top, and its information is there.
  page->masterTierInfoButton =
      MakeButton(root, "MasterTierInfo", {2.2f, 2.3f, -0.1f}, {0.8f, 0.5f}, kBlue, &ignored);
  SetText(ignored, "?");
  // The slots hang below this group, so moving it shifts the whole grid. UpdateMasterTier does so
  // to make room for the strip.
  GameObject* area = AddGroup(root, "LevelSelect", {0, kLevelAreaTop, -0.1f});
  page->levelSelectRectTrans = area;
  GameObject* table = AddGroup(area, "Slots");
  page->slotTableHolder = table;
  page->selectionSprite = AddGroup(root, "Selection");
  // Beside the level's name, the chosen level large.
  GameObject* selected = BuildSlot(root, "SelectedArea", {1.3f, 0.95f});
  selected->transform()->SetLocalPosition({-1.85f, -1.5f, -0.1f});
  page->selectedAreaSprite = selected->GetComponent<RaidLevelUISlot>();
  page->levelName = AddText(root, "LevelName", {0.7f, -1.3f, -0.1f}, {3.4f, 0.35f}, 0.2f);
  page->areaName = AddText(root, "AreaName", {0.7f, -1.7f, -0.1f}, {3.4f, 0.3f}, 0.16f);
  page->startButtonCostText = AddText(root, "Cost", {-1.6f, -2.3f, -0.1f}, {2, 0.3f}, 0.16f);
  // Shares its row with the ineligible text below. UpdateStartBar shows one of them at most.
  page->startButton =
      MakeButton(root, "Start", {1.0f, -2.3f, -0.1f}, {2.6f, 0.7f}, kBlue, &page->startButtonText);
  page->startButtonSprite = page->startButton.Get()->GetComponent<platform::Sprite>();
  page->ineligibleText = AddText(root, "Ineligible", {0.8f, -2.3f, -0.1f}, {3.4f, 0.5f}, 0.14f);
  // Groups are placed by their centre, so half the strip's height is taken off to put its upper
  // edge at the top of the level area.
  GameObject* master = AddGroup(
      root, "MasterTierInfo",
      {0, kLevelAreaTop - ClanRaidMapSubPanel::kMasterTierStripHeight / 2, -0.1f});
  page->masterTierInfoGroup = master;
  page->leaderboardPrizeButton = MakeButton(master, "LeaderboardPrize", {0, 0, 0}, {4.4f, 0.45f},
                                            kBlue, &page->masterTierLeaderboardButtonText);
  return root;
}

// The index counts from 0 and the name from 1, so index 0 becomes Slot1. LayoutSlots scales
// against the 0.75 height given here, so the two must change together.
GameObject* BuildSlot(GameObject* parent, int index) {
  return BuildSlot(parent, "Slot" + std::to_string(index + 1), {1.0f, 0.75f});
}

// Registers the builder under the template path during static initialisation, which lets the
// factory below instantiate the page by that path.
const platform::TemplateRegistration kMap(ClanRaidMapSubPanel::kTemplatePath, &BuildMap);

}  // namespace

// ---- the level slot ----

platform::Event<RaidLevelUISlot*>& RaidLevelUISlot::OnRaidLevelSlotInspected() {
  // One event for all slots, created on first use. Listeners get the slot that was tapped and must
  // find out for themselves whether it is one of theirs.
  static platform::Event<RaidLevelUISlot*> event;
  return event;
}

void RaidLevelUISlot::Start() {
  if (platform::Button* b = button.Get()) {
    // IsClickable is read at the tap and not when connecting, so it can be changed at any time. A
    // locked slot still reports its tap: its level can be looked at but not started.
    tap_ = b->onClick.Connect([this] {
      if (!IsClickable) return;
      OnRaidLevelSlotInspected().Invoke(this);
      PlayTap();
    });
  }
}

// The connection's callback holds a bare this, so it must not outlast the slot.
void RaidLevelUISlot::OnDestroy() {
  tap_.Disconnect();
}

// Called again whenever the slot is given another tier or level, so what it shows or hides is set
// both ways. Without a level record the number and lock still update, the scroll count is hidden,
// and the picture and border stay as they were.
void RaidLevelUISlot::Init(int slotTier, int slotLevel, RaidTierLevelState slotState) {
  tier = slotTier;
  level = slotLevel;
  state = slotState;
  IsLocked = slotState == RaidTierLevelState::Locked;
  SetText(numberText, std::to_string(slotLevel));
  Show(lockOverlay, IsLocked);
  // A record can only come from a model that exists, so levels needs no second test where the icon
  // is set.
  const RaidLevelModel* levels = Levels();
  const RaidLevelInfo* record = levels ? levels->GetRaidLevelInfo(slotTier, slotLevel, false) : nullptr;
  const RaidAreaModel* areas = RaidAreaModel::instance();
  // A missing area keeps the slot's previous look.
  if (const RaidAreaInfo* area = record && areas ? areas->GetRaidAreaInfo(record->AreaID) : nullptr) {
    if (platform::Sprite* s = icon.Get()) s->SetSprite(levels->GetAreaIcon(slotTier, slotLevel, *area));
    if (platform::Sprite* s = innerBorder.Get()) s->SetColor(ZVTool::TryParseHtmlString(area->BorderColor));
  }
  if (scrollCountGroup.Get() && scrollCountText.Get()) {
    // Both kinds of scroll are shown as one sum: 2 and 3 give x5. A sum of 0 hides the group.
    const int count = record ? record->Prizes.ScrollPlayerReward + record->Prizes.FortuneScrollPlayerReward : 0;
    SetText(scrollCountText, "x" + std::to_string(count));
    Show(scrollCountGroup, record && count > 0);
  }
  // The lock and the checkmark mark two different states; a slot in any other state shows neither.
  Show(checkmark, slotState == RaidTierLevelState::Beaten);
}

void RaidLevelUISlot::DisplayNumber(bool show) {
  if (RichTextLabel* text = numberText.Get()) text->gameObject()->SetActive(show);
}

// ---- the page ----

void ClanRaidMapSubPanel::Start() {
  // Ties a button to a method of this page and keeps the connection with the others. A button
  // missing from the template is skipped.
  auto on = [this](const Handle<platform::Button>& b, void (ClanRaidMapSubPanel::*action)()) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([this, action] { (this->*action)(); }));
    }
  };
  on(previousTierButton, &ClanRaidMapSubPanel::OnPrevTier);
  on(nextTierButton, &ClanRaidMapSubPanel::OnNextTier);
  on(startButton, &ClanRaidMapSubPanel::OnStartButtonPressed);
  on(masterTierInfoButton, &ClanRaidMapSubPanel::OnMasterTierInfoPressed);
  on(leaderboardPrizeButton, &ClanRaidMapSubPanel::OnLeaderboardPrizePressed);
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance()) {
    connections_.push_back(master->SeasonInfoUpdatedDelegate.Connect(
        [this](bool reset) { MasterTierInfoUpdatedHandler(reset); }));
  }
  // This event is static and outlives the page, so its connection must be kept and dropped with
  // the rest.
  connections_.push_back(RaidLevelUISlot::OnRaidLevelSlotInspected().Connect(
      [this](RaidLevelUISlot* slot) { OnRaidLevelInspected(slot); }));
  if (ClanModel* clans = ClanModel::instance()) {
    // The delegate fires for joining as well as leaving, so the handler asks the model whether a
    // clan is left and closes the page only when there is none.
    connections_.push_back(clans->ClanJoinedOrLeftDelegate.Connect([this](const Clan*) {
      const ClanModel* m = ClanModel::instance();
      if (!m || !m->myClan) RaiseDestroy();
    }));
  }
  if (ClanRaidModel* raid = ClanRaidModel::instance()) {
    connections_.push_back(raid->OnRaidStateError.Connect([this] {
      if (PanelModel* panels = PanelModel::instance())
        panels->CreateAlertPanel("ERROR", "ERROR_RAID_DATA_INVALID");
      RaiseDestroy();
    }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // Rewriting the texts is enough: the slots hold numbers and pictures, which do not depend on
    // the language.
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
}

void ClanRaidMapSubPanel::OnDestroy() {
  connections_.clear();
}

// Only notifies the listeners. The page may still exist when this returns, so callers return
// straight after it or have nothing left to do.
void ClanRaidMapSubPanel::RaiseDestroy() {
  DestroyMainPanelDelegate.Invoke();
}

// True while a season runs and the clan has reached the end of the standard tiers. If the top
// standard tier were 4 with 30 levels, a clan at 4-30 or at any higher tier would qualify and one
// at 4-29 would not.
bool ClanRaidMapSubPanel::HasMasterTier() {
  const ClanModel* clans = ClanModel::instance();
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  const RaidLevelModel* levels = Levels();
  if (!clans || !clans->myClan || !master || !levels || !master->IsSeasonActiveAndRunning()) return false;
  const Clan& clan = *clans->myClan;
  const int top = levels->MaxStandardRaidTier;
  return clan.highestRaidTier > top ||
         (clan.highestRaidTier == top && clan.highestRaidLevel >= levels->GetNumberOfLevelsInTier(top));
}

void ClanRaidMapSubPanel::UpdateMasterTier() {
  const bool master = HasMasterTier();
  // The area loses the strip's height here and moves down by the same amount below, so its lower
  // edge stays put. LayoutSlots reads this height and therefore has to come after it.
  levelSelectHeight = expectedLevelSelectSize - (master ? kMasterTierStripHeight : 0.0f);
  if (GameObject* area = levelSelectRectTrans.Get()) {
    platform::Vector3 at = area->transform()->localPosition();
    // Worked out from the fixed top and not from the current position, so repeated calls do not
    // push the grid further down.
    at.y = kLevelAreaTop - (master ? kMasterTierStripHeight : 0.0f);
    area->transform()->SetLocalPosition(at);
  }
  Show(masterTierInfoGroup, master);
  LayoutSlots();
  UpdateTierLevelSelectionButtons();
}

// The slots in rows of four from the top of the level area, the rows sharing its height.
void ClanRaidMapSubPanel::LayoutSlots() {
  // Rounds up: with 4 columns, 10 slots would need (10 + 3) / 4 = 3 rows. The most slots possible
  // are used, not the present number, so the spacing stays the same from tier to tier.
  const int rows = (kMaxSlots + kSlotColumns - 1) / kSlotColumns;
  const float step = levelSelectHeight / static_cast<float>(rows);
  for (std::size_t i = 0; i < childSlots.size(); ++i) {
    RaidLevelUISlot* slot = childSlots[i].Get();
    if (!slot) continue;
    const int column = static_cast<int>(i) % kSlotColumns;
    const int row = static_cast<int>(i) / kSlotColumns;
    // Columns 0 to 3 stand at -1.8, -0.6, 0.6 and 1.8, and a row is centred in its share of the
    // height. Index 5 is column 1 of row 1, so it goes to x -0.6 and 1.5 steps below the top.
    slot->transform()->SetLocalPosition({-1.8f + 1.2f * static_cast<float>(column),
                                         -step * (static_cast<float>(row) + 0.5f), -0.5f});
    // Squeezes the height alone, so that a slot of 0.75 fills at most 85 percent of its step. A
    // step of 0.6 gives 0.51 / 0.75 = 0.68; a roomy step is capped at 1, so slots never grow.
    slot->transform()->SetLocalScale({1, std::min(1.0f, step * 0.85f / 0.75f), 1});
  }
}

// The next and information buttons stand in the same place, so exactly one of them is shown. The
// previous button is hidden only on tier 1 with the master tier open; without the master tier it
// stays on every tier.
void ClanRaidMapSubPanel::UpdateTierLevelSelectionButtons() {
  const RaidLevelModel* levels = Levels();
  const bool master = HasMasterTier();
  const bool top = master && levels && levels->IsMasterTier(tierBeingBrowsed);
  auto show = [](const Handle<platform::Button>& b, bool shown) {
    if (platform::Button* button = b.Get()) button->gameObject()->SetActive(shown);
  };
  show(previousTierButton, !master || tierBeingBrowsed != 1);
  show(nextTierButton, !top);
  show(masterTierInfoButton, top);
}

void ClanRaidMapSubPanel::MasterTierInfoUpdatedHandler(bool seasonReset) {
  UpdateMasterTier();
  const RaidLevelModel* levels = Levels();
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  const bool running = master && master->IsSeasonActiveAndRunning();
  // A plain update leaves the player's tier and level alone. The tier is set again on a season
  // reset, or when the master tier is being browsed and its season no longer runs;
  // SetTierBeingBrowsed then brings it into the range still offered.
  if (levels && (seasonReset || (levels->IsMasterTier(tierBeingBrowsed) && !running)))
    SetTierBeingBrowsed(std::min(tierBeingBrowsed, levels->GetMasterTier()));
}

void ClanRaidMapSubPanel::OnMasterTierInfoPressed() {
  PanelFactory::CreateMasterTierInfoPanel();
  PlayTap();
}

void ClanRaidMapSubPanel::OnLeaderboardPrizePressed() {
  PlayTap();
  PanelFactory::CreateClanGlobalMonthlyLeaderboardPanel();
}

// The order matters: UpdateMasterTier sets the height that new slots are laid out with,
// UpdateSlots creates the slots, and SetInitialLevel needs them to select one.
void ClanRaidMapSubPanel::Init() {
  // The large slot is not in childSlots, so a tap on it would be taken for an unknown slot and
  // clear the selection.
  if (RaidLevelUISlot* large = selectedAreaSprite.Get()) large->IsClickable = false;
  UpdateMasterTier();
  UpdateSlots();
  SetInitialLevel();
  UpdateText();
}

// Opens on the level of the raid in progress, or else on the one after the clan's highest. Without
// a clan or level data the selection stays as it is.
void ClanRaidMapSubPanel::SetInitialLevel() {
  const ClanModel* clans = ClanModel::instance();
  const RaidLevelModel* levels = Levels();
  if (!clans || !clans->myClan || !levels) return;
  const ClanRaidModel* raid = ClanRaidModel::instance();
  TierLevelKey key{1, 1};
  const RaidState state = raid ? raid->GetRaidState() : RaidState::None;
  if (raid && (state == RaidState::Preparation || state == RaidState::Active ||
               state == RaidState::Finalization)) {
    key = {raid->ClanRaidData->Tier, raid->ClanRaidData->Level};
  } else {
    key = levels->GetNextLevel(clans->myClan->highestRaidTier, clans->myClan->highestRaidLevel,
                               false);
  }
  SetTierBeingBrowsed(key.TierID);
  // SetTierBeingBrowsed has just selected the tier's first slot, so the wanted level is set after
  // it and its slot is inspected below.
  selectedLevel = key.LevelID;
  if (childSlots.empty()) return;
  // Level 7 is slot index 6. The clamp keeps a level beyond the slots that were built from reading
  // past the list.
  const int index = std::clamp(key.LevelID - 1, 0, static_cast<int>(childSlots.size()) - 1);
  OnRaidLevelInspected(childSlots[static_cast<std::size_t>(index)].Get());
}

// The one place that changes the tier. It ends by selecting the tier's first level, so a caller
// that wants another level must choose it afterwards.
void ClanRaidMapSubPanel::SetTierBeingBrowsed(int tier) {
  const RaidLevelModel* levels = Levels();
  // At least 1, even when the model reports no tiers, because std::clamp needs its upper bound to
  // be no less than its lower one.
  const int maxTier = levels ? std::max(1, levels->GetMaxTier()) : 1;
  tierBeingBrowsed = std::clamp(tier, 1, maxTier);
  // Cut to the new tier before UpdateText looks the level up: level 30 carried into a tier of 20
  // becomes 20 until the first slot is inspected below.
  if (levels)
    selectedLevel =
        std::min(selectedLevel, std::max(1, levels->GetNumberOfLevelsInTier(tierBeingBrowsed)));
  UpdateText();
  UpdateSlots();
  UpdateTierLevelSelectionButtons();
  if (!childSlots.empty()) OnRaidLevelInspected(childSlots.front().Get());
}

// Slots are created as needed and then reused. After a tier of 30, a tier of 20 refills the first
// 20 and hides the other ten.
void ClanRaidMapSubPanel::UpdateSlots() {
  const RaidLevelModel* levels = Levels();
  GameObject* table = slotTableHolder.Get();
  if (!levels || !table) return;
  const int n = std::min(kMaxSlots, levels->GetNumberOfLevelsInTier(tierBeingBrowsed));
  for (int i = 1; i <= std::max(n, static_cast<int>(childSlots.size())); ++i) {
    if (static_cast<int>(childSlots.size()) < i) {
      GameObject* go = BuildSlot(table, i - 1);
      RaidLevelUISlot* slot = go->GetComponent<RaidLevelUISlot>();
      if (!slot) {
        platform::LogError(kLog, "The level slot has no RaidLevelUISlot");
        // Going on would index a slot that was never added.
        break;
      }
      childSlots.emplace_back(slot);
      // Places the new slot, using the height UpdateMasterTier has already set.
      LayoutSlots();
    }
    RaidLevelUISlot* slot = childSlots[static_cast<std::size_t>(i - 1)].Get();
    if (!slot) continue;
    slot->gameObject()->SetActive(i <= n);
    // The slot must be in childSlots by now, since GetStateOfSlot reports Locked for an index
    // outside the list.
    if (i <= n) slot->Init(tierBeingBrowsed, i, GetStateOfSlot(i - 1));
  }
}

// Takes an index from 0 and asks for a level from 1. A missing raid model or an index without a
// slot counts as locked, so the doubtful cases cannot be started.
RaidTierLevelState ClanRaidMapSubPanel::GetStateOfSlot(int index) const {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  if (!raid || index < 0 || index >= static_cast<int>(childSlots.size()))
    return RaidTierLevelState::Locked;
  return raid->GetStateOfTierLevel(tierBeingBrowsed, index + 1);
}

// With no tier data the press is logged and the current tier stays.
void ClanRaidMapSubPanel::OnPrevTier() {
  PlayTap();
  const RaidLevelModel* levels = Levels();
  if (!levels || levels->GetNumberOfTiers() == 0) {
    platform::LogError(kLog, "No tiers detected! Check RaidLevelInfo for parsing errors.");
    return;
  }
  SetTierBeingBrowsed(levels->GetPreviousTier(tierBeingBrowsed, true));
  platform::LogInfo(kLog, "Tier being browsed: " + std::to_string(tierBeingBrowsed));
}

void ClanRaidMapSubPanel::OnNextTier() {
  PlayTap();
  const RaidLevelModel* levels = Levels();
  if (!levels || levels->GetMaxTier() == 0) {
    platform::LogError(kLog, "No tiers detected! Check RaidLevelInfo for parsing errors.");
    return;
  }
  // SetTierBeingBrowsed clamps the result, so the page cannot leave the range from tier 1 to the
  // highest tier.
  SetTierBeingBrowsed(levels->GetNextTier(tierBeingBrowsed, true));
}

// Serves both taps and the page's own selection. A null or foreign slot hides the marker and the
// large picture but leaves selectedLevel unchanged.
void ClanRaidMapSubPanel::OnRaidLevelInspected(RaidLevelUISlot* slot) {
  const auto found =
      std::find_if(childSlots.begin(), childSlots.end(),
                   [slot](const Handle<RaidLevelUISlot>& h) { return h.Get() == slot; });
  GameObject* selection = selectionSprite.Get();
  // The null test is needed beside the search, as a null slot would match a handle whose slot is
  // gone.
  if (!slot || found == childSlots.end()) {
    if (selection) selection->SetActive(false);
    if (RaidLevelUISlot* large = selectedAreaSprite.Get()) large->gameObject()->SetActive(false);
    return;
  }
  if (RaidLevelUISlot* large = selectedAreaSprite.Get()) large->gameObject()->SetActive(true);
  if (selection) {
    selection->SetActive(true);
    // The marker becomes the slot's child, so it follows when the grid is laid out again.
    selection->transform()->SetParent(slot->transform(), false);
  }
  // The place in the list gives the level: index 6 is level 7. The order of childSlots must
  // therefore match the levels.
  selectedLevel = static_cast<int>(found - childSlots.begin()) + 1;
  if (RaidLevelUISlot* large = selectedAreaSprite.Get()) {
    const ClanRaidModel* raid = ClanRaidModel::instance();
    large->Init(tierBeingBrowsed, selectedLevel,
                raid ? raid->GetStateOfTierLevel(tierBeingBrowsed, selectedLevel) : RaidTierLevelState::Locked);
  }
  UpdateText();
}

// Without a record for the chosen level nothing is touched, the start bar included, so the last
// valid texts stay.
void ClanRaidMapSubPanel::UpdateText() {
  const RaidLevelModel* levels = Levels();
  const RaidLevelInfo* record =
      levels ? levels->GetRaidLevelInfo(tierBeingBrowsed, selectedLevel, true) : nullptr;
  if (!record) return;
  SetText(tierText, levels->GetLocalizedTierLabel(tierBeingBrowsed));
  std::string name = levels->GetLocalizedTierLevelLabel(tierBeingBrowsed, selectedLevel);
  SetText(ineligibleText,
          LocalizationModel::GetLocalizedStringFormat(
              "RAID_MAP_INELIGIBLE_TEXT", L("CLAN_ROLE_CoLeaderAdmin"), L("CLAN_ROLE_Leader")));
  const ClanRaidModel* raid = ClanRaidModel::instance();
  // A missing raid model counts as locked, in line with StartEnabled.
  const bool locked = !raid || raid->GetStateOfTierLevel(tierBeingBrowsed, selectedLevel) ==
                                   RaidTierLevelState::Locked;
  if (locked) {
    SetText(areaName, L("UNDISCOVERED"));
    // An undiscovered level keeps its name, greyed, while the area's name is withheld.
    name = "<#B7B7B7>" + name + "</color>";
  } else if (const RaidAreaModel* areas = RaidAreaModel::instance()) {
    if (const RaidAreaInfo* area = areas->GetRaidAreaInfo(record->AreaID)) {
      SetText(areaName, L("RAID_AREA_NAME_" + std::string(EnumName(record->AreaID))));
      // The border colour doubles as a text tag: a value of #AABBCC wraps the name as
      // <#AABBCC>name</color>. It must therefore keep the leading hash form.
      name = "<" + area->BorderColor + ">" + name + "</color>";
    }
  }
  SetText(levelName, name);
  SetText(masterTierLeaderboardButtonText, L("MASTER_TIER_LEADERBOARD_BUTTON_TEXT"));
  // Whether the start is allowed depends on the chosen level, so the bar is refreshed with each
  // text update.
  UpdateStartBar();
}

bool ClanRaidMapSubPanel::IsLeader() {
  const ClanModel* clans = ClanModel::instance();
  const ClanMember* me = clans ? clans->player() : nullptr;
  return me && me->IsMasterOrLeader();
}

// Needs a leader, a raid entry left and an unlocked level. A raid already running is not tested
// here; UpdateStartBar hides the button for that.
bool ClanRaidMapSubPanel::StartEnabled() const {
  const ClanModel* clans = ClanModel::instance();
  const ClanRaidModel* raid = ClanRaidModel::instance();
  return IsLeader() && clans && clans->myClan && clans->myClan->raidEntriesAvailable > 0 && raid &&
         raid->GetStateOfTierLevel(tierBeingBrowsed, selectedLevel) != RaidTierLevelState::Locked;
}

void ClanRaidMapSubPanel::UpdateStartBar() {
  const ClanModel* clans = ClanModel::instance();
  const Clan* clan = clans && clans->myClan ? &*clans->myClan : nullptr;
  // Shows -1 when there is no clan, which sets it apart from a clan holding 0 tickets.
  SetText(startButtonCostText,
          "<sprite name=clan_morale> " + std::to_string(clan ? clan->raidTickets : -1));
  const ClanRaidModel* raid = ClanRaidModel::instance();
  const RaidState state = raid ? raid->GetRaidState() : RaidState::None;
  const bool running = state == RaidState::Preparation || state == RaidState::Active ||
                       state == RaidState::Finalization;
  const bool leader = IsLeader();
  // During a raid both this text and the start button are hidden; otherwise the member's role
  // decides which one shows.
  if (RichTextLabel* t = ineligibleText.Get()) t->gameObject()->SetActive(!leader && !running);
  platform::Button* button = startButton.Get();
  if (button) button->gameObject()->SetActive(leader && !running);
  const bool enabled = StartEnabled();
  if (button) button->interactable = enabled;
  if (platform::Sprite* face = startButtonSprite.Get()) {
    face->SetSprite(platform::SpriteCollection::Get("SkillCollection"),
                    enabled ? "buttonBlueBig" : "grayButtonBig");
    face->color = platform::Color::White();
  }
  const int available = clan ? clan->raidEntriesAvailable : 0;
  // The caption follows the entries left, not the right to start: on a locked level with 2 of 3
  // entries left the button is grey but still reads 2/3 in the enabled wording. With none left,
  // raidEntriesCount takes the first number's place.
  const bool useEnabled = enabled || available > 0;
  const std::string counts =
      "\n<sprite name=raid_key>" +
      std::to_string(useEnabled ? available : (clan ? clan->raidEntriesCount : 0)) + "/" +
      std::to_string(clan ? clan->raidEntriesPerWeek : 0);
  SetText(startButtonText,
          LocalizationModel::GetLocalizedStringFormat(
              useEnabled ? "CLAN_RAID_START_BUTTON_ENABLED" : "CLAN_RAID_START_BUTTON_DISABLED",
              counts));
}

void ClanRaidMapSubPanel::OnStartButtonPressed() {
  PlayTap();
  // Tested afresh at the press, since the clan's entries or the member's role may have changed
  // since the bar was last drawn.
  if (!StartEnabled()) return;
  const RaidLevelModel* levels = Levels();
  const RaidLevelInfo* record =
      levels ? levels->GetRaidLevelInfo(tierBeingBrowsed, selectedLevel, true) : nullptr;
  if (!record) {
    // The alert names the tier and level and has its own wording for the master tier; the page
    // then asks to be closed.
    const char* id = levels && levels->IsMasterTier(tierBeingBrowsed)
                         ? "ERROR_RAID_INVALID_MASTER_TIER_LEVEL"
                         : "ERROR_RAID_INVALID_TIER_LEVEL";
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR", LocalizationModel::GetLocalizedStringFormat(
                                            id, tierBeingBrowsed, selectedLevel));
    }
    RaiseDestroy();
    return;
  }
  const int block = ScreenBlocker::Add(1.0f, true, 0.5f);
  // Copied as numbers for the reply, which looks the record up again and does not hold a pointer
  // to it across the wait.
  const int tier = record->TierID;
  const int level = record->LevelID;
  // The page may be gone when the reply arrives, so the callback holds a handle and not this.
  Handle<ClanRaidMapSubPanel> self(this);
  ServerAPI::RaidPreview(
      tier, level,
      [self, block, tier, level](const ServerResponse& reply) {
        // Comes before the page is checked, so the blocker is lifted even if the page has closed
        // in the meantime.
        ScreenBlocker::Remove(block);
        ClanRaidMapSubPanel* page = self.Get();
        if (!page) return;
        if (!reply.IsSuccess) {
          page->ShowErrorMessage(reply);
          return;
        }
        ClanRaidPreview preview = ClanRaidPreview::FromDict(reply.GetData());
        // The model takes the preview's mode before the panel is created and before the preview is
        // moved away.
        if (ClanRaidModel* raid = ClanRaidModel::instance()) raid->raidMode = preview.mode;
        const RaidLevelModel* levels = Levels();
        const RaidLevelInfo* shown = levels ? levels->GetRaidLevelInfo(tier, level, true) : nullptr;
        if (shown)
          PanelFactory::CreateClanRaidInitConfirmationPanel(page, *shown, std::move(preview));
      },
      this);
}

// Turns a failed reply into a text key. Error 403 with code 7, sent as a number or a string, gives
// ERROR_RAID_INITIATE_403_7. Error 400, or a reply without a usable code, gets the general
// message.
std::string ClanRaidMapSubPanel::ErrorDescription(const ServerResponse& reply) {
  std::string detail;
  if (reply.ErrorExtra.is_object() && reply.ErrorExtra.contains("code")) {
    const platform::Json& code = reply.ErrorExtra["code"];
    detail = code.is_string() ? code.get<std::string>() : (code.is_number() ? code.dump() : "");
  }
  if (reply.ErrorCode == "400" || detail.empty()) return "ERROR_GENERIC";
  return "ERROR_RAID_INITIATE_" + reply.ErrorCode + "_" + detail;
}

// The page closes when the alert's callback runs, not at once, so the player can read the message
// first. The handle covers a page that went away while the alert was open.
void ClanRaidMapSubPanel::ShowErrorMessage(const ServerResponse& reply) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  Handle<ClanRaidMapSubPanel> self(this);
  AlertPanelScript* alert =
      panels->CreateAlertPanel("ERROR", ErrorDescription(reply), [self](PanelScript*) {
        if (ClanRaidMapSubPanel* page = self.Get()) page->RaiseDestroy();
      });
  if (alert) alert->ShowSmallCloseButton(false);
}

// Returns null, after an alert if there is a panel model, when the player has no clan or the raid
// data is not valid; callers must be ready for that. Init is called here, so the page comes back
// with its level already chosen.
ClanRaidMapSubPanel* ClanRaidScreens::CreateClanRaidMapSubPanel(GameObject* parent) {
  PanelModel* panels = PanelModel::instance();
  const ClanModel* clans = ClanModel::instance();
  if (!clans || !clans->myClan) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_NOT_IN_CLAN");
    return nullptr;
  }
  const ClanRaidModel* raid = ClanRaidModel::instance();
  if (!raid || !raid->IsRaidDataValid) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_RAID_DATA_INVALID");
    return nullptr;
  }
  GameObject* go = platform::Templates::Instantiate(ClanRaidMapSubPanel::kTemplatePath, parent);
  // On the host panel's layer, so its camera sees and hits the page.
  if (go && parent) ZVTool::SetLayerRecursively(go, parent->layer());
  ClanRaidMapSubPanel* page = go ? go->GetComponent<ClanRaidMapSubPanel>() : nullptr;
  if (!page) return nullptr;
  page->Init();
  platform::Transform* t = go->transform();
  // Puts the page level with its parent in depth and keeps the template's x and y.
  t->SetLocalPosition({t->localPosition().x, t->localPosition().y, 0});
  return page;
}
