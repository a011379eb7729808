#include "events/holiday/ui/HolidayAutoplay.h"

#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

SKYREND_SCRIPTED_STRATEGY(HolidayAutoplay);

std::vector<ScriptedStrategy::Turn> HolidayAutoplay::Turns() {
  return {
      {600, "holiday notices", [this] { return HolidayNoticesTurn(); }},
      {2000, "holiday", [this] { return HolidayTurn(); }},
      {2100, "alchemy", [this] { return AlchemyTurn(); }},
      {2200, "bomb board", [this] { return BombBoardTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> HolidayAutoplay::ResultFields() const {
  return {
      {1100, "holiday", [this] { return HolidayFields(); }},
  };
}

namespace {

// The first two shelf items that make a mix the stock allows: one ingredient twice, or two.
std::pair<int, int> CraftablePair(const AlchemyEventPanel& panel) {
  int first = -1;
  for (int i = 0; i < static_cast<int>(panel.ingredients.size()); ++i) {
    const AlchemyEventIngredient& item = panel.ingredients[static_cast<size_t>(i)];
    if (item.ingredient == AlchemyIngredientID::None || item.shownCount < 1) continue;
    if (item.shownCount >= 2) return {i, i};
    if (first < 0) {
      first = i;
    } else {
      return {first, i};
    }
  }
  return {-1, -1};
}

int HeldIngredients() {
  const AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  int held = 0;
  if (alchemy) {
    for (const auto& [id, data] : alchemy->IngredientInventory) held += data.Quantity;
  }
  return held;
}

}  // namespace

bool HolidayAutoplay::HolidayNoticesTurn() {
  if (HolidayEventInfoPanel* info = OpenPanel<HolidayEventInfoPanel>()) {
    PressPanelButton(info->yesButton.Get());
    return true;
  }
  if (HolidayEventHelpPanel* help = OpenPanel<HolidayEventHelpPanel>()) {
    PressPanelButton(help->smallCloseButton.Get());
    return true;
  }
  if (UpcomingHolidayEventPanel* upcoming = OpenPanel<UpcomingHolidayEventPanel>()) {
    PressPanelButton(upcoming->smallCloseButton.Get());
    return true;
  }
  return false;
}

bool HolidayAutoplay::HolidayTurn() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!holiday || !prestige) return false;
  // The pass offer after a claim and a season's result are read and closed.
  if (SeasonPassPanel* offer = OpenPanel<SeasonPassPanel>()) {
    PressPanelButton(offer->smallCloseButton.Get());
    return true;
  }
  if (SeasonCompletePanel* result = OpenPanel<SeasonCompletePanel>()) {
    PressPanelButton(result->smallCloseButton.Get());
    return true;
  }
  if (prestige->GetPrestigeCount() < 1) return false;
  HolidayEventRewardPanelScript* path = OpenPanel<HolidayEventRewardPanelScript>();
  if (path == nullptr) {
    if (!holiday->CanCollectPathReward() || holiday->IsUpdatingEventInfo() || Blocked()) {
      return false;
    }
    EventButtonScript* button = platform::GameObject::FindObjectOfType<EventButtonScript>(false);
    if (button == nullptr || !EventButtonScript::ShouldShow()) return false;
    holidayWaitTurns_ = 0;
    return PressSideBarButton(*button, button->button.Get());
  }
  // A claim under way holds the screen; a reply that never comes lets the path go.
  if (Blocked() && ++holidayWaitTurns_ <= kMaxWaitTurns) return true;
  holidayWaitTurns_ = 0;
  // The free track's collect buttons, the first reached tier first; one further down the path
  // is scrolled to, as a finger would.
  for (const auto& handle : path->rows) {
    HolidayEventPathReward* slot = handle.Get();
    platform::Button* claim = slot ? slot->tracks[0].collectButton.Get() : nullptr;
    if (!claim || !claim->gameObject()->activeInHierarchy()) continue;
    if (BringIntoView(path->rowsList.Get(), claim->transform())) {
      if (holidayFirstClaimAt_ < 0) holidayFirstClaimAt_ = Now() - StartTime();
      PressPanelButton(claim);
    }
    return true;
  }
  PressPanelButton(path->smallCloseButton.Get());
  return true;
}

// The alchemy event: after a prestige the button opens the mixing panel, two held ingredients
// go into the spots and are crafted, the reveal is skipped when it may be, and the panel closes
// when nothing more can be mixed. It opens again when the held ingredients change.
bool HolidayAutoplay::AlchemyTurn() {
  PrestigeModel* prestige = PrestigeModel::instance();
  AlchemyEventPanel* panel = OpenPanel<AlchemyEventPanel>();
  // A tap meant for the battlefield may open the panel early; it is closed until the prestige.
  if (panel && (!prestige || prestige->GetPrestigeCount() < 1) && !panel->IsAnimating() && !Blocked()) {
    PressPanelButton(panel->smallCloseButton.Get());
    return true;
  }
  if (!AlchemyEventModel::IsEventRunning() || !prestige || prestige->GetPrestigeCount() < 1) {
    return false;
  }
  // A mix under way holds the panel until its reply, which the request's own timeout bounds: on
  // a slow server the panel closed early would miss the reveal the mix is counted by.
  if (AlchemyEventModel::instance() && AlchemyEventModel::instance()->IsCrafting()) {
    return panel != nullptr;
  }
  // Any other block holds it a while; one that never lifts lets it go.
  if (Blocked()) {
    if (panel == nullptr) return false;
    if (++alchemyWaitTurns_ <= kMaxWaitTurns) return true;
    alchemyCraftSent_ = false;
  }
  alchemyWaitTurns_ = 0;
  if (panel == nullptr) {
    const int held = HeldIngredients();
    if (alchemyOpened_ && held == alchemyIngredientsSeen_) return false;
    auto* button = platform::GameObject::FindObjectOfType<AlchemyEventButtonScript>(false);
    if (button == nullptr || !AlchemyEventButtonScript::ShouldShowButton()) return false;
    if (button->Collapsed) return PressSideBarButton(*button, button->button.Get());
    // The stock is noted only when the turn itself closes the panel for want of a mix: a panel
    // another press closed is opened again. A press that cannot land (the bar off the screen for
    // a moment) is tried again later: the stock is only known once the panel has synced it.
    if (!PressButton(HudCamera(), button->button.Get())) return false;
    alchemyOpened_ = true;
    return true;
  }
  if (panel->IsAnimating()) {
    if (alchemyCraftSent_) {
      ++alchemyCrafts_;
      alchemyCraftSent_ = false;
    }
    if (panel->canSkipAnimFlag) PressPanelButton(panel->skipAnimButton.Get());
    return true;
  }
  alchemyCraftSent_ = false;
  if (panel->HasValidMixIngredients()) {
    alchemyCraftSent_ = true;
    if (alchemyFirstCraftAt_ < 0) alchemyFirstCraftAt_ = Now() - StartTime();
    PressPanelButton(panel->craftButton.Get());
    return true;
  }
  const auto [first, second] = CraftablePair(*panel);
  if (first < 0) {
    alchemyIngredientsSeen_ = HeldIngredients();
    PressPanelButton(panel->smallCloseButton.Get());
    return true;
  }
  const bool firstPlaced = panel->mixSpots[0].IngredientID != AlchemyIngredientID::None;
  PressPanelButton(panel->ingredients[static_cast<size_t>(firstPlaced ? second : first)].clickArea.Get());
  return true;
}

// The bomb board: with keys after a prestige the button opens the board and the first closed
// tile is opened, one at a time, until the keys run out; then the board closes.
bool HolidayAutoplay::BombBoardTurn() {
  BombGameEventModel* bomb = BombGameEventModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!bomb || !BombGameEventModel::IsEventRunning() || !prestige || prestige->GetPrestigeCount() < 1) {
    return false;
  }
  BombGameEventPanel* panel = OpenPanel<BombGameEventPanel>();
  // An open or the end of a board holds the board; a reply that never comes lets it go.
  if (Blocked() || (panel && panel->IsPlayingSequence())) {
    if (panel == nullptr) return false;
    if (++bombWaitTurns_ <= kMaxWaitTurns) return true;
  }
  bombWaitTurns_ = 0;
  const bool hasBoard = bomb->GetLevelInfo(bomb->CurrentBoardNumber) != nullptr;
  const bool playable = hasBoard && bomb->GameCurrency() > 0;
  // The keys ran out before a first board was won: a pack is bought once with diamonds, the
  // button's offer confirmed, so a run of unlucky boards still reaches a win.
  PlayerModel* player = PlayerModel::instance();
  const bool wantsKeys =
      hasBoard && !playable && !bombKeysBought_ && bomb->CurrentBoardNumber == 0 && player &&
      player->wallet().Diamonds() >= ServerVarsModel::bombGameEventPurchaseCurrencyCost;
  if (panel == nullptr) {
    if (!playable && !wantsKeys) return false;
    auto* button = platform::GameObject::FindObjectOfType<BombGameEventButtonScript>(false);
    if (button == nullptr || !BombGameEventButtonScript::ShouldShowButton()) return false;
    return PressSideBarButton(*button, button->button.Get());
  }
  if (bombKeysAsked_) {
    bombKeysAsked_ = false;
    bombKeysBought_ = true;
    if (auto* offer = OpenPanel<AlertPanelScript>()) {
      PressPanelButton(offer->yesButton.Get());
      return true;
    }
  }
  if (wantsKeys) {
    bombKeysAsked_ = true;
    PressPanelButton(panel->keysButton.Get());
    return true;
  }
  if (playable) {
    for (const auto& handle : panel->tiles) {
      BombGameTile* tile = handle.Get();
      if (!tile || !tile->gameObject()->activeInHierarchy() ||
          tile->TileState != BombGameTileState::Unrevealed) {
        continue;
      }
      PressPanelButton(tile->button.Get());
      return true;
    }
  }
  PressPanelButton(panel->smallCloseButton.Get());
  return true;
}

std::string HolidayAutoplay::HolidayFields() const {
  const HolidayEventModel* holiday = HolidayEventModel::instance();
  int claimed = 0;
  if (holiday) {
    for (const HolidayEventRewardInfo& tier : holiday->RewardInfoList()) {
      claimed += tier.IsCollectedFree + tier.IsCollectedPaid + tier.IsCollectedSuper;
    }
  }
  return "\"holidayCurrency\":" + std::to_string(holiday ? holiday->CollectedCurrency : 0) +
         ",\"holidayTiersClaimed\":" + std::to_string(claimed) + ",\"seasonPass\":" +
         std::to_string(holiday ? static_cast<int>(holiday->PassType) : 0) + ",\"holidayFirstClaimSeconds\":" +
         std::to_string(static_cast<long long>(holidayFirstClaimAt_)) + ",\"alchemyCrafts\":" +
         std::to_string(alchemyCrafts_) + ",\"alchemyFirstCraftSeconds\":" +
         std::to_string(static_cast<long long>(alchemyFirstCraftAt_)) + ",\"bombTilesOpened\":" +
         std::to_string(BombGameEventModel::instance() ? BombGameEventModel::instance()->GameCurrencySpent : 0) +
         ",\"bombBoardsWon\":" +
         std::to_string(BombGameEventModel::instance() ? BombGameEventModel::instance()->CurrentBoardNumber : 0) +
         ",";
}
