// The tournament button joins the HUD once the game has loaded; a challenge run has none, and
// its shop tab sells the run's shop. The
// challenge model's end warning and first-entry tutorial open here. It lives beside the screens,
// which sit above the models.
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "server/ServerLoadState.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "tournaments/ui/TournamentScreens.h"

namespace {

class TournamentScreenFills : public platform::Component {
 public:
  void Awake() override {
    connections_.push_back(ServerLoadState::Get().connectGameLoaded([] {
      if (TournamentButton* button = TournamentButton::AttachToHud()) {
        button->gameObject()->SetActive(!ChallengeTournamentModel::IsInChallengeMode);
      }
      // A challenge run's shop tab sells the run's own shop.
      ChallengeTournamentShopSubPanel::AttachToMenuBar();
    }));
    if (ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance()) {
      connections_.push_back(challenge->ShowEndPanelDelegate.Connect(
          [] { PanelFactory::CreateChallengeTournamentEndWarningPanel(); }));
      connections_.push_back(challenge->ShowTutorialDelegate.Connect(
          [] { PanelFactory::CreateChallengeTournamentTutorialPanel(); }));
    }
  }
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TournamentModel", "HonourModel", "ChallengeTournamentModel"),
                        TournamentScreenFills);
