#pragma once
// The forbidden contract: signed on a turning wheel of glyphs, it flies into the sword master
// and burns mana for a damage multiplier.
#include "foundation/Singleton.h"
#include "skills/talents/ContractTalent.h"

class RoyalContract;

class ForbiddenContract : public ContractTalent {
 public:
  static constexpr const char* FORBIDDEN_CONTRACT_BONUS_DAMAGE_STRING = "ForbiddenContractDamage";
  static constexpr float kFlyInSeconds = 1.65f;  // growing 0.65 s, then flying 1 s

  ForbiddenContract();
  ~ForbiddenContract() override;
  static ForbiddenContract* instance();

  int manaBurnDamageCount() const { return burnCount_; }
  void StartForbiddenContract() { StartContract(); }
  void ManaBurnBonusEffectLoop() { ManaBurnTick(); }
  bool IsAutoActivateForbiddenContractEnabled() const { return IsAutoSignEnabled(); }

 protected:
  ContractTalent* OtherContract() const override;
  void StartLook() override;
  void EndLook() override;

 private:
  std::vector<SlotFill> fills_;
};

class RoyalContract : public ContractTalent {
 public:
  static constexpr const char* ROYAL_CONTRACT_BONUS_GOLD_STRING = "RoyalContractGold";

  RoyalContract();
  ~RoyalContract() override;
  static RoyalContract* instance();

  int manaBurnGoldCount() const { return burnCount_; }
  void StartRoyalContract() { StartContract(); }
  void ManaBurnGoldLoop() { ManaBurnTick(); }
  bool IsAutoActivateRoyalContractEnabled() const { return IsAutoSignEnabled(); }
  // Half the angle between neighbouring glyphs, so that none sits straight on top.
  float StartRotation() const { return 360.0f / (2.0f * static_cast<float>(GlyphCount())); }

 protected:
  ContractTalent* OtherContract() const override;
  void StartLook() override;
  void EndLook() override;

 private:
  std::vector<SlotFill> fills_;
};
