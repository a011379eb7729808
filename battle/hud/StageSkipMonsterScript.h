#pragma once
// Sits on the stage-skip monster's figure: when the figure goes away the background stops
// wobbling.
#include "platform/core/Component.h"

class StageSkipMonsterScript : public platform::Component {
 protected:
  void OnDisable() override;
  void OnDestroy() override;
};
