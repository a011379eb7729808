// The Gorak tome's screens for the screen check and the gallery: a player who has found two
// cards, one with copies enough for its next level.
#include <map>
#include <vector>

#include "platform/ui/Button.h"
#include "tome/GorakCardModel.h"
#include "tome/ui/TomeScreens.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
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

// The research tutorial's first step: the research tab, pointed at, waits for the tap.
bool PointAtTheResearchTab() {
  GorakCardPanel* tome = OpenTab(GorakCardPanel::GORAK_RESEARCH_TAB);
  TutorialModel* tutorials = TutorialModel::instance();
  platform::Button* tab = tome ? tome->GetTabButton(GorakCardPanel::GORAK_RESEARCH_TAB) : nullptr;
  if (tutorials == nullptr || tab == nullptr) return false;
  tutorials->ToggleDarkScreen(true);
  tutorials->PointAtSection(tab->gameObject(), "TUTORIAL_SWITCH_TO_RESEARCH_TAB", 2,
                            TutorialDialogPortrait::SUMMON_BEAR, true, {});
  return true;
}

void EndTheTutorialStep() {
  TutorialModel* tutorials = TutorialModel::instance();
  if (tutorials == nullptr) return;
  tutorials->StopTapToContinue();
  tutorials->HideDialogue();
  for (TutorialFingerScript* finger : tutorials->LiveFingers()) finger->Destroy();
  tutorials->ToggleDarkScreen(false);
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
SKYREND_SCREEN_CASE(tome, "tome-research-tutorial", PointAtTheResearchTab, 1.5, EndTheTutorialStep);
