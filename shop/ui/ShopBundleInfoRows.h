#pragma once
// The rows of a bundle's information panel: a reward, a raid card (with the level its copies
// would reach), an equipment piece (name, rarity, level and primary bonus), a titled group of
// pieces, and one day of a daily delivery with that day's rows. Each row has its icon, a tooltip
// and two overlays a delivery day uses: collected (a day gone by) and highlighted (today).
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardClass.h"
#include "shop/ShopBundleModel.h"

class EquipmentMetaData;
class RichTextLabel;
class TooltipButton;
namespace platform {
class GameObject;
class Sprite;
class SpriteCollection;
}  // namespace platform

namespace ShopBundleInfoRows {
constexpr float kWidth = 4.8f;
constexpr float kRowHeight = 0.46f;
constexpr float kEquipmentRowHeight = 0.62f;
constexpr float kTitleHeight = 0.34f;
// The amount's prefix, a narrow space after the "x".
constexpr const char* kAmountPrefix = "x<cspace=-0.5em> </cspace>";
}  // namespace ShopBundleInfoRows

class ShopBundleInfoBaseListItemScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<platform::GameObject> collectedFadeOverlay;
  platform::Handle<platform::Sprite> highlightFadeOverlay;
  platform::Handle<TooltipButton> toolTip;

  void SetCollected(bool collected);
  // Shown in the colour's red, green and blue; the overlay keeps its own alpha.
  void SetAndEnableHighlightFade(bool enabled, const platform::Color& color);
  // The row's height in the list.
  virtual float Height() const { return ShopBundleInfoRows::kRowHeight; }

 protected:
  void Awake() override;
};

class ShopBundleInfoListItemScript final : public ShopBundleInfoBaseListItemScript {
 public:
  platform::Handle<RichTextLabel> countText, descriptionText;

  // The reward's icon from `collection`, its amount and its name.
  void Init(const ShopBundleRewardItem& reward, platform::SpriteCollection* collection);
  static ShopBundleInfoListItemScript* Build(platform::GameObject* parent);
};

class ShopBundleCardInfoListItemScript final : public ShopBundleInfoBaseListItemScript {
 public:
  platform::Handle<RichTextLabel> countText, descriptionText, raidCardLevelUpLabel;

  // The card's icon, the amount and the card's name; for a whole amount of an unlocked card that
  // would level it, the level now and the one reached.
  void Init(const RaidCardBundleItem& card);
  static ShopBundleCardInfoListItemScript* Build(platform::GameObject* parent);
};

class ShopBundleEquipmentInfoListItemScript final : public ShopBundleInfoBaseListItemScript {
 public:
  platform::Handle<RichTextLabel> equipmentText, rarityText, descriptionText, levelText;

  // The piece at the level the shop sells it at (the player's best stage's).
  void Init(const EquipmentMetaData& info);
  float Height() const override { return ShopBundleInfoRows::kEquipmentRowHeight; }
  static ShopBundleEquipmentInfoListItemScript* Build(platform::GameObject* parent);
};

// A titled group of equipment rows, the rows under the holder itself.
class ShopBundleTitleListHolderScript final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::GameObject> contentHolder;
  int rows = 0;

  void SetTitle(const std::string& text);
  ShopBundleEquipmentInfoListItemScript* AddListItem(const EquipmentMetaData& info);
  float Height() const;
  static ShopBundleTitleListHolderScript* Build(platform::GameObject* parent);
};

// One day of a daily delivery: its title and the day's rows.
class ShopBundleDeliveryScheduleListItemScript final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> titleBG;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::GameObject> deliveryContent;
  platform::Color defaultHighlightedColor{0.95f, 0.75f, 0.2f, 1};
  int currentDay = -1;
  int scheduledDay = 0;
  platform::Color highlightColor{0.95f, 0.75f, 0.2f, 1};
  float contentHeight = 0;

  void Init(int day, int current, const platform::Color& titleHighlight);
  // The day's rows; nothing when the reward's kinds and values differ in number.
  void AddDeliveryItems(const RewardClass& reward);
  float Height() const;
  static ShopBundleDeliveryScheduleListItemScript* Build(platform::GameObject* parent);

 private:
  void Place(ShopBundleInfoBaseListItemScript* row);
};
