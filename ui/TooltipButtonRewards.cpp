/*
 * Empties and refills the reward list; without a live parent neither step does anything, and a
 * template that yields no row is skipped.
 */
#include "ui/TooltipButtonRewards.h"

#include <vector>

void TooltipButtonRewards::ClearRows() {
  platform::GameObject* parent = listItemsParent.Get();
  if (parent == nullptr) return;
  // A local copy, so destroying rows cannot disturb the list being walked.
  std::vector<platform::Transform*> rows = parent->transform()->children();
  for (platform::Transform* row : rows) platform::GameObject::Destroy(row->gameObject());
}

void TooltipButtonRewards::AddRow(int kind, const std::string& value, const std::string& itemId) {
  platform::GameObject* parent = listItemsParent.Get();
  if (parent == nullptr) return;
  platform::GameObject* row = platform::Templates::Instantiate(rowTemplate, parent);
  if (row != nullptr) TooltipRewardHooks::Get().initRewardRow(row, kind, value, itemId);
}
