/*
 * Runs an endless row of popping checkmarks. Build makes them all hidden, Start sets off the first
 * pop, and each pop's completion starts the next, until the component is destroyed and its tween
 * cancelled.
 */
#include "shop/ui/SelectionSlotCheckmarks.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "ui/PanelKit.h"

SelectionSlotCheckmarks* SelectionSlotCheckmarks::Build(platform::GameObject* parent, platform::Vector3 at,
                                                        int count, float width) {
  platform::DeferAwakeScope defer;
  platform::GameObject* go = PanelKit::AddGroup(parent, "Checkmarks", at);
  auto* hint = go->AddComponent<SelectionSlotCheckmarks>();
  // Three marks over a width of 1.2 stand 0.4 apart at -0.4, 0 and 0.4, with their size capped at
  // 0.3. A single mark sits in the middle, and a count of 0 makes none.
  const float step = count > 1 ? width / static_cast<float>(count) : 0;
  const float size = std::min(width / static_cast<float>(std::max(count, 1)), 0.3f);
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step;
    platform::GameObject* mark = PanelKit::AddGroup(go, "Checkmark" + std::to_string(i), {x, 0, 0});
    auto* sprite = mark->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkMark");
    sprite->size = {size, size};
    sprite->showName = false;
    mark->SetActive(false);
    hint->checkmarks.emplace_back(mark);
  }
  return hint;
}

float SelectionSlotCheckmarks::DefaultPop(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Up to 1.25 by a quarter of the pop, back to 1 by half of it, held after.
  if (t < 0.25f) return 1.25f * t / 0.25f;
  // Falls in a straight line from the peak: t = 0.375 gives 1.125.
  if (t < 0.5f) return 1.25f - 0.25f * (t - 0.25f) / 0.25f;
  return 1.0f;
}

void SelectionSlotCheckmarks::Start() { PlayTickAnim(); }

void SelectionSlotCheckmarks::OnDestroy() { platform::TweenService::Instance().Cancel(gameObject()); }

void SelectionSlotCheckmarks::PlayTickAnim() {
  platform::TweenService& tweens = platform::TweenService::Instance();
  // Ends a pop still running, so a call from outside cannot leave two chains going at once.
  tweens.Cancel(gameObject());
  if (checkmarks.empty()) return;
  const int count = static_cast<int>(checkmarks.size());
  // Advances before showing, so with three marks the order is 1, 2, 0. The second remainder brings
  // a negative index back into range: -3 with four marks gives 2.
  tickBoxIndex = ((tickBoxIndex + 1) % count + count) % count;
  for (int i = 0; i < count; ++i) PanelKit::Show(checkmarks[static_cast<size_t>(i)], i == tickBoxIndex);
  platform::Handle<platform::GameObject> mark = checkmarks[static_cast<size_t>(tickBoxIndex)];
  platform::Handle<SelectionSlotCheckmarks> self(this);
  // The floor of 0.01 keeps a zero or negative duration from reaching the tween.
  tweens
      .Value(gameObject(), 0.0f, 1.0f, std::max(animDuration, 0.01f),
             [self, mark](float value) {
               SelectionSlotCheckmarks* hint = self.Get();
               platform::GameObject* go = mark.Get();
               if (hint == nullptr || go == nullptr) return;
               const float scale = hint->popAnim ? hint->popAnim(value) : 1.0f;
               go->transform()->SetLocalScale({scale, scale, 1});
             })
      .SetOnComplete([self] {
        if (SelectionSlotCheckmarks* hint = self.Get()) hint->PlayTickAnim();
      });
}
