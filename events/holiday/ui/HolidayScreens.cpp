/*
 * Draws the holiday event's side bar button, its scrolling reward path and the bonus bank, and
 * opens the reward panel. Nearly all state lives in HolidayEventModel: a click asks the model to
 * claim, and the model's events bring the views back to redraw themselves. BuildRewardPanel makes
 * the fixed parts of the panel, while EnsureRows adds one slot per tier when a refresh finds too
 * few. A slot needs Init to give it a tier before UpdateUi can show that tier's state. The refresh
 * also works out the bar's progress, which the opening scroll position depends on, so it has to
 * run first.
 */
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
#include "player/screens/ScreenKit.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"
#include "rewards/RewardModel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
#include "platform/io/Templates.h"
#include "ui/HUD.h"
#include "ui/ScreenBlocker.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/TabbedPanelSwitcher.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

using platform::GameObject;

const platform::Color kBlue{0.25f, 0.5f, 0.95f, 1};
const platform::Color kGreen{0.3f, 0.75f, 0.35f, 1};

// Looked up on each use instead of being stored, because the model can be missing or gone by the
// time a callback runs. Callers have to check for null.
HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption,
                         RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  // The caption is optional: a button without a label is still returned, and captionOut then
  // receives null, so callers that keep it must check.
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

// Takes handles to objects and to components alike. An empty handle is ignored, which lets callers
// show parts that a slot does not have, such as the free track's lock or buy button.
template <typename T>
void Show(const platform::Handle<T>& handle, bool shown) {
  if (T* target = handle.Get()) {
    // The choice is made at compile time, so each kind of handle compiles only the branch whose
    // calls its type offers.
    if constexpr (std::is_same_v<T, GameObject>) {
      target->SetActive(shown);
    } else {
      target->gameObject()->SetActive(shown);
    }
  }
}

std::string Countdown(double seconds) {
  // Cuts to whole seconds and stops at zero: 59.9 shows as 59 seconds, and an end time 3 seconds
  // in the past shows as 0 rather than as a negative span.
  return ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::max(0.0, std::floor(seconds))));
}

// The row positions, the scroll height, the progress bar and the opening scroll position all use
// this one height. They line up only while they share it.
constexpr float kRowHeight = 1.0f;
constexpr float kListWidth = 5.5f;
// Across a slot: the marker on the bar, then the three tracks' cells.
constexpr float kBarX = -2.4f;
// The centres lie 1.45 apart, so cells 1.3 wide leave a gap of 0.15. The entries follow the order
// of HolidayPathTrack (free, season pass, super season pass), and the column headings use the same
// list.
constexpr std::array<float, 3> kTrackX = {-1.25f, 0.2f, 1.65f};
constexpr float kCellWidth = 1.3f;
const char* const kUi = "UICollection";
const char* const kHud = "HUDCollection";
const platform::Color kMarkerReached{0.96f, 0.77f, 0.28f, 1};
const platform::Color kMarkerAhead{0.35f, 0.37f, 0.45f, 1};
const platform::Color kCellFree{0.3f, 0.34f, 0.5f, 1};

// Maps channels of 0 to 255 onto 0 to 1, so 255 becomes 1.0 and 57 about 0.22. Alpha is always 1.
platform::Color Rgba(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

platform::Sprite* Art(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                      const char* collection, const std::string& frame,
                      platform::Color tint = platform::Color::White()) {
  platform::Sprite* sprite =
      ScreenKit::Box(PanelKit::AddGroup(parent, name, at), collection, frame.c_str(), size, tint);
  // Put in the panel's sorting order, so that the z offsets within the panel decide what covers
  // what.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// A reward's picture and amount, drawn with the panel it stands on.
RewardListItem* RewardTile(GameObject* parent, platform::Vector3 at, float scale) {
  RewardListItem* item = RewardListItem::Create(parent, at);
  item->transform()->SetLocalScale({scale, scale, 1});
  item->SetRewardNameTextVisible(false);
  // Done after the item has been created, so the children it brings along get the parent's layer
  // too and are drawn with the rest of the panel.
  ZVTool::SetLayerRecursively(item->gameObject(), parent->layer());
  PanelTemplates::DrawWithPanel(item->gameObject());
  return item;
}

// Lets the caption shrink from the given size down to 0.06, so that longer translations still fit
// the button. A null button or one without a label is left alone.
void Caption(platform::Button* button, float size) {
  RichTextLabel* text = button ? button->gameObject()->GetComponentInChildren<RichTextLabel>() : nullptr;
  if (!text) return;
  text->label()->enableAutoSizing = true;
  text->label()->fontSizeMin = 0.06f;
  text->label()->fontSizeMax = size;
}

template <typename Panel>
Panel* OpenPanel() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    // A panel on its way out does not count, so a new one can be opened while the old one is still
    // being removed.
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<Panel*>(panel)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- the side bar button ----

bool EventButtonScript::ShouldShow() {
  HolidayEventModel* m = Model();
  // Any of the three phases will do, but an event id is required first; without one the dates are
  // not asked about.
  return m && m->HasEventId() &&
         (m->IsEventRunning() || m->IsEventInCollectPhase() || m->IsEventInPreviewPhase());
}

bool EventButtonScript::ShouldShowNotification() {
  PrestigeModel* prestige = PrestigeModel::instance();
  HolidayEventModel* m = Model();
  // Before the first prestige the button stays locked, so no badge is shown even if the model has
  // a reward waiting.
  return prestige && prestige->HasPrestigedBefore() && m && m->CanCollectReward();
}

bool EventButtonScript::IsPreviewTimer() const {
  HolidayEventModel* m = Model();
  return m && m->GetRemainingPreviewPeriodTime().Ticks() != 0;
}

void EventButtonScript::UpdateCollapsed(bool collapsed) {
  // The base class runs first because UpdateButton decides by the Collapsed state that it keeps.
  PrescheduledSideBarButtonScript::UpdateCollapsed(collapsed);
  UpdateButton();
}

void EventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonClickHandler(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
  if (HolidayEventModel* m = Model()) {
    // These four events carry no argument and so fit one loop. RewardCollectedDelegate passes a
    // tier index and needs its own connection below.
    for (platform::Event<>* e : {&m->EventInfoUpdatedDelegate, &m->EventProgressUpdatedDelegate,
                                 &m->AllRewardsCollectedDelegate, &m->BonusRewardCollectedDelegate}) {
      connections_.push_back(e->Connect([this] { UpdateButton(); }));
    }
    connections_.push_back(m->RewardCollectedDelegate.Connect([this](int) { UpdateButton(); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // The first prestige unlocks the button, so it must redraw then without waiting for the
    // event's next update.
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { UpdateButton(); }));
  }
}

void EventButtonScript::Start() {
  UpdateButton();
}

void EventButtonScript::OnDestroy() {
  connections_.clear();
  // Stops the repeating preview timer, whose function holds this object's pointer.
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
  // The gray frame is named after the plain one with "Gray" added. If the collection lacks it, the
  // plain frame is set and tinted to half brightness; a gray frame that was found keeps a white
  // tint, so it is not darkened twice.
  if (!grayFrame) sprite->SetSprite(collection, look->eventIconSpriteName);
  sprite->color = gray && !grayFrame ? platform::Color{0.5f, 0.5f, 0.5f, 1} : platform::Color::White();
}

// Starts from a clean state on every call: the timer is stopped, and its text and the tooltip are
// hidden, before the branches below turn back on what the current state needs. That keeps repeated
// calls from stacking timers.
void EventButtonScript::UpdateButton() {
  CancelInvoke("UpdateTimer");
  UpdateNotificationIcon();
  Show(timerText, false);
  if (TooltipButton* tip = tooltip.Get()) tip->SetEnabled(false);
  // In challenge mode the button is hidden whatever the event is doing, so this comes before any
  // look at the event.
  if (GameFacts::Get().isInChallengeMode()) {
    ToggleButton(false);
    return;
  }
  // A folded button must not take clicks; ButtonClickHandler checks the same flag.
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
  // Before the first prestige the button appears gray with a tooltip telling how to unlock it.
  // This returns before ShouldShow, so neither the phase nor the preview timer is considered.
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
  // In preview the icon turns gray again after the plain one was set, and the countdown runs at
  // once and then every second. The next UpdateButton call stops it.
  if (m->IsEventInPreviewPhase()) {
    SetIcon(true);
    InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
  }
}

void EventButtonScript::UpdateTimer() {
  HolidayEventModel* m = Model();
  const TimeSpan left = m ? m->GetRemainingPreviewPeriodTime() : TimeSpan();
  // Zero ticks means that no preview time is left, so the text disappears by itself when the event
  // begins, even before the model reports a change.
  Show(timerText, left.Ticks() != 0);
  if (left.Ticks() != 0) SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void EventButtonScript::UpdateNotificationIcon() {
  // SetNotification tells whether listeners need to hear of it, so the delegate does not fire on
  // every refresh.
  if (SetNotification(ShouldShowNotification())) UpdatedNotificationDelegate.Invoke();
}

void EventButtonScript::ButtonClickHandler() {
  if (Collapsed) return;
  PlayTap();
  PrestigeModel* prestige = PrestigeModel::instance();
  HolidayEventModel* m = Model();
  // The locked button still shows an icon, so the prestige check is repeated here; a click before
  // the first prestige makes the tap sound and goes no further.
  if (!prestige || !prestige->HasPrestigedBefore() || !m) return;
  // The screen is blocked until the answer arrives, so a second tap cannot start another request.
  // The callback removes exactly this blocker by its number and captures nothing of the button,
  // which may be gone by then.
  const int block = ScreenBlocker::Add(true, 0.5f);
  m->UpdateEventInfo([block](bool) {
    ScreenBlocker::Remove(block);
    // The phase is read after the update, not before it, because the reply may have moved the
    // event out of its preview.
    HolidayEventModel* model = Model();
    if (model && model->IsEventInPreviewPhase()) {
      PanelFactory::CreateUpcomingHolidayEventPanel();
      return;
    }
    // Outside the preview the path opens whether or not the update succeeded, with whatever the
    // model already holds.
    PanelFactory::CreateHolidayEventRewardPanel();
    // The info panel comes once per event and on top of the path. Alchemy is left out because it
    // is introduced when its own panel opens, in HolidayScreenFills.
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
  // Writes a reward as one line, with amounts of the same kind added up. Kinds A, B, A with values
  // 5, 2, 3 give A 8 and then B 2. A missing reward, or one made up of unknown kinds, gives "-".
  if (!HolidayEventRewardInfo::HasReward(reward)) return "-";
  // A list of pairs and not a map, so that the kinds stay in the order in which the reward first
  // names them.
  std::vector<std::pair<RewardID, long long>> kinds;
  for (size_t i = 0; i < reward->RewardTypes.size(); ++i) {
    const RewardID id = reward->RewardTypes[i];
    if (id == RewardID::None) {
      platform::LogError("HolidayEvent", "A reward of an unknown kind is left out: " + reward->RewardString.value_or(""));
      continue;
    }
    // There may be fewer values than kinds, or a value that is no number; both count as an amount
    // of 1.
    const std::optional<float> value =
        i < reward->RewardValues.size() ? RewardClass::ParseFloat(reward->RewardValues[i]) : std::nullopt;
    // Rounded to a whole number and never below 1: 2.6 becomes 3, and 0.2, which rounds to 0,
    // becomes 1.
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
    // The separator goes in before each entry but the first, so skipped kinds leave no stray one
    // behind.
    if (!text.empty()) text += separator;
    const std::string picture = RewardIDs::TextTag(id);
    if (!picture.empty()) {
      // With a picture the amount follows the tag directly; without one, the amount comes first
      // and then the translated name.
      text += picture + std::to_string(amount);
      continue;
    }
    std::string name = RewardModel::GetRewardStringID(id);
    if (!LocalizationModel::HasLocalizationStringID(name)) {
      platform::LogError("HolidayEvent", "A reward kind has no name to show: " + name);
      // Falls back to a general word, so the player does not see a raw string id; the log keeps
      // the id that has no text.
      name = "REWARD";
    }
    text += std::to_string(amount) + " " + L(name);
  }
  return text.empty() ? "-" : text;
}

// ---- one slot of the path ----

const platform::Color HolidayEventPathReward::primaryColorPaid = Rgba(57, 196, 197);
const platform::Color HolidayEventPathReward::primaryColorSuper = Rgba(255, 199, 0);
const platform::Color HolidayEventPathReward::secondaryColorPaid = Rgba(38, 165, 166);
const platform::Color HolidayEventPathReward::secondaryColorSuper = Rgba(219, 147, 26);

// Gives the slot its tier: which cells exist, their rewards, colours and marker text. What changes
// with the player's progress is left to UpdateUi.
void HolidayEventPathReward::Init(const HolidayEventRewardInfo& info) {
  using Info = HolidayEventRewardInfo;
  // An entry with no reward on any track leaves the slot as it was, index included.
  if (!info.RewardFree && !info.RewardPaid && !info.RewardSuper) return;
  rewardIndex = info.Index;
  // A tier without a season pass reward shows its super pass reward in the middle cell, and the
  // third cell disappears. Owns, ClaimOf and UpdateUi all go by this flag, so the four must change
  // together.
  isSuperReward = !Info::HasReward(info.RewardPaid);
  // Pointers, so the third entry can be null to mean "no cell" while the rewards themselves are
  // not copied.
  const std::optional<RewardClass>* shown[] = {
      &info.RewardFree, isSuperReward ? &info.RewardSuper : &info.RewardPaid,
      isSuperReward ? nullptr : &info.RewardSuper};
  for (size_t t = 0; t < tracks.size(); ++t) {
    const bool has = shown[t] && Info::HasReward(*shown[t]);
    Show(tracks[t].container, has);
    // A reward item is set up only when there is something to show; the hidden cell keeps its old
    // content unseen.
    if (RewardListItem* item = tracks[t].reward.Get(); item && has) item->Init(**shown[t], true,
                                                                             RewardListItem::IconType::ForceRegular);
  }
  // The pass cell wears the colours of the pass it needs; the third is always the super pass's.
  if (platform::Sprite* frame = paidPrimaryColorItems[0].Get()) frame->color = isSuperReward ? primaryColorSuper : primaryColorPaid;
  if (platform::Sprite* back = paidSecondaryColorItems[0].Get()) back->color = isSuperReward ? secondaryColorSuper : secondaryColorPaid;
  if (platform::Sprite* frame = paidPrimaryColorItems[1].Get()) frame->color = primaryColorSuper;
  if (platform::Sprite* back = paidSecondaryColorItems[1].Get()) back->color = secondaryColorSuper;
  // Both markers get the number, as UpdateUi merely switches between the gold and the dark one.
  SetText(pathMarkerLabelActive, std::to_string(info.CurrencyRequirement));
  SetText(pathMarkerLabelInactive, std::to_string(info.CurrencyRequirement));
}

bool HolidayEventPathReward::Owns(HolidayPathTrack cell) const {
  HolidayEventModel* m = Model();
  if (!m) return false;
  switch (cell) {
    case HolidayPathTrack::Free: return true;
    // The middle cell asks for whichever pass its reward belongs to, so on a super-only tier the
    // ordinary pass does not open it.
    case HolidayPathTrack::SeasonPass: return isSuperReward ? m->OwnsSuperSeasonPass() : m->OwnsSeasonPass;
    case HolidayPathTrack::SuperSeasonPass: return m->OwnsSuperSeasonPass();
  }
  return false;
}

// Names the track to the model by the reward shown, not by the cell's place: on a super-only tier
// the middle cell claims the super pass reward.
EventRewardCollectionType HolidayEventPathReward::ClaimOf(HolidayPathTrack cell) const {
  if (cell == HolidayPathTrack::Free) return EventRewardCollectionType::Free;
  if (cell == HolidayPathTrack::SeasonPass && !isSuperReward) return EventRewardCollectionType::SeasonPass;
  return EventRewardCollectionType::SuperSeasonPass;
}

void HolidayEventPathReward::UpdateUi(const HolidayEventRewardInfo& info, int currency) {
  // Reaching the exact amount is enough: 100 of 100 counts as reached.
  const bool reached = currency >= info.CurrencyRequirement;
  Show(pathMarkerActive, reached);
  Show(pathMarkerInactive, !reached);
  // In the same order as the cells. On a super-only tier the middle entry follows the super flag,
  // and the third then matters little, since its container is hidden.
  const bool collected[] = {info.IsCollectedFree, isSuperReward ? info.IsCollectedSuper : info.IsCollectedPaid,
                            info.IsCollectedSuper};
  for (size_t t = 0; t < tracks.size(); ++t) {
    const auto cell = static_cast<HolidayPathTrack>(t);
    const bool owned = Owns(cell);
    Track& track = tracks[t];
    // Collect and buy share one place in the cell and never show together, as one needs the pass
    // owned and the other needs it missing. With 120 of 100 collected and no pass, the pass cell
    // shows its lock and the buy button, while the free cell offers its reward.
    Show(track.collectButton, reached && !collected[t] && owned);
    Show(track.buyButton, reached && !collected[t] && !owned);
    Show(track.lockedIcon, !owned);
    Show(track.collectedIcon, reached && owned && collected[t]);
    // A reward taken or out of reach is drawn faded.
    if (RewardListItem* item = track.reward.Get()) {
      const float alpha = reached && !collected[t] ? 1.0f : 0.55f;
      if (platform::Sprite* icon = item->rewardIcon.Get()) icon->color.a = alpha;
    }
  }
}

void HolidayEventPathReward::Start() {
  for (size_t t = 0; t < tracks.size(); ++t) {
    // The cell is captured by value, so that each button keeps its own track after the loop has
    // moved on.
    const auto cell = static_cast<HolidayPathTrack>(t);
    if (platform::Button* b = tracks[t].collectButton.Get()) {
      connections_.push_back(b->onClick.Connect([this, cell] { OnCollectPressed(cell); }));
    }
    if (platform::Button* b = tracks[t].buyButton.Get()) {
      // The buy button needs no cell: both pass cells open the same offer with nothing
      // preselected.
      connections_.push_back(b->onClick.Connect([this] { OnBuyPressed(); }));
    }
  }
}

void HolidayEventPathReward::OnDestroy() {
  connections_.clear();
}

void HolidayEventPathReward::OnCollectPressed(HolidayPathTrack cell) {
  HolidayEventModel* m = Model();
  // A slot whose index is negative has no tier to claim, so the press is ignored.
  if (rewardIndex < 0 || !m) return;
  // Copied to a local so that the callback below can do without the slot, which may be destroyed
  // before the reply comes.
  const int index = rewardIndex;
  if (cell != HolidayPathTrack::Free) {
    // Pass rewards are sent without a callback; the redraw comes through the model's events. Just
    // the free track has a follow-up step, which runs when the claim succeeds.
    m->CollectReward(index, ClaimOf(cell));
    return;
  }
  m->CollectReward(index, EventRewardCollectionType::Free, [index](bool ok) {
    if (HolidayEventModel* model = Model(); ok && model) model->OnFreeRewardCollected(index);
  });
}

void HolidayEventPathReward::OnBuyPressed() {
  if (HolidayEventModel* m = Model()) m->CreateSeasonPassPanel(IAPItem::None);
}

// ---- the bonus bank ----

void HolidayEventBonusBankView::Start() {
  if (HolidayEventModel* m = Model()) {
    for (platform::Event<>* e : {&m->EventProgressUpdatedDelegate, &m->EventInfoUpdatedDelegate,
                                 &m->BonusRewardCollectedDelegate}) {
      connections_.push_back(e->Connect([this] { UpdateReward(); }));
    }
  }
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { HandleCollectButtonPressed(); }));
  }
  // The first drawing must not wait for an event from the model, since none may come while the
  // panel is open.
  UpdateReward();
}

void HolidayEventBonusBankView::OnDestroy() {
  connections_.clear();
}

// Redraws the bank from the model: the reward picture, lock, bar, text and collect button. It is
// called from the model's events, after a claim and by the panel's own refresh, so it must give
// the same result however often it runs.
void HolidayEventBonusBankView::UpdateReward() {
  HolidayEventModel* m = Model();
  if (!m) return;
  const HolidayEventRewardInfo* current = m->GetCurrentBonusReward();
  const auto& bank = m->BonusBankRewardInfoList();
  const auto& path = m->RewardInfoList();
  const bool complete = m->IsRewardPathComplete();
  // The bank's reward: the highest tier reached, else the first one to reach.
  const HolidayEventRewardInfo* shown = current ? current : (bank.empty() ? nullptr : &bank.front());
  if (RewardListItem* item = reward.Get(); item && shown && HolidayEventRewardInfo::HasReward(shown->RewardFree)) {
    item->Init(*shown->RewardFree, true, RewardListItem::IconType::ForceRegular);
    // Dimmed until the whole path is complete, because the bank opens only after the last tier.
    if (platform::Sprite* icon = item->rewardIcon.Get()) icon->color.a = complete ? 1.0f : 0.55f;
  }
  Show(lockedIcon, !complete);
  const int c = m->CollectedCurrency;
  fill = 0;
  // The starting values stand for a bank that is still closed, with an empty bar and the locked
  // text. They also remain when the path is complete but one of the lists is empty, which is
  // logged below.
  std::string text = L("LOCKED");
  if (complete && !bank.empty() && !path.empty()) {
    const HolidayEventRewardInfo* next = m->GetNextBonusReward();
    if (!current) {
      // Before the first bank tier the bar measures from the end of the path, not from zero. With
      // the path ending at 500 and the first bank tier at 600, a total of 550 reads "550/600" and
      // fills half the bar.
      const int from = path.back().CurrencyRequirement;
      const int to = bank.front().CurrencyRequirement;
      text = std::to_string(c) + "/" + std::to_string(to);
      // A first bank tier no higher than the path's end would make the divisor zero or negative,
      // so the bar is shown full instead.
      fill = to > from ? static_cast<float>(c - from) / static_cast<float>(to - from) : 1.0f;
    } else if (next) {
      text = std::to_string(c) + "/" + std::to_string(next->CurrencyRequirement);
      const int span = next->CurrencyRequirement - current->CurrencyRequirement;
      // Measured between the tier reached and the next one: from 600 to 800, a total of 650 fills
      // a quarter. The text still shows the full total, "650/800".
      fill = span > 0 ? static_cast<float>(c - current->CurrencyRequirement) / static_cast<float>(span) : 1.0f;
    } else {
      text = L("MAX");
      // No next tier remains, so the bar stays full and the text says so instead of showing a
      // target.
      fill = 1;
    }
  } else if (complete) {
    platform::LogError("HolidayEvent", bank.empty() ? "No BonusBankRewardInfo found!" : "No HolidayEventRewardInfo found!");
  }
  // Kept within 0 and 1 before it sets the width; a total outside the current step would otherwise
  // give a negative bar or one that runs past its track.
  fill = std::clamp(fill, 0.0f, 1.0f);
  SetText(progressText, text);
  if (platform::Sprite* bar = progressBarSprite.Get()) {
    bar->size.x = barWidth * fill;
    bar->gameObject()->SetActive(fill > 0);
    platform::Vector3 at = bar->transform()->localPosition();
    // The sprite is placed by its centre, so it moves as it grows to keep its left end fixed. At
    // width 1.3 and half full, it is 0.65 wide with its centre at -0.325, which puts the left end
    // at -0.65.
    at.x = -barWidth / 2 + barWidth * fill / 2;
    bar->transform()->SetLocalPosition(at);
  }
  Show(collectButtonContainer, m->CanCollectBonusReward());
}

void HolidayEventBonusBankView::HandleCollectButtonPressed() {
  PlayTap();
  if (HolidayEventModel* m = Model()) m->CollectBonusReward([this](bool) { UpdateReward(); });
}

// ---- the reward path panel ----

float HolidayEventRewardPanelScript::GetProgressRatio(const std::vector<HolidayEventRewardInfo>& list, int c,
                                                      float o) {
  // Turns the collected currency into a share of the bar's length, with every tier taking an equal
  // step however far apart the requirements are. With tiers at 100, 200, 300 and 400, currency 150
  // and an offset of -0.125, one tier is done: 0.25 + 0.25 * 50 / 100 - 0.125 = 0.25. The result
  // is not limited here; the caller clamps it.
  const size_t n = list.size();
  if (n == 0) {
    platform::LogError("HolidayEvent", "No holiday reward info found!");
    return 0;
  }
  const float u = 1.0f / static_cast<float>(n);
  // Counts the tiers reached up to the first one that is not, so the list has to be in ascending
  // order of requirement.
  size_t k = 0;
  while (k < n && c >= list[k].CurrencyRequirement) ++k;
  // With all tiers reached the bar stops at the last marker: 0.875 of the length for four tiers
  // and an offset of -0.125.
  if (k == n) return 1 + o;
  const auto r = [&](size_t i) { return static_cast<float>(list[i].CurrencyRequirement); };
  // The first step is shorter by the offset, as it runs from the top of the list to a marker half
  // a row down. With a first tier at 100, a total of 50 gives 0.5 * 0.125 = 0.0625. A first tier
  // that costs nothing is skipped to avoid dividing by zero.
  if (k == 0) return r(0) > 0 ? static_cast<float>(c) / r(0) * (u + o) : u + o;
  const float span = r(k) - r(k - 1);
  return static_cast<float>(k) * u + (span > 0 ? u * (static_cast<float>(c) - r(k - 1)) / span : 0) + o;
}

void HolidayEventRewardPanelScript::Start() {
  PanelScript::Start();
  if (HolidayEventModel* m = Model()) {
    for (platform::Event<>* e : {&m->EventInfoUpdatedDelegate, &m->EventProgressUpdatedDelegate,
                                 &m->AllRewardsCollectedDelegate, &m->BonusRewardCollectedDelegate}) {
      connections_.push_back(e->Connect([this] { RefreshPanel(); }));
    }
    // Kept apart from the loop above because this event carries the tier's index, which a full
    // refresh has no use for.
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
      if (HolidayEventModel* m = Model()) m->CreateSeasonPassPanel(IAPItem::None);
    }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([] { OnHelp(); }));
  }
  // The order matters: the refresh creates the rows and computes progress, and the scroll position
  // is worked out from both. RefreshPanel itself does not call ScrollToClaimable, so a claim does
  // not move the list back there.
  RefreshPanel();
  ScrollToClaimable();
  InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
}

void HolidayEventRewardPanelScript::OnHelp() {
  PlayTap();
  PanelFactory::CreateHolidayEventHelpPanel(0);
  HolidayEventModel* m = Model();
  // Opened after the help panel. The types left out get the help alone; for None the info panel's
  // factory would raise an alert instead.
  if (m && m->EventTypeID != HolidayEventType::None &&
      m->EventTypeID != HolidayEventType::DungeonQuest) {
    PanelFactory::CreateHolidayEventInfoPanel(m->EventTypeID);
  }
}

void HolidayEventRewardPanelScript::OnDestroy() {
  // Disconnected before the base class cleans up, so no event from the model can refresh a panel
  // that is half taken down.
  connections_.clear();
  PanelScript::OnDestroy();
}

// Rows are added but never removed: when the path gets shorter, the spare ones are switched off
// and kept for later. Only the missing rows are built, so repeated refreshes cost little.
void HolidayEventRewardPanelScript::EnsureRows(int count) {
  platform::RectTransform* content = rowsContent.Get();
  if (!content) return;
  GameObject* parent = content->gameObject();
  while (static_cast<int>(rows.size()) < count) {
    const int i = static_cast<int>(rows.size());
    // Rows hang down from the top of the content, each centred half a row into its slot: tier 0 at
    // -0.5, tier 3 at -3.5. The progress bar's offset counts on that half row.
    GameObject* root = PanelKit::AddGroup(parent, "Tier" + std::to_string(i),
                                          {0, -kRowHeight * (static_cast<float>(i) + 0.5f), 0});
    auto* slot = root->AddComponent<HolidayEventPathReward>();
    // The marker on the bar, gold once reached, with the currency the tier needs.
    for (bool reached : {true, false}) {
      // Both markers are made in the same place, and UpdateUi shows one of them. Their z of -0.12
      // sets them apart from the bar at -0.1 and -0.11.
      platform::Sprite* marker = Art(root, reached ? "MarkerActive" : "MarkerInactive", {kBarX, 0, -0.12f},
                                     {0.56f, 0.56f}, kUi, "circle", reached ? kMarkerReached : kMarkerAhead);
      RichTextLabel* label = AddText(marker->gameObject(), "Requirement", {0, 0, -0.02f}, {0.52f, 0.3f}, 0.14f);
      label->label()->enableAutoSizing = true;
      label->label()->fontSizeMin = 0.07f;
      label->label()->fontSizeMax = 0.14f;
      (reached ? slot->pathMarkerActive : slot->pathMarkerInactive) = marker->gameObject();
      (reached ? slot->pathMarkerLabelActive : slot->pathMarkerLabelInactive) = label;
    }
    for (size_t t = 0; t < kTrackX.size(); ++t) {
      HolidayEventPathReward::Track& track = slot->tracks[t];
      GameObject* cell = PanelKit::AddGroup(root, "Track" + std::to_string(t), {kTrackX[t], 0, -0.1f});
      track.container = cell;
      platform::Sprite* back = Art(cell, "Back", {0, 0.14f, 0}, {kCellWidth, 0.64f}, kUi, "white",
                                   platform::Color{0.12f, 0.13f, 0.24f, 1});
      platform::Sprite* frame = Art(cell, "Frame", {0, 0.14f, -0.005f}, {kCellWidth, 0.64f}, kUi, "rowFrame",
                                    kCellFree);
      if (t > 0) {
        // The colour lists hold just the two pass cells, so track 1 goes to entry 0 and track 2 to
        // entry 1. Init relies on this when it paints them.
        slot->paidSecondaryColorItems[t - 1] = back;
        slot->paidPrimaryColorItems[t - 1] = frame;
        back->color.a = 0.35f;
      }
      track.reward = RewardTile(cell, {0, 0.12f, -0.01f}, 0.58f);
      track.collectedIcon = Art(cell, "Collected", {0.45f, 0.3f, -0.03f}, {0.3f, 0.3f}, kUi, "checkMark");
      // The free track gets neither a lock nor a buy button. Its handles stay empty, and Show
      // passes over them.
      if (t > 0) track.lockedIcon = Art(cell, "Locked", {-0.45f, 0.3f, -0.03f}, {0.28f, 0.28f}, kHud, "EquipmentInfoLock");
      track.collectButton = Button(cell, "Collect", {0, -0.33f, -0.02f}, {1.15f, 0.28f}, kGreen, L("COLLECT"));
      Caption(track.collectButton.Get(), 0.15f);
      if (t > 0) {
        // At the same place and size as the collect button, since UpdateUi shows at most one of
        // the two.
        track.buyButton = Button(cell, "Unlock", {0, -0.33f, -0.02f}, {1.15f, 0.28f}, kBlue, L("UNLOCK"));
        Caption(track.buyButton.Get(), 0.15f);
      }
    }
    rows.emplace_back(slot);
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // Also switches rows back on when a longer path needs spare ones again.
    if (HolidayEventPathReward* slot = rows[static_cast<size_t>(i)].Get()) slot->gameObject()->SetActive(i < count);
  }
  // The list scrolls as far as the last tier shown.
  content->sizeDelta = {kListWidth, kRowHeight * static_cast<float>(count)};
}

void HolidayEventRewardPanelScript::RefreshSegments() {
  HolidayEventModel* m = Model();
  if (!m) return;
  const auto& path = m->RewardInfoList();
  // Row i shows tier i. The loop stops at the shorter of the two lists, as there can be more rows
  // than tiers.
  for (size_t i = 0; i < path.size() && i < rows.size(); ++i) {
    if (HolidayEventPathReward* slot = rows[i].Get()) slot->UpdateUi(path[i], m->CollectedCurrency);
  }
}

void HolidayEventRewardPanelScript::RefreshProgressBar() {
  HolidayEventModel* m = Model();
  if (!m) return;
  const auto& path = m->RewardInfoList();
  // Each tier's step ends at its marker, half a row into its slot.
  const float offset = path.empty() ? 0 : -0.5f / static_cast<float>(path.size());
  // For five tiers the offset is -0.1, half of one step. The clamp keeps the result usable as a
  // bar length and as a scroll depth.
  progress = std::clamp(GetProgressRatio(path, m->CollectedCurrency, offset), 0.0f, 1.0f);
  const float length = kRowHeight * static_cast<float>(path.size());
  if (platform::Sprite* track = progressBarTrack.Get()) {
    track->size.y = length;
    // The track is placed by its centre, so half its length down puts its top edge at the top of
    // the list.
    track->transform()->SetLocalPosition({kBarX, -length / 2, -0.1f});
  }
  if (platform::Sprite* bar = progressBarSprite.Get()) {
    // The same placing keeps the fill's top fixed while it grows downward: ten tiers at progress
    // 0.45 give a height of 4.5 centred at -2.25, ending at the marker of tier 4. An empty fill is
    // switched off.
    const float height = kRowHeight * static_cast<float>(path.size()) * progress;
    bar->size.y = height;
    bar->gameObject()->SetActive(height > 0);
    bar->transform()->SetLocalPosition({kBarX, -height / 2, -0.11f});
  }
  RefreshSegments();
}

void HolidayEventRewardPanelScript::RefreshPanel() {
  HolidayEventModel* m = Model();
  if (!m) return;
  const HolidayEventVisualData* look = m->LoadVisualData();
  // Titles come from the event's look; the general keys stand in when no look is available.
  SetText(titleText, L(look ? look->eventPanelTitleKey : "EVENT_PANEL_TITLE"));
  SetText(descriptionText, L(look ? look->eventPanelDescKey : "EVENT_PANEL_DESC"));
  SetText(currencyAmountTitle, L("EVENT_PANEL_YOUR_TOTAL"));
  SetText(currencyText, m->GetTextSpriteName() + " " + std::to_string(m->CollectedCurrency));
  const auto& path = m->RewardInfoList();
  // Has to be read before EnsureRows, which brings the row count up to the number of tiers and so
  // hides that rows were added.
  const bool grow = rows.size() < path.size();
  EnsureRows(static_cast<int>(path.size()));
  // Fresh rows know no tier yet, so they need Init before RefreshProgressBar updates their state.
  // After EnsureRows, a count that still differs means that spare rows remain from a longer path.
  if (grow || rows.size() != path.size()) {
    for (size_t i = 0; i < path.size(); ++i) {
      if (HolidayEventPathReward* slot = rows[i].Get()) slot->Init(path[i]);
    }
  }
  RefreshProgressBar();
  UpdateCollectAllButton();
  UpdateSeasonPassUi();
  // The bank listens to some of the same events by itself; the direct call also covers the
  // refreshes that come from elsewhere, such as a claimed path reward.
  if (HolidayEventBonusBankView* bank = bonusBank.Get()) bank->UpdateReward();
  // The rank follows the currency collected as well as the server's percentile.
  if (SeasonRankingHeader* header = seasonRankingHeader.Get()) header->Refresh();
  UpdateTimer();
}

void HolidayEventRewardPanelScript::UpdateCollectAllButton() {
  HolidayEventModel* m = Model();
  const bool collectable = m && m->CanCollectReward();
  if (platform::Button* b = collectAllButton.Get()) {
    // The button stays in place when nothing can be claimed, but is disabled and drawn at half
    // strength, picture and caption alike.
    b->SetEnabled(collectable);
    if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) sprite->color.a = collectable ? 1.0f : 0.5f;
    if (auto* text = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      if (platform::Label* label = text->label()) label->color.a = collectable ? 1.0f : 0.5f;
    }
  }
  Show(collectAllNotification, collectable);
}

void HolidayEventRewardPanelScript::UpdateSeasonPassUi() {
  HolidayEventModel* m = Model();
  if (!m) return;
  // The super pass is the highest one, so the button turns into a mere label: green, "ACTIVE" and
  // not clickable. A season pass holder can still upgrade, and anyone else is offered to unlock.
  const bool active = m->PassType == SeasonPassType::SuperSeasonPass;
  SetText(seasonPassButtonText, L(active ? "ACTIVE" : m->PassType == SeasonPassType::SeasonPass ? "UPGRADE" : "UNLOCK"));
  if (platform::Button* b = seasonPassButton.Get()) b->SetEnabled(!active);
  if (platform::Sprite* sprite = seasonPassButtonSprite.Get()) sprite->color = active ? kGreen : kBlue;
}

void HolidayEventRewardPanelScript::ScrollToClaimable() {
  platform::ScrollView* list = rowsList.Get();
  HolidayEventModel* m = Model();
  if (!list || !m) return;
  const platform::LayoutRect view = list->ViewBounds();
  const platform::LayoutRect content = list->ContentBounds();
  // The distance the list can travel. When the content fits into the view there is none, and
  // leaving here also avoids the division by zero further down.
  const float room = content.height - view.height;
  if (room <= 0) return;
  // A completed path shows its end; otherwise the bar's end sits mid-view.
  if (m->IsRewardPathComplete()) {
    // Position 0 is the bottom of the list and 1 its top.
    list->SetVerticalNormalizedPosition(0);
    return;
  }
  const float depth = progress * kRowHeight * static_cast<float>(rows.size());
  // Puts the end of the bar in the middle of the view, held within the list's ends. With a view of
  // 5, content of 20 and progress 0.5, the depth is 10, the top 7.5 and the room 15, so the
  // position is 1 - 7.5 / 15 = 0.5.
  const float top = std::clamp(depth - view.height / 2, 0.0f, room);
  list->SetVerticalNormalizedPosition(1.0f - top / room);
}

// Runs every second and after each refresh. It goes through the phases in order: running,
// finalizing, then over. The flag isFinalizing remembers the middle phase, so its end can be
// noticed on a later tick.
void HolidayEventRewardPanelScript::UpdateTimer() {
  HolidayEventModel* m = Model();
  if (!m) return;
  if (m->IsEventRunning()) {
    SetText(timerLabelText, L("TIME_LEFT"));
    SetText(timerText, Countdown((m->EndDate - ZVTime::currentTimeUTC()).TotalSeconds()));
    return;
  }
  if (m->IsFinalizing()) {
    isFinalizing = true;
    SetText(timerLabelText, L("FINALIZING_EVENT"));
    SetText(timerText, "");
    return;
  }
  // Once the results are in, the event's info is asked for again, once.
  if (isFinalizing) {
    // Cleared before the request goes out: the reply refreshes the panel and comes back into this
    // method, which would otherwise ask again.
    isFinalizing = false;
    m->UpdateEventInfo({}, true);
  }
  SetText(timerLabelText, L("EVENT_IS_OVER"));
  if (m->IsEventInCollectPhase()) {
    const TimeSpan next = m->GetTimeTillNextEvent();
    // MinValue means that no date is known for the next event, so a general line replaces the
    // countdown; it is checked first, as a span that low would simply show as zero.
    SetText(timerText, next == TimeSpan::MinValue ? L("NEXT_EVENT_COMING_SOON")
                                                   : L("TIME_TILL_NEXT_EVENT") + " " + Countdown(next.TotalSeconds()));
  } else {
    SetText(timerText, "");
  }
}

// ---- templates and factories ----

namespace {

// Builds the panel's fixed parts and stores them in the handles that the refresh methods use.
// Tiers are not made here; they come with the first refresh, once the model's path is known.
GameObject* BuildRewardPanel(GameObject* parent) {
  // Set up before the first component is added, so that their Awake waits until the whole tree and
  // its handles are in place.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HolidayEventRewardPanel", parent);
  auto* panel = root->AddComponent<HolidayEventRewardPanelScript>();
  PanelTemplates::Parts parts;
  // The frame's own buttons and description are left out, as the panel brings its own collect and
  // help buttons and a description inside the path tab.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Must come after BuildFrame, which supplies this box.
  GameObject* box = panel->panelGO.Get();
  panel->titleText = AddText(box, "Title", {0, 4.0f, -0.1f}, {4.6f, 0.4f}, 0.22f);
  panel->helpButton = Button(box, "Help", {-2.55f, 4.35f, -0.1f}, {0.5f, 0.5f}, kBlue, "?");
  // Everything that belongs to the path tab goes under this group, so the tab switcher can hide it
  // as a whole. The title and the help button sit on the box and stay visible on both tabs.
  GameObject* list = PanelKit::AddGroup(box, "Path");
  panel->descriptionText = AddText(list, "Description", {0, 3.62f, -0.1f}, {5.2f, 0.3f}, 0.13f);
  // The tracks' headings, then the tiers in a list that scrolls between them and the rank.
  const char* headings[] = {"FREE", "SEASON_PASS", "SUPER_SEASON_PASS"};
  for (size_t t = 0; t < kTrackX.size(); ++t) {
    // The headings stand outside the scrolling list, so they stay put while the tiers move, and
    // they take their x from the tracks to line up with the cells.
    RichTextLabel* heading = AddText(list, "Heading" + std::to_string(t), {kTrackX[t], 3.28f, -0.1f},
                                     {kCellWidth, 0.3f}, 0.13f);
    heading->label()->enableAutoSizing = true;
    heading->label()->fontSizeMin = 0.07f;
    heading->label()->fontSizeMax = 0.13f;
    heading->SetText(L(headings[t]));
  }
  constexpr float kListTop = 3.08f;
  constexpr float kListBottom = -1.95f;
  // Placed from its two edges: top 3.08 and bottom -1.95 give a centre of 0.565 and a height of
  // 5.03. Moving an edge keeps the position and size in step.
  PanelKit::ScrollList tiers = PanelKit::AddVerticalScrollList(
      list, "Tiers", {0, (kListTop + kListBottom) / 2, -0.05f}, {kListWidth, kListTop - kListBottom});
  panel->rowsParent = list;
  panel->rowsList = tiers.view;
  panel->rowsContent = tiers.contentRect;
  // The bar along the path under the markers; its fill grows down from the first tier.
  panel->progressBarTrack = Art(tiers.content, "ProgressBarTrack", {kBarX, 0, -0.1f}, {0.14f, 0}, kUi, "white",
                                platform::Color{0.2f, 0.22f, 0.3f, 1});
  // Made with no height; RefreshProgressBar sets its length and position once the tiers are known.
  panel->progressBarSprite =
      Art(tiers.content, "ProgressBarFill", {kBarX, 0, -0.11f}, {0.14f, 0}, kUi, "white", kMarkerReached);
  panel->seasonRankingHeader = SeasonRankingHeader::Create(list, {0, -2.35f, 0});
  // The bonus bank: its reward, the bar to its next tier, and its collect button.
  GameObject* bankGo = PanelKit::AddGroup(list, "BonusBank", {0, -3.0f, -0.1f});
  auto* bank = bankGo->AddComponent<HolidayEventBonusBankView>();
  Art(bankGo, "Back", {0, 0, 0.01f}, {5.4f, 0.62f}, kUi, "rowFrame", kCellFree);
  RichTextLabel* bankTitle = AddText(bankGo, "Title", {-1.75f, 0, -0.01f}, {1.7f, 0.4f}, 0.15f);
  bankTitle->label()->enableAutoSizing = true;
  bankTitle->label()->fontSizeMin = 0.07f;
  bankTitle->label()->fontSizeMax = 0.15f;
  bankTitle->SetText(L("BONUS_BANK"));
  bank->titleText = bankTitle;
  bank->reward = RewardTile(bankGo, {-0.45f, 0.03f, -0.01f}, 0.5f);
  bank->lockedIcon = Art(bankGo, "Locked", {-0.15f, 0.15f, -0.03f}, {0.24f, 0.24f}, kHud, "EquipmentInfoLock");
  // The group's origin is the middle of the bar, which UpdateReward assumes when it shifts the
  // fill.
  GameObject* barGo = PanelKit::AddGroup(bankGo, "Bar", {0.75f, 0, -0.01f});
  // Set before the track and the text, which take their width from it; the fill later scales by
  // the same value.
  bank->barWidth = 1.3f;
  Art(barGo, "Track", {0, 0, 0}, {bank->barWidth, 0.24f}, kUi, "white", platform::Color{0.2f, 0.22f, 0.3f, 1});
  bank->progressBarSprite = Art(barGo, "Fill", {0, 0, -0.005f}, {0, 0.24f}, kUi, "white", kMarkerReached);
  bank->progressText = AddText(barGo, "Progress", {0, 0, -0.01f}, {bank->barWidth, 0.24f}, 0.12f);
  GameObject* collect = PanelKit::AddGroup(bankGo, "CollectContainer", {2.0f, 0, -0.01f});
  // The bank hides this container and not the button itself, so whatever is placed in it
  // disappears along with the button.
  bank->collectButtonContainer = collect;
  bank->collectButton = Button(collect, "Collect", {0, 0, 0}, {1.1f, 0.36f}, kGreen, L("COLLECT"));
  Caption(bank->collectButton.Get(), 0.15f);
  panel->bonusBank = bank;
  // The overlay: the total, the time left and the season pass.
  GameObject* overlay = PanelKit::AddGroup(list, "Overlay", {0, -3.72f, -0.1f});
  panel->currencyAmountTitle = AddText(overlay, "TotalTitle", {-1.9f, 0.13f, 0}, {1.7f, 0.25f}, 0.12f);
  panel->currencyText = AddText(overlay, "Total", {-1.9f, -0.13f, 0}, {1.7f, 0.3f}, 0.18f);
  panel->timerLabelText = AddText(overlay, "TimerLabel", {0, 0.13f, 0}, {2.0f, 0.25f}, 0.12f);
  panel->timerText = AddText(overlay, "Timer", {0, -0.13f, 0}, {2.2f, 0.3f}, 0.15f);
  panel->timerText.Get()->label()->enableAutoSizing = true;
  panel->timerText.Get()->label()->fontSizeMin = 0.07f;
  panel->timerText.Get()->label()->fontSizeMax = 0.15f;
  RichTextLabel* passCaption = nullptr;
  panel->seasonPassButton = Button(overlay, "SeasonPass", {1.9f, 0, 0}, {1.6f, 0.5f}, kBlue, L("UNLOCK"), &passCaption);
  panel->seasonPassButtonText = passCaption;
  // Moved to the right to make room for the pass icon on the left of the button.
  if (passCaption) passCaption->transform()->SetLocalPosition({0.2f, 0, -0.01f});
  // The button's background, which UpdateSeasonPassUi turns green once the super pass is held.
  panel->seasonPassButtonSprite = panel->seasonPassButton.Get()->gameObject()->GetComponent<platform::Sprite>();
  Art(panel->seasonPassButton.Get()->gameObject(), "Icon", {-0.55f, 0, -0.01f}, {0.4f, 0.4f},
      "HolidayEventCollection", "iconSuperSeasonPass");
  panel->collectAllButton = Button(list, "CollectAll", {0, -4.32f, -0.1f}, {2.6f, 0.5f}, kGreen, L("COLLECT_ALL"));
  panel->collectAllNotification =
      Art(panel->collectAllButton.Get()->gameObject(), "Notification", {1.22f, 0.2f, -0.02f}, {0.26f, 0.26f}, kHud,
          "NotificationIcon")->gameObject();
  GameObject* bundles = PanelKit::AddGroup(box, "Bundles", {0, 0.6f, 0});
  panel->bundlesPage = HolidayEventBundlesSubPanel::Build(bundles);
  auto* tabs = box->AddComponent<TabbedPanelSwitcher>();
  const char* captions[] = {"EVENT_PANEL_TITLE", "EVENT_BUNDLES"};
  // The order fixes the tab numbers, path 0 and bundles 1, and must match the captions above. Code
  // that selects a tab by number depends on it.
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
    // Just the first page starts visible, so the two do not overlap before a tab is chosen.
    contents[i]->SetActive(i == 0);
    tabs->tabs.push_back(std::move(tab));
  }
  panel->tabScript = tabs;
  return root;
}

// Registers the builder under the panel's path when the program starts, so that Open can find it
// by that path.
const platform::TemplateRegistration kRewardPanel(HolidayEventRewardPanelScript::kTemplatePath,
                                                  &BuildRewardPanel);

}  // namespace

HolidayEventRewardPanelScript* PanelFactory::CreateHolidayEventRewardPanel() {
  // At most one reward path stays open: the side bar, the deep links and the other callers get the
  // existing panel back as it stands, without a new refresh or scroll.
  if (auto* open = OpenPanel<HolidayEventRewardPanelScript>()) return open;
  return Open<HolidayEventRewardPanelScript>(
      {.path = HolidayEventRewardPanelScript::kTemplatePath, .resourceOverrides = true});
}
