// A tournament's prizes against the built skyrend-server, in the loaded play scenes: a player who
// prestiged joins the running tournament of the server's schedule, and once it has ended alone at
// its top the board shows the sole first place's prizes of the shipped table; each prize row's
// figure is what the collect, pressed on the board, pays on the server and on the device.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "data/LocalizationModel.h"
#include "heroes/HelperModel.h"
#include "platform/net/HttpClient.h"
#include "player/model/PlayerModel.h"
#include "server/ServerHttpTransport.h"
#include "startup/ServerRewardsTestSupport.h"
#include "testing/ScreenPress.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/RichTextLabel.h"

namespace {

using server_rewards_test::Unmarked;
using Json = platform::Json;

class TournamentPrizesEndToEndTest : public server_rewards_test::ServerRewardsTest {
 protected:
  // Moves the game's clock, and the server's with it, to `at` and a little after.
  void MoveClockTo(const DateTime& at, double after) {
    const double ahead = (at - DateTime::UtcNow()).TotalSeconds();
    if (ahead > -after) MoveClock(ahead + after);
    SyncAccount();
  }
};

TEST_F(TournamentPrizesEndToEndTest, TheBoardsPrizeRowsAreWhatItsCollectPays) {
  TournamentModel* model = TournamentModel::instance();
  PlayerModel* player = PlayerModel::instance();
  HelperModel* heroes = HelperModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(heroes, nullptr);
  PlayTo(60);
  Prestige();

  // Into the next tournament of the server's schedule, joined by a prestige.
  ASSERT_TRUE(model->nextTournament) << "the sync names the next tournament";
  MoveClockTo(model->nextTournament->startTime, 120);
  model->RefreshTournamentStatus();
  ASSERT_TRUE(model->CanJoin());
  PlayTo(60);
  std::optional<bool> joined;
  model->JoinTournament([&] { joined = true; }, [&] { joined = false; });
  Pump([&] { return joined.has_value() && !PrestigeModel::isPrestiging; });
  ASSERT_EQ(joined, std::optional<bool>(true));
  SkipReveals();
  ASSERT_TRUE(model->currentTournament);

  // It ends with the player alone at its top.
  MoveClockTo(model->currentTournament->endTime, 60);
  model->RefreshTournamentStatus();
  ASSERT_EQ(model->tournamentStatus, TournamentStatus::Ended);
  auto keeper = std::make_shared<server_rewards_test::AnswerKeeper>(
      std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()), "/tournament/claim");
  ServerRequest::SetTransport(keeper);
  TournamentLeaderboardPanelScript* board = PanelFactory::CreateTournamentLoaderboardPanel();
  ASSERT_NE(board, nullptr);
  Pump([&] { return board->ownRank > 0; });
  engine.RunFor(0.6);
  ASSERT_EQ(board->ownRank, 1);

  // Each prize row as it reads: its figure by the kind its words name.
  const std::pair<const char*, const char*> kinds[] = {
      {"DIAMONDS", "diamonds"},
      {"SKILL_POINT", "skill points"},
      {"CRAFTING_SHARDS", "shards"},
      {"PREMIUM_WEAPON_UPGRADE", "weapons"},
      {"WEAPON_UPGRADE", "weapons"}};
  std::map<std::string, int> shown;
  TournamentRewardItem* prizes = board->endRewardItem.Get();
  ASSERT_NE(prizes, nullptr);
  for (const TournamentRewardItem::RewardEntry& entry : prizes->rewardLabels) {
    RichTextLabel* label = entry.rewardTextLabel.Get();
    if (label == nullptr || !label->gameObject()->activeInHierarchy()) continue;
    const std::string text = Unmarked(label->GetText());
    std::smatch number;
    if (text.empty() || !std::regex_search(text, number, std::regex("[0-9]+"))) continue;
    const char* kind = nullptr;
    for (const auto& [key, name] : kinds) {
      if (text.find(LocalizationModel::GetLocalizedString(key)) != std::string::npos) {
        kind = name;
        break;
      }
    }
    ASSERT_NE(kind, nullptr) << "a prize this test does not compare: " << text;
    shown[kind] += std::stoi(number.str());
  }
  ASSERT_EQ(shown.size(), 4u) << "the first place of the shipped table";

  const Json before = ServerCounters();
  const int diamondsBefore = player->wallet().Diamonds();
  const int skillPointsBefore = player->currencies().skillPoints();
  const int weaponsBefore = heroes->GetTotalHelperWeaponLevels();
  ASSERT_TRUE(board->collectButton->gameObject()->activeInHierarchy());
  ASSERT_PRESS(engine, board->collectButton.Get());
  Pump([&] { return !model->currentTournament; });
  ASSERT_FALSE(model->currentTournament) << "collected";
  SkipReveals();
  const Json after = ServerCounters();
  auto gained = [&](const char* counter) {
    return static_cast<int>(after.value(counter, 0.0) - before.value(counter, 0.0));
  };
  int weaponsPaid = 0;
  for (const Json& reward : keeper->last.value("rewards", Json::array())) {
    if (reward.value("item_type", "") == "weapon") weaponsPaid += reward["data"].value("count", 0);
  }
  EXPECT_EQ(gained("diamond_received_server"), shown["diamonds"]);
  EXPECT_EQ(player->wallet().Diamonds() - diamondsBefore, shown["diamonds"]);
  EXPECT_EQ(gained("skill_points_received"), shown["skill points"]);
  EXPECT_EQ(player->currencies().skillPoints() - skillPointsBefore, shown["skill points"]);
  EXPECT_EQ(gained("equipment_shards_received"), shown["shards"]);
  // The weapons paid, the fortune weapons among them, are those shown and what the device holds.
  EXPECT_EQ(heroes->GetTotalHelperWeaponLevels() - weaponsBefore, weaponsPaid);
  EXPECT_EQ(weaponsPaid, shown["weapons"]);
}

}  // namespace
