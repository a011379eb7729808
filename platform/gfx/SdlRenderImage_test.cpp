// A small scene drawn by SDL's software renderer into memory, compared with a stored picture.
//
// The stored picture is platform/gfx/testdata/sliced_rotated_cropped.png. When drawing changes on
// purpose, look at the new output and store it by running this test with
// SKYREND_UPDATE_RENDER_IMAGES=1 in the environment, e.g.
//   SKYREND_UPDATE_RENDER_IMAGES=1 build/platform_tests --gtest_filter='SdlRenderImage*'
// then commit the picture. Without the variable the test only reads it. The probes keep off
// edges: the software rasterizer may put a boundary between two quads or two texels a pixel
// away from where a display's renderer would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/io/BuildPaths.h"
#include "platform/sdl/SdlLibrary.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;
const std::string kStored =
    BuildPaths::SourceDir() + "/platform/gfx/testdata/sliced_rotated_cropped.png";

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kCyan{0, 255, 255}, kBlack{0, 0, 0};

void Put(Texture& t, int x, int y, Rgb c) {
  uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

Rgb At(const Texture& t, int x, int y) {
  const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// A 32 x 16 sheet: a 12 x 12 panel with a red 4-texel border round a green middle, and an
// 8 x 16 arrow, blue in its upper half and yellow below, stored a quarter turn clockwise.
std::shared_ptr<Texture> MakeSheet() {
  auto t = std::make_shared<Texture>();
  t->width = 32;
  t->height = 16;
  t->rgba.assign(32 * 16 * 4, 0);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      bool border = x < 4 || x >= 8 || y < 4 || y >= 8;
      Put(*t, x, y, border ? kRed : kGreen);
    }
  }
  for (int py = 0; py < 16; ++py) {
    for (int px = 0; px < 8; ++px) Put(*t, 12 + (15 - py), px, py < 8 ? kBlue : kYellow);
  }
  return t;
}

class SdlRenderImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = platform::sdl::LoadCore()->SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                                                        SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << platform::sdl::LoadCore()->SDL_GetError();
    renderer = std::make_unique<SdlRenderer>(surface);
    ASSERT_TRUE(renderer->IsOpen());
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 0.32f;  // 100 pixels a unit; the origin at pixel (64, 32)
    camera->SetPixelSize(kWidth, kHeight);
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override {
    renderer.reset();
    if (surface != nullptr) platform::sdl::LoadCore()->SDL_FreeSurface(surface);
  }

  Texture Draw() {
    engine.Step();
    SceneRenderer::Render(*renderer);
    Texture out;
    EXPECT_TRUE(renderer->ReadPixels(out));
    return out;
  }

  testing_support::HeadlessEngine engine;
  SDL_Surface* surface = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRenderImageTest, SlicedRotatedAndCroppedSpritesLandOnTheirPixels) {
  auto sheet = MakeSheet();
  std::string error;
  auto atlas = SpriteAtlas::FromLayout(R"({"frames": [
      {"name": "panel", "x": 0, "y": 0, "w": 12, "h": 12,
       "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}},
      {"name": "arrow", "x": 12, "y": 0, "w": 8, "h": 16, "rotated": true}]})",
                                       sheet, &error);
  ASSERT_NE(atlas, nullptr) << error;
  SpriteCollection* collection = SpriteCollection::Register("RenderImageSheet", atlas);

  // 40 x 24 pixels round (28, 32): x 8..48, y 20..44.
  GameObject* panelObject = GameObject::Create("Panel");
  panelObject->transform()->SetPosition({-0.36f, 0, 0});
  Sprite* panel = panelObject->AddComponent<Sprite>();
  ASSERT_TRUE(panel->SetSprite(collection, "panel"));
  panel->type = SpriteType::Sliced;
  panel->dimensions = {40, 24};

  // Turned a quarter counter-clockwise round (73, 32): 16 x 8, its blue top now on the left.
  GameObject* arrowObject = GameObject::Create("Arrow");
  arrowObject->transform()->SetPosition({0.09f, 0, 0});
  arrowObject->transform()->SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(arrowObject->AddComponent<Sprite>()->SetSprite(collection, "arrow"));

  // A white 20 x 20 texture tinted cyan and cut to a circle of radius 10 round (108, 32).
  auto white = std::make_shared<Texture>();
  white->width = white->height = 20;
  white->rgba.assign(20 * 20 * 4, 255);
  GameObject* dotObject = GameObject::Create("Dot");
  dotObject->transform()->SetPosition({0.44f, 0, 0});
  Sprite* dot = dotObject->AddComponent<Sprite>();
  dot->texture = white;
  dot->color = {0, 1, 1, 1};
  dot->circleCrop = true;

  // Drawn as it comes, in as few calls as the textures allow, and from the pixels the software
  // renderer keeps of scaled and tinted quads: the same picture.
  renderer->SetPrescaling(false);
  Texture image = Draw();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_EQ(renderer->LastFrameBatches(), 2) << "the sheet's sprites in one call, the dot in one";
  renderer->SetPrescaling(true);
  Texture prescaled = Draw();
  ASSERT_EQ(prescaled.width, kWidth);
  ASSERT_EQ(prescaled.height, kHeight);
  int unlike = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb a = At(image, x, y), b = At(prescaled, x, y);
      unlike += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
    }
  }
  EXPECT_EQ(unlike, 0) << "pixels unlike the picture drawn without keeping quads";

  struct Probe {
    const char* what;
    int x, y;
    Rgb want;
  };
  const Probe probes[] = {
      {"panel's left border", 10, 32, kRed},
      {"panel's right border", 46, 32, kRed},
      {"panel's top border", 28, 21, kRed},
      {"panel's bottom border", 28, 42, kRed},
      {"panel's stretched middle", 28, 32, kGreen},
      {"panel's middle beside the border", 13, 25, kGreen},
      {"left of the panel", 5, 32, kBlack},
      {"arrow's top, turned left", 68, 32, kBlue},
      {"arrow's bottom, turned right", 78, 32, kYellow},
      {"above the turned arrow", 73, 25, kBlack},
      {"dot's centre", 108, 32, kCyan},
      {"dot near its edge", 108, 24, kCyan},
      {"dot's box corner, cropped away", 99, 23, kBlack},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    Rgb got = At(image, p.x, p.y);
    EXPECT_EQ(got.r, p.want.r);
    EXPECT_EQ(got.g, p.want.g);
    EXPECT_EQ(got.b, p.want.b);
  }

  if (std::getenv("SKYREND_UPDATE_RENDER_IMAGES") != nullptr) {
    ASSERT_TRUE(SavePng(image, kStored)) << "could not write " << kStored;
    std::printf("stored %s\n", kStored.c_str());
  }
  std::shared_ptr<Texture> stored = LoadImageFile(kStored);
  ASSERT_NE(stored, nullptr) << kStored << " is missing: see the top of this file";
  ASSERT_EQ(stored->width, kWidth);
  ASSERT_EQ(stored->height, kHeight);
  // Edges may fall a pixel apart between SDL releases; the shapes may not.
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb a = At(image, x, y), b = At(*stored, x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differing += d > 32 ? 1 : 0;
    }
  }
  EXPECT_LE(differing, kWidth * kHeight / 100) << "pixels unlike the stored picture";
}

// A sheet from an art folder holds only its size until drawn; the renderer reads its pixels then.
TEST_F(SdlRenderImageTest, AFolderSheetIsReadWhenFirstDrawn) {
  SpriteSheetFolder::RegisterAll(BuildPaths::SourceDir() + "/platform/gfx/testdata/art");
  GameObject* object = GameObject::Create("Blue");
  Sprite* sprite = object->AddComponent<Sprite>();
  ASSERT_TRUE(sprite->SetSprite(SpriteCollection::Get("Icons"), "blue"));
  sprite->size = {0.2f, 0.2f};
  sprite->anchor = {0.5f, 0.5f};
  const Texture* sheet = sprite->frame()->texture;
  ASSERT_TRUE(sheet->rgba.empty());

  Texture image = Draw();
  EXPECT_FALSE(sheet->rgba.empty());
  // The frame's pivot sits at its bottom middle: 20 x 20 pixels above (64, 32).
  Rgb seen = At(image, 64, 22);
  EXPECT_EQ(seen.r, 0);
  EXPECT_EQ(seen.b, 255);
}

}  // namespace
}  // namespace platform
