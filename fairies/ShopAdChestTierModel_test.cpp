// The ad chests' model: tier ids, the document's rows and chance sums, the server's section
// (depleted until the reset, product names), the reset timer and a fresh chest for a missing type.
#include "fairies/ShopAdChestTierModel.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"

namespace {

// Each test gets a new model on its own game object, loaded with the small document below, so
// tiers and events don't carry over between tests.
class ShopAdChestTierModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = platform::GameObject::Create("AdChests")->AddComponent<ShopAdChestTierModel>();
    // Parsing clears the records first, so whatever the component loaded on waking is replaced by
    // these rows.
    model->ParseAllVideoChestInfo(InfoDocs::ParseInfoDoc("AdChestInfo", kCsv));
  }
  void TearDown() override { platform::GameObject::DestroyImmediate(model->gameObject()); }

  // Four AdChest rows and the AdChestFree row are good. The others each break one rule: no
  // category, a tier that is no number, no tier, and no chest type. The free chest's tier is a
  // bare "2", which reads the same as "tier2".
  static constexpr const char* kCsv =
      "ChestType,Tier,RewardCategoryTier,RewardTier,ChanceTier\n"
      "AdChest,tier1,Diamonds,Diamonds:2,0.25\n"
      "AdChest,tier1,Diamonds,Diamonds:3,0.5\n"
      "AdChest,tier2,Perk,PerkManaPotion:1,0.5\n"
      "AdChest,tier3,Diamonds,Diamonds:9,1\n"
      "AdChest,tier3,,Diamonds:1,0.1\n"
      "AdChest,abc,Diamonds,Diamonds:1,0.1\n"
      "AdChest,,Diamonds,Diamonds:1,0.1\n"
      "AdChestFree,2,Diamonds,Diamonds:1,1\n"
      ",tier1,Diamonds,Diamonds:1,1\n";

  // Negative hours give a time already past, which the reset cases rely on.
  static std::string Future(double hours) {
    return ZVTime::currentTimeUTC().AddHours(hours).ToString("s");
  }

  testing_support::HeadlessEngine engine;
  ShopAdChestTierModel* model = nullptr;
};

TEST_F(ShopAdChestTierModelTest, TierIds) {
  struct Case {
    const char* id;
    int tier;
    bool ok;
  } cases[] = {{"tier1", 1, true}, {"tier3", 3, true}, {"2", 2, true},
               {"", -1, false},    {"abc", -1, false}, {"tier", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Starts as true so that the failing ids prove the function writes false itself.
    bool ok = true;
    EXPECT_EQ(ShopAdChestTierModel::ConvertServerTierToInt(c.id, ok), c.tier);
    EXPECT_EQ(ok, c.ok);
  }
}

TEST_F(ShopAdChestTierModelTest, TheDocumentGivesTiersRowsAndChanceSums) {
  // AdChest and AdChestFree; the row with an empty type creates no record.
  ASSERT_EQ(model->allAdChestTierInfo.size(), 2u);
  const AdChestInfo chest = model->GetVideoChestInfo(VideoAdChestType::AdChest);
  EXPECT_EQ(chest.MinTier, 1);
  EXPECT_EQ(chest.MaxTier, 3);
  EXPECT_EQ(chest.GetRewardInfoList(1).size(), 2u);
  EXPECT_EQ(chest.GetRewardInfoList(3).size(), 1u) << "the row without a category is dropped";
  // The two Diamonds rows of tier 1 add up, 0.25 + 0.5, while the list above still holds them as
  // two rows.
  EXPECT_FLOAT_EQ(chest.GetTotalChance(1, RewardID::Diamonds), 0.75f);
  EXPECT_FLOAT_EQ(chest.GetTotalChance(1, RewardID::None), 0.0f);
  EXPECT_EQ(chest.CurrentTier, 1);
  EXPECT_EQ(chest.LastClaimedTier, -1);
  EXPECT_TRUE(chest.IsAvailable());
  // Sorted by chance.
  EXPECT_LE(chest.GetRewardInfoList(1)[0].Chance, chest.GetRewardInfoList(1)[1].Chance);
  // Tiers starting at 2 still have a tier 1, empty.
  const AdChestInfo free = model->GetVideoChestInfo(VideoAdChestType::AdChestFree);
  EXPECT_EQ(free.MinTier, 1);
  EXPECT_EQ(free.MaxTier, 2);
  EXPECT_TRUE(free.GetRewardInfoList(1).empty());
  // A type the document lacks: a fresh chest, not stored.
  const AdChestInfo pets = model->GetVideoChestInfo(VideoAdChestType::AdChestPets);
  // None marks the default record, since a chest found in the document carries its own type. The
  // count below checks that asking for it stored nothing.
  EXPECT_EQ(pets.ChestType, VideoAdChestType::None);
  EXPECT_EQ(model->allAdChestTierInfo.count(VideoAdChestType::AdChestPets), 0u);
}

// The last two rows differ in their fallback: empty text means no chest, while an unknown name is
// taken as AdChest.
TEST_F(ShopAdChestTierModelTest, ProductTypes) {
  struct Case {
    const char* text;
    VideoAdChestType type;
  } cases[] = {{"ad_chest", VideoAdChestType::AdChest},
               {"ad_chest_pets", VideoAdChestType::AdChestPets},
               {"ad_chest_free", VideoAdChestType::AdChestFree},
               {"", VideoAdChestType::None},
               {"no_such_chest", VideoAdChestType::AdChest}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShopAdChestTierModel::ShopProductTypeToVideoChestType(c.text), c.type);
  }
}

// The last tier claimed is depleted until the reset; the reset brings every chest back.
TEST_F(ShopAdChestTierModelTest, AClaimedLastTierWaitsForTheReset) {
  struct Case {
    const char* what;
    double resetInHours;
    const char* current;
    const char* claimed;
    // The three cases change one condition at a time: all met, the reset already past, and a last
    // claim one tier behind the current one.
    bool depleted;
  } cases[] = {{"last tier claimed", 2, "tier3", "tier3", true},
               {"reset passed", -2, "tier3", "tier3", false},
               {"a tier left", 2, "tier3", "tier2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one model, and each section overwrites the reset time and both tiers, so a
    // depleted result does not leak into the next case.
    model->ParseSectionAdChestFromServer({{"reset_time", Future(c.resetInHours)},
                                          {"products",
                                           {{{"product_type", "ad_chest"},
                                             {"current_tier", c.current},
                                             {"claimed_tier", c.claimed}}}}});
    EXPECT_EQ(model->GetVideoChestInfo(VideoAdChestType::AdChest).IsDepleted(), c.depleted);
  }
  int resets = 0;
  platform::Connection counted = model->OnReset.Connect([&] { ++resets; });
  // The product list is empty, so the sync leaves the chest at current tier 3 and claimed tier 2
  // from the last case. The tier 1 and -1 found below can therefore come just from the reset.
  model->SyncAdChests({{"reset_time", Future(-1)}, {"products", platform::Json::array()}});
  EXPECT_TRUE(model->WasInitialized());
  engine.Step(2);
  EXPECT_EQ(resets, 1);
  const AdChestInfo chest = model->GetVideoChestInfo(VideoAdChestType::AdChest);
  EXPECT_EQ(chest.CurrentTier, 1);
  EXPECT_EQ(chest.LastClaimedTier, -1);
  EXPECT_TRUE(chest.IsAvailable());
  // The reset time is still past during this run, so a timer left going would raise the count
  // again.
  engine.RunFor(3);
  EXPECT_EQ(resets, 1) << "the timer stops until the next section";
}

}  // namespace
