#pragma once
// A segmented selector of selectionCount equal segments with a highlight that slides to the
// chosen one. Only the highlight's anchors change: it covers one segment across and the full
// height. Writing selectedIndex alone moves nothing and raises nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

class ToggleSelection : public platform::Component {
 public:
  using SelectionChangedEvent = platform::Event<int>;

  platform::Handle<platform::RectTransform> highlight;
  int selectedIndex = 0;
  int selectionCount = 1;
  float highlightAnimTime = 0.2f;
  SelectionChangedEvent onSelectionChanged;
  float xWidth = 1;

  void SetSelection(int index, bool animate);
  void Toggle();
  void MoveHighlight(float leftAnchor);

 protected:
  void Awake() override;

 private:
  platform::TweenId slide_ = 0;
};
