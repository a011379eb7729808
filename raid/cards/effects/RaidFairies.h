#pragma once
// The fairies two cards send across the fight: a tap on a spirit-bomb fairy drops a bomb that
// splashes where it lands; a tap on a totem fairy plants a totem on the nearest part, raising
// the damage that part takes for a while and following its layers down as they fall.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/SeekingObject.h"

class RaidFight;
class GorakLordInfo;
class RaidEnemyPartInfo;
class TouchableButton;

// A card that sends a fairy every few seconds while the lord can be attacked.
class FairyBombScript final : public RaidSkillScript {
 public:
  float baseFairySpawnCooldown = 0;
  int numActiveFairies = 0;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  void SpawnFairy();
};

class SpiritBombFairyScript final : public platform::Component {
 public:
  static constexpr float kEdgeX = 4.5f;
  static constexpr float kSwipeSqrDistance = 2;
  static constexpr float kExitSeconds = 0.5f;
  float minDropDistance = 2.5f;
  float maxDropDistance = 10;
  RaidFight* clanDungeonScript = nullptr;
  FairyBombScript* fairySkillScript = nullptr;
  TouchableButton* button = nullptr;
  bool flyingAway = false;

  void Awake() override;
  void Init(RaidFight& scene, FairyBombScript& card);
  void Update() override;
  void OnDestroy() override;
  void OnButtonClicked();
  void SwipeAttackedHandler(platform::Vector3 position);

 private:
  void StartFlight(bool toRight);

  platform::Vector3 from_;
  platform::Vector3 to_;
  float flightTime_ = 0;
  float flown_ = 0;
  bool toRight_ = false;
  platform::Connection click_;
  platform::Connection swipe_;
  platform::Handle<FairyBombScript> card_;
};

// The bomb a spirit-bomb fairy drops: it falls and splashes at the totals of its moment.
class SpiritBombScript final : public SeekingObject {
 public:
  static constexpr float kSpeed = 8;
  static constexpr float kExplosionSeconds = 0.5f;
  platform::Color color{1, 1, 1, 1};

 protected:
  void OnTargetReached() override;
};

// A support card whose fairies plant totems; taps never proc it and it posts nothing itself.
class TotemFairySkillScript final : public SupportSkillScript {
 public:
  static constexpr float kFirstSpawn = 5;
  // Just outside the portrait screen's edges, 5.6 wide and 10 tall.
  static constexpr float kScreenWidth = 5.6f;
  static constexpr float kScreenHeight = 10;
  float spawnAreaBufferX = 0.5f;
  float spawnAreaBufferY = 0.5f;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  float GetTapActivationChance(const RaidEnemyPartInfo&) override { return 0; }
  void ActivateSkill(RaidTapEvent&) override {}
  void ModifyBonuses() override {}
  void RemoveBonuses() override {}
  void SpawnFairy();
  platform::Vector3 GetRandomFairySpawnPos() const;
  void OnTotemSpawn();
  void OnTotemDestroyed();
};

class TotemFairyScript final : public platform::Component {
 public:
  float fairyMoveDuration = 9.6f;
  float fairyMoveDistance = 30;
  float fairyTotemRandomChance = 0;
  float distanceThreshold = 2;
  RaidFight* clanDungeonScript = nullptr;
  RaidEnemyPartInfo* targetPartInfo = nullptr;
  std::function<void()> totemCreateCallback;
  std::function<void()> totemDestroyedCallback;
  TouchableButton* button = nullptr;
  bool isClicked = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Init(RaidFight& scene, TotemFairySkillScript& card, std::function<void()> onCreate,
            std::function<void()> onDestroyed);
  void ButtonHandler();
  void SwipeHandler(platform::Vector3 position);
  void SpawnTotem();
  RaidEnemyPart GetClosestPartWithinThreshold() const;

 private:
  platform::Vector3 from_;
  platform::Vector3 to_;
  float moved_ = 0;
  bool moving_ = false;
  platform::Connection click_;
  platform::Connection swipe_;
};

class FairyTotemScript final : public platform::Component {
 public:
  GorakLordInfo* gorakLordInfo = nullptr;
  RaidEnemyPartInfo* partInfo = nullptr;
  bool isBonusApplied = false;
  std::function<void()> destroyCallback;

  void Init(RaidFight& scene, GorakLordInfo* lord, RaidEnemyPartInfo* part, std::function<void()> onDestroyed);
  static double GetDamageMultiplier();
  void PartDefeatedHandler();
  void OnDestroy() override;

 private:
  platform::Connection defeated_;
  platform::Connection lordDefeated_;
  platform::Handle<RaidFight> scene_;
};
