#pragma once
// The bomb board: the variant of a Prestige holiday event in which keys open tiles of boards
// whose contents the server alone knows. The model holds the level table, the keys the server
// counted, the board in play and the one the last open ended, and sends each open; the server
// decides what a tile holds and whether a board is won or lost. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/InfoDoc.h"
#include "events/holiday/bomb_board/BombGameEventVisualData.h"
#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "profile/ProfileIds.h"
#include "rewards/RewardClass.h"

class ServerResponse;

#define SKYREND_BOMB_TILE_STATES(X) X(Unrevealed, 0) X(Checkmark, 1) X(Bomb, 2) X(RevealedBomb, 3)
ZV_ENUM(BombGameTileState, SKYREND_BOMB_TILE_STATES)

struct BombGameLevelInfo {
  int boardNumber = 0, successesOnBoard = 0, bombsOnBoard = 0, successesNeededToWin = 0;
  int rows = 0, cols = 0;
  RewardClass rewardString;
  int chestIconIndex = 0;
  static bool TryParse(const InfoDoc& doc, int row, BombGameLevelInfo& level);
};

// A prize bracket of the boards' leaderboard: ranks from start to end, both included.
struct BombGameRankReward {
  int startRank = 0, endRank = 0;
  RewardClass reward;
};

// One leaderboard row as the server sent it; the name is shown as written, never as markup.
struct BombGameLeaderboardEntry {
  int Pos = 0;
  std::string Name;
  std::string PlayerCode;
  int CompletedBoards = 0;
  bool IsSelf = false;
  // The player's looks and country, as the endgame board's rows carry them.
  int PlayerTitle = 0;
  std::string CountryCode;
  AvatarID Avatar = AvatarID::None;
  int AvatarIncrementCount = 0;
  AvatarFrameId Frame = AvatarFrameId::None;
};

class BombGameEventModel final : public Singleton<BombGameEventModel>,
                                 public ISavableGlobal,
                                 public IServerSave {
 public:
  BombGameEventModel();
  ~BombGameEventModel() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<BombGameLevelInfo> levelInfos;
  bool cacheInvalid = false;
  int GameCurrencyReceived = 0;
  int GameCurrencySpent = 0;
  int GameCurrencyPrestigeCount = 0;
  DateTime GameCurrencyPrestigeLimitExpiry = DateTime::MinValue;
  int CurrentBoardNumber = 0;
  std::vector<BombGameTileState> PreviousBoard;
  std::vector<BombGameTileState> CurrentBoard;
  bool UseFastAnimations = false;
  std::vector<BombGameRankReward> RankRewards;
  std::vector<BombGameLeaderboardEntry> LeaderboardData;
  std::vector<BombGameLeaderboardEntry> NearbyLeaderboard;

  platform::Event<> InfoUpdatedEvent;
  platform::Event<> CheckmarkFoundEvent;
  platform::Event<const ServerResponse&> BoardWonEvent;
  platform::Event<> BoardLostEvent;
  platform::Event<> NotEnoughCurrencyEvent;
  platform::Event<> FastAnimationsChangedEvent;

  float AnimationTimeScale() const;
  void ToggleFastAnimations() {
    UseFastAnimations = !UseFastAnimations;
    FastAnimationsChangedEvent.Invoke();
  }

  int GameCurrency() const { return std::max(0, GameCurrencyReceived - GameCurrencySpent); }
  int LevelCount() const { return static_cast<int>(levelInfos.size()); }
  bool HasPreviousBoard() const { return !PreviousBoard.empty(); }
  static bool IsEventRunning();
  const BombGameLevelInfo* GetLevelInfo(int boardNumber) const;
  int GetNumCheckmarks(bool includePrevious) const;
  int GetNumHiddenBombs() const;
  void AddGameCurrency(int amount);
  // The keys a prestige earns: this many, from the farm stage on, while the window's count of
  // such prestiges is under its limit. The keys themselves come from the server.
  bool HasReachedCurrencyLimit() const;
  int GetBombGameEventCurrencyFarmStage() const;
  static int GetBombGamePrestigeAmount();
  // The stage the fraction of the way from the next run's start to the best prestige stage.
  static int PerformStageScalingFormula(float scalePercentage);
  static int PerformStageScalingFormula(int advancedStart, int maxPrestigeStage, float fraction);
  // The running event's themed look once loaded (a failed load is tried on the next call),
  // else the default one.
  const BombGameEventVisualData& GetVisualData();

  void UpdateEventInfo(std::function<void(const ServerResponse&)> callback = {});
  // False (nothing sent) without keys or while an open is under way.
  bool OpenTile(int index, std::function<void(BombGameTileState)> callback);
  void SyncBoard(const platform::Json& reply);
  static void SyncBoard(std::vector<BombGameTileState>& board, const platform::Json* list);
  // The limit window: past its end the count restarts and the end moves to the first boundary
  // after now, whatever the time away.
  void CheckPrestigeLimitReset();

  // Asks whether to buy keys for diamonds and buys them: the server takes the diamonds only
  // with the keys, so the device's diamonds follow its reply and nothing is spent on a failure.
  void ShowPurchaseGameCurrencyPanel();
  void PurchaseGameCurrency(std::function<void(bool)> done = {});
  // The rows of a leaderboard reply ("leaderboard", "nearby"); a row without a player code is
  // never the player's own.
  void ParseLeaderboardData(const platform::Json& reply);
  int GetCurrentRank() const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 private:
  // The prestige screens' key row and the keys a prestige is worth.
  void FillPrestigeHooks();
  void SyncGameStatus(const ServerResponse& reply, const std::function<void(BombGameTileState)>& cb);
  bool opening_ = false;
  BombGameEventVisualData defaultVisualData_;
  std::optional<BombGameEventVisualData> themedVisualData_;
  std::vector<SlotFill> hookFills_;
};
