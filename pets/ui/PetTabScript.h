#pragma once
// The pet tab of the menu bar: the damage and total-levels lines, the three egg buttons (timer
// eggs, ad eggs, season eggs), the progress toward the quest and two-pet unlocks, the quest
// button, then one cell per owned pet (best level first) with its switch and detail buttons, and
// a last cell naming the next pet to unlock. Requests to rebuild the cells within one frame make
// one rebuild. Leaving the tab marks the pets seen. Main thread only.
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
class RewardedVideoButton;
namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform

// What a cell shows of its pet.
enum class PetCellStatus { Equipped, OnQuest, Unequipped };

// The sprites of a cell and the strength of its damage and bonus values.
struct PetCellLook {
  std::string icon, background;
  // "IconOpenEye" for the visible pet, "IconClosedEye" for the second equipped one, else empty.
  std::string eye;
  float valuesAlpha = 1;
  bool operator==(const PetCellLook&) const = default;
};

struct PetCell {
  PetID petID = PetID::None;
  PetCellStatus status = PetCellStatus::Unequipped;
  bool newMark = false;
  platform::Handle<platform::Sprite> icon, background, eyeIcon;
  platform::Handle<platform::Button> switchPetButton;
  platform::Handle<platform::Button> petInfoButton;
  platform::Handle<RichTextLabel> text;
};

class PetTabScript final : public Singleton<PetTabScript> {
 public:
  static constexpr float kRowHeight = 1.2f;

  platform::Handle<RichTextLabel> petDamageText, petTotalLevelsText;
  platform::Handle<platform::Button> eggSlotsButton, adEggButton, endgameEggButton, petQuestButton;
  platform::Handle<RichTextLabel> eggSlotsText, adEggText, endgameEggText, petQuestButtonText;
  // Where videos cannot be skipped, the ad eggs come by a video: this button stands in the ad
  // egg button's place while there are ad eggs, and a watched video collects one.
  platform::Handle<platform::Button> adEggVideoButton;
  platform::Handle<RewardedVideoButton> rewardedVideoButton;
  platform::Handle<RichTextLabel> adEggVideoText;
  platform::Handle<RichTextLabel> progressText, equipTwoPetsInfoText, nextUnlockText;
  platform::Handle<platform::GameObject> endgameEggGroup, petProgressBarGroup, petQuestButtonGroup,
      equipTwoPetsInfoGroup;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  const std::vector<PetCell>& Cells() const { return cells_; }
  const PetCell* FindCell(PetID id) const;
  // Asks for a rebuild of the cells at the next frame; any number of asks make one.
  void UpdatePetScrolllistUI() { rebuildPending_ = true; }
  void Rebuild();
  void UpdateText();
  int rebuilds = 0;

  static PetCellLook LookOf(PetID id, PetCellStatus status);
  bool ShowPetProgressBar() const;
  bool ShowPetQuestButton() const;
  // The timer-egg line: the countdown while below the cap, "COLLECT!" at it, a blank without eggs
  // before the timer runs; with the count after it.
  static std::string EggCountdownText(int eggs, int maxEggs, bool timerStarted,
                                      const std::string& countdown);

  void EggSlotsButtonClickedHandler();
  void AdEggButtonClickedHandler();
  void AdEggVideoWatched();
  void EndgameEggsSlotButtonClickedHandler();
  void PetQuestButtonClickedHandler();
  void SwitchPetButtonHandler(PetID id);
  void PetInfoButtonHandler(PetID id);

 private:
  platform::RectTransform* Content() const;
  void BuildHeader();
  void UpdateEggTexts();
  void UpdateProgressBar();
  void UpdateCell(PetCell& cell);
  void OnSwitchMenuBarTab(int tab);
  PetCellStatus StatusOf(PetID id) const;

  bool rebuildPending_ = false;
  bool updateListOnClose_ = false;
  float headerHeight_ = 0;
  std::vector<PetCell> cells_;
  std::vector<platform::Handle<platform::GameObject>> cellObjects_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> cellConnections_;
};
