#pragma once
// The shop's layout and its sync with the game server. The game carries a layout (the built-in
// "Documents/ShopInfo", or the server variable's override) that names the sections in display
// order; each shop-list reply is merged into it section by section and the merged sections are
// announced, so the shop tab redraws them. The shop list is asked for once a second when a
// section's expiry has passed (with jitter), on a prestige or a new chest band, and on demand;
// one request at a time, and a request without an answer in time counts as failed.
//
// A layout is outside input: only known section and product templates are taken, picture names
// are cut to plain names and only https addresses are kept. Main thread only.
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class ServerResponse;

class ShopLayout final : public Singleton<ShopLayout> {
 public:
  static constexpr const char* kDefaultSectionPrefab = "ShopSectionPrefab";
  static constexpr const char* kDefaultProductPrefab = "ShopProductPrefab";
  // The templates a layout may name.
  static const std::set<std::string>& KnownSectionPrefabs();
  static const std::set<std::string>& KnownProductPrefabs();

  // The layout with the server's replies merged in.
  platform::Json shopContentDict = platform::Json::object();
  std::vector<std::string> allShopSectionsDesign;

  DateTime nextSyncTime = DateTime::MinValue;
  DateTime lastSyncAttemptTime = DateTime::MinValue;
  DateTime dailyDealExpireTime = DateTime::MaxValue;
  bool isShopSyncing = false;
  bool ShopSynced = false;
  bool isAccountSynced = false;
  bool isShopLoaded = false;
  bool RunGenericBundleCheckAfterShopSyncFlag = false;

  platform::Event<bool> ShopSyncedDelegate;
  platform::Event<> ShopLoadedDelegate;
  // A merged section to draw again: its id and its object in the layout.
  platform::Event<const std::string&, const platform::Json&> SectionInitializedDelegate;
  // The daily deals were renewed while the shop tab was not looked at.
  platform::Event<> NewDailyDealsDelegate;
  // A shop list reply merged and every section it carried drawn.
  platform::Event<> ShopListAppliedDelegate;
  platform::Event<const platform::Json&> CompleteTheSetOfferDelegate;
  platform::Event<const platform::Json&> ServerBundlesDelegate;

  void Awake() override;
  void OnDestroy() override;

  // Reads the layout text; bad input is logged and leaves an empty layout.
  bool ParseShopStyleJSON(const std::string& text);
  void LoadLayout();

  void SyncNow();
  void TrySyncShop();
  void RepeatingSyncShop();
  void ShopListCallbackHandler(const ServerResponse& result);
  void ShopGetServerBundlesCallbackHandler(const ServerResponse& result);
  void AddToBaseStyleDict(const platform::Json& serverResponseDict);
  platform::Json InitSection(const std::string& key);
  void RefreshAfterPurchase(const platform::Json& contentDict);
  void UpdateNextSyncTime(const DateTime& sectionExpireTime);
  void SetShopSynced(bool isSynced);

  // The products of a merged section (empty when there is none).
  const platform::Json& Products(const std::string& sectionId) const;

  // For the models below the tab: act on the live layout, if any.
  static void RefreshShopAfterPurchase(const platform::Json& contentDict);
  static void SyncShop();

  // A picture name as a plain name (letters, digits, '_', '-', '.'); empty when nothing is left.
  static std::string SanitizeImageName(const std::string& name);
  // The address when it is https, else empty.
  static std::string SafeLink(const std::string& address);

  int syncsSent = 0;  // shop-list requests sent (the scripted player's count)

 private:
  platform::Json Sanitized(const std::string& key, platform::Json section) const;
  void ApplyReply(const platform::Json& body, bool fullList);

  int syncGeneration_ = 0;
  std::vector<platform::Connection> connections_;
};
