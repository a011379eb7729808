/*
 * Keeps the minigames the server lists, with their currency, and runs the clan and solo prestige
 * races. A server reply or save is parsed into one map keyed by minigame type; status is worked
 * out from its dates at the time of asking, and currency calls for an unlisted type change
 * nothing. Both race models share PrestigeRaceRules, which picks its reply keys, server calls and
 * limits by the race's kind and asks the minigame list whether the event is active. Awake has to
 * set the rules' owner before a leaderboard is pulled, since the requests are tied to it.
 */
#include "events/seasons/MinigamesModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "events/seasons/MinigameScreenHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/MinigamesAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// The order follows the dependencies: the races ask MinigamesModel for the event's status, so they
// come after it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PrestigeModel"), MinigamesModel);
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MinigamesModel"), ClanPrestigeRaceMinigameModel);
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MinigamesModel"), SoloPrestigeRaceMinigameModel);
// The minigame list takes part in the server save only, while each race also keeps a value in the
// local global save.
SKYREND_SERVER_SAVE_PARTICIPANT(MinigamesModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanPrestigeRaceMinigameModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ClanPrestigeRaceMinigameModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SoloPrestigeRaceMinigameModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SoloPrestigeRaceMinigameModel);
SKYREND_REWARD_OWNER(MinigameQuestCurrency, events, &MinigamesModel::GrantQuestCurrency);

namespace {


// A missing date becomes MinValue, which lies before any current time. An item without a review
// date therefore has status None, and one without a start date counts as started.
DateTime Date(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<DateTime>(key, dict, DateTime::MinValue);
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

// ---- the list ----

bool MinigameInfo::TryParse(const platform::Json& dict) {
  *this = MinigameInfo();
  // The record was reset above, so a refused item leaves defaults and nothing from an earlier
  // parse.
  if (!dict.is_object()) return false;
  minigameId = ZVTool::GetValueOrDefault<std::string>("minigame_event_id", dict, "");
  const std::string type = ZVTool::GetValueOrDefault<std::string>("minigame_event_type", dict, "");
  minigameType = ParseEnum<MinigameType>(type, false, false, MinigameType::None);
  // Accepts the type only if its enum name is exactly the server's text, whatever looser spelling
  // the parse may let through.
  if (EnumName(minigameType) != type) minigameType = MinigameType::None;
  // The type None is refused even when the server writes it out, so it never becomes a key of the
  // map.
  if (minigameId.empty() || minigameType == MinigameType::None) return false;
  previewDate = Date(dict, "preview_date");
  startDate = Date(dict, "start_date");
  endDate = Date(dict, "end_date");
  reviewDate = Date(dict, "review_date");
  return true;
}

// Tests the latest date first, so the first one passed decides the phase. With preview on day 1,
// start on 5, end on 9 and review on 12, day 7 is Active, day 10 Closed and day 13 None. The
// comparisons are strict: at the exact start time the event is still in Preview.
MinigameStatus MinigameInfo::StatusAt(DateTime now) const {
  if (now > reviewDate) return MinigameStatus::None;
  if (now > endDate) return MinigameStatus::Closed;
  if (now > startDate) return MinigameStatus::Active;
  if (now > previewDate) return MinigameStatus::Preview;
  return MinigameStatus::None;
}

// In challenge mode this returns at once and the callback does not run, so no caller may depend on
// it there.
void MinigamesModel::PullFromServer(bool showBlocker, std::function<void()> callback) {
  if (InChallenge()) return;
  const int generation = ++generation_;
  // 0 stands for no blocker, which is why the handler tests the id before removing it.
  const int block = showBlocker ? ScreenBlocker::Add(true, 0.5f) : 0;
  ServerAPI::MinigamesGet(
      [this, generation, block, callback = std::move(callback)](const ServerResponse& response) {
        // Comes before the checks on the reply, so failed and outdated replies release the screen
        // too.
        if (block != 0) ScreenBlocker::Remove(block);
        // A newer pull's reply is the one to apply; an older one only calls its caller back.
        if (generation == generation_ && response.IsSuccess) ParseMinigamesDict(response.data);
        if (callback) callback();
      },
      this);
  MinigamesUpdatedEvent.Invoke();
}

// When the server says that the event is not running, the list is pulled again first and the alert
// follows in the callback, so the player returns to a refreshed list. Other errors show the
// generic panel with their code.
void MinigamesModel::ShowRefusal(const ServerResponse& response) {
  if (response.ErrorMessage == "NoCurrentEventForTypeException") {
    if (MinigamesModel* m = instance()) {
      m->PullFromServer(true, [] {
        if (PanelModel* panels = PanelModel::instance()) {
          panels->CreateAlertPanel("OOPS", "MINIGAME_ERROR_EVENT_NOT_RUNNING");
        }
      });
    }
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(response.ErrorCode);
}

// Clears before it checks the input, so a malformed reply leaves no minigames. The entries are
// built anew; currency and shop data held by the old ones do not carry over.
void MinigamesModel::ParseMinigamesDict(const platform::Json& dict) {
  ActiveMinigames.clear();
  auto list = dict.is_object() ? dict.find("minigames") : dict.end();
  if (!dict.is_object() || list == dict.end() || !list->is_array()) return;
  for (const platform::Json& item : *list) {
    MinigameInfo info;
    // An item that fails to parse is skipped without stopping the rest. If a type appears twice,
    // the later item wins.
    if (info.TryParse(item)) ActiveMinigames[info.minigameType] = info;
  }
}

// Copies the entry, so changes to the copy do not reach the model. On false the output is left
// untouched.
bool MinigamesModel::TryGetInfo(MinigameType type, MinigameInfo& out) const {
  auto it = ActiveMinigames.find(type);
  if (it == ActiveMinigames.end()) return false;
  out = it->second;
  return true;
}

MinigameStatus MinigamesModel::GetEventStatus(MinigameType type) const {
  auto it = ActiveMinigames.find(type);
  return it == ActiveMinigames.end() ? MinigameStatus::None
                                     : it->second.StatusAt(ZVTime::currentTimeUTC());
}

// 0 can mean an empty balance or a minigame that is not listed; use TryGetInfo to tell them apart.
int MinigamesModel::GetCurrency(MinigameType type) const {
  auto it = ActiveMinigames.find(type);
  return it == ActiveMinigames.end() ? 0 : it->second.Currency();
}

// For Quest this gives <sprite name=minigame_currency_Quest>, so the sprites must be named after
// the enum values.
std::string MinigamesModel::GetCurrencyTextSprite(MinigameType type) {
  return "<sprite name=minigame_currency_" + std::string(EnumName(type)) + ">";
}

void MinigamesModel::AddCurrency(MinigameType type, int amount) {
  auto it = ActiveMinigames.find(type);
  if (it == ActiveMinigames.end()) return;
  // Received and spent are kept as two running totals and the balance is derived from them, so
  // earning adds to one and never lowers the other.
  it->second.currencyReceived += amount;
  MinigameCurrencyChangedEvent.Invoke(type);
}

void MinigamesModel::SpendCurrency(MinigameType type, int amount) {
  auto it = ActiveMinigames.find(type);
  // A spend is made whole or not at all: with a balance of 20, spending 25 changes nothing and
  // fires no event. The caller gets no result, so it has to check the balance itself.
  if (it == ActiveMinigames.end() || it->second.Currency() < amount) return;
  it->second.currencySpent += amount;
  MinigameCurrencyChangedEvent.Invoke(type);
}

// Overwrites both totals instead of adding to them: 300 received and 280 spent leave 20, whatever
// was held before. The event fires even if the figures are the same.
void MinigamesModel::SyncCurrency(MinigameType type, int received, int spent) {
  auto it = ActiveMinigames.find(type);
  if (it == ActiveMinigames.end()) return;
  it->second.currencyReceived = received;
  it->second.currencySpent = spent;
  MinigameCurrencyChangedEvent.Invoke(type);
}

RewardGrantResult MinigamesModel::GrantQuestCurrency(const RewardGrant& grant) {
  RewardGrantResult result;
  MinigamesModel* model = instance();
  // Without a model or with an amount of 0 or less, the result carries no records and no currency
  // is added.
  if (!model || grant.amount <= 0) return result;
  model->AddCurrency(MinigameType::Quest, grant.amount);
  result.records.push_back(
      std::make_shared<MinigameCurrencyQuestsRewardAnimationInfo>(grant.amount, nullptr));
  return result;
}

// The save uses the same "minigames" list as a pull, so a save without it empties the map.
// Listeners are told after the parse and read the new list.
void MinigamesModel::SyncToServer(const platform::Json& dict) {
  ParseMinigamesDict(dict);
  MinigamesUpdatedEvent.Invoke();
}

// ---- the races ----

void PrestigeRaceRules::ReadRewards(const InfoDoc& doc) {
  // Starts from an empty table, so reading a second document does not mix with the first.
  RewardsDict.clear();
  bucketOrder.clear();
  NoPrizeBucket = -1;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    PrestigeRaceMinigameRewardInfo info;
    info.prizeBucket = doc.TryGetCellOrDefault<int>(row, "PrizeBucket", 0, false);
    info.startRank = doc.TryGetCellOrDefault<int>(row, "StartRank", 0, false);
    info.endRank = doc.TryGetCellOrDefault<int>(row, "EndRank", 0, false);
    const std::string reward = doc.GetCellString(row, "RankReward", false);
    if (!reward.empty()) info.rewardClass = RewardClass(reward);
    // Must come before the row is stored, or the bucket would always count as known. A repeated
    // bucket keeps its first place in the order but takes the values of its last row.
    if (!RewardsDict.count(info.prizeBucket)) bucketOrder.push_back(info.prizeBucket);
    RewardsDict[info.prizeBucket] = info;
    // The highest bucket number in the table is taken as the no-prize one; -1 remains if there are
    // no rows.
    NoPrizeBucket = std::max(NoPrizeBucket, info.prizeBucket);
  }
}

void PrestigeRaceRules::ReadRewardDocument() {
  ReadRewards(InfoDocs::GetInfoDoc(kind_.document, true));
}

// Walks the brackets in document order, and the first match wins if they overlap. Both ends are
// inclusive: with 2 to 5 as bucket 2, rank 5 gives 2. A rank outside every bracket gives -1.
int PrestigeRaceRules::GetPrizeBucket(int rank) const {
  for (int bucket : bucketOrder) {
    const PrestigeRaceMinigameRewardInfo& row = RewardsDict.at(bucket);
    if (row.startRank <= rank && rank <= row.endRank) return bucket;
  }
  return -1;
}

// The share of the way from no prize to the best. With a no-prize bucket of 4, bucket 0 gives 1,
// bucket 2 gives 0.5 and bucket 4 gives 0. Bucket -1 would give 1.25 and is clamped to 1.
double PrestigeRaceRules::BucketShare(int bucket) const {
  if (NoPrizeBucket <= 0) return 0;
  return std::clamp(static_cast<double>(NoPrizeBucket - bucket) / NoPrizeBucket, 0.0, 1.0);
}

// Takes a fraction of the way from the start stage to the highest stage, rounded down. From 100 to
// 500 with 0.25 it gives 400 * 0.25 + 100 = 200.
int PrestigeRaceRules::PerformStageScalingFormula(int advancedStart, int maxPrestigeStage,
                                                  float fraction) {
  const float value = static_cast<float>(maxPrestigeStage - advancedStart) * fraction +
                      static_cast<float>(advancedStart);
  // Casting a NaN or an infinity to int is undefined, so such values get a fixed result first.
  if (!std::isfinite(value)) return std::numeric_limits<int>::min();
  return static_cast<int>(std::floor(value));
}

// Reads the server variable at each call, so a changed value counts from the next call on. The
// same holds for the two getters below.
int PrestigeRaceRules::GetPrestigeLimit() const {
  return kind_.needsClan ? ServerVarsModel::clanPrestigeMinigamePrestigeRewardLimit
                         : ServerVarsModel::prestigeRaceMinigamePrestigeRewardLimit;
}

double PrestigeRaceRules::FarmFraction() const {
  return kind_.needsClan ? ServerVarsModel::clanPrestigeMinigameFarmingStagePercentage
                         : ServerVarsModel::prestigeRaceMinigameFarmingStagePercentage;
}

int PrestigeRaceRules::GetPrestigeCurrencyAmount() const {
  return kind_.needsClan ? ServerVarsModel::clanPrestigeMinigameFarmingRewardAmount
                         : ServerVarsModel::prestigeRaceMinigameFarmingRewardAmount;
}

int PrestigeRaceRules::GetCurrencyFarmStage() const {
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige) return 0;
  return PerformStageScalingFormula(prestige->GetAdvancedStartNextStage(),
                                    prestige->maxPrestigeStageCount,
                                    static_cast<float>(FarmFraction()));
}

bool PrestigeRaceRules::CanReceivePrestigeCurrency() const {
  if (kind_.needsClan) {
    ClanModel* clans = ClanModel::instance();
    if (!clans || !clans->myClan) return false;
  }
  PrestigeModel* prestige = PrestigeModel::instance();
  MinigamesModel* minigames = MinigamesModel::instance();
  // The order matters: each pointer is tested before it is used, and the limit is looked at last.
  return prestige && prestige->HasPrestigedBefore() && minigames &&
         minigames->GetEventStatus(kind_.type) == MinigameStatus::Active &&
         !HasReachedCurrencyLimit();
}

void PrestigeRaceRules::CheckPrestigeLimitReset() {
  // MinValue means that no expiry is set, and then the count is left alone.
  if (!(GameCurrencyPrestigeLimitExpiry > DateTime::MinValue)) return;
  if (ZVTime::currentTimeUTC() <= GameCurrencyPrestigeLimitExpiry) return;
  GameCurrencyPrestigeCount = 0;
  GameCurrencyPrestigeLimitExpiry = ZVTime::midnightUTC();
}

// Returns null for an unknown bucket such as -1. The pointer leads into the table, so it must not
// be kept across another ReadRewards.
const PrestigeRaceMinigameRewardInfo* PrestigeRaceRules::GetRewardInfo(int bucket) const {
  auto it = RewardsDict.find(bucket);
  return it == RewardsDict.end() ? nullptr : &it->second;
}

void PrestigeRaceRules::ParseLeaderboard(const platform::Json& body) {
  if (!body.is_object()) return;
  // Both kinds of row share a base type, so the list and the own row can be stored the same way
  // for either race.
  auto row = [this](const platform::Json& dict) -> std::shared_ptr<LeaderboardInfo> {
    if (kind_.needsClan) return std::make_shared<ClanLeaderboardInfo>(dict);
    return std::make_shared<PlayerLeaderboardInfo>(dict);
  };
  auto list = body.find("leaderboard");
  if (list != body.end() && list->is_array()) {
    // Clears only once a real list has arrived; a reply without one keeps the rows already shown.
    Leaderboard.clear();
    for (const platform::Json& item : *list) {
      if (item.is_object()) Leaderboard.push_back(row(item));
    }
  }
  auto mine = body.find(kind_.needsClan ? "clan_rank" : "player_rank");
  if (mine != body.end() && mine->is_object()) MyLeaderboardInfo = row(*mine);
}

void PrestigeRaceRules::PullLeaderboardFromServer(bool showBlocker, ReplyCallback callback) {
  if (InChallenge()) return;
  const int block = showBlocker ? ScreenBlocker::Add(true, 0.5f) : 0;
  // The reply is parsed before the callback runs, so the callback can read the new rows from the
  // rules. It is called for failures too and has to check IsSuccess itself.
  auto handle = [this, block, callback = std::move(callback)](const ServerResponse& response) {
    if (block != 0) ScreenBlocker::Remove(block);
    if (response.IsSuccess) ParseLeaderboard(response.data);
    if (callback) callback(response);
  };
  // The owner is the model: its destruction drops the reply, so `this` is alive when it runs.
  if (kind_.needsClan) {
    ServerAPI::MinigameClanPrestigeLeaderboard(std::move(handle), owner);
  } else {
    ServerAPI::MinigamePrestigeRaceLeaderboard(std::move(handle), owner);
  }
}

void PrestigeRaceRules::PullLeaderboardAndOpenPanel(std::function<void()> callback) {
  // Copied out so that the handler needs only the type and does not have to capture the rules.
  const MinigameType type = Type();
  PullLeaderboardFromServer(true, [type, callback = std::move(callback)](const ServerResponse& r) {
    if (r.IsSuccess) {
      const MinigamesModel* m = MinigamesModel::instance();
      // The preview panel is for the Preview phase alone. Any other status, or a missing model,
      // opens the race panel.
      if (m && m->GetEventStatus(type) == MinigameStatus::Preview) {
        MinigameScreenHooks::Get().createPrestigeRacePreviewPanel(type);
      } else {
        MinigameScreenHooks::Get().createPrestigeRacePanel(type);
      }
    } else {
      MinigamesModel::ShowRefusal(r);
    }
    if (callback) callback();
  });
}

void PrestigeRaceRules::PullContributionLeaderboardFromServer(bool showBlocker,
                                                              ReplyCallback callback) {
  // The solo race has no contributions, so this returns without a request and without calling
  // back, as it does in challenge mode.
  if (InChallenge() || !kind_.needsClan) return;
  const int block = showBlocker ? ScreenBlocker::Add(true, 0.5f) : 0;
  ServerAPI::MinigameClanPrestigeContributionLeaderboard(
      [this, block, callback = std::move(callback)](const ServerResponse& response) {
        if (block != 0) ScreenBlocker::Remove(block);
        // A failed reply's data is not searched at all, and the old contributions stay.
        auto list = response.IsSuccess ? response.data.find("leaderboard") : response.data.end();
        if (response.IsSuccess && list != response.data.end() && list->is_array()) {
          ContributionLeaderboard.clear();
          for (const platform::Json& item : *list) {
            if (item.is_object()) ContributionLeaderboard.emplace_back(item);
          }
        }
        if (callback) callback(response);
      },
      owner);
}

void PrestigeRaceRules::SyncDailyCount(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Takes the server's count in place of the local one. A missing key gives 0, and a negative
  // value such as -3 is raised to 0.
  GameCurrencyPrestigeCount = std::max(0, ZVTool::GetInt(kind_.dailyCountKey, dict, 0));
}

namespace {

// Sets the owner first, as the server calls need it, then loads the brackets. The expiry is
// checked once a second, so the daily count resets while the game stays open.
template <typename Model>
void StartRace(Model& model) {
  model.rules.owner = &model;
  model.rules.ReadRewardDocument();
  model.InvokeRepeating("CheckPrestigeLimitReset", 1, 1,
                        [&model] { model.rules.CheckPrestigeLimitReset(); });
}

// Stores the expiry but not the count. The key must stay the same as in LoadRace, or saved
// expiries would no longer be found.
void SaveRace(const PrestigeRaceRules& rules, SaveDict<ISavableGlobal>& w) {
  w.Set("GameCurrencyPrestigeLimitExpiry", rules.GameCurrencyPrestigeLimitExpiry);
}

// A save without the key gets midnightUTC() and not MinValue, so the periodic check has an expiry
// to work with.
void LoadRace(PrestigeRaceRules& rules, SaveDict<ISavableGlobal>& r) {
  rules.GameCurrencyPrestigeLimitExpiry =
      r.GetValueOrDefault<DateTime>("GameCurrencyPrestigeLimitExpiry", ZVTime::midnightUTC());
}

}  // namespace

// The clan and solo models differ in their rules' kind; start, save and load go through the shared
// helpers above, so a change there affects both races.
void ClanPrestigeRaceMinigameModel::Awake() {
  StartRace(*this);
}
void ClanPrestigeRaceMinigameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  SaveRace(rules, w);
}
void ClanPrestigeRaceMinigameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  LoadRace(rules, r);
}

void SoloPrestigeRaceMinigameModel::Awake() {
  StartRace(*this);
}
void SoloPrestigeRaceMinigameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  SaveRace(rules, w);
}
void SoloPrestigeRaceMinigameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  LoadRace(rules, r);
}
