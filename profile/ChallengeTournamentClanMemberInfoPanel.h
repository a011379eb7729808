#pragma once
// The profile panel inside a challenge tournament: the id, the portrait, the name with its
// title, the player background and the challenge statistics; a report button on another
// player's profile, which reports once. No raid tab, clan block, edit button or officer buttons.
#include <memory>
#include <string>
#include <utility>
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
class ClanMemberFigure;
class ClanMemberInfoPetLWF;
class PlayerNameDisplay;
class RichTextLabel;
class StatsListItemScript;

class ChallengeTournamentClanMemberInfoPanel : public PanelScript {
 public:
  using TexturePtr = std::shared_ptr<const platform::Texture>;
  static constexpr const char* kTemplatePath =
      "Prefabs/ChallengeTournamentPrefabs/ChallengeTournamentClanMemberInfoPanel";

  // Set by the template.
  platform::Handle<RichTextLabel> supportCode;
  platform::Handle<PlayerNameDisplay> playerName;
  platform::Handle<AvatarDisplay> avatarDisplay;
  platform::Handle<platform::Sprite> playerBackground;
  platform::Handle<platform::Button> reportPlayerButton;
  platform::Handle<RichTextLabel> reportText;
  // The challenge statistics: the holder its rows hang from in a scroll list, and the rows.
  platform::Handle<platform::GameObject> playerStatHolder;
  std::vector<platform::Handle<StatsListItemScript>> playerStatsList;
  platform::Handle<platform::Sprite> flagSprite;
  platform::Handle<ClanMemberFigure> clanPlayer;
  platform::Handle<ClanMemberInfoPetLWF> petLwf;
  // The own profile's way to the next sword-master damage boost, on the bottom bar.
  platform::Handle<platform::GameObject> bottomBar;
  platform::Handle<platform::GameObject> damageBoost;
  platform::Handle<platform::Sprite> baseBar;
  platform::Handle<platform::Sprite> progressBar;
  platform::Handle<RichTextLabel> progressTitleText;
  platform::Handle<RichTextLabel> progressBarText;

  ClanMember playerData;
  bool viewingOwnProfile = false;

  void Init(const ClanMember& clanMember, TexturePtr playerBackgroundTexture);
  void ReportButtonHandler();
  void InitOwnProfileDependentFields();
  // Neither the own profile nor the player's own entry of the tournament's board.
  bool ShowsReportButton() const;
  // The language's font, without outline and with line spacing, on the damage boost's texts
  // and the report label (the statistics' rows take it as they are made).
  void SetFonts();
  // The statistics rows, localised title id and value, in their order.
  std::vector<std::pair<std::string, std::string>> StatRows() const;
  using PanelScript::DestroyPanel;
  void DestroyPanel(bool forceDestroy) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::vector<platform::Connection> connections_;
  bool reported_ = false;
};

namespace PanelFactory {
ChallengeTournamentClanMemberInfoPanel* CreateMemberInfoPanelCT(
    const ClanMember& member, std::shared_ptr<const platform::Texture> playerBackground);
}  // namespace PanelFactory
