#pragma once
// What the reveal records and reveal screens ask of the owners above the rewards that do not all
// exist yet: titles, pets, alchemy ingredients, the holiday and bomb-game events, the Gorak tome
// and the raid traits. Each owner fills its slots while it lives; the defaults show a reveal with
// what the record itself carries.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/gfx/Color.h"

struct RewardRevealHooks : HookSlots<RewardRevealHooks> {
  // A title's localisation key and text colour; none when the id has no title data.
  struct Title {
    std::string locKey;
    platform::Color textColor{1, 1, 1, 1};
  };
  SKYREND_SLOT(profile, titleInfo, std::function<std::optional<Title>(int titleId)>) = [](int) {
    return std::optional<Title>();
  };

  // A pet's look and texts for the unlock reveal; none when the pet is unknown.
  struct Pet {
    platform::Color nameColor{1, 0.85f, 0.4f, 1};
    std::string bonusText;  // the active bonus with its operator ("+25%")
    std::string bonusType;  // the BonusType member name
    bool endgame = false;
  };
  SKYREND_SLOT(pets, petInfo, std::function<std::optional<Pet>(const std::string& petId)>) =
      [](const std::string&) { return std::optional<Pet>(); };

  // An alchemy ingredient's localisation id, particle colour and reward text colour.
  SKYREND_SLOT(events, alchemyStringId, std::function<std::string(const std::string& ingredient)>) =
      [](const std::string& ingredient) { return "ALCHEMY_INGREDIENT_" + ingredient; };
  SKYREND_SLOT(events, alchemyParticleColor,
               std::function<platform::Color(const std::string& ingredient)>) =
      [](const std::string&) {
        return platform::Color{0.8f, 0.6f, 1, 1};
      };
  SKYREND_SLOT(events, alchemyRewardTextColor,
               std::function<platform::Color(const std::string& ingredient)>) =
      [](const std::string&) {
        return platform::Color{1, 1, 1, 1};
      };

  // The running holiday event's currency: its name key and reward image; none without an event.
  struct HolidayVisuals {
    std::string currencyNameKey;
    std::string rewardImage;
    platform::Color backgroundGlowColor{1, 1, 1, 1};
    platform::Color outwardRayColor{1, 1, 1, 1};
    std::string silhouetteImageName;
    float rewardImageScale = 1;
  };
  SKYREND_SLOT(events, holidayVisuals, std::function<std::optional<HolidayVisuals>()>) = [] {
    return std::optional<HolidayVisuals>();
  };
  // The bomb game's currency name key; empty without the event.
  SKYREND_SLOT(events, bombGameCurrencyNameKey, std::function<std::string()>) = [] {
    return std::string();
  };

  // The Gorak gacha's fast and automatic summons.
  SKYREND_SLOT(tome, useFastSummon, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tome, isAutoSummon, std::function<bool()>) = [] { return false; };

  // A raid trait's value at a player raid level ("PlayerLevel", "BaseDamage"), as shown.
  SKYREND_SLOT(raid, raidTraitValue,
               std::function<std::string(const std::string& trait, int level)>) =
      [](const std::string& trait, int level) {
        return trait == "PlayerLevel" ? std::to_string(level) : std::string("-");
      };

  // Whether the raid knows a card, by its member name; unknown cards are not revealed.
  SKYREND_SLOT(raid, isRaidCardKnown, std::function<bool(const std::string& card)>) =
      [](const std::string&) { return false; };
  // The name key of a profile background, by type and id; empty when the profile has none.
  SKYREND_SLOT(profile, profileBackgroundNameKey,
               std::function<std::string(const std::string& type, const std::string& id)>) =
      [](const std::string&, const std::string&) { return std::string(); };
};
