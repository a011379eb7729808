/*
 * Builds the solo raid floor preview in code and fills it, together with its info tab, attack
 * slots and world complete screen. Opening it runs the registered builder and then Init, which
 * sorts the floor into one of three states (lord alive with attacks left, alive without, lord
 * dead) and starts a one second countdown. The buttons lead to the deck selector, to the next
 * floor by way of the server, or to a plain close. Callbacks that wait on the model, the server or
 * a tween hold handles, because the panel may be gone when they run.
 */
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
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
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using PanelKit::L;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};
constexpr float kLordViewScale = 0.3f;
constexpr const char* kCardCollection = "RaidCardCollection";

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

// An empty text is allowed: the exit button is made without a caption and Init gives it one later,
// since the wording depends on the floor.
platform::Button* Button(GameObject* parent, const char* name, platform::Vector3 at, const std::string& text) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, {2.0f, 0.5f}, kButtonTint);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(text);
  return go->GetComponent<platform::Button>();
}

GameObject* Build(GameObject* parent) {
  // Awake connects just the buttons whose handles are already set, and the component is added
  // before any button exists. Awake therefore has to wait until this function has filled the
  // handles, or the buttons would do nothing.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidPreviewPanel", parent);
  auto* panel = root->AddComponent<SoloRaidPreviewPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.2f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* frame = panel->panelGO.Get();
  // The help and information buttons in the corner across from the close button, clear of the
  // title: they sat on its line and the help reached under the close button.
  for (auto [button, name, glyph, x] : {std::tuple{&panel->infoButton, "InfoButton", "?", -2.25f},
                                        std::tuple{&panel->infoTabButton, "InfoTab", "i", -1.65f}}) {
    // The two buttons are 0.5 wide with their middles 0.6 apart, which leaves a gap of 0.1 between
    // them.
    GameObject* go = PanelTemplates::AddButton(frame, name, {x, 3.65f, -0.1f}, {0.5f, 0.5f}, kButtonTint);
    if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(glyph);
    *button = go->GetComponent<platform::Button>();
  }
  // ShowInfoTab hides this group as a whole. The info tab and the world complete screen hang from
  // the frame instead, so they can show while the main content is off.
  GameObject* box = PanelKit::AddGroup(frame, "MainContent");
  panel->mainContent = box;
  panel->infoSubpanel = SoloRaidInfoSubpanel::Build(frame, {0, 3.1f, -0.1f});
  panel->infoSubpanel.Get()->gameObject()->SetActive(false);
  GameObject* active = PanelKit::AddGroup(box, "ActiveContent", {0, 2.9f, -0.1f});
  panel->activeContentGroup = active;
  panel->healthText = Label(active, "Health", {0, 0, 0}, {4.4f, 0.4f}, 0.18f);
  panel->healthBar = GorakLordPreviewHealthBar::Build(active, {0, -0.4f, 0});
  panel->raidEnemyPreview = GorakLordView::Create(
      PanelKit::AddGroup(active, "RaidEnemy", {0, -1.75f, 0}), kLordViewScale);
  GameObject* bars = PanelTemplates::AddButton(active, "HealthBarsButton", {1.95f, -1.0f, -0.05f},
                                               {0.7f, 0.4f}, kButtonTint);
  if (auto* t = bars->GetComponentInChildren<RichTextLabel>()) t->SetText(L("HP"));
  panel->healthBarsButton = bars->GetComponent<platform::Button>();
  GameObject* completed = PanelKit::AddGroup(box, "CompletedContent", {0, 2.6f, -0.1f});
  panel->completedContentGroup = completed;
  panel->raidCompletedText = Label(completed, "Completed", {0, 0, 0}, {4.4f, 0.8f}, 0.2f);
  // Each attack slot gets its number of cards here, once, with at least one even if the server's
  // value is zero. Cards used beyond that number have no place to be shown.
  const int cards = std::max(1, ServerVarsModel::maxDeckSlots);
  // The slots step down by 0.68 (the first at -0.05, the second at -0.73) and their plates are 0.6
  // high, so 0.08 stays free between them.
  for (int i = 0; i < SoloRaidPreviewPanel::kAttackSlots; ++i) {
    panel->attackHistoryDisplays.emplace_back(SoloRaidAttackHistoryDisplay::Build(
        box, {0, -0.05f - 0.68f * static_cast<float>(i), -0.1f}, cards));
  }
  // The three bottom groups share one position and rely on Init to show just one of them.
  GameObject* bottomActive = PanelKit::AddGroup(box, "ActiveBottom", {0, -2.3f, -0.1f});
  panel->activeBottomGroup = bottomActive;
  panel->attacksRemainingText =
      Label(bottomActive, "AttacksRemaining", {0, 0.4f, 0}, {4.4f, 0.3f}, 0.15f);
  panel->timerText = Label(bottomActive, "Timer", {0, 0.1f, 0}, {4.4f, 0.3f}, 0.13f);
  // The action stands beside the frame's cancel button on the bottom row, where it sat on it.
  constexpr platform::Vector3 kBesideCancel{1.2f, -1.1f, 0};
  panel->attackButton = Button(bottomActive, "AttackButton", kBesideCancel, L("ATTACK"));
  GameObject* bottomDone = PanelKit::AddGroup(box, "CompletedBottom", {0, -2.3f, -0.1f});
  panel->completedBottomGroup = bottomDone;
  // The exit and next portal buttons lie on the same spot; Init switches one on and the other off
  // once the lord is dead.
  panel->exitButton = Button(bottomDone, "ExitButton", kBesideCancel, "");
  panel->nextPortalButton =
      Button(bottomDone, "NextPortalButton", kBesideCancel, L("SOLO_RAID_NEXT_PORTAL"));
  GameObject* bottomFailed = PanelKit::AddGroup(box, "DefeatedBottom", {0, -2.3f, -0.1f});
  panel->defeatedBottomGroup = bottomFailed;
  panel->failureText = Label(bottomFailed, "Failure", {0, 0.25f, 0}, {4.4f, 0.5f}, 0.15f);
  panel->failureButton =
      Button(bottomFailed, "FailureButton", kBesideCancel, L("SOLO_RAID_PREVIEW_BACK"));
  GameObject* victory = SoloRaidVictoryScript::Build(frame, {0, 0, -0.6f});
  panel->victoryDisplay = victory->GetComponent<SoloRaidVictoryScript>();
  victory->SetActive(false);
  return root;
}

// Registers the builder during static initialisation. The path must stay equal to the one
// CreateSoloRaidPreviewPanel opens.
const platform::TemplateRegistration kTemplate("Prefabs/SoloRaid/SoloRaidPreviewPanel", Build);

// The reward of a world's daily floor, or null without a model. Callers treat null as a world that
// has no such reward, which is how the step past the last world is handled.
const RewardClass* FarmingReward(int world) {
  const SoloRaidModel* model = SoloRaidModel::instance();
  return model ? model->GetReward(world, SoloRaidModel::FARMING_FLOOR_ID) : nullptr;
}

}  // namespace

void SoloRaidPreviewPanel::Awake() {
  PanelScript::Awake();
  // A button that was not built is skipped. Every connection is kept in connections_, because the
  // handlers capture this and must be dropped in OnDestroy.
  auto on = [this](const platform::Handle<platform::Button>& handle, std::function<void()> f) {
    if (platform::Button* b = handle.Get()) connections_.push_back(b->onClick.Connect(std::move(f)));
  };
  on(attackButton, [this] { OnAttack(); });
  // This button closes the panel whichever caption Init gave it, the next world one included.
  on(exitButton, [this] { PerformClose(); });
  on(failureButton, [this] { PerformClose(); });
  on(nextPortalButton, [this] { OnNextPortal(); });
  on(infoButton, [] {
    PanelKit::PlayTap();
    PanelFactory::CreateSoloRaidHelpPanel();
  });
  on(healthBarsButton, [this] { OnHealthBarsButton(); });
  on(infoTabButton, [this] {
    PanelKit::PlayTap();
    ShowInfoTab(!IsInfoTabShown());
  });
}

void SoloRaidPreviewPanel::OnDestroy() {
  connections_.clear();
  // This handler captures this as well but listens to the panel model, which does not end with the
  // preview, so it has to be cut separately.
  selectorGone_.Disconnect();
  // The view lets go of the lord before the lord goes.
  if (GorakLordView* view = raidEnemyPreview.Get())
    view->SetGorakLord(nullptr, GorakLordView::Bars::None);
  shownLord_.reset();
  PanelScript::OnDestroy();
}

// Puts the panel into the state that info describes and keeps a copy of info for OnAttack. Without
// a model it stops after the title: no group is switched and no countdown starts.
void SoloRaidPreviewPanel::Init(int world, int floor, const SoloRaidPortalInfo& info) {
  worldId = world;
  floorId = floor;
  portalInfo = info;
  SetTitle("SOLO_RAID");
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  isGorakAlive = info.IsAlive();
  // CurrentAttempt counts the attacks already made: 2 of 3 leaves one, 3 of 3 leaves none and
  // leads to the defeated group if the lord still lives.
  hasAttacks = info.CurrentAttempt < info.MaxAttacks;
  const bool farming = SoloRaidModel::IsFarmingFloor(floor);
  PanelKit::Show(activeContentGroup, isGorakAlive);
  PanelKit::Show(completedContentGroup, !isGorakAlive);
  if (isGorakAlive) {
    // Both pointers are followed unchecked, so IsAlive may be true only for a portal that has a
    // raid with a current lord.
    const GorakLordInfo& lord = *info.Raid->CurrentGorakLord;
    PanelKit::SetText(healthText, ZVTool::ShowDoubleInShortString(lord.CurrentHP()) + " / " +
                                      ZVTool::ShowDoubleInShortString(lord.TotalHP));
    if (GorakLordPreviewHealthBar* bar = healthBar.Get()) bar->Init(lord);
    if (GorakLordView* view = raidEnemyPreview.Get()) {
      // The view takes a pointer while info belongs to the caller, so the panel owns a copy that
      // lives on after this call.
      shownLord_ = std::make_unique<GorakLordInfo>(lord);
      view->SetGorakLord(shownLord_.get(), GorakLordView::Bars::Standing);
    }
  } else {
    const std::string top = farming ? L("SOLO_RAID_PREVIEW_VICTORY_TOP_FARMING")
                                    : ZVTool::Format(L("SOLO_RAID_PREVIEW_VICTORY_TOP"),
                                                     ZVTool::Format("{0} - {1}", world, floor));
    PanelKit::SetText(raidCompletedText, std::string(ZVConst::COLORHEX_WHITE) + top + "</color>\n" +
                                             L("SOLO_RAID_PREVIEW_VICTORY_BOTTOM"));
  }
  // Slots are numbered from 1. A slot beyond the recorded attacks gets null and shows just its
  // name; with one attack recorded, slot 1 shows its damage and cards and slot 2 reads as not yet
  // used.
  for (std::size_t i = 0; i < attackHistoryDisplays.size(); ++i) {
    const SoloRaidAttackHistory* h = i < info.AttackHistories.size() ? &info.AttackHistories[i] : nullptr;
    if (SoloRaidAttackHistoryDisplay* slot = attackHistoryDisplays[i].Get())
      slot->Init(static_cast<int>(i) + 1, h);
  }
  if (SoloRaidInfoSubpanel* tab = infoSubpanel.Get()) {
    // The tab is switched on while it is filled and then put back as it was, so running Init again
    // neither opens a closed tab nor closes an open one.
    const bool shown = tab->gameObject()->activeSelf();
    tab->gameObject()->SetActive(true);
    tab->Init(world, floor, info);
    tab->gameObject()->SetActive(shown);
  }
  // Exactly one of these three conditions holds for any pair of isGorakAlive and hasAttacks, so
  // the bottom row is never empty or doubled.
  PanelKit::Show(completedBottomGroup, !isGorakAlive);
  PanelKit::Show(activeBottomGroup, isGorakAlive && hasAttacks);
  PanelKit::Show(defeatedBottomGroup, isGorakAlive && !hasAttacks);
  if (!isGorakAlive) {
    // The exit button stands in for the next portal button on the daily floor and once the tower
    // is done. With MaxWorldId 5, finishing the tower of world 2 offers the next world, while
    // finishing world 5 offers the way back, as the daily floor does.
    const bool lastWorld = model->IsFloorCompleted(floor) && model->WorldId == model->MaxWorldId;
    const bool exitShown = farming || model->IsSoloRaidCompleted();
    if (platform::Button* b = exitButton.Get()) {
      b->gameObject()->SetActive(exitShown);
      if (auto* t = b->gameObject()->GetComponentInChildren<RichTextLabel>())
        t->SetText(L(farming || lastWorld ? "SOLO_RAID_PREVIEW_BACK" : "SOLO_RAID_NEXT_WORLD"));
    }
    if (platform::Button* b = nextPortalButton.Get()) b->gameObject()->SetActive(!exitShown);
  } else if (hasAttacks) {
    // At least 1 here, since this branch needs an attack left. With 3 attacks and 2 made the text
    // takes the singular form with "1/3".
    const int left = info.MaxAttacks - info.CurrentAttempt;
    PanelKit::SetText(attacksRemainingText,
                      ZVTool::Format(L(left == 1 ? "RAID_ATTACK_REMAINING" : "RAID_ATTACKS_REMAINING"),
                                     ZVTool::Format("{0}/{1}", left, info.MaxAttacks)));
    if (platform::Button* b = attackButton.Get()) {
      // Attacks can be left while the model still refuses one, so the button stays in view but is
      // disabled rather than hidden.
      const bool can = SoloRaidModel::CanAttack(info);
      b->interactable = can;
      // Faded while no attack can be made.
      const float alpha = can ? 1.0f : 0.2f;
      if (auto* face = b->gameObject()->GetComponent<platform::Sprite>()) face->color.a = alpha;
      if (auto* text = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
        text->label()->color = {1, 1, 1, alpha};
      }
    }
  } else {
    PanelKit::SetText(failureText, farming ? L("SOLO_RAID_PREVIEW_FAILURE_FARMING")
                                           : ZVTool::Format(L("SOLO_RAID_PREVIEW_FAILURE"), floor));
  }
  // Stopping the old countdown first keeps a second Init from leaving two running. The new one
  // starts with no delay, so the time is not blank for the first second.
  CancelInvoke("SoloRaidPreviewTimer");
  InvokeRepeating("SoloRaidPreviewTimer", 0, 1, [this] { TimerUpdate(); });
  // Read before the reward animations start and carried into the callback, so the decision rests
  // on the tower as it stood when the panel was filled. The daily floor never leads to the world
  // complete screen, even in a finished tower.
  const bool towerDone = model->IsSoloRaidCompleted();
  platform::Handle<SoloRaidPreviewPanel> self(this);
  model->DisplayPendingRewardAnimations([self, towerDone, farming] {
    SoloRaidPreviewPanel* panel = self.Get();
    if (panel && towerDone && !farming) panel->ShowVictory();
  });
}

void SoloRaidPreviewPanel::ShowVictory() {
  SoloRaidVictoryScript* victory = victoryDisplay.Get();
  if (!victory) return;
  victory->completedWorld = worldId;
  // The world has to be set before PlayAnimation, which asks for the next world's rewards to
  // decide how many rows to move and how high their background is.
  victory->Init(worldId);
  victory->gameObject()->SetActive(true);
  victory->PlayAnimation();
}

void SoloRaidPreviewPanel::OnHealthBarsButton() {
  PanelKit::PlayTap();
  GorakLordView* view = raidEnemyPreview.Get();
  if (RaidEnemyScript* script = view ? view->raidEnemyScript.Get() : nullptr)
    script->ToggleHealthBars(false);
}

void SoloRaidPreviewPanel::TimerUpdate() {
  const SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  // The daily floor ends at its own reset, the tower floors when the leaderboard closes.
  const DateTime end = SoloRaidModel::IsFarmingFloor(floorId) ? model->FarmingFloorResetTime : model->LeaderboardCloseTime;
  const TimeSpan left = end - ZVTime::currentTimeUTC();
  // A remaining time of exactly zero counts as over. The countdown is stopped before closing so
  // that no further tick can raise the alert a second time.
  if (!(left > TimeSpan())) {
    CancelInvoke("SoloRaidPreviewTimer");
    PerformClose();
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("SOLO_RAID_PREVIEW_CLOSED_TITLE", "SOLO_RAID_PREVIEW_CLOSED_DESC");
    return;
  }
  // The closing check above applies to a beaten floor too; just the countdown text is limited to a
  // living lord.
  if (isGorakAlive) PanelKit::SetText(timerText, ZVTool::Format(L("ENDS_IN"), ZVTool::ShowTimeSpan(left)));
}

void SoloRaidPreviewPanel::ShowInfoTab(bool shown) {
  if (SoloRaidInfoSubpanel* tab = infoSubpanel.Get()) tab->gameObject()->SetActive(shown);
  PanelKit::Show(mainContent, !shown);
}

// Reads the tab's own switch, which the info button uses to turn the tab over on each press. A
// missing tab counts as not shown.
bool SoloRaidPreviewPanel::IsInfoTabShown() const {
  const SoloRaidInfoSubpanel* tab = infoSubpanel.Get();
  return tab && tab->gameObject()->activeSelf();
}

void SoloRaidPreviewPanel::OnAttack() {
  PanelKit::PlayTap();
  SoloRaidDeckSelectorPanel* selector = PanelFactory::CreateSoloRaidDeckSelectorPanel(floorId, portalInfo.DeckList);
  PanelModel* panels = PanelModel::instance();
  // Checked before the preview hides itself: with no selector, or no model to report its removal,
  // nothing would bring the preview back.
  if (!selector || !panels) return;
  // The selector takes the preview's place until it goes: left standing under it, the preview's
  // close button showed under the selector's dark screen, where no press reaches it.
  gameObject()->SetActive(false);
  platform::Handle<SoloRaidDeckSelectorPanel> shown(selector);
  selectorGone_ = panels->PanelRemovedDelegate.Connect([this, shown](PanelScript* removed) {
    // The delegate reports the removal of other panels too. Those are ignored while the selector
    // still exists; if its handle is already empty, any removal counts as the sign that it has
    // gone.
    if (removed != shown.Get() && shown.Get()) return;
    selectorGone_.Disconnect();
    // A preview that was itself marked for destruction while the selector was up must not be shown
    // again.
    if (!markForDestroy) gameObject()->SetActive(true);
  });
}

void SoloRaidPreviewPanel::OnNextPortal() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  // Stays -1 when no floor can be played, in which case the panel just closes. Otherwise the first
  // playable floor in the order of FloorLayouts is taken.
  int next = -1;
  for (const auto& [id, layout] : model->FloorLayouts) {
    if (model->IsFloorPlayable(id)) {
      next = id;
      break;
    }
  }
  if (next < 0) {
    PerformClose();
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  // This preview stays until the answer, then gives way to the next floor's.
  platform::Handle<SoloRaidPreviewPanel> self(this);
  // The blocker goes first, whatever the answer and whether or not the preview still exists, or
  // the screen would stay blocked. The preview closes on failure as well, and the error panel then
  // stands alone. The models are fetched anew because the answer comes later.
  model->Initiate(next, [blocker, self](const ServerResponse& r) {
    ScreenBlocker::Remove(blocker);
    if (SoloRaidPreviewPanel* panel = self.Get()) panel->PerformClose();
    if (SoloRaidModel* m = SoloRaidModel::instance(); m && r.IsSuccess) {
      m->CreateSoloRaidPreviewPanel(true);
    } else if (PanelModel* panels = PanelModel::instance(); panels && !r.IsSuccess) {
      panels->CreateGenericErrorPanel(r.ErrorCode);
    }
  });
}

SoloRaidPreviewPanel* PanelFactory::CreateSoloRaidPreviewPanel(int worldId, int floorId, const SoloRaidPortalInfo& info) {
  // The lambda refers to the arguments by reference, so it relies on Open running it before this
  // function returns.
  return Open<SoloRaidPreviewPanel>({.path = "Prefabs/SoloRaid/SoloRaidPreviewPanel", .title = "SOLO_RAID"},
                                    [&](SoloRaidPreviewPanel& panel) { panel.Init(worldId, floorId, info); });
}

// ---- info tab ----

namespace {

constexpr float kInfoWidth = 5.0f;
constexpr float kInfoHeight = 6.3f;

// A reward row made by its own builder, moved onto its holder's layer and drawn with the panel.
void OnPanelLayer(GameObject* root, int layer) {
  if (!root) return;
  root->SetLayer(layer);
  // The walk goes through the whole tree, children before their parent, and DrawWithPanel is
  // applied to each object on the way.
  for (platform::Transform* child : root->transform()->children())
    OnPanelLayer(child->gameObject(), layer);
  PanelTemplates::DrawWithPanel(root);
}

}  // namespace

// Turns the parallel reward lists into the entries worth an icon, in their original order. Titles
// and avatars the player already has are left out, and raid XP appears only while the bonus pool
// holds something; other kinds pass unfiltered.
std::vector<SoloRaidInfoSubpanel::ShownReward> SoloRaidInfoSubpanel::ShownRewards(
    const RewardClass& rewards, int bonusXpPool) {
  const RewardListHooks& hooks = RewardListHooks::Get();
  std::vector<ShownReward> out;
  for (std::size_t i = 0; i < rewards.RewardTypes.size(); ++i) {
    ShownReward entry;
    entry.type = rewards.RewardTypes[i];
    // The value and item lists may be shorter than the type list or hold gaps; both read as an
    // empty string. With three types and two values, the third entry has an empty value.
    entry.value = i < rewards.RewardValues.size() ? rewards.RewardValues[i].value_or("") : "";
    entry.itemId = i < rewards.RewardItemIDs.size() ? rewards.RewardItemIDs[i].value_or("") : "";
    if (entry.type == RewardID::Title) {
      std::int64_t title = 0;
      // The checks run in this order so that ownership is asked only for a number that was read
      // and is not zero. An empty value fails to parse and drops the title.
      if (!NetFormat::TryParseInteger(entry.value, title, INT32_MIN, INT32_MAX) || title == 0 ||
          hooks.isTitleOwned(static_cast<int>(title))) {
        continue;
      }
    } else if (entry.type == RewardID::PlayerRaidXP) {
      // A pool of 0 drops the entry; from 1 up it stays and is flagged, and Init then colours its
      // count and adds the bonus label.
      if (bonusXpPool < 1) continue;
      entry.bonusXp = true;
    } else if (entry.type == RewardID::Avatar) {
      if (!hooks.isAvatar(entry.value)) {
        platform::LogError("solo_raid", "Unknown avatar in a floor's rewards: " + entry.value);
        continue;
      }
      if (hooks.isAvatarUnlocked(entry.value)) continue;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

SoloRaidInfoSubpanel* SoloRaidInfoSubpanel::Build(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelKit::AddGroup(parent, "SoloRaidInfoSubpanel", at);
  auto* tab = root->AddComponent<SoloRaidInfoSubpanel>();
  // Set down by half its height, 3.15, which brings the top edge of a list placed by its middle
  // level with the root. The sections inside count their depth from there.
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      root, "ScrollCanvas", {0, -kInfoHeight / 2, 0}, {kInfoWidth, kInfoHeight});
  list.contentRect->sizeDelta = {kInfoWidth, kInfoHeight};
  GameObject* go = list.content;
  tab->content = go;
  tab->portalHolder = PanelKit::AddGroup(go, "PortalHolder", {-1.8f, -0.45f, -0.05f});
  tab->portalText = Label(go, "PortalText", {0.6f, -0.45f, -0.05f}, {3.4f, 0.4f}, 0.2f);
  tab->areaEffectsContainer = PanelKit::AddGroup(go, "AreaEffects", {0, -1.05f, 0});
  // From this text down the positions are provisional, apart from the area effects container
  // above: Init moves the lord, reward and inbox parts once it knows how much room the content
  // takes.
  tab->gorakLordsText = Label(go, "GorakLordsText", {0, -1.2f, -0.05f}, {4.6f, 0.34f}, 0.18f);
  tab->gorakLordListItemsContainer = PanelKit::AddGroup(go, "GorakLords", {0, -1.5f, 0});
  tab->rewardsText = Label(go, "RewardsText", {0, -4.2f, -0.05f}, {4.6f, 0.34f}, 0.18f);
  tab->rewardsContainer = PanelKit::AddGroup(go, "Rewards", {0, -4.8f, -0.05f});
  tab->infoTabInboxInstructionText =
      Label(go, "InboxInstruction", {0, -5.6f, -0.05f}, {4.6f, 0.3f}, 0.14f);
  return tab;
}

void SoloRaidInfoSubpanel::Init(int world, int floor, const SoloRaidPortalInfo& info) {
  // The tab is filled once. A later call returns here, so the portal, the bonus rows, the lord's
  // card and the rewards are not added a second time.
  if (didInit) return;
  worldId = world;
  floorId = floor;
  if (GameObject* holder = portalHolder.Get()) {
    if (SoloRaidPortalScript* p =
            SoloRaidPortalScript::TryCreate(world, floor, holder, {0, 0, 0})) {
      p->Init(world, floor);
      // The portal is a picture of the floor here, so it is set to Active without looking at the
      // real state in info.
      p->SetState(SoloRaidPortalState::Active);
      p->ToggleHighlight(true);
      portal = p;
    } else {
      platform::LogError("solo_raid", "Portal creation failed on floor: " + std::to_string(floor));
    }
  }
  // The running depth of the column, growing downwards. It starts where Build put the area
  // effects, at 1.05, and place turns it into a negative height.
  float y = 1.05f;
  if (info.Raid) {
    if (GameObject* holder = areaEffectsContainer.Get()) {
      for (const RaidBonusInfo& bonus : info.Raid->RaidAreaBonuses) {
        RaidBonusListItem* row = RaidBonusListItem::Build(holder, kInfoWidth - 0.2f);
        // The size is taken before the row is added, so the first row lies at 0 and the second at
        // -0.46.
        row->transform()->SetLocalPosition(
            {0, -0.46f * static_cast<float>(areaEffects.size()), -0.1f});
        row->SetBonus(bonus, true);
        areaEffects.emplace_back(row);
      }
      y += 0.46f * static_cast<float>(areaEffects.size());
    }
    if (GameObject* holder = gorakLordListItemsContainer.Get();
        holder && info.Raid->CurrentGorakLord) {
      GorakLordListItem* card = GorakLordListItem::Build(holder);
      card->transform()->SetLocalPosition({0, 0, -0.1f});
      card->Init(*info.Raid->CurrentGorakLord, true);
      gorakLordListItem = card;
    }
  }
  // The sections follow each other down the column.
  auto place = [](const auto& handle, float at) {
    if (auto* part = handle.Get()) {
      platform::Vector3 p = part->transform()->localPosition();
      p.y = -at;
      part->transform()->SetLocalPosition(p);
    }
  };
  place(gorakLordsText, y + 0.2f);
  place(gorakLordListItemsContainer, y + 0.45f);
  const GorakLordListItem* card = gorakLordListItem.Get();
  // Without a card the lord section still takes 0.65. Two area effects bring y to 1.97, so with no
  // card it is 2.62 here and the rewards heading lands at -2.82.
  y += 0.55f + (card ? card->Height() : 0) + 0.1f;
  place(rewardsText, y + 0.2f);
  y += 0.45f;
  // No rewards gives an empty list, and no model counts as an empty bonus pool, which leaves the
  // raid XP entry out.
  const std::vector<ShownReward> shown =
      info.Rewards
          ? ShownRewards(*info.Rewards,
                         SoloRaidModel::instance() ? SoloRaidModel::instance()->BonusXpPool : 0)
          : std::vector<ShownReward>();
  place(rewardsContainer, y + 0.45f);
  if (GameObject* holder = rewardsContainer.Get()) {
    constexpr int kPerRow = 4;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Four to a row, at x -1.8, -0.6, 0.6 and 1.8. The sixth reward (i = 5) is second in the
      // second row: x -0.6, 1.2 down.
      const float x = -1.8f + 1.2f * static_cast<float>(i % kPerRow);
      const float down = 1.2f * static_cast<float>(i / kPerRow);
      RewardListItem* item = RewardListItem::Create(holder, {x, -down, 0});
      item->avatarCollection = "ProfileCollection";
      item->raidCardIconCollection = "RaidCardCollection";
      item->Init(shown[i].type, shown[i].value, shown[i].itemId, true,
                 RewardListItem::IconType::Default, false, 0);
      if (shown[i].bonusXp) {
        item->SetRewardCountColor(
            platform::Color::FromHex("#FDCA2F").value_or(platform::Color::White()));
        item->AppendRewardCountText("(" + L("SOLO_RAID_BONUS_XP") + ")");
      }
      // Runs after the item is filled, because it reaches just those children that exist at that
      // moment.
      OnPanelLayer(item->gameObject(), holder->layer());
      rewardItems.emplace_back(item);
    }
    // Rounds up to whole rows: 5 rewards give (5 + 3) / 4 = 2 rows and 2.4 of height, while none
    // give 3 / 4 = 0 and take no room.
    y += 1.2f * static_cast<float>((shown.size() + kPerRow - 1) / kPerRow);
  }
  place(infoTabInboxInstructionText, y + 0.4f);
  y += 0.7f;
  if (GameObject* column = content.Get()) {
    if (auto* rect = column->GetComponent<platform::RectTransform>()) {
      // The content is never shorter than the view. Two area effects, no card and five rewards end
      // at 6.17, so 6.3 is used; a third row of rewards would make it 7.37 and the list would
      // scroll.
      rect->sizeDelta = {kInfoWidth, std::max(kInfoHeight, y)};
    }
  }
  PanelKit::SetText(portalText,
                    SoloRaidModel::IsFarmingFloor(floor)
                        ? L("DAILY_PORTAL")
                        : L("PORTAL") + " " + ZVTool::Format("{0} - {1}", world, floor));
  PanelKit::SetText(gorakLordsText, L("GORAK_LORDS"));
  PanelKit::SetText(rewardsText, L("REWARDS"));
  PanelKit::SetText(infoTabInboxInstructionText, L("SOLO_RAID_INBOX_INSTRUCTION"));
  didInit = true;
}

// ---- attack slots ----

RaidAttackHistoryCard* RaidAttackHistoryCard::Build(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "RaidAttackHistoryCard", at);
  auto* card = go->AddComponent<RaidAttackHistoryCard>();
  auto sprite = [go](const char* name, platform::Vector3 where, platform::Vector2 size) {
    GameObject* child = PanelKit::AddGroup(go, name, where);
    auto* s = child->AddComponent<platform::Sprite>();
    s->size = size;
    s->showName = false;
    s->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return s;
  };
  card->cardIcon = sprite("CardIcon", {0, 0.05f, 0}, {0.42f, 0.42f});
  card->typeIcon = sprite("TypeIcon", {0.17f, 0.22f, -0.01f}, {0.14f, 0.14f});
  card->levelText = Label(go, "Level", {0, -0.24f, -0.01f}, {0.6f, 0.16f}, 0.1f);
  return card;
}

void RaidAttackHistoryCard::Init(RaidCardID cardUsed, int cardLevel) {
  card = cardUsed;
  const RaidCardModel* cards = RaidCardModel::instance();
  // No model, the None card and a card the model does not know all end as null, which hides the
  // icon, the type and the level together. Display slots use None to blank a card that was not
  // used.
  const RaidCardInfo* info =
      cards && cardUsed != RaidCardID::None ? cards->GetRaidCardInfo(cardUsed, false) : nullptr;
  for (platform::Component* part : {static_cast<platform::Component*>(cardIcon.Get()),
                                    static_cast<platform::Component*>(typeIcon.Get()),
                                    static_cast<platform::Component*>(levelText.Get())}) {
    if (part) part->gameObject()->SetActive(info != nullptr);
  }
  if (!info) return;
  if (platform::Sprite* icon = cardIcon.Get()) {
    // The sprites are looked up by the enumerators' names, here and for the category below, so
    // renaming an enumerator also changes which picture is asked for.
    icon->SetSprite(platform::SpriteCollection::Get(kCardCollection),
                    std::string(EnumName(cardUsed)));
  }
  if (platform::Sprite* type = typeIcon.Get()) {
    type->SetSprite(platform::SpriteCollection::Get(kCardCollection),
                    "Icon" + std::string(EnumName(info->CardCategory)));
  }
  // Shows the level passed in, not the card's current one: used at 5 and now at 7 reads 5. If
  // either is zero or less, the card is marked as unowned instead.
  PanelKit::SetText(levelText,
                    cardLevel > 0 && info->CurrentLevel() > 0
                        ? ZVTool::Format(L("LEVEL_SHORT"), cardLevel)
                        : std::string(ZVConst::COLORHEX_GRAYTEXT) + L("UNOWNED") + "</color>");
}

SoloRaidAttackHistoryDisplay* SoloRaidAttackHistoryDisplay::Build(GameObject* parent,
                                                                  platform::Vector3 at, int cards) {
  GameObject* go = PanelKit::AddGroup(parent, "SoloRaidAttackHistoryDisplay", at);
  auto* slot = go->AddComponent<SoloRaidAttackHistoryDisplay>();
  // Each attack on a plate of its own, as the rows of the other lists stand.
  GameObject* plate = PanelKit::AddGroup(go, "Plate", {0, 0, 0.02f});
  auto* plateSprite = plate->AddComponent<platform::Sprite>();
  plateSprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  plateSprite->size = {4.5f, 0.6f};
  plateSprite->color = {0.16f, 0.17f, 0.3f, 1};
  plateSprite->showName = false;
  plateSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  GameObject* info = PanelKit::AddGroup(go, "InfoGroup");
  slot->infoGroup = info;
  slot->attackNameText = Label(info, "AttackName", {-1.55f, 0.14f, 0}, {1.6f, 0.26f}, 0.15f);
  slot->attackDamageText = Label(info, "AttackDamage", {-1.55f, -0.16f, 0}, {1.6f, 0.34f}, 0.12f);
  for (int i = 0; i < cards; ++i) {
    // The cards stand 0.62 apart from x 0.1. The fourth is at 1.96 and its icon ends at 2.17, just
    // inside the plate's edge at 2.25.
    slot->attackHistoryCards.emplace_back(
        RaidAttackHistoryCard::Build(info, {0.1f + 0.62f * static_cast<float>(i), 0, 0}));
  }
  GameObject* none = PanelKit::AddGroup(go, "NoInfoGroup");
  slot->noInfoGroup = none;
  slot->noInfoText = Label(none, "NoInfo", {0, 0, 0}, {4.4f, 0.3f}, 0.15f);
  return slot;
}

void SoloRaidAttackHistoryDisplay::Init(int number, const SoloRaidAttackHistory* history) {
  attackNumber = number;
  // Keeps a copy, since the pointer leads into the caller's list. Null stands for an attack not
  // yet made.
  attackHistory = history ? std::optional<SoloRaidAttackHistory>(*history) : std::nullopt;
  PanelKit::Show(infoGroup, history != nullptr);
  PanelKit::Show(noInfoGroup, history == nullptr);
  const std::string name = ZVTool::Format("{0} {1}", L("ATTACK"), number);
  // The name goes into whichever group is showing; the unused slot has its own label, as its info
  // group is hidden.
  PanelKit::SetText(history ? attackNameText : noInfoText, name);
  if (!history) return;
  for (std::size_t i = 0; i < attackHistoryCards.size(); ++i) {
    RaidAttackHistoryCard* card = attackHistoryCards[i].Get();
    if (!card) continue;
    if (i < history->CardsUsed.size()) {
      card->Init(history->CardsUsed[i].first, history->CardsUsed[i].second);
    } else {
      // Cards past the end of the list are blanked on purpose, so a slot that is filled again does
      // not keep pictures of an earlier, longer deck.
      card->Init(RaidCardID::None, 0);
    }
  }
  PanelKit::SetText(attackDamageText, "<size=130%>" + std::string(ZVConst::COLORHEX_WHITE) +
                                          ZVTool::ShowDoubleInShortString(history->Damage) +
                                          "</color></size>" + "\n" + L("DAMAGE"));
}

// ---- world complete ----

GameObject* SoloRaidVictoryScript::Build(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "SoloRaidVictory", at);
  auto* shade = go->AddComponent<platform::Sprite>();
  shade->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  shade->size = {5.0f, 7.6f};
  shade->showName = false;
  shade->color = {0.07f, 0.06f, 0.14f, 0.96f};
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* victory = go->AddComponent<SoloRaidVictoryScript>();
  victory->titleText = Label(go, "Title", {0, 2.6f, -0.05f}, {4.6f, 0.6f}, 0.34f);
  victory->subTitleText = Label(go, "SubTitle", {0, 1.9f, -0.05f}, {4.6f, 0.5f}, 0.2f);
  GameObject* fireworks = PanelKit::AddGroup(go, "Fireworks", {0, 2.2f, -0.04f});
  const platform::Vector3 bursts[] = {
      {-1.7f, 0.5f, 0}, {1.6f, 0.7f, 0}, {-1.1f, -0.4f, 0}, {1.3f, -0.6f, 0}};
  const platform::Color colours[] = {
      {1, 0.85f, 0.3f, 0.9f}, {0.5f, 0.8f, 1, 0.9f}, {1, 0.5f, 0.6f, 0.9f}, {0.6f, 1, 0.6f, 0.9f}};
  for (int i = 0; i < 4; ++i) {
    GameObject* burst = PanelKit::AddGroup(fireworks, "Burst", bursts[i]);
    auto* s = burst->AddComponent<platform::Sprite>();
    s->size = {0.9f, 0.9f};
    s->showName = false;
    s->color = colours[i];
    s->sortingOrder = PanelTemplates::kPanelSortingOrder;
    s->SetSprite(platform::SpriteCollection::Get("RewardRevealCollection"), "glow");
  }
  // Kept off until both titles have faded in; MoveUpLast turns them on.
  fireworks->SetActive(false);
  victory->fireworks = fireworks;
  GameObject* bottom = PanelKit::AddGroup(go, "BottomGroup", {0, -0.6f, -0.05f});
  victory->bottomGroup = bottom;
  victory->bottomTitleGroup = Label(bottom, "BottomTitle", {0, 0.9f, 0}, {4.6f, 0.5f}, 0.2f);
  victory->rewardIncreaseTextTitle =
      Label(bottom, "RewardIncreaseTitle", {0, 0.35f, 0}, {4.6f, 0.4f}, 0.17f);
  GameObject* container = PanelKit::AddGroup(bottom, "RewardContainer", {0, -0.5f, 0});
  victory->rewardContainerGroup = container;
  auto* bg = PanelKit::AddGroup(container, "Background", {0, -0.2f, 0.02f})
                 ->AddComponent<platform::Sprite>();
  bg->size = {4.2f, 1.1f};
  bg->showName = false;
  bg->color = {0.2f, 0.18f, 0.34f, 1};
  bg->sortingOrder = PanelTemplates::kPanelSortingOrder;
  victory->rewardContainerBG = bg;
  // These two empty objects mark where the reward rows come to rest. PlayAnimation takes x and z
  // from them and MoveUpLast the height, so moving a marker moves its row.
  victory->row1Pos = PanelKit::AddGroup(container, "Row1", {0, 0.1f, 0});
  victory->row2Pos = PanelKit::AddGroup(container, "Row2", {0, -0.35f, 0});
  auto row = [container](const char* name, platform::Handle<RichTextLabel>& title,
                         platform::Handle<RichTextLabel>& value) {
    GameObject* group = PanelKit::AddGroup(container, name);
    title = Label(group, "Title", {-1.0f, 0, -0.01f}, {2.0f, 0.36f}, 0.16f);
    value = Label(group, "Value", {1.0f, 0, -0.01f}, {2.0f, 0.36f}, 0.16f);
    return group;
  };
  victory->raidCardGroup =
      row("RaidCardGroup", victory->raidCardTextTitle, victory->raidCardTextValue);
  victory->wildcardGroup =
      row("WildcardGroup", victory->wildcardTextTitle, victory->wildcardTextValue);
  victory->closeButton = Button(go, "CloseButton", {0, -2.5f, -0.05f}, L("OK"));
  return go;
}

void SoloRaidVictoryScript::Awake() {
  // The world is remembered in completedWorld, so a change of language can write all the texts
  // again without a new Init.
  language_ = SettingsText::ConnectLanguageChanged([this](Language) { FillTexts(); });
  if (platform::Button* b = closeButton.Get())
    connections_.push_back(b->onClick.Connect([this] { CloseScreen(); }));
}

void SoloRaidVictoryScript::OnDestroy() {
  connections_.clear();
  language_.Disconnect();
}

void SoloRaidVictoryScript::CloseScreen() {
  // The screen is hidden, not destroyed: it belongs to the preview and ShowVictory can play it
  // again.
  gameObject()->SetActive(false);
}

// Reads the raid card and wildcard amounts out of a reward. Both results are cleared first, and if
// a kind appears twice the later entry wins. The return value speaks for raid cards alone: true
// with an empty wildcardVal means that the reward has no wildcard amount.
bool SoloRaidVictoryScript::GetRaidCardRewards(const RewardClass* reward, std::string& raidCardVal,
                                               std::string& wildcardVal) {
  raidCardVal.clear();
  wildcardVal.clear();
  if (reward) {
    for (std::size_t i = 0; i < reward->RewardTypes.size(); ++i) {
      const std::string value =
          i < reward->RewardValues.size() ? reward->RewardValues[i].value_or("") : "";
      if (reward->RewardTypes[i] == RewardID::RaidCard) raidCardVal = value;
      if (reward->RewardTypes[i] == RewardID::RaidWildcard) wildcardVal = value;
    }
  }
  return !raidCardVal.empty();
}

bool SoloRaidVictoryScript::NextWorldHasWildcards() const {
  const RewardClass* next = FarmingReward(completedWorld + 1);
  return next && std::find(next->RewardTypes.begin(), next->RewardTypes.end(),
                           RewardID::RaidWildcard) != next->RewardTypes.end();
}

std::string SoloRaidVictoryScript::IncreaseText(const std::string& before,
                                                const std::string& after) {
  // The third argument is the opening colour tag, placed before the new amount: "10" and "12" show
  // 10, an arrow, then 12 in the increase colour.
  return ZVTool::Format("{0} <sprite name=whitearrow> {2}{1}</color>", before, after,
                        ZVConst::COLOR_SOLO_RAID_REWARD_INCREASE);
}

void SoloRaidVictoryScript::Init(int world) {
  completedWorld = world;
  FillTexts();
}

void SoloRaidVictoryScript::FillTexts() {
  const SoloRaidModel* model = SoloRaidModel::instance();
  // Without a model this is 0, so any completed world from 0 up is treated as the last one. With a
  // maximum of 5, world 4 announces world 5 and world 5 gets the congratulations.
  const int maxWorld = model ? model->MaxWorldId : 0;
  PanelKit::SetText(titleText, L("SOLO_RAID_WORLD_COMPLETE_TITLE"));
  PanelKit::SetText(subTitleText,
                    ZVTool::Format(L("SOLO_RAID_WORLD_COMPLETE_SUBTITLE"), completedWorld));
  PanelKit::SetText(bottomTitleGroup,
                    completedWorld < maxWorld
                        ? ZVTool::Format(L("SOLO_RAID_WORLD_UNLOCKED"), completedWorld + 1)
                        : L("SOLO_RAID_WORLD_CONGRATULATIONS"));
  PanelKit::SetText(raidCardTextTitle, L("REWARD_RAIDCARD"));
  PanelKit::SetText(wildcardTextTitle, L("RAID_WILDCARD"));
  PanelKit::SetText(rewardIncreaseTextTitle, L("SOLO_RAID_WORLD_REWARD_INCREASE_TITLE"));
  std::string oldCards, oldWild, newCards, newWild;
  const bool before = GetRaidCardRewards(FarmingReward(completedWorld), oldCards, oldWild);
  const bool after = GetRaidCardRewards(FarmingReward(completedWorld + 1), newCards, newWild);
  // The increase is a comparison, so it needs a raid card amount from this world's daily floor and
  // from the next one's.
  if (!before || !after) {
    PanelKit::Show(bottomGroup, false);
    return;
  }
  PanelKit::Show(bottomGroup, true);
  PanelKit::SetText(raidCardTextValue, IncreaseText(oldCards, newCards));
  const bool wildcards = NextWorldHasWildcards();
  PanelKit::Show(wildcardGroup, wildcards);
  // A world without wildcards followed by one with 2 reads as going from 0 to 2, rather than
  // starting from a blank.
  if (wildcards)
    PanelKit::SetText(wildcardTextValue, IncreaseText(oldWild.empty() ? "0" : oldWild, newWild));
}

// Sets the starting picture, then runs a chain: the title fades in from 0.5 to 1.0 seconds, the
// subtitle from 1.5 to 2.0, and MoveUpLast does the rest. The close button is off until the last
// row has arrived.
void SoloRaidVictoryScript::PlayAnimation() {
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (platform::Button* b = closeButton.Get()) b->interactable = false;
  animating_ = true;
  for (RichTextLabel* text : {titleText.Get(), subTitleText.Get()}) {
    if (text) text->label()->color.a = 0;
  }
  GameObject* bottom = bottomGroup.Get();
  if (bottom) {
    // The resting place is noted before the group is sent down to -15, because MoveUpLast needs
    // its height to bring the group back.
    bottomPosition_ = bottom->transform()->localPosition();
    bottom->transform()->SetLocalPosition({bottomPosition_.x, -15, bottomPosition_.z});
  }
  const bool wildcards = NextWorldHasWildcards();
  if (platform::Sprite* bg = rewardContainerBG.Get()) {
    // The full height is noted on the first run only, as the next line overwrites it. Later runs
    // start again from that value and do not shrink the background twice.
    if (containerHeight_ <= 0) containerHeight_ = bg->size.y;
    bg->size.y =
        wildcards ? containerHeight_ : std::max(0.0f, containerHeight_ - wildcardGroupHeight);
  }
  const std::pair<platform::Handle<GameObject>*, platform::Handle<GameObject>*> rows[] = {
      {&raidCardGroup, &row1Pos}, {&wildcardGroup, &row2Pos}};
  for (const auto& [group, marker] : rows) {
    GameObject* g = group->Get();
    GameObject* m = marker->Get();
    if (!g || !m) continue;
    const platform::Vector3 at = m->transform()->localPosition();
    g->transform()->SetLocalPosition({at.x, -15, at.z});
  }
  GameObject* title = titleText.Get() ? titleText.Get()->gameObject() : nullptr;
  platform::Handle<SoloRaidVictoryScript> self(this);
  auto afterTitles = [self] {
    if (SoloRaidVictoryScript* v = self.Get()) v->MoveUpLast();
  };
  auto afterTitle = [self, afterTitles] {
    SoloRaidVictoryScript* v = self.Get();
    GameObject* sub = v && v->subTitleText.Get() ? v->subTitleText.Get()->gameObject() : nullptr;
    // A missing label skips its own fade but not the rest of the chain; otherwise MoveUpLast would
    // never run and the close button would stay off.
    if (!sub) return afterTitles();
    platform::TweenService::Instance()
        .Alpha(sub, 1, 0.5f)
        .SetDelay(0.5f)
        .SetOnComplete(afterTitles);
  };
  if (!title) return afterTitle();
  tweens.Alpha(title, 1, 0.5f).SetDelay(0.5f).SetOnComplete(afterTitle);
}

void SoloRaidVictoryScript::MoveUpLast() {
  platform::TweenService& tweens = platform::TweenService::Instance();
  PanelKit::Show(fireworks, true);
  if (GameObject* bottom = bottomGroup.Get()) {
    const platform::Vector3 now = bottom->transform()->localPosition();
    // Starts 0.2 seconds before the first reward row, so the group is already on its way up when
    // the rows begin to move inside it.
    tweens.MoveLocal(bottom, {now.x, bottomPosition_.y, now.z}, 0.3f).SetDelay(2.0f);
  }
  platform::Handle<SoloRaidVictoryScript> self(this);
  auto done = [self] {
    SoloRaidVictoryScript* v = self.Get();
    if (!v) return;
    v->animating_ = false;
    if (platform::Button* b = v->closeButton.Get()) b->interactable = true;
  };
  const bool wildcards = NextWorldHasWildcards();
  auto rise = [&tweens](const platform::Handle<GameObject>& group,
                        const platform::Handle<GameObject>& marker, float delay,
                        std::function<void()> end) {
    GameObject* g = group.Get();
    GameObject* m = marker.Get();
    if (!g || !m) {
      // With nothing to move, the ending still runs at once, because it is what turns the close
      // button back on.
      if (end) end();
      return;
    }
    const platform::Vector3 now = g->transform()->localPosition();
    platform::TweenRef t =
        tweens.MoveLocal(g, {now.x, m->transform()->localPosition().y, now.z}, 0.5f)
            .SetDelay(delay);
    if (end) t.SetOnComplete(std::move(end));
  };
  // The ending goes to the last row that moves. With wildcards the first row arrives after 2.7
  // seconds and the second after 2.9, so the second carries it; without them the first row does.
  rise(raidCardGroup, row1Pos, 2.2f,
       wildcards ? std::function<void()>() : std::function<void()>(done));
  if (wildcards) rise(wildcardGroup, row2Pos, 2.4f, done);
}
