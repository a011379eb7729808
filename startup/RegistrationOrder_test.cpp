// The orders the registrations declare, for every component and participant of today: the same
// orders the scenes were built in and the participants visited in when they were numbered keys
// and a list of class names. A component or participant added later is not in these tables and
// may go anywhere its declarations put it; today's keep their relative order. The visiting order
// is part of the save format, so the participants' tables must never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/ISavableSystem.h"
#include "foundation/ISaveExport.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/ServerSaveParticipants.h"

namespace {

// Only in the programs built with the developer tools.
const std::set<std::string> kDeveloperOnly = {"DeveloperTools"};

const std::vector<std::string> kPlayScene = {
    "LocalizationModel",
    "SaveModel",
    "ZVTime",
    "PanelModel",
    "NotificationModel",
    "ServerVarsModel",
    "TestGroupModel",
    "EnforcingInfodocsController",
    "AssetBundleModel",
    "AssetBundleController",
    "ScreenBlocker",
    "GameModel",
    "GameController",
    "AccountModel",
    "FacebookController",
    "AppleLoginController",
    "Content",
    "OptionsController",
    "PlayCameras",
    "BattleBackground",
    "Hud",
    "MenuBar",
    "BossHud",
    "DeepLinkController",
    "DeveloperTools",
    "BonusModel",
    "IntersectionalBonusModel",
    "StatsTrackedBonusModel",
    "PlayerModel",
    "GuidedCooldownModel",
    "ActiveSkillModel",
    "ActivePerkModel",
    "PerkModel",
    "PassiveSkillController",
    "PassiveSkillModel",
    "ActiveSkillButtonsController",
    "PlayerController",
    "SkillEffectVisuals",
    "PlayerTabScript",
    "StatsDisplayScript",
    "MonsterModel",
    "StageLogicController",
    "MonsterController",
    "LimitInputScriptUpdate",
    "TouchController",
    "TouchManager",
    "SwipingController",
    "FadingTextQueue",
    "DroppedItemQueues",
    "CoinHUDScript",
    "SpecialGoraks",
    "QuickTimeEvents",
    "BattleHud",
    "HelperModel",
    "HelperWeaponController",
    "ClanScrollModel",
    "HelperTabScript",
    "HelperController",
    "SelectSpellListItemScript",
    "PassiveSkillListItemScript",
    "PerkListItemScript",
    "GoldGunModel",
    "GoldGunController",
    "GoldenMissileController",
    "Cloaking",
    "ForbiddenContract",
    "RoyalContract",
    "TwilightFairyController",
    "UltraDagger",
    "SkillTreeSkills",
    "CloakDevice",
    "PrestigeModel",
    "InactiveGameplayModel",
    "PrestigeListItem",
    "RelicMultStartButton",
    "ArtifactModel",
    "SeasonalArtifactModel",
    "RelicsQueue",
    "ArtifactListScript",
    "RewardAnimationController",
    "ServerSave",
    "LoadingController",
};

const std::vector<std::string> kLoadingScene = {
    "AdsModel", "LocalizationModel", "Camera", "PanelModel", "DeepLinkController", "LoadingScene",
};

const std::vector<std::string> kGlobalSave = {
    "AccountModel",
    "ActivePerkModel",
    "ActiveSkillModel",
    "ArtifactModel",
    "BackgroundModel",
    "ClanScrollModel",
    "GameModel",
    "ZVTime",
    "GoldGunModel",
    "GuidedCooldownModel",
    "HelperModel",
    "HelperWeaponController",
    "InactiveGameplayModel",
    "LocalizationModel",
    "OptionsController",
    "PassiveSkillModel",
    "PerkModel",
    "PlayerModel",
    "PrestigeModel",
    "SeasonalArtifactModel",
    "SkillTreeSkills",
    "SpecialGorakModel",
    "StageLogicController",
    "StatsDisplayScript",
    "StatsTrackedBonusModel",
    "TestGroupModel",
};

const std::vector<std::string> kExport = {"BonusModel", "PassiveSkillModel"};

const std::vector<std::string> kServerSave = {
    "AccountModel",
    "ActiveSkillModel",
    "ArtifactModel",
    "ClanScrollModel",
    "ZVTime",
    "HelperModel",
    "LocalizationModel",
    "OptionsController",
    "PassiveSkillModel",
    "PerkModel",
    "PlayerModel",
    "PrestigeModel",
    "SeasonalArtifactModel",
    "SpecialGorakModel",
    "StageLogicController",
    "StatsTrackedBonusModel",
    "TestGroupModel",
};

// `sorted` reduced to the names of `table`, against `table` reduced to what this program has;
// a name of the table this program lacks must be one of `mayLack`.
void ExpectTodaysOrder(const std::vector<std::string>& sorted,
                       const std::vector<std::string>& table,
                       const std::set<std::string>& mayLack = {}) {
  std::vector<std::string> found, expected;
  for (const std::string& name : sorted) {
    if (std::find(table.begin(), table.end(), name) != table.end()) found.push_back(name);
  }
  for (const std::string& name : table) {
    bool present = std::find(sorted.begin(), sorted.end(), name) != sorted.end();
    if (present) {
      expected.push_back(name);
    } else {
      EXPECT_TRUE(mayLack.contains(name)) << name << " is no longer registered";
    }
  }
  EXPECT_EQ(found, expected);
}

template <typename Registry>
std::vector<std::string> VisitOrder() {
  std::vector<std::string> names;
  for (const auto& entry : Registry::All()) names.push_back(entry.className);
  return names;
}

std::vector<std::string> BuildOrder(const char* scene) {
  std::vector<std::string> names;
  for (const auto& entry : SceneComponents::Of(scene)) names.push_back(entry.name);
  return names;
}

TEST(RegistrationOrderTest, TodaysSceneComponentsAreBuiltInTheOrderTheyAlwaysHad) {
  {
    SCOPED_TRACE("PlayScene");
    ExpectTodaysOrder(BuildOrder("PlayScene"), kPlayScene, kDeveloperOnly);
  }
  {
    SCOPED_TRACE("LoadingScene");
    ExpectTodaysOrder(BuildOrder("LoadingScene"), kLoadingScene);
  }
}

TEST(RegistrationOrderTest, TodaysParticipantsAreVisitedInTheOrderOfTheSaveFormat) {
  {
    SCOPED_TRACE("ISavableGlobal");
    ExpectTodaysOrder(VisitOrder<SaveFileParticipants<ISavableGlobal>>(), kGlobalSave);
  }
  {
    SCOPED_TRACE("ISaveExport");
    ExpectTodaysOrder(VisitOrder<SaveFileParticipants<ISaveExport>>(), kExport);
  }
  {
    SCOPED_TRACE("IServerSave");
    ExpectTodaysOrder(VisitOrder<ServerSaveParticipants>(), kServerSave);
  }
}

// A constraint naming a component or participant that does not exist, or constraints that
// contradict each other, fail here (and are logged by the game).
TEST(RegistrationOrderTest, TheDeclaredOrdersNameNoUnknownKeyAndHaveNoCycle) {
  for (const char* scene : {"PlayScene", "LoadingScene"}) {
    EXPECT_EQ(SceneComponents::OrderProblems(scene), std::vector<std::string>{}) << scene;
  }
  EXPECT_EQ(SaveFileParticipants<ISavableGlobal>::OrderProblems(), std::vector<std::string>{});
  EXPECT_EQ(SaveFileParticipants<ISavableSystem>::OrderProblems(), std::vector<std::string>{});
  EXPECT_EQ(SaveFileParticipants<ISaveExport>::OrderProblems(), std::vector<std::string>{});
  EXPECT_EQ(ServerSaveParticipants::OrderProblems(), std::vector<std::string>{});
}

}  // namespace
