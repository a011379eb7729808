// The two currency accounts on a real player model: each reads, spends, adds and syncs its own
// balance and tells it on its own event, leaving the other alone; without a player nothing is
// owned and nothing breaks.
#include "player/model/CurrencyAccount.h"

#include <gtest/gtest.h>

#include <optional>

#include "player/model/PlayerModelTestFixture.h"

namespace {

using Json = platform::Json;

struct AccountCase {
  const char* name;
  const CurrencyAccount& account;
  const CurrencyAccount& other;
  // The reply key that carries the balance.
  const char* syncKey;
  const char* sprite;
};

class CurrencyAccountTest : public player_test::PlayerFixture {
 protected:
  static std::vector<AccountCase> Cases() {
    return {{"relics", CurrencyAccount::Relics(), CurrencyAccount::SeasonalRelics(), "relics",
             "<sprite name=relic>"},
            {"seasonal relics", CurrencyAccount::SeasonalRelics(), CurrencyAccount::Relics(),
             "seasonal_relics", "<sprite name=seasonal_relic>"}};
  }
};

TEST_F(CurrencyAccountTest, EachAccountKeepsItsOwnBalanceAndEvent) {
  for (const AccountCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ZVDouble otherBefore = c.other.Balance();
    std::optional<ZVDouble> told, otherTold;
    platform::Connection mine = c.account.Changed()->Connect([&](ZVDouble v) { told = v; });
    platform::Connection theirs =
        c.other.Changed()->Connect([&](ZVDouble v) { otherTold = v; });

    c.account.Add(ZVDouble(50), false);
    EXPECT_EQ(c.account.Balance(), ZVDouble(50));
    EXPECT_TRUE(c.account.CanSpend(ZVDouble(50)));
    EXPECT_FALSE(c.account.CanSpend(ZVDouble(51)));
    EXPECT_FALSE(c.account.Spend(ZVDouble(51), true));
    told.reset();
    EXPECT_TRUE(c.account.Spend(ZVDouble(20), true));
    EXPECT_EQ(c.account.Balance(), ZVDouble(30));
    EXPECT_EQ(told, std::optional<ZVDouble>(ZVDouble(30)));
    // A quiet spend is told once afterwards.
    told.reset();
    EXPECT_TRUE(c.account.Spend(ZVDouble(10), false));
    EXPECT_FALSE(told.has_value());
    c.account.BroadcastChanged();
    EXPECT_EQ(told, std::optional<ZVDouble>(ZVDouble(20)));

    c.account.Sync(Json{{c.syncKey, 7}});
    EXPECT_EQ(c.account.Balance(), ZVDouble(7));
    EXPECT_EQ(c.account.TextSprite(), c.sprite);
    EXPECT_EQ(c.other.Balance(), otherBefore);
    EXPECT_FALSE(otherTold.has_value());
  }
}

TEST_F(CurrencyAccountTest, WithoutAPlayerNothingIsOwnedSpentOrTold) {
  platform::GameObject::DestroyImmediate(player->gameObject());
  player = nullptr;
  for (const AccountCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.account.Changed(), nullptr);
    c.account.Add(ZVDouble(5), false);
    c.account.Sync(Json{{c.syncKey, 7}});
    c.account.BroadcastChanged();
    EXPECT_EQ(c.account.Balance(), ZVDouble::Zero);
    EXPECT_FALSE(c.account.CanSpend(ZVDouble(1)));
    EXPECT_FALSE(c.account.Spend(ZVDouble(1), true));
  }
}

}  // namespace
