/*
 * Checks the clan raid confirmation panel, its lord rows with the two panels they open, and the
 * lord health bar. The fixture stands up the panel, clan and raid models, and Preview supplies one
 * server preview with an enchanted lord, a bare lord and an entry without a blueprint. Panels are
 * made through the same factory call as the map page uses, with no parent, on a copy of level 1-1
 * whose bonus and scar values each test sets. The remaining two tests need no confirmation panel:
 * one calls the static duration lookup and the other drives a bar directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "server/ServerVarsModel.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class ClanRaidInitConfirmationTest : public raid_test::RaidFixture {
 protected:
  // The base fixture is set up first and the models are added to it, each on a game object of its
  // own. The raw pointers below do not own them.
  void SetUp() override {
    RaidFixture::SetUp();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    raid = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
  }
  void TearDown() override {
    // The panel list is static and outlives a test, so it is emptied here after a last step;
    // otherwise Open in a later test could meet this test's entries.
    engine_.Step();
    PanelModel::allPanels().clear();
    RaidFixture::TearDown();
  }

  // Finds the first live panel of type P, or null. A dead handle fails the cast, and a panel
  // already marked for destruction is passed over, so a panel that was just closed does not count
  // as open.
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy)
        return panel;
    }
    return nullptr;
  }

  // A preview of an enchanted armoured lord with a bonus and a bare one, coming three times.
  static ClanRaidPreview Preview() {
    // The third number makes the armour: 50 gives the 400 AP seen in the health bar test, and 0
    // gives a bare lord.
    Json enchanted = Blueprint(3000, 100, 50, "Enemy1");
    for (Json& part : enchanted["parts"]) {
      if (part["part_id"] == "ArmorHead") part["enchanted"] = true;
    }
    // The None entry is there to be dropped. What stays is AllRaidDamage here and ArmorDamage from
    // the enchantment, the two bonus rows expected later.
    enchanted["bonuses"] = Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}},
                                        {{"BonusType", "None"}, {"BonusAmount", 0}}});
    enchanted["enchant_bonuses"] =
        Json::array({{{"BonusType", "ArmorDamage"}, {"BonusAmount", 0.5}}});
    ClanRaidPreview preview;
    preview.blueprints[RaidEnemy::Enemy1] = enchanted;
    preview.blueprints[RaidEnemy::Enemy2] = Blueprint(2000, 100, 0, "Enemy2");
    preview.blueprints[RaidEnemy::Enemy3] = Json::object();  // no blueprint: no row
    // Enemy1 comes twice, so the order has three icons while the lords have two rows. Enemy2
    // stands in the middle, where the test looks for its icon.
    preview.sequence = {RaidEnemy::Enemy1, RaidEnemy::Enemy2, RaidEnemy::Enemy1};
    preview.areaBonuses = {RaidBonusInfo(BonusType::AllRaidDamage, 0.2),
                           RaidBonusInfo(BonusType::None, 0)};
    return preview;
  }

  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  ClanRaidModel* raid = nullptr;
};

// The lords' rows show only for a level with enemy bonuses, their scars buttons only with battle
// scars; the order icons and the area's bonuses show either way.
TEST_F(ClanRaidInitConfirmationTest, TheLordRowsFollowTheLevelsEnemyBonusesAndBattleScars) {
  const RaidLevelInfo* base = levels->GetRaidLevelInfo(1, 1);
  ASSERT_NE(base, nullptr);
  struct Case {
    const char* what;
    int enemyBonuses;
    double scars;
  };
  // Bonuses and scars vary independently, so neither can stand in for the other. A scar effect of
  // 1.0 counts as none; scars show above 1.
  const Case cases[] = {{"plain", 0, 1.0},
                        {"enemy bonuses", 1, 1.0},
                        {"bonuses and scars", 2, 1.5},
                        {"scars only", 0, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The model hands out a const record, so the test changes a copy and leaves the shared level
    // table as it was.
    RaidLevelInfo level = *base;
    level.EnemyBonuses = c.enemyBonuses;
    level.BattleScarEffect = c.scars;
    ClanRaidInitConfirmationPanelScript* panel =
        PanelFactory::CreateClanRaidInitConfirmationPanel(nullptr, level, Preview());
    ASSERT_NE(panel, nullptr);
    engine_.Step();
    const bool lords = c.enemyBonuses > 0;
    EXPECT_EQ(panel->gorakLordPreviewInfo.Get()->activeSelf(), lords);
    EXPECT_EQ(panel->battleScarsText.Get()->gameObject()->activeSelf(), c.scars > 1);
    // These sizes are asserted rather than expected, since the checks below index straight into
    // both lists.
    ASSERT_EQ(panel->gorakLordListItems.size(), lords ? 2u : 0u)
        << "a lord without blueprint has no row";
    ASSERT_EQ(panel->gorakLordSequenceItems.size(), 3u);
    EXPECT_EQ(panel->gorakLordSequenceItems[1].Get()->enemyIcon.Get()->spriteName(), "Enemy2");
    EXPECT_EQ(panel->areaBonusItems.size(), 1u) << "a None bonus makes no row";
    for (const auto& handle : panel->gorakLordListItems) {
      GorakLordPreviewListItem* row = handle.Get();
      SCOPED_TRACE(row->nameKey);
      EXPECT_EQ(row->battleScarsButton.Get()->gameObject()->activeSelf(), c.scars > 1);
      EXPECT_NE(row->healthText.Get()->GetText().find(LocalizationModel::GetLocalizedString("HP")),
                std::string::npos);
    }
    if (lords) {
      GorakLordPreviewListItem* first = panel->gorakLordListItems[0].Get();
      GorakLordPreviewListItem* second = panel->gorakLordListItems[1].Get();
      EXPECT_EQ(first->nameKey, "RAID_ENEMY_NAME_Enemy1");
      EXPECT_EQ(first->totalHP, 3000);
      EXPECT_EQ(first->bonusItems.size(), 2u)
          << "its bonus and its enchantment's; a None bonus makes no row";
      EXPECT_TRUE(first->enchantButton.Get()->interactable);
      EXPECT_TRUE(first->enchantIcon.Get()->activeSelf());
      EXPECT_TRUE(second->bonusItems.empty());
      EXPECT_FALSE(second->enchantButton.Get()->interactable) << "a lord without enchantments";
      EXPECT_FALSE(second->enchantIcon.Get()->activeSelf());
    }
    // The panel is closed and a step run, so the next case does not start beside the last one's
    // panel.
    panel->DestroyPanel(true);
    engine_.Step();
  }
}

// A lord row's buttons open that lord's enchantment and battle-scars panels.
TEST_F(ClanRaidInitConfirmationTest, ALordRowOpensItsEnchantmentAndBattleScarsPanels) {
  testing_support::TouchScreen screen(engine_);
  RaidLevelInfo level = *levels->GetRaidLevelInfo(1, 1);
  level.EnemyBonuses = 1;
  level.BattleScarEffect = 1.5;
  ClanRaidInitConfirmationPanelScript* panel =
      PanelFactory::CreateClanRaidInitConfirmationPanel(nullptr, level, Preview());
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  ASSERT_EQ(panel->gorakLordListItems.size(), 2u);
  GorakLordPreviewListItem* row = panel->gorakLordListItems[0].Get();
  EXPECT_PRESS(engine_, row->enchantButton.Get());
  GorakEnchantmentPanel* enchantment = Open<GorakEnchantmentPanel>();
  ASSERT_NE(enchantment, nullptr);
  ASSERT_NE(enchantment->gorakLordInfo, nullptr);
  EXPECT_EQ(enchantment->gorakLordInfo->EnemyID, RaidEnemy::Enemy1);
  EXPECT_TRUE(enchantment->enchantBonusListItem.Get()->gameObject()->activeSelf());
  // Presses go through the simulated screen, so the first panel is closed and given half a second
  // before the next button is pressed.
  enchantment->DestroyPanel(true);
  engine_.RunFor(0.5);
  // The other row is used on purpose: getting Enemy2 here shows that a row passes its own lord,
  // and that a lord without enchantments still opens its scars.
  EXPECT_PRESS(engine_, panel->gorakLordListItems[1].Get()->battleScarsButton.Get());
  ClanGorakBattleScarsPanelScript* scars = Open<ClanGorakBattleScarsPanelScript>();
  ASSERT_NE(scars, nullptr);
  ASSERT_NE(scars->cachedGorakLordInfo, nullptr);
  EXPECT_EQ(scars->cachedGorakLordInfo->EnemyID, RaidEnemy::Enemy2);
  scars->DestroyPanel(true);
}

// The preparation phase's length by tier: the master tier and any later one take the last.
TEST_F(ClanRaidInitConfirmationTest, ThePreparationPhaseTakesItsTiersLength) {
  // These lengths are static and shared with every other test in the process, so their addresses
  // are kept to save the values and put them back.
  int* vars[] = {&ServerVarsModel::PreparationDurationTierOne,
                 &ServerVarsModel::PreparationDurationTierTwo,
                 &ServerVarsModel::PreparationDurationTierThree,
                 &ServerVarsModel::PreparationDurationTierFour};
  int saved[4];
  // The lengths become 11, 22, 33 and 44, all different, so a tier that read its neighbour's
  // length would fail.
  for (int i = 0; i < 4; ++i) {
    saved[i] = *vars[i];
    *vars[i] = 11 * (i + 1);
  }
  struct Case {
    int tier, minutes;
  };
  // Tiers 7 and 0 both lie outside 1 to 4 and both get 44, so the fallback covers low values as
  // well as high ones.
  for (const Case& c :
       {Case{1, 11}, Case{2, 22}, Case{3, 33}, Case{4, 44}, Case{7, 44}, Case{0, 44}}) {
    SCOPED_TRACE(c.tier);
    EXPECT_EQ(ClanRaidInitConfirmationPanelScript::GetPrepDurationInMinutes(c.tier), c.minutes);
  }
  // The loop above uses EXPECT and not ASSERT, so a failed case still reaches this restore.
  for (int i = 0; i < 4; ++i) *vars[i] = saved[i];
}

// A floor's lord as bars: health and armour fractions, the armour's points or its defeat, and no
// armour rows for a bare lord.
TEST_F(ClanRaidInitConfirmationTest, TheHealthBarShowsTheLordsHealthAndArmour) {
  struct Case {
    const char* what;
    Json blueprint;
    float health;
    bool armour;
    float armourFill;
    std::string armourText;
  };
  Json broken = Blueprint(3000, 100, 50, "Enemy1");
  // The prefix test picks the armour parts and empties them without removing them: the lord still
  // has armour, so its group stays visible with a fill of 0.
  for (Json& part : broken["parts"]) {
    if (std::string(part["part_id"]).rfind("Armor", 0) == 0) part["current_hp"] = 0;
  }
  // 750 of 3000 gives the fill of 0.25.
  broken["current_hp"] = 750;
  Json overfull = Blueprint(1000, 100, 0, "Enemy2");
  // 1500 of 1000 would be 1.5; the bar is expected to stop at 1.
  overfull["current_hp"] = 1500;
  // With a total of 0 there is nothing to divide by, and the expected fill is 0.
  Json empty = Blueprint(0, 0, 0, "Enemy2");
  const Case cases[] = {
      {"a whole armoured lord", Blueprint(3000, 100, 50, "Enemy1"), 1.0f, true, 1.0f, "400 AP"},
      {"its armour broken", broken, 0.25f, true, 0.0f,
       LocalizationModel::GetLocalizedString("DEFEATED")},
      {"a bare lord", Blueprint(2000, 100, 0, "Enemy2"), 1.0f, false, 0.0f, ""},
      {"more health than its total", overfull, 1.0f, false, 0.0f, ""},
      {"no total", empty, 0.0f, false, 0.0f, ""},
  };
  platform::GameObject* host = platform::GameObject::Create("Host");
  GorakLordPreviewHealthBar* bar = GorakLordPreviewHealthBar::Build(host, {0, 0, 0});
  // One bar serves all the cases in turn, so Init also has to undo the last lord: the bare lord
  // follows an armoured one and must hide its group.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lord passed in is a temporary that ends with this statement, while the name check below
    // still reads the bar's gorakLordInfo.
    bar->Init(GorakLordInfo(c.blueprint, 1.0));
    EXPECT_FLOAT_EQ(bar->healthSlider.Get()->fillAmount, c.health);
    // Both sliders start at the same fill, so a fresh bar shows no health just lost.
    EXPECT_FLOAT_EQ(bar->previousHealthSlider.Get()->fillAmount, c.health);
    EXPECT_EQ(bar->armorGroup.Get()->activeSelf(), c.armour);
    if (c.armour) {
      EXPECT_FLOAT_EQ(bar->armorSlider.Get()->fillAmount, c.armourFill);
      EXPECT_EQ(bar->armorHealthText.Get()->GetText(), c.armourText);
    }
    EXPECT_EQ(bar->nameText.Get()->GetText(), RaidEnemyModel::GetName(bar->gorakLordInfo->EnemyID));
  }
  platform::GameObject::DestroyImmediate(host);
}

}  // namespace
