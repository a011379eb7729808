#pragma once
// The bonus engine: one running total for every bonus type, fed by every source of the game
// under its own identifier and read by every formula with GetBonus. Which types add and which
// multiply, and how they are shown, comes from the "BonusInfo" document. Totals are not saved:
// each source posts again when its own state loads. Main thread only.
//
// Totals are kept in arrays indexed by the type, so a read is one bounds check and a load. An
// identifier is numbered the first time it is posted and keeps its number (and its slot) for the
// life of the engine, so steady posting and removing allocates nothing.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISaveExport.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/net/JsonFwd.h"
#include "player/bonus/Bonus.h"
#include "player/bonus/BonusType.h"

class BonusModel : public Singleton<BonusModel>, public ISaveExport {
 public:
  BonusModel();
  ~BonusModel() override;

  // A type whose total changed after the load chain reached the bonus stage, with its new
  // GetBonus value. Subscribers may post again from inside; those posts finish first.
  platform::Event<BonusType, ZVDouble> bonusUpdatedDelegate;

  // Sets the identifier's contribution to `value` on `bonusType`, taking it off any type it held
  // before. Posting the type's identity removes it (except on a type with multiplicativeOffset,
  // where 0 is the no-op); posting the same value again does nothing. Never throws.
  void ModifyBonus(BonusType bonusType, const ZVDouble& value, std::string_view identifier,
                   bool broadcastDelegate = true);
  void ModifyBonus(const BonusModifier& modifier, std::string_view identifier,
                   bool broadcastDelegate = true);
  // An unknown identifier is ignored.
  void RemoveBonus(std::string_view identifier, bool broadcastDelegate = true);
  // Forgets every identifier of the type; its total goes back to the identity.
  void ResetBonus(BonusType bonusType, bool broadcastDelegate = true);
  void ResetAllBonuses(bool broadcastDelegate);

  // The total plus the type's offset. A type the engine does not know logs and gives 1.
  const ZVDouble& GetBonus(BonusType bonusType) const {
    auto index = static_cast<unsigned>(bonusType);
    if (index < static_cast<unsigned>(kBonusTypeCount)) [[likely]] {
      if (const Bonus* bonus = currentBonuses_[index].get()) [[likely]] {
        return bonus->GetAmount();
      }
    }
    return MissingBonus(bonusType);
  }
  ZVDouble GetBonusOffset(BonusType bonusType) const;
  ZVDouble GetBonusIdentity(BonusType bonusType) const;
  BonusClass GetBonusClass(BonusType bonusType) const;
  bool IsBonusAdditive(BonusType bonusType) const;
  bool IsCombinationBonus(BonusType bonusType) const;
  bool HasBonus(BonusType bonusType) const { return Find(bonusType) != nullptr; }
  // Whether the identifier contributes now and was last posted to `bonusType`.
  bool HasBonus(std::string_view identifier, BonusType bonusType) const;
  // A known identifier's value plus the offset of the type it was posted to; else the identity
  // of `bonusType` (1 when the engine does not know that type).
  ZVDouble GetBonusFromModifierID(std::string_view identifier, BonusType bonusType) const;
  std::set<std::string> GetAllBonusIDs(BonusType bonusType) const;
  // The type's total, or null for a type the engine does not know.
  const Bonus* Find(BonusType bonusType) const;

  // A routine for the caller to start on its own component: waits `delay` seconds of scaled
  // time, posts, then hands the identifier to onComplete. Dropped when the engine is gone.
  static platform::Routine DelayedModifyBonus(BonusType bonusType, ZVDouble value,
                                              std::string identifier, float delay,
                                              bool broadcastDelegate,
                                              std::function<void(const std::string&)> onComplete);

  // Display texts (the value part: colour, operator, number and unit).
  std::string GetBonusDisplayStringPrefix(const ZVDouble& amount, BonusType type,
                                          std::string_view prefixColourString,
                                          bool showOperator) const;
  std::string GetBonusDisplayStringPrefix(BonusType type, std::string_view prefixColourString,
                                          bool showOperator) const;
  // The value part with its operator, a blank and the localised name.
  std::string GetBonusDisplayString(const ZVDouble& amount, BonusType type,
                                    std::string_view prefixColourString) const;
  std::string GetBonusDisplayString(BonusType type, std::string_view prefixColourString) const;
  std::string GetBonusDisplayStringPostfix(BonusType type) const;
  std::string GetBonusDescDisplayString(BonusType type) const;
  std::string GetRaidBonusTitleString(BonusType type, bool isPositive) const;

  // Expected values for the gold and spawn formulas.
  float GetAverage10xGold(BonusType x10GoldChanceBonus) const;
  ZVDouble GetAverageJackpotGold() const;
  ZVDouble GetRadeduvozeMultiplier() const;
  float GetAverageMultiMonsterSpawn() const;

  // The support export: the splash and skip totals under "splashStats".
  void ExportToDict(platform::Json& writeToThis) override;
  void ExportSplashStat(platform::Json& dict, BonusType bonusType, BonusType modifierType,
                        bool useScientific, bool shouldMultiply) const;
  // Every type with sources, and each source's value, as rich text for developers.
  std::string DebugGetAllBonuses() const;

 protected:
  // Builds the tables and posts the server defaults; the server variables are loaded by then.
  void Awake() override;

 private:
  struct Source {
    std::string identifier;
    BonusType type = BonusType::None;
    ZVDouble amount;
    bool live = false;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void InitializeBonuses();
  void ParseBonusInfoDoc();
  void SetDefaultBonuses();
  void ModifyBonusUnguarded(BonusType bonusType, const ZVDouble& value, std::string_view identifier,
                            bool broadcastDelegate);
  // Announces when asked, when someone listens and once the load chain allows it.
  bool Announce(BonusType bonusType, bool broadcastDelegate);
  const Source* FindLiveSource(std::string_view identifier) const;
  BonusSourceKey KeyFor(std::string_view identifier);
  void AddToSet(BonusType bonusType, BonusSourceKey key);
  void RemoveFromSet(BonusType bonusType, BonusSourceKey key);
  const ZVDouble& MissingBonus(BonusType bonusType) const;
  // The type's total; throws for a type the engine does not know.
  Bonus& Require(BonusType bonusType);

  std::array<std::unique_ptr<Bonus>, kBonusTypeCount> currentBonuses_;
  // Once the load chain has reached the bonus step while this model lives, changes are announced
  // for the rest of its life, also while a prestige runs the chain again.
  bool bonusModelLoaded_ = false;
  platform::Connection bonusModelLoadedConnection_;
  // The identifiers recorded for each type; a type has a set once it has been reset.
  std::array<std::vector<BonusSourceKey>, kBonusTypeCount> sourcesPerType_;
  std::array<bool, kBonusTypeCount> hasSet_{};
  std::vector<Source> sources_;
  std::unordered_map<std::string, BonusSourceKey, TextHash, std::equal_to<>> sourceKeys_;
  std::vector<SlotFill> hookFills_;
};
