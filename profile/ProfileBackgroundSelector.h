#pragma once
// One background row of the edit-profile panel: the picture and name of the background chosen
// for its kind, a wait mark until the picture answers, a failure line when none could be had, and
// the new mark while the kind has a background not yet seen. The choice is a draft until the
// panel saves.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "profile/ProfileBackgroundModel.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ProfileBackgroundSelector : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<platform::GameObject> loadingSpinner, failedToLoadDisplay, newIcon;
  platform::Handle<RichTextLabel> titleText, backgroundNameText, failedToLoadText;
  BackgroundKind profileBackgroundType = BackgroundKind::Player;
  std::string oldProfileBackgroundID, selectedProfileBackgroundID;

  void Init(BackgroundKind type);
  void UpdateText();
  void UpdateSprite();
  void UpdateNewIcon();
  void SetSelectedProfileBackgroundID(const std::string& id);
  const std::string& GetSelectedProfileBackgroundID() const { return selectedProfileBackgroundID; }
  bool HasUnsavedChanges() const { return oldProfileBackgroundID != selectedProfileBackgroundID; }

  // The row's parts on the button object `row` of `size`: the picture at the left, the kind
  // and the name beside it, the new mark at the right.
  static ProfileBackgroundSelector* Build(platform::GameObject* row, platform::Vector2 size);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPicture(std::shared_ptr<const platform::Texture> texture);
  std::vector<platform::Connection> connections_;
};
