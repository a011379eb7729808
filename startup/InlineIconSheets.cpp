/*
 * Keeps one ordered list of sprite sheet names and hands it to the platform's inline sprite
 * lookup. Names only reads the list, while Use changes the lookup's state for the whole program.
 */
#include "startup/InlineIconSheets.h"

#include "platform/ui/InlineSprites.h"

namespace InlineIconSheets {

const std::vector<std::string>& Names() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Order matters: an icon drawn on both HUDCollection and ShopCollection comes from
  // HUDCollection.
  static const std::vector<std::string> kSheets = {"HUDCollection",
                                                   "UICollection",
                                                   "BattleCollection",
                                                   "SkillCollection",
                                                   "RewardRevealCollection",
                                                   "SeasonsCollection",
                                                   "ChallengeTournamentCollection",
                                                   "InlineIconCollection",
                                                   "ClanCollection",
                                                   "FairyCollection",
                                                   "AchievementCollection",
                                                   "DungeonQuestCollection",
                                                   "ShopCollection"};
  return kSheets;
}

void Use() {
  platform::InlineSprites::SetCollections(Names());
}

}  // namespace InlineIconSheets
