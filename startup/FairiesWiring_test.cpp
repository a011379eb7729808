// The fairies in the loaded play scene: the fairy event brings a fairy (and the twilight
// fairies follow the fairies' own event), a tapped fairy is counted by the bonus engine's tap
// event and its chest pays coins when it lands, the settings panel's video option is the
// controller's, and a video fairy's offer panel plays the video of a fake ad service and, once
// collected, asks the server for its diamonds; a declined offer pays nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "battle/drops/CoinsQueue.h"
#include "battle/input/TouchableButton.h"
#include "battle/specials/QTEController.h"
#include "equipment/EquipmentModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "fairies/FairyController.h"
#include "fairies/FairyScreenHooks.h"
#include "fairies/FairyScript.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/FairyPanelScript.h"
#include "fairies/ui/FairyRewardBars.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "fairies/ui/ShopAdChestRewardList.h"
#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/InputSystem.h"
#include "platform/io/BuildPaths.h"
#include "platform/net/HttpClient.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusHooks.h"
#include "player/model/PlayerModel.h"
#include "presentation/MotionComponents.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/TalentHooks.h"
#include "startup/StartupTestSupport.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "testing/HookSnapshot.h"
#include "testing/LoopbackServer.h"
#include "testing/ScreenPress.h"
#include "ui/AdsHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/GameSettingsHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class FairiesWiringTest : public startup_test::StartupTest {
 protected:
  platform::Connection pressWidgets_;
  void SetUp() override {
    StartupTest::SetUp();
    auto service = std::make_unique<platform::FakeRewardedAds>();
    ads = service.get();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    // Fingers reach the widgets; the start-up's requests this test leaves unanswered would keep
    // the screen blocked: lifted, as their answers would.
    pressWidgets_ = platform::UiEventSystem::Attach(engine.engine());
    ScreenBlocker::Reset();
    fairies = FairyController::instance();
    ASSERT_NE(fairies, nullptr);
  }

  static FairyPanelScript* OfferPanel() {
    FairyPanelScript* panel = platform::GameObject::FindObjectOfType<FairyPanelScript>();
    return panel != nullptr && !panel->markForDestroy ? panel : nullptr;
  }
  bool AnswerServerTime() {
    return transport->Answer(
        "/server_time", 200,
        R"({"server_time": ")" + ZVTime::DeviceUtcNow().ToString("s") + R"("})");
  }

  // The FAIRY_SHOW records in the data warehouse's queue.
  static std::vector<std::shared_ptr<FairyShowDataWarehouseEvent>> QueuedFairyShows() {
    std::vector<std::shared_ptr<FairyShowDataWarehouseEvent>> shows;
    const DataWarehouseModel* warehouse = DataWarehouseModel::instance();
    if (warehouse == nullptr) return shows;
    for (const auto& record : warehouse->Queue()) {
      if (auto show = std::dynamic_pointer_cast<FairyShowDataWarehouseEvent>(record)) {
        shows.push_back(show);
      }
    }
    return shows;
  }
  // Taps a fairy of the reward and lets its chest land; the offer panel, if one opened.
  FairyPanelScript* LandFairy(FairyReward reward) {
    FairyScript* fairy = fairies->SpawnFairy(reward, 60, false, false);
    if (fairy == nullptr) return nullptr;
    engine.Step();
    fairy->FairyTappedHandler();
    engine.Step(120);
    return OfferPanel();
  }

  platform::FakeRewardedAds* ads = nullptr;
  FairyController* fairies = nullptr;
};

// Only a video fairy keeps a record; one that flies out unclaimed sends it, unanswered.
TEST_F(FairiesWiringTest, AVideoFairyFlyingOutUnclaimedSendsItsRecordOnce) {
  ASSERT_NE(DataWarehouseModel::instance(), nullptr);
  FairyScript* regular = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(regular->fairyDwEvent, nullptr);
  FairyScript* video = fairies->SpawnFairy(FairyReward::VideoAdsAllGold, 60, false, false);
  ASSERT_NE(video, nullptr);
  ASSERT_NE(video->fairyDwEvent, nullptr);
  EXPECT_EQ(video->fairyDwEvent->FairyType, "video");
  EXPECT_EQ(video->fairyDwEvent->RewardType, "all_gold");
  EXPECT_EQ(video->fairyDwEvent->RewardText, "all_gold");
  EXPECT_FALSE(video->fairyDwEvent->NNInputDictSnapShot.empty());
  EXPECT_TRUE(QueuedFairyShows().empty()) << "pending while the fairy flies";
  // A fairy video that fails to show while no offer is open counts on the flying fairy.
  AdsHooks::Get().loadVideo(AdsPlacement::Fairy);
  engine.Step(2);
  ads->showOutcome = platform::FakeRewardedAds::ShowOutcome::DisplayFailed;
  AdsHooks::Get().showVideo(AdsPlacement::Fairy, [](bool) {});
  engine.Step(5);
  EXPECT_EQ(video->fairyDwEvent->VideoErrorCount, 1);
  fairies->PrestigeHandler();
  engine.Step(1200);
  const auto shows = QueuedFairyShows();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_FALSE(shows[0]->VideoAccept.has_value());
  EXPECT_EQ(shows[0]->RewardReceived, 0);
  EXPECT_FALSE(shows[0]->FairyPanelShown);
  engine.Step(60);
  EXPECT_EQ(QueuedFairyShows().size(), 1u) << "sent once";
}

// Each answer of a video offer ends in one FAIRY_SHOW record: a decline without reward, a
// diamond reply that pays marked received, a refused one not, and an equipment reply without
// its reward not received, with the error text.
TEST_F(FairiesWiringTest, EachAnsweredOfferSendsOneFairyShowRecord) {
  struct Case {
    const char* name;
    FairyReward reward;
    const char* endpoint;  // null: decline
    const char* reply;
    const char* type;
    int accept, received;
    bool error;
  } cases[] = {
      {"declined", FairyReward::VideoAdsDiamonds, nullptr, nullptr, "diamonds", 0, 0, false},
      {"diamonds paid", FairyReward::VideoAdsDiamonds, "/fairy/collect_diamond_fairy",
       R"({"diamonds_added": 30, "accomplished": 1})", "diamonds", 1, 1, false},
      {"diamonds refused", FairyReward::VideoAdsDiamonds, "/fairy/collect_diamond_fairy",
       R"({"diamonds_added": 0})", "diamonds", 1, 0, false},
      {"equipment without its reward", FairyReward::VideoAdsEquipment,
       "/fairy/add_equipment_fairy_received", R"({"fairy_equipment_left_to_farm": 2})",
       "equipment", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool watch = c.endpoint != nullptr;
    const std::size_t before = QueuedFairyShows().size();
    FairyPanelScript* panel = LandFairy(c.reward);
    ASSERT_NE(panel, nullptr);
    if (!watch) {
      ASSERT_TRUE(panel->noButton.Get());
      EXPECT_PRESS(engine, panel->noButton.Get());
      engine.Step(2);
    } else {
      platform::Button* yes = panel->yesButton.Get();
      ASSERT_NE(yes, nullptr);
      EXPECT_PRESS(engine, yes);
      ASSERT_TRUE(AnswerServerTime());
      engine.Step(5);
      ASSERT_TRUE(panel->IsCollectible());
      EXPECT_PRESS(engine, yes);
      engine.Step(2);
      EXPECT_EQ(QueuedFairyShows().size(), before) << "held until the server answers";
      ASSERT_TRUE(transport->Answer(c.endpoint, 200, c.reply));
      engine.Step(2);
    }
    const auto shows = QueuedFairyShows();
    ASSERT_EQ(shows.size(), before + 1);
    const FairyShowDataWarehouseEvent& show = *shows.back();
    EXPECT_EQ(show.DataWarehouseEventName(), "FAIRY_SHOW");
    EXPECT_EQ(show.VideoAccept, std::optional<int>(c.accept));
    EXPECT_EQ(show.RewardReceived, c.received);
    EXPECT_EQ(show.RewardType, c.type);
    if (c.reward == FairyReward::VideoAdsEquipment) {
      EXPECT_NE(show.RewardText, "ungenerated") << "the offered item is named";
    }
    EXPECT_EQ(show.VideoErrorMessages.find("Failed to collect fairy equipment reward") !=
                  std::string::npos,
              c.error)
        << show.VideoErrorMessages;
    EXPECT_TRUE(show.FairyPanelShown);
    EXPECT_EQ(show.FairyPanelUsedCloseButton, !watch);
    EXPECT_TRUE(show.VideoClickTimestamp.has_value()) << "the tap is recorded";
    EXPECT_EQ(show.VideoShownTimestamp.has_value(), watch);
    EXPECT_EQ(show.VideoCompletedTimestamp.has_value(), watch);
    // The fairy placement's revenue report, and no early close for a video watched through.
    EXPECT_EQ(show.AdValDouble, watch ? std::optional<double>(ads->revenue) : std::nullopt);
    EXPECT_EQ(show.AdEarlyClose, 0);
    if (auto* alert = PanelModel::FindOpenPanel<AlertPanelScript>()) alert->DestroyPanel(true);
    engine.Step(30);
    EXPECT_EQ(QueuedFairyShows().size(), before + 1) << "sent once";
  }
}

// A diamond reward the server refuses turns into the video's gold, offered through an alert:
// nothing is paid until its OK, which pays once.
TEST_F(FairiesWiringTest, ARefusedDiamondFairyOffersItsGoldThroughAnAlert) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  FairyPanelScript* panel = LandFairy(FairyReward::VideoAdsDiamonds);
  ASSERT_NE(panel, nullptr);
  platform::Button* yes = panel->yesButton.Get();
  ASSERT_NE(yes, nullptr);
  EXPECT_PRESS(engine, yes);
  ASSERT_TRUE(AnswerServerTime());
  engine.Step(5);
  ASSERT_TRUE(panel->IsCollectible());
  EXPECT_PRESS(engine, yes);
  engine.Step(2);
  CoinsQueue::CollectAllItems();
  engine.Step(2);
  const ZVDouble before = player->wallet().gold;
  ASSERT_TRUE(transport->Answer("/fairy/collect_diamond_fairy", 200, R"({"diamonds_added": 0})"));
  engine.Step(2);
  AlertPanelScript* alert = PanelModel::FindOpenPanel<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->descString, "FAIRY_DIAMOND_FAILED");
  CoinsQueue::CollectAllItems();
  engine.Step(2);
  EXPECT_EQ(player->wallet().gold, before) << "nothing before the alert's OK";
  ASSERT_NE(alert->yesButton.Get(), nullptr);
  EXPECT_PRESS(engine, alert->yesButton.Get());
  engine.Step(2);
  CoinsQueue::CollectAllItems();
  engine.Step(2);
  EXPECT_GT(player->wallet().gold, before);
  EXPECT_EQ(PanelModel::FindOpenPanel<AlertPanelScript>(), nullptr);
  EXPECT_EQ(fairies->diamondsFromFairies, 0);
}

TEST_F(FairiesWiringTest, TheFairyEventBringsAFairyAndTheTwilightFairiesFollowIt) {
  PlayerModel* player = PlayerModel::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(qte, nullptr);
  int followed = 0;
  platform::Connection follow = TalentHooks::Get().connectFairyQTEReady([&] { ++followed; });
  const size_t before = fairies->fairyScripts.size();
  qte->OnQTEReady.Invoke(QTEType::Fairy);
  if (player->GetMaxStageReached() < ServerVarsModel::fairyStartStage) {
    EXPECT_EQ(fairies->fairyScripts.size(), before) << "no fairies below the start stage";
    EXPECT_EQ(followed, 0);
  } else {
    EXPECT_GT(fairies->fairyScripts.size(), before);
    EXPECT_EQ(followed, 1);
  }
}

TEST_F(FairiesWiringTest, ATappedFairyIsCountedAndItsChestPaysWhenItLands) {
  int tapped = 0;
  platform::Connection count = BonusHooks::Get().connectFairyTapped([&] { ++tapped; });
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  ASSERT_TRUE(fairy->CanClickFairy());
  fairy->FairyTappedHandler();
  fairy->FairyTappedHandler();  // a second tap on a falling chest does nothing
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(fairies->fairiesTapped, 1);
  EXPECT_FALSE(fairy->chestLanded);
  engine.Step(60);  // a second of frames: the chest has landed
  EXPECT_TRUE(fairy->chestLanded);
  EXPECT_EQ(fairy->fairyReward, FairyReward::DropCoins);
}

// The analytics hear a regular fairy when it comes and when it is tapped; a video fairy when its
// offer opens and when its video is watched.
TEST_F(FairiesWiringTest, FairiesAndTheirOffersReachTheAnalytics) {
  std::vector<std::string> design;
  auto d = AnalyticsController::DesignEvent().Connect([&](const std::string& name, const ZVDouble&) {
    if (name.rfind("Fairy", 0) == 0) design.push_back(name);
  });
  FairyScript* regular = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(regular, nullptr);
  engine.Step();
  EXPECT_EQ(design, std::vector<std::string>{"Fairy.Regular.Shown"});
  regular->FairyTappedHandler();
  engine.Step(60);
  EXPECT_EQ(design, (std::vector<std::string>{"Fairy.Regular.Shown", "Fairy.Regular.Clicked"}));

  design.clear();
  FairyPanelScript* panel = LandFairy(FairyReward::VideoAdsCoins);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(design, std::vector<std::string>{"FairyAdPanel.NON_VIP.Shown.VideoAdsCoins"});
  platform::Button* yes = panel->yesButton.Get();
  ASSERT_NE(yes, nullptr);
  EXPECT_PRESS(engine, yes);
  ASSERT_TRUE(AnswerServerTime());
  engine.Step(5);
  ASSERT_TRUE(panel->IsCollectible());
  EXPECT_PRESS(engine, yes);
  engine.Step(2);
  EXPECT_EQ(design, (std::vector<std::string>{"FairyAdPanel.NON_VIP.Shown.VideoAdsCoins",
                                              "FairyAdPanel.NON_VIP.Clicked.VideoAdsCoins"}));
}

TEST_F(FairiesWiringTest, TheSettingsOptionIsTheControllersVideoOption) {
  GameSettingsHooks& settings = GameSettingsHooks::Get();
  settings.setFairyVideoOn(false);
  EXPECT_FALSE(fairies->counters.optionFairyVideoOn);
  EXPECT_FALSE(settings.fairyVideoOn());
  settings.setFairyVideoOn(true);
  EXPECT_TRUE(settings.fairyVideoOn());
}

TEST_F(FairiesWiringTest, AWatchedDiamondFairyAsksTheServerOnce) {
  std::vector<std::string> sources;
  auto source = AnalyticsController::ResourceSourceEvent().Connect(
      [&](const std::string& type, const ZVDouble& amount, const std::string& item,
          const std::string& name) {
        sources.push_back(type + "/" + std::to_string(static_cast<int>(static_cast<double>(amount))) +
                          "/" + item + "/" + name);
      });
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::VideoAdsDiamonds, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(120);
  // The landing opens the offer; its watch-video button plays the video once the server has
  // confirmed the clock.
  FairyPanelScript* panel = OfferPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->fairyReward, FairyReward::VideoAdsDiamonds);
  platform::Button* yes = panel->yesButton.Get();
  ASSERT_NE(yes, nullptr);
  EXPECT_PRESS(engine, yes);
  ASSERT_TRUE(AnswerServerTime());
  engine.Step(5);
  ASSERT_TRUE(panel->IsCollectible());
  EXPECT_EQ(fairies->videosWatched, 1);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 0) << "paid only when collected";
  EXPECT_PRESS(engine, yes);
  engine.Step(2);
  EXPECT_EQ(OfferPanel(), nullptr);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 1);
  ASSERT_TRUE(transport->Answer("/fairy/collect_diamond_fairy", 200,
                                R"({"diamonds_added": 30, "accomplished": 1,
                                    "diamond_fairy_reward_index": 1})"));
  engine.Step(2);
  EXPECT_EQ(fairies->diamondsFromFairies, 30);
  EXPECT_EQ(sources, std::vector<std::string>{"Diamonds/30/Fairy/Video"}) << "a diamond source";
  EXPECT_EQ(fairies->counters.Diamonds(), 1);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 0) << "asked once";
  EXPECT_EQ(fairies->videosWatched, 1);
}

// While the holiday event runs, a diamond offer carries the event's currency it also pays; the
// other offers carry none.
TEST_F(FairiesWiringTest, OnlyADiamondOfferCarriesTheHolidaySticker) {
  testing_support::HookSnapshot<FairyScreenHooks> hooks;
  std::vector<int> made;
  FairyScreenHooks::Get().createHolidaySticker = [&made](platform::GameObject* holder,
                                                         int amount) -> platform::GameObject* {
    made.push_back(amount);
    return platform::GameObject::Create("Sticker", holder);
  };
  struct Case {
    FairyReward reward;
    std::vector<int> stickers;
  };
  for (const Case& c : {Case{FairyReward::VideoAdsDiamonds, {15}},
                        Case{FairyReward::VideoAdsCoins, {}},
                        Case{FairyReward::VideoAdsManaRefill, {}}}) {
    SCOPED_TRACE(EnumName(c.reward));
    made.clear();
    FairyOffer offer;
    offer.reward = c.reward;
    FairyPanelScript* panel = PanelFactory::CreateFairyPanel(offer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(made, c.stickers);
    EXPECT_EQ(panel->holidayEventCurrencySticker.Get() != nullptr, !c.stickers.empty());
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// An equipment fairy offers a rare piece for the weakest slot; once watched the server is asked
// for it, and the item of its reply enters the backpack.
TEST_F(FairiesWiringTest, AWatchedEquipmentFairyBringsTheServersItemIntoTheBackpack) {
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::VideoAdsEquipment, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(120);
  FairyPanelScript* panel = OfferPanel();
  ASSERT_NE(panel, nullptr);
  // Its card names the offered piece beside its picture.
  FairyPanelEquipmentReward* card = panel->equipmentCard.Get();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->rewardedEquipmentName.Get(), nullptr);
  EXPECT_FALSE(card->rewardedEquipmentName.Get()->GetText().empty());
  EXPECT_TRUE(card->gameObject()->activeInHierarchy());
  platform::Button* yes = panel->yesButton.Get();
  ASSERT_NE(yes, nullptr);
  EXPECT_PRESS(engine, yes);
  ASSERT_TRUE(AnswerServerTime());
  engine.Step(5);
  ASSERT_TRUE(panel->IsCollectible());
  EXPECT_PRESS(engine, yes);
  engine.Step(2);
  ASSERT_EQ(transport->Count("/fairy/add_equipment_fairy_received"), 1);
  const int held = transport->Find("/fairy/add_equipment_fairy_received");
  const platform::Json sent = platform::Json::parse(
      transport->pending[static_cast<size_t>(held)].request.body.value_or(""), nullptr, false);
  const std::string id = sent.value("equipment_id", "");
  const EquipmentMetaData* offered = equipment->GetEquipmentInfo(
      ParseEnum<EquipmentID>(id, false, false, EquipmentID::None), false);
  ASSERT_NE(offered, nullptr) << id;
  EXPECT_EQ(offered->Rarity, 2);
  const int before = equipment->GetBackpackCount();
  platform::Json reply = {
      {"max_farmable_fairy_equipment_per_day", 3},
      {"fairy_equipment_left_to_farm", 2},
      {"reward",
       platform::Json::array(
           {{{"item_type", "equipment"},
             {"data",
              {{"equipment_id", id}, {"slot", 77}, {"level", 40}, {"is_equipped", false}}}}})}};
  ASSERT_TRUE(transport->Answer("/fairy/add_equipment_fairy_received", 200, reply.dump()));
  engine.Step(30);
  EXPECT_EQ(equipment->GetBackpackCount(), before + 1);
  ASSERT_NE(equipment->GetBackpackInfoFromUniqueID(77), nullptr);
  EXPECT_EQ(fairies->counters.Equipment(), 1);
}

// Declining pays nothing; the offer's texts name the reward and its amount.
TEST_F(FairiesWiringTest, ADeclinedOfferPaysNothing) {
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::VideoAdsCoins, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(120);
  FairyPanelScript* panel = OfferPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->videoRewardText.Get());
  EXPECT_EQ(panel->videoRewardText->GetText().rfind("Amount: ", 0), 0u)
      << panel->videoRewardText->GetText();
  EXPECT_EQ(panel->videoRewardIconName, "VideoAdsGold");
  // The panel's yes before the video is the watch-video button's alone: nothing is paid.
  panel->YesButtonHandler();
  EXPECT_EQ(OfferPanel(), panel);
  ASSERT_TRUE(panel->noButton.Get());
  EXPECT_PRESS(engine, panel->noButton.Get());
  engine.Step(2);
  EXPECT_EQ(OfferPanel(), nullptr);
  const auto shows = QueuedFairyShows();
  ASSERT_FALSE(shows.empty());
  EXPECT_TRUE(shows.back()->FairyPanelUsedCloseButton);
  EXPECT_EQ(fairies->videosWatched, 0);
}

TEST_F(FairiesWiringTest, TheOfferNamesEachRewardWithItsIconAndAmount) {
  const double percent = ServerVarsModel::fairyManaPotionPercent;
  ServerVarsModel::fairyManaPotionPercent = 0.5;
  struct Case {
    FairyReward reward;
    const char* lineHas;
    const char* icon;
  } cases[] = {
      {FairyReward::VideoAdsManaRefill, "50%", "VideoAdsManaRefill"},
      {FairyReward::VideoAdsCoins, "Amount: ", "VideoAdsGold"},
      {FairyReward::VideoAdsDiamonds, "Amount: ", "VideoAdsDiamonds"},
      {FairyReward::VideoAdsActivateAllSkills, "Varies", "VideoAdsAllSkills"},
      // The timed skills' amounts as their bonuses show them.
      {FairyReward::VideoAdsAllDamage, "Damage x2 for", "iconDPSAttack"},
      {FairyReward::VideoAdsAllGold, "Gold x2 for", "VideoAdsGold"},
      {FairyReward::VideoAdsReduceGoldCosts, "cost 25% less", "VideoAdsGold"},
      {FairyReward::VideoAdsEquipment, "", "shopOfferIcon"},
      {FairyReward::DropCoins, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.reward));
    const FairyPanelScript::Texts texts = FairyPanelScript::TextsOf(c.reward, ZVDouble(1500));
    EXPECT_NE(texts.line.find(c.lineHas), std::string::npos) << texts.line;
    EXPECT_EQ(texts.icon, c.icon);
    EXPECT_EQ(texts.title.empty(), c.reward == FairyReward::DropCoins);
    EXPECT_EQ(texts.line.find('{'), std::string::npos) << "every argument filled: " << texts.line;
  }
  ServerVarsModel::fairyManaPotionPercent = percent;
}

// The offer's texts stand apart: the description ran over the reward line. Each shown text's box,
// the buttons' and the icon's are clear of one another, and the reward's icon shows.
TEST_F(FairiesWiringTest, TheOffersTextsAndIconStandApart) {
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
  };
  auto boxOf = [](platform::Transform* t, platform::Vector2 size, const std::string& name) {
    const platform::Vector3 at = t->position();
    const platform::Vector3 scale = t->lossyScale();
    const float hw = size.x * std::fabs(scale.x) / 2, hh = size.y * std::fabs(scale.y) / 2;
    return Box{name, at.x - hw, at.y - hh, at.x + hw, at.y + hh};
  };
  for (FairyReward reward : {FairyReward::VideoAdsCoins, FairyReward::VideoAdsManaRefill,
                             FairyReward::VideoAdsEquipment}) {
    SCOPED_TRACE(EnumName(reward));
    FairyPanelScript* panel = LandFairy(reward);
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    std::vector<Box> boxes;
    for (RichTextLabel* text : panel->panelGO->GetComponentsInChildren<RichTextLabel>()) {
      if (text->GetText().empty() || text->GetComponentInParent<platform::Button>() != nullptr) continue;
      boxes.push_back(boxOf(text->transform(), text->label()->size, text->gameObject()->name()));
    }
    for (platform::Button* button : panel->panelGO->GetComponentsInChildren<platform::Button>()) {
      if (button == panel->smallCloseButton.Get()) continue;  // the frame's corner, by the title
      boxes.push_back(boxOf(button->transform(), button->hitSize, button->gameObject()->name()));
    }
    platform::Sprite* icon = panel->videoRewardIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy()) << panel->videoRewardIconName;
    boxes.push_back(boxOf(icon->transform(), icon->size, "icon"));
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        const bool overlap = a.x0 < b.x1 - 1e-4f && b.x0 < a.x1 - 1e-4f && a.y0 < b.y1 - 1e-4f &&
                             b.y0 < a.y1 - 1e-4f;
        EXPECT_FALSE(overlap) << a.name << " runs over " << b.name;
      }
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
}

TEST_F(FairiesWiringTest, PaidRewardsShowBarsThatGoAfterTheirTime) {
  const bool quiet = ServerVarsModel::disableFairyGoldMessage;
  ServerVarsModel::disableFairyGoldMessage = false;
  const int before = FairyRewardBars::Count();
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(60);
  ASSERT_TRUE(fairy->chestLanded);
  EXPECT_EQ(FairyRewardBars::Count(), before + 1);
  engine.RunFor(5.2);
  EXPECT_EQ(FairyRewardBars::Count(), before);

  struct Case {
    const char* what;
    bool quiet;
    FairyReward reward;
    int bars;
  } cases[] = {
      {"coins", false, FairyReward::VideoAdsCoins, 1},
      {"coins, quiet", true, FairyReward::VideoAdsCoins, 0},
      {"regular coins, quiet", true, FairyReward::DropCoins, 0},
      {"diamonds, quiet", true, FairyReward::VideoAdsDiamonds, 1},
      {"none", false, FairyReward::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerVarsModel::disableFairyGoldMessage = c.quiet;
    FairyScreenHooks::Get().showRewardBar(c.reward, ZVDouble(30), ActiveSkillID::None);
    EXPECT_EQ(FairyRewardBars::Count(), before + c.bars);
    engine.RunFor(5.2);
  }
  ServerVarsModel::disableFairyGoldMessage = quiet;
}

// A bar stands in the HUD's group at the ground's edge, drawn by the HUD's camera on the screen,
// and nothing drawn after its line covers it (the bar's own back was drawn over it); a panel
// opened over it covers it.
TEST_F(FairiesWiringTest, ARewardBarStandsAtTheGroundsEdgeWithItsLineReadable) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::Camera* camera = hud->HUDCamera.Get();
  ASSERT_NE(camera, nullptr);
  FairyRewardBarScript* bar =
      FairyRewardBars::Show(FairyReward::VideoAdsDiamonds, ZVDouble(37), ActiveSkillID::None);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent()->gameObject(), hud->fairyRewardBarLayoutGroupGO.Get());
  EXPECT_TRUE(camera->Sees(bar->gameObject()->layer()));
  const platform::Vector3 at = camera->WorldToScreenPoint(bar->transform()->position());
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.x, camera->pixelWidth());
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.y, camera->pixelHeight());
  engine.Step(2);

  platform::NullRenderer renderer;
  platform::SceneRenderer::Render(renderer);
  const auto& commands = renderer.Commands();
  size_t line = commands.size();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == platform::DrawCommand::Kind::Text &&
        commands[i].text.find("37") != std::string::npos) {
      line = i;
    }
  }
  ASSERT_LT(line, commands.size()) << "the bar's line is drawn";
  const platform::PixelRect text = commands[line].rect;
  const float cx = text.x + text.w * 0.5f, cy = text.y + text.h * 0.5f;
  for (size_t i = line + 1; i < commands.size(); ++i) {
    const platform::DrawCommand& c = commands[i];
    const bool box = c.kind == platform::DrawCommand::Kind::Quad || c.kind == platform::DrawCommand::Kind::Fill;
    if (!box || c.color.a <= 0) continue;
    EXPECT_FALSE(cx > c.rect.x && cx < c.rect.x + c.rect.w && cy > c.rect.y && cy < c.rect.y + c.rect.h)
        << "a box drawn after the line covers it: " << i;
  }
  // A panel opened over the battlefield covers the bar: its line draws before the panel's title.
  PanelModel* panels = PanelModel::instance();
  ASSERT_NE(panels, nullptr);
  AlertPanelScript* alert = panels->CreateAlertPanel("ALERT_TITLE_SEEN", "ALERT_TEXT_SEEN");
  ASSERT_NE(alert, nullptr);
  engine.Step(2);
  platform::NullRenderer over;
  platform::SceneRenderer::Render(over);
  size_t barLine = over.Commands().size(), title = over.Commands().size();
  for (size_t i = 0; i < over.Commands().size(); ++i) {
    const platform::DrawCommand& c = over.Commands()[i];
    if (c.kind != platform::DrawCommand::Kind::Text) continue;
    if (c.text.find("37") != std::string::npos) barLine = i;
    if (c.text.find("ALERT_TITLE_SEEN") != std::string::npos) title = i;
  }
  ASSERT_LT(title, over.Commands().size());
  EXPECT_LT(barLine, title) << "the bar showed through the panel";
  alert->DestroyPanel();
  platform::GameObject::Destroy(bar->gameObject());
  engine.Step();
}

// A timed video skill shows one bar while it runs; once it ends the bar goes and a new one may
// come.
TEST_F(FairiesWiringTest, ATimedRewardKeepsOneBarWhileItsSkillRuns) {
  const int before = FairyRewardBars::Count();
  FairyScreenHooks::Get().showRewardBar(FairyReward::VideoAdsAllGold, ZVDouble(0),
                                        ActiveSkillID::None);
  FairyScreenHooks::Get().showRewardBar(FairyReward::VideoAdsAllGold, ZVDouble(0),
                                        ActiveSkillID::None);
  EXPECT_EQ(FairyRewardBars::Count(), before + 1);
  EXPECT_TRUE(FairyRewardBars::ActiveSkills().count(ActiveSkillID::AllGoldFairy));
  // The skill is not running here: the bar goes 0.3 s later and frees the skill.
  engine.RunFor(0.5);
  EXPECT_EQ(FairyRewardBars::Count(), before);
  EXPECT_FALSE(FairyRewardBars::ActiveSkills().count(ActiveSkillID::AllGoldFairy));
}

// A claim sends one request however often it is pressed while out, and pays once when its reply
// comes; the reply's section moves the chest on.
TEST_F(FairiesWiringTest, AnAdChestClaimIsSentOnceAndPaysOnce) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(chests, nullptr);
  ASSERT_TRUE(chests->allAdChestTierInfo.count(VideoAdChestType::AdChest));
  int collected = 0, opened = 0;
  platform::Connection c = chests->OnCollected.Connect([&](VideoAdChestType) { ++collected; });
  ShopAdChestTierModel::Grant pending;
  auto opening = [&](ShopAdChestTierModel::Grant grant, int tier) {
    ++opened;
    EXPECT_EQ(tier, 1);
    pending = std::move(grant);
  };
  chests->ClaimAdChest(opening, VideoAdChestType::AdChest, ZVTime::currentTimeUTC(), 1);
  chests->ClaimAdChest(opening, VideoAdChestType::AdChest, ZVTime::currentTimeUTC(), 1);
  EXPECT_TRUE(chests->IsClaiming());
  EXPECT_EQ(transport->Count("/shop/ad_chest"), 1);
  ASSERT_TRUE(transport->Answer("/shop/ad_chest", 200,
                                R"({"rewards": [],
      "section_ad_chests": {"reset_time": ")" +
                                    ZVTime::currentTimeUTC().AddHours(5).ToString("s") +
                                    R"(", "products": [{"product_type": "ad_chest",
      "current_tier": "tier2", "claimed_tier": "tier1"}]}})"));
  engine.Step(2);
  EXPECT_EQ(transport->Count("/shop/ad_chest"), 0) << "sent once";
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(pending);
  EXPECT_EQ(chests->GetVideoChestInfo(VideoAdChestType::AdChest).CurrentTier, 1)
      << "the tiers move when the chest opens";
  pending();
  pending();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(chests->claimsGranted, 1);
  EXPECT_EQ(chests->GetVideoChestInfo(VideoAdChestType::AdChest).CurrentTier, 2);
  EXPECT_FALSE(chests->IsClaiming());
}

// A chest that paid an ingredient brings the alchemy event's counts in its reply: the count rises
// once, when the chest opens, however often the opening asks for the grant.
TEST_F(FairiesWiringTest, AnIngredientChestRaisesTheAlchemyCountOnce) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  ASSERT_TRUE(chests && alchemy);
  ASSERT_TRUE(chests->GetVideoChestInfo(VideoAdChestType::AdChest).HasAlchemyReward())
      << "the built-in chest's first tier pays an ingredient";
  const int before = alchemy->GetIngredientCount(AlchemyIngredientID::Ingredient0);
  ShopAdChestTierModel::Grant pending;
  chests->ClaimAdChest([&](ShopAdChestTierModel::Grant grant, int) { pending = std::move(grant); },
                       VideoAdChestType::AdChest, ZVTime::currentTimeUTC(), 1);
  ASSERT_TRUE(transport->Answer(
      "/shop/ad_chest", 200,
      R"({"rewards": [{"item_type": "alchemy_ingredient",
                       "data": {"ingredient_id": 0, "amount": 1, "art_id": -1}}],
          "alchemy": {"total_ingredients": 14, "ingredients": {"0": {"count": )" +
          std::to_string(before + 1) + R"(}}},
          "section_ad_chests": {"products": [{"product_type": "ad_chest",
                                             "current_tier": "tier2", "claimed_tier": "tier1"}]}})"));
  engine.Step(2);
  ASSERT_TRUE(pending);
  EXPECT_EQ(alchemy->GetIngredientCount(AlchemyIngredientID::Ingredient0), before)
      << "not before the chest opens";
  pending();
  pending();
  EXPECT_EQ(alchemy->GetIngredientCount(AlchemyIngredientID::Ingredient0), before + 1);
  EXPECT_EQ(chests->claimsGranted, 1);
}

// A reply whose alchemy state is no object changes no count.
TEST_F(FairiesWiringTest, AnUnreadableAlchemyStateInAChestReplyChangesNoCount) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  ASSERT_TRUE(chests && alchemy);
  alchemy->ParseSyncResponse(platform::Json{{"ingredients", {{"0", {{"count", 2}}}}}});
  chests->ClaimAdChest({}, VideoAdChestType::AdChest, ZVTime::currentTimeUTC(), 1);
  ASSERT_TRUE(transport->Answer("/shop/ad_chest", 200,
                                R"({"rewards": [], "alchemy": [1, 2],
      "section_ad_chests": {"products": []}})"));
  engine.Step(2);
  EXPECT_EQ(chests->claimsGranted, 1);
  EXPECT_EQ(alchemy->GetIngredientCount(AlchemyIngredientID::Ingredient0), 2);
}

// The chest panel's watched video claims the chest once: the press after it, while the claim is
// out, sends nothing more; the opened chest closes the panel.
TEST_F(FairiesWiringTest, TheChestPanelsVideoClaimsTheChestOnce) {
  engine.Step(3);  // the stand-in ad loads
  ShopAdChestInfoPanelScript* panel =
      PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->rewardListSubPanels.empty());
  EXPECT_FALSE(panel->rewardListSubPanels[0]->listItems.empty()) << "the first tier's rewards";
  RewardedVideoButton* video = panel->videoButtonScript.Get();
  ASSERT_NE(video, nullptr);
  ASSERT_FALSE(video->IsCollectible());
  video->Click();
  ASSERT_TRUE(AnswerServerTime());
  engine.Step(5);
  EXPECT_TRUE(video->IsCollectible());
  EXPECT_EQ(transport->Count("/shop/ad_chest"), 1);
  video->Click();
  engine.Step(1);
  EXPECT_EQ(transport->Count("/shop/ad_chest"), 1) << "claimed once";
  ASSERT_TRUE(transport->Answer("/shop/ad_chest", 200, R"({"rewards": []})"));
  engine.Step(3);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopAdChestInfoPanelScript>(), nullptr);
  // The chest opens on the whole screen and grants at the peak of its white flash.
  AdChestRewardAnimationScript* opening =
      platform::GameObject::FindObjectOfType<AdChestRewardAnimationScript>();
  ASSERT_NE(opening, nullptr);
  ASSERT_NE(opening->chestSprite.Get(), nullptr);
  EXPECT_EQ(opening->chestSprite->chestType, VideoAdChestType::AdChest);
  EXPECT_EQ(ShopAdChestTierModel::instance()->claimsGranted, 0) << "not before the flash";
  engine.RunFor(3.0);
  EXPECT_EQ(ShopAdChestTierModel::instance()->claimsGranted, 0) << "the chest still whitens";
  engine.RunFor(1.0);  // past the flash's peak, 3.7 s in
  EXPECT_EQ(ShopAdChestTierModel::instance()->claimsGranted, 1);
  engine.RunFor(2.5);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<AdChestRewardAnimationScript>(), nullptr);
  EXPECT_EQ(ShopAdChestTierModel::instance()->claimsGranted, 1);
}

// A skipped opening grants at once, and only once.
TEST_F(FairiesWiringTest, ASkippedAdChestOpeningGrantsOnceAndGoes) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(chests, nullptr);
  int granted = 0;
  for (const double skipAt : {0.5, 5.0}) {
    SCOPED_TRACE(skipAt);
    AdChestRewardAnimationScript* opening = AdChestRewardAnimationScript::CreateOpening();
    ASSERT_NE(opening, nullptr);
    granted = 0;
    opening->StartAdChestSequence([&] { ++granted; }, 2, VideoAdChestType::AdChestDiamonds);
    engine.RunFor(skipAt);
    EXPECT_EQ(granted, skipAt > 4 ? 1 : 0);
    platform::Handle<AdChestRewardAnimationScript> handle(opening);
    ASSERT_NE(handle.Get(), nullptr);
    opening->PerformAnimationSkip();
    EXPECT_EQ(granted, 1);
    engine.Step(2);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(granted, 1);
  }
}

// A chest opening takes the touches while it plays: a finger on a fairy behind it catches
// nothing (the fairy's offer would open under the chest), and catches the fairy once it is gone.
TEST_F(FairiesWiringTest, AChestOpeningTakesTheTouchesOverAFairy) {
  int tapped = 0;
  platform::Connection count = BonusHooks::Get().connectFairyTapped([&] { ++tapped; });
  enum class Opening { None, Bought, Ad };
  for (const Opening kind : {Opening::None, Opening::Bought, Opening::Ad}) {
    SCOPED_TRACE(static_cast<int>(kind));
    tapped = 0;
    platform::Handle<ChestRewardAnimationScript> opening;
    if (kind == Opening::Bought) {
      ChestRewardAnimationScript* chest = ChestRewardAnimationScript::Create();
      ASSERT_NE(chest, nullptr);
      chest->StartNormalChestSequence([] {}, 1, true);
      opening = chest;
    } else if (kind == Opening::Ad) {
      AdChestRewardAnimationScript* chest = AdChestRewardAnimationScript::CreateOpening();
      ASSERT_NE(chest, nullptr);
      chest->StartAdChestSequence([] {}, 1, VideoAdChestType::AdChest);
      opening = chest;
    }
    FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
    ASSERT_NE(fairy, nullptr);
    engine.Step(30);  // half a second in: the fairy is in view, the chest still opening
    ASSERT_TRUE(fairy->CanClickFairy());
    ASSERT_NE(fairy->fairyButton, nullptr);
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto press = [&] {
      const platform::Vector3 at =
          camera->WorldToScreenPoint(fairy->fairyButton->transform()->position());
      auto& input = engine.engine().input();
      input.FeedTouch(0, platform::TouchPhase::Began, {at.x, at.y});
      engine.Step();
      input.FeedTouch(0, platform::TouchPhase::Ended, {at.x, at.y});
      engine.Step();
    };
    press();
    EXPECT_EQ(tapped, kind == Opening::None ? 1 : 0);
    if (ChestRewardAnimationScript* chest = opening.Get()) {
      chest->PerformAnimationSkip();
      engine.Step(2);
      ASSERT_TRUE(fairy->CanClickFairy());
      press();
      EXPECT_EQ(tapped, 1) << "the fairy is caught once the chest has gone";
    }
    engine.Step(120);  // the fairy's chest has landed
  }
}

// The chest drawing takes the type's and tier's sprites and heights, open or closed.
TEST_F(FairiesWiringTest, AnAdChestIsDrawnFromItsTypesAndTiersSprites) {
  AdChestRewardAnimationScript* opening = AdChestRewardAnimationScript::CreateOpening();
  ASSERT_NE(opening, nullptr);
  ShopAdChestAnimatedSpriteScript* chest = opening->chestSprite.Get();
  ASSERT_NE(chest, nullptr);
  chest->Init(2, VideoAdChestType::AdChestDiamonds, true);
  EXPECT_EQ(chest->chestBottom->spriteName(), "AdChestBot2_AdChestDiamonds");
  EXPECT_EQ(chest->chestTop->spriteName(), "AdChestTop2_AdChestDiamonds");
  EXPECT_EQ(chest->chestMiddle->spriteName(), "ChestMiddleSilver");
  EXPECT_EQ(chest->topChestFlash->spriteName(), "AdChestTopWhite2_AdChestDiamonds");
  EXPECT_EQ(chest->botChestFlash->spriteName(), "AdChestBotWhite_AdChestDiamonds");
  EXPECT_FLOAT_EQ(chest->openTopPositionY, -0.92f);
  EXPECT_FLOAT_EQ(chest->closedTopPositionY, -2.09f);
  EXPECT_FLOAT_EQ(chest->middlePositionY, 0.37f);
  EXPECT_TRUE(chest->IsCurrentlyOpen());
  EXPECT_FLOAT_EQ(chest->chestTop->transform()->localPosition().y, -0.92f);
  chest->CloseChest();
  EXPECT_FALSE(chest->IsCurrentlyOpen());
  EXPECT_FLOAT_EQ(chest->chestTop->transform()->localPosition().y, -2.09f);
  // A closed chest's flash never shows the middle.
  chest->PlayChestAnimation(0.7f);
  for (int i = 0; i < 50; ++i) {
    engine.Step();
    EXPECT_FALSE(chest->midChestFlash->gameObject()->activeSelf());
  }
  opening->PerformAnimationSkip();
  engine.Step();
}

// A player who may skip the fairy's video gets the reward from either button.
TEST_F(FairiesWiringTest, AVipPlayersDeclineAlsoPays) {
  testing_support::HookSnapshot<AdsHooks> adsHooks;
  AdsHooks::Get().canSkipPlacement = [](AdsPlacement p) { return p == AdsPlacement::Fairy; };
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::VideoAdsDiamonds, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(120);
  FairyPanelScript* panel = OfferPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->GetRewardButton());
  EXPECT_TRUE(panel->GetRewardButton()->IsCollectible());
  ASSERT_TRUE(panel->noButton.Get());
  EXPECT_PRESS(engine, panel->noButton.Get());
  engine.Step(2);
  EXPECT_EQ(OfferPanel(), nullptr);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 1);
  adsHooks.Restore();
}

TEST_F(FairiesWiringTest, TheDaysCountsGoIntoTheSaveAndComeBack) {
  fairies->counters.SetDiamonds(2, fairies->Caps(), false);
  fairies->counters.SetPerks(1, fairies->Caps());
  SaveDict<ISavableGlobal> saved;
  fairies->SaveToSaveDict(saved);
  fairies->counters.ResetDaily(fairies->Caps(), false);
  fairies->LoadFromSaveDict(saved);
  EXPECT_EQ(fairies->counters.Diamonds(), 2);
  EXPECT_EQ(fairies->counters.Perks(), 1);
  fairies->SyncToServer(platform::Json{{"fairy_equipment_left_to_farm", 0}});
  EXPECT_EQ(fairies->counters.Equipment(), ServerVarsModel::fairyRareEquipmentMaxDailyCount);
}

TEST_F(FairiesWiringTest, MakeItRainFairiesDropUntappedAtTheirEndAndAtAPrestige) {
  int tapped = 0;
  platform::Connection count = BonusHooks::Get().connectFairyTapped([&] { ++tapped; });
  FairyScript* alone = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 1.0f, false, false);
  FairyScript* second = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 60, false, false);
  FairyScript* third = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 60, false, false);
  ASSERT_NE(alone, nullptr);
  engine.Step(60 * 2);  // past the first one's end and its chest's fall
  EXPECT_TRUE(alone->chestLanded);
  EXPECT_FALSE(second->chestLanded);
  // A prestige drops every make-it-rain chest still flying, walking the list as it shrinks.
  fairies->PrestigeHandler();
  engine.Step(60);
  EXPECT_TRUE(second->chestLanded);
  EXPECT_TRUE(third->chestLanded);
  EXPECT_TRUE(fairies->fairyScripts.empty());
  EXPECT_EQ(tapped, 0) << "a chest dropped untapped is no tap";
}

// The sync names the built-in reward network on a server of this machine: the controller
// fetches and checks it, and in the group without limits, with the network's share at one, every
// video draw is the network's best choice.
TEST_F(FairiesWiringTest, TheSyncsRewardNetworkChoosesVideoRewards) {
  std::ifstream file(platform::BuildPaths::ResourceDir() + "/ServerData/FairyRewardNet.onnx",
                     std::ios::binary);
  std::string model((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::ifstream keyFile(platform::BuildPaths::ResourceDir() + "/ServerData/FairyRewardNet.keys");
  platform::Json keys = platform::Json::array();
  for (std::string key; std::getline(keyFile, key);) keys.push_back(key);
  ASSERT_EQ(keys.size(), 31u);
  testing_support::LoopbackServer files;
  files.SetReply("GET", "/fairy/reward_net.onnx", {200, {}, model});

  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-fairy-1","auth_token":"tok","player_code":"FAI"})"));
  engine.Step();
  const platform::Json sync = {{"barracuda_test_group", "NN_UNRESTRICTED"},
                               {"barracuda_model_url", files.BaseUrl() + "/fairy/reward_net.onnx"},
                               {"barracuda_input_keys", keys}};
  ASSERT_TRUE(transport->Answer("/player/sync", 200, sync.dump()));
  for (int i = 0; i < 500 && !fairies->neuralNet.IsNNAvailable(); ++i) {
    platform::HttpClient::Main().WaitForActivity(5);
    engine.Step();
  }
  ASSERT_TRUE(fairies->neuralNet.IsNNAvailable());
  EXPECT_EQ(files.RequestCount(), 1u);
  EXPECT_TRUE(fairies->neuralNet.IsNoLimitRewardGroup());
  // The shop's bundle request counts the sessions the model counts.
  fairies->neuralNet.CheckIfSessionChanged("wiring-session");
  EXPECT_EQ(ServerGameState::Get().bundleBotDict()["cumulative_number_of_sessions"],
            fairies->neuralNet.SessionCount);
  EXPECT_GE(fairies->neuralNet.SessionCount, 1);

  // The share goes back however the test ends.
  struct Share {
    float kept = ServerVarsModel::fairyNeuralNetUsageChance;
    ~Share() { ServerVarsModel::fairyNeuralNetUsageChance = kept; }
  } share;
  ServerVarsModel::fairyNeuralNetUsageChance = 1.0f;
  std::set<FairyReward> chosen;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
    ASSERT_NE(fairy, nullptr);
    fairies->isVideoFairySpawned = false;
    fairies->GenerateReward(*fairy, true);
    EXPECT_TRUE(fairy->neuralNetGeneratedReward);
    EXPECT_EQ(fairy->neuralNetActionType, NeuralNetActionType::Best);
    chosen.insert(fairy->fairyReward);
    fairies->RemoveFairyScript(fairy);
  }
  EXPECT_EQ(chosen.size(), 1u) << "one state, one choice";

  // A sync without the address lets the roll decide again.
  ASSERT_TRUE(fairies->neuralNet.IsNNAvailable());
  fairies->SyncToServer(platform::Json{{"barracuda_model_url", ""}});
  EXPECT_FALSE(fairies->neuralNet.IsNNAvailable());
}

// A fairy shows its kind's bob frames while it flies.
TEST_F(FairiesWiringTest, AFairyShowsItsKindsFramesThenItsChest) {
  struct Case {
    FairyReward reward;
    const char* prefix;
  };
  for (const Case& c : {Case{FairyReward::DropCoins, "fairy_regular_"},
                        Case{FairyReward::VideoAdsCoins, "fairy_video_"}}) {
    SCOPED_TRACE(c.prefix);
    FairyScript* fairy = fairies->SpawnFairy(c.reward, 60, false, false);
    ASSERT_NE(fairy, nullptr);
    ASSERT_NE(fairy->fairyLook, nullptr);
    std::set<std::string> frames;
    for (int i = 0; i < 40; ++i) {
      engine.Step();
      frames.insert(fairy->fairyLook->spriteName());
    }
    EXPECT_EQ(frames.size(), 4u) << "four bob frames";
    for (const std::string& frame : frames) EXPECT_EQ(frame.rfind(c.prefix, 0), 0u) << frame;
    fairies->RemoveFairyScript(fairy);
  }
}

// A perk's or a cast skill's icon rises over the landed chest, fading slowly, and is gone with
// the chest; coins raise none.
TEST_F(FairiesWiringTest, ASkillOrPerkChestRaisesItsFadingIconUntilTheChestGoes) {
  struct Case {
    const char* what;
    FairyReward reward;
    bool icon;
  } cases[] = {
      {"coins", FairyReward::DropCoins, false},
      {"a perk of the fat fairy", FairyReward::FatFairyPerkDoom, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FairyScript* fairy = fairies->SpawnFairy(c.reward, 60, false, false);
    ASSERT_NE(fairy, nullptr);
    fairy->fatFairyResponse = platform::Json::object();
    platform::Sprite* icon = fairy->skillIconSprite;
    ASSERT_NE(icon, nullptr);
    engine.Step();
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "hidden while the fairy flies";
    fairy->FairyTappedHandler();
    engine.Step(60);
    ASSERT_TRUE(fairy->chestLanded);
    EXPECT_EQ(icon->gameObject()->activeSelf(), c.icon);
    if (!c.icon) continue;
    EXPECT_EQ(icon->spriteName(), EnumName(c.reward));
    auto* fade = icon->GetComponent<AutoSineFadeSprite>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->cyclesPerSecond, 0.1f);
    EXPECT_LT(icon->transform()->localPosition().y, 1) << "rising from the chest";
    engine.RunFor(FairyScript::kSkillIconRiseSeconds);
    EXPECT_NEAR(icon->transform()->localPosition().y, 1, 1e-3) << "risen over it";
    EXPECT_LT(icon->color.a, 0.7f) << "and fading";
    engine.RunFor(FairyScript::kChestSeconds - FairyScript::kSkillIconRiseSeconds);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "gone with the chest";
  }
  // The first skills' icons are drawn smaller.
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  for (auto [reward, scale] : {std::pair{FairyReward::ActiveSkillDualPet, 0.6f},
                               std::pair{FairyReward::ActiveSkillStreamOfBlades, 1.0f}}) {
    fairy->ShowSkillIcon(reward);
    EXPECT_FLOAT_EQ(fairy->skillIconSprite->transform()->localScale().x, scale);
  }
}

}  // namespace
