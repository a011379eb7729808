/*
 * Runs the shop page of the menu bar: header, one widget per layout section, purchases and offer
 * popups. Layout events redraw a section even with the tab closed, because the popup checks read
 * the products from the section widgets; Rebuild refreshes the whole page when the tab opens or
 * when a sync ends with it open. Section changes set relayout_, and the next LateUpdate stacks the
 * shown sections and refills rows_, the records Press works from. Popup reminders share cooldowns
 * kept in ShopModel. The last part picks icons by item type, with a separate set of pictures for
 * challenge mode.
 */
#include "shop/ui/ShopTabScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "achievements/AchievementModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperTypes.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/SkillIds.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/VIPModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopProductScript.h"
#include "shop/ui/ShopProductSeasonPassScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopVIPProgressScript.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "shop/ui/TargetedBundleController.h"
#include "shop/ui/VIPScreens.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

// Builds into the menu bar's shop page and hears the layout, so after both.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("MenuBar", "ShopLayout", "ShopModel", "IAPModel"),
                        ShopTabScript);

namespace {

using ShopWidgets::kWidth;
constexpr const char* kLog = "ShopTab";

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

// Chooses the shopkeeper's line and moves place on; the caller stores it if it changed. One call
// advances by at most one line, however long the gap: with a step of 1 day, index 2 last viewed
// five days ago becomes 3, and the count of days starts again now. Without a sync place stays
// untouched.
std::string ShopTabScript::Greeting(const DateTime& utcNow, bool synced,
                                    ShopGreetingPlace& place) {
  if (!synced) return L("INTERNET_REQUIRED");
  // A line counts as missing when the lookup's result still contains the id's own prefix.
  auto hasText = [](int index) {
    return L("SHOP_GREETING_" + std::to_string(index)).find("SHOP_GREETING_") == std::string::npos;
  };
  // At least one day; with 0 the test below would hold on each call and every rebuild would change
  // the line.
  const int step = std::max(1, ServerVarsModel::shopDaysTilNextDialogue);
  // A place past the last line (the texts changed) starts again from the first.
  if (place.index < 0 || !hasText(place.index)) place.index = 0;
  // A new player's first line is shown from now on.
  if (place.lastViewed == DateTime::MinValue) place.lastViewed = utcNow;
  // MaxValue is ruled out first, so AddDays is not called on the last possible date.
  if (place.lastViewed != DateTime::MaxValue && place.lastViewed.AddDays(step) <= utcNow) {
    place.lastViewed = utcNow;
    ++place.index;
    if (!hasText(place.index)) place.index = 0;
  }
  const std::string line = L("SHOP_GREETING_" + std::to_string(place.index));
  return line.empty() || !hasText(place.index) ? L("WELCOME") : line;
}

// Only subscribes; the header is built by the first Rebuild, so handlers that run earlier have to
// cope with empty label handles. A model that does not exist at this point leaves its handlers
// out, which is why the scene order above matters.
void ShopTabScript::Awake() {
  if (ShopLayout* layout = ShopLayout::instance()) {
    // Every section is drawn as it comes, open or not: the popups read its products.
    connections_.push_back(layout->SectionInitializedDelegate.Connect(
        [this](const std::string& sectionId, const platform::Json&) {
          // Comes first, as the popup check below reads the widgets this call creates or updates.
          RefreshSection(sectionId);
          // A list that owes the reminder check asks for the new bundles' popups after it.
          const bool reminderFirst =
              ServerVarsModel::genericBundlePopupEnabled && RunGenericBundleCheckAfterShopSyncFlag;
          // With a reminder owed the check is left to ShopListApplied, which runs it only if no
          // reminder was picked.
          if (sectionId == "section_special_bundle" && !reminderFirst)
            CheckIfNeedToOpenBundlePopup();
        }));
    connections_.push_back(layout->ShopListAppliedDelegate.Connect([this] { ShopListApplied(); }));
    connections_.push_back(layout->ShopLoadedDelegate.Connect([] { ShopLoadedHandler(); }));
    connections_.push_back(layout->ShopSyncedDelegate.Connect([this](bool synced) {
      ShowNoInternetPanelGO(!synced);
      if (IsOpen()) Rebuild();
    }));
    connections_.push_back(layout->NewDailyDealsDelegate.Connect([] {
      if (MenuBar* bar = MenuBar::instance()) bar->ShowShopNewBadge(true);
    }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateReconnectText(); }));
  }
  if (MenuBar* bar = MenuBar::instance()) {
    connections_.push_back(bar->tabSwitchDelegate.Connect([this](Tab old, Tab now) {
      // Runs for each switch, since leaving the shop can bring up a reminder too; the lines below
      // concern arrival in the shop alone.
      TabSwitchOldAndNewHandler(old, now);
      if (now != Tab::TabPerk) return;
      if (MenuBar* b = MenuBar::instance()) b->ShowShopNewBadge(false);
      Rebuild();
    }));
  }
  // The counter follows every change of diamonds or chest tokens, open or not.
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().DiamondChangedDelegate.Connect(
        [this](int value) { DiamondAndTokenChangedHandler(value); }));
    connections_.push_back(player->currencies().ChestTokenCountChangedDelegate.Connect(
        [this](int value) { DiamondAndTokenChangedHandler(value); }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(iap->IAPInitializedDelegate.Connect([this] {
      if (IsOpen()) Rebuild();
    }));
    // The price labels follow the validations themselves.
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    // The check is owed, not run: the next ShopListApplied settles it, when the section widgets
    // match the new list.
    if (!ZVConst::IsInChallengeMode()) RunGenericBundleCheckAfterShopSyncFlag = true;
  }));
  connections_.push_back(GameEvents::Prestige().Connect([this] {
    if (ServerVarsModel::syncShopPrestige) RunGenericBundleCheckAfterShopSyncFlag = true;
  }));
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->ThemeChangedSignalDelegate.Connect([this](BackgroundType) {
      if (ServerVarsModel::genericBundlePopupEnabled) CheckIfNeedToOpenGenericBundlePopup();
    }));
  }
  // Short of diamonds: the shop's diamond packs.
  hookFills_.push_back(FillSlot(&PlayerHooks::openDiamondFundingPanel, [] {
    // The challenge shop sells its own currency: its tab, not the diamond packs.
    if (ZVConst::IsInChallengeMode() || PanelFactory::CreateDiamondFundingPanel() == nullptr)
      OpenShop();
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::openChallengeCurrencyFundingPanel, OpenShop));
}

void ShopTabScript::OnDestroy() {
  connections_.clear();
  sections_.clear();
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
  // The greeting label doubles as the mark of a built header, so later calls change nothing.
  if (content == nullptr || greetingText.Get()) return;
  greetingText = ShopWidgets::Label("ShopkeeperGreeting", content->gameObject(), {kWidth, 0.9f},
                                    {0, -0.1f}, "");
  diamondText = ShopWidgets::Label("ShopDiamonds", content->gameObject(), {kWidth * 0.4f, 0.6f},
                                   {-kWidth * 0.3f, -1.0f}, "");
  ShopVIPProgressScript* strip = ShopVIPProgressScript::Build(
      content->gameObject(), {kWidth * 0.58f, 0.6f}, {kWidth * 0.2f, -0.95f});
  vipProgress = strip;
  vipStrip = strip->clickArea;
  vipStripText = strip->vipPointsCount;
  // Under the header, over the sections it pushes down while shown.
  platform::RectTransform* panel = ShopWidgets::Rect(
      "NoInternetPanel", content->gameObject(), {kWidth, kNoInternetHeight}, {0, -kHeaderHeight});
  auto* plate = panel->gameObject()->AddComponent<platform::Sprite>();
  plate->size = {kWidth - 0.2f, kNoInternetHeight - 0.1f};
  plate->anchor = {0.5f, 1};
  plate->color = {0.35f, 0.12f, 0.14f, 1};
  ShopWidgets::PlainPlate(plate);
  errorText =
      ShopWidgets::Label("ErrorText", panel->gameObject(), {kWidth - 0.6f, 0.6f}, {0, -0.1f}, "");
  reconnectingText = ShopWidgets::Label("ReconnectingText", panel->gameObject(), {kWidth - 4, 0.5f},
                                        {-1.6f, -0.85f}, "");
  platform::Button* retry = ShopWidgets::MakeButton(
      "ReconnectButton", panel->gameObject(), {3.2f, 0.7f}, {3.2f, -0.8f}, L("RECONNECT"), true);
  reconnectButton = retry;
  connections_.push_back(retry->onClick.Connect([this] { Reconnect(); }));
  panel->gameObject()->SetActive(false);
  noInternetPanelGO = panel->gameObject();
}

bool ShopTabScript::IsNoInternetPanelShown() const {
  const platform::GameObject* panel = noInternetPanelGO.Get();
  return panel != nullptr && panel->activeSelf();
}

// Ties the retry timer to the panel. The old timer is cancelled either way, so showing twice
// restarts the retries instead of doubling them, and hiding ends them. Until BuildHeader has run
// there is no panel and no retry.
void ShopTabScript::ShowNoInternetPanelGO(bool show) {
  platform::GameObject* panel = noInternetPanelGO.Get();
  if (panel == nullptr) return;
  panel->SetActive(show);
  UpdateReconnectText();
  CancelInvoke(kOfflineSync);
  relayout_ = true;
  if (!show) return;
  InvokeRepeating(kOfflineSync, 1, 1, [this] { OfflineRepeatingSyncShop(); });
  MenuBar* bar = MenuBar::instance();
  if (platform::ScrollView* view = bar && IsOpen() ? bar->scrollRect.Get() : nullptr)
    view->SetNormalizedPosition({0, 1});
}

// Counts down to the next automatic try. With a minimum of 30 seconds and 12.7 passed, floor gives
// 12 and the text shows 18; from 30 on it shows dots without a number. Without a layout the full
// wait is shown.
void ShopTabScript::UpdateReconnectText() {
  PanelKit::SetText(errorText, L("INTERNET_REQUIRED"));
  const ShopLayout* layout = ShopLayout::instance();
  const double since =
      layout ? (ZVTime::currentTimeUTC() - layout->lastSyncAttemptTime).TotalSeconds() : 0;
  // Whole seconds; a first try long ago (or never) leaves nothing to wait for.
  const double left =
      static_cast<double>(ServerVarsModel::shopReSyncMinSeconds) - std::floor(since);
  const std::string reconnecting = L("RECONNECTING");
  PanelKit::SetText(reconnectingText, left < 1
                                          ? reconnecting + "..."
                                          : ZVTool::Format("{0}... ({1})", reconnecting,
                                                           std::to_string(static_cast<int>(left))));
}

// Ticks each second while the panel is shown and asks for a sync once the account is synced, no
// sync runs and the wait is over. It rounds the elapsed time as UpdateReconnectText does, so the
// try comes when the shown number runs out.
void ShopTabScript::OfflineRepeatingSyncShop() {
  ShopLayout* layout = ShopLayout::instance();
  if (layout != nullptr && layout->isAccountSynced && !layout->isShopSyncing &&
      std::floor((ZVTime::currentTimeUTC() - layout->lastSyncAttemptTime).TotalSeconds()) >=
          ServerVarsModel::shopReSyncMinSeconds) {
    layout->TrySyncShop();
  }
  if (IsNoInternetPanelShown()) UpdateReconnectText();
}

void ShopTabScript::Reconnect() {
  PanelKit::PlayTap();
  if (!ServerVarsModel::syncShopReconnect) return;
  if (ShopLayout* layout = ShopLayout::instance()) layout->TrySyncShop();
}

ShopSectionScript* ShopTabScript::Section(const std::string& sectionId) const {
  auto it = sections_.find(sectionId);
  return it == sections_.end() ? nullptr : it->second.widget.Get();
}

// Reuses the widget while its prefab name stays the same. A new name destroys the old widget and
// resets the slot, which also drops the old connection, before the new one is instantiated. The
// caller must have checked that Content() is not null.
ShopSectionScript* ShopTabScript::SectionWidget(const std::string& sectionId,
                                                const platform::Json& section) {
  std::string prefab = Text(section, "section_prefab");
  if (prefab.empty()) prefab = ShopLayout::kDefaultSectionPrefab;
  SectionSlot& slot = sections_[sectionId];
  if (slot.widget.Get() && slot.prefab == prefab) return slot.widget.Get();
  if (ShopSectionScript* old = slot.widget.Get()) platform::GameObject::Destroy(old->gameObject());
  slot = SectionSlot{};
  platform::RectTransform* content = Content();
  platform::GameObject* go =
      platform::Templates::Instantiate("Prefabs/" + prefab, content->gameObject());
  ShopSectionScript* widget = go ? go->GetComponent<ShopSectionScript>() : nullptr;
  if (widget == nullptr) {
    if (go) platform::GameObject::Destroy(go);
    platform::LogWarning(kLog, "no section widget from Prefabs/" + prefab);
    // Takes back the empty slot that operator[] made; slot dangles from here, so the return
    // follows at once.
    sections_.erase(sectionId);
    return nullptr;
  }
  // Set before the caller runs Init, which gives the id to each ShopProductInfo it builds.
  widget->sectionId = sectionId;
  slot.prefab = prefab;
  slot.widget = platform::Handle<ShopSectionScript>(widget);
  slot.changed = widget->ContentChangedDelegate.Connect([this] { relayout_ = true; });
  return widget;
}

// A section that left the layout's content is initialised with an empty object instead of being
// dropped: Init then finds no products, removes the rows and hides it. An empty section also asks
// for the default prefab, so a widget from another prefab is replaced.
void ShopTabScript::RefreshSection(const std::string& sectionId) {
  ShopLayout* layout = ShopLayout::instance();
  if (Content() == nullptr || layout == nullptr) return;
  static const platform::Json kEmpty = platform::Json::object();
  auto found = layout->shopContentDict.find(sectionId);
  const platform::Json& section =
      found != layout->shopContentDict.end() && found->is_object() ? *found : kEmpty;
  ShopSectionScript* widget = SectionWidget(sectionId, section);
  if (widget == nullptr) return;
  widget->Init(section);
  relayout_ = true;
}

void ShopTabScript::Rebuild() {
  platform::RectTransform* content = Content();
  ShopLayout* layout = ShopLayout::instance();
  if (content == nullptr || layout == nullptr) return;
  // Read before BuildHeader, which makes it true. A first build sets the panel in any case; later
  // ones only when it disagrees with ShopSynced, so a plain rebuild does not restart the retry
  // timer.
  const bool built = greetingText.Get() != nullptr;
  BuildHeader();
  // Shown from the building of the shop while it is not in sync.
  if (!built || IsNoInternetPanelShown() == layout->ShopSynced)
    ShowNoInternetPanelGO(!layout->ShopSynced);
  if (RichTextLabel* g = greetingText.Get()) {
    ShopGreetingPlace place = ShopHooks::Get().greetingPlace();
    const ShopGreetingPlace was = place;
    g->SetText(Greeting(ZVTime::currentTimeUTC(), layout->ShopSynced, place));
    if (place.index != was.index || place.lastViewed != was.lastViewed)
      ShopHooks::Get().setGreetingPlace(place);
  }
  DiamondAndTokenChangedHandler(0);
  for (const std::string& sectionId : layout->allShopSectionsDesign) RefreshSection(sectionId);
  LayOutSections();
}

void ShopTabScript::ShopLoadedHandler() {
  // The community pages' diamonds and the rating are news until all are taken.
  const AchievementModel* achievements = AchievementModel::instance();
  const HUD* hud = HUD::instance();
  const bool allTaken = achievements != nullptr && achievements->DidFollowAllSocialMedia() &&
                        hud != nullptr && hud->HasRatedCurrentGameVersion();
  if (MenuBar* bar = MenuBar::instance(); bar != nullptr && !allTaken) bar->ShowShopNewBadge(true);
}

// Ignores the value, which may be a token count or the 0 from Rebuild, and reads the wallet
// itself. Without a player the counter shows 0.
void ShopTabScript::DiamondAndTokenChangedHandler(int) {
  RichTextLabel* counter = diamondText.Get();
  if (counter == nullptr) return;
  // The challenge's shop has no diamonds to show.
  counter->gameObject()->SetActive(!ZVConst::IsInChallengeMode());
  const PlayerModel* player = PlayerModel::instance();
  const std::string text = "<sprite name=diamond_big> " +
                           std::to_string(player ? player->wallet().Diamonds() : 0) + "  ";
  if (LocalizationModel* texts = LocalizationModel::instance) {
    texts->SetFontAndText(counter, text, false);
  } else {
    counter->SetText(text);
  }
}

std::optional<ShopProductInfo> ShopTabScript::GetShopProductBundleInfo(
    const std::string& bundleID) const {
  const ShopSectionScript* section = Section("section_special_bundle");
  if (section == nullptr) {
    platform::LogError(kLog, "Section section_special_bundle not found in allShopSections");
    return std::nullopt;
  }
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    if (product->productInfo.itemID() == bundleID) return product->productInfo;
  }
  platform::LogError(kLog, "Did not find a ShopProductInfo with item id " + bundleID);
  return std::nullopt;
}

// Needs both ids to match, as products are keyed by the pair. Sections without a widget are passed
// over, and the result is a copy that does not depend on the widget.
std::optional<ShopProductInfo> ShopTabScript::GetShopProductInfoFromId(
    const std::string& itemId, const std::string& uuid) const {
  const ShopLayout* layout = ShopLayout::instance();
  if (layout == nullptr) return std::nullopt;
  for (const std::string& sectionId : layout->allShopSectionsDesign) {
    const ShopSectionScript* section = Section(sectionId);
    if (section == nullptr) continue;
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      const ShopProductInfo& info = product->productInfo;
      if (info.itemID() == itemId && info.uuid() == uuid) return info;
    }
  }
  return std::nullopt;
}

void ShopTabScript::CheckIfNeedToOpenBundlePopup() {
  // The challenge's shop opens no popups.
  if (ZVConst::IsInChallengeMode()) return;
  const ShopSectionScript* section = Section("section_special_bundle");
  if (section == nullptr) {
    platform::LogError(kLog, "Section section_special_bundle not found in allShopSections");
    return;
  }
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  ShopModel* shop = ShopModel::instance();
  TargetedBundleController* popups = TargetedBundleController::instance();
  if (bundles == nullptr || shop == nullptr || popups == nullptr) return;
  // Gathered first and opened afterwards, so that nothing a popup sets off can touch the widgets
  // while the loop still holds raw pointers to them.
  std::vector<std::pair<std::string, bool>> opening;
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    const ShopProductInfo& info = product->productInfo;
    auto record = bundles->GetShopBundleInfo(&info, false);
    // These tests stand before TakeBundlePopup, which uses up the offer's one popup; an offer
    // turned away here keeps it for a later list.
    if (record == nullptr || !record->ShowPopup || info.buyCount >= info.maxBuyCount ||
        !info.IsNew || info.productType != "special_bundle") {
      continue;
    }
    // The server marks an offer new on every list until it is bought: one popup per offer.
    if (!shop->TakeBundlePopup(ShopModel::BundlePopupKey(info.itemID(), info.uuid()))) continue;
    opening.emplace_back(info.itemID(), info.IsMissedBundle);
  }
  for (const auto& [id, missed] : opening) {
    if (MenuBar* bar = MenuBar::instance()) bar->ShowShopNewBadge(true);
    popups->CreateBundlePopupPanel(id, missed);
  }
}

void ShopTabScript::ShopListApplied() {
  if (ServerVarsModel::genericBundlePopupEnabled && RunGenericBundleCheckAfterShopSyncFlag) {
    // Cleared before the check, so one list settles the debt even when nothing can open.
    RunGenericBundleCheckAfterShopSyncFlag = false;
    // New bundles get their popups only if no reminder was queued; the section handler in Awake
    // leaves this check out while the flag is set.
    if (!CheckIfNeedToOpenGenericBundlePopup()) CheckIfNeedToOpenBundlePopup();
  }
  // Cooldowns of reminders whose products left the shop do not pile up.
  std::set<std::string> popupIds;
  // The same two sections that the reminder draws from. One added there but not here would lose
  // its cooldowns at the next list.
  for (const char* sectionId : {"section_special_bundle", "section_season_pass"}) {
    const ShopSectionScript* section = Section(sectionId);
    if (section == nullptr) continue;
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      const std::string id = GetPopUpIDByProductScriptType(product);
      if (!id.empty()) popupIds.insert(id);
    }
  }
  if (ShopModel* shop = ShopModel::instance()) shop->SyncPopUpTimerCooldownsWithShop(popupIds);
}

// A reminder may follow when the shop closes or when one real tab replaces another. Shop to Closed
// passes, and so does one tab to the next; Closed to shop, or another tab to Closed, does not.
void ShopTabScript::TabSwitchOldAndNewHandler(Tab oldTab, Tab newTab) {
  if (!ServerVarsModel::genericBundlePopupEnabled) return;
  const bool shopClosed = oldTab == Tab::TabPerk && newTab == Tab::Closed;
  auto real = [](Tab tab) { return tab != Tab::Closed && tab != Tab::None; };
  if (shopClosed || (oldTab != newTab && real(oldTab) && real(newTab)))
    CheckIfNeedToOpenGenericBundlePopup();
}

// The key under which a reminder is recorded. A bundle uses its item id; a pass joins product type
// and event id, so type "pass" with event "e7" gives "pass_e7" and a new event gets a new key. An
// empty key keeps a product out of the reminders.
std::string ShopTabScript::GetPopUpIDByProductScriptType(const ShopProductScript* product) {
  if (product == nullptr) return {};
  if (dynamic_cast<const ShopProductBundleScript*>(product) != nullptr)
    return product->productInfo.itemID();
  if (dynamic_cast<const ShopProductSeasonPassScript*>(product) != nullptr) {
    return product->productInfo.productType + "_" + ShopHooks::Get().seasonPassEvent().eventId;
  }
  return {};
}

bool ShopTabScript::IsShopProductSpecialValidCheck(const ShopProductScript* product) {
  if (const auto* pass = dynamic_cast<const ShopProductSeasonPassScript*>(product)) {
    return ShopHooks::Get().seasonPassEvent().running && !pass->ShouldHideSeasonPass();
  }
  if (const auto* bundle = dynamic_cast<const ShopProductBundleScript*>(product)) {
    return !bundle->IsBundleExpired();
  }
  return false;
}

// Draws at random and drops each pick that fails the tests, until one passes or the list is empty.
// That takes at most as many draws as there are entries: with three, of which one qualifies, it is
// found by the third draw. The caller's list is used up on the way.
ShopProductScript* ShopTabScript::GetRandomValidPopUpBundleFromBundleList(
    std::vector<ShopProductScript*>& list) {
  // A generator of its own: the reminder's draw moves no draw of play.
  static std::minstd_rand draw(ZVTool::OwnGeneratorSeed(2));
  const ShopModel* shop = ShopModel::instance();
  const DateTime now = ZVTime::currentTimeUTC();
  while (!list.empty()) {
    const size_t at = draw() % list.size();
    ShopProductScript* pick = list[at];
    bool cooled = true;
    if (shop != nullptr) {
      auto it = shop->InfoBundlePopupCooldown.find(pick->productInfo.itemID());
      cooled = it == shop->InfoBundlePopupCooldown.end() || now > it->second;
    }
    if (IsShopProductSpecialValidCheck(pick) && cooled) return pick;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return nullptr;
}

// Queues at most one reminder. True means one was queued, not that it was shown: a bundle tests
// the shared cooldown again when its turn comes.
bool ShopTabScript::CheckIfNeedToOpenGenericBundlePopup() {
  ShopModel* shop = ShopModel::instance();
  const MenuBar* bar = MenuBar::instance();
  if (ZVConst::IsInChallengeMode() || shop == nullptr || bar == nullptr ||
      !bar->IsMenuButtonAvailable(Tab::TabPerk) ||
      ZVTime::currentTimeUTC() < shop->GlobalInfoBundlePopupCooldown) {
    return false;
  }
  // fresh takes products with no cooldown entry, cooled those that have one, run out or not; the
  // second list is tried only if the first gives nothing.
  std::vector<ShopProductScript*> fresh, cooled;
  for (const char* sectionId : {"section_special_bundle", "section_season_pass"}) {
    const ShopSectionScript* section = Section(sectionId);
    if (section == nullptr) continue;
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      const std::string id = GetPopUpIDByProductScriptType(product);
      if (id.empty()) continue;
      (shop->InfoBundlePopupCooldown.count(id) ? cooled : fresh).push_back(product);
    }
  }
  ShopProductScript* pick = GetRandomValidPopUpBundleFromBundleList(fresh);
  if (pick == nullptr) pick = GetRandomValidPopUpBundleFromBundleList(cooled);
  if (pick == nullptr) return false;
  const std::string id = GetPopUpIDByProductScriptType(pick);
  if (auto* bundle = dynamic_cast<ShopProductBundleScript*>(pick)) {
    // The reminder is the game's own panel: its picture first, then its turn among the others
    // (one shown meanwhile starts the cooldown again).
    platform::Handle<ShopProductBundleScript> tile(bundle);
    // Both lambdas copy the handle and the id, not the raw pointer: a shop sync may destroy the
    // tile before its picture arrives or its turn comes, and Get() then gives null and nothing
    // opens.
    auto showInTurn = [tile, id] {
      PanelModel::OpenInTurn([tile, id] {
        ShopModel* model = ShopModel::instance();
        ShopProductBundleScript* shown = tile.Get();
        if (model == nullptr || shown == nullptr ||
            ZVTime::currentTimeUTC() < model->GlobalInfoBundlePopupCooldown) {
          return;
        }
        // The cooldown starts only if the panel opened; a refusal leaves the bundle eligible for
        // the next check.
        if (shown->ShowBundleInfoPanel()) model->UpdatePopUpTimerCooldowns(id);
      });
    };
    // TrySetBundleArt gets showInTurn as its callback. With the picture already set, or no record
    // to load it from, the panel is queued directly.
    if (!bundle->didSetBundleArt && bundle->shopBundleInfo != nullptr) {
      bundle->TrySetBundleArt(*bundle->shopBundleInfo, showInTurn);
    } else {
      showInTurn();
    }
  } else {
    // The pass is recorded as soon as it is queued, whereas a bundle is recorded once its panel
    // has opened.
    PanelModel::OpenInTurn([] { ShopHooks::Get().openSeasonPassPanel(IAPItem::None); });
    shop->UpdatePopUpTimerCooldowns(id);
  }
  return true;
}

void ShopTabScript::LateUpdate() {
  if (relayout_) LayOutSections();
}

// Stacks the shown sections in design order, with y running down as a negative number. Under a
// header of height H, sections of 3.7 and 2 are placed at -H and -H - 3.7, and the content becomes
// H + 5.7 high. The offline panel adds its own height to H while shown.
void ShopTabScript::LayOutSections() {
  // Cleared first, so a change reported during the pass asks for another.
  relayout_ = false;
  platform::RectTransform* content = Content();
  ShopLayout* layout = ShopLayout::instance();
  if (content == nullptr || layout == nullptr) return;
  rows_.clear();
  float y = -kHeaderHeight - (IsNoInternetPanelShown() ? kNoInternetHeight : 0);
  for (const std::string& sectionId : layout->allShopSectionsDesign) {
    ShopSectionScript* widget = Section(sectionId);
    if (widget == nullptr || !widget->IsShown()) continue;
    auto* rect = widget->gameObject()->GetComponent<platform::RectTransform>();
    const float height = widget->LayOut();
    if (rect != nullptr) {
      rect->anchoredPosition = {0, y};
      rect->sizeDelta = {kWidth, height};
    }
    y -= height;
    // Rows are recorded for shown products alone. They hold the state of this pass: soldOut and
    // the costs change only with the next one.
    for (ShopProductScript* product : widget->ShopProductScriptList()) {
      if (!product->IsShown()) continue;
      const ShopProductInfo& info = product->productInfo;
      ShopRow row;
      row.sectionId = sectionId;
      row.productType = info.productType;
      row.itemId = info.itemID();
      row.uuid = info.uuid();
      row.costType = info.costType;
      row.costAmount = info.costAmount;
      row.product = info.rawJSON;
      const ShopCostScript* cost = product->costScript.Get();
      row.soldOut = cost != nullptr && cost->soldOut;
      row.button = product->button;
      row.label = product->title;
      rows_.push_back(std::move(row));
    }
  }
  content->sizeDelta = {content->sizeDelta.x, -y};
}

// Routes by cost type first, then by product type. An iap cost goes to IAPModel, a free social
// product to DoSocialFreeDiamond, and the rest to BuyItem. Works from the row alone, without going
// back to the widget.
void ShopTabScript::Press(const ShopRow& row) {
  if (row.soldOut) return;
  IAPModel* iap = IAPModel::instance();
  ShopModel* shop = ShopModel::instance();
  if (row.costType == "iap") {
    if (iap == nullptr) return;
    const IAPItem item = ShopFormulas::ItemFromName(Text(row.product, "cost_iap_id"));
    // A plain iap product sends just the store item; other products with an iap cost also name
    // themselves and their slot choices.
    if (row.productType == "iap") {
      iap->PurchaseIAP(item, "", std::nullopt);
      return;
    }
    std::optional<std::vector<int>> picks;
    auto bundle = ShopBundleModel::instance()
                      ? ShopBundleModel::instance()->GetShopBundleInfo(row.itemId, false)
                      : nullptr;
    if (bundle && bundle->HasSelectionSlots() && shop) {
      // Slots not chosen yet take their first reward.
      for (size_t s = 0; s < bundle->SelectionSlotContents.size(); ++s) {
        // A negative index marks an open slot. The default is written to the model, so stored
        // choices of 2 and -1 are read back below as 2 and 0.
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
  // A chest is named by its item id and other products by their uuid; the source below follows the
  // same test.
  const std::string id = row.productType == "chest" ? row.itemId : row.uuid;
  const ResourceItemType source =
      row.productType == "chest" ? ResourceItemType::Chests : ResourceItemType::DailyDeals;
  shop->BuyItem(id, row.costType, row.costAmount, source, nullptr, [](bool ok, bool reset) {
    if (!ok) platform::LogInfo(kLog, reset ? "the shop list was reset" : "the purchase failed");
  });
}

// ---- item icons ----

namespace {

struct IconRule {
  const char* type;
  const char* collection;
  const char* sprite;  // null: the item decides, or the picture stays
  platform::Vector3 scale;
};

// SetSpriteByItem tests x alone, so a real scale must have an x other than 0.
constexpr platform::Vector3 kKeep{0, 0, 0};

// By item type: the collection, the picture and the scale; a zero scale leaves it unchanged.
constexpr IconRule kIconRules[] = {
    {"avatar", ShopTabScript::kAvatarCollection, nullptr, {2, 2, 1}},
    {"diamonds", ShopTabScript::kShopCollection, "diamond", kKeep},
    {"clan_scroll", ShopTabScript::kHelperWeaponCollection, nullptr, {1.5f, 1.5f, 1}},
    {"helper_weapon", ShopTabScript::kHelperWeaponCollection, nullptr, {1.5f, 1.5f, 1}},
    {"pet", ShopTabScript::kPetIconCollection, nullptr, {1.5f, 1.5f, 1}},
    {"perk", ShopTabScript::kHUDCollection, nullptr, {1.2f, 1.2f, 1}},
    {"equipment", ShopTabScript::kEquipmentCollection, nullptr, {2, 2, 1}},
    {"gorak_points", ShopTabScript::kRewardAnimationCollection, "gorakPoint", kKeep},
    {"monster_gold", ShopTabScript::kRewardAnimationCollection, "goldReward", kKeep},
    {"mystery_chest", ShopTabScript::kRewardAnimationCollection, "mysteryChest", kKeep},
    {"chest_tokens", ShopTabScript::kRewardAnimationCollection, "chestToken", kKeep},
    {"random_weapon", ShopTabScript::kShopCollection, "ChestWeapon", kKeep},
    {"skill_point", ShopTabScript::kShopCollection, "ShopSkillPoint", {1, 1, 1}},
    {"raid_wildcard", ShopTabScript::kShopCollection, "RaidWildcard", {0.8f, 0.8f, 0.8f}},
    {"relics", ShopTabScript::kShopCollection, "ShopRelic", {1, 1, 1}},
    {"equipment_shards", ShopTabScript::kShopCollection, "iconEquipmentShards", {2, 2, 1}},
    {"card_currency", ShopTabScript::kShopCollection, nullptr, kKeep},
};

// Null for an unlisted type; callers then use the HUD collection and leave picture and scale as
// they are.
const IconRule* RuleFor(const std::string& type) {
  for (const IconRule& rule : kIconRules) {
    if (type == rule.type) return &rule;
  }
  return nullptr;
}

// The picture an item names itself; empty when its rule names one or keeps the old one.
std::string ItemSprite(const Item& item) {
  const std::string& type = item.itemType;
  if (type == "avatar") return "Avatar" + item.itemID;
  if (type == "helper_weapon" || type == "pet" || type == "equipment") return item.itemID;
  if (type == "perk") {
    // The server's perk id is converted to the game's own and parsed, and the enum's name is the
    // picture; PerkID::None is the fallback.
    return std::string(EnumName(ParseEnum<PerkID>(RewardModel::ConvertServerToPerkID(item.itemID),
                                                  true, false, PerkID::None)));
  }
  if (type == "clan_scroll") {
    const ScrollID scroll = ParseEnum<ScrollID>(item.itemID, true, false, ScrollID::None);
    // A scroll shows the picture named after the helper it maps to, with an S appended.
    return std::string(EnumName(HelperWeaponPanelScript::MapScrollIDToHelperID(scroll))) + "S";
  }
  // card_currency ends here: its rule names no picture either, so the sprite changes only its
  // collection.
  return {};
}

void Show(platform::Sprite* sprite, platform::SpriteCollection* collection, const std::string& name) {
  if (!sprite->SetSprite(collection, name))
    platform::LogWarning(kLog, "no sprite " + name + " in " + collection->name());
}

}  // namespace

platform::SpriteCollection* ShopTabScript::GetItemCollection(const Item& item) {
  const IconRule* rule = RuleFor(item.itemType);
  return platform::SpriteCollection::Get(rule ? rule->collection : kHUDCollection);
}

// True means the icon is settled and SetSpriteByItem stops. A type without a row in the table
// gives false even in challenge mode and gets its usual picture.
bool ShopTabScript::TrySetCTSprite(platform::Sprite* sprite, const Item& item) {
  if (sprite == nullptr || !ZVConst::IsInChallengeMode()) return false;
  struct Rule {
    const char* type;
    const char* sprite;
    bool doubled;
  };
  static constexpr Rule kRules[] = {
      {"diamonds", "diamondCT", false},         {"random_weapon", "iconFortuneWeaponOutlinedCT", false},
      {"monster_gold", "coinIconCT", false},    {"equipment_shards", "shardCT", false},
      {"relics", "iconRelicsOutlineCT", true},  {"skill_point", "SkillPointCT", true},
  };
  for (const Rule& rule : kRules) {
    if (item.itemType != rule.type) continue;
    Show(sprite, platform::SpriteCollection::Get(kChallengeCollection), rule.sprite);
    if (rule.doubled) sprite->transform()->SetLocalScale({2, 2, 2});
    return true;
  }
  return false;
}

// Tries the challenge picture, then the rule for the type. Outside challenge mode an "equipment"
// item with id "sword" gets the picture "sword" at scale 2, while "diamonds" gets "diamond" and
// keeps its scale.
void ShopTabScript::SetSpriteByItem(platform::Sprite* sprite, const Item& item) {
  if (sprite == nullptr) return;
  if (TrySetCTSprite(sprite, item)) return;
  platform::SpriteCollection* collection = GetItemCollection(item);
  sprite->SetCollection(collection);
  const IconRule* rule = RuleFor(item.itemType);
  if (rule == nullptr) return;
  const std::string name = rule->sprite ? std::string(rule->sprite) : ItemSprite(item);
  if (!name.empty()) Show(sprite, collection, name);
  if (rule->scale.x != 0) sprite->transform()->SetLocalScale(rule->scale);
}

platform::SpriteCollection* ShopTabScript::GetCollectionDataFromKey(const std::string& collectionKey) {
  // The enum SpriteCollection and the class platform::SpriteCollection share a name: the enum is
  // the key, the class holds the pictures. A key that does not parse becomes HUDCollection.
  const SpriteCollection key =
      ParseEnum<SpriteCollection>(collectionKey, true, false, SpriteCollection::HUDCollection);
  switch (key) {
    case SpriteCollection::ShopCollection: return platform::SpriteCollection::Get(kShopCollection);
    case SpriteCollection::EquipmentCollection:
      return platform::SpriteCollection::Get(kEquipmentCollection);
    case SpriteCollection::HelperWeaponCollection:
      return platform::SpriteCollection::Get(kHelperWeaponCollection);
    case SpriteCollection::PetCollection: return platform::SpriteCollection::Get(kPetIconCollection);
    case SpriteCollection::HUDCollection:
    case SpriteCollection::PerkCollection: break;
  }
  return platform::SpriteCollection::Get(kHUDCollection);
}
