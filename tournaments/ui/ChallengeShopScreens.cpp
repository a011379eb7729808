/*
 * Builds and runs the shop tab of a challenge run, its tiles, and the panels that buy a coin pack
 * or a daily deal or point a short player to more funds. AttachToMenuBar lays out the empty tab
 * once. Init then fills it from the shop model, and runs again whenever the shop or the language
 * changes, rebuilding the tiles each time. A coin pack's tile opens a panel that compares the
 * price with the player's balance and hands the purchase to the model, closing itself once the
 * server reports success. The panels and the daily deal tile are made from templates registered at
 * the end, and the factories fill each panel through its Init.
 */
#include "tournaments/ui/ChallengeShopScreens.h"

#include <algorithm>

#include "clan/ui/ButtonCaption.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopProductScript.h"
#include "shop/ui/ShopTabScript.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "ui/CurrencyDisplay.h"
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
// The 0.2 taken off each side is the gap between neighbours. With three tiles in a row a tile is
// 10.4 / 3 - 0.2, about 3.27 wide, and 1.6 - 0.2 = 1.4 high.
constexpr float kTileWidth = kWidth / ChallengeTournamentShopSubPanel::PRODUCTS_PER_ROW - 0.2f;
constexpr float kTileHeight = kRow - 0.2f;
// These names identify the repeating calls: CancelInvoke has to be given the same name that
// InvokeRepeating started with, or the old call keeps running beside the new one.
constexpr const char* kTimer = "DailyDealsTimer";
constexpr const char* kReconnect = "Reconnect";
using Model = ChallengeTournamentShopModel;

Model* Shop() {
  return Model::instance();
}

// Everything made here hangs from the top middle of its parent: x counts from the middle and y
// from the top edge, so going down the page means a more negative y. The stacking in
// AttachToMenuBar and PlaceBlocks relies on this.
platform::RectTransform* Rect(const std::string& name, GameObject* parent, platform::Vector2 size,
                              platform::Vector2 position) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = position;
  // A new object takes its parent's layer, so that a tile built later is on the same layer as the
  // tab around it.
  if (parent) rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

// The text area is 0.1 smaller than the rectangle in both directions, which keeps the words off
// its edges. A label 3.0 by 0.5 gets 2.9 by 0.4 for its text.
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
  // Drawn over the rectangle it hangs from, which also takes its taps.
  tint->anchor = {0.5f, 1};
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  // The tap area is set to the same size as the tint, so what the player sees and what takes the
  // tap match.
  button->hitSize = size;
  return button;
}

// Works on a copy of the child list, so the loop does not depend on the parent's own list while
// children are being destroyed. A null parent is accepted and does nothing.
void ClearChildren(GameObject* parent) {
  if (!parent) return;
  const std::vector<platform::Transform*> children = parent->transform()->children();
  for (platform::Transform* child : children) GameObject::Destroy(child->gameObject());
}

// Reads as 0 while there is no player model, so the buying panels then treat the player as unable
// to pay for anything with a price above 0.
int Coins() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().ChallengeCurrency : 0;
}

int Diamonds() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().Diamonds() : 0;
}

// Only the cost type "diamonds" gets the diamond icon. Every other type is shown with the
// challenge currency's icon.
std::string CostText(const ShopProductInfo& p) {
  const char* icon = p.costType == "diamonds" ? "<sprite name=diamond>" : "<sprite name=challenge_currency>";
  return icon + std::to_string(p.costAmount);
}

// A daily deal's tile in a row, at `at` from the row's top middle.
void AddDailyDeal(GameObject* row, platform::Vector2 at, const ShopProductInfo& product) {
  GameObject* go = platform::Templates::Instantiate(ChallengeTournamentShopSubPanel::kDailyDealTilePath, row);
  auto* tile = go ? go->GetComponent<ShopProductScript>() : nullptr;
  // A template without a ShopProductScript cannot show a product, so the half-made object is
  // destroyed and the place in the row stays empty. Block still counts that place, so later deals
  // do not move up.
  if (!tile) {
    platform::LogError("tournaments", "the daily deal tile has no product");
    if (go) GameObject::Destroy(go);
    return;
  }
  go->SetLayer(row->layer());
  // The template is built at {0, 0}, so the tile's place in the row has to be set here.
  if (auto* rect = go->GetComponent<platform::RectTransform>()) rect->anchoredPosition = at;
  tile->Init(product);
}

}  // namespace

// ---- the tab ----

ChallengeTournamentShopSubPanel* ChallengeTournamentShopSubPanel::AttachToMenuBar() {
  // Gives back null outside a challenge run or when the menu bar has no content for this shop. It
  // may be called again freely: a tab that is already attached is returned as it is, without a
  // second set of labels.
  if (!ChallengeTournamentModel::IsInChallengeMode) return nullptr;
  MenuBar* bar = MenuBar::instance();
  platform::RectTransform* content = bar ? bar->contentChallengeShop.Get() : nullptr;
  if (!content) return nullptr;
  GameObject* go = content->gameObject();
  if (auto* existing = go->GetComponent<ChallengeTournamentShopSubPanel>()) return existing;
  // Awake connects the reroll button, which is only assigned further down. Holding Awake back
  // until this scope ends lets it find the button. Without this it would find an empty handle and
  // the button would do nothing.
  platform::DeferAwakeScope defer;
  auto* tab = go->AddComponent<ChallengeTournamentShopSubPanel>();
  // Runs down the page as each block is added, leaving one row for each product block: daily deals
  // at -0.7, the chests' banner at -2.3, the chests at -2.9. These are only starting places, as
  // PlaceBlocks moves everything once the real number of rows is known.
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
  // Starts hidden. Init shows it when the shop cannot be used.
  overlay->SetActive(false);
  return tab;
}

// Connects the tab to the models once. Each model is looked up here only, so one that does not
// exist yet at this point is never listened to by this tab.
void ChallengeTournamentShopSubPanel::Awake() {
  if (platform::Button* b = rerollButton.Get()) {
    // The callback holds no pointer to the tab. It reads the cost at the moment of the tap and
    // looks the shop up again when the player confirms, so the confirmation can outlive the tab.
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
    // Any change in the shop redraws the whole tab through Init. Tiles are destroyed and made
    // anew, so nothing should keep a pointer to a tile across an update.
    connections_.push_back(shop->ShopUpdatedDelegate.Connect([this] { Init(); }));
    connections_.push_back(shop->NotEnoughCurrencyDelegate.Connect([] {
      PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
    }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { Init(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // The amount passed in is ignored and the wallet read again, so this text is made the same way
    // as in Init. Only the label changes, as no tile depends on the balance.
    connections_.push_back(player->wallet().DiamondChangedDelegate.Connect(
        [this](int) { SetText(currencyRightText, "<sprite name=diamond>" + std::to_string(Diamonds())); }));
  }
}

void ChallengeTournamentShopSubPanel::Start() {
  Init();
}

// Several of the connected callbacks use this tab, so the connections must not outlast it.
void ChallengeTournamentShopSubPanel::OnDestroy() {
  connections_.clear();
}

// Rebuilds one section's tiles under its parent. On return `rows` has one entry for each row with
// the number of tiles in it, so seven products at three to a row give 3, 3, 1. Old tiles and
// counts go first, before any early return, so a section that is no longer there leaves nothing
// stale on screen.
void ChallengeTournamentShopSubPanel::Block(const platform::Handle<GameObject>& parentHandle,
                                            const char* sectionId, std::vector<int>& rows) {
  rows.clear();
  GameObject* parent = parentHandle.Get();
  ClearChildren(parent);
  Model* shop = Shop();
  if (!parent || !shop) return;
  // Held as a string so that the comparisons below are by content and not by pointer. An ID that
  // is neither the daily deals nor the chests is taken as the currency section.
  const std::string id = sectionId;
  const bool daily = id == Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY;
  const std::optional<Model::Section>& section = daily ? shop->DailyDealsSectionInfo
                                                 : id == Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS
                                                     ? shop->ChestSectionInfo
                                                     : shop->CurrencySectionInfo;
  // Daily deals come out as Currency here, but the value is not used for them, since they are made
  // by AddDailyDeal.
  const auto kind = id == Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS ? ChallengeTournamentShopTile::Kind::Chest
                                                                          : ChallengeTournamentShopTile::Kind::Currency;
  if (!section) return;
  int position = 0;
  GameObject* row = nullptr;
  for (const ShopProductInfo* listed : shop->ProductsInOrder(section)) {
    const ShopProductInfo& product = *listed;
    // Opens a new row before its first tile. The offset uses the number of rows so far, so the
    // first row is at 0, the second at -1.6 and the third at -3.2.
    if (position % PRODUCTS_PER_ROW == 0) {
      row = Rect("Row" + std::to_string(rows.size()), parent, {kWidth, kRow},
                 {0, -kRow * static_cast<float>(rows.size())})->gameObject();
      rows.push_back(0);
    }
    // The last entry of `rows` is the column of the next tile, and subtracting 1 centres three
    // columns on the row: 0, 1 and 2 become about -3.47, 0 and 3.47. Another number of products
    // per row would need another offset here.
    const platform::Vector2 at{(static_cast<float>(rows.back()) - 1) * kWidth / PRODUCTS_PER_ROW, -0.1f};
    if (daily) {
      AddDailyDeal(row, at, product);
    } else {
      platform::Button* button = TileButton("Tile" + std::to_string(position), row, {kTileWidth, kTileHeight}, at);
      GameObject* go = button->gameObject();
      auto* tile = go->AddComponent<ChallengeTournamentShopTile>();
      tile->button = button;
      tile->nameText = Label("Name", go, {3.0f, 0.5f}, {0, -0.05f});
      tile->amountText = Label("Amount", go, {3.0f, 0.4f}, {0, -0.55f});
      tile->costText = Label("Cost", go, {3.0f, 0.4f}, {0, -0.95f});
      tile->Init(kind, product, position);
    }
    // Must come after the tile is placed, as the count doubles as the column above. It goes up
    // even if a daily deal's tile could not be made.
    ++rows.back();
    ++position;
  }
  // PlaceBlocks reads this height to place what follows, so it has to be set before that runs. A
  // section without products keeps the height of one row, 1.6, and two rows take 3.2.
  if (auto* rect = parent->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {kWidth, kRow * static_cast<float>(std::max<size_t>(1, rows.size()))};
  }
}

// Fills or refreshes the whole tab, and is meant to run many times: from Start, on each shop
// update and on each language change. Every repeating call is therefore cancelled before it is
// started again.
void ChallengeTournamentShopSubPanel::Init() {
  Model* shop = Shop();
  SetText(dailyDealsBannerText, L("DAILY_DEALS"));
  CancelInvoke(kTimer);
  auto timer = [this] {
    if (Model* s = Shop()) SetText(dailyDealsTimerText, s->GetDailyDealsTimerString());
  };
  // The first repeat comes after a second, so the timer text is set once right away to avoid
  // showing an empty or old value.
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
  // Has to follow all three Block calls, because it stacks the blocks by the heights they have
  // just set.
  PlaceBlocks();
  CancelInvoke(kReconnect);
  // The shop counts as usable only when it is both loaded and synced. The overlay goes away when a
  // later Init finds both true, and the countdown, cancelled just above, is then not started
  // again.
  const bool offline = !shop || !shop->ShopLoaded || !shop->ShopSynced;
  Show(noInternetPanelGO, offline);
  if (offline) {
    SetText(errorText, L("INTERNET_REQUIRED"));
    UpdateReconnecting();
    InvokeRepeating(kReconnect, 1, 1, [this] { UpdateReconnecting(); });
  }
}

// Stacks the blocks from the top by their real heights. With two rows of daily deals and one row
// in each other section, the deals are at -0.7, the chests' banner at -3.9, the chests at -4.5,
// the currency banner at -6.1, the diamonds line at -6.7, the coin packs at -7.3 and the reminder
// at -8.9, which makes the content 9.5 high.
void ChallengeTournamentShopSubPanel::PlaceBlocks() {
  float y = -0.1f - kBanner;  // below the daily deals' banner, timer and reroll
  // A height of 0 means the object's own height is used, as for the product blocks. An object that
  // is missing takes no room, so what follows moves up.
  auto place = [&y](GameObject* go, float height) {
    auto* rect = go ? go->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchoredPosition = {rect->anchoredPosition.x, y};
    y -= height > 0 ? height : rect->sizeDelta.y;
  };
  auto text = [](const platform::Handle<RichTextLabel>& label) {
    RichTextLabel* l = label.Get();
    return l ? l->gameObject() : nullptr;
  };
  place(dailyDealsParent.Get(), 0);
  place(text(chestsBannerText), kBanner);
  place(chestsParent.Get(), 0);
  place(text(currencyBannerText), kBanner);
  // The diamonds the player holds share one line.
  const float line = y;
  place(text(currencyLeftText), kBanner);
  // Goes back to the top of the line so that the right text sits beside the left one and not under
  // it. The height is then taken off once for the pair.
  y = line;
  place(text(currencyRightText), kBanner);
  place(currencyParent.Get(), 0);
  place(text(reminderText), kBanner);
  if (auto* content = gameObject()->GetComponent<platform::RectTransform>()) {
    // y ends below zero by the full height used, so its negative is the height of the scrolled
    // content. The width is left alone.
    content->sizeDelta = {content->sizeDelta.x, -y};
  }
}

// Shows the seconds left until the shop may be refreshed, such as "... (12)" after the word, and
// only the dots once less than a second is left or there is no shop.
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

// `position` is the product's place in its section, counted from 0 across all rows. A coin pack is
// named by it, so the third pack uses the key ending in "_2", and a changed product order changes
// the names. A chest is named by its item ID instead.
void ChallengeTournamentShopTile::Init(Kind tileKind, const ShopProductInfo& product, int position) {
  kind = tileKind;
  info = product;
  index = position;
  if (kind == Kind::Currency) {
    SetText(nameText, L("CHALLENGE_TOURNAMENT_CURRENCYPACK_" + std::to_string(index)));
    SetText(amountText, "x" + std::to_string(product.GetFirstRewardCount()));
  } else {
    SetText(nameText, L("CHALLENGE_TOURNAMENT_CHEST_" + product.itemID()));
    SetText(amountText, "");
  }
  // A product that is sold out shows "PURCHASED" in place of its price.
  SetText(costText, Model::IsSoldOut(product) ? L("PURCHASED") : CostText(product));
}

// A chest opens its info panel and a coin pack its buying panel. The index goes along with the
// pack because the panel picks its picture by it.
void ChallengeTournamentShopTile::OnTap() {
  PlayTap();
  if (kind == Kind::Chest) {
    PanelFactory::CreateChallengeTournamentChestInfoPanel(&info);
    return;
  }
  PanelFactory::CreateChallengeTournamentCurrencyPanel(info, index);
}

// ---- buying a coin pack ----

void ChallengeTournamentCurrencyPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = itemBuyButton.Get()) buy_ = b->onClick.Connect([this] { BuyButtonHandler(); });
}

void ChallengeTournamentCurrencyPanel::OnDestroy() {
  buy_.Disconnect();
  PanelScript::OnDestroy();
}

// The picture is chosen by the pack's place in the shop, as its name on the tile is: index 2 looks
// for "CTcurrencypack2". The price is always shown in diamonds, which is also what the buy button
// checks.
void ChallengeTournamentCurrencyPanel::Init(const ShopProductInfo& product, int position) {
  productInfo = product;
  index = position;
  if (platform::Sprite* icon = itemIcon.Get()) {
    icon->SetSprite(platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection),
                    "CTcurrencypack" + std::to_string(index));
  }
  SetText(amountText, "x" + std::to_string(product.GetFirstRewardCount()));
  SetText(costText, "<sprite name=diamond>" + std::to_string(product.costAmount));
  SetTitle("CHALLENGE_TOURNAMENT_CURRENCY_TITLE");
  SetDescription("CHALLENGE_TOURNAMENT_CURRENCY_DESC");
  SetText(subTitle, L("CHALLENGE_TOURNAMENT_CURRENCY_SUBTITLE"));
}

// Compares the price with the wallet before asking the server. With 80 diamonds and a price of 100
// the diamond funding panel opens and this one closes, and nothing is sent. An exact match is
// enough to buy.
void ChallengeTournamentCurrencyPanel::BuyButtonHandler() {
  PlayTap();
  if (Diamonds() < productInfo.costAmount) {
    PanelFactory::CreateDiamondFundingPanel();
    DestroyPanel();
    return;
  }
  Model* shop = Shop();
  if (!shop) return;
  // The response comes later, when the player may have closed the panel, so the callback holds a
  // handle and checks it instead of using `this`. If the purchase fails, the panel stays open and
  // the player can try again.
  platform::Handle<ChallengeTournamentCurrencyPanel> self(this);
  shop->Purchase(productInfo.SectionId.value_or(Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY),
                 productInfo.itemID(), productInfo.costAmount, {}, [self](const ServerResponse& r) {
                   if (ChallengeTournamentCurrencyPanel* panel = self.Get(); panel && r.IsSuccess) panel->DestroyPanel();
                 });
}

// ---- buying one product: the shared part ----

void ChallengeTournamentProductPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = itemBuyButton.Get()) buy_ = b->onClick.Connect([this] { BuyButtonHandler(); });
}

void ChallengeTournamentProductPanel::OnDestroy() {
  buy_.Disconnect();
  PanelScript::OnDestroy();
}

// Stores the product first, since UpdateProductDisplay, supplied by the concrete panel, reads it
// from the field. The general title and texts are set next, and the branches by item type then
// replace what that type shows differently.
void ChallengeTournamentProductPanel::Init(const ShopProductInfo& product) {
  productInfo = product;
  UpdateProductDisplay();
  // A product without a limit sells nothing here: only a buy count below its maximum buys.
  const bool canBuy = product.buyCount < product.maxBuyCount;
  // The button and the price follow the same flag, so a sold-out product cannot be tapped. A count
  // of 1 out of 2 can still be bought, while 2 out of 2 and 0 out of 0 cannot.
  if (platform::Button* b = itemBuyButton.Get()) b->interactable = canBuy;
  if (ShopCostScript* cost = costScript.Get()) {
    if (canBuy) {
      cost->SetCost(product);
    } else {
      cost->SetAsSoldOut();
    }
  }
  const std::string& type = product.itemType();
  SetTitle(product.GetUIItemType());
  SetDescription(product.GetUITitle(true));
  SetText(itemStatsText, ShopItemInfoPanelScript::StatsText(product));
  if (type == "pet") {
    if (RichTextLabel* subtitle = itemSubtitleText.Get()) {
      subtitle->SetLineSpacing(0);
      subtitle->label()->bold = false;
    }
  } else if (type == "avatar") {
    SetText(itemSubtitleText, L("AVATAR_" + product.itemID()));
  } else if (type == "avatar_frame") {
    SetText(itemSubtitleText, L("AVATAR_FRAME_" + product.itemID()));
  } else if (type == "equipment") {
    if (RichTextLabel* stats = itemStatsText.Get()) stats->SetLineSpacing(0);
    const EquipmentID id = ParseEnum<EquipmentID>(product.itemID(), true, false, EquipmentID::None);
    const EquipmentModel* equipment = EquipmentModel::instance();
    // Replaces the title set above only if the equipment model knows the item. Otherwise the
    // general title stays and the subtitle is not touched.
    if (equipment && equipment->GetEquipmentInfo(id, false)) {
      SetTitle(equipment->GetEquipmentRarityString(id, false) + " " + L("EQUIPMENT"));
      SetText(itemSubtitleText, EquipmentModel::GetDisplayLevelString(product.level()) + " " +
                                    equipment->GetEquipmentTitleString(id, true));
    }
  }
  if (RichTextLabel* count = itemCountText.Get()) {
    // Equipment has its count hidden. The label is switched on again for other types, so the
    // result does not depend on what the panel showed before.
    count->gameObject()->SetActive(type != "equipment");
    if (type != "equipment") count->SetText(product.GetUICounts());
  }
}

// ---- buying a daily deal ----

void ChallengeTournamentDailyDealProductPanel::Awake() {
  ChallengeTournamentProductPanel::Awake();
  // Checks at once and then every second, so a deal that runs out while its panel is open closes
  // it.
  InvokeRepeating(kExpiryCheck, 0, 1, [this] { CheckIfDailyDealExpired(); });
}

// Closes the panel when less than one second is left: at 1.5 seconds it stays, at 0.4 it goes.
// Products of another type and a shop without a daily section are passed over, as there is no
// expiry time to compare with.
void ChallengeTournamentDailyDealProductPanel::CheckIfDailyDealExpired() {
  if (productInfo.productType != "challenge_daily_deal") return;
  const Model* shop = Shop();
  if (!shop || !shop->DailyDealsSectionInfo) return;
  if ((shop->DailyDealsSectionInfo->ExpireTime - ZVTime::currentTimeUTC()).TotalSeconds() < 1) DestroyPanel();
}

void ChallengeTournamentDailyDealProductPanel::UpdateProductDisplay() {
  if (platform::Sprite* icon = itemIcon.Get()) {
    ShopTabScript::SetSpriteByItem(icon, productInfo.item);
    icon->gameObject()->SetLayer(gameObject()->layer());
  }
  if (GameObject* border = iconBorder.Get()) border->SetActive(productInfo.NeedToShowBorder());
}

// Works like the coin pack's handler, but pays with challenge coins and names the product by its
// uuid instead of its item ID. A player who is short gets the funding panel for coins, and no
// request is sent.
void ChallengeTournamentDailyDealProductPanel::BuyButtonHandler() {
  PlayTap();
  if (Coins() < productInfo.costAmount) {
    PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
    DestroyPanel();
    return;
  }
  Model* shop = Shop();
  if (!shop) return;
  platform::Handle<ChallengeTournamentDailyDealProductPanel> self(this);
  shop->Purchase(productInfo.SectionId.value_or(Model::CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY), productInfo.uuid(),
                 productInfo.costAmount, {}, [self](const ServerResponse& r) {
                   if (auto* panel = self.Get(); panel && r.IsSuccess) panel->DestroyPanel();
                 });
}

// ---- funding ----

void ChallengeTournamentFundingPanel::Init(FundType type) {
  // The type's name ends both text keys, so challenge points use
  // "CHALLENGE_TOURNAMENT_FUNDING_DESC_ChallengePoints" and the matching button key. A new type
  // needs its own case here, or it falls through to the diamonds' texts.
  fundType = type;
  const char* name = type == FundType::ChallengeCurrency ? "ChallengeCurrency"
                     : type == FundType::ChallengePoints ? "ChallengePoints"
                                                         : "Diamonds";
  SetTitle("FUNDING_PANEL_TITLE");
  SetDescription(std::string("CHALLENGE_TOURNAMENT_FUNDING_DESC_") + name);
  SetYesButtonText(std::string("CHALLENGE_TOURNAMENT_FUNDING_BUTTON_") + name);
}

// Only a lack of challenge coins leads anywhere from here: the panels are cleared and the menu bar
// is moved to the tab for them. For the other types the base class's handling is all that happens.
void ChallengeTournamentFundingPanel::YesButtonHandler() {
  PanelScript::YesButtonHandler();
  if (fundType != FundType::ChallengeCurrency) return;
  // The code after this call uses no field of this panel, which matters because the panel may be
  // among those cleared.
  if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
  if (MenuBar* bar = MenuBar::instance()) {
    if (bar->activeTab != Tab::TabPerk) bar->SwitchTab(Tab::TabPerk, true);
    bar->ScrollToNormalizedPosition(0, 0.2f, false);
  }
}

// ---- templates and factories ----

namespace {

// Awake is held back here because it connects itemBuyButton, which is only assigned near the end.
// The frame's yes and no buttons are left out, as the panel has its own buy button carrying the
// price.
GameObject* BuildCurrencyPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentCurrencyPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentCurrencyPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame sets panelGO, so the box can be read only after that call. All the parts below hang
  // from it.
  GameObject* box = panel->panelGO.Get();
  auto* icon = GameObject::Create("Icon", box)->AddComponent<platform::Sprite>();
  icon->size = {1.0f, 1.0f};
  icon->transform()->SetLocalPosition({0, 1.2f, -0.1f});
  panel->itemIcon = icon;
  panel->subTitle = PanelKit::AddText(box, "Subtitle", {0, 0.4f, -0.1f}, {4.6f, 0.5f}, 0.16f);
  panel->amountText = PanelKit::AddText(box, "Amount", {0, -0.3f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  // The description under the amount, above the buy button.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, -0.85f, -0.1f});
    description->label()->size = {4.6f, 0.5f};
    description->label()->fontSize = 0.13f;
  }
  GameObject* buy = PanelTemplates::AddButton(box, "Buy", {0, -1.6f, -0.1f}, {2.4f, 0.7f}, {0.32f, 0.56f, 0.86f, 1});
  clan_ui::FitCaption(buy);
  panel->itemBuyButton = buy->GetComponent<platform::Button>();
  // The button's own caption serves as the price label, so Init writes the cost straight onto the
  // button.
  panel->costText = buy->GetComponentInChildren<RichTextLabel>();
  // The icon is drawn over the panel's box, as its texts are.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Laid out like the coin pack's panel, with more room for the item's stats and count. Awake is
// held back for the same reason, the buy button.
GameObject* BuildDailyDealPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentDailyDealProductPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentDailyDealProductPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The border frames the icon, behind it.
  GameObject* border = PanelKit::AddGroup(box, "IconBorder", {0, 1.5f, -0.05f});
  auto* frame = border->AddComponent<platform::Sprite>();
  frame->size = {1.5f, 1.5f};
  frame->color = {0.95f, 0.78f, 0.3f, 1};
  frame->showName = false;
  // Hidden until UpdateProductDisplay finds that the product needs a border.
  border->SetActive(false);
  panel->iconBorder = border;
  auto* icon = GameObject::Create("Icon", box)->AddComponent<platform::Sprite>();
  icon->size = {1.2f, 1.2f};
  icon->transform()->SetLocalPosition({0, 1.5f, -0.1f});
  panel->itemIcon = icon;
  panel->itemSubtitleText = PanelKit::AddText(box, "Subtitle", {0, 0.6f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  panel->itemStatsText = PanelKit::AddText(box, "Stats", {0, -0.2f, -0.1f}, {4.6f, 1.0f}, 0.15f);
  panel->itemCountText = PanelKit::AddText(box, "Count", {0, -1.1f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  GameObject* buy = PanelTemplates::AddButton(box, "Buy", {0, -2.1f, -0.1f}, {2.4f, 0.7f}, {0.32f, 0.56f, 0.86f, 1});
  clan_ui::FitCaption(buy);
  panel->itemBuyButton = buy->GetComponent<platform::Button>();
  // The cost script gets both the caption and the button's sprite, so that it can change the price
  // and the look of the button when Init sets a cost or marks the product as sold out.
  auto* cost = buy->AddComponent<ShopCostScript>();
  cost->costText = buy->GetComponentInChildren<RichTextLabel>();
  cost->buttonSprite = buy->GetComponent<platform::Sprite>();
  panel->costScript = cost;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The regular shop's product tile as a third of a row: the whole tile is its button, with the
// item's picture and border, its name and count, and the price on a plate along its foot.
GameObject* BuildDailyDealTile(GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::Button* button = TileButton("DailyDeal", parent, {kTileWidth, kTileHeight}, {0, 0});
  GameObject* go = button->gameObject();
  auto* tile = go->AddComponent<ShopProductScript>();
  tile->button = button;
  tile->backgroundSprite = go->GetComponent<platform::Sprite>();
  GameObject* middle = GameObject::Create("Middle", go);
  // The tile's origin is the middle of its top edge. This group sits half a tile lower, at -0.7,
  // so the pictures in it are placed from the tile's centre, while the labels are still placed
  // from the top.
  middle->transform()->SetLocalPosition({0, -kTileHeight / 2, 0});
  auto* border = GameObject::Create("IconBorder", middle)->AddComponent<platform::Sprite>();
  border->size = {0.62f, 0.62f};
  border->color = {0.95f, 0.78f, 0.3f, 1};
  border->showName = false;
  border->transform()->SetLocalPosition({-kTileWidth / 2 + 0.4f, 0.15f, -0.04f});
  border->gameObject()->SetActive(false);
  tile->iconBorder = border;
  auto* icon = GameObject::Create("Icon", middle)->AddComponent<platform::Sprite>();
  icon->size = {0.5f, 0.5f};
  icon->showName = false;
  icon->transform()->SetLocalPosition({-kTileWidth / 2 + 0.4f, 0.15f, -0.05f});
  tile->iconSprite = icon;
  // Narrowed by 0.8 and moved right by 0.35 to clear the picture: the text's rectangle starts at
  // about -0.88 from the middle, and the border, centred at about -1.23 and 0.62 wide, ends at
  // about -0.92.
  tile->title = Label("Name", go, {kTileWidth - 0.8f, 0.45f}, {0.35f, -0.05f});
  tile->countText = Label("Count", go, {kTileWidth - 0.8f, 0.35f}, {0.35f, -0.5f});
  tile->subTitle = Label("Subtitle", go, {kTileWidth - 0.8f, 0.35f}, {0.35f, -0.5f});
  // The plate's top is at -1.4 + 0.5 = -0.9 and it is 0.42 high, so it ends at -1.32, just above
  // the tile's foot.
  platform::RectTransform* plate = Rect("CostPlate", go, {kTileWidth - 0.3f, 0.42f}, {0, -kTileHeight + 0.5f});
  auto* plateSprite = plate->gameObject()->AddComponent<platform::Sprite>();
  plateSprite->size = {kTileWidth - 0.3f, 0.42f};
  plateSprite->color = {0.32f, 0.56f, 0.86f, 1};
  plateSprite->showName = false;
  plateSprite->anchor = {0.5f, 1};
  RichTextLabel* price = Label("Cost", plate->gameObject(), {kTileWidth - 0.3f, 0.42f}, {0, 0});
  auto* cost = price->gameObject()->AddComponent<ShopCostScript>();
  cost->costText = price;
  cost->buttonSprite = plateSprite;
  tile->costScript = cost;
  auto* purchased = GameObject::Create("Purchased", middle)->AddComponent<platform::Sprite>();
  purchased->size = {0.4f, 0.4f};
  purchased->color = {0.3f, 0.8f, 0.3f, 1};
  purchased->showName = false;
  purchased->transform()->SetLocalPosition({kTileWidth / 2 - 0.35f, 0.15f, -0.05f});
  purchased->gameObject()->SetActive(false);
  tile->purchasedIcon = purchased;
  return go;
}

// Keeps the frame's yes button, unlike the two buying panels, because YesButtonHandler does this
// panel's work. Its caption depends on the fund type and is set in Init.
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

// Each constant registers its builder under a path when it is constructed at program start.
// Nothing refers to them by name, but Open and Instantiate look for the same paths, so removing
// one leaves its panel or tile without a template.
const platform::TemplateRegistration kCurrency(ChallengeTournamentCurrencyPanel::kTemplatePath, &BuildCurrencyPanel);
const platform::TemplateRegistration kDailyDeal(ChallengeTournamentDailyDealProductPanel::kTemplatePath,
                                                &BuildDailyDealPanel);
const platform::TemplateRegistration kDailyDealTile(ChallengeTournamentShopSubPanel::kDailyDealTilePath,
                                                    &BuildDailyDealTile);
const platform::TemplateRegistration kFunding(ChallengeTournamentFundingPanel::kTemplatePath, &BuildFundingPanel);

}  // namespace

// The callback captures the product and index by reference, which holds only as long as Open runs
// it before returning. If it were ever kept for later, they would have to be captured by value.
ChallengeTournamentCurrencyPanel* PanelFactory::CreateChallengeTournamentCurrencyPanel(const ShopProductInfo& product,
                                                                                       int index) {
  return Open<ChallengeTournamentCurrencyPanel>(
      {.path = ChallengeTournamentCurrencyPanel::kTemplatePath},
      [&](ChallengeTournamentCurrencyPanel& panel) { panel.Init(product, index); });
}

ChallengeTournamentDailyDealProductPanel* PanelFactory::CreateChallengeTournamentDailyDealProductPanel(
    const ShopProductInfo& product) {
  return Open<ChallengeTournamentDailyDealProductPanel>(
      {.path = ChallengeTournamentDailyDealProductPanel::kTemplatePath},
      [&](ChallengeTournamentDailyDealProductPanel& panel) { panel.Init(product); });
}

ChallengeTournamentFundingPanel* PanelFactory::CreateChallengeTournamentFundingPanel(
    ChallengeTournamentFundingPanel::FundType type) {
  return Open<ChallengeTournamentFundingPanel>({.path = ChallengeTournamentFundingPanel::kTemplatePath},
                                               [type](ChallengeTournamentFundingPanel& panel) { panel.Init(type); });
}
