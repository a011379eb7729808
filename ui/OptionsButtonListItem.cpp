/*
 * Keeps one settings row in step with its entry: Init stores the entry and draws its label, a
 * language change draws it again, and a tap runs the entry's handlers. Awake makes the two
 * subscriptions and OnDestroy ends them, since both lambdas capture this.
 */
#include "ui/OptionsButtonListItem.h"

#include "data/LocalizationModel.h"
#include "ui/UiAudio.h"

void OptionsButtonListItem::Awake() {
  if (LocalizationModel::instance != nullptr) {
    languageChanged_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language language) { OnLanguageChanged(language); });
  }
  if (platform::Button* button = touchable.Get()) {
    click_ = button->onClick.Connect([this] { OnOptionSelected(); });
  }
}

void OptionsButtonListItem::OnDestroy() {
  languageChanged_.Disconnect();
  click_.Disconnect();
}

void OptionsButtonListItem::Init(const OptionsPanelItemInfo& entry) {
  // The row holds its own copy, so the caller's entry need not outlive the call.
  info = entry;
  RefreshText();
}

void OptionsButtonListItem::RefreshText() {
  RichTextLabel* text = label.Get();
  if (!info || info->optionsLabelId.empty() || text == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(text, info->optionsLabelId);
  } else {
    text->SetText(LocalizationModel::GetLocalizedString(info->optionsLabelId));
  }
}

void OptionsButtonListItem::OnLanguageChanged(Language) {
  RefreshText();
}

void OptionsButtonListItem::OnOptionSelected() {
  // Returning before the sound keeps a row with nothing to run silent.
  if (!info || info->onOptionSelected.empty()) return;
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // A handler may close the panel and with it this row: run a copy.
  const std::vector<std::function<void()>> handlers = info->onOptionSelected;
  for (const auto& handler : handlers) {
    // Calling an empty std::function throws, so empty ones are passed over.
    if (handler) handler();
  }
}
