// The minigames' panels built in code from the plain panel parts, their templates and factories.
#include "events/seasons/ui/MinigameScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;

// One tint for the tabs, the amount buttons, the buy button and the chests, as they are all made
// by Button below.
constexpr platform::Color kButtonTint{0.25f, 0.35f, 0.6f, 1};

// Puts the panel script T on the root and builds the common frame around it, without the yes and
// no buttons. BuildFrame has to run before the builders go on, because they take panel->panelGO
// from the returned script and hang their own parts on it. The size is the whole frame's: 5.4 wide
// leaves 2.7 to each side of the centre, which bounds the x offsets used below.
template <typename T>
T* Frame(GameObject* root, platform::Vector2 size, bool description = false) {
  auto* panel = root->AddComponent<T>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = description;
  parts.size = size;
  PanelTemplates::BuildFrame(root, panel, parts);
  return panel;
}

// Makes a tinted button and writes the caption into the label that AddButton put beneath it. An
// empty caption still leaves that label in place, and the shop's cost and the race's chests use it
// as their own text.
platform::Button* Button(GameObject* parent, const char* name, platform::Vector3 at,
                         platform::Vector2 size, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  PanelTemplates::FitCaption(go);
  if (auto* label = go->GetComponentInChildren<RichTextLabel>()) label->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// Only the label is wired here. The minigame type stays None, since a template is built before it
// is known which race the panel will show; the timer needs its Init with a type before it can look
// up a record.
MinigameEventTimerText* AddTimer(GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "Timer", at);
  auto* timer = go->AddComponent<MinigameEventTimerText>();
  timer->timerText = AddText(go, "Text", {0, 0, 0}, {5.0f, 0.3f}, 0.15f);
  return timer;
}

GameObject* BuildQuestsPanel(GameObject* parent) {
  // Awake is deferred for the length of the builder, because components are added first and get
  // their handles and types on the lines after. Without the scope an Awake could run while those
  // are still unset. The other builders and the leaderboard row's Create do the same for the same
  // reason.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("QuestsMinigamePanel", parent);
  auto* panel = Frame<QuestsMinigamePanel>(root, {5.4f, 9.0f});
  GameObject* box = panel->panelGO.Get();
  panel->bearText = AddText(box, "Bear", {0, 3.7f, -0.1f}, {5.0f, 0.4f}, 0.14f);
  GameObject* currency = AddGroup(box, "Currency", {0, 3.3f, -0.1f});
  auto* balance = currency->AddComponent<MinigameCurrencyText>();
  // The type defaults to None, so it has to be set here for the text to show the quests' balance.
  balance->minigameType = MinigameType::Quest;
  balance->textMesh = AddText(currency, "Text", {0, 0, 0}, {3.0f, 0.3f}, 0.18f);
  // The three tabs are 1.6 wide and 1.7 apart, which leaves gaps of 0.1. The outer ones reach 1.7
  // + 0.8 = 2.5, inside the frame's 2.7. A wider caption has to fit the button, as there is no
  // room to widen it.
  panel->questsTabButton = Button(box, "QuestsTab", {-1.7f, 2.85f, -0.1f}, {1.6f, 0.45f},
                                  PanelKit::L("MINIGAME_TAB_QUESTS"));
  panel->shopTabButton = Button(box, "ShopTab", {0, 2.85f, -0.1f}, {1.6f, 0.45f},
                                PanelKit::L("MINIGAME_TAB_SHOP"));
  {
    // The quests tab lights while a quest waits to be collected.
    GameObject* lit = AddGroup(panel->questsTabButton->gameObject(), "CollectBadge", {0.72f, 0.18f, -0.1f});
    platform::Sprite* dot =
        ScreenKit::Box(lit, "HUDCollection", "NotificationIcon", {0.22f, 0.22f}, platform::Color::White());
    // The dot needs the panels' sorting order to be drawn with the panel it sits on.
    dot->sortingOrder = PanelTemplates::kPanelSortingOrder;
    lit->SetActive(false);
    // The component goes on the button and not on the dot: it has to stay active while the dot it
    // switches is hidden.
    panel->questsTabButton->gameObject()->AddComponent<MinigameQuestCollectNotification>()->badge = lit;
  }
  panel->bundlesTabButton = Button(box, "BundlesTab", {1.7f, 2.85f, -0.1f}, {1.6f, 0.45f},
                                   PanelKit::L("MINIGAME_TAB_BUNDLES"));
  {
    GameObject* marker = AddGroup(panel->bundlesTabButton->gameObject(), "Notification", {0.72f, 0.18f, -0.1f});
    platform::Sprite* dot =
        ScreenKit::Box(marker, "HUDCollection", "NotificationIcon", {0.22f, 0.22f}, platform::Color::White());
    dot->sortingOrder = PanelTemplates::kPanelSortingOrder;
    marker->SetActive(false);
    // Built like the quests tab's badge, but this component serves any minigame, so it also needs
    // its type.
    auto* tabMarker = panel->bundlesTabButton->gameObject()->AddComponent<MinigameBundleTabNotification>();
    tabMarker->minigameType = MinigameType::Quest;
    tabMarker->notification = marker;
  }
  GameObject* quests = AddGroup(box, "Quests", {0, 0, -0.1f});
  // The tabs' lower edge is at 2.85 - 0.225 = 2.625, so the list begins just below it. The box is
  // placed by its centre: (2.55 - 4.25) / 2 = -0.85, with a height of 2.55 + 4.25 = 6.8. Move the
  // tabs and kListTop has to move along.
  constexpr float kListTop = 2.55f;
  constexpr float kListBottom = -4.25f;
  // rowsParent is the whole page and the list lies beneath it, so switching rowsParent off hides
  // the scroll view as well.
  panel->rowsParent = quests;
  panel->rowsList = PanelKit::AddVerticalScrollList(quests, "List", {0, (kListTop + kListBottom) / 2, 0},
                                                    {5.2f, kListTop - kListBottom})
                        .view;
  GameObject* grid = AddGroup(box, "Shop", {0, 2.0f, -0.1f});
  // The grid and the bundles page start hidden, leaving the quests as the first page. Both do
  // their first refresh or fetch when they are shown, so an active start would bring that work
  // forward to the panel's opening.
  grid->SetActive(false);
  // No type is set on the shop because MinigameShopSubpanel defaults to Quest. The bundles
  // component below defaults to None and must be given one.
  auto* shop = grid->AddComponent<MinigameShopSubpanel>();
  shop->listItemsParent = AddGroup(grid, "Items");
  GameObject* blocker = AddGroup(grid, "Blocker", {0, -1.2f, -0.1f});
  shop->blockerGroup = blocker;
  shop->blockerText = AddText(blocker, "Text", {0, 0, 0}, {4.8f, 0.4f}, 0.16f);
  blocker->SetActive(false);
  panel->shop = shop;
  GameObject* page = AddGroup(box, "Bundles", {0, 0, -0.1f});
  page->SetActive(false);
  auto* bundles = page->AddComponent<MinigameBundlesSubpanel>();
  bundles->minigameType = MinigameType::Quest;
  bundles->shopContent = AddGroup(page, "ShopContent", {0, 1.8f, 0});
  GameObject* empty = AddGroup(page, "EmptyShop", {0, 0.5f, 0});
  bundles->emptyShopText = AddText(empty, "Text", {0, 0, -0.1f}, {4.8f, 0.8f}, 0.18f);
  bundles->emptyShopDisplay = empty;
  // The blocker lies at z -0.2, in front of the empty shop's text at -0.1, so its message isn't
  // covered when both are on.
  GameObject* refreshing = AddGroup(page, "Blocker", {0, 0, -0.2f});
  bundles->blockerText = AddText(refreshing, "Text", {0, 0, 0}, {4.8f, 0.4f}, 0.16f);
  bundles->blockerGroup = refreshing;
  refreshing->SetActive(false);
  panel->bundles = bundles;
  // A child of the box rather than of the quests page, so hiding that page doesn't hide the
  // overlay. Its z of -0.3 puts it in front of the pages and tabs at -0.1.
  GameObject* overlay = AddGroup(box, "Completion", {0, 0, -0.3f});
  panel->completionOverlay = overlay;
  panel->completionText = AddText(overlay, "Text", {0, 0, 0}, {5.0f, 1.0f}, 0.24f);
  overlay->SetActive(false);
  return root;
}

GameObject* BuildQuestsPreviewPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("QuestsMinigamePreviewPanel", parent);
  auto* panel = Frame<QuestsMinigamePreviewPanel>(root, {5.0f, 4.0f});
  panel->messageText = AddText(panel->panelGO.Get(), "Message", {0, 0, -0.1f}, {4.6f, 2.4f}, 0.18f);
  return root;
}

// The panel for one deal, the same for every item: it holds no item data until the factory's Init
// fills the labels.
GameObject* BuildShopInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MinigameShopInfoPanel", parent);
  auto* panel = Frame<MinigameShopInfoPanel>(root, {5.0f, 5.0f});
  GameObject* box = panel->panelGO.Get();
  panel->icon = AddText(box, "Icon", {0, 1.2f, -0.1f}, {1.2f, 1.0f}, 0.5f);
  panel->nameText = AddText(box, "Name", {0, 0.45f, -0.1f}, {4.6f, 0.35f}, 0.2f);
  panel->itemCountText = AddText(box, "Count", {0.8f, 1.0f, -0.1f}, {1.0f, 0.3f}, 0.16f);
  panel->purchaseLimitText = AddText(box, "Limit", {0, 0.05f, -0.1f}, {4.6f, 0.3f}, 0.15f);
  panel->minusButton = Button(box, "MinusButton", {-1.3f, -0.6f, -0.1f}, {0.6f, 0.5f}, "-");
  panel->buyAmountText = AddText(box, "Amount", {0, -0.6f, -0.1f}, {1.2f, 0.4f}, 0.2f);
  panel->addButton = Button(box, "AddButton", {1.3f, -0.6f, -0.1f}, {0.6f, 0.5f}, "+");
  // The plus button ends at 1.3 + 0.3 = 1.6 and this one starts at 2.0 - 0.35 = 1.65. It ends at
  // 2.35, within the frame's 2.5, so the row has little room left on this side.
  panel->maxButton = Button(box, "MaxButton", {2.0f, -0.6f, -0.1f}, {0.7f, 0.5f},
                            PanelKit::L("MAX"));
  // The caption is empty because the button's own label becomes costText just below. The lookup
  // takes the first label beneath the button, so a further label should be added only after it.
  platform::Button* buy = Button(box, "BuyButton", {0, -1.5f, -0.1f}, {2.2f, 0.6f}, "");
  panel->buyButton = buy;
  panel->costText = buy->gameObject()->GetComponentInChildren<RichTextLabel>();
  return root;
}

GameObject* BuildRacePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigeRaceMinigamePanel", parent);
  auto* panel = Frame<PrestigeRaceMinigamePanel>(root, {5.4f, 9.0f});
  GameObject* box = panel->panelGO.Get();
  // The tab buttons hang on a holder of their own, outside both pages. They stay when the page
  // changes, and one switch hides the pair for a race without a second tab.
  GameObject* tabs = AddGroup(box, "Tabs", {0, 3.2f, -0.1f});
  panel->tabHolder = tabs;
  panel->boardTabButton = Button(tabs, "BoardTab", {-1.2f, 0, 0}, {2.2f, 0.4f},
                                 PanelKit::L("MINIGAME_TAB_BOARD"));
  panel->contributionTabButton = Button(tabs, "ContributionTab", {1.2f, 0, 0}, {2.2f, 0.4f},
                                        PanelKit::L("CLAN_PRESTIGE_MINIGAME_CONTRIBUTION"));
  GameObject* board = AddGroup(box, "Board");
  panel->boardTab = board;
  // Both pages have a timer at the same height, so the countdown seems to stay in place when the
  // tab changes. Each is a separate component and needs its own Init.
  panel->timerTexts[0] = AddTimer(board, {0, 3.6f, -0.1f});
  panel->rowsParent = AddGroup(board, "Rows", {0, 2.6f, -0.1f});
  panel->emptyText = AddText(board, "Empty", {0, 0.5f, -0.1f}, {4.8f, 1.2f}, 0.18f);
  // The player's own row sits beside the Rows group and not in it, so clearing or refilling that
  // group leaves it alone. It is hidden until there is something to show. Create opens a defer
  // scope of its own inside this builder's.
  panel->personalRow = PrestigeRaceMinigameLeaderboardListItem::Create(board, {0, -3.7f, -0.1f});
  panel->personalRow->gameObject()->SetActive(false);
  GameObject* contributions = AddGroup(box, "Contributions");
  panel->contributionTab = contributions;
  panel->timerTexts[1] = AddTimer(contributions, {0, 3.6f, -0.1f});
  panel->contributionText = AddText(contributions, "List", {0, 0, -0.1f}, {5.0f, 6.4f}, 0.14f);
  contributions->SetActive(false);
  return root;
}

GameObject* BuildRacePreviewPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigeRaceMinigamePreviewPanel", parent);
  auto* panel = Frame<PrestigeRaceMinigamePreviewPanel>(root, {5.0f, 4.0f});
  // The message covers 0.2 + 1.1 = 1.3 down to -0.9, and the timer's line is centred at -1.3, so a
  // message that fills its box still stays clear of the countdown.
  panel->messageText = AddText(panel->panelGO.Get(), "Message", {0, 0.2f, -0.1f}, {4.6f, 2.2f}, 0.18f);
  panel->timerText = AddTimer(panel->panelGO.Get(), {0, -1.3f, -0.1f});
  return root;
}

GameObject* BuildRaceRewardsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigeRaceMinigameRewardsPanel", parent);
  auto* panel = Frame<PrestigeRaceMinigameRewardsPanel>(root, {5.4f, 6.0f});
  GameObject* box = panel->panelGO.Get();
  // Room for the five prize buckets with a prize.
  for (int i = 0; i < 5; ++i) {
    PrestigeRaceMinigameRewardsPanel::ChestButton chest;
    // The chests stand one unit apart from -2 to 2. At 0.9 wide they leave gaps of 0.1, and the
    // last one ends at 2.45, inside the half width of 2.7. A sixth would be centred at 3 and fall
    // outside the frame.
    platform::Button* b = Button(box, "ChestButton", {-2.0f + 1.0f * static_cast<float>(i), 1.8f, -0.1f},
                                 {0.9f, 0.9f}, "");
    chest.button = b;
    // Taken while the button has just its caption label. Once the rank text is added beneath the
    // same button, a search for a label could have two to choose from.
    chest.chest = b->gameObject()->GetComponentInChildren<RichTextLabel>();
    chest.rankText = AddText(b->gameObject(), "Rank", {0, -0.65f, -0.1f}, {1.0f, 0.4f}, 0.11f);
    // A drawn pointer over the chosen chest.
    GameObject* arrow = AddGroup(b->gameObject(), "Arrow", {0, 0.6f, -0.1f});
    auto* pointer = arrow->AddComponent<platform::Sprite>();
    pointer->SetSprite(platform::SpriteCollection::Get("SeasonsCollection"), "RaceRewardPointer");
    pointer->size = {0.3f, 0.21f};
    // The sprite's name must not be drawn as text, since the pointer is a picture with no label.
    pointer->showName = false;
    pointer->sortingOrder = PanelTemplates::kPanelSortingOrder;
    // The arrow must start hidden to agree with isSelected, which starts false. SetSelected does
    // nothing when the state stays, so an arrow left on here would remain over a chest that was
    // never chosen.
    arrow->SetActive(false);
    chest.arrow = arrow;
    // Pushed from left to right, so the index is the chest's place in the row, and index 0 stands
    // for bucket 1.
    panel->chestButtons.push_back(chest);
  }
  panel->rewardsParent = AddGroup(box, "Rewards", {0, 0.4f, -0.1f});
  return root;
}

// These objects tie each template path to its builder as the program's statics are set up, so a
// panel can be opened by path without calling the builder by name. The factories below use the
// same kTemplatePath constants, which keeps the two sides from drifting apart. A new panel needs
// both its registration and its factory.
const platform::TemplateRegistration kQuests(QuestsMinigamePanel::kTemplatePath, BuildQuestsPanel);
const platform::TemplateRegistration kQuestsPreview(QuestsMinigamePreviewPanel::kTemplatePath,
                                                    BuildQuestsPreviewPanel);
const platform::TemplateRegistration kShopInfo(MinigameShopInfoPanel::kTemplatePath,
                                               BuildShopInfoPanel);
const platform::TemplateRegistration kRace(PrestigeRaceMinigamePanel::kTemplatePath, BuildRacePanel);
const platform::TemplateRegistration kRacePreview(PrestigeRaceMinigamePreviewPanel::kTemplatePath,
                                                  BuildRacePreviewPanel);
const platform::TemplateRegistration kRaceRewards(PrestigeRaceMinigameRewardsPanel::kTemplatePath,
                                                  BuildRaceRewardsPanel);

}  // namespace

// Builds a row straight under the parent, without a template path, so the board can make as many
// as it needs. The row has no data, type or bucket until Init. Name and currency share one column,
// one above the other, and the reward button's empty caption leaves its label free for later use.
PrestigeRaceMinigameLeaderboardListItem* PrestigeRaceMinigameLeaderboardListItem::Create(
    GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "PrestigeRaceMinigameLeaderboardListItem", at);
  auto* row = go->AddComponent<PrestigeRaceMinigameLeaderboardListItem>();
  row->shipSprite = AddText(go, "Ship", {-1.9f, 0, 0}, {0.9f, 0.6f}, 0.4f);
  row->rankText = AddText(go, "Rank", {-1.1f, 0, 0}, {0.6f, 0.3f}, 0.18f);
  row->nameText = AddText(go, "Name", {0.1f, 0.1f, 0}, {2.0f, 0.3f}, 0.15f);
  row->currencyText = AddText(go, "Currency", {0.1f, -0.16f, 0}, {2.0f, 0.25f}, 0.13f);
  row->rewardButton = Button(go, "RewardButton", {1.9f, 0, 0}, {0.7f, 0.55f}, "");
  return row;
}

// Neither quests panel takes arguments, so they open by path alone, with no setup callback.
QuestsMinigamePanel* PanelFactory::CreateQuestsMinigamePanel() {
  return Open<QuestsMinigamePanel>({.path = QuestsMinigamePanel::kTemplatePath});
}

QuestsMinigamePreviewPanel* PanelFactory::CreateQuestsMinigamePreviewPanel() {
  return Open<QuestsMinigamePreviewPanel>({.path = QuestsMinigamePreviewPanel::kTemplatePath});
}

MinigameShopInfoPanel* PanelFactory::CreateMinigameShopInfoPanel(MinigameType type,
                                                                 const MinigameShopItemInfo& item) {
  // The callback hands the new panel its deal. The item is captured by reference, so the callback
  // has to run before this function returns; kept for later, it would point at a deal that may be
  // gone.
  return Open<MinigameShopInfoPanel>({.path = MinigameShopInfoPanel::kTemplatePath},
                                     [type, &item](MinigameShopInfoPanel& p) { p.Init(type, item); });
}

PrestigeRaceMinigamePanel* PanelFactory::CreatePrestigeRaceMinigamePanel(MinigameType type) {
  return Open<PrestigeRaceMinigamePanel>({.path = PrestigeRaceMinigamePanel::kTemplatePath},
                                         [type](PrestigeRaceMinigamePanel& p) { p.Init(type); });
}

PrestigeRaceMinigamePreviewPanel* PanelFactory::CreatePrestigeRaceMinigamePreviewPanel(
    MinigameType type) {
  return Open<PrestigeRaceMinigamePreviewPanel>(
      {.path = PrestigeRaceMinigamePreviewPanel::kTemplatePath},
      [type](PrestigeRaceMinigamePreviewPanel& p) { p.Init(type); });
}

PrestigeRaceMinigameRewardsPanel* PanelFactory::CreatePrestigeRaceMinigameRewardsPanel(
    MinigameType type, int bucket) {
  // The bucket is the prize bucket to show first, not an index into the chests: 2 opens the panel
  // with the second chest selected. Both arguments are plain values and are captured by copy.
  return Open<PrestigeRaceMinigameRewardsPanel>(
      {.path = PrestigeRaceMinigameRewardsPanel::kTemplatePath},
      [type, bucket](PrestigeRaceMinigameRewardsPanel& p) { p.Init(type, bucket); });
}
