/*
 * Reads the loosely typed product dictionaries of a shop reply into records, and derives display
 * keys, count texts and analytics names from a record's item type. TryParse reads a section's buy
 * counts first, then builds a record per product, puts the section's count over the product's own
 * and files the record under its item id and uuid. A missing date takes a fallback, while an
 * unreadable buy count or a repeated key rejects the whole section. ParseShopSections runs this
 * over a reply and leaves out the rejected sections.
 */
#include "shop/ShopProductInfo.h"

#include <charconv>
#include <set>
#include <stdexcept>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "ShopProductInfo";

std::string Text(const platform::Json& d, const char* key, const std::string& fallback) {
  return ZVTool::GetValueOrDefault<std::string>(key, d, fallback);
}

// Zero and negative counts give an empty text: 3 becomes "x 3", 0 becomes nothing.
std::string CountText(int count) {
  return count > 0 ? "x " + std::to_string(count) : "";
}

}  // namespace

DateTime ShopRecords::ReadDate(const platform::Json& d, const char* key, DateTime fallback) {
  // The tests run left to right, so the key is looked up only in an object that holds it. A date
  // sent as a number counts as missing.
  if (!d.is_object() || !d.contains(key) || !d[key].is_string()) return fallback;
  DateTime when;
  const std::string text = d[key].get<std::string>();
  if (DateTime::TryParseRoundTrip(text, when) || DateTime::TryParse(text, when)) return when;
  return fallback;
}

// Ids match exactly, case included. The clan perk's words change places, so a name can't be
// derived from its id by rule.
std::string ShopRecords::PerkName(const std::string& id) {
  if (id == "make_it_rain") return "MakeItRain";
  if (id == "make_it_rain_clan") return "ClanMakeItRain";
  if (id == "doom") return "Doom";
  if (id == "mana_potion") return "ManaPotion";
  if (id == "power_of_swipe") return "PowerOfSwipe";
  if (id == "double_damage") return "DoubleDamage";
  return "None";
}

std::optional<int> ShopRecords::ParseCount(const platform::Json& value) {
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  int out = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check rejects trailing text: 2.5 is dumped as "2.5", reading stops at the point, and
  // the result is none. Empty text, a leading space and a number too large for an int fail too;
  // "-1" is accepted.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

Item::Item(const platform::Json& d)
    : uuid(Text(d, "uuid", "")),
      itemType(Text(d, "item_type", "none")),
      itemID(Text(d, "item_id", "")),
      level(ZVTool::GetValueOrDefault<float>("item_level", d, 0.0f)),
      count(ZVTool::GetValueOrDefault<int>("item_count", d, 0)) {}

// The argument order is type, id, level, count, uuid, which differs from the member order; the
// three strings are easy to swap unnoticed.
Item::Item(std::string type, std::string id, float lvl, int cnt, std::string uid)
    : uuid(std::move(uid)), itemType(std::move(type)), itemID(std::move(id)), level(lvl), count(cnt) {}

std::string Item::ToString() const {
  return "Item Type:" + itemType + ", Item id:" + itemID + ", Level:" + std::to_string(level) +
         ", Count:" + std::to_string(count) + ", UUID:" + uuid;
}

ShopProductInfo::ShopProductInfo(const platform::Json& d) {
  CopyFromDict(d);
}

ShopProductInfo::ShopProductInfo(const std::string& sectionId, const platform::Json& d)
    : SectionId(sectionId) {
  CopyFromDict(d);
}

void ShopProductInfo::CopyFromDict(const platform::Json& d) {
  // Anything but an object becomes an empty one, so the reads below need no check of their own.
  // The copy is kept because TimedShopProductInfo reads further keys from it after this
  // constructor is done.
  rawJSON = d.is_object() ? d : platform::Json::object();
  productType = Text(rawJSON, "product_type", "");
  item = Item(rawJSON);
  costType = Text(rawJSON, "cost_type", "");
  // Without the key a new record keeps IAPItem::None, and no name is looked up.
  if (rawJSON.contains("cost_iap_id")) {
    costIAPItem = ShopFormulas::ItemFromName(Text(rawJSON, "cost_iap_id", ""));
  }
  costAmount = ZVTool::GetValueOrDefault<int>("cost_amount", rawJSON, 0);
  buyCount = ZVTool::GetValueOrDefault<int>("buy_count", rawJSON, 0);
  maxBuyCount = ZVTool::GetValueOrDefault<int>("max_buy_count", rawJSON, 0);
  // A product without a readable end gets MaxValue, so it compares as later than other dates.
  ExpireTime = ShopRecords::ReadDate(rawJSON, "expire_time", DateTime::MaxValue);
  IsNew = ZVTool::GetValueOrDefault<bool>("is_new", rawJSON, false);
  IsMissedBundle = ZVTool::GetValueOrDefault<bool>("is_missed_bundle", rawJSON, false);
  HomeScreen = ZVTool::GetValueOrDefault<bool>("home_screen", rawJSON, false);
  ShowTimer = ZVTool::GetValueOrDefault<bool>("show_timer", rawJSON, false);
  const std::string reward = Text(rawJSON, "reward_string", "");
  // An empty reward string leaves Reward unset, which GetFirstRewardCount answers with 0.
  if (!reward.empty()) Reward = RewardClass(reward);
}

bool ShopProductInfo::NeedToShowBorder() const {
  return itemType() == "helper_weapon" || itemType() == "clan_scroll" || itemType() == "perk";
}

// Several types may share a key, as helper_weapon and random_weapon do. A type not listed, such as
// social, gives an empty text, and GetUITitle passes that on.
std::string ShopProductInfo::GetUIItemType() const {
  static const std::map<std::string, std::string> kTypes = {
      {"avatar", "AVATAR"}, {"avatar_frame", "AVATAR_FRAME"}, {"title", "PLAYER_TITLE"},
      {"monster_gold", "GOLD"}, {"pet", "PET"}, {"relics", "RELICS"}, {"equipment", "EQUIPMENT"},
      {"helper_weapon", "WEAPON_UPGRADE"}, {"random_weapon", "WEAPON_UPGRADE"},
      {"fortune_weapon", "PREMIUM_WEAPON_UPGRADE"}, {"perk", "PERK"}, {"skill_point", "SKILL_POINT"},
      {"chest_tokens", "CHEST_TOKEN"}, {"diamonds", "DIAMONDS"}, {"gorak_points", "GORAK_POINT"},
      {"mystery_chest", "MYSTERY_CHEST"}, {"equipment_shards", "CRAFTING_SHARDS"},
      {"clan_scroll", "SCROLL_UPGRADE"}, {"player_profile_background", "PLAYER_PROFILE_BACKGROUND"},
      {"raid_profile_background", "RAID_PROFILE_BACKGROUND"}, {"card_currency", "CARD_CURRENCY"},
      {"raid_wildcard", "WILDCARD_CURRENCY"}};
  auto it = kTypes.find(itemType());
  return it == kTypes.end() ? "" : it->second;
}

std::string ShopProductInfo::GetUITitle(bool) const {
  const std::string& t = itemType();
  if (t == "pet") return "PET_NAME_" + itemID();
  if (t == "perk") return "PERK_TITLE_" + ShopRecords::PerkName(itemID());
  // A weapon without an id takes the title of H01, so the key is HELPERNAME_H01 rather than a bare
  // prefix.
  if (t == "helper_weapon") return "HELPERNAME_" + (itemID().empty() ? std::string("H01") : itemID());
  if (t == "clan_scroll") return "SCROLLNAME_" + (itemID().empty() ? std::string("None") : itemID());
  // Returns before the fallback below, which would otherwise title a mystery chest MYSTERY_CHEST.
  // Equipment uses its bare item id as the title.
  if (t == "mystery_chest" || t == "social" || t == "equipment") return t == "equipment" ? itemID() : "";
  return GetUIItemType();
}

std::string ShopProductInfo::GetUICounts() const {
  const std::string& t = itemType();
  static const std::set<std::string> kCounted = {
      "pet", "helper_weapon", "fortune_weapon", "perk", "skill_point", "chest_tokens", "diamonds",
      "gorak_points", "equipment_shards", "clan_scroll", "card_currency", "raid_wildcard"};
  if (kCounted.count(t)) return CountText(count());
  if (t == "relics") return CountText(count());
  if (t == "social") {
    // The map is built once but holds the addresses of the server variables, so a reward changed
    // later still shows its current value.
    static const std::map<std::string, std::pair<const char*, int*>> kSocial = {
        {"facebook", {"FACEBOOK_PERK_DESC", &ServerVarsModel::facebookLikeDiamonds}},
        {"twitter", {"TWITTER_PERK_DESC", &ServerVarsModel::twitterFollowDiamonds}},
        {"instagram", {"INSTAGRAM_PERK_DESC", &ServerVarsModel::instagramFollowDiamonds}},
        {"reddit", {"REDDIT_PERK_DESC", &ServerVarsModel::redditFollowDiamonds}},
        {"discord", {"DISCORD_PERK_DESC", &ServerVarsModel::discordFollowDiamonds}},
        {"rategame", {"RATEGAME_PERK_DESC", &ServerVarsModel::rateGameDiamonds}}};
    auto it = kSocial.find(itemID());
    if (it == kSocial.end()) return "";
    std::string text = LocalizationModel::GetLocalizedString(it->second.first);
    const size_t at = text.find("{0}");
    // Replaces the first "{0}", three characters long, with the reward; a text without that mark
    // is returned as it stands.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(*it->second.second));
    return text;
  }
  return "";
}

// Diamonds, points of both kinds and unknown types carry no item id. With a cost of 40, an avatar
// gives "Avatar.cost40", pet Pet3 gives "Pets.Pet3_cost40", and an unlisted type x gives
// "x.cost40".
std::string ShopProductInfo::GetAnalyticsItemName() const {
  const std::string& t = itemType();
  const std::string amount = "cost" + std::to_string(costAmount);
  if (t == "diamonds") return "Diamonds";
  if (t == "gorak_points") return "GorakPoints";
  if (t == "skill_point") return "SkillPoints";
  static const std::map<std::string, std::string> kPrefixes = {
      {"avatar", "Avatar."}, {"fortune_weapon", "HelperWeaponFortune."},
      {"monster_gold", "MonsterGold."}, {"random_weapon", "HelperWeaponRandom."},
      {"relics", "Relics."}, {"equipment_shards", "CraftingShards."}};
  if (auto it = kPrefixes.find(t); it != kPrefixes.end()) return it->second + amount;
  if (t == "pet") return "Pets." + itemID() + "_" + amount;
  if (t == "helper_weapon") return "HelperWeapon." + itemID() + "_" + amount;
  if (t == "perk") return "Perk." + ShopRecords::PerkName(itemID()) + "_" + amount;
  return t + "." + amount;
}

int ShopProductInfo::GetFirstRewardCount() const {
  if (!Reward || Reward->RewardValues.empty()) return 0;
  return RewardClass::ParseInt(Reward->RewardValues.front()).value_or(0);
}

TimedShopProductInfo::TimedShopProductInfo(const platform::Json& d) : ShopProductInfo(d) {
  // The base constructor has already filled rawJSON here. EndDate comes from the same key as the
  // base's ExpireTime.
  StartDate = ShopRecords::ReadDate(rawJSON, "start_date", DateTime::MaxValue);
  EndDate = ShopRecords::ReadDate(rawJSON, "expire_time", DateTime::MaxValue);
}

TimedShopProductInfo::TimedShopProductInfo(const std::string& sectionId, const platform::Json& d)
    : ShopProductInfo(sectionId, d) {
  StartDate = ShopRecords::ReadDate(rawJSON, "start_date", DateTime::MaxValue);
  EndDate = ShopRecords::ReadDate(rawJSON, "expire_time", DateTime::MaxValue);
}

template <typename T>
bool ShopSectionInfo<T>::TryParse(const std::string& sectionId, const platform::Json& dict,
                                  std::optional<ShopSectionInfo>& out) {
  out.reset();
  try {
    // Declared outside the choice below because `section` is a reference and may refer to it. A
    // section that is missing or no object is thus read as an empty one and still succeeds.
    const platform::Json empty = platform::Json::object();
    const platform::Json& section =
        dict.is_object() && dict.contains(sectionId) && dict[sectionId].is_object() ? dict[sectionId]
                                                                                    : empty;
    ShopSectionInfo info;
    info.SectionId = sectionId;
    // Without a date a section gets MinValue, the opposite of a product's MaxValue.
    info.ExpireTime = ShopRecords::ReadDate(section, "expire_time", DateTime::MinValue);
    if (section.contains("uuid") && section["uuid"].is_string()) info.UUID = section["uuid"].get<std::string>();
    std::map<std::string, int> counts;
    if (section.contains("buy_counts") && section["buy_counts"].is_object()) {
      for (const auto& [uuid, value] : section["buy_counts"].items()) {
        std::optional<int> n = ShopRecords::ParseCount(value);
        // Thrown also for a uuid that no product below carries, since the counts are read before
        // the products.
        if (!n) throw std::runtime_error("buy count of " + uuid + " is not a whole number");
        counts[uuid] = *n;
      }
    }
    if (section.contains("products") && section["products"].is_array()) {
      for (const platform::Json& product : section["products"]) {
        T record(sectionId, product);
        if (auto it = counts.find(record.uuid()); it != counts.end()) record.SetBuyCount(it->second);
        // The pair copies both strings, so the key stays good when the record is moved into the
        // map.
        auto key = std::make_pair(record.itemID(), record.uuid());
        // The same item id may appear twice under different uuids; the same pair of both may not.
        if (info.ShopProductInfos.count(key)) throw std::runtime_error("two products " + record.itemID());
        info.ShopProductInfos.emplace(key, std::move(record));
      }
    }
    out = std::move(info);
    return true;
  } catch (const std::exception& e) {
    platform::LogError(kLog, std::string("Parsing ShopSectionInfo failed with exception: ") + e.what());
    out.reset();
    return false;
  }
}

template <typename T>
std::map<std::string, ShopSectionInfo<T>> ShopSectionInfo<T>::ParseShopSections(
    const platform::Json& dict) {
  std::map<std::string, ShopSectionInfo> sections;
  if (!dict.is_object()) return sections;
  for (const auto& [key, value] : dict.items()) {
    if (key == "rewards") continue;
    std::optional<ShopSectionInfo> info;
    // A rejected section has been logged by TryParse and is left out, while the others are kept.
    if (TryParse(key, dict, info)) sections.emplace(info->SectionId, std::move(*info));
  }
  return sections;
}

// The templates are defined in this source file, so a further product type needs its own line here
// and an extern one in the header. It must offer the section constructor, uuid(), itemID() and
// SetBuyCount().
template struct ShopSectionInfo<ShopProductInfo>;
template struct ShopSectionInfo<TimedShopProductInfo>;
