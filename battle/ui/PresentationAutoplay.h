#pragma once
// The scripted player's figures of the presentation: the sounds played, the camera's shakes and
// the sword master's clips.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class PresentationAutoplay : public ScriptedStrategy {
 public:
  std::vector<Fields> ResultFields() const override;

 private:
  std::string PresentationFields() const;
};
