#pragma once
// One of the player's balances that a feature buys with, as a value: how to read, check, spend,
// add and sync it, the event that tells its new balance, and the sprite that shows it in texts.
// The regular and the seasonal form of a feature differ in the account they are handed, so one
// class serves both; Relics() and SeasonalRelics() are the accounts there are. Every operation
// works on the running player model's wallet; without one nothing is owned, spent or added.
#include <string>

#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class PlayerWallet;

struct CurrencyAccount {
  // The resource's name in the analytics events ("Relics").
  const char* name;
  ZVDouble (PlayerWallet::*balance)() const;
  bool (PlayerWallet::*canSpend)(const ZVDouble&) const;
  bool (PlayerWallet::*spend)(const ZVDouble&, bool);
  void (PlayerWallet::*add)(const ZVDouble&, bool);
  void (PlayerWallet::*sync)(const platform::Json*, bool);
  void (PlayerWallet::*broadcastChanged)();
  platform::Event<ZVDouble> PlayerWallet::*changed;
  const char* (*textSprite)();

  ZVDouble Balance() const;
  bool CanSpend(const ZVDouble& amount) const;
  bool Spend(const ZVDouble& amount, bool broadcastChange) const;
  void Add(const ZVDouble& amount, bool isRefund) const;
  // Takes the balance a server reply carries.
  void Sync(const platform::Json& reply) const;
  // Tells the balance once, after spends that did not.
  void BroadcastChanged() const;
  // The balance's event; null without a player model.
  platform::Event<ZVDouble>* Changed() const;
  std::string TextSprite() const { return textSprite(); }

  static const CurrencyAccount& Relics();
  static const CurrencyAccount& SeasonalRelics();
};
