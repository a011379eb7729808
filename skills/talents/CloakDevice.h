#pragma once
// The cloak device on the battlefield: it shows while cloaking is in effect (checked when it
// starts, at every stage change and when a cloaking bonus changes), springs together when
// shown, scatters and fades when hidden, and jolts on every successful roll. Main thread only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Sprite;
}

class CloakDevice : public platform::Component {
 public:
  platform::GameObject* deviceParent = nullptr;
  platform::Sprite *deviceMain = nullptr, *deviceBottom = nullptr, *deviceTop = nullptr;
  platform::Sprite *deviceLeftBottom = nullptr, *deviceRightBottom = nullptr;
  platform::Sprite *deviceLeftTop = nullptr, *deviceRightTop = nullptr;
  float spawnTime = 0.5f;
  float destroyTime = 0.4f;

  std::vector<platform::Sprite*> spriteList;
  platform::Color clearWhite{1, 1, 1, 0};
  bool IsShowing = false;
  int TriggerCount() const { return triggers_; }

  void Refresh();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Show();
  void Hide();
  void Triggered();
  void Place(platform::Sprite* sprite, const platform::Vector3& offset, float scale, float turn);

  std::vector<platform::Vector3> rest_;  // each sprite's own place
  std::vector<platform::Connection> connections_;
  float showTime_ = -1, hideTime_ = -1, punchTime_ = -1;
  int triggers_ = 0;
};
