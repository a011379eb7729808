#include "ui/PanelTemplates.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/ExpandingTextListItem.h"
#include "ui/InputPanelScript.h"
#include "ui/MaintenancePanelScript.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"
#include "ui/ScrollTextPanelScript.h"
#include "ui/ZVInputFieldScript.h"

namespace PanelTemplates {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* kUiCollection = "UICollection";

// On the plain white frame, so the tint is the colour drawn.
platform::Sprite* AddBox(GameObject* object, Vector2 size, platform::Color tint, bool showName) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kUiCollection), "white");
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = showName;
  sprite->sortingOrder = kPanelSortingOrder;
  return sprite;
}

// On its parent's layer: parts added to an open panel are drawn by the panel's camera too.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 position) {
  GameObject* child = GameObject::Create(name, parent);
  if (parent) child->SetLayer(parent->layer());
  child->transform()->SetLocalPosition(position);
  return child;
}

// A caption keeps to its button's face, clear of the rounded ends, smaller on two lines rather
// than past the edge when a language's words are long.
void KeepToFace(GameObject* button, Vector2 size) {
  RichTextLabel* caption = button->GetComponentInChildren<RichTextLabel>();
  if (caption == nullptr) return;
  platform::Label* label = caption->label();
  label->size = {size.x - size.y, size.y * 0.8f};
  label->wordWrap = true;
  label->fontSizeMax = label->fontSize;
  label->fontSizeMin = 0.16f;
  label->enableAutoSizing = true;
}

// A button's face from the interface's art, in its own colours.
void Dress(GameObject* button, const char* spriteName) {
  auto* sprite = button->GetComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kUiCollection), spriteName);
  sprite->sliceFrame = true;
  sprite->color = platform::Color::White();
}

}  // namespace

GameObject* AddLabel(GameObject* parent, const std::string& name, Vector3 position, Vector2 size,
                     float fontSize) {
  GameObject* object = Child(parent, name, position);
  auto* text = object->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = size;
  label->fontSize = fontSize;
  label->sortingOrder = kPanelSortingOrder;
  return object;
}

GameObject* AddButton(GameObject* parent, const std::string& name, Vector3 position, Vector2 size,
                      platform::Color tint) {
  GameObject* object = Child(parent, name, position);
  platform::Sprite* face = AddBox(object, size, tint, false);
  // The interface's button face in the button's colour; without the art, a box of that colour.
  // A white button is the plain grey face: the light tinted face under white words read badly.
  const bool plain = tint.r > 0.9f && tint.g > 0.9f && tint.b > 0.9f;
  face->SetSprite(platform::SpriteCollection::Get(kUiCollection), plain ? "buttonGrey" : "buttonTint");
  face->sliceFrame = true;
  auto* button = object->AddComponent<platform::Button>();
  button->hitSize = size;
  AddLabel(object, "Text", {0, 0, -0.1f}, size, 0.28f);
  return object;
}

void FitCaption(GameObject* button, float smallest) {
  RichTextLabel* caption = button ? button->GetComponentInChildren<RichTextLabel>() : nullptr;
  if (caption == nullptr) return;
  platform::Label* label = caption->label();
  if (const auto* face = button->GetComponent<platform::Sprite>(); face && face->size.x > 0 && face->size.y > 0) {
    const Vector2 size = face->size;
    // The ends take a share of the height; a few per cent more spare a drawn font that runs
    // wider than its measure.
    label->size = {std::max((size.x - size.y * 0.6f) * 0.94f, size.x * 0.6f), size.y * 0.9f};
  }
  ShrinkToFit(label, smallest);
}

void ShrinkToFit(platform::Label* label, float smallest) {
  if (!label->enableAutoSizing) label->fontSizeMax = label->fontSize;
  label->fontSizeMin = std::min(smallest, label->fontSizeMax);
  label->enableAutoSizing = true;
}

void BuildFrame(GameObject* root, PanelScript* panel, const Parts& parts) {
  root->transform()->SetLocalScale({kHudScale, kHudScale, 1});
  root->AddComponent<platform::BoxCollider2D>()->size = parts.size;
  GameObject* dark = Child(root, "DarkScreen", {0, 0, 1});
  panel->darkScreen = AddBox(dark, {40, 40}, {0, 0, 0, 0.6f}, false);
  dark->AddComponent<platform::BoxCollider2D>()->size = {40, 40};
  if (parts.bigClose) {
    auto* big = dark->AddComponent<platform::Button>();
    big->hitSize = {40, 40};
    panel->bigCloseButton = big;
  }
  GameObject* box = Child(root, "Panel", {0, 0, 0});
  // The game's deep night blue, under white words.
  AddBox(box, parts.size, {0.047f, 0.047f, 0.24f, 1}, false);
  box->AddComponent<platform::Selectable>()->hitSize = parts.size;  // taps on the box stay here
  panel->panelGO = box;
  float w = parts.size.x, h = parts.size.y;
  // The title keeps clear of the close cross in the corner, on both sides so it stays centred.
  const float titleWidth = parts.smallClose ? w - 1.3f : w - 0.4f;
  panel->title = AddLabel(box, "Title", {0, h / 2 - 0.5f, -0.1f}, {titleWidth, 0.6f}, 0.36f)
                     ->GetComponent<RichTextLabel>();
  // A title is one line: a longer one is drawn smaller rather than spilling out of its band.
  platform::Label* titleLabel = panel->title->label();
  titleLabel->wordWrap = false;
  titleLabel->enableAutoSizing = true;
  titleLabel->fontSizeMin = 0.2f;
  titleLabel->fontSizeMax = 0.36f;
  panel->description = AddLabel(box, "Description", {0, 0.2f, -0.1f}, {w - 0.4f, h - 2.2f}, 0.26f)
                           ->GetComponent<RichTextLabel>();
  GameObject* row = Child(box, "BottomButtons", {0, -h / 2 + 0.6f, -0.1f});
  GameObject* yes = AddButton(row, "YesButton", {parts.noButton ? 1.2f : 0, 0, 0}, {2, 0.7f},
                              {0.2f, 0.6f, 0.25f, 1});
  Dress(yes, "buttonGreen");
  KeepToFace(yes, {2, 0.7f});
  panel->yesButton = yes->GetComponent<platform::Button>();
  panel->yesButtonText = yes->GetComponentInChildren<RichTextLabel>();
  if (parts.noButton) {
    GameObject* no = AddButton(row, "NoButton", {-1.2f, 0, 0}, {2, 0.7f}, {0.45f, 0.45f, 0.5f, 1});
    Dress(no, "buttonGrey");
    KeepToFace(no, {2, 0.7f});
    panel->noButton = no->GetComponent<platform::Button>();
    panel->noButtonText = no->GetComponentInChildren<RichTextLabel>();
    if (auto* alert = dynamic_cast<AlertPanelScript*>(panel)) {
      alert->noButtonSprite = no->GetComponent<platform::Sprite>();
    }
  }
  if (auto* alert = dynamic_cast<AlertPanelScript*>(panel)) alert->bottomButtons = row;
  if (parts.smallClose) {
    GameObject* close = AddButton(box, "SmallCloseButton", {w / 2 - 0.35f, h / 2 - 0.35f, -0.1f},
                                  {0.5f, 0.5f}, {0.7f, 0.2f, 0.2f, 1});
    // The drawn cross; its caption stays for a panel that dresses the button its own way.
    Dress(close, "closeX");
    RichTextLabel* cross = close->GetComponentInChildren<RichTextLabel>();
    cross->SetText("X");
    cross->gameObject()->SetActive(false);
    panel->smallCloseButton = close->GetComponent<platform::Button>();
  }
  if (!parts.yesButton) yes->SetActive(false);
  if (!parts.description) panel->description->gameObject()->SetActive(false);
}

namespace {

template <typename T>
GameObject* Build(GameObject* parent, const std::string& name, const Parts& parts) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  T* panel = root->AddComponent<T>();
  BuildFrame(root, panel, parts);
  return root;
}

GameObject* BuildInput(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SmallInputPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<InputPanelScript>();
  BuildFrame(root, panel, {});
  GameObject* box = panel->panelGO.Get();
  panel->inputLabel = AddLabel(box, "InputLabel", {0, 0.4f, -0.1f}, {4.4f, 0.4f}, 0.24f)
                          ->GetComponent<RichTextLabel>();
  GameObject* fieldObject = AddLabel(box, "InputField", {0, -0.2f, -0.1f}, {4.4f, 0.5f}, 0.26f);
  // The field's own frame, as the sign-in fields have, so the place to type shows at once.
  GameObject* frameObject = GameObject::Create("Frame", fieldObject);
  frameObject->transform()->SetLocalPosition({0, 0, 0.05f});
  auto* frame = frameObject->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get(kUiCollection), "inputField");
  frame->size = {4.5f, 0.55f};
  frame->showName = false;
  frame->sortingOrder = kPanelSortingOrder;
  auto* field = fieldObject->AddComponent<platform::InputField>();
  field->hitSize = {4.4f, 0.5f};
  field->textComponent = fieldObject->GetComponent<platform::Label>();
  panel->inputField = field;
  return root;
}

GameObject* BuildScrollText(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ScrollTextPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ScrollTextPanelScript>();
  Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 7.0f};
  BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* scroll = GameObject::Create("Scroll", box);
  scroll->transform()->SetLocalPosition({0, 0, -0.1f});
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = {4.8f, 4.6f};
  // An invisible picture gives the text the panel's sorting order: a drag on it scrolls the
  // text instead of landing on the panel's box behind it.
  auto* catcher = scroll->AddComponent<platform::Image>();
  catcher->color = {0, 0, 0, 0};
  catcher->sortingOrder = kPanelSortingOrder;
  panel->canvas = view;
  GameObject* row = AddLabel(scroll, "TextItem", {0, 0, 0}, {4.6f, 0}, 0.24f);
  auto* item = row->AddComponent<ExpandingTextListItem>();
  item->text = row->GetComponent<RichTextLabel>();
  item->layoutElementScript = row->AddComponent<platform::LayoutElement>();
  panel->textItem = item;
  return root;
}

Parts YesOnly() {
  Parts parts;
  parts.noButton = false;
  return parts;
}

// The description label shows the countdown; it is set directly each second, so the panel
// keeps no description id that a language change would put back.
GameObject* BuildEnforcingInfodocs(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EnforcingInfodocsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EnforcingInfodocsPanel>();
  Parts parts = YesOnly();
  parts.smallClose = false;
  BuildFrame(root, panel, parts);
  panel->countdownText = panel->description;
  panel->description = {};
  return root;
}

// The notice leaves room under its text for the two community buttons above the restart button.
GameObject* BuildMaintenance(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MaintenancePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<MaintenancePanelScript>();
  Parts parts = YesOnly();
  parts.smallClose = false;
  parts.size = {5.0f, 5.0f};
  BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 0.5f, -0.1f});
    text->label()->size = {parts.size.x - 0.4f, parts.size.y - 2.8f};
  }
  GameObject* row = Child(panel->panelGO.Get(), "CommunityButtons", {0, -1.1f, -0.1f});
  // A button face in the community's colour, its round mark at the left, its name beside it.
  auto communityButton = [&](const char* name, const char* caption, const char* faceFrame, float x) {
    constexpr Vector2 kSize{2.0f, 0.6f};
    GameObject* button = AddButton(row, name, {x, 0, 0}, kSize, platform::Color::White());
    button->GetComponent<platform::Sprite>()->SetSprite(
        platform::SpriteCollection::Get(kUiCollection), faceFrame);
    GameObject* mark = Child(button, "Mark", {-kSize.x / 2 + 0.36f, 0, -0.05f});
    platform::Sprite* look = AddBox(mark, {0.42f, 0.42f}, platform::Color::White(), false);
    look->SetSprite(platform::SpriteCollection::Get(kUiCollection), name);
    RichTextLabel* text = button->GetComponentInChildren<RichTextLabel>();
    text->transform()->SetLocalPosition({0.25f, 0, -0.1f});
    text->label()->size = {kSize.x - 0.8f, kSize.y * 0.8f};
    // A brand name, shown as it is in every language.
    text->SetText(caption);
    return button->GetComponent<platform::Button>();
  };
  panel->redditButton = communityButton("redditButton", "Reddit", "buttonOrange2", -1.1f);
  panel->discordButton = communityButton("discordButton", "Discord", "buttonBlue", 1.1f);
  return root;
}

const platform::TemplateRegistration kAlert("Prefabs/AlertPanel", [](GameObject* parent) {
  return Build<AlertPanelScript>(parent, "AlertPanel", {});
});
const platform::TemplateRegistration kSmallConfirmation(
    "Prefabs/SmallConfirmationPanel", [](GameObject* parent) {
      Parts parts;
      parts.size = {4.4f, 3.2f};
      return Build<AlertPanelScript>(parent, "SmallConfirmationPanel", parts);
    });
const platform::TemplateRegistration kSmallInput("Prefabs/SmallInputPanel", BuildInput);
const platform::TemplateRegistration kScrollText("Prefabs/ScrollTextPanelPrefab", BuildScrollText);
const platform::TemplateRegistration kMaintenance("Prefabs/MaintenancePanelPrefab",
                                                  BuildMaintenance);
// The failed-boss text names its sizes in its markup (a title line of 4 over a body of 3.2):
// the description is drawn at a scale where those sizes are the kit's own.
GameObject* BuildBossFailed(GameObject* parent) {
  GameObject* root = Build<AlertPanelScript>(parent, "BossBattleFailedPanel", YesOnly());
  auto* panel = root ? root->GetComponent<AlertPanelScript>() : nullptr;
  if (RichTextLabel* text = panel ? panel->description.Get() : nullptr) {
    constexpr float kMarkupBody = 3.2f;
    platform::Label* label = text->label();
    const float scale = label->fontSize / kMarkupBody;
    text->transform()->SetLocalScale({scale, scale, 1});
    label->size = label->size * (1 / scale);
    label->fontSize = kMarkupBody;
  }
  return root;
}

const platform::TemplateRegistration kBossFailed("Prefabs/BossBattleFailedPanel", BuildBossFailed);
const platform::TemplateRegistration kEnforcingInfodocs("Prefabs/EnforcingInfodocsPanel",
                                                        BuildEnforcingInfodocs);
const platform::TemplateRegistration kInactiveGold("Prefabs/InactiveGoldPanelPrefab",
                                                   [](GameObject* parent) {
                                                     return Build<AlertPanelScript>(
                                                         parent, "InactiveGoldPanel", YesOnly());
                                                   });

}  // namespace
ZVInputFieldScript* AddInputField(platform::GameObject* parent, const std::string& name,
                                  platform::Vector3 at, bool password) {
  using platform::GameObject;
  GameObject* row = GameObject::Create(name, parent);
  row->transform()->SetLocalPosition(at);
  GameObject* fieldObject =
      PanelTemplates::AddLabel(row, "InputField", {0, -0.2f, 0}, {4.4f, 0.5f}, 0.26f);
  // The field's own frame, so the place to type shows before anything is typed.
  GameObject* frameObject = GameObject::Create("Frame", fieldObject);
  frameObject->transform()->SetLocalPosition({0, 0, 0.05f});
  auto* frame = frameObject->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "inputField");
  frame->size = {4.5f, 0.55f};
  frame->showName = false;
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* field = fieldObject->AddComponent<platform::InputField>();
  field->hitSize = {4.4f, 0.5f};
  field->textComponent = fieldObject->GetComponent<platform::Label>();
  if (password) field->contentType = platform::InputField::ContentType::Password;
  auto* script = row->AddComponent<ZVInputFieldScript>();
  script->inputField = field;
  script->label = PanelTemplates::AddLabel(row, "Caption", {0, 0.25f, 0}, {4.4f, 0.35f}, 0.22f)
                      ->GetComponent<RichTextLabel>();
  GameObject* hint =
      PanelTemplates::AddLabel(fieldObject, "Hint", {0, 0, -0.05f}, {4.4f, 0.5f}, 0.22f);
  script->placeholder = hint->GetComponent<RichTextLabel>()->label();
  // A hint reads dimmer than typed text, so an empty field does not look filled in.
  script->placeholder.Get()->color = {0.75f, 0.75f, 0.8f, 0.6f};
  field->placeholder = hint;
  return script;
}

void DrawWithPanel(platform::GameObject* root) {
  if (root == nullptr) return;
  for (platform::Drawable* d : root->GetComponentsInChildren<platform::Drawable>(true)) {
    d->sortingOrder = kPanelSortingOrder;
  }
}

}  // namespace PanelTemplates
