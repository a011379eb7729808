#pragma once
// One stat row of a raid card: an icon, the stat's name and its value at the card's level with
// the extra levels the active deck and the season give. The card book's entries and the card
// info panel list them.
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RaidCardInfo;
class RichTextLabel;

#define SKYREND_RAID_CARD_STAT_TYPES(X) \
  X(None, 0) X(BonusA, 1) X(BonusB, 2) X(BonusC, 3) X(Chance, 4) X(Duration, 5) X(MaxStacks, 6) X(BestAgainst, 7)
ZV_ENUM(RaidCardStatType, SKYREND_RAID_CARD_STAT_TYPES)

class RaidCardStatItem final : public platform::Component {
 public:
  static constexpr float kHeight = 0.26f;
  platform::Handle<platform::Sprite> icon;
  platform::Handle<RichTextLabel> bonusName, bonusValue;
  RaidCardStatType statType = RaidCardStatType::None;
  RaidType currentRaidType = RaidType::Clan;

  // A row made by `build` under `parent` for each stat the card has, in the rows' order:
  // its A, B and C bonuses, then (not for support cards) chance, duration and stacks, then what
  // it is best against.
  using RowBuilder = platform::GameObject* (*)(platform::GameObject* parent, int index);
  static std::vector<RaidCardStatItem*> GenerateStatItems(RowBuilder build, const RaidCardInfo& card,
                                                          platform::GameObject* parent, RaidType raidType);
  // The plain row: icon, name on the left, value on the right, `width` wide.
  static platform::GameObject* BuildRow(platform::GameObject* parent, int index);
  // The stats a card shows, in order.
  static std::vector<RaidCardStatType> StatTypes(const RaidCardInfo& card);
  // Each word of the card's "best against" in its own language, joined with blanks.
  static std::string GetLocalizedBestAgainstString(const RaidCardInfo& card);

  void Init(RaidCardStatType type, const RaidCardInfo& card, RaidType raidType);
  void UpdateBonusText();
  // The row's name and value as shown.
  std::string Name() const;
  std::string Value() const;

 private:
  const RaidCardInfo* Card() const;
  RaidCardID card_ = RaidCardID::None;
};
