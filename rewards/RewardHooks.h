#pragma once
// What the reward pipeline asks of the subsystems above it. Each owner fills its slots while it
// lives. Without an owner a reward kind is logged as not granted, never silently dropped; without
// the reveal queue the end action runs at once; flown currencies are credited at once.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardID.h"

// One server reward item, as the owner of its kind receives it.
struct RewardGrant {
  RewardID rewardId = RewardID::None;
  // The amount as read, and as an int clamped to the int range.
  ZVDouble count;
  int amount = 0;
  // The item's id text: avatar, frame, hero, card, scroll, pet, perk type, background, title,
  // alchemy art number; empty when the kind has none.
  std::string typeString;
  // The alchemy ingredient number or the sticker id.
  std::string rewardItemId;
  std::string backgroundType;
  // The item's whole "data" dictionary (an equipment record, a chest's contents).
  const platform::Json* data = nullptr;
  std::string sourceItemType;
  std::string sourceItemName;
};

// What an owner did with a grant: the reveal records it wants shown (may be empty).
struct RewardGrantResult {
  RewardAnimationInfoList records;
};

struct RewardHooks : HookSlots<RewardHooks> {
  using Records = RewardAnimationInfoList;

  // Queues the reveal screens of one reply, five records a screen; `onEnd` runs when the last
  // screen has closed, skipped or not. Default: no screens, `onEnd` at once.
  std::function<void(Records, const std::string& message, std::function<void()> onEnd)>
      queueMultiRewardAnimation = [](Records, const std::string&, std::function<void()> onEnd) {
        if (onEnd) onEnd();
      };

  // The flying currencies. Each credits its amount (the defaults credit at once or log that no
  // owner took it).
  std::function<void(int amount)> flyHolidayCurrency;
  std::function<void(const ZVDouble& gold)> flyMonsterGold;
  // Display only: the souls were credited per item.
  std::function<void(int souls)> flyGorakSouls = [](int) {};

  // The gold of one perk-gold amount at a stage, and the day's ticket boost.
  std::function<ZVDouble(int stage)> perkGold;
  std::function<float()> dailyTicketBoost = [] { return 0.0f; };
  // The battle's current stage.
  std::function<int()> currentStage = [] { return 1; };
  // Whether today's calendar prize is equipment (its diamonds become salvage diamonds).
  std::function<bool()> isEquipmentCalendarDay = [] { return false; };
  // Raid experience totals of a reply, read by the raid player model.
  std::function<void(const platform::Json& body)> syncRaidPlayerData = [](const platform::Json&) {};
  // A resource income for the analytics services.
  std::function<void(const std::string& resource, const ZVDouble& amount,
                     const std::string& sourceType, const std::string& sourceName)>
      logResourceSource =
          [](const std::string&, const ZVDouble&, const std::string&, const std::string&) {};
};

// The owners of reward kinds above the rewards (pets, equipment, profile, tome, events, ...).
// An owner registers the kinds it grants while it lives; the returned fill removes it.
class RewardOwners {
 public:
  using Grant = std::function<RewardGrantResult(const RewardGrant&)>;

  class [[nodiscard]] Fill {
   public:
    Fill() = default;
    explicit Fill(RewardID id) : id_(id) {}
    Fill(Fill&& other) noexcept : id_(other.id_) { other.id_ = RewardID::None; }
    Fill& operator=(Fill&& other) noexcept;
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;
    ~Fill();

   private:
    RewardID id_ = RewardID::None;
  };

  static Fill Register(RewardID id, Grant grant);
  // The owner's grant, or null when no owner lives.
  static const Grant* Find(RewardID id);
};
