/*
 * Builds the dialog that confirms the start of a clan raid, fills it from a level record and a
 * preview, and sends the start request. The factory opens the registered template and calls Init,
 * which copies tier and level, fills the texts and rows and primes the ticket state before handing
 * over to SetMode. From then on a mode tap, or a ticket tap that changes the amount, goes through
 * SetMode, which redraws the mode-dependent parts and decides whether the yes button may act.
 * YesButtonHandler relies on that decision, blocks the screen while the request runs, and closes
 * the dialog on success.
 */
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"

#include <cstdio>
#include <utility>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanRaidController.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

// Builds a tinted button and returns its Button component rather than the game object, so the
// result can go straight into the panel's handles. The caption is set on the first label found
// among the button's children; without a label the button stays uncaptioned.
platform::Button* MakeButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, platform::Color tint,
                             const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// Creates the dialog's object tree and stores each part in the panel's handles; texts that depend
// on the raid stay for Init and SetMode. Parts sit at fixed heights, from 3.95 at the top down to
// -3.45, so a new line needs a free slot or a shift of those below it.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidInitConfirmationPanel", parent);
  auto* panel = root->AddComponent<ClanRaidInitConfirmationPanelScript>();
  PanelTemplates::Parts parts;
  parts.description = false;
  // Ten high, so the whole dialog fits the screen.
  parts.size = {5.6f, 10.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The frame has to be built first: every part below is parented to the panelGO read here.
  GameObject* box = panel->panelGO.Get();
  panel->tierNumberText = AddText(box, "TierLevel", {0, 3.95f, -0.1f}, {5, 0.32f}, 0.18f);
  panel->levelNameText = AddText(box, "LevelName", {0, 3.62f, -0.1f}, {5, 0.32f}, 0.18f);
  panel->areaNameText = AddText(box, "AreaName", {0, 3.32f, -0.1f}, {5, 0.28f}, 0.14f);
  panel->nextRaidSeedTime = AddText(box, "NextSeed", {0, 3.05f, -0.1f}, {5, 0.26f}, 0.12f);
  panel->battleScarsText = AddText(box, "BattleScars", {0, 2.8f, -0.1f}, {5, 0.26f}, 0.12f);
  panel->areaBonusHolder = AddGroup(box, "AreaBonuses", {0, 2.45f, -0.1f});
  GameObject* lords = AddGroup(box, "GorakLordPreviewInfo", {0, 1.75f, -0.1f});
  panel->gorakLordPreviewInfo = lords;
  panel->gorakLordHolder = AddGroup(lords, "GorakLords");
  panel->gorakLordSequenceHolder = AddGroup(box, "Sequence", {0, -0.25f, -0.1f});
  panel->selectModeText = AddText(box, "SelectMode", {0, -0.6f, -0.1f}, {5, 0.28f}, 0.12f);
  // The two mode buttons are 2.3 wide and centred at -1.3 and 1.3, so they span -2.45 to -0.15 and
  // 0.15 to 2.45, leaving a gap of 0.3 in the middle of a box 5.6 wide.
  panel->stockClanMoraleButton = MakeButton(box, "Stockpile", {-1.3f, -0.95f, -0.1f}, {2.3f, 0.42f},
                                            kGray, L("CLAN_RAID_STOCKPILE_MODE"));
  panel->applyClanMoraleButton = MakeButton(box, "TeamAssault", {1.3f, -0.95f, -0.1f}, {2.3f, 0.42f},
                                            kGray, L("CLAN_RAID_TEAM_ASSAULT_MODE"));
  panel->modeDescriptionText = AddText(box, "ModeDescription", {0, -1.45f, -0.1f}, {5, 0.5f}, 0.12f);
  panel->ticketDecreaseButton =
      MakeButton(box, "TicketDecrease", {-1.8f, -2.0f, -0.1f}, {0.6f, 0.42f}, kBlue, "-");
  panel->ticketSpendAmountText =
      AddText(box, "TicketSpend", {0, -2.0f, -0.1f}, {2.8f, 0.36f}, 0.14f);
  panel->ticketIncreaseButton =
      MakeButton(box, "TicketIncrease", {1.8f, -2.0f, -0.1f}, {0.6f, 0.42f}, kBlue, "+");
  panel->bonusText = AddText(box, "Bonus", {0, -2.45f, -0.1f}, {5, 0.3f}, 0.12f);
  panel->confirmationText = AddText(box, "Confirmation", {0, -2.95f, -0.1f}, {5, 0.5f}, 0.12f);
  panel->preparationPhaseDuration = AddText(box, "PreparationPhase", {0, -3.45f, -0.1f}, {5, 0.28f}, 0.12f);
  return root;
}

// Registers Build under the path that CreateClanRaidInitConfirmationPanel opens; both use the same
// constant, so they can't drift apart.
const platform::TemplateRegistration kTemplate(ClanRaidInitConfirmationPanelScript::kTemplatePath,
                                               &Build);

// Null when there is no clan model or the player has no clan. The pointer refers into the model,
// so use it at once and don't store it.
Clan* MyClan() {
  ClanModel* clans = ClanModel::instance();
  return clans && clans->myClan ? &*clans->myClan : nullptr;
}

}  // namespace

// Wires the mode and ticket buttons. The callbacks capture this, so their connections are kept in
// connections_ and dropped in OnDestroy.
void ClanRaidInitConfirmationPanelScript::Start() {
  PanelScript::Start();
  auto on = [this](const Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([action] {
        PlayTap();
        action();
      }));
    }
  };
  on(stockClanMoraleButton, [this] { SetMode(RaidMode::Stockpile); });
  on(applyClanMoraleButton, [this] { SetMode(RaidMode::TeamAssault); });
  // The limit is tested before the change, so a tap at the limit plays the sound and does nothing
  // else. After a change SetMode runs again with the unchanged mode, because it redraws the
  // amount, the bonus and the yes button.
  on(ticketDecreaseButton, [this] {
    if (tickets.DecreaseLimitReached()) return;
    tickets.Decrease();
    SetMode(mode);
  });
  on(ticketIncreaseButton, [this] {
    if (tickets.IncreaseLimitReached()) return;
    tickets.Increase();
    SetMode(mode);
  });
}

void ClanRaidInitConfirmationPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Fills the dialog for one raid level. Expected once per panel: the bonus, lord and sequence
// helpers append to their lists without clearing them. The preview must be stored before those
// helpers run, since they read the member and not the argument.
void ClanRaidInitConfirmationPanelScript::Init(ClanRaidMapSubPanel* parent,
                                               const RaidLevelInfo& record, ClanRaidPreview shown) {
  parent_ = Handle<ClanRaidMapSubPanel>(parent);
  preview = std::move(shown);
  tier = record.TierID;
  level = record.LevelID;
  SetTitle("START_RAID");
  SetYesButtonText("START_RAID");
  SetNoButtonText("CANCEL");
  // Clamped at zero, so a seed time that has already passed shows as no time left instead of a
  // negative span.
  const double seconds = (preview.nextRaidSeedTime - ZVTime::currentTimeUTC()).TotalSeconds();
  SetText(nextRaidSeedTime,
          LocalizationModel::GetLocalizedStringFormat(
              "CLAN_RAID_PREVIEW_NEXT_SEED_TIME",
              ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(std::max(0.0, seconds)), 2)));
  const RaidLevelModel* levels = RaidLevelModel::instance();
  if (levels) SetText(tierNumberText, levels->GetLocalizedTierLevelLabel(tier, level));
  // The key is put together from both numbers: tier 2, level 5 gives RAIDLEVEL_TIER2_LEVEL5.
  std::string name = LocalizationModel::GetLocalizedString("RAIDLEVEL_TIER" + std::to_string(tier) +
                                                           "_LEVEL" + std::to_string(level));
  // BorderColor is placed between angle brackets and closed with a color tag, so it must hold the
  // inner text of an opening color tag. For an unknown area the name keeps the label's own colour.
  if (const RaidAreaModel* areas = RaidAreaModel::instance()) {
    if (const RaidAreaInfo* area = areas->GetRaidAreaInfo(record.AreaID))
      name = "<" + area->BorderColor + ">" + name + "</color>";
  }
  SetText(levelNameText, name);
  SetText(areaNameText, L("RAID_AREA_NAME_" + std::string(EnumName(record.AreaID))));
  if (battleScarsText.Get()) {
    battleScarsText.Get()->gameObject()->SetActive(record.HasBattleScars());
    SetText(battleScarsText, L("BATTLE_SCARS_ACTIVE"));
  }
  InitAreaBonus(record);
  InitGorakLordPreviewInfo(record);
  InitGorakLordSequence();
  SetText(selectModeText, L("CLAN_RAID_CONFIRMATION_PANEL_MODE_SELECTION_TITLE"));
  SetText(preparationPhaseDuration,
          LocalizationModel::GetLocalizedStringFormat(
              "CLAN_RAID_PREPARATION_PHASE_DURATION",
              ZVTool::ShowTimeSpanFullNotation(TimeSpan::FromMinutes(GetPrepDurationInMinutes(tier))),
              "<color=#A7A7B4>", "</color>"));
  const Clan* clan = MyClan();
  // The table is borrowed from the level model, not copied, and is null without that model. Table,
  // tier and clan tickets are all set before Begin, and Begin comes before the first SetMode,
  // which reads the ticket state.
  tickets.table = levels ? &levels->TicketBoostInfo : nullptr;
  tickets.tier = tier;
  tickets.clanTickets = clan ? clan->raidTickets : 0;
  tickets.Begin();
  const ClanRaidModel* raid = ClanRaidModel::instance();
  // Preselects the mode held by the raid model, which is also where SetMode writes each choice, so
  // a reopened dialog starts with the last one picked.
  SetMode(raid ? raid->raidMode : RaidMode::Stockpile);
}

// Tiers 1 to 3 have their own duration; every other value, not just 4, gets that of tier four.
int ClanRaidInitConfirmationPanelScript::GetPrepDurationInMinutes(int tier) {
  switch (tier) {
    case 1: return ServerVarsModel::PreparationDurationTierOne;
    case 2: return ServerVarsModel::PreparationDurationTierTwo;
    case 3: return ServerVarsModel::PreparationDurationTierThree;
    default: return ServerVarsModel::PreparationDurationTierFour;
  }
}

// Adds a row for each area bonus of the preview. Nothing is added when the record's area is
// unknown to the area model, even if the preview carries bonuses.
void ClanRaidInitConfirmationPanelScript::InitAreaBonus(const RaidLevelInfo& record) {
  const RaidAreaModel* areas = RaidAreaModel::instance();
  GameObject* holder = areaBonusHolder.Get();
  if (!holder || !areas || !areas->GetRaidAreaInfo(record.AreaID)) return;
  for (const RaidBonusInfo& bonus : preview.areaBonuses) {
    if (bonus.bonusType == BonusType::None) continue;
    RaidBonusListItem* row = RaidBonusListItem::Build(holder, 4.6f);
    // The offset counts the rows already added, not the loop position, so a skipped bonus leaves
    // no gap: the third row shown sits at -0.92.
    row->transform()->SetLocalPosition({0, -0.46f * static_cast<float>(areaBonusItems.size()), 0});
    row->SetBonus(bonus, true);
    areaBonusItems.emplace_back(row);
  }
}

// Shows a card per enemy blueprint, or hides the whole section when the record has no enemy bonus.
void ClanRaidInitConfirmationPanelScript::InitGorakLordPreviewInfo(const RaidLevelInfo& record) {
  const bool shown = record.HasEnemyBonus();
  if (GameObject* info = gorakLordPreviewInfo.Get()) info->SetActive(shown);
  GameObject* holder = gorakLordHolder.Get();
  if (!shown || !holder) return;
  for (const auto& [enemy, blueprint] : preview.blueprints) {
    // A blueprint that isn't an object, or is empty, gets no card. As the height comes from the
    // cards already added, the next one moves up into its place.
    if (!blueprint.is_object() || blueprint.empty()) continue;
    const float y = -GorakLordPreviewListItem::kHeight * static_cast<float>(gorakLordListItems.size());
    GorakLordPreviewListItem* row = GorakLordPreviewListItem::Build(holder, {0, y, 0});
    ZVTool::SetLayerRecursively(row->gameObject(), holder->layer());
    row->Init(GorakLordInfo(blueprint, 1.0), record);
    gorakLordListItems.emplace_back(row);
  }
}

// Lays the lords out in a row centred on the holder, in the order of the preview; an enemy that
// occurs twice gets two items.
void ClanRaidInitConfirmationPanelScript::InitGorakLordSequence() {
  GameObject* holder = gorakLordSequenceHolder.Get();
  if (!holder) return;
  const float step = 0.55f;
  // Five lords start at -0.55 * 4 / 2 = -1.1 and end at 1.1; a single one sits at 0. The size is
  // unsigned, so the empty case subtracts 0 to keep it from wrapping round to a huge number.
  const float first = -step * static_cast<float>(preview.sequence.size() - (preview.sequence.empty() ? 0 : 1)) / 2;
  for (RaidEnemy enemy : preview.sequence) {
    const float x = first + step * static_cast<float>(gorakLordSequenceItems.size());
    GorakLordPreviewSequenceItem* item = GorakLordPreviewSequenceItem::Build(holder, {x, 0, 0});
    ZVTool::SetLayerRecursively(item->gameObject(), holder->layer());
    item->Init(enemy);
    gorakLordSequenceItems.emplace_back(item);
  }
}

// Takes a fraction and prints a percentage with two decimals, zero-padded to five characters:
// 0.125 gives +12.50%, 0.05 gives +05.00% and 1.5 gives +150.00%.
std::string ClanRaidInitConfirmationPanelScript::GetDamageBonusString(double amount) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%05.2f", amount * 100.0);
  return "+" + std::string(buffer) + "% " + L("BONUS_AllRaidDamage");
}

std::string ClanRaidInitConfirmationPanelScript::GetTicketAmountWithIcon(int amount) {
  return "<sprite name=clan_morale>" + std::to_string(amount);
}

// Selects a mode and redraws everything that depends on it; it also serves as the refresh after a
// ticket change. None is ignored and leaves the dialog as it was.
void ClanRaidInitConfirmationPanelScript::SetMode(RaidMode next) {
  if (next == RaidMode::None) return;
  mode = next;
  const int held = std::max(0, tickets.clanTickets);
  bool enabled = true;
  std::optional<RaidTicketBoostInfo::TicketBonus> row;
  const bool assault = next == RaidMode::TeamAssault;
  if (assault) {
    // Must come before the reads below, so that bonus, amount and affordability are taken from the
    // ticket state after entering the mode.
    tickets.EnterTeamAssault();
    row = tickets.Bonus();
    // The description shows 0% when there is no bonus row or the clan holds fewer tickets than the
    // entry cost, so it doesn't promise a boost that is out of reach.
    const std::string shown = !row || tickets.clanTickets < tickets.entryCost
                                  ? "0%"
                                  : GetDamageBonusString(row->BonusAmount);
    SetText(modeDescriptionText,
            LocalizationModel::GetLocalizedStringFormat(
                "CLAN_RAID_TEAM_ASSAULT_MODE_DESCRIPTION",
                "<color=#39A5E5>" +
                    LocalizationModel::GetLocalizedStringFormat(
                        "CLAN_RAID_TEAM_ASSAULT_BONUS_AMOUNT_AND_TYPE", shown) +
                    "</color>"));
    SetText(ticketSpendAmountText, LocalizationModel::GetLocalizedStringFormat(
                                       "SPEND_X_MORALE", tickets.FlooredBoostTickets()));
    enabled = tickets.CanAfford();
  } else {
    // Stockpiling leaves enabled true whatever the clan holds. Its bonus is the one the table
    // lists for the entry cost at this tier, and none without a table.
    if (tickets.table) row = tickets.table->FindBonus(tickets.entryCost, tier);
    SetText(modeDescriptionText, LocalizationModel::GetLocalizedStringFormat(
                                     "CLAN_RAID_STOCKPILE_MODE_DESCRIPTION", tickets.entryCost));
  }
  // The step buttons are hidden rather than greyed out, both of them outside team assault and each
  // one at its own limit.
  if (platform::Button* b = ticketDecreaseButton.Get())
    b->gameObject()->SetActive(assault && tickets.GetMinBoostedTicketCost() < tickets.boostTickets);
  if (platform::Button* b = ticketIncreaseButton.Get())
    b->gameObject()->SetActive(assault && !tickets.IncreaseLimitReached());
  if (RichTextLabel* t = ticketSpendAmountText.Get()) t->gameObject()->SetActive(assault);
  // Stored on selection, not on confirmation, so the choice stays in the model even if the dialog
  // is cancelled or the clan can't afford it.
  if (ClanRaidModel* raid = ClanRaidModel::instance()) raid->raidMode = next;
  SetText(bonusText, enabled && row && row->BonusAmount > 0
                         ? L("CLAN_RAID_INIT_PANEL_TICKET_BONUS_DESCRIPTION") + " " +
                               GetDamageBonusString(row->BonusAmount)
                         : L("CLAN_RAID_INIT_PANEL_NO_TICKET_BONUS_DESCRIPTION"));
  // Stockpile asks for confirmation with an amount of 0, as no boost tickets are spent in that
  // mode.
  const int spent = assault ? tickets.FlooredBoostTickets() : 0;
  if (enabled) {
    SetText(confirmationText,
            LocalizationModel::GetLocalizedStringFormat(
                "CLAN_RAID_INIT_PANEL_CONFIRMATION_QUESTION", GetTicketAmountWithIcon(spent)));
  } else {
    SetText(
        confirmationText,
        LocalizationModel::GetLocalizedStringFormat(
            "CLAN_RAID_INIT_PANEL_NOT_ENOUGH_TICKETS_MESSAGE",
            GetTicketAmountWithIcon(assault ? tickets.FlooredBoostTickets() : tickets.entryCost),
            LocalizationModel::GetLocalizedStringFormat(
                "CLAN_RAID_INIT_PANEL_CURRENT_TICKETS_AMOUNT", GetTicketAmountWithIcon(held))));
  }
  // Kept beside the button's own state because YesButtonHandler tests this flag and not the
  // button.
  startEnabled = enabled;
  if (platform::Button* yes = yesButton.Get()) yes->interactable = enabled;
}

// Sends the start request once: starting_ turns away further taps until the reply arrives. It is
// set after the controller check, as an early return with the flag set would leave the dialog
// unable to start.
void ClanRaidInitConfirmationPanelScript::YesButtonHandler() {
  if (!startEnabled || starting_) return;
  PlayClickSound();
  ClanRaidController* controller = ClanRaidController::instance();
  if (!controller) return;
  starting_ = true;
  const int block = ScreenBlocker::Add(1.0f, true, 0.5f);
  // The panel may be destroyed before the reply arrives, so the callback holds a handle and looks
  // the panel up again instead of capturing this.
  Handle<ClanRaidInitConfirmationPanelScript> self(this);
  controller->InitiateRaid(tier, level, BoostToSend(), [self, block](const ServerResponse& reply) {
    // Removed before any of the returns below, so the screen is released on success, on failure
    // and when the panel is gone.
    ScreenBlocker::Remove(block);
    ClanRaidInitConfirmationPanelScript* panel = self.Get();
    if (panel) panel->starting_ = false;
    // On failure the dialog stays open, and with starting_ already reset the player can try again.
    if (!reply.IsSuccess) {
      if (PanelModel* panels = PanelModel::instance())
        panels->CreateGenericErrorPanel(reply.ErrorCode);
      return;
    }
    // Done before the panel check, because the clan data is out of date after a successful start
    // even if the dialog no longer exists.
    if (ClanModel* clans = ClanModel::instance()) clans->myClanInfoCacheInvalid = true;
    if (!panel) return;
    // Fetched before DestroyPanel, since the handle is a member of the panel being destroyed.
    ClanRaidMapSubPanel* page = panel->parent_.Get();
    panel->DestroyPanel();
    // Last: the host's rebuild destroys the map page.
    if (page) page->DestroyMainPanelDelegate.Invoke();
  });
}

ClanRaidInitConfirmationPanelScript* PanelFactory::CreateClanRaidInitConfirmationPanel(
    ClanRaidMapSubPanel* parent, const RaidLevelInfo& record, ClanRaidPreview preview) {
  return Open<ClanRaidInitConfirmationPanelScript>(
      {.path = ClanRaidInitConfirmationPanelScript::kTemplatePath, .title = "START_RAID"},
      [&](ClanRaidInitConfirmationPanelScript& panel) {
        panel.Init(parent, record, std::move(preview));
      });
}
