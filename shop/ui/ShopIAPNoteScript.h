#pragma once
// The shop's one-line note on the VIP discount of the biggest diamond pack, written when the
// note starts and again on each language change.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;

class ShopIAPNoteScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> text;

  void SetText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};
