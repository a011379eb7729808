#include "raid/modes/clan/ui/DeckSelectorPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/LocalizationModel.h"

namespace {

using Json = platform::Json;

std::string T(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A refused deck check: the reasons in the server's order under the heading, or the generic
// text with a confirm button when the reply names none; only the two desync keys ask for a sync.
TEST(DeckSelectorPanelTest, ARefusedCheckNamesItsReasonsAndAsksForASyncOnlyWhenOutOfStep) {
  struct Case {
    const char* name;
    Json extra;
    std::string description;
    bool confirm;
    bool sync;
  };
  const std::string generic = "RAID_VALIDATE_GENERIC_VALIDATION_ERROR";
  const std::string heading = T("RAID_VALIDATE_ERROR_DESC") + "\n\n";
  const Case cases[] = {
      {"no extra", Json(), generic, true, false},
      {"extra without reasons", Json{{"raid_info", Json::object()}}, generic, true, false},
      {"reasons not a dictionary",
       Json{{"validation_errors", Json::array({"desync_player_level"})}}, generic, true, false},
      {"empty reasons", Json{{"validation_errors", Json::object()}}, generic, true, false},
      {"a used card", Json{{"validation_errors", {{"card_already_used", true}}}},
       heading + T("RAID_VALIDATE_CARD_ALREADY_USED") + "\n", false, false},
      {"player level out of step, then a card",
       Json{{"validation_errors", {{"desync_player_level", 1}, {"card_already_used", 1}}}},
       heading + T("RAID_VALIDATE_DESYNC_PLAYER_LEVEL") + "\n" +
           T("RAID_VALIDATE_CARD_ALREADY_USED") + "\n",
       false, true},
      {"card levels out of step", Json{{"validation_errors", {{"desync_skill_level", 1}}}},
       heading + T("RAID_VALIDATE_DESYNC_SKILL_LEVEL") + "\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeckSelectorPanel::Refusal r = DeckSelectorPanel::RefusalFromExtra(c.extra);
    EXPECT_EQ(r.description, c.description);
    EXPECT_EQ(r.showConfirm, c.confirm);
    EXPECT_EQ(r.wantsSync, c.sync);
  }
}

TEST(DeckSelectorPanelTest, AnEmptyDeckCannotFight) {
  RaidSkillDeck empty(3);
  EXPECT_EQ(DeckSelectorPanel::InvalidDeckText(empty), "DECK_SELECTOR_EMPTY_DECK");
  RaidSkillDeck one(3);
  one.EquipRaidCard(RaidCardID::MoonBeam, 2);
  // Without a running clan raid no card counts as used.
  EXPECT_EQ(DeckSelectorPanel::InvalidDeckText(one), "");
}

}  // namespace
