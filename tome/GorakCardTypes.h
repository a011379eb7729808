/*
 * Defines the card and rarity enums from two X-macro lists that are handed to ZV_ENUM, and turns a
 * rarity into a zero-based column index. None takes value 0 in both lists, so the number in a
 * member's name is one lower than its value: Gorak0 is 1 and Gorak122 is 123. The card count
 * therefore equals the highest card value and leaves None out, and it has to change together with
 * the list.
 */
#pragma once
// The Gorak card ids and rarities. A member name is the card's key everywhere outside the
// process: server messages, the support export, bonus sources, text ids and sprite names.
#include "foundation/EnumNames.h"

// clang-format off
#define SKYREND_GORAK_CARD_IDS(X) \
  X(None, 0) X(Gorak0, 1) X(Gorak1, 2) X(Gorak2, 3) X(Gorak3, 4) X(Gorak4, 5) X(Gorak5, 6) \
  X(Gorak6, 7) X(Gorak7, 8) X(Gorak8, 9) X(Gorak9, 10) X(Gorak10, 11) X(Gorak11, 12) \
  X(Gorak12, 13) X(Gorak13, 14) X(Gorak14, 15) X(Gorak15, 16) X(Gorak16, 17) X(Gorak17, 18) \
  X(Gorak18, 19) X(Gorak19, 20) X(Gorak20, 21) X(Gorak21, 22) X(Gorak22, 23) X(Gorak23, 24) \
  X(Gorak24, 25) X(Gorak25, 26) X(Gorak26, 27) X(Gorak27, 28) X(Gorak28, 29) X(Gorak29, 30) \
  X(Gorak30, 31) X(Gorak31, 32) X(Gorak32, 33) X(Gorak33, 34) X(Gorak34, 35) X(Gorak35, 36) \
  X(Gorak36, 37) X(Gorak37, 38) X(Gorak38, 39) X(Gorak39, 40) X(Gorak40, 41) X(Gorak41, 42) \
  X(Gorak42, 43) X(Gorak43, 44) X(Gorak44, 45) X(Gorak45, 46) X(Gorak46, 47) X(Gorak47, 48) \
  X(Gorak48, 49) X(Gorak49, 50) X(Gorak50, 51) X(Gorak51, 52) X(Gorak52, 53) X(Gorak53, 54) \
  X(Gorak54, 55) X(Gorak55, 56) X(Gorak56, 57) X(Gorak57, 58) X(Gorak58, 59) X(Gorak59, 60) \
  X(Gorak60, 61) X(Gorak61, 62) X(Gorak62, 63) X(Gorak63, 64) X(Gorak64, 65) X(Gorak65, 66) \
  X(Gorak66, 67) X(Gorak67, 68) X(Gorak68, 69) X(Gorak69, 70) X(Gorak70, 71) X(Gorak71, 72) \
  X(Gorak72, 73) X(Gorak73, 74) X(Gorak74, 75) X(Gorak75, 76) X(Gorak76, 77) X(Gorak77, 78) \
  X(Gorak78, 79) X(Gorak79, 80) X(Gorak80, 81) X(Gorak81, 82) X(Gorak82, 83) X(Gorak83, 84) \
  X(Gorak84, 85) X(Gorak85, 86) X(Gorak86, 87) X(Gorak87, 88) X(Gorak88, 89) X(Gorak89, 90) \
  X(Gorak90, 91) X(Gorak91, 92) X(Gorak92, 93) X(Gorak93, 94) X(Gorak94, 95) X(Gorak95, 96) \
  X(Gorak96, 97) X(Gorak97, 98) X(Gorak98, 99) X(Gorak99, 100) X(Gorak100, 101) \
  X(Gorak101, 102) X(Gorak102, 103) X(Gorak103, 104) X(Gorak104, 105) X(Gorak105, 106) \
  X(Gorak106, 107) X(Gorak107, 108) X(Gorak108, 109) X(Gorak109, 110) X(Gorak110, 111) \
  X(Gorak111, 112) X(Gorak112, 113) X(Gorak113, 114) X(Gorak114, 115) X(Gorak115, 116) \
  X(Gorak116, 117) X(Gorak117, 118) X(Gorak118, 119) X(Gorak119, 120) X(Gorak120, 121) \
  X(Gorak121, 122) X(Gorak122, 123)
// clang-format on
ZV_ENUM(GorakCardId, SKYREND_GORAK_CARD_IDS)

inline constexpr int kGorakCardCount = 123;

// The values must stay contiguous from None at 0, because RarityIndex subtracts 1 and
// GorakGachaModel.cpp casts a loop index plus 1 back to a rarity. Index 3, for example, becomes
// value 4, which is Rarity3.
#define SKYREND_GORAK_CARD_RARITIES(X) \
  X(None, 0) X(Rarity0, 1) X(Rarity1, 2) X(Rarity2, 3) X(Rarity3, 4) X(Rarity4, 5)
ZV_ENUM(GorakCardRarity, SKYREND_GORAK_CARD_RARITIES)

// The rarity's index 0 to 4 in the documents' columns; -1 for None.
inline int RarityIndex(GorakCardRarity rarity) {
  // Rarity2 has value 3 and gives 2. None gives 0 - 1 = -1, so a caller must rule it out before
  // indexing an array with the result.
  return static_cast<int>(rarity) - 1;
}
