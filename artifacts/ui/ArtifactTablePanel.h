#pragma once
// Every artifact of the game at a glance: one small cell per artifact with its icon and level,
// in sections by the class of the artifact's effect (damage, gold, the rest), under the count of
// those discovered. Artifacts not owned, or salvaged, are faded; an owned one opens its info
// panel as a preview. The table is a snapshot taken when it opens; only a language change
// regroups it (new headers, the same cells).
#include <map>
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/bonus/Bonus.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace UI {

class ArtifactTablePanel;

class ArtifactTableSlot : public platform::Component {
 public:
  static constexpr float kSize = 0.44f;

  ArtifactInfo* artifactInfo = nullptr;
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> numberText;
  platform::Handle<platform::GameObject> salvagedObject;
  platform::Handle<ArtifactTablePanel> panel;

  // The cell's parts under `parent`; the cell is the returned object's component.
  static ArtifactTableSlot* Create(platform::GameObject* parent);
  void Init(ArtifactInfo* info, ArtifactTablePanel* owner);
  void FormatIcon();
  void OnButtonPressed();
  bool IsSalvaged() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

// One group of cells: a header line over a tinted box holding the cells in rows.
struct ArtifactTableSection {
  platform::Handle<platform::GameObject> root, content;
  platform::Handle<RichTextLabel> header;
  std::vector<platform::Handle<ArtifactTableSlot>> cells;
  float height = 0;
};

class ArtifactTablePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ArtifactTablePanel";
  static constexpr int kColumns = 11;
  static constexpr float kWidth = 5.6f;

  // The table's content: the cells and sections live under it.
  platform::Handle<platform::GameObject> artifactSpawner;
  platform::Handle<RichTextLabel> collectedCountText;
  platform::Color sectionColor{0.24f, 0.27f, 0.38f, 1};
  platform::Handle<platform::GameObject> startSpacer, endSpacer;
  std::vector<platform::Handle<ArtifactTableSlot>> artifactSlots;
  // Keyed by the name of the section's key, so the map's order is the sections' order.
  std::map<std::string, ArtifactTableSection> artifactSlotSections;

  void Init();
  void InitSlots();
  void GroupSlots();
  void UpdateText();
  void RefreshLayout();
  void UpdateLanguage(Language language) override;
  static std::string GetLocalizedGroupHeader(BonusClass bonusClass);

  // The sections in the order shown, each with its header text and cells, for tests.
  std::vector<const ArtifactTableSection*> Sections() const;

 private:
  template <typename KeyOf, typename HeaderOf>
  void InitSlotSections(KeyOf keyOf, HeaderOf headerOf);
  void ClearSlotSections();
  ArtifactTableSection& CreateSection(const std::string& key, const std::string& header);
};

}  // namespace UI

namespace PanelFactory {
UI::ArtifactTablePanel* CreateArtifactTablePanel(PanelCallback close = {});
}  // namespace PanelFactory
