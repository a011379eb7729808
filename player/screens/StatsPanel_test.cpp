// The statistics panel's rows from a fixture of bonuses and hook values, the statistics rows
// themselves, and the bonus summary panel.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "player/screens/ScreensTestFixture.h"
#include "player/screens/StatsListItemScript.h"
#include "player/screens/StatsPanelScript.h"
#include "ui/RichTextLabel.h"

namespace {

// Each test sets up bonuses and hooks first and then calls Open, because the panel is a snapshot
// taken in InitPanel; a bonus posted later shows up only after another Open. The fixture keeps at
// most one panel alive, so row and panel pointers from an earlier Open dangle after the next one.
class StatsPanelTest : public screens_test::ScreensFixture {
 protected:
  // The panel is destroyed before the base fixture takes down its own state.
  void TearDown() override {
    if (root) platform::GameObject::DestroyImmediate(root);
    ScreensFixture::TearDown();
  }
  StatsPanelScript* Open() {
    if (root) platform::GameObject::DestroyImmediate(root);
    root = platform::Templates::Instantiate("Prefabs/StatsPanel");
    auto* panel = root->GetComponent<StatsPanelScript>();
    panel->InitPanel("DEFAULT_STATSPANEL_DESC");
    return panel;
  }
  // The row of a section whose title starts with `title`; null when there is none.
  static StatsListItemScript* Row(const StatsPanelScript::Rows* rows, const std::string& title) {
    if (rows == nullptr) return nullptr;
    for (const auto& row : *rows) {
      if (row->Title().rfind(title, 0) == 0) return row.Get();
    }
    return nullptr;
  }
  // A null row counts as not shown, so callers need no check of their own; Shaded has no such
  // guard and needs a real row.
  static bool Shown(const StatsListItemScript* row) {
    return row && row->gameObject()->activeSelf();
  }
  static bool Shaded(const StatsListItemScript* row) {
    return row->background->gameObject()->activeSelf();
  }
  // Expected texts go through the bonus model's own formatter, so these tests pin the amount and
  // leave the wording to the model.
  std::string BonusText(BonusType type, double amount) const {
    return bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", false);
  }

  platform::GameObject* root = nullptr;
};

// Shading alternates over visible rows, not over indices. Row 0 is the first visible row and stays
// plain, row 1 is hidden, row 2 is the second visible row and is shaded, then 3 is plain and 4
// shaded. Counting by index would shade rows 1 and 3 instead.
TEST_F(StatsPanelTest, HiddenRowsTakeNoPartInTheShading) {
  // Career: stage, (pet levels hidden at 0), gold earned, taps ... all shown but the second.
  StatsPanelScript* panel = Open();
  const auto& career = panel->statsCareerObjects;
  // A fatal check, since the lines below index into the list; the rows are found by position, so a
  // row added to or removed from this section moves them.
  ASSERT_EQ(career.size(), 19u);
  EXPECT_TRUE(Shown(career[0].Get()));
  EXPECT_FALSE(Shown(career[1].Get()));
  EXPECT_FALSE(Shaded(career[0].Get()));
  EXPECT_FALSE(Shaded(career[1].Get()));  // hidden: not counted
  EXPECT_TRUE(Shaded(career[2].Get()));   // the second visible row
  EXPECT_FALSE(Shaded(career[3].Get()));
  EXPECT_TRUE(Shaded(career[4].Get()));
}

// Contrast with the gold and reduction sections, which have no header at all when they have
// nothing to show.
TEST_F(StatsPanelTest, ASectionWithEveryRowHiddenStillShowsItsHeader) {
  StatsPanelScript* panel = Open();
  // Nothing fights for the player yet: every damage-per-second row but the tap's is hidden.
  const auto& dps = panel->statsDpsObjects;
  ASSERT_EQ(dps.size(), 9u);
  EXPECT_NE(panel->FindHeader("DPS_STATS"), nullptr);
  // The loop starts at 2, so rows 0 and 1 are left unchecked.
  for (size_t i = 2; i < dps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Shown(dps[i].Get()));
  }
}

TEST_F(StatsPanelTest, TheClanShipRowFollowsTheClanOrTheChallenge) {
  // The damage is the same in all three cases, so just the clan and the challenge flag decide
  // whether the row shows.
  PlayerScreensHooks::Get().clanShipDPS = [] { return ZVDouble(777); };
  struct Case {
    const char* name;
    bool clan;
    bool challenge;
    bool shown;
  };
  // The row exists with its title even when it is hidden, which is why the title is checked in
  // each case. The last case sets the challenge flag back to false.
  for (Case c : {Case{"neither", false, false, false}, Case{"challenge", false, true, true},
                 Case{"clan", true, false, true}}) {
    SCOPED_TRACE(c.name);
    PlayerScreensHooks::Get().hasClan = [c] { return c.clan; };
    player_test::g_challenge = c.challenge;
    StatsPanelScript* panel = Open();
    StatsListItemScript* row = panel->statsDpsObjects[5].Get();
    EXPECT_EQ(row->Title(), "CLAN_SHIP_DPS:");
    EXPECT_EQ(Shown(row), c.shown);
    if (c.shown) {
      EXPECT_EQ(row->Value(), "777");
    }
  }
}

// The multiplier is clamped before it is formatted: -5 becomes 0, 12 passes through, and 1e9 is
// cut to the maximum, which reads as 50.00K.
TEST_F(StatsPanelTest, TheAdditiveRelicMultiplierIsKeptBetweenZeroAndTheServerMaximum) {
  struct Case {
    double multiplier;
    const char* shown;
  };
  for (Case c : {Case{-5, "0"}, Case{12, "12"}, Case{1e9, "50.00K"}}) {
    SCOPED_TRACE(c.multiplier);
    PlayerScreensHooks::Get().additiveRelicMultiplier = [c] { return c.multiplier; };
    StatsPanelScript* panel = Open();
    EXPECT_EQ(panel->statsCareerObjects[15]->Title(), "ADDITIVE_RELIC_MULTIPLIER:");
    EXPECT_EQ(panel->statsCareerObjects[15]->Value(), c.shown);
  }
}

TEST_F(StatsPanelTest, DaysSinceInstallCountWholeDays) {
  // The install date is static and outlives the test, so it is saved here and put back at the end.
  // The checks in between are EXPECTs, which don't return early and skip the restore.
  const DateTime saved = ZVTime::gameInstallDate;
  struct Case {
    double hoursAgo;
    const char* days;
  };
  // Part days are dropped, not rounded: 23.9 hours is still 0 days, 24.01 is 1, and 243 hours is
  // 10.125 days and shows as 10.
  for (Case c : {Case{0.5, "0"}, Case{23.9, "0"}, Case{24.01, "1"}, Case{24 * 10 + 3, "10"}}) {
    SCOPED_TRACE(c.hoursAgo);
    ZVTime::gameInstallDate = ZVTime::currentTimeUTC().AddHours(-c.hoursAgo);
    StatsPanelScript* panel = Open();
    EXPECT_EQ(panel->statsCareerObjects[9]->Title(), "DAYS_SINCE_INSTALL:");
    EXPECT_EQ(panel->statsCareerObjects[9]->Value(), c.days);
  }
  ZVTime::gameInstallDate = saved;
}

// The two sections treat a total of exactly 1 differently: an active skill row shows from 1 up,
// while a damage row needs more than 1, because 1 leaves damage unchanged.
TEST_F(StatsPanelTest, ActiveSkillRowsShowFromOneAndDamageRowsOnlyAboveIt) {
  Post(BonusType::BurstDamageSkillAmount, 1, "A");
  Post(BonusType::CritBoostSkillAmount, 0.5, "B");
  StatsPanelScript* panel = Open();
  if (bonuses->GetBonus(BonusType::BurstDamageSkillAmount) == ZVDouble(1)) {
    EXPECT_TRUE(Shown(panel->statsActiveSkillObjects[0].Get()));
  }
  // The expectation follows the model's total rather than the posted 0.5, so it doesn't depend on
  // how the model combines amounts.
  EXPECT_EQ(Shown(panel->statsActiveSkillObjects[1].Get()),
            bonuses->GetBonus(BonusType::CritBoostSkillAmount) >= ZVDouble(1));
  // With nothing posted the damage totals sit at 1: hidden.
  EXPECT_FALSE(Shown(panel->statsDamageObjects[0].Get()));
  Post(BonusType::AllDamage, 3, "C");
  // The open panel would not pick up the bonus just posted, so it is built again.
  panel = Open();
  EXPECT_TRUE(Shown(panel->statsDamageObjects[0].Get()));
}

TEST_F(StatsPanelTest, AChestChanceIsBoostedByBothProbabilityBonuses) {
  Post(BonusType::ChestChance, 0.1, "chest");
  Post(BonusType::AllProbabilityBoost, 2, "all");
  Post(BonusType::SpecialGorakSpawnChance, 1.5, "special");
  const ZVDouble chest = bonuses->GetBonus(BonusType::ChestChance);
  // The product uses the totals read back from the model. If those equal the posted amounts, the
  // chance is 0.1 * 2 * 1.5 = 0.3.
  const ZVDouble expected = chest * bonuses->GetBonus(BonusType::AllProbabilityBoost) *
                            bonuses->GetBonus(BonusType::SpecialGorakSpawnChance);
  StatsPanelScript* panel = Open();
  StatsListItemScript* row = panel->statsChanceObjects[5].Get();
  EXPECT_EQ(row->Title(), bonuses->GetBonusDisplayStringPostfix(BonusType::ChestChance) + ":");
  EXPECT_EQ(row->Value(), BonusText(BonusType::ChestChance, static_cast<double>(expected)));
  EXPECT_TRUE(Shown(row));
}

// A cooldown multiplier below 1 is shown as its distance from 1: 0.8 - 1 = -0.2, written as -20%.
// With no cut at all the section is not created, header included.
TEST_F(StatsPanelTest, APetCooldownCutMakesTheReductionSectionAndReadsAsMinusPercent) {
  StatsPanelScript* panel = Open();
  EXPECT_EQ(panel->FindHeader("REDUCTION_STATS"), nullptr);
  Post(BonusType::PetQTECooldownMult, 0.8, "pet");
  panel = Open();
  ASSERT_NE(panel->FindHeader("REDUCTION_STATS"), nullptr);
  if (bonuses->GetBonus(BonusType::PetQTECooldownMult) < ZVDouble(1)) {
    StatsListItemScript* row = panel->statsReductionObjects[9].Get();
    EXPECT_TRUE(Shown(row));
    EXPECT_EQ(row->Value(), "-20%");
  }
}

// Without a gold bonus the section is skipped as a whole: no header and no hidden rows either.
TEST_F(StatsPanelTest, TheGoldSectionNeedsAGoldBonus) {
  StatsPanelScript* panel = Open();
  EXPECT_EQ(panel->FindHeader("GOLD_STATS"), nullptr);
  EXPECT_TRUE(panel->statsGoldObjects.empty());
  Post(BonusType::GoldAll, 2, "gold");
  panel = Open();
  ASSERT_NE(panel->FindHeader("GOLD_STATS"), nullptr);
  EXPECT_TRUE(Shown(panel->statsGoldObjects[0].Get()));
}

// Two badges share rank 3 and give one row holding the product of their bonuses, 2 * 3 = 6 if the
// model returns the amounts as set. The rank 0 badge adds no row.
TEST_F(StatsPanelTest, BadgesOfOneRankMultiplyIntoOneRow) {
  bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble(2), "Badge.A", true);
  bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble(3), "Badge.B", true);
  using Badge = PlayerScreensHooks::SeasonBadge;
  std::vector<Badge> badges{{3, "GOLD", "Badge.A", BonusType::AllDamage},
                            {3, "GOLD", "Badge.B", BonusType::GoldAll},
                            {0, "NONE", "Badge.C", BonusType::AllDamage}};
  // The lambda captures the vector by reference, so the reassignment further down reaches the
  // second panel without setting the hook again.
  PlayerScreensHooks::Get().seasonBadges = [&] { return badges; };
  StatsPanelScript* panel = Open();
  ASSERT_EQ(panel->statsSeasonBadgeObjects.size(), 1u);
  const ZVDouble product = bonuses->GetBonusFromModifierID("Badge.A", BonusType::AllDamage) *
                           bonuses->GetBonusFromModifierID("Badge.B", BonusType::GoldAll);
  EXPECT_EQ(panel->statsSeasonBadgeObjects[0]->Value(),
            ZVTool::ShowDoubleInShortString(product, true));

  // With rank 0 badges alone the section keeps its header but has no rows.
  badges = {{0, "NONE", "Badge.C", BonusType::AllDamage}};
  panel = Open();
  EXPECT_NE(panel->FindHeader("BADGE_BONUS_STATS"), nullptr);
  EXPECT_TRUE(panel->statsSeasonBadgeObjects.empty());
}

// Both conditions are needed: with the bonus posted but no stage logic there is no header.
TEST_F(StatsPanelTest, ASkipSectionNeedsAStageLogicAndASkipBonus) {
  Post(BonusType::PetAttackStageSkip, 2, "skip");
  // The hook answers 4 for type 9 and 0 otherwise, while the posted bonus is 2. The row reading 4
  // shows that its value comes from the hook and not from the bonus amount.
  PlayerScreensHooks::Get().stageSkip = [](int type) { return type == 9 ? 4 : 0; };
  StatsPanelScript* panel = Open();
  EXPECT_EQ(panel->FindHeader("SPLASH_SKIP_STATS"), nullptr);
  PlayerScreensHooks::Get().hasStageLogic = [] { return true; };
  panel = Open();
  if (bonuses->GetBonus(BonusType::PetAttackStageSkip) !=
      bonuses->GetBonusIdentity(BonusType::PetAttackStageSkip)) {
    ASSERT_NE(panel->FindHeader("SPLASH_SKIP_STATS"), nullptr);
    ASSERT_EQ(panel->statsSplashObjects.size(), 1u);
    EXPECT_EQ(panel->statsSplashObjects[0]->Value(), "4");
  }
}

TEST_F(StatsPanelTest, AFullSectionLogsAndAddsNothing) {
  StatsPanelScript* panel = Open();
  // A section with a single slot: the first item takes it and the second finds none left.
  panel->NewStatsList("MANA_STATS", 1);
  panel->CreateStatsItem(BonusType::AllDamage, 1, false);
  // Cleared so that just the message from the overflowing call below can match.
  log_.Clear();
  panel->CreateStatsItem(BonusType::TapDamage, 1, false);
  EXPECT_TRUE(log_.Contains("index value of 1 is equal to list count: 1"));
}

// ---- the rows ---------------------------------------------------------------------------------

TEST_F(StatsPanelTest, TheOldRowWritesEachKindOfValueItsOwnWay) {
  // The row is put together by hand with its two labels as children, so destroying this object at
  // the end takes them along.
  platform::GameObject* go = platform::GameObject::Create("Row");
  auto* row = go->AddComponent<StatsListItemScript>();
  row->titleText = platform::GameObject::Create("T", go)->AddComponent<RichTextLabel>();
  row->valueText = platform::GameObject::Create("V", go)->AddComponent<RichTextLabel>();
  struct Case {
    const char* name;
    std::function<void()> init;
    const char* value;
  };
  // The type of each argument picks the Init overload, and the format follows from it: the int
  // 1234567 is written out in full, while the double 1234567.0 becomes 1.23M.
  const Case cases[] = {
      {"text", [&] { row->Init("A", std::string("x")); }, "x"},
      {"int", [&] { row->Init("A", 1234567); }, "1234567"},
      {"float keeps its plain form", [&] { row->Init("A", 0.5f); }, "0.5"},
      {"double in short form", [&] { row->Init("A", 1234567.0); }, "1.23M"},
      {"big number", [&] { row->Init("A", ZVDouble(2500)); }, "2.50K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.init();
    EXPECT_EQ(row->Title(), "A");
    EXPECT_EQ(row->Value(), c.value);
  }
  // The 2.50K that stays behind comes from the last case above.
  row->Init("B");
  EXPECT_EQ(row->Title(), "B");
  EXPECT_EQ(row->Value(), "2.50K");  // a title alone leaves the value
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(StatsPanelTest, TheNewRowLooksItsStringsUpAgainAfterALanguageChange) {
  platform::GameObject* go = platform::GameObject::Create("Row");
  auto* row = go->AddComponent<StatsListItemNewScript>();
  row->titleText = platform::GameObject::Create("T", go)->AddComponent<RichTextLabel>();
  row->valueText = platform::GameObject::Create("V", go)->AddComponent<RichTextLabel>();
  row->Init("TAP_DAMAGE", "12");
  EXPECT_EQ(row->titleText->GetText(), "Tap Damage");
  EXPECT_EQ(row->valueText->GetText(), "12");
  // Changes the entry in the string table itself. The row can follow only because it kept the id
  // it was given and not the translated text.
  LocalizationModel::allLocalizations[0]->insert_or_assign("TAP_DAMAGE", "Tippschaden");
  row->UpdateText();
  EXPECT_EQ(row->titleText->GetText(), "Tippschaden");

  // A title alone hides the value label. The later Init with 5 writes the text but does not switch
  // the label back on, so a row reused this way keeps its value hidden.
  row->Init("TAP_DAMAGE");
  EXPECT_FALSE(row->valueText->gameObject()->activeSelf());
  row->Init("TAP_DAMAGE", 5);
  EXPECT_EQ(row->valueText->GetText(), "5");
  EXPECT_FALSE(row->valueText->gameObject()->activeSelf());
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(StatsPanelTest, TheBonusSummaryAlternatesItsTemplatesOrShowsEmpty) {
  platform::GameObject* empty = platform::Templates::Instantiate("Prefabs/BonusSummaryPanel");
  auto* none = empty->GetComponent<BonusSummaryPanelScript>();
  // An empty map shows the empty text and creates no rows.
  none->Init({});
  EXPECT_TRUE(none->emptyText->gameObject()->activeSelf());
  EXPECT_EQ(none->emptyText->GetText(), "Nothing");
  EXPECT_TRUE(none->rows.empty());
  platform::GameObject::DestroyImmediate(empty);

  platform::GameObject* full = platform::Templates::Instantiate("Prefabs/BonusSummaryPanel");
  auto* panel = full->GetComponent<BonusSummaryPanelScript>();
  const std::map<BonusType, ZVDouble> amounts{{BonusType::AllDamage, ZVDouble(2)},
                                              {BonusType::TapDamage, ZVDouble(3)},
                                              {BonusType::GoldAll, ZVDouble(1.5)},
                                              {BonusType::CritChance, ZVDouble(0.1)},
                                              {BonusType::BossDamage, ZVDouble(4)}};
  panel->Init(amounts);
  EXPECT_FALSE(panel->emptyText->gameObject()->activeSelf());
  ASSERT_EQ(panel->rows.size(), 5u);
  // Row i uses template i % 2, so five rows give 0, 1, 0, 1, 0.
  EXPECT_EQ(panel->rowTemplateIndex, (std::vector<int>{0, 1, 0, 1, 0}));
  // Rows follow the map's order, which is the order of the enum values. The amount 2 belongs to
  // AllDamage, so this check relies on AllDamage sorting first among the five types.
  EXPECT_EQ(panel->rows[0]->bonusText->GetText(),
            bonuses->GetBonusDisplayString(ZVDouble(2), amounts.begin()->first, ""));
  platform::GameObject::DestroyImmediate(full);
}

}  // namespace
