#pragma once
// The twilight fairies: while their skill runs they follow the ordinary fairies; each one tapped
// adds a sword to a combo, the combo's swords fall on the monster shortly after the first tap,
// and each hit raises the gloom that strengthens the heavenly strike. Not saved: gloom and the
// combo start from nothing. Main thread only.
#include <memory>
#include <vector>

#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "skills/talents/FairyMove.h"

#define TWILIGHT_ANIMATION_STATE_MEMBERS(X) X(Idle, 0) X(PreStart, 1) X(Attack, 2)
ZV_ENUM(AnimationState, TWILIGHT_ANIMATION_STATE_MEMBERS)
#define SWORD_DROP_SEQUENCE_MEMBERS(X) \
  X(Simultaneus, 0) X(Sequential, 1) X(SequentialReverse, 2) X(Random, 3) X(RandomSpread, 4) X(VShape, 5)
ZV_ENUM(SwordDropSequence, SWORD_DROP_SEQUENCE_MEMBERS)

class TwilightFairyController;
namespace platform {
class Sprite;
}

class TwilightFairy : public FairyMove {
 public:
  TwilightFairyController* controller = nullptr;
  bool feathersMirrored = false;

 protected:
  void OnFairyInstantiated() override {}
  void OnFairyInit() override { feathersMirrored = !isFairyOnLeftSide; }
  void OnFairyRecycled() override {}
  void OnFairyExpired() override;
  void OnFairyTapped() override;
  void OnFairyActivated() override;
  void OnFairyRotate(bool isReverse) override { feathersMirrored = !isReverse; }
  float GetDelayBeforeRecycle() const override;
  bool IsAutoTapEnabled() const override;
};

// One falling sword: its x, when it starts to fall and where it is.
struct TwilightFairySword {
  float x = 0;
  float delay = 0;
  float y = 12;
  bool hit = false;
};

// The look of one falling sword: it waits its delay, falls from the top of the battlefield onto
// the monster, stays a moment and fades. The controller deals the hit on the same clock.
class TwilightFairySwordView : public platform::Component {
 public:
  static constexpr float kStartY = 12;

  platform::Sprite* swordSprite = nullptr;
  bool InUse() const { return time_ >= 0; }
  void InitSword(float dropDuration, float x, float delay, float fadeOutDelay,
                 float fadeOutDuration, float destroyDelay);

 protected:
  void Update() override;

 private:
  void Show(bool shown);

  float time_ = -1;
  float x_ = 0, delay_ = 0, duration_ = 1, fadeDelay_ = 0.5f, fadeDuration_ = 0.15f;
  float destroyDelay_ = 2;
};

class TwilightFairyController : public Singleton<TwilightFairyController> {
 public:
  static constexpr const char* BONUS_ID = "TwilightFairyActiveSkillBonus";

  TwilightFairyController();
  ~TwilightFairyController() override;

  std::vector<TwilightFairy*> fairies;
  int sessionFairiesSpawned = 0;
  int fairiesOnCombo = 0;
  AnimationState State = AnimationState::Idle;
  int GloomStacks = 0;
  SwordDropSequence dropSequence = SwordDropSequence::Simultaneus;
  float delayBeforeDestroyFairy = 2;
  float delayBeforeAttack = 1;
  float swordDistance = 1;
  float randomXDist = 0.1f;
  float dropDuration = 1;
  float dropInterval = 0.15f;
  float swordFadeOutDuration = 0.15f;
  float swordFadeOutDelay = 0.5f;
  float delayBeforeDestroySword = 2;
  // The swords of the last drop, in drop order.
  std::vector<TwilightFairySword> lastDrop;

  static TalentID GetTalentID() { return TalentID::TwilightGathering; }
  void TrySpawnTwilightFairyAfterDelay();
  void SpawnTwilightFairyIfSkillIsActive();
  TwilightFairy* SpawnTwilightFairy();
  void ActivateAllNearbyFairies(const platform::Vector3& position);
  void AddFairyToCombo();
  void RemoveFairy(TwilightFairy* fairy);
  void OnSwordHit();
  bool IsAutoTapTwilightFairyEnabled() const;
  void UpdateBonusInfo();
  void PrestigeHandler();
  float GetNextFairyZOffset();

  // The fall delays of n swords in a pattern.
  static std::vector<float> DropDelays(SwordDropSequence sequence, int n, float interval);
  // The same into a kept buffer (no allocation once it has grown).
  static void DropDelays(SwordDropSequence sequence, int n, float interval,
                         std::vector<float>& delays);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RunDrop();
  void PerformDrop(const std::vector<float>& delays);
  TwilightFairySwordView* TakeSwordView();
  static bool IsSkillActive();

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  std::vector<TwilightFairy*> pool_;
  std::vector<TwilightFairySwordView*> swordPool_;
  std::vector<float> dropDelays_;
  int pendingExtraSpawns_ = 0;
};
