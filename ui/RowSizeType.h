#pragma once
// How a table finds its row height: shared out of the height it has (Dynamic), or as a fixed
// ratio of the cell width (Aspect).
#include <cstdint>

enum class RowSizeType : std::int32_t { Dynamic = 0, Aspect = 1 };
