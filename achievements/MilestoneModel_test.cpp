// The milestones: what a reply must hold to be read, the merge of what the device counts, the
// dismissed objectives across a reload, the counting and its completion, and the collect's
// outcomes.
#include <gtest/gtest.h>

#include "achievements/AchievementsTestFixture.h"
#include "achievements/MilestoneShopHooks.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeHooks.h"
#include "server/ServerResponse.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

using Json = platform::Json;

// Builds one objective as the server words it. The type is not inside: it is the key under which
// the caller places the result.
Json Objective(int accomplished, int total, bool dismissed = false) {
  return {{"accomplished", accomplished},
          {"completion_requirement", total},
          {"was_dismissed", dismissed}};
}

// The advanced start grows with the index, 5 for milestone 1 and 10 for milestone 2, which lets a
// test tell it from the fixed 5 that Reply gives for the last collected one.
Json Milestone(int index, Json objectives, Json display = Json::object()) {
  return {{"milestone_index", index},
          {"objectives", objectives},
          {"display_requirements", display},
          {"reward_string", "Diamonds:25"},
          {"advanced_start", 5 * index}};
}

// Holds the main series only, so parsing it also clears the endgame milestone. Its completed list
// has exactly one entry, which is why later tests expect a size of 1 whatever milestone is passed
// in.
Json Reply(Json milestone) {
  return {{"main_game_milestones",
           {{"current_milestone", milestone},
            {"milestone_indexes", Json::array({{{"index", 1}, {"infodocs", "MilestoneInfo"}}})},
            {"last_collected_milestone_advanced_start", 5}}}};
}

class MilestoneModelTest : public achievements_test::AchievementsFixture {};

TEST_F(MilestoneModelTest, ParseRejects) {
  testing_support::LogCapture log;
  struct Case {
    const char* name;
    Json milestone;
    bool read;
    // Compared only when the milestone was read, so the 0 in the rejected cases is a filler.
    size_t display;
    // Null means that no message is looked for, not that the log must stay empty.
    const char* logged;
  } cases[] = {
      {"no index", Json{{"objectives", {{"TapXTimes", Objective(0, 5)}}}}, false, 0,
       "The Milestone Index is missing for a Milestone."},
      {"an unknown objective voids them all",
       Milestone(2, {{"TapXTimes", Objective(0, 5)}, {"tapxtimes", Objective(0, 5)}}), false, 0,
       "Milestone 2 does not have any valid objectives."},
      {"a target of 0", Milestone(3, {{"TapXTimes", Objective(0, 0)}}), false, 0,
       "Objective of type TapXTimes from milestone 3 has a total progress amountChanged (0) of "
       "less than 1."},
      {"a negative display target drops the display requirements alone",
       Milestone(4, {{"TapXTimes", Objective(0, 5)}}, {{"ReachStageX", Objective(0, -1)}}), true,
       0, "less than 0."},
      {"a display requirement without its objective",
       Milestone(5, {{"TapXTimes", Objective(0, 5)}}, {{"KillXBosses", Objective(0, 3)}}), true, 1,
       nullptr},
  };
  // One log capture spans the whole loop, so a new case needs a message that no earlier case has
  // already written, or its check could pass on the old text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    milestones->ParseMilestonesData(Reply(c.milestone));
    MilestoneInfo* m = milestones->CurrentMilestone();
    EXPECT_EQ(m != nullptr, c.read);
    if (m) {
      EXPECT_EQ(m->DisplayRequirements().size(), c.display);
      if (c.display) {
        // The requirement left without an objective has no counter to follow and starts at 0.
        EXPECT_EQ(m->DisplayRequirements()[0].CurrentProgress(), 0);
      }
    }
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
  }
  // Progress is clamped into 0 .. the target.
  milestones->ParseMilestonesData(
      Reply(Milestone(6, {{"TapXTimes", Objective(50, 30)}, {"KillXGoraks", Objective(-5, 30)}})));
  // 50 of 30 is read as 30, so surplus progress from the server cannot overfill an objective.
  EXPECT_EQ(milestones->CurrentMilestone()->GetObjective(MilestoneObjectiveType::TapXTimes)
                .CurrentProgress(),
            30);
  // -5 is raised to 0, the lower end of the range.
  EXPECT_EQ(milestones->CurrentMilestone()->GetObjective(MilestoneObjectiveType::KillXGoraks)
                .CurrentProgress(),
            0);
}

TEST_F(MilestoneModelTest, MergesOfDeviceCounts) {
  const Json first = Milestone(1, {{"TapXTimes", Objective(10, 100)}, {"CollectXEggs", Objective(2, 10)}});
  milestones->ParseMilestonesData(Reply(first));
  // Brings the device's count to 10 + 5 = 15, a number that no reply below contains, so a 15 can
  // only have come from the device.
  milestones->AddProgress(MilestoneObjectiveType::TapXTimes, 5);
  struct Case {
    const char* name;
    Json milestone;
    // Taps are in LocallyTrackedObjectives and eggs are not, so the pair shows both rules on the
    // same reply.
    int taps, eggs;
  } cases[] = {
      {"same index, server higher",
       Milestone(1, {{"TapXTimes", Objective(90, 100)}, {"CollectXEggs", Objective(7, 10)}}), 15, 7},
      {"same index, server lower",
       Milestone(1, {{"TapXTimes", Objective(0, 100)}, {"CollectXEggs", Objective(1, 10)}}), 15, 1},
      {"a new index takes the server's",
       Milestone(2, {{"TapXTimes", Objective(3, 100)}, {"CollectXEggs", Objective(4, 10)}}), 3, 4},
  };
  // The cases build on each other in one model. The first two keep index 1 and its 15 taps; the
  // third moves to index 2 and must stay last, since after it there is no device count for index 1
  // to keep.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    milestones->ParseMilestonesData(Reply(c.milestone));
    MilestoneInfo* m = milestones->CurrentMilestone();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObjective(MilestoneObjectiveType::TapXTimes).CurrentProgress(), c.taps);
    EXPECT_EQ(m->GetObjective(MilestoneObjectiveType::CollectXEggs).CurrentProgress(), c.eggs);
  }
  // Four replies with one entry each leave one entry: the list is replaced, not appended to.
  EXPECT_EQ(milestones->CompletedMilestones.size(), 1u);
  // The bonus follows the last collected milestone's start of 5. The current milestone 2 carries
  // 10, which must not count yet.
  EXPECT_EQ(static_cast<double>(bonuses->GetBonusFromModifierID(MilestoneModel::advancedStartBonusID,
                                                                BonusType::AdvancedStart)),
            5);
}

TEST_F(MilestoneModelTest, DismissalsAcrossAReload) {
  const Json m = Milestone(3, {{"TapXTimes", Objective(0, 100)},
                               {"PrestigeXTimes", Objective(0, 2)},
                               {"KillXGoraks", Objective(0, 9)}});
  milestones->ParseMilestonesData(Reply(m));
  // One dismissed type is counted on the device and the other is not, so the reload is shown to
  // work for both kinds.
  milestones->CurrentMilestone()->SetWasDismissed(MilestoneObjectiveType::TapXTimes, true);
  milestones->CurrentMilestone()->SetWasDismissed(MilestoneObjectiveType::PrestigeXTimes, true);
  SaveDict<ISavableGlobal> save;
  milestones->SaveToSaveDict(save);
  // Clears after saving, so that the flags checked below can come only from the save.
  milestones->ClearCurrentMilestone();
  // At this point no milestone is held. The loaded dismissals have to wait in the model until the
  // next parse supplies the objectives they belong to.
  milestones->LoadFromSaveDict(save);
  // The server sends the same milestone without the flags.
  milestones->ParseMilestonesData(Reply(m));
  // Fetched anew, because the clear destroyed the object on which the flags were set.
  MilestoneInfo* loaded = milestones->CurrentMilestone();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->GetObjective(MilestoneObjectiveType::TapXTimes).WasDismissed);
  EXPECT_TRUE(loaded->GetObjective(MilestoneObjectiveType::PrestigeXTimes).WasDismissed);
  // The type that was never dismissed guards against a reload that flags every objective.
  EXPECT_FALSE(loaded->GetObjective(MilestoneObjectiveType::KillXGoraks).WasDismissed);
}

TEST_F(MilestoneModelTest, CountingAnnouncesCompletionOnceAndOnlyAfterAPrestige) {
  milestones->ParseMilestonesData(Reply(Milestone(1, {{"TapXTimes", Objective(0, 2)}})));
  int added = 0, completed = 0;
  auto a = milestones->MilestoneProgressAddedDelegate.Connect(
      [&](MilestoneObjectiveType) { ++added; });
  auto b = milestones->MilestoneCompletedDelegate.Connect([&] { ++completed; });
  // The milestone has only a tap objective, so this changes no counter, yet listeners still hear
  // the event.
  milestones->AddProgress(MilestoneObjectiveType::KillXBosses, 1);
  EXPECT_EQ(added, 1) << "raised also for a type the milestone lacks";
  // Fills the objective in one step, 2 of 2, which makes the milestone collectable.
  milestones->AddProgress(MilestoneObjectiveType::TapXTimes, 2);
  EXPECT_TRUE(milestones->IsMilestoneCollectable());
  // Collectable and announced are separate states: the first needs full objectives, the second a
  // prestige as well.
  EXPECT_EQ(completed, 0) << "no prestige yet";
  // Read through the hooks that other screens use, which checks that the model's answers reach
  // them and not just its own methods.
  EXPECT_EQ(PrestigeScreenHooks::Get().isMilestoneCollectable(), true);
  EXPECT_EQ(PlayerScreensHooks::Get().milestoneNotifications(), 1);

  milestones->ClearCurrentMilestone();
  // Reset because the two calls above have already raised the event.
  added = 0;
  milestones->AddProgress(MilestoneObjectiveType::TapXTimes, 1);
  EXPECT_EQ(added, 0) << "nothing happens without a main milestone";
}

TEST_F(MilestoneModelTest, NamesAndTheFollowedMilestone) {
  EXPECT_EQ(MilestoneModel::InfoDocToLocKey(4, "MilestoneInfo", false), "MILESTONE_NAME_4");
  // The part after the underscore goes into the key in capitals, ahead of the index.
  EXPECT_EQ(MilestoneModel::InfoDocToLocKey(4, "MilestoneInfo_MoreMilestones", false),
            "MILESTONE_NAME_MOREMILESTONES_4");
  // For the endgame the document's suffix is ignored, so the same input gives another key.
  EXPECT_EQ(MilestoneModel::InfoDocToLocKey(4, "MilestoneInfo_MoreMilestones", true),
            "MILESTONE_NAME_ENDGAME_4");
  struct Case {
    int main, endgame;
    // The lower stage target is followed, and a tie goes to the main series: 500 against 500 stays
    // with main, while an endgame target of 300 wins over 500.
    bool followsEndgame;
  } cases[] = {{500, 500, false}, {500, 300, true}, {300, 500, false}};
  for (const Case& c : cases) {
    Json data = Reply(Milestone(1, {{"ReachStageX", Objective(0, c.main)}}));
    // Added beside the main series, as Reply leaves it out. Both milestones use the same objective
    // type, so only their targets differ in the comparison.
    data["seasonal_milestones"] = {
        {"current_milestone", Milestone(9, {{"ReachStageX", Objective(0, c.endgame)}})}};
    milestones->ParseMilestonesData(data);
    // Stops the test here when the endgame milestone was not read, since the pointer comparison
    // below would otherwise be made against null.
    ASSERT_NE(milestones->EndgameCurrentMilestone(), nullptr);
    EXPECT_EQ(milestones->GetNextMilestone() == milestones->EndgameCurrentMilestone(),
              c.followsEndgame);
  }
  // A reply without the seasonal series clears the endgame milestone but keeps its start.
  milestones->EndgameAdvancedStart = 200;
  milestones->ParseMilestonesData(Reply(Milestone(1, {{"ReachStageX", Objective(0, 5)}})));
  EXPECT_EQ(milestones->EndgameCurrentMilestone(), nullptr);
  EXPECT_EQ(milestones->EndgameAdvancedStart, 200);
}

TEST_F(MilestoneModelTest, CollectOutcomes) {
  struct Case {
    const char* name;
    ServerResponse reply;
    bool hasMilestone;
    int index;
    int syncs;
  };
  // Taken before the slot below is replaced, so that the earlier hooks are the ones kept.
  testing_support::HookSnapshot<PrestigeHooks> hooks;
  int syncs = 0;
  PrestigeHooks::Get().syncPlayer = [&syncs] { ++syncs; };
  // A paid collect answers in the same form as an ordinary milestone reply, with the next
  // milestone already in it.
  ServerResponse paid(Reply(Milestone(2, {{"TapXTimes", Objective(0, 9)}})));
  ServerResponse outOfStep;
  outOfStep.IsSuccess = false;
  outOfStep.ErrorCode = "406";
  // The milestone sits directly in the error's extra data, without the series wrapper that Reply
  // adds. It shows 1 of 2 where the device has 2 of 2, the lag that a sync has to close.
  outOfStep.ErrorExtra = {{"current_milestone", Milestone(1, {{"TapXTimes", Objective(1, 2)}})}};
  ServerResponse gone;
  gone.IsSuccess = false;
  gone.ErrorCode = "404";
  ServerResponse other;
  other.IsSuccess = false;
  other.ErrorCode = "500";
  // Out of step, the device's counters go to the server at once, so the next collect pays.
  const Case cases[] = {{"paid", paid, true, 2, 0},
                        {"out of step", outOfStep, true, 1, 1},
                        {"past the last", gone, false, 0, 0},
                        {"other failure keeps it", other, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts again from a full milestone 1, so no outcome depends on the case before
    // it.
    milestones->ParseMilestonesData(Reply(Milestone(1, {{"TapXTimes", Objective(2, 2)}})));
    // Reset after the parse, so only a sync caused by the collect's reply is counted.
    syncs = 0;
    // Calls the handler directly, so no request is sent and the outcome depends on the prepared
    // reply alone.
    milestones->HandleCollectReply(c.reply);
    EXPECT_EQ(syncs, c.syncs);
    // Must hold before the index is read, because past the last milestone there is no object to
    // ask.
    ASSERT_EQ(milestones->CurrentMilestone() != nullptr, c.hasMilestone);
    if (c.hasMilestone) {
      EXPECT_EQ(milestones->CurrentMilestone()->Index(), c.index);
    }
    // Holds for the paid case too, as its reply carries a list of one entry.
    EXPECT_EQ(milestones->CompletedMilestones.size(), 1u) << "a refusal keeps the list";
  }
}

TEST_F(MilestoneModelTest, ACollectWithoutAMainMilestoneCallsBackFalse) {
  milestones->ClearCurrentMilestone();
  int calls = 0;
  // Starts as true so that the false expected below must have been written by the callback.
  bool result = true;
  milestones->CollectMilestone([&](bool ok) {
    ++calls;
    result = ok;
  },
                               -1);
  // Exactly one call, made before CollectMilestone returns: a caller waiting on the callback is
  // neither left hanging nor answered twice.
  EXPECT_EQ(calls, 1) << "the caller's block is released";
  EXPECT_FALSE(result);
}

// A collected milestone that names a bundle has the shop look for it; one without does not.
TEST_F(MilestoneModelTest, ACollectedMilestoneWithABundleAsksTheShopForIt) {
  testing_support::HookSnapshot<MilestoneShopHooks> hooks;
  int asked = 0;
  MilestoneShopHooks::Get().checkForNewBundles = [&] { ++asked; };
  for (const char* bundle : {"", "MilestoneBundle"}) {
    SCOPED_TRACE(bundle);
    Json current = Milestone(1, {{"TapXTimes", Objective(2, 2)}});
    // Set on the milestone being collected. The reply's next milestone names no bundle, so the
    // handler has to take the bundle from the old one before it is replaced.
    current["bundle_id"] = bundle;
    milestones->ParseMilestonesData(Reply(current));
    // Cleared after the parse, so that only the collect can account for a request to the shop.
    asked = 0;
    milestones->HandleCollectReply(ServerResponse(Reply(Milestone(2, {{"TapXTimes", Objective(0, 9)}}))));
    EXPECT_EQ(asked, *bundle ? 1 : 0);
  }
  // Puts the slots back while the counter still exists, since the replaced slot holds a reference
  // to it.
  hooks.Restore();
}

}  // namespace
