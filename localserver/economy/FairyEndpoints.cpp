// The fairies' and ad chests' server side. The fat fairy's perk, the video fairy's diamonds and
// the ad chests' rewards are drawn and credited here, from the same documents and server
// variables the client reads; the daily caps count on this server's clock (the counts start
// anew at midnight UTC) and the ad chests reset on it, whatever times a request names. Each
// request reads, checks and writes in one store transaction. 406: nothing left to collect.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/FairyRecords.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "fairies";

using Record = PlayerStore::FairyRecord;
using ChestRow = PlayerStore::AdChestRow;
using Change = PlayerStore::FairyChange;

// Ties together the three names one perk goes by: the id sent to the device, the kind written in a
// chest row, and the counter that is credited.
struct Perk {
  const char* serverId;
  const char* rewardName;  // the kind of a reward string
  const char* receivedKey;
};
// The fat fairy picks an entry by its position, so a row added here also joins that draw. The
// counter is spelled out because it does not follow from the id: mana_potion ends in
// "_received_server".
constexpr Perk kPerks[] = {
    {"make_it_rain", "PerkMakeItRain", "make_it_rain_received"},
    {"make_it_rain_clan", "PerkClanMakeItRain", "make_it_rain_clan_received"},
    {"doom", "PerkDoom", "doom_received"},
    {"power_of_swipe", "PerkPowerOfSwipe", "power_of_swipe_received"},
    {"double_damage", "PerkDoubleDamage", "double_damage_received"},
    {"mana_potion", "PerkManaPotion", "mana_potion_received_server"},
};

// The day in UTC as text such as "2024-01-31". It is compared for equality with the stored day, so
// a change of the format would make the stored counts start anew.
std::string Today(const ServerContext& context) {
  const std::time_t now = std::chrono::system_clock::to_time_t(context.now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// The record as it stands today: another day's counts are none.
Record Current(Record record, const std::string& today) {
  // A different day in either direction clears the counts, also when the clock was set back.
  // diamondIndex is left as it is, since the bonus steps run on across days.
  if (record.day != today) {
    record.day = today;
    record.fatFairies = record.diamondFairies = record.equipmentFairies = 0;
  }
  return record;
}

// The callers index this map with [], where a name that is absent reads as 0. A cap of 0 would
// refuse that fairy for the whole day.
std::map<std::string, double> Vars(ServerContext& context) {
  return PlayerCurrencies::ServerVars(context.documents, {{"fairyPerkMaxDailyCount", 1},
                                                          {"fairyDiamondMaxDailyCount", 5},
                                                          {"fairyVideoDiamondCount", 10},
                                                          {"fairyRareEquipmentMaxDailyCount", 3},
                                                          {"defaultHoursUntilAdChestReset", 12}});
}

// Cuts a server variable down to a whole number from 0 to 2000000000: 2.9 becomes 2 and -1 becomes
// 0. The upper bound keeps the cast in range.
long long Whole(double value) {
  return static_cast<long long>(std::clamp(value, 0.0, 2e9));
}

// The "BonusDiamond" steps of "FairyRewardTableInfo"; unreadable cells count as 1.
std::vector<long long> DiamondBonus(DocumentStore& documents) {
  // The rows' order is the order in which the steps are paid. Without the document the list stays
  // empty, and the caller then pays the plain amount.
  std::vector<long long> steps;
  if (std::optional<std::string> text = documents.Read("FairyRewardTableInfo")) {
    InfoDoc doc = InfoDocs::ParseInfoDoc("FairyRewardTableInfo", *text);
    for (int row = 0; row < doc.GetRowCount(); ++row) {
      int bonus = 1;
      // The failed read may have touched bonus, so it is set again. A 0 in the cell is kept, and
      // such a step pays nothing.
      if (!doc.TryGetCell(row, "BonusDiamond", bonus, false) || bonus < 0) bonus = 1;
      steps.push_back(bonus);
    }
  }
  return steps;
}

// Draws a perk, then counts the fairy and credits the perk in one change. If the day's cap is
// reached, the lambda returns no change and nothing is stored.
EndpointReply FatFairyReward(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const long long cap = Whole(Vars(context)["fairyPerkMaxDailyCount"]);
  const std::string today = Today(context);
  // Drawn outside the transaction, so the lambda credits the same perk however often it is run.
  const Perk& perk = kPerks[context.random.Below(std::size(kPerks))];
  long long accomplished = 0;
  const bool granted = context.players.ChangeFairies(
      playerId, [&](const Record& stored, const std::vector<ChestRow>&,
                    const std::map<std::string, double>&) {
        Record record = Current(stored, today);
        // Noted before the cap is checked, so that the refusal can report the count too.
        accomplished = record.fatFairies;
        if (record.fatFairies >= cap) return std::optional<Change>();
        Change change;
        // Assigned from the record instead of added up in the outer variable, so another run of
        // the lambda would give the same number.
        accomplished = ++record.fatFairies;
        change.fairies = record;
        change.counterDeltas[perk.receivedKey] = 1;
        return std::optional<Change>(change);
      });
  if (!granted) {
    return FailedReply({406, "no perk fairies left today", {{"accomplished", accomplished}}});
  }
  // Read after the transaction, so the perk just credited is in the reply.
  platform::Json reply = PlayerSkills::Json(context, playerId);
  reply["reward"] = perk.serverId;
  reply["accomplished"] = accomplished;
  return {200, reply};
}

// Pays the amount per fairy times the current bonus step and moves the step on. The count, the
// step and the diamonds go into one change, so a refused fairy leaves all three alone.
EndpointReply CollectDiamondFairy(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::map<std::string, double> vars = Vars(context);
  const long long cap = Whole(vars["fairyDiamondMaxDailyCount"]);
  const long long perFairy = Whole(vars["fairyVideoDiamondCount"]);
  const std::vector<long long> steps = DiamondBonus(context.documents);
  const std::string today = Today(context);
  long long accomplished = 0, added = 0, nextIndex = 0;
  const bool paid = context.players.ChangeFairies(
      playerId, [&](const Record& stored, const std::vector<ChestRow>&,
                    const std::map<std::string, double>&) {
        Record record = Current(stored, today);
        accomplished = record.diamondFairies;
        nextIndex = record.diamondIndex;
        if (record.diamondFairies >= cap) return std::optional<Change>();
        const long long length = static_cast<long long>(steps.size());
        // The stored step may lie past the end when the table has become shorter: step 5 of a
        // table with 2 rows is read as 1. An empty table has no steps, and a division by 0 is
        // avoided.
        const long long index = length > 0 ? record.diamondIndex % length : 0;
        // With 10 diamonds a fairy and the steps 1 and 3, index 1 pays 10 x 3 = 30 and the next
        // index wraps to 0.
        added = perFairy * (length > 0 ? steps[index] : 1);
        record.diamondIndex = nextIndex = length > 0 ? (index + 1) % length : 0;
        accomplished = ++record.diamondFairies;
        Change change;
        change.fairies = record;
        // The change holds what to add to the counter, not its new total.
        change.counterDeltas["diamond_received_fairy"] = static_cast<double>(added);
        return std::optional<Change>(change);
      });
  if (!paid) {
    return FailedReply({406,
                        "no diamond fairies left today",
                        {{"accomplished", accomplished}, {"diamonds_added", 0}}});
  }
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["diamonds_added"] = added;
  reply["accomplished"] = accomplished;
  reply["diamond_fairy_reward_index"] = nextIndex;
  return {200, reply};
}

// The item of a watched equipment fairy: the server grants a rare, not limited piece the
// catalogue holds, at the level of the stage it believes (the sent level and stage are only
// compared), and counts the day's fairy with the item in one transaction.
EndpointReply AddEquipmentFairyReceived(ServerContext& context, const EndpointRequest& request) {
  std::optional<std::string> equipmentId = TextField(request.body, "equipment_id");
  if (!equipmentId || equipmentId->empty()) {
    return FailedReply({400, "equipment_id is required", {}});
  }
  std::optional<long long> level = PlayerCurrencies::WholeField(request.body, "equipment_level");
  if (!level || *level < 0) return FailedReply({400, "equipment_level must be a whole number", {}});
  std::optional<long long> sentStage = PlayerCurrencies::WholeField(request.body, "max_stage");
  if (!sentStage || *sentStage < 0)
    return FailedReply({400, "max_stage must be a whole number", {}});
  const std::string& playerId = request.player->playerId;
  const long long cap = Whole(Vars(context)["fairyRareEquipmentMaxDailyCount"]);
  const std::string today = Today(context);
  const PlayerStore::PrestigeRecord progress = context.players.Prestige(playerId);
  // The best stage on record caps the sent one: 90 sent with 1 on record gives 1. A sent stage
  // below the record is used as it is, and gives the level of that lower stage.
  const int64_t stage =
      std::min<int64_t>(*sentStage, std::max(progress.maxReportedStage, progress.maxPrestigeStage));
  const int64_t granted = EquipmentServer::FairyItemLevel(context, stage);
  // A level that differs is not refused. The item is granted at the server's level, which the
  // device learns from the reward in the reply.
  if (*level != granted) {
    platform::LogWarning(kLog, "equipment fairy: level " + std::to_string(*level) + " sent, " +
                                   std::to_string(granted) + " granted at stage " +
                                   std::to_string(stage));
  }
  long long counted = 0;
  // It starts as true because a full cap returns before the item is looked up. That case must end
  // as 406 and not as an unknown item.
  bool known = true;
  platform::Json reward;
  const bool paid = context.players.ChangeEquipmentWithFairies(
      playerId,
      [&](const Record& stored, const PlayerStore::EquipmentState& state,
          const std::map<std::string, double>&)
          -> std::optional<std::pair<Record, PlayerStore::EquipmentChange>> {
        Record record = Current(stored, today);
        counted = record.equipmentFairies;
        // The cap comes first, so once the day's fairies are used up even an unknown item is
        // answered with 406.
        if (record.equipmentFairies >= cap) return std::nullopt;
        PlayerStore::EquipmentChange change;
        std::optional<platform::Json> item = EquipmentServer::AddFairyItem(
            context, *request.player, *equipmentId, granted, state, change);
        known = item.has_value();
        if (!item) return std::nullopt;
        reward = std::move(*item);
        // Counted after the item was accepted, so a wrong id does not cost the player a fairy.
        counted = ++record.equipmentFairies;
        return std::make_pair(record, std::move(change));
      });
  // Built before the outcome is told apart, because both refusals carry these same counts as their
  // extra.
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["max_farmable_fairy_equipment_per_day"] = cap;
  // The floor of 0 matters when the cap was lowered during the day: 3 counted against a cap of 2
  // would give -1.
  reply["fairy_equipment_left_to_farm"] = std::max(0LL, cap - counted);
  // This has to be asked before paid, which is false for an unknown item as well.
  if (!known) return FailedReply({400, "equipment_id is no rare item a fairy offers", reply});
  if (!paid) return FailedReply({406, "no equipment fairies left today", reply});
  reply["reward"] = std::move(reward);
  return {200, reply};
}

// ---- ad chests ----

struct TierRow {
  std::string category;
  std::string kind;  // "Diamonds", "Alchemy" or a perk's reward name
  int ingredient = -1;  // an "Alchemy" row's ingredient
  long long amount = 0;
  // A share of the tier's sum, not a probability of its own.
  double chance = 0;
};
// A chest with the rows that can be granted. When tiers is empty, the chest is neither listed nor
// claimable.
struct Chest {
  std::string type;
  int minTier = 1;
  int maxTier = 1;
  std::map<int, std::vector<TierRow>> tiers;
};

// The order here is the order of the products in the reply.
constexpr const char* kChestTypes[] = {"AdChest", "AdChestDiamonds", "AdChestPets", "AdChestFree"};

// "3" as 3; -1 for anything but up to six digits.
int Digits(const std::string& text) {
  // The empty text has to be caught first, since all_of holds for it and stoi would throw. Six
  // digits at most keep stoi from overflowing.
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return std::stoi(text);
}

// "tier3" or "3" as 3; -1 for anything else.
int TierNumber(std::string text) {
  for (size_t at; (at = text.find("tier")) != std::string::npos;) text.erase(at, 4);
  return Digits(text);
}

// Only rewards this server can credit are taken: diamonds, perk credits and an alchemy event's
// ingredients ("Alchemy:<ingredient>:<count>").
bool ReadReward(const std::string& text, TierRow& row) {
  const size_t colon = text.find(':');
  // A text with ';' is refused whole, as is one without a colon.
  if (colon == std::string::npos || text.find(';') != std::string::npos) return false;
  row.kind = text.substr(0, colon);
  if (row.kind == "Alchemy") {
    const size_t second = text.find(':', colon + 1);
    if (second == std::string::npos) return false;
    // In "Alchemy:2:3" the colons stand at 7 and 9, which gives ingredient "2" and amount "3". A
    // third colon stays in the amount, so Digits turns it into -1 and the row is refused.
    row.ingredient = Digits(text.substr(colon + 1, second - colon - 1));
    row.amount = Digits(text.substr(second + 1));
    return row.ingredient >= 0 && row.ingredient < HolidayServer::kAlchemyIngredients &&
           row.amount > 0;
  }
  const int tier = TierNumber(text.substr(colon + 1));  // the same digits-only rule
  if (tier <= 0) return false;
  row.amount = tier;
  if (row.kind == "Diamonds") return true;
  // The kind must match a perk's reward name exactly. Whatever passes here can be credited later
  // without another check.
  return std::any_of(std::begin(kPerks), std::end(kPerks),
                     [&](const Perk& p) { return row.kind == p.rewardName; });
}

std::vector<Chest> ReadChests(DocumentStore& documents) {
  std::vector<Chest> chests;
  // The known chests are there even without the document or a row of their own. They then have no
  // tiers.
  for (const char* type : kChestTypes) chests.push_back({type, 1, 1, {}});
  std::optional<std::string> text = documents.Read("AdChestInfo");
  if (!text) return chests;
  InfoDoc doc = InfoDocs::ParseInfoDoc("AdChestInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const std::string type = doc.GetCellString(r, "ChestType", false);
    auto chest =
        std::find_if(chests.begin(), chests.end(), [&](const Chest& c) { return c.type == type; });
    const int tier = TierNumber(doc.GetCellString(r, "Tier", false));
    // Rows of unknown chests and rows without a readable tier are passed over silently, while a
    // reward that cannot be granted is logged below.
    if (chest == chests.end() || tier < 0) continue;
    TierRow row;
    row.category = doc.GetCellString(r, "RewardCategoryTier", false);
    row.chance = doc.TryGetCellOrDefault(r, "ChanceTier", 0.0, false);
    // Written as "not at least 0" so that a chance that is not a number is refused along with the
    // negative ones.
    if (row.category.empty() || !(row.chance >= 0) ||
        !ReadReward(doc.GetCellString(r, "RewardTier", false), row)) {
      platform::LogError(kLog, "AdChestInfo: row " + std::to_string(r) + " cannot be granted");
      continue;
    }
    chest->tiers[tier].push_back(row);
    // The bounds follow the rows that were accepted, so a refused row of a higher tier does not
    // make the chest longer.
    chest->minTier = std::min(chest->minTier, tier);
    chest->maxTier = std::max(chest->maxTier, tier);
  }
  return chests;
}

// Turns "AdChestFree" into "ad_chest_free". The first capital gets no underscore before it.
std::string SnakeCase(const std::string& pascal) {
  std::string out;
  for (char c : pascal) {
    if (c >= 'A' && c <= 'Z') {
      if (!out.empty()) out.push_back('_');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The chests' rows as they stand at `now`: a period that has ended starts over.
std::vector<ChestRow> CurrentChests(const std::vector<ChestRow>& stored, int64_t now) {
  std::vector<ChestRow> rows;
  for (const ChestRow& row : stored) {
    // A row whose reset time equals now has ended, so a claim at that very second begins a new
    // period.
    if (row.resetAt > now) rows.push_back(row);
  }
  return rows;
}

// The pointer leads into rows, so it is good as long as that vector is alive and unchanged. Null
// means the chest has no row in this period.
const ChestRow* FindRow(const std::vector<ChestRow>& rows, const std::string& type) {
  for (const ChestRow& row : rows) {
    if (row.chestType == type) return &row;
  }
  return nullptr;
}

std::string IsoUtc(int64_t unix) {
  const std::time_t t = static_cast<std::time_t>(unix);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Builds the chests' state for the shop list, a claim and a refusal alike. The rows must already
// be those of the current period.
platform::Json Section(const std::vector<Chest>& chests, const std::vector<ChestRow>& rows) {
  platform::Json section = platform::Json::object();
  int64_t resetAt = 0;
  // A claim writes the same reset time to the rows of all chests, so the latest stands for them
  // together. Before the first claim of a period there are no rows, and no reset_time is named.
  for (const ChestRow& row : rows) resetAt = std::max(resetAt, row.resetAt);
  if (resetAt > 0) section["reset_time"] = IsoUtc(resetAt);
  platform::Json products = platform::Json::array();
  for (const Chest& chest : chests) {
    if (chest.tiers.empty()) continue;
    platform::Json product = {{"product_type", SnakeCase(chest.type)}};
    const ChestRow* row = FindRow(rows, chest.type);
    const int claimed = row ? static_cast<int>(row->claimedTier) : 0;
    if (claimed > 0) product["claimed_tier"] = "tier" + std::to_string(claimed);
    // For tiers 1 to 2, nothing claimed gives tier1, tier 1 claimed gives tier2, and tier 2
    // claimed stays at tier2.
    product["current_tier"] =
        "tier" + std::to_string(std::min(chest.maxTier, std::max(claimed + 1, chest.minTier)));
    products.push_back(product);
  }
  section["products"] = products;
  return section;
}

// Finds the chest, works out the reset period and the running event, then claims the next tier and
// credits its reward in one change. The reply is built from what the transaction left in won and
// after.
EndpointReply ClaimAdChest(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  std::optional<std::string> type = TextField(request.body, "chest_type");
  const std::vector<Chest> chests = ReadChests(context.documents);
  // The iterator points into chests, which therefore has to live to the end of the handler. A
  // missing name matches no chest, so type can be read freely after the check below.
  auto chest = std::find_if(chests.begin(), chests.end(), [&](const Chest& c) {
    return type && c.type == *type && !c.tiers.empty();
  });
  if (chest == chests.end()) return FailedReply({400, "chest_type names no ad chest", {}});
  if (std::optional<std::string> adTime = TextField(request.body, "ad_time")) {
    platform::LogInfo(kLog, "ad chest " + *type + " claimed, the device says at " + *adTime);
  }
  // One reading of the clock serves the event, the ended periods and the new reset time, so they
  // cannot disagree within a claim.
  const int64_t now = context.NowUnix();
  // 12 hours give 43200 seconds. The least is one hour: with 0 the rows would end the moment they
  // were written, and the chests would not deplete.
  const int64_t period =
      std::max<int64_t>(1, Whole(Vars(context)["defaultHoursUntilAdChestReset"])) * 3600;
  // Ingredients are paid only into a running alchemy event; without one their rows are not drawn,
  // as the chest does not show them.
  std::string alchemyEvent;
  if (const auto event = HolidayServer::CurrentEvent(context, now);
      event && event->type == "Alchemy" && now >= event->startAt && now < event->endAt) {
    alchemyEvent = event->id;
  }
  // One draw for the claim, taken before the transaction so a retried transaction draws alike.
  const double u = static_cast<double>(context.random.Below(1000000)) / 1000000.0;
  TierRow won;
  std::vector<ChestRow> after;
  const bool claimed = context.players.ChangeFairies(
      playerId,
      [&](const Record&, const std::vector<ChestRow>& stored,
          const std::map<std::string, double>&) -> std::optional<Change> {
        std::vector<ChestRow> rows = CurrentChests(stored, now);
        // Kept before any refusal can return, so that a refused claim still shows the chests as
        // they stand.
        after = rows;
        // The first claim of a period sets the reset time, and later ones keep it. With 12 hours,
        // a claim at noon and another at six both reset at midnight.
        const int64_t resetAt = rows.empty() ? now + period : rows.front().resetAt;
        const ChestRow* row = FindRow(rows, chest->type);
        // One above the tier claimed last, or the lowest tier when that is higher. Tiers cannot be
        // skipped by the request, which names just the chest.
        const int tier = std::max(static_cast<int>(row ? row->claimedTier : 0) + 1, chest->minTier);
        if (tier > chest->maxTier) return std::nullopt;
        auto found = chest->tiers.find(tier);
        if (found == chest->tiers.end()) return std::nullopt;
        std::vector<TierRow> rewards;
        for (const TierRow& r : found->second) {
          if (r.kind != "Alchemy" || !alchemyEvent.empty()) rewards.push_back(r);
        }
        // Returned before anything is written, so the tier stays open and can be claimed once an
        // event is running.
        if (rewards.empty()) return std::nullopt;
        double total = 0;
        for (const TierRow& r : rewards) total += r.chance;
        // The chances of a tier may sum below 1: they are shares of what the tier pays.
        double x = u * total;
        // The last row is the fallback when no row is hit below, as when rounding uses up the sum
        // or the chances are all 0.
        won = rewards.back();
        for (const TierRow& r : rewards) {
          // With chances 0.5 and 0.5 and u = 0.7, x starts at 0.7. The first row misses and leaves
          // 0.2, which is below 0.5, so the second row wins.
          if (x < r.chance) {
            won = r;
            break;
          }
          x -= r.chance;
        }
        Change change;
        // Writes a row for each known chest, with tier 0 for those not yet claimed, so they share
        // one reset time.
        for (const Chest& c : chests) {
          const ChestRow* kept = FindRow(rows, c.type);
          ChestRow written{c.type, kept ? kept->claimedTier : 0, resetAt};
          if (c.type == chest->type) written.claimedTier = tier;
          change.chests.push_back(written);
        }
        // Rows of periods that ended are written over with the new period.
        after = change.chests;
        if (won.kind == "Alchemy") {
          // Ingredients belong to the event with this id, not to the player's counters, so this
          // branch leaves without a counter change.
          change.ingredients.push_back({alchemyEvent, won.ingredient, won.amount});
          return change;
        }
        // With ingredients dealt with above, ReadReward leaves diamonds or a perk. The diamonds'
        // counter stands unless a perk's name matches.
        std::string key = "diamond_received_server";
        for (const Perk& p : kPerks) {
          if (won.kind == p.rewardName) key = p.receivedKey;
        }
        change.counterDeltas[key] = static_cast<double>(won.amount);
        return change;
      });
  if (!claimed) {
    // The device reads a refusal's body only under a success status, and the chests' state
    // beside the error, where a claim's answer has it.
    EndpointReply refused =
        FailedReplyInBody({406, "the ad chest is depleted until its reset", {}});
    refused.body["section_ad_chests"] = Section(chests, after);
    return refused;
  }
  platform::Json item;
  if (won.kind == "Diamonds") {
    item = {{"item_type", "diamonds"}, {"data", {{"count", won.amount}}}};
  } else if (won.kind == "Alchemy") {
    item = {{"item_type", "alchemy_ingredient"},
            {"data", {{"ingredient_id", won.ingredient}, {"amount", won.amount}, {"art_id", -1}}}};
  } else {
    for (const Perk& p : kPerks) {
      if (won.kind == p.rewardName) {
        item = {{"item_type", "perk"},
                {"data", {{"perk_type", p.serverId}, {"count", won.amount}}}};
      }
    }
  }
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  const platform::Json perks = PlayerSkills::Json(context, playerId);
  // The perks' values are copied over the counters, and win where both have the same key.
  for (const auto& [key, value] : perks.items()) reply[key] = value;
  reply["rewards"] = platform::Json::array({item});
  reply["section_ad_chests"] = Section(chests, after);
  // The device's ingredient counts follow the server's, not the reward's amount.
  if (won.kind == "Alchemy") reply["alchemy"] = HolidayServer::AlchemyState(context, playerId);
  return {200, reply};
}

}  // namespace

// Read for the shop list without writing. Rows that have ended are left out here and replaced in
// the store by the next claim.
platform::Json FairyRecords::AdChestSection(ServerContext& context, const std::string& playerId) {
  const std::vector<Chest> chests = ReadChests(context.documents);
  const std::vector<ChestRow> rows =
      CurrentChests(context.players.AdChests(playerId), context.NowUnix());
  return Section(chests, rows);
}

namespace {

// The video fairy's reward network and its input keys, written by tools/data/fairy_model.py.
constexpr const char* kNetworkPath = "/fairy/reward_net.onnx";
constexpr const char* kNetworkGroup = "NN_REWARD_NET";

// The files lie in a folder "ServerData" beside the documents' folder, not inside it.
std::filesystem::path NetworkFile(ServerContext& context, const char* extension) {
  return context.documents.Folder().parent_path() / "ServerData" /
         (std::string("FairyRewardNet") + extension);
}

// The network's two files beside the documents, named once for a folder on each thread: a sync
// put both paths together anew.
struct NetworkFiles {
  std::filesystem::path folder;
  std::filesystem::path keys;
  std::filesystem::path model;
};
const NetworkFiles& NetworkFilesOf(ServerContext& context) {
  // One copy on each thread needs no lock. It is made again when the context has another documents
  // folder, as with a second server in the same process. The returned reference shows the new
  // paths after that.
  thread_local NetworkFiles files;
  if (files.keys.empty() || files.folder.native() != context.documents.Folder().native()) {
    files = {context.documents.Folder(), NetworkFile(context, ".keys"),
             NetworkFile(context, ".onnx")};
  }
  return files;
}

// Read as binary so the bytes arrive unchanged. A file that cannot be opened gives nothing, while
// an empty one gives an empty string.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The keys file's lines as a list, made again only when its text is another: the same text
// stays the one shared value while the file is unchanged.
platform::Json NetworkKeys(ServerContext& context) {
  const DocumentStore::Text text = context.documents.SharedFile(NetworkFilesOf(context).keys);
  thread_local DocumentStore::Text listed;
  thread_local platform::Json keys = platform::Json::array();
  // Without the file an empty list is returned and the kept one stays, ready if the same text
  // comes back.
  if (!text) return platform::Json::array();
  if (text == listed) return keys;
  keys = platform::Json::array();
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    // Empty lines are skipped, and a last line without a line break still counts: "a", an empty
    // line and "b" give two keys.
    if (end > start) keys.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  // The text is kept together with its list, so the comparison above holds for the list that is
  // returned.
  listed = text;
  return keys;
}

// Reads the file anew for each download and answers 404 when it cannot be opened.
PageReply NetworkFilePage(ServerContext& context) {
  std::optional<std::string> bytes = ReadWhole(NetworkFile(context, ".onnx"));
  if (!bytes) return {404, "no reward network here", "text/plain; charset=UTF-8"};
  return {200, std::move(*bytes), "application/octet-stream"};
}

}  // namespace

void FairyRecords::AddSyncKeys(ServerContext& context, const std::string& playerId,
                               platform::Json& reply) {
  const long long cap = Whole(Vars(context)["fairyRareEquipmentMaxDailyCount"]);
  // The day's change is applied to a copy and not stored. A sync after midnight therefore shows
  // the full number of items left before any fairy was collected.
  const Record record = Current(context.players.Fairies(playerId), Today(context));
  reply["fairy_equipment_left_to_farm"] = std::max(0LL, cap - record.equipmentFairies);
  reply["diamond_fairy_reward_index"] = record.diamondIndex;
  // Without the file or its keys no network is named, and the client rolls its rewards.
  platform::Json keys = NetworkKeys(context);
  const bool hasFile = context.documents.SharedFile(NetworkFilesOf(context).model) != nullptr;
  reply["barracuda_test_group"] = kNetworkGroup;
  // An address needs the file, at least one key and a known base address. If one of them is
  // missing it is sent as an empty string, while the group and the keys are sent in any case.
  reply["barracuda_model_url"] =
      hasFile && !keys.empty() && context.baseUrl ? context.baseUrl() + kNetworkPath : "";
  // Moved last, because the address above still asks whether the keys are empty.
  reply["barracuda_input_keys"] = std::move(keys);
}

// Declared ahead because the registration on the next line names the function before its body.
void AddFairyEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Fairies, AddFairyEndpoints);

void AddFairyEndpoints(EndpointTable& table, ServerContext& context) {
  // The handlers added through this read request.player without a check, so they must be
  // registered here and not straight on the table.
  SignedInPosts add(table, context);
  add("/fairy/fat_fairy_reward", FatFairyReward);
  add("/fairy/collect_diamond_fairy", CollectDiamondFairy);
  add("/fairy/add_equipment_fairy_received", AddEquipmentFairyReceived);
  add("/shop/ad_chest", ClaimAdChest);
  // A plain GET page that takes no player. The lambda keeps a reference to context, which has to
  // outlive the table.
  table.AddPage("GET", kNetworkPath,
                [&context](const httplib::Request&) { return NetworkFilePage(context); });
}
