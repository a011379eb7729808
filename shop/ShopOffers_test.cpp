// The daily deliveries' schedules and the rearranging of a shop list, the server's promotions
// (which runs, which are dropped, when the next change is) and the home screen's offers: which
// show, dismissals and expiry on the game clock, the tri-fold and vault conditions, the vault's
// count and the complete-the-set record; a gold-chest promotion on the crates' rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "player/model/PlayerModelTestFixture.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/EventShopModel.h"
#include "ui/ScreenBlocker.h"
#include "shop/PromotionModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopChestInfo.h"
#include "shop/ShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/VIPScreens.h"
#include "testing/LogCapture.h"
#include "ui/PanelKit.h"

namespace {

using Json = platform::Json;

// The game clock of all these tests, in ticks of 100 ns. It stands still unless a test moves it,
// which is why moments can be compared for exact equality below. It is a global because the clock
// hook is set to a plain function.
std::int64_t g_ticks = 0;
std::int64_t TestClock() { return g_ticks; }

// Gives each test a fresh bundle table, delivery model and promotion model on top of the player
// fixture, with the time fixed at noon UTC on 1 May 2026. The tests feed server replies as Json
// and read the models back; no server is involved.
class ShopOffersTest : public player_test::PlayerFixture {
 protected:
  // The clock goes in before any model is created, so nothing the models read at creation comes
  // from the machine's own time.
  void SetUp() override {
    PlayerFixture::SetUp();
    ZVTime::ResetForTests();
    g_ticks = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(TestClock);
    bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
    // Both lists are emptied first so that lookups see the seven rows below and nothing else.
    bundles->allShopBundleInfo.clear();
    bundles->allParsedShopBundleInfo.clear();
    // The group column drives the rearranging tests: Pair has two members, Tri has three, Single
    // and Other have no group. PairA, PairB and Single also carry a delivery id.
    bundles->LoadDocument(InfoDocs::ParseInfoDoc(
        "ShopBundleInfo",
        "BundleID,ProductCode,BundleGroup,TabOrder,DailyDeliveryID\n"
        "PairA,dailydelivery0,Pair,0,DA\nPairB,dailydelivery1,Pair,1,DB\n"
        "Tri1,special1,Tri,0,\nTri2,special2,Tri,1,\nTri3,special3,Tri,2,\n"
        "Single,dailydelivery2,,-1,DS\nOther,special4,,-1,\n"));
    deliveries = platform::GameObject::Create("Deliveries")->AddComponent<DailyDeliveryModel>();
    promos = platform::GameObject::Create("Promos")->AddComponent<PromotionModel>();
  }
  // Models go in the reverse of their creation, while the test clock still runs. The clock hook
  // and ZVTime are global, so leaving them set would carry this test's time into the next one.
  void TearDown() override {
    for (platform::Component* c : std::vector<platform::Component*>{promos, deliveries, bundles}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    PlayerFixture::TearDown();
  }
  // The least a listed product needs for the rearranging: its id, its type and whether it is
  // delivering.
  static Json Product(const std::string& id, bool delivering) {
    return {{"item_id", id}, {"product_type", "daily_delivery_bundle"}, {"is_delivering_now", delivering}};
  }
  // Reads the ids of a section in their order. A missing section gives the same empty list as one
  // without products, so a test using this can't tell the two apart. A section that is present
  // must hold a list of objects.
  static std::vector<std::string> IdsOf(const Json& reply, const std::string& section) {
    std::vector<std::string> ids;
    if (!reply.contains(section)) return ids;
    for (const Json& p : reply[section]["products"]) ids.push_back(p.value("item_id", ""));
    return ids;
  }
  // A moment relative to the test clock, negative for the past, in the round-trip format that
  // keeps fractions of a second.
  static std::string At(int secondsFromNow) {
    return ZVTime::currentTimeUTC().AddSeconds(secondsFromNow).ToString("o");
  }
  ShopBundleModel* bundles = nullptr;
  DailyDeliveryModel* deliveries = nullptr;
  PromotionModel* promos = nullptr;
};

using Names = std::vector<std::string>;

// Preprocess is handed only the reply and edits it in place. What it knows of groups comes from
// the bundle records loaded by the fixture, so a product missing there ("Unknown") is left where
// it was.
TEST_F(ShopOffersTest, AShopListIsRearrangedBeforeItIsMerged) {
  struct Case {
    const char* name;
    Json daily;
    Json sentSpecial;  // the special section as the server sent it, or null
    Names leftDaily, deliveryPurchased, special, specialPurchased;
  };
  // Only a whole pair moves to the purchased deliveries: PairA delivering while PairB is not
  // leaves both on sale. An ungrouped bundle always leaves the daily section, to the purchased
  // specials when delivering, else to the specials. In the fifth case the server already lists
  // Single there, so the result is Other, Single and not Single twice.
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
    // In the other cases the reply has no special section at all, so a target section has to be
    // created by the call, as for the delivering Single.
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
  // Single would normally move to the purchased specials. With "x" in place of the list there it
  // has nowhere to go, and it must stay in its old section and not get lost on the way.
  EXPECT_EQ(IdsOf(odd, "section_daily_delivery"), Names{"Single"});
  // Callers must be ready for null: the lookup creates a missing section, but does not replace one
  // whose products have the wrong type.
  EXPECT_EQ(DailyDeliveryModel::GetOrCreateShopSectionWithProductListInShopDict(
                "section_special_bundle_purchased", odd),
            nullptr);
}

// Feeds two sections, one of purchased specials and one of daily deliveries, to show that a
// schedule is found by product type and delivery id wherever the product is listed.
TEST_F(ShopOffersTest, SchedulesAreReadFromEverySectionAndKeptWithoutNewOnes) {
  Json days = Json::object();
  // Day d pays 10 + d diamonds, so day 3 pays 13. The eight days run from 0 to 7, and the added
  // key "x" must not become a ninth.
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
  // Complete means the index is past the last day: 8 is beyond days 0 to 7, while the pair's index
  // 7 below still has a day to come.
  EXPECT_TRUE(single->CompletedDelivery());
  EXPECT_TRUE(single->IsDeliveringNow);
  EXPECT_EQ(single->dailyReward.at(3).GetRewardCount(RewardID::Diamonds), 13);
  const DailyDeliveryBundleInfo* pair = deliveries->GetBundleInfo("DA");
  ASSERT_NE(pair, nullptr);
  EXPECT_FALSE(pair->CompletedDelivery());
  // The pair's record has no is_delivering_now, which reads as false.
  EXPECT_FALSE(pair->IsDeliveringNow);
  EXPECT_EQ(deliveries->GetBundleInfo("DB"), nullptr) << "only daily-delivery products count";
  // A later product without a schedule leaves the one read before.
  deliveries->UpdateFromShopListResponse(
      {{"section_daily_delivery",
        {{"products", Json::array({{{"product_type", "daily_delivery_bundle"},
                                    {"daily_delivery_id", "DS"},
                                    {"delivery_index", 1}}})}}}});
  // The second reply names index 1 but has no daily_rewards, so it is ignored as a whole: the
  // index keeps its 8 along with the schedule.
  EXPECT_EQ(deliveries->GetBundleInfo("DS")->DeliveryIndex, 8);
}

// Follows one list through parsing, choosing the running promotion and timing the next change,
// then checks which replies replace the list and raise the update signal.
TEST_F(ShopOffersTest, PromotionsRunDropAndWait) {
  int updates = 0;
  auto watch = promos->PromotionInfoUpdated.Connect([&] { ++updates; });
  // The first entry names no reward and the second an unknown one, so both go. The four kept are
  // SkillPoint, Diamonds, SkilltreeReset and Banana, in that order, which puts Banana at index 3.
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
  // Diamonds runs at the same moment and even ends later, at 900 seconds against 600. The order in
  // the server's list decides, not the end date.
  EXPECT_EQ(gold->Reward, RewardID::SkillPoint) << "the first running one wins";
  EXPECT_FLOAT_EQ(gold->Multiplier, 2.0f);
  // An additive the server leaves out reads as 0.
  EXPECT_FLOAT_EQ(gold->Additive, 0.0f);
  EXPECT_TRUE(PromotionModel::GoldChestEnabled());
  EXPECT_EQ(gold->GetFormattedEndDate(), "05/01");
  EXPECT_FALSE(promos->GetPromotionInfo(PromoTypes::SkilltreeReset).has_value())
      << "without an end a promotion never runs";
  // An unknown type is kept as None and not dropped, unlike a gold chest with a bad reward.
  EXPECT_EQ(promos->promoList[3].PromoType, PromoTypes::None);
  // The ends lie 300, 600 and 900 seconds ahead. The nearest is Banana's, so even a promotion of
  // unknown type sets the time of the next look.
  EXPECT_FLOAT_EQ(promos->GetNextPromoUpdateInSeconds(), 300.0f) << "the next end within the hour";
  EXPECT_TRUE(promos->IsWaiting());
  // No key keeps the list; an empty list clears it and tells.
  promos->LoadFromServer(Json{{"vip_points", 1}});
  // A reply without scheduled_promos says nothing about promotions, so the four stay and no
  // listener is called.
  EXPECT_EQ(promos->promoList.size(), 4u);
  EXPECT_EQ(updates, 1);
  promos->SyncToServer({{"scheduled_promos", "not a list"}});
  // The key is there but its value is no list, which counts as an empty one: the promotions are
  // cleared and the signal is raised a second time.
  EXPECT_TRUE(promos->promoList.empty());
  EXPECT_EQ(updates, 2);
  // With nothing scheduled the next look falls back to one hour, the longest wait.
  EXPECT_FLOAT_EQ(promos->GetNextPromoUpdateInSeconds(), 3600.0f);
  EXPECT_FALSE(PromotionModel::GoldChestEnabled());
}

// Two questions with different answers: GetPromotionInfo tells whether a promotion runs by its
// dates, GoldChestEnabled also whether the player can get its reward. Code that offers the chest
// needs the second.
TEST_F(ShopOffersTest, ASeasonalPetPromotionNeedsTheSeason) {
  const Json list = Json::array(
      {{{"promo_type", "GoldChest:SeasonalPetsLvl1"}, {"start_date", At(-60)}, {"client_end_date", At(60)}}});
  // Takes the bare list, without the scheduled_promos object that LoadFromServer expects around
  // it.
  promos->ParsePromoDates(&list);
  EXPECT_TRUE(promos->GetPromotionInfo(PromoTypes::GoldChest).has_value());
  EXPECT_FALSE(PromotionModel::GoldChestEnabled()) << "no endgame season runs for the player";
}

// Adds the home screen's offer model and the two models its vault condition depends on: the test
// groups and the prestige count.
class HomeOffersTest : public ShopOffersTest {
 protected:
  // The groups and the prestige model exist before the offer model that consults them; TearDown
  // goes the other way round and leaves the base fixture's models for last.
  void SetUp() override {
    ShopOffersTest::SetUp();
    groups = platform::GameObject::Create("Groups")->AddComponent<TestGroupModel>();
    prestige = platform::GameObject::Create("Prestige")->AddComponent<PrestigeModel>();
    offers = platform::GameObject::Create("Offers")->AddComponent<BundleOfferModel>();
  }
  void TearDown() override {
    for (platform::Component* c : std::vector<platform::Component*>{offers, prestige, groups}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    ShopOffersTest::TearDown();
  }
  // Moves the clock only: 1 second is 10,000,000 ticks. No update runs by itself, so a test calls
  // UpdateOfferList or the matching check afterwards.
  void Advance(double seconds) {
    g_ticks += static_cast<std::int64_t>(seconds * 10'000'000.0);
  }
  // A server bundle for the home screen that expires three days after the fixture's noon, so
  // expiry doesn't interfere unless a test replaces expire_time. Equal buys and max, such as 5 of
  // 5, make it sold out.
  static Json Offer(const std::string& id, const char* product, int buys, int max) {
    return {{"item_id", id}, {"cost_iap_id", product}, {"product_type", "server_bundle"},
            {"buy_count", buys}, {"max_buy_count", max}, {"home_screen", true},
            {"expire_time", "2026-05-04T12:00:00"}};
  }
  // The ids in display order; the tests compare the order too.
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (const auto& offer : offers->CurrentOffers) ids.push_back(offer->ID);
    return ids;
  }
  TestGroupModel* groups = nullptr;
  PrestigeModel* prestige = nullptr;
  BundleOfferModel* offers = nullptr;
};

TEST_F(HomeOffersTest, OffersShowUntilDismissedOrExpiredOnTheClock) {
  offers->UpdateOfferList();
  EXPECT_TRUE(offers->CurrentOffers.empty());
  // With no offers the next look is a day away. Seq, added below, doesn't change that, because its
  // expiry is three days off.
  EXPECT_EQ(offers->NextUpdateTime(), ZVTime::currentTimeUTC().AddDays(1));
  // No UpdateOfferList follows here: adding an offer refreshes the shown list by itself.
  offers->ParseAndAddShopBundleOffer(Offer("Seq", "sequence0", 0, 1));
  offers->ParseAndAddShopBundleOffer(Offer("Gone", "custombundle2", 5, 5));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Seq"})) << "a server bundle shows at once, a sold-out one never";
  EXPECT_EQ(offers->NextUpdateTime(), ZVTime::currentTimeUTC().AddDays(1));
  offers->DismissOffer("Seq");
  EXPECT_TRUE(Shown().empty());
  // Taken from the server variable and not written as a number, so the test holds for whatever
  // length is configured.
  const DateTime back = ZVTime::currentTimeUTC().AddMinutes(ServerVarsModel::dismissHomeMerchantMinutes);
  EXPECT_EQ(offers->NextUpdateTime(), back) << "the scheduled look comes when the dismissal ends";
  // One second before the end the offer is still hidden, and at the exact moment it is back. The
  // boundary belongs to the shown side.
  Advance((back - ZVTime::currentTimeUTC()).TotalSeconds() - 1);
  offers->UpdateOfferList();
  EXPECT_TRUE(Shown().empty());
  Advance(1);
  offers->UpdateOfferList();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Seq"}));
  // An ended dismissal is removed from the record too, so the record doesn't grow with old ids.
  EXPECT_TRUE(offers->dismissedOffers.empty());
  // An offer leaves the list at its expiry, through the look scheduled for that moment.
  Json shortOne = Offer("Short", "sequence1", 0, 1);
  // This format has no fractions of a second. The exact comparison with AddSeconds(90) below works
  // because the clock stands on a whole second.
  shortOne["expire_time"] = ZVTime::currentTimeUTC().AddSeconds(90).ToString("yyyy-MM-ddTHH:mm:ss");
  offers->ParseAndAddShopBundleOffer(shortOne);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Seq", "Short"}));
  EXPECT_EQ(offers->NextUpdateTime(), ZVTime::currentTimeUTC().AddSeconds(90));
  Advance(90);
  offers->UpdateOfferList();
  // Expiry counts from the very moment it names: at exactly 90 seconds Short is gone.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Seq"}));
  // A save keeps the dismissals and the vault.
  offers->DismissOffer("Short");
  offers->DiamondVaultCount = 75;
  SaveDict<ISavableGlobal> saved;
  offers->SaveToSaveDict(saved);
  // Both values are wiped in memory first, so what is checked afterwards can only have come from
  // the save.
  offers->dismissedOffers.clear();
  offers->DiamondVaultCount = 0;
  offers->LoadFromSaveDict(saved);
  EXPECT_EQ(offers->dismissedOffers.count("Short"), 1u);
  EXPECT_EQ(offers->DiamondVaultCount, 75);
}

// The tri-fold offer combines three products into one home offer, and the vault depends on state
// outside the offer. Both are tested one condition at a time.
TEST_F(HomeOffersTest, TriFoldAndVaultShowOnlyWhenReady) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> trifolds;  // product, buys (of one)
    bool shown;
  };
  // All three products must be present and at least one still for sale. In the last case
  // trifoldoffer0 itself is sold out, but trifoldoffer1 is left, so the combined offer shows.
  const std::vector<Case> cases = {
      {"one of three", {{"trifoldoffer0", 0}}, false},
      {"two of three", {{"trifoldoffer0", 0}, {"trifoldoffer2", 0}}, false},
      {"all three sold out", {{"trifoldoffer0", 1}, {"trifoldoffer1", 1}, {"trifoldoffer2", 1}}, false},
      {"three, one left", {{"trifoldoffer0", 1}, {"trifoldoffer1", 0}, {"trifoldoffer2", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Products of the round before would otherwise complete the set: after "two of three" only one
    // would be missing.
    offers->ClearAllOffers();
    for (const auto& [product, buys] : c.trifolds) {
      offers->ParseAndAddShopBundleOffer(Offer(std::string("T") + product, product, buys, 1));
    }
    offers->UpdateOfferList();
    // The combined offer appears under the id of its first product, the "T" prefix plus
    // trifoldoffer0.
    EXPECT_EQ(!Shown().empty() && Shown()[0] == "Ttrifoldoffer0", c.shown);
  }
  ASSERT_NE(offers->TriFoldHomeOffer, nullptr);
  // The last case left the combined offer in place; its product id joins the three in order with
  // commas.
  EXPECT_EQ(offers->TriFoldHomeOffer->GetCombineProductId(), "trifoldoffer0,trifoldoffer1,trifoldoffer2");

  // Removes the tri-fold offer, since the vault checks below expect Vault to be the only one
  // shown.
  offers->ClearAllOffers();
  struct VaultCase {
    const char* name;
    bool inGroup;
    int prestiges;
    int cooldownSeconds;
    bool shown;
  };
  // Each row after the first breaks one condition. "ready" comes first on purpose: the next row
  // then has to take a vault away that was already showing.
  const std::vector<VaultCase> vaults = {
      {"ready", true, 1, -10, true},
      {"outside the test group", false, 1, -10, false},
      {"never prestiged", true, 0, -10, false},
      {"cooling down", true, 1, 60, false},
  };
  for (const VaultCase& v : vaults) {
    SCOPED_TRACE(v.name);
    // The empty array must also take the player out of the group joined in an earlier round.
    groups->UpdateDataFromDict({{"active_ab_tests", v.inGroup ? Json::array({"diamondVaultActive"}) : Json::array()}});
    prestige->prestigeCount = v.prestiges;
    // A maximum of 0 means no purchase limit here: 0 buys of 0 doesn't count as sold out, as the
    // "ready" row shows.
    Json vault = Offer("Vault", "diamondvault", 0, 0);
    vault["diamond_number"] = 425;
    vault["cool_down_expire_time"] = ZVTime::currentTimeUTC().AddSeconds(v.cooldownSeconds).ToString("yyyy-MM-ddTHH:mm:ss");
    offers->ParseAndAddShopBundleOffer(vault);
    offers->UpdateOfferList();
    EXPECT_EQ(Shown() == std::vector<std::string>{"Vault"}, v.shown);
    // This holds in all four rows, so the count is taken over even while the vault is hidden.
    EXPECT_EQ(offers->DiamondVaultCount, 425) << "the server's count replaces ours";
    EXPECT_EQ(offers->IsDiamondVaultBundleAvailable(), v.shown);
  }
}

TEST_F(HomeOffersTest, TheVaultCountStaysInItsBoundsAndGrowsOnlyOnAGoodPrestige) {
  groups->UpdateDataFromDict({{"active_ab_tests", Json::array({"diamondVaultActive"})}});
  prestige->prestigeCount = 2;
  Json vault = Offer("Vault", "diamondvault", 0, 0);
  // Close to the ceiling, so that one increment below is enough to reach it.
  vault["diamond_number"] = 990;
  vault["cool_down_expire_time"] = "2020-01-01T00:00:00";
  offers->ParseAndAddShopBundleOffer(vault);
  // Stage reached against best stage. The limit itself counts, 980 of 1000, and 979 does not.
  // Without a best stage the limit is 0, so stage 5 passes.
  struct Case {
    int stage, best;
    bool available;
  };
  // 98 % of 1000 is 980.
  for (const Case& c : std::vector<Case>{{980, 1000, true}, {979, 1000, false}, {5, 0, true}}) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(offers->IsDiamondVaultIncrementAvailable(c.stage, c.best), c.available);
  }
  // Starts from 990 and must stop at the maximum instead of going past it.
  offers->IncrementDiamondVault(ServerVarsModel::DiamondVaultIncrement);
  EXPECT_EQ(offers->DiamondVaultCount, ServerVarsModel::DiamondVaultMaxCount);
  // The same 980 of 1000 was accepted a moment ago; only the count has changed.
  EXPECT_FALSE(offers->IsDiamondVaultIncrementAvailable(980, 1000)) << "full";
  // A decrease larger than the count ends at 0 and never goes negative.
  offers->IncrementDiamondVault(-5000);
  EXPECT_EQ(offers->DiamondVaultCount, 0);
}

// Each case spoils one field of a good record and expects no offer. The good record comes last,
// because an offer accepted earlier would blur what the rejections show.
TEST_F(HomeOffersTest, ACompleteTheSetOfferNeedsAWholeRecord) {
  // One of the two items is unknown, which alone doesn't spoil the record: the unknown one is left
  // out and one remains. The expiry is one hour after the fixture's noon.
  const Json good = {{"item_id", "cts_1"}, {"cost_amount", 300},
                     {"equipments", Json::array({"NoSuchItem", "WeaponDefault"})},
                     {"expire_time", "2026-05-01T13:00:00"}};
  struct Case {
    const char* name;
    const char* key;  // removed or replaced
    Json value;       // null: removed
  };
  const std::vector<Case> cases = {
      {"no item id", "item_id", nullptr},
      {"a free price", "cost_amount", 0},
      {"no known equipment", "equipments", Json::array({"NoSuchItem"})},
      {"no expiry", "expire_time", nullptr},
  };
  testing_support::LogCapture logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json record = good;
    // A null value stands for a missing key, so the field is erased and not sent as null.
    if (c.value.is_null()) {
      record.erase(c.key);
    } else {
      record[c.key] = c.value;
    }
    Json section = {{"products", Json::array({record})}};
    offers->UpdateCompleteTheSetOffer(&section);
    EXPECT_FALSE(offers->IsCompleteTheSetOfferAvailable());
  }
  Json section = {{"products", Json::array({good})}};
  offers->UpdateCompleteTheSetOffer(&section);
  ASSERT_TRUE(offers->IsCompleteTheSetOfferAvailable());
  // The offer gets a fixed id of its own and not the server's cts_1; the home list shows it under
  // that id.
  EXPECT_EQ(offers->completeTheSet->ID, "COMPLETE_EQUIPMENT_SET");
  EXPECT_EQ(offers->completeTheSet->offerInfo.Equipments.size(), 1u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"COMPLETE_EQUIPMENT_SET"}));
  offers->CheckCompleteTheSetOfferExpired();
  EXPECT_TRUE(offers->IsCompleteTheSetOfferAvailable());
  // 3601 seconds is one past the hour, so the check that left the offer alone before now removes
  // it.
  Advance(3601);
  offers->CheckCompleteTheSetOfferExpired();
  EXPECT_FALSE(offers->IsCompleteTheSetOfferAvailable());
  // The expiry check clears the home list as well, without a call to UpdateOfferList.
  EXPECT_TRUE(Shown().empty());
  Json empty = {{"products", Json::array()}};
  offers->UpdateCompleteTheSetOffer(&empty);
  EXPECT_FALSE(offers->IsCompleteTheSetOfferAvailable());
}

// Event shops are stored per key, a type with a name. The test follows one shop through repeated
// lists and asks after each whether something free can be claimed.
TEST_F(ShopOffersTest, EventShopsKeepTheirRecordsAndTellFreeProducts) {
  EventShopModel* shops = platform::GameObject::Create("EventShops")->AddComponent<EventShopModel>();
  const EventShopModel::Key key = EventShopModel::GetMinigameKey("Bombs");
  EXPECT_TRUE(shops->GetProductInfoDict(key).empty());
  EXPECT_TRUE(shops->productInfos().empty()) << "asking does not make the shop";
  const std::string later = ZVTime::currentTimeUTC().AddHours(2).ToString("yyyy-MM-ddTHH:mm:ss");
  const std::string past = ZVTime::currentTimeUTC().AddHours(-2).ToString("yyyy-MM-ddTHH:mm:ss");
  auto product = [&](const std::string& id, const char* cost, int buys, int max, const std::string& expire) {
    return Json{{"item_id", id}, {"cost_type", cost}, {"buy_count", buys}, {"max_buy_count", max},
                {"expire_time", expire}};
  };
  int refreshed = 0;
  // Adds 1 only when the signal carries the Bombs key, so refreshes of other shops don't count.
  auto watch = shops->StoreRefreshed.Connect([&](const EventShopModel::Key& k) { refreshed += k == key; });
  shops->RefreshShopFromDict(
      key, {{"products", Json::array({product("a", "free", 0, 1, later), product("b", "iap", 0, 1, later)})}});
  ASSERT_EQ(shops->GetProductInfoDict(key).size(), 2u);
  const std::shared_ptr<ShopProductInfo> a = shops->TryGetProduct("a");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(shops->IsMinigameFreeAvailable("Bombs"));
  EXPECT_TRUE(shops->IsFreeAvailable());
  struct Case {
    const char* name;
    Json a;
    bool free;
  };
  // Free needs all of it: cost type "free", an expiry still ahead and fewer buys than the maximum.
  // With 0 of 2 one can be claimed; a maximum of 0 leaves nothing to claim.
  const std::vector<Case> cases = {
      {"claimed", product("a", "free", 1, 1, later), false},
      {"expired", product("a", "free", 0, 1, past), false},
      {"no limit is no free product", product("a", "free", 0, 0, later), false},
      {"paid", product("a", "diamonds", 0, 1, later), false},
      {"waiting", product("a", "free", 0, 2, later), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Named by its type: "minigame:Bombs".
    shops->RefreshShopFromDict(Json{{"type", "minigame:Bombs"}, {"products", Json::array({c.a})}});
    // This compares pointers: whoever holds the record from the first list sees the new values
    // without asking again.
    EXPECT_EQ(shops->TryGetProduct("a"), a) << "the same record, brought up to date";
    EXPECT_EQ(shops->TryGetProduct("b"), nullptr) << "a product no longer listed leaves";
    EXPECT_EQ(shops->IsFreeAvailable(key), c.free);
  }
  // One refresh before the loop and one for each of its five cases.
  EXPECT_EQ(refreshed, 6);
  testing_support::LogCapture logs;
  for (const char* type : {"holiday_event", "a:b:c", ""}) {
    shops->RefreshShopFromDict(Json{{"type", type}, {"products", Json::array()}});
  }
  EXPECT_EQ(refreshed, 6) << "a list that names no shop is left";
  EXPECT_EQ(EventShopModel::GetHolidayEventKey(), (EventShopModel::Key{"holiday_event", ""}));
  // Created inside this test and unknown to the fixture's TearDown, so it has to be destroyed
  // here.
  platform::GameObject::DestroyImmediate(shops->gameObject());
}

// In the challenge tournament an event shop asks the server nothing, holds no input and never
// calls back.
TEST_F(ShopOffersTest, AnEventShopFetchesNothingInTheChallenge) {
  EventShopModel* shops = platform::GameObject::Create("EventShops")->AddComponent<EventShopModel>();
  // A global that the whole test program shares. It is set back at the end, and the checks between
  // are EXPECTs, which don't leave the test early and skip that.
  player_test::g_challenge = true;
  int callbacks = 0;
  // Both the call that would block input and the one that would not.
  for (bool blocked : {false, true}) {
    shops->RefreshShopFromServer(EventShopModel::GetMinigameKey("Bombs"), blocked, [&] { ++callbacks; });
  }
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_TRUE(ScreenBlocker::clearBlockers.empty());
  // Gives a postponed callback three steps in which it could still arrive.
  engine_.Step(3);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(shops->productInfos().empty());
  player_test::g_challenge = false;
  platform::GameObject::DestroyImmediate(shops->gameObject());
}

// The track finds the two thresholds around the points, interpolates between their markers and
// divides by the last marker.
TEST(VIPScreensTest, TheTrackAndTheBadgesFollowThePoints) {
  const std::vector<int> thresholds = {0, 100, 250, 500, 875, 1250, 2500};
  const std::vector<float> markers = {0, 1, 2, 3, 4, 5, 6};
  struct Case {
    int points;
    float progress;
  };
  // For 300 points: 50 of the 250 between 250 and 500 is 0.2, so marker 2.2 of 6. 2499 is 1249 of
  // 1250 into the last stretch. From 2500 on the track is full, and 9000 doesn't run past it.
  const std::vector<Case> cases = {{0, 0}, {50, 0.5f / 6}, {300, (2 + 50.0f / 250) / 6},
                                   {2499, (5 + 1249.0f / 1250) / 6}, {2500, 1}, {9000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_NEAR(VIPScreens::MapPointsToProgress(thresholds, markers, c.points), c.progress, 1e-5);
  }
  // The markers' own scale does not matter, a flat track gives nothing.
  EXPECT_NEAR(VIPScreens::MapPointsToProgress({0, 100, 400}, {0, 1, 3}, 250), 2.0f / 3, 1e-5);
  // Equal markers leave no length to divide by, so the result is 0. There are also fewer markers
  // than thresholds here.
  EXPECT_EQ(VIPScreens::MapPointsToProgress(thresholds, {2, 2, 2}, 300), 0);
  // The width steps up at exactly 100: 99 points still get the narrow holder.
  EXPECT_EQ(VIPScreens::RewardHolderWidth(99), 130);
  EXPECT_EQ(VIPScreens::RewardHolderWidth(100), 150);
  EXPECT_EQ(VIPScreens::RewardHolderWidth(2500), 170);
  EXPECT_EQ(VIPScreens::RewardText(IAPItem::None), "");
  EXPECT_EQ(VIPScreens::BenefitRows().size(), 9u);
}

TEST(OfferPanelsTest, TheVaultsPictureAndTheUndiscountedPrice) {
  struct Vault {
    int count, picture;
  };
  // The two limits passed in, 250 and 1000, each belong to the higher picture. Only an empty vault
  // gets picture 0; a single diamond is enough for picture 1.
  for (const Vault& v : std::vector<Vault>{{0, 0}, {1, 1}, {249, 1}, {250, 2}, {999, 2}, {1000, 3}, {1200, 3}}) {
    SCOPED_TRACE(v.count);
    EXPECT_EQ(OfferPanels::VaultPicture(v.count, 250, 1000), v.picture);
  }
  struct Discount {
    double value;
    float multiplier;
  };
  // The factor back to the full price is 100 / (100 - discount): 50 gives 2 and 75 gives 4. At 100
  // that would divide by zero, so 100, anything above it and anything not positive give 1.
  for (const Discount& d : std::vector<Discount>{{50, 2}, {100, 1}, {0, 1}, {75, 4}, {-20, 1}, {120, 1}}) {
    SCOPED_TRACE(d.value);
    EXPECT_FLOAT_EQ(OfferPanels::UndiscountedMultiplier(d.value), d.multiplier);
  }
}

}  // namespace

namespace {

// A gold-chest promotion raises the gold crate's row of the kind it names (times its multiplier
// above 1, else plus its additive, halves to even) and adds a row of its own for a kind the crate
// does not hold; a silver crate keeps its counts and gets no such row.
TEST_F(ShopOffersTest, AGoldChestPromotionRaisesTheGoldCratesRowsAndAddsItsOwn) {
  // Every row starts with this: the x and a space narrowed by a text tag.
  const std::string x = "x<cspace=-0.5em> </cspace>";
  auto plain = [&](const std::string& amount, const char* kind) {
    return x + amount + " " + PanelKit::L(std::string("SHOP_") + kind);
  };
  // The highlight covers the amount and the bonus word; the colour closes before the name of the
  // kind, which stays in the normal colour.
  auto boosted = [&](const std::string& amount, const char* kind) {
    return std::string(ZVConst::COLORHEX_LEGENDARY) + x + amount + " " +
           PanelKit::L("CHEST_SPECIAL_ITEMBONUS") + "</color> " +
           PanelKit::L(std::string("SHOP_") + kind);
  };
  ShopChestCounts skills;
  skills.skillPoints = 3;
  ShopChestCounts relics;
  relics.relics = 2;
  struct Case {
    const char* what;
    const char* promo;
    double multiplier, additive;
    int chestType;
    ShopChestCounts counts;
    std::vector<std::string> rows;
  };
  // Chest type 3 is the gold crate and 2 the silver one. The first row is 3 + 2.5 = 5.5, shown as
  // 6. Relics count packs: 2 times 1.5 is 3, and the row shows the total relics of 3 packs. A kind
  // the crate lacks starts from 0, so an additive of 2 gives 2.
  const Case cases[] = {
      {"an additive on a gold crate, 5.5 to even", "GoldChest:SkillPoint", 1, 2.5, 3, skills,
       {boosted("6", "skillPoints")}},
      {"the same on a silver crate", "GoldChest:SkillPoint", 1, 2.5, 2, skills,
       {plain("3", "skillPoints")}},
      {"a multiplier on relic packs", "GoldChest:Relics", 1.5, 0, 3, relics,
       {boosted(ZVTool::ShowDoubleInShortString(ShopModel::GetRelicTotalAmount(3)), "relics")}},
      {"a kind the crate lacks gets its own row", "GoldChest:EquipmentLegendary", 1, 2, 3, skills,
       {plain("3", "skillPoints"), boosted("2", "equipmentLegendary")}},
      {"a kind no promotion raises shows 0", "GoldChest:PerkDoom", 2, 0, 3, skills,
       {plain("3", "skillPoints"), plain("0", "Doom")}},
      {"no extra row on a silver crate", "GoldChest:EquipmentLegendary", 1, 2, 2, skills,
       {plain("3", "skillPoints")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json list = Json::array({{{"promo_type", c.promo},
                                    {"start_date", At(-60)},
                                    {"client_end_date", At(600)},
                                    {"multiplier", c.multiplier},
                                    {"additive", c.additive}}});
    // Replaces the list of the round before, so one promotion runs at a time. It must come before
    // ContentRows, which isn't handed the promotion and reads it from the model.
    promos->ParsePromoDates(&list);
    const ShopChestInfo crate("", "crate9", c.chestType, 100, 0, c.counts, 9);
    EXPECT_EQ(ShopChestInfoPanelScript::ContentRows(crate), c.rows);
  }
  // An empty list ends the last promotion. The same gold crate then shows its plain count, so the
  // raised amounts were never written into the crate.
  const Json none = Json::array();
  promos->ParsePromoDates(&none);
  const ShopChestInfo gold("", "crate3", 3, 100, 0, skills, 3);
  EXPECT_EQ(ShopChestInfoPanelScript::ContentRows(gold),
            (std::vector<std::string>{plain("3", "skillPoints")}));
  EXPECT_EQ(ShopChestInfoPanelScript::PromotionText(), "");
}

}  // namespace
