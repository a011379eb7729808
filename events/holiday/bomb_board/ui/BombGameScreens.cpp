#include "events/holiday/bomb_board/ui/BombGameScreens.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/EventsAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using platform::GameObject;
using State = BombGameTileState;

const platform::Color kOrange{0.9f, 0.55f, 0.25f, 1};
const platform::Color kGrey{0.45f, 0.45f, 0.5f, 1};
const platform::Color kGreen{0.3f, 0.7f, 0.35f, 1};
constexpr float kTileSize = 0.78f;

BombGameEventModel* Model() {
  return BombGameEventModel::instance();
}

platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint,
                            const std::string& caption, RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

template <typename Panel>
Panel* OpenPanel() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<Panel*>(panel)) return found;
  }
  return nullptr;
}

std::string Countdown(double seconds) {
  return ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::max(0.0, std::floor(seconds))));
}

double SecondsToEnd() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!holiday) return -1;
  return (holiday->EndDate - ZVTime::currentTimeUTC()).TotalSeconds();
}

}  // namespace

// ---- tile ----

const char* BombGameTile::SpriteFor(State state) {
  switch (state) {
    case State::Unrevealed: return "TileClosed";
    case State::Checkmark: return "Checkmark";
    case State::Bomb:
    case State::RevealedBomb: return "RevealedBomb";
  }
  return "TileClosed";
}

void BombGameTile::Start() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { OnTapped(); }));
  PlayIdleAnimation();
}

void BombGameTile::PlayIdleAnimation() {
  platform::Sprite* face = icon.Get();
  if (!face) return;
  // A squash and stretch back and forth; the tile's place on the board puts it out of step.
  GameObject* go = face->gameObject();
  const float s = squashAndStretch;
  const float phase = 0.05f * static_cast<float>(std::max(0, Index) % 7);
  go->transform()->SetLocalScale({1 - s, 1 + s, 1});
  platform::TweenService::Instance()
      .Scale(go, {1 + s, 1 - s, 1}, idleAnimDur + phase)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::PingPong);
}

void BombGameTile::OnDestroy() {
  connections_.clear();
  if (platform::Sprite* face = icon.Get()) platform::TweenService::Instance().Cancel(face->gameObject());
}

void BombGameTile::Init(int index, State state) {
  Index = index;
  SetState(state);
  isRevealed = state != State::Unrevealed;
}

void BombGameTile::SetState(State state) {
  TileState = state;
  if (platform::Button* b = button.Get()) b->interactable = state == State::Unrevealed;
  if (platform::Sprite* s = icon.Get()) {
    BombGameEventModel* m = Model();
    s->SetSprite(platform::SpriteCollection::Get(m ? m->GetVisualData().collection : "BombGameCollection"),
                 SpriteFor(state));
    // An unopened bomb shown at the end is dimmed, so the player's own opens stand out.
    const float alpha = state == State::RevealedBomb ? 0.6f : 1.0f;
    s->SetColor({1, 1, 1, alpha});
  }
}

void BombGameTile::PlayRevealAnimation(State state) {
  if (isRevealed) return;
  SetState(state == State::Bomb ? State::RevealedBomb : state);
}

void BombGameTile::OnTapped() {
  BombGameEventModel* m = Model();
  if (!m || TileState != State::Unrevealed) return;
  PlayTap();
  platform::Handle<BombGameTile> self(this);
  m->OpenTile(Index, [self](State state) {
    BombGameTile* tile = self.Get();
    if (!tile || state == State::Unrevealed) return;
    tile->isRevealed = true;
    tile->SetState(state);
  });
}

// ---- board ----

float BombGameEventPanel::BoardScale(int rows, int cols, float areaWidth, float areaHeight) {
  const float w = kTileSize * static_cast<float>(std::max(1, cols));
  const float h = kTileSize * static_cast<float>(std::max(1, rows));
  if (w > h || std::abs(w - h) < 0.0001f) return std::max(1.0f, areaWidth * 0.8f / w);
  return std::max(1.0f, areaHeight * 0.7f / h);
}

void BombGameEventPanel::Init() {
  BombGameEventModel* m = Model();
  SetTitle(m ? m->GetVisualData().locEventPanelTitle : "BOMB_GAME_EVENT_TITLE");
  if (m) {
    const BombGameEventVisualData& look = m->GetVisualData();
    const std::string name = std::string(ZVConst::COLORHEX_TEXT_LIGHT_BLUE) + L(look.locCurrencyKey) + "</color>";
    SetText(currencyPopupText, LocalizationModel::GetLocalizedStringFormat(look.locCurrencyPopupTop, name) +
                                   "\n" +
                                   LocalizationModel::GetLocalizedStringFormat(look.locCurrencyPopupBot, name));
  }
  PanelKit::Show(currencyPopup, false);
  PanelKit::Show(banner, false);
  CreateGameGrid(false);
  UpdateKeys();
  UpdateTimer();
}

void BombGameEventPanel::Start() {
  PanelScript::Start();
  auto bind = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(action)));
  };
  bind(infoButton, [] {
    PlayTap();
    PanelFactory::CreateBombGameEventHelpPanel();
  });
  bind(leaderboardButton, [] {
    PlayTap();
    PanelFactory::CreateBombGameLeaderboardPanel();
  });
  bind(keysButton, [] {
    PlayTap();
    BombGameEventModel* m = Model();
    if (m && m->GetLevelInfo(m->CurrentBoardNumber)) m->ShowPurchaseGameCurrencyPanel();
  });
  bind(fastModeButton, [] {
    PlayTap();
    if (BombGameEventModel* m = Model()) m->ToggleFastAnimations();
  });
  InvokeRepeating("UpdateTimer", 1, 1, [this] { UpdateTimer(); });
}

void BombGameEventPanel::Awake() {
  PanelScript::Awake();
  // From its creation: the opens the factory's caller makes before the first frame count too.
  if (BombGameEventModel* m = Model()) {
    connections_.push_back(m->BoardWonEvent.Connect([this](const ServerResponse& r) { BoardWonHandler(r); }));
    connections_.push_back(m->BoardLostEvent.Connect([this] { BoardLostHandler(); }));
    connections_.push_back(m->CheckmarkFoundEvent.Connect([this] {
      UpdateRewardsBar(true);
      UpdateBombCounter();
    }));
    connections_.push_back(m->NotEnoughCurrencyEvent.Connect([this] { NotEnoughCurrencyHandler(); }));
    connections_.push_back(m->InfoUpdatedEvent.Connect([this] { UpdateKeys(); }));
    connections_.push_back(m->FastAnimationsChangedEvent.Connect([this] { UpdateKeys(); }));
  }
}

void BombGameEventPanel::OnDestroy() {
  connections_.clear();
  EnableInput();
  PanelScript::OnDestroy();
}

void BombGameEventPanel::BlockInput() {
  if (inputBlockerId != -1) ScreenBlocker::Remove(inputBlockerId);
  inputBlockerId = ScreenBlocker::Add(false, 0.5f);
}

void BombGameEventPanel::EnableInput() {
  if (inputBlockerId != -1) ScreenBlocker::Remove(inputBlockerId);
  inputBlockerId = -1;
}

BombGameTile* BombGameEventPanel::TryGetTile(int row, int col) const {
  if (row < 0 || col < 0 || row >= kGridRows || col >= kGridCols) return nullptr;
  const size_t i = static_cast<size_t>(row * kGridCols + col);
  return i < tiles.size() ? tiles[i].Get() : nullptr;
}

void BombGameEventPanel::CreateGameGrid(bool showPopup) {
  BombGameEventModel* m = Model();
  if (!m) return;
  UpdateRewardsBar(false);
  UpdateBombCounter();
  const BombGameLevelInfo* level = m->GetLevelInfo(m->CurrentBoardNumber);
  PanelKit::Show(eventCompleteGroup, level == nullptr);
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      BombGameTile* tile = TryGetTile(r, c);
      if (!tile) continue;
      const int index = level ? r * level->cols + c : -1;
      const bool shown = level && r < level->rows && c < level->cols &&
                         index < static_cast<int>(m->CurrentBoard.size());
      tile->gameObject()->SetActive(shown);
      if (shown) tile->Init(index, m->CurrentBoard[static_cast<size_t>(index)]);
    }
  }
  if (GameObject* holder = tileRowsHolder.Get()) {
    const float s = level ? BoardScale(level->rows, level->cols, 5.0f, 5.6f) / 1.25f : 1.0f;
    holder->transform()->SetLocalScale({s, s, 1});
  }
  if (showPopup && level) {
    SetText(bannerText, LocalizationModel::GetLocalizedStringFormat(
                            "LEVEL", std::to_string(m->CurrentBoardNumber + 1)) +
                            "  x" + std::to_string(m->GetNumHiddenBombs()));
    PanelKit::Show(banner, true);
    const float ts = m->AnimationTimeScale();
    Invoke("HideBanner", 2.25f / ts, [this] { PanelKit::Show(banner, false); });
  }
}

void BombGameEventPanel::UpdateRewardsBar(bool includePrevious) {
  BombGameEventModel* m = Model();
  if (!m) return;
  const int n = m->CurrentBoardNumber;
  int found = m->GetNumCheckmarks(includePrevious);
  int chest = 2;
  int need = 0;
  int label = n;
  if (const BombGameLevelInfo* level = m->GetLevelInfo(n)) {
    chest = level->chestIconIndex;
    need = level->successesNeededToWin;
    label = n + 1;
  } else if (const BombGameLevelInfo* last = m->GetLevelInfo(n - 1)) {
    chest = last->chestIconIndex;
    need = found = last->successesNeededToWin;
  }
  SetText(currentLevelText, std::to_string(label));
  SetText(progressBarText, std::to_string(need < 1 ? found : std::min(found, need)) + " / " +
                               std::to_string(need));
  SetText(progressBarSubtitleText, L("BOMB_GAME_EVENT_SUBTITLE_" + std::to_string(chest)));
}

void BombGameEventPanel::UpdateBombCounter() {
  BombGameEventModel* m = Model();
  SetText(bombCounterText, m ? std::to_string(m->GetNumHiddenBombs()) : "0");
}

void BombGameEventPanel::UpdateKeys() {
  BombGameEventModel* m = Model();
  if (!m) return;
  SetText(keysText, m->GetVisualData().textSpriteGameCurrency + " " + std::to_string(m->GameCurrency()));
  SetText(fastModeText, m->UseFastAnimations ? ">>" : ">");
}

void BombGameEventPanel::UpdateTimer() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  const double left = SecondsToEnd();
  if (holiday && holiday->IsEventRunning() && left >= 0) {
    SetText(eventTimer, LocalizationModel::GetLocalizedStringFormat("BOMB_GAME_EVENT_TIMER", Countdown(left)));
  } else {
    SetText(eventTimer, L("BOMB_GAME_EVENT_ENDED"));
  }
}

void BombGameEventPanel::RevealBoard(bool won) {
  BombGameEventModel* m = Model();
  if (!m) return;
  // The k-th shown tile is the k-th entry of the board the open ended.
  size_t k = 0;
  for (const auto& handle : tiles) {
    BombGameTile* tile = handle.Get();
    if (!tile || !tile->gameObject()->activeSelf()) continue;
    if (k >= m->PreviousBoard.size()) break;
    tile->PlayRevealAnimation(m->PreviousBoard[k++]);
  }
  (void)won;
}

void BombGameEventPanel::BoardWonHandler(const ServerResponse& reply) {
  BombGameEventModel* m = Model();
  const float ts = m ? m->AnimationTimeScale() : 1.0f;
  ++boardsWon;
  BlockInput();
  isClosedByBackButton = false;
  SetText(bannerText, L("YOU_WIN"));
  PanelKit::Show(banner, true);
  RevealBoard(true);
  const ServerResponse kept = reply;
  Invoke("WonRewards", 1.7f / ts, [this, kept] {
    PanelKit::Show(banner, false);
    EnableInput();
    isClosedByBackButton = true;
    platform::Handle<BombGameEventPanel> self(this);
    // A win without rewards moves on at once: the end action runs when nothing is revealed.
    RewardModel::ProcessRewards(kept, "Unknown", "", "", "rewards", true, [self] {
      if (BombGameEventPanel* panel = self.Get()) panel->GoToNextBoard();
    });
  });
}

void BombGameEventPanel::GoToNextBoard() {
  CreateGameGrid(true);
}

void BombGameEventPanel::BoardLostHandler() {
  BombGameEventModel* m = Model();
  const float ts = m ? m->AnimationTimeScale() : 1.0f;
  BlockInput();
  RevealBoard(false);
  Invoke("LostNewBoard", 1.5f / ts, [this] {
    EnableInput();
    CreateGameGrid(true);
  });
}

void BombGameEventPanel::NotEnoughCurrencyHandler() {
  GameObject* popup = currencyPopup.Get();
  if (!popup || popup->activeSelf()) return;
  popup->SetActive(true);
  BombGameEventModel* m = Model();
  Invoke("HideCurrencyPopup", 0.4f + 2.0f / (m ? m->AnimationTimeScale() : 1.0f),
         [this] { PanelKit::Show(currencyPopup, false); });
}

// ---- leaderboard ----

std::string BombGameLeaderboardPanel::ListText(const BombGameEventModel& model) {
  std::string text;
  for (const BombGameRankReward& bracket : model.RankRewards) {
    std::string rows;
    for (const BombGameLeaderboardEntry& e : model.LeaderboardData) {
      if (e.Pos < bracket.startRank || e.Pos > bracket.endRank) continue;
      const std::string row = std::to_string(e.Pos) + ". " + platform::RichText::Escape(e.Name) +
                              "  " + std::to_string(e.CompletedBoards);
      rows += (e.IsSelf ? "<b>" + row + "</b>" : row) + "\n";
    }
    if (rows.empty()) continue;
    const std::string range = bracket.startRank == bracket.endRank
                                  ? std::to_string(bracket.startRank)
                                  : std::to_string(bracket.startRank) + "-" + std::to_string(bracket.endRank);
    text += L("RANK") + " " + range + "\n" + rows;
  }
  return text;
}

std::string BombGameLeaderboardPanel::SelfText(const BombGameEventModel& model) {
  if (model.NearbyLeaderboard.empty() || model.LeaderboardData.empty()) return {};
  for (const BombGameLeaderboardEntry& e : model.NearbyLeaderboard) {
    if (!e.IsSelf) continue;
    if (e.Pos <= model.LeaderboardData.back().Pos) return {};
    return std::to_string(e.Pos) + ". " + platform::RichText::Escape(e.Name) + "  " +
           std::to_string(e.CompletedBoards);
  }
  return {};
}

void BombGameLeaderboardPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = retryButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      RefreshLeaderboard();
    }));
  }
  if (platform::Button* b = prizesButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateBombGamePrizesPanel();
    }));
  }
  RefreshLeaderboard();
}

void BombGameLeaderboardPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void BombGameLeaderboardPanel::RefreshLeaderboard() {
  SetText(statusText, L("LOADING"));
  if (platform::Button* b = retryButton.Get()) b->gameObject()->SetActive(false);
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<BombGameLeaderboardPanel> self(this);
  ServerAPI::BombGameEventLeaderboard(
      [self, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        BombGameLeaderboardPanel* panel = self.Get();
        BombGameEventModel* m = Model();
        if (!panel || !m) return;
        if (reply.IsSuccess) m->ParseLeaderboardData(reply.data);
        const bool shown = reply.IsSuccess && !m->LeaderboardData.empty();
        SetText(panel->statusText, shown ? "" : L("INTERNET_REQUIRED"));
        if (platform::Button* b = panel->retryButton.Get()) b->gameObject()->SetActive(!shown);
        SetText(panel->listText, shown ? ListText(*m) : "");
        SetText(panel->selfText, shown ? SelfText(*m) : "");
      },
      this);
}

// ---- prizes ----

std::string BombGamePrizesPanel::PrizesText(const BombGameEventModel& model, int rank) {
  std::string text;
  for (const BombGameRankReward& bracket : model.RankRewards) {
    const std::string range = bracket.startRank == bracket.endRank
                                  ? std::to_string(bracket.startRank)
                                  : std::to_string(bracket.startRank) + "-" + std::to_string(bracket.endRank);
    const std::string line = L("RANK") + " " + range + ": " + HolidayRewardText(bracket.reward);
    const bool own = rank >= bracket.startRank && rank <= bracket.endRank;
    text += (own ? "<b>" + line + "</b>" : line) + "\n";
  }
  return text;
}

void BombGamePrizesPanel::Init() {
  BombGameEventModel* m = Model();
  SetText(prizesText, m ? PrizesText(*m, m->GetCurrentRank()) : std::string());
  UpdateTimer();
  InvokeRepeating("UpdateTimer", 1, 1, [this] { UpdateTimer(); });
}

void BombGamePrizesPanel::UpdateTimer() {
  const double left = SecondsToEnd();
  if (left < 0) {
    SetText(seasonTimer, L("BOMB_GAME_EVENT_PANEL_SEASON_COMPLETED"));
    CancelInvoke("UpdateTimer");
    return;
  }
  SetText(seasonTimer, LocalizationModel::GetLocalizedStringFormat(
                           "BOMB_GAME_EVENT_PRIZES_PANEL_TIMER",
                           ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan::FromSeconds(left), 2)));
}

// ---- help ----

void BombGameEventHelpPanelScript::Init() {
  SetTitle("BOMB_GAME_EVENT_HELP_PANEL_TITLE");
  static const char* kItems[][2] = {
      {"BOMB_GAME_HELP_TITLE_TILE", "BOMB_GAME_HELP_DESCR_TILE"},
      {"BOMB_GAME_HELP_TITLE__TILE_OPEN", "BOMB_GAME_HELP_DESCR_TILE_OPEN"},
      {"BOMB_GAME_HELP_TITLE_BOMB", "BOMB_GAME_HELP_DESCR_BOMB"},
      {"BOMB_GAME_HELP_TITLE_REWARD", "BOMB_GAME_HELP_DESCR_REWARD"},
  };
  std::string text;
  for (const auto& item : kItems) text += "<b>" + L(item[0]) + "</b>\n" + L(item[1]) + "\n";
  SetText(body, text);
}

// ---- side bar button ----

bool BombGameEventButtonScript::ShouldShowButton() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return BombGameEventModel::IsEventRunning() && prestige && prestige->HasPrestigedBefore() &&
         !GameFacts::Get().isInChallengeMode();
}

void BombGameEventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(holiday->EventInfoUpdatedDelegate.Connect([this] { UpdateButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
}

void BombGameEventButtonScript::Start() {
  ToggleButton(ShouldShowButton());
  UpdateButton();
}

void BombGameEventButtonScript::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void BombGameEventButtonScript::UpdateButton() {
  const bool shown = ShouldShowButton();
  ToggleButton(shown);
  BombGameEventModel* m = Model();
  if (platform::Sprite* s = icon.Get(); shown && s && m) {
    s->SetSprite(platform::SpriteCollection::Get(m->GetVisualData().collection), "iconBombGameEvent");
  }
  UpdateTimerText();
}

void BombGameEventButtonScript::UpdateTimerText() {
  CancelInvoke("RunTimer");
  const double left = SecondsToEnd();
  const bool shown = left >= 0 && left <= ServerVarsModel::eventTimerDisplayMin;
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating("RunTimer", 0, 1, [this] { RunTimer(); });
}

void BombGameEventButtonScript::RunTimer() {
  const double remaining = SecondsToEnd();
  if (remaining < 0) {
    UpdateTimerText();
    return;
  }
  SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan::FromSeconds(remaining), 2));
}

void BombGameEventButtonScript::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  BombGameEventModel* m = Model();
  if (!m) return;
  if (!BombGameEventModel::IsEventRunning()) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_EVENT_ENDED");
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  m->UpdateEventInfo([block](const ServerResponse& reply) {
    ScreenBlocker::Remove(block);
    if (reply.IsSuccess) {
      PanelFactory::CreateBombGameEventPanel();
    } else if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateGenericErrorPanel(reply.ErrorCode);
    }
  });
}

// ---- templates and factories ----

namespace {

PanelTemplates::Parts Frame(platform::Vector2 size, bool yes) {
  PanelTemplates::Parts parts;
  parts.yesButton = yes;
  parts.noButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

GameObject* BuildBoardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameEventPanel", parent);
  auto* panel = root->AddComponent<BombGameEventPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.6f, 9.4f}, false));
  GameObject* box = panel->panelGO.Get();
  panel->eventTimer = AddText(box, "Timer", {0, 4.0f, -0.1f}, {5, 0.28f}, 0.15f);
  panel->currentLevelText = AddText(box, "Level", {-2.2f, 3.55f, -0.1f}, {0.8f, 0.3f}, 0.18f);
  panel->progressBarText = AddText(box, "Progress", {0, 3.55f, -0.1f}, {2.4f, 0.3f}, 0.16f);
  panel->progressBarSubtitleText = AddText(box, "Chest", {0, 3.2f, -0.1f}, {3, 0.26f}, 0.14f);
  panel->bombCounterText = AddText(box, "Bombs", {2.2f, 3.55f, -0.1f}, {0.8f, 0.3f}, 0.18f);
  GameObject* grid = PanelKit::AddGroup(box, "TileRows", {0, 0.4f, -0.1f});
  panel->tileRowsHolder = grid;
  const float half = 0.5f * static_cast<float>(BombGameEventPanel::kGridCols - 1);
  for (int r = 0; r < BombGameEventPanel::kGridRows; ++r) {
    for (int c = 0; c < BombGameEventPanel::kGridCols; ++c) {
      const platform::Vector3 at{(static_cast<float>(c) - half) * kTileSize,
                                 (half - static_cast<float>(r)) * kTileSize, -0.1f * static_cast<float>(r)};
      GameObject* go = PanelTemplates::AddButton(grid, "Tile" + std::to_string(r) + "_" + std::to_string(c),
                                                 at, {kTileSize * 0.92f, kTileSize * 0.92f}, kGrey);
      auto* tile = go->AddComponent<BombGameTile>();
      tile->button = go->GetComponent<platform::Button>();
      GameObject* face = PanelKit::AddGroup(go, "Face", {0, 0, -0.05f});
      auto* sprite = face->AddComponent<platform::Sprite>();
      sprite->size = {kTileSize * 0.86f, kTileSize * 0.86f};
      sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
      tile->icon = sprite;
      go->SetActive(false);
      panel->tiles.emplace_back(tile);
    }
  }
  RichTextLabel* keysCaption = nullptr;
  panel->keysButton = AddButton(box, "Keys", {-1.7f, -3.3f, -0.1f}, {1.6f, 0.5f}, kGreen, "", &keysCaption);
  panel->keysText = keysCaption;
  panel->leaderboardButton =
      AddButton(box, "Leaderboard", {0.2f, -3.3f, -0.1f}, {1.8f, 0.5f}, kOrange, L("LEADERBOARD"));
  RichTextLabel* fastCaption = nullptr;
  panel->fastModeButton = AddButton(box, "FastMode", {1.6f, -3.3f, -0.1f}, {0.7f, 0.5f}, kGrey, "", &fastCaption);
  panel->fastModeText = fastCaption;
  panel->infoButton = AddButton(box, "Info", {2.3f, -3.3f, -0.1f}, {0.5f, 0.5f}, kGrey, "?");
  GameObject* bannerGo = PanelKit::AddGroup(box, "Banner", {0, 0.4f, -1.0f});
  panel->bannerText = AddText(bannerGo, "Text", {0, 0, 0}, {4.6f, 0.6f}, 0.3f);
  panel->banner = bannerGo;
  GameObject* popup = PanelKit::AddGroup(box, "CurrencyPopup", {0, -2.4f, -1.0f});
  panel->currencyPopupText = AddText(popup, "Text", {0, 0, 0}, {4.6f, 0.7f}, 0.16f);
  panel->currencyPopup = popup;
  GameObject* done = PanelKit::AddGroup(box, "EventComplete", {0, 0.4f, -0.9f});
  AddText(done, "Text", {0, 0, 0}, {4.6f, 0.6f}, 0.2f)->SetText(L("BOMB_GAME_EVENT_COMPLETE_DESC"));
  panel->eventCompleteGroup = done;
  return root;
}

GameObject* BuildLeaderboardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameLeaderboardPanel", parent);
  auto* panel = root->AddComponent<BombGameLeaderboardPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.2f, 8.0f}, false));
  GameObject* box = panel->panelGO.Get();
  panel->statusText = AddText(box, "Status", {0, 3.0f, -0.1f}, {4.6f, 0.3f}, 0.16f);
  panel->listText = AddText(box, "List", {0, 0.2f, -0.1f}, {4.8f, 5.4f}, 0.14f);
  panel->selfText = AddText(box, "Self", {0, -3.0f, -0.1f}, {4.6f, 0.3f}, 0.15f);
  panel->retryButton = AddButton(box, "Retry", {-1.0f, -3.5f, -0.1f}, {1.6f, 0.45f}, kGrey, L("RETRY"));
  panel->prizesButton =
      AddButton(box, "Prizes", {1.0f, -3.5f, -0.1f}, {1.6f, 0.45f}, kOrange, L("BOMB_GAME_PRIZES_BUTTON"));
  return root;
}

GameObject* BuildPrizesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGamePrizesPanel", parent);
  auto* panel = root->AddComponent<BombGamePrizesPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.0f, 6.0f}, true));
  GameObject* box = panel->panelGO.Get();
  panel->seasonTimer = AddText(box, "Timer", {0, 2.3f, -0.1f}, {4.6f, 0.3f}, 0.15f);
  panel->prizesText = AddText(box, "Prizes", {0, 0, -0.1f}, {4.6f, 3.8f}, 0.14f);
  return root;
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameEventHelpPanel", parent);
  auto* panel = root->AddComponent<BombGameEventHelpPanelScript>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.0f, 6.0f}, true));
  panel->body = AddText(panel->panelGO.Get(), "Body", {0, 0.3f, -0.1f}, {4.6f, 4.4f}, 0.14f);
  return root;
}

const platform::TemplateRegistration kBoard(BombGameEventPanel::kTemplatePath, &BuildBoardPanel);
const platform::TemplateRegistration kBoardLeaderboard(BombGameLeaderboardPanel::kTemplatePath,
                                                       &BuildLeaderboardPanel);
const platform::TemplateRegistration kBoardPrizes(BombGamePrizesPanel::kTemplatePath, &BuildPrizesPanel);
const platform::TemplateRegistration kBoardHelp(BombGameEventHelpPanelScript::kTemplatePath,
                                                &BuildHelpPanel);

}  // namespace

BombGameEventPanel* PanelFactory::CreateBombGameEventPanel() {
  if (auto* open = OpenPanel<BombGameEventPanel>()) return open;
  BombGameEventPanel* panel =
      Open<BombGameEventPanel>({.path = BombGameEventPanel::kTemplatePath, .resourceOverrides = true});
  if (panel) panel->Init();
  return panel;
}

BombGameLeaderboardPanel* PanelFactory::CreateBombGameLeaderboardPanel() {
  return Open<BombGameLeaderboardPanel>(
      {.path = BombGameLeaderboardPanel::kTemplatePath, .title = "BOMB_GAME_LEADERBOARD_TITLE"});
}

BombGamePrizesPanel* PanelFactory::CreateBombGamePrizesPanel() {
  BombGamePrizesPanel* panel = Open<BombGamePrizesPanel>(
      {.path = BombGamePrizesPanel::kTemplatePath, .title = "BOMB_GAME_PRIZES_PANEL"});
  if (panel) panel->Init();
  return panel;
}

BombGameEventHelpPanelScript* PanelFactory::CreateBombGameEventHelpPanel() {
  BombGameEventHelpPanelScript* panel =
      Open<BombGameEventHelpPanelScript>({.path = BombGameEventHelpPanelScript::kTemplatePath});
  if (panel) panel->Init();
  return panel;
}
