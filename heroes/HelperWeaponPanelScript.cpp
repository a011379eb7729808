#include "heroes/HelperWeaponPanelScript.h"

HelperID HelperWeaponPanelScript::MapScrollIDToHelperID(ScrollID id) {
  static constexpr HelperID kOwners[kScrollCount] = {
      HelperID::H22, HelperID::H02, HelperID::H27, HelperID::H21, HelperID::H11, HelperID::H29,
      HelperID::H09, HelperID::H30, HelperID::H10, HelperID::H17, HelperID::H36, HelperID::H14,
      HelperID::H25, HelperID::H08, HelperID::H34, HelperID::H32, HelperID::H04, HelperID::H15};
  const int index = static_cast<int>(id);
  if (index < 1 || index > kScrollCount) return HelperID::None;
  return kOwners[index - 1];
}
