#pragma once
// A rich-text label mirrored into a plain text so that the layout can size a box around it. The
// plain text's font size is the label's final size in tenths, as a whole number.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "ui/RichTextLabel.h"

class ResizableText : public platform::Component {
 public:
  platform::Handle<platform::Label> uiText;
  platform::Handle<RichTextLabel> richText;

  void SetText(const std::string& text);
};
