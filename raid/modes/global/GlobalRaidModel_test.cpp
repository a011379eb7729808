// The global raid's model on documents of its own and a clock the test moves: the state read
// from the server's dictionaries, the progress and phases derived from it, the contribution
// tiers, the attack data and target plans, and the activity feed's spacing, back-off and names.
#include "raid/modes/global/GlobalRaidModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "platform/ui/RichText.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;
using Phase = GlobalRaidPhase;

// Phase 0 lists one unknown area beside a known one. The last row repeats phase 1 with a goal of
// 3, so reading it by mistake would show up as 3 instead of 500.
constexpr const char* kLevels =
    "HolidayEventID,Phase,AreaID,EnemyIDs,HasArmor,TargetingType,NumberOfGoraksToDefeat,"
    "MaximumBonusDamageOnSubmissions,RaidLevelGorakHPMult\n"
    "Winter,0,\"Area1,Nowhere\",\"Enemy1,Enemy2\",False,RandomOnSpawn,100,1.5,0\n"
    "Winter,1,Area2,Enemy3,True,None,500,2,0\n"
    "Winter,2,AreaGlobalBoss,EnemyGlobalBoss,True,Pattern,1,2.5,0\n"
    "Winter,1,Area2,Enemy3,,None,3,2,0\n";  // a missing cell: dropped
// Phase 1 has no row here, which gives the tests a phase without a reward.
constexpr const char* kRewards =
    "HolidayEventID,Phase,HolidayReward\nWinter,0,Diamonds:100\nWinter,2,Diamonds:500\n";
// The last threshold needs more than 32 bits, so a damage value cut to an int would land in the
// wrong tier.
constexpr const char* kSolo =
    "HolidayEventGlobalRaidSoloContributionRewardIndex,GlobalRaidDamageRequired,RewardString,"
    "RaidCard,Shards\n0,1000,Diamonds:1,0,1\n1,5000,Diamonds:2,0,1\n2,6000000000000,Diamonds:3,0,1\n";
// Times count down, so 28 comes before 21. Each row yields two actions, the strike at Time and its
// warning WarningDuration earlier: row one gives 29 and 28, row two 22 and 21.
constexpr const char* kZones =
    "AttackNumber,Time,TargetPartID,DurationActive,WarningDuration\n"
    "1,28,Head,6,1\n1,21,Chest,6,1\n2,28,LeftArm,6,1\n3,28,RightLeg,6,1\n";
// DestroyedOn is a fraction of the boss's health, and a part is gone once the health is below it.
constexpr const char* kDestroy = "Part,DestroyedOn\nArmorHead,0.75\nArmorChestUpper,0.5\n";

// Kept outside the fixture because FakeUtc is a plain function and cannot reach the fixture's
// members. SetUp gives it a new start for each test, so time moved by one test does not leak into
// the next.
std::int64_t g_ticks = 0;
std::int64_t FakeUtc() { return g_ticks; }

// Gives each test a fresh model fed from the tables above, with the event fixed to "Winter" and
// the clock to noon on 10 January 2027. Tests then drive it through ParseStateDictionary and
// Advance alone, without a server.
class GlobalRaidModelTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    g_ticks = DateTime(2027, 1, 10, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(&FakeUtc);
    GlobalRaidHooks::Get().currentHolidayEventId = [] { return std::optional<std::string>("Winter"); };
    GlobalRaidHooks::Get().isGlobalRaidEvent = [] { return true; };
    model = platform::GameObject::Create("GlobalRaidModel")->AddComponent<GlobalRaidModel>();
    model->showAlert = [this](const std::string& title, const std::string&) { alerts.push_back(title); };
    auto doc = [](const char* name, const char* text) { return InfoDocs::ParseInfoDoc(name, text); };
    const InfoDoc level = doc("HolidayEventGlobalRaidLevelInfo", kLevels);
    const InfoDoc reward = doc("HolidayEventGlobalRaidRewardInfo", kRewards);
    const InfoDoc solo = doc("HolidayEventGlobalRaidSoloContributionRewards", kSolo);
    const InfoDoc zones = doc("HolidayEventGlobalRaidTargetZoneInfo", kZones);
    const InfoDoc order = doc("HolidayEventGlobalRaidPartDestroyOrder", kDestroy);
    model->ReadDocuments(&level, &reward, &solo, &zones, &order);
  }
  // The model goes first, while the fake clock and the hooks it was made with are still in place.
  // The clock, hooks and server values are global, so each must be put back before another test
  // runs.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(model->gameObject());
    DateTime::SetUtcClockForTesting(nullptr);
    hooks_.Restore();
    values_.Restore();
    RaidFixture::TearDown();
  }
  static DateTime At(int day, int hour) { return DateTime(2027, 1, day, hour, 0, 0, DateTimeKind::Utc); }
  // A tick is a hundred nanoseconds, ten million to the second. The cast drops a fraction of a
  // tick: Advance(4.9) adds 49,000,000 and Advance(0.1) another 1,000,000, together exactly five
  // seconds.
  void Advance(double seconds) { g_ticks += static_cast<std::int64_t>(seconds * 1e7); }
  // A fighting event from the 9th to the 16th, closing on the 17th.
  Json State(int phase, double current, double total) {
    // The next attack time lies an hour before the fixture's clock, so this state has no cooldown
    // running unless a test overwrites it.
    return Json{{"current_phase", phase},
                {"start_date", "2027-01-09T00:00:00Z"},
                {"end_date", "2027-01-16T00:00:00Z"},
                {"display_end_date", "2027-01-17T00:00:00Z"},
                {"current_hp", current},
                {"total_hp", total},
                {"attack_status",
                 {{"attacks_remaining", 3}, {"attacks_reset_time", "2027-01-11T00:00:00Z"},
                  {"next_attack_time", "2027-01-10T11:00:00Z"}}}};
  }

  GlobalRaidModel* model = nullptr;
  std::vector<std::string> alerts;

 private:
  // Both snapshots are members, so they are built with the fixture, before SetUp replaces a hook
  // or a test changes a server value.
  testing_support::HookSnapshot<GlobalRaidHooks> hooks_;
  testing_support::ValueSnapshot values_{ServerVarsModel::globalRaidNextAttackBufferSecs,
                                         ServerVarsModel::globalRaidMaxGoraksPerAttack};
};

// Health left is rounded up to whole hundredths: 655 of 1000 shows as 0.66, with 34 of the 100
// beaten. Rounding up keeps a boss with 1.5 health at 0.01, so zero is shown only for a real
// victory.
TEST_F(GlobalRaidModelTest, ProgressAndPhasesFollowTheServersState) {
  struct Case {
    const char* name;
    Json state;
    Phase phase;
    float progress;
    int64_t defeated;
    bool victory, ended;
  } cases[] = {
      {"army, a third beaten", State(0, 655, 1000), Phase::Army, 0.66f, 34, false, false},
      {"elite untouched", State(1, 1000, 1000), Phase::Elite, 1.0f, 0, false, false},
      {"boss all but beaten: rounded up", State(2, 1.5, 1000), Phase::Boss, 0.01f, 0, false, false},
      {"boss beaten", State(2, 0, 1000), Phase::Boss, 0.0f, 1, true, true},
  };
  // The rows share one model and their order matters: the last leaves it in the boss phase, which
  // the out-of-range check after the loop relies on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->ParseStateDictionary(c.state);
    EXPECT_EQ(model->CurrentPhase, c.phase);
    EXPECT_FLOAT_EQ(model->ProgressPercent(), c.progress);
    EXPECT_EQ(model->GetGoraksDefeated(), c.defeated);
    EXPECT_EQ(model->IsVictory(), c.victory);
    EXPECT_EQ(model->IsEnded(), c.ended);
    EXPECT_EQ(model->IsRewardCollectionPhase(), c.ended);
    EXPECT_TRUE(model->IsEventRunning());
  }
  // A phase out of range keeps the phase; a dictionary without the key is the army.
  model->ParseStateDictionary(Json{{"current_phase", -1}});
  EXPECT_EQ(model->CurrentPhase, Phase::Boss);
  model->ParseStateDictionary(Json{{"current_hp", 10}});
  EXPECT_EQ(model->CurrentPhase, Phase::Army);
  // Had the incomplete phase 1 row been read, it could have replaced the goal of 500 with its own
  // 3.
  EXPECT_EQ(model->GetTotalGoraks(Phase::Elite), 500) << "the row with a missing cell was dropped";
}

// An empty reply differs from one that merely lacks current_phase: a dictionary with other keys
// falls back to the army, while a null or an empty one changes nothing. Listeners are still told
// each time, hence three updates for three calls.
TEST_F(GlobalRaidModelTest, AFailedRefreshWithoutABodyKeepsThePhaseAndEverythingElse) {
  int updates = 0;
  platform::Connection c = model->GlobalRaidInfoUpdatedDelegate.Connect([&] { ++updates; });
  model->ParseStateDictionary(State(2, 400, 1000));
  model->ParseStateDictionary(Json());  // what a lost connection leaves
  model->ParseStateDictionary(Json::object());
  EXPECT_EQ(model->CurrentPhase, Phase::Boss);
  EXPECT_EQ(model->CurrentHealth, 400);
  EXPECT_EQ(model->CurrentAttacks, 3);
  EXPECT_EQ(updates, 3) << "raised after every reply";
}

// Statuses are stored by phase index. The second list has two entries, so it overwrites army and
// elite and leaves the boss as collected from the first list.
TEST_F(GlobalRaidModelTest, RewardStatusesAndDamageBeyond32Bits) {
  model->ParseStateDictionary(Json{{"rewards", Json::array({"collected", "collected", "collected"})}});
  model->ParseStateDictionary(Json{{"rewards", Json::array({"available", "locked"})},
                                   {"player_damage", 6000000000001LL}});
  EXPECT_FALSE(model->HasCollectedReward(Phase::Army));
  EXPECT_TRUE(model->HasCollectibleRewards());
  EXPECT_TRUE(model->HasCollectedReward(Phase::Boss)) << "beyond a shorter list the status stays";
  // One above the top threshold of 6,000,000,000,000, so the current tier is index 2 and there is
  // no next one.
  EXPECT_EQ(model->PlayerDamage, 6000000000001LL);
  ASSERT_NE(model->GetCurrentSoloContributionRewardInfo(), nullptr);
  EXPECT_EQ(model->GetCurrentSoloContributionRewardInfo()->rewardIndex, 2);
  EXPECT_EQ(model->GetNextSoloContributionRewardInfo(), nullptr);
  // 1500 lies between the thresholds 1000 and 5000, so tier 0 is reached and tier 1 comes next.
  // Damage of 10 is below the first threshold and has a next tier but no current one.
  model->ParseStateDictionary(Json{{"player_damage", 1500}});
  EXPECT_EQ(model->GetCurrentSoloContributionRewardInfo()->rewardIndex, 0);
  EXPECT_EQ(model->GetNextSoloContributionRewardInfo()->rewardIndex, 1);
  model->ParseStateDictionary(Json{{"player_damage", 10}});
  EXPECT_EQ(model->GetCurrentSoloContributionRewardInfo(), nullptr);
  EXPECT_EQ(model->GetNextSoloContributionRewardInfo()->rewardIndex, 0);
  EXPECT_EQ(model->GetReward(Phase::Boss).value_or(""), "Diamonds:500");
  EXPECT_FALSE(model->GetReward(Phase::Elite));
}

// didUpdateShop is static and outlives the model, so the test clears it at the start to be
// independent of earlier tests and again at the end for later ones.
TEST_F(GlobalRaidModelTest, AVictoryIsMarkedOnceARunAndSaved) {
  GlobalRaidModel::didUpdateShop = false;
  model->ParseStateDictionary(State(2, 0, 1000));
  EXPECT_EQ(model->lastEventCompleted, "Winter");
  EXPECT_TRUE(GlobalRaidModel::didUpdateShop);
  // A later event's victory in the same run is not marked again.
  GlobalRaidHooks::Get().currentHolidayEventId = [] { return std::optional<std::string>("Spring"); };
  model->ParseStateDictionary(State(2, 0, 1000));
  EXPECT_EQ(model->lastEventCompleted, "Winter");
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  // Cleared between saving and loading, so the name checked below can only have come from the
  // dictionary.
  model->lastEventCompleted.clear();
  model->LoadFromSaveDict(saved);
  EXPECT_EQ(model->lastEventCompleted, "Winter");
  GlobalRaidModel::didUpdateShop = false;
}

// With a cooldown ending at 12:00:30 and a buffer of 1 second, attacks open at 12:00:29. The clock
// starts at 12:00:00, so 28 seconds is still too early and 29 is accepted.
TEST_F(GlobalRaidModelTest, TheCooldownLessItsBufferGatesAnAttack) {
  ServerVarsModel::globalRaidNextAttackBufferSecs = 1;
  Json state = State(0, 500, 1000);
  state["attack_status"]["next_attack_time"] = "2027-01-10T12:00:30Z";
  model->ParseStateDictionary(state);
  EXPECT_FALSE(model->CanAttack());
  Advance(28);
  EXPECT_FALSE(model->CanAttack());
  Advance(1);
  EXPECT_TRUE(model->CanAttack()) << "at the cooldown's end less one second";
  // An hour past end_date with 500 health left: the fight is over without a victory, so it counts
  // as a defeat.
  g_ticks = At(16, 1).Ticks();
  EXPECT_FALSE(model->CanAttack()) << "after the end time";
  EXPECT_TRUE(model->IsDefeat());
}

TEST_F(GlobalRaidModelTest, AttackDataAndTargetPlans) {
  // Elite has 500 to defeat and none are beaten yet, so the sequence length of 120 comes from this
  // cap.
  ServerVarsModel::globalRaidMaxGoraksPerAttack = 120;
  model->ParseStateDictionary(State(1, 500000, 500000));
  std::unique_ptr<RaidData> elite = model->GetNewGlobalRaidData();
  ASSERT_TRUE(elite);
  EXPECT_EQ(elite->Type, RaidType::Global);
  EXPECT_EQ(elite->Sequence->size(), 120u);
  model->ParseStateDictionary(State(0, 1000, 1000));
  std::unique_ptr<RaidData> army = model->GetNewGlobalRaidData();
  ASSERT_TRUE(army);
  EXPECT_EQ(army->Area, RaidArea::Area1) << "an unknown area name is dropped";

  // The boss at half its health: a part that goes at 0.75 is gone, one at 0.5 is not.
  model->ParseStateDictionary(State(2, 500, 1000));
  const Json parts = model->GenerateBossParts(true, 0.5);
  // Returns -1 for a part that is absent, so a missing part cannot pass for a destroyed one with 0
  // health.
  auto health = [&](const char* part) {
    for (const Json& p : parts)
      if (p["part_id"] == part) return p["current_hp"].get<double>();
    return -1.0;
  };
  EXPECT_EQ(health("ArmorHead"), 0);
  // The health equals this part's DestroyedOn of 0.5 exactly, which pins the comparison as strict:
  // the part still has its full 1000.
  EXPECT_EQ(health("ArmorChestUpper"), 1000);
  std::unique_ptr<RaidData> boss = model->GetNewGlobalRaidData();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->CurrentGorakLord->CurrentHP(), 500);

  // Three plans: 3 attacks left is plan 1, 1 left plan 3, 5 left an empty plan.
  struct Plan { int attacks, number; size_t actions; } plans[] = {{3, 1, 4}, {1, 3, 2}, {5, -1, 0}};
  // Attacks left count down while plan numbers count up. Plan 1 has two zone rows and so four
  // actions, plan 3 one row and two. With no matching plan the result is still a valid pointer, to
  // a plan numbered -1.
  for (const Plan& p : plans) {
    SCOPED_TRACE(p.attacks);
    model->CurrentAttacks = p.attacks;
    GlobalRaidTargetSequenceInfo* plan = model->GetTargetSequenceInfo(*boss->CurrentGorakLord);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->AttackNumber, p.number);
    EXPECT_EQ(plan->ActionList.size(), p.actions);
  }
  EXPECT_EQ(model->targetSequenceInfo.size(), 3u) << "asking for a missing plan adds none";
  // A copy, so sorting it leaves the model's own plan in its order. Sorting puts the highest
  // timestamp first because fight time runs down.
  GlobalRaidTargetSequenceInfo first = model->targetSequenceInfo[1];
  first.SortActionsList();
  EXPECT_FLOAT_EQ(first.ActionList.front().Timestamp, 29);  // the first warning
  EXPECT_FLOAT_EQ(first.ActionList.back().Timestamp, 21);
}

// Adds a feed whose requests never leave the test. Each one is recorded in sent and its callback
// held in pending until Answer delivers a reply, so a test decides when and how the server
// responds.
class GlobalRaidFeedTest : public GlobalRaidModelTest {
 protected:
  void SetUp() override {
    GlobalRaidModelTest::SetUp();
    model->ParseStateDictionary(State(0, 500, 1000));
    feed = platform::GameObject::Create("Feed")->AddComponent<GlobalRaidActivityFeed>();
    feed->request = [this](int last, std::function<void(const ServerResponse&)> done) {
      sent.push_back(last);
      pending = std::move(done);
    };
    // Forget what the feed asked of the real server when it was enabled.
    feed->waitingForMessages = false;
    feed->earliestTimeCanGetMessages = DateTime::MinValue;
  }
  // The feed is destroyed before the base class destroys the model it was set up beside.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(feed->gameObject());
    GlobalRaidModelTest::TearDown();
  }
  // The callback is moved out and pending cleared before the call. If the callback sends another
  // request, the new one is then stored without being wiped afterwards. Needs a request to be
  // outstanding.
  void Answer(ServerResponse reply) {
    auto done = std::move(pending);
    pending = nullptr;
    done(reply);
  }
  static ServerResponse Refused(Json extra) {
    ServerResponse reply;
    reply.IsSuccess = false;
    reply.ErrorCode = "429";
    reply.ErrorExtra = std::move(extra);
    return reply;
  }

  GlobalRaidActivityFeed* feed = nullptr;
  std::vector<int> sent;
  std::function<void(const ServerResponse&)> pending;
};

// Each accepted request needs the earlier one answered and the wait over. The normal spacing is 5
// seconds: refused at 4.9, sent at 5. The timestamp 7 from the first reply is passed along with
// the second request.
TEST_F(GlobalRaidFeedTest, RequestsAreSpacedAndA429PushesTheNextBackByItsWait) {
  feed->GetAndAddMessagesFromServer();
  ASSERT_EQ(sent, std::vector<int>{-1}) << "the first request has no timestamp";
  feed->GetAndAddMessagesFromServer();
  EXPECT_EQ(sent.size(), 1u) << "one at a time";
  Answer(ServerResponse(Json{{"activity_feed", Json::array({Json{{"player_name", "A"}}, 5})},
                             {"timestamp", 7}}));
  EXPECT_EQ(feed->messagePool.size(), 2u) << "an entry that is no dictionary reads as empty";
  Advance(4.9);
  feed->GetAndAddMessagesFromServer();
  EXPECT_EQ(sent.size(), 1u) << "within the spacing";
  Advance(0.1);
  feed->GetAndAddMessagesFromServer();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], 7);
  struct Wait { const char* name; Json extra; double seconds; } waits[] = {
      {"the server's wait", Json{{"wait", 30}}, 30}, {"no wait given", Json::object(), 10}};
  // Each pass answers the request the previous one left open, the first pass using the one sent
  // just above. Half a second short of the wait nothing is sent; at 30, or 10 without a given
  // wait, the next goes out.
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.name);
    Answer(Refused(w.extra));
    const size_t before = sent.size();
    Advance(w.seconds - 0.5);
    feed->GetAndAddMessagesFromServer();
    EXPECT_EQ(sent.size(), before);
    Advance(0.5);
    feed->GetAndAddMessagesFromServer();
    EXPECT_EQ(sent.size(), before + 1);
  }
}

// Tags inside a player or clan name must appear as plain characters and not style the message. The
// clan brings its own trailing space, so leaving it out leaves no gap before the name.
TEST_F(GlobalRaidFeedTest, NamesShowAsWrittenAndAMissingClanLeavesNoBlank) {
  // Parses the message as rich text and joins the text of its runs, giving what a reader would see
  // rather than the escaped source.
  auto shown = [](const std::string& text) {
    std::string out;
    for (const platform::RichTextRun& run : platform::RichText::Parse(text, 10)) out += run.text;
    return out;
  };
  ActivityFeedData hostile;
  hostile.playerName = "<color=red>Boss</color>";
  hostile.clanName = "<b>Clan";
  hostile.damage = ZVDouble(1500.0);
  const std::string text = GlobalRaidActivityFeed::FormatMessage(hostile, "{0}{1} dealt {2}!");
  EXPECT_EQ(shown(text), "<b>Clan <color=red>Boss</color> dealt 1.50K!") << text;
  ActivityFeedData alone;
  alone.playerName = "Solo";
  EXPECT_EQ(shown(GlobalRaidActivityFeed::FormatMessage(alone, "{0}{1} dealt {2}!")), "Solo dealt 0!");
}

}  // namespace

// A message's shown text sits a step below the size its sizer fitted: nine tenths, cut to whole
// hundredths (a product that is a whole number of them keeps it).
TEST(GlobalRaidFeedTextTest, TheShownSizeIsAStepBelowTheFittedOne) {
  struct Case {
    float fitted, shown;
  };
  // 0.145 gives 0.1305 and is cut to 0.13. For 0.1 and 0.2 the products are exactly 9 and 18
  // hundredths, where a float a hair too small would be cut to 8 or 17.
  const Case cases[] = {{0.145f, 0.13f}, {0.1f, 0.09f}, {0.078f, 0.07f}, {0.2f, 0.18f}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fitted);
    EXPECT_NEAR(GlobalRaidActivityFeedListItem::ShownFontSize(c.fitted), c.shown, 1e-6f);
  }
}
