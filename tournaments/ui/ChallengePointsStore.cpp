/*
 * Runs the shop page that sells looks for challenge points, the panel that confirms such a
 * purchase, and the panel that shows and sells a chest. The page rebuilds its sections from the
 * shop model when the shop or the language changes. A section makes a tile per product, the tile
 * checks its dates every second, and the section hides itself when no tile is on. A tap on a tile
 * leads to the product panel, which buys through the shop model and closes on the reply. The code
 * that builds an object must fill its fields before Awake runs, because Awake connects the buttons
 * it finds there.
 */
#include "tournaments/ui/ChallengePointsStore.h"

#include "ui/ZVToolTransform.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "clan/ui/ButtonCaption.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "player/model/PlayerModel.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "ui/CurrencyDisplay.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

constexpr const char* kLog = "tournaments";
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;
using PointsShop = ChallengeTournamentPointsShopModel;

// The tag draws the points picture inside the text, so a label needs no sprite of its own beside
// it.
std::string PointsText(int points) {
  return "<sprite name=challenge_points>" + std::to_string(points);
}

// Goes through a copy of the child list, because destroying a child can change the parent's own
// list during the loop.
void ClearChildren(GameObject* parent) {
  if (!parent) return;
  const std::vector<platform::Transform*> children = parent->transform()->children();
  for (platform::Transform* child : children) GameObject::Destroy(child->gameObject());
}

// A product without a limit from the server is never sold out.
bool SoldOut(const ShopProductInfo& p) {
  return ChallengeTournamentShopModel::IsSoldOut(p);
}

}  // namespace

// ---- a points tile ----

std::string ChallengeTournamentPointsProduct::Hex(const platform::Color& c) {
  // Limits each channel to 0..1 before scaling, so a brighter colour cannot need a third digit.
  // For example {0.75, 0.55, 1.0} gives 191, 140 and 255, which reads BF8CFF. Alpha is dropped.
  // Six digits and the closing zero fit the 8 characters.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

// The colours are turned into text once here, since the timer line is written again every second.
// A button assigned after Awake would not be connected.
void ChallengeTournamentPointsProduct::Awake() {
  if (platform::Button* b = button.Get()) tap_ = b->onClick.Connect([this] { OnTap(); });
  timerColorHexTop = Hex(timerColorTop);
  timerColorHexBot = Hex(timerColorBot);
}

void ChallengeTournamentPointsProduct::OnDestroy() {
  tap_.Disconnect();
}

// A tile that has not been given a product yet counts as not bought out.
bool ChallengeTournamentPointsProduct::IsBoughtOut() const {
  return shopProductInfo && SoldOut(*shopProductInfo);
}

// Can run again with another product: the texts are replaced and the timer starts over. A bought
// product shows the purchased text in place of its price.
void ChallengeTournamentPointsProduct::Init(const TimedShopProductInfo& product) {
  shopProductInfo = product;
  InitText();
  InitSprite();
  Show(spotlight, product.costAmount >= ServerVarsModel::challengeTournamentShopHighlight);
  SetText(costText, IsBoughtOut() ? L("PURCHASED") : PointsText(product.costAmount));
  // Without this a second Init would leave two timers running on the same tile.
  CancelInvoke(kUpdate);
  // Sets the right state at once. The repeating check would leave the tile wrong for its first
  // second.
  UpdateProduct();
  // The check goes on while hidden, until the product has expired.
  if ((product.EndDate - ZVTime::currentTimeUTC()).TotalSeconds() > 0) {
    InvokeRepeating(kUpdate, 1, 1, [this] { UpdateProduct(); });
  }
}

// Picks one of three states from the dates: not yet on offer, on offer, or over. A tile that is
// not yet on offer stays hidden but keeps its timer, so it appears by itself when the start date
// comes.
void ChallengeTournamentPointsProduct::UpdateProduct() {
  if (!shopProductInfo) return;
  const DateTime now = ZVTime::currentTimeUTC();
  const TimeSpan left = shopProductInfo->EndDate - now;
  // A product without a start date is on offer from the first.
  const bool notYet = shopProductInfo->StartDate != DateTime::MaxValue && now < shopProductInfo->StartDate;
  if (notYet) {
    ToggleProduct(false);
  } else if (left.TotalSeconds() > 0) {
    ToggleProduct(true);
    // TotalDays has a fraction, so the limit is exact to the moment: with a setting of 3, a
    // product with 3.5 days left has no banner and gets it when exactly 3 days remain.
    const bool limited = left.TotalDays() <= ServerVarsModel::challengeTournamentShopLimitedTimeDays;
    Show(timerBanner, limited);
    if (limited) {
      SetText(timerText, "<#" + timerColorHexTop + "><size=120%>" + L("LIMITED_TIME") + "</size></color>\n<#" +
                             timerColorHexBot + ">" + ZVTool::Format(L("ENDS_IN"), ZVTool::ShowTimeSpan(left)) +
                             "</color>");
    }
  } else {
    // An expired product does not come back, so the check stops with it.
    ToggleProduct(false);
    CancelInvoke(kUpdate);
  }
  // Comes after the date states, so a bought product stays on the page for its remaining time,
  // marked and closed to touches.
  if (IsBoughtOut()) {
    Show(checkmark, true);
    if (platform::Button* b = button.Get()) b->interactable = false;
  }
}

// Leaves early when nothing changes, so the delegate speaks only on a real switch and the section
// is not checked again every second. The switch is made before the delegate is invoked, because
// the section reads the tile's active flag in its handler.
void ChallengeTournamentPointsProduct::ToggleProduct(bool enabled) {
  if (gameObject()->activeSelf() == enabled) return;
  gameObject()->SetActive(enabled);
  ProductToggledDelegate.Invoke(enabled);
}

void ChallengeTournamentPointsProduct::OnTap() {
  PlayTap();
  CreateProductPanel();
}

// Makes the tile's parts and hands them to its fields. The button goes on the root with the size
// of the frame, so the whole tile takes a touch.
void ChallengeTournamentPointsProduct::Dress(GameObject* root, ChallengeTournamentPointsProduct* tile) {
  // The interface's row frame in the run's violet, the reveal's glow behind the look.
  auto* back = root->AddComponent<platform::Sprite>();
  back->SetSprite(platform::SpriteCollection::Get("UICollection"), "rowFrame");
  back->size = kSize;
  back->color = {0.75f, 0.55f, 1.0f, 1};
  back->showName = false;
  auto* hit = root->AddComponent<platform::Button>();
  hit->hitSize = kSize;
  tile->button = hit;
  GameObject* spot = PanelKit::AddGroup(root, "Spotlight", {0, 0.2f, -0.05f});
  auto* glow = spot->AddComponent<platform::Sprite>();
  glow->SetSprite(platform::SpriteCollection::Get("RewardRevealCollection"), "glow");
  glow->size = {1.4f, 1.2f};
  glow->color = {1, 0.9f, 0.5f, 0.35f};
  glow->showName = false;
  tile->spotlight = spot;
  tile->nameText = PanelKit::AddText(root, "Name", {0, -0.55f, -0.1f}, {1.45f, 0.3f}, 0.11f);
  tile->costText = PanelKit::AddText(root, "Cost", {0, -0.8f, -0.1f}, {1.45f, 0.26f}, 0.12f);
  GameObject* check = PanelKit::AddGroup(root, "Checkmark", {0.55f, 0.75f, -0.2f});
  PanelKit::AddText(check, "Mark", {0, 0, 0}, {0.3f, 0.3f}, 0.2f)->SetText("<sprite name=checkmark>");
  // Starts off because UpdateProduct only ever turns the mark on.
  check->SetActive(false);
  tile->checkmark = check;
  GameObject* banner = PanelKit::AddGroup(root, "TimerBanner", {0, 0.78f, -0.2f});
  tile->timerText = PanelKit::AddText(banner, "Timer", {0, 0, 0}, {1.45f, 0.36f}, 0.09f);
  banner->SetActive(false);
  tile->timerBanner = banner;
}

// ---- a section ----

void ChallengeTournamentPointsProductSection::Init(const Section* section) {
  // Keeps its own copy of the section, so the pointer need not outlive this call. Null forgets the
  // old section and hides this one.
  if (section) {
    shopSectionInfo = *section;
    SetText(headerText, L("POINTS_SHOP_" + section->SectionId));
  } else {
    shopSectionInfo.reset();
  }
  if (!shopSectionInfo) {
    gameObject()->SetActive(false);
    return;
  }
  // A second Init would otherwise add its tiles to the earlier ones.
  ClearProducts();
  int index = 0;
  for (const auto& [key, product] : shopSectionInfo->ShopProductInfos) {
    GameObject* go = platform::Templates::Instantiate(tileTemplate, container.Get());
    auto* tile = go ? go->GetComponent<ChallengeTournamentPointsProduct>() : nullptr;
    // A missing template, or one without the tile component, costs just this product. The index is
    // not advanced, so no gap is left in the row.
    if (!tile) {
      platform::LogError(kLog, "no points tile template " + tileTemplate);
      if (go) GameObject::Destroy(go);
      continue;
    }
    // Made after the panel took its layer: the tile joins it, or the world's camera draws it
    // far below the screen.
    ZVTool::SetLayerRecursively(go, container.Get()->layer());
    // And in its order, or a touch ranks its button under the panel's dark screen.
    PanelTemplates::DrawWithPanel(go);
    // Rows of three about the page's middle: the panel holds no more across.
    constexpr int n = ChallengeTournamentPointsProduct::kPerRow;
    // The integer remainder gives the column and the integer division the row. With three in a row
    // the columns are -1, 0 and 1 times the pitch. Tile 4 has remainder 1 and row 1, so it stands
    // in the middle at y = -3.
    const float column = static_cast<float>(index % n) - static_cast<float>(n - 1) / 2;
    go->transform()->SetLocalPosition({ChallengeTournamentPointsProduct::kPitch * column,
                                       -1.0f - 2.0f * static_cast<float>(index / n), 0});
    ++index;
    // The tile sets its first state before the section listens to it, so that switch goes unheard.
    // The UpdateVisibility call after the loop makes up for it.
    tile->Init(product);
    toggles_.push_back(tile->ProductToggledDelegate.Connect([this](bool) { UpdateVisibility(); }));
    products.emplace_back(tile);
  }
  UpdateVisibility();
}

// The section shows while at least one tile is switched on. It reads the tile's own flag, which
// does not depend on the section, so a tile that comes on later can bring a hidden section back.
void ChallengeTournamentPointsProductSection::UpdateVisibility() {
  bool any = false;
  for (const auto& tile : products) {
    if (auto* t = tile.Get(); t && t->gameObject()->activeSelf()) any = true;
  }
  gameObject()->SetActive(shopSectionInfo.has_value() && any);
}

// Lets go of the connections first, so tiles that are being destroyed cannot call back into the
// section. A handle whose tile is already gone gives null and is passed over.
void ChallengeTournamentPointsProductSection::ClearProducts() {
  toggles_.clear();
  for (auto it = products.rbegin(); it != products.rend(); ++it) {
    if (auto* tile = it->Get()) GameObject::Destroy(tile->gameObject());
  }
  products.clear();
}

void ChallengeTournamentPointsProductSection::OnDestroy() {
  ClearProducts();
}

// ---- the page ----

std::string ChallengePointsStorePanel::TileTemplateFor(const std::string& id) {
  // Avatars and avatar frames share one tile. A section id with no tile here gives an empty text,
  // and UpdateSections leaves such a section off the page.
  if (id == PointsShop::CHALLENGE_TOURNAMENT_SHOP_SECTION_AVATARS ||
      id == PointsShop::CHALLENGE_TOURNAMENT_SHOP_SECTION_AVATAR_FRAMES) {
    return ChallengeTournamentPointsProduct::kAvatarTilePath;
  }
  if (id == PointsShop::CHALLENGE_TOURNAMENT_SHOP_SECTION_PROFILE_BACKGROUNDS) {
    return ChallengeTournamentPointsProduct::kBackgroundTilePath;
  }
  if (id == PointsShop::CHALLENGE_TOURNAMENT_SHOP_SECTION_TITLES) return ChallengeTournamentPointsProduct::kTitleTilePath;
  return "";
}

void ChallengePointsStorePanel::Awake() {
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->currencies().ChallengePointsChangedDelegate.Connect([this](int, int now) { UpdatePoints(now); }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    // The texts are looked up when the parts are made, so a change of language means building the
    // sections again.
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { Init(); }));
  }
  if (PointsShop* shop = PointsShop::instance()) {
    connections_.push_back(shop->ShopUpdatedDelegate.Connect([this] { Init(); }));
  }
  if (platform::Button* b = reconnectButton.Get()) {
    // Looks the shop up at the moment of the tap and does not keep a pointer to it.
    connections_.push_back(b->onClick.Connect([] {
      if (PointsShop* shop = PointsShop::instance()) shop->UpdateShop();
    }));
  }
  // The delegate reports changes, so the first balance has to be written by hand. It reads 0 while
  // there is no player.
  PlayerModel* player = PlayerModel::instance();
  UpdatePoints(player ? player->currencies().ChallengePoints : 0);
}

void ChallengePointsStorePanel::Start() {
  Init();
}

void ChallengePointsStorePanel::OnDestroy() {
  connections_.clear();
}

void ChallengePointsStorePanel::UpdatePoints(int points) {
  SetText(challengePointsText, PointsText(points));
}

// Reached from Start, from a language change and from a shop update, so it has to be repeatable.
// Both steps work from the shop's present state and not from what the page showed before.
void ChallengePointsStorePanel::Init() {
  UpdateOverlay();
  UpdateSections();
}

void ChallengePointsStorePanel::UpdateOverlay() {
  PointsShop* shop = PointsShop::instance();
  // The overlay appears when there is no shop, or when nothing has loaded and no refresh is under
  // way. During the first load it stays off, so the player is not told to reconnect while the
  // answer is still coming.
  const bool shown = !shop || (!shop->ShopLoaded && !shop->IsRefreshing);
  Show(reconnectOverlay, shown);
  if (shown) {
    SetText(noInternetMessageText, L("INTERNET_REQUIRED"));
    SetText(reconnectButtonText, L("RECONNECT"));
  }
}

void ChallengePointsStorePanel::UpdateSections() {
  // The page is emptied before the shop is looked at, so without a shop no old sections remain.
  // ClearChildren accepts a missing container, which is why the check can follow it.
  sections.clear();
  ClearChildren(sectionsContainer.Get());
  PointsShop* shop = PointsShop::instance();
  if (!shop || !sectionsContainer) return;
  float y = 0;
  for (const auto& [id, section] : shop->ShopSectionInfos) {
    const std::string tile = TileTemplateFor(id);
    if (tile.empty()) continue;
    GameObject* go = PanelKit::AddGroup(sectionsContainer.Get(), "Section_" + id, {0, y, 0});
    auto* s = go->AddComponent<ChallengeTournamentPointsProductSection>();
    // Header, container and template must be in place before Init, which writes the header and
    // puts the tiles into the container.
    s->headerText = PanelKit::AddText(go, "Header", {0, 0, -0.1f}, {6, 0.34f}, 0.16f);
    s->container = PanelKit::AddGroup(go, "Products");
    s->tileTemplate = tile;
    s->Init(&section);
    sections.emplace_back(s);
    constexpr size_t n = ChallengeTournamentPointsProduct::kPerRow;
    // Moves down by the header and two units per row, with the rows rounded up: 7 products take (7
    // + 3 - 1) / 3 = 3 rows, so the next section starts 6.6 lower. Hidden products count too,
    // which keeps room for a tile that appears later.
    y -= 0.6f + 2.0f * static_cast<float>((section.ShopProductInfos.size() + n - 1) / n);
  }
}

// Fills the fields that Awake and Init read. Called after the store's Awake, it would leave the
// reconnect button without its handler.
void ChallengePointsStorePanel::Build(GameObject* page, ChallengePointsStorePanel* store) {
  store->challengePointsText = PanelKit::AddText(page, "Points", {0, 3.4f, -0.1f}, {5, 0.34f}, 0.18f);
  store->sectionsContainer = PanelKit::AddGroup(page, "Sections", {0, 2.9f, 0});
  GameObject* overlay = PanelKit::AddGroup(page, "ReconnectOverlay", {0, 0, -0.5f});
  store->reconnectOverlay = overlay;
  store->noInternetMessageText = PanelKit::AddText(overlay, "Message", {0, 0.5f, -0.1f}, {5, 0.4f}, 0.18f);
  GameObject* button = PanelTemplates::AddButton(overlay, "Reconnect", {0, -0.3f, -0.1f}, {2.2f, 0.5f},
                                                 {0.32f, 0.56f, 0.86f, 1});
  clan_ui::FitCaption(button);
  store->reconnectButton = button->GetComponent<platform::Button>();
  store->reconnectButtonText = button->GetComponentInChildren<RichTextLabel>();
  // Stays off until UpdateOverlay has looked at the shop, so it does not flash up when the page
  // opens.
  overlay->SetActive(false);
}

// ---- the panel that buys a look ----

void ChallengeTournamentPointsProductPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = itemBuyButton.Get()) buy_ = b->onClick.Connect([this] { BuyButtonHandler(); });
}

void ChallengeTournamentPointsProductPanel::OnDestroy() {
  buy_.Disconnect();
  PanelScript::OnDestroy();
}

// Keeps a copy of the product for the purchase later. A sold out product can still be opened and
// read, with its button disabled and the purchased text in place of the price.
void ChallengeTournamentPointsProductPanel::Init(const TimedShopProductInfo& product) {
  productInfo = product;
  UpdateProductDisplay();
  const bool soldOut = SoldOut(product);
  if (platform::Button* b = itemBuyButton.Get()) b->interactable = !soldOut;
  SetText(costText, soldOut ? L("PURCHASED") : PointsText(product.costAmount));
  SetTitle(product.GetUIItemType());
  SetDescription(product.GetUITitle(true));
  Show(highlight, product.costAmount >= ServerVarsModel::challengeTournamentShopHighlight);
  if (product.itemType() == "avatar") SetText(itemSubtitleText, L("AVATAR_" + product.itemID()));
  if (product.itemType() == "avatar_frame") SetText(itemSubtitleText, L("AVATAR_FRAME_" + product.itemID()));
  // Writes an empty text when no count applies, so no earlier count is left standing.
  SetText(itemCountText, ShowsCount() ? product.GetUICounts() : std::string());
}

void ChallengeTournamentPointsProductPanel::BuyButtonHandler() {
  PlayTap();
  // Asked again here, so the purchase does not depend on the button's state alone.
  if (!productInfo || SoldOut(*productInfo)) return;
  PlayerModel* player = PlayerModel::instance();
  // A missing player is treated like one with too few points. A balance equal to the cost is
  // enough: 500 points buy a look for 500, while 499 open the funding panel and close this one.
  if (!player || player->currencies().ChallengePoints < productInfo->costAmount) {
    PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengePoints);
    DestroyPanel();
    return;
  }
  PointsShop* shop = PointsShop::instance();
  if (!shop) return;
  // The reply can come after the player has closed the panel. The callback therefore holds a
  // handle, which gives null by then, and not the panel's own pointer.
  platform::Handle<ChallengeTournamentPointsProductPanel> self(this);
  shop->Purchase(productInfo->SectionId.value_or(""), productInfo->itemID(), productInfo->costAmount,
                 [self](const ServerResponse& r) {
                   ChallengeTournamentPointsProductPanel* panel = self.Get();
                   // Closes on success and on error code 404. After other errors the panel stays
                   // open, so the player can try again.
                   if (panel && (r.IsSuccess || r.ErrorCode == "404")) panel->DestroyPanel();
                 });
}

// The frame is built without its yes and no buttons, because the buy button carries the price in
// its caption. BuildFrame has to come first, since it supplies the box that the other parts are
// added to.
void ChallengeTournamentPointsProductPanel::Dress(GameObject* root, ChallengeTournamentPointsProductPanel* panel) {
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* glow = PanelKit::AddGroup(box, "Highlight", {0, 0.9f, -0.05f});
  auto* s = glow->AddComponent<platform::Sprite>();
  s->size = {2.2f, 2.2f};
  s->color = {1, 0.9f, 0.5f, 0.35f};
  s->showName = false;
  panel->highlight = glow;
  panel->itemSubtitleText = PanelKit::AddText(box, "Subtitle", {0, -0.6f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  panel->itemCountText = PanelKit::AddText(box, "Count", {0, -1.1f, -0.1f}, {4.6f, 0.34f}, 0.16f);
  GameObject* buy = PanelTemplates::AddButton(box, "Buy", {0, -2.1f, -0.1f}, {2.4f, 0.7f}, {0.32f, 0.56f, 0.86f, 1});
  clan_ui::FitCaption(buy);
  panel->itemBuyButton = buy->GetComponent<platform::Button>();
  panel->costText = buy->GetComponentInChildren<RichTextLabel>();
}

// ---- the chest info panel ----

void ChallengeTournamentChestInfoPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = buyButton.Get()) buy_ = b->onClick.Connect([this] { BuyButtonHandler(); });
}

void ChallengeTournamentChestInfoPanel::OnDestroy() {
  // The button is let go before the base class takes its part down, the reverse of the order in
  // Awake.
  buy_.Disconnect();
  PanelScript::OnDestroy();
}

// Null is an accepted input: it is logged, the player gets a general error, and the panel closes
// before any field is read. Otherwise the product is copied, so the buy button works after the
// caller's product is gone.
void ChallengeTournamentChestInfoPanel::Init(const ShopProductInfo* product) {
  if (!product) {
    platform::LogError(kLog, "Null info passed into ChallengeTournamentChestInfoPanel");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
    DestroyPanel();
    return;
  }
  info = *product;
  const std::string& id = product->itemID();
  SetTitle("CHALLENGE_TOURNAMENT_CHEST_" + id);
  SetDescription("SHOP_CHEST_TOTAL_ITEMS");
  platform::SpriteCollection* set = platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection);
  if (platform::Sprite* top = chestTop.Get()) top->SetSprite(set, id + "ChestTop");
  if (platform::Sprite* bottom = chestBottom.Get()) bottom->SetSprite(set, id + "ChestBot");
  if (platform::Sprite* inside = chestInterior.Get()) inside->SetSprite(set, "ChestMiddleCT");
  if (platform::Sprite* inside = chestInterior.Get()) {
    // The interior's width and height are fitted to the chest's shape while the depth stays as
    // built. Chests other than these two keep the scale they have.
    platform::Transform* t = inside->gameObject()->transform();
    platform::Vector3 scale = t->localScale();
    if (id == "ChestA") scale = {0.88f, 0.72f, scale.z};
    if (id == "ChestC") scale.x = 0.88f;
    t->SetLocalScale(scale);
  }
  if (GameObject* main = chestMainObject.Get(); main && (id == "ChestB" || id == "ChestC")) {
    platform::Vector3 at = main->transform()->localPosition();
    // Lowers the chest from where it stands, ChestB from -2.4 to -2.56 and ChestC to -2.48. The
    // step is relative, so a second Init on the same panel would lower it again.
    at.y -= id == "ChestB" ? 0.16f : 0.08f;
    main->transform()->SetLocalPosition(at);
  }
  ClearChildren(rewardListContainer.Get());
  rewardRows = 0;
  if (product->Reward) {
    const RewardClass& reward = *product->Reward;
    // Centres the row: three rewards stand at -1.2, 0 and 1.2, two at -0.6 and 0.6. Values and
    // item ids are read at the same index as the types, so all three lists must be equally long. A
    // missing value or id is passed on as an empty text.
    for (size_t i = 0; i < reward.RewardTypes.size(); ++i) {
      // Side by side under the description: each tile stands its picture over its amount and name.
      const float x = (static_cast<float>(i) - static_cast<float>(reward.RewardTypes.size() - 1) / 2) * 1.2f;
      RewardListItem* row = RewardListItem::Create(rewardListContainer.Get(), {x, 0, -0.1f});
      ZVTool::SetLayerRecursively(row->gameObject(), rewardListContainer.Get()->layer());
      row->Init(reward.RewardTypes[i], reward.RewardValues[i].value_or(""), reward.RewardItemIDs[i].value_or(""),
                true, RewardListItem::IconType::Default, false, 0);
      row->gameObject()->transform()->SetLocalScale({1, 1, 1});
      // With the panel: a panel opened over this one covers the tile.
      PanelTemplates::DrawWithPanel(row->gameObject());
      ++rewardRows;
    }
  }
  SetText(buyButtonText, "<sprite name=challenge_currency>" + std::to_string(product->costAmount));
  // Started last, because the animation takes its resting place from the chest as Init has left
  // it.
  StartRoutine("Open", OpenAnimation());
}

// Follows the product panel's order of checks but pays with challenge currency. The shop answers
// with a function that grants the rewards, and what happens on screen decides when it is called.
void ChallengeTournamentChestInfoPanel::BuyButtonHandler() {
  PlayTap();
  if (!info) return;
  PlayerModel* player = PlayerModel::instance();
  if (!player || player->currencies().ChallengeCurrency < info->costAmount) {
    PanelFactory::CreateChallengeTournamentFundingPanel(ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
    DestroyPanel();
    return;
  }
  ChallengeTournamentShopModel* shop = ChallengeTournamentShopModel::instance();
  if (!shop) return;
  // The panel may close before the reply, so the callback holds a handle to it and its own copy of
  // the chest id. It needs both to open the chest without the panel.
  platform::Handle<ChallengeTournamentChestInfoPanel> self(this);
  const std::string chestId = info->itemID();
  shop->Purchase(info->SectionId.value_or(ChallengeTournamentShopModel::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS),
                 chestId, info->costAmount, [self, chestId](std::function<void()> grant) {
                   // Each way out of this callback calls the grant or hands it on exactly once.
                   // The return after ChestBought matters, because the grant has been moved away
                   // by then.
                   if (ChallengeTournamentChestInfoPanel* panel = self.Get()) {
                     panel->ChestBought(std::move(grant));
                     return;
                   }
                   // The panel went while the reply was on its way: the chest still opens.
                   if (ChestRewardAnimationScript* chest = ChestRewardAnimationScript::Create()) {
                     chest->StartChallengeTournamentChestSequence(chestId, std::move(grant));
                   } else {
                     grant();
                   }
                 });
}

void ChallengeTournamentChestInfoPanel::ChestBought(std::function<void()> grant) {
  // The sequence receives the grant and becomes responsible for calling it.
  if (ChestRewardAnimationScript* chest = ChestRewardAnimationScript::Create()) {
    chest->StartChallengeTournamentChestSequence(info ? info->itemID() : std::string(), std::move(grant));
  } else {
    // Without the sequence the rewards are granted at once rather than lost.
    grant();
  }
  // Comes last, because the lines above still read the panel's product.
  DestroyPanel();
}

// Plays the closed chest, a short shake, the opening, and then a slow rise and fall of the lid
// without end. The parts are fetched from their handles again after a wait, since one may have
// been destroyed in the meantime.
platform::Routine ChallengeTournamentChestInfoPanel::OpenAnimation() {
  // The places are read after this wait, so they are the ones the panel and the chest have by
  // then, Init's shift included.
  co_await platform::WaitForSeconds(0.4f);
  platform::Transform* self = gameObject()->transform();
  const platform::Vector3 panelAt = self->localPosition();
  platform::Sprite* top = chestTop.Get();
  if (top) top->gameObject()->transform()->SetLocalPosition(kClosedTop);
  // Puts the chest in its closed state: no glow, and the interior hidden at zero size so it can
  // grow when the lid lifts.
  if (platform::Sprite* glow = chestGlow.Get()) glow->gameObject()->SetActive(false);
  if (platform::Sprite* inside = chestInterior.Get()) {
    inside->gameObject()->SetActive(false);
    inside->gameObject()->transform()->SetLocalScale({0, 0, 0});
  }
  GameObject* main = chestMainObject.Get();
  const platform::Vector3 chestAt = main ? main->transform()->localPosition() : platform::Vector3{};
  std::uniform_real_distribution<float> unit(-1, 1);
  // Shakes for 0.35 seconds. Each offset is added to the starting place and not to the last
  // position, so the chest does not wander off.
  for (float timer = 0; timer < 0.35f; timer += platform::Time::deltaTime()) {
    if (GameObject* m = chestMainObject.Get()) {
      float x = 0, y = 0;
      // Draws a point in the square and repeats until it lies in the unit circle, which spreads
      // the shake evenly in all directions. (0.9, 0.9) gives 1.62 and is drawn again, (0.6, 0.6)
      // gives 0.72 and is used. The largest offset is thus 0.05.
      do {
        x = unit(ZVTool::SharedRandom());
        y = unit(ZVTool::SharedRandom());
      } while (x * x + y * y > 1);
      m->transform()->SetLocalPosition({chestAt.x + 0.05f * x, chestAt.y + 0.05f * y, chestAt.z});
    }
    co_await platform::NextFrame{};
  }
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (platform::Sprite* t = chestTop.Get()) {
    tweens.MoveLocal(t->gameObject(), kOpenTop, 0.1f).ReplaceRunning(false);
    tweens.Scale(t->gameObject(), {1, 0.7f, 1}, 0.1f).ReplaceRunning(false);
  }
  if (platform::Sprite* inside = chestInterior.Get()) {
    inside->gameObject()->SetActive(true);
    tweens.Scale(inside->gameObject(), {1, 1, 1}, 0.1f).ReplaceRunning(false);
  }
  if (platform::Sprite* glow = chestGlow.Get()) glow->gameObject()->SetActive(true);
  // Longer than the 0.1 second tweens above, so the lid has reached its open place before the slow
  // movement starts.
  co_await platform::WaitForSeconds(0.5f);
  self->SetLocalPosition(panelAt);
  const platform::Vector3 lowered{kOpenTop.x, kOpenTop.y - 0.05f, kOpenTop.z};
  // Has no exit of its own and runs until the routine is stopped. Each wait is as long as its
  // move, so one move has ended when the next begins. The lid travels 0.05 down and back up.
  while (true) {
    if (platform::Sprite* t = chestTop.Get()) tweens.MoveLocal(t->gameObject(), lowered, 2).ReplaceRunning(false);
    co_await platform::WaitForSeconds(2);
    if (platform::Sprite* t = chestTop.Get()) tweens.MoveLocal(t->gameObject(), kOpenTop, 2).ReplaceRunning(false);
    co_await platform::WaitForSeconds(2);
  }
}

namespace {

platform::Sprite* ChestPart(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                            platform::Color tint) {
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* s = go->AddComponent<platform::Sprite>();
  s->size = size;
  s->color = tint;
  // On the panels' order, in front of the panel's box by depth: at the scenes' order the box hid the chest.
  s->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return s;
}

GameObject* BuildChestInfoPanel(GameObject* parent) {
  // Holds Awake back until this function is done. Otherwise adding the component would run it
  // while the buy button is still unset, and the button would never be connected.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentChestInfoPanel", parent);
  auto* panel = root->AddComponent<ChallengeTournamentChestInfoPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.2f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The group stands low and its parts high: the bottom at 3.9 comes to 1.5 in the box. Moving the
  // group in Init or in the shake therefore moves the whole chest together.
  GameObject* chest = PanelKit::AddGroup(box, "Chest", {0, -2.4f, 0});
  panel->chestMainObject = chest;
  // The depths run from the glow at -0.2 over the interior at -0.4 to the bottom at -0.5, so the
  // interior stands between the glow and the chest's front.
  panel->chestGlow = ChestPart(chest, "Glow", {0, 4.6f, -0.2f}, {2.4f, 2.0f}, {1, 0.9f, 0.5f, 0.4f});
  panel->chestInterior = ChestPart(chest, "Interior", {0, 4.4f, -0.4f}, {1.6f, 0.7f}, {1, 0.85f, 0.4f, 1});
  panel->chestBottom = ChestPart(chest, "Bottom", {0, 3.9f, -0.5f}, {1.8f, 1.0f}, {1, 1, 1, 1});
  // Starts at the same closed place to which OpenAnimation returns the lid.
  panel->chestTop = ChestPart(chest, "Top", ChallengeTournamentChestInfoPanel::kClosedTop, {1.8f, 0.8f}, {1, 1, 1, 1});
  panel->rewardListContainer = PanelKit::AddGroup(box, "Rewards", {0, -0.9f, 0});
  GameObject* buy = PanelTemplates::AddButton(box, "Buy", {0, -3.2f, -0.1f}, {2.4f, 0.7f}, {0.32f, 0.56f, 0.86f, 1});
  clan_ui::FitCaption(buy);
  panel->buyButton = buy->GetComponent<platform::Button>();
  panel->buyButtonText = buy->GetComponentInChildren<RichTextLabel>();
  return root;
}

// Registers the builder under its path when the program starts. The factory function below opens
// the panel by that same path, so the two must stay equal.
const platform::TemplateRegistration kChestInfo(ChallengeTournamentChestInfoPanel::kTemplatePath, &BuildChestInfoPanel);

}  // namespace

// The product may be null. Init then shows an error and closes the panel, so the caller can get
// back a panel that is already on its way out.
ChallengeTournamentChestInfoPanel* PanelFactory::CreateChallengeTournamentChestInfoPanel(const ShopProductInfo* product) {
  return Open<ChallengeTournamentChestInfoPanel>(
      {.path = ChallengeTournamentChestInfoPanel::kTemplatePath},
      [product](ChallengeTournamentChestInfoPanel& panel) { panel.Init(product); });
}
