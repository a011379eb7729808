/*
 * Holds the shop's sections as one JSON dictionary, loaded from the bundled layout or a server
 * override and then updated by server replies. The layout fixes which sections exist and in what
 * order; replies are cleaned and merged into those sections field by field, and listeners are told
 * to redraw from the merged result. A check repeated each second sends a new request once the
 * earliest section expiry has passed. One shop list is asked for at a time, and a generation
 * number keeps a late answer from being applied. The layout has to be loaded before a reply
 * arrives, since sections it does not know are not added.
 */
#include "shop/ShopLayout.h"

#include <algorithm>
#include <random>

#include "battle/stage/StageLogicController.h"
#include "data/DocumentFiles.h"
#include "fairies/ShopAdChestTierModel.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ShopAPI.h"
#include "shop/BundleOfferModel.h"
#include "shop/DailyDeliveryModel.h"

// The scene order puts this after StageLogicController, whose current stage is sent with the
// request for the shop list.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "StageLogicController"),
                        ShopLayout);

namespace {

constexpr const char* kLog = "ShopLayout";
constexpr const char* kRepeat = "RepeatingSyncShop";
constexpr const char* kTimeout = "ShopSyncTimeout";
// A shop list not answered in this long counts as failed, so the shop can ask again.
constexpr float kReplyTimeoutSeconds = 60;

// Products returns a reference, so the empty answer has to be an object that outlives the call.
const platform::Json& EmptyArray() {
  static const platform::Json empty = platform::Json::array();
  return empty;
}

bool IsImageKey(const std::string& key) {
  return key == "icon_name" || key == "product_background_name" ||
         key == "product_background_sliced_name" || key == "BundleImageOverride" ||
         key == "image_name";
}

bool IsLinkKey(const std::string& key) {
  return key.size() > 4 && (key.ends_with("_link") || key.ends_with("_url") || key == "url");
}

// MaxValue stands for no expiry, and a missing, non-text or unreadable time gives it too. The
// section is checked to be an object because ApplyReply passes values straight from the server's
// reply.
DateTime ReadTime(const platform::Json& section, const char* key) {
  DateTime when = DateTime::MaxValue;
  if (section.is_object() && section.contains(key) && section[key].is_string()) {
    const std::string text = section[key].get<std::string>();
    if (!DateTime::TryParseRoundTrip(text, when) && !DateTime::TryParse(text, when))
      when = DateTime::MaxValue;
  }
  return when;
}

}  // namespace

// Template names allowed in a section. A new section prefab has to be added here as well, or
// Sanitized replaces it with the default one and logs an error.
const std::set<std::string>& ShopLayout::KnownSectionPrefabs() {
  static const std::set<std::string> known = {"ShopSectionPrefab",
                                              "ShopSectionDailyDealsPrefab",
                                              "ShopSectionBundlePrefab",
                                              "ShopSectionChestPrefab",
                                              "ShopSectionDailyDeliveryPrefab",
                                              "ShopSectionDailyDeliveryPurchasedPrefab",
                                              "ShopSectionSocialPrefab",
                                              "ShopSectionAdChestPrefab",
                                              "ShopSectionIAPPrefab",
                                              "ShopSectionSeasonPassPrefab"};
  return known;
}

const std::set<std::string>& ShopLayout::KnownProductPrefabs() {
  static const std::set<std::string> known = {"ShopProductPrefab",
                                              "ShopProductDiamondPrefab",
                                              "ShopProductBundlePrefab",
                                              "ShopProductChestPrefab",
                                              "ShopProductDailyDealPrefab",
                                              "ShopProductSocialPrefab",
                                              "ShopProductDailyDeliveryPrefab",
                                              "ShopProductAdChestPrefab",
                                              "ShopProductSeasonPassPrefab"};
  return known;
}

// Reduces a picture name to letters, digits, '_', '-' and '.', at most 64 of them. "../icons/a
// b.png" first becomes "..iconsab.png" and, with its leading dots removed, "iconsab.png".
std::string ShopLayout::SanitizeImageName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (plain) out.push_back(c);
  }
  // No walking up folders, no hidden names.
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  // Tested after the filter because dropping characters can bring two dots together: "a./.b"
  // becomes "a..b" and is refused with an empty name.
  if (out.find("..") != std::string::npos) return "";
  return out.size() > 64 ? out.substr(0, 64) : out;
}

std::string ShopLayout::SafeLink(const std::string& address) {
  // The prefix is eight characters long, so an address of that size has nothing after it and is
  // refused too.
  if (address.rfind("https://", 0) != 0 || address.size() <= 8) return "";
  for (char c : address) {
    // Where plain char is signed, bytes above 127 are negative and would count as control
    // characters without the cast.
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\') return "";
  }
  return address;
}

void ShopLayout::Awake() {
  // The layout is loaded before the repeating check starts, because replies are merged only into
  // sections it lists. A challenge run loads the layout but starts no repeating check.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    LoadLayout();
    if (!ZVConst::IsInChallengeMode()) {
      InvokeRepeating(kRepeat, 0, 1, [this] { RepeatingSyncShop(); });
    }
  }));
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] {
      if (!ServerVarsModel::syncShopPrestige) return;
      // Raised before the request goes out, so it is already set when the reply is handled.
      RunGenericBundleCheckAfterShopSyncFlag = true;
      SyncNow();
    }));
  }
}

// The timers and connections hold a bare pointer to this object, so they must end with it. Server
// replies use a handle instead and find it empty.
void ShopLayout::OnDestroy() {
  CancelInvoke();
  connections_.clear();
}

// A missing layout is replaced by an empty object, which parses to a shop without sections. The
// shop still counts as loaded and listeners are told, so nothing waits forever for a document that
// is not there.
void ShopLayout::LoadLayout() {
  std::optional<std::string> text;
  if (ServerVarsModel::needToDoShopJSONOverride) {
    text = ServerVarsModel::shopJSONOverride;
  } else {
    text = DocumentFiles::ReadResourceText("Documents/ShopInfo");
  }
  if (!text) {
    platform::LogError(kLog, "The shop layout Documents/ShopInfo is missing");
    text = "{}";
  }
  ParseShopStyleJSON(*text);
  isShopLoaded = true;
  ShopLoadedDelegate.Invoke();
}

// Works on its own copy of a section and returns it cleaned. It serves both the layout and the
// server's replies, so the two follow the same rules. A value that is not an object becomes an
// empty section.
platform::Json ShopLayout::Sanitized(const std::string& key, platform::Json section) const {
  if (!section.is_object()) return platform::Json::object();
  auto checkTemplate = [&](platform::Json& object, const char* field,
                           const std::set<std::string>& known, const char* fallback) {
    // An absent template is left absent instead of being filled with the default. A reply often
    // carries only some fields, and a default added here would overwrite the layout's template
    // when the two are merged.
    if (!object.contains(field)) return;
    const bool ok = object[field].is_string() && known.count(object[field].get<std::string>());
    if (!ok) {
      platform::LogError(kLog, "Section " + key + ": template " + object[field].dump() +
                                   " is not one of the shop's; " + fallback + " is used");
      object[field] = fallback;
    }
  };
  checkTemplate(section, "section_prefab", KnownSectionPrefabs(), kDefaultSectionPrefab);
  checkTemplate(section, "product_prefab", KnownProductPrefabs(), kDefaultProductPrefab);
  auto cleanFields = [&](platform::Json& object) {
    for (auto& [field, value] : object.items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      if (IsImageKey(field)) {
        const std::string clean = SanitizeImageName(text);
        if (clean != text) platform::LogWarning(kLog, "Section " + key + ": picture name cut");
        value = clean;
      } else if (IsLinkKey(field)) {
        const std::string safe = SafeLink(text);
        if (safe != text)
          platform::LogWarning(kLog, "Section " + key + ": a non-https link dropped");
        value = safe;
      }
    }
  };
  cleanFields(section);
  if (section.contains("products")) {
    if (!section["products"].is_array()) {
      platform::LogError(kLog, "Section " + key + ": products is not a list");
      section["products"] = platform::Json::array();
    }
    platform::Json kept = platform::Json::array();
    for (platform::Json& product : section["products"]) {
      // Entries that are not objects are dropped, so code reading the products can rely on each
      // being one. The rest are moved into a new list that replaces the old one.
      if (!product.is_object()) continue;
      checkTemplate(product, "product_prefab", KnownProductPrefabs(), kDefaultProductPrefab);
      cleanFields(product);
      kept.push_back(std::move(product));
    }
    section["products"] = std::move(kept);
  }
  return section;
}

// The old sections are cleared before the text is read, so a failed parse leaves an empty shop and
// not the previous layout.
bool ShopLayout::ParseShopStyleJSON(const std::string& text) {
  shopContentDict = platform::Json::object();
  allShopSectionsDesign.clear();
  // With exceptions turned off, bad text gives a discarded value. That is not an object either, so
  // the next check covers both kinds of failure.
  platform::Json parsed = platform::Json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    platform::LogError(kLog, "The shop layout is not a JSON object; the shop shows no section");
    return false;
  }
  if (!parsed.contains("shop_sections") || !parsed["shop_sections"].is_array()) {
    platform::LogError(kLog, "The shop layout lists no shop_sections");
    return false;
  }
  for (const platform::Json& id : parsed["shop_sections"]) {
    if (!id.is_string()) continue;
    const std::string key = id.get<std::string>();
    // Only listed sections load; anything else in the document stays out.
    if (!parsed.contains(key) || !parsed[key].is_object()) {
      platform::LogError(kLog, "The shop layout lists " + key + " without its section");
      continue;
    }
    // A section listed twice keeps its first place and is loaded once.
    if (std::find(allShopSectionsDesign.begin(), allShopSectionsDesign.end(), key) !=
        allShopSectionsDesign.end())
      continue;
    allShopSectionsDesign.push_back(key);
    shopContentDict[key] = Sanitized(key, parsed[key]);
  }
  return true;
}

// Gives a reference into the dictionary, or to a shared empty list when there are no products. It
// should not be kept across a reply, since merging replaces the product list.
const platform::Json& ShopLayout::Products(const std::string& sectionId) const {
  if (!shopContentDict.contains(sectionId)) return EmptyArray();
  const platform::Json& section = shopContentDict[sectionId];
  if (!section.contains("products") || !section["products"].is_array()) return EmptyArray();
  return section["products"];
}

// Merges by field, so what the reply leaves out stays as it was. A layout section with a title and
// a template, given a reply with products and expire_time, ends up with all four. A field present
// in both is replaced whole, the product list included.
void ShopLayout::AddToBaseStyleDict(const platform::Json& reply) {
  if (!reply.is_object()) return;
  for (const auto& [key, value] : reply.items()) {
    if (!shopContentDict.contains(key) || !value.is_object()) continue;
    const platform::Json clean = Sanitized(key, value);
    for (const auto& [field, v] : clean.items()) shopContentDict[key][field] = v;
  }
}

// Announces a section from the merged dictionary and plans the next sync from its expiry. An
// unknown key gives an empty object and reaches no listener.
platform::Json ShopLayout::InitSection(const std::string& key) {
  if (!shopContentDict.contains(key) || !shopContentDict[key].is_object()) {
    platform::LogError(
        kLog, "Error initializing shop section for key " + key + " from the shopContentDict");
    return platform::Json::object();
  }
  const platform::Json& section = shopContentDict[key];
  const DateTime expire = ReadTime(section, "expire_time");
  // An expiry already past plans nothing. Otherwise a section the server keeps sending with an old
  // time would make the shop ask again as often as the minimum interval allows.
  if (expire != DateTime::MaxValue && expire > ZVTime::currentTimeUTC()) UpdateNextSyncTime(expire);
  SectionInitializedDelegate.Invoke(key, section);
  return section;
}

void ShopLayout::UpdateNextSyncTime(const DateTime& expire) {
  // An expiry that never comes (or that no delay can be added to) plans no sync.
  if (expire > DateTime::MaxValue.AddDays(-1)) return;
  const int jitter = ServerVarsModel::shopMaxNetworkJitterSeconds;
  // A generator of its own: a draw from the game's shared one, at the moment a reply happens to
  // arrive, would move every later draw of play.
  static std::minstd_rand spread(ZVTool::OwnGeneratorSeed(1));
  // Spreads the requests of many devices over time. With a jitter of 30 the delay is 0 to 29
  // seconds, so an expiry at 12:00:00 may be planned for 12:00:17; zero or less means no delay.
  const int delay = jitter > 0 ? static_cast<int>(spread() % static_cast<unsigned>(jitter)) : 0;
  const DateTime at = expire.AddSeconds(delay);
  // The earliest time wins over all sections. ShopListCallbackHandler therefore resets it to
  // MaxValue before a new list is applied.
  if (at < nextSyncTime) nextSyncTime = at;
}

void ShopLayout::SetShopSynced(bool isSynced) {
  // Stored before the listeners are called, so one that reads the flag sees the new state.
  ShopSynced = isSynced;
  ShopSyncedDelegate.Invoke(isSynced);
}

// Sends a request for the shop list unless one is under way or a challenge is running. It ignores
// the minimum interval, which TrySyncShop checks; prestige and SyncShop come here directly.
void ShopLayout::SyncNow() {
  if (ZVConst::IsInChallengeMode() || isShopSyncing) return;
  isShopSyncing = true;
  lastSyncAttemptTime = ZVTime::currentTimeUTC();
  ++syncsSent;
  // The callback remembers this number. The timeout raises the counter, so an answer arriving
  // after it no longer matches and is dropped.
  const int generation = ++syncGeneration_;
  int stage = 1;
  if (StageLogicController* logic = StageLogicController::instance()) stage = logic->currentStage;
  // Asked on the prestige event, the list is for the run that starts, not the finished one.
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    stage = prestige->StartStageOfNewRun().value_or(stage);
  }
  platform::Handle<ShopLayout> self(this);
  ServerAPI::ShopGetList(
      stage,
      [self, generation](const ServerResponse& reply) {
        ShopLayout* layout = self.Get();
        if (layout == nullptr || generation != layout->syncGeneration_) return;
        layout->CancelInvoke(kTimeout);
        layout->ShopListCallbackHandler(reply);
      },
      this);
  // A request the client never sends, or a reply that never comes, must not hold the shop.
  CancelInvoke(kTimeout);
  Invoke(kTimeout, kReplyTimeoutSeconds, [this] {
    // The reply may have been handled already, possibly inside the request call before this timer
    // was set, and then there is nothing to give up.
    if (!isShopSyncing) return;
    platform::LogWarning(kLog, "the shop list was not answered in time");
    ++syncGeneration_;
    if (ShopSynced) SetShopSynced(false);
    isShopSyncing = false;
  });
}

// The interval counts from the last attempt, not the last success, so a failing server is not
// asked more often than that.
void ShopLayout::TrySyncShop() {
  if ((ZVTime::currentTimeUTC() - lastSyncAttemptTime).TotalSeconds() >=
      ServerVarsModel::shopReSyncMinSeconds) {
    SyncNow();
  }
}

// Waits for the account to be synced and lets a full second pass after the planned time. A failed
// sync leaves that time as it was, so this check keeps retrying at the pace TrySyncShop permits.
void ShopLayout::RepeatingSyncShop() {
  if (!isAccountSynced || isShopSyncing) return;
  if ((ZVTime::currentTimeUTC() - nextSyncTime).TotalSeconds() >= 1.0) TrySyncShop();
}

void ShopLayout::ApplyReply(const platform::Json& body, bool fullList) {
  // The whole reply is merged before the first section is announced, so a listener that looks at
  // another section finds its new content too.
  AddToBaseStyleDict(body);
  for (const auto& [key, value] : body.items()) {
    // The set offer is handed to its own listeners and is not looked up as a section. The server
    // bundles' reply, with fullList false, passes over it and over unknown keys without an error.
    if (key == "section_complete_set_offer") {
      if (fullList) CompleteTheSetOfferDelegate.Invoke(value);
      continue;
    }
    if (!shopContentDict.contains(key)) {
      if (fullList) platform::LogError(kLog, "Shop section not found in shopContentDict: " + key);
      continue;
    }
    // The ad chests take their tiers before the section is drawn from them.
    if (fullList && key == "section_ad_chests") {
      if (ShopAdChestTierModel* chests = ShopAdChestTierModel::instance()) {
        chests->SyncAdChests(value);
      }
    }
    InitSection(key);
    if (fullList && key == "section_daily_deals") {
      const DateTime expire = ReadTime(value, "expire_time");
      // Deals count as new when their expiry moves on by more than ten seconds. From 12:00:00 to
      // 12:00:05 is taken as the same deals, while a move to the next day is announced. While no
      // earlier expiry is held, nothing is announced.
      if (dailyDealExpireTime != DateTime::MaxValue &&
          (expire - dailyDealExpireTime).TotalSeconds() > 10) {
        NewDailyDealsDelegate.Invoke();
      }
      dailyDealExpireTime = expire;
    }
  }
}

void ShopLayout::ShopListCallbackHandler(const ServerResponse& result) {
  if (result.IsSuccess && result.GetData().is_object()) {
    if (!ShopSynced) SetShopSynced(true);
    // Forgets the old plan before ApplyReply collects the expiries of the new list; a past time
    // left here would win over all of them.
    nextSyncTime = DateTime::MaxValue;
    platform::Json body = result.GetData();
    DailyDeliveryModel::Preprocess(body);
    // The deliveries' states come first: the sections drawn from the reply ask for them.
    if (DailyDeliveryModel* deliveries = DailyDeliveryModel::instance()) {
      deliveries->UpdateFromShopListResponse(body);
    }
    // Old offers go before the new list is applied, so offers its listeners add are not wiped out
    // again.
    if (BundleOfferModel* offers = BundleOfferModel::instance()) offers->ClearAllOffers();
    ApplyReply(body, true);
    ShopListAppliedDelegate.Invoke();
    platform::Handle<ShopLayout> self(this);
    // The server bundles are asked for once the list is in place, as their reply is merged into
    // the same sections. The shop stops counting as syncing without waiting for them.
    ServerAPI::ShopGetServerBundles(
        [self](const ServerResponse& reply) {
          if (ShopLayout* layout = self.Get()) layout->ShopGetServerBundlesCallbackHandler(reply);
        },
        this);
  } else if (ShopSynced) {
    SetShopSynced(false);
  }
  isShopSyncing = false;
}

// A failed reply changes nothing, so the list applied before it stays in use and the shop remains
// synced.
void ShopLayout::ShopGetServerBundlesCallbackHandler(const ServerResponse& result) {
  if (!result.IsSuccess || !result.GetData().is_object()) return;
  ApplyReply(result.GetData(), false);
  ServerBundlesDelegate.Invoke(result.GetData());
}

// Applies the sections a purchase brings back without touching the sync state or the planned time.
// Listeners are called directly instead of through InitSection, so an expiry in this reply plans
// no sync.
void ShopLayout::RefreshAfterPurchase(const platform::Json& reply) {
  if (!reply.is_object()) return;
  // Preprocess changes the document in place, so it is given a copy of the caller's reply.
  platform::Json contentDict = reply;
  DailyDeliveryModel::Preprocess(contentDict);
  // The home-screen offers come again only with the sections that carry them.
  if (contentDict.contains("section_server_bundle")) {
    if (BundleOfferModel* offers = BundleOfferModel::instance()) offers->ClearAllOffers();
  }
  if (DailyDeliveryModel* deliveries = DailyDeliveryModel::instance()) {
    deliveries->UpdateFromShopListResponse(contentDict);
  }
  AddToBaseStyleDict(contentDict);
  for (const auto& [key, value] : contentDict.items()) {
    // Listeners get the merged section, not the reply's part of it, so they also see the fields
    // the purchase left out.
    if (shopContentDict.contains(key)) SectionInitializedDelegate.Invoke(key, shopContentDict[key]);
  }
}

void ShopLayout::RefreshShopAfterPurchase(const platform::Json& contentDict) {
  if (ShopLayout* layout = instance()) layout->RefreshAfterPurchase(contentDict);
}

// A static entry point, so it can fill a hook slot as a plain function. Without a layout the call
// does nothing.
void ShopLayout::SyncShop() {
  if (ShopLayout* layout = instance()) layout->SyncNow();
}
