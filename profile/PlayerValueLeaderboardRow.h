#pragma once
// One player in a leaderboard: rank, looks, name with title, flag and a single value. A tap
// opens that player's profile. The row shows what its last fill gave and follows nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "profile/ProfileIds.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class AvatarDisplay;
class PlayerNameDisplay;
class RichTextLabel;
struct ClanMember;
struct PlayerLeaderboardInfo;

class PlayerValueLeaderboardRow : public platform::Component {
 public:
  // Row tints for even and odd ranks.
  static const platform::Color COLOR_1[2];
  static const platform::Color COLOR_2[2];

  // Set by the template.
  std::vector<platform::Handle<platform::Sprite>> backgroundColor1;
  std::vector<platform::Handle<platform::Sprite>> backgroundColor2;
  platform::Handle<AvatarDisplay> avatarDisplay;
  platform::Handle<RichTextLabel> position;
  platform::Handle<PlayerNameDisplay> nameDisplay;
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> valueText;
  platform::Handle<platform::Sprite> countrySprite;
  platform::Handle<platform::Button> playerInfoButton;
  platform::Handle<platform::GameObject> currentPlayerBorder;

  std::string playerName;
  std::string playerCode;
  int playerTitle = 0;
  AvatarID avatarID = AvatarID::None;
  AvatarFrameId avatarFrameID = AvatarFrameId::None;
  int AvatarIncrementCount = 0;
  int rank = 0;
  int displayValue = 0;
  std::string countryCode;
  bool isPlayerAccount = false;

  void InitEndgameLeaderboardListItem(const PlayerLeaderboardInfo& info);
  void InitClanPrestigeLeaderboardListItem(const ClanMember& info, int index);
  // A challenge lifetime row: the position given as its rank, the challenge points received
  // over the player's lifetime as its value.
  void InitChallengeTournamentCurrencyListItem(const ClanMember& info, int pos);
  void UpdateNameAndAvatar(const std::string& name);
  void UpdateText();
  void OnPlayerSelected();

  // The name label's font size, in points, for a name of `characters` characters.
  static float NameFontSize(int characters);
  // The font size of the row's texts, in world units.
  static constexpr float kTextSize = 0.22f;

  // A row of `width` world units under `parent`.
  static PlayerValueLeaderboardRow* Build(platform::GameObject* parent, float width);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CopyMember(const ClanMember& member);

  platform::Connection click_;
};
