#pragma once
// The diamond packs' section: its subtitle tells of the first-purchase bonus while any pack shown
// still has it.
#include "shop/ui/ShopSectionScript.h"

class ShopDiamondSectionScript : public ShopSectionScript {
 public:
  bool ShouldShowSubtitle() const override;
  void RefreshRows() override;
  void SetSubTitleText() override;
  bool HasAnyFirstPurchaseBonuses() const;
};
