/*
 * Places a group's children by turning their rectangles into sizes, handing those to the layout
 * functions and writing the resulting cells back. SetLayout drives this: it collects the children,
 * calls the subclass's Compute, then positions each child. Children and cells are matched by
 * index, so their order must hold from collection to placement. The preferred sizes run the same
 * Compute but move nothing.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  CollectLayoutChildren(out);
  return out;
}

void LayoutGroup::CollectLayoutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* child : transform()->children()) {
    GameObject* go = child->gameObject();
    // Children switched off or about to be destroyed take up no cell.
    if (!go->activeSelf() || go->IsDestroyPending()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    auto* element = go->GetComponent<LayoutElement>();
    if (element != nullptr && element->ignoreLayout) continue;
    out.push_back(rt);
  }
}

ChildSize LayoutGroup::SizeOf(RectTransform* child) {
  LayoutRect r = child->rect();
  ChildSize size{r.width, r.height, 0, 0};
  if (auto* e = child->gameObject()->GetComponent<LayoutElement>()) {
    if (e->preferredWidth >= 0) size.width = e->preferredWidth;
    if (e->preferredHeight >= 0) size.height = e->preferredHeight;
    if (e->minWidth >= 0) size.width = std::max(size.width, e->minWidth);
    if (e->minHeight >= 0) size.height = std::max(size.height, e->minHeight);
    if (e->flexibleWidth > 0) size.flexibleWidth = e->flexibleWidth;
    if (e->flexibleHeight > 0) size.flexibleHeight = e->flexibleHeight;
  }
  return size;
}

void LayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  LayoutRect r = own->rect();
  CollectLayoutChildren(children_);
  Compute(r.width, r.height, children_, result_);
  for (size_t i = 0; i < children_.size() && i < result_.children.size(); ++i) {
    RectTransform* child = children_[i];
    const LayoutRect& cell = result_.children[i];
    // Anchored at the group's lower-left corner, so the cell maps straight to the position.
    child->anchorMin = child->anchorMax = {0, 0};
    child->sizeDelta = {cell.width, cell.height};
    // The position is that of the pivot, not the corner: a cell at x 1, 2 wide, with pivot 0.5
    // gives 1 + 0.5 * 2 = 2.
    child->anchoredPosition = {cell.x + child->pivot.x * cell.width,
                               cell.y + child->pivot.y * cell.height};
    child->Apply();
  }
  // The children's fields changed under any rectangle already worked out.
  RectTransform::PassMemo::Forget();
}

float LayoutGroup::preferredWidth() {
  auto* own = GetComponent<RectTransform>();
  LayoutRect r = own ? own->rect() : LayoutRect{};
  // A local result and child list leave SetLayout's scratch untouched. Without a RectTransform the
  // group is measured as 0 by 0.
  LayoutResult result;
  Compute(r.width, r.height, LayoutChildren(), result);
  return result.preferredWidth;
}

float LayoutGroup::preferredHeight() {
  auto* own = GetComponent<RectTransform>();
  LayoutRect r = own ? own->rect() : LayoutRect{};
  LayoutResult result;
  Compute(r.width, r.height, LayoutChildren(), result);
  return result.preferredHeight;
}

void HorizontalOrVerticalLayoutGroup::ComputeLinear(bool vertical, float width, float height,
                                                    const std::vector<RectTransform*>& children,
                                                    LayoutResult& out) {
  LinearLayoutSettings s;
  s.vertical = vertical;
  s.padding = padding;
  s.spacing = spacing;
  s.childAlignment = childAlignment;
  s.controlWidth = childControlWidth;
  s.controlHeight = childControlHeight;
  s.expandWidth = childForceExpandWidth;
  s.expandHeight = childForceExpandHeight;
  // Refilled on every call, in the order of children, so that cell i in the result belongs to
  // child i. Clearing keeps the storage for the next pass.
  sizes_.clear();
  for (RectTransform* c : children) sizes_.push_back(SizeOf(c));
  LayoutLinear(s, width, height, sizes_, out);
}

void GridLayoutGroup::Compute(float w, float h, const std::vector<RectTransform*>& c,
                              LayoutResult& out) {
  GridLayoutSettings s;
  s.padding = padding;
  // The cell size is settled before the grid is laid out, since an override may derive it from the
  // group's size and child count. The children's own sizes are not read: the grid gets only their
  // number.
  Vector2 cell = CellSizeFor(w, h, static_cast<int>(c.size()));
  s.cellWidth = cell.x;
  s.cellHeight = cell.y;
  s.spacingX = spacing.x;
  s.spacingY = spacing.y;
  s.startAxis = startAxis;
  s.startCorner = startCorner;
  s.constraint = constraint;
  s.constraintCount = constraintCount;
  s.childAlignment = childAlignment;
  LayoutGrid(s, w, h, static_cast<int>(c.size()), out);
}

// The base version ignores the group's size and child count; Compute calls it virtually, so a
// subclass can use them.
Vector2 GridLayoutGroup::CellSizeFor(float, float, int) const {
  return cellSize;
}

}  // namespace platform
