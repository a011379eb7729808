#pragma once
// The offer button of the home screen: one of the current offers at a time, with its icon, a
// value badge, a price tag and a countdown; out of the screen while there is none. It moves to
// the next offer every 20 seconds or on a swipe, and a tap opens the shown offer's panel. It
// dresses the HUD's offer button object. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

class HomeOffer;
class RichTextLabel;
class UIItemSwipe;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class BundleOfferButton final : public Singleton<BundleOfferButton> {
 public:
  static constexpr float kCycleSeconds = 20;

  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> valueText, valueTextAmount;
  platform::Handle<platform::GameObject> valueBackground;
  platform::Handle<platform::GameObject> currentPriceTag;
  platform::Handle<platform::Sprite> currentOfferIcon;
  // The shown offer's downloaded icon, in place of `currentOfferIcon` while it has one.
  platform::Handle<platform::Sprite> currentOfferPicture;
  // Holds the shown and the incoming icon; it slides from its start to its end during a change.
  platform::Handle<platform::GameObject> movingContainer;
  platform::Handle<platform::Sprite> nextOfferIcon, nextOfferPicture;
  platform::Handle<platform::GameObject> nextPriceTag;
  platform::Vector3 startPosition{0, 0, 0};
  platform::Vector3 endPosition{-1.1f, 0, 0};
  float movingDuration = 0.3f;
  platform::Vector3 initialValueScale{1, 1, 1};
  // The change to the next offer in progress, or none.
  platform::RoutineHandle movingRoutine;
  int offerIndex = 0;
  int nextIndex = 0;
  DateTime currentExpire = DateTime::MinValue;
  bool showTimer = false;

  void Awake() override;
  void OnDestroy() override;

  void ButtonHandler();
  // Starts the change to the next offer, unless one runs.
  void NextOffer();
  bool IsMoving() const { return static_cast<bool>(movingRoutine); }
  void OfferStatusChangedHandler();
  void UpdateButton();
  void UpdateTimerText();
  void ResetPositions();
  void OnLanguageChanged();
  bool IsShowing() const;
  // The offers shown, in order (the model's list).
  const std::vector<std::shared_ptr<HomeOffer>>& Offers() const;

 private:
  void Build(platform::GameObject* button);
  platform::Routine MoveToNext();
  // Shows `offer`'s icon in `icon` or `picture`; with neither both stay as they are.
  static void ShowIcon(const HomeOffer& offer, platform::Sprite* icon, platform::Sprite* picture);
  void ToggleButton(bool enabled);
  void MoveButton(bool in);
  platform::GameObject* ButtonObject() const;

  platform::Handle<UIItemSwipe> swipe_;
  std::vector<platform::Connection> connections_;
};
