#pragma once
// The start of a clan raid after the server's preview: the level, the lords in their order, the
// area bonuses, the mode (stockpile keeps the tickets; team assault spends them for a damage
// bonus) with the tickets to spend, and the start itself.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/modes/clan/ClanRaidPreview.h"
#include "raid/modes/clan/ClanRaidTicketChoice.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanRaidMapSubPanel;
class GorakLordPreviewListItem;
class GorakLordPreviewSequenceItem;
class RaidBonusListItem;
struct RaidLevelInfo;

class ClanRaidInitConfirmationPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanRaidInitConfirmationPanel";

  platform::Handle<RichTextLabel> tierNumberText, levelNameText, areaNameText, nextRaidSeedTime,
      modeDescriptionText, confirmationText, ticketSpendAmountText, bonusText, battleScarsText,
      selectModeText, preparationPhaseDuration;
  // The lords' rows show only for levels with enemy bonuses; the order always.
  platform::Handle<platform::GameObject> gorakLordPreviewInfo, areaBonusHolder, gorakLordHolder,
      gorakLordSequenceHolder;
  std::vector<platform::Handle<RaidBonusListItem>> areaBonusItems;
  std::vector<platform::Handle<GorakLordPreviewListItem>> gorakLordListItems;
  std::vector<platform::Handle<GorakLordPreviewSequenceItem>> gorakLordSequenceItems;
  platform::Handle<platform::Button> stockClanMoraleButton, applyClanMoraleButton,
      ticketDecreaseButton, ticketIncreaseButton;

  int tier = RaidTicketBoostInfo::MIN_TIER;
  int level = 0;
  ClanRaidTicketChoice tickets;
  ClanRaidPreview preview;
  RaidMode mode = RaidMode::Stockpile;
  bool startEnabled = false;

  void Init(ClanRaidMapSubPanel* parent, const RaidLevelInfo& record, ClanRaidPreview shown);
  void SetMode(RaidMode next);
  // The tickets the start sends: none in stockpile.
  int BoostToSend() const {
    return mode == RaidMode::Stockpile ? 0 : tickets.FlooredBoostTickets();
  }
  static std::string GetDamageBonusString(double amount);
  static std::string GetTicketAmountWithIcon(int amount);
  // The preparation phase's minutes for `tier`; the master tier takes the last one's.
  static int GetPrepDurationInMinutes(int tier);
  void InitAreaBonus(const RaidLevelInfo& record);
  void InitGorakLordPreviewInfo(const RaidLevelInfo& record);
  void InitGorakLordSequence();
  void YesButtonHandler() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Handle<ClanRaidMapSubPanel> parent_;
  std::vector<platform::Connection> connections_;
  bool starting_ = false;
};

namespace PanelFactory {
ClanRaidInitConfirmationPanelScript* CreateClanRaidInitConfirmationPanel(
    ClanRaidMapSubPanel* parent, const RaidLevelInfo& record, ClanRaidPreview preview);
}  // namespace PanelFactory
