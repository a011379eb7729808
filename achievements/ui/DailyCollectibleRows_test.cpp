// A daily collectible row's look by whether the alchemy event pays extra, whether its count is
// complete and whether its task was collected today.
#include "achievements/ui/DailyCollectibleRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "achievements/AchievementEventHooks.h"
#include "achievements/AchievementsTestFixture.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace {

// Builds rows by hand from the plain base class, which has no count of its own, so each test feeds
// SetProgress directly.
class DailyCollectibleRowTest : public achievements_test::AchievementsFixture {
 protected:
  // The button and the sticker's holder sit inside the area, so hiding the area hides them while
  // their own active flags stay as set. That is why the test reads activeSelf.
  DailyCollectibleListItem* MakeRow() {
    platform::GameObject* go = platform::GameObject::Create("Row");
    auto* row = go->AddComponent<DailyCollectibleListItem>();
    row->type = DailyAchievementType::DiamondFairies;
    row->background = go->AddComponent<platform::Sprite>();
    platform::GameObject* area = platform::GameObject::Create("Area", go);
    row->collectRewardContainer = area;
    platform::GameObject* button = platform::GameObject::Create("Collect", area);
    row->collectButton = button->AddComponent<platform::Button>();
    row->checkmark = platform::GameObject::Create("Check", go);
    row->currencyStickerHolderRewardButton = platform::GameObject::Create("Holder", area);
    return row;
  }
  void TearDown() override {
    // The hooks and the server variable are shared by the whole process, so they go back before
    // the next test can see them.
    eventHooks_.Restore();
    vars_.Restore();
    AchievementsFixture::TearDown();
  }
  testing_support::HookSnapshot<AchievementEventHooks> eventHooks_;
  testing_support::ValueSnapshot vars_{ServerVarsModel::alchemyDailyCollectables};
};

// Runs each combination on a fresh row and checks the fields and the objects' state after one
// SetProgress call.
TEST_F(DailyCollectibleRowTest, TheLookFollowsTheEventTheCountAndTheCollection) {
  struct Case {
    const char* name;
    bool event, complete, collected;
    bool finishedLook, areaShown, checkShown, buttonShown;
  };
  // The second and fourth cases look finished for different reasons: with the event the row must
  // also be collected, without it a full count is enough. The check mark follows collection alone,
  // so it stays hidden in the fourth.
  const Case cases[] = {
      {"event, complete, not collected", true, true, false, false, true, false, true},
      {"event, complete, collected", true, true, true, true, true, true, false},
      {"event, not complete", true, false, false, false, true, false, true},
      {"no event, complete", false, true, false, true, false, false, true},
      {"no event, not complete", false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::alchemyDailyCollectables = true;
    // The hook outlives this pass of the loop, so it takes its own copy of the flag rather than a
    // reference to c.
    AchievementEventHooks::Get().isAlchemyEventRunning = [e = c.event] { return e; };
    // The event's sticker, as the events make it, with the amount a row pays.
    auto amount = std::make_shared<std::string>();
    // Shares ownership of the string for the same reason: the hook may still be held when the
    // local pointer is gone.
    AchievementEventHooks::Get().createIngredientSticker = [amount](platform::GameObject* holder,
                                                                    const std::string& text) {
      *amount = text;
      return platform::GameObject::Create("IngredientSticker", holder);
    };
    DailyAchievementTracker tracker(achievements->allDailyAchievementInfo.at(
                                        DailyAchievementType::DiamondFairies),
                                    c.collected ? AchievementStatus::Completed
                                                : AchievementStatus::InProgress);
    // Replaces the tracker left by the case before; a plain insert would keep the old status.
    achievements->currentDailyAchievements.insert_or_assign(DailyAchievementType::DiamondFairies,
                                                           tracker);
    DailyCollectibleListItem* row = MakeRow();
    row->SetProgress(c.complete ? 5 : 2, 5);
    EXPECT_EQ(row->isComplete, c.complete);
    const platform::Color bg = row->background->color;
    const platform::Color want =
        c.finishedLook ? row->completedBackgroundColor : row->inProgressBackgroundColor;
    EXPECT_EQ(bg.r, want.r);
    EXPECT_EQ(bg.g, want.g);
    EXPECT_EQ(row->collectRewardContainer->activeSelf(), c.areaShown);
    EXPECT_EQ(row->checkmark->activeSelf(), c.checkShown);
    EXPECT_EQ(row->collectButton->gameObject()->activeSelf(), c.buttonShown);
    // A collected row leaves its button interactable although it is hidden, hence the "or".
    EXPECT_EQ(row->collectButton->interactable, c.collected || c.complete);
    EXPECT_EQ(row->holidayEventCurrencySticker.Get() != nullptr, c.event) << "the sticker";
    if (c.event) {
      EXPECT_EQ(*amount, std::to_string(ServerVarsModel::dailyCollectablesIngredients));
    }
    // Removed at once, so that no row of one case still stands when the next is built.
    platform::GameObject::DestroyImmediate(row->gameObject());
  }
}

// SetProgress has to leave before it writes anything: 5 of 5 would otherwise give isComplete true
// and progress 1.
TEST_F(DailyCollectibleRowTest, ARowWhoseTaskIsNotCurrentKeepsItsLook) {
  achievements->currentDailyAchievements.clear();
  DailyCollectibleListItem* row = MakeRow();
  row->SetProgress(5, 5);
  EXPECT_FALSE(row->isComplete);
  EXPECT_FLOAT_EQ(row->progress, 0.0f);
  platform::GameObject::DestroyImmediate(row->gameObject());
}

}  // namespace
