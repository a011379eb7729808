// The artifact tab on the menu bar's fifth tab: its rows follow the model (favourites first,
// then document order), a salvage takes a row away, and a favourite press sends the wanted
// state and puts the flag back when refused.
#include "artifacts/ArtifactListScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "artifacts/ArtifactModel.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

// The tests below use level 0 for a salvaged artifact: it stays in the server's list as an entry,
// but the model does not count it among the owned ones.
Json Entry(const char* id, double level, bool favourite = false) {
  return {{"artifact_id", id}, {"level", level}, {"relics_spent", 0}, {"is_favourite", favourite}};
}

class ArtifactListScriptTest : public player_test::PlayerFixture {
 protected:
  // The tab is created last, once the menu bar, the artifact model and the panel model are in
  // place.
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    bar_ = platform::Templates::Instantiate("Prefabs/MenuBar");
    ASSERT_NE(MenuBar::instance(), nullptr);
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    SaveDict<ISavableGlobal> save;
    // With the count present, LoadFromSaveDict returns before it arranges a list read for the
    // moment the game is loaded, so that request cannot mix with the ones a test counts.
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
    // LoadFromSaveDict does not work out the next price itself, so it is done here by hand.
    model->RefreshNextArtifactCost();
    PanelModel::allPanels().clear();
    panels_ = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    tab = platform::GameObject::Create("ArtifactTab")->AddComponent<ArtifactListScript>();
  }
  void TearDown() override {
    // The tab goes first, while the panels and the model it was built on still exist.
    platform::GameObject::DestroyImmediate(tab->gameObject());
    for (const auto& panel : PanelModel::allPanels()) {
      // The registry can hold an entry whose panel is already gone, hence the null check.
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    platform::GameObject::DestroyImmediate(model->gameObject());
    if (bar_) platform::GameObject::DestroyImmediate(bar_);
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Feeds the model through the same reader a server reply goes through. Each call replaces the
  // whole list: an artifact left out of the new entries is no longer owned.
  void Own(const Json& entries) {
    Json reply = {{"artifact_list", entries}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  std::vector<ArtifactID> Shown() const {
    std::vector<ArtifactID> ids;
    for (ArtifactListItemScript* row : tab->Rows()) ids.push_back(row->Info()->artifactID);
    return ids;
  }

  // Requests stay unanswered until AnswerAll, so a test can look at the body and the state between
  // the press and the reply.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  ArtifactModel* model = nullptr;
  ArtifactListScript* tab = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  platform::GameObject* bar_ = nullptr;
  PanelModel* panels_ = nullptr;
};

// The registry holds panels of every type, so the cast picks out the confirm dialogs; one already
// marked for destruction counts as closed.
int OpenConfirmPanels() {
  int open = 0;
  for (const auto& panel : PanelModel::allPanels()) {
    auto* p = dynamic_cast<ConfirmDiscoverArtifactPanelScript*>(panel.Get());
    open += p && !p->markForDestroy ? 1 : 0;
  }
  return open;
}

TEST_F(ArtifactListScriptTest, RowsFollowTheOwnedArtifactsFavouritesFirst) {
  // Sent as 3, 1, 9 and expected as 9, 1, 3: the favourite leads and the others fall back to
  // document order, whatever order the server used.
  Own(Json::array({Entry("Artifact3", 2), Entry("Artifact1", 5), Entry("Artifact9", 1, true)}));
  tab->GameLoadedHandler();
  EXPECT_EQ(Shown(), (std::vector<ArtifactID>{ArtifactID::Artifact9, ArtifactID::Artifact1,
                                              ArtifactID::Artifact3}));
  ASSERT_NE(tab->discoverCost.Get(), nullptr);
  // The discover button shows the price of the next step.
  EXPECT_NE(tab->discoverCost->GetText().find("sprite name=relic"), std::string::npos);
  // A newer list drops the salvaged one and adds the new one.
  Own(Json::array({Entry("Artifact1", 5), Entry("Artifact9", 0), Entry("Artifact4", 1)}));
  // Own does not go through SyncArtifactList, so the test raises the event that normally follows a
  // list read. Artifact3 is missing from the new list and Artifact9 came with level 0, so neither
  // keeps a row.
  model->artifactsSyncedDelegate.Invoke();
  EXPECT_EQ(Shown(), (std::vector<ArtifactID>{ArtifactID::Artifact1, ArtifactID::Artifact4}));
}

TEST_F(ArtifactListScriptTest, TheFavouriteRequestCarriesTheWantedStateAndARefusalRestoresIt) {
  Own(Json::array({Entry("Artifact1", 5)}));
  tab->GameLoadedHandler();
  ArtifactListItemScript* row = tab->Rows().at(0);
  ArtifactInfo* info = row->Info();
  row->FavouriteButtonHandler();
  ASSERT_EQ(transport->requests.size(), 1u);
  Json body = Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  EXPECT_EQ(body["artifact_id"], "Artifact1");
  EXPECT_EQ(body["is_favourite"], true);
  transport->AnswerAll({500, "Error", "{}"});
  EXPECT_FALSE(info->Favourite);

  row->FavouriteButtonHandler();
  transport->AnswerAll({200, "OK", "{}"});
  EXPECT_TRUE(info->Favourite);
  // The flag on the record is not enough: upgrading all favourites works from this set.
  EXPECT_EQ(model->allFavouritedArtifacts.count(ArtifactID::Artifact1), 1u);
}

TEST_F(ArtifactListScriptTest, TheDamageLineNeedsAnArtifactAndTheArtifactTab) {
  tab->GameLoadedHandler();
  RichTextLabel* damage = tab->damageText.Get();
  ASSERT_NE(damage, nullptr);
  tab->TabSwitchedHandler(Tab::TabArtifact);
  EXPECT_FALSE(damage->gameObject()->activeSelf()) << "nothing owned, nothing to show";
  Own(Json::array({Entry("Artifact1", 5)}));
  tab->TabSwitchedHandler(Tab::TabArtifact);
  EXPECT_TRUE(damage->gameObject()->activeSelf());
  EXPECT_NE(damage->GetText().find("% <color=#9E9E9E>"), std::string::npos);
  tab->TabSwitchedHandler(Tab::TabPlayer);
  EXPECT_FALSE(damage->gameObject()->activeSelf());
}

TEST_F(ArtifactListScriptTest, TheDiscoverPressAsksFirstAndOnlyWhenTheRelicsPay) {
  tab->GameLoadedHandler();
  const double cost = static_cast<double>(ZVDouble::Ceiling(model->nextArtifactCost));
  ASSERT_GT(cost, 1);
  // Relics are floored and the price ceiled before they are compared.
  player->AddRelics(ZVDouble(cost - 0.5));
  // With a price of 3 the player first holds 2.5, which floors to 2 and is refused; the extra 0.5
  // makes 3 and the next press opens the dialog.
  tab->BuyButtonHandler();
  EXPECT_EQ(OpenConfirmPanels(), 0);
  player->AddRelics(ZVDouble(0.5));
  tab->BuyButtonHandler();
  EXPECT_EQ(OpenConfirmPanels(), 1);
  EXPECT_TRUE(transport->requests.empty()) << "the dialog buys, not the press";
}

}  // namespace
