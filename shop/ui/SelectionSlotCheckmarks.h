#pragma once
// The hint that a reward slot still waits for a choice: its checkmarks pop one after the other,
// one shown at a time, for as long as the hint lives. Main thread only.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class SelectionSlotCheckmarks : public platform::Component {
 public:
  float animDuration = 1.0f;
  // The checkmark's scale over one pop, from 0 to 1.
  std::function<float(float)> popAnim = DefaultPop;
  std::vector<platform::Handle<platform::GameObject>> checkmarks;
  int tickBoxIndex = 0;

  // A hint of `count` checkmarks in a row under `parent`, at `at`, `width` wide.
  static SelectionSlotCheckmarks* Build(platform::GameObject* parent, platform::Vector3 at, int count,
                                        float width);
  // Grows past full size and settles back.
  static float DefaultPop(float t);
  // Moves on to the next checkmark and pops it; the next pop follows when this one ends.
  void PlayTickAnim();

 protected:
  void Start() override;
  void OnDestroy() override;
};
