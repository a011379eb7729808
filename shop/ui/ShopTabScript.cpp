#include "shop/ui/ShopTabScript.h"

#include <algorithm>
#include <map>

#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/VIPModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/VIPScreens.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

// Builds into the menu bar's shop page and hears the layout, so after both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MenuBar", "ShopLayout", "ShopModel", "IAPModel"),
                        ShopTabScript);

namespace {

constexpr float kWidth = 10.4f;
constexpr const char* kLog = "ShopTab";

platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

RichTextLabel* Label(const char* name, platform::GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position, const std::string& text) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  RichTextLabel* label = rect->gameObject()->AddComponent<RichTextLabel>();
  label->label()->size = {size.x - 0.1f, size.y - 0.1f};
  label->SetText(text);
  return label;
}

platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption, bool enabled) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->size = size;
  tint->color = enabled ? platform::Color{0.95f, 0.66f, 0.15f, 1} : platform::Color{0.45f, 0.45f, 0.45f, 1};
  tint->showName = false;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  text->SetText(caption);
  return button;
}

// The schedule of a daily-delivery product, through its bundle's delivery id.
const DailyDeliveryBundleInfo* DeliveryOf(const ShopProductInfo& info) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  if (bundles == nullptr || deliveries == nullptr) return nullptr;
  auto bundle = bundles->GetShopBundleInfo(&info, false);
  return bundle ? deliveries->GetBundleInfo(bundle->DailyDeliveryID) : nullptr;
}

std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string Text(const platform::Json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

void OpenShop() {
  if (MenuBar* bar = MenuBar::instance()) {
    if (bar->activeTab != Tab::TabPerk) bar->SwitchTab(Tab::TabPerk, true);
  }
}

}  // namespace

std::string ShopTabScript::Greeting(const DateTime& utcNow, bool synced) {
  if (!synced) return L("INTERNET_REQUIRED");
  // Counted on the UTC calendar, so a clock's time zone or a trip abroad does not skip lines.
  const long long days = static_cast<long long>((utcNow - DateTime(1970, 1, 1)).TotalSeconds() / 86400);
  const int step = std::max(1, ServerVarsModel::shopDaysTilNextDialogue);
  int count = 0;
  while (count < 50 && L("SHOP_GREETING_" + std::to_string(count)).find("SHOP_GREETING_") ==
                           std::string::npos) {
    ++count;
  }
  if (count == 0) return L("WELCOME");
  const std::string line = L("SHOP_GREETING_" + std::to_string((days / step) % count));
  return line.empty() ? L("WELCOME") : line;
}

void ShopTabScript::Awake() {
  if (ShopLayout* layout = ShopLayout::instance()) {
    connections_.push_back(layout->SectionInitializedDelegate.Connect(
        [this](const std::string&, const platform::Json&) {
          dirty_ = true;
          if (IsOpen()) Rebuild();
        }));
    connections_.push_back(layout->ShopSyncedDelegate.Connect([this](bool) {
      if (IsOpen()) Rebuild();
    }));
    connections_.push_back(layout->NewDailyDealsDelegate.Connect([] {
      if (MenuBar* bar = MenuBar::instance()) bar->ShowShopNewBadge(true);
    }));
  }
  if (MenuBar* bar = MenuBar::instance()) {
    connections_.push_back(bar->tabSwitchDelegate.Connect([this](Tab, Tab now) {
      if (now != Tab::TabPerk) return;
      if (MenuBar* b = MenuBar::instance()) b->ShowShopNewBadge(false);
      Rebuild();
    }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(iap->IAPInitializedDelegate.Connect([this] {
      if (IsOpen()) Rebuild();
    }));
    connections_.push_back(iap->ValidationStateChangedDelegate.Connect([this](bool) {
      if (IsOpen()) Rebuild();
    }));
  }
  if (VIPModel* vip = VIPModel::instance()) {
    connections_.push_back(vip->OnVIPPointsChanged.Connect([this](int, int) {
      if (RichTextLabel* v = vipStripText.Get()) v->SetText(VIPScreens::StripText());
    }));
  }
  // Short of diamonds: the shop's diamond packs.
  hookFills_.push_back(FillSlot(&PlayerHooks::openDiamondFundingPanel, [] {
    // The challenge shop sells its own currency: its tab, not the diamond packs.
    if (ZVConst::IsInChallengeMode() || PanelFactory::CreateDiamondFundingPanel() == nullptr) OpenShop();
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::openChallengeCurrencyFundingPanel, OpenShop));
}

void ShopTabScript::OnDestroy() {
  connections_.clear();
  rowConnections_.clear();
  hookFills_.clear();
}

bool ShopTabScript::IsOpen() const {
  MenuBar* bar = MenuBar::instance();
  return bar != nullptr && bar->activeTab == Tab::TabPerk;
}

platform::RectTransform* ShopTabScript::Content() const {
  MenuBar* bar = MenuBar::instance();
  return bar ? bar->GetTabContent(Tab::TabPerk) : nullptr;
}

void ShopTabScript::BuildHeader() {
  platform::RectTransform* content = Content();
  if (content == nullptr || greetingText.Get()) return;
  greetingText = Label("ShopkeeperGreeting", content->gameObject(), {kWidth, 0.9f}, {0, -0.1f}, "");
  diamondText = Label("ShopDiamonds", content->gameObject(), {kWidth * 0.4f, 0.6f}, {-kWidth * 0.3f, -1.0f}, "");
  platform::Button* strip = MakeButton("VIPStrip", content->gameObject(), {kWidth * 0.58f, 0.55f},
                                       {kWidth * 0.2f, -1.0f}, VIPScreens::StripText(), true);
  vipStrip = platform::Handle<platform::Button>(strip);
  vipStripText = platform::Handle<RichTextLabel>(strip->gameObject()->GetComponent<RichTextLabel>());
  connections_.push_back(strip->onClick.Connect([] { PanelFactory::CreateVIPProgressPanel(); }));
}

std::string ShopTabScript::Caption(const ShopRow& row) const {
  if (row.soldOut) return L("SHOP_SOLD_OUT");
  if (row.costType == "iap") {
    const IAPModel* iap = IAPModel::instance();
    const IAPItem item = ShopFormulas::ItemFromName(Text(row.product, "cost_iap_id"));
    if (iap && iap->isValidating) return L("IAP_VALIDATING");
    return iap ? iap->GetFormattedPrice(item) : L("PURCHASE");
  }
  if (row.costType == "diamonds") return std::to_string(row.costAmount) + " <sprite name=diamond>";
  if (row.costType == "chest_token") return std::to_string(row.costAmount) + " <sprite name=chest_token>";
  if (row.costType == "free") return L("SHOP_FREE");
  return L("PURCHASE");
}

void ShopTabScript::Rebuild() {
  platform::RectTransform* content = Content();
  ShopLayout* layout = ShopLayout::instance();
  if (content == nullptr || layout == nullptr) return;
  dirty_ = false;
  BuildHeader();
  if (RichTextLabel* g = greetingText.Get()) g->SetText(Greeting(ZVTime::currentTimeUTC(), layout->ShopSynced));
  if (RichTextLabel* v = vipStripText.Get()) v->SetText(VIPScreens::StripText());
  if (RichTextLabel* d = diamondText.Get()) {
    const PlayerModel* player = PlayerModel::instance();
    d->SetText("<sprite name=diamond> " + std::to_string(player ? player->wallet().Diamonds() : 0));
  }
  for (auto& handle : rowObjects_) {
    if (auto* go = dynamic_cast<platform::GameObject*>(handle.Get())) platform::GameObject::Destroy(go);
  }
  rowObjects_.clear();
  rows_.clear();
  rowConnections_.clear();
  float y = -kHeaderHeight;
  for (const std::string& sectionId : layout->allShopSectionsDesign) {
    const platform::Json& products = layout->Products(sectionId);
    if (products.empty()) continue;
    const platform::Json& section = layout->shopContentDict[sectionId];
    std::map<std::string, int> buyCounts;
    if (section.contains("buy_counts") && section["buy_counts"].is_object()) {
      for (const auto& [uuid, n] : section["buy_counts"].items()) {
        if (std::optional<int> count = ShopRecords::ParseCount(n)) buyCounts[uuid] = *count;
      }
    }
    std::string heading = "<b>" + L(Text(section, "title")) + "</b>";
    if (sectionId == "section_iap") heading += "  " + VIPScreens::NoteText();
    RichTextLabel* title = Label("SectionTitle", content->gameObject(), {kWidth, kTitleHeight}, {0, y}, heading);
    rowObjects_.emplace_back(title->gameObject());
    y -= kTitleHeight;
    for (const platform::Json& product : products) {
      ShopProductInfo info(sectionId, product);
      if (auto it = buyCounts.find(info.uuid()); it != buyCounts.end()) info.SetBuyCount(it->second);
      ShopRow row;
      row.sectionId = sectionId;
      row.productType = info.productType;
      row.itemId = info.itemID();
      row.uuid = info.uuid();
      row.costType = info.costType;
      row.costAmount = info.costAmount;
      row.product = product;
      row.soldOut = info.maxBuyCount > 0 && info.buyCount >= info.maxBuyCount;
      platform::RectTransform* rect =
          Rect("ShopRow", content->gameObject(), {kWidth, kRowHeight}, {0, y});
      y -= kRowHeight;
      rowObjects_.emplace_back(rect->gameObject());
      std::string name;
      if (info.productType == "chest") {
        // The crates of every stage band share their kind's name.
        name = info.itemID() == "mystery_chest" ? L("MYSTERY_CHEST")
                                                : L("SHOP_CHEST_" + info.itemID().substr(0, 6));
      } else if (info.itemType() == "special_bundle") {
        auto bundle = ShopBundleModel::instance() ? ShopBundleModel::instance()->GetShopBundleInfo(&info, false) : nullptr;
        name = bundle ? L(bundle->Title) : info.itemID();
      } else if (info.itemType() == "social") {
        name = info.GetUICounts();
      } else {
        name = L(info.GetUITitle(false)) + " " + info.GetUICounts();
      }
      if (info.productType == "daily_delivery_bundle") {
        // A delivery under way is bought: it shows how far it has come.
        const DailyDeliveryBundleInfo* delivery = DeliveryOf(info);
        if (delivery && delivery->IsDeliveringNow) {
          row.soldOut = true;
          name += "\n" + L("YOUR_DELIVERY_IS_UNDER_WAY") + " (" + std::to_string(std::max(0, delivery->DeliveryIndex)) +
                  "/" + std::to_string(delivery->dailyReward.size()) + ")";
        } else if (delivery) {
          name += "\n" + ZVTool::Format(L("DAILY_DELIVERY_NUM_DAYS"), std::to_string(delivery->dailyReward.size()));
        }
      }
      if (info.costType == "iap") {
        const std::string points = VIPScreens::RewardText(info.costIAPItem);
        if (!points.empty()) name += "  <sprite name=vip_points> +" + points;
      }
      row.label = Label("Name", rect->gameObject(), {kWidth - 3.4f, kRowHeight}, {-1.6f, 0}, name);
      platform::Button* button = MakeButton("BuyButton", rect->gameObject(), {3.0f, kRowHeight - 0.2f},
                                            {kWidth / 2 - 1.6f, -0.1f}, Caption(row), !row.soldOut);
      row.button = button;
      rows_.push_back(row);
      platform::Handle<ShopTabScript> self(this);
      const size_t index = rows_.size() - 1;
      rowConnections_.push_back(button->onClick.Connect([self, index] {
        ShopTabScript* tab = self.Get();
        if (tab && index < tab->rows_.size()) tab->Press(tab->rows_[index]);
      }));
    }
  }
  content->sizeDelta = {content->sizeDelta.x, -y};
}

void ShopTabScript::Press(const ShopRow& row) {
  if (row.soldOut) return;
  IAPModel* iap = IAPModel::instance();
  ShopModel* shop = ShopModel::instance();
  if (row.costType == "iap") {
    if (iap == nullptr) return;
    const IAPItem item = ShopFormulas::ItemFromName(Text(row.product, "cost_iap_id"));
    if (row.productType == "iap") {
      iap->PurchaseIAP(item, "", std::nullopt);
      return;
    }
    std::optional<std::vector<int>> picks;
    auto bundle = ShopBundleModel::instance() ? ShopBundleModel::instance()->GetShopBundleInfo(row.itemId, false) : nullptr;
    if (bundle && bundle->HasSelectionSlots() && shop) {
      // Slots not chosen yet take their first reward.
      for (size_t s = 0; s < bundle->SelectionSlotContents.size(); ++s) {
        if (shop->GetSelectionIndexForBundleIdSlot(row.itemId, static_cast<int>(s)) < 0)
          shop->SetSelectionIndexForBundleId(row.itemId, static_cast<int>(s), 0);
      }
      picks = shop->GetSelectionIndexesForBundleId(row.itemId);
    }
    iap->PurchaseIAP(item, row.itemId, picks);
    return;
  }
  if (shop == nullptr) return;
  if (row.costType == "free" && row.productType == "social") {
    shop->DoSocialFreeDiamond(row.itemId);
    return;
  }
  const std::string id = row.productType == "chest" ? row.itemId : row.uuid;
  const std::string source = row.productType == "chest" ? "Chests" : "DailyDeals";
  shop->BuyItem(id, row.costType, row.costAmount, source, nullptr, [](bool ok, bool reset) {
    if (!ok) platform::LogInfo(kLog, reset ? "the shop list was reset" : "the purchase failed");
  });
}
