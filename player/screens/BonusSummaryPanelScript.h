#pragma once
// A scrolling dialog that lists a set of bonuses the caller supplies, one row per bonus type in
// its display text, or the "empty" text when there are none. It does not read the engine's
// totals. Main thread only.
#include <map>
#include <vector>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"
#include "ui/PanelScript.h"

class BonusSummaryListItemScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> bonusText;
  void UpdateText(BonusType bonusType, const ZVDouble& amount);
};

class BonusSummaryPanelScript : public PanelScript {
 public:
  // Builds one row; rows take the templates in turn.
  using RowTemplate = BonusSummaryListItemScript* (*)(platform::GameObject* parent);
  std::vector<RowTemplate> rowTemplates;
  platform::Handle<platform::GameObject> contentHolder;
  platform::Handle<RichTextLabel> emptyText;
  // The rows made by Init, in order, with the template each came from.
  std::vector<platform::Handle<BonusSummaryListItemScript>> rows;
  std::vector<int> rowTemplateIndex;

  void Init(const std::map<BonusType, ZVDouble>& bonusAmounts);
};

namespace PanelFactory {
BonusSummaryPanelScript* CreateBonusSummaryPanel(const std::map<BonusType, ZVDouble>& bonusAmounts);
}
