#pragma once
// Shows the text of one string id on a label and redraws it on every language change.
#include <string>

#include "data/Language.h"
#include "data/TextLabels.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class LocalizedText : public platform::Component {
 public:
  void RefreshLocalization();
  void UpdateLanguage(Language language);
  void SetStringID(const std::string& s, bool needToUpdateLanguage);

  // Empty ones are taken from the same object when the component is created.
  TextMeshLabel* targetText = nullptr;
  PlainTextLabel* uiText = nullptr;
  std::string stringID;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection languageChanged_;
};
