#pragma once
// The scripted player's shop: a bundle's popup closed as a player not buying would; with the
// test store, the first diamond pack bought through the store and its validation, then a wooden
// crate and a daily deal for diamonds; with an ad to watch, the video chest opened now and then
// from its tile in the shop tab.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/autoplay/ScriptedStrategy.h"

class PanelScript;

class ShopAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void NewFrame() override;

 private:
  // With the test store: opens the shop, buys the first diamond pack through the store and its
  // validation, then a wooden crate and a daily deal for diamonds, one step at a time.
  bool ShopTurn();
  bool BundlePopupTurn();
  // Presses the panel's close (or "no") button where a finger would; false when none is shown.
  bool PressClose(PanelScript* panel);
  std::string ShopFields() const;
  bool AdChestTurn();

  double nextAdChest_ = 0;
  int adChestTabPresses_ = 0;
  // The shop's steps: 0 the pack, 1 the crate, 2 the deal, 3 done; a step waits for its answer.
  int shopStep_ = 0;
  bool shopWaiting_ = false;
  int shopWaitStart_ = 0;
  int shopTries_ = 0;
  int validatedAtStart_ = -1;
  // Items bought over the run's scenes.
  RunCount bought_;
  // The crate's or deal's panel, whose button buys, was pressed.
  bool shopPanelPressed_ = false;
  platform::Handle<PanelScript> pressedPopup_;
  platform::Handle<PanelScript> pressedAdChest_;
  platform::Handle<PanelScript> closedBuyPanel_;
};
