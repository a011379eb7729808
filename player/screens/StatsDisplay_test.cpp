// The HUD statistics strip: the measured damage per second, the mana line and bar, and the
// expandable tabs with their saved slots and the special-damage item.
#include <gtest/gtest.h>

#include <string>
#include <stdexcept>
#include <vector>

#include "foundation/SaveDict.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreenDamageTypes.h"
#include "player/screens/ScreensTestFixture.h"
#include "player/screens/StatsDisplayScript.h"
#include "ui/RichTextLabel.h"

namespace {

using TabType = StatsDisplayScript::DPSStatsType;
namespace D = ScreenDamageType;

class StatsDisplayTest : public screens_test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    hud = platform::GameObject::Create("TopAnchor");
    display = BuildStatsDisplay(hud);
    engine_.Step();  // starts the strip: texts and tab widths
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(hud);
    ScreensFixture::TearDown();
  }
  // Frames of dt seconds, each dealing `damage` of `type` before the strip's frame.
  // Frame times exact in binary, so that no rounding drops the shown whole number below.
  void Play(int frames, double damage, float dt = 0.125f, int type = D::Tap) {
    for (int i = 0; i < frames; ++i) {
      display->DamageDealtToMonsterHandler(ZVDouble(damage), type);
      display->Tick(dt);
    }
  }
  std::string Shown() const { return display->GetDisplayedTotalDPS(); }
  DPSStatsItem* Item(TabType type) const {
    for (const auto& item : display->dpsStatsItems) {
      if (item->type == static_cast<int>(type)) return item.Get();
    }
    return nullptr;
  }

  platform::GameObject* hud = nullptr;
  StatsDisplayScript* display = nullptr;
};

TEST_F(StatsDisplayTest, TheTotalIsDamagePerSecondNotASumOfThreePeriods) {
  // 12.5 damage every 0.125 s is 100 per second; summing three periods showed about twice it.
  Play(40, 12.5);
  EXPECT_EQ(Shown(), "100");
  // At another frame rate the same damage rate reads the same.
  Play(60, 6.25, 0.0625f);
  EXPECT_EQ(Shown(), "100");
}

TEST_F(StatsDisplayTest, ASteadyRateShowsAtOnceAndARiseIsSmoothedOverThreePeriods) {
  Play(12, 12.5);  // four whole periods at 100 per second
  EXPECT_EQ(Shown(), "100");
  Play(3, 25);  // twice the rate: the newest period weighs against the two before it
  const double shown = std::stod(Shown());
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 200);
  Play(12, 25);
  EXPECT_EQ(Shown(), "200");
}

TEST_F(StatsDisplayTest, HeroHitsAndLightningAreLeftToTheHeroFigure) {
  struct Case {
    int type;
    bool measured;
  };
  for (Case c : {Case{D::Test, false}, Case{D::Helper, false}, Case{D::HelperCrit, false},
                 Case{D::HelperEnhanced, false}, Case{D::LightningStrike, false},
                 Case{D::HelperEnhancedCrit, true}, Case{D::HelperQTE, true}, Case{D::Tap, true},
                 Case{D::Pet, true}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(StatsDisplayScript::IsMeasured(c.type), c.measured);
  }
  PlayerScreensHooks::Get().helperDPS = [] { return ZVDouble(50); };
  Play(40, 12.5, 0.125f, D::Helper);
  EXPECT_EQ(Shown(), "50");
  Play(40, 12.5, 0.125f, D::Tap);
  EXPECT_EQ(Shown(), "150");
}

TEST_F(StatsDisplayTest, TheFigureFreezesWhileTheHeroesAutoUpgrade) {
  Play(40, 12.5);
  ASSERT_EQ(Shown(), "100");
  display->allHelpersUpgradedActive = true;
  Play(20, 50);
  EXPECT_EQ(Shown(), "100");
  display->allHelpersUpgradedActive = false;
  display->Tick(0.125f);
  // The first period after the pause covers all of it, at four times the rate.
  EXPECT_NE(Shown(), "100");
}

TEST_F(StatsDisplayTest, TheManaLineAndBarFollowTheModel) {
  player->mana().currentManaCap = 0;
  player->mana().currentMana = 0;
  display->RefreshPlayerStats();
  display->ManaChangedHandler(0, 0);
  EXPECT_EQ(display->manaText->GetText().rfind("<#34f5ff>0/0 <#959595>(Regen", 0), 0u);
  EXPECT_EQ(display->manaBarSprite->transform()->localScale().x, 0);

  player->mana().currentManaCap = 100;
  player->mana().currentMana = 40.7f;
  player->mana().currentManaRegen = 0.5f;
  display->RefreshPlayerStats();
  EXPECT_EQ(display->manaText->GetText(), "<#34f5ff>40/100 <#959595>(Regen 30/min)");
  display->ManaChangedHandler(40.7f, 30);
  EXPECT_NEAR(display->manaBarSprite->transform()->localScale().x, 0.407f, 1e-6);
}

TEST_F(StatsDisplayTest, OpeningTabsFillsTheLastFreeSlotThenReplacesTheLeftmost) {
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::TapAttack, TabType::None}));
  display->SetStatsSelected(TabType::CurrentDPS);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::TapAttack, TabType::CurrentDPS}));
  // The tap tab's widget stands leftmost, so it gives way.
  display->SetStatsSelected(TabType::HeroDamage);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::HeroDamage, TabType::CurrentDPS}));
  EXPECT_TRUE(Item(TabType::HeroDamage)->isExpanded);
  EXPECT_FALSE(Item(TabType::TapAttack)->isExpanded);

  // Tapping an open tab closes it; with both slots free a new one goes into the last.
  Item(TabType::HeroDamage)->OnItemSelected();
  Item(TabType::CurrentDPS)->OnItemSelected();
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::None, TabType::None}));
  display->SetStatsSelected(TabType::TapAttack);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::None, TabType::TapAttack}));
  engine_.RunFor(0.5);
  EXPECT_FLOAT_EQ(Item(TabType::TapAttack)->auxSize.x, DPSStatsItem::EXPANDED_SIZE);
  EXPECT_FLOAT_EQ(Item(TabType::CurrentDPS)->auxSize.x, DPSStatsItem::COLLAPSED_SIZE);
}

TEST_F(StatsDisplayTest, TheOpenTabsAreSavedAndAnOldSaveKeepsItsSingleTab) {
  display->SetStatsSelected(TabType::CurrentDPS);
  SaveDict<ISavableGlobal> saved;
  display->SaveToSaveDict(saved);
  display->openTabs = {TabType::None, TabType::None};
  display->LoadFromSaveDict(saved);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::TapAttack, TabType::CurrentDPS}));

  SaveDict<ISavableGlobal> old;
  old.Set("currentStatsSelection", static_cast<int>(TabType::Pet));
  display->LoadFromSaveDict(old);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::Pet, TabType::None}));

  SaveDict<ISavableGlobal> fresh;
  display->LoadFromSaveDict(fresh);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::TapAttack, TabType::None}));

  SaveDict<ISavableGlobal> bad;
  bad.Set("openStats", std::vector<int>{99, 7});
  display->LoadFromSaveDict(bad);
  EXPECT_EQ(display->openTabs, (std::vector<TabType>{TabType::None, TabType::CurrentDPS}));
}

TEST_F(StatsDisplayTest, TheSlashItemChoosesTheSpecialItemAndCarriesAnOpenSpecialTab) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  std::optional<BonusType> slash = BonusType::ClanShipDamage;
  hooks.slashPrimaryBonus = [&] { return slash; };
  hooks.petDamage = [] { return ZVDouble(12345); };
  hooks.startedGivingPets = [] { return true; };
  display->UpdateSpecialDamageType();
  // No clan outside a challenge: the clan ship item stays hidden.
  for (const auto& item : display->specialItems) EXPECT_FALSE(item->activeSelf());

  hooks.hasClan = [] { return true; };
  display->UpdateSpecialDamageType();
  EXPECT_TRUE(display->specialItems[0]->activeSelf());
  display->SetStatsSelected(TabType::ClanShip);
  ASSERT_TRUE(display->IsTabOpen(TabType::ClanShip));

  slash = BonusType::PetDamage;
  display->UpdateSpecialDamageType();
  EXPECT_FALSE(display->specialItems[0]->activeSelf());
  EXPECT_TRUE(display->specialItems[2]->activeSelf());
  EXPECT_TRUE(display->IsTabOpen(TabType::Pet));
  EXPECT_FALSE(display->IsTabOpen(TabType::ClanShip));
  EXPECT_EQ(display->specialDamageTexts[2]->GetText(), "12.34K");

  // Unequipped: every item hides, the open special tab keeps its slot.
  slash.reset();
  display->UpdateSpecialDamageType();
  for (const auto& item : display->specialItems) EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(display->IsTabOpen(TabType::Pet));
}

}  // namespace

namespace {

TEST_F(StatsDisplayTest, AFallingChargeGivesOneSparkAndTheFillerFollowsTheNumber) {
  display->SetPetAttackProgressFiller(0.4f);
  display->SetPetAttackProgressFiller(0.9f);
  EXPECT_TRUE(display->petAttackGuiPS->emitter.Particles().empty());
  EXPECT_FLOAT_EQ(display->petAttackProgressFiller->fillAmount, 0.9f);
  display->SetPetAttackProgressFiller(0.1f);  // the pet attacked
  EXPECT_EQ(display->petAttackGuiPS->emitter.Particles().size(), 1u);
  display->SetThunderVolleyProgressFiller(0.5f);
  EXPECT_TRUE(display->clanShipGuiPS->emitter.Particles().empty());

  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  hooks.slashPrimaryBonus = [] { return std::optional<BonusType>(BonusType::PetDamage); };
  hooks.startedGivingPets = [] { return true; };
  hooks.petDamage = [] { return ZVDouble(1000); };
  display->UpdateSpecialDamageType();
  ASSERT_EQ(display->specialDamageTexts[2]->GetText(), "1.00K");  // five characters
  EXPECT_FLOAT_EQ(display->petAttackProgressFiller->transform()->parent()->localPosition().x,
                  2.95f);
}

}  // namespace
