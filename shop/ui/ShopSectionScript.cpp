/*
 * Turns one section dictionary of the shop layout into a titled block of product widgets. Init
 * stores the dictionary, sets texts and colours, hides an expired section, and otherwise goes on
 * to RefreshRows, which matches the product list against the widgets already there. Infos, widgets
 * and visibility connections are keyed by the same item id and uuid, and order_ lists those keys
 * in display order, so the containers have to change together. Changes to the rows or their
 * visibility raise ContentChangedDelegate; positions follow when the owner calls LayOut.
 */
#include "shop/ui/ShopSectionScript.h"

#include <algorithm>
#include <set>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Color.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/ShopProductScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kLog = "ShopSection";
constexpr const char* kSubtitleTimer = "ShopSectionSubtitleTimer";
constexpr const char* kNewDealTimer = "NEW_DEAL_TIMER";

using PanelKit::L;

std::string Str(const platform::Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>()
                                                                : std::string();
}

// A missing key or an unreadable colour leaves the label as it was, so a reused widget keeps the
// colour of an earlier dictionary.
void SetColor(RichTextLabel* label, const platform::Json& dict, const char* key) {
  if (label == nullptr || !dict.contains(key)) return;
  if (std::optional<platform::Color> c = platform::Color::FromHex(Str(dict, key)))
    label->label()->color = *c;
}

// A home-screen product the offer button shows instead of a row.
bool IsHomeOnly(const ShopProductInfo& info) {
  return info.productType == "server_bundle" || TriFoldOffer::IsTriFoldOffer(info) ||
         DiamondVaultOffer::IsDiamondVaultOffer(info);
}

}  // namespace

void ShopSectionScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ =
        texts->LanguageChangedDelegate.Connect([this](Language) { SetTitleAndSubTitleText(); });
  }
}

void ShopSectionScript::OnDestroy() {
  CancelInvoke();
  language_.Disconnect();
  visibility_.clear();
}

bool ShopSectionScript::IsShown() const {
  return gameObject()->activeSelf();
}

void ShopSectionScript::Init(const platform::Json& dict) {
  // Anything but an object becomes an empty one, so later contains and index calls need no type
  // check.
  shopSectionDict = dict.is_object() ? dict : platform::Json::object();
  SetTitleAndSubTitleText();
  SetColor(titleText.Get(), shopSectionDict, "section_title_color");
  if (RichTextLabel* sub = subtitleText.Get(); sub && !sub->GetText().empty()) {
    SetColor(sub, shopSectionDict, "section_subtitle_color");
  }
  if (shopSectionDict.contains("expire_time")) {
    // MaxValue is the fallback for an unreadable date: such a section is not hidden here and plans
    // no sync.
    const DateTime expire =
        ShopRecords::ReadDate(shopSectionDict, "expire_time", DateTime::MaxValue);
    const DateTime now = ZVTime::currentTimeUTC();
    if (!(expire > now)) {
      gameObject()->SetActive(false);
      ContentChangedDelegate.Invoke();
      platform::LogInfo(
          kLog, "Hiding section:" + (titleText.Get() ? titleText->GetText() : std::string()) +
                    " because the section expired:" + now.ToString("s") +
                    " / exp:" + expire.ToString("s"));
      return;
    }
    if (ShopLayout* layout = ShopLayout::instance(); layout && expire != DateTime::MaxValue) {
      layout->UpdateNextSyncTime(expire);
    }
  }
  productPrefab = Str(shopSectionDict, "product_prefab");
  // Settled before RefreshRows, which builds the template path from it.
  if (productPrefab.empty()) productPrefab = ShopLayout::kDefaultProductPrefab;
  RefreshRows();
}

void ShopSectionScript::SetTitleAndSubTitleText() {
  TrySetText(titleText.Get(), "title");
  if (platform::GameObject* holder = titleGO.Get())
    holder->SetActive(shopSectionDict.contains("title"));
  if (platform::GameObject* holder = subtitleGO.Get()) holder->SetActive(ShouldShowSubtitle());
  // Stops an earlier countdown first; otherwise its next tick would overwrite a plain subtitle
  // from a new dictionary.
  CancelInvoke(kSubtitleTimer);
  // This subtitle value is a marker, not shown as it is: it selects the countdown, whose format
  // text has the same id.
  if (GetSubtitleString() != kNewDealTimer) {
    SetSubTitleText();
    return;
  }
  // The ticks write with plain SetText and bypass TrySetText, so the font is set here, once for
  // all of them.
  if (RichTextLabel* sub = subtitleText.Get(); sub && LocalizationModel::instance) {
    sub->SetFontAsset(LocalizationModel::instance->fontDefault);
  }
  InvokeRepeating(kSubtitleTimer, 0, 1, [this] { RefreshSubtitleTimer(); });
  // Init looks at the subtitle's text right after this method, so it is filled now, whatever the
  // moment of the first tick.
  RefreshSubtitleTimer();
}

std::string ShopSectionScript::GetSubtitleString() const {
  return Str(shopSectionDict, "subtitle");
}

void ShopSectionScript::SetSubTitleText() {
  TrySetText(subtitleText.Get(), "subtitle");
}

void ShopSectionScript::TrySetText(RichTextLabel* label, const char* key) const {
  if (label == nullptr || !shopSectionDict.contains(key)) return;
  label->gameObject()->SetActive(true);
  // In the language's font: another script's font would leave its letters out.
  if (LocalizationModel* texts = LocalizationModel::instance) {
    texts->SetFontAndText(label, Str(shopSectionDict, key), true);
  } else {
    label->SetText(L(Str(shopSectionDict, key)));
  }
}

// Writes the label and leaves the dictionary alone, so a later Init or language change brings back
// a subtitle the dictionary has.
void ShopSectionScript::SetSubtitle(const std::string& id) {
  RichTextLabel* sub = subtitleText.Get();
  if (sub == nullptr) return;
  sub->gameObject()->SetActive(!id.empty());
  sub->SetText(id.empty() ? std::string() : L(id));
}

bool ShopSectionScript::ShouldShowSubtitle() const {
  return shopSectionDict.contains("subtitle");
}

void ShopSectionScript::RefreshSubtitleTimer() {
  RichTextLabel* sub = subtitleText.Get();
  if (sub == nullptr) return;
  if (!shopSectionDict.contains("expire_time")) {
    sub->SetText("");
    return;
  }
  const DateTime now = ZVTime::currentTimeUTC();
  // With now as the fallback, an unreadable date leaves a span of zero and so shows the sync text.
  const DateTime expire = ShopRecords::ReadDate(shopSectionDict, "expire_time", now);
  const TimeSpan left = expire - now;
  if (left.TotalSeconds() > 0) {
    sub->SetText("<#ffffff>" + ZVTool::Format(L(kNewDealTimer), ZVTool::ShowTimeSpan(left)) +
                 "</color>");
  } else {
    sub->SetText(L("SHOP_SYNC_ATTEMPTING"));
  }
}

std::map<std::string, int> ShopSectionScript::GetBuyCounts() const {
  std::map<std::string, int> counts;
  if (!shopSectionDict.contains("buy_counts") || !shopSectionDict["buy_counts"].is_object())
    return counts;
  for (const auto& [uuid, value] : shopSectionDict["buy_counts"].items()) {
    // An unreadable count becomes 0 and still replaces the product's own count in RefreshRows; a
    // uuid absent from the map leaves that count alone.
    counts[uuid] = ShopRecords::ParseCount(value).value_or(0);
  }
  return counts;
}

void ShopSectionScript::RemoveProduct(const Key& key) {
  visibility_.erase(key);
  shopProductInfos_.erase(key);
  if (auto it = shopProductScripts_.find(key); it != shopProductScripts_.end()) {
    if (ShopProductScript* product = it->second.Get())
      platform::GameObject::Destroy(product->gameObject());
    shopProductScripts_.erase(it);
  }
  std::erase(order_, key);
}

// Reconciles the widgets with the list: known keys are initialised again in place, new ones are
// instantiated, the rest destroyed. From A, B to a list of B, C: B is kept and moved last, C is
// built, A is destroyed, and order_ becomes B, C.
void ShopSectionScript::RefreshRows() {
  shopProductInfos_.clear();
  const platform::Json* products =
      shopSectionDict.contains("products") && shopSectionDict["products"].is_array()
          ? &shopSectionDict["products"]
          : nullptr;
  if (products == nullptr || products->empty()) {
    // A copy, because RemoveProduct erases from order_ and would invalidate both the iterator and
    // the key reference.
    const std::vector<Key> keys = order_;
    for (const Key& key : keys) RemoveProduct(key);
    // Takes widgets that are in the map without a place in order_.
    for (auto it = shopProductScripts_.begin(); it != shopProductScripts_.end();) {
      if (ShopProductScript* product = it->second.Get())
        platform::GameObject::Destroy(product->gameObject());
      it = shopProductScripts_.erase(it);
    }
    gameObject()->SetActive(false);
    ContentChangedDelegate.Invoke();
    return;
  }
  const std::map<std::string, int> buyCounts = GetBuyCounts();
  std::set<Key> seen;
  std::vector<Key> order;
  platform::GameObject* parent = listItemsParent.Get() ? listItemsParent.Get() : gameObject();
  for (const platform::Json& element : *products) {
    ShopProductInfo info(sectionId, element);
    // The offer model takes the home-screen products from the same merged section.
    if (info.HomeScreen && IsHomeOnly(info)) continue;
    if (auto it = buyCounts.find(info.uuid()); it != buyCounts.end()) info.SetBuyCount(it->second);
    const Key key{info.itemID(), info.uuid()};
    // A section lists each product once.
    if (!seen.insert(key).second) continue;
    // A handle that no longer resolves counts as no widget, and a new one is built under the same
    // key.
    if (auto it = shopProductScripts_.find(key);
        it != shopProductScripts_.end() && it->second.Get()) {
      ShopProductScript* product = it->second.Get();
      product->Init(info);
      shopProductInfos_[key] = info;
      product->transform()->SetAsLastSibling();
      order.push_back(key);
      continue;
    }
    platform::GameObject* go = platform::Templates::Instantiate("Prefabs/" + productPrefab, parent);
    ShopProductScript* product = go ? go->GetComponent<ShopProductScript>() : nullptr;
    if (product == nullptr) {
      if (go) platform::GameObject::Destroy(go);
      platform::LogWarning(kLog, "no product widget from Prefabs/" + productPrefab);
      continue;
    }
    // Section and handler are set before Init, so a visibility change raised inside Init already
    // arrives here.
    product->SetShopSection(this);
    visibility_[key] = product->ProductVisibilityChangedDelegate.Connect(
        [this](ShopProductScript& changed) { ProductVisibilityChangedHandler(changed); });
    product->Init(info);
    shopProductInfos_[key] = info;
    shopProductScripts_[key] = platform::Handle<ShopProductScript>(product);
    order.push_back(key);
  }
  // Home-only products were skipped before entering seen, so a widget one of them still had goes
  // too.
  for (auto it = shopProductScripts_.begin(); it != shopProductScripts_.end();) {
    if (seen.count(it->first) == 0 || it->second.Get() == nullptr) {
      visibility_.erase(it->first);
      if (ShopProductScript* product = it->second.Get())
        platform::GameObject::Destroy(product->gameObject());
      it = shopProductScripts_.erase(it);
    } else {
      ++it;
    }
  }
  // Replaced before the check, which walks order_ through ShopProductScriptList.
  order_ = std::move(order);
  CheckIfThereAreEnabledProducts();
}

std::vector<ShopProductScript*> ShopSectionScript::ShopProductScriptList() const {
  std::vector<ShopProductScript*> list;
  // order_ gives the list's order; the map is sorted by key.
  for (const Key& key : order_) {
    auto it = shopProductScripts_.find(key);
    if (it != shopProductScripts_.end() && it->second.Get()) list.push_back(it->second.Get());
  }
  return list;
}

void ShopSectionScript::ProductVisibilityChangedHandler(ShopProductScript&) {
  CheckIfThereAreEnabledProducts();
}

// The event goes out even if the section's own state stays the same, since a single row that
// appears or hides changes the height.
void ShopSectionScript::CheckIfThereAreEnabledProducts() {
  bool any = false;
  for (ShopProductScript* product : ShopProductScriptList()) any = any || product->IsShown();
  gameObject()->SetActive(any);
  ContentChangedDelegate.Invoke();
}

// y runs down as negative numbers: a title and a subtitle of the minimum height take it from 0 to
// -0.9 and then to -1.5.
float ShopSectionScript::LayOutHeader() {
  float y = 0;
  if (platform::GameObject* holder = titleGO.Get(); holder && holder->activeSelf()) {
    if (auto* rect = holder->GetComponent<platform::RectTransform>())
      rect->anchoredPosition = {0, y};
    y -= kTitleHeight;
  }
  if (platform::GameObject* holder = subtitleGO.Get()) {
    RichTextLabel* sub = subtitleText.Get();
    if (holder->activeSelf() && sub && sub->gameObject()->activeSelf() && !sub->GetText().empty()) {
      // A subtitle of two lines (a note and a countdown) takes the room of both, above the rows.
      platform::Label* text = sub->label();
      // A preferred height of 1.0 gives 1.1, while 0.3 gives the minimum of 0.6.
      const float height = std::max(kSubtitleHeight, text->preferredHeight() + 0.1f);
      if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
        rect->anchoredPosition = {0, y};
        rect->sizeDelta.y = height;
      }
      text->size.y = height - 0.1f;
      y -= height;
    }
  }
  return y;
}

// Hidden rows are skipped and leave no gap. A header of -1.5 and two rows of 1.1 end at -3.7,
// returned as 3.7.
float ShopSectionScript::LayOut() {
  float y = LayOutHeader();
  for (ShopProductScript* product : ShopProductScriptList()) {
    if (!product->IsShown()) continue;
    if (auto* rect = product->gameObject()->GetComponent<platform::RectTransform>()) {
      rect->anchoredPosition = {0, y};
      y -= rect->sizeDelta.y;
    } else {
      y -= kRowHeight;
    }
  }
  return -y;
}

std::string ShopSectionScript::GetRowPrefabNameByProductType(const std::string& productType) {
  if (productType == "iap") return "ShopDiamondRowPrefab";
  if (productType == "social") return "ShopSocialRowPrefab";
  if (productType == "ad_chest") return "ShopCenteredRowPrefab";
  return "ShopRowPrefab";
}
