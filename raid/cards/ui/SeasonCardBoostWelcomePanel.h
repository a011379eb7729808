#pragma once
// Once per master tier: which cards the season boosts and by how many levels. It marks itself
// seen as it opens, and closes when a reply brings another master tier.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"

class RichTextLabel;
namespace platform {
class Sprite;
}

class SeasonCardBoostWelcomeListItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> cardIcon;
  platform::Handle<RichTextLabel> cardNameText, boostAmountText;
  RaidCardID card = RaidCardID::None;
  int boostAmount = 0;

  void Awake() override;
  void OnDestroy() override { language_.Disconnect(); }
  void Init(RaidCardID id, int boost);
  bool IsEmpty() const;

 private:
  void WriteTexts();
  platform::Connection language_;
};

class SeasonCardBoostWelcomePanel final : public PanelScript {
 public:
  platform::Handle<platform::GameObject> cardListTransform;
  platform::Handle<RichTextLabel> subTitleText;
  std::vector<platform::Handle<SeasonCardBoostWelcomeListItem>> gridItems;

  void Awake() override;
  void OnDestroy() override;
  void UpdateLanguage(Language language) override;
  // False when the panel may not show (it is then destroyed).
  bool Init();

 private:
  void WriteTexts();
  platform::Connection seasonUpdated_;
};

namespace PanelFactory {
// "Prefabs/SeasonCardBoostWelcomePanel"; null when it may not show now.
SeasonCardBoostWelcomePanel* CreateSeasonCardBoostWelcomePanel();
}  // namespace PanelFactory
