#pragma once
// The alchemy event's screens: the mixing panel (the ingredient shelf, two mixing spots, the
// craft count and the craft with its reveal, the counts, the timer and the achievement strip),
// its recipe book (every recipe, known or hidden, filtered by one ingredient), the help panel,
// and the HUD's event button.
#include <array>
#include <string>
#include <vector>

#include "events/holiday/alchemy/AlchemyTypes.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ServerResponse;

// One mixing spot: the ingredient placed and how many of it each craft batch takes.
struct AlchemyIngredientMixSpot {
  AlchemyIngredientID IngredientID = AlchemyIngredientID::None;
  int SelectedCount = 0;
  bool isHighlight = false;
  platform::Handle<platform::Button> selectionClickArea;
  platform::Handle<RichTextLabel> label;
  platform::Handle<platform::Sprite> icon;  // the placed ingredient's picture
  void SetIngredient(AlchemyIngredientID id);
  bool IsEmpty() const { return IngredientID == AlchemyIngredientID::None; }
};

// One shelf item: an ingredient held and the count still free.
struct AlchemyEventIngredient {
  AlchemyIngredientID ingredient = AlchemyIngredientID::None;
  int shownCount = 0;
  bool outOfStock = false;
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::Button> clickArea;
  platform::Handle<RichTextLabel> label;
  platform::Handle<platform::Sprite> icon;  // the ingredient's picture over its count
};

// One ingredient tab of the recipe book: the ingredient's picture and count, a frame while
// selected, its new mark until opened once, and a greyed placeholder for one not found yet.
struct AlchemyEventIngredientFilterButton {
  AlchemyIngredientID ingredientID = AlchemyIngredientID::None;
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::GameObject> enabledArea;
  platform::Handle<platform::GameObject> disabledArea;
  platform::Handle<platform::Sprite> ingredientIcon;
  platform::Handle<platform::Sprite> selectedBorder;
  platform::Handle<RichTextLabel> ingredientCount;
  platform::Handle<platform::GameObject> newIconContainer;
  platform::Handle<platform::Button> clickArea;
  platform::Handle<platform::Button> disabledClickArea;
};

// One achievement of the book: its goal, stars for its tiers, the progress towards the tier, the
// diamonds it pays and its collect button once reached.
struct AlchemyAchievementItem {
  AlchemyAchievementType achievementType = AlchemyAchievementType::IngredientCount;
  platform::Handle<RichTextLabel> achievementDescription;
  std::vector<platform::Handle<platform::Sprite>> starReferences;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::Sprite> progressBar;
  float progressBarWidth = 1;
  platform::Handle<RichTextLabel> rewardAmountText;
  platform::Handle<platform::GameObject> collectButtonContainer;
  platform::Handle<platform::Button> collectRewardButton;
  platform::Handle<platform::GameObject> notificationIcon;
  platform::Handle<platform::GameObject> inProgressContainer;
  platform::Handle<platform::GameObject> allCompletedContainer;
};

// A recipe row's view: the two ingredients' pictures, the result's picture and text, or a
// placeholder for a recipe still hidden; the whole row is its tap area.
struct AlchemyEventRecipeRowView {
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::Button> recipeClickArea;
  platform::Handle<platform::GameObject> detailsContainer;
  platform::Handle<platform::GameObject> unknownContainer;
  std::array<platform::Handle<platform::Sprite>, 2> ingredientsSprite;
  platform::Handle<platform::Sprite> resultRewardIcon;
  platform::Handle<RichTextLabel> resultText;
};

class AlchemyEventRecipeBookPanel : public platform::Component {
 public:
  struct Row {
    const AlchemyRecipeData* recipe = nullptr;  // none: a placeholder
    int modelIndex = -1;
    bool shown = true;
    std::array<AlchemyIngredientID, 2> order{AlchemyIngredientID::Ingredient0,
                                             AlchemyIngredientID::Ingredient0};
  };

  AlchemyIngredientID currentSelection = AlchemyIngredientID::None;
  std::vector<AlchemyIngredientID> tabs;  // position 0: all recipes (None); Unknown: not found
  std::vector<Row> rows;                  // in display order
  std::vector<int> emptyRows;             // indices into the build order of the placeholders
  platform::Event<const AlchemyRecipeData&> OnRecipeSelectedCallback;
  platform::Handle<RichTextLabel> recipesUnlockCount;
  platform::Handle<RichTextLabel> filteredRecipesTitle;
  // The tabs' and rows' views, by display position; the rows in a scrolling list.
  std::vector<AlchemyEventIngredientFilterButton> filterButtons;
  std::vector<AlchemyEventRecipeRowView> rowViews;
  platform::Handle<platform::GameObject> filterButtonContainer;
  platform::Handle<platform::RectTransform> recipeRowsContent;
  std::array<AlchemyAchievementItem, 3> achievements;
  // Back to the mixing page, which the book hides while open.
  platform::Handle<platform::Button> closeButton;
  platform::Handle<platform::GameObject> coveredPage;
  bool visible = false;

  void Show();
  void Hide();
  void InitFilterSection();
  void InitRecipeRows();
  void FilterSelectedIngredient();
  void SortRowIngredient();
  // A tapped tab: the selected one again goes back to all recipes.
  void OnItemSelected(AlchemyIngredientID tab);
  // A tapped row: chosen only when every icon's ingredient is held as often as the row needs.
  bool OnRowSelected(size_t displayIndex);
  void UpdateLocalizations();
  void RefreshAchievements();
  // A tab's tap: its new mark is cleared and the list filtered (placeholders only log).
  void OnFilterButtonPressed(size_t position);
  void OnCollectAchievementPressed(size_t item);
  static std::string RewardText(const AlchemyRecipeData& recipe);

 protected:
  // From its creation: its rows follow every change of the recipe list.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw();
  // The entry of `rows` each row view shows.
  std::vector<size_t> rowOfView_;
  std::vector<platform::Connection> connections_;
};
// A recipe row of the book.
using AlchemyEventRecipeRow = AlchemyEventRecipeBookPanel::Row;

class AlchemyEventPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AlchemyEvent/AlchemyEventPanel";
  static constexpr int kShelfSize = 22;

  std::array<AlchemyIngredientMixSpot, 2> mixSpots;
  std::vector<AlchemyEventIngredient> ingredients;
  platform::Handle<RichTextLabel> ingredientsHeader;
  platform::Handle<RichTextLabel> unlockedRecipes;
  platform::Handle<RichTextLabel> eventTimer;
  platform::Handle<RichTextLabel> craftButtonText;
  // The strip of the three achievements: a bar each, a tick once collected.
  struct AlchemyAchievementProgress {
    platform::Handle<platform::Sprite> achievementsProgressSprite;
    platform::Handle<platform::Sprite> progressBar;
    platform::Handle<platform::Sprite> checkMark;
    float width = 1;
  };
  std::array<AlchemyAchievementProgress, 3> achievementsProgress;
  platform::Handle<platform::Button> craftButton;
  platform::Handle<platform::Button> increaseButton;
  platform::Handle<platform::Button> decreaseButton;
  platform::Handle<platform::Button> recipesBookButton;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::Button> skipAnimButton;
  platform::Handle<platform::GameObject> craftButtonDisabledLayer;
  platform::Handle<platform::GameObject> newIconContainer;
  platform::Handle<platform::GameObject> animationContainer;
  platform::Handle<platform::GameObject> achievementNotification;
  platform::Handle<AlchemyEventRecipeBookPanel> recipePanel;
  bool lockIngredientList = false;
  bool canSkipAnimFlag = false;
  bool increaseEnabled = false;
  bool decreaseEnabled = false;
  bool craftValid = false;
  // The step that grants a craft's rewards; empty when none is pending.
  std::function<void()> craftAnimationEndAction;
  // What the last craft sent, for the scripted player and the tests.
  int lastNumCraft = 0;

  void Init();
  int GetSelectedCount(AlchemyIngredientID id) const;
  int GetAvailableIngredients(AlchemyIngredientID id) const;
  bool HasValidMixIngredients() const;
  void UpdateIngredientList();
  void OnIngredientSelected(AlchemyIngredientID id, AlchemyEventIngredient* item);
  void OnSpotTapped(int spot);
  void OnRecipeSelected(const AlchemyRecipeData& recipe);
  void UpdateSelectedUI();
  void UpdateCraftButtonDisplay();
  bool UpgradeLimitReached() const;
  bool DowngradeLimitReached() const;
  void OnIncreaseIngredientButtonPressed();
  void OnDecreaseIngredientButtonPressed();
  // False when nothing was sent (no valid mix, or the model refused).
  bool OnCraftButtonPressed();
  void OnSkipAnimButtonPressed();
  void UpdateLocalizations();
  void UpdateNewIcon();
  void UpdateTimerText();
  void RefreshAchievementList();
  void HolidayEventInfoUpdatedHandler();
  void ApplyWindDown();
  void OnCraftReply(const ServerResponse& reply);
  bool IsAnimating() const { return animating_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void EmptySpots();
  void RefreshShelfItem(AlchemyIngredientID id);
  void PlayCraftAnimation();
  void FinishAnimation();
  bool animating_ = false;
  std::vector<platform::Connection> connections_;
};

class AlchemyEventHelpPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AlchemyEvent/AlchemyEventHelpPanel";
  platform::Handle<RichTextLabel> body;
  void Init();
};

// The alchemy event's button in the event side bar: shown while the event runs or winds down for
// a player who has prestiged, it opens the mixing panel, counts down the event's last day, and
// its dot marks achievements to collect or a new ingredient.
class AlchemyEventButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  static bool ShouldShowButton();
  static bool ShouldShowNotification();
  void UpdateButton();
  void ButtonHandler();
  static TimeSpan GetEndDateTimeSpan();
  double GetTimerSecs() const override;
  void RunTimer();
  void UpdateNotification();
  void UpdateTimerText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
AlchemyEventPanel* CreateAlchemyEventPanel();
AlchemyEventHelpPanel* CreateAlchemyEventHelpBookPanel();
}  // namespace PanelFactory
