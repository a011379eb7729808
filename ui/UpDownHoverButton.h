#pragma once
// The hover state of a list item's button. Pointer hover (the enter and exit calls of the widget
// on the same object) and code (a list opening on its current choice) both go through
// SetHoverState, and every change is reported so that a list can keep a single highlighted item.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class UpDownHoverButton : public platform::Component {
 public:
  platform::Event<UpDownHoverButton*> OnToggleHover;

  bool isHoverState() const { return hover_; }
  void SetHoverState(bool hover);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Listens to the object's widget; a widget added after Awake is found at Start.
  void ListenToPointer();

  bool hover_ = false;
  platform::Connection enter_, exit_;
};
