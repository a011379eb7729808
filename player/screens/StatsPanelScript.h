#pragma once
// The statistics dialog: up to eleven titled sections of the player's figures (career, this
// run, mana, damage per second, active skills, damage, gold, skips, season badges, chances and
// reductions). It is a snapshot: every row is computed once while InitPanel runs. The figures
// belong to their owners; the panel decides which rows exist, their order, their titles, how
// each value is combined and formatted, and when a row is hidden. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"
#include "player/screens/StatsListItemScript.h"
#include "ui/PanelScript.h"

class StatsPanelScript : public PanelScript {
 public:
  using Rows = std::vector<platform::Handle<StatsListItemScript>>;

  platform::Handle<platform::GameObject> scrollListParent;
  Rows statsListObjects;
  Rows statsCurrentObjects, statsDpsObjects, statsActiveSkillObjects, statsDamageObjects,
      statsGoldObjects, statsChanceObjects, statsReductionObjects, statsSplashObjects,
      statsCareerObjects, statsSeasonBadgeObjects, statsManaObjects;
  // Every header row, in creation order.
  Rows headers;
  int index = -1;
  int backgroundCount = 0;

  void InitPanel(const std::string& statsDescription);

  void InitCareerStats();
  void InitCurrentStats();
  void InitManaStats();
  void InitDPSStats();
  void InitSpellStats();
  void InitDamageStats();
  void InitGoldStats();
  void InitGorakAndStageSkipStats();
  void InitBadgeStats();
  void InitChanceStats();
  void InitReductionStats();

  void NewStatsList(const std::string& localizationString, int indexCount);
  bool IncrementIndex(int count);
  void TryEnableTextBackground();

  void CreateStatsItem(BonusType bonusType, int minValue, bool showOperator);
  void CreateGorakSkipItem(BonusType bonusType, int damageType);
  void CreateStageSkipItem(BonusType bonusType, int damageType);
  void CreateChanceStatsItem(BonusType bonusType, int minValue, bool showOperator);
  void CreateChanceStatsItem(float chanceValue, const std::string& nameKey, int minValue);
  void CreateCooldownStatsItem(BonusType bonusType);

  // The header whose title is the localised `sectionId`, or null.
  StatsListItemScript* FindHeader(const std::string& sectionId) const;
  // The value rows of a finished section, by its localised title.
  const Rows* FindSection(const std::string& sectionId) const;

 private:
  StatsListItemScript* NewRow(bool header);
  // Takes the next slot and fills it; false when the section is full.
  StatsListItemScript* NextSlot();
  void Finish(StatsListItemScript* row, bool shown);
  void Relayout();
  std::vector<std::pair<std::string, Rows*>> sections_;
};

namespace PanelFactory {
// Opens the statistics panel with a description id ("DEFAULT_STATSPANEL_DESC" from the heroes
// tab, "SKILLTREE_STATSPANEL_DESC" from the skill tree).
StatsPanelScript* CreateStatsPanel(const std::string& descriptionId);
}  // namespace PanelFactory
