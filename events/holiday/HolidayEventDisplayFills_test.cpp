// What the holiday event answers the folders below it while it lives: the generic look when the
// event has none of its own, the ingredients' texts and colours, the tournament prizes it
// covers, the prestige sticker, and the reward kinds it grants.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "tournaments/TournamentHooks.h"
#include "ui/HudHooks.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;

// The holiday model and the clock come from HolidayFixture. This class adds the alchemy and bomb
// game models, because some of the answers and grants tested here act on them.
class HolidayDisplayFillsTest : public HolidayFixture {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so the two extra models exist only while the
    // rest of the fixture does.
    HolidayFixture::SetUp();
    alchemy = Make<AlchemyEventModel>("AlchemyEventModel");
    bomb = Make<BombGameEventModel>("BombGameEventModel");
  }
  void TearDown() override {
    // Destroyed at once and not left for later, so the next test starts without these two models.
    for (platform::Component* c : std::initializer_list<platform::Component*>{alchemy, bomb}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    HolidayFixture::TearDown();
  }
  AlchemyEventModel* alchemy = nullptr;
  BombGameEventModel* bomb = nullptr;
};

// The model already lives in the first three checks but has parsed no event, so they cover "model
// without an event" and not "no model". The parse on the way turns the same hooks to the generic
// look.
TEST_F(HolidayDisplayFillsTest, WithoutAnEventNothingIsShownAndWithOneTheGenericLookIs) {
  EXPECT_FALSE(RewardRevealHooks::Get().holidayVisuals().has_value());
  EXPECT_FALSE(HudHooks::Get().loadEventCurrencyIcon().has_value());
  EXPECT_EQ(RewardListHooks::Get().holidayCurrencySprite(), "");
  model->ParseEventInfoDict(EventReply(0), true);
  const auto visuals = RewardRevealHooks::Get().holidayVisuals();
  ASSERT_TRUE(visuals.has_value()) << "an event without its own look takes the generic one";
  EXPECT_EQ(visuals->currencyNameKey, "HOLIDAY_CURRENCY_NAME");
  EXPECT_EQ(visuals->rewardImage, "iconEventCurrency");
  const auto icon = HudHooks::Get().loadEventCurrencyIcon();
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->collection, "HolidayEventCollection");
  EXPECT_FALSE(TournamentHooks::Get().holidayCurrencyName().empty());
  EXPECT_EQ(RewardRevealHooks::Get().bombGameCurrencyNameKey(), "BOMB_GAME_CURRENCY");
  EXPECT_EQ(RewardListHooks::Get().bombGameCollection(), "BombGameCollection");
}

// Both spellings of an ingredient, the art name "Ingredient3" and the bare number "3", have to end
// in the same text key.
TEST_F(HolidayDisplayFillsTest, IngredientsAreNamedAndColouredByTheirArt) {
  const RewardRevealHooks& hooks = RewardRevealHooks::Get();
  EXPECT_EQ(hooks.alchemyStringId("Ingredient3"), "ALCHEMY_Ingredient3");
  EXPECT_EQ(hooks.alchemyStringId("3"), "ALCHEMY_Ingredient3");
  // Comparing the red channel is enough to show that two ingredients do not share one palette
  // entry.
  EXPECT_NE(hooks.alchemyParticleColor("Ingredient0").r, hooks.alchemyParticleColor("Ingredient1").r);
  // An art past the palette keeps the default colours rather than reading past the table.
  EXPECT_EQ(hooks.alchemyParticleColor("Ingredient20").r, 0.8f);
}

TEST_F(HolidayDisplayFillsTest, PrizesAndTheStickerFollowTheRunningEvent) {
  const TournamentHooks& t = TournamentHooks::Get();
  EXPECT_FALSE(t.holidayCoversPrizes(PrizeSource::Other));
  EXPECT_FALSE(PrestigeScreenHooks::Get().holidayPrestigeSticker().has_value());
  model->ParseEventInfoDict(EventReply(0), true);
  struct Case {
    double daysLater;
    bool covers;
  };
  // The days count from kStart. At 0 the event has just begun; at 2.5 its end has passed but its
  // collection time has not.
  const Case cases[] = {{0, true}, {2.5, false}};  // running; in its collect phase
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysLater);
    // Only the clock moves between the cases. Nothing is parsed again, so the answers must come
    // from the stored dates and the current time.
    clock->Set(kStart.AddDays(c.daysLater));
    EXPECT_EQ(t.holidayCoversPrizes(PrizeSource::Other), c.covers);
    EXPECT_EQ(t.holidayCoversPrizes(PrizeSource::TournamentReward), c.covers)
        << "without a current tournament, whenever the event runs";
    const auto sticker = PrestigeScreenHooks::Get().holidayPrestigeSticker();
    // The sticker also depends on the player having prestiged before, so the expectation asks the
    // model for that part and does not assume it.
    EXPECT_EQ(sticker.has_value(), c.covers && model->DoesPrestigeGrantCurrency());
  }
}

TEST_F(HolidayDisplayFillsTest, TheEventGrantsKeysAndShowsIngredientsItDoesNotAdd) {
  const RewardOwners::Grant* keys = RewardOwners::Find(RewardID::BombGameCurrency);
  const RewardOwners::Grant* ingredient = RewardOwners::Find(RewardID::Alchemy);
  // Find hands back pointers that are called below, so a missing owner has to stop the test here.
  ASSERT_TRUE(keys && ingredient);
  RewardGrant grant;
  grant.rewardId = RewardID::BombGameCurrency;
  grant.amount = 3;
  EXPECT_EQ((*keys)(grant).records.size(), 1u);
  // Keys are added by the grant itself: an amount of 3 shows up as a balance of 3 straight away.
  EXPECT_EQ(bomb->GameCurrency(), 3);

  RewardGrant mixed;
  mixed.rewardId = RewardID::Alchemy;
  mixed.rewardItemId = "4";
  mixed.typeString = "-1";
  mixed.amount = 2;
  // One record comes back for display although the ingredient count stays at 0.
  EXPECT_EQ((*ingredient)(mixed).records.size(), 1u);
  EXPECT_EQ(alchemy->GetIngredientCount(AlchemyIngredientID::Ingredient4), 0)
      << "the server's next inventory carries it";
  // The rest of the grant stays as it was, so the item id alone causes the empty result.
  mixed.rewardItemId = "x";
  EXPECT_TRUE((*ingredient)(mixed).records.empty()) << "an unknown ingredient is skipped";
}

}  // namespace
