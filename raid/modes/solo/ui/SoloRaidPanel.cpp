#include "raid/modes/solo/ui/SoloRaidPanel.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using PanelKit::L;

constexpr const char* kLog = "solo_raid";
constexpr const char* kCollection = "SoloRaidCollection";
constexpr const char* kRewardIcons = "RewardRevealCollection";
constexpr const char* kAvatarIcons = "AvatarCollection";
constexpr platform::Color kTabTint{0.3f, 0.3f, 0.55f, 1};

SoloRaidModel* Model() { return SoloRaidModel::instance(); }

std::string Formatted(const char* id, const std::string& arg) { return ZVTool::Format(L(id), arg); }

void Alert(const char* title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// A name as it was sent: shown inside a no-markup span, whose own end tag it cannot contain.
std::string Verbatim(const std::string& name) {
  std::string out = "<noparse>";
  std::size_t from = 0;
  for (std::size_t at; (at = name.find("</noparse>", from)) != std::string::npos; from = at + 2) {
    out += name.substr(from, at + 2 - from) + "</noparse><noparse>";
  }
  return out + name.substr(from) + "</noparse>";
}

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

platform::Button* TabButton(GameObject* parent, const char* name, platform::Vector3 at, const char* text) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, {1.8f, 0.45f}, kTabTint);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(L(text));
  return go->GetComponent<platform::Button>();
}

// ---- templates ----

GameObject* BuildPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidPanel", parent);
  auto* panel = root->AddComponent<SoloRaidPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.2f, 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->worldText = Label(box, "World", {0, 3.5f, -0.1f}, {4.4f, 0.4f}, 0.24f);
  panel->timerText = Label(box, "Timer", {0, 3.1f, -0.1f}, {4.4f, 0.35f}, 0.16f);
  panel->portalsTab = TabButton(box, "PortalsTab", {-1.0f, 2.6f, -0.1f}, "SOLO_RAID");
  panel->leaderboardTab = TabButton(box, "LeaderboardTab", {1.0f, 2.6f, -0.1f}, "LEADERBOARD");
  panel->infoButton = TabButton(box, "InfoButton", {2.1f, 3.5f, -0.1f}, "HELP");
  panel->listItemsContainer = PanelKit::AddGroup(box, "ListItems", {0, 2.0f, -0.1f});
  GameObject* boardGO = PanelKit::AddGroup(box, "Leaderboard", {0, 2.0f, -0.1f});
  auto* board = boardGO->AddComponent<SoloRaidLeaderboardSubpanel>();
  board->rowsHolder = PanelKit::AddGroup(boardGO, "Rows");
  board->emptyText = Label(boardGO, "Empty", {0, -1.0f, 0}, {4.4f, 0.4f}, 0.18f);
  board->ownTimeText = Label(boardGO, "OwnTime", {0, -5.6f, 0}, {4.4f, 0.5f}, 0.16f);
  board->leaderboardDescriptionText = Label(boardGO, "Description", {0, 0.1f, 0}, {4.4f, 0.3f}, 0.13f);
  board->clanButton = TabButton(boardGO, "ClanButton", {-1.5f, 0.45f, 0}, "CLAN");
  board->worldButton = TabButton(boardGO, "WorldButton", {0, 0.45f, 0}, "WORLD");
  board->allButton = TabButton(boardGO, "AllButton", {1.5f, 0.45f, 0}, "ALL");
  board->rowsHolder.Get()->transform()->SetLocalPosition({0, -0.3f, 0});
  panel->leaderboardSubpanel = board;
  boardGO->SetActive(false);
  return root;
}

GameObject* BuildDowntime(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidDowntimePanel", parent);
  auto* panel = root->AddComponent<SoloRaidDowntimePanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->timerText = Label(panel->panelGO.Get(), "Timer", {0, 0, -0.1f}, {4.4f, 0.6f}, 0.22f);
  return root;
}

GameObject* BuildHelp(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidHelpPanel", parent);
  auto* panel = root->AddComponent<SoloRaidHelpPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.0f, 7.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  platform::Handle<RichTextLabel>* texts[] = {&panel->summaryText, &panel->attemptsText,
                                              &panel->worldsText, &panel->decksText,
                                              &panel->avatarsText};
  const char* names[] = {"Summary", "Attempts", "Worlds", "Decks", "Avatars"};
  for (int i = 0; i < 5; ++i) {
    *texts[i] = Label(box, names[i], {0, 2.6f - 1.25f * static_cast<float>(i), -0.1f},
                      {4.4f, 1.15f}, 0.16f);
  }
  return root;
}

const platform::TemplateRegistration kPanel("Prefabs/SoloRaid/SoloRaidPanel", BuildPanel);
const platform::TemplateRegistration kDowntime("Prefabs/SoloRaid/SoloRaidDowntimePanel", BuildDowntime);
const platform::TemplateRegistration kHelp("Prefabs/SoloRaid/SoloRaidHelpPanel", BuildHelp);

// The model opens the screens through these; they hold for the whole process.
const bool kScreensFilled = [] {
  SoloRaidScreenHooks::Get().openTowerPanel = [] { PanelFactory::CreateSoloRaidPanel(); };
  SoloRaidScreenHooks::Get().openDowntimePanel = [](DateTime at) { PanelFactory::CreateSoloRaidDowntimePanel(at); };
  SoloRaidScreenHooks::Get().openPreviewPanel = [](int worldId, int floorId) {
    SoloRaidModel* model = Model();
    if (model) PanelFactory::CreateSoloRaidPreviewPanel(worldId, floorId, model->GetPortalInfo(floorId));
  };
  return true;
}();

}  // namespace

// ---- portal ----

std::string SoloRaidPortalScript::SpriteName(int variant, SoloRaidPortalState s) {
  return "soloPortal" + std::to_string(variant) + std::string(EnumName(s));
}

void SoloRaidPortalScript::Init(int worldId, int floor, SoloRaidFloorListItem* row) {
  floorId = floor;
  if (const SoloRaidModel* model = Model()) {
    portalVariant = model->GetPortalVariant(worldId);
    difficultyVariant = model->GetDifficultyVariant(worldId);
  }
  SetState(state);
  if (SoloRaidFarmingTimer* timer = farmingTimer.Get(); timer && row) timer->Init(row);
}

void SoloRaidPortalScript::ToggleHighlight(bool shown) {
  PanelKit::Show(highlight, shown);
}

SoloRaidPortalScript* SoloRaidPortalScript::Create(GameObject* parent, platform::Vector3 at,
                                                   int floor) {
  GameObject* go = PanelTemplates::AddButton(parent, "Portal", at, {0.5f, 0.5f}, {1, 1, 1, 1});
  auto* portal = go->AddComponent<SoloRaidPortalScript>();
  portal->floorId = floor;
  portal->button = go->GetComponent<platform::Button>();
  portal->portalSprite = go->GetComponent<platform::Sprite>();
  GameObject* glow = PanelKit::AddGroup(go, "Highlight", {0, 0, 0.02f});
  auto* glowSprite = glow->AddComponent<platform::Sprite>();
  glowSprite->size = {0.8f, 0.8f};
  glowSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  glowSprite->SetSprite(platform::SpriteCollection::Get(kRewardIcons), "glow");
  portal->highlight = glow;
  glow->SetActive(false);
  if (SoloRaidModel::IsFarmingFloor(floor)) {
    // The reset countdown stands over the portal.
    auto* timer = go->AddComponent<SoloRaidFarmingTimer>();
    timer->portal = portal;
    GameObject* countdown = PanelKit::AddGroup(go, "FarmingTimer", {0, 0.34f, -0.02f});
    timer->root = countdown;
    timer->timerText = Label(countdown, "Text", {0, 0, 0}, {1.6f, 0.24f}, 0.11f);
    countdown->SetActive(false);
    portal->farmingTimer = timer;
  }
  return portal;
}

void SoloRaidPortalScript::SetState(SoloRaidPortalState s) {
  state = s;
  if (platform::Sprite* sprite = portalSprite.Get()) {
    if (!sprite->SetSprite(platform::SpriteCollection::Get(kCollection), SpriteName(portalVariant, s))) {
      platform::LogError(kLog, "Missing portal sprite " + SpriteName(portalVariant, s));
    }
  }
}

// ---- rows ----

std::optional<std::vector<SoloRaidRowChoice>> ChooseSoloRaidRows(std::vector<int> floors, int worldVariant,
                                                                  int leftVariants, int rightVariants,
                                                                  std::uint64_t seed) {
  if (leftVariants <= 0 || rightVariants <= 0) {
    platform::LogError(kLog, ZVTool::Format("Solo Raid World {0} is missing {1} list item prefabs.", worldVariant,
                                            leftVariants <= 0 ? "Left" : "Right"));
    return std::nullopt;
  }
  std::sort(floors.begin(), floors.end(), std::greater<int>());
  // The tower's own generator: the same tower picks the same rows, and nothing else's draws
  // move it.
  std::mt19937_64 random(seed);
  auto pick = [&random](int count) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(count));
  };
  std::vector<SoloRaidRowChoice> out;
  for (int f : floors) {
    const bool left = f % 2 != 0;
    out.push_back({f, left ? 0 : 1, pick(left ? leftVariants : rightVariants)});
  }
  out.push_back({SoloRaidModel::FARMING_FLOOR_ID, 1, pick(rightVariants)});
  return out;
}

void SoloRaidFloorListItem::Init(int floor) {
  floorId = floor;
  SoloRaidModel* model = Model();
  if (!model) return;
  const bool farming = SoloRaidModel::IsFarmingFloor(floor);
  const bool playable = model->IsFloorPlayable(floor);
  if (RichTextLabel* n = floorNumberText.Get()) {
    n->SetText(farming ? ZVConst::TEXT_SPRITE_CALENDAR() : std::to_string(floor));
    n->label()->color = playable ? platform::Color::White() : floorNumberDimColor;
  }
  SoloRaidPortalScript* p = portal.Get();
  if (!p) {
    platform::LogError(kLog, "Portal creation failed on floor: " + std::to_string(floor));
    return;
  }
  p->Init(model->WorldId, floor, this);
  connections_.clear();
  if (platform::Button* b = p->button.Get())
    connections_.push_back(b->onClick.Connect([this] { OnPortalTapped(); }));
  const bool completed = farming ? model->HasCompletedFarmingFloor : model->LastCompletedFloor >= floor;
  PanelKit::Show(playableGroup, playable);
  PanelKit::Show(lockedGroup, !playable && (!completed || farming));
  PanelKit::Show(completedGroup, !playable && completed && !farming);
  if (playable) {
    p->SetState(SoloRaidPortalState::Active);
    if (ZVTime::currentTimeUTC() > model->LeaderboardCloseTime) DisablePortal();
  } else {
    p->SetState(!completed || farming ? SoloRaidPortalState::Locked : SoloRaidPortalState::Completed);
  }
  for (auto& item : rewardItems) {
    if (SoloRaidRewardListItem* i = item.Get()) GameObject::Destroy(i->gameObject());
  }
  rewardItems.clear();
  if (const RewardClass* reward = model->GetReward(model->WorldId, floor)) {
    const BonusModel* bonuses = BonusModel::instance();
    const double mult =
        bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::SoloRaidRaidCardMult)) : 1.0;
    const RewardView view = ViewOfReward(*reward, mult, model->BonusXpPool);
    if (view.bonusXpText) PanelKit::SetText(bonusXpText, *view.bonusXpText);
    GameObject* list = rewardList.Get();
    for (std::size_t i = 0; list && i < view.icons.size(); ++i) {
      SoloRaidRewardListItem* item =
          SoloRaidRewardListItem::Create(list, {0.45f * static_cast<float>(i), 0, -0.1f});
      item->Init(view.icons[i].first, view.icons[i].second);
      rewardItems.emplace_back(item);
    }
  }
  if (!model->IsFloorCompleted(floor) &&
      !(ZVTime::currentTimeUTC() > model->LeaderboardCloseTime)) {
    PanelKit::Show(rewardLayout, true);
  } else {
    SetRewardListActive(false, false);
  }
}

SoloRaidFloorListItem::RewardView SoloRaidFloorListItem::ViewOfReward(const RewardClass& reward,
                                                                      double raidCardMult,
                                                                      int bonusXpPool) {
  RewardView view;
  for (std::size_t i = 0; i < reward.RewardTypes.size(); ++i) {
    const RewardID type = reward.RewardTypes[i];
    std::string value = i < reward.RewardValues.size() ? reward.RewardValues[i].value_or("") : "";
    std::int64_t count = 0;
    if (type == RewardID::RaidCard && raidCardMult > 1 &&
        NetFormat::TryParseInteger(value, count, INT32_MIN, INT32_MAX)) {
      // Rounded up, but a product that only misses a whole number by the double's error (10 x
      // 1.1) stays that number.
      const double scaled = static_cast<double>(count) * raidCardMult;
      const double shown = std::ceil(scaled - 1e-9 * std::max(1.0, std::fabs(scaled)));
      value = std::fabs(shown) < 1e15 ? std::to_string(static_cast<long long>(shown))
                                      : ZVDouble(shown).ToString();
    }
    if (type == RewardID::PlayerRaidXP) {
      if (bonusXpPool < 1) continue;
      view.bonusXpText = "<size=85%>" + L("SOLO_RAID_BONUS_XP_POOL") + "</size>\n" +
                         ZVConst::COLORHEX_LEGENDARY + NetFormat::FormatInt(bonusXpPool, "N0") +
                         "</color>" + " XP";
    }
    view.icons.emplace_back(type, value);
  }
  return view;
}

void SoloRaidFloorListItem::DisablePortal() {
  if (SoloRaidPortalScript* p = portal.Get()) p->SetState(SoloRaidPortalState::TimedOut);
}

void SoloRaidFloorListItem::SetRewardListActive(bool isActive, bool isBonusXpGroupActive) {
  PanelKit::Show(rewardLayout, isActive);
  PanelKit::Show(bonusXpGroup, isBonusXpGroupActive);
}

// ---- reward icons ----

SoloRaidRewardListItem* SoloRaidRewardListItem::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "SoloRaidRewardListItem", at);
  auto* item = go->AddComponent<SoloRaidRewardListItem>();
  GameObject* icon = PanelKit::AddGroup(go, "Icon", {0, 0.04f, 0});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->size = {0.32f, 0.32f};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->iconSprite = sprite;
  item->countText = Label(go, "Count", {0, -0.16f, -0.02f}, {0.5f, 0.2f}, 0.11f);
  return item;
}

void SoloRaidRewardListItem::Init(RewardID type, const std::string& value) {
  UpdateIcon(type, value);
  UpdateCount(type, value);
}

void SoloRaidRewardListItem::UpdateIcon(RewardID type, const std::string& value) {
  rewardType = type;
  rewardValue = value;
  platform::Sprite* sprite = iconSprite.Get();
  if (!sprite) return;
  const bool avatar = type == RewardID::Avatar;
  const std::string name = avatar ? value : "icon" + std::string(EnumName(type)) + "Outlined";
  if (!sprite->SetSprite(platform::SpriteCollection::Get(avatar ? kAvatarIcons : kRewardIcons),
                         name)) {
    platform::LogError(kLog, "Missing solo raid reward icon " + name);
  }
}

void SoloRaidRewardListItem::UpdateCount(RewardID type, const std::string& value) {
  PanelKit::SetText(countText, CountText(type, value));
}

std::string SoloRaidRewardListItem::CountText(RewardID type, const std::string& value) {
  ZVDouble amount(1);
  if (type == RewardID::Avatar || !ZVDouble::TryParse(value, amount, false)) amount = ZVDouble(1);
  return "x<cspace=-0.5em> </cspace>" + ZVTool::ShowDoubleInShortString(amount);
}

// ---- farming timer ----

void SoloRaidFarmingTimer::Awake() {
  if (SoloRaidModel* model = Model()) {
    connections_.push_back(model->SoloRaidInfoUpdatedDelegate.Connect([this] { RestartTimer(); }));
  }
}

void SoloRaidFarmingTimer::Init(SoloRaidFloorListItem* row) {
  floorListItem = row;
  RestartTimer();
}

void SoloRaidFarmingTimer::RestartTimer() {
  CancelInvoke("SoloRaidFarmingTimer");
  InvokeRepeating("SoloRaidFarmingTimer", 0, 1, [this] { Tick(); });
}

void SoloRaidFarmingTimer::Tick() {
  const SoloRaidModel* model = Model();
  SoloRaidPortalScript* p = portal.Get();
  if (!model || !p) return;
  const TimeSpan remaining = model->FarmingFloorResetTime - ZVTime::currentTimeUTC();
  if (remaining > TimeSpan() || model->IsInDowntime()) {
    const bool locked = p->state == SoloRaidPortalState::Locked;
    PanelKit::Show(root, locked);
    // Past the reset inside the downtime the count stays at zero rather than running negative.
    if (locked) {
      PanelKit::SetText(
          timerText,
          Formatted("PORTAL_RESETS_IN",
                    ZVTool::ShowTimeSpan(remaining > TimeSpan() ? remaining : TimeSpan())));
    }
    return;
  }
  PanelKit::Show(root, false);
  if (p->state != SoloRaidPortalState::Active) p->SetState(SoloRaidPortalState::Active);
  if (SoloRaidFloorListItem* row = floorListItem.Get())
    row->SetRewardListActive(true, model->BonusXpPool > 0);
  CancelInvoke("SoloRaidFarmingTimer");
}

void SoloRaidFloorListItem::OnPortalTapped() {
  PanelKit::PlayTap();
  SoloRaidModel* model = Model();
  if (!model) return;
  const int f = floorId;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<SoloRaidFloorListItem> self(this);
  auto opened = [f, self](const ServerResponse& r, bool retry) {
    SoloRaidModel* m = Model();
    if (!m) return;
    if (r.IsSuccess) {
      // The entered floor's portal takes the tower's art again.
      if (SoloRaidFloorListItem* row = self.Get(); row && !retry) {
        if (SoloRaidPortalScript* p = row->portal.Get()) p->Init(m->WorldId, f, row);
      }
      m->CreateSoloRaidPreviewPanel(f, true);
    } else if (retry) {
      platform::LogError(kLog, "Failed to retry raid.");
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(r.ErrorCode);
    } else {
      Alert("ERROR", ZVTool::Format(L("ERROR_GENERIC_CODE"), r.ErrorCode));
    }
  };
  if (!model->IsPortalEntered(f)) {
    model->Initiate(f, [blocker, opened](const ServerResponse& r) {
      ScreenBlocker::Remove(blocker);
      opened(r, false);
    });
    return;
  }
  if (SoloRaidModel::CanAttack(model->GetPortalInfo(f))) {
    ScreenBlocker::Remove(blocker);
    model->CreateSoloRaidPreviewPanel(f, true);
    return;
  }
  model->Retry(f, [blocker, opened](const ServerResponse& r) {
    ScreenBlocker::Remove(blocker);
    opened(r, true);
  });
}

// ---- leaderboard ----

std::string SoloRaidLeaderboardSubpanel::RowText(const SoloRaidLeaderboardEntry& e) {
  const std::string time = e.didFastTravel ? L("CLAN_SOLO_RAID_LEADERBOARD_FAST_TRAVEL_DESCRIPTION")
                                           : ZVTool::ShowTimeSpan(e.time);
  return std::to_string(e.rank) + ". " + Verbatim(e.playerName) + "  " + std::to_string(e.world) + " - " +
         std::to_string(e.floor) + "  " + time;
}

void SoloRaidLeaderboardSubpanel::Awake() {
  const std::pair<platform::Handle<platform::Button>*, Board> buttons[] = {
      {&clanButton, Board::Clan}, {&worldButton, Board::World}, {&allButton, Board::All}};
  for (const auto& [handle, board] : buttons) {
    if (platform::Button* b = handle->Get()) {
      connections_.push_back(b->onClick.Connect([this, board = board] {
        PanelKit::PlayTap();
        Select(board);
      }));
    }
  }
}

void SoloRaidLeaderboardSubpanel::Init(const SoloRaidLeaderboardEntries& e) {
  entries = e;
  for (auto* list : {&entries.clanLeaderboard, &entries.worldLeaderboard, &entries.allLeaderboard}) {
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  }
  Select(Board::Clan);
}

void SoloRaidLeaderboardSubpanel::Select(Board board) {
  selected = board;
  const std::vector<SoloRaidLeaderboardEntry>& list = board == Board::Clan    ? entries.clanLeaderboard
                                                      : board == Board::World ? entries.worldLeaderboard
                                                                              : entries.allLeaderboard;
  for (auto& row : rows) {
    if (RichTextLabel* r = row.Get()) GameObject::Destroy(r->gameObject());
  }
  rows.clear();
  GameObject* holder = rowsHolder.Get();
  for (std::size_t i = 0; holder && i < list.size() && i < 12; ++i) {
    RichTextLabel* row = Label(holder, "Row", {0, -0.45f * static_cast<float>(i), 0}, {4.6f, 0.4f}, 0.15f);
    row->SetText(RowText(list[i]));
    rows.emplace_back(row);
  }
  PanelKit::SetText(emptyText, list.empty() ? L("SOLO_RAID_LEADERBOARD_EMPTY") : "");
  const char* kind = board == Board::Clan ? "CLAN" : board == Board::World ? "WORLD" : "ALL";
  PanelKit::SetText(leaderboardDescriptionText, L(std::string("SOLO_RAID_LEADERBOARD_DESC_") + kind));
  UpdateOwnTime();
}

void SoloRaidLeaderboardSubpanel::UpdateOwnTime() {
  const SoloRaidModel* model = Model();
  const TimeSpan t = model ? model->GetCurrentLeaderboardTime() : TimeSpan();
  const std::string label = "<color=#A0A0A0>" + L("SOLO_RAID_LEADERBOARD_TIMER") + "</color>";
  PanelKit::SetText(ownTimeText, label + ":\n" + (t.Ticks() > 0 ? ZVTool::ShowTimeSpan(t) : "--.--.--"));
}

// ---- tower panel ----

void SoloRaidPanel::Init() {
  SetTitle("SOLO_RAID");
  if (const SoloRaidModel* model = Model()) {
    PanelKit::SetText(worldText, L("WORLD") + " " + std::to_string(model->WorldId));
  }
}

void SoloRaidPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = portalsTab.Get()) connections_.push_back(b->onClick.Connect([this] { OnTabChanged(TAB_INDEX_PORTALS); }));
  if (platform::Button* b = leaderboardTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnTabChanged(TAB_INDEX_LEADERBOARD); }));
  }
  if (platform::Button* b = infoButton.Get()) connections_.push_back(b->onClick.Connect([] {
    PanelKit::PlayTap();
    PanelFactory::CreateSoloRaidHelpPanel();
  }));
  BuildRows();
  CancelInvoke("SoloRaidTimer");
  InvokeRepeating("SoloRaidTimer", 0, 1, [this] { TimerUpdate(); });
}

void SoloRaidPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

SoloRaidFloorListItem* SoloRaidPanel::Row(int floorId) const {
  if (floorId == SoloRaidModel::FARMING_FLOOR_ID) return farmingPortalListItem.Get();
  for (const auto& row : listItems) {
    if (SoloRaidFloorListItem* r = row.Get(); r && r->floorId == floorId) return r;
  }
  return nullptr;
}

void SoloRaidPanel::BuildRows() {
  SoloRaidModel* model = Model();
  GameObject* holder = listItemsContainer.Get();
  if (!model || !holder) return;
  std::vector<int> floors;
  for (const auto& [id, layout] : model->FloorLayouts) floors.push_back(id);
  const std::uint64_t seed = static_cast<std::uint64_t>(model->LeaderboardCloseTime.Ticks());
  const auto choices = ChooseSoloRaidRows(floors, model->GetWorldVariant(model->WorldId), kLeftVariants,
                                          kRightVariants, seed);
  if (!choices) return;
  const float n = static_cast<float>(floors.size());
  float y = 0;
  for (const SoloRaidRowChoice& c : *choices) {
    GameObject* go = PanelKit::AddGroup(holder, c.floorId == 0 ? "FarmingRow" : "Row" + std::to_string(c.floorId),
                                        {0, y, c.floorId * 0.001f - n * 0.001f});
    y -= 0.55f;
    auto* row = go->AddComponent<SoloRaidFloorListItem>();
    row->variant = c.variant;
    // The variants differ in which side the portal stands on.
    const float portalX = (c.side == 0 ? -1.6f : 1.6f) * (c.variant == 0 ? 1.0f : 0.8f);
    row->floorNumberText = Label(go, "Number", {-portalX, 0, 0}, {0.6f, 0.4f}, 0.2f);
    GameObject* layout = PanelKit::AddGroup(go, "RewardLayout", {-0.75f, 0.04f, 0});
    row->rewardLayout = layout;
    row->rewardList = PanelKit::AddGroup(layout, "RewardList");
    GameObject* bonusXp = PanelKit::AddGroup(go, "BonusXp", {0.7f, 0, 0});
    row->bonusXpGroup = bonusXp;
    row->bonusXpText = Label(bonusXp, "BonusXpText", {0, 0, 0}, {0.8f, 0.3f}, 0.085f);
    row->playableGroup = PanelKit::AddGroup(go, "Playable");
    row->lockedGroup = PanelKit::AddGroup(go, "Locked");
    row->completedGroup = PanelKit::AddGroup(go, "Completed");
    row->portal = SoloRaidPortalScript::Create(go, {portalX, 0, -0.05f}, c.floorId);
    row->Init(c.floorId);
    if (c.floorId == SoloRaidModel::FARMING_FLOOR_ID) {
      farmingPortalListItem = row;
    } else {
      listItems.emplace_back(row);
    }
  }
}

void SoloRaidPanel::OnTabChanged(int tab) {
  PanelKit::PlayTap();
  activeTab = tab;
  PanelKit::Show(listItemsContainer, tab == TAB_INDEX_PORTALS);
  SoloRaidLeaderboardSubpanel* board = leaderboardSubpanel.Get();
  if (board) board->gameObject()->SetActive(tab == TAB_INDEX_LEADERBOARD);
  if (tab != TAB_INDEX_LEADERBOARD) return;
  SoloRaidModel* model = Model();
  if (!model) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<SoloRaidPanel> self(this);
  model->GetSoloRaidLeaderboards([self, blocker](const std::optional<SoloRaidLeaderboardEntries>& entries) {
    ScreenBlocker::Remove(blocker);
    SoloRaidPanel* panel = self.Get();
    if (!panel) return;
    if (entries) {
      if (SoloRaidLeaderboardSubpanel* b = panel->leaderboardSubpanel.Get()) b->Init(*entries);
    } else {
      panel->OnTabChanged(TAB_INDEX_PORTALS);
    }
  });
}

void SoloRaidPanel::TimerUpdate() {
  SoloRaidModel* model = Model();
  if (!model) return;
  const DateTime now = ZVTime::currentTimeUTC();
  if (model->LeaderboardCloseTime - now > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_TIME_UNTIL_LEADERBOARD_CLOSE",
                                           ZVTool::ShowTimeSpan(model->LeaderboardCloseTime - now)));
  } else if (model->UniverseCloseTime - now > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_TIME_UNTIL_TOWER_CLOSE",
                                           ZVTool::ShowTimeSpan(model->UniverseCloseTime - now)));
    if (SoloRaidFloorListItem* next = Row(model->LastCompletedFloor + 1)) next->DisablePortal();
    if (SoloRaidFloorListItem* farm = farmingPortalListItem.Get()) farm->DisablePortal();
    for (const auto& row : listItems) {
      if (SoloRaidFloorListItem* r = row.Get()) r->SetRewardListActive(false, false);
    }
    if (SoloRaidFloorListItem* farm = farmingPortalListItem.Get())
      farm->SetRewardListActive(false, false);
  } else {
    CancelInvoke("SoloRaidTimer");
    Alert("SOLO_RAID_TOWER_ENDED_TITLE", "SOLO_RAID_TOWER_ENDED_DESC");
    model->InvalidateCurrentCache();
    PerformClose();
  }
  if (SoloRaidLeaderboardSubpanel* board = leaderboardSubpanel.Get(); board && activeTab == TAB_INDEX_LEADERBOARD) {
    board->UpdateOwnTime();
  }
}

// ---- downtime and help ----

void SoloRaidDowntimePanel::Init(DateTime start) {
  nextStart = start;
  SetTitle("SOLO_RAID");
  CancelInvoke("SoloRaidDowntime");
  InvokeRepeating("SoloRaidDowntime", 0, 1, [this] { Tick(); });
}

void SoloRaidDowntimePanel::Tick() {
  const TimeSpan left = nextStart - ZVTime::currentTimeUTC();
  if (left > TimeSpan()) {
    PanelKit::SetText(timerText, Formatted("SOLO_RAID_NEXT_TOWER_STARTS_IN", ZVTool::ShowTimeSpan(left)));
    return;
  }
  CancelInvoke("SoloRaidDowntime");
  SoloRaidModel* model = Model();
  if (!model) return;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<SoloRaidDowntimePanel> self(this);
  model->UpdateFromServer(
      [self, blocker](bool success, const std::string&) {
        ScreenBlocker::Remove(blocker);
        if (SoloRaidModel* m = Model(); m && success) {
          m->CreateSoloRaidPanel(true);
        } else {
          Alert("SOLO_RAID_NEW_TOWER_TITLE", "SOLO_RAID_NEW_TOWER_DESC");
        }
        if (SoloRaidDowntimePanel* panel = self.Get()) panel->PerformClose();
      },
      false);
}

void SoloRaidHelpPanel::Start() {
  PanelScript::Start();
  language_ = SettingsText::ConnectLanguageChanged([this](Language) { Fill(); });
  Fill();
}

void SoloRaidHelpPanel::OnDestroy() {
  language_.Disconnect();
  PanelScript::OnDestroy();
}

std::string SoloRaidHelpPanel::Section(const std::string& title, const std::string& description) {
  return ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>", title, ZVConst::COLORHEX_GRAYTEXT,
                        description);
}

void SoloRaidHelpPanel::Fill() {
  SetTitle("HELP");
  const std::pair<platform::Handle<RichTextLabel>*, const char*> texts[] = {
      {&summaryText, "SUMMARY"},
      {&attemptsText, "ATTEMPTS"},
      {&worldsText, "WORLDS"},
      {&decksText, "DECKS"},
      {&avatarsText, "AVATAR"}};
  for (const auto& [text, part] : texts) {
    const std::string stem = std::string("SOLO_RAID_HELP_") + part;
    PanelKit::SetText(*text, Section(L(stem + "_TITLE"), L(stem + "_DESC")));
  }
}

// ---- factories ----

SoloRaidPanel* PanelFactory::CreateSoloRaidPanel() {
  return Open<SoloRaidPanel>({.path = "Prefabs/SoloRaid/SoloRaidPanel", .title = "SOLO_RAID"},
                             [](SoloRaidPanel& panel) { panel.Init(); });
}

SoloRaidDowntimePanel* PanelFactory::CreateSoloRaidDowntimePanel(DateTime nextStart) {
  return Open<SoloRaidDowntimePanel>({.path = "Prefabs/SoloRaid/SoloRaidDowntimePanel", .title = "SOLO_RAID"},
                                     [nextStart](SoloRaidDowntimePanel& panel) { panel.Init(nextStart); });
}

SoloRaidHelpPanel* PanelFactory::CreateSoloRaidHelpPanel() {
  return Open<SoloRaidHelpPanel>({.path = "Prefabs/SoloRaid/SoloRaidHelpPanel", .title = "HELP"});
}
