#pragma once
// The lord's overlay of part buttons in a fight (or, as HUD, in a raid screen): it routes the
// battlefield's taps and swipes to the first button in depth order whose box holds the touch,
// binds each new lord to the buttons, shows a part's bar while it is hit and hides them all when
// the lord falls. It also holds the place of each aiming zone where the global raid's target
// effects appear.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/RaidEnemyTypes.h"

class RaidFight;
class DungeonMonsterLWFSprite;
class GorakLordInfo;
class RaidEnemyPartButton;

class RaidEnemyScript final : public platform::Component {
 public:
  // Where the effects of one aiming zone appear.
  struct TargetSpawnMap {
    RaidEnemyTargetPart target = RaidEnemyTargetPart::None;
    platform::Handle<platform::GameObject> spawnPos;
  };

  std::vector<RaidEnemyPartButton*> partButtons;
  std::map<RaidEnemyPart, RaidEnemyPartButton*> partButtonDict;
  std::vector<TargetSpawnMap> globalTargetSpawnMap;
  // Filled from the list as the overlay is made; a later entry of a zone replaces an earlier.
  std::map<RaidEnemyTargetPart, platform::Handle<platform::GameObject>> targetSpawnPos;
  RaidFight* clanDungeonRef = nullptr;
  // The lord's body behind the buttons in a fight.
  platform::Handle<DungeonMonsterLWFSprite> monsterLWF;
  static constexpr float gorakHitAnimationCooldown = 0.06f;

  // The overlay under `parent` with a button per body position of the built-in layout.
  static RaidEnemyScript* Create(platform::GameObject& parent);
  // The overlay of the fight, following its lords and hits.
  static RaidEnemyScript* CreateForFight(RaidFight& fight);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init(bool isHUD);
  // Each button hears both events, the one nearest the viewer (smallest z) first; once only.
  void RegisterTouchHandlers(platform::Event<platform::Vector3>* taps, platform::Event<platform::Vector3>* swipes);
  void SetGorakLord(const GorakLordInfo* gorakLordInfo);
  void EnableButtons(bool isEnabled);
  void ToggleHealthBar(RaidEnemyPart part, bool isEnabled, bool shouldFade, bool showZeroHealth);
  void ToggleEnchantedArmor(RaidEnemyPart part, bool isEnabled);
  void SetHealthBarsActive(bool isActive, bool showZeroHealth);
  void DisableHealthBars();
  void ToggleHealthBars(bool shouldFade);
  RaidEnemyPartButton* Button(RaidEnemyPart part) const;
  // The zone's spawn point, or null when the figure has none for it.
  platform::Transform* TargetSpawnPoint(RaidEnemyTargetPart target) const;
  // A hit shakes the body, at most once per cooldown, never the same shake twice running.
  void PlayMonsterAttackedAnimation();

  static RaidEnemyTargetPart GetTargetPart(RaidEnemyPart part) { return ::GetTargetPart(part); }
  static RaidEnemyPart GetSkeletonPartFromTargetPart(RaidEnemyTargetPart t) { return ::GetSkeletonPartFromTargetPart(t); }
  static RaidEnemyPart GetBodyPartFromTargetPart(RaidEnemyTargetPart t) { return ::GetBodyPartFromTargetPart(t); }
  static RaidEnemyPart GetArmorPartFromTargetPart(RaidEnemyTargetPart t) { return ::GetArmorPartFromTargetPart(t); }

 private:
  void AddButton(RaidEnemyPart part, platform::Vector3 position, platform::Vector2 size,
                 bool withHealthBar = true);
  void AddTargetSpawnPoints();
  void FollowFight();
  void OnPartDamaged(RaidEnemyPart part);
  void OnPartDestroyed(RaidEnemyPart part);
  void OnLordDefeated();

  const GorakLordInfo* boundLord_ = nullptr;
  bool registered_ = false;
  float sinceLastHit_ = gorakHitAnimationCooldown;
  int lastHit_ = -1;
  std::vector<platform::Connection> connections_;
};
