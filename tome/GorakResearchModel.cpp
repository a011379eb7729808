/*
 * Runs the Gorak research tree on top of ResearchTree: the constructor supplies the document and
 * key names, and the overrides pass save, server and export calls on to the inherited helpers.
 * Awake parses the research document at once but leaves the bonus until the game has loaded.
 */
#include "tome/GorakResearchModel.h"

#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/net/Json.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), GorakResearchModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GorakResearchModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, GorakResearchModel);
SKYREND_SERVER_SAVE_PARTICIPANT(GorakResearchModel);

GorakResearchModel::GorakResearchModel()
    : ResearchTree({"GorakResearchInfo", true, "GorakResearchMod", "tome"}) {}
GorakResearchModel::~GorakResearchModel() = default;

void GorakResearchModel::Awake() {
  ParseResearchInfoDoc();
  // Levels arrive through the load methods, which do not refresh the bonus here, so it is computed
  // at GameLoaded.
  connections_.push_back(
      LoadChain::Join(LoadStep::GameLoaded, [this] { RefreshResearchBonus(); }));
}

void GorakResearchModel::OnDestroy() {
  connections_.clear();
}

void GorakResearchModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  SaveLevels(writeToThis);
}

void GorakResearchModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  LoadLevels(readFromThis);
}

void GorakResearchModel::LoadFromServer(const platform::Json& dict) {
  LoadTree(dict, "research_tree");
}

void GorakResearchModel::ExportToDict(platform::Json& writeToThis) {
  // Sets one key and leaves the rest of the export as it is.
  writeToThis["research"] = RaidBonusExport();
}
