#include "skills/ui/SpellsAutoplay.h"

#include "heroes/ui/LevellingAutoplay.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/ui/ActiveSkillButton.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/PerkListItemScript.h"
#include "skills/ui/PerkStackingPanelScript.h"
#include "skills/ui/SelectSpellListItemScript.h"
#include "ui/MenuBar.h"

namespace {

// Perks are used now and then, not on every free turn: the levelling needs its turns too.
constexpr double kSecondsBetweenPerks = 90;
constexpr int kMaxScrollTurns = 8;

}  // namespace

SKYREND_SCRIPTED_STRATEGY(SpellsAutoplay);

std::vector<ScriptedStrategy::Turn> SpellsAutoplay::Turns() {
  return {
      {2900, "spell cast", [this] { return CastReadySkill(); }},
      {3000, "spell unlock", [this] { return UnlockSkillWhenAffordable(); }},
      {3050, "perk use", [this] { return UsePerk(); }},
  };
}

std::vector<ScriptedStrategy::Fields> SpellsAutoplay::ResultFields() const {
  return {{2400, "spells", [this] {
             return "\"spellsUnlocked\":" + std::to_string(spellsUnlocked_) + ",\"perksUsed\":" +
                    std::to_string(perksUsed_) + ",";
           }}};
}

void SpellsAutoplay::Start() {
  // A cast counts when the model starts the skill whose button was just pressed.
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skillCasts_ = skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (status != SkillStatus::Active || id != pressedSkill_) return;
          player().CountSkillCast();
          pressedSkill_ = ActiveSkillID::None;
        });
  }
  // A use counts when the model takes the perk whose panel was just confirmed.
  if (PerkModel* perks = PerkModel::instance()) {
    perkUses_ = perks->PerkUsedDelegate.Connect([this](PerkID id) {
      if (id != pressedPerk_) return;
      ++perksUsed_;
      pressedPerk_ = PerkID::None;
    });
  }
}

// A spell button casts on its release, in the frame after the press, or not at all.
void SpellsAutoplay::NewFrame() { pressedSkill_ = ActiveSkillID::None; }

LevellingAutoplay& SpellsAutoplay::Heroes() const { return *player().Strategy<LevellingAutoplay>(); }

bool SpellsAutoplay::CastReadySkill() {
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  MenuBar* menu = MenuBar::instance();
  if (buttons == nullptr || skills == nullptr || player == nullptr || menu == nullptr) return false;
  for (const auto& slot : buttons->buttonSlots) {
    ActiveSkillButton* b = slot.Get();
    if (b == nullptr || !b->gameObject()->activeInHierarchy() ||
        b->buttonStatus != SkillStatus::Ready) {
      continue;
    }
    // An equipped spell not bought yet has its button, but a press on it only says it is locked.
    if (!skills->IsSkillUnlocked(b->activeSkillID)) continue;
    const ActiveSkillButton::StackCast cast = b->GetStackCastAndManaAmount();
    if (cast.mana < 0 || !player->mana().CheckEnoughMana(static_cast<float>(cast.mana))) continue;
    // The spell row stands along the bottom, under an open list: the list is closed first, and
    // the press comes on a later turn, once the row shows.
    if (IsRealTab(menu->activeTab)) {
      return PressButton(HudCamera(), menu->closeScrollListButton.Get());
    }
    if (!PressButton(HudCamera(), b->button.Get())) continue;
    pressedSkill_ = b->activeSkillID;
    return true;
  }
  return false;
}

bool SpellsAutoplay::UnlockSkillWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr || Heroes().heroTurn_ || menu->activeTab != Tab::TabPlayer) {
    return false;
  }
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  platform::Transform* section =
      content ? content->transform()->Find("SelectSpellListItem") : nullptr;
  auto* spells =
      section ? section->gameObject()->GetComponent<SelectSpellListItemScript>() : nullptr;
  if (spells == nullptr) return false;
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (unlocking_ != ActiveSkillID::None && skills != nullptr && skills->IsSkillUnlocked(unlocking_)) {
    ++spellsUnlocked_;
    unlocking_ = ActiveSkillID::None;
  }
  for (const auto& handle : spells->rows) {
    ActiveSkillListItemScript* row = handle.Get();
    if (row == nullptr || row->CurrentPrompt() != ActiveSkillListItemScript::Prompt::Unlock)
      continue;
    const ActiveSkillInfo* info = row->info();
    platform::Button* buy = row->buyButton.Get();
    if (info == nullptr || buy == nullptr || player->wallet().gold < info->cost) continue;
    // A row below the list's view is scrolled up first and pressed on a later turn.
    if (!ScrolledTo(buy)) return scrollTurns_ > 0;
    if (!PressButton(HudCamera(), buy)) return false;
    unlocking_ = row->id;
    return true;
  }
  return false;
}

// Whether the button stands in the player list's view; if not, the list is scrolled towards it,
// for a few turns at most: a row the list cannot bring up is let go for a while.
bool SpellsAutoplay::ScrolledTo(const platform::Button* button) {
  if (Now() < scrollPauseUntil_) {
    scrollTurns_ = 0;
    return false;
  }
  if (BringIntoView(TabList(Tab::TabPlayer), button->transform())) {
    scrollTurns_ = 0;
    return true;
  }
  if (++scrollTurns_ > kMaxScrollTurns) {
    scrollTurns_ = 0;
    scrollPauseUntil_ = Now() + kSecondsBetweenPerks;
  }
  return false;
}

bool SpellsAutoplay::UsePerk() {
  // The row's press opens the perk's panel: its use button confirms, once the panel stands.
  if (pressedPerk_ != PerkID::None) {
    const bool waited = ++perkWaitTurns_ >= kMaxWaitTurns;
    if (PerkStackingPanelScript* panel = OpenPanel<PerkStackingPanelScript>()) {
      // A panel that does not take the confirmation is closed by its no button.
      platform::Button* yes = panel->yesButton.Get();
      const bool confirm = !waited && yes != nullptr && yes->isActiveAndEnabled();
      PressPanelButton(confirm ? yes : panel->noButton.Get());
      if (!confirm) pressedPerk_ = PerkID::None;
      return true;
    }
    // No panel: the use is on its way to the server, or the press did not take.
    if (!waited) return false;
    pressedPerk_ = PerkID::None;
  }
  MenuBar* menu = MenuBar::instance();
  PerkModel* perks = PerkModel::instance();
  ActivePerkModel* timed = ActivePerkModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || perks == nullptr || player == nullptr || Now() < nextPerkAt_ ||
      Heroes().heroTurn_ || menu->activeTab != Tab::TabPlayer || Blocked()) {
    return false;
  }
  for (const auto& handle : PerkListItemScript::AllRows()) {
    PerkListItemScript* row = handle.Get();
    platform::Button* use = row ? row->GetButton() : nullptr;
    // The clan's perk needs a clan and the video perk a video; a running perk is left to run.
    if (use == nullptr || row->perkID == PerkID::ClanMakeItRain ||
        row->perkID == PerkID::VideoAllDamage || row->isTryingToActivate ||
        !use->isActiveAndEnabled() || !row->gameObject()->activeInHierarchy() ||
        perks->IsActivationInFlight(row->perkID) ||
        (timed != nullptr && timed->IsPerkActive(row->perkID))) {
      continue;
    }
    const bool credit = perks->GetPerkCredits(row->perkID) > 0;
    const bool diamonds =
        !diamondPerkUsed_ && player->wallet().Diamonds() >= perks->GetPerkCost(row->perkID);
    if (!credit && !diamonds) continue;
    if (!ScrolledTo(use)) return scrollTurns_ > 0;
    if (!PressButton(HudCamera(), use)) return false;
    pressedPerk_ = row->perkID;
    perkWaitTurns_ = 0;
    diamondPerkUsed_ = diamondPerkUsed_ || !credit;
    nextPerkAt_ = Now() + kSecondsBetweenPerks;
    return true;
  }
  return false;
}
