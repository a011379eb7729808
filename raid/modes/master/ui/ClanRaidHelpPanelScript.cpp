/*
 * Builds the raid help panel from code and fills it with entries stacked in one scrolling list.
 * The template makes the frame, the list and three empty pages; Init then sets the title, adds the
 * entries and lays the pages out by how many entries they hold. A language change empties the
 * pages and runs Init again, so the pages must be empty whenever Init starts.
 */
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiLayout.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Handle;

// Shared by the list, its content and the entries, which are 0.2 narrower.
constexpr float kListWidth = 5.0f;
// The entries' pictures.
constexpr const char* kHelpArt = "RaidMasterTierCollection";
// Between two pages of the list.
constexpr float kPageGap = 0.3f;

// Makes the empty panel: the pages are groups inside the list's content and get their entries in
// Init. The defer scope is opened before the root exists, so it covers each component added here.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidHelpPanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanRaidHelpPanelScript>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.4f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Between the title and the close buttons; the pages are laid out once they are filled.
  PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(panel->panelGO.Get(), "HelpList", {0, 0.25f, -0.1f}, {kListWidth, 6.9f});
  panel->content = list.contentRect;
  panel->scrollView = list.view;
  const char* names[] = {"RaidPage", "GorakPage", "CardsPage"};
  Handle<GameObject>* pages[] = {&panel->raidPage, &panel->gorakPage, &panel->cardsPage};
  // Names and page handles are paired by index, so both arrays must keep the same order and
  // length.
  for (int i = 0; i < 3; ++i) *pages[i] = Handle<GameObject>(PanelKit::AddGroup(list.content, names[i]));
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/ClanRaidHelpPanel", Build);

}  // namespace

void ClanRaidHelpPanelScript::Init() {
  SetTitle("HELP");
  CreateHelpPages();
}

// Appends one entry at the bottom of a page and remembers it. A missing page or an entry that
// could not be made is skipped without leaving a gap, since the next position comes from the
// children really there.
void ClanRaidHelpPanelScript::CreateHelpItem(GameObject* page, const std::string& sprite, const std::string& title,
                                             const std::string& description) {
  if (!page) return;
  // The child count is read before the new entry is added: the first entry stands at 0, the third
  // at -2.
  const float y = -kItemStep * static_cast<float>(page->transform()->childCount());
  HelpPanelItemScript* item =
      AddHelpPanelItem(page, "Help" + std::to_string(allHelpItems.size()), {0, y, -0.05f}, kListWidth - 0.2f);
  if (!item) return;
  item->Init(sprite, platform::SpriteCollection::Get(kHelpArt), title, description);
  allHelpItems.emplace_back(item);
}

// The order of calls is the order on screen. The layout comes last because it measures the pages
// by their entries.
void ClanRaidHelpPanelScript::CreateHelpPages() {
  GameObject* raid = raidPage.Get();
  CreateHelpItem(raid, "Help-MapIcon", "CLAN_RAID_HELP_TIER_LEVEL_TITLE", "CLAN_RAID_HELP_TIER_LEVEL_DESC");
  CreateHelpItem(raid, "Help-ClanMoraleIcon", "CLAN_RAID_HELP_CLAN_MORALE_TITLE", "CLAN_RAID_HELP_CLAN_MORALE_DESC");
  CreateHelpItem(raid, "Help-RaidIcon", "CLAN_RAID_HELP_START_RAID_TITLE", "CLAN_RAID_HELP_START_RAID_DESC");
  CreateHelpItem(raid, "Help-JoinRaidIcon", "CLAN_RAID_HELP_JOIN_RAID_TITLE", "CLAN_RAID_HELP_JOIN_RAID_DESC");
  CreateHelpItem(raid, "Help-GorakSequenceIcon", "CLAN_RAID_HELP_SEQUENCE_TITLE", "CLAN_RAID_HELP_SEQUENCE_DESC");
  CreateHelpItem(raid, "Help-AttacksIcon", "CLAN_RAID_HELP_ATTACKS_TITLE", "CLAN_RAID_HELP_ATTACKS_DESC");
  CreateHelpItem(raid, "Help-RewardsIcon", "CLAN_RAID_HELP_REWARDS_TITLE", "CLAN_RAID_HELP_REWARDS_DESC");
  GameObject* gorak = gorakPage.Get();
  CreateHelpItem(gorak, "Help-GorakIcon", "CLAN_RAID_HELP_LAYERS_TITLE", "CLAN_RAID_HELP_LAYERS_DESC");
  CreateHelpItem(gorak, "Help-TargetIcon", "CLAN_RAID_HELP_PARTS_TITLE", "CLAN_RAID_HELP_PARTS_DESC");
  CreateHelpItem(gorak, "Help-HPBarsIcon", "CLAN_RAID_HELP_HP_BARS_TITLE", "CLAN_RAID_HELP_HP_BARS_DESC");
  CreateHelpItem(gorak, "Help-GorakSkeletonIcon", "CLAN_RAID_HELP_DEFEATED_TITLE", "CLAN_RAID_HELP_DEFEATED_DESC");
  GameObject* cards = cardsPage.Get();
  // The three colours and the closing tag fill the text's placeholders in this order, so the
  // localized text of each language must expect them so. The other entries hand over text ids
  // instead.
  const std::string categories = LocalizationModel::GetLocalizedStringFormat(
      "CLAN_RAID_HELP_CARDS_DESC", ZVConst::COLORHEX_RAID_BURST, ZVConst::COLORHEX_RAID_AFFLICTION,
      ZVConst::COLORHEX_RAID_SUPPORT, "</color>");
  CreateHelpItem(cards, "Help-CardSampleIcon", "CLAN_RAID_HELP_CARDS_TITLE", categories);
  CreateHelpItem(cards, "Help-DecksIcon", "CLAN_RAID_HELP_DECKS_TITLE", "CLAN_RAID_HELP_DECKS_DESC");
  CreateHelpItem(cards, "Help-UsedCardsIcon", "CLAN_RAID_HELP_USED_CARDS_TITLE", "CLAN_RAID_HELP_USED_CARDS_DESC");
  CreateHelpItem(cards, "Help-UpgradeIcon", "CLAN_RAID_HELP_UPGRADE_CARDS_TITLE", "CLAN_RAID_HELP_UPGRADE_CARDS_DESC");
  LayoutPages();
}

void ClanRaidHelpPanelScript::LayoutPages() {
  // The first entry's centre sits half an entry below the list's top.
  float top = -kItemStep / 2;
  // With 7, 4 and 4 entries the pages start at -0.5, -7.8 and -12.1, and top ends at -16.4. The
  // content is then 16.4 - 0.5 = 15.9 high: fifteen entries and three gaps.
  for (const Handle<GameObject>* page : {&raidPage, &gorakPage, &cardsPage}) {
    GameObject* go = page->Get();
    if (!go) continue;
    go->transform()->SetLocalPosition({0, top, -0.05f});
    top -= kItemStep * static_cast<float>(go->transform()->childCount()) + kPageGap;
  }
  if (platform::RectTransform* rect = content.Get()) rect->sizeDelta = {kListWidth, -top - kItemStep / 2};
  // Opened, or rebuilt for a new language, at the first entry: the list is laid out first, so
  // the scroll view reads where its content really stands.
  if (platform::ScrollView* view = scrollView.Get()) {
    platform::UiLayout::Rebuild(view->gameObject());
    view->SetVerticalNormalizedPosition(1);
  }
}

// The old entries must be gone at once: the loop waits for the child count to fall, and new
// entries take their position from it. A deferred destroy would never end the loop.
void ClanRaidHelpPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  for (const Handle<GameObject>* page : {&raidPage, &gorakPage, &cardsPage}) {
    GameObject* go = page->Get();
    if (!go) continue;
    while (go->transform()->childCount() > 0)
      GameObject::DestroyImmediate(go->transform()->GetChild(0)->gameObject());
  }
  // The handles point to destroyed entries by now; clearing them also restarts the entry names at
  // Help0.
  allHelpItems.clear();
  Init();
}

ClanRaidHelpPanelScript* PanelFactory::CreateClanRaidHelpPanel() {
  return Open<ClanRaidHelpPanelScript>({.path = "Prefabs/ClanRaidHelpPanel"},
                                       [](ClanRaidHelpPanelScript& panel) { panel.Init(); });
}
