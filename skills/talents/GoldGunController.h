#pragma once
// The gold gun on the battlefield: regular shots at the current monster while the gun is in its
// normal mode, and the Magnum Opus stream while the charge drains and the player's gold drains
// with it (from the gold held at the start towards 1). Main thread only.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusType.h"
#include "skills/talents/GoldGunModel.h"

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

  bool IsGunObjectActive() const { return gunShown_; }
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

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShootRegularCoin();
  void ModeChanged(GoldGunMode mode);
  void SkillStatusChanged(ActiveSkillID id, SkillStatus status);
  void BonusUpdated(BonusType type);
  void UpdateGunVisibility();
  void SkillTreeReset();
  static void AdvanceGoldenMissileCooldown();

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  SkillStatus missileStatus_ = SkillStatus::None;
  int shotCounter_ = 0;
  bool gunShown_ = false;
};
