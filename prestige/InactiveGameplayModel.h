#pragma once
// Progress while away: the seconds spent away walk the main stage forward by sneaks, and the
// offline gold the walk earned waits here (and in the save) until the player collects it.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "prestige/InactiveAdvancementInfo.h"

class InactiveGameplayModel : public Singleton<InactiveGameplayModel>, public ISavableGlobal {
 public:
  InactiveGameplayModel();

  ZVDouble uncollectedInactiveGold;
  ZVDouble uncollectedInactiveGoldVideo;
  float elapsedTimeToProcess = 0;

  // The battle, the clock and the HUD as the walk and the collection reach them. Not seams:
  // everything they reach lies below this folder, and the constructor sets each one to a
  // function on the scene's live model (the stage logic controller, the special Goraks, the
  // game clock, the coin queue, the HUD), so none is empty in the game. A test may put stand-ins
  // here.
  std::function<int(int stage)> monsterCountPerStage;
  std::function<int()> enemyKillCount;
  std::function<void(int kills)> setKillCount;
  std::function<void(int goraksSkipped)> applySpecialGorakEffects;
  std::function<double()> daysSinceTimeSync;
  std::function<void(std::function<void()> onSuccess, std::function<void()> onFail)> syncServerTime;
  std::function<void(const ZVDouble& amount, int coins)> flyInactiveCoins;
  std::function<void(bool show)> showInactiveGoldButton;

  void GameResumeHandler(float elapsedTime);
  InactiveAdvancementInfo CalculateStageAdvance(float timeElapsed, int initialStage) const;
  int GetSneakCount() const;
  int GetInactiveMaxStage() const;
  float GetInactiveMaxStagePercent() const;
  // The cap fraction as a percentage with its small decimals: "99.4%".
  std::string GetInactiveMaxStagePercentString() const;
  int GetReducedMonsterCount(int targetStage, int currentKillCount, bool includeMultiSpawns) const;
  int GetSecondsToMaxStageOnSilentMarch(int startingStage) const;
  ZVDouble GetSilentMarchGold(int targetStage) const;
  ZVDouble GetUncollectedInactiveGold(bool videoBonus) const;
  void CollectInactiveGold(bool videoBonus);
  void AdvanceToTargetStage(int targetStage, int killCount);
  void ApplyInactiveSpecialGorakEffects(int goraksSkipped);
  // A collection first needs the server clock when its last sync is this old.
  bool NeedsClockSync() const;
  // Runs `then` with a clock synced recently enough; when the sync fails, the alert shows, the
  // stored gold stays and `onFail` runs.
  void WithFreshClock(std::function<void()> then, std::function<void()> onFail = {});
  void RefreshInactiveGoldButton();
  void PrestigeHandler();
  // Credits an absence of `timeElapsed` seconds at once (the resume routine's last step).
  void AdvanceStage(float timeElapsed);
  // The coins of a collection: how many fly, each carrying an equal share.
  static int CoinCount(const ZVDouble& amount);
  // Where a collection's coins take off: the HUD's inactive-gold button carried onto the
  // battlefield, a little in front of it.
  static platform::Vector3 InactiveGoldButtonPoint();
  // Where the collected amount floats, beside that point.
  static platform::Vector3 GoldTextPosition(const platform::Vector3& buttonPoint);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine DelayGameResumeHandler();
  int CappedByTournament(int cap) const;
  void ShowCollectedGoldText(const ZVDouble& amount) const;

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
