#pragma once
// The switch of the roster's automatic hero buyer. It works only while the player has the
// bonus that buys hero levels on its own: then it shows turning arrows while the buyer runs,
// grey ones while it is off, and a circle that fills towards the next automatic run. Without
// the bonus it is half transparent and its tooltip says why.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class CircleMask;
class RichTextLabel;
class TooltipButton;

// Turns its object while enabled; disabling it puts the rotation back to none.
class SpinnerRotation : public platform::Component {
 public:
  float degreesPerSecond = -180;

 protected:
  void Update() override;
  void OnDisable() override;
};

class AutoBuyHelpersButton : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::Sprite> spinnerIcon;
  platform::Handle<SpinnerRotation> spinnerRotation;
  platform::Handle<TooltipButton> tooltipButton;
  // A radial fill of the fraction of the wait for the next run.
  platform::Handle<CircleMask> circleMask;

  void ButtonHandler();
  void UpdateButton();
  void UpdateCircleMask();
  void InitText();
  // The fill last set, 0 to 1.
  float CircleFill() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The button at `at` in `parent`.
AutoBuyHelpersButton* BuildAutoBuyHelpersButton(platform::GameObject* parent, platform::Vector3 at);
