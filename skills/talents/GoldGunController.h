#pragma once
// The gold gun on the battlefield: regular shots at the current monster while the gun is in its
// normal mode, and the Magnum Opus stream while the charge drains and the player's gold drains
// with it (from the gold held at the start towards 1). Main thread only.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusType.h"
#include "skills/talents/GoldGunModel.h"

class TouchableButton;
namespace platform {
class Collider2D;
class GameObject;
class Sprite;
}  // namespace platform

class GoldGunController : public Singleton<GoldGunController> {
 public:
  static constexpr const char* GOLD_GUN_DAMAGE_FROM_CLANSHIP_DAMAGE_MOD_ID =
      "GoldGunDamageFromClanShipDamageModID";
  // Seconds of the look change between the two modes.
  static constexpr float kTransitionTime = 1.0f;

  GoldGunController();
  ~GoldGunController() override;

  float bulletTravelTime = 0.75f;
  float magnumOpusUpdateInterval = 0.05f;
  ZVDouble MagnumOpusGoldSnapShot;

  // The cannon on the battlefield, set by its template; a controller without them still shoots.
  platform::GameObject* gunObject = nullptr;  // shown exactly while the gun is unlocked
  platform::Sprite* goldGunBar = nullptr;     // the charge, as its width
  platform::Sprite* goldGunBullet = nullptr;
  platform::GameObject* cannonMuzzle = nullptr;  // where a shot starts
  platform::Vector2 shootLocation;               // where shots land
  // Tapping or swiping any of them starts Magnum Opus.
  std::vector<TouchableButton*> activationButtons;
  std::vector<platform::Collider2D*> activationButtonColliders;
  // The ready look, and the sprites shown in each mode (faded across in the mode change).
  std::vector<platform::GameObject*> readyLook;
  std::vector<platform::Sprite*> normalComponents, specialComponents;
  platform::GameObject* magnumOpusShootEffect = nullptr;
  platform::Vector2 origGoldGunBarDim;

  bool IsGunObjectActive() const { return gunObject ? gunObject->activeSelf() : gunShown_; }
  bool IsReadyLookShown() const { return readyShown_; }
  bool IsShootingRegular() const { return IsInvoking("RegularShot"); }
  bool IsMagnumOpusStreaming() const { return IsInvoking("MagnumOpusDrain"); }
  static float MagnumOpusTotalTime();

  // The coin queue reports every coin collected, with the charge it carries and its gold.
  void OnCoinCollected(float chargeAmount, const ZVDouble& goldAmount);
  // The Magnum Opus part of a collected coin: the drain's reference gold follows the coin.
  void UpdateMagnumOpusFromGoldCollect(float chargeAmount, const ZVDouble& goldAmount);

  void StartRegularShooting();
  void EndRegularShootCoin();
  void StartMagnumOpus();
  void RunMagnumOpus();
  void RunMagnumOpusDPS();
  void EndRunningMagnumOpus();
  void OnGunClick();
  void SwipeAttackedHandler(const platform::Vector3& position);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShootRegularCoin();
  void ModeChanged(GoldGunMode mode);
  void SkillStatusChanged(ActiveSkillID id, SkillStatus status);
  void BonusUpdated(BonusType type);
  void UpdateGunVisibility();
  void SkillTreeReset();
  static void AdvanceGoldenMissileCooldown();
  void ChargeChanged(float charge);
  void ShowReadyLook(bool shown);
  void SetAlpha(const std::vector<platform::Sprite*>& sprites, float alpha);

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  SkillStatus missileStatus_ = SkillStatus::None;
  int shotCounter_ = 0;
  bool gunShown_ = false;
  bool readyShown_ = false;
  float bulletTime_ = -1;      // seconds since the latest shot left, while it flies
  float transitionTime_ = -1;  // seconds into the look change between the modes
  GoldGunMode transitionTo_ = GoldGunMode::Normal;
};
