/*
 * Runs two raid card effects that launch tappable fairies on a repeating timer. In the first, a
 * fairy patrols the top of the screen until tapped or swiped, then drops a bomb that deals splash
 * damage where it lands. In the second, a fairy crosses the screen once, and a tap plants a totem
 * that raises the support damage multiplier of a nearby enemy part until the totem ends. The
 * fairies, bombs and totems are separate game objects that can outlive one another, so they reach
 * their card or fight through handles, and their signal connections are cut in OnDestroy.
 */
#include "raid/cards/effects/RaidFairies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Collider2D.h"
#include "player/bonus/BonusModel.h"
#include "raid/fight/RaidFight.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"

namespace {

// With no bonus model loaded, each total reads as 0, so damage, radius and duration built on it
// fall to 0 as well.
double Total(BonusType type) {
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<double>(bonuses->GetBonus(type)) : 0.0;
}

float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom()); }

// A fairy's tap box and button; the swipe handler is the fairy's own.
TouchableButton* AddButton(platform::GameObject& object, float size) {
  object.AddComponent<platform::BoxCollider2D>()->size = {size, size};
  return object.AddComponent<TouchableButton>();
}

// The scene must be the current fight, not merely non-null, so a leftover object from an earlier
// fight cannot act on this one.
bool Attackable(const RaidFight* scene) {
  return scene && RaidFight::Current() == scene && scene->IsMonsterAttackable();
}

}  // namespace

// ---- spirit bombs ----

void FairyBombScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  RaidSkillScript::Init(scene, row);
  baseFairySpawnCooldown = static_cast<float>(Bonus(BonusType::FairyBombRate));
  // A rate of 0 or less would spawn every frame; such a card sends none.
  if (!(baseFairySpawnCooldown > 0)) return;
  // The rate serves as both first delay and interval, so a rate of 8 spawns at 8, 16 and 24
  // seconds. A tick that falls while the monster can't be attacked is skipped, not saved up.
  InvokeRepeating("SpawnFairy", baseFairySpawnCooldown, baseFairySpawnCooldown, [this] {
    if (Attackable(clanDungeonScript)) SpawnFairy();
  });
}

void FairyBombScript::SpawnFairy() {
  if (!clanDungeonScript) return;
  platform::GameObject* object = platform::GameObject::Create("SpiritBombFairy", clanDungeonScript->gameObject());
  const float x = Uniform(0, 1) > 0.5f ? 6.0f : -6.0f;
  // Each fairy already alive shifts the new one by 0.01 in depth, so with three active it starts
  // at z = -10.03 and the sprites don't share a plane.
  object->transform()->SetLocalPosition({x, 7.5f, -10 - 0.01f * static_cast<float>(numActiveFairies)});
  object->AddComponent<SpiritBombFairyScript>()->Init(*clanDungeonScript, *this);
}

void SpiritBombFairyScript::Awake() {
  AddRaidFightSprite(*gameObject(), "RaidSpiritBombFairy");
  button = AddButton(*gameObject(), 1.2f);
  click_ = button->OnClick.Connect([this] { OnButtonClicked(); });
  if (TouchController* touch = TouchController::instance())
    swipe_ = touch->SwipeAttackedDelegate.Connect([this](platform::Vector3 p) { SwipeAttackedHandler(p); });
}

void SpiritBombFairyScript::Init(RaidFight& scene, FairyBombScript& card) {
  clanDungeonScript = &scene;
  fairySkillScript = &card;
  // The handle is what OnDestroy and OnButtonClicked go through, since the card may be gone before
  // its fairy is.
  card_ = platform::Handle<FairyBombScript>(&card);
  // Paired with the decrement in OnDestroy. SpawnFairy reads the count before this increment, so
  // the first fairy gets offset 0.
  ++card.numActiveFairies;
  // A fairy that starts on the left flies right and the other way round, so it enters the screen
  // first.
  StartFlight(transform()->position().x < 0);
}

// Back and forth between the two sides, at a new height each time, until tapped.
void SpiritBombFairyScript::StartFlight(bool toRight) {
  // Each leg starts from the current local position, so legs join without a jump. The height falls
  // between 4.4 and 6, and the leg lasts 5 to 7 seconds.
  toRight_ = toRight;
  from_ = transform()->localPosition();
  to_ = {toRight ? kEdgeX : -kEdgeX, 5 + Uniform(-0.6f, 1), from_.z};
  flightTime_ = 6 + Uniform(-1, 1);
  flown_ = 0;
}

void SpiritBombFairyScript::Update() {
  // flightTime_ is the divisor below, so nothing moves until a leg has been set up. Once tapped,
  // the fairy holds its place until it is destroyed.
  if (flyingAway || flightTime_ <= 0) return;
  flown_ += platform::Time::deltaTime();
  const float t = std::min(1.0f, flown_ / flightTime_);
  // Cosine easing slows the fairy at both edges: a quarter of the way through the time it has
  // covered about 0.15 of the path, at half time exactly 0.5.
  const float eased = 0.5f - 0.5f * std::cos(t * 3.14159265f);
  transform()->SetLocalPosition(from_ + (to_ - from_) * eased);
  if (t >= 1) StartFlight(!toRight_);
}

void SpiritBombFairyScript::OnDestroy() {
  click_.Disconnect();
  swipe_.Disconnect();
  if (FairyBombScript* card = card_.Get()) --card->numActiveFairies;
}

void SpiritBombFairyScript::SwipeAttackedHandler(platform::Vector3 position) {
  const platform::Vector3 p = transform()->position();
  const float dx = position.x - p.x;
  const float dy = position.y - p.y;
  // Compares squared distances, which avoids a square root; depth is ignored.
  if (dx * dx + dy * dy < kSwipeSqrDistance) OnButtonClicked();
}

void SpiritBombFairyScript::OnButtonClicked() {
  // A tap and a swipe can both arrive for one touch, and the fairy lingers for kExitSeconds after
  // it. The flag lets just one bomb drop.
  if (flyingAway || !Attackable(clanDungeonScript)) return;
  flyingAway = true;
  const platform::Vector3 from = transform()->position();
  platform::GameObject* object = platform::GameObject::Create("SpiritBomb", clanDungeonScript->gameObject());
  object->transform()->SetPosition(from);
  AddRaidFightSprite(*object, "RaidSpiritBomb");
  auto* bomb = object->AddComponent<SpiritBombScript>();
  bomb->SeekingObject::Init(*clanDungeonScript, SpiritBombScript::kSpeed, 0.1f, 0);
  if (FairyBombScript* card = card_.Get()) bomb->color = card->Color;
  // The bomb falls straight down from the fairy, by a random distance between the two drop limits.
  bomb->SeekTarget({from.x, from.y - Uniform(minDropDistance, maxDropDistance)});
  platform::GameObject::Destroy(gameObject(), kExitSeconds);
}

void SpiritBombScript::OnTargetReached() {
  if (RaidFight* scene = clanDungeonScript; scene && RaidFight::Current() == scene) {
    // Damage and radius are read on landing, not at the tap, so a bonus that changes during the
    // fall counts. If the fight is no longer current, the bomb just disappears without damage.
    const double damage = scene->playerDamage() * Total(BonusType::FairyBombBurst);
    const auto radius = static_cast<float>(Total(BonusType::FairyBombRadius));
    scene->SplashAttack(std::make_shared<RaidSpatialDamageEvent>(damage, RaidCardID::FairyBomb, RaidVector2{targetPos.x, targetPos.y}, radius));
  }
  platform::GameObject::Destroy(gameObject(), kExplosionSeconds);
}

// ---- totems ----

void TotemFairySkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  SupportSkillScript::Init(scene, row);
  useSpecialProcLog = true;
  const auto rate = static_cast<float>(Bonus(BonusType::FairyTotemRate));
  // Written as a negated test so that NaN is turned away along with 0 and negative rates.
  if (!(rate > 0)) return;
  InvokeRepeating("SpawnFairy", kFirstSpawn, rate, [this] { SpawnFairy(); });
}

platform::Vector3 TotemFairySkillScript::GetRandomFairySpawnPos() const {
  const float y0 = clanDungeonScript ? clanDungeonScript->transform()->position().y : 0;
  // Spawns beyond the left or right screen edge by the buffer, with equal odds. The height stays
  // within half the screen less its own buffer, measured from the fight's y.
  const float x = Uniform(0, 1) > 0.5f ? -(kScreenWidth / 2 + spawnAreaBufferX) : kScreenWidth / 2 + spawnAreaBufferX;
  const float span = kScreenHeight / 2 - spawnAreaBufferY;
  return {x, Uniform(y0 - span, y0 + span), -37};
}

void TotemFairySkillScript::SpawnFairy() {
  if (!clanDungeonScript) return;
  platform::GameObject* object = platform::GameObject::Create("TotemFairy", clanDungeonScript->gameObject());
  object->transform()->SetPosition(GetRandomFairySpawnPos());
  // The callbacks capture a handle instead of this, because a totem may end after its card is
  // gone; the call then does nothing.
  const platform::Handle<TotemFairySkillScript> self(this);
  object->AddComponent<TotemFairyScript>()->Init(
      *clanDungeonScript, *this, [self] { if (TotemFairySkillScript* card = self.Get()) card->OnTotemSpawn(); },
      [self] { if (TotemFairySkillScript* card = self.Get()) card->OnTotemDestroyed(); });
}

void TotemFairySkillScript::OnTotemSpawn() {
  // Counts standing totems, not fairies: it rises when a totem is planted and drops when that
  // totem is destroyed.
  ++Stacks;
  if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) {
    icon->Pulse();
    icon->SetStacks(Stacks, false);
  }
}
void TotemFairySkillScript::OnTotemDestroyed() { Stacks = std::max(0, Stacks - 1); }

void TotemFairyScript::Awake() {
  AddRaidFightSprite(*gameObject(), "RaidTotemFairy");
  button = AddButton(*gameObject(), 1.2f);
  click_ = button->OnClick.Connect([this] { ButtonHandler(); });
  if (TouchController* touch = TouchController::instance())
    swipe_ = touch->SwipeAttackedDelegate.Connect([this](platform::Vector3 p) { SwipeHandler(p); });
  // Init's random draw compares against this value, so it has to be set before Init runs.
  fairyTotemRandomChance = static_cast<float>(Total(BonusType::FairyTotemRandomChance));
}

void TotemFairyScript::Init(RaidFight& scene, TotemFairySkillScript&, std::function<void()> onCreate,
                            std::function<void()> onDestroyed) {
  clanDungeonScript = &scene;
  totemCreateCallback = std::move(onCreate);
  totemDestroyedCallback = std::move(onDestroyed);
  // Aimed at the part hit last, by chance, or at any standing part; it crosses past it.
  GorakLordInfo* lord = scene.GorakLord();
  const float r = Uniform(0, 1);
  // With a chance of 0.3, a draw of 0.2 picks the last hit part and 0.5 picks a random outermost
  // one. Before any part has been hit, the choice is random whatever the draw.
  targetPartInfo = scene.GetLastHitPartInfo() && r < fairyTotemRandomChance ? scene.GetLastHitPartInfo()
                   : lord                                                    ? lord->GetRandomOutermostPart()
                                                                             : nullptr;
  from_ = transform()->position();
  if (transform()->position().x < 0) transform()->SetLocalScale({-1, 1, 1});
  const RaidEnemyPartButton* aim = targetPartInfo ? scene.GetRaidEnemyButtonFromPart(targetPartInfo->Part) : nullptr;
  if (!aim) return;
  const platform::Vector3 c = aim->GetBounds().center;
  const float dx = c.x - from_.x;
  const float dy = c.y - from_.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Guards the division below: a fairy already on the centre has no direction to fly in.
  if (!(d > 0.00001f)) return;
  // Scales the direction to the full flight distance. With dx 3, dy 4 and a distance of 10, d is 5
  // and the end point lies 6 across and 8 up from the start. Depth stays unchanged.
  to_ = {from_.x + fairyMoveDistance * dx / d, from_.y + fairyMoveDistance * dy / d, from_.z};
  moving_ = true;
}

void TotemFairyScript::Update() {
  // A tap freezes the flight, so the end of the path can't destroy the fairy early; the delayed
  // Destroy in ButtonHandler removes it.
  if (!moving_ || isClicked) return;
  moved_ += platform::Time::deltaTime();
  const float t = std::min(1.0f, moved_ / fairyMoveDuration);
  transform()->SetPosition(from_ + (to_ - from_) * t);
  if (t >= 1) {
    moving_ = false;
    platform::GameObject::Destroy(gameObject());
  }
}

void TotemFairyScript::OnDestroy() {
  click_.Disconnect();
  swipe_.Disconnect();
}

void TotemFairyScript::SwipeHandler(platform::Vector3 position) {
  if (button && button->TouchableCollider && button->TouchableCollider->OverlapPoint({position.x, position.y}))
    ButtonHandler();
}

void TotemFairyScript::ButtonHandler() {
  // The swipe connection stays live until OnDestroy, so this flag is what stops a second totem.
  if (isClicked) return;
  isClicked = true;
  click_.Disconnect();
  // The fairy is used up even when SpawnTotem finds no part in reach.
  SpawnTotem();
  platform::GameObject::Destroy(gameObject(), SpiritBombFairyScript::kExitSeconds);
}

// Steps distanceThreshold from the fairy towards each part's centre and accepts the part if that
// point lies inside its bounds. Among accepted parts the nearest centre wins, and a tie keeps the
// one found first. Returns None if nothing qualifies.
RaidEnemyPart TotemFairyScript::GetClosestPartWithinThreshold() const {
  RaidEnemyPart best = RaidEnemyPart::None;
  float bestDistance = std::numeric_limits<float>::max();
  const GorakLordInfo* lord = clanDungeonScript ? clanDungeonScript->GorakLord() : nullptr;
  const RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
  if (!lord || !display) return best;
  const platform::Vector3 p = transform()->position();
  for (const auto& [key, button] : display->partButtonDict) {
    const RaidEnemyPartInfo* outer = lord->GetOutermostPart(button->part, true);
    if (!outer || outer->IsSkeleton()) continue;
    const RaidPartBounds box = button->GetBounds();
    // Aimed in the screen's plane: the fairy flies far in front of the lord, and a depth in the
    // direction would shrink its reach to almost nothing.
    const platform::Vector3 toward = box.center - p;
    const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
    if (!(length > 0)) continue;
    // For a fairy at (0, 0), a centre at (3, 4) and a threshold of 2, the probe is (1.2, 1.6). It
    // takes the box's own depth so that only x and y decide the test.
    const platform::Vector3 probe{p.x + distanceThreshold * toward.x / length,
                                  p.y + distanceThreshold * toward.y / length, box.center.z};
    if (!box.Contains(probe)) continue;
    const float dx = box.center.x - p.x;
    const float dy = box.center.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = button->part;
    }
  }
  return best;
}

void TotemFairyScript::SpawnTotem() {
  if (!clanDungeonScript) return;
  GorakLordInfo* lord = clanDungeonScript->GorakLord();
  const RaidEnemyPart part = GetClosestPartWithinThreshold();
  // The part is looked up afresh where the fairy was tapped; the target chosen in Init only set
  // the flight path.
  targetPartInfo = lord && part != RaidEnemyPart::None ? lord->GetOutermostPart(part, true) : nullptr;
  if (!targetPartInfo || targetPartInfo->IsSkeleton()) return;
  // Called after the early returns, so the stack count rises only when a totem really follows,
  // whose destruction will lower it again.
  if (totemCreateCallback) totemCreateCallback();
  platform::GameObject* object = platform::GameObject::Create("FairyTotem", clanDungeonScript->gameObject());
  object->transform()->SetPosition(transform()->position());
  AddRaidFightSprite(*object, "RaidFairyTotem");
  object->AddComponent<FairyTotemScript>()->Init(*clanDungeonScript, lord, targetPartInfo, totemDestroyedCallback);
  RaidCombatEventLogger::IncrementProcCount(clanDungeonScript->GorakLordIndex(), RaidCardID::TotemFairySkill);
}

double FairyTotemScript::GetDamageMultiplier() {
  const BonusModel* bonuses = BonusModel::instance();
  double s = Total(BonusType::SupportEffect);
  // An additive bonus is stored as the increase alone, so 0.25 becomes a factor of 1.25. With a
  // totem damage of 0.4 the result is 0.5.
  if (bonuses && bonuses->IsBonusAdditive(BonusType::SupportEffect)) s += 1;
  const double m = Total(BonusType::FairyTotemDamage) * s;
  // The result goes into a running sum on the part. An infinity or NaN there could not be
  // subtracted out again, so it counts as 0.
  return std::isfinite(m) ? m : 0.0;
}

void FairyTotemScript::Init(RaidFight& scene, GorakLordInfo* lord, RaidEnemyPartInfo* part,
                            std::function<void()> onDestroyed) {
  gorakLordInfo = lord;
  partInfo = part;
  scene_ = platform::Handle<RaidFight>(&scene);
  destroyCallback = std::move(onDestroyed);
  if (!partInfo) return;
  partInfo->SupportDamageMultiplier += GetDamageMultiplier();
  // Records that partInfo currently carries this totem's share; the code that takes it back checks
  // this flag first.
  isBonusApplied = true;
  defeated_ = partInfo->RaidEnemyPartDefeatedDelegate.Connect([this] { PartDefeatedHandler(); });
  // The beaten lord's parts go with it: the totem ends with the lord.
  lordDefeated_ = scene.GorakLordMomentOfDefeatEvent.Connect([this] {
    // Clearing the flag first keeps OnDestroy from touching the parts of the beaten lord.
    isBonusApplied = false;
    platform::GameObject::Destroy(gameObject());
  });
  // The support bonus lengthens the base time by a fraction: 10 seconds with 0.2 gives 12. A
  // negative or non-finite result becomes 0.
  const double duration = Total(BonusType::FairyTotemDuration) * (1 + Total(BonusType::SupportDuration));
  platform::GameObject::Destroy(gameObject(), std::isfinite(duration) ? static_cast<float>(std::max(0.0, duration)) : 0.0f);
}

void FairyTotemScript::PartDefeatedHandler() {
  if (!isBonusApplied || !partInfo || !gorakLordInfo) return;
  // Moves the totem inwards to the part that the defeated one was covering. The timer set in Init
  // keeps running, so the move does not extend its life.
  RaidEnemyPartInfo* next = gorakLordInfo->FindPart(partInfo->ProtectedPart);
  if (!next || next->IsSkeleton()) {
    partInfo->SupportDamageMultiplier -= GetDamageMultiplier();
    // Without this, OnDestroy would subtract the same share a second time.
    isBonusApplied = false;
    defeated_.Disconnect();
    platform::GameObject::Destroy(gameObject());
    return;
  }
  // The defeated layer keeps what it was given; the layer beneath gets its own share.
  partInfo = next;
  // partInfo already points at the new layer, so a later OnDestroy takes the share back from here
  // and not from the defeated part.
  next->SupportDamageMultiplier += GetDamageMultiplier();
  defeated_ = next->RaidEnemyPartDefeatedDelegate.Connect([this] { PartDefeatedHandler(); });
}

void FairyTotemScript::OnDestroy() {
  defeated_.Disconnect();
  lordDefeated_.Disconnect();
  // The part is the fight's: once the fight or its lord is gone there is nothing to take back.
  const RaidFight* scene = scene_.Get();
  // Comparing the lord as well as the fight matters because one fight can move on to another lord
  // while this totem still holds pointers to the old one's part.
  const bool partLives = scene && RaidFight::Current() == scene && scene->GorakLord() == gorakLordInfo;
  if (isBonusApplied && partInfo && partLives) partInfo->SupportDamageMultiplier -= GetDamageMultiplier();
  isBonusApplied = false;
  // Runs however the totem ended, by timer, defeated part or defeated lord, so the card's stack
  // count comes back down in each case.
  if (destroyCallback) destroyCallback();
}
