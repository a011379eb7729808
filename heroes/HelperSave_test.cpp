// The roster's save and its server dictionaries.
#include "heroes/HelperTestFixture.h"

namespace {

using heroes_test::HelperFixture;

class HelperSaveTest : public HelperFixture {
 protected:
  // Wraps plain JSON as a save and loads it into the roster already running, so a second call in
  // one test also shows what a reload resets.
  void Load(const platform::Json& json) {
    SaveDict<ISavableGlobal> dict(json);
    roster->LoadFromSaveDict(dict);
  }
};

TEST_F(HelperSaveTest, ProgressSurvivesASaveAndALoad) {
  Buy(HelperID::H01, 30);
  Buy(HelperID::H05, 3);
  // The level is set directly, without paying for it, to bring the hero to the cap before the
  // ascension.
  Hero(HelperID::H02).SetLevel(roster->maxHelperLevel());
  roster->AscendHelper(&Hero(HelperID::H02), true);
  roster->TryBuyAllSkills(&Hero(HelperID::H01), true);
  roster->SetHelperWeaponLevel(HelperID::H07, 4, false);
  roster->UnlockHelperStory(HelperID::H09);
  roster->canUpgradeAllHelpersAlertShown = true;
  SaveDict<ISavableGlobal> saved;
  roster->SaveToSaveDict(saved);

  // Loading an empty save first wipes the levels, so the values checked afterwards must come from
  // the saved dictionary and not from what was left in memory.
  Load(platform::Json::object());
  EXPECT_EQ(Hero(HelperID::H01).level, 0);
  Load(saved.AsJson());
  EXPECT_EQ(Hero(HelperID::H01).level, 30);
  EXPECT_EQ(Hero(HelperID::H05).level, 3);
  EXPECT_EQ(Hero(HelperID::H02).ascensionLevel, 1);
  EXPECT_EQ(Hero(HelperID::H01).GetUnlockedSkills().size(), 2u);  // levels 10 and 25
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H07), 4);
  // Each of the four weapon levels multiplies by 1.5, giving 5.0625. Only the levels are saved, so
  // this also proves that loading recomputes the damage.
  EXPECT_EQ(Hero(HelperID::H07).weaponIndividualDamage, ZVDouble(1.5 * 1.5 * 1.5 * 1.5));
  EXPECT_TRUE(roster->helperStoryUnlocked.count(HelperID::H09));
  EXPECT_TRUE(roster->helperStoryUnlocked.count(HelperID::H05));  // every hero with a level
  EXPECT_TRUE(roster->canUpgradeAllHelpersAlertShown);
}

// One save mixes good and bad entries: an unknown hero, a level above the cap, a level that is
// text and a skill id that does not exist. The good ones must still take effect.
TEST_F(HelperSaveTest, TheOldAscensionFormAndOutOfRangeEntriesLoadSafely) {
  const int max = roster->maxHelperLevel();
  Load(platform::Json{{"allHelperAscension", {{"H03", true}, {"Nobody", true}}},
                      {"allHelperLevels", {{"H04", max + 500}, {"H05", "many"}}},
                      {"allUnlockedHelperSkills", {99999, 1}}});
  EXPECT_EQ(Hero(HelperID::H03).ascensionLevel, 1);
  // Its ascension-0 skills were granted.
  HelperSkillInfo* skill = Hero(HelperID::H03).helperSkills[0];
  EXPECT_TRUE(bonuses->HasBonus(HelperModel::GetHelperSkillBonusString(skill->skillID), skill->bonusType));
  EXPECT_EQ(Hero(HelperID::H04).level, max);
  EXPECT_EQ(Hero(HelperID::H05).level, 0);
  // Skill 1 is applied although the same list holds the unknown id 99999.
  EXPECT_TRUE(roster->GetHelperSkillInfo(1)->isUnlocked);
}

// The list has one good row, one with an unknown hero, one with no hero and one with no level. H06
// starts at 5 and is not in it, so it must fall back to 0.
TEST_F(HelperSaveTest, AServerWeaponListReplacesTheLevelsAndSkipsUnreadableIds) {
  roster->SetHelperWeaponLevel(HelperID::H06, 5, false);
  std::vector<std::tuple<HelperID, int, bool>> changes;
  auto connection = roster->HelperWeaponLevelChangedDelegate.Connect(
      [&](HelperID id, int added, bool fromServer) { changes.emplace_back(id, added, fromServer); });
  roster->LoadFromServer(platform::Json{
      {"helper_weapons",
       {{{"HelperID", "H02"}, {"Level", 3}}, {{"HelperID", "Hxx"}, {"Level", 7}}, {{"Level", 9}},
        {{"HelperID", "H04"}}}}});
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H02), 3);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H01), 0);  // not credited with the bad rows
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H06), 0);  // omitted by the server
  EXPECT_EQ(Hero(HelperID::H06).weaponIndividualDamage, ZVDouble(1));
  // Exactly one event: neither H06 losing its levels nor H04 arriving without one is announced.
  EXPECT_EQ(changes, (std::vector<std::tuple<HelperID, int, bool>>{{HelperID::H02, 3, true}}));
  EXPECT_TRUE(log_.Contains("helper_weapons entry without a readable hero id"));
}

TEST_F(HelperSaveTest, ServerStoriesAndFlagsReplaceTheLocalOnesAndBadInputIsLogged) {
  // Of the three entries only H03 is a readable id; "bogus" names no hero and 7 is not a string.
  roster->LoadFromServer(platform::Json{{"helperStoryUnlocked", {"H03", "bogus", 7}},
                                        {"shownInactiveGoldReminderBubble", true}});
  EXPECT_EQ(roster->helperStoryUnlocked, (std::set<HelperID>{HelperID::H03}));
  EXPECT_TRUE(roster->shownInactiveGoldReminderBubble);
  // A default-made Json is null, so the load logs an error and returns early. The upload below
  // still holds H03, which shows that nothing was cleared.
  roster->LoadFromServer(platform::Json());
  EXPECT_TRUE(log_.Contains("Cannot load from server: saveDict is null."));
  platform::Json up = platform::Json::object();
  roster->SaveToServer(up);
  EXPECT_EQ(up["helperStoryUnlocked"], platform::Json::array({"H03"}));
}

TEST_F(HelperSaveTest, APrestigeEmptiesTheRecordsButKeepsWeaponsStoriesAndDiscoveries) {
  Buy(HelperID::H01, 12);
  roster->TryBuyAllSkills(&Hero(HelperID::H01), true);
  roster->SetHelperWeaponLevel(HelperID::H01, 2, false);
  roster->UnlockHelperStory(HelperID::H01);
  roster->PrestigeHandler();
  // The hero records are gone after a prestige and come back only with the load further down. This
  // failed lookup is also what writes the log line checked next.
  EXPECT_EQ(roster->GetHelperInfo(HelperID::H01), nullptr);
  EXPECT_TRUE(log_.Contains("allHelperInfos does not contain key: H01"));
  SaveDict<ISavableGlobal> saved;
  // Saving works with no records: levels and ascensions come out empty, while weapons, stories and
  // discoveries are kept outside the records and are written as usual.
  roster->SaveToSaveDict(saved);
  Load(saved.AsJson());
  EXPECT_EQ(Hero(HelperID::H01).level, 0);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H01), 2);
  EXPECT_TRUE(roster->helperStoryUnlocked.count(HelperID::H01));
  EXPECT_FALSE(roster->allDiscoveredHelperSkills.empty());
  // SaveToSaveDict does not write this flag, so the check is that loading leaves it set on the
  // running roster.
  EXPECT_TRUE(roster->hasPrestiged);
}

}  // namespace
