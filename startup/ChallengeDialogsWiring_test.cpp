// The challenge run's four notices in the loaded play scene: the help and the rules opened by
// their buttons on the challenge panel, the tutorial and the end warning brought by the run and
// pressed through; each shows its texts and takes its own button.
#include <gtest/gtest.h>

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class ChallengeDialogsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    // The start-up requests wait for a server that never answers here; their block would lie
    // over every press.
    ScreenBlocker::Reset();
    model = ChallengeTournamentModel::instance();
    ASSERT_NE(model, nullptr);
    const auto in = [](double hours) { return ZVTime::currentTimeUTC().AddHours(hours).ToString("o"); };
    model->ParseInfo(Json{{"current", {{"infodoc_id", "Speedrun"},
                                       {"tournament_join_start", in(-6)},
                                       {"tournament_join_end", in(2)},
                                       {"starting_stage", 10},
                                       {"tournament_prize_type", "Type1"},
                                       {"passive_levels_string", "LessMonsters:3"}}}});
  }
  void TearDown() override {
    ChallengeTournamentModel::IsInChallengeMode = false;
    ChallengeTournamentModel::TournamentTypeId.clear();
    StartupTest::TearDown();
  }
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy) {
        if (auto* found = dynamic_cast<P*>(panel)) return found;
      }
    }
    return nullptr;
  }
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.5);
    return engine;
  }
  static std::string TextOf(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }
  ChallengeTournamentModel* model = nullptr;
  platform::Connection widgets_;
};

TEST_F(ChallengeDialogsWiringTest, TheHelpAndTheRulesOpenByTheirButtonsAndShowTheirEntries) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_PRESS(Settled(), panel->helpButton.Get());
  auto* help = Open<ChallengeTournamentHelpPanel>();
  ASSERT_NE(help, nullptr) << "the help button opens the help";
  Settled();
  ASSERT_FALSE(help->listItems.empty());
  EXPECT_FALSE(TextOf(help->title).empty());
  EXPECT_PRESS(engine, help->smallCloseButton.Get());
  engine.RunFor(0.5);
  EXPECT_EQ(Open<ChallengeTournamentHelpPanel>(), nullptr);

  ChallengeTournamentJoinSubPanel* join = panel->joinSubPanel.Get();
  ASSERT_NE(join, nullptr);
  ASSERT_PRESS(engine, join->rulesButton.Get());
  auto* rules = Open<ChallengeTournamentRulesPanel>();
  ASSERT_NE(rules, nullptr) << "the join page's rules button opens the rules";
  ASSERT_TRUE(rules->info.has_value());
  EXPECT_EQ(rules->info->passiveSkillStartingLevelsString, "LessMonsters:3");
  EXPECT_NE(TextOf(rules->startStageText).find("10"), std::string::npos) << TextOf(rules->startStageText);
  EXPECT_GE(rules->RowCount(rules->passivesListContainer), 1) << "the passive levels it starts with";
  Settled();
  EXPECT_PRESS(engine, rules->smallCloseButton.Get());
  engine.RunFor(0.5);
  EXPECT_EQ(Open<ChallengeTournamentRulesPanel>(), nullptr);
}

TEST_F(ChallengeDialogsWiringTest, TheTutorialAndTheEndWarningComeInTurnAndArePressedThrough) {
  model->ShowTutorialDelegate.Invoke();
  engine.Step(2);
  auto* tutorial = Open<ChallengeTournamentTutorialPanel>();
  ASSERT_NE(tutorial, nullptr) << "the run's tutorial opens in its turn";
  Settled();
  ASSERT_FALSE(tutorial->tutorialInfos.empty());
  const platform::Handle<ChallengeTournamentTutorialPanel> shown(tutorial);
  std::string lastTop;
  const size_t pages = tutorial->tutorialInfos.size();
  for (size_t page = 0; page < pages && shown.Get(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    // The panel as it stands now: the last page's press takes it away.
    tutorial = Open<ChallengeTournamentTutorialPanel>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->currentPage, static_cast<int>(page));
    const std::string top = TextOf(tutorial->topText);
    EXPECT_FALSE(top.empty());
    EXPECT_NE(top, lastTop) << "each page says its own";
    lastTop = top;
    ASSERT_PRESS(engine, tutorial->button.Get());
    engine.RunFor(0.5);
  }
  EXPECT_EQ(Open<ChallengeTournamentTutorialPanel>(), nullptr) << "the last page's button closes it";

  model->ShowEndPanelDelegate.Invoke();
  engine.Step(2);
  auto* warning = Open<ChallengeTournamentEndWarningPanel>();
  ASSERT_NE(warning, nullptr) << "the end warning opens in its turn";
  Settled();
  EXPECT_EQ(TextOf(warning->title), LocalizationModel::GetLocalizedString("CHALLENGE_TOURNAMENT_EVENT_OVER"));
  EXPECT_EQ(TextOf(warning->description),
            LocalizationModel::GetLocalizedString("CHALLENGE_TOURNAMENT_EVENT_OVER_DESC"));
  // Its okay takes a run back to the main game, which reloads the scenes: here it is the finger
  // reaching the button that counts.
  EXPECT_PRESS(engine, warning->okayButton.Get());
}

}  // namespace
