// The monuments tab: its discover button through the season's states, the rows with their
// order and season gating, the seasonal info panel and the discover request's failures.
#include <gtest/gtest.h>

#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "artifacts/ui/SeasonalArtifactInfoPanel.h"
#include "artifacts/ui/SeasonalArtifactSubPanelScript.h"
#include "foundation/GameFacts.h"
#include "player/bonus/BonusType.h"
#include "server/ServerLoadState.h"
#include "ui/AlertPanelScript.h"
#include "ui/NotificationModel.h"

namespace {

using namespace artifact_screens_test;

// Each test runs a live tab over the seasonal model: it sets ownership, balance and season through
// the helpers, then calls the tab's methods or invokes the model's delegates, and reads the
// widgets or the recorded requests back. Changing `seasonActive` raises no event, so a test that
// flips it must refresh whatever it checks next.
class MonumentsTest : public ArtifactScreensFixture {
 protected:
  // The season slot and the registration answer are filled before BuildWidgets, so the tab never
  // sees other values for them. The step at the end gives the new component a frame before a test
  // touches it.
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    seasonal = AddSeasonalModel();
    seasonal->RefreshNextArtifactCost();
    // The lambda reads the field at each call, so assigning `seasonActive` changes the season
    // without refilling the slot.
    season_ = FillSlot(&GameFacts::isPlayerSeasonActive, [this] { return seasonActive; });
    savedRegistered_ = ServerLoadState::Get().isPlayerRegistered;
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    auto* rect = platform::GameObject::Create("Monuments")->AddComponent<platform::RectTransform>();
    rect->sizeDelta = {SeasonalArtifactSubPanelScript::kWidth, 20};
    tab = rect->gameObject()->AddComponent<SeasonalArtifactSubPanelScript>();
    tab->BuildWidgets();
    engine_.Step();
  }
  // The tab goes first, while the model it listens to still exists. The season slot is released
  // next because its lambda captures this fixture.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(tab->gameObject());
    season_.Reset();
    ServerLoadState::Get().isPlayerRegistered = savedRegistered_;
    ArtifactScreensFixture::TearDown();
  }
  // Ownership goes in through the model's own server list reader, as a reply would, instead of
  // being written into the infos.
  void OwnSeasonal(const Json& entries) {
    Json reply = {{"artifact_list", entries}};
    seasonal->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  // Sets the server's balance directly; the zero addition leaves that amount as it is but still
  // runs the wallet's own add path.
  void SetSeasonalRelics(double amount) {
    player->wallet().seasonalRelicsServer = ZVDouble(amount);
    player->wallet().AddSeasonalRelics(ZVDouble::Zero, false);
  }
  std::vector<ArtifactID> RowIds() const {
    std::vector<ArtifactID> ids;
    for (SeasonalArtifactListItemScript* row : tab->Rows()) ids.push_back(row->Info()->artifactID);
    return ids;
  }
  // Keeps the model's order, which the sorting test relies on as the expected order of rows that
  // otherwise tie.
  std::vector<ArtifactInfo*> Active() const {
    std::vector<ArtifactInfo*> active;
    for (ArtifactInfo* info : seasonal->GetAllArtifactInfos()) {
      if (info->IsActive) active.push_back(info);
    }
    return active;
  }

  SeasonalArtifactModel* seasonal = nullptr;
  SeasonalArtifactSubPanelScript* tab = nullptr;
  bool seasonActive = true;

 private:
  SlotFill season_;
  std::function<bool()> savedRegistered_;
};

TEST_F(MonumentsTest, TheDiscoverButtonFollowsTheSeasonTheBalanceAndWhatIsLeft) {
  const std::vector<ArtifactInfo*> active = Active();
  ASSERT_FALSE(active.empty());
  Json all = Json::array();
  // With every active monument owned, nothing is left to discover. That case also has 1e12 relics
  // and an active season, so ownership alone accounts for its gray button.
  for (ArtifactInfo* info : active) all.push_back(Entry(std::string(EnumName(info->artifactID)), 1));
  struct Case {
    const char* name;
    bool season;
    double relics;
    bool ownAll;
    const char* sprite;
    bool enabled, costShown;
  };
  const Case cases[] = {
      {"in season and rich", true, 1e12, false, "buttonTealBig", true, true},
      {"in season and poor", true, 0, false, "grayButtonBig", false, true},
      {"out of season the cost still shows", false, 1e12, false, "grayButtonBig", false, true},
      {"everything owned reads MAX without a cost", true, 1e12, true, "grayButtonBig", false,
       false},
  };
  // The case that owns everything runs last, so no case depends on an empty list taking monuments
  // away again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seasonActive = c.season;
    OwnSeasonal(c.ownAll ? all : Json::array());
    SetSeasonalRelics(c.relics);
    tab->RefreshAll();
    EXPECT_EQ(tab->discoverSprite, c.sprite);
    EXPECT_EQ(tab->discoverButton->interactable, c.enabled);
    EXPECT_EQ(tab->discoverCost->GetText().empty(), !c.costShown);
    EXPECT_EQ(tab->discoverNotification->activeSelf(), c.enabled);
    if (c.ownAll) {
      EXPECT_EQ(tab->discoverLabel->GetText(), LocalizationModel::GetLocalizedString("MAX"));
    }
  }
}

TEST_F(MonumentsTest, RowsSortFavouritesFirstSinkMaxedOnesAndGrayOutOfSeason) {
  const std::vector<ArtifactInfo*> active = Active();
  ASSERT_GE(active.size(), 3u);
  const std::string a(EnumName(active[0]->artifactID)), b(EnumName(active[1]->artifactID)),
      c(EnumName(active[2]->artifactID));
  // Only the third is a favourite, so the model's order a, b, c should show as c, a, b.
  OwnSeasonal(Json::array({Entry(a, 1), Entry(b, 1), Entry(c, 1, true)}));
  tab->RefreshAll();
  EXPECT_FALSE(tab->emptyListHolder->activeSelf());
  // The favourite first, then the model's order.
  EXPECT_EQ(RowIds(), (std::vector<ArtifactID>{active[2]->artifactID, active[0]->artifactID,
                                                active[1]->artifactID}));
  // A maxed monument that is no favourite goes to the bottom.
  active[0]->maxLevel = 5;
  // Level 5 of 5 counts as maxed. The info is changed directly, so the sort is called by hand; c,
  // a, b should then end with a.
  active[0]->level = ZVDouble(5);
  ASSERT_TRUE(active[0]->isMaxed());
  tab->SortListItems();
  EXPECT_EQ(RowIds().back(), active[0]->artifactID);
  // A second row for the same monument is refused.
  testing_support::LogCapture logs;
  tab->AddListItem(active[1]);
  EXPECT_TRUE(logs.Contains("Error: Trying to add duplicate key to listItemTracker"));
  EXPECT_EQ(tab->Rows().size(), 3u);
  seasonActive = false;
  for (SeasonalArtifactListItemScript* row : tab->Rows()) {
    // Called on each row because the flipped flag alone redraws nothing.
    row->UpdateUpgradeButton();
    EXPECT_FALSE(row->upgradeButton->interactable);
    EXPECT_EQ(row->upgradeButtonSprite, "grayButtonBig");
  }
  // A salvage takes the row away at once.
  seasonal->artifactSalvagedDelegate.Invoke(active[1]);
  // Three rows become two with no RefreshAll in between, so the delegate's handler alone removed
  // the row.
  EXPECT_EQ(tab->Rows().size(), 2u);
}

TEST_F(MonumentsTest, ANewDiscoveryComesFirstButASyncedOneWaitsForTheRebuild) {
  const std::vector<ArtifactInfo*> active = Active();
  ASSERT_GE(active.size(), 2u);
  OwnSeasonal(Json::array({Entry(std::string(EnumName(active[0]->artifactID)), 1)}));
  tab->RefreshAll();
  ASSERT_EQ(tab->Rows().size(), 1u);
  // The flag marks a synced unlock: with true the list stays at one row, with false the row is
  // added straight away.
  seasonal->artifactUnlockedDelegate.Invoke(active[1], true);
  EXPECT_EQ(tab->Rows().size(), 1u);
  seasonal->artifactUnlockedDelegate.Invoke(active[1], false);
  // In the model's order active[1] comes after active[0], so finding it in front shows that the
  // new row was placed there and not sorted in.
  EXPECT_EQ(RowIds().front(), active[1]->artifactID);
}

TEST_F(MonumentsTest, TheDiscoverRequestsFailuresResyncAndSayWhy) {
  // The balance is ample, so even the "too poor" case is decided by the reply's 409 and not by the
  // local relics.
  SetSeasonalRelics(1e12);
  tab->RefreshAll();
  struct Case {
    const char* name;
    std::string code;
    bool toast;
  };
  const Case cases[] = {{"none left", "406", true},
                        {"too poor", "409", true},
                        {"anything else", "400", false}};
  NotificationModel* toasts =
      platform::GameObject::Create("Toasts")->AddComponent<NotificationModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that index 0 is the discover request and index 1 the list request
    // that follows its failure.
    transport->requests.clear();
    tab->BuyButtonHandler();
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_NE(transport->requests[0].url.find("/seasonal_artifact/purchase_options"),
              std::string::npos);
    transport->AnswerAll({std::stoi(c.code), "Error",
                          Json({{"error_code", c.code}, {"message", "x"}}).dump()});
    // The list is asked for again whatever went wrong.
    ASSERT_GE(transport->requests.size(), 2u);
    EXPECT_NE(transport->requests[1].url.find("/seasonal_artifact/list"), std::string::npos);
    // A toast stands in for the alert: 406 and 409 must leave no alert panel open, while 400 must
    // open one.
    EXPECT_EQ(Open<AlertPanelScript>().empty(), c.toast);
    for (AlertPanelScript* alert : Open<AlertPanelScript>()) {
      // Removed at once, or a leftover alert would be counted in a later case.
      platform::GameObject::DestroyImmediate(alert->gameObject());
    }
    // The list request is still waiting; answering it here keeps it from carrying over into the
    // next case.
    transport->AnswerAll({500, "Error", "{}"});
  }
  platform::GameObject::DestroyImmediate(toasts->gameObject());
}

TEST_F(MonumentsTest, TheInfoPanelTakesTheCategoryAndCountsWhatItsBonusTracks) {
  const std::vector<ArtifactInfo*> active = Active();
  ASSERT_FALSE(active.empty());
  OwnSeasonal(Json::array({Entry(std::string(EnumName(active[0]->artifactID)), 3)}));
  SeasonalArtifactInfoPanel* panel =
      PanelFactory::CreateSeasonalArtifactInfoPanel(active[0]->artifactID);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->artifactSubTitle->GetText(),
            LocalizationModel::GetLocalizedString(
                "SEASONAL_ARTIFACT_CATEGORY_" + std::string(EnumName(active[0]->CategoryID))));
  // The category emblem takes the place of the tier icon, so the tier's sprite name stays empty.
  EXPECT_EQ(panel->tierIconSprite, "");
  EXPECT_EQ(panel->emblemSprite, "iconSeasonalArtifactCatagory" +
                                     std::string(EnumName(active[0]->CategoryID)));
  // A bonus type outside the tracked ones counts 0, and its effect line names the bonus as a
  // regular artifact's does rather than a count.
  EXPECT_EQ(SeasonalArtifactInfoPanel::TrackedCount(BonusType::AllDamage), 0);
  // An empty optional means "not a counted bonus", which a plain 0 from TrackedCount can't tell
  // apart from a tracked count of zero.
  EXPECT_FALSE(SeasonalArtifactInfoPanel::Counted(BonusType::AllDamage).has_value());
  EXPECT_EQ(SeasonalArtifactInfoPanel::Counted(BonusType::DamagePerMaxStage).has_value(), true);
  // The first shipped monument has a plain bonus.
  const std::string type(EnumName(active[0]->bonusType));
  // Guards the expectation below, which holds only for an uncounted bonus; if the first monument's
  // bonus becomes a counted one, the test stops here and prints its type.
  ASSERT_FALSE(SeasonalArtifactInfoPanel::Counted(active[0]->bonusType).has_value()) << type;
  EXPECT_EQ(panel->GetBonusEffectString(),
            LocalizationModel::GetLocalizedStringFormat(
                "BONUS_DESC_" + type, LocalizationModel::GetLocalizedString("BONUS_" + type)));
  // Catches a zero count slipping into the text in place of the bonus name.
  EXPECT_EQ(panel->GetBonusEffectString().find(" 0"), std::string::npos);
}

}  // namespace
