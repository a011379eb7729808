#pragma once
// The sword master's body-part layout: the atlas description sorted into equipment slots by the
// pieces' names. Part of the player model, which reads it when it is made.
#include <map>
#include <string>
#include <string_view>

#include "player/EquipmentCategory.h"
#include "player/model/PlayerLayout.h"

class PlayerLayouts {
 public:
  // Reads "Documents/PlayerLayout"; the text form is for tests. A slot without pieces logs and
  // gives null.
  void ParsePlayerLayout();
  void ParsePlayerLayout(std::string_view text);
  const std::map<std::string, PlayerLayout>* GetPlayerLayout(EquipmentCategory category) const;

  std::map<EquipmentCategory, std::map<std::string, PlayerLayout>> allPlayerLayout;
};
