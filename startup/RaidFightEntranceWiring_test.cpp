// The Gorak lord's entrance in the real fight: it starts below the screen, rises into the place
// the fight gives it, and takes no tap until the entrance is over; each later lord of an attack
// rises at once after the one before it died.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/swordmaster/PlayerController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "startup/ActiveRaidTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"

namespace {

using platform::Vector3;

bool OnScreen(Vector3 world) {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return false;
  const Vector3 at = camera->transform()->position();
  return std::fabs(world.y - at.y) <= camera->orthographicSize &&
         std::fabs(world.x - at.x) <= camera->orthographicSize * camera->aspect();
}

class RaidFightEntranceWiringTest : public startup_test::StartupTest {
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
    StartupTest::TearDown();
  }

  ClanDungeonScript* StartPractice() { return Watch(startup_test::StartPracticeFromDeckBuilder(engine)); }

  // An attack on the clan's raid of two lords, entered as the attack page enters it.
  ClanDungeonScript* StartClanAttackOnTwoLords() {
    ClanModel* clans = ClanModel::instance();
    ClanRaidController* controller = ClanRaidController::instance();
    if (!clans || !controller || !startup_test::LoadActiveRaidWithTwoLords()) return nullptr;
    clans->SetMyClan(Clan(platform::Json{
        {"clan_code", "CLAN01"},
        {"name", "Skyriders"},
        {"clan_raid_tickets", 30},
        {"clanMembers",
         platform::Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    if (!controller->EnterDungeonOrShowError(false)) return nullptr;
    return Watch(ClanDungeonModel::currentDungeon());
  }

  ClanDungeonScript* Watch(ClanDungeonScript* fight) {
    if (fight) fight->ShowEndPanel = [](ClanDungeonScript&) {};
    return fight;
  }

  // The HUD camera draws it over the fight.
  static bool HudSees(const platform::Sprite& sprite) {
    const platform::Camera* camera = HUD::instance()->HUDCamera.Get();
    return camera && camera->Sees(sprite.gameObject()->layer());
  }

  static Vector3 Overlay(const ClanDungeonScript& fight) {
    return fight.EnemyDisplay()->transform()->localPosition();
  }
  static DungeonMonsterLWFSprite* Body(const ClanDungeonScript& fight) {
    return fight.EnemyDisplay()->monsterLWF.Get();
  }

  // The body stands with its part buttons wherever the lord is on its way.
  static void ExpectBodyWithButtons(const ClanDungeonScript& fight) {
    const Vector3 overlay = fight.EnemyDisplay()->transform()->position();
    const Vector3 body = Body(fight)->transform()->position();
    EXPECT_NEAR(body.x, overlay.x, 1e-4);
    EXPECT_NEAR(body.y, overlay.y, 1e-4);
  }

  // A player's tap where the head's button is drawn now, through the battlefield's tap event.
  void TapHead(const ClanDungeonScript& fight) {
    const RaidEnemyPartButton* head = fight.EnemyDisplay()->Button(RaidEnemyPart::SkeletonHead);
    ASSERT_NE(head, nullptr);
    PlayerController::instance()->PlayerTapDelegate.Invoke(head->GetBounds().center);
    engine.Step();
  }

  testing_support::HookSnapshot<ClanHooks> hooks_;
};

TEST_F(RaidFightEntranceWiringTest,
       TheFirstLordRisesIntoItsPlaceAndTakesNoTapBeforeTheAttackStarts) {
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->EnemyDisplay(), nullptr);
  ASSERT_NE(Body(*fight), nullptr);
  ASSERT_NE(PlayerController::instance(), nullptr);
  const Vector3 rest = fight->MonsterRestPosition();
  const float drop = ClanDungeonScript::monsterStartY - ClanDungeonScript::kMonsterRestY;
  // The fight comes out of black over its first second.
  platform::Sprite* fade = fight->FadeScreen();
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(fade->GetColor().a, 1.0f);
  ASSERT_NE(HUD::instance(), nullptr);
  EXPECT_TRUE(HudSees(*fade));
  engine.Step();
  EXPECT_NEAR(Overlay(*fight).y, rest.y + drop, 1e-4) << "the lord starts below its place";
  EXPECT_FALSE(OnScreen(fight->EnemyDisplay()->transform()->position()));
  ExpectBodyWithButtons(*fight);

  // It waits a second, then rises; a tap where it is drawn on the way lands nowhere.
  engine.RunFor(ClanDungeonScript::fadetime / 2);
  EXPECT_GT(fade->GetColor().a, 0.2f);
  EXPECT_LT(fade->GetColor().a, 0.8f);
  engine.RunFor(ClanDungeonScript::kMonsterMoveInDelay - 0.1 - ClanDungeonScript::fadetime / 2);
  EXPECT_NEAR(Overlay(*fight).y, rest.y + drop, 1e-4);
  engine.RunFor(0.1 + ClanDungeonScript::monsterMoveUpDuration / 2);
  EXPECT_FALSE(fade->gameObject()->activeInHierarchy()) << "the black is gone";
  const float halfway = Overlay(*fight).y;
  EXPECT_GT(halfway, rest.y + drop + 1);
  EXPECT_LT(halfway, rest.y - 1);
  EXPECT_TRUE(fight->IsMonsterMovingIn());
  ExpectBodyWithButtons(*fight);
  TapHead(*fight);
  EXPECT_EQ(fight->GetTapCount(), 0);

  // In place once the rise is over, and still closed to taps until the attack starts.
  engine.RunFor(ClanDungeonScript::monsterMoveUpDuration / 2 + 0.05);
  EXPECT_FALSE(fight->IsMonsterMovingIn());
  EXPECT_NEAR(Overlay(*fight).x, rest.x, 1e-4);
  EXPECT_NEAR(Overlay(*fight).y, rest.y, 1e-4);
  EXPECT_NEAR(Overlay(*fight).z, rest.z, 1e-4);
  EXPECT_TRUE(OnScreen(fight->EnemyDisplay()->transform()->position()));
  ExpectBodyWithButtons(*fight);
  const double health = fight->GorakLord()->CurrentHP();
  TapHead(*fight);
  EXPECT_FALSE(fight->IsMonsterAttackable());
  EXPECT_EQ(fight->GetTapCount(), 0);
  EXPECT_DOUBLE_EQ(fight->GorakLord()->CurrentHP(), health);

  engine.RunFor(ClanDungeonScript::kFirstLordEntrance - ClanDungeonScript::kMonsterMoveInDelay -
                ClanDungeonScript::monsterMoveUpDuration);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  TapHead(*fight);
  EXPECT_EQ(fight->GetTapCount(), 1) << "the head's place takes the tap once the attack runs";
  EXPECT_LT(fight->GorakLord()->CurrentHP(), health);
}

TEST_F(RaidFightEntranceWiringTest, TheNextLordRisesAtOnceAndEndsWhereTheFirstStood) {
  ClanDungeonScript* fight = StartClanAttackOnTwoLords();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->EnemyDisplay(), nullptr);
  const Vector3 rest = fight->MonsterRestPosition();
  const float drop = ClanDungeonScript::monsterStartY - ClanDungeonScript::kMonsterRestY;
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  // A lord one hit from its end: a skeleton hit takes what is left.
  fight->GorakLord()->SetCurrentHP(1);
  fight->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::SkeletonChestLower);
  ASSERT_EQ(fight->GorakLord()->CurrentHP(), 0);
  EXPECT_NEAR(Overlay(*fight).y, rest.y, 1e-4) << "the beaten lord dies where it stood";

  engine.RunFor(ClanDungeonScript::kDeathAnimation + 0.02);
  ASSERT_EQ(fight->GorakLordIndex(), 1);
  ASSERT_NE(fight->FadeScreen(), nullptr);
  EXPECT_FALSE(fight->FadeScreen()->gameObject()->activeInHierarchy())
      << "only the first entrance fades in";
  EXPECT_TRUE(fight->IsMonsterMovingIn()) << "the next one rises without waiting";
  EXPECT_LT(Overlay(*fight).y, rest.y + drop / 2);
  ExpectBodyWithButtons(*fight);
  engine.RunFor(ClanDungeonScript::monsterMoveUpDuration);
  EXPECT_NEAR(Overlay(*fight).y, rest.y, 1e-4);
  ExpectBodyWithButtons(*fight);
  EXPECT_FALSE(fight->IsMonsterAttackable()) << "the attack goes on only after the change";
  TapHead(*fight);
  EXPECT_EQ(fight->GetTapCount(), 1);
  engine.RunFor(ClanDungeonScript::kLaterLordEntrance - ClanDungeonScript::monsterMoveUpDuration);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  TapHead(*fight);
  EXPECT_EQ(fight->GetTapCount(), 2);
}

}  // namespace
