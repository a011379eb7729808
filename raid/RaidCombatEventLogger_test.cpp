/*
 * Checks the attack log's totals and JSON rows, the multiplier that bonuses give a hit, and the
 * dictionary form of an area event. The log tests use a sequence of two enemies and a lookup that
 * makes MentalFocus a support card and any other card a burst. The log and the lookup are shared
 * by the whole process, so the fixture resets the one and restores the other around each test.
 */
#include "raid/RaidCombatEventLogger.h"

#include <gtest/gtest.h>

#include "raid/RaidTestFixture.h"

namespace {

using raid_test::Json;

class RaidLogTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    RaidCombatEventLogger::Reset();
    // Set after Reset, which would clear it. Index 1 is Enemy3, so a row that confused the index
    // with the enemy's number would show.
    RaidCombatEventLogger::SetRaidEnemySequence({RaidEnemy::Enemy1, RaidEnemy::Enemy3});
    saved_ = RaidCombatEventLogger::CardCategory();
    RaidCombatEventLogger::CardCategory() = [](RaidCardID card) {
      return card == RaidCardID::MentalFocus ? RaidSkillCategory::Support : RaidSkillCategory::Burst;
    };
  }
  void TearDown() override {
    RaidCombatEventLogger::CardCategory() = saved_;
    RaidCombatEventLogger::Reset();
    RaidFixture::TearDown();
  }
  static std::shared_ptr<RaidPartDamagedEvent> Tap(RaidEnemyPart part, double dealt) {
    auto e = std::make_shared<RaidTapEvent>(dealt, part, RaidVector2{}, 1);
    // The constructor sets only the base damage; the logger sums DamageDealt, which would
    // otherwise stay 0.
    e->DamageDealt = dealt;
    return e;
  }
  static std::shared_ptr<RaidSkillPartDamageEvent> Card(RaidCardID card, RaidEnemyPart part,
                                                        double dealt) {
    auto e = std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Burst, dealt, part, card);
    e->DamageDealt = dealt;
    return e;
  }

 private:
  std::function<RaidSkillCategory(RaidCardID)> saved_;
};

TEST_F(RaidLogTest, EmptyFightSendsEmptyLists) {
  // With nothing logged the lists are empty arrays, not null.
  EXPECT_EQ(RaidCombatEventLogger::GetAttackLog(), Json::array());
  EXPECT_EQ(RaidCombatEventLogger::GetEventLogJSON(), Json::array());
}

TEST_F(RaidLogTest, AttacksAndEventRows) {
  RaidCombatEventLogger::LogRaidCombatEvent(0, Tap(RaidEnemyPart::ArmorHead, 30));
  RaidCombatEventLogger::LogRaidCombatEvent(1, Tap(RaidEnemyPart::BodyHead, 20));
  RaidCombatEventLogger::LogRaidCombatEvent(1, Tap(RaidEnemyPart::SkeletonHead, 5));
  auto burst = Card(RaidCardID::ImpactAttack, RaidEnemyPart::BodyHead, 7);
  // Logged ahead of the hit itself, this makes ImpactAttack the first card in the summaries and so
  // the first card row.
  RaidCombatEventLogger::LogRaidUnmodifiedDamageEvent(1, *burst);
  RaidCombatEventLogger::LogRaidCombatEvent(1, std::static_pointer_cast<RaidPartDamagedEvent>(burst));
  RaidCombatEventLogger::IncrementProcCount(1, RaidCardID::ImpactAttack);
  RaidCombatEventLogger::IncrementProcCount(0, RaidCardID::ImpactAttack);  // no damage there
  RaidCombatEventLogger::IncrementProcCount(0, RaidCardID::MentalFocus);
  RaidCombatEventLogger::IncrementProcCount(1, RaidCardID::MentalFocus);
  // Three hits of 1 each, two on the body and one on armour, so enemy 1 loses 2 HP to them.
  auto area = std::make_shared<RaidSpatialDamageEvent>(10, RaidCardID::FairyBomb, RaidVector2{}, 2);
  for (RaidEnemyPart p : {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper, RaidEnemyPart::ArmorHead})
    area->EventList.push_back(Card(RaidCardID::FairyBomb, p, 1));
  RaidCombatEventLogger::LogRaidCombatEvent(1, area);

  const Json attacks = RaidCombatEventLogger::GetAttackLog();
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_EQ(attacks[0]["sequence_index"], 0);
  EXPECT_EQ(attacks[0]["damage_log"]["TotalHPReduced"], 0.0);  // armour only
  // Tap 20, burst 7 and one area hit of 1.
  EXPECT_EQ(attacks[1]["damage_log"]["BodyHead"], 28.0);
  // In order: the body tap, the skeleton tap, the burst and the two body hits of the area event.
  EXPECT_EQ(attacks[1]["damage_log"]["TotalHPReduced"], 20 + 5 + 7 + 2.0);
  // Three taps, the burst and the area event, which counts once whatever its hits. The unmodified
  // figure is not an event.
  EXPECT_EQ(RaidCombatEventLogger::Events().size(), 5u);
  EXPECT_EQ(RaidCombatEventLogger::NumberOfTaps(), 3);
  EXPECT_DOUBLE_EQ(RaidCombatEventLogger::TotalDamageFromTaps(), 55);
  EXPECT_DOUBLE_EQ(RaidCombatEventLogger::GetDamageDealtByCard(RaidCardID::FairyBomb), 3);

  const Json events = RaidCombatEventLogger::GetEventLogJSON();
  // Two tap rows, one for ImpactAttack, two for MentalFocus and one for FairyBomb.
  ASSERT_EQ(events.size(), 2u + 1u + 2u + 1u);
  EXPECT_EQ(events[1]["EnemyID"], "Enemy3");
  EXPECT_EQ(events[1]["EventID"], "Tap");
  EXPECT_TRUE(events[1]["CardID"].is_null());
  const Json& impact = events[2];
  EXPECT_EQ(impact["CardID"], "ImpactAttack");
  EXPECT_EQ(impact["SequenceID"], 1);
  EXPECT_EQ(impact["UnmodifiedDamage"]["BodyHead"], 7.0);
  // The proc on enemy 0 is neither added here nor given a row.
  EXPECT_EQ(impact["ProcCount"], 1);
  EXPECT_EQ(events[3]["CardID"], "MentalFocus");
  EXPECT_EQ(events[3]["ProcCount"], 1);
  EXPECT_FALSE(events[3].contains("DamagePerPart"));
  // Passes only if the JSON object keeps its keys in the order they were written; sorted keys
  // would start with CardID.
  std::vector<std::string> keys;
  for (auto it = impact.begin(); it != impact.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"EnemyID", "SequenceID", "EventID", "CardID",
                                            "DamagePerPart", "UnmodifiedDamage", "ProcCount"}));
}

TEST_F(RaidLogTest, UnknownPartIsNotCounted) {
  testing_support::LogCapture logs;
  // 90 stands for a part without a row: one error is logged and no enemy entry appears.
  RaidCombatEventLogger::LogRaidCombatEvent(0, Tap(static_cast<RaidEnemyPart>(90), 30));
  EXPECT_TRUE(RaidCombatEventLogger::GetAttackLog().empty());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
}

// The bonus totals multiply a hit.
TEST_F(RaidLogTest, ApplyBonuses) {
  GorakLordInfo lord(Blueprint(1000, 50, 20), 1);
  struct Case {
    const char* name;
    BonusType type;
    double amount;
    RaidCombatEventType event;
    RaidEnemyPart part;
    double multiplier;
  };
  // Amounts are fractions added to 1, so 0.5 gives 1.5. The burst bonus must leave a tap alone.
  // The last case multiplies by the count of exposed armours: 1 + 0.1 * 8 = 1.8.
  const Case cases[] = {
      {"nothing posted", BonusType::None, 0, RaidCombatEventType::Tap, RaidEnemyPart::BodyHead, 1},
      {"all raid damage", BonusType::AllRaidDamage, 0.5, RaidCombatEventType::Tap,
       RaidEnemyPart::BodyHead, 1.5},
      {"burst on a burst", BonusType::BurstDamage, 1, RaidCombatEventType::Burst,
       RaidEnemyPart::BodyHead, 2},
      {"burst on a tap", BonusType::BurstDamage, 1, RaidCombatEventType::Tap,
       RaidEnemyPart::BodyHead, 1},
      {"armour per exposed armour", BonusType::ExposedArmorBoost, 0.1, RaidCombatEventType::Tap,
       RaidEnemyPart::ArmorHead, 1.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.type != BonusType::None) bonuses->ModifyBonus(c.type, ZVDouble(c.amount), "RaidTest", true);
    RaidPartDamagedEvent hit(c.event, 10, c.part);
    hit.ApplyBonuses(lord.HitTarget(hit.Part), RaidType::Clan, *bonuses);
    EXPECT_NEAR(hit.DamageMultiplier, c.multiplier, 1e-9);
    // Removed after each case, or the next one would be multiplied by this bonus too.
    bonuses->RemoveBonus("RaidTest", true);
  }
}

TEST_F(RaidLogTest, EventDescriptions) {
  auto area = std::make_shared<RaidSpatialDamageEvent>(10, RaidCardID::FairyBomb, RaidVector2{1, 2}, 3);
  area->EventList.push_back(Card(RaidCardID::FairyBomb, RaidEnemyPart::BodyHead, 4));
  Json dict = Json::object();
  area->GetDict(dict);
  EXPECT_EQ(dict["EventType"], "Spatial");
  EXPECT_EQ(dict["EventList"][0]["Part"], "BodyHead");
  // The hit has its own creation time, which GetDict replaces with that of the area event.
  EXPECT_EQ(dict["EventList"][0]["Timestamp"], dict["Timestamp"]);
}

}  // namespace
