#pragma once
// The screen that ends a raid attack: the tap damage, each card of the deck with what it dealt,
// the taps, the total damage and the raid player level, the damage to each region of the first
// lord fought, and the submission's progress for the raid types that count. While raid retries
// are on the player may fight again, submit or leave unsubmitted; once answered he continues, or
// shares a submitted clan or global attack in clan chat. The same screen shows a clanmate's
// shared attack from clan chat, with his avatar, name and raid, and only closes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class CardUISlot;
class ClanDungeonScript;
class RaidCardInfo;
namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

// The armour and body damage dealt to one region of the lord.
class RaidAttackSummaryGorakDamageScript final : public platform::Component {
 public:
  RaidEnemyTargetPart associatedPart = RaidEnemyTargetPart::Head;
  platform::Handle<RichTextLabel> armorDamageText, bodyDamageText;
  platform::Handle<platform::GameObject> divider;
  double armorDamage = 0;
  double bodyDamage = 0;
  // "RRGGBBAA" of the enchantment over this region's armour; empty when it is not enchanted.
  std::string armorColorHex;

  void Awake() override;
  void OnDestroy() override;
  void SetArmorDamageText(double damage);
  void SetBodyDamageText(double damage);
  void ChangeArmorTextColor(const std::string& hex);
  RaidEnemyTargetPart AssociatedPart() const { return associatedPart; }
  void Refresh();

 private:
  platform::Connection language_;
};

// One card of the deck and what it did in the attack.
class RaidSummaryItem final : public platform::Component {
 public:
  platform::Handle<CardUISlot> cardUISlot;
  platform::Handle<RichTextLabel> amountText, labelText;

  void Init(const RaidCardInfo* card, const RaidAttackSummaryData::CardContributionInfo* contribution,
            const RaidAttackSummaryData& record);
};

class RaidAttackSummaryPanel : public PanelScript {
 public:
  // Fights again on the record's raid without submitting this attack, filled by each mode;
  // `failed` shows the retry error with the reply's code (empty for none).
  using Retry = std::function<void(const RaidAttackSummaryData& record, int floorId,
                                   std::function<void(const std::string& code)> failed)>;
  static std::map<RaidType, Retry>& ModeRetries();

  platform::Handle<RichTextLabel> tapDamageLabel, tapDamageText;
  platform::Handle<RichTextLabel> tapCountLabel, tapCountText;
  platform::Handle<RichTextLabel> totalDamageLabel, totalDamageText;
  platform::Handle<RichTextLabel> playerLevelLabel, playerLevelText;
  platform::Handle<platform::GameObject> cardRowParent;
  std::vector<platform::Handle<RaidAttackSummaryGorakDamageScript>> gorakPartDamageScripts;
  platform::Handle<RichTextLabel> continueText;
  platform::Handle<platform::GameObject> continueHolder, shareHolder, closeHolder;
  platform::Handle<platform::Button> continueButton, shareButton, retryButton, submitButton, exitButton, closeButton;
  platform::Handle<platform::GameObject> avatarHolder;
  platform::Handle<RichTextLabel> userNameText, levelInfoText;

  // The record of an ended fight: its raid, the attacker, the enchantments of the lord on the
  // field and every card of the deck with its damage (or average stacks) and levels.
  static RaidAttackSummaryData RecordOf(const ClanDungeonScript& scene);

  // Builds the attack record from the ended fight, shows it, and submits it or offers the retry.
  void Init(ClanDungeonScript& scene);
  void Init(const RaidAttackSummaryData& record, bool isFromChat, int floorId);
  bool IsFromChat() const { return fromChat_; }
  const RaidAttackSummaryData& Record() const { return record_; }
  RaidAttackSubmission* Submission() const { return submission_.Get(); }
  const std::vector<platform::Handle<RaidSummaryItem>>& CardRows() const { return cardRows_; }
  RaidAttackSummaryGorakDamageScript* DamageDisplay(RaidEnemyTargetPart part) const;
  bool NeedToSync() const;

  void Update() override;
  void OnDestroy() override;
  void ContinueButtonHandler();
  void ShareButtonHandler();
  void SubmitButtonHandler();
  void ExitButtonHandler();
  void RetryButtonHandler();
  // The frame's yes and no are continue and exit.
  void YesButtonHandler() override { ContinueButtonHandler(); }
  void NoButtonHandler() override { ExitButtonHandler(); }
  // The back key leaves as the button shown does: the panel never goes without its fight.
  void BackButtonCloseHandler() override;

 private:
  RaidAttackSummaryData record_;
  int floorId_ = -1;
  platform::Handle<RaidAttackSubmission> submission_;
  std::vector<platform::Handle<RaidSummaryItem>> cardRows_;
  std::vector<platform::Connection> connections_;
  bool closed_ = false;
  bool fromChat_ = false;
  bool submitting_ = false;
  float resultShownAt_ = -1;
  bool continueShown_ = false;

  void Fill();
  void SubmitScore();
  void ShowChoice(bool shown);
  void ShowContinue();
  void Leave();
  void LeaveUnsubmitted();
  void ShowRetryError(const std::string& code);
};

namespace PanelFactory {
// "Prefabs/RaidAttackSummaryPanel".
RaidAttackSummaryPanel* CreateRaidAttackSummaryPanel(ClanDungeonScript& scene);
// The same panel for a shared attack of clan chat.
RaidAttackSummaryPanel* CreateRaidAttackSummaryChatPanel(const RaidAttackSummaryData& record);
}  // namespace PanelFactory
