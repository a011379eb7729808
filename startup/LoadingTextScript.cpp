/*
 * Puts a translated loading word on a label when the component starts. The words are compiled into
 * the code, and the language comes from the saved preference.
 */
#include "startup/LoadingTextScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"

std::string LoadingTextScript::LoadingWord(Language language) {
  switch (language) {
    case Language::ChineseTrad: return "裝載...";
    case Language::ChineseSimp: return "装载...";
    case Language::Japanese: return "ローディング...";
    case Language::Korean: return "로드...";
    case Language::Danish: return "LÆSNING...";
    case Language::Dutch: return "LADEN...";
    case Language::French: return "CHARGEMENT...";
    case Language::German: return "LADEN...";
    case Language::Italian: return "CARICAMENTO...";
    case Language::Norwegian: return "LASTING...";
    case Language::Russian: return "ЗАГРУЗКА...";
    case Language::Spanish: return "CARGANDO...";
    case Language::Swedish: return "SPELET\nLASTNING...";
    case Language::Turkish: return "YÜKLENİYOR...";
    case Language::Portuguese: return "CARREGAMENTO...";
    // English lands here, and so does any language without a case of its own.
    default: return "LOADING...";
  }
}

Language LoadingTextScript::StoredLanguage() {
  // With nothing saved, the default language is used. A saved name that matches no language ends
  // differently, with a logged error and English.
  if (!platform::Preferences::HasKey("current_language")) {
    return LocalizationModel::GetDefaultLanguage();
  }
  std::string stored = platform::Preferences::GetString("current_language");
  if (auto language = LanguageNames::FromName(stored)) return *language;
  platform::LogError("startup",
                     "Non-Crash Exception: Failed to convert <" + stored + "> to Language");
  return Language::English;
}

void LoadingTextScript::Start() {
  // LoadingScreen::Build sets the handle after adding the component, so Start has to run later
  // than that.
  if (platform::Label* label = text.Get()) label->SetText(LoadingWord(StoredLanguage()));
}
