#pragma once
// The rich-text label of panels and toasts: the localisation layer's text-mesh label on top of
// the engine's drawn Label on the same object, so localised texts and fonts reach the screen.
#include <string>

#include "data/TextLabels.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

class RichTextLabel : public TextMeshLabel {
 public:
  void SetText(const std::string& text) override;
  const std::string& GetText() const override { return text_; }
  void SetFontAsset(const std::string& fontAsset) override { font_ = fontAsset; }
  const std::string& GetFontAsset() const override { return font_; }
  void SetLineSpacing(float lineSpacing) override { lineSpacing_ = lineSpacing; }
  float GetLineSpacing() const override { return lineSpacing_; }

  // The drawn label, created on first use.
  platform::Label* label();

 private:
  std::string text_;
  std::string font_;
  // The drawn label found last, by id: a destroyed one is never read, and a label dying is
  // looked up again.
  platform::Handle<platform::Label> drawn_;
  float lineSpacing_ = 0;
};
