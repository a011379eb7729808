#pragma once
// The definitions of the quick-time events: one row of the document "QTEInfo" per type, read
// once by QTEModel, which also says whether a type is unlocked.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

#define QTE_TYPE_MEMBERS(X)                                                           \
  X(Goblin, -1)                                                                       \
  X(None, 0)                                                                          \
  X(PetAttack, 1) X(PetGold, 2) X(PetBoss, 3) X(ClanShip, 4) X(Helper, 5) X(Fairy, 6) \
      X(UltraDagger, 7) X(ForbiddenContract, 8) X(RoyalContract, 9)
ZV_ENUM(QTEType, QTE_TYPE_MEMBERS)

// The unlocking talents belong to the skill tree, above the battle: a talent is kept by its
// name here, "None" (or an empty cell) meaning always available.
struct QTEInfo {
  QTEType qteType = QTEType::None;
  std::string TalentId = "None";
  BonusType CooldownBonusType = BonusType::None;
  float cooldownTime = 0;  // seconds
  float expireTime = 0;    // seconds ready before it expires
  float activeTime = 0;    // seconds it runs once activated
  float randomness = 0;    // relative spread of the cooldown

  bool HasTalent() const { return TalentId != "None"; }
};

// What the quick-time events ask of the subsystems above the battle; without them no talent
// changes, the heroes never end their orbs themselves and no ultra dagger is ready. Whether a
// talent is unlocked is the game's shared fact (GameFacts); without a skill tree a type that
// needs one stays locked.
struct QTEHooks : HookSlots<QTEHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;

  // The skill tree's talent-changed event, with the talent's enum member name.
  SKYREND_SLOT(skilltree, connectSkillTreeSkillChanged,
               std::function<platform::Connection(std::function<void(std::string_view talent)>)>) =
      [](std::function<void(std::string_view)>) { return platform::Connection(); };
  // The heroes ended their orb event themselves.
  SKYREND_SLOT(heroes, connectHelperQTEEnd, Connect) = [](std::function<void()>) {
    return platform::Connection();
  };
  // How many ultra daggers are ready to throw.
  SKYREND_SLOT(skills, numberOfReadyDaggers, std::function<int()>) = [] { return 0; };
};

class QTEModel : public Singleton<QTEModel> {
 public:
  QTEModel();

  // In the document's row order; the first row of a type wins.
  std::vector<std::pair<QTEType, QTEInfo>> allQTEInfo;
  std::vector<std::pair<std::string, QTEType>> talentToQTEDict;

  const QTEInfo* Find(QTEType type) const;
  bool IsQTEUnlocked(QTEType type) const;
  QTEType GetQTETypeFromTalent(std::string_view talent) const;
  BonusType GetCooldownBonusType(QTEType type) const;

  // Reads the document again (the constructor reads it once).
  void Load();
};
