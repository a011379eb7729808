/*
 * Runs the raid research tree, where the player stages levels on nodes and then commits them all
 * in one request. Start builds the nodes from RaidCardResearchModel row by row, then the paths
 * between them, and the first Update places the paths and scrolls to the selected node. Plus and
 * minus change only the panel's staged levels and the points set aside for them; the model is
 * asked to change anything only after Apply is confirmed. What is shown is the committed level
 * plus the staged one, and Refresh redraws nodes, paths, texts and buttons from those two. While a
 * commit is under way, staging, reverting and applying are blocked.
 */
#include "raid/cards/ui/RaidCardResearchPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Handle;
using PanelKit::L;

// The research art: the node slots, rings, selection rings, paths and bonus icons.
constexpr const char* kResearchArt = "GorakCardCollection";
constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};
constexpr platform::Color kDisabledTint{0.35f, 0.35f, 0.42f, 1};
constexpr float kNodeSize = 0.72f;
// The view reaches from 3.15 down to 3.15 - 5.0 = -1.85, just above the selected research's texts,
// which begin near -2.0. A taller view would run into them.
constexpr float kViewTop = 3.15f;
constexpr float kViewHeight = 5.0f;
constexpr float kViewWidth = 5.3f;
// Room above the top row inside the clipped area. The selection ring reaches 0.72 * 1.2 / 2 =
// 0.432 from a node's centre, so 0.55 keeps it from being cut. The content's height and the scroll
// target count this margin too.
constexpr float kTreeTopMargin = 0.55f;

// Can be null; callers check before use.
RaidCardResearchModel* Research() { return RaidCardResearchModel::instance(); }

void SetSprite(const Handle<platform::Sprite>& sprite, const std::string& frame) {
  if (platform::Sprite* s = sprite.Get()) s->SetSprite(platform::SpriteCollection::Get(kResearchArt), frame);
}

// A new object starts on its own, so the parent's layer is copied to it to be drawn along with the
// rest. The z offset stacks the parts of one node or path.
platform::Sprite* Part(GameObject* parent, const char* name, const char* frame, float z, platform::Vector2 size) {
  GameObject* child = GameObject::Create(name, parent);
  child->SetLayer(parent->layer());
  child->transform()->SetLocalPosition({0, 0, z});
  platform::Sprite* sprite = ScreenKit::Box(child, kResearchArt, frame, size, platform::Color::White());
  sprite->showName = false;
  return sprite;
}

platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                            const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  PanelTemplates::FitCaption(go);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// Sets the tap state, the face colour and the caption together so that they can't disagree. The
// caption is written from its plain form each time, so grey tags don't pile up. A missing button
// is passed over.
void SetUsable(platform::Button* button, const char* caption, bool usable) {
  if (!button) return;
  button->interactable = usable;
  if (auto* face = button->gameObject()->GetComponent<platform::Sprite>()) face->SetColor(usable ? kButtonTint : kDisabledTint);
  if (auto* t = button->gameObject()->GetComponentInChildren<RichTextLabel>())
    t->SetText(usable ? std::string(caption) : std::string("<#8C8C8C>") + caption + "</color>");
}

RaidCardResearchNode* BuildNode(GameObject* parent, platform::Vector3 at) {
  // The node's Awake connects to selectionButton, which is made near the end of this function.
  // Without the deferral it would run at AddComponent, find no button, and the node would never
  // answer a tap.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("ResearchNode", parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* node = go->AddComponent<RaidCardResearchNode>();
  GameObject* display = GameObject::Create("Display", go);
  display->SetLayer(go->layer());
  node->displayHolder = display;
  GameObject* highlight = GameObject::Create("SelectionHighlight", display);
  highlight->SetLayer(go->layer());
  highlight->transform()->SetLocalPosition({0, 0, 0.005f});
  node->selectionHighlight = highlight;
  node->selectionRing = Part(highlight, "SelectionRing", "Research_SelectionRing1", 0, {kNodeSize * 1.2f, kNodeSize * 1.2f});
  node->selectionRing.Get()->SetColor({1, 0.9f, 0.35f, 1});
  // Starts hidden, because the highlight's active flag is also what IsSelected reads.
  highlight->SetActive(false);
  node->slot = Part(display, "Slot", "Research_BonusSlotUndiscovered", 0, {kNodeSize, kNodeSize});
  // The pending ring lies behind the committed one and is filled to committed plus staged, so just
  // the staged share shows past it.
  node->pendingFill = Part(display, "PendingFill", "Research_RingPendingFill", -0.005f, {kNodeSize, kNodeSize});
  node->fill = Part(display, "Fill", "Research_RingFill", -0.01f, {kNodeSize, kNodeSize});
  // Both rings fill clockwise or not as one, from the top, and start empty until RefreshUI gives
  // them their shares.
  for (const Handle<platform::Sprite>* ring : {&node->pendingFill, &node->fill}) {
    platform::Sprite* s = ring->Get();
    s->type = platform::SpriteType::Filled;
    s->fillMethod = platform::FillMethod::Radial360;
    s->fillOrigin = platform::FillOrigin::Top;
    s->fillAmount = 0;
  }
  node->icon = Part(display, "Icon", "Artifact-BoostIconGray", -0.015f, {kNodeSize * 0.42f, kNodeSize * 0.42f});
  node->icon.Get()->transform()->SetLocalPosition({0, 0.06f, -0.015f});
  node->levelText = PanelKit::AddText(display, "Level", {0, -0.2f, -0.02f}, {0.56f, 0.18f}, 0.11f);
  node->selectionButton = ScreenKit::HitArea(go, {kNodeSize, kNodeSize}, {0, 0});
  // A clear sheet drawn with the panel lets the node take its tap over the scrolling area.
  ScreenKit::Box(node->selectionButton.Get()->gameObject(), "UICollection", "white", {kNodeSize, kNodeSize}, {0, 0, 0, 0})
      ->showName = false;
  PanelTemplates::DrawWithPanel(go);
  return node;
}

RaidCardResearchPath* BuildPath(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("ResearchPath", parent);
  go->SetLayer(parent->layer());
  auto* path = go->AddComponent<RaidCardResearchPath>();
  // The three strips are made with no length, as the ends aren't known yet; LayOutPaths connects
  // them to the nodes later. The committed fill lies over the pending one, and that over the
  // background.
  path->pathBG = Part(go, "PathBG", "Research_PathBG", 0, {0.12f, 0});
  path->pathPendingFill = Part(go, "PathPendingFill", "Research_PathPendingFill", -0.002f, {0.12f, 0});
  path->pathFill = Part(go, "PathFill", "Research_PathFill", -0.004f, {0.12f, 0});
  path->SetShowFillPath(false);
  path->SetShowPendingFillPath(false);
  PanelTemplates::DrawWithPanel(go);
  return path;
}

// Creates the fixed parts of the screen and fills the panel's handles. The tree itself is left
// empty here, because InitLayout builds it from the model.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidCardResearchPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidCardResearchPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  // The corner's close button closes it.
  parts.noButton = false;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->researchPanelInfoHeaderText = PanelKit::AddText(box, "Header", {-1.25f, 3.5f, -0.1f}, {2.9f, 0.3f}, 0.11f);
  panel->researchCurrencyText = PanelKit::AddText(box, "Points", {0.75f, 3.5f, -0.1f}, {1.0f, 0.32f}, 0.15f);
  panel->statsButton = AddButton(box, "Stats", {2.0f, 3.5f, -0.1f}, {1.3f, 0.4f}, L("STATS"));
  // The tree on a dark backdrop, scrolled by a drag, clipped to its area.
  GameObject* backdrop = PanelKit::AddGroup(box, "BrickBG", {0, kViewTop - kViewHeight / 2, -0.02f});
  ScreenKit::Box(backdrop, "UICollection", "white", {kViewWidth, kViewHeight}, {0.13f, 0.11f, 0.17f, 1});
  PanelKit::ScrollList scroll = PanelKit::AddVerticalScrollList(box, "ScrollCanvas",
                                                                {0, kViewTop - kViewHeight / 2, -0.05f},
                                                                {kViewWidth, kViewHeight});
  panel->contentRect = scroll.contentRect;
  GameObject* paths = GameObject::Create("NodeTreePathHolder", scroll.content);
  paths->SetLayer(box->layer());
  // Further back than the node holder, so the nodes cover the ends of the paths.
  paths->transform()->SetLocalPosition({0, 0, -0.02f});
  panel->nodeTreePathHolder = paths;
  GameObject* tree = GameObject::Create("NodeTreeHolder", scroll.content);
  tree->SetLayer(box->layer());
  // The tree starts a margin lower than the path holder. That does no harm to the paths, since
  // LayOutPaths takes the nodes' position() and not their local one.
  tree->transform()->SetLocalPosition({0, -kTreeTopMargin, -0.05f});
  panel->nodeTreeHolder = tree;
  // The selected research: its bonus, the next level's amount, what it does, its level.
  panel->selectionBonusName = PanelKit::AddText(box, "BonusName", {0, -2.15f, -0.1f}, {5.2f, 0.3f}, 0.17f);
  panel->selectionBonusAmount = PanelKit::AddText(box, "BonusAmount", {0, -2.45f, -0.1f}, {5.2f, 0.28f}, 0.14f);
  panel->selectionBonusInfo = PanelKit::AddText(box, "BonusInfo", {0, -2.75f, -0.1f}, {5.2f, 0.3f}, 0.11f);
  panel->decrementButton = AddButton(box, "Decrement", {-0.6f, -3.2f, -0.1f}, {0.8f, 0.46f}, "-");
  panel->incrementButton = AddButton(box, "Increment", {0.6f, -3.2f, -0.1f}, {0.8f, 0.46f}, "+");
  panel->selectionLevelText = PanelKit::AddText(box, "Level", {1.95f, -3.2f, -0.1f}, {1.3f, 0.3f}, 0.13f);
  panel->applyResearchPointsInfoText = PanelKit::AddText(box, "CostPerLevel", {-1.95f, -3.2f, -0.1f}, {1.4f, 0.3f}, 0.1f);
  panel->helpText = PanelKit::AddText(box, "Help", {0, -3.6f, -0.1f}, {5.2f, 0.26f}, 0.1f);
  panel->revertButton = AddButton(box, "Revert", {-1.1f, -4.05f, -0.1f}, {1.8f, 0.48f}, L("GORAK_RESEARCH_REVERT"));
  panel->applyButton = AddButton(box, "Apply", {1.1f, -4.05f, -0.1f}, {1.8f, 0.48f}, L("RAID_RESEARCH_APPLY"));
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path has to match the one that CreateRaidCardResearchPanel opens.
const platform::TemplateRegistration kTemplate("Prefabs/RaidCardResearchPanel", Build);

}  // namespace

// ---- a node ----

void RaidCardResearchNode::Awake() {
  if (platform::Button* b = selectionButton.Get()) {
    // ResearchID is read at the tap, so it doesn't matter that Init sets it after the button is
    // connected.
    tap_ = b->onClick.Connect([this] {
      PanelKit::PlayTap();
      SelectionPressed.Invoke(ResearchID);
    });
  }
}

void RaidCardResearchNode::OnDestroy() { tap_.Disconnect(); }

void RaidCardResearchNode::Update() {
  platform::Sprite* ring = selectionRing.Get();
  if (!ring || !IsSelected()) return;
  const float phase = RaidCardResearchPanel::SelectedResearchNodeFadeTimeSync;
  platform::Color c = ring->GetColor();
  // A cosine pulse between full and faint: phase 0 gives an alpha of 1.0, 0.25 gives 0.675 and 0.5
  // gives 0.35. The phase belongs to the panel class, so the pulse runs on without a jump when the
  // selection moves to another node.
  c.a = 0.35f + 0.65f * (0.5f + 0.5f * std::cos(phase * 6.2831853f));
  ring->SetColor(c);
}

// RefreshUI comes first because SetDisabledState writes the level string that RefreshUI makes. The
// node starts out disabled, and the panel's RefreshNodesStateDisplay decides its real state
// afterwards.
void RaidCardResearchNode::Init(int researchID) {
  ResearchID = researchID;
  const RaidCardResearchModel* research = Research();
  RefreshUI(research ? research->GetResearchLevel(researchID) : 0, 0);
  SetDisabledState();
}

// Takes the committed level and the staged levels apart. With a top level of 5, level 2 and one
// staged, the ring is filled to 0.4, the pending ring to 0.6, and the text reads 3/5.
void RaidCardResearchNode::RefreshUI(int level, int levelOffset) {
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(ResearchID) : nullptr;
  if (!info) return;
  // A spacer of the tree shows nothing.
  const bool shown = info->bonusType != BonusType::None;
  if (GameObject* d = displayHolder.Get()) d->SetActive(shown);
  if (platform::Button* b = selectionButton.Get()) b->gameObject()->SetActive(shown);
  if (!shown) return;
  // Puts the icon back to grey whatever the level is. RefreshNodesStateDisplay sets the right icon
  // after its own call here, so other callers have to let it run afterwards.
  UpdateIconDisplay(false);
  const float max = static_cast<float>(info->MaxLevel);
  // A top level below 1 leaves both rings empty instead of dividing by it.
  fill_ = info->MaxLevel < 1 ? 0 : std::clamp(static_cast<float>(level) / max, 0.0f, 1.0f);
  pendingFill_ = info->MaxLevel < 1 ? 0 : std::clamp(static_cast<float>(level + levelOffset) / max, 0.0f, 1.0f);
  if (platform::Sprite* s = fill.Get()) s->fillAmount = fill_;
  if (platform::Sprite* s = pendingFill.Get()) s->fillAmount = pendingFill_;
  levelString_ = std::to_string(level + levelOffset) + "/" + std::to_string(info->MaxLevel);
  PanelKit::SetText(levelText, enabled ? levelString_ : "<#808080>" + levelString_ + "</color>");
}

void RaidCardResearchNode::UpdateIconDisplay(bool isUnlocked) {
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(ResearchID) : nullptr;
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kResearchArt);
  std::string name = info ? std::string(EnumName(info->bonusType)) : std::string();
  // A bonus without a frame of its own falls back to the general icon. The sheet is asked for the
  // coloured name only, so a frame added there needs its "Gray" twin as well.
  if (name.empty() || !sheet || !sheet->HasFrame(name)) name = "Artifact-BoostIcon";
  SetSprite(icon, name + (isUnlocked ? "" : "Gray"));
}

// The flag is kept as well as the look, because RefreshUI reads it to choose the colour of the
// level text.
void RaidCardResearchNode::SetEnabledState() {
  enabled = true;
  SetSprite(slot, "Research_BonusSlot");
  PanelKit::SetText(levelText, levelString_);
}

void RaidCardResearchNode::SetDisabledState() {
  enabled = false;
  SetSprite(slot, "Research_BonusSlotUndiscovered");
  PanelKit::SetText(levelText, "<#808080>" + levelString_ + "</color>");
}

void RaidCardResearchNode::SetSelected(bool selected) { PanelKit::Show(selectionHighlight, selected); }

bool RaidCardResearchNode::IsSelected() const {
  const GameObject* h = selectionHighlight.Get();
  // The highlight's own flag is the sole record of the selection in a node. A hidden parent
  // doesn't change the answer.
  return h && h->activeSelf();
}

// ---- the screen ----

void RaidCardResearchPanel::Start() {
  PanelScript::Start();
  SetTitle("RAID_RESEARCH");
  // Connects a button if it exists and keeps the connection, so that OnDestroy can drop it.
  auto on = [this](const Handle<platform::Button>& b, std::function<void()> f) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(f)));
  };
  on(incrementButton, [this] { OnIncrementLevelPressed(); });
  on(decrementButton, [this] { OnDecrementLevelPressed(); });
  on(applyButton, [this] { OnApplyButtonPressed(); });
  on(revertButton, [this] { OnRevertButtonPressed(); });
  on(statsButton, [this] { OnResearchBonusSummaryButtonPressed(); });
  auto refresh = [this] { Refresh(); };
  if (LocalizationModel* localization = LocalizationModel::instance)
    connections_.push_back(localization->LanguageChangedDelegate.Connect([refresh](Language) { refresh(); }));
  // A change in the balance can make levels affordable or not, so the whole screen is redrawn and
  // not just the points text.
  if (PlayerModel* player = PlayerModel::instance())
    connections_.push_back(player->currencies().RaidCardResearchPointsChangedDelegate.Connect([refresh](int, int) { refresh(); }));
  if (RaidCardModel* cards = RaidCardModel::instance())
    connections_.push_back(cards->RaidCardLevelUpDelegate.Connect([refresh](RaidCardID, int, int) { refresh(); }));
  InitLayout();
  InitPaths();
  Refresh();
}

void RaidCardResearchPanel::OnDestroy() {
  connections_.clear();
  // The nodes are objects of their own with signals that lead back to this panel, so those signals
  // are emptied before the panel goes.
  for (auto& [id, handle] : nodes_) {
    if (RaidCardResearchNode* node = handle.Get()) node->SelectionPressed.Clear();
  }
  PanelScript::OnDestroy();
}

void RaidCardResearchPanel::Update() {
  // Advances 0.8 a second and wraps at 1, so one pulse takes 1 / 0.8 = 1.25 seconds.
  SelectedResearchNodeFadeTimeSync = std::fmod(SelectedResearchNodeFadeTimeSync + platform::Time::deltaTime() * 0.8f, 1.0f);
  // The nodes stand where the list put them only once it has laid them out.
  if (!pathsLaidOut_) {
    // Set first, so the placing and the scrolling happen once, on the first update.
    pathsLaidOut_ = true;
    LayOutPaths();
    ScrollToSelectedNode();
  }
}

// Rebuilds the node tables from the model and picks the first selection. Without a tree holder or
// a model the tables stay empty.
void RaidCardResearchPanel::InitLayout() {
  nodes_.clear();
  nodeIds.clear();
  GameObject* tree = nodeTreeHolder.Get();
  const RaidCardResearchModel* research = Research();
  if (!tree || !research) return;
  // The last row on top: the tree grows up from its roots.
  std::vector<std::vector<const RaidCardResearchInfo*>> rows = research->GetResearchInfoGroupedByRows();
  std::reverse(rows.begin(), rows.end());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const float y = -static_cast<float>(r) * kRowHeight;
    const float n = static_cast<float>(rows[r].size());
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      // Centres the row on 0: three nodes stand at -1, 0 and 1 times the spacing, two at -0.5 and
      // 0.5. Spacers get a node too and so hold their place in the row, though RefreshUI hides
      // them.
      const float x = (static_cast<float>(i) - (n - 1) / 2) * kNodeSpacing;
      RaidCardResearchNode* node = BuildNode(tree, {x, y, 0});
      const int id = rows[r][i]->ResearchID;
      node->Init(id);
      connections_.push_back(node->SelectionPressed.Connect([this](int picked) { OnSelectionChanged(picked); }));
      nodes_[id] = Handle<RaidCardResearchNode>(node);
      nodeIds.push_back(id);
    }
  }
  if (platform::RectTransform* content = contentRect.Get()) {
    // The scrolling range follows from this height: a spacing for each row plus the margin above
    // the tree.
    content->sizeDelta = {content->sizeDelta.x, static_cast<float>(rows.size()) * kRowHeight + kTreeTopMargin};
    content->Apply();
  }
  RefreshNodesStateDisplay();
  // Prefers the highest completed research, then the first one without requirements. If neither
  // exists, -1 goes through and nothing is selected.
  int selected = -1;
  const RaidCardResearchInfo* done = research->GetHighestCompletedResearchInfo();
  // A spacer of the tree is never selected.
  if (done && done->bonusType != BonusType::None) {
    selected = done->ResearchID;
  } else if (const auto roots = research->GetResearchInfoWithoutRequirements(); !roots.empty()) {
    selected = roots.front()->ResearchID;
  }
  OnSelectionChanged(selected);
}

// Makes one path for each requirement, running from the needed node to the one that needs it. A
// spacer at either end, or a needed node that isn't in the tree, gets none. InitLayout has to have
// run before.
void RaidCardResearchPanel::InitPaths() {
  paths_.clear();
  const RaidCardResearchModel* research = Research();
  GameObject* holder = nodeTreePathHolder.Get();
  if (!research || !holder) return;
  for (const auto& [id, handle] : nodes_) {
    const RaidCardResearchInfo* info = research->GetResearchInfo(id);
    if (!info || info->bonusType == BonusType::None) continue;
    for (int need : info->RequiredResearchID) {
      const RaidCardResearchInfo* from = research->GetResearchInfo(need);
      if (!from || from->bonusType == BonusType::None || !nodes_.count(need)) continue;
      RaidCardResearchPath* path = BuildPath(holder);
      path->SetPathConnections(need, id);
      paths_.emplace_back(path);
    }
  }
  RefreshPathDisplay();
}

void RaidCardResearchPanel::LayOutPaths() {
  for (const auto& handle : paths_) {
    RaidCardResearchPath* path = handle.Get();
    if (!path) continue;
    RaidCardResearchNode* from = Node(path->FromNodeID);
    RaidCardResearchNode* to = Node(path->ToNodeID);
    // A path that has lost one of its nodes is hidden, as it has nowhere to lead.
    if (!from || !to) {
      path->gameObject()->SetActive(false);
      continue;
    }
    path->Connect(from->transform()->position(), to->transform()->position(), kNodeSize * 0.45f);
  }
}

void RaidCardResearchPanel::ScrollToSelectedNode() {
  platform::RectTransform* content = contentRect.Get();
  const RaidCardResearchNode* node = Node(selectedResearchID_);
  if (!content || !node) return;
  // The selected row a third of the way down the view.
  const float rowY = -node->transform()->localPosition().y + kTreeTopMargin;
  const float most = std::max(0.0f, content->sizeDelta.y - kViewHeight);
  const float scroll = std::clamp(rowY - kViewHeight / 3, 0.0f, most);
  platform::Vector2 at = content->anchoredPosition;
  at.y = scroll;
  content->anchoredPosition = at;
  content->Apply();
}

int RaidCardResearchPanel::Committed(int researchID) const {
  const RaidCardResearchModel* research = Research();
  return research ? research->GetResearchLevel(researchID) : 0;
}

// A research without staged levels has no entry, so a missing one counts as 0.
int RaidCardResearchPanel::StagedLevels(int researchID) const {
  auto it = staged_.find(researchID);
  return it == staged_.end() ? 0 : it->second;
}

bool RaidCardResearchPanel::HasUncommittedLevels() const {
  return std::any_of(staged_.begin(), staged_.end(), [](const auto& entry) { return entry.second > 0; });
}

// The balance less what the staged levels would cost: 20 points with 6 set aside leave 14. This
// holds as long as researchPointsToBeSpent_ changes together with staged_, as it does wherever
// levels are staged, taken off, reverted or committed.
int RaidCardResearchPanel::AvailablePoints() const {
  const PlayerModel* player = PlayerModel::instance();
  return (player ? player->currencies().raidCardResearchPoints() : 0) - researchPointsToBeSpent_;
}

// Each needed research has to stand at its top level, and staged levels count. A player can thus
// fill a node and go on to the next within one commit. No requirements gives true; an unknown
// research, or an unknown requirement, gives false.
bool RaidCardResearchPanel::RequirementsStaged(int researchID) const {
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  if (!info) return false;
  for (int need : info->RequiredResearchID) {
    const RaidCardResearchInfo* required = research->GetResearchInfo(need);
    if (!required || Committed(need) + StagedLevels(need) < required->MaxLevel) return false;
  }
  return true;
}

// The one test for adding a level: a known research that isn't a spacer, no commit under way,
// requirements met, room below the top level and enough points left.
bool RaidCardResearchPanel::CanStage(int researchID) const {
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  if (!info || info->bonusType == BonusType::None || committing_) return false;
  return RequirementsStaged(researchID) && Committed(researchID) + StagedLevels(researchID) < info->MaxLevel &&
         AvailablePoints() >= info->ResearchPointsPerLevel;
}

// Covers more than the top level: missing points, unmet requirements or a running commit also
// count as the limit.
bool RaidCardResearchPanel::IsIncreaseLimitReached() const { return !CanStage(selectedResearchID_); }

bool RaidCardResearchPanel::IsDecreaseLimitReached() const {
  // Only staged levels can be taken off; committed ones stay.
  return committing_ || StagedLevels(selectedResearchID_) < 1;
}

// Null both for an id without a node and for a node that has since been destroyed.
RaidCardResearchNode* RaidCardResearchPanel::Node(int researchID) const {
  auto it = nodes_.find(researchID);
  return it == nodes_.end() ? nullptr : it->second.Get();
}

platform::Button* RaidCardResearchPanel::NodeButton(int researchID) const {
  const RaidCardResearchNode* node = Node(researchID);
  return node ? node->selectionButton.Get() : nullptr;
}

// Clears the old selection before trying the new one, so an unknown id or a spacer leaves nothing
// selected and the id at -1.
void RaidCardResearchPanel::OnSelectionChanged(int researchID) {
  selectedResearchID_ = -1;
  for (auto& [id, handle] : nodes_) {
    if (RaidCardResearchNode* other = handle.Get()) other->SetSelected(false);
  }
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  RaidCardResearchNode* node = info && info->bonusType != BonusType::None ? Node(researchID) : nullptr;
  if (node) {
    node->SetSelected(true);
    selectedResearchID_ = researchID;
  }
  UpdateSelectionInfoText();
  RefreshUIButtonAvailability();
}

void RaidCardResearchPanel::OnIncrementLevelPressed() {
  if (IsIncreaseLimitReached()) return;
  // Used without null checks because the test above passes only if both the model and this record
  // exist.
  const RaidCardResearchInfo* info = Research()->GetResearchInfo(selectedResearchID_);
  PanelKit::PlayTap();
  ++staged_[selectedResearchID_];
  researchPointsToBeSpent_ += info->ResearchPointsPerLevel;
  Refresh();
}

void RaidCardResearchPanel::OnDecrementLevelPressed() {
  if (IsDecreaseLimitReached()) return;
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID_) : nullptr;
  std::vector<const RaidCardResearchInfo*> reliant;
  // The dependents are collected before anything is changed, so if the lookup fails the staged
  // levels and the points stay as they were.
  if (!info || !research->GetResearchInfoReliantOnNode(selectedResearchID_, reliant)) return;
  PanelKit::PlayTap();
  // A level taken off takes every staged level that needed it, directly or through others.
  int refund = info->ResearchPointsPerLevel;
  // Dependents need this research at its top level, so losing a single level is enough to undo
  // them. With 2 points a level here and a dependent with 3 staged levels at 4 points, the refund
  // is 2 + 3 * 4 = 14. Dependents with nothing staged add 0.
  for (const RaidCardResearchInfo* dependent : reliant) {
    const int staged = StagedLevels(dependent->ResearchID);
    refund += staged * dependent->ResearchPointsPerLevel;
    staged_.erase(dependent->ResearchID);
    if (RaidCardResearchNode* node = Node(dependent->ResearchID)) node->RefreshUI(Committed(dependent->ResearchID), 0);
  }
  // An entry that reaches 0 is removed, so the map handed to CommitResearch holds only levels to
  // be bought.
  if (--staged_[selectedResearchID_] <= 0) staged_.erase(selectedResearchID_);
  researchPointsToBeSpent_ -= refund;
  Refresh();
}

void RaidCardResearchPanel::OnApplyButtonPressed() {
  if (!HasUncommittedLevels() || committing_) return;
  PanelKit::PlayTap();
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  // The confirmation can outlast this panel, so its callback goes through a handle.
  Handle<RaidCardResearchPanel> self(this);
  panels->CreateConfirmationPanel("RAID_CARD_RESEARCH_CONFIRM_APPLY_TITLE", "RAID_CARD_RESEARCH_CONFIRM_APPLY_DESCR",
                                  [self](PanelScript*) {
                                    if (RaidCardResearchPanel* panel = self.Get()) panel->Commit();
                                  });
}

void RaidCardResearchPanel::Commit() {
  RaidCardResearchModel* research = Research();
  // Checked again, since the confirmation was open in the meantime and the staged levels may have
  // changed or a commit may have begun.
  if (!research || committing_ || !HasUncommittedLevels()) return;
  // Set before the request, so that the callback's reset comes after it even if the answer arrives
  // at once. Until then it blocks the handlers that would alter the staged levels.
  committing_ = true;
  Handle<RaidCardResearchPanel> self(this);
  research->CommitResearch(staged_, [self](bool accepted) {
    RaidCardResearchPanel* panel = self.Get();
    // A refusal shows why; the committed tree and the points are the server's now either way.
    if (!accepted) {
      // Comes before the check for the panel, so a refusal is reported even if the player has
      // closed the screen.
      if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
    }
    if (!panel) return;
    panel->committing_ = false;
    panel->staged_.clear();
    panel->researchPointsToBeSpent_ = 0;
    panel->Refresh();
  });
}

void RaidCardResearchPanel::OnRevertButtonPressed() {
  if (!HasUncommittedLevels() || committing_) return;
  PanelKit::PlayTap();
  // Nothing has been sent for staged levels, so dropping them and the points set aside is all that
  // a revert takes.
  staged_.clear();
  researchPointsToBeSpent_ = 0;
  Refresh();
}

void RaidCardResearchPanel::OnResearchBonusSummaryButtonPressed() {
  const RaidCardResearchModel* research = Research();
  if (!research) return;
  PanelKit::PlayTap();
  if (BonusSummaryPanelScript* summary = PanelFactory::CreateBonusSummaryPanel(research->GetBonusContributions())) {
    summary->SetTitle("RAID_CARD_RESEARCH_SUMMARY_TITLE");
    summary->SetDescription("RAID_CARD_RESEARCH_SUMMARY_DESCR");
  }
}

void RaidCardResearchPanel::RefreshNodesStateDisplay() {
  const RaidCardResearchModel* research = Research();
  if (!research) return;
  for (auto& [id, handle] : nodes_) {
    RaidCardResearchNode* node = handle.Get();
    const RaidCardResearchInfo* info = research->GetResearchInfo(id);
    if (!node || !info) continue;
    const int level = Committed(id) + StagedLevels(id);
    // RefreshUI greys the icon, so UpdateIconDisplay has to follow it. The icon is coloured from
    // the first level on, staged or committed.
    node->RefreshUI(Committed(id), StagedLevels(id));
    node->UpdateIconDisplay(level > 0);
    const bool canRaise = AvailablePoints() >= info->ResearchPointsPerLevel && RequirementsStaged(id);
    // A node looks enabled when it is full or when another level could be staged now. One at 2 of
    // 5 with too few points left therefore has a coloured icon in a disabled slot.
    if (level >= info->MaxLevel || canRaise) {
      node->SetEnabledState();
    } else {
      node->SetDisabledState();
    }
  }
}

void RaidCardResearchPanel::RefreshPathDisplay() {
  const RaidCardResearchModel* research = Research();
  if (!research) return;
  for (const auto& handle : paths_) {
    RaidCardResearchPath* path = handle.Get();
    const RaidCardResearchInfo* from = path ? research->GetResearchInfo(path->FromNodeID) : nullptr;
    if (!from) continue;
    // The state depends on the node the path starts from. With a top level of 5, 3 committed and 2
    // staged light the pending strip alone; 5 committed light both, and the committed strip covers
    // the other.
    path->SetShowFillPath(Committed(from->ResearchID) >= from->MaxLevel);
    path->SetShowPendingFillPath(Committed(from->ResearchID) + StagedLevels(from->ResearchID) >= from->MaxLevel);
  }
}

void RaidCardResearchPanel::UpdateSelectionInfoText() {
  // The header and the points don't depend on the selection, so they are written before the return
  // for a missing research.
  PanelKit::SetText(researchPanelInfoHeaderText, L("RAID_CARD_RESEARCH_PANEL_INFO_HEADER_TEXT"));
  PanelKit::SetText(researchCurrencyText, LocalizationModel::GetLocalizedStringFormat("RAID_RESEARCH_POINTS", AvailablePoints()));
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID_) : nullptr;
  if (!info) return;
  const BonusModel* bonuses = BonusModel::instance();
  const int staged = StagedLevels(selectedResearchID_);
  const int level = Committed(selectedResearchID_) + staged;
  std::string name;
  // From level 1 on the line gives the bonus with its amount, in white while some of the levels
  // are only staged. At level 0 there is no amount to show, so the bonus's bare name stands in.
  if (level > 0 && bonuses) {
    name = bonuses->GetBonusDisplayString(research->GetResearchBonusAmount(selectedResearchID_, level), info->bonusType,
                                          staged > 0 ? ZVConst::COLORHEX_WHITE : ZVConst::COLORHEX_PINK_RAID_CARD_RESEARCH_UPGRADE);
  } else {
    name = L("BONUS_" + std::string(EnumName(info->bonusType)));
  }
  PanelKit::SetText(selectionBonusName, name);
  std::string next;
  // Left empty at the top level, which also clears the text of the node selected before. At level
  // 3 of 5 it previews level 4.
  if (level < info->MaxLevel && bonuses) {
    next = LocalizationModel::GetLocalizedStringFormat("LEVEL", std::to_string(level + 1)) + " <sprite name=whitearrow> " +
           bonuses->GetBonusDisplayStringPrefix(research->GetResearchBonusAmount(selectedResearchID_, level + 1),
                                                info->bonusType, "", true);
  }
  PanelKit::SetText(selectionBonusAmount, next);
  PanelKit::SetText(selectionBonusInfo, bonuses ? bonuses->GetBonusDescDisplayString(info->bonusType) : std::string());
  PanelKit::SetText(selectionLevelText, LocalizationModel::GetLocalizedStringFormat(
                                            "LEVEL", std::to_string(level) + "/" + std::to_string(info->MaxLevel)));
  PanelKit::SetText(applyResearchPointsInfoText,
                    LocalizationModel::GetLocalizedStringFormat("APPLY_RAID_CARD_RESEARCH_POINTS_PER_LEVEL",
                                                                std::to_string(info->ResearchPointsPerLevel)));
}

void RaidCardResearchPanel::RefreshUIButtonAvailability() {
  const RaidCardResearchModel* research = Research();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID_) : nullptr;
  SetUsable(incrementButton.Get(), "+", !IsIncreaseLimitReached());
  SetUsable(decrementButton.Get(), "-", !IsDecreaseLimitReached());
  // Why plus stays grey.
  std::string help;
  // Gives one reason at most, and an unmet requirement goes before a lack of points, since more
  // points wouldn't help there. A full node gets no text.
  if (info && Committed(selectedResearchID_) + StagedLevels(selectedResearchID_) < info->MaxLevel) {
    if (!RequirementsStaged(selectedResearchID_)) {
      help = L("RAID_CARD_RESEARCH_TOOLTIP_NEED_UPGRADE_PREV_NODE");
    } else if (AvailablePoints() < info->ResearchPointsPerLevel) {
      help = L("RAID_CARD_RESEARCH_TOOLTIP_NOT_ENOUGH_POINTS_FOR_UPGRADE");
    }
  }
  PanelKit::SetText(helpText, help);
  // Apply and revert are hidden and not just greyed while nothing is staged.
  const bool staged = HasUncommittedLevels();
  if (platform::Button* b = applyButton.Get()) b->gameObject()->SetActive(staged);
  if (platform::Button* b = revertButton.Get()) b->gameObject()->SetActive(staged);
}

// The full redraw after a change of levels, points or language. RefreshNodesStateDisplay has to
// come after the selected node's RefreshUI, which leaves that node's icon grey.
void RaidCardResearchPanel::Refresh() {
  if (RaidCardResearchNode* node = Node(selectedResearchID_))
    node->RefreshUI(Committed(selectedResearchID_), StagedLevels(selectedResearchID_));
  UpdateSelectionInfoText();
  RefreshNodesStateDisplay();
  RefreshPathDisplay();
  RefreshUIButtonAvailability();
}

RaidCardResearchPanel* PanelFactory::CreateRaidCardResearchPanel() {
  // Needs no setup call, unlike the card panel: Start reads all it shows from the models.
  return Open<RaidCardResearchPanel>({.path = "Prefabs/RaidCardResearchPanel", .title = "RAID_RESEARCH"});
}
