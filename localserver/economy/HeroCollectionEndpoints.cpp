// The hero weapon and scroll lists, answered from the server's own records.
#include <charconv>
#include <map>
#include <string>

#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/HeroCollection.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"

namespace {

// The number after `prefix`, within [1, last], written without leading zeros beyond `width`.
bool NumberedId(std::string_view id, std::string_view prefix, int width, int last) {
  // The text must be longer than the prefix, so the prefix alone is refused and `digits` below
  // holds at least one character.
  if (id.size() <= prefix.size() || id.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = id.substr(prefix.size());
  if (width > 0 && static_cast<int>(digits.size()) != width) return false;
  // A width of 0 means plain numbers: "ScrollId01" is refused here, so one scroll can't be stored
  // under two spellings. "ScrollId0" gets past this line and is refused by the range check below.
  if (width == 0 && digits.size() > 1 && digits[0] == '0') return false;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Parsing must also have used up the whole text. For "ScrollId1x" `from_chars` reads 1 and stops
  // at the x, so `end` falls short and the id is refused. A number too large for an int sets
  // `error` instead.
  return error == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= last;
}

// Adds up in 64 bits and caps the result at the largest int, so huge collections give 2147483647
// instead of wrapping to a negative sum. An empty map gives 0.
int Sum(const std::map<std::string, int>& levels) {
  long long total = 0;
  for (const auto& [id, level] : levels) total += level;
  return static_cast<int>(std::min<long long>(total, 2147483647));
}

// Entries come out in the map's key order, which is text order: "ScrollId10" stands before
// "ScrollId2", while the two-digit hero ids stay in number order. An empty map gives an empty
// array, not null.
platform::Json List(const std::map<std::string, int>& levels, const char* idKey) {
  platform::Json list = platform::Json::array();
  for (const auto& [id, level] : levels) list.push_back({{idKey, id}, {"Level", level}});
  return list;
}

// `request.player` is used without a null check, here and in ScrollList; both routes are
// registered with AuthPolicy::Required.
EndpointReply WeaponList(ServerContext& context, const EndpointRequest& request) {
  return {200, HeroCollection::HelperWeaponList(context, request.player->playerId)};
}

EndpointReply ScrollList(ServerContext& context, const EndpointRequest& request) {
  return {200, HeroCollection::ClanScrollList(context, request.player->playerId)};
}

}  // namespace

namespace HeroCollection {

// Exactly two digits are needed, so "H1" fails on its width and "H38" on its range.
bool IsHelperId(std::string_view id) {
  return NumberedId(id, "H", 2, 37);
}

bool IsScrollId(std::string_view id) {
  return NumberedId(id, "ScrollId", 0, 18);
}

bool GrantHelperWeapons(ServerContext& context, const std::string& playerId, std::string_view helperId,
                        int count) {
  // The id is checked before the store is touched, so this is where a misspelt id is stopped; the
  // call below passes it on as it stands.
  if (!IsHelperId(helperId) || count < 1) return false;
  context.players.AddToCollection(playerId, PlayerStore::Collection::HelperWeapons, helperId, count);
  return true;
}

bool GrantClanScrolls(ServerContext& context, const std::string& playerId, std::string_view scrollId,
                      int count) {
  if (!IsScrollId(scrollId) || count < 1) return false;
  context.players.AddToCollection(playerId, PlayerStore::Collection::ClanScrolls, scrollId, count);
  return true;
}

std::vector<std::pair<std::string, int>> GrantPrizeHelperWeapons(ServerContext& context,
                                                                 SqlSession& session,
                                                                 const std::string& playerId,
                                                                 int drawn, int fortune) {
  // The same count as the upper limit in IsHelperId; the two have to change together, or prizes
  // would miss heroes or be stored under ids that are refused elsewhere.
  constexpr int kHelpers = 37;
  // Pads to two digits so that the ids match the form IsHelperId accepts: 7 becomes "H07", 12
  // becomes "H12".
  auto helperId = [](int number) {
    return std::string(number < 10 ? "H0" : "H") + std::to_string(number);
  };
  // Collects all copies per hero first, so each hero is written once at the end. A negative or
  // zero `drawn` and `fortune` leave it empty, and nothing is written.
  std::map<std::string, int> granted;
  for (int i = 0; i < drawn; ++i) {
    ++granted[helperId(1 + static_cast<int>(context.random.Below(kHelpers)))];
  }
  if (fortune > 0) {
    std::map<std::string, int> owned = PlayerStore::CollectionLevels(
        session, playerId, PlayerStore::Collection::HelperWeapons);
    // The drawn copies are not in the store yet, so they are added by hand before the weakest hero
    // is sought. If H01 and H02 have 0 and all others 1, and the draw gave H01, the first fortune
    // copy goes to H02. All then stand at 1, and a second one goes to H01.
    for (const auto& [id, copies] : granted) owned[id] += copies;
    for (int i = 0; i < fortune; ++i) {
      std::string weakest;
      int fewest = 0;
      for (int number = 1; number <= kHelpers; ++number) {
        const std::string id = helperId(number);
        const int count = owned.count(id) ? owned[id] : 0;
        // The empty check takes H01 as the first candidate; the strict comparison then keeps the
        // lowest id among equals.
        if (weakest.empty() || count < fewest) weakest = id, fewest = count;
      }
      // Counted in both maps: `owned` steers the next round of this loop, `granted` is what gets
      // written and returned.
      ++owned[weakest];
      ++granted[weakest];
    }
  }
  for (const auto& [id, copies] : granted) {
    PlayerStore::AddToCollection(session, playerId, PlayerStore::Collection::HelperWeapons, id,
                                 copies);
  }
  return {granted.begin(), granted.end()};
}

void GrantDrawnClanScrolls(ServerContext& context, SqlSession& session, const std::string& playerId,
                           int count) {
  std::map<std::string, int> drawn;
  // The 18 matches the limit in IsScrollId. Repeated draws of one scroll are tallied, so the loop
  // below writes one sum per scroll.
  for (int i = 0; i < count; ++i) ++drawn["ScrollId" + std::to_string(1 + context.random.Below(18))];
  for (const auto& [scrollId, copies] : drawn) {
    PlayerStore::AddToCollection(session, playerId, PlayerStore::Collection::ClanScrolls, scrollId,
                                 copies);
  }
}

platform::Json HelperWeaponList(ServerContext& context, const std::string& playerId) {
  return {{"helper_weapons",
           List(context.players.CollectionLevels(playerId, PlayerStore::Collection::HelperWeapons),
                "HelperID")}};
}

platform::Json ClanScrollList(ServerContext& context, const std::string& playerId) {
  return {{"clan_scrolls",
           List(context.players.CollectionLevels(playerId, PlayerStore::Collection::ClanScrolls),
                "ScrollId")}};
}

// Each sum adds the levels over all ids, not the number of ids: H02 at 3 and H10 at 4 give 7.
void AddSyncSums(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  reply["helper_weapon_sync_sum"] =
      Sum(context.players.CollectionLevels(playerId, PlayerStore::Collection::HelperWeapons));
  reply["total_clan_scrolls"] =
      Sum(context.players.CollectionLevels(playerId, PlayerStore::Collection::ClanScrolls));
}

}  // namespace HeroCollection

// Declared ahead because the registration macro on the next line names the function before its
// definition.
void AddHeroCollectionEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(HeroCollection, AddHeroCollectionEndpoints);

void AddHeroCollectionEndpoints(EndpointTable& table, ServerContext& context) {
  // Both handlers keep a reference to `context`, so it must outlive the table.
  table.Add("POST", "/helper_weapons/list", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return WeaponList(context, r); });
  table.Add("POST", "/clan_scrolls/list", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ScrollList(context, r); });
}
