/*
 * Checks the share string of RaidAttackSummaryData in both directions. A full sample record is
 * written and read back, a table of hand-made strings pins what TryParse accepts and refuses, and
 * random edits of the sample test that whatever is read can be written and read again. The fixture
 * fixes the share version at "8" for each test, because writer and reader both take it from the
 * static server setting.
 */
#include "raid/battle/RaidAttackSummaryData.h"

#include <gtest/gtest.h>

#include <random>

#include "raid/RaidTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/LogCapture.h"

namespace {

class RaidShareTest : public testing::Test {
 protected:
  void SetUp() override { ServerVarsModel::raidAttackShareVersion = "8"; }
  // The setting is static and outlives the test. version_ was filled when the fixture was
  // constructed, before SetUp changed the setting, so it holds the value to put back.
  void TearDown() override { ServerVarsModel::raidAttackShareVersion = version_; }

  static RaidAttackSummaryData Sample() {
    RaidAttackSummaryData d;
    d.Type = RaidType::Clan;
    d.TapCount = 412;
    d.TotalDamage = 1.5e15;
    d.DamageFromTaps = 12345.25;
    d.RaidTier = 3;
    d.RaidLevel = 7;
    // Contains all three reserved characters and is written as "Ann%2C the 100%25%3A best";
    // unescaped, its comma would shift every later field.
    d.PlayerName = "Ann, the 100%: best";
    d.PlayerLevel = 41;
    d.AvatarID = "Avatar3";
    d.AvatarFrameId = "None";
    d.FirstEnemyAttackedIndex = 2;
    d.EnchantedParts = {RaidEnemyPart::ArmorHead, RaidEnemyPart::ArmorChestUpper};
    d.PartsDamage = {{RaidEnemyPart::BodyHead, 100.5}, {RaidEnemyPart::SkeletonHead, 3}};
    d.EnchantedHexColor = "C7016DFF";
    d.CardContributions = {{RaidCardID::MoonBeam, {250.75, 12, 2}},
                           {RaidCardID::TotemFairySkill, {1.5, 3, 0}}};
    return d;
  }

 private:
  std::string version_ = ServerVarsModel::raidAttackShareVersion;
};

TEST_F(RaidShareTest, RoundTripKeepsEverySharedField) {
  const RaidAttackSummaryData d = Sample();
  const std::string text = d.GenerateChatString();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(text.rfind("8,", 0), 0u);
  auto back = RaidAttackSummaryData::TryParse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PlayerName, d.PlayerName);
  EXPECT_EQ(back->TapCount, d.TapCount);
  EXPECT_DOUBLE_EQ(back->TotalDamage, d.TotalDamage);
  EXPECT_DOUBLE_EQ(back->DamageFromTaps, d.DamageFromTaps);
  EXPECT_EQ(back->RaidTier, 3);
  EXPECT_EQ(back->RaidLevel, 7);
  EXPECT_EQ(back->Type, RaidType::Clan);
  EXPECT_EQ(back->AvatarID, "Avatar3");
  EXPECT_EQ(back->FirstEnemyAttackedIndex, 2);
  EXPECT_EQ(back->EnchantedParts, d.EnchantedParts);
  EXPECT_EQ(back->PartsDamage, d.PartsDamage);
  EXPECT_EQ(back->EnchantedHexColor, d.EnchantedHexColor);
  EXPECT_EQ(back->CardContributions, d.CardContributions);
  // Neither the raid id nor the callback is part of the string, so both come back with their
  // defaults.
  EXPECT_EQ(back->RaidId, 0);
  EXPECT_FALSE(back->CleanUpAndDestroyCallback);
}

TEST_F(RaidShareTest, ReadingRules) {
  // With all three lists empty the string ends in its two counts, "0,0". Text appended to it is
  // therefore read as a card, and replacing the last three characters changes just the counts.
  RaidAttackSummaryData bare = Sample();
  bare.EnchantedParts.clear();
  bare.PartsDamage.clear();
  bare.CardContributions.clear();
  bare.Type = RaidType::Practice;
  const std::string base = bare.GenerateChatString();
  EXPECT_NE(base.find(",0,0"), std::string::npos);
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  // "5,0" claims five enchanted parts where no field follows. For infinite damage, the search from
  // position 2 finds the comma after the total damage, so only that number is swapped.
  const Case cases[] = {
      {"practice, no parts", base, true},
      {"three-piece card: no boost", base + ",MoonBeam:5:2", true},
      {"two-piece card", base + ",MoonBeam:5", false},
      {"one-piece card", base + ",MoonBeam", false},
      {"unknown card", base + ",Nothing:5:2:1", false},
      {"older version", "7" + base.substr(1), false},
      {"too few fields", "8,1,2,3", false},
      {"counts past the end", base.substr(0, base.size() - 3) + "5,0", false},
      {"negative count", base.substr(0, base.size() - 3) + "-1,0", false},
      {"infinite damage", "8,Infinity" + base.substr(base.find(',', 2)), false},
      {"no raid type", [&] {
         RaidAttackSummaryData d = bare;
         d.Type = RaidType::None;
         return d.GenerateChatString();
       }(), false},
      {"a bad escape in the name", [&] {
         RaidAttackSummaryData d = bare;
         d.PlayerName = "Z";
         std::string t = d.GenerateChatString();
         // Swaps the whole name field for an escape whose first digit, G, is not hexadecimal.
         return t.replace(t.find(",Z,"), 3, ",%G1,");
       }(), false},
  };
  testing_support::LogCapture logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = RaidAttackSummaryData::TryParse(c.text);
    EXPECT_EQ(parsed.has_value(), c.parses);
    // Converted to std::string because comparing two char pointers would compare addresses, not
    // text.
    if (parsed && std::string(c.name) == "three-piece card: no boost") {
      ASSERT_EQ(parsed->CardContributions.size(), 1u);
      EXPECT_EQ(parsed->CardContributions[0].second.cardLevelBoost, 0);
    }
  }
}

// Cut, changed and shuffled share strings are refused or read, never more.
TEST_F(RaidShareTest, FuzzedStringsNeverCrash) {
  testing_support::LogCapture logs;
  const std::string text = Sample().GenerateChatString();
  // The fixed seed gives the same edits on each run, so a failing string can be reproduced.
  std::mt19937 random(42);
  // Weighted towards separators, signs, digits and the letters of "None" and "Infinity", which
  // reach more of the parser's branches than random bytes would.
  const std::string alphabet = ",:%-.0123456789eE+ABCNoneInfinity";
  for (int round = 0; round < 3000; ++round) {
    std::string s = text;
    const int edits = 1 + static_cast<int>(random() % 6);
    // The empty check protects the modulo below, which would divide by zero once erasing had used
    // up the string.
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const std::size_t at = random() % s.size();
      switch (random() % 3) {
        case 0: s[at] = alphabet[random() % alphabet.size()]; break;
        case 1: s.erase(at, 1 + random() % 4); break;
        default: s.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    // What is read is a record of its own: its share string reads back to the same string.
    if (auto parsed = RaidAttackSummaryData::TryParse(s)) {
      // The second writing is compared with the first and not with s: TryParse drops unknown
      // enchanted parts and malformed damage entries, so the first writing may rightly differ from
      // s.
      const std::string written = parsed->GenerateChatString();
      const auto again = RaidAttackSummaryData::TryParse(written);
      ASSERT_TRUE(again.has_value()) << s << " read, and wrote " << written;
      EXPECT_EQ(again->GenerateChatString(), written) << s;
    }
  }
}

}  // namespace
