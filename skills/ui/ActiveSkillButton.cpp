/*
 * Runs the row of spell buttons on the battle HUD: it mirrors the skill model's state in icons,
 * sweeps, stack pips and mana costs, and turns taps into casts paid for with mana. The controller
 * builds the slots hidden, then hands them the equipped skills by index and calls Init. From there
 * a button listens to the model, mana, bonuses and options, and UpdateButton pulls the model's
 * status into the button's own buttonStatus, which the ButtonOn... methods use to skip repeated
 * transitions. A tap or an auto-cast goes through ActiveSkillButtonPressed, which picks a stack
 * level and its price, asks the model to activate, and then spends the mana.
 */
#include "skills/ui/ActiveSkillButton.h"

#include <algorithm>
#include <cstdio>

#include "battle/drops/FadingText.h"
#include "data/LabelTextMesh.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "skills/SkillArt.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/talents/SkillEffectVisuals.h"
#include "skills/talents/TalentSprites.h"
#include "skills/ui/CircleSkillFiller.h"
#include "ui/HudLayout.h"
#include "ui/MenuBarEvents.h"
#include "ui/OptionsController.h"
#include "ui/TooltipButton.h"
#include "ui/ZVToolTransform.h"

// The spell buttons hang under the HUD and read the skill model and the player's mana when they
// wake: after all three. They keep their place after the passive skills and before the sword
// master.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("Hud", "PlayerModel", "ActiveSkillModel",
                                          "PassiveSkillModel")
                            .Before("PlayerController"),
                        ActiveSkillButtonsController);

namespace {

// The menu bar's lists draw at order 0.
constexpr int kUnderTheLists = -20;

// Slots are filled by position from the equipped list, so equipped skills past this count get no
// button. The row's x positions in BuildButtons are centred for six.
constexpr int kButtonCount = 6;

ActiveSkillModel* Model() {
  return ActiveSkillModel::instance();
}

// With no player model the mana reads as 0, so any skill with a positive cost shows as too
// expensive.
float Mana() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->mana().currentMana : 0;
}

// A negative cost marks a stack level that can't be bought, so it is refused however much mana
// there is. A cost equal to the current mana is still affordable.
bool Affordable(int mana) {
  return mana >= 0 && static_cast<float>(mana) <= Mana();
}

}  // namespace

// ---- the button ----

void ActiveSkillButton::Awake() {
  ActiveSkillModel* model = Model();
  if (model) {
    connections_.push_back(model->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (id != activeSkillID) return;
          UpdateButton(false);
          // UpdateButton skips the transition when the button already holds this status, so the
          // sweep is redrawn here explicitly. Otherwise a repeated event for the same status would
          // leave the old timing on the filler.
          if (status == SkillStatus::OnCooldown) {
            SetButtonCooldownCirc();
          } else {
            // Does nothing unless the button is now Active. The auto-cast attempt that follows
            // checks for Ready itself, so both calls can run for whatever status arrives.
            UpdateButtonActiveCirc();
            TryAndPerformAutoActivateButtonPressed();
          }
        }));
    // The skill id is ignored: a level change of any skill refreshes this button. Passing 0 as the
    // previous mana makes the handler treat the current amount as a rise from nothing, so a stack
    // cost between 0 and the current mana counts as crossed and an auto-cast may follow.
    connections_.push_back(model->skillLevelChangedDelegate.Connect([this](ActiveSkillID, int) {
      ManaChangedHandler(Mana(), 0);
      UpdateButton(false);
    }));
    connections_.push_back(model->forceCooldownResetDelegate.Connect([this](ActiveSkillID id) {
      // ButtonOnReady asks the model again, so this takes effect only if the model already reports
      // Ready by the time the delegate fires.
      if (id == activeSkillID && isUnlocked && buttonStatus == SkillStatus::OnCooldown) {
        ButtonOnReady();
      }
      UpdateButton(false);
    }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->mana().ManaChangedDelegate.Connect(
        [this](float current, float previous) { ManaChangedHandler(current, previous); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Costs are refreshed for any bonus, while the heavier updates run only for the bonus types
    // that feed them. The two rate cases rebuild a running sweep, and return at once when the
    // button isn't in the matching state.
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      RefreshManaText();
      if (type == BonusType::AllMultiCastStacks ||
          type == ActiveSkillModel::GetSkillStackBonusType(activeSkillID)) {
        // These bonuses can move the stack maximum, which decides both whether another tap is
        // accepted and how many pips are lit.
        UpdateButtonClickable();
        UpdateMultiStacks();
      } else if (type == BonusType::AllActiveSkillCooldownRate) {
        SetButtonCooldownCirc();
      } else if (type == BonusType::AllActiveSkillDurationRate) {
        UpdateButtonActiveCirc();
      } else if (type == BonusType::AutoActivateGoldenMissileSkill) {
        TryAndPerformAutoActivateButtonPressed();
      }
    }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->FullThrottleMulticastOptionChangedDelegate.Connect(
        [this] { RefreshManaText(); }));
    connections_.push_back(options->AutoActivateGoldenMissileOptionChangedDelegate.Connect(
        [this] { TryAndPerformAutoActivateButtonPressed(); }));
  }
  if (model) {
    // buttonStatus is written directly here because the two sweep methods refuse to draw unless it
    // already matches. Going through ButtonOnCooldown or ButtonOnActive would return early when
    // the status hasn't changed, and the sweep would not restart from the model's timers.
    connections_.push_back(model->ResumeTimersAfterFairyDelegate.Connect([this] {
      ActiveSkillModel* m = Model();
      if (!m) return;
      const SkillStatus status = m->GetSkillStatus(activeSkillID);
      if (status == SkillStatus::OnCooldown) {
        buttonStatus = status;
        SetButtonCooldownCirc();
      } else if (status == SkillStatus::Active) {
        buttonStatus = status;
        UpdateButtonActiveCirc();
      }
    }));
    // A longer timer changes the remaining time but not the status, so no status transition would
    // redraw the sweep.
    connections_.push_back(model->SkillTimerIncreasedDelegate.Connect([this](ActiveSkillID id, float) {
      ActiveSkillModel* m = Model();
      if (m && id == activeSkillID && m->GetSkillStatus(id) == SkillStatus::Active) {
        UpdateButtonActiveCirc();
      }
    }));
  }
  // The mana cost row hides shortly after a list opens over the buttons and comes back at once
  // when it closes.
  auto manaRow = [this](int tab) {
    // A hide still waiting from an earlier tab switch has to be cancelled first; if the list
    // closed within the 0.3 seconds, the late hide would otherwise remove the row again.
    CancelInvoke("DelayHideManaCost");
    platform::GameObject* row = manaParent.Get();
    if (!row) return;
    if (tab <= MenuBarEvents::kTabNone) {
      row->SetActive(true);
    } else {
      Invoke("DelayHideManaCost", 0.3f, [this] {
        // The handle is looked up again when the delay ends, since the row may have been destroyed
        // in the meantime.
        if (platform::GameObject* r = manaParent.Get()) r->SetActive(false);
      });
    }
  };
  connections_.push_back(MenuBarEvents::Get().connectTabSwitchStart(manaRow));
  connections_.push_back(
      MenuBarEvents::Get().connectScrollListClosedStart([manaRow] { manaRow(-1); }));
  connections_.push_back(SkillHooks::Get().connectSkillTreeSkillChanged(
      [this](const std::string& talent) { SkillTreeChanged(talent); }));
  ConnectGuidedCooldowns();
}

// Subscribes to the guided cooldowns of all button skills, not just the current one, because the
// controller can give this slot another skill later without reconnecting. OnGuidedCooldown drops
// events for other ids. The old connections are cleared first so that a second call doesn't
// register the handlers twice.
void ActiveSkillButton::ConnectGuidedCooldowns() {
  guidedConnections_.clear();
  GuidedCooldownModel* guided = GuidedCooldownModel::instance();
  if (!guided) return;
  for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
    if (ActiveSkillGuidedCooldown* c = guided->GetGuidedCooldown(id)) {
      guidedConnections_.push_back(
          c->OnCooldownUpdateDelegate.Connect([this](ActiveSkillID skill) { OnGuidedCooldown(skill); }));
    }
  }
}

// The callbacks capture this button by raw pointer, so the connections must not outlast it.
void ActiveSkillButton::OnDestroy() {
  connections_.clear();
  guidedConnections_.clear();
}

// Run by the controller whenever it assigns a skill to the slot, possibly a different one from
// before. Needs activeSkillID to be set already; a slot holding None is switched off and goes no
// further.
void ActiveSkillButton::Init() {
  if (!button.Get()) return;
  if (activeSkillID == ActiveSkillID::None) {
    gameObject()->SetActive(false);
    return;
  }
  if (!circSkillFiller.Get()) return;
  if (TooltipButton* tip = tooltip.Get()) {
    tip->Init("", ActiveSkillModel::GetBlockedTooltipLocalizationKey(activeSkillID));
  }
  // Forgets the state left by the slot's previous skill. Without this, a new skill that is Ready
  // would be skipped by ButtonOnReady if the old one was Ready too, and its filler would keep the
  // old picture.
  buttonStatus = SkillStatus::None;
  UpdateButton(true);
}

// Brings the whole button in line with the model. With isInit set, the Active and OnCooldown
// transitions are redrawn even if buttonStatus already matches, which a freshly assigned skill
// needs.
void ActiveSkillButton::UpdateButton(bool isInit) {
  ActiveSkillModel* model = Model();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  isUnlocked = model->IsSkillUnlocked(activeSkillID);
  // Has to come before activeInHierarchy is read below, so that a skill unlocked just now runs its
  // transition in this same call.
  gameObject()->SetActive(isUnlocked);
  // The event counter is hidden up front and comes back only through SetButtonCooldownCirc, when
  // the skill is on a guided cooldown.
  ShowGuidedCooldown(false);
  const SkillStatus status = model->GetSkillStatus(activeSkillID);
  UpdateIconAndColours();
  UpdateBufferPS();
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    // A Ready skill is dimmed as well when its base cost is out of reach: with a cost of 50 and 40
    // mana the icon turns half grey though the status is still Ready. An Active skill stays at
    // full colour.
    const bool dim = status == SkillStatus::OnCooldown || status == SkillStatus::Blocked ||
                     (status == SkillStatus::Ready &&
                      Mana() < static_cast<float>(model->GetManaCost(activeSkillID)));
    sprite->color = dim ? platform::Color{0.5f, 0.5f, 0.5f, 1} : platform::Color::White();
  }
  // This also depends on the parents: an unlocked button under a hidden HUD is not visible, and
  // then its filler isn't touched.
  const bool visible = gameObject()->activeInHierarchy();
  switch (status) {
    case SkillStatus::Ready:
      if (visible) ButtonOnReady();
      break;
    case SkillStatus::Active:
      if (visible) ButtonOnActive(isInit);
      break;
    case SkillStatus::OnCooldown:
      if (visible) ButtonOnCooldown(isInit);
      break;
    case SkillStatus::Blocked:
      if (visible) ButtonOnBlocked();
      break;
    default:
      buttonStatus = status;
      break;
  }
  // A button that is not on screen still follows the model, so a later tap reads it right.
  if (!visible) buttonStatus = status;
  // These run after the switch because UpdateButtonClickable reads buttonStatus, which the
  // transitions have just set.
  UpdateButtonClickable();
  UpdateMultiStacks();
  RefreshManaText();
}

void ActiveSkillButton::ShowGuidedCooldown(bool shown) {
  if (platform::Sprite* icon = cooldownIcon.Get()) icon->gameObject()->SetActive(shown);
  if (platform::Label* text = cooldownText.Get()) text->gameObject()->SetActive(shown);
}

// Reached from UpdateButton, from a forced reset and from the filler's callback when a cooldown
// sweep ends. The model has the last word: if the animation finishes while the model still counts
// down, the call does nothing and the later status event makes the change.
void ActiveSkillButton::ButtonOnReady() {
  ActiveSkillModel* model = Model();
  if (!model || model->GetSkillStatus(activeSkillID) != SkillStatus::Ready ||
      buttonStatus == SkillStatus::Ready) {
    return;
  }
  buttonStatus = SkillStatus::Ready;
  ShowGuidedCooldown(false);
  UpdateButtonClickable();
  if (CircleSkillFiller* filler = circSkillFiller.Get()) {
    filler->gameObject()->SetActive(true);
    // Usability is judged on the base cost alone. ManaChangedHandler keeps the flag current for as
    // long as the button stays Ready.
    filler->SetIsUsable(Mana() >= static_cast<float>(model->GetManaCost(activeSkillID)));
    filler->OnReady();
    filler->SetPercentage(0, true);
  }
  UpdateMultiStacks();
  RefreshManaText();
}

// A repeat for an already active button is ignored unless isInit is set, so refreshes during the
// skill don't restart its sweep.
void ActiveSkillButton::ButtonOnActive(bool isInit) {
  if (buttonStatus == SkillStatus::Active && !isInit) return;
  // Set before the calls below, since UpdateButtonClickable and UpdateButtonActiveCirc both act on
  // buttonStatus.
  buttonStatus = SkillStatus::Active;
  ShowGuidedCooldown(false);
  if (CircleSkillFiller* filler = circSkillFiller.Get()) filler->SetIsUsable(true);
  UpdateButtonClickable();
  UpdateButtonActiveCirc();
  UpdateMultiStacks();
  RefreshManaText();
}

// Besides UpdateButton, the end of the active sweep leads here through the filler's callback.
// Unlike ButtonOnReady, it takes the new state without asking the model.
void ActiveSkillButton::ButtonOnCooldown(bool isInit) {
  if (buttonStatus == SkillStatus::OnCooldown && !isInit) return;
  buttonStatus = SkillStatus::OnCooldown;
  UpdateButtonClickable();
  if (CircleSkillFiller* filler = circSkillFiller.Get()) filler->SetIsUsable(false);
  SetButtonCooldownCirc();
  UpdateMultiStacks();
  RefreshManaText();
}

// Only valid while the model itself reports Blocked. UpdateButtonClickable at the end turns the
// tooltip on, because it enables it for exactly this state.
void ActiveSkillButton::ButtonOnBlocked() {
  ActiveSkillModel* model = Model();
  if (!model || model->GetSkillStatus(activeSkillID) != SkillStatus::Blocked ||
      buttonStatus == SkillStatus::Blocked) {
    return;
  }
  buttonStatus = SkillStatus::Blocked;
  ShowGuidedCooldown(false);
  if (platform::Label* label = manaText.Get()) label->gameObject()->SetActive(false);
  if (CircleSkillFiller* filler = circSkillFiller.Get()) filler->OnBlocked();
  UpdateButtonClickable();
}

void ActiveSkillButton::UpdateButtonActiveCirc() {
  ActiveSkillModel* model = Model();
  CircleSkillFiller* filler = circSkillFiller.Get();
  if (!model || !filler || buttonStatus != SkillStatus::Active) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  // The second argument tells the model whether extra stacks are in play, so the sweep uses the
  // duration that goes with the current cast.
  const float duration = r.GetDuration(false, r.MultiCastStack > 0);
  // The sweep starts part-way when the skill is already running: a duration of 30 with 12
  // remaining gives (30 - 12) / 30 = 0.6 done.
  const float remaining = r.activeTimer;
  // A zero duration (an instant skill) has nothing to sweep: it shows as done.
  const float done = duration > 0 ? (duration - remaining) / duration : 1;
  // The filler keeps the callback for the length of the sweep, so it holds a handle instead of
  // this; if the button is gone by then, the callback does nothing.
  platform::Handle<ActiveSkillButton> self(this);
  filler->OnActive(activeSkillID, duration, remaining, done, [self] {
    if (ActiveSkillButton* b = self.Get()) b->ButtonOnCooldown(false);
  });
}

// Draws one of two kinds of cooldown. A guided one advances by counted events and shows a progress
// text, while a timed one is handed to the filler, which calls back when the sweep is over.
void ActiveSkillButton::SetButtonCooldownCirc() {
  ActiveSkillModel* model = Model();
  CircleSkillFiller* filler = circSkillFiller.Get();
  if (!model || !filler || buttonStatus != SkillStatus::OnCooldown) return;
  if (GuidedCooldownModel::HasGuidedCooldown(activeSkillID)) {
    filler->Unblock();
    // A timed sweep left over from the active phase would keep moving the fill, and its callback
    // could still fire, so both routines and animations are stopped before the event count takes
    // over.
    filler->StopAllRoutines();
    filler->StopAnimations();
    ShowGuidedCooldown(true);
    if (platform::Sprite* icon = cooldownIcon.Get()) {
      icon->SetSprite(activeSkillID == ActiveSkillID::DualPet ? "iconPetAttack" : "iconDPSGoldGun");
    }
    // Fills in the present count at once; otherwise the text would stay stale until the next
    // counted event.
    OnGuidedCooldown(activeSkillID);
    return;
  }
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  // Active time still left is added to the cooldown to get the full length. With a cooldown of 60,
  // no active time and 45 left on the timer, done is (60 - 45) / 60 = 0.25. A total of zero counts
  // as finished, which also avoids dividing by zero.
  const float total = model->GetSkillCooldown(r) + r.activeTimer;
  const float done = total > 0 ? (total - r.cooldownTimer) / total : 1;
  platform::Handle<ActiveSkillButton> self(this);
  filler->OnCooldown(total, done, false, [self] {
    if (ActiveSkillButton* b = self.Get()) b->ButtonOnReady();
  });
}

void ActiveSkillButton::OnGuidedCooldown(ActiveSkillID id) {
  GuidedCooldownModel* guided = GuidedCooldownModel::instance();
  ActiveSkillGuidedCooldown* cooldown = guided ? guided->GetGuidedCooldown(id) : nullptr;
  // Events arrive for all button skills, so those for another id are dropped here, as are those
  // that come while this button is not cooling down.
  if (id != activeSkillID || buttonStatus != SkillStatus::OnCooldown || !cooldown) return;
  if (CircleSkillFiller* filler = circSkillFiller.Get()) {
    filler->SetPercentage(cooldown->GetCooldownProgressPercentage(), false);
  }
  if (platform::Label* text = cooldownText.Get()) {
    // Both numbers are cut to whole ones: a progress of 3.7 out of 10 reads "3/10".
    text->SetText(std::to_string(static_cast<int>(cooldown->CooldownProgress)) + "/" +
                  std::to_string(static_cast<int>(cooldown->CooldownAmount)));
  }
}

// Lights one pip per stack held and flashes the next one if it can be paid for. With a maximum of
// 3, one stack held and four pips, n is 3 and k is 1: while the skill is active pip 0 is lit, pip
// 1 may flash, and pips 2 and 3 stay hidden.
void ActiveSkillButton::UpdateMultiStacks() {
  ActiveSkillModel* model = Model();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  const int n = std::min(max, static_cast<int>(stackIcons.size()));
  const int k = std::min(r.MultiCastStack, n);
  const bool active = r.status == SkillStatus::Active;
  // The running flash must end before the pips are reset, or it would go on writing its pulsing
  // alpha to a pip that should now be steady.
  if (flash_) {
    StopRoutine(flash_);
    flash_ = {};
  }
  // Goes over all icons and not just the first n, so that pips above a lowered maximum are
  // switched off too.
  for (int i = 0; i < static_cast<int>(stackIcons.size()); ++i) {
    if (platform::Sprite* icon = stackIcons[i].Get()) {
      icon->gameObject()->SetActive(i < k && active);
      icon->color.a = 1;
    }
  }
  // BurstDamage never flashes a pip: its next purchase is a buffered cast, which UpdateBufferPS
  // shows with its own effects.
  const bool flashAvailable = active && activeSkillID != ActiveSkillID::BurstDamage && !r.bufferSkill;
  // The maximum may exceed the number of pips, so k is checked against both before it is used as
  // an index.
  if (k < max && k < static_cast<int>(stackIcons.size()) && flashAvailable &&
      Affordable(model->GetMultiStackManaCost(activeSkillID, model->GetNextStackCast(activeSkillID)))) {
    if (platform::Sprite* icon = stackIcons[k].Get()) {
      icon->gameObject()->SetActive(true);
      flash_ = StartRoutine(FlashStackIcon(platform::Handle<platform::Sprite>(icon)));
    }
  }
  if (SkillStackingPSScript* group = stackPSGroup.Get()) group->gameObject()->SetActive(k > 0);
  for (int j = 0; j < static_cast<int>(stackPSs.size()); ++j) {
    if (platform::GameObject* effect = stackPSs[j].Get()) effect->SetActive(j < k && active);
  }
}

// Handles the two effects of the buffered cast that only BurstDamage has.
void ActiveSkillButton::UpdateBufferPS() {
  ActiveSkillModel* model = Model();
  platform::GameObject* pre = preBufferPS.Get();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  if (activeSkillID != ActiveSkillID::BurstDamage) {
    if (pre) pre->SetActive(false);
    return;
  }
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const bool active = r.status == SkillStatus::Active;
  if (pre) {
    // Shown while the skill runs and another cast can be bought in advance. Once bufferSkill is
    // set, this effect gives way to the locked one, so the two are not on together.
    pre->SetActive(active && !r.bufferSkill &&
                   Affordable(model->GetMultiStackManaCost(
                       activeSkillID, model->GetNextStackCast(activeSkillID))));
  }
  if (platform::GameObject* locked = lockedBufferPS.Get())
    locked->SetActive(active && r.bufferSkill);
}

// Repeated on each UpdateButton because the slot can change skill; colours, picture and font all
// follow activeSkillID.
void ActiveSkillButton::UpdateIconAndColours() {
  if (activeSkillID == ActiveSkillID::None) return;
  const platform::Color colour = ActiveSkillModel::GetSkillColor(activeSkillID);
  if (platform::Sprite* r = ring.Get()) {
    const std::string talent = ActiveSkillModel::GetBoostTalentForSkill(activeSkillID);
    // The name "None" stands for a skill without a boost talent, and then the ring stays off.
    r->gameObject()->SetActive(talent != "None" && GameFacts::Get().isTalentUnlocked(talent));
    r->color = colour;
  }
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    // The sprite name is built from the enum name, so renaming an enum value or adding a skill
    // needs a matching sprite. HandOfMidas is the exception, with a fixed name that differs from
    // its enum.
    sprite->SetSprite(platform::SpriteCollection::Get(SkillArt::Collection()),
                      activeSkillID == ActiveSkillID::HandOfMidas
                          ? std::string("ActiveSkillHandMidas")
                          : "ActiveSkill" + std::string(EnumName(activeSkillID)));
  }
  // The alpha stays: a flashing icon keeps its pulse.
  for (auto& handle : stackIcons) {
    if (platform::Sprite* icon = handle.Get())
      icon->color = {colour.r, colour.g, colour.b, icon->color.a};
  }
  if (SkillStackingPSScript* group = stackPSGroup.Get()) group->SetColor(colour);
  if (platform::Label* timer = cooldownTimer.Get()) {
    const ZVBitmapFont font = ActiveSkillModel::GetSkillFont(activeSkillID);
    if (LocalizationModel* localization = LocalizationModel::instance) {
      if (auto* mesh = timer->GetComponent<TextMeshLabel>()) {
        mesh->SetFontAsset(localization->GetBitmapFontData(font));
      }
    }
    // Labels draw without bitmap fonts; the countdown shows its font's glyph colour.
    timer->color = FadingText::FontColor(font);
  }
  if (platform::Label* text = cooldownText.Get()) text->color = colour;
}

// A talent can matter in two ways: it may be this skill's boost, which turns the ring on or off,
// or it may unlock the skill. The button's own connection calls this, and so does the controller
// for buttons that are still locked.
void ActiveSkillButton::SkillTreeChanged(const std::string& talent) {
  ActiveSkillModel* model = Model();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  const std::string boost = ActiveSkillModel::GetBoostTalentForSkill(activeSkillID);
  if (boost != "None" && talent == boost) {
    if (platform::Sprite* r = ring.Get()) {
      r->gameObject()->SetActive(GameFacts::Get().isTalentUnlocked(boost));
    }
  }
  if (!isUnlocked && model->IsSkillUnlocked(activeSkillID)) UpdateButton(true);
}

// Every flashing icon takes the model's one pulsing alpha, so they pulse together.
platform::Routine ActiveSkillButton::FlashStackIcon(platform::Handle<platform::Sprite> icon) {
  while (true) {
    ActiveSkillModel* model = Model();
    platform::Sprite* sprite = icon.Get();
    // Icon and model are looked up again after each wait, and the routine ends if either is gone.
    // Otherwise it runs until UpdateMultiStacks stops it.
    if (!model || !sprite) co_return;
    sprite->color.a = model->MultiStackSyncAlpha;
    co_await platform::WaitForSeconds{flashIntervalUpdateTime};
  }
}

// A second failed tap restarts the fade from full alpha. The old routine is stopped first, or two
// of them would write fadeAlpha_ in turn.
void ActiveSkillButton::StartNotEnoughManaFade() {
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(FadeNotEnoughMana());
}

platform::Routine ActiveSkillButton::FadeNotEnoughMana() {
  float elapsed = 0;
  while (true) {
    // Falls in a straight line from 1 to 0: with a fade time of 2 seconds, 0.5 seconds in gives
    // 0.75. Clamping at 0 keeps a long frame from making the alpha negative.
    fadeAlpha_ = std::max(0.0f, 1 - elapsed / notEnoughManaDelayFade);
    for (auto& handle : manaNotEnoughIcons) {
      if (platform::Sprite* icon = handle.Get()) {
        icon->gameObject()->SetActive(fadeAlpha_ > 0);
        icon->color = platform::Color{1, 1, 1, fadeAlpha_};
      }
    }
    // Tested after the icons are written, so the last pass still switches them off at alpha 0.
    if (fadeAlpha_ <= 0) co_return;
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
}

float ActiveSkillButton::NotEnoughManaAlpha() const {
  return fadeAlpha_;
}

// Follows each mana change but redoes the pips and buffer effects only when the change crosses the
// price of the next stack, as the other steps are cheaper.
void ActiveSkillButton::ManaChangedHandler(float current, float previous) {
  ActiveSkillModel* model = Model();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  if (buttonStatus == SkillStatus::Ready) {
    if (CircleSkillFiller* filler = circSkillFiller.Get()) {
      filler->SetIsUsable(current >= static_cast<float>(model->GetManaCost(activeSkillID)));
    }
  }
  const float c = static_cast<float>(
      model->GetMultiStackManaCost(activeSkillID, model->GetNextStackCast(activeSkillID)));
  // True when affordability flips. For a cost of 50, going from 60 to 40 or from 40 to 50 crosses
  // it, while 60 to 50 does not, because 50 is still enough.
  if ((current < c && c <= previous) || (previous < c && c <= current)) {
    UpdateMultiStacks();
    UpdateBufferPS();
  }
  RefreshManaText();
  // Only a rise can make a skill newly affordable, so spending mana, including on an auto-cast,
  // doesn't start another attempt.
  if (current > previous) TryAndPerformAutoActivateButtonPressed();
}

// Auto-casting exists for GoldenMissile alone and needs both the player's option and the bonus.
// The bonus counts as held when its value differs from its identity, the value it has with nothing
// contributing.
bool ActiveSkillButton::IsAutoActivateSkillEnabled() const {
  if (activeSkillID != ActiveSkillID::GoldenMissile) return false;
  BonusModel* bonuses = BonusModel::instance();
  OptionsController* options = OptionsController::instance();
  if (!bonuses || !options || !options->autoActivateGoldenMissileSkill) return false;
  return bonuses->GetBonus(BonusType::AutoActivateGoldenMissileSkill) !=
         bonuses->GetBonusIdentity(BonusType::AutoActivateGoldenMissileSkill);
}

void ActiveSkillButton::TryAndPerformAutoActivateButtonPressed() {
  ActiveSkillModel* model = Model();
  if (!model || !IsAutoActivateSkillEnabled()) return;
  // Checked before pressing, because a press without enough mana would start the warning fade and
  // play the "Unavailable" sound, although nobody tapped.
  if (Mana() < static_cast<float>(model->GetManaCost(activeSkillID))) return;
  // Both views must agree on Ready. This restricts auto-casting to the first cast, so it doesn't
  // add stacks to a running skill.
  if (buttonStatus != SkillStatus::Ready || model->GetSkillStatus(activeSkillID) != SkillStatus::Ready) {
    return;
  }
  ActiveSkillButtonPressed();
}

void ActiveSkillButton::UpdateButtonClickable() {
  ActiveSkillModel* model = Model();
  platform::Button* b = button.Get();
  if (!model || !b) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  bool clickable = false;
  if (activeSkillID == ActiveSkillID::BurstDamage) {
    // The comparison is <= here and < for other skills, since BurstDamage may still buy a buffered
    // cast at full stacks. With a maximum of 3 and 3 stacks held, an active BurstDamage takes a
    // tap and another skill doesn't.
    clickable = buttonStatus == SkillStatus::Ready ||
                (buttonStatus == SkillStatus::Active && max > 0 && r.MultiCastStack <= max &&
                 !r.bufferSkill);
  } else {
    clickable = (buttonStatus == SkillStatus::Ready || (max > 0 && r.MultiCastStack < max)) &&
                buttonStatus != SkillStatus::OnCooldown;
  }
  if (TooltipButton* tip = tooltip.Get()) tip->SetEnabled(buttonStatus == SkillStatus::Blocked);
  // A blocked skill still takes taps, so its tooltip can open; they cast nothing.
  b->interactable = clickable || buttonStatus == SkillStatus::Blocked;
}

bool ActiveSkillButton::IsFullThrottleCast() const {
  OptionsController* options = OptionsController::instance();
  return options && options->fullThrottleMulticast;
}

// Tells whether a further cast still has a price to show, with the same stack limits as
// UpdateButtonClickable.
bool ActiveSkillButton::GetShowManaText() {
  ActiveSkillModel* model = Model();
  if (!model) return false;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  if (activeSkillID == ActiveSkillID::BurstDamage) return r.MultiCastStack <= max && !r.bufferSkill;
  return r.MultiCastStack < max;
}

// The maximum is tested separately because GetShowManaText alone would accept BurstDamage with no
// stacks allowed, as 0 <= 0 holds.
bool ActiveSkillButton::GetCanMultiCast() {
  ActiveSkillModel* model = Model();
  return model && model->GetSkillStackMax(activeSkillID) > 0 && GetShowManaText();
}

// Picks the stack level the next tap would reach and what it costs. Both the mana label and the
// press use this result, so the price shown is the price charged.
ActiveSkillButton::StackCast ActiveSkillButton::GetStackCastAndManaAmount() {
  ActiveSkillModel* model = Model();
  if (!model) return {};
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  // A first cast starts at level 0. Requiring both statuses keeps a button that lags behind the
  // model from being treated as fresh.
  const bool first = r.status == SkillStatus::Ready && buttonStatus == SkillStatus::Ready;
  auto cost = [&](int k) { return model->GetMultiStackManaCost(activeSkillID, k); };
  if (!IsFullThrottleCast()) {
    const int level = first ? 0 : model->GetNextStackCast(activeSkillID);
    return {level, cost(level)};
  }
  if (activeSkillID == ActiveSkillID::BurstDamage) {
    // BurstDamage levels are priced whole and not added up: the highest level in an unbroken
    // affordable run wins, at that level's own cost. If even level 0 is too dear, its cost is
    // still returned, so the label can show it and the press fails on mana.
    StackCast best{0, cost(0)};
    for (int k = 0; k <= max; ++k) {
      if (!Affordable(cost(k))) break;
      best = {k, cost(k)};
    }
    return best;
  }
  const int start = first ? 0 : model->GetNextStackCast(activeSkillID);
  // The highest level already paid for, with -1 for none. The price below covers the levels above
  // it.
  const int floor = first ? -1 : r.MultiCastStack;
  int reached = start;
  int sum = 0;
  // Other skills pay for each level on the way up. With 100 mana and costs of 20, 30, 40 and 50,
  // the sums are 20, 50, 90 and 140, so the first cast stops at level 2 for 90 mana.
  for (int k = start; k <= max; ++k) {
    const int c = cost(k);
    if (c < 0 || !Affordable(sum + c)) break;
    sum += c;
    reached = k;
  }
  int mana = 0;
  // The price is added up again from the first unpaid level instead of reusing sum, which is 0
  // when nothing was affordable. With 10 mana and a first cost of 20, the result is level 0 for
  // 20, which the label greys out and the press turns down.
  for (int k = floor + 1; k <= reached; ++k) mana += std::max(0, cost(k));
  if (reached <= floor) mana = 0;
  return {reached, mana};
}

void ActiveSkillButton::RefreshManaText() {
  ActiveSkillModel* model = Model();
  platform::Label* label = manaText.Get();
  if (!model || !label) return;
  const SkillStatus status = model->GetSkillStatus(activeSkillID);
  // Stays at -1 when no price applies; the text is then empty, and the grey test fails because
  // mana is not below -1.
  int amount = -1;
  bool show = false;
  if (status == SkillStatus::Ready || (status == SkillStatus::Active && GetShowManaText())) {
    amount = GetStackCastAndManaAmount().mana;
    show = true;
  }
  label->gameObject()->SetActive(show);
  label->SetText(amount >= 0 ? std::to_string(amount) : "");
  label->color = Mana() < static_cast<float>(amount) ? platform::Color{0.5f, 0.5f, 0.5f, 1}
                                                      : platform::Color::White();
}

// Entry point for both taps and auto-casts. A blocked skill only plays a sound here, and a skill
// with stacks that can take no more is left alone in silence.
void ActiveSkillButton::ActiveSkillButtonPressed() {
  ActiveSkillModel* model = Model();
  if (!model) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  if (r.status == SkillStatus::Blocked) {
    PlaySkillSound("Unavailable");
    return;
  }
  // Must be read before the cast: r refers to the model's live record, whose status the cast can
  // change, and the usage log below counts first casts, not added stacks.
  const bool first = r.status == SkillStatus::Ready && buttonStatus == SkillStatus::Ready;
  if (r.MultiCastStack >= 1 && !GetCanMultiCast()) return;
  const StackCast next = GetStackCastAndManaAmount();
  const bool cast = activeSkillID == ActiveSkillID::BurstDamage
                        ? TryBufferMultiCastSkillActivation(next.stackLevel, next.mana)
                        : TryMultiCastSkillActivation(next.stackLevel, next.mana);
  if (first && cast) {
    SkillHooks::Get().logActiveSkill(EnumName(activeSkillID));
    SkillHooks::Get().sendActiveSkillUse(EnumName(activeSkillID));
  }
  PlaySkillSound(cast ? "ActiveSkillActivated" : "Unavailable");
}

// The mana is checked first and taken only once the model has accepted the cast, so a tap the
// model refuses (a running event-counted cooldown, a skill that stopped being castable) costs
// nothing.
bool ActiveSkillButton::TryMultiCastSkillActivation(int stackLevel, int mana) {
  ActiveSkillModel* model = Model();
  PlayerModel* player = PlayerModel::instance();
  // A negative price means the level can't be bought. A skill with a cast already buffered is
  // refused as well.
  if (!model || !player || mana < 0 || model->GetSkillInfo(activeSkillID).bufferSkill) return false;
  if (!player->mana().CheckEnoughMana(static_cast<float>(mana))) {
    StartNotEnoughManaFade();
    return false;
  }
  if (!model->ActivateSkill(activeSkillID, false, false, stackLevel)) return false;
  player->mana().UseMana(static_cast<float>(mana));
  BonusModel* bonuses = BonusModel::instance();
  const float refund = bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::ManaRefundPercent)) : 0;
  // The refund is a fraction of the price, with a floor of 0.1: a refund of 0.1 on a 50 mana cast
  // returns 5, and on a very cheap one it still returns 0.1.
  if (refund > 0) player->mana().AddManaStrips(std::max(0.1f, refund * static_cast<float>(mana)));
  return true;
}

// The BurstDamage variant: from Ready it casts normally, but while the skill is running it stores
// the purchase in the model's record for later. In any other status it refuses before mana is
// taken.
bool ActiveSkillButton::TryBufferMultiCastSkillActivation(int stackLevel, int mana) {
  ActiveSkillModel* model = Model();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player || mana < 0) return false;
  ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  if (r.bufferSkill) return false;
  if (!player->mana().CheckEnoughMana(static_cast<float>(mana))) {
    StartNotEnoughManaFade();
    return false;
  }
  if (r.status == SkillStatus::Active) {
    // r is a mutable reference into the model, so these two writes change the shared skill state
    // directly. The flag then turns down a second purchase for as long as it is set.
    r.MultiCastStackBuffer = stackLevel;
    r.bufferSkill = true;
  } else if (r.status != SkillStatus::Ready ||
             !model->ActivateSkill(activeSkillID, false, false, stackLevel)) {
    return false;
  }
  player->mana().UseMana(static_cast<float>(mana));
  // Writing the buffer fields is not a status change, so the button is refreshed by hand, after
  // the mana has been taken so that costs and dimming use the new amount.
  UpdateButton(false);
  return true;
}

// ---- the controller ----

void ActiveSkillButtonsController::Awake() {
  // The slots must exist before the connections below, whose callbacks walk buttonSlots.
  BuildButtons();
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButtons(); }));
  if (ActiveSkillModel* model = Model()) {
    connections_.push_back(model->InactiveTimeUpdatedDelegate.Connect([this] { UpdateButtons(); }));
    connections_.push_back(
        model->SkillSelectionChangedDelegate.Connect([this] { UpdateButtons(); }));
    // A hidden button has not woken yet; the controller shows it once its skill unlocks.
    connections_.push_back(model->skillLevelChangedDelegate.Connect(
        [this](ActiveSkillID id, int) {
          if (ActiveSkillButton* b = GetButtonInHUD(id)) b->UpdateButton(false);
        }));
    connections_.push_back(model->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus, bool) {
          // Limited to locked buttons, because an unlocked one has woken and follows status
          // changes through its own connection.
          if (ActiveSkillButton* b = GetButtonInHUD(id); b && !b->isUnlocked) b->UpdateButton(false);
        }));
  }
  // So does a talent that unlocks a hidden button's skill.
  connections_.push_back(
      SkillHooks::Get().connectSkillTreeSkillChanged([this](const std::string& talent) {
        for (const auto& slot : buttonSlots) {
          if (ActiveSkillButton* b = slot.Get(); b && !b->isUnlocked) b->SkillTreeChanged(talent);
        }
      }));
}

void ActiveSkillButtonsController::OnDestroy() {
  connections_.clear();
}

namespace {

// Makes a round sprite as a child of the parent. A larger z lies further back, which is how
// BuildButtons layers the pieces of the ring.
platform::Sprite* Disc(platform::GameObject* parent, const char* name, float size,
                       platform::Color colour, float z) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, 0, z});
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "circle");
  sprite->size = {size, size};
  sprite->color = colour;
  return sprite;
}

// A half-disc that turns about the ring's centre: a disc half filled from its top edge, so at
// rest it covers the right half and turning it clockwise sweeps the left one.
platform::GameObject* HalfDisc(platform::GameObject* parent, const char* name, float size, float z) {
  // This outer object is the pivot and is what gets returned. Turning it rotates the sprite inside
  // without touching the sprite's fill settings.
  platform::GameObject* half = platform::GameObject::Create(name, parent);
  half->transform()->SetLocalPosition({0, 0, z});
  platform::Sprite* sprite = Disc(half, "sprite", size, platform::Color::White(), 0);
  sprite->fillMethod = platform::FillMethod::Radial360;
  sprite->fillOrigin = platform::FillOrigin::Top;
  sprite->fillClockwise = true;
  sprite->fillAmount = 0.5f;
  return half;
}

// A looping particle effect, hidden until the button shows it.
platform::GameObject* Effect(platform::GameObject* parent, const std::string& name,
                             platform::Vector3 at, platform::Color colour, float size, float rate) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->playOnAwake = true;
  ps->emitter.size = size;
  ps->emitter.emissionRate = rate;
  ps->emitter.speed = 0.6f;
  ps->emitter.lifetime = 0.5f;
  ps->SetColor(colour);
  // Callers show or hide the effect by toggling the whole object, so they need no handle to the
  // particle system itself.
  go->SetActive(false);
  return go;
}

platform::Label* SmallLabel(platform::GameObject* parent, const char* name, platform::Vector3 at,
                            float fontSize) {
  platform::GameObject* child = platform::GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(at);
  auto* label = child->AddComponent<platform::Label>();
  label->fontSize = fontSize;
  label->bold = true;
  label->wordWrap = false;
  return label;
}

}  // namespace

// A row of round buttons along the bottom of the battle screen, above the menu bar: each a ring
// (the filler's half-discs behind the skill's picture) with its mana cost below, the stack pips
// and their effects above, the event count in its middle, the boost talent's ring round it and
// the heavenly strike's buffer effects on it.
void ActiveSkillButtonsController::BuildButtons() {
  platform::GameObject* parent = HudLayout::Get().bottomAnchor();
  // Falls back from the bottom anchor to the HUD root, and with neither, the buttons hang on the
  // controller's own object.
  if (!parent) parent = HudLayout::Get().hud();
  constexpr float kRing = 0.9f;
  for (int i = 0; i < kButtonCount; ++i) {
    // Holds back Awake while the button is wired. The object is switched off before the scope
    // ends, so the button first wakes when UpdateButton shows it, with its fields already set.
    platform::DeferAwakeScope defer;
    platform::GameObject* go =
        platform::GameObject::Create("ActiveSkillButton" + std::to_string(i), parent ? parent : gameObject());
    // One unit apart and centred on zero: x runs from -2.5 for slot 0 to 2.5 for slot 5.
    go->transform()->SetLocalPosition({-2.5f + i * 1.0f, 1.6f, 0});
    auto* b = go->AddComponent<ActiveSkillButton>();

    platform::GameObject* fill = platform::GameObject::Create("CircularFill", go);
    auto* filler = fill->AddComponent<CircleSkillFiller>();
    // The background lies furthest back at 0.03, then the halves at 0.02, 0.01 and 0.005, all
    // behind the picture at 0. The blocked icon at -0.02 comes in front.
    filler->backgroundColor1 = Disc(fill, "Background1", kRing, platform::Color::White(), 0.03f);
    filler->skillSemiCircle2 = HalfDisc(fill, "FixedHalf", kRing * 0.96f, 0.02f);
    filler->skillSemiCircle1 = HalfDisc(fill, "FirstHalf", kRing * 0.96f, 0.01f);
    filler->blockerSemiCircle = HalfDisc(fill, "SecondHalf", kRing * 0.96f, 0.005f);
    filler->skillColor = {0.98f, 0.62f, 0.2f, 1};
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {kRing * 0.8f, kRing * 0.8f};
    b->buttonSprite = sprite;
    // The button and the filler share this one sprite, so a change made by either shows on the
    // same picture.
    filler->mainIcon = sprite;
    platform::Sprite* blocked = Disc(fill, "BlockedIcon", kRing * 0.4f, {0.2f, 0.2f, 0.2f, 0.9f}, -0.02f);
    blocked->gameObject()->SetActive(false);
    filler->blockedIcon = blocked;
    b->circSkillFiller = filler;

    auto* press = go->AddComponent<platform::Button>();
    press->hitSize = {kRing, kRing};
    b->button = press;
    auto* tip = go->AddComponent<TooltipButton>();
    tip->button = press;
    b->tooltip = tip;
    // The click connection is kept by the controller and may outlive the button, so the callback
    // goes through a handle.
    platform::Handle<ActiveSkillButton> handle(b);
    connections_.push_back(press->onClick.Connect([handle] {
      if (ActiveSkillButton* target = handle.Get()) target->ActiveSkillButtonPressed();
    }));

    platform::GameObject* manaRow = platform::GameObject::Create("ManaParent", go);
    b->manaParent = manaRow;
    b->manaText = SmallLabel(manaRow, "Mana", {0, -0.58f, -0.05f}, 0.26f);
    platform::Sprite* short1 = Disc(manaRow, "NotEnoughMana", 0.2f, {1, 1, 1, 0}, -0.06f);
    short1->SetSprite(platform::SpriteCollection::Get(SkillArt::Collection()), "helper_mana");
    short1->gameObject()->transform()->SetLocalPosition({0.32f, -0.58f, -0.06f});
    short1->gameObject()->SetActive(false);
    b->manaNotEnoughIcons.push_back(short1);

    // Sized so that "00:00" stays inside the round face.
    b->cooldownTimer = SmallLabel(go, "Countdown", {0, 0, -0.08f}, 0.18f);
    b->cooldownTimer.Get()->gameObject()->AddComponent<LabelTextMesh>();
    // This class sets the label's font and colour; the countdown text belongs to the filler, which
    // gets the same label.
    filler->timerText = b->cooldownTimer;
    b->cooldownText = SmallLabel(go, "GuidedProgress", {0, -0.14f, -0.08f}, 0.2f);
    platform::GameObject* iconGo = platform::GameObject::Create("GuidedIcon", go);
    iconGo->transform()->SetLocalPosition({0, 0.16f, -0.08f});
    auto* icon = iconGo->AddComponent<platform::Sprite>();
    icon->SetCollection(platform::SpriteCollection::Get(SkillArt::Collection()));
    icon->size = {0.3f, 0.3f};
    b->cooldownIcon = icon;
    b->cooldownText.Get()->gameObject()->SetActive(false);
    iconGo->SetActive(false);

    platform::GameObject* stacks = platform::GameObject::Create("StackIcons", go);
    stacks->transform()->SetLocalPosition({0, 0.56f, -0.05f});
    // Four pips at x = -0.24, -0.08, 0.08 and 0.24, centred over the button. UpdateMultiStacks
    // caps the display at this number even if the skill allows more stacks.
    for (int k = 0; k < 4; ++k) {
      platform::Sprite* pip = Disc(stacks, "Stack", 0.13f, {0.55f, 0.85f, 1, 1}, 0);
      pip->gameObject()->transform()->SetLocalPosition({-0.24f + k * 0.16f, 0, 0});
      pip->gameObject()->SetActive(false);
      b->stackIcons.push_back(pip);
    }
    platform::GameObject* stackEffects = platform::GameObject::Create("StackPSGroup", go);
    stackEffects->transform()->SetLocalPosition({0, 0.56f, -0.06f});
    auto* group = stackEffects->AddComponent<SkillStackingPSScript>();
    for (int k = 0; k < 4; ++k) {
      // Same spacing as the pips, so effect k sits on pip k and both are driven by the same index.
      platform::GameObject* effect =
          Effect(stackEffects, "StackPS" + std::to_string(k), {-0.24f + k * 0.16f, 0, 0},
                 platform::Color::White(), 0.05f, 8);
      // The effects are created white; UpdateIconAndColours passes the skill's colour to the group
      // that holds them.
      group->particleSystems.push_back(effect->GetComponent<platform::ParticleSystem>());
      b->stackPSs.push_back(effect);
    }
    stackEffects->SetActive(false);
    b->stackPSGroup = group;

    platform::Sprite* ring =
        talent_sprites::Look(go, "Ring", "daggerTargetRing", 0, {kRing * 1.1f, kRing * 1.1f});
    ring->gameObject()->transform()->SetLocalPosition({0, 0, -0.04f});
    ring->gameObject()->SetActive(false);
    b->ring = ring;
    b->preBufferPS = Effect(go, "PreBufferPS", {0, 0, -0.07f}, {0.8f, 0.97f, 1, 0.6f}, 0.06f, 6);
    b->lockedBufferPS =
        Effect(go, "LockedBufferPS", {0, 0, -0.07f}, {0.4f, 0.91f, 0.94f, 1}, 0.09f, 16);
    // The HUD camera draws only its own layer; objects made here start on the default one. The
    // buttons sit under the menu bar's lists, which cover them when a tab opens.
    if (parent) ZVTool::SetLayerRecursively(go, parent->layer());
    // Runs after all the parts are made, and includes inactive children, since many parts are
    // still hidden here and would otherwise keep their default order and draw over the lists.
    for (platform::Drawable* d : go->GetComponentsInChildren<platform::Drawable>(true)) {
      d->sortingOrder = kUnderTheLists;
    }
    go->SetActive(false);
    buttonSlots.push_back(handle);
  }
}

// Gives the i-th equipped skill to slot i and restarts that button, even when the skill is the
// same as before. If fewer skills than slots are equipped, the remaining slots are left as they
// were.
void ActiveSkillButtonsController::UpdateButtons() {
  ActiveSkillModel* model = Model();
  if (!model) return;
  const auto& equipped = model->CurrentActiveSkills();
  for (size_t i = 0; i < buttonSlots.size() && i < equipped.size(); ++i) {
    if (ActiveSkillButton* b = buttonSlots[i].Get()) {
      b->activeSkillID = equipped[i];
      b->Init();
    }
  }
}

// Returns null when no slot holds the skill, so callers must check. The search goes by the
// assigned id and also finds buttons that are hidden.
ActiveSkillButton* ActiveSkillButtonsController::GetButtonInHUD(ActiveSkillID id) {
  for (const auto& slot : buttonSlots) {
    if (ActiveSkillButton* b = slot.Get(); b && b->activeSkillID == id) return b;
  }
  return nullptr;
}
