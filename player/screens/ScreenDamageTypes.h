#pragma once
// The battle's damage type values the player's screens name. The battle owns the enumeration
// (it sits above this folder); these are its dense values, which its save and rule sets fix.
namespace ScreenDamageType {
inline constexpr int Test = 0;
inline constexpr int Tap = 1;
inline constexpr int Helper = 4;
inline constexpr int HelperCrit = 5;
inline constexpr int HelperEnhanced = 6;
inline constexpr int HelperEnhancedCrit = 7;
inline constexpr int HelperQTE = 8;
inline constexpr int Pet = 9;
inline constexpr int PetBurst = 11;
inline constexpr int ActiveSkillHeavenlyStrike = 18;
inline constexpr int ActiveSkillShadowClone = 23;
inline constexpr int ClanShip = 25;
inline constexpr int LightningStrike = 30;
inline constexpr int Dagger = 31;
inline constexpr int GoldGunRegular = 37;
inline constexpr int GoldGunMagnumOpus = 38;
}  // namespace ScreenDamageType
