// Store purchases on the server: "/purchase/prevalidate" says whether a product is on sale to the
// player (a diamond pack, or a bundle under its limit with valid reward picks); "/purchase/
// validate" checks a receipt's signature, product and transaction and grants once per
// transaction: the diamonds or the bundle's contents from the server's documents, the dollars
// spent, the VIP points and the buy count, in one store transaction. A receipt sent again gets
// the answer its first validation gave, and grants nothing more; another account's receipt is
// refused. The receipts this server can check are the test store's, signed with its identity key.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/core/ReportedStages.h"
#include "platform/core/Log.h"
#include "platform/services/TestStoreBilling.h"

namespace {

constexpr const char* kLog = "purchases";
using Json = platform::Json;

// The chosen reward of each slot; none when the field is absent, a bad value refuses.
bool Selections(const Json& body, std::vector<int>& out) {
  out.clear();
  if (!body.contains("selection_bundle_indexes")) return true;
  const Json& list = body["selection_bundle_indexes"];
  if (!list.is_array() || list.size() > 16) return false;
  for (const Json& e : list) {
    if (!e.is_number_integer()) return false;
    const long long v = e.get<long long>();
    if (v < -1 || v > 1000) return false;
    out.push_back(static_cast<int>(v));
  }
  return true;
}

Json WithCounters(ServerContext& context, const std::string& playerId, Json reply) {
  const Json counters = PlayerCurrencies::CounterJson(context, playerId);
  for (const auto& [key, value] : counters.items()) reply[key] = value;
  const Json perks = PlayerSkills::Json(context, playerId);
  for (const auto& [key, value] : perks.items()) reply[key] = value;
  return reply;
}

// Whether the product may be bought by this player now.
bool OnSale(ServerContext& context, const std::string& playerId, IAPItem item,
            const std::string& bundleId, const std::vector<int>& selections) {
  if (item == IAPItem::None) return false;
  if (bundleId.empty()) return ShopFormulas::OnlyRewardsDiamonds(item);
  std::optional<ShopServer::Bundle> bundle =
      ShopServer::BundleOnSale(context, bundleId, item, context.players.ShopBuys(playerId));
  if (!bundle) return false;
  if (bundle->slots.empty()) return selections.empty();
  if (!ShopServer::ValidSelections(*bundle, selections)) return false;
  // A picked set the equipment documents lack could not be granted: refused before the store
  // is paid, not after.
  const ShopServer::Grant grant = ShopServer::BundleGrant(context, playerId, *bundle, selections);
  for (const std::string& set : grant.equipmentSets) {
    if (!EquipmentServer::HasSet(context, set)) {
      platform::LogError(kLog, "bundle " + bundleId + " offers the equipment set " + set +
                                   ", which the equipment documents do not hold");
      return false;
    }
  }
  return true;
}

EndpointReply Prevalidate(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> product = TextField(request.body, "product");
  std::optional<std::string> bundleId = TextField(request.body, "item_id");
  std::vector<int> selections;
  if (!product || !bundleId || !Selections(request.body, selections)) {
    return FailedReply({400, "product, item_id and selection_bundle_indexes must be well formed", {}});
  }
  const bool valid = OnSale(context, playerId, ShopFormulas::ItemFromProductIdentifier(*product), *bundleId, selections);
  if (!valid) platform::LogInfo(kLog, "prevalidation refused " + *product + " " + *bundleId);
  return {200, {{"valid", valid}}};
}

Json Refused(const std::string& why) {
  platform::LogWarning(kLog, "receipt refused: " + why);
  return {{"purchase_valid", false}, {"reason", why}};
}

EndpointReply Validate(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> product = TextField(request.body, "product");
  std::optional<std::string> receipt = TextField(request.body, "receipt");
  std::optional<std::string> signature = TextField(request.body, "signature");
  std::optional<std::string> bundleId = TextField(request.body, "item_id");
  std::vector<int> selections;
  if (!product || !receipt || !signature || !bundleId || !Selections(request.body, selections)) {
    return FailedReply({400, "product, receipt, signature and item_id must be texts", {}});
  }
  const IAPItem item = ShopFormulas::ItemFromProductIdentifier(*product);
  if (item == IAPItem::None) return {200, Refused("no such product: " + *product)};
  if (!platform::TestStoreBilling::Verify(*receipt, *signature, context.accounts.identityKey)) {
    return {200, Refused("the signature does not match the purchase data")};
  }
  const Json data = Json::parse(*receipt, nullptr, false);
  if (!data.is_object() || !data.contains("orderId") || !data["orderId"].is_string() ||
      data.value("productId", std::string()) != *product) {
    return {200, Refused("the purchase data does not name this product")};
  }
  const std::string transaction = data["orderId"].get<std::string>();
  if (transaction.empty() || transaction.size() > 200) return {200, Refused("no transaction id")};

  std::optional<ShopServer::Bundle> bundle;
  // A season pass is no bundle: what it grants is the holiday event's pass.
  if (!bundleId->empty() ||
      (!ShopFormulas::OnlyRewardsDiamonds(item) && !ShopFormulas::IsSeasonPass(item))) {
    // Paid at the store already: a bundle past its limit still pays, an unknown one does not.
    for (const ShopServer::Bundle& b : ShopServer::ReadBundles(context.documents)) {
      if (b.id == *bundleId && b.item == item) bundle = b;
    }
    if (!bundle) return {200, Refused("no bundle " + *bundleId + " sells " + *product)};
    if (!ShopServer::ValidSelections(*bundle, selections)) {
      // Unchosen or out-of-range slots take their first reward.
      selections.resize(bundle->slots.size(), 0);
      for (std::size_t s = 0; s < selections.size(); ++s) {
        if (selections[s] < 0 || static_cast<std::size_t>(selections[s]) >= bundle->slots[s].size())
          selections[s] = 0;
      }
    }
  }
  const int usdToVIP = static_cast<int>(PlayerCurrencies::ServerVar(context.documents, "usdToVIPPoints", 25));
  const std::string buyKey = ShopServer::BuyKey(item, bundle ? bundle->id : "");
  ShopServer::Grant grant;
  long long diamonds = 0;
  if (bundle && !ShopFormulas::OnlyRewardsDiamonds(item)) {
    grant = ShopServer::BundleGrant(context, playerId, *bundle, selections);
  }
  Json answer;
  const long long believed = context.players.Prestige(playerId).maxReportedStage;
  // The vault's prestiges, read before the purchase's transaction: one written in between is
  // paid by neither this purchase nor a later one, so the vault never pays a prestige twice.
  const std::vector<ShopServer::VaultPrestige> vaultPrestiges =
      item == IAPItem::diamondvault ? ShopServer::VaultPrestiges(context, playerId)
                                    : std::vector<ShopServer::VaultPrestige>{};
  // A season pass is the holiday event's, granted only from a purchase validated here, with it.
  const std::function<void(SqlSession&)> pass =
      HolidayServer::SeasonPassGrant(context, playerId, item);
  const bool granted = context.players.ChangeShopWithEquipment(
      playerId, transaction,
      [&](const PlayerStore::ShopRecord& stored, const std::vector<PlayerStore::ShopBuyRow>& buys,
          const std::optional<PlayerStore::ReceiptRow>& known, const std::map<std::string, double>&,
          const PlayerStore::EquipmentState& equipment)
          -> std::optional<std::pair<PlayerStore::ShopChange,
                                     std::optional<PlayerStore::EquipmentChange>>> {
        if (known) {
          if (known->playerId != playerId) {
            answer = Refused("transaction " + transaction + " belongs to another account");
          } else {
            answer = Json::parse(known->reply, nullptr, false);
            answer["replayed"] = true;
          }
          return std::nullopt;
        }
        PlayerStore::ShopChange change;
        change.grantsElsewhere = pass;
        if (ShopFormulas::OnlyRewardsDiamonds(item)) {
          if (item == IAPItem::diamondvault) {
            // The vault pays what it holds, and closes for its cooldown.
            diamonds = ShopServer::VaultOf(context, vaultPrestiges, buys).count;
            change.buys.push_back({ShopServer::kVaultClaims, std::to_string(context.NowUnix()), 1});
          } else {
            diamonds = ShopServer::PackDiamonds(context, item, ShopServer::BuyCount(buys, buyKey));
          }
          change.counterDeltas["diamond_received_server"] = static_cast<double>(diamonds);
        } else {
          change.counterDeltas = grant.counters;
        }
        PlayerStore::ShopRecord record = stored;
        record.vipPoints += ShopFormulas::VIPPoints(item, usdToVIP);
        record.usdSpent += ShopFormulas::DefaultPriceInUSD(item);
        record.purchaseCount += 1;
        change.shop = record;
        change.buys.push_back({buyKey, "", 1});
        if (bundle && bundle->durationDays > 0) {
          if (ShopServer::IsDelivering(buys, *bundle)) {
            // The store was paid while a schedule runs: the days it would hand out come at once.
            for (int d = 1; d < bundle->durationDays; ++d) {
              ShopServer::Grant more;
              more.AddRewardString(bundle->rewardString);
              for (const auto& [key, amount] : more.counters) change.counterDeltas[key] += amount;
            }
          } else {
            // The first day comes with the purchase, one more each day after.
            change.buys.push_back(
                {ShopServer::DeliveryKey(*bundle), ShopServer::DeliveryStart(context.NowUnix()), 1});
          }
        }
        std::optional<PlayerStore::EquipmentChange> items;
        Json rewards = ShopFormulas::OnlyRewardsDiamonds(item) ? Json::array() : grant.rewards;
        for (const std::string& set : grant.equipmentSets) {
          if (!items) items.emplace();
          std::optional<Json> pieces = EquipmentServer::AddSetPieces(
              context, *request.player, set, std::max(1LL, believed), equipment, *items);
          if (!pieces) {
            platform::LogError(kLog, "bundle " + bundle->id + " grants the equipment set " + set +
                                         ", which the equipment documents do not hold");
            continue;
          }
          for (const Json& piece : *pieces) rewards.push_back(piece);
        }
        if (items && items->items.empty()) items.reset();
        answer = {{"purchase_valid", true},
                  {"transaction_id", transaction},
                  {"product", *product},
                  {"diamonds_added", diamonds},
                  {"rewards", rewards},
                  {"vip_points", record.vipPoints},
                  {"total_usd_spent", record.usdSpent},
                  {"iap_purchase_count", record.purchaseCount}};
        Json seen = Json::parse(record.popupsSeen, nullptr, false);
        answer["vipPopupsSeen"] = seen.is_array() ? seen : Json::array();
        change.receipt = PlayerStore::ReceiptRow{transaction, playerId, *product, answer.dump()};
        return std::make_pair(std::move(change), std::move(items));
      });
  if (granted) {
    platform::LogInfo(kLog, "validated " + transaction + " (" + *product + ") for " + playerId);
  }
  if (!answer.is_object() || !answer.value("purchase_valid", false)) {
    return {200, answer.is_object() ? answer : Refused("the stored answer is unreadable")};
  }
  Json reply = WithCounters(context, playerId, answer);
  reply["list"] = ShopServer::ShopList(context, playerId);
  return {200, reply};
}

}  // namespace

void AddPurchaseEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Purchases, AddPurchaseEndpoints);

void AddPurchaseEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/purchase/prevalidate", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Prevalidate(context, r); });
  table.Add("POST", "/purchase/validate", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Validate(context, r); });
}
