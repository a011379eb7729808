/*
 * Writes title and value pairs into the labels of statistics rows, for two kinds of row. In both,
 * the numeric Init overloads turn the value into a string and hand over to the string overload, so
 * formatting stays apart from writing. StatsListItemScript sets fonts and writes finished text at
 * once. StatsListItemNewScript stores both strings first, and UpdateText works from those, so it
 * can run again without new arguments. Missing labels, sprites or holders are skipped.
 */
#include "player/screens/StatsListItemScript.h"

#include <cstdio>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

void SetFont(const platform::Handle<RichTextLabel>& label) {
  if (LocalizationModel::instance && label) {
    LocalizationModel::instance->SetFont(label.Get(), false, true);
  }
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// The float's own short text form: 0.5 stays 0.5, not a number display.
std::string FloatText(float value) {
  // Seven significant digits hide the noise of widening a float: 0.1f is about 0.10000000149 as a
  // double but prints as 0.1. From 1e7 on, %g switches to an exponent, so 12345678 becomes
  // 1.234568e+07.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

}  // namespace

// ---- StatsListItemScript --------------------------------------------------------------------

void StatsListItemScript::ApplyFonts() {
  SetFont(titleText);
  SetFont(valueText);
}

// Fonts go on both labels although only the title is written, because the two-argument form relies
// on this call for the value label too. A value written earlier stays as it is.
void StatsListItemScript::Init(const std::string& title) {
  ApplyFonts();
  Write(titleText, title);
}

void StatsListItemScript::Init(const std::string& title, const std::string& value) {
  Init(title);
  Write(valueText, value);
}

void StatsListItemScript::Init(const std::string& title, int value) {
  Init(title, std::to_string(value));
}

void StatsListItemScript::Init(const std::string& title, float value) {
  Init(title, FloatText(value));
}

void StatsListItemScript::Init(const std::string& title, double value) {
  Init(title, ZVTool::ShowDoubleInShortString(value));
}

void StatsListItemScript::Init(const std::string& title, const ZVDouble& value) {
  Init(title, ZVTool::ShowDoubleInShortString(value));
}

std::string StatsListItemScript::Title() const {
  RichTextLabel* l = titleText.Get();
  return l ? l->GetText() : std::string();
}

std::string StatsListItemScript::Value() const {
  RichTextLabel* l = valueText.Get();
  return l ? l->GetText() : std::string();
}

// ---- StatsListItemNewScript -----------------------------------------------------------------

void StatsListItemNewScript::Awake() {
  // The icon holder stays hidden until one of the SetSprite calls turns it on.
  if (platform::GameObject* holder = spriteHolder.Get()) holder->SetActive(false);
}

void StatsListItemNewScript::Init(const std::string& title, const std::string& value) {
  // Both strings must be stored before UpdateText, which takes its input from these members alone.
  titleString = title;
  valueString = value;
  UpdateText();
}

void StatsListItemNewScript::Init(const std::string& title, int value) {
  Init(title, std::to_string(value));
}

void StatsListItemNewScript::Init(const std::string& title, float value) {
  Init(title, ZVTool::ShowDoubleInShortString(static_cast<double>(value)));
}

void StatsListItemNewScript::Init(const std::string& title, double value) {
  Init(title, ZVTool::ShowDoubleInShortString(value));
}

void StatsListItemNewScript::Init(const std::string& title, const ZVDouble& value) {
  Init(title, ZVTool::ShowDoubleInShortString(value));
}

void StatsListItemNewScript::Init(const std::string& title) {
  if (RichTextLabel* l = valueText.Get()) l->gameObject()->SetActive(false);
  Init(title, std::string());
}

void StatsListItemNewScript::UpdateText() {
  LocalizationModel* localization = LocalizationModel::instance;
  // The stored string goes in unresolved on either path: the model gets it together with the
  // label, and without a model the static lookup resolves it here.
  for (auto [label, text] : {std::pair{&titleText, &titleString}, std::pair{&valueText, &valueString}}) {
    RichTextLabel* l = label->Get();
    if (l == nullptr) continue;
    if (localization) {
      localization->SetFontAndText(l, *text, true);
    } else {
      l->SetText(LocalizationModel::GetLocalizedString(*text));
    }
  }
}

void StatsListItemNewScript::SetColors(const platform::Color& backgroundColor,
                                       const platform::Color& titleColor,
                                       const platform::Color& valueColor) {
  if (platform::Sprite* s = background.Get()) s->color = backgroundColor;
  if (RichTextLabel* l = titleText.Get()) l->label()->color = titleColor;
  if (RichTextLabel* l = valueText.Get()) l->label()->color = valueColor;
}

void StatsListItemNewScript::SetPreferredHeight(float height) {
  // An existing LayoutElement is reused, so repeated calls change one element and don't add more.
  auto* element = GetComponent<platform::LayoutElement>();
  if (element == nullptr) element = gameObject()->AddComponent<platform::LayoutElement>();
  element->preferredHeight = height;
}

void StatsListItemNewScript::SetMaxFontSize(float size) {
  for (auto* label : {&titleText, &valueText}) {
    if (RichTextLabel* l = label->Get()) l->label()->fontSizeMax = size;
  }
}

void StatsListItemNewScript::SetOffsets(float x, float y) {
  platform::GameObject* holder = statsHolder.Get();
  if (holder == nullptr) return;
  auto* rect = holder->GetComponent<platform::RectTransform>();
  if (rect == nullptr) return;
  // Stretched over its parent: lower-left inset (x, y), upper-right inset (-x, -y).
  rect->anchoredPosition = {0, 0};
  // Size relative to the parent when stretched: x = 0.1 and y = 0.05 give {-0.2, -0.1}, which
  // leaves 0.1 free at the left and right and 0.05 at the top and bottom.
  rect->sizeDelta = {-2 * x, -2 * y};
}

void StatsListItemNewScript::SetSprite(const std::string& spriteName, const std::string& collection) {
  if (platform::Sprite* icon = spriteIcon.Get()) {
    ZVTool::ChangeSprite(icon, platform::SpriteCollection::Get(collection), spriteName, true);
  }
  // Shown last, after the sprite has been changed, and also when there is no icon handle.
  if (platform::GameObject* holder = spriteHolder.Get()) holder->SetActive(true);
}

void StatsListItemNewScript::SetSprite(const std::string& spriteName) {
  if (platform::Sprite* icon = spriteIcon.Get()) ZVTool::ChangeSprite(icon, spriteName, true);
  if (platform::GameObject* holder = spriteHolder.Get()) holder->SetActive(true);
}
