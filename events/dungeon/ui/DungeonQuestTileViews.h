#pragma once
// The views of a dungeon floor's cells: one per cell of the full map, made by the floor map for
// the tile's kind. A view draws the floor, the unknown marker and the content for the tile's
// state, plays the reveal and explore effects, keeps its tooltip and turns taps into the model's
// operations; the model's events bring every change back through UpdateTile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "events/dungeon/DungeonQuestTileInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

class DungeonQuestResource;

// The collection the dungeon's own sprites come from.
inline constexpr const char* kDungeonQuestCollection = "DungeonQuestCollection";
class ServerResponse;

// A visual theme of the dungeon: nine colours and the two effects' looks.
struct DungeonQuestVisualData {
  std::array<platform::Color, 9> colors{};  // color1 .. color9
  std::string revealingPS = "fxDQReveal";
  std::string exploringPS = "fxDQExplore";
  const platform::Color& Color(int number) const { return colors[static_cast<size_t>(number - 1)]; }
};

// The built-in themes.
const std::vector<DungeonQuestVisualData>& DungeonQuestVisualThemes();
// The theme the server variable selects, its index limited to the themes there are.
const DungeonQuestVisualData& GetDungeonQuestVisualData();

// Gives the sprites of each list the theme's colour of the same number.
class DungeonQuestSetVisuals final : public platform::Component {
 public:
  std::array<std::vector<platform::Handle<platform::Sprite>>, 9> colorItems;

 protected:
  void Awake() override;
};

class DungeonQuestTileBase : public platform::Component {
 public:
  int backgroundVariations = 3;
  float tooltipLeftOffset = 2.1f;
  platform::Handle<platform::Button> tileButton;
  // Opens the bubble that says why a tap did nothing (no torch, no key, not yet open); a touch
  // elsewhere closes it. The text box is the holder, moved left for tiles in the right half.
  platform::Handle<TooltipButton> tooltipButton;
  platform::Handle<platform::GameObject> tooltipTextHolder;
  platform::Handle<platform::Sprite> background, contentIcon, questionMarkIcon;
  platform::Handle<platform::GameObject> revealingPSHolder, exploringPSHolder;
  platform::Handle<platform::Sprite> revealingPS, exploringPS;

  DungeonQuestTileInfo* tileInfo = nullptr;
  bool tooltipNeedsUpdate = false;
  DungeonQuestTileState lastUpdatedState = DungeonQuestTileState::None;

  // The tooltip as the view last built it: the ids (or plain texts) and whether a tap opens it.
  std::string tooltipTitle, tooltipDesc;
  bool tooltipEnabled = false;

  DungeonQuestTileState CurrentState() const { return tileInfo ? tileInfo->State : DungeonQuestTileState::None; }
  DungeonQuestTileType CurrentType() const { return tileInfo ? tileInfo->TileType : DungeonQuestTileType::None; }
  DungeonQuestTier CurrentTier() const { return tileInfo ? tileInfo->TileTier : DungeonQuestTier::None; }
  // What the background draws, for tests and the frame benchmark: the sprite and the mirror.
  const std::string& BackgroundSprite() const { return backgroundSprite_; }
  bool BackgroundMirrored() const { return backgroundMirrored_; }

  // The record the tile belongs to; once it is gone the view shows no tile and reads none.
  void SetTileLife(std::weak_ptr<const int> life) {
    tileLife_ = std::move(life);
    tracksLife_ = true;
  }
  virtual void Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth);
  virtual void UpdateTile();
  virtual void ResourcesChangedHandler(const DungeonQuestResource& resource);
  virtual void UpdateTooltip();
  virtual bool CanTapTile() const;
  virtual void SetTileContentSprites();
  virtual void UpdateTileState();
  virtual bool ShouldUseDarkBackground() const;
  virtual void TileButtonClickedHandler();
  virtual void OnExplorableTileClicked();
  virtual void OnContentVisibleTileClicked() {}
  virtual void CheckTimer();
  virtual void UpdateQuestionMarkIcon(bool show, const std::string& spriteName = "");
  virtual void PlayRevealingParticle();
  virtual void PlayExploringParticle();

  void UpdateBackground(int row, int column);
  // The tier's name for Silver, Gold and Special ("Datetime" added while time-locked).
  std::string GetTierName() const;
  // From the dungeon's collection, or the named one.
  void SetContentSprite(const std::string& name,
                        const std::string& collection = kDungeonQuestCollection);
  // The no-connection icon's flash, for the views that have one.
  static void FlashNoConnection(const platform::Handle<platform::Sprite>& icon);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void SetTooltip(const std::string& title, const std::string& desc, bool enabled);
  // A view given the wrong tile: logged, and it removes itself.
  void Reject(const std::string& message);

  // False (and the tile forgotten) once the tile's record is gone.
  bool HasLiveTile();

  bool rejected_ = false;

 private:
  std::weak_ptr<const int> tileLife_;
  bool tracksLife_ = false;
  std::string backgroundSprite_;
  bool backgroundMirrored_ = false;
  platform::Connection resources_;
  platform::Connection tap_;
};

class DungeonQuestTileDoor : public DungeonQuestTileBase {
 public:
  void Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) override;
  bool CanTapTile() const override;
  void SetTileContentSprites() override;
  void OnContentVisibleTileClicked() override;
  void UpdateTooltip() override;
  void UpdateTooltipTimerText();
  // "Door" + tier name + the variation above 0.
  std::string DoorName() const;
  // "Key" + the key type's tier + the variation above 0.
  std::string KeyName() const;
};

class DungeonQuestTileDoorSecret final : public DungeonQuestTileDoor {
 public:
  void Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) override;
  void UpdateTileState() override;
  bool ShouldUseDarkBackground() const override;
  void UpdateQuestionMarkIcon(bool, const std::string& = "") override;
  void PlayRevealingParticle() override {}
};

class DungeonQuestTileLadder final : public DungeonQuestTileBase {
 public:
  platform::Handle<platform::Sprite> noConnectionIcon;
  bool isFirstFloor = false;

  void Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) override;
  bool IsInteractableLadder() const;
  bool CanTapTile() const override;
  void SetTileContentSprites() override;
  void TileButtonClickedHandler() override;
  void OnContentVisibleTileClicked() override;
  void UpdateTooltip() override;
  void UpdateTooltipTimerText();
};

// The count colour of a reward kind.
struct RewardToColorEntry {
  RewardID rewardID = RewardID::None;
  platform::Color color = platform::Color::White();
};

class DungeonQuestTileReward final : public DungeonQuestTileBase {
 public:
  platform::Handle<RichTextLabel> rewardCountText;
  platform::Handle<platform::Sprite> noConnectionIcon;
  platform::Handle<platform::Sprite> rewardPS;
  platform::Handle<platform::Sprite> rewardShadowIcon;
  platform::Handle<platform::Sprite> backgroundShadow;
  float keyIconScale = 0.9f;
  float avatarFrameIconScale = 0.9f;
  float skillResetIconScale = 2.0f;
  float defaultRewardIconScale = 1.5f;
  std::vector<RewardToColorEntry> rewardCountColors;
  // Where the icons are looked up: the outlines and the perks, the dungeon's own pictures, the
  // avatars and frames, the raid cards and the pets.
  std::string shopCollection = kDungeonQuestCollection, dqCollection = kDungeonQuestCollection,
              avatarCollection = "ProfileCollection", frameCollection = "ProfileCollection",
              raidCardCollection = "RaidCardCollection", petCollection = "PetCollection";

  const RewardClass* CurrentReward() const { return tileInfo ? &tileInfo->Reward : nullptr; }
  RewardID DisplayableRewardID() const;

  void Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) override;
  void SetTileContentSprites() override;
  void OnContentVisibleTileClicked() override;
  float GetRewardScale() const;
  platform::Color GetRewardColor() const;
  int GetRewardAmount() const;
  void SetKeyReward();
  void SetReward();
  void SetRewardAsAvatar();
  void SetRewardAsFrame();
  void SetRewardAsEquipment();
  void SetRewardAsPerk();
  void SetRewardAsPet();
  void SetRewardAsRaidCard();
  void SetRaidWildcardReward();
  void SetRewardAsHolidayCurrency();
  void SetRewardDefault();
  void SetRewardAmount();
  bool IsRewardStringEquipmentRarity() const;
  // The member of T the reward names (PerkID, PetID or RaidCardID) as its icon from
  // `collection`; the kind's outline when it names none.
  template <typename T>
  void SetTypedRewardIcon(const std::string& collection);
  // The icon's size before the reward's scale (set by the template).
  float iconBaseSize = 0.5f;

 private:
  // An owned look: the icon and "OWNED", both half transparent.
  void ShowOwned();
  void HideCount();
};

// Builds a view of kind T with its parts under `parent` (the floor map's grid).
template <typename T>
T* CreateDungeonQuestTileView(platform::GameObject* parent, float cellSize);
