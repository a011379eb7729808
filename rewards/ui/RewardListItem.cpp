/*
 * Shows one reward as an icon, a count and a name, with an optional tooltip. Init stores the entry
 * in fields, and SetIcon and UpdateText work from those fields alone, so a language change can
 * rebuild the texts without the caller. An entry's value is a string that may be a number or a
 * name, and much of the code decides which it is. Icons are tried from the most specific to the
 * most general: challenge art, art of the kind or item, then a default named after the reward id.
 * A tooltip hook filled at static initialization reuses the same Init for reward rows.
 */
#include "rewards/ui/RewardListItem.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperTypes.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "rewards/RewardModel.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RevealKit.h"
#include "ui/CurrencyDisplay.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"
#include "ui/TooltipRewardHooks.h"

namespace {

constexpr const char* kLog = "rewards";

// SetIcon and UpdateText both rely on this list. A pet kind missing from it would get the plain
// default icon and its raw value as the count, without pet pictures, pet names or the five-level
// rule.
bool IsPet(RewardID id) {
  return id == RewardID::Pet || id == RewardID::PetsLvl1 || id == RewardID::PetsLvl5 ||
         id == RewardID::SeasonalPet || id == RewardID::SeasonalPetsLvl1 ||
         id == RewardID::SeasonalPetsLvl5;
}

// The item named by an entry: its item id, else a value that is not a number.
std::string Named(const std::string& value, const std::string& itemId) {
  // Value "3" with item id "Pet1" names Pet1; "Pet1" with no item id also names Pet1; "3" alone
  // names nothing and gives an empty string, which callers take as "no particular item".
  if (!itemId.empty()) return itemId;
  return RewardClass::ParseInt(value) ? std::string() : value;
}

// A reward tooltip's rows: outline on, regular icons, fixed relics off, no holiday-currency
// source.
const bool kTooltipRowsFilled = [] {
  // Runs while this unit's globals are initialized; the bool exists so that there is something to
  // initialize. The hook passes the kind as a plain int, which must hold the number of a RewardID.
  TooltipRewardHooks::Get().initRewardRow = [](platform::GameObject* row, int kind,
                                               const std::string& value,
                                               const std::string& itemId) {
    RewardListItem* item = row ? row->GetComponentInChildren<RewardListItem>(true) : nullptr;
    if (item == nullptr) {
      platform::LogError(kLog, "The tooltip's reward row has no reward list item");
      return;
    }
    item->Init(static_cast<RewardID>(kind), value, itemId, true,
               RewardListItem::IconType::ForceRegular, false, 0);
  };
  return true;
}();

}  // namespace

void RewardListItem::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // The handler captures this, so the connection is kept and OnDestroy must cut it before the
    // item goes away.
    languageChanged_ = texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); });
  }
}

void RewardListItem::OnDestroy() {
  languageChanged_.Disconnect();
}

// The fields must be stored before SetIcon and UpdateText run, as both read them instead of taking
// arguments.
void RewardListItem::Init(RewardID id, const std::string& value, const std::string& itemId,
                          bool outline, IconType icons, bool fixedRelics, int source) {
  rewardID = id;
  rewardString = value;
  rewardItemId = itemId;
  useOutline = outline;
  iconType = icons;
  forceFixedRelics = fixedRelics;
  sourceType = source;
  // Remembered before SetIcon, which may switch the icon to another collection; SetDefaultIcon
  // falls back to this one when no shop collection is linked.
  if (platform::Sprite* icon = rewardIcon.Get()) linkedIconCollection = icon->collection();
  SetIcon();
  UpdateText();
  if (TooltipButton* tip = toolTip.Get()) {
    // A sticker gets a tooltip with its own picture, but that needs a numeric value and a picture
    // known for that number. If either is missing, the tooltip describes the reward kind.
    const std::optional<int> sticker = RewardClass::ParseInt(value);
    std::optional<std::string> image =
        id == RewardID::Sticker && sticker ? RewardListHooks::Get().stickerImage(*sticker)
                                           : std::nullopt;
    if (image) {
      tip->InitFromStickerImage(*image);
    } else {
      tip->InitFromRewardId(id);
    }
  }
}

// Shows the first reward of a bundle and ignores the rest. An empty bundle leaves the item as it
// was; a missing value or item id is passed on as an empty string.
void RewardListItem::Init(const RewardClass& reward, bool outline, IconType icons,
                          bool fixedRelics, int source) {
  if (reward.GetNumRewards() == 0) return;
  Init(reward.RewardTypes[0], reward.RewardValues[0].value_or(""),
       reward.RewardItemIDs.empty() ? std::string() : reward.RewardItemIDs[0].value_or(""),
       outline, icons, fixedRelics, source);
}

// A forced icon type wins over the game's mode; with neither forced, the mode at the time of the
// call decides.
bool RewardListItem::UseChallengeIcons() const {
  if (iconType == IconType::ForceRegular) return false;
  return iconType == IconType::ForceCT || ZVConst::IsInChallengeMode();
}

// The result tells callers whether the picture was found, which is how artifacts, raid cards and
// pets know to fall back to a more general icon.
bool RewardListItem::SetSprite(const std::string& collection, const std::string& frame) {
  platform::Sprite* icon = rewardIcon.Get();
  if (!icon || collection.empty()) return false;
  platform::SpriteCollection* set = platform::SpriteCollection::Get(collection);
  // A collection or frame that is missing leaves the icon as it was.
  return set && icon->SetSprite(set, frame);
}

void RewardListItem::SetDefaultIcon(RewardID id) {
  // The frame name follows the enum's name, so RewardID::Pet with an outline asks for
  // "iconPetOutlined". Renaming an enum value therefore changes which frame is looked up.
  const std::string frame =
      "icon" + std::string(EnumName(id)) + (useOutline ? "Outlined" : "");
  if (!shopCollection.empty()) {
    SetSprite(shopCollection, frame);
  } else if (platform::Sprite* icon = rewardIcon.Get()) {
    platform::LogError(kLog, "Shop Collection isn't linked!");
    if (linkedIconCollection) icon->SetSprite(linkedIconCollection, frame);
  }
}

void RewardListItem::SetIcon() {
  platform::Sprite* icon = rewardIcon.Get();
  if (!icon) return;
  // An earlier avatar may have left the icon at half alpha, so a reused item starts from full.
  icon->color.a = 1;
  const std::string ct(CurrencySprites::kChallengeCollection);
  if (UseChallengeIcons()) {
    const char* frame = nullptr;
    switch (rewardID) {
      case RewardID::MonsterGold: frame = "coinIconCT"; break;
      case RewardID::Relics:
      case RewardID::ExactRelics:
      case RewardID::SeasonalRelics:
      case RewardID::AllArtifacts: frame = "iconRelicsOutlineCT"; break;
      case RewardID::EquipmentCommon: frame = "ChestCommonRareCT"; break;
      case RewardID::EquipmentRare: frame = "ChestEquipRareCT"; break;
      case RewardID::EquipmentLegendary: frame = "ChestEquipLegendaryCT"; break;
      case RewardID::HelperWeapon: frame = "HelperWeapon_iconCT"; break;
      case RewardID::FortuneWeapon: frame = "iconFortuneWeaponOutlinedCT"; break;
      case RewardID::SkillPoint: frame = "SkillPointCT"; break;
      case RewardID::Diamonds: frame = "diamondCT"; break;
      case RewardID::EquipmentShards: frame = "shardCT"; break;
      case RewardID::Scroll: frame = "iconScrollCT"; break;
      case RewardID::FortuneScroll: frame = "iconFortuneScrollOutlinedCT"; break;
      case RewardID::ChallengePoints: frame = "iconChallengePoints"; break;
      // This icon lives in the shop collection, not the challenge one, so it is set here and skips
      // the shared SetSprite call below.
      case RewardID::ChallengeCurrency: SetSprite(shopCollection, "iconChallengeCurrency"); return;
      // Kinds without a challenge frame keep frame null and go on to the regular choice below.
      default: break;
    }
    if (frame) {
      SetSprite(ct, frame);
      return;
    }
  }
  // In the switch below, return means the icon is settled, even if a picture was missing and the
  // old one stayed; break means the default icon at the end is used.
  const std::string named = Named(rewardString, rewardItemId);
  const RewardListHooks& hooks = RewardListHooks::Get();
  switch (rewardID) {
    case RewardID::Avatar:
      if (rewardString.empty()) break;
      SetSprite(avatarCollection, rewardString);
      // The same test makes UpdateText write OWNED at half alpha, so picture and count dim
      // together when this flag is set. Keep the two conditions alike.
      if (tranparentLockedAvatars &&
          (!hooks.isAvatar(rewardString) || hooks.isAvatarUnlocked(rewardString))) {
        icon->color.a = 0.5f;
      }
      return;
    case RewardID::Frame:
      if (rewardString.empty()) break;
      SetSprite(frameCollection, rewardString);
      return;
    case RewardID::Equipment: {
      static const char* kRarities[] = {"Common", "Rare", "Event", "Legendary", "Mythic"};
      // Just a bare rarity word has its own icon: "Rare" with an outline gives
      // "iconEquipmentRareOutlined". A count or a particular item's name breaks out to the default
      // icon.
      if (std::find(std::begin(kRarities), std::end(kRarities), rewardString) !=
          std::end(kRarities)) {
        SetSprite(shopCollection, "iconEquipment" + rewardString + (useOutline ? "Outlined" : ""));
        return;
      }
      break;
    }
    case RewardID::EquipmentSet:
      // No collection is named, so the frame comes from the one the icon already uses; an icon
      // without a collection stays unchanged.
      if (icon->collection()) icon->SetSprite(useOutline ? "iconEquipmentOutlined" : "iconEquipment");
      return;
    case RewardID::ExactRelics:
    case RewardID::AllArtifacts: SetSprite(shopCollection, "iconRelicsOutlined"); return;
    case RewardID::Artifact:
      if (!named.empty() && SetSprite(artifactIconCollection, named)) return;
      break;
    case RewardID::RaidCard:
      if (!named.empty() && SetSprite(raidCardIconCollection, named)) return;
      break;
    case RewardID::HolidayCurrency: SetSprite(shopCollection, hooks.holidayCurrencySprite()); return;
    case RewardID::SpecificHelperWeapon: {
      // A bare count names no hero (the enum's zero is a hero, not None).
      const HelperID hero = named.empty() ? HelperID::None
                                          : ZVTool::GetEnum<HelperID>(named, false, false,
                                                                      HelperID::None);
      // An unknown name also comes back as None, so it gets the general hero weapon icon just as a
      // bare count does.
      if (hero != HelperID::None) {
        SetSprite(helperUpgradeIconCollection, std::string(EnumName(hero)));
      } else {
        SetDefaultIcon(RewardID::HelperWeapon);
      }
      return;
    }
    case RewardID::SpecificScroll: {
      const ScrollID scroll = named.empty() ? ScrollID::None
                                            : ZVTool::GetEnum<ScrollID>(named, false, false,
                                                                        ScrollID::None);
      // A scroll's picture is filed under its hero: a scroll that maps to H03 uses the frame
      // "H03S".
      if (scroll != ScrollID::None) {
        SetSprite(helperUpgradeIconCollection,
                  std::string(EnumName(HelperWeaponPanelScript::MapScrollIDToHelperID(scroll))) +
                      "S");
      } else {
        SetDefaultIcon(RewardID::Scroll);
      }
      return;
    }
    case RewardID::GorakSouls: SetSprite(prestigeCollection, "IconGorakSouls"); return;
    case RewardID::GorakResearchPoints:
      SetSprite(rewardAnimCollection, "iconGorakResearchPoints");
      return;
    case RewardID::BombGameCurrency:
      SetSprite(hooks.bombGameCollection(), "iconRewardBombKeyCurrency");
      return;
    case RewardID::MinigameQuestCurrency: SetSprite(questMinigameCollection, "HoneyCurrency"); return;
    case RewardID::Sticker:
      // A sticker without a number or a known picture keeps the icon it had; it does not get the
      // default one.
      if (auto n = RewardClass::ParseInt(rewardString)) {
        if (auto image = hooks.stickerImage(*n)) SetSprite(clanStickerCollection, *image);
      }
      return;
    default:
      if (IsPet(rewardID)) {
        // The pet's own picture comes first even in challenge mode; the challenge eggs stand in
        // when no pet is named or its picture is missing.
        if (!named.empty() && SetSprite(petIconCollection, named)) return;
        if (UseChallengeIcons()) {
          SetSprite(ct, rewardID == RewardID::PetsLvl5 ? "ChestEgg5CT" : "eggIconCT");
          return;
        }
      }
      break;
  }
  SetDefaultIcon(rewardID);
}

// Alpha is written on every call, so a reused item does not keep the dimming of its last entry.
void RewardListItem::SetCount(const std::string& text, float alpha) {
  if (RichTextLabel* count = rewardCountText.Get()) {
    RevealKit::SetText(count, text);
    count->label()->color.a = alpha;
  }
}

// Rebuilds both texts from the stored entry: first the name, then the count by reward kind.
// Several kinds return without touching the count when their value cannot be read, which leaves
// the previous text in place.
void RewardListItem::UpdateText() {
  const std::string named = Named(rewardString, rewardItemId);
  std::string name = RewardModel::GetRewardStringID(rewardID);
  // A named pet or raid card shows its own name instead of the kind's: Pet1 looks up
  // "PET_NAME_Pet1", while a raid card's id is put in capitals after "RAIDSKILL_".
  if (IsPet(rewardID) && !named.empty()) name = "PET_NAME_" + named;
  if (rewardID == RewardID::RaidCard && !named.empty()) {
    name = "RAIDSKILL_" + platform::ToUpperAscii(named);
  }
  bool setName = true;
  if (rewardID == RewardID::Artifact) {
    std::optional<std::string> artifact = RewardListHooks::Get().artifactName(named);
    // For an artifact the hook does not know, the name label is left alone instead of showing the
    // general name.
    setName = artifact.has_value();
    if (artifact) name = *artifact;
  }
  if (setName) RevealKit::SetText(rewardNameText, LocalizationModel::GetLocalizedString(name));

  const std::optional<int> n = RewardClass::ParseInt(rewardString);
  const RewardListHooks& hooks = RewardListHooks::Get();
  // Reads amounts that may be too large for an int. The flag says whether a failed parse is
  // logged: relic amounts must be numbers, while an artifact's value may properly be a name.
  auto zv = [&](bool logErrors) -> std::optional<ZVDouble> {
    ZVDouble value;
    if (!ZVDouble::TryParse(rewardString, value, logErrors)) return std::nullopt;
    return value;
  };
  switch (rewardID) {
    case RewardID::Avatar:
      if (!hooks.isAvatar(rewardString) || hooks.isAvatarUnlocked(rewardString)) {
        SetCount(LocalizationModel::GetLocalizedString("OWNED"), 0.5f);
      } else {
        SetCount("x1");
      }
      return;
    case RewardID::Frame:
    case RewardID::ProfileBackgroundPlayer:
    case RewardID::ProfileBackgroundRaid: SetCount("x1"); return;
    case RewardID::MonsterGold:
      if (!n) {
        platform::LogError(kLog, "Monster Gold Reward Value should be an integer.");
        return;
      }
      // The value is not the gold itself but the input to GetDailyRewardGold, and the count shows
      // what that returns.
      SetCount(ZVTool::ShowDoubleInShortString(RewardModel::GetDailyRewardGold(*n), true));
      return;
    case RewardID::Relics:
      // A Relics value has two readings: normally it goes through relicTotalAmount, but with fixed
      // relics it is already the amount and is shown as it stands, like ExactRelics.
      if (!forceFixedRelics) {
        if (n) SetCount("x" + ZVTool::ShowDoubleInShortString(hooks.relicTotalAmount(*n)));
        return;
      }
      [[fallthrough]];
    case RewardID::ExactRelics:
    case RewardID::AllArtifacts:
    case RewardID::SeasonalRelics:
      if (auto value = zv(true)) SetCount("x" + ZVTool::ShowDoubleInShortString(*value));
      return;
    case RewardID::Equipment: {
      // The value can take several forms: "3" shows x3, "Sword:2" shows x2, "Sword:0" is raised to
      // x1, and "Rare" shows x1. Anything else, such as "Sword" or "Sword:", is shown as text.
      if (n) {
        SetCount("x" + std::to_string(*n));
        return;
      }
      const std::size_t colon = rewardString.find(':');
      if (colon != std::string::npos) {
        if (auto count = RewardClass::ParseInt(rewardString.substr(colon + 1))) {
          SetCount("x" + std::to_string(std::max(*count, 1)));
          return;
        }
      }
      static const char* kRarities[] = {"Common", "Rare", "Event", "Legendary", "Mythic"};
      const bool rarity = std::find(std::begin(kRarities), std::end(kRarities), rewardString) !=
                          std::end(kRarities);
      SetCount(rarity ? "x1" : rewardString);
      return;
    }
    case RewardID::EquipmentSet:
      SetCount(LocalizationModel::GetLocalizedString("EQUIPMENT_SET"));
      return;
    // A card given by name has no number and counts as one; a number below one is raised to one.
    case RewardID::RaidCard: SetCount("x" + std::to_string(n ? std::max(*n, 1) : 1)); return;
    case RewardID::HolidayCurrency:
      if (n) SetCount("x" + std::to_string(hooks.scaledHolidayCurrency(*n, sourceType)));
      return;
    case RewardID::Artifact: {
      auto value = zv(false);
      SetCount(value ? "x" + ZVTool::ShowDoubleInShortString(*value) : std::string("x1"));
      return;
    }
    case RewardID::Title:
      if (n) {
        if (auto title = RewardRevealHooks::Get().titleInfo(*n)) {
          const bool owned = hooks.isTitleOwned(*n);
          std::string text = LocalizationModel::GetLocalizedString(title->locKey);
          if (owned) text += " (" + LocalizationModel::GetLocalizedString("OWNED") + ")";
          SetCount(text, owned ? 0.5f : 1);
          // Must follow SetCount: assigning the title's colour replaces the alpha as well, so the
          // half alpha of an owned title is put into the copy first.
          if (RichTextLabel* count = rewardCountText.Get()) {
            platform::Color c = title->textColor;
            c.a = owned ? 0.5f : 1;
            count->label()->color = c;
          }
        }
      }
      return;
    case RewardID::Sticker:
      if (n) {
        if (auto image = hooks.stickerImage(*n)) SetCount("CLAN_STICKER_" + *image);
      }
      return;
    default: break;
  }
  if (IsPet(rewardID)) {
    const bool five = rewardID == RewardID::PetsLvl5 || rewardID == RewardID::SeasonalPetsLvl5;
    if (n) {
      if (five && rewardItemId.empty()) {
        // Without a pet the count is of eggs, not of five-level pets.
        SetCount("x" + rewardString);
        return;
      }
      // With a pet named by item id, each level-five reward counts as five: "2" shows x10, and "0"
      // is first raised to 1 and shows x5. For the other pet kinds "2" shows x2.
      SetCount("x" + std::to_string(std::max(*n, 1) * (five && !rewardItemId.empty() ? 5 : 1)));
    } else {
      // The value is a pet's name here, so it stands for one reward: x5 for the level-five kinds,
      // x1 for the rest.
      SetCount(five ? "x5" : "x1");
    }
    return;
  }
  // The remaining kinds show their value exactly as given, without parsing or shortening, so an
  // empty value leaves a lone "x".
  SetCount("x" + rewardString);
}

void RewardListItem::SetRewardNameTextVisible(bool visible) {
  RevealKit::Show(rewardNameText, visible);
}

void RewardListItem::SetRewardCountVisible(bool visible) {
  RevealKit::Show(rewardCountText, visible);
}

void RewardListItem::SetRewardCountColor(const platform::Color& color) {
  // Replaces the alpha too. A later UpdateText may write the alpha again, and for a title the
  // whole colour, so set this after Init.
  RevealKit::Tint(rewardCountText.Get(), color);
}

void RewardListItem::AppendRewardCountText(const std::string& text) {
  // The addition is not stored in the entry: it is lost when UpdateText next writes the count, as
  // on a language change, and calling this twice appends twice.
  if (RichTextLabel* count = rewardCountText.Get()) count->SetText(count->GetText() + " " + text);
}

// Builds an item in code, with its icon, count and name linked but no tooltip. The "glow" frame is
// a placeholder from the reveal art, and the texts stay unset until the caller runs Init.
RewardListItem* RewardListItem::Create(platform::GameObject* parent, platform::Vector3 local) {
  platform::GameObject* go = RevealKit::Child(parent, "RewardListItem", local);
  auto* item = go->AddComponent<RewardListItem>();
  item->rewardIcon = RevealKit::AddSprite(go, "RewardIcon", {0, 0.15f, 0}, {0.6f, 0.6f}, "glow");
  item->rewardCountText = RevealKit::AddText(go, "RewardCount", {0, -0.3f, -0.05f}, {1.2f, 0.3f}, 0.2f);
  item->rewardNameText = RevealKit::AddText(go, "RewardName", {0, -0.55f, -0.05f}, {1.4f, 0.3f}, 0.16f);
  return item;
}
