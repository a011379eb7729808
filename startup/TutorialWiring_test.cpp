// The tutorials through the real loading and play scenes: the models stand in the play scene and
// answer the lower folders' slots, a new game's objective box counts the sword master's taps, and
// its collect button drops the reward as coins once the objective is met.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/drops/CoinsQueue.h"
#include "battle/swordmaster/PlayerController.h"
#include "pets/ui/PetIntroPanelScript.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "data/LocalizationModel.h"
#include "testing/TempDir.h"
#include "startup/StartupTestSupport.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/ui/TutorialEventView.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "tutorials/TutorialFingerScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Selectable.h"
#include "platform/gfx/Screen.h"
#include "testing/ScreenPress.h"
#include "platform/ui/ScrollView.h"
#include "ui/autoplay/ScriptedStrategy.h"
#include "ui/HUD.h"
#include "ui/UILocationInfo.h"
#include "ui/MenuBar.h"
#include "ui/PanelDeferral.h"
#include "battle/input/TouchController.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "prestige/ui/PrestigeListItem.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "tutorials/ui/TutorialPanels.h"
#include "tutorials/ui/GameIntroScript.h"
#include "battle/monsters/MonsterController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "artifacts/ui/ArtifactListScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogic.h"
#include "clan/ui/ClanScreens.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "rewards/ui/RewardAnimationController.h"
#include "tutorials/TutorialClanHooks.h"
#include "tournaments/TournamentModel.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/ZVTime.h"
#include "tutorials/TutorialTournamentHooks.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tutorials/PetTabTutorial.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "ui/AlertPanelScript.h"
#include "skills/ui/ActiveSkillButton.h"
#include "skills/active/ActiveSkillModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "heroes/HelperBubbleScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"

namespace {

class TutorialWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    tutorials = TutorialModel::instance();
    events = TutorialEventModel::instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_NE(events, nullptr);
  }
  // The first-prestige reminder's panel, brought by a stage where the prestige can be made.
  PrestigeTutorialPanelScript* RaisePrestigeReminder() {
    PrestigeModel* prestige = PrestigeModel::instance();
    StageLogicController* stages = StageLogicController::instance();
    if (!prestige || !stages) return nullptr;
    stages->currentStage = prestige->GetPrestigeStage();
    if (!prestige->CanPrestige()) return nullptr;
    stages->StageChangedDelegate.Invoke(StageType::Main);
    return platform::GameObject::FindObjectOfType<PrestigeTutorialPanelScript>(true);
  }
  TutorialModel* tutorials = nullptr;
  TutorialEventModel* events = nullptr;
};

TEST_F(TutorialWiringTest, TheModelAnswersThePanelsAndThePrestigeThroughTheirSlots) {
  EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
  EXPECT_EQ(PanelDeferral::Get().areFirstPrestigeTutorialsComplete(),
            tutorials->AreFirstPrestigeTutorialsComplete());
  EXPECT_EQ(PrestigeHooks::Get().isRemindPrestigeTutorialIncomplete(),
            tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial) ==
                TutorialStatus::Incomplete);
  int completed = -1;
  auto seen = PanelDeferral::Get().connectTutorialComplete([&](int id) { completed = id; });
  tutorials->TutorialCompleteDelegate.Invoke(TutorialID::ArtifactTab);
  EXPECT_EQ(completed, 5);
  ASSERT_NE(tutorials->darkScreen.Get(), nullptr);
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(tutorials->darkScreen.Get()->layer(), hud->HudLayer()) << "drawn with the HUD";
}

TEST_F(TutorialWiringTest, ANewGamesObjectiveCountsTapsAndItsCollectDropsTheReward) {
  ASSERT_FALSE(events->allTutorialEventInfos.empty()) << "the built-in chain";
  const TutorialEventInfo* first = events->GetCurrentEventInfo();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->Objective, TutorialObjectiveType::TapCount);
  HUD* hud = HUD::instance();
  auto* view = hud->topAnchor.Get()->GetComponentInChildren<TutorialEventView>(true);
  ASSERT_NE(view, nullptr) << "the box stands on the HUD";
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < first->ObjectiveAmount; ++i) player->PlayerAttackDelegate.Invoke();
  EXPECT_EQ(events->CurrentEventIndex, 1) << "a reward-less tap objective passes";
  // The next one (a level) is met at once when the level is set; its reward waits.
  PlayerModel* model = PlayerModel::instance();
  const TutorialEventInfo* second = events->GetCurrentEventInfo();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->Objective, TutorialObjectiveType::ZezadEvudizLevel);
  model->levels().level = second->ObjectiveAmount;
  model->levels().LevelChangedDelegate.Invoke(second->ObjectiveAmount);
  engine.Step();
  ASSERT_TRUE(events->CanCollectReward());
  EXPECT_TRUE(view->RewardRoot.Get()->activeSelf());
  const ZVDouble before = model->wallet().gold;
  view->RewardButton.Get()->Click();
  EXPECT_EQ(events->CurrentEventIndex, 2);
  CoinsQueue::CollectAllItems();
  EXPECT_TRUE(model->wallet().gold > before) << "the coins credit the reward";
  EXPECT_FALSE(view->RewardRoot.Get()->activeSelf());
}

TEST_F(TutorialWiringTest, ANewGameOpensThePlayerTabThenTheHeroTabUnderAFinger) {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(menu, nullptr);
  if (tutorials->GetTutorialStatus(TutorialID::PlayerTab) != TutorialStatus::Incomplete) {
    GTEST_SKIP() << "the start gold already paid for a level";
  }
  EXPECT_FALSE(menu->IsMenuButtonAvailable(Tab::TabPlayer));
  player->wallet().AddGold(player->levels().GetUpgradeCost(1) * ZVDouble(3));
  engine.RunFor(0.6);  // the gold event comes with the half-second refresh
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::PlayerTab), TutorialStatus::Active);
  EXPECT_TRUE(PanelDeferral::Get().isCriticalTutorialRunning());
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
  ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
  platform::Button* tab = menu->GetTabButton(Tab::TabPlayer);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tutorials->LiveFingers().front()->gameObject()->parent(), tab->gameObject());
  // The finger's target takes the touch in front of the dark screen (the start-up's requests,
  // which no server answers here, hold the screen blocker: it goes first).
  ScreenBlocker::Reset();
  engine.Step();
  platform::Camera* camera = HUD::instance()->HUDCamera.Get();
  const platform::Vector3 at = camera->WorldToScreenPoint(tab->transform()->position());
  platform::Component* hit = platform::UiEventSystem::Raycast({at.x, at.y});
  EXPECT_EQ(hit, tab) << (hit ? hit->gameObject()->name() : std::string("nothing"));
  tab->Click();
  engine.Step(60);
  PlayerTabScript* playerTab = PlayerTabScript::instance();
  ASSERT_NE(playerTab, nullptr);
  platform::Button* buy = playerTab->playerListItem.Get()->buyButton.Get();
  buy->Click();
  engine.Step();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::PlayerTab), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf() &&
               tutorials->GetTutorialStatus(TutorialID::HelperTab) != TutorialStatus::Active);
  // The hero tab waited for it; with gold for the first hero it runs now or on the next gold.
  player->wallet().AddGold(ZVDouble(1000));
  engine.RunFor(0.6);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::HelperTab), TutorialStatus::Active);
  platform::Button* heroTab = menu->GetTabButton(Tab::TabHelper);
  ASSERT_NE(heroTab, nullptr);
  heroTab->Click();
  engine.Step(60);
  HelperModel* heroes = HelperModel::instance();
  HelperInfo* first = heroes->GetHelperInfo(heroes->helperUnlockOrderToHelperID.begin()->second);
  HelperPanelListItem* row = HelperTabScript::instance()->GetHelperListItem(first->ID, 0);
  ASSERT_NE(row, nullptr);
  row->buyButton.Get()->Click();
  engine.Step();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::HelperTab), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
  engine.Step();
  EXPECT_TRUE(tutorials->LiveFingers().empty() ||
              tutorials->LiveFingers().front()->IsInvoking("TimedDestroy"));
}

// The first-prestige reminder stops the battle behind its panel, leads to the prestige button,
// and gives the battle back when the prestige panel goes without a prestige (declined, or the
// request refused: no server answers here), the finger coming back on the button.
TEST_F(TutorialWiringTest, ThePrestigeReminderHoldsTheBattleAndGivesItBackWhenThePrestigeFails) {
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  TouchController* touches = TouchController::instance();
  MonsterModel* monsters = MonsterModel::instance();
  ASSERT_TRUE(prestige && stages && touches && monsters);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Incomplete);
  stages->currentStage = prestige->GetPrestigeStage();
  ASSERT_TRUE(prestige->CanPrestige());
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Active);
  EXPECT_TRUE(PrestigeHooks::Get().isRemindPrestigeTutorialIncomplete() == false);
  auto* panel = platform::GameObject::FindObjectOfType<PrestigeTutorialPanelScript>(true);
  ASSERT_NE(panel, nullptr) << "the first-prestige panel";
  EXPECT_FALSE(touches->enabled());
  EXPECT_FALSE(monsters->canBeDamaged);
  engine.Step();
  EXPECT_FALSE(panel->panelRoot.Get()->activeSelf()) << "the opening scene first";
  EXPECT_TRUE(tutorials->dialogueObject.Get()->activeSelf());
  engine.RunFor(4.5);
  ASSERT_TRUE(panel->panelRoot.Get()->activeSelf());
  panel->yesButton.Get()->Click();
  engine.Step(30);
  auto* row = platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
  EXPECT_EQ(tutorials->LiveFingers().front()->gameObject()->parent(),
            row->buyButton.Get()->gameObject());
  EXPECT_FALSE(touches->enabled()) << "still held until the prestige";
  row->buyButton.Get()->Click();
  engine.Step();
  EXPECT_TRUE(tutorials->LiveFingers().empty()) << "the finger hides behind the prestige panel";
  auto* confirm = platform::GameObject::FindObjectOfType<PrestigePanelScript>(true);
  ASSERT_NE(confirm, nullptr);
  // The prestige is asked for and the server refuses it.
  confirm->yesButton.Get()->Click();
  engine.Step(5);
  EXPECT_FALSE(touches->enabled()) << "held while the prestige is on its way";
  ServerResponse refused;
  refused.IsSuccess = false;
  refused.ErrorCode = "500";
  prestige->HandlePrestigeResult(prestige->GetPrestigeStage(), refused);
  engine.RunFor(2);
  if (auto* alert = platform::GameObject::FindObjectOfType<PrestigePanelScript>(false)) {
    alert->DestroyPanel(true);
    engine.RunFor(1);
  }
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_TRUE(touches->enabled()) << "touches come back";
  EXPECT_TRUE(monsters->canBeDamaged) << "so does the monster's damage";
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Active);
  EXPECT_EQ(tutorials->LiveFingers().size(), 1u) << "the finger is back on the button";
  // A completed prestige ends it and leaves everything as it was.
  prestige->prestigeDelegate.Invoke();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Completed);
  EXPECT_TRUE(tutorials->LiveFingers().empty());
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_TRUE(touches->enabled());
}

// The prestige panel opened again before the outcome of the last one was looked at: the finger
// that comes with that look stays away while the panel is open, so its dark screen never stands
// in front of the panel's buttons, and it comes back when the panel goes without a prestige.
TEST_F(TutorialWiringTest, ThePrestigeReminderKeepsItsFingerBehindAPrestigePanelOpenedAgain) {
  PrestigeTutorialPanelScript* panel = RaisePrestigeReminder();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(4.5);
  ASSERT_TRUE(panel->panelRoot.Get()->activeSelf());
  panel->yesButton.Get()->Click();
  engine.Step(30);
  auto* row = platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
  row->buyButton.Get()->Click();
  engine.Step();
  auto* confirm = PanelModel::FindOpenPanel<PrestigePanelScript>();
  ASSERT_NE(confirm, nullptr);
  confirm->DestroyPanel(true);
  engine.Step(2);
  row->buyButton.Get()->Click();
  engine.RunFor(1.5);
  confirm = PanelModel::FindOpenPanel<PrestigePanelScript>();
  ASSERT_NE(confirm, nullptr) << "opened again";
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_TRUE(tutorials->LiveFingers().empty());
  confirm->DestroyPanel(true);
  engine.RunFor(1.5);
  EXPECT_EQ(tutorials->LiveFingers().size(), 1u) << "the finger is back on the button";
}

// A prestige refused during the first-prestige reminder, the player tab closed meanwhile: the
// finger comes back with the tab open again, on a row a press reaches, and a press there opens
// the prestige panel. It came back on the row of the closed tab, its dark screen in front of
// every other button, and nothing could be pressed again.
TEST_F(TutorialWiringTest, AfterARefusedPrestigeTheReminderOpensThePlayerTabForItsFinger) {
  PrestigeModel* prestige = PrestigeModel::instance();
  MenuBar* menu = MenuBar::instance();
  ASSERT_TRUE(prestige && menu);
  PrestigeTutorialPanelScript* panel = RaisePrestigeReminder();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(4.5);
  ASSERT_TRUE(panel->panelRoot.Get()->activeSelf());
  panel->yesButton.Get()->Click();
  engine.RunFor(1.5);
  auto* row = platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
  ASSERT_NE(row, nullptr);
  // Requests no server answers here hold their blocks; the row is swiped into its window, as a
  // player does.
  ScreenBlocker::Reset();
  const auto touchesReach = platform::UiEventSystem::Attach(engine.engine());
  auto pressRow = [&] {
    platform::UiLayout::RebuildAll();
    ScriptedPlayer::BringIntoView(ScriptedPlayer::TabList(Tab::TabPlayer),
                                  row->buyButton.Get()->transform());
    engine.RunFor(0.25);
    return testing_support::PressWidget(engine, row->buyButton.Get());
  };
  ASSERT_TRUE(pressRow());
  engine.RunFor(1);
  auto* confirm = PanelModel::FindOpenPanel<PrestigePanelScript>();
  ASSERT_NE(confirm, nullptr);
  confirm->yesButton.Get()->Click();
  engine.Step(5);
  ServerResponse refused;
  refused.IsSuccess = false;
  refused.ErrorCode = "500";
  prestige->HandlePrestigeResult(prestige->GetPrestigeStage(), refused);
  engine.Step(2);
  menu->CloseTab(false);
  if (PrestigePanelScript* open = PanelModel::FindOpenPanel<PrestigePanelScript>()) {
    open->DestroyPanel(true);
  }
  for (AlertPanelScript* alert = PanelModel::FindOpenPanel<AlertPanelScript>(); alert != nullptr;
       alert = PanelModel::FindOpenPanel<AlertPanelScript>()) {
    alert->DestroyPanel(true);
    engine.Step(2);
  }
  engine.RunFor(2);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Active);
  ASSERT_EQ(tutorials->LiveFingers().size(), 1u) << "the finger is back";
  EXPECT_EQ(menu->activeTab, Tab::TabPlayer);
  ScreenBlocker::Reset();
  EXPECT_TRUE(pressRow());
  engine.RunFor(1);
  EXPECT_NE(PanelModel::FindOpenPanel<PrestigePanelScript>(), nullptr) << "the prestige panel again";
}

// Closed during its opening scene (another panel's opening clears the screen), the first-prestige
// panel takes the scene's dark screen and dialogue with it: left up, they covered every panel
// after it, and the reminder came back to a screen no press reached.
TEST_F(TutorialWiringTest, ThePrestigeReminderClosedDuringItsSceneLeavesNoDarkScreen) {
  ASSERT_NE(RaisePrestigeReminder(), nullptr);
  engine.RunFor(1);
  ASSERT_TRUE(tutorials->darkScreen.Get()->activeSelf()) << "the scene is on";
  PanelModel::instance()->ClearPanels();
  engine.RunFor(1);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<PrestigeTutorialPanelScript>(true), nullptr);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_FALSE(tutorials->dialogueObject.Get()->activeSelf());
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial),
            TutorialStatus::Incomplete)
      << "declined: it waits for the next stage";
}

// A new game opens with the intro: the HUD shows it alone, the battle waits; a tap in its first
// half second does nothing, the first one after starts the sequence and shows the skip button,
// and the skip goes to the fade and the sword master's landing, after which the game starts.
class GameIntroWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    keepGameIntro = true;
    ASSERT_TRUE(LoadRealScenes());
  }
};

TEST_F(GameIntroWiringTest, ANewGamePlaysTheIntroUntilTheFirstTapAndTheSkip) {
  GameIntroScript* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true);
  ASSERT_NE(intro, nullptr) << "a new game has the intro";
  platform::Camera* hudCamera = HUD::instance()->HUDCamera.Get();
  PlayerController* player = PlayerController::instance();
  TouchController* touches = TouchController::instance();
  MonsterController* monsters = MonsterController::instance();
  ASSERT_TRUE(hudCamera && player && touches && monsters);
  const int hudMask = intro->oldMask;
  EXPECT_NE(hudCamera->cullingMask, hudMask) << "only the intro's layer";
  EXPECT_FALSE(player->canAttack);
  EXPECT_FALSE(monsters->monsterContainer.Get()->activeSelf());
  EXPECT_EQ(intro->currentClip().rfind("One_WaitForTap", 0), 0u) << intro->currentClip();
  touches->touchEvent.Invoke(0, TouchType::Began, {});
  EXPECT_EQ(intro->currentAnimationIndex, -1) << "too early";
  EXPECT_FALSE(intro->skipButton.Get()->gameObject()->activeSelf());
  engine.RunFor(0.6);
  // The waiting clips loop meanwhile.
  engine.RunFor(3.5);
  EXPECT_EQ(intro->currentClip().rfind("One_WaitForTap", 0), 0u) << intro->currentClip();
  touches->touchEvent.Invoke(0, TouchType::Began, {});
  EXPECT_EQ(intro->currentAnimationIndex, 1);
  EXPECT_EQ(intro->currentClip(), "Two_BeginIntro");
  ASSERT_TRUE(intro->skipButton.Get()->gameObject()->activeSelf());
  engine.RunFor(1.2);
  EXPECT_EQ(intro->currentClip(), "Three_FadeOutBlackGround");
  intro->skipButton.Get()->Click();
  EXPECT_TRUE(intro->introEnded());
  EXPECT_FALSE(player->canAttack) << "not before the sword master has landed";
  engine.RunFor(4.5);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<GameIntroScript>(true), nullptr);
  EXPECT_EQ(hudCamera->cullingMask, hudMask) << "every HUD layer again";
  EXPECT_TRUE(player->canAttack);
  EXPECT_TRUE(monsters->monsterContainer.Get()->activeSelf());
  EXPECT_NE(MonsterModel::instance()->GetCurrentMonster(), nullptr);
}

// The intro draws its own art, as the game does with the drawn sheets registered: no sprite of
// its frames is a stand-in box, the prompt to tap and then the skip button show their localised
// texts at a readable size with nothing drawn over them, and the sword master comes down as his
// own figure.
class GameIntroArtTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    keepGameIntro = true;
    // Only the intro's art and his figure's: the rest would stay registered for later tests.
    const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
    for (const char* file :
         {"GameIntroCollection.png", "GameIntroCollection.json", "GameIntroSky.png",
          "GameIntroGround.png", "SwordMasterMovie.png", "SwordMasterMovie.json",
          "SwordMasterParts.png", "SwordMasterParts.json"}) {
      std::filesystem::create_symlink(art / file, sheets.path() / file);
    }
    ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(sheets.path()).collections, 3);
    widgets = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true);
    ASSERT_NE(intro, nullptr);
  }
  // What the HUD's camera draws: the intro alone hides the battlefield behind it.
  const std::vector<platform::DrawCommand>& Draw() {
    platform::Camera* battle = platform::Camera::main();
    if (battle) battle->SetEnabled(false);
    platform::SceneRenderer::Render(renderer);
    if (battle) battle->SetEnabled(true);
    return renderer.Commands();
  }
  void Press(platform::Vector3 world) {
    const platform::Vector3 screen = HUD::instance()->HUDCamera.Get()->WorldToScreenPoint(world);
    auto& input = engine.engine().input();
    input.FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    engine.Step();
    input.FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    engine.Step();
  }
  testing_support::TempDir sheets;
  platform::Connection widgets;
  platform::NullRenderer renderer;
  GameIntroScript* intro = nullptr;
};

TEST_F(GameIntroArtTest, TheIntroDrawsItsArtAndReadableTextsThroughTheTapAndTheSkip) {
  struct Moment {
    const char* name;
    const char* key;  // the text it shows, none when empty
    std::function<void()> reach;
  };
  const Moment moments[] = {
      {"waiting for the tap", "GAME_INTRO_TAP_TEXT", [this] { engine.RunFor(1.0); }},
      {"after the tap",
       "SKIP_INTRO",
       [this] {
         Press(intro->transform()->position());
         ASSERT_EQ(intro->currentAnimationIndex, 1) << "the tap on the field starts it";
         engine.RunFor(3.0);
       }},
      {"coming down",
       "",
       [this] {
         engine.RunFor(5.0);
         ASSERT_EQ(intro->currentClip(), "Seven_StopCameraShake");
       }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    moment.reach();
    if (HasFatalFailure()) return;
    const auto& drawn = Draw();
    size_t quads = 0;
    for (const platform::DrawCommand& c : drawn) {
      EXPECT_NE(c.kind, platform::DrawCommand::Kind::Fill) << "a stand-in box at " << c.rect.x
                                                           << "," << c.rect.y;
      if (c.kind == platform::DrawCommand::Kind::Quad) ++quads;
    }
    EXPECT_GE(quads, 8u) << "the sky, the ground and what happens over them";
    if (*moment.key == '\0') continue;
    const std::string text = LocalizationModel::GetLocalizedString(moment.key);
    ASSERT_FALSE(text.empty());
    ASSERT_NE(text, moment.key) << "a text of its own";
    size_t line = drawn.size();
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].kind == platform::DrawCommand::Kind::Text && drawn[i].text == text) line = i;
    }
    ASSERT_LT(line, drawn.size()) << "\"" << text << "\" is drawn";
    const platform::DrawCommand& label = drawn[line];
    EXPECT_GE(label.pixelSize, 16) << "large enough to read";
    EXPECT_GE(label.color.a, 0.5f);
    EXPECT_GE(label.rect.x, 0);
    EXPECT_LE(label.rect.x + label.rect.w, renderer.Width());
    EXPECT_GE(label.rect.y, 0);
    EXPECT_LE(label.rect.y + label.rect.h, renderer.Height());
    const float cx = label.rect.x + label.rect.w / 2, cy = label.rect.y + label.rect.h / 2;
    for (size_t i = line + 1; i < drawn.size(); ++i) {
      const platform::DrawCommand& c = drawn[i];
      if (c.kind != platform::DrawCommand::Kind::Quad || c.color.a <= 0) continue;
      EXPECT_FALSE(c.rect.Contains(cx, cy)) << "drawn over the text: " << i;
    }
  }
  // The sword master comes down as his own figure, his movie's picture and what he wears.
  platform::GameObject* descent = intro->swordMasterDescent.Get();
  ASSERT_NE(descent, nullptr);
  EXPECT_TRUE(descent->activeInHierarchy());
  auto* figure = descent->GetComponentInChildren<PlayerLWFSprite>();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->isLoaded());
}

// Once the hero tab's tutorial is done, the first relics lead into the artifact tab, under the
// dark screen, to the discover button; its press completes the tutorial and lets the panels go.
TEST_F(TutorialWiringTest, TheFirstRelicsLeadToTheArtifactTabsDiscoverButton) {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_TRUE(menu && player);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::ArtifactTab), TutorialStatus::Incomplete);
  EXPECT_FALSE(menu->IsMenuButtonAvailable(Tab::TabArtifact)) << "closed until its turn";
  tutorials->CompleteTutorial(TutorialID::PlayerTab);
  tutorials->CompleteTutorial(TutorialID::HelperTab);
  EXPECT_TRUE(tutorials->criticalQueue().empty());
  player->wallet().AddRelics(ZVDouble(5));
  engine.RunFor(0.5);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::ArtifactTab), TutorialStatus::Active);
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_FALSE(PanelDeferral::Get().areFirstPrestigeTutorialsComplete());
  platform::Button* tab = menu->GetTabButton(Tab::TabArtifact);
  ASSERT_NE(tab, nullptr);
  tab->Click();
  engine.RunFor(1.0);
  ASSERT_FALSE(tutorials->LiveFingers().empty()) << "a finger on the discover button";
  ArtifactListScript* list = ArtifactListScript::instance();
  ASSERT_NE(list, nullptr);
  list->buyButton.Get()->Click();
  engine.Step();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::ArtifactTab), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_TRUE(tutorials->criticalQueue().empty());
}

// The third hero's reminder, below its stage bound: decided once at start-up when the two first
// tutorial heroes are hired, else listening until they are and the gold covers twice the third's
// hiring cost; hiring the third (or any third hero) ends it without a word.
TEST_F(TutorialWiringTest, TheThirdHeroReminderFollowsTheHeroesHiredAndTheGold) {
  HelperModel* heroes = HelperModel::instance();
  PlayerModel* player = PlayerModel::instance();
  TutorialInfo* reminder = tutorials->GetTutorial(TutorialID::RemindHelperUpgrade);
  ASSERT_TRUE(heroes && player && reminder);
  HelperInfo* h01 = heroes->GetHelperInfo(HelperID::H01);
  HelperInfo* h18 = heroes->GetHelperInfo(HelperID::H18);
  HelperInfo* h21 = heroes->GetHelperInfo(HelperID::H21);
  ASSERT_TRUE(h01 && h18 && h21);
  ASSERT_LT(player->GetMaxStageReached(), ServerVarsModel::remindHelperTutorialUnderStage);
  const ZVDouble enough = h21->GetPurchaseCost(0) * ZVDouble(2);
  struct Case {
    const char* name;
    bool firstTwoHired, thirdHired;
    bool goldCovers;
    // Then, while it listens: hire the missing ones and bring the gold.
    bool thenHireAndPay;
    TutorialStatus after;
  };
  const Case cases[] = {
      {"both hired and the gold there at start-up", true, false, true, false,
       TutorialStatus::Active},
      {"both hired, not the gold: decided for this run", true, false, false, true,
       TutorialStatus::Incomplete},
      {"the third already hired", true, true, true, false, TutorialStatus::Incomplete},
      {"listening until both are hired and the gold comes", false, false, false, true,
       TutorialStatus::Completed},
      {"listening, and the third is hired first", false, true, false, false,
       TutorialStatus::Completed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reminder->CleanUp();
    reminder->tutorialStatus = TutorialStatus::None;
    for (HelperInfo* hero : heroes->GetAllHelperInfos()) hero->level = 0;
    h01->level = h18->level = c.firstTwoHired ? 1 : 0;
    h21->level = c.thirdHired ? 1 : 0;
    player->wallet().gold = c.goldCovers ? enough : ZVDouble::Zero;
    reminder->Init();
    if (c.thenHireAndPay) {
      h01->level = h18->level = 1;
      heroes->HelperUpgradeDelegate.Invoke(h18);
      player->wallet().gold = enough;
      player->wallet().GoldChangedDelegate.Invoke(enough);
    }
    EXPECT_EQ(reminder->tutorialStatus, c.after);
  }
}

// The feature tutorials, each brought by its trigger through the real screens and followed as a
// player would, by presses on what its finger points at; done, it is saved so, and a reload of
// the saved statuses does not start it again.
class FeatureTutorialWiringTest : public TutorialWiringTest {
 protected:
  void SetUp() override {
    saved_ = {ServerVarsModel::enableDoomTutorial, ServerVarsModel::enableTransmorphTutorial,
              ServerVarsModel::transmorphStageRequirement, ServerVarsModel::unlockStageClan,
              ServerVarsModel::tournamentUnlockStage};
    TutorialWiringTest::SetUp();
  }
  void TearDown() override {
    ServerVarsModel::enableDoomTutorial = saved_.doom;
    ServerVarsModel::enableTransmorphTutorial = saved_.transmorph;
    ServerVarsModel::transmorphStageRequirement = saved_.transmorphStage;
    ServerVarsModel::unlockStageClan = saved_.clanStage;
    ServerVarsModel::tournamentUnlockStage = saved_.tournamentStage;
    TutorialWiringTest::TearDown();
  }
  // The statuses saved, read back into a new registry, and its start-up step.
  void Reload() {
    SaveDict<ISavableGlobal> save;
    tutorials->SaveToSaveDict(save);
    tutorials->BuildRegistry();
    tutorials->LoadFromSaveDict(save);
    tutorials->SaveFileLoadedHandler();
  }
  EquipmentInfo* Grant(const char* id, long long slot) {
    EquipmentModel* model = EquipmentModel::instance();
    platform::Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", 30}};
    model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
    return model->GetBackpackInfoFromUniqueID(slot);
  }
  // The fingers a tutorial puts up while it waits for a press (not the timed hints it leaves).
  std::vector<TutorialFingerScript*> Pointers() const {
    std::vector<TutorialFingerScript*> out;
    for (TutorialFingerScript* finger : tutorials->LiveFingers()) {
      if (!finger->IsInvoking("TimedDestroy")) out.push_back(finger);
    }
    return out;
  }
  // Touches reach the widgets from here on, as in the game, and the new player's registration,
  // which holds the screen until it is answered, is answered.
  void Touch() {
    if (transport->Answer("/player/register", 200,
                          R"({"player_id":"player-tutorial-1","auth_token":"tok","player_code":"TUT"})")) {
      engine.Step();
      transport->Answer("/player/sync", 200, "{}");
      engine.Step();
    }
    if (!touches_.IsConnected()) touches_ = platform::UiEventSystem::Attach(engine.engine());
  }
  // Presses the button a pointer is attached to by position, as the scripted player does.
  ::testing::AssertionResult PressFingersButton() {
    Touch();
    // A finger answers what a drawn frame shows: rows built this frame stand in their places.
    platform::UiLayout::RebuildAll();
    for (TutorialFingerScript* finger : Pointers()) {
      platform::GameObject* parent = finger->gameObject()->parent();
      platform::Button* button = parent ? parent->GetComponent<platform::Button>() : nullptr;
      if (!button || !button->interactable) continue;
      // A button in a list is swiped into its window first, as the scripted player does.
      if (auto* list = button->GetComponentInParent<platform::ScrollView>()) {
        ScriptedPlayer::BringIntoView(list, button->transform());
        engine.RunFor(0.25);
      }
      return testing_support::PressWidget(engine, button);
    }
    return ::testing::AssertionFailure() << "no pointer on a button";
  }
  // Presses a button a finger points at from its middle, on the side the hand leaves free, as a
  // player taps what they see of it: through the engine's touches at that place of the screen.
  ::testing::AssertionResult PressBesideFinger(platform::Button* button, TutorialFingerScript* finger) {
    Touch();
    platform::UiLayout::RebuildAll();
    platform::Camera* camera = HUD::instance()->HUDCamera.Get();
    auto* hand = finger->fingerSprite.Get()->GetComponent<platform::Sprite>();
    const platform::Vector3 tip = finger->transform()->position(), middle = hand->WorldCentre();
    const float dx = middle.x - tip.x, dy = middle.y - tip.y, length = std::hypot(dx, dy);
    if (length <= 0) return ::testing::AssertionFailure() << "a finger without a hand";
    const platform::Vector3 at = button->transform()->position();
    const platform::Vector3 screen =
        camera->WorldToScreenPoint({at.x - 0.2f * dx / length, at.y - 0.2f * dy / length, at.z});
    platform::Component* hit = platform::UiEventSystem::Raycast({screen.x, screen.y});
    if (hit != button) {
      return ::testing::AssertionFailure() << "a touch beside the finger reaches "
                                           << (hit ? hit->gameObject()->name() : std::string("nothing"));
    }
    int clicks = 0;
    platform::Connection counted = button->onClick.Connect([&clicks] { ++clicks; });
    engine.engine().input().FeedTouch(3, platform::TouchPhase::Began, {screen.x, screen.y});
    engine.Step();
    engine.engine().input().FeedTouch(3, platform::TouchPhase::Ended, {screen.x, screen.y});
    engine.Step();
    counted.Disconnect();
    if (clicks != 1) return ::testing::AssertionFailure() << "the press did not click it";
    return ::testing::AssertionSuccess();
  }
  platform::Connection touches_;

 private:
  struct Saved {
    bool doom, transmorph;
    int transmorphStage, clanStage, tournamentStage;
  } saved_{};
};

TEST_F(FeatureTutorialWiringTest, EachIsStartedByItsTriggerFollowedToItsEndAndNotStartedAgain) {
  MenuBar* menu = MenuBar::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_TRUE(menu && stages);
  struct Case {
    const char* name;
    TutorialID id;
    // Switches and state so the tutorial waits for its trigger after the start-up step.
    std::function<void()> arrange;
    // What the game does that starts it.
    std::function<void()> trigger;
    // The player's part, from the first press on.
    std::function<void()> follow;
  };
  const std::vector<Case> cases = {
      {"Doom: a boss fight lost to the timer, then a pointer on the Doom row",
       TutorialID::Doom,
       [&] {
         ServerVarsModel::enableDoomTutorial = true;
         // The same time-out also brings the boss-battle notice; it is not this test's.
         tutorials->CompleteTutorial(TutorialID::BossBattle);
       },
       [&] {
         stages->SetKillCount(1000);  // the wave is done: the boss comes
         stages->currentStageLogic()->SpawnBoss(false);
         engine.Step();
         BossTimerScript* timer = BossTimerScript::instance();
         ASSERT_NE(timer, nullptr);
         ASSERT_TRUE(timer->IsRunning());
         timer->setTimer(0);
         engine.Step(2);
       },
       [&] {
         EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
         ASSERT_TRUE(PressFingersButton()) << "the player tab";
         engine.RunFor(1.5);
       }},
      {"Clan: a pointer on the clan button at the stage change after clans unlock, then the "
       "join-a-clan notice at its tap",
       TutorialID::Clan,
       [] {
         ServerVarsModel::unlockStageClan = 1;
         PrestigeModel::instance()->prestigeCount = 1;
         GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
       },
       [&] { stages->StageChangedDelegate.Invoke(StageType::Main); },
       [&] {
         engine.Step(2);  // the button shows once clans unlock
         platform::Button* clan = TutorialClanHooks::Get().hudClanButton();
         ASSERT_NE(clan, nullptr) << "the clan screens' button on the HUD";
         // The drawn picture, as the art folder registers it (gone again after the case).
         auto picture = std::make_shared<platform::Texture>();
         platform::NamedTextures::Register("TutorialJoinClan", picture);
         struct Unregister {
           ~Unregister() { platform::NamedTextures::Register("TutorialJoinClan", nullptr); }
         } unregister;
         clan->Click();
         engine.Step();
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::JoinAClan), TutorialStatus::Completed);
         auto* notice = PanelModel::FindOpenPanel<GenericTutorialInfoPanel>();
         ASSERT_NE(notice, nullptr) << "the join-a-clan notice";
         EXPECT_EQ(notice->mainImageSpriteRenderer.Get()->texture, picture) << "its picture";
         notice->yesButton.Get()->Click();
         engine.RunFor(1);
         EXPECT_EQ(PanelModel::FindOpenPanel<GenericTutorialInfoPanel>(), nullptr);
       }},
      {"Equipment tab: the first item's reward animation, the tab, the item's slot, its equip "
       "button",
       TutorialID::EquipmentTab,
       [&] {
         tutorials->CompleteTutorial(TutorialID::PlayerTab);
         tutorials->CompleteTutorial(TutorialID::HelperTab);
       },
       [&] {
         Grant("Hat_Cap", 951);
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::EquipmentTab),
                   TutorialStatus::Incomplete)
             << "it waits for the reward animation that shows the item";
         RewardAnimationController::instance()->RewardAnimationEndedDelegate.Invoke();
       },
       [&] {
         EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
         ASSERT_TRUE(PressFingersButton()) << "the equipment tab";
         engine.RunFor(1.5);
         EquipmentTabScript* tab = EquipmentTabScript::instance();
         ASSERT_NE(tab, nullptr);
         ASSERT_EQ(tab->selectedCategory, EquipmentCategory::Weapon);
         ASSERT_TRUE(PressFingersButton()) << "the hat's slot";
         engine.Step();
         EXPECT_EQ(tab->selectedCategory, EquipmentCategory::Hat);
         ASSERT_EQ(Pointers().size(), 1u);
         EXPECT_EQ(Pointers().front()->gameObject()->parent()->name(), "EquipButton");
         ASSERT_TRUE(PressFingersButton()) << "the hat's equip button";
       }},
      {"Pet tab: the boss of stage 8 makes way for a caged pet, whose fall opens the pet tab",
       TutorialID::PetTab,
       [&] {
         tutorials->CompleteTutorial(TutorialID::PlayerTab);
         tutorials->CompleteTutorial(TutorialID::HelperTab);
       },
       [&] {
         stages->currentStage = PetTabTutorial::kBossStage;
         stages->SetKillCount(1000);
         stages->currentStageLogic()->SpawnBoss(false);
         engine.Step();
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::PetTab), TutorialStatus::Active);
       },
       [&] {
         auto* intro = platform::GameObject::FindObjectOfType<PetIntroOverlay>();
         ASSERT_NE(intro, nullptr) << "the pet's introduction";
         ASSERT_TRUE(engine.RunUntil([&] { return intro->canTriggerEvent; }, 600));
         // A tap anywhere on the screen ends it.
         const platform::Vector2 centre{platform::Screen::width() / 2.0f, platform::Screen::height() / 2.0f};
         engine.engine().input().FeedTouch(0, platform::TouchPhase::Began, centre);
         engine.Step();
         engine.engine().input().FeedTouch(0, platform::TouchPhase::Ended, centre);
         engine.Step();
         engine.Step(2);
         MonsterModel* monsters = MonsterModel::instance();
         ASSERT_NE(monsters->GetCurrentMonster(), nullptr);
         ASSERT_EQ(monsters->GetCurrentMonster()->monsterClass, MonsterClass::Tutorial);
         engine.RunFor(1.1, 0.05);  // past the spawn protection
         ASSERT_TRUE(stages->currentStageLogic()->AttackMonster(
             monsters->GetCurrentMonster()->originalHP * ZVDouble(1000), DamageType::Tap));
         RewardAnimationController* reveals = RewardAnimationController::instance();
         ASSERT_TRUE(engine.RunUntil([&] { return reveals->IsPlayingAnimation(); }, 600))
             << "the first pet's reveal";
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::PetTab), TutorialStatus::Active)
             << "the battle hears of the death after the reveal";
         // The blocks of replies nobody answers here (the registration, an item's batch) would
         // take the finger.
         ScreenBlocker::Reset();
         Touch();
         ASSERT_TRUE(PressRevealSkip()) << "the reveal skipped by its button";
         MonsterController* bodies = MonsterController::instance();
         ASSERT_TRUE(engine.RunUntil([&] { return !bodies->IsPlayingDeath(); }, 600));
         engine.Step();
         EXPECT_TRUE(menu->GetTabButton(Tab::TabPet)->interactable ||
                     menu->IsMenuButtonAvailable(Tab::TabPet));
       }},
      {"Skill point: the first point's reward animation, the player tab, the tree's button, "
       "a talent's upgrade, the tree closed",
       TutorialID::SkillPoint,
       [] {},
       [&] {
         PlayerModel::instance()->currencies().AddSkillPoints(1);
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::SkillPoint), TutorialStatus::Incomplete)
             << "it waits for the reward animation that shows the point";
         RewardAnimationController::instance()->RewardAnimationEndedDelegate.Invoke();
       },
       [&] {
         EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
         ASSERT_TRUE(PressFingersButton()) << "the player tab";
         engine.RunFor(1.5);
         PlayerTabScript* tab = PlayerTabScript::instance();
         ASSERT_EQ(Pointers().size(), 1u);
         EXPECT_EQ(Pointers().front()->gameObject()->parent(), tab->skillTreeButton.Get()->gameObject());
         ASSERT_TRUE(PressFingersButton()) << "the skill tree's button";
         engine.Step(3);
         SkillTreePanelScript* tree = PanelFactory::OpenSkillTreePanel();
         ASSERT_NE(tree, nullptr) << "the tutorial opens the tree";
         EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
         ASSERT_EQ(Pointers().size(), 1u) << "on the upgrade button";
         ASSERT_TRUE(PressFingersButton());
         engine.Step();
         EXPECT_TRUE(Pointers().empty()) << "a timed hint on the apply button instead";
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::SkillPoint), TutorialStatus::Active);
         tree->smallCloseButton.Get()->Click();
         engine.RunFor(1);
       }},
      {"Tournament: the prestige row while a tournament is open, its side-bar button (the bar "
       "opened for it), the join panel's sections, its information, its join button and the "
       "joining prestige",
       TutorialID::Tournament,
       [&] {
         ServerVarsModel::tournamentUnlockStage = 1;
         PrestigeModel::instance()->prestigeCount = 1;
         GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
         GameFacts::Get().setAchievementProgress("ReachStage", 300);
         const auto in = [](double hours) {
           return ZVTime::currentTimeUTC().AddHours(hours).ToString();
         };
         TournamentModel::instance()->SetNextTournamentInfo(
             ServerResponse(platform::Json{{"next_tournament", in(-1)},
                                           {"next_tournament_end", in(5)},
                                           {"tournament_bonus_type", "AllDamage"},
                                           {"tournament_bonus_amount", 2},
                                           {"tournament_prize_type", "Type1"}}));
         ASSERT_EQ(TournamentModel::instance()->tournamentStatus, TournamentStatus::Available);
         TournamentButton* hudButton = TournamentButton::AttachToHud();
         ASSERT_NE(hudButton, nullptr);
         // The side bar shows after the first prestige, with another button first: the
         // tournament's folds behind it.
         auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
         ASSERT_NE(bar, nullptr);
         bar->OnPrestigeHandler();
         PrescheduledSideBarButtonScript* first = bar->Buttons().front().Get();
         first->ToggleButton(true);
         first->SetNotification(true);
         bar->UpdateButtonPositions(true);
         engine.Step();
         auto* entry = hudButton->GetComponent<PrescheduledSideBarButtonScript>();
         ASSERT_NE(entry, nullptr) << "the HUD's tournament button is its side-bar entry";
         ASSERT_TRUE(entry->gameObject()->activeInHierarchy());
         ASSERT_TRUE(entry->Collapsed);
       },
       [&] {
         auto* row = platform::GameObject::FindObjectOfType<PrestigeListItem>(true);
         ASSERT_NE(row, nullptr);
         // Far enough for a prestige, so the row's button takes the tap.
         PrestigeModel* prestige = PrestigeModel::instance();
         stages->currentStage = prestige->GetPrestigeStage();
         ASSERT_TRUE(prestige->CanPrestige());
         menu->ToggleMenuBar(true);
         menu->ToggleTab(Tab::TabPlayer, true);
         menu->SwitchTab(Tab::TabPlayer, false);
         engine.RunFor(1);
         ASSERT_TRUE(row->buyButton.Get()->interactable);
         ASSERT_TRUE(row->buyButton.Get()->isActiveAndEnabled()) << "in the open player tab";
         row->buyButton.Get()->Click();
         engine.Step();
         EXPECT_EQ(PanelModel::FindOpenPanel<PrestigePanelScript>(), nullptr)
             << "the tutorial takes the screen instead";
       },
       [&] {
         ScreenBlocker::Reset();
         Touch();
         ASSERT_EQ(Pointers().size(), 1u);
         platform::GameObject* pointedAt = Pointers().front()->gameObject()->parent();
         ASSERT_EQ(pointedAt, HUD::instance()->tournamentButton.Get());
         EXPECT_FALSE(pointedAt->GetComponent<PrescheduledSideBarButtonScript>()->Collapsed)
             << "the bar opened for it";
         engine.RunFor(0.5);  // the bar's slide
         ASSERT_PRESS(engine, pointedAt->GetComponent<platform::Button>()) << "the tournament's button";
         engine.Step();
         ASSERT_NE(PanelModel::FindOpenPanel<TournamentJoinPanelScript>(), nullptr);
         for (int section = 0; section < 3; ++section) {
           SCOPED_TRACE(section);
           engine.RunFor(1.1);  // the tap's delay
           ASSERT_TRUE(tutorials->IsTapToContinueArmed());
           tutorials->darkScreenButton.Get()->Click();
           engine.Step();
         }
         ASSERT_TRUE(PressFingersButton()) << "the information button";
         engine.Step();
         auto* info = PanelModel::FindOpenPanel<TournamentInfoPanelScript>();
         ASSERT_NE(info, nullptr);
         EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf()) << "its close button is reached";
         info->DestroyPanel(true);
         engine.RunFor(1);
         ASSERT_TRUE(PressFingersButton()) << "the join button";
         engine.Step();
         auto* confirm = PanelModel::FindOpenPanel<PrestigePanelScript>();
         ASSERT_NE(confirm, nullptr) << "the prestige that joins";
         confirm->noButtonDelegate.Invoke(confirm);
         engine.Step();
         ASSERT_EQ(Pointers().size(), 1u) << "declined: back to the join button";
         EXPECT_EQ(Pointers().front()->gameObject()->parent(),
                   PanelModel::FindOpenPanel<TournamentJoinPanelScript>()->joinButton.Get()->gameObject());
         ASSERT_TRUE(PressFingersButton());
         engine.Step();
         confirm = PanelModel::FindOpenPanel<PrestigePanelScript>();
         ASSERT_NE(confirm, nullptr);
         confirm->yesButton.Get()->Click();
         engine.Step();
         auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
         bar->Buttons().front().Get()->SetNotification(false);
         bar->Buttons().front().Get()->ToggleButton(false);
       }},
      {"Transmorph: far enough, the equipment tab, then a worn item's look selector",
       TutorialID::Transmorph,
       [&] {
         ServerVarsModel::enableTransmorphTutorial = true;
         ServerVarsModel::transmorphStageRequirement = 1000000;
         EquipmentInfo* worn = Grant("Weapon_Basic", 961);
         ASSERT_NE(worn, nullptr);
         engine.RunFor(1);
         EquipmentController::instance()->EquipEquipment(worn);
         EquipmentTabScript::instance()->SelectSlot(EquipmentCategory::Weapon);
       },
       [&] {
         ServerVarsModel::transmorphStageRequirement = 0;
         stages->StageChangedDelegate.Invoke(StageType::Main);
       },
       [&] {
         platform::Button* tab = menu->tab3TabButton.Get();
         ASSERT_NE(tab, nullptr);
         ASSERT_EQ(tutorials->LiveFingers().size(), 1u) << "a finger on the equipment tab";
         tab->Click();
         engine.RunFor(1.5);
         auto* item = PanelModel::FindOpenPanel<EquipmentSalvagePanel>();
         ASSERT_NE(item, nullptr) << "the worn item's panel";
         ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
         EXPECT_EQ(tutorials->LiveFingers().front()->gameObject()->parent(),
                   item->morphButton.Get()->gameObject());
         item->morphButton.Get()->Click();
         engine.Step();
         EXPECT_TRUE(tutorials->LiveFingers().empty()) << "the press takes the hint away";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Reload();
    ASSERT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Incomplete) << "waiting";
    c.trigger();
    const bool critical = TutorialModel::IsTutorialCritical(c.id);
    if (critical) {
      ASSERT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Active);
      EXPECT_TRUE(PanelDeferral::Get().isCriticalTutorialRunning());
    }
    c.follow();
    EXPECT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Completed);
    EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
    EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
    EXPECT_TRUE(tutorials->criticalQueue().empty());
    SaveDict<ISavableGlobal> save;
    tutorials->SaveToSaveDict(save);
    EXPECT_EQ(save.AsJson()[std::string(EnumName(c.id))]["status"],
              static_cast<int>(TutorialStatus::Completed));
    Reload();
    EXPECT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Completed)
        << "not started again";
    PanelModel::instance()->ClearPanels();
    menu->CloseTab(false);
    engine.RunFor(6);  // the hints left behind go
  }
}

// What the start-up step decides from a game already past a tutorial's point, and a trigger
// that does not fire: a boss beaten in time leaves Doom waiting.
TEST_F(FeatureTutorialWiringTest, AGamePastTheirPointCompletesThemAtStartUpAndABeatenBossStartsNoDoom) {
  struct Case {
    const char* name;
    TutorialID id;
    std::function<void()> arrange;
    TutorialStatus atStartUp;
  };
  const std::vector<Case> cases = {
      {"equipment tab: the backpack holds an item", TutorialID::EquipmentTab,
       [&] { Grant("Hat_Cap", 971); }, TutorialStatus::Completed},
      {"pet tab: stage 9 was reached", TutorialID::PetTab,
       [] {
         TutorialModel::instance()->CompleteTutorial(TutorialID::PlayerTab);
         TutorialModel::instance()->CompleteTutorial(TutorialID::HelperTab);
         GameFacts::Get().setAchievementProgress("ReachStage", 9);
       },
       TutorialStatus::Completed},
      {"skill point: a point held runs it at once", TutorialID::SkillPoint,
       [] { PlayerModel::instance()->currencies().AddSkillPoints(1); }, TutorialStatus::Active},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Reload();
    EXPECT_EQ(tutorials->GetTutorialStatus(c.id), c.atStartUp);
    if (c.atStartUp == TutorialStatus::Completed) {
      EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf()) << "completed without a show";
    }
    tutorials->CompleteTutorial(c.id);
    EXPECT_TRUE(tutorials->criticalQueue().empty());
  }

  // Doom: the boss beaten in time takes the time-out listener with the stopped timer.
  ServerVarsModel::enableDoomTutorial = true;
  tutorials->CompleteTutorial(TutorialID::BossBattle);
  Reload();
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::Doom), TutorialStatus::Incomplete);
  StageLogicController* stages = StageLogicController::instance();
  stages->SetKillCount(1000);
  stages->currentStageLogic()->SpawnBoss(false);
  engine.Step();
  BossTimerScript* timer = BossTimerScript::instance();
  ASSERT_TRUE(timer->IsRunning());
  timer->StopTimer();
  timer->StartTimer(1, {});
  engine.RunFor(1.5);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Doom), TutorialStatus::Incomplete);
  EXPECT_TRUE(tutorials->criticalQueue().empty());
}

// The shop tab's pointer: the tab stays switched off while the hero-tab tutorial waits, comes on
// when that completes, and from the shop's stage on is pointed at, a hero saying why; the
// tutorial is done at the pointing, and its finger stays until the tab is opened.
TEST_F(FeatureTutorialWiringTest, TheShopTabWaitsForTheHeroTabAndIsPointedAtFromItsStage) {
  MenuBar* menu = MenuBar::instance();
  StageLogicController* stages = StageLogicController::instance();
  HelperModel* heroes = HelperModel::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_TRUE(menu && stages && heroes && player);
  platform::Button* shopTab = menu->GetTabButton(Tab::TabPerk);
  ASSERT_NE(shopTab, nullptr);
  // Whether a press on the tab button would take (the menu bar itself shows later in a new game).
  auto switchedOn = [shopTab] {
    auto* box = shopTab->GetComponent<platform::BoxCollider2D>();
    return box != nullptr && box->enabled();
  };
  // A tutorial hero is hired to say it; no gold for the next hero keeps the hero tab waiting.
  HelperInfo* speaker = heroes->GetHelperInfo(HelperID::H18);
  speaker->level = 1;
  heroes->HelperUpgradeDelegate.Invoke(speaker);
  // The tutorials of the stages before the shop's are behind the player, their hints gone.
  tutorials->CompleteTutorial(TutorialID::PlayerTab);
  tutorials->CompleteTutorial(TutorialID::PetTab);
  engine.RunFor(6);
  struct Case {
    const char* name;
    int stageAtHeroTab;  // the stage when the hero tab's tutorial completes
  };
  const Case cases[] = {{"below the shop's stage: pointed at when a stage change reaches it", 1},
                        {"at the shop's stage already: pointed at once the hero tab is done",
                         ServerVarsModel::unlockStageShop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->wallet().SetGold(ZVDouble::Zero);
    tutorials->GetTutorial(TutorialID::HelperTab)->tutorialStatus = TutorialStatus::Incomplete;
    tutorials->GetTutorial(TutorialID::Shop)->tutorialStatus = TutorialStatus::Incomplete;
    stages->currentStage = c.stageAtHeroTab;
    Reload();
    ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::HelperTab), TutorialStatus::Incomplete);
    EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Shop), TutorialStatus::Incomplete);
    EXPECT_FALSE(switchedOn()) << "switched off behind the hero tab";

    tutorials->CompleteTutorial(TutorialID::HelperTab);
    EXPECT_TRUE(switchedOn());
    if (c.stageAtHeroTab < ServerVarsModel::unlockStageShop) {
      EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Shop), TutorialStatus::Incomplete);
      EXPECT_TRUE(tutorials->LiveFingers().empty());
      stages->currentStage = ServerVarsModel::unlockStageShop - 1;
      stages->StageChangedDelegate.Invoke(StageType::Main);
      EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Shop), TutorialStatus::Incomplete)
          << "a stage short";
      stages->currentStage = ServerVarsModel::unlockStageShop;
      stages->StageChangedDelegate.Invoke(StageType::Main);
    }
    EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Shop), TutorialStatus::Completed)
        << "done with the pointing";
    EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
    ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
    TutorialFingerScript* finger = tutorials->LiveFingers().front();
    EXPECT_EQ(finger->gameObject()->parent(), shopTab->gameObject());
    EXPECT_TRUE(finger->IsInvoking("TimedDestroy")) << "a hint that goes by itself";
    engine.RunFor(1.2);  // the hero speaks after a second
    auto* bubble = platform::GameObject::FindObjectOfType<HelperBubbleScript>();
    ASSERT_NE(bubble, nullptr) << "the hero's word";
    EXPECT_EQ(bubble->bubbleText.Get()->GetText(),
              LocalizationModel::GetLocalizedString("HELPER_SHOP_TUTORIAL_BUBBLE"));
    ScreenBlocker::Reset();
    Touch();
    ASSERT_PRESS(engine, shopTab) << "the shop tab";
    engine.RunFor(1);
    EXPECT_EQ(menu->activeTab, Tab::TabPerk);
    EXPECT_TRUE(tutorials->LiveFingers().empty()) << "the finger goes as the tab opens";
    Reload();
    EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::Shop), TutorialStatus::Completed);
    EXPECT_TRUE(tutorials->LiveFingers().empty()) << "not pointed at again";
    menu->CloseTab(false);
    engine.RunFor(6);  // the bubble goes
  }
}

// The first active skill with a cost the mana cap covers gets a finger on its HUD button, and
// the offline-gold button one when it slides in; each is done when the player presses it.
TEST_F(FeatureTutorialWiringTest, TheFirstAffordableSkillAndTheOfflineGoldArePointedAtUntilPressed) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  InactiveGameplayModel* away = InactiveGameplayModel::instance();
  PlayerModel* player = PlayerModel::instance();
  HUD* hud = HUD::instance();
  ASSERT_TRUE(skills && buttons && away && player && hud);
  struct Restore {
    bool offlineGold = ServerVarsModel::enableInactiveGoldTutorial;
    int manaInitial = ServerVarsModel::manaCapInitial, manaPerSkill = ServerVarsModel::manaCapPerSkill;
    ~Restore() {
      ServerVarsModel::enableInactiveGoldTutorial = offlineGold;
      ServerVarsModel::manaCapInitial = manaInitial;
      ServerVarsModel::manaCapPerSkill = manaPerSkill;
    }
  } restore;
  // Bought and equipped, as a player with the gold does.
  auto learn = [&](ActiveSkillID id) {
    player->levels().level = std::max(player->levels().level, skills->GetSkillInfo(id).unlockLevel);
    player->wallet().SetGold(ZVDouble(1e15));
    if (!skills->IsSkillEquipped(id)) {
      std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
      equipped.push_back(id);
      skills->SetActiveSkills(equipped);
    }
    buttons->UpdateButtons();
    skills->UpgradeSkill(id, 1);
  };
  platform::Button* pressed = nullptr;
  struct Case {
    const char* name;
    TutorialID id;
    std::function<void()> arrange;
    // Brings the pointer; the button it points at.
    std::function<platform::Button*()> trigger;
    // What the press brought, beyond the tutorial's end.
    std::function<void()> after;
  };
  const std::vector<Case> cases = {
      {"active skill: one dearer than the mana cap waits, the next affordable one is pointed at",
       TutorialID::ActiveSkill,
       [&] {
         // The first tabs' tutorials are behind the player: the gold for the skills starts none.
         tutorials->CompleteTutorial(TutorialID::PlayerTab);
         tutorials->CompleteTutorial(TutorialID::HelperTab);
       },
       [&]() -> platform::Button* {
         // The costs at the first level, the one bought.
         ActiveSkillID dear = ActiveSkillID::BurstDamage, cheap = ActiveSkillID::TapBoost;
         if (skills->GetManaCost(dear, 1) < skills->GetManaCost(cheap, 1)) std::swap(dear, cheap);
         const float cost = static_cast<float>(skills->GetManaCost(dear, 1));
         EXPECT_GT(cost, static_cast<float>(skills->GetManaCost(cheap, 1)));
         // A server that gives a pool a point short of the dearer skill, however many are learnt.
         ServerVarsModel::manaCapInitial = static_cast<int>(cost) - 1;
         ServerVarsModel::manaCapPerSkill = 0;
         learn(dear);
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::ActiveSkill), TutorialStatus::Incomplete)
             << "its cost is past the cap";
         MenuBar::instance()->SwitchTab(Tab::TabPlayer, false);
         engine.RunFor(1);
         learn(cheap);
         engine.RunFor(1);  // the tab closes
         EXPECT_EQ(MenuBar::instance()->activeTab, Tab::Closed) << "the tab goes for the button";
         ActiveSkillButton* cast = buttons->GetButtonInHUD(cheap);
         return cast ? cast->button.Get() : nullptr;
       },
       [] {}},
      {"offline gold: the button slid in, then its panel at the press",
       TutorialID::InactiveGold,
       [] { ServerVarsModel::enableInactiveGoldTutorial = true; },
       [&]() -> platform::Button* {
         away->uncollectedInactiveGold = ZVDouble(1e30);
         away->RefreshInactiveGoldButton();
         EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::InactiveGold), TutorialStatus::Incomplete)
             << "until the button has slid in";
         engine.RunFor(1.5);
         platform::GameObject* target = hud->inactiveGoldButton.Get();
         return target ? target->GetComponent<platform::Button>() : nullptr;
       },
       [&] {
         EXPECT_NE(PanelModel::FindOpenPanel<AlertPanelScript>(), nullptr) << "the offline gold's panel";
         EXPECT_FALSE(away->uncollectedInactiveGold > ZVDouble::Zero) << "the press collects it too";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Reload();
    ASSERT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Incomplete) << "waiting";
    pressed = c.trigger();
    ASSERT_NE(pressed, nullptr);
    ASSERT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Active);
    EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf()) << "the game goes on";
    EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
    ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
    TutorialFingerScript* finger = tutorials->LiveFingers().front();
    const platform::Vector3 at = finger->transform()->position(), target = pressed->transform()->position();
    EXPECT_LT(std::abs(at.x - target.x) + std::abs(at.y - target.y), 0.6f) << "by the button";
    // Clear of the hand that points at it: the finger shows where to press, not covers it.
    EXPECT_GT(std::hypot(finger->fingerSprite.Get()->GetComponent<platform::Sprite>()->WorldCentre().x - target.x,
                         finger->fingerSprite.Get()->GetComponent<platform::Sprite>()->WorldCentre().y - target.y),
              0.4f);
    ScreenBlocker::Reset();
    ASSERT_TRUE(PressBesideFinger(pressed, finger));
    EXPECT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Completed);
    EXPECT_TRUE(tutorials->LiveFingers().empty()) << "the press takes the finger away";
    c.after();
    Reload();
    EXPECT_EQ(tutorials->GetTutorialStatus(c.id), TutorialStatus::Completed) << "not started again";
    PanelModel::instance()->ClearPanels();
    engine.RunFor(1);
  }
}

// The objective box, with its instructions or its reward, stands clear of the HUD's side buttons
// at their shown places (it drew over the tournament and home-offer buttons' left edges).
TEST_F(TutorialWiringTest, TheObjectiveBoxStandsClearOfTheHudsSideButtons) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::GameObject* top = hud->topAnchor.Get();
  auto* view = top->GetComponentInChildren<TutorialEventView>(true);
  ASSERT_NE(view, nullptr);
  struct Box {
    std::string name;
    float x0, y0, x1, y1;
  };
  auto around = [](const std::string& name, platform::Vector3 at, platform::Vector2 size) {
    return Box{name, at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
  };
  std::vector<Box> buttons;
  for (platform::Transform* child : top->transform()->children()) {
    platform::GameObject* go = child->gameObject();
    auto* place = go->GetComponent<UILocationInfo>();
    auto* touch = go->GetComponent<platform::Selectable>();
    if (place == nullptr || touch == nullptr) continue;
    auto* look = go->GetComponent<platform::Sprite>();
    buttons.push_back(around(go->name(), place->GetBakedPosition(true),
                             look != nullptr ? look->WorldSize() : touch->hitSize));
  }
  ASSERT_GE(buttons.size(), 8u);
  for (platform::GameObject* part : {view->InstructionsContainer.Get(), view->RewardRoot.Get()}) {
    ASSERT_NE(part, nullptr);
    SCOPED_TRACE(part->name());
    auto* look = part->GetComponent<platform::Sprite>();
    ASSERT_NE(look, nullptr);
    // At its full size: a box pops in from nothing.
    const Box box = around(part->name(), part->transform()->position(), look->LocalSize());
    for (const Box& b : buttons) {
      const bool overlap = box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1;
      EXPECT_FALSE(overlap) << "covers " << b.name;
    }
  }
}

}  // namespace
