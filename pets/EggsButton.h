#pragma once
// The HUD egg button: shows how many regular and season eggs are ready, slides in while any can
// be hatched, and hatches them when tapped.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

class EggsButton final : public platform::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void UpdateEggsButtonUI();
  void EggsButtonClickedHandler();
  void ToggleEggsButton(bool isEnabled);
  bool IsShown() const { return shown_; }

 private:
  platform::Handle<platform::GameObject> eggsNumberGO_;
  platform::Handle<platform::Label> eggsNumberText_;
  platform::Handle<platform::GameObject> endgameEggsNumberGO_;
  platform::Handle<platform::Label> endgameEggsNumberText_;
  bool shown_ = false;
  std::vector<platform::Connection> connections_;
};
