/*
 * Runs an endless routine from Start that looks at the list on each frame while it is past its
 * top, and otherwise, or without a list, once per checkInterval.
 */
#include "ui/SnapScrollRectToTopScript.h"

void SnapScrollRectToTopScript::Start() {
  StartRoutine(Watch());
}

platform::Routine SnapScrollRectToTopScript::Watch() {
  while (true) {
    platform::ScrollView* view = rect.Get();
    float position = view ? view->verticalNormalizedPosition() : 0.0f;
    if (view != nullptr && position > 1) {
      platform::Vector2 v = view->velocity();
      // The speed is compared squared, so at rest means below 1e-5.
      if (v.x * v.x + v.y * v.y < 1e-10f && position < threshold) {
        view->SetVerticalNormalizedPosition(1);
      }
      co_await platform::NextFrame{};
    } else {
      co_await platform::WaitForSeconds{checkInterval};
    }
  }
}
