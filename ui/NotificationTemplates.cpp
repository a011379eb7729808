// The toast templates: a framed bar across the top of the screen with the message on it.
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "ui/NotificationCountdown.h"

namespace {

using platform::GameObject;

// T is the toast component to add. It must have `background` and `text` members that accept a
// Sprite and a RichTextLabel, since both are filled in here. The result is null when the root
// cannot be made, and then nothing else is built.
template <typename T>
GameObject* BuildToast(GameObject* parent, const char* name, platform::Color tint) {
  // Opened before the first component is added, so that the toast wakes with its background and
  // text already assigned.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* toast = root->AddComponent<T>();
  GameObject* back = GameObject::Create("Background", root);
  auto* sprite = back->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "toastFrame");
  sprite->size = {5.4f, 0.8f};
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = 500;
  toast->background = sprite;
  GameObject* text = GameObject::Create("Text", root);
  text->transform()->SetLocalPosition({0, 0, -0.1f});
  auto* label = text->AddComponent<RichTextLabel>();
  label->label()->fontSize = 0.26f;
  // One above the frame's 500, so the message draws over the frame.
  label->label()->sortingOrder = 501;
  toast->text = label;
  return root;
}

const platform::TemplateRegistration kToast("Prefabs/Notification", [](GameObject* parent) {
  return BuildToast<Notification>(parent, "Notification", platform::Color::White());
});
const platform::TemplateRegistration kCountdown("Prefabs/NotificationCountdown",
                                                [](GameObject* parent) {
                                                  // The same build with another component and a warmer
                                                  // tint: red stays full while green falls to 0.8 and
                                                  // blue to 0.7.
                                                  return BuildToast<NotificationCountdown>(
                                                      parent, "NotificationCountdown",
                                                      {1, 0.8f, 0.7f, 1});
                                                });

}  // namespace
