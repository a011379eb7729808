// The tab lists of the loaded play scene through drawn frames: a list opened by its tab shows
// its rows inside the list's view from the first frames on, and the other tabs' lists neither draw
// nor take a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/TextLabels.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "startup/StartupTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"

namespace {

class ScrollListPlaySceneTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    platform::UiLayout::Install();
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    platform::UiEventSystem::CancelAll();
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }
  // A window's frame: the game's step, then the drawn frame.
  void DrawnFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1, 1.0 / 60);
      platform::SceneRenderer::Render(renderer);
    }
  }
  platform::NullRenderer renderer;
};

// The first run of a label's text, up to its first tag or line break: text is drawn a run of
// a line at a time.
std::string FirstRun(const std::string& text) {
  std::string plain;
  for (char ch : text) {
    if (ch == '\n' || (ch == '<' && !plain.empty())) break;
    if (ch == '<') {
      const size_t close = text.find('>');
      return close == std::string::npos ? plain : FirstRun(text.substr(close + 1));
    }
    plain += ch;
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

// Whether a drawn string is that run (a run followed by a tag keeps its last space).
bool DrawsRun(std::string drawn, const std::string& run) {
  while (!drawn.empty() && drawn.back() == ' ') drawn.pop_back();
  return drawn == run;
}

// The row stands inside the list's view and its name is drawn, unclipped.
void ExpectShown(const platform::NullRenderer& renderer, platform::ScrollView& view,
                 ZezadEvudizListItemScript& row) {
  const std::string name = FirstRun(row.nameDisplay->GetText());
  ASSERT_FALSE(name.empty());
  SCOPED_TRACE("the row's name begins with " + name);
  platform::RectTransform* shown = view.viewport.Get();
  if (shown == nullptr) shown = view.GetComponent<platform::RectTransform>();
  ASSERT_NE(shown, nullptr);
  const platform::LayoutRect viewport = shown->WorldRect();
  const platform::LayoutRect rowBox = row.GetComponent<platform::RectTransform>()->WorldRect();
  EXPECT_GE(rowBox.y, viewport.y - 1e-3f);
  EXPECT_LE(rowBox.yMax(), viewport.yMax() + 1e-3f);
  const platform::DrawCommand* drawn = nullptr;
  for (const platform::DrawCommand& c : renderer.Commands()) {
    if (c.kind == platform::DrawCommand::Kind::Text && DrawsRun(c.text, name)) drawn = &c;
  }
  ASSERT_NE(drawn, nullptr) << "the row's name was not drawn";
  const float x = drawn->rect.x + drawn->rect.w / 2, y = drawn->rect.y + drawn->rect.h / 2;
  EXPECT_TRUE(!drawn->clip.clips() || drawn->clip.Contains(x, y));
}

TEST_F(ScrollListPlaySceneTest, TheSwordMastersListShowsItsRowFromTheFirstFramesOn) {
  MenuBar* menu = MenuBar::instance();
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(tab, nullptr);
  ZezadEvudizListItemScript* row = tab->playerListItem.Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->nameDisplay);
  platform::ScrollView* view = menu->scrollRect.Get();
  ASSERT_NE(view, nullptr);
  DrawnFrames(2);
  menu->SwitchTab(Tab::TabPlayer, true);
  // Past the list's slide in, then a while later.
  for (int frames : {30, 60, 240}) {
    DrawnFrames(frames);
    SCOPED_TRACE("after " + std::to_string(frames) + " more frames");
    ASSERT_EQ(menu->activeTab, Tab::TabPlayer);
    ExpectShown(renderer, *view, *row);
  }
  // Back from the heroes' list, and scrolled down and up again, as a player does.
  menu->SwitchTab(Tab::TabHelper, true);
  DrawnFrames(30);
  menu->SwitchTab(Tab::TabPlayer, true);
  DrawnFrames(30);
  view->SetVerticalNormalizedPosition(0);
  DrawnFrames(10);
  view->SetVerticalNormalizedPosition(1);
  DrawnFrames(10);
  SCOPED_TRACE("back from the heroes' list");
  ASSERT_EQ(menu->activeTab, Tab::TabPlayer);
  ExpectShown(renderer, *view, *row);
}

// What a list's rows stand at, by name, and where its content is scrolled to.
struct ListPicture {
  std::vector<std::pair<std::string, platform::LayoutRect>> rows;
  float contentY = 0;
};

ListPicture PictureOf(const platform::RectTransform& content) {
  ListPicture picture;
  picture.contentY = content.anchoredPosition.y;
  for (platform::Transform* child : content.transform()->children()) {
    auto* rt = child->gameObject()->GetComponent<platform::RectTransform>();
    if (rt == nullptr || !child->gameObject()->activeInHierarchy()) continue;
    picture.rows.emplace_back(child->gameObject()->name(), rt->WorldRect());
  }
  return picture;
}

// A hidden tab's list is not drawn; opened again it shows what it showed.
TEST_F(ScrollListPlaySceneTest, ATabOpenedAgainShowsItsListAsItWas) {
  MenuBar* menu = MenuBar::instance();
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(tab, nullptr);
  ZezadEvudizListItemScript* row = tab->playerListItem.Get();
  platform::ScrollView* view = menu->scrollRect.Get();
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  platform::RectTransform* list = menu->GetTabScrollList(Tab::TabPlayer);
  ASSERT_TRUE(row != nullptr && row->nameDisplay && view != nullptr && content != nullptr &&
              list != nullptr);
  const std::string name = FirstRun(row->nameDisplay->GetText());
  auto nameDrawn = [&] {
    for (const platform::DrawCommand& c : renderer.Commands()) {
      if (c.kind == platform::DrawCommand::Kind::Text && DrawsRun(c.text, name)) return true;
    }
    return false;
  };
  DrawnFrames(2);
  menu->SwitchTab(Tab::TabPlayer, true);
  DrawnFrames(60);
  view->SetVerticalNormalizedPosition(0.5f);
  DrawnFrames(60);
  ASSERT_EQ(menu->activeTab, Tab::TabPlayer);
  const ListPicture before = PictureOf(*content);
  ASSERT_FALSE(before.rows.empty());

  // Another tab's list over it: the sword master's list is out of sight, its scripts running.
  menu->SwitchTab(Tab::TabHelper, true);
  DrawnFrames(60);
  ASSERT_EQ(menu->activeTab, Tab::TabHelper);
  EXPECT_TRUE(platform::SceneRenderer::IsParked(list->gameObject()));
  EXPECT_TRUE(list->gameObject()->activeInHierarchy());
  EXPECT_FALSE(nameDrawn());
  menu->SwitchTab(Tab::TabHelper, true);  // the open tab's button closes it
  DrawnFrames(60);
  ASSERT_EQ(menu->activeTab, Tab::Closed);
  EXPECT_FALSE(nameDrawn());

  menu->SwitchTab(Tab::TabPlayer, true);
  EXPECT_FALSE(platform::SceneRenderer::IsParked(list->gameObject()));
  DrawnFrames(60);
  ASSERT_EQ(menu->activeTab, Tab::TabPlayer);
  const ListPicture after = PictureOf(*content);
  EXPECT_NEAR(after.contentY, before.contentY, 1e-3f);
  ASSERT_EQ(after.rows.size(), before.rows.size());
  for (size_t i = 0; i < before.rows.size(); ++i) {
    SCOPED_TRACE("row " + before.rows[i].first);
    EXPECT_EQ(after.rows[i].first, before.rows[i].first);
    EXPECT_NEAR(after.rows[i].second.x, before.rows[i].second.x, 1e-3f);
    EXPECT_NEAR(after.rows[i].second.y, before.rows[i].second.y, 1e-3f);
    EXPECT_NEAR(after.rows[i].second.width, before.rows[i].second.width, 1e-3f);
    EXPECT_NEAR(after.rows[i].second.height, before.rows[i].second.height, 1e-3f);
  }
  view->SetVerticalNormalizedPosition(1);
  DrawnFrames(10);
  ExpectShown(renderer, *view, *row);
}

// Whether an object is the root or stands under it.
bool IsInside(const platform::GameObject* object, const platform::GameObject* root) {
  for (const platform::Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject() == root) return true;
  }
  return false;
}

// The first words of the labels under the root.
void WordsUnder(const platform::GameObject& root, bool includeInactive,
                std::set<std::string>& words) {
  std::vector<TextMeshLabel*> labels;
  root.GetComponentsInChildren<TextMeshLabel>(labels, includeInactive);
  for (TextMeshLabel* label : labels) {
    words.insert(FirstRun(label->GetText()));
  }
  std::vector<platform::Label*> plain;
  root.GetComponentsInChildren<platform::Label>(plain, includeInactive);
  for (platform::Label* label : plain) {
    words.insert(FirstRun(label->text()));
  }
  words.erase("");
}

// Switching, expanding and closing: the open tab's list draws its rows and takes presses on
// them; every other list neither draws nor takes a press.
TEST_F(ScrollListPlaySceneTest, OnlyTheOpenTabsListIsDrawnAndPressable) {
  MenuBar* menu = MenuBar::instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->scrollRect && menu->expandScrollListButton && menu->closeScrollListButton);
  platform::Camera* camera = nullptr;
  for (platform::Camera* c : platform::Camera::allCameras()) {
    if (c->Sees(menu->scrollRect->gameObject()->layer())) camera = c;
  }
  ASSERT_NE(camera, nullptr);
  auto pressedAt = [&](const platform::Transform& t) {
    const platform::Vector3 at = camera->WorldToScreenPoint(t.position());
    return platform::UiEventSystem::Raycast({at.x, at.y});
  };
  auto drawn = [&](const std::string& word) {
    for (const platform::DrawCommand& c : renderer.Commands()) {
      if (c.kind == platform::DrawCommand::Kind::Text && DrawsRun(c.text, word)) return true;
    }
    return false;
  };
  std::vector<platform::RectTransform*> lists = {menu->scrollListChallengeShop.Get()};
  for (Tab tab : {Tab::TabPlayer, Tab::TabHelper, Tab::TabEquipment, Tab::TabPet,
                  Tab::TabArtifact, Tab::TabPerk}) {
    lists.push_back(menu->GetTabScrollList(tab));
  }

  struct Step {
    const char* name;
    std::function<void()> act;
    Tab shown;
  };
  const std::vector<Step> steps = {
      {"the sword master's tab opens", [&] { menu->SwitchTab(Tab::TabPlayer, true); },
       Tab::TabPlayer},
      {"the heroes' tab over it", [&] { menu->SwitchTab(Tab::TabHelper, true); }, Tab::TabHelper},
      {"expanded", [&] { menu->expandScrollListButton->Click(); }, Tab::TabHelper},
      {"the equipment's tab, expanded", [&] { menu->SwitchTab(Tab::TabEquipment, true); },
       Tab::TabEquipment},
      {"the pets' tab", [&] { menu->SwitchTab(Tab::TabPet, true); }, Tab::TabPet},
      {"back to the normal size", [&] { menu->expandScrollListButton->Click(); }, Tab::TabPet},
      {"the artifacts' tab", [&] { menu->SwitchTab(Tab::TabArtifact, true); }, Tab::TabArtifact},
      {"the shop's tab", [&] { menu->SwitchTab(Tab::TabPerk, true); }, Tab::TabPerk},
      {"closed by the close button", [&] { menu->closeScrollListButton->Click(); }, Tab::Closed},
      {"the sword master's tab again", [&] { menu->SwitchTab(Tab::TabPlayer, true); },
       Tab::TabPlayer},
      {"closed by its own tab", [&] { menu->SwitchTab(Tab::TabPlayer, true); }, Tab::Closed},
  };
  DrawnFrames(2);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    DrawnFrames(40);
    // The wait for a server that this scene has not covers the screen: out of the way.
    ScreenBlocker::Reset();
    ASSERT_EQ(menu->activeTab, step.shown);
    platform::RectTransform* open = menu->GetTabScrollList(step.shown);
    if (open != nullptr) {
      // Its rows inside the view: their words drawn, a button of theirs taking its own press.
      std::vector<platform::Button*> buttons;
      open->gameObject()->GetComponentsInChildren<platform::Button>(buttons, false);
      bool pressed = false;
      for (platform::Button* b : buttons) {
        if (open->ContainsWorldPoint(b->transform()->position()) && b->interactable &&
            pressedAt(*b->transform()) == b) {
          pressed = true;
        }
      }
      EXPECT_TRUE(pressed) << "no button of the open list takes a press";
      std::set<std::string> words;
      WordsUnder(*open->gameObject(), false, words);
      EXPECT_TRUE(std::any_of(words.begin(), words.end(), drawn)) << "no row of it is drawn";
    }
    for (platform::RectTransform* hidden : lists) {
      if (hidden == nullptr || hidden == open) continue;
      SCOPED_TRACE("the hidden list " + hidden->gameObject()->name());
      std::vector<platform::Selectable*> widgets;
      hidden->gameObject()->GetComponentsInChildren<platform::Selectable>(widgets, true);
      for (platform::Selectable* s : widgets) {
        platform::Selectable* hit = pressedAt(*s->transform());
        EXPECT_TRUE(hit == nullptr || !IsInside(hit->gameObject(), hidden->gameObject()))
            << s->gameObject()->name() << " takes a press";
      }
      // A hidden list stands a screen or more left of the view, level with it: no word of its rows is
      // drawn there (the open list's rows past its view are drawn clipped, above and below it).
      std::set<std::string> own;
      WordsUnder(*hidden->gameObject(), true, own);
      for (const platform::DrawCommand& c : renderer.Commands()) {
        if (c.kind == platform::DrawCommand::Kind::Text && c.rect.x + c.rect.w < -renderer.Width()) {
          EXPECT_EQ(own.count(c.text), 0u) << c.text << " is drawn left of the screen";
        }
      }
    }
  }
}

}  // namespace
