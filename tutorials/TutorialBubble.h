#pragma once
// A speech bubble with a pointer that places itself beside a point of the HUD view and holds one
// or more lines of text. Below the view's middle the body rests on top of the pointer; above it
// the pointer turns to point up and the body hangs below it; sideways the body's anchor follows
// the point, so near an edge the body extends into the view. Any tap on the battlefield
// dismisses it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutMath.h"
#include "ui/RectSpriteAdjustor.h"

namespace platform {
class GameObject;
}
class RichTextLabel;

class TutorialBubble : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/TutorialBubble";
  static TutorialBubble* Create(platform::GameObject* parent);

  struct Placement {
    float u = 0;  // across the view, 0..1
    float v = 0;  // up the view, 0..1
    int e = 0;    // 1 above the middle, else 0
  };
  // Where a point falls in a view of half-height `halfHeight` (orthographic size) around
  // `cameraPos`, `aspect` wide per unit of height.
  static Placement Place(platform::Vector3 point, platform::Vector3 cameraPos, float halfHeight,
                         float aspect);

  platform::Handle<platform::GameObject> pointerTransform;
  platform::Handle<platform::GameObject> bubbleTransform;
  // Fits the background to the body's rectangle, which grows with the lines.
  platform::Handle<RectSpriteAdjustor> bubbleBackground;
  std::vector<platform::Handle<RichTextLabel>> spawnedChildren;
  bool isDirty = false;
  Placement placement;
  // The layout rebuilds since the bubble was made (one per dirty frame).
  int layoutRefreshes = 0;

  void Init(platform::Vector3 worldPosition, float duration, float zOffset);
  RichTextLabel* AddText(const std::string& text, float fontSize, platform::TextAnchor alignment);
  void ClearChildren();
  void OnTap();

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RefreshLayout();
  platform::Connection tap_;
};

namespace PanelFactory {
// A bubble pointing at `position` of the HUD's view, made at the HUD camera's place, in no
// parent and in no panel list; with a duration above 0 it goes by itself. Null without its
// template.
TutorialBubble* CreateTutorialBubble(platform::Vector3 position, float durationInSeconds = 0,
                                     float zOffset = 0);
}  // namespace PanelFactory
