#pragma once
// A labelled text input whose caption and hint are localisation ids that follow the language,
// and which refuses characters outside the basic multilingual plane (emoji and others that take
// two UTF-16 units). Which other characters a field takes, its limit and its content type are
// settings of the field in its template.
#include <string>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "ui/RichTextLabel.h"

class ZVInputFieldScript : public platform::Component {
 public:
  platform::Handle<platform::InputField> inputField;
  platform::Handle<RichTextLabel> label;
  platform::Handle<platform::Label> placeholder;
  std::string labelKey;
  std::string placeholderKey;

  void Init(const std::string& labelId, const std::string& placeholderId,
            const std::string& initialText, bool focus);
  void UpdateLanguage(Language language);
  // The added character, or 0 (dropped by the field) for a UTF-16 surrogate.
  static char16_t OnValidateInput(const std::string& text, int position, char16_t added);
  platform::InputField* InputField() const { return inputField.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};
