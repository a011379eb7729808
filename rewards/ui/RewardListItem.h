#pragma once
// One reward entry of a prize, bundle or bracket list before it is won: its icon, amount, name
// and tooltip. It follows the language and switches to the challenge icons while a challenge
// tournament is played. Kinds owned further up (artifacts, pets, avatars, titles, stickers, the
// events and the shop's relic scaling) are read through RewardListHooks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"

namespace platform {
class Sprite;
class SpriteCollection;
}  // namespace platform
class RichTextLabel;
class TooltipButton;

struct RewardListHooks : HookSlots<RewardListHooks> {
  // An artifact's localised name by its id name; none when unknown.
  SKYREND_SLOT(artifacts, artifactName,
               std::function<std::optional<std::string>(const std::string& artifact)>) =
      [](const std::string&) { return std::optional<std::string>(); };
  // n units of relics scaled to the player's progress.
  SKYREND_SLOT(shop, relicTotalAmount, std::function<ZVDouble(int units)>) = [](int units) {
    return ZVDouble(units);
  };
  // Whether the player owns an avatar; whether a name is an avatar at all.
  SKYREND_SLOT(profile, isAvatar, std::function<bool(const std::string& avatar)>) =
      [](const std::string&) { return true; };
  SKYREND_SLOT(profile, isAvatarUnlocked, std::function<bool(const std::string& avatar)>) =
      [](const std::string&) { return false; };
  SKYREND_SLOT(profile, isTitleOwned, std::function<bool(int titleId)>) = [](int) { return false; };
  // A sticker's image name; none for an unknown sticker.
  SKYREND_SLOT(clan, stickerImage, std::function<std::optional<std::string>(int sticker)>) =
      [](int) { return std::optional<std::string>(); };
  // The holiday currency of a source, scaled; and its icon sprite. No event: the value as is.
  SKYREND_SLOT(events, scaledHolidayCurrency, std::function<int(int value, int sourceType)>) =
      [](int value, int) { return value; };
  SKYREND_SLOT(events, holidayCurrencySprite, std::function<std::string()>) = [] {
    return std::string();
  };
  SKYREND_SLOT(events, bombGameCollection, std::function<std::string()>) = [] {
    return std::string();
  };
  // Whether a kind is paid only to a player in an endgame season (seasonal pets and relics).
  SKYREND_SLOT(events, isEndgameReward, std::function<bool(RewardID)>) = [](RewardID) {
    return false;
  };
};

class RewardListItem : public platform::Component {
 public:
  enum class IconType { Default = 0, ForceRegular = 1, ForceCT = 2 };

  platform::Handle<platform::Sprite> rewardIcon;
  platform::Handle<RichTextLabel> rewardCountText;
  platform::Handle<RichTextLabel> rewardNameText;
  platform::Handle<TooltipButton> toolTip;
  // The icon sets, by collection name; empty when the list has none.
  std::string shopCollection = "RewardRevealCollection";
  std::string petIconCollection, raidCardIconCollection, artifactIconCollection,
      helperUpgradeIconCollection, avatarCollection, frameCollection, prestigeCollection,
      rewardAnimCollection = "RewardRevealCollection", questMinigameCollection,
      clanStickerCollection;

  RewardID rewardID = RewardID::None;
  std::string rewardString;
  std::string rewardItemId;
  bool useOutline = false;
  IconType iconType = IconType::Default;
  bool forceFixedRelics = false;
  int sourceType = 0;
  platform::SpriteCollection* linkedIconCollection = nullptr;
  bool tranparentLockedAvatars = true;

  void Init(RewardID id, const std::string& value, const std::string& itemId, bool outline = false,
            IconType icons = IconType::Default, bool fixedRelics = false, int source = 0);
  void Init(const RewardClass& reward, bool outline = false, IconType icons = IconType::Default,
            bool fixedRelics = false, int source = 0);
  void SetRewardNameTextVisible(bool visible);
  void SetRewardCountVisible(bool visible);
  void SetRewardCountColor(const platform::Color& color);
  void AppendRewardCountText(const std::string& text);

  virtual void SetIcon();
  virtual void UpdateText();
  // Whether the challenge icons are used.
  bool UseChallengeIcons() const;

  static RewardListItem* Create(platform::GameObject* parent, platform::Vector3 local);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool SetSprite(const std::string& collection, const std::string& frame);
  void SetDefaultIcon(RewardID id);
  void SetCount(const std::string& text, float alpha = 1);
  platform::Connection languageChanged_;
};
