#pragma once
// One icon of the avatar picker's grid: an owned avatar standing for its collection (or for
// itself without one), with the collection's border while the current avatar belongs to it, a
// mark when the collection holds several, the avatar's count badge and its new mark. An icon
// without an avatar only fills the grid.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class IncrementCounter;
struct AvatarInfo;

class CollectionSelectIconScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> avatarIcon;
  platform::Handle<platform::Sprite> avatarBackground;
  platform::Handle<platform::GameObject> border;
  platform::Handle<platform::Button> selectCollectionButton;
  platform::Handle<platform::GameObject> multipleAvatarsIndicator;
  platform::Handle<IncrementCounter> incrementCounter;
  platform::Handle<platform::GameObject> newIcon;

  // Shows the collection's preview; set by Init.
  std::function<void(AvatarID)> UpdateAvatarCollectionPreview;

  // None makes an empty icon. False when the avatar's picture is missing.
  bool Init(AvatarID id, std::function<void(AvatarID)> callback, bool showMultiple);
  // The icon's avatar; None for an empty icon.
  AvatarID avatar() const { return avatar_; }
  // Whether `id` is one of the avatars this icon stands for.
  bool Contains(AvatarID id) const;
  void Tap();
  void UpdateBadge();
  void UpdateNewIcon();

  // An icon of `size` under `parent`.
  static CollectionSelectIconScript* Build(platform::GameObject* parent, float size);

 protected:
  void OnDestroy() override;

 private:
  // Follows the models and its button from when it is made, shown or not.
  void Follow();
  void UpdateBorder(AvatarID current);

  AvatarID avatar_ = AvatarID::None;
  std::vector<platform::Connection> connections_;
};
