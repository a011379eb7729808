/*
 * Builds three enumerations from list macros that pair each member name with a written-out number,
 * so a value does not depend on its place in the list. After None at 0 the artifact ids form two
 * unbroken blocks, regular ones from 1 to 104 and seasonal ones from 105 to 147. The next number
 * after Artifact104 is already taken by SeasonalArtifact1, so the regular block cannot grow
 * without renumbering or leaving its range. Lines inside a list must end in a backslash, except
 * the last, and a line comment there would swallow the entries that follow.
 */
#pragma once
// The artifact ids and the small enumerations of the artifact record. Member names are the keys
// everywhere: documents, saves, server messages, bonus sources and text ids.
#include "foundation/EnumNames.h"

// clang-format off
#define SKYREND_ARTIFACT_IDS(X) \
  X(None, 0) \
  X(Artifact1, 1) X(Artifact2, 2) X(Artifact3, 3) X(Artifact4, 4) X(Artifact5, 5) \
  X(Artifact6, 6) X(Artifact7, 7) X(Artifact8, 8) X(Artifact9, 9) X(Artifact10, 10) \
  X(Artifact11, 11) X(Artifact12, 12) X(Artifact13, 13) X(Artifact14, 14) X(Artifact15, 15) \
  X(Artifact16, 16) X(Artifact17, 17) X(Artifact18, 18) X(Artifact19, 19) X(Artifact20, 20) \
  X(Artifact21, 21) X(Artifact22, 22) X(Artifact23, 23) X(Artifact24, 24) X(Artifact25, 25) \
  X(Artifact26, 26) X(Artifact27, 27) X(Artifact28, 28) X(Artifact29, 29) X(Artifact30, 30) \
  X(Artifact31, 31) X(Artifact32, 32) X(Artifact33, 33) X(Artifact34, 34) X(Artifact35, 35) \
  X(Artifact36, 36) X(Artifact37, 37) X(Artifact38, 38) X(Artifact39, 39) X(Artifact40, 40) \
  X(Artifact41, 41) X(Artifact42, 42) X(Artifact43, 43) X(Artifact44, 44) X(Artifact45, 45) \
  X(Artifact46, 46) X(Artifact47, 47) X(Artifact48, 48) X(Artifact49, 49) X(Artifact50, 50) \
  X(Artifact51, 51) X(Artifact52, 52) X(Artifact53, 53) X(Artifact54, 54) X(Artifact55, 55) \
  X(Artifact56, 56) X(Artifact57, 57) X(Artifact58, 58) X(Artifact59, 59) X(Artifact60, 60) \
  X(Artifact61, 61) X(Artifact62, 62) X(Artifact63, 63) X(Artifact64, 64) X(Artifact65, 65) \
  X(Artifact66, 66) X(Artifact67, 67) X(Artifact68, 68) X(Artifact69, 69) X(Artifact70, 70) \
  X(Artifact71, 71) X(Artifact72, 72) X(Artifact73, 73) X(Artifact74, 74) X(Artifact75, 75) \
  X(Artifact76, 76) X(Artifact77, 77) X(Artifact78, 78) X(Artifact79, 79) X(Artifact80, 80) \
  X(Artifact81, 81) X(Artifact82, 82) X(Artifact83, 83) X(Artifact84, 84) X(Artifact85, 85) \
  X(Artifact86, 86) X(Artifact87, 87) X(Artifact88, 88) X(Artifact89, 89) X(Artifact90, 90) \
  X(Artifact91, 91) X(Artifact92, 92) X(Artifact93, 93) X(Artifact94, 94) X(Artifact95, 95) \
  X(Artifact96, 96) X(Artifact97, 97) X(Artifact98, 98) X(Artifact99, 99) X(Artifact100, 100) \
  X(Artifact101, 101) X(Artifact102, 102) X(Artifact103, 103) X(Artifact104, 104) \
  X(SeasonalArtifact1, 105) X(SeasonalArtifact2, 106) X(SeasonalArtifact3, 107) \
  X(SeasonalArtifact4, 108) X(SeasonalArtifact5, 109) X(SeasonalArtifact6, 110) \
  X(SeasonalArtifact7, 111) X(SeasonalArtifact8, 112) X(SeasonalArtifact9, 113) \
  X(SeasonalArtifact10, 114) X(SeasonalArtifact11, 115) X(SeasonalArtifact12, 116) \
  X(SeasonalArtifact13, 117) X(SeasonalArtifact14, 118) X(SeasonalArtifact15, 119) \
  X(SeasonalArtifact16, 120) X(SeasonalArtifact17, 121) X(SeasonalArtifact18, 122) \
  X(SeasonalArtifact19, 123) X(SeasonalArtifact20, 124) X(SeasonalArtifact21, 125) \
  X(SeasonalArtifact22, 126) X(SeasonalArtifact23, 127) X(SeasonalArtifact24, 128) \
  X(SeasonalArtifact25, 129) X(SeasonalArtifact26, 130) X(SeasonalArtifact27, 131) \
  X(SeasonalArtifact28, 132) X(SeasonalArtifact29, 133) X(SeasonalArtifact30, 134) \
  X(SeasonalArtifact31, 135) X(SeasonalArtifact32, 136) X(SeasonalArtifact33, 137) \
  X(SeasonalArtifact34, 138) X(SeasonalArtifact35, 139) X(SeasonalArtifact36, 140) \
  X(SeasonalArtifact37, 141) X(SeasonalArtifact38, 142) X(SeasonalArtifact39, 143) \
  X(SeasonalArtifact40, 144) X(SeasonalArtifact41, 145) X(SeasonalArtifact42, 146) \
  X(SeasonalArtifact43, 147)
// clang-format on
ZV_ENUM(ArtifactID, SKYREND_ARTIFACT_IDS)

inline constexpr int kRegularArtifactCount = 104;
// Seasonal artifact n has the number kRegularArtifactCount + n: the first is 104 + 1 = 105 and the
// last 104 + 43 = 147. None belongs to neither count, so a table indexed directly by id needs 148
// entries. Both counts are written by hand, so a new id means changing the list and its count
// together.
inline constexpr int kSeasonalArtifactCount = 43;

// Zero is a real icon here, Gold, whereas in the artifact ids and the seasonal categories zero is
// None. A zero-initialised icon therefore reads as Gold, and the list has no member for "no icon".
#define SKYREND_ARTIFACT_BONUS_ICONS(X) \
  X(Gold, 0) X(Mana, 1) X(Equip, 2) X(Boost, 3) X(CostRed, 4) X(Dmg, 5) X(Duration, 6) X(Chance, 7)
// The list is passed by its bare name, which the preprocessor leaves unexpanded until it is given
// an X to apply to the entries.
ZV_ENUM(ArtifactBonusIcon, SKYREND_ARTIFACT_BONUS_ICONS)

#define SKYREND_SEASONAL_ARTIFACT_CATEGORIES(X) \
  X(None, 0) X(Viper, 1) X(Pirate, 2) X(Celestial, 3) X(Arcanas, 4)
ZV_ENUM(SeasonalArtifactCategory, SKYREND_SEASONAL_ARTIFACT_CATEGORIES)
