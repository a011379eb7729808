/*
 * Keeps one label showing the wildcard balance: Start writes it first, then the language and
 * balance events connected in Awake rewrite it through UpdateText, which reads the balance from
 * PlayerModel instead of taking the event's arguments.
 */
#include "raid/cards/ui/DeckBuilderCurrencyDisplayScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "player/model/PlayerModel.h"
#include "ui/RichTextLabel.h"

void DeckBuilderCurrencyDisplayScript::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance)
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); });
  if (PlayerModel* player = PlayerModel::instance())
    balance_ = player->currencies().WildcardCurrencyChangedDelegate.Connect([this](int, int) { UpdateText(); });
}

void DeckBuilderCurrencyDisplayScript::Start() { UpdateText(); }

void DeckBuilderCurrencyDisplayScript::OnDestroy() {
  language_.Disconnect();
  balance_.Disconnect();
}

std::string DeckBuilderCurrencyDisplayScript::Text(int balance) {
  // A balance of 25 gives "<sprite name=raid_wildcard> 25".
  return ZVTool::Format("{0} {1}", "<sprite name=raid_wildcard>", balance);
}

void DeckBuilderCurrencyDisplayScript::UpdateText() {
  RichTextLabel* label = wildcardCurrencyOwnedText.Get();
  if (!label) return;
  const PlayerModel* player = PlayerModel::instance();
  // Without a player model the label shows 0.
  label->SetText(Text(player ? player->currencies().wildcardCurrency() : 0));
}
