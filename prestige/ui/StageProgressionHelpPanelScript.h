#pragma once
// The help on where a run starts: the advanced start and the additive relic multiplier, with
// the current numbers, beside the picture of the next start stage.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelScript.h"

class StageProgressionHelpPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/StageProgressionHelpPanel";
  std::vector<platform::Handle<HelpPanelItemScript>> helpItems;
  platform::Handle<platform::Sprite> stagePicture;
  std::string stagePictureName;

  void Init();
  // An index outside the rows is ignored.
  void InitListItem(int index, const std::string& titleId, const std::string& descId,
                    const HelpPanelItemScript::Args& titleArgs,
                    const HelpPanelItemScript::Args& descArgs);
};

namespace PanelFactory {
StageProgressionHelpPanelScript* CreatePrestigeStageProgressionHelpPanel();
}  // namespace PanelFactory
