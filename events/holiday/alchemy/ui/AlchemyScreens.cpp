/*
 * Builds and drives the alchemy event's screens: the mixing panel, the recipe book that takes its
 * place, the help panel and the side bar button. Stock, recipes and achievements are read from the
 * model, whose events make the screens redraw, while the two mix spots belong to the mixing panel.
 * A mix runs from the spots through the model's Craft to OnCraftReply, then to an animation whose
 * end action hands out the rewards, empties the spots and unlocks the shelf. The builders near the
 * end create the objects and fill the handles that the methods use, and the factories call Init
 * once a panel is open.
 */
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
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
#include "player/screens/ScreenKit.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "foundation/EnumNames.h"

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
const char* const kAlchemyArt = "AlchemyCollection";
const char* const kUi = "UICollection";
// The book's rows and tabs, in panel units.
constexpr float kBookRowHeight = 0.56f;
constexpr float kBookListWidth = 5.2f;
// Tab positions come from dividing by this. The "all" tab and 14 ingredients make 15 tabs, which
// fit on two lines; a seventeenth tab would start a third.
constexpr int kTabsPerLine = 8;
// White at an alpha of about 0.53 keeps a picture's own colours and just fades it.
const platform::Color kMissingTint{1, 1, 1, 136 / 255.0f};
const platform::Color kGold{0.96f, 0.77f, 0.28f, 1};

// Puts the sprite on a group object of its own, so callers can move, hide or nest under it through
// the returned sprite's gameObject().
platform::Sprite* Art(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                      const char* collection, const std::string& frame,
                      platform::Color tint = platform::Color::White()) {
  platform::Sprite* sprite =
      ScreenKit::Box(PanelKit::AddGroup(parent, name, at), collection, frame.c_str(), size, tint);
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// Does nothing when the handle is empty, so callers can pass parts that a template left out.
void SetFrame(const platform::Handle<platform::Sprite>& handle, const char* collection, const std::string& frame) {
  if (platform::Sprite* sprite = handle.Get()) sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
}

// Can be null, which is why the callers test it and fall back to a count of 0, an empty list or no
// action.
AlchemyEventModel* Model() {
  return AlchemyEventModel::instance();
}

// True for an ingredient that can really be held or shown. None marks an empty place and Unknown a
// tab not yet discovered, and both fail.
bool Placed(ID id) {
  return id != ID::None && id != ID::Unknown;
}

// The name follows the art, not the ingredient: if ingredient 12 is held with art 5, the text is
// that of Ingredient5. None and Unknown give "-".
std::string Name(ID id) {
  if (!Placed(id)) return "-";
  AlchemyEventModel* m = Model();
  // One not held yet (a recipe's result) has no art of the player's: its own name.
  const ID art = m ? m->GetArtID(id) : ID::None;
  return L(AlchemyEventModel::GetStringID(art == ID::None ? id : art));
}

// An ingredient's picture: its art's outline, the ingredient's own for one not held yet.
std::string OutlineOf(ID id) {
  AlchemyEventModel* m = Model();
  const ID art = m ? m->GetArtID(id) : ID::None;
  const ID shown = art == ID::None ? id : art;
  // Frame names are built from the enum name, such as "Ingredient5Outline", so the names in the
  // enum must match the frames in the art collection.
  return Placed(shown) ? std::string(EnumName(shown)) + "Outline" : "IconMissingIngredient";
}

// The caption is handed back through captionOut for later changes of text or size. It can be null
// if the button has no label, so callers that lay it out check it.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint,
                            const std::string& caption, RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  PanelTemplates::FitCaption(go);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

void ShowButton(const platform::Handle<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.Get()) button->gameObject()->SetActive(shown);
}

// Finds an open panel of the given type. One already marked for destruction is passed over, so a
// panel on its way out is not handed back as if it were usable.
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
  // A filled spot starts at one and an empty one counts zero. The sums and minimums over the spots
  // rely on this, as they add or compare counts without asking whether a spot is empty.
  SelectedCount = Placed(id) ? 1 : 0;
  SetText(label, Placed(id) ? Name(id) : std::string());
  if (platform::Sprite* picture = icon.Get()) {
    picture->gameObject()->SetActive(Placed(id));
    // The picture is set just for a placed ingredient; an emptied spot keeps its last frame, but
    // hidden.
    if (Placed(id)) SetFrame(icon, kAlchemyArt, OutlineOf(id));
  }
}

// ---- mixing panel ----

int AlchemyEventPanel::GetSelectedCount(ID id) const {
  // Adds up both spots, since they may hold the same ingredient: two spots of it at 3 each reserve
  // 6.
  int sum = 0;
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    if (s.IngredientID == id) sum += s.SelectedCount;
  }
  return sum;
}

// Gives what is owned minus what the spots reserve. Placing an ingredient does not touch the
// model's stock, so the reservation has to be subtracted here: 5 owned with 2 in each spot leaves
// 1. The result can drop below zero if the stock shrinks under filled spots.
int AlchemyEventPanel::GetAvailableIngredients(ID id) const {
  AlchemyEventModel* m = Model();
  return (m ? m->GetIngredientCount(id) : 0) - GetSelectedCount(id);
}

bool AlchemyEventPanel::HasValidMixIngredients() const {
  return std::all_of(mixSpots.begin(), mixSpots.end(),
                     [](const AlchemyIngredientMixSpot& s) { return Placed(s.IngredientID); });
}

// Puts a freshly opened panel into its starting state; the factory calls it after the template is
// built. The spots are cleared before the shelf is filled, because the shelf shows the stock less
// what the spots hold.
void AlchemyEventPanel::Init() {
  SetTitle("ALCHEMY_EVENT_PANEL_TITLE");
  for (AlchemyIngredientMixSpot& spot : mixSpots) spot.SetIngredient(ID::None);
  UpdateIngredientList();
  if (AlchemyEventRecipeBookPanel* book = recipePanel.Get()) {
    connections_.push_back(book->OnRecipeSelectedCallback.Connect(
        [this](const AlchemyRecipeData& recipe) { OnRecipeSelected(recipe); }));
    // The tabs and rows are prepared while the panel opens, then Hide puts the mixing page back in
    // front. Rows are not drawn until Show, as Redraw leaves a hidden book alone.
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
  // Missing buttons are skipped. The connections are kept in connections_, because the actions
  // capture this panel and must be dropped when it is destroyed.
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
    // The limit is checked before the tap sound, so a press that can do nothing stays silent. The
    // decrease button works the same way.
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
    // The index is captured, not the ingredient, because UpdateIngredientList hands the shelf
    // places out again as the inventory changes. The press reads whatever the place holds at that
    // moment.
    bind(ingredients[i].clickArea, [this, i] {
      PlayTap();
      AlchemyEventIngredient& item = ingredients[i];
      if (item.ingredient != ID::None) OnIngredientSelected(item.ingredient, &item);
    });
  }
  if (AlchemyEventModel* m = Model()) {
    // A change in the model reaches the panel through these connections. They redraw from the
    // model's current state, so a repeated or extra call does no more than draw the same thing
    // again.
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
  // Dropped first, so that no event reaches the panel through these callbacks while the base class
  // takes it down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void AlchemyEventPanel::UpdateIngredientList() {
  // A mix's reply replaces the inventory before its reveal has played. Holding back the rebuild
  // keeps a newly won ingredient off the shelf until then; the end action clears the lock and
  // calls this method again.
  if (lockIngredientList) return;
  AlchemyEventModel* m = Model();
  size_t i = 0;
  if (m) {
    for (const auto& [id, data] : m->IngredientInventory) {
      // The inventory is a map, so the shelf runs in order of ingredient number. Ingredients
      // beyond the number of places are not shown.
      if (i >= ingredients.size()) break;
      AlchemyEventIngredient& item = ingredients[i++];
      // Must be set before RefreshShelfItem, which finds the place to draw by this id.
      item.ingredient = id;
      PanelKit::Show(item.root, true);
      RefreshShelfItem(id);
    }
  }
  for (; i < ingredients.size(); ++i) {
    // An unused place is set to None as well as hidden, because presses and later refreshes go by
    // the id.
    ingredients[i].ingredient = ID::None;
    PanelKit::Show(ingredients[i].root, false);
  }
  UpdateLocalizations();
  UpdateNewIcon();
}

// Redraws the place that holds this ingredient and does nothing if none does. It has to run after
// each change to the spots, since its number depends on what they reserve.
void AlchemyEventPanel::RefreshShelfItem(ID id) {
  AlchemyEventModel* m = Model();
  for (AlchemyEventIngredient& item : ingredients) {
    if (item.ingredient != id) continue;
    const int owned = m ? m->GetIngredientCount(id) : 0;
    // Owned 6 with 2 in the spots shows 4. The floor of 0 covers a stock that has fallen below
    // what is placed.
    item.shownCount = std::max(0, owned - GetSelectedCount(id));
    item.outOfStock = item.shownCount == 0;
    const bool windDown = AlchemyEventModel::IsEventInWindDown();
    const std::string text = item.outOfStock ? "-" : std::to_string(item.shownCount);
    // During wind-down the count is written at about half opacity and the icon is dimmed too, even
    // with stock left, since nothing can be placed then.
    SetText(item.label, windDown ? "<alpha=#80>" + text : text);
    SetFrame(item.icon, kAlchemyArt, OutlineOf(id));
    if (platform::Sprite* icon = item.icon.Get()) {
      icon->color = item.outOfStock || windDown ? kMissingTint : platform::Color::White();
    }
  }
}

// Puts an ingredient into the first empty spot if the stock allows one more. Presses on the shelf
// and recipes chosen in the book both come through here; the book passes no item, so nothing
// shakes.
void AlchemyEventPanel::OnIngredientSelected(ID id, AlchemyEventIngredient* item) {
  if (AlchemyEventModel::IsEventInWindDown()) return;
  AlchemyEventModel* m = Model();
  const int owned = m ? m->GetIngredientCount(id) : 0;
  int held = 0;
  bool anyEmpty = false;
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    // One per spot is the true reservation here: while a spot is empty the other one has a count
    // of 1, because counts rise just when both are filled and OnSpotTapped sets the remaining one
    // back.
    if (s.IngredientID == id) ++held;
    if (s.IsEmpty()) anyEmpty = true;
  }
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    // With 1 owned and that one already placed, held + 1 is 2, so the second spot stays empty.
    // Pairing an ingredient with itself needs two.
    if (!s.IsEmpty() || owned < held + 1) continue;
    s.SetIngredient(id);
    UpdateSelectedUI();
    RefreshShelfItem(id);
    return;
  }
  // The shake means "no room": it plays when both spots are filled. An ingredient that is out of
  // stock while a spot is free gets no reaction.
  if (!anyEmpty && item) {
    if (GameObject* go = item->root.Get()) {
      StartRoutine(ZVTool::ShakeIt(platform::Handle<GameObject>(go), 0.4f));
    }
  }
}

// Empties the tapped spot and sets the other one back to a single piece. Tapping a spot that is
// already empty changes nothing.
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
      // The raised count belonged to the pair. Left at 3, say, it would reserve pieces for a mix
      // that no longer exists and upset the one-per-spot count in OnIngredientSelected.
      s.SelectedCount = 1;
    }
  }
  // Redrawn after both spots have changed, because a shelf number subtracts the sum over the
  // spots.
  for (ID id : touched) RefreshShelfItem(id);
  UpdateSelectedUI();
}

void AlchemyEventPanel::EmptySpots() {
  std::vector<ID> removed;
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    // The ids are noted before SetIngredient overwrites them; without them the shelf places to
    // redraw could not be found. With the same ingredient in both spots it is simply redrawn
    // twice.
    if (!s.IsEmpty()) removed.push_back(s.IngredientID);
    s.SetIngredient(ID::None);
  }
  for (ID id : removed) RefreshShelfItem(id);
}

// The old mix is cleared first, since otherwise OnIngredientSelected would find no empty spot. The
// recipe's two ingredients then fill the spots in order, so a recipe of one ingredient with itself
// takes both.
void AlchemyEventPanel::OnRecipeSelected(const AlchemyRecipeData& recipe) {
  EmptySpots();
  for (ID id : recipe.ingredients) OnIngredientSelected(id, nullptr);
  UpdateSelectedUI();
}

// Works out everything that depends on the spots: whether a mix is possible, which spot is
// highlighted and which count buttons respond. Code that changes a spot calls this afterwards, as
// the spots announce nothing themselves.
void AlchemyEventPanel::UpdateSelectedUI() {
  craftValid = HasValidMixIngredients();
  PanelKit::Show(craftButtonDisabledLayer, !craftValid);
  bool highlighted = false;
  int minFree = INT_MAX;
  int maxCount = 0;
  for (AlchemyIngredientMixSpot& s : mixSpots) {
    // Just the first empty spot is highlighted, the same one that the next chosen ingredient goes
    // into.
    s.isHighlight = !highlighted && s.IsEmpty();
    highlighted = highlighted || s.isHighlight;
    // An empty spot counts as nothing free, which keeps the increase button off until both are
    // filled. With 3 and 1 free the smaller number, 1, decides.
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

// Shows how many mixes one press makes, taken from the smaller spot count. From two on it is
// written out, as in "x3"; a single mix, or a spot still empty, gives the plain caption.
void AlchemyEventPanel::UpdateCraftButtonDisplay() {
  int n = INT_MAX;
  for (const AlchemyIngredientMixSpot& s : mixSpots) n = std::min(n, s.SelectedCount);
  std::string text = L("ALCHEMY_EVENT_PANEL_CRAFT");
  if (n >= 2 && n != INT_MAX) text += " x" + std::to_string(n);
  SetText(craftButtonText, text);
}

// One step up takes a piece for each spot, so an ingredient in both spots needs two free. With A
// in both and 1 free the limit is reached, while A and B with 1 free each can still rise. An
// unfilled spot also counts as the limit.
bool AlchemyEventPanel::UpgradeLimitReached() const {
  std::map<ID, int> need;
  for (const AlchemyIngredientMixSpot& s : mixSpots) ++need[s.IngredientID];
  for (const AlchemyIngredientMixSpot& s : mixSpots) {
    if (!Placed(s.IngredientID)) return true;
    if (GetAvailableIngredients(s.IngredientID) < need[s.IngredientID]) return true;
  }
  return false;
}

// One piece per spot is the lowest count of a filled pair; taking an ingredient out altogether is
// done by tapping its spot. An empty spot counts 0 and so also stops the decrease.
bool AlchemyEventPanel::DowngradeLimitReached() const {
  int n = INT_MAX;
  for (const AlchemyIngredientMixSpot& s : mixSpots) n = std::min(n, s.SelectedCount);
  return n < 2;
}

// The limit is tested here as well as in the button's handler, so a direct call cannot reserve
// more than is owned.
void AlchemyEventPanel::OnIncreaseIngredientButtonPressed() {
  if (UpgradeLimitReached()) return;
  for (AlchemyIngredientMixSpot& s : mixSpots) ++s.SelectedCount;
  // Both spots rise before a shelf place is redrawn. Redrawing in the first loop would show a
  // half-made step when one ingredient fills both.
  for (const AlchemyIngredientMixSpot& s : mixSpots) RefreshShelfItem(s.IngredientID);
  UpdateSelectedUI();
}

void AlchemyEventPanel::OnDecreaseIngredientButtonPressed() {
  if (DowngradeLimitReached()) return;
  // The spots fall together, as they rise together, which keeps the counts of a filled pair equal.
  for (AlchemyIngredientMixSpot& s : mixSpots) --s.SelectedCount;
  for (const AlchemyIngredientMixSpot& s : mixSpots) RefreshShelfItem(s.IngredientID);
  UpdateSelectedUI();
}

// Starts a mix and tells whether a request was sent. The steps are tied together: the blocker and
// the shelf lock go on before the request, and a refusal has to take both off again, or the screen
// would stay blocked and the shelf frozen.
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
  // Set before sending, so that an inventory change arriving with the reply already finds the
  // shelf locked.
  lockIngredientList = true;
  // The model owns the request; a panel closed before the reply is left alone.
  platform::Handle<AlchemyEventPanel> self(this);
  const bool sent = m->Craft(
      mixSpots[0].IngredientID, mixSpots[1].IngredientID, numCraft,
      [self, block](const ServerResponse& reply) {
        // The blocker goes before the panel is looked up, because it covers the screen whether or
        // not the panel still exists. Its id is captured by value for that reason.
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

// After a failed mix the lock and the skip flag are cleared, while the spots keep their
// ingredients and counts, so the same mix can be tried again at once.
void AlchemyEventPanel::OnCraftReply(const ServerResponse& reply) {
  if (!reply.IsSuccess) {
    lockIngredientList = false;
    canSkipAnimFlag = false;
    return;
  }
  // The rewards are handed out up to two seconds later, after this call has returned, so the
  // action keeps its own copy of the reply and not the reference.
  const ServerResponse kept = reply;
  craftAnimationEndAction = [this, kept] {
    RewardModel::ProcessRewards(kept, "HolidayEvent", "", "", "reward_list", true, {});
    // The order matters from here: the spots are emptied so that the shelf shows the full stock,
    // and the lock is lifted before UpdateIngredientList, which would otherwise return without
    // doing anything.
    EmptySpots();
    UpdateSelectedUI();
    lockIngredientList = false;
    UpdateIngredientList();
    craftAnimationEndAction = nullptr;
    canSkipAnimFlag = false;
  };
  PlayCraftAnimation();
}

// Plays the reveal as three named timers, so that the skip button can cancel them by name. A new
// mix stays refused for the whole three seconds: the shelf lock covers the first two and
// animating_ the last one as well.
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
      // Moved out before the call, because the action itself resets craftAnimationEndAction. Run
      // in place, it would destroy its own closure while still executing. Clearing the member also
      // makes sure that the rewards are handed out once.
      auto action = std::move(craftAnimationEndAction);
      craftAnimationEndAction = nullptr;
      action();
    }
  });
  Invoke("CraftHide", 3.0f, [this] { FinishAnimation(); });
}

// Reached from the last timer or from a skip. Clearing animating_ is what lets the craft button
// work again.
void AlchemyEventPanel::FinishAnimation() {
  animating_ = false;
  PanelKit::Show(animationContainer, false);
}

// Ends the reveal at once for a recipe that was known beforehand. The end action clears
// canSkipAnimFlag, so a second press, or one after the rewards have come, does nothing.
void AlchemyEventPanel::OnSkipAnimButtonPressed() {
  if (!canSkipAnimFlag) return;
  // The timers are cancelled before anything else; left running, CraftEmptySpots could later empty
  // a mix that the player has placed in the meantime.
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

// Rewrites the texts that contain counts, such as "5/14" for ingredients found out of the total.
// It therefore serves changes in the inventory and the recipe list as well as a change of
// language.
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
    // Never below zero, and cut to whole seconds: 12.7 seconds left is shown as 12.
    const double secs = std::max(0.0, (holiday->EndDate - ZVTime::currentTimeUTC()).TotalSeconds());
    SetText(eventTimer, LocalizationModel::GetLocalizedStringFormat(
                            "ALCHEMY_EVENT_TIMER",
                            ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::floor(secs)))));
  } else {
    SetText(eventTimer, L("ALCHEMY_EVENT_ENDED"));
  }
}

// Draws the small progress strip on the mixing page and the dot on the page's book button. A place
// in the strip is matched to its achievement by number, so the strip follows the order of the
// enum. An achievement without data keeps its last look.
void AlchemyEventPanel::RefreshAchievementList() {
  AlchemyEventModel* m = Model();
  if (!m) return;
  static const platform::Color kBar{159 / 255.0f, 97 / 255.0f, 182 / 255.0f, 1};
  static const platform::Color kBarDone{92 / 255.0f, 161 / 255.0f, 85 / 255.0f, 1};
  bool collectable = false;
  for (size_t i = 0; i < achievementsProgress.size(); ++i) {
    const AlchemyAchievementData* data = m->GetAlchemyAchievementData(static_cast<AlchemyAchievementType>(i));
    if (!data) continue;
    AlchemyAchievementProgress& entry = achievementsProgress[i];
    const bool done = data->IsCompleted();
    float scale = 1;
    // A requirement of zero would divide by zero; with the test the bar is simply drawn full.
    if (!done && data->Requirement > 0) scale = static_cast<float>(data->Progress) / static_cast<float>(data->Requirement);
    scale = std::clamp(scale, 0.0f, 1.0f);
    if (platform::Sprite* tick = entry.checkMark.Get()) tick->gameObject()->SetActive(done && data->IsCollected);
    if (platform::Sprite* bar = entry.progressBar.Get()) {
      bar->gameObject()->SetActive(!(done && data->IsCollected));
      bar->color = done ? kBarDone : kBar;
      bar->size.x = entry.width * scale;
      platform::Vector3 at = bar->transform()->localPosition();
      // The bar is sized around its centre, so it is moved left by half of what is missing. At a
      // width of 1.4 and half progress it is 0.7 wide and sits at -0.35, which leaves its left end
      // at -0.7.
      at.x = (bar->size.x - entry.width) / 2;
      bar->transform()->SetLocalPosition(at);
    }
    // One finished but uncollected achievement is enough to light the dot.
    collectable = collectable || (done && !data->IsCollected);
  }
  PanelKit::Show(achievementNotification, collectable);
}

// Runs on news about the holiday event. While the event runs or winds down the panel stays open,
// with ApplyWindDown changing nothing in the first case. After that the player is told that the
// event is over and the panel closes.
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

// Gives back what the spots hold and greys the shelf. Nothing happens outside wind-down, so it can
// be called on each update of the event.
void AlchemyEventPanel::ApplyWindDown() {
  if (!AlchemyEventModel::IsEventInWindDown()) return;
  EmptySpots();
  // EmptySpots redraws just the ingredients that were in the spots; the rest of the shelf needs
  // this loop to take on the faded look.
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
  // The position in the array is the number of the achievement type. The collect button keeps the
  // same position, so both must follow the order of the enum.
  for (size_t i = 0; i < achievements.size(); ++i) {
    achievements[i].achievementType = static_cast<AlchemyAchievementType>(i);
    if (platform::Button* b = achievements[i].collectRewardButton.Get()) {
      connections_.push_back(b->onClick.Connect([this, i] { OnCollectAchievementPressed(i); }));
    }
  }
  if (AlchemyEventModel* m = Model()) {
    connections_.push_back(m->OnIngredientListChanged.Connect([this] {
      // Filter, then sort: SortRowIngredient ends by redrawing, and the drawing goes by the shown
      // flags that the filter sets. The tabs are rebuilt too, because they show the stock.
      FilterSelectedIngredient();
      InitFilterSection();
      SortRowIngredient();
      UpdateLocalizations();
    }));
    // A changed recipe list needs new rows, not just a new filter, since the rows point into the
    // model's list.
    connections_.push_back(m->OnRecipeListChanged.Connect([this] { InitRecipeRows(); }));
    connections_.push_back(m->OnAchievementListUpdated.Connect([this] { RefreshAchievements(); }));
  }
}

void AlchemyEventRecipeBookPanel::RefreshAchievements() {
  AlchemyEventModel* m = Model();
  if (!m) return;
  for (AlchemyAchievementItem& item : achievements) {
    const AlchemyAchievementData* d = m->GetAlchemyAchievementData(item.achievementType);
    if (!d) {
      // Not synced yet: the goal alone, nothing to collect.
      for (const auto* part : {&item.notificationIcon, &item.collectButtonContainer, &item.allCompletedContainer}) {
        PanelKit::Show(*part, false);
      }
      PanelKit::Show(item.inProgressContainer, true);
      continue;
    }
    // A row is in exactly one of three states: still in progress, ready to collect, or finished
    // and collected. The containers switched on further down follow from these three flags.
    const bool inProgress = d->Progress < d->Requirement;
    const bool collectable = !inProgress && !d->IsCollected;
    const bool allDone = !inProgress && d->IsCollected;
    SetText(item.progressText, std::to_string(d->Progress) + "/" + std::to_string(d->Requirement));
    SetText(item.rewardAmountText, RewardIDs::TextTag(RewardID::Diamonds) + std::to_string(d->Reward));
    for (size_t k = 0; k < item.starReferences.size(); ++k) {
      const int star = static_cast<int>(k) + 1;
      // Tiers already passed are lit, and the current one joins them when its goal is met. On tier
      // 2 one star is lit while in progress and two once it is complete.
      const bool lit = star < d->Tier || (star == d->Tier && !inProgress);
      SetFrame(item.starReferences[k], "AchievementCollection", lit ? "star" : "starEmpty");
    }
    if (platform::Sprite* bar = item.progressBar.Get()) {
      // A finished tier gets a full bar whatever its numbers, and so does a requirement below 1,
      // which also avoids dividing by zero.
      const float fill = d->Requirement >= 1 && inProgress
                             ? static_cast<float>(d->Progress) / static_cast<float>(d->Requirement)
                             : 1.0f;
      bar->size.x = item.progressBarWidth * std::clamp(fill, 0.0f, 1.0f);
      platform::Vector3 at = bar->transform()->localPosition();
      at.x = (bar->size.x - item.progressBarWidth) / 2;
      bar->transform()->SetLocalPosition(at);
    }
    PanelKit::Show(item.notificationIcon, collectable);
    PanelKit::Show(item.collectButtonContainer, collectable);
    PanelKit::Show(item.inProgressContainer, inProgress);
    PanelKit::Show(item.allCompletedContainer, allDone);
    SetText(item.achievementDescription,
            LocalizationModel::GetLocalizedStringFormat(
                "ALCHEMY_ACHIEVEMENT_" + std::string(EnumName(item.achievementType)), d->Requirement));
  }
}

// Asks the model to collect and changes nothing on the row itself. The row is redrawn by
// RefreshAchievements when the model announces an updated achievement list.
void AlchemyEventRecipeBookPanel::OnCollectAchievementPressed(size_t item) {
  PlayTap();
  AlchemyEventModel* m = Model();
  if (!m || item >= achievements.size()) return;
  m->CollectAchievement(achievements[item].achievementType);
}

// Handles a press on either form of a tab. An undiscovered ingredient's tab has nothing to filter
// by, so it just leaves a log line.
void AlchemyEventRecipeBookPanel::OnFilterButtonPressed(size_t position) {
  PlayTap();
  if (position >= tabs.size()) return;
  const ID id = tabs[position];
  if (id == ID::Unknown) {
    platform::LogDebug("Alchemy", "[AlchemyEventIngredientFilterButton] OnDisabled Item Selected");
    return;
  }
  // The new mark is cleared and the selection changed before InitFilterSection, which draws both
  // the marks and the border of the selected tab.
  if (AlchemyEventModel* m = Model()) m->MarkNewIconAsViewed(id);
  OnItemSelected(id);
  InitFilterSection();
}

void AlchemyEventRecipeBookPanel::OnDestroy() {
  connections_.clear();
}

void AlchemyEventRecipeBookPanel::Show() {
  // Has to be set before Redraw, which returns at once for a hidden book. Changes that came while
  // it was hidden were filtered and sorted but not drawn, so the drawing is made up for here.
  visible = true;
  if (GameObject* page = coveredPage.Get()) page->SetActive(false);
  gameObject()->SetActive(true);
  // Opening the book counts as the visit: the mixing panel and the side bar button listen to this
  // event and check their marks again.
  if (AlchemyEventModel* m = Model()) m->OnIngredientTabVisited.Invoke();
  InitFilterSection();
  RefreshAchievements();
  Redraw();
}

// Swaps the mixing page back in. Rows, tabs and the chosen filter are kept for the next time the
// book opens.
void AlchemyEventRecipeBookPanel::Hide() {
  visible = false;
  gameObject()->SetActive(false);
  if (GameObject* page = coveredPage.Get()) page->SetActive(true);
}

// Rebuilds the list of tabs and then matches the tab objects to it. First comes None, the tab for
// all recipes, then the ingredients held, then Unknown up to the total: 5 held of 14 gives 1 + 5 +
// 9 = 15 tabs.
void AlchemyEventRecipeBookPanel::InitFilterSection() {
  AlchemyEventModel* m = Model();
  tabs.assign(1, ID::None);
  if (m) {
    for (const auto& [id, data] : m->IngredientInventory) tabs.push_back(id);
    while (static_cast<int>(tabs.size()) - 1 < m->TotalIngredients) tabs.push_back(ID::Unknown);
  }
  GameObject* parent = filterButtonContainer.Get();
  if (!parent) return;
  // Tab objects are added when the list grows and are kept afterwards; a shorter list hides the
  // surplus in the loop below. This way a tab is built and connected once.
  while (filterButtons.size() < tabs.size()) {
    const size_t i = filterButtons.size();
    // Tab 9 lands in column 1 of the second line: x = -2.45 + 0.7 = -1.75 and y = -0.62.
    const float x = -2.45f + 0.7f * static_cast<float>(i % kTabsPerLine);
    const float y = -0.62f * static_cast<float>(i / kTabsPerLine);
    AlchemyEventIngredientFilterButton tab;
    GameObject* root = PanelKit::AddGroup(parent, "Tab" + std::to_string(i), {x, y, 0});
    tab.root = root;
    tab.selectedBorder = Art(root, "Selected", {0, 0, 0.01f}, {0.66f, 0.58f}, kUi, "white", kGold);
    GameObject* enabled = PanelTemplates::AddButton(root, "Enabled", {0, 0, 0}, {0.6f, 0.52f},
                                                    platform::Color{0.22f, 0.2f, 0.3f, 1});
    tab.enabledArea = enabled;
    tab.clickArea = enabled->GetComponent<platform::Button>();
    tab.ingredientIcon = Art(enabled, "Icon", {0, 0.06f, -0.02f}, {0.36f, 0.36f}, kAlchemyArt, "iconAlchemyIngredient");
    tab.ingredientCount = enabled->GetComponentInChildren<RichTextLabel>();
    if (RichTextLabel* count = tab.ingredientCount.Get()) {
      count->transform()->SetLocalPosition({0, -0.18f, -0.03f});
      count->label()->size = {0.58f, 0.18f};
      count->label()->fontSize = 0.12f;
    }
    GameObject* disabled = PanelTemplates::AddButton(root, "Disabled", {0, 0, 0}, {0.6f, 0.52f},
                                                     platform::Color{0.16f, 0.16f, 0.2f, 1});
    tab.disabledArea = disabled;
    tab.disabledClickArea = disabled->GetComponent<platform::Button>();
    Art(disabled, "Icon", {0, 0, -0.02f}, {0.36f, 0.36f}, kAlchemyArt, "IconMissingIngredient", kMissingTint);
    tab.newIconContainer = PanelKit::AddGroup(root, "NewIcon", {0.2f, 0.22f, -0.05f});
    AddText(tab.newIconContainer.Get(), "New", {0, 0, 0}, {0.4f, 0.16f}, 0.1f)->SetText(L("NEW"));
    // Both forms of the tab report its position, and OnFilterButtonPressed looks up the ingredient
    // there at the time of the press. A tab that changes from undiscovered to known needs no new
    // connection.
    for (platform::Button* b : {tab.clickArea.Get(), tab.disabledClickArea.Get()}) {
      if (b) connections_.push_back(b->onClick.Connect([this, i] { OnFilterButtonPressed(i); }));
    }
    // Done once the children exist, because the layer is passed down to what is already under the
    // root.
    ZVTool::SetLayerRecursively(root, parent->layer());
    filterButtons.push_back(tab);
  }
  for (size_t i = 0; i < filterButtons.size(); ++i) {
    AlchemyEventIngredientFilterButton& tab = filterButtons[i];
    const bool used = i < tabs.size();
    PanelKit::Show(tab.root, used);
    if (!used) continue;
    const ID id = tabs[i];
    tab.ingredientID = id;
    const bool known = id != ID::Unknown;
    PanelKit::Show(tab.enabledArea, known);
    PanelKit::Show(tab.disabledArea, !known);
    const bool selected = known && id == currentSelection;
    if (platform::Sprite* border = tab.selectedBorder.Get()) border->gameObject()->SetActive(selected);
    // An undiscovered tab shows neither count nor new mark, so the remaining steps are skipped for
    // it.
    if (!known) {
      PanelKit::Show(tab.newIconContainer, false);
      continue;
    }
    SetFrame(tab.ingredientIcon, kAlchemyArt, id == ID::None ? "iconAlchemyIngredient" : OutlineOf(id));
    SetText(tab.ingredientCount, id == ID::None ? L("ALL") : std::to_string(m ? m->GetIngredientCount(id) : 0));
    PanelKit::Show(tab.newIconContainer,
                   id != ID::None && m && m->ShowNewIcon(id) && AlchemyEventModel::IsEventRunning());
  }
}

// Builds one row per recipe and adds placeholders up to the total number of recipes: 10 listed of
// 105 gives 95 placeholders. It then filters, sorts and draws, in that order.
void AlchemyEventRecipeBookPanel::InitRecipeRows() {
  AlchemyEventModel* m = Model();
  rows.clear();
  emptyRows.clear();
  // The larger number is taken because the list can outgrow the total, for instance when a found
  // pair also stands in it the other way round.
  const int total = m ? std::max(m->TotalRecipes, static_cast<int>(m->Recipes.size())) : 0;
  for (int i = 0; i < total; ++i) {
    Row row;
    if (i < static_cast<int>(m->Recipes.size())) {
      // Points into the model's vector and is valid until that vector changes; InitRecipeRows must
      // run again then. modelIndex remembers the recipe's place, since sorting moves the rows
      // around.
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

// Decides which rows are shown for the chosen tab and leaves their order alone. With no ingredient
// chosen the whole list is shown, placeholders included.
void AlchemyEventRecipeBookPanel::FilterSelectedIngredient() {
  AlchemyEventModel* m = Model();
  int n = 0;
  for (Row& row : rows) {
    if (currentSelection == ID::None) {
      row.shown = true;
    } else {
      // A recipe belongs to an ingredient that it uses or that it yields. Placeholders have no
      // recipe and fail this test; the loop at the end brings some of them back.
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

// Orders the rows for the chosen ingredient and redraws them. The order within a pair is changed
// in the row's own copy, so the model's recipe stays as the server listed it.
void AlchemyEventRecipeBookPanel::SortRowIngredient() {
  const ID sel = currentSelection;
  for (Row& row : rows) {
    if (!row.recipe) continue;
    // The selected ingredient's first occurrence goes first; the rest keep the recipe's order.
    const auto& in = row.recipe->ingredients;
    // With ingredient 2 chosen, [0, 2] is shown as [2, 0], while [2, 0] and [2, 2] stay as they
    // are.
    if (sel != ID::None && in[1] == sel && in[0] != sel) {
      row.order = {in[1], in[0]};
    } else {
      row.order = in;
    }
  }
  // Real recipes come before placeholders. Under a filter, those that yield the chosen ingredient
  // lead, then those that begin with it; ties go by the model's order. Two placeholders compare as
  // equal, and the stable sort keeps their order.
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

// Choosing the selected tab again goes back to the full list. The tabs themselves are not redrawn
// here, so the caller follows up with InitFilterSection to move the border.
void AlchemyEventRecipeBookPanel::OnItemSelected(ID tab) {
  currentSelection = tab == currentSelection ? ID::None : tab;
  FilterSelectedIngredient();
  SortRowIngredient();
  UpdateLocalizations();
}

// Sends a recipe to the mix spots and closes the book, or returns false and leaves it open if the
// row is a placeholder or the stock is too small. Undiscovered recipes can be chosen too.
bool AlchemyEventRecipeBookPanel::OnRowSelected(size_t displayIndex) {
  PlayTap();
  if (displayIndex >= rows.size() || !rows[displayIndex].recipe) return false;
  const Row& row = rows[displayIndex];
  AlchemyEventModel* m = Model();
  std::map<ID, int> needed;
  for (ID id : row.order) {
    // The need is counted up along the pair, so a recipe of one ingredient with itself asks for 1
    // and then 2: with one held it is refused at the second step.
    if (!m || m->GetIngredientCount(id) < ++needed[id]) return false;
  }
  OnRecipeSelectedCallback.Invoke(*row.recipe);
  Hide();
  return true;
}

// Describes a recipe's first reward as an amount and a name. A recipe not found yet gives "?",
// which Redraw turns into an empty text beside the missing-ingredient picture.
std::string AlchemyEventRecipeBookPanel::RewardText(const AlchemyRecipeData& recipe) {
  if (!recipe.IsDiscovered || recipe.rewards.empty()) return "?";
  const RewardClass reward(recipe.rewards);
  if (reward.RewardTypes.empty() || reward.RewardValues.empty() || !reward.RewardValues.front()) {
    // A reward that cannot be split into type and amount is shown as its raw text, escaped so that
    // its characters are not read as markup.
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
  // The counts go by the ingredient itself, but the title goes by its art, so that it matches the
  // name shown elsewhere for the same ingredient.
  const ID art = currentSelection == ID::None ? ID::None : m->GetArtID(currentSelection);
  SetText(filteredRecipesTitle,
          LocalizationModel::GetLocalizedStringFormat(
              "ALCHEMY_EVENT_RECIPE_PANEL_RECIPES_FILTER_TITLE",
              L(AlchemyEventModel::GetStringID(art))));
}

// Draws the shown rows from top to bottom into reusable views. Two numberings meet here: r is the
// place in the sorted rows, shown is the place on screen, and rowOfView_ leads from the second
// back to the first.
void AlchemyEventRecipeBookPanel::Redraw() {
  platform::RectTransform* content = recipeRowsContent.Get();
  if (!visible || !content) return;
  AlchemyEventModel* m = Model();
  GameObject* parent = content->gameObject();
  size_t shown = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (!row.shown) continue;
    // Views are built as they are first needed and then reused for whatever row comes to stand
    // there, so filtering and sorting change contents and do not create new objects.
    if (rowViews.size() <= shown) {
      AlchemyEventRecipeRowView view;
      GameObject* go = PanelTemplates::AddButton(parent, "Recipe" + std::to_string(rowViews.size()), {0, 0, -0.05f},
                                                 {kBookListWidth - 0.1f, kBookRowHeight - 0.06f},
                                                 platform::Color{0.18f, 0.17f, 0.28f, 1});
      view.root = go;
      view.recipeClickArea = go->GetComponent<platform::Button>();
      GameObject* details = PanelKit::AddGroup(go, "Details", {0, 0, -0.02f});
      view.detailsContainer = details;
      for (size_t k = 0; k < 2; ++k) {
        view.ingredientsSprite[k] = Art(details, "Ingredient" + std::to_string(k),
                                        {-2.05f + 1.0f * static_cast<float>(k), 0, 0}, {0.44f, 0.44f}, kAlchemyArt,
                                        "IconMissingIngredient");
      }
      AddText(details, "Plus", {-1.55f, 0, 0}, {0.3f, 0.3f}, 0.2f)->SetText("+");
      AddText(details, "Equals", {-0.55f, 0, 0}, {0.3f, 0.3f}, 0.2f)->SetText("=");
      view.resultRewardIcon = Art(details, "Result", {-0.05f, 0, 0}, {0.44f, 0.44f}, kAlchemyArt, "IconMissingIngredient");
      view.resultText = AddText(details, "ResultText", {1.35f, 0, 0}, {2.2f, 0.44f}, 0.13f);
      view.resultText.Get()->label()->enableAutoSizing = true;
      view.resultText.Get()->label()->fontSizeMin = 0.07f;
      view.resultText.Get()->label()->fontSizeMax = 0.13f;
      GameObject* unknown = PanelKit::AddGroup(go, "Unknown", {0, 0, -0.02f});
      view.unknownContainer = unknown;
      for (size_t k = 0; k < 3; ++k) {
        Art(unknown, "Missing" + std::to_string(k), {-2.05f + 1.0f * static_cast<float>(k) + (k == 2 ? 0.0f : 0.0f), 0, 0},
            {0.44f, 0.44f}, kAlchemyArt, "IconMissingIngredient", kMissingTint);
      }
      const size_t at = rowViews.size();
      // The view's own place is captured, and the row behind it is looked up at the press.
      // Capturing r would go stale with the next filter or sort.
      connections_.push_back(view.recipeClickArea.Get()->onClick.Connect([this, at] {
        if (at < rowOfView_.size()) OnRowSelected(rowOfView_[at]);
      }));
      ZVTool::SetLayerRecursively(go, parent->layer());
      rowViews.push_back(view);
    }
    AlchemyEventRecipeRowView& view = rowViews[shown];
    if (rowOfView_.size() <= shown) rowOfView_.resize(shown + 1);
    rowOfView_[shown] = r;
    if (GameObject* go = view.root.Get()) {
      go->SetActive(true);
      // Rows hang down from the top of the content by their centres: the first at -0.28, the
      // second at -0.84.
      go->transform()->SetLocalPosition({0, -kBookRowHeight * (static_cast<float>(shown) + 0.5f), -0.05f});
    }
    ++shown;
    PanelKit::Show(view.detailsContainer, row.recipe != nullptr);
    PanelKit::Show(view.unknownContainer, row.recipe == nullptr);
    if (!row.recipe) continue;
    // An icon the stock cannot fill yet is dimmed: a second of one ingredient needs two held.
    std::map<ID, int> needed;
    for (size_t k = 0; k < 2; ++k) {
      const ID id = row.order[k];
      // Counted in the same way as in OnRowSelected, so a row with both icons undimmed is one
      // whose press is accepted.
      const bool held = m && m->GetIngredientCount(id) >= ++needed[id];
      SetFrame(view.ingredientsSprite[k], kAlchemyArt, OutlineOf(id));
      if (platform::Sprite* icon = view.ingredientsSprite[k].Get()) icon->color = held ? platform::Color::White() : kMissingTint;
    }
    const AlchemyRecipeData& recipe = *row.recipe;
    std::string frame = "IconMissingIngredient";
    const char* collection = kAlchemyArt;
    std::string visualCollection;
    if (recipe.IsDiscovered && !recipe.rewards.empty()) {
      const RewardClass reward(recipe.rewards);
      const RewardID type = reward.RewardTypes.empty() ? RewardID::None : reward.RewardTypes.front();
      // The result's picture depends on the first reward: an ingredient uses its outline, the
      // event's currency uses the sheet of the current holiday, and other types use a frame named
      // after the type. The missing-ingredient frame remains if nothing fits.
      if (type == RewardID::Alchemy) {
        frame = OutlineOf(AlchemyEventModel::GetAlchemyIDFromRewardString(recipe.rewards));
      } else if (type == RewardID::HolidayCurrency) {
        HolidayEventModel* holiday = HolidayEventModel::instance();
        if (const HolidayEventVisualData* look = holiday ? holiday->LoadVisualData() : nullptr) {
          visualCollection = look->spriteCollection;
          frame = look->currencySpriteName;
        }
      } else if (type != RewardID::None) {
        collection = "RewardRevealCollection";
        frame = "icon" + std::string(EnumName(type)) + "Outlined";
      }
    }
    if (platform::Sprite* icon = view.resultRewardIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get(visualCollection.empty() ? collection : visualCollection.c_str()),
                      frame);
    }
    const std::string text = RewardText(recipe);
    SetText(view.resultText, text == "?" ? "" : text);
  }
  // Views left over from a longer list are hidden, and the content height follows the rows shown,
  // so the scrolling ends at the last one: 10 rows give 5.6.
  for (size_t j = shown; j < rowViews.size(); ++j) PanelKit::Show(rowViews[j].root, false);
  content->sizeDelta = {kBookListWidth, kBookRowHeight * static_cast<float>(shown)};
}

// ---- help ----

void AlchemyEventHelpPanel::Init() {
  SetTitle("ALCHEMY_HELP_PANEL_TITLE");
  std::string text;
  // Three sections with the same layout, each made from a pair of text keys such as
  // ALCHEMY_HELP_PANEL_CRAFT_TITLE and ALCHEMY_HELP_PANEL_CRAFT_DESC.
  for (const char* part : {"COLLECT", "CRAFT", "REVEAL"}) {
    text += "<b>" + L(std::string("ALCHEMY_HELP_PANEL_") + part + "_TITLE") + "</b>\n" +
            L(std::string("ALCHEMY_HELP_PANEL_") + part + "_DESC") + "\n";
  }
  SetText(body, text);
}

// ---- side bar button ----

bool AlchemyEventButtonScript::ShouldShowButton() {
  // The button stays through wind-down, but a player who has not prestiged yet, or who is in
  // challenge mode, does not see it.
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
  // Without a holiday model the span is empty, which reads as zero seconds left. After the event's
  // end it is negative, and the timer code relies on that.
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
    // Four model events lead to the same full update, since they can change whether something new
    // or collectable is waiting.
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

// Works out visibility, notification and timer afresh from the models, so it can be called for
// whatever has changed.
void AlchemyEventButtonScript::UpdateButton() {
  ToggleButton(ShouldShowButton());
  UpdateNotification();
  UpdateTimerText();
}

void AlchemyEventButtonScript::UpdateNotification() {
  // Listeners are told just when SetNotification returns true, not on each update.
  if (SetNotification(ShouldShowNotification())) UpdatedNotificationDelegate.Invoke();
}

void AlchemyEventButtonScript::UpdateTimerText() {
  const double left = GetEndDateTimeSpan().TotalSeconds();
  // The countdown appears when the time left is within eventTimerDisplayMin seconds, and it goes
  // away once the time is up.
  const bool shown = left >= 0 && left <= ServerVarsModel::eventTimerDisplayMin;
  // The running repeat is stopped first, because this method is called on each update and would
  // otherwise start one more timer every time.
  CancelInvoke("RunTimer");
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating("RunTimer", 0, 1, [this] { RunTimer(); });
}

void AlchemyEventButtonScript::RunTimer() {
  const TimeSpan left = GetEndDateTimeSpan();
  if (left.Ticks() < 0) {
    // Once the time has run out, UpdateTimerText cancels this repeat and hides the text. It does
    // not start a new one, as the time left is negative.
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
  // The event may have ended since the button was last updated. The player is told so, and the
  // update then hides the button.
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ALCHEMY_EVENT_ENDED");
  UpdateButton();
}

// ---- templates and factories ----

namespace {

GameObject* BuildAlchemyPanel(GameObject* parent) {
  // The book's Awake connects its close and collect buttons, which are created further down.
  // Holding Awake back until the tree is complete lets it find them.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AlchemyEventPanel", parent);
  auto* panel = root->AddComponent<AlchemyEventPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 9.4f};
  // Creates the frame and with it panelGO, which the following lines build on, so it has to come
  // first.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* page = PanelKit::AddGroup(box, "Mixing");
  // Under the frame's title.
  panel->eventTimer = AddText(page, "Timer", {0, 3.75f, -0.1f}, {5, 0.28f}, 0.15f);
  panel->ingredientsHeader = AddText(page, "IngredientsHeader", {-1.2f, 3.45f, -0.1f}, {3, 0.3f}, 0.16f);
  panel->unlockedRecipes = AddText(page, "UnlockedRecipes", {1.8f, 3.45f, -0.1f}, {1.6f, 0.3f}, 0.16f);
  GameObject* shelf = PanelKit::AddGroup(page, "Shelf", {0, 3.0f, 0});
  for (int i = 0; i < AlchemyEventPanel::kShelfSize; ++i) {
    // Six places to a line: place 7 is in column 1 of the second line, at x = -1.35 and y = -0.62.
    const float x = -2.25f + 0.9f * static_cast<float>(i % 6);
    const float y = -0.62f * static_cast<float>(i / 6);
    AlchemyEventIngredient item;
    GameObject* go = PanelTemplates::AddButton(shelf, "Ingredient" + std::to_string(i), {x, y, -0.1f},
                                               {0.84f, 0.56f}, kGrey);
    item.root = go;
    item.clickArea = go->GetComponent<platform::Button>();
    item.label = go->GetComponentInChildren<RichTextLabel>();
    // The ingredient's picture over the count still free, as the book's tabs show it.
    item.icon = Art(go, "Icon", {0, 0.07f, -0.05f}, {0.34f, 0.34f}, kAlchemyArt, "IconMissingIngredient");
    if (RichTextLabel* caption = item.label.Get()) {
      caption->label()->size = {0.8f, 0.2f};
      caption->label()->fontSize = 0.15f;
      caption->transform()->SetLocalPosition({0, -0.18f, -0.1f});
    }
    // The places start hidden; UpdateIngredientList shows as many as there are ingredients held.
    go->SetActive(false);
    panel->ingredients.push_back(item);
  }
  for (int i = 0; i < 2; ++i) {
    RichTextLabel* caption = nullptr;
    panel->mixSpots[static_cast<size_t>(i)].selectionClickArea =
        AddButton(page, "MixSpot" + std::to_string(i), {-1.2f + 2.4f * static_cast<float>(i), -0.4f, -0.1f},
                  {1.6f, 1.0f}, kPurple, "", &caption);
    AlchemyIngredientMixSpot& spot = panel->mixSpots[static_cast<size_t>(i)];
    spot.label = caption;
    // The placed ingredient's picture over its name.
    GameObject* holder = spot.selectionClickArea.Get()->gameObject();
    spot.icon = Art(holder, "Icon", {0, 0.1f, -0.05f}, {0.56f, 0.56f}, kAlchemyArt, "IconMissingIngredient");
    spot.icon.Get()->gameObject()->SetActive(false);
    if (caption != nullptr) {
      caption->label()->size = {1.5f, 0.26f};
      caption->label()->fontSize = 0.16f;
      caption->transform()->SetLocalPosition({0, -0.34f, -0.1f});
    }
  }
  RichTextLabel* craftCaption = nullptr;
  panel->craftButton = AddButton(page, "Craft", {0, -1.6f, -0.1f}, {2.0f, 0.55f}, kGreen, "", &craftCaption);
  panel->craftButtonText = craftCaption;
  panel->craftButtonDisabledLayer = PanelKit::AddGroup(page, "CraftDisabled", {0, -1.6f, -0.2f});
  panel->decreaseButton = AddButton(page, "Decrease", {-1.6f, -1.6f, -0.1f}, {0.6f, 0.55f}, kGrey, "-");
  panel->increaseButton = AddButton(page, "Increase", {1.6f, -1.6f, -0.1f}, {0.6f, 0.55f}, kGrey, "+");
  // The achievements' strip; the book collects them, and its button carries the dot.
  for (size_t i = 0; i < panel->achievementsProgress.size(); ++i) {
    AlchemyEventPanel::AlchemyAchievementProgress& entry = panel->achievementsProgress[i];
    GameObject* slot = PanelKit::AddGroup(page, "Achievement" + std::to_string(i),
                                          {-1.7f + 1.7f * static_cast<float>(i), -2.45f, -0.1f});
    // Kept apart from the bar's own size, which changes with the progress, so that the full width
    // is known at each redraw.
    entry.width = 1.4f;
    entry.achievementsProgressSprite =
        Art(slot, "Track", {0, 0, 0}, {entry.width, 0.22f}, kUi, "white", platform::Color{0.15f, 0.15f, 0.22f, 1});
    entry.progressBar = Art(slot, "Bar", {0, 0, -0.005f}, {entry.width, 0.22f}, kUi, "white", kPurple);
    entry.progressBar.Get()->size.x = 0;
    entry.checkMark = Art(slot, "Tick", {0, 0, -0.01f}, {0.3f, 0.3f}, kUi, "checkMark");
    entry.checkMark.Get()->gameObject()->SetActive(false);
  }
  panel->achievementNotification =
      Art(page, "AchievementNotification", {-2.25f, -3.0f, -0.25f}, {0.24f, 0.24f}, "HUDCollection", "NotificationIcon")
          ->gameObject();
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
  // The book needs the page it covers, since Show and Hide switch the two against each other.
  book->coveredPage = page;
  book->filteredRecipesTitle = AddText(bookGo, "FilterTitle", {-1.0f, 3.75f, -0.1f}, {3.2f, 0.3f}, 0.16f);
  book->recipesUnlockCount = AddText(bookGo, "UnlockCount", {1.9f, 3.75f, -0.1f}, {1.4f, 0.3f}, 0.15f);
  // The ingredient tabs, two lines of them, over the scrolling recipe list.
  book->filterButtonContainer = PanelKit::AddGroup(bookGo, "Tabs", {0, 3.2f, -0.1f});
  // The list between these heights is 3.95 high with its centre at 0.225, which is room for about
  // seven rows of 0.56.
  constexpr float kListTop = 2.2f;
  constexpr float kListBottom = -1.75f;
  PanelKit::ScrollList recipes = PanelKit::AddVerticalScrollList(
      bookGo, "Recipes", {0, (kListTop + kListBottom) / 2, -0.05f}, {kBookListWidth, kListTop - kListBottom});
  book->recipeRowsContent = recipes.contentRect;
  // The three achievements under the list.
  for (size_t i = 0; i < book->achievements.size(); ++i) {
    AlchemyAchievementItem& item = book->achievements[i];
    GameObject* row = PanelKit::AddGroup(bookGo, "Achievement" + std::to_string(i),
                                         {0, -2.15f - 0.6f * static_cast<float>(i), -0.1f});
    Art(row, "Back", {0, 0, 0.05f}, {kBookListWidth, 0.54f}, kUi, "rowFrame", platform::Color{0.3f, 0.3f, 0.48f, 1});
    item.achievementDescription = AddText(row, "Description", {-1.3f, 0.1f, -0.01f}, {2.4f, 0.26f}, 0.12f);
    item.achievementDescription.Get()->label()->enableAutoSizing = true;
    item.achievementDescription.Get()->label()->fontSizeMin = 0.06f;
    item.achievementDescription.Get()->label()->fontSizeMax = 0.12f;
    for (int k = 0; k < 3; ++k) {
      item.starReferences.push_back(Art(row, "Star" + std::to_string(k), {-2.3f + 0.24f * static_cast<float>(k), -0.13f, -0.01f},
                                        {0.2f, 0.2f}, "AchievementCollection", "starEmpty"));
    }
    GameObject* progress = PanelKit::AddGroup(row, "InProgress", {-0.4f, -0.13f, -0.01f});
    item.inProgressContainer = progress;
    item.progressBarWidth = 1.2f;
    Art(progress, "Track", {0, 0, 0}, {item.progressBarWidth, 0.18f}, kUi, "white", platform::Color{0.15f, 0.15f, 0.22f, 1});
    item.progressBar = Art(progress, "Fill", {0, 0, -0.005f}, {item.progressBarWidth, 0.18f}, kUi, "white", kGreen);
    item.progressText = AddText(progress, "Progress", {0, 0, -0.01f}, {item.progressBarWidth, 0.18f}, 0.1f);
    item.rewardAmountText = AddText(row, "Reward", {0.85f, 0, -0.01f}, {0.9f, 0.3f}, 0.13f);
    // Shares its place with the "Completed" group below. RefreshAchievements shows at most one of
    // the two, as a reward is either waiting or collected.
    GameObject* collect = PanelKit::AddGroup(row, "Collect", {1.95f, 0, -0.01f});
    item.collectButtonContainer = collect;
    RichTextLabel* collectCaption = nullptr;
    item.collectRewardButton =
        AddButton(collect, "CollectButton", {0, 0, 0}, {1.1f, 0.38f}, kGreen, L("COLLECT"), &collectCaption);
    if (collectCaption) {
      collectCaption->label()->enableAutoSizing = true;
      collectCaption->label()->fontSizeMin = 0.07f;
      collectCaption->label()->fontSizeMax = 0.16f;
    }
    item.notificationIcon = Art(collect, "Notification", {0.5f, 0.17f, -0.02f}, {0.2f, 0.2f}, "HUDCollection",
                                "NotificationIcon")->gameObject();
    GameObject* done = PanelKit::AddGroup(row, "Completed", {1.95f, 0, -0.01f});
    item.allCompletedContainer = done;
    Art(done, "Tick", {-0.35f, 0, 0}, {0.28f, 0.28f}, kUi, "checkMark");
    AddText(done, "Text", {0.15f, 0, 0}, {0.8f, 0.3f}, 0.11f)->SetText(L("COLLECTED"));
  }
  book->closeButton = AddButton(bookGo, "Close", {0, -4.15f, -0.1f}, {2.0f, 0.45f}, kGrey, L("CLOSE"));
  // Init fills and hides the book through this handle; the book button and the choice of a recipe
  // depend on it as well.
  panel->recipePanel = book;
  return root;
}

// A frame with a single text, which Init fills after opening, so the builder leaves it blank.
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

// These constants tie the two template paths to their builders while the program starts, before a
// factory asks for a panel by its path.
const platform::TemplateRegistration kAlchemyPanel(AlchemyEventPanel::kTemplatePath, &BuildAlchemyPanel);
const platform::TemplateRegistration kHelpPanel(AlchemyEventHelpPanel::kTemplatePath, &BuildHelpPanel);

}  // namespace

AlchemyEventPanel* PanelFactory::CreateAlchemyEventPanel() {
  // An open mixing panel is returned as it is. Init is skipped for it, as it would clear the
  // ingredients already placed.
  if (auto* open = OpenPanel<AlchemyEventPanel>()) return open;
  AlchemyEventPanel* panel =
      Open<AlchemyEventPanel>({.path = AlchemyEventPanel::kTemplatePath, .resourceOverrides = true});
  if (panel) panel->Init();
  return panel;
}

AlchemyEventHelpPanel* PanelFactory::CreateAlchemyEventHelpBookPanel() {
  AlchemyEventHelpPanel* panel = Open<AlchemyEventHelpPanel>({.path = AlchemyEventHelpPanel::kTemplatePath});
  // Opening can fail and give null, which is passed on, so callers have to check the result before
  // they use it.
  if (panel) panel->Init();
  return panel;
}
