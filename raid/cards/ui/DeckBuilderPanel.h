#pragma once
// The deck builder: a tab per deck, the active deck's slots (a tap empties one), a button per
// unlocked card (a tap puts it into the first empty slot), and upgrade-all while some card's
// copies pay for a level. It follows the card model's events.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class DeckBuilderPanel : public PanelScript {
 public:
  static constexpr int kMaxTabs = 10;
  static constexpr int kMaxSlots = 5;

  std::vector<platform::Handle<platform::Button>> deckTabs;
  std::vector<platform::Handle<platform::Button>> slotButtons;
  std::vector<platform::Handle<RichTextLabel>> slotTexts;
  // Opens the card info panel (with its upgrade) of the slot's card.
  std::vector<platform::Handle<platform::Button>> slotInfoButtons;
  // Index k is the card of value k + 1.
  std::vector<platform::Handle<platform::Button>> equipButtons;
  std::vector<platform::Handle<RichTextLabel>> equipTexts;
  platform::Handle<platform::Button> upgradeAllButton;
  // Opens the practice raid's set-up (a template of the raid modes).
  platform::Handle<platform::Button> practiceButton;
  platform::Handle<RichTextLabel> summaryText;
  // The raid wildcard icon and balance.
  platform::Handle<RichTextLabel> wildcardText;

  void Start() override;
  void OnDestroy() override;
  void Refresh();

  platform::Button* EquipButton(RaidCardID card) const;
  platform::Button* SlotButton(int slot) const;
  platform::Button* SlotInfoButton(int slot) const;
  platform::Button* DeckTab(int deck) const;
  platform::Button* UpgradeAllButton() const { return upgradeAllButton.Get(); }
  platform::Button* PracticeButton() const { return practiceButton.Get(); }

 private:
  void Equip(RaidCardID card);
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/DeckBuilderPanel".
DeckBuilderPanel* CreateDeckBuilderPanel();
}  // namespace PanelFactory
