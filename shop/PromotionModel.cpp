#include "shop/PromotionModel.h"

#include <algorithm>
#include <cstdio>

#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), PromotionModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PromotionModel);

namespace {

constexpr const char* kLog = "PromotionModel";
constexpr const char* kWait = "PromotionWait";
using Json = platform::Json;

DateTime DateOf(const Json& promo, const char* key) {
  if (!promo.contains(key) || !promo[key].is_string()) return DateTime::MinValue;
  DateTime when;
  const std::string text = promo[key].get<std::string>();
  if (DateTime::TryParseRoundTrip(text, when)) return when;
  platform::LogError(kLog, std::string("a promotion's ") + key + " is no date: " + text);
  return DateTime::MinValue;
}

float NumberOf(const Json& promo, const char* key, float fallback) {
  return promo.contains(key) && promo[key].is_number() ? promo[key].get<float>() : fallback;
}

bool IsSeasonalPetReward(RewardID reward) {
  return reward == RewardID::SeasonalPet || reward == RewardID::SeasonalPetsLvl1 ||
         reward == RewardID::SeasonalPetsLvl5;
}

}  // namespace

PromotionInfo::PromotionInfo(const Json& promo) {
  if (!promo.is_object()) return;
  StartDate = DateOf(promo, "start_date");
  EndDate = DateOf(promo, "client_end_date");
  const std::string type =
      promo.contains("promo_type") && promo["promo_type"].is_string() ? promo["promo_type"].get<std::string>() : "";
  const size_t colon = type.find(':');
  PromoType = ParseEnum<PromoTypes>(type.substr(0, colon), true, false, PromoTypes::None);
  if (PromoType == PromoTypes::GoldChest && colon != std::string::npos) {
    Reward = ParseEnum<RewardID>(type.substr(colon + 1), true, false, RewardID::None);
  }
  Multiplier = NumberOf(promo, "multiplier", 1);
  Additive = NumberOf(promo, "additive", 0);
}

bool PromotionInfo::IsCurrentlyRunning() const {
  const DateTime now = ZVTime::currentTimeUTC();
  return now >= StartDate && now <= EndDate;
}

std::string PromotionInfo::GetFormattedEndDate() const {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d", EndDate.Month(), EndDate.Day());
  return text;
}

void PromotionInfo::Print() const {
  char multiplier[32], additive[32];
  std::snprintf(multiplier, sizeof multiplier, "%g", Multiplier);
  std::snprintf(additive, sizeof additive, "%g", Additive);
  platform::LogInfo(kLog, "PROMO INFO: startDate:" + StartDate.ToString("o") +
                              " PromoType:" + std::string(EnumName(PromoType)) +
                              " Reward:" + std::string(EnumName(Reward)) +
                              " endDate:" + EndDate.ToString("o") + " multiplier:" + multiplier +
                              " additive:" + additive);
}

bool PromotionModel::GoldChestEnabled() {
  PromotionModel* model = instance();
  if (model == nullptr) return false;
  const std::optional<PromotionInfo> promo = model->GetPromotionInfo(PromoTypes::GoldChest);
  if (!promo) return false;
  return !IsSeasonalPetReward(promo->Reward) || GameFacts::Get().isPlayerSeasonActive();
}

std::optional<PromotionInfo> PromotionModel::GetPromotionInfo(PromoTypes type) const {
  for (const PromotionInfo& promo : promoList) {
    if (promo.PromoType == type && promo.IsCurrentlyRunning()) return promo;
  }
  return std::nullopt;
}

void PromotionModel::ParsePromoDates(const Json* promotions) {
  if (promotions == nullptr) return;
  promoList.clear();
  if (promotions->is_array()) {
    for (const Json& element : *promotions) {
      PromotionInfo promo(element);
      // A gold chest promotes one reward; without it there is nothing to show.
      if (promo.PromoType == PromoTypes::GoldChest && promo.Reward == RewardID::None) {
        platform::LogError(kLog, "a gold chest promotion without a reward is dropped");
        continue;
      }
      promoList.push_back(promo);
    }
  }
  PromotionInfoUpdated.Invoke();
  StartWait();
}

void PromotionModel::StartWait() {
  CancelInvoke(kWait);
  waiting_ = true;
  // A promotion that starts or ends between two lists changes what the chest shows: tell at that
  // moment, then wait for the next change.
  Invoke(kWait, GetNextPromoUpdateInSeconds(), [this] {
    waiting_ = false;
    PromotionInfoUpdated.Invoke();
    StartWait();
  });
}

float PromotionModel::GetNextPromoUpdateInSeconds() const {
  const DateTime now = ZVTime::currentTimeUTC();
  DateTime limit = now.AddSeconds(3600);
  for (const PromotionInfo& promo : promoList) {
    if (promo.StartDate > now && promo.StartDate < limit) limit = promo.StartDate;
    if (promo.EndDate > now && promo.EndDate < limit) limit = promo.EndDate;
  }
  return static_cast<float>((limit - now).TotalSeconds());
}

void PromotionModel::OnDestroy() {
  CancelInvoke();
  waiting_ = false;
}

void PromotionModel::SyncToServer(const Json& dict) {
  LoadFromServer(dict);
}

void PromotionModel::SaveToServer(Json&) {}

void PromotionModel::LoadFromServer(const Json& dict) {
  if (!dict.is_object() || !dict.contains("scheduled_promos")) return;
  const Json& list = dict["scheduled_promos"];
  const Json empty = Json::array();
  ParsePromoDates(list.is_array() ? &list : &empty);
}
