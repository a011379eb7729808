// The regular tournament through the real loading and play scenes: the prestige screen's join
// sends the prestige to the tournament and keeps the joined record; an active tournament puts
// the battle on its own stage logic, toughens the monsters by its honour and caps the offline
// walk; the HUD's reconnect report reaches the server and its accepted stage comes back; the
// tournament's side-bar button, the join screen, the prestige screen and the leaderboard screen join, rank and
// collect a tournament.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "artifacts/ArtifactHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "data/LocalizationModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "presentation/LoopingEffects.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "startup/StartupTestSupport.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "ui/ScreenBlocker.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/HudHooks.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

std::string TournamentIn(double hours) {
  return ZVTime::currentTimeUTC().AddHours(hours).ToString();
}

class TournamentWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Touches reach the widgets, as in the game.
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    // The account's start-up requests wait for a server that never answers here; their block
    // would lie over every press.
    ScreenBlocker::Reset();
    model = TournamentModel::instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(HonourModel::instance(), nullptr);
  }
  void TearDown() override {
    PrestigeModel::isPrestiging = false;
    StartupTest::TearDown();
  }
  Json Body(const std::string& path) const {
    const int at = transport->Find(path);
    if (at < 0) return Json();
    return Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""),
                       nullptr, false);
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
  TournamentModel* model = nullptr;
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
  platform::Connection widgets_;
};

TEST_F(TournamentWiringTest, ThePrestigeScreensJoinSendsThePrestigeToTheTournament) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  // The event side bar, which holds the tournament's button, shows from the first prestige on.
  prestige->prestigeDelegate.Invoke();
  model->SetNextTournamentInfo(ServerResponse(Json{{"next_tournament", TournamentIn(-1)},
                                                   {"next_tournament_end", TournamentIn(5)},
                                                   {"tournament_bonus_type", "AllDamage"},
                                                   {"tournament_bonus_amount", 2}}));
  ASSERT_EQ(model->tournamentStatus, TournamentStatus::Available);
  ASSERT_TRUE(model->CanJoin());
  bool joined = false;
  ASSERT_TRUE(PrestigeScreenHooks::Get().joinTournament([&] { joined = true; }));
  const Json sent = Body("/tournament/join");
  ASSERT_TRUE(sent.is_object()) << "the join goes to the tournament";
  EXPECT_TRUE(sent.contains("stage"));
  EXPECT_FALSE(sent.contains("boost_prestige_type"));
  const Json reply = {{"tournament_id", "T5"},
                      {"tournament_start", TournamentIn(-1)},
                      {"tournament_end_utc", TournamentIn(5)},
                      {"tournament_bonus_type", "AllDamage"},
                      {"tournament_bonus_amount", 2},
                      {"tournament_bracket", 3},
                      {"tournament_prize_id", 2},
                      {"start_stage", 1},
                      {"tournament_glory", 1},
                      {"prestige_count", 2},
                      {"tournament_count", 1}};
  ASSERT_TRUE(transport->Answer("/tournament/join", 200, reply.dump()));
  EXPECT_TRUE(joined);
  ASSERT_TRUE(model->currentTournament);
  EXPECT_EQ(model->currentTournament->tournamentID, "T5");
  EXPECT_EQ(model->currentTournament->tournamentBracket, 3);
  EXPECT_EQ(model->currentTournament->prizeID, 2);
}

TEST_F(TournamentWiringTest, AnActiveTournamentDrivesTheBattleAndTheReconnectReport) {
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->GetStageLogic(StageType::Tournament), nullptr);
  EXPECT_FALSE(StageLogicHooks::Get().isTournamentActive());
  EXPECT_FALSE(PrestigeHooks::Get().activeTournamentProgress());

  model->LoadFromServer(Json{{"tournament_id", "T6"},
                             {"tournament_start", TournamentIn(-1)},
                             {"tournament_end_utc", TournamentIn(2)},
                             {"tournament_score", 100},
                             {"tournament_glory", 2}});
  HonourModel::instance()->SetHonour(2);
  ASSERT_EQ(model->tournamentStatus, TournamentStatus::Active);
  EXPECT_TRUE(StageLogicHooks::Get().isTournamentActive());
  EXPECT_EQ(stage->currentStageType(), StageType::Tournament);
  EXPECT_EQ(MonsterModelHooks::Get().tournamentHonour(), 2.0);
  EXPECT_EQ(PrestigeHooks::Get().activeTournamentProgress(), 100);

  // More honour than the server accepted is news: the reconnect report sends it.
  HonourModel::instance()->SetHonour(3);
  bool succeeded = false, failed = false;
  HudHooks::Get().updateTournamentProgress(true, true, [&] { succeeded = true; },
                                           [&] { failed = true; });
  ASSERT_TRUE(Body("/tournament/save_score").is_object());
  ASSERT_TRUE(transport->Answer("/tournament/save_score", 200,
                                Json{{"stage", 130}, {"tournament_glory", 3}}.dump()));
  EXPECT_TRUE(succeeded);
  EXPECT_FALSE(failed);
  EXPECT_EQ(model->GetTournamentProgressReported(), 130);

  // The end puts the battle back on the main logic and the honour out of force.
  model->currentTournament->endTime = ZVTime::currentTimeUTC();
  model->RefreshTournamentStatus();
  EXPECT_EQ(model->tournamentStatus, TournamentStatus::Ended);
  EXPECT_EQ(stage->currentStageType(), StageType::Main);
  EXPECT_EQ(MonsterModelHooks::Get().tournamentHonour(), 0.0);
}

TEST_F(TournamentWiringTest, TheScreensJoinRankAndCollectATournament) {
  const int unlockStage = ServerVarsModel::tournamentUnlockStage;
  ServerVarsModel::tournamentUnlockStage = 0;
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  // The event side bar, which holds the tournament's button, shows from the first prestige on.
  prestige->prestigeDelegate.Invoke();
  model->SetNextTournamentInfo(ServerResponse(Json{{"next_tournament", TournamentIn(-1)},
                                                   {"next_tournament_end", TournamentIn(5)},
                                                   {"tournament_bonus_type", "AllDamage"},
                                                   {"tournament_bonus_amount", 2},
                                                   {"tournament_prize_type", "Type1"}}));
  ASSERT_EQ(model->tournamentStatus, TournamentStatus::Available);
  TournamentButton* button = TournamentButton::AttachToHud();
  ASSERT_NE(button, nullptr);
  engine.Step();
  EXPECT_FALSE(button->IsGray()) << "a player who prestiged may join";
  ButtonTrailPS* trail = button->tournamentEndedButtonTrailPS.Get();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->isRotating) << "the trail waits for an ended tournament";
  EXPECT_FALSE(trail->buttonTrailPS.Get()->activeSelf());

  // The button opens the join screen, which asks for the prize table of the player's progress.
  EXPECT_PRESS(Settled(), button->button.Get());
  TournamentJoinPanelScript* join = Open<TournamentJoinPanelScript>();
  ASSERT_NE(join, nullptr);
  engine.Step();
  ASSERT_TRUE(transport->Answer("/tournament/get_prize_id", 200,
                                Json{{"tournament_prize_id", 1},
                                     {"tournament_bonus_type", "AllDamage"},
                                     {"tournament_bonus_amount", 2}}.dump()));
  ASSERT_NE(join->rewardItem.Get(), nullptr);
  EXPECT_NE(join->rewardItem.Get()->rewardLabels.front().rewardTextLabel.Get()->GetText(), "")
      << "the first prize is shown";
  ASSERT_TRUE(join->joinButton.Get()->gameObject()->activeSelf());
  // All the prizes of the table the server named.
  EXPECT_PRESS(Settled(), join->allPrizesButton.Get());
  TournamentAllRewardsPanelScript* all = Open<TournamentAllRewardsPanelScript>();
  ASSERT_NE(all, nullptr);
  engine.Step();
  EXPECT_EQ(all->prizeID, 1);
  EXPECT_NE(all->rewardItems.back().Get()->rewardLabels.front().rewardTextLabel.Get()->GetText(), "")
      << "every range of the table has a row";
  all->DestroyPanel();
  engine.Step();

  // Its join button leads to the prestige screen, whose confirmation joins.
  EXPECT_PRESS(Settled(), join->joinButton.Get());
  PrestigePanelScript* confirm = Open<PrestigePanelScript>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_PRESS(Settled(), confirm->yesButton.Get());
  ASSERT_GE(transport->Find("/tournament/join"), 0);
  const Json joined = {{"tournament_id", "T9"},
                       {"tournament_start", TournamentIn(-1)},
                       {"tournament_end_utc", TournamentIn(5)},
                       {"tournament_rewards_expiry", TournamentIn(29)},
                       {"tournament_bonus_type", "AllDamage"},
                       {"tournament_bonus_amount", 2},
                       {"tournament_prize_type", "Type1"},
                       {"tournament_prize_id", 1},
                       {"start_stage", 1},
                       {"prestige_count", 2}};
  ASSERT_TRUE(transport->Answer("/tournament/join", 200, joined.dump()));
  ASSERT_TRUE(model->currentTournament);
  // The join's prestige saves and reloads the game; the joined record comes back with it.
  for (int i = 0; i < 900 && PrestigeModel::isPrestiging; ++i) engine.Step();
  ASSERT_FALSE(PrestigeModel::isPrestiging);
  engine.Step(3);
  model = TournamentModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->currentTournament);
  EXPECT_EQ(model->currentTournament->tournamentID, "T9");
  button = TournamentButton::AttachToHud();
  ASSERT_NE(button, nullptr);

  // After the end the leaderboard screen shows the final rank, a sole first place, and collects.
  model->currentTournament->endTime = ZVTime::currentTimeUTC();
  model->RefreshTournamentStatus();
  ASSERT_EQ(model->tournamentStatus, TournamentStatus::Ended);
  // Its prizes wait: the trail circles the button.
  engine.Step();
  trail = button->tournamentEndedButtonTrailPS.Get();
  ASSERT_NE(trail, nullptr);
  EXPECT_TRUE(trail->isRotating);
  platform::GameObject* circling = trail->buttonTrailPS.Get();
  ASSERT_NE(circling, nullptr);
  EXPECT_TRUE(circling->activeSelf());
  const platform::Vector3 before = circling->transform()->position();
  engine.Step(6, 1.0 / 60);
  EXPECT_NE(circling->transform()->position().x, before.x) << "it circles";
  // A finger waits for what covers the screen meanwhile to go.
  engine.RunUntil([&] { return static_cast<bool>(testing_support::Pressable(button->button.Get())); }, 600);
  EXPECT_PRESS(engine, button->button.Get());
  TournamentLeaderboardPanelScript* board = Open<TournamentLeaderboardPanelScript>();
  ASSERT_NE(board, nullptr);
  engine.Step();
  for (int i = 0; i < 3 && transport->Find("/tournament/leaderboard") < 0; ++i) engine.Step();
  const Json self = {{"player_code", "ME0001"}, {"name", "Me"}, {"stage", 150}, {"rank", 1}};
  const Json body = {{"leaderboard", Json::array({self, {{"player_code", "P2"},
                                                           {"name", "<b>Bo</b>"},
                                                           {"stage", 90},
                                                           {"rank", 2}}})},
                     {"player_self", self},
                     {"tournament_open", false}};
  ASSERT_TRUE(transport->Answer("/tournament/leaderboard", 200, body.dump()));
  EXPECT_EQ(board->ownRank, 1);
  ASSERT_EQ(board->shownRows.size(), 2u);
  EXPECT_NE(board->endDescription.Get()->GetText().find("crown"), std::string::npos)
      << "one first place is the undisputed one";
  ASSERT_TRUE(board->collectButton.Get()->gameObject()->activeSelf());
  EXPECT_PRESS(Settled(), board->collectButton.Get());
  ASSERT_TRUE(transport->Answer("/tournament/claim_reward", 200,
                                Json{{"rewards", Json::array()}, {"is_processing", false}}.dump()));
  EXPECT_FALSE(model->currentTournament) << "the collected tournament is gone";
  EXPECT_TRUE(board->markForDestroy);
  ServerVarsModel::tournamentUnlockStage = unlockStage;
}

TEST_F(TournamentWiringTest, TheChallengeRecordsComeFromTheServerAndFeedTheOtherFolders) {
  ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance();
  ASSERT_NE(challenge, nullptr);
  engine.Step(2);
  EXPECT_FALSE(ChallengeTournamentModel::IsChallengeJoin) << "over a frame after the load";
  if (transport->Find("/challenge_tournament") < 0) challenge->Init();
  const Json info = {
      {"current",
       {{"infodoc_id", "Speedrun"},
        {"tournament_join_start", TournamentIn(-1)},
        {"tournament_join_end", TournamentIn(2)},
        {"passive_levels_string", "LessMonsters:3"}}},
      {"next", {{"infodoc_id", "Frugal"}, {"tournament_join_start", TournamentIn(100)}}}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament", 200, info.dump()));
  ASSERT_TRUE(challenge->CurrentInfo);
  EXPECT_TRUE(challenge->IsJoinable());
  EXPECT_EQ(ArtifactHooks::Get().challengeTournamentTypeId(), "Speedrun");
  // The passive start levels count only inside the run.
  EXPECT_EQ(SkillHooks::Get().challengePassiveStartingLevel("LessMonsters"), 0);
  ChallengeTournamentModel::IsInChallengeMode = true;
  EXPECT_EQ(SkillHooks::Get().challengePassiveStartingLevel("LessMonsters"), 3);
  ChallengeTournamentModel::IsInChallengeMode = false;
  ChallengeTournamentModel::TournamentTypeId.clear();
}

// The join screen as it shows a tournament that can be joined with its first prize: none of its
// texts and buttons runs over another (the description stood over the prize rows and the button
// to every prize, the help button over the close button).
TEST_F(TournamentWiringTest, TheJoinScreensTextsAndButtonsStandClearOfOneAnother) {
  const int unlockStage = ServerVarsModel::tournamentUnlockStage;
  ServerVarsModel::tournamentUnlockStage = 0;
  PrestigeModel::instance()->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  model->SetNextTournamentInfo(ServerResponse(Json{{"next_tournament", TournamentIn(-1)},
                                                   {"next_tournament_end", TournamentIn(5)},
                                                   {"tournament_bonus_type", "AllDamage"},
                                                   {"tournament_bonus_amount", 2},
                                                   {"tournament_prize_type", "Type1"}}));
  TournamentJoinPanelScript* join = PanelFactory::CreateTournamentJoinPanel();
  ASSERT_NE(join, nullptr);
  engine.Step();
  ASSERT_TRUE(transport->Answer("/tournament/get_prize_id", 200,
                                Json{{"tournament_prize_id", 1},
                                     {"tournament_bonus_type", "AllDamage"},
                                     {"tournament_bonus_amount", 2}}
                                    .dump()));
  engine.Step(5, 1.0 / 60);
  ServerVarsModel::tournamentUnlockStage = unlockStage;
  struct Part {
    const platform::GameObject* go;
    float x0, y0, x1, y1;
  };
  std::vector<Part> parts;
  auto add = [&parts](const platform::GameObject* go, platform::Vector2 size) {
    const platform::Vector3 at = go->transform()->position();
    const platform::Vector3 scale = go->transform()->lossyScale();
    const float w = size.x * scale.x / 2, h = size.y * scale.y / 2;
    parts.push_back({go, at.x - w, at.y - h, at.x + w, at.y + h});
  };
  platform::GameObject* box = join->panelGO.Get();
  ASSERT_NE(box, nullptr);
  for (platform::Label* text : box->GetComponentsInChildren<platform::Label>()) {
    if (text->text().empty()) continue;
    add(text->gameObject(), text->textBounds());
  }
  for (platform::Button* button : box->GetComponentsInChildren<platform::Button>()) {
    if (auto* look = button->GetComponent<platform::Sprite>()) {
      const platform::Vector2 size = look->WorldSize();
      const platform::Vector3 scale = button->transform()->lossyScale();
      add(button->gameObject(), {size.x / scale.x, size.y / scale.y});
    }
  }
  ASSERT_GT(parts.size(), 8u);
  auto under = [](const platform::GameObject* go, const platform::GameObject* root) {
    for (const platform::Transform* t = go->transform(); t != nullptr; t = t->parent())
      if (t->gameObject() == root) return true;
    return false;
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const Part& a = parts[i];
      const Part& b = parts[j];
      if (under(a.go, b.go) || under(b.go, a.go)) continue;  // a caption on its button
      const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlap) << a.go->name() << " runs over " << b.go->name();
    }
  }
}

// Every prize of every row of the shipped prize tables has its own line on the all-prizes panel,
// the first places' fortune weapons among them: none is left out for want of a line.
TEST_F(TournamentWiringTest, EveryPrizeOfTheShippedTablesHasItsLineOnTheAllPrizesPanel) {
  std::set<RewardID> kinds;
  for (const char* type : {"Type1", "Type2", "Type3"}) {
    model->SetNextTournamentInfo(ServerResponse(Json{{"next_tournament", TournamentIn(-1)},
                                                     {"next_tournament_end", TournamentIn(5)},
                                                     {"tournament_bonus_type", "AllDamage"},
                                                     {"tournament_bonus_amount", 2},
                                                     {"tournament_prize_type", type}}));
    for (int prizeID : {1, 2, 3}) {
      SCOPED_TRACE(std::string(type) + " table " + std::to_string(prizeID));
      const std::vector<PrizeInfo> rows = model->GetAllTournamentPrizes(prizeID);
      ASSERT_FALSE(rows.empty());
      TournamentAllRewardsPanelScript* panel = PanelFactory::CreateTournamentAllRewardsPanel(prizeID);
      ASSERT_NE(panel, nullptr);
      engine.Step();
      ASSERT_GE(panel->rewardItems.size(), rows.size());
      for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(TournamentRewardItem::RankText(rows[r]));
        std::multiset<std::string> shown;
        for (const TournamentRewardItem::RewardEntry& entry : panel->rewardItems[r].Get()->rewardLabels) {
          RichTextLabel* text = entry.rewardTextLabel.Get();
          if (text && text->gameObject()->activeInHierarchy()) shown.insert(text->GetText());
        }
        for (const TournamentRewardData& prize : rows[r].GetPrizes(PrizeSource::TournamentReward)) {
          std::string words = prize.PrizeString;
          TournamentRewardItem::ExtractTextSpriteString(words);
          EXPECT_EQ(shown.count(words), 1u) << words;
          kinds.insert(prize.TournamentRewardType);
        }
      }
      panel->DestroyPanel();
      engine.Step();
    }
  }
  EXPECT_TRUE(kinds.contains(RewardID::FortuneWeapon)) << "the tables pay fortune weapons";
}

// While a super tournament runs, the board's all-prizes button opens the super screen: one prize
// list a rank range of the super table, each with an icon a prize, a shared first place told as
// such, in a list that scrolls to its last range.
TEST_F(TournamentWiringTest, TheSuperAllPrizesScreenListsEveryRangeOfTheSuperTable) {
  TournamentInfo joined;
  joined.tournamentID = "S1";
  joined.prizeType = PrizeType::Type1;
  joined.prizeID = 2;
  joined.isSuper = true;
  joined.startTime = ZVTime::currentTimeUTC().AddHours(-1);
  joined.endTime = ZVTime::currentTimeUTC().AddHours(5);
  joined.prizeExpiryTimestamp = ZVTime::currentTimeUTC().AddHours(29);
  model->currentTournament = joined;
  model->RefreshTournamentStatus();
  ASSERT_TRUE(model->IsSuperTournamentRunning());
  TournamentLeaderboardPanelScript* board = PanelFactory::CreateTournamentLoaderboardPanel();
  ASSERT_NE(board, nullptr);
  engine.Step();
  ScreenBlocker::Reset();
  engine.RunFor(0.6);
  EXPECT_PRESS(engine, board->allPrizesButton.Get());
  engine.Step();
  EXPECT_EQ(Open<TournamentAllRewardsPanelScript>(), nullptr) << "not the regular screen";
  auto* all = Open<TournamentAllRewardsPanelSuperScript>();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->prizeID, 2);
  const std::vector<PrizeInfo> rows = model->GetAllTournamentPrizes(2);
  ASSERT_EQ(all->prizeLists.size(), rows.size());
  bool tiesTold = false;
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    platform::GameObject* list = all->prizeLists[r].Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponentsInChildren<RewardListItem>(true).size(),
              rows[r].GetPrizes(PrizeSource::TournamentReward).size());
    const std::string header = list->GetComponentInChildren<RichTextLabel>(true)->GetText();
    if (header.find(LocalizationModel::GetLocalizedString("TIES")) != std::string::npos) tiesTold = true;
  }
  EXPECT_TRUE(tiesTold) << "the shared first place";
  EXPECT_GE(all->prizeListRect.Get()->sizeDelta.y, 1.0f * static_cast<float>(rows.size()))
      << "the list is as long as its ranges";
}

}  // namespace
