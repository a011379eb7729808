#pragma once
// Fills a fixed format text with the texts of several string ids, and redraws on every
// language change.
#include <string>
#include <vector>

#include "data/Language.h"
#include "data/TextLabels.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class LocalizedTextFormat : public platform::Component {
 public:
  void UpdateLanguage(Language language);
  std::string GetText(Language lang);

  bool useCachedString = true;
  TextMeshLabel* targetText = nullptr;
  PlainTextLabel* uiText = nullptr;
  std::string formatString;
  std::vector<std::string> stringIds;

  Language cachedLanguage = Language::English;
  std::string cachedString;
  std::vector<std::string> localizedStringCache;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection languageChanged_;
};
