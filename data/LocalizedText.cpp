/*
 * Keeps an object's labels showing the text of one string id. Awake finds the labels and connects
 * to the model's language event, Start draws for the first time, and every later event ends in
 * UpdateLanguage.
 */
#include "data/LocalizedText.h"

#include "data/LabelTextMesh.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"

void LocalizedText::Awake() {
  if (targetText == nullptr) targetText = GetComponent<TextMeshLabel>();
  if (uiText == nullptr) uiText = GetComponent<PlainTextLabel>();
  // A widget label on the object takes the text-mesh role through an adapter.
  if (targetText == nullptr && uiText == nullptr && GetComponent<platform::Label>() != nullptr) {
    targetText = gameObject()->AddComponent<LabelTextMesh>();
  }
  if (targetText == nullptr && uiText == nullptr) return;  // nothing to draw on: stay inert
  // The model must exist by now: without it Start still draws, but later language changes are not
  // followed.
  if (LocalizationModel::instance == nullptr) return;
  languageChanged_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
      [this](Language language) { UpdateLanguage(language); });
}

void LocalizedText::Start() {
  if (targetText == nullptr && uiText == nullptr) return;
  RefreshLocalization();
}

void LocalizedText::OnDestroy() {
  // The handler holds this component, so it must not outlive it.
  languageChanged_.Disconnect();
}

void LocalizedText::RefreshLocalization() {
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void LocalizedText::UpdateLanguage(Language language) {
  std::string text = LocalizationModel::GetLocalizedString(stringID);
  if (targetText != nullptr) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFont(targetText, language, false, true);
    }
    targetText->SetText(text);
  }
  if (uiText != nullptr) uiText->SetText(text);
}

void LocalizedText::SetStringID(const std::string& s, bool needToUpdateLanguage) {
  stringID = s;
  // Without the flag the label keeps its old text until the next redraw.
  if (needToUpdateLanguage) UpdateLanguage(LocalizationModel::currentLanguage);
}
