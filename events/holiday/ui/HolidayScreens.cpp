#include "events/holiday/ui/HolidayScreens.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/ui/HolidayEventBundlesSubPanel.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/SeasonRankingScreens.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"
#include "rewards/RewardModel.h"
#include "server/ServerLoadState.h"
#include "platform/io/Templates.h"
#include "ui/HUD.h"
#include "ui/ScreenBlocker.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/TabbedPanelSwitcher.h"
#include "ui/UiAudio.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

using platform::GameObject;

const platform::Color kBlue{0.25f, 0.5f, 0.95f, 1};
const platform::Color kGreen{0.3f, 0.75f, 0.35f, 1};

HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption,
                         RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

template <typename T>
void Show(const platform::Handle<T>& handle, bool shown) {
  if (T* target = handle.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) {
      target->SetActive(shown);
    } else {
      target->gameObject()->SetActive(shown);
    }
  }
}

std::string Countdown(double seconds) {
  return ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::max(0.0, std::floor(seconds))));
}

constexpr float kRowHeight = 0.62f;
constexpr float kListWidth = 5.5f;
// The cells' places across a row: the currency needed, the three tracks, the claim button.
constexpr float kRequirementX = -2.3f;
constexpr std::array<float, 3> kTrackX = {-1.25f, -0.05f, 1.15f};
constexpr float kTrackWidth = 1.15f;
constexpr float kClaimX = 2.3f;

template <typename Panel>
Panel* OpenPanel() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<Panel*>(panel)) return found;
  }
  return nullptr;
}

// Seconds of the phase's countdown: to the start in preview, to the end while running, to the
// collection's end after it; 0 without an event.
double PhaseSecondsLeft() {
  HolidayEventModel* m = Model();
  if (!m || !m->HasEventId()) return 0;
  const DateTime now = ZVTime::currentTimeUTC();
  if (m->IsEventInPreviewPhase()) return m->GetRemainingPreviewPeriodTime().TotalSeconds();
  if (m->IsEventRunning()) return (m->EndDate - now).TotalSeconds();
  if (m->IsEventInCollectPhase()) return (m->EndCollectionDate - now).TotalSeconds();
  return 0;
}

}  // namespace

// ---- the side bar button ----

bool EventButtonScript::ShouldShow() {
  HolidayEventModel* m = Model();
  return m && m->HasEventId() &&
         (m->IsEventRunning() || m->IsEventInCollectPhase() || m->IsEventInPreviewPhase());
}

bool EventButtonScript::ShouldShowNotification() {
  PrestigeModel* prestige = PrestigeModel::instance();
  HolidayEventModel* m = Model();
  return prestige && prestige->HasPrestigedBefore() && m && m->CanCollectReward();
}

bool EventButtonScript::IsPreviewTimer() const {
  HolidayEventModel* m = Model();
  return m && m->GetRemainingPreviewPeriodTime().Ticks() != 0;
}

void EventButtonScript::UpdateCollapsed(bool collapsed) {
  PrescheduledSideBarButtonScript::UpdateCollapsed(collapsed);
  UpdateButton();
}

void EventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonClickHandler(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
  if (HolidayEventModel* m = Model()) {
    for (platform::Event<>* e : {&m->EventInfoUpdatedDelegate, &m->EventProgressUpdatedDelegate,
                                 &m->AllRewardsCollectedDelegate, &m->BonusRewardCollectedDelegate}) {
      connections_.push_back(e->Connect([this] { UpdateButton(); }));
    }
    connections_.push_back(m->RewardCollectedDelegate.Connect([this](int) { UpdateButton(); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { UpdateButton(); }));
  }
}

void EventButtonScript::Start() {
  UpdateButton();
}

void EventButtonScript::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void EventButtonScript::SetIcon(bool gray) {
  isGray = gray;
  platform::Sprite* sprite = iconSprite.Get();
  HolidayEventModel* m = Model();
  const HolidayEventVisualData* look = m ? m->LoadVisualData() : nullptr;
  if (!sprite || !look) return;
  platform::SpriteCollection* collection = platform::SpriteCollection::Get(look->spriteCollection);
  // A look without its gray frame shows the plain one dimmed.
  const bool grayFrame = gray && sprite->SetSprite(collection, look->eventIconSpriteName + "Gray");
  if (!grayFrame) sprite->SetSprite(collection, look->eventIconSpriteName);
  sprite->color = gray && !grayFrame ? platform::Color{0.5f, 0.5f, 0.5f, 1} : platform::Color::White();
}

void EventButtonScript::UpdateButton() {
  CancelInvoke("UpdateTimer");
  UpdateNotificationIcon();
  Show(timerText, false);
  if (TooltipButton* tip = tooltip.Get()) tip->SetEnabled(false);
  if (GameFacts::Get().isInChallengeMode()) {
    ToggleButton(false);
    return;
  }
  if (platform::Button* b = buttonCollider.Get()) b->SetEnabled(!Collapsed);
  // A folded button keeps its look; a hidden one still comes out when its event does, or a bar
  // that folds every hidden button would never show it.
  if (Collapsed && gameObject()->activeSelf()) return;
  HolidayEventModel* m = Model();
  if (!m || !m->LoadVisualData()) {
    ToggleButton(false);
    return;
  }
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige || !prestige->HasPrestigedBefore()) {
    SetIcon(true);
    if (TooltipButton* tip = tooltip.Get()) {
      tip->Init("PRESTIGE_ONCE_TO_UNLOCK", "");
      tip->SetEnabled(true);
    }
    return;
  }
  if (!ShouldShow()) {
    ToggleButton(false);
    return;
  }
  ToggleButton(true);
  UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1.0f);
  SetIcon(false);
  if (m->IsEventInPreviewPhase()) {
    SetIcon(true);
    InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
  }
}

void EventButtonScript::UpdateTimer() {
  HolidayEventModel* m = Model();
  const TimeSpan left = m ? m->GetRemainingPreviewPeriodTime() : TimeSpan();
  Show(timerText, left.Ticks() != 0);
  if (left.Ticks() != 0) SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void EventButtonScript::UpdateNotificationIcon() {
  if (SetNotification(ShouldShowNotification())) UpdatedNotificationDelegate.Invoke();
}

void EventButtonScript::ButtonClickHandler() {
  if (Collapsed) return;
  PlayTap();
  PrestigeModel* prestige = PrestigeModel::instance();
  HolidayEventModel* m = Model();
  if (!prestige || !prestige->HasPrestigedBefore() || !m) return;
  const int block = ScreenBlocker::Add(true, 0.5f);
  m->UpdateEventInfo([block](bool) {
    ScreenBlocker::Remove(block);
    HolidayEventModel* model = Model();
    if (model && model->IsEventInPreviewPhase()) {
      PanelFactory::CreateUpcomingHolidayEventPanel();
      return;
    }
    PanelFactory::CreateHolidayEventRewardPanel();
    if (model && model->CanShowEventInfoOnce() &&
        model->EventTypeID != HolidayEventType::DungeonQuest &&
        model->EventTypeID != HolidayEventType::Alchemy) {
      model->UpdateSeenEventId();
      PanelFactory::CreateHolidayEventInfoPanel(model->EventTypeID);
    }
  });
}

// ---- the reward path panel ----

std::string HolidayRewardText(const std::optional<RewardClass>& reward, const std::string& separator) {
  if (!HolidayEventRewardInfo::HasReward(reward)) return "-";
  std::vector<std::pair<RewardID, long long>> kinds;
  for (size_t i = 0; i < reward->RewardTypes.size(); ++i) {
    const RewardID id = reward->RewardTypes[i];
    if (id == RewardID::None) {
      platform::LogError("HolidayEvent", "A reward of an unknown kind is left out: " + reward->RewardString.value_or(""));
      continue;
    }
    const std::optional<float> value =
        i < reward->RewardValues.size() ? RewardClass::ParseFloat(reward->RewardValues[i]) : std::nullopt;
    const long long amount = value ? std::max(1LL, std::llround(*value)) : 1;
    auto kind = std::find_if(kinds.begin(), kinds.end(), [id](const auto& k) { return k.first == id; });
    if (kind == kinds.end()) {
      kinds.emplace_back(id, amount);
    } else {
      kind->second += amount;
    }
  }
  std::string text;
  for (const auto& [id, amount] : kinds) {
    if (!text.empty()) text += separator;
    const std::string picture = RewardIDs::TextTag(id);
    if (!picture.empty()) {
      text += picture + std::to_string(amount);
      continue;
    }
    std::string name = RewardModel::GetRewardStringID(id);
    if (!LocalizationModel::HasLocalizationStringID(name)) {
      platform::LogError("HolidayEvent", "A reward kind has no name to show: " + name);
      name = "REWARD";
    }
    text += std::to_string(amount) + " " + L(name);
  }
  return text.empty() ? "-" : text;
}

std::string HolidayEventRewardPanelScript::StateText(const HolidayEventRewardInfo& tier,
                                                     HolidayPathTrack track, int passType) {
  const int needed = static_cast<int>(track);
  const std::optional<RewardClass>* reward[] = {&tier.RewardFree, &tier.RewardPaid, &tier.RewardSuper};
  const bool collected[] = {tier.IsCollectedFree, tier.IsCollectedPaid, tier.IsCollectedSuper};
  if (!HolidayEventRewardInfo::HasReward(*reward[needed])) return "";
  if (collected[needed]) return L("COLLECTED");
  return passType >= needed ? "" : L("LOCKED");
}

void HolidayEventRewardPanelScript::Start() {
  PanelScript::Start();
  if (HolidayEventModel* m = Model()) {
    for (platform::Event<>* e : {&m->EventInfoUpdatedDelegate, &m->EventProgressUpdatedDelegate,
                                 &m->AllRewardsCollectedDelegate, &m->BonusRewardCollectedDelegate}) {
      connections_.push_back(e->Connect([this] { RefreshPanel(); }));
    }
    connections_.push_back(m->RewardCollectedDelegate.Connect([this](int) { RefreshPanel(); }));
  }
  if (platform::Button* b = collectAllButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (HolidayEventModel* m = Model()) m->CollectAll();
    }));
  }
  if (platform::Button* b = seasonPassButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (HolidayEventModel* m = Model()) m->CreateSeasonPassPanel(IAPItem::seasonpass);
    }));
  }
  if (platform::Button* b = bonusBankButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (HolidayEventModel* m = Model()) m->CollectBonusReward();
    }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([] { OnHelp(); }));
  }
  RefreshPanel();
  InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
}

void HolidayEventRewardPanelScript::OnHelp() {
  PlayTap();
  PanelFactory::CreateHolidayEventHelpPanel(0);
  HolidayEventModel* m = Model();
  if (m && m->EventTypeID != HolidayEventType::None &&
      m->EventTypeID != HolidayEventType::DungeonQuest) {
    PanelFactory::CreateHolidayEventInfoPanel(m->EventTypeID);
  }
}

void HolidayEventRewardPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void HolidayEventRewardPanelScript::EnsureRows(int count) {
  platform::RectTransform* content = rowsContent.Get();
  if (!content) return;
  GameObject* parent = content->gameObject();
  while (static_cast<int>(rows.size()) < count) {
    const int i = static_cast<int>(rows.size());
    GameObject* root = PanelKit::AddGroup(parent, "Tier" + std::to_string(i),
                                          {0, -kRowHeight * (static_cast<float>(i) + 0.5f), 0});
    HolidayPathRow row;
    row.root = root;
    row.requirementText = AddText(root, "Requirement", {kRequirementX, 0, -0.1f}, {0.85f, 0.5f}, 0.15f);
    for (size_t t = 0; t < kTrackX.size(); ++t) {
      const std::string track = "Track" + std::to_string(t);
      row.rewardTexts[t] = AddText(root, track, {kTrackX[t], 0.1f, -0.1f}, {kTrackWidth, 0.3f}, 0.15f);
      row.stateTexts[t] = AddText(root, track + "State", {kTrackX[t], -0.17f, -0.1f}, {kTrackWidth, 0.2f}, 0.1f);
    }
    RichTextLabel* caption = nullptr;
    row.claimButton = Button(root, "Claim", {kClaimX, 0, -0.1f}, {0.85f, 0.42f}, kGreen,
                             L("COLLECT"), &caption);
    if (caption) {
      caption->label()->enableAutoSizing = true;
      caption->label()->fontSizeMin = 0.08f;
      caption->label()->fontSizeMax = 0.16f;
    }
    row.claimText = caption;
    if (platform::Button* b = row.claimButton.Get()) {
      connections_.push_back(b->onClick.Connect([this, i] { OnClaim(i); }));
    }
    rows.push_back(row);
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) Show(rows[static_cast<size_t>(i)].root, i < count);
  // The list scrolls as far as the last tier shown.
  content->sizeDelta = {kListWidth, kRowHeight * static_cast<float>(count)};
}

void HolidayEventRewardPanelScript::RefreshPanel() {
  HolidayEventModel* m = Model();
  if (!m) return;
  SetText(titleText, L("EVENT_PANEL_TITLE"));
  SetText(currencyText, m->GetTextSpriteName() + " " + std::to_string(m->CollectedCurrency));
  const auto& path = m->RewardInfoList();
  EnsureRows(static_cast<int>(path.size()));
  const int pass = static_cast<int>(m->PassType);
  for (size_t i = 0; i < path.size(); ++i) {
    const HolidayEventRewardInfo& tier = path[i];
    HolidayPathRow& row = rows[i];
    const bool reached = tier.CurrencyRequirement <= m->CollectedCurrency;
    // A tier not reached yet shows what it needs in grey.
    SetText(row.requirementText, (reached ? std::string() : std::string("<color=#9aa3ad>")) +
                                     m->GetTextSpriteName() + std::to_string(tier.CurrencyRequirement) +
                                     (reached ? "" : "</color>"));
    const std::optional<RewardClass>* rewards[] = {&tier.RewardFree, &tier.RewardPaid, &tier.RewardSuper};
    for (size_t t = 0; t < row.rewardTexts.size(); ++t) {
      SetText(row.rewardTexts[t], HolidayRewardText(*rewards[t]));
      SetText(row.stateTexts[t], StateText(tier, static_cast<HolidayPathTrack>(t), pass));
    }
    const bool open =
        (!tier.IsCollectedFree && HolidayEventRewardInfo::HasReward(tier.RewardFree)) ||
        (pass >= 1 && !tier.IsCollectedPaid && HolidayEventRewardInfo::HasReward(tier.RewardPaid)) ||
        (pass >= 2 && !tier.IsCollectedSuper && HolidayEventRewardInfo::HasReward(tier.RewardSuper));
    Show(row.claimButton, reached && open);
  }
  Show(collectAllButton, m->CanCollectPathReward());
  Show(seasonPassButton, !m->OwnsSuperSeasonPass());
  const HolidayEventRewardInfo* bank = m->GetCurrentBonusReward();
  SetText(bonusBankText, bank ? "Bonus bank: " + HolidayRewardText(bank->RewardFree) : "");
  Show(bonusBankButton, m->CanCollectBonusReward());
  // The rank follows the currency collected as well as the server's percentile.
  if (SeasonRankingHeader* header = seasonRankingHeader.Get()) header->Refresh();
  UpdateTimer();
  ScrollToClaimable();
}

void HolidayEventRewardPanelScript::ScrollToClaimable() {
  platform::ScrollView* list = rowsList.Get();
  if (!list) return;
  size_t first = rows.size();
  for (size_t i = 0; i < rows.size(); ++i) {
    platform::Button* claim = rows[i].claimButton.Get();
    if (claim && claim->gameObject()->activeInHierarchy()) {
      first = i;
      break;
    }
  }
  if (first == rows.size()) return;
  const platform::LayoutRect view = list->ViewBounds();
  const platform::LayoutRect content = list->ContentBounds();
  const float room = content.height - view.height;
  if (room <= 0) return;
  // Its depth below the content's top, and the part of the list in sight.
  const float top = kRowHeight * static_cast<float>(first);
  const float shownFrom = (1.0f - list->verticalNormalizedPosition()) * room;
  if (top >= shownFrom && top + kRowHeight <= shownFrom + view.height) return;
  list->SetVerticalNormalizedPosition(std::clamp(1.0f - top / room, 0.0f, 1.0f));
}

void HolidayEventRewardPanelScript::UpdateTimer() {
  HolidayEventModel* m = Model();
  if (!m) return;
  if (m->IsEventInCollectPhase() && m->GetTimeTillNextEvent() == TimeSpan::MinValue) {
    SetText(timerText, L("NEXT_EVENT_COMING_SOON"));
  } else {
    SetText(timerText, Countdown(PhaseSecondsLeft()));
  }
}

void HolidayEventRewardPanelScript::OnClaim(int index) {
  HolidayEventModel* m = Model();
  if (!m) return;
  PlayTap();
  // The pass tracks only when owned: a claim of them without the pass would be refused.
  const EventRewardCollectionType type =
      m->PassType == SeasonPassType::Free ? EventRewardCollectionType::Free : EventRewardCollectionType::All;
  m->CollectReward(index, type, [index](bool ok) {
    if (HolidayEventModel* model = Model(); ok && model) model->OnFreeRewardCollected(index);
  });
}

// ---- templates and factories ----

namespace {

GameObject* BuildRewardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HolidayEventRewardPanel", parent);
  auto* panel = root->AddComponent<HolidayEventRewardPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->titleText = AddText(box, "Title", {0, 4.0f, -0.1f}, {5, 0.4f}, 0.22f);
  panel->currencyText = AddText(box, "Currency", {0, 3.55f, -0.1f}, {5, 0.32f}, 0.18f);
  panel->timerText = AddText(box, "Timer", {0, 3.2f, -0.1f}, {5, 0.28f}, 0.15f);
  panel->helpButton = Button(box, "Help", {-2.55f, 4.35f, -0.1f}, {0.5f, 0.5f}, kBlue, "?");
  // The tracks' headings, then the tiers in a list that scrolls between them and the rank.
  GameObject* list = PanelKit::AddGroup(box, "Path");
  const char* headings[] = {"FREE", "SEASON_PASS", "SUPER_SEASON_PASS"};
  for (size_t t = 0; t < kTrackX.size(); ++t) {
    RichTextLabel* heading = AddText(list, "Heading" + std::to_string(t), {kTrackX[t], 2.85f, -0.1f},
                                     {kTrackWidth, 0.3f}, 0.12f);
    heading->label()->enableAutoSizing = true;
    heading->label()->fontSizeMin = 0.07f;
    heading->label()->fontSizeMax = 0.12f;
    heading->SetText(L(headings[t]));
  }
  constexpr float kListTop = 2.65f;
  constexpr float kListBottom = -2.3f;
  PanelKit::ScrollList tiers = PanelKit::AddVerticalScrollList(
      list, "Tiers", {0, (kListTop + kListBottom) / 2, -0.05f}, {kListWidth, kListTop - kListBottom});
  panel->rowsParent = list;
  panel->rowsList = tiers.view;
  panel->rowsContent = tiers.contentRect;
  panel->seasonRankingHeader = SeasonRankingHeader::Create(box, {0, -2.7f, 0});
  GameObject* bundles = PanelKit::AddGroup(box, "Bundles", {0, 0.6f, 0});
  panel->bundlesPage = HolidayEventBundlesSubPanel::Build(bundles);
  auto* tabs = box->AddComponent<TabbedPanelSwitcher>();
  const char* captions[] = {"EVENT_PANEL_TITLE", "EVENT_BUNDLES"};
  GameObject* contents[] = {list, bundles};
  for (int i = 0; i < 2; ++i) {
    GameObject* tabButton = PanelTemplates::AddButton(box, "Tab" + std::to_string(i),
                                                      {-0.9f + 2.0f * static_cast<float>(i), 4.45f, -0.1f},
                                                      {1.8f, 0.36f}, platform::Color{0.2f, 0.25f, 0.32f, 1});
    TabInfo tab;
    tab.tabButton = tabButton->GetComponent<platform::Button>();
    tab.buttonSprite = tabButton->GetComponent<platform::Sprite>();
    tab.buttonText = tabButton->GetComponentInChildren<RichTextLabel>();
    if (RichTextLabel* text = tab.buttonText.Get()) {
      text->label()->fontSize = 0.17f;
      text->SetText(L(captions[i]));
    }
    tab.tabContents = contents[i];
    contents[i]->SetActive(i == 0);
    tabs->tabs.push_back(std::move(tab));
  }
  panel->tabScript = tabs;
  panel->bonusBankText = AddText(box, "BonusBank", {-0.8f, -3.3f, -0.1f}, {3.6f, 0.3f}, 0.15f);
  panel->bonusBankButton =
      Button(box, "CollectBonusBank", {1.9f, -3.3f, -0.1f}, {1.5f, 0.4f}, kGreen, L("COLLECT"));
  panel->collectAllButton =
      Button(box, "CollectAll", {-1.4f, -4.0f, -0.1f}, {2.2f, 0.5f}, kGreen, L("COLLECT_ALL"));
  panel->seasonPassButton =
      Button(box, "SeasonPass", {1.4f, -4.0f, -0.1f}, {2.2f, 0.5f}, kBlue, L("SEASON_PASS"));
  return root;
}

const platform::TemplateRegistration kRewardPanel(HolidayEventRewardPanelScript::kTemplatePath,
                                                  &BuildRewardPanel);

}  // namespace

HolidayEventRewardPanelScript* PanelFactory::CreateHolidayEventRewardPanel() {
  if (auto* open = OpenPanel<HolidayEventRewardPanelScript>()) return open;
  return Open<HolidayEventRewardPanelScript>(
      {.path = HolidayEventRewardPanelScript::kTemplatePath, .resourceOverrides = true});
}
