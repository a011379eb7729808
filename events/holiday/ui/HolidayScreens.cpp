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
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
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

// A track as "amount kind", or "-" without a reward. Reward texts are the document's own, shown
// as written.
std::string Track(const std::optional<RewardClass>& reward) {
  if (!HolidayEventRewardInfo::HasReward(reward)) return "-";
  return platform::RichText::Escape(reward->RewardString.value_or(""));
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

std::string HolidayEventRewardPanelScript::RowText(const HolidayEventRewardInfo& tier,
                                                   int collected, int passType) {
  auto state = [](bool owned, bool done, bool has) {
    if (!has) return "";
    return done ? " (collected)" : owned ? "" : " (pass)";
  };
  std::string text = std::to_string(tier.CurrencyRequirement) + ": ";
  text += Track(tier.RewardFree) +
          state(true, tier.IsCollectedFree, HolidayEventRewardInfo::HasReward(tier.RewardFree));
  text += " | " + Track(tier.RewardPaid) +
          state(passType >= 1, tier.IsCollectedPaid, HolidayEventRewardInfo::HasReward(tier.RewardPaid));
  text += " | " + Track(tier.RewardSuper) +
          state(passType >= 2, tier.IsCollectedSuper,
                HolidayEventRewardInfo::HasReward(tier.RewardSuper));
  if (collected < tier.CurrencyRequirement) text += " [locked]";
  return text;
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
  GameObject* parent = rowsParent.Get();
  if (!parent) return;
  while (static_cast<int>(rows.size()) < count) {
    const int i = static_cast<int>(rows.size());
    const float y = -0.42f * static_cast<float>(i);
    GameObject* root = GameObject::Create("Tier" + std::to_string(i), parent);
    root->SetLayer(parent->layer());
    root->transform()->SetLocalPosition({0, y, 0});
    HolidayPathRow row;
    row.root = root;
    row.text = AddText(root, "Text", {-0.5f, 0, -0.1f}, {4.2f, 0.38f}, 0.13f);
    RichTextLabel* caption = nullptr;
    row.claimButton = Button(root, "Claim", {2.25f, 0, -0.1f}, {0.9f, 0.36f}, kGreen,
                             L("COLLECT"), &caption);
    row.claimText = caption;
    if (platform::Button* b = row.claimButton.Get()) {
      connections_.push_back(b->onClick.Connect([this, i] { OnClaim(i); }));
    }
    rows.push_back(row);
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) Show(rows[static_cast<size_t>(i)].root, i < count);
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
    SetText(row.text, RowText(tier, m->CollectedCurrency, pass));
    const bool reached = tier.CurrencyRequirement <= m->CollectedCurrency;
    const bool open =
        (!tier.IsCollectedFree && HolidayEventRewardInfo::HasReward(tier.RewardFree)) ||
        (pass >= 1 && !tier.IsCollectedPaid && HolidayEventRewardInfo::HasReward(tier.RewardPaid)) ||
        (pass >= 2 && !tier.IsCollectedSuper && HolidayEventRewardInfo::HasReward(tier.RewardSuper));
    Show(row.claimButton, reached && open);
  }
  Show(collectAllButton, m->CanCollectPathReward());
  Show(seasonPassButton, !m->OwnsSuperSeasonPass());
  const HolidayEventRewardInfo* bank = m->GetCurrentBonusReward();
  SetText(bonusBankText, bank ? "Bonus bank: " + Track(bank->RewardFree) : "");
  Show(bonusBankButton, m->CanCollectBonusReward());
  // The rank follows the currency collected as well as the server's percentile.
  if (SeasonRankingHeader* header = seasonRankingHeader.Get()) header->Refresh();
  UpdateTimer();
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
  GameObject* list = GameObject::Create("Path", box);
  list->SetLayer(box->layer());
  list->transform()->SetLocalPosition({0, 2.7f, 0});
  panel->rowsParent = list;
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
    if (RichTextLabel* text = tab.buttonText.Get()) text->SetText(L(captions[i]));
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
