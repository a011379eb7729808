#pragma once
// What localisation needs of a label, until the widget labels take these roles: a text mesh
// has a font and a line-spacing adjustment; a plain text only shows text. Both are components
// so that a localised text finds the label on its own object.
#include <string>

#include "platform/core/Component.h"

class TextMeshLabel : public platform::Component {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual const std::string& GetText() const = 0;
  // Font assets are named by their resource path ("Font/OpenSans").
  virtual void SetFontAsset(const std::string& fontAsset) = 0;
  virtual const std::string& GetFontAsset() const = 0;
  virtual void SetLineSpacing(float lineSpacing) = 0;
  virtual float GetLineSpacing() const = 0;
};

class PlainTextLabel : public platform::Component {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual const std::string& GetText() const = 0;
};

// Labels that only remember what they were given: the headless game and tests use these.
class MemoryTextMeshLabel : public TextMeshLabel {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  const std::string& GetText() const override { return text_; }
  void SetFontAsset(const std::string& fontAsset) override {
    font_ = fontAsset;
    ++fontAssignments;
  }
  const std::string& GetFontAsset() const override { return font_; }
  void SetLineSpacing(float lineSpacing) override { lineSpacing_ = lineSpacing; }
  float GetLineSpacing() const override { return lineSpacing_; }
  int fontAssignments = 0;

 private:
  std::string text_;
  std::string font_;
  float lineSpacing_ = 0;
};

class MemoryPlainTextLabel : public PlainTextLabel {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  const std::string& GetText() const override { return text_; }

 private:
  std::string text_;
};
