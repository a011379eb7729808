// A challenge run's shop tab sells the run's shop, whose daily deals the shop's product tiles
// open here. The challenge model's end warning and first-entry tutorial open here, and the
// tournament tutorial reaches the join and information panels through these fills. They live beside the screens,
// which sit above the models.
#include <memory>
#include <vector>

#include "clan/ClanHooks.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "server/ServerLoadState.h"
#include "shop/ShopHooks.h"
#include "platform/core/GameObject.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "tutorials/TutorialConnections.h"
#include "tutorials/TutorialTournamentHooks.h"
#include "ui/PanelModel.h"

namespace {

class TournamentScreenFills : public platform::Component {
 public:
  void Awake() override {
    using Hooks = TutorialTournamentHooks;
    fills_.push_back(FillSlot(&Hooks::tournamentsPresent, [] { return true; }));
    fills_.push_back(FillSlot(&Hooks::isTournamentAvailable, [] {
      const TournamentModel* model = TournamentModel::instance();
      return model && model->tournamentStatus == TournamentStatus::Available;
    }));
    fills_.push_back(FillSlot(&Hooks::openJoinPanel, [] {
      Hooks::JoinPanel parts;
      auto* panel = PanelModel::FindOpenPanel<TournamentJoinPanelScript>();
      if (!panel) return parts;
      if (RichTextLabel* rules = panel->ruleText.Get()) parts.rules = rules->gameObject();
      parts.rewards = panel->rewardGO.Get();
      if (RichTextLabel* warning = panel->warningText.Get()) parts.warning = warning->gameObject();
      parts.info = panel->infoButton.Get();
      parts.join = panel->joinButton.Get();
      parts.allPrizes = panel->allPrizesButton.Get();
      return parts;
    }));
    fills_.push_back(FillSlot(&Hooks::whenInfoPanelCloses, [](Hooks::Action closed) {
      auto* info = PanelModel::FindOpenPanel<TournamentInfoPanelScript>();
      PanelModel* panels = PanelModel::instance();
      if (!info || !panels) return false;
      // However the panel goes, once.
      auto connection = TutorialConnections::Keep();
      std::weak_ptr<platform::Connection> weak = connection;
      *connection = panels->PanelRemovedDelegate.Connect(
          [weak, closed, opened = static_cast<PanelScript*>(info)](PanelScript* gone) {
            if (gone != opened) return;
            Hooks::Action then = closed;
            TutorialConnections::End(weak);
            if (then) then();
          });
      return true;
    }));
    // The product tiles of the run's shop sell its daily deals through the run's own panel.
    fills_.push_back(FillSlot(&ShopHooks::openChallengeDailyDealPanel, [](const ShopProductInfo& deal) {
      PanelFactory::CreateChallengeTournamentDailyDealProductPanel(deal);
    }));
    // A result shared to the clan chat opens from its card.
    fills_.push_back(FillSlot(&ClanHooks::openTournamentShare, [](const std::string& share, bool isChallenge) {
      PanelFactory::CreateTournamentShareResults(share, isChallenge);
    }));
    connections_.push_back(ServerLoadState::Get().connectGameLoaded([] {
      // A challenge run's shop tab sells the run's own shop.
      ChallengeTournamentShopSubPanel::AttachToMenuBar();
    }));
    if (ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance()) {
      // The run's own notices: each waits its turn among the panels.
      connections_.push_back(challenge->ShowEndPanelDelegate.Connect([] {
        PanelModel::OpenInTurn([] { PanelFactory::CreateChallengeTournamentEndWarningPanel(); });
      }));
      connections_.push_back(challenge->ShowTutorialDelegate.Connect([] {
        PanelModel::OpenInTurn([] { PanelFactory::CreateChallengeTournamentTutorialPanel(); });
      }));
    }
  }
  void OnDestroy() override {
    fills_.clear();
    connections_.clear();
  }

 private:
  std::vector<SlotFill> fills_;
  std::vector<platform::Connection> connections_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TournamentModel", "HonourModel", "ChallengeTournamentModel"),
                        TournamentScreenFills);
