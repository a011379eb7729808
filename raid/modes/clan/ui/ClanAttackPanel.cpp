/*
 * Builds the tabbed raid dialogs, fills their pages and closes them when the raid or the clan they
 * show is gone. A factory asks CanOpen, opens a template made by BuildFrame and calls InitPanel,
 * which notes the raid's id and reaches the virtual InitTabs for the pages. InitTabs clears old
 * pages, spawns new ones, ties them to the switcher's tabs by index and shows one. The order of
 * the captions in the templates must therefore match the order of the pages in InitTabs.
 * Subscriptions gather in connections_, which OnDestroy empties.
 */
#include "raid/modes/clan/ui/ClanAttackPanel.h"

#include "clan/ClanModel.h"
#include "clan/ClanTypes.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "ui/ZVToolTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanPrizeInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/TabbedPanelSwitcher.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::L;
using PanelKit::PlayTap;
using platform::GameObject;

constexpr platform::Color kTabTint{0.25f, 0.35f, 0.6f, 1};

// The raid's frames may open: the same refusals as the attack page's.
bool CanOpen() {
  // The order of the tests picks the alert. An inactive raid is reported as over even when its
  // data is also invalid, and a null raid passes that test to be caught by the last one. Without a
  // PanelModel the refusal stands, only silently.
  PanelModel* panels = PanelModel::instance();
  const ClanModel* clans = ClanModel::instance();
  const ClanRaidModel* raid = ClanRaidModel::instance();
  if (!clans || !clans->myClan) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_NOT_IN_CLAN");
    return false;
  }
  if (raid && raid->GetRaidState() == RaidState::Inactive) {
    if (panels) panels->CreateAlertPanel("GOAL_COMPLETE", "RAID_OVER_NO_REWARD_YET");
    return false;
  }
  if (!raid || !raid->IsRaidDataValid || raid->GetRaidState() == RaidState::None) {
    if (panels) panels->CreateAlertPanel("ERROR", "ERROR_RAID_DATA_INVALID");
    return false;
  }
  return true;
}

}  // namespace

// The handlers capture the panel itself, so their connections are kept in connections_ and must
// not outlive it. A model that does not exist at this point is skipped and not subscribed to
// later.
void ClanAttackInfoPanel::Start() {
  PanelScript::Start();
  if (ClanModel* clans = ClanModel::instance()) {
    // The clan passed along is ignored; membership is read from the model when the signal comes.
    connections_.push_back(clans->ClanJoinedOrLeftDelegate.Connect(
        [this](const Clan*) { OnClanJoinedOrLeft(ClanModel::instance() && ClanModel::instance()->myClan); }));
  }
  if (ClanRaidModel* raid = ClanRaidModel::instance()) {
    connections_.push_back(raid->OnRaidIDChanged.Connect([this](int id) { OnRaidIDChanged(id); }));
  }
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    connections_.push_back(controller->RaidRetiredDelegate.Connect([this] { DestroyPanel(); }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateClanRaidHelpPanel();
    }));
  }
}

void ClanAttackInfoPanel::OnDestroy() {
  // Dropped before the base class tears down, so that no signal calls into a panel on its way out.
  connections_.clear();
  PanelScript::OnDestroy();
}

void ClanAttackInfoPanel::InitPanel() {
  ClanRaidModel* raid = ClanRaidModel::instance();
  // Remembered as the raid this panel belongs to: OnRaidIDChanged compares later ids with it. It
  // is 0 without a raid model.
  RaidID = raid ? raid->RaidID() : 0;
  const ClanModel* clans = ClanModel::instance();
  // Without a clan the icon keeps the sprite that BuildFrame gave it.
  if (platform::Sprite* icon = clanIcon.Get(); icon && clans && clans->myClan) {
    ZVTool::ChangeSprite(icon, ClanIcons::SpriteName(clans->myClan->clanIconID));
  }
  SetAllText();
  // Virtual, so the same InitPanel gives two pages here and three in ClanAttackPanel.
  InitTabs();
}

void ClanAttackInfoPanel::SetAllText() {
  SetTitle("CLAN_RAID");
}

void ClanAttackInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetAllText();
}

// Only the pages go. The tabs and their buttons belong to the template and stay, with their
// contents reset so that none refers to a destroyed page.
void ClanAttackInfoPanel::ClearTabPages() {
  for (const auto& page : spawnedTabs) {
    if (GameObject* go = page.Get()) GameObject::Destroy(go);
  }
  spawnedTabs.clear();
  if (TabbedPanelSwitcher* pages = pageSwitcher.Get()) {
    for (TabInfo& tab : pages->tabs) tab.tabContents = {};
  }
}

GameObject* ClanAttackInfoPanel::SpawnTabData(const std::string& name) {
  // Pages hang under the switcher's object, or under the panel's box when there is no switcher.
  // Each is recorded in spawnedTabs, which is how ClearTabPages finds it.
  GameObject* holder = pageSwitcher.Get() ? pageSwitcher.Get()->gameObject() : panelGO.Get();
  GameObject* page = AddGroup(holder, name, {0, 2.9f, 0});
  spawnedTabs.push_back(page);
  return page;
}

void ClanAttackInfoPanel::SpawnInfoAndPrizePages(int first) {
  ClanRaidModel* raid = ClanRaidModel::instance();
  TabbedPanelSwitcher* pages = pageSwitcher.Get();
  // Tier and level fall back to 0 while there is no raid data, and the pages are still built.
  const int tier = raid && raid->ClanRaidData ? raid->ClanRaidData->Tier : 0;
  const int level = raid && raid->ClanRaidData ? raid->ClanRaidData->Level : 0;
  GameObject* infoPage = SpawnTabData("InfoTab");
  ClanRaidInfoSubPanel* info = ClanRaidInfoSubPanel::Build(infoPage);
  clanRaidInfoSubPanel = info;
  GameObject* prizePage = SpawnTabData("RaidPrizeTab");
  ClanPrizeInfoSubPanel* prizes = ClanPrizeInfoSubPanel::Build(prizePage);
  clanPrizeInfoSubPanel = prizes;
  // Both pages are filled before the caller runs ShowOnly, which hides all but one of them.
  // Calling ShowOnly earlier would leave a page inactive while it is filled.
  if (info) info->Init(tier, level);
  if (prizes) prizes->Init(tier, level);
  // Both tabs must exist: with `first` 1 the switcher needs at least three, for indices 1 and 2.
  // With fewer, the pages are spawned but tied to no tab.
  if (pages && static_cast<int>(pages->tabs.size()) >= first + 2) {
    pages->SetTabContents(first, infoPage);
    pages->SetTabContents(first + 1, prizePage);
  }
}

void ClanAttackInfoPanel::ShowOnly(int index) {
  TabbedPanelSwitcher* pages = pageSwitcher.Get();
  if (!pages) return;
  pages->startingIndex = index;
  pages->SetTabIndex(index);
  // Sets each page's visibility directly, since freshly spawned pages have not been hidden yet. An
  // index outside the tabs would hide them all.
  for (size_t i = 0; i < pages->tabs.size(); ++i) {
    PanelKit::Show(pages->tabs[i].tabContents, static_cast<int>(i) == index);
  }
}

void ClanAttackInfoPanel::InitTabs() {
  ClearTabPages();
  SpawnInfoAndPrizePages(0);
  ShowOnly(0);
}

void ClanAttackInfoPanel::OnRaidIDChanged(int id) {
  // A signal that repeats the current id must not close the panel.
  if (id == RaidID) return;
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("RAID_HAS_ENDED_ERROR_TITLE", "RAID_HAS_ENDED_ERROR_MESSAGE", {}, {}, true);
  }
  DestroyPanel();
}

void ClanAttackInfoPanel::OnClanJoinedOrLeft(bool inClan) {
  // Joining needs no action; only the loss of the clan closes the panel.
  if (inClan) return;
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_NOT_IN_CLAN");
  DestroyPanel();
}

// Hides the base method rather than overriding it, as the base one is not virtual and takes no
// argument. The base then calls this class's InitTabs.
void ClanAttackPanel::InitPanel(bool) {
  ClanAttackInfoPanel::InitPanel();
}

void ClanAttackPanel::InitTabs() {
  ClearTabPages();
  GameObject* attackPage = SpawnTabData("RaidAttackTab");
  ClanAttackSubPanel* attack = ClanRaidScreens::CreateClanAttackSubPanel(attackPage);
  clanAttackSubPanel = attack;
  // Lets the attack page close the whole dialog it sits in.
  if (attack) connections_.push_back(attack->DestroyMainPanelDelegate.Connect([this] { DestroyPanel(); }));
  TabbedPanelSwitcher* pages = pageSwitcher.Get();
  if (pages && !pages->tabs.empty()) {
    pages->SetTabContents(0, attackPage);
    // Switching to the attack page refreshes it at once.
    connections_.push_back(pages->onTabChanged.Connect([this](int index) {
      // The page is looked up through its handle at each switch, as ClearTabPages may have
      // destroyed it since.
      if (ClanAttackSubPanel* page = clanAttackSubPanel.Get(); page && index == 0) page->UpdatePanel();
    }));
  }
  // The attack page holds tab 0, so the shared pages move up to 1 and 2.
  SpawnInfoAndPrizePages(1);
  ShowOnly(startingIndex);
}

// ---- templates and factories ----

namespace {

// Panel must offer panelGO, clanIcon, infoButton and pageSwitcher, which are filled here for
// InitPanel and Start to use. One tab is made per caption, so the captions also set how many pages
// the switcher can hold.
template <typename Panel>
GameObject* BuildFrame(GameObject* parent, const char* name, std::vector<const char*> captions) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  auto* panel = root->AddComponent<Panel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.6f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The box is read after BuildFrame has worked on the panel, and everything below is placed
  // relative to it.
  GameObject* box = panel->panelGO.Get();
  GameObject* icon = AddGroup(box, "ClanIcon", {-2.3f, 4.2f, -0.1f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  // The clan icons are drawn on the clans' sheet, each under its member's name.
  sprite->SetSprite(platform::SpriteCollection::Get("ClanCollection"), ClanIcons::SpriteName(1));
  sprite->size = {0.5f, 0.5f};
  // On the panels' order, in front of the box by depth: a panel opened over this one covers it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The same sprite that InitPanel later switches to the player's clan icon.
  panel->clanIcon = sprite;
  // Beside the cross, clear of it.
  GameObject* info = PanelTemplates::AddButton(box, "InfoButton", {1.75f, 4.25f, -0.1f}, {0.45f, 0.45f}, kTabTint);
  if (auto* caption = info->GetComponentInChildren<RichTextLabel>(true)) caption->SetText("?");
  panel->infoButton = info->GetComponent<platform::Button>();
  GameObject* pagesRoot = AddGroup(box, "Pages", {0, 0, 0});
  auto* switcher = pagesRoot->AddComponent<TabbedPanelSwitcher>();
  for (size_t i = 0; i < captions.size(); ++i) {
    // Tabs start at x -1.8 and step by 1.8, so three stand at -1.8, 0 and 1.8. At 1.7 wide they
    // leave a gap of 0.1, and two captions leave the right-hand place free.
    GameObject* button = PanelTemplates::AddButton(box, std::string("Tab") + std::to_string(i),
                                                   {-1.8f + 1.8f * static_cast<float>(i), 3.6f, -0.1f},
                                                   {1.7f, 0.45f}, kTabTint);
    TabInfo tab;
    tab.tabButton = button->GetComponent<platform::Button>();
    tab.buttonSprite = button->GetComponent<platform::Sprite>();
    tab.buttonText = button->GetComponentInChildren<RichTextLabel>(true);
    if (RichTextLabel* text = tab.buttonText.Get()) {
      text->SetText(L(captions[i]));
      text->label()->fontSize = 0.18f;
    }
    switcher->tabs.push_back(std::move(tab));
  }
  panel->pageSwitcher = switcher;
  return root;
}

GameObject* BuildAttackPanel(GameObject* parent) {
  // Matches ClanAttackPanel::InitTabs: attack at 0, info at 1, prizes at 2.
  return BuildFrame<ClanAttackPanel>(parent, "ClanAttackPanel", {"CLAN_RAID_ATTACK_TAB", "CLAN_RAID_INFO_TAB", "CLAN_RAID_PRIZES_TAB"});
}

GameObject* BuildAttackInfoPanel(GameObject* parent) {
  // Matches the base InitTabs, which spawns info at 0 and prizes at 1.
  return BuildFrame<ClanAttackInfoPanel>(parent, "ClanAttackInfoPanel", {"CLAN_RAID_INFO_TAB", "CLAN_RAID_PRIZES_TAB"});
}

const platform::TemplateRegistration kAttackPanel(ClanAttackPanel::kTemplatePath, &BuildAttackPanel);
const platform::TemplateRegistration kAttackInfoPanel(ClanAttackInfoPanel::kTemplatePath, &BuildAttackInfoPanel);

}  // namespace

ClanAttackPanel* PanelFactory::CreateClanAttackPanel(bool practiceDungeon) {
  // Callers must expect null here; the player has been told why by then, if a PanelModel exists.
  if (!CanOpen()) return nullptr;
  return Open<ClanAttackPanel>({.path = ClanAttackPanel::kTemplatePath},
                               [practiceDungeon](ClanAttackPanel& panel) { panel.InitPanel(practiceDungeon); });
}

ClanAttackInfoPanel* PanelFactory::CreateClanAttackInfoPanel(std::function<void(PanelScript*)> close) {
  if (!CanOpen()) return nullptr;
  return Open<ClanAttackInfoPanel>({.path = ClanAttackInfoPanel::kTemplatePath, .close = std::move(close)},
                                   [](ClanAttackInfoPanel& panel) { panel.InitPanel(); });
}
