/*
 * Keeps a toggle's state, its check graphic and its group in step. A click goes through SetIsOn,
 * which may refuse a switch-off for the group's sake and otherwise stores the state before the
 * group switches other members off. Those members pass through SetIsOn too, so their listeners run
 * before this toggle's.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

void Toggle::SetIsOn(bool on, bool notify) {
  ToggleGroup* g = group();
  if (!on && isOn_ && g != nullptr && !g->allowSwitchOff && g->ActiveToggle() == this) {
    return;  // the group keeps one member on
  }
  if (isOn_ == on) return;
  isOn_ = on;
  if (GameObject* check = graphic.Get()) check->SetActive(on);
  if (on && g != nullptr) g->TurnOthersOff(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = Handle<ToggleGroup>(group);
  if (group != nullptr) {
    group->Register(this);
    // A toggle that joins while on wins over the member that was on.
    if (isOn_) group->TurnOthersOff(this);
  }
}

void Toggle::OnClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

void Toggle::Start() {
  // The check mark shows the state the toggle starts in.
  if (GameObject* check = graphic.Get()) check->SetActive(isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Handle<Toggle>& h : toggles_) {
    if (Toggle* t = h.Get(); t != nullptr && t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  allowSwitchOff = true;
  for (const Handle<Toggle>& h : toggles_) {
    if (Toggle* t = h.Get()) t->SetIsOn(false, notify);
  }
  allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end()) {
    toggles_.push_back(Handle<Toggle>(toggle));
  }
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Handles whose toggle is gone are dropped in the same pass.
  std::erase_if(toggles_, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
  bool old = allowSwitchOff;
  // Without this, SetIsOn would refuse to switch off a member that ActiveToggle finds first.
  allowSwitchOff = true;
  // Walks a copy, because a listener called from SetIsOn may change the group's list.
  for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(toggles_)) {
    if (Toggle* t = h.Get(); t != nullptr && t != on) t->SetIsOn(false);
  }
  allowSwitchOff = old;
}

}  // namespace platform
