// The skills' server side: using a perk (priced from the same "PerkInfo" document the client
// reads, paid from the credits or currencies this server has recorded) and equipping spells.
#include <algorithm>
#include <sstream>
#include <vector>

#include "localserver/events/ChallengeTournament.h"
#include "localserver/clan/ClanServer.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/economy/SkillTreeServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "skills";
// The stacks every player has; a talent of the confirmed tree may add one (MaxPerkStacks).
constexpr int kMaxPerkStacks = 3;

struct PerkName {
  const char* serverId;
  const char* documentId;
  const char* receivedKey;  // empty: the perk has no credits
};
constexpr PerkName kPerks[] = {
    {"make_it_rain", "MakeItRain", "make_it_rain_received"},
    {"mana_potion", "ManaPotion", "mana_potion_received_server"},
    {"doom", "Doom", "doom_received"},
    {"make_it_rain_clan", "ClanMakeItRain", "make_it_rain_clan_received"},
    {"power_of_swipe", "PowerOfSwipe", "power_of_swipe_received"},
    {"double_damage", "DoubleDamage", "double_damage_received"},
    {"video_all_damage", "VideoAllDamage", ""},
};

const PerkName* FindPerk(const std::string& serverId) {
  for (const PerkName& perk : kPerks) {
    if (serverId == perk.serverId) return &perk;
  }
  return nullptr;
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream stream(line);
  std::string cell;
  while (std::getline(stream, cell, ',')) {
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    cells.push_back(cell);
  }
  return cells;
}

struct PerkPrice {
  int cost = 0;
  int64_t seconds = 0;
};

// The perk's row of "PerkInfo"; none when the document or the row is missing or unreadable.
std::optional<PerkPrice> ReadPrice(DocumentStore& documents, const std::string& documentId) {
  std::optional<std::string> text = documents.Read("PerkInfo");
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::string line;
  if (!std::getline(lines, line)) return std::nullopt;
  const std::vector<std::string> header = SplitCsvLine(line);
  auto column = [&header](const char* name) {
    auto it = std::find(header.begin(), header.end(), name);
    return it == header.end() ? -1 : static_cast<int>(it - header.begin());
  };
  const int id = column("PerkID"), cost = column("BaseCost"), duration = column("Duration");
  if (id < 0 || cost < 0) return std::nullopt;
  while (std::getline(lines, line)) {
    const std::vector<std::string> cells = SplitCsvLine(line);
    if (static_cast<int>(cells.size()) <= std::max(id, cost) || cells[id] != documentId) continue;
    // Decimal only, and within what the counters can hold.
    auto number = [](const std::string& cell) -> std::optional<double> {
      std::optional<double> value = DecimalNumber::Parse(cell);
      if (!value || *value < 0 || *value > 2e9) return std::nullopt;
      return value;
    };
    std::optional<double> price = number(cells[cost]);
    if (!price) {
      platform::LogError(kLog, "PerkInfo: " + documentId + " has no readable BaseCost");
      return std::nullopt;
    }
    std::optional<double> seconds = 0.0;
    if (duration >= 0 && duration < static_cast<int>(cells.size())) {
      seconds = number(cells[duration]);
      if (!seconds) {
        platform::LogError(kLog, "PerkInfo: " + documentId + " has no readable Duration; using 0");
      }
    }
    return PerkPrice{static_cast<int>(*price), static_cast<int64_t>(seconds.value_or(0))};
  }
  return std::nullopt;
}

// A perk takes a fourth stack once the confirmed tree holds a talent whose row gives
// PerkMaxLevel, as the device's perk model allows it then.
int MaxPerkStacks(ServerContext& context, const std::string& playerId) {
  const bool extra = SkillTreeServer::HeldTalentBonusD(context, playerId, "PerkMaxLevel") > 0;
  return kMaxPerkStacks + (extra ? 1 : 0);
}

EndpointReply ActivatePerk(ServerContext& context, const EndpointRequest& request,
                           bool challenge) {
  auto perkId = TextField(request.body, "perk_id", "");
  if (!perkId) return FailedReply({400, "perk_id must be a text", {}});
  if (*perkId == "ship_crate" && !challenge) {
    // A crate a clanmate shared: spent once, from the server's own count.
    if (auto refusal = ClanServer::SpendCrate(context, *request.player)) {
      return FailedReply(*refusal);
    }
    platform::Json reply = PlayerCurrencies::CounterJson(context, request.player->playerId);
    ClanServer::AddCrateKeys(context, request.player->playerId, reply);
    return {200, reply};
  }
  const PerkName* perk = FindPerk(*perkId);
  if (!perk) return FailedReply({404, "no such perk", {}});
  std::optional<PerkPrice> price = ReadPrice(context.documents, perk->documentId);
  if (!price) return FailedReply({404, "the perk has no price", {}});
  const std::string& playerId = request.player->playerId;
  // The device's own diamond counters count only as far as the server can check them.
  if (!challenge) PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  PlayerStore::PerkUse use;
  use.perk = perk->serverId;
  use.receivedKey = *perk->receivedKey ? perk->receivedKey : std::string("none_received");
  use.diamondCost = price->cost;
  use.seconds = price->seconds;
  use.maxStacks = MaxPerkStacks(context, playerId);
  if (challenge) use.balanceKey = "challenge_currency";
  const PlayerStore::PerkUseResult result =
      context.players.UsePerk(playerId, use, context.NowUnix());
  if (result == PlayerStore::PerkUseResult::TooPoor) {
    return FailedReply({409, "not enough to pay for the perk", {}});
  }
  // The clan's make-it-rain drops a crate on every clanmate's ship.
  if (!challenge && std::string(perk->serverId) == "make_it_rain_clan") {
    ClanServer::ShareCrate(context, *request.player);
  }
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  const platform::Json skills = PlayerSkills::Json(context, playerId);
  for (const auto& [key, value] : skills.items()) reply[key] = value;
  if (challenge) {
    reply["current_currency"] =
        static_cast<long long>(context.players.Currencies(playerId)["challenge_currency"]);
  }
  return {200, reply};
}

// Only the skills a player can put on a button are kept, each once, in slot order.
constexpr const char* kEquippable[] = {"DualPet",        "BurstDamage",   "CritBoost",
                                       "HandOfMidas",    "TapBoost",      "HelperBoost",
                                       "ShadowClone",    "StreamOfBlades", "ThunderVolley",
                                       "TwilightFairy",  "GoldenMissile"};

EndpointReply EquipSpells(ServerContext& context, const EndpointRequest& request) {
  if (!request.body.contains("spells") || !request.body["spells"].is_object()) {
    return FailedReply({400, "spells must be an object of skill name to slot", {}});
  }
  std::vector<std::pair<std::string, long long>> slots;
  for (const auto& [name, slot] : request.body["spells"].items()) {
    // Clang before 16 cannot capture a structured binding.
    const std::string& spell = name;
    const bool known = std::any_of(std::begin(kEquippable), std::end(kEquippable),
                                   [&spell](const char* skill) { return spell == skill; });
    if (!known) return FailedReply({404, "no such spell: " + name, {}});
    if (!slot.is_number_integer() || slot.get<long long>() < 0 || slot.get<long long>() > 100) {
      return FailedReply({400, "the slot of " + name + " must be a whole number from 0", {}});
    }
    slots.emplace_back(name, slot.get<long long>());
  }
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  platform::Json stored = platform::Json::object();
  for (size_t i = 0; i < slots.size(); ++i) stored[slots[i].first] = static_cast<int>(i);
  context.players.SetEquippedSpells(request.player->playerId, stored.dump());
  platform::Json reply = platform::Json::object();
  reply["equipped_spells"] = stored;
  return {200, reply};
}

}  // namespace

namespace PlayerSkills {

platform::Json Json(ServerContext& context, const std::string& playerId) {
  platform::Json out = platform::Json::object();
  const std::map<std::string, double> counters = context.players.Currencies(playerId);
  auto counter = [&counters](const std::string& key) {
    return static_cast<long long>(PlayerStoreCounters::In(counters, key));
  };
  platform::Json remaining = platform::Json::object();
  const int64_t now = context.NowUnix();
  for (const PerkName& perk : kPerks) {
    if (*perk.receivedKey) {
      const std::string spent = std::string(perk.serverId) + "_spent";
      out[spent] = counter(spent);
      const std::string received = perk.receivedKey;
      out[received] = counter(received);
    }
    platform::Json stacks = platform::Json::array();
    for (int64_t end : context.players.PerkStackEnds(playerId, perk.serverId, now)) {
      stacks.push_back(end - now);
    }
    remaining[perk.serverId] = std::move(stacks);
  }
  out["perk_time_remaining"] = std::move(remaining);
  const std::string stored = context.players.EquippedSpells(playerId);
  platform::Json spells = platform::Json::parse(stored, nullptr, false);
  if (stored.empty() || !spells.is_object()) {
    // A new player starts with the first six spells a sword master can learn.
    spells = platform::Json::object();
    int slot = 0;
    for (const char* skill : {"BurstDamage", "TapBoost", "HelperBoost", "CritBoost", "ShadowClone",
                              "HandOfMidas"}) {
      spells[skill] = slot++;
    }
  }
  out["equipped_spells"] = std::move(spells);
  return out;
}

}  // namespace PlayerSkills

void AddSkillEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Skills, AddSkillEndpoints);

void AddSkillEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/perks/activate", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ActivatePerk(context, r, false); });
  // Paid from the tournament's currency, for a player in a tournament only: outside one it would
  // spend the main game's perk credits. Refused before anything moves.
  table.Add("POST", "/challenge_tournament/perks/activate", AuthPolicy::Required,
            [&context](const EndpointRequest& r) {
              if (!InChallengeTournament(*r.player)) {
                return FailedReply({403, "not in a challenge tournament", {}});
              }
              return ActivatePerk(context, r, true);
            });
  table.Add("POST", "/spells/equip", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return EquipSpells(context, r); });
}
