/*
 * Builds the artifact tab and keeps it in step with the artifact model, the relic wallet and the
 * options. Awake only subscribes to events; the header and the rows are made once the game has
 * loaded. From then on an event redraws one row, adds or removes rows, or lays the whole tab out
 * again through SortListItems. Everything hangs from the top of the tab's content, so the header
 * height, the open page and the number of rows together decide where things stand and how far the
 * content reaches. Widgets are held by handles and tested before use, because events can arrive
 * before the header is built.
 */
#include "artifacts/ui/ArtifactListScript.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ArtifactRewardAnimationInfo.h"
#include "artifacts/ui/ArtifactBuyAmountNotification.h"
#include "artifacts/ui/ArtifactBuyCountDisplay.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "artifacts/ui/ArtifactTablePanel.h"
#include "artifacts/ui/SalvagedArtifactPanelScript.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "ui/ZVToolTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/model/PlayerModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerLoadState.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/PanelTemplates.h"

// The artifact tab subscribes to the artifact model's events in its Awake; it keeps its place after
// the relics queue and before the reward screens.
SKYREND_SCENE_COMPONENT(
    PlayScene,
    SceneOrder::After("ArtifactModel", "RelicsQueue").Before("RewardAnimationController"),
    ArtifactListScript);

namespace {

// A button's face: the near-white button frame with its bevel, in the colour of the button it
// stands for (ButtonTint), grey until the tab colours it.
void ButtonFace(platform::GameObject* go, platform::Vector2 size) {
  auto* face = go->AddComponent<platform::Sprite>();
  face->SetSprite(platform::SpriteCollection::Get("UICollection"), "buttonTint");
  face->type = platform::SpriteType::Sliced;
  // The sliced size is counted in pixels, so the size in units is multiplied by kPixelsPerUnit.
  // The buttons that use this face keep their hitSize in units.
  face->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                      size.y * platform::Sprite::kPixelsPerUnit};
  face->color = ArtifactUiKit::ButtonTint("grayButtonBig");
  face->showName = false;
}


// Makes a text that hangs from the middle of its parent's top edge. The x of position runs from
// the centre line and a negative y goes down, so {-3, -0.3} is left of centre, just below the top.
RichTextLabel* HeaderText(const char* name, platform::GameObject* parent,
                          platform::Vector2 position, platform::Vector2 size) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect->gameObject()->AddComponent<RichTextLabel>();
}

std::string Localized(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

// Subscribes and builds nothing. The handlers capture a bare this, so each connection is kept in a
// member that OnDestroy empties; the game-loaded one has a member of its own, apart from
// connections_.
void ArtifactListScript::Awake() {
  gameLoaded_ = ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); });
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().RelicChangedDelegate.Connect(
        [this](ZVDouble relics) { UpdateRelicHandler(relics); }));
    // The favourite bar needs its own listener on the balance: UpdateRelicHandler covers only the
    // balance text and the discover banner.
    connections_.push_back(player->wallet().RelicChangedDelegate.Connect([this](ZVDouble) {
      UpdateUpgradeAllFavouriteText();
      UpdateUpgradeAllFavouriteButton();
    }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->UpgradeAmountArtifactChangedDelegate.Connect([this] {
      UpdateUpgradeAllFavouriteText();
      UpdateUpgradeAllFavouriteButton();
    }));
  }
  ArtifactModel* model = ArtifactModel::instance();
  // Without a model only the wallet, options and game-loaded subscriptions above remain; the row
  // and banner events below all belong to the model.
  if (!model) return;
  connections_.push_back(model->artifactFavouriteAllCostChangedDelegate.Connect([this] {
    UpdateUpgradeAllFavouriteText();
    UpdateUpgradeAllFavouriteButton();
  }));
  // A discovery is revealed first; its row appears when the reveal ends. One from a server sync
  // (or with no reveals in the scene) appears at once.
  connections_.push_back(
      model->artifactUnlockedDelegate.Connect([this](ArtifactInfo* info, bool isSync) {
        // The callback may run long after this event, when the reveal ends. It therefore keeps a
        // handle and the artifact's id, not this and the info pointer, and looks both up again; if
        // the tab is gone or the artifact is unknown by then, it does nothing.
        platform::Handle<ArtifactListScript> self(this);
        const ArtifactID id = info->artifactID;
        auto add = [self, id] {
          ArtifactListScript* list = self.Get();
          ArtifactModel* artifacts = ArtifactModel::instance();
          ArtifactInfo* found = artifacts ? artifacts->GetArtifactInfo(id) : nullptr;
          if (!list || !found) return;
          // A list re-read on the way (the discovered count changes first) may have added it.
          if (!list->scrollListItems.count(id)) list->AddArtifactListItem(found);
          list->SortListItems();
          list->UpdateDiscoverBanner();
        };
        RewardAnimationController* reveals = RewardAnimationController::instance();
        // The order of the tests matters: a sync never queues a reveal, and the null test guards
        // the call after it. When the queue refuses the reveal, add runs here, so the row is not
        // lost.
        if (isSync || !reveals ||
            !reveals->QueueMultiRewardAnimation(
                std::make_shared<ArtifactRewardAnimationInfo>(id, false, nullptr), add, "")) {
          add();
        }
      }));
  connections_.push_back(
      model->artifactBulkUnlockedDelegate.Connect([this](std::vector<ArtifactInfo*> infos) {
        platform::Handle<ArtifactListScript> self(this);
        // The ids are copied out for the delayed callback, which adds all the rows and then sorts
        // and redraws the banner once for the whole batch.
        std::vector<ArtifactID> ids;
        RewardAnimationInfoList records;
        for (ArtifactInfo* info : infos) {
          ids.push_back(info->artifactID);
          records.push_back(std::make_shared<ArtifactRewardAnimationInfo>(info->artifactID, true,
                                                                          nullptr));
        }
        auto add = [self, ids] {
          ArtifactListScript* list = self.Get();
          ArtifactModel* artifacts = ArtifactModel::instance();
          if (!list || !artifacts) return;
          for (ArtifactID id : ids) {
            ArtifactInfo* found = artifacts->GetArtifactInfo(id);
            // Ids that already have a row are passed over here, since AddArtifactListItem logs an
            // error for a duplicate.
            if (found && !list->scrollListItems.count(id)) list->AddArtifactListItem(found);
          }
          list->SortListItems();
          list->UpdateDiscoverBanner();
        };
        RewardAnimationController* reveals = RewardAnimationController::instance();
        // An empty batch has nothing to reveal, so it is not queued; add then runs at once with no
        // ids and only sorts and redraws the banner.
        if (!reveals || records.empty() ||
            !reveals->QueueMultiRewardAnimation(
                &records, add, MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN, "")) {
          add();
        }
      }));
  // The row is redrawn where it stands. Nothing is sorted here, so a change that affects the order
  // shows only at the next SortListItems.
  connections_.push_back(model->artifactChangedDelegate.Connect([this](ArtifactInfo* info) {
    UpdateArtifactListItem(info);
    UpdateAllDamageText();
  }));
  connections_.push_back(model->artifactUpgradeQueuedDelegate.Connect([this](ArtifactInfo* info) {
    UpdateArtifactListItem(info);
    UpdateAllDamageText();
  }));
  // The row goes first and the sort follows, which closes the gap and shortens the content by one
  // row.
  connections_.push_back(model->artifactSalvagedDelegate.Connect([this](ArtifactInfo* info) {
    RemoveArtifactListItem(info->artifactID);
    SortListItems();
    UpdateDiscoverBanner();
  }));
  // An enchantment is revealed under its enchanted name; its row and the banner change when the
  // reveal ends (at once without reveals in the scene).
  auto redrawAfter = [this](std::vector<ArtifactID> ids) {
    // Makes the redraw callback shared by the single and the bulk enchantment listeners. Those
    // listeners capture this maker by value, because it is a local of Awake and they outlive the
    // call.
    platform::Handle<ArtifactListScript> self(this);
    return [self, ids = std::move(ids)] {
      ArtifactListScript* list = self.Get();
      ArtifactModel* artifacts = ArtifactModel::instance();
      if (!list || !artifacts) return;
      // An id the model no longer knows gives a null record, which UpdateArtifactListItem ignores,
      // so one missing artifact does not stop the rest.
      for (ArtifactID id : ids) list->UpdateArtifactListItem(artifacts->GetArtifactInfo(id));
      list->UpdateDiscoverBanner();
    };
  };
  connections_.push_back(
      model->artifactEnchantedDelegate.Connect([redrawAfter](ArtifactInfo* info) {
        const ArtifactID id = info->artifactID;
        auto redraw = redrawAfter({id});
        RewardAnimationController* reveals = RewardAnimationController::instance();
        if (!reveals || !reveals->QueueMultiRewardAnimation(
                            std::make_shared<ArtifactRewardAnimationInfo>(
                                id, ArtifactUiKit::EnchantedRevealName(id), nullptr),
                            redraw, "")) {
          redraw();
        }
      }));
  connections_.push_back(
      model->artifactBulkEnchantedDelegate.Connect([redrawAfter](std::vector<ArtifactInfo*> infos) {
        std::vector<ArtifactID> ids;
        RewardAnimationInfoList records;
        for (ArtifactInfo* info : infos) {
          ids.push_back(info->artifactID);
          records.push_back(
              std::make_shared<ArtifactRewardAnimationInfo>(info->artifactID, true, nullptr));
        }
        // The ids are moved into the callback, so the loop that fills them must be finished and
        // they must not be read after this.
        auto redraw = redrawAfter(std::move(ids));
        RewardAnimationController* reveals = RewardAnimationController::instance();
        if (!reveals || records.empty() ||
            !reveals->QueueMultiRewardAnimation(
                &records, redraw, MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN, "")) {
          redraw();
        }
      }));
  // A disenchantment has no reveal, so the row and the banner change at once.
  connections_.push_back(model->artifactDisenchantedDelegate.Connect([this](ArtifactInfo* info) {
    UpdateArtifactListItem(info);
    UpdateDiscoverBanner();
  }));
  // These three events share one handler that brings the rows in line with the model: it adds rows
  // for owned artifacts that lack one, removes rows whose artifact is no longer owned, then lays
  // out once.
  for (platform::Event<>* event :
       {&model->discoveredCountChangedDelegate, &model->nextArtifactCostUpdatedDelegate,
        &model->artifactsSyncedDelegate}) {
    connections_.push_back(event->Connect([this] {
      // Before InitListItems has run there is nothing to bring in line; it will read the full list
      // itself.
      if (!hasRows_) return;
      // A list read may have changed which artifacts are owned.
      ArtifactModel* m = ArtifactModel::instance();
      for (ArtifactInfo* info : m->GetAllUnlockedArtifactInfos()) {
        if (!scrollListItems.count(info->artifactID)) AddArtifactListItem(info);
      }
      // The ids are gathered first and removed afterwards, because RemoveArtifactListItem erases
      // from the map this loop walks and would invalidate its iterator. With rows A, B and C and
      // only B no longer unlocked, gone holds B and the next loop removes that one row.
      std::vector<ArtifactID> gone;
      for (const auto& [id, row] : scrollListItems) {
        ArtifactInfo* info = m->GetArtifactInfo(id);
        if (!info || !m->IsUnlocked(*info)) gone.push_back(id);
      }
      for (ArtifactID id : gone) RemoveArtifactListItem(id);
      SortListItems();
      UpdateDiscoverBanner();
    }));
  }
}

// Drops the connections whose handlers hold a bare this, so that no event reaches the tab once it
// is destroyed. Connections to the rows are kept apart in favouriteConnections_ and need their own
// clear.
void ArtifactListScript::OnDestroy() {
  connections_.clear();
  favouriteConnections_.clear();
  gameLoaded_ = {};
  tabSwitch_ = {};
}

// The parent of everything the tab builds. It is null while there is no menu bar, so every caller
// tests the result.
platform::RectTransform* ArtifactListScript::Content() const {
  MenuBar* bar = MenuBar::instance();
  return bar ? bar->GetTabContent(Tab::TabArtifact) : nullptr;
}

// Makes a face, a button and a caption on one object, hung from the parent's top edge as
// HeaderText does. The caption's box is 0.1 smaller each way, so a button of {3, 1} gets text
// within {2.9, 0.9}. The caption argument may be null; the label is then still made, but no handle
// to it is given out.
platform::Button* ArtifactListScript::HeaderButton(const char* name, platform::GameObject* parent,
                                                   platform::Vector2 position,
                                                   platform::Vector2 size,
                                                   platform::Handle<RichTextLabel>* caption) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  ButtonFace(rect->gameObject(), size);
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  if (caption) *caption = text;
  return button;
}

// Builds the bar that upgrades all favourites. Its position adds half its own height to the fixed
// header, which puts it in the strip that HeaderHeight counts only while the bar is active.
void ArtifactListScript::BuildFavouriteBar(platform::GameObject* parent) {
  auto* rect =
      platform::GameObject::Create("UpgradeAllFavourites", parent)
          ->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {10.4f, kFavouriteBarHeight};
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->anchoredPosition = {0, -kHeaderHeight - kFavouriteBarHeight / 2};
  rect->gameObject()->SetLayer(parent->layer());
  upgradeAllFavouriteHolder = rect->gameObject();
  // The border is a lighter box just behind the button.
  auto* borderRect = platform::GameObject::Create("Border", rect->gameObject())
                         ->AddComponent<platform::RectTransform>();
  // Against the button's 6 by 0.7 this leaves a rim of 0.1 at each side and 0.05 above and below.
  borderRect->sizeDelta = {6.2f, 0.8f};
  borderRect->gameObject()->SetLayer(parent->layer());
  borderRect->transform()->SetLocalPosition({0, 0, 0.05f});
  auto* border = borderRect->gameObject()->AddComponent<platform::Sprite>();
  border->size = {6.2f, 0.8f};
  border->color = {0.95f, 0.8f, 0.35f, 1};
  border->showName = false;
  upgradeAllFavouriteBorder = border;
  upgradeAllFavouriteButton =
      HeaderButton("Button", rect->gameObject(), {0, 0}, {6, 0.7f}, &upgradeAllFavouriteText);
  if (platform::Button* b = upgradeAllFavouriteButton.Get()) {
    upgradeAllFavouriteSprite = b->gameObject()->GetComponent<platform::Sprite>();
    // HeaderButton anchors to the parent's top edge, but this button belongs in the middle of the
    // bar, so the anchors and the position are set again.
    if (auto* r = b->gameObject()->GetComponent<platform::RectTransform>()) {
      r->anchorMin = r->anchorMax = {0.5f, 0.5f};
      r->anchoredPosition = {0, 0};
    }
    connections_.push_back(
        b->onClick.Connect([this] { OnUpgradeAllFavouriteButtonClickedHandler(); }));
  }
  if (RichTextLabel* t = upgradeAllFavouriteText.Get()) {
    t->label()->size = {3.6f, 0.6f};
    t->transform()->SetLocalPosition({-1, 0, -0.1f});
  }
  upgradeAllFavouriteCost = ArtifactUiKit::AddText(rect->gameObject(), "Cost", {2, 0, -0.2f},
                                                   {1.8f, 0.6f}, 0.24f);
  ArtifactUiKit::OnTab(rect->gameObject(), parent->layer());
  // Hidden until UpdateUpgradeAllFavouriteLayout finds the feature unlocked; until then
  // HeaderHeight leaves the bar's height out and the rows start right under the fixed header.
  rect->gameObject()->SetActive(false);
}

// Must run only once, since it creates objects without looking for earlier ones. GameLoadedHandler
// ensures this by testing relicText, which is the first widget made here.
void ArtifactListScript::BuildHeader(platform::RectTransform* content) {
  platform::GameObject* parent = content->gameObject();
  relicText = HeaderText("Relics", parent, {-3, -0.3f}, {4, 0.5f});
  damageText = HeaderText("AllDamage", parent, {2.6f, -0.3f}, {4.8f, 0.5f});
  // Their figures grow with the game: a long one shrinks to its line.
  for (RichTextLabel* figure : {relicText.Get(), damageText.Get()}) {
    if (figure == nullptr) continue;
    // The font size in use becomes the upper limit before auto sizing is turned on, so a short
    // figure keeps its normal size and cannot grow to fill the box.
    figure->label()->fontSizeMax = figure->label()->fontSize;
    figure->label()->enableAutoSizing = true;
  }
  discoverTitle = HeaderText("DiscoverTitle", parent, {-1.6f, -1.0f}, {6.6f, 0.5f});
  // Two lines under the title, down to the sub-tabs; a longer text shrinks to them.
  discoverDesc = HeaderText("DiscoverDesc", parent, {-1.6f, -1.7f}, {6.6f, 0.8f});
  if (RichTextLabel* d = discoverDesc.Get()) {
    // The size is scaled down first and then taken as the limit; the other way round, auto sizing
    // could bring the text back to its full size.
    d->label()->fontSize *= 0.75f;
    d->label()->fontSizeMax = d->label()->fontSize;
    d->label()->enableAutoSizing = true;
  }
  // This button is put together by hand and gets its caption further down, as discoverCost.
  auto* button =
      platform::GameObject::Create("Buy", parent)->AddComponent<platform::RectTransform>();
  button->sizeDelta = {3, 1};
  button->anchorMin = button->anchorMax = {0.5f, 1};
  button->anchoredPosition = {3.5f, -1.3f};
  button->gameObject()->SetLayer(parent->layer());
  ButtonFace(button->gameObject(), {3, 1});
  buyButton = button->gameObject()->AddComponent<platform::Button>();
  buyButton->hitSize = {3, 1};
  connections_.push_back(buyButton->onClick.Connect([this] { BuyButtonHandler(); }));
  // In the buy button's place once nothing is left to discover or enchant.
  salvageButton = HeaderButton("SalvagedArtifacts", parent, {3.5f, -1.3f}, {3, 1},
                               &salvageButtonText);
  connections_.push_back(salvageButton->onClick.Connect([this] { SalvageButtonHandler(); }));
  // It shares its place with the buy button, so UpdateDiscoverBanner must never leave both active.
  salvageButton->gameObject()->SetActive(false);
  overviewButton = HeaderButton("ArtifactOverview", parent, {3.5f, -0.3f}, {3, 0.5f},
                                &overviewButtonText);
  connections_.push_back(overviewButton->onClick.Connect([this] { OnArtifactOverviewPressed(); }));
  // The overview button starts hidden, and nothing shows it yet.
  overviewButton->gameObject()->SetActive(false);
  BuildFavouriteBar(parent);
  // The buy button's caption. UpdateDiscoverBanner writes the action on its first line and the
  // price on the second.
  discoverCost = button->gameObject()->AddComponent<RichTextLabel>();
  // Under the buy button, beside the description: how many are discovered of all.
  if (RichTextLabel* label = HeaderText("DiscoveryCount", parent, {3.5f, -2.05f}, {3, 0.42f})) {
    label->label()->fontSize *= 0.7f;
    label->label()->fontSizeMax = label->label()->fontSize;
    label->label()->enableAutoSizing = true;
    auto* counter = label->gameObject()->AddComponent<ArtifactDiscoveryCountText>();
    counter->text = label;
    // Filled in at once, so that the count does not stay blank until the next banner update.
    counter->UpdateText();
    discoveryCount = counter;
  }
  auto* tabsRect =
      platform::GameObject::Create("SubTabs", parent)->AddComponent<platform::RectTransform>();
  tabsRect->sizeDelta = {10.4f, 0.6f};
  tabsRect->anchorMin = tabsRect->anchorMax = {0.5f, 1};
  tabsRect->anchoredPosition = {-1.2f, -2.6f};
  tabsRect->gameObject()->SetLayer(parent->layer());
  tabs = tabsRect->gameObject()->AddComponent<ArtifactTabsScript>();
  tabs->BuildWidgets();
  ArtifactUiKit::OnTab(tabsRect->gameObject(), parent->layer());
  // Page 0 is the list of owned artifacts and page 1 the collection grid.
  connections_.push_back(tabs->pageSelected.Connect([this](int page) { ShowPage(page); }));
  auto* count =
      platform::GameObject::Create("BuyCount", parent)->AddComponent<platform::RectTransform>();
  count->sizeDelta = {1.9f, 0.6f};
  count->anchorMin = count->anchorMax = {0.5f, 1};
  count->anchoredPosition = {4.1f, -2.6f};
  count->gameObject()->SetLayer(parent->layer());
  buyCount = count->gameObject()->AddComponent<ArtifactBuyCountDisplay>();
  buyCount->BuildWidgets();
  count->gameObject()->AddComponent<ArtifactBuyAmountNotification>();
  ArtifactUiKit::OnTab(count->gameObject(), parent->layer());
  buyCount->Init();
  // Under the last row: the artifacts given back, to buy back, while discovery goes on too.
  auto* entry =
      platform::GameObject::Create("SalvageEntry", parent)->AddComponent<platform::RectTransform>();
  // One row high, because SortListItems places it as if it were one more row after the last.
  entry->sizeDelta = {10.4f, kRowHeight};
  entry->anchorMin = entry->anchorMax = {0.5f, 1};
  // Its parts stand about its middle.
  entry->pivot = {0.5f, 0.5f};
  entry->gameObject()->SetLayer(parent->layer());
  salvageEntry = entry->gameObject()->AddComponent<ArtifactSalvageListItem>();
  salvageEntry->BuildWidgets();
  ArtifactUiKit::OnTab(entry->gameObject(), parent->layer());
  salvageEntry->UpdateListItem();
  auto* page =
      platform::GameObject::Create("Collection", parent)->AddComponent<platform::RectTransform>();
  page->sizeDelta = {10.4f, 1};
  page->anchorMin = page->anchorMax = {0.5f, 1};
  // Pivoted at its top edge, so the page starts exactly where the header ends and grows downwards.
  // Its height of 1 plays no part in how far the tab scrolls; SortListItems asks the grid for
  // ContentHeight.
  page->pivot = {0.5f, 1};
  page->anchoredPosition = {0, -HeaderHeight()};
  page->gameObject()->SetLayer(parent->layer());
  collection = page->gameObject()->AddComponent<ArtifactCollectionList>();
  collection->BuildWidgets();
  ArtifactUiKit::OnTab(page->gameObject(), parent->layer());
  collection->UpdateGrid();
  // Hidden until ShowPage(1) opens it.
  page->gameObject()->SetActive(false);
}

// Shows either the rows or the collection. The page is stored first because SortListItems, called
// at the end, and AddArtifactListItem both read page_.
void ArtifactListScript::ShowPage(int page) {
  page_ = page;
  if (ArtifactCollectionList* list = collection.Get()) {
    list->gameObject()->SetActive(page == 1);
    // The grid is brought up to date only on opening, and before SortListItems below asks for its
    // height.
    if (page == 1) list->UpdateGrid();
  }
  for (const auto& [id, row] : scrollListItems) {
    if (ArtifactListItemScript* r = row.Get()) r->gameObject()->SetActive(page == 0);
  }
  // The layout runs again because the content's height and the salvage entry both depend on the
  // page.
  SortListItems();
}

// Runs when a switch starts. The target is stored first because UpdateAllDamageText, called below,
// goes by it rather than by the bar's active tab.
void ArtifactListScript::TabSwitchedHandler(Tab tab) {
  switchingTo_ = tab;
  if (RichTextLabel* t = relicText.Get()) t->gameObject()->SetActive(tab == Tab::TabArtifact);
  UpdateAllDamageText();
  if (tab != Tab::TabArtifact) return;
  for (ArtifactListItemScript* row : Rows()) row->UpdateUpgradeButton();
  // Carries out a sort that OnListItemFavourite put off; without a pending one the rows stay where
  // they are.
  if (sortFavouritesOnNextTabChangeToArtifacts) SortListItems();
}

// Builds the tab on the first call and refreshes it on later ones. Three guards keep a repeated
// call from doubling anything: the live tab connection, relicText for the header, and hasRows_ for
// the rows.
void ArtifactListScript::GameLoadedHandler() {
  if (!tabSwitch_.IsConnected()) {
    if (MenuBar* bar = MenuBar::instance()) {
      tabSwitch_ = bar->tabSwitchStartDelegate.Connect([this](Tab tab) { TabSwitchedHandler(tab); });
    }
  }
  // If there is no content area the handler stops before it builds anything. relicText stays
  // empty, so another game-loaded event tries again.
  if (!relicText.Get()) {
    platform::RectTransform* content = Content();
    if (!content) {
      platform::LogError("artifacts", "The artifact tab has no content area");
      return;
    }
    BuildHeader(content);
  }
  // The wallet's event tells only of changes, so the balance at this moment has to be fetched for
  // the first display.
  if (PlayerModel* player = PlayerModel::instance()) UpdateRelicHandler(player->wallet().relics());
  ArtifactUiKit::SetText(overviewButtonText, Localized("ARTIFACT_OVERVIEW_BUTTON_TEXT"));
  // The favourite bar is shown or hidden before the rows are placed, since its height moves where
  // they start.
  UpdateUpgradeAllFavouriteLayout();
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
  if (hasRows_) {
    SortListItems();
  } else {
    InitListItems();
  }
}

// Makes the first set of rows. The flag is set before the loop because AddArtifactListItem refuses
// every artifact while it is false.
void ArtifactListScript::InitListItems() {
  hasRows_ = true;
  if (ArtifactModel* model = ArtifactModel::instance()) {
    for (ArtifactInfo* info : model->GetAllUnlockedArtifactInfosSorted()) AddArtifactListItem(info);
  }
  UpdateDiscoverBanner();
  UpdateAllDamageText();
  SortListItems();
}

// Creates the row but does not place it, so the caller must run SortListItems after its last
// addition. Until the first list is built, and for a null record, it does nothing.
void ArtifactListScript::AddArtifactListItem(ArtifactInfo* info) {
  if (!hasRows_ || !info) return;
  if (scrollListItems.count(info->artifactID)) {
    platform::LogError("artifacts", "Error: Trying to add duplicate key to scrollListItems");
    return;
  }
  platform::RectTransform* content = Content();
  if (!content) return;
  auto* rect = platform::GameObject::Create("ArtifactRow", content->gameObject())
                   ->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {10.4f, kRowHeight};
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  // The pivot at the top edge lets SortListItems give the position of a row's top instead of its
  // middle.
  rect->pivot = {0.5f, 1};
  rect->gameObject()->SetLayer(content->gameObject()->layer());
  auto* row = rect->gameObject()->AddComponent<ArtifactListItemScript>();
  row->BuildWidgets();
  row->Init(info);
  // Kept by artifact id, so that removing one row can drop its connection and leave the others
  // alone.
  favouriteConnections_[info->artifactID] = row->FavouriteEvent.Connect(
      [this](ArtifactID id, bool sort) { OnListItemFavourite(id, sort); });
  scrollListItems[info->artifactID] = row;
  // A row that arrives while the collection is open starts hidden; ShowPage(0) shows it with the
  // rest.
  if (page_ != 0) rect->gameObject()->SetActive(false);
}

// Removes the row, its connection and its map entry; an id without a row is ignored. The rows
// below keep their places until the caller sorts.
void ArtifactListScript::RemoveArtifactListItem(ArtifactID id) {
  auto found = scrollListItems.find(id);
  if (found == scrollListItems.end()) return;
  favouriteConnections_.erase(id);
  // The row object may already be gone. The map entry is erased all the same, so the id is free
  // for a new row.
  if (ArtifactListItemScript* row = found->second.Get()) {
    platform::GameObject::Destroy(row->gameObject());
  }
  scrollListItems.erase(found);
}

// Gives the row its record again through Init. Null records and artifacts without a row are
// ignored, which lets events that come before the rows exist pass without harm.
void ArtifactListScript::UpdateArtifactListItem(ArtifactInfo* info) {
  if (!info) return;
  auto found = scrollListItems.find(info->artifactID);
  if (found == scrollListItems.end()) return;
  if (ArtifactListItemScript* row = found->second.Get()) row->Init(info);
}

// Gives the rows in the model's sorted order, not the map's. Artifacts without a live row are
// skipped, and a row whose artifact is not in the model's unlocked list is left out, so it gets no
// position.
std::vector<ArtifactListItemScript*> ArtifactListScript::Rows() const {
  std::vector<ArtifactListItemScript*> rows;
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return rows;
  for (ArtifactInfo* info : model->GetAllUnlockedArtifactInfosSorted()) {
    auto found = scrollListItems.find(info->artifactID);
    if (found != scrollListItems.end() && found->second.Get()) rows.push_back(found->second.Get());
  }
  return rows;
}

// Places the rows, the salvage entry and the end of the content. It clears the pending favourite
// sort first, since any full layout settles it. It creates and removes no rows, so it can be
// called after any change.
void ArtifactListScript::SortListItems() {
  sortFavouritesOnNextTabChangeToArtifacts = false;
  std::vector<ArtifactListItemScript*> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (auto* rect = rows[i]->gameObject()->GetComponent<platform::RectTransform>()) {
      rect->anchoredPosition = {0, -HeaderHeight() - static_cast<float>(i) * kRowHeight};
    }
  }
  float entryHeight = 0;
  if (ArtifactSalvageListItem* entry = salvageEntry.Get()) {
    // The entry is updated before its active flag is read below, because that flag decides whether
    // its height counts.
    entry->UpdateListItem();
    platform::GameObject* box = entry->gameObject();
    // The entry belongs under the rows, so it stays hidden on the collection page whatever its own
    // update decided.
    if (page_ == 1) box->SetActive(false);
    if (box->activeSelf()) entryHeight = kRowHeight;
    if (auto* rect = box->GetComponent<platform::RectTransform>()) {
      // The extra half row is there because the entry is pivoted at its middle while the rows are
      // pivoted at their top. With two rows it stands 2.5 row heights below the header, which
      // fills the third slot.
      rect->anchoredPosition = {0, -HeaderHeight() - (static_cast<float>(rows.size()) + 0.5f) * kRowHeight};
    }
  }
  if (platform::RectTransform* content = Content()) {
    ArtifactCollectionList* list = collection.Get();
    // The collection page uses the grid's own height. Otherwise the body is the rows plus the
    // entry if it is active: two rows and an active entry make three row heights, two rows alone
    // make two.
    const float body = page_ == 1 && list ? list->ContentHeight()
                                          : static_cast<float>(rows.size()) * kRowHeight +
                                                entryHeight;
    content->sizeDelta = {content->sizeDelta.x, HeaderHeight() + body};
  }
}

// Without a sort the row stays where it is for now, and the flag leaves the reordering to the next
// switch to this tab, or to any layout before it. The favourite bar is redrawn either way, because
// the set of favourites has changed.
void ArtifactListScript::OnListItemFavourite(ArtifactID, bool sortListItems) {
  if (sortListItems) {
    SortListItems();
  } else {
    sortFavouritesOnNextTabChangeToArtifacts = true;
  }
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
}

// The balance is rounded down, so 12.9 relics show as 12 and the text never promises more than
// there is. The banner follows, since whether the price can be paid depends on the balance.
void ArtifactListScript::UpdateRelicHandler(const ZVDouble& relics) {
  if (RichTextLabel* t = relicText.Get()) {
    t->SetText(std::string(ZVConst::TEXT_SPRITE_RELIC()) + " " +
               ZVTool::ShowDoubleInShortString(ZVDouble::Floor(relics)));
  }
  UpdateDiscoverBanner();
}

// Redraws the header's offer from the model. There are three states: something to discover, else
// something to enchant, else neither, which hides the buy button and the sub-tabs.
void ArtifactListScript::UpdateDiscoverBanner() {
  // The count changes with the banner: its own listeners start only once the tab is awake.
  if (ArtifactDiscoveryCountText* counter = discoveryCount.Get()) counter->UpdateText();
  ArtifactModel* model = ArtifactModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player) return;
  RichTextLabel* title = discoverTitle.Get();
  RichTextLabel* cost = discoverCost.Get();
  // The title and the price label exist only once the header is built, so this also turns away
  // calls that come before that.
  if (!title || !cost) return;
  const bool discover = model->HasDiscoverableArtifacts();
  // Discovery comes first: an enchantment is offered only when no artifact is left to discover, so
  // the two flags are never both true.
  const bool enchant = !discover && model->CanDiscoverEnchant();
  platform::Button* buy = buyButton.Get();
  // Hidden up front in every state and shown again only in the branch that finds salvaged or
  // disenchanted artifacts.
  if (platform::Button* salvaged = salvageButton.Get()) salvaged->gameObject()->SetActive(false);
  if (!discover && !enchant) {
    if (buy) buy->gameObject()->SetActive(false);
    if (ArtifactTabsScript* t = tabs.Get()) t->gameObject()->SetActive(false);
    // The sub-tabs have just been hidden, so a player on the collection page would have no way
    // back to the rows; the list is opened for them.
    if (page_ != 0) ShowPage(0);
    if (RichTextLabel* d = discoverDesc.Get()) {
      d->SetText(Localized(model->GetSalvagedOrDisenchantedCount() > 0
                               ? "ENCHANT_SALVAGE_WARNING"
                               : "ARTIFACTS_ALL_ENCHANTED_DESC"));
    }
    if (model->GetSalvagedOrDisenchantedCount() > 0) {
      if (platform::Button* salvaged = salvageButton.Get()) {
        salvaged->gameObject()->SetActive(true);
      }
      ArtifactUiKit::SetText(salvageButtonText, Localized("SEE_SALVAGED_ARTIFACTS"));
    }
  } else {
    if (buy) buy->gameObject()->SetActive(true);
    if (ArtifactTabsScript* t = tabs.Get()) t->gameObject()->SetActive(true);
    if (RichTextLabel* d = discoverDesc.Get()) {
      d->SetText(Localized(discover ? "ARTIFACTS_DESC" : "ARTIFACT_ENCHANT_DESC"));
    }
    cost->SetText(Localized(discover ? "DISCOVER" : "ARTIFACT_ENCHANT") + "\n" +
                  ZVConst::TEXT_SPRITE_RELIC() + " " +
                  ZVTool::ShowDoubleInShortString(ZVDouble::Ceiling(model->nextArtifactCost)));
    // The balance is rounded down and the price up, to match the whole numbers on screen. With
    // 99.9 relics, a price of 98.2 counts as 99 against 99 and is affordable, while 99.5 counts as
    // 100 and is not.
    const bool affordable =
        ZVDouble::Floor(player->wallet().relics()) >= ZVDouble::Ceiling(model->nextArtifactCost);
    // A price that cannot be paid makes the button grey in both states; the other two colours tell
    // discovery from enchantment.
    const char* sprite = !affordable ? "grayButtonBig" : discover ? "buttonTealBig"
                                                                  : "buttonYellowBig";
    if (buy) {
      if (auto* s = buy->gameObject()->GetComponent<platform::Sprite>()) {
        s->color = ArtifactUiKit::ButtonTint(sprite);
      }
    }
  }
  if (discover) {
    title->SetText(std::string(ZVConst::COLORHEX_ENCHANTMENT_COUNT_TEAL) +
                   Localized("DISCOVER_ARTIFACTS") + "</color>");
  } else if (model->HasCompletedCollection()) {
    title->SetText(Localized("ARTIFACTS"));
  } else {
    title->SetText(std::string(ZVConst::COLORHEX_ENCHANTMENT_TITLE) +
                   Localized("DISCOVER_ENCHANTMENTS") + "</color>");
  }
  UpdateAllDamageText();
}

// Shows the damage of all artifacts together, but only while this tab is open or being opened and
// at least one artifact is unlocked.
void ArtifactListScript::UpdateAllDamageText() {
  ArtifactModel* model = ArtifactModel::instance();
  RichTextLabel* t = damageText.Get();
  if (!t || !model) return;
  MenuBar* bar = MenuBar::instance();
  // The target of the latest switch wins over the bar's active tab. The active tab is used only
  // while no switch has been recorded, and without a menu bar the result is None, which hides the
  // text.
  const Tab open = switchingTo_ != Tab::None ? switchingTo_ : bar ? bar->activeTab : Tab::None;
  const bool shown = model->unlockedArtifactCount() > 0 && open == Tab::TabArtifact;
  t->gameObject()->SetActive(shown);
  if (!shown) return;
  // The model's figure is a fraction, so it is multiplied by 100 for display: 2.5 reads as 250%.
  t->SetText(ZVTool::ShowDoubleInShortString(model->GetAllArtifactDamage() * ZVDouble(100)) +
             "% <color=#9E9E9E>" + Localized("BONUS_ArtifactDamage") + "</color>");
}

void ArtifactListScript::BuyButtonHandler() {
  ArtifactUiKit::PlayTap();
  ArtifactModel* model = ArtifactModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player) return;
  // The banner only tints the button grey and leaves it pressable, so the price is tested again
  // here, with the same rounding, before anything opens or is bought.
  if (ZVDouble::Floor(player->wallet().relics()) < ZVDouble::Ceiling(model->nextArtifactCost))
    return;
  // During the tab's tutorial the purchase is made straight away, with no particular artifact
  // named, and the confirmation panel is skipped.
  if (ArtifactScreenHooks::Get().isArtifactTabTutorialActive()) {
    model->BuyArtifact(ArtifactID::None);
    return;
  }
  PanelFactory::CreateConfirmDiscoverArtifactPanel();
}

void ArtifactListScript::SalvageButtonHandler() {
  ArtifactUiKit::PlayTap();
  PanelFactory::CreateSalvagedArtifactPanel();
}

void ArtifactListScript::OnArtifactOverviewPressed() {
  ArtifactUiKit::PlayTap();
  PanelFactory::CreateArtifactTablePanel();
}

// The distance from the content's top to the first row or to the collection page. The favourite
// bar counts only while it is active, so whoever switches the bar must place both again.
float ArtifactListScript::HeaderHeight() const {
  platform::GameObject* bar = upgradeAllFavouriteHolder.Get();
  return kHeaderHeight + (bar && bar->activeSelf() ? kFavouriteBarHeight : 0);
}

// Shows or hides the favourite bar as the unlock hook says, and moves what lies below it.
void ArtifactListScript::UpdateUpgradeAllFavouriteLayout() {
  if (ArtifactBuyCountDisplay* count = buyCount.Get()) count->UpdateVIPSettings();
  platform::GameObject* bar = upgradeAllFavouriteHolder.Get();
  if (!bar) return;
  const bool shown = ArtifactScreenHooks::Get().isUpgradeAllFavArtifactsUnlocked();
  // When nothing has changed it ends here and spares a full layout; the buy count above is
  // refreshed regardless.
  if (bar->activeSelf() == shown) return;
  bar->SetActive(shown);
  // The collection page has to be moved here because SortListItems places only the rows and the
  // salvage entry. It comes after SetActive, since HeaderHeight reads the bar's new state.
  if (auto* page = collection.Get() ? collection->GetComponent<platform::RectTransform>() : nullptr) {
    page->anchoredPosition = {0, -HeaderHeight()};
  }
  SortListItems();
}

void ArtifactListScript::UpdateUpgradeAllFavouriteText() {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  ArtifactUiKit::SetText(upgradeAllFavouriteText,
                         Localized("UPGRADE_ALL_FAVOURITE") + " <sprite name=gold_heart>");
  ArtifactUiKit::SetText(upgradeAllFavouriteCost,
                         std::string(ZVConst::TEXT_SPRITE_RELIC()) + " " +
                             ZVTool::ShowDoubleInShortString(
                                 ZVDouble::Floor(model->GetUpgradeAllFavouriteCost())));
}

// One answer from the model sets the tint, the border and whether the button can be pressed, so
// the three always agree. Unlike the buy button this one is really disabled, and its click handler
// makes no test of its own.
void ArtifactListScript::UpdateUpgradeAllFavouriteButton() {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  const bool upgradable = model->HasAnyFavouriteUpgradable();
  upgradeAllFavouriteSpriteName = upgradable ? "ButtonPurpleBig" : "grayButtonBig";
  if (platform::Sprite* s = upgradeAllFavouriteSprite.Get()) {
    s->color = ArtifactUiKit::ButtonTint(upgradeAllFavouriteSpriteName);
  }
  if (platform::Sprite* b = upgradeAllFavouriteBorder.Get()) b->gameObject()->SetActive(upgradable);
  if (platform::Button* b = upgradeAllFavouriteButton.Get()) b->interactable = upgradable;
}

// The bar is redrawn right after the request, without waiting for a model or wallet event to do
// it.
void ArtifactListScript::OnUpgradeAllFavouriteButtonClickedHandler() {
  if (ArtifactModel* model = ArtifactModel::instance()) model->UpgradeAllFavourites();
  UpdateUpgradeAllFavouriteText();
  UpdateUpgradeAllFavouriteButton();
}
