/*
 * Dresses a background's picture with moving decorations that suit its theme. Add hangs an
 * inactive root under the picture, lets the theme's builders fill it with sprites and motion
 * components, spreads the root's direct children to the screen's width and then switches it all
 * on. From there the components move things by themselves. Embers and leaves are made over time
 * instead, by a BackgroundLauncher that calls its builder's callback after random waits. Places
 * and sizes are written for a phone's screen.
 */
#include "battle/BackgroundDecorations.h"

#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "presentation/DisplayComponents.h"
#include "presentation/LoopingEffects.h"
#include "presentation/MotionComponents.h"
#include "presentation/PresentationRandom.h"
#include "presentation/SpawnAndFlight.h"
#include "presentation/ZVAnimScript.h"

using platform::Color;
using platform::GameObject;
using platform::Sprite;
using platform::Vector3;

namespace {

// Lanterns spawns by this path and the registration near the end of the file supplies it, so both
// must use the same constant.
constexpr char kFlagTemplate[] = "Prefabs/BackgroundDecor/BuntingFlag";
// Half the bunting's length on a phone: it runs between the lanterns at its ends.
constexpr float kBuntingHalfSpan = 4.5f;

// Local places are about the picture's centre, which rests some five units above the ground's
// top: the sky the screen shows runs from about -6.5 (the horizon) to +4.
Sprite* Picture(GameObject* go, const char* frame, platform::Vector2 size, Color tint = Color::White()) {
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(BackgroundDecorations::kCollection), frame);
  sprite->size = size;
  sprite->showName = false;
  // All decorations share this order, so which of them is in front is settled by their z. That is
  // why the builders use such small depth offsets.
  sprite->sortingOrder = BackgroundDecorations::kSkyOrder;
  sprite->SetColor(tint);
  return sprite;
}

// A decoration's object, a little nearer than what holds it so it draws in front.
GameObject* Place(GameObject* parent, const char* name, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  // The shift applies at each level, so nested objects come nearer step by step: a child placed at
  // z 0 under a decoration placed at 0 ends 0.1 in front of the root.
  go->transform()->SetLocalPosition({at.x, at.y, at.z - 0.05f});
  return go;
}

void Clouds(GameObject* root, float y, Color tint) {
  const std::array<Vector3, 3> places{Vector3{-3.4f, y, 0}, {1.2f, y + 1.3f, 0}, {4.0f, y - 0.6f, 0}};
  for (size_t i = 0; i < places.size(); ++i) {
    GameObject* go = Place(root, "Cloud", places[i]);
    // Later clouds are smaller, at 1, 0.85 and 0.7 of full size, so the third measures 1.68 by
    // 0.84.
    const float s = 1.0f - 0.15f * static_cast<float>(i);
    Picture(go, "decorCloud", {2.4f * s, 1.2f * s}, tint);
    auto* drift = go->AddComponent<AutoSineMove>();
    drift->moveAmount = {0.9f, 0.06f, 0};
    // One drift takes nearly half a minute. The random start of up to about a full turn (2π) keeps
    // the three clouds from moving in step.
    drift->cyclesPerSecond = 0.035f;
    drift->randomizeTimerAmount = 6.28f;
    drift->randomizeSpeedAmount = 0.02f;
  }
}

void FerrisWheel(GameObject* root, Vector3 hub, float scale) {
  GameObject* ride = Place(root, "FerrisWheel", hub);
  // The scale sits on the ride, so the parts below keep their full-size numbers: at 0.42 the 8.4
  // wide wheel shows about 3.5 units wide.
  ride->transform()->SetLocalScale({scale, scale, 1});
  Picture(Place(ride, "Stand", {0, -2.45f, 0.02f}), "decorFerrisStand", {6.3f, 5.4f});
  // Wheel and carts are siblings, so turning the wheel does not carry the carts round with it.
  // After Place's shift the stand lies at -0.03, the wheel at -0.05 and the carts at -0.07, from
  // back to front.
  GameObject* wheel = Place(ride, "Wheel", {0, 0, 0});
  Picture(wheel, "decorFerrisWheel", {8.4f, 8.4f});
  GameObject* carts = Place(ride, "Carts", {0, 0, -0.02f});
  auto* script = ride->AddComponent<FerrisWheelScript>();
  script->wheelGO = wheel;
  script->carts = carts;
  script->spriteCollection = BackgroundDecorations::kCollection;
}

// A flock that flaps its wings while it glides across the sky, then starts over off the left.
void Flock(GameObject* root, float y, float seconds) {
  GameObject* flock = Place(root, "Flock", {-7.5f, y, 0});
  const std::array<Vector3, 3> places{Vector3{0, 0, 0}, {-0.7f, -0.35f, 0}, {-0.55f, 0.45f, 0}};
  for (const Vector3& at : places) {
    // The birds hang under the flock and have no path of their own: moving the flock carries all
    // three, while each flaps at its own random pace.
    GameObject* bird = Place(flock, "Bird", at);
    GameObject* up = Place(bird, "WingsUp", {0, 0, 0});
    Picture(up, "decorBirdUp", {0.45f, 0.28f});
    GameObject* down = Place(bird, "WingsDown", {0, 0, 0});
    Picture(down, "decorBirdDown", {0.45f, 0.28f});
    auto* flap = bird->AddComponent<AutoObjectFlipFlop>();
    flap->minFlipTime = 0.16f;
    flap->maxFlipTime = 0.28f;
    flap->flipGO = up;
    flap->flopGO = down;
  }
  auto* path = flock->AddComponent<TranslateScript>();
  path->repeat = true;
  path->isLocal = true;
  path->isResetOnRepeat = true;
  // At a phone's width the 15 units across lead from -7.5 to 7.5, from beyond one edge to beyond
  // the other.
  path->translations = {Translation{false, seconds, 15.0f, 0.6f, 3.0f}};
}

// `spread`: how much wider than a phone's the sky is shown.
void Lanterns(GameObject* root, float y, float spread) {
  // A string of bunting flags between the two paper lanterns swinging at its ends, one flag per
  // colour. The string spans the screen, so on a wider one the flags stand further apart.
  GameObject* line = Place(root, "Bunting", {0, y, 0});
  auto* spawner = line->AddComponent<TemplateSpawner>();
  spawner->templateToSpawn = kFlagTemplate;
  const std::vector<Color> colours{{0.92f, 0.25f, 0.22f, 1}, {1.0f, 0.82f, 0.3f, 1},
                                   {0.95f, 0.95f, 0.92f, 1}, {0.3f, 0.62f, 0.86f, 1},
                                   {0.92f, 0.25f, 0.22f, 1}, {1.0f, 0.82f, 0.3f, 1},
                                   {0.95f, 0.95f, 0.92f, 1}, {0.3f, 0.62f, 0.86f, 1},
                                   {0.92f, 0.25f, 0.22f, 1}, {1.0f, 0.82f, 0.3f, 1},
                                   {0.95f, 0.95f, 0.92f, 1}, {0.3f, 0.62f, 0.86f, 1},
                                   {0.92f, 0.25f, 0.22f, 1}, {1.0f, 0.82f, 0.3f, 1}};
  // Fourteen flags leave thirteen gaps, so the step is 9 / 13, about 0.69 units. The list needs at
  // least two colours, or this would divide by zero.
  const float step = 2 * kBuntingHalfSpan / static_cast<float>(colours.size() - 1);
  spawner->SpawnTemplates<Color>(colours, [step, spread](int index, const Color& colour, GameObject* flag) {
    // u runs from -4.5 at the first flag to 4.5 at the last. The sag is 0 at both ends and nearly
    // -0.22 for the two middle flags.
    const float u = step * static_cast<float>(index) - kBuntingHalfSpan;
    // The line sags towards its middle.
    const float sag = 0.22f * (u / kBuntingHalfSpan) * (u / kBuntingHalfSpan) - 0.22f;
    // Add moves just the root's direct children and the flags hang one level deeper, so their
    // spread is applied here. The sag uses the unspread u, so the string hangs equally deep on a
    // wide screen.
    flag->transform()->SetLocalPosition({u * spread, sag, -0.05f});
    if (auto* sprite = flag->GetComponent<Sprite>()) sprite->SetColor(colour);
  });
  // These are direct children of the root, so they are written for a phone and Add spreads them.
  // They hang just outside the bunting's ends at 4.5.
  for (float x : {-4.8f, 4.8f}) {
    GameObject* lantern = Place(root, "Lantern", {x, y - 0.25f, -0.1f});
    Sprite* sprite = Picture(lantern, "decorLantern", {0.6f, 0.86f});
    sprite->anchor = {0.5f, 1.0f};  // it swings from its string
    auto* swing = lantern->AddComponent<AutoSineRotate>();
    swing->rotateAmount = {0, 0, 9};
    swing->cyclesPerSecond = 0.35f;
    // The place doubles as the starting time, -4.8 and 4.8, so the two lanterns do not swing
    // together.
    swing->timerStart = x;
  }
}

void NeonSign(GameObject* root, Vector3 at) {
  GameObject* sign = Place(root, "NeonSign", at);
  // Both looks share one place and size, so swapping them changes the light and not the sign's
  // outline.
  GameObject* lit = Place(sign, "Lit", {0, 0, 0});
  Picture(lit, "decorNeonOn", {2.0f, 0.9f});
  GameObject* dark = Place(sign, "Dark", {0, 0, 0});
  Picture(dark, "decorNeonOff", {2.0f, 0.9f});
  // It mostly stays lit: the dark look flashes by.
  auto* flicker = sign->AddComponent<AutoObjectFlipFlop>();
  flicker->minFlipTime = 0.06f;
  flicker->maxFlipTime = 1.6f;
  flicker->flipGO = lit;
  flicker->flopGO = dark;
}

void Blimp(GameObject* root, Vector3 at) {
  GameObject* blimp = Place(root, "Blimp", at);
  Picture(blimp, "decorBlimp", {2.6f, 1.08f});
  auto* path = blimp->AddComponent<TranslateScript>();
  path->repeat = true;
  path->isLocal = true;
  // The second leg undoes the first exactly, so the path can repeat without the reset the flock
  // needs. If the legs did not cancel out, the blimp would wander off a little more each round.
  path->translations = {Translation{false, 14.0f, 2.2f, 0.3f, 1.0f},
                        Translation{false, 14.0f, -2.2f, -0.3f, 1.0f}};
}

void Crystals(GameObject* root, float y, Color tint) {
  const std::array<Vector3, 2> places{Vector3{-3.6f, y, 0}, {3.5f, y + 0.8f, 0}};
  for (size_t i = 0; i < places.size(); ++i) {
    GameObject* crystal = Place(root, "Crystal", places[i]);
    // The glow is a child of its own so that its pulse scales it alone. The crystal's bobbing
    // still carries it along.
    GameObject* glow = Place(crystal, "Glow", {0, 0, 0.02f});
    Picture(glow, "decorGlow", {1.6f, 1.6f}, tint);
    auto* pulse = glow->AddComponent<PulsateScript>();
    pulse->scaleTo = {1.35f, 1.35f, 1};
    pulse->pulsateTime = 1.2f;
    pulse->waitTimeBetweenPulsate = 0.5f;
    pulse->pulsatesBetweenLongPause = 3;
    pulse->longPauseTime = 2.5f;
    // The theme's tint colours the glow alone; the crystal keeps its picture's own colours.
    Picture(crystal, "decorCrystal", {0.56f, 0.98f}, Color{1, 1, 1, 1});
    auto* bob = crystal->AddComponent<AutoSineMove>();
    bob->moveAmount = {0, 0.22f, 0};
    bob->cyclesPerSecond = 0.3f;
    // The second crystal starts 1.7 further on, so the pair does not rise and fall together.
    bob->timerStart = 1.7f * static_cast<float>(i);
  }
}

// The moon's halo breathes; bats cross in front of it in a scripted swoop.
void MoonNight(GameObject* root) {
  GameObject* halo = Place(root, "MoonHalo", {-2.6f, 1.45f, 0.01f});
  Picture(halo, "decorGlow", {3.4f, 3.4f}, {0.85f, 0.9f, 1.0f, 0.55f});
  auto* breathe = halo->AddComponent<AutoSineScale>();
  breathe->scaleAmount = {0.08f, 0.08f, 0};
  breathe->cyclesPerSecond = 0.15f;
  GameObject* bats = Place(root, "Bats", {-5.0f, -0.8f, 0});
  // The bats hang under one holder, so the script below moves, tilts and shrinks them as a group.
  for (const Vector3& at : {Vector3{0, 0, 0}, Vector3{-0.5f, 0.3f, 0}, Vector3{0.45f, 0.4f, 0}}) {
    Picture(Place(bats, "Bat", at), "decorBat", {0.5f, 0.25f});
  }
  auto* swoop = bats->AddComponent<ZVAnimScript>();
  swoop->repeatingAnimation = true;
  swoop->resetAfterAnimation = true;
  ZVAnimationOperation rise;
  rise.animationType = ZVAnimationType::Translation;
  rise.translationOp.translateTime = 3.0f;
  rise.translationOp.translateDist_X = 4.5f;
  rise.translationOp.translateDist_Y = 1.2f;
  rise.animationTime = 3.0f;
  ZVAnimationOperation bank;
  bank.animationType = ZVAnimationType::Rotating;
  bank.rotateOp.rotateAngle_z = -12;
  bank.rotateOp.rotateTime = 1.0f;
  // A zero animationTime lets the script go on at once, so the tilt and the shrinking run
  // alongside the dive that follows them.
  bank.animationTime = 0;
  // Copied after rise is filled in, so type, times and the 4.5 units across carry over and only
  // the height changes. A later change to rise affects this leg, and also away wherever it does
  // not set its own value.
  ZVAnimationOperation dive = rise;
  dive.translationOp.translateDist_Y = -1.6f;
  ZVAnimationOperation shrink;
  shrink.animationType = ZVAnimationType::Scaling;
  shrink.scaleOp.scaleTo = 0.7f;
  shrink.scaleOp.scaleTime = 3.0f;
  shrink.animationTime = 0;
  ZVAnimationOperation rest;
  rest.animationType = ZVAnimationType::Translation;
  // A move of no length that takes four seconds is simply a pause.
  rest.translationOp.translateTime = 0;
  rest.translationOp.translateDist_X = 0;
  rest.animationTime = 4.0f;
  // Back on their way: off the right, then resting out of sight before the next swoop.
  ZVAnimationOperation away = rise;
  away.translationOp.translateDist_X = 4.0f;
  away.translationOp.translateDist_Y = 0.3f;
  away.animationTime = 3.0f;
  // The order matters. The steps take 3, 0, 0, 3, 3 and 4 seconds, 13 in all, and carry the bats
  // 4.5 + 4.5 + 4 = 13 units, from -5 to 8 at a phone's width. The reset then returns them to the
  // start.
  swoop->animationOperations = {rise, bank, shrink, dive, away, rest};
}

// A band of mist as wide as the screen, whatever its shape, fading in and out.
void Mist(GameObject* root, float y, Color tint) {
  GameObject* mist = Place(root, "Mist", {0, y, -0.2f});
  Sprite* sprite = Picture(mist, "decorMist", {10, 2.5f}, tint);
  auto* fit = mist->AddComponent<SpriteAutoSizeScript>();
  fit->cameraToMatch = platform::Camera::main();
  fit->sprite = sprite;
  fit->matchWidth = true;
  fit->currentScale = mist->transform()->localScale();
  // Sized by hand once the fields above are set, so the band already has its full width when it is
  // first shown.
  fit->UpdateSize();
  auto* fade = mist->AddComponent<AutoSineFadeSprite>();
  fade->fadeSprite = sprite;
  fade->minAlpha = 0.35f;
  // The tint's alpha is the upper end of the fade, so it should stay above the 0.35 minimum. With
  // 0.8 the mist fades between 0.35 and 0.8, once in 12.5 seconds.
  fade->maxAlpha = tint.a;
  fade->cyclesPerSecond = 0.08f;
}

void Torches(GameObject* root, float y) {
  for (float x : {-4.3f, 4.3f}) {
    GameObject* torch = Place(root, "Torch", {x, y, 0});
    // The flames are two drawings in the same place, shown in turn to make the fire flicker.
    GameObject* a = Place(torch, "Flame0", {0, 0, 0});
    Picture(a, "decorFlame0", {0.5f, 0.72f});
    GameObject* b = Place(torch, "Flame1", {0, 0, 0});
    Picture(b, "decorFlame1", {0.5f, 0.72f});
    auto* flicker = torch->AddComponent<AutoObjectFlipFlop>();
    flicker->flipGO = a;
    flicker->flopGO = b;
  }
}

// Embers rise from the ground's edge and burn out.
void Embers(GameObject* root) {
  // Just above the horizon at about -6.5, so the embers seem to leave the ground.
  GameObject* source = Place(root, "Embers", {0, -6.2f, 0});
  auto* launcher = source->AddComponent<BackgroundLauncher>();
  launcher->minWait = 0.25f;
  launcher->maxWait = 0.7f;
  // The callback is kept and runs much later, so it holds a handle: if the source is gone by then,
  // it finds null and does nothing.
  platform::Handle<GameObject> from(source);
  launcher->launch = [from] {
    GameObject* parent = from.Get();
    if (parent == nullptr) return;
    GameObject* ember = Place(parent, "Ember", {PresentationUniform(-5, 5), 0, 0});
    Picture(ember, "decorEmber", {0.24f, 0.24f});
    // One random life serves both the climb and the destroy timer, so an ember disappears as it
    // arrives. With waits of at least 0.25 seconds and lives of at most 2.6, roughly ten exist at
    // once.
    const float life = PresentationUniform(1.6f, 2.6f);
    const Vector3 at = ember->transform()->localPosition();
    // The target keeps the ember's own z, because Place has already moved it forward and a plain 0
    // would send it back during the climb.
    platform::TweenService::Instance().MoveLocal(
        ember, {at.x + PresentationUniform(-0.6f, 0.6f), at.y + PresentationUniform(2.5f, 4.5f), at.z},
        life);
    auto* flicker = ember->AddComponent<AutoSineFadeSprite>();
    flicker->cyclesPerSecond = 0.4f;
    ember->AddComponent<AutoDestroyObject>()->ResetDestroyTimer(life);
  };
}

// Leaves blown across the sky, tumbling: a few kept and flown again.
void Leaves(GameObject* root) {
  GameObject* source = Place(root, "Leaves", {0, 0, 0});
  auto* launcher = source->AddComponent<BackgroundLauncher>();
  launcher->minWait = 1.2f;
  launcher->maxWait = 2.6f;
  platform::Handle<GameObject> from(source);
  launcher->launch = [from] {
    GameObject* parent = from.Get();
    if (parent == nullptr) return;
    FlyingObject* leaf = nullptr;
    // Looks for a leaf whose flight has ended before making another. Flights last 5 to 7 seconds
    // and launches are at least 1.2 apart, so about six leaves are enough however long the
    // background stays.
    for (FlyingObject* kept : parent->GetComponentsInChildren<FlyingObject>(true)) {
      if (kept->recycleState == RecycleState::Recycled) {
        leaf = kept;
        break;
      }
    }
    if (leaf == nullptr) {
      GameObject* go = Place(parent, "Leaf", {0, 0, 0});
      Picture(go, "decorLeaf", {0.36f, 0.27f});
      leaf = go->AddComponent<FlyingObject>();
      // Set once when the leaf is made; a reused leaf flies again with the same settings.
      leaf->flightEase = FlyingObjectCurve::Magical;
      leaf->launchAngle = 60;
      leaf->p1curveIntensity = 3;
      leaf->p2curveIntensity = 2;
      leaf->minTimeToMove = 5;
      leaf->maxTimeToMove = 7;
    }
    leaf->Spawn();
    // The flight's ends are built from the source's world position, so they stay right wherever
    // the picture stands.
    const Vector3 base = parent->transform()->position();
    // The start is between -1 and 3 high and the end between -6 and -2, so a leaf ends at least
    // one unit lower than it began, whatever the random values.
    leaf->Fly(base + Vector3{-6.5f, PresentationUniform(-1, 3), -0.05f},
              base + Vector3{6.5f, PresentationUniform(-6, -2), -0.05f});
  };
}

void Factory(GameObject* root) {
  GameObject* gear = Place(root, "Gear", {4.1f, -3.9f, 0});
  Picture(gear, "decorGear", {1.4f, 1.4f});
  gear->AddComponent<AutoSpinScript>()->spinSpeed = {0, 0, -0.08f};
  // Now and then the old machine judders as it turns.
  auto* judder = gear->AddComponent<ObjectShake>();
  judder->shakeInterval = 4;
  judder->minShakeIntensity = 0.05f;
  judder->maxShakeIntensity = 0.09f;
  judder->minShakeDuration = 0.8f;
  judder->maxShakeDuration = 1.4f;
  judder->minShakeFrequency = 28;
  judder->maxShakeFrequency = 40;
  GameObject* lamp = Place(root, "Lamp", {-4.4f, -3.3f, 0});
  Picture(lamp, "decorLamp", {0.5f, 0.5f});
  auto* pulse = lamp->AddComponent<PulsateScript>();
  pulse->scaleTo = {1.3f, 1.3f, 1};
  pulse->pulsateTime = 0.4f;
  pulse->waitTimeBetweenPulsate = 0.3f;
  // The lamp pulses in pairs, with a longer pause after every second pulse, like a warning light.
  pulse->pulsatesBetweenLongPause = 2;
  pulse->longPauseTime = 1.4f;
}

// The value itself is not needed: initialising it runs the registration while the program starts,
// before a background can ask for the flag. The inner function runs later, once for each flag
// made.
const bool kFlagRegistered = [] {
  platform::Templates::Register(kFlagTemplate, [](GameObject* parent) {
    GameObject* flag = GameObject::Create("Flag", parent);
    Sprite* sprite = Picture(flag, "decorFlag", {0.4f, 0.48f});
    // Anchored at the top middle, so the place Lanterns gives a flag is the point where it hangs
    // from the string.
    sprite->anchor = {0.5f, 1.0f};
    return flag;
  });
  return true;
}();

}  // namespace

// The first launch waits as well, so nothing appears at the very moment the background is shown.
void BackgroundLauncher::Start() { wait_ = PresentationUniform(minWait, maxWait); }

void BackgroundLauncher::Update() {
  wait_ -= platform::Time::deltaTime();
  if (wait_ > 0) return;
  // The wait is drawn afresh and time overrun is dropped, so there is at most one launch per
  // frame: after a three second hitch one ember rises, not a burst.
  wait_ = PresentationUniform(minWait, maxWait);
  // An empty function would throw when called, so a launcher without a callback just keeps
  // counting.
  if (launch) launch();
}

// Null only when there is no picture. A theme without decorations still gets its root, left empty.
// A view width of zero or less counts as a phone's, with a spread of 1.
GameObject* BackgroundDecorations::Add(GameObject* picture, BackgroundType theme, float viewWidth) {
  if (picture == nullptr) return nullptr;
  GameObject* root = GameObject::Create(kRootName, picture);
  // Everything is set up before any of it starts moving.
  root->SetActive(false);
  // Placed for a phone's width: a wider screen spreads them as it spreads the sky's picture.
  const float spread = viewWidth > 0 ? viewWidth / kDesignWidth : 1.0f;
  switch (theme) {
    case BackgroundType::Meadow:
      Clouds(root, 1.4f, Color::White());
      FerrisWheel(root, {3.2f, -4.2f, 0.1f}, 0.42f);
      break;
    case BackgroundType::Savannah:
    case BackgroundType::Canyon:
      Clouds(root, 2.2f, {1, 0.96f, 0.9f, 0.8f});
      Flock(root, -1.6f, 12);
      break;
    case BackgroundType::BushidoValley: Lanterns(root, -3.2f, spread); break;
    case BackgroundType::Cybertown:
      NeonSign(root, {3.5f, -3.9f, 0});
      Blimp(root, {-2.8f, 2.2f, 0});
      break;
    case BackgroundType::LostCity: Blimp(root, {-2.8f, 2.2f, 0}); break;
    case BackgroundType::ArcaneFields:
    case BackgroundType::ForgottenRuins: Crystals(root, -2.6f, {0.8f, 0.6f, 1.0f, 0.7f}); break;
    case BackgroundType::Moonlight: MoonNight(root); break;
    case BackgroundType::IceGuardians:
      Mist(root, -5.2f, {0.9f, 0.96f, 1.0f, 0.8f});
      Crystals(root, -2.2f, {0.6f, 0.9f, 1.0f, 0.7f});
      break;
    case BackgroundType::FalloutLand: Mist(root, -5.4f, {0.75f, 1.0f, 0.4f, 0.9f}); break;
    case BackgroundType::FlamingCavern:
      Torches(root, -3.4f);
      Embers(root);
      break;
    case BackgroundType::ChallengeTournament: Torches(root, -4.4f); break;
    case BackgroundType::EnchantedForest: Leaves(root); break;
    case BackgroundType::MechFactory: Factory(root); break;
    default: break;
  }
  // Only x is spread, and only for direct children, which take what hangs below them along: at
  // twice the design width a cloud at -3.4 goes to -6.8 and keeps its size. This comes before the
  // root is switched on, so that motion starts from the final places.
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    platform::Transform* child = root->transform()->GetChild(i);
    Vector3 at = child->localPosition();
    child->SetLocalPosition({at.x * spread, at.y, at.z});
  }
  root->SetActive(true);
  return root;
}
