/*
 * Builds the reward cards of a raid level in two columns, and below them the levels that beating
 * the raid opens. The page creates and places each card first and then gives it its data; a card
 * with data picks its timer state in InitTimer and its words in UpdateText. The raid's state
 * decides whether a card counts down, completes or expires, so a change of state makes the page
 * run the timers of the unlock cards again. A language change rewrites the text without rebuilding
 * cards. An Init on an inactive page is remembered and runs in OnEnable.
 */
#include "raid/modes/clan/ui/ClanPrizeInfoSubPanel.h"

#include <cmath>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/modes/clan/ClanPrizeUnlocks.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

// The countdown is started and cancelled under this one name, so InvokeRepeating and CancelInvoke
// have to keep using the same constant.
constexpr const char* kTimer = "UpdateTimer";
// The gap serves columns as well as rows: cards 2.4 wide and 0.8 high are set 2.5 apart across and
// 0.9 apart down.
constexpr float kRowGap = 0.1f;

ClanRaidModel* Raid() {
  return ClanRaidModel::instance();
}

// Without a raid model the state reads as None, which the timers treat like a running raid: they
// count down to endTime against the current time.
RaidState State() {
  ClanRaidModel* raid = Raid();
  return raid ? raid->GetRaidState() : RaidState::None;
}

platform::Color Hex(const char* text) {
  return ZVTool::TryParseHtmlString(text);
}

// The caller picks the sorting order, which lets a card stack its background, reward backing and
// reward picture on three successive orders.
platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, int order) {
  GameObject* go = AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->sortingOrder = order;
  sprite->showName = false;
  return sprite;
}

// Changes the alpha alone and keeps the label's colour; a label that no longer exists is passed
// over.
void SetLabelAlpha(const platform::Handle<RichTextLabel>& label, float alpha) {
  if (RichTextLabel* l = label.Get()) l->label()->color.a = alpha;
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

}  // namespace

// ---- the item ----

ClanPrizeListItem* ClanPrizeListItem::Build(GameObject* parent) {
  // Creates the card with its sprites and four labels but no content. It shows nothing meaningful
  // until one of the Init methods has run, and the caller sets its position.
  GameObject* go = AddGroup(parent, "ClanPrizeListItem");
  auto* item = go->AddComponent<ClanPrizeListItem>();
  const int order = PanelTemplates::kPanelSortingOrder;
  item->background = AddSprite(go, "Background", {0, 0, 0}, {kWidth, kHeight}, order);
  item->rewardSpriteBG = AddSprite(go, "RewardBG", {-kWidth / 2 + 0.4f, 0, -0.03f}, {0.66f, 0.66f}, order + 1);
  item->rewardSprite = AddSprite(go, "Reward", {-kWidth / 2 + 0.4f, 0, -0.05f}, {0.6f, 0.6f}, order + 2);
  item->upperLeftText = AddText(go, "UpperLeft", {0.05f, 0.15f, -0.05f}, {1.0f, 0.26f}, 0.12f);
  item->lowerLeftText = AddText(go, "LowerLeft", {0.05f, -0.15f, -0.05f}, {1.0f, 0.26f}, 0.1f);
  item->upperRightText = AddText(go, "UpperRight", {0.85f, 0.15f, -0.05f}, {0.7f, 0.26f}, 0.1f);
  item->lowerRightText = AddText(go, "LowerRight", {0.85f, -0.15f, -0.05f}, {0.7f, 0.26f}, 0.1f);
  return item;
}

// The Init methods call this themselves when they find the colours unset, so it must stay harmless
// to run twice.
void ClanPrizeListItem::Awake() {
  firstTimeBonusBG = Hex("<#57576E>");
  firstTimeBonusText = Hex("<#F9D224>");
  normalBonusBG = Hex("<#46465B>");
}

// The repeating timer's callback holds a bare pointer to this card, so it has to be stopped before
// the card goes.
void ClanPrizeListItem::OnDestroy() {
  CancelInvoke();
}

// Fills the card with a reward. An end of DateTime::MinValue means no time limit, and InitTimer
// then hides both right-hand labels. With bonus set, the card takes the first-completion colours
// and UpdateText adds the matching words after the quantity.
void ClanPrizeListItem::InitPrizeItem(const std::string& spriteId, double quantity, const std::string& nameId,
                                      DateTime end, bool bonus) {
  // An alpha of zero is taken as a sign that Awake has not filled the colours yet, as can happen
  // when the card is set up before it wakes.
  if (normalBonusBG.a == 0) Awake();
  prizeType = ClanPrizeType::Item;
  if (platform::Sprite* s = rewardSprite.Get()) s->SetSprite(spriteId);
  if (platform::Sprite* s = rewardSpriteBG.Get()) s->SetSprite(spriteId + "Outline");
  rewardNameKey = nameId;
  rewardQuantity = quantity;
  showBonus = bonus;
  endTime = end;
  if (platform::Sprite* bg = background.Get()) bg->color = bonus ? firstTimeBonusBG : normalBonusBG;
  if (RichTextLabel* l = upperLeftText.Get()) l->label()->color = bonus ? firstTimeBonusText : platform::Color::White();
  // The type and endTime must be in place by now, because InitTimer branches on both. UpdateText
  // comes last since it shows the timer key chosen there.
  InitTimer();
  UpdateText();
}

// Fills the card with a raid level to unlock. Tier and level are stored for UpdateText, which
// builds the second line from them again whenever the language changes.
void ClanPrizeListItem::InitLevelItem(const RaidLevelInfo& record, DateTime end) {
  if (normalBonusBG.a == 0) Awake();
  // An end of MinValue leaves endTime as it was; on a fresh card that is MinValue too, so the card
  // has no deadline.
  if (end.Ticks() != DateTime::MinValue.Ticks()) endTime = end;
  prizeType = ClanPrizeType::Level;
  RaidLevelModel* levels = RaidLevelModel::instance();
  RaidAreaModel* areas = RaidAreaModel::instance();
  const RaidAreaInfo* area = areas ? areas->GetRaidAreaInfo(record.AreaID) : nullptr;
  // Without the area or the level model the picture is left unset, while the texts and the timer
  // are still prepared.
  if (area && levels) {
    if (platform::Sprite* s = rewardSprite.Get()) {
      s->SetSprite(std::string(EnumName(record.AreaID)) + "_" +
                   std::to_string(levels->GetRaidAreaIconIndex(record.TierID, record.LevelID, *area)));
    }
  }
  if (platform::Sprite* s = rewardSpriteBG.Get()) {
    s->SetSprite("whitepixel2x2");
    s->color = Hex("<#2A2A35>");
  }
  if (platform::Sprite* bg = background.Get()) bg->color = normalBonusBG;
  tier = record.TierID;
  level = record.LevelID;
  nextLevelNameKey = "RAIDLEVEL_TIER" + std::to_string(tier) + "_LEVEL" + std::to_string(level);
  InitTimer();
  UpdateText();
}

// Makes a filler for the open place in an odd row. The object stays but all its sprites and labels
// are hidden, and the type None makes UpdateText return at once.
void ClanPrizeListItem::InitEmptyItem() {
  prizeType = ClanPrizeType::None;
  for (const auto* s : {&background, &rewardSprite, &rewardSpriteBG}) {
    if (platform::Sprite* sprite = s->Get()) sprite->gameObject()->SetActive(false);
  }
  for (const auto* t : {&upperLeftText, &lowerLeftText, &upperRightText, &lowerRightText}) Show(*t, false);
}

// Rewrites the labels from the stored keys and numbers, so it can be called at any time after an
// Init. The left side depends on the type; the upper right shows the timer's caption, or nothing
// while no key is set.
void ClanPrizeListItem::UpdateText() {
  if (prizeType == ClanPrizeType::None) return;
  if (prizeType == ClanPrizeType::Level) {
    SetText(upperLeftText, L(nextLevelNameKey));
    RaidLevelModel* levels = RaidLevelModel::instance();
    SetText(lowerLeftText, levels ? levels->GetLocalizedTierLevelLabel(tier, level) : "");
  } else {
    std::string upper = "x<space=0.1em>" + NetFormat::FormatDouble(rewardQuantity, "G");
    if (showBonus) upper += "<space=0.2em>(" + L("FIRST_COMPLETION") + ")";
    SetText(upperLeftText, upper);
    SetText(lowerLeftText, L(rewardNameKey));
  }
  SetText(upperRightText, timerTextKey.empty() ? "" : L(timerTextKey));
  // Refreshes the remaining time at once instead of waiting for the next tick. This may expire the
  // card and come back here through ExpireItem, which clears hasTimer first, so the calls do not
  // loop.
  if (hasTimer) UpdateTimer();
}

// Decides what the right side shows. The checks run in order: no deadline, then a finalizing raid,
// where the result is fixed by comparing times, then a deadline already past, and last a live
// countdown. Only that last case sets hasTimer.
void ClanPrizeListItem::InitTimer() {
  if (!HasEndTime()) {
    InitNoEndTime();
    return;
  }
  if (State() == RaidState::Finalization) {
    CheckCompletedOrExpired();
    return;
  }
  if (!(endTime > ZVTime::currentTimeUTC())) {
    ExpireItem();
    return;
  }
  hasTimer = true;
  // The caption changes with the state because the span under it does: a full allowance during
  // Preparation, the time remaining otherwise.
  timerTextKey = State() == RaidState::Preparation ? "TIME_LIMIT" : "TIME_LEFT";
  // InitTimer can run several times on one card, so the earlier repeat is dropped before a new one
  // starts. The new one ticks at once and then each second.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
}

// Writes the span to the lower right label. During Preparation, with a raid start of 12:00 and an
// end of 18:00, it stays at six hours; once the raid is active at 15:00 it shows three.
void ClanPrizeListItem::UpdateTimer() {
  TimeSpan span;
  ClanRaidModel* raid = Raid();
  if (State() == RaidState::Preparation && raid) {
    // The threshold's whole length, which does not count down before the raid starts.
    span = endTime - raid->ActiveAtUTC;
  } else {
    const DateTime now = ZVTime::currentTimeUTC();
    if (!(endTime > now)) {
      // The repeat is stopped before the card expires, so that later ticks do not raise the
      // stopped event again.
      CancelInvoke(kTimer);
      ExpireItem();
      return;
    }
    span = endTime - now;
  }
  SetText(lowerRightText, "<color=#A7A7B4>" + ZVTool::ShowTimeSpan(span) + "</color>");
}

// A level without a deadline says in large text whether it is unlocked or still has to be earned.
// A reward without one has nothing to say on the right, so both labels are hidden.
void ClanPrizeListItem::InitNoEndTime() {
  if (prizeType == ClanPrizeType::Level) {
    const bool finalizing = State() == RaidState::Finalization;
    SetLargeRightText(std::string(finalizing ? "<#A7E400>" : "<color=#F5D009>") +
                      L(finalizing ? "UNLOCKED" : "DEFEAT_TO_UNLOCK") + "</color>");
    return;
  }
  Show(upperRightText, false);
  Show(lowerRightText, false);
}

// Settles a deadline once the raid finalizes: the clan made it if finalization started strictly
// before the deadline. With a deadline of 18:00, a start at 17:30 completes the card, while a
// start at exactly 18:00 expires it.
void ClanPrizeListItem::CheckCompletedOrExpired() {
  ClanRaidModel* raid = Raid();
  if (raid && endTime > raid->FinalizationStartedAtUTC) {
    CompleteItem();
  } else {
    ExpireItem();
  }
}

// Listeners are told before the card changes its looks. A reward with a deadline then disappears,
// whereas a level stays and is marked as unlocked.
void ClanPrizeListItem::CompleteItem() {
  hasTimer = false;
  completed = true;
  ClanPrizeTimerStoppedDelegate.Invoke(prizeType, true);
  if (prizeType == ClanPrizeType::Item && HasEndTime()) {
    gameObject()->SetActive(false);
    return;
  }
  SetLargeRightText("");
}

// Ends the card as missed and tells listeners with false. A card with hideOnExpire is deactivated;
// the others stay, faded, with an out-of-time caption.
void ClanPrizeListItem::ExpireItem() {
  // Must come before the UpdateText below, which would otherwise call UpdateTimer and expire the
  // card a second time.
  hasTimer = false;
  expired = true;
  ClanPrizeTimerStoppedDelegate.Invoke(prizeType, false);
  if (hideOnExpire) {
    gameObject()->SetActive(false);
    return;
  }
  if (RichTextLabel* l = upperRightText.Get()) {
    // With the lower label hidden, the caption moves from 0.15 to the middle of the card's height.
    l->transform()->SetLocalPosition({0.85f, 0, -0.05f});
    l->label()->color = Hex("<#A4A4B1>");
  }
  timerTextKey = "OUT_OF_TIME";
  SetAlpha(expiredAlpha);
  Show(lowerRightText, false);
  UpdateText();
}

// Fades the reward pictures and the left labels. The background and the right-hand labels keep
// their strength, so the out-of-time caption stays readable.
void ClanPrizeListItem::SetAlpha(float alpha) {
  for (const auto* s : {&rewardSprite, &rewardSpriteBG}) {
    if (platform::Sprite* sprite = s->Get()) sprite->color.a = alpha;
  }
  SetLabelAlpha(lowerLeftText, alpha);
  SetLabelAlpha(upperLeftText, alpha);
}

void ClanPrizeListItem::SetLargeRightText(const std::string& text) {
  if (RichTextLabel* l = upperRightText.Get()) {
    // Over the whole right column.
    l->transform()->SetLocalPosition({0.85f, 0, -0.05f});
    l->label()->color = Hex("<#A7E400>");
  }
  // An empty text asks for the default, which exists for levels; for a reward the earlier key is
  // kept.
  if (!text.empty()) {
    timerTextKey = text;
  } else if (prizeType == ClanPrizeType::Level) {
    timerTextKey = "UNLOCKED";
  }
  Show(upperRightText, true);
  Show(lowerRightText, false);
  UpdateText();
}

void ClanPrizeListItem::SetRightText(const std::string& id) {
  Show(upperRightText, true);
  SetText(upperRightText, L(id));
  Show(lowerRightText, false);
}

// Runs the timer again because the Init before it may already have expired the card under the old
// setting. A bonus level whose deadline has passed is first faded and then, through this call,
// hidden.
void ClanPrizeListItem::SetHideOnExpire(bool hide) {
  hideOnExpire = hide;
  InitTimer();
}

// An earlier state may have hidden the right-hand labels, so both are shown first and InitTimer
// hides what the new state does not need. A card deactivated as a whole is not brought back here.
void ClanPrizeListItem::ReinitializeTimer() {
  Show(upperRightText, true);
  Show(lowerRightText, true);
  InitTimer();
}

// ---- the page ----

ClanPrizeInfoSubPanel* ClanPrizeInfoSubPanel::Build(GameObject* parent) {
  // Waking waits until the scope ends, so Awake and OnEnable find the page's handles already
  // filled.
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "ClanPrizeInfoSubPanel");
  auto* page = go->AddComponent<ClanPrizeInfoSubPanel>();
  page->allRewardsHolder = go;
  GameObject* players = AddGroup(go, "PlayerRewards", {0, -0.2f, 0});
  page->playerRewardsText = AddText(players, "Title", {0, 0, -0.05f}, {5, 0.3f}, 0.18f);
  page->playerRewardsDescText = AddText(players, "Desc", {0, -0.32f, -0.05f}, {5, 0.3f}, 0.12f);
  page->playerRewardHolder = AddGroup(players, "Rows", {0, -0.95f, 0});
  GameObject* unlocks = AddGroup(go, "NextLevel", {0, -3.4f, 0});
  page->nextLevelHolder = unlocks;
  page->unlockNextLevelText = AddText(unlocks, "Title", {0, 0, -0.05f}, {5, 0.3f}, 0.18f);
  page->unlockNextLevelDescText = AddText(unlocks, "Desc", {0, -0.32f, -0.05f}, {5, 0.3f}, 0.12f);
  return page;
}

void ClanPrizeInfoSubPanel::Awake() {
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      // Filler cards are in neither list and carry no text, so nothing is lost by leaving them
      // out.
      for (const auto* list : {&listItems, &timerListItems}) {
        for (const auto& item : *list) {
          if (ClanPrizeListItem* i = item.Get()) i->UpdateText();
        }
      }
      UpdateText();
    }));
  }
  if (ClanRaidModel* raid = Raid()) {
    // Reward cards are left alone, since the page gives them no deadline. The unlock cards work
    // out their caption and span anew for the new state.
    connections_.push_back(raid->OnRaidStateChanged.Connect([this](RaidState) {
      for (const auto& item : timerListItems) {
        if (ClanPrizeListItem* i = item.Get()) i->ReinitializeTimer();
      }
    }));
  }
}

void ClanPrizeInfoSubPanel::OnEnable() {
  if (!initializeOnEnable) return;
  initializeOnEnable = false;
  Init();
}

void ClanPrizeInfoSubPanel::OnDestroy() {
  // Both handlers capture this page, so the connections must go with it.
  connections_.clear();
}

void ClanPrizeInfoSubPanel::Init(int tierValue, int levelValue) {
  tier = tierValue;
  level = levelValue;
  Init();
}

// Puts the work off while the page is inactive; tier and level are kept for OnEnable. Without a
// level record or a clan nothing is built.
void ClanPrizeInfoSubPanel::Init() {
  if (!gameObject()->activeInHierarchy()) {
    initializeOnEnable = true;
    return;
  }
  RaidLevelModel* levels = RaidLevelModel::instance();
  const RaidLevelInfo* record = levels ? levels->GetRaidLevelInfo(tier, level, true) : nullptr;
  const ClanModel* clans = ClanModel::instance();
  if (!record || !clans || !clans->myClan) return;
  InitPlayerRewards(record->Prizes.GetAllRewardValues());
  InitLevelUnlockRewards(*record);
  UpdateText();
}

void ClanPrizeInfoSubPanel::InitPlayerRewards(const std::vector<RaidPrizeData::Prize>& prizes) {
  GameObject* holder = playerRewardHolder.Get();
  if (!holder) return;
  GameObject* row = nullptr;
  auto place = [&](ClanPrizeListItem* item, size_t column) {
    // Centres two columns on the holder: column 0 lands at -1.25 and column 1 at 1.25.
    item->transform()->SetLocalPosition(
        {(static_cast<float>(column) - 0.5f) * (ClanPrizeListItem::kWidth + kRowGap), 0, 0});
  };
  for (size_t i = 0; i < prizes.size(); ++i) {
    if (i % prizeColumns == 0) {
      // The row count is read before the new row is added, so the first row stands at 0, the
      // second at -0.9 and the third at -1.8.
      const float y = -(ClanPrizeListItem::kHeight + kRowGap) * static_cast<float>(rewardRows.size());
      row = AddGroup(holder, "Row" + std::to_string(rewardRows.size()), {0, y, 0});
      rewardRows.push_back(row);
    }
    ClanPrizeListItem* item = ClanPrizeListItem::Build(row);
    place(item, i % prizeColumns);
    item->InitPrizeItem(prizes[i].RewardID, prizes[i].RewardAmount, prizes[i].RewardText, DateTime::MinValue);
    listItems.push_back(item);
  }
  // Three rewards make two rows, the second with one card, and the filler takes its column 1. An
  // even number of rewards, or none, needs no filler.
  if (prizes.size() % prizeColumns != 0 && row) {
    ClanPrizeListItem* empty = ClanPrizeListItem::Build(row);
    place(empty, prizes.size() % prizeColumns);
    empty->InitEmptyItem();
  }
  // The unlock section follows the rows.
  if (GameObject* unlocks = nextLevelHolder.Get()) {
    // For two rows of rewards this gives -1.5 - 0.9 * 2 = -3.3.
    unlocks->transform()->SetLocalPosition(
        {0, -1.5f - (ClanPrizeListItem::kHeight + kRowGap) * static_cast<float>(rewardRows.size()), 0});
  }
}

// Tells whether the unlock section has nothing to offer. A missing model also counts as true, and
// InitLevelUnlockRewards relies on that when it uses both models unchecked.
bool ClanPrizeInfoSubPanel::ShouldHideUnlocks(const RaidLevelInfo& record) const {
  RaidLevelModel* levels = RaidLevelModel::instance();
  ClanRaidModel* raid = Raid();
  if (!levels || !raid) return true;
  const TierLevelKey next = levels->GetNextLevel(record.TierID, record.LevelID, false);
  const bool finalizing = raid->GetRaidState() == RaidState::Finalization;
  if (finalizing && !raid->WasHighestCompletedRaid) return true;
  // GetNextLevel giving back the same level means there is no further one to unlock.
  if (next == TierLevelKey{record.TierID, record.LevelID}) return true;
  // Outside finalization a next level the clan can already play, or has beaten, is no reward. This
  // check is skipped once the raid finalizes.
  if (!finalizing) {
    const RaidTierLevelState state = raid->GetStateOfTierLevel(next.TierID, next.LevelID);
    if (state == RaidTierLevelState::Available || state == RaidTierLevelState::Beaten) return true;
  }
  return false;
}

ClanPrizeListItem* ClanPrizeInfoSubPanel::InitLevelTimerItem(const RaidLevelInfo& record, DateTime end) {
  GameObject* holder = nextLevelHolder.Get();
  if (!holder) return nullptr;
  ClanPrizeListItem* item = ClanPrizeListItem::Build(holder);
  // The place follows from the number of cards so far: index 0 is on the left at -0.95, index 1 on
  // the right, and index 2 on the left again at -1.85. A card hidden later leaves its place open,
  // as the others do not move.
  const size_t index = timerListItems.size();
  item->transform()->SetLocalPosition(
      {(static_cast<float>(index % prizeColumns) - 0.5f) * (ClanPrizeListItem::kWidth + kRowGap),
       -0.95f - (ClanPrizeListItem::kHeight + kRowGap) * static_cast<float>(index / prizeColumns), 0});
  item->InitLevelItem(record, end);
  timerListItems.push_back(item);
  return item;
}

// The next level comes first and has no deadline. The bonus levels follow, each with the deadline
// its fast completion must meet, and they vanish when it passes.
void ClanPrizeInfoSubPanel::InitLevelUnlockRewards(const RaidLevelInfo& record) {
  if (ShouldHideUnlocks(record)) {
    PanelKit::Show(nextLevelHolder, false);
    return;
  }
  RaidLevelModel* levels = RaidLevelModel::instance();
  ClanRaidModel* raid = Raid();
  const TierLevelKey next = levels->GetNextLevel(record.TierID, record.LevelID, false);
  if (const RaidLevelInfo* nextRecord = levels->GetRaidLevelInfo(next.TierID, next.LevelID, false)) {
    InitLevelTimerItem(*nextRecord, DateTime::MinValue);
  }
  const auto thresholds = ClanPrizeUnlocks::FastCompletionInfos(levels->IsMasterTier(record.TierID));
  for (const ClanPrizeUnlocks::BonusLevel& bonus :
       ClanPrizeUnlocks::BonusLevels(*levels, record.TierID, next, thresholds, raid->ActiveAtUTC)) {
    const RaidLevelInfo* bonusRecord = levels->GetRaidLevelInfo(bonus.level.TierID, bonus.level.LevelID, false);
    if (!bonusRecord) continue;
    if (ClanPrizeListItem* item = InitLevelTimerItem(*bonusRecord, bonus.deadline)) item->SetHideOnExpire(true);
  }
}

// Counts from the clan's own raid tier and level, not from those the page was opened with. With no
// raid data it answers 1, which selects the singular title.
int ClanPrizeInfoSubPanel::GetNumLevelsUnlocked() const {
  RaidLevelModel* levels = RaidLevelModel::instance();
  ClanRaidModel* raid = Raid();
  if (!levels || !raid || !raid->ClanRaidData) return 1;
  const TierLevelKey at{raid->ClanRaidData->Tier, raid->ClanRaidData->Level};
  return ClanPrizeUnlocks::NumLevelsUnlocked(*levels, at,
                                             ClanPrizeUnlocks::FastCompletionInfos(levels->IsMasterTier(at.TierID)),
                                             raid->ActiveAtUTC, raid->FinalizationStartedAtUTC);
}

// Finalization switches the section's title to the completed wording, plural from two levels on
// and with the count filled in. The keys are chosen anew on each call, so the text follows the
// state at the time of the call.
void ClanPrizeInfoSubPanel::UpdateText() {
  if (State() == RaidState::Finalization) {
    const int unlocked = GetNumLevelsUnlocked();
    unlockNextLevelTextKey = unlocked > 1 ? "UNLOCK_NEXT_LEVELS_COMPLETED" : "UNLOCK_NEXT_LEVEL_COMPLETED";
    unlockNextLevelDescTextKey = "UNLOCK_NEXT_LEVEL_COMPLETED_DESC";
    SetText(unlockNextLevelText, "<#A7E400>" + LocalizationModel::GetLocalizedStringFormat(
                                                   unlockNextLevelTextKey, unlocked) + "</color>");
  } else {
    unlockNextLevelTextKey = "UNLOCK_NEXT_LEVEL";
    unlockNextLevelDescTextKey = "UNLOCK_NEXT_LEVEL_DESC";
    SetText(unlockNextLevelText, L(unlockNextLevelTextKey));
  }
  SetText(playerRewardsText, L(playerRewardsTextKey));
  SetText(playerRewardsDescText, L(playerRewardsDescTextKey));
  SetText(unlockNextLevelDescText, L(unlockNextLevelDescTextKey));
}
