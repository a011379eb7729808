// The Gorak tome's screens for the screen check and the gallery: a player who has found two
// cards, one with copies enough for its next level.
#include <map>
#include <vector>

#include "tome/GorakCardModel.h"
#include "tome/ui/TomeScreens.h"
#include "ui/ScreenCases.h"

namespace {

bool TwoCardsFound() {
  GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return false;
  if (!cards->IsDiscovered(GorakCardId::Gorak1)) cards->AddCard(GorakCardId::Gorak1, 5);
  if (!cards->IsDiscovered(GorakCardId::Gorak2)) cards->AddCard(GorakCardId::Gorak2, 1);
  return true;
}

GorakCardPanel* OpenTab(int tab) {
  if (!TwoCardsFound()) return nullptr;
  GorakCardPanel* tome = GorakCardPanel::Open();
  if (tome) tome->SwitchTab(tab);
  return tome;
}

}  // namespace

SKYREND_SCREEN_CASE(tome, "tome-collection", [] { return OpenTab(GorakCardPanel::GORAK_COLLECTION_TAB) != nullptr; });
SKYREND_SCREEN_CASE(tome, "tome-research", [] { return OpenTab(GorakCardPanel::GORAK_RESEARCH_TAB) != nullptr; });
SKYREND_SCREEN_CASE(tome, "tome-card-info", [] {
  GorakCardPanel* tome = OpenTab(GorakCardPanel::GORAK_COLLECTION_TAB);
  GorakCardCollectionSubpanel* collection = tome ? tome->CollectionSubPanel() : nullptr;
  GorakCardListItem* first = collection ? collection->GetFirstGorakCard() : nullptr;
  return first && PanelFactory::CreateGorakCardInfoPanel(first) != nullptr;
});
SKYREND_SCREEN_CASE(tome, "tome-card-stats", [] { return TwoCardsFound() && PanelFactory::CreateGorakCardStatsPanel() != nullptr; });
SKYREND_SCREEN_CASE(tome, "tome-upgrade-summary", [] {
  if (!TwoCardsFound()) return false;
  return PanelFactory::CreateGorakCardUpgradeSummaryPanel({{GorakCardId::Gorak1, 1}}, {GorakCardId::Gorak1}) != nullptr;
});
