/*
 * Builds the object trees of the skill tree's panels in code and hands the parts to the panel
 * scripts through their handles. The registrations near the end tie a template path to a builder;
 * the SkillTreeTemplates functions build the single rows, slots, links and entries that are added
 * to a panel later. A panel builder defers waking, creates the root, adds the script, lets
 * BuildFrame make the common frame and then hangs its own parts under panelGO. That order matters,
 * since panelGO and the frame's labels are read right after BuildFrame. Positions are local to the
 * parent, and a smaller z lies in front.
 */
#include "skilltree/ui/SkillTreeTemplates.h"

#include <algorithm>

#include "skilltree/SkillTreeModel.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreeBookPanelScript.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "platform/ui/Label.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVInputFieldScript.h"

namespace Kit = SkillTreeUiKit;
using platform::GameObject;
using platform::Handle;

namespace {

constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};

// The tree screen's tabs in their order.
constexpr SkillTreeBranchType kTabOrder[] = {
    SkillTreeBranchType::BranchRed,    SkillTreeBranchType::BranchOrange,
    SkillTreeBranchType::BranchYellow, SkillTreeBranchType::BranchBlue,
    SkillTreeBranchType::BranchGreen,  SkillTreeBranchType::BranchPurple};

// The common step for an empty node: it takes over the parent's layer, so a whole subtree stays on
// the layer of its root. The parent must not be null, as its layer is read at once.
GameObject* Child(GameObject* parent, const std::string& name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// The cell of grid slot `slot`: one talent in tier 1, three in tiers 2 and 3, four in tier 4.
platform::Vector3 SlotPosition(int slot) {
  // The rows are 0.95 apart, and the tier labels in BuildBranch repeat that step, so the two have
  // to change together.
  constexpr float kRowY[] = {2.0f, 1.05f, 0.1f, -0.85f};
  constexpr float kStep = 1.05f;
  int row = 0, column = 0, width = 1;
  if (slot >= 7) {
    row = 3, column = slot - 7, width = 4;
  } else if (slot >= 4) {
    row = 2, column = slot - 4, width = 3;
  } else if (slot >= 1) {
    row = 1, column = slot - 1, width = 3;
  }
  // Centres the row on x = 0. Slot 7 is column 0 of a row of 4, so x = (0 - 1.5) * 1.05 = -1.575
  // and y = -0.85; slot 5 is column 1 of 3, which gives x = 0 and y = 0.1.
  return {(static_cast<float>(column) - static_cast<float>(width - 1) / 2) * kStep, kRowY[row],
          -0.1f};
}

// 1 + 3 + 3 + 4, the slots that SlotPosition can place. A larger count would put further talents
// to the right of the last row and off its centre. The book's column of buttons uses the same
// count.
constexpr int kGridSlots = 11;

// Builds one cell with all its state marks stacked on top of each other, from the link behind (z
// 0.05) to the lock and the plus sign in front (z -0.04). The marks that are not stored in a field
// of the item can be told apart by their object names alone, so a rename here is not a cosmetic
// change.
SkillTreeTalentItemScript* BuildTalentItem(GameObject* grid, int slot,
                                           SkillTreePanelScript* panel) {
  const platform::Vector3 at = SlotPosition(slot);
  GameObject* go = Child(grid, "Talent" + std::to_string(slot), at);
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {0.8f, 0.8f};
  auto* item = go->AddComponent<SkillTreeTalentItemScript>();
  item->button = button;
  item->skillTreePanel = panel;
  // Slot 0 is the single talent of the first tier, with no row above it to be linked to. The other
  // slots get one short link that rises from the cell's upper half.
  if (slot > 0) {
    item->unlockBranches.emplace_back(
        Kit::AddLook(go, "Link", "talentLink", {0, 0.5f, 0.05f}, {0.06f, 0.3f}));
  }
  Kit::AddLook(go, "HighlightBorder", "talentBorder", {0, 0, 0}, {0.84f, 0.84f});
  Kit::AddLook(go, "SkillIcon", "None", {0, 0, -0.01f}, {0.72f, 0.72f});
  Kit::AddLook(go, "UpgradeEffectImage", "talentSelected", {0, 0, -0.02f}, {0.8f, 0.8f});
  item->appliedBorder =
      Kit::AddLook(go, "AppliedBorder", "talentBorder", {0, 0, -0.03f}, {0.86f, 0.86f});
  Kit::AddLook(go, "UpgradedBorder", "talentSelected", {0, 0, -0.03f}, {0.88f, 0.88f})->color = {
      0.3f, 1, 0.4f, 1};
  item->downgradeBorder =
      Kit::AddLook(go, "DowngradeBorder", "talentSelected", {0, 0, -0.03f}, {0.88f, 0.88f});
  // The tint goes through the handle just stored, hence the check for null; the upgraded border
  // above is tinted straight from the returned pointer.
  if (platform::Sprite* down = item->downgradeBorder.Get()) down->color = {1, 0.35f, 0.3f, 1};
  item->lockIcon =
      Kit::AddLook(go, "LockIcon", "noConnection", {0.28f, 0.28f, -0.04f}, {0.24f, 0.24f});
  GameObject* marker = Child(go, "UpgradeIcon", {-0.28f, 0.28f, -0.04f});
  Kit::AddText(marker, "Plus", {0, 0, 0}, {0.3f, 0.3f}, 0.22f)->SetText("+");
  Kit::AddText(go, "LevelText", {0, -0.3f, -0.05f}, {0.6f, 0.25f}, 0.18f);
  return item;
}

// Builds one branch page: names on top, the talent grid, the selection ring, a label per tier and
// the locked texts. All the branches are built at the same place under the area, so they cover one
// another unless the others are hidden.
SkillTreeBranchScript* BuildBranch(GameObject* area, SkillTreeBranchType branch,
                                   SkillTreePanelScript* panel) {
  GameObject* go = Child(area, std::string(EnumName(branch)), {0, 0, 0});
  auto* script = go->AddComponent<SkillTreeBranchScript>();
  script->branchType = branch;
  script->skillTreePanel = panel;
  script->branchNameText =
      Kit::AddText(go, "BranchName", {-1.2f, 2.58f, -0.1f}, {2.6f, 0.35f}, 0.24f);
  script->branchLevelText =
      Kit::AddText(go, "BranchLevel", {1.6f, 2.58f, -0.1f}, {1.6f, 0.35f}, 0.2f);
  GameObject* grid = Child(go, "Grid", {0, 0, 0});
  for (int slot = 0; slot < kGridSlots; ++slot) {
    // The buttons go in by slot number, so an index into this list is also the slot that
    // SlotPosition placed.
    script->skillTreeButtons.emplace_back(BuildTalentItem(grid, slot, panel)->button);
  }
  // A child of the grid, so that the ring and the talents share one coordinate space and a
  // talent's local position can be used for the ring as it stands.
  GameObject* border = Child(grid, "BorderHighlight", {0, 0, -0.06f});
  Kit::AddLook(border, "Ring", "talentSelected", {0, 0, 0}, {0.95f, 0.95f});
  script->borderHighlight = border;
  for (int tier = 0; tier < 4; ++tier) {
    // Puts the label 0.45 above the row of its tier: y is 2.45, 1.5, 0.55 and -0.4 for rows at
    // 2.0, 1.05, 0.1 and -0.85.
    GameObject* holder = Child(go, "Tier" + std::to_string(tier + 1),
                               {0, 2.0f - 0.95f * static_cast<float>(tier) + 0.45f, -0.2f});
    auto* label = holder->AddComponent<SkillTreeTierUnlockLevelScript>();
    // The label's script sits on the very object it is given to show and hide, so hiding the label
    // makes its own object inactive as well.
    label->displayHolder = holder;
    label->unlockText = Kit::AddText(holder, "Text", {0, 0, 0}, {4.4f, 0.25f}, 0.16f);
    holder->SetActive(false);
    script->lockedTiersDisplayList.emplace_back(label);
  }
  GameObject* banner = Child(go, "LockedBanner", {0, 0.9f, -0.3f});
  // The picture's name is put together from the enum name, such as BranchRedBanner, so renaming an
  // enumerator also changes which picture is asked for.
  Kit::AddLook(banner, "Banner", std::string(EnumName(branch)) + "Banner", {0, 0, 0}, {4.6f, 0.8f});
  script->lockedBannerText = Kit::AddText(banner, "Text", {0, 0, -0.05f}, {4.4f, 0.6f}, 0.24f);
  script->lockedBannerHolder = banner;
  GameObject* description = Child(go, "LockedDescription", {0, 0.1f, -0.3f});
  script->lockedDescriptionText = Kit::AddText(description, "Text", {0, 0, 0}, {4.4f, 0.6f}, 0.18f);
  script->lockedDescriptionHolder = description;
  return script;
}

HoldableButton* AddHoldable(GameObject* parent, const std::string& name, platform::Vector3 at,
                            Handle<RichTextLabel>* caption) {
  // Narrow enough that the pair stands side by side: they overlapped.
  platform::Button* button = Kit::AddButton(parent, name, at, {1.0f, 0.55f}, kGray, caption);
  // The HoldableButton goes on the object that already carries the plain Button, so both parts see
  // the same press area. With centres at -0.55 and 0.55 and a width of 1.0, the pair keeps a gap
  // of 0.1.
  return button->gameObject()->AddComponent<HoldableButton>();
}

// Builds the box under the tree that describes the chosen talent. The right half holds two groups
// at the same place, the unlock requirements and the upgrade buttons, so they are meant to take
// turns: showing both would draw one over the other.
SkillTreeDescriptionBoxScript* BuildDescriptionBox(GameObject* box, SkillTreePanelScript* panel) {
  GameObject* go = Child(box, "DescriptionBox", {0, -2.15f, -0.1f});
  auto* script = go->AddComponent<SkillTreeDescriptionBoxScript>();
  script->skillTreePanel = panel;
  script->currentIcon = Kit::AddLook(go, "Icon", "None", {-2.3f, 0.6f, 0}, {0.7f, 0.7f});
  script->talentNameText = Kit::AddText(go, "Name", {0.3f, 0.85f, 0}, {4.4f, 0.3f}, 0.22f);
  platform::Button* describe = Kit::AddButton(go, "DescriptionButton", {0.3f, 0.35f, 0},
                                              {4.4f, 0.6f}, {0.2f, 0.24f, 0.34f, 1});
  script->descriptionButton = describe;
  // The description hangs under its button and is slightly smaller than it, so the text moves with
  // the button and the whole area around it can be pressed.
  script->currentSkillDescText =
      Kit::AddText(describe->gameObject(), "Description", {0, 0, -0.05f}, {4.3f, 0.55f}, 0.15f);
  script->currentSkillAmountText =
      Kit::AddText(go, "AmountA", {-1.2f, -0.15f, 0}, {2.6f, 0.25f}, 0.16f);
  script->currentSkillAmountText2 =
      Kit::AddText(go, "AmountB", {-1.2f, -0.4f, 0}, {2.6f, 0.25f}, 0.16f);
  script->currentSkillAmountText3 =
      Kit::AddText(go, "AmountC", {-1.2f, -0.65f, 0}, {2.6f, 0.25f}, 0.16f);
  // A bonus line keeps to its own row: a long bonus name shrinks rather than wrap onto the next.
  for (RichTextLabel* amount : {script->currentSkillAmountText.Get(),
                                script->currentSkillAmountText2.Get(),
                                script->currentSkillAmountText3.Get()}) {
    if (amount == nullptr) continue;
    platform::Label* label = amount->label();
    label->wordWrap = false;
    // The upper limit is the size the label already has, so auto sizing can shrink a line down to
    // 0.08 but not blow a short one up.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = 0.08f;
    label->enableAutoSizing = true;
  }
  GameObject* requirements = Child(go, "UnlockRequirements", {1.4f, -0.4f, 0});
  script->unlockRequirementsGroup = requirements;
  script->unlockRequirementText =
      Kit::AddText(requirements, "Heading", {0, 0.25f, 0}, {2.6f, 0.25f}, 0.16f);
  if (RichTextLabel* heading = script->unlockRequirementText.Get())
    heading->SetText("Requirements");
  // Builds one requirement row with a tick and a text. The box and the text are references to the
  // script's own handles, so the assignments below fill in the fields passed by the caller. The
  // tick hangs under its own object, which lets the checkbox switch it without touching the row's
  // text.
  auto check = [&](const char* name, float y, Handle<CheckBoxScript>& box,
                   Handle<RichTextLabel>& text) {
    GameObject* row = Child(requirements, name, {0, y, 0});
    auto* checkbox = row->AddComponent<CheckBoxScript>();
    GameObject* mark = Child(row, "Checkmark", {-1.15f, 0, 0});
    Kit::AddText(mark, "Tick", {0, 0, 0}, {0.25f, 0.25f}, 0.18f)->SetText("v");
    checkbox->checkmark = mark;
    box = checkbox;
    text = Kit::AddText(row, "Text", {0.15f, 0, 0}, {2.3f, 0.25f}, 0.14f);
    if (RichTextLabel* line = text.Get()) {
      line->label()->wordWrap = false;
      line->label()->fontSizeMax = line->label()->fontSize;
      line->label()->fontSizeMin = 0.08f;
      line->label()->enableAutoSizing = true;
    }
  };
  check("Stage", 0.0f, script->stageLevelRequirementCheckbox, script->stageLevelRequirementText);
  // 0.27 below the row before it, which for rows 0.25 high leaves a gap of 0.02.
  check("Points", -0.27f, script->pointsRequirementCheckbox, script->pointsRequirementText);
  GameObject* upgrades = Child(go, "Upgrades", {1.4f, -0.4f, 0});
  script->upgradesGroup = upgrades;
  script->downgradeButton =
      AddHoldable(upgrades, "DowngradeButton", {-0.55f, -0.05f, 0}, &script->downgradeButtonText);
  script->upgradeButton =
      AddHoldable(upgrades, "UpgradeButton", {0.55f, -0.05f, 0}, &script->upgradeButtonText);
  // Both captions are plain signs, written once here, and need no localized text.
  Kit::SetText(script->downgradeButtonText, "-");
  Kit::SetText(script->upgradeButtonText, "+");
  script->spCostText = Kit::AddText(upgrades, "Cost", {0, 0.3f, 0}, {2.6f, 0.25f}, 0.16f);
  return script;
}

// Builds the tree screen: tabs on top, the branches in the middle, the description box below them
// and two rows of buttons at the bottom. The tabs and the branches are made in the same loop, so a
// tab always holds the branch that was built for its colour.
GameObject* BuildSkillTreePanel(GameObject* parent) {
  // Must come before the components are added: they then wake once the scope ends, with their
  // handles filled in. Waking them at AddComponent would show them empty handles.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreePanelScript>();
  PanelTemplates::Parts parts;
  // The frame's yes and no buttons are left out, as this screen brings its own buttons at the
  // bottom.
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has filled in this handle; the screen's own parts go under it and not under the
  // root.
  GameObject* box = panel->panelGO.Get();
  GameObject* main = Child(box, "MainContainer", {0, 0, 0});
  panel->mainContainer = main;
  panel->headerIcon = Kit::AddText(main, "HeaderIcon", {-2.5f, 4.3f, -0.1f}, {0.5f, 0.5f}, 0.3f);
  panel->currentSkillPoints =
      Kit::AddText(main, "SkillPoints", {0, 3.85f, -0.1f}, {3, 0.35f}, 0.26f);
  GameObject* area = Child(main, "Branches", {0, 0.3f, 0});
  for (size_t i = 0; i < std::size(kTabOrder); ++i) {
    const SkillTreeBranchType branch = kTabOrder[i];
    // Spreads the six tabs evenly around the middle, from -2.375 to 2.375. At a width of 0.9 and a
    // step of 0.95 they leave gaps of 0.05, and the outer edges at 2.825 stay inside the half
    // width of 2.9.
    const float x = -2.375f + 0.95f * static_cast<float>(i);
    platform::Button* tabButton =
        Kit::AddButton(main, std::string(EnumName(branch)) + "Tab", {x, 3.3f, -0.1f}, {0.9f, 0.5f},
                       SkillTreeController::GetColor(branch, false, 1));
    auto* tab = tabButton->gameObject()->AddComponent<SkillTreeTabScript>();
    tab->button = tabButton;
    tab->skillTreePanel = panel;
    // The tab shows its branch by the icon of the branch's first talent, over its shade.
    if (SkillTreeModel* tree = SkillTreeModel::instance()) {
      // The list is taken in ascending order, so front() is the branch's first talent. Without a
      // model, or with a null or empty list, the tab is built without an icon and stays usable.
      const std::vector<Talent>* talents = tree->GetTalentListAscending(branch);
      if (talents != nullptr && !talents->empty()) {
        Kit::AddLook(tabButton->gameObject(), "BranchIcon", EnumName(talents->front().thisID),
                     {0, 0, -0.025f}, {0.4f, 0.4f});
      }
    }
    // The layers of a tab from back to front: its face, this shade at -0.02, the icon at -0.025,
    // then the lock and the unsaved mark at -0.03. The icon thus stays clear even when the tab is
    // shaded.
    GameObject* dim = Child(tabButton->gameObject(), "Disabled", {0, 0, -0.02f});
    Kit::AddLook(dim, "Shade", std::string(EnumName(branch)) + "TabOff", {0, 0, 0}, {0.9f, 0.5f});
    tab->disabledTabLayer = dim;
    GameObject* lock = Child(tabButton->gameObject(), "Locked", {0.3f, 0.12f, -0.03f});
    Kit::AddLook(lock, "Lock", "noConnection", {0, 0, 0}, {0.2f, 0.2f});
    tab->lockedIcon = lock;
    GameObject* unsaved = Child(tabButton->gameObject(), "Unsaved", {-0.32f, 0.14f, -0.03f});
    Kit::AddText(unsaved, "Dot", {0, 0, 0}, {0.2f, 0.2f}, 0.2f)->SetText("*");
    tab->unsavedChanges = unsaved;
    tab->branchScript = BuildBranch(area, branch, panel);
    // The tabs go in by kTabOrder, so a position in this list matches the place on the screen from
    // left to right.
    panel->skillTreeTabs.emplace_back(tab);
  }
  panel->descriptionBox = BuildDescriptionBox(main, panel);
  GameObject* bottom = Child(main, "BottomButtons", {0, -4.15f, -0.1f});
  const platform::Vector2 small{1.3f, 0.55f};
  // The columns of this row are 1.4 apart and a button is 1.3 wide, so 0.1 is left between
  // neighbours.
  panel->statsButton = Kit::AddButton(bottom, "StatsButton", {-2.1f, 0.35f, 0}, small, kGray,
                                      &panel->statsButtonText);
  panel->overviewButton = Kit::AddButton(bottom, "OverviewButton", {-0.7f, 0.35f, 0}, small, kGray,
                                         &panel->overviewButtonText);
  panel->loadoutsButton = Kit::AddButton(bottom, "LoadoutsButton", {0.7f, 0.35f, 0}, small, kGray,
                                         &panel->loadoutsButtonText);
  panel->importButton = Kit::AddButton(bottom, "ImportButton", {0.7f, 0.35f, 0}, small, kGray,
                                       &panel->importButtonText);
  panel->clearButton = Kit::AddButton(bottom, "ClearButton", {2.1f, 0.35f, 0}, small, kGray,
                                      &panel->clearButtonText);
  // A row of narrow buttons at one caption size: a longer word shrinks to its face.
  for (platform::Button* b : {panel->statsButton.Get(), panel->overviewButton.Get(), panel->loadoutsButton.Get(),
                              panel->importButton.Get(), panel->clearButton.Get()}) {
    if (!b) continue;
    // FitCaption comes first, because the cap below works on the limit it leaves behind. The
    // minimum can lower that limit to 0.19 but not raise it, so a caption that already had a
    // smaller one keeps it.
    PanelTemplates::FitCaption(b->gameObject(), 0.14f);
    if (auto* caption = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      caption->label()->fontSizeMax = std::min(caption->label()->fontSizeMax, 0.19f);
    }
  }
  panel->revertButton = Kit::AddButton(bottom, "RevertButton", {-1.0f, -0.3f, 0}, {1.8f, 0.55f},
                                       kGray, &panel->revertButtonText);
  panel->applyButton =
      Kit::AddButton(bottom, "ApplyButton", {1.0f, -0.3f, 0}, {1.8f, 0.55f},
                     Kit::ButtonTint("buttonBlue-9slice"), &panel->applyButtonText);
  // A sheet as large as the panel, for a flash over the whole screen. It hangs under the box and
  // not under MainContainer, and at z -0.9 it lies in front of the other parts. It starts both
  // clear and inactive, so nothing shows until the script turns it on and gives it a colour.
  GameObject* flash = Child(box, "ResetBlink", {0, 0, -0.9f});
  auto* flashSprite = flash->AddComponent<platform::Sprite>();
  flashSprite->size = parts.size;
  flashSprite->showName = false;
  flashSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  flashSprite->color = platform::Color::Clear();
  flash->SetActive(false);
  panel->resetBlinkSprite = flashSprite;
  return root;
}

// Builds the small plate of one branch with its level, shared by the loadout rows and the import
// popup. The mask lies at z -0.08, in front of the level text at -0.05, so an inactive branch has
// its number shaded along with its plate.
SkillTreeLoadoutBranchItem* AddBranchItem(GameObject* parent, SkillTreeBranchType branch,
                                          platform::Vector3 at) {
  GameObject* go = Child(parent, std::string(EnumName(branch)), at);
  auto* item = go->AddComponent<SkillTreeLoadoutBranchItem>();
  item->branchType = branch;
  Kit::AddLook(go, "Tab", std::string(EnumName(branch)) + "Tab", {0, 0, 0}, {0.6f, 0.32f});
  item->levelText = Kit::AddText(go, "Level", {0, 0, -0.05f}, {0.6f, 0.3f}, 0.14f);
  GameObject* mask = Child(go, "InactiveMask", {0, 0, -0.08f});
  Kit::AddLook(mask, "Shade", std::string(EnumName(branch)) + "TabOff", {0, 0, 0}, {0.6f, 0.32f});
  item->inactiveMask = mask;
  return item;
}

// Builds the list of loadouts without its rows. The Slots node stays empty here and is handed over
// as scrollContent; the y of 2.5 is where a row at local height 0 will stand.
GameObject* BuildLoadoutsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreeLoadoutsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreeLoadoutsPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.8f, 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The frame places the description for a panel of its own choosing, so it is moved up here to
  // clear the room for the rows. The check covers a frame that was built without one.
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, 3.4f, -0.1f});
    d->label()->size = {5.4f, 0.5f};
  }
  panel->helpButton =
      Kit::AddButton(box, "HelpButton", {-2.5f, 3.95f, -0.1f}, {0.45f, 0.45f}, kGray);
  panel->scrollContent = Child(box, "Slots", {0, 2.5f, -0.1f});
  return root;
}

// Builds the rename dialog. It keeps the frame's default buttons, since the yes button doubles as
// the change button and its sprite is read at the end.
GameObject* BuildNameChangePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreeLoadoutSlotNameChangePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreeLoadoutSlotNameChangePanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, 1.3f, -0.1f});
    d->label()->size = {4.6f, 0.6f};
  }
  ZVInputFieldScript* input =
      PanelTemplates::AddInputField(box, "NameInput", {0, 0.35f, -0.1f}, false);
  // The field itself stops the typing at 30 characters; the counter label beside it has no part in
  // that limit.
  if (platform::InputField* field = input->InputField()) field->characterLimit = 30;
  panel->nameInput = input;
  panel->characterLimitInput =
      Kit::AddText(box, "Counter", {1.9f, -0.15f, -0.1f}, {0.9f, 0.3f}, 0.16f);
  panel->warningTextDescr = Kit::AddText(box, "Warning", {0, -0.55f, -0.1f}, {4.6f, 0.4f}, 0.15f);
  GameObject* error = Child(box, "Error", {0, -0.95f, -0.1f});
  panel->errorText = Kit::AddText(error, "Text", {0, 0, 0}, {4.6f, 0.3f}, 0.16f);
  // The message has an object of its own around it, so the script can show or hide the error as a
  // whole without clearing its text.
  panel->errorTextHolder = error;
  // Relies on the frame having made a yes button. Switching parts.yesButton off for this dialog
  // would leave the handle empty, and it is followed here without a check.
  panel->changeButtonSprite =
      panel->yesButton.Get()->gameObject()->GetComponent<platform::Sprite>();
  return root;
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreeLoadoutsHelpPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreeLoadoutsHelpPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Pointers to the panel's handles, so that the loop can fill in four separate fields. The order
  // of this list is the order of the texts on the screen, from top to bottom.
  Handle<RichTextLabel>* texts[] = {&panel->helpTextSaveInfoText, &panel->helpTextLoadInfoText,
                                    &panel->helpTextShareInfoText,
                                    &panel->helpTextEarnSlotsInfoText};
  // Puts the texts at 2.3, 1.1, -0.1 and -1.3. With a height of 1.1 and a step of 1.2 they stay
  // 0.1 apart, so a longer text needs a change to both.
  for (int i = 0; i < 4; ++i) {
    *texts[i] = Kit::AddText(box, "Help" + std::to_string(i),
                             {0, 2.3f - 1.2f * static_cast<float>(i), -0.1f}, {5.0f, 1.1f}, 0.16f);
  }
  return root;
}

// Builds the popup around one large text field. The no button is dropped and the yes button kept,
// as that is the one that copies the text.
GameObject* BuildExportPopup(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ExportSkillTreeBuildPopupPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ExportSkillTreeBuildPopupPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, 1.5f, -0.1f});
    d->label()->size = {4.8f, 0.6f};
  }
  // The field is 2.0 high and centred on the panel, with small type, because a share text can run
  // over several lines.
  panel->exportText =
      Kit::AddText(panel->panelGO.Get(), "ExportText", {0, 0, -0.1f}, {4.8f, 2.0f}, 0.13f);
  return root;
}

// Builds the popup that asks before a build is taken over, with both answers kept. From top to
// bottom: the question, the points, one plate per branch and the warnings.
GameObject* BuildImportPopup(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ImportSkillTreeBuildPopupPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ImportSkillTreeBuildPopupPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.4f, 5.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, 1.8f, -0.1f});
    d->label()->size = {5.0f, 0.6f};
  }
  panel->skillPointsText = Kit::AddText(box, "Points", {0, 1.1f, -0.1f}, {3, 0.35f}, 0.2f);
  GameObject* row = Child(box, "Branches", {0, 0.5f, -0.1f});
  // Places the plates from -1.7 to 1.7 in steps of 0.68, which keeps the row centred. The order on
  // the screen comes from kTabOrder; a plate knows its branch by its own branchType and not by its
  // position.
  for (size_t i = 0; i < std::size(kTabOrder); ++i) {
    panel->branchItems.emplace_back(
        AddBranchItem(row, kTabOrder[i], {-1.7f + 0.68f * static_cast<float>(i), 0, 0}));
  }
  GameObject* warnings = Child(box, "Warnings", {0, -0.5f, -0.1f});
  panel->warningTitleText = Kit::AddText(warnings, "Title", {0, 0.35f, 0}, {5.0f, 0.3f}, 0.18f);
  panel->warningMsgText = Kit::AddText(warnings, "Message", {0, -0.2f, 0}, {5.0f, 0.8f}, 0.14f);
  // The title and the message are both children of this node, so hiding the group for a build
  // without warnings takes the title away too.
  panel->warningGroup = warnings;
  return root;
}

// Builds the error popup with a single button, whose caption the factory sets. The other texts are
// empty here and are written when the panel wakes, which the deferral puts off until the handles
// below are set.
GameObject* BuildImportErrorPopup(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ImportSkillTreeBuildErrorPopupPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ImportSkillTreeBuildErrorPopupPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* d = panel->description.Get()) {
    // Moves the description below the warning title: the title is centred at 1.7 and the
    // description at 1.2, with the code example under both.
    d->transform()->SetLocalPosition({0, 1.2f, -0.1f});
    d->label()->size = {4.8f, 0.5f};
  }
  panel->warningTitle = Kit::AddText(box, "WarningTitle", {0, 1.7f, -0.1f}, {4.8f, 0.3f}, 0.18f);
  panel->codeExampleTitle =
      Kit::AddText(box, "CodeExampleTitle", {0, 0.5f, -0.1f}, {4.8f, 0.3f}, 0.16f);
  panel->codeExample = Kit::AddText(box, "CodeExample", {0, -0.4f, -0.1f}, {4.8f, 1.2f}, 0.13f);
  return root;
}

// Builds the screen that shows all six branches at once, in two rows of three, with the share and
// export buttons below.
GameObject* BuildOverviewPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreeOverviewPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreeOverviewPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->currentSkillPointsTexts =
      Kit::AddText(box, "Points", {0, 3.8f, -0.1f}, {5.4f, 0.35f}, 0.2f);
  auto& t = panel->branchLabelAndPointsText;
  // Must list the labels in the same order as kTabOrder, because the loop takes both by the same
  // index. Swapping two entries in one list alone would put a branch's text over another branch's
  // layout.
  Handle<RichTextLabel>* labels[] = {&t.redBranchText,  &t.orangeBranchText, &t.yellowBranchText,
                                     &t.blueBranchText, &t.greenBranchText,  &t.purpleBranchText};
  for (size_t i = 0; i < std::size(kTabOrder); ++i) {
    // The remainder picks the column and i < 3 picks the row. For i = 4, the green branch, the
    // remainder is 1, so x = 0 and y = -0.55, and its layout is centred 1.75 lower at -2.3.
    const float x = i % 3 == 0 ? -1.9f : i % 3 == 1 ? 0 : 1.9f;
    const float y = i < 3 ? 3.3f : -0.55f;
    *labels[i] = Kit::AddText(box, std::string(EnumName(kTabOrder[i])) + "Label", {x, y, -0.1f},
                              {1.8f, 0.3f}, 0.13f);
    GameObject* go =
        Child(box, std::string(EnumName(kTabOrder[i])) + "Layout", {x, y - 1.75f, -0.1f});
    auto* layout = go->AddComponent<SkillTreeLayout>();
    layout->skillBranch = kTabOrder[i];
    // The space the layout has for its slots. At a width of 1.8 and a column step of 1.9,
    // neighbouring branches stay 0.1 apart.
    layout->size = {1.8f, 3.1f};
  }
  platform::Button* share =
      Kit::AddButton(box, "ShareButton", {-1.2f, -4.0f, -0.1f}, {2, 0.6f}, kGray);
  // No caption handle was passed to AddButton, so the label is looked up among the button's
  // children.
  Kit::SetText(share->gameObject()->GetComponentInChildren<RichTextLabel>(), "Share");
  panel->clanBuildShareButton = share;
  platform::Sprite* offline = Kit::AddLook(share->gameObject(), "NoConnection", "noConnection",
                                           {0.8f, 0.2f, -0.1f}, {0.3f, 0.3f});
  // The icon is hidden by a clear colour and not by an inactive object, so showing it is a matter
  // of setting its colour.
  offline->color = platform::Color::Clear();
  panel->noConnectionIconBuildShareButton = offline;
  panel->shareButtonTooltipButton = share->gameObject()->AddComponent<TooltipButton>();
  panel->exportButton = Kit::AddButton(box, "ExportButton", {1.2f, -4.0f, -0.1f}, {2, 0.6f}, kGray,
                                       &panel->exportButtonText);
  return root;
}

// Builds the book: a column of talent buttons on the left and a page on the right that is left
// empty here and handed over as content.
GameObject* BuildBookPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SkillTreeBookPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SkillTreeBookPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 8.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The page starts at y = 3.4, so a height of 6.8 ends it at -3.4, the same distance from the
  // middle. Moving the page's top means changing this value with it.
  panel->pageHeight = 6.8f;
  GameObject* page = Child(box, "Page", {0.45f, 3.4f, -0.1f});
  panel->content = page;
  GameObject* column = Child(box, "Buttons", {-2.45f, 3.3f, -0.1f});
  for (int i = 0; i < kGridSlots; ++i) {
    GameObject* go =
        Child(column, "BookButton" + std::to_string(i), {0, -0.62f * static_cast<float>(i), 0});
    // The Button is added before the SkillTreeBookButton further down, so it is already on the
    // object when that script joins it.
    go->AddComponent<platform::Button>()->hitSize = {0.55f, 0.55f};
    Kit::AddLook(go, "icon", "None", {0, 0, 0}, {0.55f, 0.55f});
    // One button per grid slot, in slot order, 0.62 apart from top to bottom. The last one, number
    // 10, stands 6.2 below the first.
    panel->talentButtons.emplace_back(go->AddComponent<SkillTreeBookButton>());
  }
  // One ring serves the whole column. As a child of the column it can take over a button's local
  // height directly, and z -1 keeps it in front of the icons.
  GameObject* border = Child(column, "Highlight", {0, 0, -1});
  Kit::AddLook(border, "Ring", "talentSelected", {0, 0, 0}, {1.6f, 1.6f});
  panel->skilltreeBookBorder = border;
  return root;
}

// The talent a guide's tab shows: the one its build is named after.
TalentID GuideTabTalent(BuildGuideType type) {
  switch (type) {
    case BuildGuideType::HeavenlyStrike: return TalentID::HeavyStrikes;
    case BuildGuideType::Pet: return TalentID::PetDmg;
    case BuildGuideType::ClanShip: return TalentID::ClanShipDmg;
    case BuildGuideType::ShadowClone: return TalentID::CloneDmg;
    case BuildGuideType::Dagger: return TalentID::UltraDagger;
    case BuildGuideType::GoldGun: return TalentID::GoldGun;
    case BuildGuideType::RadeduvozeGold: return TalentID::MidasSkillBoost;
    case BuildGuideType::HeartOfGold: return TalentID::LovePotion;
    case BuildGuideType::FairyGold: return TalentID::FairyGold;
    // A guide type without a case of its own still gets a valid icon. The nine types that
    // BuildGuidePanel goes through all have a case above.
    default: return TalentID::TapDmg;
  }
}

// Builds one of a guide page's three sections: how much is collected, what is new, the reward
// button and a node for the cells. The sections differ in type, name and height alone, and the
// type stored in the script is what tells them apart later.
BuildGuideSectionScript* BuildGuideSection(GameObject* page, const char* name,
                                           BuildGuideSectionScript::BuildGuideSectionType type,
                                           float y) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(page, name, {0, y, -0.1f});
  auto* section = go->AddComponent<BuildGuideSectionScript>();
  section->buildGuideSection = type;
  section->collectedText = Kit::AddText(go, "Collected", {-1.6f, 0.45f, 0}, {2.2f, 0.3f}, 0.16f);
  section->newCollectedText = Kit::AddText(go, "New", {0, 0.45f, 0}, {1.6f, 0.3f}, 0.15f);
  platform::Button* collect = Kit::AddButton(go, "CollectButton", {1.9f, 0.45f, 0}, {1.4f, 0.55f},
                                             {0.2f, 0.6f, 0.25f, 1}, &section->rewardCollectText);
  if (RichTextLabel* caption = section->rewardCollectText.Get()) {
    // Lifts the caption above the middle of the button to make room for the reward amount, which
    // is placed at -0.13 on the same face.
    caption->transform()->SetLocalPosition({0, 0.12f, -0.1f});
  }
  section->rewardAmountText =
      Kit::AddText(collect->gameObject(), "Amount", {0, -0.13f, -0.1f}, {1.3f, 0.25f}, 0.14f);
  section->collectButton = collect;
  GameObject* fresh = Child(collect->gameObject(), "NewIcon", {0.6f, 0.25f, -0.1f});
  PanelKit::AddNotificationMark(fresh, {0, 0, 0}, 0.12f);
  section->newIconObj = fresh;
  // Stays empty here; the collection's cells belong under this node, which sits below the line of
  // texts and the button.
  section->collectionContentHolder = Child(go, "Cells", {0, -0.15f, 0});
  return section;
}

// Builds the guide book: a coloured frame, one page per guide and a row of tabs that switch
// between the pages. The running index ties a tab, its page and its shade together, while the
// colours are filed by the guide's type.
GameObject* BuildGuidePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BuildGuidePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<BuildGuidePanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->damageIcon1 =
      Kit::AddLook(box, "DamageIcon1", "talentSelected", {-2.5f, 4.1f, -0.1f}, {0.4f, 0.4f});
  panel->damageIcon2 =
      Kit::AddLook(box, "DamageIcon2", "talentSelected", {2.0f, 4.1f, -0.1f}, {0.4f, 0.4f});
  // Stands at the same place as the first damage icon, 0.01 in front of it, so it covers that icon
  // when both are shown.
  panel->goldIcon =
      Kit::AddLook(box, "GoldIcon", "talentBorder", {-2.5f, 4.1f, -0.11f}, {0.4f, 0.4f});
  // Four strips make up the gold border. 0 and 1 are the top and bottom edges at y 4.45 and -4.45,
  // 5.7 wide; 2 and 3 are the left and right edges at x -2.85 and 2.85, 8.9 high.
  for (int i = 0; i < 4; ++i) {
    panel->goldFrameBorderComponents.emplace_back(
        Kit::AddLook(box, ("GoldBorder" + std::to_string(i)).c_str(), "talentLink",
                     {i < 2 ? 0.0f : (i == 2 ? -2.85f : 2.85f),
                      i == 0 ? 4.45f : (i == 1 ? -4.45f : 0.0f), -0.05f},
                     i < 2 ? platform::Vector2{5.7f, 0.08f} : platform::Vector2{0.08f, 8.9f}));
  }
  // Adds one ornament to each group the panel declares, so the count follows the panel's array.
  // Group 0 stands at x = -2.55 and group 1 at -0.85.
  for (size_t group = 0; group < panel->flourishes.size(); ++group) {
    panel->flourishes[group].emplace_back(
        Kit::AddLook(box, ("Flourish" + std::to_string(group)).c_str(), "talentSelected",
                     {-2.55f + 1.7f * static_cast<float>(group), -4.2f, -0.1f}, {0.3f, 0.3f}));
  }
  GameObject* pages = Child(box, "Pages", {0, 0, 0});
  // One switcher for all the pages. The tabs' handlers are given a handle to it, so it has to
  // exist before the loop.
  auto* switcher = pages->AddComponent<PageSwitcher>();
  panel->pageSwitcher = switcher;
  int index = 0;
  for (BuildGuideType type :
       {BuildGuideType::HeavenlyStrike, BuildGuideType::Pet, BuildGuideType::ClanShip,
        BuildGuideType::ShadowClone, BuildGuideType::Dagger, BuildGuideType::GoldGun,
        BuildGuideType::RadeduvozeGold, BuildGuideType::HeartOfGold, BuildGuideType::FairyGold}) {
    const std::string name(EnumName(type));
    GameObject* page = Child(pages, name + "Page", {0, 0, 0});
    auto* group = page->AddComponent<BuildGuideGroupScript>();
    group->buildGuideType = type;
    // The picture's name is buildGuide followed by the enum name, and the tab's shade further down
    // uses the same one. Renaming a guide type therefore changes both lookups.
    Kit::AddLook(page, "Picture", "buildGuide" + name, {0, 2.55f, 0}, {2.0f, 1.2f});
    group->buildTitleText = Kit::AddText(page, "Title", {0, 1.75f, -0.1f}, {5.4f, 0.35f}, 0.24f);
    group->infoText = Kit::AddText(page, "Info", {0, 1.35f, -0.1f}, {5.4f, 0.4f}, 0.14f);
    // The sections start below the info line, so the first Reward button leaves it whole.
    group->equipmentSection = BuildGuideSection(
        page, "Equipment", BuildGuideSectionScript::BuildGuideSectionType::Equipment, 0.3f);
    group->talentSection = BuildGuideSection(
        page, "Talents", BuildGuideSectionScript::BuildGuideSectionType::Talent, -1.2f);
    group->artifactSection = BuildGuideSection(
        page, "Artifacts", BuildGuideSectionScript::BuildGuideSectionType::Artifact, -2.7f);
    // Pages are added in loop order, so this page's position equals index. The tab handlers rely
    // on that: skipping a page here without skipping the count would make later tabs open the
    // wrong guide.
    switcher->pages.emplace_back(page);
    // Each guide's colours, from its picture's hue.
    const float hue = static_cast<float>(index) / 9.0f;
    // The first guide has hue 0 and gets 0.5, 0.9, 0.8. The next two colours of its set are the
    // same numbers moved round, 0.9, 0.8, 0.5 and 0.8, 0.5, 0.9, so a set needs no table of its
    // own.
    const platform::Color base{0.5f + 0.5f * hue, 0.9f - 0.5f * hue, 0.4f + 0.4f * (1 - hue), 1};
    // Filed by the type's value less one, not by the loop index, so reordering the list above
    // leaves the colours findable. The values must start at 1: a type of 0 would turn into -1 and,
    // as size_t, into an index far out of range.
    panel->colorSets[static_cast<size_t>(static_cast<int>(type) - 1)] = {
        base, platform::Color{base.g, base.b, base.r, 1},
        platform::Color{base.b, base.r, base.g, 1}, platform::Color{1, 1 - 0.3f * hue, 0.8f, 1}};
    // A tab of the guide's colour shows the guide by its signature talent; the tabs of the
    // guides not shown are dimmed, as the tree's branch tabs are.
    const platform::Vector2 tabSize{0.58f, 0.45f};
    // The tabs run from -2.48 to 2.48 in steps of 0.62, which leaves 0.04 between faces 0.58 wide.
    // Another guide would need a smaller step or a new start to keep the row centred.
    platform::Button* tabButton =
        Kit::AddButton(box, name + "Tab", {-2.48f + 0.62f * static_cast<float>(index), 3.6f, -0.1f},
                       tabSize, base);
    Kit::AddLook(tabButton->gameObject(), "GuideIcon", EnumName(GuideTabTalent(type)),
                 {0, 0, -0.025f}, {0.36f, 0.36f});
    // Here the shade lies in front of the icon, at -0.03 against -0.025, so the icon darkens with
    // its tab.
    GameObject* dim = Child(tabButton->gameObject(), "Disabled", {0, 0, -0.03f});
    Kit::AddLook(dim, "Shade", "buildGuide" + name, {0, 0, 0}, tabSize)->color = {0, 0, 0, 0.55f};
    // Sets the state for the first page by hand, as the handler below acts only when a switch is
    // reported.
    dim->SetActive(index != 0);
    auto* tab = tabButton->gameObject()->AddComponent<BuildGuideTabScript>();
    tab->buildGuideType = type;
    GameObject* ping = Child(tabButton->gameObject(), "Ping", {0.22f, 0.17f, -0.1f});
    Kit::AddText(ping, "Text", {0, 0, 0}, {0.2f, 0.2f}, 0.14f)->SetText("!");
    tab->notificationTabPing = ping;
    // The handlers stay connected for good, so they hold handles and check them when called,
    // instead of raw pointers that could outlive their objects. The index is captured by value, so
    // the tab keeps its own number when the loop counts on.
    platform::Handle<PageSwitcher> target(switcher);
    tabButton->onClick.ConnectForever([target, index] {
      if (PageSwitcher* s = target.Get()) s->ActiveIndex(index);
    });
    platform::Handle<GameObject> shade(dim);
    switcher->OnPageSwitched.ConnectForever([target, shade, index] {
      const PageSwitcher* s = target.Get();
      // A switch reaches the handler of each tab, and each one decides for its own shade: it is
      // dimmed unless its index is the active one. No tab has to know which one was open before.
      if (GameObject* d = shade.Get(); d && s) d->SetActive(s->ActiveIndex() != index);
    });
    ++index;
  }
  return root;
}

// These constants do their work in their constructors during static initialization: each pairs a
// script's template path with its builder. Nothing refers to them by name afterwards, so a panel
// whose line is missing here still compiles but has no builder from this list.
const platform::TemplateRegistration kPanel(SkillTreePanelScript::kTemplatePath,
                                            BuildSkillTreePanel);
const platform::TemplateRegistration kLoadouts(SkillTreeLoadoutsPanel::kTemplatePath,
                                               BuildLoadoutsPanel);
const platform::TemplateRegistration kRename(SkillTreeLoadoutSlotNameChangePanel::kTemplatePath,
                                             BuildNameChangePanel);
const platform::TemplateRegistration kHelp(SkillTreeLoadoutsHelpPanel::kTemplatePath,
                                           BuildHelpPanel);
const platform::TemplateRegistration kExport(ExportSkillTreeBuildPopupPanelScript::kTemplatePath,
                                             BuildExportPopup);
const platform::TemplateRegistration kImport(ImportSkillTreeBuildPopupPanelScript::kTemplatePath,
                                             BuildImportPopup);
const platform::TemplateRegistration kImportError(
    ImportSkillTreeBuildErrorPopupPanelScript::kTemplatePath, BuildImportErrorPopup);
const platform::TemplateRegistration kOverview(SkillTreeOverviewPanelScript::kTemplatePath,
                                               BuildOverviewPanel);
const platform::TemplateRegistration kGuides(BuildGuidePanelScript::kTemplatePath, BuildGuidePanel);
const platform::TemplateRegistration kBook(SkillTreeBookPanelScript::kTemplatePath, BuildBookPanel);

}  // namespace

namespace SkillTreeTemplates {

// Builds one row of the loadouts list under the given parent. The index sets both the name and the
// height: row 2 is LoadoutSlot2 at y = -2.6. It adds a new row at each call and does not look for
// an existing one with that index.
SkillTreeLoadoutSlot* BuildLoadoutSlot(GameObject* parent, int index) {
  // The row wires its buttons when it wakes, once they exist.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "LoadoutSlot" + std::to_string(index),
                         {0, -1.3f * static_cast<float>(index), 0});
  auto* slot = go->AddComponent<SkillTreeLoadoutSlot>();
  slot->slotIdText = Kit::AddText(go, "SlotName", {-1.2f, 0.4f, 0}, {3, 0.3f}, 0.2f);
  slot->skillPointsText = Kit::AddText(go, "Points", {1.8f, 0.4f, 0}, {1.8f, 0.3f}, 0.18f);
  for (size_t i = 0; i < std::size(kTabOrder); ++i) {
    // The same plates and spacing as in the import popup, so a build looks alike in both places.
    slot->branchItems.emplace_back(
        AddBranchItem(go, kTabOrder[i], {-1.7f + 0.68f * static_cast<float>(i), 0, 0}));
  }
  const platform::Vector2 small{0.9f, 0.4f};
  // Rename, export and import have no caption handle; load and save hand theirs to the slot, so
  // the script can change those two texts.
  slot->nameChangeButton = Kit::AddButton(go, "Rename", {-2.1f, -0.45f, 0}, small, kGray);
  slot->exportButton = Kit::AddButton(go, "Export", {-1.15f, -0.45f, 0}, small, kGray);
  slot->importButton = Kit::AddButton(go, "Import", {-0.2f, -0.45f, 0}, small, kGray);
  slot->loadButton =
      Kit::AddButton(go, "Load", {0.9f, -0.45f, 0}, small, kGray, &slot->loadButtonText);
  slot->saveButton =
      Kit::AddButton(go, "Save", {2.0f, -0.45f, 0}, small, kGray, &slot->saveButtonText);
  return slot;
}

// Builds one talent cell for a layout. It is made at unit size in the layout's middle, so the
// caller has to place it. Unlike BuildLoadoutSlot it opens no defer scope, so an Awake that reads
// these fields would need one around the call.
SkillTreeSlot* BuildLayoutSlot(GameObject* layout) {
  GameObject* go = Child(layout, "SkillTreeSlot", {0, 0, -0.1f});
  auto* slot = go->AddComponent<SkillTreeSlot>();
  slot->borderImage = Kit::AddLook(go, "Border", "talentBorder", {0, 0, 0}, {1, 1});
  slot->mainIcon = Kit::AddLook(go, "Icon", "None", {0, 0, -0.01f}, {0.86f, 0.86f});
  slot->mainIconOverlay =
      Kit::AddLook(go, "Overlay", "talentSelected", {0, 0, -0.02f}, {0.86f, 0.86f});
  GameObject* plate = Child(go, "LevelPlate", {0, -0.35f, -0.03f});
  // The level text is a child of this plate, so hiding the plate hides the number with it.
  slot->textLevelBackground = plate;
  slot->levelText = Kit::AddText(plate, "Level", {0, 0, 0}, {0.6f, 0.3f}, 0.25f);
  return slot;
}

// Builds the line between two cells. It lies at z 0 while the cells are made at -0.1, so a line is
// covered where it runs under a cell. The look is added first, so the link script joins an object
// that already has its line.
DependencyLink* BuildLayoutLink(GameObject* layout) {
  GameObject* go = Child(layout, "DependencyLink", {0, 0, 0});
  Kit::AddLook(go, "Line", "talentLink", {0, 0, 0}, {1, 1});
  return go->AddComponent<DependencyLink>();
}

// Builds one talent's entry for the book page. All its parts hang below local y = 0, so the
// entry's origin is its top edge and entries can be stacked downwards.
SkillTreeBookItemScript* BuildBookEntry(GameObject* page) {
  GameObject* go = Child(page, "BookEntry", {0, 0, -0.1f});
  auto* entry = go->AddComponent<SkillTreeBookItemScript>();
  entry->icon = Kit::AddLook(go, "Icon", "None", {-1.9f, -0.3f, 0}, {0.5f, 0.5f});
  entry->titleText = Kit::AddText(go, "Title", {0.2f, -0.2f, 0}, {3.6f, 0.3f}, 0.22f);
  entry->subTitle = Kit::AddText(go, "Tier", {0.2f, -0.5f, 0}, {3.6f, 0.25f}, 0.15f);
  entry->displayLevel = Kit::AddText(go, "Level", {1.6f, -0.2f, 0}, {1.2f, 0.25f}, 0.15f);
  entry->divider = Kit::AddLook(go, "Divider", "talentLink", {0, -0.7f, 0}, {4.6f, 0.03f});
  // The body is 1.6 high and centred at -1.6, so it runs from -0.8 to -2.4 and starts just below
  // the divider at -0.7. A longer text needs a larger height and a lower centre to keep that upper
  // edge.
  entry->longDescText = Kit::AddText(go, "Body", {0, -1.6f, 0}, {4.6f, 1.6f}, 0.14f);
  return entry;
}

}  // namespace SkillTreeTemplates
