// The daily deliveries' schedules and the rearranging of a shop list, and the server's
// promotions: which runs, which are dropped, when the next change is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/ZVTime.h"
#include "player/model/PlayerModelTestFixture.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/PromotionModel.h"
#include "shop/ShopBundleModel.h"
#include "testing/LogCapture.h"

namespace {

using Json = platform::Json;

std::int64_t g_ticks = 0;
std::int64_t TestClock() { return g_ticks; }

class ShopOffersTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ZVTime::ResetForTests();
    g_ticks = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(TestClock);
    bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
    bundles->allShopBundleInfo.clear();
    bundles->allParsedShopBundleInfo.clear();
    bundles->LoadDocument(InfoDocs::ParseInfoDoc(
        "ShopBundleInfo",
        "BundleID,ProductCode,BundleGroup,TabOrder,DailyDeliveryID\n"
        "PairA,dailydelivery0,Pair,0,DA\nPairB,dailydelivery1,Pair,1,DB\n"
        "Tri1,special1,Tri,0,\nTri2,special2,Tri,1,\nTri3,special3,Tri,2,\n"
        "Single,dailydelivery2,,-1,DS\nOther,special4,,-1,\n"));
    deliveries = platform::GameObject::Create("Deliveries")->AddComponent<DailyDeliveryModel>();
    promos = platform::GameObject::Create("Promos")->AddComponent<PromotionModel>();
  }
  void TearDown() override {
    for (platform::Component* c : std::vector<platform::Component*>{promos, deliveries, bundles}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    PlayerFixture::TearDown();
  }
  static Json Product(const std::string& id, bool delivering) {
    return {{"item_id", id}, {"product_type", "daily_delivery_bundle"}, {"is_delivering_now", delivering}};
  }
  static std::vector<std::string> IdsOf(const Json& reply, const std::string& section) {
    std::vector<std::string> ids;
    if (!reply.contains(section)) return ids;
    for (const Json& p : reply[section]["products"]) ids.push_back(p.value("item_id", ""));
    return ids;
  }
  static std::string At(int secondsFromNow) {
    return ZVTime::currentTimeUTC().AddSeconds(secondsFromNow).ToString("o");
  }
  ShopBundleModel* bundles = nullptr;
  DailyDeliveryModel* deliveries = nullptr;
  PromotionModel* promos = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ShopOffersTest, AShopListIsRearrangedBeforeItIsMerged) {
  struct Case {
    const char* name;
    Json daily;
    Json sentSpecial;  // the special section as the server sent it, or null
    Names leftDaily, deliveryPurchased, special, specialPurchased;
  };
  const std::vector<Case> cases = {
      {"a pair both delivering moves", Json::array({Product("PairA", true), Product("PairB", true)}),
       nullptr, {}, {"PairA", "PairB"}, {}, {}},
      {"a pair with one delivering stays",
       Json::array({Product("PairA", true), Product("PairB", false)}), nullptr,
       {"PairA", "PairB"}, {}, {}, {}},
      {"a group of three stays",
       Json::array({Product("Tri1", true), Product("Tri2", true), Product("Tri3", true)}), nullptr,
       {"Tri1", "Tri2", "Tri3"}, {}, {}, {}},
      {"a single delivering goes to the purchased specials",
       Json::array({Product("Single", true), Product("PairA", false)}), nullptr, {"PairA"}, {}, {},
       {"Single"}},
      {"a single on sale joins the specials once",
       Json::array({Product("Single", false)}),
       Json{{"products", Json::array({Product("Other", false), Product("Single", false)})}}, {}, {},
       {"Other", "Single"}, {}},
      {"a bundle without a record stays", Json::array({Product("Unknown", true)}), nullptr,
       {"Unknown"}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json reply = {{"section_daily_delivery", {{"products", c.daily}}}};
    if (!c.sentSpecial.is_null()) reply["section_special_bundle"] = c.sentSpecial;
    testing_support::LogCapture logs;
    DailyDeliveryModel::Preprocess(reply);
    EXPECT_EQ(IdsOf(reply, "section_daily_delivery"), c.leftDaily);
    EXPECT_EQ(IdsOf(reply, "section_daily_delivery_purchased"), c.deliveryPurchased);
    EXPECT_EQ(IdsOf(reply, "section_special_bundle"), c.special);
    EXPECT_EQ(IdsOf(reply, "section_special_bundle_purchased"), c.specialPurchased);
  }
  // A section whose products are no list is not written into.
  Json odd = {{"section_daily_delivery", {{"products", Json::array({Product("Single", true)})}}},
              {"section_special_bundle_purchased", {{"products", "x"}}}};
  testing_support::LogCapture logs;
  DailyDeliveryModel::Preprocess(odd);
  EXPECT_EQ(IdsOf(odd, "section_daily_delivery"), Names{"Single"});
  EXPECT_EQ(DailyDeliveryModel::GetOrCreateShopSectionWithProductListInShopDict(
                "section_special_bundle_purchased", odd),
            nullptr);
}

TEST_F(ShopOffersTest, SchedulesAreReadFromEverySectionAndKeptWithoutNewOnes) {
  Json days = Json::object();
  for (int d = 0; d <= 7; ++d) days[std::to_string(d)] = "Diamonds:" + std::to_string(10 + d);
  days["x"] = "Diamonds:1";
  Json reply = {{"section_special_bundle_purchased",
                 {{"products", Json::array({{{"product_type", "daily_delivery_bundle"},
                                             {"daily_delivery_id", "DS"},
                                             {"daily_rewards", days},
                                             {"delivery_index", 8},
                                             {"is_delivering_now", true}}})}}},
                {"section_daily_delivery",
                 {{"products", Json::array({{{"product_type", "daily_delivery_bundle"},
                                             {"daily_delivery_id", "DA"},
                                             {"daily_rewards", days},
                                             {"delivery_index", 7}},
                                            {{"product_type", "special_bundle"},
                                             {"daily_delivery_id", "DB"},
                                             {"daily_rewards", days}}})}}}};
  testing_support::LogCapture logs;
  deliveries->UpdateFromShopListResponse(reply);
  const DailyDeliveryBundleInfo* single = deliveries->GetBundleInfo("DS");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->dailyReward.size(), 8u) << "a day that is no number is left out";
  EXPECT_TRUE(single->CompletedDelivery());
  EXPECT_TRUE(single->IsDeliveringNow);
  EXPECT_EQ(single->dailyReward.at(3).GetRewardCount(RewardID::Diamonds), 13);
  const DailyDeliveryBundleInfo* pair = deliveries->GetBundleInfo("DA");
  ASSERT_NE(pair, nullptr);
  EXPECT_FALSE(pair->CompletedDelivery());
  EXPECT_FALSE(pair->IsDeliveringNow);
  EXPECT_EQ(deliveries->GetBundleInfo("DB"), nullptr) << "only daily-delivery products count";
  // A later product without a schedule leaves the one read before.
  deliveries->UpdateFromShopListResponse(
      {{"section_daily_delivery",
        {{"products", Json::array({{{"product_type", "daily_delivery_bundle"},
                                    {"daily_delivery_id", "DS"},
                                    {"delivery_index", 1}}})}}}});
  EXPECT_EQ(deliveries->GetBundleInfo("DS")->DeliveryIndex, 8);
}

TEST_F(ShopOffersTest, PromotionsRunDropAndWait) {
  int updates = 0;
  auto watch = promos->PromotionInfoUpdated.Connect([&] { ++updates; });
  const Json list = Json::array({
      {{"promo_type", "GoldChest"}, {"start_date", At(-60)}, {"client_end_date", At(600)}},
      {{"promo_type", "GoldChest:NoSuchReward"}, {"start_date", At(-60)}, {"client_end_date", At(600)}},
      {{"promo_type", "GoldChest:SkillPoint"}, {"start_date", At(-60)}, {"client_end_date", At(600)},
       {"multiplier", 2.0}},
      {{"promo_type", "GoldChest:Diamonds"}, {"start_date", At(-60)}, {"client_end_date", At(900)}},
      {{"promo_type", "SkilltreeReset"}, {"start_date", At(1200)}},
      {{"promo_type", "Banana"}, {"start_date", At(-60)}, {"client_end_date", At(300)}},
  });
  testing_support::LogCapture logs;
  promos->LoadFromServer({{"scheduled_promos", list}});
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(promos->promoList.size(), 4u) << "gold chests without a reward are dropped";
  std::optional<PromotionInfo> gold = promos->GetPromotionInfo(PromoTypes::GoldChest);
  ASSERT_TRUE(gold.has_value());
  EXPECT_EQ(gold->Reward, RewardID::SkillPoint) << "the first running one wins";
  EXPECT_FLOAT_EQ(gold->Multiplier, 2.0f);
  EXPECT_FLOAT_EQ(gold->Additive, 0.0f);
  EXPECT_TRUE(PromotionModel::GoldChestEnabled());
  EXPECT_EQ(gold->GetFormattedEndDate(), "05/01");
  EXPECT_FALSE(promos->GetPromotionInfo(PromoTypes::SkilltreeReset).has_value())
      << "without an end a promotion never runs";
  EXPECT_EQ(promos->promoList[3].PromoType, PromoTypes::None);
  EXPECT_FLOAT_EQ(promos->GetNextPromoUpdateInSeconds(), 300.0f) << "the next end within the hour";
  EXPECT_TRUE(promos->IsWaiting());
  // No key keeps the list; an empty list clears it and tells.
  promos->LoadFromServer(Json{{"vip_points", 1}});
  EXPECT_EQ(promos->promoList.size(), 4u);
  EXPECT_EQ(updates, 1);
  promos->SyncToServer({{"scheduled_promos", "not a list"}});
  EXPECT_TRUE(promos->promoList.empty());
  EXPECT_EQ(updates, 2);
  EXPECT_FLOAT_EQ(promos->GetNextPromoUpdateInSeconds(), 3600.0f);
  EXPECT_FALSE(PromotionModel::GoldChestEnabled());
}

TEST_F(ShopOffersTest, ASeasonalPetPromotionNeedsTheSeason) {
  const Json list = Json::array(
      {{{"promo_type", "GoldChest:SeasonalPetsLvl1"}, {"start_date", At(-60)}, {"client_end_date", At(60)}}});
  promos->ParsePromoDates(&list);
  EXPECT_TRUE(promos->GetPromotionInfo(PromoTypes::GoldChest).has_value());
  EXPECT_FALSE(PromotionModel::GoldChestEnabled()) << "no endgame season runs for the player";
}

}  // namespace
