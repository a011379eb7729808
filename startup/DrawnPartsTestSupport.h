#pragma once
// What the parts of a screen draw, for tests of where they stand: a frame of the real scenes
// drawn headless, and the commands a part adds to it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/UiLayout.h"

namespace startup_test {

inline bool SameCommand(const platform::DrawCommand& a, const platform::DrawCommand& b) {
  return a.kind == b.kind && a.text == b.text && a.color == b.color && a.rect.x == b.rect.x &&
         a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h;
}

// One frame's commands, in the order they are drawn.
inline std::vector<platform::DrawCommand> DrawFrame() {
  platform::UiLayout::RebuildAll();
  platform::NullRenderer renderer;
  platform::SceneRenderer::Render(renderer);
  return renderer.Commands();
}

// The places in `frame` of the commands that `without`, a frame drawn with less, lacks.
inline std::vector<size_t> Gone(const std::vector<platform::DrawCommand>& frame,
                                const std::vector<platform::DrawCommand>& without) {
  std::vector<bool> kept(frame.size(), false);
  for (const platform::DrawCommand& still : without) {
    for (size_t i = 0; i < frame.size(); ++i) {
      if (!kept[i] && SameCommand(frame[i], still)) {
        kept[i] = true;
        break;
      }
    }
  }
  std::vector<size_t> at;
  for (size_t i = 0; i < frame.size(); ++i)
    if (!kept[i]) at.push_back(i);
  return at;
}

// The places in `frame` of what `part` draws: the commands that go when it is switched off.
inline std::vector<size_t> DrawnAt(platform::GameObject* part,
                                   const std::vector<platform::DrawCommand>& frame) {
  part->SetActive(false);
  const std::vector<platform::DrawCommand> without = DrawFrame();
  part->SetActive(true);
  return Gone(frame, without);
}

// The same for one drawable of an object.
inline std::vector<size_t> DrawnAt(platform::Drawable* part,
                                   const std::vector<platform::DrawCommand>& frame) {
  part->SetEnabled(false);
  const std::vector<platform::DrawCommand> without = DrawFrame();
  part->SetEnabled(true);
  return Gone(frame, without);
}

inline std::vector<platform::DrawCommand> DrawnBy(platform::GameObject* part) {
  const std::vector<platform::DrawCommand> frame = DrawFrame();
  std::vector<platform::DrawCommand> drawn;
  for (size_t i : DrawnAt(part, frame)) drawn.push_back(frame[i]);
  return drawn;
}

// The object of a handle's component, or null.
template <typename T>
platform::GameObject* PartOf(const platform::Handle<T>& handle) {
  return handle.Get() ? handle->gameObject() : nullptr;
}

inline bool Overlap(const platform::PixelRect& a, const platform::PixelRect& b, float slack) {
  return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
         b.y + slack < a.y + a.h;
}

inline std::string Describe(const platform::DrawCommand& c) {
  return (c.text.empty() ? std::string("a box") : "\"" + c.text + "\"") + " at " +
         std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " " +
         std::to_string(c.rect.w) + "x" + std::to_string(c.rect.h);
}

}  // namespace startup_test
