#pragma once
// The states of a sword master figure outside the battle (a raid fight's player, the previews of
// his looks): idle, attacking (six attack clips in turn, each with its slash) and cheering. A
// request cuts in only at a priority at least the running state's: taps restart the attack with
// the next clip, an attack waits for a cheer to end, a cheer always cuts in.
#include <array>
#include <functional>
#include <string_view>

#include "battle/swordmaster/SwordMasterIds.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "presentation/PlayerAnimations.h"
#include "presentation/RecyclableLWFWrapper.h"
#include "presentation/StateHandler.h"

class LWFSprite;
class PlayerLWFSprite;

class DungeonPlayerAnimationStateHandler : public StateHandler {
 public:
  struct States {
    static constexpr std::string_view Idle = "idle";
    static constexpr std::string_view Attacking = "attacking";
    static constexpr std::string_view Cheering = "cheering";
  };
  // The slash effects' template: the slashes' movie, on a sheet of its own.
  static constexpr char kSwipeTemplate[] = "Prefabs/SwordMaster/CritSwipe";
  static constexpr int kSwipes = 3;
  static constexpr std::array<PlayerAnimations, 6> attackAnimations = {
      PlayerAnimations::Attack01, PlayerAnimations::Attack02, PlayerAnimations::Attack03,
      PlayerAnimations::Attack04, PlayerAnimations::Attack05, PlayerAnimations::Attack06};

  // Puts a handler on a figure made from its template, with a pool of slashes under it.
  static DungeonPlayerAnimationStateHandler* AddTo(PlayerLWFSprite* figure, bool isHud);

  platform::Handle<LWFSprite> playerSprite;
  platform::Handle<LWFQueue> swipesQueue;
  bool isHud = false;
  int attackCount = 0;
  // The slash look the effects show (painted over their sheet).
  EquipmentID slashLook = EquipmentID::SlashDefault;

  // A state request that always interrupts; the same state again only when asked.
  void DoState(std::string_view state, bool interruptIfSame);
  using StateHandler::SetNextState;
  void SetNextState(const State& nextState, bool shouldInterrupt, bool interruptSameState);
  bool ShouldInterrupt() const;
  static int Priority(const State& state);

  void ScheduleAnimation(PlayerAnimations animation);
  void ScheduleFunction(std::function<void()> func, bool needToWaitToFinishBeforeMovingOn);
  void SchedulePlayEffect(PlayerAnimations animation);
  // A slash from the pool at the handler's place plus offset, playing the clip once; nothing
  // without one.
  void PlaySwipeEffect(PlayerAnimations animation, platform::Vector3 offset);
  void PlayerAnimationFinishedHandler() { FinishedWaitingForAction(); }
  void SetSlash(EquipmentID look);

  // Clips started on the figure, and the last of them.
  int clipsPlayed() const { return clipsPlayed_; }
  PlayerAnimations lastClip() const { return lastClip_; }

 protected:
  void CreateActionQueue(const State& state) override;
  int GetPriorityOfState(const State& state) const override { return Priority(state); }

 private:
  int clipsPlayed_ = 0;
  PlayerAnimations lastClip_ = PlayerAnimations::Idle;
};
