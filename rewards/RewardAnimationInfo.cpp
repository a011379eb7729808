/*
 * Builds the records from which a won reward is revealed: a caption, an image name, an animation
 * type, a rarity and an action to run when the effect ends. The constructors turn an amount or an
 * id into a caption in the player's language and hand everything to SetupRewardAnimationInfo,
 * which fills the gaps with defaults. Names and images that belong to other systems are asked for
 * through hooks. In challenge mode diamonds, skill points, relics and equipment shards take a type
 * and image of their own. Later OnPSEnded runs the stored action, at most once.
 */
#include "rewards/RewardAnimationInfo.h"

#include <cctype>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "rewards/RewardRevealHooks.h"
#include "ui/TooltipRewardHooks.h"

namespace {

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}
std::string N(int n) {
  return std::to_string(n);
}
// "{0} {1}" of an amount and a word.
std::string Pair(const std::string& amount, const std::string& word) {
  return ZVTool::Format("{0} {1}", amount, word);
}
// The word when there is one, else the numbered text filled with n.
std::string OneOrMany(int n, int threshold, const char* one, const char* many) {
  // With a threshold of 2, amounts of 1, 0 or less give the bare word, and 2 is the first to show
  // its number.
  return n < threshold ? L(one) : LocalizationModel::GetLocalizedStringFormat(many, N(n));
}
bool Challenge() {
  return ZVConst::IsInChallengeMode();
}
// The number at the end of a member name ("Pet12" -> 12); 0 without one.
int TrailingNumber(const std::string& name) {
  // Steps back from the end over the digits: for "Pet12" start goes from 5 to 3, and the rest of
  // the name is "12". The cast is needed because isdigit is undefined for a negative char.
  std::size_t start = name.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  if (start == name.size()) return 0;
  // Only digits get this far, so stoi can fail just on a number too large for an int, which then
  // counts as 0.
  try {
    return std::stoi(name.substr(start));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// This overload accepts a null name, which asks for the default word of the type.
RewardAnimationInfo::RewardAnimationInfo(RewardAnimationType type, const char* name,
                                         std::string imageName, Action psEndedAction,
                                         int rewardRarity) {
  SetupRewardAnimationInfo(type, name, std::move(imageName), std::move(psEndedAction),
                           rewardRarity);
}

// A std::string is never null, so a name passed this way is kept as it is, even when empty.
RewardAnimationInfo::RewardAnimationInfo(RewardAnimationType type, std::string name,
                                         std::string imageName, Action psEndedAction,
                                         int rewardRarity) {
  SetupRewardAnimationInfo(type, name.c_str(), std::move(imageName), std::move(psEndedAction),
                           rewardRarity);
}

void RewardAnimationInfo::SetupRewardAnimationInfo(RewardAnimationType type, const char* iName,
                                                   std::string iImageName, Action action,
                                                   int rewardRarity) {
  rewardAnimationType = type;
  psEndedAction = std::move(action);
  RewardRarity = rewardRarity;
  // The None type is logged but not refused: the rest of the record is still filled in.
  if (type == RewardAnimationType::None) {
    platform::LogError("rewards", "Received a RewardAnimationType of None");
  }
  const std::string typeName(EnumName(type));
  // Null and empty differ here. Null looks up a default word, while "" leaves the caption blank on
  // purpose, as the raid level-up does.
  if (iName != nullptr) {
    name = iName;
  } else {
    // The default key is the type's name in capitals, so GorakCard asks for "GORAKCARD". The types
    // listed here have keys that do not follow that rule, such as "SKILL_POINT" with its
    // underscore or the plural "DIAMONDS".
    switch (type) {
      case RewardAnimationType::Diamond: name = L("DIAMONDS"); break;
      case RewardAnimationType::SkillPoint: name = L("SKILL_POINT"); break;
      case RewardAnimationType::Relic: name = L("RELICS"); break;
      case RewardAnimationType::SeasonalRelic: name = L("SEASONAL_RELICS"); break;
      default: name = L(platform::ToUpperAscii(typeName)); break;
    }
  }
  // An empty image name becomes the type's name with "Reward" after it, so a title passed without
  // an image gets "TitleReward". Renaming a type therefore also changes the image and the default
  // word it asks for.
  imageName = iImageName.empty() ? typeName + "Reward" : std::move(iImageName);
}

void RewardAnimationInfo::OnPSEnded() {
  // The action is taken out and the member cleared before the call, so a second OnPSEnded, even
  // one made from inside the action, does nothing. No member is touched after the call, so the
  // action may also destroy this record.
  Action action = std::move(psEndedAction);
  psEndedAction = nullptr;
  if (action) action();
}

// One diamond takes the singular word, any other amount the plural, always with the number in
// front. An extra message goes on a second line.
DiamondRewardAnimationInfo::DiamondRewardAnimationInfo(int n, const std::string& extraMessage,
                                                       Action action) {
  std::string text = N(n) + " " + L(n == 1 ? "DIAMOND" : "DIAMONDS");
  if (!extraMessage.empty()) text += "\n" + extraMessage;
  // Read once, so that the type and the image cannot disagree about the mode.
  const bool ct = Challenge();
  SetupRewardAnimationInfo(ct ? RewardAnimationType::DiamondCT : RewardAnimationType::Diamond,
                           text.c_str(), ct ? "diamondRewardCT" : "diamondReward",
                           std::move(action), DEFAULT_RARITY);
}

// The amount can be far too long to print, so it is shortened before the word is added; the word
// is the same for all amounts.
GoldRewardAnimationInfo::GoldRewardAnimationInfo(const ZVDouble& gold, Action action) {
  const std::string text = ZVTool::ShowDoubleInShortString(gold, true) + " " + L("GOLD");
  SetupRewardAnimationInfo(RewardAnimationType::Gold, text.c_str(), "goldReward",
                           std::move(action), DEFAULT_RARITY);
}

SkillPointRewardAnimationInfo::SkillPointRewardAnimationInfo(int n, Action action) {
  // The test is for exactly 1, so an amount of 0 takes the numbered text here, whereas OneOrMany
  // would show the bare word.
  const std::string filled =
      n == 1 ? L("SKILL_POINT") : LocalizationModel::GetLocalizedStringFormat("NUM_SKILL_POINTS", N(n));
  const bool ct = Challenge();
  SetupRewardAnimationInfo(ct ? RewardAnimationType::SkillPointCT : RewardAnimationType::SkillPoint,
                           filled.c_str(), ct ? "SkillPointRewardCT" : "skillPointReward",
                           std::move(action), DEFAULT_RARITY);
}

SkillTreeResetTokenRewardAnimationInfo::SkillTreeResetTokenRewardAnimationInfo(int n,
                                                                               Action action) {
  const std::string text =
      n == 1 ? L("RESET_TOKENS")
             : LocalizationModel::GetLocalizedStringFormat("NUM_SKILL_RESET_TOKENS", N(n));
  SetupRewardAnimationInfo(RewardAnimationType::ResetTokens, text.c_str(), "skillResetTokenReward",
                           std::move(action), DEFAULT_RARITY);
}

// The perk's id is used twice: as the end of its title key and, unchanged, as the image name.
PerkRewardAnimationInfo::PerkRewardAnimationInfo(const std::string& perk, int n, Action action) {
  const std::string text = N(n) + " " + L("PERK_TITLE_" + perk);
  SetupRewardAnimationInfo(RewardAnimationType::Perk, text.c_str(), perk, std::move(action),
                           DEFAULT_RARITY);
}

RelicRewardAnimationInfo::RelicRewardAnimationInfo(const ZVDouble& relics, Action action) {
  const std::string text = Pair(ZVTool::ShowDoubleInShortString(relics), L("RELICS"));
  const bool ct = Challenge();
  SetupRewardAnimationInfo(ct ? RewardAnimationType::RelicCT : RewardAnimationType::Relic,
                           text.c_str(), ct ? "relicRewardCT" : "relicReward", std::move(action),
                           DEFAULT_RARITY);
}

// Unlike plain relics, seasonal relics keep the same type and image in challenge mode.
SeasonalRelicRewardAnimationInfo::SeasonalRelicRewardAnimationInfo(const ZVDouble& relics,
                                                                   Action action) {
  const std::string text = Pair(ZVTool::ShowDoubleInShortString(relics), L("SEASONAL_RELICS"));
  SetupRewardAnimationInfo(RewardAnimationType::SeasonalRelic, text.c_str(),
                           "seasonalRelicReward", std::move(action), DEFAULT_RARITY);
}

AvatarRewardAnimationInfo::AvatarRewardAnimationInfo(const std::string& avatar, Action action) {
  // The caption is the general word for an avatar, and the avatar's own id names the image. The
  // pointer into the temporary string is valid until the call returns, and by then setup has
  // copied the text.
  SetupRewardAnimationInfo(RewardAnimationType::Avatar, L("AVATAR").c_str(), avatar,
                           std::move(action), DEFAULT_RARITY);
}

AvatarFrameRewardAnimationInfo::AvatarFrameRewardAnimationInfo(const std::string& frame,
                                                               Action action) {
  SetupRewardAnimationInfo(RewardAnimationType::AvatarFrame, L("AVATAR_FRAME").c_str(), frame,
                           std::move(action), DEFAULT_RARITY);
}

GorakPointRewardAnimationInfo::GorakPointRewardAnimationInfo(int n, Action action) {
  const std::string text = n == 1 ? L("GORAK_POINT")
                                  : LocalizationModel::GetLocalizedStringFormat("NUM_GORAK_POINTS",
                                                                                N(n));
  SetupRewardAnimationInfo(RewardAnimationType::GorakPoint, text.c_str(), "gorakPoint",
                           std::move(action), DEFAULT_RARITY);
}

ChestTokenRewardAnimationInfo::ChestTokenRewardAnimationInfo(int n, Action action) {
  const std::string text = n == 1 ? L("CHEST_TOKEN")
                                  : LocalizationModel::GetLocalizedStringFormat("NUM_CHEST_TOKENS",
                                                                                N(n));
  SetupRewardAnimationInfo(RewardAnimationType::ChestTokens, text.c_str(), "chestToken",
                           std::move(action), DEFAULT_RARITY);
}

// There is no singular here: one shard also goes through the numbered text.
EquipmentShardRewardAnimationInfo::EquipmentShardRewardAnimationInfo(int n, Action action) {
  const std::string text = LocalizationModel::GetLocalizedStringFormat("NUM_EQUIPMENT_SHARDS", N(n));
  const bool ct = Challenge();
  SetupRewardAnimationInfo(
      ct ? RewardAnimationType::EquipmentShardsCT : RewardAnimationType::EquipmentShards,
      text.c_str(), ct ? "shardCT" : "shardReward", std::move(action), DEFAULT_RARITY);
}

ChallengePointsRewardAnimationInfo::ChallengePointsRewardAnimationInfo(int n, Action action) {
  const std::string text = LocalizationModel::GetLocalizedStringFormat("NUM_CHALLENGE_POINTS", N(n));
  SetupRewardAnimationInfo(RewardAnimationType::ChallengePoints, text.c_str(),
                           "iconChallengePoints", std::move(action), DEFAULT_RARITY);
}

// Takes no action, so OnPSEnded has nothing to run for this reward; the wildcard and raid XP
// rewards below work the same way.
RaidTicketRewardAnimationInfo::RaidTicketRewardAnimationInfo(int n) {
  const std::string text = OneOrMany(n, 2, "RAID_TICKET", "NUM_RAID_TICKET");
  SetupRewardAnimationInfo(RewardAnimationType::RaidTickets, text.c_str(), "raidTicket", nullptr,
                           DEFAULT_RARITY);
}

WildCardCurrencyRewardAnimation::WildCardCurrencyRewardAnimation(int n) {
  const std::string text = OneOrMany(n, 2, "WILD_CARD_CURRENCY", "NUM_WILD_CARD_CURRENCY");
  SetupRewardAnimationInfo(RewardAnimationType::RaidWildcard, text.c_str(), "raidWildcardReward",
                           nullptr, DEFAULT_RARITY);
}

PlayerRaidXPRewardAnimation::PlayerRaidXPRewardAnimation(int n) {
  const std::string text = OneOrMany(n, 2, "PLAYER_RAID_XP", "NUM_PLAYER_RAID_XP");
  SetupRewardAnimationInfo(RewardAnimationType::PlayerRaidXP, text.c_str(), "playerRaidXP",
                           nullptr, DEFAULT_RARITY);
}

PlayerRaidXPLevelUpRewardAnimation::PlayerRaidXPLevelUpRewardAnimation(int oldLevel, int newLevel,
                                                                       float startDelay,
                                                                       Action action)
    : OldLevel(oldLevel), NewLevel(newLevel), StartDelay(startDelay) {
  // The empty name keeps setup from looking up a default word. The empty image does fall back, to
  // "PlayerRaidXPLevelUpReward".
  SetupRewardAnimationInfo(RewardAnimationType::PlayerRaidXPLevelUp, "", "", std::move(action),
                           DEFAULT_RARITY);
  // Setup does not touch these two members, so a reward that must be watched, or that needs its
  // own place in the order, sets them itself.
  MustWatchAnimation = true;
  DisplayPriority = 105;
}

// A first unlock shows the pet's name alone and ignores n. Otherwise n is either a level or an
// amount of experience: with isLevel false and n at 50, the caption is the name, the word for
// experience and 50.
PetRewardAnimationInfo::PetRewardAnimationInfo(const std::string& pet, int n, bool isLevel,
                                               bool isFirstUnlock, Action action)
    : ID(pet) {
  std::string text = L("PET_NAME_" + pet);
  if (!isFirstUnlock) {
    text += " " + (isLevel ? LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", N(n))
                           : ZVTool::Format("{0} {1}", L("EXP"), N(n)));
  }
  SetupRewardAnimationInfo(isFirstUnlock ? RewardAnimationType::PetUnlock : RewardAnimationType::Pet,
                           text.c_str(), pet, std::move(action), DEFAULT_RARITY);
  if (isFirstUnlock) {
    MustWatchAnimation = true;
    // The number in the pet's id is added so that pets unlocked together get different priorities:
    // "Pet12" gets the base plus 12. An id without a number gets the base alone, the same as a
    // title or a new ingredient.
    DisplayPriority = TrailingNumber(pet) + LAST_DISPLAY_PRIORITY;
  }
}

TitleRewardAnimationInfo::TitleRewardAnimationInfo(int titleId) : TitleID(titleId) {
  // A title the hook does not know gives an empty caption. The record is still set up and still
  // has to be watched.
  std::optional<RewardRevealHooks::Title> title = RewardRevealHooks::Get().titleInfo(titleId);
  const std::string text = title ? L(title->locKey) : std::string();
  SetupRewardAnimationInfo(RewardAnimationType::Title, text.c_str(), "", nullptr, DEFAULT_RARITY);
  MustWatchAnimation = true;
  DisplayPriority = LAST_DISPLAY_PRIORITY;
}

AlchemyIngredientRewardAnimationInfo::AlchemyIngredientRewardAnimationInfo(
    const std::string& ingredient, int quantity, bool isFirstUnlock, Action action)
    : ID(ingredient) {
  // The ingredient's name is looked up first and then put into the sentence together with the
  // quantity, so the order of the two words is up to the translation.
  const std::string text = LocalizationModel::GetLocalizedStringFormat(
      "ALCHEMY_REWARD_STRING", L(RewardRevealHooks::Get().alchemyStringId(ingredient)),
      N(quantity));
  SetupRewardAnimationInfo(isFirstUnlock ? RewardAnimationType::AlchemyIngredientUnlock
                                         : RewardAnimationType::AlchemyIngredient,
                           text.c_str(), ingredient, std::move(action), DEFAULT_RARITY);
  // A first unlock has its own type as well as these settings. The priority is the same for every
  // ingredient, so it does not order several of them among themselves.
  if (isFirstUnlock) {
    MustWatchAnimation = true;
    DisplayPriority = LAST_DISPLAY_PRIORITY;
  }
}

HolidayCurrencyRewardAnimation::HolidayCurrencyRewardAnimation(int n, Action action) {
  // The holiday's look may be absent. The caption is then the amount followed by an empty word,
  // and the empty image name makes setup fall back to "HolidayCurrencyReward".
  auto visuals = RewardRevealHooks::Get().holidayVisuals();
  const std::string text = Pair(N(n), visuals ? L(visuals->currencyNameKey) : std::string());
  SetupRewardAnimationInfo(RewardAnimationType::HolidayCurrency, text.c_str(),
                           visuals ? visuals->rewardImage : std::string(), std::move(action),
                           DEFAULT_RARITY);
}

GorakSoulsRewardAnimationInfo::GorakSoulsRewardAnimationInfo(int n, Action action) {
  const std::string text = Pair(N(n), L(n == 1 ? "GORAK_SOUL" : "GORAK_SOULS"));
  // The empty image name is deliberate: setup turns it into "GorakSoulsReward".
  SetupRewardAnimationInfo(RewardAnimationType::GorakSouls, text.c_str(), "", std::move(action),
                           DEFAULT_RARITY);
}

// One record carries the whole list of cards, moved in rather than copied, so several cards share
// a single reveal. The null name gives it the general word as its caption.
GorakCardRewardAnimationInfo::GorakCardRewardAnimationInfo(std::vector<GorakCardRewardInfo> infos)
    : rewardInfos(std::move(infos)) {
  SetupRewardAnimationInfo(RewardAnimationType::GorakCard, nullptr, "", nullptr, DEFAULT_RARITY);
  MustWatchAnimation = true;
}

GorakResearchPointsRewardAnimationInfo::GorakResearchPointsRewardAnimationInfo(int n,
                                                                               Action action) {
  const std::string text =
      Pair(N(n), L(n == 1 ? "GORAK_RESEARCH_POINT" : "GORAK_RESEARCH_POINTS"));
  SetupRewardAnimationInfo(RewardAnimationType::GorakResearchPoints, text.c_str(),
                           "iconGorakResearchPoints", std::move(action), DEFAULT_RARITY);
}

BombGameCurrencyRewardAnimationInfo::BombGameCurrencyRewardAnimationInfo(int n, Action action) {
  // The hook gives a single name key, so an amount of 1 uses the same word as any other.
  const std::string text = Pair(N(n), L(RewardRevealHooks::Get().bombGameCurrencyNameKey()));
  SetupRewardAnimationInfo(RewardAnimationType::BombGameCurrency, text.c_str(),
                           "iconRewardBombKeyCurrency", std::move(action), DEFAULT_RARITY);
}

MinigameCurrencyQuestsRewardAnimationInfo::MinigameCurrencyQuestsRewardAnimationInfo(
    int n, Action action) {
  const std::string text =
      Pair(N(n), L(n == 1 ? "MINIGAME_CURRENCY_SINGLE_Quest" : "MINIGAME_CURRENCY_Quest"));
  SetupRewardAnimationInfo(RewardAnimationType::MinigameCurrencyQuests, text.c_str(),
                           "HoneyCurrency", std::move(action), DEFAULT_RARITY);
}

MinigameCurrencyClanPrestigeRewardAnimationInfo::MinigameCurrencyClanPrestigeRewardAnimationInfo(
    int n, Action action) {
  const std::string text = Pair(N(n), LocalizationModel::GetLocalizedStringFormat(
                                          n == 1 ? "MINIGAME_CURRENCY_SINGLE_ClanPrestigeRace"
                                                 : "MINIGAME_CURRENCY_ClanPrestigeRace",
                                          N(n)));
  SetupRewardAnimationInfo(RewardAnimationType::MinigameCurrencyClanPrestige, text.c_str(),
                           "iconCurrencyClanPrestigeRace", std::move(action), DEFAULT_RARITY);
}

HelperWeaponRewardAnimationInfo::HelperWeaponRewardAnimationInfo(HelperID hero, int n,
                                                                 Action action) {
  const std::string heroName(EnumName(hero));
  const std::string weapon = L("HERO_WEAPON");
  const std::string name = L("HELPERNAME_" + heroName);
  // The word for a weapon stands on the first line and the hero's name on the second. The number
  // appears from 2 up: three weapons read "3" and the name, while one shows the name alone.
  const std::string text = n > 1 ? ZVTool::Format("{0}\n{1} {2}", weapon, N(n), name)
                                 : ZVTool::Format("{0}\n{1}", weapon, name);
  SetupRewardAnimationInfo(RewardAnimationType::HelperWeapon, text.c_str(), heroName,
                           std::move(action), DEFAULT_RARITY);
}

ClanScrollAnimationInfo::ClanScrollAnimationInfo(ScrollID scroll, int n, Action action) {
  std::string text = L("SCROLLNAME_" + std::string(EnumName(scroll)));
  if (n > 1) text = Pair(N(n), text);
  // The image belongs to the scroll's owner, not to the scroll: the owner's name with an "S" after
  // it. A scroll that maps to a new hero therefore needs an image under that name.
  const HelperID owner = HelperWeaponPanelScript::MapScrollIDToHelperID(scroll);
  SetupRewardAnimationInfo(RewardAnimationType::Scroll, text.c_str(),
                           ZVTool::Format("{0}S", std::string(EnumName(owner))), std::move(action),
                           DEFAULT_RARITY);
}

// The caption has the coloured rarity word on the first line, and the level and the item's name on
// the second. This is the one reward here that passes a rarity of its own instead of the default.
EquipmentRewardAnimationInfo::EquipmentRewardAnimationInfo(const EquipmentRewardItem& item,
                                                           Action action) {
  std::string word;
  // The rarity words are format texts with a mark of their own ("Legendary{0}"), left empty.
  auto tag = [&word](const char* colour, const char* id) {
    word = std::string(colour) + LocalizationModel::GetLocalizedStringFormat(id, std::string()) +
           "</color>";
  };
  // A limited-time item shows the event word whatever its rarity, but the rarity itself still goes
  // to setup unchanged.
  if (item.limitedTime) {
    tag(ZVConst::COLORHEX_EVENT, "EVENT");
  } else {
    switch (item.rarity) {
      case 2: tag(ZVConst::COLORHEX_RARE, "RARE"); break;
      case 3: tag(ZVConst::COLORHEX_LEGENDARY, "LEGENDARY"); break;
      case 4: tag(ZVConst::COLORHEX_MYTHIC, "MYTHIC"); break;
      case 5: tag(ZVConst::COLORHEX_UNIQUE, "UNIQUE"); break;
      // A rarity outside 2 to 5 has no word. The first line is then empty and the level and name
      // keep their place on the second.
      default: break;
    }
  }
  const std::string text = word + "\n" + item.displayLevel + " " + L(item.equipmentId);
  SetupRewardAnimationInfo(RewardAnimationType::Equipment, text.c_str(), item.equipmentId,
                           std::move(action), item.rarity);
}

RaidCardRewardAnimationInfo::RaidCardRewardAnimationInfo(const std::string& card, int n,
                                                         Action action) {
  // An unknown card returns before setup, so the record keeps its initial values and the action is
  // not stored: OnPSEnded will not run what the caller passed.
  if (!RewardRevealHooks::Get().isRaidCardKnown(card)) {
    platform::LogError("rewards", "Unknown raid card \"" + card + "\": not revealed");
    return;
  }
  // The text key needs the id in capitals, so MoonBeam asks for "RAIDSKILL_MOONBEAM", while the
  // image uses the id as it was given.
  const std::string text = Pair(N(n), L("RAIDSKILL_" + platform::ToUpperAscii(card)));
  SetupRewardAnimationInfo(RewardAnimationType::RaidCard, text.c_str(), card, std::move(action),
                           DEFAULT_RARITY);
}

ClanStickeRewardAnimationInfo::ClanStickeRewardAnimationInfo(const std::string& stickerId,
                                                             Action action) {
  // The sticker's id serves just to find its image name, from which both the caption key and the
  // picture are taken. An id without one ends here, before setup, as with an unknown raid card.
  std::optional<std::string> image = TooltipRewardHooks::Get().stickerImageName(stickerId);
  if (!image) {
    platform::LogError("rewards", "Unknown sticker \"" + stickerId + "\": not revealed");
    return;
  }
  const std::string text = L("CLAN_STICKER_" + platform::ToUpperAscii(*image));
  SetupRewardAnimationInfo(RewardAnimationType::ClanSticker, text.c_str(), *image,
                           std::move(action), DEFAULT_RARITY);
}

ProfileBackgroundRewardAnimation::ProfileBackgroundRewardAnimation(
    const std::string& backgroundType, const std::string& id, Action action) {
  // The first line names the kind of background, with the type in capitals at the front of the
  // key.
  std::string text = L(platform::ToUpperAscii(backgroundType) + "_PROFILE_BACKGROUND");
  const std::string key = RewardRevealHooks::Get().profileBackgroundNameKey(backgroundType, id);
  // The second line is added only when this background has a name key, so one without a name
  // leaves no blank line behind.
  if (!key.empty()) text += "\n" + L(key);
  // The image depends on the type alone, so backgrounds of one type share a picture and the id
  // changes just the caption.
  SetupRewardAnimationInfo(RewardAnimationType::ProfileBackground, text.c_str(),
                           backgroundType + "ProfileBG", std::move(action), DEFAULT_RARITY);
}
