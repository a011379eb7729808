#pragma once
// The panels a crate of the shop opens: the chest panel lists what the crate holds and buys it
// for diamonds; the mystery chest's panel shows only its name and its price in chest tokens.
// After a confirmed purchase both hand over to the chest opening, which grants, and close.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "shop/ShopChestInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class RichTextLabel;
class ShopChestInfoListItemScript;
class ShopCostScript;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class ShopChestInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/ShopChestInfoPanel";

  platform::Handle<ShopCostScript> costScript;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::GameObject> specialObject;
  platform::Handle<RichTextLabel> specialText, dateText, contentsText;
  // The crate on show, opening a little in a loop: its lid, body, inside and glow.
  platform::Handle<platform::GameObject> chestMainObject, chestGlow;
  platform::Handle<platform::Sprite> chestTop, chestBottom, chestInterior;
  // The lid's local positions, shut and open.
  platform::Vector3 closedPosition{0, 0.22f, -0.02f};
  platform::Vector3 openPosition{0, 0.42f, -0.01f};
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
  // The contents, the promotion's title and its description again, in the language.
  void UpdateLanguage(Language language) override;
  void BuildContentRows(const ShopChestInfo& record);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine OpeningRoutine();
  std::vector<platform::Connection> connections_;
  unsigned shakeSeed_ = 12345;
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
ShopMysteryChestInfoPanelScript* CreateMysteryShopChestInfoPanel(const ShopChestInfo& record,
                                                                 int numBuysRemaining);
}  // namespace PanelFactory
