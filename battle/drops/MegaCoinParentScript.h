#pragma once
// The mega coin: a ring of big coins that spin out from one point, grow, and after 3.4 s burst
// into big gold coins that carry its amount together.
#include <string>
#include <vector>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}

// One spinning coin: its scales and offsets make it seem to turn about its vertical axis.
class MegaCoinSpinScript : public platform::Component {
 public:
  float spinSpeed = 1;
  platform::Sprite* mainSprite = nullptr;
  platform::Sprite* thicknessSprite = nullptr;
  platform::Sprite* thickness2Sprite = nullptr;
  platform::Vector3 curPosSprite;
  platform::Vector3 curScale{2, 2, 1};
  platform::Vector3 curScaleThickness{1, 81, 1};
  float coinTimer = 0;

  void Step(float deltaTime);

 protected:
  void Update() override;
};

class MegaCoinParentScript : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/MegaCoin";
  static constexpr float kOutTime = 3.0f;

  ZVDouble coinAmount;
  int megaCoinCount = 0;
  std::string explosionPS;
  float distX = 2;
  std::string hdHudCollection = "BattleCollection";
  std::string ctCollection = "BattleCollection";
  std::vector<MegaCoinSpinScript*> megaCoins;

  void Init(const ZVDouble& amount, int count);
  // Sets every coin's main sprite to the look of the battle's situation.
  void UpdateLook();
  void Burst();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Animate(MegaCoinSpinScript* coin, int instance, bool spawnCoin);
  std::vector<platform::Connection> connections_;
  bool burst_ = false;
};
