/*
 * Builds and runs a picker in which one tap chooses a background. The template builder near the
 * end makes an empty frame with a scroll window; Init then stores the kind and the current choice
 * and fills the window with entries. An entry asks the model for its picture and gets a usable
 * button when the answer allows it. A tap travels from the entry's button through a closure to the
 * panel, which moves the border, keeps the id and tells the caller. The closures hold handles and
 * test them, because an entry or the panel can be gone when they run.
 */
#include "profile/ProfileBackgroundsPanelScript.h"

#include <algorithm>
#include <cctype>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "profile/AvatarPickerParts.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;

constexpr float kEntryWidth = 4.8f;
constexpr float kEntryHeight = 1.0f;
// The step is the entry's height plus a 0.1 gap, so centres lie 1.1 apart. Entry positions, the
// locked label and the content height are multiples of it.
constexpr float kRowStep = kEntryHeight + 0.1f;

std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string Upper(std::string text) {
  // The lambda takes an unsigned char because std::toupper is undefined for the negative values a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// An unset handle, or one whose object is gone, is passed over, so callers need no check of their
// own.
void SetActive(const platform::Handle<GameObject>& object, bool on) {
  if (GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// ---- one entry ----

void ProfileBackgroundListItem::Init(const ProfileBackgroundInfo& shown,
                                     std::function<void()> onClick) {
  info = shown;
  if (RichTextLabel* name = backgroundNameText.Get()) {
    name->SetText(L(ProfileBackgroundModel::GetLocalizationKey(info.Type, info.ID)));
  }
  SetActive(newIcon, info.IsNew);
  // The waiting state has to be set before the request below: the model can answer inside the
  // call, and a spinner turned on afterwards would stay on.
  SetActive(loadingSpinner, true);
  SetActive(failedToLoadDisplay, false);
  if (platform::Button* b = button.Get()) {
    // Chosen only once its picture came: a background that shows nothing cannot be picked.
    b->interactable = false;
    connections_.push_back(b->onClick.Connect(std::move(onClick)));
  }
  if (ProfileBackgroundModel* model = ProfileBackgroundModel::instance()) {
    const std::string id = info.ID;
    // The match is by id alone. The handler holds a raw this, so its connection is kept and
    // dropped in OnDestroy.
    connections_.push_back(model->ProfileBackgroundSeenDelegate.Connect(
        [this, id](const ProfileBackgroundInfo& seen) {
          if (seen.ID == id) SetActive(newIcon, false);
        }));
    platform::Handle<ProfileBackgroundListItem> self(this);
    // The entry's own object is the sender: an answer after it went is dropped.
    model->GetProfileBackgroundTexture(info.Type, info.ID, gameObject(),
                                       [self](ProfileBackgroundModel::TexturePtr texture) {
                                         if (ProfileBackgroundListItem* item = self.Get()) {
                                           item->OnImageDownloaded(std::move(texture));
                                         }
                                       });
  }
}

void ProfileBackgroundListItem::OnDestroy() {
  connections_.clear();
}

// A null texture means the picture could not be had. The spinner goes in both cases; after that a
// failure leaves the button to the default alone, while a picture leaves it to the unlock flag
// copied in Init.
void ProfileBackgroundListItem::OnImageDownloaded(std::shared_ptr<const platform::Texture> texture) {
  SetActive(loadingSpinner, false);
  if (!texture) {
    SetActive(failedToLoadDisplay, true);
    // The built-in default is always a valid choice, with or without its picture.
    if (platform::Button* b = button.Get()) {
      b->interactable = ProfileBackgroundModel::IsDefaultBackgroundID(info.ID);
    }
    return;
  }
  if (platform::Sprite* picture = sprite.Get()) {
    picture->texture = std::move(texture);
    // White replaces the dark placeholder colour from CreateListItem, which would otherwise stay
    // on the picture.
    picture->SetColor(platform::Color::White());
  }
  if (platform::Button* b = button.Get()) b->interactable = info.IsUnlocked;
}

void ProfileBackgroundListItem::ToggleSelectionBorder(bool active) {
  SetActive(selectionBorder, active);
}

// ---- the panel ----

void ProfileBackgroundsPanelScript::Init(BackgroundKind type, const std::string& selectedID,
                                         std::function<void(const std::string&)> selected) {
  // The kind and id must be stored first: the bottom text, the list and the test for the chosen
  // entry read them.
  profileBackgroundType = type;
  selectedProfileBackgroundID = selectedID;
  selected_ = std::move(selected);
  SetTitle(Upper(ProfileBackgroundModel::TypeName(type)) + "_TAB_BACKGROUNDS");
  UpdateUnlockedByText();
  CreateListItems();
}

ProfileBackgroundListItem* ProfileBackgroundsPanelScript::CreateListItem(
    const ProfileBackgroundInfo& info) {
  GameObject* content = scrollContent.Get();
  if (!content) return nullptr;
  // The entry's place comes from the number already listed: the first is centred at -1.1 * 0.5 =
  // -0.55, the second at -1.65. This is why an entry joins listItems before the next one is made.
  const float y = -kRowStep * (0.5f + static_cast<float>(listItems.size()));
  platform::DeferAwakeScope defer;
  GameObject* go = PanelTemplates::AddButton(content, "Background" + info.ID, {0, y, -0.1f},
                                             {kEntryWidth, kEntryHeight}, {0.22f, 0.26f, 0.34f, 1});
  auto* item = go->AddComponent<ProfileBackgroundListItem>();
  item->button = go->GetComponent<platform::Button>();
  // Looked up before the spinner, failure and new labels are added, since those are RichTextLabels
  // below the same object and could be found instead.
  item->backgroundNameText = go->GetComponentInChildren<RichTextLabel>();
  auto child = [&](const char* name, platform::Vector3 at) {
    GameObject* c = GameObject::Create(name, go);
    c->SetLayer(go->layer());
    c->transform()->SetLocalPosition(at);
    return c;
  };
  GameObject* picture = child("Picture", {0, 0, -0.02f});
  auto* pictureSprite = picture->AddComponent<platform::Sprite>();
  pictureSprite->size = {kEntryWidth - 0.1f, kEntryHeight - 0.1f};
  // In front of the entry by depth alone: a panel opened over this one covers it.
  pictureSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  pictureSprite->SetColor({0.3f, 0.34f, 0.42f, 1});
  item->sprite = pictureSprite;
  GameObject* border = child("SelectionBorder", {0, 0, 0.01f});
  auto* outline = border->AddComponent<platform::Sprite>();
  outline->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // The outline is 4.9 by 1.1 and lies behind the entry, so a rim of 0.05 shows on each side. Its
  // height equals the row step, so a taller one would reach into the next row.
  outline->size = {kEntryWidth + 0.1f, kEntryHeight + 0.1f};
  outline->sortingOrder = PanelTemplates::kPanelSortingOrder;
  outline->SetColor({0.95f, 0.8f, 0.3f, 1});
  outline->showName = false;  // a frame of colour behind the picture, not a picture
  item->selectionBorder = border;
  GameObject* spinner =
      PanelTemplates::AddLabel(go, "LoadingSpinner", {0, -0.3f, -0.06f}, {2.0f, 0.25f}, 0.16f);
  if (RichTextLabel* text = spinner->GetComponent<RichTextLabel>()) text->SetText("...");
  item->loadingSpinner = spinner;
  // This label shares its place with the spinner; Init and OnImageDownloaded keep the two from
  // showing together.
  GameObject* failed =
      PanelTemplates::AddLabel(go, "FailedToLoad", {0, -0.3f, -0.06f}, {2.6f, 0.25f}, 0.16f);
  if (RichTextLabel* text = failed->GetComponent<RichTextLabel>()) text->SetText(L("FAILED_TO_LOAD"));
  item->failedToLoadDisplay = failed;
  GameObject* fresh =
      PanelTemplates::AddLabel(go, "NewIcon", {kEntryWidth / 2 - 0.4f, 0.3f, -0.06f}, {0.6f, 0.25f}, 0.16f);
  if (RichTextLabel* text = fresh->GetComponent<RichTextLabel>()) text->SetText("NEW");
  item->newIcon = fresh;
  platform::Handle<ProfileBackgroundsPanelScript> self(this);
  platform::Handle<ProfileBackgroundListItem> entry(item);
  // Init comes after the handles are filled, because it writes through them and the picture's
  // answer may arrive before it returns.
  item->Init(info, [self, entry] {
    ProfileBackgroundsPanelScript* panel = self.Get();
    if (panel && entry.Get()) panel->OnEntryTapped(entry.Get());
  });
  const bool chosen = info.ID == selectedProfileBackgroundID;
  item->ToggleSelectionBorder(chosen);
  // When the selected id is not listed, the handle stays empty and the first tap has no border to
  // clear.
  if (chosen) selectedListItem_ = item;
  listItems.emplace_back(item);
  return item;
}

// Entries are appended without clearing the list, so a second call would double them. Without a
// model the panel stays empty.
void ProfileBackgroundsPanelScript::CreateListItems() {
  ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
  if (!model) return;
  CreateListItem(model->GetDefaultProfileBackgroundInfo(profileBackgroundType));
  bool anyLocked = false;
  for (const ProfileBackgroundInfo& info : model->GetProfileBackgroundInfos(profileBackgroundType)) {
    if (info.IsUnlocked) {
      CreateListItem(info);
    } else {
      anyLocked = true;
    }
  }
  if (GameObject* locked = lockedBackground.Get()) {
    locked->SetActive(anyLocked);
    // With three entries the rows end at -3.3 and the label is centred at -3.6. It is 0.5 high and
    // reaches -3.85, which the extra 0.6 of content height below covers.
    const float y = -kRowStep * static_cast<float>(listItems.size()) - 0.3f;
    locked->transform()->SetLocalPosition({0, y, -0.1f});
  }
  AvatarPickerParts::SetContentHeight(
      scrollContent.Get(), kRowStep * static_cast<float>(listItems.size()) + (anyLocked ? 0.6f : 0.0f));
}

void ProfileBackgroundsPanelScript::OnEntryTapped(ProfileBackgroundListItem* entry) {
  // The old border goes off before the new one comes on, so tapping the chosen entry again leaves
  // it marked.
  if (ProfileBackgroundListItem* previous = selectedListItem_.Get()) {
    previous->ToggleSelectionBorder(false);
  }
  selectedListItem_ = entry;
  entry->ToggleSelectionBorder(true);
  selectedProfileBackgroundID = entry->info.ID;
  if (selected_) selected_(selectedProfileBackgroundID);
  UpdateUnlockedByText();
}

void ProfileBackgroundsPanelScript::UpdateUnlockedByText() {
  if (RichTextLabel* text = bottomText.Get()) {
    // The key is the name's key with a prefix: Player and id 7 give UNLOCKED_PLAYER_BACKGROUND_7.
    text->SetText(L("UNLOCKED_" + ProfileBackgroundModel::GetLocalizationKey(
                                       profileBackgroundType, selectedProfileBackgroundID)));
  }
}

void ProfileBackgroundsPanelScript::DestroyPanel(bool forceDestroy) {
  // However it closes, the kind's backgrounds have been seen.
  if (!seenMarked_) {
    // The flag is set before the model is told, so a repeated close marks the kind once.
    seenMarked_ = true;
    if (ProfileBackgroundModel* model = ProfileBackgroundModel::instance()) {
      model->MarkAllBackgroundsAsSeen(profileBackgroundType);
    }
  }
  PanelScript::DestroyPanel(forceDestroy);
}

// ---- template and factory ----

namespace {

GameObject* BuildBackgroundsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ProfileBackgroundsPanel", parent);
  auto* panel = root->AddComponent<ProfileBackgroundsPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The window below spans y from 3.8 down to -3.55, which leaves room for the bottom text, whose
  // top is at -3.7. At 1.1 a row it shows between six and seven entries.
  GameObject* box = panel->panelGO.Get();
  // The entries scroll in a window between the title and the bottom text.
  const AvatarPickerParts::ScrollArea list =
      AvatarPickerParts::AddScrollArea(box, "ScrollList", {0, 0.125f, -0.02f}, {5.2f, 7.35f});
  GameObject* content = list.content;
  panel->scrollContent = content;
  panel->listScroll = list.view;
  // The label is a child of the content and scrolls with the entries; CreateListItems gives it its
  // real height and decides whether it shows.
  GameObject* locked =
      PanelTemplates::AddLabel(content, "LockedBackground", {0, 0, -0.1f}, {kEntryWidth, 0.5f}, 0.22f);
  if (RichTextLabel* text = locked->GetComponent<RichTextLabel>()) text->SetText(L("LOCKED"));
  panel->lockedBackground = locked;
  panel->bottomText =
      PanelTemplates::AddLabel(box, "BottomText", {0, -3.9f, -0.05f}, {5.0f, 0.4f}, 0.18f)
          ->GetComponent<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kBackgroundsPanel(ProfileBackgroundsPanelScript::kTemplatePath,
                                                       BuildBackgroundsPanel);

}  // namespace

ProfileBackgroundsPanelScript* PanelFactory::CreateProfileBackgroundsPanel(
    BackgroundKind type, const std::string& selectedID,
    std::function<void(const std::string&)> selected) {
  // The lambda refers to this function's arguments, so it has to run before Open returns.
  return Open<ProfileBackgroundsPanelScript>(
      {.path = ProfileBackgroundsPanelScript::kTemplatePath},
      [&](ProfileBackgroundsPanelScript& panel) { panel.Init(type, selectedID, std::move(selected)); });
}
