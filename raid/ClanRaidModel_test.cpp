/*
 * Feeds the clan raid model hand-built server replies or directly set fields and checks what it
 * then reports. Each test starts from a fresh clan model and raid model and a clan with default
 * values. Replies go through UpdateRaidInfoFromDict, while the notification and timer tests write
 * the state, attacks and times themselves so that every row of a case table starts from known
 * values. Times are set relative to the current clock, so comparisons of remaining seconds allow a
 * small tolerance or use fractions that round up. The last tests cover the static text parsers,
 * the tier ladder and the joining of special-card bonuses with the bonus engine.
 */
#include "raid/ClanRaidModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "foundation/ZVTime.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

class ClanRaidModelTest : public raid_test::RaidFixture {
 protected:
  // The default clan makes the player a member. The ladder test later writes its highest tier and
  // level, and the tests of leaving reset it.
  void SetUp() override {
    RaidFixture::SetUp();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    model = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    clans->myClan = Clan{};
  }
  // Teardown runs in reverse order of setup, and the objects are destroyed at once, so the next
  // test can create its own singletons without meeting these.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(model->gameObject());
    platform::GameObject::DestroyImmediate(clans->gameObject());
    RaidFixture::TearDown();
  }

  // An active raid of the ladder's first level with one lord.
  static Json Reply(const char* state, int tier = 1, int level = 1) {
    // One lord serves as both the blueprint and the current lord, so the two parts of the reply
    // agree with the sequence and its index 0.
    const Json lord = Blueprint(100, 10, 0, "Enemy1");
    return Json{{"clan_raid", {{"tier", tier}, {"level", level}, {"raid_id", 7}, {"state", state},
                               {"max_potential_raid_attacks", 12},
                               {"bonuses", Json::array({Json{{"BonusType", "BurstDamage"}, {"BonusAmount", 0.2}}})}}},
                {"player_raid", {{"is_participating", true}, {"attacks_remaining", 2},
                                 {"attacks_reset_time", ZVTime::currentTimeUTC().AddHours(5)},
                                 {"recent_skills", {{"skill_ids", Json::array({"MoonBeam"})}}}}},
                {"gorak_lords", {{"blueprints", Json::array({lord})}, {"sequence", Json::array({"Enemy1"})},
                                 {"currentIndex", 0}, {"current", lord},
                                 {"target_states", {{"Enemy2", "21000003"}}}}}};
  }

  ClanModel* clans = nullptr;
  ClanRaidModel* model = nullptr;
};

TEST_F(ClanRaidModelTest, AnActiveRaidReplyFillsTheRaidAndTheAttacksResetTimeReachesTheServerState) {
  // The state is sent in capitals here and as "Active" in other tests; both must give
  // RaidState::Active.
  const Json reply = Reply("ACTIVE");
  model->UpdateRaidInfoFromDict(&reply);
  EXPECT_EQ(model->GetRaidState(), RaidState::Active);
  EXPECT_TRUE(model->IsRaidDataValid);
  EXPECT_EQ(model->RaidID(), 7);
  EXPECT_EQ(model->AttacksRemaining(), 2);
  EXPECT_EQ(model->ClanRaidData->RaidAreaBonuses.size(), 1u);
  // The reply names no area, so a value other than None shows that the model found the area by
  // itself.
  EXPECT_NE(model->ClanRaidData->Area, RaidArea::None);
  EXPECT_TRUE(model->usedCardIDs.contains(RaidCardID::MoonBeam));
  EXPECT_TRUE(model->CanPlayerAttack(false));
  EXPECT_EQ(ServerGameState::Get().clanRaidAttacksResetTime(), model->AttacksResetTime);
  EXPECT_GT(model->AttacksResetTime, DateTime());
  // The marks "21000003" are read in ExpectedServerPartOrder: the first digit 2 is Head as Target,
  // the second digit 1 is Chest as Avoid, and the eighth digit 3 is LeftFinger as Warn.
  const auto& marks = *model->ClanRaidData->MonsterTargetInfo.at(RaidEnemy::Enemy2);
  EXPECT_EQ(marks.at(RaidEnemyTargetPart::Head), RaidEnemyTargetType::Target);
  EXPECT_EQ(marks.at(RaidEnemyTargetPart::Chest), RaidEnemyTargetType::Avoid);
  EXPECT_EQ(marks.at(RaidEnemyTargetPart::LeftFinger), RaidEnemyTargetType::Warn);

  // Closed: inactive, the bonuses and area kept; a level without a row keeps the state.
  const RaidArea area = model->ClanRaidData->Area;
  Json closed = Reply("closed");
  // With the key missing altogether, the one bonus from the first reply has to survive; a missing
  // list does not mean an empty one.
  closed["clan_raid"].erase("bonuses");
  model->UpdateRaidInfoFromDict(&closed);
  EXPECT_EQ(model->GetRaidState(), RaidState::Inactive);
  EXPECT_EQ(model->ClanRaidData->Area, area);
  EXPECT_EQ(model->ClanRaidData->RaidAreaBonuses.size(), 1u);
  EXPECT_FALSE(model->CanPlayerAttack(false));
  // The reply says Active, but the state stays Inactive from the closed reply before it, while the
  // level number 999 is stored all the same. A reader of Level therefore can't assume that a row
  // exists for it.
  const Json missing = Reply("Active", 1, 999);
  model->UpdateRaidInfoFromDict(&missing);
  EXPECT_EQ(model->GetRaidState(), RaidState::Inactive);
  EXPECT_EQ(model->ClanRaidData->Level, 999);

  // Leaving the clan: an empty reply leaves the player without attacks or cards.
  model->UpdateRaidInfoFromDict(nullptr);
  EXPECT_EQ(model->AttacksRemaining(), 0);
  EXPECT_FALSE(model->IsParticipating);
  EXPECT_TRUE(model->usedCardIDs.empty());
}

// Whoever shows the refresh cooldown learns of every new last refresh time, with the time kept.
TEST_F(ClanRaidModelTest, EveryWriteOfTheLastRefreshTimeIsAnnounced) {
  std::vector<DateTime> told;
  auto c = model->LastRefreshTimeChangedDelegate.Connect([&](const DateTime& t) { told.push_back(t); });
  const Json reply = Reply("Active");
  model->UpdateRaidInfoFromDict(&reply);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.back(), model->LastRefreshTime());
  // The two stamps must match exactly after a full reply, not just closely. Failed attempts move
  // only the last refresh time, which is why the model keeps both.
  EXPECT_EQ(model->LastSuccessfulRefreshTime, model->LastRefreshTime());
  model->UpdateRaidInfoFromDict(nullptr);
  EXPECT_EQ(told.size(), 2u) << "an empty reply is a refresh too";
  // Five minutes back is 300 seconds; the tolerance of 5 covers the time that passes between
  // writing the stamp and reading its age.
  const DateTime older = ZVTime::currentTimeUTC().AddMinutes(-5);
  model->SetLastRefreshTime(older);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told.back(), older);
  EXPECT_NEAR(model->SecondsSinceLastRefresh(), 300, 5);
  model->UpdateLastRefreshTime();
  ASSERT_EQ(told.size(), 4u) << "a failed attempt's stamp is announced as well";
  EXPECT_LT(model->SecondsSinceLastRefresh(), 5);
}

TEST_F(ClanRaidModelTest, LeavingTheClanForgetsItsRaidAttacks) {
  engine_.Step();  // the model starts and listens to the clan
  const Json reply = Reply("Active");
  model->UpdateRaidInfoFromDict(&reply);
  ASSERT_EQ(model->AttacksRemaining(), 2);
  // The clan is cleared before the event is sent, so a listener that looks at myClan already finds
  // the player outside.
  clans->myClan.reset();
  clans->ClanJoinedOrLeftDelegate.Invoke(nullptr);
  EXPECT_EQ(model->AttacksRemaining(), 0);
  EXPECT_TRUE(model->ClanRaidData->Sequence->empty());
  // Passing true forgives raid data that has not been refreshed, yet it must not open an attack
  // for a player who has left.
  EXPECT_FALSE(model->CanPlayerAttack(true));
}

TEST_F(ClanRaidModelTest, TheDeviceIsToldWhenAttacksComeBackOrWouldGoUnused) {
  const Json reply = Reply("Active");
  model->UpdateRaidInfoFromDict(&reply);
  model->AttacksResetTime = ZVTime::currentTimeUTC().AddSeconds(7200);
  // The expected times add the server's reset delay to the 7200 seconds, and the reminder about
  // unused attacks comes a number of minutes before that. With a delay of 10 seconds and a lead of
  // 30 minutes, they would be 7210 and 7210 - 1800 = 5410.
  const double reset = 7200.0 + ServerVarsModel::raidAttackResetDelay;
  const double early = 60.0 * ServerVarsModel::minutesBeforeRaidAttackIncompleteNotification;
  struct Case {
    const char* name;
    RaidState state;
    bool participating;
    int attacks;
    std::optional<double> back, unused;
  };
  // At most one of the two notifications applies: spent attacks give the time they come back, and
  // attacks left give the reminder. A player who takes no part, or a raid being finalized, gives
  // neither.
  const Case cases[] = {
      {"attacks spent", RaidState::Active, true, 0, reset, std::nullopt},
      {"attacks left", RaidState::Active, true, 2, std::nullopt, reset - early},
      {"not taking part", RaidState::Active, false, 0, std::nullopt, std::nullopt},
      {"raid over", RaidState::Finalization, true, 0, std::nullopt, std::nullopt},
  };
  // The times are asked for through the notification sources instead of the model's own methods,
  // so the link between the two is tested as well.
  NotificationSources& sources = NotificationSources::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->SetRaidState(c.state);
    model->IsParticipating = c.participating;
    model->SetAttacksRemaining(c.attacks);
    const std::optional<double> back = sources.secondsToRaidAttacks();
    const std::optional<double> unused = sources.secondsToRaidAttacksIncomplete();
    ASSERT_EQ(back.has_value(), c.back.has_value());
    ASSERT_EQ(unused.has_value(), c.unused.has_value());
    if (back) {
      EXPECT_NEAR(*back, *c.back, 2.0);
    }
    if (unused) {
      EXPECT_NEAR(*unused, *c.unused, 2.0);
    }
  }
}

// The eligibility timer waits for the next attack or the attacks' reset, whichever comes first
// while attacks remain, the reset otherwise, the raid's start while preparing; it tells at once
// when the player may attack and waits for nothing in other states.
TEST_F(ClanRaidModelTest, TheEligibilityTimerWaitsForTheNextMomentTheAttackOpens) {
  // All the rows share one clock reading. The fractions in the table leave room for the clock to
  // move on: 90.2 still rounds up to 91 if a tenth of a second has passed.
  const DateTime now = ZVTime::currentTimeUTC();
  struct Case {
    const char* name;
    RaidState state;
    int attacks;
    double toNextAttack, toReset, toStart;
    std::optional<int> wait;
    bool firedAtOnce;
  };
  // Waits round up to whole seconds, 90.2 to 91 and 30.5 to 31, so the timer can't fire before the
  // moment it waits for. A moment already passed gives no wait and one immediate call instead.
  const Case cases[] = {
      {"next attack first", RaidState::Active, 2, 90.2, 3599.5, 0, 91, false},
      {"reset first", RaidState::Active, 2, 5000, 3599.5, 0, 3600, false},
      {"no attacks left", RaidState::Active, 0, 90.2, 3599.5, 0, 3600, false},
      {"attack open now", RaidState::Active, 2, -5, 3599.5, 0, std::nullopt, true},
      {"reset passed", RaidState::Active, 0, 90.2, -10, 0, std::nullopt, true},
      {"preparing", RaidState::Preparation, 0, 0, 3599.5, 30.5, 31, false},
      {"raid over", RaidState::Finalization, 2, 90.2, 3599.5, 0, std::nullopt, false},
  };
  int fired = 0;
  const platform::Connection listen =
      model->OnRaidAttackEligibilityTimerEndDelegate.Connect([&fired] { ++fired; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->IsParticipating = true;
    model->IsRaidDataValid = true;
    model->SetRaidState(c.state);
    model->SetAttacksRemaining(c.attacks);
    model->NextAttackTime = now.AddSeconds(c.toNextAttack);
    // The model adds the server's delays to these times. Taking them off first makes toReset and
    // toStart the exact seconds the timer should see.
    model->AttacksResetTime = now.AddSeconds(c.toReset - ServerVarsModel::raidAttackResetDelay);
    model->ActiveAtUTC = now.AddSeconds(c.toStart - ServerVarsModel::raidPrepTimerDelay);
    fired = 0;
    model->InvokeNextAvailableAttackTime();
    EXPECT_EQ(model->NextAttackEligibilityCheckSeconds(), c.wait);
    EXPECT_EQ(fired, c.firedAtOnce ? 1 : 0);
    // The pending call is found by its method name as text, so a renamed method needs the same
    // change here.
    EXPECT_EQ(model->IsInvoking("FireOnRaidAttackEligibilityTimerEndDelegate"), c.wait.has_value());
  }
  // At most one call waits: arming again replaces it, and it fires once when due.
  model->SetRaidState(RaidState::Active);
  model->SetAttacksRemaining(2);
  // A wait of 2.5 seconds rounds up to 3: nothing has fired after 2.9 seconds, one call has come
  // by 3.1, and five more seconds add none. Arming twice would show as a count of 2 if the first
  // call were still waiting.
  model->NextAttackTime = now.AddSeconds(2.5);
  model->InvokeNextAvailableAttackTime();
  model->InvokeNextAvailableAttackTime();
  fired = 0;
  engine_.Step(1, 2.9);
  EXPECT_EQ(fired, 0);
  engine_.Step(1, 0.2);
  EXPECT_EQ(fired, 1);
  engine_.Step(1, 5.0);
  EXPECT_EQ(fired, 1);
  // Times the server never sent look again at once rather than overflowing the count.
  for (const RaidState state : {RaidState::Active, RaidState::Preparation}) {
    model->SetRaidState(state);
    model->SetAttacksRemaining(0);
    model->AttacksResetTime = DateTime();
    model->ActiveAtUTC = DateTime();
    // A time never set gives a wait of zero, unlike the "reset passed" row above, where a real
    // time in the past gives no wait because the listeners are told at once.
    EXPECT_EQ(model->NextAttackEligibilityCheckSeconds(), 0);
  }
}

TEST_F(ClanRaidModelTest, TargetStringsHoldEightMarksOfZeroToThree) {
  struct Case {
    const char* text;
    bool parses;
  };
  // The bad texts sit right at the limits: seven and nine digits, the mark 4 just above the
  // highest, and the characters '/' and ':' that stand directly before '0' and after '9' in ASCII.
  for (const Case& c : {Case{"21000003", true}, Case{"00000000", true}, Case{"", false},
                        Case{"2100000", false}, Case{"210000034", false}, Case{"21000004", false},
                        Case{"2100000/", false}, Case{"2100000:", false}, Case{"21x00003", false}}) {
    SCOPED_TRACE(c.text);
    const auto marks = ClanRaidModel::ParseTargetInfo(c.text);
    EXPECT_EQ(marks.has_value(), c.parses);
    if (marks) {
      // Writing the marks back must give the same text, which holds only while reading and writing
      // use the same order of zones.
      EXPECT_EQ(ClanRaidModel::TargetInfoDict2String(*marks), c.text);
    }
  }
  // A zone missing from the map is written as 0, so the text has eight digits even for an empty
  // map.
  EXPECT_EQ(ClanRaidModel::TargetDict2String({}), "00000000");
  // A bad string in a reply leaves the enemy's old marks.
  Json reply = Reply("Active");
  model->UpdateRaidInfoFromDict(&reply);
  reply["gorak_lords"]["target_states"]["Enemy2"] = "2100000";
  // The capture starts after the good reply, so the message it finds can only come from the
  // seven-digit string.
  testing_support::LogCapture logs;
  model->UpdateRaidInfoFromDict(&reply);
  EXPECT_TRUE(logs.Contains("Target Info does not match expected body part length"));
  EXPECT_EQ(model->ClanRaidData->MonsterTargetInfo.at(RaidEnemy::Enemy2)->at(RaidEnemyTargetPart::Head),
            RaidEnemyTargetType::Target);
}

TEST_F(ClanRaidModelTest, OnlyTheNextExistingLevelIsAvailable) {
  const int levelsInTier1 = levels->GetNumberOfLevelsInTier(1);
  // The table below asks for level 3 as an existing level of tier 1, so the tier needs at least
  // three.
  ASSERT_GT(levelsInTier1, 2);
  struct Case {
    int highestTier, highestLevel, tier, level;
    RaidTierLevelState state;
  };
  // With 1.2 as the highest level beaten, 1.3 is open, 1.2 is beaten and 1.4 is locked. Once the
  // last level of tier 1 is beaten, the next one is 2.1. Tiers are compared before levels: 2.3
  // beats the whole of tier 1, however high the level number.
  const Case cases[] = {
      {1, 2, 1, 3, RaidTierLevelState::Available},
      {1, 2, 1, 2, RaidTierLevelState::Beaten},
      {1, 2, 1, 4, RaidTierLevelState::Locked},
      {1, levelsInTier1, 2, 1, RaidTierLevelState::Available},
      // Past the tier's end: no such level, so never open.
      {1, levelsInTier1, 1, levelsInTier1 + 1, RaidTierLevelState::Locked},
      {2, 3, 1, levelsInTier1, RaidTierLevelState::Beaten},
      {2, 3, 3, 1, RaidTierLevelState::Locked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.highestTier << "." << c.highestLevel << " asks " << c.tier << "."
                                    << c.level);
    clans->myClan->highestRaidTier = c.highestTier;
    clans->myClan->highestRaidLevel = c.highestLevel;
    EXPECT_EQ(model->GetStateOfTierLevel(c.tier, c.level), c.state);
  }
  // Without a clan there is no progress to compare with, so even the first level is locked.
  clans->myClan.reset();
  EXPECT_EQ(model->GetStateOfTierLevel(1, 1), RaidTierLevelState::Locked);
}

TEST_F(ClanRaidModelTest, TierLevelTextsReadOnlyTwoWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int tier, level;
  };
  for (const Case& c : {Case{"4.12", true, 4, 12}, Case{"4", false, 1, 0}, Case{"a.b", false, 1, 0},
                        Case{"", false, 1, 0}, Case{"1.2.3", false, 1, 0}}) {
    SCOPED_TRACE(c.text);
    // Both numbers start at -5, a value no case expects, so a failed parse has to write its 1 and
    // 0 and can't just leave them alone.
    int tier = -5, level = -5;
    EXPECT_EQ(ClanRaidModel::TryParseTierLevel(c.text, tier, level), c.ok);
    EXPECT_EQ(tier, c.tier);
    EXPECT_EQ(level, c.level);
  }
}

// The special-card preview: the raid data's amounts of the type (and of no other type) joined
// with the engine's total as the type joins, until the fight has posted the special cards; then
// the engine's own total, whatever the data says.
TEST_F(ClanRaidModelTest, TheSpecialCardPreviewSumsTheRaidsCardsUntilTheFightPostsThem) {
  const BonusType type = BonusType::MirrorForceBoost;
  const double base = static_cast<double>(bonuses->GetBonus(type));
  const bool additive = bonuses->IsBonusAdditive(type);
  // The expected value follows the type's own rule. For a card sum of 0.75 and an engine total of
  // 2, an additive type gives 2.75 and a multiplicative one 1.5; with no engine bonus the sum
  // stands alone.
  auto joined = [&](double sum) { return bonuses->HasBonus(type) ? (additive ? sum + base : sum * base) : sum; };
  EXPECT_DOUBLE_EQ(static_cast<double>(model->GetPreviewSpecialCardBonus(type)), joined(0));
  // Only the two amounts of the asked type count, 0.25 + 0.5 = 0.75. The BurstDamage entry between
  // them would make it 4.75.
  model->ClanRaidData->SpecialCardBonuses = {RaidBonusInfo(type, 0.25), RaidBonusInfo(BonusType::BurstDamage, 4),
                                             RaidBonusInfo(type, 0.5)};
  EXPECT_DOUBLE_EQ(static_cast<double>(model->GetPreviewSpecialCardBonus(type)), joined(0.75));
  // The source name is specialCardBonusIdentifier followed by the type's name. While it is posted,
  // the preview must equal the engine's total and ignore the 0.75, or the cards would count twice;
  // removing the same name brings the old preview back.
  bonuses->ModifyBonus(type, ZVDouble(2), "RaidSpecialCard.MirrorForceBoost", true);
  EXPECT_EQ(model->GetPreviewSpecialCardBonus(type), bonuses->GetBonus(type));
  bonuses->RemoveBonus("RaidSpecialCard.MirrorForceBoost", true);
  EXPECT_DOUBLE_EQ(static_cast<double>(model->GetPreviewSpecialCardBonus(type)), joined(0.75));
}

}  // namespace
