// The quests minigame counts what the player does through the game's own models: each kind of
// quest advances from the action that means it, one death toward one kind, and nothing counts
// while the minigame is not running.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanModel.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "clan/Clan.h"
#include "fairies/FairyController.h"
#include "fairies/FairyReward.h"
#include "fairies/FairyScript.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperModel.h"
#include "pets/PetModel.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "startup/StartupTestSupport.h"
#include "tome/GorakGachaModel.h"

namespace {

using Json = platform::Json;

// Writes the date through the JSON conversion, so the test needs no date format of its own.
std::string QuestDate(DateTime t) { return Json(t).get<std::string>(); }

class MinigameQuestCountingTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    ASSERT_TRUE(SignIn("player-count-1", "QC"));
    quests = QuestsMinigameModel::instance();
    ASSERT_NE(quests, nullptr);
    // Every quest of the document active at its first rung, with nothing counted.
    Json list = Json::array();
    // The requirement of 1000000 lies far above anything counted here, so no quest is completed
    // and leaves its rung during a test.
    for (const auto& [id, info] : quests->QuestInfos) {
      list.push_back({{"quest_id", id}, {"reward_index", 0}, {"accomplished", 0},
                      {"completion_requirement", 1000000}});
    }
    quests->ParseServerDict({{"quest_progress", list}});
    transport->pending.clear();
  }
  // Days are relative to now. Run(-1, 1) is an event that began yesterday and ends tomorrow;
  // Run(1, 2) is in preview from now and starts tomorrow.
  void Run(int startDays, int endDays) {
    const DateTime now = ZVTime::currentTimeUTC();
    MinigamesModel::instance()->ParseMinigamesDict(
        {{"minigames",
          {{{"minigame_event_id", "M1"}, {"minigame_event_type", "Quest"},
            {"preview_date", QuestDate(now.AddDays(startDays - 1))},
            {"start_date", QuestDate(now.AddDays(startDays))},
            {"end_date", QuestDate(now.AddDays(endDays))},
            {"review_date", QuestDate(now.AddDays(endDays + 1))}}}}});
  }
  // at() throws for an unknown id, so a mistyped quest fails the test instead of reading as 0.
  double Progress(const std::string& id) const { return quests->ActiveQuestsByID.at(id).progress; }
  // Kills the monster on screen with one blow.
  void KillMonster() {
    engine.RunFor(1.1);  // past its spawn protection
    StageLogicController* stages = StageLogicController::instance();
    ASSERT_NE(stages, nullptr);
    const MonsterInfo* monster = MonsterModel::instance()->GetCurrentMonster();
    ASSERT_NE(monster, nullptr);
    // A thousand times the monster's original health, so one tap is enough to kill it.
    ASSERT_TRUE(stages->currentStageLogic()->AttackMonster(monster->originalHP * ZVDouble(1000),
                                                          DamageType::Tap));
    // Gives the death time to run its course before the caller reads the count.
    engine.RunFor(2);
  }
  RaidCardID FirstCard() const {
    return RaidCardModel::instance()->GetAllRaidCardInfo().begin()->first;
  }
  QuestsMinigameModel* quests = nullptr;
};

TEST_F(MinigameQuestCountingTest, EachKindAdvancesFromTheActionThatMeansIt) {
  Run(-1, 1);
  struct Case {
    const char* quest;  // its kind is the document's
    std::function<void()> act;
    double counted;
  };
  const Case cases[] = {
      {"Q01", [this] { KillMonster(); }, 1},
      {"Q10", [this] {
         FairyScript* fairy = FairyController::instance()->SpawnFairy(FairyReward::DropCoins, 60, false, false);
         ASSERT_NE(fairy, nullptr);
         // One frame between spawning and tapping, so the fairy has been updated once before it is
         // touched.
         engine.Step();
         fairy->FairyTappedHandler();
       }, 1},
      {"Q11", [] { FairyController::instance()->CollectDiamondFairy(5, 5); }, 1},
      {"Q14", [] { PlayerModel::instance()->currencies().AddShards(40); }, 40},
      {"Q19", [] { ASSERT_TRUE(PlayerModel::instance()->currencies().SpendShards(15)); }, 15},
      {"Q15", [this] {
         // Wildcards and cards count toward the same quest: 3 + 2 = 5.
         PlayerModel::instance()->currencies().AddWildcardCurrency(3);
         RaidCardModel::instance()->AddRaidCards(FirstCard(), 2);
       }, 5},
      {"Q16", [] { PetModel::instance()->AddPetLevels(PetID::Pet2, 3); }, 3},
      {"Q17", [] { PlayerModel::instance()->currencies().AddSkillPoints(2); }, 2},
      {"Q18", [] {
         HelperModel* heroes = HelperModel::instance();
         const HelperID hero = heroes->allHelperInfos.begin()->first;
         // The two calls differ in their last argument. The 2 levels set with false count and the
         // 5 set with true do not, so the quest gains 2 and not 7.
         heroes->SetHelperWeaponLevel(hero, heroes->GetHelperWeaponLevel(hero) + 2, false);
         heroes->SetHelperWeaponLevel(hero, heroes->GetHelperWeaponLevel(hero) + 5, true);
       }, 2},
      {"Q21", [] {
         GorakGachaModel* gacha = GorakGachaModel::instance();
         const int before = gacha->NumSummons;
         // The reply carries a running total, so the quest must gain the difference to the earlier
         // number, 4, and not the total.
         gacha->ApplySummonReply({{"num_summons", before + 4}}, before);
       }, 4},
      {"Q22", [] {
         Clan clan;
         clan.clanCode = "QC1";
         ClanModel::instance()->SetMyClan(clan);
       }, 1},
      {"Q23", [] { ClanRaidModel::instance()->BroadcastRaidAttackSubmitted(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quest);
    // The cases share one running game, so an earlier action may already have moved this quest;
    // only the gain is compared.
    const double before = Progress(c.quest);
    int changed = 0;
    // Connected anew for each case, because the handler writes to a counter that lives for just
    // one pass of the loop.
    platform::Connection heard =
        quests->ActiveQuestsByID.at(c.quest).InfoChangedEvent.Connect([&] { ++changed; });
    c.act();
    EXPECT_DOUBLE_EQ(Progress(c.quest) - before, c.counted);
    // At least one, since an action may report several times; the wildcards and cards case makes
    // two separate additions.
    EXPECT_GE(changed, 1) << "the row showing it hears the change";
  }
  // The kills went to the Gorak quests alone, both of them.
  EXPECT_EQ(Progress("Q04"), 0);
  EXPECT_EQ(Progress("Q25"), Progress("Q01"));
  // A card unlocked at level 1 is no level-up.
  EXPECT_EQ(Progress("Q20"), 0);
}

TEST_F(MinigameQuestCountingTest, NothingCountsBeforeTheMinigameStarts) {
  // The event is announced but starts tomorrow, so the dates alone decide the result: adding the
  // same 40 shards counts 40 in the test above.
  Run(1, 2);
  PlayerModel::instance()->currencies().AddShards(40);
  PetModel::instance()->AddPetLevels(PetID::Pet2, 1);
  EXPECT_EQ(Progress("Q14"), 0);
  EXPECT_EQ(Progress("Q16"), 0);
}

}  // namespace
