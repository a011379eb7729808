/*
 * Turns the rows of an info document into pairs of version and change text, skipping rows that
 * lack either cell. The parsed list sits in a function-local static that the getter fills when
 * empty and Reset empties.
 */
#include "telemetry/support/UpdateHistoryModel.h"

#include <algorithm>
#include <optional>

#include "data/InfoDocs.h"
#include "foundation/ZVTool.h"

namespace {
std::optional<UpdateHistoryModel::Updates>& Cached() {
  static std::optional<UpdateHistoryModel::Updates> updates;
  return updates;
}
}  // namespace

UpdateHistoryModel::Updates UpdateHistoryModel::ParseUpdatesDict() {
  Updates updates;
  const InfoDoc doc = InfoDocs::GetInfoDoc("UpdateInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string version, changes;
    if (!doc.TryGetCell(row, "Version", version, false) ||
        !doc.TryGetCell(row, "Changes", changes, false)) {
      continue;
    }
    std::string text = ZVTool::BulletListNoTranslate(changes, "-", 2, 40);
    // A later row of the same version replaces the earlier one where it stood.
    auto same = std::find_if(updates.begin(), updates.end(),
                             [&version](const auto& entry) { return entry.first == version; });
    if (same != updates.end()) {
      same->second = std::move(text);
    } else {
      updates.emplace_back(std::move(version), std::move(text));
    }
  }
  return updates;
}

const UpdateHistoryModel::Updates& UpdateHistoryModel::GetUpdatesDict() {
  if (!Cached()) Cached() = ParseUpdatesDict();
  // The reference points into the cached list, so it must not be held across a Reset, which
  // destroys that list; call the getter again afterwards.
  return *Cached();
}

void UpdateHistoryModel::Reset() { Cached().reset(); }
