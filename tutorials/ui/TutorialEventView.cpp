/*
 * Shows the beginner objective on the battle screen and lets the player collect its reward. A
 * small scene component waits for the game to load and then calls Build, which makes the box under
 * the HUD's top anchor and hands its parts to the view. From then on model events, a language
 * change and the collect button all lead to UpdateUi, which reads the current objective afresh and
 * redraws from it. The view remembers the previous objective and whether its reward was
 * collectable, just to decide when a box should pop in. Awake must measure the bar before UpdateUi
 * first resizes it.
 */
#include "tutorials/ui/TutorialEventView.h"

#include <algorithm>

#include "battle/swordmaster/PlayerController.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "server/ServerLoadState.h"
#include "tutorials/TutorialEventModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::SetText;

using PanelKit::Show;

using platform::GameObject;

// The bar is 0.4 narrower than the box, which leaves 0.2 free on either side of it.
constexpr float kBarWidth = 3.2f;
constexpr float kBoxWidth = 3.6f;
// Over the battle HUD and the side buttons beside it (orders -10 to -5) and under the menu bar's
// lists (order 0), which cover the box when a tab opens.
constexpr int kSorting = -4;

// The child takes its parent's layer at once; Build still sets the layer of the whole tree at the
// end, since the labels and the button come from PanelTemplates.
GameObject* Child(GameObject* parent, const char* name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// A part drawn with the interface's art (`frame`, sliced at its size), in `tint`; without the
// art, a box of that colour.
platform::Sprite* Box(GameObject* go, platform::Vector2 size, platform::Color tint, const char* frame) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = kSorting;
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
  sprite->sliceFrame = true;
  return sprite;
}

RichTextLabel* Text(GameObject* parent, const char* name, platform::Vector3 at,
                    platform::Vector2 size, float fontSize) {
  auto* label = PanelTemplates::AddLabel(parent, name, at, size, fontSize)
                    ->GetComponent<RichTextLabel>();
  // The box's layers are frames at -4, the fill at -3 and texts at -2, so a text stays readable
  // over the fill and everything remains below order 0.
  label->label()->sortingOrder = kSorting + 2;
  return label;
}

}  // namespace

TutorialEventView* TutorialEventView::Build() {
  HUD* hud = HUD::instance();
  GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (!top) return nullptr;
  // A second call, such as after another game-loaded signal, gets the same box and so makes no
  // duplicate.
  if (auto* existing = top->GetComponentInChildren<TutorialEventView>(true)) return existing;
  platform::DeferAwakeScope defer;
  // Between the stage bar's middle and the right column, clear of the column's buttons.
  GameObject* root = Child(top, "TutorialEventView", {2.2f, -4.4f, -2});
  auto* view = root->AddComponent<TutorialEventView>();

  // The instructions and the reward share one place and size; UpdateUi shows at most one of them.
  GameObject* box = Child(root, "Instructions", {0, 0, 0});
  Box(box, {kBoxWidth, 1.3f}, {0.62f, 0.66f, 0.86f, 0.95f}, "rowFrame");
  view->InstructionsContainer = box;
  view->TutorialText = Text(box, "Text", {0, 0.25f, -0.1f}, {kBoxWidth - 0.2f, 0.6f}, 0.2f);
  GameObject* bar = Child(box, "ProgressBar", {0, -0.35f, -0.1f});
  Box(bar, {kBarWidth, 0.3f}, platform::Color::White(), "progressBarFrame");
  GameObject* fill = Child(bar, "Fill", {0, 0, -0.05f});
  platform::Sprite* fillSprite = Box(fill, {kBarWidth, 0.22f}, {0.35f, 0.8f, 0.3f, 1}, "progressBarFill");
  fillSprite->sortingOrder = kSorting + 1;
  // Anchored at its left edge and placed at -1.6, the bar's left end, the fill grows to the right
  // when only its width changes.
  fillSprite->anchor = {0, 0.5f};
  fill->transform()->SetLocalPosition({-kBarWidth / 2, 0, -0.05f});
  view->ProgressBarContainer = bar;
  view->ProgressBarFill = fillSprite;
  view->TutorialProgressText = Text(bar, "Counter", {0, 0, -0.1f}, {kBarWidth, 0.3f}, 0.17f);

  GameObject* reward = Child(root, "Reward", {0, 0, -0.2f});
  Box(reward, {kBoxWidth, 1.3f}, {1.0f, 0.82f, 0.5f, 0.95f}, "rowFrame");
  view->RewardRoot = reward;
  view->RewardAmount = Text(reward, "Amount", {-0.9f, 0, -0.1f}, {1.8f, 0.5f}, 0.26f);
  GameObject* button = PanelTemplates::AddButton(reward, "Collect", {0.9f, 0, -0.1f},
                                                 {1.6f, 0.7f}, {0.3f, 0.7f, 0.25f, 1});
  ZVTool::SetLayerRecursively(button, root->layer());
  // The reward frame is drawn at -4, so the button's parts are raised to -2 to stand in front of
  // it.
  for (platform::Drawable* d : button->GetComponentsInChildren<platform::Drawable>(true)) {
    d->sortingOrder = kSorting + 2;
  }
  view->RewardButton = button->GetComponent<platform::Button>();
  view->ButtonLabel = button->GetComponentInChildren<RichTextLabel>();
  view->CoinSpawnPoint = Child(root, "CoinSpawnPoint", {0, 0, 0});
  ZVTool::SetLayerRecursively(root, top->layer());
  return view;
}

float TutorialEventView::FillWidth(float fraction, float fullBarSizeX, float offsetLeft) {
  // Awake moves the fill left by the offset, and the extra width makes up for it. With a bar of
  // 3.2 and an offset of 0.05 the left edge is at -1.65. Fraction 0 gives 0.1, 0.5 gives 1.675,
  // and 1 gives 3.25, whose right end is at 1.6, exactly the bar's end. Fractions outside 0 to 1
  // are clamped.
  return 2 * offsetLeft + std::clamp(fraction, 0.0f, 1.0f) * (fullBarSizeX - offsetLeft);
}

void TutorialEventView::Awake() {
  // The model is looked up here just once: without it at this moment the view gets no progress
  // events. The handlers hold a bare `this`, so they must not outlive the view.
  if (TutorialEventModel* model = TutorialEventModel::instance()) {
    connections_.push_back(model->CurrentEventUpdatedDelegate.Connect([this] { UpdateUi(); }));
    connections_.push_back(model->CurrentEventCompletedDelegate.Connect([this] { UpdateUi(); }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { UpdateUi(); }));
  }
  if (platform::Button* button = RewardButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { OnCollect(); }));
  }
  if (platform::Sprite* fill = ProgressBarFill.Get()) {
    // The full width has to be taken now, as UpdateUi overwrites size.x and a later reading would
    // measure a partly filled bar.
    fullBarSizeX = fill->size.x;
    platform::Vector3 at = fill->transform()->localPosition();
    at.x -= ProgressFillBarOffsetLeft;
    fill->transform()->SetLocalPosition(at);
  }
}

void TutorialEventView::Start() {
  // Both boxes start hidden; UpdateUi then shows the right one, and with no previous objective
  // recorded yet, a current one pops in.
  Show(InstructionsContainer, false);
  Show(RewardRoot, false);
  UpdateUi();
}

void TutorialEventView::OnDestroy() { connections_.clear(); }

void TutorialEventView::PopIn(GameObject* target) {
  if (!target) return;
  // Each call starts again from almost nothing, so calling it on every progress update would keep
  // the box from reaching full size. UpdateUi therefore calls it on changes only.
  target->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  ZVTool::ScaleTo(target, {1, 1, 1}, TweenTime, 0, platform::Ease::OutQuad);
}

void TutorialEventView::UpdateUi() {
  TutorialEventModel* model = TutorialEventModel::instance();
  const TutorialEventInfo* info = model ? model->GetCurrentEventInfo() : nullptr;
  const bool collectable = model && model->CanCollectReward();
  Show(RewardRoot, collectable);
  // Without an objective the instructions stay hidden, and a collectable reward takes their place.
  Show(InstructionsContainer, info && !collectable);
  if (info) {
    const int progress = model->GetCurrentProgress();
    if (info->ShowProgress) {
      // Progress past the goal is cut: 12 of 10 shows as "10/10" with a full bar. A goal of 0
      // counts as full, which also avoids dividing by it.
      const int shown = std::min(progress, info->ObjectiveAmount);
      const float fraction =
          info->ObjectiveAmount > 0 ? static_cast<float>(shown) / info->ObjectiveAmount : 1.0f;
      if (platform::Sprite* fill = ProgressBarFill.Get()) {
        fill->size.x = FillWidth(fraction, fullBarSizeX, ProgressFillBarOffsetLeft);
      }
      Show(ProgressBarContainer, true);
      SetText(TutorialProgressText,
              std::to_string(shown) + "/" + std::to_string(info->ObjectiveAmount));
    } else {
      Show(ProgressBarContainer, false);
    }
    SetText(TutorialText, info->GetDisplayString());
    SetText(RewardAmount,
            "<sprite name=coin> " + ZVTool::ShowDoubleInShortString(ZVDouble(info->GoldReward)));
    SetText(ButtonLabel, LocalizationModel::GetLocalizedString("COLLECT"));
    // Objectives are told apart by address. The old pointer is only compared, not read through, so
    // it need not still point to a live object.
    if (info != prevEventInfo) PopIn(InstructionsContainer.Get());
    // Pops in only when the reward turns collectable, not on later refreshes while it waits.
    if (collectable && !wasPrevRewardCollectable) PopIn(RewardRoot.Get());
  }
  prevEventInfo = info;
  wasPrevRewardCollectable = collectable;
}

void TutorialEventView::OnCollect() {
  TutorialEventModel* model = TutorialEventModel::instance();
  if (!model) return;
  // The HUD stands apart from the battlefield: the coins drop above the sword master, where the
  // battlefield's own drops fall and are picked up.
  platform::Vector3 at = transform()->position();
  if (PlayerController* player = PlayerController::instance()) {
    // Without a player the coins drop at the view's own position.
    at = player->transform()->position();
    at.y += 1;
  }
  model->CollectReward(at);
  // Redraws directly, so the box is up to date whether or not collecting raises a model event.
  UpdateUi();
}

namespace {

// Builds the box once the game has loaded, when the HUD stands.
class TutorialEventViewBuilder : public platform::Component {
 protected:
  void Awake() override {
    loaded_ = ServerLoadState::Get().connectGameLoaded([] { TutorialEventView::Build(); });
  }
  void OnDestroy() override { loaded_.Disconnect(); }

 private:
  platform::Connection loaded_;
};

}  // namespace

// The view's Awake looks for the model and Build needs the HUD, hence the place after both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TutorialEventModel", "Hud"),
                        TutorialEventViewBuilder);
