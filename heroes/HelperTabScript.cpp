/*
 * Runs the hero tab: it builds the header and buttons, keeps one row per hero and ascension level,
 * and refreshes texts and rows when the roster, gold, language or options change. Rows are added
 * by routines that spread the work over frames: one pass for hired and affordable heroes plus the
 * next one to save for, another for previews of the next ascension. The rows live in two
 * containers, a lookup by hero and level and a display order, which must change together. Sorting
 * is only requested through a flag and done once in Update. While heroes are upgraded
 * automatically in forward order, or a clan dungeon suspends the list, gold changes are ignored
 * and the rows are rebuilt afterwards.
 */
#include "heroes/HelperTabScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/InstanceController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/AutoBuyHelpersButton.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperWeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/StatsPanelScript.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::GameObject;

namespace {

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

// Writes nothing when the handle no longer leads to a label, so texts can be refreshed whether or
// not the tab has all its objects.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void TapSound() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

// Zero without a player, so the passes then treat heroes with a price as out of reach.
ZVDouble Gold() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().gold : ZVDouble::Zero;
}

}  // namespace

HelperTabScript::HelperTabScript() {
  // The menu bar sizes the hero list through these while it slides the list in.
  hookFills_.push_back(FillSlot(&MenuBarHooks::adjustHelperListHeight, [] {
    if (HelperTabScript* tab = instance()) tab->AdjustScrollListHeight();
  }));
  // True if there was filler under the rows before the last height adjustment or there is some
  // now.
  hookFills_.push_back(FillSlot(&MenuBarHooks::helperSpacerHadHeight, [] {
    HelperTabScript* tab = instance();
    return tab && (tab->previousPadding > 0 || tab->listItemInvisible > 0);
  }));
}

// Subscribes to everything the tab reacts to. Each source may be absent, in which case its
// subscription is simply left out. The connections are kept in connections_, because the callbacks
// capture this and must not outlive the tab.
void HelperTabScript::Awake() {
  InstanceController::RegisterInstance(this);
  // BuildHelperTab sets the content itself; the menu bar is asked only when that has not happened.
  if (MenuBar* menu = MenuBar::instance(); menu && !content)
    content = menu->GetTabContent(Tab::TabHelper);
  if (GameObject* icon = newHelperWeaponIcon.Get()) icon->SetActive(false);
  ShowStoryIcon(HelperModel::isUnreadStory && !ZVConst::IsInChallengeMode());
  if (ZVConst::IsInChallengeMode()) {
    if (platform::Sprite* icon = helperWeaponPanelButtonIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get("ChallengeTournamentCollection"),
                      "helperWeaponUpgradeIconTabCT");
    }
  }
  if (BuyAmountBar* bar = amountBar.Get()) bar->InstantHideMultiplierBar();
  // Buttons that were not built are skipped, so a tab with only some of them still wakes up.
  auto hook = [this](const platform::Handle<platform::Button>& button,
                     void (HelperTabScript::*f)()) {
    if (button) connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
  };
  hook(statsButton, &HelperTabScript::StatsButtonClick);
  hook(storyButton, &HelperTabScript::StoryButtonHandler);
  hook(helperWeaponPanelButton, &HelperTabScript::OpenHelperWeaponPanel);

  if (HelperModel* roster = HelperModel::instance()) {
    connections_.push_back(
        roster->AllHelperDPSChangedDelegate.Connect([this] { SetTabHeaderText(); }));
    connections_.push_back(roster->HelperAscendChangedDelegate.Connect(
        [this](HelperInfo* info) { HelperAscendChangedHandler(info); }));
    connections_.push_back(
        roster->UpdateNewIconStoryDelegate.Connect([this] { UpdateNewIconStory(); }));
    connections_.push_back(roster->AutoUpgradeStatusChangedDelegate.Connect(
        [this](bool running, bool reverse) { AutoUpgradeStatusChangedHandler(running, reverse); }));
    connections_.push_back(roster->HelperSkillUpdatedDelegate.Connect(
        [this](HelperSkillInfo* skill) { HelperSkillUpdatedHandler(skill); }));
    connections_.push_back(roster->HelperUpgradeDelegate.Connect(
        [this](HelperInfo* info) { HelperUpgradedHandler(info); }));
  }
  if (HelperWeaponController* weapons = HelperWeaponController::instance()) {
    connections_.push_back(weapons->newlyCollectedWeaponsChangedDelegate.Connect(
        [this](int count) { newHelperWeaponIconSet(count); }));
  }
  connections_.push_back(
      HelperHooks::Get().connectHelperBoostStatusChanged([this](bool) { SetTabHeaderText(); }));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); }));
  }
  if (MenuBar* menu = MenuBar::instance()) {
    connections_.push_back(
        menu->tabSwitchStartDelegate.Connect([this](Tab tab) { TabSwitchedHandler(tab); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(
        options->UpgradeAmountHelperChangedDelegate.Connect([this] { SetMultiplierBar(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](ZVDouble gold) { GoldChangedHandler(gold); }));
  }
  connections_.push_back(OptionsHooks::Get().connectClanDungeonExistence(
      [this](bool exists) { OnClanDungeonExistanceChange(exists); }));
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  if (GameObject* slot = gorakTomeButton.Get()) HelperScreenHooks::Get().fillGorakTomeButton(slot);
}

void HelperTabScript::Start() {
  LanguageChanged();
}

// Several changes in one frame, such as a batch of new rows and an ascension, cost one sort. The
// flag is cleared before the sort, so a request made during it would be served in the next frame.
void HelperTabScript::Update() {
  if (!needToSortAllListItems) return;
  needToSortAllListItems = false;
  SortAllListItems();
}

void HelperTabScript::OnDisable() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->InstantHideMultiplierBar();
}

void HelperTabScript::OnDestroy() {
  // The rows go first, while the tab is still intact; then the subscriptions and the menu bar's
  // slots are released.
  DestroyHelperListItems();
  connections_.clear();
  hookFills_.clear();
}

// ---- the list ---------------------------------------------------------------------------------

void HelperTabScript::Populate(bool isAutobuy) {
  StartRoutine("Populate", PopulateRoutine(isAutobuy));
}

void HelperTabScript::PopulateListItems() {
  StartRoutine("PopulateListItems", RowPass());
}

void HelperTabScript::TryAddAscensionListItems() {
  StartRoutine("TryAddAscensionListItems", PreviewPass());
}

// The full rebuild. The passes are awaited one after the other, so the previews come on top of a
// finished list and the closing sort sees all rows.
platform::Routine HelperTabScript::PopulateRoutine(bool isAutobuy) {
  DestroyHelperListItems();
  co_await platform::NextFrame{};
  co_await RowPass();
  co_await PreviewPass();
  needToSortAllListItems = true;
  // Gives back the menu bar that AutoUpgradeStatusChangedHandler disabled when the automatic
  // upgrade began.
  if (isAutobuy) {
    if (MenuBar* menu = MenuBar::instance()) menu->EnableMenuBar(true);
  }
}

// Handles one hero per frame. With 100 gold and unhired heroes at 50, 80, 500 and 2000, it adds
// rows for the first two, then one for the hero at 500 as the next goal. lowestPurchaseCost ends
// at 500, and GoldChangedHandler starts this pass again once the gold gets there.
platform::Routine HelperTabScript::RowPass() {
  HelperModel* roster = HelperModel::instance();
  if (roster == nullptr) co_return;
  // Until a hero out of reach is found there is no price to wait for, and the maximum keeps gold
  // changes from starting further passes.
  lowestPurchaseCost = ZVDouble::MaxValue;
  // The pass compares against its own cheapest price: a rebuild's pass and a pass asked by a
  // hire or the gold may walk side by side, and one's reset would let the other take the next
  // far hero it meets for the cheapest.
  ZVDouble lowest = ZVDouble::MaxValue;
  // The candidate by id: the roster may build its records anew while the pass waits.
  HelperID candidate = HelperID::None;
  bool added = false;
  for (size_t i = 0;; ++i) {
    // Roster and size are checked anew after each wait, and the record is fetched again by index:
    // no pointer to a hero is held over a frame.
    if (HelperModel::instance() != roster || i >= roster->GetAllHelperInfosSorted().size()) break;
    HelperInfo* info = roster->GetAllHelperInfosSorted()[i];
    if (info->level > 0 || info->nextSingleUpgradeCost <= Gold()) {
      AddHelperListItem(info, info->ascensionLevel);
      added = true;
    } else if (info->level == 0 && info->nextSingleUpgradeCost < lowest) {
      lowest = info->nextSingleUpgradeCost;
      lowestPurchaseCost = lowest;
      candidate = info->ID;
    }
    co_await platform::NextFrame{};
  }
  if (HelperModel::instance() != roster) co_return;
  if (HelperInfo* next = candidate == HelperID::None ? nullptr : roster->GetHelperInfo(candidate)) {
    // If the hero was hired or became affordable meanwhile and already has this row, the call
    // changes nothing.
    AddHelperListItem(next, next->ascensionLevel);
    added = true;
  }
  co_await platform::NextFrame{};
  AdjustScrollListHeight();
  if (added) needToSortAllListItems = true;
}

// Adds a row one ascension ahead for each unlocked hero whose predecessor's price is covered. The
// gold is read once, so the whole pass judges by the same amount even if it changes between
// frames.
platform::Routine HelperTabScript::PreviewPass() {
  HelperModel* roster = HelperModel::instance();
  const ZVDouble gold = Gold();
  if (roster == nullptr || !roster->needToShowAscensionUI || gold < roster->AscensionMinGold()) {
    needToSortAllListItems = true;
    co_return;
  }
  bool added = false;
  for (size_t i = 0;; ++i) {
    // Read afresh each time: the roster may build its records anew while the pass waits.
    if (HelperModel::instance() != roster) co_return;
    const std::vector<HelperInfo*>& sorted = roster->GetAllHelperInfosSorted();
    const size_t n = sorted.size();
    if (i >= n) break;
    HelperInfo* record = sorted[i];
    if (!record->isUnlocked()) continue;
    // The hero before it in unlock order; the first hero looks at the last one.
    const HelperInfo* previous = sorted[(i + n - 1) % n];
    // The chain of heroes is a ring. A hero at ascension 1 gets its preview when the gold covers
    // the previous hero's price at ascension 2. The first hero follows the last one, which comes
    // earlier in the cycle, so there the price at ascension 1 counts. A roster of one hero is its
    // own predecessor and takes the second case too.
    const int level = previous->unlockOrder < record->unlockOrder ? record->ascensionLevel + 1
                                                                  : record->ascensionLevel;
    // Leaves before the wait below, so heroes out of reach cost no frame.
    if (gold < previous->GetPurchaseCost(level)) continue;
    if (GetHelperListItem(record->ID, record->ascensionLevel + 1) == nullptr) {
      AddHelperListItem(record, record->ascensionLevel + 1);
      added = true;
    }
    co_await platform::NextFrame{};
  }
  if (added) needToSortAllListItems = true;
}

// Keeps at most one row per hero and ascension level. Since a repeated request is ignored, the
// passes can run over a list that is already filled and add only what is new.
void HelperTabScript::AddHelperListItem(HelperInfo* helperInfo, int ascensionLevel) {
  if (helperInfo == nullptr || content == nullptr) return;
  auto& rows = allHelperListItems[helperInfo->ID];
  if (rows.count(ascensionLevel)) return;
  HelperPanelListItem* row = BuildHelperPanelListItem(content->gameObject());
  if (row == nullptr) return;
  row->Initialize(helperInfo->ID, ascensionLevel);
  row->storyNewIcon = storyNewIcon;
  // Newest first until the next sort.
  rowOrder_.insert(rowOrder_.begin(), row);
  rows[ascensionLevel] = row;
  Layout();
}

// Null for a negative level, an unknown hero or a level without a row; it looks up with find so
// that asking never creates an entry.
HelperPanelListItem* HelperTabScript::GetHelperListItem(HelperID helperID, int ascensionLvl) const {
  if (ascensionLvl < 0) return nullptr;
  auto rows = allHelperListItems.find(helperID);
  if (rows == allHelperListItems.end()) return nullptr;
  auto row = rows->second.find(ascensionLvl);
  return row == rows->second.end() ? nullptr : row->second;
}

// Both containers point to the same rows, so they are emptied together; an entry left in either
// would lead to a destroyed object.
void HelperTabScript::DestroyHelperListItems() {
  for (HelperPanelListItem* row : rowOrder_) {
    if (row) GameObject::DestroyImmediate(row->gameObject());
  }
  rowOrder_.clear();
  allHelperListItems.clear();
}

// Rebuilds the order from the lookup. With hero A before B in unlock order and rows A0, B0 and A1,
// the inserts happen in just that order, each at the top, and the list reads A1, B0, A0. The
// roster is walked once per level up to the highest one present.
void HelperTabScript::SortAllListItems() {
  HelperModel* roster = HelperModel::instance();
  if (roster == nullptr) return;
  int highest = 0;
  for (const auto& [id, rows] : allHelperListItems) {
    for (const auto& [level, row] : rows) highest = std::max(highest, level);
  }
  // Moving each row in turn to the top leaves the last moved first: the highest level, and in
  // it the hero latest in unlock order.
  // Built in a kept buffer and swapped in, so a sort after a gold change allocates nothing.
  std::vector<HelperPanelListItem*>& order = sortScratch_;
  order.clear();
  for (int level = 0; level <= highest; ++level) {
    for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
      if (HelperPanelListItem* row = GetHelperListItem(info->ID, level))
        order.insert(order.begin(), row);
    }
  }
  // After the swap the scratch buffer holds the old order, which is not read again: the next sort
  // clears it first.
  rowOrder_.swap(order);
  Layout();
}

// Places each row by its index, counted down from listItemTopOffset, and sizes the content to
// match. It has to run after every change to rowOrder_ or to the filler, or rows would overlap or
// leave gaps.
void HelperTabScript::Layout() {
  if (content == nullptr) return;
  for (size_t i = 0; i < rowOrder_.size(); ++i) {
    auto* rt = rowOrder_[i]->gameObject()->GetComponent<platform::RectTransform>();
    if (rt == nullptr) continue;
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -listItemTopOffset - static_cast<float>(i) * kRowHeight};
  }
  const float rows = listItemTopOffset + kRowHeight * static_cast<float>(rowOrder_.size());
  content->sizeDelta = {content->sizeDelta.x, rows + listItemInvisible};
}

// Fills a list shorter than the visible area: with a scroll height of 12 and 9 needed, 3 of filler
// are added; with 15 needed, none. The old filler is saved first, because the menu bar's hook asks
// about the value before as well as the one now.
void HelperTabScript::AdjustScrollListHeight() {
  const float needed = listItemTopOffset + kRowHeight * static_cast<float>(rowOrder_.size());
  MenuBar* menu = MenuBar::instance();
  const float scrollHeight = menu ? menu->GetScrollHeight() : 0;
  previousPadding = listItemInvisible;
  listItemInvisible = std::max(0.0f, scrollHeight - needed);
  Layout();
}

// ---- texts ------------------------------------------------------------------------------------

void HelperTabScript::SetTabHeaderText() {
  HelperModel* roster = HelperModel::instance();
  const ZVDouble dps =
      roster ? roster->GetAllHelperDPS(true, true, HelperDamageConversion::None) : ZVDouble::Zero;
  Write(heroDamageText, ZVTool::ShowDoubleInShortString(dps, false) + " <color=#9E9E9E>" +
                            Loc("HELPER_DPS") + "</color>");
}

void HelperTabScript::SetCoinText() {
  // Gold changes with every kill: its text is made in one kept buffer (main thread only).
  static std::string text;
  // Assigning and appending reuses the buffer's storage. The amount is rounded down, so the label
  // never shows more gold than there is.
  text.assign(ZVConst::TEXT_SPRITE_COIN());
  text += ' ';
  text += ZVTool::ShowDoubleInShortString(ZVDouble::Floor(Gold()), false);
  Write(coinText, text);
}

void HelperTabScript::SetHelperWeaponPanelButtonText() {
  Write(helperWeaponPanelButtonText, Loc("MASTERIES"));
}

void HelperTabScript::SetMultiplierBar() {
  OptionsController* options = OptionsController::instance();
  if (options == nullptr) return;
  // Shows the stored amount by the same path as a press on the bar, so the two cannot drift apart.
  pressNumUpgradesButton(options->upgradeAmountHelper);
}

void HelperTabScript::LanguageChanged() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // The fonts come before the texts. coinText gets a font but no new text here, as it holds just
    // a sprite and a number.
    for (auto* label : {&heroDamageText, &coinText, &helperWeaponPanelButtonText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  SetHelperWeaponPanelButtonText();
  SetTabHeaderText();
  // The bar sets its own fonts, the choices' texts and the caption for the stored amount.
  if (BuyAmountBar* bar = amountBar.Get()) bar->LanguageChanged();
}

// ---- buttons ----------------------------------------------------------------------------------

void HelperTabScript::pressNumUpgradesButton(UpgradeAmount amt) {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressNumUpgradesButton(static_cast<int>(amt));
}

void HelperTabScript::pressX1Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX1Button();
}
void HelperTabScript::pressX10Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX10Button();
}
void HelperTabScript::pressX100Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX100Button();
}
void HelperTabScript::pressMaxButton() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressMaxButton();
}
void HelperTabScript::pressMultiplierButton() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressMultiplierButton();
}

void HelperTabScript::StatsButtonClick() {
  TapSound();
  PanelFactory::CreateStatsPanel("DEFAULT_STATSPANEL_DESC");
}

void HelperTabScript::StoryButtonHandler() {
  TapSound();
  // The flag is static and outlives the tab, so it is cleared along with the icon; otherwise the
  // next Awake would show the icon again.
  HelperModel::isUnreadStory = false;
  ShowStoryIcon(false);
  HelperScreenHooks::Get().openLoreBook("");
}

void HelperTabScript::OpenHelperWeaponPanel() {
  TapSound();
  HelperScreenHooks::Get().openHelperWeaponPanel();
}

void HelperTabScript::ShowStoryIcon(bool show) {
  if (GameObject* icon = storyNewIcon.Get()) icon->SetActive(show);
}

// ---- event handlers ---------------------------------------------------------------------------

void HelperTabScript::GameLoadedHandler() {
  SetCoinText();
  SetMultiplierBar();
  SetTabHeaderText();
  // During an automatic upgrade the list is left alone: the end of that run does its own rebuild.
  if (!isAutoUpgrading) Populate(false);
}

// Drops the rows of cycles the hero has left behind. When a hero goes from ascension 0 to 1, the
// row for 0 goes, while a preview row already made for 1 stays and becomes the current one.
// Ignored during an automatic upgrade, which has already removed the rows.
void HelperTabScript::HelperAscendChangedHandler(HelperInfo* info) {
  if (info == nullptr || isAutoUpgrading) return;
  auto rows = allHelperListItems.find(info->ID);
  if (rows == allHelperListItems.end()) return;
  // Levels are collected first and erased after the loop, since erasing from the map inside it
  // would invalidate the iteration.
  std::vector<int> gone;
  for (auto& [level, row] : rows->second) {
    if (level >= info->ascensionLevel) continue;
    gone.push_back(level);
    // Taken out of the order at once, although the object lives until the end of the frame, so
    // that Layout no longer counts it.
    rowOrder_.erase(std::remove(rowOrder_.begin(), rowOrder_.end(), row), rowOrder_.end());
    // The row may be the one whose press ascended the hero: it goes at the end of the frame.
    if (row) GameObject::Destroy(row->gameObject());
    if (content) {
      platform::Vector2 at = content->anchoredPosition;
      // Shifts the content by one row height for each row removed, to go with the shorter list.
      content->anchoredPosition = {at.x, at.y + kRowHeight};
    }
  }
  for (int level : gone) rows->second.erase(level);
  if (!gone.empty()) {
    Layout();
    needToSortAllListItems = true;
  }
}

void HelperTabScript::UpdateNewIconStory() {
  // A toggle, not a setting: each notification flips the icon, whatever HelperModel::isUnreadStory
  // says.
  if (GameObject* icon = storyNewIcon.Get()) icon->SetActive(!icon->activeSelf());
}

// The two directions are treated differently. A reverse run keeps its rows and only has missing
// ones added at the end. A forward run removes the rows, locks the menu bar and holds back list
// updates until it is over, then rebuilds everything.
void HelperTabScript::AutoUpgradeStatusChangedHandler(bool running, bool reverseOrder) {
  if (reverseOrder) {
    if (running) return;
    PopulateListItems();
    TryAddAscensionListItems();
    needToSortAllListItems = true;
    return;
  }
  if (running) {
    if (MenuBar* menu = MenuBar::instance()) menu->EnableMenuBar(false);
    DestroyHelperListItems();
    isAutoUpgrading = true;
  } else {
    // Reset before the rebuild starts, so gold changes arriving while it walks the roster count
    // again.
    isAutoUpgrading = false;
    Populate(true);
  }
}

// Refreshes only the row of the owner's current ascension; a preview row for the next one is left
// as it is.
void HelperTabScript::HelperSkillUpdatedHandler(HelperSkillInfo* skill) {
  HelperModel* roster = HelperModel::instance();
  if (skill == nullptr || roster == nullptr) return;
  HelperInfo* owner = roster->GetHelperInfo(skill->owner);
  if (owner == nullptr) return;
  if (HelperPanelListItem* row = GetHelperListItem(owner->ID, owner->ascensionLevel))
    row->OnSkillsUpdated();
}

// Refreshes all rows of the hero, previews included, and does nothing when it has no row yet.
void HelperTabScript::HelperUpgradedHandler(HelperInfo* info) {
  if (info == nullptr) return;
  auto rows = allHelperListItems.find(info->ID);
  if (rows == allHelperListItems.end()) return;
  for (auto& [level, row] : rows->second) {
    if (row) row->OnUpgraded();
  }
}

void HelperTabScript::newHelperWeaponIconSet(int count) {
  if (GameObject* icon = newHelperWeaponIcon.Get()) icon->SetActive(count > 0);
}

void HelperTabScript::TabSwitchedHandler(Tab tab) {
  const bool show = tab == Tab::TabHelper;
  if (RichTextLabel* l = heroDamageText.Get()) l->gameObject()->SetActive(show);
  if (RichTextLabel* l = coinText.Get()) l->gameObject()->SetActive(show);
}

// Runs on every gold change, so it starts the row pass only once the next hero is affordable. The
// preview pass is always started and decides by itself, from the roster's flag and minimum gold,
// whether there is anything to do.
void HelperTabScript::GoldChangedHandler(const ZVDouble& gold) {
  if (isSuspendedDuringCQ || isAutoUpgrading) return;
  SetCoinText();
  if (gold >= lowestPurchaseCost) PopulateListItems();
  TryAddAscensionListItems();
}

// Takes effect only when the server variable asks for it. While a dungeon exists the rows are gone
// and isSuspendedDuringCQ stops the gold handler from bringing them back; when it ends, the list
// is built anew.
void HelperTabScript::OnClanDungeonExistanceChange(bool isInit) {
  if (!ServerVarsModel::DungeonDestroyHelperListItems) return;
  if (isInit) {
    DestroyHelperListItems();
    isSuspendedDuringCQ = true;
  } else {
    isSuspendedDuringCQ = false;
    Populate(false);
  }
}

// ---- the tab's objects ------------------------------------------------------------------------

namespace {

// The button row starts at 1.05, which leaves a gap of 0.05 below the header of height 1.0.
constexpr float kHeaderHeight = 1.0f;
constexpr float kButtonRowTop = 1.05f;
constexpr float kButtonRowHeight = 0.9f;

platform::Button* HeaderButton(GameObject* row, const char* name, float x, float width,
                               const char* frame) {
  using namespace ScreenKit;
  GameObject* go = Child(row, name, {x, 0, -0.2f});
  Sliced(go, "UICollection", frame, {width, 0.72f}, {0.5f, 0.5f});
  auto* button = go->AddComponent<platform::Button>();
  // The area that takes presses has the same size as the drawn frame.
  button->hitSize = {width, 0.72f};
  return button;
}

RichTextLabel* Caption(GameObject* button, const char* text, float width) {
  // The text box is 0.15 narrower than the button, so a button of 1.9 leaves 1.75 for its caption.
  RichTextLabel* label = ScreenKit::Text(button, "Text", {0, 0, -0.05f}, {width - 0.15f, 0.55f},
                                         0.24f, platform::TextAnchor::MiddleCenter);
  label->SetText(text);
  return label;
}

// Starts hidden; Awake and the event handlers switch it on when there is something new.
GameObject* Marker(GameObject* button, float x) {
  GameObject* marker = ScreenKit::Child(button, "NewIcon", {x, 0.28f, -0.1f});
  ScreenKit::Box(marker, "HUDCollection", "newBadge", {0.5f, 0.28f}, platform::Color::White());
  marker->SetActive(false);
  return marker;
}

}  // namespace

HelperTabScript* BuildHelperTab(platform::RectTransform* content) {
  using namespace ScreenKit;
  GameObject* contentGo = content->gameObject();
  // Awake reads the handles assigned below, skipping empty ones, so it must not run before they
  // are all set; that is what the deferral is for.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HelperTab");
  auto* tab = root->AddComponent<HelperTabScript>();
  tab->content = content;

  GameObject* header = Row(contentGo, "Header", 0, {10.4f, kHeaderHeight});
  tab->heroDamageText = Text(header, "HeroDamageText", {-2.85f, 0, -0.1f}, {4.5f, 0.6f}, 0.32f,
                             platform::TextAnchor::MiddleLeft);
  tab->coinText = Text(header, "CoinText", {1.0f, 0, -0.1f}, {2.6f, 0.6f}, 0.32f,
                       platform::TextAnchor::MiddleRight);
  tab->amountBar = BuildBuyAmountBar(header, UpgradeType::Helper, {4.15f, 0, -0.3f});
  tab->amountBar->tapSoundWhileMoving = true;

  // The second line: the automatic buyer, the statistics, the story and the masteries, and the
  // slot the Gorak tome's button goes into.
  GameObject* buttons = Row(contentGo, "HeaderButtons", kButtonRowTop, {10.4f, kButtonRowHeight});
  tab->autoBuyHelpersButton = BuildAutoBuyHelpersButton(buttons, {-4.15f, 0, -0.2f});
  platform::Button* stats = HeaderButton(buttons, "StatsButton", -2.05f, 1.9f, "buttonBlue");
  Caption(stats->gameObject(), "", 1.9f)->SetText(Loc("STATS"));
  tab->statsButton = stats;
  platform::Button* story = HeaderButton(buttons, "StoryButton", 0.0f, 1.9f, "buttonBlue");
  Caption(story->gameObject(), "", 1.9f)->SetText(Loc("STORY"));
  tab->storyButton = story;
  tab->storyNewIcon = Marker(story->gameObject(), 0.75f);
  platform::Button* weapons =
      HeaderButton(buttons, "HelperWeaponPanelButton", 2.05f, 1.9f, "buttonBlue");
  GameObject* icon = Child(weapons->gameObject(), "Icon", {-0.65f, 0, -0.05f});
  tab->helperWeaponPanelButtonIcon =
      Box(icon, "HUDCollection", "melee", {0.45f, 0.45f}, platform::Color::White());
  tab->helperWeaponPanelButtonText = Text(weapons->gameObject(), "Text", {0.2f, 0, -0.05f},
                                          {1.4f, 0.55f}, 0.24f, platform::TextAnchor::MiddleCenter);
  tab->helperWeaponPanelButton = weapons;
  tab->newHelperWeaponIcon = Marker(weapons->gameObject(), 0.75f);
  // An empty object that only marks the place; Awake hands it to HelperScreenHooks to be filled.
  tab->gorakTomeButton = Child(buttons, "GorakTomeButton", {4.15f, 0, -0.2f});
  // The rows begin below both header lines: 1.05 + 0.9 + 0.1 = 2.05. Layout and
  // AdjustScrollListHeight both count from here.
  tab->listItemTopOffset = kButtonRowTop + kButtonRowHeight + 0.1f;
  // The height for an empty list; Layout enlarges it once rows arrive.
  content->sizeDelta = {content->sizeDelta.x, tab->listItemTopOffset};
  return tab;
}

namespace {
void BuildHelperTabInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  // Without a menu bar or its content for this tab there is nothing to attach to, and no tab is
  // built.
  if (platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabHelper) : nullptr) {
    BuildHelperTab(content);
  }
}
}  // namespace

// Fills the menu bar's second tab from the roster's records, so after both; after the scrolls,
// where it has always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("MenuBar", "HelperModel", "ClanScrollModel"),
                      HelperTabScript, BuildHelperTabInMenuBar);
