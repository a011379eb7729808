// The team-assault ticket choice over a boost table of 100, 200 and 300 tickets: capped by the
// tickets held, stepping a row at a time, and sent in whole hundreds.
#include "raid/modes/clan/ClanRaidTicketChoice.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"

namespace {

RaidTicketBoostInfo Table() {
  RaidTicketBoostInfo table;
  // The row of 0 tickets has an empty bonus, and the cases below expect 100, not 0, as the
  // cheapest boost.
  const InfoDoc doc = InfoDocs::ParseInfoDoc(
      "RaidTicketBoostInfo",
      "TicketAmount,BonusTier1\n0,\n100,AllRaidDamage:0.05\n200,AllRaidDamage:0.1\n"
      "300,AllRaidDamage:0.15\n");
  table.ParseInfoDoc(doc, {1});
  return table;
}

TEST(ClanRaidTicketChoiceTest, StepsBetweenRowsWithinTheTicketsHeld) {
  const RaidTicketBoostInfo table = Table();
  struct Step {
    const char* what;
    int held;
    int start;   // -1: the choice Begin makes
    int action;  // -1 decrease, +1 increase, 0 none
    // The amount chosen, the amount after rounding down to hundreds, and the tickets of the row
    // whose bonus applies: 250, 200 and 200 for a choice of 250.
    int boost, sent, bonusRow;
    bool canDecrease, canIncrease, affordable;
  };
  // The last amount still fits a 32-bit int, but a float would turn 2000000099 into 2000000128,
  // which rounds down to 2000000100 instead of 2000000000.
  const Step steps[] = {
      {"capped by 250 held", 250, -1, 0, 250, 200, 200, true, false, true},
      {"one step down from 250", 250, 250, -1, 150, 100, 100, true, true, true},
      {"one step down from 200", 250, 200, -1, 100, 100, 100, false, true, true},
      {"one step up from 100", 250, 100, +1, 200, 200, 200, true, true, true},
      {"up never passes the tickets held", 250, 200, +1, 250, 200, 200, true, false, true},
      {"too few tickets rise to the cheapest boost", 50, 0, 0, 100, 100, 100, false, false, false},
      {"a large amount is floored exactly", 2000000099, 2000000099, 0, 2000000099, 2000000000, 300,
       true, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ClanRaidTicketChoice choice;
    choice.table = &table;
    choice.tier = 1;
    choice.clanTickets = s.held;
    if (s.start < 0) {
      choice.Begin();
    } else {
      choice.boostTickets = s.start;
    }
    // Runs before the step, as the lower bound must hold first. With 50 held and a start of 0 the
    // choice rises to 100, more than the clan has, so CanAfford is false.
    choice.EnterTeamAssault();
    if (s.action < 0) choice.Decrease();
    // From 200 the next row would be 300, but the 250 tickets held cap the step.
    if (s.action > 0) choice.Increase();
    EXPECT_EQ(choice.boostTickets, s.boost);
    EXPECT_EQ(choice.FlooredBoostTickets(), s.sent);
    // Asserted rather than expected, because the next check dereferences the bonus.
    ASSERT_TRUE(choice.Bonus().has_value());
    EXPECT_EQ(choice.Bonus()->TicketAmount, s.bonusRow);
    EXPECT_EQ(!choice.DecreaseLimitReached(), s.canDecrease);
    EXPECT_EQ(!choice.IncreaseLimitReached(), s.canIncrease);
    EXPECT_EQ(choice.CanAfford(), s.affordable);
  }
}

// With the table left null, the 500 tickets held make no difference: Begin returns early and the
// cheapest boost is 0, so the choice stays at 0.
TEST(ClanRaidTicketChoiceTest, WithoutATableNothingIsSpentOrShown) {
  ClanRaidTicketChoice choice;
  choice.clanTickets = 500;
  choice.Begin();
  choice.EnterTeamAssault();
  EXPECT_EQ(choice.boostTickets, 0);
  EXPECT_EQ(choice.GetMinBoostedTicketCost(), 0);
  EXPECT_EQ(choice.GetTicketDelta(1), 0);
  EXPECT_FALSE(choice.Bonus().has_value());
}

}  // namespace
