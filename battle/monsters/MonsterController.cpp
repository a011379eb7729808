/*
 * Puts monsters on the battlefield and plays their idle, hit, stun and death motions. A spawn
 * picks a look for the stage, makes sure bodies for it exist in the slots, shows them and
 * registers the monster with MonsterModel. Bodies are hidden and reused between spawns, and
 * destroyed when the background theme changes. The list shown_ links a spawn to the later effects,
 * and deathGeneration_ lets a new death, a prestige or destruction cancel a death still being
 * played. The Hand of Midas pots are run from here too, through PlayerControllerHooks.
 */
#include "battle/monsters/MonsterController.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "battle/BackgroundController.h"
#include "battle/BackgroundModel.h"
#include "battle/hud/StageSkipMonsterScript.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/monsters/TutorialBossHooks.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "player/bonus/BonusModel.h"
#include "presentation/LWFSprite.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr char kLog[] = "MonsterController";
constexpr char kCollection[] = "MonsterCollection";
// Base drawing order: the body in slot i draws at 5 - i, from 5 down to 1, and the pots at 7.
constexpr int kMonsterOrder = 5;
// The Hand of Midas pot's movie, one pair of clips per pot type.
constexpr float kMidasPotX = 0.95f;
constexpr char kMidasPotMovie[] = "Assets/Resources/Movies/MidasPotMovie/";

// Local places of the five slots: x, z offset, and whether the body faces the other way.
struct SlotPlace {
  float x;
  float z;
  bool flipped;
};
// Slot order has a meaning beyond place: slot 0 is the main body at full scale, the others are
// half as large, and a hit spreads from slot 0 to slots 1 and 2, then to 3 and 4.
constexpr SlotPlace kSlots[MonsterController::kSlotCount] = {{0, 0, false},
                                                             {-0.75f, -0.2f, false},
                                                             {0.75f, -0.4f, true},
                                                             {-2, -0.1f, false},
                                                             {2, -0.3f, true}};

float BonusFloat(BonusType type) {
  // Zero is the neutral answer while there is no bonus model: a factor of 1 minus the bonus then
  // changes nothing.
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : 0.0f;
}

// A body: the look's sprite from the monster collection, found through the look's own member
// name, and the animation component the monster record lists.
GameObject* DefaultBody(MonsterType type, GameObject* parent) {
  std::string_view name = MonsterSpriteName(type);
  // A look without a name gives no body; LoadMonster logs that, and the spawn turns to the default
  // look.
  if (name.empty()) return nullptr;
  GameObject* body = GameObject::Create(std::string(name), parent);
  auto* sprite = body->AddComponent<platform::Sprite>();
  // Without the drawn art the sprite shows its named box, which still plays.
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), name);
  sprite->anchor = {0.5f, 0.04f};
  sprite->sortingOrder = kMonsterOrder;
  body->AddComponent<LWFSprite>();
  return body;
}

MonsterController::Look LookOf(const BackgroundLook& look) {
  // A value outside the known looks names nothing; its spawn falls back.
  auto type = static_cast<MonsterType>(look.monsterType);
  if (MonsterSpriteName(type).empty()) type = MonsterType::None;
  return {type, look.id};
}

float PhoneOrTablet(float phone, float tablet) {
  return ZVTool::ConvertBaseOnAspect(phone, tablet);
}

}  // namespace

// LoadMonster builds bodies through bodyLoader, so a different loader can stand in for
// DefaultBody.
MonsterController::MonsterController() : bodyLoader(DefaultBody) {}

void MonsterController::Awake() {
  // A container that is already assigned is kept; either way it is then placed relative to the
  // ground line of the playfield.
  if (!monsterContainer) {
    GameObject* container = GameObject::Create("MonsterContainer", gameObject());
    monsterContainer = platform::Handle<GameObject>(container);
  }
  monsterContainer->transform()->SetPosition({0, PlayfieldLayout::Get().groundTop() - 0.35f, 4});
  // This handler captures the controller itself, so the connection has to be dropped in OnDestroy.
  deathMomentConnection_ = MonsterModelHooks::Get().connectMonsterDeathMoment(
      [this] { MonsterDeathMomentHandler(); });
  // No death of the old battle reaches the stage logic after a prestige.
  prestigeConnection_ = GameEvents::Prestige().Connect([this] { ClearDeathAnimationCallback(); });
  // Looks the controller up at each call instead of capturing it; with no controller the damage
  // text is skipped.
  damageTextFill_ =
      FillSlot(&MonsterModelHooks::showDamageText, [](const ZVDouble& damage, DamageType type) {
        if (MonsterController* c = instance()) c->ShowDamageText(damage, type);
      });
  InitMidasPots();
}

// --- Hand of Midas pots ------------------------------------------------------------------------

void MonsterController::InitMidasPots() {
  // Pots are made only when the list is empty, so pots assigned beforehand are used as they are.
  if (midasPotList.empty()) {
    for (int i = 1; i <= 3; ++i) {
      GameObject* pot = GameObject::Create("MidasPot" + std::to_string(i), gameObject());
      pot->SetActive(false);
      auto* lwf = pot->AddComponent<LWFSprite>();
      lwf->animationBytesAsset = LWFAsset(std::string(kMidasPotMovie) + "Movie.txt");
      lwf->animationFlagsAsset = LWFAsset(std::string(kMidasPotMovie) + "AnimationFlags.txt");
      lwf->trackFlagsAsset = LWFAsset(std::string(kMidasPotMovie) + "TrackFlags.txt");
      // Shown only by its clips, in front of the monster it stands on.
      lwf->playOnStart = false;
      lwf->animation()->sortingOrder = kMonsterOrder + 2;
      // On the ground at the monster's side, clear of the bars above it.
      pot->transform()->SetPosition({kMidasPotX, PlayfieldLayout::Get().groundTop() - 0.12f, -0.5f});
      midasPotList.emplace_back(pot);
    }
  }
  // The queue holds the same handles as midasPotList and sets the order of use.
  midasPotQueue_.assign(midasPotList.begin(), midasPotList.end());
  using PCH = PlayerControllerHooks;
  // Each of these hooks finds the controller when called and does nothing, or gives a neutral
  // answer, when there is none. OnDestroy clears them all together.
  potFills_.push_back(FillSlot(&PCH::midasPotEnter, [] {
    if (MonsterController* c = instance()) c->PlayMidasPotEnter();
  }));
  potFills_.push_back(FillSlot(&PCH::midasPotExit, [] {
    if (MonsterController* c = instance()) c->PlayMidasPotExit();
  }));
  potFills_.push_back(FillSlot(&PCH::midasPotShatter, [] {
    if (MonsterController* c = instance()) c->PlayMidasPotShatter();
  }));
  potFills_.push_back(FillSlot(&PCH::hasMidasPot, [] {
    MonsterController* c = instance();
    return c != nullptr && c->currentMidasPot() != nullptr;
  }));
  potFills_.push_back(FillSlot(&PCH::midasPotPosition, [] {
    MonsterController* c = instance();
    GameObject* pot = c ? c->currentMidasPot() : nullptr;
    // A fixed point above the ground answers for the pot's position while no pot is current.
    return pot ? pot->transform()->position() : Vector3{0, 1.5f, 0};
  }));
}

// A boss takes precedence over the active effect. The number becomes the end of the clip name, so
// a boss plays Enter3 and Collect3.
int MonsterController::MidasPotType() {
  MonsterModel* monsters = MonsterModel::instance();
  const bool boss = monsters != nullptr && monsters->IsBoss();
  if (boss) return 3;
  return MonsterModelHooks::Get().isRadeduvozeEffectActive() ? 2 : 1;
}

namespace {
void PlayPotClip(GameObject* pot, const std::string& clip, std::function<void()> onEnd = {}) {
  auto* lwf = pot->GetComponent<LWFSprite>();
  const LWFAnimationInfo* info = lwf ? lwf->FindClip(clip) : nullptr;
  // A missing clip still runs onEnd, at once, so the caller's clean-up does not wait for an
  // animation that will never finish.
  if (info == nullptr) {
    platform::LogError(kLog, "the Midas pot has no clip " + clip);
    if (onEnd) onEnd();
    return;
  }
  lwf->PlayAnimation(*info, LWFAnimationClipType::PlayOnce, 0, {}, std::move(onEnd));
}
}  // namespace

// Takes the pots in turn: 1, 2, 3, then 1 again. The pot still on show is hidden first, so at most
// one is current, while the turn gives a pot time to finish its last motion before it is used
// again.
void MonsterController::PlayMidasPotEnter() {
  if (GameObject* shown = currentMidasPot_.Get()) shown->SetActive(false);
  currentMidasPot_ = {};
  // Destroyed pots are dropped as they reach the front. If none is left, there is no current pot
  // and nothing plays.
  while (!midasPotQueue_.empty() && midasPotQueue_.front().Get() == nullptr) {
    midasPotQueue_.pop_front();
  }
  if (midasPotQueue_.empty()) return;
  platform::Handle<GameObject> next = midasPotQueue_.front();
  midasPotQueue_.pop_front();
  midasPotQueue_.push_back(next);
  next->SetActive(true);
  PlayPotClip(next.Get(), "Enter" + std::to_string(MidasPotType()));
  currentMidasPot_ = next;
}

void MonsterController::PlayMidasPotShatter() {
  GameObject* pot = currentMidasPot_.Get();
  if (pot == nullptr) return;
  // The clip's end comes later, when the pot or the controller may be gone, so the callback holds
  // a handle and checks both.
  platform::Handle<GameObject> handle(pot);
  PlayPotClip(pot, "Collect" + std::to_string(MidasPotType()), [handle] {
    // A pot taken again for the next monster keeps showing (its reuse stops this clip).
    MonsterController* c = instance();
    GameObject* shattered = handle.Get();
    if (shattered != nullptr && c != nullptr && c->currentMidasPot_.Get() == shattered) {
      shattered->SetActive(false);
    }
  });
}

// Lifts the pot 4 units in one second and then hides it. Since the same pot is used again, it is
// put back at the place it started from, and it stops being current unless another pot has taken
// over.
void MonsterController::PlayMidasPotExit() {
  GameObject* pot = currentMidasPot_.Get();
  if (pot == nullptr) return;
  const Vector3 start = pot->transform()->position();
  platform::Handle<GameObject> handle(pot);
  ZVTool::MoveTo(pot, start + Vector3{0, 4, 0}, 1.0f, 0, platform::Ease::InOutCubic, {},
                 [handle, start] {
                   GameObject* left = handle.Get();
                   if (left == nullptr) return;
                   left->SetActive(false);
                   left->transform()->SetPosition(start);
                   MonsterController* c = instance();
                   if (c != nullptr && c->currentMidasPot_.Get() == left) c->currentMidasPot_ = {};
                 });
}

void MonsterController::OnDestroy() {
  deathMomentConnection_.Disconnect();
  prestigeConnection_.Disconnect();
  damageTextFill_.Reset();
  potFills_.clear();
  // Marks a death sequence still under way as out of date, so its late steps find a different
  // number and stop.
  ++deathGeneration_;
}

// --- spawning ---------------------------------------------------------------------------------

const MonsterInfo* MonsterController::SpawnMonster(int stageLevel, MonsterClass monsterClass) {
  // count is the number of monsters the model is told of; shown is the number of bodies on screen,
  // which the slots limit.
  int count = 1;
  int shown = 1;
  if (monsterClass == MonsterClass::Normal || monsterClass == MonsterClass::Radeduvoze ||
      monsterClass == MonsterClass::ManaMonster) {
    std::mt19937& random = ZVTool::SharedRandom();
    float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    BonusModel* bonuses = BonusModel::instance();
    float chance = bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::MultiMonsters) *
                                                bonuses->GetBonus(BonusType::AllProbabilityBoost))
                           : 0.0f;
    // The draw is never below 0, so a chance of 0 never gives a group.
    if (r < chance) {
      float low = ServerVarsModel::minMultiMonsterSpawns;
      // The upper bound is held at or above the lower one, as the distribution requires.
      float high = std::max(low, BonusFloat(BonusType::MultiMonstersMaxCount) + 1);
      // The draw is cut to a whole number and raised by one. With bounds of, say, 2 and 5, a draw
      // of 4.6 gives 4 + 1 = 5, and the results run from 3 to 5. A count of 8 would still show
      // five bodies.
      int n = static_cast<int>(std::uniform_real_distribution<float>(low, high)(random)) + 1;
      count = std::max(1, n);
      shown = std::clamp(count, 1, kSlotCount);
    }
  }
  // Has to come before the look is drawn, because it refreshes currentMonsterList_ when the stage
  // brings a new theme.
  LoadMonsterByStageLevel(stageLevel);

  Look look;
  if (currentMonsterList_.empty()) {
    platform::LogError(kLog, "Could not spawn any monster");
  } else {
    int index = std::uniform_int_distribution<int>(
        0, static_cast<int>(currentMonsterList_.size()) - 1)(ZVTool::SharedRandom());
    look = currentMonsterList_[static_cast<size_t>(index)];
  }
  // Special classes replace the look drawn above, so an empty stage list is logged but does not
  // stop them.
  if (monsterClass == MonsterClass::ManaMonster) {
    look = {MonsterType::ManaMonster, 1};
  } else if (monsterClass != MonsterClass::Normal) {
    look = {MonsterModelHooks::Get().specialMonsterLook(monsterClass), 1};
  }
  if (look.type == MonsterType::None) {
    platform::LogError(
        kLog, "Failed to spawn monster by level, StageLevel: " + std::to_string(stageLevel) +
                  ", Radeduvoze: " + (monsterClass == MonsterClass::Radeduvoze ? "True" : "False") +
                  ", spawnCount: " + std::to_string(count));
    // The battle goes on with the default look rather than waiting on a monster that never
    // comes.
    look = {kDefaultLook, 1};
  }
  return SpawnMonster(look.type, look.id, monsterClass, count, shown, 1);
}

// Relies on LoadMonsterByStageLevel having just set stageBossInfo_ for this stage. The boss factor
// multiplies the theme's own monster scale, with separate factors for phone and tablet shapes.
const MonsterInfo* MonsterController::SpawnBoss(int stageLevel, MonsterClass monsterClass) {
  LoadMonsterByStageLevel(stageLevel);
  Look look = monsterClass == MonsterClass::StageSkipBoss ? Look{MonsterType::StageSkipMonster, 1}
                                                          : stageBossInfo_;
  if (look.type == MonsterType::None) look = {kDefaultLook, 1};
  float scale = PhoneOrTablet(currentMonsterScale_ * ServerVarsModel::monsterBossScaleFactor,
                              currentMonsterScale_ * ServerVarsModel::monsterBossScaleFactorIpad);
  return SpawnMonster(look.type, look.id, monsterClass, 1, 1, scale);
}

// The stage level is not used: look and scale are fixed, and the 1.55 is taken as it stands,
// without the theme's scale.
const MonsterInfo* MonsterController::SpawnDungeonBoss(int) {
  return SpawnMonster(MonsterType::Buggy, 1, MonsterClass::DungeonBoss, 1, 1, 1.55f);
}

// Returns null because no monster exists yet: the boss is spawned when the intro panel calls back.
// Its bodies are loaded beforehand, and the handle covers a controller that is gone by then.
const MonsterInfo* MonsterController::SpawnTutorialBoss() {
  LoadMonster(MonsterType::Tutorial);
  platform::Handle<MonsterController> self(this);
  TutorialBossHooks::Get().createPetIntroPanel([self] {
    if (MonsterController* controller = self.Get()) {
      controller->SpawnMonster(MonsterType::Tutorial, 1, MonsterClass::Tutorial, 1, 1,
                               kTutorialBossScale);
    }
  });
  return nullptr;
}

// Every spawn ends here. Without a model it returns null before touching the field. An
// overrideScale of 1 stands for no override, in which case the theme's scale and the tablet factor
// apply; any other value is used unchanged.
const MonsterInfo* MonsterController::SpawnMonster(MonsterType monsterType, int id,
                                                   MonsterClass monsterClass, int monsterCount,
                                                   int monsterCountVisual, float overrideScale) {
  MonsterModel* model = MonsterModel::instance();
  if (model == nullptr) return nullptr;
  // Looks not loaded with the theme are loaded on demand. If the main body cannot be made, look
  // and id both change to the default, so the model records what is really shown.
  if (!IsLoaded(monsterType) && !LoadMonster(monsterType)) {
    platform::LogError(kLog, "Could not find: " + std::string(EnumName(monsterType)) +
                                 "; showing the default look");
    monsterType = kDefaultLook;
    id = 1;
    LoadMonster(monsterType);
  }
  // Hides the bodies of all looks, not just the last one, before the new ones are switched on.
  RemoveMonsters();
  float scale = overrideScale != 1 ? overrideScale
                                   : currentMonsterScale_ *
                                         PhoneOrTablet(1, ServerVarsModel::monsterScaleFactorIPad);

  std::vector<LWFSprite*>& sprites = spawnSprites_;
  // These three lists belong to one spawn and are rebuilt together. PlayHit uses a body's index in
  // shown_ to read bodyScales_, so the two must keep the same length and order.
  sprites.clear();
  shown_.clear();
  bodyScales_.clear();
  platform::TweenService& tweens = platform::TweenService::Instance();
  int visual = std::clamp(monsterCountVisual, 1, kSlotCount);
  for (int i = 0; i < visual; ++i) {
    GameObject* body = Body(i, monsterType);
    // A slot without a body is passed over, so shown_ can hold fewer entries than visual.
    if (body == nullptr) continue;
    body->SetActive(true);
    if (auto* lwf = body->GetComponent<LWFSprite>()) {
      sprites.push_back(lwf);
    } else {
      platform::LogError(kLog,
                         body->name() + " does not have a LWFSprite, double check the prefab");
    }
    float y = body->transform()->localPosition().y;
    body->transform()->SetLocalPosition({kSlots[i].x, y, kSlots[i].z});
    if (auto* sprite = body->GetComponent<platform::Sprite>()) {
      sprite->flipX = kSlots[i].flipped;
      // Undoes the last death's fade, which leaves a reused body fully transparent.
      sprite->color = platform::Color::White();
      sprite->sortingOrder = kMonsterOrder - i;
    }
    float s = i == 0 ? scale : scale / 2;
    // A reused body may still carry tweens from its last monster. They are cancelled before the
    // entrance starts, or they would pull against the new scale.
    tweens.Cancel(body);
    // The entrance grows the body from a flat, zero-width shape to its final scale in a quarter of
    // a second.
    body->transform()->SetLocalScale({0, 0.15f, 1});
    tweens.Scale(body, {s, s, 1}, 0.25f).SetEase(platform::Ease::InCubic);
    shown_.push_back(platform::Handle<GameObject>(body));
    // The final scale is stored, not the current one, which is still near zero at this point.
    bodyScales_.push_back(s);
    // Bodies 0 to 2 begin to bob as their entrance ends, and 3 and 4 a delayIncre later, so the
    // group does not move as one.
    StartIdle(body, i < 3 ? 0.25f : 0.25f + delayIncre);
  }
  // Cleared before NewMonster announces the monster: a leftover dying_ would block tinting, and a
  // leftover isPlayingDamaged_ would block the first hit animation.
  dying_ = false;
  isPlayingDamaged_ = false;
  const MonsterInfo& info =
      model->NewMonster(monsterType, id, monsterCount, visual, sprites, monsterClass);
  if (monsterType == MonsterType::StageSkipMonster) {
    const OptionsController* options = OptionsController::instance();
    // Missing options count as normal settings, so the background wobbles unless low settings are
    // really on.
    if (!(options && options->lowSettingsMode)) {
      if (BackgroundController* backgrounds = BackgroundController::instance()) {
        backgrounds->StartWobbleBackground();
      }
    }
  }
  return &info;
}

// --- looks ------------------------------------------------------------------------------------

void MonsterController::LoadMonsterByStageLevel(int stageLevel) {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  if (backgrounds == nullptr) {
    // Without background data a list that is already there is kept, and an empty one gets the
    // default look, so a spawn still has something to draw from.
    if (currentMonsterList_.empty()) currentMonsterList_ = {{kDefaultLook, 1}};
    return;
  }
  int theme = static_cast<int>(
      backgrounds->GetBackgroundThemeByLevel(stageLevel, CharacterType::ZezadEvudiz, false));
  // Bodies are rebuilt when the theme changes, or on the very first call whatever the theme.
  // Within a theme the list and the scale stay as they are, and just the boss below is looked up
  // anew.
  if (theme != previousTheme_ || isFirstLoad_) {
    isFirstLoad_ = false;
    ClearMonsters();
    std::vector<BackgroundLook> list =
        backgrounds->GetMonsterListByLevel(stageLevel, CharacterType::ZezadEvudiz, false);
    currentMonsterList_.clear();
    if (!list.empty()) {
      // The stage takes n looks in a row starting at the cycle index and wrapping round. With a
      // list of four, an index of 3 and n of 2, it takes entries 3 and 0. An n above the list's
      // size repeats looks.
      int n = std::max(1, GetMonsterDiversity(stageLevel));
      int c = std::max(0, backgrounds->GetCycleIndex(stageLevel));
      for (int k = 0; k < n; ++k) {
        currentMonsterList_.push_back(LookOf(list[static_cast<size_t>(c + k) % list.size()]));
      }
    }
    currentMonsterScale_ = GetMonsterScaling(stageLevel);
    for (const Look& look : currentMonsterList_) {
      if (look.type != MonsterType::None) LoadMonster(look.type);
    }
    previousTheme_ = theme;
    // Loads the bosses of this stage and the next four along with the theme, so their bodies are
    // ready when those fights start.
    for (int s = stageLevel; s < stageLevel + 5; ++s) {
      Look boss = LookOf(backgrounds->GetBossByLevel(s, CharacterType::ZezadEvudiz, false));
      if (boss.type != MonsterType::None) LoadMonster(boss.type);
    }
  }
  // Outside the theme check, since the boss can differ from stage to stage within one theme.
  stageBossInfo_ =
      LookOf(backgrounds->GetBossByLevel(stageLevel, CharacterType::ZezadEvudiz, false));
}

// Slot 0 alone decides, because a spawn cannot do without its main body. A handle whose body has
// been destroyed counts as not loaded.
bool MonsterController::IsLoaded(MonsterType monsterType) const {
  auto it = bodies_[0].find(monsterType);
  return it != bodies_[0].end() && it->second;
}

// Makes one hidden body of the look for each slot, so a group can appear without building
// anything. Returns true if slot 0 has its body; failures in the other slots are logged and leave
// gaps that the spawn passes over. Calling it again for a loaded look does nothing.
bool MonsterController::LoadMonster(MonsterType monsterType) {
  if (IsLoaded(monsterType)) return true;
  GameObject* container = monsterContainer.Get();
  // Bodies need the container as their parent, so nothing is loaded while it is missing.
  if (container == nullptr) return false;
  bool found = false;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    GameObject* body = bodyLoader ? bodyLoader(monsterType, container) : nullptr;
    if (body == nullptr) {
      platform::LogError(kLog, "Could not find: " + std::string(EnumName(monsterType)));
      continue;
    }
    body->SetActive(false);
    body->transform()->SetLocalPosition({0, 0, 0});
    // The stage-skip boss's figure ends the background's wobble when it goes.
    if (monsterType == MonsterType::StageSkipMonster &&
        body->GetComponent<StageSkipMonsterScript>() == nullptr) {
      body->AddComponent<StageSkipMonsterScript>();
    }
    bodies_[static_cast<size_t>(slot)][monsterType] = platform::Handle<GameObject>(body);
    found = found || slot == 0;
  }
  return found;
}

// Hides bodies for reuse and leaves shown_ as it is, which is why code that walks shown_ also
// checks that a body is active.
void MonsterController::RemoveMonsters() {
  for (auto& slot : bodies_) {
    for (auto& [type, body] : slot) {
      if (GameObject* go = body.Get()) go->SetActive(false);
    }
  }
}

void MonsterController::ClearMonsters() {
  for (auto& slot : bodies_) {
    for (auto& [type, body] : slot) {
      if (GameObject* go = body.Get()) GameObject::Destroy(go);
    }
    slot.clear();
  }
  // The entries would otherwise refer to bodies that are on their way out.
  shown_.clear();
}

int MonsterController::GetMonsterDiversity(int stageLevel) const {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  return backgrounds ? backgrounds->GetBackgroundCycleInfoByLevel(stageLevel).numberOfMonsters : 1;
}

float MonsterController::GetMonsterScaling(int stageLevel) const {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  float scale =
      backgrounds ? backgrounds->GetBackgroundCycleInfoByLevel(stageLevel).monsterScale : 1;
  // A scale of zero or below would make the body vanish or turn it over, so it is read as 1.
  return scale > 0 ? scale : 1;
}

// Null both for a look this slot never loaded and for a body since destroyed.
GameObject* MonsterController::Body(int slot, MonsterType type) const {
  const auto& bodies = bodies_[static_cast<size_t>(slot)];
  auto it = bodies.find(type);
  return it == bodies.end() ? nullptr : it->second.Get();
}

void MonsterController::SetCurrentMonsterColor(const platform::Color& colour) {
  // During a death the fade sets the sprite colour itself, and a tint would cancel its
  // transparency.
  if (dying_ || !settingMonsterColorEnabled) return;
  for (const auto& body : shown_) {
    GameObject* go = body.Get();
    if (go == nullptr || !go->activeSelf()) continue;
    // Gathers the sprites of child objects too, into a buffer kept between calls to avoid a new
    // list for each body.
    go->GetComponentsInChildren(spriteScratch_);
    for (platform::Sprite* sprite : spriteScratch_) sprite->color = colour;
  }
}

std::vector<GameObject*> MonsterController::VisibleBodies() const {
  std::vector<GameObject*> out;
  for (const auto& body : shown_) {
    if (GameObject* go = body.Get(); go && go->activeSelf()) out.push_back(go);
  }
  return out;
}

// The same test as VisibleBodies without building a list. The answer is normally the main body, or
// the next visible one if that is hidden.
platform::GameObject* MonsterController::FirstVisibleBody() const {
  for (const auto& body : shown_) {
    if (GameObject* go = body.Get(); go && go->activeSelf()) return go;
  }
  return nullptr;
}

// --- animation --------------------------------------------------------------------------------

void MonsterController::StartIdle(GameObject* body, float delay) {
  // The resting place is read at the time of the call, so the body must already stand in its slot.
  // The bob goes 0.06 above that place, taking 0.7 seconds each way.
  Vector3 base = body->transform()->localPosition();
  platform::TweenService::Instance()
      .MoveLocal(body, {base.x, base.y + 0.06f, base.z}, 0.7f)
      .SetDelay(delay)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::PingPong);
}

// Squashes the body at once and lets it spring back. The target is the scale stored at spawn,
// because the current one may be part-way through an earlier squash or the entrance. At a stored
// scale of 1 the body jumps to 1.08 wide and 0.9 high and returns to 1 by 1.
void MonsterController::PlayHit(GameObject* body) {
  float s = body->transform()->localScale().x;
  auto index =
      std::find_if(shown_.begin(), shown_.end(), [body](const auto& h) { return h.Get() == body; });
  if (index != shown_.end()) s = bodyScales_[static_cast<size_t>(index - shown_.begin())];
  body->transform()->SetLocalScale({s * 1.08f, s * 0.9f, 1});
  platform::TweenService::Instance()
      .Scale(body, {s, s, 1}, 0.18f)
      .SetEase(platform::Ease::OutBack)
      .ReplaceRunning(false);
}

// Lists the damage types that make a monster flinch. The default is false, so a type added later
// causes no animation until it is listed here.
bool MonsterController::AnimatesDamage(DamageType t) {
  switch (t) {
    case DamageType::Tap:
    case DamageType::TapCrit:
    case DamageType::HelperQTE:
    case DamageType::Pet:
    case DamageType::PetBurst:
    case DamageType::PetZip:
    case DamageType::DualZip:
    case DamageType::DamageOverTime:
    case DamageType::Doom:
    case DamageType::ActiveSkillHeavenlyStrike:
    case DamageType::ActiveSkillFireGolem:
    case DamageType::ActiveSkillMegaCoin:
    case DamageType::ActiveSkillShadowClone:
    case DamageType::ClanShip:
    case DamageType::ClanShipCrit:
    case DamageType::SummonClanMate:
    case DamageType::Dagger:
    case DamageType::DaggerCrit:
    case DamageType::DaggerCyclone:
    case DamageType::DualBurst:
    case DamageType::ClanShipThunderVolley:
    case DamageType::ClanShipThunderVolleyCrit:
    case DamageType::GoldGunRegular:
    case DamageType::GoldGunMagnumOpus:
    case DamageType::GoldenMissile: return true;
    default: return false;
  }
}

// Starts a ripple: the main body flinches now, and Update passes the hit on to the outer slots.
// Hits that come while a ripple runs, during a stun or at zero health start nothing, so rapid
// damage does not restart the motion.
void MonsterController::TryDamagedAnimation(DamageType damageType) {
  if (!AnimatesDamage(damageType) || isPlayingDamaged_ || isStunned_) return;
  MonsterModel* model = MonsterModel::instance();
  if (model == nullptr || model->GetMonsterCurrentHP() <= ZVDouble::Zero) return;
  isPlayingDamaged_ = true;
  // A copy, so the later steps reach the bodies that stood there when the hit landed.
  rippleBodies_ = shown_;
  if (!rippleBodies_.empty()) {
    if (GameObject* main = rippleBodies_[0].Get()) PlayHit(main);
  }
  secondLevelPlayed_ = false;
  damagedTimer_ = 0;
}

void MonsterController::Update() {
  float dt = platform::Time::deltaTime();
  if (isStunned_) {
    // The stun runs down here whether or not a ripple is playing, and is held at zero so that the
    // end is seen exactly once.
    stunnedTime_ = std::max(stunnedTime_ - dt, 0.0f);
    if (stunnedTime_ <= 0) EndStun();
  }
  if (!isPlayingDamaged_) return;
  MonsterModel* model = MonsterModel::instance();
  // A ripple of a monster that died finishes once the next living one stands.
  if (model == nullptr || model->GetMonsterCurrentHP() <= ZVDouble::Zero) return;
  damagedTimer_ += dt;
  // The range leaves out its upper end and is cut at the number of bodies, so a lone monster
  // simply has nothing more to play.
  auto play = [this](size_t from, size_t to) {
    for (size_t i = from; i < to && i < rippleBodies_.size(); ++i) {
      if (GameObject* body = rippleBodies_[i].Get()) PlayHit(body);
    }
  };
  // With a delayIncre of 0.1, slots 1 and 2 flinch once the timer passes 0.1 and slots 3 and 4
  // once it passes 0.2. The second step also ends the ripple, and the next hit may start a new
  // one.
  if (damagedTimer_ > 2 * delayIncre) {
    play(3, kSlotCount);
    isPlayingDamaged_ = false;
    secondLevelPlayed_ = false;
    damagedTimer_ = 0;
  } else if (damagedTimer_ > delayIncre && !secondLevelPlayed_) {
    play(1, 3);
    secondLevelPlayed_ = true;
  }
}

// Each call takes a new generation number, and its delayed steps compare theirs with the current
// one. A newer death or a prestige thus silences an older one without having to find and stop it.
void MonsterController::PlayDeathAnimation(std::function<void()> callback) {
  const unsigned generation = ++deathGeneration_;
  dying_ = true;
  MonsterModel* model = MonsterModel::instance();
  if (model && model->currentMonster &&
      model->currentMonster->monsterClass == MonsterClass::Tutorial) {
    if (BossTimerScript* timer = BossTimerScript::instance()) timer->StopTimer();
    // For the tutorial boss the callback travels with the routine, so none is kept here that could
    // fire as well.
    deathCallback_ = nullptr;
    StartRoutine(TutorialDeath(std::move(callback), generation));
    return;
  }
  // The two bonuses shorten the fade one after the other: 0.5 seconds with bonuses of 0.2 and 0.5
  // gives 0.5 × 0.8 × 0.5 = 0.2. If the product falls below zero it is raised to zero, and the
  // death then finishes at once.
  float fade = ServerVarsModel::killFadeDuration *
               (1 - BonusFloat(BonusType::MonsterAllSpawnDuration)) *
               (1 - BonusFloat(BonusType::MonsterActiveSpawnDuration));
  fade = std::max(fade, 0.0f);
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The shown bodies walked in place: this runs at every kill.
  bool anyBody = false;
  for (const auto& shown : shown_) {
    GameObject* body = shown.Get();
    if (body == nullptr || !body->activeSelf()) continue;
    anyBody = true;
    // Stops the idle bob and any running squash before the swelling starts from the scale the body
    // has right now.
    tweens.Cancel(body);
    Vector3 s = body->transform()->localScale();
    tweens.Scale(body, {s.x * 1.2f, s.y * 1.2f, 1}, fade).SetEase(platform::Ease::OutCubic);
    // Brightening while it fades out: the white flash of a kill.
    tweens.Value(body, 0, 1, fade, [body](float a) {
      if (auto* sprite = body->GetComponent<platform::Sprite>()) {
        sprite->color = {1, 1, 1, 1 - a};
      }
    });
  }
  // The stage logic hears of the end once, from the main body's fade; with no body to fade it
  // hears at once.
  deathCallback_ = std::move(callback);
  auto done = [this, generation] {
    // A stale call must not hide bodies, which may by now belong to the next monster.
    if (generation != deathGeneration_) return;
    dying_ = false;
    RemoveMonsters();
    // Taken out first: the callback may start the next death.
    std::function<void()> callback = std::exchange(deathCallback_, nullptr);
    if (callback) callback();
  };
  if (!anyBody || fade <= 0) {
    done();
    return;
  }
  // One timer as long as the fade reports the end, so the callback runs once however many bodies
  // fade.
  tweens.DelayedCall(gameObject(), fade, done);
}

// The pet introduction's boss goes with a show: the sword master strikes it and steps off
// screen, the boss plays its own end, the first pet is revealed, and only then does the battle
// hear of the death.
platform::Routine MonsterController::TutorialDeath(std::function<void()> callback,
                                                   unsigned generation) {
  co_await platform::EndOfFrame{};
  PlayerController* player = PlayerController::instance();
  PlayerAnimationStateHandler* states = player ? player->stateHandler : nullptr;
  // If the strike is already playing, it is neither started again nor waited for.
  if (states && states->currentState() != "heavenly_strike") {
    TutorialBossHooks::Get().clearTutorialAnimationState();
    TutorialBossHooks::Get().hideBossButton();
    states->DoState("heavenly_strike", true);
    player->SetCanAttack(false);
    co_await platform::WaitForSeconds{1.75f};
  }
  if (generation != deathGeneration_) co_return;
  if (player) {
    // The old position is stored before the sword master is moved 1000 units aside;
    // RestorePlayerState returns him to it.
    originalPlayerPosition_ = player->transform()->position();
    player->transform()->SetPosition(originalPlayerPosition_ + Vector3{1000, 0, 0});
    if (GameObject* effect = player->burstSkillPS1.Get()) effect->SetActive(true);
  }
  TutorialBossHooks::Get().hidePet();

  platform::Handle<MonsterController> self(this);
  // Runs long after this routine has finished, so it holds copies of the callback and the
  // generation, and a handle to the controller, instead of referring to locals.
  auto revealed = [self, callback, generation] {
    MonsterController* controller = self.Get();
    if (controller == nullptr) return;
    // The sword master comes back even when a prestige has ended the fight meanwhile.
    controller->RestorePlayerState();
    if (generation != controller->deathGeneration_) return;
    controller->dying_ = false;
    controller->RemoveMonsters();
    if (callback) callback();
  };
  // Shared by both ways out of the routine: with the clip it runs when the clip completes, without
  // it at once.
  auto ended = [revealed] { TutorialBossHooks::Get().showTutorialPetReward(revealed); };
  GameObject* body = shown_.empty() ? nullptr : shown_[0].Get();
  LWFSprite* lwf = body ? body->GetComponent<LWFSprite>() : nullptr;
  // The dialogue is looked for next to the body, under the same parent; any missing link in that
  // chain just leaves it alone.
  auto hideDialogue = [](GameObject* of) {
    platform::Transform* parent = of ? of->transform()->parent() : nullptr;
    platform::Transform* dialogue = parent ? parent->Find("HelpDialogue") : nullptr;
    if (dialogue) dialogue->gameObject()->SetActive(false);
  };
  platform::AnimationPlayer* clips = lwf ? &lwf->animation()->player : nullptr;
  if (clips == nullptr || !clips->HasClip("PetIntro")) {
    // No clip to wait for: the sequence goes straight on.
    hideDialogue(body);
    ended();
    co_return;
  }
  platform::Handle<GameObject> bodyHandle(body);
  // Both handlers are set before Play, so the start of the clip cannot be missed. They check the
  // clip's name because the same player can report other clips too.
  clips->onStart = [bodyHandle, hideDialogue](const std::string& clip) {
    if (clip == "PetIntro") hideDialogue(bodyHandle.Get());
  };
  clips->onComplete = [ended](const std::string& clip) {
    if (clip == "PetIntro") ended();
  };
  clips->Play("PetIntro");
}

// Undoes the show: pet, effect, attack permission, animation state and position. The pet comes
// first because it is to return even when there is no player.
void MonsterController::RestorePlayerState() {
  TutorialBossHooks& hooks = TutorialBossHooks::Get();
  hooks.restorePet();
  PlayerController* player = PlayerController::instance();
  if (player == nullptr) return;
  if (GameObject* effect = player->burstSkillPS1.Get()) effect->SetActive(false);
  player->SetCanAttack(true);
  hooks.clearTutorialAnimationState();
  player->transform()->SetPosition(originalPlayerPosition_);
  if (player->stateHandler) player->stateHandler->DoState("idle", true);
}

// The raised number makes a pending end of death do nothing, and the stored callback is dropped.
// Bodies are not hidden here; the next spawn does that.
void MonsterController::ClearDeathAnimationCallback() {
  ++deathGeneration_;
  dying_ = false;
  deathCallback_ = nullptr;
}

// --- stun -------------------------------------------------------------------------------------

void MonsterController::StunMonster() {
  // Stun time adds up: a new stun of 3 seconds with 2 left gives 5. An extension returns on the
  // next line, so the event and the grey tint come once per stun. With no bonus the time stays at
  // zero and no stun begins.
  stunnedTime_ += BonusFloat(BonusType::ClanShipStunDuration);
  if (isStunned_ || stunnedTime_ <= 0) return;
  isStunned_ = true;
  MonsterStunnedDelegate.Invoke(true);
  for (GameObject* body : VisibleBodies()) {
    if (auto* sprite = body->GetComponent<platform::Sprite>())
      sprite->color = {0.8f, 0.8f, 0.8f, 1};
  }
}

void MonsterController::EndStun() {
  // Keeps the event and the white colour for a stun that was really running.
  if (!isStunned_) return;
  isStunned_ = false;
  stunnedTime_ = 0;
  MonsterStunnedDelegate.Invoke(false);
  for (GameObject* body : VisibleBodies()) {
    if (auto* sprite = body->GetComponent<platform::Sprite>())
      sprite->color = platform::Color::White();
  }
}

// Differs from EndStun in two ways: it reports false at each death, stunned or not, so listeners
// must accept a false with no true before it, and it leaves the colour to the death fade.
void MonsterController::MonsterDeathMomentHandler() {
  stunnedTime_ = 0;
  isStunned_ = false;
  MonsterStunnedDelegate.Invoke(false);
}
