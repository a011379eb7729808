#pragma once
// The profile panel of any player: the id, the portrait in its frame, the name with its title,
// the two backgrounds and the statistics; on the own profile an edit button, on another
// player's profile a report button that reports once.
#include <memory>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class AvatarDisplay;
class PlayerNameDisplay;
class RichTextLabel;

class ClanMemberInfoPanel : public PanelScript {
 public:
  using TexturePtr = std::shared_ptr<const platform::Texture>;
  static constexpr const char* kTemplatePath = "Prefabs/ClanPrefabs/ClanMemberInfoPanel";
  static constexpr int PLAYER_TAB = 0;
  static constexpr int RAID_TAB = 1;

  // Set by the template.
  platform::Handle<RichTextLabel> supportCode;
  platform::Handle<PlayerNameDisplay> playerName;
  platform::Handle<AvatarDisplay> avatarDisplay;
  platform::Handle<platform::Sprite> playerBackground;
  platform::Handle<platform::Sprite> raidBackground;
  platform::Handle<platform::Button> reportPlayerButton;
  platform::Handle<RichTextLabel> reportText;
  platform::Handle<platform::GameObject> newIcon;
  platform::Handle<RichTextLabel> statsText;

  ClanMember playerData;
  bool viewingOwnProfile = false;

  void Init(const ClanMember& clanMember, TexturePtr playerBackgroundTexture,
            TexturePtr raidBackgroundTexture, bool showKickPromoteDemoteButtons,
            bool disableProfileClanButton);
  void InitProfileBackground(int type, const TexturePtr& texture);
  void ReportPlayer(const std::string& playerId);
  void ReportButtonHandler();
  void UpdateNewIcon();
  void Refresh();
  // The statistics of the player tab as "title: value" lines.
  std::string StatsText() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  bool reported_ = false;
};

namespace PanelFactory {
// "Prefabs/ClanPrefabs/ClanMemberInfoPanel" with the record and its two pictures.
ClanMemberInfoPanel* CreateMemberInfoPanel(const ClanMember& member,
                                           std::shared_ptr<const platform::Texture> playerBackground,
                                           std::shared_ptr<const platform::Texture> raidBackground,
                                           bool showKickPromoteDemoteButtons,
                                           bool disableProfileClanButton);
}  // namespace PanelFactory
