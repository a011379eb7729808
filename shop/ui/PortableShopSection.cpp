/*
 * Builds a column of product rows from a list the host passes in and keeps it current. Init on the
 * block stores the products, takes the background colour from the first one's record and has
 * RefreshRows create the rows in sorted order; each row then looks up its own record and fills its
 * texts. Block and rows share the product objects, so a refresh shows whatever counts they hold by
 * then. Rows that expire or lack a record are deactivated but stay in the list, and RebuildLayout
 * closes the gaps they leave. A tap goes either to the server claim or to the information panel.
 */
#include "shop/ui/PortableShopSection.h"

#include <algorithm>
#include <numeric>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "rewards/RewardModel.h"
#include "server/ServerApiCall.h"
#include "server/ServerResponse.h"
#include "shop/EventShopModel.h"
#include "shop/IAPModel.h"
#include "shop/ui/OfferPanels.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

constexpr const char* kLog = "PortableShopSection";
// The vertical step between shown rows in RebuildLayout. The buy buttons are 0.46 high, so
// neighbours keep 0.16 between them.
constexpr float kRowHeight = 0.62f;

// A limit of zero or less means no limit, so such a product doesn't sell out however often it is
// bought. With a limit of 3, a count of 2 is still purchasable, while 3 or more is sold out.
bool SoldOut(const ShopProductInfo& product) {
  return product.maxBuyCount > 0 && product.buyCount >= product.maxBuyCount;
}

// Null when the bundle model doesn't exist yet, the product is null or it has no record, so
// callers have one case to test.
std::shared_ptr<const ShopBundleInfo> RecordOf(const ShopProductInfo* product) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  return bundles && product ? bundles->GetShopBundleInfo(product, false) : nullptr;
}

}  // namespace

// ---- one row ----

void PortableShopProductListItemScript::Awake() {
  // The handler captures this row, which is why OnDestroy has to disconnect it.
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { ButtonPressedHandler(); });
}

void PortableShopProductListItemScript::OnDestroy() {
  click_.Disconnect();
}

// Can hide the row but doesn't show it again, so it is meant for a row fresh from Create, whose
// handles are already set.
void PortableShopProductListItemScript::Init(std::shared_ptr<ShopProductInfo> product) {
  productInfo = std::move(product);
  if (!productInfo) {
    platform::LogError(kLog, "Hiding Bundle: productInfo is null.");
    gameObject()->SetActive(false);
    return;
  }
  shopBundleInfo = RecordOf(productInfo.get());
  if (!shopBundleInfo) {
    platform::LogError(kLog, "Hiding Bundle: shopBundleInfo is null for productInfo's bundle id " +
                                 productInfo->itemID());
    gameObject()->SetActive(false);
    return;
  }
  SetText(titleText, L(shopBundleInfo->Title));
  RefreshInfoUI();
}

void PortableShopProductListItemScript::RefreshInfoUI() {
  if (!productInfo) return;
  const IAPModel* iap = IAPModel::instance();
  // The same test decides in ButtonPressedHandler between claim and panel; keep the two in step,
  // or a row would show one kind of cost and act on the other.
  if (productInfo->costType == "free") {
    SetText(costText, L("FREE"));
  } else {
    // Without the store model the price stays empty rather than failing.
    SetText(costText, iap ? iap->GetFormattedPrice(productInfo->costIAPItem) : std::string());
  }
  if (SoldOut(*productInfo)) SetAsPurchased();
  RefreshBuyProgress();
  RefreshNotificationPing();
}

// One way: no method of the row restores the button. A product that can be bought again needs a
// new row, which RefreshRows makes.
void PortableShopProductListItemScript::SetAsPurchased() {
  if (platform::Button* b = button.Get()) b->interactable = false;
  PanelKit::Show(soldOutHolder, true);
  PanelKit::Show(buyButtonHolder, false);
}

void PortableShopProductListItemScript::RefreshBuyProgress() {
  if (!productInfo) return;
  SetText(progressBarText, ZVTool::Format("{0}/{1}", productInfo->buyCount, productInfo->maxBuyCount));
  // A product without a limit shows an empty bar rather than a division by zero.
  const float fill = productInfo->maxBuyCount > 0
                         ? static_cast<float>(productInfo->buyCount) / static_cast<float>(productInfo->maxBuyCount)
                         : 0.0f;
  // The bar fills by its x scale: 2 of 5 bought gives 0.4. The clamp keeps a count above the
  // limit, such as 6 of 5, from stretching it past full width.
  if (GameObject* bar = progressBarFillObj.Get()) bar->transform()->SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1, 1});
}

void PortableShopProductListItemScript::RefreshNotificationPing() {
  PanelKit::Show(notificationPingHolder,
                 productInfo && EventShopModel::IsProductInfoFreeAndAvailable(*productInfo));
}

bool PortableShopProductListItemScript::RunExpirationCheck() {
  // The moment of expiry itself counts as expired, matching the test in RefreshRows. A row without
  // a product doesn't expire here.
  if (!productInfo || ZVTime::currentTimeUTC() < productInfo->ExpireTime) return false;
  // Read before hiding, so that a row reports its expiry once; later calls find it already hidden,
  // return false and cause no new layout.
  const bool wasShown = gameObject()->activeSelf();
  gameObject()->SetActive(false);
  return wasShown;
}

void PortableShopProductListItemScript::ButtonPressedHandler() {
  PanelKit::PlayTap();
  if (!productInfo) {
    platform::LogError(kLog, "Shop Product Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  if (!shopBundleInfo) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  if (productInfo->costType == "free") {
    ClaimFree();
    return;
  }
  // The store purchase happens in the information panel.
  PanelFactory::CreateShopBundleInfoPanel(*productInfo, shopBundleInfo);
}

void PortableShopProductListItemScript::ClaimFree() {
  // Blocks input while the request is out, so a second tap can't send the same claim again.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerApiCall("/shop/bundle_panel/reward")
      .AccountIds()
      .Add("item_id", productInfo->itemID())
      .SendWithoutSender([block](const ServerResponse& reply) {
        // Comes before the success test so that a failed claim also gives the screen back.
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) return;
        RewardModel::ProcessRewards(reply, "Event", "", "", "rewards", true, {});
        if (EventShopModel* shops = EventShopModel::instance()) shops->RefreshShopFromDict(reply.GetData());
      });
}

PortableShopProductListItemScript* PortableShopProductListItemScript::Create(GameObject* parent,
                                                                             platform::Vector3 at) {
  // Holds back Awake until the function ends. Awake connects the click through the button handle,
  // which is set further down; run at AddComponent, it would find no button and the row would
  // ignore taps.
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "Bundle", at);
  auto* row = go->AddComponent<PortableShopProductListItemScript>();
  row->titleText = AddText(go, "Title", {-1.0f, 0.12f, -0.1f}, {2.8f, 0.28f}, 0.14f);
  row->progressBarText = AddText(go, "Progress", {-1.0f, -0.16f, -0.1f}, {2.8f, 0.24f}, 0.11f);
  GameObject* fill = AddGroup(go, "ProgressFill", {-1.0f, -0.16f, -0.05f});
  auto* fillSprite = fill->AddComponent<platform::Sprite>();
  fillSprite->size = {2.6f, 0.08f};
  fillSprite->color = platform::Color{0.3f, 0.75f, 0.35f, 1};
  fillSprite->showName = false;
  fillSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  row->progressBarFillObj = fill;
  GameObject* buy = PanelTemplates::AddButton(go, "Buy", {1.6f, 0, -0.1f}, {1.5f, 0.46f},
                                              platform::Color{0.3f, 0.75f, 0.35f, 1});
  row->button = buy->GetComponent<platform::Button>();
  row->buyButtonHolder = buy;
  // The price is written into the button's own label, so hiding the button in SetAsPurchased hides
  // the price too.
  row->costText = buy->GetComponentInChildren<RichTextLabel>();
  // Placed exactly where the buy button is, since SetAsPurchased swaps one for the other.
  GameObject* soldOut = AddGroup(go, "SoldOut", {1.6f, 0, -0.1f});
  AddText(soldOut, "Text", {0, 0, -0.05f}, {1.5f, 0.4f}, 0.14f)->SetText(L("SOLD_OUT"));
  soldOut->SetActive(false);
  row->soldOutHolder = soldOut;
  GameObject* ping = AddGroup(go, "NotificationPing", {2.3f, 0.2f, -0.15f});
  auto* dot = ping->AddComponent<platform::Sprite>();
  dot->size = {0.16f, 0.16f};
  dot->color = platform::Color{0.9f, 0.15f, 0.15f, 1};
  dot->showName = false;
  dot->sortingOrder = PanelTemplates::kPanelSortingOrder;
  ping->SetActive(false);
  row->notificationPingHolder = ping;
  return row;
}

// ---- the block ----

void PortableShopSectionBundleImageScript::Awake() {
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      RefreshText();
      for (const auto& handle : shopListItems) {
        // A destroyed row gives a null handle, and a row without a record is hidden and has no
        // title to translate.
        if (PortableShopProductListItemScript* row = handle.Get(); row && row->shopBundleInfo) {
          SetText(row->titleText, L(row->shopBundleInfo->Title));
          // The word for a free product and the formatted price are also set from here, so they
          // follow the language with the title.
          row->RefreshInfoUI();
        }
      }
    });
  }
}

void PortableShopSectionBundleImageScript::OnDestroy() {
  language_.Disconnect();
  // Drops a layout still pending from RunBundleExpirationCheck, whose callback captures this
  // block.
  CancelInvoke();
}

void PortableShopSectionBundleImageScript::Init(std::vector<std::shared_ptr<ShopProductInfo>> products) {
  productInfos = std::move(products);
  std::shared_ptr<const ShopBundleInfo> first =
      productInfos.empty() ? nullptr : RecordOf(productInfos.front().get());
  // The first product in the order given, before sorting, decides for the whole block: without its
  // record everything is hidden, even if later products have theirs.
  if (!first) {
    gameObject()->SetActive(false);
    return;
  }
  if (platform::Sprite* bg = bundleBGSprite.Get(); bg && !ParsedShopBundleInfo::IsUnset(first->BgColor)) {
    bg->color = first->BgColor;
  }
  // Undoes the hiding of an earlier Init whose first product had no record.
  gameObject()->SetActive(true);
  RefreshRows();
  RefreshText();
}

// Returns indices into the list and leaves the list itself as it was. A null product ranks with
// the sold out ones. Among products with records, one still purchasable at document order 7 comes
// before a sold out one at order 1.
std::vector<size_t> PortableShopSectionBundleImageScript::GetSortedOrder(
    const std::vector<std::shared_ptr<ShopProductInfo>>& products) {
  std::vector<size_t> order(products.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto key = [&products](size_t i) {
    const ShopProductInfo* p = products[i].get();
    const std::shared_ptr<const ShopBundleInfo> record = RecordOf(p);
    const bool soldOut = !p || SoldOut(*p);
    return std::make_tuple(soldOut, record != nullptr, record ? record->InfoDocOrder : 0);
  };
  // Stable, so products with equal keys keep the order they were given in and rows don't trade
  // places between refreshes.
  std::stable_sort(order.begin(), order.end(), [&key](size_t a, size_t b) { return key(a) < key(b); });
  return order;
}

void PortableShopSectionBundleImageScript::RefreshRows() {
  // With no products the existing rows stay as they are.
  if (productInfos.empty()) return;
  for (const auto& handle : shopListItems) {
    if (PortableShopProductListItemScript* row = handle.Get()) GameObject::Destroy(row->gameObject());
  }
  shopListItems.clear();
  GameObject* parent = listItemsParent.Get();
  if (!parent) return;
  const DateTime now = ZVTime::currentTimeUTC();
  for (size_t i : GetSortedOrder(productInfos)) {
    const std::shared_ptr<ShopProductInfo>& product = productInfos[i];
    if (!product || !(now < product->ExpireTime)) continue;
    PortableShopProductListItemScript* row = PortableShopProductListItemScript::Create(parent, {0, 0, 0});
    // A product without a record still gets a row here; Init hides it and the layout passes over
    // it.
    row->Init(product);
    shopListItems.push_back(row);
  }
  RebuildLayout();
}

void PortableShopSectionBundleImageScript::RefreshText() {
  SetText(titleText, L("EVENT_PACK_BUNDLE_TITLE"));
  SetText(subtitleText, L("EVENT_PACK_BUNDLE_SUBTITLE"));
}

void PortableShopSectionBundleImageScript::RunBundleExpirationCheck() {
  bool hidden = false;
  for (const auto& handle : shopListItems) {
    // The check stands left of the || on purpose: the other way round, the first hidden row would
    // short-circuit the rest and leave their expired rows showing.
    if (PortableShopProductListItemScript* row = handle.Get()) hidden = row->RunExpirationCheck() || hidden;
  }
  // One delayed layout serves all rows hidden in this pass.
  if (hidden) Invoke("RebuildLayout", 0.01f, [this] { RebuildLayout(); });
}

// Looks at the rows' own active flags, not at whether the block or its parents are shown.
bool PortableShopSectionBundleImageScript::HasAnyBundlesShowing() const {
  return std::any_of(shopListItems.begin(), shopListItems.end(), [](const auto& handle) {
    const PortableShopProductListItemScript* row = handle.Get();
    return row && row->gameObject()->activeSelf();
  });
}

void PortableShopSectionBundleImageScript::RebuildLayout() {
  float y = 0;
  for (const auto& handle : shopListItems) {
    PortableShopProductListItemScript* row = handle.Get();
    // Hidden rows take no height: with the second of three hidden, the first sits at 0 and the
    // third at -0.62.
    if (!row || !row->gameObject()->activeSelf()) continue;
    row->transform()->SetLocalPosition({0, y, 0});
    y -= kRowHeight;
  }
}

namespace {

GameObject* BuildBlock(GameObject* parent) {
  // Delays the block's Awake until its handles are filled in.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("PortableShopSectionBundleImage", parent);
  if (parent) go->SetLayer(parent->layer());
  auto* block = go->AddComponent<PortableShopSectionBundleImageScript>();
  GameObject* bg = AddGroup(go, "Background", {0, -1.2f, 0.05f});
  auto* bgSprite = bg->AddComponent<platform::Sprite>();
  bgSprite->size = {5.2f, 3.4f};
  bgSprite->color = platform::Color{0.2f, 0.22f, 0.3f, 1};
  bgSprite->showName = false;
  bgSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  block->bundleBGSprite = bgSprite;
  block->titleText = AddText(go, "Title", {0, 0.3f, -0.1f}, {5.0f, 0.34f}, 0.2f);
  block->subtitleText = AddText(go, "Subtitle", {0, 0.0f, -0.1f}, {5.0f, 0.26f}, 0.13f);
  block->listItemsParent = AddGroup(go, "Bundles", {0, -0.5f, 0});
  return go;
}

// Registers the builder during static initialisation, so the block can be created by its template
// path without a caller naming BuildBlock.
const platform::TemplateRegistration kBlock(PortableShopSectionBundleImageScript::kTemplatePath, &BuildBlock);

}  // namespace
