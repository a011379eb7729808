#pragma once
// The heroes' enumerations. Their names are keys in documents, saves, server messages, sprite
// names and text ids, so each comes from one member list.
#include "foundation/EnumNames.h"

#define HELPER_ID_MEMBERS(X)                                                                   \
  X(None, -1) X(H01, 0) X(H02, 1) X(H03, 2) X(H04, 3) X(H05, 4) X(H06, 5) X(H07, 6) X(H08, 7) \
  X(H09, 8) X(H10, 9) X(H11, 10) X(H12, 11) X(H13, 12) X(H14, 13) X(H15, 14) X(H16, 15)       \
  X(H17, 16) X(H18, 17) X(H19, 18) X(H20, 19) X(H21, 20) X(H22, 21) X(H23, 22) X(H24, 23)     \
  X(H25, 24) X(H26, 25) X(H27, 26) X(H28, 27) X(H29, 28) X(H30, 29) X(H31, 30) X(H32, 31)     \
  X(H33, 32) X(H34, 33) X(H35, 34) X(H36, 35) X(H37, 36)
ZV_ENUM(HelperID, HELPER_ID_MEMBERS)

inline constexpr int kHelperCount = 37;

// The hero's class.
#define HELPER_TYPE_MEMBERS(X) X(None, 0) X(Melee, 1) X(Spell, 2) X(Ranged, 3)
ZV_ENUM(HelperType, HELPER_TYPE_MEMBERS)

#define SCROLL_ID_MEMBERS(X)                                                                  \
  X(None, 0) X(ScrollId1, 1) X(ScrollId2, 2) X(ScrollId3, 3) X(ScrollId4, 4) X(ScrollId5, 5) \
  X(ScrollId6, 6) X(ScrollId7, 7) X(ScrollId8, 8) X(ScrollId9, 9) X(ScrollId10, 10)          \
  X(ScrollId11, 11) X(ScrollId12, 12) X(ScrollId13, 13) X(ScrollId14, 14) X(ScrollId15, 15)  \
  X(ScrollId16, 16) X(ScrollId17, 17) X(ScrollId18, 18)
ZV_ENUM(ScrollID, SCROLL_ID_MEMBERS)

inline constexpr int kScrollCount = 18;

// Reads a hero id by name; false (with `out` at None) for anything that names no hero.
bool TryParseHelperID(const std::string& text, HelperID& out);
