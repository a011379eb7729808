// The fairies' and ad chests' screens for the screen check and the gallery: the video fairy's
// offer of each kind, the odds of a gift multiplied, a video confirmation, and the ad chest
// panels on a chest partly claimed, on one waiting for its reset and on the free chest.
#include <string>

#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "fairies/FairyEquipmentOffer.h"
#include "fairies/FairyScreenHooks.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/FairyInfoPanels.h"
#include "fairies/ui/FairyPanelScript.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

// The ad chests as the shop list gives them, the video chest at `current` with `claimed` claimed.
bool ListAdChests(const char* current, const char* claimed) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  if (chests == nullptr) return false;
  auto chest = [](const char* type, const char* at, const char* done) {
    return Json{{"product_type", type}, {"uuid", type}, {"item_id", type}, {"current_tier", at},
                {"claimed_tier", done}};
  };
  chests->SyncAdChests(Json{{"reset_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")},
                            {"products", Json::array({chest("ad_chest_free", "tier1", ""),
                                                      chest("ad_chest", current, claimed),
                                                      chest("ad_chest_pets", "tier1", ""),
                                                      chest("ad_chest_diamonds", "tier2", "tier1")})}});
  return true;
}

bool OpenFairy(FairyReward reward) {
  FairyOffer offer;
  offer.reward = reward;
  offer.gold = ZVDouble(125000.0);
  offer.yes = offer.no = offer.madeCollectible = [] {};
  return PanelFactory::CreateFairyPanel(std::move(offer)) != nullptr;
}

}  // namespace

SKYREND_SCREEN_CASE(fairies, "fairies-offer-gold", [] { return OpenFairy(FairyReward::VideoAdsCoins); });
SKYREND_SCREEN_CASE(fairies, "fairies-offer-diamonds", [] { return OpenFairy(FairyReward::VideoAdsDiamonds); });
// The mana fairy comes to a player whose spells hold a pool past the offer's least and who has
// spent most of it: a new game has no mana, and its "0/0" is never offered.
SKYREND_SCREEN_CASE(fairies, "fairies-offer-mana", [] {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return false;
  player->mana().currentManaCap = 145;
  player->mana().SetCurrentMana(38);
  return OpenFairy(FairyReward::VideoAdsManaRefill);
});
SKYREND_SCREEN_CASE(fairies, "fairies-offer-all-skills",
                    [] { return OpenFairy(FairyReward::VideoAdsActivateAllSkills); });
SKYREND_SCREEN_CASE(fairies, "fairies-offer-cheaper-gold",
                    [] { return OpenFairy(FairyReward::VideoAdsReduceGoldCosts); });
SKYREND_SCREEN_CASE(fairies, "fairies-offer-all-gold", [] { return OpenFairy(FairyReward::VideoAdsAllGold); });
SKYREND_SCREEN_CASE(fairies, "fairies-offer-all-damage", [] { return OpenFairy(FairyReward::VideoAdsAllDamage); });
namespace {

// An equipment offer of a set's first piece, for an empty slot or over the set's second piece
// worn there.
bool OpenEquipmentOffer(bool worn) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  if (equipment == nullptr) return false;
  for (EquipmentSet set : equipment->SetOrder()) {
    const auto* pieces = equipment->GetEquipmentsFromSet(set);
    if (pieces == nullptr || pieces->size() < 2) continue;
    EquipmentFairyData data;
    data.rewardedEquipment.ID = pieces->front()->EquipmentId;
    data.rewardedEquipment.Level = 12;
    if (worn) {
      EquipmentInfo current;
      current.ID = (*pieces)[1]->EquipmentId;
      current.Level = 8;
      data.currentEquipment = current;
    }
    data.maxStageReached = 120;
    FairyOffer offer;
    offer.reward = FairyReward::VideoAdsEquipment;
    offer.yes = offer.no = offer.madeCollectible = [] {};
    offer.equipment = data;
    return PanelFactory::CreateFairyPanel(std::move(offer)) != nullptr;
  }
  return false;
}

}  // namespace

SKYREND_SCREEN_CASE(fairies, "fairies-offer-equipment", [] { return OpenEquipmentOffer(false); });
SKYREND_SCREEN_CASE(fairies, "fairies-offer-equipment-worn", [] { return OpenEquipmentOffer(true); });

SKYREND_SCREEN_CASE(fairies, "fairies-ad-chest", [] {
  return ListAdChests("tier2", "tier1") &&
         PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(fairies, "fairies-ad-chest-pets", [] {
  return ListAdChests("tier2", "tier1") &&
         PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChestPets) != nullptr;
}, 1.5);
SKYREND_SCREEN_CASE(fairies, "fairies-ad-chest-depleted", [] {
  return ListAdChests("tier3", "tier3") &&
         PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest) != nullptr;
}, 1.5, [] { ListAdChests("tier2", "tier1"); });
SKYREND_SCREEN_CASE(fairies, "fairies-ad-chest-free", [] {
  return ListAdChests("tier2", "tier1") && PanelFactory::CreateShopAdChestFreeInfoPanel() != nullptr;
}, 1.5);

SKYREND_SCREEN_CASE(fairies, "fairies-gold-chances",
                    [] { return PanelFactory::CreateFairyGamifyInfoPanel(false) != nullptr; });
SKYREND_SCREEN_CASE(fairies, "fairies-diamond-chances",
                    [] { return PanelFactory::CreateFairyGamifyInfoPanel(true) != nullptr; });
SKYREND_SCREEN_CASE(fairies, "fairies-video-confirmation", [] {
  return PanelFactory::CreateVideoConfirmationPanel("FAIRY", "FAIRY_VIDEO_DESCRIPTION",
                                                    AdsPlacement::Fairy, {}) != nullptr;
});
