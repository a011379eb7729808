#pragma once
// The clan ship as the player sees it over the battlefield's upper left: the hull in its
// theme's colours bobbing, a sailor per five further members, the crate on deck with its count
// (a press asks for the crate), a cannon ball flying to the monster on each shot, and while
// Thunder Volley runs the ship further in and, with a full battery, the target the player
// presses to fire the special shot. The view follows the controller each frame.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ClanShipView : public platform::Component {
 public:
  static constexpr int kSailors = 10;

  platform::Handle<platform::GameObject> ship;
  platform::Handle<platform::Sprite> hull;
  platform::Handle<platform::Button> tapButton;
  std::array<platform::Handle<platform::Sprite>, kSailors> sailors;
  platform::Handle<platform::Button> crateButton;
  platform::Handle<RichTextLabel> crateCount;
  platform::Handle<platform::Button> thunderVolleyTargetButton;
  platform::Handle<platform::Sprite> cannonBall;

  // The view under the HUD's top anchor; the one already there when called again.
  static ClanShipView* AttachToHud();

  void Update() override;

 private:
  int seenShots_ = -1;
  float bob_ = 0;
  float ballFlight_ = -1;
  float xOffset_ = 0;
};
