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
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

using platform::Json;

constexpr double kRelics = 5000;
bool relicsGiven = false;

// The artifacts are given once: later cases find the same ones.
// The server's list: eight owned, then `givenBack` given back from the ninth on.
void ReadOwned(ArtifactModel& model, int givenBack) {
  Json list = Json::array();
  const int levels[] = {25, 12, 8, 5, 3, 2, 1, 1};
  for (int i = 0; i < 8; ++i) {
    list.push_back({{"artifact_id", "Artifact" + std::to_string(i + 1)},
                    {"level", levels[i]},
                    {"relics_spent", 40 * levels[i]},
                    {"is_favourite", i == 0}});
  }
  for (int i = 0; i < givenBack; ++i) {
    list.push_back({{"artifact_id", "Artifact" + std::to_string(9 + i)}, {"level", 0},
                    {"relics_spent", 0}, {"is_favourite", false}});
  }
  Json reply = {{"artifact_list", list}};
  model.ReadArtifactServerListAndUpdate(&reply, "artifact_list");
}

ArtifactModel* Fill() {
  ArtifactModel* model = ArtifactModel::instance();
  if (model == nullptr) return nullptr;
  // One given back, to buy back: the tab's entry and the salvaged panel's row show it.
  if (model->unlockedArtifactCount() == 0) ReadOwned(*model, 1);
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
  return Fill() != nullptr && ScreenCases::OpenTab(Tab::TabArtifact);
}, kSettle, [] {
  ScreenCases::CloseTab();
  TakeRelics();
});
SKYREND_SCREEN_CASE(artifacts, "artifact-info", [] {
  return Fill() && PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false) != nullptr;
}, kSettle, TakeRelics);
// The question before a prestige that salvages, over the info panel it came from.
SKYREND_SCREEN_CASE(artifacts, "artifact-prestige-salvage-confirm", [] {
  if (!Fill()) return false;
  ArtifactInfoPanel* info = PanelFactory::CreateArtifactInfoPanel(ArtifactID::Artifact1, false);
  return info != nullptr && info->CreateCustomConfirmationPanel([](PanelScript*) {}) != nullptr;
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
// A long list of salvaged artifacts: it scrolls, its bar beside it.
SKYREND_SCREEN_CASE(artifacts, "artifact-salvaged-long", [] {
  ArtifactModel* model = Fill();
  if (model == nullptr) return false;
  ReadOwned(*model, 9);
  return PanelFactory::CreateSalvagedArtifactPanel() != nullptr;
}, kSettle, [] {
  if (ArtifactModel* model = ArtifactModel::instance()) ReadOwned(*model, 1);
  TakeRelics();
});
SKYREND_SCREEN_CASE(artifacts, "artifact-seasonal-salvaged", [] {
  return PanelFactory::CreateSalvagedSeasonalArtifactPanel() != nullptr;
}, kSettle);
SKYREND_SCREEN_CASE(artifacts, "artifact-seasonal-info", [] {
  const std::vector<ArtifactInfo*> offer = SeasonalOffer();
  return !offer.empty() &&
         PanelFactory::CreateSeasonalArtifactInfoPanel(offer.front()->artifactID, {}) != nullptr;
}, kSettle, TakeRelics);
SKYREND_SCREEN_CASE(artifacts, "artifact-seasonal-discover", [] {
  const std::vector<ArtifactInfo*> offer = SeasonalOffer();
  return !offer.empty() && PanelFactory::CreateSeasonalArtifactDiscoverPanel(offer) != nullptr;
}, kSettle, TakeRelics);
