/*
 * Keeps one process-wide tally of a raid attack and turns it into the JSON lists sent to the
 * server. A logged hit is kept as an event, then Record adds it to totals keyed by the enemy's
 * index in the sequence and by part, with further totals for taps and for cards. GetAttackLog and
 * GetEventLogJSON build their rows from these totals, not from the kept events. Reset also clears
 * the enemy sequence, so it has to run before SetRaidEnemySequence.
 */
#include "raid/RaidCombatEventLogger.h"

#include "platform/core/Log.h"
#include "raid/RaidEnemyModel.h"
#include "server/api/RaidsAPI.h"

namespace {
constexpr const char* kLog = "raid";

// The int keys are positions in raidEnemySequence. Both boost fields outlive Reset; the rest
// starts over with it.
struct LogState {
  std::vector<RaidEnemy> raidEnemySequence;
  std::vector<std::shared_ptr<RaidCombatEvent>> raidCombatEvents;
  InsertionOrderMap<int, PartDamageMap> totalDamageToParts;
  InsertionOrderMap<int, PartDamageMap> tapDamageToParts;
  InsertionOrderMap<RaidCardID, CardEventSummary> cardEventSummaries;
  InsertionOrderMap<int, double> totalHPReduced;
  double baseDamageFromTaps = 0;
  int numberOfTaps = 0;
  double totalDamageFromTaps = 0;
  InsertionOrderMap<RaidCardID, double> damageDealtBySkills;
  std::optional<std::map<RaidCardID, int>> boosts;
  bool hasSeasonBoost = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// Null when the model does not exist as well as when it has no row for the part; Record treats
// both alike.
const ParsedRaidEnemyPartInfo* PartRow(RaidEnemyPart part) {
  const RaidEnemyModel* model = RaidEnemyModel::instance();
  return model ? model->GetParsedPartInfo(part) : nullptr;
}

void Record(int index, const RaidPartDamagedEvent& e) {
  LogState& s = State();
  // The row is looked up before any total is touched, because operator[] creates entries: an
  // unknown part must not leave an empty enemy in the attack log.
  const ParsedRaidEnemyPartInfo* row = PartRow(e.Part);
  if (!row) {
    platform::LogError(kLog, "Did not log combat event on part " + std::string(EnumName(e.Part)) +
                                 " because it was not found in allParsedRaidEnemyPartInfo.");
    return;
  }
  // Armour damage counts towards the part totals but not towards the HP taken from the enemy.
  if (row->IsBody() || row->IsSkeleton()) s.totalHPReduced[index] += e.DamageDealt;
  s.totalDamageToParts[index][e.Part] += e.DamageDealt;
  // Both the type and the class must say tap. A plain part event typed Tap reaches neither branch
  // and counts only in the totals above.
  if (e.EventType == RaidCombatEventType::Tap && e.AsTap()) {
    s.tapDamageToParts[index][e.Part] += e.DamageDealt;
    // Base damage is the figure before the multiplier, so the two tap sums drift apart as soon as
    // bonuses apply.
    s.baseDamageFromTaps += e.BaseDamage;
    s.totalDamageFromTaps += e.DamageDealt;
    ++s.numberOfTaps;
  } else if (const auto* card = e.AsSkillPartDamage()) {
    s.damageDealtBySkills[card->CardID] += e.DamageDealt;
    s.cardEventSummaries[card->CardID].raidEnemyDamageDict[index][e.Part] += e.DamageDealt;
  }
}

platform::Json PartsJson(const PartDamageMap& parts) {
  platform::Json out = platform::Json::object();
  for (const auto& [part, damage] : parts) out[std::string(EnumName(part))] = damage;
  return out;
}

std::string EnemyAt(int index) {
  const auto& sequence = State().raidEnemySequence;
  // An index outside the sequence yields the name of None instead of reading past the vector, so
  // rows can be built even if no sequence was set.
  const RaidEnemy enemy = index >= 0 && index < static_cast<int>(sequence.size())
                              ? sequence[static_cast<std::size_t>(index)]
                              : RaidEnemy::None;
  return std::string(EnumName(enemy));
}
}  // namespace

void RaidCombatEventLogger::Reset() {
  LogState& s = State();
  // Taken out first because the assignment below replaces the whole state, boosts included.
  auto boosts = std::move(s.boosts);
  const bool boosted = s.hasSeasonBoost;
  s = LogState{};
  // The season boosts are replaced at every fight start, not cleared here.
  s.boosts = std::move(boosts);
  s.hasSeasonBoost = boosted;
}

void RaidCombatEventLogger::SetRaidEnemySequence(const std::vector<RaidEnemy>& sequence) {
  State().raidEnemySequence = sequence;
}

void RaidCombatEventLogger::UpdateSeasonRaidCardBoostData(
    std::optional<std::map<RaidCardID, int>> boosts) {
  LogState& s = State();
  // Read before the move empties the map. A missing map and an empty one both mean no season
  // boost.
  s.hasSeasonBoost = boosts && !boosts->empty();
  s.boosts = std::move(boosts);
}

void RaidCombatEventLogger::LogRaidCombatEvent(int index,
                                               const std::shared_ptr<RaidPartDamagedEvent>& e) {
  if (!e) return;
  // The caller's own event is stamped and shared, not copied. DamageDealt must be final by now: a
  // later change would show in Events but not in the totals.
  e->GorakLordID = index;
  State().raidCombatEvents.push_back(e);
  Record(index, *e);
}

void RaidCombatEventLogger::LogRaidCombatEvent(int index,
                                               const std::shared_ptr<RaidSpatialDamageEvent>& e) {
  if (!e) return;
  e->GorakLordID = index;
  State().raidCombatEvents.push_back(e);
  // The area event is kept once while each of its hits is counted, so three hits make one event
  // and three additions. The totals use the DamageDealt of the hits and ignore the area's
  // TotalDamage. Pointers in EventList must not be null.
  for (const auto& hit : e->EventList) {
    hit->GorakLordID = index;
    Record(index, *hit);
  }
}

void RaidCombatEventLogger::LogRaidUnmodifiedDamageEvent(int index, const RaidPartDamagedEvent& e) {
  const auto* card = e.AsSkillPartDamage();
  if (!card) return;
  // The figure is read from DamageDealt, so the event has to hold the unmodified value at the time
  // of this call. It adds no event and no dealt damage.
  State().cardEventSummaries[card->CardID].unmodifiedDamageDict[index][e.Part] += e.DamageDealt;
}

void RaidCombatEventLogger::IncrementProcCount(int gorakLordId, RaidCardID card) {
  ++State().cardEventSummaries[card].procCountDict[gorakLordId];
}

const InsertionOrderMap<int, PartDamageMap>& RaidCombatEventLogger::TotalDamageToParts() {
  return State().totalDamageToParts;
}
const InsertionOrderMap<int, double>& RaidCombatEventLogger::TotalHPReduced() {
  return State().totalHPReduced;
}
double RaidCombatEventLogger::BaseDamageFromTaps() {
  return State().baseDamageFromTaps;
}
double RaidCombatEventLogger::TotalDamageFromTaps() {
  return State().totalDamageFromTaps;
}
int RaidCombatEventLogger::NumberOfTaps() {
  return State().numberOfTaps;
}
const InsertionOrderMap<RaidCardID, double>& RaidCombatEventLogger::DamageDealtBySkills() {
  return State().damageDealtBySkills;
}
double RaidCombatEventLogger::GetDamageDealtByCard(RaidCardID card) {
  // Find is used so that asking about an unused card does not create an entry for it.
  const double* damage = State().damageDealtBySkills.Find(card);
  return damage ? *damage : 0;
}
CardEventSummary& RaidCombatEventLogger::GetCardEventSummary(RaidCardID card) {
  // Creates an empty summary for a card not seen before, which adds no rows to the event log. The
  // reference lasts only until another card is added or Reset runs, since the entries live in a
  // vector.
  return State().cardEventSummaries[card];
}
const std::vector<std::shared_ptr<RaidCombatEvent>>& RaidCombatEventLogger::Events() {
  return State().raidCombatEvents;
}
const std::optional<std::map<RaidCardID, int>>& RaidCombatEventLogger::RaidCardLevelBoostDict() {
  return State().boosts;
}
bool RaidCombatEventLogger::HasSeasonBoost() {
  return State().hasSeasonBoost;
}

std::function<RaidSkillCategory(RaidCardID)>& RaidCombatEventLogger::CardCategory() {
  // Kept outside LogState, so a lookup assigned through the returned reference survives Reset.
  static std::function<RaidSkillCategory(RaidCardID)> lookup = [](RaidCardID) {
    return RaidSkillCategory::None;
  };
  return lookup;
}

platform::Json RaidCombatEventLogger::GetAttackLog() {
  platform::Json list = platform::Json::array();
  for (const auto& [index, parts] : State().totalDamageToParts) {
    platform::Json entry = platform::Json::object();
    entry["sequence_index"] = index;
    platform::Json log = PartsJson(parts);
    // No entry means only armour was hit on this enemy; the key is still written, as 0.
    const double* reduced = State().totalHPReduced.Find(index);
    log["TotalHPReduced"] = reduced ? *reduced : 0.0;
    entry["damage_log"] = std::move(log);
    list.push_back(std::move(entry));
  }
  return list;
}

platform::Json RaidCombatEventLogger::GetEventLogJSON() {
  platform::Json list = platform::Json::array();
  for (const auto& [index, parts] : State().tapDamageToParts) {
    platform::Json row = platform::Json::object();
    row["EnemyID"] = EnemyAt(index);
    row["SequenceID"] = index;
    row["EventID"] = std::string(EnumName(RaidCombatEventType::Tap));
    // Tap rows carry the key with a null value instead of leaving it out.
    row["CardID"] = nullptr;
    row["DamagePerPart"] = PartsJson(parts);
    list.push_back(std::move(row));
  }
  const auto& category = CardCategory();
  for (const auto& [card, summary] : State().cardEventSummaries) {
    // Calling an empty std::function would throw, so a cleared lookup counts as None.
    const RaidSkillCategory cat = category ? category(card) : RaidSkillCategory::None;
    const std::string catName(EnumName(cat));
    const std::string cardName(EnumName(card));
    // Support cards are reported by procs alone, one row per enemy they triggered on. Damage they
    // dealt appears in the attack log but not here.
    if (cat == RaidSkillCategory::Support) {
      for (const auto& [index, procs] : summary.procCountDict) {
        platform::Json row = platform::Json::object();
        row["EnemyID"] = EnemyAt(index);
        row["SequenceID"] = index;
        row["EventID"] = catName;
        row["CardID"] = cardName;
        row["ProcCount"] = procs;
        list.push_back(std::move(row));
      }
      continue;
    }
    // The damage entries decide which rows exist. A card that dealt damage to enemy 1 but
    // triggered on enemies 0 and 1 gets a row for enemy 1 only, with that enemy's count.
    for (const auto& [index, parts] : summary.raidEnemyDamageDict) {
      platform::Json row = platform::Json::object();
      row["EnemyID"] = EnemyAt(index);
      row["SequenceID"] = index;
      row["EventID"] = catName;
      row["CardID"] = cardName;
      row["DamagePerPart"] = PartsJson(parts);
      if (const PartDamageMap* unmodified = summary.unmodifiedDamageDict.Find(index))
        row["UnmodifiedDamage"] = PartsJson(*unmodified);
      if (const int* procs = summary.procCountDict.Find(index)) row["ProcCount"] = *procs;
      list.push_back(std::move(row));
    }
  }
  return list;
}

void RaidCombatEventLogger::SendLogsToServer(const platform::Json& skillsUsed,
                                             double clientRaidPlayerXp,
                                             const std::string& attackShare,
                                             ServerAPI::Callback callback,
                                             ServerAPI::Sender sender) {
  // Sending only reads the log. The totals stay until Reset, so a second call before then would
  // send the same attack again.
  ServerAPI::RaidLogAttack(GetAttackLog(), GetEventLogJSON(), skillsUsed, clientRaidPlayerXp,
                           HasSeasonBoost(), attackShare, std::move(callback), std::move(sender));
}
