#pragma once
// The season's reward panels: the prizes by rank range with the player's own marked, the
// result of the last season the inbox holds, shown once, and the question a prestige asks while
// an ended season's rewards still wait.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "prestige/PrestigeModel.h"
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
  static constexpr const char* kTemplatePath = "Prefabs/Endgame/EndgameSeasonCompletePanel";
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

// Asked instead of a prestige while the player's ended season still has a milestone reward or
// equipment to collect. Yes prestiges with what the prestige was asked with, without asking
// again; no only closes.
class EndgamePrestigeConfirmationPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgamePrestigeConfirmationPanel";
  platform::Handle<RichTextLabel> confirmationText;
  platform::Handle<RichTextLabel> descriptionText;
  PrestigeModel::Action successAction;
  PrestigeModel::FailAction failAction;
  PrestigeModel::PrestigeBonus type = PrestigeModel::PrestigeBonus::None;

  void Init();
  void SetCallbacks(PrestigeModel::Action onSuccess, PrestigeModel::FailAction onFail,
                    PrestigeModel::PrestigeBonus prestigeType);
  // The reminder with a line for each kind of reward still waiting.
  static std::string Description(bool milestoneWaiting, int uncollectedEquipment);
  void UpdateLanguage(Language language) override;
  void YesButtonHandler() override;

 private:
  void UpdateTexts();
};

namespace PanelFactory {
EndgamePrizesPanel* CreateEndgamePrizesPanel();
EndgamePrestigeConfirmationPanel* CreateEndgamePrestigeConfirmationPanel();
// Without title or text; the panel reads the season record as it starts.
EndgameSeasonCompletePanel* CreateEndgameSeasonCompletePanel();
}  // namespace PanelFactory
