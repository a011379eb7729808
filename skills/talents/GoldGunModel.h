#pragma once
// The gold gun's mode and charge. Coins and golden-missile casts fill the charge; a full charge
// lets the gun switch to Magnum Opus, whose drain (GoldGunController) empties it again. Saved
// with the game. Main thread only.
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

#define GOLD_GUN_MODE_MEMBERS(X) X(Normal, 0) X(MagnumOpus, 1)
ZV_ENUM(GoldGunMode, GOLD_GUN_MODE_MEMBERS)

class GoldGunModel : public Singleton<GoldGunModel>, public ISavableGlobal {
 public:
  GoldGunModel();
  ~GoldGunModel() override;

  // Keeps a Magnum Opus that was running when the game was saved; set by the layout only.
  bool continueMagnumOpusAfterLoad = false;
  GoldGunMode mode = GoldGunMode::Normal;
  float GoldCharge = 0;

  platform::Event<float, float> GoldChargeChangedDelegate;  // new, old
  platform::Event<GoldGunMode> GoldGunModeChangedDelegate;

  GoldGunMode Mode() const { return mode; }
  float GoldChargeNeeded() const;
  bool CanMagnumOpus() const;
  static bool IsGoldGunUnlocked();
  static bool IsMagnumOpusUnlocked();
  bool IsMagnumOpusRunning() const { return mode == GoldGunMode::MagnumOpus; }
  static bool HasMagnumOpusRemoveGoldDrainBonus();
  static bool IsAutoActivateGoldGunEnabled();

  void SetGoldCharge(float charge);
  void SwitchGunMode(GoldGunMode newMode);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void GameLoadedHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> fills_;
  std::vector<platform::Connection> connections_;
};
