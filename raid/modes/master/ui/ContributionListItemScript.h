#pragma once
// One line of a raid's contribution list: rank, name, attacks used of those possible and damage,
// the player's own line highlighted, and a button to the member's profile. Names from the server
// show exactly as written.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

class ContributionListItemScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> rankBg, nameBg, attackBG, damageBg;
  platform::Handle<RichTextLabel> rankText, nameText, attackCountText, damageText;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> playerBorder;
  std::string playerID;

  void Init(int rank, const std::string& name, int attackCount, int maxPotentialRaidAttacks,
            double damageDealt, const std::string& playerId, platform::Color colour1,
            platform::Color colour2);
  void OnInfoPressed();
  // A row of `width` under `parent`, its top-left cell at `at`.
  static ContributionListItemScript* Build(platform::GameObject* parent, platform::Vector3 at, float width);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnProfileEdited();
  platform::Connection info_, profileEdited_;
};
