// The shop tab's item icons: each item type's collection, picture and scale, the challenge's own
// pictures first while it runs, and the layout's collection names.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/model/PlayerModelTestFixture.h"
#include "shop/ShopProductInfo.h"
#include "shop/ui/ShopTabScript.h"
#include "testing/LogCapture.h"

namespace {

// Gives each test a new object with one sprite on top of the player fixture. The icon is made
// after the base is set up and destroyed before the base is torn down.
class ShopTabIconsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    go = platform::GameObject::Create("Icon");
    sprite = go->AddComponent<platform::Sprite>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(go);
    PlayerFixture::TearDown();
  }
  platform::GameObject* go = nullptr;
  platform::Sprite* sprite = nullptr;
};

TEST_F(ShopTabIconsTest, EachItemTypeTakesItsCollectionPictureAndScale) {
  struct Case {
    const char* type;
    const char* id;
    const char* collection;
    const char* picture;  // the old one when it is kept
    platform::Vector3 scale;
  };
  // A scale that no listed picture sets, so finding it afterwards shows that SetSpriteByItem left
  // the scale alone.
  const platform::Vector3 kept{3, 3, 3};
  // Perk ids are turned into picture names as ShopRecords::PerkName does: make_it_rain shows
  // MakeItRain. The last two rows change the collection without naming a picture of their own.
  const Case cases[] = {
      {"avatar", "7", "ProfileCollection", "Avatar7", {2, 2, 1}},
      {"diamonds", "", "ShopCollection", "diamond", kept},
      // The first scroll is the 22nd hero's.
      {"clan_scroll", "ScrollId1", "HelperWeaponCollection", "H22S", {1.5f, 1.5f, 1}},
      {"helper_weapon", "H12", "HelperWeaponCollection", "H12", {1.5f, 1.5f, 1}},
      {"pet", "Pet3", "PetCollection", "Pet3", {1.5f, 1.5f, 1}},
      {"perk", "make_it_rain", "HUDCollection", "MakeItRain", {1.2f, 1.2f, 1}},
      {"perk", "doom", "HUDCollection", "Doom", {1.2f, 1.2f, 1}},
      {"equipment", "Hat_Cap", "EquipmentCollection", "Hat_Cap", {2, 2, 1}},
      {"gorak_points", "", "RewardRevealCollection", "gorakPoint", kept},
      {"monster_gold", "", "RewardRevealCollection", "goldReward", kept},
      {"mystery_chest", "", "RewardRevealCollection", "mysteryChest", kept},
      {"chest_tokens", "", "RewardRevealCollection", "chestToken", kept},
      {"random_weapon", "", "ShopCollection", "ChestWeapon", kept},
      {"skill_point", "", "ShopCollection", "ShopSkillPoint", {1, 1, 1}},
      {"raid_wildcard", "", "ShopCollection", "RaidWildcard", {0.8f, 0.8f, 0.8f}},
      {"relics", "", "ShopCollection", "ShopRelic", {1, 1, 1}},
      {"equipment_shards", "", "ShopCollection", "iconEquipmentShards", {2, 2, 1}},
      {"card_currency", "", "ShopCollection", "old", kept},
      {"title", "Hero", "HUDCollection", "old", kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.id);
    // The cases share one sprite, so collection, picture and scale are put back first; otherwise
    // the avatar's 2, 2, 1 would still be there when diamonds expect the scale to be kept.
    sprite->SetSprite(platform::SpriteCollection::Get("OldIcons"), "old");
    go->transform()->SetLocalScale(kept);
    const Item item(c.type, c.id, 1, 1, "u");
    EXPECT_EQ(ShopTabScript::GetItemCollection(item)->name(), c.collection);
    ShopTabScript::SetSpriteByItem(sprite, item);
    ASSERT_NE(sprite->collection(), nullptr);
    EXPECT_EQ(sprite->collection()->name(), c.collection);
    // Compared as a string because two char pointers would compare by address. For "old" the
    // picture name isn't checked.
    if (std::string(c.picture) != "old") {
      EXPECT_EQ(sprite->spriteName(), c.picture);
    }
    EXPECT_EQ(go->transform()->localScale(), c.scale);
  }
}

TEST_F(ShopTabIconsTest, TheChallengeShowsItsOwnPicturesOfItsCurrencies) {
  player_test::g_challenge = true;
  struct Case {
    const char* type;
    const char* picture;  // null: not the challenge's, the shop's own icon
    platform::Vector3 scale;
  };
  // The pet row is the counterexample: during the challenge it still takes the shop's own picture
  // and scale.
  const Case cases[] = {
      {"diamonds", "diamondCT", {1, 1, 1}},
      {"random_weapon", "iconFortuneWeaponOutlinedCT", {1, 1, 1}},
      {"monster_gold", "coinIconCT", {1, 1, 1}},
      {"equipment_shards", "shardCT", {1, 1, 1}},
      {"relics", "iconRelicsOutlineCT", {2, 2, 2}},
      {"skill_point", "SkillPointCT", {2, 2, 2}},
      {"pet", nullptr, {1.5f, 1.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    go->transform()->SetLocalScale({1, 1, 1});
    const Item item(c.type, "Pet1", 1, 1, "u");
    // The result tells whether a challenge picture was set. On false the caller has to set the
    // shop's icon itself, as the next line does for the pet.
    EXPECT_EQ(ShopTabScript::TrySetCTSprite(sprite, item), c.picture != nullptr);
    if (c.picture == nullptr) ShopTabScript::SetSpriteByItem(sprite, item);
    ASSERT_NE(sprite->collection(), nullptr);
    EXPECT_EQ(sprite->collection()->name(),
              c.picture ? "ChallengeTournamentCollection" : "PetCollection");
    EXPECT_EQ(sprite->spriteName(), c.picture ? c.picture : "Pet1");
    EXPECT_EQ(go->transform()->localScale(), c.scale);
  }
  // The flag is global, so it is cleared here; the same diamonds that were accepted above must now
  // be refused.
  player_test::g_challenge = false;
  EXPECT_FALSE(ShopTabScript::TrySetCTSprite(sprite, Item("diamonds", "", 1, 1, "u")))
      << "outside the challenge";
}

TEST_F(ShopTabIconsTest, TheLayoutsCollectionNamesAndAnUnknownOneCountingAsTheHuds) {
  struct Case {
    const char* key;
    const char* collection;
    bool logged;
  };
  // PerkCollection is a second name for the HUD's collection and logs nothing. Matching respects
  // case, so "shopcollection" is unknown: it falls back to the HUD's and is logged.
  const Case cases[] = {
      {"HUDCollection", "HUDCollection", false},
      {"PerkCollection", "HUDCollection", false},
      {"ShopCollection", "ShopCollection", false},
      {"EquipmentCollection", "EquipmentCollection", false},
      {"HelperWeaponCollection", "HelperWeaponCollection", false},
      {"PetCollection", "PetCollection", false},
      {"shopcollection", "HUDCollection", true},
      {"../Secret", "HUDCollection", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Made anew for each key, so a message logged for one key can't count for the next.
    testing_support::LogCapture logs;
    EXPECT_EQ(ShopTabScript::GetCollectionDataFromKey(c.key)->name(), c.collection);
    EXPECT_EQ(!logs.Entries().empty(), c.logged);
  }
}

}  // namespace
