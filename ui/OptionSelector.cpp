/*
 * Runs the rows that settings panels are made of: choice rows, their buttons and slider rows. A
 * tap goes from the button to its item, which reports its position to the row; the row's SelectPos
 * drops repeats and bad positions, moves the highlight and then fires the event that the panel's
 * callback listens to. Sliders follow the same idea, firing only when the value differs from the
 * one held. The parts connect to the language event when they wake and disconnect when destroyed,
 * so a new language redraws their labels from the stored ids.
 */
#include "ui/OptionSelector.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kLog = "UI";

void Tint(platform::Drawable* drawable, const platform::Color& color) {
  if (drawable != nullptr) drawable->SetColor(color);
}

// A separate overload because a RichTextLabel keeps its colour on the inner label. Both accept
// null, so a row may lack an icon or a text.
void Tint(RichTextLabel* text, const platform::Color& color) {
  if (text != nullptr) text->label()->SetColor(color);
}
}  // namespace

void SettingsText::Show(RichTextLabel* label, const std::string& id) {
  if (label == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    // The model sets the font along with the text; the fallback below sets the text alone.
    LocalizationModel::instance->SetFontAndText(label, id);
  } else {
    label->SetText(LocalizationModel::GetLocalizedString(id));
  }
}

platform::Connection SettingsText::ConnectLanguageChanged(std::function<void(Language)> handler) {
  // An empty connection lets callers store and disconnect the result without asking whether a
  // model exists.
  if (LocalizationModel::instance == nullptr) return {};
  return LocalizationModel::instance->LanguageChangedDelegate.Connect(std::move(handler));
}

// ---- OptionSelectorItem ----

void OptionSelectorItem::Awake() {
  language_ = SettingsText::ConnectLanguageChanged([this](Language l) { UpdateLanguage(l); });
  // The button handle has to be set before this runs, since the click is connected nowhere else;
  // without a button the item shows but cannot be tapped.
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { OnButtonPressed(); });
}

void OptionSelectorItem::OnDestroy() {
  // Both handlers capture a bare `this`, so they must be cut before the item goes away.
  language_.Disconnect();
  click_.Disconnect();
}

void OptionSelectorItem::Init(int position, bool selected, const std::string& labelId,
                              Callback callback, bool enabled) {
  optionPos = position;
  // Stored before UpdateLanguage below, which takes the id from this member.
  labelID = labelId;
  optionSelectedCallback = std::move(callback);
  SetSelected(selected);
  UpdateLanguage(LocalizationModel::currentLanguage);
  SetEnable(enabled);
}

void OptionSelectorItem::SetSelected(bool selected) {
  selected_ = selected;
  if (platform::Sprite* sprite = background.Get()) {
    ZVTool::ChangeSprite(sprite, selected ? kSelectedSprite : kUnselectedSprite);
  }
}

// The colours go on even when the state stays, so a fresh button takes them too.
void OptionSelectorItem::SetEnable(bool enabled) {
  if (platform::Button* b = button.Get()) b->interactable = enabled;
  const platform::Color& color = enabled ? enabledColor : disabledColor;
  Tint(background.Get(), color);
  Tint(buttonLabel.Get(), color);
}

void OptionSelectorItem::UpdateLanguage(Language) {
  SettingsText::Show(buttonLabel.Get(), labelID);
}

// Tapping the chosen one again still clicks; the row then finds nothing to change.
void OptionSelectorItem::OnButtonPressed() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // Only reports the position. The item's own highlight changes when the row answers through
  // SetSelected.
  if (optionSelectedCallback) optionSelectedCallback(optionPos);
}

// ---- OptionSelectorButton ----

void OptionSelectorButton::Awake() {
  language_ = SettingsText::ConnectLanguageChanged([this](Language l) { UpdateLanguage(l); });
}

void OptionSelectorButton::OnDestroy() {
  language_.Disconnect();
  callbacks_.clear();
}

void OptionSelectorButton::Init(const std::string& labelId,
                                const std::vector<std::string>& choiceLabelIds,
                                int initialPosition, Callback callback) {
  // A second set-up would add a second set of buttons and a second callback.
  if (initialised_) {
    platform::LogError(kLog, "option row " + optionTextID + " was set up twice; kept the first");
    return;
  }
  initialised_ = true;
  optionTextID = labelId;
  // Connected during set-up, but nothing below invokes the event, so the callback first runs on a
  // real change.
  if (callback) callbacks_.push_back(onOptionSelected.Connect(std::move(callback)));
  platform::GameObject* container = optionsContainer.Get();
  for (int i = 0; i < static_cast<int>(choiceLabelIds.size()); ++i) {
    platform::GameObject* made =
        optionSelectorItemPrefab ? optionSelectorItemPrefab(container) : nullptr;
    OptionSelectorItem* item = made ? made->GetComponent<OptionSelectorItem>() : nullptr;
    if (item == nullptr) {
      platform::LogError(kLog, "option row " + labelId + ": no choice button could be made");
      // An object without the item component is useless as a choice, so it is removed instead of
      // staying in the container.
      if (made != nullptr) platform::GameObject::Destroy(made);
      continue;
    }
    // Drawn and hit by the camera that shows the row.
    if (container != nullptr) ZVTool::SetLayerRecursively(made, container->layer());
    // Each button reaches the row through a handle, so a press that arrives after the row has gone
    // does nothing.
    platform::Handle<OptionSelectorButton> self(this);
    // With choices ON and OFF and initial position 1, item 0 starts plain and item 1 highlighted.
    // Passing isEnabled means a row greyed before set-up gets greyed buttons.
    item->Init(i, i == initialPosition, choiceLabelIds[i],
               [self](int position) {
                 if (OptionSelectorButton* row = self.Get()) row->SelectPos(position);
               },
               isEnabled);
    optionItems.emplace_back(item);
  }
  UpdateLanguage(LocalizationModel::currentLanguage);
  currentOption = initialPosition;
}

// Shared by taps and by panels that refresh a row from the store; both run the callback when the
// position changes.
void OptionSelectorButton::SelectPos(int position) {
  if (position == currentOption) return;
  // A position without a button would write a setting nobody chose.
  if (position < 0 || position >= static_cast<int>(optionItems.size())) {
    platform::LogError(kLog, "option row " + optionTextID + " has no choice " +
                                 std::to_string(position) + "; unchanged");
    return;
  }
  // Recorded before the event fires: a callback that selects the same position again then returns
  // at the first check instead of recursing.
  currentOption = position;
  for (auto& handle : optionItems) {
    if (OptionSelectorItem* item = handle.Get()) item->SetSelected(item->optionPos == position);
  }
  onOptionSelected.Invoke(position);
}

// A greyed row still shows which choice is stored.
void OptionSelectorButton::SetEnable(bool enabled) {
  if (enabled == isEnabled) return;
  isEnabled = enabled;
  const platform::Color& color = enabled ? enabledColor : disabledColor;
  Tint(icon.Get(), color);
  Tint(optionText.Get(), color);
  for (auto& handle : optionItems) {
    if (OptionSelectorItem* item = handle.Get()) item->SetEnable(enabled);
  }
}

void OptionSelectorButton::ChangeIcon(const std::string& spriteName) {
  platform::Sprite* sprite = icon.Get();
  // The icon is switched on only when the sprite change succeeds, so an unknown name does not
  // reveal it.
  if (sprite != nullptr && ZVTool::ChangeSprite(sprite, spriteName, true)) sprite->SetEnabled(true);
}

void OptionSelectorButton::UpdateLanguage(Language) {
  SettingsText::Show(optionText.Get(), optionTextID);
}

// ---- OptionSliderButton ----

void OptionSliderButton::Awake() {
  if (platform::Slider* s = slider.Get()) {
    slider_ = s->onValueChanged.Connect([this](float value) { OnValueChanged(value); });
  }
  language_ = SettingsText::ConnectLanguageChanged([this](Language l) { UpdateLanguage(l); });
}

void OptionSliderButton::OnDestroy() {
  language_.Disconnect();
  slider_.Disconnect();
  callbacks_.clear();
}

// The value is taken before the slider moves, so moving it calls nobody.
void OptionSliderButton::Init(const std::string& labelId, float initialValue, Callback callback) {
  optionTextID = labelId;
  if (callback) callbacks_.push_back(onValueChanged.Connect(std::move(callback)));
  UpdateLanguage(LocalizationModel::currentLanguage);
  // If the slider moved first, an initial 0.5 would be compared with the default 0, count as a
  // change and run the callback.
  currentValue = initialValue;
  if (platform::Slider* s = slider.Get()) s->SetValue(initialValue);
}

void OptionSliderButton::UpdateLanguage(Language) {
  SettingsText::Show(optionText.Get(), optionTextID);
}

void OptionSliderButton::OnValueChanged(float value) {
  // An exact comparison: moving from 0.5 to 0.25 fires once, and a repeated 0.25 is dropped. The
  // new value is held before the event, so handlers can read it from currentValue.
  if (value == currentValue) return;
  currentValue = value;
  onValueChanged.Invoke(value);
}
