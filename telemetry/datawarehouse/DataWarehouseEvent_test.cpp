// The records' dictionaries, their save form and the queue's rules.
#include "telemetry/datawarehouse/DataWarehouseEvent.h"

#include <gtest/gtest.h>

#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"

namespace {

// The pairs 100 and 101, and 999 and 1000, sit on either side of a change of step: 101 falls back
// to 100 and 999 to 990, while 1000 stays. Higher up the steps widen, so 10050 gives 10000 and
// 31234 gives 30000.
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

// Two kinds of absence are kept apart here: a stage of 0 is sent as an empty text, while a support
// code that is not set is sent as null.
TEST(DataWarehouseEventTest, TheBaseDictionaryHasSixFractionDigitsAndAnEmptyLoadingStage) {
  PerkUsageDataWarehouseEvent perk("MakeItRain", 2);
  // A fixed time lets the text be compared exactly; it has no zone suffix although the kind is
  // Utc.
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
  // 36 characters are 32 digits and four dashes. The unique key has that same form, so the model
  // would file it in sentEventUniqueKeysUUID and not among the named keys.
  EXPECT_EQ(perk.Id.size(), 36u);
  EXPECT_TRUE(DataWarehouseModel::IsUUIDString(perk.UniqueKey()));
}

TEST(DataWarehouseEventTest, ASavedRecordComesBackWithItsIdAndTime) {
  TutorialTextDataWarehouseEvent step("ReachStage_10", 4);
  step.CurrentStage = 12;
  // Only the saved form is handed over, so whatever matches below was written by ToSave and read
  // again by FromSave.
  auto back = DataWarehouseEvent::FromSave(step.ToSave());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Id, step.Id);
  EXPECT_EQ(back->Timestamp, step.Timestamp);
  // The key carries the index 4 and not the name ReachStage_10, so a match also shows that the
  // index survived the save.
  EXPECT_EQ(back->UniqueKey(), "TutorialTextDataWarehouseEvent.Tutorial_4");
  EXPECT_EQ(back->GetAsDict()["current_stage"], "12");
}

// The fairy reward numbers: the texts each gives the record, and what an unknown one leaves.
TEST(DataWarehouseEventTest, AFairyShowNamesItsReward) {
  // The diamonds row takes its 30 from this static, which keeps the value after the test ends.
  ServerVarsModel::fairyVideoDiamondCount = 30;
  struct Case {
    int reward;
    std::optional<std::string> equipment;
    const char* type;
    const char* text;
    double value;
  } cases[] = {
      {3, std::nullopt, "active_skill", "deadly_strike", 0},
      {14, std::nullopt, "active_skill", "all_active_skills", 0},
      {16, std::nullopt, "diamonds", "", 30},
      {19, std::nullopt, "all_gold", "all_gold", 2.5},
      {21, std::nullopt, "equipment", "ungenerated", 0},
      {21, "Sword_7", "equipment", "Sword_7", 0},
      {24, std::nullopt, "perk", "doom", 0},
      {99, std::nullopt, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    FairyShowDataWarehouseEvent show;
    // Each row is offered 2.5, but only all_gold keeps it; diamonds take the server's count of 30
    // and the others stay at 0.
    show.SetRewardInfo(c.reward, c.equipment, 2.5);
    EXPECT_EQ(show.FairyRewardType, c.reward);
    // The type is optional, so value_or lets the unknown reward 99 pass whether the type is unset
    // or empty.
    EXPECT_EQ(show.RewardType.value_or(""), c.type);
    EXPECT_EQ(show.RewardText, c.text);
    EXPECT_DOUBLE_EQ(show.RewardValue, c.value);
  }
  FairyShowDataWarehouseEvent show;
  // Rewards that share a text keep the last count, not a sum.
  show.SetShownAndAcceptedRewardsDict({{13, 4}, {15, 2}, {16, 1}}, {{16, 1}});
  // 13 and 15 both translate to gold, so the 2 overwrites the 4 and the map ends with two entries
  // from three rewards.
  EXPECT_EQ(show.ShownRewards, (std::map<std::string, int>{{"gold", 2}, {"diamonds", 1}}));
  EXPECT_EQ(show.AcceptedRewards, (std::map<std::string, int>{{"diamonds", 1}}));
}

// A saved fairy show keeps what the fairies read back; a save from before those fields loads.
TEST(DataWarehouseEventTest, AFairyShowSaveKeepsItsOfferAndOldSavesStillLoad) {
  FairyShowDataWarehouseEvent show;
  show.FairyType = "video";
  show.SetRewardInfo(17, std::nullopt, 0);
  show.SetNNActionType(FairyNeuralNetActionType::Fallback);
  // 0.25 has an exact binary form, so the snapshot can be compared for equality after the trip
  // through the save.
  show.NNInputDictSnapShot = {{"max_stage", 0.25f}};
  show.SetFairyPanelShown(true);
  show.SetFairyPanelUsedCloseButton(true);
  show.SetAdSkipped(true);
  show.IncrementAdEarlyClose();
  show.SetPaidImpressionInfo("exact", 0.02, "network", "Fairy");
  platform::Json saved = show.ToSave();
  auto back = DataWarehouseEvent::FromSave(saved);
  ASSERT_NE(back, nullptr);
  // FromSave hands back the base type; the cast proves that the saved kind was rebuilt as a fairy
  // show and gives access to its own fields.
  const auto* restored = dynamic_cast<const FairyShowDataWarehouseEvent*>(back.get());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->FairyRewardType, 17);
  EXPECT_EQ(restored->NNActionType, FairyNeuralNetActionType::Fallback);
  EXPECT_EQ(restored->NNInputDictSnapShot, show.NNInputDictSnapShot);
  EXPECT_TRUE(restored->FairyPanelShown);
  EXPECT_TRUE(restored->FairyPanelUsedCloseButton);
  EXPECT_EQ(restored->AdSkipped, 1);
  EXPECT_EQ(restored->AdEarlyClose, 1);
  EXPECT_EQ(restored->AdValDouble, std::optional<double>(0.02));
  // No currency was passed to SetPaidImpressionInfo, so USD is what the record supplies itself.
  EXPECT_EQ(restored->CurrencyCode, "USD");
  platform::Json dict = restored->GetAsDict();
  EXPECT_EQ(dict["nn_selected_action"], "fallback");
  EXPECT_FLOAT_EQ(dict["nn_input_snap_shot"]["max_stage"].get<float>(), 0.25f);
  // The panel flag belongs to the save form only: it was restored above, yet it must not appear in
  // what is sent.
  EXPECT_FALSE(dict.contains("FairyPanelShown"));

  // Erasing these keys turns the new save into one that lacks the fields, while the rest of it,
  // such as the fairy type, stays in place.
  for (const char* key : {"NNActionType", "NNInputDictSnapShot", "FairyPanelShown",
                          "FairyPanelUsedCloseButton", "FairyRewardType"}) {
    saved.erase(key);
  }
  auto old = DataWarehouseEvent::FromSave(saved);
  ASSERT_NE(old, nullptr);
  const auto* oldShow = dynamic_cast<const FairyShowDataWarehouseEvent*>(old.get());
  ASSERT_NE(oldShow, nullptr);
  // A field still present loads as before and each missing one checked here falls back to its
  // default, so the absence of a key must not make the load fail.
  EXPECT_EQ(oldShow->FairyType, "video");
  EXPECT_EQ(oldShow->NNActionType, FairyNeuralNetActionType::None);
  EXPECT_TRUE(oldShow->NNInputDictSnapShot.empty());
  EXPECT_FALSE(oldShow->FairyPanelShown);
}

// The chooser's part is sent by its lower-cased member name, and not at all when it took none; a
// saved number that names no member reads as none.
TEST(DataWarehouseEventTest, AFairyShowSendsTheChoosersActionByName) {
  struct Case {
    int saved;
    // A nullptr here becomes a JSON null, so the rows for 0, 7 and -1 expect the key's value to be
    // null.
    platform::Json sent;
  } cases[] = {{0, nullptr}, {1, "best"}, {2, "fallback"}, {3, "random"}, {7, nullptr},
               {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    FairyShowDataWarehouseEvent show;
    platform::Json saved = show.ToSave();
    // The number is written straight into the saved form because 7 and -1 have no enum member that
    // could be set on the record.
    saved["NNActionType"] = c.saved;
    auto back = DataWarehouseEvent::FromSave(saved);
    ASSERT_NE(back, nullptr);
    const platform::Json dict = back->GetAsDict();
    EXPECT_EQ(dict["nn_selected_action"], c.sent);
    // The player state dictionary repeats the action, and both places must agree.
    EXPECT_EQ(back->GetPlayerStateDictionary()["nn_selected_action"], c.sent);
  }
}

// A null result is the contract the model's loaders build on: they skip a null record, so one bad
// entry costs that entry and not the whole load.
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
  // Built with enabled as false, so the value sent is 0; the notification type shows only through
  // its text.
  LocalNotificationToggleDataWarehouseEvent off(LocalNotificationType::LeaderWarning1, false);
  const platform::Json dict = off.GetAsDict();
  EXPECT_EQ(dict["notification_value"], 0);
  EXPECT_EQ(dict["notification_status"], "disabled");
  EXPECT_EQ(dict["notificaton_text"], "Leader Warning - Inactivity for 15 days warning");
}

TEST(DataWarehouseEventTest, AnAdDisplayNeverTappedSendsNullWhereItsImpressionSendsEmpty) {
  AdDisplayDataWarehouseEvent display(AdsPlacement::PrestigeBonus);
  EXPECT_TRUE(display.GetAsDict()["ad_click_time"].is_null());
  // The impression is built from the display, so both start from the same untapped state and
  // differ only in how they send it.
  AdImpressionDataWarehouseEvent impression(display);
  EXPECT_EQ(impression.GetAsDict()["video_click_timestamp"], "");
  EXPECT_EQ(impression.GetAsDict()["ad_type"], nullptr);
  EXPECT_TRUE(impression.GetAsDict().contains("player_state"));
}

TEST(DataWarehouseEventTest, TheUtcOffsetIsATimeSpanText) {
  // 19800 seconds are 5 hours of 3600 and 30 minutes of 60. For -14400 the sign stands before the
  // padded hours, giving -04:00:00.
  EXPECT_EQ(SessionStartDataWarehouseEvent::TimeSpanText(19800), "05:30:00");
  EXPECT_EQ(SessionStartDataWarehouseEvent::TimeSpanText(-14400), "-04:00:00");
}

}  // namespace
