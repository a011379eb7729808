#pragma once
// The deck selector before every clan raid attack: the active deck's row (a tap on a card opens
// its info), a tab per deck, the deck builder behind the edit button, the swiping tip and the
// attack button, which is on only while the active deck can fight and the player may attack.
// An attack is checked by the server first, or refreshes stale raid information, as the server
// variables choose; a raid that changes while the selector is open closes it.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidSkillDeck.h"
#include "server/ServerResponse.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SoloRaidDeckPreview;

class DeckSelectorPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Raid/DeckSelectorPanel";
  static constexpr int kMaxTabs = 10;

  platform::Handle<SoloRaidDeckPreview> deckPreview;
  platform::Handle<RichTextLabel> editDeckButtonText, attackButtonText;
  platform::Handle<platform::GameObject> validationBanner;
  platform::Handle<RichTextLabel> validationText;
  platform::Handle<platform::Button> editDeckButton, attackButton;
  platform::Handle<platform::Sprite> attackButtonSprite;
  platform::Handle<RichTextLabel> powerOfSwipingTipTitle, powerOfSwipingTipDesc;
  // The deck tabs: one per deck, the active one marked.
  std::vector<platform::Handle<platform::Button>> deckTabs;
  std::vector<platform::Handle<platform::Sprite>> deckTabSprites;
  int RaidID = 0;

  void Awake() override;
  void OnDestroy() override;
  void UpdateLanguage(Language language) override;
  void Init();

  void RefreshAttackButtonAvailability();
  void ScrollCurrentPageToActiveDeck();
  void OnEditDeckButtonPressed();
  void OnAttackButtonPressed();

  // The banner's text id for a deck that cannot fight, or empty when it can.
  static std::string InvalidDeckText(const RaidSkillDeck& deck);
  // The alert's description for a refused check, from the error's extra data, and whether the
  // reasons show the player out of step with the server.
  struct Refusal {
    std::string description;
    bool showConfirm = false;
    bool wantsSync = false;
  };
  static Refusal RefusalFromExtra(const platform::Json& errorExtra);

 private:
  void WriteTexts();
  void ShowActiveDeck();
  void RefreshTabs();
  void RaidPreValidateAndEnterDungeon();
  void RaidCurrentAndEnterDungeon();
  void EnterIfSameRaid();
  void OnValidated(const ServerResponse& response);
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/Raid/DeckSelectorPanel", initialised.
DeckSelectorPanel* CreateDeckSelectorPanel();
}  // namespace PanelFactory
