/*
 * Awake installs the character check and listens for language changes; OnDestroy undoes both. Init
 * stores the two ids and the first text, and UpdateLanguage, run by Init and by the language
 * event, fills caption and hint from those ids.
 */
#include "ui/ZVInputFieldScript.h"

#include "data/LocalizationModel.h"
#include "platform/ui/UiEventSystem.h"

void ZVInputFieldScript::Awake() {
  if (platform::InputField* field = inputField.Get()) field->onValidateInput = &OnValidateInput;
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language language) { UpdateLanguage(language); });
  }
}

void ZVInputFieldScript::OnDestroy() {
  if (platform::InputField* field = inputField.Get()) field->onValidateInput = nullptr;
  // The callback captures this, so the connection must not outlive the component.
  language_.Disconnect();
}

void ZVInputFieldScript::Init(const std::string& labelId, const std::string& placeholderId,
                              const std::string& initialText, bool focus) {
  // The ids are stored first because UpdateLanguage, called at the end, reads them.
  labelKey = labelId;
  placeholderKey = placeholderId;
  platform::InputField* field = inputField.Get();
  if (field != nullptr) {
    field->SetText(initialText);
    if (focus) platform::UiEventSystem::SetFocused(field);
  }
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void ZVInputFieldScript::UpdateLanguage(Language language) {
  if (RichTextLabel* caption = label.Get()) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFontAndText(caption, language, labelKey);
    } else {
      caption->SetText(LocalizationModel::GetLocalizedString(labelKey, language));
    }
  }
  if (platform::Label* hint = placeholder.Get()) {
    hint->SetText(LocalizationModel::GetLocalizedString(placeholderKey));
  }
}

char16_t ZVInputFieldScript::OnValidateInput(const std::string&, int, char16_t added) {
  // U+1F600 arrives as 0xD83D and 0xDE00; both lie in this range, so both halves are dropped.
  return added >= 0xD800 && added <= 0xDFFF ? u'\0' : added;
}
