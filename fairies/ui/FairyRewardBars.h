#pragma once
// The bars that announce paid fairy rewards over the battlefield: an icon and a line, gone after
// 5 s; a reward that starts a timed skill keeps its bar, counting down, while the skill runs.
#include <set>
#include <string>

#include "fairies/FairyReward.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/SkillIds.h"
#include "ui/RichTextLabel.h"

class FairyRewardBarScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> rewardText;
  std::string iconSprite;
  float iconScale = 1;
  FairyReward reward = FairyReward::None;
  // The timed skill the bar counts down, or None for a bar that goes after `lifetime`.
  ActiveSkillID skill = ActiveSkillID::None;
  double lifetime = 5;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  double age_ = 0;
  double sinceText_ = 1;
  double endedFor_ = -1;
};

namespace FairyRewardBars {
constexpr const char* kTag = "FairyRewardBar";
// The skills whose timed bar shows.
std::set<ActiveSkillID>& ActiveSkills();
// Shows one bar (or none, by the rules of the bars); the bar or null.
FairyRewardBarScript* Show(FairyReward reward, const ZVDouble& amount, ActiveSkillID skill);
// The timed video reward's skill, or None.
ActiveSkillID SkillOfTimedReward(FairyReward reward);
// The bars showing now, oldest first.
int Count();
// A bar's look under `parent`: its line (drawn over the rest) on a sliced back with the icon at
// its start; the object carrying the line. Other notices of the bar group share it.
platform::GameObject* BuildBar(platform::GameObject* parent, const std::string& icon, float iconScale);
}  // namespace FairyRewardBars
