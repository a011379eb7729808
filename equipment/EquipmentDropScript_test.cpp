#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentTestFixture.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"

namespace {

using equipment_test::EquipmentFixture;

class EquipmentDropTest : public EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    camera_ = platform::GameObject::Create("Camera");
    camera_->AddComponent<platform::Camera>()->orthographicSize = 9.6f;
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(camera_);
    if (EquipmentDropScript* chest = EquipmentDropScript::instance()) {
      platform::GameObject::DestroyImmediate(chest->gameObject());
    }
    EquipmentFixture::TearDown();
  }
  std::vector<std::string> DrawnTexts() {
    platform::NullRenderer renderer;
    platform::SceneRenderer::Render(renderer);
    std::vector<std::string> texts;
    for (const platform::DrawCommand& c : renderer.Commands()) {
      if (c.kind == platform::DrawCommand::Kind::Text) texts.push_back(c.text);
    }
    return texts;
  }
  platform::GameObject* camera_ = nullptr;
};

// The waiting chest draws how many items it holds once there is more than one.
TEST_F(EquipmentDropTest, TheWaitingChestDrawsItsCountFromTwoItems) {
  struct Case {
    int waiting;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {{1, {}}, {3, {"x3"}}};
  // Past the drop stages, so that only the server's farmed items wait.
  ServerVarsModel::equipmentStageMin = 1;
  model->lastMaxStage = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waiting);
    model->SetNumFarmedUncollectedEquipment(c.waiting);
    EquipmentDropScript::DropEquipment(false);
    ASSERT_NE(EquipmentDropScript::instance(), nullptr);
    EXPECT_EQ(DrawnTexts(), c.drawn);
    platform::GameObject::DestroyImmediate(EquipmentDropScript::instance()->gameObject());
  }
}

}  // namespace
