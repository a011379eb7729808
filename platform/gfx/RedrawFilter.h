#pragma once
// In front of a window's renderer: keeps a frame's draws and passes them on only when they
// differ from the frame last passed on, or a redraw was asked (the window was uncovered or
// resized). A still screen then costs neither drawing nor presenting; what is shown is the same.
// Text is measured by the window's renderer, so layouts are the ones it would make.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Renderer.h"

namespace platform {

class RedrawFilter : public Renderer {
 public:
  explicit RedrawFilter(Renderer& target) : target_(target) {}

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void BeginFrame(const Color& clear) override;
  void FillRect(const PixelRect& rect, const Color& color) override;
  void OutlineRect(const PixelRect& rect, const Color& color) override;
  void DrawText(std::string_view utf8, float x, float y, float pixelSize, const Color& color,
                bool bold) override;
  TextSize MeasureText(std::string_view utf8, float pixelSize, bool bold) override;
  void DrawQuad(const TexturedQuad& quad) override;
  void EndFrame() override;

  // The next frame is passed on whatever it holds.
  void Invalidate() { invalid_ = true; }
  // Frames passed on to the window's renderer, and frames kept back as unchanged.
  int64_t framesDrawn() const { return drawn_; }
  int64_t framesSkipped() const { return skipped_; }

 private:
  struct Draw {
    enum class Kind : uint8_t { Fill, Outline, Text, Quad } kind = Kind::Fill;
    bool bold = false;
    ClipRegion clip;
    Color color;
    PixelRect rect;  // a fill's or outline's; a text's x and y, its size in w
    TexturedQuad quad;
    uint64_t textureId = 0;
    std::string text;
    bool operator==(const Draw& o) const;
  };
  Draw& Add(Draw::Kind kind);

  Renderer& target_;
  std::vector<Draw> frame_;
  std::vector<Draw> shown_;
  size_t used_ = 0;  // draws of frame_ in use: the rest keep their strings' room
  size_t shownUsed_ = 0;
  Color clear_;
  Color shownClear_;
  int shownWidth_ = -1;
  int shownHeight_ = -1;
  bool invalid_ = true;
  int64_t drawn_ = 0;
  int64_t skipped_ = 0;
};

}  // namespace platform
