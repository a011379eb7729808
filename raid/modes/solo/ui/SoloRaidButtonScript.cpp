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
#include "raid/modes/solo/SoloRaidModel.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {
constexpr const char* kTimer = "CheckFarmingFloorTimer";
}  // namespace

// On the HUD's button, once the HUD and the tower's model exist.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "SoloRaidModel"), SoloRaidButton,
                      [](platform::Scene&) { SoloRaidButtonScript::AttachToHud(); });

SoloRaidButtonScript* SoloRaidButtonScript::AttachToHud() {
  HUD* hud = HUD::instance();
  platform::GameObject* go = hud ? hud->soloRaidButton.Get() : nullptr;
  if (!go) return nullptr;
  if (SoloRaidButtonScript* existing = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>()) return existing;
  platform::DeferAwakeScope defer;
  auto* script = platform::GameObject::Create("SoloRaidButtonBehaviour")->AddComponent<SoloRaidButtonScript>();
  script->buttonObject = platform::Handle<platform::GameObject>(go);
  script->soloRaidButton = go->GetComponent<platform::Button>();
  script->soloRaidButtonSprite = go->GetComponent<platform::Sprite>();
  script->farmingPortalPS = go->GetComponentInChildren<platform::ParticleSystem>(true);
  script->tooltip = PanelKit::AddText(go, "Tooltip", {0, -0.7f, -0.1f}, {2.4f, 0.5f}, 0.14f);
  return script;
}

void SoloRaidButtonScript::Awake() {
  if (platform::Button* b = soloRaidButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { SoloRaidButtonClickHandler(); }));
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    UpdateButtonState();
    UpdateTexts();
  }));
  if (SoloRaidModel* model = SoloRaidModel::instance()) {
    connections_.push_back(model->SoloRaidInfoUpdatedDelegate.Connect([this] { UpdateFarmingPortalParticle(); }));
  }
  stageChanged_ = GameEvents::StageChanged().Connect([this](int) { UpdateButtonState(); });
  RestartFarmingFloorTimer();
}

void SoloRaidButtonScript::OnDestroy() {
  connections_.clear();
  stageChanged_ = {};
  CancelInvoke();
}

bool SoloRaidButtonScript::HasMinUnlockStage() {
  return GameFacts::Get().maxStageReached() >= ServerVarsModel::unlockStageSoloRaid;
}

void SoloRaidButtonScript::UpdateButtonState() {
  const bool shown = !ZVConst::IsInChallengeMode() && GameFacts::Get().prestigeCount() > 0;
  if (platform::GameObject* go = buttonObject.Get()) go->SetActive(shown);
  SoloRaidButtonState state = SoloRaidButtonState::Locked;
  if (HasMinUnlockStage()) {
    // The unlock is final.
    stageChanged_ = {};
    state = SoloRaidButtonState::Unlocked;
  }
  SetState(state);
  UpdateFarmingPortalParticle();
}

void SoloRaidButtonScript::UpdateTexts() {
  if (RichTextLabel* t = tooltip.Get()) {
    t->SetText(PanelKit::L("SOLO_RAID_LABEL") + "\n" + PanelKit::L("SOLO_RAID_UNLOCK_STAGE"));
  }
}

void SoloRaidButtonScript::SetState(SoloRaidButtonState state) {
  if (state == currentState) return;
  platform::Sprite* sprite = soloRaidButtonSprite.Get();
  if (state == SoloRaidButtonState::Unlocked) {
    if (sprite) sprite->SetSprite("iconSoloRaidHUD");
    if (RichTextLabel* t = tooltip.Get()) t->gameObject()->SetActive(false);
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
  if (shown && !ps->isPlaying()) ps->Play();
}

void SoloRaidButtonScript::RestartFarmingFloorTimer() {
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { CheckFarmingFloorTimer(); });
}

void SoloRaidButtonScript::CheckFarmingFloorTimer() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  const DateTime now = ZVTime::currentTimeUTC();
  const bool due = (now >= model->FarmingFloorResetTime && now < model->LeaderboardCloseTime) ||
                   now > model->UniverseCloseTime;
  if (!isUpdating && due && !model->HasFarmingFloorAvailable()) {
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
  if (currentState == SoloRaidButtonState::Unlocked) UnlockedSoloRaidButtonPressed();
}

void SoloRaidButtonScript::UnlockedSoloRaidButtonPressed() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  const int blocker = ScreenBlocker::Add(1, true, 0.5f);
  model->UpdateFromServer(
      [blocker](bool success, const std::string& code) {
        ScreenBlocker::Remove(blocker);
        SoloRaidModel* m = SoloRaidModel::instance();
        if (!m) return;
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
