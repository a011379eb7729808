#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BackgroundModel.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentTestFixture.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "testing/HookSnapshot.h"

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
    if (clock_) {
      platform::GameObject::DestroyImmediate(clock_);
      ZVTime::ResetForTests();
    }
    EquipmentDropScript::serverLock = false;
    timeHooks_.Restore();
    EquipmentFixture::TearDown();
  }
  // A game clock whose server-time questions wait for the test's answer.
  void StartClock() {
    ZVTimeHooks::Get().requestServerTime = [this](ZVTime::ServerTimeReply reply) {
      ++timeAsked;
      timeReply = std::move(reply);
    };
    clock_ = platform::GameObject::Create("Clock");
    clock_->AddComponent<ZVTime>();
  }
  // A waiting chest with two items in it.
  EquipmentDropScript* WaitingChest() {
    ServerVarsModel::equipmentStageMin = 1;
    model->lastMaxStage = 1000;
    model->SetNumFarmedUncollectedEquipment(2);
    EquipmentDropScript::DropEquipment(false);
    return EquipmentDropScript::instance();
  }
  std::size_t Collects() const {
    std::size_t n = 0;
    for (const auto& r : transport->requests) n += r.url.find("/equipment/collect") != std::string::npos;
    return n;
  }
  static float IconAlpha(const EquipmentDropScript* chest) {
    return chest->noConnectionIcon->color.a;
  }
  int timeAsked = 0;
  ZVTime::ServerTimeReply timeReply;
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
  platform::GameObject* clock_ = nullptr;
  testing_support::HookSnapshot<ZVTimeHooks> timeHooks_;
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

// Dropped with its animation, the chest's picture pops up above its place, lands on it with a
// bounce and then bobs there; its count and its tap wait for it to settle.
TEST_F(EquipmentDropTest, TheChestRisesFallsOntoItsPlaceAndWaitsThere) {
  StartClock();
  ServerVarsModel::equipmentStageMin = 1;
  model->lastMaxStage = 1000;
  model->SetNumFarmedUncollectedEquipment(3);
  EquipmentDropScript::DropEquipment(true);
  EquipmentDropScript* chest = EquipmentDropScript::instance();
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(chest->look, nullptr);
  // Heights against where it waits, on the ground below where it was made.
  const float rest = chest->transform()->position().y + EquipmentDropScript::kRestY;
  EXPECT_NEAR(rest, BackgroundModel::GetGroundPos().y - 1.2f, 1e-4f);
  auto height = [&] { return chest->look->transform()->position().y - rest; };
  EXPECT_GT(height(), 0.5f) << "it starts in the boss";
  EXPECT_LT(height(), 1.5f);
  EXPECT_LT(chest->look->transform()->localScale().x, 0.5f) << "and small";
  float highest = height(), lowestAfterPeak = 1e9f;
  bool peaked = false;
  int frames = 0;
  while (chest->current != EquipmentDropAnimations::Idle) {
    const EquipmentDropAnimations clip = chest->current;
    EXPECT_TRUE(DrawnTexts().empty()) << "no count while it moves";
    chest->OnClickHandler();
    EXPECT_EQ(timeAsked, 0) << "no tap while it moves";
    engine_.Step();
    if (clip == EquipmentDropAnimations::Rise) highest = std::max(highest, height());
    if (clip == EquipmentDropAnimations::Fall) {
      peaked = true;
      lowestAfterPeak = std::min(lowestAfterPeak, height());
    }
    ASSERT_LT(++frames, 300) << "it never settled";
  }
  EXPECT_TRUE(peaked);
  EXPECT_GT(highest, 2.0f) << "it rose over the boss";
  EXPECT_NEAR(lowestAfterPeak, 0.0f, 0.1f) << "and came down onto it";
  EXPECT_FLOAT_EQ(chest->look->transform()->localScale().x, 1.0f);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"x3"});
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 120; ++i) {
    engine_.Step();
    low = std::min(low, height());
    high = std::max(high, height());
  }
  EXPECT_GT(high - low, 0.05f) << "it bobs while it waits";
  EXPECT_LT(high - low, 0.2f) << "about its place";
}

// A tap asks the server's time first: only a confirmed clock sends the collect, and a failed
// check lets go of the chest at once with its no-connection mark fading over a second.
TEST_F(EquipmentDropTest, ATapConfirmsTheClockBeforeItCollects) {
  StartClock();
  EquipmentDropScript* chest = WaitingChest();
  ASSERT_NE(chest, nullptr);
  EXPECT_FLOAT_EQ(IconAlpha(chest), 0.0f);

  chest->OnClickHandler();
  EXPECT_EQ(timeAsked, 1);
  EXPECT_TRUE(EquipmentDropScript::serverLock);
  EXPECT_EQ(Collects(), 0u) << "nothing asked before the clock is confirmed";
  chest->OnClickHandler();
  EXPECT_EQ(timeAsked, 1) << "a second tap waits for the first";
  ASSERT_TRUE(timeReply);
  timeReply(false, DateTime());
  EXPECT_FALSE(EquipmentDropScript::serverLock);
  EXPECT_EQ(Collects(), 0u);
  engine_.Step();
  EXPECT_GT(IconAlpha(chest), 0.9f) << "the mark shows";
  engine_.RunFor(0.5);
  EXPECT_GT(IconAlpha(chest), 0.3f);
  EXPECT_LT(IconAlpha(chest), 0.7f);
  engine_.RunFor(0.6);
  EXPECT_FLOAT_EQ(IconAlpha(chest), 0.0f) << "gone after a second";

  timeReply = nullptr;
  chest->OnClickHandler();
  EXPECT_EQ(timeAsked, 2);
  ASSERT_TRUE(timeReply);
  timeReply(true, ZVTime::DeviceUtcNow());
  EXPECT_EQ(Collects(), 1u);
  EXPECT_TRUE(chest->flashPS->isPlaying() || chest->flashPS->IsAlive()) << "the flash plays";
  EXPECT_TRUE(EquipmentDropScript::serverLock) << "held while the collect is out";
}

// A collect the server does not answer keeps the chest, shows the mark over five seconds and
// lets go of it only then.
TEST_F(EquipmentDropTest, AnUnansweredCollectKeepsTheChestLockedForFiveSecondsWithItsMark) {
  StartClock();
  EquipmentDropScript* chest = WaitingChest();
  ASSERT_NE(chest, nullptr);
  chest->OnClickHandler();
  ASSERT_TRUE(timeReply);
  timeReply(true, ZVTime::DeviceUtcNow());
  ASSERT_EQ(Collects(), 1u);
  transport->FailAll();
  engine_.Step();
  ASSERT_EQ(EquipmentDropScript::instance(), chest) << "the chest stays";
  EXPECT_GT(IconAlpha(chest), 0.9f);
  engine_.RunFor(2.5);
  EXPECT_TRUE(EquipmentDropScript::serverLock);
  EXPECT_GT(IconAlpha(chest), 0.3f);
  EXPECT_LT(IconAlpha(chest), 0.7f);
  engine_.RunFor(2.6);
  EXPECT_FALSE(EquipmentDropScript::serverLock);
  EXPECT_FLOAT_EQ(IconAlpha(chest), 0.0f);
  EXPECT_EQ(model->ServerNumFarmedUncollectedEquipment, 2) << "no counter changed";
}

}  // namespace
