/*
 * Builds and runs two clan panels: the filter for a clan search and the reminder to join a clan.
 * Each has a builder registered under its template path; PanelFactory opens that template and then
 * calls Init, which sets the texts and connects the buttons. In the filter, a ClanSearchConfig
 * comes in through Init, the buttons change the panel's fields, UpdateText redraws the values
 * after a change, and GetSearchConfig turns the fields back into a config. The reminder holds one
 * tick, which reaches ClanModel when the panel is destroyed.
 */
#include "clan/ui/ClanSearchFilter.h"

#include <algorithm>

#include "clan/ui/ButtonCaption.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanScreens.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "server/ServerVarsModel.h"
#include "tutorials/TutorialModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

namespace {

constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};

// Makes the small grey buttons of both panels. The caption is written as given, without a
// localisation lookup, because the callers pass signs such as "<" or, for the reminder's tick, an
// empty string. The caller gets the component to store in a panel handle; the object itself hangs
// under the parent.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, {0.45f, 0.42f}, kGray);
  clan_ui::FitCaption(go);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

GameObject* BuildFilterPanel(GameObject* parent) {
  // Declared first so that it covers the whole build: the components added below should not wake
  // while the panel's handles are still empty.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanTagsFilterPanel", parent);
  auto* panel = root->AddComponent<ClanTagsFilterPanelScript>();
  PanelTemplates::Parts parts;
  // The filter has only a yes button, whose text Init picks by type. The reminder's builder leaves
  // this at its default and sets a text for both buttons.
  parts.noButton = false;
  parts.size = {5.2f, 6.4f};
  // Has to run before panelGO and description are read, since the rows below are hung into the box
  // it makes.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Between the title and the tags.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 2.1f, -0.1f});
    description->label()->size = {4.8f, 0.45f};
    description->label()->fontSize = 0.14f;
  }
  panel->buttonList = ClanTagsButtonList::Build(box, 1.4f);
  // Under the tags' second row, clear of it; the advanced rows under the toggle.
  GameObject* toggle = PanelTemplates::AddButton(box, "AdvancedSearch", {0, 0.05f, -0.1f}, {3.2f, 0.4f}, kGray);
  clan_ui::FitCaption(toggle);
  if (RichTextLabel* text = toggle->GetComponentInChildren<RichTextLabel>()) {
    text->SetText(L("CLAN_FILTER_ADVANCED_SEARCH"));
  }
  panel->advancedSearchButton = toggle->GetComponent<platform::Button>();
  GameObject* arrow = PanelKit::AddGroup(toggle, "Arrow", {1.4f, 0, -0.05f});
  AddText(arrow, "Glyph", {0, 0, 0}, {0.3f, 0.3f}, 0.15f)->SetText("v");
  panel->advancedSearchArrow = arrow;
  GameObject* area = PanelKit::AddGroup(box, "AdvancedSearchArea", {0, 0, 0});
  panel->advancedSearchArea = area;
  // Places a row's caption; the controls that follow repeat the same height by hand, so moving a
  // row means changing each of its lines. Everything hangs under the area group, which lets
  // ToggleAdvancedSearch show or hide the rows with one call.
  auto row = [&](const std::string& name, float y, const std::string& caption) {
    AddText(area, name + "Caption", {-1.3f, y, -0.1f}, {2.4f, 0.35f}, 0.13f)->SetText(L(caption));
  };
  row("Min", -0.5f, "CLAN_FILTER_MIN_NUMBER_OF_CLAN_MEMBERS_DESCR");
  panel->minLeft = AddButton(area, "MinLeft", {0.4f, -0.5f, -0.1f}, "<");
  panel->minText = AddText(area, "MinValue", {1.25f, -0.5f, -0.1f}, {1.1f, 0.35f}, 0.15f);
  panel->minRight = AddButton(area, "MinRight", {2.1f, -0.5f, -0.1f}, ">");
  row("Tier", -1.05f, "CLAN_FILTER_RAID_TIER");
  panel->tierLeft = AddButton(area, "TierLeft", {0.4f, -1.05f, -0.1f}, "<");
  panel->tierText = AddText(area, "TierValue", {1.25f, -1.05f, -0.1f}, {1.1f, 0.35f}, 0.15f);
  panel->tierRight = AddButton(area, "TierRight", {2.1f, -1.05f, -0.1f}, ">");
  row("Area", -1.6f, "CLAN_FILTER_AREA");
  panel->areaText = AddText(area, "AreaValue", {1.25f, -1.6f, -0.1f}, {1.6f, 0.35f}, 0.15f);
  // One button is enough here, as the area has just two states, global or the player's own
  // country.
  panel->areaButton = AddButton(area, "Area", {2.3f, -1.6f, -0.1f}, "~");
  return root;
}

GameObject* BuildReminderPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("JoinClanAlertPanel", parent);
  auto* panel = root->AddComponent<JoinClanAlertPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // An empty caption is the unticked state; CheckButtonHandler later writes the mark into this
  // same label.
  panel->checkButton = AddButton(box, "Check", {-1.9f, -0.7f, -0.1f}, "");
  AddText(box, "CheckText", {0.4f, -0.7f, -0.1f}, {3.6f, 0.4f}, 0.14f)->SetText(L("START_UP_CHECK"));
  return root;
}

// Constructed during static initialisation, which ties the path to its builder, so Open can be
// given the path alone.
const platform::TemplateRegistration kReminder(JoinClanAlertPanelScript::kTemplatePath,
                                               &BuildReminderPanel);

const platform::TemplateRegistration kFilter(ClanTagsFilterPanelScript::kTemplatePath,
                                             &BuildFilterPanel);

}  // namespace

// The type changes only the three texts; the filters work alike for both. Call it once per panel:
// connections are added without dropping earlier ones, so after a second call one tap would step
// twice.
void ClanTagsFilterPanelScript::Init(const ClanSearchConfig& config, ClanFilterType filterType) {
  type = filterType;
  if (type == ClanFilterType::INSTA_JOIN) {
    SetTitle("INSTA_JOIN_CLAN_PANEL_TITLE");
    SetDescription("INSTA_JOIN_CLAN_PANEL_DESCRIPTION");
    SetYesButtonText("INSTA_JOIN_CLAN_PANEL_BUTTON");
  } else {
    SetTitle("CLAN_TAGS_FILTER_PANEL_TITLE");
    SetDescription("CLAN_TAGS_FILTER_PANEL_DESCR");
    SetYesButtonText("CLAN_FILTER_SEARCH");
  }
  if (ClanTagsButtonList* list = buttonList.Get()) {
    list->Init(std::set<ClanTag>(config.tags.begin(), config.tags.end()));
  }
  minNumberOfClanMembers = config.MinNumberOfClanMembers;
  // The raid tiers are the raids' to know; without them only "any" is offered.
  const std::vector<int> levels = ClanHooks::Get().raidLevelsPerTier();
  // The size of the list serves as the highest tier, and index 0 holds tier 1's top level: a list
  // of three offers tiers 1 to 3.
  InitRaidTierSearchOptionsList(config.raidTier, config.raidLevel, static_cast<int>(levels.size()),
                                levels);
  // Calls UpdateText, which indexes the tier options, so the list and the current option must be
  // set before this line.
  SetGlobalSelected(config.IsGlobal);
  advancedSearchOpen = false;
  isExpanded = false;
  PanelKit::Show(advancedSearchArea, false);
  // Skips a button whose handle is empty and keeps the connection, because the actions hold a bare
  // this that must not be called once the panel is gone.
  auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(action)));
  };
  on(minLeft, [this] { StepMinMembers(-1); });
  on(minRight, [this] { StepMinMembers(1); });
  on(tierLeft, [this] { StepRaidTier(-1); });
  on(tierRight, [this] { StepRaidTier(1); });
  on(areaButton, [this] {
    PlayTap();
    SetGlobalSelected(!isGlobalAreaSelected);
  });
  on(advancedSearchButton, [this] {
    PlayTap();
    ToggleAdvancedSearch();
  });
  UpdateText();
}

// Opening shows the rows at once and then scrolls; closing scrolls first and hides them at the
// end, so they do not vanish during the move.
void ClanTagsFilterPanelScript::ToggleAdvancedSearch() {
  advancedSearchOpen = !advancedSearchOpen;
  isExpanded = advancedSearchOpen;
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (GameObject* arrow = advancedSearchArrow.Get()) {
    tweens.RotateLocal(arrow, {0, 0, isExpanded ? 180.0f : 0.0f}, 0.15f).ReplaceRunning(false);
  }
  if (advancedSearchOpen) PanelKit::Show(advancedSearchArea, true);
  // The scroll runs to the opened rows, or back to the top, then a closed area hides.
  const bool opening = advancedSearchOpen;
  // The tween's callbacks can run after the panel is destroyed; the handle then gives null and
  // they do nothing, where a captured this would dangle.
  platform::Handle<ClanTagsFilterPanelScript> self(this);
  // Stops the earlier scroll so that two tweens do not write scrollPosition in turn. The new one
  // starts from the position reached so far, which keeps a quick second tap from jumping.
  if (scrollTween_) tweens.Cancel(scrollTween_, false);
  scrollTween_ = tweens
      .Value(gameObject(), scrollPosition, opening ? 0.0f : 1.0f, 0.15f,
             [self](float v) {
               if (ClanTagsFilterPanelScript* panel = self.Get()) panel->scrollPosition = v;
             })
      .SetDelay(opening ? 0.15f : 0.2f)
      .SetEase(platform::Ease::InElastic)
      .SetOnComplete([self, opening] {
        ClanTagsFilterPanelScript* panel = self.Get();
        // Checks the live flag besides the captured one: if the area was opened again in the
        // meantime, a late end of the closing scroll must not hide it.
        if (!panel || opening || panel->advancedSearchOpen) return;
        PanelKit::Show(panel->advancedSearchArea, false);
      })
      .id();
}

void ClanTagsFilterPanelScript::OnDestroy() {
  // Drops the button handlers, which point at this panel, before the base class takes the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

// Lists the choices the tier arrows step through, starting with {0, 0} for "any". With an
// increment of 10 and top levels {25, 40} it gives 1-10, 1-20, 2-10, 2-20, 2-30 and 2-40; the 25
// is not offered, as it is no multiple of 10.
void ClanTagsFilterPanelScript::InitRaidTierSearchOptionsList(int tier, int level, int maxTier,
                                                              const std::vector<int>& levelsInTier) {
  raidTierSeachOptions = {{0, 0}};
  // An increment of 0 or less from the server would keep the inner loop from ending, so it counts
  // as 1.
  const int increment = std::max(1, ServerVarsModel::raidLevelFilterIncrement);
  for (int t = 1; t <= maxTier && t <= static_cast<int>(levelsInTier.size()); ++t) {
    for (int l = increment; l <= levelsInTier[static_cast<size_t>(t - 1)]; l += increment) {
      raidTierSeachOptions.emplace_back(t, l);
    }
  }
  // The config's pair must match an option exactly. One that is not in the list, for example after
  // the increment changed, falls back to index 0, "any".
  const auto it = std::find(raidTierSeachOptions.begin(), raidTierSeachOptions.end(),
                            std::make_pair(tier, level));
  raidTierCurrentOption =
      it == raidTierSeachOptions.end() ? 0 : static_cast<int>(it - raidTierSeachOptions.begin());
}

// Going down stops at 0, going up stops one step short of clanMaxMembers. With a maximum of 30 and
// a step of 5, say, 25 stays 25.
void ClanTagsFilterPanelScript::StepMinMembers(int direction) {
  if (direction < 0) {
    minNumberOfClanMembers = std::max(0, minNumberOfClanMembers - memberChangeAmount);
  } else {
    minNumberOfClanMembers = std::min(ServerVarsModel::clanMaxMembers - memberChangeAmount,
                                      minNumberOfClanMembers + memberChangeAmount);
  }
  UpdateText();
}

// Only the sign of direction counts, and the ends hold instead of wrapping round. The option list
// must have been filled first: its {0, 0} entry keeps last at 0 or above, which std::clamp needs.
void ClanTagsFilterPanelScript::StepRaidTier(int direction) {
  const int last = static_cast<int>(raidTierSeachOptions.size()) - 1;
  raidTierCurrentOption = std::clamp(raidTierCurrentOption + (direction < 0 ? -1 : 1), 0, last);
  UpdateText();
}

void ClanTagsFilterPanelScript::SetGlobalSelected(bool global) {
  isGlobalAreaSelected = global;
  UpdateText();
}

void ClanTagsFilterPanelScript::UpdateText() {
  SetText(minText, std::to_string(minNumberOfClanMembers));
  // Before the list is filled there is nothing to index, so the pair falls back to {0, 0} and
  // reads as "any". An option such as {2, 30} is shown as "2 - 30".
  const auto [tier, level] = raidTierSeachOptions.empty()
                                 ? std::make_pair(0, 0)
                                 : raidTierSeachOptions[static_cast<size_t>(raidTierCurrentOption)];
  SetText(tierText, tier == 0 && level == 0 ? L("ANY")
                                            : std::to_string(tier) + " - " + std::to_string(level));
  SetText(areaText, isGlobalAreaSelected ? L("GLOBAL")
                                         : ClanCountryName(ClanHooks::Get().countryCode()));
}

// The reverse of Init. The advanced values are taken whether or not their area is open, and "any"
// goes out as tier 0 and level 0. The tags come from a set, so they are sorted and free of
// duplicates; without a button list they stay empty.
ClanSearchConfig ClanTagsFilterPanelScript::GetSearchConfig() const {
  ClanSearchConfig config;
  if (const ClanTagsButtonList* list = buttonList.Get()) {
    const std::set<ClanTag> tags = list->GetButtonOutput();
    config.tags.assign(tags.begin(), tags.end());
  }
  config.MinNumberOfClanMembers = minNumberOfClanMembers;
  if (!raidTierSeachOptions.empty()) {
    config.raidTier = raidTierSeachOptions[static_cast<size_t>(raidTierCurrentOption)].first;
    config.raidLevel = raidTierSeachOptions[static_cast<size_t>(raidTierCurrentOption)].second;
  }
  config.IsGlobal = isGlobalAreaSelected;
  return config;
}

ClanTagsFilterPanelScript* PanelFactory::CreateClanFilterPanel(const ClanSearchConfig& config,
                                                               ClanFilterType type) {
  // The setup captures config and type by reference, so it relies on Open running it before
  // returning.
  return Open<ClanTagsFilterPanelScript>({.path = ClanTagsFilterPanelScript::kTemplatePath},
                                         [&](ClanTagsFilterPanelScript& p) { p.Init(config, type); });
}

// ---- the reminder ----

void JoinClanAlertPanelScript::Init() {
  SetTitle("CLAN_REMINDER_TITLE");
  SetDescription("CLAN_REMINDER_DESC");
  SetYesButtonText("YES");
  SetNoButtonText("NO_THANKS");
  if (platform::Button* b = checkButton.Get()) b->onClick.ConnectForever([this] { CheckButtonHandler(); });
}

// Flips the tick and redraws it as a sprite tag in the button's label. Nothing is stored outside
// the panel yet; OnDestroy does that.
void JoinClanAlertPanelScript::CheckButtonHandler() {
  if (playClickSound) PlayTap();
  checkShown = !checkShown;
  if (platform::Button* b = checkButton.Get()) {
    if (RichTextLabel* mark = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      mark->SetText(checkShown ? "<sprite name=checkMark>" : "");
    }
  }
}

void JoinClanAlertPanelScript::YesButtonHandler() {
  if (playClickSound) PlayTap();
  PanelFactory::CreateClanSearchPanel();
  DestroyPanel();
}

void JoinClanAlertPanelScript::OnDestroy() {
  // Saving at destruction catches the tick however the panel was closed, by yes, by no or from
  // outside. An unticked box writes false, replacing whatever the model held.
  if (ClanModel* model = ClanModel::instance()) model->dontShowReminderAgain = checkShown;
  PanelScript::OnDestroy();
}

JoinClanAlertPanelScript* PanelFactory::CreateClanReminderPanel() {
  JoinClanAlertPanelScript* panel = Open<JoinClanAlertPanelScript>(
      {.path = JoinClanAlertPanelScript::kTemplatePath, .hiddenDuringCriticalTutorial = true},
      [](JoinClanAlertPanelScript& p) { p.Init(); });
  TutorialModel* tutorials = TutorialModel::instance();
  // Without a tutorial model there is nothing to wait for, so the panel is returned as opened; a
  // null panel is passed on to the caller.
  if (panel == nullptr || tutorials == nullptr) return panel;
  // Before the artifact and summoning tutorials are done it waits, hidden, for the next
  // tutorial to end, and shows again at every later end while it lasts.
  if (tutorials->GetTutorialStatus(TutorialID::ArtifactTab) == TutorialStatus::Completed &&
      tutorials->GetTutorialStatus(TutorialID::GorakGacha) == TutorialStatus::Completed) {
    return panel;
  }
  // The panel is hidden, not destroyed, so the caller still gets a valid pointer even though
  // nothing is on screen yet.
  panel->gameObject()->SetActive(false);
  platform::Handle<platform::GameObject> hidden(panel->gameObject());
  // The handler stays connected for good and may outlast the panel, hence the handle: once the
  // panel is gone it gives null and later calls do nothing. The tutorial's id is ignored, so the
  // end of any tutorial brings the reminder up, not just of the two checked above.
  tutorials->TutorialCompleteDelegate.ConnectForever([hidden](TutorialID) {
    if (platform::GameObject* shown = hidden.Get()) shown->SetActive(true);
  });
  return panel;
}
