// Pictures sized by their RectTransform.
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// 100 pixels a unit; the world origin is pixel (270, 480).
class ImageTest : public ::testing::Test {
 protected:
  // The camera shows 2 * 4.8 = 9.6 units over 960 pixels, hence 100 pixels a unit. With its
  // lower-left pivot on the world origin, the 2x1 image covers x 270 to 470 and y 380 to 480, as
  // pixel y grows downwards.
  void SetUp() override {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
    auto texture = std::make_shared<Texture>();
    texture->width = 40;
    texture->height = 20;
    texture->rgba.assign(40 * 20 * 4, 255);
    auto atlas = SpriteAtlas::FromLayout(
        R"({"frames": [{"name": "bar", "x": 0, "y": 0, "w": 40, "h": 20,
                        "border": {"left": 10, "right": 10, "top": 5, "bottom": 5}}]})",
        texture);
    sheet = SpriteCollection::Register("ImageTestSheet", atlas);
    GameObject* go = GameObject::Create("Image");
    rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {2, 1};  // 200 x 100 pixels
    rt->pivot = {0, 0};      // from the object's position up and right
    image = go->AddComponent<Image>();
  }

  // Renders one frame and returns its commands. The counts checked below need each call to yield
  // that frame's quads alone, without those of the frame before.
  std::vector<DrawCommand> Quads() {
    SceneRenderer::Render(renderer);
    return renderer.Commands();
  }

  testing_support::HeadlessEngine engine;
  NullRenderer renderer{540, 960};
  SpriteCollection* sheet = nullptr;
  RectTransform* rt = nullptr;
  Image* image = nullptr;
};

TEST_F(ImageTest, FillsItsRectangleInEachWay) {
  struct Case {
    const char* name;
    SpriteType type;
    bool preserveAspect;
    float fillAmount;
    size_t quads;
    PixelRect bounds;  // around every quad drawn
  };
  // Rectangle (200x100) and frame (40x20) are both 2:1, so keeping the shape changes nothing here.
  // Slicing along the four borders gives 3 x 3 = 9 quads, and a third of 200 pixels leaves one
  // quad about 66.7 wide.
  const Case cases[] = {
      {"stretched", SpriteType::Simple, false, 1, 1, {270, 380, 200, 100}},
      {"its shape kept, centred", SpriteType::Simple, true, 1, 1, {270, 380, 200, 100}},
      {"sliced", SpriteType::Sliced, false, 1, 9, {270, 380, 200, 100}},
      {"a third filled from the left",
       SpriteType::Filled,
       false,
       1 / 3.0f,
       1,
       {270, 380, 200 / 3.0f, 100}},
  };
  ASSERT_TRUE(image->SetSprite(sheet, "bar"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->type = c.type;
    image->preserveAspect = c.preserveAspect;
    image->fillAmount = c.fillAmount;
    std::vector<DrawCommand> quads = Quads();
    ASSERT_EQ(quads.size(), c.quads);
    // Starts inside out, so the first quad sets all four edges; the nine sliced pieces are then
    // judged by the box around them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawCommand& q : quads) {
      x0 = std::min(x0, q.rect.x);
      y0 = std::min(y0, q.rect.y);
      x1 = std::max(x1, q.rect.x + q.rect.w);
      y1 = std::max(y1, q.rect.y + q.rect.h);
    }
    EXPECT_NEAR(x0, c.bounds.x, 1e-3);
    EXPECT_NEAR(y0, c.bounds.y, 1e-3);
    EXPECT_NEAR(x1 - x0, c.bounds.w, 1e-3);
    EXPECT_NEAR(y1 - y0, c.bounds.h, 1e-3);
  }
  // A square rectangle keeps the 2:1 frame 2:1, in its middle.
  rt->sizeDelta = {1, 1};
  // The loop's last case left the image Filled with its aspect not kept, so both are set again.
  // The rectangle is now 100x100 pixels from y 380 and the picture 50 high, which leaves 25 above
  // it: 380 + 25 = 405.
  image->type = SpriteType::Simple;
  image->preserveAspect = true;
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].rect.y, 405, 1e-3);
  EXPECT_NEAR(quads[0].rect.h, 50, 1e-3);
}

TEST_F(ImageTest, WithoutArtItFillsTheRectangleWithItsColour) {
  image->color = {0.2f, 0.4f, 0.6f, 1};
  // Sliced art would give nine quads. Here the sheet is registered but not set on the image, so
  // Draw falls back to a single Simple quad.
  image->type = SpriteType::Sliced;
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_EQ(quads[0].color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_NEAR(quads[0].rect.w, 200, 1e-3);
  EXPECT_FALSE(image->SetSprite(sheet, "missing"));
}

}  // namespace
}  // namespace platform
