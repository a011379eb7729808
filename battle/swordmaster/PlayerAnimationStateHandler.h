#pragma once
// The sword master's animation states. A request either runs an effect at once (the crit flash,
// the fire golem coming and going, the orbs, the shadow clone's start and end) or asks for a
// state: a higher or equal priority takes over, a lower one waits for the current state to end.
// When a state ends, its listeners hear it and may choose the next; with no choice the idle
// follows. Cues inside states (the Heavenly Strike hit, the prestige moment) are announced as
// they pass. The sprite shows the swing for attacks and the stand otherwise.
#include <array>
#include <string>
#include <string_view>

#include "battle/swordmaster/SwordMasterIds.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/AnimationPlayer.h"
#include "platform/gfx/Color.h"
#include "presentation/PlayerAnimations.h"
#include "presentation/RecyclableLWFWrapper.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PlayerAnimationStateHandler : public platform::Component {
 public:
  static constexpr std::string_view kIdle = "idle";

  PlayerAnimationStateHandler();

  // The state playing ("idle" when none).
  const std::string& currentState() const { return currentState_; }
  // The state asked to follow the current one; empty for none.
  const std::string& nextState() const { return nextState_; }
  bool IfritEnabled = false;  // the fire golem is out
  bool DoomEnabled = false;   // the Doom strike plays
  // The index of the attack and critical clips to use next, 0..5; each attack advances it.
  int attackCount = 0;
  int ifritAttackCount = 0;  // 0 left, 1 right
  EquipmentID slashLook = EquipmentID::SlashDefault;

  platform::Event<std::string_view> OnStateFinished;
  platform::Event<std::string_view> OnCallbackTriggered;
  // Every request, effects included, in the order asked.
  platform::Event<std::string_view> StateRequested;

  void DoState(std::string_view state, bool interruptIfSame);
  // Queues the state after the current one, unless asked to interrupt.
  void SetNextState(std::string_view state, bool shouldInterrupt, bool interruptSameState);
  // Ends the current state at once; its end is announced unless skipped.
  void Interrupt(bool skipCallback);
  // Every later slash shows the look: its picture is painted over the slashes' sheet.
  void SetSlash(EquipmentID look);

  static bool IsEffect(std::string_view name);
  // The priority of a state; -1 for a name that is no state.
  static int Priority(std::string_view state);

  // The sprite whose frame follows the state; may be null.
  platform::Sprite* sprite = nullptr;
  // The sword master's movie, which plays each state's clips when it has them; may be null.
  LWFSprite* playerSprite = nullptr;
  // The standing effect layers in front of him and behind him: each plays the same clips as
  // his movie; may be null.
  LWFSprite* fxFrontSprite = nullptr;
  LWFSprite* fxBackSprite = nullptr;
  // The critical hits' slashes, each taken from this pool for its clip and back in it when the
  // clip ends, so that no state's clip cuts one short and quick crits overlap; placed and sized
  // per kind of crit; may be null.
  LWFQueue* swipesQueue = nullptr;
  // Pools of effects on the front and the back layer, for the golem, the orbs and the clone's
  // coming and going; an effect stands at its pool's place. May be null: the golem is then
  // there at once, with nothing shown.
  LWFQueue* fxFrontQueue = nullptr;
  LWFQueue* fxBackQueue = nullptr;
  // The golem's front and back effects while it is out; null otherwise.
  RecyclableLWFWrapper* ifritFront() const { return ifritFront_.Get(); }
  RecyclableLWFWrapper* ifritBack() const { return ifritBack_.Get(); }
  // The orbs' front (0) and back (1) effects while they are out.
  RecyclableLWFWrapper* fireOrb(int i) const { return fireOrbs_[i & 1].Get(); }
  RecyclableLWFWrapper* waterOrb(int i) const { return waterOrbs_[i & 1].Get(); }
  // The slash effect the last crit took from the pool; null before any.
  RecyclableLWFWrapper* lastSwipe() const { return lastSwipe_.Get(); }
  // The power-up effect: shown only while the power-up runs; may be empty.
  platform::Handle<platform::GameObject> powerUpObject;

  // The controller's attack event: the next attack and crit use the next clips.
  void PlayerAttackHandler() { attackCount = (attackCount + 1) % 6; }
  // Clips the states have started on the sword master, and the last of them.
  int clipsPlayed() const { return clipsPlayed_; }
  PlayerAnimations lastClip() const { return lastClip_; }
  // The shadow clone's figure: out from the clone's start to its end; may be empty.
  platform::Handle<platform::GameObject> shadowCloneObject;
  // Drives the clips; public so tests can step it without frames.
  void Advance(float dt) { player_.Advance(dt); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayStateClips();
  void PlayChosenClips();
  // The first clip of a state replaces what plays; the state's later clips follow it.
  void PlayClip(PlayerAnimations clip);
  void CriticalShake(float base);
  void PlaySwipeEffect(PlayerAnimations clip, platform::Vector3 offset,
                       platform::Vector3 scaleOffset);
  void LeaveState(std::string_view state);
  static void PlaySound(std::string_view sound, std::string_view group);
  void RunEffect(std::string_view effect);
  // An effect from the pool, placed at the pool's place raised by dz; null when none is ready.
  static RecyclableLWFWrapper* TakeEffect(LWFQueue* queue, float dz = 0);
  void HandleGolemHelper(bool start);
  void GolemEntered();
  void GolemToIdle();
  void HandleGolemAttack();
  void HandleOrb(std::array<platform::Handle<RecyclableLWFWrapper>, 2>& orbs, PlayerAnimations clip,
                 bool start);
  // The clone's puff on both layers as it comes or goes.
  void CloneEffects(PlayerAnimations clip);
  void Begin(std::string_view state);
  void Ended(const std::string& state);
  void ShowFrame();

  platform::AnimationPlayer player_;
  std::string currentState_{kIdle};
  std::string nextState_;
  int begun_ = 0;
  bool ending_ = false;
  bool swinging_ = false;
  bool clipsPending_ = false;  // the state's clips start at the loop's next pass
  bool soloed_ = false;        // the prestige left only the celebration group audible
  int clipsPlayed_ = 0;
  int stateClips_ = 0;  // clips the current state's choice has started so far
  float stateClipSeconds_ = 0;  // how long those clips play on his movie
  PlayerAnimations lastClip_ = PlayerAnimations::Idle;
  platform::Handle<RecyclableLWFWrapper> lastSwipe_;
  platform::Handle<RecyclableLWFWrapper> ifritFront_;
  platform::Handle<RecyclableLWFWrapper> ifritBack_;
  std::array<platform::Handle<RecyclableLWFWrapper>, 2> fireOrbs_;
  std::array<platform::Handle<RecyclableLWFWrapper>, 2> waterOrbs_;
  platform::Connection attacks_;
};
