/*
 * Fills the note's label from the VIP texts and refills it whenever the language changes.
 */
#include "shop/ui/ShopIAPNoteScript.h"

#include "data/LocalizationModel.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

void ShopIAPNoteScript::Start() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // The callback captures this, so OnDestroy has to disconnect it.
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { SetText(); });
  }
  SetText();
}

void ShopIAPNoteScript::OnDestroy() {
  language_.Disconnect();
}

void ShopIAPNoteScript::SetText() {
  PanelKit::SetText(text, VIPScreens::NoteText());
}
