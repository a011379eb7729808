/*
 * Runs the artifact tab: a header with balance, damage and discovery button above one row for each
 * owned artifact, or a collection page in place of the rows. Awake subscribes to the models, but
 * nothing is built until the game has loaded; then GameLoadedHandler builds the header and
 * InitListItems the rows. From there model events add, refresh or remove rows in scrollListItems,
 * which is keyed by artifact id. Adding a row does not place it, so additions and removals are
 * followed by SortListItems, which positions the rows and sizes the content. UpdateDiscoverBanner
 * keeps the button, texts and sub-tabs in line with what can be bought.
 */
#include "artifacts/ArtifactListScript.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ArtifactRewardAnimationInfo.h"
#include "artifacts/ui/ArtifactBuyCountDisplay.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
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
#include "player/model/PlayerModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerLoadState.h"
#include "ui/MenuBar.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kArtifactListScript, ArtifactListScript);

namespace {

RichTextLabel* HeaderText(const char* name, platform::GameObject* parent,
                          platform::Vector2 position, platform::Vector2 size) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  // Anchored to the top centre, so offsets count down from the content's top edge and stay put
  // when SortListItems changes its height.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect->gameObject()->AddComponent<RichTextLabel>();
}

std::string Localized(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

void ArtifactListScript::Awake() {
  gameLoaded_ = ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); });
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->RelicChangedDelegate.Connect(
        [this](ZVDouble relics) { UpdateRelicHandler(relics); }));
  }
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  // A discovery is revealed first; its row appears when the reveal ends. One from a server sync
  // (or with no reveals in the scene) appears at once.
  connections_.push_back(
      model->artifactUnlockedDelegate.Connect([this](ArtifactInfo* info, bool isSync) {
        // The callback may run long after this event, when the list may be gone or the record
        // changed. It therefore holds a handle and the id, and looks both up again when it runs.
        platform::Handle<ArtifactListScript> self(this);
        const ArtifactID id = info->artifactID;
        auto add = [self, id] {
          ArtifactListScript* list = self.Get();
          ArtifactModel* artifacts = ArtifactModel::instance();
          ArtifactInfo* found = artifacts ? artifacts->GetArtifactInfo(id) : nullptr;
          if (!list || !found) return;
          list->AddArtifactListItem(found);
          list->SortListItems();
          list->UpdateDiscoverBanner();
        };
        RewardAnimationController* reveals = RewardAnimationController::instance();
        // The conditions are tried in order: a sync or a missing controller skips the queue, and a
        // queue that returns false has not taken the callback, so the row is added here. When the
        // queue accepts, the addition is left to it.
        if (isSync || !reveals ||
            !reveals->QueueMultiRewardAnimation(
                std::make_shared<ArtifactRewardAnimationInfo>(id, false, nullptr), add, "")) {
          add();
        }
      }));
  connections_.push_back(
      model->artifactBulkUnlockedDelegate.Connect([this](std::vector<ArtifactInfo*> infos) {
        platform::Handle<ArtifactListScript> self(this);
        std::vector<ArtifactID> ids;
        RewardAnimationInfoList records;
        for (ArtifactInfo* info : infos) {
          ids.push_back(info->artifactID);
          records.push_back(std::make_shared<ArtifactRewardAnimationInfo>(info->artifactID, true,
                                                                          nullptr));
        }
        // One callback serves the whole batch, so the rows appear together and the list is sorted
        // once. Ids that no longer resolve to a record are skipped.
        auto add = [self, ids] {
          ArtifactListScript* list = self.Get();
          ArtifactModel* artifacts = ArtifactModel::instance();
          if (!list || !artifacts) return;
          for (ArtifactID id : ids) {
            if (ArtifactInfo* found = artifacts->GetArtifactInfo(id)) list->AddArtifactListItem(found);
          }
          list->SortListItems();
          list->UpdateDiscoverBanner();
        };
        RewardAnimationController* reveals = RewardAnimationController::instance();
        // With no records there is nothing to reveal; the callback then adds no rows and just
        // sorts and refreshes the banner.
        if (!reveals || records.empty() ||
            !reveals->QueueMultiRewardAnimation(
                &records, add, MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN, "")) {
          add();
        }
      }));
  connections_.push_back(model->artifactChangedDelegate.Connect([this](ArtifactInfo* info) {
    // The row is refreshed in place without sorting, so an upgrade does not make rows move under
    // the player's finger.
    UpdateArtifactListItem(info);
    UpdateAllDamageText();
  }));
  connections_.push_back(model->artifactUpgradeQueuedDelegate.Connect([this](ArtifactInfo* info) {
    UpdateArtifactListItem(info);
    UpdateAllDamageText();
  }));
  connections_.push_back(model->artifactSalvagedDelegate.Connect([this](ArtifactInfo* info) {
    RemoveArtifactListItem(info->artifactID);
    // Sorting closes the gap left by the removed row and shortens the content.
    SortListItems();
    UpdateDiscoverBanner();
  }));
  for (platform::Event<ArtifactInfo*>* event :
       {&model->artifactEnchantedDelegate, &model->artifactDisenchantedDelegate}) {
    connections_.push_back(event->Connect([this](ArtifactInfo* info) {
      UpdateArtifactListItem(info);
      UpdateDiscoverBanner();
    }));
  }
  for (platform::Event<>* event :
       {&model->discoveredCountChangedDelegate, &model->nextArtifactCostUpdatedDelegate,
        &model->artifactsSyncedDelegate}) {
    connections_.push_back(event->Connect([this] {
      // Before the first build there is nothing to bring in line; InitListItems reads the model's
      // state itself.
      if (!hasRows_) return;
      // A list read may have changed which artifacts are owned.
      ArtifactModel* m = ArtifactModel::instance();
      for (ArtifactInfo* info : m->GetAllUnlockedArtifactInfos()) {
        if (!scrollListItems.count(info->artifactID)) AddArtifactListItem(info);
      }
      // The ids are collected first because RemoveArtifactListItem erases from scrollListItems,
      // which would invalidate the iterator of this loop.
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

void ArtifactListScript::OnDestroy() {
  // The handlers capture this, so the connections are dropped before the object goes away.
  connections_.clear();
  favouriteConnections_.clear();
  gameLoaded_ = {};
  tabSwitch_ = {};
}

platform::RectTransform* ArtifactListScript::Content() const {
  MenuBar* bar = MenuBar::instance();
  return bar ? bar->GetTabContent(Tab::TabArtifact) : nullptr;
}

// Builds the fixed part of the tab once. GameLoadedHandler uses relicText as the sign that it has
// been done.
void ArtifactListScript::BuildHeader(platform::RectTransform* content) {
  platform::GameObject* parent = content->gameObject();
  relicText = HeaderText("Relics", parent, {-3, -0.3f}, {4, 0.5f});
  damageText = HeaderText("AllDamage", parent, {2.6f, -0.3f}, {4.8f, 0.5f});
  discoverTitle = HeaderText("DiscoverTitle", parent, {-1.6f, -1.0f}, {6.6f, 0.5f});
  discoverDesc = HeaderText("DiscoverDesc", parent, {-1.6f, -1.55f}, {6.6f, 0.5f});
  if (RichTextLabel* d = discoverDesc.Get()) d->label()->fontSize *= 0.75f;
  auto* button =
      platform::GameObject::Create("Buy", parent)->AddComponent<platform::RectTransform>();
  button->sizeDelta = {3, 1};
  button->anchorMin = button->anchorMax = {0.5f, 1};
  button->anchoredPosition = {3.5f, -1.3f};
  button->gameObject()->SetLayer(parent->layer());
  auto* tint = button->gameObject()->AddComponent<platform::Sprite>();
  tint->size = {3, 1};
  // The button starts in the grey tint; UpdateDiscoverBanner picks the real one from the balance
  // and the cost.
  tint->color = ArtifactUiKit::ButtonTint("grayButtonBig");
  tint->showName = false;
  buyButton = button->gameObject()->AddComponent<platform::Button>();
  buyButton->hitSize = {3, 1};
  connections_.push_back(buyButton->onClick.Connect([this] { BuyButtonHandler(); }));
  discoverCost = button->gameObject()->AddComponent<RichTextLabel>();
  auto* tabsRect =
      platform::GameObject::Create("SubTabs", parent)->AddComponent<platform::RectTransform>();
  tabsRect->sizeDelta = {10.4f, 0.6f};
  tabsRect->anchorMin = tabsRect->anchorMax = {0.5f, 1};
  tabsRect->anchoredPosition = {-1.2f, -2.6f};
  tabsRect->gameObject()->SetLayer(parent->layer());
  tabs = tabsRect->gameObject()->AddComponent<ArtifactTabsScript>();
  // The widgets are built by hand right after the component is added, so that they exist before
  // anything below uses them. The buy count and the collection follow the same order.
  tabs->BuildWidgets();
  ArtifactUiKit::OnTab(tabsRect->gameObject(), parent->layer());
  connections_.push_back(tabs->pageSelected.Connect([this](int page) { ShowPage(page); }));
  auto* count =
      platform::GameObject::Create("BuyCount", parent)->AddComponent<platform::RectTransform>();
  count->sizeDelta = {1.9f, 0.6f};
  count->anchorMin = count->anchorMax = {0.5f, 1};
  count->anchoredPosition = {4.1f, -2.6f};
  count->gameObject()->SetLayer(parent->layer());
  buyCount = count->gameObject()->AddComponent<ArtifactBuyCountDisplay>();
  buyCount->BuildWidgets();
  ArtifactUiKit::OnTab(count->gameObject(), parent->layer());
  buyCount->Init();
  auto* page =
      platform::GameObject::Create("Collection", parent)->AddComponent<platform::RectTransform>();
  page->sizeDelta = {10.4f, 1};
  page->anchorMin = page->anchorMax = {0.5f, 1};
  // The pivot at the top edge makes the page grow downwards from just below the header.
  page->pivot = {0.5f, 1};
  page->anchoredPosition = {0, -kHeaderHeight};
  page->gameObject()->SetLayer(parent->layer());
  collection = page->gameObject()->AddComponent<ArtifactCollectionList>();
  collection->BuildWidgets();
  ArtifactUiKit::OnTab(page->gameObject(), parent->layer());
  // The grid is filled once and then hidden; ShowPage(1) brings it up to date before it is seen.
  collection->UpdateGrid();
  page->gameObject()->SetActive(false);
}

void ArtifactListScript::ShowPage(int page) {
  // Page 0 is the rows and page 1 the collection. The number is stored first because SortListItems
  // below sizes the content by it, and AddArtifactListItem uses it to decide whether a new row
  // starts hidden.
  page_ = page;
  if (ArtifactCollectionList* list = collection.Get()) {
    list->gameObject()->SetActive(page == 1);
    if (page == 1) list->UpdateGrid();
  }
  for (const auto& [id, row] : scrollListItems) {
    if (ArtifactListItemScript* r = row.Get()) r->gameObject()->SetActive(page == 0);
  }
  SortListItems();
}

void ArtifactListScript::TabSwitchedHandler(Tab tab) {
  // The event comes at the start of a switch, so the target tab is remembered here and
  // UpdateAllDamageText goes by it and not by the menu bar's active tab.
  switchingTo_ = tab;
  if (RichTextLabel* t = relicText.Get()) t->gameObject()->SetActive(tab == Tab::TabArtifact);
  UpdateAllDamageText();
  if (tab != Tab::TabArtifact) return;
  for (ArtifactListItemScript* row : Rows()) row->UpdateUpgradeButton();
  // A favourite marked without sorting sets this flag, so its row moves when the tab is next
  // opened.
  if (sortFavouritesOnNextTabChangeToArtifacts) SortListItems();
}

// Can run more than once: the connection, the header and the rows are each made only if they do
// not exist yet, and a later run just refreshes and sorts.
void ArtifactListScript::GameLoadedHandler() {
  if (!tabSwitch_.IsConnected()) {
    if (MenuBar* bar = MenuBar::instance()) {
      tabSwitch_ = bar->tabSwitchStartDelegate.Connect([this](Tab tab) { TabSwitchedHandler(tab); });
    }
  }
  if (!relicText.Get()) {
    platform::RectTransform* content = Content();
    // Nothing is marked as built on this path, so the next load signal tries again.
    if (!content) {
      platform::LogError("artifacts", "The artifact tab has no content area");
      return;
    }
    BuildHeader(content);
  }
  if (PlayerModel* player = PlayerModel::instance()) UpdateRelicHandler(player->relics());
  if (hasRows_) {
    SortListItems();
  } else {
    InitListItems();
  }
}

void ArtifactListScript::InitListItems() {
  // Has to be set before the loop, because AddArtifactListItem refuses to work while it is false.
  hasRows_ = true;
  if (ArtifactModel* model = ArtifactModel::instance()) {
    for (ArtifactInfo* info : model->GetAllUnlockedArtifactInfosSorted()) AddArtifactListItem(info);
  }
  UpdateDiscoverBanner();
  UpdateAllDamageText();
  SortListItems();
}

// Creates the row and its favourite connection, both keyed by the artifact id. The row gets no
// position here, so callers run SortListItems once they have added all they need.
void ArtifactListScript::AddArtifactListItem(ArtifactInfo* info) {
  if (!hasRows_ || !info) return;
  // A second row for the same id would take the place of the first in the map and leave the first
  // on screen with nothing tracking it.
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
  rect->pivot = {0.5f, 1};
  rect->gameObject()->SetLayer(content->gameObject()->layer());
  auto* row = rect->gameObject()->AddComponent<ArtifactListItemScript>();
  row->BuildWidgets();
  // Init fills the widgets made by BuildWidgets, so the two calls must stay in this order. It is
  // also what UpdateArtifactListItem calls to refresh an existing row.
  row->Init(info);
  favouriteConnections_[info->artifactID] = row->FavouriteEvent.Connect(
      [this](ArtifactID id, bool sort) { OnListItemFavourite(id, sort); });
  scrollListItems[info->artifactID] = row;
  // A row that arrives while the collection is open stays hidden until ShowPage(0).
  if (page_ != 0) rect->gameObject()->SetActive(false);
}

void ArtifactListScript::RemoveArtifactListItem(ArtifactID id) {
  auto found = scrollListItems.find(id);
  if (found == scrollListItems.end()) return;
  // The connection goes before the row is destroyed. The map entry is erased below even if the row
  // object is already gone, so the id can be added again.
  favouriteConnections_.erase(id);
  if (ArtifactListItemScript* row = found->second.Get()) {
    platform::GameObject::Destroy(row->gameObject());
  }
  scrollListItems.erase(found);
}

void ArtifactListScript::UpdateArtifactListItem(ArtifactInfo* info) {
  if (!info) return;
  auto found = scrollListItems.find(info->artifactID);
  if (found == scrollListItems.end()) return;
  if (ArtifactListItemScript* row = found->second.Get()) row->Init(info);
}

// The order comes from the model's sorted list, since the map is keyed for lookup and not for
// display. Artifacts without a living row are left out.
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

void ArtifactListScript::SortListItems() {
  // This sort settles any favourite change that was put off.
  sortFavouritesOnNextTabChangeToArtifacts = false;
  std::vector<ArtifactListItemScript*> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (auto* rect = rows[i]->gameObject()->GetComponent<platform::RectTransform>()) {
      // Rows stack downwards from below the header: the third one, index 2, lies two row heights
      // lower than the first. Hidden rows are placed too, so they are in order when their page
      // returns.
      rect->anchoredPosition = {0, -kHeaderHeight - static_cast<float>(i) * kRowHeight};
    }
  }
  if (platform::RectTransform* content = Content()) {
    ArtifactCollectionList* list = collection.Get();
    // The scroll height follows the visible page: the collection's own height, or one row height
    // for each row.
    const float body = page_ == 1 && list ? list->ContentHeight()
                                          : static_cast<float>(rows.size()) * kRowHeight;
    content->sizeDelta = {content->sizeDelta.x, kHeaderHeight + body};
  }
}

// The id is not needed because the whole list is laid out again. Without sortListItems the row
// keeps its place until the tab is next opened.
void ArtifactListScript::OnListItemFavourite(ArtifactID, bool sortListItems) {
  if (sortListItems) {
    SortListItems();
  } else {
    sortFavouritesOnNextTabChangeToArtifacts = true;
  }
}

void ArtifactListScript::UpdateRelicHandler(const ZVDouble& relics) {
  if (RichTextLabel* t = relicText.Get()) {
    // The balance is rounded down, matching the comparison that decides whether the button is
    // affordable.
    t->SetText(std::string(ZVConst::TEXT_SPRITE_RELIC()) + " " +
               ZVTool::ShowDoubleInShortString(ZVDouble::Floor(relics)));
  }
  UpdateDiscoverBanner();
}

// Picks one of three states: a discovery takes precedence over an enchantment, and with neither on
// offer the button and sub-tabs are hidden. It returns early until the header exists, so events
// that arrive before loading do no harm.
void ArtifactListScript::UpdateDiscoverBanner() {
  ArtifactModel* model = ArtifactModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player) return;
  RichTextLabel* title = discoverTitle.Get();
  RichTextLabel* cost = discoverCost.Get();
  if (!title || !cost) return;
  const bool discover = model->HasDiscoverableArtifacts();
  const bool enchant = !discover && model->CanDiscoverEnchant();
  platform::Button* buy = buyButton.Get();
  if (!discover && !enchant) {
    if (buy) buy->gameObject()->SetActive(false);
    if (ArtifactTabsScript* t = tabs.Get()) t->gameObject()->SetActive(false);
    // With the sub-tabs hidden there would be no way back from the collection, so the rows are
    // brought up again.
    if (page_ != 0) ShowPage(0);
    if (RichTextLabel* d = discoverDesc.Get()) {
      d->SetText(Localized(model->GetSalvagedOrDisenchantedCount() > 0
                               ? "ENCHANT_SALVAGE_WARNING"
                               : "ARTIFACTS_ALL_ENCHANTED_DESC"));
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
    // The balance is rounded down and the cost up, the same way both are shown. A balance of 99.9
    // against a cost of 99.2 compares 99 with 100 and is not enough. BuyButtonHandler repeats this
    // test, and the two must stay alike or the tint would promise something a tap refuses.
    const bool affordable =
        ZVDouble::Floor(player->relics()) >= ZVDouble::Ceiling(model->nextArtifactCost);
    const char* sprite = !affordable ? "grayButtonBig" : discover ? "buttonTealBig"
                                                                  : "buttonYellowBig";
    if (buy) {
      if (auto* s = buy->gameObject()->GetComponent<platform::Sprite>()) {
        s->color = ArtifactUiKit::ButtonTint(sprite);
      }
    }
  }
  // The title is chosen apart from the button: a finished collection gets a plain heading, while
  // one with neither a discovery nor completion keeps the enchantment title even when the button
  // is hidden.
  if (discover) {
    title->SetText(std::string(ZVConst::COLORHEX_ENCHANTMENT_COUNT_TEAL) +
                   Localized("DISCOVER_ARTIFACTS") + "</color>");
  } else if (model->HasCompletedCollection()) {
    title->SetText(Localized("ARTIFACTS"));
  } else {
    title->SetText(std::string(ZVConst::COLORHEX_ENCHANTMENT_TITLE) +
                   Localized("DISCOVER_ENCHANTMENTS") + "</color>");
  }
  // Gaining or losing an artifact changes the total damage too, so the text is refreshed with the
  // banner.
  UpdateAllDamageText();
}

void ArtifactListScript::UpdateAllDamageText() {
  ArtifactModel* model = ArtifactModel::instance();
  RichTextLabel* t = damageText.Get();
  if (!t || !model) return;
  MenuBar* bar = MenuBar::instance();
  // The target of the last switch wins; the menu bar's active tab is used only before the first
  // switch has been seen.
  const Tab open = switchingTo_ != Tab::None ? switchingTo_ : bar ? bar->activeTab : Tab::None;
  const bool shown = model->unlockedArtifactCount() > 0 && open == Tab::TabArtifact;
  t->gameObject()->SetActive(shown);
  if (!shown) return;
  // The damage is held as a factor and shown as a percentage, so 2.5 reads as 250%.
  t->SetText(ZVTool::ShowDoubleInShortString(model->GetAllArtifactDamage() * ZVDouble(100)) +
             "% <color=#9E9E9E>" + Localized("BONUS_ArtifactDamage") + "</color>");
}

void ArtifactListScript::BuyButtonHandler() {
  ArtifactUiKit::PlayTap();
  ArtifactModel* model = ArtifactModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player) return;
  // The grey tint does not disable the button, so a tap without enough relics has to be stopped
  // here.
  if (ZVDouble::Floor(player->relics()) < ZVDouble::Ceiling(model->nextArtifactCost)) return;
  // During the tutorial the purchase happens at once, with no particular artifact named. Otherwise
  // the tap opens the confirmation panel, and nothing is bought in this method.
  if (ArtifactScreenHooks::Get().isArtifactTabTutorialActive()) {
    model->BuyArtifact(ArtifactID::None);
    return;
  }
  PanelFactory::CreateConfirmDiscoverArtifactPanel();
}
