#pragma once
// The profiles' statistics: rows of a clipped scroll list, each the title on the left and its
// value on the right, every second row shaded.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutMath.h"

class StatsListItemScript;

namespace ProfileStatRows {

using Rows = std::vector<platform::Handle<StatsListItemScript>>;

// A list of `size` centred at `at` on `parent`, with its scroll bar at the right edge; returns
// the holder the rows hang from.
platform::GameObject* BuildHolder(platform::GameObject* parent, const std::string& name,
                                  platform::Vector3 at, platform::Vector2 size);
// Destroys the rows, the last first, and empties the list.
void Clear(Rows& rows);
// A row under `holder` with the localised `titleId` and `value`, appended to `rows`.
StatsListItemScript* Create(platform::GameObject* holder, Rows& rows, const std::string& titleId,
                            const std::string& value);
// Empties the list and fills it with these rows (title id, value), the list at its top.
void Fill(platform::GameObject* holder, Rows& rows,
          const std::vector<std::pair<std::string, std::string>>& stats);

}  // namespace ProfileStatRows
