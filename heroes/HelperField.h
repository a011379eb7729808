#pragma once
// The heroes on the battlefield: each hero's figure with its clips and its attack loop, and the
// controller that keeps the figures, shows the hired ones, applies the hero boost, queues speech
// bubbles, owns the projectiles' parent and runs the hero orb event. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BackgroundTypes.h"
#include "battle/specials/QTEInfo.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "heroes/HelperProjectile.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class HelperInfo;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

enum class HelperAnimation { Idle = 0, AttackStart = 1, AttackEnd = 2 };

// A hero's animated figure. Each clip is one frame of the hero's sprite collection held for the
// clip's length; the attack clips end and report their names, the idle clip loops.
class HelperLWFSprite : public platform::Component {
 public:
  static constexpr char kCollection[] = "HeroCollection";
  // Length of an attack clip at animation speed 1.
  static constexpr float kAttackClipSeconds = 0.3f;

  platform::Sprite* sprite = nullptr;
  HelperID helperID = HelperID::None;
  int level = 1;
  platform::Event<const std::string&> AnimationCompleteDelegate;

  std::string GetAnimString(HelperAnimation anim) const;
  void PlayAnimation(HelperAnimation anim, bool looped);
  void QueueAnimation(HelperAnimation anim);
  void SetLevel(int newLevel) { level = newLevel; }
  void SetAnimationSpeed(float speed) { speed_ = speed; }
  float animationSpeed() const { return speed_; }
  const std::string& currentClip() const { return clip_; }

 protected:
  void Update() override;

 private:
  std::string clip_;
  bool looped_ = true;
  float clipTime_ = 0;
  float speed_ = 1;
  // Kept between clips so that their buffers are reused.
  std::vector<HelperAnimation> queue_, rest_;
  std::string finished_;
  std::set<int> missingLogged_;  // clips reported missing, once each
};

class Helper : public platform::Component {
 public:
  // Seconds between attacks at attack speed 1.
  static constexpr float attackTime = 2.0f;

  PlatformPosition platformPosition = PlatformPosition::All;
  platform::Handle<platform::GameObject> QTEPSTap;
  // The template of the hero's projectiles: inactive, its position is the launch point.
  platform::Handle<HelperProjectile> helperProjectile;
  std::shared_ptr<HelperProjectileQueue> allProjectiles = std::make_shared<HelperProjectileQueue>();
  HelperInfo* helperInfo = nullptr;
  // The hero's record as the roster holds it now (refreshes helperInfo).
  HelperInfo* CurrentInfo();
  HelperLWFSprite* helperSprite = nullptr;
  HelperID helperID = HelperID::None;
  float updateTime = 0.1f;
  float lastUpdateTime = 0, nextAttackTimer = 0, lastAttackTime = 0;
  float attackSpeed = 1;
  platform::Vector3 orgScale{1, 1, 1};
  platform::Handle<platform::GameObject> firePS;

  void SetAttackSpeed(float speed);
  void HelperSkillActivate(bool isActivate, float newScale);
  void StartEnhancementHandler();
  void EndEnhancementHandler();
  void ShowFirePS();
  void HideFirePS();
  virtual void ResetTimer();
  void UpdateHelperSprite(HelperInfo* info);
  virtual void SlowUpdate();
  virtual void Attack();
  virtual void AnimationCompleteHandler(const std::string& clip);
  void CreateProjectile();
  // Projectiles of this hero in flight or waiting in its pool.
  int PooledProjectileCount() const { return static_cast<int>(allProjectiles->size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Connection animationComplete_, upgrade_, ascend_, animHold_;
  platform::RoutineHandle scaleRoutine_;
};

// What the hero field asks of others: the speech bubble (HelperBubbleScript fills it; empty, no
// bubble is shown) and the options it reads.
struct HelperFieldHooks : HookSlots<HelperFieldHooks> {
  // Builds a bubble under the parent and starts it; the bubble object is returned so that the
  // queue knows when it has gone.
  SKYREND_SLOT(heroes, showBubble,
               std::function<platform::GameObject*(platform::GameObject* parent,
                                                   const std::string& message, float delayTime,
                                                   float stayTime)>) = nullptr;
  // The build runs in test mode (the orb can be started by hand).
  SKYREND_SLOT(startup, isTestMode, std::function<bool()>) = [] { return false; };
  // The hero-boost skill's record: its number of levels (the figures grow by the attack rate
  // shared out over them; 0: they keep their size), and the level of the talent that enhances
  // heroes while it runs.
  SKYREND_SLOT(skills, helperBoostLevelCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(skilltree, helperBoostTalentLevel, std::function<int()>) = [] { return 0; };
};

class HelperController : public Singleton<HelperController> {
 public:
  HelperController();
  static constexpr const char* helperBoostSetBonus = "SetBonus.HelperBoost";
  static constexpr const char* helperQTEBonusString = "HelperQTEHelperDamage";

  std::map<HelperID, platform::Handle<Helper>> allHelpers;
  platform::Handle<platform::GameObject> helperLWFBaseGO;
  platform::Handle<platform::GameObject> projectileParent;
  bool isHelperEnhancementActive = false;

  // Orb event.
  platform::Event<> HelperQTEEndDelegate;
  platform::Handle<platform::GameObject> helperQTEProjectile;
  platform::Handle<platform::GameObject> helperQTEIndicatorPS, helperQTETravelPS,
      helperQTEExplosionPS;
  bool helperQTEButtonCollider = false;  // the orb takes taps
  int HelperQTEPower = 0;
  int HelperQTEBounceCount = 0;
  float HelperQTEActiveDuration = 0;
  bool activeQTE = false;
  bool isLeftSide = false;
  bool isLastOrbShot = false;
  HelperID helperToActivateQTE = HelperID::None;
  platform::Vector3 offScreenPosition{10, 107, 0};
  float MoveInTime = 1;
  float curveHeight = 4;
  float moveBetweenTime = 0.2f;

  void RegisterHero(HelperID id, Helper* helper);
  Helper* GetHelper(HelperID id) const;
  // A new projectile like the template, under the projectiles' parent, inactive.
  HelperProjectile* CloneProjectile(const HelperProjectile& templ);
  void QueueHelperBubble(HelperID id, const std::string& message, float delayTime, float stayTime);
  bool IsBubblePending() const { return bubblePending_; }
  void ClearAllProjectiles();
  void ActivateEnhancedHelpers(int numToActivate);
  void ClearFirePS();
  void OnHelperBoostStatusChanged(bool active);
  void HelperUpgradeHandler(HelperInfo* info);
  void GameLoadedHandler();
  void PrePrestigeHandler();

  void QTEReadyHandler(QTEType type);
  void QTEExpiredHandler(QTEType type);
  void HelperQTEButtonHandler();
  void SwipeAttackedHandler(const platform::Vector3& position);
  void StopHelperQTE();
  bool IsAutoTapEnabled() const;
  void HelperQTEDamageMonster();
  void TestInitHelperQTE();
  void ReduceHelperQTEPower();
  void HelperQTEModifyDamage();
  // The orb point of a hero: its marker, in the overlay layer.
  platform::Vector3 OrbPoint(HelperID id) const;
  // The orb is flying (in, out or between heroes).
  bool IsOrbMoving() const { return orbFlight_.active; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct OrbFlight {
    bool active = false;
    bool curved = false;
    platform::Vector3 p0, p1, p2, p3;
    float duration = 0, time = 0;
    std::function<void()> arrived;
  };
  void InitHelperQTE();
  void FlyOrb(bool in);
  void OrbArrivedIn();
  void ApplyHelperBoost();

  OrbFlight orbFlight_;
  int reduceCounter_ = 0;
  bool bubblePending_ = false;
  platform::Handle<platform::GameObject> bubbleGO_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
  // The heroes a helper orb may pick, refilled at each orb.
  std::vector<HelperID> qteLeftScratch_, qteRightScratch_;
};
