#pragma once
// The shop as the server decides it for one player: the sections and products of "/shop/list"
// and "/shop/server_bundles", priced from the server's own documents ("ShopBundleInfo",
// "ShopDisplayInfo", "ServerVarsInfo") and its own buy counts, and the grants of what is bought.
// The endpoints of the shop and of store purchases share it; nothing here trusts a count or a
// price a client sends.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/net/Json.h"

class DocumentStore;
struct ServerContext;

namespace ShopServer {

// One row of "ShopBundleInfo" as the server grants it.
struct Bundle {
  std::string id;
  IAPItem item = IAPItem::None;
  int maxBuys = 0;  // 0: no limit
  std::string dailyDeliveryId;
  int durationDays = 0;  // a daily delivery's days, its reward string handed out once a day
  bool showPopup = false;
  bool hideIfHolidayEventIsNotActive = false;
  // ProductCode "free": no store product; claimed in an event shop, once per event.
  bool free = false;
  long long diamonds = 0, shards = 0, relicPacks = 0, perkSets = 0, clanCrates = 0,
            skillPoints = 0;
  std::string rewardString;
  // Per slot, the reward strings a player may choose from.
  std::vector<std::vector<std::string>> slots;
};

// One row of "ShopDisplayInfo".
struct Chest {
  std::string id;
  int type = 0;
  int cost = 0;
  int unlockByStage = 0;
  std::map<std::string, long long> counts;  // content column -> count
};

// Where a bundle is offered, by its store item.
enum class Placement { Special, DailyDelivery, Server };
Placement PlacementOf(const Bundle& bundle);

std::vector<Bundle> ReadBundles(DocumentStore& documents);
std::vector<Chest> ReadChests(DocumentStore& documents);

// What the server grants: counter amounts and the reward items the client shows and credits.
struct Grant {
  std::map<std::string, double> counters;
  platform::Json rewards = platform::Json::array();
  // Equipment sets whose pieces are granted ("EquipmentSet:FireTribe"): they are items of the
  // backpack, put there by the purchase's own transaction.
  std::vector<std::string> equipmentSets;
  void Diamonds(long long amount);
  void Add(const std::string& rewardType, long long amount);  // a kind of a reward string
  // Every kind of a reward string ("Diamonds:10;SkillPoint:1"); an entry without a whole amount
  // is logged and left out.
  void AddRewardString(const std::string& rewardString);
};

// The diamonds a pack pays at its next purchase, after `buyCount` earlier ones.
long long PackDiamonds(ServerContext& context, IAPItem item, long long buyCount);

// The relics one relic pack of the shop is worth for the player.
double RelicPack(ServerContext& context, const std::string& playerId);

// The contents of a bundle, with the chosen slot rewards.
Grant BundleGrant(ServerContext& context, const std::string& playerId, const Bundle& bundle,
                  const std::vector<int>& selections);

// The player's bundle on sale under `bundleId` for `item`: none when no such bundle is on
// sale to them, or its limit is reached.
std::optional<Bundle> BundleOnSale(ServerContext& context, const std::string& bundleId,
                                   IAPItem item, const std::vector<PlayerStore::ShopBuyRow>& buys);
// Whether `selections` picks one reward in range for every slot of `bundle`.
bool ValidSelections(const Bundle& bundle, const std::vector<int>& selections);

// A daily delivery's schedule is kept as a buy row: the period is the UTC day it started (days
// since 1970, as text), the count the days handed out so far.
std::string DeliveryKey(const Bundle& bundle);
std::string DeliveryStart(std::int64_t nowUnix);
// The days a delivery has handed out (0 for none), and whether it still runs.
long long DeliveredDays(const std::vector<PlayerStore::ShopBuyRow>& buys, const Bundle& bundle);
bool IsDelivering(const std::vector<PlayerStore::ShopBuyRow>& buys, const Bundle& bundle);
// Hands out every day that has come of the player's running deliveries, in one transaction.
void Deliver(ServerContext& context, const std::string& playerId);

// The key under which purchases of a store item or bundle are counted.
std::string BuyKey(IAPItem item, const std::string& bundleId);
long long BuyCount(const std::vector<PlayerStore::ShopBuyRow>& buys, const std::string& product,
                   const std::string& period = "");

// The complete-the-set offer: the pieces the player never owned of one of their unfinished
// sets, sold once for diamonds until it expires. Each set is offered once; the offer is kept as
// the buy row "complete_set_<set>", its period the unix second it started, its count 1 once
// bought. The pieces and the price follow the equipment as it is when asked.
struct CompleteSetOffer {
  std::string set;
  std::string period;
  std::vector<std::string> pieces;
  long long cost = 0;
  std::int64_t expiresAt = 0;
};
std::string CompleteSetKey(const std::string& set);
std::optional<CompleteSetOffer> RunningCompleteSetOffer(
    ServerContext& context, const std::vector<PlayerStore::ShopBuyRow>& buys,
    const PlayerStore::EquipmentState& equipment);
// Starts an offer for the set of the newest legendary piece not complete yet, when none runs
// and that set was never offered, in one transaction.
void StartCompleteSetOffer(ServerContext& context, const std::string& playerId);

// The gold-chest promotions: for each scheduled row, the occurrence running now or else the
// next one, in the schedule's order ("promo_type", "start_date", "client_end_date",
// "multiplier", "additive").
platform::Json ScheduledPromos(std::int64_t nowUnix);
// A content count of a gold crate bought at `nowUnix`, the first running promotion of its
// reward kind applied ("SkillPoint", "Relics", "EquipmentShards").
long long GoldCrateCount(std::int64_t nowUnix, const std::string& rewardKind, long long count);

// The sections of "/shop/list" for the player, the chests those of their believed best stage.
platform::Json ShopList(ServerContext& context, const std::string& playerId);
// "/shop/server_bundles": the home-screen bundles.
platform::Json ServerBundles(ServerContext& context, const std::string& playerId);

// The diamond vault as the server keeps it: every prestige since the cooldown of the last vault
// purchase that reached DiamondVaultPrestigeStatePercent of the best stage before it adds
// DiamondVaultIncrement diamonds, up to DiamondVaultMaxCount; a purchase pays the count and
// starts DiamondVaultOfferCooldown seconds in which the vault stays closed and grows not.
struct Vault {
  long long count = 0;
  std::int64_t cooldownEnd = 0;  // Unix seconds; 0 before any purchase
};
inline constexpr const char* kVaultClaims = "diamondvault:claimed";
struct VaultPrestige {
  double at = 0;
  std::int64_t stage = 0, bestBefore = 0;
};
// The player's prestiges, read outside any transaction of the player's (a purchase's).
std::vector<VaultPrestige> VaultPrestiges(ServerContext& context, const std::string& playerId);
Vault VaultOf(ServerContext& context, const std::vector<VaultPrestige>& prestiges,
              const std::vector<PlayerStore::ShopBuyRow>& buys);

// The purchase keys of the periodic sync: "vip_points", "vipPopupsSeen", "total_usd_spent",
// "iapSaveDict", "scheduled_promos", "shop_bundle_reset", "bundleIdToSelectionsMap".
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);
// The device's copies a sync body may carry ("iapSaveDict", "vipPopupsSeen",
// "bundleIdToSelectionsMap"), kept for a later load; never counts or balances.
void KeepDeviceCopies(ServerContext& context, const std::string& playerId,
                      const platform::Json& body);

// "LowTier", "MediumTier" or "HighTier" by the dollars spent.
std::string TierName(double usdSpent);

// The event shops: a holiday event's (panel "holiday_event", its type) sells the bundles marked
// for the holiday event, a minigame's (panel "minigame", its type) the bundles named for it; each
// only while its event runs, until its end.
struct EventShop {
  std::string panel, event;
  std::string eventId;  // the running event's id: a free product is claimed once per id
  std::int64_t endAt = 0;
};
// The shop of `panel` and `event` while its event runs; none otherwise.
std::optional<EventShop> RunningEventShop(ServerContext& context, const std::string& panel,
                                          const std::string& event);
// Every event shop running now.
std::vector<EventShop> RunningEventShops(ServerContext& context);
bool SellsBundle(const EventShop& shop, const Bundle& bundle);
// Whether a bundle belongs to a minigame's shop (and so to no other place).
bool IsMinigameBundle(const std::string& bundleId);
// The key a free product's claims are counted under, their period the event's id.
std::string FreeClaimKey(const Bundle& bundle);

// The holiday event in its running phase now; none before its start and from its end on.
std::optional<HolidayServer::CurrentEventInfo> RunningHolidayEvent(ServerContext& context);

}  // namespace ShopServer
