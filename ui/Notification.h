#pragma once
// One toast: a background and a rich-text message that removes itself after its time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class Notification : public platform::Component {
 public:
  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::Sprite> background;
  // Label width per unit of background width.
  float textScaleSize = 0.0184f;

  float height() const { return height_; }

  virtual void InitWithText(const std::string& message, float destroyTime);
  // Replaces the label text only.
  void SetText(const std::string& message);
  void DestroySoon();
  void RemoveOverflow() { DestroySoon(); }

 protected:
  float height_ = 0;
};
