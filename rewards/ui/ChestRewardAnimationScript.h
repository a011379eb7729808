#pragma once
// The chest opening: the chest falls into place, shakes, opens, shoots light beams and flashes
// the screen white; at the flash's peak it runs the reward callback its caller passed, then goes.
// A skip ends it at once. The callback runs exactly once either way, so a skipped chest still
// grants what it holds.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ChestRewardAnimationScript : public platform::Component {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Prefabs/ChestRewardAnimation";
  // The sheet of the wood, silver and gold chests' pictures.
  static constexpr const char* kChestCollection = "ShopCollection";

  platform::Handle<platform::Sprite> flashSprite;
  platform::Handle<platform::GameObject> chestGroup;
  platform::Handle<platform::GameObject> chestMainObject;
  platform::Handle<platform::Sprite> chestTop, chestBottom, chestInterior, chestGlow;
  platform::Handle<platform::Sprite> topChestFlash, midChestFlash, botChestFlash;
  platform::Handle<platform::Sprite> mysteryChest, mysteryChestFlash;
  platform::Handle<platform::GameObject> mysteryChestPS;
  platform::Handle<platform::GameObject> flashStripContainer;
  std::vector<platform::Handle<platform::GameObject>> flashBeams;
  platform::Handle<platform::Button> skipButton;
  platform::Handle<RichTextLabel> skipButtonText;
  platform::Vector3 closedPosition{0, 1.059f, -0.6f};
  platform::Vector3 openPosition{0, 2.39f, -0.1f};
  Action endChestAction;

  void StartNormalChestSequence(Action rewardCallback, int chestLevel, bool moveDown);
  void StartMysteryChestSequence(Action rewardCallback, int normalChestLevel);
  void StartChallengeTournamentChestSequence(const std::string& chestId, Action rewardCallback);
  virtual void PerformAnimationSkip();

  platform::Routine MoveChestDown(float totalDuration);
  platform::Routine OpenChestAnimation(float duration, platform::Vector3 chestOpenPosition);
  platform::Routine ShakeNormalChest(float duration);
  platform::Routine LaserFlashChest(float duration);
  platform::Routine FlashNormalChest(float duration, Action callback);
  platform::Routine FlashMysteryChest(float totalDuration, Action callback);
  platform::Routine ChangeAlpha(platform::Handle<platform::Sprite> sprite, float alphaTo,
                                float duration, float startingAlpha);

  // Creates an opening from the template under `parent` (the HUD when null); null without one.
  static ChestRewardAnimationScript* Create(platform::GameObject* parent = nullptr);
  static platform::GameObject* Build(platform::GameObject* parent);
  // Builds the opening's parts under `root` for `chest` (an opening of a derived kind too).
  static void Dress(platform::GameObject* root, ChestRewardAnimationScript* chest);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Runs the callback the first time only.
  void RunRewardCallback();
  void DressLevel(int level);
  platform::Routine NormalSequence(bool moveDown, platform::Vector3 lidTo);
  platform::Routine MysterySequence(int level);

  std::vector<platform::RoutineHandle> routines_;
  platform::Connection skip_;
  bool callbackRan_ = false;
};
