#pragma once
// An ad chest drawn from its lid, middle and base (with white copies for its flashes) for a tier
// and a chest type, open or closed, with its two small animations: the lid popping open and the
// chest whitening. And the full-screen opening after a claim, which shows such a chest and runs
// the claim's grant once, at the peak of its white flash (or at once on a skip).
#include <functional>

#include "fairies/AdChestTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "rewards/ui/ChestRewardAnimationScript.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ShopAdChestAnimatedSpriteScript : public platform::Component {
 public:
  static constexpr const char* kCollection = "AdChestCollection";

  platform::Handle<platform::Sprite> chestTop, chestMiddle, chestBottom;
  platform::Handle<platform::Sprite> topChestFlash, midChestFlash, botChestFlash;
  platform::Handle<platform::GameObject> chestGlow;
  float openTopScaleY = 0.7f;
  float adChestOpenTopPositionY = -1.07f, adChestClosedTopPositionY = -2.52f,
        adChestMiddlePositionY = 0.28f;
  float adChestDiamondsOpenTopPositionY = -0.92f, adChestDiamondsClosedTopPositionY = -2.09f,
        adChestDiamondsMiddlePositionY = 0.37f;
  float adChesPetsOpenTopPositionY = -0.88f, adChesPetsClosedTopPositionY = -2.22f,
        adChesPetsMiddlePositionY = 0.22f;
  float adChestFreeOpenTopPositionY = -1.18f, adChestFreeClosedTopPositionY = -2.4f,
        adChestFreeMiddlePositionY = 0.22f;
  float openTopPositionY = -1.07f, closedTopPositionY = -2.52f, middlePositionY = 0.28f;
  int chestTier = 1;
  VideoAdChestType chestType = VideoAdChestType::None;

  bool IsCurrentlyOpen() const;
  void Init(int tier, VideoAdChestType type, bool open);
  void SetSprites();
  void ComputePositions();
  void SwitchChestState(bool open);
  void CloseChest();
  void PlayOpenAnimation();
  void PlayChestAnimation(float duration);
  platform::Routine OpenAnimation();
  platform::Routine FlashUpChest(float totalDuration);

  // A chest drawing under `parent`, in the chest's own units.
  static ShopAdChestAnimatedSpriteScript* Build(platform::GameObject* parent);
};

class AdChestRewardAnimationScript : public ChestRewardAnimationScript {
 public:
  static constexpr const char* kAdChestPath = "Prefabs/AdChestRewardAnimation";

  platform::Handle<ShopAdChestAnimatedSpriteScript> chestSprite;

  void StartAdChestSequence(Action grant, int tier, VideoAdChestType type);
  void PerformAnimationSkip() override;
  platform::Routine AdChestSequence(bool moveDown);
  platform::Routine FlashAdChest(float duration);

  // An opening under the HUD; null without its template.
  static AdChestRewardAnimationScript* CreateOpening();

 private:
  void Grant();
};
