// The hero info panel, the heroes' speech bubble and the automatic buyer's button.
#include "heroes/HelperInfoPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVTime.h"
#include "heroes/AutoBuyHelpersButton.h"
#include "heroes/HelperBubbleScript.h"
#include "heroes/HelperSkillInfo.h"
#include "heroes/HelperTestFixture.h"
#include "heroes/LevelCurve.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/CircleMask.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

using heroes_test::HelperFixture;

// Panel texts carry colour tags and localized words, so the tests look for the part that matters
// and not for the whole string.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Adds a LocalizationModel to the hero fixture, so that tests can compare real words such as "Hero
// Stats", and owns the one panel open at a time.
class HelperInfoPanelTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
  }
  void TearDown() override {
    // Taken down in the reverse of the order of creation: the panel first, then the localization
    // it reads from, then the base fixture with the roster.
    if (root_) platform::GameObject::DestroyImmediate(root_);
    platform::GameObject::DestroyImmediate(localization_);
    HelperFixture::TearDown();
  }
  // Instantiates the template and calls Initialize directly, without going through PanelFactory.
  // Each call destroys the panel before it, so pointers from an earlier Open are dead afterwards.
  // Returns null if the template yields no panel.
  HelperInfoPanel* Open(HelperID id, int ascension) {
    if (root_) platform::GameObject::DestroyImmediate(root_);
    root_ = platform::Templates::Instantiate("Prefabs/HelperInfoPanel");
    HelperInfoPanel* panel = root_ ? root_->GetComponent<HelperInfoPanel>() : nullptr;
    if (panel) panel->Initialize(id, ascension);
    return panel;
  }
  int LockedEntries(const HelperInfoPanel& panel) const {
    int locked = 0;
    for (const HelperInfoListItem* entry : panel.allHelperInfoListItems) {
      // The unlock label is a reliable sign of a locked row, because the row's Initialize hides it
      // only when the skill is unlocked.
      locked += entry->unlockText->gameObject()->activeSelf() ? 1 : 0;
    }
    return locked;
  }

 private:
  platform::GameObject* localization_ = nullptr;
  platform::GameObject* root_ = nullptr;
};

TEST_F(HelperInfoPanelTest, AHeroNeverBoughtIsGreyWithEverySkillLocked) {
  HelperInfoPanel* panel = Open(HelperID::H02, 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isAscensionPreview());
  EXPECT_EQ(panel->helperIcon->color.r, 83 / 255.0f);
  EXPECT_EQ(panel->helperBorder->color.r, 44 / 255.0f);
  EXPECT_FALSE(panel->helperStoryButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->titleText->GetText(), "Hero Stats");
  const HelperInfo& hero = Hero(HelperID::H02);
  // Without this check, an empty list would satisfy the comparison below as 0 == 0.
  ASSERT_FALSE(panel->allHelperInfoListItems.empty());
  EXPECT_EQ(LockedEntries(*panel), static_cast<int>(panel->allHelperInfoListItems.size()));
  EXPECT_EQ(panel->allHelperInfoListItems.front()->unlockText->GetText(), "Unlock");
  EXPECT_TRUE(Contains(panel->allHelperInfoListItems.front()->levelText->GetText(),
                       std::to_string(hero.helperSkills.front()->requiredLevel)));
  // Its story unlocked, the story button shows even before the hire.
  roster->helperStoryUnlocked.insert(HelperID::H03);
  // This Open destroys the panel of H02, so the earlier pointer must not be used from here on.
  EXPECT_TRUE(Open(HelperID::H03, 0)->helperStoryButton->gameObject()->activeSelf());
}

TEST_F(HelperInfoPanelTest, TheEvolutionsStandAmongTheSkillsAtTheirLevels) {
  const HelperInfo& hero = Hero(HelperID::H01);
  // The number of skills below a threshold is also the place of its evolution row. With skills at
  // 10, 30 and 60 and thresholds 25 and 50 the counts are 1 and 2. The first evolution is then
  // entry 1 and the second is entry 3, one further on because the first evolution's row stands
  // ahead of it.
  int before1 = 0, before2 = 0;
  for (const HelperSkillInfo* skill : hero.helperSkills) {
    before1 += skill->requiredLevel < ServerVarsModel::helperEvolveLevel1 ? 1 : 0;
    before2 += skill->requiredLevel < ServerVarsModel::helperEvolveLevel2 ? 1 : 0;
  }
  // An evolution is listed only if some skill requires at least its level, so the expected size
  // depends on the hero's data.
  const bool reaches1 = before1 < static_cast<int>(hero.helperSkills.size());
  const bool reaches2 = before2 < static_cast<int>(hero.helperSkills.size());
  HelperInfoPanel* panel = Open(HelperID::H01, 0);
  ASSERT_NE(panel, nullptr);
  const auto& entries = panel->allHelperInfoListItems;
  ASSERT_EQ(entries.size(), hero.helperSkills.size() + (reaches1 ? 1 : 0) + (reaches2 ? 1 : 0));
  if (reaches1) {
    EXPECT_EQ(entries[before1]->skillNameText->GetText(), "First Evolution");
  }
  if (reaches2) {
    EXPECT_EQ(entries[before2 + 1]->skillNameText->GetText(), "Second Evolution");
  }
  // With the first evolution above every skill's level, neither is listed.
  const int saved1 = ServerVarsModel::helperEvolveLevel1;
  const int saved2 = ServerVarsModel::helperEvolveLevel2;
  // The thresholds are static and shared with other tests, so they are put back below. The check
  // in between is an EXPECT, which lets the restore run even when it fails.
  ServerVarsModel::helperEvolveLevel1 = ServerVarsModel::helperEvolveLevel2 = 1000000;
  HelperInfoPanel* plain = Open(HelperID::H01, 0);
  EXPECT_EQ(plain->allHelperInfoListItems.size(), hero.helperSkills.size());
  ServerVarsModel::helperEvolveLevel1 = saved1;
  ServerVarsModel::helperEvolveLevel2 = saved2;
}

TEST_F(HelperInfoPanelTest, AnAscensionPreviewShowsTheHeroAtItsStartAndTheNextAmounts) {
  // Gives the record some progress, so that the zeros checked below must come from the preview and
  // not from an untouched hero.
  Buy(HelperID::H01, 30);
  HelperInfo& hero = Hero(HelperID::H01);
  // Unlocked by hand, so that the branch with the arrow runs whatever level the skill requires.
  hero.helperSkills.front()->isUnlocked = true;
  HelperInfoPanel* panel = Open(HelperID::H01, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isAscensionPreview());
  EXPECT_TRUE(panel->ascensionBorder->gameObject()->activeSelf());
  EXPECT_TRUE(Contains(panel->levelText->GetText(), ">0</color>"));
  EXPECT_TRUE(Contains(panel->DPSText->GetText(), "<#FFFFFF>0</color>"));
  // An exact comparison is fine, because the preview writes the constant 0 and computes nothing.
  EXPECT_EQ(panel->fillBar->transform()->localScale().x, 0);
  const int first = hero.GetLevellingCurve().GetLevelRequirementByIndex(1, 0);
  EXPECT_TRUE(Contains(panel->levelRequirementOnBar->GetText(), "0 / " + std::to_string(first)));
  // Includes the skill unlocked above: a preview shows it as locked too.
  EXPECT_EQ(LockedEntries(*panel), static_cast<int>(panel->allHelperInfoListItems.size()));
  // The unlocked skill shows its amount now, an arrow, and the next ascension's.
  bool arrow = false;
  for (const HelperInfoListItem* entry : panel->allHelperInfoListItems) {
    // The first arrow is expected because the panel was opened for ascension 1.
    arrow = arrow || Contains(entry->skillDescription->GetText(), "<sprite name=arrow_ascend1>");
  }
  EXPECT_TRUE(arrow);
}

TEST_F(HelperInfoPanelTest, EveryImprovementReachedGivesAFullYellowBarWithMax) {
  Buy(HelperID::H01, 5);
  HelperInfo& hero = Hero(HelperID::H01);
  // An index equal to the requirement count is the smallest that leaves no next boost. Setting it
  // directly reaches the Max branch without buying the levels.
  hero.improvementIndex = hero.GetLevellingCurve().LevelReqCount(0);
  HelperInfoPanel* panel = Open(HelperID::H01, 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->fillBar->transform()->localScale().x, 1);
  EXPECT_EQ(panel->fillBar->color.g, 235 / 255.0f);
  EXPECT_TRUE(Contains(panel->levelRequirementOnBar->GetText(), "Max"));
}

// The white count on the bar reads on its fill: the fill's white art stood under it untinted.
TEST_F(HelperInfoPanelTest, ABarShortOfItsNextBoostFillsInAColourItsCountReadsOn) {
  Buy(HelperID::H01, 5);
  HelperInfoPanel* panel = Open(HelperID::H01, 0);
  ASSERT_NE(panel, nullptr);
  // An empty bar would make the colour comparison pointless, since the count would not stand on
  // any fill.
  ASSERT_GT(panel->fillBar->transform()->localScale().x, 0);
  const platform::Color fill = panel->fillBar->color;
  const platform::Color text = panel->levelRequirementOnBar->label()->color;
  // Sums the differences of the three channels. The green fill against a white count gives 0.65 +
  // 0.2 + 0.7 = 1.55, while a white fill would give 0.
  const float apart =
      std::fabs(fill.r - text.r) + std::fabs(fill.g - text.g) + std::fabs(fill.b - text.b);
  EXPECT_GT(apart, 0.6f);
}

// Without a record Initialize stops right after the heading, so no rows are spawned and the panel
// does not count as a preview.
TEST_F(HelperInfoPanelTest, AMissingRecordLeavesOnlyTheHeading) {
  HelperInfoPanel* panel = Open(HelperID::None, 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleText->GetText(), "Hero Stats");
  EXPECT_TRUE(panel->allHelperInfoListItems.empty());
  EXPECT_FALSE(panel->isAscensionPreview());
}

TEST_F(HelperInfoPanelTest, ABubbleShowsAfterItsDelayBobsAndGoesAfterItsFade) {
  platform::GameObject* hero = platform::GameObject::Create("Hero");
  // Held by a handle, because it turns empty once the bubble is destroyed. That is what the last
  // check tests, and a raw pointer could not show it.
  platform::Handle<platform::GameObject> bubble(
      ShowHelperBubble(hero, "HELPER_OFFLINE_GOLD_REMINDER", 0.5f, 1.0f));
  ASSERT_TRUE(bubble);
  auto* script = bubble->GetComponent<HelperBubbleScript>();
  EXPECT_FALSE(script->bubbleBG->gameObject()->activeSelf());
  EXPECT_TRUE(Contains(script->bubbleText->GetText(), "keep fighting"));
  // Just past the delay of 0.5 seconds, so the bubble must have appeared and begun to bob.
  engine_.RunFor(0.6);
  EXPECT_TRUE(script->bubbleBG->gameObject()->activeSelf());
  EXPECT_TRUE(script->IsBobbing());
  // Brings the total to 2.8 seconds, past the delay, the time shown and the fade. The script
  // pointer goes with the bubble and must not be used after this.
  engine_.RunFor(1.0 + 1.0 + 0.2);
  EXPECT_FALSE(bubble);
  platform::GameObject::DestroyImmediate(hero);
}

// Builds the button on its own under a bare parent. Destroying the parent takes the button along,
// so the pointer kept here owns nothing.
class AutoBuyButtonTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    parent_ = platform::GameObject::Create("Header");
    button = BuildAutoBuyHelpersButton(parent_, {0, 0, 0});
    engine_.Step();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(parent_);
    HelperFixture::TearDown();
  }
  // Posts under one fixed source name, and the cases count on the latest post being the one in
  // force. The step lets the engine run once before the look is read.
  void SetBonus(double value) {
    Post(BonusType::AutoBuyHeroes, value, "AutoBuyTest");
    engine_.Step();
  }
  bool Spinning() const { return button->spinnerRotation->enabled(); }

  AutoBuyHelpersButton* button = nullptr;

 private:
  platform::GameObject* parent_ = nullptr;
};

TEST_F(AutoBuyButtonTest, WithoutTheBonusTheButtonIsFadedAndATapChangesNothing) {
  // The flag is set directly, so the buyer counts as on although the bonus is absent. The tap
  // below has to leave it that way.
  roster->IsAutoUpgradeOn = true;
  button->UpdateButton();
  EXPECT_EQ(button->spinnerIcon->color.a, 0.5f);
  EXPECT_TRUE(button->tooltipButton->IsEnabled());
  EXPECT_FALSE(Spinning());
  button->button->Click();
  EXPECT_TRUE(roster->IsAutoUpgradeOn);
  EXPECT_EQ(button->CircleFill(), 0);
}

TEST_F(AutoBuyButtonTest, TheBonusSwitchesTheLookAndTheTapTogglesTheBuyer) {
  struct Case {
    double bonus;
    bool on;
    float alpha;
    bool spinning;
    const char* icon;
  } cases[] = {
      {30, true, 1.0f, true, "iconAutoBuyArrows"},
      {30, false, 1.0f, false, "iconAutoBuyArrowsGray"},
      {0.5, true, 1.0f, true, "iconAutoBuyArrows"},  // a fraction still counts as the bonus
      {0, true, 0.5f, false, "iconAutoBuyArrows"},   // the buyer stays on; only the look changes
  };
  // The cases share one button and run in order, so each also checks that the look of the one
  // before is fully replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    SetBonus(c.bonus);
    roster->IsAutoUpgradeOn = c.on;
    button->UpdateButton();
    EXPECT_EQ(button->spinnerIcon->color.a, c.alpha);
    EXPECT_EQ(Spinning(), c.spinning);
    EXPECT_EQ(button->spinnerIcon->spriteName(), c.icon);
    // The tooltip is active only while the bonus is missing. With the bonus a tap has to reach the
    // toggle instead.
    EXPECT_EQ(button->tooltipButton->IsEnabled(), c.bonus <= 0);
  }
  SetBonus(30);
  roster->ToggleAutoUpgrade(true);
  // These two checks confirm what the tap depends on, so a failure after the click points at the
  // button itself.
  ASSERT_TRUE(roster->HasAutoBuyBonus());
  ASSERT_TRUE(button->button->isActiveAndEnabled());
  button->button->Click();
  EXPECT_FALSE(roster->IsAutoUpgradeOn);
  EXPECT_EQ(button->spinnerIcon->spriteName(), "iconAutoBuyArrowsGray");
  EXPECT_FALSE(Spinning());
  // Stopping also turns the arrows back to angle 0, so they do not rest at whatever angle they had
  // reached.
  EXPECT_EQ(button->spinnerRotation->transform()->localEulerAngles().z, 0);
}

TEST_F(AutoBuyButtonTest, TheCircleFillsTowardsTheNextRun) {
  // The bonus acts as the wait in seconds: 15 of 30 fills half, and 90 of 30 stays at a full
  // circle. A bonus of 0.5 is expected to show an empty circle even after 10 seconds.
  struct Case {
    double bonus;
    double secondsSinceRun;
    float fill;
  } cases[] = {{30, 15, 0.5f}, {30, 0, 0}, {30, 30, 1}, {30, 90, 1}, {0.5, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsSinceRun);
    SetBonus(c.bonus);
    // Moves the last run into the past, so the test need not let that much time go by.
    roster->LastAutoUpgradeTime = ZVTime::currentTimeUTC().AddSeconds(-c.secondsSinceRun);
    button->UpdateCircleMask();
    EXPECT_NEAR(button->CircleFill(), c.fill, 0.02);
    // The ring's right half turns in over the first half of the wait, the left one after.
    const CircleMask* ring = button->circleMask.Get();
    ASSERT_NE(ring, nullptr);
    // The right half turns twice as fast as the fill and then stops: 0.25 would be -90 degrees,
    // and from 0.5 on it stays at -180.
    EXPECT_NEAR(ring->rightMask->transform()->localEulerAngles().z,
                -180 * std::min(2 * c.fill, 1.0f), 4);
    EXPECT_EQ(ring->leftIcon->activeSelf(), c.fill >= 0.5f);
  }
}

// The next step's multiplier keeps its decimals: a step of x1.8 read "x1 DPS at 25".
TEST_F(HelperInfoPanelTest, TheNextStepShowsItsMultiplierWithItsDecimals) {
  HelperInfo& hero = Hero(HelperID::H01);
  const LevelCurve& curve = hero.GetLevellingCurve();
  int fractional = 0;
  for (int index = 0; index < curve.LevelReqCount(0); ++index) {
    // Walks through each step of the curve by setting the index alone. The hero's level plays no
    // part in the boost text.
    hero.improvementIndex = index;
    HelperInfoPanel* panel = Open(HelperID::H01, 0);
    ASSERT_NE(panel, nullptr);
    const ZVDouble step = curve.GetIncrementalImprovementByIndex(0, index);
    const std::string text = panel->damageBoostText->GetText();
    SCOPED_TRACE(text);
    EXPECT_TRUE(Contains(text, "x" + ZVTool::ShowDoubleInShortString(step, true) + " DPS"));
    const double value = static_cast<double>(step);
    // Only steps with a fraction can tell the two formats apart, so the opposite check is skipped
    // for whole multipliers.
    if (value != static_cast<double>(static_cast<int64_t>(value))) {
      ++fractional;
      EXPECT_FALSE(Contains(text, "x" + ZVTool::ShowDoubleInShortString(step, false) + " DPS"));
    }
  }
  // Keeps the test from passing without ever having tried a step with decimals.
  EXPECT_GT(fractional, 0) << "the shipped curve has steps with decimals";
}

// Each skill row shows the skill's own amount from the shipped hero documents, an added kind
// (the critical chance) as well as a multiplied one: with nothing strengthening the heroes'
// skills the shown amount is the skill's magnitude, never nothing.
TEST_F(HelperInfoPanelTest, EverySkillRowShowsItsOwnAmount) {
  const struct {
    HelperID hero;
    const char* skill;
    const char* shown;
  } cases[] = {
      {HelperID::H03, "Keen Eye", "0.5%"},
      {HelperID::H03, "Sharpened Edge", "x1.5"},
      {HelperID::H01, "Battle Cry", "x1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    HelperInfoPanel* panel = Open(c.hero, 0);
    ASSERT_NE(panel, nullptr);
    std::string description;
    for (const HelperInfoListItem* entry : panel->allHelperInfoListItems) {
      // Rows are found by their shown name. If none matches, the description stays empty and the
      // first check below fails.
      if (entry->skillNameText->GetText() == c.skill) description = entry->skillDescription->GetText();
    }
    SCOPED_TRACE(description);
    EXPECT_TRUE(Contains(description, c.shown));
    EXPECT_FALSE(Contains(description, "+0%"));
  }
}

}  // namespace
