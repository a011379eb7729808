#pragma once
// The panels a crate of the shop opens: the chest panel lists what the crate holds and buys it
// for diamonds; the mystery chest's panel shows only its name and its price in chest tokens.
// After a confirmed purchase both hand over to the chest opening, which grants, and close.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/ShopChestInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class RichTextLabel;
class ShopChestInfoListItemScript;
class ShopCostScript;
namespace platform {
class Button;
}  // namespace platform

class ShopChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/ShopChestInfoPanel";

  platform::Handle<ShopCostScript> costScript;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::GameObject> specialObject;
  platform::Handle<RichTextLabel> specialText, dateText, contentsText;
  // The contents as rows of their own (icon, count, name), one per content row.
  platform::Handle<platform::GameObject> gridGO;
  std::vector<platform::Handle<ShopChestInfoListItemScript>> shopChestInfoListItem;
  ShopChestInfo thisShopChestInfo;
  bool hasChestInfo = false;
  std::string costType;
  std::string itemStringID;
  int cost = 0;
  int currentChestLevel = -1;

  void Init(const ShopChestInfo* record, int numBuysRemaining);
  static bool CanShowReward(ShopChestContentType type);
  // The rows of the contents: one per content kind the player can get, then the promotion's.
  static std::vector<std::string> ContentRows(const ShopChestInfo& record);
  // The count a content row shows for `count` at the chest's level, with the running gold-chest
  // promotion's bonus marked.
  static std::string ContentCountText(ShopChestContentType kind, int count, int chestLevel);
  // What the running gold-chest promotion adds, until when; empty without one.
  static std::string PromotionText();
  void BuyChest();
  void ChestBoughtAnimation(bool isMysteryChest, int chestLevel, std::function<void()> grant);
  void BuildContentRows(const ShopChestInfo& record);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ShopMysteryChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/ShopMysteryChestInfoPanel";

  platform::Handle<RichTextLabel> itemName, diamondsCost;
  platform::Handle<platform::Button> buyButton;
  ShopChestInfo thisShopChestInfo;
  std::string costType;
  std::string itemStringID;
  int cost = 0;
  int currentChestLevel = -1;

  void Init(const ShopChestInfo& record, int numBuysRemaining);
  void BuyChest();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ShopChestInfoPanelScript* CreateShopChestInfoPanel(const ShopChestInfo& record,
                                                   int numBuysRemaining);
ShopMysteryChestInfoPanelScript* CreateShopMysteryChestInfoPanel(const ShopChestInfo& record,
                                                                 int numBuysRemaining);
}  // namespace PanelFactory
