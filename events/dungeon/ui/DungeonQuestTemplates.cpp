// The dungeon quest's panels in plain panel parts, registered under their template paths, and
// the model's slots the screens answer.
#include <vector>

#include "events/dungeon/DungeonQuestScreenHooks.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Selectable.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

// The layer is copied from the parent, so parts nested at any depth stay on the panel's layer. The
// position is local to the parent.
GameObject* Child(GameObject* parent, const char* name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// These sprites all take the same sorting order, so parts that overlap are set apart by the z in
// their position: the progress bar lies at -0.1, its fill at -0.12 and its text at -0.15.
platform::Sprite* AddSprite(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size,
                            const char* frame) {
  GameObject* go = Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetSprite(platform::SpriteCollection::Get(kDungeonQuestCollection), frame);
  return sprite;
}

// Both answer buttons start switched off. A panel that wants one turns it on in the returned value
// before building the frame, as the congratulations panel does.
PanelTemplates::Parts FrameParts(platform::Vector2 size, bool description) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = description;
  parts.size = size;
  return parts;
}

GameObject* BuildEventPanel(GameObject* parent) {
  // Awake of the components added below waits until this scope ends, so it runs with the panel's
  // fields filled in and not while they are still empty.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DungeonQuestEventPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DungeonQuestEventPanel>();
  PanelTemplates::BuildFrame(root, panel, FrameParts({5.6f, 9.8f}, false));
  // The box exists only after BuildFrame has filled panelGO, so the frame has to be built before
  // any other part.
  GameObject* box = panel->panelGO.Get();
  // Counters: torches, silver and gold keys, then one per rune key variation.
  panel->torchesHolder = DungeonQuestResourceListItem::Create(box, {-2.45f, 3.85f, -0.1f});
  panel->silverKeyHolder = DungeonQuestResourceListItem::Create(box, {-1.85f, 3.85f, -0.1f});
  panel->goldKeyHolder = DungeonQuestResourceListItem::Create(box, {-1.25f, 3.85f, -0.1f});
  // Only an empty parent for the rune key counters. They are not made here, because their number
  // comes from a server variable.
  panel->specialKeyList = Child(box, "SpecialKeys", {-0.55f, 3.85f, -0.1f});
  panel->timerText = PanelKit::AddText(box, "Timer", {0, 3.35f, -0.1f}, {5.2f, 0.3f}, 0.18f);
  panel->minimap = DungeonQuestMinimapSubPanel::Create(box, {0, 2.75f, -0.1f});
  panel->floorText = PanelKit::AddText(box, "Floor", {0, 2.15f, -0.1f}, {5.2f, 0.3f}, 0.22f);
  panel->mapGroup = Child(box, "MapGroup", {0, -0.6f, -0.1f});
  // Taps on the map wait while a floor change runs.
  GameObject* blocker = Child(box, "InputBlocker", {0, -0.6f, -1.0f});
  // Covers a square of 5.4 by 5.4 in front of the map group. It starts inactive, otherwise no tile
  // could be tapped.
  blocker->AddComponent<platform::Selectable>()->hitSize = {5.4f, 5.4f};
  blocker->SetActive(false);
  panel->inputBlocker = blocker;
  AddSprite(box, "ProgressBar", {0, -3.45f, -0.1f}, {4.0f, 0.25f}, "progressDQBar");
  // The pivot sits at the bar's left end and the fill hangs 2 to its right, half its width of 4.
  // Scaling the pivot in x therefore shrinks the fill towards the left: at 0.5 it covers -2 to 0
  // of a bar that runs from -2 to 2.
  GameObject* fillPivot = Child(box, "ProgressFill", {-2.0f, -3.45f, -0.12f});
  AddSprite(fillPivot, "Fill", {2.0f, 0, 0}, {4.0f, 0.2f}, "progressDQFill");
  panel->progressBarFiller = fillPivot;
  panel->progressText = PanelKit::AddText(box, "Progress", {0, -3.45f, -0.15f}, {4.0f, 0.25f}, 0.16f);
  GameObject* collect = PanelTemplates::AddButton(box, "CollectButton", {1.2f, -4.2f, -0.1f}, {2.4f, 0.6f}, kButtonTint);
  panel->rewardsButton = collect->GetComponent<platform::Button>();
  panel->rewardButtonText = collect->GetComponentInChildren<RichTextLabel>();
  // The button starts with its disabled picture, so it does not look ready before the panel has
  // worked out its state.
  panel->rewardButtonSprite = AddSprite(collect, "Background", {0, 0, -0.01f}, {2.4f, 0.6f}, "buttonDisable-9slice");
  platform::Sprite* offline = AddSprite(collect, "NoConnection", {1.0f, 0.2f, -0.2f}, {0.35f, 0.35f}, "iconNoConnection");
  // The icon is active but fully transparent, ready to be faded.
  offline->color = {1, 1, 1, 0};
  panel->rewardButtonNoConnectionIcon = offline;
  GameObject* info = PanelTemplates::AddButton(box, "InfoButton", {-2.2f, -4.2f, -0.1f}, {0.6f, 0.6f}, kButtonTint);
  if (auto* caption = info->GetComponentInChildren<RichTextLabel>()) caption->SetText("?");
  panel->infoButton = info->GetComponent<platform::Button>();
  GameObject* redownload = PanelTemplates::AddButton(box, "ReDownload", {-1.2f, -4.2f, -0.1f}, {0.6f, 0.6f}, kButtonTint);
  panel->reDownloadProgressButton = redownload->GetComponent<platform::Button>();
  return root;
}

// Five sections, one for each icon, stand 1.45 apart from y 2.8 down to -3.0. The panel finds a
// section by its index in listItems, so the order of the icons must match the order of the texts
// the panel gives them.
GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DungeonQuestHelpPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DungeonQuestHelpPanel>();
  PanelTemplates::BuildFrame(root, panel, FrameParts({5.4f, 8.6f}, false));
  GameObject* box = panel->panelGO.Get();
  const char* icons[] = {"Torches", "KeyGold", "iconDQTreasure", "LadderDatetime", "iconDQTrophy"};
  for (int i = 0; i < 5; ++i) {
    HelpPanelItemScript* item = AddHelpPanelItem(box, "Section" + std::to_string(i),
                                                 {0, 2.8f - 1.45f * static_cast<float>(i), -0.1f}, 5.0f);
    if (!item) continue;
    item->InitSprite(icons[i], platform::SpriteCollection::Get(kDungeonQuestCollection));
    panel->listItems.emplace_back(item);
  }
  return root;
}

// Unlike the other two panels, this one asks the frame for a description and a yes button.
GameObject* BuildCongratulationsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DungeonQuestCongratulationsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DungeonQuestCongratulationsPanel>();
  PanelTemplates::Parts parts = FrameParts({5.2f, 6.4f}, true);
  parts.yesButton = true;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  AddSprite(box, "Trophy", {0, 1.6f, -0.1f}, {1.2f, 1.2f}, "iconDQTrophy");
  // The frame's description stands under the trophy, above the special reward's lines.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 0.55f, -0.1f});
    description->label()->size = {4.8f, 0.7f};
    description->label()->fontSize = 0.2f;
  }
  panel->specialRewardTitle = PanelKit::AddText(box, "SpecialRewardTitle", {0, -0.2f, -0.1f}, {4.8f, 0.4f}, 0.26f);
  panel->specialRewardDesc = PanelKit::AddText(box, "SpecialRewardDesc", {0, -0.65f, -0.1f}, {4.8f, 0.5f}, 0.18f);
  GameObject* rewards = Child(box, "CompletionRewards", {0, -1.55f, -0.1f});
  // The list component sits on the same object that it is given as the parent for its entries.
  auto* list = rewards->AddComponent<DungeonQuestCompletionRewardList>();
  list->rewardListTransform = rewards;
  return root;
}

// These constants do their work while they are constructed: each one ties a builder to its
// template path during static initialisation, before a panel can be asked for.
const platform::TemplateRegistration kEventPanel(DungeonQuestEventPanel::kTemplatePath, BuildEventPanel);
const platform::TemplateRegistration kHelpPanel(DungeonQuestHelpPanel::kTemplatePath, BuildHelpPanel);
const platform::TemplateRegistration kCongratulations(DungeonQuestCongratulationsPanel::kTemplatePath,
                                                      BuildCongratulationsPanel);

// The screens' fills of the model's slots, while the play scene lives.
class DungeonQuestScreenHookFills : public platform::Component {
 public:
  // The model opens its panels through these slots and so needs no knowledge of the screens. Each
  // fill is kept in the vector, because a slot stays filled only as long as its SlotFill is held.
  void Awake() override {
    fills_.push_back(FillSlot(&DungeonQuestScreenHooks::createEventPanel,
                              [] { PanelFactory::CreateDungeonQuestEventPanel(); }));
    fills_.push_back(FillSlot(&DungeonQuestScreenHooks::createHelpPanel,
                              [] { PanelFactory::CreateDungeonQuestHelpPanel(); }));
    fills_.push_back(
        FillSlot(&DungeonQuestScreenHooks::createHolidayInfoPanel,
                 [](HolidayEventType type) { PanelFactory::CreateHolidayEventInfoPanel(type); }));
  }
  // Clearing the vector gives the slots up with the scene, so the model cannot call into screens
  // that are gone.
  void OnDestroy() override { fills_.clear(); }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

// Runs after the two models so that they exist before a filled slot can be used.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("DungeonQuestModel", "PanelModel"), DungeonQuestScreenHookFills);
