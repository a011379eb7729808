// The dungeon quest's server side: the dungeon is the server's own (resources/ServerData/
// DungeonQuest.json), each player's tile states, keys and spent torches are kept per event, and
// torches are the server's pet level totals times the torch multiplier less those spent, never a
// figure of the device. A discover re-checks every listed tile in order (reached from the
// explored region, a torch, a key of the door's tier and variation, timed tiles by the server's
// clock) and applies all of them or none, in one transaction; rewards and the completion prize
// are paid there, once.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "foundation/DateTime.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PetServer.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
using Record = PlayerStore::DungeonQuestRecord;
constexpr const char* kLog = "dungeon_quest";
// Cell states as the client reads them.
constexpr char kNone = '0', kPending = '1', kVisited = '2';
// No floor of the server's dungeon is larger than this.
constexpr int kMaxSide = 100;

enum class Kind { None, Start, Empty, Reward, Key, Ladder, Door, LadderUp };

struct Tile {
  Kind kind = Kind::None;
  std::string tier;      // Common, Silver, Gold, Special (keys and doors)
  int variation = 0;
  int amount = 1;
  std::string reward;    // Reward tiles
  bool secret = false;
  int64_t startAt = 0;   // timed tiles: closed before this (Unix seconds)
};

struct Floor {
  int number = 0;
  int padTop = 0, padLeft = 0;
  std::vector<std::vector<int>> layout;  // legend index, -1 for no tile
  std::vector<std::vector<Tile>> tiles;
  int Rows() const { return static_cast<int>(tiles.size()); }
  int Columns() const { return tiles.empty() ? 0 : static_cast<int>(tiles[0].size()); }
};

struct Dungeon {
  Json legend = Json::object();
  std::vector<Floor> floors;
  std::string completionReward;
  int MaxFloor() const { return static_cast<int>(floors.size()) - 1; }
};

int64_t UnixOf(const std::string& text) {
  DateTime at;
  if (!DateTime::TryParseRoundTrip(text, at)) return -1;
  // A date without a zone is UTC: the dungeon is the same for every device.
  if (at.Kind() == DateTimeKind::Local) at = at.ToUniversalTime();
  return (at.Ticks() - DateTime::UnixEpoch.Ticks()) / TimeSpan::TicksPerSecond;
}

int IntOr(const std::string& text, int fallback) {
  try {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    return used == text.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, at)) parts.push_back(part);
  return parts;
}

// A tile text of the legend; false for a text the server cannot read.
bool ReadTile(const std::string& text, Tile& tile) {
  tile = {};
  const size_t sep = text.find_first_of(".:");
  const std::string name = text.substr(0, sep);
  const std::string param = sep == std::string::npos ? "" : text.substr(sep + 1);
  static const std::pair<const char*, Kind> kKinds[] = {
      {"Start", Kind::Start},   {"Empty", Kind::Empty}, {"Reward", Kind::Reward},
      {"Key", Kind::Key},       {"Ladder", Kind::Ladder}, {"Door", Kind::Door},
      {"LadderUp", Kind::LadderUp}};
  for (const auto& [n, k] : kKinds) {
    if (name == n) tile.kind = k;
  }
  if (tile.kind == Kind::None) return false;
  auto timed = [&tile, &param] {
    if (param.rfind("Datetime:", 0) != 0) return false;
    tile.startAt = UnixOf(param.substr(9));
    tile.tier = "Common";
    return tile.startAt >= 0;
  };
  switch (tile.kind) {
    case Kind::Reward:
      tile.reward = param;
      return !param.empty();
    case Kind::Key: {
      const std::vector<std::string> p = Split(param, ':');
      if (p.empty()) return false;
      tile.tier = p[0];
      if (p.size() > 1) tile.variation = IntOr(p[1], 0);
      if (p.size() > 2) tile.amount = IntOr(p[2], 1);
      return tile.amount > 0;
    }
    case Kind::Ladder:
    case Kind::LadderUp:
      if (param.empty()) return false;
      if (param.find("Datetime") != std::string::npos && timed()) return true;
      return true;
    case Kind::Door:
      if (param.empty()) return false;
      if (param.find("Secret") != std::string::npos) {
        tile.secret = param == "Secret";
        tile.tier = "Common";
        return true;
      }
      if (param.find("Datetime") != std::string::npos && timed()) return true;
      {
        const std::vector<std::string> p = Split(param, ':');
        tile.tier = p.empty() ? "" : p[0];
        if (p.size() > 1) tile.variation = IntOr(p[1], 0);
      }
      return true;
    default:
      return true;
  }
}

bool Connects(Kind k) {
  return k == Kind::Start || k == Kind::Ladder || k == Kind::LadderUp;
}

// The key a door needs ("KeySilver0"), empty for a door that opens without one.
std::string KeyFor(const Tile& t) {
  if (t.tier == "Silver" || t.tier == "Gold" || t.tier == "Special") {
    return "Key" + t.tier + std::to_string(t.variation);
  }
  return "";
}

std::optional<Dungeon> LoadDungeon(ServerContext& context) {
  const std::filesystem::path file =
      context.documents.Folder().parent_path() / "ServerData" / "DungeonQuest.json";
  std::ifstream in(file);
  if (!in) {
    platform::LogError(kLog, "no dungeon at " + file.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Json doc = Json::parse(text.str(), nullptr, false);
  if (!doc.is_object() || !doc.contains("legend") || !doc["legend"].is_object() ||
      !doc.contains("floors") || !doc["floors"].is_array()) {
    platform::LogError(kLog, "the dungeon file is not a dungeon: " + file.string());
    return std::nullopt;
  }
  Dungeon d;
  d.legend = doc["legend"];
  d.completionReward = doc.value("completion_reward", std::string());
  for (const Json& f : doc["floors"]) {
    Floor floor;
    floor.number = static_cast<int>(d.floors.size());
    floor.padTop = f.value("padding_top", 0);
    floor.padLeft = f.value("padding_left", 0);
    const Json& layout = f.contains("layout") ? f["layout"] : Json();
    const size_t columns = layout.is_array() && !layout.empty() && layout[0].is_array()
                               ? layout[0].size() : 0;
    if (f.value("floor", -1) != floor.number || columns == 0 || layout.size() > kMaxSide ||
        columns > kMaxSide) {
      platform::LogError(kLog, "dungeon floor " + std::to_string(floor.number) + " is malformed");
      return std::nullopt;
    }
    for (const Json& row : layout) {
      std::vector<int> cells(columns, -1);
      std::vector<Tile> tiles(columns);
      for (size_t c = 0; row.is_array() && c < row.size() && c < columns; ++c) {
        if (!row[c].is_number_integer()) continue;
        const std::string key = std::to_string(row[c].get<int>());
        if (!d.legend.contains(key) || !d.legend[key].is_string() ||
            !ReadTile(d.legend[key].get<std::string>(), tiles[c])) {
          platform::LogError(kLog, "dungeon floor " + std::to_string(floor.number) +
                                       " has a cell the legend does not read: " + key);
          return std::nullopt;
        }
        cells[c] = row[c].get<int>();
      }
      floor.layout.push_back(std::move(cells));
      floor.tiles.push_back(std::move(tiles));
    }
    d.floors.push_back(std::move(floor));
  }
  if (d.floors.empty()) return std::nullopt;
  return d;
}

// A floor's states: the stored ones, or fresh ones with the start already visited.
std::string StatesOf(const Record& r, const Floor& f) {
  const size_t size = static_cast<size_t>(f.Rows() * f.Columns());
  auto it = r.states.find(f.number);
  if (it != r.states.end() && it->second.size() == size) return it->second;
  std::string cells(size, kNone);
  for (int row = 0; row < f.Rows(); ++row) {
    for (int col = 0; col < f.Columns(); ++col) {
      if (f.tiles[row][col].kind == Kind::Start) cells[row * f.Columns() + col] = kVisited;
    }
  }
  return cells;
}

double Var(ServerContext& context, const char* key, double fallback) {
  return PlayerCurrencies::ServerVar(context.documents, key, fallback);
}

// Whether every tile the floor's completion counts is visited: the tiles reached from its
// entries without crossing a cell without a tile (or, by the server variables, a secret door).
bool IsComplete(ServerContext& context, const Floor& f, const std::string& states) {
  const bool secretRequired = Var(context, "secretDoorsRequiredForCompletionSwitch", 0) != 0;
  const bool secretBlocks = Var(context, "secretDoorsIgnoreCompletionRequirementSwitch", 1) != 0;
  const int cols = f.Columns();
  std::vector<bool> seen(states.size(), false);
  for (int r = 0; r < f.Rows(); ++r) {
    for (int c = 0; c < cols; ++c) {
      if (!Connects(f.tiles[r][c].kind) || seen[r * cols + c]) continue;
      std::deque<std::pair<int, int>> queue{{r, c}};
      while (!queue.empty()) {
        auto [y, x] = queue.front();
        queue.pop_front();
        if (y < 0 || x < 0 || y >= f.Rows() || x >= cols || seen[y * cols + x]) continue;
        const Tile& t = f.tiles[y][x];
        if (t.kind == Kind::None) continue;
        seen[y * cols + x] = true;
        const bool secret = t.kind == Kind::Door && t.secret;
        const bool required = secret ? secretRequired
                                     : t.kind != Kind::Start && t.kind != Kind::Empty;
        if (required && states[y * cols + x] != kVisited) return false;
        if (secret && secretBlocks) continue;
        queue.insert(queue.end(), {{y, x - 1}, {y - 1, x}, {y, x + 1}, {y + 1, x}});
      }
    }
  }
  return true;
}

// Every torch the player's pets have given: read before a transaction, as pet levels only grow.
int64_t TorchesGiven(ServerContext& context, const std::string& playerId) {
  const int64_t mult = static_cast<int64_t>(Var(context, "dungeonQuestPetToTorchesMult", 1));
  return PetServer::TotalPetLevels(context, playerId) * std::max<int64_t>(0, mult);
}

int64_t TorchesOf(int64_t given, const Record& r) {
  return std::max<int64_t>(0, given - r.torchesSpent);
}

// A tile is reached when a neighbour is explored and lets one through: visited, or explored and
// neither a door nor a ladder whose time has not come.
bool Reached(const Floor& f, const std::string& states, int r, int c, int64_t now) {
  static const int kOffsets[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (const auto& o : kOffsets) {
    const int y = r + o[0], x = c + o[1];
    if (y < 0 || x < 0 || y >= f.Rows() || x >= f.Columns()) continue;
    const Tile& n = f.tiles[y][x];
    const char s = states[y * f.Columns() + x];
    if (n.kind == Kind::None) continue;
    if (s == kVisited) return true;
    if (s == kPending && n.kind != Kind::Door && n.startAt <= now) return true;
  }
  return false;
}

// What a discover pays: the counters' grant, and the holiday event's own currency, which its
// table keeps.
struct Payment {
  ShopServer::Grant grant;
  long long holidayCurrency = 0;
  // Looks ("avatar" or "frame", and the id), granted once each.
  std::vector<std::pair<std::string, std::string>> looks;
  // Raid card copies by card.
  std::vector<std::pair<std::string, int>> cards;
  // Pet levels by pet (regular and seasonal).
  std::vector<std::pair<std::string, int>> pets;
};

// Pays a reward text ("Diamonds:5", parts joined by ';') into the payment. A perk is named with
// its count ("Perk:Doom:2") or without, for one ("Perk:MakeItRain"); a look by its id
// ("Avatar:AvatarDungeon1", "Frame:FrameDungeon1"); raid cards by card and copies
// ("RaidCard:ImpactAttack:3"); pet levels by pet and levels ("Pet:Pet3:2",
// "SeasonalPet:SeasonalPet1:1").
void PayReward(const std::string& text, Payment& pay) {
  for (const std::string& part : Split(text, ';')) {
    const size_t colon = part.find(':');
    if (colon == std::string::npos) continue;
    const std::string kind = part.substr(0, colon);
    const std::string value = part.substr(colon + 1);
    const int amount = IntOr(value, 0);
    if (kind == "Perk" && amount == 0 && !value.empty()) {
      const size_t count = value.find(':');
      pay.grant.Add("Perk" + value.substr(0, count),
                    count == std::string::npos ? 1 : IntOr(value.substr(count + 1), 0));
    } else if (kind == "Avatar" || kind == "Frame") {
      if (!value.empty()) pay.looks.emplace_back(kind == "Avatar" ? "avatar" : "frame", value);
    } else if (kind == "RaidCard") {
      // "RaidCard:ImpactAttack:3": three copies of that card.
      const size_t count = value.find(':');
      const int copies = count == std::string::npos ? 1 : IntOr(value.substr(count + 1), 0);
      if (count != 0 && copies > 0) pay.cards.emplace_back(value.substr(0, count), copies);
    } else if (kind == "Pet" || kind == "SeasonalPet") {
      const size_t count = value.find(':');
      const int levels = count == std::string::npos ? 1 : IntOr(value.substr(count + 1), 0);
      if (count != 0 && levels > 0) pay.pets.emplace_back(value.substr(0, count), levels);
    } else if (kind == "RaidWildcard") {
      if (amount <= 0) continue;
      pay.grant.counters["raid_wildcards_received"] += static_cast<double>(amount);
      pay.grant.rewards.push_back({{"item_type", "raid_wildcard"}, {"data", {{"count", amount}}}});
    } else if (kind == "HolidayCurrency") {
      if (amount <= 0) continue;
      pay.holidayCurrency += amount;
      pay.grant.rewards.push_back(
          {{"item_type", "holiday_currency"}, {"data", {{"count", amount}}}});
    } else if (amount > 0) {
      pay.grant.Add(kind, amount);
    }
  }
}

struct Outcome {
  std::optional<ErrorReply> refused;
  Payment pay;
  Record record;
};

// One listed tile applied to the record in memory; a refusal names what failed.
std::optional<ErrorReply> Apply(const Floor& f, int r, int c, int64_t now, int maxFloor,
                                int64_t& torches, Record& rec, std::string& states, Payment& pay) {
  if (r < 0 || c < 0 || r >= f.Rows() || c >= f.Columns() || f.tiles[r][c].kind == Kind::None) {
    return ErrorReply{422, "no such tile", {}};
  }
  const Tile& t = f.tiles[r][c];
  char& s = states[r * f.Columns() + c];
  if (s == kVisited) return std::nullopt;  // listed again (a ladder gone through): nothing to do
  if (s == kNone) {
    if (!Reached(f, states, r, c, now)) return ErrorReply{409, "that tile is not reached", {}};
    if (torches < 1) return ErrorReply{403, "no torch", {}};
    torches -= 1;
    rec.torchesSpent += 1;
    switch (t.kind) {
      case Kind::Door:
      case Kind::Ladder:
        s = kPending;
        return std::nullopt;
      case Kind::LadderUp:
        // A way back up opens nothing: explored, it counts as visited unless its time is ahead.
        s = t.startAt > now ? kPending : kVisited;
        return std::nullopt;
      case Kind::Key:
        rec.keys["Key" + t.tier + std::to_string(t.variation)] += t.amount;
        break;
      case Kind::Reward: PayReward(t.reward, pay); break;
      default:
        break;
    }
    s = kVisited;
    return std::nullopt;
  }
  // An explored door or ladder, gone through now.
  if (t.startAt > now) return ErrorReply{409, "that tile is still closed", {}};
  if (t.kind == Kind::Door) {
    const std::string key = KeyFor(t);
    if (!key.empty()) {
      auto held = rec.keys.find(key);
      if (held == rec.keys.end() || held->second < 1) return ErrorReply{403, "no key", {}};
      held->second -= 1;
    }
  } else if (t.kind == Kind::Ladder) {
    rec.highestFloor = std::min<int64_t>(maxFloor, std::max<int64_t>(rec.highestFloor, f.number + 1));
  }
  s = kVisited;
  return std::nullopt;
}

Json FloorJson(const Floor& f, const std::string& states) {
  Json layout = Json::array(), grid = Json::array();
  for (int r = 0; r < f.Rows(); ++r) {
    Json cells = Json::array(), row = Json::array();
    for (int c = 0; c < f.Columns(); ++c) {
      const int index = f.layout[r][c];
      cells.push_back(index < 0 ? Json() : Json(index));
      row.push_back(states[r * f.Columns() + c] - '0');
    }
    layout.push_back(std::move(cells));
    grid.push_back(std::move(row));
  }
  return {{"floor", f.number}, {"layout", layout}, {"padding_top", f.padTop},
          {"padding_left", f.padLeft}, {"states", grid}};
}

Json Reply(ServerContext& context, const std::string& playerId, const Dungeon& d,
           const Record& r, const std::set<int>& floors) {
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  Json resources = Json::object();
  resources["Torches:0"] = TorchesOf(TorchesGiven(context, playerId), r);
  for (const auto& [id, amount] : r.keys) {
    // "KeySilver0" -> "KeySilver:0"
    const size_t digits = id.find_first_of("0123456789");
    resources[id.substr(0, digits) + ":" + (digits == std::string::npos ? "0" : id.substr(digits))] =
        amount;
  }
  reply["resources"] = resources;
  reply["legend"] = d.legend;
  Json list = Json::array();
  for (int n : floors) {
    if (n >= 0 && n <= r.highestFloor && n <= d.MaxFloor()) {
      list.push_back(FloorJson(d.floors[static_cast<size_t>(n)], StatesOf(r, d.floors[n])));
    }
  }
  reply["floors"] = list;
  reply["max_floor"] = d.MaxFloor();
  reply["highest_floor_unlocked"] = r.highestFloor;
  Json completed = Json::array();
  for (const Floor& f : d.floors) {
    if (f.number <= r.highestFloor && IsComplete(context, f, StatesOf(r, f))) {
      completed.push_back(f.number);
    }
  }
  reply["completed_floors"] = completed;
  reply["completion_reward"] = d.completionReward;
  return reply;
}

std::optional<HolidayServer::CurrentEventInfo> DungeonEvent(ServerContext& context, int64_t now) {
  std::optional<HolidayServer::CurrentEventInfo> e = HolidayServer::CurrentEvent(context, now);
  if (!e || e->type != "DungeonQuest" || now < e->startAt || now > e->endAt) return std::nullopt;
  return e;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const auto event = DungeonEvent(context, context.NowUnix());
  if (!event) return FailedReply({404, "no dungeon quest event", {}});
  const std::optional<Dungeon> d = LoadDungeon(context);
  if (!d) return FailedReply({503, "the dungeon is not available", {}});
  const Record r = context.players.DungeonQuest(event->id, playerId);
  std::set<int> floors;
  const Json* asked = request.body.contains("floors") ? &request.body["floors"] : nullptr;
  if (asked && asked->is_array()) {
    // Only floors the player may enter, so a request cannot make the reply any larger.
    for (const Json& n : *asked) {
      if (n.is_number_integer() && n.get<int64_t>() >= 0 && n.get<int64_t>() <= r.highestFloor) {
        floors.insert(n.get<int>());
      }
    }
  } else {
    floors.insert(static_cast<int>(r.highestFloor));
  }
  return {200, Reply(context, playerId, *d, r, floors)};
}

EndpointReply Discover(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const int64_t now = context.NowUnix();
  const auto event = DungeonEvent(context, now);
  if (!event) return FailedReply({404, "no dungeon quest event", {}});
  const std::optional<Dungeon> d = LoadDungeon(context);
  if (!d) return FailedReply({503, "the dungeon is not available", {}});
  const std::optional<long long> floorNumber = PlayerCurrencies::WholeField(request.body, "floor");
  const Json* list = request.body.contains("tiles_discovered") ? &request.body["tiles_discovered"]
                                                               : nullptr;
  if (!floorNumber || !list || !list->is_array()) {
    return FailedReply({422, "floor and tiles_discovered are required", {}});
  }
  std::vector<std::pair<int, int>> tiles;
  for (const Json& entry : *list) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
        !entry[1].is_number_integer()) {
      return FailedReply({422, "a tile is [row, column]", {}});
    }
    tiles.emplace_back(entry[0].get<int>(), entry[1].get<int>());
  }
  const int64_t given = TorchesGiven(context, playerId);
  Outcome out;
  context.players.ChangeDungeonQuest(
      event->id, playerId,
      [&](const Record& stored, SqlSession& session) -> std::optional<Record> {
        out = Outcome{};
        out.record = stored;
        if (*floorNumber < 0 || *floorNumber > stored.highestFloor || *floorNumber > d->MaxFloor()) {
          out.refused = ErrorReply{403, "that floor is not unlocked", {}};
          return std::nullopt;
        }
        const Floor& f = d->floors[static_cast<size_t>(*floorNumber)];
        Record next = stored;
        std::string states = StatesOf(stored, f);
        int64_t torches = TorchesOf(given, stored);
        for (const auto& [r, c] : tiles) {
          out.refused = Apply(f, r, c, now, d->MaxFloor(), torches, next, states, out.pay);
          if (out.refused) {
            out.refused->message += " at [" + std::to_string(r) + ", " + std::to_string(c) + "]";
            out.pay = Payment();
            return std::nullopt;
          }
        }
        next.states[f.number] = states;
        bool complete = next.highestFloor == d->MaxFloor();
        for (const Floor& each : d->floors) {
          complete = complete && IsComplete(context, each, StatesOf(next, each));
        }
        if (complete && !next.completionPaid) {
          next.completionPaid = true;
          PayReward(d->completionReward, out.pay);
        }
        for (const auto& [counter, amount] : out.pay.grant.counters) {
          PlayerStoreCounters::Add(session, playerId, counter, amount);
        }
        if (out.pay.holidayCurrency > 0) {
          HolidayServer::CreditCurrency(session, event->id, playerId, out.pay.holidayCurrency);
        }
        // Copies of a card the documents know join the player's cards.
        if (!out.pay.cards.empty()) {
          const auto knownHeld = RaidCardServer::ReadDocuments(context.documents);
          const RaidCardServer::Documents& known = *knownHeld;
          std::map<std::string, RaidCardServer::CardState> held = RaidCardServer::Cards(session, playerId);
          for (const auto& [card, copies] : out.pay.cards) {
            if (!known.cards.count(card)) continue;
            RaidCardServer::CardState& state = held[card];
            RaidCardServer::ReceiveCopies(state, copies);
            RaidCardServer::PutCard(session, playerId, card, state);
            out.pay.grant.rewards.push_back(
                {{"item_type", "card_skill"}, {"data", {{"id", card}, {"count", copies}}}});
          }
        }
        // Levels of a pet the server knows, as experience, as the eggs pay them; its torches
        // count in the reply, which reads the pets after this transaction.
        if (!out.pay.pets.empty()) {
          const double xpPerLevel = std::max(1.0, Var(context, "petXpRequiredToLevel", 100));
          PlayerStore::PetChange change;
          for (const auto& [pet, levels] : out.pay.pets) {
            if (!PetServer::IsPetId(pet)) continue;
            change.xpDeltas[pet] += static_cast<int64_t>(levels * xpPerLevel);
            const bool seasonal = pet.rfind("Seasonal", 0) == 0;
            out.pay.grant.rewards.push_back({{"item_type", seasonal ? "seasonal_pet" : "pet"},
                                             {"data", {{"id", pet}, {"level", levels}}}});
          }
          PlayerStore::WritePetChange(session, playerId, change);
        }
        // A look the documents know and the player lacks is granted and listed; one owned
        // already pays nothing again.
        for (const auto& [kind, id] : out.pay.looks) {
          if (!ProfileServer::IsKnown(context, kind, id) ||
              !PlayerStore::GrantCosmetic(session, playerId, kind, id, now)) {
            continue;
          }
          out.pay.grant.rewards.push_back(
              kind == "avatar" ? Json{{"item_type", "avatar"}, {"data", {{"avatar_id", id}}}}
                               : Json{{"item_type", "avatar_frame"}, {"data", {{"id", id}}}});
        }
        out.record = next;
        return next;
      });
  if (out.refused) return FailedReply(*out.refused);
  std::set<int> floors{static_cast<int>(*floorNumber)};
  if (out.record.highestFloor > *floorNumber) floors.insert(static_cast<int>(*floorNumber) + 1);
  Json reply = Reply(context, playerId, *d, out.record, floors);
  reply["reward_list"] = out.pay.grant.rewards;
  return {200, reply};
}

}  // namespace

void AddDungeonQuestEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(DungeonQuest, AddDungeonQuestEndpoints);

void AddDungeonQuestEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/dungeon_quest/get", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Get(context, r); });
  table.Add("POST", "/dungeon_quest/discover", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Discover(context, r); });
}
