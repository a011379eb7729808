/*
 * Writes the localised "NEW" into its label on waking, once the game has loaded and on every
 * language change, each time through SetLanguage.
 */
#include "ui/NewIconFormatScript.h"

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"

void NewIconFormatScript::Awake() {
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language l) { SetLanguage(l); });
  }
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded,
                                [this] { SetLanguage(LocalizationModel::currentLanguage); });
  SetLanguage(LocalizationModel::currentLanguage);
}

void NewIconFormatScript::SetLanguage(Language l) {
  RichTextLabel* label = text.Get();
  if (label == nullptr) return;
  label->SetText(LocalizationModel::GetLocalizedString("NEW"));
  // Other languages leave the scale alone, so a label that English has set to 1 stays there.
  if (l == Language::English) label->transform()->SetLocalScale({1, 1, 1});
}
