#pragma once
// A tooltip whose bubble lists reward rows instead of a description. Rows are made from a
// registered template under listItemsParent and filled by the rewards subsystem.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "ui/TooltipButton.h"

class TooltipButtonRewards : public TooltipButton {
 public:
  platform::Handle<platform::GameObject> listItemsParent;
  std::string rowTemplate = "Prefabs/RewardListItem";

  using TooltipButton::Init;
  // Any reward record with the parallel lists RewardTypes, RewardValues and RewardItemIDs.
  template <typename Reward>
  void Init(const Reward& reward);

 private:
  void ClearRows();
  void AddRow(int kind, const std::string& value, const std::string& itemId);
};

template <typename Reward>
void TooltipButtonRewards::Init(const Reward& reward) {
  ClearRows();
  for (size_t i = 0; i < reward.RewardTypes.size(); ++i) {
    std::string value = i < reward.RewardValues.size() ? reward.RewardValues[i] : std::string();
    std::string itemId = i < reward.RewardItemIDs.size() ? reward.RewardItemIDs[i] : std::string();
    AddRow(static_cast<int>(reward.RewardTypes[i]), value, itemId);
  }
}
