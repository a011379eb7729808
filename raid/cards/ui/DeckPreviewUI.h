#pragma once
// The deck row: one card widget per slot of a deck (empty slots included), kept up to date with
// the deck and its cards, and a prompt that wobbles the slots until the player taps one.
#include <functional>
#include <set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "raid/cards/RaidCardTypes.h"

class CardUISlot;
class RaidSkillDeck;

ZV_ENUM_SEQUENTIAL(DeckPreviewScalingStyle, Dynamic, Set)

class DeckPreviewUI final : public platform::Component {
 public:
  static constexpr float kMaxWobble = 4.5f;
  static constexpr float kWobbleSpeed = 100;

  // Where the slot widgets are made, their spacing and their size before any scaling.
  platform::Handle<platform::GameObject> spawner;
  float slotSpacing = 1.0f;
  platform::Vector2 slotSize{0.9f, 1.08f};
  bool automaticUpdate = true;
  bool isSelectable = true;
  int lastSelectedChildSlot = 0;
  std::set<RaidCardID> usedTimerDisplayShowing;

  void Awake() override;
  void OnDestroy() override;

  // Shows a deck of the card model; null logs and keeps the current row.
  void SetDeck(RaidSkillDeck* deck);
  RaidSkillDeck* Deck() const;
  void SetSelectable(bool enable);
  void SetAutoUpdate(bool enabled) { automaticUpdate = enabled; }
  void SetScalingStyle(DeckPreviewScalingStyle style);
  void SetCardScale(float scale);
  DeckPreviewScalingStyle ScalingStyle() const { return scalingStyle_; }
  float CardScale() const { return cardScale_; }
  int SlotCount() const { return static_cast<int>(slots_.size()); }
  CardUISlot* GetCardSlotByIndex(int index) const;
  void ForceDeselect();
  void PromptUserToSelectIndex(std::function<void(int)> callback);
  void CancelUserIndexSelection();
  bool IsPrompting() const { return static_cast<bool>(prompt_); }
  void ResetScale();
  void ReInitAllSlots();
  void RefreshUsedTimerDisplay();

  // PingPong(t, 9) - 4.5: the wobble's angle at offset t.
  static float WobbleAngle(float t);

 private:
  void ClearSlots();
  void ResetRotations();
  platform::Routine Prompt(std::function<void(int)> callback);
  void OnSlotChanged(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current);

  int deckIndex_ = -1;
  bool hasDeck_ = false;
  DeckPreviewScalingStyle scalingStyle_ = DeckPreviewScalingStyle::Dynamic;
  float cardScale_ = 4;
  std::vector<platform::Handle<CardUISlot>> slots_;
  std::vector<platform::Connection> slotConnections_;
  std::vector<platform::Connection> connections_;
  platform::RoutineHandle prompt_;
};
