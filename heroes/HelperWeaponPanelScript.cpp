/*
 * Shows hero weapons and scrolls as two pages of slots, with a detail area for the selected entry
 * and a progress bar for the next full set. A registered builder makes the template, Awake
 * connects buttons and model events, and Init then fills the grids and picks a first weapon. A
 * click goes through SlotClicked, which stores the selection, moves the shared cursor and rewrites
 * the texts. A page switch sets activeTab and selects that page's stored entry again. Texts follow
 * activeTab, so it has to be right before a selection is refreshed.
 */
#include "heroes/HelperWeaponPanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperUpgradePanelSlot.h"
#include "heroes/HelperWeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddText;
using PanelKit::Show;

using platform::GameObject;

constexpr const char* kLog = "HelperWeaponPanelScript";
// The distance between slot centres. Six weapon columns take 4.8 units and five scroll columns
// 5.0, so both grids fit the 5.0 wide viewport.
constexpr float kWeaponSlotStep = 0.8f;
constexpr float kScrollSlotStep = 1.0f;
constexpr int kWeaponColumns = 6;
constexpr int kScrollColumns = 5;
// The scroll slots are this much larger than the weapon slots, and so is the cursor around them.
constexpr float kScrollCursorScale = 1.33f;

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void ApplyFont(const platform::Handle<RichTextLabel>& label) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization && label) localization->SetFont(label.Get());
}

// The number is wrapped in its colour tag first and then put into the localized pattern, so
// translations need no markup.
std::string LevelText(int level) {
  return ZVTool::Format(Loc("LEVEL_SHORT"),
                        ZVTool::Format("{0}{1}</color>", ZVConst::COLORHEX_LEVEL, level));
}

// Every drawable of the panel on the panels' sorting order, so the dialog covers the scene.
void DestroyChildren(GameObject* parent) {
  if (!parent) return;
  // DestroyImmediate takes the child out of the list at once, which is what makes childCount fall
  // and the loop end.
  platform::Transform* t = parent->transform();
  while (t->childCount() > 0)
    GameObject::DestroyImmediate(t->GetChild(t->childCount() - 1)->gameObject());
}

// The list content's height for `count` entries in rows of `columns`.
void SizeContent(GameObject* content, int count, int columns, float step) {
  // Without a parent or a RectTransform the size stays as it was.
  if (!content) return;
  auto* rect = content->GetComponent<platform::RectTransform>();
  if (!rect) return;
  // Rounds up to whole rows: 37 heroes in 6 columns need 7 rows, or 5.6 units, and 18 scrolls in 5
  // columns need 4. An empty list still gets one row.
  const int rows = (count + columns - 1) / columns;
  rect->sizeDelta = {rect->sizeDelta.x, std::max(1, rows) * step};
  if (auto* view = content->GetComponentInParent<platform::ScrollView>()) {
    // The layout is rebuilt before scrolling to the top, so that the position is worked out from
    // the new height.
    platform::UiLayout::Rebuild(view->gameObject());
    view->SetNormalizedPosition({0, 1});
  }
}

}  // namespace

HelperID HelperWeaponPanelScript::MapScrollIDToHelperID(ScrollID id) {
  // Entry 0 belongs to ScrollId1, so the order is part of the mapping. A table shorter than
  // kScrollCount would still compile and give H01, whose value is 0, for the last scrolls.
  static constexpr HelperID kOwners[kScrollCount] = {
      HelperID::H22, HelperID::H02, HelperID::H27, HelperID::H21, HelperID::H11, HelperID::H29,
      HelperID::H09, HelperID::H30, HelperID::H10, HelperID::H17, HelperID::H36, HelperID::H14,
      HelperID::H25, HelperID::H08, HelperID::H34, HelperID::H32, HelperID::H04, HelperID::H15};
  const int index = static_cast<int>(id);
  // ScrollID::None is 0 and is turned away here, before it could index in front of the table.
  if (index < 1 || index > kScrollCount) return HelperID::None;
  return kOwners[index - 1];
}

// The path must match the one the template is registered under at the end. Init runs on the opened
// panel and fills the grids, which the template leaves empty.
HelperWeaponPanelScript* PanelFactory::CreateHelperWeaponPanel() {
  return Open<HelperWeaponPanelScript>({.path = "Prefabs/HelperWeaponPanel"},
                                       [](HelperWeaponPanelScript& panel) { panel.Init(); });
}

namespace {
// The hero tab's masteries button opens the panel through its hook.
const bool kWeaponPanelHook = [] {
  // Runs during static initialisation; the constant exists so that its initialiser installs the
  // hook.
  HelperScreenHooks::Get().openHelperWeaponPanel = [] { PanelFactory::CreateHelperWeaponPanel(); };
  return true;
}();
}  // namespace

// ---- life cycle ----

void HelperWeaponPanelScript::Awake() {
  PanelScript::Awake();
  // Hidden first in every build, because the template contains both buttons.
  Show(testGrantButton, false);
  Show(testCollectButton, false);
  // Only builds that turn the test hooks on may queue weapons from here.
  if (HelperWeaponController::testHooksEnabled) {
    Show(testGrantButton, true);
    Show(testCollectButton, true);
    if (GameObject* go = testGrantButton.Get()) {
      testGrant_ = go->GetComponent<platform::Button>()->onClick.Connect([] {
        // The controller is looked up at each click, so the handler does not depend on one
        // existing when the panel opens.
        if (HelperWeaponController* c = HelperWeaponController::instance())
          c->TestGetWeaponFromServer();
      });
    }
    if (GameObject* go = testCollectButton.Get()) {
      testCollect_ = go->GetComponent<platform::Button>()->onClick.Connect([] {
        if (HelperWeaponController* c = HelperWeaponController::instance()) c->CollectAllWeapons();
      });
    }
  }
  // The page numbers are positions in the switcher's list, where the template puts weapons at 0
  // and scrolls at 1.
  if (platform::Button* tab = weaponTabButton.Get()) {
    weaponTab_ = tab->onClick.Connect([this] { ShowPage(0); });
  }
  if (platform::Button* tab = scrollTabButton.Get()) {
    scrollTab_ = tab->onClick.Connect([this] { ShowPage(1); });
  }
  if (ZVConst::IsInChallengeMode()) {
    if (platform::Sprite* icon = headerIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get("ChallengeTournamentCollection"),
                      "HelperWeapon_iconCT");
    }
  }
  if (HelperModel* roster = HelperModel::instance()) {
    // The id is ignored on purpose: a change to any entry can alter the set progress and the bonus
    // shown for the selected one.
    levelChanged_.push_back(roster->HelperWeaponLevelChangedDelegate.Connect(
        [this](HelperID, int, bool) { RefreshShownEntry(); }));
    levelChanged_.push_back(
        roster->HelperWeaponSetChangedDelegate.Connect([this] { RefreshShownEntry(); }));
  }
  if (ClanScrollModel* scrolls = ClanScrollModel::instance()) {
    levelChanged_.push_back(scrolls->ScrollLevelChangedDelegate.Connect(
        [this](ScrollID, int) { RefreshShownEntry(); }));
  }
}

void HelperWeaponPanelScript::OnEnable() {
  // Only the template's entries go: a panel shown again after another one keeps its grid.
  if (built_) return;
  // The cursor lives under a slot; keep it out of the entries that go.
  if (GameObject* c = cursor.Get(); c && panelGO) {
    // Reparented before the children are destroyed, since the cursor would otherwise go with the
    // slot that holds it.
    c->transform()->SetParent(panelGO->transform(), false);
    c->SetActive(false);
  }
  DestroyChildren(weaponListParent.Get());
  DestroyChildren(scrollListParent.Get());
  // The lists hold plain pointers to the slots just destroyed, so they must be emptied with them.
  weaponSlots.clear();
  scrollSlots.clear();
}

void HelperWeaponPanelScript::OnDestroy() {
  // The handlers that capture this panel must be gone before the panel is.
  pageSwitched_.Disconnect();
  testGrant_.Disconnect();
  testCollect_.Disconnect();
  weaponTab_.Disconnect();
  scrollTab_.Disconnect();
  levelChanged_.clear();
  PanelScript::OnDestroy();
}

void HelperWeaponPanelScript::Init() {
  // Set before the grids are filled, so a later OnEnable does not clear them.
  built_ = true;
  ApplyFonts();
  BuildSlots();
  SetTitle("HERO_MASTERIES");
  ShowPageProgress();
  // Connected after the slots exist, because the handler selects one of them.
  if (PageSwitcher* pages = pageSwitcher.Get()) {
    pageSwitched_ = pages->OnPageSwitched.Connect([this] { OnPageSwitched(); });
  }
  SelectFirstWeapon();
  LightTabs();
  // The template was drawn with the panel before it had slots, so this is repeated to include the
  // new ones.
  PanelTemplates::DrawWithPanel(gameObject());
}

void HelperWeaponPanelScript::ApplyFonts() {
  for (const auto* label : {&selectedTitle, &selectedLevel, &selectedEffect}) ApplyFont(*label);
  for (const SetProgressLabels* page : {&weaponProgress, &scrollProgress}) {
    for (const auto* label :
         {&page->progress, &page->fullSetCount, &page->currentFullSet, &page->nextFullSet}) {
      ApplyFont(*label);
    }
  }
}

// ---- slots ----

void HelperWeaponPanelScript::BuildSlots() {
  // Without a roster neither grid is built, and the scroll page stays empty too.
  HelperModel* roster = HelperModel::instance();
  if (!roster) {
    platform::LogError(kLog, gameObject()->name() +
                                 " cannot find HelperModel.instance!  This function will only work "
                                 "in the PlayScene.");
    return;
  }
  const std::vector<HelperInfo*>& heroes = roster->GetAllHelperInfosSorted();
  for (size_t i = 0; i < heroes.size(); ++i) {
    // The loop index fixes the place in the grid. If a slot cannot be made, its place stays free
    // and the others do not move up.
    GameObject* go = SpawnSlot(weaponListParent.Get(), static_cast<int>(i), false);
    if (!go) continue;
    auto* slot = go->GetComponent<HelperWeaponPanelSlot>();
    // The id is the enum value, not the position in the sorted list. Init also draws the slot, so
    // it needs the components that SpawnSlot attached.
    slot->Init(static_cast<int>(heroes[i]->ID), this);
    weaponSlots.push_back(slot);
  }
  SizeContent(weaponListParent.Get(), static_cast<int>(heroes.size()), kWeaponColumns,
              kWeaponSlotStep);
  SelectFirstWeapon();
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  // Without the scroll model the weapon page still works.
  if (!scrolls) return;
  const std::vector<ScrollID>& ids = scrolls->ParsedScrollIDs();
  for (size_t i = 0; i < ids.size(); ++i) {
    GameObject* go = SpawnSlot(scrollListParent.Get(), static_cast<int>(i), true);
    if (!go) continue;
    auto* slot = go->GetComponent<HelperScrollPanelSlot>();
    slot->Init(static_cast<int>(ids[i]), this);
    scrollSlots.push_back(slot);
  }
  SizeContent(scrollListParent.Get(), static_cast<int>(ids.size()), kScrollColumns,
              kScrollSlotStep);
}

// Prefers the first slot in roster order whose weapon has a level, so the panel opens on something
// owned; if there is none, the first slot is taken.
void HelperWeaponPanelScript::SelectFirstWeapon() {
  if (weaponSlots.empty()) return;
  HelperModel* roster = HelperModel::instance();
  HelperWeaponPanelSlot* first = weaponSlots.front();
  for (HelperWeaponPanelSlot* slot : weaponSlots) {
    if (roster && roster->GetHelperWeaponLevel(GetHelperIDFromID(slot->ID)) > 0) {
      first = slot;
      break;
    }
  }
  SlotClicked(first);
}

// An id without a slot leaves the selection as it was.
void HelperWeaponPanelScript::SelectHelperWeaponByID(int id) {
  for (HelperWeaponPanelSlot* slot : weaponSlots) {
    if (slot->ID == id) {
      SlotClicked(slot);
      return;
    }
  }
}

void HelperWeaponPanelScript::SelectHelperScrollByID(int id) {
  for (HelperScrollPanelSlot* slot : scrollSlots) {
    if (slot->ID == id) {
      SlotClicked(slot);
      return;
    }
  }
}

void HelperWeaponPanelScript::ShowPage(int index) {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // Only the page is changed here. The tab, selection and texts follow in OnPageSwitched, so a
  // switch that does not come from the tab buttons ends in the same state.
  if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(index);
}

void HelperWeaponPanelScript::OnPageSwitched() {
  // The weapon page's bar is active in the hierarchy only while its page is, so it tells which
  // page is showing.
  const platform::GameObject* bar = weaponProgress.progressBar.Get();
  if (bar && bar->activeInHierarchy()) {
    // Set before the selection, because SlotClicked ends in RefreshSelectedTexts, which reads it.
    activeTab = Tab::Weapon;
    SelectHelperWeaponByID(selectedWeaponID);
  } else {
    activeTab = Tab::Scroll;
    SelectHelperScrollByID(selectedScrollID);
  }
  LightTabs();
  ShowPageProgress();
}

// The page shown has the lit tab.
void HelperWeaponPanelScript::LightTabs() {
  const bool weapons = activeTab == Tab::Weapon;
  for (auto [tab, lit] :
       {std::pair{weaponTabButton.Get(), weapons}, std::pair{scrollTabButton.Get(), !weapons}}) {
    if (!tab) continue;
    if (auto* frame = tab->gameObject()->GetComponent<platform::Sprite>()) {
      frame->color = lit ? platform::Color{1, 0.85f, 0.35f, 1} : platform::Color::White();
    }
  }
}

// Both kinds of slot come through here. An error returns before the stored selection or the cursor
// changes.
void HelperWeaponPanelScript::SlotClicked(HelperUpgradePanelSlot* slot) {
  if (!slot) {
    platform::LogError(kLog, "Cannot select a null slot!");
    return;
  }
  // The slot's type decides, because the number alone is ambiguous: 5 is H06 as a hero and
  // ScrollId5 as a scroll.
  const bool scrollSlot = dynamic_cast<HelperScrollPanelSlot*>(slot) != nullptr;
  if (scrollSlot) {
    const ScrollID id = GetScrollIDFromID(slot->ID);
    ClanScrollModel* scrolls = ClanScrollModel::instance();
    // A scroll shows the lock while its level is 0, and also when there is no model to ask.
    Show(lockIcon, !scrolls || scrolls->GetScrollLevel(id) == 0);
    if (platform::Sprite* icon = selectedIcon.Get()) {
      // The collection is named each time because one icon serves both pages, and the hero
      // pictures come from another collection.
      icon->SetSprite(platform::SpriteCollection::Get(kScrollIconCollection),
                      std::string(EnumName(MapScrollIDToHelperID(id))) + "S");
    }
    selectedScrollID = slot->ID;
  } else {
    const HelperID id = GetHelperIDFromID(slot->ID);
    HelperModel* roster = HelperModel::instance();
    HelperInfo* info = roster ? roster->GetHelperInfo(id) : nullptr;
    if (!info) {
      platform::LogError(kLog, "Slot does not belong to a legal helper!");
      return;
    }
    // This lock follows the hero's story unlock, not the weapon level, so an unlocked hero without
    // a weapon shows no lock although the title reads as unknown.
    Show(lockIcon, !roster->helperStoryUnlocked.count(id));
    if (platform::Sprite* icon = selectedIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get(kHeroIconCollection),
                      HelperModel::GetHelperSpriteName(*info, info->evolvedLevel));
    }
    selectedWeaponID = slot->ID;
  }
  slot->gameObject()->SetActive(true);
  if (GameObject* c = cursor.Get()) {
    c->SetActive(true);
    // As a child of the slot the cursor scrolls with the grid, and the local scale and position
    // below are relative to that slot.
    c->transform()->SetParent(slot->transform(), false);
    const float scale = scrollSlot ? kScrollCursorScale : 1.0f;
    // Set on each click because the cursor moves between both kinds. At 1.33 its 0.8 units become
    // about 1.06, enough to surround a scroll slot of 0.92.
    c->transform()->SetLocalScale({scale, scale, 1});
    c->transform()->SetLocalPosition({0, 0, -0.5f});
  }
  RefreshSelectedTexts();
}

// ---- texts ----

void HelperWeaponPanelScript::RefreshSelectedTexts() {
  // The open tab decides what is described, not the slot clicked last. Each page keeps its own
  // selected id, so switching back brings its entry up again.
  const bool scrollPage = activeTab == Tab::Scroll;
  HelperModel* roster = HelperModel::instance();
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  const ScrollID scroll = GetScrollIDFromID(selectedScrollID);
  const HelperID hero = GetHelperIDFromID(selectedWeaponID);
  int level = 0;
  if (scrollPage) {
    level = scrolls ? scrolls->GetScrollLevel(scroll) : 0;
  } else {
    level = roster ? roster->GetHelperWeaponLevel(hero) : 0;
  }
  // Entries not owned show no name, level or effect. This return also protects the code below: a
  // level of 1 or more can only have come from a model that exists, so its pointer needs no
  // further check.
  if (level < 1) {
    Write(selectedTitle, Loc("UNKNOWN"));
    Show(levelGroup, false);
    Show(effectGroup, false);
    return;
  }
  if (scrollPage) {
    Write(selectedTitle, Loc("SCROLLNAME_" + std::string(EnumName(scroll))));
    Write(selectedLevel, LevelText(level));
    BonusModel* bonuses = BonusModel::instance();
    if (bonuses) {
      // The value depends on the number of complete sets as well as the scroll's level, which is
      // why a set change has to refresh this text.
      Write(selectedEffect, bonuses->GetBonusDisplayString(
                                scrolls->GetBonusValue(scroll, level, scrolls->GetScrollSetCount()),
                                scrolls->GetAssociatedBonusType(scroll), ""));
    }
  } else {
    Write(selectedTitle, Loc("HELPERNAME_" + std::string(EnumName(hero))));
    Write(selectedLevel, LevelText(level));
    Write(selectedEffect,
          ZVTool::Format(Loc("WEAPON_DAMAGE"), "x" + ZVTool::ShowDoubleInShortString(
                                                         roster->GetHelperWeaponDamage(hero))));
  }
  // Shown again because an entry without a level may have hidden both groups before.
  Show(levelGroup, true);
  Show(effectGroup, true);
}

void HelperWeaponPanelScript::ShowPageProgress() {
  if (activeTab == Tab::Weapon) {
    FormatSetWeaponProgress();
  } else {
    FormatScrollSetProgress();
  }
}

// Progress and detail texts are redrawn together, since one level change can affect both.
void HelperWeaponPanelScript::RefreshShownEntry() {
  ShowPageProgress();
  RefreshSelectedTexts();
}

// The common layout of both pages. The texts for the current and next set must bring their own
// closing colour tag, because only the opening one is added here.
void HelperWeaponPanelScript::FormatProgress(const SetProgressLabels& labels, int setCount,
                                             const std::string& current, const std::string& next,
                                             const std::string& progressText, int p, int n) {
  Write(labels.fullSetCount,
        Loc("FULL_SET") + ZVConst::COLORHEX_LEVEL + std::to_string(setCount) + "</color>");
  Write(labels.currentFullSet, ZVConst::COLORHEX_GRAYTEXT + current);
  Write(labels.nextFullSet, ZVConst::COLORHEX_LEVEL + Loc("NEXT_SET") + ":</color> " +
                                ZVConst::COLORHEX_GRAYTEXT + next);
  Write(labels.progress, progressText);
  // Without any entry there is nothing to fill; keep the bar's sliver.
  const float fill = n > 0 ? static_cast<float>(p) / static_cast<float>(n) : 0.0f;
  if (GameObject* bar = labels.progressBar.Get()) {
    platform::Vector3 scale = bar->transform()->localScale();
    // The fill's width is its x scale: 9 of 37 gives about 0.24, and 0 of 37 is held at 0.01 so
    // the bar does not vanish.
    scale.x = std::clamp(fill, 0.01f, 1.0f);
    bar->transform()->SetLocalScale(scale);
  }
}

void HelperWeaponPanelScript::FormatSetWeaponProgress() {
  HelperModel* roster = HelperModel::instance();
  if (!roster) return;
  const int s = roster->weaponSetCount();
  // Argument 0 asks about the current set count; the damage call below uses 1 for the set after
  // it.
  const int p = roster->GetWeaponSetProgress(0);
  const int n = static_cast<int>(roster->GetAllHelperInfos().size());
  // The trailing tag closes the grey that FormatProgress opens.
  const std::string format = "x" + Loc("WEAPON_SET_DAMAGE") + "</color>";
  FormatProgress(
      weaponProgress, s,
      ZVTool::Format(format, ZVTool::ShowDoubleInShortString(roster->GetWeaponSetDamage(0))),
      ZVTool::Format(format, ZVTool::ShowDoubleInShortString(roster->GetWeaponSetDamage(1))),
      std::to_string(p) + "/" + std::to_string(n) + " " + Loc("HERO_WEAPONS_COLLECTED"), p, n);
}

void HelperWeaponPanelScript::FormatScrollSetProgress() {
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  if (!scrolls) return;
  const int s = scrolls->GetScrollSetCount();
  const int p = scrolls->GetScrollSetProgress(0);
  const int n = scrolls->NumScrollsInASet();
  const std::string format = Loc("SCROLL_SET_BONUS") + "</color>";
  // The bonus is a fraction, so 0.25 reads as 25%. It takes the set count itself, s for now and s
  // + 1 for the next, where the weapon calls take an offset of 0 or 1.
  auto percent = [&](int count) {
    return ZVTool::ShowDoubleInShortString(ZVDouble(100) * scrolls->GetScrollSetBonus(count)) + "%";
  };
  FormatProgress(scrollProgress, s, ZVTool::Format(format, percent(s)),
                 ZVTool::Format(format, percent(s + 1)),
                 ZVTool::Format("{0}/{1} {2}", p, n, Loc("HERO_SCROLLS_COLLECTED")), p, n);
}

void HelperWeaponPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // Fonts come before the texts, so the new language's strings are written to labels that already
  // have its font.
  ApplyFonts();
  SetTitle("HERO_MASTERIES");
  ShowPageProgress();
  RefreshSelectedTexts();
}

// ---- the template ----

namespace {

// A page's scrolling grid: the viewport around `centre`, and the content its slots go into.
GameObject* Grid(GameObject* page, const char* name, platform::Vector2 size, float centreY) {
  // Returns the content, not the scroll object, because slots are added to the content;
  // SizeContent finds the view again through its parents.
  GameObject* scroll = GameObject::Create(name, page);
  scroll->transform()->SetLocalPosition({0, centreY, -0.1f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = size;
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = size;
  // Only vertical scrolling, and clamped so the list stops at its ends.
  view->horizontal = false;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", scroll);
  auto* rect = content->AddComponent<platform::RectTransform>();
  // Anchor and pivot sit at the top centre, so when SizeContent raises the height the content
  // grows downwards and the first row stays put. SpawnSlot counts its rows from this edge.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {size.x, size.y};
  view->content = rect;
  return content;
}

HelperWeaponPanelScript::SetProgressLabels Progress(GameObject* page) {
  HelperWeaponPanelScript::SetProgressLabels labels;
  constexpr float z = -0.2f;
  labels.fullSetCount = AddText(page, "FullSetCount", {-1.3f, -2.95f, z}, {2.5f, 0.34f}, 0.22f);
  labels.currentFullSet = AddText(page, "CurrentFullSet", {1.3f, -2.95f, z}, {2.5f, 0.34f}, 0.2f);
  labels.nextFullSet = AddText(page, "NextFullSet", {0, -3.35f, z}, {5.0f, 0.34f}, 0.2f);
  GameObject* frame = ScreenKit::Child(page, "ProgressFrame", {0, -3.85f, z});
  ScreenKit::Sliced(frame, "UICollection", "progressBarFrame", {4.8f, 0.42f}, {0.5f, 0.5f});
  // The fill grows from its left edge.
  GameObject* fill = ScreenKit::Child(frame, "ProgressBar", {-2.34f, 0, -0.02f});
  // The pivot is on the left edge and the object lies half its 4.68 width left of the frame's
  // centre, so scaling x moves only the right end.
  ScreenKit::Sliced(fill, "UICollection", "progressBarFill", {4.68f, 0.32f}, {0, 0.5f});
  labels.progressBar = fill;
  // Placed under the frame and not under the fill, whose x scale would squash the text.
  labels.progress = AddText(frame, "Progress", {0, 0, -0.05f}, {4.6f, 0.32f}, 0.2f);
  return labels;
}

GameObject* TabButton(GameObject* box, const char* name, float x, const char* icon) {
  GameObject* go = ScreenKit::Child(box, name, {x, 3.3f, -0.1f});
  ScreenKit::Sliced(go, "UICollection", "rowFrame", {2.5f, 0.56f}, {0.5f, 0.5f});
  GameObject* image = ScreenKit::Child(go, "Icon", {0, 0, -0.02f});
  ScreenKit::Box(image, HelperWeaponPanelScript::kScrollIconCollection, icon, {0.46f, 0.46f},
                 platform::Color::White());
  // The hit area matches the frame drawn above; a new size has to be given in both places.
  go->AddComponent<platform::Button>()->hitSize = {2.5f, 0.56f};
  return go;
}

GameObject* BuildHelperWeaponPanel(GameObject* parent) {
  // Holds back Awake until this function ends. The script's Awake reads the button and icon
  // handles, which are filled in step by step below.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HelperWeaponPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<HelperWeaponPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 9.0f};
  parts.yesButton = false;
  parts.description = false;
  // The frame has to come first, because it provides the panelGO on which everything else is
  // placed.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;

  GameObject* header = ScreenKit::Child(box, "HeaderIcon", {-2.25f, 4.0f, z});
  panel->headerIcon = ScreenKit::Box(header, HelperWeaponPanelScript::kScrollIconCollection,
                                     "masteryHeader", {0.6f, 0.6f}, platform::Color::White());

  // The selected entry.
  GameObject* iconFrame = ScreenKit::Child(box, "SelectedFrame", {-1.95f, 2.2f, z});
  ScreenKit::Sliced(iconFrame, "UICollection", "rowFrame", {1.1f, 1.3f}, {0.5f, 0.5f});
  GameObject* icon = ScreenKit::Child(iconFrame, "SelectedIcon", {0, 0, -0.02f});
  // The picture is only a start value; SlotClicked sets the real one when the panel selects its
  // first entry.
  panel->selectedIcon = ScreenKit::Box(icon, HelperWeaponPanelScript::kHeroIconCollection, "H01_0",
                                       {0.9f, 1.1f}, platform::Color::White());
  GameObject* lock = ScreenKit::Child(iconFrame, "Lock", {0.32f, -0.42f, -0.04f});
  ScreenKit::Box(lock, HelperWeaponPanelScript::kScrollIconCollection, "masteryLock", {0.4f, 0.4f},
                 platform::Color::White());
  panel->lockIcon = lock;
  panel->selectedTitle = AddText(box, "SelectedTitle", {0.6f, 2.6f, z}, {3.9f, 0.44f}, 0.28f);
  GameObject* levelGroup = ScreenKit::Child(box, "LevelGroup", {0.6f, 2.15f, z});
  panel->levelGroup = levelGroup;
  panel->selectedLevel = AddText(levelGroup, "SelectedLevel", {0, 0, 0}, {3.9f, 0.36f}, 0.22f);
  GameObject* effectGroup = ScreenKit::Child(box, "EffectGroup", {0.6f, 1.75f, z});
  panel->effectGroup = effectGroup;
  panel->selectedEffect = AddText(effectGroup, "SelectedEffect", {0, 0, 0}, {3.9f, 0.36f}, 0.2f);

  // The two pages and the switcher between them.
  GameObject* weaponPage = ScreenKit::Child(box, "WeaponPage", {0, 0, 0});
  GameObject* scrollPage = ScreenKit::Child(box, "ScrollPage", {0, 0, 0});
  // Both pages lie in the same place with equal lists, and the switcher decides which one shows.
  panel->weaponListParent = Grid(weaponPage, "WeaponList", {5.0f, 4.2f}, -0.55f);
  panel->scrollListParent = Grid(scrollPage, "ScrollList", {5.0f, 4.2f}, -0.55f);
  panel->weaponProgress = Progress(weaponPage);
  panel->scrollProgress = Progress(scrollPage);
  auto* switcher = box->AddComponent<PageSwitcher>();
  // The order gives the page numbers that the tab handlers in Awake pass on.
  switcher->pages = {weaponPage, scrollPage};
  panel->pageSwitcher = switcher;
  GameObject* weaponTab = TabButton(box, "WeaponTab", -1.3f, "masteryTabWeapon");
  GameObject* scrollTab = TabButton(box, "ScrollTab", 1.3f, "masteryTabScroll");
  panel->weaponTabButton = weaponTab->GetComponent<platform::Button>();
  panel->scrollTabButton = scrollTab->GetComponent<platform::Button>();

  GameObject* cursor = ScreenKit::Child(box, "Cursor", {0, 0, -0.5f});
  ScreenKit::Box(cursor, HelperWeaponPanelScript::kScrollIconCollection, "masteryCursor",
                 {0.8f, 0.8f}, platform::Color::White());
  // Hidden until the first selection puts it under a slot.
  cursor->SetActive(false);
  panel->cursor = cursor;

  // Both test buttons are part of the template in every build; Awake decides whether they show and
  // act.
  GameObject* grant = PanelTemplates::AddButton(box, "TestGrantButton", {-1.3f, -4.22f, z},
                                                {2.2f, 0.36f}, {0.5f, 0.3f, 0.6f, 1});
  grant->GetComponentInChildren<RichTextLabel>()->SetText("Queue weapons");
  grant->GetComponentInChildren<RichTextLabel>()->label()->fontSize = 0.18f;
  panel->testGrantButton = grant;
  GameObject* collect = PanelTemplates::AddButton(box, "TestCollectButton", {1.3f, -4.22f, z},
                                                  {2.2f, 0.36f}, {0.5f, 0.3f, 0.6f, 1});
  collect->GetComponentInChildren<RichTextLabel>()->SetText("Collect weapons");
  collect->GetComponentInChildren<RichTextLabel>()->label()->fontSize = 0.18f;
  panel->testCollectButton = collect;
  // Comes after the last child, so the whole tree gets the root's layer. Slots are created later
  // and take theirs in SpawnSlot.
  ZVTool::SetLayerRecursively(root, root->layer());
  PanelTemplates::DrawWithPanel(root);
  return root;
}

const platform::TemplateRegistration kHelperWeaponPanel("Prefabs/HelperWeaponPanel",
                                                        BuildHelperWeaponPanel);

}  // namespace

// Builds a slot without an id: the caller has to run Init, which sets the real sprite, number and
// ribbon.
GameObject* HelperWeaponPanelScript::SpawnSlot(GameObject* parent, int index, bool scroll) {
  if (!parent) return nullptr;
  // The slot must not wake before its handles are set, since Start connects the button.
  platform::DeferAwakeScope defer;
  const int columns = scroll ? kScrollColumns : kWeaponColumns;
  const float step = scroll ? kScrollSlotStep : kWeaponSlotStep;
  // Leaves a gap of 0.08 between neighbours, giving weapon slots of 0.72 and scroll slots of 0.92.
  const float size = step - 0.08f;
  const int column = index % columns;
  const int row = index / columns;
  // Centres the columns on the content: six at 0.8 begin at -2.0, five at 1.0 also at -2.0.
  const float left = -step * static_cast<float>(columns - 1) / 2;
  GameObject* go =
      GameObject::Create((scroll ? "Scroll" : "Weapon") + std::to_string(index), parent);
  // Weapon index 8 is column 2 of row 1, so x is -2.0 + 1.6 = -0.4 and y is -0.4 - 0.8 = -1.2. The
  // half step keeps the first row below the top edge.
  go->transform()->SetLocalPosition({left + column * step, -step / 2 - row * step, -0.05f});
  HelperUpgradePanelSlot* slot =
      scroll ? static_cast<HelperUpgradePanelSlot*>(go->AddComponent<HelperScrollPanelSlot>())
             : go->AddComponent<HelperWeaponPanelSlot>();
  ScreenKit::Sliced(go, "UICollection", "rowFrame", {size, size}, {0.5f, 0.5f});
  GameObject* iconGo = ScreenKit::Child(go, "Icon", {0, 0.03f, -0.02f});
  // Ties the icon to its collection, which is why ChangeSprite only has to give a name.
  slot->icon = ScreenKit::Box(iconGo, kScrollIconCollection, "H01", {size * 0.82f, size * 0.82f},
                              platform::Color::White());
  GameObject* ribbon = ScreenKit::Child(go, "Ribbon", {-size * 0.3f, size * 0.3f, -0.04f});
  ScreenKit::Box(ribbon, kScrollIconCollection, "masteryRibbon", {size * 0.36f, size * 0.36f},
                 platform::Color::White());
  slot->ribbonObject = ribbon;
  slot->numberText =
      ScreenKit::Text(go, "Number", {size * 0.18f, -size * 0.32f, -0.06f},
                      {size * 0.6f, size * 0.3f}, 0.2f, platform::TextAnchor::MiddleRight);
  slot->button = ScreenKit::HitArea(go, {size, size}, {0, 0});
  ZVTool::SetLayerRecursively(go, parent->layer());
  return go;
}
