#pragma once
// One labelled entry of a settings list: the entry record a template configures (its label id
// and what selecting it runs) and the row that shows it. Lists pair their entries with their
// rows by index; a row follows language changes by itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

struct OptionsPanelItemInfo {
  std::string optionsLabelId;
  // Run in order when the entry is selected; typically one operation of the panel.
  std::vector<std::function<void()>> onOptionSelected;
};

class OptionsButtonListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> label;
  platform::Handle<platform::Button> touchable;
  platform::Handle<platform::Sprite> icon;  // set by the template, never changed here
  std::optional<OptionsPanelItemInfo> info;

  void Init(const OptionsPanelItemInfo& entry);
  // The label from the entry's id in the current language; an empty id keeps the label.
  void RefreshText();
  void OnLanguageChanged(Language language);
  // The click sound, then the entry's handlers; nothing at all without an entry or handlers.
  void OnOptionSelected();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection languageChanged_, click_;
};
