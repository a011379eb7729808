// The artifact tab on the menu bar's fifth tab: its rows follow the model (favourites first,
// then document order), a salvage takes a row away, and a favourite press sends the wanted
// state and puts the flag back when refused.
#include "artifacts/ui/ArtifactListScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "artifacts/ArtifactModel.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerTestSupport.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "artifacts/ui/SalvagedArtifactPanelScript.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "foundation/GameFacts.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/LogCapture.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"

namespace {

using Json = platform::Json;

// Builds one artifact entry in the shape the model reads from a server reply. The level carries
// most of the meaning in these tests: an entry with level 1 or more is an owned artifact with a
// row, while level 0 means it was given back and gets no row. Enchantment is not part of the
// entry; tests that need it add that key themselves.
Json ListEntry(const char* id, double level, bool favourite = false) {
  return {{"artifact_id", id}, {"level", level}, {"relics_spent", 0}, {"is_favourite", favourite}};
}

// Puts the artifact model, the menu bar and the tab together over a transport that holds each
// request until the test answers it. A test can therefore look at the state between a press and
// its reply, and choose whether the reply is a success or a refusal.
class ArtifactListScriptTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Taken before the transport and the API are set up, and released in TearDown after every
    // object made here is gone, so it spans all the changes to the client state.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    bar_ = platform::Templates::Instantiate("Prefabs/MenuBar");
    ASSERT_NE(MenuBar::instance(), nullptr);
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    // The save holds nothing but a discovered count of zero, so each test starts with no
    // artifacts. The next price is refreshed after the load, because the tests read
    // nextArtifactCost directly.
    SaveDict<ISavableGlobal> save;
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
    model->RefreshNextArtifactCost();
    // The panel list is static and outlives a test. Tests count the panels in it, so leftovers
    // from an earlier test would falsify those counts.
    PanelModel::allPanels().clear();
    panels_ = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // The tab comes last, so the menu bar, the model and the panel list it works with already
    // exist when it is created.
    tab = platform::GameObject::Create("ArtifactTab")->AddComponent<ArtifactListScript>();
  }
  void TearDown() override {
    // The tab goes first, while the model and the menu bar it was built on are still there. The
    // panels opened by a test follow, and the model is destroyed after them.
    platform::GameObject::DestroyImmediate(tab->gameObject());
    for (const auto& panel : PanelModel::allPanels()) {
      // A handle in the list can already be empty when its panel was destroyed during the test,
      // hence the check before the panel is used.
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    platform::GameObject::DestroyImmediate(model->gameObject());
    if (bar_) platform::GameObject::DestroyImmediate(bar_);
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Feeds the entries through the model's own reader of server lists, so tests exercise the same
  // path as a real reply. Pass the complete list each time: an artifact left out of a later list
  // loses its row.
  void Own(const Json& entries) {
    Json reply = {{"artifact_list", entries}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  // Keeps the order in which the tab shows its rows, so a plain comparison also checks the
  // sorting. Tests that care just about which rows exist sort the result first.
  std::vector<ArtifactID> Shown() const {
    std::vector<ArtifactID> ids;
    for (ArtifactListItemScript* row : tab->Rows()) ids.push_back(row->Info()->artifactID);
    return ids;
  }

  // Shared because the request layer receives the same object, while the test keeps reading its
  // requests and answering them.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  ArtifactModel* model = nullptr;
  ArtifactListScript* tab = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  platform::GameObject* bar_ = nullptr;
  PanelModel* panels_ = nullptr;
};

int OpenConfirmPanels() {
  int open = 0;
  // A closed dialog can stay in the list with markForDestroy set until it is really destroyed, so
  // it is not counted as open. An empty handle gives a null pointer, the cast keeps it null, and
  // it adds 0.
  for (const auto& panel : PanelModel::allPanels()) {
    auto* p = dynamic_cast<ConfirmDiscoverArtifactPanelScript*>(panel.Get());
    open += p && !p->markForDestroy ? 1 : 0;
  }
  return open;
}

// The list arrives as 3, 1, 9 on purpose. Artifact9 is the favourite and moves to the top; the
// other two must come out as 1, 3, which shows that the order does not come from the reply.
TEST_F(ArtifactListScriptTest, RowsFollowTheOwnedArtifactsFavouritesFirst) {
  Own(Json::array(
      {ListEntry("Artifact3", 2), ListEntry("Artifact1", 5), ListEntry("Artifact9", 1, true)}));
  tab->GameLoadedHandler();
  EXPECT_EQ(Shown(), (std::vector<ArtifactID>{ArtifactID::Artifact9, ArtifactID::Artifact1,
                                              ArtifactID::Artifact3}));
  // Each row draws its tier's badge on its picture; the name is the name alone.
  for (ArtifactListItemScript* row : tab->Rows()) {
    SCOPED_TRACE(std::string(EnumName(row->Info()->artifactID)));
    ASSERT_NE(row->tierIcon.Get(), nullptr);
    EXPECT_TRUE(row->tierIcon->gameObject()->activeSelf());
    // The expected sprite comes from the same helper the screens use, so this checks that the row
    // passes its own tier and enchantment. The sprite names themselves are pinned down in the
    // panel tests.
    EXPECT_EQ(row->tierIcon->spriteName(),
              ArtifactUiKit::TierSprite(row->Info()->Tier, row->Info()->IsEnchanted()));
    EXPECT_EQ(row->nameText->GetText(), row->Info()->GetLocalizedName());
  }
  ASSERT_NE(tab->discoverCost.Get(), nullptr);
  // The discover button shows the price of the next step.
  EXPECT_NE(tab->discoverCost->GetText().find("sprite name=relic"), std::string::npos);
  // A newer list drops the salvaged one and adds the new one.
  Own(Json::array(
      {ListEntry("Artifact1", 5), ListEntry("Artifact9", 0), ListEntry("Artifact4", 1)}));
  // Artifact3 is absent from the new list and Artifact9 has level 0, so both rows go. Artifact9
  // also arrives without its favourite flag, and what remains is 1 and 4 in document order.
  model->artifactsSyncedDelegate.Invoke();
  EXPECT_EQ(Shown(), (std::vector<ArtifactID>{ArtifactID::Artifact1, ArtifactID::Artifact4}));
}

TEST_F(ArtifactListScriptTest, TheFavouriteRequestCarriesTheWantedStateAndARefusalRestoresIt) {
  Own(Json::array({ListEntry("Artifact1", 5)}));
  tab->GameLoadedHandler();
  ArtifactListItemScript* row = tab->Rows().at(0);
  ArtifactInfo* info = row->Info();
  row->FavouriteButtonHandler();
  ASSERT_EQ(transport->requests.size(), 1u);
  Json body = Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  EXPECT_EQ(body["artifact_id"], "Artifact1");
  EXPECT_EQ(body["is_favourite"], true);
  // The refusal has to put the flag back to false. The second press depends on it: a press asks
  // for the opposite of the current flag, so a flag left at true would make that press ask for
  // false and the checks after the 200 reply would fail.
  transport->AnswerAll({500, "Error", "{}"});
  EXPECT_FALSE(info->Favourite);

  row->FavouriteButtonHandler();
  transport->AnswerAll({200, "OK", "{}"});
  EXPECT_TRUE(info->Favourite);
  EXPECT_EQ(model->allFavouritedArtifacts.count(ArtifactID::Artifact1), 1u);
}

// Walks the damage line through its two conditions in turn: right tab but nothing owned, right tab
// with an artifact, then an artifact but another tab. Just the middle state shows it.
TEST_F(ArtifactListScriptTest, TheDamageLineNeedsAnArtifactAndTheArtifactTab) {
  tab->GameLoadedHandler();
  RichTextLabel* damage = tab->damageText.Get();
  ASSERT_NE(damage, nullptr);
  tab->TabSwitchedHandler(Tab::TabArtifact);
  EXPECT_FALSE(damage->gameObject()->activeSelf()) << "nothing owned, nothing to show";
  Own(Json::array({ListEntry("Artifact1", 5)}));
  tab->TabSwitchedHandler(Tab::TabArtifact);
  EXPECT_TRUE(damage->gameObject()->activeSelf());
  // Searches for the percent sign followed by the start of the grey part, so the check holds
  // whatever damage figure the documents yield.
  EXPECT_NE(damage->GetText().find("% <color=#9E9E9E>"), std::string::npos);
  tab->TabSwitchedHandler(Tab::TabPlayer);
  EXPECT_FALSE(damage->gameObject()->activeSelf());
}

TEST_F(ArtifactListScriptTest, TheTabCountsTheDiscoveredArtifactsAgainstAllOfThem) {
  tab->GameLoadedHandler();
  ArtifactDiscoveryCountText* counter = tab->discoveryCount.Get();
  ASSERT_NE(counter, nullptr) << "the count stands on the tab";
  ASSERT_NE(counter->text.Get(), nullptr);
  // The total is read from the model, so adding artifacts to the documents does not break the
  // test. The label must go from 0 to 2 through the list read alone, since no handler of the tab
  // is called in between.
  const std::string all = std::to_string(model->allArtifactInfos.size());
  EXPECT_EQ(counter->text->GetText(), "0 / " + all);
  Own(Json::array({ListEntry("Artifact3", 2), ListEntry("Artifact1", 5)}));
  EXPECT_EQ(counter->text->GetText(),
            std::to_string(model->discoveredArtifactCount) + " / " + all);
  EXPECT_EQ(model->discoveredArtifactCount, 2);
}

TEST_F(ArtifactListScriptTest, TheDiscoverPressAsksFirstAndOnlyWhenTheRelicsPay) {
  tab->GameLoadedHandler();
  // An example with a rounded price of 10: a balance of 9.5 counts as 9 and the press opens
  // nothing; another 0.5 makes exactly 10, which is enough. Comparing unrounded values could offer
  // a purchase while the balance shown is one short.
  const double cost = static_cast<double>(ZVDouble::Ceiling(model->nextArtifactCost));
  ASSERT_GT(cost, 1);
  // Relics are floored and the price ceiled before they are compared.
  player->wallet().AddRelics(ZVDouble(cost - 0.5));
  tab->BuyButtonHandler();
  EXPECT_EQ(OpenConfirmPanels(), 0);
  player->wallet().AddRelics(ZVDouble(0.5));
  tab->BuyButtonHandler();
  EXPECT_EQ(OpenConfirmPanels(), 1);
  EXPECT_TRUE(transport->requests.empty()) << "the dialog buys, not the press";
}

// The upgrade button is purple while the relics pay for the row's upgrade and grey otherwise,
// following the relics as they come and go.
TEST_F(ArtifactListScriptTest, TheUpgradeButtonIsPurpleWhileTheRelicsPay) {
  Own(Json::array({ListEntry("Artifact1", 5)}));
  tab->GameLoadedHandler();
  ASSERT_EQ(tab->Rows().size(), 1u);
  ArtifactListItemScript* row = tab->Rows().front();
  ASSERT_NE(row->upgradeButtonSprite.Get(), nullptr);
  row->Info()->RefreshCostInfo();
  // The row's price is the larger of the chosen amount's cost and the minimum cost, rounded up. It
  // is refreshed first so that the test adds exactly what the row compares against; the price must
  // exceed 1, or an empty balance might already pay for it.
  const double cost = static_cast<double>(
      ZVDouble::Ceiling(std::max(row->Info()->multiUpgradeCost, row->Info()->minUpgradeCost)));
  ASSERT_GT(cost, 1);
  EXPECT_EQ(row->upgradeButtonSprite->spriteName(), "grayButtonBig");
  player->wallet().AddRelics(ZVDouble(cost));
  EXPECT_EQ(row->upgradeButtonSprite->spriteName(), "ButtonPurpleBig");
  // Spending the same sum must turn the button grey again without any call on the row, which shows
  // that it listens to the balance in both directions.
  player->wallet().SpendRelics(ZVDouble(cost));
  EXPECT_EQ(row->upgradeButtonSprite->spriteName(), "grayButtonBig");
}

TEST_F(ArtifactListScriptTest, TheFavouritesBarNeedsTheVipPerkAndAnUpgradableFavourite) {
  Own(Json::array({ListEntry("Artifact1", 5, true), ListEntry("Artifact2", 3)}));
  tab->GameLoadedHandler();
  ASSERT_NE(tab->upgradeAllFavouriteHolder.Get(), nullptr);
  EXPECT_FALSE(tab->upgradeAllFavouriteHolder->activeSelf()) << "no VIP perk, no bar";
  // Measured while the bar is still hidden, as the reference for the shift. Downwards is negative
  // here, so a bar of 0.9 moves the first row from rowTop to rowTop - 0.9.
  const float rowTop = tab->Rows().at(0)->GetComponent<platform::RectTransform>()->anchoredPosition.y;
  SlotFill vip = FillSlot(&ArtifactScreenHooks::isUpgradeAllFavArtifactsUnlocked, [] { return true; });
  tab->UpdateUpgradeAllFavouriteLayout();
  EXPECT_TRUE(tab->upgradeAllFavouriteHolder->activeSelf());
  // The rows make room for the bar.
  EXPECT_FLOAT_EQ(tab->Rows().at(0)->GetComponent<platform::RectTransform>()->anchoredPosition.y,
                  rowTop - ArtifactListScript::kFavouriteBarHeight);
  struct Case {
    const char* name;
    double relics;
    const char* sprite;
    bool enabled;
  };
  const Case cases[] = {{"too poor", 0, "grayButtonBig", false},
                        {"rich", 1e12, "ButtonPurpleBig", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balance is set outright, so one case does not build on the other. Adding zero then goes
    // through the wallet's usual path without altering the amount, and the bar is expected to
    // follow.
    player->wallet().relicsServer = ZVDouble(c.relics);
    player->wallet().AddRelics(ZVDouble::Zero);
    EXPECT_EQ(tab->upgradeAllFavouriteSpriteName, c.sprite);
    EXPECT_EQ(tab->upgradeAllFavouriteButton->interactable, c.enabled);
    EXPECT_EQ(tab->upgradeAllFavouriteBorder->gameObject()->activeSelf(), c.enabled);
  }
  EXPECT_NE(tab->upgradeAllFavouriteCost->GetText().find("sprite name=relic"), std::string::npos);
  // Pressing it upgrades the favourites only.
  std::vector<ArtifactID> queued;
  // The listener writes into queued by reference. queued is declared before the connection and is
  // therefore destroyed after it. Artifact2 is owned but no favourite, so finding it in the list
  // would be an error.
  platform::Connection c = model->artifactMultiUpgradeQueuedDelegate.Connect(
      [&](std::vector<ArtifactID> ids) { queued = ids; });
  tab->OnUpgradeAllFavouriteButtonClickedHandler();
  EXPECT_EQ(queued, std::vector<ArtifactID>{ArtifactID::Artifact1});
}

TEST_F(ArtifactListScriptTest, TheSalvagedButtonShowsOnceNothingIsLeftButSomethingWasGivenBack) {
  tab->GameLoadedHandler();
  ASSERT_NE(tab->salvageButton.Get(), nullptr);
  EXPECT_FALSE(tab->salvageButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->overviewButton->gameObject()->activeSelf()) << "the overview starts hidden";
  // Every artifact found and enchanted, one of them salvaged: nothing to discover or enchant.
  Json entries = Json::array();
  for (const auto& [id, info] : model->allArtifactInfos) {
    Json entry = ListEntry(std::string(EnumName(id)).c_str(), id == ArtifactID::Artifact1 ? 0 : 1);
    // An enchantment level of 1 on every entry empties the enchantment pool, and an entry for
    // every artifact empties the discovery pool. Artifact1 has level 0, so it still counts as
    // discovered but was given back, which is what brings up the button.
    entry["enchantment_level"] = 1;
    entries.push_back(entry);
  }
  Own(entries);
  tab->UpdateDiscoverBanner();
  ASSERT_FALSE(model->HasDiscoverableArtifacts());
  ASSERT_FALSE(model->CanDiscoverEnchant());
  EXPECT_TRUE(tab->salvageButton->gameObject()->activeSelf());
  tab->SalvageButtonHandler();
  int salvaged = 0;
  for (const auto& panel : PanelModel::allPanels()) {
    salvaged += dynamic_cast<SalvagedArtifactPanelScript*>(panel.Get()) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(salvaged, 1);
}

TEST_F(ArtifactListScriptTest, WhileDiscoveryGoesOnTheGivenBackArtifactsHaveTheirEntryUnderTheRows) {
  tab->GameLoadedHandler();
  ArtifactSalvageListItem* entry = tab->salvageEntry.Get();
  ASSERT_NE(entry, nullptr) << "the entry stands on the tab";
  tab->ShowPage(0);
  EXPECT_FALSE(entry->gameObject()->activeSelf()) << "nothing given back";
  // Artifact1 at level 0 is the one given back; Artifact3 is the one that has a row. Every other
  // artifact is still undiscovered, so the entry under the rows appears rather than the button of
  // the previous test.
  Own(Json::array({ListEntry("Artifact3", 2), ListEntry("Artifact1", 0)}));
  ASSERT_TRUE(model->HasDiscoverableArtifacts());
  tab->ShowPage(0);
  ASSERT_TRUE(entry->gameObject()->activeSelf());
  const auto* rect = entry->gameObject()->GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // With the single row of Artifact3 this is (1 + 0.5) * 1.4 = 2.1 below the header. The row count
  // is read from the tab, so the check follows the rows rather than a fixed number.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y,
                  -tab->HeaderHeight() - (static_cast<float>(tab->Rows().size()) + 0.5f) *
                                             ArtifactListScript::kRowHeight)
      << "its middle half a row under the last row";
  tab->ShowPage(1);
  EXPECT_FALSE(entry->gameObject()->activeSelf()) << "the collection page has none";
  tab->ShowPage(0);
  entry->ButtonHandler();
  int salvaged = 0;
  for (const auto& panel : PanelModel::allPanels()) {
    salvaged += dynamic_cast<SalvagedArtifactPanelScript*>(panel.Get()) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(salvaged, 1);
}

// The tab with the reward reveals in the scene.
class ArtifactTabRevealTest : public ArtifactListScriptTest {
 protected:
  void SetUp() override {
    ArtifactListScriptTest::SetUp();
    // The snapshot has to be taken before playSound is replaced, since it is what brings the
    // original hook back when TearDown resets it. The reveals are destroyed before that, while
    // sound is still silenced.
    keep_ = std::make_unique<testing_support::HookSnapshot<UiAudio>>();
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    reveals = platform::GameObject::Create("Rewards")->AddComponent<RewardAnimationController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(reveals->gameObject());
    keep_.reset();
    ArtifactListScriptTest::TearDown();
  }
  // The records of the screen on show, those already handed to a reveal first.
  std::vector<RewardAnimationInfoPtr> Records() const {
    std::vector<RewardAnimationInfoPtr> records;
    if (MultiAnimationScreen* s = reveals->currentAnimationPlaying.Get()) {
      // A screen moves records from its waiting list to the dequeued one as it reveals them.
      // Joining both gives the complete sequence however far the reveal has got. With no screen
      // playing the result is empty.
      records = s->dequeuedRewards;
      records.insert(records.end(), s->rewardsToDisplay.begin(), s->rewardsToDisplay.end());
    }
    return records;
  }
  void SkipAll() {
    // The limit of ten presses keeps a reveal that does not end from hanging the test; callers
    // check afterwards whether it has finished. The current screen is read again on each turn
    // because a press can end it or bring up another.
    for (int i = 0; i < 10 && reveals->IsPlayingAnimation(); ++i) {
      // By the skip button, where a finger would press it.
      MultiAnimationScreen* screen = reveals->currentAnimationPlaying.Get();
      ASSERT_PRESS(engine_, screen ? screen->skipButton.Get() : nullptr);
      engine_.RunFor(0.1);
    }
  }
  RewardAnimationController* reveals = nullptr;

 private:
  std::unique_ptr<testing_support::HookSnapshot<UiAudio>> keep_;
  // engine_ belongs to a base fixture, so it is constructed before this member and destroyed after
  // it.
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(ArtifactTabRevealTest, ADiscoveredArtifactGetsOneRowThoughTheCountChangedBeforeItsReveal) {
  testing_support::LogCapture logs;
  Own(Json::array({ListEntry("Artifact1", 1)}));
  tab->GameLoadedHandler();
  player->wallet().AddRelics(ZVDouble(1e30));
  model->RefreshNextArtifactCost();
  // No particular artifact is asked for; the reply decides that it is Artifact5. Reading that
  // reply changes the owned artifacts and also starts a reveal, so the tab has more than one
  // occasion to add the row and must add it once. The huge balance keeps the price from blocking
  // the purchase.
  model->BuyArtifact(ArtifactID::None, [](ArtifactID) {});
  ASSERT_EQ(transport->requests.size(), 1u);
  transport->AnswerAll({200, "OK", Json{{"artifact", ListEntry("Artifact5", 1)}}.dump()});
  ASSERT_TRUE(reveals->IsPlayingAnimation());
  SkipAll();
  std::vector<ArtifactID> shown = Shown();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<ArtifactID>{ArtifactID::Artifact1, ArtifactID::Artifact5}));
  EXPECT_FALSE(logs.Contains("duplicate key"));
  // A later re-read adds nothing twice.
  model->artifactsSyncedDelegate.Invoke();
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

TEST_F(ArtifactListScriptTest, AListReadAfterTheLoadAddsANewArtifactsRowOnce) {
  testing_support::HookSnapshot<ServerLoadState> keep;
  // Makes the second list count as one read after the game has loaded. Unlike the first test, this
  // one does not invoke the synced delegate: reading the list must be enough to bring the new row
  // in.
  ServerLoadState::Get().isGameLoaded = [] { return true; };
  testing_support::LogCapture logs;
  Own(Json::array({ListEntry("Artifact1", 1)}));
  tab->GameLoadedHandler();
  Own(Json::array({ListEntry("Artifact1", 1), ListEntry("Artifact4", 1)}));
  std::vector<ArtifactID> shown = Shown();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<ArtifactID>{ArtifactID::Artifact1, ArtifactID::Artifact4}));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

// Enchantments are revealed: one under its enchanted name, a bulk order in rows of bulk reveals,
// five a screen.
class ArtifactEnchantRevealTest : public ArtifactTabRevealTest {
 protected:
  void SetUp() override {
    ArtifactTabRevealTest::SetUp();
    // Every artifact found, none enchanted yet.
    Json entries = Json::array();
    // Entries without an enchantment level leave every artifact open to enchanting, and having all
    // of them means nothing is left to discover. Both are needed before an enchantment can be
    // bought.
    for (const auto& [id, info] : model->allArtifactInfos) {
      entries.push_back(ListEntry(std::string(EnumName(id)).c_str(), 1));
    }
    Own(entries);
    tab->GameLoadedHandler();
    player->wallet().AddRelics(ZVDouble(1e30));
  }
  static Json Enchanted(ArtifactID id) {
    Json entry = ListEntry(std::string(EnumName(id)).c_str(), 1);
    entry["enchantment_level"] = 1;
    return entry;
  }
};

TEST_F(ArtifactEnchantRevealTest, OneEnchantmentIsRevealedUnderItsEnchantedName) {
  ASSERT_TRUE(model->CanDiscoverEnchant());
  model->BuyEnchantment(ArtifactID::None);
  ASSERT_EQ(transport->requests.size(), 1u);
  transport->AnswerAll({200, "OK", Json{{"artifact", Enchanted(ArtifactID::Artifact1)}}.dump()});
  ASSERT_TRUE(reveals->IsPlayingAnimation());
  const std::vector<RewardAnimationInfoPtr> records = Records();
  ASSERT_EQ(records.size(), 1u);
  const RewardAnimationInfoPtr& record = records.at(0);
  EXPECT_EQ(record->rewardAnimationType, RewardAnimationType::Artifact);
  EXPECT_EQ(record->name, ArtifactUiKit::EnchantedRevealName(ArtifactID::Artifact1));
  // rfind with position 0 can match just at the start, so this is a prefix test. The line before
  // compares with the helper's own result; this one fixes the markup itself, so a change in the
  // helper would be noticed.
  EXPECT_EQ(record->name.rfind("<sprite name=enchant><#EDC947>", 0), 0u);
  SkipAll();
  EXPECT_FALSE(reveals->IsPlayingAnimation());
}

TEST_F(ArtifactEnchantRevealTest, ABulkOrderIsRevealedInBulkRowsFiveAScreen) {
  Json list = Json::array();
  for (const auto& [id, info] : model->allArtifactInfos) list.push_back(Enchanted(id));
  // With five or fewer artifacts a single screen would hold them all, and the limit per screen
  // would not matter.
  ASSERT_GT(list.size(), 5u);
  // Bulk orders are sold in challenge tournaments only.
  SlotFill challenge = FillSlot(&GameFacts::isInChallengeMode, [] { return true; });
  model->BuyBulkEnchantment();
  ASSERT_EQ(transport->requests.size(), 1u);
  transport->AnswerAll({200, "OK", Json{{"artifacts", list}}.dump()});
  // The model is up to date as soon as the reply is read, while the reveal is still playing; it
  // does not wait for the player to skip through the screens.
  ASSERT_FALSE(model->CanDiscoverEnchant()) << "everything is enchanted now";
  ASSERT_TRUE(reveals->IsPlayingAnimation());
  MultiAnimationScreen* screen = reveals->currentAnimationPlaying.Get();
  EXPECT_EQ(screen->numberOfRewardsPerScreen,
            MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN);
  const std::vector<RewardAnimationInfoPtr> records = Records();
  // Every artifact of the order must have its own record, including those waiting for a later
  // screen.
  EXPECT_EQ(records.size(), list.size());
  for (const RewardAnimationInfoPtr& r : records) {
    EXPECT_EQ(r->rewardAnimationType, RewardAnimationType::ArtifactBulk);
  }
  SkipAll();
  EXPECT_FALSE(reveals->IsPlayingAnimation());
  EXPECT_EQ(tab->discoverDesc->GetText(), "ARTIFACTS_ALL_ENCHANTED_DESC");
}

}  // namespace
