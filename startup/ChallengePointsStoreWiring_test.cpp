// The challenge points store through the real scenes: the challenge panel's shop button fetches
// the points shop and brings up its store page, which lists the sections it knows with the looks'
// own tiles; a tile opens its look's panel, whose buy button sends the purchase, and the
// reply's balance, look and sections reach the player, the profile and the page.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "player/model/PlayerModel.h"
#include "profile/AvatarModel.h"
#include "profile/ChallengePointsProducts.h"
#include "startup/StartupTestSupport.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

Json Product(const std::string& type, const std::string& id, int cost, int bought) {
  return {{"uuid", id},           {"item_type", type},     {"item_id", id},     {"cost_type", "challenge_points"},
          {"cost_amount", cost},  {"buy_count", bought},   {"max_buy_count", 1}};
}

Json Shop(int avatarBought, int points) {
  return {{"section_avatars", {{"products", Json::array({Product("avatar", "AvatarAbyss1", 60, avatarBought)})}}},
          {"section_titles", {{"products", Json::array({Product("title", "10", 90, 0)})}}},
          {"section_stickers", {{"products", Json::array({Product("sticker", "s1", 5, 0)})}}},
          {"challenge_tournament_main_account_data", {{"current_challenge_points", points}}}};
}

class ChallengePointsStoreWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ChallengeTournamentPointsShopModel::needForceUpdate = false;
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    ChallengeTournamentPointsShopModel::needForceUpdate = false;
    StartupTest::TearDown();
  }
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy) {
        if (auto* found = dynamic_cast<P*>(panel)) return found;
      }
    }
    return nullptr;
  }
  Json Body(const std::string& path) const {
    const int at = transport->Find(path);
    if (at < 0) return Json();
    return Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  }
};

TEST_F(ChallengePointsStoreWiringTest, TheStorePageBuysALookThroughItsPanel) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_TRUE(panel->shopButton);
  panel->shopButton->onClick.Invoke();
  engine.Step();
  ASSERT_EQ(transport->Count("/challenge_tournament/shop/points"), 1);
  ASSERT_TRUE(panel->storePage && panel->storePage->activeSelf()) << "the shop button brings up the store";
  auto* store = panel->storePage->GetComponent<ChallengePointsStorePanel>();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->reconnectOverlay->activeSelf()) << "no overlay while the fetch runs";
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/points", 200, Shop(0, 100).dump()));
  engine.Step();

  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->currencies().ChallengePoints, 100) << "the server's count";
  ASSERT_EQ(store->sections.size(), 2u) << "a section the page does not know is skipped";
  auto* avatars = store->sections[0].Get();
  ASSERT_NE(avatars, nullptr);
  ASSERT_EQ(avatars->products.size(), 1u);
  auto* tile = dynamic_cast<ChallengeTournamentAvatarProduct*>(avatars->products[0].Get());
  ASSERT_NE(tile, nullptr) << "the avatar section takes the profile's avatar tile";
  EXPECT_TRUE(tile->gameObject()->activeSelf());
  EXPECT_NE(tile->costText->GetText().find("60"), std::string::npos);
  ASSERT_NE(dynamic_cast<ChallengeTournamentTitleProduct*>(store->sections[1]->products[0].Get()), nullptr);

  tile->button->onClick.Invoke();
  engine.Step();
  auto* buy = Open<ChallengeTournamentAvatarProductPanel>();
  ASSERT_NE(buy, nullptr);
  buy->itemBuyButton->onClick.Invoke();
  engine.Step();
  ASSERT_EQ(transport->Count("/challenge_tournament/shop/points/purchase"), 1);
  EXPECT_EQ(player->currencies().ChallengePoints, 100) << "nothing is taken before the reply";
  const Json sent = Body("/challenge_tournament/shop/points/purchase");
  EXPECT_EQ(sent.value("product_id", ""), "AvatarAbyss1");
  EXPECT_EQ(sent.value("section_id", ""), "section_avatars");

  Json reply = Shop(1, 40);
  reply["rewards"] = Json::array({{{"item_type", "avatar"}, {"data", {{"avatar_id", "AvatarAbyss1"}, {"count", 1}}}}});
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/points/purchase", 200, reply.dump()));
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_EQ(player->currencies().ChallengePoints, 40);
  ASSERT_NE(AvatarModel::instance(), nullptr);
  EXPECT_TRUE(AvatarModel::instance()->IsUnlocked(AvatarID::AvatarAbyss1));
  EXPECT_EQ(Open<ChallengeTournamentAvatarProductPanel>(), nullptr) << "a bought look's panel closes";
  ASSERT_FALSE(store->sections.empty());
  auto* rebuilt = store->sections[0]->products[0].Get();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->checkmark->activeSelf()) << "the page shows it bought";
  EXPECT_FALSE(rebuilt->button->interactable);
  EXPECT_TRUE(ChallengeTournamentPointsShopModel::needForceUpdate);
}

}  // namespace
