/*
 * Builds a hidden shop block and fills it with a row for each unexpired product it is given. The
 * host calls Build, then Init with the products; the first product's record decides the picture
 * and the colours of the whole block. The block stays hidden until the picture is settled by a
 * shipped drawing, a download or a failure, and only then is it switched on. Rows are thrown away
 * and rebuilt on a refresh, so they keep their own copy of the product and late callbacks reach
 * them through handles. Pressing a row's buy button either claims a free product from the server
 * or opens the information panel.
 */
#include "shop/ui/PortableShopSectionBundleImageScript.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardModel.h"
#include "server/ImageDownloader.h"
#include "server/ServerResponse.h"
#include "server/ServerSender.h"
#include "server/api/ShopAPI.h"
#include "shop/EventShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/SlicedSpriteAdjustor.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "PortableShop";
constexpr float kRowHeight = 1.2f;
constexpr float kWidth = 5.0f;
// The least height of the block's plate. LayOut lets it grow once the rows reach lower, which
// starts with the fourth row: 2.4 + 4 * 1.2 = 7.2.
constexpr float kHeight = 6.0f;
// The first row's top, under the titles and the bundle's picture.
constexpr float kRowsTop = -2.4f;
constexpr float kArtY = -1.6f;
constexpr float kArtSize = 1.2f;

// Tells a colour that was set from one left at all zeros, by the squared length of its four
// channels. Opaque black gives 1 and counts as set, so a bundle may be black.
bool Visible(const platform::Color& c) {
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f;
}

// Null when the bundle model does not exist or has no record to give, so callers check before they
// read it.
std::shared_ptr<const ShopBundleInfo> RecordOf(const ShopProductInfo& product) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  return bundles ? bundles->GetShopBundleInfo(&product, false) : nullptr;
}

// A plain plate hanging from the block's top, `depth` behind its parts.
platform::Sprite* Plate(platform::GameObject* block, const char* name, platform::Vector2 size, float depth,
                        platform::Color color) {
  // The anchor is the middle of the top edge, so a later change of size, as in LayOut, lengthens
  // the plate downwards and leaves its top in place.
  platform::GameObject* go = platform::GameObject::Create(name, block);
  go->SetLayer(block->layer());
  go->transform()->SetLocalPosition({0, 0, depth});
  auto* plate = go->AddComponent<platform::Sprite>();
  plate->size = size;
  plate->anchor = {0.5f, 1};
  plate->color = color;
  ShopWidgets::PlainPlate(plate);
  return plate;
}

// Made under a panel after it was placed: the block takes the panel's layer and drawing order,
// or its camera would not draw it, or its box would cover it.
void TakeHostLook(platform::GameObject* go, platform::GameObject* parent) {
  if (parent == nullptr) return;
  // Reaches only the children that exist at the time of the call, which is why both Build
  // functions call it after making theirs.
  ZVTool::SetLayerRecursively(go, parent->layer());
  for (platform::Transform* t = parent->transform(); t != nullptr; t = t->parent()) {
    // The nearest object upwards with a drawable decides, starting at the parent itself. Orders
    // are raised and never lowered: over a panel at 5, a child at 3 goes to 5 and one at 7 stays.
    if (const auto* below = t->gameObject()->GetComponent<platform::Drawable>()) {
      for (platform::Drawable* drawn : go->GetComponentsInChildren<platform::Drawable>(true))
        drawn->sortingOrder = std::max(drawn->sortingOrder, below->sortingOrder);
      return;
    }
  }
}

}  // namespace

// ---- a row ----

void PortableShopProductListItemScript::Awake() {
  // The click callbacks hold a handle and not the bare pointer, so a click that arrives after the
  // row is gone finds null and does nothing.
  platform::Handle<PortableShopProductListItemScript> self(this);
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([self] {
      if (auto* row = self.Get()) row->ButtonPressedHandler();
    }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([self] {
      if (auto* row = self.Get()) row->InfoButtonPressedHandler();
    }));
  }
}

void PortableShopProductListItemScript::OnDestroy() {
  connections_.clear();
}

// Fills a freshly built row. A row that cannot be sold, for want of a product or a record, is
// switched off but not destroyed; LayOut then leaves no space for it and HasAnyBundlesShowing does
// not count it.
void PortableShopProductListItemScript::Init(const ShopProductInfo* product) {
  if (product == nullptr) {
    platform::LogError(kLog, "Hiding Bundle: productInfo is null.");
    gameObject()->SetActive(false);
    return;
  }
  // Copied, so the row does not depend on the caller's list, which Init of the block may replace.
  productInfo = *product;
  shopBundleInfo = RecordOf(productInfo);
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Hiding Bundle: shopBundleInfo is null for productInfo's bundle id " +
                                 product->itemID());
    gameObject()->SetActive(false);
    return;
  }
  if (ShopBundlePreviewList* preview = previewListScript.Get()) preview->Init(*shopBundleInfo);
  // A free product is looked up as IAPItem::None whatever its costIAPItem holds. An empty answer
  // clears the label, so no icon with a lone plus sign is left standing.
  const std::string points = VIPScreens::RewardText(
      productInfo.costType == "free" ? IAPItem::None : productInfo.costIAPItem);
  PanelKit::SetText(vipRewardDisplay,
                    points.empty() ? std::string() : "<sprite name=vip_points> +" + points);
  RefreshInfoUI();
}

void PortableShopProductListItemScript::RefreshInfoUI() {
  if (ShopCostScript* cost = costScript.Get()) cost->SetCost(productInfo);
  // A limit of 0 never counts as sold out here. With a limit of 3, the row is marked as purchased
  // from the third purchase on.
  if (productInfo.maxBuyCount > 0 && productInfo.buyCount >= productInfo.maxBuyCount)
    SetAsPurchased();
  RefreshBuyProgress();
  RefreshNotificationPing();
}

void PortableShopProductListItemScript::SetAsPurchased() {
  // One way: nothing in the row brings the button back. A product that can be bought again gets a
  // new row from RefreshRows.
  if (platform::Button* b = button.Get()) b->interactable = false;
  if (platform::GameObject* sold = soldOutHolder.Get()) sold->SetActive(true);
  if (platform::GameObject* buy = buyButtonHolder.Get()) buy->SetActive(false);
}

// The share bought, used as the fill's horizontal scale: 3 of 4 gives 0.75. Without a limit it is
// 0, which also keeps the division from meeting a zero.
float PortableShopProductListItemScript::ProgressFill() const {
  if (productInfo.maxBuyCount <= 0) return 0;
  return static_cast<float>(productInfo.buyCount) / static_cast<float>(productInfo.maxBuyCount);
}

void PortableShopProductListItemScript::RefreshBuyProgress() {
  PanelKit::SetText(progressBarText, std::to_string(productInfo.buyCount) + "/" +
                                         std::to_string(productInfo.maxBuyCount));
  // The scale has to be set before the adjustor runs, because the adjustor fits the sliced sprite
  // to the rectangle as it is at that moment.
  if (platform::RectTransform* fill = progressBarFillObj.Get())
    fill->transform()->SetLocalScale({ProgressFill(), 1, 1});
  if (SlicedSpriteAdjustor* fit = progressBarFillAdjustor.Get()) fit->RefreshSpriteSize();
}

void PortableShopProductListItemScript::RefreshNotificationPing() {
  if (platform::GameObject* ping = notificationPingHolder.Get()) {
    ping->SetActive(EventShopModel::IsProductInfoFreeAndAvailable(productInfo));
  }
}

bool PortableShopProductListItemScript::RunExpirationCheck() {
  // The moment of expiry itself already counts as expired, in line with RefreshRows, which keeps a
  // product only while its ExpireTime is later than now.
  if (ZVTime::currentTimeUTC() < productInfo.ExpireTime) return false;
  // Read before the row is switched off. A row that was already hidden gives false, so repeated
  // checks do not ask the host block for a new layout each time.
  const bool wasShown = gameObject()->activeSelf();
  gameObject()->SetActive(false);
  return wasShown;
}

void PortableShopProductListItemScript::OpenInfoPanel() {
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  PanelFactory::CreateShopBundleInfoPanel(productInfo, shopBundleInfo);
}

void PortableShopProductListItemScript::ButtonPressedHandler() {
  PanelKit::PlayTap();
  if (shopBundleInfo == nullptr) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  // Only free products are settled from the row; the rest go to the panel, with the record the row
  // already holds.
  if (productInfo.costType != "free") {
    OpenInfoPanel();
    return;
  }
  // One claim at a time: a press while the server answers does nothing.
  if (claiming_) return;
  claiming_ = true;
  // Counts the requests sent, whatever the server answers.
  ++claimsSent;
  // The returned number identifies this block of the input and travels into the callback, which
  // must hand it back to Remove.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<PortableShopProductListItemScript> self(this);
  // The server pays the claim: its answer is taken even when the row has gone meanwhile (the
  // host redrew its rows or closed), so the rewards and the input come back.
  EventShopModel* shops = EventShopModel::instance();
  ServerAPI::GetEventStoreFreeReward(
      productInfo.itemID(),
      [self, block](const ServerResponse& reply) {
        // Comes before the checks on the row and on success, so that neither a failed claim nor a
        // vanished row leaves the input blocked.
        ScreenBlocker::Remove(block);
        if (auto* row = self.Get()) row->claiming_ = false;
        // A failed claim changes no rewards and no shop data. The claiming_ flag is already down,
        // so the player can press again.
        if (!reply.IsSuccess) return;
        RewardModel::ProcessRewards(reply, "Event", "", "", "rewards", true, nullptr);
        // The model is asked for again and not captured from the call, since it may have gone
        // while the server was answering.
        if (EventShopModel* model = EventShopModel::instance())
          model->RefreshShopFromDict(reply.GetData());
      },
      shops != nullptr ? ServerSender(shops) : ServerSender());
}

void PortableShopProductListItemScript::InfoButtonPressedHandler() {
  // Leaves before the tap sound, so the info button is silent as well as idle on a free product.
  if (productInfo.costType == "free") return;
  PanelKit::PlayTap();
  OpenInfoPanel();
}

PortableShopProductListItemScript* PortableShopProductListItemScript::Build(
    platform::GameObject* parent) {
  // Awake connects the clicks of button and infoButton, and both are assigned only after
  // AddComponent. The scope holds Awake back until the row is wired; without it Awake would find
  // empty handles.
  platform::DeferAwakeScope defer;
  platform::RectTransform* rect =
      ShopWidgets::Rect("PortableShopRow", parent, {kWidth, kRowHeight}, {0, 0});
  platform::GameObject* go = rect->gameObject();
  auto* row = go->AddComponent<PortableShopProductListItemScript>();
  // Positions across are offsets from the row's middle, with kWidth / 2 = 2.5 as its right end:
  // this button sits at 2.5 - 0.85 = 1.65, the info button at -2.5 + 0.3 = -2.2.
  platform::Button* buy =
      ShopWidgets::MakeButton("BuyButton", go, {1.5f, 0.55f}, {kWidth / 2 - 0.85f, -0.3f}, "", true);
  if (auto* caption = buy->gameObject()->GetComponent<RichTextLabel>()) caption->label()->fontSize = 0.18f;
  row->button = buy;
  // The holder is the button's own object, so hiding it in SetAsPurchased takes the price away as
  // well.
  row->buyButtonHolder = buy->gameObject();
  // The price is written into the button's own label, which is why the button was made with an
  // empty caption.
  auto* cost = buy->gameObject()->AddComponent<ShopCostScript>();
  cost->costText = buy->gameObject()->GetComponent<RichTextLabel>();
  row->costScript = cost;
  platform::Button* info = ShopWidgets::MakeButton("InfoButton", go, {0.4f, 0.4f},
                                                   {-kWidth / 2 + 0.3f, -0.15f}, "i", true);
  if (auto* caption = info->gameObject()->GetComponent<RichTextLabel>()) caption->label()->fontSize = 0.18f;
  // In their own gold, not a shade of their names.
  for (platform::Button* b : {buy, info}) ShopWidgets::PlainPlate(b->gameObject()->GetComponent<platform::Sprite>());
  row->infoButton = info;
  // The row of what the bundle holds, between the info button and the buy button.
  row->previewListScript = ShopBundlePreviewList::BuildRow(
      go, {-0.75f, -0.1f - ShopBundlePreviewItem::kPlace / 2, -0.01f}, kWidth - 2.5f);
  // Grows from the bar's left end as the product is bought: the rectangle is scaled across and
  // its sliced bar fitted to it again.
  platform::RectTransform* fill =
      ShopWidgets::Rect("ProgressFill", go, {kWidth - 3.0f, 0.15f}, {-kWidth / 2 + 0.7f, -0.8f});
  // With the pivot on the left edge, scaling moves only the right end. The bar starts at -2.5 +
  // 0.7 = -1.8 and is 2 wide, so it ends at 0.2 when full and at -0.8 when half the limit is
  // bought.
  fill->pivot = {0, 0.5f};
  // Only the depth changes. Negative z lies in front, as the plates behind the rows use positive
  // values.
  fill->transform()->SetLocalPosition({fill->transform()->localPosition().x,
                                       fill->transform()->localPosition().y, -0.01f});
  auto* bar = fill->gameObject()->AddComponent<platform::Sprite>();
  bar->anchor = {0, 0.5f};
  bar->color = {0.4f, 0.8f, 0.3f, 1};
  bar->showName = false;
  platform::SpriteCollection* ui = platform::SpriteCollection::Find("UICollection");
  // Without the collection or its frame the bar falls back to a plain plate, so progress can still
  // be seen.
  if (ui == nullptr || !bar->SetSprite(ui, "progressBarFill")) ShopWidgets::PlainPlate(bar);
  bar->type = platform::SpriteType::Sliced;
  auto* fit = fill->gameObject()->AddComponent<SlicedSpriteAdjustor>();
  fit->scaleSplicedSprites = false;
  fit->preserveAspect = false;
  fit->adjustPivot = false;
  fit->adjustCollider = false;
  // Fitted before the row is first shown too (a block waiting for its art is hidden).
  fit->attachedSprite = bar;
  row->progressBarFillObj = fill;
  row->progressBarFillAdjustor = fit;
  row->vipRewardDisplay =
      ShopWidgets::Label("VipPoints", go, {1.2f, 0.3f}, {kWidth / 2 - 0.7f, -0.62f}, "");
  row->vipRewardDisplay->label()->fontSize = 0.13f;
  row->progressBarText = ShopWidgets::Label("Progress", go, {0.8f, 0.3f}, {kWidth / 2 - 1.85f, -0.65f}, "");
  row->progressBarText->label()->fontSize = 0.13f;
  // Sold out: the words where the buy button stood.
  RichTextLabel* sold = ShopWidgets::Label("SoldOut", go, {1.5f, 0.55f}, {kWidth / 2 - 0.85f, -0.3f},
                                           PanelKit::L("SHOP_SOLD_OUT"));
  sold->label()->fontSize = 0.16f;
  // Starts hidden; SetAsPurchased swaps it with the buy button, which has the same place and size.
  sold->gameObject()->SetActive(false);
  row->soldOutHolder = sold->gameObject();
  // A free product waiting: a dot on the buy button's corner.
  platform::GameObject* ping = platform::GameObject::Create("Ping", go);
  ping->SetLayer(go->layer());
  ping->transform()->SetLocalPosition({kWidth / 2 - 0.15f, -0.05f, -0.02f});
  auto* dot = ping->AddComponent<platform::Sprite>();
  dot->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
  dot->size = {0.26f, 0.26f};
  dot->showName = false;
  // Off until RefreshNotificationPing has a product to judge by.
  ping->SetActive(false);
  row->notificationPingHolder = ping;
  TakeHostLook(go, parent);
  return row;
}

// ---- the block ----

void PortableShopSectionBundleImageScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // This callback holds the bare pointer, so it must not outlive the block; OnDestroy
    // disconnects it for that reason.
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { RefreshText(); });
  }
}

void PortableShopSectionBundleImageScript::OnDestroy() {
  // The delayed layouts hold the bare pointer too and have to be dropped before the block goes.
  CancelInvoke();
  language_.Disconnect();
}

// Needs at least one product whose record is known. Otherwise it stops before any picture or row
// is made, and a newly built block stays hidden.
void PortableShopSectionBundleImageScript::Init(const std::vector<ShopProductInfo>& products) {
  productInfos = products;
  if (productInfos.empty()) return;
  std::shared_ptr<const ShopBundleInfo> record = RecordOf(productInfos.front());
  if (record == nullptr) return;
  TrySetBundleArt(*record);
  TrySetBundleBG(*record);
  // Needed even though showing the block builds rows as well: TryShowShopSection does nothing
  // while the picture is pending, nor on a later Init of a block that already shows.
  RefreshRows();
  RefreshText();
  Invoke("PortableShopLayout", 0.01f, [this] { LayOut(); });
}

// Settles the picture in order of preference. For a base name "Spring" it takes the shipped frame
// "Spring" at once; failing that it puts up "SpringIcon", if shipped, and asks for a download.
void PortableShopSectionBundleImageScript::TrySetBundleArt(const ShopBundleInfo& record) {
  const std::string name = record.GetBundleImageBaseName();
  platform::SpriteCollection* collection = platform::SpriteCollection::Find(kCollection);
  platform::Sprite* art = bundleArtSprite.Get();
  if (collection != nullptr && !name.empty() && collection->HasFrame(name)) {
    if (art != nullptr) art->SetSprite(collection, name);
    didSetBundleArt = true;
    TryShowShopSection();
    return;
  }
  // Until a picture comes, and when none does: the bundle's icon, when the game ships one.
  if (art != nullptr && collection != nullptr && collection->HasFrame(name + "Icon"))
    art->SetSprite(collection, name + "Icon");
  // With nobody to ask, or no name to ask for, the failure is reported straight away. Otherwise
  // the block would wait for an answer that never comes and stay hidden.
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr || name.empty()) {
    UpdateBundleArtFromDownloaded(name, nullptr);
    return;
  }
  // The answer may come after the block is destroyed; the handle then gives null and the texture
  // is dropped.
  platform::Handle<PortableShopSectionBundleImageScript> self(this);
  images->GetShopImage(
      name, gameObject(),
      [self, name](ImageDownloader::TexturePtr texture) {
        if (auto* block = self.Get()) block->UpdateBundleArtFromDownloaded(name, std::move(texture));
      },
      true);
}

void PortableShopSectionBundleImageScript::UpdateBundleArtFromDownloaded(
    const std::string& name, std::shared_ptr<const platform::Texture> texture) {
  // The first outcome stands. An answer that comes once a picture is settled changes nothing.
  if (didSetBundleArt) return;
  // Set ahead of the null check because a failed download settles the matter too: this flag is
  // what lets the block show.
  didSetBundleArt = true;
  if (texture == nullptr) {
    // The block still sells its bundles: it shows with the default drawing.
    platform::LogError(kLog, "the bundle picture " + (name.empty() ? std::string("(unnamed)") : name) +
                                 " could not be had; the block shows its default picture");
    TryShowShopSection();
    return;
  }
  bundleArt = std::move(texture);
  // Both pictures have the same place and size, so the default drawing is switched off before the
  // downloaded one is switched on.
  if (platform::Sprite* art = bundleArtSprite.Get()) art->gameObject()->SetActive(false);
  if (platform::Sprite* picture = bundleSpriteFromTexture.Get()) {
    picture->texture = bundleArt;
    picture->gameObject()->SetActive(true);
  }
  TryShowShopSection();
}

// Each colour is judged separately. One the record leaves at zero keeps the plate's colour from
// Build.
void PortableShopSectionBundleImageScript::TrySetBundleBG(const ShopBundleInfo& record) {
  if (platform::Sprite* bg = bundleBGSprite.Get(); bg && Visible(record.BgColor))
    bg->color = record.BgColor;
  if (platform::Sprite* bg = buttonSectionBgSprite.Get(); bg && Visible(record.BgColorSecondary)) {
    bg->color = record.BgColorSecondary;
  }
  // Has no effect while the picture is still pending, so a colour alone never reveals the block.
  TryShowShopSection();
}

void PortableShopSectionBundleImageScript::TryShowShopSection() {
  // The single gate to visibility: it opens once, after the picture is settled, and later calls
  // return here.
  if (!didSetBundleArt || isShowing) return;
  isShowing = true;
  gameObject()->SetActive(true);
  // A download may take a while, so the rows are built again and products that expired during the
  // wait drop out.
  RefreshRows();
}

// Gives positions in productInfos, not copies, so the result holds only until that list changes.
// Example: A bought 2 of 2 with InfoDocOrder 1, B 0 of 2 with 5, C 0 of 1 with 3. The keys are
// (1,1,1), (0,1,5) and (0,1,3), which gives C, B, A.
std::vector<size_t> PortableShopSectionBundleImageScript::GetSortedOrder() const {
  std::vector<size_t> order(productInfos.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto key = [this](size_t i) {
    const ShopProductInfo& p = productInfos[i];
    const auto record = RecordOf(p);
    return std::make_tuple(p.buyCount < p.maxBuyCount ? 0 : 1, record ? 1 : 0,
                           record ? record->InfoDocOrder : 0);
  };
  // The sort is stable: products with equal keys keep the order in which the host passed them, so
  // rows do not swap places between refreshes.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  return order;
}

void PortableShopSectionBundleImageScript::RefreshRows() {
  if (productInfos.empty()) return;
  // Builds everything anew instead of updating rows, since the order, the sold-out state and the
  // set of unexpired products can all differ. A row may already be gone, hence the check on its
  // handle.
  for (const auto& row : shopListItems) {
    if (PortableShopProductListItemScript* r = row.Get())
      platform::GameObject::Destroy(r->gameObject());
  }
  shopListItems.clear();
  platform::GameObject* parent = listItemsParent.Get() ? listItemsParent.Get() : gameObject();
  // Read once, so all products are measured against the same moment.
  const DateTime now = ZVTime::currentTimeUTC();
  for (size_t i : GetSortedOrder()) {
    const ShopProductInfo& product = productInfos[i];
    if (!(product.ExpireTime > now)) continue;
    PortableShopProductListItemScript* row = PortableShopProductListItemScript::Build(parent);
    row->Init(&product);
    // Rows that Init switched off are listed as well; whoever walks the list has to test whether a
    // row is active.
    shopListItems.emplace_back(row);
  }
  LayOut();
}

void PortableShopSectionBundleImageScript::RefreshText() {
  PanelKit::SetText(titleText, PanelKit::L("EVENT_PACK_BUNDLE_TITLE"));
  PanelKit::SetText(subtitleText, PanelKit::L("EVENT_PACK_BUNDLE_SUBTITLE"));
}

void PortableShopSectionBundleImageScript::RunBundleExpirationCheck() {
  bool hidden = false;
  for (const auto& row : shopListItems) {
    // The check stands to the left of the "or", so it runs for every row. The other way round, the
    // first row hidden would keep the later ones from being checked.
    if (PortableShopProductListItemScript* r = row.Get())
      hidden = r->RunExpirationCheck() || hidden;
  }
  // Closes the gaps that hidden rows leave; with nothing newly hidden the layout is left alone.
  if (hidden) Invoke("PortableShopLayout", 0.01f, [this] { LayOut(); });
}

// Looks at the rows themselves and not at isShowing, so it can be true while the block still waits
// for its picture.
bool PortableShopSectionBundleImageScript::HasAnyBundlesShowing() const {
  for (const auto& row : shopListItems) {
    if (const PortableShopProductListItemScript* r = row.Get(); r && r->gameObject()->activeSelf())
      return true;
  }
  return false;
}

void PortableShopSectionBundleImageScript::LayOut() {
  float y = kRowsTop;
  for (const auto& row : shopListItems) {
    PortableShopProductListItemScript* r = row.Get();
    // A hidden row does not move y, so the next one takes its place.
    if (r == nullptr || !r->gameObject()->activeSelf()) continue;
    if (auto* rect = r->gameObject()->GetComponent<platform::RectTransform>())
      rect->anchoredPosition = {0, y};
    y -= kRowHeight;
  }
  // The rows' plate covers the rows shown, none when none is.
  if (platform::Sprite* section = buttonSectionBgSprite.Get()) section->size = {kWidth, kRowsTop - y};
  if (platform::Sprite* bg = bundleBGSprite.Get()) bg->size = {kWidth, std::max(kHeight, -y)};
}

PortableShopSectionBundleImageScript* PortableShopSectionBundleImageScript::Build(
    platform::GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::RectTransform* rect =
      ShopWidgets::Rect("PortableShopSection", parent, {kWidth, kHeight}, {0, 0});
  platform::GameObject* go = rect->gameObject();
  auto* block = go->AddComponent<PortableShopSectionBundleImageScript>();
  block->titleText = ShopWidgets::Label("Title", go, {kWidth, 0.5f}, {0, -0.05f}, "");
  block->titleText->label()->fontSize = 0.24f;
  block->subtitleText = ShopWidgets::Label("Subtitle", go, {kWidth, 0.4f}, {0, -0.5f}, "");
  block->subtitleText->label()->fontSize = 0.15f;
  auto* art = platform::GameObject::Create("BundleArt", go)->AddComponent<platform::Sprite>();
  art->transform()->SetLocalPosition({0, kArtY, 0});
  art->size = {kArtSize, kArtSize};
  art->showName = false;
  block->bundleArtSprite = art;
  auto* downloaded =
      platform::GameObject::Create("BundleArtFromTexture", go)->AddComponent<platform::Sprite>();
  downloaded->transform()->SetLocalPosition({0, kArtY, 0});
  downloaded->size = {kArtSize, kArtSize};
  downloaded->showName = false;
  // Shown only when a downloaded texture arrives.
  downloaded->gameObject()->SetActive(false);
  block->bundleSpriteFromTexture = downloaded;
  // Behind everything the block's plate, behind the rows their own: each drawn in exactly the
  // bundle's colour when it has one.
  block->bundleBGSprite = Plate(go, "BundleBG", {kWidth, kHeight}, 0.02f, {0.14f, 0.17f, 0.27f, 1});
  // Has no height until LayOut knows how many rows there are.
  block->buttonSectionBgSprite = Plate(go, "ButtonSectionBg", {kWidth, 0}, 0.01f, {0.1f, 0.12f, 0.2f, 1});
  // Plate puts every plate at the block's top; this one is moved down so that its top edge meets
  // the first row's.
  block->buttonSectionBgSprite->transform()->SetLocalPosition({0, kRowsTop, 0.01f});
  block->listItemsParent = go;
  TakeHostLook(go, parent);
  // TryShowShopSection switches it on again, so a block that never gets a successful Init is never
  // seen.
  go->SetActive(false);
  return block;
}
