#pragma once
// One cell of a bundle's preview row: a reward with its amount, an equipment set with its name
// and rarity, a raid card, a day of a daily delivery (today highlighted, the days gone by shaded)
// or a choose-your-reward slot that follows the choice made for it. Which parts a cell uses
// depends on its template.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardClass.h"

class EquipmentSetInfo;
class RichTextLabel;
class TooltipButton;
struct RaidCardBundleItem;
struct ShopBundleRewardItem;
namespace platform {
class GameObject;
class RectTransform;
class Sprite;
class SpriteCollection;
}  // namespace platform

class ShopBundlePreviewItem : public platform::Component {
 public:
  // The templates of the cells, by what they show; a place is kPlace wide.
  static constexpr const char* kRewardTemplate = "Prefabs/ShopBundlePreviewRewardPrefab";
  static constexpr const char* kEquipmentSetTemplate = "Prefabs/ShopBundlePreviewEquipmentSetPrefab";
  static constexpr const char* kDailyDeliveryTemplate = "Prefabs/ShopBundlePreviewDailyDeliveryPrefab";
  static constexpr const char* kSelectionSlotTemplate = "Prefabs/ShopBundlePreviewSelectionSlotPrefab";
  static constexpr const char* kMoreTemplate = "Prefabs/ShopBundlePreviewMorePrefab";
  static constexpr float kPlace = 0.62f;

  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<RichTextLabel> amountText, equipSetNameText, equipSetRarityText, dayText;
  platform::SpriteCollection* raidCardCollection = nullptr;
  platform::Handle<platform::Sprite> hightlightBorder, rewardSelectedBorder;
  platform::Handle<platform::GameObject> collectedOverlay, checkmarks;
  platform::Handle<platform::RectTransform> itemIconHolder;
  // Opens over the cell on a tap and names what it shows.
  platform::Handle<TooltipButton> toolTip;
  std::string bundleId;
  std::vector<RewardClass> selectionContents;
  int slotIndex = -1;
  platform::Handle<platform::GameObject> downloadedIcon;

  void Init(const ShopBundleRewardItem& reward);
  void Init(const EquipmentSetInfo& set);
  void Init(const RaidCardBundleItem& card);
  void Init(int currentDay, int day, const RewardClass& reward, const platform::Color& highlight);
  void Init(const std::string& bundle, const std::vector<RewardClass>& choices, int slot);
  void BundleSelectionSlotChangedHandler(const std::string& bundle, int slot, int selectionIndex);
  // The rectangle the tooltip keeps inside; none for no bound.
  void SetToolTipSuggestedBounds(platform::RectTransform* bounds);

  // A cell of the template `kind` (a path above), which picks its parts and its width.
  static platform::GameObject* Build(platform::GameObject* parent, const std::string& kind);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection selection_;
  void SetIcon(platform::SpriteCollection* collection, const std::string& frame);
  void SetAmount(const std::string& amount);
  void ShowDownloadedIcon();
};
