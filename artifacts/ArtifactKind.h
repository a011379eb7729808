#pragma once
// What sets one artifact collection apart from the other, as one value: the currency account it
// buys with, its documents, server folder, bonuses, options, and the texts and templates of its
// buy-back screens and reveal. The one model (ArtifactModelBase), the buy-back screens and the
// reveal are each given a kind; there are two: Regular(), the artifacts bought with relics, and
// Seasonal(), the monuments of an endgame season bought with seasonal relics.
#include <vector>

#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"
#include "rewards/RewardAnimationInfo.h"
#include "ui/OptionsController.h"

class ArtifactModelBase;
struct CurrencyAccount;

struct ArtifactKind {
  // A damage multiplier for every artifact owned (or enchanted): the source bonus raised to the
  // count, posted on all damage under its own id.
  struct PerOwnedBonus {
    BonusType source;
    const char* modifierId;
    bool countsEnchanted;
  };
  // The box that counts what waits to be bought back, its panel and the panel's rows.
  struct SalvageScreens {
    const char* entryTitle;
    const char* entryDesc;
    const char* entryButton;
    const char* panelTitle;
    const char* panelDesc;
    const char* panelTemplate;
    const char* panelName;
    const char* rowName;
  };
  // The reveal of a bought one: its template's root name, the animation kind it dresses and its
  // image set, scale and silhouette; monuments wear their category's emblem.
  struct Reveal {
    const char* name;
    RewardAnimationType type;
    int imageCollection;
    float imageScale;
    const char* silhouette;
    bool emblem;
  };

  const CurrencyAccount& currency;
  // Monuments: read with their category columns and coloured by category, synced and exported
  // only while the player's season runs, and taken back to level 0 when one is joined or left.
  bool seasonal;
  // The live model of this kind, or null.
  ArtifactModelBase* (*model)();

  // The server's folder for this kind's endpoints ("artifact"), the list's key in the player's
  // server save and the entry of the support export.
  const char* serverPath;
  const char* serverListKey;
  const char* exportKey;
  const char* infoDoc;
  const char* costDoc;
  // The cost document as its parse errors name it.
  const char* costDocLabel;
  // The item type of the analytics sinks.
  const char* analyticItemType;
  // The achievement that counts the owned ones; null for none.
  const char* ownedAchievement;

  BonusType damageBonusType;
  const char* allDamageBonusId;
  // A bonus that multiplies the posted damage of all of them; None for none.
  BonusType allDamageFactor;
  std::vector<PerOwnedBonus> perOwnedBonuses;

  bool OptionsController::*percentageUpgrades;
  UpgradeAmount OptionsController::*upgradeAmount;
  platform::Event<> OptionsController::*upgradeAmountChanged;

  // The salvage fee before the VIP discount.
  int (*salvageFee)(int discoveredCount);
  // Challenge tournaments bring their own discovery pools and salvage multiplier.
  bool challengeTournament;

  SalvageScreens salvage;
  Reveal reveal;

  static const ArtifactKind& Regular();
  static const ArtifactKind& Seasonal();
};
