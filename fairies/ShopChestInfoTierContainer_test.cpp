// An ad chest's tier box: the state of each tier from the chest's current and claimed tiers,
// with and without the collect-all feature, and what each state shows (its overlay, its button,
// its highlight, the chest open or closed).
#include "fairies/ui/ShopChestInfoTierContainer.h"

#include <gtest/gtest.h>

#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "testing/HeadlessEngine.h"

namespace {

using State = ShopChestInfoTierContainer::ChestState;

// Builds a chest of tiers 1 to 3 from plain values. The current and claimed tiers are stored as
// given, so a row can pair a current tier of 3 with a claimed tier of 2 or of 3.
AdChestInfo Chest(int current, int claimed, bool depleted) {
  AdChestInfo chest;
  chest.ChestType = VideoAdChestType::AdChest;
  chest.MinTier = 1;
  chest.MaxTier = 3;
  chest.CurrentTier = current;
  chest.LastClaimedTier = claimed;
  chest.CurrentState =
      depleted ? AdChestInfo::TierState::Depleted : AdChestInfo::TierState::Available;
  return chest;
}

// StateOf works on the chest passed to it, so this test needs neither an engine nor a model.
TEST(ShopChestInfoTierContainerTest, EachTiersStateFollowsTheChestAndTheSelection) {
  struct Case {
    const char* what;
    AdChestInfo chest;
    int tier;
    bool selected, collectAll;
    State state;
  };
  // The two flags in a row are selected, then collectAll. With tier 2 current and tier 1 claimed,
  // tier 1 stays Collected even when selected. In the last row tier 3 is above the claimed tier 2,
  // yet the depleted chest makes it Collected.
  const Case cases[] = {
      {"claimed below the current", Chest(2, 1, false), 1, true, true, State::Collected},
      {"the current, selected", Chest(2, 1, false), 2, true, true, State::AvailableSelected},
      {"the current, not selected, collect-all", Chest(2, 1, false), 2, false, true,
       State::AvailableUnselected},
      {"the current, not selected, one by one", Chest(2, 1, false), 2, false, false,
       State::AvailableSelected},
      {"above the current, one by one", Chest(2, 1, false), 3, true, false, State::Upcoming},
      {"above the current, collect-all, selected", Chest(2, 1, false), 3, true, true,
       State::AvailableSelected},
      {"above the current, collect-all", Chest(2, 1, false), 3, false, true,
       State::AvailableUnselected},
      {"a depleted chest, any tier", Chest(3, 3, true), 1, true, true, State::Collected},
      {"a depleted chest, the top", Chest(3, 2, true), 3, true, false, State::Collected},
  };
  for (const Case& c : cases) {
    // Names the row in a failure; EXPECT_EQ lets the loop go on, so one run reports every failing
    // row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShopChestInfoTierContainer::StateOf(c.chest, c.tier, c.selected, c.collectAll),
              c.state);
  }
}

TEST(ShopChestInfoTierContainerTest, TheBoxShowsItsStateAndNamesItsTierWhenPressed) {
  testing_support::HeadlessEngine engine;
  auto* model = platform::GameObject::Create("AdChests")->AddComponent<ShopAdChestTierModel>();
  model->ParseSectionAdChestFromServer(
      {{"reset_time", ZVTime::currentTimeUTC().AddHours(3).ToString("s")},
       {"products",
        {{{"product_type", "ad_chest"}, {"current_tier", "tier2"}, {"claimed_tier", "tier1"}}}}});
  // Stops the test here if the parse went wrong: the rows below are worked out for a chest at tier
  // 2 with tier 1 claimed.
  ASSERT_EQ(model->GetVideoChestInfo(VideoAdChestType::AdChest).CurrentTier, 2);
  platform::GameObject* parent = platform::GameObject::Create("Panel");
  struct Case {
    int tier;
    bool selected, collectAll;
    bool overlayClear, button, highlight, open;
  };
  const Case cases[] = {
      // Without collect-all every available tier is clear, the button off, no highlight.
      {2, false, false, true, false, false, true}, {3, false, false, false, false, false, false},
      {1, true, false, false, false, false, true}, {2, true, true, true, true, true, true},
      {3, false, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tier) + (c.selected ? " selected" : "") +
                 (c.collectAll ? " collect-all" : ""));
    // A new box for each row, so nothing carries over from the row before.
    ShopChestInfoTierContainer* box = ShopChestInfoTierContainer::Build(parent);
    box->Init(c.tier, VideoAdChestType::AdChest, c.selected, c.collectAll);
    EXPECT_EQ(box->overlayMask->color.a == 0, c.overlayClear);
    EXPECT_EQ(box->button->interactable, c.button);
    EXPECT_EQ(box->selectedHighlight->gameObject()->activeSelf(), c.highlight);
    // The overlay, button and highlight are checked straight after Init, the chest's open state
    // only once the engine has stepped.
    engine.Step(60);
    EXPECT_EQ(box->chestSprite->IsCurrentlyOpen(), c.open);
    // The chest's tiers begin at 1, so a 0 left here means that the delegate did not fire.
    int pressed = 0;
    platform::Connection heard =
        box->OnButtonClickedDelegate.Connect([&](int tier) { pressed = tier; });
    box->button->Click();
    EXPECT_EQ(pressed, c.button ? c.tier : 0) << "a disabled box takes no press";
    // The handler refers to the local `pressed`, so the box goes before that variable does.
    platform::GameObject::DestroyImmediate(box->gameObject());
  }
  // The panel and the model are destroyed while `engine`, which lives to the end of the function,
  // still exists.
  platform::GameObject::DestroyImmediate(parent);
  platform::GameObject::DestroyImmediate(model->gameObject());
}

}  // namespace
