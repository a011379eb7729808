// What sprites put in the draw list: positions, texels, tints, batches and clips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/Label.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

std::shared_ptr<Texture> MakeTexture(int w, int h) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return t;
}

// 100 pixels a unit; the world origin is pixel (270, 480).
class SpriteDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }

  // A sheet of 64 x 32 texels: a sliced panel, a plain icon and a frame stored turned.
  SpriteCollection* Sheet() {
    sheetTexture = MakeTexture(64, 32);
    std::string error;
    auto atlas = SpriteAtlas::FromLayout(R"({"size": [64, 32], "frames": [
        {"name": "panel", "x": 0, "y": 0, "w": 32, "h": 32,
         "border": {"left": 8, "right": 4, "top": 6, "bottom": 10}},
        {"name": "icon", "x": 32, "y": 16, "w": 8, "h": 16, "pivot": [0, 0]},
        {"name": "arrow", "x": 40, "y": 0, "w": 16, "h": 24, "rotated": true}]})",
                                         sheetTexture, &error);
    EXPECT_NE(atlas, nullptr) << error;
    return SpriteCollection::Register("TestSheet", atlas);
  }

  Sprite* Add(const char* frame, Vector3 position = {}) {
    GameObject* go = GameObject::Create(frame);
    go->transform()->SetPosition(position);
    Sprite* s = go->AddComponent<Sprite>();
    EXPECT_TRUE(s->SetSprite(sheet, frame));
    return s;
  }

  std::vector<DrawCommand> Quads() {
    SceneRenderer::Render(renderer);
    std::vector<DrawCommand> quads;
    for (const DrawCommand& c : renderer.Commands()) {
      if (c.kind == DrawCommand::Kind::Quad) quads.push_back(c);
    }
    return quads;
  }

  static void ExpectRect(const PixelRect& got, const PixelRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
    EXPECT_NEAR(got.h, want.h, 1e-3);
  }

  testing_support::HeadlessEngine engine;
  NullRenderer renderer{540, 960};
  std::shared_ptr<Texture> sheetTexture;
  SpriteCollection* sheet = Sheet();
};

TEST_F(SpriteDrawTest, SimpleFrameDrawsItsTexelsAtItsSizeTintedAndScaled) {
  Sprite* icon = Add("icon", {1, 1, 0});
  icon->color = {1, 0.5f, 0.25f, 0.5f};
  icon->scale = {2, 1, 1};
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // The frame's pivot is its lower-left: the box starts at the object's position.
  ExpectRect(quads[0].rect, {370, 364, 16, 16});
  ExpectRect(quads[0].source, {32, 16, 8, 16});
  EXPECT_EQ(quads[0].texture, sheetTexture.get());
  EXPECT_EQ(quads[0].color, (Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(quads[0].corners[0].u, 0.5f);
  EXPECT_FLOAT_EQ(quads[0].corners[0].v, 0.5f);
  EXPECT_FLOAT_EQ(quads[0].corners[2].u, 40 / 64.0f);
  EXPECT_FLOAT_EQ(quads[0].corners[2].v, 1.0f);
  icon->color.a = 0;
  EXPECT_TRUE(Quads().empty()) << "a transparent sprite draws nothing";
}

TEST_F(SpriteDrawTest, IconsInRichTextDrawTheirFrameInProportionOrTheirBoxWithoutArt) {
  InlineSprites::SetCollections({"NoSuchSheet", "TestSheet"});
  Label* label = GameObject::Create("Reward")->AddComponent<Label>();
  label->fontSize = 0.5f;
  label->SetText("<sprite name=icon> 5 <sprite name=missing>");
  engine.Step();
  SceneRenderer::Render(renderer);
  std::vector<DrawCommand> quads, fills;
  for (const DrawCommand& c : renderer.Commands()) {
    if (c.kind == DrawCommand::Kind::Quad) quads.push_back(c);
    if (c.kind == DrawCommand::Kind::Fill) fills.push_back(c);
  }
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, sheetTexture.get());
  ExpectRect(quads[0].source, {32, 16, 8, 16});
  // The 8 x 16 icon keeps its shape inside its run's box.
  EXPECT_NEAR(quads[0].rect.w * 2, quads[0].rect.h, 1e-3);
  ASSERT_EQ(fills.size(), 1u) << "a name without art keeps its tinted box";
  EXPECT_EQ(fills[0].color, Color::FromName("missing"));
  InlineSprites::SetCollections({});
}

// The font draws a string wider than its words measured one by one (rounding at a small size):
// the run after a colour change starts where the string before it really ended, not on it.
TEST_F(SpriteDrawTest, ARunAfterAColourChangeStartsWhereTheStringBeforeItEnded) {
  Label* label = GameObject::Create("Line")->AddComponent<Label>();
  label->fontSize = 0.3f;
  label->size = {5, 1};
  label->alignment = TextAnchor::MiddleLeft;
  label->SetText("goes on from <color=#ffcc00>day 8</color>.");
  auto wider = [](std::string_view text, float pixelSize, bool) {
    TextSize size = EstimateTextSize(text, pixelSize);
    size.width *= 1.25f;
    return size;
  };
  renderer.SetMeasure(wider);
  engine.Step();
  SceneRenderer::Render(renderer);
  std::vector<DrawCommand> texts;
  for (const DrawCommand& c : renderer.Commands()) {
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c);
  }
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "goes on from ");
  EXPECT_EQ(texts[1].text, "day 8");
  for (size_t i = 1; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].text);
    const float end = texts[i - 1].rect.x + wider(texts[i - 1].text, texts[i - 1].pixelSize, false).width;
    EXPECT_NEAR(texts[i].rect.x, end, 0.5f);
  }
  renderer.SetMeasure(nullptr);
}

TEST_F(SpriteDrawTest, RotationTurnsTheQuadAboutThePivotAndFlipsMirrorAboutIt) {
  Sprite* icon = Add("icon");
  icon->transform()->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Unturned, the 8 x 16 pixel box would go right and up from the pivot at (270, 480); a
  // quarter turn sends its width up and its height left.
  const auto& c = quads[0].corners;
  EXPECT_NEAR(c[3].x, 270, 1e-3);  // lower-left: the pivot stays put
  EXPECT_NEAR(c[3].y, 480, 1e-3);
  EXPECT_NEAR(c[2].x, 270, 1e-3);  // lower-right: 8 px up
  EXPECT_NEAR(c[2].y, 472, 1e-3);
  EXPECT_NEAR(c[0].x, 254, 1e-3);  // upper-left: 16 px left
  EXPECT_NEAR(c[0].y, 480, 1e-3);

  icon->transform()->SetLocalEulerAngles({});
  icon->flipX = true;
  quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  ExpectRect(quads[0].rect, {262, 464, 8, 16});
  // The texel that was at the left edge is now at the right one.
  EXPECT_NEAR(quads[0].corners[0].x, 270, 1e-3);
  EXPECT_FLOAT_EQ(quads[0].corners[0].u, 0.5f);
  icon->flipX = false;
  icon->flipY = true;
  ExpectRect(Quads()[0].rect, {270, 480, 8, 16});
}

TEST_F(SpriteDrawTest, SlicedSpriteKeepsItsBordersAndStretchesTheRest) {
  struct Case {
    const char* name;
    Vector2 dimensions;
    std::vector<float> columns;  // pixel edges, left to right
    std::vector<float> rows;     // pixel edges, top to bottom
  };
  const std::vector<Case> cases = {
      // 200 x 100 pixels around (270, 480); borders 8 left, 4 right, 6 top, 10 bottom.
      {"roomy", {200, 100}, {170, 178, 366, 370}, {430, 436, 520, 530}},
      // Narrower than its borders: they shrink alike (8:4 in 6 px) and the middle vanishes.
      {"narrow", {6, 32}, {267, 271, 271, 273}, {464, 470, 486, 496}},
  };
  Sprite* panel = Add("panel");
  panel->type = SpriteType::Sliced;
  const float sourceCols[] = {0, 8, 28, 32}, sourceRows[] = {0, 6, 22, 32};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->dimensions = c.dimensions;
    std::vector<DrawCommand> quads = Quads();
    size_t next = 0;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        float w = c.columns[col + 1] - c.columns[col], h = c.rows[row + 1] - c.rows[row];
        if (w <= 0 || h <= 0) continue;  // a slice of no size is not drawn
        SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
        ASSERT_LT(next, quads.size());
        ExpectRect(quads[next].rect, {c.columns[col], c.rows[row], w, h});
        ExpectRect(quads[next].source,
                   {sourceCols[col], sourceRows[row], sourceCols[col + 1] - sourceCols[col],
                    sourceRows[row + 1] - sourceRows[row]});
        ++next;
      }
    }
    EXPECT_EQ(next, quads.size());
  }
  panel->dimensions = {200, 100};
  panel->fillCenter = false;
  EXPECT_EQ(Quads().size(), 8u);
}

// Each part of a sliced sprite is drawn alone: parts ending and starting within one pixel left a
// seam of what lies behind, so upright parts meet on whole pixels.
TEST_F(SpriteDrawTest, TheSlicesOfAnUprightSpriteMeetOnWholePixels) {
  Sprite* panel = Add("panel", {0.0037f, 0.0061f, 0});
  panel->type = SpriteType::Sliced;
  panel->dimensions = {200.6f, 100.3f};
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 9u);
  for (size_t at = 0; at < quads.size(); ++at) {
    SCOPED_TRACE(at);
    const PixelRect& r = quads[at].rect;
    for (float edge : {r.x, r.y, r.x + r.w, r.y + r.h}) EXPECT_FLOAT_EQ(edge, std::round(edge));
    if (at % 3 != 2) EXPECT_FLOAT_EQ(r.x + r.w, quads[at + 1].rect.x) << "next in the row";
    if (at < 6) EXPECT_FLOAT_EQ(r.y + r.h, quads[at + 3].rect.y) << "next in the column";
  }
}

// A simple sprite that slices its frame keeps its size and draws the frame's borders at their
// texels; a frame without borders draws whole, as without it.
TEST_F(SpriteDrawTest, ASimpleSpriteSlicingItsFrameKeepsItsSizeAndItsBorders) {
  Sprite* panel = Add("panel");
  panel->size = {2, 1};
  ASSERT_EQ(Quads().size(), 1u) << "stretched whole";
  panel->sliceFrame = true;
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 9u);
  ExpectRect(quads[0].rect, {170, 430, 8, 6});
  ExpectRect(quads[8].rect, {366, 520, 4, 10});
  panel->gameObject()->SetActive(false);
  Sprite* icon = Add("icon");
  icon->size = {0.5f, 0.5f};
  icon->sliceFrame = true;
  ASSERT_EQ(Quads().size(), 1u);
}

TEST_F(SpriteDrawTest, TiledSpriteRepeatsWholeTilesAndCutsTheLastOnes) {
  struct Case {
    const char* frame;
    SpriteType type;
    Vector2 dimensions;
    size_t quads;
    float lastWidth;  // pixels of the bottom-right quad
    float lastHeight;
  };
  const std::vector<Case> cases = {
      {"icon", SpriteType::Tiled, {16, 32}, 4, 8, 16},  // 2 x 2 whole tiles of 8 x 16
      {"icon", SpriteType::Tiled, {20, 20}, 6, 4, 4},   // 3 x 2, the last cut to 4 x 4
      {"icon", SpriteType::Tiled, {8, 16}, 1, 8, 16},   // exactly one
      // Borders stay; the 20 x 16 middle repeats: edges along, centre both ways. 52 x 58
      // pixels leave a 40 x 42 middle: 2 x 3 tiles, the last row 10 px high.
      {"panel", SpriteType::Tiled, {52, 58}, 4 + 2 * 2 + 3 * 2 + 2 * 3, 4, 10},
  };
  Sprite* previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " " + std::to_string(static_cast<int>(c.dimensions.x)) +
                 "x" + std::to_string(static_cast<int>(c.dimensions.y)));
    if (previous != nullptr) GameObject::DestroyImmediate(previous->gameObject());
    Sprite* s = previous = Add(c.frame);
    s->type = c.type;
    s->dimensions = c.dimensions;
    std::vector<DrawCommand> quads = Quads();
    EXPECT_EQ(quads.size(), c.quads);
    if (std::string(c.frame) == "icon") {
      const DrawCommand& last = quads.back();
      EXPECT_NEAR(last.rect.w, c.lastWidth, 1e-3);
      EXPECT_NEAR(last.rect.h, c.lastHeight, 1e-3);
      // A cut tile shows the top-left part of the frame, not all of it squeezed.
      EXPECT_NEAR(last.source.w, c.lastWidth, 1e-3);
      EXPECT_NEAR(last.source.h, c.lastHeight, 1e-3);
      EXPECT_NEAR(last.source.x, 32, 1e-3);
    } else {
      float area = 0;
      for (const DrawCommand& q : quads) area += q.rect.w * q.rect.h;
      EXPECT_NEAR(area, c.dimensions.x * c.dimensions.y, 1e-2) << "tiles cover it once";
      float smallestMiddleRow = 1e9f;
      for (const DrawCommand& q : quads) {
        if (q.source.y >= 6 && q.source.y < 22)
          smallestMiddleRow = std::min(smallestMiddleRow, q.rect.h);
      }
      EXPECT_NEAR(smallestMiddleRow, c.lastHeight, 1e-3);
    }
  }
}

TEST_F(SpriteDrawTest, HorizontalAndVerticalFillsCropFromTheirOrigin) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    PixelRect rect;    // of a 32 x 32 pixel box at (254, 464)
    PixelRect source;  // texels of the panel frame
  };
  const std::vector<Case> cases = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {254, 464, 8, 32}, {0, 0, 8, 32}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {278, 464, 8, 32}, {24, 0, 8, 32}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.75f, {254, 472, 32, 24}, {0, 8, 32, 24}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {254, 464, 32, 16}, {0, 0, 32, 16}},
      {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {254, 464, 32, 32}, {0, 0, 32, 32}},
  };
  Sprite* bar = Add("panel");
  bar->type = SpriteType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" +
                 std::to_string(static_cast<int>(c.origin)) + " at " + std::to_string(c.amount));
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = c.amount;
    std::vector<DrawCommand> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, c.rect);
    ExpectRect(quads[0].source, c.source);
  }
  bar->fillAmount = 0;
  EXPECT_TRUE(Quads().empty());
}

// Area of a quad's polygon (a triangle repeats a corner).
float DrawnArea(const DrawCommand& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& p = q.corners[i];
    const QuadVertex& n = q.corners[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

TEST_F(SpriteDrawTest, RadialFillSweepsFromItsOriginInItsDirection) {
  struct Case {
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;  // share of the 32 x 32 box
    // Where the filled part lies against the centre (270, 480): -1 left/above, +1 right/below.
    int side;
    bool horizontalSide;
  };
  const std::vector<Case> cases = {
      {FillOrigin::Bottom, true, 0.5f, 0.5f, -1, true},     // on screen: bottom, left, top
      {FillOrigin::Bottom, false, 0.5f, 0.5f, +1, true},    // bottom, right, top
      {FillOrigin::Left, true, 0.5f, 0.5f, -1, false},      // left, top, right
      {FillOrigin::Top, true, 0.25f, 0.25f, +1, true},      // the upper-right quarter
      {FillOrigin::Right, true, 0.125f, 0.125f, +1, true},  // to the lower-right corner
      {FillOrigin::Bottom, true, 0.75f, 0.75f, 0, true},
  };
  Sprite* dial = Add("panel");
  dial->type = SpriteType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw " : " ccw ") +
                 std::to_string(c.amount));
    dial->fillOrigin = c.origin;
    dial->fillClockwise = c.clockwise;
    dial->fillAmount = c.amount;
    float area = 0;
    for (const DrawCommand& q : Quads()) {
      area += DrawnArea(q);
      for (const QuadVertex& v : q.corners) {
        float offset = c.horizontalSide ? v.x - 270 : v.y - 480;
        if (c.side != 0) {
          EXPECT_GE(offset * c.side, -1e-3);
        }
        // Texture coordinates follow the corners: x 254..286 is u 0..0.5.
        EXPECT_NEAR(v.u, (v.x - 254) / 32 * 0.5f, 1e-4);
        EXPECT_NEAR(v.v, (v.y - 464) / 32, 1e-4);
      }
    }
    EXPECT_NEAR(area, c.area * 32 * 32, 0.5f);
  }
  dial->fillAmount = 1;
  EXPECT_EQ(Quads().size(), 1u) << "a full dial is one plain quad";
}

TEST_F(SpriteDrawTest, RotatedSheetFrameSamplesItsTurnedTexels) {
  Add("arrow");
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Drawn 16 x 24 as the layout says, from 24 x 16 texels at (40, 0) of the sheet.
  ExpectRect(quads[0].rect, {262, 468, 16, 24});
  ExpectRect(quads[0].source, {40, 0, 24, 16});
  // Turned clockwise in the sheet: the drawn top-left is the sheet region's top-right, and
  // the drawn top edge runs down the region's right side.
  const float u0 = 40 / 64.0f, u1 = 1.0f, v0 = 0.0f, v1 = 0.5f;
  const float want[4][2] = {{u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(quads[0].corners[i].u, want[i][0]);
    EXPECT_FLOAT_EQ(quads[0].corners[i].v, want[i][1]);
  }
}

TEST_F(SpriteDrawTest, DrawsKeepSortingOrderAndBatchRunsOfOneTexture) {
  auto other = MakeTexture(4, 4);
  auto addTexture = [&](const char* name, std::shared_ptr<Texture> t, int order) {
    GameObject* go = GameObject::Create(name);
    Sprite* s = go->AddComponent<Sprite>();
    s->texture = t;
    s->sortingOrder = order;
    return s;
  };
  Add("icon")->sortingOrder = 2;
  Add("panel")->sortingOrder = 0;
  addTexture("loose", other, 1);
  Add("arrow")->sortingOrder = 0;
  Add("icon")->sortingOrder = 2;
  GameObject::Create("nameless")->AddComponent<Sprite>()->sortingOrder = 3;  // a stand-in box
  std::vector<DrawCommand> quads = Quads();
  ASSERT_EQ(quads.size(), 5u);
  std::vector<const Texture*> textures;
  std::vector<int> batches;
  for (const DrawCommand& q : quads) {
    textures.push_back(q.texture);
    batches.push_back(q.batch);
  }
  const Texture* s = sheetTexture.get();
  EXPECT_EQ(textures, (std::vector<const Texture*>{s, s, other.get(), s, s}));
  EXPECT_EQ(batches, (std::vector<int>{0, 0, 1, 2, 2}));
  // The stand-in's fill and name follow in batches of their own.
  EXPECT_EQ(renderer.BatchCount(), 5);
}

TEST(SpriteAtlasTest, LayoutsThatCannotBeDrawnAreRefusedWithTheReason) {
  struct Case {
    const char* layout;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8}] )", "parse"},
      {R"({"sprites": []})", "no \"frames\""},
      {R"({"frames": [{"x": 0, "y": 0, "w": 8, "h": 8}]})", "no name"},
      {R"({"frames": [{"name": "a", "x": 10, "y": 0, "w": 8, "h": 8}]})", "outside"},
      // Turned, 4 x 12 takes 12 x 4 texels: too wide for the 16 x 16 sheet from x = 8.
      {R"({"frames": [{"name": "a", "x": 8, "y": 0, "w": 4, "h": 12, "rotated": true}]})",
       "outside"},
      {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8,
           "border": {"left": 5, "right": 4}}]})",
       "border wider"},
      {R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8},
                      {"name": "a", "x": 8, "y": 8, "w": 8, "h": 8}]})",
       "twice"},
      {R"({"frames": [{"name": "a", "x": "0", "y": 0, "w": 8, "h": 8}]})", "not a number"},
      {R"({"size": [32, 16], "frames": []})", "size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    std::string error;
    EXPECT_EQ(SpriteAtlas::FromLayout(c.layout, MakeTexture(16, 16), &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  auto ok = SpriteAtlas::FromLayout(
      R"({"frames": [{"name": "a", "x": 4, "y": 0, "w": 4, "h": 12, "rotated": true}]})",
      MakeTexture(16, 16), &error);
  ASSERT_NE(ok, nullptr) << error;
  EXPECT_TRUE(ok->Find("a")->rotated);
}

}  // namespace
}  // namespace platform
