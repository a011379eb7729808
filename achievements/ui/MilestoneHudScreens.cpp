/*
 * Shows the current milestone on the HUD as a short list of objectives, with a banner that
 * announces them and a controller that ties both to the model. Model events reach the controller,
 * which swaps the widget's milestone or passes the progress on by delegate. UpdateHudState then
 * decides whether the widget slides in or out and whether an objective is announced. The widget
 * does not own the milestone and checks its pointer against the model before each use, while items
 * keep only an objective type. The widget is built and filled when the game has loaded; model
 * events that come earlier are ignored.
 */
#include "achievements/ui/MilestoneHudScreens.h"

#include <algorithm>
#include <cctype>

#include "achievements/MilestoneInfo.h"
#include "achievements/MilestoneModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "prestige/PrestigeHooks.h"
#include "server/ServerLoadState.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/ScreenBlocker.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVToolTransform.h"

// Awake connects to the model and the menu only if they already exist, and does not try again.
// Created before them, the controller would miss their events for good.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MilestoneModel", "Hud", "MenuBar"),
                        MilestoneHudController);
// The local save and the server save both carry one value, the player's minimized choice.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, MilestoneHudController);
SKYREND_SERVER_SAVE_PARTICIPANT(MilestoneHudController);

namespace Kit = ArtifactUiKit;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr const char* kHudArt = "MilestoneHudCollection";
constexpr const char* kGoalsArt = "AchievementCollection";
// Drawn over the battlefield and under the menu's lists, like the HUD's own buttons.
constexpr int kBackOrder = -12;
// One step apart, so icons cover backs and texts cover icons. The panel and its shadow go lower
// still, to -13 and -14.
constexpr int kIconOrder = -11;
constexpr int kTextOrder = -10;
constexpr platform::Color kGreen{0.3f, 0.7f, 0.35f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kBarFill{0.45f, 0.85f, 0.4f, 1};
// The item's parts, from its left end: the icon, then the texts.
constexpr float kItemWidth = 3.6f;
constexpr float kIconX = 0.45f;
// Places are centres: a 2.6 wide text at 2.15 runs from 0.85 to 3.45, right of the icon and inside
// the 3.6 wide item.
constexpr float kTextX = 2.15f;
constexpr float kTextWidth = 2.6f;

GameObject* Child(GameObject* parent, const std::string& name, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// The name serves both as the object's name and as the sprite's name in the collection. A null
// collection leaves the sprite to be chosen later; a missing sprite is logged and the object
// stays.
platform::Sprite* Art(GameObject* parent, const std::string& name, Vector3 at,
                      platform::Vector2 size, int order, const char* collection = kHudArt) {
  GameObject* go = Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = order;
  // Without the art folder (tests) the sprite stays a plain box; an icon's sprite is set later.
  if (collection == nullptr) return sprite;
  if (platform::SpriteCollection* art = platform::SpriteCollection::Get(collection)) {
    if (!sprite->SetSprite(art, name)) platform::LogError("achievements", "no sprite " + name);
  }
  return sprite;
}

RichTextLabel* Text(GameObject* parent, const std::string& name, Vector3 at,
                    platform::Vector2 size, float fontSize) {
  RichTextLabel* text = Kit::AddText(parent, name, at, size, fontSize);
  if (text && text->label()) text->label()->sortingOrder = kTextOrder;
  return text;
}

// Replaces the sort orders of the button and its caption, so they layer with the other icons and
// texts. The caption is optional.
platform::Button* Button(GameObject* parent, const std::string& name, Vector3 at,
                         platform::Vector2 size, platform::Color tint,
                         platform::Handle<RichTextLabel>* caption) {
  platform::Button* button = Kit::AddButton(parent, name, at, size, tint, caption);
  if (!button) return nullptr;
  if (auto* sprite = button->gameObject()->GetComponent<platform::Sprite>())
    sprite->sortingOrder = kIconOrder;
  if (caption && caption->Get() && caption->Get()->label())
    caption->Get()->label()->sortingOrder = kTextOrder;
  return button;
}

std::string UpperName(MilestoneObjectiveType type) {
  std::string name(EnumName(type));
  // Passed as unsigned char because toupper is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

// The text's key is built from the enum's name, so each objective type needs a localized text
// under "MILESTONE_DESC_" plus its name in capitals.
std::string Description(const MilestoneObjective& o) {
  return LocalizationModel::GetLocalizedStringFormat("MILESTONE_DESC_" + UpperName(o.Type()),
                                                    std::to_string(o.TotalProgress()));
}

std::string ProgressText(int current, int total) {
  return std::to_string(current) + " / " + std::to_string(total);
}

void SetActive(const platform::Handle<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

platform::TweenService& Tweens() { return platform::TweenService::Instance(); }

// Without a localization model it returns an empty connection, and the caller's texts then do not
// follow a change of language.
platform::Connection LanguageChanged(std::function<void()> handler) {
  if (LocalizationModel::instance == nullptr) return {};
  return LocalizationModel::instance->LanguageChangedDelegate.Connect(
      [handler = std::move(handler)](Language) { handler(); });
}

MilestoneHudController* Controller() { return MilestoneHudController::instance(); }

}  // namespace

// ---- MilestoneHudItem ----

void MilestoneHudItem::Awake() {
  connections_.push_back(LanguageChanged([this] { UpdateTexts(); }));
  if (platform::Button* b = iconButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { IconButtonPressedDelegate.Invoke(); }));
  }
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CollectButtonPressedHandler(); }));
  }
}

void MilestoneHudItem::OnDestroy() {
  connections_.clear();
  // An id of 0 means no shrink or growth was ever started.
  if (maskTween_ != 0) Tweens().Cancel(maskTween_);
}

// Looked up by type through the parent widget on each call, never kept: the model may replace its
// milestones, and a stored pointer would dangle. Null when the item has no type or its widget
// holds no current milestone.
MilestoneObjective* MilestoneHudItem::CurrentObjective() const {
  if (type_ == MilestoneObjectiveType::None) return nullptr;
  MilestoneHud* widget = GetComponentInParent<MilestoneHud>();
  return widget ? widget->GetCurrentMilestoneObjective(type_) : nullptr;
}

bool MilestoneHudItem::IsComplete() const {
  MilestoneObjective* o = CurrentObjective();
  return o && o->IsComplete();
}

// The group is tested through the whole hierarchy, so a button under a hidden row counts as out of
// reach.
bool MilestoneHudItem::CollectTouchEnabled() const {
  const platform::Button* b = collectButton.Get();
  GameObject* group = collectButtonGroup.Get();
  return b && b->interactable && group && group->activeInHierarchy();
}

// Sets the start state without animation: either the row or the circle shows, and collecting is
// off until SetAsCollectable. The type has to be set first, since the progress and the texts are
// looked up by it.
void MilestoneHudItem::Init(MilestoneObjective* objective, bool isMinimized, platform::Ease curve) {
  type_ = objective ? objective->Type() : MilestoneObjectiveType::None;
  if (objective) {
    if (platform::SpriteCollection* art = platform::SpriteCollection::Get(kGoalsArt)) {
      const std::string name = "milestone" + std::string(EnumName(type_));
      for (platform::Sprite* s : {icon.Get(), circleIcon.Get()}) {
        if (s && !s->SetSprite(art, name)) platform::LogError("achievements", "no sprite " + name);
      }
    }
    UpdateProgress();
  }
  // Read before x is set to 0 below for an expanded item. Each later shrink brings the circle back
  // to this size.
  if (GameObject* mask = maskGroup.Get()) oriScale = mask->transform()->localScale();
  if (RichTextLabel* c = completeText.Get()) c->gameObject()->SetActive(false);
  SetActive(collectButtonGroup, false);
  if (platform::Button* b = collectButton.Get()) b->interactable = false;
  if (platform::Button* b = iconButton.Get()) b->interactable = true;
  animationCurve = curve;
  IsMinimized = isMinimized;
  if (GameObject* mask = maskGroup.Get()) {
    // An expanded item keeps its circle folded to zero width, the state from which SetMinimizedUI
    // unfolds it.
    mask->transform()->SetLocalScale({isMinimized ? oriScale.x : 0, oriScale.y, oriScale.z});
    mask->SetActive(isMinimized);
  }
  SetActive(descriptionGroup, !isMinimized);
  UpdateTexts();
}

void MilestoneHudItem::UpdateProgress() {
  if (MilestoneObjective* o = CurrentObjective()) {
    SetProgress(type_, o->CurrentProgress(), o->TotalProgress());
  }
}

float MilestoneHudItem::fillAmount() const {
  const CircleMask* ring = circFiller.Get();
  return ring ? ring->Percent() : 0;
}

// Ignores progress of another type. 3 of 4 fills 0.75 of bar and ring, 6 of 4 is held at 1, and a
// total of 0 or less counts as full instead of dividing by zero.
void MilestoneHudItem::SetProgress(MilestoneObjectiveType type, int currAmount, int totalAmount) {
  if (type != type_) return;
  const float ratio =
      totalAmount <= 0 ? 1.0f
                       : std::clamp(static_cast<float>(currAmount) / static_cast<float>(totalAmount),
                                    0.0f, 1.0f);
  SetActive(checkmark, currAmount >= totalAmount);
  if (platform::Sprite* bar = progressBar.Get()) bar->fillAmount = ratio;
  Kit::SetText(progressText, ProgressText(currAmount, totalAmount));
  if (CircleMask* circle = circFiller.Get()) circle->SetPercent(ratio);
}

// Swaps the description and bar for the completion text and the collect button. Nothing here turns
// an item back; a new milestone gets new items.
void MilestoneHudItem::SetAsCollectable() {
  if (RichTextLabel* d = descriptionText.Get()) d->gameObject()->SetActive(false);
  SetActive(progressGroup, false);
  if (RichTextLabel* c = completeText.Get()) c->gameObject()->SetActive(true);
  SetActive(collectButtonGroup, true);
  // A minimized item shows only its circle, so its collect button stays off until SetMinimizedUI
  // expands it.
  if (platform::Button* b = collectButton.Get()) b->interactable = !IsMinimized;
}

// Folds the row into the circle or back. Calls that ask for the present state do nothing, so a
// running animation is not started again.
void MilestoneHudItem::SetMinimizedUI(bool shouldMinimize, float transitionTime) {
  if (shouldMinimize == IsMinimized) return;
  if (platform::Button* b = collectButton.Get()) b->interactable = IsComplete() && !shouldMinimize;
  IsMinimized = shouldMinimize;
  // The row's texts give way to the circle at once and come back as it shrinks.
  SetActive(descriptionGroup, !shouldMinimize);
  GameObject* mask = maskGroup.Get();
  if (!mask) return;
  // A reversal cancels the running tween and starts from the scale reached so far, so the circle
  // does not jump.
  if (maskTween_ != 0) Tweens().Cancel(maskTween_);
  mask->SetActive(true);
  const Vector3 start = mask->transform()->localScale();
  // Only x is animated: with an original scale of 1 it goes to 1 when shrinking the item and to 0
  // when expanding it.
  const Vector3 end{shouldMinimize ? oriScale.x : 0, oriScale.y, oriScale.z};
  const float duration = transitionTime <= 0 ? defaultTransitionDuration : transitionTime;
  const platform::Ease curve = animationCurve;
  // The item can be destroyed while the tween runs, so each step asks the handle again.
  platform::Handle<GameObject> target(mask);
  platform::TweenRef tween = Tweens().Value(mask, 0.0f, 1.0f, duration, [target, start, end, curve](float v) {
    if (GameObject* g = target.Get()) {
      const float k = platform::EaseValue(curve, v);
      g->transform()->SetLocalScale(start + (end - start) * k);
    }
  });
  maskTween_ = tween.id();
  // If no tween could be started, the end state is taken at once.
  if (!tween) mask->transform()->SetLocalScale(end);
}

bool MilestoneHudItem::IsOfType(MilestoneObjectiveType type) const {
  return type != MilestoneObjectiveType::None && type_ == type;
}

void MilestoneHudItem::UpdateTexts() {
  if (MilestoneObjective* o = CurrentObjective()) Kit::SetText(descriptionText, Description(*o));
  Kit::SetText(completeText, Kit::L("MILESTONE_HUD_ITEM_COMPLETE"));
  Kit::SetText(collectText, Kit::L("MILESTONE_HUD_ITEM_COLLECT_BUTTON"));
}

// Asks the controller to collect, because the guard against a second request lives there.
void MilestoneHudItem::CollectButtonPressedHandler() {
  if (MilestoneHudController* c = Controller()) c->CollectMilestone();
}

MilestoneHudItem* MilestoneHudItem::Build(GameObject* parent) {
  // Holds Awake back until the parts below are assigned; Awake connects to the two buttons and
  // would find empty handles otherwise.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "MilestoneHudItem", {0, 0, 0});
  // Stays inactive until AddObjectiveToHud has run Init, so a half-filled item is never seen.
  go->SetActive(false);
  auto* item = go->AddComponent<MilestoneHudItem>();
  // The row: its back, icon, description, bar with the count, and check mark.
  GameObject* row = Child(go, "Row", {0, 0, 0});
  item->descriptionGroup = row;
  Art(row, "milestoneHudItemBack", {kItemWidth / 2, 0, 0}, {kItemWidth, 0.82f}, kBackOrder);
  item->icon = Art(row, "Icon", {kIconX, 0, -0.01f}, {0.6f, 0.6f}, kIconOrder, nullptr);
  item->descriptionText = Text(row, "Description", {kTextX, 0.15f, -0.02f}, {kTextWidth, 0.36f}, 0.17f);
  GameObject* bar = Child(row, "Bar", {kTextX, -0.2f, -0.02f});
  item->progressGroup = bar;
  Art(bar, "milestoneHudBarBack", {0, 0, 0}, {kTextWidth, 0.2f}, kIconOrder);
  platform::Sprite* fill = Art(bar, "milestoneHudBarFill", {0, 0, -0.01f}, {kTextWidth - 0.06f, 0.14f},
                               kIconOrder);
  // The fill is cut from the right, so SetProgress only has to change fillAmount, not the size or
  // place.
  fill->type = platform::SpriteType::Filled;
  fill->fillMethod = platform::FillMethod::Horizontal;
  fill->fillOrigin = platform::FillOrigin::Left;
  fill->color = kBarFill;
  item->progressBar = fill;
  item->progressText = Text(bar, "Progress", {0, 0, -0.02f}, {kTextWidth, 0.2f}, 0.14f);
  GameObject* check = Child(row, "Checkmark", {kIconX + 0.25f, -0.22f, -0.03f});
  Art(check, "checkmark", {0, 0, 0}, {0.28f, 0.28f}, kTextOrder, kGoalsArt);
  item->checkmark = check;
  item->completeText = Text(row, "Complete", {1.45f, 0, -0.02f}, {1.4f, 0.4f}, 0.18f);
  GameObject* collect = Child(row, "CollectGroup", {2.8f, 0, -0.03f});
  item->collectButtonGroup = collect;
  item->collectButton = Button(collect, "Collect", {0, 0, 0}, {1.3f, 0.55f}, kGreen,
                               &item->collectText);
  // The circle: a ring that fills with the progress around the objective's icon; the icon
  // button covers it and the row's icon alike.
  GameObject* mask = Child(go, "Mask", {kIconX, 0, -0.05f});
  // A sibling of the row, not a child: SetMinimizedUI hides the row while the circle has to stay
  // in view.
  item->maskGroup = mask;
  Art(mask, "milestoneHudIconBack", {0, 0, 0}, {0.8f, 0.8f}, kBackOrder);
  Art(mask, "milestoneHudRingBack", {0, 0, -0.01f}, {0.8f, 0.8f}, kIconOrder);
  item->circFiller = BuildCircleMask(
      mask, "milestoneHudRing", {0, 0, -0.02f},
      {kHudArt, "milestoneHudRing", {0.8f, 0.8f}, platform::Color::White(), kIconOrder});
  item->circleIcon = Art(mask, "CircleIcon", {0, 0, -0.03f}, {0.46f, 0.46f}, kTextOrder, nullptr);
  GameObject* press = Child(go, "IconButton", {kIconX, 0, -0.06f});
  auto* iconButton = press->AddComponent<platform::Button>();
  iconButton->hitSize = {0.8f, 0.8f};
  item->iconButton = iconButton;
  return item;
}

// ---- MilestoneHud ----

void MilestoneHud::Awake() {
  connections_.push_back(LanguageChanged([this] { UpdateTexts(); }));
  if (MilestoneHudController* c = Controller()) {
    connections_.push_back(c->MilestoneProgressChangedDelegate.Connect(
        [this](MilestoneObjectiveType type) { OnMilestoneProgressChanged(type); }));
  }
}

void MilestoneHud::OnDestroy() {
  connections_.clear();
  RemoveAllHudItemsHandlers();
  StopHeaderTweens();
}

// Compares the kept pointer with the milestones the model holds now and does not dereference it
// before that. Use the result at once and ask again later, since the next change in the model may
// end it.
MilestoneInfo* MilestoneHud::CurrentMilestoneInfo() const {
  // The model replaces its milestones by new ones; one it no longer holds is gone.
  if (current_ == nullptr) return nullptr;
  MilestoneModel* model = MilestoneModel::instance();
  if (!model) return nullptr;
  if (current_ == model->CurrentMilestone() || current_ == model->EndgameCurrentMilestone())
    return current_;
  return nullptr;
}

bool MilestoneHud::IsWaitingCollection() const {
  const MilestoneInfo* m = CurrentMilestoneInfo();
  return m && m->IsCompleted() && !m->IsCollected;
}

// Puts the parts in their end state without animation and loads the next milestone. It does not
// slide the widget in; that is left to Show. The controller's handlers ignore the widget until
// isInit is true.
void MilestoneHud::Init(bool minimized) {
  IsMinimized = minimized;
  SetHudBackgroundVisibility(!minimized);
  SetActive(headerGroup, !minimized);
  UpdateTexts();
  isInit = true;
  MilestoneModel* model = MilestoneModel::instance();
  SetNewMilestone(model ? model->GetNextMilestone() : nullptr);
}

void MilestoneHud::RemoveAllHudItemsHandlers() { iconHandlers_.clear(); }

void MilestoneHud::ResetHudItems() {
  // The connections go before the items whose delegates they belong to.
  RemoveAllHudItemsHandlers();
  for (const auto& handle : milestoneHudItems) {
    if (MilestoneHudItem* item = handle.Get()) GameObject::DestroyImmediate(item->gameObject());
  }
  milestoneHudItems.clear();
  pendingObjectives.clear();
  RebuildGrid();
  current_ = nullptr;
}

// Replaces everything shown by the given milestone, even if it is the same one. With null or no
// objectives the list stays empty, so CanBeDisplayed is false and the controller hides the widget.
void MilestoneHud::SetNewMilestone(MilestoneInfo* info) {
  ResetHudItems();
  if (info == nullptr || info->Objectives().empty()) {
    SetHudBackgroundVisibility(false);
    return;
  }
  current_ = info;
  if (info->IsCompleted()) {
    // A completed milestone has no open objective left, so its last one stands for the whole.
    // UpdateHudItem turns that single item into the collect item.
    pendingObjectives.push_back(info->Objectives().back().Type());
  } else {
    for (const MilestoneObjective& o : info->Objectives()) {
      if (!o.IsComplete()) pendingObjectives.push_back(o.Type());
    }
  }
  PopulateWithNewItems();
  SetHudBackgroundVisibility(!IsMinimized);
  SetActive(headerGroup, !IsMinimized);
}

// Moves objectives from the queue to the list until it is full. With five waiting and room for
// two, two are shown and three stay queued. Each pass takes one from the queue, so the loop ends
// even when an item is refused or removed at once.
void MilestoneHud::PopulateWithNewItems() {
  while (!pendingObjectives.empty() &&
         static_cast<int>(milestoneHudItems.size()) < maxDisplayableMilestones) {
    const MilestoneObjectiveType type = pendingObjectives.front();
    pendingObjectives.erase(pendingObjectives.begin());
    MilestoneObjective* objective = GetCurrentMilestoneObjective(type);
    if (objective == nullptr) continue;
    UpdateHudItem(AddObjectiveToHud(objective));
  }
}

void MilestoneHud::SetNextMilestoneObjective() {
  MilestoneInfo* m = CurrentMilestoneInfo();
  if (m && !m->Objectives().empty() &&
      static_cast<int>(milestoneHudItems.size()) < maxDisplayableMilestones) {
    PopulateWithNewItems();
  }
}

// Returns null when there is no factory, grid or free place. The item joins the list only after
// Init.
MilestoneHudItem* MilestoneHud::AddObjectiveToHud(MilestoneObjective* objective) {
  if (objective == nullptr || !itemTemplate) return nullptr;
  if (static_cast<int>(milestoneHudItems.size()) >= maxDisplayableMilestones) return nullptr;
  GameObject* grid = milestoneGrid.Get();
  if (!grid) return nullptr;
  MilestoneHudItem* item = itemTemplate(grid);
  if (!item) return nullptr;
  item->Init(objective, IsMinimized, itemMinimizationAnimCurve);
  platform::Handle<MilestoneHudItem> handle(item);
  // The connection is kept beside its item's handle, so DestroyHudItem can drop this one alone.
  iconHandlers_.emplace_back(handle,
                             item->IconButtonPressedDelegate.Connect([this] { IconItemPressedHandler(); }));
  item->gameObject()->SetActive(true);
  item->UpdateProgress();
  milestoneHudItems.push_back(handle);
  RebuildGrid();
  // Comes after the item has joined the list, because the panel's height follows the list's size.
  ScaleShadow();
  return item;
}

// Returns true only when the item was complete and has been destroyed; the caller must not use the
// pointer after that.
bool MilestoneHud::UpdateHudItem(MilestoneHudItem* hudItem) {
  MilestoneInfo* m = CurrentMilestoneInfo();
  if (hudItem == nullptr || m == nullptr) return false;
  hudItem->UpdateProgress();
  if (!hudItem->IsComplete()) return false;
  // The last item of a completed, uncollected milestone is kept and becomes the collect item.
  // Other complete items leave the list and make room for the next objective.
  if (!m->IsCollected && milestoneHudItems.size() == 1 && m->IsCompleted()) {
    hudItem->SetAsCollectable();
    return false;
  }
  DestroyHudItem(hudItem);
  RebuildGrid();
  return true;
}

void MilestoneHud::DestroyHudItem(MilestoneHudItem* hudItem) {
  if (hudItem == nullptr) return;
  // Both lists are cleaned before the object is destroyed, because a handle to a destroyed item
  // gives null and would no longer match. The second pass also drops handles already dead.
  std::erase_if(iconHandlers_, [hudItem](const auto& entry) { return entry.first.Get() == hudItem; });
  std::erase_if(milestoneHudItems,
                [hudItem](const auto& handle) { return handle.Get() == hudItem || !handle.Get(); });
  GameObject::DestroyImmediate(hudItem->gameObject());
}

MilestoneHudItem* MilestoneHud::GetHudItem(MilestoneObjectiveType objectiveType) const {
  MilestoneInfo* m = CurrentMilestoneInfo();
  if (m == nullptr || objectiveType == MilestoneObjectiveType::None) return nullptr;
  // GetObjective answers a missing type with a placeholder of type None, which must not be matched
  // with an item.
  if (m->GetObjective(objectiveType).Type() == MilestoneObjectiveType::None) return nullptr;
  for (const auto& handle : milestoneHudItems) {
    if (MilestoneHudItem* item = handle.Get(); item && item->IsOfType(objectiveType)) return item;
  }
  return nullptr;
}

MilestoneObjective* MilestoneHud::GetCurrentMilestoneObjective(
    MilestoneObjectiveType objectiveType) const {
  MilestoneInfo* m = CurrentMilestoneInfo();
  if (m == nullptr || objectiveType == MilestoneObjectiveType::None) return nullptr;
  MilestoneObjective& o = m->GetObjective(objectiveType);
  // The placeholder of a missing type belongs to no list.
  return o.Type() == MilestoneObjectiveType::None ? nullptr : &o;
}

// While a completed milestone waits for collection this gives the first item's objective even if
// it was dismissed; otherwise it gives the first one not dismissed. Callers that respect a
// dismissal therefore test WasDismissed themselves.
MilestoneObjective* MilestoneHud::GetFirstNotifiableObjective() const {
  if (IsWaitingCollection() && !milestoneHudItems.empty()) {
    MilestoneHudItem* first = milestoneHudItems.front().Get();
    return first ? first->CurrentObjective() : nullptr;
  }
  for (const auto& handle : milestoneHudItems) {
    MilestoneHudItem* item = handle.Get();
    MilestoneObjective* o = item ? item->CurrentObjective() : nullptr;
    if (o && !o->WasDismissed) return o;
  }
  return nullptr;
}

bool MilestoneHud::CanBeDisplayed() const { return !milestoneHudItems.empty() && isInit; }

bool MilestoneHud::IsHideRunning() const { return IsRoutineRunning(hideRoutine_); }

void MilestoneHud::StopTransitions() {
  // Asked before the routines are stopped; afterwards it would be false in every case.
  const bool halfWay = IsRoutineRunning(minimizeRoutine_) || IsRoutineRunning(maximizeRoutine_);
  StopRoutine(showRoutine_);
  StopRoutine(minimizeRoutine_);
  StopRoutine(maximizeRoutine_);
  // A shrink stopped half-way would leave its title bar slid down over the first item, where a
  // later show keeps it: the widget takes the end of its state at once.
  if (halfWay) SettleMinimized();
}

// Jumps to what a finished shrink or growth would leave behind, without animation: items, header,
// header position and background.
void MilestoneHud::SettleMinimized() {
  StopHeaderTweens();
  SetMinimizedAllMilestones(IsMinimized);
  SetActive(headerGroup, !IsMinimized);
  if (GameObject* header = headerGroup.Get())
    header->transform()->SetLocalPosition(GetHudHeaderPosition(!IsMinimized));
  SetHudBackgroundVisibility(!IsMinimized);
}

// Runs the callback at once if already hidden, so callers can put the work that follows a hide
// there in either case.
void MilestoneHud::Hide(std::function<void()> onComplete) {
  if (IsHidden) {
    if (onComplete) onComplete();
    return;
  }
  // Set before the animation starts, so a Show during it is not taken for a needless one.
  IsHidden = true;
  StopRoutine(hideRoutine_);
  StopTransitions();
  hideRoutine_ = StartRoutine(HideRoutine(std::move(onComplete)));
}

platform::Routine MilestoneHud::HideRoutine(std::function<void()> onComplete) {
  // An expanded widget shrinks first, and the slide waits for the shrink time. IsMinimized is true
  // afterwards, whatever the player chose.
  if (!IsMinimized) {
    SetIsMinimized(true);
    co_await platform::WaitForSeconds{minimizationTransitionTime};
  }
  co_await platform::EndOfFrame{};
  hideRoutine_ = {};
  // The hide is over once the slide begins: a show may take the widget back at once.
  ZVTool::MoveUI(gameObject(), false, true, {}, std::move(onComplete));
}

void MilestoneHud::Show() {
  if (!IsHidden) return;
  IsHidden = false;
  // Stopping a hide that has not reached its slide also drops the callback it was given.
  StopRoutine(hideRoutine_);
  hideRoutine_ = {};
  StopTransitions();
  showRoutine_ = StartRoutine(ShowRoutine());
}

platform::Routine MilestoneHud::ShowRoutine() {
  co_await platform::EndOfFrame{};
  ZVTool::MoveUI(gameObject(), true, true);
  MilestoneHudController* c = Controller();
  // Hide forced the minimized state, so the player's own choice is put back from the controller.
  SetIsMinimized(c ? c->OptionHudMinimizedOn : false);
}

void MilestoneHud::StopHeaderTweens() {
  if (GameObject* header = headerGroup.Get()) Tweens().Cancel(header);
}

void MilestoneHud::SetIsMinimized(bool minimized) {
  if (minimized == IsMinimized) return;
  IsMinimized = minimized;
  // Either routine may be under way when the state flips, so both are stopped before the opposite
  // one starts; together they would fight over the header and the items.
  StopHeaderTweens();
  StopRoutine(minimizeRoutine_);
  StopRoutine(maximizeRoutine_);
  if (!gameObject()->activeInHierarchy()) {
    // An inactive widget runs no routine: it takes the end state at once.
    SettleMinimized();
    return;
  }
  if (minimized) {
    minimizeRoutine_ = StartRoutine(MinimizeRoutine());
  } else {
    maximizeRoutine_ = StartRoutine(MaximizeRoutine());
  }
}

// Slides the header down behind the panel, then folds the items and hides the background.
// MaximizeRoutine runs the same steps backwards.
platform::Routine MilestoneHud::MinimizeRoutine() {
  StopHeaderTweens();
  GameObject* header = headerGroup.Get();
  if (header) {
    header->transform()->SetLocalPosition(GetHudHeaderPosition(true));
    header->SetActive(true);
  }
  co_await platform::NextFrame{};
  // Fetched again because the header may have been destroyed during the wait.
  header = headerGroup.Get();
  if (header) {
    platform::TweenRef move =
        Tweens().MoveLocal(header, GetHudHeaderPosition(false), headerTransitionDuration);
    move.SetEase(platform::Ease::InOutCubic);
    const platform::TweenId id = move.id();
    // Waits for the slide only if one started; otherwise the items fold at once.
    if (move) co_await platform::WaitUntil{[id] { return !Tweens().IsTweening(id); }};
  }
  SetActive(headerGroup, false);
  SetMinimizedAllMilestones(true);
  SetHudBackgroundVisibility(false);
}

// Unfolds the items first and waits for them, so the header comes out from behind a panel that has
// rows again.
platform::Routine MilestoneHud::MaximizeRoutine() {
  SetMinimizedAllMilestones(false);
  co_await platform::WaitForSeconds{minimizationTransitionTime};
  StopHeaderTweens();
  if (GameObject* header = headerGroup.Get()) {
    header->transform()->SetLocalPosition(GetHudHeaderPosition(false));
    header->SetActive(true);
    SetHudBackgroundVisibility(true);
    Tweens()
        .MoveLocal(header, GetHudHeaderPosition(true), headerTransitionDuration)
        .SetEase(platform::Ease::InOutCubic);
  } else {
    SetHudBackgroundVisibility(true);
  }
}

platform::Vector3 MilestoneHud::GetHudHeaderPosition(bool isOnPosition) const {
  if (isOnPosition) return hudOnPosition;
  float scale = 1;
  if (GameObject* header = headerGroup.Get()) scale = header->transform()->localScale().y;
  // The hidden place lies one header height lower: with y -0.22, height 0.44 and scale 1 it is
  // -0.66.
  return {hudOnPosition.x, hudOnPosition.y - headerHeight * scale, hudOnPosition.z};
}

void MilestoneHud::SetMinimizedAllMilestones(bool shouldMinimize) {
  for (const auto& handle : milestoneHudItems) {
    if (MilestoneHudItem* item = handle.Get())
      item->SetMinimizedUI(shouldMinimize, minimizationTransitionTime);
  }
}

void MilestoneHud::SetHudBackgroundVisibility(bool isVisible) {
  SetActive(background, isVisible);
  SetActive(shadowGroup, isVisible);
  if (isVisible) ScaleShadow();
}

// One item where two fit scales the panel to half its height. The panel hangs below the group's
// origin, so it shrinks towards the header. A maximum of 0 or less gives 0 instead of a division
// by zero.
void MilestoneHud::ScaleShadow() {
  GameObject* shadow = shadowGroup.Get();
  if (!shadow) return;
  const float ratio = maxDisplayableMilestones <= 0
                          ? 0.0f
                          : static_cast<float>(milestoneHudItems.size()) /
                                static_cast<float>(maxDisplayableMilestones);
  const Vector3 scale = shadow->transform()->localScale();
  shadow->transform()->SetLocalScale({scale.x, ratio, scale.z});
}

// With a step of 0.84 and an interval of 0.02 the third item lies at y -1.68 and z -0.04. Dead
// handles take no row, so no gap is left.
void MilestoneHud::RebuildGrid() {
  int row = 0;
  for (const auto& handle : milestoneHudItems) {
    MilestoneHudItem* item = handle.Get();
    if (!item) continue;
    // Each item a step lower and a little nearer than the one above it.
    item->transform()->SetLocalPosition(
        {0, -itemStep * static_cast<float>(row), -zInterval * static_cast<float>(row)});
    ++row;
  }
}

void MilestoneHud::UpdateTexts() { Kit::SetText(titleText, Kit::L("MILESTONE_HUD_TITLE")); }

// The order matters: updating may remove a completed item, and the second step fills the place it
// leaves.
void MilestoneHud::OnMilestoneProgressChanged(MilestoneObjectiveType objectiveType) {
  if (CurrentMilestoneInfo() == nullptr) return;
  if (MilestoneHudItem* item = GetHudItem(objectiveType)) UpdateHudItem(item);
  SetNextMilestoneObjective();
}

void MilestoneHud::IconItemPressedHandler() {
  SetIsMinimized(!IsMinimized);
  // The choice is kept in the controller, which saves it and from which ShowRoutine restores it
  // after a hide.
  if (MilestoneHudController* c = Controller()) c->OptionHudMinimizedOn = !c->OptionHudMinimizedOn;
}

void MilestoneHud::ToggleIsMinimized() { IsMinimized = !IsMinimized; }

// Builds the widget and its banner under the HUD's top anchor and leaves both out of view. Returns
// null without a HUD or anchor.
MilestoneHud* MilestoneHud::Build() {
  HUD* hud = HUD::instance();
  GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (!top) return nullptr;
  // Searches inactive objects too, so a switched-off widget is found and no second one is built.
  if (auto* existing = top->GetComponentInChildren<MilestoneHud>(true)) return existing;
  // The widget hangs from its top-left corner right of the middle, under the stage bar and
  // above the boss bar, clear of the wave count and the right button column (the left half has
  // the event column); hidden it waits beyond the right edge.
  constexpr float kLeft = 0.4f;
  constexpr float kTop = -3.3f;
  constexpr float kWidth = 3.6f;
  platform::DeferAwakeScope defer;
  GameObject* go = Child(top, "MilestoneHud", {kLeft, kTop, 0});
  auto* location = go->AddComponent<UILocationInfo>();
  const float halfWidth = hud->gameObject()->GetComponent<platform::RectTransform>()
                              ? hud->gameObject()->GetComponent<platform::RectTransform>()->sizeDelta.x / 2
                              : 5.4f;
  // Places in halves of the anchor's width and of its one-unit band.
  location->Pos_IN = {kLeft / halfWidth, kTop / 0.5f};
  // For a half width of 5.4 the place in view is 0.4 / 5.4, about 0.07, and the hidden one 5.9 /
  // 5.4, about 1.09. The height is -3.3 / 0.5 = -6.6 in both, so the slide is purely sideways.
  location->Pos_OUT = {(halfWidth + 0.5f) / halfWidth, kTop / 0.5f};
  // The widget must not slide in by itself; the controller decides that once a milestone can be
  // shown.
  location->moveInOnStart = false;
  location->isIn = false;
  location->easeInAnimation = platform::Ease::OutCubic;
  location->easeOutAnimation = platform::Ease::InCubic;
  location->animDuration = 0.35f;
  auto* widget = go->AddComponent<MilestoneHud>();
  widget->locationInfo = location;
  // Rows are 0.82 high, so this step leaves a gap of 0.02 between them.
  widget->itemStep = 0.84f;
  widget->headerHeight = 0.44f;
  widget->zInterval = 0.02f;
  widget->hudOnPosition = {kWidth / 2, -0.22f, -0.02f};
  // The panel behind the items; its height follows the items shown, from under the header.
  GameObject* shadow = Child(go, "Shadow", {kWidth / 2, -0.44f, 0.02f});
  widget->shadowGroup = shadow;
  // The height at scale 1 is two rows, 2 * 0.84 = 1.68; ScaleShadow scales it by the share of
  // places taken.
  widget->shadowReferenceHeight = 2 * widget->itemStep;
  const float panelHeight = widget->shadowReferenceHeight + 0.06f;
  Art(shadow, "milestoneHudShadow", {0.05f, -panelHeight / 2 - 0.04f, 0.01f},
      {kWidth + 0.06f, panelHeight}, kBackOrder - 2);
  GameObject* back = Child(shadow, "Background", {0, -panelHeight / 2 + 0.03f, 0});
  Art(back, "milestoneHudPanel", {0, 0, 0}, {kWidth + 0.06f, panelHeight}, kBackOrder - 1);
  widget->background = back;
  // The title bar slides down behind the panel when the widget shrinks.
  GameObject* header = Child(go, "Header", widget->hudOnPosition);
  Art(header, "milestoneHudHeader", {0, 0, 0.01f}, {kWidth, 0.44f}, kBackOrder - 1);
  widget->titleText = Text(header, "HudTitle", {0, 0, 0}, {kWidth - 0.2f, 0.34f}, 0.2f);
  widget->headerGroup = header;
  // The items' first row sits under the header.
  widget->milestoneGrid = Child(go, "Items", {0, -0.44f - widget->itemStep / 2, -0.05f});
  // Starts at the hidden place, turned back from halves into units: 5.9 for a half width of 5.4.
  go->transform()->SetLocalPosition(
      {location->Pos_OUT.x * halfWidth, kTop, 0});
  // The banner, in the middle under the mana bar: an open list leaves it in view, and it
  // stays clear of both button columns.
  GameObject* banner = Child(top, "MilestoneNotification", {0.6f, -8.95f, -0.2f});
  // The banner is a sibling of the widget, so sliding or switching off the widget does not take it
  // along.
  auto* notification = banner->AddComponent<MilestoneHudNotification>();
  Art(banner, "milestoneBanner", {0, 0, 0.01f}, {3.7f, 1.0f}, kBackOrder, kGoalsArt);
  // Left, the objective's icon in its ring as the widget's items draw it; right, the words.
  GameObject* ring = Child(banner, "Ring", {-1.35f, 0, -0.01f});
  Art(ring, "milestoneHudIconBack", {0, 0, 0}, {0.8f, 0.8f}, kBackOrder);
  Art(ring, "milestoneHudRingBack", {0, 0, -0.01f}, {0.8f, 0.8f}, kIconOrder);
  notification->circFiller = BuildCircleMask(
      ring, "milestoneHudRing", {0, 0, -0.02f},
      {kHudArt, "milestoneHudRing", {0.8f, 0.8f}, platform::Color::White(), kIconOrder});
  notification->icon = Art(ring, "Icon", {0, 0, -0.03f}, {0.46f, 0.46f}, kTextOrder, nullptr);
  notification->text = Text(banner, "Text", {0.45f, 0.2f, 0}, {2.65f, 0.4f}, 0.15f);
  platform::Handle<RichTextLabel> dismissCaption, collectCaption;
  // Dismiss and collect share one place; ShowObjective shows exactly one of them.
  notification->dismissButton =
      Button(banner, "Dismiss", {0.9f, -0.22f, 0}, {1.5f, 0.42f}, kGray, &dismissCaption);
  Kit::SetText(dismissCaption, Kit::L("MILESTONE_HUD_NOTIFICATION_DISMISS_BUTTON"));
  notification->collectButton =
      Button(banner, "Collect", {0.9f, -0.22f, -0.01f}, {1.5f, 0.42f}, kGreen, &collectCaption);
  Kit::SetText(collectCaption, Kit::L("MILESTONE_HUD_NOTIFICATION_COLLECT_BUTTON"));
  // The handlers go through a handle because they may be called after the banner is destroyed.
  platform::Handle<MilestoneHudNotification> n(notification);
  notification->dismissButton.Get()->onClick.ConnectForever([n] {
    if (MilestoneHudNotification* x = n.Get()) x->DismissButtonHandler();
  });
  notification->collectButton.Get()->onClick.ConnectForever([] {
    if (MilestoneHudController* c = Controller()) c->CollectMilestone();
  });
  banner->SetActive(false);
  if (MilestoneHudController* c = Controller()) {
    // Connected here and kept by the banner, so the calls arrive while it is inactive, which is
    // just when ShowObjective has to bring it up.
    notification->connections_.push_back(c->NotifyMilestoneDelegate.Connect(
        [n](MilestoneObjective* o) {
          if (MilestoneHudNotification* x = n.Get()) x->ShowObjective(o);
        }));
    notification->connections_.push_back(c->RemoveNotificationDelegate.Connect(
        [n](MilestoneObjectiveType type) {
          if (MilestoneHudNotification* x = n.Get()) x->Remove(type);
        }));
    notification->connections_.push_back(c->MilestoneProgressChangedDelegate.Connect(
        [n](MilestoneObjectiveType type) {
          if (MilestoneHudNotification* x = n.Get()) x->MilestoneProgressChangedHandler(type);
        }));
  }
  return widget;
}

// ---- MilestoneHudNotification ----

void MilestoneHudNotification::OnDestroy() { connections_.clear(); }

// Fills and shows the banner, replacing whatever it showed. It does not look at WasDismissed; the
// callers settle that before they announce.
void MilestoneHudNotification::ShowObjective(MilestoneObjective* objective) {
  if (objective == nullptr) return;
  MilestoneHudController* c = Controller();
  MilestoneHud* widget = c ? c->hud.Get() : nullptr;
  // Once the whole milestone waits for collection the banner offers collecting, until then only
  // dismissing.
  const bool collect = widget && widget->IsWaitingCollection();
  shownType = objective->Type();
  Kit::SetText(text, Description(*objective) + "  " +
                         ProgressText(objective->CurrentProgress(), objective->TotalProgress()));
  if (platform::Sprite* s = icon.Get()) {
    const std::string name = "milestone" + std::string(EnumName(shownType));
    platform::SpriteCollection* art = platform::SpriteCollection::Get(kGoalsArt);
    if (!art || !s->SetSprite(art, name)) platform::LogError("achievements", "no sprite " + name);
  }
  const int total = objective->TotalProgress();
  if (CircleMask* ring = circFiller.Get()) {
    // The same rule as the item's ring: held between 0 and 1, and full for a total of 0 or less.
    ring->SetPercent(total <= 0 ? 1.0f
                                : std::clamp(static_cast<float>(objective->CurrentProgress()) /
                                                 static_cast<float>(total),
                                             0.0f, 1.0f));
  }
  if (platform::Button* d = dismissButton.Get()) d->gameObject()->SetActive(!collect);
  if (platform::Button* b = collectButton.Get()) b->gameObject()->SetActive(collect);
  gameObject()->SetActive(true);
}

void MilestoneHudNotification::Remove(MilestoneObjectiveType type) {
  // Lets the controller send a removal for each objective while only the one on show closes the
  // banner.
  if (type != shownType) return;
  shownType = MilestoneObjectiveType::None;
  gameObject()->SetActive(false);
}

void MilestoneHudNotification::MilestoneProgressChangedHandler(MilestoneObjectiveType type) {
  // Redraws only a banner in view. None is refused first, because a closed banner has shownType
  // None and would match it.
  if (type == MilestoneObjectiveType::None || type != shownType || !gameObject()->activeSelf()) return;
  MilestoneHudController* c = Controller();
  MilestoneHud* widget = c ? c->hud.Get() : nullptr;
  if (MilestoneObjective* o = widget ? widget->GetCurrentMilestoneObjective(type) : nullptr) {
    ShowObjective(o);
  }
}

void MilestoneHudNotification::DismissButtonHandler() {
  MilestoneHudController* c = Controller();
  MilestoneHud* widget = c ? c->hud.Get() : nullptr;
  // The objective is fetched before shownType is cleared, since the lookup needs it.
  MilestoneObjective* o = widget ? widget->GetCurrentMilestoneObjective(shownType) : nullptr;
  shownType = MilestoneObjectiveType::None;
  // Closed before DismissObjective runs: that call may announce the next objective and open the
  // banner again, and closing afterwards would hide it.
  gameObject()->SetActive(false);
  if (c) c->DismissObjective(o);
}

// ---- MilestoneHudController ----

void MilestoneHudController::Awake() {
  if (MilestoneModel* model = MilestoneModel::instance()) {
    connections_.push_back(model->MilestoneSetDelegate.Connect([this] { MilestoneSetHandler(); }));
    connections_.push_back(model->MilestoneProgressAddedDelegate.Connect(
        [this](MilestoneObjectiveType t) { MilestoneProgressAddedHandler(t); }));
    connections_.push_back(model->MilestoneProgressSetDelegate.Connect(
        [this](MilestoneObjectiveType t) { MilestoneProgressSetHandler(t); }));
    connections_.push_back(
        model->MilestoneCompletedDelegate.Connect([this] { MilestoneCompleteHandler(); }));
    connections_.push_back(
        model->MilestonePreCollectionDelegate.Connect([this] { MilestonePreCollectionHandler(); }));
  }
  if (MenuBar* menu = MenuBar::instance()) {
    connections_.push_back(
        menu->tabSwitchEndDelegate.Connect([this](Tab tab) { TabSwitchEndHandler(tab); }));
    connections_.push_back(menu->ScrollListClosedStartDelegate.Connect(
        [this](Tab tab) { MenuScrollListClosedHandler(tab); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  // Offers the options screen a way to switch the widget on or off. The lambda holds a bare this,
  // so OnDestroy clears it.
  fills_.push_back(FillSlot(&OptionsHooks::setMilestoneHudState,
                            [this](bool on) { SetMilestoneHudState(on); }));
}

void MilestoneHudController::OnDestroy() {
  connections_.clear();
  fills_.clear();
}

// Without an options controller the widget counts as switched on.
bool MilestoneHudController::OptionHudOn() {
  OptionsController* options = OptionsController::instance();
  return options == nullptr || options->milestoneHudEnabled;
}

// Needs a current milestone not yet collected, every display requirement complete (an empty list
// passes), at least one item, the feature unlocked and the option on.
bool MilestoneHudController::CanShowHud() const {
  MilestoneHud* widget = Widget();
  MilestoneInfo* m = widget ? widget->CurrentMilestoneInfo() : nullptr;
  if (!m || m->IsCollected) return false;
  for (const MilestoneObjective& d : m->DisplayRequirements()) {
    if (!d.IsComplete()) return false;
  }
  return widget->CanBeDisplayed() && MilestoneModel::HasUnlockedFeature() && OptionHudOn();
}

// Announcements need an open menu tab and a widget that is in view and expanded; a player who
// minimized it gets none.
bool MilestoneHudController::CanNotifyMilestone() const {
  MenuBar* menu = MenuBar::instance();
  MilestoneHud* widget = Widget();
  return menu && menu->activeTab != Tab::Closed && widget && !widget->IsHidden &&
         !OptionHudMinimizedOn && OptionHudOn() && MilestoneModel::HasUnlockedFeature();
}

// The one place that decides between shown and hidden. It can be called after any change, because
// Show and Hide do nothing when the widget is already in that state.
void MilestoneHudController::UpdateHudState() {
  MilestoneHud* widget = Widget();
  if (!widget) return;
  if (!CanShowHud()) {
    widget->Hide({});
    RemoveAllNotifications();
    return;
  }
  widget->Show();
  MilestoneInfo* m = widget->CurrentMilestoneInfo();
  // A completed milestone is left out here; MilestoneCompleteHandler and TabSwitchEndHandler
  // announce it.
  if (CanNotifyMilestone() && m && !m->IsCompleted()) {
    MilestoneObjective* o = widget->GetFirstNotifiableObjective();
    if (o && !o->WasDismissed) NotifyMilestoneDelegate.Invoke(o);
  }
}

void MilestoneHudController::GameLoadedHandler() {
  // A second load keeps the widget built before and only fills it again.
  if (!hud.Get()) hud = MilestoneHud::Build();
  if (MilestoneHud* widget = Widget()) widget->Init(OptionHudMinimizedOn);
}

void MilestoneHudController::MilestoneSetHandler() {
  MilestoneHud* widget = Widget();
  if (!widget || !widget->isInit) return;
  MilestoneModel* model = MilestoneModel::instance();
  MilestoneInfo* next = model ? model->GetNextMilestone() : nullptr;
  MilestoneInfo* shown = widget->CurrentMilestoneInfo();
  // The same milestone by index is refreshed in place. A different or collected one slides out
  // first and is swapped out of view.
  if (shown && next && shown->Index() == next->Index() && !next->IsCollected) {
    widget->SetNewMilestone(next);
    UpdateHudState();
    return;
  }
  platform::Handle<MilestoneHudController> self(this);
  widget->Hide([self] {
    MilestoneHudController* c = self.Get();
    MilestoneHud* w = c ? c->hud.Get() : nullptr;
    MilestoneModel* m = MilestoneModel::instance();
    if (!w) return;
    // The milestone of the moment the hide ends: the model may have moved on meanwhile.
    w->SetNewMilestone(m ? m->GetNextMilestone() : nullptr);
    c->UpdateHudState();
  });
}

// Passes progress on to the items and the banner while the widget still shows the model's next
// milestone, and otherwise rebuilds it around that one.
void MilestoneHudController::ChangeMilestoneProgress(MilestoneObjectiveType objectiveType) {
  MilestoneHud* widget = Widget();
  if (!widget || !widget->isInit) return;
  MilestoneModel* model = MilestoneModel::instance();
  MilestoneInfo* next = model ? model->GetNextMilestone() : nullptr;
  MilestoneInfo* shown = widget->CurrentMilestoneInfo();
  if (next && shown && next->Index() == shown->Index()) {
    MilestoneProgressChangedDelegate.Invoke(objectiveType);
    UpdateHudState();
    return;
  }
  // Has to come before the swap, because the removal goes through the objectives of the milestone
  // the widget still holds.
  RemoveAllNotifications();
  widget->SetNewMilestone(next);
  UpdateHudState();
}

void MilestoneHudController::MilestoneProgressAddedHandler(MilestoneObjectiveType type) {
  ChangeMilestoneProgress(type);
}

void MilestoneHudController::MilestoneProgressSetHandler(MilestoneObjectiveType type) {
  ChangeMilestoneProgress(type);
}

void MilestoneHudController::MilestoneCompleteHandler() {
  MilestoneHud* widget = Widget();
  MilestoneObjective* o = widget ? widget->GetFirstNotifiableObjective() : nullptr;
  if (!o) return;
  // A completed milestone is announced even where its objective was dismissed.
  o->WasDismissed = false;
  // The mark is cleared in the milestone's own record as well as on the objective.
  if (MilestoneInfo* m = widget->CurrentMilestoneInfo()) m->SetWasDismissed(o->Type(), false);
  if (CanNotifyMilestone()) NotifyMilestoneDelegate.Invoke(o);
}

void MilestoneHudController::MilestonePreCollectionHandler() { RemoveAllNotifications(); }

void MilestoneHudController::TabSwitchEndHandler(Tab) {
  MilestoneHud* widget = Widget();
  if (!widget || !widget->CurrentMilestoneInfo() || !CanNotifyMilestone()) return;
  MilestoneObjective* o = widget->GetFirstNotifiableObjective();
  // The test is needed although the objective was just chosen: a milestone waiting for collection
  // is returned even when dismissed.
  if (o && !o->WasDismissed) NotifyMilestoneDelegate.Invoke(o);
}

void MilestoneHudController::MenuScrollListClosedHandler(Tab tab) {
  if (tab == Tab::Closed) RemoveAllNotifications();
}

// Sends one removal per objective of the widget's milestone, so without a current milestone
// nothing is sent.
void MilestoneHudController::RemoveAllNotifications() {
  MilestoneHud* widget = Widget();
  MilestoneInfo* m = widget ? widget->CurrentMilestoneInfo() : nullptr;
  if (!m) return;
  for (const MilestoneObjective& o : m->Objectives()) RemoveNotificationDelegate.Invoke(o.Type());
}

void MilestoneHudController::SetMilestoneHudState(bool isOn) {
  RemoveAllNotifications();
  MilestoneHud* widget = Widget();
  if (!widget) return;
  platform::Handle<MilestoneHudController> self(this);
  // Hides first in both cases; a widget already hidden runs the callback at once.
  widget->Hide([self, isOn] {
    MilestoneHudController* c = self.Get();
    MilestoneHud* w = c ? c->hud.Get() : nullptr;
    if (!w) return;
    // Activated before UpdateHudState below, since Show starts a routine and an inactive widget
    // runs none.
    w->gameObject()->SetActive(isOn);
    if (!isOn) return;
    MilestoneModel* m = MilestoneModel::instance();
    w->SetNewMilestone(m ? m->GetNextMilestone() : nullptr);
    c->UpdateHudState();
  });
}

void MilestoneHudController::CollectMilestone() {
  MilestoneModel* model = MilestoneModel::instance();
  MilestoneHud* widget = Widget();
  // One request at a time: a second press while it runs would collect twice.
  if (collectRunning || !model) return;
  // Only decides the season argument: an endgame milestone passes the active season's id, any
  // other, or none, passes -1.
  MilestoneInfo* m = widget ? widget->CurrentMilestoneInfo() : nullptr;
  // Set before the request, so an answer during the call clears it afterwards and not before.
  collectRunning = true;
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<MilestoneHudController> self(this);
  model->CollectMilestone(
      [self, block](bool success) {
        // Released first, so the screen is freed even if the controller is gone by then.
        ScreenBlocker::Remove(block);
        MilestoneHudController* c = self.Get();
        if (!c) return;
        c->collectRunning = false;
        if (!success) {
          MilestoneHud* w = c->hud.Get();
          if (MilestoneObjective* o = w ? w->GetFirstNotifiableObjective() : nullptr) {
            // After a failed collect the objective counts as dismissed, so opening a tab does not
            // announce it again. MilestoneCompleteHandler clears the mark.
            o->WasDismissed = true;
          }
        }
        c->UpdateHudState();
      },
      m && m->IsEndgame ? PrestigeHooks::Get().activeSeasonID() : -1);
}

// Marks the objective and moves the banner on to the next open one.
void MilestoneHudController::DismissObjective(MilestoneObjective* objective) {
  if (objective == nullptr || objective->Type() == MilestoneObjectiveType::None) return;
  objective->WasDismissed = true;
  MilestoneHud* widget = Widget();
  MilestoneObjective* next = widget ? widget->GetFirstNotifiableObjective() : nullptr;
  // While the milestone waits for collection the lookup returns the objective just dismissed;
  // without this test the banner would open again at once.
  if (next && !next->WasDismissed) NotifyMilestoneDelegate.Invoke(next);
}

void MilestoneHudController::NotifyObjective(MilestoneObjective* objective) {
  if (objective && !objective->WasDismissed) NotifyMilestoneDelegate.Invoke(objective);
}

void MilestoneHudController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set(kMinimizedKey, OptionHudMinimizedOn);
}

// A save without the key gives an expanded widget.
void MilestoneHudController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  OptionHudMinimizedOn = readFromThis.GetValueOrDefault<bool>(kMinimizedKey, false);
}

void MilestoneHudController::SaveToServer(platform::Json& saveDict) {
  saveDict[kMinimizedKey] = OptionHudMinimizedOn;
}

void MilestoneHudController::LoadFromServer(const platform::Json& saveDict) {
  auto it = saveDict.find(kMinimizedKey);
  // Unlike the local load, a missing key keeps the present choice instead of going back to false.
  if (it == saveDict.end()) return;
  if (it->is_boolean()) {
    OptionHudMinimizedOn = it->get<bool>();
  } else {
    platform::LogError("achievements", std::string("server save: ") + kMinimizedKey +
                                           " is not true or false; the choice held stays");
  }
}
