#pragma once
// A sliding user-interface element's in and out places. Pos_IN and Pos_OUT are relative to the
// parent's box: (-1, -1) its lower-left corner, (1, 1) its upper-right; without a parent box the
// HUD camera's view is the box.
#include "foundation/ZVToolScreen.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

class UILocationInfo : public platform::Component {
 public:
  platform::Vector2 Pos_IN{0, 0};
  platform::Vector2 Pos_OUT{0, -2};
  platform::Ease easeInAnimation = platform::Ease::OutBack;
  platform::Ease easeOutAnimation = platform::Ease::InBack;
  float animDuration = 0.3f;
  float delay = 0;
  bool moveInOnStart = true;
  bool isIn = true;
  // The camera whose view stands in for a missing parent box; the HUD's (or the main) camera
  // when unset.
  platform::Handle<platform::Camera> viewCamera;

  void SetIsIn(bool in) { isIn = in; }

  platform::Vector3 GetBakedPosition(bool in) const {
    platform::Vector2 rel = in ? Pos_IN : Pos_OUT;
    float cx = 0, cy = 0, hx = 0, hy = 0;
    auto* parent = gameObject()->parent();
    auto* box = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    if (box != nullptr) {
      platform::LayoutRect r = box->WorldRect();
      cx = r.x + r.width / 2;
      cy = r.y + r.height / 2;
      hx = r.width / 2;
      hy = r.height / 2;
    } else if (const platform::Camera* cam =
                   viewCamera.Get() ? viewCamera.Get() : ZVTool::HudCameraOrMain()) {
      platform::Vector3 eye = cam->transform()->position();
      cx = eye.x;
      cy = eye.y;
      hy = cam->orthographicSize;
      hx = hy * cam->aspect();
    }
    platform::Vector2 anchorOffset;
    if (auto* own = GetComponent<platform::RectTransform>()) {
      // The element's pivot, not its centre, is what lands on the place.
      platform::Vector3 scale = transform()->lossyScale();
      anchorOffset = {(own->pivot.x - 0.5f) * own->width() * scale.x,
                      (own->pivot.y - 0.5f) * own->height() * scale.y};
    }
    return {cx + rel.x * hx - anchorOffset.x, cy + rel.y * hy - anchorOffset.y,
            transform()->position().z};
  }

 protected:
  void Awake() override { isIn = moveInOnStart; }
};
