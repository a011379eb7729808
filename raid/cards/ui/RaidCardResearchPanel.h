#pragma once
// The card research screen: a plus button per research node stages one more level while the
// unlock rule allows it (prerequisites at their maximum, below its own maximum, the points
// left), reset drops the staged levels, and apply commits the whole tree in one request.
#include <map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RaidCardResearchPanel : public PanelScript {
 public:
  static constexpr int kMaxNodes = 40;

  // Index i is the i-th node in tree order.
  std::vector<platform::Handle<platform::Button>> plusButtons;
  std::vector<platform::Handle<RichTextLabel>> nodeTexts;
  std::vector<int> nodeIds;
  platform::Handle<platform::Button> applyButton;
  platform::Handle<platform::Button> resetButton;
  platform::Handle<RichTextLabel> pointsText;

  void Start() override;
  void OnDestroy() override;
  void Refresh();

  // Points held less those spent and staged.
  int AvailablePoints() const;
  bool CanStage(int researchID) const;
  int StagedLevels(int researchID) const;
  const std::map<int, int>& Staged() const { return staged_; }
  bool IsCommitting() const { return committing_; }
  bool HasUncommittedLevels() const { return !staged_.empty(); }
  platform::Button* PlusButton(int researchID) const;

 private:
  int Level(int researchID) const;
  std::map<int, int> staged_;
  bool committing_ = false;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/RaidCardResearchPanel".
RaidCardResearchPanel* CreateRaidCardResearchPanel();
}  // namespace PanelFactory
