#pragma once
// The monuments on offer: the server names the seasonal artifacts the player may pick from,
// the player taps one and discovers it with seasonal relics. The rows and the offer die with
// the panel.
#include <optional>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelScript.h"

class SeasonalArtifactModel;
class ServerResponse;

// One offered monument: its name, category, damage and effect at level 1.
class SeasonalArtifactDiscoverListitemScript : public platform::Component {
 public:
  platform::Event<ArtifactInfo*> OnListitemSelected;
  ArtifactInfo* artifactInfo = nullptr;
  bool Selected = false;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> nameText, artifactTypeText, damageText, effectText;
  platform::Handle<platform::Sprite> icon;
  // The icon's sprite name and the name's alpha, as drawn.
  std::string iconSprite;
  float nameAlpha = 1;

  ArtifactID ID() const { return artifactInfo ? artifactInfo->artifactID : ArtifactID::None; }
  void Init(ArtifactInfo* info);
  void UpdateSelection(bool selected);

 protected:
  void OnDestroy() override;

 private:
  platform::Connection click_;
  friend class SeasonalArtifactDiscoverPanel;
};

class SeasonalArtifactDiscoverPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SeasonalArtifactDiscoverPanel";

  platform::Handle<RichTextLabel> currencyText, discoverText, discoverCostText;
  platform::Handle<platform::Button> discoverButton;
  platform::Handle<platform::GameObject> listHolder;
  std::vector<ArtifactInfo*> savedDiscoverableList;
  std::vector<platform::Handle<SeasonalArtifactDiscoverListitemScript>> discoverableListItems;
  bool discoverEnabled = false;

  void Init(const std::vector<ArtifactInfo*>& offer);
  void OnSelectionSelected(ArtifactInfo* info);
  void DiscoverButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateDiscoverList();
  void UpdateDiscoverButton();
  void UpdateCurrency();

  platform::Connection discoverClick_;
  std::vector<platform::Connection> rowConnections_;
};

namespace SeasonalArtifactOffer {
// The offered monuments of a "purchase_options" reply, in reply order, or none when the reply
// has no "options" list. A name that is not a known seasonal artifact is logged and dropped, so
// the panel never holds a row without a record.
std::optional<std::vector<ArtifactInfo*>> Parse(const platform::Json& body,
                                                const SeasonalArtifactModel& model);
// The seasonal tab's discover press: asks the server for the offer and opens the panel with it.
void RequestAndOpen();
}  // namespace SeasonalArtifactOffer

namespace PanelFactory {
SeasonalArtifactDiscoverPanel* CreateSeasonalArtifactDiscoverPanel(
    const std::vector<ArtifactInfo*>& offer, std::function<void(PanelScript*)> close = {});
}  // namespace PanelFactory
