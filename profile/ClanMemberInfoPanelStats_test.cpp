// The profile panel's two statistics lists: the player tab's rows in their order with the
// seasonal ones only when reached and the last-played line, and the raid tab's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ProfileAccountHooks.h"
#include "testing/HookSnapshot.h"

namespace {

// The tests call the static PlayerStats and RaidStats directly on a filled ClanMember, so no panel
// is opened. Each result is a list of title and value pairs: Titles reduces it to the order of the
// rows, and ValueOf picks out one value. The tournament rows take their titles and values from
// ProfileAccountHooks, which the fixture fills before each test.
std::vector<std::string> Titles(const std::vector<ClanMemberInfoPanel::Stat>& stats) {
  std::vector<std::string> out;
  for (const auto& [title, value] : stats) out.push_back(title);
  return out;
}

// The first row with the title wins. A missing row gives "(none)", which differs from a row whose
// value is empty and reads clearly in a failed comparison.
std::string ValueOf(const std::vector<ClanMemberInfoPanel::Stat>& stats, const std::string& title) {
  for (const auto& [t, value] : stats) {
    if (t == title) return value;
  }
  return "(none)";
}

class ProfileStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProfileAccountHooks& account = ProfileAccountHooks::Get();
    account.tournamentRankKey = [](const ClanMember&) { return std::string("UNDISPUTED_WINS"); };
    account.tournamentRankString = [](const ClanMember& m) { return std::to_string(m.undisputedCount); };
    // This key is only the end of a title: the row appears as "CHALLENGE_TOURNAMENT_" followed by
    // it. The key of the other tournament hook is the whole title, "UNDISPUTED_WINS".
    account.challengeTournamentRankKey = [](const ClanMember&) {
      return std::string("HIGHEST_TOURNAMENT_RANK");
    };
    account.challengeTournamentRankString = [](const ClanMember&) { return std::string("#4"); };
  }
  // As a member it is constructed before SetUp replaces the hooks and destroyed after the test has
  // ended.
  testing_support::HookSnapshot<ProfileAccountHooks> hooks_;
};

TEST_F(ProfileStatsTest, ThePlayerTabListsItsRowsInOrderAndTheSeasonalOnesOnceReached) {
  const std::vector<std::string> always = {
      "MAX_PRESTIGE_STAGE", "ARTIFACTS_COLLECTED", "CRAFTING_POWER",
      "PASSIVE_SKILLS_CURRENCY_PetSplashSkip", "PASSIVE_SKILLS_CURRENCY_LessMonsters",
      "HELPER_MASTERIES", "SCROLL_MASTERIES", "TOURNAMENTS_JOINED", "UNDISPUTED_WINS",
      "CHALLENGE_TOURNAMENT_PARTICIPATION", "CHALLENGE_TOURNAMENT_HIGHEST_TOURNAMENT_RANK",
      "NECROBEAR_RESEARCH_LEVEL"};
  struct Case {
    const char* name;
    int seasonalStage, monuments, seasonalPets;
    std::vector<std::string> seasonal;
  };
  // The middle case shows that each seasonal row depends on its own count: with 2 monuments alone,
  // the list is the 12 fixed rows, "MONUMENTS" and the last-played line, 14 in all. The third case
  // gives 16.
  const Case cases[] = {
      {"none reached", 0, 0, 0, {}},
      {"only monuments", 0, 2, 0, {"MONUMENTS"}},
      {"all three", 10, 2, 7, {"MAX_TRANSCENDENCE_STAGE", "MONUMENTS", "TOTAL_TRANSCENDENT_PET_LEVELS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember m;
    m.stageCount = 1500;
    m.undisputedCount = 3;
    m.highestSeasonalStage = c.seasonalStage;
    m.numOfSeasonalArtifacts = c.monuments;
    m.totalSeasonalPetlevels = c.seasonalPets;
    std::vector<std::string> expected = always;
    // The seasonal rows belong between the fixed ones and "LAST_PLAYED", which stays last however
    // many there are.
    expected.insert(expected.end(), c.seasonal.begin(), c.seasonal.end());
    expected.push_back("LAST_PLAYED");
    const auto stats = ClanMemberInfoPanel::PlayerStats(m, false);
    EXPECT_EQ(Titles(stats), expected);
    EXPECT_EQ(ValueOf(stats, "MAX_PRESTIGE_STAGE"), "1500");
    EXPECT_EQ(ValueOf(stats, "UNDISPUTED_WINS"), "3");
    EXPECT_EQ(ValueOf(stats, "CHALLENGE_TOURNAMENT_HIGHEST_TOURNAMENT_RANK"), "#4");
  }
}

TEST_F(ProfileStatsTest, LastPlayedReadsJustNowOnTheOwnProfileAndLongAgoWithoutATime) {
  struct Case {
    const char* name;
    std::string lastUsed;
    bool own;
    std::string shown;
  };
  // The first two cases differ only in `own`, so the flag alone turns an empty time into
  // "JUST_NOW". Text that cannot be read as a time is treated like no time.
  const Case cases[] = {
      {"the own profile", "", true, "JUST_NOW"},
      {"no time", "", false, "99+ DAYS_AGO"},
      {"a time that does not read", "yesterday-ish", false, "99+ DAYS_AGO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember m;
    m.lastUsed = c.lastUsed;
    EXPECT_EQ(ValueOf(ClanMemberInfoPanel::PlayerStats(m, c.own), "LAST_PLAYED"), c.shown);
  }
}

TEST_F(ProfileStatsTest, TheRaidTabListsItsRowsInOrder) {
  ClanMember m;
  // Four fields are set, each to a different number, so a value under the wrong title would show
  // up. The other rows are still listed, with the record's defaults.
  m.raidPlayerLevel = 12;
  m.raidBaseDamage = 2.5;
  m.raidTotalXP = 125000;
  m.soloRaidHighestCompletedWorldId = 3;
  const auto stats = ClanMemberInfoPanel::RaidStats(m);
  // Comparing the whole list also catches an extra or repeated row, which looking up single titles
  // would miss.
  EXPECT_EQ(Titles(stats),
            (std::vector<std::string>{"RAID_PLAYER_LEVEL", "RAID_LEVEL_BASE_DAMAGE", "RAID_XP",
                                      "RAID_ATTACK_COUNT", "RAID_TOTAL_CARD_LEVEL",
                                      "RAID_UNIQUE_CARD_COUNT", "RAID_TOTAL_TICKETS_COLLECTED",
                                      "RAID_HIGHEST_SOLO_RAID"}));
  EXPECT_EQ(ValueOf(stats, "RAID_PLAYER_LEVEL"), "12");
  EXPECT_EQ(ValueOf(stats, "RAID_LEVEL_BASE_DAMAGE"), "2.5");
  // The number is expected in plain digits, without a separator or a short form.
  EXPECT_EQ(ValueOf(stats, "RAID_XP"), "125000");
  EXPECT_EQ(ValueOf(stats, "RAID_HIGHEST_SOLO_RAID"), "3");
}

}  // namespace
