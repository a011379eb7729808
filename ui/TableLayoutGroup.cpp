/*
 * Works out the cell size from the space given and leaves placing the children to GridLayoutGroup.
 * Compute stores the child count first, because the row count depends on it, then sizes the cells,
 * then runs the base pass that uses them.
 */
#include "ui/TableLayoutGroup.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void TableLayoutGroup::OnEnable() {
  constraint = platform::GridConstraint::FixedColumnCount;
}

void TableLayoutGroup::Compute(float width, float height,
                               const std::vector<platform::RectTransform*>& children,
                               platform::LayoutResult& out) {
  passCount_ = static_cast<int>(children.size());
  SetCellSize(width, height);
  GridLayoutGroup::Compute(width, height, children, out);
}

void TableLayoutGroup::SetCellSize() {
  auto* own = GetComponent<platform::RectTransform>();
  if (own == nullptr) return;
  platform::LayoutRect r = own->rect();
  SetCellSize(r.width, r.height);
}

int TableLayoutGroup::Columns() const {
  // GetRowCount can be called before SetCellSize has corrected a bad count, so the guard here
  // keeps it from dividing by zero.
  return constraintCount >= 1 ? constraintCount : 1;
}

void TableLayoutGroup::SetCellSize(float width, float height) {
  if (constraintCount < 1) {
    platform::LogError("UI", "TableLayoutGroup " + gameObject()->name() + ": " +
                                 std::to_string(constraintCount) +
                                 " columns cannot be laid out; using 1");
    // Storing the corrected value keeps later passes from logging the same error again.
    constraintCount = 1;
  }
  auto columns = static_cast<float>(Columns());
  // The gaps number one fewer than the columns. A width of 100 with padding 5 on both sides,
  // spacing 10 and 4 columns gives (100 - 10 - 30) / 4 = 15.
  float cellWidth = (width - padding.left - padding.right - spacing.x * (columns - 1)) / columns;
  float cellHeight = 0;
  if (m_RowSizing == RowSizeType::Aspect) {
    cellHeight = m_Aspect * cellWidth;
  } else {
    auto rows = static_cast<float>(GetRowCount());
    cellHeight = (height - padding.top - padding.bottom - spacing.y * (rows - 1)) / rows;
  }
  // Too little room leaves the cells empty rather than turned inside out.
  cellSize = {cellWidth > 0 ? cellWidth : 0, cellHeight > 0 ? cellHeight : 0};
}

int TableLayoutGroup::GetRowCount() const {
  int n = passCount_;
  // Zero means that no pass has run yet or the last one had no children; the direct children are
  // then counted, leaving out those that ignore layout.
  if (n == 0) {
    for (platform::Transform* child : transform()->children()) {
      auto* element = child->gameObject()->GetComponent<platform::LayoutElement>();
      if (element == nullptr || !element->ignoreLayout) ++n;
    }
  }
  int columns = Columns();
  // Rounds up, so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = (n + columns - 1) / columns;
  return rows >= 1 ? rows : 1;
}

// Copies the settings but not passCount_, which belongs to this group's own children.
void TableLayoutGroup::CopyFieldsFrom(const TableLayoutGroup& other) {
  padding = other.padding;
  childAlignment = other.childAlignment;
  cellSize = other.cellSize;
  spacing = other.spacing;
  startAxis = other.startAxis;
  startCorner = other.startCorner;
  constraint = other.constraint;
  constraintCount = other.constraintCount;
  m_RowSizing = other.m_RowSizing;
  m_Aspect = other.m_Aspect;
}

}  // namespace UI
