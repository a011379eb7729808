#pragma once
// A player's figure outside the battle: the sword master's movie wearing the looks of a record's
// equipment (the aura glowing behind him, the weapon, the hat and the suit as parts of their own
// on each frame of his movie), or his still picture with the looks' icons on him where the
// movie's figure is not registered. Every figure has its own parts, so two figures side by side
// wear their own looks. Profile panels and the background shop show it in front of a background.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/JsonFwd.h"

namespace platform {
class Sprite;
}
class PlayerLWFSprite;

class ClanMemberFigure : public platform::Component {
 public:
  // The categories a figure wears, in the order they are drawn (back to front).
  static constexpr std::array<const char*, 4> kCategories = {"Aura", "Suit", "Hat", "Weapon"};

  // The still picture; while the movie plays, the movie hides it.
  platform::Handle<platform::Sprite> body;
  // His movie with the worn parts; null where the figure is the still picture alone.
  platform::Handle<PlayerLWFSprite> movie;
  // The looks' icons of the still figure; with the movie only the aura's.
  std::array<platform::Handle<platform::Sprite>, 4> looks;

  // Takes each category's look from `equipment` (category to look name); a category the record
  // lacks, or names with anything but a plain name, wears its default look. The movie wears a
  // name it does not know as its category's default.
  void Dress(const platform::Json& equipment);
  // The look worn in a category; empty for a category figures do not wear.
  std::string Look(const std::string& category) const;

  // A figure of `height` under `parent`, drawn at `sortingOrder` and above.
  static ClanMemberFigure* Build(platform::GameObject* parent, platform::Vector3 at, float height,
                                 int sortingOrder);

 private:
  std::array<std::string, 4> worn_;
};
