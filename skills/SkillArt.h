#pragma once
// The sprite collection of the skills' own art: the spell, perk and passive skill icons, the
// perk and passive buttons' faces and the icons their texts name inline.
namespace SkillArt {
inline constexpr const char* Collection() {
  return "SkillCollection";
}
}  // namespace SkillArt
