#pragma once
// One member's row of a clan's member list: rank, name (the own row's as the player last set
// it), role with its badge, weekly tickets, stage and flag, each cell on its own background, the
// alternate tints on every second row and a border round the player's own row. A tap opens the
// member's profile. Names show as typed.
#include <optional>
#include <string>

#include "clan/ClanMember.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ClanMemberListItemScript : public platform::Component {
 public:
  static constexpr float kWidth = 5.2f;
  static constexpr float kHeight = 0.5f;
  // The cells' x and width in the row: rank, name, weekly tickets, stage.
  static constexpr float kCellX[4] = {-2.3f, -0.7f, 1.15f, 2.15f};
  static constexpr float kCellWidth[4] = {0.6f, 2.6f, 1.1f, 0.9f};
  // The name's size for 11 characters or fewer; longer names take the smaller sizes.
  static constexpr float kNameFontSize = 0.15f;
  static const platform::Color kCellColor;

  platform::Handle<RichTextLabel> rankText, nameText, roleText, weeklyTicketsText, stageText;
  // The title beside the role, in its colour; hidden for a member without one.
  platform::Handle<RichTextLabel> titleText;
  // The avatar in its frame, built anew for each member; under `avatarHolder`.
  platform::Handle<platform::GameObject> avatarHolder, avatarDisplay;
  platform::Handle<platform::Sprite> flagImage;
  platform::Handle<platform::Sprite> rankBG, nameBG, weeklyTicketsBG, stageBG;
  platform::Color rankAltColor, nameAltColor, weeklyTicketsAltColor, stageAltColor;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> playerBorder;
  // "RankBadge<n>" for a member ranked in the last season; hidden otherwise.
  platform::Handle<platform::Sprite> seasonRankBadge;

  std::optional<ClanMember> clanMember;
  int rank = 0;
  bool showKickPromoteDemoteButtons = false;
  bool disableProfileClanButton = false;

  static ClanMemberListItemScript* Build(platform::GameObject* parent, const std::string& name,
                                         platform::Vector3 at);
  void Init(const ClanMember& member, int memberRank, bool changeBG, bool showButtons,
            bool disableClanButton);
  // Name, title and avatar; the player's own row takes them from the local profile first.
  void InitNameAndAvatar();
  // The member's profile (fetched once per row); a row without a member says the player is
  // no longer in the clan.
  void InfoButtonHandler();
  // The name's font size for a name of `characters` characters.
  static float NameFontSize(int characters);
  static constexpr float kAvatarSize = 0.42f;
  // The row's cells as one line (rank, name, role, tickets, stage).
  std::string ShownLine() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_, profileEdited_;
};
