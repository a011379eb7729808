// The account panels as the loaded game draws them: the words on each of their buttons stay on
// the button's face, inside the drawn button and clear of its rounded ends, at a phone's and at
// a tablet's size, in the shipped English texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/DrawnPartsTestSupport.h"
#include "startup/ScreenSizeTestFixture.h"
#include "startup/account/AccountDeletionPanels.h"
#include "startup/account/AccountModel.h"
#include "startup/account/LoggedOutPanel.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "ui/PanelModel.h"
#include "testing/ScreenPress.h"
#include "ui/CheckBoxScript.h"
#include "ui/ScreenBlocker.h"

namespace {

class AccountButtonFacesTest : public startup_test::ScreenSizeTest {};

struct AccountScreen {
  int width, height;
};

// Each drawn button's box on the screen: all the pieces its picture draws in (a plain box
// where the art is not loaded).
std::map<const platform::GameObject*, platform::PixelRect> ButtonFaces(
    const platform::NullRenderer& frame) {
  // Keyed by the object that owns the button, so pieces drawn by the same object grow one box
  // while separate buttons stay apart.
  std::map<const platform::GameObject*, platform::PixelRect> faces;
  for (const platform::DrawCommand& cmd : frame.Commands()) {
    const bool picture = cmd.kind == platform::DrawCommand::Kind::Quad ||
                         cmd.kind == platform::DrawCommand::Kind::Fill;
    // Text commands are left out, otherwise a label drawn by the button's own object would widen
    // the very face it is measured against.
    if (!picture || cmd.drawable == nullptr) continue;
    const platform::GameObject* owner = cmd.drawable->gameObject();
    // Only pictures on the object that holds the Button count; an icon on a child object does not
    // enlarge the face.
    if (owner->GetComponent<platform::Button>() == nullptr) continue;
    auto [at, first] = faces.emplace(owner, cmd.rect);
    if (first) continue;
    platform::PixelRect& r = at->second;
    // The far edges are worked out before x and y move. With a box from 10 to 30 and a piece from
    // 5 to 15, right is 30, x becomes 5 and the width 25; moving x first would lose 5 from the
    // right side.
    const float right = std::max(r.x + r.w, cmd.rect.x + cmd.rect.w);
    const float top = std::max(r.y + r.h, cmd.rect.y + cmd.rect.h);
    r.x = std::min(r.x, cmd.rect.x);
    r.y = std::min(r.y, cmd.rect.y);
    r.w = right - r.x;
    r.h = top - r.y;
  }
  return faces;
}

TEST_F(AccountButtonFacesTest, TheWordsOnEachButtonStayOnItsFace) {
  ASSERT_TRUE(LoadRealScenes());
  AccountModel* account = AccountModel::instance();
  PanelModel* panels = PanelModel::instance();
  ASSERT_NE(account, nullptr);
  ASSERT_NE(panels, nullptr);
  struct Case {
    const char* name;
    std::function<bool()> open;
  };
  // Each opener reports whether its panel came up. Those that call ShowAccountPanel have no result
  // to test and return true, so for them the check that some panel is open does that work.
  const Case cases[] = {
      {"create", [&] { account->ShowAccountPanel(false); return true; }},
      {"logged out",
       [&] {
         auto* dialog = panels->CreateLoggedOutPanel<LoggedOutPanel>(
             "ACCOUNT_IMPORT", "CONFIRM_RELOGIN_GOOGLE", [](PanelScript*) {}, [](PanelScript*) {});
         if (dialog == nullptr) return false;
         dialog->SetYesButtonText("LOGIN");
         dialog->SetNoButtonText("NEW_PLAYER");
         return true;
       }},
      {"details",
       [&] {
         // These values make the account look created before the panel is asked for; the loop puts
         // the saved ones back ahead of every case.
         account->email = "aldric.stone@example.com";
         account->accountStatus = AccountStatus::Created;
         account->ShowAccountPanel(false);
         return true;
       }},
      {"import", [&] { return account->CreateImportProgressPanel({}, {}) != nullptr; }},
      {"log in", [&] { return account->CreateLoginPanel(LoginPanelType::Login, {}) != nullptr; }},
      {"deletion's last chance",
       [] {
         return PanelFactory::CreateLastChanceAccountDeletionConfirmationPanel(
                    [](PanelScript*) {}) != nullptr;
       }},
  };
  // Kept before any case runs, because the details case overwrites both and the cases run again at
  // the second size.
  const std::string email = account->email;
  const AccountStatus status = account->accountStatus;
  for (AccountScreen size : {AccountScreen{540, 960}, AccountScreen{1536, 2048}}) {
    platform::Screen::SetSize(size.width, size.height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width));
      for (const auto& handle : PanelModel::allPanels()) {
        // Panels left from the previous case would add their own buttons and texts to the frame,
        // so all are closed and two frames run before the next one opens.
        if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
      }
      engine.Step(2);
      ScreenBlocker::Reset();
      account->email = email;
      account->accountStatus = status;
      ASSERT_TRUE(c.open());
      // About 42 frames at 60 a second pass before the measuring, so the panel is not judged in
      // its first moment.
      engine.RunFor(0.7, 1.0 / 60);
      platform::NullRenderer frame(size.width, size.height);
      platform::ScreenCheck::Run(frame);
      const auto faces = ButtonFaces(frame);
      ASSERT_FALSE(PanelModel::allPanels().empty());
      // The panel just opened is taken to be the last in the list; buttons belonging to anything
      // else on the screen are passed over below.
      const platform::GameObject* panel = PanelModel::allPanels().back()->gameObject();
      int checked = 0;
      for (const platform::DrawCommand& cmd : frame.Commands()) {
        if (cmd.kind != platform::DrawCommand::Kind::Text || cmd.drawable == nullptr) continue;
        // A label usually sits on a child of its button, so the search climbs the parents to the
        // nearest object with a drawn face. Text that reaches the root without finding one is no
        // button's label and is skipped.
        const platform::Transform* on = cmd.drawable->transform();
        while (on && !faces.contains(on->gameObject())) on = on->parent();
        if (on == nullptr || !on->gameObject()->transform()->IsChildOf(panel->transform())) continue;
        const platform::PixelRect& face = faces.at(on->gameObject());
        // A quarter of the height is kept free at each end, with one pixel of tolerance. A face at
        // x 100, 300 wide and 80 high gives 20, so its words must lie between 119 and 381.
        const float end = face.h / 4;
        SCOPED_TRACE(platform::ScreenCheck::PathOf(cmd.drawable->gameObject()) + " \"" + cmd.text +
                     "\"");
        EXPECT_GE(cmd.rect.x, face.x + end - 1);
        EXPECT_LE(cmd.rect.x + cmd.rect.w, face.x + face.w - end + 1);
        EXPECT_GE(cmd.rect.y, face.y - 1);
        EXPECT_LE(cmd.rect.y + cmd.rect.h, face.y + face.h + 1);
        ++checked;
      }
      // Without this count the case would pass when every text had been skipped.
      EXPECT_GT(checked, 0) << "no button's words were drawn";
    }
  }
  account->email = email;
  account->accountStatus = status;
}

// The last chance before a deletion asks for a tick: its box shows on the row before it is
// ticked, and a press on the row shows the tick in it, both drawn over the row.
TEST_F(AccountButtonFacesTest, TheDeletionsTickBoxShowsOnItsRowAndTakesTheTick) {
  ASSERT_TRUE(LoadRealScenes());
  ScreenBlocker::Reset();
  // The widgets' event handling is attached before the press further down, which has to reach the
  // row through it.
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  auto* panel = PanelFactory::CreateLastChanceAccountDeletionConfirmationPanel([](PanelScript*) {});
  ASSERT_NE(panel, nullptr);
  engine.RunFor(0.7, 1.0 / 60);
  ASSERT_NE(panel->checkbox.Get(), nullptr);
  platform::GameObject* box = panel->checkbox->gameObject();
  platform::GameObject* tick = panel->checkbox->checkmark.Get();
  ASSERT_NE(tick, nullptr);
  auto row = panel->checkboxSelection->GetComponent<platform::Sprite>();
  ASSERT_NE(row, nullptr);
  // Where a part is drawn in the frame: after the row is over it.
  auto drawnOverTheRow = [&](platform::GameObject* part) {
    auto* picture = part->GetComponent<platform::Sprite>();
    if (picture == nullptr) return false;
    // A new frame is drawn on every call, so the same helper sees the empty box before the press
    // and the tick after it.
    const std::vector<platform::DrawCommand> frame = startup_test::DrawFrame();
    const std::vector<size_t> rowAt = startup_test::DrawnAt(row, frame);
    const std::vector<size_t> partAt = startup_test::DrawnAt(picture, frame);
    // The part's first drawing must come after the row's last one: with the row at 4 and 6, a part
    // at 9 passes and one at 5 and 9 fails. The empty tests come first because front and back need
    // at least one element.
    return !rowAt.empty() && !partAt.empty() && partAt.front() > rowAt.back();
  };
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_TRUE(drawnOverTheRow(box)) << "the empty box";
  // The press goes to the whole row, not to the small box, so this also shows that the row passes
  // it on to the tick.
  EXPECT_PRESS(engine, panel->checkboxSelection.Get());
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(drawnOverTheRow(tick)) << "the tick";
}

// A panel's title keeps clear of its close cross: a long one is drawn smaller rather than under
// the cross, on a phone and on a tablet.
TEST_F(AccountButtonFacesTest, ThePromptsTitleKeepsClearOfItsCloseCross) {
  ASSERT_TRUE(LoadRealScenes());
  for (AccountScreen size : {AccountScreen{540, 960}, AccountScreen{1536, 2048}}) {
    SCOPED_TRACE(size.width);
    platform::Screen::SetSize(size.width, size.height);
    for (const auto& handle : PanelModel::allPanels()) {
      if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
    }
    engine.Step(2);
    PanelScript* prompt = PanelFactory::CreatePromptAccountPanel();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->smallCloseButton.Get(), nullptr);
    engine.RunFor(0.7, 1.0 / 60);
    platform::NullRenderer frame(size.width, size.height);
    platform::ScreenCheck::Run(frame);
    const auto faces = ButtonFaces(frame);
    const auto cross = faces.find(prompt->smallCloseButton->gameObject());
    // The cross has to be drawn in this frame; a missing one would leave nothing to compare the
    // title with.
    ASSERT_NE(cross, faces.end());
    int lines = 0;
    for (const platform::DrawCommand& cmd : frame.Commands()) {
      if (cmd.kind != platform::DrawCommand::Kind::Text || cmd.drawable == nullptr ||
          cmd.drawable->gameObject() != prompt->title->gameObject()) {
        continue;
      }
      // A title may be drawn in several text commands, so each is compared with the cross on its
      // own.
      ++lines;
      const platform::PixelRect& x = cross->second;
      // Two boxes are apart when one ends before the other begins on either axis; touching edges
      // count as apart. A title ending at 400 clears a cross starting at 400, while one ending at
      // 401 fails if their heights overlap.
      const bool apart = cmd.rect.x + cmd.rect.w <= x.x || x.x + x.w <= cmd.rect.x ||
                         cmd.rect.y + cmd.rect.h <= x.y || x.y + x.h <= cmd.rect.y;
      EXPECT_TRUE(apart) << "\"" << cmd.text << "\" runs to " << cmd.rect.x + cmd.rect.w
                         << ", the cross starts at " << x.x;
    }
    EXPECT_GT(lines, 0);
  }
}

}  // namespace
