#pragma once
// A coin pickup: small or big, in the look of the battle's situation, swiped up by a swipe or
// hold attack that passes near it after its first bounce, with a burst when it takes off.
#include <vector>

#include "battle/drops/CoinDropSource.h"
#include "battle/drops/DroppedItem.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class ParticleSystem;
class Sprite;
}  // namespace platform

class CoinDroppedItem : public DroppedItem {
 public:
  enum class CoinDisplayType { None = 0, Regular = 1, CT = 2, Radeduvoze = 3, Special = 4 };

  platform::Handle<platform::ParticleSystem> coinFromDroppedPS;
  platform::Handle<platform::ParticleSystem> coinFromInactiveGoldPS;
  platform::Vector3 smallScale{1, 1, 1};
  platform::Vector3 bigScale{1.4f, 1.4f, 1};
  float GoldChargeValue = 0;
  platform::Sprite* coinDisplayRegular = nullptr;
  platform::Sprite* coinDisplayCT = nullptr;
  platform::Sprite* coinDisplayRadeduvoze = nullptr;
  platform::Sprite* coinDisplaySpecial = nullptr;

  void SetGoldCharge(CoinDropSource source, float split);
  static CoinDisplayType GetCoinDisplayType();
  // None means the current type.
  platform::Sprite* GetCoinDisplayObject(CoinDisplayType type = CoinDisplayType::None) const;
  void UpdateCoinDisplay();
  void MakeBigCoin();
  void MakeSmallCoin();
  void RandomCoinSprite();
  void SwipeHandler(const platform::Vector3& position);
  void Fly(const platform::Vector3& from, const platform::Vector3& target, bool forceFly) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
