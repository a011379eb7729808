/*
 * Converts between a place stored in half-sizes of a frame and a position of the element. GetFrame
 * picks the frame, Bake divides a position by it to fill Pos_IN or Pos_OUT, and GetBakedPosition
 * multiplies back to a world position, which Reposition applies. Both directions correct by the
 * same AnchorPoint, so baking and then placing gives the starting position back while frame,
 * anchor and collider stay the same.
 */
#include "ui/UILocationInfo.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZVConst.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudCamera.h"
#include "ui/HudLayout.h"

using platform::Vector2;
using platform::Vector3;

Vector2 UIAnchorSigns(UIAnchor anchor) {
  switch (anchor) {
    case UIAnchor::TopLeft: return {-1, 1};
    case UIAnchor::TopCenter: return {0, 1};
    case UIAnchor::TopRight: return {1, 1};
    case UIAnchor::CenterLeft: return {-1, 0};
    case UIAnchor::CenterRight: return {1, 0};
    case UIAnchor::BottomLeft: return {-1, -1};
    case UIAnchor::BottomCenter: return {0, -1};
    case UIAnchor::BottomRight: return {1, -1};
    case UIAnchor::None:
    case UIAnchor::Center: break;
  }
  return {0, 0};
}

UILocationInfo::Frame UILocationInfo::GetFrame(bool forBaking) const {
  Frame frame;
  platform::GameObject* parent = gameObject()->parent();
  auto* box = parent ? parent->GetComponent<platform::BoxCollider2D>() : nullptr;
  if (box != nullptr) {
    frame.parentBox = true;
    frame.halfWidth = box->size.x / 2;
    frame.halfHeight = box->size.y / 2;
    frame.centre = box->offset;
    // For baking, the centre stays in the parent's local space to match the local position that
    // BakePosition reads; for placing, adding the parent's position moves it to world space.
    if (!forBaking) {
      Vector3 p = parent->transform()->position();
      frame.centre = {p.x + box->offset.x, p.y + box->offset.y};
    }
  } else {
    const platform::Camera* camera = ZVTool::HudCameraOrMain();
    frame.halfHeight = HudCameraOps::GetCameraOrthographicSize(camera);
    float pixelHeight = HudCameraOps::GetCameraPixelHeight(camera);
    frame.halfWidth =
        pixelHeight > 0 ? frame.halfHeight * HudCameraOps::GetCameraPixelWidth(camera) / pixelHeight
                        : 0;
    // Baking measures from where the camera really stands, placing from x 0 and HUD_Y, so the two
    // agree when the camera is centred on that point.
    if (forBaking) {
      if (camera != nullptr) {
        Vector3 eye = camera->transform()->position();
        frame.centre = {eye.x, eye.y};
      }
    } else {
      frame.centre = {0, ZVConst::HUD_Y};
    }
  }
  if (platform::GameObject* hud = HudLayout::Get().hud()) {
    if (auto* rect = hud->GetComponent<platform::RectTransform>()) {
      frame.halfWidth = std::min(frame.halfWidth, rect->width() / 2);
    }
  }
  return frame;
}

Vector2 UILocationInfo::AnchorPoint() const {
  auto* own = GetComponent<platform::BoxCollider2D>();
  if (own == nullptr) return {0, 0};  // the pivot, whatever the anchor says
  Vector2 signs = UIAnchorSigns(anchor);
  return {own->offset.x + signs.x * own->size.x / 2, own->offset.y + signs.y * own->size.y / 2};
}

Vector3 UILocationInfo::GetBakedPosition(bool in) const {
  Vector2 place = in ? Pos_IN : Pos_OUT;
  Frame frame = GetFrame(false);
  Vector2 anchorPoint = AnchorPoint();
  // With half-width 5.4, place.x 1 and a centred collider 2 wide anchored TopRight, the anchor
  // point is 1 and x becomes 0 + 5.4 - 1 = 4.4, putting the collider's right edge on the frame's
  // edge. z is the element's own, since places store none.
  return {frame.centre.x + frame.halfWidth * place.x - anchorPoint.x,
          frame.centre.y + frame.halfHeight * place.y - anchorPoint.y,
          transform()->position().z};
}

void UILocationInfo::Bake(Vector2 place, bool in, const Frame& frame) {
  // A frame of no size has no place in its units; keep the old one rather than store NaN.
  if (!(frame.halfWidth > 0) || !(frame.halfHeight > 0)) {
    platform::LogError("UILocationInfo", gameObject()->name() +
                       " cannot bake a place in a frame of no size");
    return;
  }
  Vector2 anchorPoint = AnchorPoint();
  Vector2 relative{(place.x - frame.centre.x + anchorPoint.x) / frame.halfWidth,
                   (place.y - frame.centre.y + anchorPoint.y) / frame.halfHeight};
  (in ? Pos_IN : Pos_OUT) = relative;
}

void UILocationInfo::BakePosition(bool in) {
  Frame frame = GetFrame(true);
  Vector3 p = frame.parentBox ? transform()->localPosition() : transform()->position();
  Bake({p.x, p.y}, in, frame);
}

void UILocationInfo::BakePositionSpecial(float x, float y, float, bool in) {
  Bake({x, y}, in, GetFrame(true));
}

void UILocationInfo::Reposition() { transform()->SetPosition(GetBakedPosition(isIn)); }

void UILocationInfo::Awake() {
  isIn = moveInOnStart;
  Reposition();
}
