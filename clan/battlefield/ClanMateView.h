#pragma once
// The coordinated offensive as the player sees it on the battlefield. The invitation: a clanmate's
// silhouette beside the battle with an arrow that falls onto it in 20 frames and then bounces,
// an aura glowing, and a touch button that answers the offensive once the arrow has arrived.
// The summoned clanmate: a column of light that widens and fades, the figure in the chosen
// member's looks (never the aura or slash) shown at its brightest with the member's name over
// it, landing, cycling through the sword master's six attacks at the clanmate's speed while it
// stays, and taking off when its time runs out or a prestige sends it away.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "presentation/PlayerAnimations.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class ClanMemberFigure;
class RichTextLabel;

class ClanMateView : public platform::Component {
 public:
  enum class Phase { Hidden, Summoning, Entering, Attacking, Leaving };

  // The light column's scales and times.
  static constexpr platform::Vector3 kStartScale{2, 0, 1};
  static constexpr platform::Vector3 kMidScale{0.4f, 20, 1};
  static constexpr platform::Vector3 kEndScale{5, 20, 1};
  static constexpr float kStartToMidTime = 0.2f;
  static constexpr float kMidToEndTime = 0.1f;
  static constexpr float kEndToFadeOutTime = 0.6f;
  // The arrow falls from this local height in steps of 0.5 a frame.
  static constexpr float kArrowStart = 10;

  platform::Handle<platform::GameObject> figureRoot;
  platform::Handle<ClanMemberFigure> figure;
  platform::Handle<RichTextLabel> nameLabel;
  platform::Handle<platform::GameObject> light;
  platform::Handle<platform::GameObject> glitter;
  // The invitation's parts, under the player controller's marker once it exists.
  platform::Handle<platform::GameObject> invitation;
  platform::Handle<platform::Sprite> silhouette, arrow, aura;
  platform::Handle<platform::Button> inviteButton;

  // The view of the scene's clanmate, beside the sword master.
  static ClanMateView* Build(platform::GameObject* parent);

  void Update() override;

  Phase phase() const { return phase_; }
  bool arrowArrived() const { return arrowArrived_; }
  // Whether the figure stands shown now.
  bool FigureShown() const;

 private:
  void BuildInvitation();
  void StartSummoning();
  void ShowFigure();
  bool Plays(PlayerAnimations clip) const;
  void Enter();
  void Attack();
  void Leave();
  void Gone();
  void ClipEnded(PlayerAnimations clip);
  void UpdateInvitation(float dt);
  void UpdateLight(float dt);

  // The most a landing or take-off waits for its clip's end.
  static constexpr float kLongestClip = 3;

  platform::Connection clipEnded_;
  Phase phase_ = Phase::Hidden;
  float phaseTime_ = 0;
  int seenSummons_ = 0;
  float lightTime_ = -1;
  bool shownAtMid_ = false;
  int attackClip_ = 0;
  bool inviteShown_ = false;
  bool arrowArrived_ = false;
  float arrowY_ = kArrowStart;
  float bounce_ = 0;
};
