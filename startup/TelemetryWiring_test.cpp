// Telemetry in the loaded scenes: 70 queued records leave in batches of 30, a failed batch is
// sent again, the inbox is pulled, counted for the badges and collected once, and the rating
// prompt opens from its slot, all with no stand-ins for the models.
#include <gtest/gtest.h>

#include <string>

#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/HudHooks.h"
#include "ui/PanelModel.h"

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
       "Reward":"diamonds:5","Title":{"English":"Gift"}},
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

}  // namespace
