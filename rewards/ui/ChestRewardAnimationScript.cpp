/*
 * Plays the full-screen opening of a reward chest and runs the caller's reward callback while the
 * screen is white. The Start methods choose the pictures, store the callback in endChestAction and
 * launch a sequence, which times smaller routines for the move, lid, shake, beams and flash. A
 * mystery chest plays its own flash first and then hands the same callback to the normal sequence.
 * Both the flash and the skip button end in RunRewardCallback, which lets the reward through once.
 * The object destroys itself at the end, so callers must not hold on to it.
 */
#include "rewards/ui/ChestRewardAnimationScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "rewards/ui/RevealKit.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HudLayout.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Sprite;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

using RevealKit::Uniform;

// Does nothing when the sprite is gone or the collection could not be had, so the template's
// picture stays.
void SetFrameFrom(const platform::Handle<Sprite>& sprite, platform::SpriteCollection* set,
                  const std::string& frame) {
  if (Sprite* s = sprite.Get(); s && set) s->SetSprite(set, frame);
}

}  // namespace

void ChestRewardAnimationScript::Awake() {
  // The beams are hidden one by one as well as through their container, because LaserFlashChest
  // shows the container first and then lights them singly.
  for (auto& beam : flashBeams) RevealKit::Show(beam, false);
  if (platform::Button* b = skipButton.Get()) {
    skip_ = b->onClick.Connect([this] { PerformAnimationSkip(); });
  }
  // The caption of the reward screen's skip button, which follows this opening.
  RevealKit::SetText(skipButtonText,
                     LocalizationModel::GetLocalizedString("SKIP") + "<sprite name=fast_forward>");
}

void ChestRewardAnimationScript::OnDestroy() {
  skip_.Disconnect();
}

// Runs the reward at most once in the life of this object, whether the flash or a skip gets here
// first. The flag is never reset, so a second Start call on the same instance would play without
// paying out its callback.
void ChestRewardAnimationScript::RunRewardCallback() {
  if (callbackRan_) return;
  // The flag is set and the action moved to a local before the call, so an action that leads back
  // here returns at the top.
  callbackRan_ = true;
  Action action = std::move(endChestAction);
  endChestAction = nullptr;
  if (action) action();
}

void ChestRewardAnimationScript::DressLevel(int level) {
  struct Look {
    const char *top, *bottom, *topWhite, *bottomWhite, *interior;
  };
  // The row is the chest level: 0 wood, 1 silver, 2 gold. A null interior makes dress return early
  // and keeps the interior the chest already has.
  static const Look kLooks[] = {
      {"WoodChestTop", "WoodChestBot", "WoodChestTopWhite", "WoodChestBotWhite", nullptr},
      {"SilverChestTop", "SilverChestBot", "SilverChestTopWhite", "SilverChestBotWhite",
       "ChestMiddleSilver"},
      {"GoldChestTop", "GoldChestBot", "GoldChestTopWhite", "GoldChestBotWhite", nullptr},
  };
  // Any other level keeps the template's sprites.
  if (level < 0 || level > 2) return;
  const Look& look = kLooks[level];
  // The chests' pictures are in the shop's sheet: asked of the template's own sheet they were not
  // found, and every bought crate fell and opened as two brown boxes. A frame the sheet lacks
  // leaves the template's sprite; a picture shows in its own colours.
  platform::SpriteCollection* shop = platform::SpriteCollection::Get(kChestCollection);
  auto dress = [shop](const platform::Handle<Sprite>& sprite, const char* frame) {
    Sprite* s = sprite.Get();
    if (s == nullptr || frame == nullptr || shop == nullptr || !shop->HasFrame(frame)) return;
    s->SetSprite(shop, frame);
    // The template tints its plain shapes brown, which would colour the picture too. White removes
    // the tint, and the alpha is kept.
    s->color = {1, 1, 1, s->color.a};
  };
  dress(chestTop, look.top);
  dress(chestBottom, look.bottom);
  dress(topChestFlash, look.topWhite);
  dress(botChestFlash, look.bottomWhite);
  dress(chestInterior, look.interior);
}

void ChestRewardAnimationScript::StartNormalChestSequence(Action rewardCallback, int chestLevel,
                                                          bool moveDown) {
  // The pictures and the hidden overlays are settled before the sequence starts, so the chest is
  // first shown in its final look. In the mystery case this runs in the middle of the white flash.
  DressLevel(chestLevel);
  for (auto* overlay : {&topChestFlash, &midChestFlash, &botChestFlash}) {
    RevealKit::Show(*overlay, false);
  }
  endChestAction = std::move(rewardCallback);
  routines_.push_back(StartRoutine(NormalSequence(moveDown, openPosition)));
}

void ChestRewardAnimationScript::StartMysteryChestSequence(Action rewardCallback,
                                                           int normalChestLevel) {
  endChestAction = std::move(rewardCallback);
  routines_.push_back(StartRoutine(MysterySequence(normalChestLevel)));
}

// Takes its frames from the challenge collection by prefix: an id of "ChestA" asks for "ChestATop"
// with "Chest" in between, that is "ChestAChestTop". The interior frame is shared by all ids. An
// id without a branch below gets its frames but no adjustment of position or scale.
void ChestRewardAnimationScript::StartChallengeTournamentChestSequence(const std::string& chestId,
                                                                       Action rewardCallback) {
  platform::SpriteCollection* ct =
      platform::SpriteCollection::Get(std::string(CurrencySprites::kChallengeCollection));
  SetFrameFrom(chestTop, ct, chestId + "ChestTop");
  SetFrameFrom(chestBottom, ct, chestId + "ChestBot");
  SetFrameFrom(topChestFlash, ct, chestId + "ChestTopWhite");
  SetFrameFrom(botChestFlash, ct, chestId + "ChestBotWhite");
  SetFrameFrom(chestInterior, ct, "ChestMiddleCT");
  if (Sprite* top = chestTop.Get()) {
    Vector3 at = top->transform()->localPosition();
    top->transform()->SetLocalPosition({at.x, 1.43f, at.z});
  }
  Sprite* interior = chestInterior.Get();
  GameObject* main = chestMainObject.Get();
  if (chestId == "ChestA" && interior) {
    interior->transform()->SetLocalScale({0.88f, 0.72f, interior->transform()->localScale().z});
  } else if (chestId == "ChestB" && main) {
    Vector3 at = main->transform()->localPosition();
    // The drop is relative to the current position, so calling this twice on one instance would
    // lower the chest twice. ShakeNormalChest reads its home position later and therefore keeps
    // the shift.
    main->transform()->SetLocalPosition({at.x, at.y - 0.16f, at.z});
  } else if (chestId == "ChestC") {
    if (main) {
      Vector3 at = main->transform()->localPosition();
      main->transform()->SetLocalPosition({at.x, at.y - 0.08f, at.z});
    }
    if (interior) {
      Vector3 s = interior->transform()->localScale();
      interior->transform()->SetLocalScale({0.88f, s.y, s.z});
    }
  }
  for (auto* overlay : {&topChestFlash, &midChestFlash, &botChestFlash}) {
    RevealKit::Show(*overlay, false);
  }
  endChestAction = std::move(rewardCallback);
  routines_.push_back(StartRoutine(NormalSequence(false, openPosition)));
}

// Cuts the opening short and still delivers the reward. The routines are stopped first so that no
// later step plays on, and if the flash has already paid out, RunRewardCallback does nothing.
void ChestRewardAnimationScript::PerformAnimationSkip() {
  StopAllRoutines();
  routines_.clear();
  RunRewardCallback();
  GameObject::Destroy(gameObject());
}

// Times the whole opening. Without the move down, the shake runs from 0.25 to 1.0 seconds, the lid
// flies up at 0.5, the beams start at 1.0 and the flash at 1.35; the reward comes near 2.86 and
// the object goes at 3.35. Moving down first adds 0.35 to each.
platform::Routine ChestRewardAnimationScript::NormalSequence(bool moveDown, Vector3 lidTo) {
  RevealKit::Show(chestMainObject, true);
  RevealKit::Show(mysteryChest, false);
  if (moveDown) {
    routines_.push_back(StartRoutine(MoveChestDown(0.35f)));
    co_await WaitForSeconds(0.35f);
  }
  routines_.push_back(StartRoutine(OpenChestAnimation(0, lidTo)));
  co_await WaitForSeconds(0.25f);
  routines_.push_back(StartRoutine(ShakeNormalChest(0.75f)));
  co_await WaitForSeconds(0.75f);
  constexpr float F = 3.5f;
  routines_.push_back(StartRoutine(LaserFlashChest(2.45f)));
  co_await WaitForSeconds(0.1f * F);
  routines_.push_back(StartRoutine(FlashNormalChest(F, [this] { RunRewardCallback(); })));
  // This wait must outlast the time the flash needs to reach its callback, 0.43 * 3.5 = 1.505
  // seconds; a shorter one would destroy the chest before the reward is given.
  co_await WaitForSeconds(2);
  GameObject::Destroy(gameObject());
}

// Shows the mystery chest alone, drops it into place and flashes it. The switch to the normal
// chest comes 0.75 seconds into the flash, about 1.35 seconds after the start.
platform::Routine ChestRewardAnimationScript::MysterySequence(int level) {
  RevealKit::Show(chestMainObject, false);
  RevealKit::Show(mysteryChest, true);
  co_await WaitForSeconds(0.25f);
  routines_.push_back(StartRoutine(MoveChestDown(0.35f)));
  co_await WaitForSeconds(0.35f);
  RevealKit::Show(mysteryChestPS, false);
  routines_.push_back(StartRoutine(FlashMysteryChest(3, [this, level] {
    // The normal chest takes over under the white screen, with the same reward callback.
    Action reward = std::move(endChestAction);
    // The callback was moved out first because this call stores it in endChestAction again. No
    // move down is asked for, as the group both chests share is already in place.
    StartNormalChestSequence(std::move(reward), level, false);
  })));
  co_await WaitForSeconds(3);
}

platform::Routine ChestRewardAnimationScript::MoveChestDown(float T) {
  GameObject* group = chestGroup.Get();
  if (!group) co_return;
  Tweens().Scale(group, {1, 1, 1}, 0.15f * T).ReplaceRunning(false);
  co_await WaitForSeconds(0.15f * T);
  // The group is looked up again after each wait, since it may have been destroyed meanwhile.
  if ((group = chestGroup.Get()) == nullptr) co_return;
  const Vector3 self = transform()->position();
  GameObject* hud = HudLayout::Get().hud();
  // The height comes from the HUD object when there is one, while x and z stay those of this
  // object.
  const float y = hud ? hud->transform()->position().y : self.y;
  Tweens().Move(group, {self.x, y, self.z}, T).ReplaceRunning(false);
  Tweens().Scale(group, {0.75f, 0.75f, 0.75f}, 0.5f * T).ReplaceRunning(false);
  co_await WaitForSeconds(0.5f * T);
  if ((group = chestGroup.Get()) == nullptr) co_return;
  Tweens().Scale(group, {1, 1, 1}, 0.5f * T).ReplaceRunning(false);
  co_await WaitForSeconds(0.5f * T);
}

platform::Routine ChestRewardAnimationScript::OpenChestAnimation(float, Vector3 chestOpenPosition) {
  // This delay puts the lid's flight in the middle of the shake. The two don't clash: the lid
  // moves within the chest's main object, and the shake moves that object as a whole.
  co_await WaitForSeconds(0.5f);
  Sprite* top = chestTop.Get();
  Sprite* interior = chestInterior.Get();
  if (top) top->transform()->SetLocalPosition(closedPosition);
  // The interior is shrunk to nothing before it is shown below, so it grows out of the chest and
  // doesn't pop up at full size.
  if (interior) interior->transform()->SetLocalScale({0, 0, 0});
  if (top) {
    Tweens().MoveLocal(top->gameObject(), chestOpenPosition, 0.1f).ReplaceRunning(false);
    Tweens().Scale(top->gameObject(), {1, 0.7f, 1}, 0.1f).ReplaceRunning(false);
  }
  if (interior) Tweens().Scale(interior->gameObject(), {1, 1, 1}, 0.1f).ReplaceRunning(false);
  RevealKit::Show(chestInterior, true);
  RevealKit::Show(chestGlow, true);
  co_await WaitForSeconds(0.5f);
}

// Jolts the chest around its starting point for d seconds, by up to 0.1 in any direction, and then
// puts it back. Offsets are taken from home each frame, so they don't add up.
platform::Routine ChestRewardAnimationScript::ShakeNormalChest(float d) {
  GameObject* main = chestMainObject.Get();
  if (!main) co_return;
  const Vector3 home = main->transform()->localPosition();
  for (float t = 0; t < d; t += platform::Time::deltaTime()) {
    if ((main = chestMainObject.Get()) == nullptr) co_return;
    Vector3 p;
    // Draws from a cube until the point lies in the unit ball, which gives every direction the
    // same chance. Roughly half of the draws pass, so the loop is short.
    do {
      p = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1);
    main->transform()->SetLocalPosition({home.x + 0.1f * p.x, home.y + 0.1f * p.y,
                                         home.z + 0.1f * p.z});
    co_await platform::NextFrame{};
  }
  if ((main = chestMainObject.Get()) != nullptr) main->transform()->SetLocalPosition(home);
}

platform::Routine ChestRewardAnimationScript::LaserFlashChest(float d) {
  RevealKit::Show(flashStripContainer, true);
  std::vector<platform::Handle<GameObject>> left = flashBeams;
  const int count = static_cast<int>(flashBeams.size());
  // Leaves before the division below when there are no beams.
  if (count == 0) co_return;
  const float m = d / static_cast<float>(count);
  for (int round = 0; round < count && !left.empty(); ++round) {
    const int pick = ZVTool::RandomIndex(static_cast<int>(left.size()));
    const float s = Uniform(0.5f * m, m);
    if (GameObject* beam = left[pick].Get()) {
      beam->SetActive(true);
      const Vector3 scale = beam->transform()->localScale();
      // Starting from zero width makes the beam shoot outwards. The tween scales the beam and not
      // the strip inside it, so a factor of 2 stretches the strip's 3 units to 6.
      beam->transform()->SetLocalScale({0, scale.y, 1});
      Tweens().Scale(beam, {Uniform(1.5f, 2.2f), 1, 1}, s).ReplaceRunning(false);
    }
    left.erase(left.begin() + pick);
    co_await WaitForSeconds(s * Uniform(0.5f, 0.75f));
  }
}

// Whitens the chest, then the screen, swaps under the white and fades out again. For d = 3.5 the
// overlays ramp for 1.4 seconds, the screen starts at 0.28 and ramps for 1.225, and the swap comes
// at 1.505, when both ramps have run their length.
platform::Routine ChestRewardAnimationScript::FlashNormalChest(float d, Action callback) {
  for (auto* overlay : {&topChestFlash, &midChestFlash, &botChestFlash}) {
    routines_.push_back(StartRoutine(ChangeAlpha(*overlay, 1, 0.4f * d, 0)));
  }
  co_await WaitForSeconds(0.08f * d);
  routines_.push_back(StartRoutine(ChangeAlpha(flashSprite, 1, 0.35f * d, 0)));
  co_await WaitForSeconds(0.35f * d);
  // The chest and beams are hidden before the callback, so whatever the reward brings up appears
  // without them when the white clears.
  RevealKit::Show(chestMainObject, false);
  RevealKit::Show(flashStripContainer, false);
  if (callback) callback();
  routines_.push_back(StartRoutine(ChangeAlpha(flashSprite, 0, 0.25f * d, 1)));
  RevealKit::Show(chestGlow, false);
}

platform::Routine ChestRewardAnimationScript::FlashMysteryChest(float T, Action callback) {
  routines_.push_back(StartRoutine(ChangeAlpha(mysteryChestFlash, 1, 0.5f * T, 0)));
  co_await WaitForSeconds(0.1f * T);
  routines_.push_back(StartRoutine(ChangeAlpha(flashSprite, 1, 0.15f * T, 0)));
  co_await WaitForSeconds(0.15f * T);
  if (callback) callback();
  RevealKit::Show(mysteryChest, false);
  RevealKit::Show(mysteryChestFlash, false);
  // This fade lasts 1.05 seconds for T = 3. The normal chest started by the callback touches
  // flashSprite about 1.63 seconds after it begins, so the two don't write the same alpha at once.
  routines_.push_back(StartRoutine(ChangeAlpha(flashSprite, 0, 0.35f * T, 1)));
  co_await WaitForSeconds(0.35f * T);
}

platform::Routine ChestRewardAnimationScript::ChangeAlpha(platform::Handle<Sprite> sprite,
                                                          float to, float d, float from) {
  Sprite* s = sprite.Get();
  if (!s) co_return;
  // The sprite is activated once, at the start. A caller that hides it while the ramp still runs,
  // as FlashMysteryChest does, is therefore not overruled.
  s->gameObject()->SetActive(true);
  s->color = {1, 1, 1, from};
  // The alpha closes in on the target by a growing share of what is left; it ends near it.
  for (float elapsed = 0; elapsed < d; elapsed += platform::Time::deltaTime()) {
    if ((s = sprite.Get()) == nullptr) co_return;
    // The share is elapsed / d of the remaining gap. In the first frame it is 0, so the start
    // value is shown; halfway through, each frame closes half of what is left.
    s->color.a += std::clamp(elapsed / d, 0.0f, 1.0f) * (to - s->color.a);
    co_await platform::NextFrame{};
  }
}

// Puts the chest under the HUD when no parent is given, and returns null when the template can't
// be made, so callers must check. The parent's layer is copied to every child, since the template
// doesn't know where it will hang.
ChestRewardAnimationScript* ChestRewardAnimationScript::Create(GameObject* parent) {
  if (!parent) parent = HudLayout::Get().hud();
  GameObject* root = platform::Templates::Instantiate(kPath, parent);
  if (!root) return nullptr;
  if (parent) ZVTool::SetLayerRecursively(root, parent->layer());
  return root->GetComponent<ChestRewardAnimationScript>();
}

GameObject* ChestRewardAnimationScript::Build(GameObject* parent) {
  // Awake reads the beams, the skip button and its text, and Dress fills these after AddComponent,
  // so Awake has to wait until the scope ends.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ChestRewardAnimation", parent);
  Dress(root, root->AddComponent<ChestRewardAnimationScript>());
  return root;
}

void ChestRewardAnimationScript::Dress(GameObject* root, ChestRewardAnimationScript* chest) {
  using RevealKit::AddSprite;
  root->transform()->SetLocalScale({PanelTemplates::kHudScale, PanelTemplates::kHudScale, 1});
  // The dim takes every touch while the chest plays: a finger through it caught a fairy and
  // opened its offer under the chest.
  platform::Sprite* dim =
      RevealKit::AddSprite(root, "Dim", {0, 0, 1}, {20, 20}, "darkScreen", {0, 0, 0, 0.7f});
  dim->gameObject()->AddComponent<platform::BoxCollider2D>()->size = {20, 20};
  dim->gameObject()->AddComponent<platform::Button>()->hitSize = {20, 20};
  // The flash lies at z -2, over the chest, and the skip button at -2.5, over the flash, so the
  // button isn't covered when the screen turns white.
  chest->flashSprite = AddSprite(root, "Flash", {0, 0, -2}, {20, 20}, "darkScreen", {1, 1, 1, 0});
  RevealKit::Show(chest->flashSprite, false);
  // Two levels keep the movements apart: MoveChestDown moves this group, with either chest in it,
  // and ShakeNormalChest moves only the main object inside.
  GameObject* group = RevealKit::Child(root, "ChestGroup", {0, 1.5f, 0});
  chest->chestGroup = group;
  GameObject* main = RevealKit::Child(group, "ChestMain", {0, 0, 0});
  chest->chestMainObject = main;
  chest->chestGlow = AddSprite(main, "Glow", {0, 0.9f, 0.3f}, {3, 3}, "glow", {1, 0.9f, 0.5f, 1});
  chest->chestInterior = AddSprite(main, "Interior", {0, 0.6f, 0.2f}, {1.6f, 0.5f}, "backingCircle",
                                   {1, 0.95f, 0.6f, 1});
  chest->chestBottom = AddSprite(main, "Bottom", {0, 0, 0}, {2.0f, 1.2f}, "backingSquare",
                                 {0.55f, 0.34f, 0.16f, 1});
  chest->chestTop = AddSprite(main, "Top", chest->closedPosition, {2.1f, 0.8f}, "backingSquare",
                              {0.68f, 0.42f, 0.2f, 1});
  // The white overlays repeat the sizes of the parts they cover and share their parent, so they
  // shake with the chest and vanish with it.
  chest->botChestFlash = AddSprite(main, "BottomWhite", {0, 0, -0.7f}, {2.0f, 1.2f}, "backingSquare");
  chest->midChestFlash = AddSprite(main, "MiddleWhite", {0, 0.6f, -0.7f}, {1.6f, 0.5f}, "backingCircle");
  chest->topChestFlash = AddSprite(main, "TopWhite", {0, 1.06f, -0.7f}, {2.1f, 0.8f}, "backingSquare");
  RevealKit::Show(chest->chestGlow, false);
  RevealKit::Show(chest->chestInterior, false);
  chest->mysteryChest = AddSprite(group, "Mystery", {0, 0.4f, 0}, {2.0f, 2.0f}, "backingSquare",
                                  {0.45f, 0.25f, 0.7f, 1});
  chest->mysteryChestFlash = AddSprite(group, "MysteryWhite", {0, 0.4f, -0.1f}, {2.0f, 2.0f},
                                       "backingSquare", {1, 1, 1, 0});
  chest->mysteryChestPS = RevealKit::Child(group, "MysteryPS", {0, 0.4f, 0});
  GameObject* strips = RevealKit::Child(group, "FlashStrips", {0, 0.8f, 0.4f});
  chest->flashStripContainer = strips;
  for (int i = 0; i < 6; ++i) {
    GameObject* beam = RevealKit::Child(strips, "Beam" + std::to_string(i), {0, 0, 0});
    // Six steps of 30 degrees, from 0 to 150, turn the beams apart around a common centre.
    beam->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i) * 30.0f});
    AddSprite(beam, "Strip", {0, 0, 0}, {3, 0.18f}, "backingSquare", {1, 1, 0.8f, 0.85f});
    chest->flashBeams.emplace_back(beam);
  }
  RevealKit::Show(chest->flashStripContainer, false);
  GameObject* skip = RevealKit::Child(root, "SkipButton", {1.85f, -4.35f, -2.5f});
  AddSprite(skip, "Back", {0, 0, 0}, {1.6f, 0.55f}, "skipButton");
  skip->AddComponent<platform::BoxCollider2D>()->size = {1.6f, 0.55f};
  auto* button = skip->AddComponent<platform::Button>();
  button->hitSize = {1.6f, 0.55f};
  // Awake connects the click through this handle; left empty, the button would show but skip
  // nothing.
  chest->skipButton = button;
  chest->skipButtonText = RevealKit::AddText(skip, "Text", {0, 0, -0.1f}, {1.5f, 0.5f}, 0.22f);
}

namespace {
const platform::TemplateRegistration kChest(ChestRewardAnimationScript::kPath,
                                            ChestRewardAnimationScript::Build);
}  // namespace
