#pragma once
// A banner that slides in from the left behind a white flash, lets its parts drift, then slides
// out to the right and removes itself (or has its owner close it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
class Label;
class Sprite;
}  // namespace platform

class BannerAnimationScript : public platform::Component {
 public:
  enum class AnimState { Null = 0, Enter = 1, Loop = 2, Exit = 3, Close = 4 };
  struct ObjectToAnimate {
    platform::Handle<platform::GameObject> objectTransform;
    float speed = 0;  // units to the right over the loop
  };

  // Set when the banner is built; the close removes the banner when empty.
  std::function<void()> parentClose;
  std::vector<ObjectToAnimate> objectsToAnimate;
  platform::Handle<platform::Label> text;
  std::string textLocalizationID;
  // Shown after the localised text on its line, as a stage or a level.
  std::string textSuffix;
  platform::Handle<platform::Sprite> bluebackground;
  platform::Handle<platform::Sprite> whiteCover;
  float enterDuration = 0.4f;
  float loopDuration = 3.0f;
  float exitDuration = 0.4f;

  AnimState currAnimState() const { return state_; }
  float timeInState() const { return timeInState_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BeginState();
  void ApplyText();

  std::vector<platform::Vector3> objectStartingPositions_;
  std::vector<platform::Vector3> objectCurrentPositions_;
  platform::Color originalBlueBackgroundColor_ = platform::Color::White();
  AnimState state_ = AnimState::Null;
  float timeInState_ = 0;
  float shownTime_ = 0;   // since the banner was shown: the entry's fades run past the entry
  float exitCoverFrom_ = 0;
  platform::Connection language_;
};

// The banner templates, each a full-width bar with its text.
namespace BannerTemplates {
inline constexpr char kMaxStage[] = "Prefabs/Banners/MaxStageBanner";
inline constexpr char kCraftingPower[] = "Prefabs/Banners/CraftingPowerBanner";
inline constexpr char kRaidCardUpgrade[] = "Prefabs/Banners/RaidCardUpgradeBanner";
}  // namespace BannerTemplates
