/*
 * Plays the pet reveal as a chain of awaited stages under one routine handle, petRevealAnimation_,
 * so that stopping the handle and starting a later stage is all a skip has to do. InitSetup must
 * run before the rest, because the texts, the tints and the stages read petId and petInfo.
 * SetShouldReveal(true) divides the sequence in two: before it a tap can at most jump to the
 * flash, after it taps go to the base class. The flash stage repeats whatever the egg stages would
 * have left behind, since it may be entered halfway through them.
 */
#include "rewards/ui/PetUnlockRewardPS.h"

#include <random>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "rewards/ui/RevealKit.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;
using platform::Sprite;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

// Draws points in the cube from -1 to 1 until one falls inside the unit sphere, which keeps the
// spread even in every direction. For example (0.9, 0.9, 0) sums to 1.62 and is drawn again, while
// (0.5, 0.5, 0.5) sums to 0.75 and is returned. About half of the draws pass, so the loop is
// short.
Vector3 InUnitSphere() {
  for (;;) {
    Vector3 p{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

// Activates the sprite and puts it at the start colour before the tween begins, so parts that were
// built hidden need no separate Show. An empty handle is skipped.
void Fade(const platform::Handle<Sprite>& sprite, Color from, Color to, float seconds) {
  if (Sprite* s = sprite.Get()) {
    s->gameObject()->SetActive(true);
    s->color = from;
    Tweens().ColorTo(s->gameObject(), to, seconds).ReplaceRunning(false);
  }
}

// Cancels the colour tween before writing the colour; a fade still running would otherwise
// overwrite it on its next step. It does not activate the sprite, so callers do that themselves.
void Settle(const platform::Handle<Sprite>& sprite, Color to) {
  if (Sprite* s = sprite.Get()) {
    Tweens().CancelKind(s->gameObject(), platform::TweenKind::Color, false);
    s->color = to;
  }
}

}  // namespace

// Falls back to the nameColor of a default Pet when there is no petInfo, so callers can tint
// without checking.
Color PetUnlockRewardPS::NameColor() const {
  return petInfo ? petInfo->nameColor : RewardRevealHooks::Pet{}.nameColor;
}

// The handlers capture this, so their connections are kept in connections_ and dropped in
// OnDestroy.
void PetUnlockRewardPS::Awake() {
  connections_.push_back(RevealRewardDelegate.Connect([this] { OnRevealReward(); }));
  connections_.push_back(HideRewardPSEndedDelegate.Connect([this] { OnPSEnded(); }));
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) {
      UpdateLanguage();
    }));
  }
}

void PetUnlockRewardPS::OnDestroy() {
  connections_.clear();
}

// InitSetup goes first because the two updates read the petInfo and petId it fills in.
void PetUnlockRewardPS::Start() {
  InitSetup();
  UpdateVisualData();
  UpdateLanguage();
}

// With a record of another type this returns early: petId and petInfo keep their earlier values
// and the base setup is not run.
void PetUnlockRewardPS::InitSetup() {
  auto* record = dynamic_cast<const PetRewardAnimationInfo*>(info.get());
  if (!record) {
    platform::LogWarning("rewards", "Pet Reward PS not given pet reward info");
    return;
  }
  petId = record->ID;
  petInfo = RewardRevealHooks::Get().petInfo(petId);
  RewardPS::InitSetup();
}

// Runs at start and again on each language change. The description key is built from petId alone,
// while both bonus texts are emptied when petInfo is missing.
void PetUnlockRewardPS::UpdateLanguage() {
  RevealKit::SetText(newPetUnlockedText, LocalizationModel::GetLocalizedString("NEW_PET_UNLOCKED"));
  RevealKit::SetText(petDesc, LocalizationModel::GetLocalizedString("PET_DESCRIPTION_" + petId));
  RevealKit::SetText(bonusAmountText, petInfo ? petInfo->bonusText : std::string());
  RevealKit::SetText(bonusDescText,
                     petInfo ? LocalizationModel::GetLocalizedString("BONUS_" + petInfo->bonusType)
                             : std::string());
}

void PetUnlockRewardPS::UpdateVisualData() {
  const Color c = NameColor();
  // Same colour with zero alpha, so the later fade to c changes only the opacity and not the hue.
  const Color clearC{c.r, c.g, c.b, 0};
  if (RichTextLabel* t = itemNameText.Get()) RevealKit::Tint(t, c);
  if (RichTextLabel* t = bonusDescText.Get()) RevealKit::Tint(t, c);
  if (Sprite* s = effectGroupBox.Get()) s->color = c;
  for (auto* part : {&chainsL, &chainsR, &unlockFlag}) {
    if (Sprite* s = part->Get()) s->color = clearC;
  }
  // The open shackle is opaque from the start because it is switched on at the flash rather than
  // faded in.
  if (Sprite* s = lockShackleOpen.Get()) s->color = Color::White();
  for (auto* part : {&lockShackleClosed, &lockUnlockClick, &lockBody}) {
    if (Sprite* s = part->Get()) s->color = {1, 1, 1, 0};
  }
  if (RichTextLabel* t = newPetUnlockedText.Get()) RevealKit::Tint(t, {1, 1, 1, 0});
  SetGlowColor(c);
}

// Stops a sequence that is still running before starting anew, so two of them never drive the same
// sprites.
void PetUnlockRewardPS::RunRewardAnimation() {
  InitSetup();
  if (petRevealAnimation_) StopRoutine(petRevealAnimation_);
  petRevealAnimation_ = StartRoutine(PlayPetUnlockAnimation());
}

void PetUnlockRewardPS::DarkScreenClickedHandler() {
  if (ShouldReveal()) {
    RewardPS::DarkScreenClickedHandler();
    return;
  }
  // Both flags are false by default, so a tap during the egg stages does nothing. With only
  // canClickSkipEndgame set, the tap counts only for a pet whose endgame is true. The skip swaps
  // the whole chain for its last stage.
  if (canClickSkip || (canClickSkipEndgame && petInfo && petInfo->endgame)) {
    if (petRevealAnimation_) StopRoutine(petRevealAnimation_);
    petRevealAnimation_ = StartRoutine(PlayFlashRevealAnimation());
  }
}

void PetUnlockRewardPS::OnRevealReward() {
  RevealKit::Show(petDetailsGroup, true);
  SetGlowColor(NameColor());
}

void PetUnlockRewardPS::OnPSEnded() {
  RevealKit::Show(petDetailsGroup, false);
}

// With the default times the first two stages take about one second each, so the flash comes
// roughly two seconds in.
platform::Routine PetUnlockRewardPS::PlayPetUnlockAnimation() {
  co_await PlayInitialReveal();
  co_await PlayEggScaleUp();
  co_await PlayFlashRevealAnimation();
}

platform::Routine PetUnlockRewardPS::PlayInitialReveal() {
  const Color c = NameColor();
  SetSpriteFrom(eggCover.Get(), 4, "goldenEggSilhouette");
  RevealKit::Show(backgroundGlowSprite, true);
  RevealKit::Show(whiteImageSprite, false);
  RevealKit::Show(petDetailsGroup, true);
  RevealKit::Show(lockGroup, true);
  // The details group is on but its three texts are off, so the effect box is visible alone until
  // the flash turns the texts on.
  for (auto& part : descrTextObjects) RevealKit::Show(part, false);
  for (auto* part : {&chainsL, &chainsR, &unlockFlag}) {
    Fade(*part, {c.r, c.g, c.b, 0}, c, animationFadeInTime);
  }
  RevealKit::Show(lockShackleClosed, true);
  RevealKit::Show(lockShackleOpen, false);
  RevealKit::Show(lockUnlockClick, false);
  RevealKit::Show(lockUnlockPS, false);
  for (auto* part : {&lockShackleClosed, &lockUnlockClick, &lockBody}) {
    Fade(*part, Color::Clear(), Color::White(), animationFadeInTime);
  }
  if (RichTextLabel* t = newPetUnlockedText.Get()) {
    RevealKit::Tint(t, Color::Clear());
    Tweens().ColorTo(t->gameObject(), Color::White(), animationFadeInTime).ReplaceRunning(false);
  }
  Fade(eggCover, {1, 1, 1, 0}, Color::White(), 0.2f);
  Sprite* egg = eggCover.Get();
  // Ends only this stage. The caller goes on to the scale-up, which also returns at once without
  // an egg, and then to the flash.
  if (!egg) co_return;
  const float z = egg->transform()->position().z - 5;
  // One wobble every half second: the default delay of 1 gives two, at 1 and 0.5 left. A zero or
  // negative delay gives none.
  for (float left = animationStageTransitionDelay; left > 0; left -= 0.5f) {
    const Vector3 p = InUnitSphere();
    // The handle is read again on each pass because the egg may have been destroyed during the
    // wait.
    if ((egg = eggCover.Get()) == nullptr) co_return;
    Tweens().MoveLocal(egg->gameObject(), {0.05f * p.x, 0.05f * p.y, 0.05f * z}, 0.1f)
        .ReplaceRunning(false);
    Tweens().RotateLocal(egg->gameObject(), {0, 0, Uniform(-40, 40)}, 1)
        .SetEase(platform::Ease::OutElastic)
        .ReplaceRunning(false);
    co_await WaitForSeconds(0.5f);
  }
  co_await WaitForSeconds(0.01f);
  RevealKit::Show(outwardCircles, false);
  RevealKit::Show(outwardCircles2, false);
  RevealKit::Show(outwardCircles3, false);
}

platform::Routine PetUnlockRewardPS::PlayEggScaleUp() {
  Sprite* egg = eggCover.Get();
  if (!egg) co_return;
  const float S = animationScaleUpEggAndShakeTime;
  Vector3 target = egg->transform()->position();
  target.z -= 5;
  Tweens().Scale(egg->gameObject(), {1.15f, 1.15f, 1.15f}, S)
      .SetEase(platform::Ease::Spring)
      .ReplaceRunning(false);
  Tweens().Move(egg->gameObject(), target, S).SetEase(platform::Ease::Spring).ReplaceRunning(false);
  // Jolts the egg every 0.05 seconds for as long as the scale tween runs, about 20 times with S at
  // 1. Each tween lasts as long as the wait, so one jolt runs into the next.
  for (float left = S; left > 0; left -= 0.05f) {
    if ((egg = eggCover.Get()) == nullptr) co_return;
    const Vector3 p = InUnitSphere();
    Tweens().RotateLocal(egg->gameObject(), {0, 0, Uniform(-5, 5)}, 0.05f)
        .SetEase(platform::Ease::InQuad)
        .ReplaceRunning(false);
    Tweens().MoveLocal(egg->gameObject(), {0.25f * p.x, 0.25f * p.y, 0.25f * target.z}, 0.05f)
        .SetEase(platform::Ease::InQuad)
        .ReplaceRunning(false);
    co_await WaitForSeconds(0.05f);
  }
}

// Raises the reveal flag before anything else, so a further tap is passed to the base handler
// instead of restarting the flash.
platform::Routine PetUnlockRewardPS::PlayFlashRevealAnimation() {
  SetShouldReveal(true);
  co_await PlayPetFlashAndRevealImage();
  co_await PlayBobbingAnimation();
  co_await PlayEndFlash();
}

// Sets the end state of every lock, chain and title part outright instead of relying on the fades
// to have finished, because a skip can arrive in the middle of them.
platform::Routine PetUnlockRewardPS::PlayPetFlashAndRevealImage() {
  const Color c = NameColor();
  UiAudio::Get().playSound("Sparkle", "Special", 1);
  RevealKit::Show(inwardCircles, false);
  RevealKit::Show(outwardCircles, true);
  RevealKit::Show(outwardCircles2, false);
  RevealKit::Show(outwardCircles3, false);
  if (Sprite* ring = outwardCircles.Get()) RevealKit::Burst(ring->gameObject());
  RevealKit::Show(eggCover, false);
  if (Sprite* white = whiteImageSprite.Get()) {
    white->transform()->SetLocalScale({1, 1, 1});
    white->gameObject()->SetActive(true);
    white->color = Color::White();
    SetSpriteFrom(white, 7, info ? info->imageName : std::string());
  }
  co_await WaitForSeconds(0.01f);
  if (RichTextLabel* label = itemNameText.Get()) {
    RevealKit::SetText(label, info ? info->name : std::string());
    label->gameObject()->SetActive(true);
  }
  for (auto& part : descrTextObjects) RevealKit::Show(part, true);
  RevealKit::Show(lockUnlockPS, false);
  if (GameObject* lock = lockGroup.Get()) {
    Tweens().Scale(lock, {1, 1, 1}, 0.1f).ReplaceRunning(false);
    lock->transform()->SetLocalScale({1, 1, 1});
  }
  for (auto* part : {&lockShackleClosed, &lockShackleOpen, &lockUnlockClick, &lockBody}) {
    Settle(*part, Color::White());
  }
  // The lock opens by swapping two sprites: the closed shackle goes off as the open one comes on.
  RevealKit::Show(lockShackleClosed, false);
  RevealKit::Show(lockShackleOpen, true);
  RevealKit::Show(lockUnlockClick, true);
  RevealKit::Show(lockBody, true);
  if (RichTextLabel* t = newPetUnlockedText.Get()) {
    Tweens().CancelKind(t->gameObject(), platform::TweenKind::Color, false);
    RevealKit::Tint(t, Color::White());
  }
  for (auto* part : {&chainsL, &chainsR, &unlockFlag}) Settle(*part, c);
  // Raised last, so listeners find the finished picture. OnRevealReward is one of them and shows
  // the details group.
  RevealRewardDelegate.Invoke();
}

GameObject* PetUnlockRewardPS::Build(GameObject* parent) {
  // Opened before the component is added and held until the return, so Awake is deferred until the
  // part handles are filled.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PetUnlockRewardPS", parent);
  auto* ps = root->AddComponent<PetUnlockRewardPS>();
  RewardPS::BuildParts(root, ps);
  using RevealKit::AddSprite;
  using RevealKit::AddText;
  ps->eggCover = AddSprite(root, "EggCover", {0, 0, -0.05f}, {1.3f, 1.5f}, "goldenEggSilhouette",
                           {1, 1, 1, 0});
  ps->chainsL = AddSprite(root, "ChainsL", {-1.2f, 0.2f, 0.1f}, {1.4f, 0.18f}, "chain");
  ps->chainsR = AddSprite(root, "ChainsR", {1.2f, 0.2f, 0.1f}, {1.4f, 0.18f}, "chain");
  GameObject* lock = RevealKit::Child(root, "LockGroup", {0, -0.75f, -0.15f});
  ps->lockGroup = lock;
  ps->lockBody = AddSprite(lock, "LockBody", {0, 0, 0}, {0.5f, 0.42f}, "lockBody");
  ps->lockShackleClosed = AddSprite(lock, "ShackleClosed", {0, 0.28f, 0.05f}, {0.36f, 0.3f}, "shackle");
  ps->lockShackleOpen = AddSprite(lock, "ShackleOpen", {0.1f, 0.36f, 0.05f}, {0.36f, 0.3f}, "shackle");
  ps->lockUnlockClick = AddSprite(lock, "UnlockClick", {0, 0, -0.05f}, {0.2f, 0.2f}, "flash");
  ps->unlockFlag = AddSprite(lock, "UnlockFlag", {0.35f, 0.1f, -0.05f}, {0.3f, 0.2f}, "backingSquare");
  ps->lockUnlockPS = RevealKit::Child(lock, "UnlockPS", {0, 0, 0});
  ps->newPetUnlockedText = AddText(root, "NewPetUnlocked", {0, 1.6f, -0.2f}, {4.6f, 0.5f}, 0.32f);
  GameObject* details = RevealKit::Child(root, "PetDetails", {0, -1.9f, -0.2f});
  ps->petDetailsGroup = details;
  ps->effectGroupBox = AddSprite(details, "EffectBox", {0, -0.55f, 0.05f}, {3.6f, 0.5f}, "backingSquare");
  ps->petDesc = AddText(details, "PetDesc", {0, 0, 0}, {4.4f, 0.6f}, 0.2f);
  ps->bonusAmountText = AddText(details, "BonusAmount", {-0.9f, -0.55f, -0.05f}, {1.4f, 0.4f}, 0.22f);
  ps->bonusDescText = AddText(details, "BonusDesc", {0.7f, -0.55f, -0.05f}, {2.0f, 0.4f}, 0.2f);
  // The effect box is left out on purpose of this list's effect: it follows the details group, not
  // the texts' own switching.
  ps->descrTextObjects = {ps->petDesc->gameObject(), ps->bonusAmountText->gameObject(),
                          ps->bonusDescText->gameObject()};
  // The chains and egg start hidden and are activated by Fade. The flag needs no entry here
  // because it hangs under the lock group, which is hidden next.
  for (auto* part : {&ps->chainsL, &ps->chainsR, &ps->eggCover}) RevealKit::Show(*part, false);
  RevealKit::Show(ps->lockGroup, false);
  RevealKit::Show(ps->petDetailsGroup, false);
  return root;
}

namespace {
// Registers Build during static initialization under the path for PetUnlock, so code that asks for
// that path gets this reveal without naming the class.
const platform::TemplateRegistration kPet(RewardPS::TemplatePath(RewardAnimationType::PetUnlock),
                                          PetUnlockRewardPS::Build);
}  // namespace
