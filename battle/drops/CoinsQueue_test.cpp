/*
 * Checks the coin queue by dropping or flying coins, stepping the engine and comparing the
 * player's gold before and after. The fixture's helpers list the coins now in play and count the
 * visible gold texts. Further cases cover pool reuse, taps and swipes, the Magnum Opus charge, the
 * mega coin and the coins' looks. Many tests loop over a table of cases on one fixture, so each
 * round has to collect its coins and measure gold from a fresh starting value.
 */
#include "battle/drops/CoinsQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BackgroundModel.h"
#include "battle/drops/CoinHUDScript.h"
#include "battle/drops/DropsTestFixture.h"
#include "battle/drops/MegaCoinParentScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"

namespace {

using platform::Vector3;

class CoinsTest : public drops_test::DropsFixture {
 protected:
  // Returns every live coin, not just the new ones, so callers that index the result need earlier
  // coins to be collected first.
  std::vector<CoinDroppedItem*> Drop(double amount, int count, Vector3 at = {0, 4, 0}) {
    coins->DropInGame(ZVDouble(amount), at, CoinDropSource::Gorak, count, false);
    return Live();
  }
  std::vector<CoinDroppedItem*> Live() const {
    std::vector<CoinDroppedItem*> live;
    // A used handle may yield no coin or one that is no longer spawned, so both are filtered out.
    for (const auto& handle : coins->usedObjects) {
      auto* coin = dynamic_cast<CoinDroppedItem*>(handle.Get());
      if (coin && coin->recycleState == RecycleState::Spawned) live.push_back(coin);
    }
    return live;
  }
  // Counts active text objects only, since a handle can still be listed while its object is
  // inactive.
  int ShownTexts() const {
    int shown = 0;
    for (const auto& handle : texts->usedObjects) {
      if (FadingText* text = handle.Get(); text && text->gameObject()->activeSelf()) ++shown;
    }
    return shown;
  }
  void RunUntilBounced(CoinDroppedItem* coin) {
    // ASSERT_TRUE needs a void function, and when it fails it leaves only this helper; the calling
    // test carries on.
    ASSERT_TRUE(engine_.RunUntil([coin] { return coin->bounceCount >= 1; }, 120));
  }
};

// Splits 10 gold over 3 coins, about 3.333 each, so the sum is compared with a small tolerance.
TEST_F(CoinsTest, CoinsCreditTheirGoldOnceWhenTheyArrive) {
  const double before = Gold();
  std::vector<CoinDroppedItem*> dropped = Drop(10, 3);
  ASSERT_EQ(dropped.size(), 3u);
  for (CoinDroppedItem* coin : dropped)
    EXPECT_NEAR(static_cast<double>(coin->value), 10.0 / 3, 1e-9);
  Run(0.5);
  EXPECT_EQ(Gold(), before) << "gold is credited on arrival, not at the drop";
  Run(6);  // collected by themselves within 3 s, then a flight of at most 2 s
  EXPECT_NEAR(Gold() - before, 10, 1e-9);
  EXPECT_TRUE(Live().empty());
  // The extra time shows that no coin pays a second time after landing.
  Run(3);
  EXPECT_NEAR(Gold() - before, 10, 1e-9);
}

// Each of the 4 coins carries 100. Those lying down show a text when they are collected, which
// makes 4; those in flight are no longer on the ground, so the return handler adds none.
TEST_F(CoinsTest, CollectingEverythingCreditsOnceWhetherCoinsLieOrFly) {
  struct Case {
    const char* name;
    bool inFlight;
    int expectedTexts;  // coins still on the battlefield show their gold where they lie
  };
  const Case cases[] = {{"lying on the battlefield", false, 4}, {"in flight", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = Gold();
    std::vector<CoinDroppedItem*> dropped = Drop(400, 4);
    if (c.inFlight) {
      for (CoinDroppedItem* coin : dropped) coin->Collect();
      for (CoinDroppedItem* coin : dropped) ASSERT_TRUE(coin->isFlying);
      Run(0.1);
      texts->RecycleAll();  // the take-off texts are not what this case counts
    }
    CoinsQueue::CollectAllItems();
    EXPECT_NEAR(Gold() - before, 400, 1e-9);
    EXPECT_EQ(ShownTexts(), c.expectedTexts);
    EXPECT_TRUE(Live().empty());
    Run(4);  // a flight cut short must not land later and pay again
    EXPECT_NEAR(Gold() - before, 400, 1e-9);
    // Nothing is live any more, so a second collection must leave the gold unchanged.
    CoinsQueue::CollectAllItems();
    EXPECT_NEAR(Gold() - before, 400, 1e-9);
    texts->RecycleAll();
  }
}

// The pool is limited to 3 coins worth 10 each. A fourth drop has to reuse the oldest, whose 10 is
// paid at once; the two remaining tens and the new 5 bring the total to 35.
TEST_F(CoinsTest, AFullPoolCreditsItsOldestCoinBeforeReusingIt) {
  coins->objectCount = 3;
  const double before = Gold();
  Drop(30, 3);
  EXPECT_EQ(Gold(), before);
  Drop(5, 1);
  EXPECT_NEAR(Gold() - before, 10, 1e-9) << "the reused coin paid its own gold first";
  Run(6);
  EXPECT_NEAR(Gold() - before, 35, 1e-9);
}

// The requested count is capped by the whole gold, so 7.9 gold becomes 7 coins of about 1.129 each
// and no fraction is lost. When no coin drops, nothing is credited either.
TEST_F(CoinsTest, TheAmountDecidesHowManyCoinsDrop) {
  struct Case {
    const char* name;
    double amount;
    int requested;
    bool oneCoinMode;
    int expectedCoins;
  };
  const Case cases[] = {
      {"fewer whole gold than coins", 7.9, 10, false, 7},
      {"less than one gold", 0.5, 10, false, 0},
      {"no coins asked", 100, 0, false, 0},
      {"one-coin option", 100, 10, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options->oneCoinModeEnabled = c.oneCoinMode;
    const double before = Gold();
    std::vector<CoinDroppedItem*> dropped = Drop(c.amount, c.requested);
    ASSERT_EQ(static_cast<int>(dropped.size()), c.expectedCoins);
    // With no coins expected the body does not run, so the division by expectedCoins never meets a
    // zero.
    for (CoinDroppedItem* coin : dropped) {
      EXPECT_NEAR(static_cast<double>(coin->value), c.amount / c.expectedCoins, 1e-9);
    }
    CoinsQueue::CollectAllItems();
    EXPECT_NEAR(Gold() - before, c.expectedCoins > 0 ? c.amount : 0, 1e-9);
  }
}

// No engine step lies between Collect and the check, so the gold must be paid inside the call
// itself, without a flight.
TEST_F(CoinsTest, LowPowerModeCreditsACollectedCoinInTheSameFrame) {
  options->lowSettingsMode = true;
  const double before = Gold();
  std::vector<CoinDroppedItem*> dropped = Drop(50, 1);
  ASSERT_EQ(dropped.size(), 1u);
  dropped[0]->Collect();
  EXPECT_NEAR(Gold() - before, 50, 1e-9);
  EXPECT_FALSE(dropped[0]->isFlying);
}

// Tries the touch in three states: ended before the bounce, moved after it, and ended after it.
// Only the last may start a flight, whose length must lie within the coin's own limits.
TEST_F(CoinsTest, ATapCollectsACoinOnlyAfterItsFirstBounce) {
  CoinDroppedItem* coin = Drop(20, 1).at(0);
  coin->TouchHandler(0, TouchType::Ended, coin->transform()->position());
  EXPECT_TRUE(coin->onGround) << "before the first bounce a tap does nothing";
  RunUntilBounced(coin);
  coin->TouchHandler(0, TouchType::Moved, coin->transform()->position());
  EXPECT_TRUE(coin->onGround) << "only the touch's end collects";
  coin->TouchHandler(0, TouchType::Ended, coin->transform()->position());
  EXPECT_FALSE(coin->onGround);
  EXPECT_TRUE(coin->isFlying);
  EXPECT_GE(coin->flightDuration(), coin->minTimeToMove);
  EXPECT_LE(coin->flightDuration(), coin->maxTimeToMove);
}

TEST_F(CoinsTest, ASwipeCollectsBouncedCoinsNearItOnly) {
  CoinDroppedItem* coin = Drop(20, 1).at(0);
  coin->SwipeHandler(coin->transform()->position());
  EXPECT_TRUE(coin->onGround) << "before the first bounce a swipe leaves it";
  RunUntilBounced(coin);
  const Vector3 here = coin->transform()->position();
  coin->SwipeHandler({here.x + 1.5f, here.y, 0});
  EXPECT_TRUE(coin->onGround) << "1.5 units away is too far";
  // 1.0 across and 0.9 up is about 1.35 units away, inside the reach that 1.5 units exceeded.
  coin->SwipeHandler({here.x + 1.0f, here.y + 0.9f, 0});
  EXPECT_FALSE(coin->onGround);
}

// Covers the start of a drop over many random draws, then the time line of one coin: at rest by
// 1.9 s and gone by 3.1 s.
TEST_F(CoinsTest, DroppedCoinsStartAboveTheGroundMoveSidewaysAndRestBeforeCollectingThemselves) {
  const float ground = BackgroundModel::GetGroundPos().y + DroppedItem::GROUND_OFFSET +
                       DroppedItem::SMALL_COIN_OFFSET;
  for (int i = 0; i < 20; ++i) {
    // The spawn point lies far below the ground, so the coin has to be lifted to one unit above
    // its resting height.
    CoinDroppedItem* coin = Drop(1, 1, {0, -50, 0}).at(0);
    EXPECT_FLOAT_EQ(coin->transform()->position().y, ground + 1);
    // The sideways speed may point either way, hence the absolute value.
    EXPECT_GE(std::abs(coin->velocity.x), 2.5f);
    EXPECT_GE(coin->velocity.y, DroppedItem::MIN_DROP_Y);
    // Emptying the field each round keeps index 0 pointing at the coin just dropped.
    CoinsQueue::CollectAllItems();
  }
  CoinDroppedItem* coin = Drop(1, 1).at(0);
  Run(1.9);
  EXPECT_TRUE(coin->onGround);
  EXPECT_FLOAT_EQ(coin->transform()->position().y, ground) << "it has come to rest";
  Run(1.2);
  EXPECT_FALSE(coin->onGround) << "collected by itself within 3 s";
}

// What each coin did, in spawn order: the frame it left the ground, its timer then, and the
// flight it drew (the draws follow the order the coins took off in).
struct Takeoff {
  // Stays -1 until the coin has left the ground.
  int frame = -1;
  float timer = 0;
  float duration = 0;
  Vector3 p1, p2;
};

// Runs each case twice from the same random seed, once with the pool switched off and once with it
// on, and demands identical take-offs. Handing the timers of resting coins to the pool must
// therefore change neither the frame, nor the order, nor the number of random draws.
TEST_F(CoinsTest, RestingCoinsCollectThemselvesInTheFrameAndOrderOfCoinsSteppingThemselves) {
  struct Case {
    const char* name;
    // The list is cycled by frame number; a step of 0 stands for a pause in which no time passes.
    std::vector<double> dts;  // repeated over the run
    int count;
    int tapAt;      // the frame a tap collects the third coin, or -1
    int collectAt;  // the frame everything is collected and as many dropped again, or -1
    int poolOffAt;  // the frame the pool is switched off (it hands the timers back), or -1
  };
  const Case cases[] = {
      {"even frames", {1.0 / 60}, 12, -1, -1, -1},
      {"long frames", {1.0 / 30}, 12, -1, -1, -1},
      {"uneven frames with pauses", {0.016, 0.034, 0.0071, 0, 0.05, 1.0 / 60}, 20, -1, -1, -1},
      {"a tap on a resting coin", {1.0 / 60}, 8, 150, -1, -1},
      {"collected while resting, dropped again", {0.016, 0.021}, 8, -1, 140, -1},
      {"the pool switched off while coins rest", {1.0 / 60}, 12, -1, -1, 140},
  };
  // The plain computation: with its pool switched off, no coin hands its timer over. Each run
  // has a new pool, so its coins take their turns in the same order.
  auto run = [this](const Case& c, bool pooled, std::vector<Takeoff>& out, uint32_t& next) {
    // The old queue goes at once, so the new one starts with a fresh pool and nothing left over
    // from the previous run.
    platform::GameObject::DestroyImmediate(coins->gameObject());
    coins = MakeQueue<CoinsQueue>("CoinsQueue", coinPoolSize);
    coins->SetEnabled(pooled);
    // Both runs must start from the same generator state, or their drops and flights could not be
    // compared.
    ZVTool::SharedRandom().seed(5);
    std::vector<CoinDroppedItem*> live = Drop(100, c.count);
    out.assign(live.size(), {});
    size_t rested = 0;
    for (int frame = 0; frame < 500; ++frame) {
      if (frame == c.tapAt) live.at(2)->TouchHandler(0, TouchType::Ended, {});
      if (frame == c.poolOffAt) coins->SetEnabled(false);
      if (frame == c.collectAt) {
        // Coins still on the ground are marked as leaving in this frame, while those that already
        // took off keep their recorded frame.
        for (Takeoff& t : out) t.frame = t.frame < 0 ? frame : t.frame;  // settled on the spot
        CoinsQueue::CollectAllItems();
        live = Drop(100, c.count);
        // The second drop gets its own entries after the first: 8 coins dropped twice make 16
        // entries.
        out.resize(out.size() + live.size());
      }
      engine_.Step(1, c.dts[static_cast<size_t>(frame) % c.dts.size()]);
      // Keeps the highest number of resting coins seen in any frame, as the count falls back once
      // they take off.
      rested = std::max(rested, coins->RestingCount());
      // The live coins always own the last entries, so with 16 entries and 8 live coins the base
      // is 8; before a second drop it is 0.
      const size_t base = out.size() - live.size();
      for (size_t i = 0; i < live.size(); ++i) {
        const CoinDroppedItem& coin = *live[i];
        Takeoff& t = out[base + i];
        // Records each coin once, in the first frame after which it is off the ground.
        if (t.frame >= 0 || coin.onGround) continue;
        t = {frame, coin.autoCollectTimer, coin.flightDuration(), coin.p1, coin.p2};
      }
    }
    // Guards the comparison itself: if no coin ever rested in the pooled run, the two runs would
    // match without testing anything.
    EXPECT_EQ(rested > 0, pooled) << "coins lying still rest only with their pool";
    // One more draw exposes the generator's position; it would differ if one run had drawn more
    // often than the other.
    next = static_cast<uint32_t>(ZVTool::SharedRandom()());
    CoinsQueue::CollectAllItems();
    texts->RecycleAll();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Takeoff> plain, pooled;
    uint32_t plainNext = 0, pooledNext = 0;
    run(c, false, plain, plainNext);
    run(c, true, pooled, pooledNext);
    ASSERT_EQ(pooled.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      SCOPED_TRACE("coin " + std::to_string(i));
      // Without this check a coin that never took off in either run would match as -1 against -1.
      EXPECT_GE(plain[i].frame, 0);
      EXPECT_EQ(pooled[i].frame, plain[i].frame);
      // Exact equality is intended for timers, durations and points, so even a difference in
      // rounding between the two runs fails.
      EXPECT_EQ(pooled[i].timer, plain[i].timer);
      EXPECT_EQ(pooled[i].duration, plain[i].duration);
      EXPECT_EQ(pooled[i].p1, plain[i].p1);
      EXPECT_EQ(pooled[i].p2, plain[i].p2);
    }
    EXPECT_EQ(pooledNext, plainNext) << "as many draws in all";
  }
}

// Counts the texts shown at take-off, one for each of the 3 coins. Collecting the coins and
// recycling the texts lets the second round count from zero.
TEST_F(CoinsTest, CollectedCoinsShowTheirGoldUnlessTheOptionIsOff) {
  for (bool textOff : {false, true}) {
    SCOPED_TRACE(textOff ? "coin text off" : "coin text on");
    options->coinTextOff = textOff;
    std::vector<CoinDroppedItem*> dropped = Drop(30, 3);
    for (CoinDroppedItem* coin : dropped) coin->Collect();
    EXPECT_EQ(ShownTexts(), textOff ? 0 : 3);
    CoinsQueue::CollectAllItems();
    texts->RecycleAll();
  }
}

// The charge of 0.35 is divided among 5 coins, 0.07 each, and adds up to 0.35 again on collection.
// Splash kills charge nothing, yet their coins are still reported. The 50 gold is paid unless
// Magnum Opus runs without the bonus.
TEST_F(CoinsTest, CollectedCoinsChargeTheGunAndPayUnlessMagnumOpusRuns) {
  struct Case {
    const char* name;
    bool running;
    bool keepsGold;
    CoinDropSource source;
    float chargePerCoin;
  };
  const Case cases[] = {
      {"a kill's coins", true, false, CoinDropSource::Gorak, 0.35f / 5},
      {"a splash kill's coins", true, false, CoinDropSource::GorakSplash, 0},
      {"with the bonus that keeps the gold", true, true, CoinDropSource::Gorak, 0.35f / 5},
      {"in the normal mode", false, false, CoinDropSource::Gorak, 0.35f / 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float charge = 0;
    int reported = 0;
    DropsHooks& hooks = DropsHooks::Get();
    hooks.isMagnumOpusUnlocked = [] { return true; };
    hooks.isMagnumOpusRunning = [&c] { return c.running; };
    hooks.hasMagnumOpusRemoveGoldDrainBonus = [&c] { return c.keepsGold; };
    // This callback refers to variables of the current round, so each round installs a new one
    // before it drops coins.
    hooks.coinCollected = [&](float added, const ZVDouble&) {
      charge += added;
      ++reported;
    };
    const double before = Gold();
    coins->DropInGame(ZVDouble(50), {0, 4, 0}, c.source, 5, false);
    for (CoinDroppedItem* coin : Live()) EXPECT_FLOAT_EQ(coin->GoldChargeValue, c.chargePerCoin);
    CoinsQueue::CollectAllItems();
    EXPECT_EQ(reported, 5) << "each coin once";
    EXPECT_NEAR(charge, c.chargePerCoin * 5, 1e-6);
    EXPECT_NEAR(Gold() - before, !c.running || c.keepsGold ? 50 : 0, 1e-9);
  }
}

// The 60 gold flies as 10 coins of 6. They are in flight from the start and were never dropped, so
// neither the take-off nor the return shows a text.
TEST_F(CoinsTest, CoinsFlownInGoStraightToTheCounterAndPayOnArrival) {
  const double before = Gold();
  coins->FlyInGame(ZVDouble(60), {1, 2, 0}, CoinDropSource::PetHOM, 10);
  std::vector<CoinDroppedItem*> flying = Live();
  ASSERT_EQ(flying.size(), 10u);
  for (CoinDroppedItem* coin : flying) {
    EXPECT_TRUE(coin->isFlying);
    EXPECT_FALSE(coin->wasDroppedIn);
  }
  EXPECT_EQ(ShownTexts(), 0) << "coins flown in show no take-off text";
  // Slightly longer than the longest flight of 2 s, so every coin has landed.
  Run(2.2);
  EXPECT_NEAR(Gold() - before, 60, 1e-9);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the mega coin test a suite name of its own.
class MegaCoinTest : public CoinsTest {};

// A count of 3 bursts into 15 coins, 5 for each, so 300 gold gives 20 per coin.
TEST_F(MegaCoinTest, AMegaCoinOfThreeBurstsIntoFifteenBigCoinsCarryingItsAmount) {
  // Makes room for all 15 coins at once; a full pool would pay and reuse its oldest coin during
  // the burst.
  coins->objectCount = 30;
  platform::GameObject* go = platform::Templates::Instantiate(MegaCoinParentScript::kTemplate);
  ASSERT_NE(go, nullptr);
  auto* mega = go->GetComponent<MegaCoinParentScript>();
  mega->Init(ZVDouble(300), 3);
  EXPECT_EQ(mega->megaCoinCount, 3);
  // The two waits place the burst between 3.3 s and 3.5 s after Init.
  Run(3.3);
  EXPECT_TRUE(Live().empty()) << "still spinning out";
  Run(0.2);
  std::vector<CoinDroppedItem*> dropped = Live();
  ASSERT_EQ(dropped.size(), 15u);
  for (CoinDroppedItem* coin : dropped) {
    EXPECT_EQ(coin->droppedItemType, DroppedItemType::bigCoin);
    EXPECT_NEAR(static_cast<double>(coin->value), 20, 1e-9);
  }
  EXPECT_EQ(platform::GameObject::Find("MegaCoin"), nullptr) << "the mega coin is gone";
  const double before = Gold();
  CoinsQueue::CollectAllItems();
  EXPECT_NEAR(Gold() - before, 300, 1e-9);
}

}  // namespace

namespace {

// Sets both conditions in turn and checks that the coin and the HUD icon agree on the look, with
// the Radeduvoze effect taking precedence when both hold.
TEST_F(CoinsTest, CoinsAndTheHudIconTakeTheLookOfTheBattlesSituation) {
  struct Case {
    const char* name;
    bool radeduvoze, challenge;
    CoinDroppedItem::CoinDisplayType expected;
    const char* hudFrame;
  };
  const Case cases[] = {
      {"a plain stage", false, false, CoinDroppedItem::CoinDisplayType::Regular, "coinIcon"},
      {"a challenge tournament", false, true, CoinDroppedItem::CoinDisplayType::CT, "coinIconCT"},
      {"the Radeduvoze effect wins over the tournament", true, true,
       CoinDroppedItem::CoinDisplayType::Radeduvoze, "coinIconRadeduvoze"},
  };
  auto* hudIcon = platform::GameObject::Create("CoinIcon")->AddComponent<CoinHUDScript>();
  hudIcon->coinSprite = hudIcon->gameObject()->AddComponent<platform::Sprite>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropsHooks::Get().isRadeduvozeEffectActive = [&c] { return c.radeduvoze; };
    player_test::g_challenge = c.challenge;
    EXPECT_EQ(CoinDroppedItem::GetCoinDisplayType(), c.expected);
    CoinDroppedItem* coin = Drop(5, 1).at(0);
    coin->UpdateCoinDisplay();
    for (platform::Sprite* look : {coin->coinDisplayRegular, coin->coinDisplayCT,
                                   coin->coinDisplayRadeduvoze, coin->coinDisplaySpecial}) {
      // Exactly the look that the coin reports may be active; the other three must be hidden.
      EXPECT_EQ(look->gameObject()->activeSelf(), look == coin->GetCoinDisplayObject());
    }
    hudIcon->UpdateCoinDisplay();
    EXPECT_EQ(hudIcon->coinSprite->spriteName(), c.hudFrame);
    CoinsQueue::CollectAllItems();
  }
}

}  // namespace
