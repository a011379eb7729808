/*
 * Makes worn auras give way to the heavenly strike and the prestige, and brings them back
 * afterwards. A hook set at program start gives each aura the component that suits its look. On
 * Start that component subscribes to the skill's status and the two prestige events, and its
 * handlers then switch the aura off or on. Components that need child objects get them before
 * Start runs, because Start already uses them.
 */
#include "skills/active/SkillReactiveAuras.h"

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/tween/TweenService.h"
#include "skills/active/ActiveSkillModel.h"

// Without an active skill model the prestige events are still connected, so the aura reacts to
// those alone.
void SkillReactiveAura::Subscribe() {
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    status_ = skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          // Only the heavenly strike's status counts.
          if (id == ActiveSkillID::BurstDamage) OnBurstStatus(status == SkillStatus::Active);
        });
  }
  prePrestige_ = GameEvents::PrePrestige().Connect([this] { OnPrePrestige(); });
  prestige_ = GameEvents::Prestige().Connect([this] { OnPrestige(); });
}

// The status event reports only changes, so an aura put on in the middle of a strike has to ask
// for the current state.
bool SkillReactiveAura::BurstActive() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills != nullptr &&
         skills->GetSkillStatus(ActiveSkillID::BurstDamage) == SkillStatus::Active;
}

void SkillReactiveAura::ShowSelf() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void AuraFader::Start() {
  // The size must be read before anything folds the aura, since every unfold returns to it.
  restScale_ = transform()->localScale();
  Subscribe();
  if (BurstActive()) {
    // Hidden at once, without a fold. SetPrestigeAnimation calls ShowSelf first, which is how the
    // aura comes back.
    gameObject()->SetActive(false);
  } else {
    SetPrestigeAnimation(false);
  }
}

void AuraFader::SetPrestigeAnimation(bool on) {
  ShowSelf();
  prestigeAnimation_ = on;
  const platform::Vector3 to = on ? platform::Vector3{0, 0, restScale_.z} : restScale_;
  // At set-up the aura already has its rest size, so switching off starts no tween.
  if (transform()->localScale() == to) return;
  // A switch back half way turns the animation round from where it is.
  platform::TweenService::Instance()
      .Scale(gameObject(), to, kFoldSeconds)
      .SetEase(on ? platform::Ease::InBack : platform::Ease::OutBack)
      .ReplaceRunning(false);
}

namespace {

// The fire knight's wings are its two particle children.
void DressFireKnight(platform::GameObject* aura) {
  // The aura is off while its wings are collected, because Start takes the normal speed from the
  // first one and needs the list filled.
  aura->SetActive(false);
  auto* knight = aura->AddComponent<AuraFireKnight>();
  for (platform::ParticleSystem* wing :
       aura->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    knight->particleWings.emplace_back(wing);
  }
  aura->SetActive(true);
}

// The twilight aura's three phases are its children of those names.
void DressTwilight(platform::GameObject* aura) {
  // Off while the phases are found: Start calls SetWings, which changes no phase until all three
  // are known.
  aura->SetActive(false);
  auto* twilight = aura->AddComponent<AuraTwilightScript>();
  for (platform::Transform* child : aura->transform()->children()) {
    const std::string& name = child->gameObject()->name();
    if (name == "FadeIn") twilight->fadeIn = child->gameObject();
    if (name == "OnGoing") twilight->onGoing = child->gameObject();
    if (name == "FadeOut") twilight->fadeOut = child->gameObject();
  }
  aura->SetActive(true);
}

// Every worn aura steps aside for the heavenly strike and the prestige: the fire knight's stops
// its wings, the others fold away.
const bool kAurasDressed = [] {
  // The constant exists to run this assignment while the program's globals are set up. Its value
  // is not a setting.
  PlayerControllerHooks::Get().dressAura = [](platform::GameObject* aura, EquipmentID look) {
    if (aura == nullptr) return;
    if (look == EquipmentID::Aura_FireKnight) {
      DressFireKnight(aura);
    } else if (look == EquipmentID::Aura_Twilight) {
      DressTwilight(aura);
    } else {
      aura->AddComponent<AuraFader>();
    }
  };
  return true;
}();

}  // namespace

void AuraFireKnight::Start() {
  Subscribe();
  if (!particleWings.empty()) {
    if (platform::ParticleSystem* first = particleWings.front().Get()) {
      // Taken before SetWings can change it, and later applied to every wing. With no wings the
      // speed stays 1.
      defaultSimSpeed = first->simulationSpeed;
    }
  }
}

void AuraFireKnight::SetWings(bool on) {
  for (const auto& handle : particleWings) {
    platform::ParticleSystem* wing = handle.Get();
    if (wing == nullptr) continue;
    if (on) {
      wing->Play();
    } else {
      wing->Stop(false);  // the particles out stay, and fade the faster
    }
    // The faster speed is worked out from the default, not from the current speed, so switching
    // off twice gives 1 × 4 = 4 both times and not 16.
    wing->simulationSpeed = on ? defaultSimSpeed : defaultSimSpeed * dissipationMultiplier;
  }
}

void AuraTwilightScript::Start() {
  Subscribe();
  if (BurstActive()) {
    // Hiding the whole aura skips the fade-out, which would otherwise play during the strike.
    gameObject()->SetActive(false);
  } else {
    SetWings(true);
  }
}

void AuraTwilightScript::SetWings(bool on) {
  // Comes first because the phases are children and cannot show while the aura itself is off.
  ShowSelf();
  platform::GameObject* in = fadeIn.Get();
  platform::GameObject* going = onGoing.Get();
  platform::GameObject* out = fadeOut.Get();
  // The phases change together or not at all. With one missing, the aura is shown but its children
  // stay as they were.
  if (in == nullptr || going == nullptr || out == nullptr) return;
  in->SetActive(on);
  going->SetActive(on);
  out->SetActive(!on);
}
