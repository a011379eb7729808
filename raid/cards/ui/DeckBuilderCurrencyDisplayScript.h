#pragma once
// The deck builder's raid wildcard balance: the wildcard icon and the player's balance, written
// again whenever the balance or the language changes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;

class DeckBuilderCurrencyDisplayScript final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> wildcardCurrencyOwnedText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateText();
  // "{0} {1}": the icon and the balance in decimal.
  static std::string Text(int balance);

 private:
  platform::Connection language_;
  platform::Connection balance_;
};
