#pragma once
// The short promotions the server schedules, each with a start and an end. The one the game acts
// on is the gold-chest promotion: while it runs the gold chest shows more of one reward. The list
// comes with the player data and lives until the next; nothing is saved. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "rewards/RewardID.h"

#define PROMO_TYPES_MEMBERS(X) X(None, 0) X(SkilltreeReset, 1) X(GoldChest, 2)
ZV_ENUM(PromoTypes, PROMO_TYPES_MEMBERS)

struct PromotionInfo {
  DateTime StartDate = DateTime::MinValue;
  DateTime EndDate = DateTime::MinValue;
  PromoTypes PromoType = PromoTypes::None;
  RewardID Reward = RewardID::None;
  float Multiplier = 1;
  float Additive = 0;

  explicit PromotionInfo(const platform::Json& promo);
  bool IsCurrentlyRunning() const;
  std::string GetFormattedEndDate() const;
  void Print() const;
};

class PromotionModel final : public Singleton<PromotionModel>, public IServerSave {
 public:
  std::vector<PromotionInfo> promoList;
  platform::Event<> PromotionInfoUpdated;

  static bool GoldChestEnabled();
  std::optional<PromotionInfo> GetPromotionInfo(PromoTypes type) const;
  void ParsePromoDates(const platform::Json* promotions);
  float GetNextPromoUpdateInSeconds() const;
  bool IsWaiting() const { return waiting_; }

  void OnDestroy() override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  void StartWait();
  bool waiting_ = false;
};
