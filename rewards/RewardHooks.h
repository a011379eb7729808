#pragma once
// What the reward pipeline asks of the subsystems above it. Each owner fills its slots while it
// lives; what the folders below answer (perk gold, the current stage, the flying coins and
// holiday currency) the pipeline asks of them directly. Without an owner a reward kind is logged
// as not granted, never silently dropped; without the reveal queue the end action runs at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"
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
  SKYREND_SLOT(
      rewards, queueMultiRewardAnimation,
      std::function<void(Records, const std::string& message, std::function<void()> onEnd)>) =
      [](Records, const std::string&, std::function<void()> onEnd) {
        if (onEnd) onEnd();
      };

  // Display only: the souls were credited per item.
  SKYREND_SLOT(tome, flyGorakSouls, std::function<void(int souls)>) = [](int) {};

  // Whether today's calendar prize is equipment (its diamonds become salvage diamonds).
  SKYREND_SLOT(achievements, isEquipmentCalendarDay, std::function<bool()>) = [] { return false; };
  // Raid experience totals of a reply, read by the raid player model.
  SKYREND_SLOT(raid, syncRaidPlayerData,
               std::function<void(const platform::Json& body)>) = [](const platform::Json&) {};
  // A resource income for the analytics services.
  SKYREND_SLOT(telemetry, logResourceSource,
               std::function<void(const std::string& resource, const ZVDouble& amount,
                                  const std::string& sourceType, const std::string& sourceName)>) =
      [](const std::string&, const ZVDouble&, const std::string&, const std::string&) {};
};

// The owners of the reward kinds the pipeline does not grant itself (pets, equipment, perks,
// hero weapons, profile items, ...). Each kind that needs one has its owner folder in one table
// (OwnerFolder). An owner declares itself where its code lives, as scene components do:
//
//   SKYREND_REWARD_OWNER(Pet, pets, &PetModel::GrantPetReward);
//
// at namespace scope in a .cpp of the owner. The grant function finds the live owner when it
// runs; without one it logs the grant as not granted and returns no records. A fill made with
// Register (tests, owners that live only in one panel) takes precedence while it lives.
class RewardOwners {
 public:
  using Grant = std::function<RewardGrantResult(const RewardGrant&)>;
  using GrantFunction = RewardGrantResult (*)(const RewardGrant&);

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

  struct Declared {
    RewardID id = RewardID::None;
    std::string_view folder;
    GrantFunction grant = nullptr;
  };

  static Fill Register(RewardID id, Grant grant);
  // The owner's grant, or null when no owner is registered or declared.
  static const Grant* Find(RewardID id);

  // The folder whose code grants the kind; empty for the kinds the pipeline grants itself and
  // those that need no grant.
  static std::string_view OwnerFolder(RewardID id);
  // Every kind with an owner folder, in the order of the kinds.
  static std::vector<RewardID> OwnedKinds();
  // Makes `grant` the process-wide owner of the kind. A folder other than the table's, a second
  // owner of one kind or a kind without an owner folder is refused with a logged error.
  static bool Declare(RewardID id, std::string_view folder, GrantFunction grant);
  // The declared owners, in the order of the kinds.
  static std::vector<Declared> DeclaredOwners();
};

#define SKYREND_REWARD_OWNER_JOIN2(a, b) a##b
#define SKYREND_REWARD_OWNER_JOIN(a, b) SKYREND_REWARD_OWNER_JOIN2(a, b)
#define SKYREND_REWARD_OWNER(kind, owner, grant)                                              \
  [[maybe_unused]] static const bool SKYREND_REWARD_OWNER_JOIN(kRewardOwnerDeclared_, kind) = \
      ::RewardOwners::Declare(::RewardID::kind, #owner, grant)
