#include "raid/battle/ui/RaidAutoplay.h"

#include <algorithm>

#include "artifacts/ui/PrestigeAutoplay.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderButtonScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/DeckPreviewUI.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "platform/ui/ScrollView.h"
#include "data/LocalizationModel.h"
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"
#include "raid/modes/clan/ui/DeckSelectorPanel.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "raid/modes/solo/ui/SoloRaidButtonScript.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(RaidAutoplay);

std::vector<ScriptedStrategy::Turn> RaidAutoplay::Turns() {
  return {
      {100, "ended raid fight", [this] { return EndedFightTurn(); }},
      {1600, "practice raid", [this] { return PracticeRaidTurn(); }},
      {1700, "raid cards", [this] { return RaidCardsTurn(); }},
      {1800, "solo raid", [this] { return SoloRaidTurn(); }},
      {2500, "clan raid", [this] { return ClanRaidTurn(); }},
      {2700, "global raid", [this] { return GlobalRaidTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> RaidAutoplay::ResultFields() const {
  return {
      {700, "raid cards", [this] { return RaidCardFields(); }},
      {800, "solo raid", [this] { return SoloRaidFields(); }},
      {900, "practice raid", [this] { return PracticeRaidFields(); }},
      {1600, "clan raid", [this] { return ClanRaidFields(); }},
      {1700, "global raid", [this] { return GlobalRaidFields(); }},
  };
}

namespace {

// The button a player closes a panel with: its corner's close, else its cancel.
platform::Button* CloseButtonOf(const PanelScript& panel) {
  platform::Button* corner = panel.smallCloseButton.Get();
  if (corner && corner->gameObject()->activeInHierarchy()) return corner;
  return panel.noButton.Get();
}

const bool kRaidFightAnswered = [] {
  ScriptedPlayerHooks::Get().raidFightOn = [] { return ClanDungeonModel::currentDungeon() != nullptr; };
  return true;
}();

}  // namespace

bool RaidAutoplay::HoldsBattleTaps() const { return ClanDungeonModel::currentDungeon() != nullptr; }

void RaidAutoplay::NewFrame() {
  const GlobalRaidModel* global = GlobalRaidModel::instance();
  globalAttacks_.Follow(global ? global->globalRaidAttacks : 0);
  const SoloRaidModel* solo = SoloRaidModel::instance();
  floorsCleared_.Follow(solo ? solo->floorsClearedThisSession : 0);
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  // The fight followed is gone (or another took its place): its taps are its mode's.
  if (fight_.Get() != fight || (fight == nullptr && !fight_.IsNull())) {
    landedTaps_[fightType_] += fightTaps_;
    fightTaps_ = 0;
    fight_ = fight;
    fightType_ = fight ? fight->Type() : RaidType::None;
  }
  if (fight) fightTaps_ = fight->GetTapCount();
}

int RaidAutoplay::LandedTaps(RaidType type) const {
  const auto ended = landedTaps_.find(type);
  return (ended == landedTaps_.end() ? 0 : ended->second) + (fightType_ == type && fight_.Get() ? fightTaps_ : 0);
}

namespace {

// A press waits this long in game seconds for its screen or reply before the next one.
constexpr double kClanRest = 2;

}  // namespace

namespace {

// The highest owned card the active deck does not hold yet, while the deck has an empty slot.
RaidCardID BestCardToEquip(RaidCardModel& cards) {
  const RaidSkillDeck& deck = cards.GetActiveDeck();
  if (deck.GetFirstEmptySlot() < 0) return RaidCardID::None;
  RaidCardID best = RaidCardID::None;
  int bestLevel = 0;
  for (const auto& [id, info] : cards.GetAllRaidCardInfo()) {
    if (!info.Unlocked() || deck.IsCardEquipped(id) || info.CurrentLevel() <= bestLevel) continue;
    best = id;
    bestLevel = info.CurrentLevel();
  }
  return best;
}

// With the active deck full: an owned card better than the deck's worst, and the worst's slot,
// which it would take. A card the clan raid has not seen since its attacks reset beats one it
// has (a deck holding one cannot attack it), then the higher level wins.
struct DeckSwap {
  RaidCardID card = RaidCardID::None;
  int slot = -1;
};
DeckSwap BetterCardForDeck(RaidCardModel& cards) {
  const RaidSkillDeck& deck = cards.GetActiveDeck();
  if (deck.GetFirstEmptySlot() >= 0) return {};
  const ClanRaidModel* raid = ClanRaidModel::instance();
  auto worth = [raid](RaidCardID id, const RaidCardInfo& info) {
    return info.CurrentLevel() - (raid && raid->usedCardIDs.contains(id) ? 1000 : 0);
  };
  DeckSwap best;
  int worst = 0;
  for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) {
    const RaidCardID id = deck.GetRaidSkillBySlot(i);
    const RaidCardInfo* info = cards.GetRaidCardInfo(id, false);
    if (info && (best.slot < 0 || worth(id, *info) < worst)) {
      best.slot = i;
      worst = worth(id, *info);
    }
  }
  if (best.slot < 0) return {};
  int bestWorth = worst;
  for (const auto& [id, info] : cards.GetAllRaidCardInfo()) {
    if (!info.Unlocked() || deck.IsCardEquipped(id) || worth(id, info) <= bestWorth) continue;
    best.card = id;
    bestWorth = worth(id, info);
  }
  return best.card == RaidCardID::None ? DeckSwap{} : best;
}

// A research the screen's rule lets the points raise now.
bool AnyResearchToStage(const RaidCardResearchModel& research, int points) {
  for (int id : research.researchOrder) {
    const RaidCardResearchInfo* info = research.GetResearchInfo(id);
    if (!info || info->bonusType == BonusType::None || research.GetResearchLevel(id) >= info->MaxLevel ||
        points < info->ResearchPointsPerLevel) {
      continue;
    }
    bool met = true;
    for (int need : info->RequiredResearchID) met = met && research.GetResearchLevel(need) >= research.GetResearchMaxLevel(need);
    if (met) return true;
  }
  return false;
}

}  // namespace

// A tap where the part's button stands on the screen, as a finger gives it: on the chest while
// it stands, then on a part still standing (a tap on a destroyed part deals nothing, and an
// attack on it alone never ends a floor). It lands as any battlefield tap does: the sword master's
// tap, which the part under the finger hears.
void RaidAutoplay::TapLord(ClanDungeonScript& fight) {
  const GorakLordInfo* lord = fight.GorakLord();
  if (!fight.IsMonsterAttackable() || !lord) return;
  const RaidEnemyPart part = lord->FirstTappablePart(RaidEnemyPart::BodyChestUpper);
  if (part == RaidEnemyPart::None) return;
  const RaidEnemyPartButton* button = fight.GetRaidEnemyButtonFromPart(part);
  if (!button || !button->IsButtonEnabled()) return;
  PressOnScreen(CameraDrawing(*button->gameObject()), button->GetBounds().center);
}

namespace {

// Starts a run makes at most (the week allows two).
constexpr int kMaxClanRaidStarts = 2;

template <typename Page>
Page* RaidPage(const ClanMainPanel& main) {
  platform::GameObject* page = main.raidPage.Get();
  return page ? page->GetComponent<Page>() : nullptr;
}

// The active deck can fight: it holds a card and none used since the attacks reset.
bool HasRaidDeck() {
  RaidCardModel* cards = RaidCardModel::instance();
  return cards && DeckSelectorPanel::InvalidDeckText(cards->GetActiveDeck()).empty();
}

// A raid fight holds the cameras, or a screen of another turn stands open (the clan panel after
// an attack): that turn goes first, so presses that could not land do not spend the cards' share
// of turns.
bool AnotherScreenOpen() {
  if (ClanDungeonModel::currentDungeon() != nullptr) return true;
  for (const auto& handle : PanelModel::allPanels()) {
    const PanelScript* panel = handle.Get();
    if (panel != nullptr && !panel->markForDestroy) return true;
  }
  return false;
}

}  // namespace

constexpr int kGlobalRaidFromStage = 20;
// Game seconds between two global raid attacks the scripted player starts.
constexpr double kGlobalRaidRest = 600;

// The deck builder opens from the player tab's deck button and the research screen from the
// builder's research button; inside, the scripted player presses their buttons.
bool RaidAutoplay::RaidCardsTurn() {
  RaidCardModel* cards = RaidCardModel::instance();
  RaidCardResearchModel* research = RaidCardResearchModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!cards || !research || !player || !cards->isInit || cards->alreadySyncing) return false;
  // A bounded share of the run's turns, so a press that changes nothing cannot hold the run;
  // copies that arrive later bring a share of their own.
  int copies = 0;
  for (const auto& [id, info] : cards->GetAllRaidCardInfo()) copies += info.cardsReceivedServer;
  if (copies != raidCopiesSeen_) {
    if (raidCopiesSeen_ >= 0) raidTurnsLeft_ = std::max(raidTurnsLeft_, 40);
    raidCopiesSeen_ = copies;
  }
  // So does each reset of the clan raid's attacks, which frees the used cards for the deck again.
  if (const ClanRaidModel* raid = ClanRaidModel::instance()) {
    const long long reset = raid->AttacksResetTime.Ticks();
    if (reset != raidResetSeen_ && raid->AttacksResetTime > DateTime::MinValue) {
      if (raidResetSeen_ >= 0) {
        raidTurnsLeft_ = std::max(raidTurnsLeft_, 40);
        raidSwapTurnsLeft_ = std::max(raidSwapTurnsLeft_, kRaidSwapTurns);
      }
      raidResetSeen_ = reset;
    }
  }
  if (raidTurnsLeft_ <= 0) {
    if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) PressPanelButton(builder->smallCloseButton.Get());
    if (RaidCardResearchPanel* screen = OpenPanel<RaidCardResearchPanel>()) PressPanelButton(screen->smallCloseButton.Get());
    return false;
  }
  const bool acted = RaidCardsStep(*cards, *research, *player);
  if (acted) --raidTurnsLeft_;
  return acted;
}

bool RaidAutoplay::RaidCardsStep(RaidCardModel& cardModel, RaidCardResearchModel& researchModel, PlayerModel& playerModel) {
  RaidCardModel* cards = &cardModel;
  RaidCardResearchModel* research = &researchModel;
  PlayerModel* player = &playerModel;
  if (RaidCardUpgradeSummaryPanel* summary = OpenPanel<RaidCardUpgradeSummaryPanel>()) {
    PressPanelButton(summary->smallCloseButton.Get());
    return true;
  }
  // The research screen opens over the deck builder: it goes first.
  if (RaidCardResearchPanel* screen = OpenPanel<RaidCardResearchPanel>()) {
    // Apply asks first: its confirmation stands over the tree.
    for (const auto& handle : PanelModel::allPanels()) {
      auto* confirm = dynamic_cast<AlertPanelScript*>(handle.Get());
      if (confirm && !confirm->markForDestroy && confirm->titleString == "RAID_CARD_RESEARCH_CONFIRM_APPLY_TITLE") {
        PressPanelButton(confirm->yesButton.Get());
        return true;
      }
    }
    if (screen->IsCommitting() && ++raidWaitTurns_ <= kMaxWaitTurns) return true;
    raidWaitTurns_ = 0;
    // A node is tapped to select it, then plus stages a level on it.
    for (int id : screen->nodeIds) {
      if (!screen->CanStage(id)) continue;
      if (screen->SelectedResearch() != id) {
        RaidCardResearchNode* node = screen->Node(id);
        if (node && BringIntoView(screen->gameObject()->GetComponentInChildren<platform::ScrollView>(), node->transform())) {
          PressPanelButton(screen->NodeButton(id));
        }
      } else {
        PressPanelButton(screen->incrementButton.Get());
      }
      return true;
    }
    if (screen->HasUncommittedLevels() && !screen->IsCommitting()) {
      PressPanelButton(screen->applyButton.Get());
      return true;
    }
    PressPanelButton(screen->smallCloseButton.Get());
    return true;
  }
  if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) {
    // A full deck's equip asks for the slot: the deck row's card it replaces is tapped.
    DeckPreviewUI* row = builder->deckPreview.Get();
    const DeckSwap swap = raidSwapTurnsLeft_ > 0 ? BetterCardForDeck(*cards) : DeckSwap{};
    if (row && row->IsPrompting()) {
      CardUISlot* slot = swap.card != RaidCardID::None ? row->GetCardSlotByIndex(swap.slot) : nullptr;
      platform::Button* card = slot ? slot->button.Get() : nullptr;
      // A prompt no press answers gives the swaps up for the run, so the upgrades keep their turns.
      if (--raidSwapTurnsLeft_ <= 0) card = nullptr;
      if (!card) {
        // With nothing to swap any more the builder closes, which ends the prompt.
        PressPanelButton(builder->smallCloseButton.Get());
        return true;
      }
      // A used card's marker (its own button) stands on the card's middle: the card is pressed
      // above it, between the marker's top and the card's.
      const float above = (card->hitSize.y + slot->UsedHolderSize().y) * 0.25f;
      platform::Vector3 at = card->transform()->position();
      at.y += above * card->transform()->lossyScale().y;
      PressOnScreen(CameraDrawing(*card->gameObject()), at);
      return true;
    }
    RaidCardID card = BestCardToEquip(*cards);
    if (card == RaidCardID::None) card = swap.card;
    if (card != RaidCardID::None) {
      // A tap opens the card's menu; its equip button puts it into the first empty slot, or
      // asks for the slot of a full deck.
      CardUISlot* widget = builder->GridCard(card);
      if (widget && !widget->IsMenuShown()) {
        if (widget->IsSelected()) CardUISlot::ResetSelection();
        PressPanelButton(widget->button.Get());
      } else {
        PressPanelButton(builder->EquipButton(card));
      }
      return true;
    }
    platform::Button* upgradeAll = builder->UpgradeAllButton();
    if (upgradeAll && upgradeAll->interactable && !raidUpgradeAllAsked_) {
      raidUpgradeAllAsked_ = true;
      PressPanelButton(upgradeAll);
      return true;
    }
    // The research is the builder's second page, a screen of its own over it.
    if (AnyResearchToStage(*research, player->currencies().raidCardResearchPoints()) && !raidResearchAsked_) {
      raidResearchAsked_ = true;
      PressPanelButton(builder->researchPageButton.Get());
      return true;
    }
    PressPanelButton(builder->smallCloseButton.Get());
    return true;
  }
  if (BestCardToEquip(*cards) != RaidCardID::None ||
      (raidSwapTurnsLeft_ > 0 && BetterCardForDeck(*cards).card != RaidCardID::None) ||
      (cards->CanUpgradeAllRaidSkills() && !raidUpgradeAllAsked_)) {
    return !AnotherScreenOpen() && OpenDeckBuilder();
  }
  if (AnyResearchToStage(*research, player->currencies().raidCardResearchPoints()) && !raidResearchAsked_) {
    return !AnotherScreenOpen() && OpenDeckBuilder();
  }
  // Copies and points that arrive later may pay for another round.
  raidUpgradeAllAsked_ = false;
  raidResearchAsked_ = false;
  return false;
}

std::optional<bool> RaidAutoplay::PlayRaidFight(RaidType type) {
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight && fight->Type() != type) return false;
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (summary->Record().Type != type) return false;
    // Continuing waits for the server's answer (continue shows with it); a practice attack,
    // never submitted, is left by exit.
    PressPanelButton(type == RaidType::Practice ? summary->noButton.Get() : summary->yesButton.Get());
    return true;
  }
  if (fight) {
    TapLord(*fight);
    return true;
  }
  return std::nullopt;
}

// An ended raid fight's mode goes first: the fight holds the cameras and has set the play
// screen's panels aside until its summary is continued, so a turn waiting on one of those panels
// would wait for ever.
bool RaidAutoplay::EndedFightTurn() {
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight == nullptr || !fight->HasEnded()) return false;
  switch (fight->Type()) {
    case RaidType::Clan: return ClanRaidTurn();
    case RaidType::Practice: return PracticeRaidTurn();
    case RaidType::Solo: return SoloRaidTurn();
    case RaidType::Global: return GlobalRaidTurn();
    default: return false;
  }
}

// After the run's first prestige, so the fight's still stage costs the early game nothing.
bool RaidAutoplay::PracticeRaidTurn() {
  if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) {
    // The other turns go on meanwhile.
    if (fight->Type() == RaidType::Practice) TapLord(*fight);
    // The ended fight's summary opens over the fight, where the cameras look: continuing it
    // closes the fight.
    if (fight->Type() == RaidType::Practice && fight->HasEnded()) {
      if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
        PressPanelButton(summary->noButton.Get());
        return true;
      }
    }
    return false;
  }
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (ClanRaidPracticePanel::practiceFightsStarted == 0 ||
        summary->Record().Type != RaidType::Practice)
      return false;
    PressPanelButton(summary->noButton.Get());
    return true;
  }
  ClanRaidPracticePanel* setup = OpenPanel<ClanRaidPracticePanel>();
  if (practicePlayed_ || practiceTurnsLeft_ <= 0) {
    // Done (or out of turns): the set-up closes again.
    if (!setup) return false;
    PressPanelButton(setup->smallCloseButton.Get());
    return true;
  }
  RaidCardModel* cards = RaidCardModel::instance();
  if (player().Strategy<PrestigeAutoplay>()->prestiges_ < 1 || !cards || !cards->isInit) return false;
  --practiceTurnsLeft_;
  if (setup) {
    platform::Button* start = setup->Button("Start");
    if (ClanRaidPracticePanel::raidEnemy == RaidEnemy::EnemyPractice) {
      PressPanelButton(setup->Button("Enemy1"));
    } else if (start && start->interactable) {
      PressPanelButton(start);
      // One fight: the set-up closes once it is over.
      practicePlayed_ = true;
    } else {
      practicePlayed_ = true;
    }
    return true;
  }
  if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) {
    PressPanelButton(builder->PracticeButton());
    return true;
  }
  return OpenDeckBuilder();
}

std::string RaidAutoplay::PracticeRaidFields() const {
  return "\"practiceRaids\":" + std::to_string(ClanRaidPracticePanel::practiceFightsStarted) +
         ",\"practiceRaidTaps\":" + std::to_string(LandedTaps(RaidType::Practice)) + ",";
}

std::string RaidAutoplay::RaidCardFields() const {
  const RaidCardModel* cards = RaidCardModel::instance();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  int owned = 0;
  if (cards) {
    for (const auto& [id, info] : cards->GetAllRaidCardInfo()) owned += info.Unlocked() ? 1 : 0;
  }
  return "\"raidCardsOwned\":" + std::to_string(owned) +
         ",\"raidCardLevels\":" + std::to_string(cards ? cards->GetTotalRaidSkillLevels() : 0) +
         ",\"raidPlayerLevel\":" + std::to_string(traits ? traits->PlayerRaidLevel() : 0) +
         ",\"researchPointsSpent\":" +
         std::to_string(player ? player->currencies().raidCardResearchPointsSpentServer : 0) + ",";
}

bool RaidAutoplay::PressPortal(SoloRaidFloorListItem* floor) {
  SoloRaidPortalScript* portal = floor ? floor->portal.Get() : nullptr;
  return portal != nullptr && PressButton(HudCamera(), portal->button.Get());
}

// Through the player tab's deck button, brought into view in the tab's list.
bool RaidAutoplay::OpenDeckBuilder() {
  DeckBuilderButtonScript* deckButton = DeckBuilderButtonScript::instance();
  platform::Button* open = deckButton && !deckButton->IsLocked() ? deckButton->button.Get() : nullptr;
  MenuBar* menu = MenuBar::instance();
  if (open == nullptr || menu == nullptr) return false;
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  return BringIntoView(TabList(Tab::TabPlayer), open->transform()) && PressButton(HudCamera(), open);
}

bool RaidAutoplay::ClanRaidTurn() {
  ClanModel* clans = ClanModel::instance();
  ClanRaidModel* raid = ClanRaidModel::instance();
  if (!clans || !raid) return false;
  if (!clanRaidSubmitted_.IsConnected()) {
    clanRaidSubmitted_ = raid->OnRaidAttackSubmitted.Connect([this] { ++clanRaidAttacks_; });
  }
  // The fight: taps on the lord until its clock ends, then the summary once the server answered.
  // Both are played out whatever the player's place in the clan is by then, and the summary also
  // once its fight is gone: left alone, either held the run for good.
  if (const std::optional<bool> played = PlayRaidFight(RaidType::Clan)) return *played;
  if (!clans->myClan || !ClanRaidMapSubPanel::IsLeader()) return false;
  const double now = Now();
  if (now < clanRaidRestUntil_) return clanRaidFighting_;
  const RaidState state = raid->GetRaidState();
  if (clanRaidStartPressed_ && state == RaidState::Active && raid->RaidID() != lastStartedRaidId_) {
    clanRaidStartPressed_ = false;
    lastStartedRaidId_ = raid->RaidID();
    ++clanRaidsStarted_;
  }
  const bool wantsStart = raid->HasRefreshedRaidData && state == RaidState::Inactive &&
                          clanRaidsStarted_ < kMaxClanRaidStarts && clans->myClan->raidEntriesAvailable > 0;
  const bool wantsAttack = state == RaidState::Active && raid->CanPlayerAttack(false) && HasRaidDeck();
  const bool unknown = !raid->HasRefreshedRaidData;
  // Past the attacks' reset the game still holds the raid as it was before it, every card used:
  // the raid tab is opened again, whose page asks the server for the fresh attacks.
  const bool attacksReset = state == RaidState::Active && raid->AttacksResetTime > DateTime::MinValue &&
                            raid->SecondsUntilAttacksReset() <= 0;
  if (!wantsStart && !wantsAttack && !unknown && !attacksReset) {
    clanRaidFighting_ = false;
    return false;
  }
  if (++clanRaidWaitTurns_ > kMaxWaitTurns * 4) {
    // Something never came: leave the raid to the next run.
    clanRaidRestUntil_ = now + 600;
    clanRaidWaitTurns_ = 0;
    return false;
  }
  clanRaidFighting_ = true;
  clanRaidRestUntil_ = now + kClanRest;
  // The deck selector before each attack: its attack button, or away when it is off.
  if (DeckSelectorPanel* selector = OpenPanel<DeckSelectorPanel>()) {
    platform::Button* attack = selector->attackButton.Get();
    // A corner button no finger reaches waits like any other screen (the wait limit rests the
    // raid); it is never closed by code.
    if (wantsAttack && attack && attack->interactable) {
      if (PressButton(HudCamera(), attack)) clanRaidWaitTurns_ = 0;
    } else {
      PressButton(HudCamera(), selector->smallCloseButton.Get());
    }
    return true;
  }
  if (ClanRaidInitConfirmationPanelScript* confirm = OpenPanel<ClanRaidInitConfirmationPanelScript>()) {
    clanRaidStartPressed_ = PressButton(HudCamera(), confirm->yesButton.Get()) || clanRaidStartPressed_;
    return true;
  }
  ClanMainPanel* main = OpenPanel<ClanMainPanel>();
  if (!main) {
    if (ClanButtonScript* button = ClanButtonScript::AttachToHud()) PressButton(HudCamera(), button->button.Get());
    return true;
  }
  if (main->tab != ClanTab::Raid) {
    PressButton(HudCamera(), main->raidTab.Get());
    return true;
  }
  if (ClanRaidMapSubPanel* map = RaidPage<ClanRaidMapSubPanel>(*main)) {
    if (wantsStart && map->StartEnabled()) PressButton(HudCamera(), map->startButton.Get());
    return true;
  }
  if (ClanAttackSubPanel* page = RaidPage<ClanAttackSubPanel>(*main)) {
    if (wantsAttack) PressButton(HudCamera(), page->attackButton.Get());
    return true;
  }
  // No page yet: the tab is asking for the raid; build it again once it has.
  if (!unknown) main->RefreshRaidTabPanels();
  return true;
}

std::string RaidAutoplay::ClanRaidFields() const {
  const ClanModel* clans = ClanModel::instance();
  const int highest = clans && clans->myClan ? clans->myClan->highestRaidLevel : 0;
  return "\"clanRaidsStarted\":" + std::to_string(clanRaidsStarted_) +
         ",\"clanRaidAttacks\":" + std::to_string(clanRaidAttacks_) +
         ",\"highestRaidLevel\":" + std::to_string(highest) +
         ",\"clanRaidTaps\":" + std::to_string(LandedTaps(RaidType::Clan)) + ",";
}

bool RaidAutoplay::GlobalRaidTurn() {
  GlobalRaidModel* model = GlobalRaidModel::instance();
  PlayerModel* player = PlayerModel::instance();
  // Once the run is under way: a fight entered while the first stages load leaves them unplayed.
  if (!model || !player || player->GetMaxStageReached() < kGlobalRaidFromStage) return false;
  // Taps on the boss, one a frame, until the attack ends; its summary's continue closes it.
  if (const std::optional<bool> played = PlayRaidFight(RaidType::Global)) return *played;
  const double now = Now();
  if (GlobalRaidPanelScript* panel = OpenPanel<GlobalRaidPanelScript>()) {
    if (model->CanAttack() && now >= globalRaidRestUntil_) {
      PressPanelButton(panel->fightButton.Get());
      // One attack a while: fight after fight left the stages unplayed.
      globalRaidRestUntil_ = now + kGlobalRaidRest;
    } else {
      PressPanelButton(panel->smallCloseButton.Get());
    }
    return true;
  }
  if (!model->CanAttack() || model->IsRefreshing || Blocked() || now < globalRaidRestUntil_) return false;
  // The button stands in the event side bar, folded there unless it comes first.
  auto* button = platform::GameObject::FindObjectOfType<GlobalRaidButton>(false);
  if (!button || !button->gameObject()->activeSelf()) return false;
  return ScriptedPlayerHooks::Get().pressSideBarEntry(ScriptedStrategy::player(), *button->gameObject(), button->button.Get());
}

std::string RaidAutoplay::GlobalRaidFields() const {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  return "\"globalRaidAttacks\":" + std::to_string(globalAttacks_.With(model ? model->globalRaidAttacks : 0)) +
         ",\"globalRaidTaps\":" + std::to_string(LandedTaps(RaidType::Global)) + ",";
}

std::string RaidAutoplay::SoloRaidFields() const {
  const SoloRaidModel* model = SoloRaidModel::instance();
  return "\"soloFloorsCleared\":" + std::to_string(floorsCleared_.With(model ? model->floorsClearedThisSession : 0)) +
         ",\"soloRaidTaps\":" + std::to_string(LandedTaps(RaidType::Solo)) + ",";
}

bool RaidAutoplay::SoloRaidTurn() {
  SoloRaidModel* model = SoloRaidModel::instance();
  auto* button = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>();
  if (!model || !button) return false;
  // A fight: tap the lord while it can be hit, then let its summary submit and close it.
  // Another mode's fight or summary is that mode's turn.
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight && fight->Type() != RaidType::Solo) return false;
  // The ended fight's summary opens over the fight, where the cameras look: it is continued
  // before the fight is, or the fight stands ended for ever.
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (summary->Record().Type != RaidType::Solo) return false;
    PressButton(HudCamera(), summary->yesButton.Get());
    if (++soloWaitTurns_ > kMaxWaitTurns) {
      soloWaitTurns_ = 0;
      PressButton(HudCamera(), summary->smallCloseButton.Get()) ||
          PressButton(HudCamera(), summary->noButton.Get());
    }
    return true;
  }
  if (fight) {
    TapLord(*fight);
    return true;
  }
  soloWaitTurns_ = 0;
  if (SoloRaidDeckSelectorPanel* selector = OpenPanel<SoloRaidDeckSelectorPanel>()) {
    // A refused start's alert stands over the selector: read and closed, as a player would.
    if (auto* refused = OpenPanel<AlertPanelScript>()) {
      PressPanelButton(refused->yesButton.Get());
      return true;
    }
    // The first deck that has not attacked the floor; with none left, back to the preview.
    if (selector->selectedDeck.IsUsed) {
      for (std::size_t i = 0; i < selector->decks.size() && i < selector->tabButtons.size(); ++i) {
        if (!selector->decks[i].IsUsed) {
          PressPanelButton(selector->tabButtons[i].Get());
          return true;
        }
      }
    }
    // A start the server refused leaves the selector open: after a few, back to the preview.
    if (selector->selectedDeck.IsUsed || ++soloStarts_ > 3) {
      soloStarts_ = 0;
      PressPanelButton(selector->smallCloseButton.Get());
    } else if (!Blocked()) {
      PressPanelButton(selector->attackButton.Get());
    }
    return true;
  }
  soloStarts_ = 0;
  if (SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>()) {
    // A preview opened before the last attack shows the floor as it was: open it afresh.
    const SoloRaidPortalInfo& now = model->GetPortalInfo(preview->floorId);
    // It closes by its own button; the tower's floor opens it again.
    if (now.CurrentAttempt != preview->portalInfo.CurrentAttempt || now.IsAlive() != preview->isGorakAlive) {
      PressPanelButton(CloseButtonOf(*preview));
      return true;
    }
    if (SoloRaidVictoryScript* victory = preview->victoryDisplay.Get();
        victory && victory->gameObject()->activeSelf()) {
      // Its close button answers once the display has played.
      if (!victory->IsAnimating()) PressPanelButton(victory->closeButton.Get());
    } else if (preview->isGorakAlive && preview->hasAttacks) {
      PressPanelButton(preview->attackButton.Get());
    } else if (!preview->isGorakAlive && preview->nextPortalButton.Get() &&
               preview->nextPortalButton.Get()->gameObject()->activeSelf()) {
      PressPanelButton(preview->nextPortalButton.Get());
    } else {
      PressPanelButton(CloseButtonOf(*preview));
    }
    return true;
  }
  if (SoloRaidPanel* tower = OpenPanel<SoloRaidPanel>()) {
    // The day's farming floor first, whose cards level the deck, then the next open tower
    // floor, else the tower closes.
    if (SoloRaidFloorListItem* farm = tower->farmingPortalListItem.Get();
        farm && model->HasFarmingFloorAvailable()) {
      return PressPortal(farm);
    }
    for (const auto& row : tower->listItems) {
      SoloRaidFloorListItem* r = row.Get();
      if (r && model->IsFloorPlayable(r->floorId) && ZVTime::currentTimeUTC() < model->LeaderboardCloseTime) {
        return PressPortal(r);
      }
    }
    PressPanelButton(CloseButtonOf(*tower));
    soloIdleTurns_ = 0;
    return true;
  }
  // The tower is asked again now and then: each ask is a server round. Between two towers the
  // server has named when the next opens, and an ask before then is only refused.
  if (button->currentState != SoloRaidButtonState::Unlocked || Blocked() || model->IsUniverseDowntime() ||
      ++soloIdleTurns_ < 600) {
    return false;
  }
  soloIdleTurns_ = 0;
  return PressButton(HudCamera(), button->soloRaidButton.Get());
}
