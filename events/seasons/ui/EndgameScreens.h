#pragma once
// The season's reward panels: the prizes by rank range with the player's own marked, and the
// result of the last season the inbox holds, shown once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "rewards/RankRewardInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class EndgameRewardItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> topPlayersText;
  platform::Handle<RichTextLabel> curretPosText;
  platform::Handle<platform::GameObject> currentPosContainer;
  platform::Handle<platform::GameObject> rewardListContainer;
  RankRewardInfo rewardInfo;
  int currentPos = -1;
  bool holdsPlayer = false;

  void Init(const RankRewardInfo& info, int index, int pos);
  void UpdateText();
  // The range's caption id: the last range, open to every participant, has its own.
  static bool IsParticipantRange(const RankRewardInfo& info) { return info.EndRank >= 99999; }
};

class EndgamePrizesPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgamePrizesPanel";
  platform::Handle<RichTextLabel> seasonTimer;
  std::vector<platform::Handle<EndgameRewardItem>> prizesList;

  void Init();
  void UpdateTimer();
};

class EndgameSeasonCompletePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgameSeasonCompletePanel";
  platform::Handle<RichTextLabel> badgeSprite;
  platform::Handle<RichTextLabel> badgeTextDescription;
  platform::Handle<RichTextLabel> rankingValue;
  platform::Handle<RichTextLabel> highestStageValue;
  platform::Handle<platform::GameObject> rewardListHolder;

  // The badge of a final rank: the top ten, the top hundred, the top thousand, or taking part.
  static std::string BadgeFor(int rank);
  void Init();

 protected:
  void Start() override;
};

namespace PanelFactory {
EndgamePrizesPanel* CreateEndgamePrizesPanel();
}  // namespace PanelFactory
