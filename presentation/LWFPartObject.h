#pragma once
// A part a character wears, placed on its movie frame by frame. The movie draws the body; each
// worn part (a weapon, a hat, a suit) is a sprite of its own that stands where the part-flags
// file ("part,frame,x,y,radians", beside the movie) puts it for the movie's current frame, so a
// worn look changes only its part's picture. A part is drawn only while the movie is, so the
// still picture shown without a movie is never overdrawn.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class LWFSprite;

namespace platform {
class Sprite;
}

struct LWFPartPlacement {
  float x = 0;  // world units from the movie's origin
  float y = 0;
  float degrees = 0;  // counter-clockwise
  bool known = false;
};

class LWFPartFlags {
 public:
  // The placements of one part, indexed by movie frame (from 1); empty for an unknown part.
  using Track = std::vector<LWFPartPlacement>;
  // Parsed once per path and process; a malformed line is skipped with a warning, a missing
  // file logs an error and gives no parts.
  static const std::map<std::string, Track, std::less<>>& Load(std::string_view path);
  // Parses text into a table (what Load keeps per path).
  static std::map<std::string, Track, std::less<>> Parse(std::string_view text,
                                                         std::string_view where);
};

class LWFPartObject : public platform::Component {
 public:
  platform::Handle<LWFSprite> movie;
  std::string partFlagsPath;  // a resource path
  std::string part;           // the part's name in the file
  // In front of the body (negative) or behind it (positive), in world z.
  float depth = 0;
  platform::Sprite* sprite = nullptr;

  // Places the part for the movie's current frame now.
  void Follow();

 protected:
  void Awake() override;
  void LateUpdate() override { Follow(); }

 private:
  void FindTrack();
  const std::vector<LWFPartPlacement>* track_ = nullptr;
  bool looked_ = false;
};
