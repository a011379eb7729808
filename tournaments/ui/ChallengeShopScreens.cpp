#include "tournaments/ui/ChallengeShopScreens.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/ui/OfferPanels.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "ui/MenuBar.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

constexpr float kWidth = 10.4f;
constexpr float kBanner = 0.6f;
constexpr float kRow = 1.6f;
constexpr const char* kTimer = "DailyDealsTimer";
constexpr const char* kReconnect = "Reconnect";
using Model = ChallengeTournamentShopModel;

Model* Shop() {
  return Model::instance();
}

platform::RectTransform* Rect(const std::string& name, GameObject* parent, platform::Vector2 size,
                              platform::Vector2 position) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

RichTextLabel* Label(const std::string& name, GameObject* parent, platform::Vector2 size,
                     platform::Vector2 position, const std::string& text = "") {
  RichTextLabel* label = Rect(name, parent, size, position)->gameObject()->AddComponent<RichTextLabel>();
  label->label()->size = {size.x - 0.1f, size.y - 0.1f};
  label->SetText(text);
  return label;
}

platform::Button* TileButton(const std::string& name, GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->size = size;
  tint->color = {0.36f, 0.22f, 0.48f, 1};
  tint->showName = false;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  return button;
}

void ClearChildren(GameObject* parent) {
  if (!parent) return;
  const std::vector<platform::Transform*> children = parent->transform()->children();
  for (platform::Transform* child : children) GameObject::Destroy(child->gameObject());
}

int Coins() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().ChallengeCurrency : 0;
}

int Diamonds() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().Diamonds() : 0;
}

const char* SectionOf(ChallengeTournamentShopTile::Kind kind) {
  switch (kind) {
    case ChallengeTournamentShopTile::Kind::Chest: return Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS;
    case ChallengeTournamentShopTile::Kind::Currency: return Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY;
    case ChallengeTournamentShopTile::Kind::DailyDeal: break;
  }
  return Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY;
}

std::string CostText(const ShopProductInfo& p) {
  const char* icon = p.costType == "diamonds" ? "<sprite name=diamond>" : "<sprite name=challenge_currency>";
  return icon + std::to_string(p.costAmount);
}

}  // namespace

// ---- the tab ----

ChallengeTournamentShopSubPanel* ChallengeTournamentShopSubPanel::AttachToMenuBar() {
  if (!ChallengeTournamentModel::IsInChallengeMode) return nullptr;
  MenuBar* bar = MenuBar::instance();
  platform::RectTransform* content = bar ? bar->contentChallengeShop.Get() : nullptr;
  if (!content) return nullptr;
  GameObject* go = content->gameObject();
  if (auto* existing = go->GetComponent<ChallengeTournamentShopSubPanel>()) return existing;
  platform::DeferAwakeScope defer;
  auto* tab = go->AddComponent<ChallengeTournamentShopSubPanel>();
  float y = -0.1f;
  tab->dailyDealsBannerText = Label("DailyDealsBanner", go, {kWidth * 0.5f, kBanner}, {-kWidth * 0.25f, y});
  tab->dailyDealsTimerText = Label("DailyDealsTimer", go, {kWidth * 0.3f, kBanner}, {kWidth * 0.1f, y});
  platform::Button* reroll = TileButton("Reroll", go, {kWidth * 0.22f, kBanner - 0.1f}, {kWidth * 0.38f, y});
  tab->rerollButton = reroll;
  tab->rerollButtonText = Label("Text", reroll->gameObject(), {kWidth * 0.22f, kBanner - 0.1f}, {0, 0});
  y -= kBanner;
  tab->dailyDealsParent = Rect("DailyDeals", go, {kWidth, kRow}, {0, y})->gameObject();
  y -= kRow;
  tab->chestsBannerText = Label("ChestsBanner", go, {kWidth, kBanner}, {0, y});
  y -= kBanner;
  tab->chestsParent = Rect("Chests", go, {kWidth, kRow}, {0, y})->gameObject();
  y -= kRow;
  tab->currencyBannerText = Label("CurrencyBanner", go, {kWidth, kBanner}, {0, y});
  y -= kBanner;
  tab->currencyLeftText = Label("CurrencyLeft", go, {kWidth * 0.5f, kBanner}, {-kWidth * 0.25f, y});
  tab->currencyRightText = Label("CurrencyRight", go, {kWidth * 0.5f, kBanner}, {kWidth * 0.25f, y});
  y -= kBanner;
  tab->currencyParent = Rect("Currency", go, {kWidth, kRow}, {0, y})->gameObject();
  y -= kRow;
  tab->reminderText = Label("Reminder", go, {kWidth, kBanner}, {0, y});
  GameObject* overlay = Rect("NoInternet", go, {kWidth, 3.0f}, {0, -0.1f})->gameObject();
  tab->noInternetPanelGO = overlay;
  tab->errorText = Label("Error", overlay, {kWidth, 0.6f}, {0, -0.8f});
  tab->reconnectingText = Label("Reconnecting", overlay, {kWidth, 0.6f}, {0, -1.5f});
  overlay->SetActive(false);
  return tab;
}

void ChallengeTournamentShopSubPanel::Awake() {
  if (platform::Button* b = rerollButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelModel* panels = PanelModel::instance();
      if (!panels) return;
      const std::string cost =
          "<sprite name=challenge_currency>" + std::to_string(ServerVarsModel::challengeTournamentShopRefreshCost);
      panels->CreateSmallConfirmationPanel("CHALLENGE_TOURNAMENT_REROLL_CONFIRM_TITLE",
                                           ZVTool::Format(L("CHALLENGE_TOURNAMENT_REROLL_CONFIRM_DESC"), cost),
                                           [](PanelScript*) {
                                             if (Model* shop = Shop()) shop->RerollDailyDeals();
                                           });
    }));
  }
  if (Model* shop = Shop()) {
    connections_.push_back(shop->ShopUpdatedDelegate.Connect([this] { Init(); }));
    connections_.push_back(shop->NotEnoughCurrencyDelegate.Connect([] {
      PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
    }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { Init(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().DiamondChangedDelegate.Connect(
        [this](int) { SetText(currencyRightText, "<sprite name=diamond>" + std::to_string(Diamonds())); }));
  }
}

void ChallengeTournamentShopSubPanel::Start() {
  Init();
}

void ChallengeTournamentShopSubPanel::OnDestroy() {
  connections_.clear();
}

void ChallengeTournamentShopSubPanel::Block(const platform::Handle<GameObject>& parentHandle,
                                            const char* sectionId, std::vector<int>& rows) {
  rows.clear();
  GameObject* parent = parentHandle.Get();
  ClearChildren(parent);
  Model* shop = Shop();
  if (!parent || !shop) return;
  const std::optional<Model::Section>* section = nullptr;
  ChallengeTournamentShopTile::Kind kind = ChallengeTournamentShopTile::Kind::DailyDeal;
  if (std::string(sectionId) == Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY) {
    section = &shop->DailyDealsSectionInfo;
  } else if (std::string(sectionId) == Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS) {
    section = &shop->ChestSectionInfo;
    kind = ChallengeTournamentShopTile::Kind::Chest;
  } else {
    section = &shop->CurrencySectionInfo;
    kind = ChallengeTournamentShopTile::Kind::Currency;
  }
  if (!*section) return;
  int position = 0;
  GameObject* row = nullptr;
  for (const auto& [key, product] : (*section)->ShopProductInfos) {
    if (position % PRODUCTS_PER_ROW == 0) {
      row = Rect("Row" + std::to_string(rows.size()), parent, {kWidth, kRow},
                 {0, -kRow * static_cast<float>(rows.size())})->gameObject();
      rows.push_back(0);
    }
    const float x = (static_cast<float>(rows.back()) - 1) * kWidth / PRODUCTS_PER_ROW;
    platform::Button* button = TileButton("Tile" + std::to_string(position), row,
                                          {kWidth / PRODUCTS_PER_ROW - 0.2f, kRow - 0.2f}, {x, -0.1f});
    GameObject* go = button->gameObject();
    auto* tile = go->AddComponent<ChallengeTournamentShopTile>();
    tile->button = button;
    tile->nameText = Label("Name", go, {3.0f, 0.5f}, {0, -0.05f});
    tile->amountText = Label("Amount", go, {3.0f, 0.4f}, {0, -0.55f});
    tile->costText = Label("Cost", go, {3.0f, 0.4f}, {0, -0.95f});
    tile->Init(kind, product, position);
    ++rows.back();
    ++position;
  }
  if (auto* rect = parent->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {kWidth, kRow * static_cast<float>(std::max<size_t>(1, rows.size()))};
  }
}

void ChallengeTournamentShopSubPanel::Init() {
  Model* shop = Shop();
  SetText(dailyDealsBannerText, L("DAILY_DEALS"));
  CancelInvoke(kTimer);
  auto timer = [this] {
    if (Model* s = Shop()) SetText(dailyDealsTimerText, s->GetDailyDealsTimerString());
  };
  timer();
  InvokeRepeating(kTimer, 1, 1, timer);
  SetText(rerollButtonText, ZVTool::Format("{0} {1}{2}", L("REROLL"), "<sprite name=challenge_currency>",
                                           ServerVarsModel::challengeTournamentShopRefreshCost));
  Block(dailyDealsParent, Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY, dailyRows);
  SetText(chestsBannerText, L("CHESTS"));
  Block(chestsParent, Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS, chestRows);
  SetText(currencyBannerText, L("CHALLENGE_TOURNAMENT_Diamonds"));
  SetText(currencyLeftText, L("CHALLENGE_TOURNAMENT_MAIN_ACC_DIAMONDS"));
  SetText(reminderText, L("CHALLENGE_TOURNAMENT_CURRENCY_REMINDER"));
  SetText(currencyRightText, "<sprite name=diamond>" + std::to_string(Diamonds()));
  Block(currencyParent, Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY, currencyRows);
  CancelInvoke(kReconnect);
  const bool offline = !shop || !shop->ShopLoaded || !shop->ShopSynced;
  Show(noInternetPanelGO, offline);
  if (offline) {
    SetText(errorText, L("INTERNET_REQUIRED"));
    UpdateReconnecting();
    InvokeRepeating(kReconnect, 1, 1, [this] { UpdateReconnecting(); });
  }
}

void ChallengeTournamentShopSubPanel::UpdateReconnecting() {
  Model* shop = Shop();
  const int seconds = shop ? shop->SecondsUntilRefreshable() : 0;
  SetText(reconnectingText, seconds < 1 ? L("RECONNECTING") + "..."
                                        : ZVTool::Format("{0}... ({1})", L("RECONNECTING"), seconds));
}

// ---- the tiles ----

void ChallengeTournamentShopTile::Awake() {
  if (platform::Button* b = button.Get()) tap_ = b->onClick.Connect([this] { OnTap(); });
}

void ChallengeTournamentShopTile::OnDestroy() {
  tap_.Disconnect();
}

void ChallengeTournamentShopTile::Init(Kind tileKind, const ShopProductInfo& product, int position) {
  kind = tileKind;
  info = product;
  index = position;
  switch (kind) {
    case Kind::Currency:
      SetText(nameText, L("CHALLENGE_TOURNAMENT_CURRENCYPACK_" + std::to_string(index)));
      SetText(amountText, "x" + std::to_string(product.GetFirstRewardCount()));
      break;
    case Kind::Chest:
      SetText(nameText, L("CHALLENGE_TOURNAMENT_CHEST_" + product.itemID()));
      SetText(amountText, "");
      break;
    case Kind::DailyDeal:
      SetText(nameText, L(product.GetUITitle(false)));
      SetText(amountText, product.GetUICounts());
      break;
  }
  SetText(costText, Model::IsSoldOut(product) ? L("PURCHASED") : CostText(product));
}

void ChallengeTournamentShopTile::OnTap() {
  PlayTap();
  // A deal bought up to its limit opens nothing.
  if (kind == Kind::DailyDeal && Model::IsSoldOut(info)) return;
  if (kind == Kind::Chest) {
    PanelFactory::CreateChallengeTournamentChestInfoPanel(&info);
    return;
  }
  PanelFactory::CreateChallengeTournamentProductPanel(kind, info, index);
}

// ---- buying one product ----

void ChallengeTournamentProductPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = itemBuyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { BuyButtonHandler(); }));
  }
}

void ChallengeTournamentProductPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentProductPanel::Init(ChallengeTournamentShopTile::Kind productKind,
                                           const ShopProductInfo& product, int position) {
  kind = productKind;
  productInfo = product;
  index = position;
  const bool soldOut = Model::IsSoldOut(product);
  if (platform::Button* b = itemBuyButton.Get()) b->interactable = !soldOut;
  SetText(costText, soldOut ? L("PURCHASED") : CostText(product));
  switch (kind) {
    case ChallengeTournamentShopTile::Kind::Currency:
      SetTitle("CHALLENGE_TOURNAMENT_CURRENCY_TITLE");
      SetDescription("CHALLENGE_TOURNAMENT_CURRENCY_DESC");
      SetText(itemSubtitleText, L("CHALLENGE_TOURNAMENT_CURRENCY_SUBTITLE"));
      SetText(itemCountText, "x" + std::to_string(product.GetFirstRewardCount()));
      break;
    case ChallengeTournamentShopTile::Kind::Chest:
      SetTitle("CHALLENGE_TOURNAMENT_CHEST_" + product.itemID());
      SetDescription("CHALLENGE_TOURNAMENT_CHEST_DESC");
      SetText(itemSubtitleText, product.Reward ? product.Reward->CreateRewardText(nullptr, false) : "");
      SetText(itemCountText, "");
      break;
    case ChallengeTournamentShopTile::Kind::DailyDeal:
      SetTitle(product.GetUIItemType());
      SetDescription(product.GetUITitle(true));
      SetText(itemSubtitleText, "");
      SetText(itemCountText, product.GetUICounts());
      break;
  }
}

void ChallengeTournamentProductPanel::BuyButtonHandler() {
  PlayTap();
  Model* shop = Shop();
  if (!shop || Model::IsSoldOut(productInfo)) return;
  const bool forDiamonds = kind == ChallengeTournamentShopTile::Kind::Currency;
  if ((forDiamonds ? Diamonds() : Coins()) < productInfo.costAmount) {
    if (forDiamonds) {
      PanelFactory::CreateDiamondFundingPanel();
    } else {
      PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
    }
    DestroyPanel();
    return;
  }
  const std::string productId = kind == ChallengeTournamentShopTile::Kind::DailyDeal ? productInfo.uuid()
                                                                                      : productInfo.itemID();
  platform::Handle<ChallengeTournamentProductPanel> self(this);
  shop->Purchase(SectionOf(kind), productId, productInfo.costAmount, {}, [self](const ServerResponse& r) {
    if (ChallengeTournamentProductPanel* panel = self.Get(); panel && r.IsSuccess) panel->DestroyPanel();
  });
}

// ---- funding ----

void ChallengeTournamentFundingPanel::Init(FundType type) {
  fundType = type;
  const char* name = type == FundType::ChallengeCurrency ? "ChallengeCurrency"
                     : type == FundType::ChallengePoints ? "ChallengePoints"
                                                         : "Diamonds";
  SetTitle("FUNDING_PANEL_TITLE");
  SetDescription(std::string("CHALLENGE_TOURNAMENT_FUNDING_DESC_") + name);
  SetYesButtonText(std::string("CHALLENGE_TOURNAMENT_FUNDING_BUTTON_") + name);
}

void ChallengeTournamentFundingPanel::YesButtonHandler() {
  PanelScript::YesButtonHandler();
  if (fundType != FundType::ChallengeCurrency) return;
  if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
  if (MenuBar* bar = MenuBar::instance()) {
    if (bar->activeTab != Tab::TabPerk) bar->SwitchTab(Tab::TabPerk, true);
    bar->ScrollToNormalizedPosition(0, 0.2f, false);
  }
}

// ---- templates and factories ----

namespace {

GameObject* BuildProductPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentProductPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentProductPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->itemSubtitleText = PanelKit::AddText(box, "Subtitle", {0, 0.6f, -0.1f}, {4.6f, 0.6f}, 0.16f);
  panel->itemCountText = PanelKit::AddText(box, "Count", {0, -0.1f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  GameObject* buy = PanelTemplates::AddButton(box, "Buy", {0, -1.6f, -0.1f}, {2.4f, 0.7f}, {0.32f, 0.56f, 0.86f, 1});
  panel->itemBuyButton = buy->GetComponent<platform::Button>();
  panel->costText = buy->GetComponentInChildren<RichTextLabel>();
  return root;
}

GameObject* BuildFundingPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentFundingPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentFundingPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.0f, 4.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  return root;
}

const platform::TemplateRegistration kProduct(ChallengeTournamentProductPanel::kTemplatePath, &BuildProductPanel);
const platform::TemplateRegistration kFunding(ChallengeTournamentFundingPanel::kTemplatePath, &BuildFundingPanel);

}  // namespace

ChallengeTournamentProductPanel* PanelFactory::CreateChallengeTournamentProductPanel(
    ChallengeTournamentShopTile::Kind kind, const ShopProductInfo& product, int index) {
  return Open<ChallengeTournamentProductPanel>(
      {.path = ChallengeTournamentProductPanel::kTemplatePath},
      [&](ChallengeTournamentProductPanel& panel) { panel.Init(kind, product, index); });
}

ChallengeTournamentFundingPanel* PanelFactory::CreateChallengeTournamentFundingPanel(
    ChallengeTournamentFundingPanel::FundType type) {
  return Open<ChallengeTournamentFundingPanel>({.path = ChallengeTournamentFundingPanel::kTemplatePath},
                                               [type](ChallengeTournamentFundingPanel& panel) { panel.Init(type); });
}
