/*
 * Fills one format text with the texts of several ids and draws it on the labels set in its
 * fields, at Start and on each language event. GetText keeps its last result until the language
 * changes.
 */
#include "data/LocalizedTextFormat.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"

void LocalizedTextFormat::Awake() {
  if (LocalizationModel::instance == nullptr) return;
  languageChanged_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
      [this](Language language) { UpdateLanguage(language); });
}

void LocalizedTextFormat::Start() {
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void LocalizedTextFormat::OnDestroy() {
  languageChanged_.Disconnect();
}

void LocalizedTextFormat::UpdateLanguage(Language language) {
  if (targetText != nullptr) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFont(targetText, language, false, true);
    }
    targetText->SetText(GetText(language));
  }
  if (uiText != nullptr) uiText->SetText(GetText(language));
}

std::string LocalizedTextFormat::GetText(Language lang) {
  // Comes before the cache, so emptied ids give an empty text at once.
  if (stringIds.empty() || formatString.empty()) return "";
  if (lang != cachedLanguage) {
    cachedLanguage = lang;
    cachedString.clear();
  }
  // After changing the format or the ids, clear cachedString, or the old text is returned.
  if (useCachedString && !cachedString.empty()) return cachedString;
  localizedStringCache.clear();
  for (const auto& id : stringIds) {
    localizedStringCache.push_back(LocalizationModel::GetLocalizedString(id, lang));
  }
  // A placeholder without an id is bad scene data: show the format text as it is.
  std::vector<FormatArg> args(localizedStringCache.begin(), localizedStringCache.end());
  // With "Apple" and "Bear", "{1} & {0}" gives "Bear & Apple".
  cachedString = ZVTool::Format(formatString, std::span<const FormatArg>(args));
  return cachedString;
}
