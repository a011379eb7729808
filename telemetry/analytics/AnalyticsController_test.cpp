// What lets an analytics call leave the game: the teapot flag stops everything, and a
// once-per-device event is marked sent only when it was sent, apart in the challenge mode.
#include "telemetry/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameFacts.h"
#include "platform/io/Preferences.h"
#include "server/ServerAPI.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "ui/AdsHooks.h"

namespace {

class AnalyticsGatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::DeleteAll();
    design_ = AnalyticsController::DesignEvent().Connect(
        [this](const std::string& name, const ZVDouble&) { sent.push_back(name); });
    campaign_ = AnalyticsController::CampaignUniqueEvent().Connect(
        [this](AnalyticEvent event, const platform::Json&) {
          sent.push_back("unique:" + std::string(EnumName(event)));
        });
  }
  void TearDown() override {
    ServerAPI::isTeaPot = false;
    hooks_.Restore();
    platform::Preferences::DeleteAll();
  }

  std::vector<std::string> sent;
  testing_support::TempDir dir_;
  testing_support::HookSnapshot<GameFacts> hooks_;
  platform::Connection design_, campaign_;
};

TEST_F(AnalyticsGatesTest, ARefusedEventStaysUnsentAndAUniqueOneLeavesOncePerMode) {
  struct Step {
    const char* what;
    bool teapot;
    bool challenge;
    std::vector<std::string> expected;
  };
  // One device, in order: each step makes the same three calls.
  const Step steps[] = {
      {"teapot: nothing leaves, nothing is marked", true, false, {}},
      {"then the first of each unique event leaves",
       false,
       false,
       {"Tap", "Once", "Attribution.JoinClan", "unique:JoinClan"}},
      {"a second time only the plain event", false, false, {"Tap"}},
      {"the challenge mode keeps its own marks",
       false,
       true,
       {"Tap", "Once", "Attribution.JoinClan", "unique:JoinClan"}},
      {"teapot in the challenge mode", true, true, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    sent.clear();
    ServerAPI::isTeaPot = step.teapot;
    GameFacts::Get().isInChallengeMode = [c = step.challenge] { return c; };
    AnalyticsController::LogDesignEvent("Tap");
    AnalyticsController::LogUniqueDesignEvent("Once", 0);
    AnalyticsController::LogUniqueCampaignEvent(AnalyticEvent::JoinClan);
    EXPECT_EQ(sent, step.expected);
  }
  EXPECT_TRUE(platform::Preferences::HasKey("CT_analytics_event_Once"));
}

TEST_F(AnalyticsGatesTest, StageRecordsThinOutAsTheStagesGrow) {
  struct Case {
    int stage;
    bool recorded;
  };
  const Case cases[] = {{7, true},   {10, true},    {15, false},  {40, true},    {150, false},
                        {300, true}, {1500, false}, {3000, true}, {30001, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    sent.clear();
    AnalyticsController::LogStageAdvanced(c.stage);
    bool designed = false;
    for (const std::string& name : sent) designed |= name.rfind("Stage.", 0) == 0;
    EXPECT_EQ(designed, c.recorded);
  }
}

// Above 30000 a stage is logged every 5000th, and only up to the server's highest stage.
TEST_F(AnalyticsGatesTest, HighStagesAreLoggedEveryFiveThousandUpToTheMaximumStage) {
  const int maxStage = ServerVarsModel::maxStage;
  struct Case {
    int stage, maxStage;
    const char* design;  // null: no stage record
  };
  const Case cases[] = {{1200, 1000000, nullptr},        {2000, 1000000, "Stage.d_2000"},
                        {30000, 1000000, "Stage.e_30000"}, {35000, 1000000, "Stage.e_35000"},
                        {36000, 1000000, nullptr},        {35000, 34000, nullptr},
                        {100000, 1000000, "Stage.f_100000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ServerVarsModel::maxStage = c.maxStage;
    sent.clear();
    EXPECT_EQ(AnalyticsController::CheckIfNeedToLogStage(c.stage), c.design != nullptr);
    AnalyticsController::LogStageAdvanced(c.stage);
    std::vector<std::string> stages;
    for (const std::string& name : sent) {
      if (name.rfind("Stage.", 0) == 0) stages.push_back(name);
    }
    EXPECT_EQ(stages, c.design ? std::vector<std::string>{c.design} : std::vector<std::string>{});
  }
  ServerVarsModel::maxStage = maxStage;
}

// LvlXX leaves once per device (and mode) on the first stage update that may prestige; the
// question is not asked while logging is refused or once the event is spent, and a refused
// update leaves the event open.
TEST_F(AnalyticsGatesTest, ThePrestigeRequirementIsLoggedOnceWhenTheRunMayPrestige) {
  struct Step {
    const char* what;
    bool teapot;
    bool challenge;
    bool canPrestige;
    bool asked;
    std::vector<std::string> expected;
  };
  const Step steps[] = {
      {"below the prestige stage", false, false, false, true, {}},
      {"refused: not even asked", true, false, true, false, {}},
      {"the first stage that may prestige", false, false, true, true,
       {"Attribution.LvlXX", "unique:LvlXX"}},
      {"spent: not asked again", false, false, true, false, {}},
      {"the challenge mode has its own", false, true, true, true,
       {"Attribution.LvlXX", "unique:LvlXX"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    sent.clear();
    ServerAPI::isTeaPot = step.teapot;
    GameFacts::Get().isInChallengeMode = [c = step.challenge] { return c; };
    bool asked = false;
    AnalyticsController::LogUniquePrestigeLevelRequirement([&] {
      asked = true;
      return step.canPrestige;
    });
    EXPECT_EQ(asked, step.asked);
    EXPECT_EQ(sent, step.expected);
  }
  // Without anyone to answer, nothing is logged.
  platform::Preferences::DeleteAll();
  GameFacts::Get().isInChallengeMode = [] { return false; };
  sent.clear();
  AnalyticsController::LogUniquePrestigeLevelRequirement({});
  EXPECT_TRUE(sent.empty());
}

// The fairy's offer is named by whether the player may skip its video, and by its reward.
TEST_F(AnalyticsGatesTest, AFairyOfferIsNamedByTheSkipAndTheReward) {
  testing_support::HookSnapshot<AdsHooks> ads;
  struct Case {
    bool vip;
    bool accepted;
    const char* expected;
  };
  const Case cases[] = {{false, false, "FairyAdPanel.NON_VIP.Shown.VideoAdsCoins"},
                        {false, true, "FairyAdPanel.NON_VIP.Clicked.VideoAdsCoins"},
                        {true, false, "FairyAdPanel.VIP.Shown.VideoAdsCoins"},
                        {true, true, "FairyAdPanel.VIP.Clicked.VideoAdsCoins"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    sent.clear();
    AdsHooks::Get().canSkipPlacement = [vip = c.vip](AdsPlacement placement) {
      return vip && placement == AdsPlacement::Fairy;
    };
    if (c.accepted) {
      AnalyticsController::LogFairyVideoAccepted("VideoAdsCoins");
    } else {
      AnalyticsController::LogFairyVideoShown("VideoAdsCoins");
    }
    EXPECT_EQ(sent, std::vector<std::string>{c.expected});
  }
}

// The services receive the resource and item kinds by their member names. A resource the text
// does not name is a caller's fault, logged and not reported; an item kind it does not name is
// logged and reported as Unknown. Numbers, other cases and joined names name nothing.
TEST_F(AnalyticsGatesTest, ResourceEventsCarryMemberNamesOnly) {
  std::vector<std::string> sinks;
  auto sink = AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& resource, const ZVDouble&, const std::string& item,
          const std::string& name) { sinks.push_back(resource + "/" + item + "/" + name); });
  struct Case {
    const char* resource;
    const char* item;
    const char* told;  // null: nothing reported
    bool logged;
  } cases[] = {
      {"Diamonds", "Clan", "Diamonds/Clan/x", false},
      {"SeasonalRelics", "SeasonalArtifact", "SeasonalRelics/SeasonalArtifact/x", false},
      {"Diamonds", "BuildGuide", "Diamonds/Unknown/x", true},
      {"Diamonds", "13", "Diamonds/Unknown/x", true},
      {"Diamonds", "chests", "Diamonds/Unknown/x", true},
      {"diamonds", "Clan", nullptr, true},
      {"0", "Clan", nullptr, true},
      {"Diamonds,Relics", "Clan", nullptr, true},
      {"", "Clan", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " " + c.item);
    testing_support::LogCapture logs;
    sinks.clear();
    sent.clear();
    AnalyticsController::LogResourceSink(c.resource, ZVDouble(5), c.item, "x");
    EXPECT_EQ(sinks, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
    EXPECT_EQ(sent.size(), c.told ? 1u : 0u) << "the design event goes with the sink";
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), c.logged ? 1 : 0);
  }
  sinks.clear();
  testing_support::LogCapture logs;
  AnalyticsController::LogResourceSink(ResourceType::Shards, ZVDouble(5),
                                       static_cast<ResourceItemType>(40), "x");
  AnalyticsController::LogResourceSink(static_cast<ResourceType>(9), ZVDouble(5),
                                       ResourceItemType::Clan, "x");
  EXPECT_EQ(sinks, std::vector<std::string>{"Shards/Unknown/x"});
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2);
}

}  // namespace
