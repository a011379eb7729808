#include "ui/Notification.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "ui/PanelTemplates.h"

void Notification::InitWithText(const std::string& message, float destroyTime) {
  RichTextLabel* label = text.Get();
  if (label != nullptr) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFont(label, false, true);
    }
    label->SetText(message);
  }
  Invoke("DestroySoon", destroyTime, [this] { DestroySoon(); });
  platform::Sprite* bg = background.Get();
  if (bg == nullptr) return;
  // A sliced background is sized in pixels (the label box follows its width); a simple one
  // in HUD units.
  platform::Vector3 scale = bg->transform()->localScale();
  float width = bg->LocalSize().x * scale.x;
  height_ = bg->LocalSize().y * scale.y;
  if (bg->type == platform::SpriteType::Sliced) width = bg->dimensions.x * textScaleSize;
  if (label == nullptr) return;
  // Within the frame's straight middle (its rounded ends take about its height), a long message
  // on two lines in a smaller size rather than past the frame.
  platform::Label* box = label->label();
  box->size = {std::max(width - height_ * 0.9f, width * 0.6f), height_ * 0.7f};
  PanelTemplates::ShrinkToFit(box, 0.15f);
}

void Notification::SetText(const std::string& message) {
  if (RichTextLabel* label = text.Get()) label->SetText(message);
}

void Notification::DestroySoon() {
  platform::GameObject::Destroy(gameObject());
}
