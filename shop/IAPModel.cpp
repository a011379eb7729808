/*
 * Takes a real-money purchase from the tap to the reward. PurchaseIAP asks the server for leave
 * and BuyProduct opens the store; ProcessPurchase then turns the store's report into a receipt,
 * which is saved before the store is told the purchase is complete. The validation loop sends the
 * front receipt of pendingReceipts until the server settles it, and VerifyReceiptHander drops it
 * and calls Grant when it is valid. Transactions in granted_ are not granted again, and both lists
 * go into the save file and the server save.
 */
#include "shop/IAPModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/PurchasesAPI.h"
#include "shop/ShopLayout.h"
#include "shop/VIPModel.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Grant pays into PlayerModel's wallet and hands VIPModel the reply, so this component comes after
// both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "VIPModel"), IAPModel);
SKYREND_SAVE_PARTICIPANT(ISavableSystem, IAPModel);
// The record travels two ways, in the save file and in the server save; LoadFromSaveDict and
// LoadFromServer both end in ReadRecord.
SKYREND_SERVER_SAVE_PARTICIPANT(IAPModel);

namespace {

constexpr const char* kLog = "IAPModel";
constexpr const char* kLoop = "IAPValidationLoop";

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

void Toast(const std::string& text) {
  if (NotificationModel* toasts = NotificationModel::instance()) toasts->ShowNotification(text, 5);
}

// Only the first "{0}" is replaced; a text without one comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// The key names must match those BackupFrom reads. SaveToSaveDict writes the same names at the top
// of its record, which lets BackupFrom read a one-slot record too.
platform::Json BackupJson(const IAPBackupInfo& b) {
  return {{"backupIAPIdentifier", b.backupIAPIdentifier},
          {"backupIAPReceipt", b.backupIAPReceipt},
          {"backupIAPSignature", b.backupIAPSignature},
          {"backupAmazonUserID", b.backupAmazonUserID},
          {"backupOptionalData", b.optionalData}};
}

IAPBackupInfo BackupFrom(const platform::Json& j) {
  IAPBackupInfo b;
  if (!j.is_object()) return b;
  auto text = [&](const char* key) {
    // A field that is missing or no string becomes empty, so a damaged entry still reads, and
    // ReadRecord drops it when its identifier is empty.
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
  };
  b.backupIAPIdentifier = text("backupIAPIdentifier");
  b.backupIAPReceipt = text("backupIAPReceipt");
  b.backupIAPSignature = text("backupIAPSignature");
  b.backupAmazonUserID = text("backupAmazonUserID");
  if (j.contains("backupOptionalData") && j["backupOptionalData"].is_object()) {
    b.optionalData = j["backupOptionalData"];
  }
  return b;
}

}  // namespace

// An empty result means the transaction is not known; callers then fall back on the receipt text
// or the product identifier.
std::string BackupTransactionID(const IAPBackupInfo& info) {
  const platform::Json& data = info.optionalData;
  if (data.is_object() && data.contains("transaction_id") && data["transaction_id"].is_string())
    return data["transaction_id"].get<std::string>();
  return "";
}

// ---- products ----

const std::map<std::string, std::string>& IAPModel::Currencies() {
  // Built once, on the first call, and shared afterwards. Codes in the first list are their own
  // symbol, the second list shares "$", and the pairs below name the rest.
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    for (const char* code :
         {"AED", "AFN", "AMD", "BDT", "BHD", "CRC", "CZK", "DZD", "EGP", "ETB", "ILS", "INR", "IQD",
          "IRR", "JOD", "KHR", "KRW", "KWD", "LBP", "LKR", "LYD", "MAD", "MKD", "MNT", "MOP", "MVR",
          "OMR", "PLN", "QAR", "RWF", "SAR", "SYP", "THB", "TND", "UAH", "UZS", "VND", "XOF", "YER"}) {
      t[code] = code;
    }
    for (const char* code : {"ARS", "AUD", "BND", "CAD", "CLP", "COP", "MXN", "NZD", "SGD", "USD"})
      t[code] = "$";
    const std::pair<const char*, const char*> others[] = {
        {"ALL", "Lek"}, {"AZN", "man."}, {"BAM", "KM"}, {"BGN", "Lev"}, {"BOB", "$b"},
        {"BRL", "R$"}, {"BYR", "р."}, {"RUB", "р."}, {"BZD", "BZ$"}, {"CHF", "fr."},
        {"CNY", "¥"}, {"JPY", "¥"}, {"CSD", "Din."}, {"RSD", "Din."}, {"DKK", "kr."},
        {"ISK", "kr."}, {"DOP", "RD$"}, {"EEK", "kr"}, {"NOK", "kr"}, {"SEK", "kr"},
        {"EUR", "€"}, {"GBP", "£"}, {"GEL", "Lari"}, {"GTQ", "Q"}, {"HKD", "HK$"},
        {"HNL", "L."}, {"HRK", "kn"}, {"HUF", "Ft"}, {"IDR", "Rp"}, {"JMD", "J$"},
        {"KES", "S"}, {"KGS", "сом"}, {"KZT", "Т"}, {"LAK", "Kip"}, {"LTL", "Lt"},
        {"LVL", "Ls"}, {"MYR", "RM"}, {"NIO", "N"}, {"NPR", "INR"}, {"PAB", "B/."},
        {"PEN", "S/."}, {"PHP", "PhP"}, {"PKR", "Rs"}, {"PYG", "Gs"}, {"RON", "lei"},
        {"TJS", "т.р."}, {"TMT", "m."}, {"TRY", "TL"}, {"TTD", "TT$"}, {"TWD", "NT$"},
        {"UYU", "$U"}, {"VEF", "Bs. F."}, {"ZAR", "R"}, {"ZWL", "Z$"}};
    for (const auto& [code, symbol] : others) t[code] = symbol;
    return t;
  }();
  return table;
}

IAPProduct::IAPProduct(const platform::StoreProduct& product)
    : productId(product.productId),
      iapItem(IAPModel::GetIAPItemFromProductIdentifier(product.productId)),
      price(product.localizedPrice),
      currencyCode(product.currencyCode),
      formattedPrice(product.priceText),
      title(product.title),
      description(product.description) {
  auto it = IAPModel::Currencies().find(currencyCode);
  // A currency code missing from the table is shown with "$".
  currencySymbol = it == IAPModel::Currencies().end() ? "$" : it->second;
}

std::string IAPProduct::ToString() const {
  return "[" + std::string(EnumName(iapItem)) + "] productId: " + productId + ", price: " + price +
         ", currencyCode:" + currencyCode + ", currencySymbol:" + currencySymbol +
         ", formattedPrice:" + formattedPrice + ", title: " + title +
         ", description: " + description;
}

IAPItem IAPModel::GetIAPItemFromProductIdentifier(const std::string& identifier) {
  const IAPItem item = ShopFormulas::ItemFromProductIdentifier(identifier);
  // The caller still gets None, so a product with an unknown identifier is built all the same and
  // OnInitialized files it under None.
  if (item == IAPItem::None) platform::LogError(kLog, "Not an IAPItem: " + identifier);
  return item;
}

// ---- life ----

void IAPModel::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { InitIAPOnGameLoad(); }));
}

void IAPModel::OnDestroy() {
  // The scheduled attempt and the blocker would otherwise outlive the model that has to end them.
  CancelInvoke(kLoop);
  ReleaseBlocker();
  connections_.clear();
  hookFills_.clear();
}

// Unscaled time, so slowing or pausing the game clock does not change how old the last player sync
// looks.
double IAPModel::Now() const {
  return platform::Time::unscaledTimeAsDouble();
}

bool IAPModel::IsInitialized() const {
  // Both must hold: the model has received its product list and the store itself still reports
  // ready.
  return Initialized && platform::Services::Store().IsInitialized();
}

IAPBackupInfo IAPModel::backupInfo() const {
  // A copy of the front receipt, the one VerifySavedIAP sends next, or an empty record when
  // nothing waits.
  return pendingReceipts.empty() ? IAPBackupInfo{} : pendingReceipts.front();
}

void IAPModel::InitIAPOnGameLoad() {
  // Initialized is set only by OnInitialized, so after a failed start the next game load tries the
  // store again, while a store that is up is not initialized twice.
  if (!Initialized) {
    std::vector<std::string> ids;
    for (IAPItem item : ShopFormulas::AllItems()) ids.push_back(GetIAPIdentifier(item));
    // The store may call back after the model is gone, so each listener goes through the handle
    // and not through a bare this.
    platform::Handle<IAPModel> self(this);
    platform::StoreListener listener;
    listener.onInitialized = [self](const std::vector<platform::StoreProduct>& products) {
      if (IAPModel* m = self.Get()) m->OnInitialized(products);
    };
    listener.onInitializeFailed = [self](const std::string& reason, const std::string& message) {
      if (IAPModel* m = self.Get()) m->OnInitializeFailed(reason, message);
    };
    // A model gone since keeps nothing, so the store must report the purchase again later.
    listener.onPurchase = [self](const platform::StorePurchase& purchase) {
      IAPModel* m = self.Get();
      return m != nullptr && m->ProcessPurchase(purchase);
    };
    listener.onPurchaseFailed = [self](const std::string& id, const std::string& reason) {
      if (IAPModel* m = self.Get()) m->OnPurchaseFailed(id, reason);
    };
    platform::Services::Store().Initialize(ids, std::move(listener));
  }
  // Receipts from an earlier session are taken up here without waiting for the store, since
  // validating needs only the server.
  if (HasSavedIAPReceipt()) InitiateIAPValidationLoop();
}

void IAPModel::OnInitialized(const std::vector<platform::StoreProduct>& products) {
  Initialized = true;
  allIAPProducts.clear();
  for (const platform::StoreProduct& p : products) {
    IAPProduct product(p);
    // Stored under the item, so of two products that map to the same item the later one stays.
    // Unknown products share the None entry, which is why the price texts test for None
    // themselves.
    allIAPProducts[product.iapItem] = product;
  }
  IAPInitializedDelegate.Invoke();
}

void IAPModel::OnInitializeFailed(const std::string& reason, const std::string& message) {
  platform::LogInfo(kLog, "ZV: IAP OnInitializeFailed InitializationFailureReason:\n    error:" +
                              reason + "\n    message:" + message);
}

// ---- purchases ----

void IAPModel::PurchaseIAP(IAPItem item, const std::string& bundleID,
                           const std::optional<std::vector<int>>& selectionSlotIndexes) {
  // The checks run from cheapest to dearest: a registered player, a real item, no receipt waiting,
  // a product the store listed. Only then is the server asked, and the store opens from its reply.
  if (!ServerLoadState::Get().isPlayerRegistered()) {
    platform::LogError(kLog, "Can't purchase " + std::string(EnumName(item)) +
                                 " because player is not registered:" +
                                 ServerRequestIdentity::Get().accountPlayerID());
    return;
  }
  if (item == IAPItem::None) {
    Alert("SHOP_BUNDLE_PURCHASE_ERROR_TITLE", "SHOP_BUNDLE_PURCHASE_ERROR_DESC");
    return;
  }
  // A receipt still waiting comes first: the tap sends that one again and starts no new purchase.
  if (HasSavedIAPReceipt()) {
    ReleaseBlocker();
    screenBlockerInt = ScreenBlocker::Add(ServerVarsModel::iapDimScreenTime, true, 0.5f);
    VerifySavedIAP();
    return;
  }
  auto product = allIAPProducts.find(item);
  if (product == allIAPProducts.end()) {
    platform::LogError(kLog, "Either allIAPProducts [" + std::to_string(allIAPProducts.size()) +
                                 " products] is null or it doesn't contain the IAP item: " +
                                 std::string(EnumName(item)));
    return;
  }
  const std::string code = GetIAPIdentifier(item);
  const int block = ScreenBlocker::Add(ServerVarsModel::iapDimScreenTime, true, 0.5f);
  // ProcessPurchase finds the bundle and picks again by product code, so they are noted before
  // anything is sent. There is one slot per code: a new attempt for the same product overwrites
  // the last.
  mappedProductCodesToBundles[code] = bundleID;
  mappedProductCodesToSelectionSlotIndexes[code] = selectionSlotIndexes.value_or(std::vector<int>{});
  platform::Handle<IAPModel> self(this);
  ServerAPI::PrepurchaseValidation(
      code,
      [self, block, code, item](const ServerResponse& reply) {
        // This blocker belongs to the pre-purchase request alone and goes whatever the answer; the
        // one in screenBlockerInt covers the store purchase that may follow.
        ScreenBlocker::Remove(block);
        IAPModel* m = self.Get();
        if (m == nullptr) return;
        if (reply.IsSuccess) {
          if (reply.GetValueOrDefault<bool>("valid", false)) {
            // Looked up again because OnInitialized may have rebuilt the map while the request was
            // out, which would leave the iterator found earlier dangling.
            auto it = m->allIAPProducts.find(item);
            if (it != m->allIAPProducts.end()) m->BuyProduct(it->second);
          } else {
            Alert("OOPS", "INVALID_PURCHASE");
          }
          return;
        }
        if (reply.CouldNotConnectToServer()) {
          Alert("OOPS", "INTERNET_REQUIRED");
        } else {
          Alert("ERROR", "ERROR_GENERIC");
        }
        platform::LogError(kLog, "Pre-purchase validation failed for product: " + code);
      },
      this, bundleID, selectionSlotIndexes);
}

void IAPModel::BuyProduct(const IAPProduct& product) {
  if (!IsInitialized()) {
    platform::LogInfo(kLog, "BuyProductID FAIL. Not initialized.");
    return;
  }
  // The old blocker is released first, because screenBlockerInt holds a single id and overwriting
  // it would leave the earlier one on screen.
  ReleaseBlocker();
  screenBlockerInt = ScreenBlocker::Add(ServerVarsModel::iapDimScreenTime, true, 0.5f);
  platform::Services::Store().Purchase(product.productId);
}

void IAPModel::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  // The noted bundle and picks stay; the next PurchaseIAP for the same code replaces them.
  ReleaseBlocker();
  platform::LogInfo(kLog, "ZV: IAP OnPurchaseFailed: FAIL. Product: '" + productId +
                              "', PurchaseFailureReason: " + reason);
}

bool IAPModel::ProcessPurchase(const platform::StorePurchase& purchase) {
  const std::string productID = purchase.productId;
  // Exceptions are switched off: broken text gives a discarded value, which fails is_object below.
  const platform::Json outer = platform::Json::parse(purchase.receipt, nullptr, false);
  if (!outer.is_object() || !outer.contains("Payload") || !outer["Payload"].is_string()) {
    platform::LogError(kLog, "A purchase of " + productID + " came without a receipt payload");
    return true;
  }
  // The payload is itself JSON text inside a string, hence the second parse. With a "json" member,
  // the signed text and its signature are stored apart; otherwise the whole payload is the receipt
  // and the signature stays empty.
  const std::string payloadText = outer["Payload"].get<std::string>();
  const platform::Json payload = platform::Json::parse(payloadText, nullptr, false);
  IAPBackupInfo info;
  info.backupIAPIdentifier = productID;
  if (payload.is_object() && payload.contains("json") && payload["json"].is_string()) {
    info.backupIAPReceipt = payload["json"].get<std::string>();
    info.backupIAPSignature = payload.value("signature", std::string());
  } else {
    info.backupIAPReceipt = payloadText;
  }
  std::string transaction = purchase.transactionId;
  // The store's own field comes first, the receipt's TransactionID is the fallback; if both are
  // missing the id is empty and KeepReceipt compares receipt texts.
  if (transaction.empty() && outer.contains("TransactionID") && outer["TransactionID"].is_string())
    transaction = outer["TransactionID"].get<std::string>();
  info.optionalData["transaction_id"] = transaction;
  auto bundle = mappedProductCodesToBundles.find(productID);
  // Empty when no purchase was noted for this code, as when the store repeats a report whose entry
  // is already erased. KeepReceipt then prefers the bundle of the first report.
  info.optionalData["item_id"] = bundle == mappedProductCodesToBundles.end() ? "" : bundle->second;
  auto slots = mappedProductCodesToSelectionSlotIndexes.find(productID);
  if (slots != mappedProductCodesToSelectionSlotIndexes.end() && !slots->second.empty())
    info.optionalData["selection_slot_indexes"] = slots->second;
  KeepReceipt(std::move(info));
  // Erased once the receipt carries them and before the save, so a later report for the same code
  // does not inherit this purchase's bundle.
  mappedProductCodesToBundles.erase(productID);
  mappedProductCodesToSelectionSlotIndexes.erase(productID);
  // Told complete only once the receipt is in the saved file.
  if (SaveModel* saves = SaveModel::instance()) {
    saves->Save(true);
  } else {
    platform::LogError(kLog, "No save model: the purchase of " + productID + " stays at the store");
    // False leaves the purchase open at the store. The receipt is already in pendingReceipts, and
    // KeepReceipt recognises it when the report comes again.
    return false;
  }
  InitiateIAPValidationLoop();
  return true;
}

// Adds a receipt at most once, since both the store and save records can bring the same one again.
// Transactions already granted are refused; the rest are compared by transaction id or, when the
// new one has none, by receipt text.
void IAPModel::KeepReceipt(IAPBackupInfo info) {
  const std::string transaction = BackupTransactionID(info);
  if (!transaction.empty() &&
      std::find(granted_.begin(), granted_.end(), transaction) != granted_.end()) {
    platform::LogInfo(kLog, "transaction " + transaction + " was granted already");
    return;
  }
  for (IAPBackupInfo& kept : pendingReceipts) {
    const bool same = transaction.empty() ? kept.backupIAPReceipt == info.backupIAPReceipt
                                          : BackupTransactionID(kept) == transaction;
    if (same) {
      // A report again: the bundle and picks of the first report stay unless it had none.
      if (kept.BackupItemID().empty()) kept = std::move(info);
      return;
    }
  }
  pendingReceipts.push_back(std::move(info));
}

void IAPModel::ReleaseBlocker() {
  // -1 means no blocker is held, so a second call does nothing.
  if (screenBlockerInt >= 0) ScreenBlocker::Remove(screenBlockerInt);
  screenBlockerInt = -1;
}

// ---- validation ----

void IAPModel::SetIsValidatingState(bool validating) {
  // Listeners hear only real changes, not repeated settings of the same state.
  if (isValidating == validating) return;
  isValidating = validating;
  ValidationStateChangedDelegate.Invoke(validating);
}

void IAPModel::InitiateIAPValidationLoop() {
  // A running loop picks up new receipts by itself; starting again would only reset its waiting
  // time.
  if (isValidating) return;
  SetIsValidatingState(true);
  currentRetryMinute = ServerVarsModel::iapRetryStart;
  IAPValidationLoop();
}

void IAPModel::IAPValidationLoop() {
  // The loop ends here once the list is empty; InitiateIAPValidationLoop has to start it for the
  // next receipt.
  if (!HasSavedIAPReceipt()) {
    CancelInvoke(kLoop);
    SetIsValidatingState(false);
    return;
  }
  VerifySavedIAP();
  // One chain only: the next attempt replaces any scheduled before.
  CancelInvoke(kLoop);
  // Waits grow by the gap up to the maximum: with a start of 1, a gap of 2 and a maximum of 5, the
  // attempts follow after 1, 3, 5 and again 5 minutes.
  Invoke(kLoop, static_cast<float>(std::max(0, currentRetryMinute)) * 60.0f,
         [this] { IAPValidationLoop(); });
  currentRetryMinute =
      std::min(currentRetryMinute + ServerVarsModel::iapRetryGap, ServerVarsModel::iapRetryMax);
  // A negative gap or maximum from the server variables would otherwise carry a negative wait
  // forward.
  if (currentRetryMinute < 0) currentRetryMinute = 0;
}

void IAPModel::VerifySavedIAP() {
  // One request at a time: the loop, a tap in PurchaseIAP and a player sync can all ask while a
  // reply is still out.
  if (!HasSavedIAPReceipt() || requestInFlight_) return;
  // A negative time means no sync has happened yet, and the check is skipped. With a limit of 10
  // minutes and a sync at second 100, a call at second 701 waits, as 601 is more than 600;
  // SyncToServer then sends the receipt.
  if (lastPlayerSyncSeconds >= 0 &&
      Now() - lastPlayerSyncSeconds > ServerVarsModel::minuteToResyncPlayer * 60.0) {
    platform::LogInfo(kLog, "the last player sync is too old: the receipt waits for the next");
    return;
  }
  IAPBackupInfo& info = pendingReceipts.front();
  requestInFlight_ = true;
  const int generation = ++requestGeneration_;
  platform::Handle<IAPModel> self(this);
  // Copied because info refers into pendingReceipts, which may change before the reply arrives.
  const std::string transaction = BackupTransactionID(info);
  const std::string identifier = info.backupIAPIdentifier;
  // The signature goes to the server, which checks it; nothing of the receipt goes elsewhere.
  ServerAPI::ValidatePurchase(
      "android", info.backupIAPReceipt, identifier, info.backupAmazonUserID, info.backupIAPReceipt,
      [self, generation, transaction, identifier](const ServerResponse& reply) {
        IAPModel* m = self.Get();
        // Only the reply to the latest request counts; an older one must not clear the flag of a
        // newer request.
        if (m == nullptr || generation != m->requestGeneration_) return;
        // Cleared before the handler runs, because the handler sends the next receipt at once and
        // VerifySavedIAP would refuse while the flag is set.
        m->requestInFlight_ = false;
        // The handler finds the receipt by transaction and product, so a copy of the reply gets
        // those of the request where the server left them out.
        ServerResponse tagged = reply;
        if (tagged.IsSuccess && !tagged.data.contains("transaction_id"))
          tagged.data["transaction_id"] = transaction;
        if (tagged.IsSuccess && !tagged.data.contains("product")) tagged.data["product"] = identifier;
        m->VerifyReceiptHander(tagged);
      },
      this, info.BackupItemID(), info.BackupSelectionSlotIndexes(), info.backupIAPSignature);
}

void IAPModel::VerifyReceiptHander(const ServerResponse& reply) {
  // A failed request says nothing about the receipt, so it stays at its place in the list.
  if (!reply.IsSuccess) {
    platform::LogInfo(kLog, "validation failed; the receipt waits for the next attempt");
    return;
  }
  ReleaseBlocker();
  const std::string transaction = reply.GetString("transaction_id", "");
  const std::string identifier = reply.GetString("product", "");
  // The settled receipt leaves; others wait their turn.
  auto settled = std::find_if(pendingReceipts.begin(), pendingReceipts.end(), [&](const auto& b) {
    return transaction.empty() ? b.backupIAPIdentifier == identifier
                               : BackupTransactionID(b) == transaction;
  });
  // Leaves the list before the verdict is read: an accepted and a refused receipt are both settled
  // and must not be sent again.
  if (settled != pendingReceipts.end()) pendingReceipts.erase(settled);
  if (!HasSavedIAPReceipt()) {
    CancelInvoke(kLoop);
    SetIsValidatingState(false);
  } else {
    // The next receipt goes at once.
    VerifySavedIAP();
  }
  // A reply without "purchase_valid" counts as a refusal.
  const bool valid = reply.GetValueOrDefault<bool>("purchase_valid", false);
  if (!valid) {
    platform::LogWarning(kLog, "the server refused the receipt of " + identifier + ": " +
                                   reply.GetString("reason", ""));
    Alert("OOPS", "INVALID_PURCHASE");
    // Saved so that the refused receipt does not come back from the file at the next start.
    if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
    return;
  }
  // The server may accept the same transaction twice, for instance when the first grant's receipt
  // came back from an older save. The receipt is gone by now, and only the reward is skipped.
  if (!transaction.empty() &&
      std::find(granted_.begin(), granted_.end(), transaction) != granted_.end()) {
    platform::LogInfo(kLog, "transaction " + transaction + " was granted already");
    if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
    return;
  }
  if (!transaction.empty()) {
    // Noted before Grant, whose save then writes the reward and the remembered transaction
    // together.
    granted_.push_back(transaction);
    // Bounded by dropping the oldest entry; a transaction pushed out is no longer recognised.
    if (granted_.size() > kRememberedTransactions) granted_.erase(granted_.begin());
  }
  if (reply.data.contains("list") && reply.data["list"].is_object()) {
    ShopLayout::RefreshShopAfterPurchase(reply.data["list"]);
  }
  if (ServerVarsModel::syncShopPurchaseValid) ShopLayout::SyncShop();
  Grant(GetIAPItemFromProductIdentifier(identifier), reply);
}

void IAPModel::Grant(IAPItem item, const ServerResponse& reply) {
  PlayerModel* player = PlayerModel::instance();
  if (ShopFormulas::OnlyRewardsDiamonds(item)) {
    const int added = reply.GetValueOrDefault<int>("diamonds_added", 0);
    const int total = reply.GetValueOrDefault<int>("diamond_received_server", 0);
    // What the client has on record as received from the server, to be compared with the server's
    // own total after this purchase.
    const int own = player ? player->wallet().diamondReceivedServer : 0;
    // A total no higher than the client's means these diamonds are already in the wallet, so none
    // are added, though spending and the purchase count below still rise.
    if (total > own) {
      Toast(Fill(LocalizationModel::GetLocalizedString("IAP_APPROVED_MSG"), std::to_string(added)));
      // The credit never takes the client past the server's total: with 100 here, 150 there and 80
      // added, the gap of 50 is credited and the mismatch is shown and logged. With 50 added,
      // credit and amount agree.
      const int credit = added < 0 ? 0 : std::min(added, std::max(0, total - own));
      if (credit < added) {
        if (PanelModel* panels = PanelModel::instance()) {
          panels->CreateAlertPanel(
              "DIAMOND_OUT_OF_SYNC_TITLE",
              Fill(LocalizationModel::GetLocalizedString("DIAMOND_OUT_OF_SYNC_RECEIVED_PURCHASE"),
                   std::to_string(credit)));
        }
        platform::LogError(kLog, "Diamond Desync error: diamondReceivedServer on client: " +
                                     std::to_string(own) + ", diamondReceivedServer on server: " +
                                     std::to_string(total) + ", diamondsAdded: " +
                                     std::to_string(added));
      }
      if (player && credit > 0) {
        player->wallet().AddDiamondsWithAnimation(credit, DiamondTransactionType::Server);
      }
    }
  } else {
    RewardModel::ProcessRewards(reply, "IAP", "", "", "rewards", true, {});
  }
  // Counted at the item's default dollar price, whatever currency was paid; LoadFromServer and
  // SyncToServer later replace the sum with the server's total.
  iapSpendingInUSD += ShopFormulas::DefaultPriceInUSD(item);
  if (VIPModel* vip = VIPModel::instance()) vip->LoadFromServerWithPopups(reply.GetData());
  ++iapPurchaseCount;
  // Saved before listeners run, so the reward, the count and the settled receipt are in the file
  // whatever they do.
  if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
  iAPPurchasedDelegate.Invoke(item);
}

// ---- prices ----

float IAPModel::GetIAPPrice(IAPItem item) const {
  float price = 0;
  auto it = allIAPProducts.find(item);
  if (it != allIAPProducts.end()) {
    char* end = nullptr;
    const float v = std::strtof(it->second.price.c_str(), &end);
    // Text that starts with no number, or gives an infinite one, leaves the price at 0 and so
    // leads to the default.
    if (end != it->second.price.c_str() && std::isfinite(v)) price = v;
  }
  // A price of 0.02 or less is taken as no real price, so "0.01" gives the default dollar price
  // while "4.99" stays.
  return price <= 0.02f ? GetDefaultIAPPriceInUSD(item) : price;
}

std::string IAPModel::GetFormattedPrice(IAPItem item) const {
  auto it = allIAPProducts.find(item);
  // Without a listed product there is no price to print, so the button gets the general purchase
  // text.
  if (item == IAPItem::None || it == allIAPProducts.end())
    return LocalizationModel::GetLocalizedString("PURCHASE");
  char text[32];
  // %g drops trailing zeros: 4.99 stays "4.99", 5.00 becomes "5".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(GetIAPPrice(item)));
  return it->second.currencySymbol + text;
}

std::string IAPModel::GetFormattedPriceWithMultiplier(IAPItem item, float multiplier) const {
  auto it = allIAPProducts.find(item);
  // Empty here, unlike GetFormattedPrice, so the caller has to cope with having no text.
  if (item == IAPItem::None || it == allIAPProducts.end()) return "";
  char text[48];
  // Two decimals throughout: 4.99 with a multiplier of 2 gives "9.98", and 5 with 1 gives "5.00".
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(GetIAPPrice(item) * multiplier));
  return it->second.currencySymbol + text;
}

std::string IAPModel::GetIAPCurrencyCode(IAPItem item) const {
  auto it = allIAPProducts.find(item);
  // The same test as in GetIAPCurrencyAmount, so an item the store has not listed reports USD
  // together with its default dollar price.
  return it == allIAPProducts.end() ? "USD" : it->second.currencyCode;
}

float IAPModel::GetIAPCurrencyAmount(IAPItem item) const {
  return allIAPProducts.count(item) ? GetIAPPrice(item) : GetDefaultIAPPriceInUSD(item);
}

int IAPModel::VIPPointsReward(IAPItem item) const {
  // An item the store has not listed promises no points, even though its default price is known.
  if (item == IAPItem::None || !allIAPProducts.count(item)) return 0;
  return ShopFormulas::VIPPoints(item, ServerVarsModel::usdToVIPPoints);
}

int IAPModel::GetIAPAmount(IAPItem item, int buyCount, bool forceBaseAmount) {
  return ShopFormulas::DiamondAmount(item, buyCount, forceBaseAmount, ServerVarsModel::iapRewards,
                                     ServerVarsModel::firstTimeDiamondsBonusMult,
                                     ServerVarsModel::firstTimeDiamondsBonusCeiling);
}

std::string IAPModel::GetDefaultIAPTitle(IAPItem item, int buyCount, bool forceBaseAmount) {
  return std::to_string(GetIAPAmount(item, buyCount, forceBaseAmount)) + " " +
         LocalizationModel::GetLocalizedString("DIAMONDS");
}

std::string IAPModel::GetAdsOffString(IAPItem item) {
  static constexpr const char* kTexts[] = {"11", "33", "38", "44", "56", "39", "41", "44", "48"};
  const int v = static_cast<int>(item);
  // The table follows the numeric values of IAPItem: 2 gives "11" and 10 gives "48", anything
  // outside gives an empty text. Renumbering the enum would shift the texts.
  return v >= 2 && v <= 10 ? kTexts[v - 2] : "";
}

// ---- saves ----

void IAPModel::SaveToSaveDict(SaveDict<ISavableSystem>& writeToThis) {
  writeToThis.Set("iapPurchaseCount", iapPurchaseCount);
  writeToThis.Set("iapSpendingInUSD", iapSpendingInUSD);
  // The front receipt is also written in the one-slot form; ReadRecord uses these keys only when
  // the record has no "pendingReceipts" list.
  const IAPBackupInfo first = backupInfo();
  writeToThis.Set("backupIAPIdentifier", first.backupIAPIdentifier);
  writeToThis.Set("backupIAPReceipt", first.backupIAPReceipt);
  writeToThis.Set("backupIAPSignature", first.backupIAPSignature);
  writeToThis.Set("backupAmazonUserID", first.backupAmazonUserID);
  writeToThis["backupOptionalData"] = first.optionalData;
  platform::Json all = platform::Json::array();
  for (const IAPBackupInfo& b : pendingReceipts) all.push_back(BackupJson(b));
  writeToThis["pendingReceipts"] = all;
  // Saved with the receipts, so a receipt that comes back after a restart is still known as
  // granted.
  writeToThis.Set("grantedTransactions", granted_);
  writeToThis.Set("mappedProductCodesToBundles", mappedProductCodesToBundles);
  platform::Json slots = platform::Json::object();
  for (const auto& [code, list] : mappedProductCodesToSelectionSlotIndexes) slots[code] = list;
  writeToThis["mappedProductCodesToSelectionSlotIndexes"] = slots;
}

// Merges a record into the current state. Receipts and granted transactions are added to what is
// here, while the purchase count and spending take the record's value and keep their own when the
// key is missing.
void IAPModel::ReadRecord(const platform::Json& d) {
  SaveDict<ISavableSystem> dict(d);
  iapPurchaseCount = dict.GetValueOrDefault<int>("iapPurchaseCount", iapPurchaseCount);
  iapSpendingInUSD = dict.GetValueOrDefault<float>("iapSpendingInUSD", iapSpendingInUSD);
  std::vector<IAPBackupInfo> read;
  if (d.contains("pendingReceipts") && d["pendingReceipts"].is_array()) {
    for (const platform::Json& entry : d["pendingReceipts"]) {
      IAPBackupInfo b = BackupFrom(entry);
      // An entry without a product identifier can't be validated and is skipped.
      if (!b.backupIAPIdentifier.empty()) read.push_back(std::move(b));
    }
  } else {
    // A record of one slot.
    IAPBackupInfo b = BackupFrom(d);
    if (!b.backupIAPIdentifier.empty()) read.push_back(std::move(b));
  }
  // Receipts kept here and missing from the record read stay: none is dropped by a copy.
  for (IAPBackupInfo& b : read) KeepReceipt(std::move(b));
  if (d.contains("grantedTransactions") && d["grantedTransactions"].is_array()) {
    for (const platform::Json& t : d["grantedTransactions"]) {
      // Joined without duplicates, so a transaction known from both the file and the server takes
      // one place under the limit.
      if (t.is_string() &&
          std::find(granted_.begin(), granted_.end(), t.get<std::string>()) == granted_.end()) {
        granted_.push_back(t.get<std::string>());
      }
    }
    while (granted_.size() > kRememberedTransactions) granted_.erase(granted_.begin());
  }
  // A receipt already granted here is not sent again.
  std::erase_if(pendingReceipts, [&](const IAPBackupInfo& b) {
    const std::string t = BackupTransactionID(b);
    // A receipt without a transaction id can't be matched here and stays for the server to judge.
    return !t.empty() && std::find(granted_.begin(), granted_.end(), t) != granted_.end();
  });
  if (d.contains("mappedProductCodesToBundles") && d["mappedProductCodesToBundles"].is_object()) {
    // Unlike the receipts, a map found in the record replaces the one held here; without the key
    // the current map stays.
    mappedProductCodesToBundles.clear();
    for (const auto& [code, id] : d["mappedProductCodesToBundles"].items()) {
      if (id.is_string()) mappedProductCodesToBundles[code] = id.get<std::string>();
    }
  }
  const char* slotsKey = "mappedProductCodesToSelectionSlotIndexes";
  if (d.contains(slotsKey) && d[slotsKey].is_object()) {
    mappedProductCodesToSelectionSlotIndexes.clear();
    for (const auto& [code, list] : d[slotsKey].items()) {
      std::vector<int> picks;
      if (list.is_array()) {
        for (const platform::Json& e : list) {
          // Entries that are no whole number are dropped, and a code whose value is no list keeps
          // an empty set of picks.
          if (e.is_number_integer()) picks.push_back(e.get<int>());
        }
      }
      mappedProductCodesToSelectionSlotIndexes[code] = picks;
    }
  }
}

void IAPModel::LoadFromSaveDict(SaveDict<ISavableSystem>& readFromThis) {
  ReadRecord(readFromThis.AsJson());
}

void IAPModel::SaveToServer(platform::Json& dict) {
  SaveDict<ISavableSystem> record;
  // The server gets the same record as the save file, nested under one key, so both are read back
  // by the same code.
  SaveToSaveDict(record);
  dict["iapSaveDict"] = record.AsJson();
  dict["iapSpendingInUSD"] = iapSpendingInUSD;
}

void IAPModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  if (dict.contains("iapSaveDict") && dict["iapSaveDict"].is_object()) ReadRecord(dict["iapSaveDict"]);
  // Comes after ReadRecord on purpose: the server's total replaces the sum the record brought,
  // rounded to whole dollars, so 12.6 becomes 13. A missing total gives 0.
  iapSpendingInUSD = static_cast<float>(
      std::round(ZVTool::GetValueOrDefault<double>("total_usd_spent", dict, 0.0)));
}

void IAPModel::SyncToServer(const platform::Json& dict) {
  // Stamped first, because VerifySavedIAP measures the age of the sync and would otherwise hold
  // the receipt back. It is sent only while the loop runs; outside it InitiateIAPValidationLoop
  // starts the sending.
  lastPlayerSyncSeconds = Now();
  iapSpendingInUSD = ZVTool::GetValueOrDefault<float>("total_usd_spent", dict, 0.0f);
  // A receipt that waited for a fresh sync goes now.
  if (HasSavedIAPReceipt() && isValidating) VerifySavedIAP();
}
