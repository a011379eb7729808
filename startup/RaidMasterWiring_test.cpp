// The raid modes' master-tier folder in the loaded play scene: the deck builder's practice button
// opens the practice set-up, whose start fights the chosen lord unreported with the practice
// loyalty level; the master tier's model answers the level model's season question, and a
// reply of the season adds the master tier to the tiers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clan/ClanLoyaltyController.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/clan/ui/ClanAttackPanelHealthBar.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/ui/GorakLordView.h"
#include "ui/HUD.h"
#include "ui/HelpPanelListScript.h"
#include "ui/ScreenBlocker.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/PanelSlider.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVInputFieldScript.h"

namespace {

class RaidMasterWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ClanRaidPracticePanel::ResetSettings();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
  }
  void TearDown() override {
    if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) fight->DestroyDungeon();
    engine.Step();
    ClanRaidPracticePanel::ResetSettings();
    StartupTest::TearDown();
  }
};

TEST_F(RaidMasterWiringTest, ThePracticeButtonOfTheDeckBuilderStartsAnUnreportedFight) {
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  ASSERT_NE(builder->PracticeButton(), nullptr);
  EXPECT_PRESS(engine, builder->PracticeButton());
  engine.RunFor(0.5);  // past its opening
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  ASSERT_NE(setup, nullptr);
  EXPECT_PRESS(engine, setup->Button("Enemy2"));
  EXPECT_PRESS(engine, setup->Button("LevelRight"));
  EXPECT_EQ(ClanRaidPracticePanel::level, 2);
  ASSERT_TRUE(setup->Button("Start")->interactable);
  ClanRaidPracticePanel::LoyaltyLevel = 3;
  const int attacksBefore = transport->Count("/raid/log_attack");
  EXPECT_PRESS(engine, setup->Button("Start"));
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->Type(), RaidType::Practice);
  EXPECT_EQ(fight->GorakLord()->EnemyID, RaidEnemy::Enemy2);
  EXPECT_EQ(ClanRaidPracticePanel::practiceFightsStarted, 1);
  const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
  ASSERT_NE(loyalty, nullptr);
  EXPECT_DOUBLE_EQ(ClanDungeonModel::LoyaltyDamageQuery()(RaidType::Practice),
                   static_cast<double>(loyalty->GetRaidDamageBonus(3)));
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  fight->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyChestUpper);
  engine.RunFor(fight->TimeRemaining() + 1.5);
  EXPECT_TRUE(fight->HasEnded());
  engine.RunFor(ClanDungeonScript::kEndPanelDelay + 0.5);
  EXPECT_EQ(transport->Count("/raid/log_attack"), attacksBefore);
}

// The set-up opens on its own training lord with a body to edit: every aiming position shows its
// bar full over the drawn lord, and the positions without health of their own (eyes, fingers,
// lower limbs) have no bar to lie over the figure.
TEST_F(RaidMasterWiringTest, ThePracticeSetUpsFirstLordShowsFullBarsOnlyWhereItHasHealth) {
  ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.5);  // past its opening
  ASSERT_EQ(ClanRaidPracticePanel::raidEnemy, RaidEnemy::EnemyPractice);
  GorakLordView* view = setup->gorakView.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Lord(), nullptr);
  EXPECT_GT(view->Lord()->BodyTotalHP, 0) << "the training lord has a body";
  RaidEnemyScript* script = view->raidEnemyScript.Get();
  ASSERT_NE(script, nullptr);
  int bars = 0;
  for (const RaidEnemyPartButton* button : script->partButtons) {
    SCOPED_TRACE(EnumName(button->part));
    if (RaidEnemyScript::GetTargetPart(button->part) == RaidEnemyTargetPart::None) {
      EXPECT_EQ(button->healthBar, nullptr);
      continue;
    }
    ASSERT_NE(button->healthBar, nullptr);
    EXPECT_TRUE(button->healthBar->IsShown());
    EXPECT_FLOAT_EQ(button->healthBar->percent, 1.0f);
    EXPECT_FLOAT_EQ(button->healthBar->healthBarFill->transform()->localScale().x, 1.0f);
    ++bars;
  }
  EXPECT_EQ(bars, 8);
  // Its fight hits the training lord's body, not only its bones.
  EXPECT_PRESS(engine, setup->Button("Start"));
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  const double head = fight->GorakLord()->FindPart(RaidEnemyPart::BodyHead)->CurrentHP;
  fight->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyHead);
  EXPECT_LT(fight->GorakLord()->FindPart(RaidEnemyPart::BodyHead)->CurrentHP, head);
}

// The set-up shows its lord on the raid page's two bars: the lord's name and hit points, or
// "DEFEATED" once none are left, and the armour's points, never that word; the start needs hit
// points left.
TEST_F(RaidMasterWiringTest, ThePracticeSetUpShowsItsLordOnTheRaidPagesBars) {
  ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.5);  // past its opening
  ClanAttackPanelHealthBar* health = setup->healthBar.Get();
  ClanAttackPanelHealthBar* armour = setup->armorBar.Get();
  ASSERT_NE(health, nullptr);
  ASSERT_NE(armour, nullptr);
  const RaidLevelModel* levels = RaidLevelModel::instance();
  int armoured = 0;
  for (int l = 1; l <= levels->GetNumberOfLevelsInTier(1) && armoured == 0; ++l) {
    const RaidLevelInfo* row = levels->GetRaidLevelInfo(1, l, false);
    if (row && row->HasArmor) armoured = l;
  }
  ASSERT_GT(armoured, 0) << "an armoured level in the first tier";
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  auto contains = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };
  struct Case {
    const char* what;
    int level;
    double body, armor;  // shares left
  };
  const Case cases[] = {{"unarmoured, full", 1, 1, 0},         {"unarmoured, half", 1, 0.5, 0},
                        {"unarmoured, beaten", 1, 0, 0},       {"armoured, full", armoured, 1, 1},
                        {"armour broken", armoured, 0.6, 0},   {"armour a quarter", armoured, 1, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClanRaidPracticePanel::SetLevel(c.level);
    GorakLordInfo& lord = *ClanRaidPracticePanel::raidData->CurrentGorakLord;
    lord.SetCurrentHP(c.body * lord.TotalHP);
    lord.ArmorCurrentHP = c.armor * lord.ArmorTotalHP;
    setup->Refresh();
    EXPECT_EQ(health->nameText.Get()->GetText(), RaidEnemyModel::GetName(lord.EnemyID));
    EXPECT_EQ(armour->nameText.Get()->GetText(), L("ARMOR"));
    EXPECT_NEAR(health->newDim, c.body, 1e-4);
    EXPECT_NEAR(armour->newDim, lord.ArmorTotalHP > 0 ? c.armor : 0, 1e-4);
    EXPECT_FALSE(health->playHealthAnim) << "a set-up edit shows at once";
    EXPECT_NEAR(health->currentHPSprite.Get()->transform()->localScale().x, c.body, 1e-4);
    const std::string shown = health->healthText.Get()->GetText();
    EXPECT_TRUE(c.body > 0 ? contains(shown, L("HP")) : shown == L("DEFEATED")) << shown;
    EXPECT_TRUE(contains(armour->healthText.Get()->GetText(), L("AP"))) << armour->healthText.Get()->GetText();
    EXPECT_EQ(setup->Button("Start")->interactable, c.body > 0);
  }
  // Its buttons and rows say what they do.
  auto caption = [&](const char* name) {
    return setup->Button(name)->gameObject()->GetComponentInChildren<RichTextLabel>()->GetText();
  };
  EXPECT_EQ(caption("Start"), L("START"));
  EXPECT_EQ(caption("Copy"), L("COPY_RAID"));
  EXPECT_EQ(setup->headers.at("AreaHeader").Get()->GetText(), L("AREA_BONUS"));
  EXPECT_EQ(setup->headers.at("TierHeader").Get()->GetText(), LocalizationModel::GetLocalizedStringFormat("TIER", ""));
  // A part button (a region of the drawn lord) names the region it edits as the targets name it.
  const std::pair<RaidEnemyPart, const char*> parts[] = {{RaidEnemyPart::SkeletonHead, "Head"},
                                                         {RaidEnemyPart::SkeletonArmUpperLeft, "LeftArm"},
                                                         {RaidEnemyPart::SkeletonLegUpperRight, "RightLeg"}};
  for (const auto& [part, region] : parts) {
    SCOPED_TRACE(region);
    ASSERT_NE(setup->Button(std::string(EnumName(part))), nullptr);
    EXPECT_PRESS(engine, setup->Button(std::string(EnumName(part))));
    EXPECT_EQ(setup->partText.Get()->GetText(),
              L("PART_SELECTED") + ": " + L((std::string("RAID_TARGET_PART_TYPE_") + region).c_str()));
  }
}

// The set-up draws its lord with every part's bar, those at zero too; a tap on one of the lord's
// regions selects it, and the highlight moves from the region selected before.
TEST_F(RaidMasterWiringTest, ATapOnThePracticeLordSelectsTheRegionItHits) {
  ClanRaidPracticePanel::selectedPart = RaidEnemyPart::SkeletonHead;
  // The new player's registration holds the screen until it is answered.
  ASSERT_TRUE(transport->Answer("/player/register", 200,
                                R"({"player_id":"player-practice-1","auth_token":"tok","player_code":"PRA"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  ASSERT_TRUE(ScreenBlocker::dimBlockers.empty());
  ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.5);
  GorakLordView* view = setup->gorakView.Get();
  ASSERT_NE(view, nullptr);
  RaidEnemyScript* script = view->raidEnemyScript.Get();
  ASSERT_NE(script, nullptr);
  ASSERT_NE(view->Lord(), nullptr);
  EXPECT_EQ(view->Lord()->EnemyID, ClanRaidPracticePanel::raidEnemy);
  EXPECT_NE(view->Lord(), ClanRaidPracticePanel::raidData->CurrentGorakLord.get()) << "the panel's own copy";
  auto lit = [&](RaidEnemyPart part) {
    const RaidEnemyPartButton* button = script->Button(part);
    return button && button->healthBar && button->healthBar->highlight && button->healthBar->highlight->activeSelf();
  };
  EXPECT_TRUE(lit(RaidEnemyPart::SkeletonHead)) << "the stored part is selected on opening";
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  auto L = [](const std::string& id) { return LocalizationModel::GetLocalizedString(id); };
  struct Case {
    RaidEnemyPart part;
    const char* region;
  };
  const Case cases[] = {{RaidEnemyPart::SkeletonArmUpperLeft, "LeftArm"},
                        {RaidEnemyPart::SkeletonLegUpperRight, "RightLeg"},
                        {RaidEnemyPart::SkeletonChestUpper, "Chest"},
                        {RaidEnemyPart::SkeletonHead, "Head"}};
  RaidEnemyPart before = RaidEnemyPart::SkeletonHead;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    const RaidEnemyPartButton* region = script->Button(c.part);
    ASSERT_NE(region, nullptr);
    const platform::Vector3 at = hud->HUDCamera->WorldToScreenPoint(region->transform()->position());
    const platform::Vector2 screen{at.x, at.y};
    ASSERT_EQ(platform::UiEventSystem::Raycast(screen), setup->partButtonsDict.at(c.part).Get());
    platform::UiEventSystem::PointerDown(0, screen);
    platform::UiEventSystem::PointerUp(0, screen);
    engine.Step();
    EXPECT_EQ(ClanRaidPracticePanel::selectedPart, c.part);
    EXPECT_EQ(setup->partText.Get()->GetText(), L("PART_SELECTED") + ": " + L(std::string("RAID_TARGET_PART_TYPE_") + c.region));
    EXPECT_TRUE(lit(c.part));
    if (before != c.part) {
      EXPECT_FALSE(lit(before)) << "the highlight moved";
    }
    before = c.part;
  }
  // A region emptied on the slider still shows its bar, now at zero, on the lord drawn anew.
  ClanRaidPracticePanel::OnHealthSliderChanged(0);
  setup->Refresh();
  engine.Step();
  const RaidEnemyPartInfo* drawnHead = view->Lord()->FindPart(RaidEnemyPart::BodyHead);
  ASSERT_NE(drawnHead, nullptr);
  EXPECT_EQ(drawnHead->CurrentHP, 0);
  const RaidEnemyPartButton* head = script->Button(RaidEnemyPart::SkeletonHead);
  ASSERT_NE(head->healthBar, nullptr);
  ASSERT_NE(head->healthBar->healthBarGO, nullptr);
  EXPECT_TRUE(head->healthBar->healthBarGO->activeInHierarchy());
  EXPECT_TRUE(lit(RaidEnemyPart::SkeletonHead));
}

// The set-up's health slider edits the selected region: pressed along its track, its lower half
// sets the body, its upper half the armour over it; selecting a region puts it at that region's
// health, and it never goes below the share at which the lord would die.
TEST_F(RaidMasterWiringTest, ThePracticeHealthSliderSetsTheSelectedRegionsBodyAndArmour) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  int armoured = 0;
  for (int l = 1; l <= levels->GetNumberOfLevelsInTier(1) && armoured == 0; ++l) {
    const RaidLevelInfo* row = levels->GetRaidLevelInfo(1, l, false);
    if (row && row->HasArmor) armoured = l;
  }
  ASSERT_GT(armoured, 0) << "an armoured level in the first tier";
  // The new player's registration holds the screen until it is answered.
  ASSERT_TRUE(transport->Answer("/player/register", 200,
                                R"({"player_id":"player-practice-2","auth_token":"tok","player_code":"PRB"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  ASSERT_TRUE(ScreenBlocker::dimBlockers.empty());
  ClanRaidPracticePanel::raidEnemy = RaidEnemy::Enemy2;
  ClanRaidPracticePanel::SetLevel(armoured);
  ClanRaidPracticePanel::selectedPart = RaidEnemyPart::SkeletonHead;
  ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.5);
  PanelSlider* health = setup->healthSlider.Get();
  ASSERT_NE(health, nullptr);
  platform::Slider* slider = health->slider.Get();
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(slider->gameObject()->activeInHierarchy());
  auto lord = [] { return ClanRaidPracticePanel::raidData->CurrentGorakLord.get(); };
  auto share = [&](RaidEnemyPart p) { return lord()->GetPartInfo(p)->HealthPercent(); };
  EXPECT_NEAR(slider->value(), 1.0f, 1e-5) << "a whole region: armour and body full";
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  const auto corners = slider->GetComponent<platform::RectTransform>()->GetWorldCorners();
  auto press = [&](float t) {
    const platform::Vector3 world{corners[0].x + t * (corners[3].x - corners[0].x), (corners[0].y + corners[1].y) / 2,
                                  corners[0].z};
    const platform::Vector3 at = hud->HUDCamera->WorldToScreenPoint(world);
    const platform::Vector2 screen{at.x, at.y};
    const platform::Selectable* hit = platform::UiEventSystem::Raycast(screen);
    ASSERT_EQ(hit, slider) << (hit ? hit->gameObject()->name() + " under " + hit->transform()->parent()->gameObject()->name() : "nothing");
    platform::UiEventSystem::PointerDown(0, screen);
    platform::UiEventSystem::PointerUp(0, screen);
    engine.Step();
  };
  struct Case {
    float at;
    double body, armour;
  };
  for (const Case& c : {Case{0.75f, 1.0, 0.5}, Case{0.25f, 0.5, 0.0}, Case{0.5f, 1.0, 0.0}, Case{1.0f, 1.0, 1.0}}) {
    SCOPED_TRACE(c.at);
    press(c.at);
    EXPECT_NEAR(share(RaidEnemyPart::BodyHead), c.body, 1e-3);
    EXPECT_NEAR(share(RaidEnemyPart::ArmorHead), c.armour, 1e-3);
    EXPECT_NEAR(slider->value(), c.at, 1e-3);
    EXPECT_NEAR(health->fill.Get()->fillAmount, c.at, 1e-3) << "the bar follows the value";
    EXPECT_NEAR(setup->healthBar.Get()->newDim, lord()->CurrentHP() / lord()->TotalHP, 1e-4);
  }
  // Another region shows its own health, an emptied one the slider's start.
  EXPECT_PRESS(engine, setup->Button("SkeletonArmUpperLeft"));
  press(0.3f);
  EXPECT_NEAR(share(RaidEnemyPart::BodyArmUpperLeft), 0.6, 1e-3);
  EXPECT_PRESS(engine, setup->Button("SkeletonHead"));
  EXPECT_NEAR(slider->value(), 1.0f, 1e-5);
  EXPECT_PRESS(engine, setup->Button("SkeletonArmUpperLeft"));
  EXPECT_NEAR(slider->value(), 0.3f, 1e-3);
  press(0.0f);
  EXPECT_PRESS(engine, setup->Button("SkeletonHead"));
  EXPECT_PRESS(engine, setup->Button("SkeletonArmUpperLeft"));
  EXPECT_EQ(slider->value(), 0.0f) << "an emptied arm";
  EXPECT_PRESS(engine, setup->Button("SkeletonHead"));
  // With the lord's hit points at 0.4 of the head's, the head cannot go below 0.6 of itself:
  // the slider stops at half of that.
  GorakLordInfo& l = *lord();
  l.SetCurrentHP(0.4 * l.GetPartInfo(RaidEnemyPart::BodyHead)->TotalHP);
  press(0.1f);
  EXPECT_NEAR(share(RaidEnemyPart::BodyHead), 0.6, 1e-3);
  EXPECT_EQ(share(RaidEnemyPart::ArmorHead), 0);
  EXPECT_NEAR(slider->value(), 0.3f, 1e-3);
}

// The row of lords shows each lord's portrait, and shades every lord but the chosen one.
TEST_F(RaidMasterWiringTest, ThePracticeRowOfLordsShadesAllButTheChosenOne) {
  ClanRaidPracticePanel::raidEnemy = RaidEnemy::Enemy3;
  ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.5);  // past its opening
  ASSERT_EQ(setup->gorakLordChoices.size(), 8u);
  auto shaded = [&](RaidEnemy enemy) {
    return setup->gorakLordChoices.at(enemy).Get()->unselectedSprite.Get()->gameObject()->activeSelf();
  };
  for (const RaidEnemy chosen : {RaidEnemy::Enemy3, RaidEnemy::Enemy7, RaidEnemy::Enemy1}) {
    SCOPED_TRACE(EnumName(chosen));
    if (chosen != ClanRaidPracticePanel::raidEnemy) EXPECT_PRESS(engine, setup->Button(std::string(EnumName(chosen))));
    EXPECT_EQ(ClanRaidPracticePanel::raidEnemy, chosen);
    for (const auto& [enemy, choice] : setup->gorakLordChoices) {
      SCOPED_TRACE(EnumName(enemy));
      EXPECT_EQ(shaded(enemy), enemy != chosen);
      EXPECT_EQ(choice.Get()->gorakLordSprite.Get()->spriteName(), EnumName(enemy));
    }
  }
}

// The Mirror Force count is asked only when the active deck holds the card.
TEST_F(RaidMasterWiringTest, ThePracticeSetUpAsksForMirrorForceClanmatesOnlyWithTheCardInTheDeck) {
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(cards, nullptr);
  const std::vector<RaidCardID> kept = cards->GetActiveDeck().EquippedCardIDs;
  struct Case {
    const char* what;
    std::vector<RaidCardID> deck;
    bool shown;
  };
  const Case cases[] = {{"an empty deck", {}, false},
                        {"without the card", {RaidCardID::MoonBeam}, false},
                        {"with the card", {RaidCardID::MoonBeam, RaidCardID::MirrorForce}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cards->GetActiveDeck().EquippedCardIDs = c.deck;
    ClanRaidPracticePanel* setup = PanelFactory::CreateRaidPracticePanel();
    ASSERT_NE(setup, nullptr);
    engine.Step();
    ASSERT_NE(setup->mirrorForceGroup.Get(), nullptr);
    EXPECT_EQ(setup->mirrorForceGroup.Get()->activeSelf(), c.shown);
    EXPECT_EQ(setup->mirrorForceField.Get()->gameObject()->activeInHierarchy(), c.shown);
    platform::GameObject::DestroyImmediate(setup->gameObject());
    engine.Step();
  }
  cards->GetActiveDeck().EquippedCardIDs = kept;
}

TEST_F(RaidMasterWiringTest, ASeasonReplyAddsTheMasterTierToTheLevelModelsTiers) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(master, nullptr);
  ASSERT_NE(levels, nullptr);
  const int standard = levels->GetNumberOfTiers();
  const DateTime now = RaidMasterTierModel::Now();
  platform::Json reply = {{"master_tier_id", 1}, {"season", 1}};
  reply["start_date"] = now.AddSeconds(-3600);
  reply["end_date"] = now.AddSeconds(86400);
  master->ParseMasterTierServer(&reply);
  EXPECT_TRUE(master->IsSeasonActiveAndRunning());
  EXPECT_EQ(levels->GetNumberOfTiers(), standard + 1);
  EXPECT_TRUE(levels->IsMasterTier(levels->GetMaxTier()));
}

// The raid's help fills its entries once it is open; each entry, picture and text alike, is on
// the HUD's layer, so the HUD's camera draws them over the panel's box.
TEST_F(RaidMasterWiringTest, TheRaidHelpsEntriesAreDrawnByTheHudsCamera) {
  ClanRaidHelpPanelScript* help = PanelFactory::CreateClanRaidHelpPanel();
  ASSERT_NE(help, nullptr);
  engine.Step();
  ASSERT_EQ(help->allHelpItems.size(), 15u);
  const int layer = HUD::instance()->gameObject()->layer();
  for (const auto& handle : help->allHelpItems) {
    HelpPanelItemScript* item = handle.Get();
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->gameObject()->name());
    EXPECT_EQ(item->gameObject()->layer(), layer);
    EXPECT_EQ(item->spriteRenderer.Get()->gameObject()->layer(), layer);
    EXPECT_EQ(item->text.Get()->gameObject()->layer(), layer);
    EXPECT_FALSE(item->spriteRenderer.Get()->spriteName().empty()) << "the entry has its picture";
  }
  // The list opens at its first entry, as a drawn frame lays it out.
  engine.Step(3);
  platform::UiLayout::RebuildAll();
  platform::RectTransform* view = help->scrollView->viewport.Get();
  const float first =
      view->transform()->InverseTransformPoint(help->allHelpItems[0].Get()->transform()->position()).y;
  EXPECT_LT(first, view->rect().yMax());
  EXPECT_GT(first, view->rect().yMax() - ClanRaidHelpPanelScript::kItemStep) << "the list opens at its first entry";
}

}  // namespace
