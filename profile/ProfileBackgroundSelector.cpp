/*
 * Drives one row of the background picker: the title, name, picture and "new" icon of a single
 * kind. Build creates the children and stores handles to them, and Init then sets the kind and the
 * current id and fills them in. Each change of the selected id asks the model for a picture, and
 * OnPicture switches between the picture and the failure text when the answer comes. The row only
 * holds the choice; it does not equip or send it.
 */
#include "profile/ProfileBackgroundSelector.h"

#include <cctype>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/OptionSelector.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

// A handle whose object is gone or was never set is skipped, so callers need no check.
void Show(const platform::Handle<platform::GameObject>& object, bool on) {
  if (platform::GameObject* go = object.Get()) go->SetActive(on);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ProfileBackgroundSelector::Awake() {
  if (ProfileBackgroundModel* model = ProfileBackgroundModel::instance()) {
    // Both events reach the rows of either kind, so each row reacts only to its own. The handlers
    // hold a plain `this`, which is why the connections must not outlive the row.
    auto mine = [this](const ProfileBackgroundInfo& info) {
      if (info.Type == profileBackgroundType) UpdateNewIcon();
    };
    connections_.push_back(model->ProfileBackgroundUnlockedDelegate.Connect(mine));
    connections_.push_back(model->ProfileBackgroundSeenDelegate.Connect(mine));
  }
  connections_.push_back(SettingsText::ConnectLanguageChanged([this](Language) { UpdateText(); }));
}

void ProfileBackgroundSelector::OnDestroy() { connections_.clear(); }

// The kind and both ids are set before the updates, which read them. The old and the selected id
// start out equal, so a later difference between them means the player chose something else.
void ProfileBackgroundSelector::Init(BackgroundKind type) {
  profileBackgroundType = type;
  const ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
  oldProfileBackgroundID = model ? model->GetCurrentProfileBackgroundID(type) : std::string();
  selectedProfileBackgroundID = oldProfileBackgroundID;
  UpdateText();
  UpdateSprite();
  UpdateNewIcon();
}

// Called again when the language changes, so it rebuilds the texts from the stored kind and id
// alone. For Player with the default selected the keys are "PLAYER_BACKGROUND" and
// "PLAYER_BACKGROUND_Default".
void ProfileBackgroundSelector::UpdateText() {
  if (RichTextLabel* text = titleText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString(
        Upper(ProfileBackgroundModel::TypeName(profileBackgroundType)) + "_BACKGROUND"));
  }
  if (RichTextLabel* text = failedToLoadText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString("FAILED_TO_LOAD"));
  }
  if (RichTextLabel* text = backgroundNameText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString(ProfileBackgroundModel::GetLocalizationKey(
        profileBackgroundType, selectedProfileBackgroundID)));
  }
}

void ProfileBackgroundSelector::UpdateSprite() {
  ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
  if (model == nullptr) return;
  // The answer may come long after this call, so it holds a handle that turns null with the row
  // instead of `this`. For the default id it comes within the call itself.
  platform::Handle<ProfileBackgroundSelector> self(this);
  // The row's own object is the sender: an answer after it went is dropped.
  model->GetProfileBackgroundTexture(profileBackgroundType, selectedProfileBackgroundID,
                                     gameObject(), [self](ProfileBackgroundModel::TexturePtr t) {
                                       if (ProfileBackgroundSelector* row = self.Get()) {
                                         row->OnPicture(std::move(t));
                                       }
                                     });
}

// A null texture means the picture could not be had: the picture is hidden and the failure text
// shown. A later success brings the picture back and hides the text again.
void ProfileBackgroundSelector::OnPicture(std::shared_ptr<const platform::Texture> texture) {
  Show(loadingSpinner, false);
  platform::Sprite* picture = sprite.Get();
  if (!texture) {
    if (picture) picture->gameObject()->SetActive(false);
    Show(failedToLoadDisplay, true);
    // Leaves before the button is touched: a row whose first picture fails stays unpressable,
    // while one that already had a picture stays usable.
    return;
  }
  if (platform::Button* b = button.Get()) b->interactable = true;
  if (picture) {
    picture->gameObject()->SetActive(true);
    picture->texture = std::move(texture);
    // Replaces the dark placeholder colour set in Build, which would otherwise tint the picture.
    picture->SetColor(platform::Color::White());
  }
  Show(failedToLoadDisplay, false);
}

void ProfileBackgroundSelector::UpdateNewIcon() {
  const ProfileBackgroundModel* model = ProfileBackgroundModel::instance();
  // HasNewBackground counts per kind, so the icon goes only when the last new one of this kind was
  // seen. Without a model it is hidden.
  Show(newIcon, model != nullptr && model->HasNewBackground(profileBackgroundType));
}

// The id is stored first because both updates read it. The equipped id in the model does not
// change.
void ProfileBackgroundSelector::SetSelectedProfileBackgroundID(const std::string& id) {
  selectedProfileBackgroundID = id;
  UpdateSprite();
  UpdateText();
}

// Expects a row that may already carry a button and a caption, and lays the rest out inside
// `size`, centred on the row. The kind and the id are still unset afterwards, so Init has to
// follow.
ProfileBackgroundSelector* ProfileBackgroundSelector::Build(platform::GameObject* row,
                                                            platform::Vector2 size) {
  platform::DeferAwakeScope defer;
  auto* selector = row->AddComponent<ProfileBackgroundSelector>();
  selector->button = row->GetComponent<platform::Button>();
  // The picture stands for the button until it answers.
  if (platform::Button* b = selector->button.Get()) b->interactable = false;
  // Done before other labels are added, so the search can only find the caption the row came with.
  if (RichTextLabel* caption = row->GetComponentInChildren<RichTextLabel>()) caption->SetText("");
  const float pictureWidth = size.y * 1.7f;
  // The picture sits 0.05 from the left edge. For a size of 6 by 1 it is 1.7 wide and its centre
  // lies at -3 + 0.05 + 0.85 = -2.1.
  const float left = -size.x / 2 + 0.05f + pictureWidth / 2;
  auto child = [&](const char* name, platform::Vector3 at) {
    platform::GameObject* c = platform::GameObject::Create(name, row);
    c->SetLayer(row->layer());
    c->transform()->SetLocalPosition(at);
    return c;
  };
  auto* picture = child("Picture", {left, 0, -0.05f})->AddComponent<platform::Sprite>();
  picture->size = {pictureWidth, size.y - 0.08f};
  picture->showName = false;
  picture->SetColor({0.3f, 0.34f, 0.42f, 1});
  selector->sprite = picture;
  const float textLeft = left + pictureWidth / 2 + 0.15f;
  // Keeps the text clear of the icon at the right. For a width of 6 and a height of 1 the text
  // starts at -1.1 and is 3.35 wide, so it ends at 2.25; the icon, centred at 2.6 and 0.6 wide,
  // starts at 2.3.
  const float textWidth = size.x / 2 - 0.75f - textLeft;
  const float textX = textLeft + textWidth / 2;
  auto label = [&](const char* name, platform::Vector3 at, platform::Vector2 box, float font) {
    platform::GameObject* go = PanelTemplates::AddLabel(row, name, at, box, font);
    RichTextLabel* text = go->GetComponent<RichTextLabel>();
    if (platform::Label* l = text->label()) l->alignment = platform::TextAnchor::MiddleLeft;
    return text;
  };
  selector->titleText =
      label("Title", {textX, size.y * 0.22f, -0.06f}, {textWidth, size.y * 0.42f}, 0.14f);
  selector->backgroundNameText =
      label("Name", {textX, -size.y * 0.2f, -0.06f}, {textWidth, size.y * 0.46f}, 0.19f);
  platform::GameObject* spinner =
      PanelTemplates::AddLabel(row, "LoadingSpinner", {left, 0, -0.08f}, {pictureWidth, 0.3f}, 0.2f);
  if (RichTextLabel* text = spinner->GetComponent<RichTextLabel>()) text->SetText("...");
  // Left active, unlike the failure text and the icon: the row counts as loading until the first
  // OnPicture hides it.
  selector->loadingSpinner = spinner;
  platform::GameObject* failed =
      PanelTemplates::AddLabel(row, "FailedToLoad", {left, 0, -0.08f}, {pictureWidth, size.y}, 0.11f);
  selector->failedToLoadText = failed->GetComponent<RichTextLabel>();
  selector->failedToLoadDisplay = failed;
  failed->SetActive(false);
  platform::GameObject* fresh = PanelTemplates::AddButton(row, "NewIcon", {size.x / 2 - 0.4f, 0, -0.06f},
                                                          {0.6f, 0.3f}, {0.85f, 0.2f, 0.2f, 1});
  // Made as a button for its face and caption only; it is switched off so that the icon does not
  // act as a button of its own.
  if (auto* b = fresh->GetComponent<platform::Button>()) b->SetEnabled(false);
  if (RichTextLabel* text = fresh->GetComponentInChildren<RichTextLabel>()) {
    text->SetText(LocalizationModel::GetLocalizedString("NEW"));
    text->label()->fontSize = 0.14f;
  }
  if (auto* face = fresh->GetComponent<platform::Sprite>()) {
    face->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    face->color = {0.85f, 0.2f, 0.2f, 1};
  }
  selector->newIcon = fresh;
  // Stays hidden until Init asks the model whether this kind has new ones.
  fresh->SetActive(false);
  // Comes last, when the children built above all hang under the row.
  PanelTemplates::DrawWithPanel(row);
  return selector;
}
