#pragma once
// Headless renderer: draws nothing and keeps the last frame's draw list so tests can see what a
// scene would show, where, with which texels and under which clip.
#include <vector>

#include "platform/gfx/Renderer.h"

namespace platform {

struct DrawCommand {
  enum class Kind { Fill, Outline, Text, Quad };
  Kind kind = Kind::Fill;
  PixelRect rect;  // a quad's: the box around its corners
  Color color;     // a quad's: its tint
  std::string text;
  float pixelSize = 0;
  bool bold = false;
  // Quads only.
  const Texture* texture = nullptr;
  PixelRect source;
  std::array<QuadVertex, 4> corners{};
  ClipRegion clip;
  // What drew it, for the frame's lifetime only (see Renderer::SetSource).
  const Drawable* drawable = nullptr;
  const Camera* camera = nullptr;
  // Index within the frame of the batch a real renderer would draw this in: quads and fills
  // share one while the texture stays the same; text and outlines stand alone.
  int batch = 0;
};

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  void BeginFrame(const Color& clear) override;
  void FillRect(const PixelRect& rect, const Color& color) override;
  void OutlineRect(const PixelRect& rect, const Color& color) override;
  void DrawText(std::string_view utf8, float x, float y, float pixelSize, const Color& color,
                bool bold) override;
  TextSize MeasureText(std::string_view utf8, float pixelSize, bool bold) override;
  void DrawQuad(const TexturedQuad& quad) override;
  void EndFrame() override;

  // Commands of the frame being drawn, or of the last finished frame between frames.
  const std::vector<DrawCommand>& Commands() const { return inFrame_ ? current_ : lastFrame_; }
  const Color& ClearColor() const { return clear_; }
  int FramesDrawn() const { return framesDrawn_; }
  // Batches of the same frame as Commands().
  int BatchCount() const;
  // True when some text command of the last frame contains the text.
  bool DrewText(std::string_view text) const;
  // Text is measured with the estimate unless given the measure the labels lay out with, so
  // that a check compares a text's drawn extent with the box it was fitted to.
  using MeasureFn = TextSize (*)(std::string_view utf8, float pixelSize, bool bold);
  void SetMeasure(MeasureFn measure) { measure_ = measure; }

 private:
  DrawCommand& Add(DrawCommand::Kind kind, bool batchable, const Texture* texture);

  int width_;
  int height_;
  bool inFrame_ = false;
  int framesDrawn_ = 0;
  MeasureFn measure_ = nullptr;
  Color clear_;
  std::vector<DrawCommand> current_;
  std::vector<DrawCommand> lastFrame_;
};

}  // namespace platform
