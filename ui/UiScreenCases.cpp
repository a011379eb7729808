// The interface's own screens for the screen check and the gallery.
#include "ui/GameSettingsPanel.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/LanguageSelectPanelScript.h"
#include "ui/MediaPanel.h"
#include "ui/NotificationsSettingsPanel.h"
#include "ui/NumbersSettingsPanel.h"
#include "ui/OptionsPanel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(ui, "options", [] { return PanelFactory::CreateOptionsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-game", [] { return PanelFactory::CreateGameSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-graphics",
                    [] { return PanelFactory::CreateGraphicsSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-language",
                    [] { return PanelFactory::CreateLanguageSelectPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-media", [] { return PanelFactory::CreateMediaSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-notifications",
                    [] { return PanelFactory::CreateNotificationsSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-numbers",
                    [] { return PanelFactory::CreateNumbersSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "alert", [] {
  PanelModel* panels = PanelModel::instance();
  return panels && panels->CreateAlertPanel("Connection lost",
                                            "The game could not reach its server. Try again?") != nullptr;
});
