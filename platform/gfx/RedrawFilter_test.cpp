/*
 * Runs the filter in front of a NullRenderer and counts the frames that reach it. The fixture
 * describes one small frame through its fields, so a case alters a field, draws again and sees
 * whether the filter passed the frame on.
 */
#include "platform/gfx/RedrawFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/Texture.h"

namespace platform {
namespace {

class RedrawFilterTest : public ::testing::Test {
 protected:
  // One frame of a box, a text and a quad, with whatever the case changes in it.
  void Frame(const std::function<void()>& change = nullptr) {
    // Runs before drawing starts, and what it changes stays changed for later calls.
    if (change) change();
    filter.BeginFrame(clear);
    // Drawn first when on, so it shifts the position of each later draw as well as raising the
    // count.
    if (outline) filter.OutlineRect({0, 0, 1, 1}, Color::White());
    filter.FillRect(box, boxColor);
    filter.SetClip(clipRegion);
    filter.DrawText(text, 10, 20, 16, Color::White(), false);
    filter.SetClip(ClipRegion::None());
    TexturedQuad quad;
    quad.texture = texture.get();
    quad.corners = {QuadVertex{0, 0, 0, 0}, {8, 0, 1, 0}, {8, 8, 1, 1}, {0, 8, 0, 1}};
    quad.tint = tint;
    filter.DrawQuad(quad);
    filter.EndFrame();
  }

  // Declared before the filter, which keeps a reference to it.
  NullRenderer window{540, 960};
  RedrawFilter filter{window};
  Color clear = Color::Black();
  PixelRect box{1, 2, 3, 4};
  Color boxColor = Color::White();
  ClipRegion clipRegion = ClipRegion::Rect({0, 0, 100, 100});
  std::string text = "gold";
  bool outline = false;
  Color tint = Color::White();
  std::shared_ptr<Texture> texture = std::make_shared<Texture>();
};

TEST_F(RedrawFilterTest, AStillFrameIsKeptBackAndTheShownOneStays) {
  Frame();
  ASSERT_EQ(window.FramesDrawn(), 1);
  // A copy, because Commands returns a reference to the window's own list, which later frames
  // would overwrite.
  const std::vector<DrawCommand> shown = window.Commands();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].clip, clipRegion) << "each draw is passed on under its own clip";
  EXPECT_EQ(shown[1].text, "gold");
  Frame();
  Frame();
  // Three frames went in: the first was passed on and the two repeats were held back.
  EXPECT_EQ(window.FramesDrawn(), 1);
  EXPECT_EQ(filter.framesSkipped(), 2);
  EXPECT_EQ(window.Commands().size(), shown.size());
}

TEST_F(RedrawFilterTest, AnyChangeInTheFrameDrawsIt) {
  // The changes add up, as each case starts from the frame the one before it left. The last one
  // alters no draw, so only the request itself can bring the frame through.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"the clear colour", [&] { clear = Color::White(); }},
      {"a box moves", [&] { box.x += 0.5f; }},
      {"a box's colour", [&] { boxColor = Color::Black(); }},
      {"a text", [&] { text = "gems"; }},
      {"a clip", [&] { clipRegion = ClipRegion::Circle(5, 5, 5); }},
      {"a quad's tint",
       [&] {
         tint = Color{1, 1, 1, 0.5f};
       }},
      {"a quad's texture", [&] { texture = std::make_shared<Texture>(); }},
      {"one draw more", [&] { outline = true; }},
      {"a redraw asked", [&] { filter.Invalidate(); }},
  };
  Frame();
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    const int before = window.FramesDrawn();
    Frame(change);
    EXPECT_EQ(window.FramesDrawn(), before + 1);
    // Without a change the field keeps its new value, so this frame equals the one just shown.
    Frame();
    EXPECT_EQ(window.FramesDrawn(), before + 1) << "and the same frame again is kept back";
  }
}

TEST_F(RedrawFilterTest, TextIsMeasuredByTheWindowsRenderer) {
  // No measure is set on the window, so both calls give the estimate: 8 code points at size 20
  // make 88 by 20.
  const TextSize direct = window.MeasureText("level 12", 20, true);
  const TextSize through = filter.MeasureText("level 12", 20, true);
  EXPECT_EQ(through.width, direct.width);
  EXPECT_EQ(through.height, direct.height);
}

}  // namespace
}  // namespace platform
