// Canned server replies through the grant pipeline: what is credited, what is revealed, in
// which order, and that the caller's end action always runs.
#include "rewards/RewardModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "data/LocalizationModel.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"
#include "rewards/RewardClass.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

// Feeds JSON reward lists through RewardModel::ProcessRewards and compares the player's balances,
// the reveal records and the log with what is expected. SetUp replaces the hook that would play
// the reveals: the records land in `shown` and the callback that ends them is parked in
// `pendingEnd`. Process therefore stops where the screens would be open, and EndScreens runs the
// rest, which credits the totals and then counts the caller's end action in `ended`. A check
// between the two sees what is granted per item, a check after EndScreens sees the totals as well.
class RewardModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    RewardHooks::Get().queueMultiRewardAnimation =
        [this](RewardHooks::Records records, const std::string&, std::function<void()> onEnd) {
          shown.push_back(std::move(records));
          pendingEnd = std::move(onEnd);
        };
  }
  void TearDown() override {
    // The slots hold lambdas that capture this fixture and locals of a finished test body, so they
    // are put back before the base class tears the player down.
    keep_.Restore();
    PlayerFixture::TearDown();
  }
  void Process(const std::string& items, bool showAnimations = true,
               const std::string& source = "Test") {
    // `items` must be the text of a JSON array; it is spliced in under "rewards", the same key
    // that is passed to ProcessRewards as `rewardStringId`.
    ServerResponse reply(platform::Json::parse("{\"rewards\": " + items + "}"));
    RewardModel::ProcessRewards(reply, source, "", "", "rewards", showAnimations,
                                [this] { ++ended; });
  }
  void EndScreens() {
    // Fails when no reveal was queued. In a helper the assertion returns from the helper only, so
    // the calling test goes on to its own checks.
    ASSERT_TRUE(pendingEnd);
    // The callback is moved out and the member cleared before the call, so that a screen queued
    // from inside it can store its own callback without losing it here. The explicit null is
    // needed because a moved-from std::function has no specified content.
    auto end = std::move(pendingEnd);
    pendingEnd = nullptr;
    end();
  }
  std::vector<std::string> Types(std::size_t screen) const {
    std::vector<std::string> types;
    // at() throws for a screen that was never queued, which fails the test instead of reading past
    // the vector.
    for (const RewardAnimationInfoPtr& r : shown.at(screen)) {
      types.emplace_back(EnumName(r->rewardAnimationType));
    }
    return types;
  }

  // Built together with the fixture, so before SetUp replaces a slot.
  testing_support::HookSnapshot<RewardHooks, DropsHooks> keep_;
  std::vector<RewardHooks::Records> shown;
  std::function<void()> pendingEnd;
  // A counter and not a flag, so an end action that runs twice fails as clearly as one that never
  // runs.
  int ended = 0;
};

TEST_F(RewardModelTest, DiamondsAreSummedAndCreditedWhenTheScreensEnd) {
  std::vector<double> logged;
  RewardHooks::Get().logResourceSource = [&](const std::string& resource, const ZVDouble& amount,
                                             const std::string&, const std::string&) {
    if (resource == "Diamonds") logged.push_back(static_cast<double>(amount));
  };
  const int before = player->wallet().Diamonds();
  Process(R"([{"item_type":"diamonds","data":{"count":10}},
              {"item_type":"diamonds","data":{"count":15}}])");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Types(0),
            (std::vector<std::string>{"Diamond", "Diamond"}));
  // Between Process and EndScreens the wallet must be untouched: both items sit in the totals of
  // the call until the reveals end.
  EXPECT_EQ(player->wallet().Diamonds(), before);
  EXPECT_EQ(ended, 0);
  EndScreens();
  EXPECT_EQ(player->wallet().Diamonds(), before + 25);
  EXPECT_EQ(ended, 1);
  // One entry for each item as it is handled, 10 and 15, then one for the credited total of 25.
  // The log therefore names these diamonds twice and its sum is not the player's gain.
  EXPECT_EQ(logged, (std::vector<double>{10, 15, 25}));
}

// The server counts a reward's diamonds with the grant: a diamond sync while the screens still
// show it brings them in, and the end of the screens must not add them a second time.
TEST_F(RewardModelTest, DiamondsASyncBroughtInDuringTheScreensAreNotAddedAgain) {
  for (const bool syncInBetween : {false, true}) {
    SCOPED_TRACE(syncInBetween ? "a sync during the screens" : "no sync");
    // Both passes share one wallet, so the count is set back to 140 each time. Without a sync the
    // end of the screens adds 30 and gives 170; with one, the sync itself brings 170 and the end
    // must add nothing. Adding twice would show as 200.
    player->wallet().diamondReceivedServer = 140;
    Process(R"([{"item_type":"diamonds","data":{"count":30}}])");
    if (syncInBetween) {
      const platform::Json totals = {{"diamond_received_server", 170}};
      player->wallet().SyncDiamondsToServer(&totals);
      // Proves that the sync took effect; otherwise the second pass would merely repeat the first.
      EXPECT_EQ(player->wallet().diamondReceivedServer, 170);
    }
    EndScreens();
    EXPECT_EQ(player->wallet().diamondReceivedServer, 170);
  }
}

TEST_F(RewardModelTest, PlayerCurrenciesAreCreditedPerItemBeforeAnyScreen) {
  Process(R"([{"item_type":"skill_point","data":{"count":3}},
              {"item_type":"relics","data":{"count":"1.5e20"}},
              {"item_type":"exact_relics","data":{"count":40}},
              {"item_type":"equipment_shards","data":{"count":7}}])");
  EXPECT_EQ(player->currencies().skillPoints(), 3);
  // The relic count arrives as a string and is far beyond the int range. The expected sum is also
  // formed in ZVDouble, so both sides round alike.
  EXPECT_EQ(player->wallet().relics(), ZVDouble(1.5e20) + ZVDouble(40));
  EXPECT_EQ(player->currencies().shards(), 7);
  ASSERT_EQ(shown.size(), 1u);
  // Three skill points give three reveals, while 7 shards give a single one. Both relic kinds
  // share the reveal type "Relic".
  EXPECT_EQ(Types(0), (std::vector<std::string>{"SkillPoint", "SkillPoint", "SkillPoint", "Relic",
                                            "Relic", "EquipmentShards"}));
}

TEST_F(RewardModelTest, TheEndActionRunsWhenNothingIsShown) {
  struct Case {
    const char* name;
    const char* reply;
    bool showAnimations;
  } cases[] = {
      {"no key", "{}", true},
      {"only challenge currency",
       R"({"rewards":[{"item_type":"challenge_currency","data":{"count":4}}]})", true},
      {"animations off", R"({"rewards":[{"item_type":"diamonds","data":{"count":4}}]})", false},
      {"empty list", R"({"rewards":[]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended = 0;
    shown.clear();
    // Calls the pipeline directly and not through Process, which would add the "rewards" key that
    // the first case has to lack.
    RewardModel::ProcessRewards(ServerResponse(platform::Json::parse(c.reply)), "Test", "", "",
                                "rewards", c.showAnimations, [this] { ++ended; });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ended, 1);
  }
  // These 4 diamonds come from the case with animations off: they are credited although nothing is
  // revealed. The other cases add no diamonds.
  EXPECT_EQ(player->wallet().Diamonds(), 4);
}

TEST_F(RewardModelTest, HolidayChallengeAndSoulTotalsAddUpOverItems) {
  std::vector<int> holiday, souls;
  // Without the icons' queue the holiday event is credited at once.
  DropsHooks::Get().addHolidayCurrency = [&](int amount) { holiday.push_back(amount); };
  RewardHooks::Get().flyGorakSouls = [&](int amount) { souls.push_back(amount); };
  int soulsGranted = 0;
  // The Fill must stay in a named variable until the screens have ended, because its destructor
  // removes the owner.
  RewardOwners::Fill owner =
      RewardOwners::Register(RewardID::GorakSouls, [&](const RewardGrant& grant) {
        soulsGranted += grant.amount;
        return RewardGrantResult{};
      });
  Process(R"([{"item_type":"holiday_currency","data":{"count":5}},
              {"item_type":"holiday_currency","data":{"count":7}},
              {"item_type":"challenge_currency","data":{"count":3}},
              {"item_type":"challenge_currency","data":{"count":4}},
              {"item_type":"gorak_souls","data":{"count":2}},
              {"item_type":"gorak_souls","data":{"count":6}}])");
  // Set after Process and before EndScreens, since challenge currency is credited from the totals
  // at the end and not item by item.
  player_test::g_challenge = true;  // challenge currency exists while a challenge runs
  EndScreens();
  // A single element means one call with the sum, 5 + 7 = 12; crediting item by item would give
  // two elements. The souls below work alike, 2 + 6 = 8, while their owner is still called once
  // per item.
  EXPECT_EQ(holiday, std::vector<int>{12});
  EXPECT_EQ(souls, std::vector<int>{8});
  EXPECT_EQ(soulsGranted, 8);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 7);
}

TEST_F(RewardModelTest, KindsWithoutAnOwnerAreLoggedNotDropped) {
  testing_support::LogCapture logs;
  Process(R"([{"item_type":"pet","data":{"id":"Pet3","level":2}},
              {"item_type":"mystery_chest","data":{"count":1}},
              {"item_type":"unknown_thing","data":{"count":1}},
              {"item_type":"diamonds"}])");
  // Pet has a folder in the owner table, but an entry there grants nothing by itself: until an
  // owner is declared or registered, Find returns null for the kind.
  EXPECT_TRUE(logs.Contains("No owner for reward Pet"));
  EXPECT_TRUE(logs.Contains("No owner for reward Mystery_Chest"));
  EXPECT_TRUE(logs.Contains("Cannot convert server reward type \"unknown_thing\""));
  EXPECT_TRUE(logs.Contains("has no data"));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(ended, 1);
}

TEST_F(RewardModelTest, AnOwnerGrantsItsKindAndItsRecordsAreShownInItemOrder) {
  std::vector<std::string> mystery;
  // Mystery_Chest has no folder in the owner table, so Declare would refuse it. Register does not
  // consult that table and accepts it.
  RewardOwners::Fill chests =
      RewardOwners::Register(RewardID::Mystery_Chest, [&](const RewardGrant& grant) {
        mystery.push_back(ZVTool::GetValueOrDefault<std::string>("chest", *grant.data, ""));
        RewardGrantResult result;
        result.records.push_back(std::make_shared<RewardAnimationInfo>(
            RewardAnimationType::Equipment, "chest", "", nullptr));
        return result;
      });
  Process(R"([{"item_type":"mystery_chest","data":{"chest":"Gold"}},
              {"item_type":"diamonds","data":{"count":1}}])");
  EXPECT_EQ(mystery, std::vector<std::string>{"Gold"});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Types(0),
            (std::vector<std::string>{"Equipment", "Diamond"}));
  { RewardOwners::Fill gone = std::move(chests); }
  // The block above moved the Fill into a local that died at its closing brace, which took the
  // owner out again. The emptied `chests` has nothing left to remove.
  EXPECT_EQ(RewardOwners::Find(RewardID::Mystery_Chest), nullptr);
}

TEST_F(RewardModelTest, AmountsBeyondTheIntRangeAreClampedButRelicsAreNot) {
  testing_support::LogCapture logs;
  Process(R"([{"item_type":"equipment_shards","data":{"count":5e12}},
              {"item_type":"relics","data":{"count":5e12}}])");
  // 5e12 does not fit an int, so the shards stop at the largest one, 2147483647. Relics are held
  // as ZVDouble and keep the full amount.
  EXPECT_EQ(player->currencies().shards(), 2147483647);
  EXPECT_EQ(player->wallet().relics(), ZVDouble(5e12));
  EXPECT_TRUE(logs.Contains("EquipmentShards reward has overflowed!"));
}

TEST_F(RewardModelTest, ChestTokensGrantOnlyWhatTheClientLacks) {
  Process(R"([{"item_type":"chest_tokens","data":{"chest_tokens":4,"chest_tokens_spent":1}}])");
  // The reply carries running totals and not an amount to add: 4 received less 1 spent leaves 3.
  EXPECT_EQ(player->currencies().chestTokens(), 3);
  EndScreens();
  shown.clear();
  // The same totals again: the client already has its 3 tokens, so nothing is added and no reveal
  // is queued.
  Process(R"([{"item_type":"chest_tokens","data":{"chest_tokens":4,"chest_tokens_spent":1}}])");
  EXPECT_EQ(player->currencies().chestTokens(), 3);
  EXPECT_TRUE(shown.empty());
}

TEST_F(RewardModelTest, MonsterGoldIsAPerMilleOfThePerkGoldAndArrivesWithTheCoins) {
  // The stage's largest gold source: its boss.
  PlayerHooks::Get().bossGoldDrop = [](int) { return ZVDouble(1000); };
  auto* perks = platform::GameObject::Create("PerkModel")->AddComponent<PerkModel>();
  // The multiplier is in thousandths, so 1000 asks for exactly one share of the gold.
  const ZVDouble plain = RewardModel::GetDailyRewardGold(1000);
  Post(BonusType::PerkGold, 4);
  const ZVDouble boosted = RewardModel::GetDailyRewardGold(1000);
  // Stops here if the gold is zero, because the ratio below divides by it.
  ASSERT_GT(plain, ZVDouble::Zero);
  // The perk model's gold, with its bonus: four times the bonus, 4^reduction times the gold.
  EXPECT_NEAR(static_cast<double>(boosted / plain),
              std::pow(4.0, static_cast<double>(ServerVarsModel::perkGoldReduction)), 1e-3);

  const ZVDouble before = player->wallet().gold;
  Process(R"([{"item_type":"monster_gold","data":{"count":1500}}])");
  EXPECT_EQ(player->wallet().gold, before);
  EndScreens();
  // `boosted` is the gold for 1000 thousandths, so a count of 1500 is worth 1.5 times as much. The
  // tolerance is relative because the size of the gold depends on the perk settings.
  const double expected = static_cast<double>(boosted) * 1.5;
  EXPECT_NEAR(static_cast<double>(player->wallet().gold - before), expected, expected * 1e-5);
  // The model must be gone before other tests run: the perk test below starts by expecting that
  // none is live.
  platform::GameObject::DestroyImmediate(perks->gameObject());
}

TEST_F(RewardModelTest, PerkCreditsGoToThePerkModelOneRevealACredit) {
  testing_support::LogCapture logs;
  Process(R"([{"item_type":"perk","data":{"perk_type":"doom","count":2}}])");
  EXPECT_TRUE(logs.Contains("Perk reward (2 doom) from Test not granted: no perk model"));
  EXPECT_TRUE(shown.empty());

  auto* perks = platform::GameObject::Create("PerkModel")->AddComponent<PerkModel>();
  // Compared with the count before, so the test does not depend on how many credits a new model
  // starts with.
  const int before = perks->GetPerkCredits(PerkID::Doom);
  shown.clear();
  Process(R"([{"item_type":"perk","data":{"perk_type":"doom","count":2}}])");
  EXPECT_EQ(perks->GetPerkCredits(PerkID::Doom), before + 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Types(0), (std::vector<std::string>{"Perk", "Perk"}));
  EndScreens();
  platform::GameObject::DestroyImmediate(perks->gameObject());
}

TEST_F(RewardModelTest, DailyTicketsTakeTheBoostRoundedToEven) {
  Post(BonusType::DailyTicketBoost, 0.5);
  RewardClass reward("RaidTicket:3");
  EXPECT_EQ(reward.CreateRewardText(nullptr, true), "<sprite name=clan_morale>4");
  EXPECT_EQ(reward.CreateRewardText(nullptr, false), "<sprite name=clan_morale>3");
}

TEST_F(RewardModelTest, CalendarDiamondsOnAnEquipmentDayAreSalvageDiamonds) {
  RewardHooks::Get().isEquipmentCalendarDay = [] { return true; };
  Process(R"([{"item_type":"diamonds","data":{"count":9}}])", true, "DailyCalendar");
  ASSERT_EQ(shown.size(), 1u);
  // The salvage reveal carries the salvage line under the amount.
  const std::string salvage = LocalizationModel::GetLocalizedString("SALVAGE_EQUIPMENT_DIAMONDS");
  // Only the tail is compared, as the amount comes first in the name. A name shorter than the
  // salvage line makes substr throw, which also fails the test.
  EXPECT_EQ(shown[0][0]->name.substr(shown[0][0]->name.size() - salvage.size()), salvage);
  EndScreens();
  EXPECT_EQ(player->wallet().Diamonds(), 9);
}

TEST_F(RewardModelTest, AnOwnersRecordActionRunsWhenTheRevealsAreOff) {
  int recordEnded = 0;
  RewardOwners::Fill chests =
      RewardOwners::Register(RewardID::Mystery_Chest, [&](const RewardGrant&) {
        RewardGrantResult result;
        // The record carries an end action of its own, apart from the caller's. With reveals off
        // no screen would run it, so the pipeline has to.
        result.records.push_back(std::make_shared<RewardAnimationInfo>(
            RewardAnimationType::Equipment, "chest", "", [&] { ++recordEnded; }));
        return result;
      });
  Process(R"([{"item_type":"mystery_chest","data":{"chest":"Gold"}}])", false);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(recordEnded, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(RewardModelTest, HeroWeaponsAndScrollsAreGrantedAndRevealedHere) {
  auto* heroes = platform::GameObject::Create("HelperModel")->AddComponent<HelperModel>();
  // An empty save, so every weapon level checked below starts from nothing.
  SaveDict<ISavableGlobal> newGame;
  heroes->LoadFromSaveDict(newGame);
  heroes->BonusModelLoadedHandler();
  auto* scrolls = platform::GameObject::Create("ClanScrollModel")->AddComponent<ClanScrollModel>();
  testing_support::LogCapture logs;
  Process(R"([{"item_type":"weapon","data":{"id":"H03","count":2}},
              {"item_type":"weapon","data":{"id":"Nobody","count":1}},
              {"item_type":"clan_scroll","data":{"id":"ScrollId4","count":1}},
              {"item_type":"clan_scroll","data":{"id":"","count":1}}])");
  EXPECT_EQ(heroes->GetHelperWeaponLevel(HelperID::H03), 2);
  EXPECT_EQ(heroes->GetHelperWeaponLevel(HelperID::H01), 0) << "a bad id is no hero's weapon";
  EXPECT_EQ(scrolls->GetScrollLevel(ScrollID::ScrollId4), 1);
  EXPECT_TRUE(logs.Contains("Hero weapon for \"Nobody\" not granted"));
  EXPECT_TRUE(logs.Contains("Scroll \"\" not granted"));
  ASSERT_EQ(shown.size(), 1u);
  // Four items but two records: the two with bad ids are logged and leave no reveal. The weapon
  // count of 2 raises the level by 2 yet shows one record.
  EXPECT_EQ(Types(0), (std::vector<std::string>{"HelperWeapon", "Scroll"}));
  EXPECT_EQ(shown[0][0]->imageName, "H03");
  EXPECT_EQ(shown[0][1]->imageName, "H21S");
  EndScreens();
  EXPECT_EQ(ended, 1);
  platform::GameObject::DestroyImmediate(scrolls->gameObject());
  platform::GameObject::DestroyImmediate(heroes->gameObject());
}

}  // namespace
