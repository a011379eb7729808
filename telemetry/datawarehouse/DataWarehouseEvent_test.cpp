// The records' dictionaries, their save form and the queue's rules.
#include "telemetry/datawarehouse/DataWarehouseEvent.h"

#include <gtest/gtest.h>

#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"

namespace {

TEST(DataWarehouseEventTest, StagesAreRoundedToTheirLoggingSteps) {
  struct Case {
    int stage, logged;
  } cases[] = {{1, 1}, {100, 100}, {101, 100}, {999, 990}, {1000, 1000}, {10050, 10000},
               {31234, 30000}, {2000000, 2000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(StageDataWarehouseEvent::GetHighestStageToLog(c.stage, 1000000), c.logged);
  }
}

TEST(DataWarehouseEventTest, TheBaseDictionaryHasSixFractionDigitsAndAnEmptyLoadingStage) {
  PerkUsageDataWarehouseEvent perk("MakeItRain", 2);
  perk.Timestamp = DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
  perk.CurrentStage = 0;
  perk.SupportCode.reset();
  const platform::Json dict = perk.GetAsDict();
  EXPECT_EQ(dict["event_name"], "PERK_USE");
  EXPECT_EQ(dict["timestamp"], "2024-03-05T14:07:09.000000");
  EXPECT_EQ(dict["current_stage"], "");
  EXPECT_TRUE(dict["player_code"].is_null());
  EXPECT_EQ(dict["perk_id"], "MakeItRain");
  EXPECT_EQ(dict["perk_tier"], 2);
  EXPECT_EQ(perk.Id.size(), 36u);
  EXPECT_TRUE(DataWarehouseModel::IsUUIDString(perk.UniqueKey()));
}

TEST(DataWarehouseEventTest, ASavedRecordComesBackWithItsIdAndTime) {
  TutorialTextDataWarehouseEvent step("ReachStage_10", 4);
  step.CurrentStage = 12;
  auto back = DataWarehouseEvent::FromSave(step.ToSave());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Id, step.Id);
  EXPECT_EQ(back->Timestamp, step.Timestamp);
  EXPECT_EQ(back->UniqueKey(), "TutorialTextDataWarehouseEvent.Tutorial_4");
  EXPECT_EQ(back->GetAsDict()["current_stage"], "12");
}

TEST(DataWarehouseEventTest, ATamperedSaveNamesNoKind) {
  struct Case {
    const char* what;
    platform::Json saved;
  } cases[] = {
      {"no object", platform::Json::array()},
      {"no kind", platform::Json::object()},
      {"an unknown kind", {{"$type", "std::filesystem::path"}, {"Id", "x"}}},
      {"an abstract kind", {{"$type", "DataWarehouseEvent"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DataWarehouseEvent::FromSave(c.saved), nullptr);
  }
}

TEST(DataWarehouseEventTest, TheToggleRecordSendsTheNewStateNotTheType) {
  LocalNotificationToggleDataWarehouseEvent off(LocalNotificationType::LeaderWarning1, false);
  const platform::Json dict = off.GetAsDict();
  EXPECT_EQ(dict["notification_value"], 0);
  EXPECT_EQ(dict["notification_status"], "disabled");
  EXPECT_EQ(dict["notificaton_text"], "Leader Warning - Inactivity for 15 days warning");
}

TEST(DataWarehouseEventTest, AnAdDisplayNeverTappedSendsNullWhereItsImpressionSendsEmpty) {
  AdDisplayDataWarehouseEvent display(AdsPlacement::PrestigeBonus);
  EXPECT_TRUE(display.GetAsDict()["ad_click_time"].is_null());
  AdImpressionDataWarehouseEvent impression(display);
  EXPECT_EQ(impression.GetAsDict()["video_click_timestamp"], "");
  EXPECT_EQ(impression.GetAsDict()["ad_type"], nullptr);
  EXPECT_TRUE(impression.GetAsDict().contains("player_state"));
}

TEST(DataWarehouseEventTest, TheUtcOffsetIsATimeSpanText) {
  EXPECT_EQ(SessionStartDataWarehouseEvent::TimeSpanText(19800), "05:30:00");
  EXPECT_EQ(SessionStartDataWarehouseEvent::TimeSpanText(-14400), "-04:00:00");
}

}  // namespace
