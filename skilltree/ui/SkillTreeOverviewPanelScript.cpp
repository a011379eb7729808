/*
 * Draws a skill tree as slots joined by lines, with point totals, and offers export and sharing
 * with the clan. The panel copies the given reader into a shared one and hands it to each
 * SkillTreeLayout below it; a layout passes it to its slots, which take level and colour from it.
 * A layout builds itself in the order slots, parents, grid, positions, links, because each step
 * uses the results before it. Sharing runs from a server time sync through a confirmation to the
 * clan post, and its callbacks hold handles because the panel may close in between.
 */
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "server/ServerAPI.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeHooks.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "skilltree/ui/SkillTreeTemplates.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace Kit = SkillTreeUiKit;

namespace {
constexpr const char* kLog = "skilltree";

// Scales the three colour channels and leaves alpha alone, so a dimmed part gets darker but not
// more transparent.
platform::Color Dimmed(platform::Color c, bool dim) {
  if (dim) {
    c.r *= SkillTreeSlot::dimFactor;
    c.g *= SkillTreeSlot::dimFactor;
    c.b *= SkillTreeSlot::dimFactor;
  }
  return c;
}
}  // namespace

// ---- slot --------------------------------------------------------------------------------------

void SkillTreeSlot::SetParent(SkillTreeSlot* parent) {
  // Keeps both directions of the relation in step: the slot leaves the old parent's list before it
  // joins the new one. Setting the same parent again returns early, which avoids a duplicate
  // entry; null just detaches the slot.
  if (parent == parent_.Get()) return;
  if (SkillTreeSlot* old = parent_.Get()) {
    std::erase_if(old->children,
                  [this](const platform::Handle<SkillTreeSlot>& c) { return c.Get() == this; });
  }
  parent_ = parent;
  // The position in this list later decides the slot's column, so the order in which parents are
  // set matters.
  if (parent) parent->children.emplace_back(this);
}

// A talent with id None leaves the slot as it was. The talent and reader must be stored before
// FormatSlot, which looks the level up with both.
void SkillTreeSlot::InitSkillSlot(const Talent& t, std::shared_ptr<const SkillTreeStringReader> r) {
  if (t.thisID == TalentID::None) return;
  gameObject()->SetName("Skill Tree Slot: " + std::string(EnumName(t.thisID)));
  talent = t;
  Kit::SetLook(mainIcon.Get(), EnumName(t.thisID));
  reader = std::move(r);
  FormatSlot();
}

// Without a reader each talent counts as level 0, so the slot is drawn as locked.
int SkillTreeSlot::GetTalentLevel() const {
  return reader ? reader->GetTalentLevel(talent.thisID) : 0;
}

void SkillTreeSlot::FormatSlot() {
  if (talent.thisID == TalentID::None) return;
  const int level = GetTalentLevel();
  const platform::Color colour = SkillTreeController::GetColor(GetTalentBranch(), false, 1);
  if (RichTextLabel* t = levelText.Get()) t->SetText(level < 1 ? " " : std::to_string(level));
  Kit::Show(textLevelBackground, level > 0);
  // A learned talent gets a white icon under a half transparent tint of the branch colour. At
  // level 0 the icon takes the locked colour, the tint is cleared and the border is dimmed.
  if (level != 0) {
    if (platform::Sprite* icon = mainIcon.Get()) icon->color = platform::Color::White();
    if (platform::Sprite* overlay = mainIconOverlay.Get())
      overlay->color = {colour.r, colour.g, colour.b, 0.5f};
  } else {
    if (platform::Sprite* icon = mainIcon.Get()) icon->color = SkillTreeController::lockedColor;
    if (platform::Sprite* overlay = mainIconOverlay.Get())
      overlay->color = platform::Color::Clear();
  }
  if (platform::Sprite* border = borderImage.Get()) border->color = Dimmed(colour, level == 0);
}

void SkillTreeSlot::UpdateFormatReader(std::shared_ptr<const SkillTreeStringReader> r) {
  reader = std::move(r);
  FormatSlot();
}

// ---- link --------------------------------------------------------------------------------------

void DependencyLink::Init(SkillTreeSlot* child) {
  childSkill = child;
  RecolorBranch();
}

void DependencyLink::RecolorBranch() {
  const SkillTreeSlot* child = childSkill.Get();
  // The argument true includes inactive objects in the search, so a hidden link can be coloured
  // too.
  platform::Sprite* sprite = gameObject()->GetComponentInChildren<platform::Sprite>(true);
  if (!child || !sprite) return;
  sprite->color = Dimmed(SkillTreeController::GetColor(child->GetTalentBranch(), false, 1),
                         child->GetTalentLevel() == 0);
}

// ---- layout ------------------------------------------------------------------------------------

void SkillTreeLayout::Start() {
  PopulateTree();
}

SkillTreeSlot* SkillTreeLayout::SlotOf(TalentID id) const {
  for (const auto& slot : childSlots) {
    if (SkillTreeSlot* s = slot.Get(); s && s->talent.thisID == id) return s;
  }
  return nullptr;
}

// Links being replaced may still be among the children, because PopulateTalentLinks removes them
// with Destroy; the pending check leaves those out.
std::vector<DependencyLink*> SkillTreeLayout::Links() const {
  std::vector<DependencyLink*> links;
  for (platform::Transform* child : transform()->children()) {
    auto* link = child->gameObject()->GetComponent<DependencyLink>();
    if (link && !child->gameObject()->IsDestroyPending()) links.push_back(link);
  }
  return links;
}

// Rebuilds the whole branch from the model's talent list. Old slots are removed first, so calling
// it again doesn't leave duplicates, and a missing model or an empty list ends in a logged error.
void SkillTreeLayout::PopulateTree() {
  populated_ = true;
  SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) {
    platform::LogError(kLog, "No model instance found!");
    return;
  }
  const std::vector<Talent>* list = model->GetTalentList(skillBranch);
  // Works on a copy of the child list, since destroying a child at once changes the original
  // during the walk.
  std::vector<platform::Transform*> kids = transform()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if ((*it)->gameObject()->GetComponent<SkillTreeSlot>())
      platform::GameObject::DestroyImmediate((*it)->gameObject());
  }
  childSlots.clear();
  rootSlot = {};
  if (!list || list->empty()) {
    platform::LogError(kLog, "Talent list from SkillTreeModel.instance is null or empty");
    return;
  }
  // A reader given through SetReader before Start is kept. Otherwise the layout falls back on the
  // player's own tree from the model.
  if (!reader)
    reader = std::make_shared<SkillTreeStringReader>(model->GenerateSkillTreeString(), false);
  for (const Talent& talent : *list) {
    if (talent.thisID == TalentID::None || talent.skillTreeBranchType != skillBranch) continue;
    SkillTreeSlot* slot = SkillTreeTemplates::BuildLayoutSlot(gameObject());
    if (!slot) continue;
    childSlots.emplace_back(slot);
    slot->InitSkillSlot(talent, reader);
    // The talent without a requirement is the root. If the list has several, the last one wins.
    if (talent.requirement == TalentID::None) rootSlot = slot;
  }
  // Parents are set in a second pass because a talent may stand in the list before the one it
  // requires.
  for (const auto& handle : childSlots) {
    SkillTreeSlot* slot = handle.Get();
    if (!slot || slot->talent.requirement == TalentID::None) continue;
    if (SkillTreeSlot* parent = SlotOf(slot->talent.requirement)) slot->SetParent(parent);
  }
  SkillTreeSlot* root = rootSlot.Get();
  if (!root) return;
  // AssignSlotsToGrid needs maxX for its columns, and RepositionElements needs the finished grid
  // with maxY, so these three calls can't be swapped.
  GetMaxSlots();
  AssignSlotsToGrid(root);
  RepositionElements();
}

// Works before and after the slots exist: with none yet, the reader is simply kept for
// PopulateTree.
void SkillTreeLayout::SetReader(std::shared_ptr<const SkillTreeStringReader> r) {
  reader = std::move(r);
  for (const auto& slot : childSlots) {
    if (SkillTreeSlot* s = slot.Get()) s->UpdateFormatReader(reader);
  }
}

// The grid is as wide as the largest group of children under one parent, and at least 1, which
// also keeps the divisions by maxX valid.
void SkillTreeLayout::GetMaxSlots() {
  maxX = 1;
  for (const auto& slot : childSlots) {
    if (const SkillTreeSlot* s = slot.Get())
      maxX = std::max(maxX, static_cast<int>(s->children.size()));
  }
}

// Walks the tree from the root down. A child's place depends on its parent's x and y, so the
// parent must be done before the recursion.
void SkillTreeLayout::AssignSlotsToGrid(SkillTreeSlot* slot) {
  if (!slot) return;
  const SkillTreeSlot* parent = slot->Parent();
  if (!parent) {
    // The root takes the middle column: with maxX 3 that is 3 / 2 = 1.
    slot->x = maxX / 2;
    slot->y = 0;
  } else {
    const int n = static_cast<int>(parent->children.size());
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if (parent->children[static_cast<size_t>(i)].Get() == slot) k = i;
    }
    // An only child stays under its parent, a full group fills columns 0, 1, 2, and a smaller
    // group takes every second one. With maxX 3, two children go to columns 0 and 2, leaving the
    // middle free.
    slot->x = n == 1 ? parent->x : n == maxX ? k : 2 * k;
    slot->y = parent->y + 1;
    // Rows count from 0, so a child in row parent->y + 1 needs parent->y + 2 rows: one under the
    // root makes maxY at least 2.
    maxY = std::max(maxY, parent->y + 2);
  }
  // Loops over a copy of the handles, so the recursion doesn't depend on the original list staying
  // unchanged.
  for (const auto& child : std::vector<platform::Handle<SkillTreeSlot>>(slot->children)) {
    AssignSlotsToGrid(child.Get());
  }
}

// Gives the centre of a cell, with the origin in the middle of the area and row 0 at the top. For
// width 6 and maxX 3, columns 0, 1 and 2 lie at 1 - 3 = -2, 3 - 3 = 0 and 5 - 3 = 2.
platform::Vector3 SkillTreeLayout::GetGridPosition(int column, int row) const {
  const float w = size.x, h = size.y;
  return {w / (2.0f * static_cast<float>(maxX)) * static_cast<float>(2 * column + 1) - w / 2,
          h / 2 - h / (2.0f * static_cast<float>(maxY)) * static_cast<float>(2 * row + 1), -0.1f};
}

// Slots are square, so the tighter direction decides. Width 6 over 3 columns and height 4 over 4
// rows with spacing 0.2 give min(1.8, 0.8) = 0.8.
float SkillTreeLayout::GetSizeOfSlots() const {
  return std::min(size.x / static_cast<float>(maxX) - spacing.x,
                  size.y / static_cast<float>(maxY) - spacing.y);
}

void SkillTreeLayout::RepositionElements() {
  // The floor keeps the scale positive when the spacing is larger than a cell.
  const float edge = std::max(GetSizeOfSlots(), 0.05f);
  for (const auto& handle : childSlots) {
    SkillTreeSlot* slot = handle.Get();
    if (!slot) continue;
    slot->transform()->SetLocalPosition(GetGridPosition(slot->x, slot->y));
    // The slot's parts are drawn one unit across.
    slot->transform()->SetLocalScale({edge, edge, 1});
  }
  // Links come last because they're measured from the slots' new positions.
  PopulateTalentLinks();
}

void SkillTreeLayout::SetSize(platform::Vector2 newSize) {
  const bool changed = newSize.x != size.x || newSize.y != size.y;
  size = newSize;
  // Before the tree is built there is nothing to place; the size is kept and used when
  // PopulateTree gets to the positions.
  if (changed && rootSlot.Get()) RepositionElements();
}

void SkillTreeLayout::PopulateTalentLinks() {
  std::vector<platform::Transform*> kids = transform()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if ((*it)->gameObject()->GetComponent<DependencyLink>())
      platform::GameObject::Destroy((*it)->gameObject());
  }
  for (const auto& handle : childSlots) {
    SkillTreeSlot* slot = handle.Get();
    if (slot && slot->Parent()) CreateBranchesBetweenSlots(slot, slot->Parent());
  }
}

// Joins parent and child with an elbow: a horizontal bar at the parent's height, then a vertical
// bar in the child's column. Slots in the same column need just the vertical one. The arguments
// may come in either order, but two slots that aren't parent and child are logged and get no link.
void SkillTreeLayout::CreateBranchesBetweenSlots(SkillTreeSlot* a, SkillTreeSlot* b) {
  SkillTreeSlot* lower = nullptr;
  SkillTreeSlot* upper = nullptr;
  if (a && b && a->Parent() == b) {
    lower = a;
    upper = b;
  } else if (a && b && b->Parent() == a) {
    lower = b;
    upper = a;
  } else {
    platform::LogError(
        kLog,
        "CreateBranchesBetweenSlots used incorrectly.  Should go between a parent and child.");
    return;
  }
  const platform::Vector3 up = upper->transform()->localPosition();
  const platform::Vector3 low = lower->transform()->localPosition();
  const float thickness = talentLinkThickness * 0.25f;
  if (upper->x != lower->x) {
    DependencyLink* link = SkillTreeTemplates::BuildLayoutLink(gameObject());
    link->transform()->SetLocalPosition({(up.x + low.x) / 2, up.y, up.z + 0.05f});
    // Half a thickness is added to the length so the bars meet at the corner. From x 0 to x 2 with
    // thickness 0.1, the bar is centred at 1 and 2.05 long.
    link->transform()->SetLocalScale({std::abs(low.x - up.x) + thickness / 2, thickness, 1});
    // Both bars belong to the lower slot, so they light up or dim with the child's level and not
    // the parent's.
    link->Init(lower);
  }
  if (upper->y != lower->y) {
    DependencyLink* link = SkillTreeTemplates::BuildLayoutLink(gameObject());
    link->transform()->SetLocalPosition({low.x, (low.y + up.y) / 2, low.z + 0.05f});
    link->transform()->SetLocalScale({thickness, std::abs(low.y - up.y) + thickness / 2, 1});
    link->Init(lower);
  }
}

// ---- overview panel ----------------------------------------------------------------------------

void SkillTreeOverviewPanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = clanBuildShareButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ClanBuildShareButtonPressed(); }));
  }
  if (platform::Button* b = exportButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ExportButtonPressed(); }));
  }
  // The handler asks the hooks for the current membership when the event fires, so nothing stale
  // is captured.
  connections_.push_back(SkillTreeHooks::Get().connectClanChanged(
      [this] { ClanChangedHandler(SkillTreeHooks::Get().isInClan()); }));
}

void SkillTreeOverviewPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
}

// The reader is copied into shared ownership, so the caller's may go away. It and the name are set
// before the texts are written, and the clan state before the share button is styled.
void SkillTreeOverviewPanelScript::Init(const SkillTreeStringReader& r, const std::string& userName,
                                        bool canShare) {
  reader = std::make_shared<SkillTreeStringReader>(r);
  usernameString = userName;
  SkillPointDisplayUpdate();
  isShareable = canShare;
  UpdateLanguage(LocalizationModel::currentLanguage);
  // Inactive layouts are included, so a hidden branch doesn't keep another reader's levels.
  for (SkillTreeLayout* layout : gameObject()->GetComponentsInChildren<SkillTreeLayout>(true)) {
    layout->SetReader(reader);
  }
  myClan = SkillTreeHooks::Get().isInClan();
  if (TooltipButton* tip = shareButtonTooltipButton.Get()) {
    tip->Init("SHARE_BUILD_BUTTON_TOOLTIP_TITLE", "SHARE_BUILD_BUTTON_TOOLTIP_DESC");
  }
  UpdateShareButtonVisuals();
}

void SkillTreeOverviewPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("SKILL_OVERVIEW");
  Kit::SetText(exportButtonText, "<sprite name=export_icon> " + Kit::L("EXPORT"));
  SkillPointDisplayUpdate();
  UpdateBranchPoints();
}

// A non-empty user name means another player's tree, or at least a named one, and shows just the
// points used. Otherwise the text gives unspent and earned points: 120 earned and 45 spent read
// "75 / 120".
void SkillTreeOverviewPanelScript::SkillPointDisplayUpdate() {
  const int spent = reader ? reader->GetTotalPointsSpent() : 0;
  if (!usernameString.empty()) {
    // The poster's name is shown exactly as they wrote it.
    Kit::SetText(currentSkillPointsTexts,
                 Kit::Verbatim(usernameString) + ": " +
                     LocalizationModel::GetLocalizedStringFormat(
                         "SKILL_TREE_POINT_USED",
                         "<color='#FFFFFFFF'>" + std::to_string(spent) + "</color>"));
    return;
  }
  const int earned = reader ? reader->GetPlayerSkillPoints() : 0;
  Kit::SetText(currentSkillPointsTexts, LocalizationModel::GetLocalizedStringFormat(
                                            "SKILL_TREE_POINT_AVAILABLE",
                                            "<color='#FFFFFFFF'>" + std::to_string(earned - spent) +
                                                " / " + std::to_string(earned) + "</color>"));
}

void SkillTreeOverviewPanelScript::UpdateBranchPoints() {
  const SkillBranchTexts& t = branchLabelAndPointsText;
  UpdateBranchText(t.redBranchText, SkillTreeBranchType::BranchRed);
  UpdateBranchText(t.orangeBranchText, SkillTreeBranchType::BranchOrange);
  UpdateBranchText(t.yellowBranchText, SkillTreeBranchType::BranchYellow);
  UpdateBranchText(t.blueBranchText, SkillTreeBranchType::BranchBlue);
  UpdateBranchText(t.greenBranchText, SkillTreeBranchType::BranchGreen);
  UpdateBranchText(t.purpleBranchText, SkillTreeBranchType::BranchPurple);
}

void SkillTreeOverviewPanelScript::UpdateBranchText(const platform::Handle<RichTextLabel>& text,
                                                    SkillTreeBranchType branch) {
  RichTextLabel* label = text.Get();
  if (!label || branch == SkillTreeBranchType::None) return;
  // The label's base colour is the branch colour; the number inside is wrapped in its own white
  // tag so it stands out.
  label->label()->color = SkillTreeController::GetColor(branch, false, 1);
  const int points = reader ? reader->GetPointsSpentInBranch(branch) : 0;
  label->SetText(LocalizationModel::GetLocalizedStringFormat(
      "SKILLTREE_POINTS_REQUIRED", Kit::BranchName(branch),
      std::string(ZVConst::COLORHEX_WHITE) + std::to_string(points) + "</color>"));
}

// A build that can't be shared hides the button altogether. Outside a clan the button stays
// visible in its disabled look and the tooltip is switched on instead; ClanBuildShareButtonPressed
// then returns at once.
void SkillTreeOverviewPanelScript::UpdateShareButtonVisuals() {
  platform::Button* button = clanBuildShareButton.Get();
  if (button) button->gameObject()->SetActive(isShareable);
  clanBuildShareSprite = myClan ? "buttonBlue-9slice" : "buttonDisable-9slice";
  Kit::StyleButton(button, clanBuildShareSprite, true);
  if (TooltipButton* tip = shareButtonTooltipButton.Get()) tip->IsEnabled(!myClan);
}

void SkillTreeOverviewPanelScript::ClanChangedHandler(bool inClan) {
  myClan = inClan;
  UpdateShareButtonVisuals();
}

void SkillTreeOverviewPanelScript::ClanBuildShareButtonPressed() {
  if (!myClan) return;
  Kit::PlayTap();
  ZVTime* clock = ZVTime::instance();
  platform::Handle<SkillTreeOverviewPanelScript> self(this);
  // Shows the no-connection icon and fades it out over a second. It serves both a missing clock
  // and the last callback of the time sync, so it looks the panel up through the handle.
  auto offline = [self] {
    SkillTreeOverviewPanelScript* panel = self.Get();
    if (!panel) return;
    if (platform::Sprite* mark = panel->noConnectionIconBuildShareButton.Get()) {
      mark->gameObject()->SetActive(true);
      mark->color = platform::Color::White();
      // The icon is a parameter and not a capture: a coroutine copies its parameters into its
      // frame, whereas captures live in the lambda object, which is gone after this statement.
      panel->StartRoutine([](platform::Handle<platform::Sprite> icon) -> platform::Routine {
        for (float t = 0; t < 1; t += platform::Time::deltaTime()) {
          // All four channels fall together, so at t = 0.25 each is 0.75. The icon is looked up
          // again each frame because it may be destroyed during the fade.
          if (platform::Sprite* s = icon.Get()) s->color = {1 - t, 1 - t, 1 - t, 1 - t};
          co_await platform::NextFrame{};
        }
        if (platform::Sprite* s = icon.Get()) s->color = platform::Color::Clear();
      }(platform::Handle<platform::Sprite>(mark)));
    }
  };
  if (!clock) {
    offline();
    return;
  }
  clock->SyncServerTime(
      true,
      [self](const DateTime&) {
        // The panel may have closed while the time sync ran, in which case no confirmation
        // appears.
        PanelModel* panels = PanelModel::instance();
        if (!self.Get() || !panels) return;
        panels->CreateConfirmationPanel(
            "CLAN_CHAT_SHARE_BUILD_CONFIRMATION_TITLE", "CLAN_CHAT_SHARE_BUILD_CONFIRMATION_DESC",
            [self](PanelScript*) {
              SkillTreeOverviewPanelScript* panel = self.Get();
              const SkillTreeModel* model = SkillTreeModel::instance();
              if (!panel || !model) return;
              Kit::PlayTap();
              // Always the player's own applied build, whatever the screen shows.
              panel->ClanShareSkillTree(model->GenerateSkillTreeString(), kBuildShareMessageType);
            });
      },
      offline);
}

// Blocks the screen for the length of the request, with the server's request timeout as its limit,
// then reports the outcome in an alert.
void SkillTreeOverviewPanelScript::ClanShareSkillTree(const std::string& message, int messageType) {
  const int block =
      ScreenBlocker::Add(static_cast<float>(ServerAPI::RequestTimeoutSeconds()), true, 0.5f);
  // Stored before the post, so that a reply arriving within the call still leaves blockerId at -1.
  // The callback uses its own copy of the id and doesn't need the panel to remove the block.
  blockerId = block;
  platform::Handle<SkillTreeOverviewPanelScript> self(this);
  SkillTreeHooks::Get().postClanMessage(message, messageType, [self, block](bool success) {
    // The block goes even when the screen went meanwhile.
    ScreenBlocker::Remove(block);
    SkillTreeOverviewPanelScript* panel = self.Get();
    // A panel that is gone or being closed gets no alert, whether the post worked or not.
    if (!panel || panel->markForDestroy) return;
    panel->blockerId = -1;
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel(
          success ? "BUILD_SHARED_SUCCESSFUL_TITLE" : "ERROR_HEADER",
          success ? "BUILD_SHARED_SUCCESSFUL_DESC" : "CLAN_CHAT_FAILED_MESSAGE_SEND");
    }
  });
}

// Exports the tree on display by turning the reader into a build first, unlike sharing, which
// sends the player's own.
void SkillTreeOverviewPanelScript::ExportButtonPressed() {
  if (!reader) return;
  PanelFactory::CreateExportSkillTreeBuildPopupPanel(
      SkillTreeLevelBuild::FromReader(*reader).GetSkillTreeLevelBuildJSONString());
}

SkillTreeOverviewPanelScript* PanelFactory::CreateSkillTreeOverviewPanel(
    const SkillTreeStringReader& reader, const std::string& userName, bool shareable) {
  return Open<SkillTreeOverviewPanelScript>(
      {.path = SkillTreeOverviewPanelScript::kTemplatePath, .offset = {0, 0.63f}},
      [&](SkillTreeOverviewPanelScript& panel) { panel.Init(reader, userName, shareable); });
}
