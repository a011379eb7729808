/*
 * Keeps the player's solo raid state as the server last sent it: the world, the floor layout, the
 * current and farming floors, the closing times and the reward tables. Requests take a number when
 * they are sent, and their replies go through ApplyIfCurrent, which drops those older than the
 * state already applied, and then through ParseSoloRaidDict, which rewrites the fields and tells
 * the listeners. A fight runs from StartSoloRaid, which remembers floor and skills, to
 * SubmitAttack, which also queues the reward animation when the lord falls. Two flags mark cached
 * replies as stale after an action. The queries read the stored state without contacting the
 * server.
 */
#include "raid/modes/solo/SoloRaidModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/InfoDocs.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvents.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SceneComponents.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/cards/RaidTraitModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerAPI.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Reads the two reward documents when created; refreshes once the player is registered.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanRaidController"), SoloRaidModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SoloRaidModel);

namespace {

constexpr const char* kLog = "solo_raid";
constexpr const char* kWorldBonusSource = "SoloRaid.DamagePerSoloRaidWorld";

using Json = platform::Json;

// Looks a key up without throwing: a missing key or a dict that is no object gives a shared null,
// so lookups can be nested. The result is a reference into dict, which must outlive it.
const Json& Member(const Json& dict, const char* key) {
  static const Json kNull;
  if (!dict.is_object()) return kNull;
  auto it = dict.find(key);
  return it == dict.end() ? kNull : *it;
}

// Reads a number leniently: 3.7 becomes 3 and "12" becomes 12. Text must be a number to its end,
// so "12a" gives the fallback, as do empty or out-of-range text, for which stoi throws, and null
// or a boolean.
int IntOf(const Json& value, int fallback) {
  if (value.is_number_integer()) return static_cast<int>(value.get<int64_t>());
  if (value.is_number()) return static_cast<int>(value.get<double>());
  if (value.is_string()) {
    try {
      std::size_t used = 0;
      const int v = std::stoi(value.get<std::string>(), &used);
      if (used == value.get<std::string>().size()) return v;
    } catch (const std::exception&) {
    }
  }
  return fallback;
}

// Tells an unreadable value from a real 0 by using INT32_MIN as the marker, so that one number
// cannot itself be read.
std::optional<int> WholeText(const Json& value) {
  const int v = IntOf(value, INT32_MIN);
  if (v == INT32_MIN) return std::nullopt;
  return v;
}

// A missing date falls back silently, an unreadable one is logged first. A value that is not a
// string is tried in its JSON text form.
DateTime DateOf(const Json& dict, const char* key, DateTime fallback) {
  const Json& value = Member(dict, key);
  if (value.is_null()) return fallback;
  DateTime out;
  if (!DateTime::TryParse(value.is_string() ? value.get<std::string>() : value.dump(), out)) {
    platform::LogError(kLog, std::string("Unreadable date in \"") + key + "\"");
    return fallback;
  }
  return out;
}

// True for an empty string as well. The unsigned char parameter matters, because isspace is
// undefined for negative values.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The row's reward string: the main reward, the avatar as an Avatar entry, the extra reward.
std::string RowRewardString(const InfoDoc& doc, int row) {
  // A main reward "Diamonds:5", an avatar "X" and an extra "Gold:1" join to
  // "Diamonds:5,Avatar:X,Gold:1". A blank main reward is cleared first, so the result never begins
  // with a comma or stray spaces.
  std::string out = doc.GetCellString(row, "Reward", false);
  if (Blank(out)) out.clear();
  const std::string avatar = doc.GetCellString(row, "AvatarReward", false);
  if (!Blank(avatar)) out += (out.empty() ? "" : ",") + std::string(EnumName(RewardID::Avatar)) + ":" + avatar;
  const std::string extra = doc.GetCellString(row, "NewPlayerReward", false);
  if (!Blank(extra)) out += (out.empty() ? "" : ",") + extra;
  return out;
}

// The attack summary submits a solo fight through the model, to the floor it was started on.
const bool kSubmissionFilled = [] {
  // Registered while the program's statics are initialised; the bool exists just to run this. The
  // sender ignores the record and uses what StartSoloRaid stored, and with no floor stored it
  // still answers the caller with a NotSent reply.
  RaidAttackSubmission::ModeSenders()[RaidType::Solo] = [](const RaidAttackSummaryData& record,
                                                       std::function<void(const ServerResponse&)> done) {
    SoloRaidModel* model = SoloRaidModel::instance();
    if (!model || model->attackFloorId < 0) {
      done(ServerResponse::NotSent("/solo_raid/log_attack", "NO_FLOOR", "no solo floor was attacked", {}));
      return;
    }
    (void)record;
    model->SubmitAttack(model->attackFloorId, RaidCombatEventLogger::GetAttackLog(),
                        RaidCombatEventLogger::GetEventLogJSON(), model->attackSkills,
                        ServerGameState::Get().playerRaidXP(),
                        std::move(done));
  };
  return true;
}();

// A raid without data or without a current lord counts as not alive.
bool Alive(const RaidData* raid) {
  return raid && raid->CurrentGorakLord && raid->CurrentGorakLord->CurrentHP() > 0;
}

}  // namespace

// ---- records ----

SoloRaidAttackHistory SoloRaidAttackHistory::FromJson(const Json& dict) {
  SoloRaidAttackHistory h;
  const Json& damage = Member(dict, "damage");
  if (damage.is_number()) h.Damage = damage.get<double>();
  const Json& cards = Member(dict, "cards_used");
  if (cards.is_object()) {
    for (auto it = cards.begin(); it != cards.end(); ++it) {
      const RaidCardID id = ParseEnum<RaidCardID>(it.key(), false, false, RaidCardID::None);
      // The parsed card's name must be the very text of the key, so another spelling of a known
      // card is left out instead of being counted for it.
      if (id == RaidCardID::None || EnumName(id) != it.key()) continue;
      if (const std::optional<int> level = WholeText(*it)) h.CardsUsed.emplace_back(id, *level);
    }
  }
  return h;
}

// Returns nothing if the cards are no object or do not form a valid deck, and the caller then
// leaves the deck out. At least one slot is assumed. An unreadable level is handed on as 0 for the
// deck parser to judge.
std::optional<SoloRaidDeck> SoloRaidDeck::FromJson(const Json& dict, int maxSlots) {
  const Json& cards = Member(dict, "cards");
  if (!cards.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, int>> levels;
  for (auto it = cards.begin(); it != cards.end(); ++it) levels.emplace_back(it.key(), IntOf(*it, 0));
  SoloRaidDeck deck;
  if (!RaidSkillDeck::TryParseLevelDict(levels, std::max(1, maxSlots), deck.Deck)) return std::nullopt;
  const Json& used = Member(dict, "is_used");
  deck.IsUsed = used.is_boolean() && used.get<bool>();
  return deck;
}

// Tolerates an empty object: the numbers become 0, the lists stay empty and Raid stays null, which
// IsAlive reads as not alive. ParseSoloRaidDict relies on this when a floor is missing from the
// reply.
SoloRaidPortalInfo SoloRaidPortalInfo::FromJson(const Json& dict, int maxSlots) {
  SoloRaidPortalInfo p;
  p.FloorId = IntOf(Member(dict, "floor_id"), 0);
  p.CurrentAttempt = IntOf(Member(dict, "current_attempt"), 0);
  p.MaxAttacks = IntOf(Member(dict, "max_attacks"), 0);
  const Json& rewards = Member(dict, "rewards");
  if (rewards.is_string() && !rewards.get<std::string>().empty()) p.Rewards = RewardClass(rewards.get<std::string>());
  const Json& lords = Member(dict, "gorak_lords");
  if (lords.is_object()) p.Raid = std::shared_ptr<RaidData>(RaidData::TryParse(lords, RaidType::Solo));
  for (const Json& h : Member(dict, "attack_histories").is_array() ? Member(dict, "attack_histories") : Json::array()) {
    if (h.is_object()) p.AttackHistories.push_back(SoloRaidAttackHistory::FromJson(h));
  }
  const Json& decks = Member(dict, "deck_list");
  if (decks.is_array()) {
    for (const Json& d : decks) {
      // Invalid decks are skipped, so DeckList can be shorter than the list that was sent.
      if (std::optional<SoloRaidDeck> deck = SoloRaidDeck::FromJson(d, maxSlots)) p.DeckList.push_back(*deck);
    }
  }
  // The raw object is kept because SubmitAttack later hands it to the reward animation.
  p.ResponseDict = dict.is_object() ? dict : Json::object();
  return p;
}

bool SoloRaidPortalInfo::IsAlive() const { return Alive(Raid.get()); }

SoloRaidFloorLayoutInfo SoloRaidFloorLayoutInfo::FromJson(const Json& dict) {
  SoloRaidFloorLayoutInfo f;
  f.FloorId = IntOf(Member(dict, "floor_id"), 0);
  const Json& connected = Member(dict, "connected_floors");
  if (connected.is_array()) {
    for (const Json& c : connected) {
      if (const std::optional<int> id = WholeText(c)) f.ConnectedFloors.push_back(*id);
    }
  }
  // Only a JSON boolean counts for the flags; a 1 or the text "true" reads as false.
  f.IsEntryPoint = Member(dict, "is_entry_point").is_boolean() && Member(dict, "is_entry_point").get<bool>();
  f.IsExitPoint = Member(dict, "is_exit_point").is_boolean() && Member(dict, "is_exit_point").get<bool>();
  return f;
}

SoloRaidLeaderboardEntry SoloRaidLeaderboardEntry::FromJson(const Json& dict) {
  SoloRaidLeaderboardEntry e;
  // A missing or non-text field becomes an empty string, so an incomplete row is still listed.
  auto text = [&](const char* key) {
    const Json& v = Member(dict, key);
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  e.rank = IntOf(Member(dict, "rank"), 0);
  e.avatarId = text("current_avatar");
  e.avatarIncrementCount = IntOf(Member(dict, "current_avatar_achievement"), 0);
  e.frameId = text("avatar_frame_id");
  // Shown as sent: the rows escape it, it is never read as markup here.
  e.playerName = text("display_name");
  e.playerTitle = IntOf(Member(dict, "current_title"), 0);
  e.playerCode = text("player_code");
  e.time = TimeSpan::FromSeconds(IntOf(Member(dict, "completion_time_in_seconds"), 0));
  e.world = IntOf(Member(dict, "world_id"), 0);
  e.floor = IntOf(Member(dict, "floors_completed"), 0);
  e.didFastTravel = Member(dict, "did_fast_travel").is_boolean() && Member(dict, "did_fast_travel").get<bool>();
  return e;
}

// Reads the three lists alike and keeps the order they were sent in. A missing list stays empty
// and a row that is no object is skipped.
SoloRaidLeaderboardEntries SoloRaidLeaderboardEntries::FromJson(const Json& reply) {
  SoloRaidLeaderboardEntries out;
  auto list = [&](const char* key, std::vector<SoloRaidLeaderboardEntry>& into) {
    const Json& rows = Member(reply, key);
    if (!rows.is_array()) return;
    for (const Json& row : rows) {
      if (row.is_object()) into.push_back(SoloRaidLeaderboardEntry::FromJson(row));
    }
  };
  list("clan", out.clanLeaderboard);
  list("world", out.worldLeaderboard);
  list("global", out.allLeaderboard);
  return out;
}

// ---- variants ----

namespace {
// "mod" and "div" of the variant rule, where a count of 0 leaves the value or gives 0.
int Mod(int value, int count) { return count == 0 ? value : ((value % count) + count) % count; }
// Integer division drops the remainder, so a block of count worlds shares one result.
int Div(int value, int count) { return count == 0 ? 0 : value / count; }
}  // namespace

// Worlds count from 1, hence the shift down and back up. With 3 portals, worlds 1, 2, 3 and 4 give
// 1, 2, 3 and 1. With a count of 0 the world number itself comes back.
int SoloRaidVariants::Portal(int w, int p) { return Mod(w - 1, p) + 1; }
// Moves on one step each time the portals have gone round. With 3 portals and 2 world variants,
// worlds 1 to 3 give 1, 4 to 6 give 2, and world 7 is back at 1.
int SoloRaidVariants::World(int w, int p, int wv) { return Mod(Div(w - 1, p), wv) + 1; }
// Moves on after each full round of portals and world variants. With 3 and 2 the span is 6, so
// world 6 has difficulty 1 and world 7 has 2. If either count is 0 the span is 0 and the
// difficulty stays 1.
int SoloRaidVariants::Difficulty(int w, int p, int wv, int d) {
  const int span = p * wv;
  return Mod(Div(w - 1, span), d) + 1;
}

// The variant counts are read from the server variables on each call, so a changed value takes
// effect without a refresh.
int SoloRaidModel::GetPortalVariant(int w) const {
  return SoloRaidVariants::Portal(w, ServerVarsModel::soloRaidPortalVariants);
}
int SoloRaidModel::GetWorldVariant(int w) const {
  return SoloRaidVariants::World(w, ServerVarsModel::soloRaidPortalVariants, ServerVarsModel::soloRaidWorldVariants);
}
int SoloRaidModel::GetDifficultyVariant(int w) const {
  return SoloRaidVariants::Difficulty(w, ServerVarsModel::soloRaidPortalVariants,
                                      ServerVarsModel::soloRaidWorldVariants,
                                      ServerVarsModel::soloRaidDifficultyVariants);
}

// ---- lifecycle ----

SoloRaidModel::SoloRaidModel() {
  // The hooks look the instance up when they are called instead of capturing this, so they answer
  // 0 or nothing while no model exists.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::soloRaidHighestCompletedWorldId, [] {
    const SoloRaidModel* model = instance();
    return model ? model->HighestCompletedWorldId : 0;
  }));
  hookFills_.push_back(FillSlot(&NotificationSources::secondsToSoloRaidClose, []() -> std::optional<double> {
    const SoloRaidModel* model = instance();
    // MinValue means that no closing time has been received, and a time already past gives no
    // value either, so no negative delay is handed out.
    if (!model || model->LeaderboardCloseTime == DateTime::MinValue) return std::nullopt;
    const double left = (model->LeaderboardCloseTime - ZVTime::currentTimeUTC()).TotalSeconds();
    return left > 0 ? std::optional<double>(left) : std::nullopt;
  }));
}

void SoloRaidModel::Awake() {
  Singleton::Awake();
  ParseLevelInfo(InfoDocs::GetInfoDoc("SoloRaidLevelInfo"));
  ParseFarmingLevelInfo(InfoDocs::GetInfoDoc("SoloRaidFarmingLevelInfo"));
  connections_.push_back(GameEvents::AccountRegistered().Connect([this] { StartupRefresh(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    // UpdateWorldDamageBonus itself changes AllDamage. Reacting to this one bonus type keeps that
    // change from calling it again through the same delegate.
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type == BonusType::DamagePerSoloRaidWorld) UpdateWorldDamageBonus();
    }));
  }
}

void SoloRaidModel::Start() { StartupRefresh(); }

void SoloRaidModel::OnDestroy() {
  // The connected callbacks hold a bare this, so they are dropped before the base class is torn
  // down.
  connections_.clear();
  Singleton::OnDestroy();
}

// Called from Start and again when an account is registered. The flag lets through the first call
// that finds a player id of more than five characters; calls before that leave it unset, so a
// later one can still do the refresh.
void SoloRaidModel::StartupRefresh() {
  if (didUpdateOnStartup || ServerAPI::playerID.size() <= 5) return;
  didUpdateOnStartup = true;
  UpdateFromServer({}, false);
}

// ---- documents ----

void SoloRaidModel::ParseLevelInfo(const InfoDoc& doc) {
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const int world = doc.TryGetCellOrDefault<int>(r, "WorldID", -1, false);
    // Taken before the row is checked, so a world counts towards the maximum even if its row has
    // no reward.
    MaxWorldId = std::max(MaxWorldId, world);
    const int level = doc.TryGetCellOrDefault<int>(r, "LevelID", -1, false);
    const std::string reward = RowRewardString(doc, r);
    if (world == -1 || level == -1 || reward.empty()) continue;
    // A reward's place in the list is its floor: GetReward reads floor 1 at index 0. LevelID is
    // checked but not used for the position, so the rows of a world must be in floor order with
    // none skipped.
    FloorRewards[world].emplace_back(reward);
  }
}

void SoloRaidModel::ParseFarmingLevelInfo(const InfoDoc& doc) {
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const int world = doc.TryGetCellOrDefault<int>(r, "WorldID", -1, false);
    const std::string reward = RowRewardString(doc, r);
    if (world == -1 || reward.empty()) continue;
    // A second row for the same world replaces the first.
    FarmingRewards.insert_or_assign(world, RewardClass(reward));
  }
}

// ---- state ----

void SoloRaidModel::ParseSoloRaidDict(const Json& dict) {
  // Rewrites the state from one reply. Most fields fall back to 0, an empty list or MinValue when
  // they are missing, while the displayed world, the highest completed world and the raid XP keep
  // their value.
  const int slots = std::max(1, ServerVarsModel::maxDeckSlots);
  LeaderboardCloseTime = DateOf(dict, "universe_expiry_time", DateTime::MinValue);
  UniverseCloseTime = DateOf(dict, "current_universe_end_time", DateTime::MinValue);
  NextUniverseStartTime = DateOf(dict, "next_universe_start_time", DateTime::MinValue);
  WorldId = IntOf(Member(dict, "world_id"), 0);
  if (!Member(dict, "current_world_id").is_null()) StatsDisplayWorldID = IntOf(Member(dict, "current_world_id"), StatsDisplayWorldID);
  if (!Member(dict, "max_world_id").is_null()) {
    HighestCompletedWorldId = IntOf(Member(dict, "max_world_id"), HighestCompletedWorldId);
    // The damage bonus depends on the number just read, so it is worked out again right away.
    UpdateWorldDamageBonus();
  }
  LastCompletedFloor = IntOf(Member(dict, "last_completed_floor_id"), 0);
  FloorLayouts.clear();
  if (const Json& layout = Member(dict, "universe_layout"); layout.is_array()) {
    for (const Json& f : layout) {
      if (!f.is_object()) continue;
      SoloRaidFloorLayoutInfo info = SoloRaidFloorLayoutInfo::FromJson(f);
      auto same = std::find_if(FloorLayouts.begin(), FloorLayouts.end(),
                               [&](const auto& e) { return e.first == info.FloorId; });
      // A floor listed twice keeps its first position and takes the later data.
      if (same != FloorLayouts.end()) {
        same->second = info;
      } else {
        FloorLayouts.emplace_back(info.FloorId, info);
      }
    }
  }
  BonusXpPool = IntOf(Member(dict, "bonus_xp_pool_remaining"), 0);
  // A missing floor becomes an empty object, so the parser below yields a blank floor instead of
  // keeping the previous one.
  const Json floor = Member(dict, "floor_info").is_object() ? Member(dict, "floor_info") : Json::object();
  CurrentFloorId = IntOf(Member(floor, "floor_id"), 0);
  LastFloorStartTime = DateOf(floor, "entry_date", DateTime::MinValue);
  CurrentFloorInfo = SoloRaidPortalInfo::FromJson(floor, slots);
  const Json farm = Member(dict, "farming_info").is_object() ? Member(dict, "farming_info") : Json::object();
  const DateTime now = ZVTime::currentTimeUTC();
  const DateTime completed = DateOf(farm, "completion_date", DateTime::MinValue);
  // Without a reset time from the server the farming floor reopens at the next UTC midnight.
  FarmingFloorResetTime = DateOf(farm, "farm_reset_time", now.Date().AddDays(1));
  // A completion counts until the reset and no longer. The flag is fixed at this moment, so it
  // takes another reply to clear it once the reset has passed.
  HasCompletedFarmingFloor = completed > DateTime::MinValue && now < FarmingFloorResetTime;
  FarmingFloorInfo = SoloRaidPortalInfo::FromJson(farm, slots);
  LeaderboardTime = TimeSpan::FromSeconds(IntOf(Member(Member(dict, "rank_info"), "completion_time_in_seconds"), 0));
  if (dict.is_object() && dict.contains("total_raid_player_xp")) {
    const Json& xp = dict["total_raid_player_xp"];
    RaidTraitModel* traits = RaidTraitModel::instance();
    if (xp.is_number() && traits) traits->SetPlayerExp(xp.get<double>());
  }
  // Raised last, so listeners see the new state as a whole.
  SoloRaidInfoUpdatedDelegate.Invoke();
}

// Guards against replies that arrive out of order. If requests 4 and 5 are out and 5 answers
// first, lastApplied_ becomes 5 and the reply to 4 is dropped. False tells the caller that the
// stored state is not the one from its reply.
bool SoloRaidModel::ApplyIfCurrent(int request, const Json& dict) {
  if (request < lastApplied_) {
    platform::LogWarning(kLog, "Dropped a solo raid reply older than the state shown");
    return false;
  }
  lastApplied_ = request;
  ParseSoloRaidDict(dict);
  return true;
}

// Multiplies the per-world factor once for each completed world: 1.1 with 3 worlds gives 1.331,
// and 0 worlds give 1. The total always starts again from 1 and is filed under one fixed source
// name.
void SoloRaidModel::UpdateWorldDamageBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble per = bonuses->GetBonus(BonusType::DamagePerSoloRaidWorld);
  ZVDouble total(1);
  for (int i = 0; i < HighestCompletedWorldId; ++i) total = total * per;
  bonuses->ModifyBonus(BonusType::AllDamage, total, kWorldBonusSource, true);
}

// Takes the highest completed world out of a save. A save without that key changes nothing, and an
// unreadable value keeps the present number.
void SoloRaidModel::SyncToServer(const Json& saveDict) {
  const Json& worlds = Member(saveDict, "max_world_id");
  if (worlds.is_null()) return;
  SetHighestCompletedWorldId(IntOf(worlds, HighestCompletedWorldId));
}

void SoloRaidModel::SetHighestCompletedWorldId(int worldId) {
  HighestCompletedWorldId = worldId;
  UpdateWorldDamageBonus();
}

// ---- requests ----

void SoloRaidModel::UpdateFromServer(std::function<void(bool, const std::string&)> callback, bool forced) {
  // In challenge mode nothing is sent and the caller hears a failure with an empty error code.
  if (ZVConst::IsInChallengeMode()) {
    if (callback) callback(false, "");
    return;
  }
  const int request = NextRequest();
  ServerAPI::SoloRaidCurrent(
      [this, request, callback = std::move(callback)](const ServerResponse& r) {
        if (r.IsSuccess) {
          ApplyIfCurrent(request, r.GetData());
        } else {
          // The server puts the state there, the tower times while no tower runs.
          ApplyIfCurrent(request, r.ErrorExtra);
        }
        // Cleared after a failure too, because the error reply has been taken as the current
        // state.
        currentCacheInvalidated = false;
        if (callback) callback(r.IsSuccess, r.ErrorCode);
      },
      forced || currentCacheInvalidated, this);
}

void SoloRaidModel::Initiate(int floorId, ReplyCallback callback) {
  const int request = NextRequest();
  ServerAPI::SoloRaidInitiate(
      floorId,
      [this, request, callback = std::move(callback)](const ServerResponse& r) {
        if (r.IsSuccess) {
          ApplyIfCurrent(request, r.GetData());
          // Entering a floor changes both the state and the ranking, so the next fetch of either
          // is forced. After a failure the state and the flags stay as they are.
          currentCacheInvalidated = leaderboardCacheInvalidated = true;
        }
        if (callback) callback(r);
      },
      this);
}

void SoloRaidModel::Retry(int floorId, ReplyCallback callback) {
  const int request = NextRequest();
  ServerAPI::SoloRaidRetry(
      floorId,
      [this, request, callback = std::move(callback)](const ServerResponse& r) {
        if (r.IsSuccess) {
          ApplyIfCurrent(request, r.GetData());
          // Unlike Initiate, a retry leaves the leaderboard flag alone.
          currentCacheInvalidated = true;
        }
        if (callback) callback(r);
      },
      this);
}

void SoloRaidModel::StartSoloRaid(int floorId, const RaidSkillDeck& deck, ReplyCallback callback) {
  // The blocker stays up until the reply arrives and is removed before the result is looked at, so
  // a failure cannot leave the screen blocked.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  Json skills = Json::object();
  for (const auto& [card, level] : deck.GetLevelDict(RaidType::Solo, 1)) skills[std::string(EnumName(card))] = level;
  const int request = NextRequest();
  ServerAPI::SoloRaidValidate(
      floorId, skills,
      [this, request, blocker, floorId, deck, skills, callback = std::move(callback)](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        // A successful reply that has been overtaken by a newer one starts no fight, though the
        // callback still receives it. The raid data below thus comes from the state just applied.
        if (r.IsSuccess && ApplyIfCurrent(request, r.GetData())) {
          if (const RaidData* raid = GetRaidData(floorId)) {
            RaidDeckCards cards;
            for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards.push_back(deck.GetRaidSkillBySlot(i));
            // Stored before the dungeon is created, since the submission at the end of the fight
            // reads the floor and the skills from here.
            attackFloorId = floorId;
            attackSkills = skills;
            ClanDungeonModel::CreateClanDungeon(*raid, cards, floorId);
          }
        }
        if (callback) callback(r);
      },
      this);
}

void SoloRaidModel::SubmitAttack(int floorId, const Json& attacks, const Json& eventLog, const Json& skillsUsed,
                                 double raidPlayerXp, ReplyCallback callback) {
  const int request = NextRequest();
  ServerAPI::SoloRaidLogAttack(
      floorId, attacks, eventLog, skillsUsed, raidPlayerXp,
      [this, request, floorId, callback = std::move(callback)](const ServerResponse& r) {
        bool applied = false;
        // A rejected attack can still carry the true state in raid_info. It is applied like a
        // normal reply, but the submitted delegate is not raised.
        if (!r.IsSuccess && r.ErrorExtra.is_object() && r.ErrorExtra.contains("raid_info")) {
          const Json& info = r.ErrorExtra["raid_info"];
          applied = ApplyIfCurrent(request, info.is_object() ? info : Json::object());
        } else if (r.IsSuccess) {
          applied = ApplyIfCurrent(request, r.GetData());
          if (applied) SoloRaidAttackSubmittedDelegate.Invoke();
        }
        // Looked up after the reply has been applied, so the lord's health is the one after this
        // attack.
        const SoloRaidPortalInfo& portal = GetPortalInfo(floorId);
        const RaidData* raid = portal.Raid.get();
        // Without the applied check, a dropped reply could find a lord already dead in the stored
        // state and count the same floor again.
        if (applied && raid && raid->CurrentGorakLord && raid->CurrentGorakLord->CurrentHP() <= 0) {
          SetupPendingRewardAnimation(portal.ResponseDict);
          ++floorsClearedThisSession;
        }
        if (callback) callback(r);
        // Set whatever the result, so the next fetch of the state and of the ranking is forced
        // after a failed submission as well.
        currentCacheInvalidated = leaderboardCacheInvalidated = true;
      },
      this);
}

void SoloRaidModel::GetSoloRaidLeaderboards(
    std::function<void(const std::optional<SoloRaidLeaderboardEntries>&)> callback) {
  ServerAPI::SoloRaidLeaderboard(
      [this, callback = std::move(callback)](const ServerResponse& r) {
        // A failure gives the caller no entries and leaves the stale flag set, so the next attempt
        // is still forced.
        if (!r.IsSuccess) {
          if (callback) callback(std::nullopt);
          return;
        }
        leaderboardCacheInvalidated = false;
        if (callback) callback(SoloRaidLeaderboardEntries::FromJson(r.GetData()));
      },
      leaderboardCacheInvalidated, this);
}

// ---- queries ----

const SoloRaidPortalInfo& SoloRaidModel::GetPortalInfo(int floorId) const {
  // Any id other than the farming floor's gets the current floor, even if that is a different
  // floor; IsPortalEntered therefore compares the ids itself.
  return floorId == FARMING_FLOOR_ID ? FarmingFloorInfo : CurrentFloorInfo;
}

const RaidData* SoloRaidModel::GetRaidData(int floorId) const { return GetPortalInfo(floorId).Raid.get(); }

// Returns null for an unknown world or a floor outside 1 to the number of rewards. The pointer
// leads into the model's own tables, so the caller must not delete it.
const RewardClass* SoloRaidModel::GetReward(int worldId, int floorId) const {
  if (floorId == FARMING_FLOOR_ID) {
    auto it = FarmingRewards.find(worldId);
    return it == FarmingRewards.end() ? nullptr : &it->second;
  }
  auto it = FloorRewards.find(worldId);
  if (it == FloorRewards.end() || floorId < 1 || floorId > static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<std::size_t>(floorId - 1)];
}

const SoloRaidFloorLayoutInfo* SoloRaidModel::GetFloorLayoutInfo(int floorId) const {
  for (const auto& [id, info] : FloorLayouts) {
    if (id == floorId) return &info;
  }
  return nullptr;
}

// Gives the floor numbered one above the last completed, or null if the layout has no such floor,
// as after the top one.
const SoloRaidFloorLayoutInfo* SoloRaidModel::GetCurrentFloorLayoutInfo() const {
  return GetFloorLayoutInfo(LastCompletedFloor + 1);
}

bool SoloRaidModel::IsFloorCompleted(int floorId) const {
  return floorId == FARMING_FLOOR_ID ? HasCompletedFarmingFloor : floorId <= LastCompletedFloor;
}

// A floor is open if it is an entry point above the last completed floor or is connected to that
// floor. With floor 2 completed and connected to 3 and 4, both can be chosen. Before the first
// completion the last floor is 0, so unless the layout lists a floor 0, only entry points are
// open.
bool SoloRaidModel::IsFloorPlayable(int floorId) const {
  if (floorId == FARMING_FLOOR_ID) return !HasCompletedFarmingFloor;
  const SoloRaidFloorLayoutInfo* layout = GetFloorLayoutInfo(floorId);
  if (!layout) return false;
  if (layout->IsEntryPoint && floorId > LastCompletedFloor) return true;
  const SoloRaidFloorLayoutInfo* last = GetFloorLayoutInfo(LastCompletedFloor);
  return last && std::find(last->ConnectedFloors.begin(), last->ConnectedFloors.end(), floorId) !=
                     last->ConnectedFloors.end();
}

bool SoloRaidModel::IsSoloRaidCompleted() const {
  const SoloRaidFloorLayoutInfo* last = GetFloorLayoutInfo(LastCompletedFloor);
  return last && last->IsExitPoint;
}

bool SoloRaidModel::IsPortalEntered(int floorId) const {
  const SoloRaidPortalInfo& info = GetPortalInfo(floorId);
  // The id check matters because GetPortalInfo returns the current floor for any ordinary id.
  if (info.FloorId != floorId || !info.IsAlive()) return false;
  // The farming floor also lapses at its reset time, even if its lord is still alive.
  return floorId != FARMING_FLOOR_ID || ZVTime::currentTimeUTC() < FarmingFloorResetTime;
}

// Covers the time from the leaderboard's close, inclusive, to the universe's close, exclusive.
// With times not yet received both are MinValue and the answer is false.
bool SoloRaidModel::IsInDowntime() const {
  const DateTime now = ZVTime::currentTimeUTC();
  return LeaderboardCloseTime <= now && now < UniverseCloseTime;
}

bool SoloRaidModel::IsUniverseDowntime() const {
  const DateTime now = ZVTime::currentTimeUTC();
  return UniverseCloseTime < now && now < NextUniverseStartTime;
}

// Adds the time spent on the current floor while its lord lives: 600 seconds stored and 90 running
// show as 690. A start time ahead of the local clock adds nothing instead of subtracting.
TimeSpan SoloRaidModel::GetCurrentLeaderboardTime() const {
  if (LastFloorStartTime == DateTime::MinValue || !CurrentFloorInfo.IsAlive()) return LeaderboardTime;
  const TimeSpan running = ZVTime::currentTimeUTC() - LastFloorStartTime;
  return running.Ticks() > 0 ? LeaderboardTime + running : LeaderboardTime;
}

// ---- screens ----

void SoloRaidModel::CreateSoloRaidPanel(bool showAlert) {
  // Also returns when no closing time has been received, because MinValue lies in the past.
  if (!(ZVTime::currentTimeUTC() < UniverseCloseTime)) return;
  SoloRaidScreenHooks::Get().openTowerPanel();
  if (showAlert) {
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("SOLO_RAID_NEW_TOWER_TITLE", "SOLO_RAID_NEW_TOWER_DESC");
  }
}

// Tells the caller whether the preview opened; without raid data it stays shut, and the alert
// appears only on request.
bool SoloRaidModel::CreateSoloRaidPreviewPanel(int floorId, bool showErrorPanel) {
  if (GetRaidData(floorId)) {
    SoloRaidScreenHooks::Get().openPreviewPanel(WorldId, floorId);
    return true;
  }
  if (showErrorPanel) {
    platform::LogError(kLog, "Should not be creating Solo Raid Preview Panel without Raid Data.");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
  }
  return false;
}

void SoloRaidModel::CreateSoloRaidDowntimePanel() {
  if (IsUniverseDowntime()) {
    SoloRaidScreenHooks::Get().openDowntimePanel(NextUniverseStartTime);
    return;
  }
  platform::LogError(kLog,
                     "Solo Raid Downtime Panel should only be created after a Universe has been closed, and "
                     "before the next Universe has begun.");
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
}

void SoloRaidModel::SetupPendingRewardAnimation(const platform::Json& dict) {
  pendingRewardList = dict;
  const PlayerModel* player = PlayerModel::instance();
  // Notes the wallet's count of diamond syncs as the reward arrives, for ProcessRewards to use
  // when the animation is finally shown; -1 stands for no player.
  pendingRewardSyncs = player ? player->wallet().ServerDiamondSyncs() : -1;
}

// Runs onComplete at once when nothing is waiting, so callers can chain on it either way.
void SoloRaidModel::DisplayPendingRewardAnimations(std::function<void()> onComplete) {
  if (!pendingRewardList) {
    if (onComplete) onComplete();
    return;
  }
  const ServerResponse reply(*pendingRewardList);
  // Emptied before the rewards are processed, so a further call, even one made from onComplete,
  // does not show the same rewards twice.
  pendingRewardList.reset();
  RewardModel::ProcessRewards(reply, "Unknown", "", "", "reward_list", true, std::move(onComplete),
                              pendingRewardSyncs);
}
