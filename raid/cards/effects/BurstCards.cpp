// The burst cards: an extra hit on a proc, each with its own multiplier for the parts it is
// good against. The multipliers are read once when the fight starts.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "presentation/MainCamera.h"
#include "presentation/audio/AudioController.h"
#include "player/bonus/BonusModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/fight/RaidFight.h"
#include "server/ServerVarsModel.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/cards/effects/ChainLightningChain.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "raid/cards/effects/MirrorForceClanMate.h"
#include "raid/cards/effects/RaidSkillScripts.h"
#include "raid/cards/effects/SeekingObject.h"

namespace {

using enum BonusType;

// The flights' spreads and speeds, and the shakes of their hits: draws of the card's own, so the
// fight's seeded rolls stay the same with or without them. They start alike in every fight, as a
// flight's speed and start decide when and where it hits.
class FlightDraws {
 public:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

 private:
  std::mt19937 random_{0xf1a9u};
};

void ShakeOnHit(float intensity) {
  if (MainCamera* camera = MainCamera::instance()) camera->ShakeCamera(intensity, 0.05f, false);
}

// A flying object of the fight, at a world point, with its picture.
platform::GameObject* Launch(RaidFight& scene, const char* name, const char* frame, platform::Vector3 at) {
  platform::GameObject* object = platform::GameObject::Create(name, scene.gameObject());
  object->transform()->SetPosition(at);
  AddRaidFightSprite(*object, frame);
  return object;
}

// Which parts a card's conditional multiplier applies to.
enum class Against { None, Head, Body, Chest, Limb, Armour };

bool Matches(Against against, const RaidEnemyPartInfo& part) {
  switch (against) {
    case Against::Head: return part.IsHead();
    case Against::Body: return part.IsBody();
    case Against::Chest: return part.IsChest();
    case Against::Limb: return part.IsLimb();
    case Against::Armour: return part.IsArmor();
    default: return false;
  }
}

// B(part), times the conditional multiplier on the parts the card is good against.
class ConditionalBurstScript : public BurstSkillScript {
 public:
  ConditionalBurstScript(BonusType base, BonusType cond, Against against)
      : base_(base), cond_(cond), against_(against) {}
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    BurstSkillScript::Init(scene, row);
    BaseDamageMultiplier = Bonus(base_);
    ConditionalDamageMultiplier = cond_ == BonusType::None ? 1 : Bonus(cond_);
    ReadTotals();
  }
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    return BurstBase(part) * (Matches(against_, part) ? ConditionalDamageMultiplier : 1);
  }

 protected:
  virtual void ReadTotals() {}
  FlightDraws flights;

 private:
  BonusType base_, cond_;
  Against against_;
};

class SkullBashScript final : public ConditionalBurstScript {
 public:
  SkullBashScript() : ConditionalBurstScript(SkullBashBurst, SkullBashHeadMult, Against::Head) {}
};

class RazorWindScript final : public ConditionalBurstScript {
 public:
  RazorWindScript() : ConditionalBurstScript(RazorWindBurst, RazorWindBodyMult, Against::Body) {}
};

class LimbBurstScript final : public ConditionalBurstScript {
 public:
  LimbBurstScript() : ConditionalBurstScript(LimbBurstDamage, LimbBurstMult, Against::Limb) {}
};

class FragmentizeScript final : public ConditionalBurstScript {
 public:
  FragmentizeScript()
      : ConditionalBurstScript(FragmentizeBurst, FragmentizeArmorMult, Against::Armour) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    const double e = part.IsArmor() && part.IsEnchanted ? enchanted_ : 1;
    return ConditionalBurstScript::GetCardDamage(part) * e;
  }

 private:
  void ReadTotals() override { enchanted_ = Bonus(FragmentizeEnchantedArmorMult); }
  double enchanted_ = 1;
};

// B × (bonus × the part's affliction stacks + 1).
class StackBurstScript : public BurstSkillScript {
 public:
  StackBurstScript(BonusType base, BonusType cond) : base_(base), cond_(cond) {}
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    BurstSkillScript::Init(scene, row);
    BaseDamageMultiplier = Bonus(base_);
    ConditionalDamageMultiplier = Bonus(cond_);
  }
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    const int stacks = part.GetDebuffStackCount(RaidSkillCategory::Affliction);
    return BurstBase(part) * (ConditionalDamageMultiplier * stacks + 1);
  }

 private:
  BonusType base_, cond_;
};

class PrimalRageScript final : public StackBurstScript {
 public:
  PrimalRageScript() : StackBurstScript(PrimalRageDamage, PrimalRageBonus) {}
};

// Bursts, then washes the afflictions off the part (and off the part beneath if it broke).
class PurifyScript final : public StackBurstScript {
 public:
  PurifyScript() : StackBurstScript(PurifyDamage, PurifyBonus) {}
  void ActivateSkill(RaidTapEvent& tap) override {
    StackBurstScript::ActivateSkill(tap);
    GorakLordInfo* lord = clanDungeonScript ? clanDungeonScript->GorakLord() : nullptr;
    RaidEnemyPartInfo* part = lord ? lord->FindPart(tap.Part) : nullptr;
    if (!part) return;
    part->ClearDebuffsOfCategory(RaidSkillCategory::Affliction, false);
    if (!part->IsSkeleton() && part->IsDefeated() && currentGorakLord) {
      if (RaidEnemyPartInfo* below = currentGorakLord->FindPart(part->ProtectedPart))
        below->ClearDebuffsOfCategory(RaidSkillCategory::Affliction, false);
    }
  }
};

// Its chance grows with the afflicted parts of the lord, up to a cap.
class WhipOfLightningScript final : public ConditionalBurstScript {
 public:
  WhipOfLightningScript() : ConditionalBurstScript(WhipOfLightningBurst, BonusType::None, Against::None) {}
  float GetTapActivationChance(const RaidEnemyPartInfo&) override {
    return TotalBurstChance() *
           (BaseChance + std::min(whipChanceBonus_ * static_cast<float>(afflictedPartCount_), whipChanceCap_));
  }
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    afflictedPartCount_ = 0;
    count_ = {};
    if (!lord) return;
    currentGorakLord = lord;
    Follow();
  }
  void OnDestroy() override {
    ConditionalBurstScript::OnDestroy();
    count_ = {};
  }

 private:
  void ReadTotals() override {
    whipChanceBonus_ = static_cast<float>(Bonus(WhipOfLightningChance));
    whipChanceCap_ = static_cast<float>(Bonus(WhipOfLightningChanceCap));
    Follow();
  }
  void Follow() {
    if (!currentGorakLord) return;
    count_ = currentGorakLord->DebuffedCategoryPartCountChangedDelegate.Connect(
        [this](RaidSkillCategory category, int count) {
          if (category == RaidSkillCategory::Affliction) afflictedPartCount_ = count;
        });
  }
  float whipChanceBonus_ = 0, whipChanceCap_ = 0;
  int afflictedPartCount_ = 0;
  platform::Connection count_;
};

// Missiles scale with every burst of the fight so far; each flies from beside the player to the
// tap and hits the part it lands on for its share, worked out on arrival.
class BurstCountScript final : public ConditionalBurstScript {
 public:
  int missileCount = 1;
  float missileSpeed = 15;
  float missileMinDistance = 0.1f;
  float missileSpawnSpread = 5;
  float missileTargetSpread = 0;
  float missleDestroyDelay = 0.4f;
  SoundEnum missileExplosionSound = SoundEnum::LowBoom;

  BurstCountScript() : ConditionalBurstScript(BurstCountDamage, BurstCountBonus, Against::None) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    return BurstBase(part) * (ConditionalDamageMultiplier * TotalBurstCount + 1) / std::max(1, missileCount);
  }
  void ActivateSkill(RaidTapEvent& tap) override {
    ++TotalBurstCount;
    for (int i = 0; i < missileCount; ++i) {
      // A point of the unit disc, scaled by the spread.
      const float angle = flights.Uniform(0, 2 * std::numbers::pi_v<float>);
      const float radius = std::sqrt(flights.Uniform(0, 1)) * missileTargetSpread;
      LaunchMissile({tap.Position.x + std::cos(angle) * radius, tap.Position.y + std::sin(angle) * radius});
    }
  }
  // Each missile that hits explodes and counts a proc.
  void DoBurst(RaidVector2 position, RaidEnemyPart part, double damage) override {
    ConditionalBurstScript::DoBurst(position, part, damage);
    ShakeOnHit(flights.Uniform(0.12f, 0.2f));
    if (AudioController* audio = AudioController::instance())
      audio->PlaySound(missileExplosionSound, AudioGroupEnum::DungeonSoundEffects, 1);
    CountProc();
  }

 private:
  void LaunchMissile(platform::Vector2 target) {
    if (!clanDungeonScript) return;
    platform::Vector3 start = clanDungeonScript->PlayerPosition();
    start.x += (flights.Uniform(0, 1) - 0.5f) * missileSpawnSpread;
    start.y -= 3;
    platform::GameObject* missile = Launch(*clanDungeonScript, "BurstCountMissile", "RaidMissile", start);
    auto* flight = missile->AddComponent<BurstProjectile>();
    flight->Init(*this, *clanDungeonScript, missileSpeed * flights.Uniform(0.9f, 1.1f), missileMinDistance, 0,
                 missleDestroyDelay);
    flight->SeekTarget(target);
  }
};

// A beam drops from above the tap and hits the part it lands on.
class MoonBeamScript final : public ConditionalBurstScript {
 public:
  float beamSpeed = 100;
  float beamMinDistance = 0.1f;
  float beamDestroyDelay = 1;

  MoonBeamScript() : ConditionalBurstScript(MoonBeamBurst, MoonBeamChestMult, Against::Chest) {}
  void ActivateSkill(RaidTapEvent& tap) override {
    ++TotalBurstCount;
    if (!clanDungeonScript) return;
    // Over the lord and the player, falling straight down.
    const platform::Vector3 start{tap.Position.x, tap.Position.y + 20, clanDungeonScript->transform()->position().z - 3};
    platform::GameObject* beam = Launch(*clanDungeonScript, "MoonBeam", "RaidMoonBeam", start);
    auto* flight = beam->AddComponent<BurstProjectile>();
    flight->Init(*this, *clanDungeonScript, beamSpeed * flights.Uniform(0.9f, 1.1f), beamMinDistance, 0, beamDestroyDelay);
    flight->SeekTarget({tap.Position.x, tap.Position.y});
  }
  void DoBurst(RaidVector2 position, RaidEnemyPart part, double damage) override {
    ConditionalBurstScript::DoBurst(position, part, damage);
    ShakeOnHit(flights.Uniform(0.12f, 0.2f));
    CountProc();
  }
};

// A burst on armour also sends a ricochet from the tapped part to an exposed body part.
class FlakShotScript final : public ConditionalBurstScript {
 public:
  float ricochetSpeed = 25;
  float ricochetMinDistance = 0.1f;
  float ricochetDestroyDelay = 0.4f;

  FlakShotScript() : ConditionalBurstScript(FlakBurst, FlakArmorMult, Against::Armour) {}
  void ActivateSkill(RaidTapEvent& tap) override {
    ConditionalBurstScript::ActivateSkill(tap);
    RaidEnemyPartInfo* part = TappedPart(tap);
    if (!part || !part->IsArmor() || !currentGorakLord || !clanDungeonScript ||
        currentGorakLord->GetExposedPartCount(RaidEnemyPartType::Body) < 1)
      return;
    RaidEnemyPartInfo* target =
        currentGorakLord->GetRandomOutermostPart([](const RaidEnemyPartInfo& p) { return p.IsBody(); });
    if (!target) return;
    const RaidEnemyPartButton* from = clanDungeonScript->GetRaidEnemyButtonFromPart(part->Part);
    const RaidEnemyPartButton* to = clanDungeonScript->GetRaidEnemyButtonFromPart(target->Part);
    if (!from || !to) return;
    LaunchRicochet(from->transform()->position(), to->transform()->position(),
                   GetCardDamage(*target) * ricochet_, target->Part);
  }

 private:
  void ReadTotals() override { ricochet_ = Bonus(RicochetDamageMult); }
  void LaunchRicochet(platform::Vector3 start, platform::Vector3 end, double damage, RaidEnemyPart part) {
    platform::GameObject* shard = Launch(*clanDungeonScript, "FlakShotRicochet", "RaidRicochet", start);
    auto* flight = shard->AddComponent<BurstShrapnel>();
    flight->Init(*this, *clanDungeonScript, ricochetSpeed * flights.Uniform(0.9f, 1.1f), ricochetMinDistance, 0,
                 ricochetDestroyDelay, damage, part);
    flight->SeekTarget({end.x, end.y});
  }
  double ricochet_ = 1;
};

class FlashScript final : public BurstSkillScript {
 public:
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    BurstSkillScript::Init(scene, row);
    BaseDamageMultiplier = Bonus(FlashBurst) + 1;
    SpatialLength = static_cast<float>(Bonus(FlashRadius));
  }
  // The tapped part's damage splashes over every part around the tap, the tapped one included.
  void DoBurst(RaidVector2 position, RaidEnemyPart, double damage) override {
    if (clanDungeonScript) clanDungeonScript->SplashAttack(GenerateSpatialDamageEvent(damage, position));
  }
};

// Strengthened by the raid's record of the card's earlier uses (posted as the raid's special-card
// bonus), and for every few of them a clanmate stands beside the player and strikes with him.
class MirrorForceScript final : public ConditionalBurstScript {
 public:
  static constexpr float kClanMateZ = -41;
  std::vector<platform::Vector2> clanMatePositionOffsets = {{2.2f, 0.2f}, {4.0f, 0.6f}, {1.3f, 1.6f}, {3.2f, 2.0f}};
  int minClanMatesPerUse = 1;
  int clanMateTemplates = 4;
  std::vector<MirrorForceClanMate*> activateClanMates;

  MirrorForceScript() : ConditionalBurstScript(MirrorForceBurst, MirrorForceBoost, Against::None) {}
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    // The card's own C is what one use adds, not a use: the boost counts the raid's record alone.
    if (BonusModel* bonuses = BonusModel::instance())
      bonuses->RemoveBonus(RaidCardModel::BonusPrefix(row.ID) + ".C", true);
    ConditionalBurstScript::Init(scene, row);
    InitClanMates();
  }
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    return BurstBase(part) * (ConditionalDamageMultiplier + 1);
  }
  void OnRaidTapEvent(RaidTapEvent& tap) override {
    ConditionalBurstScript::OnRaidTapEvent(tap);
    for (MirrorForceClanMate* mate : activateClanMates) mate->DoAttackAnimation();
  }
  // The uses as the floor of the boost over the per-use amount (a double quotient).
  static int NumberOfUses(double boost, double perUse) {
    if (!(perUse > 0) || !std::isfinite(boost)) return 0;
    const double uses = std::floor(boost / perUse);
    return uses > 0 ? static_cast<int>(std::min(uses, 1e6)) : 0;
  }
  static int NumberOfClanMatesToSpawn(int uses, int interval, int minimum, int templates) {
    if (uses <= 0 || interval <= 0) return 0;
    return std::clamp(minimum + uses / interval, minimum, std::max(minimum, templates));
  }
  int GetNumberOfUses() const { return NumberOfUses(ConditionalDamageMultiplier, RaidSkillInfo.BonusAmountC); }
  int GetNumberOfClanMatesToSpawn() const {
    return std::min(NumberOfClanMatesToSpawn(GetNumberOfUses(), ServerVarsModel::mirrorForceClanMatesPerUseInterval,
                                             minClanMatesPerUse, clanMateTemplates),
                    clanMateTemplates);
  }

 private:
  void InitClanMates() {
    if (clanMatePositionOffsets.empty() || !clanDungeonScript) return;
    platform::Transform* player = clanDungeonScript->PlayerTransform();
    if (!player) return;
    const int count = GetNumberOfClanMatesToSpawn();
    const platform::Vector3 at = clanDungeonScript->PlayerPosition();
    for (int i = 0; i < count && i < static_cast<int>(clanMatePositionOffsets.size()); ++i) {
      const platform::Vector2 offset = clanMatePositionOffsets[static_cast<size_t>(i)];
      MirrorForceClanMate* mate = MirrorForceClanMate::Create(*player, {at.x + offset.x, at.y + offset.y, kClanMateZ});
      if (!mate) return;
      mate->Init(activateClanMates);
      activateClanMates.push_back(mate);
    }
  }
};

// Bursts only on every n-th proc.
class HaymakerScript final : public ConditionalBurstScript {
 public:
  int requiredNumTaps = 1, displayedTaps = 1, currentNumTaps = 0, numActivations = 0;
  HaymakerScript() : ConditionalBurstScript(HaymakerBurst, BonusType::None, Against::None) {}
  void ActivateSkill(RaidTapEvent& tap) override {
    ++currentNumTaps;
    displayedTaps = requiredNumTaps * (numActivations + 1) - currentNumTaps;
    if (displayedTaps >= 1) return;
    ConditionalBurstScript::ActivateSkill(tap);
    ++numActivations;
    displayedTaps = requiredNumTaps;
  }
  // The icon counts down the procs still needed.
  void Update() override {
    ConditionalBurstScript::Update();
    if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) icon->SetStacks(displayedTaps, false);
  }

 private:
  void ReadTotals() override {
    playSoundOnActivation = false;
    requiredNumTaps = std::max(1, static_cast<int>(Bonus(HaymakerTapsNeeded)));
    displayedTaps = requiredNumTaps;
  }
};

// Charges on limb procs and spends the charge on bursts against other parts. While it charges,
// a spark shows at the tap every few taps, the more often the fuller it is.
class CelestialStaticScript final : public ConditionalBurstScript {
 public:
  static constexpr float kSparkSize = 1.1f;
  static constexpr float kSparkSeconds = 0.45f;
  int staticCharge = 0;
  SoundEnum armourChargeSound = SoundEnum::ElectricStart;
  CelestialStaticScript() : ConditionalBurstScript(CelestialStaticBurst, BonusType::None, Against::None) {}
  // The taps between two sparks at the charge held.
  int GetChargeFreq() const {
    if (staticCharge > 99) return 3;
    if (staticCharge >= 51) return 5;
    if (staticCharge < 11) return 12;
    return 8;
  }
  void ActivateSkill(RaidTapEvent& tap) override {
    GorakLordInfo* lord = clanDungeonScript ? clanDungeonScript->GorakLord() : nullptr;
    RaidEnemyPartInfo* part = lord ? lord->FindPart(tap.Part) : nullptr;
    if (!part) return;
    if (part->IsLimb()) {
      staticCharge = std::min(staticCharge + static_cast<int>(Bonus(CelestialStaticChargePerTap)),
                              static_cast<int>(Bonus(CelestialStaticMaxCharges)));
      if (clanDungeonScript->nonSkeletonTaps() % GetChargeFreq() == 0) ShowCharge(tap.Position);
    } else if (const int c = static_cast<int>(Bonus(CelestialStaticChargePerBurst)); staticCharge >= c) {
      ConditionalBurstScript::ActivateSkill(tap);
      staticCharge = std::max(0, staticCharge - c);
    }
    if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) icon->SetStacks(std::max(0, staticCharge), false);
  }

 private:
  void ReadTotals() override { playSoundOnActivation = false; }
  void ShowCharge(RaidVector2 at) {
    const platform::Vector3 place{at.x, at.y, clanDungeonScript->transform()->position().z - 3};
    platform::GameObject* spark = Launch(*clanDungeonScript, "CelestialStaticCharge", "RaidStaticCharge", place);
    if (auto* sprite = spark->GetComponent<platform::Sprite>()) sprite->size = {kSparkSize, kSparkSize};
    spark->transform()->SetLocalScale({0.6f, 0.6f, 1});
    platform::TweenService& tweens = platform::TweenService::Instance();
    tweens.Scale(spark, {1.3f, 1.3f, 1}, kSparkSeconds);
    tweens.Alpha(spark, 0, kSparkSeconds);
    platform::GameObject::Destroy(spark, kSparkSeconds);
    if (AudioController* audio = AudioController::instance())
      audio->PlaySound(armourChargeSound, AudioGroupEnum::DungeonSoundEffects, 1);
  }
};

// Chains the parts it procs on (the oldest leaves past the most targets) and hits every chained
// part on each proc; the chain lasts one lord, and a destroyed part leaves it on the next frame.
// The chain shows as a marker on each chained part and a bolt from each to the next.
class ChainLightningScript final : public BurstSkillScript {
 public:
  std::vector<RaidEnemyPart> proccedParts;

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    BurstSkillScript::Init(scene, row);
    BaseDamageMultiplier = static_cast<float>(Bonus(ChainLightningBurst));
    ConditionalDamageMultiplier = 1;
    defeat_ = scene.GorakLordMomentOfDefeatEvent.Connect([this] { flagForRemoval_ = true; });
    destruction_ = scene.GorakPartMomentOfDestructionEvent.Connect([this](RaidEnemyPart) { flagForCleanUp_ = true; });
    if (!chain_.Get()) chain_ = platform::Handle<ChainLightningChain>(gameObject()->AddComponent<ChainLightningChain>());
    chain_.Get()->centreOf = [this](RaidEnemyPart part) {
      const RaidEnemyPartButton* button = clanDungeonScript ? clanDungeonScript->GetRaidEnemyButtonFromPart(part) : nullptr;
      return button ? button->GetSpriteBounds().center : transform()->position();
    };
  }
  void OnDestroy() override {
    BurstSkillScript::OnDestroy();
    defeat_ = {};
    destruction_ = {};
    RemoveAllChains();
  }
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    currentGorakLord = lord;
    flagForRemoval_ = true;
  }
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    const int most = std::max(1, static_cast<int>(Bonus(ChainLightningMaxTargets)));
    const int n = std::clamp(static_cast<int>(proccedParts.size()), 1, most);
    const double boost = std::pow(Bonus(ChainLightningPartBoost), n - 1);
    const double damage = BurstBase(part) / n * boost;
    return std::isfinite(damage) ? damage : 0;
  }
  void ActivateSkill(RaidTapEvent& tap) override {
    RaidEnemyPartInfo* part = TappedPart(tap);
    if (!part || part->IsSkeleton()) return;
    if (std::find(proccedParts.begin(), proccedParts.end(), part->Part) == proccedParts.end()) {
      AddChain(part->Part);
      if (static_cast<double>(proccedParts.size()) > Bonus(ChainLightningMaxTargets)) RemoveChain(proccedParts.front());
    }
    BurstSkillScript::ActivateSkill(tap);
  }
  void DoBurst(RaidVector2, RaidEnemyPart, double damage) override {
    if (proccedParts.empty()) return;
    ShakeOnHit(flights_.Uniform(0.12f, 0.2f));
    const std::vector<RaidEnemyPart> chain = proccedParts;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) DamageMonsterPart(GenerateBurstDamageEvent(*it, damage), true);
  }
  void Update() override {
    if (flagForCleanUp_ && currentGorakLord) {
      for (std::size_t i = 0; i < proccedParts.size();) {
        const RaidEnemyPartInfo* info = currentGorakLord->FindPart(proccedParts[i]);
        if (!info || info->CurrentHP <= 0) {
          RemoveChain(proccedParts[i]);
        } else {
          ++i;
        }
      }
    }
    flagForCleanUp_ = false;
    if (flagForRemoval_) RemoveAllChains();
    flagForRemoval_ = false;
  }

 private:
  void AddChain(RaidEnemyPart part) {
    proccedParts.push_back(part);
    if (ChainLightningChain* chain = chain_.Get()) chain->AddChain(part);
  }
  void RemoveChain(RaidEnemyPart part) {
    std::erase(proccedParts, part);
    if (ChainLightningChain* chain = chain_.Get()) chain->RemoveChain(part);
  }
  void RemoveAllChains() {
    proccedParts.clear();
    if (ChainLightningChain* chain = chain_.Get()) chain->RemoveAllChains();
  }

  bool flagForCleanUp_ = false, flagForRemoval_ = false;
  platform::Connection defeat_, destruction_;
  platform::Handle<ChainLightningChain> chain_;
  FlightDraws flights_;
};

// Leaves a rift on the parts it procs on (up to a count); every proc strikes each rifted part
// again. A rift closes when its part falls or its time runs out; each standing rifted part ages
// every rift once a frame.
class StaticRiftScript final : public ConditionalBurstScript {
 public:
  std::map<RaidEnemyPart, float> riftDict;  // part -> the rift's age
  int currentSparkCount = 0;

  StaticRiftScript() : ConditionalBurstScript(StaticRiftBurst, StaticRiftChainMult, Against::None) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override { return BurstBase(part); }
  void ActivateSkill(RaidTapEvent& tap) override {
    ConditionalBurstScript::ActivateSkill(tap);
    const auto rift = riftDict.find(tap.Part);
    if (rift != riftDict.end()) {
      rift->second = 0;
    } else if (currentSparkCount < maxSparks_) {
      ++currentSparkCount;
      riftDict[tap.Part] = 0;
    }
    if (!currentGorakLord) return;
    const std::map<RaidEnemyPart, float> rifts = riftDict;
    for (const auto& [part, age] : rifts) {
      if (const RaidEnemyPartInfo* info = currentGorakLord->FindPart(part))
        DoBurst(tap.Position, part, GetCardDamage(*info) * ConditionalDamageMultiplier);
    }
  }
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    currentGorakLord = lord;
    currentSparkCount = 0;
    riftDict.clear();
  }
  void Update() override {
    if (riftDict.empty()) return;
    const float dt = platform::Time::deltaTime();
    std::set<RaidEnemyPart> closing;
    // Every standing rifted part ages all the rifts: with k of them, a rift ages k frame times.
    for (const auto& [part, age] : riftDict) {
      const RaidEnemyPartInfo* info = currentGorakLord ? currentGorakLord->FindPart(part) : nullptr;
      if (!info || info->IsDefeated()) {
        closing.insert(part);
        continue;
      }
      for (auto& [other, otherAge] : riftDict) {
        otherAge += dt;
        if (otherAge >= duration_) closing.insert(other);
      }
    }
    for (RaidEnemyPart part : closing) {
      if (riftDict.erase(part) > 0) --currentSparkCount;
    }
  }

 private:
  void ReadTotals() override {
    duration_ = static_cast<float>(Bonus(StaticRiftSparkDuration));
    maxSparks_ = static_cast<int>(Bonus(StaticRiftMaxSparkCount));
  }
  float duration_ = 0;
  int maxSparks_ = 0;
};

template <typename T>
RaidSkillScript* Add(platform::GameObject& o) {
  return o.AddComponent<T>();
}

}  // namespace

RaidSkillScript* AddBurstCardScript(platform::GameObject& o, RaidCardID card) {
  switch (card) {
    case RaidCardID::SkullBash: return Add<SkullBashScript>(o);
    case RaidCardID::RazorWind: return Add<RazorWindScript>(o);
    case RaidCardID::LimbBurst: return Add<LimbBurstScript>(o);
    case RaidCardID::WhipOfLightning: return Add<WhipOfLightningScript>(o);
    case RaidCardID::MoonBeam: return Add<MoonBeamScript>(o);
    case RaidCardID::Fragmentize: return Add<FragmentizeScript>(o);
    case RaidCardID::BurstCount: return Add<BurstCountScript>(o);
    case RaidCardID::PrimalRage: return Add<PrimalRageScript>(o);
    case RaidCardID::Purify: return Add<PurifyScript>(o);
    case RaidCardID::FlakShot: return Add<FlakShotScript>(o);
    case RaidCardID::Flash: return Add<FlashScript>(o);
    case RaidCardID::MirrorForce: return Add<MirrorForceScript>(o);
    case RaidCardID::Haymaker: return Add<HaymakerScript>(o);
    case RaidCardID::CelestialStatic: return Add<CelestialStaticScript>(o);
    case RaidCardID::Weaken: return Add<WeakenScript>(o);
    case RaidCardID::ChainLightning: return Add<ChainLightningScript>(o);
    case RaidCardID::StaticRift: return Add<StaticRiftScript>(o);
    default: return nullptr;
  }
}
