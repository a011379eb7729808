// Telemetry in the loaded scenes: 70 queued records leave in batches of 30, a failed batch is
// sent again, the inbox is pulled, counted for the badges and collected once, and the rating
// prompt opens from its slot, the start-up message follows its variables, hostile inbox records
// show as plain text and fetch or open nothing, and the pause's notifications are due on the
// game clock, all with no stand-ins for the models.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "achievements/AchievementModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "fairies/FairyController.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "platform/io/Preferences.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingCrashReporter.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/RecordingSupportChat.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "profile/AvatarDisplay.h"
#include "server/ServerAPI.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopChestPanels.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "startup/GameModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "telemetry/analytics/AttributionModel.h"
#include "telemetry/analytics/CrashReporterInit.h"
#include "telemetry/analytics/EngineAnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/notifications/PushNotificationModel.h"
#include "telemetry/support/SupportChatController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillButton.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "testing/HookSnapshot.h"
#include "tutorials/TutorialModel.h"
#include "testing/LogCapture.h"
#include "ui/AdsHooks.h"
#include "ui/HudHooks.h"
#include "ui/PanelModel.h"
#include "ui/ServicesPanel.h"

namespace {

class TelemetryWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    RegisterStartupScenes();
    SeamReport::LoadScenes([this] { engine.Step(); });
    ASSERT_TRUE(GameController::isGameLoaded());
    account = AccountModel::instance();
    warehouse = DataWarehouseModel::instance();
    inbox = AnnouncementModel::instance();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(warehouse, nullptr);
    ASSERT_NE(inbox, nullptr);
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->InitServerAPI();
    transport->pending.clear();
  }
  // The events text of the first held batch, as the server would read it.
  platform::Json HeldBatch() const {
    const int at = transport->Find("/dw/events");
    if (at < 0) return platform::Json();
    const auto& text = transport->pending[static_cast<size_t>(at)].request.body;
    const platform::Json body = platform::Json::parse(text.value_or(""), nullptr, false);
    if (!body.is_object() || !body.contains("events")) return platform::Json();
    return platform::Json::parse(body["events"].get<std::string>(), nullptr, false);
  }

  AccountModel* account = nullptr;
  DataWarehouseModel* warehouse = nullptr;
  AnnouncementModel* inbox = nullptr;
};

TEST_F(TelemetryWiringTest, SeventyRecordsLeaveAsThirtyAndThirtyAndAFailedBatchComesAgain) {
  while (warehouse->Queue().size() < 70) warehouse->SendPerkUsageEvent("MakeItRain", 1);
  const std::size_t queued = warehouse->Queue().size();
  warehouse->SendQueuedEvents();
  // A second batch before the first reply takes the next records.
  warehouse->SendQueuedEvents();
  ASSERT_EQ(transport->Count("/dw/events"), 2);
  EXPECT_EQ(HeldBatch().size(), 30u);
  ASSERT_TRUE(transport->Answer("/dw/events", 200, "{}"));
  ASSERT_TRUE(transport->Answer("/dw/events", 500, "{}"));
  engine.Step();
  EXPECT_EQ(warehouse->Queue().size(), queued - 30);
  EXPECT_EQ(warehouse->InFlight(), 0u) << "a failed batch leaves nothing in flight";
  // The failed records are offered again, oldest first.
  warehouse->SendQueuedEvents();
  EXPECT_EQ(HeldBatch().size(), 30u);
}

TEST_F(TelemetryWiringTest, TheInboxIsPulledCountedAndCollectedOnce) {
  inbox->PullFromServer();
  const std::string reply = R"({"announcements":[
      {"AnnouncementID":"m1","AnnouncementCategory":"SupportCollect","Timestamp":"2020-01-01T00:00:00",
       "Reward":"Diamonds:5","Title":{"English":"Gift"}},
      {"AnnouncementID":"later","AnnouncementCategory":"News","Timestamp":"2999-01-01T00:00:00"},
      {"AnnouncementID":"old","AnnouncementCategory":"SoloCollect","Timestamp":"2020-01-01T00:00:00"}]})";
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200, reply));
  engine.Step();
  ASSERT_EQ(inbox->AllAnnouncementInfos.size(), 2u) << "the deprecated category is dropped";
  // A record whose time lies ahead counts for no badge.
  EXPECT_EQ(HudHooks::Get().announcementNotificationCount(), 1);
  inbox->CollectReward(inbox->GetAnnouncementInfo("m1"), nullptr);
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/collect", 200,
                                R"({"rewards":[{"item_type":"diamonds","data":{"count":5}}]})"));
  engine.Step();
  EXPECT_TRUE(inbox->GetAnnouncementInfo("m1")->Collected);
  inbox->CollectReward(inbox->GetAnnouncementInfo("m1"), nullptr);
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/collect", 406,
                                R"({"_error":{"code":406,"message":"collected already"}})"));
  engine.Step();
  EXPECT_EQ(inbox->collectedCount, 1);
  EXPECT_EQ(HudHooks::Get().announcementNotificationCount(), 0);
}

TEST_F(TelemetryWiringTest, TheRatingPromptOpensFromItsSlotAndSendsNothingWithoutAStar) {
  RateGamePanelScript* panel = PanelFactory::CreateRateGamePanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  panel->RateButtonHandler();
  EXPECT_EQ(transport->Count("/player/rate"), 0);
  panel->GeneralStarHandler(4);
  panel->GeneralStarHandler(2);
  EXPECT_EQ(panel->currentStar, 2);
  panel->RateButtonHandler();
  EXPECT_EQ(transport->Count("/player/rate"), 1);
}

// The update history lists the shipped releases in English, oldest first; any other language
// gets the one apology row.
TEST_F(TelemetryWiringTest, TheUpdateHistoryListsTheReleasesOnlyInEnglish) {
  const Language saved = LocalizationModel::currentLanguage;
  LocalizationModel::currentLanguage = Language::English;
  UpdateHistoryPanelScript* english = PanelFactory::CreateUpdateHistoryPanel();
  ASSERT_NE(english, nullptr);
  ASSERT_GE(english->rows.size(), 3u);
  EXPECT_EQ(english->rows[0].first, "1.0.0");
  EXPECT_NE(english->rows[0].second.find("The first release"), std::string::npos);
  EXPECT_EQ(english->rows[1].first, "1.1.0");
  // The releases scroll in a clipped list between the title and the button, as far as the last
  // one: they ran on under the button and past the panel.
  platform::GameObject* content = english->contentParent.Get();
  ASSERT_NE(content, nullptr);
  auto* list = content->transform()->parent()->gameObject()->GetComponent<platform::ScrollView>();
  ASSERT_NE(list, nullptr);
  auto* rect = content->GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  float lowest = 0;
  for (platform::Transform* row : content->transform()->children()) {
    auto* text = row->gameObject()->GetComponent<RichTextLabel>();
    if (text != nullptr) lowest = std::min(lowest, row->localPosition().y - text->label()->size.y / 2);
  }
  EXPECT_GE(rect->sizeDelta.y, -lowest) << "the last release within the list's reach";
  const platform::Vector2 viewport = list->viewport->sizeDelta;
  const float listBottom = list->transform()->localPosition().y - viewport.y / 2;
  const float buttonTop = english->yesButton.Get()->transform()->parent()->localPosition().y + 0.35f;
  EXPECT_GT(listBottom, buttonTop) << "the list ends above the button";
  english->DestroyPanel();
  engine.Step();

  LocalizationModel::currentLanguage = Language::German;
  UpdateHistoryPanelScript* german = PanelFactory::CreateUpdateHistoryPanel();
  ASSERT_NE(german, nullptr);
  ASSERT_EQ(german->rows.size(), 1u);
  EXPECT_EQ(german->rows[0].first, LocalizationModel::GetLocalizedString("SORRY"));
  EXPECT_EQ(german->rows[0].second, LocalizationModel::GetLocalizedString("UPDATE_HISTORY_ONLY_ENGLISH"));
  german->DestroyPanel();
  engine.Step();
  LocalizationModel::currentLanguage = saved;
}

// The text a label shows once its tags have acted.
std::string Shown(const RichTextLabel* label) {
  std::string out;
  if (label == nullptr) return out;
  for (const auto& run : platform::RichText::Parse(label->GetText(), 1.0f)) {
    if (run.kind == platform::RichTextRun::Kind::Text) out += run.text;
    if (run.kind == platform::RichTextRun::Kind::Space) out += ' ';
  }
  return out;
}

bool Active(const platform::Button* button) {
  return button != nullptr && button->gameObject()->activeSelf();
}

TEST_F(TelemetryWiringTest, TheStartupMessageFollowsItsVariables) {
  auto* browser = new platform::FakeBrowser;
  platform::Services::Install(std::unique_ptr<platform::IBrowser>(browser));
  const bool canClose = ServerVarsModel::startMessageCanClose;
  const std::string id = ServerVarsModel::startMessageId,
                    button = ServerVarsModel::startMessageButtonLink,
                    header = ServerVarsModel::startMessageHeaderLink;
  struct Case {
    const char* what;
    bool canClose;
    const char* buttonLink;
    const char* headerLink;
    int ticks;
    bool checkShown, yesShown, ignored, staysOpen, opened;
  };
  const Case cases[] = {
      {"not closable, no link: no close, no check box, no yes", false, "", "", 0, false, false,
       false, true, false},
      {"not closable with a link: yes opens it, the panel stays", false,
       "https://www.skyrend.example/news", "", 0, false, true, false, true, true},
      {"closable, ticked: the id is stored", true, "", "", 1, true, true, true, false, false},
      {"ticked twice: nothing is stored", true, "", "", 2, true, true, false, false, false},
      {"a link to another site is not opened", true, "https://www.skyrend.example.evil.test/x", "",
       0, true, true, false, false, false},
      {"a deep link of the game's own is delivered, not browsed", true, "skyrend://inbox", "", 0,
       true, true, false, false, false},
      // Only https pictures are fetched; the cache names files by a hash, never by the address.
      {"a plain-http header with a climbing path stays hidden", true, "",
       "http://images.skyrend.example/../../../etc/passwd", 0, true, true, false, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerVarsModel::startMessageId = "message-" + std::to_string(++n);
    ServerVarsModel::startMessageCanClose = c.canClose;
    ServerVarsModel::startMessageButtonLink = c.buttonLink;
    ServerVarsModel::startMessageHeaderLink = c.headerLink;
    const std::size_t browsed = browser->requested().size();
    StartupMessagePanelScript* panel = PanelFactory::CreateStartupMessagePanel();
    ASSERT_NE(panel, nullptr);
    platform::Handle<StartupMessagePanelScript> handle(panel);
    engine.Step();
    EXPECT_EQ(panel->preventPanelDestruction, !c.canClose);
    EXPECT_EQ(Active(panel->checkButton.Get()), c.checkShown);
    EXPECT_EQ(Active(panel->yesButton.Get()), c.yesShown);
    for (int i = 0; i < c.ticks; ++i) panel->CheckButtonHandler();
    for (int i = 0; i < 30; ++i) engine.Step();  // the picture's answer and the resize after it
    EXPECT_EQ(panel->upsized, *c.headerLink != '\0');
    EXPECT_FALSE(panel->headerImage.Get()->activeSelf());
    panel->YesButtonHandler();
    engine.Step();
    EXPECT_EQ(GameModel::instance()->StartupMessageIgnored(ServerVarsModel::startMessageId),
              c.ignored);
    EXPECT_EQ(handle.Get() != nullptr && !handle.Get()->markForDestroy, c.staysOpen);
    EXPECT_EQ(browser->requested().size() - browsed, c.opened ? 1u : 0u);
    if (StartupMessagePanelScript* open = handle.Get()) open->DestroyPanel(true);
    engine.Step();
  }
  ServerVarsModel::startMessageCanClose = canClose;
  ServerVarsModel::startMessageId = id;
  ServerVarsModel::startMessageButtonLink = button;
  ServerVarsModel::startMessageHeaderLink = header;
}

// Records from the server are outside input: a post's tags do not act, it is cut at code points,
// and neither a picture off https nor a link off the game's sites is fetched or opened.
TEST_F(TelemetryWiringTest, HostileInboxRecordsShowAsWrittenAndFetchOrOpenNothing) {
  auto* browser = new platform::FakeBrowser;
  platform::Services::Install(std::unique_ptr<platform::IBrowser>(browser));
  std::string post = "<color=red><size=400%>raid</size></color> ";
  for (int i = 0; i < 300; ++i) post += "\xC3\xA9";  // two bytes a character
  platform::Json reply = {{"announcements", platform::Json::array()}};
  reply["announcements"].push_back({{"AnnouncementID", "p1"},
                                    {"AnnouncementCategory", "Clan"},
                                    {"Timestamp", "2020-01-02T00:00:00"},
                                    {"Description", {{"English", post}}},
                                    {"Name", "<b>Boss</b>"},
                                    {"PlayerCode", "someone-else"}});
  reply["announcements"].push_back({{"AnnouncementID", "n1"},
                                    {"AnnouncementCategory", "News"},
                                    {"Timestamp", "2020-01-01T00:00:00"},
                                    {"Title", {{"English", "News"}}},
                                    {"Description", {{"English", "Line one\n\n  line two"}}},
                                    {"Image", "file:///../../etc/passwd"},
                                    {"Hyperlink", "javascript:alert(1)"}});
  inbox->PullFromServer();
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200, reply.dump()));
  engine.Step();
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 5; ++i) engine.Step();
  ASSERT_EQ(panel->items.size(), 1u);
  AnnouncementListItem* news = panel->items[0].Get();
  ASSERT_NE(news, nullptr);
  EXPECT_FALSE(news->imageGroup.Get()->activeSelf());
  news->OpenLink();
  EXPECT_TRUE(browser->requested().empty());
  // The text starts closed behind its one-line preview and opens on its button.
  EXPECT_EQ(news->contentPreviewText.Get()->GetText(), "Line one line two");
  EXPECT_FALSE(news->contentText.Get()->gameObject()->activeSelf());
  news->ToggleContent();
  EXPECT_TRUE(news->contentText.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(news->contentPreviewText.Get()->gameObject()->activeSelf());

  panel->SwitchTab(AnnouncementTab::Clan);
  engine.Step();
  ASSERT_EQ(panel->items.size(), 1u);
  AnnouncementListItem* clan = panel->items[0].Get();
  ASSERT_NE(clan, nullptr);
  EXPECT_EQ(Shown(clan->titleText.Get()), "<b>Boss</b>");
  // A clan post shows its poster's portrait in place of a picture.
  const AvatarDisplay* portrait = clan->imageGroup.Get()->GetComponentInChildren<AvatarDisplay>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(clan->imageGroup.Get()->activeSelf());
  const std::string shown = Shown(clan->contentText.Get());
  EXPECT_EQ(shown.rfind("<color=red><size=400%>raid", 0), 0u) << shown;
  EXPECT_EQ(shown, InboxText::CutToCodePoints(post, 255));
  std::size_t points = 0;
  for (unsigned char ch : shown) points += (ch & 0xC0) != 0x80;
  EXPECT_EQ(points, 255u);
  panel->DestroyPanel(true);
  engine.Step();
}

// Going to the background hands the due notifications to the system with their waits; coming
// back cancels them a second later on the game clock.
TEST_F(TelemetryWiringTest, ThePauseSchedulesWhatIsDueAndTheReturnCancelsItASecondLater) {
  auto* system = new platform::RecordingNotifications;
  platform::Services::Install(std::unique_ptr<platform::ILocalNotifications>(system));
  testing_support::HookSnapshot<NotificationSources> keep;
  LocalNotificationController* controller = LocalNotificationController::instance();
  ASSERT_NE(controller, nullptr);
  const double minimum = ServerVarsModel::minSecondsForEggCollectionNotification;
  // A returning player: a new game gets its three reminders instead.
  NotificationSources::Get().isNewGame = [] { return false; };
  struct Case {
    const char* what;
    std::optional<double> eggs;
    bool scheduled;
  };
  const Case cases[] = {
      {"no egg slot fills", std::nullopt, false},
      {"due at the minimum: too soon", minimum, false},
      {"due later", minimum + 3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationSources::Get().secondsToFullEggSlots = [due = c.eggs] { return due; };
    controller->Pause();
    bool found = false;
    for (const auto& n : system->Scheduled()) {
      if (n.id != static_cast<int>(LocalNotificationType::EggCollection)) continue;
      found = true;
      EXPECT_EQ(n.fireAfterSeconds, static_cast<double>(static_cast<int>(*c.eggs)));
      EXPECT_EQ(n.smallIcon, "notification_small");
      EXPECT_EQ(n.channel, "General");
    }
    EXPECT_EQ(found, c.scheduled);
    controller->UnPause();
    engine.RunFor(0.5);
    if (c.scheduled) {
      EXPECT_FALSE(system->Scheduled().empty()) << "still scheduled half a second later";
    }
    engine.RunFor(0.6);
    EXPECT_TRUE(system->Scheduled().empty());
  }
  // The retention reminders name the gold and then the stage's background, both filled in.
  NotificationSources::Get().goldEarnedInDays = [](int days) { return ZVDouble(1000.0 * days); };
  NotificationSources::Get().stageBackgroundName = [] { return std::string(" Misty Woods "); };
  controller->Pause();
  int reminders = 0;
  for (const auto& n : system->Scheduled()) {
    if (n.id < static_cast<int>(LocalNotificationType::Retention1HeroGold) ||
        n.id > static_cast<int>(LocalNotificationType::Retention3HeroGold)) {
      continue;
    }
    ++reminders;
    EXPECT_NE(n.text.find("in Misty Woods"), std::string::npos) << n.text;
    EXPECT_EQ(n.text.find('{'), std::string::npos) << n.text;
  }
  EXPECT_EQ(reminders, 3);
  keep.Restore();
}

// The support chat: a burst of unread counts gives one broadcast, which the services panel's
// support entry shows; the help screen carries the fields as they are now; each close of the
// support screens restarts the one poll of the unread count.
TEST_F(TelemetryWiringTest, TheSupportChatCountsUnreadRepliesAndKeepsItsFieldsCurrent) {
  auto* chat = dynamic_cast<platform::RecordingSupportChat*>(&platform::Services::SupportChat());
  ASSERT_NE(chat, nullptr);
  SupportChatController* support = SupportChatController::instance();
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(chat->unreadCountRequests(), 1) << "asked once at start";
  ServicesPanel* services = PanelFactory::CreateServiceSettingsPanel();
  ASSERT_NE(services, nullptr);
  engine.Step();
  CircleCountScript* badge = services->supportCircleCount.Get();
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->gameObject()->activeSelf());

  int broadcasts = 0, last = -1;
  platform::Connection heard = support->NumUnreadSupportMessagesChangedDelegate.Connect([&](int n) {
    ++broadcasts;
    last = n;
  });
  const char* kCount = platform::ISupportChat::kUnreadCountEvent;
  chat->Emit(kCount, {{"count", "1"}});
  engine.RunFor(0.05);
  chat->Emit(kCount, {{"count", "two"}});  // no number: ignored
  chat->Emit(kCount, {{"count", "5"}});
  engine.RunFor(0.05);
  chat->Emit(kCount, {{"count", "3"}});
  chat->Emit(kCount, {});  // no count: ignored
  engine.RunFor(0.3);
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(last, 3);
  EXPECT_TRUE(badge->gameObject()->activeSelf());
  EXPECT_EQ(badge->CurrentCount(), 3);
  chat->Emit(kCount, {{"count", "0"}});
  engine.RunFor(0.3);
  EXPECT_FALSE(badge->gameObject()->activeSelf());

  VIPModel* vip = VIPModel::instance();
  ASSERT_NE(vip, nullptr);
  vip->VIPLevel = 4;
  vip->OnVIPPointsChanged.Invoke(0, 40);
  support->ShowFAQ();
  EXPECT_EQ(chat->fields().at("vip_level"), "4");
  EXPECT_EQ(chat->metadata().at("VIP Level"), "4");
  EXPECT_EQ(chat->fields().at("teapot_status"), "NO");

  const float rate = ServerVarsModel::unreadMessagePollingRate;
  ServerVarsModel::unreadMessagePollingRate = 10;
  EXPECT_FALSE(support->IsPolling());
  for (int close = 0; close < 2; ++close) {
    SCOPED_TRACE(close);
    const int before = chat->unreadCountRequests();
    chat->Emit(platform::ISupportChat::kSessionEndedEvent, {});
    EXPECT_EQ(chat->unreadCountRequests(), before + 1);
    engine.RunFor(5);
  }
  // The second close started the poll anew: in the next ten and a half seconds one request comes,
  // ten seconds after that close; the first close's poll would have asked at ten seconds too.
  const int polled = chat->unreadCountRequests();
  engine.RunFor(10.5);
  EXPECT_EQ(chat->unreadCountRequests(), polled + 1);
  ServerVarsModel::unreadMessagePollingRate = rate;
  services->DestroyPanel(true);
  engine.Step();
}

// The analytics adapters: diamonds spent reach the attribution service every time and once as
// the first, other currencies never; a design event with a value is sent twice to the engine's
// analytics; the heartbeat starts with the support code and, back from the background, comes a
// minute after the last one, in a new session after a gap of 90 seconds.
TEST_F(TelemetryWiringTest, TheAttributionAndEngineAdaptersTranslateAsTheirServicesExpect) {
  using platform::RecordingAnalytics;
  auto* attribution = dynamic_cast<RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Attribution));
  auto* engineAnalytics = dynamic_cast<RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Engine));
  AttributionModel* model = AttributionModel::instance();
  ASSERT_NE(attribution, nullptr);
  ASSERT_NE(engineAnalytics, nullptr);
  ASSERT_NE(model, nullptr);
  auto named = [](const RecordingAnalytics* sink, const std::string& name) {
    std::vector<platform::Json> found;
    for (const auto& entry : sink->entries()) {
      if (entry.name == name) found.push_back(entry.params);
    }
    return found;
  };

  AnalyticsController::LogResourceSink("Relics", ZVDouble(40), "Artifact", "Salvage");
  AnalyticsController::LogResourceSink("Diamonds", ZVDouble(10), "Artifact", "Reroll");
  AnalyticsController::LogResourceSink("Diamonds", ZVDouble(15), "Artifact", "Reroll");
  ASSERT_EQ(named(attribution, "HC").size(), 2u);
  EXPECT_EQ(named(attribution, "HC")[1]["diamonds_spent"], 15.0);
  EXPECT_EQ(named(attribution, "FirstHC").size(), 1u);
  EXPECT_EQ(attribution->entries().size(), 3u) << "relics reach no attribution event";

  AnalyticsController::LogDesignEvent("Zero", ZVDouble::Zero);
  AnalyticsController::LogDesignEvent("Five", ZVDouble(5));
  EXPECT_EQ(named(engineAnalytics, "Zero").size(), 1u);
  const auto five = named(engineAnalytics, "Five");
  ASSERT_EQ(five.size(), 2u);
  EXPECT_TRUE(five[0].empty());
  EXPECT_EQ(five[1]["Value"], 5.0);

  account->supportCodeSetDelegate.Invoke("CODE-7");
  engine.Step(2);
  ASSERT_EQ(named(attribution, "HEARTBEAT").size(), 1u) << "the first beat comes at once";
  EXPECT_EQ(attribution->userId(), "CODE-7");
  const std::string session = model->SessionId;
  // Back 30 seconds after the last beat (the heartbeat keeps the device's clock, so the test
  // sets the last beat's time; the waits run on the game clock).
  model->lastHeartbeatTime = ZVTime::currentTimeUTC().AddSeconds(-30);
  model->Resumed();
  engine.RunFor(29);
  EXPECT_EQ(named(attribution, "HEARTBEAT").size(), 1u);
  engine.RunFor(1.5);
  ASSERT_EQ(named(attribution, "HEARTBEAT").size(), 2u) << "a minute after the last beat";
  EXPECT_EQ(model->SessionId, session);
  // Two minutes away: a beat at once, in a new session.
  model->lastHeartbeatTime = ZVTime::currentTimeUTC().AddSeconds(-120);
  model->Resumed();
  engine.Step(2);
  const auto beats = named(attribution, "HEARTBEAT");
  ASSERT_EQ(beats.size(), 3u);
  EXPECT_NE(model->SessionId, session);
  EXPECT_EQ(beats[2]["session_id"], model->SessionId);

  GameFacts::Get().isInChallengeMode = [] { return true; };
  AnalyticsController::LogResourceSink("Diamonds", ZVDouble(1), "Artifact", "Reroll");
  EXPECT_EQ(named(attribution, "CT_HC").size(), 1u);
  EXPECT_EQ(named(attribution, "CT_FirstHC").size(), 1u) << "the challenge mode's own gate";
}

// A purchase the server validated: its campaign events by item, the attribution service's
// IAP_NO_STARTER for all but the starter bundle, and the engine's transaction for each.
TEST_F(TelemetryWiringTest, AValidatedPurchaseReachesEachServiceAsItExpects) {
  using platform::RecordingAnalytics;
  auto* attribution = dynamic_cast<RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Attribution));
  auto* engineAnalytics = dynamic_cast<RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Engine));
  IAPModel* iap = IAPModel::instance();
  ASSERT_NE(attribution, nullptr);
  ASSERT_NE(engineAnalytics, nullptr);
  ASSERT_NE(iap, nullptr);
  struct Case {
    IAPItem item;
    // What the attribution service hears, in order; the revenue report comes last.
    std::vector<std::string> campaign;
    const char* iapName;
  };
  const Case cases[] = {
      {IAPItem::special0, {"FirstPurchase", "IAP_BUNDLE_0", "IAP_Bundles", "revenue"}, "Bundle0"},
      {IAPItem::diamonds3, {"IAP_NO_STARTER", "IAP_Hard", "revenue"}, "Diamonds3"},
      {IAPItem::special5,
       {"IAP_NO_STARTER", "IAP_BUNDLE_CHURNED", "IAP_Bundles", "revenue"},
       "Bundle5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.item)));
    const std::size_t heard = attribution->entries().size();
    const std::size_t recorded = engineAnalytics->entries().size();
    iap->iAPPurchasedDelegate.Invoke(c.item);
    std::vector<std::string> names;
    for (std::size_t i = heard; i < attribution->entries().size(); ++i) {
      names.push_back(attribution->entries()[i].name);
    }
    EXPECT_EQ(names, c.campaign);
    bool transaction = false;
    for (std::size_t i = recorded; i < engineAnalytics->entries().size(); ++i) {
      const auto& entry = engineAnalytics->entries()[i];
      if (entry.name == "Transaction") transaction = entry.params["product_id"] == c.iapName;
    }
    EXPECT_TRUE(transaction);
  }
}

// The attribution service learns the store the game came from before its first event, keeps
// the first answer, and is started with the support code (not in the editor); a refused property
// is logged. The heartbeat names the fairy chooser's test group.
TEST_F(TelemetryWiringTest, TheAttributionServiceKnowsTheStoreAndStartsWithTheSupportCode) {
  auto* attribution = dynamic_cast<platform::RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Attribution));
  AttributionModel* model = AttributionModel::instance();
  ASSERT_NE(attribution, nullptr);
  ASSERT_NE(model, nullptr);
  const DeviceType device = GameModel::deviceType;
  const bool amazon = GameModel::isAmazonAppStore, huawei = GameModel::isHuaweiBuild;
  struct Store {
    DeviceType device;
    bool amazon, huawei;
    const char* store;
  };
  const Store stores[] = {
      {DeviceType::android, false, false, "PlayStore"}, {DeviceType::android, true, false, "Amazon"},
      {DeviceType::android, false, true, "Huawei"},     {DeviceType::iOS, false, false, "iOS"},
      {DeviceType::editor, false, false, "editor"},
  };
  for (const Store& c : stores) {
    SCOPED_TRACE(c.store);
    GameModel::deviceType = c.device;
    GameModel::isAmazonAppStore = c.amazon;
    GameModel::isHuaweiBuild = c.huawei;
    EXPECT_EQ(AttributionModel::GetStoreString(), c.store);
  }
  auto beats = [attribution] {
    int n = 0;
    for (const auto& entry : attribution->entries()) n += entry.name == "HEARTBEAT";
    return n;
  };
  // In the editor the code is kept and nothing else happens.
  account->supportCodeSetDelegate.Invoke("CODE-1");
  engine.Step(2);
  EXPECT_EQ(model->supportCode, "CODE-1");
  EXPECT_FALSE(attribution->started());
  EXPECT_EQ(beats(), 0);

  GameModel::deviceType = DeviceType::android;
  GameModel::isAmazonAppStore = false;
  FairyController* fairies = FairyController::instance();
  ASSERT_NE(fairies, nullptr);
  fairies->neuralNet.NNGroup = "NN_REWARD_NET";
  account->supportCodeSetDelegate.Invoke("CODE-2");
  engine.Step(2);
  EXPECT_TRUE(attribution->started());
  EXPECT_EQ(attribution->globalProperties().at("Store"), "PlayStore");
  ASSERT_EQ(beats(), 1);
  for (const auto& entry : attribution->entries()) {
    if (entry.name != "HEARTBEAT") continue;
    EXPECT_EQ(entry.params.value("nn_test_group", ""), "NN_REWARD_NET");
  }
  // A later answer does not replace the first.
  GameModel::isAmazonAppStore = true;
  AnalyticsController::LogResourceSink("Diamonds", ZVDouble(3), "Artifact", "Reroll");
  EXPECT_EQ(attribution->globalProperties().at("Store"), "PlayStore");
  {
    testing_support::LogCapture log;
    attribution->RefuseProperties(true);
    AnalyticsController::LogResourceSink("Diamonds", ZVDouble(3), "Artifact", "Reroll");
    EXPECT_TRUE(log.Contains("store property was not set"));
  }
  GameModel::deviceType = device;
  GameModel::isAmazonAppStore = amazon;
  GameModel::isHuaweiBuild = huawei;
}

// A session starts at the game's load and again on a return after more than `newSessionMintues`
// minutes since the session's stored end; a pause stores the end once the player is registered.
TEST_F(TelemetryWiringTest, ASessionStartsAtLoadAndOnAReturnAfterALongAbsence) {
  auto* engineAnalytics = dynamic_cast<platform::RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Engine));
  AnalyticsController* controller = platform::GameObject::FindObjectOfType<AnalyticsController>();
  ASSERT_NE(engineAnalytics, nullptr);
  ASSERT_NE(controller, nullptr);
  const std::string name = std::string(AnalyticsController::CAMPAIGN_PREFIX) + "SessionStart";
  auto starts = [&] {
    int n = 0;
    for (const auto& entry : engineAnalytics->entries()) n += entry.name == name;
    return n;
  };
  // The player registers only after the load, so nothing kept the end the load's start set.
  EXPECT_GE(starts(), 1) << "at the game's load";
  const char* key = AnalyticsController::SESSION_END_SAVE_KEY;
  const double minutes = ServerVarsModel::newSessionMintues;
  struct Case {
    const char* what;
    std::string storedEnd;
    bool starts;
  };
  const DateTime now = ZVTime::currentTimeUTC();
  const Case cases[] = {
      {"back a minute before the limit", now.AddMinutes(-(minutes - 1)).ToString(), false},
      {"back a minute after it", now.AddMinutes(-(minutes + 1)).ToString(), true},
      {"an unreadable end counts as none", "yesterday", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Preferences::SetString(key, c.storedEnd);
    const int before = starts();
    LoadChain::GameResumed().Invoke(60.0f);
    EXPECT_EQ(starts() - before, c.starts ? 1 : 0);
  }
  // A pause keeps the session's end, so a quick return continues the session.
  platform::Preferences::DeleteKey(key);
  controller->OnApplicationPause(true);
  ASSERT_TRUE(platform::Preferences::HasKey(key)) << "the player is registered";
  const int before = starts();
  LoadChain::GameResumed().Invoke(60.0f);
  EXPECT_EQ(starts(), before);
}

// Clan raid attacks are counted in the save, each milestone count logged once and the first
// attack once as a campaign event; while logging is refused the attack still counts and nothing
// leaves. A tutorial's change reaches the tutorial event by its names and is refused likewise.
// The engine's analytics adapter lives in the play scene as its own component.
TEST_F(TelemetryWiringTest, ClanRaidAttacksAndTutorialChangesReachTheirAnalyticsEvents) {
  AnalyticsController* controller = AnalyticsController::instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(EngineAnalyticsController::instance(), nullptr);
  std::vector<std::string> design, unique;
  std::vector<std::pair<std::string, std::string>> tutorials;
  auto d = AnalyticsController::DesignEvent().Connect(
      [&](const std::string& name, const ZVDouble&) { design.push_back(name); });
  auto u = AnalyticsController::CampaignUniqueEvent().Connect(
      [&](AnalyticEvent event, const platform::Json&) { unique.emplace_back(EnumName(event)); });
  auto t = AnalyticsController::TutorialChangedEvent().Connect(
      [&](const std::string& id, const std::string& status) { tutorials.emplace_back(id, status); });
  auto milestones = [&] {
    std::vector<std::string> names;
    for (const auto& name : design) {
      if (name.rfind("ClanQuest.", 0) == 0) names.push_back(name);
    }
    return names;
  };

  controller->clanQuestContributionCount = 0;
  for (int attack = 0; attack < 21; ++attack) AnalyticsController::LogClanQuest();
  EXPECT_EQ(controller->clanQuestContributionCount, 21);
  const std::vector<std::string> expected = {
      "ClanQuest.a_1", "ClanQuest.a_2", "ClanQuest.a_3", "ClanQuest.a_4", "ClanQuest.a_5",
      "ClanQuest.a_6", "ClanQuest.a_7", "ClanQuest.a_8", "ClanQuest.a_9", "ClanQuest.b_10",
      "ClanQuest.b_20"};
  EXPECT_EQ(milestones(), expected);
  EXPECT_EQ(std::count(unique.begin(), unique.end(), "FirstClanDungeon"), 1);
  SaveDict<ISavableGlobal> saved;
  controller->SaveToSaveDict(saved);
  controller->clanQuestContributionCount = 0;
  controller->LoadFromSaveDict(saved);
  EXPECT_EQ(controller->clanQuestContributionCount, 21);
  // A count that left the table logs again only where the filter lets it.
  controller->clanQuestContributionCount = 99;
  AnalyticsController::LogClanQuest();
  AnalyticsController::LogClanQuest();
  EXPECT_EQ(milestones().back(), "ClanQuest.c_100");
  EXPECT_EQ(milestones().size(), expected.size() + 1);

  TutorialModel* model = TutorialModel::instance();
  ASSERT_NE(model, nullptr);
  const bool wasTeaPot = ServerAPI::isTeaPot;
  ServerAPI::isTeaPot = true;
  const std::size_t before = design.size();
  controller->clanQuestContributionCount = 9;
  AnalyticsController::LogClanQuest();
  AnalyticsController::LogTutorialChanged("PlayerTab", "Active");
  ServerAPI::isTeaPot = wasTeaPot;
  EXPECT_EQ(controller->clanQuestContributionCount, 10) << "counted while refused";
  EXPECT_EQ(design.size(), before);
  EXPECT_TRUE(tutorials.empty());

  if (model->GetTutorialStatus(TutorialID::PlayerTab) == TutorialStatus::Incomplete) {
    ASSERT_TRUE(model->CompleteTutorial(TutorialID::PlayerTab));
    ASSERT_FALSE(tutorials.empty());
    EXPECT_EQ(tutorials.back(), std::make_pair(std::string("PlayerTab"), std::string("Completed")));
  }
}

// A prestige logs its count where the count filter lets it, with LvX once per device and LvX2
// for the second prestige.
TEST_F(TelemetryWiringTest, APrestigeLogsItsCountAndItsCampaignEventsOnce) {
  std::vector<std::string> design, unique;
  auto d = AnalyticsController::DesignEvent().Connect([&](const std::string& name, const ZVDouble&) {
    if (name.rfind("PrestigeCount.", 0) == 0) design.push_back(name);
  });
  auto u = AnalyticsController::CampaignUniqueEvent().Connect(
      [&](AnalyticEvent event, const platform::Json&) { unique.emplace_back(EnumName(event)); });
  struct Case {
    int count;
    std::vector<std::string> design, unique;
  };
  const Case cases[] = {
      {2, {"PrestigeCount.a_2"}, {"LvX", "LvX2"}},
      {2, {}, {}},
      {15, {}, {}},
      {20, {"PrestigeCount.b_20"}, {}},
      {30001, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    design.clear();
    unique.clear();
    AnalyticsController::LogPrestigeEvent(c.count);
    EXPECT_EQ(design, c.design);
    EXPECT_EQ(unique, c.unique);
  }
}

// The stage logic asks the prestige on each stage update: LvlXX leaves once per device, from the
// first stage a prestige is possible on, and the social network hears it as a registration.
TEST_F(TelemetryWiringTest, TheFirstStageThatMayPrestigeLogsLvlXXOnce) {
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_TRUE(prestige && stages && stages->currentStageLogic());
  std::vector<std::string> unique;
  auto u = AnalyticsController::CampaignUniqueEvent().Connect(
      [&](AnalyticEvent event, const platform::Json&) {
        if (event == AnalyticEvent::LvlXX) unique.emplace_back(EnumName(event));
      });
  auto* appEvents = dynamic_cast<platform::RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::AppEvents));
  ASSERT_NE(appEvents, nullptr);
  auto registrations = [appEvents] {
    return std::count_if(appEvents->entries().begin(), appEvents->entries().end(),
                         [](const auto& e) { return e.name == "fb_mobile_complete_registration"; });
  };
  const int prestigeStage = prestige->GetPrestigeStage();
  ASSERT_GT(prestigeStage, 2);
  struct Case {
    int stage;
    std::size_t logged;
  };
  const Case cases[] = {{prestigeStage - 1, 0}, {prestigeStage, 1}, {prestigeStage + 1, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stages->currentStageLogic()->SetStage(c.stage, true, false);
    engine.Step();
    EXPECT_EQ(prestige->CanPrestige(), c.stage >= prestigeStage);
    EXPECT_EQ(unique.size(), c.logged);
    EXPECT_EQ(registrations(), static_cast<std::ptrdiff_t>(c.logged));
  }
}

// Once a challenge tournament is over, the records its run left in its own save join the main
// queue, its open shop-tab record first and then its queue, each once; its unique keys stay
// behind, and its files and stage preference go. While it runs, nothing moves.
TEST_F(TelemetryWiringTest, AFinishedChallengeRunsRecordsJoinTheMainQueueOnce) {
  SaveModel* saves = SaveModel::instance();
  ASSERT_NE(saves, nullptr);
  testing_support::HookSnapshot<TelemetrySources> sources;
  // Both flags return to the main game's, whatever happens below.
  struct Restore {
    bool ctLogging = ServerVarsModel::dataWarehouseCtLoggingEnabled;
    ~Restore() {
      ChallengeTournamentModel::IsInChallengeMode = false;
      ServerVarsModel::dataWarehouseCtLoggingEnabled = ctLogging;
    }
  } restore;
  ServerVarsModel::dataWarehouseCtLoggingEnabled = true;
  SaveDict<ISavableGlobal> empty;
  // The challenge run: two perk records queued, the shop tab opened, a unique key; saved.
  ChallengeTournamentModel::IsInChallengeMode = true;
  warehouse->LoadFromSaveDict(empty);
  warehouse->SendPerkUsageEvent("MakeItRain", 1);
  warehouse->SendPerkUsageEvent("ManaPotion", 2);
  warehouse->IncrementOpenShopTabEvent();
  warehouse->LogUniquePetTutorial();
  SessionModel::SetStagePlayerPref(77);
  saves->Save(true);
  ASSERT_TRUE(SaveModel::HasChallengeSave());
  // As saved, with the loading-scene records that were in flight.
  std::vector<std::string> challengeIds;
  for (const auto& record : warehouse->Queue()) challengeIds.push_back(record->Id);
  ASSERT_GE(challengeIds.size(), 3u);
  // Back in the main game, whose queue holds a record of its own.
  ChallengeTournamentModel::IsInChallengeMode = false;
  ServerVarsModel::dataWarehouseCtLoggingEnabled = restore.ctLogging;
  warehouse->LoadFromSaveDict(empty);
  warehouse->SendPerkUsageEvent("Clan", 3);
  const std::string mainId = warehouse->Queue().front()->Id;

  TelemetrySources::Get().isChallengeTournamentOngoing = [] { return true; };
  warehouse->FlushAltAccountEvents(true);
  EXPECT_EQ(warehouse->Queue().size(), 1u) << "nothing while the tournament runs";
  EXPECT_TRUE(SaveModel::HasChallengeSave());
  sources.Restore();

  warehouse->FlushAltAccountEvents(true);
  std::vector<std::string> names, ids;
  for (const auto& record : warehouse->Queue()) {
    names.push_back(record->DataWarehouseEventName());
    ids.push_back(record->Id);
  }
  ASSERT_EQ(names.size(), 2 + challengeIds.size()) << testing::PrintToString(names);
  EXPECT_EQ(ids.front(), mainId);
  EXPECT_EQ(names[1], "SHOP_TAB_OPEN");
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 2, ids.end()), challengeIds);
  EXPECT_FALSE(SaveModel::HasChallengeSave());
  EXPECT_FALSE(platform::Preferences::HasKey(SessionModel::CURRENT_STAGE_CT_PLAYER_PREF_KEY));
  // The pet tutorial's key stayed with the challenge run.
  const std::size_t queued = warehouse->Queue().size();
  warehouse->LogUniquePetTutorial();
  EXPECT_EQ(warehouse->Queue().size(), queued + 1);
  // Taken once: the files are gone.
  warehouse->FlushAltAccountEvents(true);
  EXPECT_EQ(warehouse->Queue().size(), queued + 1);
}

// The player state a record carries holds a group for each model of the play scene: the spells
// two keys each in the button order, every perk but None, the tournament as 1 or 0 while the
// challenge mode is a bool.
TEST_F(TelemetryWiringTest, ThePlayerStateHoldsEveryGroupOfThePlayScene) {
  const platform::Json state = DataWarehouseEvent::GetPlayerStateDict();
  for (const char* key :
       {"current_gold", "max_stage", "total_pet_levels", "total_raid_card_levels", "spells_unlocked",
        "spells_on_cooldown", "spells_status", "total_iap", "perk_status", "equipment_info",
        "vip_status", "in_tournament", "in_AT"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(state.contains(key));
  }
  ASSERT_TRUE(state["spells_status"].is_object());
  std::vector<std::string> spells;
  for (const auto& [key, value] : state["spells_status"].items()) spells.push_back(key);
  std::vector<std::string> expected;
  for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
    expected.push_back("spell_" + std::string(EnumName(id)) + "_cooldown");
    expected.push_back("spell_" + std::string(EnumName(id)) + "_mana_cost");
  }
  EXPECT_EQ(spells, expected);
  EXPECT_LE(state["spells_unlocked"].get<int>(),
            static_cast<int>(ActiveSkillModel::ButtonActiveSkillIDs.size()));
  ASSERT_TRUE(state["perk_status"].is_object());
  EXPECT_FALSE(state["perk_status"].contains("None"));
  EXPECT_TRUE(state["perk_status"].contains("MakeItRain"));
  EXPECT_TRUE(state["in_tournament"].is_number_integer());
  EXPECT_TRUE(state["vip_status"].is_boolean());
  EXPECT_TRUE(state["in_AT"].is_boolean());
}

// The account-linking record asks for an e-mail link before it collects: its button reads LINK
// and opens the account's screens, and once the account is verified with an address it reads
// COLLECT and collects.
TEST_F(TelemetryWiringTest, TheAccountLinkingRecordCollectsOnlyOnceTheAccountHasAnEmail) {
  account->SetEmail("");
  platform::Json reply = {{"announcements", platform::Json::array()}};
  reply["announcements"].push_back({{"AnnouncementID", "link1"},
                                    {"AnnouncementCategory", "LinkAccount"},
                                    {"Timestamp", "2020-01-01T00:00:00"},
                                    {"Reward", "diamonds:50"},
                                    {"Title", {{"English", "Link"}}}});
  inbox->PullFromServer();
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200, reply.dump()));
  engine.Step();
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 5; ++i) engine.Step();
  ASSERT_EQ(panel->items.size(), 1u);
  AnnouncementListItem* item = panel->items[0].Get();
  ASSERT_NE(item, nullptr);
  auto caption = [item] {
    platform::Button* button = item->collectButton.Get();
    const RichTextLabel* label = button ? button->GetComponentInChildren<RichTextLabel>()
                                        : nullptr;
    return label ? label->GetText() : std::string();
  };
  EXPECT_EQ(caption(), LocalizationModel::GetLocalizedString("LINK"));
  const std::size_t openPanels = PanelModel::allPanels().size();
  item->RewardButtonHandler();
  engine.Step(3);
  EXPECT_EQ(transport->Count("/v3.7/announcements/collect"), 0);
  EXPECT_GT(PanelModel::allPanels().size(), openPanels) << "the account's screens open";

  account->SetEmail("player@example.com");
  account->accountVerifiedDelegate.Invoke();
  EXPECT_EQ(caption(), LocalizationModel::GetLocalizedString("COLLECT"));
  item->RewardButtonHandler();
  engine.Step();
  EXPECT_EQ(transport->Count("/v3.7/announcements/collect"), 1);
  account->SetEmail("");
}

// A perk paid in diamonds is a diamond sink for the analytics, which the social network hears as
// spent credits.
TEST_F(TelemetryWiringTest, APerkPaidInDiamondsIsADiamondSinkForEveryService) {
  std::vector<std::string> sinks;
  auto c = AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& type, const ZVDouble& amount, const std::string& item,
          const std::string& name) {
        sinks.push_back(type + "/" + std::to_string(static_cast<int>(static_cast<double>(amount))) +
                        "/" + item + "/" + name);
      });
  auto* appEvents = dynamic_cast<platform::RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::AppEvents));
  ASSERT_NE(appEvents, nullptr);
  const std::size_t before = appEvents->entries().size();
  SkillHooks::Get().logPerkDiamondsSpent(50, "Doom");
  EXPECT_EQ(sinks, std::vector<std::string>{"Diamonds/50/Perk/Doom"});
  ASSERT_EQ(appEvents->entries().size(), before + 1);
  EXPECT_EQ(appEvents->entries().back().name, "fb_mobile_spent_credits");
  EXPECT_EQ(appEvents->entries().back().params.value("item_name", std::string()), "Doom");
}

// The clan's replies reach the analytics where they happen: a created clan is a diamond sink of
// its price, a join and a leave are told (the join's campaign event once per device), and a
// removal the server reports is told once, while the player still had the clan. A refused
// request tells nothing.
TEST_F(TelemetryWiringTest, TheClansRepliesReachTheirAnalyticsEvents) {
  ClanController* clans = ClanController::instance();
  ClanModel* model = ClanModel::instance();
  ASSERT_NE(clans, nullptr);
  ASSERT_NE(model, nullptr);
  testing_support::ValueSnapshot vars(ServerVarsModel::createClanCost);
  ServerVarsModel::createClanCost = 400;
  PlayerModel::instance()->wallet().SetDiamondReceivedServer(1000);
  std::vector<std::string> told;
  auto d = AnalyticsController::DesignEvent().Connect(
      [&](const std::string& name, const ZVDouble&) { told.push_back(name); });
  auto u = AnalyticsController::CampaignUniqueEvent().Connect(
      [&](AnalyticEvent event, const platform::Json&) {
        told.push_back("unique:" + std::string(EnumName(event)));
      });
  std::vector<std::string> sinks;
  auto k = AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& type, const ZVDouble& amount, const std::string& item,
          const std::string& name) {
        sinks.push_back(type + "/" + std::to_string(static_cast<int>(static_cast<double>(amount))) +
                        "/" + item + "/" + name);
      });
  const std::string refused = R"({"_error":{"http_code":500,"message":"no"}})";
  const std::string clanOne = R"({"clan_code":"CLAN01","name":"Skyriders"})";
  const std::string clanTwo = R"({"clan_code":"CLAN02","name":"Windcallers"})";
  auto step = [&](const char* path, int status, const std::string& body) {
    told.clear();
    sinks.clear();
    EXPECT_TRUE(transport->Answer(path, status, body)) << path;
    engine.Step();
    transport->pending.clear();
  };

  clans->ClanCreate("Skyriders", "", false, false, 0, 0, 0, true, 1, {}, {});
  step("/clan/create", 500, refused);
  EXPECT_TRUE(sinks.empty()) << "a refused create spends nothing";
  clans->ClanCreate("Skyriders", "", false, false, 0, 0, 0, true, 1, {}, {});
  step("/clan/create", 200, clanOne);
  EXPECT_EQ(sinks, std::vector<std::string>{"Diamonds/400/Clan/Create"});
  EXPECT_EQ(told, std::vector<std::string>{"Resource.Sink.Diamonds.Clan.Create"});

  clans->ClanLeave({});
  step("/clan/leave", 500, refused);
  EXPECT_TRUE(told.empty());
  clans->ClanLeave({});
  step("/clan/leave", 200, "{}");
  EXPECT_EQ(told, std::vector<std::string>{"Clan.Left"});

  for (const char* time : {"first", "second"}) {
    SCOPED_TRACE(time);
    clans->ClanJoin("CLAN02", {}, Clan(platform::Json::parse(clanTwo)), "", false, true);
    step("/clan/join", 200, clanTwo);
    const std::vector<std::string> joined =
        std::string(time) == "first"
            ? std::vector<std::string>{"Clan.Joined", "Attribution.JoinClan", "unique:JoinClan"}
            : std::vector<std::string>{"Clan.Joined"};
    EXPECT_EQ(told, joined);
    ASSERT_TRUE(model->myClan);
    if (std::string(time) == "first") {
      clans->ClanLeave({});
      step("/clan/leave", 200, "{}");
    }
  }

  const std::string removed = R"({"_error":{"http_code":409,"message":"not a member"}})";
  clans->ClanGetMyMembers({}, true);
  step("/clan/member/list", 409, removed);
  EXPECT_FALSE(model->myClan);
  EXPECT_EQ(told, std::vector<std::string>{"Clan.Kicked"});
  clans->ClanPostMessage("hello", ClanMessageType::Message, {});
  step("/clan/forum/post_message", 409, removed);
  EXPECT_TRUE(told.empty()) << "no clan was left to be removed from";
}

// A crate bought for diamonds from its panel is a diamond sink named by its kind and tier, told
// once the server sold it; a refused purchase and the mystery chest, paid in chest tokens, are
// none.
TEST_F(TelemetryWiringTest, ACrateBoughtForDiamondsIsAChestSinkOfItsKindAndTier) {
  ShopModel* shop = ShopModel::instance();
  ASSERT_NE(shop, nullptr);
  PlayerModel* player = PlayerModel::instance();
  player->wallet().AddDiamonds(10000, DiamondTransactionType::Local);
  player->currencies().AddChestToken(50);
  std::vector<std::string> sinks;
  auto k = AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& type, const ZVDouble& amount, const std::string& item,
          const std::string& name) {
        sinks.push_back(type + "/" + std::to_string(static_cast<int>(static_cast<double>(amount))) +
                        "/" + item + "/" + name);
      });
  struct Case {
    const char* chest;
    bool sold;
    std::vector<std::string> told;
  } cases[] = {
      {"crate1", true, {"Diamonds/150/Chests/Wood.1"}},
      {"crate3", true, {"Diamonds/1000/Chests/Gorak.3"}},
      {"crate2_b", true, {"Diamonds/450/Chests/Silver.0"}},
      {"crate2", false, {}},
      {"mystery_chest", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest);
    sinks.clear();
    auto it = shop->allShopChestInfo.find(c.chest);
    ASSERT_NE(it, shop->allShopChestInfo.end());
    if (std::string(c.chest) == "mystery_chest") {
      ShopMysteryChestInfoPanelScript* panel =
          PanelFactory::CreateMysteryShopChestInfoPanel(it->second, 1);
      ASSERT_NE(panel, nullptr);
      engine.Step();  // the panel starts and listens to its button
      panel->buyButton->Click();
    } else {
      ShopChestInfoPanelScript* panel = PanelFactory::CreateShopChestInfoPanel(it->second, 1);
      ASSERT_NE(panel, nullptr);
      engine.Step();
      panel->buyButton->Click();
    }
    ASSERT_TRUE(transport->Answer(
        "/shop/purchase", 200,
        platform::Json{{"did_purchase", c.sold}, {"rewards", platform::Json::array()}}.dump()));
    engine.Step(2);
    EXPECT_EQ(sinks, c.told);
    transport->pending.clear();
    const auto panels = PanelModel::allPanels();
    for (const auto& handle : panels) {
      if (PanelScript* panel = handle.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    for (auto* opening = platform::GameObject::FindObjectOfType<ChestRewardAnimationScript>(false);
         opening != nullptr;
         opening = platform::GameObject::FindObjectOfType<ChestRewardAnimationScript>(false)) {
      platform::GameObject::DestroyImmediate(opening->gameObject());
    }
  }
}

// The welcome-back panel is named by whether the player may skip its video, as the ads answer.
TEST_F(TelemetryWiringTest, TheWelcomePanelIsNamedByTheVideoSkip) {
  testing_support::HookSnapshot<AdsHooks> ads;
  std::vector<std::string> design;
  auto d = AnalyticsController::DesignEvent().Connect(
      [&](const std::string& name, const ZVDouble&) { design.push_back(name); });
  struct Case {
    bool skip, video, clicked;
    const char* told;
  } cases[] = {
      {false, true, false, "WelcomePanel.NON_VIP_100.Shown"},
      {true, true, true, "WelcomePanel.VIP_100.Clicked"},
      {true, false, false, "WelcomePanel.VIP_100.Shown_NoVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    design.clear();
    AdsHooks::Get().canSkipPlacement = [skip = c.skip](AdsPlacement placement) {
      return skip && placement == AdsPlacement::WelcomeBackPanel;
    };
    WelcomeBackHooks::Get().logWelcomePanel(c.video, c.clicked);
    EXPECT_EQ(design, std::vector<std::string>{c.told});
  }
}

// Before the first prestige a skill's purchase is recorded with the levels it took the skill from
// and to; a first cast from its button is recorded by the skill's name while the player's best
// stage is within the variable's reach, and not beyond it.
TEST_F(TelemetryWiringTest, SkillPurchasesAndFirstCastsAreRecordedByTheSkillsName) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_FALSE(PrestigeModel::instance()->HasPrestigedBefore());
  auto records = [&](const char* name) {
    std::vector<platform::Json> found;
    for (const auto& record : warehouse->Queue()) {
      if (record->DataWarehouseEventName() == name) found.push_back(record->GetAsDict());
    }
    return found;
  };
  player->levels().level =
      std::max(player->levels().level, skills->GetSkillInfo(ActiveSkillID::BurstDamage).unlockLevel);
  const int level = skills->GetSkillInfo(ActiveSkillID::BurstDamage).level;
  skills->UpgradeSkill(ActiveSkillID::BurstDamage, 2);
  const auto levelUps = records("FTUE_ACTIVE_SKILLS_LEVELUP");
  ASSERT_FALSE(levelUps.empty());
  EXPECT_EQ(levelUps.back()["active_skill_id"], "BurstDamage");
  EXPECT_EQ(levelUps.back()["start_level"], level);
  EXPECT_EQ(levelUps.back()["end_level"], level + 2);

  if (!skills->IsSkillEquipped(ActiveSkillID::BurstDamage)) {
    std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
    equipped.push_back(ActiveSkillID::BurstDamage);
    skills->SetActiveSkills(equipped);
  }
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  ASSERT_NE(buttons, nullptr);
  buttons->UpdateButtons();
  ActiveSkillButton* button = buttons->GetButtonInHUD(ActiveSkillID::BurstDamage);
  ASSERT_NE(button, nullptr);
  struct Case {
    int bestStage;
    std::size_t recorded;
  } cases[] = {{ServerVarsModel::dataWarehouseMaxStageActiveSkillUseLogging, 1},
               {ServerVarsModel::dataWarehouseMaxStageActiveSkillUseLogging + 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bestStage);
    GameFacts::Get().achievementProgress = [stage = c.bestStage](const std::string& name) {
      return name == "ReachStage" ? static_cast<double>(stage) : -1.0;
    };
    if (skills->GetSkillStatus(ActiveSkillID::BurstDamage) != SkillStatus::Ready) {
      skills->StopActivatedSkill(skills->GetSkillInfo(ActiveSkillID::BurstDamage));
      skills->ResetSkillCooldown(ActiveSkillID::BurstDamage);
    }
    player->mana().SetCurrentMana(1000);
    engine.Step(2);
    const std::size_t before = records("ACTIVE_SKILLS_USE").size();
    button->ActiveSkillButtonPressed();
    ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::BurstDamage), SkillStatus::Active)
        << "the cast went through";
    const auto uses = records("ACTIVE_SKILLS_USE");
    ASSERT_EQ(uses.size(), before + c.recorded);
    if (c.recorded > 0) {
      EXPECT_EQ(uses.back()["active_skill_id"], "BurstDamage");
    }
  }
}

// A tier collected from the achievements' row is recorded by the achievement's name with the tier
// it reached; a second press, with nothing left to collect, records nothing.
TEST_F(TelemetryWiringTest, ACollectedAchievementTierIsRecordedByItsName) {
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_NE(achievements, nullptr);
  GameFacts::Get().addAchievementProgress("MonsterKill", 10);
  PlayerScreensHooks::Get().openAchievementPanel(-1);
  AchievementPanelScript* panel = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<AchievementPanelScript*>(handle.Get())) panel = found;
  }
  ASSERT_NE(panel, nullptr);
  AchievementListItem* row = panel->allAchievementItems[AchievementType::MonsterKill].Get();
  ASSERT_NE(row, nullptr);
  auto recorded = [&] {
    std::vector<platform::Json> found;
    for (const auto& record : warehouse->Queue()) {
      if (record->DataWarehouseEventName() == "ACHIEVEMENTS") found.push_back(record->GetAsDict());
    }
    return found;
  };
  const std::size_t before = recorded().size();
  row->collectButton.Get()->Click();
  row->collectButton.Get()->Click();
  const auto records = recorded();
  ASSERT_EQ(records.size(), before + 1);
  EXPECT_EQ(records.back()["achievement_type"], "progression");
  EXPECT_EQ(records.back()["achievement_id"], "MonsterKill");
  EXPECT_EQ(records.back()["achievement_level"],
            achievements->FindAchievement(AchievementType::MonsterKill)->tier);
  EXPECT_EQ(records.back()["achievement_level"], 1);
}

// Every applied player sync queues a player-info record with the player's state; a refused one
// queues none. The scenes' own registration is answered, so the syncs it leads to go out.
class PlayerSyncRecordTest : public startup_test::StartupTest {};

TEST_F(PlayerSyncRecordTest, EveryAppliedPlayerSyncQueuesAPlayerInfoRecord) {
  ASSERT_TRUE(LoadRealScenes());
  DataWarehouseModel* warehouse = DataWarehouseModel::instance();
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(warehouse, nullptr);
  ASSERT_NE(account, nullptr);
  ASSERT_TRUE(transport->Answer("/player/register", 200,
                                R"({"player_id":"player-one-1","auth_token":"tok-1","player_code":"CODE1"})"));
  engine.Step();
  auto count = [&] {
    return std::count_if(warehouse->Queue().begin(), warehouse->Queue().end(), [](const auto& r) {
      return r->DataWarehouseEventName() == "PLAYER_INFO";
    });
  };
  struct Case {
    int status;
    long recorded;
  } cases[] = {{500, 0}, {200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const long before = count();
    if (transport->Find("/player/sync") < 0) account->SyncPlayer(true, {});
    ASSERT_TRUE(transport->Answer("/player/sync", c.status, "{}"));
    engine.Step();
    EXPECT_EQ(count(), before + c.recorded);
  }
  auto last = std::find_if(warehouse->Queue().rbegin(), warehouse->Queue().rend(), [](const auto& r) {
    return r->DataWarehouseEventName() == "PLAYER_INFO";
  });
  ASSERT_NE(last, warehouse->Queue().rend());
  EXPECT_TRUE((*last)->GetAsDict()["player_state"].contains("test_groups"));
}

// The push token's model stands in the play scene and keeps the token it is given.
TEST_F(TelemetryWiringTest, ThePlaySceneKeepsThePushToken) {
  PushNotificationModel* push = PushNotificationModel::instance();
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->deviceToken(), "");
  push->SetDeviceToken("token-1");
  EXPECT_EQ(PushNotificationModel::instance()->deviceToken(), "token-1");
}

// The crash reporter starts once per run from the loading scene: its dependency check answers
// on a worker thread, which keeps the reporter's app and switches collection on; another status
// is logged by name on the main thread and leaves collection off.
TEST_F(TelemetryWiringTest, TheCrashReporterStartsOnceAndCollectsOnlyWhenItsDependenciesAreThere) {
  auto* reporter = dynamic_cast<platform::RecordingCrashReporter*>(&platform::Services::CrashReporter());
  ASSERT_NE(reporter, nullptr);
  CrashReporterInit* first = CrashReporterInit::instance();
  ASSERT_NE(first, nullptr);
  reporter->WaitForDependencyChecks();
  EXPECT_EQ(reporter->dependencyChecks(), 1);
  EXPECT_TRUE(first->CollectionOn());
  EXPECT_TRUE(reporter->collectionEnabled());
  ASSERT_NE(first->App(), nullptr);
  // A second one made later removes itself and starts nothing.
  platform::Handle<CrashReporterInit> second(
      platform::GameObject::Create("SecondCrashReporterInit")->AddComponent<CrashReporterInit>());
  engine.Step();
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(CrashReporterInit::instance(), first);
  EXPECT_EQ(reporter->dependencyChecks(), 1);

  // Without the first, a new one starts the reporter again; this time it cannot run.
  platform::GameObject::DestroyImmediate(first->gameObject());
  reporter->SetCollectionEnabled(false);
  reporter->SetDependencyStatus("missing_dependencies");
  testing_support::LogCapture log;
  CrashReporterInit* again =
      platform::GameObject::Create("CrashReporterInitAgain")->AddComponent<CrashReporterInit>();
  reporter->WaitForDependencyChecks();
  engine.Step(2);
  EXPECT_EQ(CrashReporterInit::instance(), again);
  EXPECT_EQ(reporter->dependencyChecks(), 2);
  EXPECT_FALSE(again->CollectionOn());
  EXPECT_EQ(again->App(), nullptr);
  EXPECT_FALSE(reporter->collectionEnabled());
  EXPECT_TRUE(log.Contains("missing_dependencies"));
}

// A rewarded ad's revenue reaches the attribution service from the ads model's paid-video event,
// under the placement being watched; a report without a revenue counts as 0.
class AdRevenueWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    auto service = std::make_unique<platform::FakeRewardedAds>();
    ads = service.get();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
  }
  platform::FakeRewardedAds* ads = nullptr;
};

TEST_F(AdRevenueWiringTest, APaidVideoIsReportedWithItsPlacementAndRevenue) {
  auto* attribution = dynamic_cast<platform::RecordingAnalytics*>(
      &platform::Services::Analytics(platform::AnalyticsChannel::Attribution));
  AttributionModel* model = AttributionModel::instance();
  ASSERT_NE(attribution, nullptr);
  ASSERT_NE(model, nullptr);
  auto reports = [attribution] {
    std::vector<platform::RecordingAnalytics::Entry> found;
    for (const auto& entry : attribution->entries()) {
      if (entry.name == "ad_revenue") found.push_back(entry);
    }
    return found;
  };
  ads->revenue = 0.25;
  AdsHooks::Get().loadVideo(AdsPlacement::WelcomeBackPanel);
  engine.Step(3);
  bool watched = false;
  AdsHooks::Get().showVideo(AdsPlacement::WelcomeBackPanel, [&](bool w) { watched = w; });
  engine.Step(10);
  EXPECT_TRUE(watched);
  int watchedEvents = 0;
  for (const auto& entry : attribution->entries()) watchedEvents += entry.name == "AdsWatched";
  EXPECT_EQ(watchedEvents, 1) << "each video that pays out";
  ASSERT_EQ(reports().size(), 1u);
  const auto paid = reports()[0];
  EXPECT_DOUBLE_EQ(paid.revenue, 0.25);
  EXPECT_EQ(paid.currency, "USD");
  EXPECT_EQ(paid.params["source"], AttributionModel::kMediationSource);
  EXPECT_EQ(paid.params["network"], "FakeNetwork");
  EXPECT_EQ(paid.params["ad_type"], "WelcomeBackPanel");
  EXPECT_EQ(paid.params["placement"], "WelcomeBackPanel");

  platform::AdInfo none;
  none.adUnitId = "unit";
  model->VideoPaidEventHandler(AdsPlacement::Fairy, none);
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_DOUBLE_EQ(reports()[1].revenue, 0.0);
  EXPECT_EQ(reports()[1].params["ad_type"], "Fairy");
}

}  // namespace
