/*
 * Builds and fills three panels: the countdown to an upcoming holiday event, the explanation of an
 * event type, and the help panel with its list of currency sources and its season page. The
 * builders near the end lay out the objects and store handles to them, and are registered under
 * each panel's template path. The PanelFactory functions open a panel by that path and pass a
 * callback that runs its Initialize or Init, which puts in pictures and texts. Looks come from the
 * running event's visual data and amounts from HolidayEventModel, and either may be absent. The
 * help list depends on kSourceRows, which both its builder and its update walk by index.
 */
#include "events/holiday/ui/HolidayInfoPanels.h"

#include <algorithm>
#include <string_view>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/holiday/ui/SeasonRankingScreens.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/TabbedPanelSwitcher.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

constexpr const char* kLog = "HolidayEvent";
constexpr const char* kCollection = "HolidayEventCollection";

HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

// Null without a model or without visual data for it, so callers have to test the result before
// using it.
const HolidayEventVisualData* Look() {
  HolidayEventModel* m = Model();
  return m ? m->LoadVisualData() : nullptr;
}

// The id with the type's name in place of its "{0}".
std::string WithType(std::string_view id, HolidayEventType type) {
  // Replaces the first "{0}" alone, 3 being its length: for a type named GlobalRaid,
  // "Icon{0}Event" becomes "IconGlobalRaidEvent". An id without the mark comes back unchanged.
  std::string out(id);
  const size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, EnumName(type));
  return out;
}

platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                            float scale) {
  GameObject* go = AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->scale = {scale, scale, 1};
  // On the panels' order, in front of the panel's box by depth: at the scenes' order the box hid it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// A sprite resource path names its picture by its last part; the pictures live in the event's
// collection.
bool ShowResource(platform::Sprite* sprite, const std::string& path) {
  if (!sprite) return false;
  // "Sprites/EventInfo/imageX" gives "imageX". A path without a slash is kept whole, because npos
  // + 1 wraps round to 0.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // The texture of that name is tried only if the collection has no such sprite; false means
  // neither was found.
  return sprite->SetSprite(platform::SpriteCollection::Get(kCollection), name) ||
         sprite->SetTexture(name);
}

// One line of the help page. The description is a pointer to a member, not a text, so the table
// can be constant while the id is read from whichever look is loaded when the list is updated.
struct SourceRow {
  const char* titleId;
  std::string HolidayEventVisualData::*description;
  HolidayEventCurrencySourceType source;
};

// The help page's rows in their order; the last has no amount.
const SourceRow kSourceRows[] = {
    {"EVENT_HELP_PANEL_TOURNAMENT_TITLE", &HolidayEventVisualData::eventHelpTournamentDesc,
     HolidayEventCurrencySourceType::HolidayEventTournamentReward},
    {"EVENT_HELP_PANEL_CHEST_TITLE", &HolidayEventVisualData::eventHelpChestDesc,
     HolidayEventCurrencySourceType::HolidayEventChestReward},
    {"EVENT_HELP_PANEL_ATTACK_TITLE", &HolidayEventVisualData::eventHelpAttackDesc,
     HolidayEventCurrencySourceType::HolidayEventRaidAttackReward},
    {"EVENT_HELP_PANEL_DIAMOND_FAIRY_TITLE", &HolidayEventVisualData::eventHelpFairyDesc,
     HolidayEventCurrencySourceType::HolidayEventDiamondFairyReward},
    {"EVENT_HELP_PANEL_DAILY_REWARD_TITLE", &HolidayEventVisualData::eventHelpDailyDesc,
     HolidayEventCurrencySourceType::HolidayEventDailyReward},
    {"EVENT_HELP_PANEL_DAILY_ACHIEVEMENT_TITLE", &HolidayEventVisualData::eventHelpAchievementDesc,
     HolidayEventCurrencySourceType::HolidayEventAchievementReward},
    {"EVENT_HELP_PANEL_PRESTIGE_TITLE", &HolidayEventVisualData::eventHelpPrestigeDesc,
     HolidayEventCurrencySourceType::HolidayEventPrestigeReward},
    {"EVENT_HELP_PANEL_CHALLENGE_TOURNAMENT_TITLE",
     &HolidayEventVisualData::eventHelpChallengeTournamentDesc,
     HolidayEventCurrencySourceType::HolidayEventChallengeTournamentReward},
    {"EVENT_HELP_PANEL_GLOBAL_RAID_TITLE", &HolidayEventVisualData::eventHelpGlobalRaidDesc,
     HolidayEventCurrencySourceType::HolidayEventGlobalRaidRewards},
    {"EVENT_HELP_PANEL_ALCHEMY_TITLE", &HolidayEventVisualData::eventHelpAlchemyDesc,
     HolidayEventCurrencySourceType::None},
};
// Positions in kSourceRows of the two rows that BuildEventPage puts in groups of their own.
// Adding, removing or moving a row before them means changing these numbers too, or the wrong rows
// would be shown and hidden with the event.
constexpr size_t kGlobalRaidRow = 8;
constexpr size_t kAlchemyRow = 9;

}  // namespace

// ---- the upcoming event ----

void UpcomingHolidayEventPanel::Initialize() {
  // Without a look the pictures and colours stay as built, but the countdown below still starts.
  // An empty sprite name likewise leaves its picture alone.
  if (const HolidayEventVisualData* look = Look()) {
    platform::SpriteCollection* collection = platform::SpriteCollection::Get(look->spriteCollection);
    if (platform::Sprite* image = mainImage.Get(); image && !look->upcomingEventImage.empty()) {
      image->SetSprite(collection, look->upcomingEventImage);
    }
    if (platform::Sprite* icon = panelIconSprite.Get(); icon && !look->panelIconSpriteName.empty()) {
      icon->SetSprite(collection, look->panelIconSpriteName);
    }
    if (RichTextLabel* title = eventTitle.Get()) title->label()->color = look->upcomingPanelTitleColor;
    if (RichTextLabel* desc = eventDescription.Get()) desc->label()->color = look->upcomingPanelDescColor;
  }
  UpdateText();
  // The first tick is due at once, so the timer text doesn't stay blank for a second, and a panel
  // opened after the preview has ended moves on to the reward panel straight away.
  InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
}

void UpcomingHolidayEventPanel::UpdateTimer() {
  HolidayEventModel* m = Model();
  const TimeSpan left = m ? m->GetRemainingPreviewPeriodTime() : TimeSpan();
  if (left.Ticks() <= 0) {
    // Stopped before anything else, so that no further tick can open a second reward panel while
    // this one is closing.
    CancelInvoke("UpdateTimer");
    PanelFactory::CreateHolidayEventRewardPanel();
    DestroyPanel();
    return;
  }
  // Put together afresh on every tick, which is why UpdateText leaves the timer out: a new
  // language reaches it within a second.
  SetText(timerText, L("COLLECTION_EVENT_BEGINS") + ": " + ZVTool::ShowTimeSpan(left));
}

void UpcomingHolidayEventPanel::UpdateText() {
  // Without a look the texts stay as laid out.
  const HolidayEventVisualData* look = Look();
  if (!look) return;
  // SetTitle is given the text id itself, while the two labels below are given the text already
  // looked up by L.
  SetTitle(look->eventPanelTitleKey);
  SetText(eventTitle, L(look->eventPanelTitleKey));
  SetText(eventDescription, L(look->eventPanelDescKey));
}

void UpcomingHolidayEventPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
}

// ---- the event type's info ----

void HolidayEventInfoPanel::Init(HolidayEventType type) {
  // Stored first because UpdateLocalization reads it to form its ids, both here and on a later
  // change of language.
  eventType = type;
  const std::string name(EnumName(type));
  ShowResource(mainEventSpriteRenderer.Get(), "Sprites/EventInfo/image" + name);
  if (platform::Sprite* icon = headerIcon.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get(kCollection), WithType("Icon{0}Event", type));
  }
  UpdateLocalization();
}

void HolidayEventInfoPanel::UpdateLocalization() {
  const std::string custom = WithType("EVENT_INFO_PANEL_CUSTOM_TITLE_{0}", eventType);
  // A type with a title of its own gets it; the rest share the general one. The test is needed
  // because the id is made from the type's name and may have no text behind it.
  SetTitle(LocalizationModel::HasLocalizationStringID(custom) ? custom : "EVENT_INFO_PANEL_TITLE");
  SetText(okayButtonText, L("EVENT_INFO_PANEL_OKAY_BUTTON_DESC"));
  SetText(strategyTitleText, L("EVENT_INFO_PANEL_STRATEGY_TITLE"));
  SetText(welcomeDescriptionText, L(WithType("EVENT_INFO_PANEL_WELCOME_DESC_{0}", eventType)));
  SetText(titleDescriptionText, L(WithType("EVENT_INFO_PANEL_TITLE_{0}", eventType)));
  SetText(eventDescriptionText, L(WithType("EVENT_INFO_PANEL_EVENT_DESC_{0}", eventType)));
  SetText(strategyDescriptionText, L(WithType("EVENT_INFO_PANEL_STRATEGY_DESC_{0}", eventType)));
}

void HolidayEventInfoPanel::UpdateLanguage(Language language) {
  // The base goes first, so the okay caption, which sits on the frame's own yes button, gets this
  // panel's text last.
  PanelScript::UpdateLanguage(language);
  UpdateLocalization();
}

// ---- the help panel ----

void HolidayEventHelpSubpanel::Awake() {
  if (LocalizationModel::instance != nullptr) {
    // The connection is kept because the handler holds a plain pointer to this subpanel, and
    // OnDestroy has to cut it before that pointer goes stale.
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { UpdateListItems(); });
  }
}

void HolidayEventHelpSubpanel::OnDestroy() {
  language_.Disconnect();
}

void HolidayEventHelpSubpanel::Init() {
  if (const HolidayEventVisualData* look = Look()) SetText(descriptionText, L(look->eventHelpDesc));
  UpdateListItems();
}

void HolidayEventHelpSubpanel::UpdateListItems() {
  const HolidayEventVisualData* look = Look();
  if (!look) {
    platform::LogError(kLog, "HolidayEventHelpSubpanel - No event data found");
    return;
  }
  UpdateAllHolidayCurrencySprites(*look);
  HolidayEventModel* m = Model();
  // Row i on the page belongs to entry i of kSourceRows, as BuildEventPage laid them out. Both
  // lengths are tested, so a page with fewer or more rows than the table reads past neither.
  for (size_t i = 0; i < rows.size() && i < std::size(kSourceRows); ++i) {
    const SourceRow& source = kSourceRows[i];
    std::vector<int> args;
    if (source.source == HolidayEventCurrencySourceType::HolidayEventPrestigeReward && m) {
      // The prestige description is the one text here with a number in it, the daily limit. The
      // other rows leave args empty and take the plain lookup in UpdateListItemText.
      args.push_back(m->DailyPrestigeRewardLimit);
    }
    UpdateListItemText(rows[i], source.titleId, (*look).*source.description, args);
    // The alchemy row has no amount label, and SetCurrencyAmountText logs an error for None, so it
    // must not be called for that row.
    if (source.source != HolidayEventCurrencySourceType::None) {
      SetCurrencyAmountText(rows[i].amount, source.source);
    }
  }
  // The texts of these two rows were written above whether or not they show, so here it is enough
  // to switch their groups. The raid row goes by the type of the holiday event, the alchemy row by
  // a model of its own.
  PanelKit::Show(globalRaidGroup, m && m->EventTypeID == HolidayEventType::GlobalRaid);
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  PanelKit::Show(alchemyEventGroup, alchemy && alchemy->IsEventRunning());
}

void HolidayEventHelpSubpanel::UpdateAllHolidayCurrencySprites(const HolidayEventVisualData& look) {
  platform::SpriteCollection* collection = platform::SpriteCollection::Get(look.spriteCollection);
  for (const auto& handle : holidayCurrencySprites) {
    if (platform::Sprite* sprite = handle.Get()) sprite->SetSprite(collection, look.rewardImageName);
  }
}

void HolidayEventHelpSubpanel::UpdateListItemText(const HolidayHelpRow& row,
                                                  const std::string& titleId,
                                                  const std::string& descriptionId,
                                                  const std::vector<int>& args) {
  SetText(row.title, L(titleId));
  std::string description;
  if (args.empty()) {
    description = L(descriptionId);
  } else {
    std::vector<FormatArg> formatArgs(args.begin(), args.end());
    description = LocalizationModel::GetLocalizedStringFormat(descriptionId, formatArgs);
  }
  // The colour is opened by the constant and closed here, so it covers the description and nothing
  // after it.
  SetText(row.description, std::string(ZVConst::COLORHEX_TEXT_GRAY_A5) + description + "</color>");
}

void HolidayEventHelpSubpanel::SetCurrencyAmountText(const platform::Handle<RichTextLabel>& text,
                                                     HolidayEventCurrencySourceType source) {
  if (source == HolidayEventCurrencySourceType::None) {
    platform::LogError(kLog, "Cannot set localization for None type.");
    return;
  }
  HolidayEventModel* m = Model();
  // Without a model the label keeps what it had, while a source missing from the model's table is
  // logged and shown as 0.
  if (!m) return;
  int amount = 0;
  if (source == HolidayEventCurrencySourceType::HolidayEventPrestigeReward) {
    // The prestige amount has its own field in the model and is not looked up in the table, so it
    // can't end in the missing-key error below.
    amount = m->PrestigeRewardAmount;
  } else {
    if (!m->EventCurrencyAmountInfo.TryGetAmount(source, amount)) {
      // Set again because the failed lookup was handed this variable and may have written to it.
      amount = 0;
      platform::LogError(kLog, "HolidayEventCurrencyAmountInfo does not have key " +
                                   std::string(EnumName(source)));
    }
    // The two tournament sources alone go through the model's scaling; for the others the table's
    // number is shown as it stands.
    if (source == HolidayEventCurrencySourceType::HolidayEventTournamentReward ||
        source == HolidayEventCurrencySourceType::HolidayEventChallengeTournamentReward) {
      amount = m->GetScaledHolidayCurrency(amount, source);
    }
  }
  SetText(text, std::to_string(amount));
}

void HolidayEventHelpPanel::Init() {
  SetTitle("EVENT_HELP_PANEL_TITLE");
  if (HolidayEventHelpSubpanel* page = eventHelpPanel.Get()) page->Init();
}

void HolidayEventHelpPanel::Init(int tabIndex) {
  // The title and the event page are filled whichever tab is asked for, so switching to that page
  // later finds its texts in place.
  Init();
  if (TabbedPanelSwitcher* tabs = tabScript.Get()) tabs->SetTabIndex(tabIndex);
}

// ---- templates and factories ----

namespace {

// The frames in this group have neither a no button nor the frame's own description, as the panels
// add labels of their own; size and yes button are what differs.
PanelTemplates::Parts FrameParts(platform::Vector2 size, bool yes) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = yes;
  parts.description = false;
  parts.size = size;
  return parts;
}

GameObject* BuildUpcomingPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("UpcomingHolidayEventPanel", parent);
  auto* panel = root->AddComponent<UpcomingHolidayEventPanel>();
  PanelTemplates::BuildFrame(root, panel, FrameParts({5.2f, 5.6f}, false));
  // The frame has to be built first: panelGO is the box it makes, and all the pictures and labels
  // below hang on it.
  GameObject* box = panel->panelGO.Get();
  panel->panelIconSprite = AddSprite(box, "PanelIcon", {-2.0f, 2.3f, -0.1f}, 0.6f);
  panel->mainImage = AddSprite(box, "MainImage", {0, 0.9f, -0.1f}, 1.4f);
  panel->eventTitle = AddText(box, "EventTitle", {0, -0.6f, -0.1f}, {4.6f, 0.4f}, 0.24f);
  panel->eventDescription = AddText(box, "EventDescription", {0, -1.3f, -0.1f}, {4.6f, 0.9f}, 0.17f);
  panel->timerText = AddText(box, "Timer", {0, -2.2f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  return root;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HolidayEventInfoPanel", parent);
  auto* panel = root->AddComponent<HolidayEventInfoPanel>();
  PanelTemplates::BuildFrame(root, panel, FrameParts({5.4f, 8.2f}, true));
  GameObject* box = panel->panelGO.Get();
  panel->headerIcon = AddSprite(box, "HeaderIcon", {-2.1f, 3.5f, -0.1f}, 0.6f);
  panel->welcomeDescriptionText = AddText(box, "Welcome", {0, 2.9f, -0.1f}, {4.8f, 0.5f}, 0.18f);
  panel->mainEventSpriteRenderer = AddSprite(box, "MainPicture", {0, 1.6f, -0.1f}, 1.3f);
  panel->titleDescriptionText = AddText(box, "EventTitle", {0, 0.3f, -0.1f}, {4.8f, 0.4f}, 0.22f);
  panel->eventDescriptionText = AddText(box, "EventDescription", {0, -0.5f, -0.1f}, {4.8f, 1.1f}, 0.16f);
  panel->strategyTitleText = AddText(box, "StrategyTitle", {0, -1.4f, -0.1f}, {4.8f, 0.4f}, 0.2f);
  panel->strategyDescriptionText =
      AddText(box, "StrategyDescription", {0, -2.2f, -0.1f}, {4.8f, 1.1f}, 0.16f);
  // No new label: this is the caption of the frame's yes button, so it relies on FrameParts being
  // called with true above. UpdateLocalization writes the okay text through it.
  panel->okayButtonText = panel->yesButtonText;
  return root;
}

// The help panel's second page: the season's ranking.
GameObject* BuildSeasonPage(GameObject* parent, HolidayEventHelpPanel* panel) {
  GameObject* page = AddGroup(parent, "SeasonPage");
  panel->seasonRankingPanel = SeasonRankingHelpSubpanel::Build(page);
  return page;
}

// Makes one row for each entry of kSourceRows, in the same order, and adds it to rows;
// UpdateListItems relies on that match.
void BuildEventPage(HolidayEventHelpSubpanel* page) {
  GameObject* go = page->gameObject();
  page->descriptionText = AddText(go, "Description", {0, 2.6f, -0.1f}, {5.2f, 0.7f}, 0.16f);
  const float rowHeight = 0.52f;
  for (size_t i = 0; i < std::size(kSourceRows); ++i) {
    GameObject* holder = go;
    // The raid and alchemy rows hang on groups of their own, so that UpdateListItems can hide a
    // whole row, with its texts and currency picture, in one go. The other rows sit directly on
    // the page.
    if (i == kGlobalRaidRow || i == kAlchemyRow) {
      holder = AddGroup(go, i == kGlobalRaidRow ? "GlobalRaidGroup" : "AlchemyEventGroup");
      (i == kGlobalRaidRow ? page->globalRaidGroup : page->alchemyEventGroup) = holder;
    }
    // Row 0 stands at 1.9, row 8 at 1.9 - 4.16 = -2.26 and row 9 at -2.78. The place follows from
    // the index alone, so with the raid row hidden the alchemy row stays where it is.
    const float y = 1.9f - rowHeight * static_cast<float>(i);
    GameObject* row = AddGroup(holder, "Source" + std::to_string(i), {0, y, 0});
    HolidayHelpRow texts;
    texts.title = AddText(row, "Title", {-1.2f, 0.11f, -0.1f}, {2.8f, 0.24f}, 0.15f);
    texts.description = AddText(row, "Description", {-0.5f, -0.12f, -0.1f}, {4.2f, 0.24f}, 0.12f);
    // The last row gets neither picture nor amount label and keeps an empty amount handle, so the
    // page ends with ten rows but nine currency sprites. The two lists can't be walked with one
    // index.
    if (kSourceRows[i].source != HolidayEventCurrencySourceType::None) {
      page->holidayCurrencySprites.push_back(AddSprite(row, "Currency", {2.0f, 0, -0.1f}, 0.35f));
      texts.amount = AddText(row, "Amount", {2.45f, 0, -0.1f}, {0.6f, 0.3f}, 0.16f);
    }
    page->rows.push_back(texts);
  }
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HolidayEventHelpPanel", parent);
  auto* panel = root->AddComponent<HolidayEventHelpPanel>();
  PanelTemplates::BuildFrame(root, panel, FrameParts({5.8f, 8.4f}, false));
  GameObject* box = panel->panelGO.Get();
  // Lowered by 0.7 to clear the tab buttons: the event page's description, at 2.6 within its page,
  // ends up at 1.9 in the box, while the buttons stand at 3.0.
  GameObject* pages = AddGroup(box, "Pages", {0, -0.7f, 0});
  GameObject* eventPage = AddGroup(pages, "EventPage");
  auto* subpanel = eventPage->AddComponent<HolidayEventHelpSubpanel>();
  BuildEventPage(subpanel);
  panel->eventHelpPanel = subpanel;
  GameObject* seasonPage = BuildSeasonPage(pages, panel);
  auto* tabs = box->AddComponent<TabbedPanelSwitcher>();
  // Captions and pages are matched by index, and that index is also the tab number callers pass: 0
  // for the event page, 1 for the season ranking. Reordering one array alone would put a caption
  // over the wrong page.
  const char* captions[] = {"EVENT_HELP_PANEL_EVENT_TAB", "SEASON_RANKING"};
  GameObject* contents[] = {eventPage, seasonPage};
  for (int i = 0; i < 2; ++i) {
    // The centres lie at -1.3 and 1.3 and the buttons are 2.4 wide, which leaves a gap of 0.2
    // between them.
    GameObject* button = PanelTemplates::AddButton(box, "Tab" + std::to_string(i),
                                                   {-1.3f + 2.6f * static_cast<float>(i), 3.0f, -0.1f},
                                                   {2.4f, 0.45f}, platform::Color{0.2f, 0.25f, 0.32f, 1});
    PanelTemplates::FitCaption(button);
    TabInfo tab;
    tab.tabButton = button->GetComponent<platform::Button>();
    tab.buttonSprite = button->GetComponent<platform::Sprite>();
    tab.buttonText = button->GetComponentInChildren<RichTextLabel>();
    if (RichTextLabel* text = tab.buttonText.Get()) text->SetText(L(captions[i]));
    tab.tabContents = contents[i];
    // The first page starts on and the second off, so the two don't overlap before a tab is
    // chosen.
    contents[i]->SetActive(i == 0);
    tabs->tabs.push_back(std::move(tab));
  }
  panel->tabScript = tabs;
  return root;
}

// These constants are built during static initialisation and tie each panel's path to its builder.
// The factories below open the panels by the same kTemplatePath, so path and builder have to stay
// paired.
const platform::TemplateRegistration kUpcoming(UpcomingHolidayEventPanel::kTemplatePath,
                                               &BuildUpcomingPanel);
const platform::TemplateRegistration kInfo(HolidayEventInfoPanel::kTemplatePath, &BuildInfoPanel);
const platform::TemplateRegistration kHelp(HolidayEventHelpPanel::kTemplatePath, &BuildHelpPanel);

}  // namespace

UpcomingHolidayEventPanel* PanelFactory::CreateUpcomingHolidayEventPanel() {
  return Open<UpcomingHolidayEventPanel>(
      {.path = UpcomingHolidayEventPanel::kTemplatePath, .resourceOverrides = true},
      [](UpcomingHolidayEventPanel& panel) { panel.Initialize(); });
}

HolidayEventInfoPanel* PanelFactory::CreateHolidayEventInfoPanel(HolidayEventType type) {
  // Refused before a panel is opened, since the type's name goes into the picture names and text
  // ids. The player gets an alert if there is a PanelModel, the log gets the error either way, and
  // the caller has to expect null.
  if (type == HolidayEventType::None) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("EVENT_INFO_PANEL_NONE_TYPE_ERROR_TITLE",
                               "EVENT_INFO_PANEL_NONE_TYPE_ERROR_DESC");
    }
    platform::LogError(kLog, "Cannot create EventInfoPanel for event type None.");
    return nullptr;
  }
  return Open<HolidayEventInfoPanel>({.path = HolidayEventInfoPanel::kTemplatePath},
                                     [type](HolidayEventInfoPanel& panel) { panel.Init(type); });
}

HolidayEventHelpPanel* PanelFactory::CreateHolidayEventHelpPanel(int tabIndex) {
  // The callback captures the tab by value, so it doesn't depend on this function's parameter
  // still being there when it runs.
  return Open<HolidayEventHelpPanel>({.path = HolidayEventHelpPanel::kTemplatePath},
                                     [tabIndex](HolidayEventHelpPanel& panel) { panel.Init(tabIndex); });
}
