#pragma once
// The avatar-and-frame picker of the edit panels. Collapsed it is a row with the chosen avatar in
// its frame; tapped, a picker with an avatars page (one icon per owned collection, the chosen
// collection's avatars in a preview row with the next one to win, and the achievement bar) and a
// frames page (the owned frames). A tap applies the choice to the models at once, so every
// portrait follows; Save sends it, and the panel going without a save puts the old looks back.
// Closing the picker marks every avatar and frame seen.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "profile/ProfileIds.h"

namespace platform {
class Button;
class GameObject;
class ScrollView;
class Sprite;
}  // namespace platform
class AvatarFrameSelectIconScript;
class AvatarSelectButtonScript;
class CollectionSelectIconScript;
class PageSwitcher;
class RichTextLabel;

class AvatarSelectorScript : public platform::Component {
 public:
  static constexpr int PAGE_INDEX_AVATARS = 0;
  static constexpr int PAGE_INDEX_FRAMES = 1;
  static constexpr int MinRows = 5;
  static constexpr int ColumnCount = 6;
  static constexpr int FramesColumnCount = 5;

  // ---- set by the template ----
  platform::Handle<PageSwitcher> pageSwitcher;
  // One per page: switches the picker to it.
  std::vector<platform::Handle<platform::Button>> pageButtons;
  // The collapsed row.
  platform::Handle<platform::Button> listItemButton;
  platform::Handle<platform::Sprite> listItemAvatar;
  platform::Handle<platform::Sprite> listItemFrame;
  platform::Handle<RichTextLabel> listItemTitle;
  platform::Handle<RichTextLabel> listItemDesc;
  platform::Handle<platform::GameObject> listItemNewIcon;
  // The picker.
  platform::Handle<platform::GameObject> avatarSelectPanel;
  platform::Handle<platform::Button> avatarCloseButton;
  platform::Handle<platform::GameObject> avatarGrid;
  platform::Handle<platform::GameObject> previewAvatarsContainer;
  platform::Handle<RichTextLabel> avatarPreviewText;
  platform::Handle<platform::GameObject> progressBar;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::Sprite> barBGSprite;
  platform::Handle<platform::Sprite> fillSprite;
  platform::Handle<platform::GameObject> framesGrid;
  // The windows the two grids scroll in.
  platform::Handle<platform::ScrollView> avatarScroll;
  platform::Handle<platform::ScrollView> framesScroll;
  platform::Handle<platform::GameObject> frameTabPreviewGO;
  platform::Handle<platform::Sprite> frameTabPreviewAvatarSprite;
  platform::Handle<platform::Sprite> frameTabPreviewFrameSprite;
  platform::Handle<RichTextLabel> unlockText;
  platform::Handle<platform::Button> closeButton;
  platform::Handle<RichTextLabel> closeButtonText;
  platform::Handle<platform::Button> confirmButton;
  platform::Handle<RichTextLabel> confirmButtonText;

  // Taken from the bar's sprites when the screen is made.
  float BAR_PIXEL_WIDTH = 0;
  float BAR_PIXEL_HEIGHT = 0;

  // ---- the choice ----
  AvatarID oldAvatar = AvatarID::None;
  AvatarID avatarToChangeTo = AvatarID::None;
  AvatarFrameId oldFrame = AvatarFrameId::None;
  AvatarFrameId frameToChangeTo = AvatarFrameId::None;
  // Collection name and its owned avatars, both in the order first seen in the documents; made
  // once per screen.
  std::vector<std::pair<std::string, std::vector<AvatarID>>> groupedOwnedAvatarCollections;
  bool turnAchievementProgressBarOnAfterSwitchingFromFrameTab = false;

  // The first showing: takes the current looks as the ones to come back to and builds the
  // picker. Once; later calls do nothing.
  void Init();
  // Sends a changed avatar or frame; nothing without a change.
  void SaveChanges();
  bool HasUnsavedChanges() const;
  // Puts the looks of the first showing back; runs when the screen goes.
  void RevertUnsavedChanges();

  void OpenListItemPanel();
  void CentrePickerOnScreen();
  void CloseAvatarSelectPanel();
  // The same as closing: it saves nothing.
  void ConfirmButtonHandler();
  void PageSwitchedHandler();
  void UpdateAvatarCollectionPreview(AvatarID id);
  void UpdateAvatarSelectPanel();
  void UpdateAchievementBar();
  void UpdateUnlockText();
  void UpdateNewIcon();
  bool PickerOpen() const;
  bool ProgressBarShown() const;

  // What the picker shows now, in order.
  std::vector<CollectionSelectIconScript*> CollectionIcons() const;
  std::vector<AvatarSelectButtonScript*> PreviewButtons() const;
  std::vector<AvatarFrameSelectIconScript*> FrameIcons() const;
  // The collection whose list holds `id`; none when the grouping has none.
  const std::vector<AvatarID>* OwnedCollection(const std::string& name) const;

  // The collapsed row at `position` in `parent`, its picker in `pickerParent` in front of it.
  static AvatarSelectorScript* Build(platform::GameObject* parent, platform::Vector3 position,
                                     platform::GameObject* pickerParent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GroupOwnedAvatars();
  void BuildAvatarGrid();
  void BuildFrameGrid();
  void RefreshListItem();
  void RefreshFramePreview();
  void ScrollPreviewToEnd();
  // The avatar after the last owned one of `id`'s collection; None without a collection.
  AvatarID NextAvatarAfterOwned(AvatarID id) const;
  void ShowProgressBar(bool shown);
  void PutAwayWhatThePickerCovers();
  void BringBackWhatThePickerCovered();

  bool initialised_ = false;
  // The parts of the panel under the open picker, put away until it closes.
  std::vector<platform::Handle<platform::GameObject>> covered_;
  int shownPage_ = PAGE_INDEX_AVATARS;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Handle<CollectionSelectIconScript>> collectionIcons_;
  std::vector<platform::Handle<AvatarSelectButtonScript>> previewButtons_;
  std::vector<platform::Handle<AvatarFrameSelectIconScript>> frameIcons_;
};
