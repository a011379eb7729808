#include "platform/gfx/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/TextFonts.h"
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

}  // namespace
}  // namespace platform
