#pragma once
// The one way real-money purchases are made. Every store product is registered once the game has
// loaded; a purchase is first checked with the game server, then bought at the store, and its
// receipt is kept in the system save file before the store is told the purchase is complete.
// The kept receipts are sent to the game server until it answers; its answer decides the grant
// (diamonds, or a bundle's rewards), the spending, the purchase count and the VIP points.
//
// Receipts are kept by transaction: a purchase the store reports again, or the server's copy of
// this record, never drops one that waits. One validation loop runs with one request in flight;
// each transaction is granted once, whatever the server answers again. Main thread only.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableSystem.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "platform/services/IStoreBilling.h"
#include "server/IAPBackupInfo.h"

class ServerResponse;

struct IAPProduct {
  std::string productId;
  IAPItem iapItem = IAPItem::None;
  std::string price;
  std::string currencyCode;
  std::string currencySymbol;
  std::string formattedPrice;
  std::string title;
  std::string description;

  IAPProduct() = default;
  explicit IAPProduct(const platform::StoreProduct& product);
  std::string ToString() const;
};

class IAPModel final : public Singleton<IAPModel>, public ISavableSystem, public IServerSave {
 public:
  static const std::map<std::string, std::string>& Currencies();
  // Validated transactions remembered against a second grant.
  static constexpr size_t kRememberedTransactions = 200;

  bool Initialized = false;
  std::map<IAPItem, IAPProduct> allIAPProducts;
  int iapPurchaseCount = 0;
  float iapSpendingInUSD = 0;
  // The receipts waiting for the server, oldest first; each names its transaction.
  std::vector<IAPBackupInfo> pendingReceipts;
  std::map<std::string, std::string> mappedProductCodesToBundles;
  std::map<std::string, std::vector<int>> mappedProductCodesToSelectionSlotIndexes;
  bool isValidating = false;
  int currentRetryMinute = 0;
  int screenBlockerInt = -1;

  platform::Event<> IAPInitializedDelegate;
  platform::Event<IAPItem> iAPPurchasedDelegate;
  platform::Event<bool> ValidationStateChangedDelegate;

  void Awake() override;
  void OnDestroy() override;

  // ---- purchases ----
  void PurchaseIAP(IAPItem item, const std::string& bundleID,
                   const std::optional<std::vector<int>>& selectionSlotIndexes);
  bool IsInitialized() const;
  bool HasSavedIAPReceipt() const { return !pendingReceipts.empty(); }
  // The oldest waiting receipt, or an empty record.
  IAPBackupInfo backupInfo() const;
  bool IsRequestInFlight() const { return requestInFlight_; }
  const std::vector<std::string>& GrantedTransactions() const { return granted_; }

  // ---- identifiers and prices ----
  static std::string GetIAPIdentifier(IAPItem item) { return ShopFormulas::ProductIdentifier(item); }
  static IAPItem GetIAPItemFromProductIdentifier(const std::string& identifier);
  float GetIAPPrice(IAPItem item) const;
  std::string GetFormattedPrice(IAPItem item) const;
  std::string GetFormattedPriceWithMultiplier(IAPItem item, float multiplier) const;
  std::string GetIAPCurrencyCode(IAPItem item) const;
  float GetIAPCurrencyAmount(IAPItem item) const;
  int VIPPointsReward(IAPItem item) const;
  static float GetDefaultIAPPriceInUSD(IAPItem item) { return ShopFormulas::DefaultPriceInUSD(item); }
  static float GetDefaultRevenueInUSD(IAPItem item) { return GetDefaultIAPPriceInUSD(item) * 1.0f; }
  static int GetIAPAmount(IAPItem item, int buyCount, bool forceBaseAmount);
  static std::string GetDefaultIAPTitle(IAPItem item, int buyCount, bool forceBaseAmount);
  static std::string GetAdsOffString(IAPItem item);

  // ---- the store's callbacks ----
  void OnInitialized(const std::vector<platform::StoreProduct>& products);
  void OnInitializeFailed(const std::string& reason, const std::string& message);
  // True ("complete") once the receipt is kept in the saved file, or when there is none to keep.
  bool ProcessPurchase(const platform::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

  // ---- validation ----
  void InitiateIAPValidationLoop();
  void IAPValidationLoop();
  void VerifySavedIAP();
  void VerifyReceiptHander(const ServerResponse& reply);

  // ---- saves ----
  void SaveToSaveDict(SaveDict<ISavableSystem>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableSystem>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // The time of the last player sync the model saw (game clock seconds), for the send check.
  double lastPlayerSyncSeconds = -1;

 private:
  void InitIAPOnGameLoad();
  void BuyProduct(const IAPProduct& product);
  void KeepReceipt(IAPBackupInfo info);
  void SetIsValidatingState(bool validating);
  void ReleaseBlocker();
  void Grant(IAPItem item, const ServerResponse& reply);
  void ReadRecord(const platform::Json& dict);
  double Now() const;

  bool requestInFlight_ = false;
  int requestGeneration_ = 0;
  std::vector<std::string> granted_;
  std::vector<SlotFill> hookFills_;
  std::vector<platform::Connection> connections_;
};

// The transaction of a kept receipt ("transaction_id" of its optional data), or empty text.
std::string BackupTransactionID(const IAPBackupInfo& info);
