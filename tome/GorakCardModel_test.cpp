/*
 * Exercises the card model against the built-in documents, a bonus model and a scripted server.
 * Tests change card records directly or through the model's calls, then check queries, events,
 * bonus summaries and panel openings. For server paths a test starts a request and plays the reply
 * with Answer, so everything between the two calls is the waiting state. Cards are mostly picked
 * by rarity and kind of bonus, which keeps the expectations free of particular document values.
 */
#include "tome/GorakCardModel.h"

#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "rewards/RewardHooks.h"
#include "tome/TomeTestFixture.h"

namespace {

using platform::Json;

class GorakCardModelTest : public tome_test::TomeFixture {
 protected:
  // The id must be an active card, since the pointer from Find is dereferenced unchecked.
  GorakCardInfo& Card(GorakCardId id) { return *cards->Find(id); }
  // The first card of the document with this rarity and kind of bonus.
  GorakCardId First(GorakCardRarity rarity, bool additive) {
    // Gives None when no card fits; a test that passes it on to Card would dereference null.
    for (auto& [id, info] : cards->CardInfos) {
      if (info.rarity == rarity && bonuses->IsBonusAdditive(info.bonusType) == additive) return id;
    }
    return GorakCardId::None;
  }
};

TEST_F(GorakCardModelTest, TheBuiltInCardsAreAllActiveAndPriced) {
  EXPECT_EQ(cards->GetTotalCardsCount(), kGorakCardCount);
  for (const auto& [id, info] : cards->CardInfos) {
    SCOPED_TRACE(EnumName(id));
    // An additive card grows from 0: 1^L would add one at every level.
    if (bonuses->IsBonusAdditive(info.bonusType)) {
      EXPECT_EQ(info.growthExpo, 0);
    }
    // Starts at 2 because rows are keyed by the level reached, and level 1 comes with the first
    // copy instead of a payment.
    for (int level = 2; level <= info.maxLevel; ++level) {
      ASSERT_NE(cards->GetCostInfo(level), nullptr) << level;
    }
  }
}

// Each rarity has its colour for bars, question marks and the reveal; none has white.
TEST_F(GorakCardModelTest, EachRarityHasItsColourAndNoneIsWhite) {
  // Samples the two ends of the colour list and None, which catches an index shifted by one in
  // either direction.
  struct Case {
    GorakCardRarity rarity;
    platform::Color colour;
  } cases[] = {{GorakCardRarity::None, {1, 1, 1, 1}},
               {GorakCardRarity::Rarity0, {0x5C / 255.0f, 0xAE / 255.0f, 0x32 / 255.0f, 1}},
               {GorakCardRarity::Rarity4, {0xEF / 255.0f, 0x8A / 255.0f, 0x34 / 255.0f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rarity));
    const platform::Color got = cards->GetRarityColor(c.rarity);
    EXPECT_FLOAT_EQ(got.r, c.colour.r);
    EXPECT_FLOAT_EQ(got.g, c.colour.g);
    EXPECT_FLOAT_EQ(got.b, c.colour.b);
    EXPECT_FLOAT_EQ(got.a, 1);
  }
}

// Walks cards of several rarities through a low level, the next one and the last that can still be
// upgraded, then the top level, where every query switches to its final answer.
TEST_F(GorakCardModelTest, CostAndBonusByLevelAndRarity) {
  struct Case {
    GorakCardRarity rarity;
    bool additive;
  };
  for (const Case c : {Case{GorakCardRarity::Rarity0, false}, Case{GorakCardRarity::Rarity0, true},
                       Case{GorakCardRarity::Rarity3, false}, Case{GorakCardRarity::Rarity4, false}}) {
    const GorakCardId id = First(c.rarity, c.additive);
    SCOPED_TRACE(EnumName(id));
    ASSERT_NE(id, GorakCardId::None);
    GorakCardInfo& card = Card(id);
    for (int level : {1, 2, card.maxLevel - 1}) {
      card.level = level;
      // Read from the row of level + 1, so a lookup by the current level would fail here.
      const int cost = cards->GetCostInfo(level + 1)->costDict.at(c.rarity);
      EXPECT_EQ(cards->GetUpgradeCost(id), cost);
      // Computes the formula again in plain doubles, independently of ZVDouble; hence the
      // comparison with a tolerance.
      const double expected = card.effectPerLevel * level + std::pow(card.growthExpo, level);
      EXPECT_NEAR(static_cast<double>(cards->GetBonusAmount(id)), expected, 1e-9);
      // No copies have been spent, so the received count equals NumCards and the two cases sit
      // just either side of the cost.
      card.cardsReceived = cost - 1;
      EXPECT_FALSE(cards->CanUpgrade(id)) << "one copy short";
      card.cardsReceived = cost;
      EXPECT_TRUE(cards->CanUpgrade(id)) << "exactly the cost";
      EXPECT_FALSE(cards->GetNextBonusString(id).empty());
    }
    // At the top level the cost is the largest int, while progress reads as full instead of as a
    // tiny fraction of that cost.
    card.level = card.maxLevel;
    EXPECT_EQ(cards->GetUpgradeCost(id), 2147483647);
    EXPECT_FALSE(cards->CanUpgrade(id));
    EXPECT_EQ(cards->GetUpgradePercent(id), 1.0f);
    EXPECT_EQ(cards->GetUpgradeProgressString(id), LocalizationModel::GetLocalizedString("MAX"));
    EXPECT_TRUE(cards->GetNextBonusString(id).empty());
  }
}

// Follows a card from no copies to its first and then to more, to separate what happens once from
// what happens on each grant.
TEST_F(GorakCardModelTest, AFirstCopyDiscoversMarksAndPostsTheCard) {
  const GorakCardId id = First(GorakCardRarity::Rarity0, false);
  std::vector<std::string> events;
  auto a = cards->NewStatusChangedEvent.Connect([&](GorakCardInfo&) { events.push_back("new"); });
  auto b = cards->GorakCardReceivedEvent.Connect([&](GorakCardInfo&) { events.push_back("got"); });
  cards->AddCard(id, 1);
  // The order is part of the check: the new mark is announced before the receipt.
  EXPECT_EQ(events, (std::vector<std::string>{"new", "got"}));
  EXPECT_EQ(Card(id).level, 1);
  EXPECT_EQ(Card(id).NumCards(), 1);
  EXPECT_TRUE(cards->HasNewCards());
  const std::string source = "GorakCard." + std::string(EnumName(id));
  // Looks the bonus up by its modifier id, which proves that it reached the bonus model and not
  // just the card model's summary.
  EXPECT_EQ(bonuses->GetBonusFromModifierID(source, Card(id).bonusType), cards->GetBonusAmount(id));
  events.clear();
  cards->AddCard(id, 3);
  // The card is already at level 1, so three more copies raise no second new mark.
  EXPECT_EQ(events, std::vector<std::string>{"got"});
  EXPECT_EQ(Card(id).NumCards(), 4);
  cards->ClearNew();
  EXPECT_FALSE(cards->HasNewCards());
  EXPECT_FALSE(Card(id).isNew);
}

// Puts two cards of one multiplying type and two of one adding type into the summaries, then
// withdraws the multiplying pair.
TEST_F(GorakCardModelTest, SummariesAddOrMultiplyAndComeBackToTheirStart) {
  std::vector<GorakCardId> mul, add;
  const BonusType mulType = Card(First(GorakCardRarity::Rarity0, false)).bonusType;
  const BonusType addType = Card(First(GorakCardRarity::Rarity0, true)).bonusType;
  for (auto& [id, info] : cards->CardInfos) {
    // Two cards per type are needed, as a single one would give the same total by sum or product.
    if (info.bonusType == mulType && mul.size() < 2) mul.push_back(id);
    if (info.bonusType == addType && add.size() < 2) add.push_back(id);
  }
  ASSERT_EQ(mul.size(), 2u);
  ASSERT_EQ(add.size(), 2u);
  for (GorakCardId id : mul) cards->AddCard(id, 1);
  for (GorakCardId id : add) cards->AddCard(id, 1);
  // References into the map stay valid during the updates below, because a summary is emptied but
  // not erased.
  const auto& mulSummary = cards->BonusInfos.at(mulType);
  const auto& addSummary = cards->BonusInfos.at(addType);
  EXPECT_NEAR(static_cast<double>(mulSummary.bonusTotal),
              static_cast<double>(cards->GetBonusAmount(mul[0]) * cards->GetBonusAmount(mul[1])), 1e-12);
  EXPECT_NEAR(static_cast<double>(addSummary.bonusTotal),
              static_cast<double>(cards->GetBonusAmount(add[0]) + cards->GetBonusAmount(add[1])), 1e-12);
  for (GorakCardId id : mul) {
    // Dropping the level by hand changes nothing until UpdateBonus takes the card's share out.
    Card(id).level = 0;
    cards->UpdateBonus(id);
  }
  // Dividing both factors out of their product leaves 1, not the zero of a summary that was never
  // used.
  EXPECT_NEAR(static_cast<double>(mulSummary.bonusTotal), 1.0, 1e-12);
  EXPECT_TRUE(mulSummary.contributions.empty());
}

// Only the last of the six elements names a card. The others try an unknown name, an id that is
// absent or no name at all, and a bare string that is not an object.
TEST_F(GorakCardModelTest, UnknownServerIdsAreSkippedAndNeverReadAsTheFirstCard) {
  const Json reply = Json::parse(R"({"gorak_cards": [
      {"gorak_id": "Gorak999", "quantity_received": 9, "level": 3},
      {"gorak_id": "", "quantity_received": 9, "level": 3},
      {"quantity_received": 9, "level": 3},
      {"gorak_id": 1, "quantity_received": 9, "level": 3},
      "Gorak0",
      {"gorak_id": "Gorak2", "quantity_received": 4, "quantity_spent": 1, "level": 2}]})");
  const std::vector<GorakCardId> applied = cards->ApplyCardList(reply);
  EXPECT_EQ(applied, std::vector<GorakCardId>{GorakCardId::Gorak2});
  // Gorak0 would be the likely victim if a failed parse fell back to the first card, so its
  // untouched state is checked explicitly.
  EXPECT_EQ(Card(GorakCardId::Gorak0).level, 0);
  EXPECT_EQ(Card(GorakCardId::Gorak0).cardsReceived, 0);
  // 4 received less 1 spent.
  EXPECT_EQ(Card(GorakCardId::Gorak2).NumCards(), 3);
  EXPECT_TRUE(log_.Contains("Gorak999"));
}

// The pull from ServerInit does not block the screen; asking for the panel in the middle of it
// adds the block and leaves the wish, and the one reply settles both.
TEST_F(GorakCardModelTest, OpeningDuringAPullWaitsForIt) {
  cards->ServerInit();
  ASSERT_EQ(LastPath(), "/gorak_cards/list");
  cards->OpenGorakCardPanel();
  EXPECT_TRUE(cards->openPanelAfterPull);
  EXPECT_NE(cards->blockerId, 0);
  int updates = 0;
  auto c = cards->GorakCardCollectionUpdatedEvent.Connect([&] { ++updates; });
  // Leaves out "quantity_spent", which then reads as 0.
  Answer(200, R"({"gorak_cards": [{"gorak_id": "Gorak1", "quantity_received": 1, "level": 1}]})");
  EXPECT_EQ(panelsOpened, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(cards->blockerId, 0);
  EXPECT_EQ(Card(GorakCardId::Gorak1).level, 1);
  // This call gets no Answer, so the panel can only have opened at once.
  cards->OpenGorakCardPanel();
  EXPECT_EQ(panelsOpened, 2) << "no second pull once one succeeded";
}

// Checks that the failure clears the wish, so that a later reply does not open a panel nobody is
// waiting for any more.
TEST_F(GorakCardModelTest, AFailedPullForgetsTheWishToOpen) {
  cards->ServerInit();
  cards->OpenGorakCardPanel();
  Answer(500, R"({"_error": {"http_code": 500, "message": "down"}})");
  EXPECT_FALSE(cards->openPanelAfterPull);
  EXPECT_FALSE(cards->hasSuccessfullyPulledFromServer);
  EXPECT_EQ(cards->blockerId, 0);
  // A later pull that succeeds, started by someone else, opens nothing.
  cards->PullFromServer(false, {});
  // An empty object carries no card list; the pull succeeds and the cards stay as they were.
  Answer(200, R"({})");
  EXPECT_EQ(panelsOpened, 0);
  EXPECT_TRUE(cards->hasSuccessfullyPulledFromServer) << "a reply without a list still counts";
}

// The callback must still run, with null, or a caller that waits for an answer would hang.
TEST_F(GorakCardModelTest, ALockedTomePullsNothing) {
  ServerVarsModel::gorakSoulsUnlockStage = 1000000;
  bool called = false;
  // Becomes true only for a null reply, so a callback with a real reply would fail the test as
  // well.
  cards->PullFromServer(true, [&](const ServerResponse* reply) { called = reply == nullptr; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(transport->requests.empty());
}

// Runs a refused upgrade, a granted one and an upgrade of all cards on the same card, so each
// stage starts from the state the last one left.
TEST_F(GorakCardModelTest, UpgradesApplyTheServersCardAndAFailureChangesNothing) {
  GorakCardInfo& card = Card(GorakCardId::Gorak0);
  card.level = 1;
  // Ten copies have to cover the price of level 2, or TryUpgrade would return without sending a
  // request.
  card.cardsReceived = 10;
  cards->UpdateBonus(GorakCardId::Gorak0);
  int upgraded = 0;
  auto c = cards->GorakCardUpgradedEvent.Connect([&](GorakCardInfo&) { ++upgraded; });
  cards->TryUpgrade(GorakCardId::Gorak0);
  Answer(500, R"({"_error": {"http_code": 500, "message": "no"}})");
  EXPECT_EQ(card.level, 1);
  EXPECT_EQ(upgraded, 0);
  cards->TryUpgrade(GorakCardId::Gorak0);
  Answer(200, R"({"gorak_card": {"gorak_id": "Gorak0", "quantity_received": 10,
                  "quantity_spent": 2, "level": 2}})");
  EXPECT_EQ(card.level, 2);
  // 10 received less 2 spent, both taken from the reply.
  EXPECT_EQ(card.NumCards(), 8);
  EXPECT_EQ(upgraded, 1);
  std::map<GorakCardId, int> before;
  std::vector<GorakCardId> updated;
  cards->TryUpgradeAll([&](const auto& b, const auto& u) {
    before = b;
    updated = u;
  });
  Answer(200, R"({"gorak_cards": [{"gorak_id": "Gorak0", "quantity_received": 10,
                  "quantity_spent": 5, "level": 3}]})");
  // The level from before this request, 2, although the card stands at 3 by the time the callback
  // runs.
  EXPECT_EQ(before.at(GorakCardId::Gorak0), 2);
  EXPECT_EQ(before.size(), cards->CardInfos.size());
  EXPECT_EQ(updated, std::vector<GorakCardId>{GorakCardId::Gorak0});
  // One event from the single upgrade and one from the upgrade of all; the refused attempt added
  // none.
  EXPECT_EQ(upgraded, 2);
}

// Gorak4 was never received and still appears, with zeros.
TEST_F(GorakCardModelTest, TheExportHoldsEveryCard) {
  cards->AddCard(GorakCardId::Gorak3, 2);
  Json out = Json::object();
  cards->ExportToDict(out);
  ASSERT_EQ(out["gorakCards"].size(), cards->CardInfos.size());
  EXPECT_EQ(out["gorakCards"]["Gorak3"], (Json{{"lv", 1}, {"num", 2}}));
  EXPECT_EQ(out["gorakCards"]["Gorak4"], (Json{{"lv", 0}, {"num", 0}}));
}

// The same grant is sent twice with just the name changed, so the name alone decides whether
// copies arrive.
TEST_F(GorakCardModelTest, ARewardOfAnUnknownCardGrantsNothing) {
  RewardGrant grant;
  grant.rewardId = RewardID::GorakCard;
  grant.amount = 2;
  grant.typeString = "NotACard";
  GorakCardModel::GrantGorakCardReward(grant);
  EXPECT_EQ(cards->GetDiscoveredCount(), 0);
  grant.typeString = "Gorak7";
  GorakCardModel::GrantGorakCardReward(grant);
  EXPECT_EQ(Card(GorakCardId::Gorak7).NumCards(), 2);
  // The second number counts the active cards in the document, so it moves when a card is added
  // there or switched off.
  EXPECT_EQ(cards->GetDiscoverProgressString(), "1 / 123");
}

}  // namespace
