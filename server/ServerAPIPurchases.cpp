// Builders: purchases, sale bundles, daily reward and badges.
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "server/IAPBackupInfo.h"
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/api/ClansAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/PurchasesAPI.h"
#include "server/api/ShopAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

// Common path for all stores; the three VerifyReceipt methods below feed it from a saved
// IAPBackupInfo. The store, receipt, product, user ID and data are always added, while the bundle,
// slot selection, chest list and signature depend on the arguments or the mode.
void ServerAPI::ValidatePurchase(const std::string& store, const std::string& receipt,
                                 const std::string& product, const std::string& userID,
                                 const Dict& data, Callback cb, Sender sender,
                                 const std::string& bundleID,
                                 const std::optional<std::vector<int>>& selectionSlotIndexes,
                                 const std::string& signature) {
  const ServerGameState& hooks = ServerGameState::Get();
  Call call("/purchase/validate");
  call.IdsPlayerFirst()
      .Add("store", store)
      .Add("receipt", receipt)
      .Add("product", product)
      .Add("user_id", userID)
      .Add("data", data);
  if (!bundleID.empty()) call.Add("item_id", bundleID);
  // Tests for presence before looking inside the optional. An empty selection is treated like a
  // missing one, matching PrepurchaseValidation.
  if (selectionSlotIndexes && !selectionSlotIndexes->empty()) {
    call.Add("selection_bundle_indexes", IntList(*selectionSlotIndexes));
  }
  // The stage field holds the seasonal maximum from GameFacts, not the present stage; CurrentStage
  // is a separate step, so neither replaces the other.
  call.Add("stage", GameFacts::Get().seasonalMaxStageReached()).CurrentStage();
  // Chest types are left out entirely in challenge mode, rather than sent as an empty list.
  if (!ZVConst::IsInChallengeMode())
    call.Add("chest_type_list", NameList(hooks.chestTypeStringList()));
  if (!signature.empty()) call.Add("signature", signature);
  call.Send(cb, sender);
}

// Unlike the Android and Amazon versions, this passes no backed-up user ID, and the receipt goes
// only into the receipt field.
void ServerAPI::VerifyReceiptIOS(const IAPBackupInfo& info, Callback cb, Sender sender) {
  ValidatePurchase("ios", info.backupIAPReceipt, info.backupIAPIdentifier, "", "", cb, sender,
                   info.BackupItemID(), info.BackupSelectionSlotIndexes(), "");
}
// The saved receipt is passed twice, once as receipt and once as data, so both fields carry the
// same content.
void ServerAPI::VerifyReceiptAndroid(const IAPBackupInfo& info, Callback cb, Sender sender) {
  ValidatePurchase("android", info.backupIAPReceipt, info.backupIAPIdentifier,
                   info.backupAmazonUserID, info.backupIAPReceipt, cb, sender, info.BackupItemID(),
                   info.BackupSelectionSlotIndexes(), "");
}
// Matches the Android version in every argument except the store name, so a change to how backup
// data is mapped usually belongs in both.
void ServerAPI::VerifyReceiptAmazon(const IAPBackupInfo& info, Callback cb, Sender sender) {
  ValidatePurchase("amazon", info.backupIAPReceipt, info.backupIAPIdentifier,
                   info.backupAmazonUserID, info.backupIAPReceipt, cb, sender, info.BackupItemID(),
                   info.BackupSelectionSlotIndexes(), "");
}
void ServerAPI::GetSaleBundle(Callback cb, int stageRequest, Sender sender) {
  Call("/shop/get_sale_bundle").Ids().Add("stage", stageRequest).Send(cb, sender);
}
void ServerAPI::ValidateSaleBundleBeforePurchase(Callback cb, const std::string& iapID,
                                                 int bundleID, Sender sender) {
  Call call("/shop/validate_sale_bundle");
  call.Ids().Add("iap_id", iapID).Add("bundle_id", bundleID);
  platform::LogError("server", call.Request().ToString());
  call.Send(cb, sender);
}
void ServerAPI::CollectDailyReward(Callback cb, Sender sender) {
  Call("/rewards/collect").Ids().CurrentStage().Send(cb, sender);
}
void ServerAPI::GetSeasonBadgeList(Callback cb, Sender sender) {
  Call("/season_badge/list").AccountIds().Send(cb, sender);
}
void ServerAPI::ClanForum(Callback cb, Sender sender) {
  Call("/clan/forum/board").Ids().Send(cb, sender);
}
// A diamond-priced clan action, so it carries both diamond steps; no cost is passed in by the
// caller.
void ServerAPI::ClanMakeItRain(Callback cb, Sender sender) {
  Call("/clan/perks/make_it_rain").Ids().SpendsDiamonds().DiamondCounters().Send(cb, sender);
}
