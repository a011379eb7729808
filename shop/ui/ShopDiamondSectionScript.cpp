/*
 * Shows or hides the section's subtitle by looking through its product rows for a pack with no
 * purchases yet. The answer depends on the rows, so it is worked out again after each row refresh.
 */
#include "shop/ui/ShopDiamondSectionScript.h"

#include "platform/core/GameObject.h"
#include "shop/ui/ShopProductScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

bool ShopDiamondSectionScript::HasAnyFirstPurchaseBonuses() const {
  for (ShopProductScript* product : ShopProductScriptList()) {
    // Hidden rows do not count, even when never bought.
    if (product->IsShown() && product->productInfo.buyCount == 0) return true;
  }
  return false;
}

bool ShopDiamondSectionScript::ShouldShowSubtitle() const {
  return HasAnyFirstPurchaseBonuses();
}

void ShopDiamondSectionScript::RefreshRows() {
  ShopSectionScript::RefreshRows();
  // Runs after the base refresh so that it reads the new rows.
  SetSubTitleText();
}

void ShopDiamondSectionScript::SetSubTitleText() {
  const bool shown = ShouldShowSubtitle();
  if (platform::GameObject* holder = subtitleGO.Get()) holder->SetActive(shown);
  if (RichTextLabel* sub = subtitleText.Get()) {
    sub->SetText(shown ? "<sprite name=price>" + PanelKit::L(GetSubtitleString()) : std::string());
  }
}
