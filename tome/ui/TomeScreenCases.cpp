// The Gorak tome's screens for the screen check and the gallery: a player who has found two
// cards, one with copies enough for its next level.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakSoulsModel.h"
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
  GorakCardPanel* tome = PanelFactory::CreateGorakCardPanel();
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

// The summon tutorial's first step: a player with the souls of the first summon opens the tome,
// on its collection page, and the summon tab, pointed at, waits for its press. After an earlier
// case has ended the tutorial, the step is put up as the tutorial puts it up.
bool PointAtTheSummonTab() {
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  TutorialModel* tutorials = TutorialModel::instance();
  if (souls == nullptr || tutorials == nullptr) return false;
  if (souls->GorakSouls() < ServerVarsModel::gorakSoulsStartingAmount) {
    souls->AddGorakSouls(ServerVarsModel::gorakSoulsStartingAmount - souls->GorakSouls());
  }
  GorakCardPanel* tome = PanelFactory::CreateGorakCardPanel();
  platform::Button* tab = tome ? tome->GetTabButton(GorakCardPanel::GORAK_GACHA_TAB) : nullptr;
  if (tab == nullptr) return false;
  tome->SwitchTab(GorakCardPanel::GORAK_COLLECTION_TAB);
  if (tutorials->GetTutorialStatus(TutorialID::GorakGacha) != TutorialStatus::Completed) return true;
  tutorials->ToggleDarkScreen(true);
  tutorials->ResetDialogueY();
  tutorials->ShowDialogue("TUTORIAL_DIALOGUE_GACHA_1", TutorialDialogPortrait::SUMMON_BEAR, true);
  tutorials->PointAt(tab, 0, {0, 0, 130}, {});
  return true;
}

std::string FirstBanner() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const std::vector<std::string> banners = gacha ? gacha->GetBannerIds() : std::vector<std::string>();
  return banners.empty() ? std::string() : banners.front();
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
// A level-up-all over the first eight cards: a row a bonus type, each with its cards' figures.
SKYREND_SCREEN_CASE(tome, "tome-upgrade-summary", [] {
  GorakCardModel* cards = GorakCardModel::instance();
  if (!TwoCardsFound()) return false;
  std::map<GorakCardId, int> before;
  std::vector<GorakCardId> upgraded;
  for (auto& [id, info] : cards->CardInfos) {
    if (upgraded.size() == 8) break;
    if (!cards->IsDiscovered(id)) cards->AddCard(id, 1);
    before[id] = 1;
    info.level = 3;
    upgraded.push_back(id);
  }
  return PanelFactory::CreateGorakCardUpgradeSummaryPanel(before, upgraded) != nullptr;
});
SKYREND_SCREEN_CASE(tome, "tome-research-tutorial", PointAtTheResearchTab, 1.5, EndTheTutorialStep);
SKYREND_SCREEN_CASE(tome, "tome-summon-tutorial", PointAtTheSummonTab, 1.5, EndTheTutorialStep);
SKYREND_SCREEN_CASE(tome, "tome-summon", [] { return OpenTab(GorakCardPanel::GORAK_GACHA_TAB) != nullptr; });
// The summon rates over the summon page, of its first banner: a row a rarity.
SKYREND_SCREEN_CASE(tome, "tome-summon-rates", [] {
  return OpenTab(GorakCardPanel::GORAK_GACHA_TAB) && PanelFactory::CreateGorakCardRateInfoPanel(FirstBanner()) != nullptr;
});
// The same with the common cards opened: a cell a card, the list scrolling past the window.
SKYREND_SCREEN_CASE(tome, "tome-summon-rates-open", [] {
  GorakCardRateInfoPanel* rates =
      OpenTab(GorakCardPanel::GORAK_GACHA_TAB) ? PanelFactory::CreateGorakCardRateInfoPanel(FirstBanner()) : nullptr;
  GorakCardRateListItem* common = rates ? rates->gorakCardRateListItemDict[GorakCardRarity::Rarity0].Get() : nullptr;
  if (common == nullptr) return false;
  common->ToggleExpanded();
  return true;
});
