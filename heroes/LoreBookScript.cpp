/*
 * Builds the story book panel: a scrolling list of story entries above rows of portrait buttons,
 * one pair for the sword master and one for each hero whose story may be shown. InitPanel creates
 * the pairs at a provisional height; after a short delay each entry measures its text, reports its
 * height to the book and has the list restacked. Once enough entries are measured, the book
 * scrolls to the hero it was opened for. From then on taps scroll the list to a story, and
 * scrolling by hand moves the selection border to the story crossing the reading strip.
 */
#include "heroes/LoreBookScript.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolScreen.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;

constexpr const char* kPortraits = HelperModel::kPortraitCollection;
constexpr float kListWidth = 5.0f;
constexpr float kButtonStep = 0.5f;
constexpr float kRowStep = 0.52f;
constexpr float kStoryWidth = 3.7f;
constexpr float kStoryTop = 0.5f;

void SetLocalizedText(const platform::Handle<RichTextLabel>& label, const std::string& id) {
  RichTextLabel* l = label.Get();
  if (!l) return;
  // The font is chosen before the text is set, and is left alone when there is no localization
  // model.
  if (LocalizationModel* localization = LocalizationModel::instance) localization->SetFont(l);
  l->SetText(LocalizationModel::GetLocalizedString(id));
}

// Builds the sprite name from hero and evolved level, so H03 at level 2 gives H03_2. The sword
// master has no hero id, and its button id serves as the sprite name.
std::string PortraitName(HelperID id, int evolvedLevel, const std::string& buttonId) {
  if (id == HelperID::None) return buttonId;
  return std::string(EnumName(id)) + "_" + std::to_string(evolvedLevel);
}

}  // namespace

LoreBookScript* PanelFactory::CreateLoreBookPanel(const std::string& selectedHelperId) {
  return Open<LoreBookScript>({.path = "Prefabs/LoreBookPanel"},
                              [&](LoreBookScript& panel) { panel.InitPanel(selectedHelperId); });
}

namespace {
// The hero screens open the book through their hooks.
const bool kLoreBookHook = [] {
  // Runs during static initialisation, so the hook is in place without any call from other code;
  // the bool exists just to run this lambda.
  HelperScreenHooks::Get().openLoreBook = [](const std::string& id) {
    PanelFactory::CreateLoreBookPanel(id);
  };
  return true;
}();
}  // namespace

// ---- a button of the bar ----

void LoreBookHelperButton::Initialize(LoreBookScript* iPanel, HelperID iHelperId,
                                      GameObject* borderObject, int evolvedLevel,
                                      const std::string& myButtonId) {
  parentPanel = iPanel;
  helperId = iHelperId;
  border = borderObject;
  buttonId = myButtonId;
  if (platform::Sprite* s = mainIcon.Get()) {
    s->SetSprite(platform::SpriteCollection::Get(kPortraits),
                 PortraitName(iHelperId, evolvedLevel, myButtonId));
  }
  if (platform::Button* b = helperButton.Get()) {
    // Off until its story entry exists.
    b->interactable = false;
    // The connection is kept because the lambda captures this; OnDestroy disconnects it so that a
    // click cannot reach a destroyed button.
    click_ = b->onClick.Connect([this] { HelperButtonHandler(); });
  }
}

void LoreBookHelperButton::OnDestroy() {
  click_.Disconnect();
}

void LoreBookHelperButton::HelperButtonHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  SetBorder();
  // The selection follows once the story reaches the reading area.
  if (LoreBookScript* panel = parentPanel.Get()) panel->ScrollToStory(lengthBeforeThisItem);
}

// One border object is shared by all buttons, so moving it under this icon also takes it off the
// previous one. Position and scale are reset because it now lives in the icon's local space.
void LoreBookHelperButton::SetBorder() {
  GameObject* b = border.Get();
  platform::Sprite* target = mainIcon.Get();
  if (!b || !target) return;
  b->transform()->SetParent(target->transform(), false);
  b->transform()->SetLocalPosition({0, 0, -0.05f});
  b->transform()->SetLocalScale({1, 1, 1});
}

// ---- a story entry ----

void LoreBookItemScript::Init(const std::string& title) {
  SetLocalizedText(titleText, title);
}

void LoreBookItemScript::Init(const std::string& title, const std::string& storyId,
                              HelperID helperId, LoreBookHelperButton* buttonScript,
                              LoreBookScript* bookScript, int evolvedLevel,
                              const std::string& buttonId) {
  // Title, story and portrait are filled at once, while the height waits for SetTextPart2. Until
  // then the entry keeps the height MakeEntry gave it.
  Init(title);
  SetLocalizedText(storyText, storyId);
  if (platform::Sprite* s = icon.Get()) {
    s->SetSprite(platform::SpriteCollection::Get(kPortraits),
                 PortraitName(helperId, evolvedLevel, buttonId));
  }
  helperButtonScript = buttonScript;
  loreBookScript = bookScript;
  // The story's height is known once its text has been laid out.
  Invoke("SetTextPart2", kLayoutDelaySeconds, [this] { SetTextPart2(); });
}

float LoreBookItemScript::Height() const {
  const platform::LayoutElement* layout = layoutElementScript.Get();
  // The fallback of 1 matches the height MakeEntry starts with, so Restack can place entries that
  // are not measured yet.
  return layout && layout->minHeight > 0 ? layout->minHeight : 1.0f;
}

void LoreBookItemScript::SetTextPart2() {
  float textHeight = 0;
  if (RichTextLabel* story = storyText.Get()) {
    platform::Label* label = story->label();
    // The width is set first because the wrapped height depends on it; the measured height is then
    // written back as the label's size.
    label->size = {kStoryWidth, 0};
    textHeight = label->preferredHeight();
    label->size = {kStoryWidth, textHeight};
    // The label is placed by its centre, so half its height is added to keep the top edge fixed at
    // 0.5 below the entry's top. A text 2 high is centred at -1.5 and spans 0.5 to 2.5.
    story->transform()->SetLocalPosition({0.55f, -kStoryTop - textHeight / 2, -0.02f});
  }
  // Leaves 0.5 above the text for the title and 0.5 below it: a text 2 high makes an entry 3 high.
  // An empty story still gets 1.
  const float height = std::clamp(textHeight + 1.0f, 1.0f, 9999999.0f);
  if (platform::LayoutElement* layout = layoutElementScript.Get()) layout->minHeight = height;
  if (auto* rect = GetComponent<platform::RectTransform>()) rect->sizeDelta = {kListWidth, height};
  triggerSize = {9, height, 3};
  laidOut_ = true;
  LoreBookScript* book = loreBookScript.Get();
  if (!book) return;
  if (LoreBookHelperButton* button = helperButtonScript.Get()) {
    // Taken before this entry's own height is added, so it is the distance from the top of the
    // list to this story. It covers the entries measured so far, which makes the offset depend on
    // entries being measured in book order.
    button->lengthBeforeThisItem = book->totalHeightOfScrollList;
  }
  book->totalHeightOfScrollList += height + LoreBookScript::kEntrySpacing;
  // Restacks the list, so the new minHeight must already be stored at this point.
  book->EntryLaidOut(this);
  ++helpersLoaded;
  // The test is "at least", so each entry measured after the threshold aims the scroll again with
  // the grown total. The sword master needs no scroll, as its story is the first in the list.
  if (helpersLoaded >= book->EntriesToWaitFor() && book->selectedButton &&
      book->selectedButton->buttonId != LoreBookHelperButton::kSwordMasterId) {
    book->ScrollToHelper();
  }
}

void LoreBookItemScript::Update() {
  LoreBookScript* book = loreBookScript.Get();
  // Entries report themselves only after layout, because triggerSize has no measured height before
  // that.
  if (laidOut_ && book && book->TouchesReadingArea(this)) book->EntryInReadingArea(this);
}

void LoreBookItemScript::OnDestroy() {
  // The delayed call captures this, so it must not fire after the entry is gone.
  CancelInvoke("SetTextPart2");
}

// ---- the book ----

void LoreBookScript::Start() {
  PanelScript::Start();
  // Smaller on squarer screens, so the bar of buttons still fits.
  const float factor = ZVTool::ConvertBaseOnAspect(1.0f, 0.8f);
  platform::Vector3 scale = transform()->localScale();
  transform()->SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
}

int LoreBookScript::EntriesToWaitFor() const {
  // SetTextPart2 compares this with the number of entries measured so far, sword master included.
  // The cast drops any fraction.
  const double progress = GameFacts::Get().achievementProgress("UnlockHeroes");
  // Without achievements, wait for every entry.
  if (progress < 0) return shownCount_;
  return static_cast<int>(progress);
}

void LoreBookScript::InitPanel(const std::string& selectedHelperId) {
  SetTitle("STORY");
  // This counter is static and shared by all entries, so a book opened again has to start it from
  // zero.
  LoreBookItemScript::helpersLoaded = 0;
  HelperModel* roster = HelperModel::instance();
  helperInfos = roster ? roster->GetAllHelperInfosSorted() : std::vector<HelperInfo*>{};
  // One more than the heroes, because slot 0 belongs to the sword master and hero k - 1 sits in
  // slot k.
  const int count = static_cast<int>(helperInfos.size()) + 1;
  bookListObjects.assign(count, nullptr);
  helperButtonObjects.assign(count, nullptr);
  // Integer division plus one leaves room for a partly filled last row; if a row held 10, 38
  // buttons would reserve 4 rows.
  helperButtonRowObjects.assign(count / kButtonsPerRow + 1, nullptr);
  totalHeightOfScrollList = 0;
  selectedButton = lastHelperButton = nullptr;
  shownCount_ = 0;
  int rowIndex = 0;
  helperButtonRowObjects[0] = MakeRow(0);
  int inRow = 0;
  for (int k = 0; k < count; ++k) {
    // inRow counts the buttons actually made, not the heroes visited, so locked heroes leave no
    // gaps in the bar.
    if (inRow >= kButtonsPerRow) {
      ++rowIndex;
      helperButtonRowObjects[rowIndex] = MakeRow(rowIndex);
      inRow = 0;
    }
    HelperInfo* info = k == 0 ? nullptr : helperInfos[k - 1];
    if (info) {
      const bool storyUnlocked = roster && roster->helperStoryUnlocked.count(info->ID);
      // A story shows if it was unlocked before or its hero is unlocked now. Skipped heroes leave
      // null in their slots, so code walking these lists has to check for it.
      if (!storyUnlocked && !info->isUnlocked()) continue;
    }
    const HelperID id = info ? info->ID : HelperID::None;
    const int evolved =
        info ? info->evolvedLevel : (helperInfos.empty() ? 0 : helperInfos[0]->evolvedLevel);
    // Left empty for heroes. SetTextPart2 tells the sword master from the heroes by this id.
    const std::string buttonId = info ? "" : LoreBookHelperButton::kSwordMasterId;
    // The button comes before the entry, because the entry keeps a link to it and later writes its
    // scroll offset there.
    LoreBookHelperButton* button = MakeButton(helperButtonRowObjects[rowIndex], inRow);
    button->Initialize(this, id, helperButtonBorder.Get(), evolved, buttonId);
    LoreBookItemScript* entry = MakeEntry();
    const std::string name(EnumName(id));
    if (info) {
      entry->Init("HELPERNAME_" + name, "HELPER_LONGDESC_" + name, id, button, this, evolved,
                  buttonId);
    } else {
      entry->Init(LoreBookHelperButton::kSwordMasterId,
                  std::string("STORY_") + LoreBookHelperButton::kSwordMasterId, id, button, this,
                  evolved, buttonId);
    }
    bookListObjects[k] = entry;
    helperButtonObjects[k] = button;
    // MakeButton leaves the icon half transparent; with the entry in place it becomes opaque and
    // can be tapped.
    if (platform::Sprite* s = button->mainIcon.Get()) s->color.a = 1;
    if (platform::Button* b = button->helperButton.Get()) b->interactable = true;
    lastHelperButton = button;
    if (info && name == selectedHelperId) selectedButton = button;
    ++inRow;
    ++shownCount_;
  }
  // Covers an empty, unknown or locked hero id. Slot 0 is filled because the first pass of the
  // loop never skips.
  if (!selectedButton) selectedButton = helperButtonObjects[0];
  if (selectedButton) selectedButton->SetBorder();
  // Lays the list out once at provisional heights, so it is in order before any text has been
  // measured.
  Restack();
  ZVTool::SetLayerRecursively(gameObject(), gameObject()->layer());
  PanelTemplates::DrawWithPanel(gameObject());
}

void LoreBookScript::EntryLaidOut(LoreBookItemScript*) {
  Restack();
}

// Entries stack from the top in book order; one not yet laid out keeps its first height.
void LoreBookScript::Restack() {
  float y = 0;
  for (LoreBookItemScript* entry : bookListObjects) {
    if (!entry) continue;
    if (auto* rect = entry->GetComponent<platform::RectTransform>()) {
      // Entries hang from the top edge, so a larger distance down the list is a more negative y.
      rect->anchoredPosition = {0, -y};
    }
    y += entry->Height() + kEntrySpacing;
  }
  GameObject* content = scrollListParent.Get();
  if (!content) return;
  if (auto* rect = content->GetComponent<platform::RectTransform>()) {
    // The content is never shorter than the viewport, even with a single short story.
    rect->sizeDelta = {kListWidth, std::max(y, kViewportHeight)};
  }
  if (platform::ScrollView* view = scrollRect.Get()) {
    // The position is read before the rebuild and put back after it, so that entries growing to
    // their real height do not throw the list to another place.
    const float position = view->verticalNormalizedPosition();
    platform::UiLayout::Rebuild(view->gameObject());
    view->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
  }
}

void LoreBookScript::SetScrollTarget(float lengthAbove) {
  // The scrollable distance, with position 1 as the top and 0 as the bottom. For a distance of 24,
  // a story starting 12 down gets 1 - 12/24 = 0.5. A list shorter than the viewport makes the
  // distance negative, which pushes the result to 1 or above and clamps to the top.
  const float range = totalHeightOfScrollList - kViewportHeight;
  const float target = range != 0 ? 1.0f - lengthAbove / range : 1.0f;
  normalizedPositionToScrollTo = std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 1.0f;
  scrollToHelper = true;
}

void LoreBookScript::ScrollToHelper() {
  // Used for the automatic scroll after layout, so it sets the border too. ScrollToStory leaves
  // that out because the tap handler has already done it.
  if (!selectedButton) return;
  SetScrollTarget(selectedButton->lengthBeforeThisItem);
  selectedButton->SetBorder();
}

void LoreBookScript::ScrollToStory(float sizeBeforeItem) {
  SetScrollTarget(sizeBeforeItem);
}

void LoreBookScript::Update() {
  platform::ScrollView* view = scrollRect.Get();
  if (!view) return;
  const float position = view->verticalNormalizedPosition();
  if (scrollToHelper) {
    // Dragging and leftover momentum are switched off while the book scrolls itself, since both
    // would work against the target.
    view->interactable = false;
    view->StopMovement();
    const float dt = platform::Time::deltaTime();
    scrolledTime += dt;
    const float remaining = normalizedPositionToScrollTo - position;
    // The scroll ends when it is within 0.001 of the target or a quarter second past scrollTime,
    // so it cannot hold the list forever.
    if (std::fabs(remaining) >= 0.001f && scrolledTime < scrollTime + 0.25f) {
      if (scrolledTime != scrollTime) {
        // Moves by this frame's share of the time left: with 0.2 s left after a frame of 0.05 s, a
        // quarter of the remaining distance. Past scrollTime the quotient is negative and clamps
        // to 0, so the list waits for the time limit. The check above avoids dividing by zero.
        const float factor = std::clamp(dt / (scrollTime - scrolledTime), 0.0f, 1.0f);
        view->SetVerticalNormalizedPosition(position + remaining * factor);
      }
    } else {
      scrollToHelper = false;
      scrolledTime = 0;
      view->interactable = true;
      // Sets the exact target, which closes whatever distance the steps left over.
      view->SetVerticalNormalizedPosition(normalizedPositionToScrollTo);
    }
    // The border rule for the bottom of the list below does not apply while the book scrolls
    // itself.
    return;
  }
  // At the bottom the last story may be too short to reach the reading strip, so its button gets
  // the border here. EntryInReadingArea does nothing at this position, so the two do not compete.
  if (position <= kBottomThreshold && selectedButton && lastHelperButton &&
      selectedButton->helperId != lastHelperButton->helperId) {
    lastHelperButton->SetBorder();
  }
}

bool LoreBookScript::TouchesReadingArea(const LoreBookItemScript* item) const {
  const platform::RectTransform* area = readingArea.Get();
  const auto* rect = item ? item->GetComponent<platform::RectTransform>() : nullptr;
  if (!area || !rect) return false;
  const platform::LayoutRect a = area->WorldRect();
  // The entry's trigger box around its rectangle's centre, in world units.
  const platform::LayoutRect r = rect->WorldRect();
  // Converts the trigger size from local to world units: a rectangle 3 high that measures 2.4 in
  // the world gives 0.8. A rectangle without height or width uses 1, which avoids dividing by
  // zero.
  const float scaleY = rect->height() > 0 ? r.height / rect->height() : 1.0f;
  const float scaleX = rect->width() > 0 ? r.width / rect->width() : 1.0f;
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  const float hw = item->triggerSize.x * scaleX / 2, hh = item->triggerSize.y * scaleY / 2;
  // Two boxes overlap when they do so on both axes; sharing just an edge does not count.
  return cx - hw < a.x + a.width && cx + hw > a.x && cy - hh < a.y + a.height && cy + hh > a.y;
}

void LoreBookScript::EntryInReadingArea(LoreBookItemScript* item) {
  platform::ScrollView* view = scrollRect.Get();
  // Stories passing the strip during an automatic scroll must not change the selection, or the
  // chosen hero would be lost on the way.
  if (scrollToHelper || !view || view->verticalNormalizedPosition() <= kBottomThreshold) return;
  LoreBookHelperButton* button = item->helperButtonScript.Get();
  if (!button || button == selectedButton) return;
  selectedButton = button;
  button->SetBorder();
}

// ---- the template ----

namespace {

GameObject* BuildLoreBookPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("LoreBookPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<LoreBookScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 9.4f};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame comes first, since the list, the bar and the border are all attached to this box.
  GameObject* box = panel->panelGO.Get();

  GameObject* scroll = ScreenKit::Child(box, "StoryList", {0, 0.75f, -0.1f});
  // A darker page under the stories, so the white text stands out.
  ScreenKit::Sliced(scroll, "UICollection", "rowFrame",
                    {kListWidth + 0.2f, LoreBookScript::kViewportHeight + 0.2f}, {0.5f, 0.5f})
      ->color = {0.45f, 0.5f, 0.65f, 1};
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {kListWidth, LoreBookScript::kViewportHeight};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = {kListWidth, LoreBookScript::kViewportHeight};
  view->horizontal = false;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  GameObject* content = GameObject::Create("Content", scroll);
  auto* contentRect = content->AddComponent<platform::RectTransform>();
  // Anchor and pivot at the top centre make the content grow downwards, which is what the negative
  // offsets in Restack rely on.
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {kListWidth, LoreBookScript::kViewportHeight};
  view->content = contentRect;
  panel->scrollRect = view;
  panel->scrollListParent = content;
  // A strip under the top of the list: the story crossing it is the one being read.
  GameObject* reading = GameObject::Create("ReadingArea", scroll);
  auto* readingRect = reading->AddComponent<platform::RectTransform>();
  readingRect->anchorMin = readingRect->anchorMax = {0.5f, 1};
  readingRect->pivot = {0.5f, 1};
  // The strip covers 0.6 to 0.9 below the top of the list. It is a child of the scroll object, not
  // of the content, so it stays put while stories move past it.
  readingRect->anchoredPosition = {0, -0.6f};
  readingRect->sizeDelta = {kListWidth, 0.3f};
  panel->readingArea = readingRect;

  GameObject* bar = ScreenKit::Child(box, "HelperButtons", {0, -2.72f, -0.1f});
  panel->bottomScrollListParent = bar;
  // Created once beside the bar; SetBorder later moves it from icon to icon.
  GameObject* border = ScreenKit::Child(box, "HelperButtonBorder", {0, 0, -0.05f});
  ScreenKit::Box(border, "HelperMasteryCollection", "masteryCursor", {0.5f, 0.5f},
                 platform::Color::White());
  panel->helperButtonBorder = border;
  return root;
}

// Ties the builder to the path that CreateLoreBookPanel opens, so both strings have to stay the
// same.
const platform::TemplateRegistration kLoreBookPanel("Prefabs/LoreBookPanel", BuildLoreBookPanel);

}  // namespace

GameObject* LoreBookScript::MakeRow(int index) {
  GameObject* parent = bottomScrollListParent.Get();
  if (!parent) parent = gameObject();
  GameObject* row = ScreenKit::Child(parent, "HelperButtonRow" + std::to_string(index),
                                     {0, -index * kRowStep, 0});
  // MakeButton looks this container up as the row's first child, so it has to be created before
  // anything else in the row.
  ScreenKit::Child(row, "Buttons", {0, 0, 0});
  return row;
}

LoreBookHelperButton* LoreBookScript::MakeButton(GameObject* row, int indexInRow) {
  platform::DeferAwakeScope defer;
  GameObject* buttons =
      row->transform()->childCount() > 0 ? row->transform()->GetChild(0)->gameObject() : row;
  // Centres the row around 0. With seven buttons, 0.5 apart, the first would sit at -1.5 and the
  // last at 1.5.
  const float left = -kButtonStep * (kButtonsPerRow - 1) / 2.0f;
  GameObject* go = ScreenKit::Child(buttons, "HelperButton" + std::to_string(indexInRow),
                                    {left + indexInRow * kButtonStep, 0, 0});
  auto* button = go->AddComponent<LoreBookHelperButton>();
  GameObject* iconGo = ScreenKit::Child(go, "Icon", {0, 0, -0.02f});
  // The portrait is a placeholder that Initialize replaces, and the half alpha lasts until
  // InitPanel has made the story entry.
  button->mainIcon = ScreenKit::Box(iconGo, kPortraits, "H01_0", {0.42f, 0.48f}, {1, 1, 1, 0.5f});
  button->helperButton = ScreenKit::HitArea(go, {kButtonStep, kRowStep}, {0, 0});
  return button;
}

LoreBookItemScript* LoreBookScript::MakeEntry() {
  platform::DeferAwakeScope defer;
  GameObject* parent = scrollListParent.Get();
  if (!parent) parent = gameObject();
  GameObject* go = GameObject::Create("LoreBookItem", parent);
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  // The pivot at the top lets an entry grow downwards when its text is measured, without moving
  // its upper edge.
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {kListWidth, 1.0f};
  auto* item = go->AddComponent<LoreBookItemScript>();
  // Holds the measured height: SetTextPart2 writes minHeight here and Height reads it.
  item->layoutElementScript = go->AddComponent<platform::LayoutElement>();
  GameObject* iconGo = ScreenKit::Child(go, "Icon", {-1.95f, -0.55f, -0.02f});
  item->icon = ScreenKit::Box(iconGo, kPortraits, "H01_0", {0.74f, 0.9f}, platform::Color::White());
  item->titleText = ScreenKit::Text(go, "Title", {0.55f, -0.25f, -0.02f}, {kStoryWidth, 0.36f},
                                    0.26f, platform::TextAnchor::MiddleLeft);
  item->storyText = ScreenKit::Text(go, "Story", {0.55f, -kStoryTop - 0.25f, -0.02f},
                                    {kStoryWidth, 0.5f}, 0.2f, platform::TextAnchor::UpperLeft);
  // The story wraps at its width and keeps its size; its height follows the text.
  if (platform::Label* label = item->storyText->label()) label->enableAutoSizing = false;
  ZVTool::SetLayerRecursively(go, parent->layer());
  return item;
}
