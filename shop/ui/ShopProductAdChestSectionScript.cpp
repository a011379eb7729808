/*
 * Keeps the section's subtitle and tiles in step with the chest model. Signals and row refreshes
 * lead to UpdateAdChestSection, which stores two flags, rewrites the texts and restarts a
 * one-second timer whose ticks rewrite them again. Text updates pass through SetSubTitleText,
 * which announces a change in the number of lines. Tile visibility is worked out separately, in
 * UpdateProductVisibility.
 */
#include "shop/ui/ShopProductAdChestSectionScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "fairies/ShopAdChestTierModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "shop/ui/ShopProductAdChestScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

void ShopProductAdChestSectionScript::Awake() {
  ShopSectionScript::Awake();
  if (ShopAdChestTierModel* chests = ShopAdChestTierModel::instance()) {
    connections_.push_back(chests->OnAvailabilityUpdate.Connect([this](const AdChestInfo&) {
      UpdateAdChestSection();
      UpdateProductVisibility();
    }));
    connections_.push_back(chests->OnReset.Connect([this] {
      CancelInvoke(kResetTimer);
      UpdateTexts();
      UpdateProductVisibility();
    }));
    connections_.push_back(chests->OnAdChestsSynced.Connect([this] { UpdateAdChestSection(); }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
}

void ShopProductAdChestSectionScript::OnDestroy() {
  connections_.clear();
  ShopSectionScript::OnDestroy();
}

void ShopProductAdChestSectionScript::UpdateAdChestSection() {
  const ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  showResetText = chests && chests->HasCollectedAnyChest();
  showCollectChestText = chests && chests->HasAvailableChests();
  UpdateTexts();
  // Cancelled first so that repeated signals leave one timer at most, and none when no chest has
  // been collected.
  CancelInvoke(kResetTimer);
  if (showResetText) InvokeRepeating(kResetTimer, 0, 1, [this] { UpdateResetText(); });
}

void ShopProductAdChestSectionScript::UpdateTexts() {
  PanelKit::SetText(titleText, PanelKit::L("AD_CHEST"));
  SetSubTitleText();
}

void ShopProductAdChestSectionScript::SetSubTitleText() {
  WriteSubTitleText();
  // The countdown adds a line under the note: the rows move for it, once, not every second.
  const RichTextLabel* sub = subtitleText.Get();
  const std::string& text = sub ? sub->GetText() : std::string();
  // Note and countdown joined by one line break count 2, either alone 1, a hidden or empty label
  // 0, if the texts hold no breaks of their own.
  const int lines = sub && sub->gameObject()->activeSelf() && !text.empty()
                        ? 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'))
                        : 0;
  if (lines == subtitleLines_) return;
  // Stored before the call, so a listener that leads back here finds the count unchanged and does
  // not set off another round.
  subtitleLines_ = lines;
  ContentChangedDelegate.Invoke();
}

void ShopProductAdChestSectionScript::WriteSubTitleText() {
  const std::string line = PanelKit::L("AD_CHEST_SECTION_DEFAULT_SUBTEXT");
  const ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  const DateTime now = ZVTime::currentTimeUTC();
  // A reset due exactly now still shows a zero countdown; once it is past, the plain note returns.
  // With one `now` for test and subtraction, the span does not go negative.
  if (showResetText && chests != nullptr && !(chests->ResetTimeUTC() < now)) {
    const std::string countdown =
        ZVTool::Format(PanelKit::L("AD_CHEST_RESET_COUNTER"),
                       ZVTool::ShowTimeSpanHoursMinutesSeconds(chests->ResetTimeUTC() - now));
    // Texts are set already localised: the subtitle takes them as they are.
    RichTextLabel* sub = subtitleText.Get();
    if (sub == nullptr) return;
    sub->gameObject()->SetActive(true);
    sub->SetText(showCollectChestText ? "<line-height=120%>" + line + "\n" + countdown : countdown);
    return;
  }
  if (RichTextLabel* sub = subtitleText.Get()) {
    sub->gameObject()->SetActive(!line.empty());
    sub->SetText(line);
  }
}

void ShopProductAdChestSectionScript::UpdateResetText() {
  UpdateTexts();
  const ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  // Once a reset is pending the tick stops its own timer; UpdateAdChestSection can start it again.
  if (chests == nullptr || chests->IsPendingReset()) CancelInvoke(kResetTimer);
}

void ShopProductAdChestSectionScript::RefreshRows() {
  ShopSectionScript::RefreshRows();
  UpdateProductVisibility();
  UpdateAdChestSection();
}

void ShopProductAdChestSectionScript::UpdateProductVisibility() {
  const std::vector<std::string> listed = AdChestTypeNames();
  for (ShopProductScript* product : ShopProductScriptList()) {
    auto* tile = dynamic_cast<ShopProductAdChestScript*>(product);
    // The loop ends at the first row of another kind, so rows behind it keep their state.
    if (tile == nullptr) break;
    const bool shown = tile->ChestType != VideoAdChestType::AdChestFree &&
                       std::find(listed.begin(), listed.end(),
                                 std::string(EnumName(tile->ChestType))) != listed.end();
    tile->gameObject()->SetActive(shown);
  }
  // Runs once, after the loop, so the check sees the final state of the tiles.
  CheckIfThereAreEnabledProducts();
}
