// The shop's server side: the catalogue each player sees, the purchases of daily deals, chests
// and the complete-the-set offer for diamonds or chest tokens, the gold-chest promotions, the
// community pages' one-time diamonds and the event shops. Prices come from the server's own
// documents and are paid from its own counters in the transaction that grants; a daily deal's
// draw and a chest's roll come from the server's random, mixed with the player and what is
// drawn.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "formulas/PrestigeRelicFormula.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/FairyRecords.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/storage/SeasonTables.h"
#include "localserver/storage/StoreDatabase.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/core/ReportedStages.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "shop";
using Json = platform::Json;
// What a shop change that also puts items into the backpack writes.
using ShopItemsChange =
    std::optional<std::pair<PlayerStore::ShopChange, std::optional<PlayerStore::EquipmentChange>>>;

struct PerkKind {
  const char* rewardType;  // the kind in reward strings
  const char* serverId;
  const char* counter;
};
// The three names of a perk must stay in one row: Grant::Add matches rewardType, adds to counter
// and puts serverId in the reply, while a daily deal names its perk by serverId. A perk missing
// here cannot be granted by a deal, chest or bundle; Grant::Add only logs a warning for it.
constexpr PerkKind kPerks[] = {
    {"PerkMakeItRain", "make_it_rain", "make_it_rain_received"},
    {"PerkClanMakeItRain", "make_it_rain_clan", "make_it_rain_clan_received"},
    {"PerkDoom", "doom", "doom_received"},
    {"PerkPowerOfSwipe", "power_of_swipe", "power_of_swipe_received"},
    {"PerkDoubleDamage", "double_damage", "double_damage_received"},
    {"PerkManaPotion", "mana_potion", "mana_potion_received_server"},
};

// The community pages: their ids and the server variables of their diamonds.
struct Social {
  const char* id;
  const char* diamondsVar;
};
// The id becomes part of the stored key, as in "social_reddit", which records that the player has
// claimed the page. Renaming an id would therefore make the page claimable again for everyone who
// already has its diamonds.
constexpr Social kSocials[] = {{"facebook", "facebookLikeDiamonds"},
                               {"twitter", "twitterFollowDiamonds"},
                               {"instagram", "instagramFollowDiamonds"},
                               {"reddit", "redditFollowDiamonds"},
                               {"discord", "discordFollowDiamonds"}};

// The daily deals a day draws from: what is sold, for what. What diamonds buy here changes no
// progress (shards and perk credits), so a day's draw never decides how a run plays.
struct Deal {
  // This is the kind of goods, and Purchase has one branch for each kind used in kDeals. A new
  // kind needs its own branch there, because an unmatched one leaves the grant empty while the
  // cost still stands.
  const char* itemType;
  const char* itemId;
  // For relics this counts packs, not relics: the amount paid is this many times RelicPack for the
  // player, rounded up. For the other kinds it is the amount itself.
  long long count;
  const char* costType;
  int cost;
};
// The order and number of rows feed the shuffle in DealsOf, and a deal's id holds only the day and
// its position. Editing this table in the middle of a day can therefore change what an id already
// shown to a player buys.
constexpr Deal kDeals[] = {
    {"relics", "", 1, "chest_token", 2},
    {"skill_point", "", 1, "chest_token", 3},
    {"equipment_shards", "", 25, "diamonds", 50},
    {"perk", "doom", 1, "diamonds", 40},
    {"perk", "make_it_rain", 1, "diamonds", 40},
    {"perk", "mana_potion", 1, "diamonds", 30},
    {"perk", "power_of_swipe", 2, "chest_token", 1},
    {"perk", "double_damage", 2, "chest_token", 1},
    {"diamonds", "", 25, "chest_token", 2},
};
constexpr int kDealsPerDay = 4;

// This is the chestID of the mystery chest row in "ShopDisplayInfo". ChestsOnSale, Purchase and
// ShopList compare against it to keep that row out of the stage bands and to price it in chest
// tokens.
constexpr const char* kMysteryChest = "mystery_chest";
// The chestType whose contents GoldCrateCount raises while a promotion runs. It applies as well
// when the mystery chest turns into a crate of this type, since both ways go through ChestGrant.
constexpr int kGoldCrate = 3;

// The gold-chest promotions, each repeating from its first start: what the gold crates give
// more of while one runs. Only kinds a crate's contents and this server's grants share.
struct Promo {
  const char* promoType;  // "GoldChest:<reward kind>"
  const char* rewardKind;
  std::int64_t firstStart;  // unix seconds
  int hours;
  int repeatDays;
  // Used only when above 1, and then additive is ignored. A row that should add a fixed amount
  // instead keeps 1.0 here, as the shards row does.
  double multiplier;
  double additive;
};
// The windows do not overlap: the two weekend rows start a week apart and repeat every two, and
// the third runs from Wednesday to Thursday. GoldCrateCount relies on this, as it applies just the
// first promotion it finds running.
constexpr Promo kPromos[] = {
    // Saturdays 16:00 UTC, every other week in turn, for two days.
    {"GoldChest:SkillPoint", "SkillPoint", 1767456000, 48, 14, 2.0, 0.0},
    {"GoldChest:Relics", "Relics", 1768060800, 48, 14, 1.5, 0.0},
    // Wednesdays 16:00 UTC, for a day.
    {"GoldChest:EquipmentShards", "EquipmentShards", 1767801600, 24, 7, 1.0, 50.0},
};

// What each minigame's bundle shop sells, by bundle of "ShopBundleInfo".
struct MinigameBundle {
  const char* minigame;  // a minigame type's name
  const char* bundleId;
};
// The minigame names are compared with the type of a running minigame, and the bundle ids with
// BundleID. A bundle listed here leaves the general shop lists and is sold only while its minigame
// runs, so a misspelt id would show up in the ordinary shop instead.
constexpr MinigameBundle kMinigameBundles[] = {
    {"Quest", "QuestMinigameGift"},       {"Quest", "QuestMinigameBundle"},
    {"ClanPrestigeRace", "ClanRaceGift"}, {"ClanPrestigeRace", "ClanRaceBundle"},
    {"SoloPrestigeRace", "SoloRaceGift"}, {"SoloPrestigeRace", "SoloRaceBundle"},
};

// The occurrence of `promo` running at `now`, or else its next one: [start, end].
std::pair<std::int64_t, std::int64_t> PromoOccurrence(const Promo& promo, std::int64_t now) {
  const std::int64_t period = std::int64_t{promo.repeatDays} * 86400;
  const std::int64_t length = std::int64_t{promo.hours} * 3600;
  std::int64_t start = promo.firstStart;
  // Integer division drops the part of a period already passed, which gives the latest start not
  // after now. Before the first start nothing is added, so the first occurrence is returned.
  if (now > start) start += (now - start) / period * period;
  // The end itself still counts as running, which matches the test in GoldCrateCount. For the
  // skill point row, 1768000000 lies 544000 s after the first start and so in its first period of
  // 1209600 s, but past the window of 172800 s; the result is the next start, 1768665600.
  if (now > start + length) start += period;
  return {start, start + length};
}

// The UTC calendar day, which serves as the period of deal and chest purchases and as part of the
// draw text. It changes at the same moment as the midnight that ShopList reports as the expiry, so
// both must stay in UTC.
std::string Day(std::int64_t unix) {
  const std::time_t t = static_cast<std::time_t>(unix);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

std::uint64_t TextHash(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  // The cast to unsigned char gives bytes above 127 the same value whether char is signed or not.
  // Without it two builds could hash the same text differently and draw different deals.
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Draws fixed by the server's key, the player and what is drawn, so a retried request, or the
// other server of a pair, draws the same.
struct Draws {
  // The state advances with each call of Below, so the results depend on the order and number of
  // calls as well as on the seed. Code that must repeat a draw has to build a new Draws from the
  // same texts and make the same calls.
  std::uint64_t state;
  Draws(const ServerContext& context, std::string_view player, std::string_view what)
      : state(TextHash(player) * 0xD6E8FEB86659FD93ull ^ TextHash(what) * 0x9E3779B97F4A7C15ull ^
              context.random.Key()) {}
  // Each call steps the state by a fixed odd number and scrambles a copy of it, so neighbouring
  // states give unrelated results. The modulo then brings the value into 0 to count - 1.
  std::size_t Below(std::size_t count) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // A count of zero gives 0 instead of dividing by zero, but 0 is no valid index into an empty
    // list. The caller has to rule out the empty list itself.
    return count == 0 ? 0 : static_cast<std::size_t>(z % count);
  }
};

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

// Brings a server variable into 0 to 2e9 before the cast, since converting a double outside the
// integer's range is undefined. The fraction is cut off: 25.9 becomes 25, and -3 becomes 0.
long long Whole(double value) {
  return static_cast<long long>(std::clamp(value, 0.0, 2e9));
}

// A list variable of "ServerVarsInfo" (its first value column, numbers split at commas); the
// fallback when the row is missing or a number does not read.
std::vector<int> IntListVar(ServerContext& context, const std::string& key,
                            std::vector<int> fallback) {
  std::optional<std::string> text = context.documents.Read("ServerVarsInfo");
  if (!text) return fallback;
  InfoDoc doc = InfoDocs::ParseInfoDoc("ServerVarsInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    // The first row with this key decides, and later rows of the same key are not looked at.
    if (doc.GetCellString(r, "ServerVarsKey", false) != key) continue;
    std::vector<int> values;
    std::string cell = doc.GetCellString(r, "Google", false);
    // Brackets and blanks are dropped before the split, so "[180, 500]" and "180,500" read alike.
    std::erase_if(cell, [](char c) { return c == '[' || c == ']' || c == ' '; });
    std::size_t start = 0;
    while (start <= cell.size()) {
      // Without a further comma the end of the cell stands in for one, so the last number is read
      // like the others. The start then moves past the end of the cell, which stops the loop.
      const std::size_t comma = std::min(cell.find(',', start), cell.size());
      std::optional<double> v = DecimalNumber::Parse(cell.substr(start, comma - start));
      // One bad number discards the whole list instead of being skipped. The list is read by
      // position, so leaving out an entry would shift every later pack to the wrong amount. The
      // upper bound also keeps the cast to int within range.
      if (!v || *v < 0 || *v > 2e9 || *v != std::floor(*v)) {
        platform::LogError(kLog, "ServerVarsInfo: " + key + " does not read as whole numbers");
        return fallback;
      }
      values.push_back(static_cast<int>(*v));
      start = comma + 1;
    }
    return values;
  }
  return fallback;
}

std::vector<int> IapRewards(ServerContext& context) {
  // The fallback holds the complete list, and a readable row replaces all of it. A row in the
  // document therefore has to give the amounts of all packs, not only those that change.
  return IntListVar(context, "iapAmountListString",
                    {180, 500, 1200, 3100, 6500, 14000, 2500, 3800, 5200, 10000, 14000, 6000});
}

// Takes the map by value on purpose: operator[] inserts a zero for each counter the player does
// not have yet, which must not reach the caller's map. With 100 received from the server, 20 from
// achievements and 50 spent, 70 are held.
double DiamondsHeld(std::map<std::string, double> k) {
  return k["diamond_received_server"] + k["diamond_received_local"] +
         k["diamond_received_achievement"] + k["diamond_received_fairy"] -
         k["diamond_spent_server"] - k["diamond_spent_local"];
}

// Keeps empty parts, so there is always one part more than there are separators: "a,,b" gives "a",
// "" and "b", and an empty text gives one empty part. Callers that want no parts for an empty text
// must test for it first, as BundleGrant does.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

long long ShopServer::PackDiamonds(ServerContext& context, IAPItem item, long long buyCount) {
  // The buy count is capped before it is narrowed to int, so a very large count cannot wrap to a
  // negative one. ShopList passes the player's stored count for the pack, so the amount shown
  // follows from what has been bought so far.
  return ShopFormulas::DiamondAmount(
      item, static_cast<int>(std::min<long long>(buyCount, 1000000)), false, IapRewards(context),
      static_cast<float>(Var(context, "firstTimeDiamondsBonusMult", 1.0)),
      static_cast<int>(Var(context, "firstTimeDiamondsBonusCeiling", 10)));
}

namespace {

// Builds the fields shared by special, server, daily delivery and paid event bundles; the callers
// add their own afterwards. The price is not an amount but the store product's name, because these
// are paid through the store.
Json BundleProduct(const ShopServer::Bundle& bundle, const char* productType, long long bought) {
  Json product = {{"product_type", productType},
                  {"uuid", "bundle_" + bundle.id},
                  {"item_type", "special_bundle"},
                  {"item_id", bundle.id},
                  {"cost_type", "iap"},
                  {"cost_iap_id", std::string(EnumName(bundle.item))},
                  {"buy_count", bought},
                  {"max_buy_count", bundle.maxBuys}};
  // Only a bundle with a popup carries this key at all, and it turns false with the first
  // purchase.
  if (bundle.showPopup) product["is_new"] = bought == 0;
  if (!bundle.dailyDeliveryId.empty()) product["daily_delivery_id"] = bundle.dailyDeliveryId;
  if (!bundle.rewardString.empty()) product["reward_string"] = bundle.rewardString;
  return product;
}

Json DeliveryProduct(const ShopServer::Bundle& bundle, long long bought,
                     const std::vector<PlayerStore::ShopBuyRow>& buys) {
  Json product = BundleProduct(bundle, "daily_delivery_bundle", bought);
  Json days = Json::object();
  // The device gets one entry for each day, keyed "0", "1" and so on, all with the same reward
  // string. That agrees with Deliver, which pays the same string for each day.
  for (int d = 0; d < bundle.durationDays; ++d) days[std::to_string(d)] = bundle.rewardString;
  product["daily_rewards"] = days;
  const long long delivered = ShopServer::DeliveredDays(buys, bundle);
  // A player with no delivery gets -1 rather than 0. After a finished schedule the index stays at
  // the number of days while is_delivering_now is false, so the two keys have to be read together.
  product["delivery_index"] = delivered > 0 ? delivered : -1;
  product["is_delivering_now"] = ShopServer::IsDelivering(buys, bundle);
  return product;
}

// The draw is repeated, not stored: ShopList and Purchase both call this and get the same deals in
// the same order for one player and day. That is why the position alone is enough in a deal's id.
std::vector<const Deal*> DealsOf(ServerContext& context, const std::string& playerId,
                                 const std::string& day) {
  std::vector<const Deal*> pool;
  for (const Deal& d : kDeals) pool.push_back(&d);
  Draws draws(context, playerId, "daily_deals " + day);
  // A shuffle from the back, in which each place swaps with one at or before it. With nine deals
  // in the pool it makes eight draws, and the first four places are then the deals of the day.
  for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[draws.Below(i)]);
  pool.resize(std::min<std::size_t>(pool.size(), kDealsPerDay));
  return pool;
}

// The day in the id makes yesterday's deals worthless: Purchase compares only with ids of today,
// so an old one matches no deal and ends as INVALID_PURCHASE_ID.
std::string DealUuid(const std::string& day, std::size_t index) {
  return "deal_" + day + "_" + std::to_string(index);
}

// The chests on sale to a player: per crate kind the row of the highest band their best stage
// reached, and the mystery chest. The best stage, not the run's: a prestige leaves the crates
// as they were, and the device asks again only when its best stage reaches a new band.
std::vector<ShopServer::Chest> ChestsOnSale(ServerContext& context, const std::string& playerId) {
  const PlayerStore::PrestigeRecord progress = context.players.Prestige(playerId);
  // The 1 in the list gives a player without any progress a valid stage, so crates that unlock at
  // stage 0 or 1 are on sale from the start.
  const long long stage =
      std::max<long long>({1, progress.maxReportedStage, progress.maxPrestigeStage});
  std::map<int, ShopServer::Chest> best;
  std::optional<ShopServer::Chest> mystery;
  for (const ShopServer::Chest& chest : ShopServer::ReadChests(context.documents)) {
    // The mystery row is taken out before the stage test, so it is on sale whatever its
    // UnlockByStage says.
    if (chest.id == kMysteryChest) {
      mystery = chest;
      continue;
    }
    if (chest.unlockByStage > stage) continue;
    auto it = best.find(chest.type);
    // The highest reached band wins whatever the order of the rows, and of two rows with the same
    // band the later one. With bands at 1, 500 and 2000 and a best stage of 700, the row for 500
    // is kept.
    if (it == best.end() || it->second.unlockByStage <= chest.unlockByStage)
      best[chest.type] = chest;
  }
  std::vector<ShopServer::Chest> chests;
  // The map hands the crates out in ascending type. Purchase draws the mystery crate by its index
  // in this list, so a stable order is part of what makes the draw repeatable.
  for (auto& [type, chest] : best) chests.push_back(chest);
  if (mystery) chests.push_back(*mystery);
  return chests;
}

// The stage at which pieces bought now are made. The device's figure can only lower the result:
// 5000 reported with 300 believed gives 300, and 120 reported gives 120. A missing stage or one
// below 1 counts as 1.
long long StageOf(ServerContext& context, const EndpointRequest& request) {
  std::optional<long long> stage = PlayerCurrencies::WholeField(request.body, "stage");
  if (!stage) stage = PlayerCurrencies::WholeField(request.body, "current_stage");
  if (!stage || *stage < 1) stage = 1;
  // Read only: the shop never moves the stage the server believes, so its requests, whenever
  // they come, change no bound of the reports that count.
  const long long believed = context.players.Prestige(request.player->playerId).maxReportedStage;
  return std::min(*stage, std::max(1LL, believed));
}

// The reward items of a chest: its counts, the relic packs converted.
ShopServer::Grant ChestGrant(ServerContext& context, const std::string& playerId,
                             const ShopServer::Chest& chest) {
  ShopServer::Grant grant;
  // Pairs each count column with the reward kind that Grant::Add knows. A column must also stand
  // in the list of ReadChests, otherwise no count is found here and the crate gives nothing of
  // that kind.
  static const std::pair<const char*, const char*> kColumns[] = {
      {"shards", "EquipmentShards"},
      {"skillPoints", "SkillPoint"},
      {"relics", "Relics"},
      {"ManaPotion", "PerkManaPotion"},
      {"DoubleDamage", "PerkDoubleDamage"},
      {"Doom", "PerkDoom"},
      {"PowerOfSwiping", "PerkPowerOfSwipe"},
      {"MakeItRain", "PerkMakeItRain"}};
  const std::int64_t now = context.NowUnix();
  for (const auto& [column, kind] : kColumns) {
    auto it = chest.counts.find(column);
    long long count = it == chest.counts.end() ? 0 : std::max(0LL, it->second);
    // A gold crate gives what its tile shows while a promotion runs, a kind it lacks included.
    if (chest.type == kGoldCrate) count = ShopServer::GoldCrateCount(now, kind, count);
    if (count <= 0) continue;
    if (std::string(kind) == "Relics") {
      // Relics are stored as a number of packs and turned into an amount by the player's own
      // progress, so the same crate pays different players differently. Rounding comes after the
      // multiplication: three packs of 33.4 make 101, where rounding each first would make 102.
      const double amount = std::ceil(ShopServer::RelicPack(context, playerId) * count);
      grant.counters["relics_received_server"] += amount;
      grant.rewards.push_back({{"item_type", "exact_relics"}, {"data", {{"count", amount}}}});
    } else {
      grant.Add(kind, count);
    }
  }
  return grant;
}

// Adds the player's current counters and perk state to a reply, replacing keys of the same name
// that are already in it. It has to run after the change is stored, or the device would be told
// the balance from before the purchase.
Json WithCounters(ServerContext& context, const std::string& playerId, Json reply) {
  const Json counters = PlayerCurrencies::CounterJson(context, playerId);
  for (const auto& [key, value] : counters.items()) reply[key] = value;
  const Json perks = PlayerSkills::Json(context, playerId);
  for (const auto& [key, value] : perks.items()) reply[key] = value;
  return reply;
}

EndpointReply ShopListEndpoint(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  // The order matters: the delivery days that are due are paid and a new set offer is started
  // before the list is read, so this same reply already shows both.
  ShopServer::Deliver(context, playerId);
  ShopServer::StartCompleteSetOffer(context, playerId);
  return {200, ShopServer::ShopList(context, playerId)};
}

EndpointReply ServerBundlesEndpoint(ServerContext& context, const EndpointRequest& request) {
  return {200, ShopServer::ServerBundles(context, request.player->playerId)};
}

// A refused purchase is a normal answer with status 200, told apart by did_purchase. It brings the
// counters and a new list along, so a device that acted on an outdated shop is set right by the
// refusal itself.
EndpointReply NotBought(ServerContext& context, const std::string& playerId,
                        const std::string& errorType) {
  Json reply =
      WithCounters(context, playerId, {{"did_purchase", false}, {"error_type", errorType}});
  reply["list"] = ShopServer::ShopList(context, playerId);
  return {200, reply};
}

// The complete-the-set offer of `set`, bought at the price and with the pieces of now; none
// when the player was never offered that set (the id names something else, or nothing).
std::optional<EndpointReply> BuyCompleteSet(ServerContext& context, const EndpointRequest& request,
                                            const std::string& set, long long stage) {
  const std::string& playerId = request.player->playerId;
  const std::string key = ShopServer::CompleteSetKey(set);
  const std::vector<PlayerStore::ShopBuyRow> known = context.players.ShopBuys(playerId);
  // A row under this key exists once the set has been offered, and its count tells whether it was
  // bought. Without a row the shop id is treated as unknown, and Purchase answers with
  // INVALID_PURCHASE_ID.
  if (std::none_of(known.begin(), known.end(),
                   [&](const PlayerStore::ShopBuyRow& row) { return row.product == key; })) {
    return std::nullopt;
  }
  std::string refusal;
  Json rewards = Json::array();
  const bool bought = context.players.ChangeShopWithEquipment(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>& counters,
          const PlayerStore::EquipmentState& equipment) -> ShopItemsChange {
        // Bought already, expired or complete by now: nothing left to sell.
        const std::optional<ShopServer::CompleteSetOffer> offer =
            ShopServer::RunningCompleteSetOffer(context, buys, equipment);
        // The offer is worked out again from the rows and equipment handed to the change, so the
        // price follows the pieces missing now. A player who found one of three missing pieces
        // since the list was shown pays for two.
        if (!offer || offer->set != set) {
          refusal = "INVALID_PURCHASE_ID";
          return std::nullopt;
        }
        if (DiamondsHeld(counters) < static_cast<double>(offer->cost)) {
          refusal = "NOT_ENOUGH_DIAMONDS";
          return std::nullopt;
        }
        PlayerStore::EquipmentChange items;
        // AddPieces fills items with what is to be stored and returns the reward entries for the
        // reply. When it returns nothing the purchase is refused before any diamonds are taken.
        std::optional<Json> pieces = EquipmentServer::AddPieces(
            context, *request.player, offer->pieces, std::max(1LL, stage), equipment, items);
        if (!pieces) {
          refusal = "INVALID_PURCHASE_ID";
          return std::nullopt;
        }
        rewards = std::move(*pieces);
        PlayerStore::ShopChange change;
        change.counterDeltas["diamond_spent_server"] += static_cast<double>(offer->cost);
        // Writes under the period of the offer, its start time, so that the offer's own row is the
        // one counted. Once its count is no longer 0, RunningCompleteSetOffer passes over it, and
        // StartCompleteSetOffer still sees the set as offered.
        change.buys.push_back({key, offer->period, 1});
        return std::make_pair(std::move(change), std::make_optional(std::move(items)));
      });
  if (!bought) return NotBought(context, playerId, refusal);
  platform::LogInfo(kLog, playerId + " completed the set " + set);
  Json reply = WithCounters(context, playerId, {{"did_purchase", true}});
  reply["rewards"] = rewards;
  reply["list"] = ShopServer::ShopList(context, playerId);
  return EndpointReply{200, reply};
}

// Finds out what the shop id names in a fixed order, first a deal of today, then a chest on sale,
// then a complete-the-set offer. Deals and chests are priced and their grant built first, and then
// paid and granted in one change; a set takes its own path through BuyCompleteSet.
EndpointReply Purchase(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> shopId = TextField(request.body, "shop_id");
  if (!shopId || shopId->empty()) return FailedReply({400, "shop_id is required", {}});
  // Comes before any balance is looked at, because DiamondsHeld also counts the device's local and
  // achievement diamonds. Done later, diamonds the request reports would be missing from the check
  // of that same request.
  PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  const long long stage = StageOf(context, request);
  const std::string day = Day(context.NowUnix());

  // What the id names, priced here.
  std::string costType;
  int cost = 0;
  std::string buyKey, period;
  int limit = 0;
  ShopServer::Grant grant;
  std::string mysteryType;
  const std::vector<const Deal*> deals = DealsOf(context, playerId, day);
  // An empty costType means that nothing has matched yet, here and in the steps below. The loop
  // therefore ends at the first deal whose id fits.
  for (std::size_t i = 0; i < deals.size() && costType.empty(); ++i) {
    if (*shopId != DealUuid(day, i)) continue;
    const Deal& d = *deals[i];
    costType = d.costType;
    cost = d.cost;
    buyKey = *shopId;
    period = day;
    limit = 1;
    if (std::string(d.itemType) == "relics") {
      const double amount = std::ceil(ShopServer::RelicPack(context, playerId) * d.count);
      grant.counters["relics_received_server"] += amount;
      grant.rewards.push_back({{"item_type", "exact_relics"}, {"data", {{"count", amount}}}});
    } else if (std::string(d.itemType) == "perk") {
      for (const PerkKind& p : kPerks) {
        // The deal names its perk by the server's id, but Grant::Add expects the reward string's
        // kind, so the table translates: "doom" becomes "PerkDoom".
        if (std::string(p.serverId) == d.itemId) grant.Add(p.rewardType, d.count);
      }
    } else if (std::string(d.itemType) == "skill_point") {
      grant.Add("SkillPoint", d.count);
    } else if (std::string(d.itemType) == "equipment_shards") {
      grant.Add("EquipmentShards", d.count);
    } else if (std::string(d.itemType) == "diamonds") {
      grant.Diamonds(d.count);
    }
  }
  if (costType.empty()) {
    const std::vector<ShopServer::Chest> chests = ChestsOnSale(context, playerId);
    for (const ShopServer::Chest& chest : chests) {
      if (chest.id != *shopId) continue;
      costType = chest.id == kMysteryChest ? "chest_token" : "diamonds";
      cost = chest.cost;
      // The limit stays 0 for chests, so they can be bought any number of times. The purchase is
      // still counted for each day, and the mystery chest needs that count for its draw.
      buyKey = "chest_" + chest.id;
      period = day;
      if (chest.id == kMysteryChest) {
        // The mystery chest turns into one of the crates on sale, drawn here.
        std::vector<const ShopServer::Chest*> crates;
        for (const ShopServer::Chest& c : chests) {
          if (c.id != kMysteryChest) crates.push_back(&c);
        }
        if (crates.empty()) break;
        const long long opened =
            ShopServer::BuyCount(context.players.ShopBuys(playerId), buyKey, day);
        // The number of mystery chests bought today is part of the draw. The first of the day
        // draws with 0 and the next with 1, while an attempt refused for want of tokens adds no
        // count and so draws the same crate again. Trying repeatedly cannot fish for a better one.
        Draws draws(context, playerId, "mystery " + day + " " + std::to_string(opened));
        const ShopServer::Chest& crate = *crates[draws.Below(crates.size())];
        mysteryType = "crate" + std::to_string(std::clamp(crate.type, 1, 9));
        grant = ChestGrant(context, playerId, crate);
      } else {
        grant = ChestGrant(context, playerId, chest);
        // The type is held between 1 and 9, so the reply names one of "crate1" to "crate9"
        // whatever chestType the document holds.
        mysteryType = "crate" + std::to_string(std::clamp(chest.type, 1, 9));
      }
    }
  }
  if (costType.empty()) {
    // Tried last, since a complete-the-set id is neither a deal nor a chest. An empty result means
    // that the player was never offered such a set, while a refused offer comes back as a finished
    // reply.
    if (std::optional<EndpointReply> set = BuyCompleteSet(context, request, *shopId, stage))
      return *set;
    return NotBought(context, playerId, "INVALID_PURCHASE_ID");
  }
  // A negative cost would pass the balance check and then raise the balance instead of lowering
  // it.
  if (cost < 0) cost = 0;

  std::string refusal;
  const bool bought = context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>& counters) -> std::optional<PlayerStore::ShopChange> {
        // The limit is checked on the rows handed to the change, not on an earlier read, so a
        // second request for the same deal meets the row the first one wrote. Returning nothing
        // from this callback leaves the player as before, and refusal carries the reason out.
        if (limit > 0 && ShopServer::BuyCount(buys, buyKey, period) >= limit) {
          refusal = "INVALID_PURCHASE_ID";
          return std::nullopt;
        }
        PlayerStore::ShopChange change;
        if (costType == "diamonds") {
          if (DiamondsHeld(counters) < cost) {
            refusal = "NOT_ENOUGH_DIAMONDS";
            return std::nullopt;
          }
          change.counterDeltas["diamond_spent_server"] += cost;
        } else {
          auto tokens = counters.find("chest_tokens");
          // A player who never had a chest token has no such counter, which counts as 0 and not as
          // an error.
          if ((tokens == counters.end() ? 0.0 : tokens->second) < cost) {
            refusal = "NOT_ENOUGH_CHEST_TOKENS";
            return std::nullopt;
          }
          change.counterDeltas["chest_tokens"] -= cost;
        }
        // Payment, goods and the purchase row go into one change. Amounts are added to the
        // entries, not assigned, because a deal can pay in a currency that the grant also touches.
        for (const auto& [key, amount] : grant.counters) change.counterDeltas[key] += amount;
        change.buys.push_back({buyKey, period, 1});
        return change;
      });
  if (!bought) return NotBought(context, playerId, refusal);
  Json reply = WithCounters(context, playerId, {{"did_purchase", true}});
  // A chest-token reward item carries the balance it leaves.
  for (Json& item : grant.rewards) {
    // Filled in only now, because the balance after the purchase is known once WithCounters has
    // read it.
    if (item["item_type"] == "chest_tokens") item["data"]["chest_tokens"] = reply["chest_tokens"];
  }
  reply["rewards"] = grant.rewards;
  reply["mystery_chest_type"] = mysteryType;
  reply["list"] = ShopServer::ShopList(context, playerId);
  return {200, reply};
}

// A community page's diamonds, once per account whatever the device says.
EndpointReply SocialReward(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> id = TextField(request.body, "social_id");
  const Social* social = nullptr;
  for (const Social& s : kSocials) {
    if (id && *id == s.id) social = &s;
  }
  // The test covers both a missing id and an unknown one, since the loop above matches only when
  // an id was sent.
  if (!social) return FailedReply({400, "social_id names no community page", {}});
  const long long diamonds = Whole(Var(context, social->diamondsVar, 25));
  const std::string key = std::string("social_") + social->id;
  const bool paid = context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>&) -> std::optional<PlayerStore::ShopChange> {
        // The claim is kept without a day or event, so it does not open again with time. Check and
        // payment stand in the same change, which keeps two requests from both being paid.
        if (ShopServer::BuyCount(buys, key) > 0) return std::nullopt;
        PlayerStore::ShopChange change;
        change.buys.push_back({key, "", 1});
        change.counterDeltas["diamond_received_server"] = static_cast<double>(diamonds);
        return change;
      });
  Json reply = WithCounters(context, playerId, {{"social_id", social->id}});
  // A repeated claim is answered normally, with 0 diamonds and already_claimed set, so a device
  // whose first reply got lost still learns that the page is done.
  reply["diamonds_added"] = paid ? diamonds : 0;
  reply["already_claimed"] = !paid;
  return {200, reply};
}

// An event shop's products for the player: its store bundles with their buy counts, its free
// ones with this event's claims; each ends with the event.
Json EventShopProducts(ServerContext& context, const std::string& playerId,
                       const ShopServer::EventShop& shop) {
  // Bundles used up are still listed here, unlike in ShopList: the page shows buy_count next to
  // max_buy_count. A free bundle is counted under the event's id, so its count starts at 0 with
  // the next event, while a paid one keeps its count.
  Json products = Json::array();
  const std::vector<PlayerStore::ShopBuyRow> buys = context.players.ShopBuys(playerId);
  for (const ShopServer::Bundle& b : ShopServer::ReadBundles(context.documents)) {
    if (!ShopServer::SellsBundle(shop, b)) continue;
    Json product;
    if (b.free) {
      product = {
          {"product_type", "event_bundle"},
          {"uuid", "bundle_" + b.id},
          {"item_type", "special_bundle"},
          {"item_id", b.id},
          {"cost_type", "free"},
          {"buy_count", ShopServer::BuyCount(buys, ShopServer::FreeClaimKey(b), shop.eventId)},
          {"max_buy_count", 1}};
      if (!b.rewardString.empty()) product["reward_string"] = b.rewardString;
    } else {
      product = BundleProduct(b, "event_bundle",
                              ShopServer::BuyCount(buys, ShopServer::BuyKey(b.item, b.id)));
    }
    product["expire_time"] = FormatIsoUnixTime(shop.endAt);
    products.push_back(std::move(product));
  }
  return products;
}

Json EventShopReply(ServerContext& context, const std::string& playerId, const std::string& panel,
                    const std::string& event) {
  const std::optional<ShopServer::EventShop> shop =
      ShopServer::RunningEventShop(context, panel, event);
  // The type repeats the panel and event that were asked for, even when no such shop runs and the
  // products are empty, so the device can match the reply to its page.
  return {{"products", shop ? EventShopProducts(context, playerId, *shop) : Json::array()},
          {"type", panel + ":" + event}};
}

// A shop whose event does not run lists nothing.
EndpointReply EventShopList(ServerContext& context, const EndpointRequest& request) {
  return {200, EventShopReply(context, request.player->playerId,
                              TextField(request.body, "panel_type").value_or(""),
                              TextField(request.body, "event_type").value_or(""))};
}

// A free product of a running event shop, claimed once per event.
EndpointReply EventShopReward(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::string itemId = TextField(request.body, "item_id").value_or("");
  std::optional<ShopServer::EventShop> shop;
  std::optional<ShopServer::Bundle> bundle;
  const std::vector<ShopServer::Bundle> bundles = ShopServer::ReadBundles(context.documents);
  for (const ShopServer::EventShop& running : ShopServer::RunningEventShops(context)) {
    for (const ShopServer::Bundle& b : bundles) {
      // Only the first running shop that gives the bundle away is taken, because its event id
      // becomes the period of the claim. The test for free keeps a paid bundle from being claimed
      // here by its id.
      if (!bundle && b.free && b.id == itemId && ShopServer::SellsBundle(running, b)) {
        shop = running;
        bundle = b;
      }
    }
  }
  if (!bundle) return FailedReply({406, "no running event shop gives " + itemId + " away", {}});
  // The selections are empty, so choices in the bundle's slots add nothing to a free claim; it
  // pays the fixed columns and the reward string.
  const ShopServer::Grant grant = ShopServer::BundleGrant(context, playerId, *bundle, {});
  const std::string key = ShopServer::FreeClaimKey(*bundle);
  const bool claimed = context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>&) -> std::optional<PlayerStore::ShopChange> {
        // Compared within the event's id: a claim in one event does not block the next, whose id
        // differs.
        if (ShopServer::BuyCount(buys, key, shop->eventId) > 0) return std::nullopt;
        PlayerStore::ShopChange change;
        change.counterDeltas = grant.counters;
        change.buys.push_back({key, shop->eventId, 1});
        return change;
      });
  if (!claimed) return FailedReply({406, itemId + " was claimed in this event already", {}});
  Json reply =
      WithCounters(context, playerId, EventShopReply(context, playerId, shop->panel, shop->event));
  reply["rewards"] = grant.rewards;
  return {200, reply};
}

}  // namespace

// ---- the catalogue ----

ShopServer::Placement ShopServer::PlacementOf(const Bundle& bundle) {
  // A delivery id decides before the number of the store product does, so a product from 70 to 76
  // that carries one is still listed under the daily deliveries and not among the server bundles.
  if (ShopFormulas::IsDailyDelivery(bundle.item) || !bundle.dailyDeliveryId.empty()) {
    return Placement::DailyDelivery;
  }
  const int v = static_cast<int>(bundle.item);
  if ((v >= 70 && v <= 76)) return Placement::Server;  // tri-folds, resource offers, vault
  return Placement::Special;
}

// Reads the document anew on each call, so a changed document takes effect with the next request.
// Rows without an id are skipped, and rows whose code is neither a store product nor "free" are
// logged and left out, so callers can rely on item or free being usable.
std::vector<ShopServer::Bundle> ShopServer::ReadBundles(DocumentStore& documents) {
  std::vector<Bundle> bundles;
  std::optional<std::string> text = documents.Read("ShopBundleInfo");
  if (!text) return bundles;
  InfoDoc doc = InfoDocs::ParseInfoDoc("ShopBundleInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    Bundle b;
    b.id = doc.GetCellString(r, "BundleID", false);
    if (b.id.empty()) continue;
    const std::string code = doc.GetCellString(r, "ProductCode", false);
    b.free = code == "free";
    b.item = ShopFormulas::ItemFromName(code);
    if (b.item == IAPItem::None && !b.free) {
      platform::LogError(kLog, "ShopBundleInfo: " + b.id + " names no store product");
      continue;
    }
    auto whole = [&](const char* column) {
      // Negative cells become 0, so a mistyped amount gives nothing instead of taking something
      // away.
      return std::max(0LL, static_cast<long long>(doc.TryGetCellOrDefault(r, column, 0, false)));
    };
    b.maxBuys = static_cast<int>(whole("MaximumPurchaseCount"));
    b.dailyDeliveryId = doc.GetCellString(r, "DailyDeliveryID", false);
    if (!b.dailyDeliveryId.empty()) {
      // Set only for rows with a delivery id and then at least 1, which lets Deliver recognise by
      // durationDays alone that a document has deliveries.
      b.durationDays = static_cast<int>(std::clamp(whole("DurationDays"), 1LL, 365LL));
    }
    b.showPopup = doc.TryGetCellOrDefault(r, "ShowPopup", false, false);
    b.hideIfHolidayEventIsNotActive =
        doc.TryGetCellOrDefault(r, "HideIfHolidayEventIsNotActive", false, false);
    b.diamonds = whole("Diamonds");
    b.shards = whole("CraftingShards");
    b.relicPacks = whole("Relics");
    b.perkSets = whole("PerkSets");
    b.clanCrates = whole("ClanCrates");
    b.skillPoints = whole("SkillPoints");
    b.rewardString = doc.GetCellString(r, "RewardString", false);
    for (int n = 1;; ++n) {
      const std::string cell =
          doc.GetCellString(r, "SelectionSlotContents" + std::to_string(n), false);
      // The numbered columns end at the first empty one, so a gap hides all slots after it: with
      // columns 1, 2 and 4 filled, only two slots exist.
      if (cell.empty()) break;
      // Each slot is a list of choices parted by commas. A choice has the form of a reward, kind
      // and amount with a colon between, and BundleGrant reads it like a part of the reward
      // string.
      b.slots.push_back(Split(cell, ','));
    }
    // A later row of the same bundle replaces the earlier one.
    auto same =
        std::find_if(bundles.begin(), bundles.end(), [&](const Bundle& x) { return x.id == b.id; });
    // Replacing in place keeps the position of the first row, so an override further down changes
    // a bundle's contents but not its place in the shop.
    if (same != bundles.end()) {
      *same = b;
    } else {
      bundles.push_back(b);
    }
  }
  return bundles;
}

// Returns all rows, including several bands of the same crate; choosing the band for a player is
// left to ChestsOnSale.
std::vector<ShopServer::Chest> ShopServer::ReadChests(DocumentStore& documents) {
  std::vector<Chest> chests;
  std::optional<std::string> text = documents.Read("ShopDisplayInfo");
  if (!text) return chests;
  InfoDoc doc = InfoDocs::ParseInfoDoc("ShopDisplayInfo", *text);
  static const char* const kCounts[] = {"shards",         "skillPoints",  "relics",
                                        "ManaPotion",     "DoubleDamage", "Doom",
                                        "PowerOfSwiping", "MakeItRain"};
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    Chest c;
    c.id = doc.GetCellString(r, "chestID", false);
    if (c.id.empty()) continue;
    c.type = doc.TryGetCellOrDefault(r, "chestType", 0, false);
    c.cost = std::max(0, doc.TryGetCellOrDefault(r, "cost", 0, false));
    c.unlockByStage = doc.TryGetCellOrDefault(r, "UnlockByStage", 0, false);
    for (const char* column : kCounts) {
      // Each listed column gets an entry, 0 when it is missing or negative, so a crate row may
      // leave out whatever it does not give.
      c.counts[column] = std::max(0, doc.TryGetCellOrDefault(r, column, 0, false));
    }
    chests.push_back(c);
  }
  return chests;
}

// Like Add, this writes twice: counters is what the change stores, rewards is what the device
// shows. Both have to be kept in step, or the player sees something other than what was received.
void ShopServer::Grant::Diamonds(long long amount) {
  if (amount <= 0) return;
  counters["diamond_received_server"] += static_cast<double>(amount);
  rewards.push_back({{"item_type", "diamonds"}, {"data", {{"count", amount}}}});
}

// Amounts of 0 or less are dropped at the start, so callers can pass empty columns without testing
// them. Repeated calls for one kind add up in counters but put a separate entry for each call into
// rewards.
void ShopServer::Grant::Add(const std::string& kind, long long amount) {
  if (amount <= 0) return;
  if (kind == "Diamonds") return Diamonds(amount);
  if (kind == "EquipmentShards") {
    counters["equipment_shards_received"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "equipment_shards"}, {"data", {{"count", amount}}}});
    return;
  }
  if (kind == "SkillPoint") {
    counters["skill_points_received"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "skill_point"}, {"data", {{"count", amount}}}});
    return;
  }
  if (kind == "ChallengeCurrency") {
    counters["challenge_currency"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "challenge_currency"}, {"data", {{"count", amount}}}});
    return;
  }
  if (kind == "ChallengePoints") {
    // The main player's points: spent in the points shop, ranked over a lifetime.
    counters["challenge_points"] += static_cast<double>(amount);
    counters["challenge_points_received"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "challenge_points"}, {"data", {{"count", amount}}}});
    return;
  }
  if (kind == "GorakSouls") {
    // Added to what the tome counts as collected, beside a run's souls.
    counters["gorak_souls_collected"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "gorak_souls"}, {"data", {{"count", amount}}}});
    return;
  }
  if (kind == "ChestTokens") {
    counters["chest_tokens"] += static_cast<double>(amount);
    rewards.push_back({{"item_type", "chest_tokens"}, {"data", {{"count", amount}}}});
    return;
  }
  for (const PerkKind& p : kPerks) {
    if (kind == p.rewardType) {
      counters[p.counter] += static_cast<double>(amount);
      rewards.push_back(
          {{"item_type", "perk"}, {"data", {{"perk_type", p.serverId}, {"count", amount}}}});
      return;
    }
  }
  // Only what this server keeps is granted; the documents are made to hold nothing else.
  platform::LogWarning(kLog, "a shop reward of kind " + kind + " is not kept by this server");
}

// Reads parts such as "Diamonds:50;PerkDoom:1". Deliver calls it once for each day due, so the
// counters of several days add up in one grant. A part without a colon is passed over silently,
// and one whose amount cannot be read is logged.
void ShopServer::Grant::AddRewardString(const std::string& rewardString) {
  std::stringstream parts(rewardString);
  std::string part;
  while (std::getline(parts, part, ';')) {
    const size_t colon = part.find(':');
    if (colon == std::string::npos) continue;
    long long amount = 0;
    try {
      amount = std::stoll(part.substr(colon + 1));
    } catch (const std::exception&) {
      // One unreadable part costs only itself; the parts after it are still granted.
      platform::LogError(kLog, "a reward without a whole amount: " + part);
      continue;
    }
    Add(part.substr(0, colon), amount);
  }
}

// One pack is worth the base relics of the highest stage the player has prestiged from, but at
// least minShopRelicCount, 20 unless the variable says otherwise. The minimum is what a player who
// has never prestiged relies on.
double ShopServer::RelicPack(ServerContext& context, const std::string& playerId) {
  const PlayerStore::PrestigeRecord record = context.players.Prestige(playerId);
  const double base = static_cast<double>(PrestigeRelicFormula::BaseRelics(
      static_cast<int>(std::clamp<int64_t>(record.maxPrestigeStage, 0, 1000000)),
      RelicFormulaVars{}));
  return std::max(Var(context, "minShopRelicCount", 20), base);
}

// Gathers the fixed columns first, then the reward string, then the choice made in each slot. It
// stores nothing itself: the caller writes counters in its own change. Whole equipment sets are
// handed back in equipmentSets, because they are pieces and not a counter.
ShopServer::Grant ShopServer::BundleGrant(ServerContext& context, const std::string& playerId,
                                          const Bundle& b, const std::vector<int>& selections) {
  Grant grant;
  grant.Diamonds(b.diamonds);
  grant.Add("EquipmentShards", b.shards);
  grant.Add("SkillPoint", b.skillPoints);
  for (const char* perk :
       {"PerkManaPotion", "PerkDoubleDamage", "PerkDoom", "PerkPowerOfSwipe", "PerkMakeItRain"}) {
    // One perk set holds one of each of these five perks, so two sets give two of each. The clan
    // perk is not part of a set and comes from clanCrates.
    grant.Add(perk, b.perkSets);
  }
  grant.Add("PerkClanMakeItRain", b.clanCrates);
  if (b.relicPacks > 0) {
    const double amount = std::ceil(RelicPack(context, playerId) * b.relicPacks);
    grant.counters["relics_received_server"] += amount;
    grant.rewards.push_back({{"item_type", "exact_relics"}, {"data", {{"count", amount}}}});
  }
  std::vector<std::string> pieces;
  if (!b.rewardString.empty()) pieces = Split(b.rewardString, ';');
  for (std::size_t s = 0; s < b.slots.size() && s < selections.size(); ++s) {
    const int pick = selections[s];
    // Choices out of range are passed over, and the loop stops at the shorter of the two lists.
    // Whether a selection is complete is for ValidSelections to tell.
    if (pick >= 0 && static_cast<std::size_t>(pick) < b.slots[s].size()) {
      pieces.push_back(b.slots[s][static_cast<std::size_t>(pick)]);
    }
  }
  for (const std::string& piece : pieces) {
    const std::vector<std::string> parts = Split(piece, ':');
    if (parts.size() != 2) continue;
    if (parts[0] == "EquipmentSet") {
      grant.equipmentSets.push_back(parts[1]);
      continue;
    }
    std::optional<long long> amount;
    try {
      std::size_t used = 0;
      const long long v = std::stoll(parts[1], &used);
      // The whole text after the colon must be the number. "5" is taken, while "5x", which stoll
      // alone would read as 5, grants nothing.
      if (used == parts[1].size()) amount = v;
    } catch (const std::exception&) {
    }
    if (amount) grant.Add(parts[0], std::min<long long>(*amount, 1000000000));
  }
  return grant;
}

// Exactly one valid choice for each slot is required. A bundle without slots therefore accepts
// only an empty selection.
bool ShopServer::ValidSelections(const Bundle& bundle, const std::vector<int>& selections) {
  if (selections.size() != bundle.slots.size()) return false;
  for (std::size_t s = 0; s < selections.size(); ++s) {
    if (selections[s] < 0 || static_cast<std::size_t>(selections[s]) >= bundle.slots[s].size())
      return false;
  }
  return true;
}

// Built from the delivery's id and not the bundle's, so bundles that share a delivery share one
// stored row and one schedule.
std::string ShopServer::DeliveryKey(const Bundle& bundle) {
  return "delivery_" + bundle.dailyDeliveryId;
}

// The start is stored as the number of whole UTC days since 1970, the same count Deliver subtracts
// from. A delivery bought late in the evening has its second day due right after midnight.
std::string ShopServer::DeliveryStart(std::int64_t nowUnix) {
  return std::to_string(nowUnix / 86400);
}

namespace {

const PlayerStore::ShopBuyRow* DeliveryRow(const std::vector<PlayerStore::ShopBuyRow>& buys,
                                           const ShopServer::Bundle& bundle) {
  // Without this test all bundles lacking a delivery id would share the key "delivery_".
  if (bundle.dailyDeliveryId.empty()) return nullptr;
  const std::string key = ShopServer::DeliveryKey(bundle);
  for (const PlayerStore::ShopBuyRow& row : buys) {
    if (row.product == key) return &row;
  }
  return nullptr;
}

}  // namespace

long long ShopServer::DeliveredDays(const std::vector<PlayerStore::ShopBuyRow>& buys,
                                    const Bundle& bundle) {
  const PlayerStore::ShopBuyRow* row = DeliveryRow(buys, bundle);
  return row ? row->count : 0;
}

bool ShopServer::IsDelivering(const std::vector<PlayerStore::ShopBuyRow>& buys, const Bundle& bundle) {
  const long long delivered = DeliveredDays(buys, bundle);
  // Needs at least one day handed out, so a row with a count of 0 is no running delivery. With 7
  // days, counts 1 to 6 are running; at 7 it is over and BundleOnSale offers the bundle again.
  return delivered > 0 && delivered < bundle.durationDays;
}

void ShopServer::Deliver(ServerContext& context, const std::string& playerId) {
  const std::vector<Bundle> bundles = ReadBundles(context.documents);
  // Most of the work is saved here when the document has no deliveries at all, since no change to
  // the player's record is begun.
  if (std::none_of(bundles.begin(), bundles.end(), [](const Bundle& b) { return b.durationDays > 0; }))
    return;
  const std::int64_t today = context.NowUnix() / 86400;
  context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>&) -> std::optional<PlayerStore::ShopChange> {
        PlayerStore::ShopChange change;
        std::set<std::string> seen;
        for (const Bundle& b : bundles) {
          const PlayerStore::ShopBuyRow* row = DeliveryRow(buys, b);
          // Two bundles of one delivery share its schedule: handed out once.
          if (row == nullptr || !seen.insert(row->product).second || !IsDelivering(buys, b)) continue;
          std::int64_t start = 0;
          try {
            start = std::stoll(row->period);
          } catch (const std::exception&) {
            platform::LogError(kLog, "a delivery without a start day: " + row->product);
            continue;
          }
          // The start day counts as the first, hence the + 1, and the upper limit lets days missed
          // near the end still be paid later. With start 20000, 7 days, 2 handed out and today
          // 20004, due is 5 and three days are paid; on day 20030 due is 7.
          const long long due =
              std::clamp<long long>(today - start + 1, 0, static_cast<long long>(b.durationDays));
          // Nothing is due twice on one day, and if the clock goes back, days already handed out
          // are neither taken back nor repeated.
          if (due <= row->count) continue;
          Grant grant;
          for (long long d = row->count; d < due; ++d) grant.AddRewardString(b.rewardString);
          for (const auto& [key, amount] : grant.counters) change.counterDeltas[key] += amount;
          // Writes the number of days added and not the new total, as purchases write 1, and keeps
          // the start day as the period, since the next call works out the days due from it.
          change.buys.push_back({row->product, row->period, due - row->count});
        }
        // On most visits nothing is due, and then nothing is written.
        if (change.buys.empty()) return std::nullopt;
        return change;
      });
}

std::string ShopServer::BuyKey(IAPItem item, const std::string& bundleId) {
  // Bundles are counted by their id and not by their store product, so two bundles sold through
  // the same product have separate limits. Diamond packs have no bundle id and are counted by
  // product.
  return bundleId.empty() ? "iap_" + std::string(EnumName(item)) : "bundle_" + bundleId;
}

long long ShopServer::BuyCount(const std::vector<PlayerStore::ShopBuyRow>& buys,
                               const std::string& product, const std::string& period) {
  for (const PlayerStore::ShopBuyRow& row : buys) {
    // A product has a single row that counts for its latest period, so a row of another period
    // means 0. Three chests bought yesterday read as 0 for today without anything having to be
    // reset.
    if (row.product == product) return row.period == period ? row.count : 0;
  }
  return 0;
}

// Decides whether a store purchase may still be granted. Both the id and the store product must
// fit, so a cheap product cannot be paired with the id of a dearer bundle.
std::optional<ShopServer::Bundle> ShopServer::BundleOnSale(
    ServerContext& context, const std::string& bundleId, IAPItem item,
    const std::vector<PlayerStore::ShopBuyRow>& buys) {
  for (const Bundle& b : ReadBundles(context.documents)) {
    if (b.id != bundleId || b.item != item) continue;
    // The holiday event's bundles are sold only while an event runs.
    if (b.hideIfHolidayEventIsNotActive && !RunningHolidayEvent(context)) return std::nullopt;
    if (IsMinigameBundle(b.id)) {
      const std::vector<EventShop> shops = RunningEventShops(context);
      if (std::none_of(shops.begin(), shops.end(),
                       [&](const EventShop& shop) { return SellsBundle(shop, b); })) {
        return std::nullopt;
      }
    }
    // A limit of 0 means unlimited, here and in the lists.
    if (b.maxBuys > 0 && BuyCount(buys, BuyKey(item, bundleId)) >= b.maxBuys) return std::nullopt;
    // One schedule per delivery: it is sold again once it has handed out every day.
    if (IsDelivering(buys, b)) return std::nullopt;
    return b;
  }
  return std::nullopt;
}

std::optional<HolidayServer::CurrentEventInfo> ShopServer::RunningHolidayEvent(ServerContext& context) {
  const std::int64_t now = context.NowUnix();
  std::optional<HolidayServer::CurrentEventInfo> event = HolidayServer::CurrentEvent(context, now);
  // The event found may be one that has not begun or is already over, so the times are tested
  // here. The start belongs to the event and the end does not.
  if (!event || now < event->startAt || now >= event->endAt) return std::nullopt;
  return event;
}

std::optional<ShopServer::EventShop> ShopServer::RunningEventShop(ServerContext& context,
                                                                  const std::string& panel,
                                                                  const std::string& event) {
  for (const EventShop& shop : RunningEventShops(context)) {
    if (shop.panel == panel && shop.event == event) return shop;
  }
  return std::nullopt;
}

// Collects the shops in one form, whichever kind of event stands behind them, so that SellsBundle
// and the claim of free bundles need not tell them apart. The holiday shop comes first when one
// runs.
std::vector<ShopServer::EventShop> ShopServer::RunningEventShops(ServerContext& context) {
  std::vector<EventShop> shops;
  if (std::optional<HolidayServer::CurrentEventInfo> holiday = RunningHolidayEvent(context)) {
    shops.push_back({"holiday_event", holiday->type, holiday->id, holiday->endAt});
  }
  const std::int64_t now = context.NowUnix();
  context.players.ReadSeasons([&](SqlSession& session) {
    for (const SeasonTables::Minigame& m : SeasonTables::ListedMinigames(session, now)) {
      // The list may hold minigames that are not running at this moment, and only those between
      // start and end have a shop.
      if (now >= m.startAt && now < m.endAt) shops.push_back({"minigame", m.type, m.id, m.endAt});
    }
  });
  return shops;
}

bool ShopServer::SellsBundle(const EventShop& shop, const Bundle& bundle) {
  // The holiday shop sells exactly the bundles that are hidden outside an event, whatever the
  // holiday's type; a minigame's shop sells only its own rows of the table.
  if (shop.panel == "holiday_event") return bundle.hideIfHolidayEventIsNotActive;
  if (shop.panel != "minigame") return false;
  for (const MinigameBundle& m : kMinigameBundles) {
    if (shop.event == m.minigame && bundle.id == m.bundleId) return true;
  }
  return false;
}

bool ShopServer::IsMinigameBundle(const std::string& bundleId) {
  for (const MinigameBundle& m : kMinigameBundles) {
    if (bundleId == m.bundleId) return true;
  }
  return false;
}

// A separate prefix keeps free claims apart from purchases, whose keys start with "bundle_", as
// the two are counted over different periods.
std::string ShopServer::FreeClaimKey(const Bundle& bundle) {
  return "free_" + bundle.id;
}

std::string ShopServer::TierName(double usdSpent) {
  // The lower limits belong to the tier: 9.99 is LowTier, 10 is MediumTier and 100 is HighTier.
  if (usdSpent >= 100) return "HighTier";
  if (usdSpent >= 10) return "MediumTier";
  return "LowTier";
}

// Puts the whole shop page together from one read of the purchase rows. It stores nothing, so ids
// and prices are worked out again by Purchase, and both have to use the same helpers to agree.
Json ShopServer::ShopList(ServerContext& context, const std::string& playerId) {
  const std::vector<PlayerStore::ShopBuyRow> buys = context.players.ShopBuys(playerId);
  const PlayerStore::ShopRecord record = context.players.Shop(playerId);
  const std::int64_t now = context.NowUnix();
  const std::string day = Day(now);
  // The next UTC midnight. Exactly at midnight the remainder is 0 and the result is a full day
  // ahead, so the list never carries an expiry that has already passed.
  const std::int64_t midnight = now - now % 86400 + 86400;
  Json list = Json::object();

  Json iap = {{"iap_tier", TierName(record.usdSpent)}};
  Json packs = Json::array();
  Json iapBuys = Json::object();
  for (int v = 1; v <= 6; ++v) {
    const IAPItem item = static_cast<IAPItem>(v);
    const long long bought = BuyCount(buys, BuyKey(item, ""));
    const std::string uuid = "iap_" + std::string(EnumName(item));
    packs.push_back({{"product_type", "iap"},
                     {"uuid", uuid},
                     {"item_type", "diamonds"},
                     {"item_id", std::string(EnumName(item))},
                     {"item_count", ShopServer::PackDiamonds(context, item, bought)},
                     {"cost_type", "iap"},
                     {"cost_iap_id", std::string(EnumName(item))}});
    iapBuys[uuid] = bought;
  }
  iap["products"] = packs;
  iap["buy_counts"] = iapBuys;
  list["section_iap"] = iap;

  Json special = Json::array(), delivery = Json::array();
  for (const Bundle& b : ReadBundles(context.documents)) {
    // The event shops' bundles are sold in their events' pages only.
    if (b.hideIfHolidayEventIsNotActive || b.free || IsMinigameBundle(b.id)) continue;
    const long long bought = BuyCount(buys, BuyKey(b.item, b.id));
    // A bundle bought up to its limit leaves the list altogether; one with a limit of 0 stays for
    // good.
    if (b.maxBuys > 0 && bought >= b.maxBuys) continue;
    switch (PlacementOf(b)) {
      case Placement::Special: special.push_back(BundleProduct(b, "special_bundle", bought)); break;
      case Placement::DailyDelivery: delivery.push_back(DeliveryProduct(b, bought, buys)); break;
      // These bundles have a page of their own, filled by ServerBundles, and are left out here so
      // that they do not appear twice.
      case Placement::Server: break;
    }
  }
  list["section_special_bundle"] = {{"products", special}};
  // The next day's delivery is handed out at the first shop list after midnight.
  list["section_daily_delivery"] = {{"products", delivery}, {"expire_time", FormatIsoUnixTime(midnight)}};

  Json deals = Json::array();
  Json dealBuys = Json::object();
  const std::vector<const Deal*> drawn = DealsOf(context, playerId, day);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Deal& d = *drawn[i];
    const std::string uuid = DealUuid(day, i);
    deals.push_back({{"product_type", "daily_deal"},
                     {"uuid", uuid},
                     {"item_type", d.itemType},
                     {"item_id", d.itemId},
                     {"item_count", d.count},
                     {"cost_type", d.costType},
                     {"cost_amount", d.cost},
                     {"max_buy_count", 1}});
    // Counted within today, so each value is 0 or 1 and tells the device which of the day's deals
    // are already bought.
    dealBuys[uuid] = BuyCount(buys, uuid, day);
  }
  list["section_daily_deals"] = {{"products", deals},
                                 {"buy_counts", dealBuys},
                                 {"expire_time", FormatIsoUnixTime(midnight)},
                                 {"refresh_at_expire", true}};

  Json chests = Json::array();
  for (const Chest& c : ChestsOnSale(context, playerId)) {
    chests.push_back({{"product_type", "chest"},
                      {"uuid", "chest_" + c.id},
                      {"item_type", c.id == kMysteryChest ? "mystery_chest" : "chest"},
                      {"item_id", c.id},
                      {"cost_type", c.id == kMysteryChest ? "chest_token" : "diamonds"},
                      {"cost_amount", c.cost}});
  }
  list["section_chests"] = {{"products", chests}};

  Json socials = Json::array();
  for (const Social& s : kSocials) {
    // A claimed page disappears from the list. The key must match the one SocialReward writes, or
    // the page would stay on show after the claim.
    if (BuyCount(buys, std::string("social_") + s.id) > 0) continue;
    socials.push_back({{"product_type", "social"},
                       {"uuid", std::string("social_") + s.id},
                       {"item_type", "social"},
                       {"item_id", s.id},
                       {"cost_type", "free"}});
  }
  list["section_social"] = {{"products", socials}};
  list["section_ad_chests"] = FairyRecords::AdChestSection(context, playerId);

  // No offer: null, which takes a stale one off the device's home screen.
  list["section_complete_set_offer"] = nullptr;
  // The price and pieces shown are those of this moment. BuyCompleteSet works them out again, so
  // the player may pay less than shown after finding a piece in between.
  if (std::optional<CompleteSetOffer> offer =
          RunningCompleteSetOffer(context, buys, context.players.Equipment(playerId))) {
    Json pieces = Json::array();
    for (const std::string& piece : offer->pieces) pieces.push_back(piece);
    list["section_complete_set_offer"] = {
        {"products", Json::array({{{"product_type", "complete_set_offer"},
                                   {"uuid", CompleteSetKey(offer->set)},
                                   {"bundle_id", "COMPLETE_EQUIPMENT_SET"},
                                   {"item_id", offer->set},
                                   {"item_type", "equipment"},
                                   {"equipments", pieces},
                                   {"cost_type", "diamonds"},
                                   {"cost_amount", offer->cost},
                                   {"buy_count", 0},
                                   {"max_buy_count", 1},
                                   {"expire_time", FormatIsoUnixTime(offer->expiresAt)}}})}};
  }
  return list;
}

std::string ShopServer::CompleteSetKey(const std::string& set) {
  // An empty set gives the bare prefix, which the two functions below use to recognise such rows
  // and to cut the set's name out of them.
  return "complete_set_" + set;
}

std::optional<ShopServer::CompleteSetOffer> ShopServer::RunningCompleteSetOffer(
    ServerContext& context, const std::vector<PlayerStore::ShopBuyRow>& buys,
    const PlayerStore::EquipmentState& equipment) {
  const std::string prefix = CompleteSetKey("");
  const std::int64_t now = context.NowUnix();
  // Held between one hour and thirty days. The length is not stored with the offer, so changing
  // the variable also moves the end of offers that are already running.
  const double hours = std::clamp(Var(context, "completeSetOfferHours", 24), 1.0, 720.0);
  const std::int64_t length = static_cast<std::int64_t>(hours * 3600);
  const long long perPiece = Whole(Var(context, "completeSetOfferPieceDiamonds", 300));
  for (const PlayerStore::ShopBuyRow& row : buys) {
    // A count of 0 marks an offer that was made but not bought; any other count means sold.
    if (row.product.rfind(prefix, 0) != 0 || row.count != 0) continue;
    std::int64_t start = 0;
    try {
      start = std::stoll(row.period);
    } catch (const std::exception&) {
      platform::LogError(kLog, "a complete-the-set offer without a start: " + row.product);
      continue;
    }
    CompleteSetOffer offer;
    offer.set = row.product.substr(prefix.size());
    offer.period = row.period;
    offer.expiresAt = start + length;
    // The offer ends at expiresAt itself. A set with an entry in setDates counts as done and is
    // not offered, and the same goes for one without missing pieces just below.
    if (now >= offer.expiresAt || equipment.setDates.count(offer.set)) continue;
    offer.pieces = EquipmentServer::MissingPieces(context, equipment, offer.set);
    if (offer.pieces.empty()) continue;
    // The price is per missing piece: two missing at 300 each cost 600. At least 1 is asked, so a
    // variable set to 0 does not give the pieces away.
    offer.cost = std::max(1LL, perPiece * static_cast<long long>(offer.pieces.size()));
    return offer;
  }
  return std::nullopt;
}

// Starts at most one offer at a time and each set only once in the life of an account. An expired
// or bought offer keeps its row, and that row is what stops the set from being offered again.
void ShopServer::StartCompleteSetOffer(ServerContext& context, const std::string& playerId) {
  const std::string prefix = CompleteSetKey("");
  context.players.ChangeShopWithEquipment(
      playerId, "",
      [&](const PlayerStore::ShopRecord&, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>&, const std::map<std::string, double>&,
          const PlayerStore::EquipmentState& equipment) -> ShopItemsChange {
        if (RunningCompleteSetOffer(context, buys, equipment)) return std::nullopt;
        std::set<std::string> offered;
        for (const PlayerStore::ShopBuyRow& row : buys) {
          if (row.product.rfind(prefix, 0) == 0) offered.insert(row.product.substr(prefix.size()));
        }
        const std::optional<EquipmentServer::UnfinishedSet> set =
            EquipmentServer::NewestUnfinishedLegendarySet(context, equipment, offered);
        if (!set) return std::nullopt;
        PlayerStore::ShopChange change;
        // The start time goes into the period and the count stays 0. Both are needed: the time
        // gives the expiry, and the 0 tells an open offer from a bought one.
        change.buys.push_back({CompleteSetKey(set->set), std::to_string(context.NowUnix()), 0});
        return std::make_pair(std::move(change), std::nullopt);
      });
}

Json ShopServer::ScheduledPromos(std::int64_t nowUnix) {
  // Built key by key: a braced list of pairs copies each part twice over, in every sync.
  Json promos = Json::array();
  promos.get_ref<Json::array_t&>().reserve(std::size(kPromos));
  for (const Promo& promo : kPromos) {
    const auto [start, end] = PromoOccurrence(promo, nowUnix);
    // The reference stays valid because the array's space was reserved beforehand and the entry is
    // finished before the next one is added.
    Json& entry = promos.emplace_back(Json::object());
    entry.get_ref<Json::object_t&>().reserve(5);
    entry["promo_type"] = promo.promoType;
    entry["start_date"] = FormatIsoUnixTime(start);
    entry["client_end_date"] = FormatIsoUnixTime(end);
    entry["multiplier"] = promo.multiplier;
    entry["additive"] = promo.additive;
  }
  return promos;
}

// Gives the number a gold crate pays for one kind, given its normal count. Outside promotions, and
// for kinds the running one does not raise, the count comes back unchanged.
long long ShopServer::GoldCrateCount(std::int64_t nowUnix, const std::string& rewardKind,
                                     long long count) {
  // The device shows the first running gold-chest promotion, whatever its kind.
  for (const Promo& promo : kPromos) {
    const auto [start, end] = PromoOccurrence(promo, nowUnix);
    if (nowUnix < start || nowUnix > end) continue;
    if (rewardKind != promo.rewardKind) return count;
    const float n = static_cast<float>(count);
    // A factor cannot raise a count of 0, but an additive promotion can: a crate without shards
    // gives 50 while the shards promotion runs.
    const float boosted = promo.multiplier > 1 ? static_cast<float>(promo.multiplier) * n
                                               : static_cast<float>(promo.additive) + n;
    // With the usual rounding mode halves go to the even number, so 3 relic packs at 1.5 give 4.5
    // and pay 4, while 5 give 7.5 and pay 8. Rounding halves up here would change the first of
    // these.
    return std::max(0LL, static_cast<long long>(std::nearbyint(boosted)));
  }
  return count;
}

std::vector<ShopServer::VaultPrestige> ShopServer::VaultPrestiges(ServerContext& context,
                                                                 const std::string& playerId) {
  std::vector<VaultPrestige> out;
  context.players.ReadSeasons([&](SqlSession& session) {
    // Emptied at the start of the callback, so the list stays correct even if the callback is run
    // more than once.
    out.clear();
    SqlStatement log = session.Use(
        "SELECT prestiged_at, stage, previous_max_stage FROM player_prestige_log "
        "WHERE player_id = ?1 ORDER BY prestiged_at");
    log.Bind(1, playerId);
    while (log.Step()) out.push_back({log.ColumnDouble(0), log.ColumnInt(1), log.ColumnInt(2)});
  });
  return out;
}

// Works out the vault's content from the log of prestiges instead of keeping a counter. A claim
// needs no reset: it moves cooldownEnd forward, and the prestiges before that no longer count.
ShopServer::Vault ShopServer::VaultOf(ServerContext& context,
                                      const std::vector<VaultPrestige>& prestiges,
                                      const std::vector<PlayerStore::ShopBuyRow>& buys) {
  Vault vault;
  std::int64_t lastClaim = 0;
  for (const PlayerStore::ShopBuyRow& row : buys) {
    if (row.product != kVaultClaims) continue;
    // Each claim keeps its time as the period, and the latest readable one counts.
    if (const auto at = DecimalNumber::Parse(row.period)) {
      lastClaim = std::max(lastClaim, static_cast<std::int64_t>(*at));
    }
  }
  if (lastClaim > 0) {
    vault.cooldownEnd =
        lastClaim + static_cast<std::int64_t>(Var(context, "DiamondVaultOfferCooldown", 259200));
  }
  const long long increment = static_cast<long long>(Var(context, "DiamondVaultIncrement", 25));
  const long long most = static_cast<long long>(Var(context, "DiamondVaultMaxCount", 1000));
  const float share = static_cast<float>(Var(context, "DiamondVaultPrestigeStatePercent", 0.98));
  for (const VaultPrestige& p : prestiges) {
    // Prestiges made during the cooldown add nothing, not even after it has ended. By default it
    // lasts 259200 s, three days from the claim.
    if (p.at < static_cast<double>(vault.cooldownEnd) || vault.count >= most) continue;
    const auto needed =
        static_cast<std::int64_t>(std::floor(share * static_cast<float>(p.bestBefore)));
    // A prestige fills the vault only when it comes close to the best stage before it: with a best
    // of 1000 and a share of 0.98 it must reach 980. Each adds 25, so 40 of them fill the default
    // limit of 1000. The first prestige, with no best stage before it, counts too.
    if (needed <= p.stage) vault.count = std::min(most, vault.count + increment);
  }
  return vault;
}

Json ShopServer::ServerBundles(ServerContext& context, const std::string& playerId) {
  const std::vector<PlayerStore::ShopBuyRow> buys = context.players.ShopBuys(playerId);
  Json products = Json::array();
  double vault = 0;
  for (const Bundle& b : ReadBundles(context.documents)) {
    if (PlacementOf(b) != Placement::Server || b.hideIfHolidayEventIsNotActive || b.free ||
        IsMinigameBundle(b.id)) {
      continue;
    }
    const long long bought = BuyCount(buys, BuyKey(b.item, b.id));
    if (b.maxBuys > 0 && bought >= b.maxBuys) continue;
    Json product = BundleProduct(b, "server_bundle", bought);
    product["home_screen"] = true;
    if (b.item == IAPItem::diamondvault) {
      // The prestige log is read only when the vault's bundle is on sale. The same number then
      // goes into the product and into the section.
      const Vault kept = VaultOf(context, VaultPrestiges(context, playerId), buys);
      vault = static_cast<double>(kept.count);
      product["vault_count"] = kept.count;
      product["diamond_number"] = kept.count;
      if (kept.cooldownEnd > 0) product["cool_down_expire_time"] = FormatUnixTime(kept.cooldownEnd);
    }
    products.push_back(product);
  }
  return {{"section_server_bundle", {{"products", products}, {"vault_count", vault}}}};
}

// Adds the stored shop state to a sync reply. The three saved texts are parsed without exceptions,
// so a damaged one does not make the whole sync fail.
void ShopServer::AddSyncKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  const PlayerStore::ShopRecord record = context.players.Shop(playerId);
  reply["vip_points"] = record.vipPoints;
  reply["total_usd_spent"] = record.usdSpent;
  Json seen = Json::parse(record.popupsSeen, nullptr, false);
  // A text that does not parse to a list is sent as an empty list, so the device always finds the
  // key with the type it expects.
  reply["vipPopupsSeen"] = seen.is_array() ? seen : Json::array();
  Json save = Json::parse(record.iapSave, nullptr, false);
  // Unlike the two others this key is left out when there is nothing saved, so an empty server
  // copy does not reach the device as if it were its save.
  if (save.is_object() && !save.empty()) reply["iapSaveDict"] = save;
  Json selections = Json::parse(record.selections, nullptr, false);
  reply["bundleIdToSelectionsMap"] = selections.is_object() ? selections : Json::object();
  reply["scheduled_promos"] = ScheduledPromos(context.NowUnix());
  reply["shop_bundle_reset"] = record.bundleReset;
}

// Stores the device's own copies of three shop states, which AddSyncKeys later hands back. Nothing
// here is paid out or used as a balance. Each is judged on its own, so an unreadable one leaves
// its stored copy as it was and does not hold up the others.
void ShopServer::KeepDeviceCopies(ServerContext& context, const std::string& playerId,
                                  const Json& body) {
  auto text = [&](const char* key, auto check) -> std::optional<std::string> {
    if (!body.contains(key)) return std::nullopt;
    Json value = body[key];
    // The value may come as JSON or as a string that holds JSON, and both end up stored in the
    // same form. Text that does not parse yields a discarded value, which fails the check after
    // it.
    if (value.is_string()) value = Json::parse(value.get<std::string>(), nullptr, false);
    if (!check(value)) return std::nullopt;
    std::string dumped = value.dump();
    // A copy is small; a huge one is refused rather than kept.
    if (dumped.size() > 64 * 1024) return std::nullopt;
    return dumped;
  };
  const auto isObject = [](const Json& v) { return v.is_object(); };
  const auto isIntList = [](const Json& v) {
    return v.is_array() &&
           std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number_integer(); });
  };
  const std::optional<std::string> save = text("iapSaveDict", isObject);
  const std::optional<std::string> seen = text("vipPopupsSeen", isIntList);
  const std::optional<std::string> selections = text("bundleIdToSelectionsMap", isObject);
  // Syncs that carry none of the three do not begin a change to the record.
  if (!save && !seen && !selections) return;
  context.players.ChangeShop(
      playerId, "",
      [&](const PlayerStore::ShopRecord& stored, const std::vector<PlayerStore::ShopBuyRow>&,
          const std::optional<PlayerStore::ReceiptRow>&,
          const std::map<std::string, double>&) -> std::optional<PlayerStore::ShopChange> {
        PlayerStore::ShopChange change;
        // Starts from the stored record and replaces only what came in. Building a new record
        // instead would wipe the spending total, the points and the other fields kept beside these
        // copies.
        change.shop = stored;
        if (save) change.shop->iapSave = *save;
        if (seen) change.shop->popupsSeen = *seen;
        if (selections) change.shop->selections = *selections;
        return change;
      });
}

// Declared ahead because the registration on the next line names the function before its
// definition.
void AddShopEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Shop, AddShopEndpoints);

void AddShopEndpoints(EndpointTable& table, ServerContext& context) {
  // All handlers read request.player without testing it, so they may only be registered through a
  // helper that lets signed-in players through.
  SignedInPosts add(table, context);
  add("/shop/list", ShopListEndpoint);
  add("/shop/server_bundles", ServerBundlesEndpoint);
  add("/shop/purchase", Purchase);
  add("/shop/social_reward", SocialReward);
  add("/shop/bundle_panel/list", EventShopList);
  add("/shop/bundle_panel/reward", EventShopReward);
}
