#pragma once
// Lets localisation drive a widget label: the text goes to the platform::Label on the same
// object; the font asset and line spacing are kept here for the renderer to read.
#include <string>

#include "data/TextLabels.h"
#include "platform/ui/Label.h"

class LabelTextMesh : public TextMeshLabel {
 public:
  void SetText(const std::string& text) override;
  const std::string& GetText() const override;
  void SetFontAsset(const std::string& fontAsset) override { font_ = fontAsset; }
  const std::string& GetFontAsset() const override { return font_; }
  void SetLineSpacing(float lineSpacing) override { lineSpacing_ = lineSpacing; }
  float GetLineSpacing() const override { return lineSpacing_; }

 private:
  std::string font_;
  float lineSpacing_ = 0;
};
