#pragma once
// A path of a research tree between two of its nodes: a background strip, its fill and its
// pending fill (levels chosen, not yet applied). The tome's and the raid cards' trees draw the
// same paths; each tree decides when they fill.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Sprite.h"

class ResearchTreePath : public platform::Component {
 public:
  platform::Handle<platform::Sprite> pathBG, pathFill, pathPendingFill;
  int FromNodeID = -1, ToNodeID = -1;

  void SetPathConnections(int from, int to);
  void SetShowFillPath(bool shown);
  void SetShowPendingFillPath(bool shown);
  bool ShowsFillPath() const;
  bool ShowsPendingFillPath() const;
  // Stretches the path from `from` to `to` (world positions), short of each end by `endShort`.
  void Connect(platform::Vector3 from, platform::Vector3 to, float endShort);
};
