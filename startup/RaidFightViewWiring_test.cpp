// The raid fight stands apart from the play scene: while it lasts the main camera looks at the
// Gorak lord and not at the stage's monster, and the HUD camera at the fight's overlay and not at
// the play HUD, where the attack's summary opens too; once the fight has closed both cameras look where they did before. The fights
// start as the player starts them: a practice fight from the deck builder and a clan raid attack;
// each closes the screens it was started from and opens them again when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <string>

#include "battle/monsters/MonsterController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/Button.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/battle/ClanDungeonBackground.h"
#include "platform/gfx/Sprite.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;
using platform::Camera;
using platform::Vector3;

bool InView(const Camera& camera, Vector3 world) {
  const Vector3 at = camera.transform()->position();
  const float halfHeight = camera.orthographicSize;
  const float halfWidth = halfHeight * camera.aspect();
  return std::fabs(world.x - at.x) <= halfWidth && std::fabs(world.y - at.y) <= halfHeight;
}

void ExpectAt(Vector3 actual, Vector3 expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class RaidFightViewWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ClanRaidPracticePanel::ResetSettings();
    ASSERT_TRUE(LoadRealScenes());
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
  }
  void TearDown() override {
    if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
    engine.Step();
    ClanRaidPracticePanel::ResetSettings();
    LocalizationModel::currentLanguage = languageBefore_;
    StartupTest::TearDown();
  }

  // The practice set-up's start, reached from the deck builder.
  ClanDungeonScript* StartPractice() {
    DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
    if (!builder) return nullptr;
    engine.Step();
    if (!builder->PracticeButton()) return nullptr;
    builder->PracticeButton()->onClick.Invoke();
    engine.Step();
    auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
    if (!setup) return nullptr;
    setup->Button("Start")->onClick.Invoke();
    engine.Step();
    return ClanDungeonModel::currentDungeon();
  }

  // An attack on the clan's running raid of the first level, as the attack page enters it.
  ClanDungeonScript* StartClanAttack() {
    ClanModel* clans = ClanModel::instance();
    const RaidLevelInfo* level = RaidLevelModel::instance() ? RaidLevelModel::instance()->GetRaidLevelInfo(1, 1) : nullptr;
    ClanRaidModel* raid = ClanRaidModel::instance();
    ClanRaidController* controller = ClanRaidController::instance();
    if (!clans || !level || !raid || !controller) return nullptr;
    clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                               {"name", "Skyriders"},
                               {"clan_raid_tickets", 30},
                               {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    Json blueprints = Json::array();
    Json sequence = Json::array();
    for (RaidEnemy enemy : level->EnemyIDs) {
      blueprints.push_back(ClanRaidModel::GetGorakLordBlueprint(enemy, level->HasArmor, level->BaseHP, 1.0f));
      sequence.push_back(std::string(EnumName(enemy)));
    }
    const Json reply{{"clan_raid",
                      {{"raid_id", 5},
                       {"tier", 1},
                       {"level", 1},
                       {"state", "Active"},
                       {"area_id", std::string(EnumName(level->AreaID))},
                       {"bonuses", Json::array()}}},
                     {"player_raid",
                      {{"is_participating", true},
                       {"attacks_remaining", 2},
                       {"attacks_reset_time", "2030-01-01T00:00:00Z"},
                       {"next_attack_time", "2000-01-01T00:00:00Z"}}},
                     {"gorak_lords",
                      {{"blueprints", blueprints}, {"sequence", sequence}, {"currentIndex", 0}, {"current", blueprints[0]}}},
                     {"clan_raid_tickets", 30}};
    raid->UpdateRaidInfoFromDict(&reply);
    if (!controller->EnterDungeonOrShowError(false)) return nullptr;
    engine.Step();
    return ClanDungeonModel::currentDungeon();
  }

  template <typename P>
  static bool IsOpen() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy) return true;
    }
    return false;
  }

  struct Path {
    const char* name;
    RaidType type;
    std::function<ClanDungeonScript*(RaidFightViewWiringTest&)> start;
    // The screens the closed fight leaves the player on.
    std::function<bool()> backOnItsScreens;
  };
  static std::vector<Path> Paths() {
    return {{"practice from the deck builder", RaidType::Practice, [](RaidFightViewWiringTest& t) { return t.StartPractice(); },
             [] { return IsOpen<DeckBuilderPanel>() && IsOpen<ClanRaidPracticePanel>(); }},
            {"clan raid attack", RaidType::Clan, [](RaidFightViewWiringTest& t) { return t.StartClanAttack(); },
             [] { return IsOpen<ClanMainPanel>(); }}};
  }

  const Language languageBefore_ = LocalizationModel::currentLanguage;
  testing_support::HookSnapshot<ClanHooks> hooks_;
};

TEST_F(RaidFightViewWiringTest, BothCamerasLookAtTheFightWhileItLastsAndBackAtThePlaySceneAfter) {
  Camera* main = Camera::main();
  HUD* hud = HUD::instance();
  MonsterController* monsters = MonsterController::instance();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->HUDCamera.Get(), nullptr);
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(monsters->monsterContainer.Get(), nullptr);
  ASSERT_NE(hud->coinCounterGO.Get(), nullptr);
  Camera* hudCamera = hud->HUDCamera.Get();
  const Vector3 mainBefore = main->transform()->position();
  const Vector3 hudBefore = hudCamera->transform()->position();
  const auto stageMonster = [&] { return monsters->monsterContainer.Get()->transform()->position(); };
  const auto playHud = [&] { return hud->coinCounterGO.Get()->transform()->position(); };
  ASSERT_TRUE(InView(*main, stageMonster())) << "the play scene shows its monster before any fight";
  ASSERT_TRUE(InView(*hudCamera, playHud()));

  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->Type(), path.type);
    EXPECT_TRUE(std::none_of(PanelModel::allPanels().begin(), PanelModel::allPanels().end(),
                             [](const auto& panel) { return panel.Get() && !panel.Get()->markForDestroy; }))
        << "the screens the fight started from are closed";
    ExpectAt(fight->transform()->position(), ClanDungeonScript::kScenePosition, "the scene's place");
    ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
             "main camera in the fight");
    ExpectAt(hudCamera->transform()->position(), fight->HUDCameraMovedPosition, "HUD camera in the fight");
    ASSERT_NE(fight->EnemyDisplay(), nullptr);
    EXPECT_FALSE(InView(*main, stageMonster())) << "the stage's monster does not";
    EXPECT_FALSE(InView(*hudCamera, playHud())) << "nor the play HUD";
    ASSERT_NE(fight->Background(), nullptr) << "the area's background";
    EXPECT_FLOAT_EQ(fight->Background()->transform()->localScale().x, 1.06f);
    EXPECT_TRUE(InView(*main, fight->Background()->transform()->position()));
    ASSERT_NE(fight->MonsterBackgroundFade(), nullptr);
    const platform::Color tint = RaidAreaModel::instance()->GetRaidAreaOverlayColor(fight->Raid()->Area);
    EXPECT_FLOAT_EQ(fight->MonsterBackgroundFade()->color.a, tint.a);
    EXPECT_FLOAT_EQ(fight->MonsterBackgroundFade()->color.r, tint.r);
    ASSERT_NE(fight->Overlay(), nullptr);
    EXPECT_TRUE(InView(*hudCamera, fight->Overlay()->transform()->position()));
    EXPECT_TRUE(hudCamera->Sees(fight->Overlay()->layer()));
    EXPECT_FALSE(main->Sees(fight->Overlay()->layer())) << "the overlay is the HUD camera's alone";

    engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    ASSERT_TRUE(fight->IsMonsterAttackable());
    EXPECT_TRUE(InView(*main, fight->EnemyDisplay()->transform()->position()))
        << "the lord shows once it has entered";
    fight->EndGame();
    EXPECT_FALSE(fight->HudOverlay()->activeSelf()) << "the attack's controls go with its end";
    ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
             "the ended fight still shows until it closes");
    engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.2);
    auto* summary = platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(InView(*hudCamera, summary->transform()->position())) << "the summary shows over the fight";
    fight->CleanUpAndDestroy(false);
    engine.Step();
    EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<ClanDungeonScript>(), nullptr) << "the scene object is gone";
    ExpectAt(main->transform()->position(), mainBefore, "main camera after the fight");
    ExpectAt(hudCamera->transform()->position(), hudBefore, "HUD camera after the fight");
    EXPECT_TRUE(InView(*main, stageMonster())) << "the play scene shows as before";
    EXPECT_TRUE(InView(*hudCamera, playHud()));
    EXPECT_TRUE(path.backOnItsScreens()) << "the closed fight returns to where it was started";
    if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
    engine.Step();
  }
}

// Each fight stands before its area's own picture, grown over the screen's edges, with the
// area's torches pinned at the sides where the background's template puts them.
TEST_F(RaidFightViewWiringTest, EachFightShowsItsAreasOwnBackgroundWithItsTorchesPinned) {
  // The areas' pictures as the game registers them from the drawn art.
  testing_support::TempDir art;
  const std::filesystem::path drawn = platform::SpriteSheetFolder::DefaultFolder();
  for (const auto& entry : std::filesystem::directory_iterator(drawn)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("RaidArea") && file.ends_with("BG.png"))
      std::filesystem::create_symlink(entry.path(), art.path() / file);
  }
  ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(art.path()).textures, 7);
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    ClanDungeonBackground* background = fight->Background();
    ASSERT_NE(background, nullptr);
    const std::string area = "Raid" + std::string(EnumName(fight->Raid()->Area));
    EXPECT_EQ(background->gameObject()->name(), area + "BG");
    const platform::Transform* landscape = background->transform()->Find("Landscape");
    ASSERT_NE(landscape, nullptr);
    const platform::Sprite* picture = landscape->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->texture, nullptr);
    EXPECT_EQ(picture->texture, platform::NamedTextures::Find(area + "BG"))
        << "the area's own picture";
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 1.06f);
    ASSERT_EQ(background->objectConfigs.size(), 2u);
    for (const ClanDungeonBackground::ObjectConfig& pinned : background->objectConfigs) {
      ASSERT_NE(pinned.go.Get(), nullptr);
      SCOPED_TRACE(pinned.go.Get()->name());
      ExpectAt(pinned.go.Get()->transform()->position(), pinned.pos,
               "where the template pins it, not grown");
      EXPECT_TRUE(InView(*Camera::main(), pinned.pos));
      const platform::Sprite* torch = pinned.go.Get()->GetComponent<platform::Sprite>();
      ASSERT_NE(torch, nullptr);
      EXPECT_EQ(torch->spriteName(), area + "Torch");
    }
    EXPECT_LT(background->objectConfigs[0].pos.x, fight->transform()->position().x)
        << "one torch on each side";
    EXPECT_GT(background->objectConfigs[1].pos.x, fight->transform()->position().x);
    fight->DestroyDungeon();
    engine.Step();
    if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
    engine.Step();
  }
}

// A fight taken down without its close (a new fight replacing it, or its object destroyed) leaves
// the cameras with whichever fight is left, or gives them back to the play scene.
TEST_F(RaidFightViewWiringTest, AFightDestroyedWithoutItsCloseGivesTheCamerasBack) {
  Camera* main = Camera::main();
  HUD* hud = HUD::instance();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(hud, nullptr);
  Camera* hudCamera = hud->HUDCamera.Get();
  ASSERT_NE(hudCamera, nullptr);
  const Vector3 mainBefore = main->transform()->position();
  const Vector3 hudBefore = hudCamera->transform()->position();
  ClanDungeonScript* first = StartPractice();
  ASSERT_NE(first, nullptr);
  ClanDungeonScript* second = StartPractice();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  engine.Step();
  ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
           "the replacing fight keeps the main camera");
  ExpectAt(hudCamera->transform()->position(), second->HUDCameraMovedPosition, "and the HUD camera");
  second->DestroyDungeon();
  engine.Step();
  ExpectAt(main->transform()->position(), mainBefore, "main camera");
  ExpectAt(hudCamera->transform()->position(), hudBefore, "HUD camera");
}

TEST_F(RaidFightViewWiringTest, TheLeaveButtonsLabelFollowsTheLanguageAndItsPressEndsTheAttack) {
  struct Case {
    Language language;
    const char* expected;  // null: the localised text
    float lineSpacing;
  };
  for (const Case& c : {Case{Language::English, "<size=0.4>LEAVE</size>\nBATTLE", -30},
                        Case{Language::French, nullptr, -1}, Case{Language::Japanese, nullptr, -1}}) {
    SCOPED_TRACE(std::string(LanguageNames::Name(c.language)));
    LocalizationModel::currentLanguage = c.language;
    ClanDungeonScript* fight = StartPractice();
    ASSERT_NE(fight, nullptr);
    RichTextLabel* label = fight->LeaveBattleButtonText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), c.expected ? std::string(c.expected) : LocalizationModel::GetLocalizedString("LEAVE_BATTLE"));
    EXPECT_FLOAT_EQ(label->GetLineSpacing(), c.lineSpacing);
    platform::Button* leave = fight->LeaveBattleButton();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->gameObject()->activeInHierarchy()) << "a practice fight may always be left";
    engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    int panels = 0;
    fight->ShowEndPanel = [&panels](ClanDungeonScript&) { ++panels; };
    leave->onClick.Invoke();
    EXPECT_TRUE(fight->HasEnded());
    EXPECT_FALSE(fight->IsMonsterAttackable());
    engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.1);
    EXPECT_EQ(panels, 1);
    fight->CleanUpAndDestroy(false);
    engine.Step();
    if (PanelModel* all = PanelModel::instance()) all->ClearPanels();
    engine.Step();
  }
}

// Outside practice the button shows only while both the server and the player's options allow
// another try.
TEST_F(RaidFightViewWiringTest, AClanAttacksLeaveButtonShowsOnlyWithRetryAllowedByServerAndOptions) {
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(options, nullptr);
  const bool serverBefore = ServerVarsModel::raidRetryEnabled;
  const bool optionBefore = options->raidRetryEnabled;
  struct Case {
    bool server, option, shown;
  };
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(std::to_string(c.server) + " " + std::to_string(c.option));
    ServerVarsModel::raidRetryEnabled = c.server;
    options->raidRetryEnabled = c.option;
    ClanDungeonScript* fight = StartClanAttack();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight->LeaveBattleButton(), nullptr);
    EXPECT_EQ(fight->LeaveBattleButton()->gameObject()->activeInHierarchy(), c.shown);
    fight->DestroyDungeon();
    engine.Step();
  }
  ServerVarsModel::raidRetryEnabled = serverBefore;
  options->raidRetryEnabled = optionBefore;
}

}  // namespace
