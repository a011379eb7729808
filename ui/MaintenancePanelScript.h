#pragma once
// The server-maintenance notice: not closable; its yes button restarts the game.
#include "ui/AlertPanelScript.h"

class MaintenancePanelScript : public AlertPanelScript {};
