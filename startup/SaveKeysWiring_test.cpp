// The keys each model writes into its dictionary of the global save, in the loaded scenes and in
// the order written. The save files of every released version hold these names: a renamed key
// loses that entry for every player, and a test of a model's own load and save never sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/net/Json.h"
#include "startup/StartupTestSupport.h"

namespace {

std::vector<std::string> WrittenKeys(const platform::Json& dict) {
  std::vector<std::string> keys;
  if (!dict.is_object()) return keys;
  for (const auto& [key, value] : dict.items()) keys.push_back(key);
  return keys;
}

// A nested dictionary's keys: those of its first entry, or of the entry named.
std::vector<std::string> NestedKeys(const platform::Json& dict, const std::string& key,
                                    const std::string& entry) {
  auto found = dict.find(key);
  if (found == dict.end() || !found->is_object() || found->empty()) return {};
  if (entry.empty()) return WrittenKeys(found->begin().value());
  auto inner = found->find(entry);
  return inner == found->end() ? std::vector<std::string>{} : WrittenKeys(*inner);
}

ISavableGlobal* Participant(const std::string& name) {
  for (const auto& entry : SaveFileParticipants<ISavableGlobal>::All()) {
    if (entry.className == name) return entry.instance ? entry.instance() : nullptr;
  }
  return nullptr;
}

class SaveKeysWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
  }
};

const std::vector<std::string> kOptionKeys = {
    "optionVolumeFloat", "optionMusicFloat", "optionNotification", "upgradeAmount",
    "upgradeAmountArtifact", "upgradeAmountSeasonalArtifact", "upgradeAmountHelper",
    "roundedUpgrade", "gorakCounterAnimationEnabled", "showScientific", "lowSettingsMode",
    "lowFramerateMode", "stageTransition", "coinTextOff", "x10GoldTextOff", "jackpotGoldTextOff",
    "zezadEvudizDamageTextOff", "petDamageTextOff", "clanShipDamageTextOff",
    "shadowCloneDamageTextOff", "splashAmountTextOff", "multiSpawnAmountTextOff",
    "welcomeScreenOff", "welcomeScreenNoProgressOff", "artifactPercentageUpgrades",
    "seasonalArtifactPercentageUpgrades", "heavenlyStrikeDamageTextOff", "daggerDamageTextOff",
    "goldGunDamageTextOff", "specialAttackDamageTextOff", "stageBossEnterTextOff",
    "screenShakeOff", "raidTapDamageTextOff", "raidCardDamageTextOff", "raidHealthBarsOff",
    "raidPartFlashOff", "upgradeAllHelpersOff", "upgradeAllSpellsOff", "raidRetryEnabled",
    "helperProjectilesEnabled", "oneCoinModeEnabled", "buildGuideEnabled",
    "fullThrottleMulticast",
    // The automatic activations, in their table's order.
    "autoThunderVolleyQTE", "autoClanPlayerQTE", "autoHelperOrbQTE", "autoPetFlashZipQTE",
    "autoPetGoldQTE", "autoTapTwilightFairyQTE", "autoActivateForbiddenContractQTE",
    "autoActivateRoyalContractQTE", "autoActivateGoldGunQTE", "autoActivateGoldenMissileSkill",
    "autoTapFairy", "autoActivateFrenzy", "milestoneHudEnabled2",
    // The sixteen notification kinds, in their table's order.
    "specialNotifications", "tournamentStartNotifications", "atStartNotifications",
    "eventStartNotifications", "silentMarchNotifications", "eggCollectionNotifications",
    "raidAttacksNotifications", "adChestRefreshedNotifications",
    "raidAttacksIncompleteNotifications", "tournamentNotJoinedNotifications",
    "atNotJoinedNotifications", "soloRaidNotJoinedNotifications",
    "heroGoldFarmedNotifications", "gorakTakeoverInfoNotifications",
    "clanInactivityWarningNotifications", "bearShopResetNotifications",
    "showAfflictionStacksEnabled",
    // The configuration flags the load filled, under their enum names, none left out.
    "None", "AutoSellCommonEquipment"};

// Every savable model of the start-up, the interface, the player and the battle, the heroes and
// skills, the prestige and the artifacts, with the keys it writes on a new game.
TEST_F(SaveKeysWiringTest, EachModelWritesItsKeysInItsOrder) {
  struct Case {
    const char* model;
    std::vector<std::string> keys;
    // A nested dictionary checked too: its key, the entry (empty: the first) and its keys.
    const char* nested = "";
    const char* entry = "";
    std::vector<std::string> nestedKeys = {};
  };
  const Case cases[] = {
      {"GameModel", {"ignoredMessageIds", "savedAppVersion", "lastConnectedVersion", "production"}},
      {"AccountModel",
       {"playerID", "playerGroup", "displayName", "email", "verifyingEmail", "authToken",
        "countryCode", "accountStatus", "registeredTime", "supportCode", "facebookID", "appleId",
        "googleGamesId", "googleGamesLoginComplete", "playerProfileData", "promptTimes",
        "promptPrestige", "savedLastSyncTime", "challenge_tournaments_participation",
        "installedVersion", "appVersion"}},
      {"OptionsController", kOptionKeys},
      {"StatsTrackedBonusModel",
       {"numberOfTapsPerPrestige", "numberOfRadeduvozePerPrestige",
        "numberOfFairyTappedPerPrestige", "timeSinceLastPrestige",
        "numberOfGoraksDefeatedPerSeason", "numberOfRadeduvozeDefeatedPerSeason",
        "numberOfPrestigePerSeason", "numberOfFairyTappedPerSeason"}},
      {"StageLogicController", {"currentStage", "autoAdvance", "enemyKillCount", "bossDefeated"}},
      {"SpecialGorakModel", {"specialMonsterDict"}, "specialMonsterDict", "", {"effectEndQueue"}},
      {"BackgroundModel", {"platformUnlockedDict"}},
      {"StatsDisplayScript", {"openStats"}},
      {"HelperModel",
       {"allHelperLevels", "isUnreadStory", "helperStoryUnlocked", "allUnlockedHelperSkills",
        "allHelperWeaponLevels", "shownInactiveGoldReminderBubble", "allDiscoveredHelperSkills",
        "allHelperAscensionLevels", "needToShowAscensionUI", "canUpgradeAllHelpersAlertShown",
        "IsAutoUpgradeOn"}},
      {"HelperWeaponController", {"weaponsToCollect", "newlyCollectedWeapons"}},
      {"ClanScrollModel", {"allClanScrollLevels"}},
      {"ActiveSkillModel",
       {"allActiveSkills", "currentActiveSkills"},
       "allActiveSkills",
       "BurstDamage",
       {"level", "activeTime", "cooldownTime", "MultiCastStack"}},
      {"GuidedCooldownModel",
       {"GoldenMissileCooldownProgress", "GoldenMissileIsOnCooldown", "DualPetCooldownProgress",
        "DualPetIsOnCooldown"}},
      {"PerkModel",
       {"doomCreditsSpent", "doomCreditsRecieved", "makeItRainCreditsSpent",
        "makeItRainCreditsRecieved", "clanMakeItRainCreditsSpent",
        "clanMakeItRainCreditsRecieved", "powerOfSwipeCreditsSpent",
        "powerOfSwipeCreditsRecieved", "doubleDamageCreditsSpent", "doubleDamageCreditsRecieved",
        "manaPotionCreditsSpent", "manaPotionCreditsRecieved"}},
      {"ActivePerkModel",
       {"allPerksInfo"},
       "allPerksInfo",
       "MakeItRain",
       {"timer_0", "timer_1", "timer_2", "timer_3"}},
      {"PassiveSkillModel", {"allPassiveSkillIdLevels", "hasShownSilentMarchExplanation"}},
      {"GoldGunModel", {"GoldGunMode", "GoldGunCharge"}},
      // The prestige count is the device's own: each prestige names it to the server.
      {"PrestigeModel",
       {"relicDrop", "seasonalRelicDrop", "maxPrestigeStageCount",
        "maxPrestigeStageForSkillPoints", "startingStage", "lastPrestigeTime",
        "equipmentFarmingPanelShown", "additiveAdvancedStart", "SeasonalRelicMultiplier",
        "additiveAdvancedStartBonusStartDate", "dailyPrestigeBoostCount", "dailyBoostLastSync",
        "prestigeCount"}},
      {"InactiveGameplayModel", {"uncollectedInactiveGold", "uncollectedInactiveGoldVideo"}},
      {"ArtifactModel",
       {"allArtifactInfo", "discoveredArtifactCount"},
       "allArtifactInfo",
       "",
       {"level", "relics_spent", "enchantment_level", "disenchantment_date", "is_favourite"}},
      {"SeasonalArtifactModel",
       {"allArtifactInfo", "discoveredArtifactCount"},
       "allArtifactInfo",
       "",
       {"level", "relics_spent", "enchantment_level", "disenchantment_date", "is_favourite"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ISavableGlobal* model = Participant(c.model);
    ASSERT_NE(model, nullptr);
    SaveDict<ISavableGlobal> saved;
    model->SaveToSaveDict(saved);
    const std::vector<std::string> written = WrittenKeys(saved.AsJson());
    EXPECT_EQ(written, c.keys);
    // The first key that differs, as the lists are long.
    for (std::size_t i = 0; i < std::max(written.size(), c.keys.size()); ++i) {
      const std::string got = i < written.size() ? written[i] : "<none>";
      const std::string want = i < c.keys.size() ? c.keys[i] : "<none>";
      if (got == want) continue;
      ADD_FAILURE() << "key " << i << ": written " << got << ", expected " << want;
      break;
    }
    if (*c.nested != '\0') {
      EXPECT_EQ(NestedKeys(saved.AsJson(), c.nested, c.entry), c.nestedKeys);
    }
  }
}

}  // namespace
