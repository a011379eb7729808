#pragma once
// The kinds, looks and body slots of the monster on the battlefield, shared by the whole battle,
// and the record of the one on screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"

class LWFSprite;

// The names are also keys of other features.
#define MONSTER_CLASS_MEMBERS(X)                                                              \
  X(None, -1)                                                                                 \
  X(Normal, 0) X(Boss, 1) X(DungeonBoss, 2) X(Radeduvoze, 3) X(ManaMonster, 4) X(Tutorial, 5) \
      X(StageSkipBoss, 6) X(MegaBomb, 7) X(Hayst, 8) X(Kratos, 9)
ZV_ENUM(MonsterClass, MONSTER_CLASS_MEMBERS)

// A look; with its one-digit variation number it picks the clips and the display name.
// clang-format off
#define MONSTER_TYPE_MEMBERS(X)                                                                \
  X(None, -1) X(BambooBot, 0) X(Beans, 1) X(Cactus, 2) X(Animal, 3) X(BallOfFury, 4)            \
  X(Beast, 5) X(Bob, 6) X(Buggy, 7) X(CardFolks, 8) X(Doppio, 9) X(EarthGuru, 10)               \
  X(Flower, 11) X(FlyBoy, 12) X(ZV1000, 13) X(Knight, 14) X(DarkKnight, 15) X(Mask, 16)         \
  X(Mountain, 17) X(Mummy, 18) X(MushSpider, 19) X(Octaman, 20) X(Oger, 21) X(Patrick, 22)      \
  X(PooMan, 23) X(PoorGuy, 24) X(Puppet, 25) X(RoboTom, 26) X(RockFruit, 27) X(RockOwl, 28)     \
  X(SaltySam, 29) X(Slardeer, 30) X(Abominable, 31) X(AngryBird, 32) X(BallieMcBallFace, 33)    \
  X(BigBird, 34) X(Blobby, 35) X(BossBigSpikes, 36) X(BossBrownTree, 37) X(BossGearz, 38)       \
  X(BossGigaPet, 39) X(BossMustachio, 40) X(BossTripleTree, 41) X(BossWizardAxeEar, 42)         \
  X(DarkLord, 43) X(MrScarf, 44) X(NinjaStar, 45) X(Ramstein, 46) X(SerpentFace, 47)            \
  X(SpikyEye, 48) X(SquareHead, 49) X(Squidz, 50) X(Summoner, 51) X(Tanticlor, 52)              \
  X(TomatoMan, 53) X(Trapezoid, 54) X(Tritopus, 55) X(Vamp, 56) X(Viper, 57) X(Walker, 58)      \
  X(Woody, 59) X(Yeti, 60) X(Chest, 61) X(ManaMonster, 62) X(StageSkipMonster, 63)              \
  X(Tutorial, 64) X(MegaBomb, 65) X(Hayst, 66) X(Kratos, 67)
// clang-format on
ZV_ENUM(MonsterType, MONSTER_TYPE_MEMBERS)

inline constexpr int kMonsterLookCount = 68;  // the looks 0 to 67

#define MONSTER_POSITION_MEMBERS(X) X(Main, 0) X(Left, 1) X(Right, 2) X(LeftFar, 3) X(RightFar, 4)
ZV_ENUM(MonsterPosition, MONSTER_POSITION_MEMBERS)

// Boss and stage-skip boss count as bosses; the dungeon and tutorial bosses do not.
constexpr bool IsBossClass(MonsterClass monsterClass) {
  return monsterClass == MonsterClass::Boss || monsterClass == MonsterClass::StageSkipBoss;
}

// Looks named by documents and saves become sprite and text names only through these: a text
// that names no look gives None, and None has no sprite, so no document text is ever joined
// into a resource name.
std::optional<MonsterType> MonsterTypeFromName(std::string_view name);
// The look's own member name, the name of its sprite; empty for None or a value outside the
// looks.
std::string_view MonsterSpriteName(MonsterType type);
// "MONSTER_" + the upper-case look name + "_" + the variation; empty for an unknown look.
std::string MonsterNameTextId(MonsterType type, int id);

// The monster on screen. Made by the monster model at every spawn and never reused.
struct MonsterInfo {
  ZVDouble originalHP = ZVDouble(100);
  ZVDouble currentHP = ZVDouble(100);  // never below 0
  ZVDouble goldDrop;                   // before the kill-time multipliers
  ZVDouble baseGoldDrop;               // a single normal monster of the same stage
  MonsterPosition monsterPosition = MonsterPosition::Main;
  std::vector<LWFSprite*> lwfSpriteList;  // one per visible body, in slot order
  MonsterType monsterType = MonsterType::Animal;
  int ID = 1;
  MonsterClass monsterClass = MonsterClass::Normal;
  int monsterCount = 1;        // how many monsters the kill counts as
  int monsterCountVisual = 1;  // bodies shown, 1 to 5
  DateTime spawnTime;          // device local time
  // Seconds on the engine's monotonic clock at the spawn; the spawn protection measures from
  // here, so a change of the device clock cannot lift or stretch it.
  double spawnRealtime = 0;
};
