/*
 * Plays the reveal of one won reward as a chain of coroutines: a white silhouette drops in and
 * shakes, a flash swaps it for the real picture and name, the picture waits, and an end flash
 * hides it all and tells the listeners. Colours, scale and sprite sets are chosen by reward type
 * before the first step. Two flags set by DarkScreenClickedHandler, shouldReveal_ and shouldEnd,
 * let the chain move on from the shaking and from the waiting. The parts are held by handles,
 * which the steps look up again after a wait because a sprite may be gone by then.
 */
#include "rewards/ui/RewardPS.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Label.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RevealKit.h"
#include "ui/CircleCropScript.h"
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

// Draws points in the cube from -1 to 1 and retries until one lies inside the sphere, which keeps
// the spread even. About half the draws pass, so two rounds are typical.
Vector3 RandomInUnitSphere() {
  std::uniform_real_distribution<float> d(-1, 1);
  for (;;) {
    Vector3 p{d(ZVTool::SharedRandom()), d(ZVTool::SharedRandom()), d(ZVTool::SharedRandom())};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

// The kinds listed have a template of their own, found at kPath, a slash and the text EnumName
// gives, so renaming such a value also changes the path looked up. Other kinds share the plain
// kPath template registered at the end of this file.
std::string RewardPS::TemplatePath(RewardAnimationType type) {
  switch (type) {
    case RewardAnimationType::Artifact:
    case RewardAnimationType::ArtifactBulk:
    case RewardAnimationType::SeasonalArtifact:
    case RewardAnimationType::PetUnlock:
    case RewardAnimationType::Title:
    case RewardAnimationType::AlchemyIngredientUnlock:
    case RewardAnimationType::GorakCard:
    case RewardAnimationType::PlayerRaidXPLevelUp:
      return std::string(kPath) + "/" + std::string(EnumName(type));
    default: return kPath;
  }
}

void RewardPS::DoRewardPSAnimation(int slot) {
  // Kept until the end of the animation, when RunEnd hands it to the listeners to tell them which
  // slot finished.
  index = slot;
  RunRewardAnimation();
}

// A time of -1 means that bobbing has not begun. The animation chain itself does not clear these
// flags, so a second run on the same object needs this call first, or the shaking and the waiting
// would end at once.
void RewardPS::InitSetup() {
  isBobbingUpAndDown = false;
  shouldReveal_ = false;
  shouldEnd = false;
  startedBobbingTime = -1;
}

void RewardPS::Start() {
  InitSetup();
}

void RewardPS::Update() {
  // Stamps only the first frame on which bobbing is seen. The -1 test keeps later frames from
  // moving the start forward, which would stop the click delay from ever running out.
  if (isBobbingUpAndDown && startedBobbingTime == -1) startedBobbingTime = platform::Time::time();
}

void RewardPS::RunRewardAnimation() {
  StartRoutine(PlayRewardPSAnimation());
}

void RewardPS::RunEnd() {
  if (info) info->OnPSEnded();
  ended_ = true;
  // Comes last, so listeners find ended_ already true and no member is touched here after they
  // have run.
  RewardPSEndedDelegate.Invoke(index);
}

// The first click only ends the shaking, and its early return keeps it from counting towards the
// end as well. Later clicks are dropped, not queued, until the picture has bobbed long enough:
// with a delay of 1 second and a start at 10.0, a click at 10.6 does nothing and one at 11.0 ends
// the reveal.
void RewardPS::DarkScreenClickedHandler() {
  if (!shouldReveal_) {
    shouldReveal_ = true;
    return;
  }
  if (isBobbingUpAndDown && startedBobbingTime != -1 &&
      platform::Time::time() - startedBobbingTime >= secondsDelayBeforeClicksEndAnimation) {
    shouldEnd = true;
  }
}

void RewardPS::SetGlowColor(const Color& color) {
  if (Sprite* glow = backgroundGlowSprite.Get()) {
    Tweens().ColorTo(glow->gameObject(), color, 0).ReplaceRunning(false);
    glow->color = color;
  }
}

void RewardPS::SetRingColor(const Color& color) {
  for (auto* ring : {&outwardCircles, &outwardCircles2, &outwardCircles3}) {
    // Keeps the ring's own alpha and ignores the one passed in, so recolouring does not change how
    // visible a ring is.
    if (Sprite* s = ring->Get()) s->color = {color.r, color.g, color.b, s->color.a};
  }
}

// An index out of range, an empty collection name and a set that is not found also leave the
// sprite alone, so callers may pass any index without checking it first.
void RewardPS::SetSpriteFrom(Sprite* sprite, int collection, const std::string& frame) {
  if (!sprite || collection < 0 || collection >= kCollectionCount) return;
  platform::SpriteCollection* set =
      spriteCollections[collection].empty()
          ? nullptr
          : platform::SpriteCollection::Get(spriteCollections[collection]);
  // A frame its set lacks leaves the sprite as it was.
  if (set) sprite->SetSprite(set, frame);
}

// Works in two ways at once: the glow and ring colours are applied to the sprites right here,
// while the rest is returned for the later steps to use. A kind that sets nothing gets the
// defaults of Dressing.
RewardPS::Dressing RewardPS::SetTypeSpecificData(RewardAnimationType type) {
  Dressing d;
  // The collection number is an index into spriteCollections, whose order is fixed in BuildParts;
  // changing one means changing the other.
  auto kind = [&](Color glow, Color rings, int collection, const char* silhouette,
                  float scale = 1) {
    SetGlowColor(glow);
    SetRingColor(rings);
    d.imageCollection = collection;
    d.whiteSpriteName = silhouette;
    d.imageScale = {scale, scale, 1};
  };
  const Color eventRare = ZVConst::COLOR_EVENTRARE;
  const Color mythic = ZVConst::COLOR_MYTHIC;
  const Color blue = Rgb(75, 84, 191), red = Rgb(255, 50, 50), green = Rgb(49, 96, 81);
  const Color brown = Rgb(154, 116, 77), tan = Rgb(192, 139, 87);
  using T = RewardAnimationType;
  switch (type) {
    case T::HelperWeapon:
    case T::Scroll:
      kind(type == T::Scroll ? green : Rgb(144, 133, 139),
           type == T::Scroll ? green : Rgb(173, 158, 165), kHeroUpgradeCollection,
           type == T::Scroll ? "heroScrollSilhouette" : "helperWeaponSilhouette", 2.3f);
      d.useBorder = d.shouldCrop = true;
      break;
    case T::Equipment:
      kind(green, green, 2, "equipmentSilhouette", 2.5f);
      d.useBorder = d.useBackgroundSprite = true;
      break;
    case T::Pet:
      kind(brown, tan, 3, "goldenEggSilhouette", 1.8f);
      d.useBorder = d.shouldCrop = true;
      break;
    case T::Diamond: kind(Rgb(92, 91, 148), Rgb(100, 103, 172), 4, "diamondSilhouette"); break;
    case T::DiamondCT: kind(eventRare, eventRare, 6, "diamondSilhouette"); break;
    case T::Gold: kind(Rgb(190, 215, 25), Rgb(255, 255, 0), 4, "goldRewardSilhouette"); break;
    case T::SkillPoint: kind(red, red, 4, "skillPointSilhouette"); break;
    case T::SkillPointCT: kind(eventRare, eventRare, 6, "skillPointSilhouette"); break;
    case T::Perk:
      kind(Rgb(255, 80, 255), red, 0, "starSilhouette", 1.8f);
      d.useBorder = d.shouldCrop = true;
      break;
    case T::Relic: kind(Rgb(204, 102, 102), Rgb(255, 204, 204), 4, "artifactSilhouette"); break;
    case T::RelicCT: kind(eventRare, eventRare, 6, "artifactSilhouette"); break;
    case T::SeasonalRelic:
      kind(Rgb(204, 102, 102), Rgb(255, 204, 204), 4, "seasonalRelicSilhouette");
      break;
    case T::Avatar:
      kind(brown, tan, 0, "avatarSilhouette", 2);
      d.useBorder = d.useBackgroundSprite = true;
      break;
    case T::AvatarFrame:
      kind(brown, tan, 0, "avatarFrameSilhouette", 2);
      d.useBackgroundSprite = true;
      break;
    case T::GorakPoint: kind(blue, blue, 4, "gorakPointSilhouette"); break;
    case T::ChestTokens: kind(blue, blue, 4, "chestTokenSilhouette"); break;
    case T::EquipmentShards: kind(mythic, mythic, 4, "shardRewardSilhouette"); break;
    case T::EquipmentShardsCT: kind(eventRare, eventRare, 6, "shardRewardSilhouette"); break;
    case T::RaidTickets: kind(red, red, 4, "raidTicketSilhouette", 1.6f); break;
    case T::RaidCard: kind(green, green, 5, "raidCardSilhouette", 0.9f); break;
    case T::RaidCardCurrency: kind(red, red, 4, "dustSilhouette", 1.1f); break;
    case T::RaidWildcard: kind(red, red, 4, "raidWildcardSilhouette", 1.1f); break;
    case T::PlayerRaidXP: kind(green, red, 4, "playerRaidXPSilhouette", 1.3f); break;
    case T::ProfileBackground: kind(green, green, 4, "profileBgSilhouette", 0.9f); break;
    case T::HolidayCurrency:
      // Without visuals from the hook, the colours stay as they are and the default dressing is
      // returned. The collection is left at its default in both cases.
      if (auto visuals = RewardRevealHooks::Get().holidayVisuals()) {
        SetGlowColor(visuals->backgroundGlowColor);
        SetRingColor(visuals->outwardRayColor);
        d.whiteSpriteName = visuals->silhouetteImageName;
        d.imageScale = {visuals->rewardImageScale, visuals->rewardImageScale,
                        visuals->rewardImageScale};
      }
      break;
    case T::ChallengePoints:
      kind(Rgb(96, 92, 49), Rgb(96, 96, 49), 4, "iconChallengePointsSilhouette", 0.9f);
      break;
    case T::ResetTokens:
      kind(Rgb(255, 255, 50), Rgb(255, 255, 50), 4, "skillResetTokenSilhouette");
      break;
    case T::AlchemyIngredient:
      // The cast gives null for a missing info or one of another type, and the defaults then
      // stand. The silhouette name is built from the ingredient, so an ID of "Rose" asks for
      // "RoseWhite", and it is looked up in the ingredient set, not in the default silhouette set.
      if (auto* record = dynamic_cast<const AlchemyIngredientRewardAnimationInfo*>(info.get())) {
        const Color c = RewardRevealHooks::Get().alchemyParticleColor(record->ID);
        kind(c, c, 8, "", 1.4f);
        d.whiteSpriteName = record->ID + "White";
        d.silhouetteCollection = 8;
      }
      break;
    case T::GorakSouls: kind(blue, blue, 4, "GorakSoulsSilhouette", 2.2f); break;
    case T::GorakResearchPoints:
      kind(blue, blue, 4, "iconGorakResearchPointsSilhouette", 2.5f);
      break;
    case T::BombGameCurrency:
      kind(blue, blue, 4, "iconRewardBombKeyCurrencySilhouette");
      break;
    case T::MinigameCurrencyQuests:
      kind(blue, blue, 10, "HoneyCurrencySilhouette");
      d.silhouetteCollection = 10;
      break;
    case T::ClanSticker: kind(blue, blue, 11, "profileBgSilhouette"); break;
    case T::MinigameCurrencyClanPrestige:
      kind(blue, blue, 12, "iconCurrencyClanPrestigeRaceSilhouette", 1.5f);
      d.silhouetteCollection = 12;
      break;
    default: break;  // the special reveals dress their own kinds
  }
  return d;
}

// The three tests cover every rarity without overlap, so one ring is chosen: 0 and 1 take the
// first, 2 the second, 3 and up the third.
void RewardPS::ShowRings(int rarity) {
  RevealKit::Show(outwardCircles, rarity < 2);
  RevealKit::Show(outwardCircles2, rarity == 2);
  RevealKit::Show(outwardCircles3, rarity > 2);
  for (auto* ring : {&outwardCircles, &outwardCircles2, &outwardCircles3}) {
    // The two rings just hidden fail the active test, so only the chosen one bursts.
    if (Sprite* s = ring->Get(); s && s->gameObject()->activeSelf()) {
      RevealKit::Burst(s->gameObject());
    }
  }
}

// Each step is awaited, so it starts only when the one before has finished. Control rests in the
// shaking until the first click and in the bobbing until a later one.
platform::Routine RewardPS::PlayRewardPSAnimation() {
  dressing_ = SetTypeSpecificData(info ? info->rewardAnimationType : RewardAnimationType::None);
  UiAudio::Get().playSound("BladeSlice2", "Special", 1);
  co_await PlayInitialFlash(dressing_.whiteSpriteName, dressing_.silhouetteCollection);
  co_await PlayShakeImage();
  co_await PlayFlashAndRevealImage(dressing_.imageCollection, dressing_.imageScale,
                                   dressing_.useBorder, dressing_.useBackgroundSprite,
                                   dressing_.shouldCrop, dressing_.backingColor);
  co_await PlayBobbingAnimation();
  co_await PlayEndFlash();
}

// The name is taken by value because the coroutine goes on after its first wait, when a reference
// to the caller's string might no longer hold.
platform::Routine RewardPS::PlayInitialFlash(std::string silhouette, int silhouetteCollection) {
  Sprite* white = whiteImageSprite.Get();
  if (!white) co_return;
  GameObject* go = white->gameObject();
  // Blown up to 14 times while still hidden, so that once it is activated below it shrinks to
  // normal size in 0.2 seconds and seems to slam in.
  Tweens().Scale(go, {14, 14, 1}, 0).ReplaceRunning(false);
  SetSpriteFrom(white, silhouetteCollection, silhouette);
  co_await WaitForSeconds(0.01f);
  RevealKit::Show(backgroundGlowSprite, true);
  RevealKit::Show(inwardCircles, true);
  // Looked up afresh because the sprite may have been destroyed during the wait, and the earlier
  // pointers would then dangle.
  if ((white = whiteImageSprite.Get()) == nullptr) co_return;
  go = white->gameObject();
  go->SetActive(true);
  Tweens().Scale(go, {1, 1, 1}, 0.2f).ReplaceRunning(false);
  // BuildParts creates this sprite with alpha 0, so without this tween the silhouette would stay
  // invisible.
  Tweens().ColorTo(go, Color::White(), 0.2f).ReplaceRunning(false);
}

platform::Routine RewardPS::PlayShakeImage() {
  Sprite* white = whiteImageSprite.Get();
  if (!white) co_return;
  // Each jolt is measured from this fixed spot, not from the last position, so the shaking cannot
  // drift. With home at 0,0 and a random point of 0.5,-0.5 the sprite jumps to 0.1,-0.1; z is kept
  // so that its layer does not change.
  const Vector3 home = white->transform()->localPosition();
  while (!shouldReveal_) {
    const Vector3 p = RandomInUnitSphere();
    if (Sprite* s = whiteImageSprite.Get()) {
      Tweens().MoveLocal(s->gameObject(), {home.x + 0.2f * p.x, home.y + 0.2f * p.y, home.z}, 0)
          .ReplaceRunning(false);
    }
    co_await WaitForSeconds(0.03f);
  }
  // The last jolt usually leaves the sprite off centre, so it goes back before the picture is
  // swapped in.
  if (Sprite* s = whiteImageSprite.Get()) {
    Tweens().MoveLocal(s->gameObject(), home, 0).ReplaceRunning(false);
    s->transform()->SetLocalPosition(home);
  }
}

// A picture in a border sits inside it: the kinds' scales were made for smaller pictures than
// these sheets draw, and at full scale a pet or an item reached past its ring. A round-cut one
// fills the backing disc, a square one fits it by its corners.
Vector3 RewardPS::FittedInBorder(const Sprite& picture, Vector3 scale, bool cropped) {
  const platform::Vector2 size = picture.LocalSize();
  // Measures the longer side after scaling; the absolute values keep a mirrored picture with a
  // negative scale from counting as small.
  const float side = std::max(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y));
  // A square's diagonal is its side times the root of 2, so dividing by that puts the corners just
  // on the edge of the disc. A cropped picture has no corners and may use the full diameter.
  const float room = cropped ? kBackingDiameter : kBackingDiameter / std::sqrt(2.0f);
  // Pictures are only ever shrunk, never enlarged, and a size of zero returns here before it could
  // be divided by.
  if (side <= room || side <= 0) return scale;
  // Both axes shrink by the same factor, which keeps the proportions. If the room were 1.2, a
  // picture 1.1 wide at scale 1.8 would measure 1.98, shrink by about 0.61 and end at a scale near
  // 1.09.
  const float shrink = room / side;
  return {scale.x * shrink, scale.y * shrink, scale.z};
}

platform::Routine RewardPS::PlayFlashAndRevealImage(int imageCollection, Vector3 scale,
                                                    bool useBorder, bool useBacking,
                                                    bool shouldCrop, Color backingColor) {
  UiAudio::Get().playSound("Sparkle", "Special", 1);
  RevealKit::Show(inwardCircles, false);
  // A missing info falls back to the default rarity, and further down to an empty picture name and
  // an empty label, so the chain still runs to its end.
  ShowRings(info ? info->RewardRarity : RewardAnimationInfo::DEFAULT_RARITY);
  if (Sprite* s = whiteImageSprite.Get()) Tweens().Scale(s->gameObject(), {1, 1, 1}, 0).ReplaceRunning(false);
  co_await WaitForSeconds(0.01f);
  if (Sprite* s = whiteImageSprite.Get()) {
    SetSpriteFrom(s, imageCollection, info ? info->imageName : std::string());
    // Must follow the swap, since the fit is worked out from the size of the picture now on the
    // sprite, not from the silhouette.
    if (useBorder) scale = FittedInBorder(*s, scale, shouldCrop);
    Tweens().Scale(s->gameObject(), scale, 0).ReplaceRunning(false);
    s->transform()->SetLocalScale(scale);
    CircleCropScript* crop = s->gameObject()->GetComponent<CircleCropScript>();
    if (shouldCrop && crop != nullptr) {
      crop->CropSprite();
    } else {
      // Clears the round cut explicitly, so a picture shown whole does not inherit one set earlier
      // on the same sprite.
      s->circleCrop = false;
    }
  }
  co_await WaitForSeconds(0.01f);
  RevealKit::Show(border, useBorder);
  if (useBacking) {
    // Avatar frames get the square backing and other kinds the round one. The one not chosen is
    // not touched and stays hidden as it was built.
    const bool square = info && info->rewardAnimationType == RewardAnimationType::AvatarFrame;
    platform::Handle<Sprite>& backing = square ? backgroundSquareSprite : backgroundCircleSprite;
    RevealKit::Show(backing, true);
    if (Sprite* b = backing.Get()) b->color = backingColor;
  }
  if (RichTextLabel* label = itemNameText.Get()) {
    RevealKit::SetText(label, info ? info->name : std::string());
    label->gameObject()->SetActive(true);
  }
  // Fires once the picture and the name are both up, and before the wait for the closing click
  // begins.
  RevealRewardDelegate.Invoke();
}

platform::Routine RewardPS::PlayBobbingAnimation() {
  // Does more than mark a state: Update starts its clock on this flag, and the click handler
  // refuses to set shouldEnd without it. The loop looks every 0.1 seconds, so the end may follow
  // the click by about that much.
  isBobbingUpAndDown = true;
  while (!shouldEnd) co_await WaitForSeconds(0.1f);
  isBobbingUpAndDown = false;
}

platform::Routine RewardPS::PlayEndFlash() {
  // The inward circles are not in this list because the reveal step has already hidden them.
  for (auto* part : {&backgroundGlowSprite, &outwardCircles, &outwardCircles2, &outwardCircles3,
                     &whiteImageSprite, &border, &backgroundCircleSprite,
                     &backgroundSquareSprite}) {
    RevealKit::Show(*part, false);
  }
  if (RichTextLabel* label = itemNameText.Get()) label->gameObject()->SetActive(false);
  RevealKit::Show(flashCircleSprite, true);
  // Tells listeners that the reward is off the screen while the flash still plays;
  // RewardPSEndedDelegate follows about 0.25 seconds later, from RunEnd.
  HideRewardPSEndedDelegate.Invoke();
  if (Sprite* f = flashCircleSprite.Get()) {
    f->transform()->SetLocalScale({0.3f, 0.3f, 1});
    Tweens().Scale(f->gameObject(), {30, 1.5f, 1}, 0.1f).ReplaceRunning(false);
  }
  co_await WaitForSeconds(0.1f);
  if (Sprite* f = flashCircleSprite.Get()) {
    // The flash first grew to 30 by 1.5; now it doubles in width while its height drops to 0.1,
    // which thins it into a streak.
    Tweens().Scale(f->gameObject(), {60, 0.1f, 1}, 0.1f).ReplaceRunning(false);
    Tweens().ColorTo(f->gameObject(), Color::White(), 0.1f).ReplaceRunning(false);
  }
  // Slightly longer than the 0.1 second tweens, so they can finish before the flash is hidden.
  co_await WaitForSeconds(0.15f);
  RevealKit::Show(flashCircleSprite, false);
  RunEnd();
}

// Static, so the builder can fill the handles of a new RewardPS from outside. The z values set the
// layers: glow at 0.5, rings at 0.4, backings at 0.2, the picture at 0, the border at -0.1, and
// the flash and name at -0.2.
void RewardPS::BuildParts(GameObject* root, RewardPS* ps) {
  using RevealKit::AddSprite;
  const Color clear{1, 1, 1, 0};
  ps->backgroundGlowSprite = AddSprite(root, "BackgroundGlow", {0, 0, 0.5f}, {2.7f, 2.7f}, "glow");
  ps->inwardCircles = AddSprite(root, "InwardCircles", {0, 0, 0.4f}, {2.0f, 2.0f}, "ring", clear);
  ps->outwardCircles = AddSprite(root, "OutwardCircles", {0, 0, 0.4f}, {2.2f, 2.2f}, "ring");
  ps->outwardCircles2 = AddSprite(root, "OutwardCircles2", {0, 0, 0.4f}, {2.2f, 2.2f}, "ring2");
  ps->outwardCircles3 = AddSprite(root, "OutwardCircles3", {0, 0, 0.4f}, {2.2f, 2.2f}, "ring3");
  ps->backgroundCircleSprite =
      AddSprite(root, "BackgroundCircle", {0, 0, 0.2f}, {kBackingDiameter, kBackingDiameter},
                "backingCircle");
  ps->backgroundSquareSprite =
      AddSprite(root, "BackgroundSquare", {0, 0, 0.2f}, {1.3f, 1.3f}, "backingSquare");
  ps->whiteImageSprite = AddSprite(root, "WhiteImage", {0, 0, 0}, {1.1f, 1.1f}, "circleSilhouette",
                                   {1, 1, 1, 0});
  // The won thing's picture is cut to a circle for the kinds shown in a round frame.
  if (platform::Sprite* white = ps->whiteImageSprite.Get()) {
    white->gameObject()->AddComponent<CircleCropScript>();
  }
  ps->border = AddSprite(root, "Border", {0, 0, -0.1f}, {1.45f, 1.45f}, "border");
  ps->flashCircleSprite = AddSprite(root, "FlashCircle", {0, 0, -0.2f}, {0.3f, 0.3f}, "flash");
  ps->itemNameText = RevealKit::AddText(root, "ItemNameText", {0, -1.05f, -0.2f}, {1.9f, 0.7f}, 0.2f);
  // Everything starts hidden, and the steps of the animation show each part when its turn comes.
  for (auto* part : {&ps->backgroundGlowSprite, &ps->inwardCircles, &ps->outwardCircles,
                     &ps->outwardCircles2, &ps->outwardCircles3, &ps->backgroundCircleSprite,
                     &ps->backgroundSquareSprite, &ps->whiteImageSprite, &ps->border,
                     &ps->flashCircleSprite}) {
    RevealKit::Show(*part, false);
  }
  RevealKit::Show(ps->itemNameText, false);
  // By index: default images, artifacts, equipment, pets, silhouettes and currencies, raid
  // cards, challenge variants, unlock pets, ingredients, monuments, quest and sticker and race
  // currencies, hero weapons and scrolls; each names its owner's art. Sets this build lacks
  // stay empty and leave the silhouette showing.
  ps->spriteCollections = {RevealKit::kCollection, "ArtifactCollection", "EquipmentCollection",
                           "PetCollection",        RevealKit::kCollection, "RaidCardCollection",
                           RevealKit::kCollection, "PetCollection",      "AlchemyCollection",
                           "ArtifactCollection",   "",                   "",
                           ""};
  // Written through its named index because the list above fills only 0 to 12 by position. The
  // index has to stay below kCollectionCount, or SetSpriteFrom would refuse it.
  ps->spriteCollections[kHeroUpgradeCollection] = HelperWeaponPanelScript::kScrollIconCollection;
}

namespace {

GameObject* BuildRewardPS(GameObject* parent) {
  // Declared before the component is added and alive until the return, so it spans both
  // AddComponent and BuildParts, where the handles are filled.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RewardPS", parent);
  auto* ps = root->AddComponent<RewardPS>();
  RewardPS::BuildParts(root, ps);
  return root;
}

// Runs during static initialisation, so the template is registered without any call from
// elsewhere, under the same path that TemplatePath returns by default.
const platform::TemplateRegistration kRewardPS(RewardPS::kPath, BuildRewardPS);

}  // namespace
