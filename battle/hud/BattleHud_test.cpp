// The battle's HUD pieces from small fixtures: the health bar's fill, texts, colours, header and
// honour badge; the stage bar's icons and lock fillers; the wave count's count-up.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "battle/hud/BattleHudHooks.h"
#include "battle/hud/MonsterHPScript.h"
#include "battle/hud/StageProgressionScript.h"
#include "battle/hud/WaveDisplay.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusTestFixture.h"
#include "testing/HookSnapshot.h"
#include "ui/OptionsController.h"
#include "ui/UiGameState.h"

namespace {

using platform::GameObject;
using platform::Sprite;

// The frame name given here matters to the tests: they compare spriteName() with it before and
// after an event to see whether a script swapped the frame.
Sprite* MakeSprite(const char* name, GameObject* parent, const char* frame) {
  Sprite* sprite = GameObject::Create(name, parent)->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("BattleHudTest"), frame);
  return sprite;
}

// Returns the concrete label type so that a test can read back with GetText what a script wrote
// through its TextMeshLabel handle.
MemoryTextMeshLabel* MakeText(const char* name, GameObject* parent) {
  return GameObject::Create(name, parent)->AddComponent<MemoryTextMeshLabel>();
}

// Stands in for the battle around the HUD. The hooks that ask for a value read a field of this
// fixture at the moment of the call, and the connect hooks attach a script's handler to one of its
// events. A test therefore sets the field first and invokes the event second; the other way round
// the handler would draw the old value.
class BattleHudTest : public bonus_test::BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    BattleHudHooks& hooks = BattleHudHooks::Get();
    // Captures the fixture and not the number, so a later change of stage is seen without
    // installing the hook again.
    GameFacts::Get().currentStage = [this] { return stage; };
    hooks.connectStageChanged = [this](std::function<void(StageType)> handler) {
      return stageChanged.Connect(std::move(handler));
    };
    hooks.enemyKillCount = [this] { return kills; };
    hooks.monsterCountPerStage = [this] { return waveSize; };
    hooks.connectEnemyCountChanged = [this](std::function<void(int)> handler) {
      return killsChanged.Connect(std::move(handler));
    };
    hooks.connectMonsterSpawn = [this](std::function<void()> handler) {
      return spawned.Connect(std::move(handler));
    };
    // The damaged event carries no arguments, so this adapter supplies a fixed hit of 1 by Tap.
    // The health bar's handler ignores both values and reads the health from the monster model,
    // which is why the amount has no effect on what the tests expect.
    hooks.connectDamageDealtToMonster =
        [this](std::function<void(const ZVDouble&, DamageType)> handler) {
          return damaged.Connect(
              [handler = std::move(handler)] { handler(ZVDouble(1), DamageType::Tap); });
        };
    hooks.connectCurrentMonsterHPModified = [this](std::function<void()> handler) {
      return hpModified.Connect(std::move(handler));
    };
    hooks.connectMonsterStunned = [this](std::function<void(bool)> handler) {
      return stunned.Connect(std::move(handler));
    };
    hooks.connectBossTimerStarted = [this](std::function<void()> handler) {
      return bossStarted.Connect(std::move(handler));
    };
    hooks.connectBossTimerEnded = [this](std::function<void()> handler) {
      return bossEnded.Connect(std::move(handler));
    };
    hooks.isEquipmentDropBoss = [this] { return dropsEquipment; };
    hooks.connectHonourChanged = [this](std::function<void()> handler) {
      return honourChanged.Connect(std::move(handler));
    };
    // The bar's colours and its badge both take the honour from this hook, so one field drives
    // both.
    MonsterModelHooks::Get().tournamentHonour = [this] { return honour; };
    // Raised after the hooks are in place. LanguageChangedHandler redraws only once this step is
    // reached, and without it the language test would see the old name stay.
    LoadChain::Raise(LoadStep::GameLoaded);
    MakeModel();
  }
  // The installed lambdas capture this fixture, so they have to be out of the global hooks before
  // it is destroyed. The load chain is global as well, and is restarted so that the next test
  // doesn't begin with GameLoaded already reached.
  void TearDown() override {
    LoadChain::Restart();
    hooks_.Restore();
    BonusFixture::TearDown();
  }

  // A health bar of 520 by 58 pixels over a monster of 200 health.
  MonsterHPScript* MakeHealthBar() {
    // The monster is in place before the bar exists, because the bar's Awake already draws the
    // name and health of the current monster.
    monsters = GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
    MonsterInfo monster;
    monster.originalHP = ZVDouble(200);
    monster.currentHP = ZVDouble(200);
    monster.monsterType = MonsterType::Cactus;
    monsters->currentMonster = monster;
    // Holds back Awake until this method returns. MonsterHPScript measures its sprites and draws
    // its texts in Awake, so every handle has to be assigned by then; otherwise the bar would
    // measure a width of 0 and stay empty.
    platform::DeferAwakeScope defer;
    GameObject* bar = GameObject::Create("MonsterHPBar");
    hp = bar->AddComponent<MonsterHPScript>();
    Sprite* background = MakeSprite("BG", bar, "MonsterHPBarBG");
    background->type = platform::SpriteType::Sliced;
    // Only the width counts here: the bar takes its full width, 520, from the background and its
    // height from the fill.
    background->dimensions = {520, 58};
    fill = MakeSprite("Fill", bar, "MonsterHPBarRed");
    fill->type = platform::SpriteType::Sliced;
    // The height of 46 is kept through every redraw, while the width of 508 is replaced by a share
    // of 520 at the first one.
    fill->dimensions = {508, 46};
    hp->barBGSprite = background;
    hp->fillSprite = fill;
    hp->headerIcon = MakeSprite("Header", bar, "monsterIcon");
    nameText = MakeText("Name", bar);
    // The script colours a text through the Drawable on its object. This label gives it one, and
    // the honour test reads the colour from it.
    nameText->gameObject()->AddComponent<platform::Label>();
    hpText = MakeText("HP", bar);
    hp->monsterNameText = nameText;
    hp->monsterHPText = hpText;
    hp->electricity = GameObject::Create("Electricity", bar);
    GameObject* badge = GameObject::Create("Honour", bar);
    hp->honourVisuals = badge;
    honourText = MakeText("Amount", badge);
    hp->honourAmountText = honourText;
    return hp;
  }

  // The values the hooks hand out. Changing one tells no script anything until the matching event
  // is invoked.
  int stage = 1;
  int kills = 0;
  int waveSize = 10;
  bool dropsEquipment = false;
  double honour = 0;
  // One event per connect hook, invoked by the tests in place of the battle.
  platform::Event<StageType> stageChanged;
  platform::Event<int> killsChanged;
  platform::Event<> spawned, damaged, hpModified, bossStarted, bossEnded, honourChanged;
  platform::Event<bool> stunned;
  // Plain pointers to components on objects made by GameObject::Create. The fixture doesn't delete
  // them, and they are null until the method that builds the piece has run.
  MonsterModel* monsters = nullptr;
  MonsterHPScript* hp = nullptr;
  Sprite* fill = nullptr;
  MemoryTextMeshLabel* nameText = nullptr;
  MemoryTextMeshLabel* hpText = nullptr;
  MemoryTextMeshLabel* honourText = nullptr;

 private:
  // Being a member, the snapshot is taken when the fixture is constructed, before SetUp replaces
  // anything, so Restore brings back the hooks as they were before the test.
  testing_support::HookSnapshot<BattleHudHooks, MonsterModelHooks, UiGameState, BackgroundHooks,
                                GameFacts>
      hooks_;
};

// --- health bar ------------------------------------------------------------------------------

TEST_F(BattleHudTest, TheFillFollowsTheHealthLeftAndOverkillShowsAnEmptyBar) {
  MakeHealthBar();
  // The width comes from the background (520 by 58) and the height from the fill (508 by 46), so a
  // mix-up of the two sprites fails here.
  EXPECT_FLOAT_EQ(hp->BAR_PIXEL_WIDTH, 520);
  EXPECT_FLOAT_EQ(hp->BAR_PIXEL_HEIGHT, 46);
  struct Case {
    const char* name;
    double current;
    double total;
    float width;
    std::string text;
  };
  // The width is current / total, held between 0 and 1, times 520: 50 / 200 gives 0.25 and so 130,
  // and 300 / 200 gives 1.5, cut to 1 and so 520. The text follows the health alone, which is why
  // 10 of no total still reads "10 HP" over an empty bar, and 300 is shown uncut.
  const std::vector<Case> cases = {
      {"full", 200, 200, 520, "200 HP"},
      {"a quarter", 50, 200, 130, "50 HP"},
      {"killed", 0, 200, 0, "0 HP"},
      {"overkill", -30, 200, 0, "0 HP"},
      {"no total", 10, 0, 0, "10 HP"},
      {"more than the total", 300, 200, 520, "300 HP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    monsters->currentMonster->currentHP = ZVDouble(c.current);
    monsters->currentMonster->originalHP = ZVDouble(c.total);
    damaged.Invoke();
    EXPECT_FLOAT_EQ(fill->dimensions.x, c.width);
    EXPECT_FLOAT_EQ(fill->dimensions.y, 46);
    EXPECT_EQ(hpText->GetText(), c.text);
  }
}

TEST_F(BattleHudTest, TheNameFollowsEachSpawnedMonsterAndTheLanguage) {
  const size_t slot = static_cast<size_t>(LocalizationModel::currentLanguage);
  // The table is static and shared with other tests, so a copy is kept here and put back on the
  // last line. The checks between are EXPECTs, which don't leave the test early when they fail.
  std::optional<LocalizationModel::Table> saved = LocalizationModel::allLocalizations[slot];
  LocalizationModel::Table& table = LocalizationModel::allLocalizations[slot].emplace();
  table["MONSTER_CACTUS_1"] = "Prickles";
  table["MONSTER_CACTUS_2"] = "Thorny";
  MakeHealthBar();
  struct Case {
    int id;
    const char* name;
  };
  // Going back to ID 1 after ID 2 shows that names are kept per monster and that the text follows
  // the current one.
  for (Case c : {Case{1, "Prickles"}, Case{2, "Thorny"}, Case{1, "Prickles"}}) {
    SCOPED_TRACE(c.id);
    monsters->currentMonster->ID = c.id;
    spawned.Invoke();
    EXPECT_EQ(nameText->GetText(), c.name);
  }
  // A name is looked up once per monster until the language changes.
  table["MONSTER_CACTUS_1"] = "Spiky";
  // Both names change in the table, yet the spawn below still shows "Prickles", as type and ID
  // already have a cached name.
  table["MONSTER_CACTUS_2"] = "Barbed";
  spawned.Invoke();
  EXPECT_EQ(nameText->GetText(), "Prickles");
  // Called directly, with the language itself unchanged: clearing the cache is enough to make the
  // next lookup read the table again.
  hp->LanguageChangedHandler();
  EXPECT_EQ(nameText->GetText(), "Spiky");
  // Monster 2 was cached as "Thorny" earlier, so "Barbed" proves that the whole cache was emptied
  // and not just the entry on show.
  monsters->currentMonster->ID = 2;
  spawned.Invoke();
  EXPECT_EQ(nameText->GetText(), "Barbed");
  LocalizationModel::allLocalizations[slot] = std::move(saved);
}

// The modified event reaches only the text. With 100 of 200 a redrawn fill would be 260 wide; it
// stays at the 520 drawn by the spawn until the next damage or spawn.
TEST_F(BattleHudTest, ARecomputedTotalChangesTheTextButNotTheFill) {
  MakeHealthBar();
  spawned.Invoke();
  monsters->currentMonster->currentHP = ZVDouble(100);
  hpModified.Invoke();
  EXPECT_EQ(hpText->GetText(), "100 HP");
  EXPECT_FLOAT_EQ(fill->dimensions.x, 520);
}

// Honour 2 passes both limits in the script: at least 1 for the purple fill and yellow texts,
// above 0 for the badge, which shows it as "II". Back at 0, each of these has to return to its
// plain state, since the same objects are reused.
TEST_F(BattleHudTest, HonourTurnsTheBarPurpleAndShowsItsBadgeUntilTheTournamentEnds) {
  MakeHealthBar();
  spawned.Invoke();
  EXPECT_EQ(fill->spriteName(), "MonsterHPBarRed");
  EXPECT_FALSE(hp->honourVisuals.Get()->activeSelf());
  honour = 2;
  honourChanged.Invoke();
  EXPECT_EQ(fill->spriteName(), "MonsterHPBarPurple");
  EXPECT_EQ(nameText->gameObject()->GetComponent<platform::Label>()->color,
            MonsterHPScript::kHonourYellow);
  EXPECT_TRUE(hp->honourVisuals.Get()->activeSelf());
  EXPECT_EQ(honourText->GetText(), "II");
  honour = 0;
  honourChanged.Invoke();
  EXPECT_EQ(fill->spriteName(), "MonsterHPBarRed");
  EXPECT_FALSE(hp->honourVisuals.Get()->activeSelf());
  EXPECT_EQ(nameText->gameObject()->GetComponent<platform::Label>()->color,
            MonsterHPScript::kWhite);
}

TEST_F(BattleHudTest, ABossThatDropsEquipmentShowsBlueAndTheDropHeaderWhileItsTimerRuns) {
  MakeHealthBar();
  dropsEquipment = true;
  bossStarted.Invoke();
  EXPECT_EQ(hp->headerIcon.Get()->spriteName(), "dropIcon");
  EXPECT_EQ(fill->spriteName(), "MonsterHPBarBlue");
  // Cleared before the event because the end handler asks the hook again for the fill colour. Were
  // it still true, the header would go back to monsterIcon but the fill would stay blue.
  dropsEquipment = false;
  bossEnded.Invoke();
  EXPECT_EQ(hp->headerIcon.Get()->spriteName(), "monsterIcon");
  EXPECT_EQ(fill->spriteName(), "MonsterHPBarRed");
}

TEST_F(BattleHudTest, TheSparksShowWhileTheMonsterIsStunned) {
  MakeHealthBar();
  stunned.Invoke(true);
  EXPECT_TRUE(hp->electricity.Get()->activeSelf());
  stunned.Invoke(false);
  EXPECT_FALSE(hp->electricity.Get()->activeSelf());
}

// --- stage bar -------------------------------------------------------------------------------

class StageBarTest : public BattleHudTest {
 protected:
  // Both components are created before any bar, so they are there when the bar first sets itself
  // up.
  void SetUp() override {
    BattleHudTest::SetUp();
    backgrounds = GameObject::Create("Backgrounds")->AddComponent<BackgroundModel>();
    options = GameObject::Create("Options")->AddComponent<OptionsController>();
  }

  // Wires a complete bar with Awake held back until the return. Its first set-up comes with the
  // next engine step, so a test can still alter the bar between this call and engine_.Step().
  StageProgressionScript* MakeBar() {
    platform::DeferAwakeScope defer;
    GameObject* root = GameObject::Create("StageBar");
    bar = root->AddComponent<StageProgressionScript>();
    bar->prevPrevStageIcon = MakeSprite("PrevPrev", root, "StageIcon0_0");
    bar->prevStageIcon = MakeSprite("Prev", root, "StageIcon0_0");
    bar->currentStageIcon = MakeSprite("Current", root, "StageIcon0_0");
    bar->nextStageIcon = MakeSprite("Next", root, "StageIcon0_0");
    bar->prevPrevStageText = MakeText("PrevPrevText", root);
    bar->prevStageText = MakeText("PrevText", root);
    bar->currentStageText = MakeText("CurrentText", root);
    bar->nextStageText = MakeText("NextText", root);
    bar->dotsLeft = MakeSprite("Dots", root, "dots");
    bar->bgLockTimerFiller = MakeSprite("Lock", root, "lock");
    bar->bgLockNextTimerFiller = MakeSprite("NextLock", root, "lock");
    // Only red differs, rising by 1/15 per entry (entry 3 has 0.2), so no two colours are equal
    // and a wrong theme's colour can't pass a comparison.
    for (int i = 0; i < 15; ++i) bar->stageFillerColors.push_back({i / 15.0f, 0.5f, 0.5f, 1});
    return bar;
  }
  // Reads the object's own active flag, the one a script sets, whatever its parents' state.
  bool Shown(const platform::Handle<Sprite>& sprite) const {
    return sprite.Get()->gameObject()->activeSelf();
  }
  std::string Icon(const platform::Handle<Sprite>& sprite) const {
    return sprite.Get()->spriteName();
  }
  // Asks the background model for the name, so the tests check which stage the bar asked for
  // without fixing the names themselves.
  std::string Expected(int atStage, bool forceGrab = false) const {
    return backgrounds->GetStageIconName(atStage, CharacterType::ZezadEvudiz, forceGrab);
  }
  // The stage is set before the event, as the bar takes the number from the currentStage hook; the
  // event carries only the mode.
  void ChangeStage(int to) {
    stage = to;
    stageChanged.Invoke(StageType::Main);
  }

  BackgroundModel* backgrounds = nullptr;
  OptionsController* options = nullptr;
  StageProgressionScript* bar = nullptr;
};

TEST_F(StageBarTest, TheIconsBeforeTheCurrentStageShowAsTheStagesAllowThem) {
  MakeBar();
  engine_.Step();  // the first set-up, on stage 1: the game counts as loaded
  EXPECT_FALSE(Shown(bar->prevPrevStageIcon));
  EXPECT_FALSE(Shown(bar->prevStageIcon));
  EXPECT_FALSE(Shown(bar->dotsLeft));
  EXPECT_EQ(Icon(bar->currentStageIcon), Expected(1));
  EXPECT_EQ(bar->currentStageText.Get()->GetText(), "1");
  struct Case {
    int stage;
    bool prevPrev;
  };
  // The icon two back needs a stage of at least 1 to stand for: on stage 2 it would be stage 0 and
  // is hidden, on stage 3 it shows stage 1.
  const std::vector<Case> cases = {{2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ChangeStage(c.stage);
    EXPECT_TRUE(Shown(bar->dotsLeft));
    EXPECT_EQ(Shown(bar->prevPrevStageIcon), c.prevPrev);
    EXPECT_TRUE(Shown(bar->prevStageIcon));
    EXPECT_EQ(Icon(bar->prevStageIcon), Expected(c.stage - 1));
    EXPECT_EQ(Icon(bar->currentStageIcon), Expected(c.stage));
    EXPECT_EQ(Icon(bar->nextStageIcon), Expected(c.stage + 1));
    EXPECT_EQ(bar->currentStageText.Get()->GetText(), std::to_string(c.stage));
    EXPECT_EQ(bar->nextStageText.Get()->GetText(), std::to_string(c.stage + 1));
    // The text two back is checked only while its icon shows; on stage 2 there is no stage for it
    // to name.
    if (c.prevPrev) {
      EXPECT_EQ(bar->prevPrevStageText.Get()->GetText(), std::to_string(c.stage - 2));
    }
  }
}

// The last character of an icon's name is the stage's place in its block, (stage - 1) % 5: stage 6
// gives 0, stage 10 gives 4, stage 9 gives 3, and stage 11 opens the next block with 0.
TEST_F(StageBarTest, IconsTakeTheirPlaceInTheirBlockOfFive) {
  MakeBar();
  engine_.Step();
  ChangeStage(6);
  EXPECT_EQ(Icon(bar->currentStageIcon).back(), '0');
  ChangeStage(10);
  EXPECT_EQ(Icon(bar->currentStageIcon).back(), '4');
  EXPECT_EQ(Icon(bar->prevStageIcon).back(), '3');
  EXPECT_EQ(Icon(bar->nextStageIcon).back(), '0');
}

TEST_F(StageBarTest, OnlyTheMainAndTournamentModesMoveTheBar) {
  MakeBar();
  engine_.Step();
  // Set without an event, so the bar stays on stage 1 until a mode it listens to is raised.
  stage = 5;
  for (StageType type : {StageType::Dungeon, StageType::ClanDungeon, StageType::None}) {
    stageChanged.Invoke(type);
  }
  // Zero here also shows that the first set-up isn't counted as a stage change.
  EXPECT_EQ(bar->stageChangedTriggers, 0);
  for (StageType type : {StageType::Main, StageType::Tournament, StageType::ChallengeTournament}) {
    stageChanged.Invoke(type);
  }
  EXPECT_EQ(bar->stageChangedTriggers, 3);
  EXPECT_EQ(bar->currentStageText.Get()->GetText(), "5");
}

TEST_F(StageBarTest, TheNextThemeMarkerShowsOnALockedBossStageWithOccasionalTransitions) {
  MakeBar();
  engine_.Step();
  options->stageTransition = StageTransition::Occasional;
  backgrounds->lockedWaitingForBossDefeat = true;
  // Stage 10 closes a block of five, so its next icon, stage 11, belongs to the next theme.
  ChangeStage(10);
  EXPECT_TRUE(Shown(bar->bgLockNextTimerFiller));
  // The flag asks for the theme past the lock, matching the true given to Expected below for the
  // same stage.
  BackgroundType next =
      backgrounds->GetBackgroundThemeByLevel(11, CharacterType::ZezadEvudiz, true);
  EXPECT_EQ(bar->bgLockNextTimerFiller.Get()->color, bar->backgroundFillerColorDict.at(next));
  EXPECT_EQ(Icon(bar->nextStageIcon), Expected(11, true));
  // The test leaves the lock flag and the option alone here, so it is leaving the block's last
  // stage that hides the marker.
  ChangeStage(11);
  EXPECT_FALSE(Shown(bar->bgLockNextTimerFiller));
  options->stageTransition = StageTransition::On;
  // Stage 15 ends a block just as stage 10 does, which leaves the changed transition option as the
  // reason for the hidden marker.
  ChangeStage(15);
  EXPECT_FALSE(Shown(bar->bgLockNextTimerFiller));
}

TEST_F(StageBarTest, TheLockTimerShowsWhatIsLeftAndTakesItsThemesColour) {
  MakeBar();
  engine_.Step();
  // No progress means no lock to show, so the filler is hidden rather than drawn full.
  bar->SetBGLockProgress(0);
  EXPECT_FALSE(Shown(bar->bgLockTimerFiller));
  bar->SetBGLockProgress(0.25f);
  EXPECT_TRUE(Shown(bar->bgLockTimerFiller));
  // The filler shows the remainder: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(bar->bgLockTimerFiller.Get()->fillAmount, 0.75f);
  bar->SetBGLockColor(BackgroundType::Cybertown);
  EXPECT_EQ(bar->bgLockTimerFiller.Get()->color,
            bar->backgroundFillerColorDict.at(BackgroundType::Cybertown));
  // The background model's lock reaches the bar through its hooks.
  BackgroundHooks::Get().setLockProgress(0.5f);
  EXPECT_FLOAT_EQ(bar->bgLockTimerFiller.Get()->fillAmount, 0.5f);
}

TEST_F(StageBarTest, FewerColoursThanThemesLeaveTheRestWithoutOne) {
  platform::Color before{0.1f, 0.2f, 0.3f, 1};
  MakeBar();
  // Must come before the first step, which builds the colour dictionary from this list: two
  // colours give two entries, and the themes after them get none.
  bar->stageFillerColors.resize(2);
  bar->bgLockTimerFiller.Get()->color = before;
  engine_.Step();
  EXPECT_EQ(bar->backgroundFillerColorDict.size(), 2u);
  // Canyon has no entry here. The lookup has to cope with that and leave the filler's colour as it
  // was.
  bar->SetBGLockColor(BackgroundType::Canyon);
  EXPECT_EQ(bar->bgLockTimerFiller.Get()->color, before);
}

// --- wave count ------------------------------------------------------------------------------

class WaveDisplayTest : public BattleHudTest {
 protected:
  WaveDisplay* MakeWave() {
    // The options come first and outside the deferred scope, so they are ready when the wave
    // display wakes at the return.
    options = GameObject::Create("Options")->AddComponent<OptionsController>();
    platform::DeferAwakeScope defer;
    GameObject* root = GameObject::Create("Wave");
    wave = root->AddComponent<WaveDisplay>();
    GameObject* shown = GameObject::Create("Count", root);
    wave->display = shown;
    text = shown->AddComponent<MemoryTextMeshLabel>();
    wave->waveText = text;
    return wave;
  }
  // The texts shown, one per frame of 0.01 s, until nothing changes for 0.2 s.
  std::vector<std::string> Watch() {
    // Begins with the text already on show, so a result includes the starting count. Each change
    // sets the still frames back to 0, and 20 in a row end the watch (20 x 0.01 s = 0.2 s). A step
    // slower than that would cut the list short.
    std::vector<std::string> seen{text->GetText()};
    for (int still = 0; still < 20;) {
      engine_.Step(1, 0.01);
      if (text->GetText() != seen.back()) {
        seen.push_back(text->GetText());
        still = 0;
      } else {
        ++still;
      }
    }
    return seen;
  }

  OptionsController* options = nullptr;
  WaveDisplay* wave = nullptr;
  MemoryTextMeshLabel* text = nullptr;
};

TEST_F(WaveDisplayTest, AJumpOfThreeKillsCountsUpOneStepAtATime) {
  MakeWave();
  engine_.Step();
  // The event carries the new count itself; the kills field stays at 0.
  killsChanged.Invoke(3);
  EXPECT_EQ(Watch(), (std::vector<std::string>{"0/10", "1/10", "2/10", "3/10"}));
}

TEST_F(WaveDisplayTest, WithoutTheAnimationTheCountShowsAtOnce) {
  MakeWave();
  engine_.Step();
  options->gorakCounterAnimationEnabled = false;
  // No engine step follows, so the text has to be complete when the event returns.
  killsChanged.Invoke(3);
  EXPECT_EQ(text->GetText(), "3/10");
}

TEST_F(WaveDisplayTest, AStageChangeStartsAgainFromZeroAndAShrunkWaveToo) {
  MakeWave();
  engine_.Step();
  options->gorakCounterAnimationEnabled = false;
  killsChanged.Invoke(7);
  // Both fields are set before the event, so whatever the display reads while handling it belongs
  // to the new stage.
  kills = 0;
  stage = 2;
  stageChanged.Invoke(StageType::Main);
  EXPECT_EQ(text->GetText(), "0/10");
  options->gorakCounterAnimationEnabled = true;
  killsChanged.Invoke(12);  // remembered 12, then the wave shrinks to 4
  // The result isn't needed; the call lets the count-up to 12 come to rest, so the next list holds
  // only what the shrunk wave causes.
  Watch();
  waveSize = 4;
  // A step down from 12 to 2 can't be counted up, so the display begins again at "0/4" and reaches
  // 2 from there.
  killsChanged.Invoke(2);
  EXPECT_EQ(Watch(), (std::vector<std::string>{"0/4", "1/4", "2/4"}));
}

TEST_F(WaveDisplayTest, AHiddenDisplayIsNotRedrawnUntilItIsEnabled) {
  MakeWave();
  engine_.Step();
  options->gorakCounterAnimationEnabled = false;
  wave->DisableDisplay();
  // The event still arrives while the display is hidden, but must not write the text.
  killsChanged.Invoke(4);
  EXPECT_EQ(text->GetText(), "");
  kills = 5;
  wave->EnableDisplay();
  EXPECT_EQ(text->GetText(), "");  // drawn only when it was already visible
  killsChanged.Invoke(6);
  EXPECT_EQ(text->GetText(), "6/10");
}

// The stage logic shows the count for a wave and hides it for a boss through its slot, which
// the display answers while it lives.
TEST_F(WaveDisplayTest, TheStageShowsAndHidesTheCountWhileTheDisplayLives) {
  MakeWave();
  engine_.Step();
  StageLogicHooks::Get().showWaveDisplay(false);
  EXPECT_FALSE(wave->IsShown());
  StageLogicHooks::Get().showWaveDisplay(true);
  EXPECT_TRUE(wave->IsShown());
  GameObject::DestroyImmediate(wave->gameObject());
  // The component went with its object, so the pointer is dropped before anyone can use it.
  wave = nullptr;
  StageLogicHooks::Get().showWaveDisplay(false);  // no display: nothing to do
}

}  // namespace
