// The challenge tournament's panels and its environment effects as templates, and the factories
// that open the panels.
#include <array>
#include <string>

#include "platform/ui/Label.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "tournaments/ui/TournamentScreens.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;

// Blue goes on the buttons that carry a page's main action, such as Join and Okay, gray on most
// side buttons and tabs, and purple on the shop button and the progression tab.
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kPurple{0.55f, 0.3f, 0.75f, 1};

// Pass an empty caption together with captionOut when the panel's script sets the text later; the
// handle is how it reaches the label. Fixed captions are passed already localized through L.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption,
                         platform::Handle<RichTextLabel>* captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  // Takes the same size as the button's face, so a caption is fitted to the button it stands on.
  KeepCaptionToFace(go, size);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  // Written even when the button has no label, so the handle then ends up null instead of keeping
  // an earlier value.
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

// The panel's type comes in as a function, because BuildFrame needs the component on the root and
// Frame itself knows just the base class. Callers fetch the concrete component from the returned
// root, and place their content under its panelGO.
GameObject* Frame(GameObject* parent, const char* name, PanelScript* (*add)(GameObject*),
                  platform::Vector2 size, bool closable = true) {
  GameObject* root = GameObject::Create(name, parent);
  PanelScript* panel = add(root);
  PanelTemplates::Parts parts;
  // The stock yes and no buttons are left out; the builders below place their own. With closable
  // false both close buttons go too, leaving the dialog's own button as the way out.
  parts.yesButton = false;
  parts.noButton = false;
  parts.smallClose = closable;
  parts.bigClose = closable;
  parts.size = size;
  PanelTemplates::BuildFrame(root, panel, parts);
  // The title keeps clear of the corner buttons, shrinking for a long one.
  if (RichTextLabel* title = panel->title.Get()) {
    platform::Label* label = title->label();
    // Leaves 0.9 free at either side: a panel 5.8 wide gets a title 4.0 wide.
    label->size = {size.x - 1.8f, 0.6f};
    label->enableAutoSizing = true;
    // The current font size becomes the ceiling, so auto sizing can shrink a title but not enlarge
    // a short one.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = 0.16f;
  }
  return root;
}

// An instance such as &Add<ChallengeTournamentPanel> has the plain function type Frame asks for;
// the return converts the new component to its PanelScript base.
template <typename T>
PanelScript* Add(GameObject* root) {
  return root->AddComponent<T>();
}

// Shared by the join page and the leaderboard page. The script sits on the outer object and the
// visible parts under Group, so the group can be switched off without deactivating the script's
// own object. Offsets are relative to at: placed at y -2.75, the rank line stands at -2.3 and the
// rewards at -2.65.
ChallengeTournamentProgressionInfo* ProgressionBlock(GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "ProgressionInfo", at);
  auto* block = go->AddComponent<ChallengeTournamentProgressionInfo>();
  GameObject* group = AddGroup(go, "Group");
  block->progressionGroup = group;
  block->rankText = AddText(group, "RankText", {0, 0.45f, -0.1f}, {4.6f, 0.28f}, 0.15f);
  // Clear of the buttons under the block, with the reward's name under its icon.
  block->progressionRewardListContainer = AddGroup(group, "Rewards", {-1.2f, 0.1f, 0});
  block->allRewardsButton = Button(group, "AllRewards", {1.9f, 0.45f, -0.1f}, {1.3f, 0.34f}, kGray,
                                   "", &block->allRewardsText);
  return block;
}

// ---- the main panel ----

// A board's rows are this wide: the rank, the name and the score stand at their columns.
constexpr float kRowWidth = 5.4f;

// The heads of a board's columns, each over its column of rows `scale` fifths of the standard
// row's width wide.
void ColumnHeads(GameObject* parent, float y, float scale, const std::array<std::string, 3>& heads) {
  // Centres and widths for a row 5 wide. A board 5.4 wide passes 5.4 / 5 = 1.08, which moves the
  // first head from -2.2 to about -2.38 and widens it from 0.8 to about 0.86. Both arrays need an
  // entry for each of the three heads, as the loop indexes them together.
  static constexpr float kColumns[] = {-2.2f, -0.25f, 2.05f};
  static constexpr float kWidths[] = {0.8f, 2.0f, 1.3f};
  GameObject* group = AddGroup(parent, "Columns", {0, y, 0});
  for (std::size_t i = 0; i < heads.size(); ++i) {
    AddText(group, "Column" + std::to_string(i), {kColumns[i] * scale, 0, -0.1f}, {kWidths[i] * scale, 0.3f}, 0.14f)
        ->SetText(heads[i]);
  }
}

// Builds the page shown before a tournament is entered. Texts and captions are left empty and
// handed to the page through its handles, so its script must fill them. The visible parts hang
// under Root, apart from the object that carries the script.
void BuildJoinPage(GameObject* pages, ChallengeTournamentPanel* panel) {
  GameObject* go = AddGroup(pages, "JoinPage");
  auto* page = go->AddComponent<ChallengeTournamentJoinSubPanel>();
  GameObject* root = AddGroup(go, "Root");
  page->root = root;
  page->flavorTitleText = AddText(root, "FlavorTitle", {0, 3.0f, -0.1f}, {5, 0.34f}, 0.2f);
  page->flavorDescText = AddText(root, "FlavorDesc", {0, 2.6f, -0.1f}, {5, 0.4f}, 0.15f);
  page->descText = AddText(root, "Desc", {0, 2.15f, -0.1f}, {5, 0.4f}, 0.15f);
  // The first prize's three reward lines end above the progression block's rank line.
  page->rewardGroup = TournamentRewardItem::Build(root, "FirstPrize", {0, 1.75f, 0});
  // Puts the block's rank line at y 0.25 and its rewards at -0.1, above the two buttons at -1.0.
  page->progressionInfo = ProgressionBlock(root, {0, -0.2f, 0});
  page->rulesButton = Button(root, "Rules", {-1.3f, -1.0f, -0.1f}, {2.2f, 0.45f}, kGray, "", &page->rulesButtonText);
  page->viewAllPrizesButton = Button(root, "AllPrizes", {1.3f, -1.0f, -0.1f}, {2.2f, 0.45f}, kGray, "",
                                     &page->viewAllPrizesButtonText);
  page->timerText = AddText(root, "Timer", {0, -1.7f, -0.1f}, {5, 0.3f}, 0.18f);
  page->joinButton = Button(root, "Join", {0, -2.5f, -0.1f}, {2.4f, 0.7f}, kBlue, "", &page->joinButtonText);
  // The overlays stand at z -0.3 while the page's texts and buttons stand at -0.1, which keeps
  // them in front of what they cover.
  GameObject* image = AddGroup(root, "ImageOverlay", {0, 1.0f, -0.3f});
  AddText(image, "Shade", {0, 0, 0}, {5, 3}, 0.2f);
  page->imageOverlay = image;
  // Same spot as the Join button, so its text takes the button's place when shown.
  GameObject* bottom = AddGroup(root, "BottomOverlay", {0, -2.5f, -0.3f});
  page->bottomOverlay = bottom;
  page->bottomOverlayText = AddText(bottom, "Text", {0, 0, 0}, {4, 0.5f}, 0.24f);
  // Both overlays begin hidden and stay so until the page's script turns them on.
  image->SetActive(false);
  bottom->SetActive(false);
  panel->joinSubPanel = page;
}

// Builds the page for a joined tournament, from the timer at the top down to the action buttons.
// The heights are fixed and close together, so a taller element here needs its neighbours moved as
// well.
void BuildLeaderboardPage(GameObject* pages, ChallengeTournamentPanel* panel) {
  GameObject* go = AddGroup(pages, "LeaderboardPage");
  auto* page = go->AddComponent<ChallengeTournamentLeaderboardSubPanel>();
  GameObject* root = AddGroup(go, "Root");
  page->root = root;
  page->timerText = AddText(root, "Timer", {0, 3.3f, -0.1f}, {5, 0.28f}, 0.16f);
  GameObject* active = AddGroup(root, "ActiveHeader", {0, 2.8f, 0});
  page->activeHeaderGroup = active;
  page->headerText = AddText(active, "Header", {-0.6f, 0, -0.1f}, {3.8f, 0.5f}, 0.16f);
  page->rulesButton = Button(active, "Rules", {1.9f, 0, -0.1f}, {1.4f, 0.4f}, kGray, "", &page->rulesButtonText);
  // Shares its position with the active header; it starts hidden so that the two don't overlap.
  GameObject* end = AddGroup(root, "EndHeader", {0, 2.8f, 0});
  page->endHeaderGroup = end;
  page->endHeaderText = AddText(end, "Header", {0, 0, -0.1f}, {5, 0.5f}, 0.18f);
  end->SetActive(false);
  // The same row width goes to the heads and to the list below, which keeps the heads over their
  // columns.
  ColumnHeads(root, 2.3f, kRowWidth / 5, {L("RANK"), L("NAME"), L("STAGE")});
  // Around y 0.75 with a height of 2.8, the list covers roughly 2.15 to -0.65, between the column
  // heads at 2.3 and the prize header at -0.8.
  page->leaderboardList =
      TournamentLeaderboardListScript::Build(root, "Leaderboard", {0, 0.75f, -0.1f}, {kRowWidth, 2.8f});
  // The prize's lines (four at most) on the left beside its button, the progression's reward
  // under them, clear of the last line.
  page->prizeHeaderText = AddText(root, "PrizeHeader", {0, -0.8f, -0.1f}, {5, 0.3f}, 0.16f);
  page->prizeList = TournamentRewardItem::Build(root, "Prize", {-1.2f, -1.1f, 0}, {.width = 2.4f});
  page->prizesButton = Button(root, "AllPrizes", {1.8f, -1.1f, -0.1f}, {1.6f, 0.4f}, kGray, L("VIEW_ALL_PRIZES"));
  page->progressionInfo = ProgressionBlock(root, {0, -2.75f, 0});
  page->bottomText = AddText(root, "Bottom", {0, -3.6f, -0.1f}, {5, 0.3f}, 0.14f);
  // Three wide and centred, it ends at x 1.5. The share button beside it runs from 1.6 to 2.8,
  // just inside the panel's half width of 2.9.
  page->button = Button(root, "Button", {0, -4.1f, -0.1f}, {3.0f, 0.6f}, kBlue, "", &page->buttonText);
  page->shareButton = Button(root, "Share", {2.2f, -4.1f, -0.1f}, {1.2f, 0.5f}, kBlue,
                             L("CHALLENGE_TOURNAMENT_SHARE_DESC"));
  // Hidden until the page's script has something to share and shows it.
  page->shareButton.Get()->gameObject()->SetActive(false);
  panel->leaderboardSubPanel = page;
}

// Hangs directly on the panel's box, beside the tournament pages and not among them, so its tab
// can be shown while they are switched off. There is no separate Root here: the whole page object
// is hidden and shown.
void BuildLifetimePage(GameObject* box, ChallengeTournamentPanel* panel) {
  GameObject* go = AddGroup(box, "LifetimePage");
  auto* page = go->AddComponent<ChallengeTournamentCurrencyLeaderboardSubPanel>();
  page->groupHeaderText = AddText(go, "GroupHeader", {0, 3.2f, -0.1f}, {5, 0.3f}, 0.16f);
  // Scale 1.0 keeps the standard columns, meant for rows 5 wide, although the list's view is 5.4
  // wide.
  ColumnHeads(go, 2.85f, 1.0f,
              {L("CHALLENGE_TOURNAMENT_CURRENCY_LEADERBOARD_HEADER_RANK"),
               L("CHALLENGE_TOURNAMENT_CURRENCY_LEADERBOARD_HEADER_NAME"),
               L("CHALLENGE_TOURNAMENT_CURRENCY_LEADERBOARD_HEADER_LIFETIME_CURRENCY")});
  GameObject* regular = AddGroup(go, "Regular", {0, 2.5f, 0});
  page->regularLeaderboard = regular;
  // The top rows scroll; the list ends above the rows around the player.
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(regular, "List", {0, -2.35f, -0.05f}, {5.4f, 4.7f});
  // The content starts as large as the view, so there is nothing to scroll until rows make it
  // taller.
  list.contentRect->sizeDelta = {5.4f, 4.7f};
  page->listContainer = list.content;
  page->listScroll = list.view;
  GameObject* empty = AddGroup(go, "Empty", {0, 1.5f, 0});
  AddText(empty, "Text", {0, 0, -0.1f}, {5, 0.4f}, 0.18f)->SetText(L("LEADERBOARD_EMPTY"));
  page->emptyLeaderboard = empty;
  // A sibling of the scrolling list and not part of its content, so the rows around the player
  // stay put while the top rows scroll.
  page->nearbyPlayerList = AddGroup(go, "Nearby", {0, -2.8f, 0});
  // Starts hidden, as the tournament pages share the same area of the box and are left active.
  go->SetActive(false);
  panel->currencyLeaderboardSubPanel = page;
}

// Builds the frame first, because the box that all the pages hang on comes from it, then the tabs
// and the pages. The page builders store their page on the panel themselves. The defer scope opens
// before anything is created and ends at the return, so the awakes it holds back find the handles
// already set.
GameObject* BuildMainPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = Frame(parent, "ChallengeTournamentPanel", &Add<ChallengeTournamentPanel>, {5.8f, 9.8f});
  auto* panel = root->GetComponent<ChallengeTournamentPanel>();
  GameObject* box = panel->panelGO.Get();
  // In the corner across from the close button.
  panel->helpButton = Button(box, "Help", {-2.5f, 4.45f, -0.1f}, {0.5f, 0.5f}, kGray, "?");
  // The three buttons of this row cover -2.5 to -0.5, -0.25 to 1.25 and 1.35 to 2.85. The last
  // ends 0.05 short of the frame's edge, so widening one means narrowing another.
  panel->tournamentTab = Button(box, "TournamentTab", {-1.5f, 4.0f, -0.1f}, {2.0f, 0.4f}, kGray,
                                L("CHALLENGE_TOURNAMENT"));
  panel->lifetimeTab = Button(box, "LifetimeTab", {0.5f, 4.0f, -0.1f}, {1.5f, 0.4f}, kGray,
                              L("CHALLENGE_POINTS"));
  panel->shopButton = Button(box, "ShopButton", {2.1f, 4.0f, -0.1f}, {1.5f, 0.4f}, kPurple,
                             L("CHALLENGE_POINTS_STORE"));
  GameObject* store = AddGroup(box, "StorePage");
  // The script is attached before Build runs, since Build takes it as an argument along with the
  // page it fills.
  ChallengePointsStorePanel::Build(store, store->AddComponent<ChallengePointsStorePanel>());
  // The store begins hidden; it occupies the same box as the tournament pages.
  store->SetActive(false);
  panel->storePage = store;
  // The join and leaderboard pages share this parent, so leaving the tournament tab takes a single
  // switch, whichever of the two is showing.
  GameObject* pages = AddGroup(box, "TournamentPages");
  panel->tournamentPages = pages;
  BuildJoinPage(pages, panel);
  BuildLeaderboardPage(pages, panel);
  BuildLifetimePage(box, panel);
  panel->tournamentIdText = AddText(box, "TournamentId", {0, -4.6f, -0.1f}, {5, 0.24f}, 0.12f);
  return root;
}

// ---- the dialogs ----

GameObject* BuildRulesPanel(GameObject* parent) {
  // Covers the whole build, as in the main panel, so the handles below are in place before the
  // held-back awakes run.
  platform::DeferAwakeScope defer;
  GameObject* root = Frame(parent, "ChallengeTournamentRulesPanel", &Add<ChallengeTournamentRulesPanel>, {5.4f, 9.0f});
  auto* panel = root->GetComponent<ChallengeTournamentRulesPanel>();
  GameObject* box = panel->panelGO.Get();
  panel->mainHeaderText = AddText(box, "MainHeader", {0, 3.6f, -0.1f}, {5, 0.8f}, 0.16f);
  panel->subHeaderText = AddText(box, "SubHeader", {0, 3.0f, -0.1f}, {5, 0.3f}, 0.15f);
  panel->startStageHeaderText = AddText(box, "StartStageHeader", {-1.2f, 2.55f, -0.1f}, {2.4f, 0.3f}, 0.15f);
  panel->startStageText = AddText(box, "StartStage", {1.2f, 2.55f, -0.1f}, {2.4f, 0.3f}, 0.15f);
  // Start items, bonuses and passives are built alike: a group with its header and an empty
  // container for the script to fill. Hiding the group thus removes the heading along with its
  // rows. The containers' offsets count from their group, so the start items are listed at 2.1 -
  // 0.6 = 1.5 and the bonuses at 0.5 - 0.36 = 0.14.
  GameObject* items = AddGroup(box, "StartItems", {0, 2.1f, 0});
  panel->startItemsRoot = items;
  panel->startItemsHeaderText = AddText(items, "Header", {0, 0, -0.1f}, {5, 0.3f}, 0.15f);
  panel->startItemsListContainer = AddGroup(items, "List", {0, -0.6f, 0});
  GameObject* bonuses = AddGroup(box, "Bonuses", {0, 0.5f, 0});
  panel->bonusesRoot = bonuses;
  panel->bonusesHeaderText = AddText(bonuses, "Header", {0, 0, -0.1f}, {5, 0.3f}, 0.15f);
  panel->bonusListContainer = AddGroup(bonuses, "List", {0, -0.36f, 0});
  GameObject* passives = AddGroup(box, "Passives", {0, -1.4f, 0});
  panel->passivesRoot = passives;
  panel->passivesHeaderText = AddText(passives, "Header", {0, 0, -0.1f}, {5, 0.3f}, 0.15f);
  panel->passivesListContainer = AddGroup(passives, "List", {0, -0.36f, 0});
  panel->bottomText = AddText(box, "Bottom", {0, -3.9f, -0.1f}, {5, 0.5f}, 0.14f);
  return root;
}

// Lays out five entries 1.25 apart around the box's centre: 2.5, 1.25, 0, -1.25 and -2.5. The
// factory passes no Init for this panel, so the pictures are set right here.
GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = Frame(parent, "ChallengeTournamentHelpPanel", &Add<ChallengeTournamentHelpPanel>, {5.4f, 8.0f});
  auto* panel = root->GetComponent<ChallengeTournamentHelpPanel>();
  GameObject* box = panel->panelGO.Get();
  // Each entry's picture from the challenge art: the run, its end, its items, its prizes, its rules.
  static constexpr const char* kIcons[] = {"CTiconActive", "CTiconEnded", "iconBonusesCT", "iconChallengePoints",
                                           "CTiconAvailable"};
  // The bound must match the number of names in kIcons, which the loop indexes.
  for (int i = 0; i < 5; ++i) {
    HelpPanelItemScript* item =
        AddHelpPanelItem(box, "Entry" + std::to_string(i), {0, 2.5f - 1.25f * static_cast<float>(i), -0.1f}, 5.0f);
    // An entry without an item or without a sprite just goes without its picture.
    if (platform::Sprite* icon = item ? item->spriteRenderer.Get() : nullptr) {
      icon->SetSprite(platform::SpriteCollection::Get(CurrencySprites::kChallengeCollection.data()), kIcons[i]);
    }
    // Added whether or not a picture was set, so an entry's index in the list stays its number
    // here.
    panel->listItems.emplace_back(item);
  }
  return root;
}

// One set of labels serves all three pages. What differs from page to page is kept in
// tutorialInfos, and the script swaps it in as the player moves on.
GameObject* BuildTutorialPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root =
      Frame(parent, "ChallengeTournamentTutorialPanel", &Add<ChallengeTournamentTutorialPanel>, {5.4f, 7.0f});
  auto* panel = root->GetComponent<ChallengeTournamentTutorialPanel>();
  GameObject* box = panel->panelGO.Get();
  panel->topText = AddText(box, "Top", {0, 2.4f, -0.1f}, {5, 0.6f}, 0.16f);
  // A text label despite the handle's name, with a font size of 1.0 against about 0.15 for the
  // lines around it. Code that expects a Sprite component here won't find one.
  panel->spriteRenderer = AddText(box, "Picture", {0, 0.6f, -0.1f}, {3, 2}, 1.0f);
  panel->bottomText = AddText(box, "Bottom", {0, -1.4f, -0.1f}, {5, 0.6f}, 0.15f);
  panel->button = Button(box, "Button", {0, -2.7f, -0.1f}, {2.2f, 0.6f}, kBlue, "", &panel->buttonText);
  static constexpr const char* kPictures[] = {"CTiconActive", "iconBonusesCT", "CTiconEnded"};
  for (int i = 0; i < 3; ++i) {
    // Puts the marks at x -0.3, 0 and 0.3, centred under the texts.
    GameObject* dot = AddGroup(box, "Dot" + std::to_string(i), {-0.3f + 0.3f * static_cast<float>(i), -2.0f, -0.1f});
    auto* sprite = dot->AddComponent<platform::Sprite>();
    // A round page mark, tinted by the page shown; without art it stood as a box with its name.
    sprite->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
    sprite->size = {0.14f, 0.14f};
    // Raised to the panels' sorting order, so that the mark is drawn with the panel and not behind
    // it.
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    // Pages count from 0 but the text keys from 1: page 0 reads the keys that end in TOP_1 and
    // BOTTOM_1.
    const std::string n = std::to_string(i + 1);
    // The fields go in by position: top key, bottom key, picture name, then the page's own mark.
    panel->tutorialInfos.push_back({"CHALLENGE_TOURNAMENT_TUTORIAL_TOP_" + n,
                                    "CHALLENGE_TOURNAMENT_TUTORIAL_BOTTOM_" + n, kPictures[i], sprite});
  }
  return root;
}

// Built without close buttons, so Okay is the control the player has to use. The factory passes
// notClosable as well; the two belong together and should change together.
GameObject* BuildEndWarningPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = Frame(parent, "ChallengeTournamentEndWarningPanel", &Add<ChallengeTournamentEndWarningPanel>,
                           {5.0f, 4.0f}, false);
  auto* panel = root->GetComponent<ChallengeTournamentEndWarningPanel>();
  panel->okayButton = Button(panel->panelGO.Get(), "Okay", {0, -1.3f, -0.1f}, {2.2f, 0.6f}, kBlue, "",
                             &panel->okayButtonText);
  return root;
}

// Builds both tabs' pages in one panel and leaves both active; the tab to show reaches the panel
// through Init. Prize rows and thresholds aren't created here, just the containers they go into.
GameObject* BuildPrizesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = Frame(parent, "ChallengeTournamentPrizesPanel", &Add<ChallengeTournamentPrizesPanel>, {5.8f, 9.4f});
  auto* panel = root->GetComponent<ChallengeTournamentPrizesPanel>();
  GameObject* box = panel->panelGO.Get();
  // The header's two lines stand under the title's band, the tabs under them.
  panel->headerText = AddText(box, "Header", {0, 3.62f, -0.1f}, {5, 0.5f}, 0.14f);
  GameObject* tabs = AddGroup(box, "Tabs", {0, 3.08f, 0});
  panel->tabs = tabs;
  // The tabs cover -2.5 to -0.1 and 0.1 to 2.5, leaving a gap of 0.2 between them.
  panel->regularTab = Button(tabs, "RegularTab", {-1.3f, 0, -0.1f}, {2.4f, 0.4f}, kGray, L("PRIZE_LIST"));
  panel->progressionTab = Button(tabs, "ProgressionTab", {1.3f, 0, -0.1f}, {2.4f, 0.4f}, kPurple,
                                 L("CT_PROGRESSION_ALL_REWARDS_BUTTON"));
  GameObject* regular = AddGroup(box, "RegularPage", {0, 2.1f, 0});
  panel->regularPage = regular;
  panel->prizeRowContainer = AddGroup(regular, "Rows");
  GameObject* list = AddGroup(box, "ProgressionPage", {0, 2.45f, 0});
  auto* progression = list->AddComponent<ChallengeTournamentProgressionPrizesList>();
  progression->yourStageText = AddText(list, "YourStage", {-1.2f, 0, -0.1f}, {2.4f, 0.3f}, 0.15f);
  progression->stageValue = AddText(list, "StageValue", {1.2f, 0, -0.1f}, {2.4f, 0.3f}, 0.18f);
  // The thresholds in a list that scrolls, the highest on top; the fill climbs beside the chests.
  constexpr platform::Vector2 kListSize{5.4f, 5.5f};
  // Subtracting half the height turns the wanted top edge into a centre: -0.35 - 2.75 = -3.1. The
  // view then runs from -0.35 to -5.85 below the page's origin and ends above the bottom line at
  // -6.2.
  PanelKit::ScrollList rows = PanelKit::AddVerticalScrollList(list, "Rows", {0, -0.35f - kListSize.y / 2, 0}, kListSize);
  progression->scrollRect = rows.view;
  progression->progressionRewardListContainer = rows.content;
  // Rows are 0.2 narrower than the view, 5.2 in all. The width and the view's height are handed
  // over because the script lays out the rows itself.
  progression->rowWidth = kListSize.x - 0.2f;
  progression->listHeight = kListSize.y;
  rows.contentRect->sizeDelta = kListSize;
  // Placed inside the scrolling content, so the bar moves with the chests it is measured against.
  GameObject* track = AddGroup(rows.content, "Track");
  // Makes a strip one unit tall, so that the vertical scale of the group above it equals its
  // length. The name is switched off, or a strip without art would show it as text.
  auto strip = [](GameObject* parent, const char* name, float width, platform::Color tint, const char* collection,
                  const char* frame) {
    auto* sprite = AddGroup(parent, name)->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
    sprite->size = {width, 1};
    sprite->color = tint;
    sprite->showName = false;
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return sprite;
  };
  // The groove is 0.2 wide and the bar 0.14, which leaves a rim of 0.03 on either side.
  strip(track, "Groove", 0.2f, {0.08f, 0.06f, 0.12f, 1}, "UICollection", "white");
  // Both strips have the same sorting order, so this small step in z is what puts the bar in front
  // of the groove. The bar has a group of its own, so it can be stretched while the groove keeps
  // its length.
  GameObject* fill = AddGroup(track, "Fill", {0, 0, -0.002f});
  strip(fill, "Bar", 0.14f, {1, 1, 1, 1}, CurrencySprites::kChallengeCollection.data(), "ct_rewardprogressbar_pinkfill");
  progression->fillTrack = track;
  progression->progressionValue = fill;
  progression->bottomDescText = AddText(list, "Bottom", {0, -6.2f, -0.1f}, {5, 0.4f}, 0.13f);
  panel->progressionPrizesList = progression;
  return root;
}

// ---- the environment effects ----

platform::ParticleSystem* Particles(GameObject* parent, const char* name, platform::Color color, float rate) {
  GameObject* go = AddGroup(parent, name);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->emitter.color = color;
  ps->emitter.emissionRate = rate;
  ps->emitter.lifetime = 2.0f;
  ps->emitter.speed = 0.4f;
  ps->playOnAwake = true;
  return ps;
}

// Nests sky and ground under AllPS, so the script can switch everything or one half. The root that
// carries the script stays outside the group, and is not switched off with it.
GameObject* BuildEffects(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChallengeTournamentEnvPS", parent);
  auto* effects = root->AddComponent<ChallengeTournamentEnvPSScript>();
  GameObject* all = AddGroup(root, "AllPS");
  effects->allPS = all;
  GameObject* sky = AddGroup(all, "Sky");
  effects->skyGroup = sky;
  // The sky reddens in two steps as the last two days run out.
  effects->skyTimedActivateObj.push_back(
      {48, Particles(sky, "SkyGlow48", {0.6f, 0.2f, 0.5f, 0.5f}, 4)->gameObject()});
  effects->skyTimedActivateObj.push_back(
      {24, Particles(sky, "SkyFire24", {0.9f, 0.3f, 0.2f, 0.6f}, 8)->gameObject()});
  GameObject* ground = AddGroup(all, "Ground");
  effects->groundGroup = ground;
  // The ground's two systems are kept as particle systems, unlike the sky's steps, which gives the
  // script access to their emitters.
  effects->groundGlow = Particles(ground, "GroundGlow", {0.7f, 0.2f, 0.8f, 0.8f}, 6);
  effects->groundEmbers = Particles(ground, "GroundEmbers", {1.0f, 0.5f, 0.2f, 1.0f}, 20);
  return root;
}

// These constants do their work in their constructors, which tie a template path to its builder
// when the program's statics are set up. A panel without such an entry can't be opened by its
// path, so a new builder needs one too. The paths are the same constants the factories use.
const platform::TemplateRegistration kMain(ChallengeTournamentPanel::kTemplatePath, &BuildMainPanel);
const platform::TemplateRegistration kRules(ChallengeTournamentRulesPanel::kTemplatePath, &BuildRulesPanel);
const platform::TemplateRegistration kHelp(ChallengeTournamentHelpPanel::kTemplatePath, &BuildHelpPanel);
const platform::TemplateRegistration kTutorial(ChallengeTournamentTutorialPanel::kTemplatePath,
                                               &BuildTutorialPanel);
const platform::TemplateRegistration kEndWarning(ChallengeTournamentEndWarningPanel::kTemplatePath,
                                                 &BuildEndWarningPanel);
const platform::TemplateRegistration kPrizes(ChallengeTournamentPrizesPanel::kTemplatePath, &BuildPrizesPanel);
// This path belongs to the controller, and no factory below opens it: the effects are not a panel.
const platform::TemplateRegistration kEffects(ChallengeTournamentController::kEffectsPath, &BuildEffects);

}  // namespace

// ---- factories ----

ChallengeTournamentPanel* PanelFactory::CreateChallengeTournamentPanel() {
  if (auto* open = PanelModel::FindOpenPanel<ChallengeTournamentPanel>()) return open;
  return Open<ChallengeTournamentPanel>({.path = ChallengeTournamentPanel::kTemplatePath},
                                        [](ChallengeTournamentPanel& panel) { panel.Init(); });
}

// The callback captures info by reference, so it must have run by the time Open returns; keeping
// it for later would leave a dangling reference when the caller passed a temporary. There is no
// check for an open panel here, unlike in the main panel's factory.
ChallengeTournamentRulesPanel* PanelFactory::CreateChallengeTournamentRulesPanel(
    const ChallengeTournamentInfo& info) {
  return Open<ChallengeTournamentRulesPanel>({.path = ChallengeTournamentRulesPanel::kTemplatePath},
                                             [&info](ChallengeTournamentRulesPanel& panel) { panel.Init(info); });
}

// Takes no data and passes no Init: the template already holds the pictures, and nothing depends
// on a particular tournament.
ChallengeTournamentHelpPanel* PanelFactory::CreateChallengeTournamentHelpPanel() {
  return Open<ChallengeTournamentHelpPanel>({.path = ChallengeTournamentHelpPanel::kTemplatePath});
}

ChallengeTournamentTutorialPanel* PanelFactory::CreateChallengeTournamentTutorialPanel() {
  return Open<ChallengeTournamentTutorialPanel>({.path = ChallengeTournamentTutorialPanel::kTemplatePath});
}

// Reuses a warning that is already open, so repeated triggers don't stack several of them.
ChallengeTournamentEndWarningPanel* PanelFactory::CreateChallengeTournamentEndWarningPanel() {
  if (auto* open = PanelModel::FindOpenPanel<ChallengeTournamentEndWarningPanel>()) return open;
  // notClosable covers ways of closing other than the buttons the template leaves out.
  return Open<ChallengeTournamentEndWarningPanel>(
      {.path = ChallengeTournamentEndWarningPanel::kTemplatePath, .notClosable = true});
}

// The tab chooses the page shown first. It is captured by value but info by reference, so Init has
// to run inside Open; a caller may well pass a temporary record.
ChallengeTournamentPrizesPanel* PanelFactory::CreateChallengeTournamentPrizesPanel(
    const ChallengeTournamentInfo& info, ChallengeTournamentPrizesPanel::PrizeTab tab) {
  return Open<ChallengeTournamentPrizesPanel>(
      {.path = ChallengeTournamentPrizesPanel::kTemplatePath},
      [&info, tab](ChallengeTournamentPrizesPanel& panel) { panel.Init(info, tab); });
}
