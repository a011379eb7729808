#pragma once
// The shop's ad chest section: its title, a subtitle that counts down to the chests' reset once a
// chest was claimed, and one tile per chest; the free chest's tile stays hidden.
#include "shop/ui/ShopSectionScript.h"

class ShopProductAdChestSectionScript : public ShopSectionScript {
 public:
  static constexpr const char* kResetTimer = "AdChestResetText";

  bool showResetText = false;
  bool showCollectChestText = true;

  void SetSubTitleText() override;
  bool ShouldShowSubtitle() const override { return true; }
  void RefreshRows() override;
  void UpdateAdChestSection();
  void UpdateProductVisibility();
  void UpdateTexts();
  void UpdateResetText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WriteSubTitleText();
  // Lines the subtitle holds now: the rows move when it gains or loses one.
  int subtitleLines_ = 0;
  std::vector<platform::Connection> connections_;
};
