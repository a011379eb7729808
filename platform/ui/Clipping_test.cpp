// Clipped parts of widgets: what they draw is cut to the clip, and they take no touch there.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// 100 pixels a unit; the world origin is pixel (270, 480) from the top-left.
class ClippingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }
  void TearDown() override { UiEventSystem::CancelAll(); }

  static RectTransform* Rect(const char* name, GameObject* parent, Vector2 size,
                             Vector2 position = {}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  // A button that counts its clicks, with a stand-in sprite to draw.
  Button* CountingButton(RectTransform* rt, int& clicks) {
    auto* b = rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->AddComponent<Sprite>()->showName = false;
    connections.push_back(b->onClick.Connect([&clicks] { ++clicks; }));
    return b;
  }
  void Tap(float x, float y) {
    Vector2 screen{270 + x * 100, 480 + y * 100};
    UiEventSystem::PointerDown(0, screen);
    UiEventSystem::PointerUp(0, screen);
  }
  // The clip of the first command drawn for an object (its sprite's stand-in box).
  ClipRegion ClipOf(const std::string& name) {
    SceneRenderer::Render(renderer);
    for (const DrawCommand& c : renderer.Commands()) {
      if (c.kind == DrawCommand::Kind::Fill && c.color == Color::FromName(name)) return c.clip;
    }
    ADD_FAILURE() << name << " drew nothing";
    return {};
  }

  static void ExpectRect(const PixelRect& got, const PixelRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
    EXPECT_NEAR(got.h, want.h, 1e-3);
  }

  testing_support::HeadlessEngine engine;
  NullRenderer renderer{540, 960};
  std::vector<Connection> connections;
};

TEST_F(ClippingTest, AScrollViewportClipsItsRowsAndTheirHiddenPartsTakeNoTouch) {
  int behindClicks = 0, rowClicks = 0;
  // A button behind the list that reaches above its top.
  CountingButton(Rect("Behind", nullptr, {4, 4}), behindClicks);
  RectTransform* view = Rect("List", nullptr, {4, 2});  // y -1..1
  view->gameObject()->AddComponent<ScrollView>()->content =
      Rect("Content", view->gameObject(), {4, 2});
  // A row straddling the viewport's top edge: y 0.5..1.5, half of it hidden.
  RectTransform* row = Rect("Row", GameObject::Find("Content"), {4, 1}, {0, 1});
  CountingButton(row, rowClicks);
  engine.Step();
  UiLayout::Rebuild(view->gameObject());

  struct Case {
    const char* where;
    float y;
    int row;
    int behind;
  };
  const Case cases[] = {
      {"the visible half", 0.75f, 1, 0},
      {"the hidden half goes to what is behind", 1.25f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    rowClicks = behindClicks = 0;
    Tap(0, c.y);
    EXPECT_EQ(rowClicks, c.row);
    EXPECT_EQ(behindClicks, c.behind);
  }

  ClipRegion clip = ClipOf("Row");
  EXPECT_TRUE(clip.hasRect);
  EXPECT_FALSE(clip.hasCircle);
  ExpectRect(clip.rect, {70, 380, 400, 200});
  EXPECT_FALSE(ClipOf("Behind").clips());

  // Without clipping the whole row draws and takes touches.
  GameObject::Find("List")->GetComponent<Mask>()->SetEnabled(false);
  rowClicks = 0;
  Tap(0, 1.25f);
  EXPECT_EQ(rowClicks, 1);
  EXPECT_FALSE(ClipOf("Row").clips());
}

// Two long lists side by side: a touch reaches a row only where its own list's viewport shows
// it, whichever list the touch before went to.
TEST_F(ClippingTest, RowsOfLongListsTakeTouchesOnlyInsideTheirOwnViewport) {
  constexpr int kRows = 8;
  int behindClicks = 0;
  CountingButton(Rect("Behind", nullptr, {5.4f, 9.6f}), behindClicks);
  std::vector<std::vector<int>> clicks(2, std::vector<int>(kRows, 0));
  for (int list = 0; list < 2; ++list) {
    const float x = list == 0 ? -1.25f : 1.25f;
    RectTransform* view = Rect(list == 0 ? "Left" : "Right", nullptr, {2, 2});  // y -1..1
    view->transform()->SetLocalPosition({x, 0, 0});
    RectTransform* content = Rect("Content", view->gameObject(), {2, 2});
    view->gameObject()->AddComponent<ScrollView>()->content = content;
    for (int i = 0; i < kRows; ++i) {
      // Row i spans y from -i to 1 - i: rows 0 and 1 show, the rest hang below the viewport.
      RectTransform* row = Rect("Row", content->gameObject(), {2, 1}, {0, 0.5f - i});
      CountingButton(Rect("Press", row->gameObject(), {2, 1}), clicks[list][i]);
    }
  }
  engine.Step();
  UiLayout::RebuildAll();

  struct Case {
    const char* where;
    float x, y;
    int list;  // -1: what is behind
    int row;
  };
  const Case cases[] = {
      {"a shown row of the left list", -1.25f, 0.5f, 0, 0},
      {"a hidden row of the left list", -1.25f, -1.5f, -1, 0},
      {"a shown row of the right list", 1.25f, -0.5f, 1, 1},
      {"a hidden row of the right list", 1.25f, -2.5f, -1, 0},
      {"between the lists, where no row is", 0, 0.5f, -1, 0},
      {"far down the left list", -1.25f, -4.5f, -1, 0},
      {"the left list again", -1.25f, -0.5f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    behindClicks = 0;
    for (auto& list : clicks) std::fill(list.begin(), list.end(), 0);
    Tap(c.x, c.y);
    EXPECT_EQ(behindClicks, c.list < 0 ? 1 : 0);
    for (int list = 0; list < 2; ++list) {
      for (int i = 0; i < kRows; ++i) {
        const int want = list == c.list && i == c.row ? 1 : 0;
        if (clicks[list][i] != want) ADD_FAILURE() << "list " << list << " row " << i;
      }
    }
  }
}

// A hit test keeps what it learnt of each parent (hidden by a clip or not) only for itself: after
// any change between two touches the widget found is the one that asking every widget on its own
// finds (the topmost in scene order of those a touch there reaches).
TEST_F(ClippingTest, AfterEachChangeBetweenTouchesTheWidgetFoundIsTheOneEveryWidgetAskedFinds) {
  struct Scene {
    RectTransform* view;
    RectTransform* content;
    std::vector<RectTransform*> rows;
    RectTransform* loose;
  };
  auto build = [this](std::vector<int>& clicks) {
    Scene scene;
    clicks.assign(6, 0);
    CountingButton(Rect("Behind", nullptr, {5.4f, 9.6f}), clicks[0]);
    scene.view = Rect("List", nullptr, {4, 2});  // y -1..1
    scene.view->gameObject()->AddComponent<Mask>();
    scene.content = Rect("Content", scene.view->gameObject(), {4, 2});
    for (int i = 0; i < 3; ++i) {
      // Rows at y 0.5, 1.5 and 2.5: the first shows, the others stand above the clip.
      RectTransform* row = Rect("Row", scene.content->gameObject(), {4, 1}, {0, 0.5f + i});
      CountingButton(Rect("Press", row->gameObject(), {4, 1}), clicks[1 + i]);
      scene.rows.push_back(row);
    }
    scene.loose = Rect("Loose", nullptr, {1, 1}, {1.5f, 3.5f});
    CountingButton(scene.loose, clicks[4]);
    return scene;
  };
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
  };
  const Case cases[] = {
      {"nothing", [](Scene&) {}},
      {"a hidden row moved out of the list",
       [](Scene& s) { s.rows[1]->transform()->SetParent(nullptr); }},
      {"a loose button moved into the list where it clips",
       [](Scene& s) { s.loose->transform()->SetParent(s.content->transform()); }},
      {"the clip switched off", [](Scene& s) { s.view->GetComponent<Mask>()->SetEnabled(false); }},
      {"the clip switched off and on again in its own place",
       [](Scene& s) {
         s.view->GetComponent<Mask>()->SetEnabled(false);
         s.view->GetComponent<Mask>()->SetEnabled(true);
       }},
      {"a loose button moved into the list while its clip was off, then the clip on",
       [](Scene& s) {
         // A clip elsewhere that leaves the touches out, so that they ask every widget for its
         // clips while the list's is off.
         Rect("Elsewhere", nullptr, {0.5f, 0.5f}, {-2, -4})->gameObject()->AddComponent<Mask>();
         s.view->GetComponent<Mask>()->SetEnabled(false);
         UiEventSystem::Raycast({270 + 150, 480 + 350});
         s.loose->transform()->SetParent(s.content->transform());
         UiEventSystem::Raycast({270 + 150, 480 + 350});
         s.view->GetComponent<Mask>()->SetEnabled(true);
       }},
      // More clips than the widgets' bits hold, then most switched off or removed again.
      {"seventy clips beside the list, then all but a few switched off or removed",
       [](Scene& s) {
         std::vector<Mask*> many;
         for (int i = 0; i < 70; ++i) {
           RectTransform* far = Rect("Far", nullptr, {0.25f, 0.25f}, {-2, -4});
           many.push_back(far->gameObject()->AddComponent<Mask>());
         }
         UiEventSystem::Raycast({270 + 150, 480 + 350});
         s.view->GetComponent<Mask>()->SetEnabled(false);
         s.view->GetComponent<Mask>()->SetEnabled(true);
         for (int i = 0; i < 66; ++i) {
           if (i % 2 == 0) {
             many[static_cast<size_t>(i)]->SetEnabled(false);
           } else {
             GameObject::DestroyImmediate(many[static_cast<size_t>(i)]);
           }
         }
       }},
      {"the clip removed and its place given to a clip on a shown row",
       [](Scene& s) {
         GameObject::DestroyImmediate(s.view->GetComponent<Mask>());
         s.rows[0]->gameObject()->AddComponent<Mask>();
         s.rows[0]->sizeDelta = {4, 0.25f};
       }},
      {"the list scrolled down", [](Scene& s) { s.content->anchoredPosition = {0, -1}; }},
      {"the list moved up", [](Scene& s) { s.view->transform()->SetLocalPosition({0, 1.5f, 0}); }},
      {"a clip put on a shown row",
       [](Scene& s) {
         s.rows[0]->gameObject()->AddComponent<Mask>();
         s.rows[0]->sizeDelta = {4, 0.25f};
       }},
      {"the list switched off", [](Scene& s) { s.view->gameObject()->SetActive(false); }},
      {"a second clip around the list",
       [](Scene& s) {
         RectTransform* outer = Rect("Outer", nullptr, {4, 1});  // y -0.5..0.5
         outer->gameObject()->AddComponent<Mask>();
         s.view->transform()->SetParent(outer->transform());
       }},
  };
  const Vector2 points[] = {{0, 0.5f}, {0, 1.5f}, {0, 2.5f}, {1.5f, 0.5f}, {1.5f, 3.5f}, {0, -0.4f}};
  auto settle = [this] {
    engine.Step();
    UiLayout::RebuildAll();
  };
  // Every widget asked on its own, the last one in scene order winning (all draw at one order).
  auto everyWidget = [](Vector2 at) -> Selectable* {
    Camera* camera = Camera::allCameras().front();
    const Vector3 world = camera->ScreenToWorldPoint({270 + at.x * 100, 480 + at.y * 100, 0});
    Selectable* found = nullptr;
    for (Selectable* s : GameObject::FindObjectsOfType<Selectable>()) {
      if (s->isActiveAndEnabled() && s->interactable && s->TakesPointerAt(world)) found = s;
    }
    return found;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    std::vector<int> clicks;
    Scene scene = build(clicks);
    settle();
    // A touch at each place first, so that every parent has been asked once.
    for (Vector2 at : points) UiEventSystem::Raycast({270 + at.x * 100, 480 + at.y * 100});
    c.apply(scene);
    settle();
    for (Vector2 at : points) {
      SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
      EXPECT_EQ(UiEventSystem::Raycast({270 + at.x * 100, 480 + at.y * 100}), everyWidget(at));
    }
    for (GameObject* root : GameObject::LoadedRoots()) {
      if (root->GetComponent<Camera>() == nullptr) GameObject::Destroy(root);
    }
    engine.Step();
  }
}

TEST_F(ClippingTest, AScrollViewThatDoesNotClipLeavesItsViewportBare) {
  RectTransform* view = Rect("List", nullptr, {4, 2});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->clipViewport = false;
  scroll->content = Rect("Content", view->gameObject(), {4, 2});
  engine.Step(2);
  EXPECT_EQ(view->GetComponent<Mask>(), nullptr);
}

TEST_F(ClippingTest, NestedMasksIntersectAndACircleMaskKeepsTheRoundPart) {
  RectTransform* outer = Rect("Outer", nullptr, {4, 4});
  outer->gameObject()->AddComponent<Mask>();
  RectTransform* portrait = Rect("Portrait", outer->gameObject(), {2, 2}, {1.5f, 0});  // x 0.5..2.5
  portrait->gameObject()->AddComponent<Mask>()->shape = Mask::Shape::Circle;
  int clicks = 0;
  CountingButton(Rect("Face", portrait->gameObject(), {2, 2}), clicks);
  UiLayout::Rebuild(outer->gameObject());
  engine.Step();

  ClipRegion clip = ClipOf("Face");
  ExpectRect(clip.rect, {70, 280, 400, 400});
  ASSERT_TRUE(clip.hasCircle);
  EXPECT_NEAR(clip.centreX, 420, 1e-3);
  EXPECT_NEAR(clip.centreY, 480, 1e-3);
  EXPECT_NEAR(clip.radius, 100, 1e-3);

  struct Case {
    const char* where;
    float x, y;
    int clicks;
  };
  const Case cases[] = {
      {"centre", 1.5f, 0, 1},
      {"inside the circle near its edge", 1.5f, 0.95f, 1},
      {"the square's corner, outside the circle", 0.6f, 0.9f, 0},
      {"inside the circle but outside the outer mask", 2.2f, 0.3f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    clicks = 0;
    Tap(c.x, c.y);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ClippingTest, ACircleCroppedSpriteClipsItselfAndMissesTapsOnItsCorners) {
  auto texture = std::make_shared<Texture>();
  texture->width = 100;
  texture->height = 60;
  texture->rgba.assign(100 * 60 * 4, 200);
  GameObject* go = GameObject::Create("Avatar");
  go->transform()->SetPosition({1, 0, 0});
  Sprite* avatar = go->AddComponent<Sprite>();
  avatar->texture = texture;
  avatar->circleCrop = true;
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  Connection c = button->onClick.Connect([&] { ++clicks; });
  engine.Step();

  SceneRenderer::Render(renderer);
  ASSERT_EQ(renderer.Commands().size(), 1u);
  const ClipRegion& clip = renderer.Commands()[0].clip;
  ASSERT_TRUE(clip.hasCircle);
  EXPECT_NEAR(clip.centreX, 370, 1e-3);
  EXPECT_NEAR(clip.centreY, 480, 1e-3);
  EXPECT_NEAR(clip.radius, 30, 1e-3) << "the circle inscribed in the 100 x 60 box";
  Tap(1, 0.25f);
  EXPECT_EQ(clicks, 1);
  Tap(1.45f, 0.25f);  // on the box, off the circle
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
