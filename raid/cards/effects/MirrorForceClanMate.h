#pragma once
// A clanmate the Mirror Force card brings beside the player for a whole attack: he wears the
// looks of a clanmate not yet shown by another (his name over him), or the default looks when
// none is left or the player has no clan, stands idle and strikes with the player's every tap.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

struct ClanMember;
class PlayerLWFSprite;
class RichTextLabel;
namespace platform {
class Transform;
}

class MirrorForceClanMate : public platform::Component {
 public:
  static constexpr int kAttackAnimations = 6;

  platform::Handle<PlayerLWFSprite> clanPlayerSprite;
  platform::Handle<RichTextLabel> clanPlayerText;
  int clanPlayerAttack = 0;
  // The member shown: a clanmate's id, or the player's own for the default looks.
  std::string PlayerId;

  // A mate at `world` under the player's figure's parent, as large as that figure; null without
  // the figure's template.
  static MirrorForceClanMate* Create(platform::Transform& player, platform::Vector3 world);

  // Picks his attack to start with and whom he shows, leaving out those `membersInUse` show.
  void Init(const std::vector<MirrorForceClanMate*>& membersInUse);
  void ActivateClanMember(const std::vector<MirrorForceClanMate*>& membersInUse);
  void SetMember(const ClanMember& member, bool showName);
  void SetDefaultMember();
  // One attack clip, then idle again; the next tap plays the next clip.
  void DoAttackAnimation();
  // The clip of an attack index ("Attack01" for 0).
  static std::string AttackName(int index);
};
