// The small text dialog as the loaded game draws it: the place to type shows as a field of its
// own on the panel, before anything is typed, and a press there opens it for typing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/HUD.h"
#include "ui/InputPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class InputDialogTest : public startup_test::StartupTest {};

TEST_F(InputDialogTest, TheFieldShowsWhereToTypeAndAPressThereOpensIt) {
  ASSERT_TRUE(LoadRealScenes());
  ScreenBlocker::Reset();
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  ASSERT_NE(PanelModel::instance(), nullptr);
  InputPanelScript* dialog = PanelModel::instance()->CreateSmallInputPanel("CLAN_PASSWORD", "CLAN_PASSWORD");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->inputField.Get(), nullptr);
  engine.RunFor(0.7, 1.0 / 60);
  const platform::Camera* camera = HUD::instance()->HUDCamera.Get();
  ASSERT_NE(camera, nullptr);
  const int width = platform::Screen::width(), height = platform::Screen::height();
  const platform::Vector3 at = camera->WorldToScreenPoint(dialog->inputField->transform()->position());
  const float x = at.x, y = static_cast<float>(height) - at.y;
  platform::NullRenderer frame(width, height);
  platform::ScreenCheck::Run(frame);
  // A picture of the panel's own under the field's middle, other than the panel's box and the
  // dark screen behind it.
  const platform::Transform* box = dialog->panelGO->transform();
  int shown = 0;
  for (const platform::DrawCommand& cmd : frame.Commands()) {
    const bool picture = cmd.kind == platform::DrawCommand::Kind::Quad ||
                         cmd.kind == platform::DrawCommand::Kind::Fill;
    if (!picture || cmd.drawable == nullptr || !cmd.rect.Contains(x, y)) continue;
    const platform::Transform* part = cmd.drawable->transform();
    if (part == box || !part->IsChildOf(box)) continue;
    ++shown;
  }
  EXPECT_GT(shown, 0) << "nothing on the panel shows where to type";
  EXPECT_PRESS(engine, dialog->inputField.Get());
  EXPECT_TRUE(dialog->inputField->isFocused());
}

}  // namespace
