#pragma once
// The clan's marks on one Gorak lord: a button per region cycles its mark (none, avoid, target,
// warn), and the leader's yes, after a confirmation, sends the eight marks to the server; only
// an accepted change reaches the raid data. Members see the marks with the buttons switched off.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/battle/GorakLordInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GorakLordView;
class ServerResponse;

class ClanGorakTargetButtonScript : public platform::Component {
 public:
  platform::Handle<platform::Button> targetButton;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::GameObject> avoidIcon, targetIcon, warnIcon;
  RaidEnemyTargetPart partRegion = RaidEnemyTargetPart::None;
  int enumTargetLength = 4;
  RaidEnemyTargetType CurrentTargetType = RaidEnemyTargetType::None;

  RaidEnemyTargetPart PartRegion() const { return partRegion; }
  void Init(RaidEnemyTargetType type);
  void SetEnabled(bool enable);
  void UpdateTargetIcon(RaidEnemyTargetType type);
  void UpdateName();
  // A tap: the next mark, shown at once; nothing is sent.
  void Cycle();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class ClanGorakTargetingPanelScript : public PanelScript {
 public:
  platform::Handle<RichTextLabel> nameText, descTitleText, descBodyText, instructionText;
  std::vector<platform::Handle<ClanGorakTargetButtonScript>> targetButtons;
  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> originalButtonSettings;
  std::unique_ptr<GorakLordInfo> cachedGorakLordInfo;
  // The fight's view of the lord, made under the holder at the first Init.
  platform::Handle<platform::GameObject> monsterPanelInfoHolder;
  platform::Handle<GorakLordView> lordView;

  void Init(const GorakLordInfo& info);
  static bool IsLeader();
  bool CheckForChanges() const;
  void UpdateLanguage(Language language) override;
  void YesButtonHandler() override;
  void NoButtonHandler() override;
  ClanGorakTargetButtonScript* TargetButton(RaidEnemyTargetPart part) const;
  // The marks the buttons show now.
  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> CurrentMarks() const;
  // Sends the buttons' marks; on success stores them and closes.
  void SaveMarks();

 protected:
  void OnDestroy() override;

 private:
  void ApplyTexts();
  void OnTargetReply(const ServerResponse& response,
                     std::map<RaidEnemyTargetPart, RaidEnemyTargetType> marks, int block);
};

namespace PanelFactory {
// "Prefabs/ClanGorakTargetingPanel".
ClanGorakTargetingPanelScript* CreateGorakTargetingPanel(const GorakLordInfo& info,
                                                         std::function<void(PanelScript*)> yes = {});
}  // namespace PanelFactory
