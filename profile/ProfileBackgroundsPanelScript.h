#pragma once
// The background picker of one kind: the default background, then the unlocked ones in
// document order, each with its downloaded picture, and a "LOCKED" entry after them when the
// kind has backgrounds still locked. A tap on an entry whose picture came chooses it at once
// (there is no confirm); closing marks the kind's backgrounds seen. Nothing reaches the model
// or the server before the edit panel saves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"
#include "profile/ProfileBackgroundModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class ScrollView;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ProfileBackgroundListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> backgroundNameText;
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> loadingSpinner;
  platform::Handle<platform::GameObject> failedToLoadDisplay;
  platform::Handle<platform::GameObject> selectionBorder;
  platform::Handle<platform::GameObject> newIcon;
  ProfileBackgroundInfo info;

  void Init(const ProfileBackgroundInfo& shown, std::function<void()> onClick);
  void OnImageDownloaded(std::shared_ptr<const platform::Texture> texture);
  void ToggleSelectionBorder(bool active);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ProfileBackgroundsPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ProfileBackgroundsPanel";

  platform::Handle<platform::GameObject> scrollContent;
  platform::Handle<platform::ScrollView> listScroll;
  platform::Handle<platform::GameObject> lockedBackground;
  platform::Handle<RichTextLabel> bottomText;
  BackgroundKind profileBackgroundType = BackgroundKind::None;
  std::string selectedProfileBackgroundID;
  std::vector<platform::Handle<ProfileBackgroundListItem>> listItems;

  void Init(BackgroundKind type, const std::string& selectedID,
            std::function<void(const std::string&)> selected);
  void CreateListItems();
  void OnEntryTapped(ProfileBackgroundListItem* entry);
  void UpdateUnlockedByText();
  using PanelScript::DestroyPanel;
  void DestroyPanel(bool forceDestroy) override;

 private:
  ProfileBackgroundListItem* CreateListItem(const ProfileBackgroundInfo& info);

  std::function<void(const std::string&)> selected_;
  platform::Handle<ProfileBackgroundListItem> selectedListItem_;
  bool seenMarked_ = false;
};

namespace PanelFactory {
// The picker of `type` with `selectedID` chosen; `selected` hears each id the player taps.
ProfileBackgroundsPanelScript* CreateProfileBackgroundsPanel(
    BackgroundKind type, const std::string& selectedID,
    std::function<void(const std::string&)> selected);
}  // namespace PanelFactory
