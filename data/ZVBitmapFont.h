/*
 * Lists the bitmap fonts as an enum, with a parallel table of their names.
 */
#pragma once
// The bitmap fonts of the sprite toolkit; which one a label uses is its caller's choice.
#include <array>
#include <string_view>

enum class ZVBitmapFont {
  GorakOrange,
  GorakRed,
  GorakWhite,
  RedOutline,
  StageRed,
  StagePurple,
  StageGreen,
  StageBlue,
  Battle,
  BattleAsian,
  BigBoss,
  BigBossAsian,
  MiniBoss,
  MiniBossAsian,
  Gold10XAsian,
  ActiveSkillBlue,
  ActiveSkillBrown,
  ActiveSkillGreen,
  ActiveSkillOrange,
  ActiveSkillPurple,
  ActiveSkillRed,
};

// Indexed by the enumerator's value, so both lists must keep the same order: Battle is 8 and so is
// its name's index. Raising the size without adding a name still compiles and leaves an empty name
// at the end.
inline constexpr std::array<std::string_view, 21> kZVBitmapFontNames = {
    "GorakOrange",      "GorakRed",         "GorakWhite",        "RedOutline",
    "StageRed",         "StagePurple",      "StageGreen",        "StageBlue",
    "Battle",           "BattleAsian",      "BigBoss",           "BigBossAsian",
    "MiniBoss",         "MiniBossAsian",    "Gold10XAsian",      "ActiveSkillBlue",
    "ActiveSkillBrown", "ActiveSkillGreen", "ActiveSkillOrange", "ActiveSkillPurple",
    "ActiveSkillRed"};
