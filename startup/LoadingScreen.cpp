/*
 * Builds the loading screen from plain sprites and labels under a root object, then drives it
 * through handles to the bar's pivot and two labels. Build fills those handles before its first
 * SetFill, because the setters quietly skip a handle that yields null. The headline and progress
 * line are also kept as strings, so they can be read back even when no label is there to show
 * them.
 */
#include "startup/LoadingScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "startup/LoadingTextScript.h"

using namespace platform;

namespace {

constexpr float kBarWidth = 8.0f;

// The name serves twice, as the object's name and as the sprite to draw. Sorting orders run
// backdrop 8, bar 10, fill 11, labels 12.
Sprite* Box(const char* name, GameObject* parent, Vector3 position, Vector2 size, Color tint,
            int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  Sprite* s = go->AddComponent<Sprite>();
  s->SetSprite(name);
  s->size = size;
  s->color = tint;
  s->sortingOrder = order;
  s->showName = false;
  return s;
}

Label* Text(const char* name, GameObject* parent, Vector3 position, float fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  Label* label = go->AddComponent<Label>();
  label->size = {10, 0};
  label->fontSize = fontSize;
  label->sortingOrder = 12;
  return label;
}

}  // namespace

LoadingScreen* LoadingScreen::Build(GameObject* root) {
  Box("loadingSceneBG", root, {0, 0, 5}, {10.8f, 19.2f}, {0.1f, 0.12f, 0.22f, 1}, 8);
  // It is 0.2 larger than the fill both ways, which leaves a rim of 0.1 on every side.
  Box("loadingBarBg", root, {0, -6, 1}, {kBarWidth + 0.2f, 0.6f}, {0.2f, 0.2f, 0.25f, 1}, 10);
  // The fill grows from the bar's left edge: its pivot object sits there.
  GameObject* pivot = GameObject::Create("loadingBarPivot", root);
  pivot->transform()->SetLocalPosition({-kBarWidth / 2, -6, 0});
  // The pivot is at x = -4 and the fill's centre 4 to its right, so at scale 0.5 the fill spans -4
  // to 0.
  Sprite* fill = Box("loadingBarFill", pivot, {kBarWidth / 2, 0, 0}, {kBarWidth, 0.4f},
                     {0.98f, 0.8f, 0.2f, 1}, 11);
  (void)fill;
  auto* screen = root->AddComponent<LoadingScreen>();
  screen->loadingBarFill = Handle<GameObject>(pivot);
  screen->loadingText = Handle<Label>(Text("loadingText", root, {0, -4.8f, 0}, 0.7f));
  screen->progressText = Handle<Label>(Text("progressText", root, {0, -7.2f, 0}, 0.45f));
  Label* word = Text("loadingWord", root, {0, -3.8f, 0}, 0.9f);
  word->gameObject()->AddComponent<LoadingTextScript>()->text = word;
  screen->SetFill(0);
  return screen;
}

// The value becomes the x scale unclamped, so keeping it within 0 to 1 is up to the caller.
void LoadingScreen::SetFill(float progress) {
  if (GameObject* go = loadingBarFill.Get()) go->transform()->SetLocalScale({progress, 1, 1});
}

// Reads the scale back instead of keeping a second copy; 0 if the pivot is gone.
float LoadingScreen::Fill() const {
  GameObject* go = loadingBarFill.Get();
  return go ? go->transform()->localScale().x : 0;
}

void LoadingScreen::SetHeadline(const std::string& text) {
  headline_ = text;
  if (Label* label = loadingText.Get()) label->SetText(text);
}

void LoadingScreen::SetProgressLine(const std::string& text) {
  progressLine_ = text;
  if (Label* label = progressText.Get()) label->SetText(text);
}
