/*
 * Ties the general research tree to raid cards: it registers the model with the play scene, the
 * local save, the export and the server save, and sends staged raises to the server. Awake parses
 * the tree's document first, and the bonuses are refreshed once the game has loaded. A commit
 * changes no level until its reply arrives. Success then applies the raises, the spent points and
 * the bonuses in that order, while a refusal takes over the server's state.
 */
#include "raid/cards/RaidCardResearchModel.h"

#include <algorithm>

#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/api/GorakAPI.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), RaidCardResearchModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, RaidCardResearchModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, RaidCardResearchModel);
SKYREND_SERVER_SAVE_PARTICIPANT(RaidCardResearchModel);

RaidCardResearchModel::RaidCardResearchModel()
    : ResearchTree({"RaidResearchInfo", false, "RaidCardResearchMod", "raid-cards"}) {}
RaidCardResearchModel::~RaidCardResearchModel() = default;

void RaidCardResearchModel::Awake() {
  ParseResearchInfoDoc();
  connections_.push_back(
      LoadChain::Join(LoadStep::GameLoaded, [this] { RefreshResearchBonus(); }));
}

void RaidCardResearchModel::OnDestroy() {
  connections_.clear();
}

void RaidCardResearchModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  SaveLevels(writeToThis);
}

void RaidCardResearchModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  LoadLevels(readFromThis);
}

void RaidCardResearchModel::LoadFromServer(const platform::Json& dict) {
  LoadTree(dict, "research_tree_card_level");
}

void RaidCardResearchModel::ExportToDict(platform::Json& writeToThis) {
  writeToThis["raid_card_research"] = RaidBonusExport();
}

void RaidCardResearchModel::CommitResearch(const std::map<int, int>& staged,
                                           std::function<void(bool)> done) {
  platform::Json tree = platform::Json::object();
  for (const auto& [key, level] : GetResponseDictFromResearchLevels(&staged)) tree[key] = level;
  // Worked out before sending and captured with the staged levels, so the points spent on success
  // belong to the tree that was sent.
  const int cost = StagedCost(staged);
  // The handle is captured so that the reply can remove this very blocker. That happens first and
  // for both outcomes, or the screen would stay blocked.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SetRaidCardResearchTree(
      tree,
      [this, staged, cost, block, done = std::move(done)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        PlayerModel* player = PlayerModel::instance();
        if (reply.IsSuccess) {
          ApplyLevelOffsetsToResearchLevels(staged);
          if (player) player->currencies().OffsetRaidCardResearchPointsSpentServer(cost);
          RefreshResearchBonus();
        } else {
          const platform::Json& extra = reply.ErrorExtra;
          // A failed reply need not carry a tree; without one the committed levels stay as they
          // were.
          if (extra.is_object() && extra.contains("research_tree"))
            SetResearchLevelsFromResponseDict(extra["research_tree"]);
          if (player) player->currencies().SyncRaidCardResearchPoints(&extra);
        }
        // Runs last, so the callback already sees the levels and the counter as the reply left
        // them.
        if (done) done(reply.IsSuccess);
      },
      this);
}
