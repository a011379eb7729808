#pragma once
// The shop tab: the shopkeeper's greeting and the diamond counter, then the layout's sections in
// display order, each a section widget of the template its layout names with one product widget
// per product of the merged layout. A section is initialised again when the layout announces it,
// and keeps the widgets of the products that stay; the tab lays the shown ones out one under the
// other. Without a synced shop the greeting says the internet is needed. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "shop/ShopHooks.h"
#include "shop/ShopProductInfo.h"
#include "ui/MenuBar.h"

class RichTextLabel;
class ShopProductScript;
class ShopSectionScript;
class ShopVIPProgressScript;
namespace platform {
class Button;
class RectTransform;
class Sprite;
class SpriteCollection;
}  // namespace platform

// The sprite collections the shop layout names by these names.
#define SHOP_TAB_SPRITE_COLLECTION_MEMBERS(X)                                     \
  X(HUDCollection, 0) X(ShopCollection, 1) X(EquipmentCollection, 2)              \
  X(HelperWeaponCollection, 3) X(PetCollection, 4) X(PerkCollection, 5)
ZV_ENUM(ShopTabSpriteCollection, SHOP_TAB_SPRITE_COLLECTION_MEMBERS)

struct ShopRow {
  std::string sectionId;
  std::string productType;
  std::string itemId;
  std::string uuid;
  std::string costType;
  int costAmount = 0;
  bool soldOut = false;
  platform::Json product;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> label;
};

class ShopTabScript final : public Singleton<ShopTabScript> {
 public:
  static constexpr float kRowHeight = 1.1f;
  static constexpr float kTitleHeight = 0.9f;
  static constexpr float kHeaderHeight = 1.6f;

  platform::Handle<RichTextLabel> greetingText;
  platform::Handle<RichTextLabel> diamondText;
  // The VIP strip: the standing towards the next level; a tap opens the VIP progress panel.
  platform::Handle<ShopVIPProgressScript> vipProgress;
  platform::Handle<platform::Button> vipStrip;
  platform::Handle<RichTextLabel> vipStripText;
  // Shown under the header while the shop is not in sync: what is missing, when the next try
  // comes, and a button that tries at once.
  static constexpr float kNoInternetHeight = 1.8f;
  static constexpr const char* kOfflineSync = "OfflineRepeatingSyncShop";
  platform::Handle<platform::GameObject> noInternetPanelGO;
  platform::Handle<RichTextLabel> errorText, reconnectingText;
  platform::Handle<platform::Button> reconnectButton;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The shown products, in the order they are laid out.
  const std::vector<ShopRow>& Rows() const { return rows_; }
  void Rebuild();
  // The shop's layout has loaded: the shop tab's badge tells of the community pages' diamonds
  // and the rating while any is left to take.
  static void ShopLoadedHandler();
  // The diamond counter: the player's diamonds, hidden in the challenge mode.
  void DiamondAndTokenChangedHandler(int ignored);
  // Shows or hides the no-internet panel; shown, it retries every second (once the wait
  // between tries is over) and the shop scrolls to its top.
  void ShowNoInternetPanelGO(bool show);
  bool IsNoInternetPanelShown() const;
  void UpdateReconnectText();
  void OfflineRepeatingSyncShop();
  // The panel's button: a try now, when the server allows it.
  void Reconnect();
  // Buys the row's product at once (a pack or bundle through the store, a deal or crate for its
  // currency, a community page's diamonds), without the panels its widget opens.
  void Press(const ShopRow& row);
  // The live section widget of a layout section, or null.
  ShopSectionScript* Section(const std::string& sectionId) const;
  // Draws one section again from the merged layout.
  void RefreshSection(const std::string& sectionId);
  // The record of a special bundle's product widget.
  std::optional<ShopProductInfo> GetShopProductBundleInfo(const std::string& bundleID) const;
  // The record of the first product widget, over the sections in their order, with this item id
  // and uuid.
  std::optional<ShopProductInfo> GetShopProductInfoFromId(const std::string& itemId,
                                                          const std::string& uuid) const;
  // Opens the popup of every special bundle the server marks new that has not popped up yet.
  void CheckIfNeedToOpenBundlePopup();
  // Reminds the player of one special bundle or the season pass, by chance among those off their
  // cooldowns; whether one opened.
  bool CheckIfNeedToOpenGenericBundlePopup();
  ShopProductScript* GetRandomValidPopUpBundleFromBundleList(std::vector<ShopProductScript*>& list);
  // The reminder's id of a bundle (its item id) or a season pass (its type and the event's id).
  static std::string GetPopUpIDByProductScriptType(const ShopProductScript* product);
  static bool IsShopProductSpecialValidCheck(const ShopProductScript* product);
  // After the next shop list the reminder check runs (set when the game loads and at a prestige).
  bool RunGenericBundleCheckAfterShopSyncFlag = false;
  // The shopkeeper's line: the day's greeting on the UTC calendar, or the internet note.
  // The shopkeeper's line; every `shopDaysTilNextDialogue` days the place moves on to the next
  // line that has a text, and back to the first after the last.
  static std::string Greeting(const DateTime& utcNow, bool synced, ShopGreetingPlace& place);

  // Item icons: the sprite takes the item's collection, and its picture and scale by item type.
  using SpriteCollection = ShopTabSpriteCollection;
  // The sheets behind the tab's collections.
  static constexpr const char* kHUDCollection = "HUDCollection";
  static constexpr const char* kShopCollection = "ShopCollection";
  static constexpr const char* kEquipmentCollection = "EquipmentCollection";
  static constexpr const char* kHelperWeaponCollection = "HelperWeaponCollection";
  static constexpr const char* kPetIconCollection = "PetCollection";
  static constexpr const char* kAvatarCollection = "ProfileCollection";
  static constexpr const char* kRewardAnimationCollection = "RewardRevealCollection";
  static constexpr const char* kChallengeCollection = "ChallengeTournamentCollection";
  static void SetSpriteByItem(platform::Sprite* sprite, const Item& item);
  static platform::SpriteCollection* GetItemCollection(const Item& item);
  // The challenge's own pictures of its currencies; false outside the challenge or for another
  // item type, with nothing changed.
  static bool TrySetCTSprite(platform::Sprite* sprite, const Item& item);
  // A layout's collection name (a failure is logged and counts as the HUD's).
  static platform::SpriteCollection* GetCollectionDataFromKey(const std::string& collectionKey);

 private:
  platform::RectTransform* Content() const;
  void BuildHeader();
  ShopSectionScript* SectionWidget(const std::string& sectionId, const platform::Json& section);
  void LayOutSections();
  bool IsOpen() const;
  void ShopListApplied();
  void TabSwitchOldAndNewHandler(Tab oldTab, Tab newTab);
  struct SectionSlot {
    std::string prefab;
    platform::Handle<ShopSectionScript> widget;
    platform::Connection changed;
  };
  std::vector<ShopRow> rows_;
  std::map<std::string, SectionSlot> sections_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
  bool relayout_ = false;
};
using ShopTab = ShopTabScript;
