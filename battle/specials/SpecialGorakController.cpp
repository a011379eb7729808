/*
 * Listens for the moment a monster dies and places a copy of the matching special monster's defeat
 * effect on screen. The handler compares the dead monster's look with the kinds registered in
 * SpecialGorakModel and stops at the first that has an effect. The listener lives from Awake to
 * OnDestroy.
 */
#include "battle/specials/SpecialGorakController.h"

#include "battle/specials/SpecialGorakHooks.h"
#include "battle/specials/SpecialGorakModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Templates.h"
#include "ui/OptionsController.h"

void SpecialGorakController::Awake() {
  deathMoment_ = SpecialGorakHooks::Get().connectMonsterDeathMoment(
      [this](const MonsterInfo& monster) { MonsterDeathMomentHandler(monster); });
}

// The listener captures this object, so it must be gone before the object is.
void SpecialGorakController::OnDestroy() {
  deathMoment_.Disconnect();
}

platform::GameObject* SpecialGorakController::MonsterDeathMomentHandler(
    const MonsterInfo& monster) {
  OptionsController* options = OptionsController::instance();
  // A missing options object counts as normal settings, so effects are still shown.
  if (options != nullptr && options->lowSettingsMode) return nullptr;
  SpecialGorakModel* model = SpecialGorakModel::instance();
  if (model == nullptr) return nullptr;
  // Walks the handles in place: this runs at every monster's death.
  for (const auto& handle : model->specialMonsters) {
    SpecialGorakScript* kind = handle.Get();
    // A kind with no effect is passed over and the search goes on, so a later kind of the same
    // look may supply one. A template that cannot be made ends the search instead.
    if (kind == nullptr || kind->AssociatedMonsterType() != monster.monsterType ||
        kind->defeatPS.empty()) {
      continue;
    }
    platform::GameObject* effect = platform::Templates::Instantiate(kind->defeatPS);
    if (effect == nullptr) return nullptr;
    float scale = SpecialGorakHooks::Get().currentMonsterScale();
    // The offset grows with the monster while the depth stays fixed: scale 2 gives (0.8, 4, 0.01).
    effect->transform()->SetPosition({scale * 0.4f, scale * 2.0f, 0.01f});
    // Activated after it has been placed, so it does not start at the template's own position.
    effect->SetActive(true);
    return effect;
  }
  return nullptr;
}
