#pragma once
// A dialog whose description scrolls: the text goes into a scrolling list's expanding text item,
// whose minimum height follows the rendered text a moment later so the list can scroll over it
// all.
#include <string>

#include "platform/ui/ScrollView.h"
#include "ui/ExpandingTextListItem.h"
#include "ui/PanelScript.h"

class ScrollTextPanelScript : public PanelScript {
 public:
  platform::Handle<ExpandingTextListItem> textItem;
  platform::Handle<platform::ScrollView> canvas;

  void SetDescription(const std::string& id) override;
  void SetText(const std::string& s);
  void SetMinHeight();
};
