/*
 * Runs the heroes on the battlefield: their clips, timed attacks, damage boost and the orb that
 * players tap as it bounces between them. A Helper counts down to an attack in SlowUpdate, its
 * HelperLWFSprite plays the start clip, and that clip's end comes back through a delegate to
 * launch a projectile or hit the monster directly. The controller maps hero IDs to figures, which
 * register in their own Awake, and turns loads, upgrades, prestiges and boosts into calls on them.
 * The orb works in steps: a flight runs in Update, its arrival opens the button, and a tap starts
 * the next flight until the taps are used up or the event expires.
 */
#include "heroes/HelperField.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/BackgroundController.h"
#include "battle/BackgroundModel.h"
#include "battle/drops/HudSpace.h"
#include "battle/input/TouchController.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/UiAudio.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr char kLog[] = "HelperController";
// The key under which ApplyHelperBoost sets the damage bonus and by which the end of the boost
// removes it, so both must use this same string.
constexpr char kHelperBoostBonus[] = "ACTIVE_SKILL_HelperBoost";
// Growth in size per evolution, as a fraction of the base size; GrowthPerEvolution picks the entry
// by index, so the order matters.
constexpr float kEvolveGrowth[] = {0.2f, 0.1f, 0.5f};

// Rounding in float can make the result reach 1.0 in some standard libraries, so code that turns
// it into an index must clamp.
float Uniform01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

// Heroes without a case get 0 and so keep their base size however often they evolve.
float GrowthPerEvolution(HelperID id) {
  switch (id) {
    case HelperID::H05: return kEvolveGrowth[0];
    case HelperID::H10: return kEvolveGrowth[1];
    case HelperID::H22: case HelperID::H36: return kEvolveGrowth[2];
    default: return 0;
  }
}

// Effects are optional: an empty handle is skipped, which lets callers switch them without a check
// of their own.
void SetEffect(platform::Handle<GameObject>& effect, bool on) {
  if (effect) effect->SetActive(on);
}

}  // namespace

// ---- the figure's clips ----

std::string HelperLWFSprite::GetAnimString(HelperAnimation anim) const {
  const char* name = anim == HelperAnimation::Idle          ? "Idle"
                     : anim == HelperAnimation::AttackStart ? "AttackStart"
                                                            : "AttackEnd";
  // Any value other than Idle and AttackStart ends up as AttackEnd. The result must match what
  // PlayAnimation builds, since both name the same clips.
  return std::string(EnumName(helperID)) + "E1_" + name;
}

void HelperLWFSprite::PlayAnimation(HelperAnimation anim, bool looped) {
  const char* animName = anim == HelperAnimation::Idle          ? "Idle"
                         : anim == HelperAnimation::AttackStart ? "AttackStart"
                                                                : "AttackEnd";
  // Built in place: clip names outgrow a short string, and every hero changes clip on each
  // attack, so a fresh string each time would allocate every frame.
  clip_.assign(EnumName(helperID));
  clip_ += "E1_";
  clip_ += animName;
  if (sprite) {
    platform::SpriteCollection* collection = sprite->collection();
    // A missing clip is logged once per animation kind and figure, because insert reports success
    // only the first time.
    if (collection && collection->HasFrame(clip_)) {
      sprite->SetSprite(clip_);
    } else if (missingLogged_.insert(static_cast<int>(anim)).second) {
      // The clip still runs its length on the frame shown, so that the hero keeps hitting.
      platform::LogError(kLog, "<" + std::string(EnumName(helperID)) + " " + animName +
                                   "> animation info does not exist");
    }
  }
  looped_ = looped;
  clipTime_ = 0;
  // Playing a clip drops whatever was queued, so follow-up clips must be queued after this call,
  // as Attack does.
  queue_.clear();
  // Update puts itself to sleep during looped clips; without this wake-up a clip played once would
  // never reach its end.
  if (!looped) SetUpdateIdle(false);
}

// Queued clips are taken up only when a clip played once runs out. Behind a looped clip they wait,
// and the next PlayAnimation discards them.
void HelperLWFSprite::QueueAnimation(HelperAnimation anim) { queue_.push_back(anim); }

void HelperLWFSprite::Update() {
  // A looped clip runs on by itself: only a clip played once wakes the timing again.
  if (clip_.empty() || looped_) {
    SetUpdateIdle(true);
    return;
  }
  // Clip time advances faster than real time at higher speeds: at speed_ 2 a clip lasts half of
  // kAttackClipSeconds.
  clipTime_ += platform::Time::deltaTime() * speed_;
  if (clipTime_ < kAttackClipSeconds) return;
  // The name is copied first because PlayAnimation overwrites clip_ with the next clip, while
  // listeners need the one that ended.
  finished_.assign(clip_);
  if (!queue_.empty()) {
    HelperAnimation next = queue_.front();
    // PlayAnimation empties queue_, so the remaining clips are set aside and swapped back
    // afterwards. With A and B queued, A plays, rest_ holds B, and the swap leaves B queued.
    rest_.assign(queue_.begin() + 1, queue_.end());
    PlayAnimation(next, false);
    queue_.swap(rest_);
  } else {
    PlayAnimation(HelperAnimation::Idle, true);
  }
  // Listeners are told last, when the next clip is already running, so a listener that starts
  // another clip isn't overridden by this method.
  AnimationCompleteDelegate.Invoke(finished_);
}

// ---- the figure ----

void Helper::Awake() {
  // The size that a boost scales from and returns to; UpdateHelperSprite replaces it when the hero
  // evolves.
  orgScale = transform()->localScale();
  if (!helperSprite) helperSprite = gameObject()->GetComponentInChildren<HelperLWFSprite>(true);
  if (helperSprite) {
    helperID = helperSprite->helperID;
    animationComplete_ = helperSprite->AnimationCompleteDelegate.Connect(
        [this](const std::string& clip) { AnimationCompleteHandler(clip); });
    // The hero holds still behind a raid fight.
    animHold_ = ClanDungeonStageLogic::MainGameAnimEnabledDelegate().Connect([this](bool enabled) {
      if (helperSprite) helperSprite->SetEnabled(enabled);
    });
  }
  // Registration comes after the ID has been copied from the sprite, since the controller's map is
  // keyed by it.
  if (HelperController* controller = HelperController::instance()) {
    controller->RegisterHero(helperID, this);
  }
  if (HelperModel* model = HelperModel::instance()) {
    helperInfo = model->GetHelperInfo(helperID);
    auto refresh = [this](HelperInfo* info) {
      // The model's delegates report changes for any hero, so each figure filters for its own
      // record.
      if (!info || info->ID != helperID) return;
      // A burst of level-ups rebuilds the figure once.
      Invoke("UpdateHelperSprite", 0.1f, [this, info] { UpdateHelperSprite(info); });
    };
    upgrade_ = model->HelperUpgradeDelegate.Connect(refresh);
    ascend_ = model->HelperAscendChangedDelegate.Connect(refresh);
  }
  if (QTEPSTap) QTEPSTap->SetActive(false);
}

void Helper::OnDestroy() {
  animationComplete_.Disconnect();
  upgrade_.Disconnect();
  ascend_.Disconnect();
  CancelInvoke();
}

void Helper::OnEnable() {
  ResetTimer();
  // Cancelling first keeps a single SlowUpdate series running; two would start attacks from
  // separate ticks.
  CancelInvoke("SlowUpdate");
  InvokeRepeating("SlowUpdate", 0, updateTime, [this] { SlowUpdate(); });
}

// Time spent hidden is never credited: the timers restart when the figure shows again.
void Helper::OnDisable() { CancelInvoke("SlowUpdate"); }

// Resets the attack clock as well as the countdown, so the first hit after showing covers only the
// time since then.
void Helper::ResetTimer() {
  float now = platform::Time::time();
  lastUpdateTime = now;
  nextAttackTimer = attackTime;
  lastAttackTime = now;
}

void Helper::SlowUpdate() {
  float now = platform::Time::time();
  // The countdown drains in proportion to attackSpeed: with attackTime 2 and attackSpeed 4 it
  // takes about half a second. One tick starts at most one attack, and any overshoot is dropped
  // from the countdown but not from the damage, which CreateProjectile bases on real elapsed time.
  if (nextAttackTimer > 0) nextAttackTimer -= (now - lastUpdateTime) * attackSpeed;
  if (nextAttackTimer <= 0) Attack();
  lastUpdateTime = now;
}

void Helper::Attack() {
  nextAttackTimer = attackTime;
  if (!helperSprite) {
    // A figure without clips hits at once.
    AnimationCompleteHandler("AttackStart");
    return;
  }
  // The order matters, because PlayAnimation clears the queue. The hit comes when AttackStart
  // ends; AttackEnd only plays out the movement.
  helperSprite->PlayAnimation(HelperAnimation::AttackStart, false);
  helperSprite->QueueAnimation(HelperAnimation::AttackEnd);
}

void Helper::AnimationCompleteHandler(const std::string& clip) {
  // The clip name carries the hero's prefix, so this looks for the part instead of comparing whole
  // names. Idle and AttackEnd also arrive here and cause no hit.
  if (clip.find("AttackStart") != std::string::npos) CreateProjectile();
}

void Helper::CreateProjectile() {
  HelperModel* model = HelperModel::instance();
  // Leaving here happens before lastAttackTime moves on, so the time without a record still counts
  // towards the next hit that succeeds.
  if (!CurrentInfo()) {
    platform::LogError(kLog, "Could not get HelperInfo for: " + std::string(EnumName(helperID)));
    return;
  }
  float now = platform::Time::time();
  ZVDouble elapsed(static_cast<double>(now - lastAttackTime));
  lastAttackTime = now;
  ZVDouble dps = helperInfo->currentBoostedDPS;
  // An enhanced hero adds a share of the whole roster's damage to its own: with 100 of its own, a
  // roster total of 1000 and a multiplier of 0.1 it deals 200 per second.
  if (helperInfo->isEnhanced && model) {
    dps = dps + model->GetAllHelperDPS(true, false, HelperDamageConversion::None) *
                    model->GetIndividualEnhancedMultiplier();
  }
  // The same damage per second at any attack speed: faster attacks cut it into smaller hits.
  ZVDouble hit = dps * elapsed;
  OptionsController* options = OptionsController::instance();
  HelperController* controller = HelperController::instance();
  if (options && options->helperProjectilesEnabled && helperProjectile && controller) {
    HelperProjectile* projectile = nullptr;
    // Pooled projectiles may have been destroyed meanwhile, for instance by ClearAllProjectiles.
    // Dead entries are dropped until a live one turns up; if the pool runs dry, a new one is
    // cloned.
    while (!allProjectiles->empty() && !projectile) {
      platform::Handle<HelperProjectile> pooled = allProjectiles->front();
      allProjectiles->erase(allProjectiles->begin());
      if (pooled) projectile = pooled.Get();
    }
    Vector3 launch = helperProjectile->transform()->position();
    if (!projectile) {
      projectile = controller->CloneProjectile(*helperProjectile.Get());
    }
    if (projectile) {
      projectile->initialTransform = launch;
      projectile->transform()->SetPosition({launch.x, launch.y, HelperProjectile::kMonsterDepth});
      // Clones are built inactive, so the projectile has to be placed and switched on before it
      // starts its attack.
      projectile->gameObject()->SetActive(true);
      projectile->DoAttack(hit, allProjectiles);
      projectile->isEnhanced = helperInfo->isEnhanced;
      return;
    }
  }
  // Without a projectile, because the option is off, the figure has no template or no controller
  // exists, the same damage goes straight to the monster.
  StageLogicController* stages = StageLogicController::instance();
  StageLogic* logic = stages ? stages->currentStageLogic() : nullptr;
  if (!logic) return;
  // The enhanced damage type needs both the hero's own flag and a running boost; otherwise the hit
  // counts as an ordinary one.
  DamageType type = helperInfo->isEnhanced && HelperHooks::Get().isHelperBoostActive()
                        ? DamageType::HelperEnhanced
                        : DamageType::Helper;
  logic->AttackMonster(hit, type);
}

void Helper::SetAttackSpeed(float speed) {
  // The cap applies to both the countdown and the clip speed, which keeps the attack rhythm and
  // the animation in step.
  attackSpeed = std::min(speed, ServerVarsModel::helperAnimationRateMax);
  if (helperSprite) helperSprite->SetAnimationSpeed(attackSpeed);
}

void Helper::HelperSkillActivate(bool isActivate, float newScale) {
  // A scaling still in progress is stopped first, or two routines would set the scale in turn each
  // frame.
  StopRoutine(scaleRoutine_);
  scaleRoutine_ = {};
  if (!CurrentInfo() || !helperInfo->isUnlocked() || !gameObject()->activeInHierarchy()) return;
  Vector3 goal = isActivate ? orgScale * newScale : orgScale;
  // The figure and the goal are passed as parameters, not captured: a coroutine keeps copies of
  // its parameters, while captures would die with the temporary lambda at the first suspension.
  scaleRoutine_ = StartRoutine([](Helper* self, Vector3 to) -> platform::Routine {
    co_await platform::NextFrame{};
    // Starting from the current scale, not from orgScale, lets a boost that ends halfway shrink
    // back without a jump.
    Vector3 from = self->transform()->localScale();
    constexpr float kSeconds = 0.9f;
    for (float t = 0; t < kSeconds;) {
      co_await platform::NextFrame{};
      t += platform::Time::deltaTime();
      // The clamp makes the last step land on the goal even when a frame overshoots. From 1 to
      // 1.4, half the time gives 1.2.
      float f = std::min(1.0f, t / kSeconds);
      self->transform()->SetLocalScale(from + (to - from) * f);
    }
  }(this, goal));
}

// The roster rebuilds its records on a load (a prestige's too), so a figure takes its hero's
// record afresh before touching it; the one it held may be gone.
HelperInfo* Helper::CurrentInfo() {
  // Gives null when there is no model or the model has no record for the hero, so callers test the
  // result before they use helperInfo.
  HelperModel* model = HelperModel::instance();
  helperInfo = model ? model->GetHelperInfo(helperID) : nullptr;
  return helperInfo;
}

void Helper::StartEnhancementHandler() {
  if (CurrentInfo()) helperInfo->isEnhanced = true;
  ShowFirePS();
}

void Helper::EndEnhancementHandler() {
  if (CurrentInfo()) helperInfo->isEnhanced = false;
  HideFirePS();
}

void Helper::ShowFirePS() {
  // The fire is created on first use and kept; later calls only switch it on and restart the
  // particles.
  if (!firePS) {
    GameObject* fire = GameObject::Create("HelperFirePS", gameObject());
    fire->AddComponent<platform::ParticleSystem>();
    Vector3 at = transform()->position();
    fire->transform()->SetPosition({at.x, at.y - 0.1f, ZVConst::HELPER_FIRE_Z});
    firePS = platform::Handle<GameObject>(fire);
  }
  firePS->SetActive(true);
  if (auto* particles = firePS->GetComponent<platform::ParticleSystem>()) particles->Play();
}

void Helper::HideFirePS() {
  if (!firePS) return;
  if (auto* particles = firePS->GetComponent<platform::ParticleSystem>()) particles->Stop();
  firePS->SetActive(false);
}

void Helper::UpdateHelperSprite(HelperInfo* info) {
  if (!info) return;
  float growth = GrowthPerEvolution(info->ID);
  // Size grows linearly from 1, not by compounding: H22 at evolution 2 gets 1 + 0.5 * 2 = 2, H10
  // at evolution 3 gets 1.3.
  orgScale = Vector3{1, 1, 1} * (1 + growth * static_cast<float>(info->evolvedLevel));
  transform()->SetLocalScale(orgScale);
  // The sprite level starts at 1 and combines evolution with the ascension look, each step of
  // which counts three levels. Evolution 1 with look 2 gives 1 + 6 + 1 = 8. SetLevel is called
  // only when this number changes.
  int level = info->evolvedLevel + 3 * HelperModel::GetVisualAscensionIndex(info->ascensionLevel) + 1;
  if (helperSprite && helperSprite->level != level) helperSprite->SetLevel(level);
}

// ---- the controller ----

// The orb's end closes the quick-time event's open window.
HelperController::HelperController() {
  hookFills_.push_back(FillSlot(&QTEHooks::connectHelperQTEEnd, [](std::function<void()> handler) {
    // The controller is looked up when somebody connects, not when the hook is filled; with no
    // controller the caller gets an empty connection.
    HelperController* self = instance();
    return self ? self->HelperQTEEndDelegate.Connect(std::move(handler)) : platform::Connection();
  }));
}

void HelperController::Awake() {
  if (!helperLWFBaseGO) {
    platform::LogError(kLog, "FIX HELPER LINK ISSUE! It's the base 'Helpers' game object in scene");
  } else {
    // Only the depth is forced; x and y stay as placed in the scene.
    Vector3 p = helperLWFBaseGO->transform()->localPosition();
    helperLWFBaseGO->transform()->SetLocalPosition({p.x, p.y, ZVConst::HELPER_Z});
  }
  projectileParent = platform::Handle<GameObject>(GameObject::Create("Projectiles"));
  // The button stays closed until an orb has arrived at a hero.
  helperQTEButtonCollider = false;
  if (HelperModel* model = HelperModel::instance()) {
    connections_.push_back(
        model->HelperUpgradeDelegate.Connect([this](HelperInfo* info) { HelperUpgradeHandler(info); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  HelperHooks& hooks = HelperHooks::Get();
  connections_.push_back(hooks.connectHelperBoostStatusChanged(
      [this](bool active) { OnHelperBoostStatusChanged(active); }));
  connections_.push_back(GameEvents::PrePrestige().Connect([this] { PrePrestigeHandler(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) {
          if (!HelperHooks::Get().isHelperBoostActive()) return;
          // The types that ApplyHelperBoost writes are not among these, so its own changes are no
          // reason to apply the boost again.
          if (type == BonusType::AllActiveSkillAmount || type == BonusType::HelperBoostSkillAmount ||
              type == BonusType::HelperBoostCompanionAttackRate) {
            ApplyHelperBoost();
          }
        }));
  }
  if (QTEController* qte = QTEController::instance()) {
    connections_.push_back(qte->OnQTEReady.Connect([this](QTEType t) { QTEReadyHandler(t); }));
    connections_.push_back(qte->OnQTEExpired.Connect([this](QTEType t) { QTEExpiredHandler(t); }));
  }
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(touch->SwipeAttackedDelegate.Connect(
        [this](Vector3 position) { SwipeAttackedHandler(position); }));
  }
  if (helperQTEProjectile) helperQTEProjectile->SetActive(false);
}

void HelperController::Start() {
  if (helperLWFBaseGO) BackgroundModel::AdjustToGround(helperLWFBaseGO.Get());
}

void HelperController::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void HelperController::RegisterHero(HelperID id, Helper* helper) {
  allHelpers[id] = platform::Handle<Helper>(helper);
}

Helper* HelperController::GetHelper(HelperID id) const {
  auto it = allHelpers.find(id);
  // Null means either that no figure registered under this ID or that its handle no longer points
  // to one, so callers must check.
  return it == allHelpers.end() ? nullptr : it->second.Get();
}

HelperProjectile* HelperController::CloneProjectile(const HelperProjectile& templ) {
  GameObject* go = GameObject::Create(templ.gameObject()->name(), projectileParent.Get());
  // The clone stays inactive while it is assembled; CreateProjectile switches it on after placing
  // it.
  go->SetActive(false);
  HelperProjectile* copy = nullptr;
  switch (templ.kind()) {
    case HelperProjectileKind::Magic: copy = go->AddComponent<HelperProjectileMagic>(); break;
    case HelperProjectileKind::Range: copy = go->AddComponent<HelperProjectileRange>(); break;
    case HelperProjectileKind::Melee: copy = go->AddComponent<HelperProjectileMelee>(); break;
    case HelperProjectileKind::Special: copy = go->AddComponent<HelperProjectileSpecial>(); break;
  }
  templ.CopySettingsTo(*copy);
  // Must follow CopySettingsTo, which would otherwise put the template's own depth back.
  copy->targetPosition.z = HelperProjectile::kMonsterDepth;
  if (templ.projectileSprite) {
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->SetSprite(templ.projectileSprite->collection(), templ.projectileSprite->spriteName());
    sprite->showName = false;
    sprite->sortingOrder = templ.projectileSprite->sortingOrder;
    copy->projectileSprite = sprite;
  }
  go->transform()->SetLocalEulerAngles(templ.transform()->localEulerAngles());
  return copy;
}

void HelperController::ClearAllProjectiles() {
  if (!projectileParent) return;
  for (platform::Transform* child : projectileParent->transform()->children()) {
    GameObject::Destroy(child->gameObject());
  }
}

void HelperController::ActivateEnhancedHelpers(int numToActivate) {
  HelperModel* model = HelperModel::instance();
  if (!model || numToActivate <= 0) return;
  std::vector<HelperID> unlocked = model->GetUnlockedHelpers();
  int n = static_cast<int>(unlocked.size());
  int k = numToActivate;
  // Each set of min(k, n) heroes is equally likely.
  for (int i = 0; i < n && k > 0; ++i) {
    // Takes the hero with probability (still needed) / (still left). For 2 out of 5 the first has
    // 2/5; the second has 1/4 if the first was taken, else 2/4. Once as many are needed as are
    // left, the ratio is 1 and the rest are all taken.
    if (Uniform01() < static_cast<float>(k) / static_cast<float>(n - i)) {
      if (Helper* helper = GetHelper(unlocked[i])) {
        helper->StartEnhancementHandler();
      } else if (HelperInfo* info = model->GetHelperInfo(unlocked[i])) {
        // A hero without a figure still counts as one of the chosen and gets the flag, just no
        // fire.
        info->isEnhanced = true;
      }
      --k;
    }
  }
}

void HelperController::ClearFirePS() {
  for (auto& [id, handle] : allHelpers) {
    Helper* helper = handle.Get();
    // CurrentInfo must come before the flag is read, because it refreshes the helperInfo pointer
    // that the last condition uses.
    if (helper && helper->CurrentInfo() && helper->helperInfo->isEnhanced) {
      helper->EndEnhancementHandler();
    }
  }
}

void HelperController::ApplyHelperBoost() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  bonuses->ModifyBonus(BonusType::AllHelperDamage, bonuses->GetBonus(BonusType::HelperBoostSkillAmount),
                       kHelperBoostBonus);
  ZVDouble companion = bonuses->GetBonus(BonusType::HelperBoostCompanionAttackRate);
  // The companion bonus is set only when it exceeds one, so a boost without that effect leaves the
  // companion's rate alone.
  if (companion > ZVDouble::One) {
    bonuses->ModifyBonus(BonusType::CompanionAttackRate, companion, helperBoostSetBonus);
  }
  // Speeds are handed out after the bonuses above have been written, so the rate is read in its
  // boosted state.
  float s = static_cast<float>(static_cast<double>(bonuses->GetBonus(BonusType::HelperAttackRate)));
  for (auto& [id, handle] : allHelpers) {
    if (Helper* helper = handle.Get()) helper->SetAttackSpeed(s);
  }
}

void HelperController::OnHelperBoostStatusChanged(bool active) {
  float s = 0;
  BonusModel* bonuses = BonusModel::instance();
  if (active) {
    ApplyHelperBoost();
    if (bonuses) s = static_cast<float>(static_cast<double>(bonuses->GetBonus(BonusType::HelperAttackRate)));
    int levels = HelperFieldHooks::Get().helperBoostLevelCount();
    // The attack rate is divided by the number of boost levels to give a value for the figures'
    // size; with no levels it is 0, which keeps the normal size.
    s = levels > 0 ? s / static_cast<float>(levels) : 0;
    // The flag lasts until the boost ends, so a repeated start signal does not pick a second set
    // of enhanced heroes.
    if (!isHelperEnhancementActive && GameFacts::Get().isTalentUnlocked("HelperDmgSkillBoost")) {
      ActivateEnhancedHelpers(HelperFieldHooks::Get().helperBoostTalentLevel());
      isHelperEnhancementActive = true;
    }
  } else {
    if (bonuses) {
      bonuses->RemoveBonus(kHelperBoostBonus);
      bonuses->RemoveBonus(helperBoostSetBonus);
    }
    for (auto& [id, handle] : allHelpers) {
      if (Helper* helper = handle.Get()) helper->SetAttackSpeed(1);
    }
    ClearFirePS();
    isHelperEnhancementActive = false;
  }
  for (auto& [id, handle] : allHelpers) {
    // A rate of 5 over 10 levels gives s = 0.5 and a scale of 1.2. When the boost ends, the scale
    // argument is ignored and figures return to orgScale.
    if (Helper* helper = handle.Get()) helper->HelperSkillActivate(active, s * 0.4f + 1);
  }
}

void HelperController::GameLoadedHandler() {
  HelperModel* model = HelperModel::instance();
  for (auto& [id, handle] : allHelpers) {
    Helper* helper = handle.Get();
    if (!helper) continue;
    HelperInfo* info = model ? model->GetHelperInfo(id) : nullptr;
    helper->helperInfo = info;
    // Heroes that are locked or have no record are hidden. Showing one that was hidden runs
    // OnEnable, which restarts its attack timers.
    helper->gameObject()->SetActive(info && info->isUnlocked());
    if (helper->helperSprite && info) helper->helperSprite->PlayAnimation(HelperAnimation::Idle, true);
  }
  if (QTEController* qte = QTEController::instance()) {
    HelperQTEActiveDuration = qte->GetActiveDuration(QTEType::Helper);
  }
}

void HelperController::HelperUpgradeHandler(HelperInfo* info) {
  if (!info) return;
  Helper* helper = GetHelper(info->ID);
  if (!helper) return;
  // A hidden figure is the sign of a hero that has just been unlocked. Level-ups of a visible hero
  // pass through here without effect; its figure refreshes itself.
  bool hired = !helper->gameObject()->activeSelf();
  if (hired && info->isUnlocked()) {
    helper->helperInfo = info;
    helper->gameObject()->SetActive(true);
    if (helper->helperSprite) helper->helperSprite->PlayAnimation(HelperAnimation::Idle, true);
    HelperModel* model = HelperModel::instance();
    if (info->ID == HelperID::H21 && model && !model->shownInactiveGoldReminderBubble) {
      if (!HelperHooks::Get().isChallengeJoin()) {
        QueueHelperBubble(info->ID, "HELPER_OFFLINE_GOLD_REMINDER", 1, 5);
      }
      // Set even when a challenge suppressed the bubble, so the reminder isn't shown by a later
      // unlock while the flag stands.
      model->shownInactiveGoldReminderBubble = true;
    }
    if (BackgroundController* backgrounds = BackgroundController::instance()) {
      backgrounds->SetPlatformAvailable(helper->platformPosition);
    }
  }
}

void HelperController::PrePrestigeHandler() {
  ClearFirePS();
  StopHelperQTE();
  ClearAllProjectiles();
}

void HelperController::QueueHelperBubble(HelperID id, const std::string& message, float delayTime,
                                         float stayTime) {
  // Only one request may wait at a time; further ones are dropped, not lined up.
  if (bubblePending_) return;
  bubblePending_ = true;
  StartRoutine([](HelperController* self, HelperID hero, std::string text, float delay,
                  float stay) -> platform::Routine {
    while (self->bubbleGO_) co_await platform::WaitForSeconds{0.2f};
    // Released before the early exit below, or a missing hero would block all later bubbles.
    self->bubblePending_ = false;
    auto& show = HelperFieldHooks::Get().showBubble;
    Helper* helper = self->GetHelper(hero);
    if (!show || !helper) co_return;
    GameObject* bubble = show(helper->gameObject(), text, delay, stay);
    if (bubble) {
      Vector3 at = helper->transform()->position();
      bubble->transform()->SetPosition({at.x - 1.2f, at.y + 2.2f, at.z - 0.5f});
    }
    self->bubbleGO_ = platform::Handle<GameObject>(bubble);
  }(this, id, message, delayTime, stayTime));
}

// ---- the orb event ----

Vector3 HelperController::OrbPoint(HelperID id) const {
  Helper* helper = GetHelper(id);
  if (!helper) return HudSpace::FromBattlefield({0, 0, 0}, ZVConst::HELPER_QTE_ORB);
  // The marker is switched off in the figure's Awake but still serves as a position; without one,
  // a point 0.6 above the hero's origin is used.
  Vector3 marker = helper->QTEPSTap ? helper->QTEPSTap->transform()->position()
                                    : helper->transform()->position() + Vector3{0, 0.6f, 0};
  return HudSpace::FromBattlefield(marker, ZVConst::HELPER_QTE_ORB);
}

bool HelperController::IsAutoTapEnabled() const {
  BonusModel* bonuses = BonusModel::instance();
  OptionsController* options = OptionsController::instance();
  if (!bonuses || !options) return false;
  // A bonus equal to its identity value has no effect, so auto-tap needs both a real bonus and the
  // player's option.
  return bonuses->GetBonus(BonusType::AutoActivateWarlordQTE) !=
             bonuses->GetBonusIdentity(BonusType::AutoActivateWarlordQTE) &&
         options->autoHelperOrbQTE;
}

void HelperController::QTEReadyHandler(QTEType type) {
  if (type != QTEType::Helper || activeQTE) return;
  InitHelperQTE();
}

void HelperController::TestInitHelperQTE() {
  if (!HelperFieldHooks::Get().isTestMode()) return;
  InitHelperQTE();
}

void HelperController::InitHelperQTE() {
  HelperModel* model = HelperModel::instance();
  if (!model) return;
  isLastOrbShot = false;
  isLeftSide = Uniform01() < 0.5f;
  std::vector<HelperID>& left = qteLeftScratch_;
  std::vector<HelperID>& right = qteRightScratch_;
  model->GetUnlockedHelpersOnSide(true, left);
  model->GetUnlockedHelpersOnSide(false, right);
  // The orb switches sides with each tap, so an event needs at least one unlocked hero on both.
  // Leaving here keeps activeQTE false, and a later ready signal can try again.
  if (left.empty() || right.empty()) return;
  // Only the tap count of this event restarts. HelperQTEPower keeps what earlier taps built up
  // until their timers run out.
  HelperQTEBounceCount = 0;
  activeQTE = true;
  // Reset for each event, because the last shot of the previous one doubles it.
  moveBetweenTime = 0.2f;
  const std::vector<HelperID>& side = isLeftSide ? left : right;
  // With five heroes a draw of 0.5 gives 2.5 and so index 2. The clamp covers a draw that rounds
  // up to the size itself.
  helperToActivateQTE =
      side[std::min(side.size() - 1, static_cast<size_t>(Uniform01() * side.size()))];
  FlyOrb(true);
}

void HelperController::FlyOrb(bool in) {
  Vector3 origin = HudSpace::FromBattlefield({0, 0, 0}, 0);
  // The orb enters and leaves on the side of the current hero, so the offset is mirrored for the
  // right side.
  float offX = isLeftSide ? offScreenPosition.x : -offScreenPosition.x;
  // The off-screen point is given in the overlay's own coordinates (up by HUD_Y).
  Vector3 s{origin.x + offX, origin.y + offScreenPosition.y - ZVConst::HUD_Y,
            helperQTEProjectile ? helperQTEProjectile->transform()->position().z
                                : ZVConst::HELPER_QTE_ORB};
  Vector3 h = OrbPoint(helperToActivateQTE);
  Vector3 d{h.x - s.x, h.y - s.y, 0};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A unit vector at right angles to the flight, or zero when start and goal coincide, which
  // avoids dividing by zero.
  Vector3 p = len > 0.00001f ? Vector3{d.y, -d.x, 0} / len : Vector3{0, 0, 0};
  // Flipped so that both sides bend the same way vertically. From (-4, 0) to (2, 0) p is (0, -1);
  // from (4, 0) to (-2, 0) it would be (0, 1) without the flip.
  if (!isLeftSide) p = -p;
  Vector3 nearS = s + (h - s) / 3 + p * curveHeight;
  Vector3 nearH = h + (s - h) / 3 + p * curveHeight;
  orbFlight_ = {};
  orbFlight_.active = true;
  orbFlight_.curved = true;
  orbFlight_.duration = MoveInTime;
  if (in) {
    // The way out uses the same four points in reverse, so the orb leaves along the curve it would
    // come in on.
    orbFlight_.p0 = s; orbFlight_.p1 = nearS; orbFlight_.p2 = nearH; orbFlight_.p3 = h;
  } else {
    orbFlight_.p0 = h; orbFlight_.p1 = nearH; orbFlight_.p2 = nearS; orbFlight_.p3 = s;
  }
  SetEffect(helperQTEIndicatorPS, false);
  if (helperQTEProjectile) {
    helperQTEProjectile->SetActive(false);
    helperQTEProjectile->transform()->SetPosition(orbFlight_.p0);
    helperQTEProjectile->SetActive(true);
  }
  SetEffect(helperQTEIndicatorPS, true);
  orbFlight_.arrived = [this, in] {
    if (in) {
      helperQTEButtonCollider = true;
      if (helperQTEProjectile) helperQTEProjectile->transform()->SetLocalEulerAngles({0, 0, 0});
    } else if (helperQTEProjectile) {
      helperQTEProjectile->SetActive(false);
    }
    // After an outward flight this has no effect, since QTEExpiredHandler has already closed the
    // button.
    if (IsAutoTapEnabled()) HelperQTEButtonHandler();
  };
}

void HelperController::Update() {
  if (!orbFlight_.active) return;
  orbFlight_.time += platform::Time::deltaTime();
  // A duration of zero counts as arrived at once, which also avoids a division by zero.
  float t = orbFlight_.duration > 0 ? std::min(1.0f, orbFlight_.time / orbFlight_.duration) : 1.0f;
  Vector3 at;
  if (orbFlight_.curved) {
    // A cubic Bezier curve: at t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
    float u = 1 - t;
    at = orbFlight_.p0 * (u * u * u) + orbFlight_.p1 * (3 * u * u * t) +
         orbFlight_.p2 * (3 * u * t * t) + orbFlight_.p3 * (t * t * t);
  } else {
    at = orbFlight_.p0 + (orbFlight_.p3 - orbFlight_.p0) * t;
  }
  if (helperQTEProjectile) helperQTEProjectile->transform()->SetPosition(at);
  if (t < 1) return;
  orbFlight_.active = false;
  // The callback is moved out and the flight marked finished before the call, because the callback
  // may start a new flight or reset orbFlight_, which would destroy the function while it runs.
  if (auto arrived = std::move(orbFlight_.arrived)) arrived();
}

void HelperController::HelperQTEButtonHandler() {
  // The button opens on arrival and closes with the tap, so each landing allows one tap, whether
  // by hand, swipe or auto-tap.
  if (!helperQTEButtonCollider || !activeQTE) return;
  helperQTEButtonCollider = false;
  UiAudio::Get().playSound("BurstCharge", "Helpers", 1.0f);
  // Read before the next hero is picked below, as OrbPoint would otherwise give the goal instead
  // of the place tapped.
  Vector3 tapAt = helperQTEProjectile ? helperQTEProjectile->transform()->position()
                                      : OrbPoint(helperToActivateQTE);
  ++HelperQTEPower;
  ++HelperQTEBounceCount;
  SetEffect(helperQTEExplosionPS, false);
  if (QTEController* qte = QTEController::instance()) qte->RefreshExpire(QTEType::Helper);
  // Runs after the power has gone up, so this tap already counts in the damage bonus.
  HelperQTEModifyDamage();
  SetEffect(helperQTEExplosionPS, true);
  // Each tap's share of the power runs out on its own; several may be pending.
  Invoke("ReduceHelperQTEPower" + std::to_string(++reduceCounter_), HelperQTEActiveDuration,
         [this] { ReduceHelperQTEPower(); });
  BonusModel* bonuses = BonusModel::instance();
  int count = bonuses ? static_cast<int>(static_cast<double>(bonuses->GetBonus(BonusType::HelperQTECount))) : 0;
  // With a count of 3 the first two taps bounce the orb on and the third sends it away. Without a
  // bonus model the count is 0 and the first tap is the last.
  isLastOrbShot = HelperQTEBounceCount >= count;
  isLeftSide = !isLeftSide;
  HelperModel* model = HelperModel::instance();
  std::vector<HelperID> side = model ? model->GetUnlockedHelpersOnSide(isLeftSide) : std::vector<HelperID>{};
  if (side.empty()) {
    StopHelperQTE();
    return;
  }
  helperToActivateQTE =
      side[std::min(side.size() - 1, static_cast<size_t>(Uniform01() * side.size()))];
  if (!GetHelper(helperToActivateQTE)) {
    StopHelperQTE();
    return;
  }
  Vector3 start{tapAt.x, tapAt.y, ZVConst::HELPER_QTE_ORB};
  SetEffect(helperQTETravelPS, true);
  SetEffect(helperQTEIndicatorPS, false);
  Vector3 next = OrbPoint(helperToActivateQTE);
  Vector3 dest = next;
  if (isLastOrbShot) {
    // The farewell shot takes twice as long, 0.4 instead of 0.2 seconds, and leaves 8 units to the
    // side at a height between 3 and 8 above the origin.
    moveBetweenTime *= 2;
    Vector3 origin = HudSpace::FromBattlefield({0, 0, 0}, 0);
    float rise = 3 + 5 * Uniform01();
    dest = {origin.x + (isLeftSide ? -8.0f : 8.0f), origin.y + rise, ZVConst::HELPER_QTE_ORB};
  }
  if (helperQTEProjectile) {
    helperQTEProjectile->transform()->SetPosition(start);
    helperQTEProjectile->transform()->SetLocalEulerAngles(
        {0, 0, HelperProjectileAngleTo(start, next) - 90});
  }
  // The reset also clears the curved flag, so bounces fly in a straight line and need only the two
  // end points.
  orbFlight_ = {};
  orbFlight_.active = true;
  orbFlight_.p0 = start;
  orbFlight_.p3 = dest;
  orbFlight_.duration = moveBetweenTime;
  orbFlight_.arrived = [this] {
    if (isLastOrbShot) {
      StopHelperQTE();
      return;
    }
    SetEffect(helperQTEIndicatorPS, true);
    if (helperQTEProjectile) helperQTEProjectile->transform()->SetLocalEulerAngles({0, 0, 0});
    helperQTEButtonCollider = true;
    // Auto-tap doesn't nest: this call only sets up the next flight, and the following tap waits
    // until Update lands it.
    if (IsAutoTapEnabled()) HelperQTEButtonHandler();
  };
}

void HelperController::SwipeAttackedHandler(const Vector3& position) {
  if (!helperQTEProjectile) return;
  Vector3 swipe = HudSpace::FromBattlefield(position, 0);
  Vector3 orb = helperQTEProjectile->transform()->position();
  float dx = swipe.x - orb.x, dy = swipe.y - orb.y;
  // Compares squared distances, so the orb catches swipes within about 1.26 units. Swipes near it
  // in flight are turned away by the closed button.
  if (dx * dx + dy * dy < 1.6f) HelperQTEButtonHandler();
}

void HelperController::QTEExpiredHandler(QTEType type) {
  // During the last shot the expiry is ignored, because that flight ends the event itself through
  // StopHelperQTE; otherwise the end would be announced twice.
  if (type != QTEType::Helper || !activeQTE || isLastOrbShot) return;
  activeQTE = false;
  // Closed before the orb flies off, so it can't be tapped on its way out.
  helperQTEButtonCollider = false;
  FlyOrb(false);
  HelperQTEEndDelegate.Invoke();
}

// Announces the end even when no event was running, as can happen before a prestige, so listeners
// must cope with an end that had no start.
void HelperController::StopHelperQTE() {
  activeQTE = false;
  // Clearing the flight also discards its arrival callback, so nothing reopens the button later.
  orbFlight_ = {};
  if (helperQTEProjectile) helperQTEProjectile->SetActive(false);
  helperQTEButtonCollider = false;
  HelperQTEEndDelegate.Invoke();
}

void HelperController::HelperQTEModifyDamage() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  double count = static_cast<double>(bonuses->GetBonus(BonusType::HelperQTECount));
  // Power from overlapping events can exceed the tap count and is capped here. With a damage bonus
  // of 2 and a count of 5, power 3 gives 8, power 7 gives 32 and power 0 gives 1.
  double power = std::min(count, static_cast<double>(HelperQTEPower));
  ZVDouble value = ZVDouble::Pow(bonuses->GetBonus(BonusType::HelperQTEDamage), power);
  bonuses->ModifyBonus(BonusType::AllHelperDamage, value, helperQTEBonusString);
}

void HelperController::ReduceHelperQTEPower() {
  // The bonus is recalculated after each step down, so it fades tap by tap; the floor keeps the
  // exponent from going negative.
  HelperQTEPower = std::max(0, HelperQTEPower - 1);
  HelperQTEModifyDamage();
}

void HelperController::HelperQTEDamageMonster() {
  HelperModel* model = HelperModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  if (!model || !bonuses || !stages) return;
  // Offset plus multiplier times power raised to an exponent. With an offset of 1, a multiplier of
  // 0.5 and an exponent of 2, power 4 gives 1 + 0.5 * 16 = 9. At power 0 with a positive exponent
  // only the offset remains.
  double factor = ServerVarsModel::helperQTEDamageOffset +
                  ServerVarsModel::helperQTEDamageMult *
                      std::pow(static_cast<double>(HelperQTEPower), ServerVarsModel::helperQTEDamageExpo);
  ZVDouble damage = model->GetAllHelperDPS(true, true, HelperDamageConversion::None) *
                    bonuses->GetBonus(BonusType::HelperQTEDamage) * ZVDouble(factor);
  stages->QueueMonsterAttack(damage, DamageType::HelperQTE, true);
}
