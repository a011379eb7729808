#pragma once
// An on/off widget; in a ToggleGroup at most one member is on (and, unless the group allows
// switching off, exactly one once any is).
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Handle<GameObject> graphic;  // shown while on (the check mark)

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.Get(); }

  void OnClick(const PointerEvent&) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void TurnOthersOff(Toggle* on);

  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace platform
