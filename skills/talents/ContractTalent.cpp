/*
 * Moves a contract from Inactive through Signable and Signed to Active and back. Quick-time events
 * open and close the offer, ActivateGlyph collects the signatures of player and auto-signer, and
 * ManaBurnTick then charges mana and posts the bonus until EndManaBurn clears it all. The steps in
 * between hang on named delayed calls, so leaving a state means cancelling those that belong to
 * it. The wheel is kept until the contract ends, not just until it is signed.
 */
#include "skills/talents/ContractTalent.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/SkillHooks.h"
#include "skills/talents/TalentHooks.h"
#include "ui/OptionsController.h"

namespace {
constexpr const char* kTick = "ManaBurn";
constexpr const char* kWindow = "SigningWindow";
constexpr const char* kAutoSign = "AutoSign";
constexpr const char* kFlyIn = "FlyIn";
constexpr const char* kShrink = "ShrinkOut";

bool EnoughMana(float amount) {
  PlayerModel* player = PlayerModel::instance();
  return player && player->mana().CheckEnoughMana(amount);
}
}  // namespace

// At least one glyph, since AllGlyphsAreSigned would be true for an empty list.
ContractTalent::ContractTalent(const ContractTerms& terms)
    : terms_(terms), signed_(static_cast<size_t>(std::max(1, terms.glyphCount)), false) {}

void ContractTalent::Awake() {
  if (QTEController* qte = QTEController::instance()) {
    connections_.push_back(qte->OnQTEReady.Connect([this](QTEType t) { OnQTEReadyHandler(t); }));
    connections_.push_back(qte->OnQTEExpired.Connect([this](QTEType t) { OnQTEExpireHandler(t); }));
  }
  auto endUnlessInactive = [this] {
    if (CurrentState != State::Inactive) EndManaBurn();
  };
  connections_.push_back(GameEvents::Prestige().Connect(endUnlessInactive));
  connections_.push_back(SkillHooks::Get().connectSkillTreeReset(endUnlessInactive));
}

void ContractTalent::Start() {
  if (ContractTalent* other = OtherContract()) {
    otherEnded_ = other->ContractEndedEvent.Connect([this] { OnOtherContractEnded(); });
  }
  // The wheel and its signatures aren't saved, so a contract loaded as Signable, Signed or
  // Expiring starts over as Inactive. This expects LoadFromDict to have run before.
  if (CurrentState == State::Active) {
    StartContract();  // the saved cost and count carry on
  } else {
    CurrentState = State::Inactive;
    Reset();
  }
}

void ContractTalent::OnDestroy() {
  connections_.clear();
  otherEnded_.Disconnect();
  CancelInvoke();
  if (platform::GameObject* wheel = wheelObject_.Get()) platform::GameObject::Destroy(wheel);
}

SaveDict<ISavableGlobal> ContractTalent::GetSaveDict() const {
  SaveDict<ISavableGlobal> dict;
  dict.Set("CurrentState", std::string(EnumName(CurrentState)));
  dict.Set("manaBurnCost", manaBurnCost);
  dict.Set(terms_.tickCountKey, burnCount_);
  return dict;
}

void ContractTalent::LoadFromDict(const SaveDict<ISavableGlobal>& dict) {
  CurrentState = dict.GetValueOrDefault<State>("CurrentState", CurrentState);
  manaBurnCost = dict.GetValueOrDefault<float>("manaBurnCost", manaBurnCost);
  // Missing keys keep the present values. A negative count would make the next tick's cost zero or
  // less.
  burnCount_ = std::max(0, dict.GetValueOrDefault<int>(terms_.tickCountKey, burnCount_));
}

bool ContractTalent::IsAutoSignEnabled() const {
  OptionsController* options = OptionsController::instance();
  if (!TalentBonusHeld(terms_.autoSignBonus)) return false;
  if (options == nullptr) return true;  // the option is on by default
  return terms_.qteType == QTEType::ForbiddenContract ? options->autoActivateForbiddenContractQTE
                                                      : options->autoActivateRoyalContractQTE;
}

void ContractTalent::OnQTEReadyHandler(QTEType type) {
  if (type != terms_.qteType || !IsTalentUnlockedInTree(terms_.talent)) return;
  // While inactive, manaBurnCost holds the base cost from Reset, so an offer needs mana for one
  // tick.
  if (CurrentState != State::Inactive || !EnoughMana(manaBurnCost)) return;
  ShowWheel();
  CurrentState = State::Signable;
  if (IsAutoSignEnabled()) ActivateAllGlyphs();
}

void ContractTalent::OnQTEExpireHandler(QTEType type) {
  if (type != terms_.qteType || CurrentState != State::Signable) return;
  // Expiring shuts out taps and new offers while the wheel shrinks. A contract already signed
  // doesn't come this far, so expiry can't take it away.
  CurrentState = State::Expiring;
  if (!wheelShown_) {
    CurrentState = State::Inactive;
    return;
  }
  CancelInvoke(kAutoSign);
  Invoke(kShrink, kShrinkOutDuration, [this] {
    DestroyWheel();
    CurrentState = State::Inactive;
  });
}

void ContractTalent::ShowWheel() {
  wheelShown_ = true;
  windowRunning_ = false;
  std::fill(signed_.begin(), signed_.end(), false);
  if (!wheelTemplate_.empty() && !wheelObject_) {
    wheelObject_ = platform::Templates::Instantiate(wheelTemplate_);
  }
}

void ContractTalent::DestroyWheel() {
  if (platform::GameObject* wheel = wheelObject_.Get()) platform::GameObject::Destroy(wheel);
  wheelObject_.Reset();
  wheelShown_ = false;
  windowRunning_ = false;
  // A call left pending could still act later, for instance a fly-in activating a contract that
  // has ended.
  CancelInvoke(kWindow);
  CancelInvoke(kAutoSign);
  CancelInvoke(kFlyIn);
  CancelInvoke(kShrink);
}

bool ContractTalent::IsGlyphSigned(int glyph) const {
  return glyph >= 0 && glyph < GlyphCount() && signed_[static_cast<size_t>(glyph)];
}

void ContractTalent::TapGlyph(int glyph) {
  if (CurrentState == State::Signable && wheelShown_) ActivateGlyph(glyph);
}

void ContractTalent::ActivateGlyph(int glyph) {
  if (!wheelShown_ || glyph < 0 || glyph >= GlyphCount()) return;
  signed_[static_cast<size_t>(glyph)] = true;
  // A signature restarts the window for all of them: with a window of 3 s, signing at 0 s and 2 s
  // keeps both until 5 s. After the last glyph it isn't started again, so the full set can't be
  // lost.
  CancelInvoke(kWindow);
  windowRunning_ = false;
  lastSignature_ = platform::Time::timeAsDouble();
  if (AllGlyphsAreSigned()) {
    CancelInvoke(kAutoSign);
    CurrentState = State::Signed;
    if (terms_.flyInTime > 0) {
      Invoke(kFlyIn, terms_.flyInTime, [this] { Activate(); });
    } else {
      Activate();
    }
    return;
  }
  windowRunning_ = true;
  Invoke(kWindow, terms_.signingWindow, [this] {
    windowRunning_ = false;
    ResetAllGlyphs();
  });
}

void ContractTalent::ActivateAllGlyphs() {
  CancelInvoke(kAutoSign);
  // The function refers to itself weakly, because a shared pointer to itself would never be freed.
  // The first glyph is signed with no delay and the rest 0.1 s apart, so five take about 0.4 s.
  auto next = std::make_shared<std::function<void(int)>>();
  *next = [this, weak = std::weak_ptr<std::function<void(int)>>(next)](int glyph) {
    ActivateGlyph(glyph);
    if (glyph + 1 >= GlyphCount() || CurrentState == State::Signed) return;
    auto self = weak.lock();
    if (!self) return;
    Invoke(kAutoSign, kAutoSignInterval, [self, glyph] { (*self)(glyph + 1); });
  };
  // The chain keeps itself alive through its pending call.
  Invoke(kAutoSign, 0, [next] { (*next)(0); });
}

bool ContractTalent::AllGlyphsAreSigned() const {
  return std::all_of(signed_.begin(), signed_.end(), [](bool s) { return s; });
}

float ContractTalent::SignatureStrength() const {
  if (CurrentState == State::Signed || CurrentState == State::Active) return 1;
  if (!windowRunning_) return 0;
  const float t = static_cast<float>(platform::Time::timeAsDouble() - lastSignature_);
  const float fading = terms_.signingWindow - terms_.fullStrengthTime;
  if (t < terms_.fullStrengthTime) return 1;
  // Falls in a straight line to fadeFloor, then drops to 0. With a window of 3 s, 1 s at full
  // strength and a floor of 0.4, t = 2 gives s = 0.5 and a strength of 0.7.
  const float s = (t - terms_.fullStrengthTime) / fading;
  return s < 1 ? 1 - (1 - terms_.fadeFloor) * s : 0;
}

void ContractTalent::ResetAllGlyphs() { std::fill(signed_.begin(), signed_.end(), false); }

void ContractTalent::Activate() {
  if (CurrentState == State::Active) return;
  Reset();
  StartContract();
}

void ContractTalent::StartContract() {
  if (!EnoughMana(manaBurnCost)) {
    EndManaBurn();
    return;
  }
  StartLook();
  CurrentState = State::Active;
  if (StageLogicController* stage = StageLogicController::instance()) stage->UpdateEnemyCount();
  // Two repeating ticks would burn twice as fast. The first tick comes at once, not after a
  // second.
  CancelInvoke(kTick);
  InvokeRepeating(kTick, 0, kTickSeconds, [this] { ManaBurnTick(); });
}

void ContractTalent::Reset() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->RemoveBonus(terms_.bonusIdentifier, true);
  }
  burnCount_ = 0;
  manaBurnCost = static_cast<float>(TalentBonus(terms_.costBase));
}

void ContractTalent::ManaBurnTick() {
  const int n = ++burnCount_;
  // With a base of 10 the ticks cost 10, 20 and 30, or 60 in all. The base is read anew, so a
  // changed bonus counts from the next tick.
  manaBurnCost = static_cast<float>(TalentBonus(terms_.costBase)) * static_cast<float>(n);
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr || !player->mana().CheckEnoughMana(manaBurnCost)) {
    EndManaBurn();
    return;
  }
  player->mana().UseMana(manaBurnCost);
  const float t = static_cast<float>(TalentBonus(terms_.timeUntilMax));
  // No build-up time means the full multiplier at once.
  const float part = t > 0 ? std::min(static_cast<float>(n) / t, 1.0f) : 1.0f;
  if (BonusModel* bonuses = BonusModel::instance()) {
    // The exponent grows in equal steps, so the multiplier grows by equal factors: for a maximum
    // of 16 over 4 ticks it is 2, 4, 8, 16 and then stays.
    bonuses->ModifyBonus(terms_.posted, ZVDouble::Pow(TalentBonus(terms_.maxMultiplier), part),
                         terms_.bonusIdentifier, false);
  }
}

void ContractTalent::EndManaBurn() {
  CancelInvoke(kTick);
  Reset();
  DestroyWheel();
  EndLook();
  // Inactive has to be set before the event goes out. The other contract ends itself in answer and
  // raises its own event, whose handler here then finds nothing to end; otherwise the two would
  // call each other endlessly.
  CurrentState = State::Inactive;
  if (StageLogicController* stage = StageLogicController::instance()) stage->UpdateEnemyCount();
  ContractEndedEvent.Invoke();
}

void ContractTalent::OnOtherContractEnded() {
  if (CurrentState != State::Inactive) EndManaBurn();
}
