#pragma once
// Shows "LOADING..." in the player's language before the localisation tables are loaded.
#include <string>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

class LoadingTextScript : public platform::Component {
 public:
  platform::Handle<platform::Label> text;

  static std::string LoadingWord(Language language);
  // The stored language name (exact spelling), else the device's.
  static Language StoredLanguage();

 protected:
  void Start() override;
};
