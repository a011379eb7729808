/*
 * Keeps the device's copy of a tile game that the server runs, and turns replies into fields,
 * events and hook answers. Counters in a reply go through LoadFromServer and boards through
 * SyncBoard; both overwrite what was held, so the server's word replaces any local count. A
 * successful open updates counters and boards first and raises its events afterwards, so a
 * listener reads the new state. Two hooks filled in the constructor let the prestige code ask what
 * a prestige pays and which row to show. Limits, prices and amounts are read from ServerVarsModel
 * at each use, so a changed value counts at once.
 */
#include "events/holiday/bomb_board/BombGameEventModel.h"

#include <algorithm>
#include <cmath>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "battle/stage/StageLogicController.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "profile/LeaderboardInfo.h"
#include "rewards/RewardModel.h"
#include "server/ServerAPI.h"
#include "ui/OptionsMenuHooks.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/EventsAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Asks the holiday event whether a Prestige event runs.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HolidayEventModel"), BombGameEventModel);
// The device's save carries just the fast-animations choice; keys, boards and the limit window
// come from the server.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BombGameEventModel);
SKYREND_SERVER_SAVE_PARTICIPANT(BombGameEventModel);

namespace {
constexpr const char* kLog = "bomb_game";
using Json = platform::Json;
}  // namespace

// Reads one table row. The cells are joined by &&, so the first one that fails ends the reading
// and leaves the later fields at their defaults; a caller must drop the level when this returns
// false.
bool BombGameLevelInfo::TryParse(const InfoDoc& doc, int row, BombGameLevelInfo& level) {
  level = {};
  std::string reward;
  const bool ok = doc.TryGetCell(row, "BoardNumber", level.boardNumber, false) &&
                  doc.TryGetCell(row, "SuccessesOnBoard", level.successesOnBoard, false) &&
                  doc.TryGetCell(row, "BombsOnBoard", level.bombsOnBoard, false) &&
                  doc.TryGetCell(row, "SuccessesNeededToWin", level.successesNeededToWin, false) &&
                  doc.TryGetCell(row, "Rows", level.rows, false) &&
                  doc.TryGetCell(row, "Columns", level.cols, false) &&
                  doc.TryGetCell(row, "RewardString", reward, false) &&
                  doc.TryGetCell(row, "ChestIconIndex", level.chestIconIndex, false);
  // Converted after the checks, so a row that failed never carries a reward.
  if (ok) level.rewardString = RewardClass(reward);
  return ok;
}

// Fills both tables from the built-in documents, keeping the order of their rows and leaving out a
// row that does not parse, then puts the board's answers into the prestige hooks.
BombGameEventModel::BombGameEventModel() {
  const InfoDoc doc = InfoDocs::GetInfoDoc("HolidayEventBombGameLevelInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    BombGameLevelInfo level;
    if (BombGameLevelInfo::TryParse(doc, row, level)) levelInfos.push_back(std::move(level));
  }
  const InfoDoc prizes = InfoDocs::GetInfoDoc("HolidayEventBombGameRewardInfo");
  for (int row = 0; row < prizes.GetRowCount(); ++row) {
    BombGameRankReward bracket;
    std::string reward;
    if (prizes.TryGetCell(row, "StartRank", bracket.startRank, false) &&
        prizes.TryGetCell(row, "EndRank", bracket.endRank, false) &&
        prizes.TryGetCell(row, "RankReward", reward, false)) {
      bracket.reward = RewardClass(reward);
      RankRewards.push_back(std::move(bracket));
    }
  }
  FillPrestigeHooks();
}

BombGameEventModel::~BombGameEventModel() = default;

// Fast animations run at the server's speed-up; a speed-up of 0 would stop them, so it counts as off.
float BombGameEventModel::AnimationTimeScale() const {
  const float mult = ServerVarsModel::bombGameSkipAnimationsMult;
  return UseFastAnimations && mult != 0.0f ? mult : 1.0f;
}

// The count is of prestiges, not keys: with a limit of 99, a count of 98 still pays in full and 99
// pays nothing.
bool BombGameEventModel::HasReachedCurrencyLimit() const {
  return GameCurrencyPrestigeCount >= ServerVarsModel::bombGameEventPrestigeRewardLimit;
}

int BombGameEventModel::GetBombGameEventCurrencyFarmStage() const {
  return PerformStageScalingFormula(ServerVarsModel::bombGameEventCurrencyFarmingStagePercentage);
}

int BombGameEventModel::GetBombGamePrestigeAmount() {
  return ServerVarsModel::bombGameEventCurrencyFarmingRewardAmount;
}

// Takes the two ends from the prestige model as they are now, so the farm stage moves when the
// best stage or the next start does. Without that model the answer is 0.
int BombGameEventModel::PerformStageScalingFormula(float scalePercentage) {
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige) return 0;
  return PerformStageScalingFormula(prestige->GetAdvancedStartNextStage(),
                                    prestige->maxPrestigeStageCount, scalePercentage);
}

int BombGameEventModel::PerformStageScalingFormula(int advancedStart, int maxPrestigeStage,
                                                   float fraction) {
  // In single precision, as the other farm stages are.
  const float start = static_cast<float>(advancedStart);
  // With 1000, 5000 and 0.9 this is 1000 + 4000 * 0.9 = 4600. The float product rounds to exactly
  // 3600; in double, 0.9f lies just under 0.9 and the floor below would give 4599.
  const float stage = start + (static_cast<float>(maxPrestigeStage) - start) * fraction;
  // Converting a float outside the range of int is undefined, so NaN, infinity and anything beyond
  // two billion become 0 before the cast.
  if (!std::isfinite(stage) || std::fabs(stage) > 2e9f) return 0;
  return static_cast<int>(std::floor(stage));
}

namespace {

// The bomb board's share of a prestige: the holiday event runs as the board, outside its collect
// phase, and prestiges pay its currency.
BombGameEventModel* BoardPayingPrestiges() {
  BombGameEventModel* board = BombGameEventModel::instance();
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!board || !holiday || !BombGameEventModel::IsEventRunning() ||
      !holiday->DoesPrestigeGrantCurrency()) {
    return nullptr;
  }
  return board;
}

}  // namespace

// Puts the board in front of whatever answered the two slots before. Each old function is copied
// before its slot is filled; read afterwards, it would be the new one and call itself without end.
// The lambdas hold no pointer to this model but look up the instance at each call.
void BombGameEventModel::FillPrestigeHooks() {
  // The other event kinds keep the answer their owner gave before.
  auto otherAmounts = PrestigeHooks::Get().eventPrestigeReward;
  hookFills_.push_back(FillSlot(&PrestigeHooks::eventPrestigeReward,
                                [otherAmounts](PrestigeRewardType type) {
    if (type != PrestigeRewardType::BombGameEventCurrency) {
      return otherAmounts ? otherAmounts(type) : ZVDouble();
    }
    BombGameEventModel* board = BoardPayingPrestiges();
    StageLogicController* stage = StageLogicController::instance();
    // Pays nothing while the board takes no prestiges, once the limit is reached, or below the
    // farm stage; the farm stage itself already pays.
    if (!board || !stage || board->HasReachedCurrencyLimit() ||
        stage->currentStage < board->GetBombGameEventCurrencyFarmStage()) {
      return ZVDouble();
    }
    return ZVDouble(GetBombGamePrestigeAmount());
  }));
  auto otherRows = PrestigeScreenHooks::Get().eventReward;
  hookFills_.push_back(FillSlot(&PrestigeScreenHooks::eventReward, [otherRows](PrestigeRewardType type) {
    if (type != PrestigeRewardType::BombGameEventCurrency) {
      return otherRows ? otherRows(type) : std::optional<PrestigeEventReward>();
    }
    BombGameEventModel* board = BoardPayingPrestiges();
    // An empty optional means no row at all. Neither the stage nor the limit hides the row: a
    // player at the limit still sees it, with limitReached set.
    if (!board) return std::optional<PrestigeEventReward>();
    const BombGameEventVisualData& look = board->GetVisualData();
    PrestigeEventReward reward;
    reward.nameId = look.locCurrencyKey;
    reward.textIcon = look.textSpriteGameCurrency;
    reward.dailyCount = board->GameCurrencyPrestigeCount;
    reward.dailyLimit = ServerVarsModel::bombGameEventPrestigeRewardLimit;
    reward.limitReached = board->HasReachedCurrencyLimit();
    return std::optional<PrestigeEventReward>(reward);
  }));
}

// The window can end while no reply is on its way, so a repeating timer checks it.
void BombGameEventModel::Start() {
  InvokeRepeating("CheckPrestigeLimitReset", 1, 1, [this] { CheckPrestigeLimitReset(); });
}

// The repeating call captured this and must not outlive the model.
void BombGameEventModel::OnDestroy() {
  CancelInvoke();
}

bool BombGameEventModel::IsEventRunning() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  return holiday && holiday->IsEventRunning() && holiday->EventTypeID == HolidayEventType::Prestige;
}

// Looks up by position in levelInfos, not by the boardNumber field, so the table's rows must lie
// in board order from 0. Returns null past either end, which includes the board after the last
// one.
const BombGameLevelInfo* BombGameEventModel::GetLevelInfo(int boardNumber) const {
  if (boardNumber < 0 || boardNumber >= LevelCount()) return nullptr;
  return &levelInfos[static_cast<size_t>(boardNumber)];
}

// With includePrevious the previous board is counted in place of the current one, not added to it;
// when there is no previous board the current one is used. A previous board of 1, 1, 3, 1 gives 3.
int BombGameEventModel::GetNumCheckmarks(bool includePrevious) const {
  const auto& board = includePrevious && HasPreviousBoard() ? PreviousBoard : CurrentBoard;
  return static_cast<int>(std::count(board.begin(), board.end(), BombGameTileState::Checkmark));
}

// The level's bomb total less the bombs already shown, whether hit or revealed: 3 bombs with 1
// shown leaves 2. It needs CurrentBoardNumber and CurrentBoard to be about the same board.
int BombGameEventModel::GetNumHiddenBombs() const {
  const BombGameLevelInfo* level = GetLevelInfo(CurrentBoardNumber);
  if (!level) return 0;
  const int shown = static_cast<int>(std::count_if(CurrentBoard.begin(), CurrentBoard.end(), [](auto s) {
    return s == BombGameTileState::Bomb || s == BombGameTileState::RevealedBomb;
  }));
  return level->bombsOnBoard - shown;
}

// Raises the local total at once; the next reply that carries the received total replaces it.
void BombGameEventModel::AddGameCurrency(int amount) {
  GameCurrencyReceived += amount;
  InfoUpdatedEvent.Invoke();
}

// Fetches counters and boards anew. The callback runs on failure too, and no event is raised here,
// so a caller that shows the result must refresh from its callback.
void BombGameEventModel::UpdateEventInfo(std::function<void(const ServerResponse&)> callback) {
  // An open marks the copy stale, and this passes the mark on with the request. Just a successful
  // reply clears it, so after a failure the next call is forced again.
  const bool forced = cacheInvalid;
  ServerAPI::BombGameEventGet(
      [this, callback = std::move(callback)](const ServerResponse& reply) {
        if (reply.IsSuccess) {
          SyncBoard(reply.data);
          LoadFromServer(reply.data);
          cacheInvalid = false;
        }
        if (callback) callback(reply);
      },
      forced, this);
}

// Sends one open and returns whether it was sent. Without keys the callback gets Unrevealed at
// once; while another open is under way, or when the reply is an error, the callback is not called
// at all.
bool BombGameEventModel::OpenTile(int index, std::function<void(BombGameTileState)> callback) {
  if (GameCurrencyReceived - GameCurrencySpent <= 0) {
    NotEnoughCurrencyEvent.Invoke();
    if (callback) callback(BombGameTileState::Unrevealed);
    return false;
  }
  // One open at a time: the next tile's key is the server's to count after this reply.
  if (opening_) return false;
  // Set before sending and cleared first thing in the reply, on success and failure alike; left
  // set, it would refuse every later open.
  opening_ = true;
  const int block = ScreenBlocker::Add(false, 0.5f);
  ServerAPI::BombGameEventOpen(
      index,
      [this, block, callback = std::move(callback)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        opening_ = false;
        // Marked before the success check, since after an error the device cannot tell whether the
        // server counted the open.
        cacheInvalid = true;
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(reply.ErrorCode);
          return;
        }
        // The server's counters when it sent them, else the one key this open cost.
        if (reply.data.contains("bomb_game_currency_spent")) {
          LoadFromServer(reply.data);
        } else {
          GameCurrencySpent += 1;
        }
        // Boards are replaced before the status is acted on, so callbacks and win or loss
        // listeners already see the new tiles and key count.
        SyncBoard(reply.data);
        SyncGameStatus(reply, callback);
        InfoUpdatedEvent.Invoke();
      },
      this);
  return true;
}

// Turns the status into the tile's result for the callback and then into events. A win is also a
// found checkmark, so it raises CheckmarkFoundEvent and then BoardWonEvent. Any other status
// raises nothing and leaves the callback uncalled.
void BombGameEventModel::SyncGameStatus(const ServerResponse& reply,
                                        const std::function<void(BombGameTileState)>& cb) {
  const std::string status = reply.GetString("status", "");
  if (status == "active" || status == "won") {
    if (cb) cb(BombGameTileState::Checkmark);
    CheckmarkFoundEvent.Invoke();
    if (status == "won") {
      // The board number comes with the reply; without it the next board is the one after.
      if (!reply.data.contains("bomb_game_board_number")) CurrentBoardNumber += 1;
      BoardWonEvent.Invoke(reply);
    }
  } else if (status == "lost") {
    if (cb) cb(BombGameTileState::Bomb);
    BoardLostEvent.Invoke();
  }
}

// Replaces both boards. A list that the reply lacks empties its board, so a reply without a
// previous list makes HasPreviousBoard false.
void BombGameEventModel::SyncBoard(const Json& reply) {
  SyncBoard(PreviousBoard, ZVTool::detail::Find("previous", &reply));
  SyncBoard(CurrentBoard, ZVTool::detail::Find("current", &reply));
}

void BombGameEventModel::SyncBoard(std::vector<BombGameTileState>& board, const Json* list) {
  board.clear();
  if (!list || !list->is_array()) return;
  for (const Json& element : *list) {
    const int value = element.is_number_integer() ? element.get<int>() : -1;
    // Checked before the cast, so a board holds none but the four named states; -1 stands for
    // anything that is not an integer. A refused element is left out without a placeholder, which
    // makes the board shorter.
    if (value < 0 || value > 3) {
      platform::LogError(kLog, ZVTool::Format(
                                   "Failed to parse tile: {0}. Client expects a value between 0 and {1}",
                                   element.dump(), 4));
      continue;
    }
    board.push_back(static_cast<BombGameTileState>(value));
  }
}

void BombGameEventModel::CheckPrestigeLimitReset() {
  // MinValue is the default and means that no window is known yet.
  if (GameCurrencyPrestigeLimitExpiry <= DateTime::MinValue) return;
  const DateTime now = ZVTime::currentTimeUTC();
  if (now <= GameCurrencyPrestigeLimitExpiry) return;
  GameCurrencyPrestigeCount = 0;
  // Moves the end by whole days, keeping its time of day. With the end 2 days 22 hours ago, the
  // floor gives 2, plus 1 is 3, and the new end lies 2 hours ahead. The added 1 also keeps the end
  // after now when exactly whole days have passed.
  const double days = std::floor((now - GameCurrencyPrestigeLimitExpiry).TotalDays()) + 1;
  GameCurrencyPrestigeLimitExpiry = GameCurrencyPrestigeLimitExpiry.AddDays(days);
}

void BombGameEventModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("UseFastAnimations", UseFastAnimations);
}

void BombGameEventModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  UseFastAnimations = readFromThis.GetValueOrDefault<bool>("UseFastAnimations", false);
}

// Each key that is absent keeps its present value, so a reply with a single counter can be loaded
// as safely as a full one. The values are totals, not differences, and loading the same reply
// twice changes nothing.
void BombGameEventModel::LoadFromServer(const Json& dict) {
  if (!dict.is_object()) return;
  CurrentBoardNumber = ZVTool::GetValueOrDefault<int>("bomb_game_board_number", dict, CurrentBoardNumber);
  GameCurrencyPrestigeLimitExpiry = ZVTool::GetValueOrDefault<DateTime>(
      "bomb_game_currency_prestige_limit_expires_at", dict, GameCurrencyPrestigeLimitExpiry);
  GameCurrencyPrestigeCount = ZVTool::GetValueOrDefault<int>(
      "bomb_game_currency_received_prestige_count", dict, GameCurrencyPrestigeCount);
  GameCurrencyReceived =
      ZVTool::GetValueOrDefault<int>("bomb_game_currency_received", dict, GameCurrencyReceived);
  GameCurrencySpent =
      ZVTool::GetValueOrDefault<int>("bomb_game_currency_spent", dict, GameCurrencySpent);
}

// Loads the theme when first asked for, because the event's id may not be known when the model is
// made; until then callers get the default look.
const BombGameEventVisualData& BombGameEventModel::GetVisualData() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!themedVisualData_ && holiday && holiday->HasEventId()) {
    if (auto json = platform::Resources::LoadJson(
            BombGameEventVisualData::PathFor(*holiday->CurrentEventId))) {
      themedVisualData_ = BombGameEventVisualData::FromJson(*json);
    }
  }
  return themedVisualData_ ? *themedVisualData_ : defaultVisualData_;
}

void BombGameEventModel::ShowPurchaseGameCurrencyPanel() {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  const std::string text = LocalizationModel::GetLocalizedStringFormat(
      "BOMB_GAME_EVENT_PURCHASE_DESC",
      std::string(ZVConst::TEXT_SPRITE_DIAMOND()) +
          std::to_string(ServerVarsModel::bombGameEventPurchaseCurrencyCost),
      GetVisualData().textSpriteGameCurrency +
          std::to_string(ServerVarsModel::bombGameEventPurchaseCurrencyAmount));
  panels->CreateSmallConfirmationPanel("BOMB_GAME_EVENT_PURCHASE_TITLE", text,
                                       [this](PanelScript*) { PurchaseGameCurrency(); });
}

// Calls done once on each path, with true just for a successful reply. The wallet check comes
// first, so a player short of diamonds sends no request.
void BombGameEventModel::PurchaseGameCurrency(std::function<void(bool)> done) {
  PlayerModel* player = PlayerModel::instance();
  if (!player ||
      !player->wallet().CheckEnoughDiamondsShowPanel(ServerVarsModel::bombGameEventPurchaseCurrencyCost)) {
    if (done) done(false);
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::BombGameEventPurchaseCurrency(
      [this, block, done = std::move(done)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        // Looked up again, as the player model may have gone while the request was under way.
        PlayerModel* player = PlayerModel::instance();
        if (reply.IsSuccess) {
          if (player) player->wallet().SyncDiamondsToServer(reply, false, false);
          RewardModel::ProcessRewards(reply, "Unknown", "", "", "rewards", true, {});
          // Loaded after the rewards, so the server's total is the final count whatever the
          // rewards did to it.
          if (reply.data.contains("bomb_game_currency_received")) LoadFromServer(reply.data);
          InfoUpdatedEvent.Invoke();
          if (done) done(true);
          return;
        }
        std::string text = "BOMB_GAME_ERROR_400";
        // This error brings wallet data along, so the device's diamonds are corrected before the
        // alert is shown.
        if (reply.ErrorCode == "403") {
          if (player) player->wallet().SyncDiamondsToServer(&reply.ErrorExtra, false, true);
          text = "BOMB_GAME_ERROR_PURCHASE_403";
        } else if (reply.ErrorCode == "406") {
          text = "BOMB_GAME_ERROR_PURCHASE_406";
        }
        if (PanelModel* panels = PanelModel::instance()) {
          if (reply.ErrorCode == "400" || reply.ErrorCode == "403" || reply.ErrorCode == "406") {
            panels->CreateAlertPanel("OOPS", text);
          } else {
            panels->CreateGenericErrorPanel(reply.ErrorCode);
          }
        }
        if (done) done(false);
      },
      this);
}

namespace {

// Rebuilds the list from nothing. A row that is not an object is skipped, and a missing field
// takes its default, so a row without a rank gets 0 and sorts to the front.
void ReadEntries(const Json* list, std::vector<BombGameLeaderboardEntry>& out) {
  out.clear();
  if (!list || !list->is_array()) return;
  for (const Json& row : *list) {
    if (!row.is_object()) continue;
    BombGameLeaderboardEntry e;
    e.Pos = ZVTool::GetValueOrDefault<int>("rank", row, 0);
    e.Name = ZVTool::GetValueOrDefault<std::string>("name", row, std::string());
    e.PlayerCode = ZVTool::GetValueOrDefault<std::string>("player_code", row, std::string());
    // The server counts a player's level from 0, the boards won from 1.
    e.CompletedBoards = ZVTool::GetValueOrDefault<int>("level", row, 0) + 1;
    // Rows name players by their public support code.
    e.IsSelf = !e.PlayerCode.empty() && e.PlayerCode == OptionsMenuHooks::Get().supportCode();
    const PlayerLeaderboardInfo looks(row);
    e.PlayerTitle = looks.PlayerTitle;
    e.CountryCode = looks.CountryCode;
    e.Avatar = looks.Avatar;
    e.AvatarIncrementCount = looks.AvatarIncrementCount;
    e.Frame = looks.Frame;
    out.push_back(std::move(e));
  }
  // Stable, so players who share a rank stay in the order the server sent.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.Pos < b.Pos; });
}

}  // namespace

// The two lists are independent. One that is present but not an array is emptied, unlike one that
// is left out.
void BombGameEventModel::ParseLeaderboardData(const Json& reply) {
  // A list the reply leaves out keeps what it was.
  if (const Json* top = ZVTool::detail::Find("leaderboard", &reply)) ReadEntries(top, LeaderboardData);
  if (const Json* own = ZVTool::detail::Find("players_rank", &reply)) ReadEntries(own, NearbyLeaderboard);
}

// The rank the server gave the player's row, not its place in the list. It is -1 when the main
// list has no such row, even if NearbyLeaderboard holds one.
int BombGameEventModel::GetCurrentRank() const {
  for (const BombGameLeaderboardEntry& e : LeaderboardData) {
    if (e.IsSelf) return e.Pos;
  }
  return -1;
}
