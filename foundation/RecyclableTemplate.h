#pragma once
// What the two pools share: cloning the template off screen and naming clones by count.
// A template is a registered object template path ("Prefabs/...").
#include <string>
#include <string_view>

#include "foundation/Recyclable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace RecyclableTemplate {

// The template's name: the last segment of its path ("Prefabs/Coin" is Coin).
std::string Name(std::string_view path);

// A clone of the template at the off-screen position with no rotation; none (logged) when the
// template is unknown.
platform::GameObject* CloneOffScreen(const std::string& path);

// With a container the clone becomes its child, named after the template plus `counter`, and
// the counter rises. The clone is recycled before it is returned; none when the template is
// unknown or lacks a T.
template <typename T>
T* Clone(const std::string& path, platform::GameObject* container, int& counter) {
  platform::GameObject* clone = CloneOffScreen(path);
  if (!clone) return nullptr;
  T* item = clone->GetComponent<T>();
  if (!item) {
    platform::LogError("Pool", "Template " + path + " has no component of the pooled type");
    platform::GameObject::Destroy(clone);
    return nullptr;
  }
  if (container) {
    clone->transform()->SetParent(container->transform(), true);
    clone->SetName(Name(path) + std::to_string(counter++));
  }
  item->Recycle();
  return item;
}

}  // namespace RecyclableTemplate
