#pragma once
// Keeps the HUD's coin icon in the coins' look and moves the counter to the gold gun's place
// while that talent is unlocked.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class CoinHUDScript : public platform::Component {
 public:
  platform::Sprite* coinSprite = nullptr;
  platform::Handle<platform::GameObject> coinDisplayHolder;
  // Marks the counter's place when the gold gun is unlocked; without it nothing moves.
  platform::Handle<platform::GameObject> goldGunCoinLocation;

  void UpdateCoinDisplay();
  void UpdateCoinPosition();
  void ResetToDefaultCoinPosition();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
