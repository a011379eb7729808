// The defeat effect: one copy where a special monster dies, none in low-power mode, none for a
// look no kind has or a kind without an effect.
#include "battle/specials/SpecialGorakController.h"

#include <gtest/gtest.h>

#include "battle/specials/SpecialGorakTestFixture.h"
#include "platform/core/Transform.h"
#include "ui/OptionsController.h"

namespace {

// Builds the kinds, the options and the controller around a death event that the test can raise
// itself.
class SpecialGorakControllerTest : public SpecialGorakTestFixture {
 protected:
  void SetUp() override {
    SpecialGorakTestFixture::SetUp();
    SpecialGorakHooks& hooks = SpecialGorakHooks::Get();
    hooks.currentMonsterScale = [] { return 2.0f; };
    // Must be set before the controller is added below, because its Awake connects through this
    // hook.
    hooks.connectMonsterDeathMoment = [this](std::function<void(const MonsterInfo&)> handler) {
      return dying.Connect(std::move(handler));
    };
    MakeKinds();
    kratos->defeatPS = "Prefabs/SpecialGorakDefeat/Kratos";
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    controller = platform::GameObject::Create("Controller")->AddComponent<SpecialGorakController>();
  }
  // The type is the only field the handler reads; the rest keep their defaults.
  static MonsterInfo Dying(MonsterType type) {
    MonsterInfo monster;
    monster.monsterType = type;
    return monster;
  }

  platform::Event<const MonsterInfo&> dying;
  OptionsController* options = nullptr;
  SpecialGorakController* controller = nullptr;
};

// With the fixture's scale of 2, the place is 2 * 0.4 = 0.8 across and 2 * 2 = 4 up, with the
// depth unscaled.
TEST_F(SpecialGorakControllerTest, ADyingSpecialMonsterLeavesOneEffectAtItsScaledPlace) {
  platform::GameObject* effect = controller->MonsterDeathMomentHandler(Dying(MonsterType::Kratos));
  ASSERT_NE(effect, nullptr);
  platform::Vector3 at = effect->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 0.8f);
  EXPECT_FLOAT_EQ(at.y, 4.0f);
  EXPECT_FLOAT_EQ(at.z, 0.01f);
  EXPECT_TRUE(effect->activeSelf());
}

// Each call fails for one reason: no kind looks like Cactus, Hayst has lost its effect, and
// Kratos, which does have one, is stopped by the option. The option is switched on last because it
// would hide the other two causes.
TEST_F(SpecialGorakControllerTest, NoEffectWithoutAMatchingKindItsEffectOrInLowPowerMode) {
  EXPECT_EQ(controller->MonsterDeathMomentHandler(Dying(MonsterType::Cactus)), nullptr);
  hayst->defeatPS.clear();
  EXPECT_EQ(controller->MonsterDeathMomentHandler(Dying(MonsterType::Hayst)), nullptr);
  options->lowSettingsMode = true;
  EXPECT_EQ(controller->MonsterDeathMomentHandler(Dying(MonsterType::Kratos)), nullptr);
}

// Goes through the event instead of calling the handler, which proves that Awake connected it. The
// returned object is lost on this path, so the effect is looked up by name; the first lookup shows
// that none existed before.
TEST_F(SpecialGorakControllerTest, TheStageLogicsDeathMomentReachesTheController) {
  EXPECT_EQ(platform::GameObject::Find("SpecialGorakDefeat"), nullptr);
  dying.Invoke(Dying(MonsterType::Kratos));
  EXPECT_NE(platform::GameObject::Find("SpecialGorakDefeat"), nullptr);
}

}  // namespace
