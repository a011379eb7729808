/*
 * Keeps the gold gun's charge and mode, announces their changes, and answers other systems'
 * questions about them through hook slots filled in the constructor. SetGoldCharge limits the
 * charge, raises the change event and may then start Magnum Opus by itself; SwitchGunMode sets the
 * mode and tells the listeners. Loading takes two steps: LoadFromSaveDict restores the fields
 * without events, and GameLoadedHandler later limits the charge, announces it and settles whether
 * a saved Magnum Opus goes on.
 */
#include "skills/talents/GoldGunModel.h"

#include <algorithm>
#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "heroes/HelperScreenHooks.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/TalentHooks.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"

// The talent effects on the battlefield read the skill model, the sword master, the stage logic and
// the quick-time events, and subscribe to them when they start: after all of them. They keep their
// place after the perk rows.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PlayerController",
                                          "StageLogicController", "QuickTimeEvents",
                                          "PerkListItemScript"),
                        GoldGunModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GoldGunModel);

namespace {
constexpr const char* kLog = "GoldGunModel";
constexpr const char* kModeKey = "GoldGunMode";
constexpr const char* kChargeKey = "GoldGunCharge";
}  // namespace

GoldGunModel::GoldGunModel() {
  auto running = [this] { return IsMagnumOpusRunning(); };
  fills_.push_back(FillSlot(&PlayerControllerHooks::isMagnumOpusMode, running));
  fills_.push_back(FillSlot(&StageLogicHooks::isMagnumOpusRunning, running));
  fills_.push_back(FillSlot(&SpecialGorakHooks::isMagnumOpusRunning, running));
  fills_.push_back(FillSlot(&DropsHooks::isMagnumOpusRunning, running));
  fills_.push_back(FillSlot(&HelperScreenHooks::isGoldGunMagnumOpus, running));
  fills_.push_back(
      FillSlot(&DropsHooks::isMagnumOpusUnlocked, [] { return IsMagnumOpusUnlocked(); }));
  fills_.push_back(FillSlot(&DropsHooks::hasMagnumOpusRemoveGoldDrainBonus,
                            [] { return HasMagnumOpusRemoveGoldDrainBonus(); }));
  fills_.push_back(FillSlot(&HudHooks::isGoldGunUnlocked, [] { return IsGoldGunUnlocked(); }));
}

GoldGunModel::~GoldGunModel() = default;

void GoldGunModel::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
}

// The load callback and several of the slots capture this, so both lists are emptied before the
// model goes away.
void GoldGunModel::OnDestroy() {
  connections_.clear();
  fills_.clear();
}

// Worked out afresh on each call, so a talent change counts at once: 40 required with a boost of
// 10 gives 30. A charge already stored above the new need stays until the next SetGoldCharge.
float GoldGunModel::GoldChargeNeeded() const {
  return ServerVarsModel::goldGunChargesRequired -
         static_cast<float>(TalentBonus(BonusType::GoldGunChargeBoost));
}

bool GoldGunModel::CanMagnumOpus() const {
  if (!IsMagnumOpusUnlocked()) return false;
  const float needed = GoldChargeNeeded();
  return GoldCharge >= needed ||
         ZVDouble::ApproxEquals(ZVDouble(GoldCharge), ZVDouble(needed), 2.220446049250313e-16);
}

bool GoldGunModel::IsGoldGunUnlocked() { return IsTalentUnlockedInTree(TalentID::GoldGun); }

bool GoldGunModel::IsMagnumOpusUnlocked() { return IsTalentUnlockedInTree(TalentID::MagnumOpus); }

bool GoldGunModel::HasMagnumOpusRemoveGoldDrainBonus() {
  return TalentBonusHeld(BonusType::MagnumOpusRemoveGoldDrain);
}

bool GoldGunModel::IsAutoActivateGoldGunEnabled() {
  OptionsController* options = OptionsController::instance();
  return TalentBonusHeld(BonusType::AutoActivateGoldGunQTE) && options &&
         options->autoActivateGoldGunQTE;
}

void GoldGunModel::SetGoldCharge(float charge) {
  const float old = GoldCharge;
  // A charge that is not a number would stick; it counts as empty.
  if (!std::isfinite(charge)) charge = charge > 0 ? GoldChargeNeeded() : 0.0f;
  // The inner max keeps the upper bound from falling below the lower one when the boost exceeds
  // the requirement; std::clamp needs ordered bounds.
  GoldCharge = std::clamp(charge, 0.0f, std::max(0.0f, GoldChargeNeeded()));
  GoldChargeChangedDelegate.Invoke(GoldCharge, old);
  // Checked after the listeners have run, on the state they leave behind. The Normal test keeps a
  // charge change during Magnum Opus from starting it again.
  if (mode == GoldGunMode::Normal && CanMagnumOpus() && IsAutoActivateGoldGunEnabled()) {
    SwitchGunMode(GoldGunMode::MagnumOpus);
  }
}

void GoldGunModel::SwitchGunMode(GoldGunMode newMode) {
  mode = newMode;
  GoldGunModeChangedDelegate.Invoke(mode);
}

void GoldGunModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set(kModeKey, std::string(EnumName(mode)));
  writeToThis.Set(kChargeKey, GoldCharge);
}

void GoldGunModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // The charge comes back as the number that was saved, fractions included.
  GoldCharge = 0;
  if (readFromThis.ContainsKey(kChargeKey)) {
    const platform::Json& value = readFromThis.AsJson()[kChargeKey];
    if (value.is_number() && std::isfinite(value.get<double>())) {
      // Only the lower bound is applied here, so -3 becomes 0; the upper one follows in
      // GameLoadedHandler.
      GoldCharge = std::max(0.0f, value.get<float>());
    } else {
      platform::LogError(kLog, "Unreadable gold gun charge in the save; it starts empty.");
    }
  }
  mode = GoldGunMode::Normal;
  if (readFromThis.ContainsKey(kModeKey)) {
    const platform::Json& value = readFromThis.AsJson()[kModeKey];
    mode = value.is_string()
               ? ParseEnum<GoldGunMode>(value.get<std::string>(), true, false, GoldGunMode::Normal)
               : GoldGunMode::Normal;
  }
}

void GoldGunModel::GameLoadedHandler() {
  SetGoldCharge(GoldCharge);
  if (continueMagnumOpusAfterLoad) {
    // The saved mode was restored silently, so listeners first hear of it here.
    if (mode == GoldGunMode::MagnumOpus) GoldGunModeChangedDelegate.Invoke(mode);
    return;
  }
  if (mode == GoldGunMode::MagnumOpus) {
    // Emptied while the mode is still MagnumOpus, which rules out an automatic start and lets the
    // mode listeners find an empty gun. This also ends a run that the SetGoldCharge call above has
    // just started from a full charge.
    SetGoldCharge(0);
    SwitchGunMode(GoldGunMode::Normal);
  }
}
