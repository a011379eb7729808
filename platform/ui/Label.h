#pragma once
// Rich-text label. Its box is the RectTransform on the object, or `size` around the position
// (a zero side is unbounded). Font sizes are in the object's units (world units here); tags of
// RichText colour, size and decorate runs and place icons.
#include <string>
#include <string_view>

#include "platform/gfx/Drawable.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Label : public Drawable {
 public:
  float fontSize = 0.4f;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = true;
  bool enableAutoSizing = false;
  float fontSizeMin = 0.1f;
  float fontSizeMax = 1.0f;
  LayoutPadding margin;
  Vector2 size{0, 0};

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  // Lays the text out now; an auto-sized label picks its font size here.
  void ForceMeshUpdate();
  // The size the text needs: unwrapped width, and height at the current width, plus margins.
  float preferredWidth();
  float preferredHeight();
  // Size of the laid-out text.
  Vector2 textBounds();
  // The label's box in its own units (width or height 0 when unbounded).
  LayoutRect BoxRect() const;

  void Draw(DrawContext& context) override;

 private:
  const TextLayoutResult& LayoutAt(float fontSize, float wrapWidth);
  float WrapWidth() const;
  void AutoSize();

  std::string text_;
  // Cache of the last layout.
  std::string cachedText_;
  float cachedSize_ = -1;
  float cachedWrap_ = -2;
  bool cachedBold_ = false;
  std::vector<RichTextRun> runs_;
  TextLayoutResult layout_;
  // The unwrapped width of the last text asked for it: a label fitted both ways asks for it
  // and for its wrapped height each frame, and the layout cache above holds only one of them.
  std::string widthText_;
  float widthSize_ = -1;
  bool widthBold_ = false;
  float unwrappedWidth_ = 0;
  // What the last auto-size pass fitted, so an unchanged label is not fitted every frame.
  std::string autoText_;
  LayoutRect autoBox_;
  float autoMin_ = -1, autoMax_ = -1;
  bool autoBold_ = false;
  // A line's words of one run, joined for drawing (kept to reuse its buffer).
  std::string drawRun_;
};

}  // namespace platform
