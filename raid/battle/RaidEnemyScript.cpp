/*
 * Builds the tappable figure of a lord from a fixed table and keeps it in step with a fight.
 * Create makes one button per table row and then the spawn points, which read the buttons'
 * positions; CreateForFight adds the body sprite and subscribes to the fight's events. From then
 * on two paths drive it: Update polls the fight for the current lord and for which parts can be
 * hit, while the events trigger shakes, bars, broken armour and the death animation. Both work
 * through the same list of buttons and the same body handle.
 */
#include "raid/battle/RaidEnemyScript.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/input/TouchController.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/EnumNames.h"
#include "ui/ZVToolTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "raid/fight/RaidFight.h"
#include "platform/core/Time.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "ui/OptionsController.h"

namespace {

// One row of the table: the part a button stands for, its local position, and the width and height
// of its touch box.
struct ButtonLayout {
  RaidEnemyPart part;
  float x, y, z, w, h;
};

// The lord's body positions in its own units, about 3 wide and 5 tall, feet at -2. Small parts
// in front (lower z) are asked first, so a finger wins over the hand around it.
constexpr std::array<ButtonLayout, 23> kLayout = {{
    {RaidEnemyPart::SkeletonEyeRight, 0.2f, 2.1f, -0.3f, 0.2f, 0.2f},
    {RaidEnemyPart::SkeletonEyeLeft, -0.2f, 2.1f, -0.3f, 0.2f, 0.2f},
    {RaidEnemyPart::SkeletonHead, 0.0f, 2.0f, 0.0f, 1.0f, 0.9f},
    {RaidEnemyPart::SkeletonChestUpper, 0.0f, 1.05f, 0.0f, 1.4f, 0.9f},
    {RaidEnemyPart::SkeletonChestLower, 0.0f, 0.25f, 0.0f, 1.2f, 0.7f},
    {RaidEnemyPart::SkeletonLegUpperRight, 0.4f, -0.55f, 0.0f, 0.5f, 0.8f},
    {RaidEnemyPart::SkeletonLegLowerRight, 0.45f, -1.5f, 0.0f, 0.45f, 1.0f},
    {RaidEnemyPart::SkeletonLegLowerLeft, -0.45f, -1.5f, 0.0f, 0.45f, 1.0f},
    {RaidEnemyPart::SkeletonLegUpperLeft, -0.4f, -0.55f, 0.0f, 0.5f, 0.8f},
    {RaidEnemyPart::SkeletonArmUpperRight, 0.95f, 1.15f, 0.0f, 0.45f, 0.7f},
    {RaidEnemyPart::SkeletonArmLowerRight, 1.2f, 0.45f, 0.0f, 0.4f, 0.7f},
    {RaidEnemyPart::SkeletonArmUpperLeft, -0.95f, 1.15f, 0.0f, 0.45f, 0.7f},
    {RaidEnemyPart::SkeletonArmLowerLeft, -1.2f, 0.45f, 0.0f, 0.4f, 0.7f},
    {RaidEnemyPart::SkeletonHandRight, 1.35f, -0.15f, -0.1f, 0.5f, 0.45f},
    {RaidEnemyPart::SkeletonHandLeft, -1.35f, -0.15f, -0.1f, 0.5f, 0.45f},
    {RaidEnemyPart::SkeletonFinger1Right, 1.25f, -0.5f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFinger2Right, 1.4f, -0.52f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFinger3Right, 1.55f, -0.5f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFingerThumbRight, 1.1f, -0.3f, -0.2f, 0.12f, 0.2f},
    {RaidEnemyPart::SkeletonFinger1Left, -1.25f, -0.5f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFinger2Left, -1.4f, -0.52f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFinger3Left, -1.55f, -0.5f, -0.2f, 0.12f, 0.25f},
    {RaidEnemyPart::SkeletonFingerThumbLeft, -1.1f, -0.3f, -0.2f, 0.12f, 0.2f},
}};

// The aiming zones' effects stand over the middle of the zone's part, a little in front of the
// overlay.
constexpr float kTargetSpawnDepth = -0.5f;
// The zones that get a spawn point. None is left out, so TargetSpawnPoint returns null for it.
constexpr RaidEnemyTargetPart kTargetZones[] = {
    RaidEnemyTargetPart::Head,     RaidEnemyTargetPart::Chest,       RaidEnemyTargetPart::RightArm,
    RaidEnemyTargetPart::LeftArm,  RaidEnemyTargetPart::RightLeg,    RaidEnemyTargetPart::LeftLeg,
    RaidEnemyTargetPart::RightFinger, RaidEnemyTargetPart::LeftFinger};

// Where the lord stands in the fight: the upper middle of the portrait screen.
constexpr platform::Vector3 kFightPosition{0.0f, 0.6f, 0.0f};

}  // namespace

RaidEnemyScript* RaidEnemyScript::Create(platform::GameObject& parent) {
  platform::GameObject* object = platform::GameObject::Create("RaidEnemy", &parent);
  auto* script = object->AddComponent<RaidEnemyScript>();
  // The bars stand on the eight aiming positions, the ones whose layers have health; the eyes,
  // fingers and lower limbs would only show empty bars over the figure.
  for (const ButtonLayout& b : kLayout) {
    // The last argument gives a health bar only to parts that map to an aiming zone; the others
    // get a button that takes touches but shows no bar.
    script->AddButton(b.part, {b.x, b.y, b.z}, {b.w, b.h},
                      ::GetTargetPart(b.part) != RaidEnemyTargetPart::None);
  }
  // Has to follow the loop, since each spawn point copies the position of a finished button.
  script->AddTargetSpawnPoints();
  return script;
}

// A spawn point per zone over the zone's part (the one the zone's buttons are keyed by).
void RaidEnemyScript::AddTargetSpawnPoints() {
  for (RaidEnemyTargetPart zone : kTargetZones) {
    const RaidEnemyPartButton* button = Button(::GetSkeletonPartFromTargetPart(zone));
    // A zone whose part has no button is skipped and simply has no entry in the map.
    if (!button) continue;
    platform::Vector3 at = button->transform()->localPosition();
    // Only the depth changes. A zone standing on SkeletonHead takes that row's (0, 2, 0) and ends
    // at (0, 2, -0.5), in front of the frontmost buttons at -0.3.
    at.z = kTargetSpawnDepth;
    platform::GameObject* point =
        platform::GameObject::Create("TargetSpawn" + std::string(EnumName(zone)), gameObject());
    point->transform()->SetLocalPosition(at);
    globalTargetSpawnMap.push_back({zone, platform::Handle<platform::GameObject>(point)});
  }
  for (const TargetSpawnMap& entry : globalTargetSpawnMap) targetSpawnPos[entry.target] = entry.spawnPos;
}

platform::Transform* RaidEnemyScript::TargetSpawnPoint(RaidEnemyTargetPart target) const {
  // Uses find because operator[] would insert an empty entry and is not available in a const
  // method. Null therefore means either that the zone has no entry or that its handle no longer
  // yields an object.
  const auto it = targetSpawnPos.find(target);
  platform::GameObject* point = it == targetSpawnPos.end() ? nullptr : it->second.Get();
  return point ? point->transform() : nullptr;
}

// Builds the same overlay as Create and ties it to one fight. The fight must be set before Update
// can follow it; an overlay made by Create alone has none and is left to its owner to bind and
// enable.
RaidEnemyScript* RaidEnemyScript::CreateForFight(RaidFight& fight) {
  RaidEnemyScript* script = Create(*fight.gameObject());
  script->transform()->SetLocalPosition(kFightPosition);
  script->clanDungeonRef = &fight;
  script->monsterLWF = DungeonMonsterLWFSprite::Create(*fight.gameObject(), *script);
  for (RaidEnemyPartButton* button : script->partButtons) button->clanDungeonScript = &fight;
  // The handlers capture a plain pointer to this overlay. Their connections are kept in
  // connections_ so that OnDestroy can drop them before the pointer goes stale.
  script->connections_.push_back(
      fight.GorakPartDamagedEvent.Connect([script](RaidEnemyPart part) { script->OnPartDamaged(part); }));
  script->connections_.push_back(
      fight.GorakPartMomentOfDestructionEvent.Connect([script](RaidEnemyPart part) { script->OnPartDestroyed(part); }));
  script->connections_.push_back(fight.GorakLordMomentOfDefeatEvent.Connect([script] { script->OnLordDefeated(); }));
  // The next lord may take the beaten one's place in memory: its body is drawn afresh.
  script->connections_.push_back(fight.GorakLordChangedDelegate.Connect([script](GorakLordInfo& lord) {
    if (DungeonMonsterLWFSprite* body = script->monsterLWF.Get()) body->Init(&lord, true);
  }));
  return script;
}

void RaidEnemyScript::AddButton(RaidEnemyPart part, platform::Vector3 position,
                                platform::Vector2 size, bool withHealthBar) {
  platform::GameObject* object = platform::GameObject::Create(std::string(EnumName(part)), gameObject());
  object->transform()->SetLocalPosition(position);
  auto* button = object->AddComponent<RaidEnemyPartButton>();
  button->Build(part, size, withHealthBar);
  // The list keeps every button in table order, for loops over all of them; the map serves lookups
  // by part.
  partButtons.push_back(button);
  partButtonDict[part] = button;  // a later button of the same part replaces the earlier
}

void RaidEnemyScript::Init(bool isHUD) {
  if (isHUD) ZVTool::SetLayer(gameObject(), "HUD", true);
}

void RaidEnemyScript::Start() {
  // Either controller may be absent. A null event is then passed on to the buttons in its place.
  PlayerController* player = PlayerController::instance();
  TouchController* touch = TouchController::instance();
  RegisterTouchHandlers(player ? &player->PlayerTapDelegate : nullptr, touch ? &touch->SwipeAttackedDelegate : nullptr);
}

void RaidEnemyScript::RegisterTouchHandlers(platform::Event<platform::Vector3>* taps,
                                            platform::Event<platform::Vector3>* swipes) {
  // The first call wins, even one made with null events. A caller that wants other events than the
  // controllers' must therefore call this before Start does.
  if (registered_) return;
  registered_ = true;
  // Sorts a copy, so partButtons keeps its table order.
  std::vector<RaidEnemyPartButton*> ordered = partButtons;
  // Registration order decides which button hears a touch first: eyes at -0.3, then fingers at
  // -0.2, hands at -0.1, and the rest at 0. The sort is stable, so buttons at equal depth keep the
  // order of the table.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const RaidEnemyPartButton* a, const RaidEnemyPartButton* b) { return a->GetZPos() < b->GetZPos(); });
  for (RaidEnemyPartButton* button : ordered) button->RegisterTouchHandlers(taps, swipes);
}

void RaidEnemyScript::Update() {
  sinceLastHit_ += platform::Time::deltaTime();
  FollowFight();
}

// A new lord is bound when the fight shows it; its missing and broken parts take no taps.
void RaidEnemyScript::FollowFight() {
  // An overlay without a fight, or one whose fight is no longer the current one, is left as it is.
  if (!clanDungeonRef || RaidFight::Current() != clanDungeonRef) return;
  const GorakLordInfo* lord = clanDungeonRef->GorakLord();
  // Compares addresses, so the buttons are bound once per change and not every frame. A change to
  // null counts too and unbinds them.
  if (lord != boundLord_) {
    SetGorakLord(lord);
    if (DungeonMonsterLWFSprite* body = monsterLWF.Get()) body->Init(lord, true);
  }
  const bool attackable = clanDungeonRef->IsMonsterAttackable();
  for (RaidEnemyPartButton* button : partButtons) {
    const RaidEnemyPartInfo* part = lord ? lord->FindPart(button->part) : nullptr;
    // A button is live only if the fight allows attacks, the lord has that part and the part is
    // not defeated. With no lord, part is null and every button goes off.
    const bool live = attackable && part && part->State != RaidEnemyPartState::Defeated;
    // Toggles only on a difference, so a steady state costs no calls from frame to frame.
    if (button->IsButtonEnabled() != live) button->ToggleButton(live);
  }
}

// Without this, a later event of the fight would call into a destroyed overlay.
void RaidEnemyScript::OnDestroy() { connections_.clear(); }

// Accepts null to unbind. The lord is not owned here; the pointer is also what FollowFight
// compares against to notice a change.
void RaidEnemyScript::SetGorakLord(const GorakLordInfo* gorakLordInfo) {
  boundLord_ = gorakLordInfo;
  for (RaidEnemyPartButton* button : partButtons) button->SetGorakLord(gorakLordInfo);
}

RaidEnemyPartButton* RaidEnemyScript::Button(RaidEnemyPart part) const {
  const auto it = partButtonDict.find(part);
  return it == partButtonDict.end() ? nullptr : it->second;
}

// While the overlay follows the current fight, this lasts only until the next Update, which sets
// each button from the state of its part.
void RaidEnemyScript::EnableButtons(bool isEnabled) {
  for (RaidEnemyPartButton* button : partButtons) button->ToggleButton(isEnabled);
}

void RaidEnemyScript::ToggleHealthBar(RaidEnemyPart part, bool isEnabled, bool shouldFade, bool showZeroHealth) {
  // A part without a button is ignored.
  if (RaidEnemyPartButton* button = Button(part)) button->SetHealthBarActive(isEnabled, shouldFade, showZeroHealth);
}

void RaidEnemyScript::ToggleEnchantedArmor(RaidEnemyPart part, bool isEnabled) {
  if (RaidEnemyPartButton* button = Button(part)) button->ToggleEnchantedArmor(isEnabled);
}

void RaidEnemyScript::SetHealthBarsActive(bool isActive, bool showZeroHealth) {
  // Passes no fade, so bars switched on this way do not start the countdown that hides them.
  for (RaidEnemyPartButton* button : partButtons) button->SetHealthBarActive(isActive, false, showZeroHealth);
}

void RaidEnemyScript::DisableHealthBars() {
  for (RaidEnemyPartButton* button : partButtons) button->DisableHealthBar();
}

void RaidEnemyScript::ToggleHealthBars(bool shouldFade) {
  for (RaidEnemyPartButton* button : partButtons) button->ToggleHealthBar(shouldFade);
}

// Buttons stand for a position's innermost part: a hit on any layer shows that position's bar.
void RaidEnemyScript::OnPartDamaged(RaidEnemyPart part) {
  // Comes before the option check, so the body still shakes for players who have turned the health
  // bars off.
  PlayMonsterAttackedAnimation();
  const OptionsController* options = OptionsController::instance();
  if (options && options->raidHealthBarsOff) return;
  const GorakLordInfo* lord = clanDungeonRef ? clanDungeonRef->GorakLord() : nullptr;
  const RaidEnemyPartInfo* inner = lord ? lord->GetInnermostPart(part) : nullptr;
  // A hit on an armour layer is turned into the innermost part of that position, because the
  // buttons are keyed by it. If the lord has no such part, the hit part itself is tried. The bar
  // comes up only while its layer has health left, and then fades.
  ToggleHealthBar(inner ? inner->Part : part, true, true, false);
}

void RaidEnemyScript::OnPartDestroyed(RaidEnemyPart part) {
  const GorakLordInfo* lord = clanDungeonRef ? clanDungeonRef->GorakLord() : nullptr;
  const RaidEnemyPartInfo* inner = lord ? lord->GetInnermostPart(part) : nullptr;
  RaidEnemyPartButton* button = Button(inner ? inner->Part : part);
  // The body is updated before the button check below, so a broken part without a button still
  // changes the picture.
  if (DungeonMonsterLWFSprite* body = monsterLWF.Get(); body && lord) {
    // A lord that hides its eyes under its helmet shows them once the helmet breaks.
    if (part == RaidEnemyPart::ArmorHead && lord->HideEyesUnderArmor()) {
      body->Init(lord, false);
    } else if (const RaidEnemyPartInfo* broken = lord->FindPart(part)) {
      // The linked parts of the broken one are erased together with it, in a single call.
      std::vector<RaidEnemyPart> parts{part};
      parts.insert(parts.end(), broken->linkedParts.begin(), broken->linkedParts.end());
      body->EraseTextures(parts);
    }
  }
  if (!button || !lord) return;
  // With this layer gone, the outermost one still found decides the look: the enchanted effect
  // stays on only if that is enchanted armour, and goes off when no layer is left.
  const RaidEnemyPartInfo* outer = lord->GetOutermostPart(button->part, true);
  button->ToggleEnchantedArmor(outer && outer->PartType == RaidEnemyPartType::Armor && outer->IsEnchanted);
}

void RaidEnemyScript::OnLordDefeated() {
  SetHealthBarsActive(false, false);
  if (DungeonMonsterLWFSprite* body = monsterLWF.Get()) {
    // Empties the queue first, since an Idle left over from the last hit would otherwise follow
    // the death animation.
    body->ClearQueue();
    body->PlayAnimation(DungeonMonsterAnimations::Death, false);
  }
}

void RaidEnemyScript::PlayMonsterAttackedAnimation() {
  DungeonMonsterLWFSprite* body = monsterLWF.Get();
  // The timer starts at the cooldown, so the very first hit shakes at once. With hits every 0.05
  // seconds and a cooldown of 0.06, the first plays, the second is skipped and the third plays.
  if (!body || sinceLastHit_ < gorakHitAnimationCooldown) return;
  // A late hit must not pull a dying body out of its death animation.
  if (body->currentAnimation() == DungeonMonsterAnimations::Death) return;
  // Reset only when a shake really plays, so skipped hits do not prolong the cooldown.
  sinceLastHit_ = 0;
  // The shakes take turns; the fight's own random numbers stay the fight's.
  lastHit_ = (lastHit_ + 1) % 3;
  body->ClearQueue();
  // lastHit_ starts at -1 and steps through 0, 1, 2 and back to 0, and is added to Hit1. This
  // needs the three hit animations to have consecutive enum values starting at Hit1.
  body->PlayAnimation(static_cast<DungeonMonsterAnimations>(static_cast<int>(DungeonMonsterAnimations::Hit1) + lastHit_),
                      false);
  // Queued after the clear, which would otherwise drop it, so the body returns to Idle once the
  // shake ends.
  body->QueueAnimation(DungeonMonsterAnimations::Idle, true);
}
