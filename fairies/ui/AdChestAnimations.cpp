/*
 * Draws an ad chest by choosing frames from its tier and type and moving its lid between two
 * heights, and plays the full-screen opening around such a chest. Whether the middle sprite is
 * showing is the only record of open or closed: SwitchChestState sets it and IsCurrentlyOpen reads
 * it back. Tier and type must be set before SetSprites, which takes both the frames and the lid's
 * heights from them. An opening runs from StartAdChestSequence through AdChestSequence and
 * FlashAdChest to Grant, then destroys its own object. Parts are held by handle and looked up
 * again after waits, since they may go in between.
 */
#include "fairies/ui/AdChestAnimations.h"

#include <algorithm>
#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "rewards/ui/RevealKit.h"
#include "ui/HudLayout.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Sprite;
using platform::Vector3;

namespace {

// Separate tags, so that stopping an opening leaves a running flash alone, and the other way
// round.
constexpr const char* kOpenTag = "OpenAnimation";
constexpr const char* kFlashTag = "FlashUpChest";

// Changes the height only: x and the depth in z stay as built. A sprite that is gone is skipped.
void SetLocalY(const platform::Handle<Sprite>& sprite, float y) {
  if (Sprite* s = sprite.Get()) {
    const Vector3 at = s->transform()->localPosition();
    s->transform()->SetLocalPosition({at.x, y, at.z});
  }
}

void SetScaleY(const platform::Handle<Sprite>& sprite, float y) {
  if (Sprite* s = sprite.Get()) {
    const Vector3 scale = s->transform()->localScale();
    s->transform()->SetLocalScale({scale.x, y, scale.z});
  }
}

void SetAlpha(const platform::Handle<Sprite>& sprite, float a) {
  if (Sprite* s = sprite.Get()) s->color.a = a;
}

}  // namespace

// Looks at the whole hierarchy: a chest under an inactive parent counts as closed even if its
// middle is switched on, and so does one without a middle.
bool ShopAdChestAnimatedSpriteScript::IsCurrentlyOpen() const {
  const Sprite* middle = chestMiddle.Get();
  return middle != nullptr && middle->gameObject()->activeInHierarchy();
}

// The wanted state comes last, because SetSprites puts back whatever state the chest was showing
// before.
void ShopAdChestAnimatedSpriteScript::Init(int tier, VideoAdChestType type, bool open) {
  chestTier = tier;
  chestType = type;
  SetSprites();
  SwitchChestState(open);
}

// Frame ids join a part, the tier and the type's name: at tier 2 the base is "AdChestBot2_" and
// then the name. The white base has no tier in its id, so one frame serves all tiers of a type.
void ShopAdChestAnimatedSpriteScript::SetSprites() {
  platform::SpriteCollection* set = platform::SpriteCollection::Get(kCollection);
  const std::string name(EnumName(chestType));
  const std::string n = std::to_string(chestTier);
  // With no collection, or with the part gone, the sprite keeps the frame it had.
  auto frame = [set](const platform::Handle<Sprite>& sprite, const std::string& id) {
    if (Sprite* s = sprite.Get(); s && set) s->SetSprite(set, id);
  };
  frame(chestBottom, "AdChestBot" + n + "_" + name);
  frame(chestTop, "AdChestTop" + n + "_" + name);
  frame(chestMiddle, chestTier == 2 ? "ChestMiddleSilver" : "ChestMiddle");
  // Has to come before the next two steps, which place the middle and the lid from the heights set
  // here.
  ComputePositions();
  SetLocalY(chestMiddle, middlePositionY);
  // Applies the present state again so that the lid takes the new type's height: an open lid at
  // -1.07 for AdChest moves to -0.92 for AdChestDiamonds.
  SwitchChestState(IsCurrentlyOpen());
  frame(topChestFlash, "AdChestTopWhite" + n + "_" + name);
  frame(botChestFlash, "AdChestBotWhite_" + name);
}

// Copies the type's three heights into the working ones. A type without a case keeps the heights
// already there, which start out equal to AdChest's.
void ShopAdChestAnimatedSpriteScript::ComputePositions() {
  switch (chestType) {
    case VideoAdChestType::AdChest:
      openTopPositionY = adChestOpenTopPositionY;
      closedTopPositionY = adChestClosedTopPositionY;
      middlePositionY = adChestMiddlePositionY;
      break;
    case VideoAdChestType::AdChestDiamonds:
      openTopPositionY = adChestDiamondsOpenTopPositionY;
      closedTopPositionY = adChestDiamondsClosedTopPositionY;
      middlePositionY = adChestDiamondsMiddlePositionY;
      break;
    case VideoAdChestType::AdChestPets:
      openTopPositionY = adChesPetsOpenTopPositionY;
      closedTopPositionY = adChesPetsClosedTopPositionY;
      middlePositionY = adChesPetsMiddlePositionY;
      break;
    case VideoAdChestType::AdChestFree:
      openTopPositionY = adChestFreeOpenTopPositionY;
      closedTopPositionY = adChestFreeClosedTopPositionY;
      middlePositionY = adChestFreeMiddlePositionY;
      break;
    default: break;
  }
}

// Takes effect at once, without a tween. An open lid is also squashed to openTopScaleY, 0.7 of its
// height by default, and a closed one gets its full height back.
void ShopAdChestAnimatedSpriteScript::SwitchChestState(bool open) {
  RevealKit::Show(chestMiddle, open);
  SetLocalY(chestTop, open ? openTopPositionY : closedTopPositionY);
  SetScaleY(chestTop, open ? openTopScaleY : 1.0f);
}

// The routine is stopped first, or it would go on to show the middle and the glow again. The
// position is reset because a shake cut short can leave the chest off its origin.
void ShopAdChestAnimatedSpriteScript::CloseChest() {
  StopOwnRoutinesWithTag(kOpenTag);
  transform()->SetLocalPosition({0, 0, 0});
  RevealKit::Show(chestGlow, false);
  SwitchChestState(false);
}

// Closing first also ends an opening still under way, so a second call starts over instead of
// running two at once.
void ShopAdChestAnimatedSpriteScript::PlayOpenAnimation() {
  CloseChest();
  StartRoutine(kOpenTag, OpenAnimation());
}

void ShopAdChestAnimatedSpriteScript::PlayChestAnimation(float duration) {
  StopOwnRoutinesWithTag(kFlashTag);
  StartRoutine(kFlashTag, FlashUpChest(duration));
}

platform::Routine ShopAdChestAnimatedSpriteScript::OpenAnimation() {
  co_await platform::WaitForSeconds(0.4f);
  transform()->SetLocalPosition({0, 0, 0});
  SetLocalY(chestTop, closedTopPositionY);
  RevealKit::Show(chestGlow, false);
  RevealKit::Show(chestMiddle, false);
  // Flattened while hidden, so that once shown it grows from nothing to full height as the lid
  // lifts.
  SetScaleY(chestMiddle, 0);
  co_await ZVTool::ShakeIt(platform::Handle<GameObject>(gameObject()), 0.4f);
  RevealKit::Show(chestMiddle, true);
  platform::TweenService& tweens = platform::TweenService::Instance();
  // Looked up only now, after the waits. For an AdChest the lid goes from -2.52 to -1.07 while its
  // height shrinks from 1 to 0.7; x and z keep their present values.
  if (Sprite* top = chestTop.Get()) {
    const Vector3 at = top->transform()->localPosition();
    const Vector3 scale = top->transform()->localScale();
    tweens.MoveLocal(top->gameObject(), {at.x, openTopPositionY, at.z}, 0.1f);
    tweens.Scale(top->gameObject(), {scale.x, openTopScaleY, scale.z}, 0.1f);
  }
  if (Sprite* middle = chestMiddle.Get()) {
    const Vector3 scale = middle->transform()->localScale();
    tweens.Scale(middle->gameObject(), {scale.x, 1, scale.z}, 0.1f);
  }
  transform()->SetLocalPosition({0, 0, 0});
  RevealKit::Show(chestGlow, true);
}

// Fades the white copies in evenly, then clears them: with a total of 0.7 s they are half opaque
// at 0.35 s. Whether the chest is open is read once at the start, and the middle's copy shows only
// if it is.
platform::Routine ShopAdChestAnimatedSpriteScript::FlashUpChest(float total) {
  const bool open = IsCurrentlyOpen();
  RevealKit::Show(topChestFlash, true);
  RevealKit::Show(botChestFlash, true);
  RevealKit::Show(midChestFlash, open);
  auto alpha = [this](float a) {
    SetAlpha(topChestFlash, a);
    SetAlpha(midChestFlash, a);
    SetAlpha(botChestFlash, a);
  };
  // With a total of zero or less the loop is skipped and the chest is simply white for one frame.
  for (float t = 0; t < total; t += platform::Time::deltaTime()) {
    alpha(std::clamp(total > 0 ? t / total : 1.0f, 0.0f, 1.0f));
    co_await platform::NextFrame{};
  }
  // The loop can end just short of full white, so it is set here and kept for one frame before it
  // is cleared.
  alpha(1);
  co_await platform::NextFrame{};
  alpha(0);
  RevealKit::Show(topChestFlash, false);
  RevealKit::Show(midChestFlash, false);
  RevealKit::Show(botChestFlash, false);
}

// The new chest has tier 1, type None and its middle showing. Call Init, or SetSprites and then
// SwitchChestState, to give it a proper look.
ShopAdChestAnimatedSpriteScript* ShopAdChestAnimatedSpriteScript::Build(GameObject* parent) {
  using RevealKit::AddSprite;
  GameObject* root = RevealKit::Child(parent, "AdChest", {0, 0, 0});
  auto* chest = root->AddComponent<ShopAdChestAnimatedSpriteScript>();
  chest->chestGlow =
      AddSprite(root, "Glow", {0, 0.3f, 0.3f}, {3, 3}, "glow", {1, 0.9f, 0.5f, 1})->gameObject();
  // The parts at half scale: the heights above are in the parts' own units.
  GameObject* parts = RevealKit::Child(root, "Parts", {0, 0, 0});
  parts->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // At half scale this 3.2 by 2.0 base comes out as 1.6 by 1.0. Lower z lies in front: the middle
  // at 0.1, the base at 0, the lid at -0.1, and the white copies before them all.
  chest->chestBottom = AddSprite(parts, "Bottom", {0, -1.0f, 0}, {3.2f, 2.0f}, "backingSquare",
                                 platform::Color::White(), kCollection);
  chest->chestMiddle = AddSprite(parts, "Middle", {0, 0.28f, 0.1f}, {2.6f, 1.2f}, "backingCircle",
                                 platform::Color::White(), kCollection);
  // The lid's heights count from below the base: the holder lifts them so that the closed lid
  // sits on the base and the open one above the chest's inside.
  GameObject* lid = RevealKit::Child(parts, "TopHolder", {0, 3.12f, 0});
  // Under the holder at 3.12 the closed lid stands at 3.12 - 2.52 = 0.6 and AdChest's open one at
  // 3.12 - 1.07 = 2.05, in the parts' units.
  chest->chestTop = AddSprite(lid, "Top", {0, -2.52f, -0.1f}, {3.2f, 1.6f}, "backingSquare",
                              platform::Color::White(), kCollection);
  chest->botChestFlash = AddSprite(parts, "BottomWhite", {0, -1.0f, -0.3f}, {3.2f, 2.0f},
                                   "backingSquare", {1, 1, 1, 0}, kCollection);
  chest->midChestFlash = AddSprite(parts, "MiddleWhite", {0, 0.28f, -0.3f}, {2.6f, 1.2f},
                                   "ChestMiddleWhite", {1, 1, 1, 0}, kCollection);
  chest->topChestFlash = AddSprite(lid, "TopWhite", {0, -2.52f, -0.4f}, {3.2f, 1.6f},
                                   "backingSquare", {1, 1, 1, 0}, kCollection);
  for (auto* flash : {&chest->topChestFlash, &chest->midChestFlash, &chest->botChestFlash}) {
    RevealKit::Show(*flash, false);
  }
  RevealKit::Show(chest->chestGlow, false);
  return chest;
}

// The grant is only stored here; it runs later in the sequence. Without a chest sprite the
// sequence still plays and still grants.
void AdChestRewardAnimationScript::StartAdChestSequence(Action grant, int tier,
                                                        VideoAdChestType type) {
  endChestAction = std::move(grant);
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) {
    chest->chestTier = tier;
    chest->chestType = type;
    chest->SetSprites();
    chest->SwitchChestState(false);
  }
  StartRoutine(AdChestSequence(true));
}

void AdChestRewardAnimationScript::Grant() {
  // Taken out before it runs: the grant runs once, whatever comes after.
  Action grant = std::move(endChestAction);
  // A move may leave the old callable in place, so the member is cleared before the call; a Grant
  // reached from within the grant itself then finds nothing to run.
  endChestAction = nullptr;
  if (grant) grant();
}

platform::Routine AdChestRewardAnimationScript::AdChestSequence(bool moveDown) {
  RevealKit::Show(chestMainObject, false);
  RevealKit::Show(mysteryChest, false);
  if (moveDown) {
    StartRoutine(MoveChestDown(0.35f));
    co_await platform::WaitForSeconds(0.35f);
  }
  // Awaited as part of this routine, so it does not carry the chest's opening tag and CloseChest
  // would not stop it. The chest is looked up again for the shake, as it may have gone meanwhile.
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) {
    co_await chest->OpenAnimation();
  }
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) {
    co_await ZVTool::ShakeIt(platform::Handle<GameObject>(chest->gameObject()), 0.75f);
  }
  constexpr float kFlash = 3.5f;
  // Runs alongside the flash and is not awaited.
  StartRoutine(LaserFlashChest(2.45f));
  co_await platform::WaitForSeconds(0.1f * kFlash);
  co_await FlashAdChest(kFlash);
  // Leaves time for the closing fade, which FlashAdChest starts without awaiting: 0.25 * 3.5 =
  // 0.875 s.
  co_await platform::WaitForSeconds(2);
  GameObject::Destroy(gameObject());
}

// Each step is a share of d. With 3.5 the chest whitens over 0.7 s, the screen flash begins after
// 0.21 s and peaks 1.225 s later, so the grant runs about 1.4 s in.
platform::Routine AdChestRewardAnimationScript::FlashAdChest(float d) {
  const float up = 0.35f * d, down = 0.25f * d;
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get())
    chest->PlayChestAnimation(0.2f * d);
  co_await platform::WaitForSeconds(0.3f * 0.2f * d);
  StartRoutine(ChangeAlpha(flashSprite, 1, up, 0));
  co_await platform::WaitForSeconds(up);
  // The chest is hidden and the grant run at the peak, before the fade out starts, so the change
  // happens behind the white.
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) {
    chest->gameObject()->SetActive(false);
  }
  RevealKit::Show(flashStripContainer, false);
  Grant();
  StartRoutine(ChangeAlpha(flashSprite, 0, down, 1));
  RevealKit::Show(chestGlow, false);
}

void AdChestRewardAnimationScript::PerformAnimationSkip() {
  // The chest's whitening was started on the chest's own component, not on this one, so it is
  // stopped there before the base class handles the skip.
  if (ShopAdChestAnimatedSpriteScript* chest = chestSprite.Get()) chest->StopAllRoutines();
  ChestRewardAnimationScript::PerformAnimationSkip();
}

// The whole tree takes the HUD's layer, if there is a HUD. On null there is no object to start a
// sequence on, so the caller's grant will not run from here.
AdChestRewardAnimationScript* AdChestRewardAnimationScript::CreateOpening() {
  GameObject* parent = HudLayout::Get().hud();
  GameObject* root = platform::Templates::Instantiate(kAdChestPath, parent);
  if (root == nullptr) return nullptr;
  if (parent) ZVTool::SetLayerRecursively(root, parent->layer());
  return root->GetComponent<AdChestRewardAnimationScript>();
}

namespace {

GameObject* BuildAdChestOpening(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AdChestRewardAnimation", parent);
  auto* opening = root->AddComponent<AdChestRewardAnimationScript>();
  ChestRewardAnimationScript::Dress(root, opening);
  // Read after Dress, which prepares the opening's parts. Without a group there is no chest
  // sprite, and the sequence goes on without one.
  if (GameObject* group = opening->chestGroup.Get()) {
    opening->chestSprite = ShopAdChestAnimatedSpriteScript::Build(group);
  }
  return root;
}

// Registered during static initialization, under the same path that CreateOpening asks for.
const platform::TemplateRegistration kOpening(AdChestRewardAnimationScript::kAdChestPath,
                                              BuildAdChestOpening);

}  // namespace
