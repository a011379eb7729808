#pragma once
// The scripted player's skill tree: the idle skill point pickup tapped, the next talent of a fixed
// plan bought and applied when the points allow, and the build guides' new talent and artifact
// sections collected.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "skilltree/BuildGuideModel.h"
#include "ui/autoplay/ScriptedStrategy.h"

class SkillTreePanelScript;

class SkillTreeAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void Start() override;

 private:
  bool SkillTreeTurn();
  bool OpenSkillTreeTurn();
  bool TreeScreenTurn(SkillTreePanelScript* panel);
  bool BuildGuideTurn();
  std::string SkillTreeFields() const;

  double lastPickupTap_ = -1e9;
  bool confirming_ = false;
  int treeOpenTries_ = 0;
  double treeRestUntil_ = 0;  // after the tree's button stayed out of reach
  int applyWaitTurns_ = 0;
  platform::Connection treeFinalized_;
  long long skillPointsCollected_ = 0;
  long long buildGuideRewards_ = 0;
  // The guide section whose collect was pressed, until its reply, and its pieces before.
  bool guidePending_ = false;
  BuildGuideType guidePendingType_ = BuildGuideType::None;
  BuildGuideModel::Section guidePendingSection_ = BuildGuideModel::Section::Talents;
  int guidePendingBefore_ = 0;
  int guidePanelTurns_ = 0;
  int guideOpenTries_ = 0;
  double guideRestUntil_ = 0;  // after the guides' button stayed out of reach
  platform::Connection skillPoints_;
};
