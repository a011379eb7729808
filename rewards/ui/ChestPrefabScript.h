#pragma once
// An older crate opening: the crate dressed by its item name grows in, shakes and throws its lid
// open; then it either stays open with the lid bobbing, or fades away and reports that it has
// finished.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ChestPrefabScript : public platform::Component {
 public:
  static constexpr const char* kPath = "Prefabs/ChestPrefab";
  static constexpr float kDefaultFadeTime = 1;

  platform::Handle<platform::GameObject> crateBody;  // lid and bottom; scaled by the dressing
  platform::Handle<platform::Sprite> chestTop, chestBottom, chestInterior, chestGlow;
  std::vector<platform::Handle<platform::GameObject>> particleEffects;
  platform::Vector3 closedPosition{0, 3.7f, -0.6f};
  platform::Vector3 openPosition{0, 5.2f, -0.1f};
  float fadeTime = kDefaultFadeTime;
  platform::Event<> animationFinishedDelegate;

  // "crate1" to "crate3" pick the wood, silver and gold look; any other name keeps the crate as
  // it is. A fade time of -1 keeps the current one.
  void OpenChest(const std::string& itemServerName, bool growIn, bool fadeAfterOpening,
                 float fadeTime);
  // Tints lid and bottom.
  void Dim(const platform::Color& color);
  bool IsOpen() const { return open_; }

  static platform::GameObject* Build(platform::GameObject* parent);

 private:
  void Dress(const std::string& itemServerName);
  platform::Routine Open(bool growIn, bool fadeAfterOpening);
  platform::Routine Bob();
  platform::Routine Fade();

  bool open_ = false;
};
