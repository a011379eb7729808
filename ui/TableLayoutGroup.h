#pragma once
// A grid with a fixed number of columns whose cell size follows from the space it has, so that
// the columns always fill the width. Rows are either shared out of the height or a fixed ratio
// of the cell width.
#include "platform/ui/LayoutGroup.h"
#include "ui/RowSizeType.h"

namespace UI {

class TableLayoutGroup : public platform::GridLayoutGroup {
 public:
  RowSizeType m_RowSizing = RowSizeType::Dynamic;
  float m_Aspect = 1;

  // Sizes the cells for the group's current rectangle.
  void SetCellSize();
  int GetRowCount() const;
  void CopyFieldsFrom(const TableLayoutGroup& other);

 protected:
  void OnEnable() override;
  void Compute(float width, float height, const std::vector<platform::RectTransform*>& children,
               platform::LayoutResult& out) override;

 private:
  void SetCellSize(float width, float height);
  int Columns() const;

  int passCount_ = 0;
};

}  // namespace UI
