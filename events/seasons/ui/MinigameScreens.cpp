/*
 * Drives the seasonal minigame interface: side-bar buttons open panels, and the panels draw
 * quests, an exchange shop, product bundles and prestige race leaderboards from shared singleton
 * models. The components redraw when a model event fires or when a once-a-second repeating call
 * runs, and they hand taps back to the models. Panels poll the minigame's status the same way,
 * which moves a preview on to the live panel and closes a live panel once the status is None.
 * Callbacks that touch a panel after a server call hold a platform handle and test it, because the
 * panel may be gone by then.
 */
#include "events/seasons/ui/MinigameScreens.h"

#include <algorithm>
#include <random>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "events/seasons/MinigameScreenHooks.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigeModel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/EventShopModel.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

constexpr const char* kUpdate = "UpdateButton";
constexpr const char* kStatus = "CheckStatus";

MinigamesModel* Minigames() {
  return MinigamesModel::instance();
}

// A missing model reads as None, which the live panels' status checks treat as an event that is
// over, so they close instead of running without data.
MinigameStatus StatusOf(MinigameType type) {
  MinigamesModel* m = Minigames();
  return m ? m->GetEventStatus(type) : MinigameStatus::None;
}

std::string TypeName(MinigameType type) {
  return std::string(EnumName(type));
}

void Alert(const char* title, const char* description) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, description);
}

// The races' models open their panels through these, for the whole process.
const bool kRacePanelsFilled = [] {
  // The initializer of a namespace-scope constant is run for its side effect: both hooks are
  // filled during static initialization, with no explicit call needed. The constant's value
  // carries no meaning.
  MinigameScreenHooks::Get().createPrestigeRacePreviewPanel = [](MinigameType type) {
    PanelFactory::CreatePrestigeRaceMinigamePreviewPanel(type);
  };
  MinigameScreenHooks::Get().createPrestigeRacePanel = [](MinigameType type) {
    PanelFactory::CreatePrestigeRaceMinigamePanel(type);
  };
  return true;
}();

void SetShown(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Changes only whether the button reacts; it stays visible. SetShown is the one that switches a
// whole object off.
void SetButtonEnabled(const platform::Handle<platform::Button>& button, bool enabled) {
  if (platform::Button* b = button.Get()) b->interactable = enabled;
}

}  // namespace

// ---- the side-bar buttons ----

void MinigameButton::Awake() {
  if (MinigamesModel* m = Minigames()) {
    // Visibility depends on the minigame list, the loaded game and the prestige state, so an event
    // from each leads to UpdateButton.
    connections_.push_back(m->MinigamesUpdatedEvent.Connect([this] { UpdateButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { UpdateButton(); }));
  }
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  // Polling covers what no event announces: the countdown moving on and an end date simply
  // passing.
  InvokeRepeating(kUpdate, 0, 1, [this] { UpdateButton(); });
}

void MinigameButton::Start() {
  UpdateButton();
}

void MinigameButton::OnDestroy() {
  // The connected lambdas capture this, so the connections are given up together with the button.
  connections_.clear();
}

bool MinigameButton::ShouldShowButton() const {
  MinigamesModel* m = Minigames();
  MinigameInfo info;
  PrestigeModel* prestige = PrestigeModel::instance();
  // The order of the tests matters: TryGetInfo fills info before its endDate is read, and the null
  // tests come before the calls they guard. The last test hides an event that had already ended
  // when the game was installed.
  return m && m->TryGetInfo(minigameType, info) && prestige && prestige->HasPrestigedBefore() &&
         !GameFacts::Get().isInChallengeMode() && m->GetEventStatus(minigameType) != MinigameStatus::None &&
         ZVTime::gameInstallDate < info.endDate;
}

void MinigameButton::UpdateButton() {
  MinigamesModel* m = Minigames();
  MinigameInfo info;
  // ShouldShowButton looks the info up for itself, so it is fetched here as well, for the end date
  // used below. A hidden button skips the timer and the notification altogether.
  if (!m || !m->TryGetInfo(minigameType, info) || !ShouldShowButton()) {
    ToggleButton(false);
    return;
  }
  ToggleButton(true);
  const TimeSpan left = info.endDate - ZVTime::currentTimeUTC();
  // The limit is compared with total seconds, so it is used as a number of seconds. With a limit
  // of 3600, a countdown of 3599 seconds is shown, one of 3601 is not, and a negative one is
  // hidden too.
  const bool shown = left.Ticks() >= 0 && left.TotalSeconds() <= ServerVarsModel::minigameTimerDisplayMin;
  if (RichTextLabel* label = timerText.Get()) {
    label->gameObject()->SetActive(shown);
    if (shown) label->SetText(ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
  }
  UpdateNotification();
  // Listeners hear only of the countdown appearing or disappearing, not of each second's new text.
  if (shown != timerShown_) {
    timerShown_ = shown;
    UpdatedTimerStatusDelegate.Invoke();
  }
}

void MinigameButton::UpdateNotification() {
  SetNotification(HasMinigameNotification());
  // Fires on each refresh, so about once a second while the button is shown, even when the mark
  // has not changed. Listeners must cope with repeats.
  UpdatedNotificationDelegate.Invoke();
}

void QuestMinigamesButton::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  if (!quests) return;
  // The status is read inside the callback, after the sync, so a preview that became active in the
  // meantime opens the live panel. The callback captures nothing and so does not depend on the
  // button still existing.
  quests->SyncWithServer(true, [](const ServerResponse& response) {
    if (!response.IsSuccess) {
      MinigamesModel::ShowRefusal(response);
      return;
    }
    if (StatusOf(MinigameType::Quest) == MinigameStatus::Preview) {
      PanelFactory::CreateQuestsMinigamePreviewPanel();
    } else {
      PanelFactory::CreateQuestsMinigamePanel();
    }
  });
}

bool QuestMinigamesButton::HasMinigameNotification() const {
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  return quests && quests->HasNotification();
}

void ClanPrestigeRaceMinigameButton::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  ClanModel* clans = ClanModel::instance();
  // Without a clan the panel is opened directly and no leaderboard is pulled; UpdateListItems then
  // shows the no-clan message in place of rows.
  if (!clans || !clans->myClan) {
    // The race panel tells a player without a clan how to take part.
    PanelFactory::CreatePrestigeRaceMinigamePanel(minigameType);
    return;
  }
  // RaceRules gives null when the race's model does not exist, and the tap then opens nothing.
  if (PrestigeRaceRules* race = RaceRules(minigameType)) race->PullLeaderboardAndOpenPanel();
}

void SoloPrestigeRaceMinigameButton::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  if (PrestigeRaceRules* race = RaceRules(minigameType)) race->PullLeaderboardAndOpenPanel();
}

void MinigameCurrencyText::Awake() {
  if (MinigamesModel* m = Minigames()) {
    changed_ = m->MinigameCurrencyChangedEvent.Connect([this](MinigameType type) {
      // The event is shared by all minigame types, so changes to another type's currency are
      // filtered out.
      if (type == minigameType) UpdateText();
    });
  }
}

void MinigameCurrencyText::UpdateText() {
  MinigamesModel* m = Minigames();
  // Without a model the amount reads 0, so the label still gets a complete text.
  SetText(textMesh, "<size=120%>" + MinigamesModel::GetCurrencyTextSprite(minigameType) + "</size>" +
                        std::to_string(m ? m->GetCurrency(minigameType) : 0));
}

void MinigameEventTimerText::Awake() {
  InvokeRepeating("UpdateTimerText", 0, 1, [this] { UpdateTimerText(); });
}

std::string MinigameEventTimerText::TimerText(MinigameStatus status, const MinigameInfo& record,
                                              DateTime now) {
  // The status picks which date is counted down to: start in preview, end while active, review
  // once closed. A preview starting two hours from now therefore formats a two-hour span. The time
  // comes in as a parameter, so the dates and status passed in settle which text is built.
  switch (status) {
    case MinigameStatus::Closed:
      return LocalizationModel::GetLocalizedStringFormat("MINIGAME_EVENT_CLOSING",
                                                         ZVTool::ShowTimeSpan(record.reviewDate - now));
    case MinigameStatus::Active:
      return LocalizationModel::GetLocalizedStringFormat("MINIGAME_EVENT_ACTIVE",
                                                         ZVTool::ShowTimeSpan(record.endDate - now));
    case MinigameStatus::Preview:
      return LocalizationModel::GetLocalizedStringFormat("MINIGAME_EVENT_PREVIEW",
                                                         ZVTool::ShowTimeSpan(record.startDate - now));
    default: return L("MINIGAME_EVENT_ENDED");
  }
}

void MinigameEventTimerText::UpdateTimerText() {
  if (minigameType == MinigameType::None) return;
  // The record is looked up until it is found once and then kept, so later ticks need only the
  // status and the clock. Dates that change in the model afterwards do not reach this text unless
  // info is reset.
  if (!info) {
    MinigamesModel* m = Minigames();
    MinigameInfo found;
    if (m && m->TryGetInfo(minigameType, found)) {
      info = found;
    } else {
      // Not listed: nothing will count down.
      CancelInvoke("UpdateTimerText");
    }
  }
  // Without a record the status is forced to None, which leads to the "ended" text. The default
  // MinigameInfo only satisfies the parameter, since that branch reads no dates.
  SetText(timerText, TimerText(info ? StatusOf(minigameType) : MinigameStatus::None,
                               info.value_or(MinigameInfo()), ZVTime::currentTimeUTC()));
}

// ---- the quests minigame ----

std::string QuestListItem::IconName(QuestType type) {
  // There are three families of sprite names: a "milestone" prefix for the listed types, one fixed
  // name for CollectXDiamondFairies, and an "achievement" prefix for the rest. The enum's text
  // becomes part of the name, so renaming a quest type changes which sprite is asked for.
  switch (type) {
    case QuestType::KillXGoraks:
    case QuestType::PrestigeXTimes:
    case QuestType::TapXTimes:
    case QuestType::KillXBosses:
    case QuestType::TapXFairies:
    case QuestType::CollectXEquipment:
    case QuestType::CollectXEggs:
    case QuestType::CollectXSkillPoints:
    case QuestType::CollectXHeroWeapons:
    case QuestType::BeInAClan: return "milestone" + std::string(EnumName(type));
    case QuestType::CollectXDiamondFairies: return "dailyAchievementDiamondFairies";
    default: return "achievement" + std::string(EnumName(type));
  }
}

std::string QuestListItem::Markers(const ActiveQuestInfo& quest) {
  std::string out;
  const int rungs = static_cast<int>(quest.questInfo.rewards.size());
  // Draws one marker for each reward step, filled for the steps before currentIndex. With three
  // rewards and currentIndex 1 the text has one complete marker followed by two incomplete ones;
  // with no rewards it is empty.
  for (int i = 0; i < rungs; ++i) {
    out += std::string("<sprite name=") +
           (i < quest.currentIndex ? "QuestLevelComplete" : "QuestLevelIncomplete") + ">";
  }
  return out;
}

void QuestListItem::Awake() {
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CollectHandler(); }));
  }
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
    // This event concerns the quests as a whole; Init adds a second connection for changes to the
    // one quest this row shows.
    connections_.push_back(quests->QuestsUpdatedEvent.Connect([this] { Draw(); }));
  }
}

void QuestListItem::OnDestroy() {
  connections_.clear();
  infoChanged_.Disconnect();
}

void QuestListItem::Init(const std::string& id) {
  questId = id;
  // The old connection goes first, so a row given a new id no longer redraws for the quest it
  // showed before, even when the new id is not found.
  infoChanged_.Disconnect();
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
    auto it = quests->ActiveQuestsByID.find(id);
    if (it != quests->ActiveQuestsByID.end()) {
      infoChanged_ = it->second.InfoChangedEvent.Connect([this] { Draw(); });
    }
  }
  // Drawn at once, because the events report only later changes.
  Draw();
}

void QuestListItem::Draw() {
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  // The quest is looked up by id on each draw instead of being kept as a pointer, so a quest that
  // has left the map cannot leave a dangling reference. The decltype only names the iterator type
  // and evaluates nothing, so a null model is not dereferenced here.
  auto it = quests ? quests->ActiveQuestsByID.find(questId) : decltype(quests->ActiveQuestsByID.end())();
  // The null test has to come first: without a model the iterator is a default one and must not be
  // compared. An unknown quest leaves the row as it was last drawn.
  if (!quests || it == quests->ActiveQuestsByID.end()) return;
  const ActiveQuestInfo& quest = it->second;
  const QuestType type = quest.questInfo.questType;
  SetText(icon, "<sprite name=" + IconName(type) + ">");
  SetText(questText, LocalizationModel::GetLocalizedStringFormat(
                         "QUEST_NAME_" + std::string(EnumName(type)),
                         ZVTool::ShowDoubleInShortString(quest.progressRequirement)));
  SetText(progressText, ZVTool::ShowDoubleInShortString(quest.progress) + " / " +
                            ZVTool::ShowDoubleInShortString(quest.progressRequirement));
  SetText(markersText, Markers(quest));
  const bool can = quest.CanCollect();
  SetText(rewardText, std::to_string(quest.GetCurrentReward()) + "\n" + L("REWARD"));
  // The button and its dot follow the same flag, so the dot marks exactly the rows whose reward
  // can be collected now.
  SetButtonEnabled(collectButton, can);
  SetShown(notificationDot.Get(), can);
  const bool finished = quest.IsComplete();
  SetShown(finishedGroup.Get(), finished);
  // A finished quest swaps the button and the progress text for the finished group. The button's
  // object goes off as a whole, which takes its reward caption along.
  if (platform::Button* b = collectButton.Get()) b->gameObject()->SetActive(!finished);
  if (RichTextLabel* p = progressText.Get()) p->gameObject()->SetActive(!finished);
}

void QuestListItem::CollectHandler() {
  PlayTap();
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) quests->CollectQuest(questId);
  // Redraws with whatever state the model holds right after the call; changes that come later
  // arrive through the connections made in Awake and Init.
  Draw();
}

std::vector<std::string> QuestsMinigamePanel::OrderedQuestIds() {
  std::vector<std::string> ids;
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  if (!quests) return ids;
  std::vector<const ActiveQuestInfo*> list;
  for (const auto& [id, quest] : quests->ActiveQuestsByID) list.push_back(&quest);
  // Collectable quests come first, then unfinished ones, then completed ones. Given A complete, B
  // collectable and C in progress, the order is B, C, A. The stable sort keeps the map's order
  // within a group, so equal rows do not trade places between openings.
  std::stable_sort(list.begin(), list.end(), [](const ActiveQuestInfo* a, const ActiveQuestInfo* b) {
    if (a->CanCollect() != b->CanCollect()) return a->CanCollect();
    return !a->IsComplete() && b->IsComplete();
  });
  for (const ActiveQuestInfo* q : list) ids.push_back(q->questInfo.questId);
  return ids;
}

void QuestsMinigamePanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = questsTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ShowTab(false); }));
  }
  if (platform::Button* b = shopTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ShowTab(true); }));
  }
  if (platform::Button* b = bundlesTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ShowBundlesTab(); }));
  }
  // Runs from Awake with no delay and then each second, so a panel opened on an event that is
  // already over notices it without waiting for a model event.
  InvokeRepeating(kStatus, 0, 1, [this] { CheckStatus(); });
}

void QuestsMinigamePanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Shows either the quests or the shop and hides the bundles in both cases, so one page is visible
// at a time. ShowBundlesTab is the counterpart for the third page.
void QuestsMinigamePanel::ShowTab(bool shopTab) {
  PlayTap();
  SetShown(rowsParent.Get(), !shopTab);
  if (MinigameShopSubpanel* grid = shop.Get()) grid->gameObject()->SetActive(shopTab);
  if (MinigameBundlesSubpanel* page = bundles.Get()) page->gameObject()->SetActive(false);
}

void QuestsMinigamePanel::ShowBundlesTab() {
  PlayTap();
  SetShown(rowsParent.Get(), false);
  if (MinigameShopSubpanel* grid = shop.Get()) grid->gameObject()->SetActive(false);
  // Switching the page on is what leads to its OnEnable, where the products are requested the
  // first time.
  if (MinigameBundlesSubpanel* page = bundles.Get()) page->gameObject()->SetActive(true);
}

// ---- the bundles tab ----

namespace {

std::string ShopType(MinigameType type) { return std::string(EnumName(type)); }

}  // namespace

void MinigameBundlesSubpanel::Awake() {
  if (EventShopModel* shops = EventShopModel::instance()) {
    connections_.push_back(shops->StoreRefreshed.Connect([this](const EventShopModel::Key& key) {
      // The store event carries a key for one shop; refreshes of other shops must not rebuild this
      // page.
      if (key == EventShopModel::GetMinigameKey(ShopType(minigameType))) RefreshStoreUI();
    }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { RefreshText(); }));
  }
}

void MinigameBundlesSubpanel::Start() {
  InvokeRepeating("CheckExpirations", 0, 1, [this] { CheckExpirations(); });
  RefreshText();
}

void MinigameBundlesSubpanel::OnEnable() {
  platform::GameObject* blocker = blockerGroup.Get();
  // Nothing is requested once products have arrived, or while the blocker is up, which is how a
  // running request is recognised. Flipping between tabs therefore does not send a second request.
  if (productsLoaded || (blocker && blocker->activeSelf())) return;
  EventShopModel* shops = EventShopModel::instance();
  if (!shops) return;
  SetShown(blocker, true);
  PanelKit::SetText(blockerText, L("REFRESHING_ELIPSES"));
  // The page may be destroyed while the request runs, so the callback holds a handle and gives up
  // when it no longer resolves.
  platform::Handle<MinigameBundlesSubpanel> self(this);
  shops->RefreshMinigameShopFromServer(ShopType(minigameType), true, [self] {
    MinigameBundlesSubpanel* page = self.Get();
    if (!page) return;
    // The callback only lifts the blocker and picks between content and the empty message. The
    // section itself is built by RefreshStoreUI when StoreRefreshed fires for this key, and
    // productsLoaded is set there, so without that event a later OnEnable asks again.
    SetShown(page->blockerGroup.Get(), false);
    page->CheckAndRunEmptyStore();
  });
}

void MinigameBundlesSubpanel::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void MinigameBundlesSubpanel::RefreshText() { PanelKit::SetText(emptyShopText, L("EMPTY_SHOP_TEXT")); }

void MinigameBundlesSubpanel::RefreshStoreUI() {
  productsLoaded = true;
  // Each refresh replaces the whole section. The handle is cleared right after, so that when no
  // new section is built the page counts as empty instead of pointing at the one being destroyed.
  if (PortableShopSectionBundleImageScript* old = shopSection.Get()) platform::GameObject::Destroy(old->gameObject());
  shopSection = {};
  std::vector<ShopProductInfo> products;
  if (EventShopModel* shops = EventShopModel::instance()) {
    for (const auto& [id, product] : shops->GetProductInfoDict(EventShopModel::GetMinigameKey(ShopType(minigameType)))) {
      if (product) products.push_back(*product);
    }
  }
  // No section is made for an empty product list; CheckAndRunEmptyStore reads the empty handle as
  // nothing to show and brings up the empty-shop message.
  if (!products.empty() && shopContent.Get()) {
    if (PortableShopSectionBundleImageScript* section = PortableShopSectionBundleImageScript::Build(shopContent.Get())) {
      shopSection = section;
      section->Init(products);
    }
  }
  RefreshText();
}

void MinigameBundlesSubpanel::CheckExpirations() {
  // Expiry is checked before the emptiness test, so that test sees the result and the message can
  // appear in the same tick.
  if (PortableShopSectionBundleImageScript* section = shopSection.Get()) section->RunBundleExpirationCheck();
  CheckAndRunEmptyStore();
}

void MinigameBundlesSubpanel::CheckAndRunEmptyStore() {
  PortableShopSectionBundleImageScript* section = shopSection.Get();
  // Having a section is not enough: one whose bundles are all hidden also counts as empty. Exactly
  // one of the two displays is then asked to show.
  const bool showing = section && section->HasAnyBundlesShowing();
  SetShown(shopContent.Get(), showing);
  SetShown(emptyShopDisplay.Get(), !showing);
}

void MinigameQuestCollectNotification::Awake() {
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
    updated_ = quests->QuestsUpdatedEvent.Connect([this] { Refresh(); });
  }
  // The first tick comes after one second instead of at once; until then only QuestsUpdatedEvent
  // can refresh the badge.
  InvokeRepeating("Refresh", 1, 1, [this] { Refresh(); });
}

void MinigameQuestCollectNotification::OnDestroy() {
  updated_.Disconnect();
  CancelInvoke();
}

void MinigameQuestCollectNotification::Refresh() {
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  // A missing model hides the badge instead of leaving its last state on screen.
  SetShown(badge.Get(), quests && quests->CanCollectAnyQuest());
}

void MinigameBundleTabNotification::Awake() {
  if (EventShopModel* shops = EventShopModel::instance()) {
    refreshed_ = shops->StoreRefreshed.Connect([this](const EventShopModel::Key& key) {
      if (key == EventShopModel::GetMinigameKey(ShopType(minigameType))) Refresh();
    });
  }
}

void MinigameBundleTabNotification::OnDestroy() { refreshed_.Disconnect(); }

void MinigameBundleTabNotification::Refresh() {
  EventShopModel* shops = EventShopModel::instance();
  SetShown(notification.Get(), shops && shops->IsMinigameFreeAvailable(ShopType(minigameType)));
}

void QuestsMinigamePanel::Start() {
  PanelScript::Start();
  SetTitle("MINIGAME_TITLE_Quest");
  // Both ends of the range are included, so localized greetings must exist for index 0 up to and
  // including MAX_GREETING_INDEX.
  std::uniform_int_distribution<int> pick(0, MAX_GREETING_INDEX);
  SetText(bearText, L("QUEST_BEAR_GREETING_" + std::to_string(pick(ZVTool::SharedRandom()))));
  platform::ScrollView* list = rowsList.Get();
  platform::RectTransform* content = list ? list->content.Get() : nullptr;
  // Without a scroll view and its content there is nowhere to put rows, so the panel keeps only
  // its title and greeting.
  if (!content) return;
  platform::GameObject* parent = content->gameObject();
  // Two columns of rows, filled row by row from the list's top.
  constexpr float kRowHeight = 0.72f;
  int index = 0;
  for (const std::string& id : OrderedQuestIds()) {
    // Even indexes go left and odd ones right, and the integer division gives the row. Index 3
    // lands in the right column of row 1, at y = -0.72 * 1.5 = -1.08; the added half row puts the
    // item at its row's centre.
    const platform::Vector3 at{index % 2 == 0 ? -1.3f : 1.3f,
                               -kRowHeight * (static_cast<float>(index / 2) + 0.5f), 0};
    ++index;
    platform::GameObject* row = PanelKit::AddGroup(parent, "QuestListItem", at);
    QuestListItem* item = nullptr;
    {
      // Awake is held back until this block ends. It connects the collect button's click, so run
      // any earlier it would find collectButton still empty and connect nothing.
      platform::DeferAwakeScope defer;
      item = row->AddComponent<QuestListItem>();
      item->icon = PanelKit::AddText(row, "Icon", {-1.05f, 0, -0.1f}, {0.4f, 0.4f}, 0.2f);
      item->questText = PanelKit::AddText(row, "Quest", {-0.22f, 0.17f, -0.1f}, {1.2f, 0.3f}, 0.1f);
      item->progressText = PanelKit::AddText(row, "Progress", {-0.22f, -0.07f, -0.1f}, {1.2f, 0.16f}, 0.09f);
      item->markersText = PanelKit::AddText(row, "Markers", {-0.22f, -0.24f, -0.1f}, {1.2f, 0.14f}, 0.08f);
      platform::GameObject* collect = PanelTemplates::AddButton(row, "CollectButton", {0.85f, 0, -0.1f},
                                                                {0.65f, 0.5f}, {0.3f, 0.55f, 0.3f, 1});
      item->collectButton = collect->GetComponent<platform::Button>();
      item->rewardText = collect->GetComponentInChildren<RichTextLabel>();
      // The amount over the word, inside the button whatever the language.
      if (RichTextLabel* caption = item->rewardText.Get()) {
        caption->label()->enableAutoSizing = true;
        caption->label()->fontSizeMin = 0.06f;
        caption->label()->fontSizeMax = 0.13f;
      }
      platform::GameObject* dot = PanelKit::AddGroup(collect, "Notification", {0.3f, 0.22f, -0.1f});
      PanelKit::AddNotificationMark(dot, {0, 0, 0}, 0.12f);
      item->notificationDot = dot;
      platform::GameObject* done = PanelKit::AddGroup(row, "Finished", {0.85f, 0, -0.1f});
      PanelKit::AddText(done, "Check", {0, 0, 0}, {0.6f, 0.5f}, 0.2f)->SetText("<sprite name=QuestComplete>");
      item->finishedGroup = done;
    }
    // Comes after the deferring block, so the handles are filled and Awake has run before the
    // first draw.
    item->Init(id);
    rows.emplace_back(item);
  }
  // By now index equals the number of rows made, and an odd count is rounded up to a full line.
  // Five quests need (5 + 1) / 2 = 3 lines, a height of 2.16, which lets the list scroll to the
  // last one.
  content->sizeDelta = {content->sizeDelta.x, kRowHeight * static_cast<float>((index + 1) / 2)};
}

void QuestsMinigamePanel::CheckStatus() {
  const MinigameStatus status = StatusOf(MinigameType::Quest);
  if (status == MinigameStatus::None) {
    // The repeat is cancelled before the panel is destroyed, so another tick cannot raise the
    // alert a second time.
    CancelInvoke(kStatus);
    DestroyPanel();
    Alert("MINIGAME_EVENT_ENDED", "EVENT_OVER_MESSAGE");
    return;
  }
  // A closed event keeps its panel open under the overlay. This runs again on each tick while the
  // status lasts, which does no harm because each step sets the same state.
  if (status == MinigameStatus::Closed) {
    SetShown(completionOverlay.Get(), true);
    SetText(completionText, L("EVENT_OVER_MESSAGE"));
    if (RichTextLabel* bear = bearText.Get()) bear->gameObject()->SetActive(false);
  }
}

void QuestsMinigamePreviewPanel::Awake() {
  PanelScript::Awake();
  InvokeRepeating(kStatus, 0, 1, [this] { CheckStatus(); });
}

void QuestsMinigamePreviewPanel::Start() {
  PanelScript::Start();
  SetTitle("MINIGAME_PREVIEW_TITLE_Quest");
  SetText(messageText, L("MINIGAME_PREVIEW_MESSAGE_Quest"));
}

void QuestsMinigamePreviewPanel::CheckStatus() {
  // Any status other than Preview goes on, None included. The live panel opened after a successful
  // sync runs its own check and deals with an event that is already over.
  if (StatusOf(MinigameType::Quest) == MinigameStatus::Preview) return;
  // Cancelled before the request, so the ticks that would follow cannot start further syncs or
  // open several panels.
  CancelInvoke(kStatus);
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  if (!quests) return;
  platform::Handle<QuestsMinigamePreviewPanel> self(this);
  quests->SyncWithServer(true, [self](const ServerResponse& response) {
    QuestsMinigamePreviewPanel* panel = self.Get();
    if (!panel) return;  // closed while the sync ran
    if (response.IsSuccess) {
      PanelFactory::CreateQuestsMinigamePanel();
    } else {
      MinigamesModel::ShowRefusal(response);
    }
    // The preview goes away whether the sync succeeded or not; on failure the refusal is shown in
    // its place.
    panel->DestroyPanel();
  });
}

// ---- the exchange shop ----

std::string MinigameShopListItem::IconName(RewardID id) {
  return "iconReward" + std::string(EnumName(id));
}

void MinigameShopListItem::Awake() {
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] {
      // The conditions are tested again at the tap, in addition to the disabled button. They are
      // read from the cell's current fields, so the one connection made in Awake keeps working
      // after a later Init.
      if (empty || itemInfo.RemainingPurchases() < 1) return;
      PlayTap();
      PanelFactory::CreateMinigameShopInfoPanel(minigameType, itemInfo);
    });
  }
}

void MinigameShopListItem::Init(MinigameType type, const MinigameShopItemInfo& item) {
  minigameType = type;
  itemInfo = item;
  empty = false;
  SetShown(contentGroup.Get(), true);
  SetText(icon, "<sprite name=" + IconName(item.GetRewardID()) + ">");
  // Reads as bought out of allowed: 2 purchases with a maximum of 5 gives "2/5".
  SetText(buyAmountText, std::to_string(item.buyCount) + "/" + std::to_string(item.maxPurchaseAmount));
  SetText(itemCountText, "x" + std::to_string(item.GetRewardCount()));
  SetText(costText, MinigamesModel::GetCurrencyTextSprite(type) + std::to_string(item.currencyCost));
  // A sold-out deal stays in the grid with a disabled button, the sold-out caption in place of the
  // price and its icon at half opacity.
  const bool soldOut = item.RemainingPurchases() < 1;
  SetButtonEnabled(button, !soldOut);
  SetShown(buyGroup.Get(), !soldOut);
  SetShown(soldOutGroup.Get(), soldOut);
  if (RichTextLabel* i = icon.Get()) i->label()->color = {1, 1, 1, soldOut ? 0.5f : 1.0f};
}

void MinigameShopListItem::SetEmpty() {
  // Marks a filler cell: the tile's background stays while its content is hidden, so the grid
  // keeps full rows.
  empty = true;
  SetButtonEnabled(button, false);
  SetShown(contentGroup.Get(), false);
}

int MinigameShopSubpanel::CellCount(int deals) {
  // No deals means no cells, and a short list is padded to MIN_SHOP_ITEMS. Longer lists are
  // rounded up to whole rows: if ITEMS_PER_ROW were 4, 13 deals would give (13 + 3) / 4 * 4 = 16
  // cells. The minimum is returned without rounding, so it should itself fill whole rows.
  if (deals <= 0) return 0;
  if (deals < MIN_SHOP_ITEMS) return MIN_SHOP_ITEMS;
  return (deals + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW * ITEMS_PER_ROW;
}

void MinigameShopSubpanel::Awake() {
  if (MinigamesModel* m = Minigames()) {
    updated_ = m->MinigameShopUpdatedEvent.Connect([this](MinigameType type) {
      if (type == minigameType) UpdateListItems();
    });
  }
}

void MinigameShopSubpanel::OnEnable() {
  platform::GameObject* blocker = blockerGroup.Get();
  // A grid that is already drawn is kept, and an active blocker also prevents another request.
  if (shown || (blocker && blocker->activeSelf())) return;
  ShowBlocker("REFRESHING_ELIPSES");
  // The answer does not come back here: MinigameShopUpdatedEvent leads to UpdateListItems, which
  // either lifts the blocker or changes its text to an error.
  if (MinigamesModel* m = Minigames()) m->RefreshShop(minigameType);
}

void MinigameShopSubpanel::ShowBlocker(const std::string& id) {
  SetShown(blockerGroup.Get(), true);
  SetText(blockerText, L(id));
}

void MinigameShopSubpanel::UpdateListItems() {
  // The grid is rebuilt from nothing on each update, so bought counts and sold-out marks come
  // fresh from the model.
  for (auto& cell : cells) {
    if (MinigameShopListItem* c = cell.Get()) platform::GameObject::Destroy(c->gameObject());
  }
  cells.clear();
  MinigamesModel* m = Minigames();
  auto it = m ? m->ActiveMinigames.find(minigameType) : decltype(m->ActiveMinigames.end())();
  platform::GameObject* parent = listItemsParent.Get();
  // The model is tested before its map is touched, and the iterator before its shop is read. An
  // empty item list takes the error path too, so a drawn grid always has at least one deal.
  if (!m || it == m->ActiveMinigames.end() || !it->second.minigameShop ||
      it->second.minigameShop->shopItems.empty() || !parent) {
    ShowBlocker("ERROR_GENERIC");
    // Cleared so that OnEnable does not take the failed state for a drawn grid.
    shown = false;
    return;
  }
  SetShown(blockerGroup.Get(), false);
  shown = true;
  const std::vector<MinigameShopItemInfo>& deals = it->second.minigameShop->shopItems;
  const int count = CellCount(static_cast<int>(deals.size()));
  for (int i = 0; i < count; ++i) {
    // The remainder gives the column and the quotient the row. With rows of 4, cell 5 would sit in
    // column 1 of row 1, at x = -0.6 and y = -1.2.
    const platform::Vector3 at{-1.8f + 1.2f * static_cast<float>(i % ITEMS_PER_ROW),
                               -1.2f * static_cast<float>(i / ITEMS_PER_ROW), 0};
    MinigameShopListItem* cell = nullptr;
    {
      // Awake connects the cell's button, so it has to wait until the button handle is set; Init
      // and SetEmpty run after the block.
      platform::DeferAwakeScope defer;
      platform::GameObject* go = PanelTemplates::AddButton(parent, "MinigameShopListItem", at,
                                                           {1.1f, 1.1f}, {0.35f, 0.3f, 0.2f, 1});
      cell = go->AddComponent<MinigameShopListItem>();
      cell->button = go->GetComponent<platform::Button>();
      platform::GameObject* content = PanelKit::AddGroup(go, "Content", {0, 0, -0.1f});
      cell->contentGroup = content;
      cell->icon = PanelKit::AddText(content, "Icon", {0, 0.15f, 0}, {0.6f, 0.5f}, 0.26f);
      cell->itemCountText = PanelKit::AddText(content, "Count", {0.25f, -0.05f, 0}, {0.5f, 0.2f}, 0.12f);
      platform::GameObject* buy = PanelKit::AddGroup(content, "Buy");
      cell->buyGroup = buy;
      cell->costText = PanelKit::AddText(buy, "Cost", {0, -0.38f, 0}, {1.0f, 0.22f}, 0.12f);
      cell->buyAmountText = PanelKit::AddText(buy, "Bought", {0, 0.45f, 0}, {1.0f, 0.18f}, 0.1f);
      platform::GameObject* soldOut = PanelKit::AddGroup(content, "SoldOut");
      PanelKit::AddText(soldOut, "Text", {0, -0.38f, 0}, {1.0f, 0.22f}, 0.12f)->SetText(L("SOLD_OUT"));
      cell->soldOutGroup = soldOut;
    }
    // Cells beyond the last deal are the padding that CellCount added. Testing the index here also
    // keeps the access to deals in range.
    if (i < static_cast<int>(deals.size())) {
      cell->Init(minigameType, deals[static_cast<size_t>(i)]);
    } else {
      cell->SetEmpty();
    }
    cells.emplace_back(cell);
  }
}

void MinigameShopInfoPanel::Awake() {
  PanelScript::Awake();
  // Skips buttons the panel does not have and stores the connections in one place, so OnDestroy
  // can drop them all together.
  auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> f) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(f)));
  };
  on(buyButton, [this] { BuyButtonHandler(); });
  on(maxButton, [this] { MaxButtonHandler(); });
  on(addButton, [this] {
    // The limit is tested here and not inside AddButtonHandler, which raises the amount without a
    // check. Other callers must test it themselves; the same goes for the minus button.
    if (!IncreaseLimitReached()) AddButtonHandler();
  });
  on(minusButton, [this] {
    if (!DecreaseLimitReached()) MinusButtonHandler();
  });
}

void MinigameShopInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void MinigameShopInfoPanel::Init(MinigameType type, const MinigameShopItemInfo& item) {
  minigameType = type;
  itemInfo = item;
  // Starts again at one, so an amount chosen for an earlier item does not carry over.
  buyAmount = 1;
  UpdateDisplay();
}

bool MinigameShopInfoPanel::IncreaseLimitReached() const {
  MinigamesModel* m = Minigames();
  // Asks whether one more would still be affordable. At a cost of 30 and an amount of 2 the next
  // total is 90, so 80 in currency stops the increase. The cost is widened before multiplying so
  // that a large product does not overflow an int.
  const long long next = static_cast<long long>(itemInfo.currencyCost) * (buyAmount + 1);
  return buyAmount >= itemInfo.RemainingPurchases() || !m || m->GetCurrency(minigameType) < next;
}

void MinigameShopInfoPanel::UpdateDisplay() {
  MinigamesModel* m = Minigames();
  const RewardID id = itemInfo.GetRewardID();
  std::string upper(EnumName(id));
  // The localization key uses the reward's enum text in capitals. The lambda takes an unsigned
  // char because toupper is undefined for negative char values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  SetText(icon, "<sprite name=" + MinigameShopListItem::IconName(id) + ">");
  SetText(nameText, L("REWARD_" + upper));
  SetText(purchaseLimitText, std::to_string(itemInfo.buyCount) + "/" +
                                 std::to_string(itemInfo.maxPurchaseAmount) + " <size=70%>" +
                                 L("PURCHASE_LIMIT") + "</size>");
  SetText(itemCountText, "x" + std::to_string(itemInfo.GetRewardCount()));
  // The price shown is for the whole chosen amount, widened in the same way as in
  // IncreaseLimitReached.
  SetText(costText, MinigamesModel::GetCurrencyTextSprite(minigameType) +
                        std::to_string(static_cast<long long>(itemInfo.currencyCost) * buyAmount));
  SetText(buyAmountText, "x" + std::to_string(buyAmount));
  // CanPurchase is not told the chosen amount. It settles the buy button and the price's opacity,
  // while the plus and minus buttons have their own limits.
  const bool can = m && m->CanPurchase(minigameType, itemInfo);
  SetButtonEnabled(buyButton, can);
  SetButtonEnabled(minusButton, !DecreaseLimitReached());
  SetButtonEnabled(addButton, !IncreaseLimitReached());
  if (RichTextLabel* cost = costText.Get()) cost->label()->color = {1, 1, 1, can ? 1.0f : 0.5f};
}

void MinigameShopInfoPanel::AddButtonHandler() {
  ++buyAmount;
  UpdateDisplay();
}

void MinigameShopInfoPanel::MinusButtonHandler() {
  --buyAmount;
  UpdateDisplay();
}

void MinigameShopInfoPanel::MaxButtonHandler() {
  PlayTap();
  MinigamesModel* m = Minigames();
  // At least one is kept, so a maximum of 0 still shows "x1"; the redraw then lets CanPurchase
  // decide whether buying is possible.
  buyAmount = std::max(1, m ? m->GetMaxPurchaseable(minigameType, itemInfo) : 1);
  UpdateDisplay();
}

void MinigameShopInfoPanel::BuyButtonHandler() {
  PlayTap();
  MinigamesModel* m = Minigames();
  if (!m) return;
  // The player may close the panel before the purchase reports back, so the callback resolves a
  // handle before closing it.
  platform::Handle<MinigameShopInfoPanel> self(this);
  m->PurchaseItem(minigameType, itemInfo, buyAmount, [self] {
    if (MinigameShopInfoPanel* panel = self.Get()) panel->DestroyPanel();
  });
}

// ---- the prestige races ----

PrestigeRaceRules* RaceRules(MinigameType type) {
  // The result points at a member of the race's singleton model: callers do not own it and must
  // test it for null, which is returned for other types and when the model is absent.
  if (type == MinigameType::ClanPrestigeRace) {
    auto* m = ClanPrestigeRaceMinigameModel::instance();
    return m ? &m->rules : nullptr;
  }
  if (type == MinigameType::SoloPrestigeRace) {
    auto* m = SoloPrestigeRaceMinigameModel::instance();
    return m ? &m->rules : nullptr;
  }
  return nullptr;
}

float PrestigeRaceMinigameLeaderboardListItem::PropellerSpeed(int bucket, int noPrizeBucket) {
  // The share falls from 1 for the best bucket to 0 at noPrizeBucket. With noPrizeBucket 4, bucket
  // 0 turns at -1440, bucket 1 at -360 - 1080 * 0.75 = -1170, and bucket 4 at -360. The clamp
  // holds bucket -1 at the top value, and a count of zero or less skips the division.
  const double share = noPrizeBucket > 0
                           ? std::clamp(1.0 - static_cast<double>(bucket) / noPrizeBucket, 0.0, 1.0)
                           : 1.0;
  return static_cast<float>(-360.0 - 1080.0 * share);
}

float PrestigeRaceMinigameLeaderboardListItem::ParticleRate(int bucket, int noPrizeBucket) {
  // Uses the same share as PropellerSpeed, mapped to a range from 0.5 to 4. Bucket 1 with
  // noPrizeBucket 4 gives 0.5 + 3.5 * 0.75 = 3.125.
  const double share = noPrizeBucket > 0
                           ? std::clamp(1.0 - static_cast<double>(bucket) / noPrizeBucket, 0.0, 1.0)
                           : 1.0;
  return static_cast<float>(0.5 + 3.5 * share);
}

void PrestigeRaceMinigameLeaderboardListItem::Awake() {
  if (platform::Button* b = rewardButton.Get()) {
    click_ = b->onClick.Connect([this] {
      PlayTap();
      // The type and bucket are read when the tap happens, so a row that is initialised again, as
      // the personal row is, opens the rewards for its newest rank.
      PanelFactory::CreatePrestigeRaceMinigameRewardsPanel(minigameType, prizeBucket);
    });
  }
}

void PrestigeRaceMinigameLeaderboardListItem::Init(MinigameType type, const LeaderboardInfo& info) {
  minigameType = type;
  PrestigeRaceRules* race = RaceRules(type);
  // A bucket of -1 stands for a missing race model; the ship sprite and the chest below are
  // skipped in that case.
  prizeBucket = race ? race->GetPrizeBucket(info.Rank) : -1;
  const int noPrize = race ? race->NoPrizeBucket : -1;
  propellerSpeed = PropellerSpeed(prizeBucket, noPrize);
  particleRate = ParticleRate(prizeBucket, noPrize);
  if (prizeBucket >= 0) {
    SetText(shipSprite, "<sprite name=Ship" + std::to_string(prizeBucket) + "_" + TypeName(type) + ">");
  }
  SetText(rankText, "<size=60%>#</size>" + std::to_string(info.Rank));
  // A name is its owner's own text: shown as written, never as markup.
  SetText(nameText, platform::RichText::Escape(info.Name));
  SetText(currencyText, MinigamesModel::GetCurrencyTextSprite(type) + std::to_string(info.Score));
  // Buckets count upward from the best prize, and those from NoPrizeBucket on have no chest. With
  // both values at -1 the first test fails, so no chest appears without a model.
  const bool chest = prizeBucket >= 0 && prizeBucket < noPrize;
  if (platform::Button* b = rewardButton.Get()) {
    b->gameObject()->SetActive(chest);
    if (chest) {
      if (auto* caption = b->GetComponentInChildren<RichTextLabel>()) {
        caption->SetText("<sprite name=treasure" + std::to_string(prizeBucket) + ">");
      }
    }
  }
}

void PrestigeRaceMinigameLeaderboardListItem::SetStatusLook(MinigameStatus status) {
  // Only the closed state stops the motion; other states keep the values Init worked out. It
  // therefore has to run after Init, which would set the speeds again.
  docked = status == MinigameStatus::Closed;
  if (docked) {
    particleRate = 0;
    propellerSpeed = 0;
  }
}

void PrestigeRaceMinigamePanel::Init(MinigameType type) {
  minigameType = type;
  SetTitle("MINIGAME_TITLE_" + TypeName(type));
  // The contributions tab concerns clan members, so the tab bar is hidden in the solo race.
  SetShown(tabHolder.Get(), type == MinigameType::ClanPrestigeRace);
  if (platform::Button* b = boardTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ShowContributions(false); }));
  }
  if (platform::Button* b = contributionTabButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ShowContributions(true); }));
  }
  // The timers learn the type only here; until then their own ticks return early because the type
  // is None.
  for (auto& timer : timerTexts) {
    if (MinigameEventTimerText* t = timer.Get()) t->Init(type);
  }
  InvokeRepeating(kStatus, 0, 1, [this] { CheckStatus(); });
}

void PrestigeRaceMinigamePanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void PrestigeRaceMinigamePanel::ShowContributions(bool shown) {
  PlayTap();
  SetShown(boardTab.Get(), !shown);
  SetShown(contributionTab.Get(), shown);
  if (!shown) return;
  // Draws what the model already holds. On the first visit the refreshing text replaces it
  // straight away; on later visits this draw is the whole update.
  DrawContributions();
  PrestigeRaceRules* race = RaceRules(minigameType);
  if (didPull || !race) return;
  // Set before the answer arrives, so switching tabs back and forth during the request does not
  // send another one.
  didPull = true;
  SetText(contributionText, L("REFRESHING_ELIPSES"));
  platform::Handle<PrestigeRaceMinigamePanel> self(this);
  race->PullContributionLeaderboardFromServer(false, [self](const ServerResponse& response) {
    PrestigeRaceMinigamePanel* panel = self.Get();
    if (!panel) return;
    if (response.IsSuccess) {
      panel->DrawContributions();
    } else {
      SetText(panel->contributionText, L("ERROR_GENERIC"));
    }
  });
}

void PrestigeRaceMinigamePanel::DrawContributions() {
  PrestigeRaceRules* race = RaceRules(minigameType);
  std::string text = L("NAME") + "  " + L("CLAN_PRESTIGE_MINIGAME_CONTRIBUTION") + "\n";
  int position = 0;
  // The conditional gives a temporary vector that the loop keeps alive, so a missing race simply
  // lists nobody under the heading. Positions count the list's order from 1 and are not taken from
  // a stored rank.
  for (const PlayerLeaderboardInfo& member : race ? race->ContributionLeaderboard
                                                  : std::vector<PlayerLeaderboardInfo>()) {
    // A name is its owner's own text: shown as written.
    text += std::to_string(++position) + ". " + platform::RichText::Escape(member.Name) + "  " +
            MinigamesModel::GetCurrencyTextSprite(minigameType) + std::to_string(member.Score) + "\n";
  }
  SetText(contributionText, text);
}

void PrestigeRaceMinigamePanel::CheckStatus() {
  const MinigameStatus status = StatusOf(minigameType);
  if (status == MinigameStatus::None) {
    CancelInvoke(kStatus);
    DestroyPanel();
    Alert("MINIGAME_EVENT_ENDED", "EVENT_OVER_MESSAGE");
    return;
  }
  SetStatus(status);
}

void PrestigeRaceMinigamePanel::SetStatus(MinigameStatus status) {
  // The status is polled each second; without this return each poll would destroy and rebuild all
  // rows. It also means that this path redraws the board only when the status changes.
  if (status == Status) return;
  Status = status;
  // The rows have to be rebuilt first: the status look is set on the new rows and overrides the
  // speeds their Init gave them.
  UpdateListItems();
  for (auto& row : rows) {
    if (auto* r = row.Get()) r->SetStatusLook(status);
  }
  if (auto* mine = personalRow.Get()) mine->SetStatusLook(status);
}

void PrestigeRaceMinigamePanel::UpdateListItems() {
  for (auto& row : rows) {
    if (auto* r = row.Get()) platform::GameObject::Destroy(r->gameObject());
  }
  rows.clear();
  PrestigeRaceRules* race = RaceRules(minigameType);
  ClanModel* clans = ClanModel::instance();
  // Shared by both cases without rows: the personal row is hidden and the message shown under the
  // given localization key. The old rows were removed above, so nothing remains beside the
  // message.
  auto empty = [this](const std::string& id) {
    if (auto* mine = personalRow.Get()) mine->gameObject()->SetActive(false);
    if (RichTextLabel* e = emptyText.Get()) {
      e->gameObject()->SetActive(true);
      e->SetText(L(id));
    }
  };
  // Tested before the empty leaderboard, so a player without a clan is told about the clan and not
  // merely that the list is empty.
  if (minigameType == MinigameType::ClanPrestigeRace && (!clans || !clans->myClan)) {
    empty("CLAN_PRESTIGE_MINIGAME_NO_CLAN_MESSAGE");
    return;
  }
  if (!race || race->Leaderboard.empty()) {
    empty("MINIGAME_EMPTY_MESSAGE_" + TypeName(minigameType));
    return;
  }
  if (RichTextLabel* e = emptyText.Get()) e->gameObject()->SetActive(false);
  platform::GameObject* parent = rowsParent.Get();
  if (!parent) return;
  float y = 0;
  for (const auto& info : race->Leaderboard) {
    // An empty entry is skipped before the offset moves, so it leaves no gap between rows.
    if (!info) continue;
    auto* row = PrestigeRaceMinigameLeaderboardListItem::Create(parent, {0, y, 0});
    row->Init(minigameType, *info);
    rows.emplace_back(row);
    y -= 0.7f;
  }
  auto* mine = personalRow.Get();
  // A negative rank means there is no place to show, so the personal row is hidden just as when
  // there is no record at all.
  if (mine && race->MyLeaderboardInfo && race->MyLeaderboardInfo->Rank >= 0) {
    mine->gameObject()->SetActive(true);
    mine->Init(minigameType, *race->MyLeaderboardInfo);
  } else if (mine) {
    mine->gameObject()->SetActive(false);
  }
}

void PrestigeRaceMinigamePreviewPanel::Init(MinigameType type) {
  minigameType = type;
  SetTitle("MINIGAME_PREVIEW_TITLE_" + TypeName(type));
  SetText(messageText, L("MINIGAME_PREVIEW_MESSAGE_" + TypeName(type)));
  if (MinigameEventTimerText* t = timerText.Get()) t->Init(type);
  InvokeRepeating(kStatus, 0, 1, [this] { CheckStatus(); });
}

void PrestigeRaceMinigamePreviewPanel::CheckStatus() {
  // Waits while the type is unset or the event is still in preview; any other status moves on to
  // the race panel.
  if (minigameType == MinigameType::None || StatusOf(minigameType) == MinigameStatus::Preview) return;
  CancelInvoke(kStatus);
  PrestigeRaceRules* race = RaceRules(minigameType);
  if (!race) return;
  platform::Handle<PrestigeRaceMinigamePreviewPanel> self(this);
  // The preview closes only when the callback runs, and the handle covers a player who closed it
  // during the pull.
  race->PullLeaderboardAndOpenPanel([self] {
    if (auto* panel = self.Get()) panel->DestroyPanel();
  });
}

std::string PrestigeRaceMinigameRewardsPanel::RankRange(const PrestigeRaceMinigameRewardInfo& info) {
  // A single rank is written once: 1 to 1 gives "#1", while 4 to 10 gives "#4-10".
  if (info.startRank == info.endRank) return "#" + std::to_string(info.startRank);
  return "#" + std::to_string(info.startRank) + "-" + std::to_string(info.endRank);
}

void PrestigeRaceMinigameRewardsPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void PrestigeRaceMinigameRewardsPanel::Init(MinigameType type, int bucket) {
  minigameType = type;
  SetTitle("REWARDS");
  PrestigeRaceRules* race = RaceRules(type);
  size_t i = 0;
  if (race) {
    for (const auto& [b, info] : race->RewardsDict) {
      // The number of chest buttons limits how many prizes are listed; further dictionary entries
      // are left out.
      if (i >= chestButtons.size()) break;
      ChestButton& chest = chestButtons[i++];
      // Points into the race model's dictionary, so it is not owned here and holds only as long as
      // that entry stays in place.
      chest.RewardInfo = &info;
      SetText(chest.chest, "<sprite name=treasure" + std::to_string(info.prizeBucket) + ">");
      SetText(chest.rankText, L("RANK") + "\n" + RankRange(info));
      if (platform::Button* button = chest.button.Get()) {
        // The bucket number is copied for the click handler, so the handler does not depend on the
        // dictionary entry.
        const int prize = info.prizeBucket;
        connections_.push_back(button->onClick.Connect([this, prize] { RewardButtonHandler(prize); }));
      }
    }
  }
  // Carries on from the first unused button, so chests without a prize are hidden; without a race
  // model that is all of them.
  for (; i < chestButtons.size(); ++i) {
    if (platform::Button* button = chestButtons[i].button.Get()) button->gameObject()->SetActive(false);
  }
  for (ChestButton& chest : chestButtons) {
    // Looks for the chest matching the bucket the panel was opened for. The rest need no call,
    // since they have not been selected yet.
    if (chest.RewardInfo && chest.RewardInfo->prizeBucket == bucket) {
      SetSelected(chest, true);
      break;
    }
  }
  SetRewards(bucket);
}

void PrestigeRaceMinigameRewardsPanel::RewardButtonHandler(int bucket) {
  PlayTap();
  for (ChestButton& chest : chestButtons) {
    // One pass both deselects the old chest and selects the new one; chests whose state stays the
    // same return early from SetSelected.
    if (chest.RewardInfo) SetSelected(chest, chest.RewardInfo->prizeBucket == bucket);
  }
  SetRewards(bucket);
}

void PrestigeRaceMinigameRewardsPanel::SetSelected(ChestButton& chest, bool selected) {
  // Tapping the selected chest again must not restart its animation.
  if (chest.isSelected == selected) return;
  chest.isSelected = selected;
  SetShown(chest.arrow.Get(), selected);
  RichTextLabel* picture = chest.chest.Get();
  if (!picture) return;
  platform::GameObject* go = picture->gameObject();
  platform::TweenService& tweens = platform::TweenService::Instance();
  // A tween still running from a quick earlier tap would go on driving the same scale, so it is
  // stopped first. The scale is then set to the full starting value, wherever the old tween had
  // left it.
  tweens.Cancel(go);
  const float from = selected ? 1.0f : kSelectedScale;
  const float to = selected ? kSelectedScale : 1.0f;
  go->transform()->SetLocalScale({from, from, 1});
  tweens.Scale(go, {to, to, 1}, kSelectTweenSeconds).SetEase(platform::Ease::OutElastic);
}

void PrestigeRaceMinigameRewardsPanel::SetRewards(int bucket) {
  shownBucket = bucket;
  platform::GameObject* parent = rewardsParent.Get();
  if (!parent) return;
  // The children are collected before any is destroyed, so the list being walked cannot change
  // during the loop.
  std::vector<platform::GameObject*> old;
  for (platform::Transform* child : parent->transform()->children()) old.push_back(child->gameObject());
  for (platform::GameObject* child : old) platform::GameObject::Destroy(child);
  PrestigeRaceRules* race = RaceRules(minigameType);
  const PrestigeRaceMinigameRewardInfo* info = race ? race->GetRewardInfo(bucket) : nullptr;
  // The old tiles are already gone at this point, so a bucket without a reward leaves the area
  // empty.
  if (!info || !info->rewardClass) return;
  const RewardClass& reward = *info->rewardClass;
  // The three reward lists are parallel and read at the same index, so values and item ids need at
  // least as many entries as types. A missing value or id is passed on as an empty string.
  for (size_t k = 0; k < reward.RewardTypes.size(); ++k) {
    RewardListItem* item = RewardListItem::Create(parent, {0, -0.7f * static_cast<float>(k), -0.1f});
    if (!item) continue;
    item->Init(reward.RewardTypes[k], reward.RewardValues[k].value_or(""),
               reward.RewardItemIDs[k].value_or(""));
    // Made after the panel took its layer: the tile joins it, or the world's camera draws it
    // far off the screen. With the panel: a panel opened over this one covers the tile.
    ZVTool::SetLayerRecursively(item->gameObject(), parent->layer());
    PanelTemplates::DrawWithPanel(item->gameObject());
  }
}
