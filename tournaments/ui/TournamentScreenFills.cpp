// The tournament button joins the HUD once the game has loaded; a challenge run has none. It
// lives beside the screens, which sit above the models.
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "server/ServerLoadState.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"

namespace {

class TournamentScreenFills : public platform::Component {
 public:
  void Awake() override {
    loaded_ = ServerLoadState::Get().connectGameLoaded([] {
      if (TournamentButton* button = TournamentButton::AttachToHud()) {
        button->gameObject()->SetActive(!ChallengeTournamentModel::IsInChallengeMode);
      }
    });
  }
  void OnDestroy() override { loaded_.Disconnect(); }

 private:
  platform::Connection loaded_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TournamentModel", "HonourModel"),
                        TournamentScreenFills);
