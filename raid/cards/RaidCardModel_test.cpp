/*
 * Exercises the raid card model: copies and levels, deck counts and slots, level boosts from the
 * deck and the season, the bonuses a fight posts, and the server messages that load and upgrade
 * cards. A test starts from the fixture's new game, sets the raid level through the trait model's
 * xp and the limits through static server variables, then drives the model or its controller.
 * Replies arrive only when a test calls Answer. A card list request also needs a Frame before it
 * is sent, so the sync tests keep the order call, Frame, Answer, while an upgrade is sent at once.
 */
#include "raid/cards/RaidCardModel.h"

#include <gtest/gtest.h>

#include "raid/ClanDungeonScript.h"
#include "foundation/ZVTime.h"
#include "raid/cards/RaidCardTestFixture.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "testing/LogCapture.h"

namespace {

using raid_cards_test::Json;

class RaidCardModelTest : public raid_cards_test::CardFixture {};

TEST_F(RaidCardModelTest, TheBuiltInCardsAreAllActiveAndPricedUpToTheirMaximum) {
  // The identifier enum has 65 members with None, so 64 records means one for each real card. A
  // card added to the enum needs this count raised as well.
  ASSERT_EQ(cards->allRaidCardInfo.size(), 64u);
  for (const auto& [id, info] : cards->allRaidCardInfo) {
    SCOPED_TRACE(std::string(EnumName(id)));
    EXPECT_NE(info.CardCategory, RaidSkillCategory::None);
    // One cost and one A amount for each level from 1 to MaxLevel, so a lookup at level - 1 stays
    // inside both lists.
    EXPECT_EQ(static_cast<int>(info.CardCosts.size()), info.MaxLevel);
    EXPECT_EQ(static_cast<int>(info.BonusAmountA.size()), info.MaxLevel);
    EXPECT_EQ(info.CurrentLevel(), 0);
  }
}

TEST_F(RaidCardModelTest, CopiesUnlockOnlyTheFirstTimeAndRaiseTheirEvents) {
  // Both handlers write into one list, so the comparison below also fixes the order: the added
  // event comes before the level event.
  std::vector<std::string> events;
  auto added = cards->RaidCardsAddedDelegate.Connect(
      [&](RaidCardID id, int n) { events.push_back("added " + std::string(EnumName(id)) + " " + std::to_string(n)); });
  auto up = cards->RaidCardLevelUpDelegate.Connect([&](RaidCardID id, int from, int to) {
    events.push_back("level " + std::string(EnumName(id)) + " " + std::to_string(from) + ">" + std::to_string(to));
  });
  cards->AddRaidCards(RaidCardID::MoonBeam, 3);
  const RaidCardInfo* moon = cards->GetRaidCardInfo(RaidCardID::MoonBeam, true);
  EXPECT_EQ(moon->CurrentLevel(), 1);
  EXPECT_EQ(moon->CollectedCards(), 3);
  EXPECT_EQ(moon->cardsSpentServer, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"added MoonBeam 3", "level MoonBeam 0>1"}));
  events.clear();
  // Zero copies change nothing; copies to a card the server locked again leave it locked.
  cards->AddRaidCards(RaidCardID::MoonBeam, 0);
  EXPECT_TRUE(events.empty());
  RaidCardInfo* rust = cards->GetRaidCardInfo(RaidCardID::Rust, true);
  // The unlock depends on the copies received so far, not on the level. With 2 already received,
  // one more copy is not the first, and the card stays at level 0.
  rust->cardsReceivedServer = 2;
  cards->AddRaidCards(RaidCardID::Rust, 1);
  EXPECT_EQ(rust->CurrentLevel(), 0);
}

TEST_F(RaidCardModelTest, LevelsReadClampedAndBoostsStopAtTheMaximum) {
  RaidCardInfo* moon = cards->GetRaidCardInfo(RaidCardID::MoonBeam, true);
  // The levels to go and the full flag follow the stored level without the boost: 19 stored with a
  // boost of 5 is capped at 20 when boosted, yet still has 1 level to go. A locked card, stored as
  // 0, gains nothing from a boost of 3.
  struct Case {
    int stored, boost, current, boosted, toGo;
    bool full;
  } cases[] = {
      {0, 3, 0, 0, 20, false},
      {4, 2, 4, 6, 16, false},
      {19, 5, 19, 20, 1, false},
      {27, 0, 20, 20, 0, true},  // a stored level beyond the maximum reads as the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The field holds the raw number and CurrentLevel() is the clamped reading of it. Writing the
    // field directly is what lets the last case store 27 for a card that ends at 20.
    moon->currentLevel = c.stored;
    EXPECT_EQ(moon->CurrentLevel(), c.current);
    EXPECT_EQ(moon->GetLevelWithBoost(c.boost), c.boosted);
    EXPECT_EQ(moon->GetTotalLevelsUntilMaxUpgrade(), c.toGo);
    EXPECT_EQ(moon->IsFullyUpgraded(), c.full);
  }
  // Below level 1 the level-1 amount; beyond the list the last.
  EXPECT_EQ(moon->GetBonusAmountA(0), moon->BonusAmountA.front());
  EXPECT_EQ(moon->GetCardCosts(99), moon->CardCosts.back());
}

TEST_F(RaidCardModelTest, DecksFollowTheRaidLevelAndAlwaysLeaveOne) {
  ServerVarsModel::maxDeckSlots = 3;
  // The smaller of the raid level's count and the server's limit wins: 5000 xp allows 5 decks, but
  // a limit of 2 gives 2. A limit of 0 still leaves one deck.
  struct Case {
    double xp;
    int maxDecks;  // server variable
    int decks;
  } cases[] = {{0, 24, 3}, {5000, 24, 5}, {5000, 2, 2}, {5000, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xp << " xp, maxRaidDecks " << c.maxDecks);
    // MaxRaidDecks depends on both this variable and the raid level, so both are set before it is
    // read.
    ServerVarsModel::maxRaidDecks = c.maxDecks;
    traits->SetPlayerExp(c.xp);
    cards->SetNumDecks(cards->MaxRaidDecks());
    EXPECT_EQ(cards->DeckCount(), c.decks);
  }
  // Asking for none keeps one; lowering the count with the last deck active needs no switch.
  ServerVarsModel::maxRaidDecks = 24;
  cards->SetNumDecks(3);
  cards->SwitchActiveDeck(2);
  int switches = 0;
  // Connected after the move to index 2, so that switch is not counted. Shrinking to 2 decks
  // removes that index and pulls the active one back to 1, and the count must still be 0.
  auto switched = cards->OnDeckSwitched.Connect([&](RaidSkillDeck*, RaidSkillDeck*) { ++switches; });
  cards->SetNumDecks(2);
  EXPECT_EQ(cards->ActiveDeckIndex, 1);
  EXPECT_EQ(switches, 0);
  cards->SetNumDecks(0);
  EXPECT_EQ(cards->DeckCount(), 1);
}

TEST_F(RaidCardModelTest, ANewPlayerHasADeckForEachStarterCard) {
  // Set up before the first call of the test body, so an error logged at any later step counts
  // against the zero expected at the end.
  testing_support::LogCapture logs;
  ServerVarsModel::maxRaidDecks = 24;
  // At 0 xp the raid level allows 3 decks, just enough for one starter card in each.
  traits->SetPlayerExp(0);
  cards->SetNumDecks(cards->MaxRaidDecks());
  const RaidCardID starters[] = {RaidCardID::MoonBeam, RaidCardID::BurningAttack, RaidCardID::RazorWind};
  for (RaidCardID id : starters) cards->AddRaidCards(id, 1);
  // The flag is the request for starter decks. SetStarterDecks puts starter i into slot 0 of deck
  // i and leaves the flag false.
  cards->shouldSetStarterDeck = true;
  cards->SetStarterDecks();
  ASSERT_EQ(cards->DeckCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cards->GetDeckByIndex(i)->GetRaidSkillBySlot(0), starters[i]);
  }
  EXPECT_FALSE(cards->shouldSetStarterDeck);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

TEST_F(RaidCardModelTest, ResizingADeckKeepsTheFirstSlotsAndClampsItsCount) {
  ServerVarsModel::maxDeckSlots = 3;
  traits->SetPlayerExp(1e6);  // 5 slots a deck at the top level, capped at 3
  RaidSkillDeck deck(3);
  deck.EquipRaidCard(RaidCardID::MoonBeam, 0);
  deck.EquipRaidCard(RaidCardID::RazorWind, 2);
  deck.EquipRaidCard(RaidCardID::Fuse, 3);  // no such slot: nothing changes
  EXPECT_EQ(deck.EquippedSkillCount(), 2);
  // The deck going in is MoonBeam, None, RazorWind. Cut to 2 slots it ends in None; asked for 0 it
  // keeps one slot with MoonBeam; asked for 9 it stops at the capped 3 with RazorWind still last.
  struct Case {
    int asked, slots;
    RaidCardID last;
  } cases[] = {{2, 2, RaidCardID::None}, {0, 1, RaidCardID::MoonBeam}, {9, 3, RaidCardID::RazorWind}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Each case resizes its own copy, because cutting slots drops the cards in them and the last
    // case needs RazorWind still in slot 2.
    RaidSkillDeck copy = deck;
    copy.SetDeckSlots(c.asked);
    EXPECT_EQ(copy.NumEquippedCardIDs(), c.slots);
    EXPECT_EQ(copy.GetRaidSkillBySlot(c.slots - 1), c.last);
    EXPECT_EQ(copy.GetRaidSkillBySlot(0), RaidCardID::MoonBeam);
  }
}

TEST_F(RaidCardModelTest, TheLevelMapCountsMagicPotionAndLevelZeroAsOne) {
  cards->AddRaidCards(RaidCardID::MoonBeam, 1);
  // Receiving a first copy only reaches level 1, so the level is written into the record to tell
  // MoonBeam's own levels from the potion's extra.
  cards->GetRaidCardInfo(RaidCardID::MoonBeam, true)->currentLevel = 2;
  cards->AddRaidCards(RaidCardID::MagicPotion, 1);  // level 1, shares half a level: 1 extra
  RaidSkillDeck deck(3);
  deck.EquipRaidCard(RaidCardID::MoonBeam, 0);
  deck.EquipRaidCard(RaidCardID::MagicPotion, 1);
  deck.EquipRaidCard(RaidCardID::Fuse, 2);  // never received: counts as level 1, plus the potion's
  // The potion's extra level goes to the other cards and not to itself: MoonBeam is 2 + 1 = 3,
  // MagicPotion stays at 1, and Fuse is 1 + 1 = 2.
  const std::map<RaidCardID, int> levels = deck.GetLevelDict(RaidType::Clan, 0);
  EXPECT_EQ(levels.at(RaidCardID::MoonBeam), 3);
  EXPECT_EQ(levels.at(RaidCardID::MagicPotion), 1);
  EXPECT_EQ(levels.at(RaidCardID::Fuse), 2);
}

TEST_F(RaidCardModelTest, TheSeasonsBoostAddsLevelsInClanFightsFromTheRaidLevelItNames) {
  // Kept so that the end of the test can put the static variable back; the card fixture itself
  // restores just the two deck limits. The checks in between are EXPECTs, so a failed one still
  // reaches that line.
  const int minLevel = ServerVarsModel::SeasonBoostMinRaidLevel;
  EXPECT_EQ(minLevel, 50);
  RaidMasterTierModel* tier = Make<RaidMasterTierModel>("RaidMasterTierModel");
  const DateTime now = ZVTime::currentTimeUTC();
  // The start and end are set around the current time, so the season is running on whatever day
  // the test runs.
  tier->CurrentSeason.UpdateInfo(4, 2, now.AddDays(-1), now.AddDays(20));
  tier->allRaidCardBoost = {{RaidCardID::MoonBeam, 3}, {RaidCardID::MagicPotion, 4}};
  cards->AddRaidCards(RaidCardID::MoonBeam, 1);
  cards->AddRaidCards(RaidCardID::MagicPotion, 1);
  cards->GetRaidCardInfo(RaidCardID::MagicPotion, true)->currentLevel = 3;
  RaidSkillDeck deck(2);
  deck.EquipRaidCard(RaidCardID::MoonBeam, 0);
  deck.EquipRaidCard(RaidCardID::MagicPotion, 1);
  // The deck share for MoonBeam comes from the potion at level 3. With no season levels it is
  // ceil(0.5 x 3) = 2. In the boosted clan fight the potion counts as 3 + 4 = 7, so the share is
  // ceil(3.5) = 4, and with MoonBeam's own 3 season levels the total is 7.
  struct Case {
    const char* name;
    int minRaidLevel;  // server variable
    double raidXp;     // 33540 reaches raid level 40, the last row
    RaidType type;
    int moonSeason, potionSeason;
    int moonFromDeck;  // ceil(0.5 x the potion's level with its season levels, at most 15)
  };
  // Only the second row gets season levels. Each other row differs from it in a single input (the
  // level needed, the kind of fight or the xp), so each condition is shown to matter on its own.
  const Case cases[] = {
      {"below the raid level the boosts need", 50, 33540, RaidType::Clan, 0, 0, 2},
      {"at it, in a clan fight", 40, 33540, RaidType::Clan, 3, 4, 4},
      {"a practice fight has no season", 40, 33540, RaidType::Practice, 0, 0, 2},
      {"a raid level under it", 40, 0, RaidType::Clan, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::SeasonBoostMinRaidLevel = c.minRaidLevel;
    traits->SetPlayerExp(c.raidXp);
    EXPECT_EQ(cards->GetExtraCardLevelsFromSeason(c.type, RaidCardID::MoonBeam), c.moonSeason);
    EXPECT_EQ(cards->GetExtraCardLevelsFromSeason(c.type, RaidCardID::MagicPotion), c.potionSeason);
    EXPECT_EQ(cards->GetExtraCardLevelsFromSeason(c.type, RaidCardID::Fuse), 0) << "not boosted";
    EXPECT_EQ(cards->GetExtraCardLevelsFromDeck(c.type, deck, RaidCardID::MoonBeam), c.moonFromDeck);
    EXPECT_EQ(cards->GetTotalExtraCardLevels(deck, c.type, RaidCardID::MoonBeam),
              c.moonSeason + c.moonFromDeck);
  }
  tier->CurrentSeason.UpdateInfo(4, 2, now.AddDays(-20), now.AddDays(-1));
  EXPECT_EQ(cards->GetExtraCardLevelsFromSeason(RaidType::Clan, RaidCardID::MoonBeam), 0)
      << "the season has ended";
  ServerVarsModel::SeasonBoostMinRaidLevel = minLevel;
  // This model is not among the four that the fixture's TearDown destroys, so the test removes its
  // game object itself. Left alive, it could still hand its season boosts to later tests.
  platform::GameObject::DestroyImmediate(tier->gameObject());
}

TEST_F(RaidCardModelTest, AFightPostsTheDecksBonusesAndTakesThemBack) {
  cards->AddRaidCards(RaidCardID::MoonBeam, 1);
  cards->AddRaidCards(RaidCardID::MentalFocus, 1);
  const RaidCardInfo* moon = cards->GetRaidCardInfo(RaidCardID::MoonBeam, true);
  const RaidCardInfo* focus = cards->GetRaidCardInfo(RaidCardID::MentalFocus, true);
  // Read before the fight starts. The checks use the difference from these values, so shares
  // already posted under the same bonus types do not disturb them.
  const double chestBefore = static_cast<double>(bonuses->GetBonus(moon->BonusTypeB));
  const double supportBefore = static_cast<double>(bonuses->GetBonus(focus->BonusTypeC));
  const double focusABefore = static_cast<double>(bonuses->GetBonus(focus->BonusTypeA));
  // The fight is announced through a static delegate and nothing is called on the card model, so
  // the bonuses can only come from handlers connected to it. Both cards are at level 1 and the
  // deck has no MagicPotion, so the level 1 amounts are expected.
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(
      true, RaidDeckCards{RaidCardID::MoonBeam, RaidCardID::MentalFocus}, RaidType::Practice);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(moon->BonusTypeB)) - chestBefore, moon->GetBonusAmountB(1), 1e-9);
  // C is one amount for the card whatever its level, while B above is looked up by level.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(focus->BonusTypeC)) - supportBefore, focus->BonusAmountC, 1e-9);
  // A support card's A comes from its effect in the fight, not from the fight's start.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(focus->BonusTypeA)), focusABefore, 1e-9);
  // The same deck with false ends the fight. Both totals must return to where they began, or the
  // leftover would be added again with each further fight.
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(false, RaidDeckCards{RaidCardID::MoonBeam, RaidCardID::MentalFocus},
                                                                 RaidType::Practice);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(moon->BonusTypeB)), chestBefore, 1e-9);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(focus->BonusTypeC)), supportBefore, 1e-9);
}

TEST_F(RaidCardModelTest, ACardListThatLocksACardEmptiesItsSlotsInEveryDeck) {
  ServerVarsModel::maxRaidDecks = 24;
  traits->SetPlayerExp(5000);
  cards->SetNumDecks(cards->MaxRaidDecks());
  // An ASSERT, because the test indexes decks[1] further down and must stop if that deck does not
  // exist.
  ASSERT_GE(cards->DeckCount(), 2);
  cards->SyncCards({});
  Frame();
  Answer(200, Json{{"cards", Json::array({Entry("MoonBeam", 2, 3, 1), Entry("Fuse", 1, 1, 0)})}});
  cards->decks[0].EquipRaidCard(RaidCardID::MoonBeam, 0);
  cards->decks[1].EquipRaidCard(RaidCardID::MoonBeam, 0);
  cards->decks[1].EquipRaidCard(RaidCardID::Fuse, 1);
  // The two handlers are connected after the first list was answered, so what they record comes
  // from the second list alone.
  std::set<RaidCardID> changed;
  int validated = 0;
  auto info = cards->RaidCardInfoChangedDelegate.Connect([&](const std::set<RaidCardID>& ids) { changed = ids; });
  auto valid = cards->RaidDecksValidatedDelegate.Connect([&] { ++validated; });
  // The server's list no longer holds MoonBeam: it goes back to level 0 and out of both decks.
  cards->SyncCards([this] { cards->ValidateDecks(); });
  Frame();
  Answer(200, Json{{"cards", Json::array({Entry("Fuse", 1, 1, 0)})}});
  // Changed counts against fresh records: the cards the list holds away from level 0.
  EXPECT_EQ(changed, (std::set<RaidCardID>{RaidCardID::Fuse}));
  EXPECT_EQ(validated, 1);
  EXPECT_FALSE(cards->decks[0].IsCardEquipped(RaidCardID::MoonBeam));
  EXPECT_FALSE(cards->decks[1].IsCardEquipped(RaidCardID::MoonBeam));
  EXPECT_TRUE(cards->decks[1].IsCardEquipped(RaidCardID::Fuse));
}

TEST_F(RaidCardModelTest, ASecondCardListWhileOneRunsSendsNothingButIsAnswered) {
  int first = 0, second = 0;
  cards->SyncCards([&] { ++first; });
  // Both calls come before the frame in which the request is sent, so they share one request. Each
  // callback is kept until the reply, which then runs both of them once.
  cards->SyncCards([&] { ++second; });
  Frame();
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(first + second, 0);
  Answer(200, Json{{"cards", Json::array({Entry("MoonBeam", 1, 1, 0)})}});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(cards->GetRaidCardInfo(RaidCardID::MoonBeam, true)->Unlocked());
}

TEST_F(RaidCardModelTest, ARefusedUpgradeLeavesTheCountersAsTheServerHasThem) {
  // Locally MoonBeam has 5 copies received and none spent, more than the 1 the server will report.
  // The client therefore lets the upgrade through, and the refusal has to come from the reply.
  cards->LoadCardsFromDict(Json{{"cards", Json::array({Entry("MoonBeam", 1, 5, 0)})}}, true);
  bool succeeded = false;
  controller->TryUpgradeRaidSkill(RaidCardID::MoonBeam, true, [&] { succeeded = true; });
  // An ASSERT, because the next line calls back() on the request list, which is undefined when the
  // list is empty.
  ASSERT_EQ(Requests(), 1u);
  const std::string sent = transport->requests.back().body.value_or("");
  EXPECT_NE(sent.find("\"quantity\":2"), std::string::npos) << sent;
  // The server counted fewer copies: its counters come back with the refusal.
  Json extra{{"desync_card_currency", true},
             {"cards", Json::array({Entry("MoonBeam", 1, 1, 0)})},
             {"raid_wildcards_received", 0},
             {"raid_wildcards_spent", 0}};
  // The refusal travels in a reply with status 200: the 409 sits inside "_error" in the body, and
  // "extra" carries the counters to take over. Success is therefore not decided by the transport
  // status alone.
  Answer(200, Json{{"_error", {{"http_code", 409}, {"message", "refused"}, {"extra", extra}}}});
  EXPECT_FALSE(succeeded);
  const RaidCardInfo* moon = cards->GetRaidCardInfo(RaidCardID::MoonBeam, true);
  EXPECT_EQ(moon->CollectedCards(), 1);
  EXPECT_EQ(moon->CurrentLevel(), 1);
  // And a fresh list was asked for.
  Frame();
  // The answered upgrade is the first of the two; the second is the card list, which is sent once
  // a frame has passed.
  EXPECT_EQ(Requests(), 2u);
}

TEST_F(RaidCardModelTest, AnAcceptedUpgradeTakesTheCardAndTheRaidXp) {
  cards->LoadCardsFromDict(Json{{"cards", Json::array({Entry("MoonBeam", 1, 3, 0)})}}, true);
  std::vector<int> levels;
  auto up = cards->RaidCardLevelUpDelegate.Connect([&](RaidCardID, int from, int to) { levels = {from, to}; });
  bool succeeded = false;
  controller->TryUpgradeRaidSkill(RaidCardID::MoonBeam, false, [&] { succeeded = true; });
  // The reply holds the card's whole new record, level 2 with 3 copies received and 2 spent, and
  // the level event reports the step from the local 1 to that 2. The 150 raid xp is enough for
  // raid level 2.
  Answer(200, Json{{"card", Entry("MoonBeam", 2, 3, 2)}, {"raid_xp_received", 150}});
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(traits->PlayerExp(), 150);
  EXPECT_EQ(traits->PlayerRaidLevel(), 2);
  // A locked card is refused on the client: nothing is sent.
  controller->TryUpgradeRaidSkill(RaidCardID::Fuse, false, {});
  EXPECT_EQ(Requests(), 1u);
}

TEST_F(RaidCardModelTest, SavedDecksLoadBackAndABadActiveIndexIsClamped) {
  ServerVarsModel::maxRaidDecks = 24;
  traits->SetPlayerExp(5000);
  cards->SetNumDecks(cards->MaxRaidDecks());
  cards->LoadCardsFromDict(Json{{"cards", Json::array({Entry("MoonBeam", 3, 4, 1)})}}, true);
  // Deck 1 and slot 1 rather than the first of each, so a load that lost the position would show.
  cards->decks[1].EquipRaidCard(RaidCardID::MoonBeam, 1);
  cards->SwitchActiveDeck(1);
  SaveDict<ISavableGlobal> save;
  cards->SaveToSaveDict(save);
  Json text = save.AsJson();
  // At 5000 xp there are 5 decks, so the highest index is 4 and a saved 77 has to load as 4.
  text["activeRaidDeck"] = 77;
  cards->LoadCardsFromDict(Json::object(), true);
  cards->LoadDecksFromDict(text);
  cards->LoadCardsFromDict(text, true);
  EXPECT_EQ(cards->decks[1].GetRaidSkillBySlot(1), RaidCardID::MoonBeam);
  EXPECT_EQ(cards->ActiveDeckIndex, cards->DeckCount() - 1);
  EXPECT_EQ(cards->GetRaidCardInfo(RaidCardID::MoonBeam, true)->CurrentLevel(), 3);
  // The server save names the cards.
  Json server = Json::object();
  cards->SaveToServer(server);
  // Keys count from zero like the indexes: slot 1 of decks[1] is written under "deck1" and
  // "slot1", with the card as its enum name rather than its number.
  EXPECT_EQ(server["raidCardDecks"]["deck1"]["slot1"], "MoonBeam");
  EXPECT_TRUE(server.contains("hasSetStarterDeck"));
}

}  // namespace
