// The player's bonus engine, model and screens in the loaded scenes: what the battle, the skills
// and the game controller raise reaches them through the scenes' own wiring, with no stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/input/BattleInputHooks.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "heroes/HelperModel.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Camera.h"
#include "player/bonus/BonusModel.h"
#include "player/bonus/StatsTrackedBonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/CalculatorPanelScript.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "ui/IncrementCounter.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "prestige/PrestigeModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/DrawnPartsTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/HUD.h"

namespace {

// Sets off events in the loaded scenes through skill activation, hook slots, delegates and button
// presses, and reads what arrives in the player's bonuses, mana, counters and screens. The fixture
// keeps the skill, player and bonus singletons; a test that needs another model looks it up
// itself. Tests that depend on time step the engine, since effects such as a skill's end show only
// after it has run. Those that press buttons first attach the UI event system and reset the screen
// blocker.
class PlayerWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    skills = ActiveSkillModel::instance();
    player = PlayerModel::instance();
    bonuses = BonusModel::instance();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bonuses, nullptr);
  }

  // Learns and equips the skill, as the skill panel would.
  void Learn(ActiveSkillID id) {
    // Raises the level to the unlock level but does not lower it: a player at 50 learning a skill
    // unlocked at 10 stays at 50.
    player->levels().level = std::max(player->levels().level, skills->GetSkillInfo(id).unlockLevel);
    skills->UpgradeSkill(id, 1);
    // SetActiveSkills takes the full list, so the new skill is added behind the ones already
    // equipped. The check keeps a skill from being listed twice when it is learned again.
    if (!skills->IsSkillEquipped(id)) {
      std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
      equipped.push_back(id);
      skills->SetActiveSkills(equipped);
    }
  }
  // Tells whether a source with this identifier is posted for the bonus type; it says nothing
  // about the amount.
  bool Posted(BonusType type, const std::string& identifier) const {
    return bonuses->GetAllBonusIDs(type).count(identifier) > 0;
  }

  ActiveSkillModel* skills = nullptr;
  PlayerModel* player = nullptr;
  BonusModel* bonuses = nullptr;
};

TEST_F(PlayerWiringTest, ACastBoostPostsItsIntersectionalBonusWhileItRuns) {
  struct Case {
    const char* name;
    ActiveSkillID skill;
    // The test posts the booster; the boostee is the bonus type under which the identifier has to
    // appear during the cast.
    BonusType booster;
    BonusType boostee;
    const char* identifier;
  };
  const Case cases[] = {
      {"deadly strike lends the heavenly strike its amount", ActiveSkillID::CritBoost,
       BonusType::BurstSkillAmountDuringCritSkill, BonusType::BurstDamageSkillAmount,
       "BurstSkillAmountDuringCritSkillModID"},
      {"fire sword lends war cry its amount", ActiveSkillID::TapBoost,
       BonusType::HelperBoostSkillAmountDuringTapBoostSkill, BonusType::HelperBoostSkillAmount,
       "HelperBoostSkillAmountDuringTapBoostSkillModID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Learn(c.skill);
    // A source of the booster, as an item or artifact posts it; nothing lends while idle.
    bonuses->ModifyBonus(c.booster, 1.5, "TestItem");
    EXPECT_FALSE(Posted(c.boostee, c.identifier));
    ASSERT_TRUE(skills->ActivateSkill(c.skill, false, false, -1));
    EXPECT_TRUE(Posted(c.boostee, c.identifier));
    // Runs one second past the skill's own duration, so a 30 second skill gets 31 seconds. Asking
    // the model for the duration keeps the test valid when the skill's numbers change.
    engine.RunFor(skills->GetSkillInfo(c.skill).GetDuration(false, false) + 1.0, 0.25);
    // Checked before the bonus, so that a skill still running can be told from a bonus left behind
    // after it ended.
    EXPECT_FALSE(skills->IsSkillActive(c.skill));
    EXPECT_FALSE(Posted(c.boostee, c.identifier));
  }
}

TEST_F(PlayerWiringTest, BattlefieldTapsAndKillsAreCountedForTheStatsTrackedBonuses) {
  StatsTrackedBonusModel* stats = StatsTrackedBonusModel::instance();
  ASSERT_NE(stats, nullptr);
  // The counters are compared with their values at the start, so the test does not rely on the
  // scenes beginning at zero.
  const int taps = stats->NumberOfTapsPerPrestige();
  // Spaced as the input limit allows.
  for (int i = 0; i < 3; ++i) {
    BattleInputHooks::Get().playerTapHandler(platform::Vector3{});
    engine.RunFor(0.5, 0.05);
  }
  EXPECT_EQ(stats->NumberOfTapsPerPrestige(), taps + 3);

  StageLogicController* battle = StageLogicController::instance();
  ASSERT_NE(battle, nullptr);
  const int chests = stats->NumberOfRadeduvozePerPrestige();
  MonsterInfo chest;
  chest.monsterType = MonsterType::Chest;
  battle->MonsterDeathMomentDelegate.Invoke(chest);
  MonsterInfo plain;
  // The second monster keeps its default type. Two deaths are raised and the counter may rise by
  // one only, which shows that ordinary kills are left out.
  battle->MonsterDeathMomentDelegate.Invoke(plain);
  EXPECT_EQ(stats->NumberOfRadeduvozePerPrestige(), chests + 1);
}

TEST_F(PlayerWiringTest, TimeAwayCreditsManaThroughTheGameControllersResume) {
  ZVTime* clock = ZVTime::instance();
  ASSERT_NE(clock, nullptr);
  // With no regeneration the expected mana would be 0, the same as the starting value, and the
  // test would pass without any credit.
  ASSERT_GT(player->mana().currentManaRegen, 0.0f);
  player->mana().currentMana = 0;
  const float away = 5;
  // Raises the event with the time away instead of waiting for it to pass.
  clock->InactiveElapsedTime.Invoke(away);
  // With a regeneration of 2 and a cap of 100, an absence of 5 gives 10 mana; with a cap of 8 it
  // stops at 8.
  EXPECT_FLOAT_EQ(player->mana().currentMana,
                  std::min(player->mana().currentManaRegen * away, player->mana().currentManaCap));
}

TEST_F(PlayerWiringTest, TheStatisticsReadTheHeroesPrestigeAndStageOfTheScene) {
  PlayerScreensHooks& screens = PlayerScreensHooks::Get();
  HelperModel* heroes = HelperModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* battle = StageLogicController::instance();
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(battle, nullptr);
  // Each pair asks the screen's slot and the scene's model for the same figure. The arguments on
  // the model's side matter: a slot that asked with other flags could return a different number.
  EXPECT_EQ(screens.totalHelperLevels(), heroes->GetTotalHelperLevels());
  EXPECT_EQ(screens.helperDPS(), heroes->GetAllHelperDPS(true, true, HelperDamageConversion::None));
  EXPECT_EQ(screens.hasPrestigedBefore(), prestige->HasPrestigedBefore());
  EXPECT_EQ(screens.relicsFromPrestige(), prestige->GetTotalRelicsFromStageCount(true));
  EXPECT_EQ(GameFacts::Get().currentStage(), battle->currentStage);
  EXPECT_EQ(GameFacts::Get().prestigeCount(), prestige->GetPrestigeCount());
}

TEST_F(PlayerWiringTest, ARunningPerksRowCountsDownAgainWhenThePlayerTabIsOpenedAgain) {
  MenuBar* bar = MenuBar::instance();
  PlayerTabScript* tab = PlayerTabScript::instance();
  ActivePerkModel* timed = ActivePerkModel::instance();
  ASSERT_TRUE(bar && tab && timed);
  // The lookup returns a general component, so the cast gives null both for a missing row and for
  // one of another type.
  auto* row = dynamic_cast<PerkListItemScript*>(tab->GetPerkListItem(PerkID::MakeItRain));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(timed->ActivatePerk(PerkID::MakeItRain));
  const platform::Connection fingers = platform::UiEventSystem::Attach(engine.engine());
  // The blocks of the replies nobody answers here are lifted.
  ScreenBlocker::Reset();
  engine.Step();
  ASSERT_TRUE(PressMenuTab(Tab::TabPlayer));
  // Leaves the player tab and comes back to it; the second opening is the one under test, as the
  // row has to take up its countdown again.
  ASSERT_TRUE(PressMenuTab(Tab::TabHelper));
  ASSERT_TRUE(PressMenuTab(Tab::TabPlayer));
  // Longer than the label's half-second step, so the label has had time to refresh since the tab
  // was reopened.
  engine.RunFor(0.6, 0.05);
  const ActivePerkInfo& record = timed->GetPerkInfo(PerkID::MakeItRain);
  ASSERT_EQ(record.status, PerkStatus::Enabled);
  // The label steps every half second: it shows this second or the one before.
  const std::string shown = row->perkButtonText.Get()->GetText();
  const double left = record.GetTimer(1);
  // The label may be up to half a second old. With 59.8 s left, a text set at 60.1 s may differ
  // from the current one, and the second form, made from 60.3 s, allows for that.
  EXPECT_TRUE(shown == ZVTool::ShowTimeSpanHoursMinutesSeconds(TimeSpan::FromSeconds(left)) ||
              shown == ZVTool::ShowTimeSpanHoursMinutesSeconds(TimeSpan::FromSeconds(left + 0.5)))
      << shown << " with " << left << " s left";
}

TEST_F(PlayerWiringTest, ThePlayerTabKnowsItsPerkRowsAndTheirTutorialScrollCountsThem) {
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(tab, nullptr);
  const std::vector<PerkID> order = {PerkID::PowerOfSwipe, PerkID::DoubleDamage,
                                     PerkID::MakeItRain,   PerkID::ManaPotion,
                                     PerkID::Doom,         PerkID::ClanMakeItRain};
  std::vector<platform::Component*> rows = tab->GetPerkListItems();
  // Fatal, because the loop below indexes the rows by the positions of the expected list.
  ASSERT_EQ(rows.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(std::string(EnumName(order[i])));
    auto* row = dynamic_cast<PerkListItemScript*>(rows[i]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->perkID, order[i]);
    // The list and the lookup by perk have to lead to the same object.
    EXPECT_EQ(tab->GetPerkListItem(order[i]), row);
  }
  // A perk without a row on this tab gives null.
  EXPECT_EQ(tab->GetPerkListItem(PerkID::VideoAllDamage), nullptr);

  // Doom's row sits above the clan crate's, the last of the tab's rows, and the prestige row;
  // the tutorial scrolls the open tab.
  MenuBar::instance()->SwitchTab(Tab::TabPlayer, false);
  engine.RunFor(1, 0.05);
  platform::RectTransform* content = MenuBar::instance()->GetTabContent(Tab::TabPlayer);
  ASSERT_NE(content, nullptr);
  const float h = content->sizeDelta.y;
  const float p = PerkScreenHooks::Get().prestigeGroupHeight();
  ASSERT_GT(p, 0.0f) << "the prestige row closes the list";
  auto* doom = dynamic_cast<PerkListItemScript*>(tab->GetPerkListItem(PerkID::Doom));
  auto* crate = dynamic_cast<PerkListItemScript*>(tab->GetPerkListItem(PerkID::ClanMakeItRain));
  ASSERT_TRUE(crate->gameObject()->activeInHierarchy());
  // The formula reduces to (p + 2.3) / h for Doom and (p + 0.6) / h for the crate. With a content
  // height of 10 and a prestige row of 1.7, Doom is at 0.4 and the crate at 0.23, both measured
  // from the bottom of the list.
  EXPECT_FLOAT_EQ(doom->GetNormalizedPositionInScrollList(), 1 - (h - (p + 0.6f + 1.7f)) / h);
  EXPECT_FLOAT_EQ(crate->GetNormalizedPositionInScrollList(), 1 - (h - (p + 0.6f)) / h);
  // Each of the tab's rows stands above the next in the list.
  auto top = [](platform::Component* row) {
    return row->GetComponent<platform::RectTransform>()->anchoredPosition.y;
  };
  // A higher row has the larger y. The comparison is strict, so two rows at the same height fail
  // too.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(top(rows[i - 1]), top(rows[i]));
}

TEST_F(PlayerWiringTest, WithoutTheProfileTheSwordMasterShowsAPlainPortrait) {
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(tab, nullptr);
  ZezadEvudizListItemScript* row = tab->playerListItem.Get();
  ASSERT_NE(row, nullptr);
  // Reads the object's own switch, so the result does not depend on whether the tab around it is
  // open.
  EXPECT_FALSE(row->avatarFrameSprite->gameObject()->activeSelf());
  EXPECT_FALSE(row->incrementCounter->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(row->avatarHolder->transform()->localScale().x,
                  row->noFrameAvatarHolderScale.x);
  EXPECT_EQ(row->avatarSprite->spriteName(), "TabPlayerIcon");
}

// The calculator is all the screen shows while it is open: the battlefield camera draws nothing,
// the panel's keys are drawn and take a finger, and closing it gives both cameras back what they
// drew.
TEST_F(PlayerWiringTest, TheCalculatorIsAllTheScreenShowsAndItsKeysTakeAFinger) {
  ScreenBlocker::Reset();
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  platform::Camera* main = platform::Camera::main();
  ASSERT_NE(HUD::instance(), nullptr);
  platform::Camera* hud = HUD::instance()->HUDCamera.Get();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(hud, nullptr);
  // Both masks are taken before the panel opens, as they are what closing it has to restore.
  const int mainMask = main->cullingMask;
  const int hudMask = hud->cullingMask;
  CalculatorPanelScript* calc = PanelFactory::CreateCalculatorPanel();
  ASSERT_NE(calc, nullptr);
  engine.RunFor(0.5, 1.0 / 60);
  int keysDrawn = 0;
  // The frame is drawn before any key is pressed, so the summary has no typed 7 that could be
  // counted with the key's label.
  for (const platform::DrawCommand& cmd : startup_test::DrawFrame()) {
    EXPECT_NE(cmd.camera, main) << "the battlefield is not drawn";
    if (cmd.kind == platform::DrawCommand::Kind::Text && cmd.drawable != nullptr &&
        cmd.drawable->transform()->IsChildOf(calc->transform()) && cmd.text == "7") {
      ++keysDrawn;
    }
  }
  // None would mean that the key is hidden, two that it is drawn twice.
  EXPECT_EQ(keysDrawn, 1) << "the 7 key is drawn";
  // Types 7 + 5 = through real presses; the number buttons are indexed by their digit, and the
  // summary has to read 12.
  EXPECT_PRESS(engine, calc->numberButtonList[7].Get());
  EXPECT_PRESS(engine, calc->plusButton.Get());
  EXPECT_PRESS(engine, calc->numberButtonList[5].Get());
  EXPECT_PRESS(engine, calc->equalButton.Get());
  EXPECT_EQ(calc->summaryText->GetText(), "= 12");
  calc->DestroyPanel(true);
  // The masks are read two steps after the panel is destroyed, which gives the closing time to
  // take effect.
  engine.Step(2);
  EXPECT_EQ(main->cullingMask, mainMask);
  EXPECT_EQ(hud->cullingMask, hudMask);
}

}  // namespace
