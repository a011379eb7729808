/*
 * Builds the parts that reveal screens are made of and changes them afterwards. A builder creates
 * a named child object, places it by local position, adds one component and hands back a raw
 * pointer to it. The helpers that change a part accept one that is gone and then do nothing. This
 * code remembers nothing between calls.
 */
#include "rewards/ui/RevealKit.h"

#include <random>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolCollections.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Label.h"
#include "ui/RichTextLabel.h"

namespace RevealKit {

using platform::GameObject;

GameObject* Child(GameObject* parent, const std::string& name, platform::Vector3 local) {
  GameObject* child = GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(local);
  return child;
}

platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 local,
                            platform::Vector2 size, const char* frame, platform::Color tint,
                            const char* collection) {
  GameObject* go = Child(parent, name, local);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection ? collection : kCollection), frame);
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = kSortingOrder;
  return sprite;
}

RichTextLabel* AddText(GameObject* parent, const std::string& name, platform::Vector3 local,
                       platform::Vector2 size, float fontSize) {
  GameObject* go = Child(parent, name, local);
  auto* text = go->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = size;
  label->fontSize = fontSize;
  label->sortingOrder = kSortingOrder;
  return text;
}

void Tint(RichTextLabel* label, const platform::Color& color) {
  if (label) label->label()->color = color;
}

void SetText(RichTextLabel* label, const std::string& text) {
  if (!label) return;
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // The model sets the font along with the text; with no model the text still shows, in whatever
    // font the label has.
    texts->SetFontAndText(label, text, false);
  } else {
    label->SetText(text);
  }
}

void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  SetText(label.Get(), text);
}

void Burst(GameObject* ring, float seconds) {
  if (!ring) return;
  auto& tweens = platform::TweenService::Instance();
  // Size and alpha are put back first, so a ring that has already grown and faded can burst again:
  // scale 0.5 to 1.6, alpha 1 to 0.
  ring->transform()->SetLocalScale({0.5f, 0.5f, 1});
  if (auto* s = ring->GetComponent<platform::Sprite>()) s->color.a = 1;
  tweens.Scale(ring, {1.6f, 1.6f, 1}, seconds).ReplaceRunning(false);
  tweens.Alpha(ring, 0, seconds).ReplaceRunning(false);
}

void SetFrame(const platform::Handle<platform::Sprite>& sprite, const char* frame) {
  if (platform::Sprite* s = sprite.Get(); s && s->collection()) s->SetSprite(frame);
}

float Uniform(float lo, float hi) {
  // The standard distribution needs lo to be no greater than hi.
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

}  // namespace RevealKit
