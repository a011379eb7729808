#pragma once
// A row of a scrolling text dialog that grows to the height of its text: 0.1 s after the text
// is set, once the label has laid it out, the row's minimum height becomes the text's height.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/LayoutElement.h"
#include "ui/RichTextLabel.h"

class ExpandingTextListItem : public platform::Component {
 public:
  static constexpr float kLayoutDelay = 0.1f;

  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::LayoutElement> layoutElementScript;

  void SetText(const std::string& value);

 private:
  void UpdateHeight();

  int pending_ = 0;
};
