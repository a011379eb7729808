#pragma once
// The pets on the battlefield: the visible pet beside the sword master (its figure, the orbs of a
// mash charge filling as the taps come, the glow of the gold event, its trail while charged) and
// the second pet of the dual-pet skill. A tap on the visible pet is a tap on the pet for its
// controller. The controller decides; the objects play the clips and moves of what it decided:
// the jumps around the boss and the finisher, the charge's rise and burst, the teleports and the
// walk home. Each move is a short fixed routine stepped by the frame, so a frame allocates
// nothing. Main thread only.
#include <array>
#include <vector>

#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class PetOrb;

// The clips of a pet's figure.
enum class PetAnimations {
  None = 0,
  Idle = 1,
  Blank = 2,
  Attack = 3,
  TeleportOut = 4,
  TeleportIn = 5,
  FinalBurst = 6,
  FinalBurstAttack = 7,
  FinalBurstEnd = 8,
  FillOrb_Start = 9,
  FillOrb_Loop = 10,
  FillOrb_Complete = 11,
  FillOrb_CompleteStart = 12,
};
const char* PetAnimationName(PetAnimations clip);

// What one figure plays: the clip now and up to three queued after it. A queued clip starts when a
// clip played once has run its length, or at the end of a looped clip's round.
class PetClipPlayer {
 public:
  static float Seconds(PetAnimations clip);
  void Play(PetAnimations clip, bool loop);
  void Queue(PetAnimations clip, bool loop);
  void Step(float dt);
  PetAnimations current() const { return current_; }
  bool looped() const { return loop_; }
  // The played part of the current clip, 0 to 1 (a looped clip runs round).
  float Progress() const;

 private:
  struct Entry {
    PetAnimations clip = PetAnimations::None;
    bool loop = false;
  };
  PetAnimations current_ = PetAnimations::Idle;
  bool loop_ = true;
  float elapsed_ = 0;
  std::array<Entry, 3> queue_{};
  int queued_ = 0;
};

class PetObject final : public Singleton<PetObject> {
 public:
  static constexpr int kMinOrbs = 3;
  static constexpr int kMaxOrbs = 8;
  static constexpr float kLungeSeconds = 0.2f;
  // The idle loop: the resting frame and the breath, each this long.
  static constexpr float kIdleFrameSeconds = 0.4f;
  // The jumps around the boss land in these ranges (before the screen's aspect narrows them).
  static constexpr platform::Vector2 kWidthBound{-5.0f, 5.0f};
  static constexpr platform::Vector2 kHeightBound{0.0f, 5.4f};
  static constexpr float kDepth = -11.0f;

  // The orbs a mash charge fills for the talent's level: 3, one more every 4 levels, 8 at most.
  static int OrbCountForTalentLevel(int level);

  // One battle pet: its figure, its clip, its move and the routine it runs.
  enum class Routine {
    None,
    BossJump,
    Finisher,
    MashRise,
    ChargeComplete,
    MashBurst,
    ReturnHome,
    Teleport,
    DualBurst,
    DualExit,
  };
  struct Body {
    platform::Handle<platform::GameObject> go, trail, indicator, finalBlow, burst;
    // The normal attack's effect: one copy on the field, shown while the attack clip plays.
    platform::Handle<platform::GameObject> attack;
    platform::Handle<platform::Sprite> figure;
    platform::Vector3 home{};
    PetClipPlayer clip;
    bool isMoving = false;
    bool onLeftSide = false;
    // Set while a routine has hidden the figure (a burst), so the pose leaves it hidden.
    bool figureHidden = false;
    Routine routine = Routine::None;
    float routineClock = 0;
    int step = 0;
    platform::Vector2 spot{};
    bool instantly = false;
    // The boss event may tap the pet itself once a jump lands.
    bool tapOnArrival = false;
    struct Move {
      platform::Vector2 from{}, to{};
      float seconds = 0, elapsed = 0;
      bool eased = false, active = false;
    } move;
    struct Frames {
      int rest = -1, breath = -1, attack = -1;
    } frames;
  };

  platform::Handle<platform::GameObject> petGO, dualPetGO, goldGlowGO;
  platform::Handle<platform::Sprite> petFigure, dualPetFigure;
  // The mash event's orbs under their container: the first `NumOrbs()` take part.
  platform::Handle<platform::GameObject> mashQTEContainer;
  std::array<platform::Handle<platform::GameObject>, kMaxOrbs> orbs;
  std::array<platform::Handle<PetOrb>, kMaxOrbs> mashQTEPetOrbList;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  PetID ShownPet() const { return shownPet_; }
  // Dresses the shown pet as `id` until the model's pet changes; a pet not shown is left.
  void LoadPetCustomization(PetID id);
  PetID ShownDualPet() const { return shownDualPet_; }
  // Orbs full in the running charge, of how many take part.
  int LitOrbs() const { return mashQTEOrbsCharged_; }
  int NumOrbs() const { return numOrbs_; }
  const PetOrb* Orb(int i) const;
  bool IsDualStanding() const { return dualStanding_; }
  // The charge filled to `share` of the whole: the next orb takes its part, and a full one links
  // its bolt to the one after it (the last to the first). One call fills at most one orb.
  void PetQTECharge(double share);
  // What a tap on the pet's figure does.
  void PetFigureTapped();

  const Body& Pet() const { return pet_; }
  const Body& Dual() const { return dual_; }
  bool IsCharged() const { return isCharged_; }

  // What the controller asks of the figures.
  // The boss event begins: the pet teleports out and jumps to a random spot; the dual pet, when
  // it stands, to the mirrored spot.
  void BossQTEStarted(bool withDual);
  // A zip: a new random spot, or with `toFinisher` the spot over the boss for the finisher.
  void BossQTEZip(bool withDual, bool toFinisher);
  void BossQTEFinisher(bool withDual);
  void MashStarted();
  void MashChargeComplete();
  void MashBurst();
  void SetChargedState(bool charged);
  void NormalAttack();
  void DualBurstAttack();
  // Back home, unless the pet is moving; the dual pet also.
  void ReturnHome(bool withDual);
  void Teleport(platform::Vector2 spot, bool playInstantly);
  // The random spot of a boss jump (it flips the side the next one takes).
  platform::Vector2 NextBossSpot();
  platform::Vector2 WidthBound() const { return widthBound_; }
  platform::Vector2 HeightBound() const { return heightBound_; }

 private:
  void Dress(Body& body, PetID id);
  // The pet's own template: its elements replace the body's, its tints colour the blasts.
  void PetInit(Body& body, PetID id);
  void Replace(platform::Handle<platform::GameObject>& element, const platform::Sprite* from,
               bool shown);
  void Pose(Body& body, float clock);
  void StepBody(Body& body, float dt);
  void StepRoutine(Body& body);
  void Run(Body& body, Routine routine);
  // Tells the controller that a burst or finisher has played (or was cut short).
  void RoutineEnded(const Body& body, Routine routine);
  void MoveTo(Body& body, platform::Vector2 to, float seconds, bool eased);
  void Jump(Body& body, platform::Vector2 spot);
  void PutAt(Body& body, platform::Vector2 spot);
  void ShowCopy(platform::Handle<platform::GameObject>& copy, const Body& at, bool shown);
  void StartReturn(Body& body);
  void RefreshOrbs();
  void EndOrbs();
  void BuildOrb(int i, platform::GameObject* container);

  Body pet_, dual_;
  platform::Vector2 widthBound_ = kWidthBound, heightBound_ = kHeightBound;
  float idleClock_ = 0;
  PetID shownPet_ = PetID::None;
  PetID modelPet_ = PetID::None;  // the model's pet the figure was last dressed for
  PetID shownDualPet_ = PetID::None;
  int mashQTEOrbsCharged_ = 0;
  int numOrbs_ = -1;
  bool isCharged_ = false;
  bool dualStanding_ = false;
  float lunge_ = 0;
  std::vector<platform::Connection> connections_;
  bool animHeld_ = false;
};
