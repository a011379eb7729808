#pragma once
// The collection page of the artifact tab: the artifacts of the pool the player is working
// through and, below, those of the next pool; discovery pools first, then enchantment pools.
// The cells hold no state: every model event rebuilds both grids.
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

// One artifact of a pool: its icon (gray until discovered or enchanted), its name and a corner
// mark; a tap opens the artifact's info panel.
class ArtifactCollectionGridItem : public platform::Component {
 public:
  static constexpr float kWidth = 2.5f;
  static constexpr float kHeight = 1.3f;

  ArtifactInfo* artifactInfo = nullptr;
  bool isEnchant = false;
  platform::Handle<RichTextLabel> icon, nameText;
  // The picture, its tier badge and the corner mark, drawn from the artifact sheet.
  platform::Handle<platform::Sprite> iconImage, tierIcon, cornerIcon;
  platform::Handle<platform::Button> button;
  // What the cell shows: the icon's sprite, the corner mark's sprite, whether the mark and the
  // enchant border are up, and whether the border takes the unlocked colour.
  std::string iconSprite, cornerSprite;
  bool cornerShown = true, enchantBorderShown = false, unlockedBorder = false;

  static ArtifactCollectionGridItem* Create(platform::GameObject* parent,
                                            platform::Vector3 at);
  void Init(ArtifactInfo* info, bool enchant);
  void ToggleCornerIcon(bool isActive);
  void ButtonHandler();

 protected:
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class ArtifactCollectionList : public platform::Component {
 public:
  static constexpr int kColumns = 4;

  platform::Handle<RichTextLabel> currentHeader, nextHeader;
  platform::Handle<platform::GameObject> currentGrid, nextGrid, nextHeaderGroup;

  // Builds the headers and grids under this object.
  void BuildWidgets();
  void UpdateGrid();
  void UpdateCurrentPool();
  void UpdateNextPool();
  std::vector<ArtifactCollectionGridItem*> CurrentCells() const { return Cells(currentGrid); }
  std::vector<ArtifactCollectionGridItem*> NextCells() const { return Cells(nextGrid); }
  // The height the two grids take, for the page's scroll area.
  float ContentHeight() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::vector<ArtifactCollectionGridItem*> Cells(
      const platform::Handle<platform::GameObject>& grid);
  static void Clear(const platform::Handle<platform::GameObject>& grid);
  // Cells in rows of four from the grid's top; returns the rows' height.
  static float Fill(const platform::Handle<platform::GameObject>& grid,
                    const std::vector<ArtifactInfo*>& infos, bool enchant);
  void Place();

  float currentHeight_ = 0, nextHeight_ = 0;
  std::vector<platform::Connection> connections_;
};
