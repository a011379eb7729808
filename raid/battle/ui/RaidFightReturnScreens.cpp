// Where a closed clan or practice fight leaves the player: the screens the fight was started
// from (the panels are all closed when a fight starts). The solo and global modes bring back
// their own screens.
#include "clan/ui/ClanScreens.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"

namespace {

class RaidFightReturnScreens : public platform::Component {
 public:
  void Awake() override {
    closed_ = ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
        [](bool exists, const RaidDeckCards&, RaidType type) {
          if (exists) return;
          if (type == RaidType::Clan) {
            PanelFactory::CreateClanMainPanel();
          } else if (type == RaidType::Practice) {
            PanelFactory::CreateDeckBuilderPanel(true);
            PanelFactory::CreateRaidPracticePanel();
          }
        });
  }
  void OnDestroy() override { closed_.Disconnect(); }

 private:
  platform::Connection closed_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("Hud"), RaidFightReturnScreens);
