/*
 * Checks how sprites are fitted, filled, cropped, loaded and compared. The fitting tests build a
 * rectangle with a sprite through the fixture's Framed, add an adjustor through Adjust, and read
 * the resulting scale, dimensions, pivot or collider. The later tests cover the radial fill, both
 * by its rotations and by the quads it draws, the texture corners handed to the circle crop, a
 * background loaded from a temporary resource folder, and sprite specifiers. Tests that replace a
 * shared hook or the resource root put it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/SceneManager.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Resources.h"
#include "server/ImageDownloader.h"
#include "testing/TempDir.h"
#include "ui/CircleCropScript.h"
#include "ui/CircleMask.h"
#include "ui/RectSpriteAdjustor.h"
#include "ui/SlicedSpriteAdjustor.h"
#include "ui/SpriteFromTextureRandomizer.h"
#include "ui/SpriteSpecifier.h"
#include "ui/SpriteUvHooks.h"
#include "ui/TiledSpriteAdjustor.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Sprite;
using platform::SpriteType;
using platform::Vector3;

// Framed returns a sprite that no adjustor touches yet, so a test can still preset its scale,
// anchor or dimensions. Adjust then adds the adjustor under test, and its first fit has run by the
// time it returns.
class SpriteFittingTest : public WidgetTestFixture {
 protected:
  // A root rectangle of `size` world units holding a sprite whose frame is 1 x 1.
  Sprite* Framed(platform::Vector2 size, SpriteType type = SpriteType::Simple,
                 GameObject* parent = nullptr) {
    RectTransform* rt = Rect("Art", parent, size);
    auto* sprite = rt->gameObject()->AddComponent<Sprite>();
    sprite->type = type;
    sprite->SetSprite("avatar_frame");
    return sprite;
  }
  // Adds the adjustor with its settings before it first fits.
  template <typename T, typename SetUp = std::nullptr_t>
  T* Adjust(Sprite* sprite, SetUp setUp = nullptr) {
    // Declared outside the inner block because the adjustor wakes and fits when that block's scope
    // ends, with setUp's values already in place.
    T* fit = nullptr;
    {
      platform::DeferAwakeScope defer;
      fit = sprite->gameObject()->AddComponent<T>();
      // The default argument is a null pointer, which cannot be called, so the call is compiled
      // only when a function was passed.
      if constexpr (!std::is_null_pointer_v<SetUp>) setUp(fit);
    }
    return fit;
  }
  static void ExpectScale(const Sprite* s, Vector3 want) {
    EXPECT_NEAR(s->scale.x, want.x, 1e-5f);
    EXPECT_NEAR(s->scale.y, want.y, 1e-5f);
    EXPECT_NEAR(s->scale.z, want.z, 1e-5f);
  }
};

// A 1 x 1 frame makes the expected scale equal to the rectangle's size when stretched, and to its
// shorter side when the aspect is kept: min(2, 1) = 1 for 2 x 1. Stretching leaves z at 1.
TEST_F(SpriteFittingTest, ScaleFitsTheRectangleWithOrWithoutItsAspect) {
  struct Case {
    const char* name;
    platform::Vector2 rect;
    bool preserveAspect;
    Vector3 scale;
  };
  const Case cases[] = {
      {"2 x 1, keeping the aspect: fits the height", {2, 1}, true, {1, 1, 1}},
      {"2 x 1, stretched", {2, 1}, false, {2, 1, 1}},
      {"1 x 3, keeping the aspect: fits the width", {1, 3}, true, {1, 1, 1}},
      {"0.5 x 4, stretched", {0.5f, 4}, false, {0.5f, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Framed(c.rect);
    Adjust<RectSpriteAdjustor>(
        sprite, [&](RectSpriteAdjustor* f) { f->preserveAspect = c.preserveAspect; });
    ExpectScale(sprite, c.scale);
    // Each case starts without the previous case's object.
    GameObject::DestroyImmediate(sprite->gameObject());
  }
}

// The rectangle is 4 units wide in the world and the frame 1, a ratio of 4; divided by the
// holder's scale of 2 this gives 2. The drawn width is then 1 x 2 x 2 = 4, which fills the
// rectangle.
TEST_F(SpriteFittingTest, ParentScaleIsDividedOut) {
  RectTransform* holder = Rect("Holder", nullptr, {4, 4});
  holder->transform()->SetLocalScale({2, 2, 2});
  Sprite* sprite = Framed({0, 0}, SpriteType::Simple, holder->gameObject());
  auto* rt = sprite->GetComponent<RectTransform>();
  rt->anchorMin = {0.25f, 0.25f};  // 2 x 2 local, 4 x 4 in the world
  rt->anchorMax = {0.75f, 0.75f};
  rt->Apply();
  Adjust<RectSpriteAdjustor>(sprite);
  ExpectScale(sprite, {2, 2, 2});
  EXPECT_NEAR(sprite->WorldSize().x, 4, 1e-5f);
}

// Framed under a parent leaves both anchors on one point. The fit spreads them over the holder, so
// the rectangle becomes 2 x 1 and the kept aspect gives scale 1. The second refresh finds the
// anchors already apart, which is why the warning count stays at 1.
TEST_F(SpriteFittingTest, PointAnchorsAreWarnedOnceAndStretched) {
  RectTransform* holder = Rect("Holder", nullptr, {2, 1});
  Sprite* sprite = Framed({0, 0}, SpriteType::Simple, holder->gameObject());
  // Cleared after the objects are built, so the count covers the fitting alone.
  logs.Clear();
  auto* fit = Adjust<RectSpriteAdjustor>(sprite);
  auto* rt = sprite->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchorMin, (platform::Vector2{0, 0}));
  EXPECT_EQ(rt->anchorMax, (platform::Vector2{1, 1}));
  ExpectScale(sprite, {1, 1, 1});
  fit->RefreshSpriteSize();
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1);
}

TEST_F(SpriteFittingTest, SlicedSpritesCanBeFittedByTheirDimensions) {
  Sprite* sprite = Framed({3, 1}, SpriteType::Sliced);
  // A scale other than 1 shows that fitting by dimensions resets it; otherwise the sprite would be
  // drawn at twice the rectangle's size.
  sprite->scale = {2, 2, 2};
  Adjust<SlicedSpriteAdjustor>(sprite, [](SlicedSpriteAdjustor* f) {
    f->scaleSplicedSprites = false;
    f->preserveAspect = false;
  });
  // The 3 x 1 rectangle at 100 pixels per unit.
  EXPECT_NEAR(sprite->dimensions.x, 300, 1e-3f);
  EXPECT_NEAR(sprite->dimensions.y, 100, 1e-3f);
  ExpectScale(sprite, {1, 1, 1});
  // By scale, a sliced sprite's size is its dimensions at pixelToWorld.
  Sprite* scaled = Framed({3, 1}, SpriteType::Sliced);
  // 150 x 100 pixels are 1.5 x 1 units, so filling 3 x 1 takes a scale of 3 / 1.5 = 2 across and 1
  // up.
  scaled->dimensions = {150, 100};
  Adjust<SlicedSpriteAdjustor>(scaled, [](SlicedSpriteAdjustor* f) { f->preserveAspect = false; });
  ExpectScale(scaled, {2, 1, 1});
}

// preserveAspect is left at its default of true, which cannot be combined with fitting by
// dimensions. The enable step has to switch it off before the first fit, so the dimensions come
// out as the full 300 across.
TEST_F(SpriteFittingTest, UnsupportedSettingsAreWarnedAndCorrected) {
  Sprite* sprite = Framed({3, 1}, SpriteType::Tiled);
  logs.Clear();
  auto* fit = Adjust<TiledSpriteAdjustor>(
      sprite, [](TiledSpriteAdjustor* f) { f->scaleSplicedSprites = false; });
  EXPECT_FALSE(fit->preserveAspect);
  EXPECT_TRUE(
      logs.Contains("This script current doesn't support both scaleSplicedSprites being "
                    "false and preserveAspect being true."));
  EXPECT_NEAR(sprite->dimensions.x, 300, 1e-3f);
  ExpectScale(sprite, {1, 1, 1});  // the tiled adjustor leaves the scale alone
}

// The starting scale of 3 tells an axis that was zeroed from one that was left alone. The generic
// and sliced adjustors zero x and keep y at 3; the tiled one returns before writing anything, so
// both stay at 3.
TEST_F(SpriteFittingTest, ZeroWidthNeverDivides) {
  struct Case {
    const char* name;
    int kind;  // 0 generic, 1 sliced, 2 tiled
    float scaleX;
  };
  for (Case c : {Case{"generic", 0, 0}, Case{"sliced", 1, 0}, Case{"tiled", 2, 3}}) {
    SCOPED_TRACE(c.name);
    // The sliced adjustor gets a simple sprite here, so it measures the frame's size rather than
    // the sprite's dimensions.
    Sprite* sprite = Framed({0, 1}, c.kind == 2 ? SpriteType::Tiled : SpriteType::Simple);
    sprite->scale = {3, 3, 3};
    if (c.kind == 0) Adjust<RectSpriteAdjustor>(sprite);
    if (c.kind == 1) Adjust<SlicedSpriteAdjustor>(sprite);
    if (c.kind == 2) Adjust<TiledSpriteAdjustor>(sprite);
    EXPECT_FLOAT_EQ(sprite->scale.x, c.scaleX);
    EXPECT_FLOAT_EQ(sprite->scale.y, 3);
    // A division by the zero width would show up here as an infinity or a NaN.
    EXPECT_TRUE(std::isfinite(sprite->dimensions.x));
    GameObject::DestroyImmediate(sprite->gameObject());
  }
}

// Anchored at its lower-left corner, the sprite is drawn 2 x 2 with its centre one unit right of
// and above the object. The pivot has to go from 0.5 to 0 on both axes for the rectangle to cover
// it. The sliced adjustor is used because the Rect kind does not set the collider's offset.
TEST_F(SpriteFittingTest, PivotCentresTheRectangleOnTheDrawnSpriteAndColliderFollows) {
  Sprite* sprite = Framed({2, 2});
  sprite->anchor = {0, 0};  // drawn up and to the right of the object's position
  auto* box = sprite->gameObject()->AddComponent<platform::BoxCollider2D>();
  Adjust<SlicedSpriteAdjustor>(sprite);
  auto* rt = sprite->GetComponent<RectTransform>();
  platform::LayoutRect r = rt->WorldRect();
  Vector3 c = sprite->WorldCentre();
  EXPECT_NEAR(r.x + r.width / 2, c.x, 1e-5f);
  EXPECT_NEAR(r.y + r.height / 2, c.y, 1e-5f);
  EXPECT_EQ(box->size, (platform::Vector2{2, 2}));
  platform::LayoutRect local = rt->rect();
  // Half the width of 2 is 1, so the box's centre is the local left edge plus 1.
  EXPECT_NEAR(box->offset.x, local.x + 1, 1e-5f);
}

// Goes through both subscriptions in turn, then checks that a disabled adjustor no longer answers.
TEST_F(SpriteFittingTest, RefitsWhenTheRectangleOrTheSpriteChanges) {
  Sprite* sprite = Framed({2, 1});
  Adjust<RectSpriteAdjustor>(sprite, [](RectSpriteAdjustor* f) { f->preserveAspect = false; });
  auto* rt = sprite->GetComponent<RectTransform>();
  rt->SetSize(4, 1);
  ExpectScale(sprite, {4, 1, 1});
  // Writing the scale directly starts no fit, so a return to 4 x 1 can only come from the sprite
  // change that follows.
  sprite->scale = {9, 9, 9};
  sprite->SetSprite("avatar_frame_gold");
  ExpectScale(sprite, {4, 1, 1});
  sprite->gameObject()->GetComponent<RectSpriteAdjustor>()->SetEnabled(false);
  // Still subscribed, the adjustor would bring the scale down to 1 here.
  rt->SetSize(1, 1);
  ExpectScale(sprite, {4, 1, 1});
}

// Three cases lead to no sprite fit: a sprite without a frame keeps its scale, a Rect adjustor
// without a sprite logs an error with the object's path, and a tiled one without a sprite still
// sizes the collider.
TEST_F(SpriteFittingTest, WithoutAFrameOrASpriteNothingIsFitted) {
  RectTransform* rt = Rect("Blank", nullptr, {2, 1});
  auto* blank = rt->gameObject()->AddComponent<Sprite>();  // no frame yet
  blank->scale = {5, 5, 5};
  Adjust<RectSpriteAdjustor>(blank);
  ExpectScale(blank, {5, 5, 5});
  RectTransform* bare = Rect("Bare", nullptr, {2, 1});
  GameObject::Create("Child", bare->gameObject());
  // The box is added before the adjustor, whose first fit looks it up.
  auto* box = bare->gameObject()->AddComponent<platform::BoxCollider2D>();
  logs.Clear();
  platform::GameObject* lonely = Rect("Lonely", bare->gameObject(), {1, 1})->gameObject();
  lonely->AddComponent<RectSpriteAdjustor>();
  EXPECT_TRUE(logs.Contains("/Bare/Lonely"));
  bare->gameObject()->AddComponent<TiledSpriteAdjustor>();  // no sprite: the collider only
  EXPECT_EQ(box->size, (platform::Vector2{2, 1}));
}

// The right half turns by percent x 360 degrees up to 180, and the left half takes what is beyond:
// 0.75 gives -180 and -(0.75 - 0.5) x 360 = -90. Reversed spin flips the signs. The left icon
// shows only above one half. NaN and negative values count as 0, and 1.5 counts as 1.
TEST_F(SpriteFittingTest, RadialFillTurnsTheHalves) {
  GameObject* ring = GameObject::Create("Cooldown");
  auto* mask = ring->AddComponent<CircleMask>();
  mask->rightMask = GameObject::Create("Right", ring);
  mask->leftMask = GameObject::Create("Left", ring);
  mask->leftIcon = GameObject::Create("LeftHalf", ring);
  struct Case {
    float percent;
    bool reverse;
    float right, left;
    bool leftShown;
  };
  // The order matters, because up to one half the left mask is not turned and keeps the angle of
  // the case before: -180 after 1.5, and 90 after the reversed case.
  const Case cases[] = {
      {0.25f, false, -90, 0, false},   {0.75f, false, -180, -90, true},
      {1.5f, false, -180, -180, true}, {0.4f, false, -144, -180, false},  // left keeps its turn
      {0.75f, true, 180, 90, true},    {NAN, false, 0, 90, false},
      {-2, false, 0, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    mask->reverseSpin = c.reverse;
    mask->SetPercent(c.percent);
    EXPECT_NEAR(mask->rightMask->transform()->eulerAngles().z, c.right, 1e-3f);
    EXPECT_NEAR(mask->leftMask->transform()->eulerAngles().z, c.left, 1e-3f);
    EXPECT_EQ(mask->leftIcon->activeSelf(), c.leftShown);
  }
}

// Whether a window point falls on a drawn quad inside its clip.
bool FillDrawnAt(const std::vector<platform::DrawCommand>& drawn, float x, float y) {
  for (const platform::DrawCommand& c : drawn) {
    if (c.kind != platform::DrawCommand::Kind::Quad) continue;
    // A quad without an active clip counts wherever it is drawn.
    if (c.clip.clips() && !c.clip.Contains(x, y)) continue;
    bool left = false, right = false;  // sides of the four edges the point lies on
    for (int i = 0; i < 4; ++i) {
      const platform::QuadVertex& a = c.corners[i];
      const platform::QuadVertex& b = c.corners[(i + 1) % 4];
      // The sign tells on which side of the edge the point lies. Inside a convex quad the signs
      // agree whichever way its corners run, so turned and mirrored quads work too; a point
      // exactly on an edge gives 0 and counts as inside.
      const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      if (cross > 0) left = true;
      if (cross < 0) right = true;
    }
    if (!(left && right)) return true;
  }
  return false;
}

// Renders the fill and probes it as a viewer would see it, so wrong turns, clips or draw order of
// the halves show up even where the angles look right. A probe must be covered exactly when its
// turn is below the percent: at 0.7 the first three are, and the one at 0.875 is not.
TEST_F(SpriteFittingTest, ABuiltRadialFillDrawsClockwiseFromTheTop) {
  auto texture = std::make_shared<platform::Texture>();
  texture->width = texture->height = 16;
  // Fully opaque white, four bytes per pixel.
  texture->rgba.assign(16 * 16 * 4, 255);
  std::string error;
  auto atlas = platform::SpriteAtlas::FromLayout(
      R"({"frames": [{"name": "disc", "x": 0, "y": 0, "w": 16, "h": 16}]})", texture, &error);
  ASSERT_NE(atlas, nullptr) << error;
  platform::SpriteCollection::Register("FillTestSheet", atlas);
  CircleMask* fill = BuildCircleMask(GameObject::Create("Button"), "Ring", {1, 1, 0},
                                     {"FillTestSheet", "disc", {2, 2}});
  // Probes half way out, at the eighths of a turn clockwise from the top; the ring's centre
  // is window pixel (350, 400).
  const float turns[] = {0.125f, 0.375f, 0.625f, 0.875f};
  platform::NullRenderer renderer{500, 1000};
  // The last value drops from full back to 0.4, so the left half has to disappear again after
  // having been shown.
  for (float percent : {0.0f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f, 0.4f}) {
    SCOPED_TRACE(percent);
    fill->SetPercent(percent);
    platform::SceneRenderer::Render(renderer);
    for (float turn : turns) {
      SCOPED_TRACE(turn);
      const float angle = turn * 2 * static_cast<float>(M_PI);
      // Window y runs downwards, hence the minus before the cosine. At a turn of 0.125 the probe
      // is about (385, 365), up and to the right of the centre.
      EXPECT_EQ(FillDrawnAt(renderer.Commands(), 350 + 50 * std::sin(angle),
                        400 - 50 * std::cos(angle)),
                turn < percent);
    }
  }
}

TEST_F(SpriteFittingTest, SheetFramesGiveTheirTextureCornersAndTheCropFollowsThem) {
  auto texture = std::make_shared<platform::Texture>();
  texture->width = 200;
  texture->height = 100;
  std::string error;
  auto atlas = platform::SpriteAtlas::FromLayout(
      R"({"frames": [
        {"name": "plain", "x": 20, "y": 10, "w": 40, "h": 30},
        {"name": "turned", "x": 100, "y": 0, "w": 40, "h": 30, "rotated": true}]})",
      texture, &error);
  ASSERT_NE(atlas, nullptr) << error;
  platform::SpriteCollection* sheet = platform::SpriteCollection::Register("UvTestSheet", atlas);
  struct Case {
    const char* frame;
    platform::Vector2 lowerLeft, upperRight;
    float centreX, centreY, sizeX, sizeY;
  };
  const Case cases[] = {
      // Texels 20..60 across and 10..40 down from the top.
      {"plain", {0.1f, 0.6f}, {0.3f, 0.9f}, 0.2f, 0.75f, 0.1f, 0.15f},
      // Stored a quarter turn clockwise in texels 100..130 across, 0..40 down: the drawn
      // lower-left corner is the stored top-left.
      {"turned", {0.5f, 1}, {0.65f, 0.6f}, 0.575f, 0.8f, 0.075f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Sprite* sprite = Framed({1, 1});
    ASSERT_TRUE(sprite->SetSprite(sheet, c.frame));
    // For the turned frame the second corner's y is below the first's, 0.6 against 1, so the
    // corners are not ordered by size; the crop's size must still come out positive, at 0.2.
    auto [a, b] = SpriteUvHooks::Get().frameCorners(*sprite);
    EXPECT_NEAR(a.x, c.lowerLeft.x, 1e-6f);
    EXPECT_NEAR(a.y, c.lowerLeft.y, 1e-6f);
    EXPECT_NEAR(b.x, c.upperRight.x, 1e-6f);
    EXPECT_NEAR(b.y, c.upperRight.y, 1e-6f);
    auto* crop = sprite->gameObject()->AddComponent<CircleCropScript>();
    engine.Step(1, dt);
    crop->CropSprite();
    EXPECT_NEAR(*crop->mat->GetFloat("_CenterX"), c.centreX, 1e-6f);
    EXPECT_NEAR(*crop->mat->GetFloat("_CenterY"), c.centreY, 1e-6f);
    EXPECT_NEAR(*crop->mat->GetFloat("_SizeX"), c.sizeX, 1e-6f);
    EXPECT_NEAR(*crop->mat->GetFloat("_SizeY"), c.sizeY, 1e-6f);
  }
  // A whole texture, or no art at all, covers the texture.
  Sprite* plainTexture = Framed({1, 1});
  // The collection is removed so that the directly set texture is the art in use.
  plainTexture->SetCollection(nullptr);
  plainTexture->texture = texture;
  for (Sprite* sprite : {plainTexture, Framed({1, 1})}) {
    auto [a, b] = SpriteUvHooks::Get().frameCorners(*sprite);
    EXPECT_EQ(a, (platform::Vector2{0, 0}));
    EXPECT_EQ(b, (platform::Vector2{1, 1}));
  }
}

// First uses the real corners, where a whole texture gives centre 0.5 and half size 0.5, then a
// stub that returns the upper middle part: x 0.25..0.75 and y 0.5..1 give centre (0.5, 0.75) and
// half sizes of 0.25.
TEST_F(SpriteFittingTest, CircleCropTellsTheShaderWhereTheFrameLies) {
  Sprite* avatar = Framed({1, 1});
  auto* crop = avatar->gameObject()->AddComponent<CircleCropScript>();
  engine.Step(1, dt);
  crop->CropSprite();
  // Stops the test here if no material was made, since the next lines dereference it.
  ASSERT_NE(crop->mat.Get(), nullptr);
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_CenterX"), 0.5f);
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_SizeY"), 0.5f);
  auto saved = SpriteUvHooks::Get();
  SpriteUvHooks::Get().frameCorners = [](const Sprite&) {
    return std::pair{platform::Vector2{0.25f, 0.5f}, platform::Vector2{0.75f, 1}};
  };
  crop->CropSprite();
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_CenterX"), 0.5f);
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_CenterY"), 0.75f);
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_SizeX"), 0.25f);
  EXPECT_FLOAT_EQ(*crop->mat->GetFloat("_SizeY"), 0.25f);
  // The hooks are one shared object, so the stub would otherwise stay in place for the tests that
  // follow.
  SpriteUvHooks::Get() = saved;
}

// The resource root points to a temporary folder with a single picture. Resource paths leave out
// the extension: Backgrounds/sky finds sky.png. A missing texture is logged, while an empty path
// list builds nothing and logs no missing path.
TEST_F(SpriteFittingTest, RandomTextureBuildsTheSpriteAndIsLetGo) {
  testing_support::TempDir dir;
  platform::Resources::SetRoot(dir.path());
  std::filesystem::create_directories(dir.path() / "Backgrounds");
  // A 1 x 1 PNG.
  const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
      0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
      0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // anything loads it.
  std::ofstream(dir.path() / "Backgrounds" / "sky.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png), sizeof png);
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    bool built;
  };
  const Case cases[] = {
      {"one texture", {"Backgrounds/sky"}, true},
      {"missing texture", {"Backgrounds/none"}, false},
      {"no paths", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("Background");
    auto* sprite = go->AddComponent<Sprite>();
    auto* randomizer = go->AddComponent<SpriteFromTextureRandomizer>();
    randomizer->spriteFromTexture = sprite;
    randomizer->resourcePaths = c.paths;
    randomizer->anchor = {0.5f, 0};
    logs.Clear();
    // The randomizer's fields are set after it was added, so its work has to happen in this step
    // and not while it is being added.
    engine.Step(1, dt);
    EXPECT_EQ(sprite->texture != nullptr, c.built);
    if (c.built) {
      // One pixel at 100 pixels per unit.
      EXPECT_FLOAT_EQ(sprite->LocalSize().x, 0.01f);
      EXPECT_EQ(sprite->anchor, (platform::Vector2{0.5f, 0}));
    }
    EXPECT_EQ(logs.Contains("no texture at Backgrounds/none"),
              c.paths == std::vector<std::string>{"Backgrounds/none"});
    // Only the component is destroyed, and the step lets that take effect; the sprite outlives it
    // and must no longer hold the texture.
    GameObject::Destroy(randomizer);
    engine.Step(1, dt);
    EXPECT_EQ(sprite->texture, nullptr);
  }
  platform::Resources::SetRoot(platform::Resources::DefaultRoot());
}

// Equality needs the same collection object and the same id, and two specifiers without a
// collection are equal if their ids are. Hashes are compared for equal pairs only, since unequal
// ones may share a hash.
TEST_F(SpriteFittingTest, SpecifiersCompareByCollectionObjectAndId) {
  platform::SpriteCollection* icons = platform::SpriteCollection::Get("SkillIcons");
  platform::SpriteCollection* other = platform::SpriteCollection::Get("PetIcons");
  SpriteSpecifier a{icons, 3};
  struct Case {
    const char* name;
    SpriteSpecifier b;
    bool equal;
  };
  const Case cases[] = {
      {"same", {icons, 3}, true},
      {"other id", {icons, 4}, false},
      {"other collection", {other, 3}, false},
      {"no collection", {nullptr, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(a == c.b, c.equal);
    EXPECT_EQ(a != c.b, !c.equal);
    EXPECT_EQ(a.Equals(c.b), c.equal);
    if (c.equal) {
      EXPECT_EQ(a.GetHashCode(), c.b.GetHashCode());
    }
  }
  EXPECT_TRUE((SpriteSpecifier{nullptr, 7} == SpriteSpecifier{nullptr, 7}));
  // Without a collection the hash is the id itself.
  EXPECT_EQ((SpriteSpecifier{nullptr, 7}).GetHashCode(), 7);
  // A value of another type is unequal, even a string with the collection's name.
  EXPECT_FALSE(a.Equals(std::string("SkillIcons")));
  EXPECT_EQ(a.ToString(), "Collection: SkillIcons, ID: 3");
  EXPECT_EQ((SpriteSpecifier{nullptr, 2}).ToString(), "Collection: , ID: 2");
}

}  // namespace
