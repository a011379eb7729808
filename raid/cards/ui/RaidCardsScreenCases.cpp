// The raid card screens for the screen check and the gallery, with the cards a player who has
// fought a few raids holds: some levelled, one waiting for copies, a deck with two of them.
#include <vector>

#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidSkillDeck.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "ui/ScreenCases.h"

namespace {

// Fuse a level up with copies towards the next, Shadow and MoonBeam owned, both of the first
// two in the active deck; a raid wildcard to count.
bool OwnSomeCards() {
  RaidCardModel* cards = RaidCardModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!cards || !player) return false;
  for (RaidCardID card : {RaidCardID::Fuse, RaidCardID::Shadow, RaidCardID::MoonBeam}) {
    const RaidCardInfo* info = cards->GetRaidCardInfo(card, true);
    if (info && !info->Unlocked()) cards->AddRaidCards(card, card == RaidCardID::Fuse ? 4 : 1);
  }
  RaidSkillDeck& deck = cards->GetActiveDeck();
  if (!deck.IsCardEquipped(RaidCardID::Fuse)) cards->EquipCardToActiveDeck(RaidCardID::Fuse, 0);
  if (!deck.IsCardEquipped(RaidCardID::Shadow) && deck.NumEquippedCardIDs() > 1)
    cards->EquipCardToActiveDeck(RaidCardID::Shadow, 1);
  if (player->currencies().wildcardCurrency() < 1) player->currencies().wildcardCurrencyReceivedServer += 1;
  return true;
}

}  // namespace

SKYREND_SCREEN_CASE(raid, "cards-deck-builder", [] {
  return OwnSomeCards() && PanelFactory::CreateDeckBuilderPanel() != nullptr;
});
// A player with seven decks: two pages of deck tabs, the page dots under them.
static std::vector<RaidSkillDeck> decksBeforePages;
SKYREND_SCREEN_CASE(raid, "cards-deck-builder-deck-pages", [] {
  RaidCardModel* cards = RaidCardModel::instance();
  if (!OwnSomeCards() || !cards) return false;
  decksBeforePages = cards->decks;
  cards->decks.resize(7, cards->decks.empty() ? RaidSkillDeck(4) : cards->decks.front());
  return PanelFactory::CreateDeckBuilderPanel() != nullptr;
}, 0.7, [] {
  if (RaidCardModel* cards = RaidCardModel::instance()) cards->decks = decksBeforePages;
});
// An owned card tapped: its menu below it.
SKYREND_SCREEN_CASE(raid, "cards-deck-builder-card-menu", [] {
  if (!OwnSomeCards()) return false;
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  CardUISlot* moon = builder ? builder->GridCard(RaidCardID::MoonBeam) : nullptr;
  if (!moon) return false;
  moon->OnButtonClicked();
  return moon->IsMenuShown();
});
SKYREND_SCREEN_CASE(raid, "cards-deck-builder-research", [] {
  if (!OwnSomeCards()) return false;
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  platform::Button* research = builder ? builder->researchPageButton.Get() : nullptr;
  if (!research) return false;
  research->onClick.Invoke();
  return true;
});
SKYREND_SCREEN_CASE(raid, "cards-research", [] {
  return OwnSomeCards() && PanelFactory::CreateRaidCardResearchPanel() != nullptr;
});
// The research's bonus summary over the research screen, its description under the title.
SKYREND_SCREEN_CASE(raid, "cards-research-summary", [] {
  if (!OwnSomeCards()) return false;
  RaidCardResearchPanel* research = PanelFactory::CreateRaidCardResearchPanel();
  if (!research) return false;
  research->OnResearchBonusSummaryButtonPressed();
  return true;
});
SKYREND_SCREEN_CASE(raid, "cards-info", [] {
  return OwnSomeCards() && PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Fuse) != nullptr;
});
SKYREND_SCREEN_CASE(raid, "cards-info-locked", [] {
  return OwnSomeCards() && PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Petrify) != nullptr;
});
SKYREND_SCREEN_CASE(raid, "cards-book", [] {
  return OwnSomeCards() &&
         PanelFactory::CreateRaidSkillBookPanel(nullptr, RaidCardID::Fuse, RaidType::Clan) != nullptr;
});
// What upgrade-all raised: Fuse from level 1 to the level the server answered.
SKYREND_SCREEN_CASE(raid, "cards-upgrade-summary", [] {
  if (!OwnSomeCards()) return false;
  RaidCardInfo* fuse = RaidCardModel::instance()->GetRaidCardInfo(RaidCardID::Fuse, true);
  if (!fuse) return false;
  if (fuse->CurrentLevel() < 2) fuse->SetCurrentLevel(2);
  return PanelFactory::CreateRaidCardUpgradeSummaryPanel({{RaidCardID::Fuse, 1}}) != nullptr;
});
