#pragma once
// Small builders and helpers the reveal screens share: parts on the reveal layer, showing and
// hiding through handles, and texts in the current language's font.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Sprite;
}
class RichTextLabel;

namespace RevealKit {

// The reveal art; the reveals draw above every panel.
inline constexpr const char* kCollection = "RewardRevealCollection";
inline constexpr int kSortingOrder = 120;

template <typename T>
void Show(const platform::Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject()->SetActive(shown);
}
inline void Show(const platform::Handle<platform::GameObject>& part, bool shown) {
  if (platform::GameObject* p = part.Get()) p->SetActive(shown);
}

platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 local);
// A sprite of `size` world units from `collection` (the reveal art when null).
platform::Sprite* AddSprite(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 local, platform::Vector2 size, const char* frame,
                            platform::Color tint = platform::Color::White(),
                            const char* collection = nullptr);
RichTextLabel* AddText(platform::GameObject* parent, const std::string& name,
                       platform::Vector3 local, platform::Vector2 size, float fontSize);
// Colours a label.
void Tint(RichTextLabel* label, const platform::Color& color);
// Sets the text with the current language's font.
void SetText(RichTextLabel* label, const std::string& text);
void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text);
// A ring grows out from the image and fades: the stand-in for a particle burst.
void Burst(platform::GameObject* ring, float seconds = 0.6f);
// A frame of the sprite's own collection; nothing when it has none.
void SetFrame(const platform::Handle<platform::Sprite>& sprite, const char* frame);
// A number drawn from the game's shared random source, in [lo, hi).
float Uniform(float lo, float hi);

}  // namespace RevealKit
