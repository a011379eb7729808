#include "events/holiday/alchemy/ui/AlchemyScreens.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using platform::GameObject;
using ID = AlchemyIngredientID;

const platform::Color kPurple{159 / 255.0f, 97 / 255.0f, 182 / 255.0f, 1};
const platform::Color kGreen{92 / 255.0f, 161 / 255.0f, 85 / 255.0f, 1};
const platform::Color kGrey{0.45f, 0.45f, 0.5f, 1};
constexpr int kRowsShown = 8;

AlchemyEventModel* Model() {
  return AlchemyEventModel::instance();
}

bool Placed(ID id) {
  return id != ID::None && id != ID::Unknown;
}

std::string Name(ID id) {
  if (!Placed(id)) return "-";
  AlchemyEventModel* m = Model();
  // One not held yet (a recipe's result) has no art of the player's: its own name.
  const ID art = m ? m->GetArtID(id) : ID::None;
  return L(AlchemyEventModel::GetStringID(art == ID::None ? id : art));
}

platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint,
                            const std::string& caption, RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

void ShowButton(const platform::Handle<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.Get()) button->gameObject()->SetActive(shown);
}

template <typename Panel>
Panel* OpenPanel() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<Panel*>(panel)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- mixing spot ----

void AlchemyIngredientMixSpot::SetIngredient(ID id) {
  IngredientID = id;
  SelectedCount = Placed(id) ? 1 : 0;
  SetText(label, Placed(id) ? Name(id) : std::string());
}

// ---- mixing panel ----

int AlchemyEventPanel::GetSelectedCount(ID id) const {
  int sum = 0;
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    if (s.IngredientID == id) sum += s.SelectedCount;
  }
  return sum;
}

int AlchemyEventPanel::GetAvailableIngredients(ID id) const {
  AlchemyEventModel* m = Model();
  return (m ? m->GetIngredientCount(id) : 0) - GetSelectedCount(id);
}

bool AlchemyEventPanel::HasValidMixIngredients() const {
  return std::all_of(mixSpots.begin(), mixSpots.end(),
                     [](const AlchemyIngredientMixSpot& s) { return Placed(s.IngredientID); });
}

void AlchemyEventPanel::Init() {
  SetTitle("ALCHEMY_EVENT_PANEL_TITLE");
  for (AlchemyIngredientMixSpot& spot : mixSpots) spot.SetIngredient(ID::None);
  UpdateIngredientList();
  if (AlchemyEventRecipeBookPanel* book = recipePanel.Get()) {
    connections_.push_back(book->OnRecipeSelectedCallback.Connect(
        [this](const AlchemyRecipeData& recipe) { OnRecipeSelected(recipe); }));
    book->InitFilterSection();
    book->InitRecipeRows();
    book->Hide();
  }
  UpdateNewIcon();
  PanelKit::Show(animationContainer, false);
  ApplyWindDown();
  UpdateSelectedUI();
  RefreshAchievementList();
  UpdateTimerText();
}

void AlchemyEventPanel::Start() {
  PanelScript::Start();
  auto bind = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(action)));
  };
  bind(recipesBookButton, [this] {
    PlayTap();
    if (AlchemyEventRecipeBookPanel* book = recipePanel.Get()) book->Show();
  });
  bind(craftButton, [this] { OnCraftButtonPressed(); });
  bind(skipAnimButton, [this] { OnSkipAnimButtonPressed(); });
  bind(infoButton, [] {
    PlayTap();
    PanelFactory::CreateAlchemyEventHelpBookPanel();
  });
  bind(increaseButton, [this] {
    if (UpgradeLimitReached()) return;
    PlayTap();
    OnIncreaseIngredientButtonPressed();
  });
  bind(decreaseButton, [this] {
    if (DowngradeLimitReached()) return;
    PlayTap();
    OnDecreaseIngredientButtonPressed();
  });
  for (int i = 0; i < static_cast<int>(mixSpots.size()); ++i) {
    bind(mixSpots[static_cast<size_t>(i)].selectionClickArea, [this, i] { OnSpotTapped(i); });
  }
  for (size_t i = 0; i < ingredients.size(); ++i) {
    bind(ingredients[i].clickArea, [this, i] {
      PlayTap();
      AlchemyEventIngredient& item = ingredients[i];
      if (item.ingredient != ID::None) OnIngredientSelected(item.ingredient, &item);
    });
  }
  if (AlchemyEventModel* m = Model()) {
    connections_.push_back(m->OnIngredientListChanged.Connect([this] { UpdateIngredientList(); }));
    connections_.push_back(m->OnRecipeListChanged.Connect([this] { UpdateLocalizations(); }));
    connections_.push_back(m->OnIngredientTabVisited.Connect([this] { UpdateNewIcon(); }));
    connections_.push_back(m->OnAchievementListUpdated.Connect([this] { RefreshAchievementList(); }));
  }
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(
        holiday->EventInfoUpdatedDelegate.Connect([this] { HolidayEventInfoUpdatedHandler(); }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](auto&&...) { UpdateLocalizations(); }));
  }
  UpdateSelectedUI();
  RefreshAchievementList();
  InvokeRepeating("UpdateTimerText", 0, 1, [this] { UpdateTimerText(); });
}

void AlchemyEventPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void AlchemyEventPanel::UpdateIngredientList() {
  if (lockIngredientList) return;
  AlchemyEventModel* m = Model();
  size_t i = 0;
  if (m) {
    for (const auto& [id, data] : m->IngredientInventory) {
      if (i >= ingredients.size()) break;
      AlchemyEventIngredient& item = ingredients[i++];
      item.ingredient = id;
      PanelKit::Show(item.root, true);
      RefreshShelfItem(id);
    }
  }
  for (; i < ingredients.size(); ++i) {
    ingredients[i].ingredient = ID::None;
    PanelKit::Show(ingredients[i].root, false);
  }
  UpdateLocalizations();
  UpdateNewIcon();
}

void AlchemyEventPanel::RefreshShelfItem(ID id) {
  AlchemyEventModel* m = Model();
  for (AlchemyEventIngredient& item : ingredients) {
    if (item.ingredient != id) continue;
    const int owned = m ? m->GetIngredientCount(id) : 0;
    item.shownCount = std::max(0, owned - GetSelectedCount(id));
    item.outOfStock = item.shownCount == 0;
    const bool windDown = AlchemyEventModel::IsEventInWindDown();
    const std::string text = Name(id) + "\n" + (item.outOfStock ? "-" : std::to_string(item.shownCount));
    SetText(item.label, windDown ? "<alpha=#80>" + text : text);
  }
}

void AlchemyEventPanel::OnIngredientSelected(ID id, AlchemyEventIngredient* item) {
  if (AlchemyEventModel::IsEventInWindDown()) return;
  AlchemyEventModel* m = Model();
  const int owned = m ? m->GetIngredientCount(id) : 0;
  int held = 0;
  bool anyEmpty = false;
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    if (s.IngredientID == id) ++held;
    if (s.IsEmpty()) anyEmpty = true;
  }
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    if (!s.IsEmpty() || owned < held + 1) continue;
    s.SetIngredient(id);
    UpdateSelectedUI();
    RefreshShelfItem(id);
    return;
  }
  if (!anyEmpty && item) {
    if (GameObject* go = item->root.Get()) {
      StartRoutine(ZVTool::ShakeIt(platform::Handle<GameObject>(go), 0.4f));
    }
  }
}

void AlchemyEventPanel::OnSpotTapped(int spot) {
  if (spot < 0 || spot >= static_cast<int>(mixSpots.size())) return;
  if (mixSpots[static_cast<size_t>(spot)].IsEmpty()) return;
  std::vector<ID> touched;
  for (size_t i = 0; i < mixSpots.size(); ++i) {
    AlchemyIngredientMixSpot& s = mixSpots[i];
    if (s.IsEmpty()) continue;
    touched.push_back(s.IngredientID);
    if (static_cast<int>(i) == spot) {
      s.SetIngredient(ID::None);
    } else {
      s.SelectedCount = 1;
    }
  }
  for (ID id : touched) RefreshShelfItem(id);
  UpdateSelectedUI();
}

void AlchemyEventPanel::EmptySpots() {
  std::vector<ID> removed;
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    if (!s.IsEmpty()) removed.push_back(s.IngredientID);
    s.SetIngredient(ID::None);
  }
  for (ID id : removed) RefreshShelfItem(id);
}

void AlchemyEventPanel::OnRecipeSelected(const AlchemyRecipeData& recipe) {
  EmptySpots();
  for (ID id : recipe.ingredients) OnIngredientSelected(id, nullptr);
  UpdateSelectedUI();
}

void AlchemyEventPanel::UpdateSelectedUI() {
  craftValid = HasValidMixIngredients();
  PanelKit::Show(craftButtonDisabledLayer, !craftValid);
  bool highlighted = false;
  int minFree = INT_MAX;
  int maxCount = 0;
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    s.isHighlight = !highlighted && s.IsEmpty();
    highlighted = highlighted || s.isHighlight;
    minFree = std::min(minFree, s.IsEmpty() ? 0 : GetAvailableIngredients(s.IngredientID));
    maxCount = std::max(maxCount, s.SelectedCount);
  }
  increaseEnabled = craftValid && minFree >= 1 && minFree < INT_MAX;
  decreaseEnabled = craftValid && maxCount > 1;
  ShowButton(increaseButton, craftValid);
  ShowButton(decreaseButton, craftValid);
  if (platform::Button* b = increaseButton.Get()) b->interactable = increaseEnabled;
  if (platform::Button* b = decreaseButton.Get()) b->interactable = decreaseEnabled;
  UpdateCraftButtonDisplay();
}

void AlchemyEventPanel::UpdateCraftButtonDisplay() {
  int n = INT_MAX;
  for (const AlchemyIngredientMixSpot& s : mixSpots) n = std::min(n, s.SelectedCount);
  std::string text = L("ALCHEMY_EVENT_PANEL_CRAFT");
  if (n >= 2 && n != INT_MAX) text += " x" + std::to_string(n);
  SetText(craftButtonText, text);
}

bool AlchemyEventPanel::UpgradeLimitReached() const {
  std::map<ID, int> need;
  for (const AlchemyIngredientMixSpot& s : mixSpots) ++need[s.IngredientID];
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    if (!Placed(s.IngredientID)) return true;
    if (GetAvailableIngredients(s.IngredientID) < need[s.IngredientID]) return true;
  }
  return false;
}

bool AlchemyEventPanel::DowngradeLimitReached() const {
  int n = INT_MAX;
  for (const AlchemyIngredientMixSpot& s : mixSpots) n = std::min(n, s.SelectedCount);
  return n < 2;
}

void AlchemyEventPanel::OnIncreaseIngredientButtonPressed() {
  if (UpgradeLimitReached()) return;
  for (AlchemyIngredientMixSpot& s : mixSpots) ++s.SelectedCount;
  for (const AlchemyIngredientMixSpot& s : mixSpots) RefreshShelfItem(s.IngredientID);
  UpdateSelectedUI();
}

void AlchemyEventPanel::OnDecreaseIngredientButtonPressed() {
  if (DowngradeLimitReached()) return;
  for (AlchemyIngredientMixSpot& s : mixSpots) --s.SelectedCount;
  for (const AlchemyIngredientMixSpot& s : mixSpots) RefreshShelfItem(s.IngredientID);
  UpdateSelectedUI();
}

bool AlchemyEventPanel::OnCraftButtonPressed() {
  AlchemyEventModel* m = Model();
  // A press while a mix is under way or being revealed leaves that mix's state alone.
  if (!m || m->IsCrafting() || lockIngredientList || animating_) return false;
  // Only a recipe known before this craft may have its reveal skipped.
  canSkipAnimFlag = m->HasDiscoveredRecipe({mixSpots[0].IngredientID, mixSpots[1].IngredientID});
  if (!HasValidMixIngredients()) return false;
  PlayTap();
  const int numCraft = std::min(mixSpots[0].SelectedCount, mixSpots[1].SelectedCount);
  const int block = ScreenBlocker::Add(true, 0.5f);
  lockIngredientList = true;
  // The model owns the request; a panel closed before the reply is left alone.
  platform::Handle<AlchemyEventPanel> self(this);
  const bool sent = m->Craft(
      mixSpots[0].IngredientID, mixSpots[1].IngredientID, numCraft,
      [self, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        AlchemyEventPanel* panel = self.Get();
        if (panel) panel->OnCraftReply(reply);
      });
  if (!sent) {
    // Refused before sending: one mix under way, or the event winding down.
    ScreenBlocker::Remove(block);
    lockIngredientList = false;
    canSkipAnimFlag = false;
    return false;
  }
  lastNumCraft = numCraft;
  return true;
}

void AlchemyEventPanel::OnCraftReply(const ServerResponse& reply) {
  if (!reply.IsSuccess) {
    lockIngredientList = false;
    canSkipAnimFlag = false;
    return;
  }
  const ServerResponse kept = reply;
  craftAnimationEndAction = [this, kept] {
    RewardModel::ProcessRewards(kept, "HolidayEvent", "", "", "reward_list", true, {});
    EmptySpots();
    UpdateSelectedUI();
    lockIngredientList = false;
    UpdateIngredientList();
    craftAnimationEndAction = nullptr;
    canSkipAnimFlag = false;
  };
  PlayCraftAnimation();
}

void AlchemyEventPanel::PlayCraftAnimation() {
  animating_ = true;
  PanelKit::Show(animationContainer, true);
  // The spots empty half-way; the rewards come at 2 s and the overlay goes at 3 s.
  Invoke("CraftEmptySpots", 0.5f, [this] {
    EmptySpots();
    UpdateSelectedUI();
  });
  Invoke("CraftEnd", 2.0f, [this] {
    if (craftAnimationEndAction) {
      auto action = std::move(craftAnimationEndAction);
      craftAnimationEndAction = nullptr;
      action();
    }
  });
  Invoke("CraftHide", 3.0f, [this] { FinishAnimation(); });
}

void AlchemyEventPanel::FinishAnimation() {
  animating_ = false;
  PanelKit::Show(animationContainer, false);
}

void AlchemyEventPanel::OnSkipAnimButtonPressed() {
  if (!canSkipAnimFlag) return;
  for (const char* name : {"CraftEmptySpots", "CraftEnd", "CraftHide"}) CancelInvoke(name);
  if (craftAnimationEndAction) {
    auto action = std::move(craftAnimationEndAction);
    craftAnimationEndAction = nullptr;
    action();
  }
  FinishAnimation();
  EmptySpots();
  UpdateSelectedUI();
}

void AlchemyEventPanel::UpdateLocalizations() {
  AlchemyEventModel* m = Model();
  if (!m) return;
  SetText(ingredientsHeader,
          LocalizationModel::GetLocalizedStringFormat(
              "ALCHEMY_EVENT_PANEL_INGREDIENTS_HEADER",
              std::to_string(m->DiscoveredIngredientsCount()) + "/" +
                  std::to_string(m->TotalIngredients)));
  SetText(unlockedRecipes, std::to_string(m->DiscoveredRecipesCount()) + "/" +
                               std::to_string(m->TotalRecipes));
  UpdateCraftButtonDisplay();
}

void AlchemyEventPanel::UpdateNewIcon() {
  AlchemyEventModel* m = Model();
  PanelKit::Show(newIconContainer,
                 m && AlchemyEventModel::IsEventRunning() && m->ShowNewIcon(ID::None));
}

void AlchemyEventPanel::UpdateTimerText() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (AlchemyEventModel::IsEventRunning() && holiday) {
    const double secs = std::max(0.0, (holiday->EndDate - ZVTime::currentTimeUTC()).TotalSeconds());
    SetText(eventTimer, LocalizationModel::GetLocalizedStringFormat(
                            "ALCHEMY_EVENT_TIMER",
                            ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::floor(secs)))));
  } else {
    SetText(eventTimer, L("ALCHEMY_EVENT_ENDED"));
  }
}

void AlchemyEventPanel::RefreshAchievementList() {
  AlchemyEventModel* m = Model();
  if (!m) return;
  std::string text;
  bool collectable = false;
  for (AlchemyAchievementType type : {AlchemyAchievementType::IngredientCount,
                                      AlchemyAchievementType::RecipeCount,
                                      AlchemyAchievementType::CraftCount}) {
    const AlchemyAchievementData* data = m->GetAlchemyAchievementData(type);
    if (!data) continue;
    if (!text.empty()) text += "   ";
    if (data->IsCompleted()) {
      text += data->IsCollected ? "[done]" : "[collect]";
      collectable = collectable || !data->IsCollected;
    } else {
      text += std::to_string(data->Progress) + "/" + std::to_string(data->Requirement);
    }
  }
  SetText(achievementsText, text);
  PanelKit::Show(achievementNotification, collectable);
}

void AlchemyEventPanel::HolidayEventInfoUpdatedHandler() {
  if (AlchemyEventModel::IsEventRunning() || AlchemyEventModel::IsEventInWindDown()) {
    ApplyWindDown();
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(L("ERROR"), L("ALCHEMY_EVENT_ENDED_WARNING"));
  }
  PerformClose();
}

void AlchemyEventPanel::ApplyWindDown() {
  if (!AlchemyEventModel::IsEventInWindDown()) return;
  EmptySpots();
  for (const AlchemyEventIngredient& item : ingredients) {
    if (item.ingredient != ID::None) RefreshShelfItem(item.ingredient);
  }
  UpdateSelectedUI();
  UpdateNewIcon();
}

// ---- recipe book ----

void AlchemyEventRecipeBookPanel::Awake() {
  if (platform::Button* b = closeButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      Hide();
    }));
  }
  if (AlchemyEventModel* m = Model()) {
    connections_.push_back(m->OnIngredientListChanged.Connect([this] {
      FilterSelectedIngredient();
      InitFilterSection();
      SortRowIngredient();
      UpdateLocalizations();
    }));
    connections_.push_back(m->OnRecipeListChanged.Connect([this] { InitRecipeRows(); }));
  }
}

void AlchemyEventRecipeBookPanel::OnDestroy() {
  connections_.clear();
}

void AlchemyEventRecipeBookPanel::Show() {
  visible = true;
  if (GameObject* page = coveredPage.Get()) page->SetActive(false);
  gameObject()->SetActive(true);
  if (AlchemyEventModel* m = Model()) m->OnIngredientTabVisited.Invoke();
  Redraw();
}

void AlchemyEventRecipeBookPanel::Hide() {
  visible = false;
  gameObject()->SetActive(false);
  if (GameObject* page = coveredPage.Get()) page->SetActive(true);
}

void AlchemyEventRecipeBookPanel::InitFilterSection() {
  AlchemyEventModel* m = Model();
  tabs.assign(1, ID::None);
  if (!m) return;
  for (const auto& [id, data] : m->IngredientInventory) tabs.push_back(id);
  while (static_cast<int>(tabs.size()) - 1 < m->TotalIngredients) tabs.push_back(ID::Unknown);
}

void AlchemyEventRecipeBookPanel::InitRecipeRows() {
  AlchemyEventModel* m = Model();
  rows.clear();
  emptyRows.clear();
  const int total = m ? std::max(m->TotalRecipes, static_cast<int>(m->Recipes.size())) : 0;
  for (int i = 0; i < total; ++i) {
    Row row;
    if (i < static_cast<int>(m->Recipes.size())) {
      row.recipe = &m->Recipes[static_cast<size_t>(i)];
      row.modelIndex = i;
      row.order = row.recipe->ingredients;
    } else {
      emptyRows.push_back(i);
    }
    rows.push_back(row);
  }
  FilterSelectedIngredient();
  SortRowIngredient();
  UpdateLocalizations();
}

void AlchemyEventRecipeBookPanel::FilterSelectedIngredient() {
  AlchemyEventModel* m = Model();
  int n = 0;
  for (Row& row : rows) {
    if (currentSelection == ID::None) {
      row.shown = true;
    } else {
      row.shown = row.recipe &&
                  (row.recipe->ingredients[0] == currentSelection ||
                   row.recipe->ingredients[1] == currentSelection ||
                   AlchemyEventModel::GetAlchemyIDFromRewardString(row.recipe->rewards) ==
                       currentSelection);
    }
    if (row.shown) ++n;
  }
  if (currentSelection == ID::None || !m) return;
  // Placeholders fill an ingredient's list up to its recipe count, from the first ones on.
  const int wanted = m->GetTotalRecipes(currentSelection);
  for (Row& row : rows) {
    if (n >= wanted || n >= static_cast<int>(emptyRows.size())) break;
    if (!row.recipe && !row.shown) {
      row.shown = true;
      ++n;
    }
  }
}

void AlchemyEventRecipeBookPanel::SortRowIngredient() {
  const ID sel = currentSelection;
  for (Row& row : rows) {
    if (!row.recipe) continue;
    // The selected ingredient's first occurrence goes first; the rest keep the recipe's order.
    const auto& in = row.recipe->ingredients;
    if (sel != ID::None && in[1] == sel && in[0] != sel) {
      row.order = {in[1], in[0]};
    } else {
      row.order = in;
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [sel](const Row& a, const Row& b) {
    if (!a.recipe || !b.recipe) return a.recipe && !b.recipe;
    if (sel != ID::None) {
      const bool ra = AlchemyEventModel::GetAlchemyIDFromRewardString(a.recipe->rewards) == sel;
      const bool rb = AlchemyEventModel::GetAlchemyIDFromRewardString(b.recipe->rewards) == sel;
      if (ra != rb) return ra;
      const bool fa = a.order[0] == sel;
      const bool fb = b.order[0] == sel;
      if (fa != fb) return fa;
    }
    return a.modelIndex < b.modelIndex;
  });
  Redraw();
}

void AlchemyEventRecipeBookPanel::OnItemSelected(ID tab) {
  currentSelection = tab == currentSelection ? ID::None : tab;
  FilterSelectedIngredient();
  SortRowIngredient();
  UpdateLocalizations();
}

bool AlchemyEventRecipeBookPanel::OnRowSelected(size_t displayIndex) {
  PlayTap();
  if (displayIndex >= rows.size() || !rows[displayIndex].recipe) return false;
  const Row& row = rows[displayIndex];
  AlchemyEventModel* m = Model();
  std::map<ID, int> needed;
  for (ID id : row.order) {
    if (!m || m->GetIngredientCount(id) < ++needed[id]) return false;
  }
  OnRecipeSelectedCallback.Invoke(*row.recipe);
  Hide();
  return true;
}

std::string AlchemyEventRecipeBookPanel::RewardText(const AlchemyRecipeData& recipe) {
  if (!recipe.IsDiscovered || recipe.rewards.empty()) return "?";
  const RewardClass reward(recipe.rewards);
  if (reward.RewardTypes.empty() || reward.RewardValues.empty() || !reward.RewardValues.front()) {
    return platform::RichText::Escape(recipe.rewards);
  }
  const std::string value = *reward.RewardValues.front();
  const RewardID type = reward.RewardTypes.front();
  if (type == RewardID::Alchemy) {
    const ID id = AlchemyEventModel::GetAlchemyIDFromRewardString(recipe.rewards);
    return "x" + value + " " + Name(id);
  }
  if (type == RewardID::HolidayCurrency) {
    HolidayEventModel* holiday = HolidayEventModel::instance();
    const std::string key = holiday ? holiday->CurrencyNameKey() : std::string();
    return "x" + value + " " + (key.empty() ? std::string() : L(key));
  }
  return "x" + value + " " + L(RewardModel::GetRewardStringID(type));
}

void AlchemyEventRecipeBookPanel::UpdateLocalizations() {
  AlchemyEventModel* m = Model();
  if (!m) return;
  SetText(recipesUnlockCount, std::to_string(m->GetTotalDiscoveredRecipes(currentSelection)) + "/" +
                                  std::to_string(m->GetTotalRecipes(currentSelection)));
  const ID art = currentSelection == ID::None ? ID::None : m->GetArtID(currentSelection);
  SetText(filteredRecipesTitle,
          LocalizationModel::GetLocalizedStringFormat(
              "ALCHEMY_EVENT_RECIPE_PANEL_RECIPES_FILTER_TITLE",
              L(AlchemyEventModel::GetStringID(art))));
}

void AlchemyEventRecipeBookPanel::Redraw() {
  if (!visible) return;
  std::string text;
  int lines = 0;
  for (const Row& row : rows) {
    if (!row.shown) continue;
    if (lines++ == kRowsShown) break;
    if (!row.recipe) {
      text += "? + ? = ?\n";
      continue;
    }
    text += Name(row.order[0]) + " + " + Name(row.order[1]) + " = " + RewardText(*row.recipe) + "\n";
  }
  SetText(listText, text);
}

// ---- help ----

void AlchemyEventHelpPanel::Init() {
  SetTitle("ALCHEMY_HELP_PANEL_TITLE");
  std::string text;
  for (const char* part : {"COLLECT", "CRAFT", "REVEAL"}) {
    text += "<b>" + L(std::string("ALCHEMY_HELP_PANEL_") + part + "_TITLE") + "</b>\n" +
            L(std::string("ALCHEMY_HELP_PANEL_") + part + "_DESC") + "\n";
  }
  SetText(body, text);
}

// ---- side bar button ----

bool AlchemyEventButtonScript::ShouldShowButton() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return (AlchemyEventModel::IsEventRunning() || AlchemyEventModel::IsEventInWindDown()) &&
         prestige && prestige->HasPrestigedBefore() && !GameFacts::Get().isInChallengeMode();
}

bool AlchemyEventButtonScript::ShouldShowNotification() {
  AlchemyEventModel* m = Model();
  return m && (m->HasNewIngredient() || m->HasUncollectedRewards());
}

TimeSpan AlchemyEventButtonScript::GetEndDateTimeSpan() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!holiday) return TimeSpan();
  return holiday->EndDate - ZVTime::currentTimeUTC();
}

double AlchemyEventButtonScript::GetTimerSecs() const {
  return GetEndDateTimeSpan().TotalSeconds();
}

void AlchemyEventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(holiday->EventInfoUpdatedDelegate.Connect([this] { UpdateButton(); }));
  }
  if (AlchemyEventModel* m = Model()) {
    for (platform::Event<>* e : {&m->OnAchievementListUpdated, &m->OnIngredientListChanged,
                                 &m->OnIngredientTabVisited, &m->OnRecipeListChanged}) {
      connections_.push_back(e->Connect([this] { UpdateButton(); }));
    }
  }
}

void AlchemyEventButtonScript::Start() {
  ToggleButton(ShouldShowButton());
  UpdateButton();
}

void AlchemyEventButtonScript::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void AlchemyEventButtonScript::UpdateButton() {
  ToggleButton(ShouldShowButton());
  UpdateNotification();
  UpdateTimerText();
}

void AlchemyEventButtonScript::UpdateNotification() {
  if (SetNotification(ShouldShowNotification())) UpdatedNotificationDelegate.Invoke();
}

void AlchemyEventButtonScript::UpdateTimerText() {
  const double left = GetEndDateTimeSpan().TotalSeconds();
  const bool shown = left >= 0 && left <= ServerVarsModel::eventTimerDisplayMin;
  CancelInvoke("RunTimer");
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating("RunTimer", 0, 1, [this] { RunTimer(); });
}

void AlchemyEventButtonScript::RunTimer() {
  const TimeSpan left = GetEndDateTimeSpan();
  if (left.Ticks() < 0) {
    UpdateTimerText();
    return;
  }
  SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void AlchemyEventButtonScript::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  if (AlchemyEventModel::IsEventRunning() || AlchemyEventModel::IsEventInWindDown()) {
    if (AlchemyEventModel* m = Model()) m->OpenAlchemyPanel();
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ALCHEMY_EVENT_ENDED");
  UpdateButton();
}

// ---- templates and factories ----

namespace {

GameObject* BuildAlchemyPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AlchemyEventPanel", parent);
  auto* panel = root->AddComponent<AlchemyEventPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* page = PanelKit::AddGroup(box, "Mixing");
  // Under the frame's title.
  panel->eventTimer = AddText(page, "Timer", {0, 3.75f, -0.1f}, {5, 0.28f}, 0.15f);
  panel->ingredientsHeader = AddText(page, "IngredientsHeader", {-1.2f, 3.45f, -0.1f}, {3, 0.3f}, 0.16f);
  panel->unlockedRecipes = AddText(page, "UnlockedRecipes", {1.8f, 3.45f, -0.1f}, {1.6f, 0.3f}, 0.16f);
  GameObject* shelf = PanelKit::AddGroup(page, "Shelf", {0, 3.0f, 0});
  for (int i = 0; i < AlchemyEventPanel::kShelfSize; ++i) {
    const float x = -2.25f + 0.9f * static_cast<float>(i % 6);
    const float y = -0.62f * static_cast<float>(i / 6);
    AlchemyEventIngredient item;
    GameObject* go = PanelTemplates::AddButton(shelf, "Ingredient" + std::to_string(i), {x, y, -0.1f},
                                               {0.84f, 0.56f}, kGrey);
    item.root = go;
    item.clickArea = go->GetComponent<platform::Button>();
    item.label = go->GetComponentInChildren<RichTextLabel>();
    // The ingredient's name over its count, inside the item whatever the name's length.
    if (RichTextLabel* caption = item.label.Get()) {
      caption->label()->enableAutoSizing = true;
      caption->label()->fontSizeMin = 0.06f;
      caption->label()->fontSizeMax = 0.14f;
    }
    go->SetActive(false);
    panel->ingredients.push_back(item);
  }
  for (int i = 0; i < 2; ++i) {
    RichTextLabel* caption = nullptr;
    panel->mixSpots[static_cast<size_t>(i)].selectionClickArea =
        AddButton(page, "MixSpot" + std::to_string(i), {-1.2f + 2.4f * static_cast<float>(i), -0.4f, -0.1f},
                  {1.6f, 1.0f}, kPurple, "", &caption);
    panel->mixSpots[static_cast<size_t>(i)].label = caption;
  }
  RichTextLabel* craftCaption = nullptr;
  panel->craftButton = AddButton(page, "Craft", {0, -1.6f, -0.1f}, {2.0f, 0.55f}, kGreen, "", &craftCaption);
  panel->craftButtonText = craftCaption;
  panel->craftButtonDisabledLayer = PanelKit::AddGroup(page, "CraftDisabled", {0, -1.6f, -0.2f});
  panel->decreaseButton = AddButton(page, "Decrease", {-1.6f, -1.6f, -0.1f}, {0.6f, 0.55f}, kGrey, "-");
  panel->increaseButton = AddButton(page, "Increase", {1.6f, -1.6f, -0.1f}, {0.6f, 0.55f}, kGrey, "+");
  panel->achievementsText = AddText(page, "Achievements", {0, -2.4f, -0.1f}, {5, 0.3f}, 0.15f);
  panel->achievementNotification = PanelKit::AddGroup(page, "AchievementNotification", {2.4f, -2.4f, -0.1f});
  panel->recipesBookButton =
      AddButton(page, "RecipeBook", {-1.3f, -3.2f, -0.1f}, {2.0f, 0.5f}, kPurple, L("ALCHEMY_EVENT_RECIPE_BOOK"));
  panel->newIconContainer = PanelKit::AddGroup(page, "NewIcon", {-0.4f, -3.0f, -0.2f});
  AddText(panel->newIconContainer.Get(), "New", {0, 0, 0}, {0.5f, 0.3f}, 0.14f)->SetText(L("NEW"));
  panel->infoButton = AddButton(page, "Info", {1.3f, -3.2f, -0.1f}, {2.0f, 0.5f}, kGrey, L("HELP"));
  GameObject* overlay = PanelKit::AddGroup(page, "Animation", {0, 0, -0.5f});
  AddText(overlay, "Brewing", {0, 0.6f, 0}, {4, 0.4f}, 0.22f)->SetText(L("ALCHEMY_EVENT_BREWING"));
  panel->skipAnimButton = AddButton(overlay, "Skip", {0, -0.4f, 0}, {1.6f, 0.5f}, kGrey, L("SKIP"));
  panel->animationContainer = overlay;
  // The book takes the mixing page's place until it is closed.
  GameObject* bookGo = PanelKit::AddGroup(box, "RecipeBookSheet", {0, 0, -0.1f});
  auto* book = bookGo->AddComponent<AlchemyEventRecipeBookPanel>();
  book->coveredPage = page;
  book->filteredRecipesTitle = AddText(bookGo, "FilterTitle", {0, 3.2f, -0.1f}, {5, 0.3f}, 0.16f);
  book->recipesUnlockCount = AddText(bookGo, "UnlockCount", {0, 2.8f, -0.1f}, {5, 0.3f}, 0.15f);
  book->listText = AddText(bookGo, "Rows", {0, 0.6f, -0.1f}, {5.2f, 3.6f}, 0.14f);
  book->closeButton = AddButton(bookGo, "Close", {0, -3.9f, -0.1f}, {2.0f, 0.5f}, kGrey, L("CLOSE"));
  panel->recipePanel = book;
  return root;
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AlchemyEventHelpPanel", parent);
  auto* panel = root->AddComponent<AlchemyEventHelpPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->body = AddText(panel->panelGO.Get(), "Body", {0, 0.2f, -0.1f}, {4.6f, 3.6f}, 0.15f);
  return root;
}

const platform::TemplateRegistration kAlchemyPanel(AlchemyEventPanel::kTemplatePath, &BuildAlchemyPanel);
const platform::TemplateRegistration kHelpPanel(AlchemyEventHelpPanel::kTemplatePath, &BuildHelpPanel);

}  // namespace

AlchemyEventPanel* PanelFactory::CreateAlchemyEventPanel() {
  if (auto* open = OpenPanel<AlchemyEventPanel>()) return open;
  AlchemyEventPanel* panel =
      Open<AlchemyEventPanel>({.path = AlchemyEventPanel::kTemplatePath, .resourceOverrides = true});
  if (panel) panel->Init();
  return panel;
}

AlchemyEventHelpPanel* PanelFactory::CreateAlchemyEventHelpBookPanel() {
  AlchemyEventHelpPanel* panel = Open<AlchemyEventHelpPanel>({.path = AlchemyEventHelpPanel::kTemplatePath});
  if (panel) panel->Init();
  return panel;
}
