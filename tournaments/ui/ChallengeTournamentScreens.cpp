/*
 * Fills and drives the panels of a challenge tournament: the main panel with its join, leaderboard
 * and lifetime pages, the rules, help, tutorial and end warning, and the effects in the
 * background. The main panel's Init hands over to the pages, and the join and leaderboard pages
 * each read the model to decide whether they show. The model's update events run their Init again,
 * so an Init must bear being called many times. Countdowns run on named repeating timers, which
 * are cancelled before they are started anew. Server replies can outlive a page, so their
 * callbacks hold a handle and look the page up again.
 */
#include "tournaments/ui/ChallengeTournamentScreens.h"

#include <algorithm>
#include <cmath>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolScreen.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "player/bonus/BonusModel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "ui/CurrencyDisplay.h"
#include "ui/ZVToolTransform.h"
#include "ui/HelpPanelListScript.h"
#include "ui/OptionsController.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using platform::GameObject;

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

constexpr const char* kLog = "tournaments";
// These names identify the repeating timers. A timer is started and cancelled by the same name, so
// both must use the constant.
constexpr const char* kPanelLoop = "UpdatePanelLoop";
constexpr const char* kTimer = "UpdateTimer";
constexpr const char* kBottom = "UpdateBottom";
constexpr const char* kEffects = "UpdatePSSystem";

ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

// Without a panel model the message is dropped silently.
void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// Switches the whole object that holds the component, not just the component. An empty handle is
// skipped.
template <typename T>
void ShowOf(const platform::Handle<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

bool Joined(const std::optional<ChallengeTournamentInfo>& info) {
  return info && info->HasJoinedTournament();
}

// The record the leaderboard and the panel's id describe: the prize still to collect first.
std::optional<ChallengeTournamentInfo> ShownRecord() {
  ChallengeTournamentModel* m = Model();
  if (!m) return std::nullopt;
  // The record is returned as a copy, so a page that keeps it sees later changes in the model only
  // after its next Init.
  return m->UncollectedInfo ? m->UncollectedInfo : m->CurrentInfo;
}

bool IsSuper() {
  ChallengeTournamentModel* m = Model();
  return m && m->IsSuper();
}

// Gives an opening colour tag, so the caller has to add the closing one after its text.
const char* SuperColour() {
  return IsSuper() ? ZVConst::COLORHEX_LEADERBOARD_CT_SUPER_DESCRIPTION : ZVConst::COLORHEX_LEVEL;
}

// Keeps the connection in the caller's list. Most handlers capture their page, so that list has to
// be cleared when the page is destroyed. A button the panel does not have is skipped.
void Connect(std::vector<platform::Connection>& to, const platform::Handle<platform::Button>& b,
             std::function<void()> handler) {
  if (platform::Button* button = b.Get()) to.push_back(button->onClick.Connect(std::move(handler)));
}

void ClearChildren(GameObject* container) {
  if (!container) return;
  // Works on a copy of the list, so that destroying children cannot disturb the loop. Destruction
  // is deferred, so the old children are still attached for the rest of the frame, next to any
  // that are added after this call.
  const std::vector<platform::Transform*> children = container->transform()->children();
  for (platform::Transform* child : children) {
    GameObject::Destroy(child->gameObject());
  }
}

}  // namespace

// ---- the join page ----

void ChallengeTournamentJoinSubPanel::Awake() {
  if (ChallengeTournamentModel* m = Model()) {
    // The record that comes with the event is not used; Init reads both the current and the next
    // one from the model again.
    connections_.push_back(m->InfoUpdatedDelegate.Connect(
        [this](const ChallengeTournamentInfo*) { Init(parentPanel.Get()); }));
  }
  Connect(connections_, rulesButton, [this] {
    PlayTap();
    if (const ChallengeTournamentInfo* shown = GetDisplayedInfo()) {
      PanelFactory::CreateChallengeTournamentRulesPanel(*shown);
    }
  });
  Connect(connections_, viewAllPrizesButton, [this] {
    PlayTap();
    if (const ChallengeTournamentInfo* shown = GetDisplayedInfo()) {
      PanelFactory::CreateChallengeTournamentPrizesPanel(*shown, ChallengeTournamentPrizesPanel::PrizeTab::Regular);
    }
  });
  Connect(connections_, joinButton, [this] { OnJoin(); });
}

void ChallengeTournamentJoinSubPanel::OnDestroy() {
  connections_.clear();
}

// Picks the record the page is about: the current tournament while there is time left to join,
// then the next one, then the current one even though joining has closed. The pointer leads into
// this page's own members, so it must not be kept past the next Init.
const ChallengeTournamentInfo* ChallengeTournamentJoinSubPanel::GetDisplayedInfo() const {
  if (info && info->JoinTimeLeft().TotalSeconds() > 0) return &*info;
  if (nextInfo) return &*nextInfo;
  return info ? &*info : nullptr;
}

void ChallengeTournamentJoinSubPanel::Init(ChallengeTournamentPanel* parent) {
  parentPanel = parent;
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  info = m->CurrentInfo;
  nextInfo = m->NextInfo;
  // A prize still to collect or a tournament already joined belongs to the leaderboard page, so
  // this page hides and stops its countdown.
  if (m->UncollectedInfo || Joined(info)) {
    Show(root, false);
    CancelInvoke(kPanelLoop);
    return;
  }
  Show(root, true);
  SetText(descText, L("CHALLENGE_TOURNAMENT_JOIN_DESC"));
  SetText(flavorTitleText, L("CHALLENGE_TOURNAMENT_JOIN_FLAVOR_TITLE"));
  SetText(flavorDescText, L("CHALLENGE_TOURNAMENT_JOIN_FLAVOR_DESC"));
  SetText(rulesButtonText, L("VIEW_RULES"));
  SetText(viewAllPrizesButtonText, L("VIEW_ALL_PRIZES"));
  SetText(joinButtonText, L("JOIN"));
  if (TournamentRewardItem* group = rewardGroup.Get()) {
    const ChallengeTournamentInfo* shown = GetDisplayedInfo();
    // Rank 0 is the one PrizeRank gives to an undisputed first place, so the page advertises that
    // prize. With no record there is no prize to pass on.
    group->SetTexts("FIRST_PRIZE", "", shown ? m->GetPrize(shown->prizeType, 0) : std::nullopt,
                    PrizeSource::ChallengeTournamentReward);
  }
  if (ChallengeTournamentProgressionInfo* strip = progressionInfo.Get()) {
    strip->Init();
  }
  CancelInvoke(kPanelLoop);
  // Runs once right away, because the first repeat comes a second later. This run may itself stop
  // the countdown and ask the server, and in that case no timer is started below; the reply calls
  // Init, which starts it again.
  UpdatePanelLoop();
  if (!IsInvoking(kPanelLoop) && !updating_) {
    InvokeRepeating(kPanelLoop, 1, 1, [this] { UpdatePanelLoop(); });
  }
}

// Decides from its arguments and the server's preview length, so it can be tried with any time.
// Join is the answer unless a rule below changes it. With a preview of two days and a next start
// on day 10, it gives ComingSoon from day 8 until just before the start.
ChallengeTournamentJoinSubPanel::State ChallengeTournamentJoinSubPanel::StateAt(
    const std::optional<ChallengeTournamentInfo>& info,
    const std::optional<ChallengeTournamentInfo>& nextInfo, DateTime now, bool joinedThisWindow) {
  State state = State::Join;
  // Both ends of the window count as inside it, and a tournament that has been joined is never in
  // its window here.
  const bool inWindow = info && !info->HasJoinedTournament() && now >= info->StartDate &&
                        now <= info->JoinEndDate;
  if (!inWindow && nextInfo && now < nextInfo->StartDate &&
      now >= nextInfo->StartDate - ServerVarsModel::challengeTournamentPreviewDuration()) {
    state = State::ComingSoon;
  }
  // Comes last so that it overrides the dates: a player who has joined in this window sees
  // ComingSoon even while the window is open.
  if (joinedThisWindow) state = State::ComingSoon;
  return state;
}

void ChallengeTournamentJoinSubPanel::UpdatePanelLoop() {
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  const DateTime now = ZVTime::currentTimeUTC();
  if (StateAt(info, nextInfo, now, m->HasJoinedTournamentThisWindow) == State::Join) {
    // Without a current record the timer is blank.
    SetText(timerText, info ? info->GetJoinTimeString() : std::string());
    ShowOf(joinButton, true);
    Show(imageOverlay, false);
    Show(bottomOverlay, false);
    return;
  }
  SetText(bottomOverlayText, L("COMING_SOON"));
  ShowOf(joinButton, false);
  Show(imageOverlay, true);
  Show(bottomOverlay, true);
  // Without a next tournament there is no start to count down to, and none to wait for.
  if (!nextInfo) {
    SetText(timerText, "");
    return;
  }
  // The time left is worked out anew on each run from the current time, so a late or skipped tick
  // does not make the countdown drift.
  const TimeSpan span = nextInfo->StartDate - now;
  if (span.TotalSeconds() > 0) {
    SetText(timerText, ZVTool::Format(L("CHALLENGE_TOURNAMENT_JOIN_NEXT_TIMER"), ZVTool::ShowTimeSpan(span)));
    return;
  }
  // The timer stops before the request goes out, otherwise the next tick would find the time still
  // run out and come here again.
  CancelInvoke(kPanelLoop);
  SetText(timerText, L("UPDATING"));
  UpdateFromServer();
}

void ChallengeTournamentJoinSubPanel::UpdateFromServer() {
  ChallengeTournamentModel* m = Model();
  // Lets one request run at a time; the flag stays set until the reply arrives.
  if (!m || updating_) return;
  updating_ = true;
  // The blocker's number travels with the callback, which removes it first whatever the result and
  // even if the page is gone. Otherwise the screen would stay blocked.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentJoinSubPanel> self(this);
  m->UpdateInfo(
      [self, blocker](bool ok) {
        ScreenBlocker::Remove(blocker);
        ChallengeTournamentJoinSubPanel* page = self.Get();
        // Cleared before Init is called below, because Init does not start the countdown while
        // this flag is set.
        if (page) page->updating_ = false;
        if (!ok) {
          platform::LogError(kLog, "Failed to update info for next tournament. Closed tournament panel.");
          if (page) {
            page->CloseWithError();
          } else {
            Alert("ERROR", "ERROR_GENERIC");
          }
          return;
        }
        ChallengeTournamentModel* model = Model();
        // A successful reply is not enough: the current tournament must have time left to join. If
        // it does not, the panel closes with an error instead of counting down to a start that has
        // already passed.
        if (page && model && model->CurrentInfo && model->CurrentInfo->JoinTimeLeft().TotalSeconds() > 0) {
          page->Init(page->parentPanel.Get());
          return;
        }
        platform::LogError(kLog, "New tournament should have been joinable but is not. Closed tournament panel.");
        if (page) {
          page->CloseWithError();
        } else {
          Alert("ERROR", "ERROR_GENERIC");
        }
      },
      true);
}

// Shows the alert first and then closes the main panel, which this page belongs to.
void ChallengeTournamentJoinSubPanel::CloseWithError() {
  Alert("ERROR", "ERROR_GENERIC");
  if (ChallengeTournamentPanel* panel = parentPanel.Get()) panel->DestroyPanel();
}

void ChallengeTournamentJoinSubPanel::OnJoin() {
  PlayTap();
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  // Checked before anything is closed, so a player who is turned away keeps the panel open behind
  // the alert.
  if (m->HasJoinedTournamentThisWindow) {
    Alert("ERROR", "CHALLENGE_TOURNAMENT_ALREADY_JOINED_THIS_WINDOW");
    return;
  }
  // The panel is closed before the save files are switched. After this line the code uses just the
  // local model pointer and none of the page's members.
  if (ChallengeTournamentPanel* panel = parentPanel.Get()) panel->DestroyPanel();
  m->SwitchSaveFiles(true);
}

// ---- the bucket leaderboard page ----

void ChallengeTournamentLeaderboardSubPanel::Awake() {
  // Allows one request for the final ranking in the life of this page; UpdateBottom sets it when
  // it sends that request.
  haveRequestedLeaderboardUpdate = false;
  Connect(connections_, rulesButton, [this] {
    PlayTap();
    if (info) PanelFactory::CreateChallengeTournamentRulesPanel(*info);
  });
  Connect(connections_, prizesButton, [this] {
    PlayTap();
    if (info) {
      PanelFactory::CreateChallengeTournamentPrizesPanel(*info, ChallengeTournamentPrizesPanel::PrizeTab::Regular);
    }
  });
  Connect(connections_, button, [this] { OnButton(); });
  Connect(connections_, shareButton, [this] {
    PlayTap();
    platform::Handle<ChallengeTournamentLeaderboardSubPanel> self(this);
    TournamentShare::ConfirmAndPost(
        [self] {
          // The message is put together when the share code asks for it, not at the tap. If the
          // page has gone by then, the answer is an empty list.
          const ChallengeTournamentLeaderboardSubPanel* page = self.Get();
          return page ? page->GetTournamentSharableMessage() : std::string("[]");
        },
        true);
  });
  if (ChallengeTournamentModel* m = Model()) {
    connections_.push_back(m->InfoUpdatedDelegate.Connect(
        [this](const ChallengeTournamentInfo* updated) { InfoUpdated(updated); }));
    // A new ranking rebuilds the whole page. Init runs UpdateBottom, which may ask for a ranking
    // itself, and the flag set there keeps this from going round in a loop.
    connections_.push_back(m->LeaderboardInfoUpdated.Connect([this] { Init(parentPanel.Get()); }));
  }
}

void ChallengeTournamentLeaderboardSubPanel::OnDestroy() {
  connections_.clear();
}

int ChallengeTournamentLeaderboardSubPanel::PrizeRank(int ownRank, bool undisputed) {
  // An undisputed first place has a prize of its own at rank 0. Rank 1 with that title gives 0,
  // rank 1 without it gives 1, and rank 5 gives 5 either way.
  return ownRank == 1 && undisputed ? 0 : ownRank;
}

void ChallengeTournamentLeaderboardSubPanel::Init(ChallengeTournamentPanel* parent) {
  parentPanel = parent;
  ChallengeTournamentModel* m = Model();
  info = ShownRecord();
  // With no joined tournament to show, the page hides and both timers stop, since there is no
  // record for them to describe.
  if (!m || !Joined(info)) {
    Show(root, false);
    CancelInvoke(kTimer);
    CancelInvoke(kBottom);
    return;
  }
  Show(root, true);
  // Timer.
  CancelInvoke(kTimer);
  auto timer = [this] {
    if (info) SetText(timerText, info->GetTournamentEndTimeString());
  };
  // Called once by hand so that the text is right at once; the first repeat comes a second later.
  timer();
  InvokeRepeating(kTimer, 1, 1, timer);
  // Header.
  const bool over = info->IsTournamentOver();
  Show(activeHeaderGroup, !over);
  Show(endHeaderGroup, over);
  if (over) {
    SetText(endHeaderText, ZVTool::Format(L("TOURNAMENT_RESULT_DESC"),
                                          std::string(ZVConst::COLORHEX_LEADERBOARD_DESCRIPTION) +
                                              m->GetPlayerRankString() + "</color>"));
  } else {
    SetText(headerText, std::string("<size=140%>") + SuperColour() + L("LEADERBOARD") +
                            "</color></size>\n" +
                            ZVTool::GetLastUpdatedString(m->LastLeaderboardUpdateTime));
    SetText(rulesButtonText, L("VIEW_RULES"));
  }
  // The ranking, the player's own row marked.
  const std::string self = m->LeaderboardPlayerSelf ? m->LeaderboardPlayerSelf->playerID : "";
  const std::optional<ClanMember> ownRecord = TournamentHooks::Get().ownProfileRecord();
  const std::string mine = ownRecord ? ownRecord->playerID : "";
  if (TournamentLeaderboardListScript* list = leaderboardList.Get()) {
    list->RefreshLeaderboard(m->LeaderboardPlayers, true);
    list->HighlightPlayer([&self, &mine](const ClanMember& row) {
      // An empty id is never compared, or it would mark rows that have no id themselves.
      return (!self.empty() && row.playerID == self) || (!mine.empty() && row.playerID == mine);
    });
    list->RunScrollToPlayer();
    shownRows = list->shownRows;
  }
  // The prize of the player's rank.
  SetText(prizeHeaderText, std::string(SuperColour()) + L(over ? "YOUR_REWARD" : "CURRENT_PRIZE") + "</color>");
  // Without an entry for the player there is no rank to look up, and the prize is left as it was.
  if (m->LeaderboardPlayerSelf) {
    if (TournamentRewardItem* prize = prizeList.Get()) {
      const int rank = PrizeRank(m->LeaderboardPlayerSelf->rank, m->HasUndisputed());
      prize->SetTexts("", "", m->GetPrize(info->prizeType, rank), PrizeSource::ChallengeTournamentReward);
    }
  }
  if (ChallengeTournamentProgressionInfo* strip = progressionInfo.Get()) strip->Init();
  CancelInvoke(kBottom);
  // Sets the button at once, then again every second, because its state depends on the time as
  // well as on the model.
  UpdateBottom();
  InvokeRepeating(kBottom, 1, 1, [this] { UpdateBottom(); });
}

std::string ChallengeTournamentLeaderboardSubPanel::GetTournamentSharableMessage() const {
  const ChallengeTournamentModel* m = Model();
  if (!m) return "[]";
  const std::optional<ClanMember> own = TournamentHooks::Get().ownProfileRecord();
  // The profile is passed as a pointer to a local, which is valid only during this call.
  return TournamentShare::SharableMessage(m->LeaderboardPlayers,
                                          m->LeaderboardPlayerSelf ? m->LeaderboardPlayerSelf->playerID : "",
                                          own ? &*own : nullptr);
}

// Takes the first state that fits. A running tournament offers Warp. An ended one shows Loading
// until the ranking is newer than the end, then Collect, or Cooldown for a while after an attempt
// to collect.
void ChallengeTournamentLeaderboardSubPanel::UpdateBottom() {
  ChallengeTournamentModel* m = Model();
  if (!m || !info) return;
  // Hidden at the start of each run, so that Collect is the one state that can show it again.
  ShowOf(shareButton, false);
  platform::Button* b = button.Get();
  // The caption comes ready to show, because the cooldown passes a plain number, while the bottom
  // text comes as an id and is looked up here.
  auto set = [&](ButtonState state, const std::string& sprite, const std::string& caption, bool enabled,
                 const std::string& bottom) {
    buttonState = state;
    buttonSprite = sprite;
    SetText(buttonText, caption);
    if (b) b->interactable = enabled;
    SetText(bottomText, L(bottom));
  };
  const bool super = IsSuper();
  if (!info->IsTournamentOver()) {
    set(ButtonState::Warp, super ? "SuperButton" : "buttonBlueSmall-9slice",
        L(ChallengeTournamentModel::IsInChallengeMode ? "CHALLENGE_TOURNAMENT_TO_MAIN_GAME"
                                                      : "CHALLENGE_TOURNAMENT_TO_TOURNAMENT"),
        true, "CHALLENGE_TOURNAMENT_WARP_DESC");
    return;
  }
  // A ranking fetched before the end may still have changed, so no prize is offered on it. If the
  // tournament ended at 12:00 and the last update was at 11:58, the button waits.
  if (info->TournamentEndDate() > m->LastLeaderboardUpdateTime) {
    set(ButtonState::Loading, "grayButtonSmall", L("LOADING"), false, "TOURNAMENT_REWARDS_PROCESSING");
    // This runs every second while the ranking is old, so the flag keeps it from sending a request
    // each time.
    if (!haveRequestedLeaderboardUpdate) {
      haveRequestedLeaderboardUpdate = true;
      m->UpdateLeaderboard({}, false);
    }
    return;
  }
  // Counts from the last attempt to collect. With a cooldown of 30 seconds and 12.4 gone, 17.6 are
  // left and the button shows 17, as the fraction is cut off.
  const double since = (ZVTime::currentTimeUTC() - m->LastCollectAttemptTime).TotalSeconds();
  const double cooldown = ServerVarsModel::tournamentCollectCooldown;
  if (since >= cooldown) {
    set(ButtonState::Collect, super ? "SuperButton" : "buttonGreenSmall", L("COLLECT_PRIZE"), true,
        "CHALLENGE_TOURNAMENT_ENDED_DESC");
    const ClanModel* clans = ClanModel::instance();
    // Sharing needs a clan, so the button stays hidden for a player without one.
    ShowOf(shareButton, clans && clans->myClan);
    return;
  }
  set(ButtonState::Cooldown, "grayButtonSmall", std::to_string(static_cast<int>(cooldown - since)), false,
      "TOURNAMENT_REWARDS_PROCESSING");
}

void ChallengeTournamentLeaderboardSubPanel::OnButton() {
  PlayTap();
  ChallengeTournamentModel* m = Model();
  if (!m || !info) return;
  // Looks at the record again instead of the state last drawn, so a tap just after the end
  // collects the prize rather than leaving.
  if (!info->IsTournamentOver()) {
    m->SwitchSaveFiles(false);
    return;
  }
  platform::Handle<ChallengeTournamentLeaderboardSubPanel> self(this);
  m->CollectRewards([self](bool collected) {
    ChallengeTournamentLeaderboardSubPanel* page = self.Get();
    if (!collected) {
      // A failed attempt leaves the panel open and redraws the button at once, instead of waiting
      // for the next tick.
      if (page) page->UpdateBottom();
      return;
    }
    // This and the flush below do not need the page, so they also run when the player has closed
    // the panel before the reply.
    if (ChallengeTournamentModel* model = Model()) model->ResetCurrencyLeaderboardCooldown();
    if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
      warehouse->FlushAltAccountEvents(true);
    }
    if (page) {
      if (ChallengeTournamentPanel* panel = page->parentPanel.Get()) panel->DestroyPanel();
    }
  });
}

void ChallengeTournamentLeaderboardSubPanel::InfoUpdated(const ChallengeTournamentInfo* updated) {
  if (!updated || !info) return;
  // News of another tournament is ignored. The page may be showing an earlier one whose prize is
  // still to be collected.
  if (updated->ChallengeTournamentId() != info->ChallengeTournamentId()) return;
  Show(root, updated->HasJoinedTournament());
  // Init reads the record from the model again, so the page does not keep the one the event
  // brought.
  if (updated->HasJoinedTournament()) Init(parentPanel.Get());
}

// ---- the lifetime leaderboard page ----

namespace {

// The challenge points icon at the right end of a lifetime row, its value standing right against
// it: the points are the row's figure.
void AddPointsIcon(GameObject* row, float width) {
  if (!row) return;
  constexpr float kIcon = 0.34f;
  // For a row 5 wide, the icon's middle is at 2.5 - 0.1 - 0.17 = 2.23. The value's right edge then
  // comes to 2.23 - 0.17 - 0.06 = 2.0.
  const float iconAt = width / 2 - 0.1f - kIcon / 2;
  // A row without a child of this name gets the icon alone.
  if (platform::Transform* value = row->transform()->Find("Value")) {
    if (RichTextLabel* label = value->gameObject()->GetComponent<RichTextLabel>()) {
      label->label()->alignment = platform::TextAnchor::MiddleRight;
      const float valueWidth = label->label()->size.x;
      platform::Vector3 at = value->localPosition();
      // The position is that of the label's middle, so half its width is taken off to put its
      // right edge beside the icon.
      at.x = iconAt - kIcon / 2 - 0.06f - valueWidth / 2;
      value->SetLocalPosition(at);
    }
  }
  GameObject* icon = GameObject::Create("PointsIcon", row);
  icon->SetLayer(row->layer());
  icon->transform()->SetLocalPosition({iconAt, 0, -0.06f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(CurrencySprites::kChallengeCollection), "iconChallengePoints");
  sprite->showName = false;
  sprite->size = {kIcon, kIcon};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
}

}  // namespace

// The name is escaped so that tags in it show as text instead of changing the row's look. Rank 3,
// Ann and 120 points give "3. Ann   120".
std::string ChallengeTournamentCurrencyLeaderboardSubPanel::RowText(int rank, const ClanMember& row) {
  return std::to_string(rank) + ". " + platform::RichText::Escape(row.playerName) + "   " +
         std::to_string(row.CTLifetimeCurrency);
}

// Runs when ShowPage turns the page on, so opening the tab asks for a new ranking. The reply's
// result is not looked at: the page redraws from whatever the model then holds.
void ChallengeTournamentCurrencyLeaderboardSubPanel::OnEnable() {
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  platform::Handle<ChallengeTournamentCurrencyLeaderboardSubPanel> self(this);
  m->UpdateCurrencyLeaderboard([self](const ServerResponse&) {
    if (auto* page = self.Get()) page->Refresh();
  });
}

namespace {
// The lifetime list's heights from its top, over the rows around the player and alone.
constexpr float kListHeightOverNearby = 4.7f;
constexpr float kListHeightAlone = 6.85f;
}  // namespace

void ChallengeTournamentCurrencyLeaderboardSubPanel::Init() {
  SetText(groupHeaderText, ZVTool::Format(L("ENDGAME_REWARD_DESC"), kTopRows));
  // Shows what the model already has without waiting for a reply.
  Refresh();
}

void ChallengeTournamentCurrencyLeaderboardSubPanel::Refresh() {
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  Show(regularLeaderboard, !m->CurrencyLeaderboardPlayers.empty());
  Show(emptyLeaderboard, m->CurrencyLeaderboardPlayers.empty());
  const std::string self = ClanHooks::Get().playerCode();
  // True only when the player's own row stands below the top rows. A player ranked exactly
  // kTopRows is already in the list above, so the second list stays hidden.
  const bool farDown = std::any_of(m->CurrencyNearbyLeaderboard.begin(), m->CurrencyNearbyLeaderboard.end(),
                                   [&](const ClanMember& row) {
                                     return !self.empty() && row.playerID == self && row.rank > kTopRows;
                                   });
  Show(nearbyPlayerList, farDown);
  // The top rows end above the rows around the player when those show, else they take the
  // room down to the panel's foot.
  if (platform::ScrollView* view = listScroll.Get()) {
    if (platform::RectTransform* viewport = view->viewport.Get()) {
      const float height = farDown ? kListHeightOverNearby : kListHeightAlone;
      // The viewport and the area that takes touches must have the same height, or drags would
      // work outside the visible rows or fail inside them.
      viewport->sizeDelta.y = height;
      view->hitSize.y = height;
      // The position is the middle, so half the height keeps the top edge at 0: a height of 4.7
      // puts it at -2.35 and 6.85 at -3.425.
      viewport->transform()->SetLocalPosition({0, -height / 2, -0.05f});
    }
  }
  shownRows.clear();
  shownNearbyRows.clear();
  // Each row with its rank: the top rows numbered by position, those around the player by their own.
  std::vector<std::pair<int, const ClanMember*>> top, nearby;
  // The size is read before the row is added, so the first rank is 1. The pairs point into the
  // model's lists, which must not change until the rows below are built.
  for (const ClanMember& row : m->CurrencyLeaderboardPlayers) top.emplace_back(static_cast<int>(top.size()) + 1, &row);
  for (const ClanMember& row : m->CurrencyNearbyLeaderboard) {
    // A rank of -1 is no place in the ranking, so such a row is left out.
    if (row.rank != -1) nearby.emplace_back(row.rank, &row);
  }
  constexpr float kRowStep = 0.74f, kRowWidth = 5.0f;
  // `first`: where the first row's middle stands in its container.
  auto fill = [](GameObject* container, const std::vector<std::pair<int, const ClanMember*>>& rows,
                 std::vector<std::string>& lines, float first) {
    // The lines are recorded even when there is no container to draw in, and they also serve as
    // the text of the plain rows below.
    for (const auto& [rank, row] : rows) lines.push_back(RowText(rank, *row));
    if (!container) return;
    ClearChildren(container);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Rows go down by 0.74. The top list starts half a step below its edge, so its first rows
      // stand at -0.37, -1.11 and -1.85.
      const platform::Vector3 at{0, first - kRowStep * static_cast<float>(i), -0.1f};
      GameObject* shown = TournamentHooks::Get().buildChallengeCurrencyRow(container, *rows[i].second,
                                                                           rows[i].first, kRowWidth);
      if (shown) {
        shown->transform()->SetLocalPosition(at);
      } else {
        // When the hook builds no row, a plain line of text takes its place, so the ranking is
        // still readable.
        RichTextLabel* line = PanelKit::AddText(container, "Row" + std::to_string(i), at, {kRowWidth, 0.28f}, 0.14f);
        line->SetText(lines[i]);
        shown = line->gameObject();
      }
      AddPointsIcon(shown, kRowWidth);
    }
  };
  // The scroll list's content hangs from its top edge, as tall as its rows; a new listing opens
  // at its first row.
  fill(listContainer.Get(), top, shownRows, -kRowStep / 2);
  if (GameObject* content = listContainer.Get()) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      platform::ScrollView* view = listScroll.Get();
      const float shown = view && view->viewport.Get() ? view->viewport.Get()->sizeDelta.y : 0;
      // Never shorter than the viewport. Ten rows need 7.4, which is more than 6.85 and makes the
      // list scroll; five need 3.7, so the height stays 6.85.
      rect->sizeDelta.y = std::max(shown, kRowStep * static_cast<float>(top.size()));
      rect->anchoredPosition = {0, 0};
      rect->Apply();
    }
    // Ends any scrolling still under way, which would otherwise carry the new list away from its
    // first row.
    if (platform::ScrollView* view = listScroll.Get()) view->StopMovement();
  }
  // This list does not scroll and has its origin at the middle of its first row, so it starts at 0
  // rather than half a step down.
  fill(nearbyPlayerList.Get(), nearby, shownNearbyRows, 0);
}

// ---- the main panel ----

void ChallengeTournamentPanel::Awake() {
  PanelScript::Awake();
  Connect(connections_, helpButton, [] {
    PlayTap();
    PanelFactory::CreateChallengeTournamentHelpPanel();
  });
  // The join and leaderboard pages share this tab, and which of them is seen depends on what each
  // decided in its Init.
  Connect(connections_, tournamentTab, [this] {
    PlayTap();
    ShowPage(Page::Join);
  });
  Connect(connections_, lifetimeTab, [this] {
    PlayTap();
    ShowPage(Page::Lifetime);
  });
  // The store fills itself when the points shop's reply arrives.
  Connect(connections_, shopButton, [this] {
    // Asks for the shop's products and opens the page without waiting for them.
    if (ChallengeTournamentPointsShopModel* shop = ChallengeTournamentPointsShopModel::instance()) shop->UpdateShop();
    ShowPage(Page::Store);
  });
}

void ChallengeTournamentPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentPanel::Init() {
  ChallengeTournamentModel* m = Model();
  SetTitle(m && m->IsSuper() ? "CHALLENGE_TOURNAMENT_SUPER_LEADERBOARD_PANEL_TITLE"
                             : "CHALLENGE_TOURNAMENT_LEADERBOARD_PANEL_TITLE");
  const std::optional<ChallengeTournamentInfo> shown = ShownRecord();
  // The tournament's id also serves as the key of its translated name. Without a record the text
  // is cleared.
  SetText(tournamentIdText, shown ? L(shown->ChallengeTournamentId()) : std::string());
  if (auto* join = joinSubPanel.Get()) join->Init(this);
  if (auto* board = leaderboardSubPanel.Get()) board->Init(this);
  if (auto* lifetime = currencyLeaderboardSubPanel.Get()) lifetime->Init();
  // Comes after the pages are filled, so the tournament tab is what the panel opens on, whatever
  // was shown before.
  ShowPage(Page::Join);
}

void ChallengeTournamentPanel::ShowPage(Page page) {
  shownPage = page;
  Show(tournamentPages, page == Page::Join || page == Page::Leaderboard);
  Show(storePage, page == Page::Store);
  // Turning this page on triggers its OnEnable, which asks the server for the lifetime ranking.
  if (auto* lifetime = currencyLeaderboardSubPanel.Get()) lifetime->gameObject()->SetActive(page == Page::Lifetime);
}

// ---- the rules ----

void ChallengeTournamentRuleListItem::Init(PassiveSkillID passive, int startLevel) {
  // The icon is a sprite tag inside a text label and is found by the skill's enum name, so
  // renaming the enum value would lose the picture.
  SetText(icon, "<sprite name=" + std::string(EnumName(passive)) + ">");
  SetText(mainText, PassiveSkillModel::GetLocalizedPassiveSkillName(passive) + " " +
                        ZVTool::Format(L("LEVEL_SHORT"), startLevel));
}

void ChallengeTournamentRuleListItem::Init(BonusType type, const ZVDouble& amount) {
  SetText(icon, "<sprite name=iconBonusesCT>");
  BonusModel* bonuses = BonusModel::instance();
  // Without the bonus model the row shows the bare name of the bonus type, not an empty line.
  SetText(mainText, bonuses ? bonuses->GetBonusDisplayString(amount, type, "") : std::string(EnumName(type)));
}

namespace {

// Places rows downwards from the container's origin, 0.36 apart, so index 2 stands at -0.72.
ChallengeTournamentRuleListItem* RuleRow(GameObject* container, int index) {
  GameObject* go = PanelKit::AddGroup(container, "Rule" + std::to_string(index),
                                      {0, -0.36f * static_cast<float>(index), 0});
  auto* row = go->AddComponent<ChallengeTournamentRuleListItem>();
  row->icon = PanelKit::AddText(go, "Icon", {-2.0f, 0, -0.1f}, {0.4f, 0.34f}, 0.18f);
  row->mainText = PanelKit::AddText(go, "Text", {0.3f, 0, -0.1f}, {4.0f, 0.34f}, 0.15f);
  return row;
}

}  // namespace

int ChallengeTournamentRulesPanel::RowCount(const platform::Handle<GameObject>& container) const {
  GameObject* go = container.Get();
  if (!go) return 0;
  int count = 0;
  for (platform::Transform* child : go->transform()->children()) {
    // Rows cleared by Init stay attached until the end of the frame. Without this check, a count
    // made right after a second Init would include the old rows along with the new ones.
    if (!child->gameObject()->IsDestroyPending()) ++count;
  }
  return count;
}

void ChallengeTournamentRulesPanel::Init(const ChallengeTournamentInfo& record) {
  // Keeps a copy, so the panel does not depend on the page whose record it was given.
  info = record;
  ChallengeTournamentModel* m = Model();
  SetTitle(m && m->IsSuper() ? "CHALLENGE_TOURNAMENT_SUPER" : "CHALLENGE_TOURNAMENT");
  // The heading names the current tournament, whichever record's start values are shown.
  const std::string type = m && m->CurrentInfo ? m->CurrentInfo->TourneyId.value_or("") : "";
  // The tournament's id completes both keys, so each kind of tournament has its own title and
  // description. Without a current tournament the keys end in the underscore.
  SetText(mainHeaderText, std::string(ZVConst::COLORHEX_TEXT_LIGHT_BLUE) + "<size=140%>" +
                              L("CHALLENGE_TOURNAMENT_RULES_MAIN_TITLE_" + type) + "</size></color>\n" +
                              L("CHALLENGE_TOURNAMENT_RULES_MAIN_DESC_" + type));
  SetText(subHeaderText, L("CHALLENGE_TOURNAMENT_RULES_SUBTITLE"));
  SetText(startStageHeaderText, L("STARTING_STAGE"));
  // A record with stage 0 or less shows as stage 1.
  SetText(startStageText, ZVTool::Format("{0} {1}", L("STAGE"), std::max(1, record.StartingStage)));
  const RewardClass inventory = record.GetStartingInventory();
  // The old tiles are cleared even when the new inventory is empty, so a second Init leaves none
  // behind. The bonuses and passive skills below are handled the same way, and a section without
  // entries is hidden with its heading.
  ClearChildren(startItemsListContainer.Get());
  Show(startItemsRoot, !inventory.RewardTypes.empty());
  if (!inventory.RewardTypes.empty()) {
    SetText(startItemsHeaderText, L("STARTING_INVENTORY"));
    for (size_t i = 0; i < inventory.RewardTypes.size(); ++i) {
      // Lays the tiles out four to a row. Tile 5 is the second of the second row, at x -1.8 + 1.2
      // = -0.6 and y -1.1.
      RewardListItem* tile = RewardListItem::Create(startItemsListContainer.Get(),
                                                    {-1.8f + 1.2f * static_cast<float>(i % 4),
                                                     -1.1f * static_cast<float>(i / 4), -0.1f});
      // Type, value and id come from three lists that run in step, so the same index must be valid
      // in all of them. A missing value or id becomes an empty text.
      tile->Init(inventory.RewardTypes[i], inventory.RewardValues[i].value_or(""),
                 inventory.RewardItemIDs[i].value_or(""), false, RewardListItem::IconType::ForceCT, false, 0);
      // With the panel: a panel opened over this one covers the tile; made after the panel
      // took its layer, it joins it too, or the world's camera draws it far below the screen.
      ZVTool::SetLayerRecursively(tile->gameObject(), startItemsListContainer.Get()->layer());
      PanelTemplates::DrawWithPanel(tile->gameObject());
    }
  }
  ClearChildren(bonusListContainer.Get());
  Show(bonusesRoot, !record.Bonuses.empty());
  if (!record.Bonuses.empty()) {
    SetText(bonusesHeaderText, L("BONUSES"));
    int index = 0;
    for (const auto& bonus : record.Bonuses) {
      RuleRow(bonusListContainer.Get(), index++)->Init(bonus.bonusType, bonus.BonusAmount);
    }
  }
  ClearChildren(passivesListContainer.Get());
  Show(passivesRoot, !record.PassiveSkillStartingLevels.empty());
  if (!record.PassiveSkillStartingLevels.empty()) {
    SetText(passivesHeaderText, L("PASSIVE_SKILLS"));
    int index = 0;
    for (const auto& [id, level] : record.PassiveSkillStartingLevels) {
      RuleRow(passivesListContainer.Get(), index++)->Init(id, level.StartingLevel);
    }
  }
  SetText(bottomText, L("CHALLENGE_TOURNAMENT_RULES_BOTTOM_TEXT"));
}

// ---- help ----

void ChallengeTournamentHelpPanel::InitListItem(int index, const std::string& titleId,
                                                const std::string& descId) {
  // An entry without a place in the list is skipped, so a layout with fewer items than entries
  // still works.
  if (index < 0 || index >= static_cast<int>(listItems.size())) return;
  if (HelpPanelItemScript* item = listItems[static_cast<size_t>(index)].Get()) {
    item->InitText(titleId, descId);
  }
}

void ChallengeTournamentHelpPanel::Start() {
  PanelScript::Start();
  ChallengeTournamentModel* m = Model();
  SetTitle(m && m->IsSuper() ? "CHALLENGE_TOURNAMENT_SUPER_HELP_PANEL_TITLE"
                             : "CHALLENGE_TOURNAMENT_HELP_PANEL_TITLE");
  // The order here is the order on the panel, and each word completes the key of both a title and
  // a description. The loop below has the number of entries written out, so a change here needs
  // one there.
  static constexpr const char* kEntries[] = {"SUMMARY", "CORRUPTION", "ITEMS", "PROGRESSIVE", "RULES"};
  for (int i = 0; i < 5; ++i) {
    InitListItem(i, std::string("CHALLENGE_TOURNAMENT_HELP_TITLE_") + kEntries[i],
                 std::string("CHALLENGE_TOURNAMENT_HELP_DESC_") + kEntries[i]);
  }
}

// ---- the tutorial ----

void ChallengeTournamentTutorialPanel::Start() {
  PanelScript::Start();
  SetTitle("CHALLENGE_TOURNAMENT_TUTORIAL_TITLE");
  UpdatePage();
  if (platform::Button* b = button.Get()) {
    // Connected once, as the same button serves all the pages and OnButton decides what a tap
    // does.
    tap_ = b->onClick.Connect([this] { OnButton(); });
  }
}

void ChallengeTournamentTutorialPanel::UpdatePage() {
  // Covers a tutorial without pages as well as a page number past the end, which OnButton leaves
  // behind after the last page.
  if (currentPage < 0 || currentPage >= static_cast<int>(tutorialInfos.size())) return;
  const TutorialInfo& page = tutorialInfos[static_cast<size_t>(currentPage)];
  SetText(spriteRenderer, page.image.empty() ? "" : "<sprite name=" + page.image + ">");
  SetText(topText, L(page.topTextLoc));
  SetText(bottomText, L(page.bottomTextLoc));
  const bool last = currentPage == static_cast<int>(tutorialInfos.size()) - 1;
  SetText(buttonText, L(last ? "CLOSE" : "NEXT"));
  // Sets all the dots again, not just the two that change, so the right one is lit whatever page
  // was shown before.
  for (size_t i = 0; i < tutorialInfos.size(); ++i) {
    if (platform::Sprite* dot = tutorialInfos[i].pageIndicatorDot.Get()) {
      dot->SetColor(static_cast<int>(i) == currentPage ? activeIndicatorColor : inactiveIndicatorColor);
    }
  }
}

// With three pages the number goes from 0 to 1 and 2. The third tap makes it 3, which is no page,
// and closes the panel.
void ChallengeTournamentTutorialPanel::OnButton() {
  ++currentPage;
  if (currentPage < static_cast<int>(tutorialInfos.size())) {
    UpdatePage();
    return;
  }
  DestroyPanel();
}

// ---- the end warning ----

void ChallengeTournamentEndWarningPanel::Start() {
  PanelScript::Start();
  SetTexts();
  if (LocalizationModel* loc = LocalizationModel::instance) {
    // Sets the texts again when the language changes while the warning is open. The handler
    // captures the panel, so OnDestroy has to drop the connection.
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
  Connect(connections_, okayButton, [] {
    if (ChallengeTournamentModel* m = Model()) m->SwitchSaveFiles(false);
  });
}

void ChallengeTournamentEndWarningPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentEndWarningPanel::SetTexts() {
  SetTitle("CHALLENGE_TOURNAMENT_EVENT_OVER");
  SetDescription("CHALLENGE_TOURNAMENT_EVENT_OVER_DESC");
  SetText(okayButtonText, L("OKAY"));
}

// ---- the environment effects ----

bool ChallengeTournamentEnvPSScript::IsEnabled() {
  OptionsController* options = OptionsController::instance();
  // If there are no options yet, the low settings count as off and the effects may show.
  return ChallengeTournamentModel::IsInChallengeMode && !(options && options->lowSettingsMode);
}

// Gives the part of the tournament that has passed, from 0 to 1. Four hours into ten gives 0.4; a
// time before the start gives 0 and one after the end gives 1. A length of zero or less gives 0,
// which also avoids dividing by it.
float ChallengeTournamentEnvPSScript::Progress(const ChallengeTournamentInfo& info, DateTime now) {
  const double total = (info.TournamentEndDate() - info.StartDate).TotalSeconds();
  if (total <= 0) return 0;
  const double gone = (now - info.StartDate).TotalSeconds() / total;
  return static_cast<float>(std::clamp(gone, 0.0, 1.0));
}

void ChallengeTournamentEnvPSScript::Awake() {
  if (GameObject* sky = skyGroup.Get()) {
    platform::Vector3 at = sky->transform()->localPosition();
    // Only the height follows the screen's shape; the other two coordinates stay as they were laid
    // out. The ground below is placed the same way.
    at.y = ZVTool::ConvertBaseOnAspect(10, 7.5f);
    sky->transform()->SetLocalPosition(at);
  }
  if (GameObject* ground = groundGroup.Get()) {
    platform::Vector3 at = ground->transform()->localPosition();
    at.y = ZVTool::ConvertBaseOnAspect(-8, -5.5f);
    ground->transform()->SetLocalPosition(at);
  }
  if (platform::ParticleSystem* glow = groundGlow.Get()) {
    // The starting alpha and ember rate are kept before the first update changes them. Each update
    // scales these values and not the current ones, or the effect would shrink each time: 0.8 at
    // half would become 0.4 and then 0.2.
    initialAlphaVals = {glow->emitter.color.a};
    modAlphaKeys = initialAlphaVals;
  }
  if (platform::ParticleSystem* embers = groundEmbers.Get()) initialMaxEmber = embers->emitter.emissionRate;
  if (ChallengeTournamentModel* m = Model()) {
    connections_.push_back(m->InfoUpdatedDelegate.Connect([this](const ChallengeTournamentInfo*) { UpdatePSSystem(); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->PowerModeChangedDelegate.Connect([this](bool) { UpdatePSSystem(); }));
  }
}

void ChallengeTournamentEnvPSScript::OnDestroy() {
  connections_.clear();
}

void ChallengeTournamentEnvPSScript::Init() {
  Show(allPS, IsEnabled());
  // Outside a challenge run no timer is started, as there is nothing to keep up to date.
  if (!ChallengeTournamentModel::IsInChallengeMode) return;
  CancelInvoke(kEffects);
  UpdatePSSystem();
  // Turns minutes into seconds with a floor of one minute: 5 gives 300, and 0 gives 60 rather than
  // a timer without a pause.
  const float every = static_cast<float>(std::max(1, updatePSMinuteFreq) * 60);
  InvokeRepeating(kEffects, every, every, [this] { UpdatePSSystem(); });
}

void ChallengeTournamentEnvPSScript::UpdatePSSystem() {
  const bool enabled = IsEnabled();
  // Comes before the early return, so turning on the low settings hides effects that are already
  // showing.
  Show(allPS, enabled);
  ChallengeTournamentModel* m = Model();
  if (!enabled || !m || !m->CurrentInfo) return;
  const ChallengeTournamentInfo& current = *m->CurrentInfo;
  const double hoursLeft = current.TimeLeft().TotalHours();
  // An object shows once the hours left are down to its own number and stays on from then: one set
  // to 24 appears for the last 24 hours. It goes off again if a new record leaves more time.
  for (const TimedActivate& entry : skyTimedActivateObj) Show(entry.DisplayObj, hoursLeft <= entry.RemainingHours);
  const float p = Progress(current, ZVTime::currentTimeUTC());
  if (platform::ParticleSystem* glow = groundGlow.Get(); glow && modAlphaKeys.size() == initialAlphaVals.size()) {
    // The glow grows with the tournament. With a starting alpha of 0.8 and 0.4 of the time gone,
    // it is 0.32, and the full 0.8 is reached at the end.
    for (size_t i = 0; i < modAlphaKeys.size(); ++i) modAlphaKeys[i] = p * initialAlphaVals[i];
    platform::Color c = glow->emitter.color;
    if (!modAlphaKeys.empty()) c.a = modAlphaKeys.front();
    glow->SetColor(c);
    // Every update restarts the glow with its new colour, and the embers below are restarted in
    // the same way with their new rate.
    glow->Stop(true);
    glow->Play();
  }
  if (platform::ParticleSystem* embers = groundEmbers.Get()) {
    // A starting rate of 20 gives 8 when 0.4 of the time has gone, and none at the very start.
    embers->emitter.emissionRate = p * initialMaxEmber;
    embers->Stop(true);
    embers->Play();
  }
}
