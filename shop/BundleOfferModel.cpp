/*
 * Gathers the shop offers shown on the home screen and keeps the visible list current. Shop
 * sections arrive through ShopLayout's delegates, are parsed into one of four offer kinds, and
 * pass through UpdateOfferList, which drops dismissed, expired and unready ones and schedules its
 * own next run. Tapping an offer opens a panel through a hook held by the model. The model also
 * buys the complete-the-set offer with diamonds, settling the wallet once the reply arrives, and
 * saves dismissals and the diamond vault's count and cooldown.
 */
#include "shop/BundleOfferModel.h"

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVTool.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ImageDownloader.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"
#include "server/api/ShopAPI.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Awake looks up IAPModel and ShopLayout by instance() and skips a missing one, so they must come
// first or their signals would never be connected.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "ShopLayout", "IAPModel"),
                        BundleOfferModel);
// Dismissals and vault values go through SaveToSaveDict and LoadFromSaveDict below.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BundleOfferModel);

namespace {

constexpr const char* kLog = "BundleOfferModel";
// These three names are timer keys: Invoke and CancelInvoke must use the same one, or an old timer
// would keep running.
constexpr const char* kScheduled = "UpdateOfferList";
constexpr const char* kExpiry = "CheckCompleteTheSetOfferExpired";
constexpr const char* kTimeout = "CompleteTheSetPurchaseTimeout";
using Json = platform::Json;

DateTime Now() { return ZVTime::currentTimeUTC(); }

// Writes the round-trip form that DateFrom parses back, so the two must change together.
std::string DateText(const DateTime& when) { return when.ToString("o"); }

// A value that is not a string, or does not parse, gives the fallback and no error.
DateTime DateFrom(const Json& value, DateTime fallback) {
  if (!value.is_string()) return fallback;
  DateTime when;
  return DateTime::TryParseRoundTrip(value.get<std::string>(), when) ? when : fallback;
}

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// Counts a missing PrestigeModel as not prestiged, which keeps the vault closed.
bool HasPrestiged() {
  const PrestigeModel* prestige = PrestigeModel::instance();
  return prestige != nullptr && prestige->HasPrestigedBefore();
}

}  // namespace

// ---- the complete-the-set record ----

std::optional<BundleOfferInfo> BundleOfferInfo::TryParse(const Json& dict) {
  // Reads field by field, skipping wrong types, and only then judges the whole record. A missing
  // bundle_id is accepted; item, cost, equipment and expiry are required.
  if (!dict.is_object()) return std::nullopt;
  BundleOfferInfo info;
  if (dict.contains("bundle_id") && dict["bundle_id"].is_string()) info.bundleID = dict["bundle_id"].get<std::string>();
  if (dict.contains("item_id") && dict["item_id"].is_string()) info.ItemId = dict["item_id"].get<std::string>();
  if (dict.contains("cost_amount") && dict["cost_amount"].is_number_integer())
    info.DiamondCost = dict["cost_amount"].get<int>();
  if (dict.contains("equipments") && dict["equipments"].is_array()) {
    for (const Json& e : dict["equipments"]) {
      // An element that is not a string is passed on as its JSON text, so the number 12 becomes
      // "12".
      const std::string name = e.is_string() ? e.get<std::string>() : e.dump();
      const EquipmentID id = ParseEnum<EquipmentID>(name, true, false, EquipmentID::None);
      // Names that resolve to None are dropped; the record survives as long as one piece remains.
      if (id != EquipmentID::None) info.Equipments.push_back(id);
    }
  }
  // A missing date becomes MinValue, which the check below rejects.
  info.ExpireTime = ShopRecords::ReadDate(dict, "expire_time", DateTime::MinValue);
  if (info.ItemId.empty() || info.DiamondCost < 1 || info.Equipments.empty() ||
      info.ExpireTime <= DateTime::MinValue)
    return std::nullopt;
  return info;
}

// ---- the four kinds of offer ----

CompleteTheSetOffer::CompleteTheSetOffer(BundleOfferInfo info) : offerInfo(std::move(info)) {
  // Reads from offerInfo, since the info parameter has already been moved from.
  ID = offerInfo.bundleID;
  ExpireTime = offerInfo.ExpireTime;
  Value = 0;
}

// The model and the hook are checked before the screen is blocked, so no early return leaves a
// blocker behind.
void CompleteTheSetOffer::OnOfferSelected() {
  BundleOfferModel* model = BundleOfferModel::instance();
  if (model == nullptr) return;
  if (!model->openCompleteTheSetPanel) {
    platform::LogError(kLog, "no complete-the-set panel to open");
    return;
  }
  // The id is captured by value and handed to the panel hook, which has to call the closure to
  // release the screen.
  const int block = ScreenBlocker::Add(true, 0.5f);
  model->openCompleteTheSetPanel(*this, [block] { ScreenBlocker::Remove(block); });
}

BundleHomeOffer::BundleHomeOffer(ShopProductInfo info) : offerInfo(std::move(info)) {
  ID = offerInfo.itemID();
  ExpireTime = offerInfo.ExpireTime;
  // The product's raw JSON supplies the value; a missing or non-integer product_value counts as 1.
  const Json& raw = offerInfo.rawJSON;
  Value = raw.contains("product_value") && raw["product_value"].is_number_integer()
              ? raw["product_value"].get<int>()
              : 1;
}

// Checks that ShopBundleModel can resolve the product first, so the panel is not opened for a
// bundle it has no information on.
void BundleHomeOffer::OnOfferSelected() {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  if (bundles == nullptr || bundles->GetShopBundleInfo(&offerInfo, false) == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  BundleOfferModel* model = BundleOfferModel::instance();
  if (model && model->openBundleInfoPanel) {
    model->openBundleInfoPanel(*this);
  } else {
    platform::LogError(kLog, "no bundle information panel to open");
  }
}

// ID and ExpireTime come from whichever of the three products arrives first; SetProductOffer fills
// slots without changing them.
TriFoldOffer::TriFoldOffer(const ShopProductInfo& first) {
  ID = first.itemID();
  ExpireTime = first.ExpireTime;
  Value = 1;
  SetProductOffer(first);
}

bool TriFoldOffer::IsTriFoldOffer(IAPItem item) {
  return item == IAPItem::trifoldoffer0 || item == IAPItem::trifoldoffer1 || item == IAPItem::trifoldoffer2;
}

// The slot follows the product's item, not its arrival order, so a repeated product overwrites its
// own slot and an unrelated one is ignored.
void TriFoldOffer::SetProductOffer(const ShopProductInfo& info) {
  switch (info.costIAPItem) {
    case IAPItem::trifoldoffer0: Offers[0] = info; break;
    case IAPItem::trifoldoffer1: Offers[1] = info; break;
    case IAPItem::trifoldoffer2: Offers[2] = info; break;
    default: break;
  }
}

// Joins the item names in slot order. With all slots filled the result is
// "trifoldoffer0,trifoldoffer1,trifoldoffer2"; the empty check avoids a leading comma.
std::string TriFoldOffer::GetCombineProductId() const {
  std::string joined;
  for (const std::optional<ShopProductInfo>& offer : Offers) {
    if (!joined.empty()) joined += ",";
    if (offer) joined += EnumName(offer->costIAPItem);
  }
  return joined;
}

// Needs all three products present and at least one still purchasable. Bought counts of 1/1, 1/1
// and 0/1 are ready; three times 1/1 is not.
bool TriFoldOffer::IsOfferReady() const {
  bool anyLeft = false;
  for (const std::optional<ShopProductInfo>& offer : Offers) {
    if (!offer) return false;
    if (offer->buyCount < offer->maxBuyCount) anyLeft = true;
  }
  return anyLeft;
}

void TriFoldOffer::OnOfferSelected() {
  // Checked again at the tap, because purchases may have changed the counts since the list was
  // built.
  if (!IsOfferReady()) return;
  BundleOfferModel* model = BundleOfferModel::instance();
  if (model && model->openTriFoldPanel) {
    model->openTriFoldPanel(*this);
  } else {
    platform::LogError(kLog, "no tri-fold sale panel to open");
  }
}

// Keeps a pointer to the model instead of copying its numbers, so count and cooldown are read
// live. The model must outlive the offer.
DiamondVaultOffer::DiamondVaultOffer(const ShopProductInfo& info, const BundleOfferModel& model)
    : DiamondVaultInfo(info), model_(&model) {
  ID = info.itemID();
  ExpireTime = info.ExpireTime;
  Value = 1;
}

int DiamondVaultOffer::DiamondCount() const { return model_->DiamondVaultCount; }
DateTime DiamondVaultOffer::CooldownExpireTime() const { return model_->DiamondVaultCooldownTime; }

// The cooldown comparison is strict, and a cooldown of MinValue, used when the server sends none,
// counts as over.
bool DiamondVaultOffer::IsOfferReady() const {
  const TestGroupModel* groups = TestGroupModel::instance();
  return groups != nullptr && groups->IsInDiamondVault() && Now() > model_->DiamondVaultCooldownTime &&
         HasPrestiged();
}

void DiamondVaultOffer::OnOfferSelected() {
  // The cooldown or the test group may have changed since the list was built, so the tap is
  // checked afresh.
  if (!IsOfferReady()) return;
  BundleOfferModel* model = BundleOfferModel::instance();
  if (model && model->openDiamondVaultPanel) {
    model->openDiamondVaultPanel(*this);
  } else {
    platform::LogError(kLog, "no diamond vault panel to open");
  }
}

// ---- the model ----

void BundleOfferModel::Awake() {
  // Every connection made here is kept in connections_, which OnDestroy clears; the handlers
  // capture this and must not outlive it.
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    connections_.push_back(equipment->EquipmentRewardedDelegate.Connect(
        [this](EquipmentInfo* info, const std::string& source) { EquipmentRewardedHandler(info, source); }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(iap->iAPPurchasedDelegate.Connect([this](IAPItem) { iAPPurchasedHandler(); }));
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    // Cancelling first keeps a repeated GameLoaded step from stacking a second one-second check.
    CancelInvoke(kExpiry);
    InvokeRepeating(kExpiry, 1, 1, [this] { CheckCompleteTheSetOfferExpired(); });
  }));
  // Time may have passed while the game was suspended, so the list is measured against the clock
  // again.
  connections_.push_back(LoadChain::GameResumed().Connect([this](float) { UpdateOfferList(); }));
  if (ShopLayout* layout = ShopLayout::instance()) {
    connections_.push_back(layout->CompleteTheSetOfferDelegate.Connect(
        [this](const Json& section) { UpdateCompleteTheSetOffer(&section); }));
    // The shop list's home-screen products, from the list and from the server's bundles.
    auto takeHomeProducts = [this](const Json& section) {
      if (!section.is_object() || !section.contains("products") || !section["products"].is_array()) return;
      for (const Json& product : section["products"]) {
        // Products without a home_screen flag are treated as shop-only and skipped.
        if (product.is_object() && ZVTool::GetValueOrDefault<bool>("home_screen", product, false)) {
          ParseAndAddShopBundleOffer(product);
        }
      }
    };
    connections_.push_back(layout->SectionInitializedDelegate.Connect(
        [takeHomeProducts](const std::string&, const Json& section) { takeHomeProducts(section); }));
  }
  // Even with no offers yet, this first pass arms the timer that later passes renew.
  UpdateOfferList();
}

void BundleOfferModel::OnDestroy() {
  CancelInvoke();
  connections_.clear();
  // A purchase reply compares its own generation with this value, so resetting it makes an
  // outstanding one stop matching.
  buying_ = 0;
}

// Rebuilds CurrentOffers from scratch and computes when the result will next change. If a shown
// offer ends in 90 minutes and a dismissal in 30, the next run is in 1800 seconds.
void BundleOfferModel::UpdateOfferList() {
  CurrentOffers.clear();
  const DateTime now = Now();
  // Lapsed dismissals go first; left in, their past dates would pull the next run to now and
  // repeat it at once.
  std::erase_if(dismissedOffers, [&](const auto& entry) { return entry.second <= now; });
  // One day is the longest wait, used when nothing ends sooner.
  DateTime next = now.AddDays(1);
  for (const auto& [id, until] : dismissedOffers) next = std::min(next, until);
  std::vector<std::shared_ptr<HomeOffer>> candidates;
  // The order of these pushes is the order of CurrentOffers: the set, the tri-fold, the vault,
  // then regular bundles in insertion order.
  if (completeTheSet) candidates.push_back(completeTheSet);
  if (TriFoldHomeOffer) candidates.push_back(TriFoldHomeOffer);
  if (DiamondVaultHomeOffer) candidates.push_back(DiamondVaultHomeOffer);
  for (const auto& [id, offer] : allHomeOffers) candidates.push_back(offer);
  for (const std::shared_ptr<HomeOffer>& offer : candidates) {
    // An offer ending exactly now is already out, so the expiries used below all lie in the
    // future.
    if (dismissedOffers.count(offer->ID) || offer->ExpireTime <= now || !offer->IsOfferReady()) continue;
    CurrentOffers.push_back(offer);
    next = std::min(next, offer->ExpireTime);
  }
  nextUpdate_ = next;
  // Many paths call this method, and each call replaces the pending run so that one timer remains.
  CancelInvoke(kScheduled);
  Invoke(kScheduled, static_cast<float>(std::max(0.0, (next - now).TotalSeconds())), [this] { UpdateOfferList(); });
  // Fires after every rebuild, even when the list comes out the same, so listeners should not take
  // it as proof of a difference.
  OnOffersChanged.Invoke();
}

// Leaves the complete-the-set offer and the dismissals alone. CurrentOffers keeps its entries
// until UpdateOfferList runs again.
void BundleOfferModel::ClearAllOffers() {
  allHomeOffers.clear();
  TriFoldHomeOffer.reset();
  DiamondVaultHomeOffer.reset();
}

// The returned pointer is not an owner: replacing or erasing the entry can end the object's life,
// so do not store it.
HomeOffer* BundleOfferModel::FindRegular(const std::string& id) const {
  for (const auto& [key, offer] : allHomeOffers) {
    if (key == id) return offer.get();
  }
  return nullptr;
}

// Sorts a product into tri-fold, vault or regular. The special kinds are tested first so that they
// never land in allHomeOffers, whatever their buy count.
void BundleOfferModel::ParseAndAddShopBundleOffer(const Json& productDict) {
  const ShopProductInfo info(productDict);
  if (TriFoldOffer::IsTriFoldOffer(info)) {
    AddTrifoldOffer(info);
  } else if (DiamondVaultOffer::IsDiamondVaultOffer(info)) {
    // A missing or non-numeric count becomes 0 and a fraction is cut, so 12.9 gives 12. The
    // server's figure replaces any local increments.
    const Json& number = productDict.contains("diamond_number") ? productDict["diamond_number"] : Json();
    DiamondVaultCount = number.is_number() ? static_cast<int>(number.get<double>()) : 0;
    DiamondVaultCooldownTime = ShopRecords::ReadDate(productDict, "cool_down_expire_time", DateTime::MinValue);
    AddDiamondVaultOffer(info);
  } else if (info.buyCount < info.maxBuyCount) {
    AddRegularBundleOffer(info);
  } else {
    // A product bought up to its limit is removed, in case an earlier list had added it.
    std::erase_if(allHomeOffers, [&](const auto& entry) { return entry.first == info.itemID(); });
  }
  // A tri-fold with two of its three products is not ready, so it does not trigger the refresh by
  // itself; the last product does.
  if ((TriFoldHomeOffer && TriFoldHomeOffer->IsOfferReady()) ||
      (DiamondVaultHomeOffer && DiamondVaultHomeOffer->IsOfferReady()))
    UpdateOfferList();
}

void BundleOfferModel::AddTrifoldOffer(const ShopProductInfo& info) {
  // Later products go into the existing object, so holders of the pointer see them and the icon is
  // set just once.
  if (TriFoldHomeOffer) {
    TriFoldHomeOffer->SetProductOffer(info);
    return;
  }
  TriFoldHomeOffer = std::make_shared<TriFoldOffer>(info);
  TriFoldHomeOffer->SetIconSprite(trifoldOfferIcon);
}

void BundleOfferModel::AddDiamondVaultOffer(const ShopProductInfo& info) {
  if (DiamondVaultHomeOffer) {
    DiamondVaultHomeOffer->SetProductOffer(info);
    return;
  }
  // Passes the model itself so that the offer can read the live count and cooldown.
  DiamondVaultHomeOffer = std::make_shared<DiamondVaultOffer>(info, *this);
  DiamondVaultHomeOffer->SetIconSprite(diamondVaultOfferIcon);
}

void BundleOfferModel::AddRegularBundleOffer(const ShopProductInfo& info) {
  auto offer = std::make_shared<BundleHomeOffer>(info);
  const std::string id = info.itemID();
  auto same = std::find_if(allHomeOffers.begin(), allHomeOffers.end(),
                           [&](const auto& entry) { return entry.first == id; });
  if (same != allHomeOffers.end()) {
    // Replacing in place keeps the offer's position, so a fresh shop list does not reorder the
    // home screen.
    same->second = offer;
  } else {
    allHomeOffers.push_back({id, offer});
  }
  // Server bundles share one picture, so no download is needed and the list is refreshed straight
  // away.
  if (info.productType == "server_bundle") {
    offer->SetIconSprite(customBundleTexture);
    UpdateOfferList();
    return;
  }
  const std::string name = ShopLayout::SanitizeImageName(id);
  if (name.empty()) return;
  // A shop picture is the game's own sprite when it ships one, else the image host's.
  const platform::SpriteCollection* shipped = platform::SpriteCollection::Find("ShopCollection");
  // The icon's name is the product's sanitized name plus "Icon"; the bare name is the banner's.
  const bool shippedIcon = shipped != nullptr && shipped->HasFrame(name + "Icon");
  if (shippedIcon) offer->SetIconSprite(name + "Icon");
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr) return;
  // The offer kept is the one asked for: a newer list may have replaced it meanwhile.
  std::weak_ptr<BundleHomeOffer> weak = offer;
  // The download may finish after this component is gone, so the callbacks go through a handle
  // instead of using this.
  platform::Handle<BundleOfferModel> self(this);
  images->GetShopImage(
      name, gameObject(),
      [weak, self](ImageDownloader::TexturePtr texture) {
        std::shared_ptr<BundleHomeOffer> kept = weak.lock();
        // A failed download, a replaced offer or a destroyed model ends here and leaves the list
        // untouched.
        if (!texture || !kept || self.Get() == nullptr) return;
        kept->bannerTexture = texture;
        self.Get()->UpdateOfferList();
      },
      false);
  // With a shipped icon just the banner is fetched.
  if (shippedIcon) return;
  images->GetShopImage(
      name + "Icon", gameObject(),
      [weak, self](ImageDownloader::TexturePtr texture) {
        std::shared_ptr<BundleHomeOffer> kept = weak.lock();
        if (!texture || !kept || self.Get() == nullptr) return;
        kept->SetIconTexture(texture);
        self.Get()->UpdateOfferList();
      },
      false);
}

// The set offer is replaced and cleared through here, so the visible list is rebuilt with each
// change.
void BundleOfferModel::SetCompleteTheSet(std::shared_ptr<CompleteTheSetOffer> offer) {
  completeTheSet = std::move(offer);
  UpdateOfferList();
}

// Takes the section as the full truth: anything that yields no valid offer clears the current one.
// A null section does so silently, a malformed one with an error in the log. Only the first
// product is read.
void BundleOfferModel::UpdateCompleteTheSetOffer(const Json* dict) {
  if (dict == nullptr || dict->is_null()) return SetCompleteTheSet(nullptr);
  const Json* products = dict->is_object() && dict->contains("products") ? &(*dict)["products"] : nullptr;
  if (products == nullptr || !products->is_array() || products->empty()) {
    platform::LogError(kLog, "Product List was not found in Complete The Set shop section.");
    return SetCompleteTheSet(nullptr);
  }
  if (!(*products)[0].is_object()) {
    platform::LogError(kLog, "Complete The Set offer was found, but its contents were null.");
    return SetCompleteTheSet(nullptr);
  }
  std::optional<BundleOfferInfo> info = BundleOfferInfo::TryParse((*products)[0]);
  if (!info) {
    platform::LogError(kLog, "Complete The Set offer was found, but it failed to parse correctly.");
    return SetCompleteTheSet(nullptr);
  }
  auto offer = std::make_shared<CompleteTheSetOffer>(*info);
  offer->SetIconSprite(completeTheSetOfferIcon);
  SetCompleteTheSet(offer);
}

// Runs every second from the timer set in Awake and drops the record itself, where UpdateOfferList
// merely hides an expired offer.
void BundleOfferModel::CheckCompleteTheSetOfferExpired() {
  if (completeTheSet && Now() > completeTheSet->ExpireTime) DisableCompleteTheSetOffer();
}

void BundleOfferModel::DisableCompleteTheSetOffer() { SetCompleteTheSet(nullptr); }

// Spends the diamonds first, then asks the server, and settles on the reply: rewards on success, a
// refund on refusal, a resync when no answer came. The early returns do not run the callback, so a
// caller cannot count on being called back.
void BundleOfferModel::PurchaseCompleteTheSetBundleOffer(const BundleOfferInfo& record,
                                                         std::function<void(bool)> callback) {
  PlayerModel* player = PlayerModel::instance();
  // A nonzero buying_ means a purchase is still waiting for its reply, and a second one is
  // refused.
  if (player == nullptr || buying_ != 0 || record.DiamondCost < 1) return;
  if (!player->wallet().CheckEnoughDiamondsThenSpend(record.DiamondCost, DiamondTransactionType::Server, true))
    return;
  const int block = ScreenBlocker::Add(true, 0.5f);
  // Each purchase gets a new number, which ties a reply to the purchase that sent it.
  const int generation = ++nextPurchase_;
  buying_ = generation;
  // Copied because the record is a reference that may be gone by the time the reply arrives.
  const int cost = record.DiamondCost;
  auto finish = [this, block, generation, cost, callback](const ServerResponse& reply) {
    // A repeated reply, or one for a purchase no longer pending, stops here, so rewards or refunds
    // are not applied twice.
    if (buying_ != generation) return;
    buying_ = 0;
    CancelInvoke(kTimeout);
    ScreenBlocker::Remove(block);
    // A successful response alone is not enough; the server must also confirm did_purchase, and a
    // missing flag counts as no.
    if (reply.IsSuccess && reply.GetValueOrDefault<bool>("did_purchase", false)) {
      RewardModel::ProcessRewards(reply, "Unknown", "", "", "rewards", true, {});
      if (PlayerModel* p = PlayerModel::instance()) p->wallet().SyncDiamondsToServer(reply, false, true);
      // The set has been bought, so it leaves the home screen without waiting for a new shop list.
      DisableCompleteTheSetOffer();
      if (callback) callback(true);
      return;
    }
    if (reply.CouldNotConnectToServer()) {
      // No answer came: the server may have sold the set. The account and the list are asked
      // for what it holds rather than the diamonds given back here.
      platform::LogWarning(kLog, "the complete-the-set purchase got no answer; account resynced");
      ShopHooks::Get().resyncAccount();
      ShopLayout::SyncShop();
      if (callback) callback(false);
      return;
    }
    // The server answered and did not sell, so the diamonds taken before the request are returned,
    // whatever the error type.
    if (PlayerModel* p = PlayerModel::instance()) p->wallet().RefundDiamondSpentServer(cost);
    const std::string error = reply.GetString("error_type", "");
    if (error == "INVALID_PURCHASE_ID") {
      Alert("ERROR", "ERROR_INVALID_PURCHASE_ID");
    } else if (error == "DIAMOND_COST_DIFFERENT") {
      Alert("ERROR", "ERROR_DIAMOND_COST_DIFFERENT");
    } else if (error == "NOT_ENOUGH_DIAMONDS") {
      // The local balance was evidently higher than the server's, so after the refund it is synced
      // from the reply and no alert is shown.
      if (PlayerModel* p = PlayerModel::instance()) p->wallet().SyncDiamondsToServer(reply, false, true);
    } else {
      Alert("ERROR", "ERROR_GENERIC");
    }
    if (callback) callback(false);
  };
  platform::Handle<BundleOfferModel> self(this);
  ServerAPI::ShopPurchaseItem(
      record.ItemId,
      [self, finish](const ServerResponse& reply) {
        // The finish closure uses the raw this pointer, so it runs only while the handle still
        // resolves.
        if (self.Get()) finish(reply);
      },
      this);
  // A slow answer still counts, whenever it comes: only the screen is let go.
  Invoke(kTimeout, kReplyTimeoutSeconds, [block] {
    platform::LogWarning(kLog, "the complete-the-set purchase is not answered yet; screen released");
    ScreenBlocker::Remove(block);
  });
}

void BundleOfferModel::DismissOffer(const std::string& bundleID) {
  // Dismissing again restarts the period. With a setting of 60 minutes, an offer dismissed at
  // 10:00 may return at 11:00, and the rebuild below schedules that moment.
  dismissedOffers[bundleID] = Now().AddMinutes(ServerVarsModel::dismissHomeMerchantMinutes);
  UpdateOfferList();
}

void BundleOfferModel::IncrementDiamondVault(int amount) {
  // Summed as long long so that a large amount cannot overflow int before the clamp. With a
  // maximum of 100, 95 plus 10 gives 100, and a negative sum gives 0.
  const long long sum = static_cast<long long>(DiamondVaultCount) + amount;
  DiamondVaultCount = static_cast<int>(std::clamp<long long>(sum, 0, ServerVarsModel::DiamondVaultMaxCount));
}

bool BundleOfferModel::IsDiamondVaultBundleAvailable() const {
  return DiamondVaultHomeOffer && DiamondVaultHomeOffer->IsOfferReady() && HasPrestiged();
}

// The stage must reach a floored share of the highest one: 0.5 of 101 is 50.5, so stage 50
// qualifies. The vault must also be available and not full, outside challenge mode.
bool BundleOfferModel::IsDiamondVaultIncrementAvailable(int prestigeStage, int maxPrestigeStage) const {
  const float threshold = std::floor(ServerVarsModel::DiamondVaultPrestigeStatePercent * static_cast<float>(maxPrestigeStage));
  return threshold <= static_cast<float>(prestigeStage) && IsDiamondVaultBundleAvailable() &&
         DiamondVaultCount < ServerVarsModel::DiamondVaultMaxCount && !ZVConst::IsInChallengeMode();
}

// Asks for a new shop list when a rarity 3 piece of an unfinished set is gained and no set offer
// is held. It creates no offer; that happens in UpdateCompleteTheSetOffer.
void BundleOfferModel::EquipmentRewardedHandler(const EquipmentInfo* equipment, const std::string& source) {
  if (equipment == nullptr || equipment->Rarity() != 3 || completeTheSet) return;
  // Pieces from these four sources do not prompt the request.
  if (source == "Chests" || source == "Crafting" || source == "DailyDeals" || source == "IAP") return;
  const EquipmentSet set = equipment->SetID();
  if (static_cast<int>(set) == 0) return;
  const EquipmentModel* model = EquipmentModel::instance();
  if (model && model->IsSetComplete(set)) return;
  ShopLayout::SyncShop();
}

// A purchase can change which offers are ready, so the list is rebuilt for any item.
void BundleOfferModel::iAPPurchasedHandler() { UpdateOfferList(); }

// The offers themselves are not saved; they are built again from the shop sections.
void BundleOfferModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  Json dismissed = Json::object();
  for (const auto& [id, until] : dismissedOffers) dismissed[id] = DateText(until);
  w["dismissedOffers"] = dismissed;
  w.Set("DiamondVaultCount", DiamondVaultCount);
  w.Set("DiamondVaultCooldownTime", DateText(DiamondVaultCooldownTime));
}

void BundleOfferModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const Json& d = r.AsJson();
  if (d.contains("dismissedOffers") && d["dismissedOffers"].is_object()) {
    // Loading replaces the dismissals instead of merging them, but a save without the entry leaves
    // the present ones as they are.
    dismissedOffers.clear();
    for (const auto& [id, until] : d["dismissedOffers"].items()) {
      DateTime when = DateFrom(until, DateTime::MinValue);
      // Unreadable dates are dropped here; dates already past are removed by the next
      // UpdateOfferList.
      if (when != DateTime::MinValue) dismissedOffers[id] = when;
    }
  }
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
  // bounds. A missing count keeps the present one.
  DiamondVaultCount = std::clamp(r.GetValueOrDefault<int>("DiamondVaultCount", DiamondVaultCount), 0,
                                 std::max(0, ServerVarsModel::DiamondVaultMaxCount));
  // A missing entry becomes a null Json, which DateFrom turns into the present cooldown.
  DiamondVaultCooldownTime =
      DateFrom(d.value("DiamondVaultCooldownTime", Json()), DiamondVaultCooldownTime);
}
