#pragma once
// One tier of an ad chest in its panel: the tier's chest (closed, open or opening), its title, a
// colour over it that tells the tier's state, a highlight when selected, and a button that names
// the tier when pressed (only where the player may pick which available tier to open).
#include <functional>

#include "fairies/AdChestTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

class RichTextLabel;
class ShopAdChestAnimatedSpriteScript;
struct AdChestInfo;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class ShopChestInfoTierContainer : public platform::Component {
 public:
  enum class ChestState {
    AvailableSelected = 0,
    AvailableUnselected = 1,
    Upcoming = 2,
    Collected = 3
  };

  platform::Handle<platform::Sprite> backgroundWatterMark;
  platform::Handle<ShopAdChestAnimatedSpriteScript> chestSprite;
  platform::Handle<RichTextLabel> chestTitle;
  platform::Handle<platform::Sprite> overlayMask;
  platform::Color upcomingColor{0, 0, 0, 0.55f};
  platform::Color collectedColor{0.1f, 0.1f, 0.1f, 0.7f};
  platform::Color availableAndUnselectedColor{0, 0, 0, 0.3f};
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> selectedHighlight;
  platform::Event<int> OnButtonClickedDelegate;
  int ChestTier = 0;
  VideoAdChestType chestType = VideoAdChestType::None;
  ChestState currentState = ChestState::Upcoming;
  bool hasCollectAllFeature = false;

  void Init(int tier, VideoAdChestType type, bool isSelected, bool collectAllEnabled);
  void SetSelectedButton(bool isSelected);
  bool IsAvailable() const {
    return currentState == ChestState::AvailableSelected ||
           currentState == ChestState::AvailableUnselected;
  }
  // The state of `tier` of `chest`, selected or not, with or without the collect-all feature.
  static ChestState StateOf(const AdChestInfo& chest, int tier, bool selected, bool collectAll);
  platform::Color OverlayColor() const;
  bool IsButtonEnabled() const;
  bool IsHighlightShown() const;

  // A tier box under `parent`.
  static ShopChestInfoTierContainer* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetButtonState(ChestState state);
  void PlayChestAnimation();
  platform::Connection click_;
};
