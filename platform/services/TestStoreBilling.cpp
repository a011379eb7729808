/*
 * Plays the part of a store on the desktop: purchases are answered through the service queue,
 * signed, and kept until the game says they are complete. A new purchase goes into pending_ and
 * the preferences before the listener hears of it. When the listener returns true, or
 * ConfirmPurchase is called later, it moves to finished_. Whatever is still pending is loaded by
 * the constructor on the next run and reported after Initialize.
 */
#include "platform/services/TestStoreBilling.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/net/Crypto.h"
#include "platform/net/Json.h"
#include "platform/services/DesktopIdentity.h"
#include "platform/services/Services.h"

namespace platform {
namespace {

constexpr const char* kLog = "teststore";
// Kept apart from the sign-in tokens made with the same key.
constexpr std::string_view kReceiptDomain = "skyrend-test-store-receipt\n";

Json ToJson(const StorePurchase& p) {
  return {{"productId", p.productId}, {"transactionId", p.transactionId}, {"receipt", p.receipt}};
}

}  // namespace

TestStoreBilling::TestStoreBilling(std::string key, std::string preferencesKey)
    : key_(std::move(key)), preferencesKey_(std::move(preferencesKey)) {
  // Twelve random bytes give "TS." and 24 hex digits. The member is public, so a caller can put in
  // a generator with predictable ids.
  nextTransactionId = [] { return "TS." + Crypto::ToHex(Crypto::RandomBytes(12)); };
  // A missing preference reads as "[]" and is simply an empty list. With exceptions switched off,
  // broken text gives a value that is not an array and ends in the branch below; the next Keep
  // then overwrites it.
  const Json kept = Json::parse(Preferences::GetString(preferencesKey_, "[]"), nullptr, false);
  if (!kept.is_array()) {
    LogError(kLog, "the kept test-store purchases are unreadable; none are reported again");
    return;
  }
  for (const Json& entry : kept) {
    if (!entry.is_object()) continue;
    StorePurchase p{entry.value("productId", std::string()),
                    entry.value("transactionId", std::string()),
                    entry.value("receipt", std::string())};
    // An entry without a product or a receipt could not be reported in a usable form, so it is
    // skipped. A missing transaction id alone does not drop it.
    if (!p.productId.empty() && !p.receipt.empty()) pending_.push_back(std::move(p));
  }
}

// The comma expressions assign the mode and then return true. Empty text counts as "sell"; unknown
// text returns false and leaves `mode` as it was.
bool TestStoreBilling::ParseMode(std::string_view text, Mode& mode) {
  if (text == "sell" || text.empty()) return mode = Mode::Sell, true;
  if (text == "cancel") return mode = Mode::Cancel, true;
  if (text == "fail") return mode = Mode::Fail, true;
  if (text == "rereport") return mode = Mode::ReReport, true;
  return false;
}

std::string TestStoreBilling::TestPrice(std::string_view productId) {
  static constexpr const char* kLadder[] = {"0.99", "1.99", "2.99", "4.99", "9.99", "19.99"};
  std::size_t hash = 0;
  // The cast makes bytes above 127 count the same whether char is signed or not, so a product
  // keeps its price. For "ab": 97 * 31 + 98 = 3105, and 3105 % 6 = 3 picks "4.99". An empty id
  // picks "0.99".
  for (char c : productId) hash = hash * 31 + static_cast<unsigned char>(c);
  return kLadder[hash % std::size(kLadder)];
}

std::string TestStoreBilling::Sign(std::string_view purchaseData, std::string_view key) {
  if (key.empty()) return "";
  std::string text(kReceiptDomain);
  text.append(purchaseData);
  return Crypto::HmacSha256Hex(key, text);
}

bool TestStoreBilling::Verify(std::string_view purchaseData, std::string_view signature,
                              std::string_view key) {
  // Sign returns an empty text for an empty key, which would equal an empty signature, so both are
  // refused before the comparison.
  if (key.empty() || signature.empty()) return false;
  return Crypto::ConstantTimeEquals(Sign(purchaseData, key), signature);
}

std::string TestStoreBilling::MakeReceipt(const std::string& productId,
                                          const std::string& transactionId, std::string_view key) {
  const Json purchase = {{"orderId", transactionId},
                         {"productId", productId},
                         {"purchaseToken", "token-" + transactionId}};
  // The signature covers exactly these characters. They travel as a string inside the payload, not
  // as a nested object, because parsing and writing them again could change spacing or key order
  // and break the check.
  const std::string data = purchase.dump();
  const Json payload = {{"json", data}, {"signature", Sign(data, key)}};
  const Json outer = {
      {"Store", "TestStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
  return outer.dump();
}

std::string TestStoreBilling::Key() const {
  return key_.empty() ? DesktopIdentity::SigningKey() : key_;
}

std::vector<StorePurchase> TestStoreBilling::Pending() const {
  return pending_;
}

void TestStoreBilling::Keep() {
  // Made an array explicitly: a default Json value is written as "null", which the constructor
  // would report as unreadable after the last purchase is confirmed.
  Json list = Json::array();
  for (const StorePurchase& p : pending_) list.push_back(ToJson(p));
  Preferences::SetString(preferencesKey_, list.dump());
  // A purchase must outlive a crash right after the charge.
  if (!Preferences::Save()) LogWarning(kLog, "could not keep the unfinished purchases");
}

void TestStoreBilling::Initialize(const std::vector<std::string>& productIds,
                                  StoreListener listener) {
  listener_ = std::move(listener);
  registeredIds_ = productIds;
  // initialized_ becomes true only when this task runs, so a purchase whose own task runs earlier
  // fails with "PurchasingUnavailable".
  Services::Queue().Post(
      [this] {
        initialized_ = true;
        std::vector<StoreProduct> products;
        for (const std::string& id : registeredIds_) {
          const std::string price = TestPrice(id);
          products.push_back({id, price, "USD", "$" + price, id, "Test product " + id, true});
        }
        if (listener_.onInitialized) listener_.onInitialized(products);
        // A copy, because Report can confirm a purchase and erase it from pending_ during the
        // loop.
        const auto unfinished = pending_;
        for (const StorePurchase& p : unfinished) Report(p);
      },
      delaySeconds);
}

// Without a listener, or when it returns false, the purchase stays pending until ConfirmPurchase
// is called, and is reported again after the next Initialize.
void TestStoreBilling::Report(const StorePurchase& purchase) {
  const bool complete = listener_.onPurchase && listener_.onPurchase(purchase);
  if (complete) ConfirmPurchase(purchase.productId);
}

void TestStoreBilling::Purchase(const std::string& productId) {
  // The checks run when the task does, so a mode changed after this call but before the queue
  // reaches it still applies. A missing initialisation or an unknown product is reported ahead of
  // the mode.
  Services::Queue().Post(
      [this, productId] {
        std::string failure;
        if (!initialized_) {
          failure = "PurchasingUnavailable";
        } else if (std::find(registeredIds_.begin(), registeredIds_.end(), productId) ==
                   registeredIds_.end()) {
          failure = "ProductUnavailable";
        } else if (mode == Mode::Cancel) {
          failure = "UserCancelled";
        } else if (mode == Mode::Fail) {
          failure = "PaymentDeclined";
        }
        if (!failure.empty()) {
          if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, failure);
          return;
        }
        // finished_ holds only purchases completed in this run. While it is empty, this mode sells
        // normally.
        if (mode == Mode::ReReport && !finished_.empty()) {
          // A store that reports an old transaction again: the same receipt once more.
          Report(finished_.back());
          return;
        }
        const std::string transaction = nextTransactionId();
        StorePurchase purchase{productId, transaction, MakeReceipt(productId, transaction, Key())};
        // Stored before it is reported: Report may confirm at once, and ConfirmPurchase finds the
        // purchase only in pending_.
        pending_.push_back(purchase);
        Keep();
        Report(purchase);
      },
      delaySeconds);
}

// Matches by product, not transaction: of two pending purchases of one product, a call finishes
// the older. With none pending it does nothing, as when a finished purchase is reported again.
void TestStoreBilling::ConfirmPurchase(const std::string& productId) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& p) { return p.productId == productId; });
  if (it == pending_.end()) return;
  finished_.push_back(*it);
  pending_.erase(it);
  confirmed_.push_back(productId);
  Keep();
}

}  // namespace platform
