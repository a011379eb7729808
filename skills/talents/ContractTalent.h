#pragma once
// The common machine of the two contracts: a quick-time event offers a wheel of glyphs, the
// player signs every glyph within the signing window, and the signed contract burns mana once a
// second, each tick costing one base more than the last and raising its multiplier towards the
// maximum until the mana runs short. Ending one contract ends the other. Main thread only.
#include <string>
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"

#define CONTRACT_STATE_MEMBERS(X) \
  X(Inactive, 0) X(Signable, 1) X(Signed, 2) X(Active, 3) X(Expiring, 4)
ZV_ENUM(ContractState, CONTRACT_STATE_MEMBERS)

// What tells one contract from the other.
struct ContractTerms {
  TalentID talent;
  QTEType qteType;
  const char* tickCountKey;
  BonusType costBase, timeUntilMax, maxMultiplier, posted, autoSignBonus;
  const char* bonusIdentifier;
  float signingWindow;      // seconds a signature lasts
  float fullStrengthTime;   // seconds of it at full strength before it fades
  float fadeFloor;          // strength the fade ends at
  float flyInTime;          // seconds from the last glyph to the burn (0: at once)
  int glyphCount;
};

class ContractTalent : public platform::Component {
 public:
  using State = ContractState;
  static constexpr float kShrinkOutDuration = 0.65f;
  static constexpr float kAutoSignInterval = 0.1f;
  static constexpr float kTickSeconds = 1.0f;

  State CurrentState = State::Inactive;
  float manaBurnCost = 0;
  platform::Event<> ContractEndedEvent;

  TalentID GetTalentID() const { return terms_.talent; }
  SaveDict<ISavableGlobal> GetSaveDict() const;
  void LoadFromDict(const SaveDict<ISavableGlobal>& dict);

  void Activate();
  void StartContract();
  void Reset();
  void EndManaBurn();
  void ManaBurnTick();
  void OnQTEReadyHandler(QTEType type);
  void OnQTEExpireHandler(QTEType type);
  void OnOtherContractEnded();
  bool IsAutoSignEnabled() const;

  // The wheel: whether it is shown, a glyph signed from the player's touch (only while the
  // contract can be signed) and the automatic signing of every glyph.
  bool HasWheel() const { return wheelShown_; }
  int GlyphCount() const { return static_cast<int>(signed_.size()); }
  bool IsGlyphSigned(int glyph) const;
  void TapGlyph(int glyph);
  void ActivateGlyph(int glyph);
  void ActivateAllGlyphs();
  bool AllGlyphsAreSigned() const;
  // How strongly the signatures still show (1 just after a signature, 0 once lost).
  float SignatureStrength() const;
  int BurnCount() const { return burnCount_; }
  // The wheel's object on the battlefield while one is shown (none for a contract without a
  // wheel template).
  platform::GameObject* Wheel() const { return wheelObject_.Get(); }

 protected:
  explicit ContractTalent(const ContractTerms& terms);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  virtual ContractTalent* OtherContract() const = 0;
  virtual void StartLook() = 0;
  virtual void EndLook() = 0;

  int burnCount_ = 0;
  // The template a new offer's wheel is made from; empty: the offer has no wheel of its own.
  std::string wheelTemplate_;

 private:
  void ShowWheel();
  void DestroyWheel();
  void ResetAllGlyphs();

  ContractTerms terms_;
  std::vector<bool> signed_;
  std::vector<platform::Connection> connections_;
  platform::Connection otherEnded_;
  platform::Handle<platform::GameObject> wheelObject_;
  double lastSignature_ = 0;
  bool wheelShown_ = false;
  bool windowRunning_ = false;
};
