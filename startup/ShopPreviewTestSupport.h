#pragma once
// Checks of a bundle's preview row as a person sees it: every cell the row planned is made, in
// order and inside its row, draws over what it stands on, shows a drawing the build put on the
// game's sheets (read from the sheets' layouts, so no open collection of a test stands in) and
// the amount the bundle gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZVDouble.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "ui/RichTextLabel.h"

namespace startup_test {

// Every amount of a preview cell starts so.
constexpr const char* kPreviewAmountPrefix = "x<cspace=-0.5em> </cspace>";

// The frames the build drew on the sheet `name` (read from its layout, so no test's open
// collection of that name stands in for it).
inline const std::set<std::string>& DrawnFrames(const std::string& name) {
  static std::map<std::string, std::set<std::string>> read;
  if (auto found = read.find(name); found != read.end()) return found->second;
  std::set<std::string>& frames = read[name];
  const std::filesystem::path layout =
      platform::SpriteSheetFolder::DefaultFolder() / (name + ".json");
  std::ifstream file(layout);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const platform::Json sheet = platform::Json::parse(text, nullptr, false);
  if (!sheet.is_object() || !sheet.contains("frames")) return frames;
  for (const platform::Json& frame : sheet["frames"])
    frames.insert(frame.value("name", std::string()));
  return frames;
}

inline std::string SpriteName(const platform::Handle<platform::Sprite>& sprite) {
  return sprite.Get() ? sprite->spriteName() : std::string();
}

inline std::string Text(const platform::Handle<RichTextLabel>& label) {
  return label.Get() ? label->GetText() : std::string();
}

// The nearest drawn part at or above `go`, its own parts left out.
inline int OrderUnder(const platform::GameObject* go) {
  for (platform::Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
    if (const auto* drawn = t->gameObject()->GetComponent<platform::Drawable>())
      return drawn->sortingOrder;
  }
  return 0;
}

// Every cell the row planned is made, in order, left to right inside the row, drawn over what
// it stands on, with a drawing of the sheets and the amount the bundle gives.
inline void ExpectPreview(const ShopBundlePreviewList* preview, const ShopBundleInfo& record,
                          const DailyDeliveryBundleInfo* delivery = nullptr) {
  using Kind = ShopBundlePreviewList::Cell::Kind;
  const std::set<std::string>& shopFrames = DrawnFrames("ShopCollection");
  const std::set<std::string>& cardFrames = DrawnFrames("RaidCardCollection");
  ASSERT_FALSE(shopFrames.empty()) << "the shop's sheet is drawn by the build";
  ASSERT_NE(preview, nullptr);
  platform::RectTransform* row = preview->itemContainer.Get();
  ASSERT_NE(row, nullptr) << "a row of cells, not a line of text";
  ASSERT_FALSE(preview->items.empty());
  ASSERT_EQ(preview->cells.size(), preview->items.size());
  std::vector<ShopBundleRewardItem> rewards = record.GetRewardItems();
  ShopBundlePreviewList::SortByPriority(rewards, preview->priorityRegularRewardDisplay);
  const std::vector<RaidCardBundleItem> cards = record.RaidCardBundleItems();
  const float half = row->size().x / 2 + 1e-3f;
  const int under = OrderUnder(row->gameObject());
  float x = -1e9f;
  for (size_t i = 0; i < preview->cells.size(); ++i) {
    const ShopBundlePreviewList::Cell& planned = preview->items[i];
    SCOPED_TRACE("cell " + std::to_string(i));
    ShopBundlePreviewItem* cell = preview->cells[i].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
    const float left = cell->transform()->localPosition().x;
    const float width =
        ShopBundlePreviewItem::kPlace * (planned.kind == Kind::EquipmentSet ? 2.0f : 1.0f);
    EXPECT_GT(left, x) << "left to right";
    EXPECT_GE(left, -half);
    EXPECT_LE(left + width, half) << "inside its row";
    x = left;
    for (const platform::Drawable* part :
         cell->gameObject()->GetComponentsInChildren<platform::Drawable>(true))
      EXPECT_GE(part->sortingOrder, under) << part->gameObject()->name() << " under the screen";
    const std::string icon = SpriteName(cell->iconSprite);
    const std::string amount = Text(cell->amountText);
    const size_t at = static_cast<size_t>(planned.index);
    switch (planned.kind) {
      case Kind::Reward:
        ASSERT_LT(at, rewards.size());
        EXPECT_EQ(icon, rewards[at].GetIconSpriteName());
        EXPECT_EQ(shopFrames.count(icon), 1u) << icon << " is not drawn on the shop's sheet";
        EXPECT_EQ(amount, kPreviewAmountPrefix +
                              ZVTool::ShowDoubleInShortStringRoundSignificand(rewards[at].Amount));
        break;
      case Kind::RaidCard:
        ASSERT_LT(at, cards.size());
        EXPECT_EQ(icon, cards[at].RaidCardId);
        EXPECT_EQ(cardFrames.count(icon), 1u) << icon << " is not drawn on the raid cards' sheet";
        EXPECT_EQ(amount, kPreviewAmountPrefix + cards[at].Amount);
        break;
      case Kind::EquipmentSet:
        EXPECT_EQ(shopFrames.count(icon), 1u) << icon;
        EXPECT_EQ(amount, std::string(kPreviewAmountPrefix) + "5");
        break;
      case Kind::DailyDeliveryDay: {
        ASSERT_NE(delivery, nullptr);
        ASSERT_LT(at, delivery->dailyReward.size());
        const RewardClass& day =
            std::next(delivery->dailyReward.begin(), static_cast<std::ptrdiff_t>(at))->second;
        ASSERT_FALSE(day.RewardValues.empty());
        EXPECT_EQ(shopFrames.count(icon) + cardFrames.count(icon), 1u) << icon << " is on no sheet";
        ZVDouble value;
        ASSERT_TRUE(ZVDouble::TryParse(day.RewardValues[0].value_or(""), value, false));
        EXPECT_EQ(amount,
                  kPreviewAmountPrefix + ZVTool::ShowDoubleInShortStringRoundSignificand(value));
        EXPECT_FALSE(Text(cell->dayText).empty());
        break;
      }
      case Kind::SelectionSlot:
      case Kind::More: break;
    }
  }
}

}  // namespace startup_test
