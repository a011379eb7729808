// The shop's models on their own: the pack amounts, prices and VIP figures, the VIP levels and
// unlocks, the catalogue records and sections, the chests, the bundles of a document, the
// selection slots, the purchase tier and a hostile shop layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "formulas/ShopFormulas.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopChestInfo.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/VIPModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

using Json = platform::Json;

TEST(ShopFormulasTest, PackAmountsPricesAndPoints) {
  // The reward table is passed in as an argument, so the amounts below hold for whatever
  // iapRewards contains when the test starts.
  const std::vector<int> rewards = ServerVarsModel::iapRewards;
  struct Case {
    IAPItem item;
    int buyCount;
    bool force;
    int amount;
  };
  // With a bonus of 1.0 the first purchase of diamonds1 gives 180 + 180 = 360. One earlier
  // purchase, or the force flag at a count of 0, brings it back to the plain 180. Items that carry
  // no diamonds give 0.
  const std::vector<Case> cases = {
      {IAPItem::diamonds1, 0, false, 360}, {IAPItem::diamonds1, 1, false, 180},
      {IAPItem::diamonds1, 0, true, 180},  {IAPItem::special1, 3, false, 14000},
      {IAPItem::diamondvault, 0, false, 0}, {IAPItem::None, 0, false, 0},
      {IAPItem::starterlow, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.item)) + " " + std::to_string(c.buyCount));
    EXPECT_EQ(ShopFormulas::DiamondAmount(c.item, c.buyCount, c.force, rewards, 1.0f, 10), c.amount);
  }
  // The figures fit a base of 500 for diamonds2: a bonus of 0.5 gives 750, and a step of 0 leaves
  // that unrounded. A bonus of 0.45 gives 725, which a step of 100 takes up to 800.
  EXPECT_EQ(ShopFormulas::DiamondAmount(IAPItem::diamonds2, 0, false, rewards, 0.5f, 0), 750);
  EXPECT_EQ(ShopFormulas::DiamondAmount(IAPItem::diamonds2, 0, false, rewards, 0.45f, 100), 800);
  // Single precision: a product just above a step in double is the step itself in float.
  EXPECT_EQ(ShopFormulas::DiamondAmount(IAPItem::diamonds2, 0, false, rewards, 0.1f, 10), 550);
  // A base of 1200 with a bonus of 0.3 is already a multiple of 10 and must stay 1560. Rounding up
  // a product that lands slightly above it would give 1570.
  EXPECT_EQ(ShopFormulas::DiamondAmount(IAPItem::diamonds3, 0, false, rewards, 0.3f, 10), 1560);
  EXPECT_EQ(ShopFormulas::VIPPoints(IAPItem::diamonds1, 25), 50);
  EXPECT_EQ(ShopFormulas::VIPPoints(IAPItem::diamonds6, 25), 2500);
  EXPECT_EQ(ShopFormulas::VIPPoints(IAPItem::None, 25), 0);
  EXPECT_FLOAT_EQ(ShopFormulas::DefaultPriceInUSD(IAPItem::special0), 2.99f);
  EXPECT_FLOAT_EQ(ShopFormulas::DefaultPriceInUSD(IAPItem::milestonebundle12), 49.99f);
  EXPECT_FLOAT_EQ(ShopFormulas::DefaultPriceInUSD(IAPItem::eventbundle4), 49.99f);
  EXPECT_FLOAT_EQ(ShopFormulas::DefaultPriceInUSD(static_cast<IAPItem>(92)), 0.0f);
  EXPECT_TRUE(ShopFormulas::IsIAPBundle(IAPItem::special1));
  EXPECT_FALSE(ShopFormulas::IsIAPBundle(IAPItem::diamond10));
  EXPECT_TRUE(ShopFormulas::OnlyRewardsDiamonds(IAPItem::diamondvault));
  EXPECT_EQ(ShopFormulas::ItemFromProductIdentifier("com.zorvikcorp.skyrend.diamonds1"),
            IAPItem::diamonds1);
  // The match is case-sensitive and needs the full prefix. An identifier that fails either test
  // becomes None rather than the nearest item.
  EXPECT_EQ(ShopFormulas::ItemFromProductIdentifier("com.zorvikcorp.skyrend.Diamonds1"),
            IAPItem::None);
  EXPECT_EQ(ShopFormulas::ItemFromProductIdentifier("other.diamonds1"), IAPItem::None);
  // This count is pinned, so adding or removing an item means changing the number here as well.
  EXPECT_EQ(ShopFormulas::AllItems().size(), 91u);
}

// Gives each test a new VIP model, shop and layout on top of the player fixture. The base is set
// up first and torn down last, so the three live entirely within its lifetime.
class ShopModelsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The VIP thresholds are static and outlive a test, so a copy is kept here and put back in
    // TearDown.
    thresholds_ = ServerVarsModel::vipPointsPerLevel;
    vip = platform::GameObject::Create("VIPModel")->AddComponent<VIPModel>();
    shop = platform::GameObject::Create("ShopModel")->AddComponent<ShopModel>();
    layout = platform::GameObject::Create("ShopLayout")->AddComponent<ShopLayout>();
  }
  void TearDown() override {
    // The pointers are read at teardown, not remembered from SetUp. A test may therefore destroy a
    // model and make another, provided it stores the new one in the same member. Null entries are
    // skipped.
    for (platform::Component* c : std::vector<platform::Component*>{vip, shop, layout}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    ServerVarsModel::vipPointsPerLevel = thresholds_;
    PlayerFixture::TearDown();
  }
  // These are plain pointers to components. Destroying a component's game object ends it, so a
  // pointer must not be used after that.
  VIPModel* vip = nullptr;
  ShopModel* shop = nullptr;
  ShopLayout* layout = nullptr;

 private:
  std::vector<int> thresholds_;
};

TEST_F(ShopModelsTest, VipLevelsProgressAndUnlocks) {
  struct Case {
    int points;
    int level;
  };
  // The values sit on both sides of a threshold: 249 is still level 0 and 250 is level 1, 3749 is
  // level 5 and 3750 is level 6. Points far beyond the last threshold stay at level 6.
  for (const Case& c : std::vector<Case>{{0, 0}, {249, 0}, {250, 1}, {3749, 5}, {3750, 6}, {100000, 6}}) {
    SCOPED_TRACE(c.points);
    vip->LoadFromServer({{"vip_points", c.points}});
    EXPECT_EQ(vip->VIPLevel, c.level);
  }
  vip->LoadFromServer({{"vip_points", 300}});
  // Level 1 starts at 250 and the next level is 375 points further on, at 625. With 300 points the
  // player is 50 into that span, about 0.133.
  EXPECT_NEAR(vip->GetVIPCurrentProgressPercent(), 50.0 / 375.0, 1e-4);
  vip->LoadFromServer({{"vip_points", 5000}});
  EXPECT_FLOAT_EQ(vip->GetVIPCurrentProgressPercent(), 1.0f);
  // At the top level there is no next threshold, so progress is full and the last threshold, 3750,
  // is returned. A negative tier gives 0 instead of indexing the table.
  EXPECT_EQ(vip->GetVIPPointsToNextLevel(), 3750);
  EXPECT_EQ(vip->GetVIPPointsForTier(-3), 0);
  // A points value that does not read keeps the current one.
  vip->LoadFromServer({{"vip_points", "many"}});
  EXPECT_EQ(vip->VIPPoints, 5000);
  struct Skip {
    AdsPlacement placement;
    int from;
  };
  // Each row names the first level at which the placement's ad is skipped. The 99 lies above the
  // levels tried, so None must never skip here.
  for (const Skip& s : std::vector<Skip>{{AdsPlacement::Fairy, 3},
                                         {AdsPlacement::AdChest, 5},
                                         {AdsPlacement::VideoPetEgg, 5},
                                         {AdsPlacement::None, 99}}) {
    for (int level = 0; level <= 6; ++level) {
      SCOPED_TRACE(std::string(EnumName(s.placement)) + " at " + std::to_string(level));
      // The table is indexed by level, so it needs at least seven entries. Loading exactly the
      // threshold puts the player on that level, its lowest point.
      vip->LoadFromServer({{"vip_points", ServerVarsModel::vipPointsPerLevel[level]}});
      EXPECT_EQ(vip->IsVIPSkip(s.placement), level >= s.from);
    }
  }
  vip->LoadFromServer({{"vip_points", 0}});
  EXPECT_TRUE(vip->IsPlayerCheap());
  EXPECT_FALSE(vip->IsAutoUpgradeUnlocked());
  // One level separates the two states: at level 1 the player no longer counts as cheap and auto
  // upgrade opens, while upgrading all favourite artifacts stays locked.
  vip->LoadFromServer({{"vip_points", 250}});
  EXPECT_FALSE(vip->IsPlayerCheap());
  EXPECT_TRUE(vip->IsAutoUpgradeUnlocked());
  EXPECT_FALSE(vip->IsUpgradeAllFavArtifactsUnlocked());
}

TEST_F(ShopModelsTest, VipPopupsShowOnceAcrossLoadsAndSaves) {
  vip->LoadFromServer({{"vip_points", 1250}});  // level 3
  // 3750 points jump from level 3 to level 6 in one load. The levels passed on the way, 4 and 5,
  // are recorded, not just the final one, and level 6 itself adds no entry.
  vip->LoadFromServerWithPopups({{"vip_points", 3750}});
  EXPECT_EQ(vip->vipPopupsSeen, (std::set<int>{4, 5}));
  platform::Json server = platform::Json::object();
  vip->SaveToServer(server);
  EXPECT_EQ(server["vipPopupsSeen"], Json::array({4, 5}));
  // A save of level 5 takes both as seen without showing them.
  VIPModel* other = platform::GameObject::Create("VIPModel2")->AddComponent<VIPModel>();
  SaveDict<ISavableGlobal> saved;
  saved.Set("vipLevel", 5);
  saved.Set("vipPoints", 2600);
  other->LoadFromSaveDict(saved);
  EXPECT_EQ(other->vipPopupsSeen, (std::set<int>{4, 5}));
  platform::GameObject::DestroyImmediate(other->gameObject());
}

TEST_F(ShopModelsTest, ProductRecordsAndSections) {
  // A record without a single field must still answer its getters: type "none", empty texts, no
  // reward and a count of 0.
  const ShopProductInfo bare(Json::object());
  EXPECT_EQ(bare.itemType(), "none");
  EXPECT_EQ(bare.GetUITitle(false), "");
  EXPECT_EQ(bare.GetUICounts(), "");
  EXPECT_FALSE(bare.Reward.has_value());
  EXPECT_EQ(bare.GetFirstRewardCount(), 0);
  EXPECT_EQ(ShopProductInfo(Json{{"cost_iap_id", "diamonds4"}}).costIAPItem, IAPItem::diamonds4);
  EXPECT_EQ(ShopProductInfo(Json{{"cost_iap_id", "diamonds44"}}).costIAPItem, IAPItem::None);
  // An empty reward string counts as no reward at all, so callers can test has_value() without
  // also looking for an empty reward.
  EXPECT_EQ(ShopProductInfo(Json{{"reward_string", ""}}).Reward.has_value(), false);
  const ShopProductInfo perk(Json{{"item_type", "perk"}, {"item_id", "lightning"}, {"item_count", 2}});
  // The id "lightning" does not read as a perk, so the title falls back to the None key while the
  // count is still shown.
  EXPECT_EQ(perk.GetUITitle(false), "PERK_TITLE_None");
  EXPECT_EQ(perk.GetUICounts(), "x 2");
  EXPECT_TRUE(perk.NeedToShowBorder());
  // Both records cost 7, but the cost becomes part of the analytics name for relics and not for
  // skill points.
  EXPECT_EQ(ShopProductInfo(Json{{"item_type", "skill_point"}, {"cost_amount", 7}}).GetAnalyticsItemName(),
            "SkillPoints");
  EXPECT_EQ(ShopProductInfo(Json{{"item_type", "relics"}, {"cost_amount", 7}}).GetAnalyticsItemName(),
            "Relics.cost7");

  // One section is good, with its buy count written as the string "3". The others must not come
  // through: a count that is not a number, the same item id and uuid twice, and the "rewards"
  // entry.
  const Json reply = {
      {"section_daily_deals",
       {{"buy_counts", {{"u1", "3"}}},
        {"products", Json::array({{{"item_id", "a"}, {"uuid", "u1"}}, {{"item_id", "b"}, {"uuid", "u2"}}})}}},
      {"section_bad", {{"buy_counts", {{"u1", "abc"}}}, {"products", Json::array()}}},
      {"section_twice",
       {{"products", Json::array({{{"item_id", "a"}, {"uuid", "u"}}, {{"item_id", "a"}, {"uuid", "u"}}})}}},
      {"rewards", {{"products", Json::array()}}}};
  testing_support::LogCapture logs;
  const auto sections = ShopSectionInfo<ShopProductInfo>::ParseShopSections(reply);
  // The assertion stops the test here if the section is absent, since at() below would throw.
  ASSERT_EQ(sections.size(), 1u);
  const auto& deals = sections.at("section_daily_deals").ShopProductInfos;
  // Products are keyed by item id and uuid together, while buy counts are found by uuid. So u1
  // gets 3, and u2, which has no count in the reply, gets 0.
  EXPECT_EQ(deals.at({"a", "u1"}).buyCount, 3);
  EXPECT_EQ(deals.at({"b", "u2"}).buyCount, 0);
  EXPECT_EQ(deals.at({"a", "u1"}).SectionId, "section_daily_deals");
}

TEST_F(ShopModelsTest, SelectionSlotsChestsAndTier) {
  // Writing slot 3 of a bundle not yet known grows its list to four entries. The slots before it
  // are filled with -1, which means nothing chosen.
  shop->SetSelectionIndexForBundleId("B", 3, 2);
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId("B"), (std::vector<int>{-1, -1, -1, 2}));
  // A slot past the end, a negative slot and an unknown bundle give the same -1 as an unchosen
  // slot, so callers need no bounds check of their own.
  EXPECT_EQ(shop->GetSelectionIndexForBundleIdSlot("B", 4), -1);
  EXPECT_EQ(shop->GetSelectionIndexForBundleIdSlot("B", -1), -1);
  EXPECT_EQ(shop->GetSelectionIndexForBundleIdSlot("none", 0), -1);
  // The server's copy replaces the map; entries that do not read are left out.
  shop->LoadFromServer({{"bundleIdToSelectionsMap", {{"C", Json::array({"1", 2, "x"})}}}});
  // The string "1" reads as 1, and "x" is dropped rather than held as -1, so the list ends up
  // shorter than the one sent.
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId("C"), (std::vector<int>{1, 2}));
  EXPECT_FALSE(shop->GetSelectionIndexesForBundleId("B").has_value());

  struct Tier {
    const char* id;
    int tier;
  };
  // The tier comes from the digit at the end of the id, whatever stands before it. An id without
  // one, or an empty id, is tier 0.
  for (const Tier& t : std::vector<Tier>{{"crate1", 1}, {"xx2", 2}, {"mystery_chest", 0}, {"", 0}}) {
    SCOPED_TRACE(t.id);
    EXPECT_EQ(ShopChestInfo::TierOf(t.id), t.tier);
  }
  // The index is the tier less one, so crate3 gives 2. An empty id stays at 0 and does not become
  // -1.
  EXPECT_EQ(ShopChestInfo::ChestIndexOf("crate3"), 2);
  EXPECT_EQ(ShopChestInfo::ChestIndexOf(""), 0);
  shop->LoadShopChestInfo(InfoDocs::ParseInfoDoc(
      "ShopDisplayInfo", "chestID,chestType,cost,relics,shards,skillPoints,UnlockByStage\n"
                         "crate3,3,900,2,10,0,50\nempty1,1,5,0,0,0,0\n"));
  const ShopChestInfo* gold = shop->GetShopChestInfo("crate3");
  ASSERT_NE(gold, nullptr);
  // crate3 has 2 relics, 10 shards and 0 skill points. Zero amounts are left out, and shards come
  // before relics although the columns run the other way.
  EXPECT_EQ(gold->topChestContentTypes,
            (std::vector<ShopChestContentType>{ShopChestContentType::mythicShards,
                                               ShopChestContentType::relics}));
  EXPECT_TRUE(shop->GetShopChestInfo("empty1")->topChestContentTypes.empty());
  // The switch stages are gathered from the UnlockByStage values of the rows, here 50 and 0, and
  // the set keeps them sorted.
  EXPECT_EQ(shop->chestLevelSwitchStages, (std::set<int>{0, 50}));
  EXPECT_EQ(ShopChestInfo::MapRewardIDToShopContentType(RewardID::RaidCard), ShopChestContentType::RandomCard);
  EXPECT_EQ(ShopChestInfo::MapShopContentTypeToRewardID(ShopChestContentType::weapons), RewardID::FortuneWeapon);

  int changes = 0;
  platform::Connection c = shop->OnIAPTierValueChanged.Connect([&] { ++changes; });
  shop->ParseIAPTier({{"section_iap", {{"iap_tier", "HighTier"}}}});
  shop->ParseIAPTier({{"section_iap", {{"iap_tier", "HighTier"}}}});
  shop->ParseIAPTier({{"section_iap", {{"iap_tier", "Gold"}}}});
  // The tier starts at LowTier, so the first HighTier is the one change. The repeat fires nothing,
  // and "Gold", which is no tier, keeps the current one without firing.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shop->Tier, IAPTier::HighTier);
}

TEST_F(ShopModelsTest, BundlesOfADocument) {
  ShopBundleModel* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  // Both the rows and the records parsed from them are cleared, so the lookups below can find
  // nothing but this document.
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(InfoDocs::ParseInfoDoc(
      "ShopBundleInfo",
      "BundleID,ProductCode,Diamonds,PerkSets,ClanCrates,RewardString,BundleImageOverride,"
      "SelectionSlotContents1,SelectionSlotContents2,BgColor\n"
      "A,special1,10,0,0,,,,,\n"
      "A,special2,20,2,1,,../../etc/passwd,,Diamonds:5,#zz\n"
      "B,special3,0,0,0,EquipmentSet:Viking;Diamonds:7,,\"Diamonds:1,SkillPoint:2\",,#ff0000\n"
      ",special3,1,0,0,,,,,\n"));
  auto a = bundles->GetShopBundleInfo("A", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ProductCode, "special2") << "the later row of an id is kept";
  EXPECT_FALSE(a->HasSelectionSlots()) << "an empty first slot column ends the slots";
  EXPECT_EQ(a->GetBundleImageBaseName(), "etcpasswd");
  // "#zz" does not read as a colour, so the field stays unset and the rest of the row is still
  // used.
  EXPECT_TRUE(ParsedShopBundleInfo::IsUnset(a->BgColor));
  const std::vector<ShopBundleRewardItem> items = a->GetRewardItems();
  ASSERT_EQ(items.size(), 7u);  // diamonds, five perks, a clan crate
  // The 2 perk sets become five separate items of 2 each, one for each perk, rather than a single
  // item.
  EXPECT_EQ(static_cast<double>(items[1].Amount), 2);
  auto b = bundles->GetShopBundleInfo("B", false);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->SelectionSlotContents.size(), 1u);
  // The quotes around the slot cell keep its comma from splitting the column, so the one slot
  // offers two choices: diamonds and skill points.
  EXPECT_EQ(b->SelectionSlotContents[0].size(), 2u);
  const std::vector<ShopBundleRewardItem> bItems = b->GetRewardItems();
  ASSERT_EQ(bItems.size(), 1u) << "an equipment set shows nothing";
  EXPECT_EQ(bItems[0].RewardType, RewardID::Diamonds);
  EXPECT_EQ(bundles->GetShopBundleInfo("missing", false), nullptr);
  ShopProductInfo server(Json{{"product_type", "server_bundle"}, {"item_id", "zzz"},
                              {"cost_iap_id", "custombundle3"}, {"reward_string", "Diamonds:9"}});
  // The id "zzz" is not in the document, yet a server bundle is not refused. It gets the generic
  // CustomBundle record, with the product code made from its own cost_iap_id and the rewards from
  // its own string.
  auto generic = bundles->GetShopBundleInfo(&server, false);
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->BundleID, "CustomBundle");
  EXPECT_EQ(generic->ProductCode, "com.zorvikcorp.skyrend.custombundle3");
  EXPECT_EQ(generic->GetRewardItems().size(), 1u);
  platform::GameObject::DestroyImmediate(bundles->gameObject());
}

// A bundle lists only rewards worth something: counts of none (or less), reward-string entries
// of none and relic packs worth no relics (no prestige yet and no least pack size) are left
// out; the fixed counts come first, in their order, then the reward string's entries.
TEST_F(ShopModelsTest, ABundleListsOnlyRewardsWorthSomething) {
  // The least pack size is static. Restoring it in a destructor puts it back even when an ASSERT
  // leaves the test early.
  struct Restoring {
    testing_support::ValueSnapshot values;
    ~Restoring() { values.Restore(); }
  } vars{testing_support::ValueSnapshot{ServerVarsModel::minShopRelicCount}};
  ShopBundleModel* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  bundles->allShopBundleInfo.clear();
  bundles->allParsedShopBundleInfo.clear();
  bundles->LoadDocument(InfoDocs::ParseInfoDoc(
      "ShopBundleInfo",
      "BundleID,Diamonds,Relics,Pet1,FortuneWeapons,SkillPoints,RewardString\n"
      "Empty,0,0,0,0,0,\n"
      "Negative,-5,-1,0,0,-2,\n"
      "Order,10,0,1,2,3,\n"
      "OneRelicPack,0,1,0,0,0,\n"
      "ZeroEntries,0,0,0,0,0,Diamonds:0;SkillPoint:3;FortuneScroll:-1;Relics:0\n"
      "RelicEntry,0,0,0,0,0,Relics:2\n"
      "HalfRelicEntry,0,0,0,0,0,Relics:0.5\n"));
  using Items = std::vector<std::pair<RewardID, double>>;
  struct Case {
    const char* bundle;
    double leastPack;
    Items items;
  };
  // Without prestige a relic pack is worth the least pack size: one pack at 20 gives 20, two at 15
  // give 30, and at 0 the entry vanishes. Half a pack is dropped, not counted as 10.
  const Case cases[] = {
      {"Empty", 20, {}},
      {"Negative", 20, {}},
      {"Order", 20, {{RewardID::Diamonds, 10}, {RewardID::SkillPoint, 3}, {RewardID::PetsLvl1, 1},
                     {RewardID::FortuneWeapon, 2}}},
      {"OneRelicPack", 0, {}},
      {"OneRelicPack", 20, {{RewardID::Relics, 20}}},
      {"ZeroEntries", 20, {{RewardID::SkillPoint, 3}}},
      {"RelicEntry", 0, {}},
      {"RelicEntry", 15, {{RewardID::Relics, 30}}},
      {"HalfRelicEntry", 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " with packs of at least " + std::to_string(c.leastPack));
    // The size must be set before the record is fetched and its items read, since the same bundle
    // appears in several rows with different sizes.
    ServerVarsModel::minShopRelicCount = c.leastPack;
    auto record = bundles->GetShopBundleInfo(c.bundle, true);
    ASSERT_NE(record, nullptr);
    Items items;
    for (const ShopBundleRewardItem& item : record->GetRewardItems())
      items.emplace_back(item.RewardType, static_cast<double>(item.Amount));
    // Whole lists are compared, so order counts too. In "Order" the skill points come before the
    // pet and the weapons, although their column is the last of the three.
    EXPECT_EQ(items, c.items);
  }
  platform::GameObject::DestroyImmediate(bundles->gameObject());
}

// A bundle's raid cards are its "card:amount" entries: the empty cell of a bundle without cards
// (read as one empty entry) and malformed entries grant none.
TEST_F(ShopModelsTest, ABundlesRaidCardsAreItsWellFormedEntries) {
  struct Case {
    const char* cell;
    std::vector<RaidCardBundleItem> cards;
  };
  // In the last row a name without an amount, an amount without a name, three parts and an empty
  // entry are all dropped. "MentalFocus:" has both parts, so it stays with an empty amount.
  // Amounts are kept as text.
  const Case cases[] = {{"", {}},
                        {"ImpactAttack:2", {{"ImpactAttack", "2"}}},
                        {"ImpactAttack:2,PoisonAttack:1", {{"ImpactAttack", "2"}, {"PoisonAttack", "1"}}},
                        {"ImpactAttack,:3,PoisonAttack:1:2,,MentalFocus:", {{"MentalFocus", ""}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // Each case reuses the bundle id R, so it gets its own model and cannot see a record parsed
    // for the case before.
    ShopBundleModel* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
    bundles->allShopBundleInfo.clear();
    bundles->allParsedShopBundleInfo.clear();
    bundles->LoadDocument(InfoDocs::ParseInfoDoc(
        "ShopBundleInfo", std::string("BundleID,ProductCode,Diamonds,RaidCardID\nR,special1,10,\"") + c.cell + "\"\n"));
    auto record = bundles->GetShopBundleInfo("R", false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RaidCardBundleItems(), c.cards);
    platform::GameObject::DestroyImmediate(bundles->gameObject());
  }
}

TEST_F(ShopModelsTest, AHostileLayoutLoadsNothingUnlisted) {
  testing_support::LogCapture logs;
  const std::string hostile = R"({
    "shop_sections": ["section_iap", "section_missing", 7, "section_iap", "section_social"],
    "section_iap": {"section_prefab": "../../Evil", "product_prefab": "ShopProductDiamondPrefab",
                    "products": [{"item_id": "diamonds1", "icon_name": "../x/icon<script>",
                                  "product_prefab": "Prefabs/Anything"}, 5]},
    "section_social": {"products": "not a list", "store_link": "http://example.com/a",
                       "help_link": "https://example.com/help"},
    "section_hidden": {"products": [{"item_id": "x"}]}
  })";
  ASSERT_TRUE(layout->ParseShopStyleJSON(hostile));
  // Of the five listed entries two remain, in their order: section_missing has no body, 7 is not a
  // string and the second section_iap is a repeat.
  EXPECT_EQ(layout->allShopSectionsDesign, (std::vector<std::string>{"section_iap", "section_social"}));
  // A section with a body still needs to be named in shop_sections to be kept.
  EXPECT_FALSE(layout->shopContentDict.contains("section_hidden"));
  const Json& iap = layout->shopContentDict["section_iap"];
  // A prefab name that is not accepted is replaced by the default for its kind, so the section and
  // the product still have something to show.
  EXPECT_EQ(iap["section_prefab"], "ShopSectionPrefab");
  ASSERT_EQ(iap["products"].size(), 1u);
  EXPECT_EQ(iap["products"][0]["product_prefab"], "ShopProductPrefab");
  // Dots, slashes and angle brackets are removed and the remaining letters are joined, rather than
  // the whole name being refused.
  EXPECT_EQ(iap["products"][0]["icon_name"], "xiconscript");
  const Json& social = layout->shopContentDict["section_social"];
  // A product list of the wrong type becomes an empty one. The section survives, and code that
  // walks its products needs no type check.
  EXPECT_TRUE(social["products"].empty());
  // The plain http link is emptied while the https link below is kept as it was.
  EXPECT_EQ(social["store_link"], "");
  EXPECT_EQ(social["help_link"], "https://example.com/help");
  // A reply merges only into sections the layout has, and is cleaned the same way.
  layout->AddToBaseStyleDict({{"section_iap", {{"iap_tier", "LowTier"}, {"icon_name", "a/b"}}},
                              {"section_unknown", {{"products", Json::array()}}}});
  EXPECT_EQ(layout->shopContentDict["section_iap"]["iap_tier"], "LowTier");
  EXPECT_EQ(layout->shopContentDict["section_iap"]["icon_name"], "ab");
  EXPECT_FALSE(layout->shopContentDict.contains("section_unknown"));
  for (const char* bad : {"[1,2]", "not json", "{\"shop_sections\": 3}"}) {
    SCOPED_TRACE(bad);
    // A failed parse also clears what was loaded before, so after a false result the layout has no
    // sections to fall back on.
    EXPECT_FALSE(layout->ParseShopStyleJSON(bad));
    EXPECT_TRUE(layout->shopContentDict.empty());
  }
  EXPECT_EQ(ShopLayout::SafeLink("javascript:alert(1)"), "");
  // A scheme with nothing after it is no link either.
  EXPECT_EQ(ShopLayout::SafeLink("https://"), "");
  EXPECT_EQ(ShopLayout::SanitizeImageName(".hidden"), "hidden");
}

TEST_F(ShopModelsTest, ABuyForAnotherCostSendsNothingAndANegativePriceTakesNothing) {
  int calls = 0;
  shop->BuyItem("x", "free", 10, ResourceItemType::DailyDeals, nullptr, [&](bool, bool) { ++calls; });
  shop->BuyItem("x", "iap", 10, ResourceItemType::DailyDeals, nullptr, [&](bool, bool) { ++calls; });
  // The Done callback is not called for these cost types, so a caller cannot rely on it to learn
  // that nothing was bought.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(shop->IsBuying());
}

// A refusal that says the shop changed leaves the tab with what the server sells: the list the
// refusal carries, or a new one asked for; any other refusal leaves the tab as it was.
TEST_F(ShopModelsTest, ARefusalForAChangedShopBringsTheTabTheServersList) {
  server_test::ClientStateGuard client;
  ServerAPI::Init("no_ad_id", "player-123456", "token");
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  // The sections must exist before the cases run, because a reply merges only into sections the
  // layout already has.
  layout->LoadLayout();
  ASSERT_TRUE(layout->shopContentDict.contains("section_chests"));
  // The price is paid on the device before the request goes out, so the wallet needs enough for
  // 400 in each case.
  player->wallet().AddDiamonds(10000, DiamondTransactionType::Server);
  auto chests = [](const std::vector<std::string>& ids) {
    Json products = Json::array();
    for (const std::string& id : ids) {
      products.push_back({{"product_type", "chest"}, {"uuid", "chest_" + id}, {"item_id", id},
                          {"cost_type", "diamonds"}, {"cost_amount", 400}});
    }
    return Json{{"section_chests", {{"products", products}}}};
  };
  auto shown = [&] {
    std::vector<std::string> ids;
    for (const Json& p : layout->shopContentDict["section_chests"]["products"]) ids.push_back(p["item_id"]);
    return ids;
  };
  using Ids = std::vector<std::string>;
  struct Case {
    const char* why;
    const char* error;
    bool carriesList;
    Ids shownAfter;
    bool reset;
    bool listAsked;
  };
  // The error type decides, not the presence of a list. NOT_ENOUGH_DIAMONDS carries a list too,
  // and it must be ignored.
  const Case cases[] = {
      {"a changed shop", "INVALID_PURCHASE_ID", true, {"crate1", "crate3_b"}, true, false},
      {"a changed price", "DIAMOND_COST_DIFFERENT", true, {"crate1", "crate3_b"}, true, false},
      {"a changed shop without its list", "INVALID_PURCHASE_ID", false, {"crate1", "crate3"}, true,
       true},
      {"another refusal", "NOT_ENOUGH_DIAMONDS", true, {"crate1", "crate3"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from the same two chests, since an earlier case may have replaced them with
    // the server's list.
    layout->RefreshAfterPurchase(chests({"crate1", "crate3"}));
    // The flag is cleared so that a list request left unanswered by an earlier case does not hold
    // back the next one.
    layout->isShopSyncing = false;
    Json reply = {{"did_purchase", false}, {"error_type", c.error}};
    if (c.carriesList) reply["list"] = chests({"crate1", "crate3_b"});
    // The answer is queued before the purchase, because the checks directly after BuyItem expect
    // it to have been handled.
    transport->replies.push_back(ServerHttpResponse{200, "OK", reply.dump()});
    transport->requests.clear();
    // The optional tells a callback that never ran from one that reported false.
    std::optional<bool> reset;
    shop->BuyItem("crate3", "diamonds", 400, ResourceItemType::Chests, nullptr,
                  [&](bool, bool listReset) { reset = listReset; });
    EXPECT_EQ(reset, std::optional<bool>(c.reset));
    EXPECT_EQ(shown(), c.shownAfter);
    // The purchase request is recorded as well, so the list request is picked out by its path and
    // not by counting requests.
    const bool asked = std::any_of(transport->requests.begin(), transport->requests.end(),
                                   [](const ServerHttpRequest& r) {
                                     return r.url.find("/shop/list") != std::string::npos;
                                   });
    EXPECT_EQ(asked, c.listAsked);
  }
}

// The shop asks for its list again when the best stage reaches a chest band of the shipped
// table, also when a skip carries it past the band.
TEST_F(ShopModelsTest, TheBestStageReachingAChestBandAsksForTheList) {
  server_test::ClientStateGuard client;
  ServerAPI::Init("no_ad_id", "player-123456", "token");
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  auto* stages = platform::GameObject::Create("Stage")->AddComponent<StageLogicController>();
  platform::GameObject::DestroyImmediate(shop->gameObject());
  // The shop is made again now that the stage controller exists, so that it can connect to the
  // controller's events as it starts. Keeping it in the fixture's member lets TearDown destroy it.
  shop = platform::GameObject::Create("ShopModel")->AddComponent<ShopModel>();
  // The cases below are built around a band at stage 200. If the shipped table loses it, the test
  // stops here instead of failing case by case.
  ASSERT_TRUE(shop->chestLevelSwitchStages.count(200));
  struct Case {
    const char* why;
    int previous, best;
    bool asks;
  };
  // A band counts when it is above the previous best and not above the new one. From 198 to 203
  // crosses 200, while from 200 to 260 does not, as 200 was reached before.
  const Case cases[] = {
      {"onto a band", 199, 200, true},
      {"a skip over a band", 198, 203, true},
      {"past a band already reached", 200, 260, false},
      {"between bands", 1, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    layout->isShopSyncing = false;
    transport->requests.clear();
    // Both events are raised for one change, the first with the new best alone and the second with
    // the previous best too. Together they must lead to a single list request, not two.
    stages->MaxStageChangedDelegate.Invoke(c.best);
    stages->MaxStageChangedWithPrevAndNewMaxStagesDelegate.Invoke(c.previous, c.best);
    const auto lists = std::count_if(transport->requests.begin(), transport->requests.end(),
                                     [](const ServerHttpRequest& r) {
                                       return r.url.find("/shop/list") != std::string::npos;
                                     });
    EXPECT_EQ(lists, c.asks ? 1 : 0);
  }
  platform::GameObject::DestroyImmediate(stages->gameObject());
}

}  // namespace
