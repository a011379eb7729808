/*
 * Builds and fills a scrolling dialog with one row per entry of a bonus map.
 * CreateBonusSummaryPanel opens the panel by its template path, which the registration ties to
 * BuildBonusSummaryPanel. That function makes the frame, the list holder and the "empty" label and
 * stores them in the panel's handles; Init reads those handles, so it has to run after the build.
 * Init takes the row builders in turn, so clear and faintly shaded rows alternate, and then sizes
 * the holder to the rows' total height.
 */
#include "player/screens/BonusSummaryPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;

namespace {

constexpr float kRowHeight = 0.55f;
constexpr float kListWidth = 4.6f;

// With a localization model the label gets its font along with the text; without one only the
// looked-up string is set. A null label is skipped, so callers may pass a handle's target
// unchecked.
void SetText(RichTextLabel* label, const std::string& text) {
  if (label == nullptr) return;
  if (LocalizationModel::instance) {
    LocalizationModel::instance->SetFontAndText(label, text, true);
  } else {
    label->SetText(LocalizationModel::GetLocalizedString(text));
  }
}

BonusSummaryListItemScript* MakeRow(GameObject* parent, float shade) {
  using namespace ScreenKit;
  GameObject* row = Row(parent, "BonusSummaryListItem", 0, {kListWidth, kRowHeight});
  auto* item = row->AddComponent<BonusSummaryListItemScript>();
  // Background and text share one sorting order and are set apart in z instead, at 0.01 and -0.01.
  GameObject* bg = Child(row, "Background", {0, 0, 0.01f});
  Box(bg, "UICollection", "white", {kListWidth, kRowHeight}, {1, 1, 1, shade})->sortingOrder =
      PanelTemplates::kPanelSortingOrder;
  RichTextLabel* text = Text(row, "BonusText", {0, 0, -0.01f}, {kListWidth - 0.2f, kRowHeight},
                             0.22f, platform::TextAnchor::MiddleLeft);
  text->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->bonusText = text;
  return item;
}

// A RowTemplate is a plain function pointer that takes only the parent, so each shade needs a
// function of its own. An alpha of 0 leaves the background invisible, 0.08 tints it slightly.
BonusSummaryListItemScript* PlainRow(GameObject* parent) {
  return MakeRow(parent, 0.0f);
}

BonusSummaryListItemScript* ShadedRow(GameObject* parent) {
  return MakeRow(parent, 0.08f);
}

}  // namespace

void BonusSummaryListItemScript::UpdateText(BonusType bonusType, const ZVDouble& amount) {
  BonusModel* bonuses = BonusModel::instance();
  SetText(bonusText.Get(), bonuses ? bonuses->GetBonusDisplayString(amount, bonusType, "")
                                   : ZVTool::ShowDoubleInShortString(amount));
}

// Rows follow the map's key order. They are appended to `rows` without clearing it, so a panel is
// meant to be filled once.
void BonusSummaryPanelScript::Init(const std::map<BonusType, ZVDouble>& bonusAmounts) {
  GameObject* holder = contentHolder.Get();
  if (holder == nullptr || rowTemplates.empty()) {
    platform::LogError("BonusSummaryPanelScript", "the panel has no row template or list");
  } else {
    size_t i = 0;
    float y = 0;
    for (const auto& [type, amount] : bonusAmounts) {
      BonusSummaryListItemScript* row = rowTemplates[i](holder);
      row->UpdateText(type, amount);
      if (auto* rect = row->GetComponent<platform::RectTransform>()) {
        // Each row sits half a row below the running top edge y: the first three land at -0.275,
        // -0.825 and -1.375.
        rect->anchoredPosition = {0, -y - kRowHeight / 2};
      }
      y += kRowHeight;
      rows.push_back(row);
      rowTemplateIndex.push_back(static_cast<int>(i));
      i = (i + 1) % rowTemplates.size();
    }
    if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
      // y is now the height of all rows, 1.65 for three and 0 for an empty map; the width stays as
      // built.
      rect->sizeDelta = {rect->sizeDelta.x, y};
    }
  }
  if (RichTextLabel* empty = emptyText.Get()) {
    SetText(empty, "EMPTY");
    empty->gameObject()->SetActive(bonusAmounts.empty());
  }
}

namespace {

GameObject* BuildBonusSummaryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BonusSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<BonusSummaryPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 7.0f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame sets panelGO and description, so both are read only after it.
  GameObject* box = panel->panelGO.Get();
  // A line under the title says what the bonuses sum (a caller may leave it empty), the list
  // under it.
  if (RichTextLabel* line = panel->description.Get()) {
    line->transform()->SetLocalPosition({0, 2.28f, -0.1f});
    line->label()->size = {kListWidth, 0.5f};
    line->label()->fontSize = 0.2f;
  }
  panel->contentHolder =
      PanelKit::AddVerticalScrollList(box, "Scroll", {0, -0.55f, -0.1f}, {kListWidth, 5.1f}, platform::ScrollView::MovementType::Elastic)
          .content;
  panel->rowTemplates = {PlainRow, ShadedRow};
  RichTextLabel* empty =
      PanelTemplates::AddLabel(box, "EmptyText", {0, 0, -0.2f}, {4.4f, 0.6f}, 0.26f)
          ->GetComponent<RichTextLabel>();
  panel->emptyText = empty;
  return root;
}

// The path must match the one CreateBonusSummaryPanel opens.
const platform::TemplateRegistration kBonusSummary("Prefabs/BonusSummaryPanel",
                                                   BuildBonusSummaryPanel);

}  // namespace

BonusSummaryPanelScript* PanelFactory::CreateBonusSummaryPanel(
    const std::map<BonusType, ZVDouble>& bonusAmounts) {
  return Open<BonusSummaryPanelScript>({.path = "Prefabs/BonusSummaryPanel", .title = "BONUSES"},
                                       [&](BonusSummaryPanelScript& panel) { panel.Init(bonusAmounts); });
}
