/*
 * Runs the avatar choice of the edit panel: a collapsed row that opens a picker with a page of
 * avatars and a page of frames. Build makes the objects, Awake connects them and Init, which works
 * once, fills them. A pick goes into the models at once; their changed events write
 * avatarToChangeTo and frameToChangeTo, while oldAvatar and oldFrame keep the last saved pair.
 * SaveChanges passes the difference on and moves the old pair forward, and RevertUnsavedChanges,
 * also run on destruction, puts the old pair back into the models.
 */
#include "profile/AvatarSelectorScript.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarFrameSelectIconScript.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarPickerParts.h"
#include "profile/AvatarSelectButtonScript.h"
#include "profile/CollectionSelectIconScript.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "ui/MenuBar.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using namespace AvatarPickerParts;

namespace {

constexpr const char* kLog = "Profile";
constexpr const char* kNoCollection = AvatarModel::NO_COLLECTION_DEFAULT_NAME;

// The picker's layout, in the edit panel's units.
constexpr float kIconSize = 0.75f;
// Five steps of 0.85 make up the 4.25 height of kGridWindow, so the two have to change together if
// whole rows are to show.
constexpr float kIconStep = 0.85f;
constexpr float kFrameIconSize = 0.85f;
constexpr float kFrameIconStep = 1.0f;
// The grids' window: five rows of avatar icons tall, between the bar and the unlock text.
// The open picker's box, in front of the panel it sits in.
constexpr platform::Vector2 kPickerSize{5.6f, 8.4f};
// Centred here, the window reaches from 1.75 down to -2.5, which keeps it clear of the progress
// bar at 1.95 and the unlock text at -2.85 that Build places.
constexpr float kGridWindowY = -0.375f;
constexpr platform::Vector2 kGridWindow{5.4f, 4.25f};
constexpr float kPreviewSize = 0.65f;
constexpr float kPreviewStep = 0.75f;
// Seven places 0.75 apart, starting at -2.25, end at 2.25, so a full row is centred. A change of
// the step or of kPreviewVisible needs a new left edge.
constexpr float kPreviewLeft = -2.25f;
constexpr int kPreviewVisible = 7;

std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// The text goes to the account hook as well as into the log, so it is more than a label for
// debugging.
std::string Name(AvatarID id) {
  return std::string(EnumName(id));
}

// Empties a list of widgets. Each one still alive is hidden first, so that it is out of sight and
// out of reach even if its destruction comes later; handles whose object is already gone are
// passed over.
template <typename T>
void DestroyAll(std::vector<platform::Handle<T>>& list) {
  for (const auto& handle : list) {
    if (T* item = handle.Get()) {
      item->gameObject()->SetActive(false);
      platform::GameObject::Destroy(item->gameObject());
    }
  }
  list.clear();
}

// Turns handles into plain pointers and leaves out the widgets that no longer exist. The pointers
// do not follow later destruction, so they are for use at once; the next rebuild of the grids or
// the preview destroys what they point to.
template <typename T>
std::vector<T*> Live(const std::vector<platform::Handle<T>>& list) {
  std::vector<T*> out;
  for (const auto& handle : list) {
    if (T* item = handle.Get()) out.push_back(item);
  }
  return out;
}

}  // namespace

// ---- lifecycle ----

void AvatarSelectorScript::Awake() {
  // The full bar is measured here, before UpdateAchievementBar starts to resize the fill. The
  // width comes from the background and the height from the fill: 4.6 and 0.22 as Build lays them
  // out.
  if (platform::Sprite* bg = barBGSprite.Get()) BAR_PIXEL_WIDTH = bg->size.x;
  if (platform::Sprite* fill = fillSprite.Get()) BAR_PIXEL_HEIGHT = fill->size.y;
  // A button that was not set is skipped, so the remaining ones still get their action.
  auto click = [this](const platform::Handle<platform::Button>& button, auto action) {
    if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect(action));
  };
  click(listItemButton, [this] { OpenListItemPanel(); });
  click(avatarCloseButton, [this] { CloseAvatarSelectPanel(); });
  click(closeButton, [this] { CloseAvatarSelectPanel(); });
  click(confirmButton, [this] { ConfirmButtonHandler(); });
  for (int i = 0; i < static_cast<int>(pageButtons.size()); ++i) {
    // The index is captured by value, so each button opens the page of its own place in the list.
    // The order of pageButtons must therefore match the order of the switcher's pages.
    click(pageButtons[static_cast<size_t>(i)], [this, i] {
      PlayTap();
      if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(i);
    });
  }
  if (PageSwitcher* pages = pageSwitcher.Get()) {
    connections_.push_back(pages->OnPageSwitched.Connect([this] { PageSwitchedHandler(); }));
  }
  if (AvatarModel* avatars = AvatarModel::instance()) {
    connections_.push_back(avatars->AvatarChangedDelegate.Connect([this](AvatarID id) {
      // This is how a pick reaches the selector: the tapped button only sets the model, and the
      // pending avatar is read from the event. The same path brings it back when
      // RevertUnsavedChanges sets the old avatar.
      avatarToChangeTo = id;
      RefreshListItem();
      RefreshFramePreview();
      if (AvatarModel* m = AvatarModel::instance()) SetText(unlockText, L(m->GetUnlockedByString(id)));
    }));
    connections_.push_back(avatars->AchievementIncrementCountsChangedDelegate.Connect(
        [this] { UpdateAchievementBar(); }));
    connections_.push_back(avatars->AvatarUnlockedDelegate.Connect([this](AvatarID) { UpdateNewIcon(); }));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    connections_.push_back(frames->EquippedAvatarFrameChangedDelegate.Connect([this](AvatarFrameId f) {
      // The pending frame follows the model in the same way as the avatar does.
      frameToChangeTo = f;
      AvatarDisplay::ShowFrame(listItemFrame.Get(), f);
      RefreshFramePreview();
      UpdateUnlockText();
    }));
    connections_.push_back(
        frames->AvatarFrameUnlockedDelegate.Connect([this](AvatarFrameId) { UpdateNewIcon(); }));
  }
}

void AvatarSelectorScript::OnDestroy() {
  // Cleared before the revert, since setting the old avatar and frame raises events that would
  // otherwise call back into a selector that is going away.
  connections_.clear();
  // Picks are already live in the models, so leaving without a save has to undo them. Without Init
  // the old pair was never read from the models and there is nothing valid to put back.
  if (initialised_) RevertUnsavedChanges();
}

void AvatarSelectorScript::Init() {
  if (initialised_) return;
  initialised_ = true;
  AvatarModel* avatars = AvatarModel::instance();
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  // Both halves of the pair start equal, so HasUnsavedChanges is false until an event brings in
  // something different.
  oldAvatar = avatarToChangeTo = avatars ? avatars->currentAvatar() : AvatarID::None;
  oldFrame = frameToChangeTo = frames ? frames->EquippedAvatarFrame : AvatarFrameId::None;
  RefreshListItem();
  RefreshFramePreview();
  UpdateUnlockText();
  SetText(closeButtonText, L("CLOSE"));
  SetText(confirmButtonText, L("CONFIRM"));
  // The grouping has to come first: the preview and the avatar grid are both built from
  // groupedOwnedAvatarCollections and would come out without owned avatars.
  GroupOwnedAvatars();
  UpdateAvatarCollectionPreview(avatarToChangeTo);
  UpdateAvatarSelectPanel();
  // Runs once the preview and the bar exist, so that a changed count finds them ready to be
  // redrawn.
  if (avatars) avatars->UpdateAvatarAchievementValues();
  UpdateNewIcon();
  if (ProfileBackgroundController* controller = ProfileBackgroundController::instance()) {
    controller->SetAvatarSelector(this);
  }
}

// ---- the choice ----

bool AvatarSelectorScript::HasUnsavedChanges() const {
  return oldAvatar != avatarToChangeTo || oldFrame != frameToChangeTo;
}

void AvatarSelectorScript::SaveChanges() {
  if (!HasUnsavedChanges()) return;
  // None never counts as a new avatar, so it is neither set in the model nor sent.
  const bool avatarChanged = oldAvatar != avatarToChangeTo && avatarToChangeTo != AvatarID::None;
  const bool frameChanged = oldFrame != frameToChangeTo;
  // Copied, and the comparisons above made, before the models are touched: the setters raise
  // events whose handlers write avatarToChangeTo and frameToChangeTo.
  const AvatarID avatar = avatarToChangeTo;
  const AvatarFrameId frame = frameToChangeTo;
  AvatarModel* avatars = AvatarModel::instance();
  ProfileAccountHooks& account = ProfileAccountHooks::Get();
  if (avatars && avatar != AvatarID::None) {
    // Also done when only the frame has changed; the model raises its event for the same id too,
    // so listeners hear of each save.
    avatars->SetCurrentAvatar(avatar);
    account.editPlayerAvatar(Name(avatar));
  }
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    frames->SetEquippedAvatarFrame(frame, false);
    account.editPlayerAvatarFrame(std::string(EnumName(frame)));
  }
  // The account hooks above get both values, the server only what changed. With a new avatar and
  // the same frame, the request carries the avatar and nullopt for the frame.
  if (avatars && (avatarChanged || frameChanged)) {
    avatars->SendAvatarChange(avatarChanged ? std::optional<AvatarID>(avatar) : std::nullopt,
                              frameChanged ? std::optional<AvatarFrameId>(frame) : std::nullopt);
  }
  // From here the saved pair is the one that a later revert returns to.
  oldAvatar = avatarToChangeTo;
  oldFrame = frameToChangeTo;
}

void AvatarSelectorScript::RevertUnsavedChanges() {
  // None on either side means there is no avatar to go back to, or none was picked, so the model
  // is left as it is.
  if (oldAvatar != AvatarID::None && avatarToChangeTo != AvatarID::None &&
      oldAvatar != avatarToChangeTo) {
    if (AvatarModel* avatars = AvatarModel::instance()) avatars->SetCurrentAvatar(oldAvatar);
  }
  if (frameToChangeTo != oldFrame) {
    if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
      frames->SetEquippedAvatarFrame(oldFrame, false);
    }
  }
  // While the selector is connected, the events have already written these values. On destruction
  // the connections are gone, and a model may be missing, so they are set here as well.
  avatarToChangeTo = oldAvatar;
  frameToChangeTo = oldFrame;
}

// ---- opening and closing ----

bool AvatarSelectorScript::PickerOpen() const {
  platform::GameObject* panel = avatarSelectPanel.Get();
  return panel != nullptr && panel->activeSelf();
}

void AvatarSelectorScript::OpenListItemPanel() {
  PlayTap();
  SetActive(avatarSelectPanel.Get(), true);
  // Centring comes before the covered parts are looked for, because what lies under the picker is
  // judged from its final place.
  CentrePickerOnScreen();
  PutAwayWhatThePickerCovers();
  // Opening the picker is enough to put out the marker; the new flags themselves are cleared on
  // closing.
  SetActive(listItemNewIcon.Get(), false);
}

// The open picker covers most of its panel: what lies under it is put away until it closes, so
// that no touch meant for the picker reaches the panel, and no button of the panel waits unseen
// under it. What stands beside it (the panel's title and close button) stays.
void AvatarSelectorScript::PutAwayWhatThePickerCovers() {
  platform::GameObject* picker = avatarSelectPanel.Get();
  platform::Transform* parent = picker ? picker->transform()->parent() : nullptr;
  if (parent == nullptr) return;
  // A separate list is walked, so switching parts off cannot disturb the loop.
  const std::vector<platform::Transform*> parts = parent->children();
  for (platform::Transform* part : parts) {
    platform::GameObject* object = part->gameObject();
    // A part that is already hidden must not be noted, or closing the picker would show something
    // that was off before it opened.
    if (object == picker || !object->activeSelf()) continue;
    const platform::Vector3 at = picker->transform()->InverseTransformPoint(part->position());
    // Judged by the part's origin in the picker's own space, not by its extent: within 2.8 to
    // either side and 4.2 up or down. A part at (2.5, 3.9) is put away, one at (0, 4.5) stays.
    if (std::abs(at.x) > kPickerSize.x / 2 || std::abs(at.y) > kPickerSize.y / 2) continue;
    object->SetActive(false);
    covered_.emplace_back(object);
  }
}

void AvatarSelectorScript::BringBackWhatThePickerCovered() {
  // A part destroyed in the meantime gives null here and is passed over. The list is then emptied,
  // so a second close does not switch on parts hidden since for another reason.
  for (const platform::Handle<platform::GameObject>& part : covered_) SetActive(part.Get(), true);
  covered_.clear();
}

// The edit panel stands raised to leave room for the keyboard, which would push the picker's
// top past the screen's edge: the picker needs no keyboard and stands at the middle of the
// camera that draws it.
void AvatarSelectorScript::CentrePickerOnScreen() {
  platform::GameObject* picker = avatarSelectPanel.Get();
  if (picker == nullptr) return;
  // The first camera that sees the picker's layer decides. Only y is changed, so the picker keeps
  // its depth in front of the panel and its place sideways.
  for (platform::Camera* camera : platform::Camera::allCameras()) {
    if (!camera->Sees(picker->layer())) continue;
    platform::Vector3 at = picker->transform()->position();
    at.y = camera->transform()->position().y;
    picker->transform()->SetPosition(at);
    return;
  }
}

// The picker has shown every owned avatar and frame: they count as seen.
void AvatarSelectorScript::CloseAvatarSelectPanel() {
  SetActive(avatarSelectPanel.Get(), false);
  BringBackWhatThePickerCovered();
  AvatarModel* avatars = AvatarModel::instance();
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  // The menu is told before the flags are cleared below; afterwards there would be no new avatars
  // or frames left to count, and the notification number would stay up.
  if (MenuBar* menu = MenuBar::instance()) {
    menu->DecreaseNotificationCount(Tab::TabPlayer, avatars ? avatars->GetNumberOfNewAvatars() : 0);
    menu->DecreaseNotificationCount(Tab::TabPlayer, frames ? frames->GetNumberOfNewFrames() : 0);
  }
  if (avatars) avatars->MarkAvatarsAsSeen();
  if (frames) frames->MarkAllAsSeen();
}

void AvatarSelectorScript::ConfirmButtonHandler() {
  // Confirm closes the picker just as the close buttons do. The pick stays pending either way,
  // until SaveChanges or RevertUnsavedChanges settles it.
  CloseAvatarSelectPanel();
}

// ---- pages ----

void AvatarSelectorScript::PageSwitchedHandler() {
  PageSwitcher* pages = pageSwitcher.Get();
  const int index = pages ? pages->ActiveIndex() : PAGE_INDEX_AVATARS;
  AvatarModel* avatars = AvatarModel::instance();
  // Only the shown page's window takes drags.
  if (platform::ScrollView* view = avatarScroll.Get()) SetActive(view->gameObject(), index != PAGE_INDEX_FRAMES);
  if (platform::ScrollView* view = framesScroll.Get()) SetActive(view->gameObject(), index == PAGE_INDEX_FRAMES);
  if (index == PAGE_INDEX_FRAMES) {
    // Noted before the bar is hidden, so the way back can restore it. UpdateAchievementBar may
    // replace the note while the frames page is open: a bar visible on leaving stays hidden on
    // return if its goal was reached meanwhile.
    turnAchievementProgressBarOnAfterSwitchingFromFrameTab = ProgressBarShown();
    ShowProgressBar(false);
    SetText(avatarPreviewText, L("AVATAR_FRAMES"));
    SetActive(previewAvatarsContainer.Get(), false);
    SetActive(frameTabPreviewGO.Get(), true);
    shownPage_ = PAGE_INDEX_FRAMES;
  } else {
    // Only a way back from the frames page has a visibility to restore.
    if (shownPage_ == PAGE_INDEX_FRAMES) {
      ShowProgressBar(turnAchievementProgressBarOnAfterSwitchingFromFrameTab);
      turnAchievementProgressBarOnAfterSwitchingFromFrameTab = false;
    }
    // Set after the check above, which needs to know the page that is being left.
    shownPage_ = PAGE_INDEX_AVATARS;
    const std::string collection =
        avatars ? avatars->GetAvatarCollectionName(avatarToChangeTo) : std::string(kNoCollection);
    SetText(avatarPreviewText, L("AVATAR_COLLECTION_" + collection));
    SetActive(previewAvatarsContainer.Get(), true);
    SetActive(frameTabPreviewGO.Get(), false);
  }
  UpdateUnlockText();
}

// ---- texts, bar and marker ----

void AvatarSelectorScript::UpdateUnlockText() {
  PageSwitcher* pages = pageSwitcher.Get();
  if (pages && pages->ActiveIndex() == PAGE_INDEX_FRAMES) {
    AvatarFrameModel* frames = AvatarFrameModel::instance();
    // On this page the text belongs to the equipped frame, on the other one to the current avatar.
    // Both are read from the models, where a pick has already arrived.
    const AvatarFrameInfo* info =
        frames ? frames->GetAvatarFrameInfo(frames->EquippedAvatarFrame) : nullptr;
    SetText(unlockText, L(AvatarFrameModel::GetUnlockedByString(info)));
    return;
  }
  AvatarModel* avatars = AvatarModel::instance();
  SetText(unlockText, avatars ? L(avatars->GetUnlockedByString(avatars->currentAvatar())) : "");
}

bool AvatarSelectorScript::ProgressBarShown() const {
  platform::GameObject* bar = progressBar.Get();
  return bar != nullptr && bar->activeSelf();
}

void AvatarSelectorScript::ShowProgressBar(bool shown) {
  SetActive(progressBar.Get(), shown);
}

AvatarID AvatarSelectorScript::NextAvatarAfterOwned(AvatarID id) const {
  AvatarModel* avatars = AvatarModel::instance();
  if (!avatars) return AvatarID::None;
  const std::string collection = avatars->GetAvatarCollectionName(id);
  if (collection == kNoCollection) return AvatarID::None;
  const std::vector<AvatarID>* owned = OwnedCollection(collection);
  if (!owned || owned->empty()) return AvatarID::None;
  // The goal follows the last owned avatar of the collection, not the one asked about. With A1 and
  // A2 owned out of A1 to A4, asking for A1 gives A3. None comes back for an avatar without a
  // collection, for a collection of which nothing is owned, and when the model names no successor.
  return avatars->GetNextAvatarIdInCollection(owned->back());
}

void AvatarSelectorScript::UpdateAchievementBar() {
  AvatarModel* avatars = AvatarModel::instance();
  bool shown = false;
  int count = 0, value = 0;
  if (avatars) {
    const AvatarUnlockType type = avatars->GetAvatarUnlockType(avatarToChangeTo);
    const auto& counts = avatars->achievementIncrementCounts();
    const auto it = counts.find(type);
    const AvatarInfo* info = avatars->GetAvatarInfo(avatarToChangeTo);
    const AvatarID next = NextAvatarAfterOwned(avatarToChangeTo);
    // The goal is the unlock value of the avatar to win next, while the count is kept for the
    // unlock type of the chosen one. No next avatar gives 0, which hides the bar.
    value = next != AvatarID::None ? avatars->GetAvatarUnlockValue(next) : 0;
    count = it != counts.end() ? it->second : 0;
    // The bar needs a type with a count on record, an avatar whose collection has an achievement,
    // and a goal still ahead: 120 of 120 hides it. The test value > 0 also keeps the division
    // below from dividing by zero.
    shown = type != AvatarUnlockType::None && it != counts.end() && info && info->hasAchievement &&
            value > 0 && count < value;
  }
  if (shown) {
    const std::string collection = avatars->GetAvatarCollectionName(avatarToChangeTo);
    SetText(progressText, ZVTool::Format("{0}: {1}/{2} {3}", L("NEXT_AVATAR"), count, value,
                                         L("COLLECTION_ACHIEVEMENT_COND_" + collection)));
    if (platform::Sprite* fill = fillSprite.Get()) {
      const float width =
          std::clamp(static_cast<float>(count) / static_cast<float>(value), 0.0f, 1.0f) *
          BAR_PIXEL_WIDTH;
      fill->size = {width, BAR_PIXEL_HEIGHT};
      platform::Vector3 at = fill->transform()->localPosition();
      // The fill shrinks about its centre, so it is moved left by half of what it lost. At 30 of
      // 120 the width is 0.25 * 4.6 = 1.15 and x is -1.725, which keeps the left edge at -2.3,
      // level with the background's.
      at.x = (width - BAR_PIXEL_WIDTH) / 2;
      fill->transform()->SetLocalPosition(at);
    }
  }
  // On the frames page the bar stays hidden; it comes back with the avatars page.
  PageSwitcher* pages = pageSwitcher.Get();
  if (pages && pages->ActiveIndex() == PAGE_INDEX_FRAMES) {
    turnAchievementProgressBarOnAfterSwitchingFromFrameTab = shown;
    return;
  }
  ShowProgressBar(shown);
}

void AvatarSelectorScript::UpdateNewIcon() {
  AvatarModel* avatars = AvatarModel::instance();
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  // New titles light the marker as well as new avatars and frames, so it can stay on when the
  // picker itself has nothing new.
  const bool shown = (avatars && avatars->HasNewAvatars()) ||
                     (frames && frames->GetNumberOfNewFrames() > 0) ||
                     (titles && titles->HasNewTitles());
  SetActive(listItemNewIcon.Get(), shown);
}

void AvatarSelectorScript::RefreshListItem() {
  SetText(listItemTitle, L("AVATAR"));
  SetText(listItemDesc, L("AVATAR_DESC"));
  AvatarDisplay::ShowAvatar(listItemAvatar.Get(), avatarToChangeTo);
  AvatarDisplay::ShowFrame(listItemFrame.Get(), frameToChangeTo);
}

void AvatarSelectorScript::RefreshFramePreview() {
  AvatarDisplay::ShowAvatar(frameTabPreviewAvatarSprite.Get(), avatarToChangeTo);
  AvatarDisplay::ShowFrame(frameTabPreviewFrameSprite.Get(), frameToChangeTo);
}

// ---- grouping and the preview row ----

const std::vector<AvatarID>* AvatarSelectorScript::OwnedCollection(const std::string& name) const {
  // The pointer returned leads into groupedOwnedAvatarCollections and holds only until
  // GroupOwnedAvatars rebuilds that list.
  for (const auto& [collection, avatars] : groupedOwnedAvatarCollections) {
    if (collection == name) return &avatars;
  }
  return nullptr;
}

void AvatarSelectorScript::GroupOwnedAvatars() {
  groupedOwnedAvatarCollections.clear();
  AvatarModel* avatars = AvatarModel::instance();
  if (!avatars) return;
  for (AvatarID id : avatars->GetAllUnlockedAvatarIDsList()) {
    const std::string name = avatars->GetAvatarCollectionName(id);
    // Collections stand in the order in which they are first met, and avatars in the order the
    // model lists them. X1, Y1, X2 become X with X1 and X2, then Y with Y1. The last entry of a
    // group matters: it is the group's icon in the grid and the start of the search for the next
    // avatar.
    auto it = std::find_if(groupedOwnedAvatarCollections.begin(),
                           groupedOwnedAvatarCollections.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == groupedOwnedAvatarCollections.end()) {
      groupedOwnedAvatarCollections.push_back({name, {id}});
    } else {
      it->second.push_back(id);
    }
  }
}

// Rebuilds the preview row for the collection of the given avatar, which need not be the chosen
// one: a tap in the grid may only be a look at another collection. A collection of which nothing
// is owned leaves the present row standing.
void AvatarSelectorScript::UpdateAvatarCollectionPreview(AvatarID id) {
  AvatarModel* avatars = AvatarModel::instance();
  if (!avatars) return;
  const std::string name = avatars->GetAvatarCollectionName(id);
  const std::vector<AvatarID>* owned = OwnedCollection(name);
  if (!owned) return;
  SetText(avatarPreviewText, L("AVATAR_COLLECTION_" + name));
  DestroyAll(previewButtons_);
  // Avatars outside a collection share a group only because they have none, so just the one asked
  // for is shown, not its neighbours.
  const std::vector<AvatarID> shown = name == kNoCollection ? std::vector<AvatarID>{id} : *owned;
  std::vector<std::pair<AvatarID, bool>> buttons;
  for (AvatarID a : shown) buttons.emplace_back(a, false);
  if (!shown.empty() && name != kNoCollection) {
    // With A1 and A2 owned, the row becomes A1, A2 and a greyed A3. A finished collection has no
    // next avatar and gets no greyed button.
    const AvatarID next = avatars->GetNextAvatarIdInCollection(shown.back());
    if (next != AvatarID::None) buttons.emplace_back(next, true);
  }
  platform::GameObject* container = previewAvatarsContainer.Get();
  if (container) {
    for (const auto& [avatar, disabled] : buttons) {
      AvatarSelectButtonScript* button = AvatarSelectButtonScript::Build(container, kPreviewSize);
      // The place comes from the number of buttons already kept, so one that failed to initialise
      // leaves no gap.
      button->transform()->SetLocalPosition(
          {kPreviewLeft + kPreviewStep * static_cast<float>(previewButtons_.size()), 0, -0.1f});
      if (!button->Init(avatar, frameToChangeTo, avatar == avatarToChangeTo, disabled)) {
        platform::LogError(kLog, "The avatar selection button: " + Name(avatar) +
                                     ", could not be initialized.");
        platform::GameObject::Destroy(button->gameObject());
        continue;
      }
      previewButtons_.emplace_back(button);
    }
  }
  UpdateAchievementBar();
  ScrollPreviewToEnd();
}

// The row shows its end, the newest avatar and the one to win next; what is left of the view
// is hidden.
void AvatarSelectorScript::ScrollPreviewToEnd() {
  platform::GameObject* container = previewAvatarsContainer.Get();
  if (!container) return;
  const int count = static_cast<int>(previewButtons_.size());
  // Nine buttons give (7 - 9) * 0.75 = -1.5: the first two are hidden and the third moves from
  // -0.75 to -2.25, the left edge. With seven or fewer the offset is 0.
  const float offset = std::min(0.0f, static_cast<float>(kPreviewVisible - count) * kPreviewStep);
  platform::Vector3 at = container->transform()->localPosition();
  at.x = offset;
  container->transform()->SetLocalPosition(at);
  for (int i = 0; i < count; ++i) {
    if (AvatarSelectButtonScript* button = previewButtons_[static_cast<size_t>(i)].Get()) {
      // With fewer than seven buttons the bound is negative, so all of them show.
      button->gameObject()->SetActive(i >= count - kPreviewVisible);
    }
  }
}

// ---- the grids ----

void AvatarSelectorScript::UpdateAvatarSelectPanel() {
  platform::GameObject* panel = avatarSelectPanel.Get();
  const bool wasActive = panel && panel->activeSelf();
  // The panel is switched on while its icons are built and then put back as it was, so that
  // filling it from Init does not leave the picker open.
  SetActive(panel, true);
  DestroyAll(collectionIcons_);
  DestroyAll(frameIcons_);
  BuildAvatarGrid();
  BuildFrameGrid();
  SetActive(panel, wasActive);
}

void AvatarSelectorScript::BuildAvatarGrid() {
  platform::GameObject* grid = avatarGrid.Get();
  if (!grid) return;
  // The callback is handed to the icons, so it holds a handle instead of this: a tap that arrives
  // after the selector is gone finds null and does nothing.
  platform::Handle<AvatarSelectorScript> self(this);
  auto preview = [self](AvatarID id) {
    if (AvatarSelectorScript* selector = self.Get()) selector->UpdateAvatarCollectionPreview(id);
  };
  auto add = [&](AvatarID id, bool showMultiple) {
    CollectionSelectIconScript* icon = CollectionSelectIconScript::Build(grid, kIconSize);
    const int i = static_cast<int>(collectionIcons_.size());
    // Columns spread evenly around x 0 and rows go down from the content's top. The half step puts
    // the first row's centre 0.425 below the edge, so its icons are not cut off.
    icon->transform()->SetLocalPosition(
        {kIconStep * (static_cast<float>(i % ColumnCount) - (ColumnCount - 1) / 2.0f),
         -kIconStep * (0.5f + static_cast<float>(i / ColumnCount)), -0.1f});
    if (!icon->Init(id, preview, showMultiple)) {
      platform::LogError(kLog, "The avatar collection button: " + Name(id) +
                                   ", could not be initialized.");
      platform::GameObject::Destroy(icon->gameObject());
      return;
    }
    collectionIcons_.emplace_back(icon);
  };
  for (const auto& [name, owned] : groupedOwnedAvatarCollections) {
    if (owned.empty()) continue;
    // Avatars without a collection get an icon each. A collection gets a single one, with its last
    // owned avatar as the picture and a sign of more behind it when at least two are owned.
    if (name == kNoCollection) {
      for (AvatarID id : owned) add(id, false);
    } else {
      add(owned.back(), owned.size() > 1);
    }
  }
  while (static_cast<int>(collectionIcons_.size()) < MinRows * ColumnCount) add(AvatarID::None, false);
  // Rounded up, so a last row that is only partly filled still counts with its full height and can
  // be scrolled into view.
  const int rows = (static_cast<int>(collectionIcons_.size()) + ColumnCount - 1) / ColumnCount;
  SetContentHeight(grid, kIconStep * static_cast<float>(rows));
}

void AvatarSelectorScript::BuildFrameGrid() {
  platform::GameObject* grid = framesGrid.Get();
  if (!grid) return;
  auto place = [&](AvatarFrameSelectIconScript* icon) {
    const int i = static_cast<int>(frameIcons_.size());
    icon->transform()->SetLocalPosition(
        {kFrameIconStep * (static_cast<float>(i % FramesColumnCount) - (FramesColumnCount - 1) / 2.0f),
         -kFrameIconStep * (0.5f + static_cast<float>(i / FramesColumnCount)), -0.1f});
    frameIcons_.emplace_back(icon);
  };
  AvatarFrameSelectIconScript* none = AvatarFrameSelectIconScript::Build(grid, kFrameIconSize);
  // The first place is the choice of no frame, which is why the loop below leaves out the None
  // entry.
  none->Init(nullptr);
  place(none);
  if (AvatarFrameModel* frames = AvatarFrameModel::instance()) {
    for (const auto& [id, info] : frames->Frames()) {
      if (id == AvatarFrameId::None || !info.IsUnlocked) continue;
      AvatarFrameSelectIconScript* icon = AvatarFrameSelectIconScript::Build(grid, kFrameIconSize);
      icon->Init(&info);
      place(icon);
    }
  }
  // Empty icons fill the grid up to MinRows rows, so a player with few frames still sees a whole
  // grid.
  while (static_cast<int>(frameIcons_.size()) < FramesColumnCount * MinRows) {
    AvatarFrameSelectIconScript* icon = AvatarFrameSelectIconScript::Build(grid, kFrameIconSize);
    icon->InitEmpty();
    place(icon);
  }
  const int rows = (static_cast<int>(frameIcons_.size()) + FramesColumnCount - 1) / FramesColumnCount;
  SetContentHeight(grid, kFrameIconStep * static_cast<float>(rows));
}

std::vector<CollectionSelectIconScript*> AvatarSelectorScript::CollectionIcons() const {
  return Live(collectionIcons_);
}

std::vector<AvatarSelectButtonScript*> AvatarSelectorScript::PreviewButtons() const {
  return Live(previewButtons_);
}

std::vector<AvatarFrameSelectIconScript*> AvatarSelectorScript::FrameIcons() const {
  return Live(frameIcons_);
}

// ---- template ----

AvatarSelectorScript* AvatarSelectorScript::Build(platform::GameObject* parent,
                                                  platform::Vector3 position,
                                                  platform::GameObject* pickerParent) {
  using platform::GameObject;
  // Awake reads handles that are filled in only after the component has been added, so it must not
  // run before they are set. The scope is opened first and lasts to the end of the function.
  platform::DeferAwakeScope defer;
  // The collapsed row.
  GameObject* row = PanelTemplates::AddButton(parent, "AvatarSelector", position, {4.6f, 1.0f},
                                              {0.3f, 0.34f, 0.44f, 1});
  auto* selector = row->AddComponent<AvatarSelectorScript>();
  selector->listItemButton = row->GetComponent<platform::Button>();
  // The button template's caption is hidden because the row has a title and a description of its
  // own.
  if (RichTextLabel* caption = row->GetComponentInChildren<RichTextLabel>()) {
    caption->gameObject()->SetActive(false);
  }
  selector->listItemFrame = AvatarDisplay::AddSprite(row, "Frame", 0.85f, -0.1f, SortingOrder());
  // The sprites are moved to the row's left end. Setting the position replaces all three
  // coordinates, so the depth given to AddSprite is repeated.
  selector->listItemFrame.Get()->transform()->SetLocalPosition({-1.8f, 0, -0.1f});
  selector->listItemAvatar = AvatarDisplay::AddSprite(row, "Avatar", 0.72f, -0.11f, SortingOrder());
  selector->listItemAvatar.Get()->transform()->SetLocalPosition({-1.8f, 0, -0.11f});
  selector->listItemTitle =
      PanelTemplates::AddLabel(row, "Title", {0.45f, 0.18f, -0.1f}, {3.4f, 0.4f}, 0.26f)
          ->GetComponent<RichTextLabel>();
  selector->listItemDesc =
      PanelTemplates::AddLabel(row, "Description", {0.45f, -0.2f, -0.1f}, {3.4f, 0.35f}, 0.17f)
          ->GetComponent<RichTextLabel>();
  selector->listItemNewIcon =
      AddBox(row, "NewIcon", {2.1f, 0.32f, -0.12f}, {0.2f, 0.2f}, {0.9f, 0.15f, 0.15f, 1}, "pickerBadge")->gameObject();

  // The picker, in front of the panel it sits in.
  GameObject* picker = Child(pickerParent ? pickerParent : parent, "AvatarSelectPanel", {0, 0, -1.0f});
  selector->avatarSelectPanel = picker;
  const platform::Vector2 size = kPickerSize;
  AddBox(picker, "Box", {0, 0, 0}, size, {0.14f, 0.17f, 0.26f, 1});
  picker->AddComponent<platform::Selectable>()->hitSize = size;  // taps stay in the picker
  GameObject* x = PanelTemplates::AddButton(picker, "AvatarCloseButton", {2.5f, 3.9f, -0.1f},
                                            {0.45f, 0.45f}, {0.6f, 0.25f, 0.25f, 1});
  // The panels' own drawn cross, as their close buttons wear it: a letter X on a red plate read
  // as a caption beside the panel's close.
  if (auto* face = x->GetComponent<platform::Sprite>()) {
    face->SetSprite(platform::SpriteCollection::Get("UICollection"), "closeX");
    face->sliceFrame = true;
    face->color = platform::Color::White();
  }
  if (RichTextLabel* text = x->GetComponentInChildren<RichTextLabel>()) {
    text->SetText("X");
    text->gameObject()->SetActive(false);
  }
  selector->avatarCloseButton = x->GetComponent<platform::Button>();
  // Each key names the tab's object and its text. Avatars come first and frames second, the same
  // order as the switcher's pages below.
  const char* tabs[] = {"AVATAR", "AVATAR_FRAMES"};
  for (int i = 0; i < 2; ++i) {
    GameObject* tab = PanelTemplates::AddButton(picker, std::string("PageButton") + tabs[i],
                                                {-1.5f + 2.2f * static_cast<float>(i), 3.9f, -0.1f},
                                                {2.0f, 0.45f}, {0.25f, 0.4f, 0.6f, 1});
    if (RichTextLabel* text = tab->GetComponentInChildren<RichTextLabel>()) {
      text->SetText(L(tabs[i]));
    }
    selector->pageButtons.emplace_back(tab->GetComponent<platform::Button>());
  }
  selector->avatarPreviewText =
      PanelTemplates::AddLabel(picker, "PageTitle", {0, 3.3f, -0.1f}, {5.2f, 0.45f}, 0.26f)
          ->GetComponent<RichTextLabel>();
  selector->previewAvatarsContainer = Child(picker, "PreviewRow", {0, 2.6f, -0.1f});
  GameObject* framePreview = Child(picker, "FramePreview", {0, 2.6f, -0.1f});
  selector->frameTabPreviewGO = framePreview;
  selector->frameTabPreviewFrameSprite =
      AvatarDisplay::AddSprite(framePreview, "Frame", 0.85f, 0, SortingOrder());
  selector->frameTabPreviewAvatarSprite =
      AvatarDisplay::AddSprite(framePreview, "Avatar", 0.72f, -0.01f, SortingOrder());
  // The picker starts on the avatars page, so the frame preview is hidden here and the frames
  // window further down.
  framePreview->SetActive(false);
  GameObject* bar = Child(picker, "ProgressBar", {0, 1.95f, -0.1f});
  selector->progressBar = bar;
  // Background and fill start equally wide, so the width that Awake measures stands for a full
  // bar.
  selector->barBGSprite = AddBox(bar, "Background", {0, 0, 0}, {4.6f, 0.26f}, {0.1f, 0.1f, 0.12f, 1});
  selector->fillSprite = AddBox(bar, "Fill", {0, 0, -0.01f}, {4.6f, 0.22f}, {0.3f, 0.75f, 0.35f, 1});
  selector->progressText =
      PanelTemplates::AddLabel(bar, "Text", {0, 0, -0.02f}, {4.6f, 0.26f}, 0.15f)
          ->GetComponent<RichTextLabel>();
  // Hidden until UpdateAchievementBar finds a goal to show.
  bar->SetActive(false);
  // Each page's grid scrolls in its own window once it has more rows than the window shows.
  const platform::Vector3 window{0, kGridWindowY, -0.1f};
  const ScrollArea avatars = AddScrollArea(picker, "AvatarGridScroll", window, kGridWindow);
  const ScrollArea frames = AddScrollArea(picker, "FramesGridScroll", window, kGridWindow);
  selector->avatarGrid = avatars.content;
  selector->framesGrid = frames.content;
  selector->avatarScroll = avatars.view;
  selector->framesScroll = frames.view;
  auto* pages = picker->AddComponent<PageSwitcher>();
  // The switcher is given the contents, while PageSwitchedHandler turns the windows around them on
  // and off, so that the hidden page's window catches no drags.
  pages->pages = {avatars.content, frames.content};
  frames.viewport->SetActive(false);
  selector->pageSwitcher = pages;
  selector->unlockText =
      PanelTemplates::AddLabel(picker, "UnlockText", {0, -2.85f, -0.1f}, {5.2f, 0.5f}, 0.17f)
          ->GetComponent<RichTextLabel>();
  GameObject* close = PanelTemplates::AddButton(picker, "CloseButton", {-1.3f, -3.6f, -0.1f},
                                                {2.0f, 0.6f}, {0.45f, 0.45f, 0.5f, 1});
  selector->closeButton = close->GetComponent<platform::Button>();
  selector->closeButtonText = close->GetComponentInChildren<RichTextLabel>();
  GameObject* confirm = PanelTemplates::AddButton(picker, "ConfirmButton", {1.3f, -3.6f, -0.1f},
                                                  {2.0f, 0.6f}, {0.2f, 0.6f, 0.25f, 1});
  selector->confirmButton = confirm->GetComponent<platform::Button>();
  selector->confirmButtonText = confirm->GetComponentInChildren<RichTextLabel>();
  // Called when the children are in place, since only the two roots are passed.
  PanelTemplates::DrawWithPanel(row);
  PanelTemplates::DrawWithPanel(picker);
  // Built closed; OpenListItemPanel switches it on.
  picker->SetActive(false);
  return selector;
}
