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
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/drops/HolidayCurrencyQueue.h"
#include "battle/drops/HudSpace.h"
#include "battle/monsters/MonsterController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "raid/ClanDungeonScript.h"
#include "startup/ActiveRaidTestSupport.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/ClanDungeonBackground.h"
#include "raid/battle/ClanDungeonFog.h"
#include "raid/battle/ClanDungeonHealthBar.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/ClanDungeonStartTimeScript.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "platform/gfx/Sprite.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using Json = platform::Json;
using platform::Camera;
using platform::Vector3;

// Takes the camera's view as an upright rectangle around its position: half height is
// orthographicSize, half width is that times the aspect. With a size of 5 and an aspect of 0.5, a
// point passes up to 2.5 units sideways and 5 units up or down, edges included. Only the one point
// counts: its depth, the object's extent and its layer play no part, which is why the tests ask
// Camera::Sees separately where the layer matters.
bool InView(const Camera& camera, Vector3 world) {
  const Vector3 at = camera.transform()->position();
  const float halfHeight = camera.orthographicSize;
  const float halfWidth = halfHeight * camera.aspect();
  return std::fabs(world.x - at.x) <= halfWidth && std::fabs(world.y - at.y) <= halfHeight;
}

// Compares the axes one by one with EXPECT rather than ASSERT, so a camera off in both x and y
// reports both. The trace adds the caller's words to each failure, since the line reported is in
// this helper and would not tell which check failed. EXPECT_FLOAT_EQ allows only a few rounding
// steps, so positions must really be put back and not just come near.
void ExpectAt(Vector3 actual, Vector3 expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// The fixture behind these tests: it loads the real scenes, starts fights through the practice and
// clan ways in, and takes down whatever a test leaves. Its start helpers report failure with null
// and not an assertion, because they return a pointer and gtest's ASSERT macros only work in void
// functions; a caller has to check the result before it uses the fight.
class RaidFightViewWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  // The base set-up goes first, as the scenes load on what it prepares. The practice settings are
  // reset before a fight can start, so a tier or level chosen by another test does not decide
  // which lords appear here.
  void SetUp() override {
    StartupTest::SetUp();
    ClanRaidPracticePanel::ResetSettings();
    // A failed load stops the set-up here; gtest then skips the test's body but still runs
    // TearDown, so TearDown must cope with a half-prepared game.
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    // The same code stands in the member list StartClanAttack builds, which makes the player a
    // member, and the leader, of the clan that attacks.
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
  }
  // Runs after a test that stopped at an ASSERT too, with its fight possibly still up. That fight
  // is destroyed first and given a step to go while the scenes it stands in are still there;
  // settings and language follow, and the base comes last because it ends what the others rely on.
  void TearDown() override {
    if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
    engine.Step();
    ClanRaidPracticePanel::ResetSettings();
    LocalizationModel::currentLanguage = languageBefore_;
    StartupTest::TearDown();
  }

  // The practice set-up's start, reached from the deck builder.
  ClanDungeonScript* StartPractice() {
    // False means the way through the panels broke off somewhere; it becomes null, which the tests
    // turn into a failure through ASSERT_NE.
    if (!startup_test::StartPracticeFromDeckBuilder(engine)) return nullptr;
    engine.Step();
    return ClanDungeonModel::currentDungeon();
  }

  // An attack on the clan's running raid of the first level, as the attack page enters it.
  ClanDungeonScript* StartClanAttack() {
    ClanModel* clans = ClanModel::instance();
    // Tier 1, level 1 is also what the reply below names, so the lords in the reply and the raid's
    // level agree. The holiday currency test reads this same row to know what an attack should
    // pay.
    const RaidLevelInfo* level = RaidLevelModel::instance() ? RaidLevelModel::instance()->GetRaidLevelInfo(1, 1) : nullptr;
    ClanRaidModel* raid = ClanRaidModel::instance();
    ClanRaidController* controller = ClanRaidController::instance();
    // Any model or the controller being absent ends the start with null, before the clan or the
    // raid has been changed.
    if (!clans || !level || !raid || !controller) return nullptr;
    // A clan of one, the player, with as many raid tickets as the reply below gives, so the clan
    // and the raid do not contradict each other.
    clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                               {"name", "Skyriders"},
                               {"clan_raid_tickets", 30},
                               {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    Json blueprints = Json::array();
    Json sequence = Json::array();
    // Blueprints and sequence grow together, one entry each per enemy, so the same index means the
    // same lord in both lists. The reply's currentIndex 0 and its current blueprint,
    // blueprints[0], rely on that and on the level having at least one enemy.
    for (RaidEnemy enemy : level->EnemyIDs) {
      blueprints.push_back(ClanRaidModel::GetGorakLordBlueprint(enemy, level->HasArmor, level->BaseHP, 1.0f));
      sequence.push_back(std::string(EnumName(enemy)));
    }
    // Shaped like the server's raid answer: an active raid in which the player takes part, with
    // two attacks left and a next attack time long past, so that nothing in it holds the attack
    // back. Area and lords are written by their enum names, taken from the level and not typed in,
    // so they follow the level's row.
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
    // Kept for after the fight: the camera test sends it back as the answer to the logged attack,
    // and the holiday currency test changes a copy of it for its own answers.
    clanReply_ = reply;
    // The deck selector enters with the active deck.
    RaidCardModel* cards = RaidCardModel::instance();
    // The null check on the cards has to come first, as the call beside it reads the active deck.
    // A refused entry gives null like the other failures, instead of handing back a fight that was
    // already there.
    if (!cards || !controller->EnterDungeonOrShowError(false, cards->GetActiveDeck().EquippedCardIDs)) return nullptr;
    engine.Step();
    return ClanDungeonModel::currentDungeon();
  }

  // Searches the panels by dynamic_cast, so a panel derived from P counts as well, and a handle
  // that has lost its panel casts to null and is passed over. A panel already marked for
  // destruction counts as closed even though it stays in the list until it is removed.
  template <typename P>
  static bool IsOpen() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy) return true;
    }
    return false;
  }

  // One way into a fight with what is expected of it, so a test can run the same checks on a
  // practice and a clan attack. The start takes the fixture as an argument because Paths is static
  // and has no fixture of its own to call.
  struct Path {
    const char* name;
    // The type the started fight must report; the camera test also uses it to choose which of the
    // summary's buttons closes the fight.
    RaidType type;
    std::function<ClanDungeonScript*(RaidFightViewWiringTest&)> start;
    // The screens the closed fight leaves the player on.
    std::function<bool()> backOnItsScreens;
  };
  // Builds a fresh list on each call, so a test may add ways of its own, as the test of the lord's
  // bar does, without changing the others. Practice must come back to two screens, the deck
  // builder and the set-up opened from it; the clan attack to the clan's main panel.
  static std::vector<Path> Paths() {
    return {{"practice from the deck builder", RaidType::Practice, [](RaidFightViewWiringTest& t) { return t.StartPractice(); },
             [] { return IsOpen<DeckBuilderPanel>() && IsOpen<ClanRaidPracticePanel>(); }},
            {"clan raid attack", RaidType::Clan, [](RaidFightViewWiringTest& t) { return t.StartClanAttack(); },
             [] { return IsOpen<ClanMainPanel>(); }}};
  }

  // The player owns the cards and fights with the first in the first slot, the second in the
  // last and nothing between.
  static void EquipDeck(RaidCardID first, RaidCardID last) {
    // Gives one copy of each card through the rewards, the way the game grants them, so the deck
    // is filled with cards the player owns.
    RewardModel::ProcessRewards(
        ServerResponse(Json{{"rewards", Json::array({{{"item_type", "card_skill"}, {"data", {{"id", EnumName(first)}, {"count", 1}}}},
                                                     {{"item_type", "card_skill"}, {"data", {{"id", EnumName(last)}, {"count", 1}}}}})}}),
        "Test", "", "", "rewards", false, {});
    RaidCardModel* cards = RaidCardModel::instance();
    ASSERT_NE(cards, nullptr);
    const int slots = cards->GetActiveDeck().NumEquippedCardIDs();
    // With fewer than two slots the first and the last would be the same one and the second card
    // would push out the first. An ASSERT leaves only this helper, not the test that called it, so
    // callers ask HasFatalFailure straight afterwards.
    ASSERT_GE(slots, 2);
    // Emptying the slots first makes the gap certain whatever deck was there. With five slots the
    // cards end in slots 0 and 4 and slots 1 to 3 stay empty, which lets the card bar test see
    // that an empty slot gives no icon.
    for (int i = 0; i < slots; ++i) cards->UnequipCardFromActiveDeck(i);
    cards->EquipCardToActiveDeck(first, 0);
    cards->EquipCardToActiveDeck(last, slots - 1);
  }

  static Camera* main() { return Camera::main(); }
  // Looked up at each call instead of being kept, and null when there is no HUD, so a test that
  // needs the camera checks it before use.
  static Camera* hud() { return HUD::instance() ? HUD::instance()->HUDCamera.Get() : nullptr; }

  // Brings the game back to the bare play scene between the rounds of a test. The panels are
  // cleared only after the fight has had a step to go, because closing a fight may open the
  // screens it came from, and those must go too.
  void CloseFight(ClanDungeonScript* fight) {
    // The pointer is only compared with the running fight, and used when they match. A fight that
    // has already closed, or a null, is therefore left alone and just the panels are cleared.
    if (fight && ClanDungeonModel::currentDungeon() == fight) fight->DestroyDungeon();
    engine.Step();
    if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
    engine.Step();
  }

  // A holiday event that runs now, or one that starts in a few days.
  static void HolidayEvent(bool running) {
    HolidayEventModel* holiday = HolidayEventModel::instance();
    ASSERT_NE(holiday, nullptr);
    // The event is dated from the game's own clock, including any shift a test has put on it, so
    // the clock must be shifted before this is called. A running event began a day ago and ends in
    // two; a coming one starts in three days and ends in five. Collection ends in six, after the
    // event's end in both cases.
    const DateTime now = ZVTime::currentTimeUTC();
    auto date = [](const DateTime& at) { return Json(at).get<std::string>(); };
    holiday->ParseEventInfoDict({{"holiday_currency", 0},
                                 {"event",
                                  {{"holiday_event_id", "Winter"},
                                   {"holiday_event_type_id", 1},
                                   {"start_date", date(now.AddDays(running ? -1 : 3))},
                                   {"end_date", date(now.AddDays(running ? 2 : 5))},
                                   {"end_collection_date", date(now.AddDays(6))},
                                   {"rewards", Json::array()}}}},
                                true);
    // Confirms the model reads the dates as meant; otherwise the cases that pay and those that do
    // not would rest on the wrong event.
    ASSERT_EQ(holiday->IsEventRunning(), running);
  }

  // The holiday currency icons under way.
  static std::vector<HolidayCurrencyDroppedItem*> FlyingCurrency() {
    std::vector<HolidayCurrencyDroppedItem*> flying;
    for (HolidayCurrencyDroppedItem* item : platform::GameObject::FindObjectsOfType<HolidayCurrencyDroppedItem>()) {
      // Only icons on their way are wanted: one that still exists but has stopped flying does not
      // count, which lets the same helper show that the icons have landed.
      if (item->isFlying) flying.push_back(item);
    }
    return flying;
  }

  // Holds no reply until StartClanAttack has filled it, so it is of use only after a clan attack
  // has been started.
  Json clanReply_;
  // Read when the fixture is constructed, before SetUp and before a test can choose a language, so
  // TearDown puts back the one that stood at the start.
  const Language languageBefore_ = LocalizationModel::currentLanguage;
  testing_support::HookSnapshot<ClanHooks> hooks_;
};

// Notes where both cameras stand, then takes each way in through a whole fight: start, entrance,
// end, summary, the player's press and the return. The second way starts from whatever the first
// one left, so a camera, stage type or sword master not put back would show there as well.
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
  // These read the positions anew at each call and do not keep a value, so the later checks
  // compare the cameras with where the monster and the counter are at that moment.
  const auto stageMonster = [&] { return monsters->monsterContainer.Get()->transform()->position(); };
  const auto playHud = [&] { return hud->coinCounterGO.Get()->transform()->position(); };
  // The starting point for the checks in the fight: if the monster or the counter were out of view
  // already, finding them out of view later would prove nothing.
  ASSERT_TRUE(InView(*main, stageMonster())) << "the play scene shows its monster before any fight";
  ASSERT_TRUE(InView(*hudCamera, playHud()));
  ASSERT_NE(PlayerController::instance(), nullptr);
  PlayerLWFSprite* swordMaster = PlayerController::instance()->playerSprite;
  ASSERT_NE(swordMaster, nullptr);
  // The stage type must be Main again after each fight; this makes sure it was Main to begin with.
  ASSERT_EQ(StageLogicController::instance()->currentStageType(), StageType::Main);

  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->Type(), path.type);
    EXPECT_TRUE(std::none_of(PanelModel::allPanels().begin(), PanelModel::allPanels().end(),
                             [](const auto& panel) { return panel.Get() && !panel.Get()->markForDestroy; }))
        << "the screens the fight started from are closed";
    ExpectAt(fight->transform()->position(), ClanDungeonScript::kScenePosition, "the scene's place");
    // Only the height differs: the main camera keeps its x and its depth and goes to the fight's
    // own y, so the fight is out of the play scene's view by height alone.
    ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
             "main camera in the fight");
    ExpectAt(hudCamera->transform()->position(), fight->HUDCameraMovedPosition, "HUD camera in the fight");
    // The main battle behind the fight stops and holds still.
    EXPECT_EQ(StageLogicController::instance()->currentStageType(), StageType::ClanDungeon);
    EXPECT_FALSE(swordMaster->enabled()) << "the sword master holds still";
    ASSERT_NE(fight->EnemyDisplay(), nullptr);
    // InView is asked of both cameras, since each has its own part of the play scene to leave
    // behind: the main camera the monster, the HUD camera the coin counter.
    EXPECT_FALSE(InView(*main, stageMonster())) << "the stage's monster does not";
    EXPECT_FALSE(InView(*hudCamera, playHud())) << "nor the play HUD";
    ASSERT_NE(fight->Background(), nullptr) << "the area's background";
    EXPECT_FLOAT_EQ(fight->Background()->transform()->localScale().x, 1.06f);
    EXPECT_TRUE(InView(*main, fight->Background()->transform()->position()));
    ASSERT_NE(fight->MonsterBackgroundFade(), nullptr);
    // The tint belongs to the raid's area, so the expected value comes from the area model and not
    // from a number written here.
    const platform::Color tint = RaidAreaModel::instance()->GetRaidAreaOverlayColor(fight->Raid()->Area);
    EXPECT_FLOAT_EQ(fight->MonsterBackgroundFade()->color.a, tint.a);
    EXPECT_FLOAT_EQ(fight->MonsterBackgroundFade()->color.r, tint.r);
    ASSERT_NE(fight->Overlay(), nullptr);
    EXPECT_TRUE(InView(*hudCamera, fight->Overlay()->transform()->position()));
    // Being inside the camera's rectangle is not enough: the camera must also draw the overlay's
    // layer. The main camera must not, or the overlay could be drawn a second time by it.
    EXPECT_TRUE(hudCamera->Sees(fight->Overlay()->layer()));
    EXPECT_FALSE(main->Sees(fight->Overlay()->layer())) << "the overlay is the HUD camera's alone";

    // A tenth of a second past the entrance, so that rounding in the engine's steps cannot leave
    // the lord just short of being hittable.
    engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    ASSERT_TRUE(fight->IsMonsterAttackable());
    EXPECT_TRUE(InView(*main, fight->EnemyDisplay()->transform()->position()))
        << "the lord shows once it has entered";
    // Ending the attack and closing the fight are two stages. After EndGame the controls go at
    // once, but the fight and its cameras stay until the player leaves by the summary, which opens
    // only after kEndPanelDelay.
    fight->EndGame();
    EXPECT_FALSE(fight->HudOverlay()->activeSelf()) << "the attack's controls go with its end";
    ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
             "the ended fight still shows until it closes");
    engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.2);
    auto* summary = platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(InView(*hudCamera, summary->transform()->position())) << "the summary shows over the fight";
    // The player leaves by the summary's button: a practice attack by exit (continue stands
    // beside it); a clan attack by continue once the server has taken it.
    if (path.type == RaidType::Practice) {
      EXPECT_PRESS(engine, summary->noButton.Get());
    } else {
      // In a clan attack the summary offers no exit, and continue comes only once the server has
      // answered. The test therefore sends the kept reply first and gives the panel a little over
      // a second before it presses.
      EXPECT_FALSE(summary->noButton->gameObject()->activeInHierarchy());
      ASSERT_TRUE(transport->Answer("/raid/log_attack", 200, clanReply_.dump()));
      engine.RunFor(1.1);
      EXPECT_PRESS(engine, summary->yesButton.Get());
    }
    engine.Step();
    // Two separate things have to go: the model's current fight, which is what other code asks
    // for, and the object in the scene.
    EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<ClanDungeonScript>(), nullptr) << "the scene object is gone";
    EXPECT_EQ(StageLogicController::instance()->currentStageType(), StageType::Main);
    EXPECT_TRUE(swordMaster->enabled()) << "and moves again";
    ExpectAt(main->transform()->position(), mainBefore, "main camera after the fight");
    ExpectAt(hudCamera->transform()->position(), hudBefore, "HUD camera after the fight");
    EXPECT_TRUE(InView(*main, stageMonster())) << "the play scene shows as before";
    EXPECT_TRUE(InView(*hudCamera, playHud()));
    // Asked before the panels are cleared below, as that would close the very screens this looks
    // for. Clearing them is needed for the next way in, which checks that no open panel is left
    // once its fight has started.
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
  // The drawn art holds more than the areas' pictures, so just these are linked into a folder of
  // their own and that folder is registered. Links leave the art where it is and spare copying it.
  const std::filesystem::path drawn = platform::SpriteSheetFolder::DefaultFolder();
  for (const auto& entry : std::filesystem::directory_iterator(drawn)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("RaidArea") && file.ends_with("BG.png"))
      std::filesystem::create_symlink(entry.path(), art.path() / file);
  }
  // An exact count: drawing a picture for another area, or dropping one, fails here and asks for
  // the number to be changed with it.
  ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(art.path()).textures, 7);
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    ClanDungeonBackground* background = fight->Background();
    ASSERT_NE(background, nullptr);
    // One name leads to three things: the background object and its picture are called by it with
    // "BG" at the end, the torches' sprite with "Torch". A new area's art has to keep to this for
    // its fight to find it.
    const std::string area = "Raid" + std::string(EnumName(fight->Raid()->Area));
    EXPECT_EQ(background->gameObject()->name(), area + "BG");
    const platform::Transform* landscape = background->transform()->Find("Landscape");
    ASSERT_NE(landscape, nullptr);
    const platform::Sprite* picture = landscape->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(picture, nullptr);
    // Without this check, a picture without a texture and a name without a registered one would
    // both be null and pass as equal below.
    ASSERT_NE(picture->texture, nullptr);
    EXPECT_EQ(picture->texture, platform::NamedTextures::Find(area + "BG"))
        << "the area's own picture";
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 1.06f);
    ASSERT_EQ(background->objectConfigs.size(), 2u);
    for (const ClanDungeonBackground::ObjectConfig& pinned : background->objectConfigs) {
      ASSERT_NE(pinned.go.Get(), nullptr);
      SCOPED_TRACE(pinned.go.Get()->name());
      // The background is grown to 1.06, and a point 2 units from its centre would end up 2.12
      // away if it grew along. The torches must stand exactly at the template's place instead,
      // measured in the world and not against a parent.
      ExpectAt(pinned.go.Get()->transform()->position(), pinned.pos,
               "where the template pins it, not grown");
      EXPECT_TRUE(InView(*Camera::main(), pinned.pos));
      const platform::Sprite* torch = pinned.go.Get()->GetComponent<platform::Sprite>();
      ASSERT_NE(torch, nullptr);
      EXPECT_EQ(torch->spriteName(), area + "Torch");
    }
    // The order of the two entries counts: the first is the left torch, the second the right one,
    // measured from the fight's own middle.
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
  // Taken before the first fight. These are the places both cameras must return to, however many
  // fights have followed one another since.
  const Vector3 mainBefore = main->transform()->position();
  const Vector3 hudBefore = hudCamera->transform()->position();
  ClanDungeonScript* first = StartPractice();
  ASSERT_NE(first, nullptr);
  // No screen starts a fight while one runs: the replacing start is the code's.
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.Step();
  builder->PracticeButton()->onClick.Invoke();
  engine.Step();
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  ASSERT_NE(setup, nullptr);
  setup->Button("Start")->onClick.Invoke();
  engine.Step();
  ClanDungeonScript* second = ClanDungeonModel::currentDungeon();
  ASSERT_NE(second, nullptr);
  // A different object proves that the second start really replaced the first fight and did not
  // just return the one already running.
  ASSERT_NE(second, first);
  // One more step gives a late take-down of the first fight the chance to move the cameras before
  // they are read.
  engine.Step();
  ExpectAt(main->transform()->position(), {mainBefore.x, ClanDungeonScript::kFightCameraY, mainBefore.z},
           "the replacing fight keeps the main camera");
  ExpectAt(hudCamera->transform()->position(), second->HUDCameraMovedPosition, "and the HUD camera");
  second->DestroyDungeon();
  engine.Step();
  // The play scene's places are expected, not those the second fight found when it began. Had it
  // noted the cameras as they stood then, it would have kept the first fight's view and brought
  // them back there, and these two checks would fail.
  ExpectAt(main->transform()->position(), mainBefore, "main camera");
  ExpectAt(hudCamera->transform()->position(), hudBefore, "HUD camera");
}

// Starts a practice fight in each of three languages and reads the leave button's caption as the
// fight begins, then presses the button once the lord can be hit. The press must end the attack
// and ask for the end panel exactly once.
TEST_F(RaidFightViewWiringTest, TheLeaveButtonsLabelFollowsTheLanguageAndItsPressEndsTheAttack) {
  struct Case {
    Language language;
    const char* expected;  // null: the localised text
    float lineSpacing;
  };
  // English has a caption of its own, with a small first line and the two lines drawn close at a
  // spacing of -30; the other two take the localised text at -1. French and Japanese stand for
  // languages with different scripts.
  for (const Case& c : {Case{Language::English, "<size=0.4>LEAVE</size>\nBATTLE", -30},
                        Case{Language::French, nullptr, -1}, Case{Language::Japanese, nullptr, -1}}) {
    SCOPED_TRACE(std::string(LanguageNames::Name(c.language)));
    // Set before the fight starts, so the caption is already written in this language when it is
    // read.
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
    // Counts the requests for the end panel in place of opening it. The count is read after the
    // panel's delay, so an early look cannot miss it and a second request within that time would
    // show as 2.
    fight->ShowEndPanel = [&panels](ClanDungeonScript&) { ++panels; };
    EXPECT_PRESS(engine, leave);
    EXPECT_TRUE(fight->HasEnded());
    EXPECT_FALSE(fight->IsMonsterAttackable());
    engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.1);
    EXPECT_EQ(panels, 1);
    // With the end panel replaced there is no summary whose button could close the fight, so the
    // test closes it itself before the next language.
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
  // One case with both switches on and one with either switch off, which tells "both are needed"
  // from "one is enough" and from a button that follows just one of them.
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(std::to_string(c.server) + " " + std::to_string(c.option));
    // Both switches are set before the fight is started, so the button's state belongs to this
    // case from its first frame.
    ServerVarsModel::raidRetryEnabled = c.server;
    options->raidRetryEnabled = c.option;
    ClanDungeonScript* fight = StartClanAttack();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight->LeaveBattleButton(), nullptr);
    // activeInHierarchy also counts the parents: a button that is on inside a hidden holder is not
    // shown to the player.
    EXPECT_EQ(fight->LeaveBattleButton()->gameObject()->activeInHierarchy(), c.shown);
    fight->DestroyDungeon();
    engine.Step();
  }
  ServerVarsModel::raidRetryEnabled = serverBefore;
  options->raidRetryEnabled = optionBefore;
}


// The overlay's timer: its text shows the whole seconds left and turns red in the last six; the
// dial's turning half goes round once in each half of the attack, in the time-gone colour from
// halfway on. Neither moves during the entrance.
TEST_F(RaidFightViewWiringTest, TheTimerDialAndTextFollowTheTimeLeft) {
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    fight->ShowEndPanel = [](ClanDungeonScript&) {};
    RichTextLabel* text = fight->TimerText();
    platform::Sprite* semi = fight->TimerSemiCircle();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(semi, nullptr);
    EXPECT_TRUE(hud()->Sees(text->gameObject()->layer()));
    const float playTime = fight->PlayTime();
    // Longer than twelve seconds means more than six are left at halfway, so the dial's change of
    // colour and the text's turning red come at different moments and can be told apart.
    ASSERT_GT(playTime, 12.0f);
    const std::string full = std::to_string(static_cast<int>(playTime));
    EXPECT_EQ(text->GetText(), full);
    // Stops 0.3 seconds short of the lord's coming; the 0.4 run below then ends 0.1 past it.
    // Reading on both sides of that moment shows that the clock starts with the lord and not with
    // the scene.
    engine.RunFor(ClanDungeonScript::kFirstLordEntrance - 0.3);
    EXPECT_EQ(text->GetText(), full) << "the entrance takes no time off";
    EXPECT_FLOAT_EQ(fight->TimeRemaining(), playTime);
    EXPECT_FLOAT_EQ(semi->transform()->localEulerAngles().z, 0);
    engine.RunFor(0.4);
    ASSERT_TRUE(fight->IsMonsterAttackable());
    struct Mark {
      float share;  // of the attack gone
      float turn;
      bool timeGoneColour;
    };
    // The dial turns 180 degrees in each half. A quarter gone is half of the first half, so 90;
    // three quarters is half of the second, so 90 again but in the other colour; 0.95 gives (0.95
    // - 0.5) / 0.5 * 180 = 162.
    for (const Mark& m : {Mark{0.25f, 90, false}, Mark{0.75f, 90, true}, Mark{0.95f, 162, true}}) {
      SCOPED_TRACE(m.share);
      // Runs only what is still needed to reach the mark, counting the time already gone. In an
      // attack of 30 seconds with 0.1 gone, the first mark lies at 7.5 and the run takes 7.4.
      // Small overruns of one run are thus made good in the next.
      engine.RunFor(m.share * playTime - (playTime - fight->TimeRemaining()));
      const float left = fight->TimeRemaining();
      // The engine moves in steps and may pass the mark a little, so the angle gets four degrees
      // either way; in a 30 second attack that is a third of a second.
      EXPECT_NEAR(semi->transform()->localEulerAngles().z, m.turn, 4);
      const platform::Color colour = m.timeGoneColour ? fight->timerBackgroundColor : fight->timerColor;
      EXPECT_FLOAT_EQ(semi->color.r, colour.r);
      EXPECT_FLOAT_EQ(semi->color.b, colour.b);
      // Holds whether the text rounds up or down: whole seconds are within one of the true time
      // either way.
      EXPECT_LE(std::fabs(static_cast<float>(std::stoi(text->GetText())) - left), 1.0f);
      const platform::Color shown = text->label()->color;
      // An equality of two conditions, so it fails both when the text is not red near the end and
      // when it is red too early.
      EXPECT_EQ(shown.r == 1 && shown.g == 0 && shown.b == 0, left < ClanDungeonScript::kLowTimeThreshold);
    }
    CloseFight(fight);
  }
}

// Between lords the dial stands still and goes on from where it stood with the next one.
TEST_F(RaidFightViewWiringTest, TheDialStandsStillWhileNoLordCanBeHit) {
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  // A tenth of the attack turns the dial about 36 degrees, as half of it makes 180. That is well
  // over the 10 asked for below, so a dial that jumped back to 0 could not be mistaken for one
  // standing still.
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1 + fight->PlayTime() * 0.1);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  platform::Sprite* semi = fight->TimerSemiCircle();
  ASSERT_NE(semi, nullptr);
  const float turned = semi->transform()->localEulerAngles().z;
  ASSERT_GT(turned, 10.0f);
  // The lord beaten: nothing can be hit until the next one has come.
  GorakLordInfo* lord = fight->GorakLord();
  ASSERT_NE(lord, nullptr);
  // Goes over the parts until the lord falls, for ten rounds at most so that a lord that cannot be
  // beaten fails the test instead of hanging it. A part that survives one round is hit again in
  // the next.
  for (int round = 0; round < 10 && fight->IsMonsterAttackable(); ++round) {
    for (RaidEnemyPartInfo* part : lord->MonsterParts()) {
      // Asked again before each part, because the last hit may already have beaten the lord in the
      // middle of a round.
      if (!fight->IsMonsterAttackable()) break;
      if (part->State == RaidEnemyPartState::Defeated) continue;
      // Far more than the whole lord has: with a total of 500 the hit is 1,005,000. The added
      // million keeps it large even when the total is tiny.
      fight->DamageMonsterPart(std::make_shared<RaidTapEvent>(lord->TotalHP * 10 + 1e6, part->Part, RaidVector2{0, 0}, 1),
                               false);
    }
  }
  ASSERT_FALSE(fight->IsMonsterAttackable()) << "the lord is beaten";
  // Taken once the lord is beaten, so both the time and the dial are compared over the same pause,
  // as long as the death animation.
  const float left = fight->TimeRemaining();
  engine.RunFor(ClanDungeonScript::kDeathAnimation);
  EXPECT_FLOAT_EQ(semi->transform()->localEulerAngles().z, turned);
  EXPECT_FLOAT_EQ(fight->TimeRemaining(), left);
  CloseFight(fight);
}

// Before the first lord can be hit the overlay counts down "3", "2", "1" and "GO" over a screen
// fading from black; each text grows to twice its size and fades within a second, then goes.
TEST_F(RaidFightViewWiringTest, TheStartCountsDownThreeTwoOneGo) {
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    fight->ShowEndPanel = [](ClanDungeonScript&) {};
    platform::Sprite* fade = fight->FadeScreen();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->gameObject()->activeInHierarchy());
    EXPECT_GT(fade->color.a, 0.9f) << "the first lord comes out of black";
    // Texts come and go while the loop runs. Handles are kept instead of bare pointers, since a
    // later text could be given the address of one already gone and be taken for it.
    std::vector<platform::Handle<ClanDungeonStartTimeScript>> seen;
    std::vector<std::string> shown;
    // A text lives about a second, so looking every 0.05 seconds meets each of them some twenty
    // times and none can slip through between two looks.
    const double step = 0.05;
    for (double t = 0; t < ClanDungeonScript::kFirstLordEntrance; t += step) {
      for (ClanDungeonStartTimeScript* text : platform::GameObject::FindObjectsOfType<ClanDungeonStartTimeScript>()) {
        const float scale = text->transform()->localScale().x;
        EXPECT_GE(scale, 1.0f);
        EXPECT_LE(scale, ClanDungeonStartTimeScript::kGrownScale);
        // The scale was checked before this line, so a text is measured at each look, while its
        // wording is noted only the first time. That leaves one entry a text, in the order they
        // appeared.
        if (std::any_of(seen.begin(), seen.end(), [&](const auto& h) { return h.Get() == text; })) continue;
        seen.emplace_back(text);
        ASSERT_NE(text->numberText.Get(), nullptr);
        shown.push_back(text->numberText.Get()->GetText());
        EXPECT_TRUE(InView(*hud(), text->transform()->position()));
      }
      // The last tenth of a second is left out: the steps add up with small rounding, and the lord
      // may become hittable on either side of the exact moment.
      if (t < ClanDungeonScript::kFirstLordEntrance - 0.1) {
        EXPECT_FALSE(fight->IsMonsterAttackable());
      }
      engine.RunFor(step);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", LocalizationModel::GetLocalizedString("GO")}));
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "faded out";
    // "GO" appears as the entrance ends, so it needs its own full time before the check that no
    // text is left.
    engine.RunFor(ClanDungeonStartTimeScript::kDuration + 0.1);
    EXPECT_TRUE(fight->IsMonsterAttackable());
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<ClanDungeonStartTimeScript>().empty());
    CloseFight(fight);
  }
}

// The card bar holds one icon a card of the deck, in deck order and with the card's picture; an
// empty slot has none. A count shows above zero or when zero is asked for, and a pulse starts
// from scale 1 however often it comes.
TEST_F(RaidFightViewWiringTest, TheCardBarShowsTheDecksCards) {
  EquipDeck(RaidCardID::Fuse, RaidCardID::Shadow);
  // EquipDeck asserts inside itself and only leaves itself when it fails; without this the test
  // would go on with the wrong deck.
  if (HasFatalFailure()) return;
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    const std::vector<ClanDungeonRaidCardIcon*> icons = fight->CardIcons();
    // Two icons for two cards, even if the deck has empty slots between them, so positions in this
    // list are not slot numbers.
    ASSERT_EQ(icons.size(), 2u);
    const RaidCardID expected[] = {RaidCardID::Fuse, RaidCardID::Shadow};
    for (std::size_t i = 0; i < icons.size(); ++i) {
      SCOPED_TRACE(EnumName(expected[i]));
      EXPECT_EQ(icons[i]->Card(), expected[i]);
      ASSERT_NE(icons[i]->cardImage.Get(), nullptr);
      EXPECT_EQ(icons[i]->cardImage.Get()->spriteName(), EnumName(expected[i]));
      // A blank count is a single space and not an empty text, so a comparison with "" would fail.
      EXPECT_EQ(icons[i]->stackCountText.Get()->GetText(), " ");
      EXPECT_EQ(icons[i]->transform()->parent(), fight->EquippedCardIcons()->transform());
      EXPECT_TRUE(InView(*hud(), icons[i]->transform()->position()));
      EXPECT_TRUE(hud()->Sees(icons[i]->gameObject()->layer()));
      RaidSkillScript* script = fight->GetSkillScript(expected[i]);
      ASSERT_NE(script, nullptr);
      // The card's script holds this very icon. It is the link by which a skill writes its stacks,
      // and by which the later tests find the icon to read.
      EXPECT_EQ(script->dungeonIcon.Get(), icons[i]);
    }
    EXPECT_LT(icons[0]->transform()->position().x, icons[1]->transform()->position().x);
    ASSERT_NE(fight->LeaveBattleButton(), nullptr);
    const platform::Button* leave = fight->LeaveBattleButton();
    // Positions are centres, so half a width is taken off the button and added to the icon to
    // compare the edges that face each other. The button's hit area is used, since an icon over it
    // would get in the way of the finger.
    const float leaveLeft = leave->transform()->position().x - leave->hitSize.x / 2;
    const float iconRight = icons[1]->transform()->position().x + ClanDungeonRaidCardIcon::kSize.x / 2;
    EXPECT_LT(iconRight, leaveLeft) << "the bar stands clear of the leave button";

    struct Stacks {
      int count;
      bool showZero;
      const char* text;
    };
    // Zero is blank unless it is asked for; a count below zero is blank too, so a skill that ends
    // below zero leaves no odd number on its icon.
    for (const Stacks& c : {Stacks{0, false, " "}, Stacks{0, true, "0"}, Stacks{3, false, "3"}, Stacks{-2, false, " "}}) {
      SCOPED_TRACE(std::to_string(c.count) + (c.showZero ? " shown" : ""));
      icons[0]->SetStacks(c.count, c.showZero);
      EXPECT_EQ(icons[0]->stackCountText.Get()->GetText(), c.text);
    }
    icons[1]->Pulse();
    engine.RunFor(ClanDungeonRaidCardIcon::kPulseDuration * 0.8);
    const float grown = icons[1]->transform()->localScale().x;
    EXPECT_GT(grown, 1.0f);
    // Comes while the first pulse is still under way. If it grew from the scale of that moment,
    // quick pulses would add up and the icon would swell; going back to 1 first gives the same
    // size at the same time, as checked below.
    icons[1]->Pulse();
    EXPECT_FLOAT_EQ(icons[1]->transform()->localScale().x, 1.0f) << "a second pulse starts again from 1";
    engine.RunFor(ClanDungeonRaidCardIcon::kPulseDuration * 0.8);
    EXPECT_NEAR(icons[1]->transform()->localScale().x, grown, 0.02f);
    engine.RunFor(ClanDungeonRaidCardIcon::kPulseDuration * 2);
    EXPECT_FLOAT_EQ(icons[1]->transform()->localScale().x, 1.0f) << "and ends at 1";
    // The scale alone would also be 1 if a tween were still running without effect; this shows the
    // pulse has really finished.
    EXPECT_FALSE(platform::TweenService::Instance().IsTweening(icons[1]->gameObject()));
    CloseFight(fight);
  }
}

// The fog behind and in front of the lord plays in colours of its area's ranges; a fight whose
// area has no row keeps it stopped.
TEST_F(RaidFightViewWiringTest, TheFogTakesItsAreasColours) {
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    const RaidAreaInfo* area = fight->AreaInfo();
    ASSERT_NE(area, nullptr);
    // The two colour limits are references into the area's row and are not copied, so the row must
    // stay in place while the layers are checked.
    struct Layer {
      const char* name;
      ClanDungeonFog* fog;
      const std::string& min;
      const std::string& max;
    };
    for (const Layer& layer : {Layer{"back", fight->FogBack(), area->FogBackColorMin, area->FogBackColorMax},
                               Layer{"front", fight->FogFront(), area->FogFrontColorMin, area->FogFrontColorMax}}) {
      SCOPED_TRACE(layer.name);
      ASSERT_NE(layer.fog, nullptr);
      EXPECT_TRUE(layer.fog->isPlaying());
      const platform::Color lo = ZVTool::TryParseHtmlString(layer.min);
      const platform::Color hi = ZVTool::TryParseHtmlString(layer.max);
      const platform::Color got = layer.fog->emitter.color;
      // Takes the channels one at a time and lets either limit be the larger, as a "Min" colour
      // need not be lower in every channel. With 0.8 and 0.2 for red, anything from 0.2 to 0.8
      // passes; the 1e-6 allows for rounding.
      for (auto [value, a, b] : {std::tuple{got.r, lo.r, hi.r}, std::tuple{got.g, lo.g, hi.g}, std::tuple{got.b, lo.b, hi.b},
                                 std::tuple{got.a, lo.a, hi.a}}) {
        EXPECT_GE(value, std::min(a, b) - 1e-6f);
        EXPECT_LE(value, std::max(a, b) + 1e-6f);
      }
      EXPECT_TRUE(InView(*main(), layer.fog->transform()->position()));
    }
    engine.RunFor(2.0);
    EXPECT_GT(fight->FogBack()->ShownPuffs(), 0) << "its puffs drift over the fight";
    // The number said to be shown must agree with the particles the emitter really holds, so it is
    // not a count kept apart from them.
    EXPECT_EQ(fight->FogBack()->ShownPuffs(), static_cast<int>(fight->FogBack()->emitter.Particles().size()));

    // A copy, so taking the area away does not touch the running fight's raid. It and the deck are
    // both taken before the new fight is created, as the old one is replaced by it and is not used
    // afterwards.
    RaidData noArea = *fight->Raid();
    noArea.Area = RaidArea::None;
    const RaidDeckCards deck = fight->EquippedDeck();
    ClanDungeonScript* bare = ClanDungeonModel::CreateClanDungeon(noArea, deck, -1);
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare->FogBack(), nullptr);
    EXPECT_FALSE(bare->FogBack()->isPlaying());
    EXPECT_FALSE(bare->FogFront()->isPlaying());
    CloseFight(bare);
  }
}


// A submitted clan attack during a holiday event pays its level's currency as the fight closes:
// the icons (one a unit, ten at most) fly from the HUD's origin to the event's counter and the
// event is credited at once, once. The summary decides on the grants known before the attack:
// some left, or a count read on an earlier day. An attack not submitted, or outside an event,
// pays nothing.
TEST_F(RaidFightViewWiringTest, AClosedClanAttackPaysItsHolidayCurrencyOnce) {
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  // With a level that pays nothing, the paid and unpaid cases would look the same.
  ASSERT_GT(level->HolidayCurrencyPerAttack, 0);
  HolidayEventModel* holiday = HolidayEventModel::instance();
  ASSERT_NE(holiday, nullptr);
  struct Case {
    const char* what;
    bool event;
    int grants;
    // How many days before the attack the grants were read; -1 is a mark for the turn of the year
    // and not a number of days.
    int readDaysAgo;
    bool accepted;
    bool paid;
  };
  const Case cases[] = {
      {"grants left", true, 2, 0, true, true},
      {"none left, read today", true, 0, 0, true, false},
      {"none left, read yesterday", true, 0, 1, true, true},
      // Read in the last hour of a year, attacked in the first of the next: an earlier day,
      // though its day of the year is the larger number.
      {"none left, read the year before", true, 0, -1, true, true},
      {"refused by the server", true, 2, 0, false, false},
      {"no event", false, 2, 0, true, false},
  };
  // The sender set below refers to variables of the test by reference, so it must not outlive
  // them. The destructor removes it on any way out, an ASSERT that returns early included.
  struct SenderGuard {
    ~SenderGuard() { RaidAttackSubmission::ModeSenders().erase(RaidType::Clan); }
  } guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew in each round, so the shift of the turn of the year ends with its own case and
    // does not move the clock for the next.
    struct ClockGuard {
      TimeSpan before = ZVTime::serverOffset;
      ~ClockGuard() { ZVTime::serverOffset = before; }
    } clock;
    if (c.readDaysAgo < 0) {
      const DateTime now = ZVTime::currentTimeUTC();
      // Moves the clock to half past midnight on the first day of the next year. The grants are
      // then read one hour earlier, at 23:30 on the last day of the old year: day 365 or 366
      // against day 1. Comparing days of the year alone would take the reading for the later one.
      ZVTime::serverOffset += DateTime(now.Year() + 1, 1, 1, 0, 30, 0, DateTimeKind::Utc) - now;
    }
    // Comes after the clock has been shifted, as the event's dates are counted from the current
    // time.
    HolidayEvent(c.event);
    if (HasFatalFailure()) return;
    ClanDungeonScript* fight = StartClanAttack();
    ASSERT_NE(fight, nullptr);
    ClanRaidModel* raid = ClanRaidModel::instance();
    // Set once StartClanAttack has read the raid's reply, so the figures are those of this case
    // and not what that reply left.
    raid->RemainingHolidayCurrencyGrants = c.grants;
    raid->TimeReceivedRemainingHolidayCurrencyGrants =
        c.readDaysAgo < 0 ? ZVTime::currentTimeUTC().AddHours(-1) : ZVTime::currentTimeUTC().AddDays(-c.readDaysAgo);
    int sent = 0;
    // Takes the place of the real sending for clan attacks. It answers within the call itself, so
    // the result is there as soon as the summary has sent the attack, and the count shows that one
    // attack is sent once.
    RaidAttackSubmission::ModeSenders()[RaidType::Clan] =
        [&](const RaidAttackSummaryData&, std::function<void(const ServerResponse&)> done) {
          ++sent;
          Json reply = clanReply_;
          // One grant less than before, but not below zero: 2 becomes 1, and 0 stays 0. The case
          // read yesterday is answered with 0 and must still pay, which shows that the answer does
          // not decide over the attack it belongs to.
          reply["player_raid"]["remaining_holiday_currency_grants"] = std::max(0, c.grants - 1);
          ServerResponse answer = c.accepted ? ServerResponse(reply) : ServerResponse();
          answer.IsSuccess = c.accepted;
          if (!c.accepted) answer.ErrorCode = "409";
          done(answer);
        };
    engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    fight->EndGame();
    engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.2);
    auto* summary = platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(sent, 1);
    // Read after the attack was sent and before the press. Currency credited already at the
    // sending would be part of this number, the difference would be 0 and the paid cases would
    // fail.
    const int before = holiday->CollectedCurrency;
    engine.RunFor(1.1);  // continue shows once the answer has been read
    EXPECT_PRESS(engine, summary->yesButton.Get());
    const int paid = c.paid ? level->HolidayCurrencyPerAttack : 0;
    EXPECT_EQ(holiday->CollectedCurrency - before, paid) << "credited at once";
    const std::vector<HolidayCurrencyDroppedItem*> flying = FlyingCurrency();
    // The icons are limited but the credit is not: a pay of 25 would send ten icons and still
    // credit 25.
    EXPECT_EQ(static_cast<int>(flying.size()), std::min(paid, ClanDungeonScript::kMostClanCurrencyIcons));
    for (const HolidayCurrencyDroppedItem* item : flying) {
      EXPECT_FLOAT_EQ(item->start.x, HudSpace::Origin().x) << "from the HUD's origin";
      EXPECT_FLOAT_EQ(item->start.y, HudSpace::Origin().y);
    }
    if (paid > 0) {
      EXPECT_FALSE(raid->ShouldGrantHolidayCurrencyOnCleanup) << "paid once";
    }
    engine.Step();
    // The landing place is checked a step later than the start, because it must lie in view of the
    // HUD camera once that has gone back to the play HUD.
    for (const HolidayCurrencyDroppedItem* item : flying) {
      EXPECT_TRUE(InView(*hud(), item->destination)) << "to the HUD's counter, with the cameras back";
    }
    EXPECT_TRUE(IsOpen<ClanMainPanel>());
    engine.RunFor(3.0);
    EXPECT_TRUE(FlyingCurrency().empty()) << "the icons have landed";
    // The whole sum was credited at the press, so an icon that added its share on landing would
    // pay twice; this second look comes after the flights to catch that.
    EXPECT_EQ(holiday->CollectedCurrency - before, paid) << "and credited nothing more";
    // The summary's button has closed the fight already, so null is passed and only the panels it
    // came back to are cleared.
    CloseFight(nullptr);
  }
}


// An affliction card's icon shows the stacks its debuffs hold, pulsing as they grow, and a blank
// once they have run out.
TEST_F(RaidFightViewWiringTest, AnAfflictionCardsIconShowsItsDebuffStacks) {
  EquipDeck(RaidCardID::Fuse, RaidCardID::Shadow);
  if (HasFatalFailure()) return;
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  // The cast fails if the card's script is not of the debuff kind, and the test stops there
  // instead of reading stacks that do not exist.
  auto* fuse = dynamic_cast<DebuffSkillScript*>(fight->GetSkillScript(RaidCardID::Fuse));
  ASSERT_NE(fuse, nullptr);
  ClanDungeonRaidCardIcon* icon = fuse->dungeonIcon.Get();
  ASSERT_NE(icon, nullptr);
  RaidEnemyPartInfo* part = nullptr;
  for (RaidEnemyPartInfo* candidate : fight->GorakLord()->MonsterParts()) {
    // The first part that is neither skeleton nor defeated is taken, so the debuff goes on a part
    // that still stands.
    if (!candidate->IsSkeleton() && candidate->State != RaidEnemyPartState::Defeated) {
      part = candidate;
      break;
    }
  }
  ASSERT_NE(part, nullptr);
  // Applied directly and not by tapping, so the test does not depend on whether a tap sets the
  // card off.
  fuse->ApplyDebuff(*part);
  ASSERT_GT(fuse->totalDebuffStacks, 0);
  EXPECT_EQ(icon->stackCountText.Get()->GetText(), std::to_string(fuse->totalDebuffStacks));
  EXPECT_TRUE(platform::TweenService::Instance().IsTweening(icon->gameObject())) << "it pulses";
  // A second beyond the debuff's own duration, so the stacks have run out whatever the size of the
  // engine's steps.
  engine.RunFor(fuse->Duration() + 1.0);
  ASSERT_LE(fuse->totalDebuffStacks, 0);
  EXPECT_EQ(icon->stackCountText.Get()->GetText(), " ");
  CloseFight(fight);
}


// A card that bursts on every n-th proc counts the procs still needed on its icon.
TEST_F(RaidFightViewWiringTest, ACardThatBurstsEveryFewProcsCountsThemDownOnItsIcon) {
  EquipDeck(RaidCardID::Haymaker, RaidCardID::Shadow);
  if (HasFatalFailure()) return;
  // The procs it needs, as a bonus gives them.
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(bonuses, nullptr);
  // Given before the fight starts and under a name of its own, by which the guard below can take
  // away just this bonus.
  bonuses->ModifyBonus(BonusType::HaymakerTapsNeeded, ZVDouble(5), "Test.HaymakerTapsNeeded", true);
  struct BonusGuard {
    ~BonusGuard() {
      // The model is looked up again because it may be gone when the guard runs; then there is
      // nothing to remove.
      if (BonusModel* model = BonusModel::instance()) model->RemoveBonus("Test.HaymakerTapsNeeded", true);
    }
  } guard;
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  auto* haymaker = dynamic_cast<TapActivationSkillScript*>(fight->GetSkillScript(RaidCardID::Haymaker));
  ASSERT_NE(haymaker, nullptr);
  ClanDungeonRaidCardIcon* icon = haymaker->dungeonIcon.Get();
  ASSERT_NE(icon, nullptr);
  // Read from the icon and not taken to be the 5 given above, since other bonuses may count in. At
  // least 2 are needed so that one proc leaves a number still to go: from 5 the icon must change
  // to 4, and no burst starts the count again.
  const int needed = std::stoi(icon->stackCountText.Get()->GetText());
  ASSERT_GE(needed, 2);
  RaidTapEvent tap(1, RaidEnemyPart::BodyHead, {0, 0}, 1);
  haymaker->ActivateSkill(tap);
  engine.Step();
  EXPECT_EQ(icon->stackCountText.Get()->GetText(), std::to_string(needed - 1));
  CloseFight(fight);
}

// ---- the lord's bar at the top of the fight ----

std::string Amount(double value, const char* unitKey) {
  // Builds the expected caption from the shortened number, a space and the localised unit, so the
  // checks hold in any language and follow the game's way of shortening.
  return ZVTool::ShowDoubleInShortString(value) + " " + LocalizationModel::GetLocalizedString(unitKey);
}

// The health bar shows its share as the width scale of its object, while the two armour bars are
// sliders with a value; hence a helper for this one only.
float HealthScale(const ClanDungeonHealthBar& bar) { return bar.healthBar.Get()->transform()->localScale().x; }

// The first part of the layer with health left, or none.
RaidEnemyPartInfo* StandingPart(const GorakLordInfo& lord, bool armour) {
  for (RaidEnemyPartInfo* part : lord.MonsterParts()) {
    // More than 1 health is asked for because the callers hit for half of it: a part with 100
    // loses 50 and still stands, so the hit shows on the bar without breaking the part. Callers
    // check for null, which means that layer has no such part.
    if ((armour ? part->IsArmor() : part->IsBody()) && part->State != RaidEnemyPartState::Defeated &&
        part->CurrentHP > 1)
      return part;
  }
  return nullptr;
}

// Each fight names its lord at the top of the overlay, right of the dial, shows its armour bar
// as the lord has armour, and the bars and their numbers follow each hit.
TEST_F(RaidFightViewWiringTest, TheLordsBarAtTheTopFollowsEveryHit) {
  // Besides the two fights, a practice at the first level whose lords wear enchanted armour.
  std::vector<Path> paths = Paths();
  const RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(levels, nullptr);
  const RaidLevelInfo* armoured = nullptr;
  // Takes the first level that has both armour and enchanted armour. It is found in the table and
  // not named, so the test keeps working when the levels' rows change.
  for (const auto& [key, row] : levels->allRaidLevelInfo) {
    if (row.HasArmor && row.HasEnchantedArmor()) {
      armoured = &row;
      break;
    }
  }
  ASSERT_NE(armoured, nullptr);
  // Added last because it sets the practice's tier and level and nothing in the test sets them
  // back; the ordinary practice before it has already run with the settings SetUp left. TearDown
  // resets them.
  paths.push_back({"practice against enchanted armour", RaidType::Practice,
                   [this, armoured](RaidFightViewWiringTest&) {
                     ClanRaidPracticePanel::SetTier(armoured->TierID);
                     ClanRaidPracticePanel::SetLevel(armoured->LevelID);
                     return StartPractice();
                   },
                   [] { return true; }});
  // The armour checks are skipped for a lord without armour. This remembers that they ran at least
  // once, so the test cannot pass with that whole part left out.
  bool sawArmour = false;
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    ClanDungeonScript* fight = path.start(*this);
    ASSERT_NE(fight, nullptr);
    fight->ShowEndPanel = [](ClanDungeonScript&) {};
    ClanDungeonHealthBar* bar = fight->HealthBars();
    GorakLordInfo* lord = fight->GorakLord();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(lord, nullptr);
    Camera* hudCamera = hud();
    ASSERT_NE(hudCamera, nullptr);
    const Vector3 healthAt = bar->healthText.Get()->transform()->position();
    EXPECT_TRUE(InView(*hudCamera, healthAt));
    EXPECT_TRUE(hudCamera->Sees(bar->gameObject()->layer()));
    // Above three quarters of the half height means within the top eighth of what the camera
    // shows.
    EXPECT_GT(healthAt.y, hudCamera->transform()->position().y + hudCamera->orthographicSize * 0.75f)
        << "at the top of the fight";
    EXPECT_GT(bar->healthBar.Get()->transform()->position().x, fight->TimerText()->transform()->position().x)
        << "right of the dial";
    EXPECT_EQ(bar->nameText.Get()->GetText(), RaidEnemyModel::GetName(lord->EnemyID));
    EXPECT_EQ(bar->enchantedBarSprite.Get()->color,
              ZVTool::TryParseHtmlString(lord->EnchantedBonusColor()));
    EXPECT_EQ(bar->armorBarHolder.Get()->activeSelf(), lord->IsArmorEnabled);
    // Exactly one of the two backgrounds shows: the large one leaves room for the armour bar, the
    // small one is for health alone.
    EXPECT_EQ(bar->largeBackground.Get()->activeSelf(), lord->IsArmorEnabled);
    EXPECT_EQ(bar->smallBackground.Get()->activeSelf(), !lord->IsArmorEnabled);
    EXPECT_FLOAT_EQ(HealthScale(*bar), 1.0f) << "a fresh lord";
    EXPECT_EQ(bar->healthText.Get()->GetText(), Amount(lord->TotalHP, "HP"));
    engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    ASSERT_TRUE(fight->IsMonsterAttackable());

    RaidEnemyPartInfo* body = StandingPart(*lord, false);
    ASSERT_NE(body, nullptr);
    // Half of one part's health, so the lord loses some and stays alive. The bar is read straight
    // afterwards with no engine step between, so it must follow within the hit itself.
    fight->DamageMonsterPart(std::make_shared<RaidTapEvent>(body->CurrentHP / 2, body->Part, RaidVector2{0, 0}, 1),
                             true);
    ASSERT_LT(lord->CurrentHP(), lord->TotalHP);
    EXPECT_LT(HealthScale(*bar), 1.0f);
    EXPECT_FLOAT_EQ(HealthScale(*bar), static_cast<float>(lord->CurrentHP() / lord->TotalHP));
    EXPECT_EQ(bar->healthText.Get()->GetText(), Amount(lord->CurrentHP(), "HP"));

    if (lord->IsArmorEnabled && lord->ArmorTotalHP > 0) {
      sawArmour = true;
      EXPECT_FLOAT_EQ(bar->armorBar.Get()->value(), static_cast<float>(lord->ArmorCurrentHP / lord->ArmorTotalHP));
      if (lord->EnchantCurrentHP > 0) {
        EXPECT_GT(bar->enchantedArmorBar.Get()->value(), 0.0f) << "the enchanted share shows";
      }
      // Hits a piece of armour this time, which must move the armour bar; the hit before it went
      // to the body.
      RaidEnemyPartInfo* plate = StandingPart(*lord, true);
      ASSERT_NE(plate, nullptr);
      const float before = bar->armorBar.Get()->value();
      fight->DamageMonsterPart(std::make_shared<RaidTapEvent>(plate->CurrentHP / 2, plate->Part, RaidVector2{0, 0}, 2),
                               true);
      EXPECT_LT(bar->armorBar.Get()->value(), before);
      EXPECT_FLOAT_EQ(bar->armorBar.Get()->value(), static_cast<float>(lord->ArmorCurrentHP / lord->ArmorTotalHP));
      // The enchanted share is measured against the armour's total and not a total of its own, and
      // is kept between 0 and 1.
      EXPECT_FLOAT_EQ(bar->enchantedArmorBar.Get()->value(),
                      static_cast<float>(std::clamp(lord->EnchantCurrentHP / lord->ArmorTotalHP, 0.0, 1.0)));
      EXPECT_EQ(bar->armorValText.Get()->GetText(), Amount(lord->ArmorCurrentHP, "AP"));
      EXPECT_EQ(bar->enchantValText.Get()->GetText(), bar->armorValText.Get()->GetText());
    }
    CloseFight(fight);
  }
  EXPECT_TRUE(sawArmour) << "one of the fights has an armoured lord";
}

// What the bar shows for the lord's figures, the odd ones included.
TEST_F(RaidFightViewWiringTest, TheLordsBarKeepsItsSharesWithinTheBars) {
  struct Case {
    const char* name;
    double armour, armourTotal, enchant, health, healthTotal;
    float armourShare, enchantShare, healthShare;
  };
  // Every ordering comparison with this value is false, so it shows whether a check on the total
  // lets through something that is not a number.
  const double nan = std::nan("");
  // The shares are worked out over the totals and then held within the bar: 60 of 200 is 0.3 and
  // 50 of 200 is 0.25, while 300 of 200 would be 1.5 and becomes 1, as does 1500 of 1000. A total
  // of zero or not a number gives an empty bar instead of a division.
  const Case cases[] = {
      {"no armour", 0, 0, 0, 500, 1000, 0, 0, 0.5f},
      {"armour left over a total of none", 40, 0, 30, 500, 1000, 0, 0, 0.5f},
      {"health over its total", 0, 0, 0, 1500, 1000, 0, 0, 1},
      {"no health total", 0, 0, 0, 10, 0, 0, 0, 0},
      {"an unreadable health total", 0, 0, 0, 10, nan, 0, 0, 0},
      {"enchanted share of the armour", 60, 200, 50, 1000, 1000, 0.3f, 0.25f, 1},
      {"enchant over the armour total", 200, 200, 300, 1000, 1000, 1, 1, 1},
      {"beaten", 0, 200, 0, 0, 1000, 0, 0, 0},
  };
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  ClanDungeonHealthBar* bar = fight->HealthBars();
  GorakLordInfo* lord = fight->GorakLord();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(lord, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lord->ArmorCurrentHP = c.armour;
    lord->ArmorTotalHP = c.armourTotal;
    lord->EnchantCurrentHP = c.enchant;
    lord->TotalHP = c.healthTotal;
    lord->SetCurrentHP(c.health);
    // The figures were written straight into the lord and not by a hit, so the bar is told to read
    // them again.
    fight->UpdateHealthBars();
    EXPECT_FLOAT_EQ(bar->armorBar.Get()->value(), c.armourShare);
    EXPECT_FLOAT_EQ(bar->enchantedArmorBar.Get()->value(), c.enchantShare);
    EXPECT_FLOAT_EQ(HealthScale(*bar), c.healthShare);
    EXPECT_FLOAT_EQ(bar->healthBar.Get()->transform()->localScale().y, 1.0f) << "only its length changes";
    EXPECT_EQ(bar->armorValText.Get()->GetText(), Amount(c.armour, "AP"));
    // The text is not held back like the bar: with 1500 of 1000 the bar is full at 1 and the text
    // still says 1500.
    EXPECT_EQ(bar->healthText.Get()->GetText(), Amount(c.health, "HP"));
  }
  // Reads what the last case left on the bar, so that case has to keep its armour at 0.
  EXPECT_EQ(bar->armorValText.Get()->GetText(), "0 " + LocalizationModel::GetLocalizedString("AP"))
      << "a lord without armour shows none";
  CloseFight(fight);
}

// A new language during the fight writes the armour captions again at once and gives the name
// and health their language's font; a closed fight's bar no longer listens.
TEST_F(RaidFightViewWiringTest, ALanguageChangeDuringTheFightRenamesTheArmourCaptionsAtOnce) {
  // Goes through SetLanguage and does not assign the current language as the leave button's test
  // does, because here the bar has to hear of the change while it is showing.
  LocalizationModel::SetLanguage(Language::English);
  ClanDungeonScript* fight = StartClanAttack();
  ASSERT_NE(fight, nullptr);
  ClanDungeonHealthBar* bar = fight->HealthBars();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->armorNameText.Get()->GetText(), LocalizationModel::GetLocalizedString("ARMOR"));
  const std::string englishFont = bar->nameText.Get()->GetFontAsset();
  EXPECT_FALSE(englishFont.empty()) << "the language's font from the start";
  // Emptied so that a text found after the change must have been written by it and cannot be left
  // from before.
  for (RichTextLabel* caption : {bar->armorNameText.Get(), bar->enchantNameText.Get()}) caption->SetText("");
  LocalizationModel::SetLanguage(Language::Japanese);
  // A label outside the fight given the language's font in the ordinary way; the bar's labels are
  // compared with it, so no font name is written here.
  RichTextLabel japanese;
  LocalizationModel::instance->SetFont(&japanese, false, true);
  for (RichTextLabel* caption : {bar->armorNameText.Get(), bar->enchantNameText.Get()})
    EXPECT_EQ(caption->GetText(), LocalizationModel::GetLocalizedString("ARMOR"));
  for (RichTextLabel* text : {bar->nameText.Get(), bar->healthText.Get()}) {
    EXPECT_EQ(text->GetFontAsset(), japanese.GetFontAsset());
    EXPECT_FLOAT_EQ(text->GetLineSpacing(), japanese.GetLineSpacing());
  }
  // If both languages used the same font, the comparison above would also pass for a bar that had
  // ignored the change.
  EXPECT_NE(japanese.GetFontAsset(), englishFont);
  CloseFight(fight);
  // Changed only after the fight has closed: a bar still listening would now be called with its
  // labels gone.
  LocalizationModel::SetLanguage(Language::English);
}

// Stands where a drawable stands (its object, its order) and notes when the cameras reach it.
class HealthBarDrawProbe final : public platform::Drawable {
 public:
  // Shared by the probes and counted up at each first drawing, so a probe's number is its place in
  // the order. It must be set to 0 before the picture that is to be measured.
  static inline int drawn = 0;
  int at = -1;
  void Draw(platform::DrawContext&) override {
    // Only the first drawing gives a number; more than one camera may draw the same object, and a
    // later pass must not overwrite it. A probe that was not drawn stays at -1.
    if (at < 0) at = drawn++;
  }
};

// The bar is drawn over the fight and under a panel opened over it.
TEST_F(RaidFightViewWiringTest, APanelOpenedOverTheFightCoversTheLordsBar) {
  ClanDungeonScript* fight = StartPractice();
  ASSERT_NE(fight, nullptr);
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ClanDungeonHealthBar* bar = fight->HealthBars();
  ASSERT_NE(bar, nullptr);
  AlertPanelScript* alert = PanelModel::instance()->CreateAlertPanel("ERROR", "ERROR_RAID_NOT_IN_CLAN");
  ASSERT_NE(alert, nullptr);
  // Hands the alert to the fight before the order is measured, so it is placed as a panel shown
  // over a fight and not over the play scene.
  fight->ShowPanelInFight(*alert->transform());
  engine.Step();
  // Puts the probe on the same object with the same sorting order, so it is drawn next to the
  // drawable it stands for and shares its place against the others.
  auto probe = [](platform::Drawable* d) {
    auto* p = d->gameObject()->AddComponent<HealthBarDrawProbe>();
    p->sortingOrder = d->sortingOrder;
    return p;
  };
  std::vector<HealthBarDrawProbe*> parts;
  for (platform::Drawable* d : bar->gameObject()->GetComponentsInChildren<platform::Drawable>(false)) {
    if (d->isActiveAndEnabled()) parts.push_back(probe(d));
  }
  ASSERT_FALSE(parts.empty());
  // The lord's body: what the fight draws under its overlay.
  std::vector<HealthBarDrawProbe*> lordParts;
  // Without a lord's body the list stays empty and the ASSERT below stops the test, so the
  // comparison with the lord cannot be passed over unnoticed.
  if (DungeonMonsterLWFSprite* lord = fight->EnemyDisplay() ? fight->EnemyDisplay()->monsterLWF.Get() : nullptr) {
    for (platform::Drawable* d : lord->gameObject()->GetComponentsInChildren<platform::Drawable>(false)) {
      if (d->isActiveAndEnabled()) lordParts.push_back(probe(d));
    }
  }
  ASSERT_FALSE(lordParts.empty());
  ASSERT_NE(alert->darkScreen.Get(), nullptr);
  HealthBarDrawProbe* cover = probe(alert->darkScreen.Get());
  HealthBarDrawProbe::drawn = 0;
  // Only the order of drawing matters here, so a renderer without a picture is enough. The single
  // call comes after the probes are in place and the counter is back at 0.
  platform::NullRenderer renderer;
  platform::SceneRenderer::Render(renderer);
  ASSERT_GE(cover->at, 0);
  for (const HealthBarDrawProbe* p : parts) {
    SCOPED_TRACE(p->gameObject()->name());
    ASSERT_GE(p->at, 0) << "the part is drawn";
    // A lower number is drawn earlier and so lies underneath. With the lord's part at 2, the bar's
    // at 5 and the panel's dark screen at 9, both comparisons hold.
    EXPECT_LT(p->at, cover->at) << "under the panel";
    for (const HealthBarDrawProbe* l : lordParts) {
      // Parts of the lord that were not drawn still have -1 and would pass the comparison without
      // meaning anything, so they are left out.
      if (l->at >= 0) {
        EXPECT_GT(p->at, l->at) << "over the lord";
      }
    }
  }
  CloseFight(fight);
}

}  // namespace
