#pragma once
// One counter of the profile panel's badge row: the badge of its rank, how many of them the
// player holds ("x3"), and a fading overlay while there are none.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class RichTextLabel;

class BadgeCounterListItemScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> fadeObject;
  platform::Handle<RichTextLabel> rankedBadgeCount;
  // Holds the badge picture of `rank`.
  platform::Handle<platform::GameObject> badgeDisplay;
  // The rank counted: 1 (Bronze) to 4 (Platinum).
  int rank = 1;

  int GetAssociatedRank() const { return rank; }
  void SetFade(bool enable);
  void UpdateCountText(int count);
  static std::string CountText(int count);

  static BadgeCounterListItemScript* Build(platform::GameObject* parent, int rank,
                                           platform::Vector3 at);
};
