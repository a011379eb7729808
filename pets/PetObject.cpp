/*
 * Shows the player's pet and the dual pet in the play scene and carries out their moves, charges
 * and bursts. Both are a Body, which holds the figure, its effects, a clip player, a movement and
 * at most one running routine. PetController starts the sequences through the public methods,
 * which mostly hand a Routine to Run; StepRoutine carries it out by the clock, and RoutineEnded
 * reports the burst and finisher endings back to the controller. LateUpdate drives it all once a
 * frame: it dresses a changed pet, then moves the body, steps its routine and clip, and finally
 * poses the figure from the result. Awake has to build the objects first, since the rest reaches
 * them through handles.
 */
#include "pets/PetObject.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "battle/input/TouchableButton.h"
#include "battle/stage/StageLogic.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolScreen.h"
#include "pets/PetController.h"
#include "pets/PetCustomizationPrefab.h"
#include "pets/PetDamageQTEAttackAnimation.h"
#include "pets/PetLightning.h"
#include "pets/PetModel.h"
#include "pets/PetOrb.h"
#include "pets/PetQuestPetAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "presentation/MainCamera.h"
#include "skills/SkillHooks.h"

// The controller has to be there first: Awake connects to its attack event once and does not try
// again, so without this order NormalAttack would not be called.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetController"), PetObject);

namespace {

constexpr const char* kCollection = "PetCollection";
// Over the monsters, below the fairies.
constexpr int kPetOrder = 30;
// The pet's home at the sword master's shoulder, clear of the monster, and the dual pet's at
// his feet.
constexpr platform::Vector3 kHome{-4.1f, 0.7f, PetObject::kDepth};
constexpr platform::Vector3 kDualHome{-3.5f, -1.3f, PetObject::kDepth};
// Where the pet charges a mash: over its home, below the HUD's bars.
constexpr platform::Vector2 kChargeSpot{-3.4f, 2.3f};
constexpr float kPi = 3.14159265358979f;

// Makes one named sprite under the parent and puts it on the parent's layer, so that the camera
// which draws the parent draws it too.
platform::Sprite* Figure(platform::GameObject* parent, const char* name, const char* frame,
                         platform::Vector2 size, int order) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

// A decoration starts hidden and is handed out as a handle. Replace may destroy the object later,
// and a handle then gives null where a plain pointer would dangle.
platform::Handle<platform::GameObject> Decoration(platform::GameObject* parent, const char* name,
                                                  const char* frame, platform::Vector2 size,
                                                  int order, platform::Vector3 at) {
  platform::Sprite* sprite = Figure(parent, name, frame, size, order);
  sprite->transform()->SetLocalPosition(at);
  sprite->gameObject()->SetActive(false);
  return platform::Handle<platform::GameObject>(sprite->gameObject());
}

// A burst's blast shoots four bolts out and grows a ring behind them each time it shows.
void AddBlastBolts(platform::GameObject* blast) {
  if (blast == nullptr) return;
  auto* effect = blast->AddComponent<PetDamageQTEAttackAnimation>();
  platform::Sprite* circle =
      Figure(blast, "CircleSprite", "petOrbRing", {1.0f, 1.0f}, kPetOrder + 1);
  // The ring starts at scale 0, so nothing of it is seen before the effect makes it grow.
  circle->transform()->SetLocalScale({0, 0, 0});
  effect->circleSprite = platform::Handle<platform::Sprite>(circle);
  constexpr float kAngles[4] = {45, -45, 135, -135};
  for (int k = 0; k < 4; ++k) {
    platform::Sprite* bolt =
        Figure(blast, "Lightning", "petLightning", {1.6f, 0.3f}, kPetOrder + 3);
    bolt->transform()->SetLocalEulerAngles({0, 0, kAngles[k]});
    effect->lightning[static_cast<std::size_t>(k)] =
        platform::Handle<platform::GameObject>(bolt->gameObject());
  }
}

// Touches the object just when its state differs, so callers may ask for the same state every
// frame. An empty handle is passed over, which lets a body go without some of its effects.
void SetShown(const platform::Handle<platform::GameObject>& handle, bool shown) {
  if (platform::GameObject* go = handle.Get(); go && go->activeSelf() != shown)
    go->SetActive(shown);
}

// Slow at both ends and quick in the middle: a quarter of the time covers 0.0625 of the way, half
// covers 0.5, three quarters cover 0.9375. It gives exactly 1 at t = 1, so an eased move lands on
// its target.
float EaseInOutCubic(float t) {
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

// The distribution requires its lower bound first, and for a negative bound b the product 0.6 × b
// is the larger of the two, so the pair is put in order here.
float Uniform(float a, float b) {
  std::uniform_real_distribution<float> draw(std::min(a, b), std::max(a, b));
  return draw(ZVTool::SharedRandom());
}

}  // namespace

const char* PetAnimationName(PetAnimations clip) {
  switch (clip) {
    case PetAnimations::None: return "None";
    case PetAnimations::Idle: return "Idle";
    case PetAnimations::Blank: return "Blank";
    case PetAnimations::Attack: return "Attack";
    case PetAnimations::TeleportOut: return "TeleportOut";
    case PetAnimations::TeleportIn: return "TeleportIn";
    case PetAnimations::FinalBurst: return "FinalBurst";
    case PetAnimations::FinalBurstAttack: return "FinalBurstAttack";
    case PetAnimations::FinalBurstEnd: return "FinalBurstEnd";
    case PetAnimations::FillOrb_Start: return "FillOrb_Start";
    case PetAnimations::FillOrb_Loop: return "FillOrb_Loop";
    case PetAnimations::FillOrb_Complete: return "FillOrb_Complete";
    case PetAnimations::FillOrb_CompleteStart: return "FillOrb_CompleteStart";
  }
  return "None";
}

// The routines in StepRoutine are timed against these lengths; the finisher's blow at 0.15 s, for
// example, comes as the FinalBurst clip ends. Change both together. A length has to stay above
// zero, because Step takes the remainder by it for a looping clip.
float PetClipPlayer::Seconds(PetAnimations clip) {
  switch (clip) {
    case PetAnimations::Idle: return 2 * PetObject::kIdleFrameSeconds;
    case PetAnimations::Attack: return PetObject::kLungeSeconds;
    case PetAnimations::FinalBurstEnd: return 0.3f;
    case PetAnimations::FillOrb_Complete: return 0.6f;
    case PetAnimations::FinalBurstAttack: return 0.3f;
    default: return 0.15f;
  }
}

// Starts at once and forgets whatever was queued. The old entries stay in the array, but with a
// count of 0 they are not read again.
void PetClipPlayer::Play(PetAnimations clip, bool loop) {
  current_ = clip;
  loop_ = loop;
  elapsed_ = 0;
  queued_ = 0;
}

// Lets the current clip finish first. With a full queue the oldest entry is rotated to the end and
// overwritten there, so the order of the others is kept.
void PetClipPlayer::Queue(PetAnimations clip, bool loop) {
  if (queued_ == static_cast<int>(queue_.size())) {
    // The newest wish wins over the oldest wait.
    std::rotate(queue_.begin(), queue_.begin() + 1, queue_.end());
    --queued_;
  }
  queue_[static_cast<std::size_t>(queued_++)] = {clip, loop};
}

// A queued clip goes before looping, so a looping clip gives way at the end of its current pass.
// At most one clip change happens per call, and the new clip starts from 0 without the time left
// over.
void PetClipPlayer::Step(float dt) {
  elapsed_ += dt;
  const float length = Seconds(current_);
  if (elapsed_ < length) return;
  if (queued_ > 0) {
    const Entry next = queue_[0];
    std::rotate(queue_.begin(), queue_.begin() + 1, queue_.end());
    --queued_;
    current_ = next.clip;
    loop_ = next.loop;
    elapsed_ = 0;
  } else if (loop_) {
    // The remainder keeps the rhythm over uneven frames: 0.32 s into a clip of 0.3 s goes on at
    // 0.02 s.
    elapsed_ = std::fmod(elapsed_, length);
  } else {
    elapsed_ = length;  // a clip played once holds its last frame
  }
}

// How far the clip has come, from 0 to 1, which Pose turns into scale and lunge. A clip without
// length counts as finished.
float PetClipPlayer::Progress() const {
  const float length = Seconds(current_);
  return length > 0 ? std::clamp(elapsed_ / length, 0.0f, 1.0f) : 1.0f;
}

// Three orbs at level 0, growing to eight at level 20 and staying there. The fraction is cut off:
// level 10 gives 3 + 2.5 and so 5 orbs. The result must not exceed kMaxOrbs, as the loops over
// numOrbs_ index the orb arrays with it.
int PetObject::OrbCountForTalentLevel(int level) {
  const float share = std::clamp(static_cast<float>(level) / 20.0f, 0.0f, 1.0f);
  return static_cast<int>(3 + 5 * share);
}

void PetObject::Awake() {
  // The screen's aspect narrows the jumps: all of them on a tall phone, 0.7 on a 3:4 tablet.
  const float aspect = ZVTool::ConvertBaseOnAspect(1.0f, 0.7f);
  widthBound_ = {kWidthBound.x * aspect, kWidthBound.y * aspect};
  heightBound_ = {kHeightBound.x * aspect, kHeightBound.y * aspect};
  platform::GameObject* pet = platform::GameObject::Create("PetObject", gameObject());
  pet->transform()->SetPosition(kHome);
  pet->AddComponent<platform::CircleCollider2D>()->radius = 0.8f;
  auto* button = pet->AddComponent<TouchableButton>();
  button->triggerType = TouchType::Began;
  connections_.push_back(button->OnClick.Connect([this] { PetFigureTapped(); }));
  // While the main game's animation is off, animHeld_ makes LateUpdate pass a time step of 0,
  // which freezes routines, moves and clips where they are.
  connections_.push_back(ClanDungeonStageLogic::MainGameAnimEnabledDelegate().Connect(
      [this](bool enabled) { animHeld_ = !enabled; }));
  // The pet's own handle is shared with its body, so methods that work on a Body and those that
  // use petGO reach the same object.
  petGO = platform::Handle<platform::GameObject>(pet);
  pet_.go = petGO;
  pet_.home = kHome;
  pet_.trail =
      Decoration(pet, "PetTrail", "petTrail", {2.0f, 1.1f}, kPetOrder - 2, {-0.9f, -0.05f, 0.5f});
  petFigure = Figure(pet, "PetFigure", "Pet1", {1.3f, 1.3f}, kPetOrder);
  pet_.figure = petFigure;
  pet->AddComponent<PetQuestPetAnimator>()->sprite = petFigure;
  pet_.indicator = Decoration(pet, "BossQTEIndicator", "petBossIndicator", {1.9f, 1.9f},
                              kPetOrder - 1, {0, 0, 0.1f});
  // The orbs stand on a circle round the pet, from the top clockwise, and fill one by one as
  // the mash charge grows; the talent's level says how many take part.
  platform::GameObject* container = platform::GameObject::Create("MashQTEContainer", pet);
  container->transform()->SetLocalPosition({0, 0, -0.1f});
  mashQTEContainer = platform::Handle<platform::GameObject>(container);
  for (int i = 0; i < kMaxOrbs; ++i) BuildOrb(i, container);
  container->SetActive(false);
  // The orbs get their places on the circle here, so they all have to be built before.
  RefreshOrbs();
  platform::Sprite* glow = Figure(pet, "GoldQTEActive", "petGoldGlow", {1.8f, 1.8f}, kPetOrder - 1);
  goldGlowGO = platform::Handle<platform::GameObject>(glow->gameObject());
  glow->gameObject()->SetActive(false);
  // The bursts' and finisher's blasts stand on the field, not on the pet that flies off.
  pet_.burst = Decoration(gameObject(), "MashQTEFinalExplode", "petBurst", {3.2f, 3.2f},
                          kPetOrder + 2, kHome);
  AddBlastBolts(pet_.burst.Get());
  pet_.finalBlow =
      Decoration(gameObject(), "BossQTEFinalBlow", "petBurst", {4.0f, 4.0f}, kPetOrder + 2, kHome);
  pet_.attack =
      Decoration(gameObject(), "PetAttack", "petAttack", {1.4f, 1.4f}, kPetOrder + 2, kHome);
  platform::GameObject* dual = platform::GameObject::Create("DualPetObject", gameObject());
  dual->transform()->SetPosition(kDualHome);
  dualPetGO = platform::Handle<platform::GameObject>(dual);
  dual_.go = dualPetGO;
  dual_.home = kDualHome;
  dual_.onLeftSide = true;
  dual_.trail =
      Decoration(dual, "PetTrail", "petTrail", {1.4f, 0.8f}, kPetOrder - 2, {-0.6f, -0.1f, 0.5f});
  dualPetFigure = Figure(dual, "DualPetFigure", "Pet1", {1.1f, 1.1f}, kPetOrder);
  dual_.figure = dualPetFigure;
  dual_.indicator = Decoration(dual, "BossQTEIndicator", "petBossIndicator", {1.6f, 1.6f},
                               kPetOrder - 1, {0, 0, 0.1f});
  dual_.burst = Decoration(gameObject(), "DualBurstExplode", "petBurst", {2.6f, 2.6f},
                           kPetOrder + 2, kDualHome);
  AddBlastBolts(dual_.burst.Get());
  dual_.finalBlow =
      Decoration(gameObject(), "DualFinalBlow", "petBurst", {3.0f, 3.0f}, kPetOrder + 2, kDualHome);
  dual->AddComponent<platform::CircleCollider2D>()->radius = 0.7f;
  auto* dualButton = dual->AddComponent<TouchableButton>();
  dualButton->triggerType = TouchType::Began;
  // The controller is looked up at each tap and not kept, so a tap after it is gone does nothing.
  connections_.push_back(dualButton->OnClick.Connect([] {
    if (PetController* controller = PetController::instance()) controller->DualPetTapped();
  }));
  // The dual pet waits inactive until LateUpdate finds that the controller wants it shown.
  dual->SetActive(false);
  if (PetController* controller = PetController::instance()) {
    connections_.push_back(controller->PetAttackedDelegate.Connect([this] { NormalAttack(); }));
  }
  // The charge talent's level gives the orbs: a new level rebuilds them at once.
  connections_.push_back(
      SkillHooks::Get().connectSkillTreeSkillChanged([this](const std::string& talent) {
        if (talent == EnumName(TalentID::PetQTE)) RefreshOrbs();
      }));
}

// The connected functions hold this object's address, so they must be let go before it is
// destroyed.
void PetObject::OnDestroy() {
  connections_.clear();
}

void PetObject::PetFigureTapped() {
  if (PetController* controller = PetController::instance();
      controller && !controller->IsHidden()) {
    controller->PetTapped();
  }
}

// Builds orb i with its ring, filling, glow, puff and bolt, all hidden at first. The object and
// its PetOrb are stored at the same index in two arrays, and the charge code relies on that
// pairing.
void PetObject::BuildOrb(int i, platform::GameObject* container) {
  platform::GameObject* go = platform::GameObject::Create("Orb" + std::to_string(i), container);
  go->SetLayer(container->layer());
  auto* orb = go->AddComponent<PetOrb>();
  orb->orbIndicator =
      Decoration(go, "OrbIndicator", "petOrbRing", {0.4f, 0.4f}, kPetOrder + 1, {0, 0, 0});
  orb->orbGrowthIndicator =
      Decoration(go, "OrbGrowthIndicator", "petOrb", {0.36f, 0.36f}, kPetOrder + 2, {0, 0, 0});
  orb->completedGlow =
      Decoration(go, "CompletedGlow", "petOrbGlow", {0.8f, 0.8f}, kPetOrder, {0, 0, 0.01f});
  platform::GameObject* puff = platform::GameObject::Create("OnClickPS", go);
  auto* ps = puff->AddComponent<platform::ParticleSystem>();
  ps->emitter.loop = false;
  ps->emitter.size = 0.14f;
  ps->emitter.speed = 0.8f;
  ps->emitter.lifetime = 0.4f;
  ps->emitter.maxParticles = 8;
  ps->SetColor(platform::Color{0.75f, 0.9f, 1.0f, 1.0f});
  ps->sortingOrder = kPetOrder + 3;
  // Its one particle's room is made now, not in the middle of a charge.
  ps->Emit(1);
  ps->Stop(true);
  puff->SetActive(false);
  orb->onClickPS = platform::Handle<platform::ParticleSystem>(ps);
  platform::Sprite* bolt = Figure(go, "LightningPS", "petLightning", {1.0f, 0.22f}, kPetOrder + 1);
  orb->lightningPS =
      platform::Handle<PetLightning>(bolt->gameObject()->AddComponent<PetLightning>());
  bolt->gameObject()->SetActive(false);
  go->SetActive(false);
  orbs[static_cast<std::size_t>(i)] = platform::Handle<platform::GameObject>(go);
  mashQTEPetOrbList[static_cast<std::size_t>(i)] = platform::Handle<PetOrb>(orb);
}

const PetOrb* PetObject::Orb(int i) const {
  if (i < 0 || i >= kMaxOrbs) return nullptr;
  return mashQTEPetOrbList[static_cast<std::size_t>(i)].Get();
}

// Brings the number of orbs in line with the talent. An unchanged count returns at once and leaves
// a charge in progress alone; a new count resets the charge, since the old orbs stood for other
// shares of it.
void PetObject::RefreshOrbs() {
  const int level = PlayerControllerHooks::Get().talentLevel(TalentID::PetQTE);
  const int n = OrbCountForTalentLevel(level);
  if (n == numOrbs_) return;
  numOrbs_ = n;
  mashQTEOrbsCharged_ = 0;
  for (int i = 0; i < kMaxOrbs; ++i) {
    PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get();
    if (orb == nullptr) continue;
    orb->EndOrb();
    // Sine for x and cosine for y start at the top and go clockwise: with four orbs, orb 0 stands
    // at (0, 1) and orb 1 at (1, 0). The count is at least 3, so the division holds.
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    orb->transform()->SetLocalPosition({std::sin(angle), std::cos(angle), 0});
    orb->LockPosition();
    if (i >= n) SetShown(orbs[static_cast<std::size_t>(i)], false);
  }
}

// Goes over kMaxOrbs and not numOrbs_, so that orbs left over from a larger count are reset as
// well.
void PetObject::EndOrbs() {
  mashQTEOrbsCharged_ = 0;
  for (int i = 0; i < kMaxOrbs; ++i) {
    if (PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get()) {
      orb->EndOrb();
      orb->SnapHome();
    }
  }
}

// Takes the charge of the whole mash from 0 to 1 and fills the orb whose turn it is. One call
// completes at most one orb, so a large jump in the charge is caught up by the calls that follow.
void PetObject::PetQTECharge(double share) {
  const int i = mashQTEOrbsCharged_;
  const int n = numOrbs_;
  // After the last orb the counter equals the count, and further calls end here until EndOrbs or
  // RefreshOrbs resets it.
  if (n <= 0 || i >= n) return;
  PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get();
  if (orb == nullptr) return;
  SetShown(orbs[static_cast<std::size_t>(i)], true);
  // Tap counts divide unevenly (18 of 30 taps is 3 of 5 orbs): a rounding short of full is full.
  const double part = (share - static_cast<double>(i) / n) * n;
  const bool full = part >= 1 - 1e-6;
  orb->OrbCharge(full ? std::max(1.0f, static_cast<float>(part)) : static_cast<float>(part));
  if (!full) return;
  // The bolt of a full orb points to its neighbour. The remainder leads the last orb back to orb
  // 0, which closes the ring.
  const std::size_t next = static_cast<std::size_t>((i + 1) % n);
  orb->SetLightning(orbs[next].Get());
  mashQTEOrbsCharged_ = i + 1;
  // The next orb is shown empty as soon as its predecessor is full. After the last one there is
  // nothing more to open.
  if (i + 1 < n) {
    SetShown(orbs[next], true);
    if (PetOrb* following = mashQTEPetOrbList[next].Get()) following->OrbCharge(0);
  }
}

// Puts the pet's sprites on a body and then its customization. With None as the id the body keeps
// its former look.
void PetObject::Dress(Body& body, PetID id) {
  platform::Sprite* figure = body.figure.Get();
  if (figure == nullptr || id == PetID::None) return;
  platform::SpriteCollection* collection = platform::SpriteCollection::Get(kCollection);
  figure->SetSprite(collection, EnumName(id));
  // Looked up once per dressing, so the frames of the loop set no names.
  const std::string name(EnumName(id));
  // The resting frame is read back from the sprite, so SetSprite has to run first. A breath or
  // attack frame with an id below 0 makes Pose fall back to this one.
  body.frames.rest = figure->spriteId();
  body.frames.breath = collection->GetSpriteIdByName(name + "_Idle2");
  body.frames.attack = collection->GetSpriteIdByName(name + "_Attack");
  PetInit(body, id);
}

// Swaps an effect for a copy of the template's sprite, under the same name, parent, place and
// drawing order, and points the handle at the copy. If either side is missing, the effect stays as
// it was.
void PetObject::Replace(platform::Handle<platform::GameObject>& element,
                        const platform::Sprite* from, bool shown) {
  platform::GameObject* old = element.Get();
  if (old == nullptr || from == nullptr) return;
  const platform::Sprite* was = old->GetComponent<platform::Sprite>();
  platform::GameObject* parent = old->parent();
  const platform::Vector3 at = old->transform()->localPosition();
  const int order = was ? was->sortingOrder : kPetOrder;
  // All that is needed from the old object, its name included, is copied before the next line
  // destroys it.
  const std::string name = old->name();
  platform::GameObject::DestroyImmediate(old);
  platform::Sprite* copy = Figure(parent ? parent : gameObject(), name.c_str(),
                                  from->spriteName().c_str(), from->size, order);
  copy->color = from->color;
  copy->transform()->SetLocalPosition(at);
  copy->gameObject()->SetActive(shown);
  element = platform::Handle<platform::GameObject>(copy->gameObject());
}

// Takes the pet's template apart: it is instantiated, its looks are copied over, and the instance
// is destroyed at the end. Whatever is taken from it has to be a copy, as nothing of it lives on.
void PetObject::PetInit(Body& body, PetID id) {
  platform::GameObject* made =
      platform::Templates::Instantiate(PetCustomizationPrefab::PathFor(id));
  if (made == nullptr) return;  // no template: the pet keeps its look
  if (const auto* custom = made->GetComponent<PetCustomizationPrefab>()) {
    auto tint = [](const platform::Handle<platform::GameObject>& element,
                   const platform::Color& colour) {
      if (platform::GameObject* go = element.Get()) {
        if (auto* sprite = go->GetComponent<platform::Sprite>()) sprite->color = colour;
      }
    };
    // The player's pet gets the template's own effects, each shown or hidden as the state asks:
    // the trail follows the charge, and the indicator and gold glow stay as they are now. The dual
    // pet keeps its smaller effects and merely takes colours.
    if (&body == &pet_) {
      Replace(body.trail, custom->petTrail.Get(), isCharged_);
      Replace(body.attack, custom->petAttackGO.Get(), false);
      Replace(body.indicator, custom->bossQTEIndicator.Get(),
              body.indicator.Get() && body.indicator.Get()->activeSelf());
      Replace(goldGlowGO, custom->goldQTEActivePS.Get(),
              goldGlowGO.Get() && goldGlowGO.Get()->activeSelf());
    } else if (custom->hasColorGradA) {
      tint(body.trail, custom->colorGradA);
    }
    // The blasts are made once and only take the pet's colour.
    if (custom->hasBlastTint) {
      tint(body.burst, custom->blastTint);
      tint(body.finalBlow, custom->blastTint);
    }
  }
  platform::GameObject::DestroyImmediate(made);
}

// Turns the running clip and its progress into a frame, a shift and a scale. It works from neutral
// values on each call, so nothing of an earlier clip stays on the figure.
void PetObject::Pose(Body& body, float clock) {
  platform::Sprite* figure = body.figure.Get();
  // The resting frame is below 0 until the body has been dressed, and there is nothing to pose
  // before that.
  if (figure == nullptr || body.frames.rest < 0) return;
  int frame = body.frames.rest;
  float scale = 1;
  float lunge = 0;
  const float t = body.clip.Progress();
  switch (body.clip.current()) {
    case PetAnimations::Attack:
      frame = body.frames.attack;
      // The figure jumps 0.6 units forward at once and slides back to its place as the clip runs
      // out.
      lunge = 0.6f * (1 - t);
      break;
    case PetAnimations::FinalBurst:
      frame = body.frames.attack;
      scale = 1 + 0.3f * t;
      break;
    case PetAnimations::FinalBurstAttack:
      frame = body.frames.attack;
      scale = 1.15f + 0.1f * std::sin(2 * kPi * t);
      break;
    case PetAnimations::TeleportOut: scale = 1 - t; break;
    case PetAnimations::TeleportIn: scale = t; break;
    case PetAnimations::FillOrb_CompleteStart:
      frame = body.frames.breath;
      scale = 1 + 0.2f * t;
      break;
    case PetAnimations::FillOrb_Complete:
      frame = body.frames.breath;
      // Starts from the 1.2 at which FillOrb_CompleteStart ends, so the figure does not jump
      // between the two clips; then it swings by 0.05 once per pass.
      scale = 1.2f + 0.05f * std::sin(2 * kPi * t);
      break;
    case PetAnimations::Idle:
      // The breath follows the clock passed in and not the clip's progress, so two pets given
      // different clocks breathe apart.
      if (std::fmod(clock, 2 * kIdleFrameSeconds) >= kIdleFrameSeconds) frame = body.frames.breath;
      break;
    default: break;
  }
  if (frame < 0) frame = body.frames.rest;
  // The sprite is set just when the frame changes and lies within the collection, as the id may
  // have been looked up for another set of frames.
  if (figure->spriteId() != frame && figure->collection() &&
      frame < figure->collection()->Count()) {
    figure->SetSprite(frame);
  }
  figure->transform()->SetLocalPosition({lunge, 0, 0});
  figure->transform()->SetLocalScale({scale, scale, 1});
  // Equal values mean a mismatch: the figure is active though it should be hidden, or the reverse.
  if (figure->gameObject()->activeSelf() == body.figureHidden)
    figure->gameObject()->SetActive(!body.figureHidden);
}

// Ends a running move first; otherwise the next StepBody would pull the body back onto its path.
void PetObject::PutAt(Body& body, platform::Vector2 spot) {
  body.move.active = false;
  if (platform::GameObject* go = body.go.Get())
    go->transform()->SetPosition({spot.x, spot.y, kDepth});
}

// Starts from where the body stands now and replaces a move in progress. The time is at least
// 0.0001 s, because StepBody divides by it.
void PetObject::MoveTo(Body& body, platform::Vector2 to, float seconds, bool eased) {
  platform::GameObject* go = body.go.Get();
  if (go == nullptr) return;
  const platform::Vector3 at = go->transform()->position();
  body.move = {{at.x, at.y}, to, std::max(seconds, 1e-4f), 0, eased, true};
}

// The effect is placed at the moment it is shown and stays there while the pet moves on. Hiding it
// leaves its position alone.
void PetObject::ShowCopy(platform::Handle<platform::GameObject>& copy, const Body& at, bool shown) {
  platform::GameObject* go = copy.Get();
  platform::GameObject* pet = at.go.Get();
  if (go == nullptr) return;
  // One unit nearer the camera than where the pet stands.
  if (shown && pet) {
    const platform::Vector3 p = pet->transform()->position();
    go->transform()->SetPosition({p.x, p.y, p.z - 1});
  }
  if (go->activeSelf() != shown) go->SetActive(shown);
}

// Starts a routine and runs its first step within the same call. Anything a routine reads, such as
// spot or instantly, must therefore be set on the body before.
void PetObject::Run(Body& body, Routine routine) {
  // A routine cut short has ended for whoever waits on it.
  if (const Routine cut = body.routine; cut != Routine::None) {
    // Cleared before the report, so that a Run made by the controller in answer does not find the
    // same routine and report it a second time.
    body.routine = Routine::None;
    RoutineEnded(body, cut);
  }
  body.routine = routine;
  body.routineClock = 0;
  body.step = 0;
  StepRoutine(body);
}

// Alternates sides, so the player has to follow the pet across the screen. From the left it takes
// the outer 40 percent of the right: with a bound of 2 this is an x from 1.2 to 2. The flip at the
// end readies the next call.
platform::Vector2 PetObject::NextBossSpot() {
  const float x = pet_.onLeftSide ? Uniform(0.6f * widthBound_.y, widthBound_.y)
                                  : Uniform(widthBound_.x, 0.6f * widthBound_.x);
  const float y = Uniform(heightBound_.x, heightBound_.y);
  pet_.onLeftSide = !pet_.onLeftSide;
  return {x, y};
}

void PetObject::Jump(Body& body, platform::Vector2 spot) {
  body.spot = spot;
  // Just the player's pet asks for the automatic tap on arrival; if the dual pet did too, one jump
  // of the pair would ask twice.
  body.tapOnArrival = &body == &pet_;
  Run(body, Routine::BossJump);
}

void PetObject::BossQTEStarted(bool withDual) {
  SetShown(pet_.indicator, false);
  pet_.clip.Play(PetAnimations::TeleportOut, false);
  const platform::Vector2 spot = NextBossSpot();
  Jump(pet_, spot);
  if (withDual && dualStanding_) {
    dual_.clip.Play(PetAnimations::TeleportOut, false);
    // The dual pet goes to the mirrored x at the same height, so the two do not land on each
    // other.
    Jump(dual_, {-spot.x, spot.y});
  }
}

// Sends the pets to the next spot, or over the boss when the finisher follows. There a lone pet
// takes the middle, and a pair stands 0.65 to each side.
void PetObject::BossQTEZip(bool withDual, bool toFinisher) {
  const bool dual = withDual && dualStanding_;
  if (toFinisher) {
    // Over the boss for the finisher, the two pets side by side.
    Jump(pet_, {dual ? 0.65f : 0.0f, heightBound_.y});
    if (dual) Jump(dual_, {-0.65f, heightBound_.y});
    return;
  }
  const platform::Vector2 spot = NextBossSpot();
  Jump(pet_, spot);
  if (dual) Jump(dual_, {-spot.x, spot.y});
}

void PetObject::BossQTEFinisher(bool withDual) {
  Run(pet_, Routine::Finisher);
  if (withDual && dualStanding_) Run(dual_, Routine::Finisher);
}

// RefreshOrbs leaves everything alone when the count has not changed, so EndOrbs is needed to
// clear what an earlier mash left.
void PetObject::MashStarted() {
  RefreshOrbs();
  EndOrbs();
  SetShown(mashQTEContainer, true);
  Run(pet_, Routine::MashRise);
}

void PetObject::MashChargeComplete() {
  Run(pet_, Routine::ChargeComplete);
}

void PetObject::MashBurst() {
  Run(pet_, Routine::MashBurst);
}

// Dresses the pet in a look of the caller's choice without touching modelPet_. LateUpdate compares
// against modelPet_, so the look stays until ActiveVisiblePet changes.
void PetObject::LoadPetCustomization(PetID id) {
  platform::GameObject* pet = petGO.Get();
  if (pet == nullptr || !pet->activeSelf() || id == PetID::None) return;
  shownPet_ = id;
  Dress(pet_, id);
  RefreshOrbs();
}

// The state is kept as well as shown, because a full charge hides the trail and MashBurst and
// PetInit later ask whether it should be back.
void PetObject::SetChargedState(bool charged) {
  isCharged_ = charged;
  SetShown(pet_.trail, charged);
}

// An attack animation must not disturb a move or a quick-time event, so it is skipped unless the
// controller is idle and the pet stands still. The damage is not dealt here; this is the picture
// of it.
void PetObject::NormalAttack() {
  PetController* controller = PetController::instance();
  if (controller && controller->currentPetState != PetState::Idle) return;
  if (pet_.isMoving || pet_.clip.current() == PetAnimations::None) return;
  pet_.clip.Play(PetAnimations::Attack, false);
  pet_.clip.Queue(PetAnimations::Idle, true);
  ShowCopy(pet_.attack, pet_, true);
}

void PetObject::DualBurstAttack() {
  if (dualStanding_) Run(dual_, Routine::DualBurst);
}

void PetObject::StartReturn(Body& body) {
  // A moving pet finishes its move; the controller asks again when it needs the pet home.
  if (body.isMoving) return;
  body.isMoving = true;
  body.figureHidden = false;
  SetShown(body.indicator, false);
  if (&body == &pet_) {
    // The orbs belong to the player's pet, so the return of the dual pet must leave them alone.
    EndOrbs();
    SetShown(mashQTEContainer, false);
  }
  Run(body, Routine::ReturnHome);
}

void PetObject::ReturnHome(bool withDual) {
  StartReturn(pet_);
  if (withDual && dualStanding_) StartReturn(dual_);
}

void PetObject::Teleport(platform::Vector2 spot, bool playInstantly) {
  pet_.spot = spot;
  // Decides whether the teleport clips cut in at once or wait for the clip that is running. The
  // change of place comes at the same time in both cases.
  pet_.instantly = playInstantly;
  Run(pet_, Routine::Teleport);
}

// Each routine is a list of steps at set times after its start; a step runs once when its time
// has come, so a long frame runs every step it passed, in order.
void PetObject::StepRoutine(Body& body) {
  const float t = body.routineClock;
  const platform::Vector2 home{body.home.x, body.home.y};
  // True just once for each step, when the steps before it are done and its time has come. It
  // moves the counter on itself, so the branches do not have to.
  auto at = [&](int step, float seconds) {
    if (body.step != step || t < seconds) return false;
    body.step = step + 1;
    return true;
  };
  // The routine is cleared before the ending is reported, so the controller finds the body free
  // and a Run from there has nothing to cut.
  auto end = [&] {
    const Routine ended = body.routine;
    body.routine = Routine::None;
    RoutineEnded(body, ended);
  };
  // Goes round until a pass takes no step. A BossJump that is stepped at 0.21 s from the start
  // passes its steps at 0, 0.05 and 0.2 in three rounds of one call.
  for (;;) {
    const int before = body.step;
    switch (body.routine) {
      case Routine::None: return;
      case Routine::BossJump:
        if (at(0, 0)) {
          body.isMoving = true;
          body.clip.Play(PetAnimations::TeleportOut, false);
        } else if (at(1, 0.05f)) {
          SetShown(body.indicator, true);
          // Leaves at 0.05 s and travels 0.15 s, so it arrives just as the next step is due; that
          // step then sets the exact spot.
          MoveTo(body, body.spot, 0.15f, true);
        } else if (at(2, 0.2f)) {
          PutAt(body, body.spot);
          body.isMoving = false;
          body.clip.Play(PetAnimations::FinalBurstAttack, true);
          // Ends before the controller hears of the arrival, so a jump it starts in answer is not
          // taken for a cut.
          end();
          if (body.tapOnArrival) {
            body.tapOnArrival = false;
            PetController* controller = PetController::instance();
            // The event may have ended while the pet was in the air, and then no automatic tap is
            // wanted.
            if (controller && controller->currentPetState == PetState::BossQTE)
              controller->RunDelayedAutoTapBossQTECheck();
          }
        }
        break;
      case Routine::Finisher:
        if (at(0, 0)) {
          body.clip.Play(PetAnimations::FinalBurst, false);
          body.clip.Queue(PetAnimations::FinalBurstAttack, false);
          SetShown(body.indicator, false);
        } else if (at(1, 0.15f)) {
          ShowCopy(body.finalBlow, body, true);
          body.clip.Queue(PetAnimations::FinalBurstEnd, false);
        } else if (at(2, 1.65f)) {
          // The pet goes home while the blow is still shown. The blow stays over the boss, as it
          // stands on the field and not under the pet.
          PutAt(body, home);
          body.clip.Play(PetAnimations::TeleportIn, false);
        } else if (at(3, 1.8f)) {
          ShowCopy(body.finalBlow, body, false);
          body.clip.Queue(PetAnimations::Idle, true);
          end();
        }
        break;
      case Routine::MashRise:
        if (at(0, 0)) {
          MoveTo(body, kChargeSpot, 0.5f, true);
        } else if (at(1, 0.5f)) {
          body.clip.Queue(PetAnimations::Idle, true);
          end();
        }
        break;
      case Routine::ChargeComplete:
        if (at(0, 0)) {
          body.isMoving = true;
          MoveTo(body, kChargeSpot, 0.15f, false);
        } else if (at(1, 0.15f)) {
          // Makes sure the ring is whole: an orb that was hidden or still under way is shown and
          // sent to its place before the full-charge clip begins.
          for (int i = 0; i < numOrbs_; ++i) {
            SetShown(orbs[static_cast<std::size_t>(i)], true);
            if (PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get())
              orb->ReturnToOrbPosition();
          }
          body.clip.Play(PetAnimations::FillOrb_CompleteStart, false);
          body.clip.Queue(PetAnimations::FillOrb_Complete, true);
          SetShown(body.trail, false);
        } else if (at(2, 0.3f)) {
          body.isMoving = false;
          end();
        }
        break;
      case Routine::MashBurst:
        if (at(0, 0)) {
          body.isMoving = true;
          body.clip.Play(PetAnimations::FinalBurstAttack, false);
          body.clip.Queue(PetAnimations::FinalBurstEnd, false);
          // The orbs gather into the pet.
          for (int i = 0; i < numOrbs_; ++i) {
            if (PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get())
              orb->MoveTo({0, 0, 0}, PetOrb::kMoveSeconds);
          }
        } else if (at(1, 0.15f)) {
          for (int i = 0; i < numOrbs_; ++i) {
            if (PetOrb* orb = mashQTEPetOrbList[static_cast<std::size_t>(i)].Get()) {
              orb->EndOrb();
              orb->ReturnToOrbPosition();
            }
          }
          mashQTEOrbsCharged_ = 0;
          // Shown before PutAt sends the pet home, because ShowCopy takes the pet's present
          // position. The other way round, the blast would go off at the shoulder.
          ShowCopy(body.burst, body, true);
          if (MainCamera* camera = MainCamera::instance()) camera->ShakeCamera(0.2f, 0.02f, false);
          // The pet is out of sight for the next second, while it is already at home, so it seems
          // to come back from the blast.
          body.figureHidden = true;
          PutAt(body, home);
        } else if (at(2, 1.15f)) {
          body.figureHidden = false;
          body.clip.Play(PetAnimations::TeleportIn, false);
          body.clip.Queue(PetAnimations::Idle, false);
          body.isMoving = false;
          // The trail comes back with the charged damage the burst gave.
          SetShown(body.trail, isCharged_);
        } else if (at(3, 1.3f)) {
          ShowCopy(body.burst, body, false);
          body.clip.Queue(PetAnimations::Idle, true);
          end();
        }
        break;
      case Routine::ReturnHome: {
        platform::GameObject* go = body.go.Get();
        const platform::Vector3 p = go ? go->transform()->position() : body.home;
        const bool away = std::abs(p.x - home.x) >= 1e-5f || std::abs(p.y - home.y) >= 1e-5f;
        // A pet that is already home, or has no object, skips the move and its 0.35 s and goes
        // straight to the ending below, which both paths share.
        if (body.step == 0 && !away) {
          body.step = 2;
          PutAt(body, home);
        } else if (at(0, 0)) {
          MoveTo(body, home, 0.35f, true);
        } else if (at(1, 0.35f)) {
          PutAt(body, home);
        }
        if (body.step == 2) {
          body.clip.Play(PetAnimations::Idle, true);
          body.isMoving = false;
          end();
        }
        break;
      }
      case Routine::Teleport:
        if (at(0, 0)) {
          body.isMoving = true;
          if (body.instantly)
            body.clip.Play(PetAnimations::TeleportOut, false);
          else
            body.clip.Queue(PetAnimations::TeleportOut, false);
        } else if (at(1, 0.25f)) {
          PutAt(body, body.spot);
          if (body.instantly)
            body.clip.Play(PetAnimations::TeleportIn, false);
          else
            body.clip.Queue(PetAnimations::TeleportIn, false);
        } else if (at(2, 0.5f)) {
          body.isMoving = false;
          body.clip.Queue(PetAnimations::Idle, true);
          end();
        }
        break;
      case Routine::DualBurst:
        if (at(0, 0)) {
          body.clip.Play(PetAnimations::FinalBurstAttack, false);
          body.clip.Queue(PetAnimations::FinalBurstEnd, false);
        } else if (at(1, 0.15f)) {
          // Here the dual pet does not travel: its blast stands where it is, and the figure is
          // hidden for the half second until the clip brings it back.
          ShowCopy(body.burst, body, true);
          body.figureHidden = true;
        } else if (at(2, 0.65f)) {
          body.clip.Queue(PetAnimations::TeleportIn, false);
          body.clip.Queue(PetAnimations::Idle, true);
          body.figureHidden = false;
          ShowCopy(body.burst, body, false);
        } else if (at(3, 0.95f)) {
          end();
        }
        break;
      case Routine::DualExit:
        if (at(0, 0)) {
          body.clip.Play(PetAnimations::TeleportOut, false);
          SetShown(body.trail, false);
        } else if (at(1, 0.15f)) {
          ShowCopy(body.burst, body, false);
          ShowCopy(body.finalBlow, body, false);
          SetShown(body.indicator, false);
          body.isMoving = false;
          body.figureHidden = false;
          PutAt(body, home);
          // From here LateUpdate neither steps nor poses the dual pet. Its effects on the field
          // have to be hidden first, as they are not children of the object and would stay behind.
          dualStanding_ = false;
          SetShown(body.go, false);
          end();
        }
        break;
    }
    if (body.step == before) return;
  }
}

// Tells the controller of the endings it waits for, both for routines that ran through and for
// those that Run cut short. The other routines end without a word.
void PetObject::RoutineEnded(const Body& body, Routine routine) {
  PetController* controller = PetController::instance();
  if (controller == nullptr) return;
  const bool dual = &body == &dual_;
  switch (routine) {
    case Routine::MashBurst:
      if (!dual) controller->MashBurstEnded();
      break;
    case Routine::Finisher:
      if (dual) {
        controller->DualFinisherEnded();
      } else {
        controller->FinisherEnded();
      }
      break;
    case Routine::DualBurst:
      if (dual) controller->DualBurstEnded();
      break;
    default: break;
  }
}

// The move comes first and the routine second, so that a PutAt in a step has the last word on the
// position. The clip follows, and a clip that a step has just started already runs in this frame.
void PetObject::StepBody(Body& body, float dt) {
  if (body.move.active) {
    Body::Move& m = body.move;
    m.elapsed += dt;
    float f = std::clamp(m.elapsed / m.seconds, 0.0f, 1.0f);
    if (m.eased) f = EaseInOutCubic(f);
    // The last frame still writes the position with f = 1, so the body reaches the target even
    // when the frame overshoots the time.
    if (m.elapsed >= m.seconds) m.active = false;
    if (platform::GameObject* go = body.go.Get()) {
      go->transform()->SetPosition(
          {m.from.x + (m.to.x - m.from.x) * f, m.from.y + (m.to.y - m.from.y) * f, kDepth});
    }
  }
  if (body.routine != Routine::None) {
    body.routineClock += dt;
    StepRoutine(body);
  }
  body.clip.Step(dt);
  // The attack's effect lasts as long as its clip.
  if (body.clip.current() != PetAnimations::Attack) SetShown(body.attack, false);
}

// Works after the frame's updates, so it sees what the controller and the model have settled for
// this frame.
void PetObject::LateUpdate() {
  PetController* controller = PetController::instance();
  PetModel* pets = PetModel::instance();
  platform::GameObject* pet = petGO.Get();
  if (controller == nullptr || pets == nullptr || pet == nullptr) return;
  // The pet holds still behind a raid fight.
  const float dt = animHeld_ ? 0.0f : platform::Time::deltaTime();
  // Dressed again only when the pet changes, so a frame sets no sprite names.
  const bool shown = !controller->IsHidden() && pets->ActiveVisiblePet != PetID::None;
  if (pet->activeSelf() != shown) pet->SetActive(shown);
  if (shown && pets->ActiveVisiblePet != modelPet_) {
    // Remembers the model's pet apart from the look shown, so a look set by LoadPetCustomization
    // is not undone in the next frame.
    modelPet_ = pets->ActiveVisiblePet;
    shownPet_ = modelPet_;
    Dress(pet_, shownPet_);
    RefreshOrbs();
  }
  // Stepped even while the pet is hidden, so a routine under way still ends and the controller is
  // not left waiting for its report.
  StepBody(pet_, dt);
  SetShown(goldGlowGO, controller->goldQTEOn);
  // Wrapped at one full breath, so the clock stays small and keeps its precision in a long
  // session.
  idleClock_ = std::fmod(idleClock_ + dt, 2 * kIdleFrameSeconds);
  Pose(pet_, idleClock_);
  if (platform::GameObject* dual = dualPetGO.Get()) {
    const bool wanted = controller->dualPetShown && controller->dualPetID != PetID::None;
    if (wanted && !dualStanding_) {
      // It comes in with its trail, from the home spot by the sword master.
      dualStanding_ = true;
      // Set directly and not through Run, because a pet that is just coming in has no ending to
      // report.
      dual_.routine = Routine::None;
      dual_.isMoving = false;
      dual_.onLeftSide = true;
      dual_.figureHidden = false;
      PutAt(dual_, {kDualHome.x, kDualHome.y});
      dual->SetActive(true);
      SetShown(dual_.trail, true);
      dual_.clip.Play(PetAnimations::TeleportIn, false);
      dual_.clip.Queue(PetAnimations::Idle, true);
    } else if (!wanted && dualStanding_ && dual_.routine != Routine::DualExit) {
      // The exit runs once. If the pet is wanted again meanwhile, it first finishes leaving and
      // comes in anew in a later frame, since dualStanding_ stays true until then.
      Run(dual_, Routine::DualExit);
    }
    // Also covers a change of the dual pet while it stands: it is dressed anew in place, without
    // an exit.
    if (dualStanding_ && controller->dualPetID != shownDualPet_) {
      shownDualPet_ = controller->dualPetID;
      Dress(dual_, shownDualPet_);
    }
    if (dualStanding_) {
      StepBody(dual_, dt);
      // Half a breath ahead of the player's pet, so the two do not move in step.
      Pose(dual_, idleClock_ + kIdleFrameSeconds);
    }
  }
}
