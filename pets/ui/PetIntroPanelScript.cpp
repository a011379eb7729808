#include "pets/ui/PetIntroPanelScript.h"

#include <memory>
#include <utility>

#include "battle/monsters/TutorialBossHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PanelModel"), PetIntroPanelScript);

void PetIntroPanelScript::Awake() {
  hookFills_.push_back(FillSlot(&TutorialBossHooks::createPetIntroPanel,
                                [](TutorialBossHooks::Action onComplete) {
    PanelModel* panels = PanelModel::instance();
    if (panels == nullptr) {
      if (onComplete) onComplete();
      return;
    }
    // Either button ends the introduction, once.
    auto done = std::make_shared<TutorialBossHooks::Action>(std::move(onComplete));
    auto finish = [done](PanelScript*) {
      if (*done) std::exchange(*done, nullptr)();
    };
    panels->CreateAlertPanel("PET_INTRO_TITLE", "PET_INTRO_DESC", finish, finish);
  }));
}

void PetIntroPanelScript::OnDestroy() {
  hookFills_.clear();
}
