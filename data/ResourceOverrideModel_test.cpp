/*
 * Tests the path shortening of ResourceReference, the conditions of each rule kind and the order
 * in which the model asks its rules. Event state is faked by assigning lambdas to the shared
 * hooks, which the fixture restores after each test. Models are created locally, so rules do not
 * carry over between tests.
 */
#include "data/ResourceOverrideModel.h"

#include <gtest/gtest.h>

namespace {

// Adds one pair to the rule and returns the same pointer, so it works both inline and on a rule
// the test already holds.
std::shared_ptr<ResourceOverrideData> Rule(std::shared_ptr<ResourceOverrideData> rule,
                                           const std::string& from, const std::string& to) {
  rule->overrides.push_back({ResourceReference(from), ResourceReference(to)});
  return rule;
}

class ResourceOverrideTest : public testing::Test {
 protected:
  // Some tests assign lambdas that capture locals by reference, so the hooks must be put back
  // before anything else calls them.
  void TearDown() override { ResourceOverrideHooks::Get() = saved_; }
  // Copied when the fixture is constructed, before the test body changes a hook.
  ResourceOverrideHooks saved_ = ResourceOverrideHooks::Get();
};

TEST(ResourceReference, LoadPathDropsFoldersAndExtension) {
  // The extension goes first; "Resources/" is then found at index 12, and erasing 12 + 10
  // characters leaves "UI/Banner".
  EXPECT_EQ(ResourceReference("Assets/Game/Resources/UI/Banner.prefab").ResourcePath(),
            "UI/Banner");
  // A "Resources/" at index 0 is kept, because folders are dropped only when something stands
  // before it.
  EXPECT_EQ(ResourceReference("Resources/UI/Banner.prefab").ResourcePath(), "Resources/UI/Banner");
  EXPECT_EQ(ResourceReference("UI/Banner").ResourcePath(), "UI/Banner");
  // A dot at index 0 does not start an extension, so the name survives whole.
  EXPECT_EQ(ResourceReference(".hidden").ResourcePath(), ".hidden");
}

TEST_F(ResourceOverrideTest, RuntimeRuleWinsWhileActiveThenConfiguredRule) {
  ResourceOverrideModel model;
  model.resourceOverrideData.push_back(Rule(std::make_shared<ResourceOverrideData>(),
                                            "Assets/Resources/Panels/Prestige.prefab",
                                            "Assets/Resources/Panels/PrestigeSkin.prefab"));
  auto holiday = std::make_shared<HolidayResourceOverrideData>();
  holiday->holidayEventId = "winter";
  Rule(holiday, "Assets/Resources/Panels/Prestige.prefab", "Assets/Resources/Panels/Winter.prefab");
  // The model keeps only a weak reference, so the local pointer must live for as long as the rule
  // should apply.
  model.AddOverrideData(holiday);
  auto& hooks = ResourceOverrideHooks::Get();
  hooks.currentHolidayEventId = [] { return std::string("winter"); };
  hooks.isHolidayEventRunning = [] { return true; };
  // Both rules map this path and both are active; the one added at run time is asked first.
  EXPECT_EQ(model.ResolvePath("Panels/Prestige"), "Panels/Winter");
  // The holiday rule is now inactive and the search falls through to the configured rule.
  hooks.isHolidayEventRunning = [] { return false; };
  EXPECT_EQ(model.ResolvePath("Panels/Prestige"), "Panels/PrestigeSkin");
  EXPECT_EQ(model.ResolvePath("Panels/Other"), "Panels/Other");
  holiday.reset();  // a rule that is gone is skipped
  EXPECT_EQ(model.ResolvePath("Panels/Prestige"), "Panels/PrestigeSkin");
}

TEST_F(ResourceOverrideTest, HolidayRuleActivity) {
  auto& hooks = ResourceOverrideHooks::Get();
  struct Case {
    std::string current;
    // With the rule set for event "A", the rows check in turn: running, another event's id, the
    // collect phase with the flag, the collect phase without it, and the flag with neither phase.
    bool running, collect, alsoCollect, active;
  } cases[] = {{"A", true, false, false, true},
               {"B", true, false, false, false},
               {"A", false, true, true, true},
               {"A", false, true, false, false},
               {"A", false, false, true, false}};
  for (const auto& c : cases) {
    HolidayResourceOverrideData rule;
    rule.holidayEventId = "A";
    rule.alsoOverrideForCollectPhase = c.alsoCollect;
    hooks.currentHolidayEventId = [&] { return c.current; };
    hooks.isHolidayEventRunning = [&] { return c.running; };
    hooks.isHolidayEventInCollectPhase = [&] { return c.collect; };
    EXPECT_EQ(rule.IsOverrideActive(), c.active);
  }
}

TEST_F(ResourceOverrideTest, ScheduledEventRules) {
  auto& hooks = ResourceOverrideHooks::Get();
  ScheduledEventResourceOverrideData preview, live;
  // BonusRelics has the number 1, which the hook below reports as the current event.
  preview.eventType = live.eventType = ScheduledEventType::BonusRelics;
  preview.isEventPreviewData = true;
  hooks.currentScheduledEventType = [] { return 1; };
  hooks.isScheduledEventInPreview = [] { return true; };
  EXPECT_TRUE(preview.IsOverrideActive());
  // The type matches, but a live rule asks for the running state, and the hook still gives its
  // default of false.
  EXPECT_FALSE(live.IsOverrideActive());
  hooks.isScheduledEventInPreview = [] { return false; };
  hooks.isScheduledEventActiveAndRunning = [] { return true; };
  EXPECT_TRUE(live.IsOverrideActive());
  // Type 2 is another kind of event, so the rule goes inactive although an event is running.
  hooks.currentScheduledEventType = [] { return 2; };
  EXPECT_FALSE(live.IsOverrideActive());
  hooks.currentScheduledEventType = [] { return 0; };
  // Here the rule's type and the current number are both 0, yet None never counts as an event.
  live.eventType = ScheduledEventType::None;
  EXPECT_FALSE(live.IsOverrideActive());
}

TEST_F(ResourceOverrideTest, ActiveRuleWithMissingResourceLoadsNothing) {
  ResourceOverrideModel model;
  model.resourceOverrideData.push_back(Rule(std::make_shared<ResourceOverrideData>(),
                                            "Resources/Documents/ServerVarOverride.csv",
                                            "Resources/Documents/NoSuchDocument.csv"));
  // The pair's path begins with "Resources/", which would be kept in the load path; filling the
  // cache by hand makes the rule match "Documents/ServerVarOverride".
  model.resourceOverrideData.front()->overrides.front().resource.cachedResourcePath =
      "Documents/ServerVarOverride";
  // No pair matches this path, so it loads as it is and shows that the documents are within reach
  // of the test.
  EXPECT_TRUE(model.LoadText("Documents/ServerVarsInfo").has_value());
  EXPECT_FALSE(model.LoadText("Documents/ServerVarOverride").has_value());
}

TEST_F(ResourceOverrideTest, RemoveTakesTheFirstOccurrence) {
  ResourceOverrideModel model;
  auto rule = std::make_shared<ResourceOverrideData>();
  model.AddOverrideData(rule);
  model.AddOverrideData(rule);
  // A null rule is not added, so the list holds 2 entries before the removal and 1 after it.
  model.AddOverrideData(nullptr);
  model.RemoveOverrideData(rule);
  EXPECT_EQ(model.runtimeOverrideData.size(), 1u);
}

}  // namespace
