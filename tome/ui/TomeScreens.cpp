#include "tome/ui/TomeScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "battle/stage/StageLogicController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardModel.h"
#include "server/api/GorakAPI.h"
#include "server/ServerVarsModel.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kLog = "tome";

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

void SetText(const Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* t = label.Get()) t->SetText(text);
}

void Show(const Handle<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

bool SoulsLightTheBadge() {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  if (!souls || ServerVarsModel::summonAmounts.empty()) return false;
  return static_cast<long long>(souls->GorakSouls()) >=
         static_cast<long long>(ServerVarsModel::summonAmounts.back()) *
             ServerVarsModel::gorakCardSoulsCost;
}

int ResearchPoints() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().gorakResearchPoints() : 0;
}

}  // namespace

// ---- the tome button ----

GorakCardPanelButton* GorakCardPanelButton::Create(GameObject* slot) {
  if (slot == nullptr) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = PanelTemplates::AddButton(slot, "GorakTomeButton", {0, 0, -0.1f}, {1.2f, 0.5f},
                                             {0.35f, 0.25f, 0.55f, 1});
  auto* script = go->AddComponent<GorakCardPanelButton>();
  script->button = go->GetComponent<platform::Button>();
  script->buttonText = go->GetComponentInChildren<RichTextLabel>();
  GameObject* lock = GameObject::Create("LockGroup", go);
  PanelTemplates::AddLabel(lock, "Lock", {0.5f, 0.15f, -0.2f}, {0.3f, 0.3f}, 0.2f)
      ->GetComponent<RichTextLabel>()
      ->SetText("<sprite name=lock>");
  script->lockGroup = lock;
  GameObject* badge = PanelTemplates::AddLabel(go, "Notification", {0.55f, 0.22f, -0.2f},
                                               {0.2f, 0.2f}, 0.2f);
  badge->GetComponent<RichTextLabel>()->SetText("!");
  script->notification = badge;
  GameObject* tooltip = PanelTemplates::AddLabel(go, "Tooltip", {0, -0.5f, -0.2f}, {3, 0.4f}, 0.14f);
  script->tooltipText = tooltip->GetComponent<RichTextLabel>();
  return script;
}

void GorakCardPanelButton::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  auto badge = [this] { UpdateNotification(); };
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect(badge));
    connections_.push_back(cards->GorakCardReceivedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->NewStatusChangedEvent.Connect([badge](GorakCardInfo&) { badge(); }));
    connections_.push_back(cards->NewStatusClearedEvent.Connect(badge));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect(badge));
    connections_.push_back(souls->GorakSoulsUnlockTimePassedEvent.Connect([this] { UpdateButton(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [badge](int, int) { badge(); }));
  }
}

void GorakCardPanelButton::Start() {
  if (!GameFacts::Get().isInChallengeMode() && !IsUnlocked()) {
    if (StageLogicController* stages = StageLogicController::instance()) {
      maxStage_ = stages->MaxStageChangedDelegate.Connect([this](int) { UpdateButton(); });
    }
  }
  UpdateButton();
}

void GorakCardPanelButton::OnDestroy() {
  connections_.clear();
  maxStage_.Disconnect();
}

bool GorakCardPanelButton::IsUnlocked() const {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  return souls && souls->IsFeatureEnabled();
}

void GorakCardPanelButton::UpdateButton() {
  const bool unlocked = IsUnlocked();
  Show(lockGroup, !unlocked);
  // The label at half strength while locked.
  SetText(buttonText, (unlocked ? std::string() : std::string("<alpha=#80>")) + L("GORAK_TOME"));
  if (unlocked) maxStage_.Disconnect();
  UpdateTooltip();
  UpdateNotification();
}

void GorakCardPanelButton::UpdateTooltip() {
  const bool challenge = GameFacts::Get().isInChallengeMode();
  const bool unlocked = IsUnlocked();
  Show(Handle<GameObject>(tooltipText.Get() ? tooltipText.Get()->gameObject() : nullptr),
       challenge || !unlocked);
  if (!challenge && unlocked) return;
  if (challenge) {
    SetText(tooltipText, L("CHALLENGE_TOURNAMENT_DISABLED_TOOL_TIP"));
    return;
  }
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  SetText(tooltipText, LocalizationModel::GetLocalizedStringFormat(
                           "GORAK_TOME_TOOLTIP_DESC",
                           std::to_string(ServerVarsModel::gorakSoulsUnlockStage),
                           souls ? souls->GetUnlockTimespanString() : std::string()));
}

void GorakCardPanelButton::UpdateNotification() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const bool waiting = ResearchPoints() > 0 || (cards && (cards->HasNewCards() || cards->CanUpgradeAny())) ||
                       SoulsLightTheBadge();
  Show(notification, IsUnlocked() && waiting);
}

bool GorakCardPanelButton::IsNotificationShown() const {
  const GameObject* badge = notification.Get();
  return badge && badge->activeSelf();
}

void GorakCardPanelButton::ButtonHandler() {
  PlayTap();
  if (!IsUnlocked()) return;
  if (GorakCardModel* cards = GorakCardModel::instance()) cards->OpenGorakCardPanel();
}

// ---- the tome panel ----

namespace {
Handle<GorakCardPanel>& OpenTome() {
  static Handle<GorakCardPanel> open;
  return open;
}
}  // namespace

GorakCardPanel* GorakCardPanel::OpenPanel() {
  return OpenTome().Get();
}

GorakCardPanel* GorakCardPanel::Open() {
  if (GorakCardPanel* open = OpenPanel()) return open;
  GorakCardPanel* panel = PanelFactory::Open<GorakCardPanel>({.path = kTemplatePath, .title = "GORAK_TOME"});
  if (panel) OpenTome() = Handle<GorakCardPanel>(panel);
  return panel;
}

platform::Button* GorakCardPanel::GetTabButton(int index) const {
  if (index < 0 || index >= static_cast<int>(tabButtons.size())) return nullptr;
  return tabButtons[static_cast<size_t>(index)].Get();
}

void GorakCardPanel::Start() {
  PanelScript::Start();
  SetTitle("GORAK_TOME");
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    if (platform::Button* tab = tabButtons[i].Get()) {
      connections_.push_back(tab->onClick.Connect([this, i] {
        PlayTap();
        SwitchTab(static_cast<int>(i));
      }));
    }
  }
  auto badges = [this] { UpdateTabNotifications(); };
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect(badges));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([badges](GorakCardInfo&) { badges(); }));
    connections_.push_back(cards->NewStatusClearedEvent.Connect(badges));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect(badges));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [badges](int, int) { badges(); }));
  }
  SwitchTab(selectedTab);
  UpdateTabNotifications();
}

void GorakCardPanel::OnDestroy() {
  connections_.clear();
  if (OpenTome().Get() == this) OpenTome() = {};
  PanelScript::OnDestroy();
}

void GorakCardPanel::SwitchTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabContents.size())) index = GORAK_COLLECTION_TAB;
  selected_ = index;
  selectedTab = index;
  for (size_t i = 0; i < tabContents.size(); ++i) Show(tabContents[i], static_cast<int>(i) == index);
}

void GorakCardPanel::UpdateTabNotifications() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const bool shown[] = {cards && cards->HasCollectionNotification(), SoulsLightTheBadge(),
                        ResearchPoints() > 0};
  for (size_t i = 0; i < tabNotifications.size() && i < std::size(shown); ++i) {
    Show(tabNotifications[i], shown[i]);
  }
}

void GorakCardPanel::PerformClose() {
  GorakResearchSubPanel* research = researchSubPanel.Get();
  auto leave = [](GorakCardPanel* panel) {
    if (GorakCardModel* cards = GorakCardModel::instance()) cards->ClearNew();
    panel->PanelScript::PerformClose();
  };
  if (research && research->HasUncommittedLevels()) {
    SwitchTab(GORAK_RESEARCH_TAB);
    if (PanelModel* panels = PanelModel::instance()) {
      Handle<GorakCardPanel> self(this);
      panels->CreateConfirmationPanel("GORAK_RESEARCH_LEVEL_UNCOMMITTED_WARN_TITLE",
                                      "GORAK_RESEARCH_LEVEL_UNCOMMITTED_WARN_DESCR",
                                      [self, leave](PanelScript*) {
                                        if (GorakCardPanel* panel = self.Get()) leave(panel);
                                      });
      return;
    }
  }
  leave(this);
}

// ---- the collection tab ----

void GorakCardCollectionSubpanel::Awake() {
  if (platform::Button* b = upgradeAllButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { UpgradeAllHandler(); }));
  }
  if (platform::Button* b = statsButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateGorakCardStatsPanel();
    }));
  }
  if (platform::Button* b = infoButton.Get()) {
    // The first discovered card, else the first card.
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      const GorakCardModel* model = GorakCardModel::instance();
      if (!model || model->CardInfos.empty()) return;
      GorakCardId first = model->CardInfos.begin()->first;
      for (const auto& [id, info] : model->CardInfos) {
        if (info.IsDiscovered()) {
          first = id;
          break;
        }
      }
      PanelFactory::CreateGorakCardInfoPanel(first);
    }));
  }
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardCollectionUpdatedEvent.Connect([this] { Refresh(); }));
    connections_.push_back(cards->GorakCardReceivedEvent.Connect([this](GorakCardInfo&) { Refresh(); }));
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([this](GorakCardInfo&) { Refresh(); }));
  }
  Refresh();
}

void GorakCardCollectionSubpanel::OnDestroy() {
  connections_.clear();
}

void GorakCardCollectionSubpanel::Refresh() {
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return;
  SetText(progressText, cards->GetDiscoverProgressString());
  std::string rows;
  for (const auto& [id, info] : cards->CardInfos) {
    if (!info.IsDiscovered()) continue;
    rows += cards->GetNameString(id) + "  " + L("LEVEL_NO_FORMAT") + " " +
            cards->GetDisplayLevelString(id) + "  " + cards->GetUpgradeProgressString(id) + "\n";
  }
  SetText(listText, rows);
  SetText(upgradeAllText, L("GORAK_LEVEL_UP_ALL"));
  if (platform::Button* b = upgradeAllButton.Get()) b->interactable = cards->CanUpgradeAny();
}

void GorakCardCollectionSubpanel::UpgradeAllHandler() {
  PlayTap();
  GorakCardModel* cards = GorakCardModel::instance();
  if (!cards || !cards->CanUpgradeAny()) return;
  cards->TryUpgradeAll([](const std::map<GorakCardId, int>& before,
                          const std::vector<GorakCardId>& updated) {
    PanelFactory::CreateGorakCardUpgradeSummaryPanel(before, updated);
  });
}

// ---- the summon tab ----

int GorakGachaSubPanel::GetSummonAmount(int index) {
  const std::vector<int>& amounts = ServerVarsModel::summonAmounts;
  if (index < 0 || index >= static_cast<int>(amounts.size())) return 1;
  return amounts[static_cast<size_t>(index)];
}

bool GorakGachaSubPanel::CanPayWithSouls(int amount) const {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  return souls && static_cast<long long>(souls->GorakSouls()) >=
                      static_cast<long long>(amount) * ServerVarsModel::gorakCardSoulsCost;
}

bool GorakGachaSubPanel::CanPayWithDiamonds(int amount) const {
  const PlayerModel* player = PlayerModel::instance();
  return player && static_cast<long long>(player->wallet().Diamonds()) >=
                       static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost;
}

void GorakGachaSubPanel::Awake() {
  for (size_t i = 0; i < summonButtons.size(); ++i) {
    if (platform::Button* b = summonButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([this, i] { PurifyButtonHandler(static_cast<int>(i)); }));
    }
  }
  if (platform::Button* b = bannerButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      CycleBanner(1);
    }));
  }
  if (platform::Button* b = ratesButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      PanelFactory::CreateGorakCardRateInfoPanel(selectedBanner);
    }));
  }
  if (platform::Button* b = autoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetAutoSummon(!gacha->IsAutoSummon);
    }));
  }
  if (platform::Button* b = fastButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetFastSummon(!gacha->UseFastSummon);
    }));
  }
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) {
    connections_.push_back(gacha->SummonLevelChangedDelegate.Connect([this](int before, int after) {
      if (before != after) checkForSummonBundlePopupFlag = true;
      Refresh();
    }));
    connections_.push_back(gacha->OnAutoSummonChanged.Connect([this] { Refresh(); }));
    connections_.push_back(gacha->OnFastSummonChanged.Connect([this] { Refresh(); }));
  }
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) {
    connections_.push_back(souls->GorakSoulsChangedEvent.Connect([this] { Refresh(); }));
  }
}

void GorakGachaSubPanel::Start() {
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetAutoSummon(false);
  InitBanner();
  Refresh();
}

void GorakGachaSubPanel::OnDestroy() {
  connections_.clear();
}

void GorakGachaSubPanel::Refresh() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  SetText(soulsText, "<sprite name=gorak_soul> " + std::to_string(souls ? souls->GorakSouls() : 0));
  if (gacha) {
    std::string progress = L("MAX");
    if (!gacha->IsMaxSummonLevel()) {
      const int previous = gacha->GetSummonsRequiredForPreviousLevel();
      progress = std::to_string(gacha->NumSummons - previous) + "/" +
                 std::to_string(gacha->GetSummonsRequiredForNextLevel() - previous);
    }
    SetText(levelText, LocalizationModel::GetLocalizedStringFormat(
                           "GACHA_SUMMON_LEVEL_TEXT", std::to_string(gacha->SummonLevel)) +
                           "  " + progress);
    SetText(autoText, L("AUTO_SUMMON") + (gacha->IsAutoSummon ? " ON" : " OFF"));
    SetText(fastText, L("FAST_SUMMON") + (gacha->UseFastSummon ? " ON" : " OFF"));
  }
  SetText(bannerText, L("BANNER_NAME_" + selectedBanner));
  for (size_t i = 0; i < summonButtonTexts.size(); ++i) {
    const int amount = GetSummonAmount(static_cast<int>(i));
    std::string price;
    if (CanPayWithSouls(amount)) {
      price = "<sprite name=gorak_soul>" +
              std::to_string(static_cast<long long>(amount) * ServerVarsModel::gorakCardSoulsCost);
    } else {
      price = "<sprite name=diamond>" +
              std::to_string(static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost);
      if (!CanPayWithDiamonds(amount)) price = "<color=#EB5D5D>" + price + "</color>";
    }
    SetText(summonButtonTexts[i], "x" + std::to_string(amount) + "\n" + price);
  }
}

void GorakGachaSubPanel::InitBanner() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  if (TrySetBanner(gacha->LastSelectedBannerId)) return;
  if (std::optional<std::string> fallback = gacha->GetDefaultBannerId(); fallback && TrySetBanner(*fallback)) {
    return;
  }
  CycleBanner(0);
}

bool GorakGachaSubPanel::TrySetBanner(const std::string& id) {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha || id.empty()) return false;
  const std::vector<std::string> ids = gacha->GetBannerIds();
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return false;
  bannerIndex = static_cast<int>(it - ids.begin());
  selectedBanner = id;
  Refresh();
  return true;
}

void GorakGachaSubPanel::CycleBanner(int offset) {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  const std::vector<std::string> ids = gacha->GetBannerIds();
  const int n = static_cast<int>(ids.size());
  if (n == 0) return;
  bannerIndex = ((n + bannerIndex + offset) % n + n) % n;
  selectedBanner = ids[static_cast<size_t>(bannerIndex)];
  gacha->SetLastSelectedBannerId(selectedBanner);
  Refresh();
}

void GorakGachaSubPanel::PurifyButtonHandler(int index) {
  PlayTap();
  TryPerformSummon(GetSummonAmount(index));
}

void GorakGachaSubPanel::TryPerformSummon(int amount) {
  if (summoning) return;
  summonAmount = amount;
  if (!CanPayWithSouls(amount) && !CanPayWithDiamonds(amount)) {
    // The wallet's check opens the diamond funding panel.
    if (PlayerModel* player = PlayerModel::instance()) {
      const long long price = static_cast<long long>(amount) * ServerVarsModel::gorakCardDiamondCost;
      player->wallet().CheckEnoughDiamondsShowPanel(static_cast<int>(std::min(price, 2147483647LL)));
    }
    return;
  }
  checkForSummonBundlePopupFlag = false;
  autoSummonCount = 0;
  PerformSummon();
}

void GorakGachaSubPanel::PerformSummon() {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  const bool souls = CanPayWithSouls(summonAmount);
  if (!souls && !CanPayWithDiamonds(summonAmount)) {
    EndAutoSummon();
    return;
  }
  summoning = true;
  Handle<GorakGachaSubPanel> self(this);
  gacha->SummonGacha(selectedBanner, summonAmount, souls, [self, souls](const ServerResponse& reply) {
    GorakGachaSubPanel* page = self.Get();
    if (!page) return;
    if (!reply.IsSuccess) {
      // The model has shown its alert; a chain must not leave the page dimmed and locked.
      page->summoning = false;
      page->EndAutoSummon();
      return;
    }
    page->summonUsedGorakSouls = souls;
    page->ProcessSummonReward(reply);
  });
}

void GorakGachaSubPanel::ProcessSummonReward(const ServerResponse& reply) {
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha) return;
  if (ServerVarsModel::summonAmounts.empty() || ServerVarsModel::summonAmounts.back() <= 0 ||
      summonAmount <= 0) {
    platform::LogError(kLog, "Invalid summoning parameters.");
    summoning = false;
    EndAutoSummon();
    return;
  }
  gacha->SummonAnimationStartedDelegate.Invoke();
  Refresh();
  const bool chain = gacha->IsAutoSummon && gacha->UseFastSummon;
  Show(darkOverlay, chain);
  if (GorakCardPanel* panel = GorakCardPanel::OpenPanel()) panel->isClosedByBackButton = false;
  rewardScreenUp = true;
  Handle<GorakGachaSubPanel> self(this);
  RewardModel::ProcessRewards(reply, "Unknown", "", "", "gorak_card_rewards", true, [self] {
    GorakGachaSubPanel* page = self.Get();
    if (!page) return;
    page->rewardScreenUp = false;
    page->summoning = false;
    const GorakGachaModel* g = GorakGachaModel::instance();
    if (g && g->IsAutoSummon) {
      page->DoAutoSummon();
      return;
    }
    page->EndAutoSummon();
  });
}

void GorakGachaSubPanel::DoAutoSummon() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  if (!gacha || !gacha->IsAutoSummon) {
    EndAutoSummon();
    return;
  }
  const bool canPay = summonUsedGorakSouls ? CanPayWithSouls(summonAmount) : CanPayWithDiamonds(summonAmount);
  if (!canPay) {
    EndAutoSummon();
    return;
  }
  ++autoSummonCount;
  PerformSummon();
}

void GorakGachaSubPanel::EndAutoSummon() {
  if (GorakGachaModel* gacha = GorakGachaModel::instance(); gacha && gacha->IsAutoSummon) {
    gacha->SetAutoSummon(false);
  }
  Show(darkOverlay, false);
  if (GorakCardPanel* panel = GorakCardPanel::OpenPanel()) panel->isClosedByBackButton = true;
  rewardScreenUp = false;
  summoning = false;
  FinishSummonSession();
}

void GorakGachaSubPanel::FinishSummonSession() {
  checkForSummonBundlePopupFlag = false;
  if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SummonAnimationEndedDelegate.Invoke();
  Refresh();
}

// ---- the research tab ----

bool GorakResearchSubPanel::HasUncommittedLevels() const {
  return std::any_of(researchLevelOffsets.begin(), researchLevelOffsets.end(),
                     [](const auto& entry) { return entry.second > 0; });
}

int GorakResearchSubPanel::ResearchPointsAvailable() const {
  return ResearchPoints() - researchPointsToBeSpent;
}

bool GorakResearchSubPanel::IsUnlocked(int researchID) const {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  if (!info) return false;
  for (int need : info->RequiredResearchID) {
    const GorakResearchInfo* required = research->GetResearchInfo(need);
    if (!required) return false;
    auto pending = researchLevelOffsets.find(need);
    const int level =
        research->GetResearchLevel(need) + (pending == researchLevelOffsets.end() ? 0 : pending->second);
    if (level < required->MaxLevel) return false;
  }
  return true;
}

bool GorakResearchSubPanel::IsIncreaseLimitReached() const {
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  if (!info || isApplying || !IsUnlocked(selectedResearchID)) return true;
  auto pending = researchLevelOffsets.find(selectedResearchID);
  const int shown = research->GetResearchLevel(selectedResearchID) +
                    (pending == researchLevelOffsets.end() ? 0 : pending->second);
  return shown >= info->MaxLevel || ResearchPointsAvailable() < info->ResearchPointsPerLevel;
}

bool GorakResearchSubPanel::IsDecreaseLimitReached() const {
  auto pending = researchLevelOffsets.find(selectedResearchID);
  return isApplying || pending == researchLevelOffsets.end() || pending->second <= 0;
}

void GorakResearchSubPanel::Awake() {
  auto wire = [this](const Handle<platform::Button>& button, void (GorakResearchSubPanel::*action)()) {
    if (platform::Button* b = button.Get()) {
      connections_.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
    }
  };
  wire(incrementButton, &GorakResearchSubPanel::OnIncrementLevelPressed);
  wire(decrementButton, &GorakResearchSubPanel::OnDecrementLevelPressed);
  wire(applyButton, &GorakResearchSubPanel::OnApplyButtonPressed);
  wire(revertButton, &GorakResearchSubPanel::OnRevertButtonPressed);
  wire(nextButton, &GorakResearchSubPanel::SelectNext);
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().GorakResearchPointsChangedDelegate.Connect(
        [this](int, int) { Refresh(); }));
  }
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (research) {
    const GorakResearchInfo* start = research->GetHighestCompletedGorakResearchInfo();
    if (!start) {
      const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
      if (!roots.empty()) start = roots.front();
    }
    if (start) selectedResearchID = start->ResearchID;
  }
  Refresh();
}

void GorakResearchSubPanel::OnDestroy() {
  connections_.clear();
}

void GorakResearchSubPanel::SetSelectedNode(int researchID) {
  selectedResearchID = researchID;
  Refresh();
}

void GorakResearchSubPanel::SelectNext() {
  PlayTap();
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research || research->researchOrder.empty()) return;
  const std::vector<int>& order = research->researchOrder;
  auto it = std::find(order.begin(), order.end(), selectedResearchID);
  const size_t next = it == order.end() ? 0 : (static_cast<size_t>(it - order.begin()) + 1) % order.size();
  SetSelectedNode(order[next]);
}

void GorakResearchSubPanel::OnIncrementLevelPressed() {
  if (IsIncreaseLimitReached()) return;
  PlayTap();
  const GorakResearchInfo* info = GorakResearchModel::instance()->GetResearchInfo(selectedResearchID);
  ++researchLevelOffsets[selectedResearchID];
  researchPointsToBeSpent += info->ResearchPointsPerLevel;
  Refresh();
}

void GorakResearchSubPanel::OnDecrementLevelPressed() {
  if (IsDecreaseLimitReached()) return;
  PlayTap();
  const GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* info = research ? research->GetResearchInfo(selectedResearchID) : nullptr;
  if (!info) return;
  if (--researchLevelOffsets[selectedResearchID] <= 0) researchLevelOffsets.erase(selectedResearchID);
  researchPointsToBeSpent = std::max(0, researchPointsToBeSpent - info->ResearchPointsPerLevel);
  // A node whose prerequisite fell below its maximum can hold no pending level any more.
  for (auto it = researchLevelOffsets.begin(); it != researchLevelOffsets.end();) {
    if (IsUnlocked(it->first)) {
      ++it;
      continue;
    }
    if (const GorakResearchInfo* locked = research->GetResearchInfo(it->first)) {
      researchPointsToBeSpent = std::max(0, researchPointsToBeSpent - it->second * locked->ResearchPointsPerLevel);
    }
    it = researchLevelOffsets.erase(it);
  }
  Refresh();
}

void GorakResearchSubPanel::OnRevertButtonPressed() {
  PlayTap();
  researchLevelOffsets.clear();
  researchPointsToBeSpent = 0;
  Refresh();
}

void GorakResearchSubPanel::OnApplyButtonPressed() {
  PlayTap();
  GorakResearchModel* research = GorakResearchModel::instance();
  if (!research || isApplying || !HasUncommittedLevels()) return;
  isApplying = true;
  platform::Json tree = platform::Json::object();
  for (const auto& [id, level] : research->GetResponseDictFromResearchLevels(&researchLevelOffsets)) {
    tree[id] = level;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  Handle<GorakResearchSubPanel> self(this);
  ServerAPI::SetGorakResearchTree(tree, [self, block](const ServerResponse& reply) {
    ScreenBlocker::Remove(block);
    GorakResearchModel* model = GorakResearchModel::instance();
    PlayerModel* player = PlayerModel::instance();
    // Success or refusal, the server's tree and counters are the truth afterwards.
    const platform::Json& body = reply.IsSuccess ? reply.data : reply.ErrorExtra;
    if (model && body.is_object() && body.contains("research_tree")) {
      model->SetResearchLevelsFromResponseDict(body["research_tree"]);
    }
    if (player) player->currencies().SyncGorakResearchPoints(&body);
    if (!reply.IsSuccess) {
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(reply.ErrorCode);
    }
    GorakResearchSubPanel* page = self.Get();
    if (!page) return;
    page->isApplying = false;
    page->researchLevelOffsets.clear();
    page->researchPointsToBeSpent = 0;
    page->Refresh();
  }, this);
}

void GorakResearchSubPanel::Refresh() {
  const GorakResearchModel* research = GorakResearchModel::instance();
  if (!research) return;
  SetText(researchCurrencyText, "<sprite name=research_point> " + std::to_string(ResearchPointsAvailable()));
  std::string tree;
  for (const std::vector<const GorakResearchInfo*>& row : research->GetGorakInfoGroupedByRows()) {
    for (const GorakResearchInfo* info : row) {
      auto pending = researchLevelOffsets.find(info->ResearchID);
      const int offset = pending == researchLevelOffsets.end() ? 0 : pending->second;
      std::string cell = std::to_string(research->GetResearchLevel(info->ResearchID) + offset) + "/" +
                         std::to_string(info->MaxLevel);
      if (offset > 0) cell = "<#ACFF30>" + cell + "</color>";
      if (info->ResearchID == selectedResearchID) cell = "[" + cell + "]";
      tree += cell + "  ";
    }
    tree += "\n";
  }
  SetText(treeText, tree);
  std::string selection;
  if (const GorakResearchInfo* info = research->GetResearchInfo(selectedResearchID)) {
    const BonusModel* bonuses = BonusModel::instance();
    selection = (bonuses ? bonuses->GetBonusDisplayStringPostfix(info->bonusType) : std::string()) +
                "\n" + std::to_string(info->ResearchPointsPerLevel) + " <sprite name=research_point>";
  }
  SetText(selectionText, selection);
  if (platform::Button* b = incrementButton.Get()) b->interactable = !IsIncreaseLimitReached();
  if (platform::Button* b = decrementButton.Get()) b->interactable = !IsDecreaseLimitReached();
  const bool pending = HasUncommittedLevels();
  if (platform::Button* b = applyButton.Get()) b->gameObject()->SetActive(pending);
  if (platform::Button* b = revertButton.Get()) b->gameObject()->SetActive(pending);
}

// ---- the upgrade summary ----

std::vector<GorakCardUpgradeSummaryPanel::Row> GorakCardUpgradeSummaryPanel::Summarise(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards) {
  std::vector<Row> rows;
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return rows;
  for (GorakCardId id : upgradedCards) {
    const GorakCardInfo* info = cards->Find(id);
    if (!info) continue;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [info](const Row& r) { return r.bonusType == info->bonusType; });
    if (row == rows.end()) {
      rows.push_back({info->bonusType, {}, {}, {}});
      row = std::prev(rows.end());
    }
    row->cardIds.push_back(id);
  }
  const BonusModel* bonuses = BonusModel::instance();
  for (Row& row : rows) {
    const bool additive = bonuses && bonuses->IsBonusAdditive(row.bonusType);
    row.oldValue = additive ? ZVDouble::Zero : ZVDouble(1);
    row.newValue = row.oldValue;
    for (GorakCardId id : row.cardIds) {
      auto old = oldLevels.find(id);
      const GorakCardInfo* info = cards->Find(id);
      if (old == oldLevels.end() || !info) continue;
      const ZVDouble before = cards->GetBonusAmount(id, old->second);
      const ZVDouble after = cards->GetBonusAmount(id, info->level);
      row.oldValue = additive ? row.oldValue + before : row.oldValue * before;
      row.newValue = additive ? row.newValue + after : row.newValue * after;
    }
  }
  return rows;
}

std::string GorakCardUpgradeSummaryPanel::RowText(const Row& row) {
  const BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return {};
  return bonuses->GetBonusDisplayStringPrefix(row.oldValue, row.bonusType, "", true) +
         "<sprite name=whitearrow><#ACFF30>" +
         bonuses->GetBonusDisplayStringPrefix(row.newValue, row.bonusType, "", true) + " " +
         bonuses->GetBonusDisplayStringPostfix(row.bonusType) + "</color>";
}

void GorakCardUpgradeSummaryPanel::Init(const std::map<GorakCardId, int>& oldLevels,
                                        const std::vector<GorakCardId>& upgradedCards) {
  SetTitle("GORAK_UPGRADE_SUMMARY_TITLE");
  rows = Summarise(oldLevels, upgradedCards);
  std::string text;
  for (const Row& row : rows) {
    for (GorakCardId id : row.cardIds) text += "<sprite name=" + std::string(EnumName(id)) + ">";
    text += " " + RowText(row) + "\n";
  }
  text += L("TAP_TO_CONTINUE");
  SetText(summaryText, text);
}

GorakCardUpgradeSummaryPanel* PanelFactory::CreateGorakCardUpgradeSummaryPanel(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards) {
  return Open<GorakCardUpgradeSummaryPanel>(
      {.path = GorakCardUpgradeSummaryPanel::kTemplatePath, .title = "GORAK_UPGRADE_SUMMARY_TITLE"},
      [&](GorakCardUpgradeSummaryPanel& panel) { panel.Init(oldLevels, upgradedCards); });
}

// ---- the summon rates ----

std::vector<GorakCardRateInfoPanel::RarityRate> GorakCardRateInfoPanel::Rates(int level,
                                                                          const std::string& banner) {
  std::vector<RarityRate> rates;
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!gacha || !cards) return rates;
  const std::map<GorakCardRarity, float> chances = gacha->GetRarityChancesAtLevel(level);
  const GorakSummonBannerInfo* info = gacha->GetBannerInfo(banner);
  for (int r = static_cast<int>(GorakCardRarity::Rarity4); r >= static_cast<int>(GorakCardRarity::Rarity0); --r) {
    const auto rarity = static_cast<GorakCardRarity>(r);
    auto chance = chances.find(rarity);
    if (chance == chances.end() || chance->second <= 0) continue;
    RarityRate rate{rarity, chance->second, {}};
    double sum = 0;
    std::vector<std::pair<GorakCardId, double>> weights;
    for (const GorakCardInfo* card : cards->GetGorakCardInfosForRarity(rarity)) {
      const double weight = info && info->BoostCardsOfType == card->cardSubType
                                ? static_cast<double>(ServerVarsModel::bannerBoostWeightMult)
                                : 1.0;
      weights.emplace_back(card->gorakId, weight);
      sum += weight;
    }
    // A rarity without cards (or with weights summing to nothing) lists none.
    if (sum > 0) {
      for (const auto& [id, weight] : weights) {
        rate.cards.emplace_back(id, static_cast<float>(weight * rate.chance / sum));
      }
    }
    rates.push_back(std::move(rate));
  }
  return rates;
}

void GorakCardRateInfoPanel::Init(const std::string& initialBannerId) {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  bannerId = initialBannerId;
  summonLevel = gacha ? gacha->SummonLevel : 1;
  bannerIds = gacha ? gacha->GetBannerIds() : std::vector<std::string>();
  auto found = std::find(bannerIds.begin(), bannerIds.end(), bannerId);
  if (found == bannerIds.end()) {
    platform::LogWarning(kLog, "Banner " + bannerId + " not found in the infodoc Banner IDs");
    bannerIndex = 0;
    bannerId = bannerIds.empty() ? std::string() : bannerIds.front();
  } else {
    bannerIndex = static_cast<int>(found - bannerIds.begin());
  }
  if (gacha) gacha->GetMinAndMaxRarityLevels(minLevel, maxLevel);
  SetTitle("RATE_INFO_TITLE");
  SetDescription("RATE_INFO_DESCRIPTION");
  Redraw();
}

void GorakCardRateInfoPanel::Start() {
  PanelScript::Start();
  auto wire = [this](const Handle<platform::Button>& button, std::function<void()> action) {
    if (platform::Button* b = button.Get()) {
      connections_.push_back(b->onClick.Connect([action = std::move(action)] {
        PlayTap();
        action();
      }));
    }
  };
  wire(bannerLeftArrow, [this] { StepBanner(-1); });
  wire(bannerRightArrow, [this] { StepBanner(1); });
  wire(levelLeftArrow, [this] { StepLevel(-1); });
  wire(levelRightArrow, [this] { StepLevel(1); });
}

void GorakCardRateInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void GorakCardRateInfoPanel::StepBanner(int offset) {
  const int n = static_cast<int>(bannerIds.size());
  if (n == 0) return;
  bannerIndex = ((bannerIndex + offset) % n + n) % n;
  bannerId = bannerIds[static_cast<size_t>(bannerIndex)];
  Redraw();
}

void GorakCardRateInfoPanel::StepLevel(int offset) {
  summonLevel = std::clamp(summonLevel + offset, minLevel, std::max(minLevel, maxLevel));
  Redraw();
}

void GorakCardRateInfoPanel::Redraw() {
  SetText(bannerSelectorText, L("BANNER_NAME_" + bannerId));
  SetText(levelSelectorText,
          LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", std::to_string(summonLevel)));
  if (platform::Button* b = levelLeftArrow.Get()) b->gameObject()->SetActive(minLevel < summonLevel);
  if (platform::Button* b = levelRightArrow.Get()) b->gameObject()->SetActive(summonLevel < maxLevel);
  const GorakCardModel* cards = GorakCardModel::instance();
  std::string text;
  char number[32];
  for (const RarityRate& rate : Rates(summonLevel, bannerId)) {
    std::snprintf(number, sizeof number, "%.2f%%", static_cast<double>(rate.chance) * 100);
    text += L("GORAK_CARD_RARITY_" + std::string(EnumName(rate.rarity))) + "  " + number + "\n";
    for (const auto& [id, share] : rate.cards) {
      std::snprintf(number, sizeof number, "%.4f%%", static_cast<double>(share) * 100);
      text += "  " + (cards ? cards->GetNameString(id) : std::string(EnumName(id))) + " " + number + "\n";
    }
  }
  SetText(ratesText, text);
}

GorakCardRateInfoPanel* PanelFactory::CreateGorakCardRateInfoPanel(const std::string& bannerId) {
  return Open<GorakCardRateInfoPanel>({.path = GorakCardRateInfoPanel::kTemplatePath, .title = "RATE_INFO_TITLE"},
                                      [&](GorakCardRateInfoPanel& panel) { panel.Init(bannerId); });
}

// ---- the card info and stats ----

void GorakCardInfoPanel::Init(GorakCardId shown) {
  card = shown;
  SetTitle("GORAK_CARD_INFO");
  Redraw();
  if (GorakCardModel* cards = GorakCardModel::instance()) cards->MarkCardAsSeen(card, true);
}

GorakCardId GorakCardInfoPanel::GetNeighbour(int offset) const {
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards || offset == 0) return GorakCardId::None;
  auto at = cards->CardInfos.find(card);
  if (at == cards->CardInfos.end()) return GorakCardId::None;
  if (offset < 0) return at == cards->CardInfos.begin() ? GorakCardId::None : std::prev(at)->first;
  auto next = std::next(at);
  return next == cards->CardInfos.end() ? GorakCardId::None : next->first;
}

void GorakCardInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = levelUpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      if (GorakCardModel* cards = GorakCardModel::instance()) cards->TryUpgrade(card);
    }));
  }
  for (int offset : {-1, 1}) {
    if (platform::Button* b = (offset < 0 ? leftButton : rightButton).Get()) {
      connections_.push_back(b->onClick.Connect([this, offset] {
        PlayTap();
        if (GorakCardId next = GetNeighbour(offset); next != GorakCardId::None) Init(next);
      }));
    }
  }
  if (GorakCardModel* cards = GorakCardModel::instance()) {
    connections_.push_back(cards->GorakCardUpgradedEvent.Connect([this](GorakCardInfo& info) {
      if (info.gorakId == card) Redraw();
    }));
  }
}

void GorakCardInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void GorakCardInfoPanel::Redraw() {
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakCardInfo* info = cards ? cards->Find(card) : nullptr;
  if (!info) return;
  const bool discovered = info->IsDiscovered();
  const BonusModel* bonuses = BonusModel::instance();
  SetText(nameText, cards->GetNameString(card));
  SetText(levelText, L("LEVEL_NO_FORMAT") + " " + cards->GetDisplayLevelString(card));
  SetText(progressText, cards->GetUpgradeProgressString(card));
  SetText(bonusText, discovered ? cards->GetBonusString(card)
                                : (bonuses ? bonuses->GetBonusDisplayStringPostfix(info->bonusType)
                                           : std::string()));
  SetText(nextBonusText, cards->GetNextBonusString(card));
  SetText(descriptionText, cards->GetDescriptionString(card));
  if (platform::Button* b = levelUpButton.Get()) b->interactable = cards->CanUpgrade(card);
  if (platform::Button* b = leftButton.Get()) b->interactable = GetNeighbour(-1) != GorakCardId::None;
  if (platform::Button* b = rightButton.Get()) b->interactable = GetNeighbour(1) != GorakCardId::None;
}

std::vector<BonusType> GorakCardStatsPanel::ShownTypes() {
  std::vector<BonusType> shown;
  const GorakCardModel* cards = GorakCardModel::instance();
  if (!cards) return shown;
  for (const auto& [type, info] : cards->BonusInfos) {
    if (info.bonusTotal > ZVDouble::Zero) shown.push_back(type);
  }
  return shown;
}

void GorakCardStatsPanel::Start() {
  PanelScript::Start();
  SetTitle("GORAK_CARD_STATS_PANEL_TITLE");
  const GorakCardModel* cards = GorakCardModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  std::string text = L("GORAK_CARD_STATS_PANEL_DESC") + "\n";
  if (cards && bonuses) {
    for (BonusType type : ShownTypes()) {
      const auto& info = cards->BonusInfos.at(type);
      text += bonuses->GetBonusDisplayString(info.bonusTotal, type, "") + "  (" +
              std::to_string(info.contributions.size()) + ")\n";
    }
  }
  SetText(statsText, text);
}

GorakCardInfoPanel* PanelFactory::CreateGorakCardInfoPanel(GorakCardId card) {
  return Open<GorakCardInfoPanel>({.path = GorakCardInfoPanel::kTemplatePath, .title = "GORAK_CARD_INFO"},
                                  [&](GorakCardInfoPanel& panel) { panel.Init(card); });
}

GorakCardStatsPanel* PanelFactory::CreateGorakCardStatsPanel() {
  return Open<GorakCardStatsPanel>(
      {.path = GorakCardStatsPanel::kTemplatePath, .title = "GORAK_CARD_STATS_PANEL_TITLE"});
}
