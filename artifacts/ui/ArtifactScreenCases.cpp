// The artifacts' screens for the screen check and the gallery, as a player meets them after a
// few prestiges: eight artifacts owned at several levels and relics for the next.
#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactTablePanel.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "artifacts/ui/SalvagedArtifactPanelScript.h"
#include "artifacts/ui/SeasonalArtifactDiscoverPanel.h"
#include "artifacts/ui/SeasonalArtifactInfoPanel.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

using platform::Json;

constexpr double kRelics = 5000;
bool relicsGiven = false;

// The artifacts are given once: later cases find the same ones.
ArtifactModel* Fill() {
  ArtifactModel* model = ArtifactModel::instance();
  if (model == nullptr) return nullptr;
  if (model->unlockedArtifactCount() == 0) {
    Json list = Json::array();
    const int levels[] = {25, 12, 8, 5, 3, 2, 1, 1};
    for (int i = 0; i < 8; ++i) {
      list.push_back({{"artifact_id", "Artifact" + std::to_string(i + 1)},
                      {"level", levels[i]},
                      {"relics_spent", 40 * levels[i]},
                      {"is_favourite", i == 0}});
    }
    Json reply = {{"artifact_list", list}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  if (!relicsGiven) {
    relicsGiven = true;
    model->AddCurrency(ZVDouble(kRelics), false);
  }
  return model;
}

// The relics go back with the screen, so that the next screens see the HUD as it was.
void TakeRelics() {
  ArtifactModel* model = ArtifactModel::instance();
  if (model == nullptr || !relicsGiven) return;
  relicsGiven = false;
  model->SpendCurrency(ZVDouble(kRelics), false);
}

// What the menu bar was before a case showed it.
struct MenuBarState {
  bool hidden = false;
  Tab disabled = Tab::None;
};
MenuBarState menuBarBefore;

// As a finger on the menu bar's tab button would. A new game hides the bar until its tutorials
// bring it; it is shown with the tab as they show it, and put back by CloseTab.
bool OpenTab(Tab tab) {
  MenuBar* bar = MenuBar::instance();
  platform::Button* button = bar ? bar->GetTabButton(tab) : nullptr;
  if (button == nullptr) return false;
  menuBarBefore = {!button->gameObject()->activeInHierarchy(),
                   bar->IsMenuButtonAvailable(tab) ? Tab::None : tab};
  bar->ToggleMenuBar(true);
  bar->ToggleTab(tab, true);
  button->Click();
  return bar->activeTab == tab;
}

void CloseTab() {
  MenuBar* bar = MenuBar::instance();
  if (bar == nullptr) return;
  if (menuBarBefore.disabled != Tab::None) bar->ToggleTab(menuBarBefore.disabled, false);
  if (menuBarBefore.hidden) bar->ToggleMenuBar(false);
  menuBarBefore = {};
}

std::vector<ArtifactInfo*> SeasonalOffer() {
  std::vector<ArtifactInfo*> offer;
  if (const SeasonalArtifactModel* seasonal = SeasonalArtifactModel::instance()) {
    for (ArtifactInfo* info : seasonal->GetAllArtifactInfos()) {
      if (offer.size() < 3) offer.push_back(info);
    }
  }
  return offer;
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(artifacts, "artifact-tab", [] {
  return Fill() != nullptr && OpenTab(Tab::TabArtifact);
}, kSettle, [] {
  CloseTab();
  TakeRelics();
});
SKYREND_SCREEN_CASE(artifacts, "artifact-info", [] {
  return Fill() && PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false) != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-info-preview", [] {
  return Fill() && PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact20, true) != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-table", [] {
  return Fill() && PanelFactory::CreateArtifactTablePanel() != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-confirm-discover", [] {
  return Fill() && PanelFactory::CreateConfirmDiscoverArtifactPanel() != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-salvaged", [] {
  return Fill() && PanelFactory::CreateSalvagedArtifactPanel() != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-seasonal-info", [] {
  const std::vector<ArtifactInfo*> offer = SeasonalOffer();
  return !offer.empty() &&
         PanelFactory::CreateSeasonalArtifactInfoPanel(offer.front()->artifactID, {}) != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-seasonal-discover", [] {
  const std::vector<ArtifactInfo*> offer = SeasonalOffer();
  return !offer.empty() && PanelFactory::CreateSeasonalArtifactDiscoverPanel(offer) != nullptr;
}, kSettle, TakeRelics);
