#pragma once
// The static description of the raid enemies: the enemy rows, the 65 part rows with their layers
// and links, the enchantment bonuses and the atlas layout of the part pictures. Loaded once when
// the model is made; the enemy records are built when the game has loaded.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"

class InfoDoc;

struct ParsedRaidEnemyInfo {
  RaidEnemy EnemyID = RaidEnemy::None;
  std::string ColorHex = "#FFFFFF";
  std::string EnchantColorHex = "#FFFFFF";
  float BaseHPMult = 1;
  double BodyHeadMult = 1, BodyTorsoMult = 1, BodyArmsMult = 1, BodyLegsMult = 1;
  double ArmorHeadMult = 1, ArmorTorsoMult = 1, ArmorArmsMult = 1, ArmorLegsMult = 1;
  std::array<BonusType, 8> BonusTypes{};      // slots A to H
  std::array<double, 8> BonusAmounts{};

  static ParsedRaidEnemyInfo Parse(const InfoDoc& doc, int row);
};

struct RaidEnemyInfo : ParsedRaidEnemyInfo {
  // Exactly eight, slots A to H; None slots are kept.
  std::vector<RaidBonusInfo> BonusInfos;

  RaidEnemyInfo() = default;
  explicit RaidEnemyInfo(const ParsedRaidEnemyInfo& row);

  double GetRegionHPMult(RaidEnemyPartRegion region, bool isArmored) const;
  double GetPartHP(const struct ParsedRaidEnemyPartInfo& part, bool isArmored, double baseHP) const;
};

struct ParsedRaidEnemyPartInfo {
  RaidEnemyPart Part = RaidEnemyPart::None;
  RaidEnemyPartType PartType = RaidEnemyPartType::None;
  RaidEnemyPartRegion PartRegion = RaidEnemyPartRegion::None;
  RaidEnemyPart ProtectingPart = RaidEnemyPart::None;
  RaidEnemyPart ProtectedPart = RaidEnemyPart::None;
  RaidEnemyPart OppositePart = RaidEnemyPart::None;
  RaidEnemyPartState State = RaidEnemyPartState::None;
  bool IsDestructible = false;
  bool HasHealth = false;
  std::vector<RaidEnemyPart> linkedParts;

  static ParsedRaidEnemyPartInfo Parse(const InfoDoc& doc, int row);
  // Comma-separated part names, trimmed, exact case; pieces naming no part are dropped.
  static std::vector<RaidEnemyPart> ParseLinkedParts(std::string_view cell);

  bool IsSkeleton() const { return PartType == RaidEnemyPartType::Skeleton; }
  bool IsBody() const { return PartType == RaidEnemyPartType::Body; }
  bool IsArmor() const { return PartType == RaidEnemyPartType::Armor; }
  bool IsDefeated() const { return State == RaidEnemyPartState::Defeated; }
  bool IsHead() const { return PartRegion == RaidEnemyPartRegion::Head; }
  bool IsChest() const { return PartRegion == RaidEnemyPartRegion::Chest; }
  bool IsArm() const { return PartRegion == RaidEnemyPartRegion::Arm; }
  bool IsLeg() const { return PartRegion == RaidEnemyPartRegion::Leg; }
  bool IsFinger() const { return PartRegion == RaidEnemyPartRegion::Finger; }
  bool IsLimb() const { return IsArm() || IsLeg(); }
  bool IsHand() const {
    const int v = static_cast<int>(Part);
    return v >= static_cast<int>(RaidEnemyPart::SkeletonHandRight) &&
           v <= static_cast<int>(RaidEnemyPart::ArmorHandLeft);
  }
};

struct RaidEnemyLayout {
  RaidEnemyPart part = RaidEnemyPart::None;
  std::string fileName;
  std::pair<float, float> point{0, 0};
  std::pair<float, float> size{0, 0};
  bool rotated = false;
};

class RaidEnemyModel final : public Singleton<RaidEnemyModel> {
 public:
  using PartRows = std::vector<ParsedRaidEnemyPartInfo>;

  void Awake() override;
  void OnDestroy() override;

  // The loading steps, public so tests hand in their own documents.
  void ParseLayout(std::string_view text);
  void ParseEnemyInfo(const InfoDoc& doc);
  void ParsePartInfo(const InfoDoc& doc);
  void ParseEnchantmentInfo(const InfoDoc& doc);
  // Builds the enemy records once.
  void OnGameLoaded();

  const RaidEnemyInfo* GetRaidEnemyInfo(RaidEnemy enemy) const;
  const RaidEnemyLayout* GetRaidEnemyLayout(RaidEnemyPart part) const;
  // The part rows in document order (a repeated part keeps its first place).
  const PartRows& GetAllParsedRaidEnemyPartInfo() const { return allParsedRaidEnemyPartInfo; }
  const ParsedRaidEnemyPartInfo* GetParsedPartInfo(RaidEnemyPart part) const;
  static std::string GetNameKey(RaidEnemy enemy);
  static std::string GetName(RaidEnemy enemy);
  std::vector<RaidBonusInfo> GetAllEnemyBonuses(bool includeNone) const;
  // The colour of an enchantment's bar, after its first bonus.
  static std::string GetMappedEnchantedBonusColor(const std::vector<RaidBonusInfo>& enchantBonuses);

  std::map<RaidEnemyPart, RaidEnemyLayout> allParsedRaidEnemyLayout;
  std::pair<int, int> textureDimensions{0, 0};
  std::map<RaidEnemy, ParsedRaidEnemyInfo> allParsedRaidEnemyInfo;
  std::map<RaidEnemy, RaidEnemyInfo> allRaidEnemyInfo;
  PartRows allParsedRaidEnemyPartInfo;
  std::vector<RaidBonusInfo> AllRaidEnemyEnchantmentInfos;
  static const std::array<RaidEnemyPart, 8> orderedSkeletonParts;
  static const std::array<RaidEnemyPart, 8> orderedBodyParts;
  static const std::array<RaidEnemyPart, 8> orderedArmorParts;
  static const std::unordered_set<BonusType>& hpMultBonuses();
  bool isInit = false;

 private:
  platform::Connection gameLoaded_;
};
