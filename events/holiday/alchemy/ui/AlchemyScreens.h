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
#include "platform/ui/Button.h"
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
};

// The recipe book: one row per recipe of the event, placeholders for the hidden ones, and a tab
// per ingredient that filters the rows.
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
  platform::Handle<RichTextLabel> listText;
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
  static std::string RewardText(const AlchemyRecipeData& recipe);

 protected:
  // From its creation: its rows follow every change of the recipe list.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw();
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
  platform::Handle<RichTextLabel> achievementsText;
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
