/*
 * Manages the thrown daggers and the targets they fly through. A ready event adds a dagger to a
 * fan, and its impact queues damage, adds poison and removes it. While the StreamOfBlades skill
 * runs, sweet spots passed add to targetHitCount, and enough of them start a storm: a batch of
 * stream targets with one automatic dagger for each. Outside a storm a timer limits each round of
 * targets. Daggers and targets live in pools and are switched off between uses, so the order of
 * restoring, linking and parking matters throughout.
 */
#include "skills/talents/UltraDagger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/input/TouchManager.h"
#include "battle/input/TouchableButton.h"
#include "battle/monsters/MonsterController.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/GameEvents.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/TalentHooks.h"
#include "skills/talents/UltraDaggerComboCountScript.h"
#include "skills/talents/UltraDaggerScript.h"
#include "ui/FlickableButton.h"
#include "ui/PlayfieldLayout.h"

using platform::GameObject;
using platform::Vector3;

namespace {
constexpr const char* kLog = "UltraDagger";
}  // namespace

UltraDagger::UltraDagger() {
  fills_.push_back(
      FillSlot(&QTEHooks::numberOfReadyDaggers, [this] { return NumberOfReadyDaggers(); }));
}

UltraDagger::~UltraDagger() = default;

bool UltraDagger::IsStreamOfBladesActive() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills && skills->IsSkillActive(ActiveSkillID::StreamOfBlades);
}

int UltraDagger::DaggerCount() {
  return static_cast<int>(TalentBonus(BonusType::UltraDaggerCount));
}

void UltraDagger::Start() {
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  if (QTEController* qte = QTEController::instance()) {
    connections_.push_back(qte->OnQTEReady.Connect([this](QTEType t) { OnQTEReady(t); }));
  }
  if (StageLogicController* stage = StageLogicController::instance()) {
    connections_.push_back(
        stage->MonsterSpawnDelegate.Connect([this](const MonsterInfo&) { MonsterSpawnHandler(); }));
  }
  SkillHooks& skillHooks = SkillHooks::Get();
  connections_.push_back(skillHooks.connectSkillTreeSkillChanged([this](const std::string& name) {
    SkillTreeSkillChangedHandler(ParseEnum<TalentID>(name, false, false, TalentID::None));
  }));
  connections_.push_back(
      skillHooks.connectSkillTreeReset([this] { SkillTreeSkillResetHandler(); }));
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool flag) {
          SkillStatusActivatedHandler(id, status, flag);
        }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) { BonusUpdatedHandler(type); }));
  }
  // Gives DaggerBobOffset a computed value at the start instead of waiting for the end of the
  // first frame.
  LateUpdate();
}

// The outside signals go first, then the pools with their links to dagger and target events, then
// the frame hook. Each of them holds a function that points back at this object.
void UltraDagger::OnDestroy() {
  connections_.clear();
  daggerPool_.clear();
  targetPool_.clear();
  frameStart_.Disconnect();
  poisonPulse_ = false;
}

// ---- counts ----

int UltraDagger::NumberOfReadyDaggers() const {
  int n = 0;
  for (const UltraDaggerScript* d : currentDaggers) {
    n += d->State == DaggerState::READY && !d->IsStormDagger() ? 1 : 0;
  }
  return n;
}

bool UltraDagger::AnyThrownDaggers() const {
  return std::any_of(currentDaggers.begin(), currentDaggers.end(), [](const UltraDaggerScript* d) {
    return d->State == DaggerState::FLYING && !d->IsStormDagger();
  });
}

// True while exactly one storm dagger is listed. During its own impact a dagger is still in
// currentDaggers, so this must be asked before RemoveDagger; afterwards the last dagger would find
// a count of zero.
bool UltraDagger::IsLastStormDagger() const {
  return std::count_if(currentDaggers.begin(), currentDaggers.end(),
                       [](const UltraDaggerScript* d) { return d->IsStormDagger(); }) == 1;
}

// ---- daggers ----

void UltraDagger::OnQTEReady(QTEType type) {
  if (type != QTEType::UltraDagger) return;
  QTEModel* model = QTEModel::instance();
  // With no QTEModel the talent tree alone decides whether the event is unlocked.
  const bool unlocked =
      model ? model->IsQTEUnlocked(type) : IsTalentUnlockedInTree(TalentID::UltraDagger);
  if (unlocked) SpawnMultiDaggerFanLayout(1);
}

void UltraDagger::SpawnMultiDaggerFanLayout(int count) {
  // The zero position is provisional. The single layout pass after the loop gives each ready
  // dagger its place, so it need not run once per dagger.
  for (int i = 0; i < count; ++i) SpawnDagger(Vector3::Zero());
  RearrangeFanLayout();
}

void UltraDagger::SpawnMultiDaggerCurveLayout(int n) {
  for (int i = 0; i < n; ++i) {
    // Runs from 1 down to -1 across the row. For three daggers b is 1, 0, -1, the x values are one
    // spacing left, 0 and one spacing right, and y rises by 0.4142 * spawnCurveScaleY at the ends
    // and by about nothing in the middle. A single dagger takes b = 0, which avoids a division by
    // n - 1 = 0.
    const float b = n == 1 ? 0.0f : 1.0f - 2.0f * static_cast<float>(i) / static_cast<float>(n - 1);
    const float x = spawnSpacing * static_cast<float>(i) + spawnSpacing / 2 -
                    spawnSpacing * static_cast<float>(n) / 2;
    const float y = spawnOffsetY + spawnCurveScaleY * (1.4142f - std::sqrt(2 - b * b));
    SpawnDagger({x, y, kDaggerDepth});
  }
}

// Returns a parked dagger if there is one, else a new one from the template, or null if the
// template lacks the script. A pooled dagger is connected once, when it is made. The linked flag
// of its entry then decides whether its events are heard, so reuse needs no reconnecting.
UltraDaggerScript* UltraDagger::MakeDagger(const Vector3& position, bool storm) {
  UltraDaggerScript* dagger = ReuseDagger(storm);
  if (dagger == nullptr) {
    GameObject* go = platform::Templates::Instantiate(daggerTemplate, gameObject());
    dagger = go ? go->GetComponent<UltraDaggerScript>() : nullptr;
    if (dagger == nullptr) {
      platform::LogError(kLog, std::string("The dagger template has no dagger: ") + daggerTemplate);
      if (go) GameObject::Destroy(go);
      return nullptr;
    }
    // The handlers find their entry by index: the pool only grows while the manager lives.
    const size_t index = daggerPool_.size();
    PooledDagger entry;
    entry.dagger = dagger;
    entry.storm = storm;
    entry.linked = true;
    entry.links.reserve(4);  // one block for the four links below
    entry.links.push_back(dagger->DaggerThrownEvent.Connect([this, index](UltraDaggerScript* d) {
      if (daggerPool_[index].linked) OnDaggerThrown(d);
    }));
    entry.links.push_back(
        dagger->DaggerImpactEvent.Connect([this, index](UltraDaggerScript* d, int passes) {
          if (!daggerPool_[index].linked) return;
          // Read from the entry at the moment of impact. The same object may fly as an ordinary
          // dagger in one use and as a storm dagger in the next, so the kind can't be fixed when
          // the handler is connected.
          if (daggerPool_[index].storm) {
            OnDaggerStormImpact(d, passes);
          } else {
            OnDaggerImpact(d, passes);
          }
        }));
    entry.links.push_back(dagger->DaggerDroppedEvent.Connect([this, index](UltraDaggerScript* d) {
      if (daggerPool_[index].linked) OnDaggerDropped(d);
    }));
    entry.links.push_back(dagger->HitTargetEvent.Connect(
        [this, index](UltraDaggerScript* d, UltraDaggerTargetScript* t) {
          if (daggerPool_[index].linked) OnHitTarget(d, t);
        }));
    daggerPool_.push_back(std::move(entry));
  }
  dagger->Init(position, this);
  return dagger;
}

// Looks for a parked entry whose object still exists and skips entries whose object is gone. The
// template state is restored before the object is switched on, so it doesn't appear with leftovers
// of its last use.
UltraDaggerScript* UltraDagger::ReuseDagger(bool storm) {
  for (PooledDagger& entry : daggerPool_) {
    if (!entry.parked) continue;
    UltraDaggerScript* dagger = entry.dagger.Get();
    if (dagger == nullptr) continue;
    entry.parked = false;
    entry.linked = true;
    entry.storm = storm;
    dagger->RestoreTemplateState();
    dagger->gameObject()->SetActive(true);
    dagger->transform()->SetAsLastSibling();  // where a new one would stand among its siblings
    WaitForFrameStart();
    return dagger;
  }
  return nullptr;
}

void UltraDagger::Park(GameObject* go, std::initializer_list<const TouchableObject*> touchables) {
  if (TouchManager* touches = TouchManager::instance()) {
    // As with a destroyed object, a touch begun on its earlier use reaches it no more.
    for (const TouchableObject* touchable : touchables) touches->Forget(touchable);
  }
  go->SetActive(false);
}

// Asks for FinishReuses at the start of coming frames. The hook is connected once and then kept;
// reusesPending_ makes it return at once when there is nothing to finish.
void UltraDagger::WaitForFrameStart() {
  reusesPending_ = true;
  if (frameStart_.IsConnected()) return;
  // After the hooks connected before it, so just before the frame's starts.
  if (platform::Engine* engine = platform::Engine::Current()) {
    frameStart_ = engine->AddPreUpdateHook([this] { FinishReuses(); });
  }
}

void UltraDagger::FinishReuses() {
  if (!reusesPending_) return;
  // One reused in this frame waits for the next, as one made in it would.
  const int64_t frame = platform::Time::frameCount();
  bool waiting = false;
  for (const PooledDagger& entry : daggerPool_) {
    if (UltraDaggerScript* dagger = entry.dagger.Get()) {
      // The call stands to the left of the || on purpose. With waiting first, one dagger still
      // waiting would skip FinishReuse for those after it.
      waiting = !dagger->FinishReuse(frame) || waiting;
    }
  }
  for (const PooledTarget& entry : targetPool_) {
    if (UltraDaggerTargetScript* target = entry.target.Get()) {
      waiting = !target->FinishReuse(frame) || waiting;
    }
  }
  reusesPending_ = waiting;
}

UltraDaggerScript* UltraDagger::SpawnDagger(const Vector3& position) {
  UltraDaggerScript* dagger = MakeDagger(position, false);
  if (dagger == nullptr) return nullptr;
  // The style is chosen before the spawn animation, and the dagger joins the list last, when it is
  // fully set up.
  UpdateDaggerVisuals(dagger);
  dagger->PlaySpawnAnimation(nullptr, dagger->SpawnTime);
  currentDaggers.push_back(dagger);
  return dagger;
}

// Spreads the ready daggers evenly around the upright. The first pass counts them, since the
// angles depend on the total: three daggers get -angleDiff, 0 and angleDiff, and a single one gets
// 0. Their depths differ by a fraction of 0.1 so that they don't lie in one plane.
void UltraDagger::RearrangeFanLayout() {
  int n = 0;
  for (const UltraDaggerScript* d : currentDaggers) {
    n += d->State == DaggerState::READY && !d->IsStormDagger() ? 1 : 0;
  }
  int i = 0;
  for (UltraDaggerScript* d : currentDaggers) {
    if (d->State != DaggerState::READY || d->IsStormDagger()) continue;
    const float fi = static_cast<float>(i), fn = static_cast<float>(n);
    d->SetFanPosition({0, spawnVertOffset, kDaggerDepth + 0.1f * fi / fn});
    const float angle = angleDiff * fi - (n == 1 ? 0.0f : angleDiff * (fn - 1) / 2);
    // Each turn ends in a check for surplus daggers, so the surplus is thrown after the fan has
    // opened rather than while it is being built.
    d->RotateVisual(angle, spawnTime, [this] { PerformAutoThrow(); });
    ++i;
  }
}

// Throws the newest daggers beyond the allowed number. With 5 daggers and 3 allowed, position goes
// 4 and 3, both thrown, then 2, which ends the loop. Flying daggers still count, so when the next
// dagger's turn ends and calls this again, it reaches the same two and no older one.
void UltraDagger::PerformAutoThrow() {
  const int allowed = DaggerCount();
  int thrownOrReady = 0;
  for (const UltraDaggerScript* d : currentDaggers) {
    const bool counts = d->State == DaggerState::READY || d->State == DaggerState::FLYING;
    thrownOrReady += counts && !d->IsStormDagger() ? 1 : 0;
  }
  if (thrownOrReady <= allowed) return;
  // From the newest back to position `allowed` of that list; flying ones ignore the throw.
  int position = thrownOrReady;
  for (size_t k = currentDaggers.size(); k-- > 0;) {
    UltraDaggerScript* d = currentDaggers[k];
    const bool counts = d->State == DaggerState::READY || d->State == DaggerState::FLYING;
    if (!counts || d->IsStormDagger()) continue;
    if (--position < allowed) break;
    d->FlickDagger({0, 1, 0});
  }
}

// Takes a dagger out of play. Its events are silenced first, even if it is no longer in the list.
// The early return then keeps a second removal from parking it again.
void UltraDagger::RemoveDagger(UltraDaggerScript* dagger) {
  PooledDagger* pooled = nullptr;
  for (PooledDagger& entry : daggerPool_) {
    if (entry.dagger.Get() != dagger) continue;
    entry.linked = false;
    pooled = &entry;
  }
  auto it = std::find(currentDaggers.begin(), currentDaggers.end(), dagger);
  if (it == currentDaggers.end()) return;
  currentDaggers.erase(it);
  if (pooled == nullptr) {
    GameObject::Destroy(dagger->gameObject());  // not one of the pool's
    return;
  }
  pooled->parked = true;
  Park(dagger->gameObject(), {dagger->button, dagger->flickable});
}

void UltraDagger::DropDaggers() {
  for (UltraDaggerScript* d : currentDaggers) {
    if (d->State == DaggerState::READY) d->Drop();
  }
}

// Finishes the event only when no dagger of either kind is left. Then both hit counts go to zero,
// all targets drop, and the QTEController is told.
void UltraDagger::CheckAndFinishQTE() {
  if (!currentDaggers.empty()) return;
  targetHitCount = comboTargetCount = 0;
  DropTargets(TargetType::NONE);
  if (QTEController* qte = QTEController::instance()) qte->HandleQTEFinished(QTEType::UltraDagger);
}

void UltraDagger::UpdateDaggerVisuals(UltraDaggerScript* dagger) {
  // A storm dagger keeps its look: the look is what makes it one.
  if (dagger == nullptr || dagger->IsStormDagger()) return;
  dagger->SwitchDaggerStyle(IsTalentUnlockedInTree(TalentID::PoisonedBlade) ? DaggerType::Poison
                                                                            : DaggerType::Normal);
}

void UltraDagger::FlagSwipeCooldown() {
  // A call during a running cooldown changes nothing, so repeated swipes can't make the wait
  // longer.
  if (!swipeActivateAvailable) return;
  swipeActivateAvailable = false;
  swipeCooldownLeft_ = swipeThrowCooldown;
  swipeCooldownRunning_ = true;
}

bool UltraDagger::IsSwipeAvailable(const UltraDaggerScript* dagger) const {
  // Only the newest dagger in the list answers a swipe, so one swipe can't throw the whole fan.
  return swipeActivateAvailable && !currentDaggers.empty() && currentDaggers.back() == dagger;
}

// ---- damage and poison ----

void UltraDagger::ApplyDamage(int passes, bool storm) {
  // The poison goes up before the damage is worked out, so this hit's own stack is already in the
  // poison bonus when the sword master is asked.
  if (IsTalentUnlockedInTree(TalentID::PoisonedBlade)) {
    PoisonBoostCount = std::min(
        PoisonBoostCount + 1, static_cast<int>(TalentBonus(BonusType::UltraDaggerPoisonMaxCount)));
    UpdatePoison();
  }
  PlayerController* sword = PlayerController::instance();
  ZVDouble damage = sword ? sword->GetDaggerDamage(passes, storm) : ZVDouble(0);
  DamageType type = passes >= 1 ? DamageType::DaggerCrit : DamageType::Dagger;
  int hits = 1;
  // The last storm dagger strikes for the whole storm: its damage is multiplied by the passes of
  // all its daggers. After passes of 1, 2 and 1 the factor and the hit count are 4. This relies on
  // the caller having added the last passes and not yet removed the dagger.
  if (storm && IsLastStormDagger()) {
    damage *= ZVDouble(daggerStormTargetHitCount);
    hits = daggerStormTargetHitCount;
    if (passes >= 1) type = DamageType::DaggerCyclone;
  }
  TalentQueueDaggerAttack(damage, type, UltraDaggerSplashData{passes, hits});
}

void UltraDagger::UpdatePoison() {
  // Only the first stack starts the colour cycle. Further stacks raise the bonus without making
  // the pulse jump back to its beginning.
  if (PoisonBoostCount > 0 && !poisonPulse_) {
    poisonPulse_ = true;
    poisonTime_ = 0;
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->ModifyBonus(
        BonusType::PoisonBonusDamage,
        ZVDouble(PoisonBoostCount) * TalentBonus(BonusType::UltraDaggerPoisonBoost),
        poisonDamageBonusId, true);
  }
}

// The pulse is stopped, and the monster is painted white to undo the last tint, which would
// otherwise stay, since nothing else here resets it.
void UltraDagger::RemovePoison() {
  PoisonBoostCount = 0;
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(poisonDamageBonusId, true);
  poisonPulse_ = false;
  if (MonsterController* monsters = MonsterController::instance()) {
    monsters->SetCurrentMonsterColor({1, 1, 1, 1});
  }
}

void UltraDagger::RunPoisonPulse() {
  // A loop time of zero or less would make the subtraction below run without end and the division
  // meaningless.
  if (!poisonPulse_ || poisonEffectLoopTime <= 0) return;
  poisonTime_ += platform::Time::deltaTime();
  while (poisonTime_ >= poisonEffectLoopTime) poisonTime_ -= poisonEffectLoopTime;
  const float f = poisonTime_ / poisonEffectLoopTime;
  // Rises from 0 to 1 in the first half of the loop and falls back in the second. Squaring it
  // keeps the tint near its start colour for longer: at a quarter of the loop x is 0.5 and w is
  // 0.25, and at half both are 1.
  const float x = f <= 0.5f ? 2 * f : 2 * (1 - f);
  const float w = std::clamp(x * x, 0.0f, 1.0f);
  const platform::Color& a = poisonEffectMonsterStartTint;
  const platform::Color& b = poisonEffectMonsterEndTint;
  if (MonsterController* monsters = MonsterController::instance()) {
    monsters->SetCurrentMonsterColor({a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w,
                                      a.b + (b.b - a.b) * w, a.a + (b.a - a.a) * w});
  }
}

void UltraDagger::RefreshBonusFromOtherBuilds(bool broadcast) {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  // Multiplies the two amounts and raises the product to the reduction power, so an exponent below
  // 1 flattens large values: a product of 64 with an exponent of 0.5 gives 8. The result goes in
  // under one fixed id.
  const ZVDouble share =
      ZVDouble::Pow(bonuses->GetBonus(BonusType::ShadowCloneSkillAmount) *
                        bonuses->GetBonus(BonusType::UltraDaggerDamageFromShadowCloneSkillAmount),
                    ServerVarsModel::ultraDaggerDamageFromShadowCloneSkillAmountReduction);
  bonuses->ModifyBonus(BonusType::UltraDaggerDamage, share,
                       ULTRA_DAGGER_DAMAGE_FROM_SHADOW_CLONE_MOD_ID, broadcast);
}

// ---- dagger events ----

void UltraDagger::OnDaggerThrown(UltraDaggerScript* dagger) {
  // The thrown dagger is no longer ready, so the rest close the gap. Storm daggers have no place
  // in the fan.
  if (!dagger->IsStormDagger()) RearrangeFanLayout();
}

void UltraDagger::OnDaggerImpact(UltraDaggerScript* dagger, int passes) {
  ApplyDamage(passes, false);
  // Read before RemoveDagger, which may park the dagger and leave its state open to the next use.
  const int n = dagger->PassedSweetSpotCount;
  RemoveDagger(dagger);
  if (n >= 1 && IsStreamOfBladesActive()) {
    targetHitCount += n;
    const int c = DaggerCount();
    // The storm needs one hit more than the dagger count: with 5 daggers, 6 hits. It then brings 6
    // stream targets, one for each hit needed.
    if (targetHitCount >= c + 1) {
      daggerStormTargetHitCount = 0;
      targetHitCount = comboTargetCount = 0;
      // The order matters. Regular targets go first, the stream targets must exist before
      // PerformDaggerStorm, which sends one dagger to each, and the timer stops so that it can't
      // drop them in the middle of the storm.
      DropTargets(TargetType::REGULAR);
      SpawnMultiTargets(c + 1, TargetType::STREAM);
      StopTimer();
      PerformDaggerStorm();
    } else if (!isPerformingDaggerStorm) {
      // Short of a storm, each hit brings two new targets, so a dagger that passed 2 sweet spots
      // adds 4. None are added while a storm is flying.
      SpawnMultiTargets(2 * n, TargetType::REGULAR);
    }
  }
  // Set when the timer ran out with a dagger in the air. The first dagger to land after that still
  // counts its hits, and only then are the counts cleared.
  if (delayTargetHitCountResetFlag) {
    delayTargetHitCountResetFlag = false;
    targetHitCount = comboTargetCount = 0;
  }
}

void UltraDagger::OnDaggerDropped(UltraDaggerScript* dagger) {
  RemoveDagger(dagger);
  CheckAndFinishQTE();
}

void UltraDagger::OnHitTarget(UltraDaggerScript* dagger, UltraDaggerTargetScript* target) {
  target->Hit([this] { CleanUpTargets(); });
  // A storm dagger marks the target as hit but leaves the combo number alone.
  if (dagger->IsStormDagger()) return;
  ++comboTargetCount;
  if (comboNumberRecycleQueue == nullptr) return;
  if (UltraDaggerComboCountScript* number = comboNumberRecycleQueue->GetRecycled()) {
    number->Init(target->transform()->position(), comboTargetCount,
                 [number] { number->Recycle(); });
  }
}

// Adds up the passes of the whole storm and closes it with the last dagger. Depending on
// daggerStormOnlyLastHit, either each impact deals damage or the last one deals it for all. Both
// the sum and the question of the last dagger must come before ApplyDamage and RemoveDagger.
void UltraDagger::OnDaggerStormImpact(UltraDaggerScript* dagger, int passes) {
  daggerStormTargetHitCount += passes;
  const bool last = IsLastStormDagger();
  if (!daggerStormOnlyLastHit) {
    ApplyDamage(passes, true);
  } else if (last) {
    ApplyDamage(daggerStormTargetHitCount, true);
  }
  if (last) {
    daggerStormTargetHitCount = 0;
    isPerformingDaggerStorm = false;
    DropTargets(TargetType::STREAM);
  }
  RemoveDagger(dagger);
  const bool stormLeft = std::any_of(currentDaggers.begin(), currentDaggers.end(),
                                     [](const UltraDaggerScript* d) { return d->IsStormDagger(); });
  // With no storm dagger left and the skill still running, a fresh round begins: one regular
  // target and a full timer.
  if (!stormLeft && IsStreamOfBladesActive()) {
    SpawnMultiTargets(1, TargetType::REGULAR);
    ResetTimer();
  }
}

// ---- outside events ----

void UltraDagger::PrestigeHandler() {
  DropDaggers();
  DropTargets(TargetType::NONE);
  RemovePoison();
}

// Clears daggers, targets and poison as a prestige does, then ends the event if no dagger remains.
void UltraDagger::SkillTreeSkillResetHandler() {
  PrestigeHandler();
  CheckAndFinishQTE();
}

void UltraDagger::SkillTreeSkillChangedHandler(TalentID talent) {
  if (talent == TalentID::PoisonedBlade) {
    if (IsTalentUnlockedInTree(TalentID::PoisonedBlade)) {
      // UpdatePoison sends the current stacks to the bonus again, so a changed boost takes effect
      // at once and not with the next hit.
      UpdatePoison();
    } else {
      RemovePoison();
    }
  }
  for (UltraDaggerScript* d : currentDaggers) UpdateDaggerVisuals(d);
}

void UltraDagger::MonsterSpawnHandler() {
  // Stacks belong to the monster that was hit, so a new one starts without poison and with its
  // plain colour.
  RemovePoison();
}

void UltraDagger::BonusUpdatedHandler(BonusType type) {
  if (type == BonusType::ShadowCloneSkillAmount ||
      type == BonusType::UltraDaggerDamageFromShadowCloneSkillAmount) {
    // Passes no broadcast, because this already runs inside the handler of a bonus update.
    RefreshBonusFromOtherBuilds(false);
  }
}

void UltraDagger::SkillStatusActivatedHandler(ActiveSkillID skill, SkillStatus status, bool) {
  if (skill != ActiveSkillID::StreamOfBlades) return;
  // Any state but Active ends the round and drops all targets, since NONE stands for every type in
  // DropTargets.
  if (status != SkillStatus::Active) {
    DropTargets(TargetType::NONE);
    return;
  }
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // Only a fresh cast starts a phase; a repeated cast on a running skill changes nothing.
  if (skills == nullptr || !skills->GetSkillInfo(skill).IsZeroCastFlag) return;
  targetHitCount = comboTargetCount = daggerStormTargetHitCount = 0;
  isPerformingDaggerStorm = false;
  SpawnMultiTargets(1, TargetType::REGULAR);
  ResetTimer();
}

// ---- targets ----

UltraDagger::Bounds UltraDagger::GetTargetSpawnBounds(bool left) const {
  const float width = targetBoundsSize.x - preventSpawnCenterWidth / 2;
  const float x = left ? targetBoundsCenter.x - targetBoundsSize.x
                       : targetBoundsCenter.x + preventSpawnCenterWidth / 2;
  return {x, targetBoundsCenter.y - targetBoundsSize.y / 2, width, targetBoundsSize.y};
}

void UltraDagger::SpawnMultiTargets(int count, TargetType type) {
  // Two sweet spots with centres this far apart just touch, so a candidate any closer to a listed
  // target counts as crowded.
  const float spacing = 2 * templateSweetSpotRadius;
  auto draw = [this] {
    const Bounds side = GetTargetSpawnBounds(TalentUniform01() < 0.5f);
    const float x = side.x + TalentUniform01() * side.width;
    const float y = side.y + TalentUniform01() * side.height;
    return platform::Vector2{x, y};
  };
  auto crowded = [this, spacing](const platform::Vector2& p) {
    // Targets placed earlier in the same call are already listed, so a batch also keeps its
    // distance from itself.
    for (const UltraDaggerTargetScript* t : CurrentTargets) {
      const Vector3 q = t->transform()->position();
      const float dx = q.x - p.x, dy = q.y - p.y;
      if (dx * dx + dy * dy < spacing * spacing) return true;
    }
    return false;
  };
  for (int i = 0; i < count; ++i) {
    platform::Vector2 p = draw();
    // A crowded area takes the last candidate rather than searching on for ever.
    for (int attempt = 0; attempt < MAX_SPAWN_ATTEMPTS && crowded(p); ++attempt) p = draw();
    SpawnTarget({p.x, p.y, kDaggerDepth + 0.1f * static_cast<float>(i)}, type);
  }
}

// Reuses a parked target or makes one. The position is set before the target joins CurrentTargets,
// because the next candidate is measured against it. Returns null when the template has no target
// script.
UltraDaggerTargetScript* UltraDagger::SpawnTarget(const Vector3& position, TargetType type) {
  UltraDaggerTargetScript* target = ReuseTarget();
  if (target == nullptr) {
    GameObject* go = platform::Templates::Instantiate(targetTemplate, gameObject());
    target = go ? go->GetComponent<UltraDaggerTargetScript>() : nullptr;
    if (target == nullptr) {
      platform::LogError(kLog, std::string("The target template has no target: ") + targetTemplate);
      if (go) GameObject::Destroy(go);
      return nullptr;
    }
    // Taken straight after creation, before Init changes anything, so that ReuseTarget can bring
    // back this state.
    target->CaptureTemplateState();
    const size_t index = targetPool_.size();
    PooledTarget entry;
    entry.target = target;
    entry.linked = true;
    entry.drop = target->DropEvent.Connect([this, index](UltraDaggerTargetScript* t) {
      if (targetPool_[index].linked) OnTargetDropped(t);
    });
    targetPool_.push_back(std::move(entry));
  }
  GameObject* go = target->gameObject();
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles({});
  target->Init(type);
  CurrentTargets.push_back(target);
  return target;
}

void UltraDagger::ResetTimer() {
  TargetTime = ServerVarsModel::streamOfBladesTargetDurationBase +
               static_cast<float>(TalentBonus(BonusType::UltraDaggerTargetDuration));
  StopTimer();
  // Keeps the starting time beside the shrinking TargetTime, as the targets need both to show how
  // much is left.
  timerTotal_ = TargetTime;
  timerRunning_ = true;
}

void UltraDagger::StopTimer() {
  timerRunning_ = false;
}

// Counts down and shows the time on each target. The frame in which the time runs out still
// returns early, so the round ends on the next frame.
void UltraDagger::RunTimer() {
  if (!timerRunning_) return;
  if (TargetTime > 0) {
    TargetTime -= platform::Time::deltaTime();
    for (UltraDaggerTargetScript* t : CurrentTargets) t->UpdateTimerFill(TargetTime, timerTotal_);
    return;
  }
  TargetTime = 0;
  timerRunning_ = false;
  DropTargets(TargetType::NONE);
  // A dagger already in the air may still score for the old round, so the counts are cleared at
  // its impact. With none flying they are cleared now.
  if (AnyThrownDaggers()) {
    delayTargetHitCountResetFlag = true;
  } else {
    delayTargetHitCountResetFlag = false;
    targetHitCount = comboTargetCount = 0;
  }
  if (IsStreamOfBladesActive()) {
    SpawnMultiTargets(1, TargetType::REGULAR);
    ResetTimer();
  }
}

// Sends one dagger to each ready stream target, in list order and spaced in time. With a delay of
// 0.5 and an interval of 0.1 they start at 0.5, 0.6 and 0.7 s. Regular targets still dropping out
// are skipped.
void UltraDagger::PerformDaggerStorm() {
  isPerformingDaggerStorm = true;
  float t = daggerStormFixedDelay;
  // Spawning daggers leaves the targets alone, so the list holds still while it is walked.
  for (size_t i = 0; i < CurrentTargets.size(); ++i) {
    UltraDaggerTargetScript* target = CurrentTargets[i];
    if (target->State != TargetState::READY || target->Type() != TargetType::STREAM) continue;
    const Vector3 p = target->transform()->position();
    // The daggers start at x = 0, y = 0, so a target's own coordinates serve as the direction to
    // it.
    SpawnDaggerStorm({0, 0, kDaggerDepth}, {p.x, p.y, 0}, t);
    t += daggerStormSpawnInterval;
  }
}

UltraDaggerScript* UltraDagger::SpawnDaggerStorm(const Vector3& position, const Vector3& direction,
                                                 float spawnAfter) {
  UltraDaggerScript* dagger = MakeDagger(position, true);
  if (dagger == nullptr) return nullptr;
  // The style must be set before the dagger is listed. IsStormDagger goes by the style, and
  // without it the dagger would count as an ordinary one in the fan and the automatic throw.
  dagger->SwitchDaggerStyle(DaggerType::Storm);
  // The throw reads only the plane of the direction; two floats keep the call small enough to
  // be held without an allocation.
  const float x = direction.x, y = direction.y;
  dagger->PlaySpawnAnimation([dagger, x, y] { dagger->FlickDagger({x, y, 0}); }, spawnAfter);
  currentDaggers.push_back(dagger);
  return dagger;
}

// Starts the drop of one type, or of all for NONE. It does not take targets off the list itself;
// CleanUpTargets does that once a target has reached CLEANUP.
void UltraDagger::DropTargets(TargetType type) {
  for (UltraDaggerTargetScript* t : CurrentTargets) {
    if (type == TargetType::NONE || t->Type() == type) t->Drop();
  }
}

void UltraDagger::OnTargetDropped(UltraDaggerTargetScript*) {
  CleanUpTargets();
}

void UltraDagger::CleanUpTargets() {
  // Goes backwards because RemoveTarget erases from the list: entries behind the index may shift,
  // but those still to be visited keep their places.
  for (size_t i = CurrentTargets.size(); i-- > 0;) {
    if (i < CurrentTargets.size() && CurrentTargets[i]->State == TargetState::CLEANUP) {
      RemoveTarget(CurrentTargets[i]);
    }
  }
}

UltraDaggerTargetScript* UltraDagger::ReuseTarget() {
  for (PooledTarget& entry : targetPool_) {
    if (!entry.parked) continue;
    UltraDaggerTargetScript* target = entry.target.Get();
    if (target == nullptr) continue;
    entry.parked = false;
    entry.linked = true;
    target->RestoreTemplateState();
    target->gameObject()->SetActive(true);
    target->transform()->SetAsLastSibling();
    WaitForFrameStart();
    return target;
  }
  return nullptr;
}

// Works as RemoveDagger does: the event is silenced, then the target is unlisted and parked, or
// destroyed if the pool doesn't know it. A second call for the same target stops at the list
// search.
void UltraDagger::RemoveTarget(UltraDaggerTargetScript* target) {
  PooledTarget* pooled = nullptr;
  for (PooledTarget& entry : targetPool_) {
    if (entry.target.Get() != target) continue;
    entry.linked = false;
    pooled = &entry;
  }
  auto it = std::find(CurrentTargets.begin(), CurrentTargets.end(), target);
  if (it == CurrentTargets.end()) return;
  CurrentTargets.erase(it);
  if (pooled == nullptr) {
    GameObject::Destroy(target->gameObject());
    return;
  }
  pooled->parked = true;
  Park(target->gameObject(), {});
}

// ---- operations kept for completeness ----

void UltraDagger::InitMultiTargets() {
  SpawnMultiTargets(1, TargetType::REGULAR);
  ResetTimer();
}

void UltraDagger::StartDaggers() {
  SpawnMultiDaggerFanLayout(1);
  if (!IsStreamOfBladesActive()) return;
  targetHitCount = comboTargetCount = daggerStormTargetHitCount = 0;
  isPerformingDaggerStorm = false;
  InitMultiTargets();
}

void UltraDagger::ResetDaggers() {
  // The ready daggers are collected first because RemoveDagger erases from currentDaggers, which
  // would upset a walk over that list.
  std::vector<UltraDaggerScript*> ready;
  for (UltraDaggerScript* d : currentDaggers) {
    if (d->State == DaggerState::READY) ready.push_back(d);
  }
  for (UltraDaggerScript* d : ready) RemoveDagger(d);
  for (UltraDaggerTargetScript* t : CurrentTargets) t->ForceCleanup();
  CleanUpTargets();
}

Vector3 UltraDagger::AimPoint() const {
  return {0, PlayfieldLayout::Get().groundTop() + 1.1f, kDaggerDepth};
}

// ---- frames ----

void UltraDagger::Update() {
  if (swipeCooldownRunning_) {
    swipeCooldownLeft_ -= platform::Time::deltaTime();
    if (swipeCooldownLeft_ <= 0) {
      swipeCooldownRunning_ = false;
      // Swipes open again only here, swipeThrowCooldown seconds after FlagSwipeCooldown closed
      // them.
      swipeActivateAvailable = true;
    }
  }
  RunTimer();
  RunPoisonPulse();
}

void UltraDagger::LateUpdate() {
  // The phase grows by a full turn per cycle whatever the frame rate. At one cycle per second, a
  // quarter of a second after phase 0 gives the full moveAmount.
  daggerBobTime += cyclesPerSecond * 2 * std::numbers::pi_v<float> * platform::Time::deltaTime();
  DaggerBobOffset = moveAmount * std::sin(daggerBobTime);
}
