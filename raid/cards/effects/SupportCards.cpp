// The support cards: their row's bonuses for the whole fight; a proc only shows an effect. The
// triangle card also crosses boosts between the deck's burst and affliction cards, the echo
// card answers every few taps with a tap of its own, and the tactics card shows its effect in
// two stages.
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "player/bonus/BonusModel.h"
#include "raid/fight/RaidFight.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/RaidSkillScripts.h"
#include "raid/cards/effects/SeekingObject.h"

namespace {

// A card's effect picture: made hidden or playing; each play shows it for its time, swelling, and
// then hides it again, or removes it when it was made to go.
class CardEffect final : public platform::Component {
 public:
  // Read when Play starts, for both the countdown and the tween. A change made while the effect is
  // playing therefore counts only from the next Play.
  float seconds = 0.6f;
  // Looked at only when the time runs out in Update. Stop hides the object whatever this says.
  bool destroyWhenDone = false;

  // With `play` set, the effect starts at once with the default length. A caller that needs
  // another length sets `seconds` on the returned effect and plays it again, or creates it hidden
  // and plays it once set up. The returned pointer belongs to the new object, so callers that keep
  // it hold a Handle.
  static CardEffect* Create(platform::GameObject* parent, const char* frame, platform::Vector3 at,
                            platform::Vector2 size, bool play, int order = 0) {
    platform::GameObject* object = platform::GameObject::Create(frame, parent);
    object->transform()->SetPosition(at);
    AddRaidFightSprite(*object, frame);
    if (auto* sprite = object->GetComponent<platform::Sprite>()) {
      sprite->size = size;
      sprite->sortingOrder = order;
    }
    auto* effect = object->AddComponent<CardEffect>();
    if (play) effect->Play();
    else object->SetActive(false);
    return effect;
  }
  // Can be called while already playing: the countdown, the scale and the tween all start over.
  void Play() {
    gameObject()->SetActive(true);
    left_ = seconds;
    platform::TweenService& tweens = platform::TweenService::Instance();
    // The tween of an earlier Play must go first, or two tweens would drive the same scale.
    tweens.Cancel(gameObject());
    transform()->SetLocalScale({0.6f, 0.6f, 1});
    tweens.Scale(gameObject(), {1.3f, 1.3f, 1}, seconds);
  }
  // Keeps the object, so a later Play can show it again.
  void Stop() {
    left_ = 0;
    platform::TweenService::Instance().Cancel(gameObject());
    gameObject()->SetActive(false);
  }
  bool IsPlaying() const { return left_ > 0; }
  // Ends the effect once, on the first frame that brings the time to zero or below. With 0.6
  // seconds and frames of 0.25 the rest goes 0.35, 0.1, -0.15, and the third frame hides or
  // destroys it.
  void Update() override {
    if (left_ <= 0) return;
    left_ -= platform::Time::deltaTime();
    if (left_ > 0) return;
    if (destroyWhenDone) platform::GameObject::Destroy(gameObject());
    else Stop();
  }

 private:
  // Seconds still to play; zero or less means not playing, which is also the state before the
  // first Play.
  float left_ = 0;
};

// Adds nothing to its base. The names below are aliases and not types of their own, so a cast
// cannot tell one of these cards from another.
class RowSupportScript final : public SupportSkillScript {};
// The cards that only post their row are this one script under their own names.
using BurstBoostScript = RowSupportScript;
using CrushingVoidScript = RowSupportScript;
using DestructiveAttackScript = RowSupportScript;
using ExecutionersAxeScript = RowSupportScript;
using FinisherAttackScript = RowSupportScript;
using FirstStrikeScript = RowSupportScript;
using ImpactAttackScript = RowSupportScript;
using InnerTruthScript = RowSupportScript;
using LimbSupportScript = RowSupportScript;
using MentalFocusScript = RowSupportScript;
using SpinalTapScript = RowSupportScript;
using SuperheatMetalScript = RowSupportScript;

// The deck is read once, in Init. The two flags then decide which of the crossed boosts
// ModifyBonuses posts and which it takes back.
class TriangleSupportScript final : public SupportSkillScript {
 public:
  bool hasAfflictionEquipped = false;
  bool hasBurstEquipped = false;

  // The deck is scanned before the base Init runs, so the flags are already right if bonuses are
  // posted from there on. Empty slots, and ids the model has no row for, are passed over.
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    const RaidCardModel* cards = RaidCardModel::instance();
    for (RaidCardID id : scene.EquippedDeck()) {
      const RaidCardInfo* info = cards && id != RaidCardID::None ? cards->GetRaidCardInfo(id, false) : nullptr;
      if (!info) continue;
      hasAfflictionEquipped |= info->CardCategory == RaidSkillCategory::Affliction;
      hasBurstEquipped |= info->CardCategory == RaidSkillCategory::Burst;
    }
    SupportSkillScript::Init(scene, row);
  }
  // The boosts go crosswise: an affliction card in the deck turns on the burst boost, and a burst
  // card the affliction boost. A deck with one affliction card and no burst card gets the burst
  // boost alone. The else branches remove the other entry, so running this again leaves no boost
  // the flags do not allow.
  void ModifyBonuses() override {
    SupportSkillScript::ModifyBonuses();
    BonusModel* bonuses = BonusModel::instance();
    if (!bonuses) return;
    if (hasAfflictionEquipped) {
      bonuses->ModifyBonus(BonusType::BurstDamageSupport,
                           ZVDouble(Bonus(BonusType::TriangleSupportBurstBoost)), BurstBonusId(), true);
    } else {
      bonuses->RemoveBonus(BurstBonusId(), true);
    }
    if (hasBurstEquipped) {
      bonuses->ModifyBonus(BonusType::AfflictedDamageSupport,
                           ZVDouble(Bonus(BonusType::TriangleSupportAfflictionBoost)), AfflictionBonusId(), true);
    } else {
      bonuses->RemoveBonus(AfflictionBonusId(), true);
    }
  }
  // Takes out both crossed entries without asking the flags, next to what the base removes.
  void RemoveBonuses() override {
    SupportSkillScript::RemoveBonuses();
    if (BonusModel* bonuses = BonusModel::instance()) {
      bonuses->RemoveBonus(BurstBonusId(), true);
      bonuses->RemoveBonus(AfflictionBonusId(), true);
    }
  }

 private:
  // These ids are the keys under which the boosts are posted and removed, so both sides must build
  // them here. They are made from the plain damage types, while the bonuses posted under them are
  // the Support types.
  std::string AfflictionBonusId() const { return BonusIdentifier(BonusType::AfflictedDamage); }
  std::string BurstBonusId() const { return BonusIdentifier(BonusType::BurstDamage); }
};

// Every few taps on the lord it taps once more itself, on a random region tapped since the lord
// came, and the deck's tap cards roll again on that tap (most at a reduced chance).
class AstralEchoScript final : public SupportSkillScript {
 public:
  static constexpr platform::Vector2 kEchoSize{1.2f, 1.2f};
  // One picture for each region in targetParts, made when the region is first tapped. The two
  // collections gain and lose a region together.
  std::map<RaidEnemyTargetPart, platform::Handle<CardEffect>> targetPartsPSDisplay;
  // The regions an echo may be drawn from.
  std::set<RaidEnemyTargetPart> targetParts;
  // Runs on through the fight; neither an echo nor a new lord sets it back, and the modulo in
  // OnRaidTapEvent finds each full round.
  int currentCharges = 0;
  // The cast drops any fraction of the bonus.
  int ChargesNeeded() const { return static_cast<int>(Bonus(BonusType::AstralEchoMaxCharges)); }

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    SupportSkillScript::Init(scene, row);
    currentCharges = 0;
    // The handler captures this script, so the connection is kept in a member and let go in
    // OnDestroy.
    destruction_ = scene.GorakPartMomentOfDestructionEvent.Connect([this](RaidEnemyPart part) { OnPartDestroyed(part); });
    useSpecialProcLog = true;
  }
  void OnDestroy() override {
    SupportSkillScript::OnDestroy();
    ClearRegions();
    destruction_ = {};
  }
  // Regions belong to the lord they were tapped on, so they go with him; the charges gathered so
  // far carry over.
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    SupportSkillScript::GorakLordChangedHandler(lord);
    ClearRegions();
  }
  // It charges on taps instead of rolling.
  void OnRaidTapEvent(RaidTapEvent& tap) override {
    // A tap that hits no part, or only bare skeleton, neither charges the card nor adds a region.
    const RaidEnemyPartInfo* part = TappedPart(tap);
    if (!part || part->IsSkeleton()) return;
    const RaidEnemyTargetPart region = GetTargetPart(part->Part);
    // The insert succeeds only for a region not tapped before, so repeated taps make no second
    // picture. It is made hidden and waits for Echo to play it.
    if (targetParts.insert(region).second) targetPartsPSDisplay[region] = CardEffect::Create(RegionHolder(), "RaidAstralEcho", RegionPlace(region), kEchoSize, false);
    ++currentCharges;
    const int needed = ChargesNeeded();
    // With 5 charges needed the icon shows 1, 2, 3, 4, 0 and the fifth and tenth taps echo. When
    // the bonus gives zero or less, the icon shows the plain count and no echo comes; the check
    // also keeps the modulo from dividing by zero.
    if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) icon->SetStacks(needed > 0 ? currentCharges % needed : currentCharges, false);
    if (needed > 0 && currentCharges % needed == 0) Echo(tap);
  }

 private:
  // Pictures hang on the lord's display when there is one, otherwise on the card's own object.
  platform::GameObject* RegionHolder() const {
    RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
    return display ? display->gameObject() : gameObject();
  }
  platform::Vector3 RegionPlace(RaidEnemyTargetPart region) const {
    RaidEnemyScript* display = clanDungeonScript ? clanDungeonScript->EnemyDisplay() : nullptr;
    const platform::Transform* point = display ? display->TargetSpawnPoint(region) : nullptr;
    return point ? point->position() : RegionHolder()->transform()->position();
  }
  // Removes the region from both collections and destroys its picture if that still exists. An
  // unknown region is ignored.
  void DropRegion(RaidEnemyTargetPart region) {
    const auto it = targetPartsPSDisplay.find(region);
    if (it != targetPartsPSDisplay.end()) {
      if (CardEffect* effect = it->second.Get()) platform::GameObject::Destroy(effect->gameObject());
      targetPartsPSDisplay.erase(it);
    }
    targetParts.erase(region);
  }
  void ClearRegions() {
    for (auto& [region, handle] : targetPartsPSDisplay) {
      if (CardEffect* effect = handle.Get()) platform::GameObject::Destroy(effect->gameObject());
    }
    targetPartsPSDisplay.clear();
    targetParts.clear();
  }
  // The outermost standing layer of a region drawn at random; regions with none left go.
  RaidEnemyPartInfo* RandomTarget(RaidEnemyTargetPart& region) {
    // Every failed draw drops its region, so the loop ends after at most as many passes as there
    // are regions. The non-empty check also keeps the range from 0 to n - 1 valid.
    while (!targetParts.empty() && currentGorakLord) {
      const auto n = static_cast<long>(targetParts.size());
      auto it = targetParts.begin();
      std::advance(it, std::uniform_int_distribution<long>(0, n - 1)(ZVTool::SharedRandom()));
      region = *it;
      RaidEnemyPartInfo* part = currentGorakLord->GetOutermostPart(GetSkeletonPartFromTargetPart(region), true);
      if (part && !part->IsSkeleton()) return part;
      DropRegion(region);
    }
    // `region` may by now name a dropped region; it means something only when a part is returned.
    return nullptr;
  }
  // Taps the drawn part first and then lets the other tap cards roll on the same echo. Without a
  // standing target or a button for it nothing happens, and the charges are still used up.
  void Echo(const RaidTapEvent& tap) {
    if (!clanDungeonScript) return;
    RaidEnemyTargetPart region = RaidEnemyTargetPart::None;
    RaidEnemyPartInfo* target = RandomTarget(region);
    if (!target) return;
    const RaidEnemyPartButton* button = clanDungeonScript->GetRaidEnemyButtonFromPart(target->Part);
    if (!button) return;
    const platform::Vector3 centre = button->GetSpriteBounds().center;
    // The echo keeps the damage and the id of the tap that set it off, but has the drawn part and
    // the middle of its button as its place.
    RaidTapEvent echo(tap.BaseDamage, target->Part, {centre.x, centre.y}, tap.TapID);
    clanDungeonScript->PerformPlayerTappedMonsterPart(echo.Position, target->Part, false);
    // Counted here, once the echo has really tapped, and not for each charge.
    CountProc();
    for (RaidSkillScript* script : clanDungeonScript->SkillScripts()) {
      // Leaving this card out keeps an echo from rolling for another echo.
      if (script == this || script->raidCardID == RaidCardID::AstralEcho) continue;
      auto* card = dynamic_cast<TapActivationSkillScript*>(script);
      if (!card) continue;
      // The echo may have beaten the lord.
      if (!clanDungeonScript->IsMonsterAttackable()) break;
      // These two cards roll at their full chance; the others have theirs multiplied by the
      // reduced-chance bonus passed here.
      const bool full = card->raidCardID == RaidCardID::Haymaker || card->raidCardID == RaidCardID::CelestialStatic;
      card->PerformTapEvent(echo, full ? 1.0f : static_cast<float>(Bonus(BonusType::AstralEchoReducedChance)));
    }
    // Looked up again and not kept from before the tap: the hits above may have destroyed the
    // region's last layer or brought a new lord, and either removes the picture.
    const auto shown = targetPartsPSDisplay.find(region);
    if (CardEffect* effect = shown == targetPartsPSDisplay.end() ? nullptr : shown->second.Get()) {
      // Only x and y move to the button's middle; z stays, so the picture keeps its depth.
      effect->transform()->SetPosition({centre.x, centre.y, effect->transform()->position().z});
      effect->Play();
    }
    if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) icon->Pulse();
  }
  // A region goes when the layer lying directly on the skeleton is destroyed. If the broken layer
  // covered another one, that one can still be tapped and the region stays.
  void OnPartDestroyed(RaidEnemyPart destroyed) {
    const RaidEnemyPartInfo* part = currentGorakLord ? currentGorakLord->FindPart(destroyed) : nullptr;
    const RaidEnemyPartInfo* beneath = part ? currentGorakLord->FindPart(part->ProtectedPart) : nullptr;
    if (beneath && beneath->IsSkeleton()) DropRegion(GetTargetPart(destroyed));
  }

  platform::Connection destruction_;
};

// Its first proc of the fight shows its effect at the player and, a moment later, a second one;
// every later proc shows the second at once, with the card's sound.
class TeamTacticsScript final : public SupportSkillScript {
 public:
  static constexpr float kSecondaryEffectSeconds = 0.8f;
  // Rings on the ground round the player's feet, under his figure.
  static constexpr platform::Vector2 kPrimarySize{2.4f, 1.0f};
  // The same 2.4 to 1 shape as the first ring, a quarter larger.
  static constexpr platform::Vector2 kSecondarySize{3.0f, 1.25f};
  static constexpr int kGroundOrder = RaidFight::kPlayerOrder - 1;
  // Both the first effect's length and the wait before the second, so the second starts as the
  // first ends.
  float activationParticleDuration = 1.0f;
  std::vector<platform::Handle<CardEffect>> currentActiveEffects;
  // Set when the second effect first appears, not at the first proc. A proc that falls into the
  // wait therefore still uses the delay.
  bool canAutoSpawnSecondaryPS = false;
  bool didSpawnFlag = false;

  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    SupportSkillScript::Init(scene, row);
    currentActiveEffects.clear();
    playSoundOnActivation = true;
  }
  // The first proc makes the primary effect and schedules the secondary; later procs only schedule
  // the secondary, with no delay once it has been seen.
  void ActivateSkill(RaidTapEvent&) override {
    // Copied before the block below sets the flag, so it is false for the first proc and true for
    // each later one.
    playSoundOnActivation = didSpawnFlag;
    if (!didSpawnFlag) {
      CancelInvoke(kSecondary);
      if (clanDungeonScript) {
        CardEffect* primary = CardEffect::Create(PlayerObject(), "RaidTeamTactics", clanDungeonScript->PlayerPosition(), kPrimarySize, true, kGroundOrder);
        primary->seconds = activationParticleDuration;
        // Create has already started the effect with its default 0.6 seconds; playing it again
        // makes the new length count.
        primary->Play();
        currentActiveEffects.emplace_back(primary);
      }
      didSpawnFlag = true;
    }
    Invoke(kSecondary, canAutoSpawnSecondaryPS ? 0.0f : activationParticleDuration, [this] { SpawnSecondary(); });
    if (!useSpecialProcLog) CountProc();
  }
  // Only first effects are listed here; the second ones destroy themselves after 0.8 seconds. A
  // handle whose object is already gone is skipped.
  void StopCurrentPSEffects() {
    for (const auto& handle : currentActiveEffects) {
      if (CardEffect* effect = handle.Get()) platform::GameObject::Destroy(effect->gameObject());
    }
    currentActiveEffects.clear();
  }

 private:
  static constexpr char kSecondary[] = "SecondaryEffect";
  platform::GameObject* PlayerObject() const {
    return clanDungeonScript ? clanDungeonScript->gameObject() : gameObject();
  }
  void SpawnSecondary() {
    if (!clanDungeonScript) return;
    // Created hidden, so that its length and its removal are set before it plays for the only
    // time.
    CardEffect* secondary = CardEffect::Create(PlayerObject(), "RaidTeamTacticsBurst", clanDungeonScript->PlayerPosition(), kSecondarySize, false, kGroundOrder);
    secondary->seconds = kSecondaryEffectSeconds;
    secondary->destroyWhenDone = true;
    secondary->Play();
    canAutoSpawnSecondaryPS = true;
  }
};

// Both the script factory and PostsOwnRowBonuses ask this list, so a new card without behaviour of
// its own needs to be added only here.
bool IsRowSupport(RaidCardID card) {
  switch (card) {
    case RaidCardID::BurstBoost:
    case RaidCardID::CrushingVoid:
    case RaidCardID::DestructiveAttack:
    case RaidCardID::ExecutionersAxe:
    case RaidCardID::FinisherAttack:
    case RaidCardID::FirstStrike:
    case RaidCardID::ImpactAttack:
    case RaidCardID::InnerTruth:
    case RaidCardID::LimbSupport:
    case RaidCardID::MentalFocus:
    case RaidCardID::SpinalTap:
    case RaidCardID::SuperheatMetal:
      return true;
    default: return false;
  }
}

}  // namespace

// Returns null for a card that is not a support card, and then adds nothing to the object.
RaidSkillScript* AddSupportCardScript(platform::GameObject& o, RaidCardID card) {
  if (card == RaidCardID::TriangleSupport) return o.AddComponent<TriangleSupportScript>();
  if (card == RaidCardID::AstralEcho) return o.AddComponent<AstralEchoScript>();
  if (card == RaidCardID::TeamTactics) return o.AddComponent<TeamTacticsScript>();
  if (IsRowSupport(card)) return o.AddComponent<RowSupportScript>();
  return nullptr;
}

// Must name the same cards as AddSupportCardScript; a card given its own script there has to be
// added here too.
bool PostsOwnRowBonuses(RaidCardID card) {
  return card == RaidCardID::TriangleSupport || card == RaidCardID::AstralEcho || card == RaidCardID::TeamTactics ||
         IsRowSupport(card);
}

// The families are asked in turn and the first script made wins. This relies on each of them
// returning null for cards it does not know; null at the end means no family has the card.
RaidSkillScript* AddRaidSkillScript(platform::GameObject& o, RaidCardID card) {
  if (RaidSkillScript* s = AddAfflictionCardScript(o, card)) return s;
  if (RaidSkillScript* s = AddBurstCardScript(o, card)) return s;
  if (RaidSkillScript* s = AddAreaCardScript(o, card)) return s;
  return AddSupportCardScript(o, card);
}
