/*
 * Keeps the HUD's solo raid button in line with the player's progress and the tower's clock, and
 * opens the tower on a tap. A scene factory calls AttachToHud, which fills the handles while
 * awakening is deferred; Awake then subscribes to the tap, the load step, model updates and stage
 * changes and starts a one-second timer. SetState writes currentState, which the portal effect and
 * the tap both read, so the state has to be settled before the effect is refreshed. The timer and
 * the tap each refresh the model from the server, and their replies hold a handle or look the
 * singletons up again, since the button may be gone by then.
 */
#include "raid/modes/solo/ui/SoloRaidButtonScript.h"

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {
// The same name starts and cancels the repeating call, so both must use this constant.
constexpr const char* kTimer = "CheckFarmingFloorTimer";
// The bubble draws over the HUD's buttons and badges.
constexpr int kTooltipOrder = 30;
constexpr platform::Vector2 kTextBoxSize{3.6f, 1.2f};
constexpr platform::Vector2 kTipSize{0.3f, 0.2f};

platform::RectTransform* AddRect(platform::GameObject* go, platform::Vector2 size) {
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  return rect;
}

// The text is 0.2 narrower than the box, which leaves 0.1 free on each side, and it draws one
// order above the frame so the frame can't cover it.
RichTextLabel* AddTooltipText(platform::GameObject* parent, const std::string& name, float y, float height,
                              float fontSize) {
  RichTextLabel* text = PanelKit::AddText(parent, name, {0, y, -0.05f}, {kTextBoxSize.x - 0.2f, height}, fontSize);
  text->label()->color = {0.24f, 0.16f, 0.08f, 1};
  text->label()->sortingOrder = kTooltipOrder + 1;
  return text;
}
}  // namespace

// On the HUD's button, once the HUD and the tower's model exist.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "SoloRaidModel"), SoloRaidButton,
                      [](platform::Scene&) { SoloRaidButtonScript::AttachToHud(); });

// Can be called again: when a behaviour already exists it is returned, so the button never gets a
// second set of subscriptions or a second tooltip from here. Null means there is no HUD or it has
// no solo raid button.
SoloRaidButtonScript* SoloRaidButtonScript::AttachToHud() {
  HUD* hud = HUD::instance();
  platform::GameObject* go = hud ? hud->soloRaidButton.Get() : nullptr;
  if (!go) return nullptr;
  if (SoloRaidButtonScript* existing = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>()) return existing;
  // Holds Awake back until the handles below are set. Awake connects to soloRaidButton, and with
  // an empty handle it would skip that and taps would do nothing.
  platform::DeferAwakeScope defer;
  auto* script = platform::GameObject::Create("SoloRaidButtonBehaviour")->AddComponent<SoloRaidButtonScript>();
  script->buttonObject = platform::Handle<platform::GameObject>(go);
  script->soloRaidButton = go->GetComponent<platform::Button>();
  script->soloRaidButtonSprite = go->GetComponent<platform::Sprite>();
  script->farmingPortalPS = go->GetComponentInChildren<platform::ParticleSystem>(true);
  script->tooltip = BuildTooltip(go, script->soloRaidButton.Get(), hud->GetComponent<platform::RectTransform>());
  return script;
}

TooltipButton* SoloRaidButtonScript::BuildTooltip(platform::GameObject* go, platform::Button* button,
                                                  platform::RectTransform* boundary) {
  auto* tip = go->AddComponent<TooltipButton>();
  tip->button = button;
  platform::GameObject* root = PanelKit::AddGroup(go, "Tooltip", {0, -0.62f, -0.6f});
  // The root covers the box and the pointer together: 1.2 + 0.2 = 1.4 high.
  tip->tooltipRoot = AddRect(root, {kTextBoxSize.x, kTextBoxSize.y + kTipSize.y});
  // A plain holder between the root and the boxes: the layout pass leaves the text box where
  // the sideways shift puts it.
  platform::GameObject* content = PanelKit::AddGroup(root, "Content");
  platform::GameObject* marker = PanelKit::AddGroup(content, "TipMarker", {0, 0, 0});
  tip->tipMarker = AddRect(marker, kTipSize);
  // The pointer's foot reaches a little into the box, over its rim, so the two read as one.
  auto* pointer = PanelKit::AddGroup(marker, "Pointer", {0, -0.02f, 0})->AddComponent<platform::Sprite>();
  pointer->SetSprite(platform::SpriteCollection::Get("UICollection"), "tooltipPointer");
  // At 0.24 high and centred on -0.02, the pointer runs from 0.1 down to -0.14, while the box's
  // top edge is at -0.1, so they overlap by 0.04.
  pointer->size = {kTipSize.x, kTipSize.y + 0.04f};
  pointer->showName = false;
  pointer->sortingOrder = kTooltipOrder + 1;
  // Centres the box at -(0.2 + 1.2) / 2 = -0.7. With half its height of 0.6 its top lies at -0.1,
  // exactly the lower edge of the marker, so a change to either size keeps the two touching.
  platform::GameObject* box = PanelKit::AddGroup(content, "TextContainer", {0, -(kTipSize.y + kTextBoxSize.y) / 2, 0});
  tip->textContainer = AddRect(box, kTextBoxSize);
  auto* frame = box->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "tooltipFrame");
  frame->type = platform::SpriteType::Sliced;
  // A sliced sprite is sized in pixels here, unlike the unit sizes used for the rects, hence the
  // factor.
  frame->dimensions = {kTextBoxSize.x * platform::Sprite::kPixelsPerUnit,
                       kTextBoxSize.y * platform::Sprite::kPixelsPerUnit};
  frame->showName = false;
  frame->sortingOrder = kTooltipOrder;
  tip->titleText = AddTooltipText(box, "Title", 0.3f, 0.4f, 0.22f);
  tip->descText = AddTooltipText(box, "Desc", -0.2f, 0.6f, 0.16f);
  tip->SetSuggestedBoundary(boundary);
  // Comes after the last child is added, because it sets the layer on the objects that exist at
  // that moment.
  ZVTool::SetLayerRecursively(root, go->layer());
  root->SetActive(false);
  return tip;
}

void SoloRaidButtonScript::Awake() {
  if (platform::Button* b = soloRaidButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { SoloRaidButtonClickHandler(); }));
  }
  // State and texts wait for the load step, since they depend on the player's stage and prestige
  // count.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    UpdateButtonState();
    UpdateTexts();
  }));
  if (SoloRaidModel* model = SoloRaidModel::instance()) {
    connections_.push_back(model->SoloRaidInfoUpdatedDelegate.Connect([this] { UpdateFarmingPortalParticle(); }));
  }
  // Kept apart from connections_ so that UpdateButtonState can drop this one subscription once the
  // unlock is reached.
  stageChanged_ = GameEvents::StageChanged().Connect([this](int) { UpdateButtonState(); });
  RestartFarmingFloorTimer();
}

// The callbacks and the timer capture a bare this, so they all have to be cut before the object
// goes.
void SoloRaidButtonScript::OnDestroy() {
  connections_.clear();
  stageChanged_ = {};
  CancelInvoke();
}

bool SoloRaidButtonScript::HasMinUnlockStage() {
  return GameFacts::Get().maxStageReached() >= ServerVarsModel::unlockStageSoloRaid;
}

void SoloRaidButtonScript::UpdateButtonState() {
  // Visibility and lock are decided separately: a player who has prestiged but is below the unlock
  // stage sees the button in its locked form.
  const bool shown = !ZVConst::IsInChallengeMode() && GameFacts::Get().prestigeCount() > 0;
  if (platform::GameObject* go = buttonObject.Get()) go->SetActive(shown);
  SoloRaidButtonState state = SoloRaidButtonState::Locked;
  if (HasMinUnlockStage()) {
    // The unlock is final.
    stageChanged_ = {};
    state = SoloRaidButtonState::Unlocked;
  }
  SetState(state);
  // Must follow SetState, because the effect shows only in the Unlocked state.
  UpdateFarmingPortalParticle();
}

void SoloRaidButtonScript::UpdateTexts() {
  if (TooltipButton* t = tooltip.Get()) t->Init("SOLO_RAID_LABEL", "SOLO_RAID_UNLOCK_STAGE");
}

void SoloRaidButtonScript::SetState(SoloRaidButtonState state) {
  // currentState starts as None, so the first call always gets through and sets the sprite;
  // repeated calls with the same state cost nothing.
  if (state == currentState) return;
  platform::Sprite* sprite = soloRaidButtonSprite.Get();
  if (state == SoloRaidButtonState::Unlocked) {
    if (sprite) sprite->SetSprite("iconSoloRaidHUD");
    if (TooltipButton* t = tooltip.Get()) t->SetEnabled(false);
  } else if (state == SoloRaidButtonState::Locked) {
    if (sprite) sprite->SetSprite("iconSoloRaidHUDLocked");
  }
  currentState = state;
}

void SoloRaidButtonScript::UpdateFarmingPortalParticle() {
  platform::ParticleSystem* ps = farmingPortalPS.Get();
  if (!ps) return;
  const SoloRaidModel* model = SoloRaidModel::instance();
  const bool shown = model && model->HasFarmingFloorAvailable() && currentState == SoloRaidButtonState::Unlocked;
  ps->gameObject()->SetActive(shown);
  // The timer can bring control here every second, so an effect that is already running is left
  // alone instead of being started again.
  if (shown && !ps->isPlaying()) ps->Play();
}

void SoloRaidButtonScript::RestartFarmingFloorTimer() {
  // Cancelling first means a restart replaces the running timer and doesn't add a second one. The
  // first check comes without delay, then one each second.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { CheckFarmingFloorTimer(); });
}

void SoloRaidButtonScript::CheckFarmingFloorTimer() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  const DateTime now = ZVTime::currentTimeUTC();
  // A refresh is due from the farming reset until the leaderboard closes, and again after the
  // universe closes. With a reset at 00:00, a leaderboard close at 20:00 and a universe close at
  // 22:00, a tick at 21:00 sends nothing and only refreshes the effect, while one at 22:01 asks
  // the server.
  const bool due = (now >= model->FarmingFloorResetTime && now < model->LeaderboardCloseTime) ||
                   now > model->UniverseCloseTime;
  if (!isUpdating && due && !model->HasFarmingFloorAvailable()) {
    // Set before the request and cleared by its reply, whether that succeeded or not, so the ticks
    // in between don't send more.
    isUpdating = true;
    platform::Handle<SoloRaidButtonScript> self(this);
    model->UpdateFromServer(
        [self](bool, const std::string&) {
          if (SoloRaidButtonScript* button = self.Get()) {
            button->UpdateFarmingPortalParticle();
            button->isUpdating = false;
          }
        },
        false);
  } else if (now >= model->LeaderboardCloseTime) {
    UpdateFarmingPortalParticle();
  }
}

void SoloRaidButtonScript::SoloRaidButtonClickHandler() {
  PanelKit::PlayTap();
  // A tap on the locked button only plays the sound here; explaining the lock is the tooltip's
  // part.
  if (currentState == SoloRaidButtonState::Unlocked) UnlockedSoloRaidButtonPressed();
}

void SoloRaidButtonScript::UnlockedSoloRaidButtonPressed() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  // Goes up before the request and is the first thing the reply takes down, so no outcome leaves
  // the screen blocked. The reply captures just this id and not the button, which may be gone by
  // then.
  const int blocker = ScreenBlocker::Add(1, true, 0.5f);
  model->UpdateFromServer(
      [blocker](bool success, const std::string& code) {
        ScreenBlocker::Remove(blocker);
        SoloRaidModel* m = SoloRaidModel::instance();
        if (!m) return;
        // Checked before success: between towers the downtime panel appears even when the refresh
        // failed, in place of an error.
        if (m->IsUniverseDowntime()) {
          m->CreateSoloRaidDowntimePanel();
        } else if (success) {
          m->CreateSoloRaidPanel(false);
        } else if (PanelModel* panels = PanelModel::instance()) {
          panels->CreateGenericErrorPanel(code);
        }
      },
      false);
}
