// The tree's screens open from the player's tab and deep links at the first tab, and from the
// active skills at a talent (by name; an unknown name opens the first tab); the guides' HUD button
// joins the HUD once the game has loaded. These fills live beside the screens, which sit above
// the models.
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerLoadState.h"
#include "skills/ui/ActiveSkillPanelScript.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "ui/DeepLinkHooks.h"

namespace {

class SkillTreeScreenHooks : public platform::Component {
 public:
  void Awake() override {
    fills_.push_back(FillSlot(&PlayerScreensHooks::openSkillTree,
                              [] { PanelFactory::CreateSkillTreePanel(TalentID::None); }));
    fills_.push_back(FillSlot(&DeepLinkHooks::openSkillTreePanel,
                              [] { PanelFactory::CreateSkillTreePanel(TalentID::None); }));
    fills_.push_back(FillSlot(&DeepLinkHooks::isSkillTreePanelOpen,
                              [] { return PanelFactory::OpenSkillTreePanel() != nullptr; }));
    fills_.push_back(
        FillSlot(&ActiveSkillPanelHooks::openSkillTreePanel, [](const std::string& talent) {
          PanelFactory::CreateSkillTreePanel(
              ParseEnum<TalentID>(talent, true, false, TalentID::None));
        }));
    loaded_ =
        ServerLoadState::Get().connectGameLoaded([] { BuildGuideButtonScript::AttachToHud(); });
  }
  void OnDestroy() override {
    fills_.clear();
    loaded_.Disconnect();
  }

 private:
  std::vector<SlotFill> fills_;
  platform::Connection loaded_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("SkillTreeModel", "BuildGuideModel"),
                        SkillTreeScreenHooks);
