#pragma once
// The help of the prestige panel: what a prestige is, what it pays and keeps, and where the
// next run starts, as a list of titled help rows.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelScript.h"

// The page of help rows; it fills them when it is created.
class PrestigeBasicInfoSubPanel : public platform::Component {
 public:
  platform::Handle<HelpPanelListScript> helpList;
  void Fill();

 protected:
  void Start() override { Fill(); }
};

class PrestigeInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeInfoPanel";
  platform::Handle<PrestigeBasicInfoSubPanel> basicInfo;
  void Init();
};

namespace PanelFactory {
PrestigeInfoPanel* CreatePrestigeInfoPanel();
}  // namespace PanelFactory
