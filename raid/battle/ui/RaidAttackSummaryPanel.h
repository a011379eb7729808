#pragma once
// The screen that ends a raid attack: the taps, the tap damage and the total damage, the
// submission's progress for the raid types that count, and a continue button that closes the
// fight with whether the server took the attack. A practice attack, which nothing submits, may
// also be left at once with exit.
#include "platform/core/Handle.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanDungeonScript;


class RaidAttackSummaryPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> tapDamageText;
  platform::Handle<RichTextLabel> tapCountText;
  platform::Handle<RichTextLabel> totalDamageText;
  platform::Handle<RichTextLabel> continueText;

  // Builds the attack record from the ended fight, shows it and submits it where it counts.
  void Init(ClanDungeonScript& scene);
  // A clanmate's shared attack from clan chat: shown only; continue just closes.
  void InitFromChat(const RaidAttackSummaryData& record);
  bool IsFromChat() const { return fromChat_; }
  const RaidAttackSummaryData& Record() const { return record_; }
  RaidAttackSubmission* Submission() const { return submission_.Get(); }

  void Update() override;
  // Continue: closes the fight (once the submission has answered) and the panel.
  void YesButtonHandler() override;
  // Exit, shown for a practice attack only: leaves the fight unsubmitted, as continue does.
  void NoButtonHandler() override;
  // The back key leaves as the button shown does: the panel never goes without its fight.
  void BackButtonCloseHandler() override;

 private:
  RaidAttackSummaryData record_;
  platform::Handle<RaidAttackSubmission> submission_;
  bool closed_ = false;
  bool fromChat_ = false;

  void ShowRecord();
  void Leave(bool submitted);
};

namespace PanelFactory {
// "Prefabs/RaidAttackSummaryPanel".
RaidAttackSummaryPanel* CreateRaidAttackSummaryPanel(ClanDungeonScript& scene);
// The same panel for a shared attack of clan chat.
RaidAttackSummaryPanel* CreateRaidAttackSummaryChatPanel(const RaidAttackSummaryData& record);
}  // namespace PanelFactory
