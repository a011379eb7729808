// The pets' server side: the pet list, the four egg collections and the pet quests. The server
// keeps each player's experience, egg periods, ad eggs per UTC day and quests, and decides on its
// own clock: eggs ripen from its period start, an egg count or diamond counter a client sends is
// never believed, quest offers follow the pet quest level of its own experience totals (the sent
// level is only compared), and a quest pays once, after its duration. Every change is one store
// transaction with the player locked.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PetServer.h"
#include "localserver/core/PlayerDraws.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ReportedStages.h"
#include "localserver/storage/SeasonTables.h"

namespace {

// Seconds in a day. Dividing Unix time by it and rounding down numbers the UTC days: 172900 /
// 86400 is just over 2, so day 2.
constexpr double kDay = 86400;

using Json = platform::Json;
using Record = PlayerStore::PetRecord;

struct CataloguePet {
  std::string id;
  bool endgame = false;
  // Compared with the player's highest reported stage for regular pets; Pool ignores it for
  // endgame pets.
  long long unlockStage = 0;
};

// The defaults, one pet at one level, stand when PetEggInfo has no row for the wanted kind.
struct EggKind {
  int petsPerEgg = 1;
  int minLevels = 1;
  int maxLevels = 1;
};

struct Offer {
  int numPets = 1;
  int totalLevel = 0;
  int duration = 300;
  int baseXp = 50;
  int powerLevel = 0;
};

struct Power {
  std::string id;
  std::string bonusType;
  double amount = 1;
  double perLevel = 0;
  double seconds = 600;
};

struct Vars {
  double xpPerLevel = 100, eggHours = 4, seasonalEggHours = 16, maxEggs = 2, maxSeasonalEggs = 16,
         adEggsPerDay = 2, rerollBase = 2, rerollMult = 1;
};

Vars ReadVars(DocumentStore& documents) {
  const std::map<std::string, double> v =
      PlayerCurrencies::ServerVars(documents, {{"petXpRequiredToLevel", 100},
                                               {"hoursToCollectEgg", 4},
                                               {"hoursToCollectEndgameEgg", 16},
                                               {"maxPetEggs", 2},
                                               {"maxEndgamePetEggs", 16},
                                               {"RewardedVideoAdEggsPerDay", 2},
                                               {"petQuestDiamondCostPerQuestReroll", 2},
                                               {"petQuestRerollCostPromotionMult", 1}});
  Vars vars;
  // Periods and steps of 0 or below would divide by zero or ripen eggs without end.
  vars.xpPerLevel = std::max(1.0, v.at("petXpRequiredToLevel"));
  // The lower bound is one minute written in hours, since RipeEggs multiplies by 3600.
  vars.eggHours = std::max(1.0 / 60, v.at("hoursToCollectEgg"));
  vars.seasonalEggHours = std::max(1.0 / 60, v.at("hoursToCollectEndgameEgg"));
  vars.maxEggs = std::max(0.0, v.at("maxPetEggs"));
  vars.maxSeasonalEggs = std::max(0.0, v.at("maxEndgamePetEggs"));
  vars.adEggsPerDay = std::max(0.0, v.at("RewardedVideoAdEggsPerDay"));
  vars.rerollBase = v.at("petQuestDiamondCostPerQuestReroll");
  vars.rerollMult = v.at("petQuestRerollCostPromotionMult");
  return vars;
}

// A document that can't be read yields a default InfoDoc, so the callers loop over its rows
// without a check of their own.
InfoDoc ReadDoc(DocumentStore& documents, const char* name) {
  std::optional<std::string> text = documents.Read(name);
  return text ? InfoDocs::ParseInfoDoc(name, *text) : InfoDoc();
}

// Reads both documents into one list, in document and row order. Pool and PetList keep that order,
// so it decides which pet a draw's index means and how the pet list is sorted.
std::vector<CataloguePet> ReadCatalogue(DocumentStore& documents) {
  std::vector<CataloguePet> pets;
  std::set<std::string> seen;
  for (const char* name : {"PetInfo", "EndgamePetInfo"}) {
    InfoDoc doc = ReadDoc(documents, name);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      CataloguePet pet;
      std::string type;
      // The order of these tests matters: `seen` takes in valid ids only, and the first row of an
      // id wins. As this comes before the IsActive check, an inactive first row also shuts out a
      // later active row with the same id.
      if (!doc.TryGetCell(row, "PetID", pet.id, false) || !PetServer::IsPetId(pet.id) ||
          !seen.insert(pet.id).second) {
        continue;
      }
      doc.TryGetCell(row, "PetType", type, false);
      // The kind is taken from the row's PetType, not from the document the row was found in.
      pet.endgame = type == "Endgame";
      doc.TryGetCell(row, "UnlockStage", pet.unlockStage, false);
      bool active = true;
      doc.TryGetCell(row, "IsActive", active, false);
      if (active) pets.push_back(pet);
    }
  }
  return pets;
}

// The loop doesn't stop at a match, so with several rows for one kind the later rows override the
// earlier ones.
EggKind ReadEggKind(DocumentStore& documents, const std::string& kind) {
  EggKind egg;
  InfoDoc doc = ReadDoc(documents, "PetEggInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string name;
    if (!doc.TryGetCell(row, "EggKind", name, false) || name != kind) continue;
    doc.TryGetCell(row, "PetsPerEgg", egg.petsPerEgg, false);
    doc.TryGetCell(row, "MinLevels", egg.minLevels, false);
    doc.TryGetCell(row, "MaxLevels", egg.maxLevels, false);
  }
  // Hatch relies on these bounds. `maxLevels` is clamped last, against the already clamped
  // `minLevels`, so the span it draws from is at least 1: a row with 5 and 3 becomes 5 and 5.
  egg.petsPerEgg = std::clamp(egg.petsPerEgg, 1, 10);
  egg.minLevels = std::clamp(egg.minLevels, 1, 1000);
  egg.maxLevels = std::clamp(egg.maxLevels, egg.minLevels, 1000);
  return egg;
}

// ---- eggs ----

int64_t TotalXp(const Record& r) {
  // Sums in 64 bits over all stored pets. The total serves as the sync sum and also goes into the
  // player's egg draws.
  int64_t sum = 0;
  for (const auto& [id, xp] : r.xp) sum += xp;
  return sum;
}

// A player the server has not seen with pets yet: the egg periods start now and Pet1 stands at
// level 1, as every game starts.
Record Started(const Record& r, double now, double xpPerLevel, PlayerStore::PetChange& change) {
  // For a known player neither the record nor `change` is touched, so callers can run this on
  // every request.
  if (r.exists) return r;
  Record s = r;
  s.exists = true;
  s.eggStart = now;
  s.seasonalEggStart = now;
  // The starter's experience goes into `change` only; the returned record's `xp` still lacks it.
  // With 100 experience per level, Pet1 gets 100. The caller has to store both the returned state
  // and the deltas, or the player would be started again.
  if (!r.xp.count("Pet1")) change.xpDeltas["Pet1"] += static_cast<int64_t>(xpPerLevel);
  return s;
}

// Eggs ripe since `start`: whole periods, at most `cap`; moves `start` past the ones counted
// (to now when the cap held eggs back, so a full basket does not bank more).
int RipeEggs(double& start, double now, double hours, double cap) {
  // With 4 hours and a cap of 2, nine hours give two eggs and move `start` on by eight, so the
  // ninth hour counts towards the next egg. Thirteen hours hold three periods, more than the cap:
  // two eggs again, but `start` becomes now.
  const double period = hours * 3600;
  // A start later than `now` counts as no time passed, not as a negative number of eggs.
  const double periods = std::floor(std::max(0.0, now - start) / period);
  const int eggs = static_cast<int>(std::min(periods, cap));
  start = periods > cap ? now : start + eggs * period;
  return eggs;
}

// Hatches `eggs` eggs among `pool`: one grant per hatched pet, drawn for the player from their
// pets' experience and the egg kind.
Json Hatch(PlayerDraws& draw, const std::vector<const CataloguePet*>& pool, const EggKind& kind,
           int eggs, const Vars& vars, PlayerStore::PetChange& change) {
  Json rewards = Json::array();
  // With no pet to pick from nothing is granted, and the draw below is never asked for an index
  // into an empty list.
  if (pool.empty()) return rewards;
  for (int e = 0; e < eggs; ++e) {
    for (int p = 0; p < kind.petsPerEgg; ++p) {
      // Each pet is drawn from the full pool, so one pet can come up several times. Its experience
      // then adds up in `xpDeltas`, while `rewards` keeps one entry per hatch.
      const CataloguePet* pet = pool[draw.Below(pool.size())];
      // The + 1 makes both ends reachable: for levels 1 to 3 the draw is below 3, giving 0 to 2,
      // and so 1, 2 or 3 levels.
      const int levels =
          kind.minLevels +
          static_cast<int>(draw.Below(static_cast<size_t>(kind.maxLevels - kind.minLevels + 1)));
      change.xpDeltas[pet->id] += static_cast<int64_t>(levels * vars.xpPerLevel);
      rewards.push_back({{"id", pet->id}, {"level", levels}});
    }
  }
  return rewards;
}

// The result points into `catalogue`, which must therefore outlive it and stay unchanged.
std::vector<const CataloguePet*> Pool(const std::vector<CataloguePet>& catalogue, bool endgame,
                                      int64_t stage) {
  std::vector<const CataloguePet*> pool;
  for (const CataloguePet& pet : catalogue) {
    // The stage counts as at least 1, so a player with no reported stage still gets the pets that
    // unlock at stage 1.
    if (pet.endgame == endgame && (endgame || pet.unlockStage <= std::max<int64_t>(1, stage))) {
      pool.push_back(&pet);
    }
  }
  return pool;
}

// Fractions of a second are cut off, so the text can lie up to a second before the stored time.
std::string TimeText(double unixSeconds) {
  return FormatInvariantTime(std::chrono::system_clock::time_point(
      std::chrono::seconds(static_cast<int64_t>(unixSeconds))));
}

// The start of the running season when the player takes part in it: endgame eggs ripen only
// then, and from no earlier than that start. A season joined is never left, so reading it before
// the pets' own transaction decides nothing a later request could undo.
std::optional<double> JoinedSeasonStart(ServerContext& context, const std::string& playerId,
                                        double now) {
  const int64_t joinStage =
      static_cast<int64_t>(PlayerCurrencies::ServerVar(context.documents, "endgameSeasonJoinStage", 180000));
  std::optional<double> start;
  context.players.ReadSeasons([&](SqlSession& session) {
    // Clears the result at the top of the callback, so it depends on this run alone.
    start.reset();
    const auto current = SeasonTables::Current(session, static_cast<int64_t>(now));
    // The end second still counts as running. Having joined some earlier season isn't enough: the
    // joined id must be that of the current one.
    if (current && now <= static_cast<double>(current->endAt) &&
        SeasonTables::JoinedSeason(session, playerId, joinStage) == current->id) {
      start = static_cast<double>(current->startAt);
    }
  });
  return start;
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request, bool regular,
                      bool seasonal) {
  const std::string& playerId = request.player->playerId;
  const Vars vars = ReadVars(context.documents);
  const std::vector<CataloguePet> catalogue = ReadCatalogue(context.documents);
  const int64_t stage = context.players.Prestige(playerId).maxReportedStage;
  // Taken once and used for the season check and both egg parts, so all of them decide on the same
  // moment.
  const double now = NowSeconds(context);
  std::optional<double> seasonStart;
  if (seasonal) {
    seasonStart = JoinedSeasonStart(context, playerId, now);
    // Refused before ChangePets is called, so nothing is altered; in the combined call the regular
    // eggs stay uncollected too.
    if (!seasonStart) return FailedReply({409, "the player takes part in no running season", {}});
  }
  Json reply = Json::object();
  context.players.ChangePets(playerId, [&](const Record& r, const std::map<std::string, double>&) {
    PlayerStore::PetChange change;
    Record s = Started(r, now, vars.xpPerLevel, change);
    // Time before the season doesn't ripen eggs. If the stored start is ten days old but the
    // season began 20 hours ago, 16-hour eggs give one, not fifteen.
    if (seasonStart) s.seasonalEggStart = std::max(s.seasonalEggStart, *seasonStart);
    auto part = [&](bool endgame) {
      // A reference into `s`: RipeEggs moves the stored period through it, and the move is kept
      // because `s` is assigned to `change.state` after the parts have run.
      double& start = endgame ? s.seasonalEggStart : s.eggStart;
      const int eggs = RipeEggs(start, now, endgame ? vars.seasonalEggHours : vars.eggHours,
                                endgame ? vars.maxSeasonalEggs : vars.maxEggs);
      Json out = {{"did_collect", eggs > 0}};
      if (eggs > 0) {
        // The total comes from the stored record `r`, so what one part hatches doesn't alter the
        // total the other part draws with.
        PlayerDraws draw(context.random, *request.player, endgame ? "Seasonal" : "Regular",
                         {TotalXp(r)});
        out["reward"] = Hatch(draw, Pool(catalogue, endgame, stage),
                              ReadEggKind(context.documents, endgame ? "Seasonal" : "Regular"),
                              eggs, vars, change);
        // Read after RipeEggs has moved `start`, so this is the beginning of the egg period now
        // running, which can lie before `now`.
        out["last_collected"] = TimeText(start);
      }
      return out;
    };
    // The combined call nests each result under its own key; a single collection is the reply
    // itself.
    if (regular && seasonal) {
      reply["main_game_pets"] = part(false);
      reply["seasonal_pets"] = part(true);
    } else {
      reply = part(seasonal);
    }
    // Set even if no egg was ripe, so a new player's periods are stored on their first request and
    // begin to run.
    change.state = s;
    return change;
  });
  return {200, reply};
}

EndpointReply AdCollect(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const Vars vars = ReadVars(context.documents);
  const std::vector<CataloguePet> catalogue = ReadCatalogue(context.documents);
  const int64_t stage = context.players.Prestige(playerId).maxReportedStage;
  const double now = NowSeconds(context);
  const int64_t today = static_cast<int64_t>(std::floor(now / kDay));
  Json reply = {{"did_collect", false}};
  context.players.ChangePets(playerId, [&](const Record& r, const std::map<std::string, double>&) {
    PlayerStore::PetChange change;
    Record s = Started(r, now, vars.xpPerLevel, change);
    // A new day starts the count at 0; ad eggs not taken the day before are not carried over.
    if (s.adDay != today) {
      s.adDay = today;
      s.adTaken = 0;
    }
    if (s.adTaken >= static_cast<int64_t>(vars.adEggsPerDay)) return std::optional(change);
    // Raised in the same change that carries the hatched experience, so the egg and its count are
    // stored together.
    ++s.adTaken;
    PlayerDraws draw(context.random, *request.player, "Ad", {TotalXp(r)});
    // One egg of the "Ad" kind, hatched from the regular pool; the egg periods aren't touched.
    reply = {{"did_collect", true},
             {"reward", Hatch(draw, Pool(catalogue, false, stage),
                              ReadEggKind(context.documents, "Ad"), 1, vars, change)}};
    change.state = s;
    return std::optional(change);
  });
  return {200, reply};
}

Json PetList(const Record& r, const std::vector<CataloguePet>& catalogue, bool endgame) {
  Json list = Json::array();
  for (const CataloguePet& pet : catalogue) {
    if (pet.endgame != endgame) continue;
    auto found = r.xp.find(pet.id);
    // Lists the catalogue's pets that have experience. A stored pet that isn't in the catalogue,
    // such as one set inactive, is left out here but still counts in TotalXp.
    if (found != r.xp.end() && found->second > 0) {
      list.push_back({{"pet_id", pet.id}, {"xp", found->second}});
    }
  }
  return list;
}

// The stored experience with the starting pet, for a player the server has not seen with pets.
Record WithStarter(ServerContext& context, const std::string& playerId) {
  // Started once: every later sync only reads, holding nothing.
  if (Record started = context.players.Pets(playerId); started.exists) return started;
  const double now = NowSeconds(context);
  const Vars vars = ReadVars(context.documents);
  context.players.ChangePets(
      playerId,
      [&](const Record& r,
          const std::map<std::string, double>&) -> std::optional<PlayerStore::PetChange> {
        // Checked again inside the change, because another request may have started the player
        // since the read above. Returning nullopt then asks for no change, and the starter isn't
        // granted twice.
        if (r.exists) return std::nullopt;
        PlayerStore::PetChange change;
        change.state = Started(r, now, vars.xpPerLevel, change);
        return change;
      });
  // Read again because the starting pet's experience was only in the change's deltas, not in a
  // record at hand.
  return context.players.Pets(playerId);
}

EndpointReply List(ServerContext& context, const EndpointRequest& request) {
  const Record r = WithStarter(context, request.player->playerId);
  const std::vector<CataloguePet> catalogue = ReadCatalogue(context.documents);
  Json list = PetList(r, catalogue, false);
  for (Json& e : PetList(r, catalogue, true)) list.push_back(e);
  return {200, {{"list", list}}};
}

}  // namespace

namespace PetServer {

// Gives code outside this namespace the same start as the endpoints here. It stores nothing: the
// caller must put the returned record into the change and write it.
PlayerStore::PetRecord Start(const PlayerStore::PetRecord& r, double now, double xpPerLevel,
                             PlayerStore::PetChange& change) {
  return Started(r, now, xpPerLevel, change);
}

platform::Json HatchPrizeEggs(ServerContext& context, SqlSession& session,
                              const PlayerRecord& player, int64_t stage, int eggs) {
  Json rewards = Json::array();
  // Returns before any read or write, so a prize without eggs doesn't start the player's pets.
  if (eggs < 1) return rewards;
  const Vars vars = ReadVars(context.documents);
  const std::vector<CataloguePet> catalogue = ReadCatalogue(context.documents);
  // Read through the caller's session, and written through it below, so the hatched pets belong to
  // the caller's transaction.
  const Record r = PlayerStore::PetsIn(session, player.playerId);
  PlayerStore::PetChange change;
  // Prize eggs don't pass through RipeEggs, so a known player's egg periods stay as they are. A
  // new player is started here, with the starter's experience in the same change as the prize.
  change.state = Started(r, NowSeconds(context), vars.xpPerLevel, change);
  PlayerDraws draw(context.random, player, "Prize", {TotalXp(r)});
  for (Json& pet : Hatch(draw, Pool(catalogue, false, stage),
                         ReadEggKind(context.documents, "Regular"), eggs, vars, change)) {
    rewards.push_back({{"item_type", "pet"}, {"data", pet}});
  }
  PlayerStore::WritePetChange(session, player.playerId, change);
  return rewards;
}

bool IsPetId(std::string_view id) {
  auto numbered = [&](std::string_view prefix, int last) {
    if (id.size() <= prefix.size() || id.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = id.substr(prefix.size());
    // At most two digits also keeps `value` below 100, so it can't overflow. A leading zero is
    // refused, so "Pet07" is no second name for "Pet7".
    if (digits.size() > 2 || digits[0] == '0') return false;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= last;
  };
  // The two prefixes can't be confused, since each must stand at the very beginning of the id.
  return numbered("Pet", 30) || numbered("SeasonalPet", 15);
}

void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  // Not a pure read: a player without a pet record is started by this call, so the keys below
  // already include the starting pet.
  const Record r = WithStarter(context, playerId);
  const Vars vars = ReadVars(context.documents);
  const int64_t today = static_cast<int64_t>(std::floor(NowSeconds(context) / kDay));
  reply["pet_xp_sync_sum"] = TotalXp(r);
  reply["pet_last_collect"] = TimeText(r.eggStart);
  const std::optional<double> seasonStart = JoinedSeasonStart(context, playerId, NowSeconds(context));
  // Shows the later of the two starts, the one Collect would count from, without storing it.
  reply["seasonal_pet_last_collect"] =
      TimeText(seasonStart ? std::max(r.seasonalEggStart, *seasonStart) : r.seasonalEggStart);
  // A count from another day is shown as 0 but not reset here; AdCollect does that. The minimum
  // matters when the daily limit was lowered: 2 taken under a limit of 1 shows 1.
  reply["ad_eggs_collection"] =
      r.adDay == today ? std::min<int64_t>(r.adTaken, static_cast<int64_t>(vars.adEggsPerDay)) : 0;
}

}  // namespace PetServer

void AddPetQuestEndpoints(EndpointTable& table, ServerContext& context);

void AddPetEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Pets, AddPetEndpoints);

void AddPetEndpoints(EndpointTable& table, ServerContext& context) {
  // Puts the same method and login rule on every route added here, which matters because the
  // handlers use `request.player` without a null check.
  auto add = [&](const char* path, std::function<EndpointReply(const EndpointRequest&)> handler) {
    table.Add("POST", path, AuthPolicy::Required, std::move(handler));
  };
  add("/pet/list", [&context](const EndpointRequest& r) { return List(context, r); });
  add("/pet/collect",
      [&context](const EndpointRequest& r) { return Collect(context, r, true, false); });
  add("/seasonal_pet/collect",
      [&context](const EndpointRequest& r) { return Collect(context, r, false, true); });
  add("/pet/collect_with_seasonal",
      [&context](const EndpointRequest& r) { return Collect(context, r, true, true); });
  add("/pet/ad_collect", [&context](const EndpointRequest& r) { return AdCollect(context, r); });
  // The quest routes are added from here, so they join the table together with the pet routes.
  AddPetQuestEndpoints(table, context);
}
