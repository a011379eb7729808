// The artifact info panel, the collection grid and the discovery confirmation, against the
// built-in documents.
#include <gtest/gtest.h>

#include <fstream>

#include "artifacts/ui/ArtifactBuyCountDisplay.h"
#include "artifacts/ui/ArtifactCollectionList.h"
#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "artifacts/ui/RelicsDisplays.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/BuildPaths.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "ui/AlertPanelScript.h"

namespace {

using namespace artifact_screens_test;

// Adds nothing to the shared fixture, but gives these tests a suite name of their own and the grid
// tests below a base.
class ArtifactPanelsTest : public ArtifactScreensFixture {};

// A label that does not exist yields a visible marker instead of a null access. The marker differs
// from the empty string, so a test expecting "" also proves that the label is there.
std::string TextOf(const platform::Handle<RichTextLabel>& label) {
  return label.Get() ? label->GetText() : std::string("<missing>");
}

TEST_F(ArtifactPanelsTest, TheInfoPanelShowsLevelsAndSectionsForEachKindOfOpening) {
  Own(Json::array({Entry("Artifact1", 5)}));
  ArtifactInfo* owned = model->GetArtifactInfo(ArtifactID::Artifact1);
  ASSERT_NE(owned, nullptr);
  struct Case {
    const char* name;
    ArtifactID id;
    bool preview;
    ZVDouble shownLevel, nextLevel;
    bool salvageShown;
  };
  // An owned artifact shows its real level, 5, and compares it with 6. A preview has no level of
  // its own and is shown as level 1 compared with 2.
  const Case cases[] = {
      {"an owned artifact", ArtifactID::Artifact1, false, ZVDouble(5), ZVDouble(6), true},
      {"a preview of one not owned", ArtifactID::Artifact2, true, ZVDouble(1), ZVDouble(2), false},
  };
  BonusModel* bonus = BonusModel::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtifactInfoPanel* panel = PanelFactory::CreateArtifactInfoPanel(c.id, c.preview);
    ASSERT_NE(panel, nullptr);
    ArtifactInfo* info = model->GetArtifactInfo(c.id);
    EXPECT_EQ(panel->mainImageSprite, std::string(EnumName(c.id)));
    ASSERT_TRUE(panel->mainImage);
    EXPECT_EQ(panel->mainImage->spriteName(), std::string(EnumName(c.id))) << "its picture drawn";
    EXPECT_NE(TextOf(panel->levelText).find(info->GetLevelString(c.shownLevel)),
              std::string::npos);
    // The expected text is built by the same bonus functions the game uses, so what is being
    // checked is which level goes into which column. If both columns used the current level, the
    // second comparison would fail for a damage bonus that grows.
    EXPECT_EQ(TextOf(panel->damageCurrent),
              bonus->GetBonusDisplayStringPrefix(info->GetDamageBonus(c.shownLevel),
                                                 BonusType::ArtifactDamage, "", true));
    EXPECT_EQ(TextOf(panel->damageNext),
              bonus->GetBonusDisplayStringPrefix(info->GetDamageBonus(c.nextLevel),
                                                 BonusType::ArtifactDamage, "", true));
    EXPECT_EQ(TextOf(panel->damageNextLabel), "Next Level");
    // The preview layout has no salvage or relic widgets at all.
    EXPECT_EQ(panel->salvageButton.Get() != nullptr, c.salvageShown);
    EXPECT_EQ(panel->lifetimeRelicsAmount.Get() != nullptr, c.salvageShown);
    EXPECT_EQ(panel->tierIconSprite, ArtifactUiKit::TierSprite(info->Tier, false));
    ASSERT_TRUE(panel->tierIcon);
    EXPECT_TRUE(panel->tierIcon->gameObject()->activeSelf());
    EXPECT_EQ(panel->tierIcon->spriteName(), panel->tierIconSprite) << "its badge drawn";
    // Destroyed at the end of each case so that the next panel opens without the previous one
    // still in the scene.
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(ArtifactPanelsTest, ASalvageThatNeedsAPrestigeOpensThePrestigePanelAndWaitsForIt) {
  Own(Json::array({Entry("Artifact1", 5)}));
  // Enough diamonds that the price of the salvage is not what decides the outcome.
  player->wallet().AddDiamonds(100000, DiamondTransactionType::Local);
  ArtifactInfoPanel* info = PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false);
  ASSERT_NE(info, nullptr);
  info->SalvageButtonHandler();
  PrestigePanelScript* prestige = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<PrestigePanelScript*>(handle.Get())) prestige = p;
  }
  ASSERT_NE(prestige, nullptr) << "the salvage goes through the prestige panel";
  EXPECT_EQ(prestige->panelType, PrestigePanelType::ArtifactSalvage);
  EXPECT_TRUE(prestige->IsPrestigeButtonEnabled());
  EXPECT_EQ(model->prestigeType, PrestigePanelType::Default) << "nothing is salvaged yet";
  // Its prestige first asks, naming the artifact, the diamond price and the relics given back,
  // in the shipped English words.
  {
    std::ifstream file(platform::BuildPaths::ResourceDir() +
                       "/Documents/LocalizationInfo_English.json");
    // Parsing without exceptions turns an unreadable file into a discarded value, which is not an
    // object, so the next check stops the test with a clear failure.
    const Json english = Json::parse(file, nullptr, false);
    ASSERT_TRUE(english.is_object());
    // Just the texts used by this question are put into the loaded table. Without the real
    // sentences there would be no placeholders to fill, and the name, price and refund could not
    // be found in the text.
    for (const char* id : {"CONFIRMATION", "PRESTIGE", "PRESTIGE_AND_SALVAGE_CONFIRMATION_MESSAGE",
                           "PRESTIGE_AND_X_CONFIRMATION_MESSAGE_2"}) {
      ASSERT_TRUE(english.contains(id)) << id;
      (*LocalizationModel::allLocalizations[0])[id] = english[id].get<std::string>();
    }
  }
  prestige->YesButtonHandler();
  AlertPanelScript* question = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    auto* p = dynamic_cast<AlertPanelScript*>(handle.Get());
    // Other alerts may be in the list, and a closing one stays there until it is destroyed, so the
    // question is recognised by its title and by not being marked.
    if (p != nullptr && !p->markForDestroy && p->titleString == "CONFIRMATION") question = p;
  }
  ASSERT_NE(question, nullptr) << "the prestige that salvages asks first";
  const std::string asked = question->description.Get() ? question->description->GetText() : "";
  EXPECT_NE(asked.find(info->artifactInfo->GetLocalizedName()), std::string::npos) << asked;
  // The price is worked out with the panel's own discount rule. It is searched for together with
  // the diamond sprite in front, so the same digits elsewhere in the sentence, such as in the
  // refund, do not satisfy the check.
  const std::string price = std::to_string(
      info->GetSalvageCost(ArtifactID::Artifact1, info->HasSalvageDiscount()));
  EXPECT_NE(asked.find(std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + price), std::string::npos)
      << asked;
  EXPECT_NE(asked.find(info->RefundText()), std::string::npos) << asked;
  EXPECT_EQ(question->yesButtonText.Get() ? question->yesButtonText->GetText() : "",
            LocalizationModel::GetLocalizedString("PRESTIGE"));
  // Reports the prestige as done without running one. That is the moment the model takes over the
  // pending salvage and the info panel closes; either sign of a coming destruction counts as
  // closed.
  prestige->OnPrestigeSuccess();
  EXPECT_EQ(model->prestigeType, PrestigePanelType::ArtifactSalvage);
  EXPECT_TRUE(info->markForDestroy || info->gameObject()->IsDestroyPending());
  // The player's next sync after the prestige sends the salvage, once, and its reply gives the
  // artifact back.
  transport->AnswerAll();
  // Counted after the outstanding requests are answered, so that the increase by one belongs to
  // the sync that follows.
  const size_t before = transport->requests.size();
  player->PlayerSyncedToServerDelegate.Invoke();
  ASSERT_EQ(transport->requests.size(), before + 1);
  EXPECT_NE(transport->requests.back().url.find("salvage"), std::string::npos)
      << transport->requests.back().url;
  // The pending type is back to default once the request is sent, before its reply arrives. This
  // is what keeps the later sync from sending a second salvage.
  EXPECT_EQ(model->prestigeType, PrestigePanelType::Default);
  transport->AnswerAll({200, "OK", Json{{"artifact", Entry("Artifact1", 0)}}.dump()});
  EXPECT_TRUE(model->IsArtifactSalvaged(*model->GetArtifactInfo(ArtifactID::Artifact1)));
  player->PlayerSyncedToServerDelegate.Invoke();
  EXPECT_EQ(transport->requests.size(), before + 1) << "a later sync salvages nothing more";
}

TEST_F(ArtifactPanelsTest, AMaxedArtifactHasNoNextLevelAndNoLifetimeRelicsReadZero) {
  Own(Json::array({Entry("Artifact1", 5)}));
  ArtifactInfo* info = model->GetArtifactInfo(ArtifactID::Artifact1);
  // Equal to the owned level, so the artifact is exactly at its cap. It is set before the panel is
  // created, because the texts are read straight after the opening.
  info->maxLevel = 5;  // the built-in ones have no cap
  ArtifactInfoPanel* panel = PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->damageNext), "");
  EXPECT_EQ(TextOf(panel->damageNextLabel), "");
  // The effect line has a next value just for artifacts with a bonus, and that label is blanked
  // with a single space while the damage labels are emptied. Both this check and the one for
  // lifetime relics depend on the data and are skipped when they do not apply.
  if (info->bonusType != BonusType::None) {
    EXPECT_EQ(TextOf(panel->effectNext), " ");
  }
  if (model->GetLifetimeRelics() <= ZVDouble::Zero) {
    EXPECT_EQ(TextOf(panel->lifetimeRelicsAmount), "0");
  }
}

TEST_F(ArtifactPanelsTest, TheFavouriteButtonOnlyFlipsTheFlagAndAnUnknownArtifactAlerts) {
  Own(Json::array({Entry("Artifact1", 5)}));
  ArtifactInfoPanel* panel = PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false);
  ASSERT_NE(panel, nullptr);
  panel->FavouriteButtonHandler();
  EXPECT_TRUE(model->GetArtifactInfo(ArtifactID::Artifact1)->Favourite);
  // The closing bracket is part of the search, so a sprite whose name merely begins the same way
  // does not match.
  EXPECT_NE(TextOf(panel->favouriteIcon).find("iconFavouriteArtifact>"), std::string::npos);
  // This differs from the row in the list, where a favourite press sends its request at once.
  EXPECT_TRUE(transport->requests.empty());

  model->allArtifactInfos.erase(ArtifactID::Artifact3);
  ArtifactInfoPanel* missing = PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact3, true);
  // The factory may return nothing or a panel that is already closing; both are accepted, as long
  // as exactly one alert names the artifact.
  if (missing) {
    EXPECT_TRUE(missing->markForDestroy);
  }
  ASSERT_EQ(Open<AlertPanelScript>().size(), 1u);
  EXPECT_NE(Open<AlertPanelScript>()[0]->descString.find("Artifact3"), std::string::npos);
}

TEST_F(ArtifactPanelsTest, ABadTierNamesTheNearestBadgeAndIsLogged) {
  struct Case {
    int tier;
    bool enchanted;
    const char* sprite;
    bool logged;
  };
  // Tiers run from 0 (C) to 3 (S). A value outside is drawn with the nearest end, so 7 becomes S
  // and -2 becomes C, and an error is logged. Enchantment changes the sprite's family but not its
  // letter.
  const Case cases[] = {{0, false, "iconArtifactTier-C", false},
                        {3, true, "iconArtifactTierEnchanted-S", false},
                        {7, false, "iconArtifactTier-S", true},
                        {-2, true, "iconArtifactTierEnchanted-C", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    testing_support::LogCapture logs;
    EXPECT_EQ(ArtifactUiKit::TierSprite(c.tier, c.enchanted), c.sprite);
    // The badge is drawn from the artifact sheet.
    auto* badge = platform::GameObject::Create("Badge")->AddComponent<platform::Sprite>();
    ArtifactUiKit::SetTierBadge(badge, c.tier, c.enchanted);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->spriteName(), c.sprite);
    platform::GameObject::DestroyImmediate(badge->gameObject());
    // The capture is created anew in each case, so errors do not carry over. Both helpers ran
    // under it with the same tier, hence a check for some error rather than for an exact number.
    EXPECT_EQ(logs.Count(platform::LogLevel::Error) > 0, c.logged);
  }
}

class CollectionGridTest : public ArtifactPanelsTest {
 protected:
  // The grid is built after the base set-up, when the model exists, and TearDown destroys it
  // before the base removes that model. Building the widgets draws no cells yet; they appear once
  // the model reports a change.
  void SetUp() override {
    ArtifactPanelsTest::SetUp();
    auto* go = platform::GameObject::Create("Collection");
    list = go->AddComponent<ArtifactCollectionList>();
    list->BuildWidgets();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(list->gameObject());
    ArtifactPanelsTest::TearDown();
  }
  // Returns null when no cell shows the artifact, so tests assert the result before using it.
  // Cells without an artifact are skipped.
  ArtifactCollectionGridItem* CellOf(ArtifactID id) const {
    for (ArtifactCollectionGridItem* cell : list->CurrentCells()) {
      if (cell->artifactInfo && cell->artifactInfo->artifactID == id) return cell;
    }
    return nullptr;
  }
  ArtifactCollectionList* list = nullptr;
};

TEST_F(CollectionGridTest, CellsShowWhatIsDiscoveredSalvagedOrStillHidden) {
  EXPECT_TRUE(list->CurrentCells().empty()) << "nothing is drawn before the model reports";
  std::vector<ArtifactInfo*> pool = model->GetCurrentDiscoveryPoolArtifacts();
  // One artifact is needed for each of the three states: owned, given back and still hidden.
  ASSERT_GE(pool.size(), 3u);
  const std::string owned(EnumName(pool[0]->artifactID));
  const std::string salvaged(EnumName(pool[1]->artifactID));
  Own(Json::array({Entry(owned, 2)}));
  // Written straight into the model's set, which tells nobody, so the delegate has to be invoked
  // by hand before the cells are looked at.
  model->allSalvagedArtifactInfos.insert(pool[1]->artifactID);
  model->discoveredCountChangedDelegate.Invoke();
  ASSERT_EQ(list->CurrentCells().size(), pool.size());
  struct Case {
    ArtifactInfo* info;
    std::string icon;
    const char* corner;
  };
  // An artifact that was given back looks like an owned one, with its coloured picture and the
  // discovered mark. The hidden one takes the picture with the "Gray" ending and the other mark.
  const Case cases[] = {
      {pool[0], owned, "iconArtifactPreviewDiscoveredArtifact"},
      {pool[1], salvaged, "iconArtifactPreviewDiscoveredArtifact"},
      {pool[2], std::string(EnumName(pool[2]->artifactID)) + "Gray",
       "iconArtifactPreviewUndiscoveredArtifact"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    ArtifactCollectionGridItem* cell = CellOf(c.info->artifactID);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->iconSprite, c.icon);
    EXPECT_EQ(cell->cornerSprite, c.corner);
    EXPECT_TRUE(cell->cornerShown);
    EXPECT_FALSE(cell->isEnchant);
    // The mark and the tier badge are drawn from the artifact sheet (the mark was a "+" or "?").
    ASSERT_NE(cell->cornerIcon.Get(), nullptr);
    EXPECT_EQ(cell->cornerIcon->spriteName(), c.corner);
    ASSERT_NE(cell->tierIcon.Get(), nullptr);
    EXPECT_EQ(cell->tierIcon->spriteName(), ArtifactUiKit::TierSprite(c.info->Tier, false));
  }
  // One owned plus one given back makes 2. The slash closes the number, so a count of 20 would not
  // pass.
  EXPECT_NE(TextOf(list->currentHeader).find("Discovered 2/"), std::string::npos);
}

TEST_F(CollectionGridTest, OnceAllAreDiscoveredTheGridShowsEnchantCellsWithoutMarks) {
  OwnAll();
  ASSERT_TRUE(model->DidDiscoverAll());
  std::vector<ArtifactInfo*> pool = model->GetCurrentEnchantmentPoolArtifacts();
  ASSERT_GE(pool.size(), 2u);
  // Set directly on the artifact so that exactly one of the pool is enchanted; the delegate then
  // redraws the grid.
  pool[0]->enchantmentLevel = 1;
  model->discoveredCountChangedDelegate.Invoke();
  ArtifactCollectionGridItem* enchanted = CellOf(pool[0]->artifactID);
  ArtifactCollectionGridItem* plain = CellOf(pool[1]->artifactID);
  ASSERT_NE(enchanted, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(enchanted->isEnchant);
  EXPECT_EQ(enchanted->iconSprite, std::string(EnumName(pool[0]->artifactID)));
  EXPECT_TRUE(enchanted->enchantBorderShown);
  // In this mode grey means not enchanted, although the artifact is owned. The border follows the
  // same rule, and the header counts 1 for the first cell.
  EXPECT_EQ(plain->iconSprite, std::string(EnumName(pool[1]->artifactID)) + "Gray");
  EXPECT_FALSE(plain->enchantBorderShown);
  EXPECT_FALSE(plain->cornerShown);
  EXPECT_NE(TextOf(list->currentHeader).find("Enchanted 1/"), std::string::npos);

  // An owned, not enchanted artifact opens as the preview with the enchanted look.
  plain->ButtonHandler();
  std::vector<ArtifactInfoPanel*> open = Open<ArtifactInfoPanel>();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_TRUE(open[0]->isPreview);
  EXPECT_TRUE(open[0]->ShouldShowEnchantUI());
  EXPECT_EQ(open[0]->tierIconSprite, ArtifactUiKit::TierSprite(pool[1]->Tier, true));
}

TEST_F(ArtifactPanelsTest, TheDiscoveryDialogPreviewsThePoolBuysAndClosesOnTheResult) {
  player->wallet().AddRelics(ZVDouble(1e6));
  ConfirmDiscoverArtifactPanelScript* panel = PanelFactory::CreateConfirmDiscoverArtifactPanel();
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  const size_t candidates = model->GetCurrentDiscoveryPoolArtifacts().size();
  // The dialog draws one cell per candidate up to its limit, so the expected number is the smaller
  // of the two.
  EXPECT_EQ(panel->GridCells().size(),
            std::min<size_t>(candidates, ConfirmDiscoverArtifactPanelScript::MAX_GRID_ITEMS));
  for (ArtifactCollectionGridItem* cell : panel->GridCells()) EXPECT_FALSE(cell->cornerShown);
  EXPECT_EQ(TextOf(panel->previewText), "One of these");
  EXPECT_EQ(TextOf(panel->discoverCountText), "Discover x1");
  EXPECT_EQ(panel->discoverButtonSprite, "buttonTealBig");
  // Outside a challenge tournament there is no bulk purchase, however many are affordable.
  ASSERT_NE(panel->bulkDiscoverButton.Get(), nullptr);
  EXPECT_FALSE(panel->bulkDiscoverButton->gameObject()->activeSelf());

  // Confirms that the balance covers the price before the press; otherwise an absent request could
  // be put down to the wrong cause. Both amounts are printed on failure.
  ASSERT_TRUE(model->CanAffordArtifact()) << static_cast<double>(player->wallet().relics())
                                          << " vs " << static_cast<double>(model->nextArtifactCost);
  panel->DiscoverButtonHandler();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/artifact/purchase"), std::string::npos);
  EXPECT_FALSE(panel->markForDestroy) << "the dialog waits for the result";
  // The result is announced directly instead of answering the request, which isolates the rule
  // that the dialog closes on the unlock event and not on the press.
  model->artifactUnlockedDelegate.Invoke(model->GetArtifactInfo(ArtifactID::Artifact1), false);
  EXPECT_TRUE(panel->markForDestroy);
}

TEST_F(ArtifactPanelsTest, ABulkPurchaseOutsideAChallengeSendsNothingAndAlerts) {
  player->wallet().AddRelics(ZVDouble(1e6));
  ConfirmDiscoverArtifactPanelScript* panel = PanelFactory::CreateConfirmDiscoverArtifactPanel();
  ASSERT_NE(panel, nullptr);
  testing_support::LogCapture logs;
  // The bulk button is hidden outside a challenge, so the handler is called directly: it has to
  // refuse on its own, with a log line and one alert, rather than rely on the button being out of
  // reach.
  panel->BulkDiscoverButtonHandler();
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_TRUE(logs.Contains("Not in AT or not enough artifacts for bulk purchase"));
  ASSERT_EQ(Open<AlertPanelScript>().size(), 1u);
}

TEST_F(ArtifactPanelsTest, TheRelicLabelShowsTheBalanceRoundedDown) {
  auto* go = platform::GameObject::Create("RelicsText");
  auto* text = go->AddComponent<RelicsText>();
  // The label is attached before relics are added, because the balance change is what makes it
  // write its text. 12.7 must read 12: rounding up would show a relic the player cannot spend.
  text->relicsText = go->AddComponent<RichTextLabel>();
  player->wallet().AddRelics(ZVDouble(12.7));
  EXPECT_EQ(text->relicsText->GetText(), std::string(ZVConst::TEXT_SPRITE_RELIC()) + " 12");
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(ArtifactPanelsTest, TheAmountChoicesShareOneSelectionForTheLargestAmounts) {
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  auto* go = platform::GameObject::Create("BuyCount");
  auto* display = go->AddComponent<ArtifactBuyCountDisplay>();
  display->BuildWidgets();
  struct Case {
    UpgradeAmount stored;
    std::vector<bool> selected;  // x1, x10, x100, Max
  };
  // There are four buttons but more stored values. Upgrade1000 has no button of its own and lights
  // the last one, just as Max does. Comparing all four flags also shows that no second button is
  // lit.
  const Case cases[] = {
      {UpgradeAmount::Upgrade10, {false, true, false, false}},
      {UpgradeAmount::UpgradeMax, {false, false, false, true}},
      {UpgradeAmount::Upgrade1000, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    options->upgradeAmountArtifact = c.stored;
    std::vector<bool> selected;
    for (auto& choice : display->options) {
      // The stored amount is changed directly and not by a tap, so no button hears of it and each
      // one is refreshed by hand.
      choice->UpdateButton();
      selected.push_back(choice->selected);
    }
    EXPECT_EQ(selected, c.selected);
  }
  // A tap stores the choice (x1000 in place of Max while amounts are fixed) and tells the others.
  display->options[0]->ButtonHandler();
  EXPECT_EQ(options->upgradeAmountArtifact, UpgradeAmount::Upgrade1);
  display->options[3]->ButtonHandler();
  EXPECT_EQ(options->upgradeAmountArtifact, UpgradeAmount::Upgrade1000);
  EXPECT_EQ(sounds.back(), "TapButton1");
  platform::GameObject::DestroyImmediate(go);
  platform::GameObject::DestroyImmediate(options->gameObject());
}

}  // namespace
