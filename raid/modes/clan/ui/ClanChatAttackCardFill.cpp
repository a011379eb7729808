// What the raids tell the clan chat's shared-attack card: the deck's cards of the shared attack,
// each with its picture, level and what it did, as the attack summary's card rows name them.
#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVToolNumber.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/cards/RaidCardModel.h"

namespace {

// Parses the share string and turns its card contributions into rows, in the order the summary
// holds them. Text that does not parse, or a call while there is no card model, gives an empty
// list. Entries with no card, or with an id the model does not know, are skipped.
std::vector<ClanHooks::SharedAttackCard> SharedAttackCards(const std::string& attack) {
  std::vector<ClanHooks::SharedAttackCard> cards;
  const std::optional<RaidAttackSummaryData> summary = RaidAttackSummaryData::TryParse(attack);
  const RaidCardModel* model = RaidCardModel::instance();
  if (!summary || !model) return cards;
  for (const auto& [id, contribution] : summary->CardContributions) {
    if (id == RaidCardID::None) continue;
    const RaidCardInfo* card = model->GetRaidCardInfo(id, true);
    if (!card) continue;
    ClanHooks::SharedAttackCard row;
    row.collection = "RaidCardCollection";
    row.sprite = std::string(EnumName(id));
    // Level and boost are shown as one number: level 5 with a boost of 1 shows as 6.
    row.level = contribution.cardLevel + contribution.cardLevelBoost;
    const std::string amount = ZVTool::ShowDoubleInShortString(contribution.stacksOrDamage, true);
    // Tested before the category, so this card's amount is labelled as average stacks whatever its
    // category is.
    if (id == RaidCardID::TotemFairySkill) {
      row.amount = amount;
      row.label = LocalizationModel::GetLocalizedString("AVERAGE_STACKS");
    } else if (card->CardCategory == RaidSkillCategory::Support) {
      row.amount = LocalizationModel::GetLocalizedString("ACTIVE");
      row.label = LocalizationModel::GetLocalizedString("SUPPORT");
    } else {
      row.amount = amount;
      row.label = LocalizationModel::GetLocalizedString("CARD_DAMAGE");
    }
    cards.push_back(std::move(row));
  }
  return cards;
}

// Initialising this constant installs the hook, so nothing has to call a setup function.
const bool kFilled = [] {
  ClanHooks::Get().sharedAttackCards = &SharedAttackCards;
  return true;
}();

}  // namespace
