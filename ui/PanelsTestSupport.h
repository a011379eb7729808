#pragma once
// The panel manager of a panel test: made fresh in the set-up, and in the tear-down every panel
// still open closed at once, so that no panel of one test is left for the next.
#include <vector>

#include "platform/core/GameObject.h"
#include "ui/PanelModel.h"

namespace panels_test {

// A fresh manager, with no panel listed from before.
inline PanelModel* MakePanelModel() {
  PanelModel::allPanels().clear();
  return platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
}

// Every listed panel still there destroyed at once, and the list emptied; the manager stays.
inline void CloseOpenPanels() {
  for (const auto& entry : std::vector(PanelModel::allPanels())) {
    if (PanelScript* open = entry.Get()) {
      open->markForDestroy = true;
      platform::GameObject::DestroyImmediate(open->gameObject());
    }
  }
  PanelModel::allPanels().clear();
}

}  // namespace panels_test
