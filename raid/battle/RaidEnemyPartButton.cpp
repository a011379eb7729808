/*
 * Turns taps and swipes on one body position into hits on the lord, and drives that position's
 * health bar and enchanted glow. A touch goes from the connected events to TouchHandler, which
 * tests it against the box, then to OnAttack, which picks the outermost part and passes it to the
 * fight. Build has to run first: without its collider the button counts as disabled. Hits also
 * need clanDungeonScript, which is not set here. Health bar calls are forwarded, and do nothing on
 * a button built without a bar.
 */
#include "raid/battle/RaidEnemyPartButton.h"

#include <cmath>
#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "raid/fight/RaidFight.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"

// The edges count as inside: a box centred at x = 2 and 3 wide takes 0.5 to 3.5. Depth has a fixed
// tolerance of 0.5 either way, as size has no z.
bool RaidPartBounds::Contains(const platform::Vector3& point) const {
  return std::fabs(point.x - center.x) <= size.x / 2 && std::fabs(point.y - center.y) <= size.y / 2 &&
         std::fabs(point.z - center.z) <= 0.5f;
}

// Each call adds another collider and new child objects, so a button is built once.
void RaidEnemyPartButton::Build(RaidEnemyPart buttonPart, platform::Vector2 size,
                                bool withHealthBar) {
  part = buttonPart;
  boxCollider = gameObject()->AddComponent<platform::BoxCollider2D>();
  boxCollider->size = size;
  spriteSize = size;
  spriteBounds = platform::GameObject::Create("SpriteBounds", gameObject());
  if (withHealthBar) {
    platform::GameObject* bar = platform::GameObject::Create("PartHealthBar", gameObject());
    // Sits 0.1 above the top edge of the box: for a height of 2, at 2 / 2 + 0.1 = 1.1.
    bar->transform()->SetLocalPosition({0, size.y / 2 + 0.1f, -0.05f});
    healthBar = bar->AddComponent<RaidEnemyPartHealthBar>();
    healthBar->part = part;
  }
  enchantedArmor = platform::GameObject::Create("EnchantedArmor", gameObject());
  enchantedArmor->AddComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get("RaidFightCollection"),
                                                             "RaidEnchantedArmorGlow");
  // Hidden until SetGorakLord finds enchanted armour outermost.
  enchantedArmor->SetActive(false);
}

// The connected lambdas hold this, so they must be cut before the button goes, as the events may
// live longer.
void RaidEnemyPartButton::OnDestroy() { DeregisterTouchHandlers(); }

// Drops earlier connections first, so registering twice does not handle a touch twice. Either
// event may be null, and a swipe point is treated just like a tap.
void RaidEnemyPartButton::RegisterTouchHandlers(platform::Event<platform::Vector3>* taps,
                                                platform::Event<platform::Vector3>* swipes) {
  DeregisterTouchHandlers();
  if (taps) tapConnection_ = taps->Connect([this](platform::Vector3 p) { TouchHandler(p); });
  if (swipes) swipeConnection_ = swipes->Connect([this](platform::Vector3 p) { TouchHandler(p); });
}

void RaidEnemyPartButton::DeregisterTouchHandlers() {
  tapConnection_.Disconnect();
  swipeConnection_.Disconnect();
}

void RaidEnemyPartButton::TouchHandler(platform::Vector3 position) {
  if (!IsButtonEnabled() || !gameObject()->activeInHierarchy()) return;
  // Only x and y count: the touch takes the box's own depth.
  position.z = GetZPos();
  if (!GetBounds().Contains(position)) return;
  // A touch inside the box is dropped when the fight reports its input as handled.
  if (clanDungeonScript && !clanDungeonScript->InputHandled()) OnAttack(position);
}

// Skips the enabled, box and input checks, which TouchHandler makes; a direct caller has to make
// its own. With no lord, or no outer part found, the hit goes to the button's own part.
void RaidEnemyPartButton::OnAttack(platform::Vector3 position) {
  if (!clanDungeonScript) return;
  const GorakLordInfo* lord = clanDungeonScript->GorakLord();
  const RaidEnemyPartInfo* outer = lord ? lord->GetOutermostPart(part, true) : nullptr;
  clanDungeonScript->OnPlayerTappedMonsterPart({position.x, position.y}, outer ? outer->Part : part);
}

float RaidEnemyPartButton::GetZPos() const { return transform()->position().z; }

// Scales the collider's size to world units. A mirrored lord has a negative scale, and without
// fabs its box would have a negative size that contains no point: size 2 at scale -1.5 gives 3.
RaidPartBounds RaidEnemyPartButton::GetBounds() const {
  const platform::Vector3 scale = transform()->lossyScale();
  const platform::Vector2 size = boxCollider ? boxCollider->size : platform::Vector2{0, 0};
  return {transform()->position(), {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)}};
}

// Centred on the sprite object, but scaled by the button's own transform; before Build it falls
// back to the button's position.
RaidPartBounds RaidEnemyPartButton::GetSpriteBounds() const {
  const platform::Vector3 scale = transform()->lossyScale();
  return {spriteBounds ? spriteBounds->transform()->position() : transform()->position(),
          {spriteSize.x * std::fabs(scale.x), spriteSize.y * std::fabs(scale.y)}};
}

// The collider's enabled state is the only record of whether the button is on, and IsButtonEnabled
// reads it back.
void RaidEnemyPartButton::ToggleButton(bool isEnabled) {
  if (boxCollider) boxCollider->SetEnabled(isEnabled);
}

bool RaidEnemyPartButton::IsButtonEnabled() const { return boxCollider && boxCollider->enabled(); }

void RaidEnemyPartButton::ToggleHealthBar(bool shouldFade) {
  if (healthBar) healthBar->Toggle(shouldFade);
}

void RaidEnemyPartButton::SetHealthBarActive(bool isActive, bool shouldFade, bool showZeroHealth) {
  if (healthBar) healthBar->SetActive(isActive, shouldFade, showZeroHealth);
}

void RaidEnemyPartButton::ToggleHighlight(bool isEnabled) {
  if (healthBar) healthBar->ToggleHighlight(isEnabled);
}

void RaidEnemyPartButton::DisableHealthBar() {
  if (healthBar) healthBar->DisableHealthBar();
}

void RaidEnemyPartButton::InitDebuffList(const std::vector<RaidSkillScript*>& equippedSkills) {
  if (healthBar) healthBar->SetDebuffList(equippedSkills);
}

void RaidEnemyPartButton::ClearDebuffList() {
  if (healthBar) healthBar->ClearDebuffList();
}

// The glow needs an outermost part that is both armour and enchanted. It is worked out only during
// this call, so a later change of layers shows after another call. A null lord turns the glow off.
void RaidEnemyPartButton::SetGorakLord(const GorakLordInfo* info) {
  if (healthBar) healthBar->SetGorakLord(info);
  const RaidEnemyPartInfo* outer = info ? info->GetOutermostPart(part, true) : nullptr;
  ToggleEnchantedArmor(outer && outer->PartType == RaidEnemyPartType::Armor && outer->IsEnchanted);
}

void RaidEnemyPartButton::ToggleEnchantedArmor(bool isEnabled) {
  if (enchantedArmor) enchantedArmor->SetActive(isEnabled);
}
