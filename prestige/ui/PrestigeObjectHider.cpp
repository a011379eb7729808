#include "prestige/ui/PrestigeObjectHider.h"

#include "platform/core/GameObject.h"
#include "prestige/PrestigeModel.h"

void PrestigeObjectHider::Start() {
  // The connection outlives the hiding, so a hidden object comes back with the prestige that
  // earns it.
  if (PrestigeModel* model = PrestigeModel::instance()) {
    prestige_ = model->prestigeDelegate.Connect([this] { UpdateVisibility(); });
  }
  UpdateVisibility();
}

void PrestigeObjectHider::OnDestroy() {
  prestige_ = {};
}

void PrestigeObjectHider::UpdateVisibility() {
  PrestigeModel* model = PrestigeModel::instance();
  const int count = model ? model->GetPrestigeCount() : 0;
  gameObject()->SetActive(count >= numPrestigesUntilShown);
}
