#pragma once
// The deck builder's group of the cards the running season boosts (the grid leaves them out):
// at least maxCardSlots slots, each boosted card equipped like any other card; a boosted card in
// the active deck leaves its slot empty and shows in the deck row.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/cards/RaidCardTypes.h"

class CardUISlot;
class DeckPreviewUI;
class RaidSkillDeck;
class RichTextLabel;

class RaidCardBoostDeckBuilderSubpanel final : public platform::Component {
 public:
  static constexpr platform::Vector2 kSlotSize{0.75f, 0.9f};
  platform::Handle<platform::GameObject> gridTransform;
  platform::Handle<RichTextLabel> titleText, toolTipText;
  int maxCardSlots = 3;
  std::map<RaidCardID, platform::Handle<CardUISlot>> boostedCardSlots;
  platform::Handle<DeckPreviewUI> deckPreview;

  void Awake() override;
  void OnDestroy() override;
  void Init(DeckPreviewUI* row);
  bool HasUpdatedCardBoost() const;
  // Every slot made, boosted or empty, in order.
  std::vector<CardUISlot*> Slots() const;

  static RaidCardBoostDeckBuilderSubpanel* Build(platform::GameObject* parent);

 private:
  void Clear();
  void AddSlot(RaidCardID card);
  void RefreshSlot(RaidCardID card);
  void RefreshAll();
  void OnEquipped(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current);
  void WriteTexts();
  std::vector<platform::Handle<CardUISlot>> slots_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> slotConnections_;
};
