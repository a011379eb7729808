#pragma once
// What the parts of a raid fight read and change of the fight they belong to: the lord's display
// and its part buttons, the cards' effects and a mode's target zones. The fight scene implements
// it and makes those parts, which so know the fight only through this.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidCombatEvents.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

class GorakLordInfo;
class RaidEnemyPartButton;
class RaidEnemyPartInfo;
class RaidEnemyScript;
class RaidSkillScript;
class RaidData;
namespace platform {
class Transform;
}

// The equipped cards in slot order, empty slots `None`.
using RaidDeckCards = std::vector<RaidCardID>;

class RaidFight : public platform::Component {
 public:
  // The player's figure's drawing order; what lies on the ground around it draws just under.
  static constexpr int kPlayerOrder = 30;

  // The fight under way: made and neither closed nor being taken down; none outside a fight.
  static RaidFight* Current();
  // (exists, deck, raid type): true before a fight is made, false when one closes.
  static platform::Event<bool, const RaidDeckCards&, RaidType>& ExistenceChangedDelegate();
  // A fight made and set up, whoever started it (the modes add what their fights show).
  static platform::Event<RaidFight&>& CreatedDelegate();
  static platform::Event<bool>& IsMonsterAttackableChangedDelegate();
  // Starts a fight with its own copy of the raid (a live one is taken down first). The fight
  // scene fills it; without one there is no fight (logged).
  using StartFunction = std::function<RaidFight*(const RaidData& raid, const RaidDeckCards& deck, int floorId)>;
  static StartFunction& Starter();

  platform::Event<GorakLordInfo&> GorakLordChangedDelegate;
  platform::Event<> GorakLordMomentOfDefeatEvent;
  platform::Event<RaidEnemyPart> GorakPartMomentOfDestructionEvent;
  // A hit landed on the part (the lord's display shows the part's bar).
  platform::Event<RaidEnemyPart> GorakPartDamagedEvent;
  // A mode's own factor on a hit of the part, after the raid's bonuses (the global raid's
  // target zones); none leaves the hit as it is.
  std::function<double(RaidEnemyPart)> TargetHitMultiplier;

  virtual GorakLordInfo* GorakLord() const = 0;
  virtual int GorakLordIndex() const = 0;
  virtual RaidType Type() const = 0;
  virtual const RaidDeckCards& EquippedDeck() const = 0;
  // Levels a card gains in this fight from the season and from the deck.
  virtual int ExtraCardLevels(RaidCardID card) const = 0;
  // The card scripts of the deck in deck order (cards without behaviour have none).
  virtual const std::vector<RaidSkillScript*>& SkillScripts() const = 0;
  virtual double playerDamage() const = 0;
  virtual float TimeRemaining() const = 0;
  virtual bool IsMonsterAttackable() const = 0;
  // Whether a part was tapped this frame: one touch hits at most one part.
  virtual bool InputHandled() const = 0;
  virtual RaidEnemyPartInfo* GetLastHitPartInfo() const = 0;
  // The taps of the fight that landed on a part other than the skeleton.
  virtual int nonSkeletonTaps() const = 0;

  // The lord's overlay of part buttons, and the button of a part's position (none, logged, for
  // a part without one).
  virtual RaidEnemyScript* EnemyDisplay() const = 0;
  virtual RaidEnemyPartButton* GetRaidEnemyButtonFromPart(RaidEnemyPart part) const = 0;
  // The outermost standing layer at each button whose box comes within the radius, in the
  // buttons' order (two buttons over one part give it twice).
  virtual std::vector<RaidEnemyPart> GetNearbyAttackableParts(RaidVector2 position, float radius) const = 0;
  // The outermost standing layer under the point (x and y; each box at its own depth): of the
  // boxes holding it, the one nearest the viewer, the earlier on a tie; None over no box.
  virtual RaidEnemyPart GetPartAtPosition(platform::Vector3 position) const = 0;
  virtual platform::Vector3 PlayerPosition() const = 0;
  // The player's figure, which figures standing beside him may copy (its parent and scale); none
  // where the fight draws no figure.
  virtual platform::Transform* PlayerTransform() const { return nullptr; }

  // A tap on a part reported by its button; at most one per frame.
  virtual void OnPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part) = 0;
  virtual void PerformPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part, bool broadcastEvent) = 0;
  virtual void DamageMonsterPart(const std::shared_ptr<RaidPartDamagedEvent>& event, bool logEvent) = 0;
  // An area hit: every attackable part within its radius takes its damage; logged as one event.
  virtual void SplashAttack(const std::shared_ptr<RaidSpatialDamageEvent>& splash) = 0;
  // Moves a panel opened over the play HUD to where the HUD camera looks during the fight, so it
  // shows; nothing while the cameras look at the play scene.
  virtual void ShowPanelInFight(platform::Transform& panel) const = 0;

 protected:
  // The fight under way, as the fight scene names itself when made and steps down when it closes.
  static platform::Handle<RaidFight>& CurrentFight();
  virtual bool Closed() const = 0;
};
