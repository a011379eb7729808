/*
 * Checks how cameras, sprites, animations, particles and sprite collections behave without a
 * window: a HeadlessEngine runs the frames and a NullRenderer records draw commands. The drawing
 * tests build objects, step the engine, call SceneRenderer::Render and read the recorded commands,
 * while the particle tests compare emitter state instead. Particle simulation is switched by a
 * free function, so a test that turns it off has to turn it on again.
 */
#include "platform/gfx/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/ParticleSimulation.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/VectorAnimation.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// With the camera at the origin, world (0, 0) lands on pixel (270, 480). A test can work out its
// pixels by hand: x goes to 270 + 100x and y to 480 - 100y in the commands, which count down from
// the top.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 100 px per unit on a 540 x 960 screen
    camera->SetPixelSize(540, 960);
    camera->cullingMask = 1 << 0;
  }

  Sprite* AddSprite(const char* name, Vector3 position, int order = 0, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    Sprite* s = go->AddComponent<Sprite>();
    s->sortingOrder = order;
    s->SetSprite(name);
    return s;
  }

  // Picks out the Text commands and skips the fills: a sprite here draws its name along with its
  // box, so the names in command order give the order of drawing.
  std::vector<std::string> FillOrder() const {
    std::vector<std::string> names;
    for (const DrawCommand& c : renderer.Commands()) {
      if (c.kind == DrawCommand::Kind::Text) names.push_back(c.text);
    }
    return names;
  }

  testing_support::HeadlessEngine engine;
  NullRenderer renderer{540, 960};
  Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, CameraMapsWorldToPixelsBothWays) {
  // Screen points count y up from the bottom, unlike the commands' rectangles. The point is one
  // unit right of and above the camera, so x is 270 + 100 = 370 and y is 480 + 100 = 580; z is the
  // distance from the camera, 0 - (-10) = 10.
  camera->transform()->SetPosition({1, 2, -10});
  Vector3 screen = camera->WorldToScreenPoint({2, 3, 0});
  EXPECT_FLOAT_EQ(screen.x, 370);
  EXPECT_FLOAT_EQ(screen.y, 580);
  EXPECT_FLOAT_EQ(screen.z, 10);
  Vector3 back = camera->ScreenToWorldPoint({370, 580, 10});
  EXPECT_NEAR(back.x, 2, 1e-5);
  EXPECT_NEAR(back.y, 3, 1e-5);
  EXPECT_EQ(Camera::main(), camera);
}

TEST_F(SceneRendererTest, MainIsTheLowestDepthTaggedCameraElseTheLowestDepthOne) {
  auto addCamera = [](const char* name, float depth, bool tagged) {
    GameObject* go = GameObject::Create(name);
    if (tagged) go->SetTag("MainCamera");
    Camera* c = go->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  // The fixture's camera is tagged too, but at depth 5 it loses to Battle at 2. HUD at -1 is lower
  // still but untagged, so it counts once no tagged camera is left. Battle and Battle2 tie, and
  // the one made first wins.
  camera->depth = 5;
  Camera* hud = addCamera("HUD", -1, false);
  Camera* battle = addCamera("Battle", 2, true);
  addCamera("Battle2", 2, true);
  EXPECT_EQ(Camera::main(), battle);
  battle->gameObject()->SetActive(false);
  EXPECT_NE(Camera::main(), hud);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Battle2");
  for (Camera* c : Camera::allCameras()) {
    if (c->gameObject()->CompareTag("MainCamera")) c->SetEnabled(false);
  }
  EXPECT_EQ(Camera::main(), hud);
  // Starts with a stale entry to show that CollectCameras replaces the list's contents rather than
  // adding to them.
  std::vector<Camera*> cameras{battle};
  Camera::CollectCameras(cameras);
  EXPECT_EQ(cameras, (std::vector<Camera*>{hud}));
}

TEST_F(SceneRendererTest, SpriteDrawsANamedBoxInItsTintedColour) {
  Sprite* s = AddSprite("coin", {0, 0, 0});
  s->color = Color{1, 1, 1, 0.5f};
  engine.Step();
  SceneRenderer::Render(renderer);
  ASSERT_GE(renderer.Commands().size(), 2u);
  // The box is one unit, 100 pixels, on a side and centred on (270, 480), so its corner is at
  // (220, 430).
  const DrawCommand& box = renderer.Commands()[0];
  EXPECT_EQ(box.kind, DrawCommand::Kind::Fill);
  EXPECT_NEAR(box.rect.x, 220, 1e-3);
  EXPECT_NEAR(box.rect.y, 430, 1e-3);
  EXPECT_NEAR(box.rect.w, 100, 1e-3);
  EXPECT_NEAR(box.rect.h, 100, 1e-3);
  EXPECT_EQ(box.color, Color::FromName("coin").WithAlpha(0.5f));
  EXPECT_TRUE(renderer.DrewText("coin"));
  EXPECT_EQ(renderer.ClearColor(), camera->backgroundColor);
}

TEST_F(SceneRendererTest, SpriteScaleObjectScaleAndAnchorShapeTheBox) {
  Sprite* s = AddSprite("banner", {1, 1, 0});
  // The two scales multiply: 100 x 2 x 1 = 200 pixels wide and 100 x 1 x 0.5 = 50 tall.
  s->scale = {2, 1, 1};
  s->transform()->SetLocalScale({1, 0.5f, 1});
  s->anchor = {0, 0};  // the position is the lower-left corner
  engine.Step();
  SceneRenderer::Render(renderer);
  const PixelRect& box = renderer.Commands()[0].rect;
  EXPECT_NEAR(box.x, 370, 1e-3);
  EXPECT_NEAR(box.y, 330, 1e-3);  // 50 px tall, its bottom at 380 px from the top
  EXPECT_NEAR(box.w, 200, 1e-3);
  EXPECT_NEAR(box.h, 50, 1e-3);
}

TEST_F(SceneRendererTest, OrderFollowsSortingOrderThenDepthAndCullsLayers) {
  // far and near share sorting order 0, so z decides: 5 is farther away than 1 and goes first.
  // front, at order 1, follows both.
  AddSprite("front", {0, 0, 0}, 1);
  AddSprite("far", {0, 0, 5}, 0);
  AddSprite("near", {0, 0, 1}, 0);
  AddSprite("hud", {0, 0, 0}, 9, 8);  // a layer the camera does not see
  GameObject* hidden = AddSprite("hidden", {0, 0, 0})->gameObject();
  hidden->SetActive(false);
  engine.Step();
  SceneRenderer::Render(renderer);
  EXPECT_EQ(FillOrder(), (std::vector<std::string>{"far", "near", "front"}));
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrder) {
  GameObject* hudGo = GameObject::Create("HUD Camera");
  Camera* hud = hudGo->AddComponent<Camera>();
  hud->depth = 1;
  hud->cullingMask = 1 << 8;
  hud->SetPixelSize(540, 960);
  // The sorting orders run against the camera depths: button's -5 is below monster's 5, yet button
  // is drawn later because the camera that sees layer 8 draws after the fixture's.
  AddSprite("button", {0, 0, 0}, -5, 8);
  AddSprite("monster", {0, 0, 0}, 5, 0);
  engine.Step();
  SceneRenderer::Render(renderer);
  EXPECT_EQ(FillOrder(), (std::vector<std::string>{"monster", "button"}));
}

TEST_F(SceneRendererTest, AnimationAndParticlesDrawWhatTheyPlay) {
  GameObject* hero = GameObject::Create("Hero");
  auto* anim = hero->AddComponent<VectorAnimation>();
  anim->player.AddClip({"attack", 0.5f, {}});
  anim->Play("attack");
  auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  fx->Emit(3);
  engine.Step();
  SceneRenderer::Render(renderer);
  EXPECT_TRUE(renderer.DrewText("Hero: attack"));
  int dots = 0;
  for (const DrawCommand& c : renderer.Commands()) {
    dots += c.kind == DrawCommand::Kind::Fill && std::abs(c.rect.w - 12) < 1e-3 ? 1 : 0;
  }
  EXPECT_EQ(dots, 3);
  engine.Step(40);  // 0.66 s: the clip has ended, the particles have faded
  SceneRenderer::Render(renderer);
  EXPECT_FALSE(renderer.DrewText("attack"));
  EXPECT_FALSE(fx->IsAlive());
}

// A run that draws nothing leaves its particles where they are; switched back on, they move on
// from there.
TEST_F(SceneRendererTest, ParticlesStandStillWhileTheyAreNotSimulated) {
  auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  fx->emitter.speed = 1;
  fx->Emit(2);
  const std::vector<Particle> start = fx->emitter.Particles();
  SetParticlesSimulated(false);
  engine.Step(60);  // past the particles' life
  // Switched back on before the first ASSERT, which leaves the test at once when it fails and
  // would otherwise leave the simulation off.
  SetParticlesSimulated(true);
  ASSERT_EQ(fx->emitter.Particles().size(), start.size());
  for (size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(fx->emitter.Particles()[i].x, start[i].x);
    EXPECT_EQ(fx->emitter.Particles()[i].age, start[i].age);
  }
  engine.Step();
  EXPECT_GT(fx->emitter.Particles()[0].age, 0);
  engine.Step(40);
  EXPECT_FALSE(fx->IsAlive()) << "simulated again, they fade as before";
}

// A system rests while nothing of it moves and takes up again on a play, an emit or the
// simulation coming back: its particles stay those of an emitter advanced every frame.
TEST_F(SceneRendererTest, ARestingParticleSystemKeepsTheParticlesOfOneAdvancedEveryFrame) {
  auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // A step lasts about 1/60 s, so 0.2 s is some 12 frames: 20 frames outlast a particle, while 3
  // frames after a burst leave it alive.
  fx->emitter.lifetime = 0.2f;
  // Copied once the lifetime is set and before anything is emitted, so both emitters start from
  // the same state.
  ParticleEmitter plain = fx->emitter;
  struct Step {
    const char* name;
    std::function<void()> act;  // on both
    bool simulated;
    int frames;
    bool resting;  // afterwards
  };
  const Step steps[] = {
      {"never played", {}, true, 3, true},
      {"playing", [&] { fx->Play(); plain.Play(); }, true, 20, false},
      {"stopped, the last ones fading", [&] { fx->Stop(); plain.Stop(); }, true, 2, false},
      {"all faded", {}, true, 20, true},
      {"a burst", [&] { fx->Emit(4); plain.Emit(4); }, true, 3, false},
      {"the burst faded", {}, true, 20, true},
      {"played while not simulated", [&] { fx->Play(); plain.Play(); }, false, 10, true},
      {"simulated again", {}, true, 10, false},
      {"stopped at once", [&] { fx->Stop(true); plain.Stop(true); }, true, 2, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Set before the action, so that Play in the row "played while not simulated" meets a
    // simulation that is already off.
    SetParticlesSimulated(step.simulated);
    if (step.act) step.act();
    for (int i = 0; i < step.frames; ++i) {
      engine.Step();
      if (step.simulated) plain.Advance(platform::Time::deltaTime());
    }
    EXPECT_EQ(fx->updateIdle(), step.resting);
    ASSERT_EQ(fx->emitter.Particles().size(), plain.Particles().size());
    for (size_t i = 0; i < plain.Particles().size(); ++i) {
      EXPECT_EQ(fx->emitter.Particles()[i].x, plain.Particles()[i].x);
      EXPECT_EQ(fx->emitter.Particles()[i].age, plain.Particles()[i].age);
    }
  }
  SetParticlesSimulated(true);
}

// A registered collection is closed: its ids are places in the list, relic at 1, and an unknown
// name gives -1. One first asked for through Get is open and takes in a name it is asked for, here
// at id 0.
TEST(SpriteCollectionTest, ClosedCollectionsRefuseUnknownFrames) {
  SpriteCollection* icons = SpriteCollection::Register("TestIcons", {"gold", "relic"});
  EXPECT_EQ(icons->GetSpriteIdByName("relic"), 1);
  EXPECT_EQ(icons->GetSpriteIdByName("diamond"), -1);
  SpriteCollection* open = SpriteCollection::Get("TestOpen");
  EXPECT_EQ(open->GetSpriteIdByName("anything"), 0);
  EXPECT_EQ(SpriteCollection::Get("TestIcons"), icons);
}

// Registered again under its name, a collection answers by its new list only; a name listed
// twice answers its first place.
TEST(SpriteCollectionTest, RegisteringAgainReplacesTheFramesAndTheirIds) {
  SpriteCollection* icons = SpriteCollection::Register("TestReplaced", {"gold", "relic", "gold"});
  EXPECT_EQ(icons->GetSpriteIdByName("gold"), 0);
  EXPECT_EQ(icons->GetSpriteIdByName("relic"), 1);
  // The same object comes back with new contents, so pointers taken before the second call remain
  // good.
  EXPECT_EQ(SpriteCollection::Register("TestReplaced", {"diamond", "gold"}), icons);
  struct Case {
    const char* frame;
    int id;
  };
  for (const Case& c : {Case{"diamond", 0}, Case{"gold", 1}, Case{"relic", -1}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(icons->GetSpriteIdByName(c.frame), c.id);
    EXPECT_EQ(icons->HasFrame(c.frame), c.id >= 0);
  }
  EXPECT_EQ(icons->Count(), 2);
  // Collections live for the process: a name of each run's own gives a new open one when the
  // program runs its tests more than once.
  static int run = 0;
  SpriteCollection* open = SpriteCollection::Get("TestOpenAdds" + std::to_string(++run));
  EXPECT_EQ(open->Count(), 0);
  EXPECT_FALSE(open->HasFrame("a"));
  const int first = open->GetSpriteIdByName("a");
  EXPECT_TRUE(open->HasFrame("a"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(open->GetSpriteIdByName("b"), 1);
  EXPECT_EQ(open->GetSpriteIdByName("a"), first) << "an added frame is found again";
  EXPECT_EQ(open->FrameName(1), "b");
}

}  // namespace
}  // namespace platform
