// The Gorak lord's entrance in the real fight: it starts below the screen, rises into the place
// the fight gives it, and takes no tap until the entrance is over; each later lord of an attack
// rises at once after the one before it died. The player's figure stands in front of it, cheers
// as each lord enters and swings at every tap the fight takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/PlayerProfileSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/RaidFightHooks.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "startup/ActiveRaidTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/TempDir.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::Vector3;
using States = DungeonPlayerAnimationStateHandler::States;

bool OnScreen(Vector3 world) {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return false;
  const Vector3 at = camera->transform()->position();
  return std::fabs(world.y - at.y) <= camera->orthographicSize &&
         std::fabs(world.x - at.x) <= camera->orthographicSize * camera->aspect();
}

class RaidFightEntranceWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  void SetUp() override {
    StartupTest::SetUp();
    ClanRaidPracticePanel::ResetSettings();
    // The player's figure plays its clips from his sheets (only his: the rest of the art would
    // stay registered for later tests).
    const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
    for (const char* sheet : {"SwordMasterMovie", "SwordMasterFxFront", "SwordMasterFxBack",
                              "SwordMasterSlash", PlayerLWFSprite::kPartsCollection}) {
      for (const char* extension : {".png", ".json"}) {
        const std::string file = sheet + std::string(extension);
        std::filesystem::create_symlink(art / file, sheets_.path() / file);
      }
    }
    ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(sheets_.path()).collections, 5);
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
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

  static std::string StateOf(const ClanDungeonScript& fight) {
    const DungeonPlayerAnimationStateHandler* states = fight.PlayerStateHandler();
    return states ? states->CurrentState().value_or("") : "no figure";
  }
  // Steps until the player's figure has left the state (a cheer lasts its four clips).
  bool RunUntilNotIn(const ClanDungeonScript& fight, std::string_view state) {
    return engine.RunUntil([&] { return StateOf(fight) != state; }, 1200);
  }

  testing_support::TempDir sheets_;
  testing_support::HookSnapshot<ClanHooks> hooks_;
  testing_support::HookSnapshot<RaidFightHooks, PlayerProfileSources> fightHooks_;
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
  // The start's press ran the fight's first frame.
  EXPECT_NEAR(fade->GetColor().a, 1.0f, 1.5f / 60);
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

// The player stands in front of the lord, low on the screen and over it; he cheers a moment after
// the first lord starts to rise, and once the attack runs every tap the fight takes starts his
// next swing at once, the six in turn; a tap the fight does not take moves nothing.
TEST_F(RaidFightEntranceWiringTest, ThePlayerCheersAsTheFirstLordRisesAndSwingsAtEveryTakenTap) {
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  PlayerLWFSprite* figure = fight->Player();
  DungeonPlayerAnimationStateHandler* states = fight->PlayerStateHandler();
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(states, nullptr);
  EXPECT_TRUE(OnScreen(fight->PlayerPosition()));
  EXPECT_LT(fight->PlayerPosition().y, fight->EnemyDisplay()->transform()->parent()->TransformPoint(fight->MonsterRestPosition()).y)
      << "below the lord";
  ASSERT_NE(Body(*fight), nullptr);
  int lordOrder = 0;
  for (const platform::Drawable* d : Body(*fight)->gameObject()->GetComponentsInChildren<platform::Drawable>(true))
    lordOrder = std::max(lordOrder, d->sortingOrder);
  for (const platform::Drawable* d : figure->gameObject()->GetComponentsInChildren<platform::Drawable>(true))
    EXPECT_GT(d->sortingOrder, lordOrder) << "drawn over the lord";

               ;
  ASSERT_TRUE(engine.RunUntil([&] { return figure->isLoaded(); }, 30));
  EXPECT_EQ(StateOf(*fight), "");
  EXPECT_EQ(figure->currentAnimation(), PlayerAnimations::Idle);
  engine.RunFor(ClanDungeonScript::kPlayerCheerDelay - 0.2);
  EXPECT_EQ(StateOf(*fight), "") << "the lord rises first";
  TapHead(*fight);
  EXPECT_EQ(fight->GetTapCount(), 0);
  EXPECT_NE(StateOf(*fight), States::Attacking) << "no swing without a tap the fight takes";
  EXPECT_EQ(states->lastClip(), PlayerAnimations::Idle);
  engine.RunFor(0.25);
  EXPECT_EQ(StateOf(*fight), States::Cheering);
  EXPECT_EQ(figure->currentAnimation(), PlayerAnimations::CheerInitStart);

  ASSERT_TRUE(engine.RunUntil([&] { return fight->IsMonsterAttackable(); }, 600));
  ASSERT_TRUE(RunUntilNotIn(*fight, States::Cheering));
  engine.Step();  // a frame of the running attack: the tap refused above was this frame's one
  for (int tap = 1; tap <= 7; ++tap) {
    SCOPED_TRACE(tap);
    const int clips = states->clipsPlayed();
    TapHead(*fight);
    ASSERT_EQ(fight->GetTapCount(), tap);
    EXPECT_EQ(StateOf(*fight), States::Attacking);
    EXPECT_EQ(states->clipsPlayed(), clips + 1) << "the swing starts at once";
    EXPECT_EQ(figure->currentAnimation(),
              DungeonPlayerAnimationStateHandler::attackAnimations[static_cast<size_t>((tap - 1) % 6)]);
  }
  ASSERT_TRUE(RunUntilNotIn(*fight, States::Attacking));
  EXPECT_EQ(StateOf(*fight), "") << "the swing over, he idles";
}

// Each later lord of an attack: he cheers as it starts to rise, cutting into a swing.
TEST_F(RaidFightEntranceWiringTest, ThePlayerCheersAtOnceForTheNextLord) {
  ClanDungeonScript* fight = StartClanAttackOnTwoLords();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->Player(), nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return fight->IsMonsterAttackable(); }, 600));
  ASSERT_TRUE(RunUntilNotIn(*fight, States::Cheering));
  // A lord one hit from its end: a skeleton hit takes what is left.
  fight->GorakLord()->SetCurrentHP(1);
  fight->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::SkeletonChestLower);
  ASSERT_EQ(fight->GorakLord()->CurrentHP(), 0);
  engine.Step();
  EXPECT_EQ(StateOf(*fight), States::Attacking) << "the beating tap's swing";
  ASSERT_TRUE(engine.RunUntil([&] { return fight->GorakLordIndex() == 1; }, 600));
  engine.Step();
  EXPECT_TRUE(fight->IsMonsterMovingIn());
  EXPECT_EQ(StateOf(*fight), States::Cheering);
  EXPECT_EQ(fight->Player()->currentAnimation(), PlayerAnimations::CheerInitStart);
}

// The figure wears the record's looks: outside clan raids the account's profile with its slash
// and aura; in a clan raid the own member record, its looks brought up to what he wears, with the
// default slash and no aura. A look that is none of the game's leaves the default.
TEST_F(RaidFightEntranceWiringTest, TheFigureWearsThePlayersLooksAsEachRaidTypeShowsThem) {
  const platform::Json looks = {{"Weapon", "Weapon_Bat"},
                                {"Hat", "Hat_Alien"},
                                {"Suit", "<Suit_ArmorRed>"},
                                {"Slash", "Slash_Fire"},
                                {"Aura", "Aura_Fire"}};
  RaidFightHooks::Get().ownProfileRecord = [looks] {
    ClanMember record;
    record.playerID = "P0";
    record.equipment = looks;
    return std::optional<ClanMember>(record);
  };
  // What he wears, which the clan raid copies into his member record.
  PlayerProfileSources::Get().equipment = [looks] { return looks; };
  struct Case {
    const char* what;
    std::function<ClanDungeonScript*()> start;
    EquipmentID slash;
    bool aura;
  };
  const Case cases[] = {
      {"practice", [this] { return StartPractice(); }, EquipmentID::Slash_Fire, true},
      {"clan raid", [this] { return StartClanAttackOnTwoLords(); }, EquipmentID::SlashDefault, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClanDungeonScript* fight = c.start();
    ASSERT_NE(fight, nullptr);
    PlayerLWFSprite* figure = fight->Player();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetEquipment(EquipmentCategory::Weapon), EquipmentID::Weapon_Bat);
    EXPECT_EQ(figure->GetEquipment(EquipmentCategory::Hat), EquipmentID::Hat_Alien);
    EXPECT_EQ(figure->GetEquipment(EquipmentCategory::Suit), EquipmentID::SuitDefault) << "no look of the game's";
    EXPECT_EQ(fight->PlayerStateHandler()->slashLook, c.slash);
    bool aura = false;
    for (const platform::Transform* child : figure->transform()->children())
      aura = aura || child->gameObject()->name() == "Aura_Fire";
    EXPECT_EQ(aura, c.aura);
    EXPECT_EQ(fight->MemberPlayer().playerID, "P0");
    fight->DestroyDungeon();
    engine.Step();
  }
}

}  // namespace
