/*
 * Builds, fills, sizes and connects the widgets of the account panels. Builders place template
 * parts with AddOption, AddText and AddField; texts, visibility and taps then go through handles,
 * and a handle that resolves to null turns the call into a no-op. Nothing is stored here: the
 * localisation model, the panel model and the audio hook are looked up at the moment of the call.
 * AddOption relies on Face and FitInBox to keep its caption on the button.
 */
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
  // The model sets font and text together. Without it the words are still looked up, but the label
  // keeps the font it has.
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
  // An empty `onOk` leaves the callback empty too; wrapping it would make OK call an empty
  // std::function, which throws.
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
  RichTextLabel* text = b->GetComponentInChildren<RichTextLabel>();
  // A template without a label still gives a usable button; the caption handle is then set to
  // null.
  if (text != nullptr) {
    // The words keep to the button's face, clear of its rounded ends, drawn smaller in a longer
    // language rather than running over the edge.
    text->label()->size = Face(size);
    FitInBox(text, 0.14f);
  }
  if (caption) *caption = text;
  return b->GetComponent<platform::Button>();
}

RichTextLabel* AddText(GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize) {
  return PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
}

// A 3 by 1 button gives 2 by 0.8. The width must exceed the height, or the result has no width
// left.
platform::Vector2 Face(platform::Vector2 button) {
  return {button.x - button.y, button.y * 0.8f};
}

void FitInBox(RichTextLabel* text, float smallest) {
  if (text == nullptr) return;
  platform::Label* label = text->label();
  label->wordWrap = true;
  // The current font size becomes the upper limit, so set the wanted size before this call; the
  // text then shrinks from there down to `smallest`.
  label->fontSizeMax = label->fontSize;
  label->fontSizeMin = smallest;
  label->enableAutoSizing = true;
}

void FitOnOneLine(RichTextLabel* text, float smallest) {
  if (text == nullptr) return;
  platform::Label* label = text->label();
  // Without wrapping, a long text can fit only by shrinking, where FitInBox may also break it into
  // lines.
  label->wordWrap = false;
  label->fontSizeMax = label->fontSize;
  label->fontSizeMin = smallest;
  label->enableAutoSizing = true;
}

ZVInputFieldScript* AddField(GameObject* parent, const std::string& name, platform::Vector3 at,
                             bool password) {
  return PanelTemplates::AddInputField(parent, name, at, password);
}

}  // namespace AccountPanelKit
