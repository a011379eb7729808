#include "startup/account/AccountPanelKit.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"
#include "ui/ZVInputFieldScript.h"

namespace AccountPanelKit {

using platform::GameObject;

void SetText(const platform::Handle<RichTextLabel>& label, const std::string& id) {
  RichTextLabel* l = label.Get();
  if (l == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(l, id);
  } else {
    l->SetText(LocalizationModel::GetLocalizedString(id));
  }
}

void SetPlainText(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  RichTextLabel* l = label.Get();
  if (l == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(l, text, false);
  } else {
    l->SetText(text);
  }
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

PanelScript* Alert(const std::string& title, const std::string& text, std::function<void()> onOk) {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) {
    platform::LogWarning("account", title + ": " + text);
    return nullptr;
  }
  PanelModel::PanelCallback ok;
  if (onOk) ok = [onOk](PanelScript*) { onOk(); };
  return panels->CreateAlertPanel(title, text, ok, {}, true);
}

void SetActive(const platform::Handle<platform::Button>& button, bool active) {
  if (platform::Button* b = button.Get()) b->gameObject()->SetActive(active);
}

void SetActive(const platform::Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

platform::Connection OnTap(const platform::Handle<platform::Button>& button,
                           std::function<void()> action) {
  platform::Button* b = button.Get();
  if (b == nullptr) return {};
  return b->onClick.Connect([action = std::move(action)] {
    PlayTap();
    action();
  });
}

platform::Button* AddOption(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, const char* sprite,
                            platform::Handle<RichTextLabel>* caption) {
  GameObject* b = PanelTemplates::AddButton(parent, name, at, size, platform::Color::White());
  b->GetComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get("UICollection"),
                                                 sprite);
  if (caption) *caption = b->GetComponentInChildren<RichTextLabel>();
  return b->GetComponent<platform::Button>();
}

RichTextLabel* AddText(GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize) {
  return PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
}

ZVInputFieldScript* AddField(GameObject* parent, const std::string& name, platform::Vector3 at,
                             bool password) {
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
  script->label = AddText(row, "Caption", {0, 0.25f, 0}, {4.4f, 0.35f}, 0.22f);
  GameObject* hint =
      PanelTemplates::AddLabel(fieldObject, "Hint", {0, 0, -0.05f}, {4.4f, 0.5f}, 0.22f);
  script->placeholder = hint->GetComponent<RichTextLabel>()->label();
  field->placeholder = hint;
  return script;
}

}  // namespace AccountPanelKit
