#include "platform/gfx/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gfx/TextFonts.h"
#include "platform/gfx/Texture.h"
#include "platform/sdl/SdlLibrary.h"
#include "testing/LogCapture.h"

namespace platform {
namespace {

// SDL's dummy video driver gives a real renderer without a display.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_F(SdlRendererTest, MissingFontFallsBackToBoxes) {
  testing_support::LogCapture logs;
  SdlRenderer renderer("test", 120, 80, "/nonexistent/font.ttf");
  if (!renderer.IsOpen()) GTEST_SKIP() << "no SDL renderer here";
  EXPECT_FALSE(renderer.HasFont());
  EXPECT_TRUE(logs.Contains("text draws as boxes"));
  renderer.BeginFrame(Color::Black());
  renderer.DrawText("Skyrend", 1, 1, 16, Color::White(), false);
  renderer.FillRect({0, 0, 10, 10}, Color::White());
  renderer.EndFrame();
  TextSize size = renderer.MeasureText("abcd", 20, false);
  EXPECT_FLOAT_EQ(size.width, EstimateTextSize("abcd", 20).width);
}

TEST_F(SdlRendererTest, FontMeasuresText) {
  SdlRenderer renderer("test", 120, 80);
  if (!renderer.IsOpen() || !renderer.HasFont()) GTEST_SKIP() << "no renderer or font here";
  TextSize small = renderer.MeasureText("Skyrend", 16, false);
  TextSize large = renderer.MeasureText("Skyrend", 32, false);
  EXPECT_GT(small.width, 0);
  EXPECT_GT(large.width, small.width * 1.5f);
  renderer.BeginFrame(Color::Black());
  renderer.DrawText("Skyrend", 1, 1, 16, Color::White(), true);
  renderer.EndFrame();
}

// A text with a glyph the renderer's font lacks is drawn with the first fallback that has it;
// plain text keeps the renderer's own font.
TEST_F(SdlRendererTest, ATextItsFontLacksTakesTheFirstFallbackThatHasEveryGlyph) {
  TextFonts::ResetForTesting();
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  SdlRenderer renderer("test", 120, 80, dir + "DejaVuSansMono.ttf");
  if (!renderer.IsOpen() || !renderer.HasFont()) GTEST_SKIP() << "no renderer or font here";
  EXPECT_TRUE(TextFonts::TakesFallbacks());
  const std::string dz = "\u01C4\u01C4\u01C4\u01C4\u01C4\u01C4";  // not in the monospaced face
  const float boxes = renderer.MeasureText(dz, 16, false).width;
  const float plain = renderer.MeasureText("Skyrend", 16, false).width;

  TextFonts::AddFallback(dir + "missing.ttf");
  TextFonts::AddFallback(dir + "DejaVuSans.ttf");
  SdlRenderer withFallback("test", 120, 80, dir + "DejaVuSansMono.ttf");
  ASSERT_TRUE(withFallback.HasFont());
  EXPECT_GT(withFallback.MeasureText(dz, 16, false).width, boxes * 1.5f);
  EXPECT_FLOAT_EQ(withFallback.MeasureText("Skyrend", 16, false).width, plain);
  withFallback.BeginFrame(Color::Black());
  withFallback.DrawText(dz, 1, 1, 16, Color::White(), false);
  withFallback.EndFrame();
  TextFonts::ResetForTesting();
}

// Quads drawn into a surface by the software renderer, which keeps scaled and tinted ones.
class SdlPrescaleTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;

  void SetUp() override {
    const sdl::Core* core = sdl::LoadCore();
    ASSERT_NE(core, nullptr);
    for (SDL_Surface*& s : surfaces) {
      s = core->SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
      ASSERT_NE(s, nullptr) << core->SDL_GetError();
    }
    Open();
    if (!kept->prescaling()) GTEST_SKIP() << "this SDL cannot draw into textures";
    // 16 x 16 texels of every colour and many opacities, none left out by the sampling.
    sheet.width = sheet.height = 16;
    sheet.rgba.resize(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
      sheet.rgba[i * 4 + 0] = static_cast<uint8_t>(i * 37);
      sheet.rgba[i * 4 + 1] = static_cast<uint8_t>(i * 11 + 90);
      sheet.rgba[i * 4 + 2] = static_cast<uint8_t>(255 - i * 5);
      sheet.rgba[i * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 255 : i * 29);
    }
  }
  void TearDown() override {
    kept.reset();
    direct.reset();
    for (SDL_Surface* s : surfaces) {
      if (s != nullptr) sdl::LoadCore()->SDL_FreeSurface(s);
    }
  }

  // Two fresh renderers: one keeps scaled and tinted quads, one does not.
  void Open() {
    kept = std::make_unique<SdlRenderer>(surfaces[0]);
    direct = std::make_unique<SdlRenderer>(surfaces[1]);
    ASSERT_TRUE(kept->IsOpen());
    ASSERT_TRUE(direct->IsOpen());
    direct->SetPrescaling(false);
  }

  static TexturedQuad Quad(const Texture& texture, const PixelRect& r, const Color& tint) {
    TexturedQuad q;
    q.texture = &texture;
    q.corners = {QuadVertex{r.x, r.y, 0, 0}, QuadVertex{r.x + r.w, r.y, 1, 0},
                 QuadVertex{r.x + r.w, r.y + r.h, 1, 1}, QuadVertex{r.x, r.y + r.h, 0, 1}};
    q.tint = tint;
    return q;
  }

  static Texture Frame(SdlRenderer& renderer, const TexturedQuad& quad,
                       const ClipRegion& clip = ClipRegion::None()) {
    renderer.BeginFrame({0.2f, 0.4f, 0.6f, 1});
    renderer.SetClip(clip);
    renderer.DrawQuad(quad);
    renderer.EndFrame();
    Texture out;
    EXPECT_TRUE(renderer.ReadPixels(out));
    return out;
  }

  // The largest difference of a colour channel between two pictures of the same size.
  static int LargestDifference(const Texture& a, const Texture& b) {
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
      largest = std::max(largest, std::abs(int{a.rgba[i]} - int{b.rgba[i]}));
    }
    return largest;
  }

  SDL_Surface* surfaces[2] = {nullptr, nullptr};
  std::unique_ptr<SdlRenderer> kept;
  std::unique_ptr<SdlRenderer> direct;
  Texture sheet;
};

// A kept quad shows what SDL draws without keeping, bar the rounding of the blend, and the
// frames after the first copy exactly those pixels; quads SDL copies fast as they are stay out.
TEST_F(SdlPrescaleTest, KeptQuadsLookAsDrawnDirectly) {
  struct Case {
    const char* what;
    PixelRect rect;
    Color tint;
    bool keeps;
  };
  const Case cases[] = {
      {"halved", {10.5f, 4.25f, 8, 8}, Color::White(), true},
      {"grown to an odd size", {20.7f, 9.6f, 37.3f, 29.9f}, Color::White(), true},
      {"tinted, texel for texel", {40, 8, 16, 16}, {1, 0.5f, 0.25f, 0.8f}, true},
      {"grown and half clear", {3, 30, 40, 30}, {1, 1, 1, 0.5f}, true},
      {"partly off the left and top edges", {-7.6f, -5.2f, 30, 30}, {0.3f, 1, 1, 1}, true},
      {"partly off the right edge", {80.2f, 40, 33, 33}, Color::White(), true},
      {"texel for texel, untinted", {50, 20, 16, 16}, Color::White(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    const TexturedQuad quad = Quad(sheet, c.rect, c.tint);
    const Texture want = Frame(*direct, quad);
    const Texture first = Frame(*kept, quad);
    EXPECT_EQ(kept->PrescaledCount(), c.keeps ? 1 : 0);
    EXPECT_EQ(kept->LastFramePrescaledDraws(), c.keeps ? 1 : 0);
    EXPECT_LE(LargestDifference(first, want), 2);
    const Texture second = Frame(*kept, quad);
    EXPECT_EQ(LargestDifference(second, first), 0);
    EXPECT_EQ(kept->PrescaledCount(), c.keeps ? 1 : 0);
  }
}

// Kept pixels that are an opaque rectangle are copied, not blended: the frame shows what the
// blend shows, the pixels around the quad (the kept texture's spare row and column among them)
// untouched, over a background that is not one colour.
TEST_F(SdlPrescaleTest, OpaqueKeptQuadsShowWhatTheBlendShows) {
  Texture opaque = sheet;
  for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
  opaque.id = TextureId();
  struct Case {
    const char* what;
    PixelRect rect;
    Color tint;
    bool copied;
  };
  const Case cases[] = {
      {"grown at a fractional place", {10.5f, 4.25f, 37.3f, 29.9f}, Color::White(), true},
      {"grown to whole pixels", {20, 10, 48, 32}, Color::White(), true},
      {"shrunk and tinted", {60.7f, 30.2f, 9, 7}, {1, 0.5f, 0.25f, 1}, true},
      {"partly off the left and top edges", {-7.6f, -5.2f, 30, 30}, Color::White(), true},
      {"partly off the right and bottom edges", {80.2f, 40.5f, 33, 33}, Color::White(), true},
      {"tinted half clear", {3, 30, 40, 30}, {1, 1, 1, 0.5f}, false},
  };
  auto frame = [](SdlRenderer& renderer, const TexturedQuad& quad) {
    renderer.BeginFrame({0.2f, 0.4f, 0.6f, 1});
    renderer.FillRect({0, 0, kWidth / 2.0f, kHeight}, {0.9f, 0.1f, 0.3f, 1});
    renderer.FillRect({0, kHeight / 2.0f, kWidth, kHeight / 2.0f}, {0.1f, 0.9f, 0.2f, 0.5f});
    renderer.DrawQuad(quad);
    renderer.EndFrame();
    Texture out;
    EXPECT_TRUE(renderer.ReadPixels(out));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    const TexturedQuad quad = Quad(opaque, c.rect, c.tint);
    const Texture want = frame(*direct, quad);
    const Texture first = frame(*kept, quad);
    EXPECT_EQ(kept->PrescaledCount(), 1);
    EXPECT_EQ(kept->OpaquePrescaledCount(), c.copied ? 1 : 0);
    EXPECT_LE(LargestDifference(first, want), 2);
    EXPECT_EQ(LargestDifference(frame(*kept, quad), first), 0);
  }
}

// The clear of a frame leaves alone what its first, opaque copies cover, and no pixel of the
// frame before shows through anywhere, whatever those copies cover.
TEST_F(SdlPrescaleTest, TheClearSkipsOnlyWhatLeadingOpaqueCopiesCover) {
  Texture opaque = sheet;
  for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
  opaque.id = TextureId();
  struct Case {
    const char* what;
    std::vector<PixelRect> rects;
  };
  const Case cases[] = {
      {"one at a fractional place", {{10.5f, 4.25f, 37.3f, 29.9f}}},
      {"the whole screen", {{-5.5f, -3.2f, kWidth + 10.0f, kHeight + 10.0f}}},
      {"two overlapping", {{0, 0, 60, 40}, {30.7f, 20.2f, 60, 40}}},
      {"two side by side, past the edges", {{-3, -2, 50, 70}, {47, 10, 55, 40}}},
  };
  auto frame = [&](SdlRenderer& renderer, const std::vector<PixelRect>& rects) {
    renderer.BeginFrame({0.2f, 0.4f, 0.6f, 1});
    for (const PixelRect& r : rects) renderer.DrawQuad(Quad(opaque, r, {1, 0.8f, 0.6f, 1}));
    renderer.FillRect({40, 50, 8, 8}, {0.1f, 0.9f, 0.2f, 0.5f});
    renderer.EndFrame();
    Texture out;
    EXPECT_TRUE(renderer.ReadPixels(out));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    for (SdlRenderer* r : {kept.get(), direct.get()}) {  // a bright frame before, to show through
      r->BeginFrame(Color::White());
      r->FillRect({0, 0, kWidth, kHeight}, {1, 1, 0, 1});
      r->EndFrame();
    }
    const Texture want = frame(*direct, c.rects);
    const Texture first = frame(*kept, c.rects);
    EXPECT_EQ(kept->OpaquePrescaledCount(), static_cast<int>(c.rects.size()));
    EXPECT_LE(LargestDifference(first, want), 2);
    EXPECT_EQ(LargestDifference(frame(*kept, c.rects), first), 0);
    EXPECT_EQ(LargestDifference(frame(*kept, {}), frame(*direct, {})), 0) << "nothing drawn";
  }
}

// What lies wholly off the screen leaves the frame as it was and keeps nothing: no upload, no
// kept quad; a quad that reaches onto the screen by a pixel still draws.
TEST_F(SdlPrescaleTest, WhatLiesOffTheScreenIsDropped) {
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* what;
    PixelRect rect;
    bool shows;
  };
  const Case cases[] = {
      {"far to the left", {-50000, 10, 30, 30}, false},
      {"just past the left edge", {-32, 10, 30, 30}, false},
      {"above", {10, -40, 30, 30}, false},
      {"past the right edge", {kWidth + 2.0f, 10, 30, 30}, false},
      {"below", {10, kHeight + 2.0f, 30, 30}, false},
      {"one pixel onto the left edge", {-29, 10, 30, 30}, true},
      {"one pixel onto the bottom edge", {10, kHeight - 1.0f, 30, 30}, true},
  };
  const Texture empty = Frame(*direct, Quad(sheet, {0, 0, 0, 0}, Color::White()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    const TexturedQuad quad = Quad(sheet, c.rect, red);
    const Texture got = Frame(*kept, quad);
    EXPECT_EQ(kept->CachedTextureCount(), c.shows ? 1 : 0);
    EXPECT_EQ(kept->PrescaledCount(), c.shows ? 1 : 0);
    EXPECT_EQ(LargestDifference(got, empty) == 0, !c.shows);
    EXPECT_LE(LargestDifference(got, Frame(*direct, quad)), 2);
  }
}

// A quad the clip cuts samples its texture from where the cut falls: drawn as it comes.
TEST_F(SdlPrescaleTest, AQuadTheClipCutsIsNotKept) {
  const TexturedQuad quad = Quad(sheet, {10, 10, 40, 40}, {1, 0.5f, 0.5f, 1});
  const ClipRegion clip = ClipRegion::Rect({0, 0, 30, 64});
  const Texture want = Frame(*direct, quad, clip);
  const Texture got = Frame(*kept, quad, clip);
  EXPECT_EQ(kept->PrescaledCount(), 0);
  EXPECT_EQ(LargestDifference(got, want), 0);
  const Texture whole = Frame(*kept, quad);  // the same quad unclipped is kept
  EXPECT_EQ(kept->PrescaledCount(), 1);
  EXPECT_LE(LargestDifference(whole, Frame(*direct, quad)), 2);
}

// Each size and tint is kept apart; what is not drawn for a second or so is let go.
TEST_F(SdlPrescaleTest, KeptQuadsNotDrawnForAWhileAreLetGo) {
  const TexturedQuad red = Quad(sheet, {0, 0, 32, 32}, {1, 0, 0, 1});
  const TexturedQuad blue = Quad(sheet, {40, 0, 32, 32}, {0, 0, 1, 1});
  const TexturedQuad smaller = Quad(sheet, {0, 40, 24, 24}, {1, 0, 0, 1});
  auto frame = [&](bool all) {
    kept->BeginFrame(Color::Black());
    kept->DrawQuad(red);
    if (all) {
      kept->DrawQuad(blue);
      kept->DrawQuad(smaller);
    }
    kept->EndFrame();
  };
  frame(true);
  EXPECT_EQ(kept->PrescaledCount(), 3);
  for (int i = 0; i < 300; ++i) frame(false);
  EXPECT_EQ(kept->PrescaledCount(), 1) << "the quad drawn every frame stays";
  frame(true);
  EXPECT_EQ(kept->PrescaledCount(), 3);
  EXPECT_EQ(kept->LastFramePrescaledDraws(), 3);
}

}  // namespace
}  // namespace platform
