/*
 * Turns the fairy event into fairies, fairies into swords, and swords into queued damage. A ready
 * event starts a timer, the timer spawns fairies from a pool, and a tap activates those close by,
 * each adding one to fairiesOnCombo. State then moves from Idle through PreStart to Attack, and
 * back to Idle once no fairies are waiting. Every delayed step runs on a named Invoke, which
 * OnDestroy cancels. GloomStacks is shared outward through a hook slot, so the damage code can
 * read it without knowing this class.
 */
#include "skills/talents/TwilightFairyController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/specials/QTEController.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/TalentHooks.h"
#include "ui/OptionsController.h"

// A talent effect (see GoldGunModel.cpp): reads the skill model, the sword master, the stage logic
// and the quick-time events and subscribes to them when it starts; the talents keep their order.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PlayerController",
                                          "StageLogicController", "QuickTimeEvents",
                                          "RoyalContract"),
                        TwilightFairyController);

namespace {
constexpr const char* kDrop = "SwordDrop";
constexpr const char* kDropEnd = "SwordDropEnd";
constexpr const char* kSpawnCheck = "SpawnCheck";
}  // namespace

void TwilightFairy::OnFairyExpired() {
  if (controller) controller->RemoveFairy(this);
}
// The tapped fairy doesn't activate itself. It hands over its position, and the controller finds
// it again in its list at distance zero, so a fairy missing from that list would not react.
void TwilightFairy::OnFairyTapped() {
  if (controller) controller->ActivateAllNearbyFairies(position);
}
// Runs once for each fairy activated, including neighbours of the tapped one, so a tap that takes
// four fairies counts four clicks and four steps of achievement progress. These two are counted
// even when the controller has gone.
void TwilightFairy::OnFairyActivated() {
  if (controller) controller->AddFairyToCombo();
  TalentHooks::Get().countFairyClick();
  GameFacts::Get().addAchievementProgress("FairyCount", 1);
}
float TwilightFairy::GetDelayBeforeRecycle() const {
  return controller ? controller->delayBeforeDestroyFairy : 2.0f;
}
bool TwilightFairy::IsAutoTapEnabled() const {
  return controller && controller->IsAutoTapTwilightFairyEnabled();
}

TwilightFairyController::TwilightFairyController() {
  // The slot's function reads the field at the moment of the call, so a later change of
  // GloomStacks needs no further notice.
  fills_.push_back(FillSlot(&PlayerControllerHooks::gloomStacks, [this] { return GloomStacks; }));
}

TwilightFairyController::~TwilightFairyController() = default;

bool TwilightFairyController::IsSkillActive() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills && skills->IsSkillActive(ActiveSkillID::TwilightFairy);
}

void TwilightFairyController::Start() {
  // The skill may already be running before the subscriptions below exist, so the bonus is brought
  // up to date once by hand.
  UpdateBonusInfo();
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (id != ActiveSkillID::TwilightFairy) return;
          UpdateBonusInfo();
          // Both states mean that the skill has ended, so the gloom goes at once instead of
          // waiting for the next sword hit to clear it.
          if (status == SkillStatus::Ready || status == SkillStatus::OnCooldown) GloomStacks = 0;
        }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) {
          // Follows just the bonus that is copied. Answering TwilightBoost as well would mean
          // reacting to the change UpdateBonusInfo itself makes.
          if (type == BonusType::TwilightFairySkillAmount) UpdateBonusInfo();
        }));
  }
  TalentHooks& hooks = TalentHooks::Get();
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(hooks.connectFairyQTEReady([this] { TrySpawnTwilightFairyAfterDelay(); }));
}

// Signals and pending invokes are cut first, since both call back into this object. The fairies
// then lose their controller pointer, which their handlers test before use.
void TwilightFairyController::OnDestroy() {
  connections_.clear();
  CancelInvoke();
  for (TwilightFairy* fairy : pool_) {
    if (fairy) fairy->controller = nullptr;
  }
}

// Copies the skill amount into TwilightBoost while the skill runs and takes it out otherwise. Both
// branches use BONUS_ID, so the removal finds exactly what the other branch put in.
void TwilightFairyController::UpdateBonusInfo() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr) return;
  if (IsSkillActive()) {
    bonuses->ModifyBonus(BonusType::TwilightBoost,
                         bonuses->GetBonus(BonusType::TwilightFairySkillAmount), BONUS_ID, true);
  } else {
    bonuses->RemoveBonus(BONUS_ID, true);
  }
}

bool TwilightFairyController::IsAutoTapTwilightFairyEnabled() const {
  OptionsController* options = OptionsController::instance();
  return options && options->autoTapTwilightFairyQTE &&
         TalentBonusHeld(BonusType::AutoActivateTwilightFairyQTE);
}

// The twilight fairy comes half a cooldown after the ordinary event: with a cooldown of 60
// seconds, 30 seconds later. Without a QTEController the delay is zero. The skill is tested when
// the timer ends, not here.
void TwilightFairyController::TrySpawnTwilightFairyAfterDelay() {
  QTEController* qte = QTEController::instance();
  const float half = qte ? qte->GetCooldownDuration(QTEType::Fairy) / 2 : 0.0f;
  Invoke(kSpawnCheck, half, [this] { SpawnTwilightFairyIfSkillIsActive(); });
}

void TwilightFairyController::SpawnTwilightFairyIfSkillIsActive() {
  if (!IsSkillActive()) return;
  SpawnTwilightFairy();
  // The first fairy is certain and the extras are drawn one by one. Each success multiplies the
  // chance by the penalty, and the first failure ends the series. With a chance of 0.8 and a
  // penalty of 0.5, the second extra has 0.4. Extra i appears i half-seconds later.
  ZVDouble chance = TalentBonus(BonusType::TwilightFairySpawnChance) *
                    TalentBonus(BonusType::AllProbabilityBoost);
  for (int i = 1; i <= ServerVarsModel::maxExtraMultiTwilightFairySpawns; ++i) {
    if (!(ZVDouble(TalentUniform01()) < chance)) break;
    Invoke("ExtraSpawn" + std::to_string(i), 0.5f * static_cast<float>(i),
           [this] { SpawnTwilightFairy(); });
    chance *= ZVDouble(ServerVarsModel::multiTwilightFairySpawnPenalty);
  }
}

// Gives successive fairies different depths so that they don't share one plane. The counter goes
// up before use and wraps to 0 at its limit, and the added maxSessionFairiesCount shifts the whole
// range. If that were 100, the first fairy would get 101 * -0.005 = -0.505.
float TwilightFairyController::GetNextFairyZOffset() {
  if (++sessionFairiesSpawned >= ServerVarsModel::maxSessionTwilightFairiesCount) {
    sessionFairiesSpawned = 0;
  }
  return static_cast<float>(sessionFairiesSpawned + ServerVarsModel::maxSessionFairiesCount) *
         -0.005f;
}

// Takes the first free fairy of the pool, else builds one from the template, else a bare one
// without the template's parts. A new fairy enters pool_ once and stays there, while the fairies
// list gets an entry at each spawn.
TwilightFairy* TwilightFairyController::SpawnTwilightFairy() {
  TwilightFairy* fairy = nullptr;
  for (TwilightFairy* candidate : pool_) {
    if (candidate->inPool) {
      fairy = candidate;
      break;
    }
  }
  if (fairy == nullptr) {
    platform::GameObject* object =
        platform::Templates::Instantiate("Prefabs/TwilightFairy", gameObject());
    fairy = object ? object->GetComponent<TwilightFairy>() : nullptr;
    if (fairy == nullptr) {
      if (object) platform::GameObject::DestroyImmediate(object);
      fairy = platform::GameObject::Create("TwilightFairy", gameObject())
                  ->AddComponent<TwilightFairy>();
    }
    pool_.push_back(fairy);
  }
  // Set before the flight starts, because the fairy's callbacks ask the controller for the recycle
  // delay and the automatic tap.
  fairy->controller = this;
  const float r = TalentUniform01();
  const float depth = GetNextFairyZOffset();
  PlaySkillSound("FairyEnter");
  fairies.push_back(fairy);
  fairy->InitAndFlyInFairy({r > 0.5f ? 6.0f : -6.0f, 7.5f, depth - 5});
  return fairy;
}

void TwilightFairyController::ActivateAllNearbyFairies(const platform::Vector3& p) {
  const float radius = ServerVarsModel::twilightFairyMultiActivationRadius;
  // Activation may drop fairies from the list; walk a copy.
  const std::vector<TwilightFairy*> snapshot = fairies;
  for (TwilightFairy* fairy : snapshot) {
    // Asked at each turn of the walk, as an activation earlier in the same walk can change the
    // answer.
    if (!fairy->CanClickFairy()) continue;
    const float dx = fairy->position.x - p.x, dy = fairy->position.y - p.y;
    if (dx * dx + dy * dy < radius * radius) fairy->ActivateFairy();
  }
}

// The first tap in Idle starts the clock, and taps before the drop join the same combo. Taps
// during Attack only raise the count, which the end of the drop picks up.
void TwilightFairyController::AddFairyToCombo() {
  ++fairiesOnCombo;
  if (State != AnimationState::Idle) return;
  State = AnimationState::PreStart;
  Invoke(kDrop, delayBeforeAttack, [this] { RunDrop(); });
}

void TwilightFairyController::RunDrop() {
  // The count is taken and cleared before anything else, so a fairy tapped from now on belongs to
  // the next cycle.
  const int n = fairiesOnCombo;
  fairiesOnCombo = 0;
  State = AnimationState::Attack;
  DropDelays(dropSequence, n, dropInterval, dropDelays_);
  PerformDrop(dropDelays_);
  Invoke(kDropEnd, dropDuration, [this] {
    if (fairiesOnCombo > 0) {
      // State stays at Attack during this wait. Going back to Idle would let the next tap schedule
      // a second drop beside this one.
      Invoke(kDrop, delayBeforeAttack, [this] { RunDrop(); });
    } else {
      State = AnimationState::Idle;
    }
  });
}

std::vector<float> TwilightFairyController::DropDelays(SwordDropSequence sequence, int n,
                                                       float interval) {
  std::vector<float> delays;
  DropDelays(sequence, n, interval, delays);
  return delays;
}

void TwilightFairyController::DropDelays(SwordDropSequence sequence, int n, float interval,
                                         std::vector<float>& delays) {
  // A negative count gives an empty list, and the loops below then do nothing.
  delays.assign(static_cast<size_t>(std::max(0, n)), 0.0f);
  switch (sequence) {
    case SwordDropSequence::Simultaneus: break;
    case SwordDropSequence::Sequential:
    case SwordDropSequence::RandomSpread:
      for (int k = 0; k < n; ++k) delays[k] = static_cast<float>(k) * interval;
      if (sequence == SwordDropSequence::RandomSpread) {
        for (int k = 0; k < n; ++k) {
          // Swaps each place with itself or a later one, so the set of delays is kept and only the
          // order changes. The min keeps the index inside the list if a draw were exactly 1.
          const int j = std::min(n - 1, k + static_cast<int>(TalentUniform01() * (n - k)));
          std::swap(delays[k], delays[j]);
        }
      }
      break;
    case SwordDropSequence::SequentialReverse:
      for (int k = 0; k < n; ++k) delays[k] = static_cast<float>(n - 1 - k) * interval;
      break;
    case SwordDropSequence::Random:
      for (int k = 0; k < n; ++k) delays[k] = TalentUniform01() * interval * static_cast<float>(n);
      break;
    case SwordDropSequence::VShape: {
      // Works outwards from the middle. For n = 5 both indexes start at 2 and give 2, 1, 0, 1, 2
      // intervals. For n = 4 they start crossed at 2 and 1, so the middle pair is written twice
      // and ends at one interval: 2, 1, 1, 2. The test for n > 0 stops an empty list from being
      // written at index 0.
      int a = n / 2, b = n - a - 1;
      float s = 0;
      while (a >= 0 && n > 0) {
        delays[a] = s;
        if (b < n) delays[b] = s;
        --a;
        ++b;
        s += interval;
      }
      break;
    }
  }
}

void TwilightFairyController::PerformDrop(const std::vector<float>& delays) {
  const int n = static_cast<int>(delays.size());
  // Centres the row on x = 0. Four swords one unit apart stand at -1.5, -0.5, 0.5 and 1.5, each
  // then moved by at most randomXDist to either side.
  const float x0 = -swordDistance * static_cast<float>(n - 1) / 2;
  lastDrop.clear();
  for (int k = 0; k < n; ++k) {
    const float u = TalentUniform01() * 2 - 1;
    lastDrop.push_back({x0 + static_cast<float>(k) * swordDistance + u * randomXDist, delays[k]});
    if (TwilightFairySwordView* view = TakeSwordView()) {
      view->InitSword(dropDuration, lastDrop.back().x, delays[k], swordFadeOutDelay,
                      swordFadeOutDuration, delayBeforeDestroySword);
    }
    const size_t index = lastDrop.size() - 1;
    // Static, so the numbering runs on from drop to drop and a sword still falling doesn't share
    // its invoke name with one from a newer drop.
    static int swordCounter = 0;
    Invoke("Sword" + std::to_string(swordCounter++), delays[k] + dropDuration, [this, index] {
      if (index < lastDrop.size()) {
        lastDrop[index].y = 0;
        lastDrop[index].hit = true;
      }
      OnSwordHit();
    });
  }
}

// May return null when the template has no sword view. The caller then skips just the picture, and
// the hit is still scheduled.
TwilightFairySwordView* TwilightFairyController::TakeSwordView() {
  for (TwilightFairySwordView* view : swordPool_) {
    if (!view->InUse()) return view;
  }
  platform::GameObject* object =
      platform::Templates::Instantiate("Prefabs/TwilightFairySword", gameObject());
  TwilightFairySwordView* view = object ? object->GetComponent<TwilightFairySwordView>() : nullptr;
  if (view) swordPool_.push_back(view);
  return view;
}

void TwilightFairySwordView::InitSword(float dropDuration, float x, float delay, float fadeOutDelay,
                                       float fadeOutDuration, float destroyDelay) {
  time_ = 0;
  x_ = x;
  delay_ = delay;
  duration_ = dropDuration;
  fadeDelay_ = fadeOutDelay;
  fadeDuration_ = fadeOutDuration;
  destroyDelay_ = destroyDelay;
  // The last use faded the sprite to alpha 0, so a reused sword would stay invisible without this.
  if (swordSprite) swordSprite->color = platform::Color::White();
  transform()->SetPosition({x_, kStartY, 0});
  Show(false);
}

void TwilightFairySwordView::Show(bool shown) {
  if (swordSprite && swordSprite->gameObject()->activeSelf() != shown) {
    swordSprite->gameObject()->SetActive(shown);
  }
}

// A negative time_ marks a free view. With no delay and the default times the sword lands at 1 s,
// starts to fade at 1.5 s, is gone at 1.65 s and becomes free at 3.65 s, after destroyDelay_.
void TwilightFairySwordView::Update() {
  if (time_ < 0) return;
  time_ += platform::Time::deltaTime();
  const float fall = time_ - delay_;
  if (fall < 0) return;
  Show(true);
  const float p = duration_ > 0 ? std::min(1.0f, fall / duration_) : 1.0f;
  transform()->SetPosition({x_, kStartY * (1 - p), 0});
  const float sinceHit = fall - duration_;
  if (sinceHit < fadeDelay_) return;
  const float fade =
      fadeDuration_ > 0 ? std::min(1.0f, (sinceHit - fadeDelay_) / fadeDuration_) : 1.0f;
  if (swordSprite) swordSprite->color.a = 1 - fade;
  if (sinceHit >= fadeDelay_ + fadeDuration_ + destroyDelay_) {
    time_ = -1;
    Show(false);
  }
}

void TwilightFairyController::OnSwordHit() {
  // Raised before the damage is asked for, so the gloomStacks slot already includes this hit. With
  // the skill off the hit still queues its damage, but the gloom falls to zero.
  GloomStacks = IsSkillActive()
                    ? std::min(GloomStacks + 1, ServerVarsModel::twilightFairyGloomMaxCount)
                    : 0;
  PlayerController* sword = PlayerController::instance();
  const ZVDouble damage = sword ? sword->GetHeavenlyStrikeDamage(true) : ZVDouble(0);
  TalentQueueAttack(damage, DamageType::TwilightFairy, true);
}

void TwilightFairyController::RemoveFairy(TwilightFairy* fairy) {
  fairies.erase(std::remove(fairies.begin(), fairies.end(), fairy), fairies.end());
}

void TwilightFairyController::PrestigeHandler() {
  for (TwilightFairy* fairy : fairies) {
    // The first return sets inPool, so a fairy already back in the pool, or listed twice after a
    // reuse, is not returned again.
    if (!fairy->inPool) fairy->ReturnToPool();
  }
  fairies.clear();
}
