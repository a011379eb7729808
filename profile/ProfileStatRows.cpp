/*
 * Builds and refills a scrolling list of title and value rows. BuildHolder makes the list with its
 * scroll bar hidden and returns the content object; Fill then clears the old rows, creates one per
 * pair and lets LayOut set the content's height and decide whether the bar shows. The caller keeps
 * the row handles between calls, and their count gives the next row its name, offset and shading,
 * so the vector must match what hangs under the holder.
 */
#include "profile/ProfileStatRows.h"

#include "data/LocalizationModel.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/StatsListItemScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace ProfileStatRows {
namespace {

using platform::GameObject;

// Create's offsets and LayOut's content height both come from this: 10 rows take 3.2 units.
constexpr float kRowHeight = 0.32f;
constexpr float kFontSize = 0.16f;
// The scroll bar's room at the list's right edge.
constexpr float kBarRoom = 0.2f;

// A holder without a RectTransform gets rows 5 units wide.
float Width(GameObject* holder) {
  auto* rect = holder->GetComponent<platform::RectTransform>();
  return rect ? rect->sizeDelta.x : 5.0f;
}

// Sizes the content for `count` rows and returns the list to its top. Outside a scroll view only
// the height is set.
void LayOut(GameObject* holder, int count) {
  if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {rect->sizeDelta.x, kRowHeight * static_cast<float>(count)};
  }
  auto* view = holder->GetComponentInParent<platform::ScrollView>();
  if (view == nullptr) return;
  // Rebuilt before the position is set, since a normalised position is relative to the content's
  // size.
  platform::UiLayout::Rebuild(view->gameObject());
  view->SetNormalizedPosition({0, 1});
  // The scroll bar, beside the list, shows only when there is something to scroll to.
  GameObject* scroll = view->gameObject();
  if (platform::Transform* side = scroll->transform()->parent()) {
    // The bar is the list's sibling and is found by name, so the "Bar" suffix here and in
    // BuildHolder must stay the same.
    if (platform::Transform* bar = side->Find(scroll->name() + "Bar")) {
      const auto* viewport = scroll->GetComponent<platform::RectTransform>();
      // The 0.01 absorbs float rounding: in a viewport 3.2 high, 10 rows just fit and the bar
      // stays hidden, while 11 rows (3.52) show it.
      bar->gameObject()->SetActive(viewport != nullptr &&
                                   kRowHeight * static_cast<float>(count) > viewport->sizeDelta.y + 0.01f);
    }
  }
}

}  // namespace

GameObject* BuildHolder(GameObject* parent, const std::string& name, platform::Vector3 at,
                        platform::Vector2 size) {
  // Narrowed by the bar's room and moved left by half of it, the list keeps its left edge. For a
  // width of 5 at x 0 it spans -2.5 to 2.3, and the bar sits at 2.43.
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      parent, name, {at.x - kBarRoom / 2, at.y, at.z}, {size.x - kBarRoom, size.y});
  GameObject* bar =
      PanelKit::AddScrollBar(parent, name + "Bar", {at.x + size.x / 2 - kBarRoom / 2 + 0.03f, at.y, at.z},
                             size.y, list.view, PanelTemplates::kPanelSortingOrder);
  // Track and thumb on the panel's own order, the thumb before the track by depth: an alert
  // opened over the panel covers both.
  for (platform::Drawable* part : bar->GetComponentsInChildren<platform::Drawable>(true)) {
    part->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  // Shown once the rows are more than the list holds.
  bar->SetActive(false);
  return list.content;
}

void Clear(Rows& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // A handle whose row is already gone gives null and is skipped.
    if (StatsListItemScript* row = it->Get()) GameObject::Destroy(row->gameObject());
  }
  rows.clear();
}

StatsListItemScript* Create(GameObject* holder, Rows& rows, const std::string& titleId,
                            const std::string& value) {
  using namespace ScreenKit;
  // Nothing is appended for a null holder.
  if (holder == nullptr) return nullptr;
  const float width = Width(holder);
  // The row's index is the count before it is appended: with two rows present the new one is
  // "Stat3", 0.64 down and unshaded.
  const float top = kRowHeight * static_cast<float>(rows.size());
  GameObject* go = Row(holder, "Stat" + std::to_string(rows.size() + 1), top, {width, kRowHeight});
  auto* row = go->AddComponent<StatsListItemScript>();
  GameObject* stripe = Child(go, "Background", {0, 0, 0.01f});
  platform::Sprite* shade =
      Sliced(stripe, "UICollection", "white", {width, kRowHeight - 0.02f}, {0.5f, 0.5f});
  shade->color = {1, 1, 1, 0.08f};
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  row->background = shade;
  // The 2nd, 4th, ... row of a list is shaded.
  stripe->SetActive(rows.size() % 2 == 1);
  // The title takes most of the row from its left edge, the value the rest up to its right.
  constexpr float kInset = 0.12f;
  // The two shares leave 2% between the texts: a width of 4.8 gives 4.56 inside the insets, about
  // 2.92 for the title and 1.55 for the value.
  const float titleWidth = (width - 2 * kInset) * 0.64f;
  const float valueWidth = (width - 2 * kInset) * 0.34f;
  row->titleText = Text(go, "Title", {-width / 2 + kInset + titleWidth / 2, 0, -0.01f},
                        {titleWidth, kRowHeight}, kFontSize, platform::TextAnchor::MiddleLeft);
  row->valueText = Text(go, "Value", {width / 2 - kInset - valueWidth / 2, 0, -0.01f},
                        {valueWidth, kRowHeight}, kFontSize, platform::TextAnchor::MiddleRight);
  for (RichTextLabel* label : {row->titleText.Get(), row->valueText.Get()}) {
    label->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
    label->label()->wordWrap = false;
  }
  row->valueText.Get()->label()->color = {1, 0.86f, 0.45f, 1};
  // The value is escaped so that markup characters in it show as plain text; the localised title
  // is passed as it is.
  row->Init(LocalizationModel::GetLocalizedString(titleId), platform::RichText::Escape(value));
  rows.emplace_back(row);
  return row;
}

void Fill(GameObject* holder, Rows& rows, const std::vector<std::pair<std::string, std::string>>& stats) {
  // Cleared before the holder is checked, so a null holder still leaves `rows` empty.
  Clear(rows);
  if (holder == nullptr) return;
  for (const auto& [title, value] : stats) Create(holder, rows, title, value);
  LayOut(holder, static_cast<int>(rows.size()));
}

}  // namespace ProfileStatRows
