#pragma once
// The look of a holiday event: its sprite collection and the names of the currency and event
// sprites in it, the currency's name and inline sprite, and the reward reveal's colours. Read
// from the event's own resource, else the generic event's; a field a resource leaves out keeps
// its default.
#include <optional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/net/JsonFwd.h"

struct HolidayEventVisualData {
  std::string spriteCollection = "HolidayEventCollection";
  std::string currencySpriteName = "iconEventCurrency";
  std::string currencyShopSpriteName = "iconShopEventReward";
  std::string eventIconSpriteName = "eventIcon";
  std::string panelIconSpriteName = "iconEventCurrency";
  std::string currencyTextSprite = "<sprite name=holiday_currency>";
  float eventCurrencyCounterSpriteScale = 1;
  std::string localizationCurrencyNameKey = "HOLIDAY_CURRENCY_NAME";
  std::string clanRewardDescKey = "CLAN_HOLIDAY_REWARD_PROFILE_BG_DESC";
  std::string eventPanelTitleKey = "EVENT_PANEL_TITLE";
  std::string eventPanelDescKey = "EVENT_PANEL_DESC";
  std::string currencyStickerSpriteName = "holidayCurrencySticker";
  platform::Color backgroundGlowColor{1, 0.85f, 0.4f, 1};
  platform::Color outwardRayColor{1, 0.95f, 0.7f, 1};
  std::string silhouetteImageName = "iconEventCurrencySilhouette";
  float rewardImageScale = 1;
  bool usesCurrency = true;
  // The upcoming-event panel's picture and text colours.
  std::string upcomingEventImage = "upcomingEventImage";
  platform::Color upcomingPanelTitleColor{1, 0.9f, 0.55f, 1};
  platform::Color upcomingPanelDescColor{1, 1, 1, 1};
  // The help page: the currency picture beside each amount, and the text ids of its page and rows.
  std::string rewardImageName = "iconEventCurrency";
  std::string eventHelpDesc = "EVENT_HELP_PANEL_DESC";
  std::string eventHelpTournamentDesc = "EVENT_HELP_PANEL_TOURNAMENT_DESC";
  std::string eventHelpChestDesc = "EVENT_HELP_PANEL_CHEST_DESC";
  std::string eventHelpAttackDesc = "EVENT_HELP_PANEL_ATTACK_DESC";
  std::string eventHelpFairyDesc = "EVENT_HELP_PANEL_DIAMOND_FAIRY_DESC";
  std::string eventHelpDailyDesc = "EVENT_HELP_PANEL_DAILY_REWARD_DESC";
  std::string eventHelpAchievementDesc = "EVENT_HELP_PANEL_DAILY_ACHIEVEMENT_DESC";
  std::string eventHelpPrestigeDesc = "EVENT_HELP_PANEL_PRESTIGE_DESC";
  std::string eventHelpChallengeTournamentDesc = "EVENT_HELP_PANEL_CHALLENGE_TOURNAMENT_DESC";
  std::string eventHelpGlobalRaidDesc = "EVENT_HELP_PANEL_GLOBAL_RAID_DESC";
  std::string eventHelpAlchemyDesc = "EVENT_HELP_PANEL_ALCHEMY_DESC";

  static std::string PathFor(const std::string& eventId);
  static constexpr const char* kGenericPath =
      "Prefabs/HolidayEventPrefabs/GenericEvent/GenericEventVisualData.json";
  // The event's look, else the generic one; none when neither resource loads.
  static std::optional<HolidayEventVisualData> Load(const std::string& eventId);
  // Reads the fields a resource gives over the defaults; a wrong type keeps the default.
  static HolidayEventVisualData FromJson(const platform::Json& json);
};
