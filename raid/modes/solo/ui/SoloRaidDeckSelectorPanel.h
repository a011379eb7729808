#pragma once
// The deck selector of a solo raid floor: one tab per deck the floor supplies (one empty deck
// when it supplies none), the chosen deck's cards with their levels in it and the player's
// progress towards each card's next level, and the start button, which validates the attack
// with the server and enters the fight. A deck that already attacked the floor cannot start.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SoloRaidCardPreview final : public platform::Component {
 public:
  // What a card's slot shows, from its record, its extra levels in the deck and the wildcards.
  struct Figures {
    bool empty = true;
    int shownLevel = 0;
    bool unlocked = false;
    bool atMax = false;
    std::string barText;  // a text id ("MAX", "UNOWNED") or "collected/cost"
    float bar = 0;
    float wildcardBar = 0;
    bool wildcardBarShown = false;
    bool barFull = false;
  };
  static Figures Compute(const RaidCardInfo* info, int extraLevels, int wildcards);

  platform::Handle<platform::GameObject> cardGroup, emptyCard;
  // The card's picture and its category's icon, at half strength for a used floor deck.
  platform::Handle<platform::Sprite> cardSprite, typeSprite;
  platform::Handle<RichTextLabel> levelText, barText;
  platform::Handle<platform::Button> button;
  // The copies' bar (a filled sprite, also the one whose colour tells a full bar) and the bar of
  // copies with the wildcards behind it.
  platform::Handle<platform::Sprite> barSlider, barSprite, wildcardBarSlider;
  RaidSkillDeck deck{0};
  RaidCardID card = RaidCardID::None;
  bool isUsed = false;
  // The raid whose extra card levels the slot shows.
  RaidType raidType = RaidType::Solo;
  Figures figures;

  void Init(const RaidSkillDeck& d, RaidCardID c, bool used);
  // A slot with its picture, icon, texts and bars under `parent`.
  static SoloRaidCardPreview* Create(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                                     platform::Vector2 size);
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  void InitIcons(const RaidCardInfo& info);
  void InitBars();
  std::vector<platform::Connection> connections_;
};

class SoloRaidDeckPreview final : public platform::Component {
 public:
  std::vector<platform::Handle<SoloRaidCardPreview>> raidCards;
  // The clan attack's deck selector shows its deck with this row too.
  RaidType raidType = RaidType::Solo;
  void SetDeck(const SoloRaidDeck& soloRaidDeck, bool hideEmpty);
};

class SoloRaidDeckSelectorPanel : public PanelScript {
 public:
  platform::Handle<platform::GameObject> deckTabParent, validationBanner;
  platform::Handle<RichTextLabel> validationText, attackButtonText, powerOfSwipingTipTitle, powerOfSwipingTipDesc;
  platform::Handle<platform::Button> attackButton;
  platform::Handle<platform::Sprite> attackButtonSprite;
  platform::Handle<SoloRaidDeckPreview> deckPreview;
  int floorId = 0;
  std::vector<SoloRaidDeck> decks;
  std::vector<platform::Handle<platform::Sprite>> tabSprites;
  std::vector<platform::Handle<platform::Button>> tabButtons;
  SoloRaidDeck selectedDeck;
  int selectedIndex = -1;

  void Init(int floor, const std::vector<SoloRaidDeck>& floorDecks);
  void Awake() override;
  void OnDestroy() override;
  void CreateDeckTabs();
  void SelectDeck(int index);
  void UpdateTabSprites();
  void UpdateButton();
  void UpdateValidationBanner();
  void UpdateAttackButtonText();
  void UpdatePowerOfSwipingTip();
  void OnAttackButtonPressed();
  // The sprite of a tab: "cardTab" + Used/nothing + Selected/Unselected.
  static std::string TabSprite(bool used, bool selected);
  // A refused start whose validation errors say the player or a card is out of step with the server.
  static bool DesyncRefusal(const ServerResponse& reply);

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/SoloRaid/SoloRaidDeckSelectorPanel".
SoloRaidDeckSelectorPanel* CreateSoloRaidDeckSelectorPanel(int floorId, const std::vector<SoloRaidDeck>& decks);
}  // namespace PanelFactory
