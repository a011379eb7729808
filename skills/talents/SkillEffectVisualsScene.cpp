// The active skills' pieces on the sword master: the shadow clone's figure (a template, handed to
// his animation states, which bring it out while the clone runs) and the heavenly strike's
// stacked effects, one per multi-cast level. Scene data.
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/SkillEffectVisuals.h"

using platform::GameObject;

namespace {

// Drawn from the sword master's own frames, behind him (his body draws at 5).
constexpr char kFigureCollection[] = "BattleCollection";
constexpr int kFigureOrder = 4;
constexpr float kFigureScale = 1.1f;
const platform::Color kShadowTint{0.32f, 0.2f, 0.48f, 0.75f};
// The documents give the heavenly strike three multi-cast levels.
constexpr int kBurstStackLevels = 3;

// A shown effect bursts, as the engine's particle effects do each time they are switched on.
class BurstOnShow : public platform::Component {
 protected:
  void OnEnable() override {
    if (platform::ParticleSystem* ps = GetComponent<platform::ParticleSystem>()) {
      ps->Stop(true);
      ps->Play();
    }
  }
};

GameObject* MakeShadowHero(GameObject* parent) {
  GameObject* go = GameObject::Create("ShadowHero", parent);
  go->transform()->SetLocalScale({kFigureScale, kFigureScale, 1});
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kFigureCollection),
                    ShadowHeroLWFSprite::kStandFrame);
  sprite->showName = false;
  sprite->sortingOrder = kFigureOrder;
  sprite->color = kShadowTint;
  auto* figure = go->AddComponent<ShadowHeroLWFSprite>();
  figure->sprite = sprite;
  go->AddComponent<ShadowHeroSprite>()->shadowHeroLWFSprite = figure;
  return go;
}

const platform::TemplateRegistration kShadowHero(skill_effect_visuals::kShadowHeroTemplate,
                                                 &MakeShadowHero);

void AddBurstStacks(GameObject* root) {
  GameObject* group = GameObject::Create("BurstStackedPS", root);
  group->transform()->SetLocalPosition({0, 1.0f, -0.1f});
  auto* script = group->AddComponent<HeavenlyStrikePSStackedScript>();
  const platform::Color colour = ActiveSkillModel::GetSkillColor(ActiveSkillID::BurstDamage);
  for (int level = 1; level <= kBurstStackLevels; ++level) {
    GameObject* stack = GameObject::Create("Stack" + std::to_string(level), group);
    stack->SetActive(false);
    auto* ps = stack->AddComponent<platform::ParticleSystem>();
    ps->emitter.loop = false;
    ps->emitter.burstCount = 8 + 8 * level;
    ps->emitter.speed = 1.5f + 0.75f * level;
    ps->emitter.size = 0.1f + 0.05f * level;
    ps->emitter.lifetime = 0.5f + 0.1f * level;
    ps->SetColor(colour);
    stack->AddComponent<BurstOnShow>();
    script->stacks.push_back(stack);
  }
}

void AddSkillEffectVisuals(platform::Scene&) {
  PlayerController* player = PlayerController::instance();
  if (player == nullptr) return;
  GameObject* root = player->gameObject();
  if (PlayerAnimationStateHandler* states = player->stateHandler) {
    if (GameObject* figure =
            platform::Templates::Instantiate(skill_effect_visuals::kShadowHeroTemplate, root)) {
      figure->transform()->SetLocalPosition({-0.9f, 0, 0.05f});
      figure->SetActive(false);
      states->shadowCloneObject = figure;
    }
  }
  AddBurstStacks(root);
}

}  // namespace

// The skills' shadow figure and stacked heavenly strike hang under the sword master: after him, and
// before the player tab, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("PlayerController").Before("PlayerTabScript"),
                      SkillEffectVisuals, AddSkillEffectVisuals);
