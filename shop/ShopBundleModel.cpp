#include "shop/ShopBundleModel.h"

#include <cmath>

#include "data/InfoDocs.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "formulas/ShopFormulas.h"
#include "platform/core/Log.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), ShopBundleModel);

namespace {

constexpr const char* kLog = "ShopBundleModel";

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

platform::Color ParsedShopBundleInfo::ParseColor(const std::string& text) {
  std::optional<platform::Color> c = platform::Color::FromHex(text);
  return c.value_or(platform::Color{0, 0, 0, 0});
}

bool ParsedShopBundleInfo::IsUnset(const platform::Color& c) {
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10;
}

bool ParsedShopBundleInfo::TryParse(const InfoDoc& doc, int row) {
  BundleID = doc.GetCellString(row, "BundleID", false);
  if (BundleID.empty()) return false;
  auto text = [&](const char* column) { return doc.GetCellString(row, column, false); };
  auto whole = [&](const char* column, int fallback = 0) {
    return doc.TryGetCellOrDefault(row, column, fallback, false);
  };
  auto flag = [&](const char* column) { return doc.TryGetCellOrDefault(row, column, false, false); };
  Title = text("Title");
  Description = text("Description");
  LongDescription = text("LongDescription");
  MissedDescription = text("MissedDescription");
  ProductCode = text("ProductCode");
  ProductValue = doc.TryGetCellOrDefault(row, "ProductValue", 0.0, false);
  PriceInUSD = doc.TryGetCellOrDefault(row, "PriceInUSD", 0.0, false);
  Diamonds = whole("Diamonds");
  EquipmentIdStrings = Split(text("EquipmentID"), ',');
  CraftingShards = whole("CraftingShards");
  Relics = whole("Relics");
  FortuneWeapons = whole("FortuneWeapons");
  ClanCrates = whole("ClanCrates");
  PerkSets = whole("PerkSets");
  PetsLvl1 = whole("Pet1");
  PetsLvl5 = whole("Pet5");
  SeasonalPetsLvl1 = whole("SeasonalPet1");
  SeasonalPetsLvl5 = whole("SeasonalPet5");
  SkillPoints = whole("SkillPoints");
  FortuneScrolls = whole("FortuneScrolls");
  RaidCardIdAmountStrings = Split(text("RaidCardID"), ',');
  RaidPlayerXP = whole("RaidPlayerXP");
  RewardString = text("RewardString");
  DailyDeliveryID = text("DailyDeliveryID");
  StartDate = text("StartDate");
  DurationDays = whole("DurationDays");
  MaximumPurchaseCount = whole("MaximumPurchaseCount");
  RepeatOfferIfMissed = flag("RepeatOfferIfMissed");
  BundleImageOverride = text("BundleImageOverride");
  ShowPopup = flag("ShowPopup");
  TabOrder = whole("TabOrder", -1);
  BundleGroup = text("BundleGroup");
  BgColor = ParseColor(text("BgColor"));
  BgColorSecondary = ParseColor(text("BgColorSecondary"));
  BannerCatchPhrase = text("CatchDescription");
  BannerCatchDescBGColor = ParseColor(text("CatchDescColor"));
  BannerIconGlowColor = ParseColor(text("GlowColor"));
  HideIfGorakSoulsIsLocked = flag("HideIfGorakSoulsIsLocked");
  HideIfHolidayEventIsNotActive = flag("HideIfHolidayEventIsNotActive");
  InfoDocOrder = row;
  SelectionSlotContents.clear();
  for (int n = 1;; ++n) {
    const std::string cell = doc.GetCellString(row, "SelectionSlotContents" + std::to_string(n), false);
    if (cell.empty()) break;
    std::vector<RewardClass> slot;
    for (const std::string& piece : Split(cell, ',')) slot.emplace_back(piece);
    SelectionSlotContents.push_back(std::move(slot));
  }
  return true;
}

ShopBundleInfo::ShopBundleInfo(const ParsedShopBundleInfo& parsed) : ParsedShopBundleInfo(parsed) {
  if (!RewardString.empty()) RewardsFromRewardString = RewardClass(RewardString);
}

std::vector<RaidCardBundleItem> ShopBundleInfo::RaidCardBundleItems() const {
  std::vector<RaidCardBundleItem> items;
  for (const std::string& entry : RaidCardIdAmountStrings) {
    const std::vector<std::string> parts = Split(entry, ':');
    if (parts.size() != 2 || parts[0].empty()) continue;
    items.push_back({parts[0], parts[1]});
  }
  return items;
}

std::string ShopBundleInfo::GetBundleImageBaseName() const {
  return ShopLayout::SanitizeImageName(BundleImageOverride.empty() ? BundleID : BundleImageOverride);
}

std::vector<ShopBundleRewardItem> ShopBundleInfo::GetRewardItems() const {
  std::vector<ShopBundleRewardItem> items;
  auto add = [&](RewardID type, double amount) {
    if (amount > 0) items.push_back({type, ZVDouble(amount), std::nullopt});
  };
  add(RewardID::Diamonds, Diamonds);
  add(RewardID::EquipmentShards, CraftingShards);
  add(RewardID::SkillPoint, SkillPoints);
  add(RewardID::PetsLvl1, PetsLvl1);
  add(RewardID::PetsLvl5, PetsLvl5);
  add(RewardID::SeasonalPetsLvl1, SeasonalPetsLvl1);
  add(RewardID::SeasonalPetsLvl5, SeasonalPetsLvl5);
  add(RewardID::FortuneWeapon, FortuneWeapons);
  // Relic packs are worth what a prestige gives; a pack worth nothing is not offered as
  // "x0" (a new player with no least pack size set).
  auto addRelics = [&](int packs) {
    if (packs <= 0) return;
    const ZVDouble relics = ShopModel::GetRelicTotalAmount(packs);
    if (relics > ZVDouble(0)) items.push_back({RewardID::Relics, relics, std::nullopt});
  };
  addRelics(Relics);
  for (RewardID perk : {RewardID::PerkManaPotion, RewardID::PerkDoubleDamage, RewardID::PerkDoom,
                        RewardID::PerkPowerOfSwipe, RewardID::PerkMakeItRain}) {
    add(perk, PerkSets);
  }
  add(RewardID::PerkClanMakeItRain, ClanCrates);
  add(RewardID::FortuneScroll, FortuneScrolls);
  add(RewardID::PlayerRaidXP, RaidPlayerXP);
  if (RewardsFromRewardString) {
    const RewardClass& r = *RewardsFromRewardString;
    const auto& allowed = ShopBundleModel::AllowedRewardStringTypes();
    for (size_t i = 0; i < r.RewardTypes.size() && i < r.RewardValues.size(); ++i) {
      if (std::find(allowed.begin(), allowed.end(), r.RewardTypes[i]) == allowed.end()) continue;
      std::optional<float> value = RewardClass::ParseFloat(r.RewardValues[i]);
      // An entry of none (or less) gives nothing, so it is not listed either.
      if (!value || !(*value > 0)) continue;
      if (r.RewardTypes[i] == RewardID::Relics) {
        addRelics(static_cast<int>(*value));
      } else {
        items.push_back({r.RewardTypes[i], ZVDouble(*value),
                         i < r.RewardItemIDs.size() ? r.RewardItemIDs[i] : std::nullopt});
      }
    }
  }
  return items;
}

std::string ShopBundleRewardItem::GetIconSpriteName() const {
  if ((RewardType == RewardID::Pet || RewardType == RewardID::SeasonalPet) && ItemId && !ItemId->empty())
    return *ItemId;
  return ShopIconSpriteName(RewardType);
}

std::string ShopBundleRewardItem::GetShopRewardString() const {
  static const std::map<RewardID, const char*> kTexts = {
      {RewardID::Pet, "SHOP_petsLvl1"}, {RewardID::PetsLvl1, "SHOP_petsLvl1"},
      {RewardID::PetsLvl5, "SHOP_petsLvl5"}, {RewardID::SeasonalPet, "SHOP_SeasonalPetsLvl1"},
      {RewardID::SeasonalPetsLvl1, "SHOP_seasonalPetsLvl1"},
      {RewardID::SeasonalPetsLvl5, "SHOP_seasonalPetsLvl5"}, {RewardID::Relics, "SHOP_relics"},
      {RewardID::Equipment, "SHOP_equipment"}, {RewardID::EquipmentCommon, "SHOP_equipmentCommon"},
      {RewardID::EquipmentRare, "SHOP_equipmentRare"},
      {RewardID::EquipmentLegendary, "SHOP_equipmentLegendary"},
      {RewardID::EquipmentSet, "SHOP_equipmentSet"}, {RewardID::FortuneWeapon, "SHOP_weapons"},
      {RewardID::Perk, "SHOP_Perks"}, {RewardID::PerkManaPotion, "SHOP_ManaPotion"},
      {RewardID::PerkDoubleDamage, "SHOP_DoubleDamage"},
      {RewardID::PerkPowerOfSwipe, "SHOP_PowerOfSwiping"}, {RewardID::PerkDoom, "SHOP_Doom"},
      {RewardID::PerkMakeItRain, "SHOP_MakeItRain"}, {RewardID::PerkClanMakeItRain, "SHOP_ClanCrate"},
      {RewardID::SkillPoint, "SHOP_skillPoints"}, {RewardID::Diamonds, "SHOP_Diamonds"},
      {RewardID::EquipmentShards, "SHOP_mythicShards"}, {RewardID::RaidCard, "SHOP_RaidCards"},
      {RewardID::RaidWildcard, "SHOP_RaidWildcards"}, {RewardID::FortuneScroll, "SHOP_PremiumScroll"},
      {RewardID::PlayerRaidXP, "SHOP_RaidPlayerXP"}, {RewardID::Alchemy, "SHOP_Alchemy"},
      {RewardID::GorakSouls, "SHOP_GorakSouls"},
      {RewardID::GorakResearchPoints, "SHOP_GorakResearchPoints"},
      {RewardID::MinigameQuestCurrency, "MINIGAME_CURRENCY_Quest"}, {RewardID::Sticker, "SHOP_Sticker"}};
  auto it = kTexts.find(RewardType);
  return it == kTexts.end() ? "" : it->second;
}

std::string ShopIconSpriteName(RewardID type) {
  static const std::map<RewardID, const char*> kIcons = {
      {RewardID::Pet, "iconPet"}, {RewardID::PetsLvl1, "ChestEgg"}, {RewardID::PetsLvl5, "ChestEgg5"},
      {RewardID::SeasonalPet, "iconSeasonalPet"}, {RewardID::SeasonalPetsLvl1, "SeasonalChestEgg"},
      {RewardID::SeasonalPetsLvl5, "SeasonalChestEgg5"}, {RewardID::Relics, "ChestRelic"},
      {RewardID::Equipment, "iconEquipmentOutlined"}, {RewardID::EquipmentCommon, "ChestEquipCommon"},
      {RewardID::EquipmentRare, "ChestEquipRare"}, {RewardID::EquipmentLegendary, "ChestEquipLegendary"},
      {RewardID::EquipmentSet, "iconEquipmentOutlined"}, {RewardID::HelperWeapon, "iconHelperWeapon"},
      {RewardID::FortuneWeapon, "ChestWeapon"}, {RewardID::Perk, "iconPerk"},
      {RewardID::PerkManaPotion, "ManaPotion"}, {RewardID::PerkDoubleDamage, "DoubleDamage"},
      {RewardID::PerkPowerOfSwipe, "PowerOfSwipe"}, {RewardID::PerkDoom, "Doom"},
      {RewardID::PerkMakeItRain, "MakeItRain"}, {RewardID::PerkClanMakeItRain, "IAPiconClanCrate"},
      {RewardID::SkillPoint, "ChestSkillPoint"}, {RewardID::Diamonds, "iconDiamond"},
      {RewardID::EquipmentShards, "shard"}, {RewardID::RaidCard, "SingleCard"},
      {RewardID::RaidWildcard, "iconRaidWildcard"}, {RewardID::Scroll, "iconScroll"},
      {RewardID::FortuneScroll, "FortuneScroll"}, {RewardID::PlayerRaidXP, "playerRaidXP"},
      {RewardID::Alchemy, "iconAlchemyIngredient"}, {RewardID::GorakSouls, "iconGorakSouls"},
      {RewardID::GorakResearchPoints, "iconGorakResearchPoints"},
      {RewardID::BombGameCurrency, "iconRewardBombKeyCurrency"},
      {RewardID::MinigameQuestCurrency, "iconMinigameQuestCurrency"}};
  auto it = kIcons.find(type);
  return it == kIcons.end() ? "" : it->second;
}

const std::vector<RewardID>& ShopBundleModel::AllowedRewardStringTypes() {
  static const std::vector<RewardID> kinds = {
      RewardID::Equipment, RewardID::EquipmentLegendary, RewardID::EquipmentRare,
      RewardID::EquipmentCommon, RewardID::SkillPoint, RewardID::PetsLvl1, RewardID::PetsLvl5,
      RewardID::SeasonalPetsLvl1, RewardID::SeasonalPetsLvl5, RewardID::FortuneWeapon,
      RewardID::Relics, RewardID::EquipmentShards, RewardID::PerkManaPotion,
      RewardID::PerkDoubleDamage, RewardID::PerkDoom, RewardID::PerkPowerOfSwipe,
      RewardID::PerkMakeItRain, RewardID::Diamonds, RewardID::PerkClanMakeItRain,
      RewardID::FortuneScroll, RewardID::RaidCard, RewardID::RaidWildcard, RewardID::PlayerRaidXP,
      RewardID::Pet, RewardID::SeasonalPet, RewardID::Alchemy, RewardID::GorakSouls,
      RewardID::GorakResearchPoints, RewardID::BombGameCurrency, RewardID::MinigameQuestCurrency};
  return kinds;
}

void ShopBundleModel::InitModel() {
  LoadDocument(InfoDocs::GetInfoDoc("ShopBundleInfo", false));
}

void ShopBundleModel::LoadDocument(const InfoDoc& doc) {
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    auto parsed = std::make_shared<ParsedShopBundleInfo>();
    if (!parsed->TryParse(doc, row)) continue;
    allParsedShopBundleInfo[parsed->BundleID] = parsed;
  }
  for (const auto& [id, parsed] : allParsedShopBundleInfo) {
    allShopBundleInfo[id] = std::make_shared<ShopBundleInfo>(*parsed);
  }
}

std::shared_ptr<const ShopBundleInfo> ShopBundleModel::GetShopBundleInfo(const std::string& id,
                                                                         bool printError) const {
  auto it = allShopBundleInfo.find(id);
  if (it != allShopBundleInfo.end()) return it->second;
  if (printError) platform::LogError(kLog, "No ShopBundleInfo found for bundle ID " + id);
  return nullptr;
}

std::shared_ptr<const ShopBundleInfo> ShopBundleModel::GetShopBundleInfo(
    const ShopProductInfo* product, bool printError) const {
  if (product == nullptr) return nullptr;
  if (auto found = GetShopBundleInfo(product->itemID(), printError)) return found;
  if (product->productType != "server_bundle") return nullptr;
  auto generic = std::make_shared<ShopBundleInfo>();
  generic->BundleID = "CustomBundle";
  generic->BundleImageOverride = "StarterBundle";
  generic->Title = "CUSTOM_BUNDLE_TITLE";
  generic->Description = "CUSTOM_BUNDLE_DESCRIPTION";
  generic->LongDescription = generic->BannerCatchPhrase = "CUSTOM_BUNDLE_CATCH_DESC";
  generic->ProductCode = ShopFormulas::ProductIdentifier(product->costIAPItem);
  generic->ProductValue = 1;
  generic->PriceInUSD = ShopFormulas::DefaultPriceInUSD(product->costIAPItem);
  generic->DurationDays = 1;
  generic->MaximumPurchaseCount = product->maxBuyCount;
  generic->RewardsFromRewardString = product->Reward;
  return generic;
}
